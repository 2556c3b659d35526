/*
 * Reads and writes the document tree as an XML file of version 1: a <kvx> root holding one header
 * <node>, each node carrying its own state in attributes and its children in an <aux> list and a
 * <members> list. Reading first totals the declared node sizes, then resets the document bare and
 * builds objects node by node, queuing the names of classes, formats and definitions in
 * PendingLinks. Link resolves those names only once the whole tree exists, then checks the tree.
 * Every problem throws Failure, which the entry points turn into a message, and a failed read
 * resets the document. Writing walks the same tree with its own limits on depth and on total
 * sizes.
 */
#include "SimDocumentFile.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <map>
#include <set>
#include <vector>

#include "SimDocument.h"
#include "SimFiles.h"
#include "SimFolders.h"
#include "SimFormatFields.h"
#include "SimRecordTextForms.h"
#include "SimSDK.h"
#include "SimHost.h"
#include "SimXML.h"
#include "SimXMLChars.h"
#include "win/TextCodec.h"

namespace KorvaneSim {

using namespace SimType;

namespace {

// Nodes nest at most this deep in a file: each takes two element levels, and the XML reader
// refuses more than 256 of those.
constexpr int kMaxFileDepth = 100;
// The largest size one node may declare, and the most data bytes one user data node may carry: 16
// << 20 = 16,777,216 bytes. ParseSize and ReadListNode enforce it.
constexpr uint64_t kMaxNodeSize = 16u << 20;
// The node sizes a file may declare in all, checked before any is allocated. A fixed total, not
// one in proportion to the file: a file holds a node's size but not its bytes (a mesh's record
// grows with vertices the file does not write), so a short file can rightly declare a large
// record. 64 MiB is four nodes of the largest size, or some 480,000 new nodes of 140 bytes,
// well beyond the documents the host writes.
constexpr uint64_t kMaxDeclaredBytes = 64u << 20;
// Checked against the name after conversion to the code page, so a name of 63 characters that need
// two bytes each is refused.
constexpr size_t kMaxNameBytes = 63;

// The one error type of reading and writing: Read lets it escape to ReadDocumentFile, while Write
// catches it itself and returns false.
struct Failure {
    std::string message;
};

[[noreturn]] void Fail(const xmlNode* at, const std::string& message) {
    throw Failure{"line " + std::to_string(at ? xmlGetLineNo(at) : 0) + ": " + message};
}

// libxml keeps names as UTF-8 xmlChar, so the cast only changes the pointer type.
std::string ElementName(const xmlNode* node) { return reinterpret_cast<const char*>(node->name); }

// Returns only the element children; comments and text that is all spaces, tabs and line ends are
// passed over. For example "\n  " between two elements passes, while "x" fails, and any other node
// kind, such as CDATA or a processing instruction, fails.
std::vector<xmlNodePtr> ChildElements(const xmlNode* parent) {
    std::vector<xmlNodePtr> out;
    for (xmlNodePtr n = parent->children; n; n = n->next) {
        if (n->type == XML_ELEMENT_NODE) out.push_back(n);
        else if (n->type == XML_TEXT_NODE || n->type == XML_COMMENT_NODE) {
            if (n->type == XML_TEXT_NODE)
                for (const xmlChar* c = n->content; c && *c; ++c)
                    if (*c != ' ' && *c != '\t' && *c != '\n' && *c != '\r') Fail(n, "text where elements belong");
        } else {
            Fail(n, "content that is not an element");
        }
    }
    return out;
}

// The attributes of an element, each allowed once and only those named.
std::map<std::string, std::string> Attributes(const xmlNode* element, std::initializer_list<const char*> allowed) {
    // Values come from xmlNodeListGetString with entity substitution on, so "&amp;" arrives as
    // "&". An attribute with no value text is stored as "".
    std::map<std::string, std::string> out;
    for (xmlAttrPtr a = element->properties; a; a = a->next) {
        const std::string name = reinterpret_cast<const char*>(a->name);
        bool known = false;
        for (const char* n : allowed) known = known || name == n;
        if (!known) Fail(element, "unknown attribute '" + name + "' of <" + ElementName(element) + ">");
        xmlChar* value = xmlNodeListGetString(element->doc, a->children, 1);
        out[name] = value ? reinterpret_cast<const char*>(value) : "";
        xmlFree(value);
    }
    return out;
}

// Null means the attribute is absent, which callers keep apart from a present but empty value.
const std::string* Get(const std::map<std::string, std::string>& attributes, const char* name) {
    auto it = attributes.find(name);
    return it == attributes.end() ? nullptr : &it->second;
}

// from_chars must consume the whole text and the value must be finite. "1e999" fails as out of
// range, "nan" parses but fails isfinite, and " 1" or "+1" fail because from_chars takes neither
// leading spaces nor a plus sign.
double ParseDouble(const xmlNode* at, const std::string& text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        Fail(at, "'" + text + "' is not a number");
    return value;
}

// Overflow of T fails as well: "40000" as int16_t is out of range, and "-1" is refused for an
// unsigned T. With base 16, upper and lower case digits are both taken.
template <class T>
T ParseInteger(const xmlNode* at, const std::string& text, int base = 10) {
    T value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        Fail(at, "'" + text + "' is not a whole number in range");
    return value;
}

// Only the exact lowercase words pass: "True", "1" and "yes" all fail.
bool ParseBool(const xmlNode* at, const std::string& text) {
    if (text == "true") return true;
    if (text == "false") return false;
    Fail(at, "'" + text + "' is not true or false");
}

// Both ends are inclusive: "0" fails, while "16777216" passes.
uint64_t ParseSize(const xmlNode* at, const std::string& text) {
    const auto size = ParseInteger<uint64_t>(at, text);
    if (size < 1 || size > kMaxNodeSize) Fail(at, "a size outside 1 to 16 MiB");
    return size;
}

// The sizes the file's nodes declare, added up in document order (a walk over the elements, no
// recursion): a file declaring more than the total is refused at the node that passes it.
void CheckDeclaredSizes(const xmlNode* root) {
    uint64_t total = 0;
    // A pre-order walk with no recursion: descend into the first child if there is one, otherwise
    // climb until a node has a next sibling. Stopping at root keeps the root's own siblings out of
    // the walk.
    for (const xmlNode* n = root; n;) {
        if (n->type == XML_ELEMENT_NODE && ElementName(n) == "node") {
            xmlChar* text = xmlGetProp(n, BAD_CAST "size");
            const std::string size = text ? reinterpret_cast<const char*>(text) : "";
            xmlFree(text);
            // A node with no size adds nothing, and a size that is present but bad fails in
            // ParseSize. Each addition is at most 16 MiB and the walk stops once the total passes
            // 64 MiB, so the total cannot overflow. With five nodes of 16 MiB, the fourth brings
            // the total to exactly 64 MiB and passes, and the fifth fails.
            if (text) total += ParseSize(n, size);
            if (total > kMaxDeclaredBytes)
                Fail(n, "node sizes of more than " + std::to_string(kMaxDeclaredBytes >> 20) + " MiB in all");
        }
        if (n->children) {
            n = n->children;
            continue;
        }
        while (n != root && !n->next) n = n->parent;
        n = n == root ? nullptr : n->next;
    }
}

// Eight digits at most fill a uint32_t (FFFFFFFF), so only a bad digit can fail the parse.
// "0x123456" has eight characters but fails at the 'x'.
uint32_t ParseCode(const xmlNode* at, const std::string& text) {
    if (text.size() != 8) Fail(at, "a four-character code is eight hexadecimal digits");
    return ParseInteger<uint32_t>(at, text, 16);
}

// Two digits make one byte, high digit first: "0AFF" gives {10, 255}. Empty text gives no bytes.
std::vector<uint8_t> ParseHex(const xmlNode* at, const std::string& text) {
    if (text.size() % 2 != 0) Fail(at, "data of an odd number of hexadecimal digits");
    std::vector<uint8_t> bytes(text.size() / 2);
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = ParseInteger<uint8_t>(at, text.substr(2 * i, 2), 16);
    return bytes;
}

// UTF-8 of the file -> bytes of the ANSI code page, exactly: a text the code page cannot hold
// is refused rather than changed.
std::string ToCodePage(const xmlNode* at, const std::string& utf8) {
    // Empty text returns at once; otherwise the zero counts below would fail it.
    if (utf8.empty()) return utf8;
    const auto length = static_cast<int32_t>(utf8.size());
    // Each conversion is called twice, first with no buffer to learn the length, then to fill a
    // buffer of that length.
    const int32_t units = Win::MultiByteToWideChar(Win::kCodePageUTF8, 0, utf8.data(), length, nullptr, 0);
    std::u16string wide(static_cast<size_t>(units), u'\0');
    Win::MultiByteToWideChar(Win::kCodePageUTF8, 0, utf8.data(), length, wide.data(), units);
    const int32_t bytes = Win::WideCharToMultiByte(Win::kCodePageAnsi, 0, wide.data(), units, nullptr, 0);
    std::string out(static_cast<size_t>(bytes), '\0');
    Win::WideCharToMultiByte(Win::kCodePageAnsi, 0, wide.data(), units, out.data(), bytes);
    // The code-page bytes are converted back to UTF-16 and compared with the first conversion, so
    // any text that does not come back unchanged fails rather than being stored altered.
    const int32_t back = Win::MultiByteToWideChar(Win::kCodePageAnsi, 0, out.data(), bytes, nullptr, 0);
    std::u16string again(static_cast<size_t>(back), u'\0');
    Win::MultiByteToWideChar(Win::kCodePageAnsi, 0, out.data(), bytes, again.data(), back);
    // A zero count on a text that is not empty means the conversion yielded nothing, and that text
    // is refused too.
    if (units == 0 || bytes == 0 || again != wide) Fail(at, "a text the ANSI code page cannot hold");
    return out;
}

std::string NumberText(double value) {
    char buffer[40];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : std::string("0");
}

// A record value or field default as the file holds it: reals by the shortest text that reads
// back as them, as geometry is; the rest by the text the host shows.
std::string ValueText(const SimFieldValue& value) {
    // Only reals take the number form, and coordinate field types add a unit: a coordinate of 12.5
    // is written "12.5mm", a plain real 12.5 as "12.5".
    if (TextForms::KindOfFieldType(value.fieldType) != TextForms::ValueKind::kReal) return value.DisplayText();
    return NumberText(value.realValue) + (TextForms::IsCoordinateFieldType(value.fieldType) ? "mm" : "");
}

// High nibble first, so byte 0x3C becomes "3C". This is the form ParseHex reads back.
std::string UpperHex(const uint8_t* bytes, size_t count) {
    static const char kDigits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(count * 2);
    for (size_t i = 0; i < count; ++i) {
        out.push_back(kDigits[bytes[i] >> 4]);
        out.push_back(kDigits[bytes[i] & 15]);
    }
    return out;
}

// Always eight uppercase digits, zero padded: 0x41 becomes "00000041", which ParseCode requires.
std::string Code(uint32_t code) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%08X", code);
    return buffer;
}

bool IsPolygon2D(int16_t type) { return type == kPolygon || type == kPolyline; }

}  // namespace

// Reads and writes the document's private structure.
class SimDocumentFile {
public:
    // Holds a reference to the document; each use below makes a fresh object for a single Read or
    // Write.
    explicit SimDocumentFile(SimDocument& doc) : fDoc(doc) {}

    // Steps run in order: check root and version, require exactly one child node of type 32, total
    // the declared sizes, and only then reset the document, read the tree into the existing header
    // and resolve names.
    void Read(const xmlNode* root) {
        if (ElementName(root) != "kvx") Fail(root, "the root element is not <kvx>");
        const auto attributes = Attributes(root, {"version"});
        const std::string* version = Get(attributes, "version");
        if (!version || *version != "1") Fail(root, "not a document file of version 1");
        const std::vector<xmlNodePtr> children = ChildElements(root);
        if (children.size() != 1 || ElementName(children[0]) != "node")
            Fail(root, "<kvx> holds one <node>, the header");
        xmlChar* type = xmlGetProp(children[0], BAD_CAST "type");
        // The type is compared as text, so "032" is not taken for the header even though it parses
        // as 32.
        const bool header = type && std::strcmp(reinterpret_cast<const char*>(type), "32") == 0;
        xmlFree(type);
        if (!header) Fail(children[0], "the first node is not the header (type 32)");
        // Runs before ResetBare and before any node buffer is allocated, so a file declaring too
        // much is refused without allocating any of it.
        CheckDeclaredSizes(children[0]);
        fDoc.ResetBare();
        ReadNode(children[0], fDoc.fHeader, 0);
        Link();
    }

    // out is replaced, not appended to, and fWrittenBytes starts again at zero. On a Failure, out
    // keeps the partial text and false is returned.
    bool Write(std::string& out, std::string* error) {
        out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kvx version=\"1\">\n";
        fWrittenBytes = 0;
        try {
            WriteNode(fDoc.fHeader, 1, out);
        } catch (const Failure& failure) {
            if (error) *error = failure.message;
            return false;
        }
        out += "</kvx>\n";
        return true;
    }

private:
    // What a node names but cannot resolve until every node exists, since a name may belong to a
    // node later in the file. Record values stay as text because their field types come from the
    // format.
    struct PendingLinks {
        SimDrawObject* object;
        const xmlNode* element;
        std::string className, formatName, definitionName;
        std::vector<std::pair<const xmlNode*, std::string>> values;
    };

    // depth counts node nesting from the header at 0, so with kMaxFileDepth 100 a node at depth
    // 101 fails. The object already exists and is linked into the tree by the caller.
    void ReadNode(const xmlNode* element, SimDrawObject* object, int depth) {
        if (depth > kMaxFileDepth) Fail(element, "nodes nest deeper than a document file allows");
        const auto attributes =
            Attributes(element, {"type", "name", "class", "format", "definition", "tag", "code", "size", "selected",
                                 "locked", "hidden", "uuid", "planar", "closed", "box", "matrix", "parametric",
                                 "formatHidden", "data"});
        const int16_t type = object->type;
        PendingLinks links{object, element, {}, {}, {}, {}};
        if (const std::string* name = Get(attributes, "name")) {
            const std::string bytes = ToCodePage(element, *name);
            if (bytes.size() > kMaxNameBytes) Fail(element, "a name longer than 63 bytes");
            if (!fDoc.SetName(object, bytes)) Fail(element, "a name another node holds");
        }
        if (const std::string* v = Get(attributes, "class")) links.className = *v;
        if (const std::string* v = Get(attributes, "format")) {
            if (type != kRecord) Fail(element, "a format on a node that is no record");
            links.formatName = *v;
        }
        if (const std::string* v = Get(attributes, "definition")) {
            if (type != kSymbol) Fail(element, "a definition on a node that is no symbol");
            links.definitionName = *v;
        }
        // A user data node's size comes from its block, so a size attribute on one fails. Other
        // nodes get a zeroed record of the declared size, and master points at its bytes.
        if (const std::string* v = Get(attributes, "size")) {
            if (object->block) Fail(element, "a user data node's size is its data's");
            const uint64_t size = ParseSize(element, *v);
            object->record.assign(static_cast<size_t>(size), 0);
            object->master = object->record.data();
        }
        if (const std::string* v = Get(attributes, "selected")) object->selected = ParseBool(element, *v);
        if (const std::string* v = Get(attributes, "locked")) object->locked = ParseBool(element, *v);
        // The file stores hidden, the object stores visible, so the value is inverted;
        // formatHidden below works the same way.
        if (const std::string* v = Get(attributes, "hidden")) object->visible = !ParseBool(element, *v);
        if (const std::string* v = Get(attributes, "uuid")) object->uuid = ToCodePage(element, *v);
        if (const std::string* v = Get(attributes, "planar")) object->planarRefID = ParseInteger<int32_t>(element, *v);
        // tag and data were already used by ReadListNode when it made the block; here they are
        // only checked as allowed.
        if ((Get(attributes, "tag") || Get(attributes, "data")) && !object->block)
            Fail(element, "a tag or data on a node that is no user data node");
        if (const std::string* v = Get(attributes, "code")) {
            if (!object->block) Fail(element, "a second code on a node that is no user data node");
            object->secondaryCode = ParseCode(element, *v);
        }
        if (const std::string* v = Get(attributes, "closed")) {
            if (!IsPolygon2D(type) && type != kPolygon3D) Fail(element, "closed on a node that is no polygon");
            object->closed = ParseBool(element, *v);
        }
        if (const std::string* v = Get(attributes, "box")) {
            if (!IsBox(type)) Fail(element, "a box on a node that is no box");
            double values[4];
            ParseNumbers(element, *v, values, 4, "a box is four numbers");
            object->bounds = WorldRect{values[0], values[1], values[2], values[3]};
        }
        if (const std::string* v = Get(attributes, "matrix")) {
            if (type != kPlugin) Fail(element, "a matrix on a node that is no plug-in object");
            double m[12];
            ParseNumbers(element, *v, m, 12, "a matrix is twelve numbers");
            object->matrix = TransformMatrix{m[0], m[1], m[2], m[3], m[4], m[5], m[6], m[7], m[8], m[9], m[10], m[11]};
        }
        if (const std::string* v = Get(attributes, "parametric")) {
            if (type != kRecordFormat) Fail(element, "parametric on a node that is no format");
            object->formatData.parametric = ParseBool(element, *v);
        }
        if (const std::string* v = Get(attributes, "formatHidden")) {
            if (type != kRecordFormat) Fail(element, "formatHidden on a node that is no format");
            object->formatData.visible = !ParseBool(element, *v);
        }

        // Order within a node: vertices, fields and values come before any list, <aux> comes
        // before <members>, and each list appears at most once. For example <members> followed by
        // <aux> fails, and so does a <vertex> after <aux>.
        bool listsSeen = false, auxSeen = false, membersSeen = false;
        for (const xmlNodePtr child : ChildElements(element)) {
            const std::string name = ElementName(child);
            // Whether the node is a polygon at all is checked in ReadVertex.
            if (name == "vertex" && !listsSeen) {
                ReadVertex(child, object);
            } else if (name == "field" && !listsSeen && type == kRecordFormat) {
                ReadField(child, object);
            } else if (name == "value" && !listsSeen && type == kRecord) {
                Attributes(child, {});
                std::string text;
                for (xmlNodePtr t = child->children; t; t = t->next) {
                    if (t->type != XML_TEXT_NODE) Fail(t, "a value holds text only");
                    text += reinterpret_cast<const char*>(t->content);
                }
                links.values.emplace_back(child, text);  // kept as the file's UTF-8
            } else if (name == "aux" && !auxSeen && !membersSeen) {
                listsSeen = auxSeen = true;
                Attributes(child, {});
                // The same depth is passed on; ReadListNode adds one for the child node.
                for (const xmlNodePtr member : ChildElements(child)) ReadListNode(member, object, true, depth);
            } else if (name == "members" && !membersSeen) {
                listsSeen = membersSeen = true;
                Attributes(child, {});
                for (const xmlNodePtr member : ChildElements(child)) ReadListNode(member, object, false, depth);
            } else {
                Fail(child, "<" + name + "> does not belong here");
            }
        }
        // Pushed after the children are read, so fLinks holds children before their parents, and
        // Link resolves in that order.
        fLinks.push_back(std::move(links));
    }

    // The type attribute is read here, before ReadNode, because it decides how the object is made.
    // The object is appended to its owner before ReadNode, so it is already in the tree when its
    // name is set.
    void ReadListNode(const xmlNode* element, SimDrawObject* owner, bool aux, int depth) {
        if (ElementName(element) != "node") Fail(element, "a list holds <node> elements");
        xmlChar* typeText = xmlGetProp(element, BAD_CAST "type");
        const std::string text = typeText ? reinterpret_cast<const char*>(typeText) : "";
        xmlFree(typeText);
        if (text.empty()) Fail(element, "a node without a type");
        const auto type = ParseInteger<int16_t>(element, text);
        if (type == kHeader) Fail(element, "a second header");
        SimDrawObject* object = nullptr;
        if (type == kAuxDataRecord) {
            if (!aux) Fail(element, "a user data node among members");
            xmlChar* tagText = xmlGetProp(element, BAD_CAST "tag");
            xmlChar* dataText = xmlGetProp(element, BAD_CAST "data");
            const std::string tag = tagText ? reinterpret_cast<const char*>(tagText) : "";
            const std::string data = dataText ? reinterpret_cast<const char*>(dataText) : "";
            xmlFree(tagText);
            xmlFree(dataText);
            if (tag.empty()) Fail(element, "a user data node without a tag");
            const std::vector<uint8_t> bytes = ParseHex(element, data);
            if (bytes.size() > kMaxNodeSize) Fail(element, "user data of more than 16 MiB");
            // The block holds the host bytes followed by the data: data "0A0B" gives a block of
            // kAuxHostBytes + 2. MakeAuxData answers null when memory runs short, and that becomes
            // a Failure here.
            object = fDoc.MakeAuxData(ParseCode(element, tag), kAuxHostBytes + bytes.size());
            if (!object) Fail(element, "no memory for a user data node");
            if (!bytes.empty()) std::memcpy(*object->block + kAuxHostBytes, bytes.data(), bytes.size());
            fDoc.AppendAux(owner, object);
        } else {
            // Class index 0 stands until Link sets a named class.
            object = fDoc.NewObject(type);
            object->classIndex = 0;
            if (aux) fDoc.AppendAux(owner, object);
            else fDoc.AppendMember(owner, object);
        }
        ReadNode(element, object, depth + 1);
    }

    // `count` numbers parted by single spaces, no more and no fewer.
    static void ParseNumbers(const xmlNode* element, const std::string& text, double* values, size_t count,
                             const char* problem) {
        // For "1 2 3 4" with count 4, at runs 0, 2, 4, 6 and ends at 8, which is size + 1, so the
        // text passes. "1 2 3" fails at the fourth number because at has passed the end. "1 2 3 4
        // 5" and "1 2 3 4 " fail the final check. "1  2" fails because ParseDouble gets an empty
        // piece.
        size_t at = 0;
        for (size_t i = 0; i < count; ++i) {
            if (at > text.size()) Fail(element, problem);
            const size_t space = text.find(' ', at);
            values[i] = ParseDouble(element, text.substr(at, space == std::string::npos ? std::string::npos : space - at));
            at = space == std::string::npos ? text.size() + 1 : space + 1;
        }
        if (at != text.size() + 1) Fail(element, problem);
    }

    // The limit is checked before a vertex is added, so a polygon keeps at most
    // kMaxPolygonVertices vertices and the next one fails.
    void ReadVertex(const xmlNode* element, SimDrawObject* object) {
        if (object->vertices.size() >= kMaxPolygonVertices || object->vertices3.size() >= kMaxPolygonVertices)
            Fail(element, "a polygon of more than " + std::to_string(kMaxPolygonVertices) + " vertices");
        if (IsPolygon2D(object->type)) {
            const auto a = Attributes(element, {"x", "y", "kind", "radius", "hidden"});
            SimVertex v;
            const std::string* x = Get(a, "x");
            const std::string* y = Get(a, "y");
            if (!x || !y) Fail(element, "a vertex without x and y");
            v.point = WorldPt{ParseDouble(element, *y), ParseDouble(element, *x)};
            if (const std::string* k = Get(a, "kind")) v.kind = ParseInteger<int32_t>(element, *k);
            // The kind is range-checked even when absent, against the value SimVertex starts with.
            if (v.kind < 0 || v.kind > 4) Fail(element, "a vertex kind outside 0 to 4");
            if (const std::string* r = Get(a, "radius")) v.radius = ParseDouble(element, *r);
            if (const std::string* h = Get(a, "hidden")) v.visible = !ParseBool(element, *h);
            object->vertices.push_back(v);
        } else if (object->type == kPolygon3D) {
            const auto a = Attributes(element, {"x", "y", "z"});
            const std::string* x = Get(a, "x");
            const std::string* y = Get(a, "y");
            const std::string* z = Get(a, "z");
            if (!x || !y || !z) Fail(element, "a vertex without x, y and z");
            object->vertices3.push_back(WorldPt3{ParseDouble(element, *x), ParseDouble(element, *y), ParseDouble(element, *z)});
        } else {
            Fail(element, "a vertex of a node that is no polygon");
        }
    }

    // An absent default is parsed from empty text, so a field type whose FromText refuses "" must
    // have a default in the file.
    void ReadField(const xmlNode* element, SimDrawObject* format) {
        const auto a = Attributes(element, {"name", "type", "default"});
        const std::string* name = Get(a, "name");
        const std::string* type = Get(a, "type");
        if (!name || !type) Fail(element, "a field without a name and a type");
        SimField field;
        field.name = ToCodePage(element, *name);
        field.fieldType = ParseInteger<int32_t>(element, *type);
        const std::string* defaultText = Get(a, "default");
        const std::optional<SimFieldValue> value =
            SimFieldValue::FromText(field.fieldType, defaultText ? *defaultText : std::string());
        if (!value) Fail(element, "a default its field type cannot hold");
        field.defaultValue = *value;
        format->formatData.fields.push_back(std::move(field));
        // Adding a field marks the format's name index as not valid.
        format->formatData.nameIndexValid = false;
    }

    // Names are stored as code-page bytes, so the lookup converts first. A node of the wrong type
    // fails with the same message as no node at all.
    SimDrawObject* Named(const xmlNode* at, const std::string& utf8, int16_t type, const char* what) {
        SimDrawObject* found = fDoc.FindByName(ToCodePage(at, utf8));
        if (!found || found->type != type) Fail(at, std::string("no ") + what + " named '" + utf8 + "'");
        return found;
    }

    // The first pass resolves classes and definitions. It also requires every record to have a
    // format and exactly as many values as that format has fields, each value parsed by its
    // field's type. The second pass sizes each plug-in object's properties from the first
    // parametric record on its aux list. Last, the classes and the active layer are set and the
    // whole tree is checked.
    void Link() {
        for (PendingLinks& links : fLinks) {
            SimDrawObject* object = links.object;
            if (!links.className.empty())
                object->classIndex = Named(links.element, links.className, kClassDef, "class")->internalIndex;
            if (!links.definitionName.empty())
                object->definition = Named(links.element, links.definitionName, kSymbolDef, "symbol definition")->Handle();
            // A symbol without a definition is let through, but a record without a format is not.
            if (object->type == kRecord) {
                if (links.formatName.empty()) Fail(links.element, "a record without a format");
                SimDrawObject* format = Named(links.element, links.formatName, kRecordFormat, "format");
                object->definition = format->Handle();
                const std::vector<SimField>& fields = format->formatData.fields;
                if (links.values.size() != fields.size()) Fail(links.element, "a record's values do not match its format");
                for (size_t i = 0; i < fields.size(); ++i) {
                    std::optional<SimFieldValue> value = SimFieldValue::FromText(fields[i].fieldType, links.values[i].second);
                    if (!value) Fail(links.values[i].first, "a value its field type cannot hold");
                    object->values.push_back(*value);
                }
            }
        }
        // A plug-in object's parameters are its parameter record's fields: the host keeps the
        // properties of each (shown, enabled) beside them.
        for (PendingLinks& links : fLinks) {
            SimDrawObject* object = links.object;
            if (object->type != kPlugin) continue;
            for (const SimDrawObject* a = object->auxFirst; a; a = a->next)
                if (const SimDrawObject* format = a->type == kRecord ? fDoc.Peek(a->definition) : nullptr;
                    format && format->formatData.parametric) {
                    object->plugin.properties.assign(format->formatData.fields.size(), SimParameterProperties{});
                    break;
                }
        }
        // Both the default and the active class become the header's class; the active layer
        // becomes the first layer among the header's direct members.
        fDoc.fDefaultClass = fDoc.fActiveClass = fDoc.fHeader->classIndex;
        for (SimDrawObject* m = fDoc.fHeader->first; m; m = m->next)
            if (m->type == kLayer) {
                fDoc.fActiveLayer = m;
                break;
            }
        const std::string problem = fDoc.CheckTree();
        if (!problem.empty()) Fail(nullptr, "the document is not sound: " + problem);
    }

    // ---- writing ----

    static std::string Escape(const std::string& utf8) {
        // Tab, line feed and carriage return become character references because XML normalizes
        // them to spaces inside attribute values. Other control characters cannot appear in XML
        // 1.0 at all, so they fail.
        std::string out;
        for (const char c : utf8) {
            switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\t': out += "&#9;"; break;
            case '\n': out += "&#10;"; break;
            case '\r': out += "&#13;"; break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) throw Failure{"a text with a control character"};
                out.push_back(c);
            }
        }
        // What the reader would refuse is never written: U+FFFE, U+FFFF, bytes that are no UTF-8.
        if (!HoldsOnlyXMLChars(out)) throw Failure{"a text a document file cannot hold"};
        return out;
    }

    // Writes ` name="value"`, escaping the value after the leading space.
    static void Attribute(std::string& out, const char* name, const std::string& utf8) {
        out += ' ';
        out += name;
        out += "=\"";
        out += Escape(utf8);
        out += '"';
    }

    // The reverse of ToCodePage: stored names are code-page bytes, and the file is UTF-8.
    std::string NameText(const std::string& codePage) const { return CodePageToUTF8(codePage); }

    // depth counts indentation levels: the header is at 1, and each nesting adds 2, one for the
    // list element and one for the node. A node at reader depth d is written at 1 + 2d, so d = 100
    // gives 201 and passes, while d = 101 gives 203 and fails.
    void WriteNode(const SimDrawObject* o, int depth, std::string& out) {
        if (depth > 2 * kMaxFileDepth + 1) throw Failure{"a node deeper than a document file allows"};
        const std::string indent(static_cast<size_t>(depth) * 2, ' ');
        out += indent + "<node";
        Attribute(out, "type", std::to_string(o->type));
        if (!o->name.empty()) Attribute(out, "name", NameText(o->name));
        // A class, format or definition is written only if it is found and has a name, since the
        // reader links by name alone.
        if (o->classIndex != 0)
            if (const SimDrawObject* klass = fDoc.FindClass(o->classIndex); klass && !klass->name.empty())
                Attribute(out, "class", NameText(klass->name));
        if (o->type == kRecord)
            if (const SimDrawObject* format = fDoc.Peek(o->definition); format && !format->name.empty())
                Attribute(out, "format", NameText(format->name));
        if (o->type == kSymbol)
            if (const SimDrawObject* definition = fDoc.Peek(o->definition); definition && !definition->name.empty())
                Attribute(out, "definition", NameText(definition->name));
        // User data nodes write tag and code, and other nodes write their size. Only the second
        // kind counts toward fWrittenBytes, just as the reader's total counts only size
        // attributes.
        if (o->block) {
            Attribute(out, "tag", Code(o->auxTag));
            if (o->secondaryCode) Attribute(out, "code", Code(o->secondaryCode));
        } else {
            fWrittenBytes += o->record.size();
            if (fWrittenBytes > kMaxDeclaredBytes) throw Failure{"node sizes beyond what a document file allows"};
            Attribute(out, "size", std::to_string(o->record.size()));
        }
        if (o->selected) Attribute(out, "selected", "true");
        if (o->locked) Attribute(out, "locked", "true");
        if (!o->visible) Attribute(out, "hidden", "true");
        if (!o->uuid.empty()) Attribute(out, "uuid", NameText(o->uuid));
        if (o->planarRefID) Attribute(out, "planar", std::to_string(o->planarRefID));
        if ((IsPolygon2D(o->type) || o->type == kPolygon3D) && o->closed) Attribute(out, "closed", "true");
        if (IsBox(o->type))
            Attribute(out, "box", NumberText(o->bounds.top) + " " + NumberText(o->bounds.left) + " " +
                                      NumberText(o->bounds.bottom) + " " + NumberText(o->bounds.right));
        if (o->type == kPlugin) {
            const TransformMatrix& m = o->matrix;
            std::string text;
            for (const double value : {m.a00, m.a01, m.a02, m.a10, m.a11, m.a12, m.a20, m.a21, m.a22, m.xOff, m.yOff, m.zOff})
                text += (text.empty() ? "" : " ") + NumberText(value);
            Attribute(out, "matrix", text);
        }
        if (o->type == kRecordFormat) {
            if (o->formatData.parametric) Attribute(out, "parametric", "true");
            if (!o->formatData.visible) Attribute(out, "formatHidden", "true");
        }
        // Only the bytes after the host bytes are written; on reading, MakeAuxData writes the host
        // bytes again.
        if (o->block) {
            const uint64_t size = SimHost::Get().HandleSize(o->block);
            if (size > kAuxHostBytes)
                Attribute(out, "data", UpperHex(reinterpret_cast<const uint8_t*>(*o->block) + kAuxHostBytes,
                                           static_cast<size_t>(size - kAuxHostBytes)));
        }
        // Children are gathered apart so that a node with none is closed as "<node .../>".
        std::string inner;
        const std::string childIndent = indent + "  ";
        if (IsPolygon2D(o->type))
            for (const SimVertex& v : o->vertices) {
                inner += childIndent + "<vertex";
                Attribute(inner, "x", NumberText(v.point.x));
                Attribute(inner, "y", NumberText(v.point.y));
                if (v.kind) Attribute(inner, "kind", std::to_string(v.kind));
                if (v.radius != 0.0) Attribute(inner, "radius", NumberText(v.radius));
                if (!v.visible) Attribute(inner, "hidden", "true");
                inner += "/>\n";
            }
        if (o->type == kPolygon3D)
            for (const WorldPt3& p : o->vertices3) {
                inner += childIndent + "<vertex";
                Attribute(inner, "x", NumberText(p.x));
                Attribute(inner, "y", NumberText(p.y));
                Attribute(inner, "z", NumberText(p.z));
                inner += "/>\n";
            }
        if (o->type == kRecordFormat)
            for (const SimField& field : o->formatData.fields) {
                inner += childIndent + "<field";
                Attribute(inner, "name", NameText(field.name));
                Attribute(inner, "type", std::to_string(field.fieldType));
                const std::string text = ValueText(field.defaultValue);
                if (!text.empty()) Attribute(inner, "default", text);
                inner += "/>\n";
            }
        if (o->type == kRecord)
            for (const SimFieldValue& value : o->values)
                inner += childIndent + "<value>" + Escape(ValueText(value)) + "</value>\n";
        if (o->auxFirst) {
            inner += childIndent + "<aux>\n";
            for (const SimDrawObject* a = o->auxFirst; a; a = a->next) WriteNode(a, depth + 2, inner);
            inner += childIndent + "</aux>\n";
        }
        if (o->first) {
            inner += childIndent + "<members>\n";
            for (const SimDrawObject* m = o->first; m; m = m->next) WriteNode(m, depth + 2, inner);
            inner += childIndent + "</members>\n";
        }
        if (inner.empty()) {
            out += "/>\n";
        } else {
            out += ">\n" + inner + indent + "</node>\n";
        }
    }

    // The document read into or written from, for this object's lifetime only.
    SimDocument& fDoc;
    // Filled by ReadNode and drained by Link in the same Read.
    std::vector<PendingLinks> fLinks;
    uint64_t fWrittenBytes = 0;  // the node sizes written so far
};

// Always reads into GetDocument(). Text that is not well-formed XML fails before the document is
// touched; any later failure frees the parsed XML and then resets the document.
bool ReadDocumentFile(const std::string& bytes, std::string* error) {
    SimDocument& doc = GetDocument();
    xmlDocPtr xml = ParseXMLDocument(bytes);
    if (!xml) {
        if (error) *error = "not a well-formed XML document";
        return false;
    }
    bool ok = true;
    try {
        SimDocumentFile(doc).Read(xmlDocGetRootElement(xml));
    } catch (const Failure& failure) {
        if (error) *error = failure.message;
        ok = false;
    } catch (const std::bad_alloc&) {
        if (error) *error = "no memory for the document";
        ok = false;
    }
    xmlFreeDoc(xml);
    if (!ok) doc.Reset();
    return ok;
}

// The message is prefixed with the path, and filePath changes only once the read succeeds.
bool OpenDocumentFile(const std::string& path, std::string* error) {
    std::string bytes;
    if (!ReadWholeFile(path, bytes)) {
        if (error) *error = "cannot read '" + path + "'";
        return false;
    }
    if (!ReadDocumentFile(bytes, error)) {
        if (error) *error = path + ": " + *error;
        return false;
    }
    GetDocument().filePath = path;
    return true;
}

namespace {
// The reset comes before delete so the records' blocks go back to the host.
void DiscardDocument(SimDocument* document) {
    document->ResetBare();  // gives its records' blocks back to the host
    delete document;
}
}  // namespace

// Only one opened document at a time. The new document is made the opened one before the file is
// read, and is unset and discarded if opening fails for any reason, memory included.
bool OpenOtherDocument(const std::string& path, std::string* error) {
    if (OpenedDocument()) {
        if (error) *error = "a document is open already";
        return false;
    }
    SimDocument* document = nullptr;
    try {
        document = new SimDocument(false);
    } catch (const std::bad_alloc&) {
    }
    if (!document) {
        if (error) *error = "no memory for the document";
        return false;
    }
    SetOpenedDocument(document);
    bool opened = false;
    try {
        opened = OpenDocumentFile(path, error);
    } catch (const std::bad_alloc&) {
        if (error) *error = "no memory for the document";
    }
    if (!opened) {
        SetOpenedDocument(nullptr);
        DiscardDocument(document);
    }
    return opened;
}

// Does nothing when no document is opened.
void EndOtherDocument() {
    SimDocument* document = OpenedDocument();
    if (!document) return;
    SetOpenedDocument(nullptr);
    DiscardDocument(document);
}

// Writes the document GetDocument() returns; see Write for what a failure leaves in bytes.
bool WriteDocumentFile(std::string& bytes, std::string* error) { return SimDocumentFile(GetDocument()).Write(bytes, error); }

// Nothing is written to disk unless the whole text was built, and filePath changes only after the
// file is written.
bool SaveDocumentFile(const std::string& path, std::string* error) {
    std::string bytes;
    if (!WriteDocumentFile(bytes, error)) return false;
    if (!WriteWholeFile(path, bytes)) {
        if (error) *error = "cannot write '" + path + "'";
        return false;
    }
    GetDocument().filePath = path;
    return true;
}

// reserved is zeroed whenever given. *file stays null and false is returned for a document with no
// path, such as one never saved or opened.
bool SimSDK::GetActiveDocumentFile(Korvane::IFileIdentifier** file, int32_t* reserved) {
    Count(Role::kActiveDocumentFile);
    if (reserved) *reserved = 0;
    if (!file) return false;
    *file = nullptr;
    const std::string& path = GetDocument().filePath;
    if (path.empty()) return false;
    *file = NewFileIdentifier(path);
    return *file != nullptr;
}

// Only mode 0 is accepted. The error text is not kept, so failures here give back false alone.
bool SimSDK::OpenDocumentFileAsActive(Korvane::IFileIdentifier* file, int32_t mode) {
    Count(Role::kOpenDocumentFile);
    if (!file || mode != 0) return false;
    const std::string path = PathOf(file);
    return !path.empty() && OpenOtherDocument(path, nullptr);
}

// Ends the opened document, if any, through EndOtherDocument.
void SimSDK::EndOpenedDocument() {
    Count(Role::kEndOpenedDocument);
    EndOtherDocument();
}

}  // namespace KorvaneSim
