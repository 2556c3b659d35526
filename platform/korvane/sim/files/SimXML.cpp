#include "SimXML.h"

#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/tree.h>
#include <libxml/valid.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "SimAnswer.h"
#include "SimFiles.h"
#include "SimHost.h"
#include "SimRefCounted.h"
#include "SimXMLChars.h"
#include "SimXMLReadErrors.h"
#include "SimXMLTree.h"
#include "korvane/IXMLDocumentFile.h"
#include "sdk/TXString.h"

namespace KorvaneSim {
namespace {


// A Name as the parser reads one (the rules of XML 1.0 since its fifth edition, characters
// outside the BMP among them), so that what the host writes it can read again.
bool IsXMLName(const std::string& name) { return !name.empty() && xmlValidateNameValue(X(name)) == 1; }

// The parser stops at the first entity declaration: nothing declared is ever loaded or expanded.
void RefuseEntityDeclaration(void* context, const xmlChar*, int, const xmlChar*, const xmlChar*, xmlChar*) {
    auto* parser = static_cast<xmlParserCtxtPtr>(context);
    parser->_private = parser;  // marks the refusal
    xmlStopParser(parser);
}

// The document as the host holds it, libxml2's tree freed; null (the document freed all the
// same) when there is no memory for it.
std::shared_ptr<SimXMLTree> Own(xmlDocPtr doc) {
    if (!doc) return nullptr;
    std::unique_ptr<xmlDoc, void (*)(xmlDocPtr)> held(doc, &xmlFreeDoc);
    try {
        return SimXMLTree::FromLibXML(doc);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

// Parses what the context reads, refusing entity declarations, and frees the context; null when
// the text is not well-formed, declares an entity or does not decode.
xmlDocPtr ParseDocumentWith(xmlParserCtxtPtr parser) {
    if (!parser) return nullptr;
    parser->sax->entityDecl = &RefuseEntityDeclaration;
    parser->_private = nullptr;
    xmlCtxtUseOptions(parser, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    bool failed = false;
    {
        SimXMLReadErrors errors;
        xmlParseDocument(parser);
        failed = errors.Failed();
    }
    const bool ok = !failed && parser->wellFormed && parser->_private == nullptr && parser->myDoc;
    xmlDocPtr doc = parser->myDoc;
    parser->myDoc = nullptr;
    xmlFreeParserCtxt(parser);
    if (!ok) {
        xmlFreeDoc(doc);
        return nullptr;
    }
    return doc;
}

std::shared_ptr<SimXMLTree> Parse(const std::string& bytes) { return Own(ParseXMLDocument(bytes)); }

// A file's bytes as long as it was when opened, handed to the parser piece by piece. The parser
// asks for a few kilobytes at a time; the file is read ahead in larger pieces, as a buffered file
// is.
struct FileSource {
    SimFileHandle file;
    uint64_t offset = 0;  // of the next byte read from the file
    uint64_t size = 0;
    std::vector<char> ahead = std::vector<char>(64 * 1024);
    size_t aheadStart = 0, aheadEnd = 0;  // the bytes of `ahead` not yet handed out
};

int ReadFilePiece(void* context, char* buffer, int length) {
    auto* source = static_cast<FileSource*>(context);
    if (length <= 0) return 0;
    if (source->aheadStart == source->aheadEnd) {
        uint64_t count = std::min<uint64_t>(source->ahead.size(), source->size - source->offset);
        if (count == 0) return 0;
        if (!source->file.Read(source->offset, &count, source->ahead.data())) return -1;
        source->offset += count;
        source->aheadStart = 0;
        source->aheadEnd = static_cast<size_t>(count);
        if (count == 0) return 0;
    }
    const size_t piece = std::min(static_cast<size_t>(length), source->aheadEnd - source->aheadStart);
    std::memcpy(buffer, source->ahead.data() + source->aheadStart, piece);
    source->aheadStart += piece;
    return static_cast<int>(piece);
}

// The file through the host's file layer, read as the parser goes rather than whole first, as
// libxml2 reads a file of its own: no copy of the whole file is ever held.
std::shared_ptr<SimXMLTree> ParseFile(const std::string& path) {
    FileSource source;
    if (!source.file.OpenRead(path)) return nullptr;
    const int64_t size = source.file.Size();
    if (size <= 0 || size > 0x7FFFFFFF) return nullptr;
    source.size = static_cast<uint64_t>(size);
    std::shared_ptr<SimXMLTree> doc = Own(
        ParseDocumentWith(xmlCreateIOParserCtxt(nullptr, nullptr, &ReadFilePiece, nullptr, &source, XML_CHAR_ENCODING_NONE)));
    return source.file.Close() ? doc : nullptr;
}

// One step of a path expression: a name and the index among same-named children.
bool ParseStep(const std::string& step, std::string& name, size_t& index) {
    index = 0;
    const size_t open = step.find('[');
    if (open == std::string::npos) {
        name = step;
        return !name.empty();
    }
    if (step.back() != ']' || open == 0 || open + 2 > step.size() - 1) return false;
    name = step.substr(0, open);
    const std::string digits = step.substr(open + 1, step.size() - open - 2);
    if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos)
        return false;
    index = static_cast<size_t>(std::stoul(digits));
    return true;
}

// The text a path expression names: the first step names the root, each further step a child
// ("name[n]", the n-th of that name from 0), a last "$name" an attribute, otherwise the text of the
// element reached. Empty when anything does not match.
std::string ValueAtPath(const SimXMLTree* tree, const std::string& path) {
    SimXMLTree::Index node = tree ? tree->Root() : SimXMLTree::kNone;
    if (node == SimXMLTree::kNone || path.empty()) return std::string();
    std::vector<std::string> steps;
    size_t start = 0;
    while (true) {
        const size_t slash = path.find('/', start);
        steps.push_back(path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    for (size_t i = 0; i < steps.size(); ++i) {
        const std::string& step = steps[i];
        if (!step.empty() && step[0] == '$') {
            if (i + 1 != steps.size() || i == 0) return std::string();
            const std::string attribute = step.substr(1);
            std::string value;
            if (!IsXMLName(attribute) || !tree->Attribute(node, attribute, value)) return std::string();
            return value;
        }
        std::string name;
        size_t index = 0;
        if (!ParseStep(step, name, index)) return std::string();
        if (i == 0) {
            if (index != 0 || tree->Name(node) != name) return std::string();
            continue;
        }
        node = tree->FindElement(node, name, index);
        if (node == SimXMLTree::kNone) return std::string();
    }
    return tree->Content(node);
}

class SimXMLNode final : public SimRefCounted<Korvane::IXMLNode> {
public:
    SimXMLNode(std::shared_ptr<SimXMLTree> tree, SimXMLTree::Index node)
        : SimRefCounted(&GetFileState().liveObjects), fTree(std::move(tree)), fNode(node) {}

    int32_t GetNodeName(TXString& name) override {
        return Answer([&]() -> int32_t { return AssignUTF8(name, fTree->Name(fNode)) ? 0 : 1; });
    }
    int32_t GetNodeValue(TXString& value) override {
        return Answer([&]() -> int32_t {
            // An element holding one text is read in place; anything else is gathered.
            std::string_view only;
            if (fTree->OnlyText(fNode, only)) return AssignUTF8(value, only) ? 0 : 1;
            return AssignUTF8(value, fTree->Content(fNode)) ? 0 : 1;
        });
    }
    int32_t SetNodeValue(const TXString& value) override {
        return Answer([&]() -> int32_t {
            std::string text;
            if (!ToExactUTF8(value, text) || !HoldsOnlyXMLChars(text)) return 1;
            // Text children are replaced; child elements stay (their objects may be alive).
            return fTree->ReplaceText(fNode, text) ? 0 : 1;
        });
    }
    int32_t AddChildNode(const TXString& name, Korvane::IXMLNode** child) override {
        return Answer([&]() -> int32_t {
            if (!child) return 1;
            std::string utf8;
            if (!ToExactUTF8(name, utf8) || !IsXMLName(utf8)) return 1;
            // The object first: once the element is added, nothing may fail.
            auto* made = new (std::nothrow) SimXMLNode(fTree, SimXMLTree::kNone);
            if (!made) return 1;
            try {
                made->fNode = fTree->AddElement(fNode, utf8);
            } catch (...) {
                made->Release();
                throw;
            }
            *child = made;
            return 0;
        });
    }
    int32_t GetNodeAttributeValue(const TXString& name, TXString& value) override {
        return Answer([&]() -> int32_t {
            const std::string utf8 = ToUTF8(name);
            std::string text;
            if (!IsXMLName(utf8) || !fTree->Attribute(fNode, utf8, text)) return 1;
            return AssignUTF8(value, text) ? 0 : 1;
        });
    }
    int32_t SetNodeAttributeValue(const TXString& name, const TXString& value) override {
        return Answer([&]() -> int32_t {
            std::string utf8, text;
            if (!ToExactUTF8(name, utf8) || !ToExactUTF8(value, text) || !IsXMLName(utf8) || !HoldsOnlyXMLChars(text))
                return 1;
            // A new attribute is appended after the others; an existing one keeps its place.
            return fTree->SetAttribute(fNode, utf8, text) ? 0 : 1;
        });
    }
    int32_t FindChildNode(const TXString& name, Korvane::IXMLNode** child) override {
        return ChildByName(name, child);
    }
    int32_t GetChildNode(const TXString& name, Korvane::IXMLNode** child) override {
        return ChildByName(name, child);
    }
    int32_t GetFirstChildNode(Korvane::IXMLNode** child) override {
        return Answer([&]() -> int32_t {
            if (!child) return 1;
            const SimXMLTree::Index node = fTree->FirstElement(fNode);
            *child = node != SimXMLTree::kNone ? new (std::nothrow) SimXMLNode(fTree, node) : nullptr;
            return *child ? 0 : 1;
        });
    }
    int32_t GetNextSiblingNode(Korvane::IXMLNode** sibling) override {
        return Answer([&]() -> int32_t {
            if (!sibling) return 1;
            const SimXMLTree::Index node = fTree->NextElement(fNode);
            *sibling = node != SimXMLTree::kNone ? new (std::nothrow) SimXMLNode(fTree, node) : nullptr;
            return node != SimXMLTree::kNone && !*sibling ? 1 : 0;
        });
    }

private:
    int32_t ChildByName(const TXString& name, Korvane::IXMLNode** child) {
        if (!child) return 1;
        *child = nullptr;
        return Answer([&]() -> int32_t {
            std::string_view utf8;
            std::string converted;
            if (!PeekUTF8(name, utf8)) {
                converted = ToUTF8(name);
                utf8 = converted;
            }
            const SimXMLTree::Index node = fTree->FindElement(fNode, utf8, 0);
            if (node == SimXMLTree::kNone) return 1;
            *child = new (std::nothrow) SimXMLNode(fTree, node);
            return *child ? 0 : 1;
        });
    }
    std::shared_ptr<SimXMLTree> fTree;
    SimXMLTree::Index fNode;
};

class SimXMLDocument final : public SimRefCounted<Korvane::IXMLDocumentFile> {
public:
    SimXMLDocument() : SimRefCounted(&GetFileState().liveObjects) {}

    int32_t CreateNewDocument(const TXString& rootName) override {
        return Answer([&]() -> int32_t {
            std::string name;
            if (!ToExactUTF8(rootName, name) || !IsXMLName(name)) return 1;
            std::shared_ptr<SimXMLTree> tree = SimXMLTree::Create(name);
            if (!tree) return 1;
            fTree = std::move(tree);
            return 0;
        });
    }
    int32_t ReadFromFile(Korvane::IFileIdentifier* file) override {
        return Answer([&]() -> int32_t {
            return Adopt(ParseFile(PathOf(file)));
        });
    }
    int32_t ReadFromBuffer(Korvane::Filing::IXMLFileIOBuffer* buffer, int32_t) override {
        return Answer([&]() -> int32_t {
            uint64_t size = 0;
            if (!buffer || buffer->GetDataSize(&size) != 0 || size > 0x7FFFFFFF) return 1;
            std::string bytes(static_cast<size_t>(size), '\0');
            if (size && buffer->GetData(bytes.data(), size) != 0) return 1;
            return Adopt(Parse(bytes));
        });
    }
    int32_t WriteToFile(Korvane::IFileIdentifier* file, int32_t) override {
        return Answer([&]() -> int32_t {
            std::string bytes;
            const std::string path = PathOf(file);
            if (path.empty() || !fTree || !fTree->Serialize(bytes)) return 1;
            return WriteWholeFile(path, bytes) ? 0 : 1;
        });
    }
    int32_t WriteToBuffer(Korvane::Filing::IXMLFileIOBuffer* buffer, int32_t) override {
        return Answer([&]() -> int32_t {
            std::string bytes;
            if (!buffer || !fTree || !fTree->Serialize(bytes)) return 1;
            return buffer->AppendData(bytes.data(), bytes.size()) == 0 ? 0 : 1;
        });
    }
    int32_t GetRootNode(Korvane::IXMLNode** root) override {
        return Answer([&]() -> int32_t {
            if (!root) return 1;
            const SimXMLTree::Index node = fTree ? fTree->Root() : SimXMLTree::kNone;
            *root = node != SimXMLTree::kNone ? new (std::nothrow) SimXMLNode(fTree, node) : nullptr;
            return *root ? 0 : 1;
        });
    }

    int32_t GetValueAtPath(const TXString& path, TXString& value) override {
        return Answer([&]() -> int32_t {
            return AssignUTF8(value, ValueAtPath(fTree.get(), ToUTF8(path))) ? 0 : 1;
        });
    }
    int32_t SetDocumentSettings(int32_t first, int32_t second) override {
        // Kept with the document; the host writes every document alike.
        return Answer([&]() -> int32_t {
            GetXMLState().settingsCalls.emplace_back(first, second);
            return 0;
        });
    }

private:
    int32_t Adopt(std::shared_ptr<SimXMLTree> tree) {
        if (!tree) return 1;  // the document keeps what it held
        fTree = std::move(tree);
        return 0;
    }
    std::shared_ptr<SimXMLTree> fTree;
};

}  // namespace

SimXMLState& GetXMLState() {
    static SimXMLState state;
    return state;
}

void InstallXML(SimHost& host) {
    xmlInitParser();
    GetXMLState() = SimXMLState{};
    host.ProvideInterface(Korvane::IID_XMLDocumentFile, [](void** out) {
        *out = static_cast<Korvane::IXMLDocumentFile*>(new SimXMLDocument());
        return 0;
    });
}

_xmlDoc* ParseXMLDocument(const std::string& bytes) {
    if (bytes.empty() || bytes.size() > 0x7FFFFFFF) return nullptr;
    return ParseDocumentWith(xmlCreateMemoryParserCtxt(bytes.data(), static_cast<int>(bytes.size())));
}

}  // namespace KorvaneSim
