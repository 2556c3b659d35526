// KVPluginLibraryArgTable and KVPluginLibraryArgument: the argument block of a plug-in library
// call (eleven typed arguments and a result) and typed access to one of its records. A table
// lives on the caller's stack: construct, set arguments, hand GetArgumentBlock with the routine's
// name to HX_CallPluginLibrary, read the result, destroy. A text given as a host block is given
// back to the host when its argument ends.
#pragma once

#include <cstdint>

#include "korvane/HostRecords.h"
#include "korvane/PluginLibrary.h"
#include "sdk/TXString.h"

namespace KVFC::PluginSupport {

class KVPluginLibraryArgument {
public:
    KVPluginLibraryArgument() = default;
    explicit KVPluginLibraryArgument(Korvane::PluginLibraryArgRecord* record) : fRecord(record) {}
    KVPluginLibraryArgument(const KVPluginLibraryArgument&) = delete;
    KVPluginLibraryArgument& operator=(const KVPluginLibraryArgument&) = delete;
    // Gives back a host block of kind 22 that a text setter stored; handles stay with the host.
    virtual ~KVPluginLibraryArgument();

    void Attach(Korvane::PluginLibraryArgRecord* record) { fRecord = record; }
    int16_t GetKind() const { return fRecord->kind; }

    // Setters keep a kind that marks the record as an output of the value's form; reference
    // operations set their kind on an unset record and give the value's address.
    int16_t GetShort() const;
    void SetShort(int16_t value);
    int16_t* RefShort();
    int32_t GetLong() const;  // kind 3, or kind 1 widened; 0 for other kinds
    void SetLong(int32_t value);
    int32_t* RefLong();
    double GetReal() const;
    void SetReal(double value);
    double* RefReal();
    double GetReal7() const;
    void SetReal7(double value);
    double GetReal8() const;
    void SetReal8(double value);
    WorldPt GetPoint() const;
    void SetPoint(const WorldPt& value);
    WorldPt* RefPoint();
    WorldPt3 GetPoint3() const;
    void SetPoint3(const WorldPt3& value);
    WorldPt3* RefPoint3();
    WorldPt3 GetTriple() const;
    void SetTriple(const WorldPt3& value);
    WorldPt3* RefTriple();
    bool GetBool() const;
    void SetBool(bool value);
    uint8_t* RefBool();
    TXString GetCountedText() const;
    void SetCountedText(const TXString& text);
    unsigned char* RefCountedText();
    uint8_t GetByte21() const;
    uint8_t* RefByte21();
    void* GetPointer() const;
    void SetPointer(void* value);
    void SetPointer36(void* value);
    void SetPointer38(void* value);
    void** RefPointer();
    void* GetPointer36();
    void* GetPointer37();
    // Text of any length the record's 16-bit length can hold: a host block (kind 22) or a host
    // text handle (kind 23). A longer text, or one the host has no memory for, is refused: false,
    // the record unchanged.
    TXString GetText();
    bool SetText(const TXString& text);
    bool SetTextHandle(const TXString& text);
    void* GetValueAddress() { return fRecord->value; }

private:
    // Writes `kind` unless the record already has one of the kept kinds.
    void SetKindKeeping(int16_t kind, int16_t keepA, int16_t keepB);
    void SetKindIfUnset(int16_t kind);
    template <class T>
    T Read(size_t offset = 8) const;
    template <class T>
    void Write(const T& value, size_t offset = 8);
    void ReleaseTextBlock();

    Korvane::PluginLibraryArgRecord* fRecord = nullptr;
    uint8_t fOwnsHostBlock = 0;
};

class KVPluginLibraryArgTable {
public:
    // Uses its own block, every kind 0.
    KVPluginLibraryArgTable();
    // Uses the caller's block as it is.
    explicit KVPluginLibraryArgTable(Korvane::PluginLibraryArgBlock* block);
    KVPluginLibraryArgTable(const KVPluginLibraryArgTable&) = delete;
    KVPluginLibraryArgTable& operator=(const KVPluginLibraryArgTable&) = delete;
    virtual ~KVPluginLibraryArgTable();

    KVPluginLibraryArgument& GetArgument(int index) { return fArguments[index]; }  // 0 to 10, unchecked
    KVPluginLibraryArgument& GetResult() { return fResult; }
    Korvane::PluginLibraryArgBlock* GetArgumentBlock() { return fBlock; }

private:
    void AttachArguments();

    Korvane::PluginLibraryArgBlock fInlineBlock{};
    Korvane::PluginLibraryArgBlock* fBlock;
    KVPluginLibraryArgument fArguments[Korvane::kPluginLibraryArguments];
    KVPluginLibraryArgument fResult;
};

}  // namespace KVFC::PluginSupport
