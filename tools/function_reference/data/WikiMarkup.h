// WikiMarkup: the one quoting layer for texts that reach wiki mark-up, shared by the wiki exports
// of the reference tool and of the SDK interface reference. A text is quoted so that the wiki
// shows it as it stands and reads no mark-up in it; a page title is made of a text so that it is
// a title the wiki accepts (legal characters, bounded length) and distinct for distinct texts.
// Narrow texts are bytes in the ANSI code page (never cut inside a double-byte character); wide
// ones are UTF-16 units (never cut inside a surrogate pair). The XML escaping of the page file is
// applied afterwards, to the whole line.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace DVFR::Data {

// Appends the text with "[", "]", "{", "}", "|", "<", ">" and the apostrophe as numeric character
// references, "&" so when it would begin a character reference, an underscore that follows another
// so (no magic word such as __TOC__ forms), and a first character of the text or of a line in it
// that would begin a list, a heading, a rule or an indented block ("*", "#", ":", ";", "=", "-",
// blank) so too.
void AppendWikiText(std::string_view text, std::string& out);
void AppendWikiText(std::u16string_view text, std::u16string& out);
std::string QuoteWikiText(std::string_view text);
// The quoting of the characters text[begin, end) as a part of the whole text (what stands before
// and after them is read as their context), so that a long text can be quoted piece by piece.
// `begin` and `end` fall between characters.
void AppendWikiText(std::string_view text, size_t begin, size_t end, std::string& out);

// The longest a title may be in the wiki, in UTF-8 bytes.
inline constexpr size_t kMaxWikiTitleBytes = 255;

// The title made of the joined pieces: the text itself while every character may stand in a title,
// its UTF-8 stays well inside kMaxWikiTitleBytes and it does not end as a digest title does;
// otherwise a head of it with every character a title cannot hold ("#", "<", ">", "[", "]", "{",
// "|", "}", DEL, control characters, lone surrogate halves, U+FFFE, U+FFFF) as "_", then "~" and
// the hexadecimal digest of the whole text, so that distinct texts keep distinct titles. The
// pieces are read once and never joined, so a long shared head costs its length once per title.
std::string MakeWikiTitle(std::initializer_list<std::string_view> pieces);
std::u16string MakeWikiTitle(std::u16string_view text);

template <class Char>
struct SWikiTitleState;

// MakeWikiTitle of a shared head joined with many tails: the head is read once, each title then
// costs its tail (and the short head kept for the title).
class CWikiTitleMaker {
public:
    explicit CWikiTitleMaker(std::initializer_list<std::string_view> head);
    std::string Make(std::initializer_list<std::string_view> tail) const;

private:
    std::shared_ptr<SWikiTitleState<char>> fState;
};

// Makes equal titles of the list distinct, in order: the second and later of equal titles get
// " (2)", " (3)", ... (the first number that gives a title the list does not hold).
void MakeWikiTitlesDistinct(std::vector<std::string>& titles);

}  // namespace DVFR::Data
