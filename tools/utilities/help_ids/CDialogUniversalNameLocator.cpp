/*
 * Scans source files for calls that run dialogs or show contextual help, and records for each one
 * the quoted name, file, kind and line. Collect walks a folder with this object as listener;
 * OnFile opens each file with a scanned extension, ScanFile reads it line by line, FindReference
 * picks the call and ExtractQuotedName takes its name. FormatRecord turns one reference into a
 * tab-separated line.
 */
#include "tools/utilities/help_ids/CDialogUniversalNameLocator.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

#include "foundation/ui/KVAlerts.h"
#include "korvane/IFileIdentifier.h"
#include "korvane/IFolderLocation.h"
#include "sdk/HostBoundary.h"
#include "sdk/TXString.h"
#include "tools/utilities/help_ids/StdioPath.h"

namespace {

// The calls that run a dialog, in the order they are looked for; the first one present decides.
constexpr std::string_view kDialogCalls[] = {"RunLayoutDialog", "RunDialogLayout", "RunNamedDialog", "RunDialog"};
constexpr std::string_view kSpecialCall = "AddWhatIsThisWnd";
constexpr std::string_view kUnknownCall = "DisplayContextualHelp";
constexpr std::string_view kScannedExtensions[] = {"cpp", "px", "inl", "h", "cp", "c"};

bool IsQuote(char c) { return c == '"' || c == '\''; }

char LowerASCII(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The identifier of the call named `call` when the line holds it.
bool NameOfCall(std::string_view line, std::string_view call, std::string& name) {
    const size_t at = line.find(call);
    // The search text starts at the call name, so ExtractQuotedName sees that name at index 0.
    return at != std::string_view::npos && CDialogUniversalNameLocator::ExtractQuotedName(line.substr(at), name);
}

// Frees what getline allocated.
struct LineBuffer {
    char* data = nullptr;
    size_t capacity = 0;
    ~LineBuffer() { std::free(data); }
};

}  // namespace

int32_t CDialogUniversalNameLocator::OnFolder(Korvane::IFolderLocation*) { return 0; }

int32_t CDialogUniversalNameLocator::OnFile(Korvane::IFileIdentifier* file) {
    // Called by the host: nothing may leave but the answer. A scan that fails (no memory, or any
    // other exception) stops the walk, and so does a file of the walk that the host cannot name:
    // the list would miss it.
    constexpr int32_t kStopWalk = 1;
    return CallFromHost(
        HostEntry::kFolderWalk, kStopWalk,
        [this, file]() -> int32_t {
            if (!file) return 0;
            TXString extension;
            if (file->GetFileExtension(extension) != 0) throw std::bad_alloc();
            // Files with other extensions answer 0 and the walk goes on; a path StdioPath cannot
            // convert, or a file that will not open, is skipped the same way.
            if (!IsScannedExtension(std::string_view(extension.GetCharPtr(), extension.GetLength()))) return 0;
            TXString path;
            if (file->GetFullPath(path) != 0) throw std::bad_alloc();
            const std::string stdioPath = StdioPath(path);
            if (stdioPath.empty()) return 0;
            FILE* source = std::fopen(stdioPath.c_str(), "r");
            if (!source) return 0;
            // Closes the file on every exit, including an exception thrown by ScanFile.
            std::unique_ptr<FILE, int (*)(FILE*)> closer(source, &std::fclose);
            // Shows each scanned file's path in an alert before its lines are read.
            KVFC::KVUI::AlertInform(path, "", true);
            ScanFile(source, stdioPath);
            return 0;
        },
        [this](HostCallFailure) { fWalkStopped = true; });
}

bool CDialogUniversalNameLocator::Collect(Korvane::IFolderLocation* folder) {
    // Clears the previous results and the flag so each call starts afresh; the folder's reference
    // is released after the walk, so the caller hands one over.
    fReferences.clear();
    fWalkStopped = false;
    if (!folder) return true;
    folder->WalkContent(this, 1);
    folder->Release();
    // False when a file stopped the walk, so the list may be incomplete.
    return !fWalkStopped;
}

void CDialogUniversalNameLocator::ScanFile(FILE* file, const std::string& path) {
    LineBuffer buffer;
    int64_t number = 0;
    std::string name;
    for (;;) {
        // errno is reset so that a read that failed for lack of memory can be told apart from the
        // end of the file.
        errno = 0;
        const ssize_t read = ::getline(&buffer.data, &buffer.capacity, file);
        if (read < 0) {
            if (errno == ENOMEM) throw std::bad_alloc();
            return;
        }
        ++number;
        size_t length = static_cast<size_t>(read);
        if (length > 0 && buffer.data[length - 1] == '\n') --length;
        // One "\n" and then one "\r" are dropped, so a CRLF line loses both.
        if (length > 0 && buffer.data[length - 1] == '\r') --length;
        // Tabs become blanks first, so neither the identifier nor the line can add a field.
        char* const line = buffer.data;
        for (char* tab = static_cast<char*>(std::memchr(line, '\t', length)); tab;
             tab = static_cast<char*>(std::memchr(tab, '\t', length - static_cast<size_t>(tab - line))))
            *tab = ' ';
        const char* kind = nullptr;
        // Lines without a named call are skipped; each line yields at most one reference.
        if (!FindReference(std::string_view(line, length), name, kind)) continue;
        std::string text(line, length);
        SDialogReference found{name, path, kind, MakeLineReference(text, number)};
        fReferences.push_back(std::move(found));
    }
}

bool CDialogUniversalNameLocator::ExtractQuotedName(std::string_view text, std::string& name) {
    // Example: for RunDialog(x, "Prefs") the matching ")" brings the depth back to 0, the backward
    // search stops at the quote just before it and then at the same quote character earlier,
    // giving Prefs. Nested parentheses are balanced, so the last quoted string before the call's
    // own closing parenthesis wins.
    const size_t open = text.find('(');
    if (open == std::string_view::npos) return false;
    size_t close = std::string_view::npos;
    int64_t depth = 0;
    for (size_t i = open; i < text.size(); ++i) {
        if (text[i] == '(') {
            ++depth;
        } else if (text[i] == ')' && --depth == 0) {
            close = i;
            break;
        }
    }
    if (close == std::string_view::npos) return false;
    // Backwards from the character before ")", never onto the call name's first character.
    size_t end = close;
    while (--end > 0 && !IsQuote(text[end])) {}
    if (end == 0) return false;
    size_t start = end;
    // The opening quote must be the same character as the closing one, so a double quote pairs
    // only with a double quote.
    while (--start > 0 && text[start] != text[end]) {}
    if (start == 0) return false;
    name.assign(text.substr(start + 1, end - start - 1));
    return true;
}

bool CDialogUniversalNameLocator::FindReference(std::string_view line, std::string& name, const char*& kind) {
    // Only the first dialog call present in the line is tried; if it has no quoted name, the
    // search moves on to the help calls rather than to the later dialog calls.
    for (std::string_view call : kDialogCalls) {
        if (line.find(call) == std::string_view::npos) continue;
        if (NameOfCall(line, call, name)) {
            kind = "Dialog";
            return true;
        }
        break;
    }
    if (NameOfCall(line, kSpecialCall, name)) {
        kind = "Special";
        return true;
    }
    if (NameOfCall(line, kUnknownCall, name)) {
        kind = "Unknown";
        return true;
    }
    return false;
}

std::string CDialogUniversalNameLocator::MakeLineReference(std::string& line, int64_t number) {
    for (char& c : line)
        if (c == '\t') c = ' ';
    std::string reference = "Line " + std::to_string(number) + ":";
    reference.reserve(reference.size() + line.size() + 1);
    reference += line;
    reference += '\n';
    return reference;
}

std::string CDialogUniversalNameLocator::FormatRecord(const SDialogReference& reference) {
    std::string record;
    // The reserve covers the "d_" prefix, the four fields and three tabs.
    record.reserve(2 + reference.name.size() + reference.file.size() + reference.kind.size() +
                   reference.lineReference.size() + 3);
    record += "d_";
    record += reference.name;
    record += '\t';
    record += reference.file;
    record += '\t';
    record += reference.kind;
    record += '\t';
    record += reference.lineReference;
    return record;
}

bool CDialogUniversalNameLocator::IsScannedExtension(std::string_view extension) {
    for (std::string_view scanned : kScannedExtensions) {
        if (scanned.size() != extension.size()) continue;
        bool same = true;
        // Scanned extensions are lowercase and only ASCII letters are lowered, so "CPP" matches
        // "cpp" while "hpp" matches nothing.
        for (size_t i = 0; i < scanned.size() && same; ++i) same = LowerASCII(extension[i]) == scanned[i];
        if (same) return true;
    }
    return false;
}
