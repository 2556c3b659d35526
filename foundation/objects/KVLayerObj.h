// KVLayerObj: the wrapper of a layer: finds or creates layers by name, gives the active layer,
// and reads the layer's name, type, scale and further host properties (object variables and
// layer selectors whose meaning is the host's).
#pragma once

#include <cstdint>

#include "foundation/objects/KVGroupObj.h"
#include "foundation/tools/CRGBColor.h"

namespace KVFC::KVObjects {

class KVLayerObj : public KVGroupObj {
public:
    explicit KVLayerObj(QNObjectHandle handle) : KVGroupObj(handle) {}
    // The layer of that name, made with the type when there is none (an existing layer is used
    // whatever its type); a name of 64 or more characters gives a null handle.
    explicit KVLayerObj(const TXString& name, int16_t layerType = 1);
    KVLayerObj(const KVLayerObj& other) = default;
    KVLayerObj& operator=(const KVLayerObj& other) = default;
    ~KVLayerObj() override = default;

    static QNObjectHandle GetActiveLayer();
    static bool IsLayerObject(QNObjectHandle handle);

    TXString GetLayerName() const;
    int16_t GetLayerType() const;   // 0 when the host answers another kind
    TXString GetLayerTitle() const;
    double GetLayerScale() const;
    void SetLayerScale(double scale);
    // Top-left (left, top), bottom-right (right, bottom), set as the host gives them.
    Math::KVRectangle2D GetLayerBounds() const;

    bool GetVariable150() const;
    void SetVariable150(bool value);
    double GetVariable151() const;
    void SetVariable151(double value);
    Tools::CRGBColor GetVariable152() const;
    void SetVariable152(const Tools::CRGBColor& color);
    int16_t GetVariable153() const;
    void SetVariable153(int16_t value);
    int16_t GetVariable155() const;
    void SetVariable155(int32_t value);
    TXString GetVariable159() const;
    void SetVariable159(const TXString& text);
    Math::KVRectangle2D GetVariable590() const;
    int16_t GetLayerValueOne() const;
    int16_t GetLayerValueTwo() const;
    bool GetLayerOption(int16_t index, bool flag, bool extra) const;
    void SetLayerOption(int16_t index, bool flag, bool extra);
    Math::KVPoint2D GetLayerPoint() const;
    void SetLayerPoint(const Math::KVPoint2D& point);
    void SendLayerMatrixOne(const Math::KVTransformMatrix& matrix);
    void SendLayerMatrixTwo(const Math::KVTransformMatrix& matrix);
    void SetLayerValue();
    // Requests 1000 to 1003 of the host request selector: two doubles of the layer.
    double GetLayerDoubleOne() const;
    void SetLayerDoubleOne(double value);
    double GetLayerDoubleTwo() const;
    void SetLayerDoubleTwo(double value);
    // The internal index of the object slot 1420 answers; 0 when none.
    int32_t GetLayerObjectIndex(int64_t first, int64_t second) const;

    static bool GetProgramVariable11();
    static void SetProgramVariable11(bool value);
    static int16_t GetProgramVariable506();
    static void SetProgramVariable506(int16_t value);
};

}  // namespace KVFC::KVObjects
