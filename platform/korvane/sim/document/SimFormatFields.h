// The fields of a record format and the values of its records, as the simulated host keeps them
// on the format and record objects of its document (SimDocument.h): a value in the kind its
// field type calls for, a field with its name, type, default and flags, and a format's field list
// with its own case-insensitive index of field names.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace KorvaneSim {

// One field value, kept in the kind its field type calls for (SimRecordTextForms.h). Text is kept
// exactly, as UTF-8, whatever the code page: only a route that hands the module code-page bytes
// converts, at that route.
struct SimFieldValue {
    int32_t fieldType = 0;
    int32_t longValue = 0;
    bool boolValue = false;
    double realValue = 0.0;
    std::string text;

    static SimFieldValue Empty(int32_t fieldType);
    // The display text of the value (text kinds as they stand), in UTF-8.
    std::string DisplayText() const;
    // The value of a field type parsed from display text; nullopt when the text does not fit, or
    // holds a character a document file cannot (SimXMLChars.h).
    static std::optional<SimFieldValue> FromText(int32_t fieldType, const std::string& text);
    // The same value as another field type, through its display text.
    std::optional<SimFieldValue> ConvertTo(int32_t fieldType) const;
};

struct SimField {
    std::string name;
    int32_t fieldType = 0;
    SimFieldValue defaultValue;
    bool firstFlag = false;
    bool secondFlag = false;
    bool addFlag = false;  // the adder's flag, kept as given
};

// What a record format (type 47) holds beside its name, which the document's name index keeps.
struct SimFormat {
    std::vector<SimField> fields;
    // The host's index of field names, rebuilt after a change: the names in lower case (ASCII),
    // each in whole eight-byte words (zero after its end) in one buffer, and open addressing over
    // their hashes.
    struct NameSlot {
        uint64_t hash = 0;
        uint32_t offset = 0;  // of the lower-case name in lowerNames, in words
        uint32_t length = 0;  // in bytes
        int16_t field = 0;    // 1-based; 0 for an empty slot
    };
    std::vector<uint64_t> lowerNames;
    std::vector<NameSlot> nameSlots;
    bool nameIndexValid = false;
    int16_t FindField(const char* fieldName, size_t length);
    bool option = false;
    bool parametric = false;
    bool visible = true;
    std::string localizedName;  // of a parametric format: the definition's localized name, UTF-8
};

}  // namespace KorvaneSim
