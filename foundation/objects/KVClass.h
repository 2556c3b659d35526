// KVClass: one drawing class of the document, by its 32-bit class index: found by name, named,
// made active, its use-at-creation flag and option read and set, and its attributes handed out
// as a KVClassAttr. Every member operation first asks the host to validate the index and then
// makes its own call whatever the answer.
#pragma once

#include <cstdint>

#include "foundation/objects/KVClassAttr.h"
#include "sdk/TXString.h"

namespace KVFC::KVObjects {

class KVClass {
public:
    // Stores the index and hands it to the host's validation, whose answer is not looked at.
    explicit KVClass(int32_t classIndex);
    // The class of that name; the host's fallback class when the host refuses the index (a name
    // of 64 or more characters validates index 0).
    explicit KVClass(const TXString& name);
    KVClass(const KVClass& other) = default;
    KVClass& operator=(const KVClass& other) = default;
    ~KVClass() = default;

    int32_t GetIndex() const { return fIndex; }
    bool IsValid() const;
    TXString GetName() const;
    void SetActive() const;
    void SetClassByName() const;
    bool GetUseAtCreation() const;
    void SetUseAtCreation(bool use) const;
    int16_t GetOption() const;
    void SetOption(int16_t option) const;
    KVClassAttr GetClassAttr() const;
    // The text of the class definition, when the class's object is one.
    void SetDefinitionText(const TXString& text) const;
    int64_t HostCall1410(int64_t first, int64_t second) const;

    static int32_t GetActiveClass();
    static int32_t GetDefaultClass();
    static int32_t GetClassCount();  // the highest class index
    // 0 for a name of 64 or more characters; -1 when absent.
    static int32_t GetClassIndex(const TXString& name);
    static bool ClassExists(const TXString& name);
    static bool IsValidClass(int32_t classIndex);
    static int64_t SendClassRequest();
    static int32_t QueryClassValue();
    static int64_t HostCall1408(int64_t first, int64_t second, int64_t third);
    static int16_t GetProgramVariable507();

private:
    void Validate() const;

    int32_t fIndex = 0;
};

}  // namespace KVFC::KVObjects
