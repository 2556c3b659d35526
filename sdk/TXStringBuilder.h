// TXStringBuilder: gathers a text that grows with a user's data (a type of a million "*", a list
// of every choice, a line written in many pieces) where it grows geometrically, and makes it a
// TXString once. TXString grows its room only a little at a time, so appending to one in a loop
// copies the whole text at nearly every step; this is the place such loops append to instead.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "sdk/TXString.h"

class TXStringBuilder {
public:
    // A text up to its first zero, as TXString::AppendCString takes it.
    TXStringBuilder& Add(const char* text) {
        fBytes += text;
        return *this;
    }
    TXStringBuilder& Add(const TXString& text) { return Add(text.GetCharPtr()); }
    TXStringBuilder& Add(char c) {
        fBytes += c;
        return *this;
    }
    TXStringBuilder& AddFill(char c, size_t count) {
        fBytes.append(count, c);
        return *this;
    }
    TXStringBuilder& AddInt(int64_t value) {
        fBytes += std::to_string(value);
        return *this;
    }

    size_t GetLength() const { return fBytes.size(); }
    const std::string& GetBytes() const { return fBytes; }

    // The gathered text as a string of its own; one that could not get its room comes back
    // shorter (empty), which callers that must not lose text check with GetLength.
    TXString Make() const {
        TXString made;
        made.AssignChars(fBytes.data(), fBytes.size());
        return made;
    }

private:
    std::string fBytes;
};
