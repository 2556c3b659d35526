/*
 * Gives modules IFileQuery over plug-in files stored as XML string lists with an optional plug-in
 * definition. Open reads the whole file, checks it against the RELAX NG schema and loads its lists
 * and definition into memory. The getters and setters then work only on that copy, and Close
 * writes it back through WriteContainer only when a setter changed something. A non-empty fPath
 * marks an open file, so calls outside Open and Close answer 1. PluginFileStrings hands the script
 * interpreter the same lists, read through the same ReadContainer.
 */
#include "SimFileQuery.h"

#include <libxml/parser.h>
#include <libxml/relaxng.h>
#include <libxml/tree.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <memory>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include "DravelPluginStrings.h"
#include "SimAnswer.h"
#include "SimFiles.h"
#include "SimHost.h"
#include "SimPluginDefinition.h"
#include "SimRefCounted.h"
#include "SimSourceTree.h"
#include "SimXMLChars.h"
#include "SimXMLReadErrors.h"
#include "korvane/IFileQuery.h"
#include "sdk/TXString.h"
#include "sdk/TXStringArray.h"

namespace KorvaneSim {
namespace {

struct StringList {
    int16_t id = 0;
    std::string name;
    std::vector<std::string> strings;  // UTF-8
};

// A missing attribute yields an empty string; the returned buffer is freed with xmlFree when the
// holder goes out of scope.
std::string AttributeText(xmlNodePtr node, const char* name) {
    std::unique_ptr<xmlChar, void (*)(void*)> value(xmlGetProp(node, X(name)), [](void* p) { xmlFree(p); });
    return value ? reinterpret_cast<const char*>(value.get()) : std::string();
}

// The schema file is read and parsed again on every validation. Failure to read it, parse it or
// make a validator counts as invalid, and every libxml2 object made here is freed on each path.
bool ValidAgainstSchema(xmlDocPtr doc) {
    // Read by the host itself: the process's loader of external resources may refuse every one.
    std::string schema;
    if (!ReadWholeFile(std::string(SourceTreeRoot()) + "/platform/korvane/sim/files/PluginFile.rng", schema))
        return false;
    xmlRelaxNGParserCtxtPtr parser = xmlRelaxNGNewMemParserCtxt(schema.data(), static_cast<int>(schema.size()));
    if (!parser) return false;
    xmlRelaxNGPtr grammar = xmlRelaxNGParse(parser);
    xmlRelaxNGFreeParserCtxt(parser);
    if (!grammar) return false;
    xmlRelaxNGValidCtxtPtr validator = xmlRelaxNGNewValidCtxt(grammar);
    const bool valid = validator && xmlRelaxNGValidateDoc(validator, doc) == 0;
    if (validator) xmlRelaxNGFreeValidCtxt(validator);
    xmlRelaxNGFree(grammar);
    return valid;
}

// The string lists of a container; false for anything but a well-formed, valid container.
bool ReadContainer(const std::string& bytes, std::vector<StringList>& lists, SimPluginDefinition& definition) {
    // Empty input is refused, and so is input too large for the int length xmlReadMemory takes.
    if (bytes.empty() || bytes.size() > 0x7FFFFFFF) return false;
    // libxml2's messages, the schema's among them, are the reader's alone: a file that fails is refused.
    SimXMLReadErrors errors;
    // XML_PARSE_NONET keeps the parser from fetching anything over the network, and NOERROR and
    // NOWARNING silence libxml2's own output; errors.Failed() reports problems instead.
    xmlDocPtr doc = xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), nullptr, nullptr,
                                  XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!doc) return false;
    std::unique_ptr<xmlDoc, void (*)(xmlDocPtr)> held(doc, xmlFreeDoc);
    // No DTD at all: nothing declared is ever expanded.
    if (errors.Failed() || doc->intSubset || doc->extSubset || !ValidAgainstSchema(doc)) return false;
    // Non-element children are skipped, and a Definition element goes to ReadPluginDefinition.
    // Every other element child of the root is read as a string list, with its id converted by
    // std::stoi.
    for (xmlNodePtr list = xmlDocGetRootElement(doc)->children; list; list = list->next) {
        if (list->type != XML_ELEMENT_NODE) continue;
        if (xmlStrcmp(list->name, X("Definition")) == 0) {
            if (!ReadPluginDefinition(list, definition)) return false;
            continue;
        }
        StringList entry;
        entry.id = static_cast<int16_t>(std::stoi(AttributeText(list, "id")));
        entry.name = AttributeText(list, "name");
        // Each element child of a list becomes one string, holding that element's whole text
        // content; the whitespace text nodes between them are skipped.
        for (xmlNodePtr text = list->children; text; text = text->next) {
            if (text->type != XML_ELEMENT_NODE) continue;
            std::unique_ptr<xmlChar, void (*)(void*)> content(xmlNodeGetContent(text), [](void* p) { xmlFree(p); });
            entry.strings.emplace_back(content ? reinterpret_cast<const char*>(content.get()) : "");
        }
        lists.push_back(std::move(entry));
    }
    return true;
}

// Writes a PluginFile root with one StringList element per list, holding id and name attributes
// and a String child per string. The definition goes after all the lists, and the document is
// dumped indented in UTF-8.
bool WriteContainer(const std::vector<StringList>& lists, const SimPluginDefinition& definition, std::string& bytes) {
    xmlDocPtr doc = xmlNewDoc(X("1.0"));
    if (!doc) return false;
    std::unique_ptr<xmlDoc, void (*)(xmlDocPtr)> held(doc, xmlFreeDoc);
    xmlNodePtr root = xmlNewDocNode(doc, nullptr, X("PluginFile"), nullptr);
    if (!root) return false;
    xmlDocSetRootElement(doc, root);
    for (const StringList& entry : lists) {
        xmlNodePtr list = xmlNewChild(root, nullptr, X("StringList"), nullptr);
        if (!list || !xmlSetProp(list, X("id"), X(std::to_string(entry.id).c_str())) ||
            !xmlSetProp(list, X("name"), X(entry.name.c_str())))
            return false;
        for (const std::string& text : entry.strings) {
            xmlNodePtr string = xmlNewChild(list, nullptr, X("String"), nullptr);
            if (!string) return false;
            xmlNodeAddContent(string, X(text.c_str()));
        }
    }
    if (!WritePluginDefinition(root, definition)) return false;
    xmlChar* memory = nullptr;
    int size = 0;
    // On failure libxml2 leaves `memory` null, which the next line turns into false.
    xmlDocDumpFormatMemoryEnc(doc, &memory, &size, "UTF-8", 1);
    if (!memory) return false;
    bytes.assign(reinterpret_cast<const char*>(memory), static_cast<size_t>(size));
    xmlFree(memory);
    return true;
}

class SimFileQuery final : public SimRefCounted<Korvane::IFileQuery> {
public:
    SimFileQuery() : SimRefCounted(&GetFileState().liveObjects) {}

    // The previous state is dropped before reading, without writing it back. A failed Open
    // therefore leaves the query closed and loses any unsaved changes of a file opened earlier. A
    // throw, such as from std::stoi on a bad id, becomes answer 1 through Answer.
    int32_t Open(Korvane::IFileIdentifier* file) override {
        return Answer([&]() -> int32_t {
            fPath.clear();
            fLists.clear();
            fChanged = false;
            const std::string path = PathOf(file);
            std::string bytes;
            std::vector<StringList> lists;
            SimPluginDefinition definition;
            if (path.empty() || !ReadWholeFile(path, bytes) || !ReadContainer(bytes, lists, definition)) return 1;
            fPath = path;
            fLists = std::move(lists);
            fDefinition = std::move(definition);
            return 0;
        });
    }
    // An unchanged file is not rewritten. The state is cleared even when writing fails, so a 1
    // from here still leaves the query closed.
    int32_t Close() override {
        return Answer([&]() -> int32_t {
            if (fPath.empty()) return 1;
            std::string bytes;
            const bool ok = !fChanged || (WriteContainer(fLists, fDefinition, bytes) && WriteWholeFile(fPath, bytes));
            fPath.clear();
            fLists.clear();
            fDefinition = SimPluginDefinition();
            fChanged = false;
            return ok ? 0 : 1;
        });
    }
    int32_t GetStringListCount(int32_t* count) override {
        if (!count || fPath.empty()) return 1;
        *count = static_cast<int32_t>(fLists.size());
        return 0;
    }
    // A null `id` or a bad index fails before anything is touched. The strings array is cleared
    // before filling, so a failure part-way through leaves it partly filled and `id` unset.
    int32_t GetStringList(int32_t index, TXString& name, int16_t* id, TXStringArray& strings) override {
        return Answer([&]() -> int32_t {
            if (!Has(index) || !id) return 1;
            const StringList& entry = fLists[static_cast<size_t>(index)];
            strings.Clear();
            for (const std::string& text : entry.strings) {
                TXString value;
                if (!AssignUTF8(value, text) || !strings.Append(value)) return 1;
            }
            *id = entry.id;
            return AssignUTF8(name, entry.name) ? 0 : 1;
        });
    }
    // Any edit sets fChanged, which is what makes Close write the file.
    int32_t SetStringListName(int32_t index, const TXString& name) override {
        return Answer([&]() -> int32_t {
            if (!Has(index)) return 1;
            fLists[static_cast<size_t>(index)].name = ToUTF8(name);
            fChanged = true;
            return 0;
        });
    }
    int32_t SetStringListStrings(int32_t index, const TXStringArray& strings) override {
        return Answer([&]() -> int32_t {
            if (!Has(index)) return 1;
            fLists[static_cast<size_t>(index)].strings = Texts(strings);
            fChanged = true;
            return 0;
        });
    }
    // A new list goes at the end; an id already used by another list is accepted as it is.
    int32_t AddStringList(const TXString& name, int16_t id, const TXStringArray& strings) override {
        return Answer([&]() -> int32_t {
            if (fPath.empty()) return 1;
            fLists.push_back(StringList{id, ToUTF8(name), Texts(strings)});
            fChanged = true;
            return 0;
        });
    }

    // What the file defines; a question the file has no answer for fails.
    int32_t GetUniversalName(TXString& name) override { return Text(name, fDefinition.universalName); }
    // Each text getter answers 1 unless a file is open and its definition is present.
    int32_t GetTitle(TXString& title) override { return Text(title, fDefinition.title); }
    int32_t GetCategory(TXString& category) override { return Text(category, fDefinition.category); }
    int32_t GetHelpText(TXString& text) override { return Text(text, fDefinition.helpText); }
    int32_t GetHelpID(TXString& helpID) override { return Text(helpID, fDefinition.helpID); }
    int32_t GetNeedsFlags(int16_t* needs, int16_t* needsNot) override {
        if (!Defined() || !needs || !needsNot) return 1;
        *needs = fDefinition.needs;
        *needsNot = fDefinition.needsNot;
        return 0;
    }
    int32_t GetSubType(int32_t* subType) override {
        if (!Defined() || !subType) return 1;
        *subType = fDefinition.subType;
        return 0;
    }
    int32_t GetResetFlags(uint8_t* onMove, uint8_t* onRotate) override {
        if (!Defined() || !onMove || !onRotate) return 1;
        *onMove = fDefinition.resetOnMove;
        *onRotate = fDefinition.resetOnRotate;
        return 0;
    }
    int32_t GetWallInsertFlags(uint8_t* insertOnEdge, uint8_t* noBreak, uint8_t* halfBreak, uint8_t* hideCaps) override {
        if (!Defined() || !insertOnEdge || !noBreak || !halfBreak || !hideCaps) return 1;
        *insertOnEdge = fDefinition.insertOnEdge;
        *noBreak = fDefinition.noBreak;
        *halfBreak = fDefinition.halfBreak;
        *hideCaps = fDefinition.hideCaps;
        return 0;
    }
    // The record is zeroed first, then each of the seven flags is stored as 0 or 1. The message
    // becomes a length byte followed by its bytes, cut to 255; for example, a 300-byte message
    // gives length 255 and its first 255 bytes.
    int32_t GetToolRecord(Korvane::SScriptToolRecord* record) override {
        if (!Defined() || !fDefinition.hasToolRecord || !record) return 1;
        *record = Korvane::SScriptToolRecord{};
        for (int i = 0; i < 7; ++i) record->flags[i] = fDefinition.toolFlags[i] ? 1 : 0;
        // The record's text holds at most 255 bytes behind its length byte.
        const size_t length = std::min<size_t>(fDefinition.message.size(), 255);
        record->message[0] = static_cast<uint8_t>(length);
        std::memcpy(record->message + 1, fDefinition.message.data(), length);
        record->waitMoveDistance = fDefinition.waitMoveDistance;
        record->constraintFlags = fDefinition.constraintFlags;
        record->barDisplay = fDefinition.barDisplay;
        record->minCompatibleVersion = fDefinition.minCompatibleVersion;
        return 0;
    }
    // `*image` is nulled first, so an open file without an image answers 1 with a null image.
    int32_t GetImage(Korvane::IFileQueryImage** image) override {
        if (!image) return 1;
        *image = nullptr;
        if (!Defined() || !fDefinition.hasImage) return 1;
        *image = NewFileQueryImage(fDefinition.standardImage, fDefinition.doubleImage);
        return *image ? 0 : 1;
    }

private:
    // True only while a file is open and that file held a Definition element.
    bool Defined() const { return !fPath.empty() && fDefinition.present; }
    int32_t Text(TXString& out, const std::string& text) const {
        if (!Defined()) return 1;
        return AssignUTF8(out, text) ? 0 : 1;
    }
    // Checks both that a file is open and that the index is within 0 to one below the list count.
    bool Has(int32_t index) const {
        return !fPath.empty() && index >= 0 && static_cast<size_t>(index) < fLists.size();
    }
    static std::vector<std::string> Texts(const TXStringArray& strings) {
        std::vector<std::string> texts;
        for (size_t i = 0; i < strings.GetSize(); ++i) texts.push_back(ToUTF8(strings.GetAt(i)));
        return texts;
    }
    std::string fPath;
    std::vector<StringList> fLists;
    SimPluginDefinition fDefinition;
    bool fChanged = false;
};

}  // namespace

namespace {

// Reads the file afresh on every StringLists call, keeping only ids and strings. Failing to open
// or read the container gives an empty result rather than an error.
class PluginFileStringLists final : public DravelPluginStrings {
public:
    explicit PluginFileStringLists(std::string path) : fPath(std::move(path)) {}
    std::vector<DravelStringList> StringLists() override {
        std::vector<DravelStringList> out;
        std::ifstream in(fPath, std::ios::binary);
        if (!in) return out;
        std::ostringstream bytes;
        bytes << in.rdbuf();
        std::vector<StringList> lists;
        SimPluginDefinition definition;
        if (!ReadContainer(bytes.str(), lists, definition)) return out;
        for (StringList& list : lists) out.push_back(DravelStringList{list.id, std::move(list.strings)});
        return out;
    }

private:
    std::string fPath;
};

}  // namespace

// No file is read here; reading waits until StringLists is called.
std::shared_ptr<DravelPluginStrings> PluginFileStrings(const std::string& path) {
    return std::make_shared<PluginFileStringLists>(path);
}

// Each IFileQuery query answers a new, closed SimFileQuery counted in the file state's
// liveObjects.
void InstallFileQuery(SimHost& host) {
    host.ProvideInterface(Korvane::IID_FileQuery, [](void** out) {
        *out = static_cast<Korvane::IFileQuery*>(new SimFileQuery());
        return 0;
    });
}

}  // namespace KorvaneSim
