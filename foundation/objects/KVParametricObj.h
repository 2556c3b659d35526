// KVParametricObj: the wrapper of a plug-in object (type 86), whose geometry the host regenerates
// from the parameters kept in a parametric record attached to it. It finds that record and its
// format once per construction or assignment, reads and writes parameters by 0-based index or by
// name (a name is looked up once per wrapper), reaches the parameters' choices and localized names
// through the module that defines the object, and the object's matrix, path, profile and style.
// Without a parameter record every read answers its default and every write does nothing; an
// unknown name (-1) makes no host call.
#pragma once

#include <cstdint>

#include "foundation/math/KVPoint2D.h"
#include "foundation/math/KVTransformMatrix.h"
#include "foundation/objects/KVObject.h"
#include "foundation/objects/KVRecordFormatObj.h"
#include "foundation/objects/KVRecordObj.h"
#include "sdk/TXString.h"

class TXStringArray;

namespace KVFC::KVObjects {

class KVParametricObj : public KVObject {
public:
    KVParametricObj() = default;
    explicit KVParametricObj(QNObjectHandle object);
    // Makes a plug-in object of the universal name at the point, turned by `angle` degrees.
    KVParametricObj(const TXString& universalName, const Math::KVPoint2D& point, double angle);
    // Makes a plug-in object of the universal name along a path object.
    KVParametricObj(const TXString& universalName, QNObjectHandle path);
    KVParametricObj(const KVParametricObj& other);
    // Finds the other object's record and forgets the names looked up on this one.
    KVParametricObj& operator=(const KVParametricObj& other);
    ~KVParametricObj() override = default;

    static bool IsParametricObject(QNObjectHandle object);
    // Type 86 with a parameter format of that universal name (ignoring case).
    static bool IsParametricObject(QNObjectHandle object, const char* universalName);
    static bool IsParametricObject(QNObjectHandle object, int16_t internalID);
    TXString GetUniversalName() const;
    int16_t GetInternalID() const { return GetInternalID(fHandle); }
    static int16_t GetInternalID(QNObjectHandle object);
    static QNObjectHandle GetCustomObjectDefinition(const char* universalName, bool flag);
    static QNObjectHandle GetParamFormatOf(QNObjectHandle object, QNObjectHandle otherwise);
    static QNObjectHandle GetParamRecordOf(QNObjectHandle object, QNObjectHandle otherwise);
    KVRecordFormatObj GetFormat() const { return KVRecordFormatObj(fFormat, false); }
    KVRecordObj GetRecord() const { return KVRecordObj(fRecord.GetHandle(), false); }

    // Geometry.
    Math::KVTransformMatrix GetLocalMatrix() const;
    // The offset of the object's matrix: where it was inserted.
    Math::KVPoint2D GetInsertPoint() const;
    void GetLinePoints(Math::KVPoint2D& start, Math::KVPoint2D& end) const;
    void SetLinePoints(const Math::KVPoint2D& start, const Math::KVPoint2D& end);
    double GetRotation() const;
    double GetRotation360() const;
    // A mirrored matrix gets its x axis turned back (the flag tells); inside a wall, the symbol
    // break holding the object loses its mirror flag (the object's handle in the break stays).
    void Unmirror(bool& unmirrored);
    QNObjectHandle GetPathGroup() const;
    bool SetPathGroup(QNObjectHandle group);
    QNObjectHandle GetProfileGroup() const;
    bool SetProfileGroup(QNObjectHandle group);
    int32_t GetStyleRefID() const;

    // Parameters by 0-based index.
    int16_t GetParamCount() const;
    TXString GetParamName(int16_t index) const;
    int32_t GetParamType(int16_t index) const;
    TXString GetParamValue(int16_t index) const;
    // Whether the host took the text.
    bool SetParamValue(int16_t index, const TXString& value);
    int32_t GetParamLong(int16_t index) const;
    void SetParamLong(int16_t index, int32_t value);
    bool GetParamBool(int16_t index) const;
    void SetParamBool(int16_t index, bool value);
    double GetParamReal(int16_t index) const;
    void SetParamReal(int16_t index, double value);
    TXString GetParamString(int16_t index) const;
    void SetParamString(int16_t index, const TXString& value);
    TXString GetParamFormatted(int16_t index) const;
    void SetParamFormatted(int16_t index, const TXString& value);
    TXString GetParamDisplayName(int16_t index) const;
    void SetParamVisible(int16_t index, bool visible);
    void SetParamEnabled(int16_t index, bool enabled);
    bool SetParamBoolProperty(int16_t index, bool value);

    // Parameters by name: GetParamIndex asks the host each time, the others once per name.
    int16_t GetParamIndex(const TXString& name) const;
    int32_t GetParamType(const TXString& name) const { return GetParamType(CachedIndex(name)); }
    // The record wrapper looks the name up on the handler of the access itself.
    TXString GetParamValue(const TXString& name) const { return HasParameters() ? fRecord.GetFieldValue(name) : TXString(); }
    bool SetParamValue(const TXString& name, const TXString& value) {
        return HasParameters() && fRecord.SetFieldValue(name, value);
    }
    int32_t GetParamLong(const TXString& name) const { return HasParameters() ? fRecord.GetFieldValueLong(name) : 0; }
    void SetParamLong(const TXString& name, int32_t value) {
        if (HasParameters()) fRecord.SetFieldValueLong(name, value);
    }
    bool GetParamBool(const TXString& name) const { return HasParameters() && fRecord.GetFieldValueBool(name); }
    void SetParamBool(const TXString& name, bool value) {
        if (HasParameters()) fRecord.SetFieldValueBool(name, value);
    }
    double GetParamReal(const TXString& name) const { return HasParameters() ? fRecord.GetFieldValueReal(name) : 0.0; }
    void SetParamReal(const TXString& name, double value) {
        if (HasParameters()) fRecord.SetFieldValueReal(name, value);
    }
    TXString GetParamString(const TXString& name) const {
        return HasParameters() ? fRecord.GetFieldValueString(name) : TXString();
    }
    void SetParamString(const TXString& name, const TXString& value) {
        if (HasParameters()) fRecord.SetFieldValueString(name, value);
    }
    TXString GetParamFormatted(const TXString& name) const {
        return HasParameters() ? fRecord.GetFieldFormatted(name) : TXString();
    }
    void SetParamFormatted(const TXString& name, const TXString& value) {
        if (HasParameters()) fRecord.SetFieldFormatted(name, value);
    }

    // The real parameters NAME and NAME with its last character replaced by Y, as x and y.
    Math::KVPoint2D GetParamPoint(const TXString& name) const;
    void SetParamPoint(const TXString& name, const Math::KVPoint2D& point);

    // Choices of a choice parameter, appended to `out`; false without the defining module.
    bool GetParamChoiceKeys(int16_t index, TXStringArray& out) const;
    bool GetParamChoiceTexts(int16_t index, TXStringArray& out) const;
    // The display text of a choice value; true when the value is one of the keys.
    bool GetParamChoiceText(const TXString& name, const TXString& value, TXString& out) const;

private:
    void FindParameterRecord();
    bool HasParameters() const { return fFormat && fRecord.GetHandle(); }
    // The index of a name through the record wrapper's cache; -1 without parameters.
    int16_t CachedIndex(const TXString& name) const;
    bool GetParamChoices(int16_t index, TXStringArray* keys, TXStringArray* texts) const;
    static size_t Field(int16_t index) { return static_cast<size_t>(index); }

    KVRecordObj fRecord;  // the parameter record; its cache serves the lookups by name
    QNObjectHandle fFormat = nullptr;
};

}  // namespace KVFC::KVObjects
