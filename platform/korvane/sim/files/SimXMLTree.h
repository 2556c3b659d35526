// One XML document of the simulated host, held compactly: its nodes in one array linked by
// index, attributes in another, names interned once per document and every text in one block of
// characters. A document the host builds costs a small part of what a libxml2 tree of it would;
// a document read is taken over from libxml2's parse, which is freed at once. Written out, it is
// the bytes libxml2's XML writer gives the same tree (xmlDocDumpFormatMemoryEnc, UTF-8, indented):
// each small subtree is made a libxml2 tree for a moment and libxml2 writes it, escaping included,
// so only the tags of large elements are put together here. One difference: a document whose type
// names XHTML 1.0 is written as XML like any other, where libxml2's dump switches to its XHTML
// rules, which add a <meta> element to the head and id and xml:lang attributes the document never
// held and write empty elements as "<br />" and "<p></p>"; what the host writes reads back as the
// document it held. Callers validate names and texts; the tree checks its own sizes. An
// operation that fails has changed nothing the document shows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct _xmlDoc;

namespace KorvaneSim {

class SimXMLTree {
public:
    using Index = uint32_t;
    static constexpr Index kNone = UINT32_MAX;

    // A document of one empty root element.
    static std::shared_ptr<SimXMLTree> Create(std::string_view rootName);
    // libxml2's document taken over node for node; the caller still frees it.
    static std::shared_ptr<SimXMLTree> FromLibXML(_xmlDoc* doc);

    Index Root() const;  // the first element under the document; kNone when none
    std::string_view Name(Index element) const;  // without its namespace prefix, as libxml2 names it
    // Every text and CDATA section under the element, in document order.
    std::string Content(Index element) const;
    // The text when the element holds one text and nothing else (read in place); false otherwise.
    bool OnlyText(Index element, std::string_view& text) const;
    // The longest text or attribute value: libxml2 takes their lengths as an int.
    static constexpr size_t kLongestText = INT32_MAX;

    // Text, comments and the like under the element are replaced by the text (none when empty);
    // child elements stay. False for a text longer than kLongestText; std::bad_alloc when there
    // is no memory or the document would grow past what it can index.
    bool ReplaceText(Index element, std::string_view text);
    // A new last child element; kNone when the document cannot grow.
    Index AddElement(Index parent, std::string_view name);
    // Whether the element has the attribute, and its value, as libxml2's xmlGetProp answers:
    // by local name in any namespace, declared defaults included.
    bool Attribute(Index element, std::string_view name, std::string& value) const;
    // A new attribute is appended after the others; an existing one keeps its place. Fails as
    // ReplaceText does.
    bool SetAttribute(Index element, std::string_view name, std::string_view value);
    Index FirstElement(Index parent) const;
    Index NextElement(Index node) const;
    // The index-th child element (from 0) of that name; kNone when there are fewer.
    Index FindElement(Index parent, std::string_view name, size_t index) const;
    // The document as libxml2 writes it: the declaration, UTF-8, indented by two blanks.
    bool Serialize(std::string& bytes) const;

private:
    enum class Kind : uint8_t { Document, Element, Text, CData, Comment, PI, EntityRef, Doctype, Free };
    struct Span {
        uint32_t offset = 0, length = 0;
    };
    struct Node {
        Index parent = kNone, next = kNone;
        // An element's or the document's first and last child; of a node that HoldsText its
        // text's offset and length (TextOf).
        Index first = kNone, last = kNone;
        Index attributes = kNone;  // an element's first attribute
        uint32_t name = 0;         // interned; 0 is no name
        uint32_t prefix = 0;       // an element's namespace prefix, interned; 0 is none
        Kind kind = Kind::Element;
        bool noText = false;       // an instruction without data
    };
    // Items in pages of a fixed size: growing never moves or copies what is there, nor holds
    // more than a page beyond what is used.
    template <class T>
    class Pages {
    public:
        T& operator[](size_t i) { return fPages[i >> kShift][i & kMask]; }
        const T& operator[](size_t i) const { return fPages[i >> kShift][i & kMask]; }
        size_t size() const { return fSize; }
        T& Append() {
            if (fSize >> kShift == fPages.size()) fPages.push_back(std::make_unique<T[]>(kPage));
            T& item = (*this)[fSize++];
            item = T();
            return item;
        }

    private:
        static constexpr size_t kShift = 11, kPage = size_t(1) << kShift, kMask = kPage - 1;
        std::vector<std::unique_ptr<T[]>> fPages;
        size_t fSize = 0;
    };
    // A namespace declaration has kDeclaration as prefix, its own prefix as name and its URI as value.
    static constexpr uint32_t kDeclaration = UINT32_MAX;
    struct Attr {
        uint32_t name = 0, prefix = 0;  // prefix 0: in no namespace
        Span value;
        Index next = kNone;
    };
    struct Default {  // an attribute default the document type declares
        std::string element, name, prefix, value;
        bool prefixed = false;
    };
    class Writer;
    struct DocFreer;
    struct Pending;

    SimXMLTree();
    uint32_t Intern(std::string_view name);
    uint32_t Find(std::string_view name) const;  // 0 when never interned
    std::string_view Text(Span span) const { return std::string_view(fChars.data() + span.offset, span.length); }
    const char* CText(Span span) const { return fChars.data() + span.offset; }
    Span Store(std::string_view text);
    // Stores the text (when `store`) for an operation that lets go of texts of `letGo` bytes: the
    // non-element children of `cleared` and the value of attribute `replaced` (kNone: none).
    // Appended to the block, or, once the bytes let go outweigh those held, the last text of a new
    // block of the held ones, so memory follows what the document holds. Only this step can fail,
    // and it changes nothing the document shows: Commit, which cannot fail, drops the old texts
    // and adopts the new block; Abandon takes an appended text back.
    Pending Prepare(std::string_view text, bool store, uint64_t letGo, Index cleared, Index replaced);
    void Commit(Pending& pending, Index cleared, Index replaced) noexcept;
    void Abandon(const Pending& pending) noexcept;
    // Each text held, as its offset and length, but those `cleared` and `replaced` name; nodes
    // before `nodes` in index order, then attributes before `attrs`.
    template <class Visit>
    void ForEachHeldText(size_t nodes, size_t attrs, Index cleared, Index replaced, Visit&& visit);
    Index NewNode(Kind kind, Index parent);
    std::string QName(uint32_t prefix, uint32_t name) const;
    // The URI the prefix is bound to at the element; false when it is bound to none.
    bool Namespace(Index element, uint32_t prefix, std::string_view& uri) const;
    bool TextLike(Index node) const;
    // Node kinds whose text is in the block; an entity reference has none.
    static bool HoldsText(Kind kind) {
        return kind == Kind::Text || kind == Kind::CData || kind == Kind::Comment || kind == Kind::PI || kind == Kind::Doctype;
    }

    static Span TextOf(const Node& node) { return Span{node.first, node.last}; }
    static void SetText(Node& node, Span span) { node.first = span.offset, node.last = span.length; }
    bool HasChildren(const Node& node) const {
        return (node.kind == Kind::Element || node.kind == Kind::Document) && node.first != kNone;
    }

    Pages<Node> fNodes;  // [0] is the document
    Pages<Attr> fAttrs;
    std::vector<Index> fFreeNodes;
    std::string fChars;        // every text, each followed by a zero byte
    uint64_t fDropped = 0;     // bytes of fChars no longer used
    std::deque<std::string> fNames;  // [0] is ""
    std::unordered_map<std::string_view, uint32_t> fNameIndex;
    std::string fVersion = "1.0";
    int fStandalone = -1;
    std::vector<Default> fDefaults;
};

}  // namespace KorvaneSim
