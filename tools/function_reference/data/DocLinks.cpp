// The documentation link mark-up of the export hub. The conversion works on the text's UTF-16
// form, so translated texts keep every character; each search goes on after the link it handled
// and never reads what it inserted, so every text ends.
#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "korvane/IBinaryFile.h"
#include "tools/function_reference/data/CDVExport.h"
#include "tools/function_reference/data/CItemsProvider.h"
#include "tools/function_reference/data/ReferenceCheckTexts.h"
#include "tools/function_reference/data/TextQuoting.h"

namespace DVFR::Data {
namespace {

using U16 = std::u16string;
constexpr size_t kNone = U16::npos;

U16 Wide(const TXString& text) { return U16(text.GetWideString()); }

U16 Wide(const char* ascii) {
    U16 out;
    for (; *ascii; ++ascii) out += static_cast<char16_t>(static_cast<unsigned char>(*ascii));
    return out;
}

TXString Narrow(const char16_t* units, int32_t encoding) {
    TXString out;
    out.AssignWide(units, encoding);
    return out;
}

// False when the terminated units hold no "[[", which every link starts with.
bool MayHoldLink(const char16_t* units) {
    for (; *units; ++units)
        if (units[0] == u'[' && units[1] == u'[') return true;
    return false;
}

char16_t Fold(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; }

bool EqualNoCaseAt(const U16& text, size_t at, const U16& pattern) {
    if (at > text.size() || pattern.size() > text.size() - at) return false;
    for (size_t k = 0; k < pattern.size(); ++k)
        if (Fold(text[at + k]) != Fold(pattern[k])) return false;
    return true;
}

size_t FindNoCase(const U16& text, const U16& pattern, size_t from) {
    if (pattern.empty() || pattern.size() > text.size()) return kNone;
    const char16_t first = Fold(pattern[0]);
    const char16_t other = first >= u'a' && first <= u'z' ? static_cast<char16_t>(first - 32) : first;
    const size_t last = text.size() - pattern.size();
    for (size_t i = from; i <= last; ++i) {
        const char16_t c = text[i];
        if ((c == first || c == other) && EqualNoCaseAt(text, i, pattern)) return i;
    }
    return kNone;
}

// Every occurrence, left to right, going on after each replacement; the result is built in one
// pass, so a text with many links costs no more than one copy.
void ReplaceAllNoCase(U16& text, const U16& pattern, const U16& replacement) {
    size_t at = FindNoCase(text, pattern, 0);
    if (at == kNone) return;
    U16 result;
    result.reserve(text.size());
    size_t from = 0;
    for (; at != kNone; at = FindNoCase(text, pattern, from)) {
        result.append(text, from, at - from);
        result += replacement;
        from = at + pattern.size();
    }
    result.append(text, from, kNone);
    text.swap(result);
}

void ReplaceAll(U16& text, const U16& pattern, const U16& replacement) {
    size_t at = text.find(pattern);
    if (at == kNone) return;
    U16 result;
    result.reserve(text.size());
    size_t from = 0;
    for (; at != kNone; at = text.find(pattern, from)) {
        result.append(text, from, at - from);
        result += replacement;
        from = at + pattern.size();
    }
    result.append(text, from, kNone);
    text.swap(result);
}

U16 Lower(U16 text) {
    for (char16_t& c : text) c = Fold(c);
    return text;
}

// A figure name that could leave the graphics folder.
bool LeavesFolder(const TXString& name) {
    return name.FindChar('/') >= 0 || name.FindChar('\\') >= 0 || name.Find("..") >= 0;
}

// What a simple link puts in: plain ASCII, not empty and without "[", so that neither it nor it
// with the text around it makes a link for a later step to find.
bool SimpleInsert(const TXString& text, std::string& bytes) {
    return AppendPlainASCII(text, bytes) && !bytes.empty() && bytes.find('[') == std::string::npos;
}

// Whether the bytes at `at` are `lowered` (lower-case ASCII) ignoring case.
bool MatchesNoCase(const char* at, const char* end, std::string_view lowered) {
    if (static_cast<size_t>(end - at) < lowered.size()) return false;
    for (size_t k = 0; k < lowered.size(); ++k) {
        const char c = at[k];
        if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c) != lowered[k]) return false;
    }
    return true;
}

// The length of the parameter link "[[p:N]]" at `open` with N from 1 to `count`, else 0; its
// number in `number`.
size_t ParameterLinkAt(const char* open, const char* end, size_t count, size_t& number) {
    const char* at = open + 2;
    if (!MatchesNoCase(at, end, "p:")) return 0;
    at += 2;
    // Written as the links are made: decimal without a leading zero.
    if (at == end || *at < '1' || *at > '9') return 0;
    number = 0;
    for (; at < end && *at >= '0' && *at <= '9'; ++at) {
        number = number * 10 + static_cast<size_t>(*at - '0');
        if (number > count) return 0;
    }
    return end - at >= 2 && at[0] == ']' && at[1] == ']' ? static_cast<size_t>(at + 2 - open) : 0;
}

// The length of the figure or note link "[[" KEYWORD ARGUMENT "]]" at `open`, its argument not
// empty and without "[", else 0.
size_t ArgumentLinkAt(const char* open, const char* end, std::string_view keyword) {
    if (!MatchesNoCase(open + 2, end, keyword)) return 0;
    const char* from = open + 2 + keyword.size();
    const char* close = std::find(from, end, ']');
    if (close == from || end - close < 2 || close[1] != ']' || std::find(from, close, '[') != close) return 0;
    return static_cast<size_t>(close + 2 - open);
}

// The conversion of a text of plain ASCII whose every "[[" starts a name, parameter or line-break
// link, each putting in a simple insert, or a figure or note link that is not resolved (and so is
// left out, posting nothing), appended in one pass from the left: no step finds a link that
// another step made, so the steps in their order make the same bytes; `linked` tells whether it
// held a link. False, and `out` as it was, for any other text.
bool AppendSimpleLinks(const TXString& text, const CItemData& entry, bool resolveFigures, bool resolveNotes,
                       std::string& out, bool& linked) {
    linked = false;
    std::string bytes;
    if (!AppendPlainASCII(text, bytes)) return false;
    const size_t start = out.size();
    out.reserve(start + bytes.size() + bytes.size() / 8);
    static const std::string kBreak = "<BR>\r\n", kNothing;
    std::string name;
    std::vector<std::string> parameters(entry.GetParamCount());
    bool breaks = false;
    const char* at = bytes.data();
    const char* const end = at + bytes.size();
    const char* run = at;
    while (const void* found = std::memchr(at, '[', static_cast<size_t>(end - at))) {
        const char* open = static_cast<const char*>(found);
        if (end - open < 2 || open[1] != '[') {
            at = open + 1;
            continue;
        }
        const std::string* insert = nullptr;
        size_t length = 0, number = 0;
        if (MatchesNoCase(open + 2, end, "name]]")) {
            if (name.empty() && !SimpleInsert(entry.GetName(), name)) name.clear();
            insert = name.empty() ? nullptr : &name;
            length = 8;
        } else if (MatchesNoCase(open + 2, end, "br]]")) {
            insert = &kBreak;
            length = 6;
            breaks = true;
        } else if ((length = ParameterLinkAt(open, end, parameters.size(), number)) != 0) {
            std::string& parameter = parameters[number - 1];
            if (parameter.empty() && !SimpleInsert(entry.GetParamAt(number - 1).Name, parameter)) parameter.clear();
            insert = parameter.empty() ? nullptr : &parameter;
        } else if ((!resolveFigures && (length = ArgumentLinkAt(open, end, "fig:")) != 0) ||
                   (!resolveNotes && (length = ArgumentLinkAt(open, end, "note:")) != 0)) {
            insert = &kNothing;
        }
        if (!insert) {
            out.resize(start);
            return false;
        }
        out.append(run, static_cast<size_t>(open - run));
        out += *insert;
        at = run = open + length;
        linked = true;
    }
    out.append(run, static_cast<size_t>(end - run));
    if (breaks) {
        size_t first = start, last = out.size();
        while (first < last && IsBlank(static_cast<char16_t>(out[first]))) ++first;
        while (last > first && IsBlank(static_cast<char16_t>(out[last - 1]))) --last;
        out.resize(last);
        out.erase(start, first - start);
    }
    return true;
}

// The notes links read: those of the current locale when one is selected, else the reference's own.
const NotesMap& CurrentNotes(const CItemsProvider& provider) {
    static const NotesMap kNoNotes;
    if (provider.GetLocale() == 0) return provider.GetNotes();
    const NotesMap* notes = provider.GetLocalesManager().FindNotes(provider.GetLocale());
    return notes ? *notes : kNoNotes;
}

}  // namespace

std::u16string CDVExport::FigureReplacement(const std::u16string& file, int32_t encoding, bool resolveFigures,
                                            TXString& message) const {
    message.Clear();
    if (!resolveFigures) return U16();
    const TXString fileName = Narrow(file.c_str(), encoding);
    TXString size;
    if (!ReadFigureSize(fileName, size)) message.Format(kMsgFigureNotFound, fileName.GetCharPtr());
    return u"<DIV ALIGN = \"CENTER\"><IMG SRC = \"../Graphics/" + file + u"\" border = \"0\" " + Wide(size) +
           u"></DIV>";
}

bool CDVExport::ReadFigureSize(const TXString& fileName, TXString& sizeText) const {
    sizeText.Clear();
    if (!fGraphicsFolder || LeavesFolder(fileName)) return false;
    KCOMPtr<Korvane::IFileIdentifier> file(Korvane::IID_FileIdentifier);
    bool exists = false;
    if (!file || file->SetInFolder(fGraphicsFolder.Get(), fileName) != 0 || file->ExistsOnDisk(&exists) != 0 || !exists)
        return false;
    KCOMPtr<Korvane::IBinaryFile> bytes(Korvane::IID_BinaryFile);
    if (!bytes || bytes->Open(file.Get(), true, false, false, false) != 0) return true;
    // Only a GIF's header holds its logical screen size at bytes 6 to 9.
    unsigned char header[6] = {};
    uint64_t count = sizeof header;
    const bool gif = bytes->Read(0, &count, header) == 0 && count == sizeof header &&
                     (std::string(reinterpret_cast<char*>(header), 6) == "GIF87a" ||
                      std::string(reinterpret_cast<char*>(header), 6) == "GIF89a");
    unsigned char width[2] = {}, height[2] = {};
    uint64_t widthCount = 2, heightCount = 2;
    if (gif && bytes->Read(6, &widthCount, width) == 0 && widthCount == 2 && bytes->Read(8, &heightCount, height) == 0 &&
        heightCount == 2) {
        sizeText.Format("width = \"%u\" height = \"%u\"", static_cast<unsigned>(width[0] | (width[1] << 8)),
                        static_cast<unsigned>(height[0] | (height[1] << 8)));
    }
    bytes->Close();
    return true;
}

TXString CDVExport::ConvertDocLinks(const CItemsProvider& provider, const CItemData& entry, const TXString& text,
                                    bool resolveFigures, bool resolveNotes) {
    // A text of plain ASCII with simple links is converted as bytes, in one pass; one without a
    // link comes back through its UTF-16 form, below.
    std::string bytes;
    bool linked = false;
    TXString converted;
    if (AppendSimpleLinks(text, entry, resolveFigures, resolveNotes, bytes, linked) && linked &&
        AssignNarrowBytes(converted, bytes, text))
        return converted;
    // Most texts hold no link: their UTF-16 form is converted back as it stands, with no copy of
    // it to search and change.
    const char16_t* wide = text.GetWideString();
    if (!MayHoldLink(wide)) return Narrow(wide, text.GetEncoding());
    U16 work(wide);
    ConvertDocLinksIn(provider, entry, work, text.GetEncoding(), resolveFigures, resolveNotes, false);
    return Narrow(work.c_str(), text.GetEncoding());
}

void CDVExport::AppendDocLinks(const CItemsProvider& provider, const CItemData& entry, const TXString& text,
                               bool resolveFigures, bool resolveNotes, std::string& out) {
    bool linked = false;
    if (AppendSimpleLinks(text, entry, resolveFigures, resolveNotes, out, linked)) return;
    const char16_t* wide = text.GetWideString();
    if (!MayHoldLink(wide)) {
        AppendNarrowOfWide(wide, text.GetEncoding(), out);
        return;
    }
    U16 work(wide);
    ConvertDocLinksIn(provider, entry, work, text.GetEncoding(), resolveFigures, resolveNotes, false);
    // Nothing, as the text made of it would be empty, when no text can be made of it.
    AppendNarrowOfWide(work.c_str(), text.GetEncoding(), out);
}

bool CDVExport::AppendUnlinkedPlainASCII(const TXString& text, std::string& out) {
    // Such a text reads and writes back as its own characters (up to a zero, where its UTF-16 form
    // ends too).
    const size_t start = out.size();
    if (AppendPlainASCII(text, out)) {
        if (std::string_view(out).substr(start).find("[[") == std::string_view::npos) return true;
        out.resize(start);
    }
    return false;
}

std::u16string CDVExport::EscapedWideForm(const TXString& text) {
    // A text held as UTF-16 is quoted in that form, as EscapeHTML quotes it and ConvertDocLinks
    // reads the quoted text back.
    const char16_t* wide = text.PeekWideString();
    if (!wide) return Wide(EscapeHTML(text));
    const size_t length = std::char_traits<char16_t>::length(wide);
    U16 work;
    work.reserve(length + length / 8);
    AppendQuotedHTML(wide, length, work);
    return work;
}

TXString CDVExport::ConvertEscapedDocLinks(const CItemsProvider& provider, const CItemData& entry,
                                           const TXString& text, bool resolveFigures, bool resolveNotes) {
    return Narrow(ConvertEscapedDocLinksUnits(provider, entry, text, resolveFigures, resolveNotes).c_str(),
                  text.GetEncoding());
}

std::u16string CDVExport::ConvertEscapedDocLinksUnits(const CItemsProvider& provider, const CItemData& entry,
                                                      const TXString& text, bool resolveFigures, bool resolveNotes) {
    U16 work = EscapedWideForm(text);
    ConvertDocLinksIn(provider, entry, work, text.GetEncoding(), resolveFigures, resolveNotes, true);
    // As the text made of it would hold it: up to its first zero.
    const size_t zero = work.find(u'\0');
    if (zero != kNone) work.resize(zero);
    return work;
}

void CDVExport::AppendEscapedDocLinks(const CItemsProvider& provider, const CItemData& entry, const TXString& text,
                                      bool resolveFigures, bool resolveNotes, std::string& out) {
    U16 work = EscapedWideForm(text);
    ConvertDocLinksIn(provider, entry, work, text.GetEncoding(), resolveFigures, resolveNotes, true);
    // Nothing, as the text made of it would be empty, when no text can be made of it.
    AppendNarrowOfWide(work.c_str(), text.GetEncoding(), out);
}

bool CDVExport::ConvertDocLinksInOnePass(const CItemsProvider& provider, const CItemData& entry, U16& work,
                                         int32_t encoding, bool resolveFigures, bool resolveNotes, bool quoteInserted) {
    auto inserted = [quoteInserted](const TXString& text) { return quoteInserted ? EscapedWideForm(text) : Wide(text); };
    auto simple = [](const U16& insert) { return insert.find(u'[') == kNone; };
    const U16 nameLink = u"[[name]]", parameterLink = u"[[p:", figureLink = u"[[fig:", noteLink = u"[[note:",
              breakLink = u"[[BR]]", kBreak = u"<BR>\r\n";
    // Inserts are made at their first use, as the steps make each once.
    U16 name;
    bool nameMade = false;
    std::vector<U16> parameters(entry.GetParamCount());
    std::vector<bool> parametersMade(parameters.size(), false);
    std::map<U16, U16> figures;
    const NotesMap* notes = nullptr;
    // The steps post the figures' messages before the notes'.
    std::vector<TXString> figureMessages, noteMessages;
    bool breaks = false;
    U16 out;
    out.reserve(work.size() + work.size() / 8);
    size_t run = 0;
    for (size_t open = work.find(u'['); open != kNone; open = work.find(u'[', open)) {
        if (open + 1 >= work.size() || work[open + 1] != u'[') {
            ++open;
            continue;
        }
        const U16* insert = nullptr;
        size_t length = 0;
        U16 made;
        if (EqualNoCaseAt(work, open, nameLink)) {
            if (!nameMade) name = inserted(entry.GetName()), nameMade = true;
            insert = &name, length = nameLink.size();
        } else if (EqualNoCaseAt(work, open, breakLink)) {
            insert = &kBreak, length = breakLink.size(), breaks = true;
        } else if (EqualNoCaseAt(work, open, parameterLink)) {
            // Decimal without a leading zero, from 1 to the count, as the links are made.
            size_t at = open + parameterLink.size(), number = 0;
            if (at >= work.size() || work[at] < u'1' || work[at] > u'9') return false;
            for (; at < work.size() && work[at] >= u'0' && work[at] <= u'9'; ++at)
                if ((number = number * 10 + static_cast<size_t>(work[at] - u'0')) > parameters.size()) return false;
            if (work.compare(at, 2, u"]]") != 0) return false;
            if (!parametersMade[number - 1])
                parameters[number - 1] = inserted(entry.GetParamAt(number - 1).Name), parametersMade[number - 1] = true;
            insert = &parameters[number - 1], length = at + 2 - open;
        } else {
            const bool figure = EqualNoCaseAt(work, open, figureLink);
            if (!figure && !EqualNoCaseAt(work, open, noteLink)) return false;
            const size_t from = open + (figure ? figureLink.size() : noteLink.size());
            const size_t close = work.find(u']', from);
            if (close == kNone || close == from || close + 1 >= work.size() || work[close + 1] != u']' ||
                work.find(u'[', from) < close)
                return false;
            const U16 argument = work.substr(from, close - from);
            length = close + 2 - open;
            if (figure) {
                auto known = figures.find(Lower(argument));
                if (known == figures.end()) {
                    TXString message;
                    const U16 replacement = FigureReplacement(argument, encoding, resolveFigures, message);
                    if (message.GetLength() != 0) figureMessages.push_back(message);
                    if (!simple(replacement)) return false;
                    known = figures.emplace(Lower(argument), replacement).first;
                }
                insert = &known->second;
            } else if (resolveNotes) {
                if (!notes) notes = &CurrentNotes(provider);
                const TXString tag = Narrow(argument.c_str(), encoding);
                const auto note = notes->find(tag);
                made = note == notes->end() ? U16() : inserted(note->second.Text);
                if (made.empty()) {
                    TXString message;
                    message.Format(kMsgNoteNotFound, tag.GetCharPtr());
                    noteMessages.push_back(message);
                }
                ReplaceAll(made, u"[[BR]]", u"\r\n");
                insert = &made;
            } else {
                insert = &made;  // dropped
            }
        }
        if (!simple(*insert)) return false;
        out.append(work, run, open - run);
        out += *insert;
        open = run = open + length;
    }
    out.append(work, run, kNone);
    if (breaks) {
        size_t begin = 0, end = out.size();
        while (begin < end && IsBlank(out[begin])) ++begin;
        while (end > begin && IsBlank(out[end - 1])) --end;
        out = out.substr(begin, end - begin);
    }
    for (const TXString& message : figureMessages) AddMessage(false, entry, message);
    for (const TXString& message : noteMessages) AddMessage(false, entry, message);
    work.swap(out);
    return true;
}

void CDVExport::ConvertDocLinksIn(const CItemsProvider& provider, const CItemData& entry, U16& work, int32_t encoding,
                                  bool resolveFigures, bool resolveNotes, bool quoteInserted) {
    // Every link starts with "[[": a text without one has none to look for.
    if (work.find(u"[[") == kNone) return;
    if (ConvertDocLinksInOnePass(provider, entry, work, encoding, resolveFigures, resolveNotes, quoteInserted)) return;
    // The steps one after the other, each over the whole text, for a text whose links may make
    // or hide one another.
    // What a link puts in is quoted as the text around it is.
    auto inserted = [quoteInserted](const TXString& text) { return quoteInserted ? EscapedWideForm(text) : Wide(text); };

    // Names and parameters first: links in a note's text stay as they are.
    const U16 nameLink = u"[[name]]";
    if (FindNoCase(work, nameLink, 0) != kNone) ReplaceAllNoCase(work, nameLink, inserted(entry.GetName()));
    // Parameter links are looked for one number at a time only where one may stand.
    const size_t parameters = FindNoCase(work, u"[[p:", 0) == kNone ? 0 : entry.GetParamCount();
    for (size_t n = 1; n <= parameters; ++n) {
        TXString link;
        link.Format("[[p:%d]]", static_cast<int>(n));
        const U16 pattern = Wide(link.GetCharPtr());
        if (FindNoCase(work, pattern, 0) != kNone) ReplaceAllNoCase(work, pattern, inserted(entry.GetParamAt(n - 1).Name));
    }

    // Figures. A link is "[[fig:" FILE "]]"; one closed by a single "]" stays as it is. Every
    // link to the same file gets the same replacement, also after a bad link ended the search.
    const U16 figure = u"[[fig:";
    std::map<U16, U16> figures;
    bool figuresStopped = false;
    for (size_t pos = 0, f; (f = FindNoCase(work, figure, pos)) != kNone;) {
        const size_t close = work.find(u']', f);
        if (!figuresStopped && (close == kNone || close == f + figure.size())) {
            AddMessage(false, entry, kMsgBadFigureName);
            figuresStopped = true;
        }
        if (close == kNone || close == f + figure.size()) {
            pos = f + figure.size();
            continue;
        }
        const U16 file = work.substr(f + figure.size(), close - f - figure.size());
        const U16 link = figure + file + u"]]";
        if (!EqualNoCaseAt(work, f, link)) {
            pos = f + figure.size();
            continue;
        }
        auto known = figures.find(Lower(file));
        if (known == figures.end()) {
            if (figuresStopped) {
                pos = f + figure.size();
                continue;
            }
            TXString message;
            const U16 replacement = FigureReplacement(file, encoding, resolveFigures, message);
            if (message.GetLength() != 0) AddMessage(false, entry, message);
            known = figures.emplace(Lower(file), replacement).first;
        }
        work.replace(f, link.size(), known->second);
        pos = f + known->second.size();
    }

    // Notes: those of the current locale when one is selected, else the reference's own.
    const U16 noteKeyword = u"[[note:";
    if (FindNoCase(work, noteKeyword, 0) != kNone) {
        const NotesMap* notes = &CurrentNotes(provider);
        std::map<U16, bool> dropped;
        bool notesStopped = false;
        for (size_t pos = 0, g; (g = FindNoCase(work, noteKeyword, pos)) != kNone;) {
            const size_t close = work.find(u']', g);
            const bool bad = close == kNone || close == g + noteKeyword.size();
            if (bad && !notesStopped) {
                AddMessage(false, entry, kMsgBadNoteTag);
                notesStopped = true;
            }
            if (bad) {
                pos = g + noteKeyword.size();
                continue;
            }
            const U16 tag = work.substr(g + noteKeyword.size(), close - g - noteKeyword.size());
            const U16 link = noteKeyword + tag + u"]]";
            const bool whole = EqualNoCaseAt(work, g, link);
            if (!resolveNotes) {
                if (whole && (!notesStopped || dropped.count(Lower(tag)))) {
                    dropped[Lower(tag)] = true;
                    work.erase(g, link.size());
                    pos = g;
                } else {
                    pos = g + noteKeyword.size();
                }
                continue;
            }
            if (notesStopped) break;
            const TXString tagText = Narrow(tag.c_str(), encoding);
            const auto note = notes->find(tagText);
            U16 noteText = note == notes->end() ? U16() : inserted(note->second.Text);
            if (noteText.empty()) {
                TXString message;
                message.Format(kMsgNoteNotFound, tagText.GetCharPtr());
                AddMessage(false, entry, message);
                // The link and the character after its first "]".
                work.erase(g, std::min(close + 2, work.size()) - g);
                pos = g;
                continue;
            }
            if (!whole) {
                pos = g + noteKeyword.size();
                continue;
            }
            ReplaceAll(noteText, u"[[BR]]", u"\r\n");
            // The note's own text is not searched for links again.
            work.replace(g, link.size(), noteText);
            pos = g + noteText.size();
        }
    }

    // Line breaks.
    const U16 breakLink = u"[[BR]]";
    if (FindNoCase(work, breakLink, 0) != kNone) {
        ReplaceAllNoCase(work, breakLink, u"<BR>\r\n");
        size_t begin = 0, end = work.size();
        while (begin < end && IsBlank(work[begin])) ++begin;
        while (end > begin && IsBlank(work[end - 1])) --end;
        work = work.substr(begin, end - begin);
    }
}

}  // namespace DVFR::Data
