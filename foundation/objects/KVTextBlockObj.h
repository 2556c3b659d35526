// KVTextBlockObj: the wrapper of a host text block: made from a TXString, its characters edited,
// per-character font, size, style and colour read and set, and whole-text values passed to the
// host. The creation point is where an emptied block is made again when the host gives no
// origin of its own.
#pragma once

#include <cstdint>

#include "foundation/objects/KVObject.h"
#include "foundation/tools/CRGBColor.h"

namespace KVFC::KVObjects {

class KVTextBlockObj : public KVObject {
public:
    explicit KVTextBlockObj(const TXString& text);
    KVTextBlockObj(const TXString& text, const Math::KVPoint2D& point);
    explicit KVTextBlockObj(QNObjectHandle handle) : KVObject(handle) {}
    KVTextBlockObj(const KVTextBlockObj& other) = default;
    KVTextBlockObj& operator=(const KVTextBlockObj& other);
    ~KVTextBlockObj() override = default;

    Math::KVPoint2D GetTextOrigin(int64_t value = 0) const;
    void SetTextOrigin(const Math::KVPoint2D& point, int64_t value = 0);
    int32_t GetTextLength() const;
    // Empty when the host reports a negative size or the buffer cannot be had.
    TXString GetText() const;
    // False for an empty text; an empty block is made again holding the text.
    bool InsertText(const TXString& text, int32_t position);
    bool AppendText(const TXString& text);
    void DeleteText(int32_t start, int32_t count);
    void ClearText();
    int32_t GetCharIndexAtPoint(const Math::KVPoint2D& point) const;
    static TXString GetLineBreak();

    Tools::CRGBColor GetTextColor(int32_t index) const;
    Tools::CRGBColor GetTextColorAtPoint(const Math::KVPoint2D& point) const;
    void SetTextColor(int32_t start, int32_t count, const Tools::CRGBColor& color);
    void SetTextColor(const Tools::CRGBColor& color);
    int16_t GetTextFont(int32_t index) const;
    int16_t GetTextFontAtPoint(const Math::KVPoint2D& point) const;
    void SetTextFont(int32_t start, int32_t count, int16_t font);
    void SetTextFont(int16_t font);
    double GetTextSize(int32_t index) const;
    double GetTextSizeAtPoint(const Math::KVPoint2D& point) const;
    void SetTextSize(int32_t start, int32_t count, double size);
    void SetTextSize(double size);
    void SetTextSizeConverted(int32_t start, int32_t count, double size);
    uint8_t GetTextStyle(int32_t index) const;
    uint8_t GetTextStyleAtPoint(const Math::KVPoint2D& point) const;
    void SetTextStyle(int32_t start, int32_t count, uint8_t style);
    void SetTextStyle(uint8_t style);

    int16_t GetTextBlockValueOne() const;
    void SetTextBlockValueOne(int16_t value);
    double GetTextBlockValueTwo() const;
    void SetTextBlockValueTwo(double value);
    int16_t GetTextBlockValueThree() const;
    void SetTextBlockValueThree(int16_t value);
    int32_t GetTextBlockValueFour(int32_t& out, uint64_t value) const;
    bool GetTextBlockFlag() const;
    void SetTextBlockFlag(bool flag);
    bool GetTextWidthMode(void* value, bool& fixed) const;
    void SetTextWidth(double width, bool fixed);
    void SetTextIndexedValue(int16_t index, double value);
    int64_t HostQuery(int64_t value);

    static bool IsTextBlockObject(QNObjectHandle handle);

private:
    void CreateFilled(const TXString& text);

    Math::KVPoint2D fCreationPoint;
};

}  // namespace KVFC::KVObjects
