// The simulated host's text forms of record field values, in one place so that tests take them
// from here: integers as "%d", reals with the fewest significant digits from 15 to 17 that read
// back as the value ("%.15g" where that does), booleans as "True" and "False"; parsing takes an
// optional sign and digits for integers, a whole decimal number for reals, and true, false, yes,
// no (ignoring case) or an integer (non-zero is true) for booleans.
// Coordinates (field types 7, 10 and 11) are lengths in millimetres: written with "mm", read
// with "mm", '"' (inches) or "'" (feet) after the number, or none. Each field type keeps its
// value as one of four kinds. A number out of a double's range is refused, never an infinity.
#pragma once

#include <cerrno>
#include <cinttypes>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <strings.h>

namespace KorvaneSim::TextForms {

enum class ValueKind { kLong, kBool, kReal, kText };

// Integer 1, boolean 2; the real kinds (real, coordinates, angle, area, volume); text for the rest.
inline ValueKind KindOfFieldType(int32_t fieldType) {
    switch (fieldType) {
        case 1: return ValueKind::kLong;
        case 2: return ValueKind::kBool;
        case 3: case 7: case 10: case 11: case 20: case 21: case 22: return ValueKind::kReal;
        default: return ValueKind::kText;
    }
}

// Field types the host knows: 1 to 22 but the unnamed 12 and 13.
inline bool IsKnownFieldType(int32_t fieldType) { return fieldType >= 1 && fieldType <= 22 && fieldType != 12 && fieldType != 13; }

inline std::string LongText(int32_t value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%d", value);
    return buffer;
}

// Every text shown for a value reads back as that value: 15 digits can round past it (past the
// largest double, even), so more are taken where they do.
inline std::string RealText(double value) {
    char buffer[40];
    for (int digits = 15; digits < 17; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*g", digits, value);
        if (std::strtod(buffer, nullptr) == value) return buffer;
    }
    std::snprintf(buffer, sizeof buffer, "%.17g", value);
    return buffer;
}

inline std::string BoolText(bool value) { return value ? "True" : "False"; }

inline bool IsCoordinateFieldType(int32_t fieldType) { return fieldType == 7 || fieldType == 10 || fieldType == 11; }

inline std::string CoordText(double millimetres) { return RealText(millimetres) + "mm"; }

inline std::optional<int32_t> ParseLong(const std::string& text) {
    if (text.empty()) return std::nullopt;
    size_t i = (text[0] == '-' || text[0] == '+') ? 1 : 0;
    if (i == text.size()) return std::nullopt;
    for (size_t k = i; k < text.size(); ++k)
        if (text[k] < '0' || text[k] > '9') return std::nullopt;
    errno = 0;
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    if (errno == ERANGE || value < INT32_MIN || value > INT32_MAX) return std::nullopt;
    return static_cast<int32_t>(value);
}

inline std::optional<double> ParseReal(const std::string& text) {
    if (text.empty() || text.size() != std::char_traits<char>::length(text.c_str())) return std::nullopt;
    const char first = text[0];
    if (!((first >= '0' && first <= '9') || first == '-' || first == '+' || first == '.')) return std::nullopt;
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size()) return std::nullopt;
    // Out of range is refused, as the text would otherwise read as an infinity; a number too small
    // for a double reads as the nearest one, as its own text written back does.
    if (errno == ERANGE && std::isinf(value)) return std::nullopt;
    // Only decimal numbers: no hexadecimal, infinities or NaNs.
    for (char c : text)
        if ((c >= 'a' && c <= 'z' && c != 'e') || (c >= 'A' && c <= 'Z' && c != 'E')) return std::nullopt;
    return value;
}

// A length: a decimal number, then "mm", '"' or "'" (or no unit: millimetres), in millimetres.
inline std::optional<double> ParseCoord(const std::string& text) {
    double factor = 1.0;
    std::string number = text;
    if (number.size() >= 2 && number.compare(number.size() - 2, 2, "mm") == 0) {
        number.resize(number.size() - 2);
    } else if (!number.empty() && number.back() == '"') {
        number.pop_back();
        factor = 25.4;
    } else if (!number.empty() && number.back() == '\'') {
        number.pop_back();
        factor = 304.8;
    }
    const std::optional<double> value = ParseReal(number);
    if (!value) return std::nullopt;
    // A length in range that is out of range in millimetres is refused too.
    const double millimetres = *value * factor;
    if (std::isinf(millimetres)) return std::nullopt;
    return millimetres;
}

inline std::optional<bool> ParseBool(const std::string& text) {
    if (strcasecmp(text.c_str(), "true") == 0 || strcasecmp(text.c_str(), "yes") == 0) return true;
    if (strcasecmp(text.c_str(), "false") == 0 || strcasecmp(text.c_str(), "no") == 0) return false;
    if (auto number = ParseLong(text)) return *number != 0;
    return std::nullopt;
}

}  // namespace KorvaneSim::TextForms
