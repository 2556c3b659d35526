/*
 * Reads a text table describing one module's library of functions and serves it to the host
 * through a module of its own. ParseModuleFunctions splits each line into words with SplitLine and
 * builds the library from library, function and param statements; ReadModuleFunctionsFile does the
 * same for a file. AttachFunctionListModule attaches a module run by FunctionListModuleEntry and
 * gives the library a class id of its own. The entry registers those ids and makes SimFunctionList
 * objects, which answer the IModuleFunctionList questions from the stored library.
 */
#include "SimModuleFunctions.h"

#include <charconv>
#include <deque>
#include <fstream>
#include <memory>
#include <new>
#include <sstream>

#include "SimFiles.h"
#include "SimHost.h"
#include "SimTextWords.h"
#include "korvane/IModuleFunctionList.h"
#include "korvane/ModuleEntry.h"
#include "sdk/TXString.h"

namespace KorvaneSim {
namespace {

// ---- the text form ----

bool SplitLine(std::string_view line, std::vector<TextWord>& words, std::string& error) {
    // Splits at spaces, tabs and carriage returns. A # at the start of a word ends the line, but
    // `a#b` stays one word. A quoted word may hold blanks and the escapes \n, \t, \" and \\, and
    // it stays marked quoted even when empty.
    size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        if (c == '#') break;
        TextWord word;
        if (c == '"') {
            word.quoted = true;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char ch = line[i++];
                if (ch == '"') {
                    closed = true;
                    break;
                }
                // A backslash that ends the line breaks out with closed still false, so the error
                // reported is the unended quote.
                if (ch == '\\') {
                    if (i >= line.size()) break;
                    const char escape = line[i++];
                    switch (escape) {
                        case 'n': ch = '\n'; break;
                        case 't': ch = '\t'; break;
                        case '"': ch = '"'; break;
                        case '\\': ch = '\\'; break;
                        default: error = std::string("unknown escape \\") + escape; return false;
                    }
                }
                // The check runs before each append, so a quoted text may reach exactly
                // kMaxFunctionText bytes; an unquoted word is checked once it is read whole,
                // against the same limit.
                if (word.text.size() >= kMaxFunctionText) {
                    error = "a text is longer than " + std::to_string(kMaxFunctionText) + " bytes";
                    return false;
                }
                word.text += ch;
            }
            if (!closed) {
                error = "a quoted text does not end";
                return false;
            }
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') word.text += line[i++];
            if (word.text.size() > kMaxFunctionText) {
                error = "a word is longer than " + std::to_string(kMaxFunctionText) + " bytes";
                return false;
            }
        }
        words.push_back(std::move(word));
    }
    return true;
}

// ---- the fake module ----

class SimFunctionList final : public Korvane::IModuleFunctionList {
public:
    // Holds a pointer into an Attached() entry, so that entry must outlive the list.
    explicit SimFunctionList(const SimFunctionLibrary* library) : fLibrary(library) {}
    int32_t AddRef() override { return ++fCount; }
    // The count starts at 0; when Release brings it back to 0, the object goes to the host table's
    // releaseObject rather than being deleted here.
    int32_t Release() override {
        const int32_t left = --fCount;
        if (left == 0) SimHost::Get().Table()->releaseObject(this);
        return left;
    }
    void GetUniversalName(TXString& name) override { AssignUTF8(name, fLibrary->name); }
    int32_t GetFunctionCount() override { return static_cast<int32_t>(fLibrary->functions.size()); }
    // An out-of-range function or parameter index leaves the output text untouched, and the number
    // getters answer 0 or false.
    void GetFunctionName(int32_t f, TXString& name) override {
        if (const SimModuleFunction* found = At(f)) AssignUTF8(name, found->name);
    }
    void GetFunctionCategory(int32_t f, TXString& category) override {
        if (const SimModuleFunction* found = At(f)) AssignUTF8(category, found->category);
    }
    void GetFunctionDescription(int32_t f, TXString& text) override {
        if (const SimModuleFunction* found = At(f)) AssignUTF8(text, found->description);
    }
    int32_t GetFunctionVersion(int32_t f) override { return At(f) ? At(f)->version : 0; }
    int32_t GetFunctionScope(int32_t f) override { return At(f) ? At(f)->scope : 0; }
    bool HasReturnValue(int32_t f) override { return At(f) && At(f)->result; }
    int32_t GetParameterCount(int32_t f) override { return At(f) ? static_cast<int32_t>(At(f)->params.size()) : 0; }
    void GetParameterName(int32_t f, int32_t p, TXString& name) override {
        if (const auto* param = Param(f, p)) AssignUTF8(name, param->first);
    }
    int32_t GetParameterType(int32_t f, int32_t p) override { return Param(f, p) ? Param(f, p)->second : 0; }

private:
    const SimModuleFunction* At(int32_t f) const {
        return f >= 0 && static_cast<size_t>(f) < fLibrary->functions.size() ? &fLibrary->functions[f] : nullptr;
    }
    const std::pair<std::string, int32_t>* Param(int32_t f, int32_t p) const {
        const SimModuleFunction* function = At(f);
        return function && p >= 0 && static_cast<size_t>(p) < function->params.size() ? &function->params[p] : nullptr;
    }
    const SimFunctionLibrary* fLibrary;
    int32_t fCount = 0;
};

// One attached library: the module it came with, its class id and the table its lists read.
struct AttachedLibrary {
    SimModule* module;
    KVIID classID;
    SimFunctionLibrary library;
};
// Kept for the process: the host may ask a module's classes at any time.
std::deque<AttachedLibrary>& Attached() {
    // A deque keeps each element at its address as entries are appended, so pointers to earlier
    // libraries survive later attachments.
    static std::deque<AttachedLibrary> attached;
    return attached;
}

int32_t FunctionListModuleEntry(int32_t action, void* moduleInfo, const KVIID* classID, IKVUnknown** iface,
                                HostCallbackPtr) {
    KCOMTable* table = SimHost::Get().Table();
    switch (action) {
        // Registers, under the module-functions category, the class of every library attached with
        // this module.
        case Korvane::kActionRegister:
            for (const AttachedLibrary& entry : Attached())
                if (entry.module == moduleInfo)
                    table->registerClass(moduleInfo, &entry.classID, &Korvane::kModuleFunctionsCategory, 1);
            return Korvane::kEntryOk;
        // Makes a new list for the library whose class id matches; an unknown id, a missing
        // argument or a failed allocation answers kEntryFailed.
        case Korvane::kActionCreate:
            if (!classID || !iface) return Korvane::kEntryFailed;
            for (const AttachedLibrary& entry : Attached())
                if (entry.classID == *classID) {
                    SimFunctionList* list = new (std::nothrow) SimFunctionList(&entry.library);
                    if (!list) return Korvane::kEntryFailed;
                    *iface = list;
                    return Korvane::kEntryOk;
                }
            return Korvane::kEntryFailed;
        // Deletes the list *iface points to; with no iface it deletes null, which does nothing.
        case Korvane::kActionRelease:
            delete static_cast<SimFunctionList*>(iface ? static_cast<Korvane::IModuleFunctionList*>(*iface) : nullptr);
            return Korvane::kEntryOk;
        default: return Korvane::kEntryOk;
    }
}

}  // namespace

bool ParseModuleFunctions(std::string_view text, SimFunctionLibrary& library, std::string& error) {
    SimFunctionLibrary read;
    size_t lineNumber = 0;
    size_t start = 0;
    auto fail = [&](const std::string& message) {
        error = "line " + std::to_string(lineNumber) + ": " + message;
        return false;
    };
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        std::vector<TextWord> words;
        std::string splitError;
        if (!SplitLine(line, words, splitError)) return fail(splitError);
        if (words.empty()) continue;
        // The first word must be bare, so a quoted "library" is not taken as a statement.
        if (words[0].quoted) return fail("a statement starts with its name");
        const std::string& statement = words[0].text;
        if (statement == "library") {
            // library may come only once and only before any function; a second library line, or
            // one after a function, fails.
            if (words.size() != 2 || !read.name.empty() || !read.functions.empty())
                return fail("library NAME, once, before the functions");
            read.name = words[1].text;
        } else if (statement == "function") {
            if (words.size() < 2 || words[1].text.empty()) return fail("function NAME [...]");
            if (read.functions.size() >= kMaxModuleFunctions)
                return fail("more than " + std::to_string(kMaxModuleFunctions) + " functions");
            SimModuleFunction function;
            function.name = words[1].text;
            // Options follow the name: result is a flag on its own, and the others take the next
            // word. For `function Area result version 2 category "Shapes"`, result becomes true,
            // version 2 and category Shapes.
            for (size_t i = 2; i < words.size(); ++i) {
                const std::string& key = words[i].text;
                if (words[i].quoted) return fail("unexpected text '" + key + "'");
                if (key == "result") {
                    function.result = true;
                    continue;
                }
                if (i + 1 >= words.size()) return fail(key + " needs a value");
                const TextWord& value = words[++i];
                if (key == "version" || key == "scope") {
                    int32_t number = 0;
                    if (!ToInt(value, number)) return fail(key + ": '" + value.text + "' is not a 32-bit number");
                    (key == "version" ? function.version : function.scope) = number;
                } else if (key == "category") {
                    function.category = value.text;
                } else if (key == "description") {
                    function.description = value.text;
                } else {
                    return fail("unknown word '" + key + "'");
                }
            }
            read.functions.push_back(std::move(function));
        } else if (statement == "param") {
            int32_t type = 0;
            if (words.size() != 3 || !ToInt(words[2], type)) return fail("param NAME TYPE");
            if (read.functions.empty()) return fail("param before any function");
            auto& params = read.functions.back().params;
            if (params.size() >= kMaxFunctionParams)
                return fail("more than " + std::to_string(kMaxFunctionParams) + " parameters");
            params.emplace_back(words[1].text, type);
        } else {
            return fail("unknown statement '" + statement + "'");
        }
    }
    library = std::move(read);
    return true;
}

bool ReadModuleFunctionsFile(const std::string& path, SimFunctionLibrary& library, std::string& error) {
    // Opened in binary, so the parser sees every byte, carriage returns included; SplitLine treats
    // those as blanks.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be read";
        return false;
    }
    // A table file is small; one of more than a few megabytes is none.
    constexpr std::streamoff kMaxFileSize = 16 << 20;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 0 || size > kMaxFileSize) {
        error = path + ": not a function table (" + std::to_string(size) + " bytes)";
        return false;
    }
    in.seekg(0);
    std::ostringstream text;
    text << in.rdbuf();
    std::string parseError;
    if (!ParseModuleFunctions(text.str(), library, parseError)) {
        error = path + ": " + parseError;
        return false;
    }
    // A table with no library statement is named by its path.
    if (library.name.empty()) library.name = path;
    return true;
}

// Attaches a module run by FunctionListModuleEntry and records the library under a new class id
// whose last two bytes hold its 1-based index n: the first id ends in 0001, the 300th (0x12C) in
// 012C. Only the low 16 bits of n reach the id.
SimModule* AttachFunctionListModule(SimHost& host, SimFunctionLibrary library, const std::string& path) {
    SimModule* module = host.AttachModule(&FunctionListModuleEntry, path);
    // Class ids of their own: {5AE00000-0000-4000-8000-00000000000N}.
    const uint64_t n = Attached().size() + 1;
    KVIID id = "{5AE00000-0000-4000-8000-000000000000}"_kviid;
    id.data4[7] = static_cast<uint8_t>(n & 0xFF);
    id.data4[6] = static_cast<uint8_t>((n >> 8) & 0xFF);
    Attached().push_back({module, id, std::move(library)});
    return module;
}

// After this the entry registers and makes nothing, and the next attachment's class id starts
// again at index 1.
void ForgetFunctionListModules() { Attached().clear(); }

}  // namespace KorvaneSim
