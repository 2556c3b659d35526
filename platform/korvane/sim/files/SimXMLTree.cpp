/*
 * Keeps an XML document as flat arrays: nodes and attributes addressed by 32-bit index, names
 * interned once, and every text in one shared character block of NUL-ended spans. FromLibXML
 * copies a parsed libxml2 document in, and the edits grow the arrays. The edits that replace text
 * go through Prepare, then Commit or Abandon, so a throw leaves what the document shows unchanged.
 * Text that is no longer held is counted, and the block is rebuilt once it is mostly that.
 * Serialize hands the tree to libxml2's writer through Writer, piece by piece, so that a large
 * subtree is never copied whole.
 */
#include "SimXMLTree.h"

#include <libxml/tree.h>
#include <libxml/valid.h>
#include <libxml/xmlIO.h>
#include <libxml/xmlsave.h>

#include <algorithm>
#include <new>
#include <utility>

#include "SimXMLChars.h"

namespace KorvaneSim {
namespace {

// The reverse of X: libxml2's UTF-8 bytes viewed as a C string, with nothing copied.
const char* C(const xmlChar* text) { return reinterpret_cast<const char*>(text); }

// The URI libxml2 binds the prefix "xml" to everywhere.
constexpr std::string_view kXMLNamespace = "http://www.w3.org/XML/1998/namespace";

// Elements of fewer nodes than this are handed to libxml2's writer whole.
constexpr uint32_t kWholeSubtree = 256;

// libxml2's indentation: two blanks a level, at most 30 levels' worth.
void WriteIndent(xmlOutputBufferPtr out, size_t level) {
    // Level 5 writes 10 blanks; level 40 is capped at 30 levels and writes 60, so the literal must
    // hold at least 60 blanks.
    static const char kBlanks[] = "                                                            ";
    xmlOutputBufferWrite(out, static_cast<int>(2 * std::min<size_t>(level, 30)), kBlanks);
}

// What a memory output buffer holds so far, taken by its size rather than up to a NUL; empty when
// the buffer has no content.
std::string Bytes(xmlOutputBufferPtr buffer) {
    const xmlChar* content = xmlOutputBufferGetContent(buffer);
    return content ? std::string(C(content), xmlOutputBufferGetSize(buffer)) : std::string();
}

// The write callback that sends libxml2's output into the std::string given as context. Answering
// the full length tells libxml2 that every byte was taken.
int AppendTo(void* context, const char* bytes, int length) {
    try {
        static_cast<std::string*>(context)->append(bytes, static_cast<size_t>(length));
        return length;
    } catch (...) {
        return -1;  // libxml2 calls this: nothing may unwind through it
    }
}

// Lets a unique_ptr close an output buffer, which also frees it, on every return path, including
// the throws in FromLibXML.
struct OutputCloser {
    void operator()(xmlOutputBuffer* out) const { xmlOutputBufferClose(out); }
};
using Output = std::unique_ptr<xmlOutputBuffer, OutputCloser>;
}  // namespace

// Named outside the file's own namespace: the writer, a class of the header, holds one.
struct SimXMLTree::DocFreer {
    // Frees the Writer's scratch document together with its encoding string.
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};

// Slot 0 of the name table is the empty name, so a Find result of 0 means "not interned" and a
// prefix of 0 means "none". Node 0 is the document node that holds the top-level nodes.
SimXMLTree::SimXMLTree() {
    fNames.emplace_back();
    fNameIndex.emplace(fNames.back(), 0);
    fNodes.Append().kind = Kind::Document;
}

// A new document holding only a root element of the given name, returned under shared ownership.
std::shared_ptr<SimXMLTree> SimXMLTree::Create(std::string_view rootName) {
    std::shared_ptr<SimXMLTree> tree(new SimXMLTree());
    if (tree->AddElement(0, rootName) == kNone) return nullptr;
    return tree;
}

// Answers the id of the name, adding it on first use; the empty name stays 0 and is never added
// twice.
uint32_t SimXMLTree::Intern(std::string_view name) {
    if (const uint32_t found = Find(name)) return found;
    if (name.empty()) return 0;
    // Keeps every id below kDeclaration, the value a prefix field uses to mark a namespace
    // declaration. With the check, the largest id handed out is kDeclaration - 2.
    if (fNames.size() >= kDeclaration - 1) throw std::bad_alloc();
    fNames.emplace_back(name);
    const uint32_t id = static_cast<uint32_t>(fNames.size() - 1);
    fNameIndex.emplace(fNames.back(), id);
    return id;
}

// 0 both for the empty name and for a name never interned; callers treat 0 as "no such name".
uint32_t SimXMLTree::Find(std::string_view name) const {
    const auto found = fNameIndex.find(name);
    return found == fNameIndex.end() ? 0 : found->second;
}

// Appends the text and a NUL to the block and answers its offset and length. The NUL lets CText
// pass the span to libxml2 as a C string.
SimXMLTree::Span SimXMLTree::Store(std::string_view text) {
    // Offsets are 32 bits: the block never grows past them.
    if (text.size() >= UINT32_MAX - 1 || fChars.size() + text.size() + 1 >= UINT32_MAX) throw std::bad_alloc();
    Span span{static_cast<uint32_t>(fChars.size()), static_cast<uint32_t>(text.size())};
    fChars.append(text.data(), text.size());
    try {
        // If the NUL cannot be added, the text just appended is cut off again, so a throw leaves
        // the block as it was.
        fChars.push_back('\0');
    } catch (...) {
        fChars.resize(span.offset);
        throw;
    }
    return span;
}

// A text change made ready but not yet visible: the new text's span, whether it was stored, and,
// when compacting, the rebuilt block.
struct SimXMLTree::Pending {
    Span span;             // of the text stored
    bool stored = false;
    bool compacted = false;
    std::string block;     // the new block when compacted
    // Bytes of the old text (length plus its NUL) that the change will stop holding; Commit adds
    // them to fDropped.
    uint64_t letGo = 0;
    size_t nodes = 0, attrs = 0;  // the counts when prepared: what the new block holds
};

// Visits the offset and length of every text held by the first `nodes` nodes and `attrs`
// attributes, by reference and in index order. Text-holding nodes keep their span in first and
// last. It skips the texts of `cleared`'s children and the value of attribute `replaced`, since
// the change drops those.
template <class Visit>
void SimXMLTree::ForEachHeldText(size_t nodes, size_t attrs, Index cleared, Index replaced, Visit&& visit) {
    for (size_t i = 0; i < nodes; ++i) {
        Node& node = fNodes[i];
        if (HoldsText(node.kind) && (cleared == kNone || node.parent != cleared)) visit(node.first, node.last);
    }
    for (size_t i = 0; i < attrs; ++i)
        if (i != replaced) visit(fAttrs[i].value.offset, fAttrs[i].value.length);
}

// Either appends the new text to the current block, or, when the block is mostly dead, builds a
// new block from the held texts followed by the new text. Either step may throw. Neither changes
// any span, so only Commit, which cannot throw, makes the change visible.
SimXMLTree::Pending SimXMLTree::Prepare(std::string_view text, bool store, uint64_t letGo, Index cleared, Index replaced) {
    Pending pending;
    pending.letGo = letGo;
    pending.nodes = fNodes.size();
    pending.attrs = fAttrs.size();
    const uint64_t added = store ? text.size() + 1 : 0;
    const uint64_t dropped = fDropped + letGo;
    // Compacts only past 64 KiB of dead bytes that are at least half the block. Example: 70,000
    // dead bytes in a 100,000-byte block compact (140,000 >= 100,000); the same bytes in a
    // 200,000-byte block are kept, and the text is just appended.
    if (dropped < (1u << 16) || dropped * 2 < fChars.size() + added) {
        if (store) pending.span = Store(text);
        pending.stored = store;
        return pending;
    }
    std::string& block = pending.block;
    // Held bytes plus the new text: dead bytes are never copied.
    block.reserve(fChars.size() - std::min<uint64_t>(dropped, fChars.size()) + added);
    ForEachHeldText(pending.nodes, pending.attrs, cleared, replaced,
                    [&](uint32_t offset, uint32_t length) { block.append(fChars.data() + offset, length + 1); });
    if (store) {
        if (text.size() >= UINT32_MAX - 1 || block.size() + text.size() + 1 >= UINT32_MAX) throw std::bad_alloc();
        pending.span = Span{static_cast<uint32_t>(block.size()), static_cast<uint32_t>(text.size())};
        block.append(text.data(), text.size());
        block.push_back('\0');
    }
    pending.stored = store;
    pending.compacted = true;
    return pending;
}

// Cannot throw. Without compaction it only counts the newly dead bytes. With it, it points every
// held span into the new block and swaps the block in. Pass the same cleared and replaced as
// Prepare, or the offsets go out of step.
void SimXMLTree::Commit(Pending& pending, Index cleared, Index replaced) noexcept {
    if (!pending.compacted) {
        fDropped += pending.letGo;
        return;
    }
    // The held texts lie in the new block in the order they were copied.
    uint32_t at = 0;
    // Walks the same texts in the same order as Prepare copied them. Example: held texts of 3 and
    // 5 bytes get offsets 0 and 4.
    ForEachHeldText(pending.nodes, pending.attrs, cleared, replaced, [&](uint32_t& offset, uint32_t length) {
        offset = at;
        at += length + 1;
    });
    fChars.swap(pending.block);
    fDropped = 0;
}

// Undoes a Prepare that is not committed: an appended text is cut off. A compacted block was never
// swapped in, so it is simply discarded with the Pending.
void SimXMLTree::Abandon(const Pending& pending) noexcept {
    if (pending.stored && !pending.compacted) fChars.resize(pending.span.offset);
}

// A node of the given kind as the last child of `parent`, reusing a freed slot when there is one.
// The parent's first and last must be child links.
SimXMLTree::Index SimXMLTree::NewNode(Kind kind, Index parent) {
    Index index;
    if (!fFreeNodes.empty()) {
        index = fFreeNodes.back();
        fFreeNodes.pop_back();
        // Clears everything the slot held before it was freed, including links and span.
        fNodes[index] = Node();
    } else {
        if (fNodes.size() >= kNone - 1) throw std::bad_alloc();
        fNodes.Append();
        index = static_cast<Index>(fNodes.size() - 1);
    }
    Node& node = fNodes[index];
    node.kind = kind;
    node.parent = parent;
    // An empty parent (last is kNone) gets the node as its first child; otherwise it follows the
    // old last child.
    Node& up = fNodes[parent];
    if (up.last == kNone) up.first = index;
    else fNodes[up.last].next = index;
    up.last = index;
    return index;
}

// "prefix:name", or the bare name when the prefix id is 0.
std::string SimXMLTree::QName(uint32_t prefix, uint32_t name) const {
    if (prefix == 0) return fNames[name];
    return fNames[prefix] + ":" + fNames[name];
}

// The URI a prefix id is bound to at `element`. "xml" is bound everywhere; prefix 0 finds a
// default namespace declaration, whose name id is 0.
bool SimXMLTree::Namespace(Index element, uint32_t prefix, std::string_view& uri) const {
    if (prefix != 0 && fNames[prefix] == "xml") {
        uri = kXMLNamespace;
        return true;
    }
    // Climbs from the element through its ancestors and stops at the document node, so the nearest
    // declaration wins.
    for (Index at = element; at != kNone && fNodes[at].kind == Kind::Element; at = fNodes[at].parent)
        for (Index a = fNodes[at].attributes; a != kNone; a = fAttrs[a].next)
            if (fAttrs[a].prefix == kDeclaration && fAttrs[a].name == prefix) {
                uri = Text(fAttrs[a].value);
                return true;
            }
    return false;
}

// The kinds whose presence among an element's children makes libxml2 write that element's children
// without indentation.
bool SimXMLTree::TextLike(Index node) const {
    const Kind kind = fNodes[node].kind;
    return kind == Kind::Text || kind == Kind::CData || kind == Kind::EntityRef;
}

// The first element among the document node's children; kNone when there is none.
SimXMLTree::Index SimXMLTree::Root() const {
    Index node = fNodes[0].first;
    while (node != kNone && fNodes[node].kind != Kind::Element) node = fNodes[node].next;
    return node;
}

std::string_view SimXMLTree::Name(Index element) const { return fNames[fNodes[element].name]; }

SimXMLTree::Index SimXMLTree::FirstElement(Index parent) const {
    Index node = fNodes[parent].first;
    while (node != kNone && fNodes[node].kind != Kind::Element) node = fNodes[node].next;
    return node;
}

SimXMLTree::Index SimXMLTree::NextElement(Index node) const {
    node = fNodes[node].next;
    while (node != kNone && fNodes[node].kind != Kind::Element) node = fNodes[node].next;
    return node;
}

// The index-th child element (counting from 0) named `name`. Example: index 1 skips the first
// match and answers the second.
SimXMLTree::Index SimXMLTree::FindElement(Index parent, std::string_view name, size_t index) const {
    const uint32_t id = Find(name);
    if (id == 0) return kNone;  // no element bears a name never interned
    // index is decremented only on a match, so it counts matches, not children.
    for (Index node = FirstElement(parent); node != kNone; node = NextElement(node))
        if (fNodes[node].name == id && index-- == 0) return node;
    return kNone;
}

// True only when the element has exactly one child and that child is plain text; CDATA or any
// second node answers false.
bool SimXMLTree::OnlyText(Index element, std::string_view& text) const {
    const Node& node = fNodes[element];
    if (node.first == kNone || node.first != node.last || fNodes[node.first].kind != Kind::Text) return false;
    text = Text(TextOf(fNodes[node.first]));
    return true;
}

// All Text and CDATA under the element, in document order, found by a depth-first walk without
// recursion. Comments, processing instructions and entity references add nothing.
std::string SimXMLTree::Content(Index element) const {
    std::string content;
    Index node = element;
    while (true) {
        const Node& at = fNodes[node];
        if (at.kind == Kind::Text || at.kind == Kind::CData) content.append(Text(TextOf(at)));
        if (at.kind == Kind::Element && at.first != kNone) {
            node = at.first;
            continue;
        }
        while (node != element && fNodes[node].next == kNone) node = fNodes[node].parent;
        // Having climbed back to the element itself means the subtree is finished.
        if (node == element) return content;
        node = fNodes[node].next;
    }
}

// Replaces every child that is not an element with one text node, or with none when the text is
// empty; child elements stay in place. Answers false only for a text longer than kLongestText.
bool SimXMLTree::ReplaceText(Index element, std::string_view text) {
    if (text.size() > kLongestText) return false;
    // Whatever can fail comes first (the new text, its node, room to free the old ones), so that
    // a failure changes nothing the document shows.
    size_t replaced = 0;
    uint64_t letGo = 0;
    for (Index child = fNodes[element].first; child != kNone; child = fNodes[child].next) {
        const Node& at = fNodes[child];
        if (at.kind == Kind::Element) continue;
        ++replaced;
        if (HoldsText(at.kind)) letGo += uint64_t(at.last) + 1;
    }
    // Reserved here so that the push_back of freed children below cannot throw once the change is
    // committed.
    fFreeNodes.reserve(fFreeNodes.size() + replaced);
    // cleared = element: a compaction keeps none of the element's current texts, since all of them
    // are about to be dropped.
    Pending pending = Prepare(text, !text.empty(), letGo, element, kNone);
    Index made = kNone;
    if (!text.empty()) {
        try {
            made = NewNode(Kind::Text, element);
        } catch (...) {
            Abandon(pending);
            throw;
        }
    }
    // Nothing after this can throw; the new node gets its span only after Commit, which may have
    // moved the block.
    Commit(pending, element, kNone);
    if (made != kNone) SetText(fNodes[made], pending.span);
    Index kept = kNone, keptLast = kNone;
    // Rebuilds the child list in order from kept children, and moves every other child to the free
    // list.
    for (Index child = fNodes[element].first; child != kNone;) {
        Node& at = fNodes[child];
        const Index next = at.next;
        if (at.kind == Kind::Element || child == made) {
            if (keptLast == kNone) kept = child;
            else fNodes[keptLast].next = child;
            keptLast = child;
        } else {
            at.kind = Kind::Free;
            fFreeNodes.push_back(child);
        }
        child = next;
    }
    if (keptLast != kNone) fNodes[keptLast].next = kNone;
    fNodes[element].first = kept;
    fNodes[element].last = keptLast;
    return true;
}

// Appends a child element; the name is stored as given, with no prefix split.
SimXMLTree::Index SimXMLTree::AddElement(Index parent, std::string_view name) {
    const uint32_t id = Intern(name);
    const Index index = NewNode(Kind::Element, parent);
    fNodes[index].name = id;
    return index;
}

bool SimXMLTree::Attribute(Index element, std::string_view name, std::string& value) const {
    // As xmlGetProp reads: the first attribute of that local name in any namespace, else a
    // default the document type declares for the element's name and the name asked for.
    const Node& node = fNodes[element];
    if (const uint32_t id = Find(name))
        for (Index a = node.attributes; a != kNone; a = fAttrs[a].next)
            if (fAttrs[a].prefix != kDeclaration && fAttrs[a].name == id) {
                value.assign(Text(fAttrs[a].value));
                return true;
            }
    if (fDefaults.empty()) return false;
    // Example: "svg:width" looks for a default of prefix "svg" and name "width"; ":x" and "x"
    // count as unprefixed.
    std::string_view local = name, prefix;
    const size_t colon = name.find(':');
    const bool prefixed = !name.empty() && name[0] != ':' && colon != std::string_view::npos;
    if (prefixed) prefix = name.substr(0, colon), local = name.substr(colon + 1);
    for (const Default& d : fDefaults)
        if (d.element == fNames[node.name] && d.name == local && d.prefixed == prefixed && d.prefix == prefix) {
            value = d.value;
            return true;
        }
    return false;
}

// Sets or replaces an attribute; answers false only for a value longer than kLongestText.
bool SimXMLTree::SetAttribute(Index element, std::string_view name, std::string_view value) {
    if (value.size() > kLongestText) return false;
    // A qualified name whose prefix is bound goes into that namespace, as xmlSetProp puts it.
    uint32_t prefix = 0;
    std::string_view local = name, uri;
    const size_t colon = name.find(':');
    if (!name.empty() && name[0] != ':' && colon != std::string_view::npos) {
        const std::string_view prefixName = name.substr(0, colon);
        // "xml" is interned since it is bound without a declaration. Any other prefix that was
        // never interned cannot be declared, so Find suffices.
        const uint32_t prefixId = prefixName == "xml" ? Intern(prefixName) : Find(prefixName);
        // An unbound prefix leaves the whole qualified name as the local name with no prefix.
        if (prefixId != 0 && Namespace(element, prefixId, uri)) prefix = prefixId, local = name.substr(colon + 1);
    }
    const uint32_t id = Find(local);
    Index last = kNone;
    for (Index a = fNodes[element].attributes; a != kNone; a = fAttrs[a].next) {
        last = a;
        Attr& attr = fAttrs[a];
        // Declarations are never replaced here, and a name never interned matches no attribute.
        if (attr.prefix == kDeclaration || id == 0 || attr.name != id) continue;
        std::string_view its;
        // A prefixed name matches an attribute whose prefix is bound to the same URI, even under
        // another prefix; an unprefixed one matches only an unprefixed attribute.
        const bool same = prefix ? attr.prefix != 0 && Namespace(element, attr.prefix, its) && its == uri
                                 : attr.prefix == 0;
        if (!same) continue;
        // The old value's bytes become dead, and `replaced` keeps a compaction from copying them.
        Pending pending = Prepare(value, true, uint64_t(attr.value.length) + 1, kNone, a);
        Commit(pending, kNone, a);
        attr.value = pending.span;
        attr.prefix = prefix;
        return true;
    }
    // The append below is the one step after Prepare that can throw, and Abandon undoes the stored
    // value.
    if (fAttrs.size() >= kNone - 1) throw std::bad_alloc();
    Attr attr;
    // Interned before Prepare, so a throw here leaves at most an unused name behind.
    attr.name = Intern(local);
    attr.prefix = prefix;
    Pending pending = Prepare(value, true, 0, kNone, kNone);
    try {
        fAttrs.Append();
    } catch (...) {
        Abandon(pending);
        throw;
    }
    // The Pending counted the attributes before the append, so a compaction does not touch the new
    // slot, which gets its span next.
    Commit(pending, kNone, kNone);
    attr.value = pending.span;
    fAttrs[fAttrs.size() - 1] = attr;
    const Index index = static_cast<Index>(fAttrs.size() - 1);
    if (last == kNone) fNodes[element].attributes = index;
    else fAttrs[last].next = index;
    return true;
}

// Copies a parsed libxml2 document: version, standalone flag, the internal subset's attribute
// defaults, and every node of a kind it knows. Nodes of other kinds are skipped together with
// their children.
std::shared_ptr<SimXMLTree> SimXMLTree::FromLibXML(_xmlDoc* doc) {
    std::shared_ptr<SimXMLTree> tree(new SimXMLTree());
    if (doc->version) tree->fVersion = C(doc->version);
    tree->fStandalone = doc->standalone;
    // Only declarations that have a default value, a name and an element are kept, for Attribute
    // to answer.
    if (xmlDtdPtr dtd = doc->intSubset) {
        for (xmlNodePtr decl = dtd->children; decl; decl = decl->next) {
            if (decl->type != XML_ATTRIBUTE_DECL) continue;
            const auto* attribute = reinterpret_cast<xmlAttributePtr>(decl);
            if (!attribute->defaultValue || !attribute->name || !attribute->elem) continue;
            Default d;
            d.element = C(attribute->elem);
            d.name = C(attribute->name);
            d.prefixed = attribute->prefix != nullptr;
            if (d.prefixed) d.prefix = C(attribute->prefix);
            d.value = C(attribute->defaultValue);
            tree->fDefaults.push_back(std::move(d));
        }
    }
    // Node for node in document order, following libxml2's links; `into` is the copy of the
    // parent of `node`.
    xmlNodePtr node = doc->children;
    Index into = 0;
    while (node) {
        Index made = kNone;
        switch (node->type) {
        case XML_ELEMENT_NODE: {
            made = tree->AddElement(into, C(node->name));
            // Only the prefix of the element's namespace is kept; the URI is found again through
            // the declaration attributes.
            if (node->ns && node->ns->prefix) tree->fNodes[made].prefix = tree->Intern(C(node->ns->prefix));
            Index last = kNone;
            auto append = [&](Attr attr) {
                if (tree->fAttrs.size() >= kNone - 1) throw std::bad_alloc();
                tree->fAttrs.Append() = attr;
                const Index index = static_cast<Index>(tree->fAttrs.size() - 1);
                if (last == kNone) tree->fNodes[made].attributes = index;
                else tree->fAttrs[last].next = index;
                last = index;
            };
            // Namespace declarations come first, as attributes marked by kDeclaration; a default
            // namespace has name id 0.
            for (xmlNsPtr ns = node->nsDef; ns; ns = ns->next) {
                Attr attr;
                attr.prefix = kDeclaration;
                attr.name = ns->prefix ? tree->Intern(C(ns->prefix)) : 0;
                attr.value = tree->Store(ns->href ? C(ns->href) : "");
                append(attr);
            }
            for (xmlAttrPtr property = node->properties; property; property = property->next) {
                Attr attr;
                attr.name = tree->Intern(C(property->name));
                attr.prefix = property->ns && property->ns->prefix ? tree->Intern(C(property->ns->prefix)) : 0;
                std::unique_ptr<xmlChar, void (*)(void*)> value(xmlNodeListGetString(doc, property->children, 1),
                                                               [](void* p) { xmlFree(p); });
                // The value's child nodes flattened into one string, or empty when libxml2 answers
                // null.
                attr.value = tree->Store(value ? C(value.get()) : "");
                append(attr);
            }
            break;
        }
        case XML_TEXT_NODE:
        case XML_CDATA_SECTION_NODE:
        case XML_COMMENT_NODE:
            made = tree->NewNode(node->type == XML_TEXT_NODE    ? Kind::Text
                                 : node->type == XML_COMMENT_NODE ? Kind::Comment
                                                                  : Kind::CData,
                                 into);
            SetText(tree->fNodes[made], tree->Store(node->content ? C(node->content) : ""));
            break;
        case XML_PI_NODE:
            made = tree->NewNode(Kind::PI, into);
            tree->fNodes[made].name = tree->Intern(C(node->name));
            // Told apart from an empty text so that Make can recreate a processing instruction
            // that has no content.
            tree->fNodes[made].noText = node->content == nullptr;
            SetText(tree->fNodes[made], tree->Store(node->content ? C(node->content) : ""));
            break;
        case XML_ENTITY_REF_NODE:
            made = tree->NewNode(Kind::EntityRef, into);
            tree->fNodes[made].name = tree->Intern(C(node->name));
            break;
        case XML_DTD_NODE: {
            // Kept as libxml2 writes it; nothing of it is asked again but its attribute defaults.
            std::string bytes;
            // The document type is written out once here and stored as bytes, which Writer copies
            // back verbatim.
            Output out(xmlOutputBufferCreateIO(&AppendTo, nullptr, &bytes, nullptr));
            if (!out) throw std::bad_alloc();
            xmlNodeDumpOutput(out.get(), doc, node, 0, 1, "UTF-8");
            if (xmlOutputBufferFlush(out.get()) < 0) throw std::bad_alloc();
            made = tree->NewNode(Kind::Doctype, into);
            SetText(tree->fNodes[made], tree->Store(bytes));
            break;
        }
        default:
            break;
        }
        // Descends into an element's children; `into` becomes the copy that they belong to.
        if (made != kNone && node->type == XML_ELEMENT_NODE && node->children) {
            node = node->children;
            into = made;
            continue;
        }
        // Climbs until a node with a following sibling turns up. Reaching the document, or a
        // parent that is not an element, ends the walk.
        while (node && !node->next) {
            node = node->parent;
            if (!node || node->type != XML_ELEMENT_NODE) return tree;
            into = tree->fNodes[into].parent;
        }
        if (node) node = node->next;
    }
    return tree;
}

// Writes the document to one output: the tags of elements too large to copy whole here, every
// smaller element, text or other node through libxml2's own writer on a copy of it made for the
// moment, at the level and in the layout libxml2 would give it in the whole tree.
class SimXMLTree::Writer {
public:
    // Holds the tree and the output only for one Run; both must outlive it.
    Writer(const SimXMLTree& tree, xmlOutputBufferPtr out) : fTree(tree), fOut(out) {}

    // Writes the declaration, then each top-level node followed by a line feed. Answers false when
    // a copy failed or the output recorded an error.
    bool Run() {
        // The declaration as libxml2 writes it for this version and standalone flag.
        fScratch.reset(xmlNewDoc(X(fTree.fVersion.c_str())));
        if (!fScratch) return false;
        fScratch->standalone = fTree.fStandalone;
        {
            xmlChar* memory = nullptr;
            int size = 0;
            // Dumping an empty scratch document with format on yields just the declaration.
            xmlDocDumpFormatMemoryEnc(fScratch.get(), &memory, &size, "UTF-8", 1);
            if (!memory) return false;
            xmlOutputBufferWrite(fOut, size, C(memory));
            xmlFree(memory);
        }
        // Attributes keep characters past ASCII as they stand only in a document with an encoding.
        fScratch->encoding = xmlStrdup(X("UTF-8"));
        // Nodes written through Whole and StartTag belong to this scratch document, so they are
        // written under its encoding.
        if (!fScratch->encoding) return false;
        Sizes();
        const Pages<Node>& nodes = fTree.fNodes;
        for (Index child = nodes[0].first; child != kNone && !fFailed; child = nodes[child].next) {
            if (nodes[child].kind == Kind::Doctype) {
                const Span text = TextOf(nodes[child]);
                xmlOutputBufferWrite(fOut, static_cast<int>(text.length), fTree.CText(text));
            } else {
                Subtree(child, 0, true);
            }
            xmlOutputBufferWrite(fOut, 1, "\n");
        }
        return !fFailed && fOut->error == 0;
    }

private:
    // The node count of every element's subtree.
    void Sizes() {
        const Pages<Node>& nodes = fTree.fNodes;
        fSizes.assign(nodes.size(), 1);
        // A post-order walk without recursion: each subtree's count is added to its parent as the
        // walk leaves it. Example: an element with two text children gets 3.
        Index node = 0;
        while (true) {
            if (fTree.HasChildren(nodes[node])) {
                node = nodes[node].first;
                continue;
            }
            while (node != 0 && nodes[node].next == kNone) {
                const Index parent = nodes[node].parent;
                fSizes[parent] += fSizes[node];
                node = parent;
            }
            if (node == 0) return;
            fSizes[nodes[node].parent] += fSizes[node];
            node = nodes[node].next;
        }
    }
    // More than 256 nodes: written tag by tag instead of being copied whole.
    bool Large(Index node) const { return fTree.fNodes[node].kind == Kind::Element && fSizes[node] > kWholeSubtree; }
    // The kinds libxml2 indents when formatting; text-like nodes are written in place.
    static bool Indented(Kind kind) { return kind == Kind::Element || kind == Kind::Comment || kind == Kind::PI; }

    // The node and what it holds, without indentation before or a line end after it, as
    // libxml2's writer puts a child at `level` with indentation on or off.
    void Subtree(Index top, size_t level, bool format) {
        // Small subtrees go straight to Whole. A large one is written with an explicit stack of
        // open elements, each remembering whether its children are formatted.
        if (!Large(top)) return Whole(top, level, format);
        const Pages<Node>& nodes = fTree.fNodes;
        struct Open {
            Index element;
            bool format;  // for its children: off when any of them is text
        };
        std::vector<Open> open;
        // Writes the start tag, and breaks the line only when formatting reaches this element and
        // none of its children is text-like, as libxml2 decides.
        auto start = [&](Index element, bool outer) {
            StartTag(element);
            bool inner = outer;
            for (Index child = nodes[element].first; child != kNone && inner; child = nodes[child].next)
                inner = !fTree.TextLike(child);
            if (inner) xmlOutputBufferWrite(fOut, 1, "\n");
            open.push_back({element, inner});
        };
        start(top, format);
        Index node = nodes[top].first;
        while (!fFailed) {
            const Open& parent = open.back();
            // The top sits at `level` and its children one deeper. Example: level 0 with one open
            // element puts the node at level 1.
            const size_t at = level + open.size();  // the level of `node`
            if (node == kNone) {
                const Open closed = open.back();
                open.pop_back();
                // The end tag is indented one level above the children, at the element's own
                // level.
                if (closed.format) WriteIndent(fOut, at - 1);
                const std::string name = "</" + fTree.QName(nodes[closed.element].prefix, nodes[closed.element].name) + ">";
                xmlOutputBufferWrite(fOut, static_cast<int>(name.size()), name.c_str());
                if (open.empty()) return;
                if (open.back().format) xmlOutputBufferWrite(fOut, 1, "\n");
                node = nodes[closed.element].next;
                continue;
            }
            // Small and large children alike get the indentation here; Whole writes none before
            // the node.
            if (parent.format && Indented(nodes[node].kind)) WriteIndent(fOut, at);
            if (Large(node)) {
                start(node, parent.format);
                node = nodes[node].first;
                continue;
            }
            Whole(node, at, parent.format);
            if (parent.format) xmlOutputBufferWrite(fOut, 1, "\n");
            node = nodes[node].next;
        }
    }

    // Copies the subtree into libxml2 nodes, writes it at this level, then frees the copy; a
    // failed copy stops the whole run.
    void Whole(Index top, size_t level, bool format) {
        xmlNodePtr copy = Copy(top);
        if (!copy) {
            fFailed = true;
            return;
        }
        xmlNodeDumpOutput(fOut, fScratch.get(), copy, static_cast<int>(level), format ? 1 : 0, "UTF-8");
        xmlFreeNode(copy);
    }

    // "<name attributes>" of a large element: libxml2 writes it with one empty text inside,
    // whose end tag is left off.
    void StartTag(Index element) {
        // The empty text child stops libxml2 from writing "<a/>"; the end tag it then writes is
        // cut off.
        xmlNodePtr copy = Make(element);
        xmlNodePtr empty = copy ? xmlNewDocTextLen(fScratch.get(), X(""), 0) : nullptr;
        Output out(empty ? xmlAllocOutputBuffer(nullptr) : nullptr);
        if (!out) {
            if (copy) xmlFreeNode(copy);
            if (empty) xmlFreeNode(empty);
            fFailed = true;
            return;
        }
        Link(copy, empty);
        xmlNodeDumpOutput(out.get(), fScratch.get(), copy, 0, 0, "UTF-8");
        xmlFreeNode(copy);
        const std::string bytes = Bytes(out.get());
        // The end tag's length: "</" and ">" around the name. Example: for "svg:g" it is 3 + 5 = 8
        // bytes.
        const size_t end = 3 + fTree.QName(fTree.fNodes[element].prefix, fTree.fNodes[element].name).size();
        if (out->error != 0 || bytes.size() < end) {
            fFailed = true;
            return;
        }
        xmlOutputBufferWrite(fOut, static_cast<int>(bytes.size() - end), bytes.data());
    }

    // Appends `child` as the last child of `parent` by setting libxml2's links directly.
    static void Link(xmlNodePtr parent, xmlNodePtr child) {
        child->parent = parent;
        if (!parent->children) {
            parent->children = parent->last = child;
        } else {
            parent->last->next = child;
            child->prev = parent->last;
            parent->last = child;
        }
    }

    // A libxml2 node of the scratch document for one node of the tree, with its attributes; null
    // when libxml2 has no memory. Its constructors answer a node even when the copy of its name or
    // text failed, which would be written short: such a node counts as none.
    xmlNodePtr Make(Index index) {
        // Each branch checks that the name, text or attribute really arrived before answering the
        // node.
        const Node& node = fTree.fNodes[index];
        const Span text = TextOf(node);
        xmlDocPtr doc = fScratch.get();
        xmlNodePtr made = nullptr;
        switch (node.kind) {
        case Kind::Element: {
            made = xmlNewDocNode(doc, nullptr, X(fTree.QName(node.prefix, node.name).c_str()), nullptr);
            if (!made || !made->name) break;
            for (Index a = node.attributes; a != kNone; a = fTree.fAttrs[a].next) {
                const Attr& attr = fTree.fAttrs[a];
                bool whole = false;
                if (attr.prefix == kDeclaration) {
                    // A default declaration has no prefix; a prefixed one must have kept its
                    // prefix.
                    xmlNsPtr ns = xmlNewNs(made, X(fTree.CText(attr.value)), attr.name ? X(fTree.fNames[attr.name].c_str()) : nullptr);
                    whole = ns && ns->href && (!attr.name || ns->prefix);
                } else {
                    xmlAttrPtr prop = xmlNewProp(made, X(fTree.QName(attr.prefix, attr.name).c_str()), X(fTree.CText(attr.value)));
                    whole = prop && prop->name && prop->children && prop->children->content;
                }
                if (!whole) {
                    xmlFreeNode(made);
                    return nullptr;
                }
            }
            return made;
        }
        case Kind::Text:
            made = xmlNewDocTextLen(doc, X(fTree.CText(text)), static_cast<int>(text.length));
            break;
        case Kind::CData:
            made = xmlNewCDataBlock(doc, X(fTree.CText(text)), static_cast<int>(text.length));
            break;
        case Kind::Comment:
            made = xmlNewDocComment(doc, X(fTree.CText(text)));
            break;
        case Kind::PI:
            made = xmlNewDocPI(doc, X(fTree.fNames[node.name].c_str()), node.noText ? nullptr : X(fTree.CText(text)));
            // A processing instruction without content is complete once its name is there; with
            // content it still needs the check below.
            if (made && made->name && node.noText) return made;
            break;
        case Kind::EntityRef:
            made = xmlNewReference(doc, X(fTree.fNames[node.name].c_str()));
            if (made && made->name) return made;
            break;
        default:
            return nullptr;
        }
        // A CDATA section has no name.
        if (made && (made->name || node.kind == Kind::CData) && made->content) return made;
        if (made) xmlFreeNode(made);
        return nullptr;
    }

    // The subtree under `top` as libxml2 nodes; null when libxml2 has no memory.
    xmlNodePtr Copy(Index top) {
        // The same walk as Content, mirrored in libxml2's tree: `into` follows libxml2's parent
        // links that Link set. Any failure frees everything built so far.
        const Pages<Node>& nodes = fTree.fNodes;
        xmlNodePtr root = Make(top);
        if (!root) return nullptr;
        xmlNodePtr into = root;
        Index node = nodes[top].kind == Kind::Element ? nodes[top].first : kNone;
        while (node != kNone) {
            xmlNodePtr made = Make(node);
            if (!made) {
                xmlFreeNode(root);
                return nullptr;
            }
            Link(into, made);
            if (nodes[node].kind == Kind::Element && nodes[node].first != kNone) {
                into = made;
                node = nodes[node].first;
                continue;
            }
            // Climbs back out of finished elements, moving `into` up in step with `node`.
            while (node != top && nodes[node].next == kNone) {
                node = nodes[node].parent;
                into = into->parent;
            }
            node = node == top ? kNone : nodes[node].next;
        }
        return root;
    }

    const SimXMLTree& fTree;
    xmlOutputBufferPtr fOut;
    // A document for the copies only; it gives them the encoding and is freed with the Writer.
    std::unique_ptr<xmlDoc, DocFreer> fScratch;
    // Subtree node counts indexed like the tree's nodes; filled by Sizes before anything is
    // written.
    std::vector<uint32_t> fSizes;
    bool fFailed = false;
};

// Replaces `bytes` with the whole document; answers false when libxml2 failed to allocate or an
// append failed.
bool SimXMLTree::Serialize(std::string& bytes) const {
    // Room for the whole text at once, so it is not copied as it grows: the texts (escaped they
    // grow little but for markup characters), each element's tags and indentation, each
    // attribute's name and quotes. Room never written costs no memory.
    size_t room = 64 + 2 * fChars.size() + 8 * fAttrs.size();
    // Example: an element named "item" with no prefix adds 2 * 4 + 70 = 78 bytes; every other node
    // adds 2.
    for (size_t i = 0; i < fNodes.size(); ++i)
        room += fNodes[i].kind == Kind::Element ? 2 * (fNames[fNodes[i].name].size() + fNames[fNodes[i].prefix].size()) + 70 : 2;
    bytes.clear();
    bytes.reserve(room);
    // Every write goes through AppendTo into `bytes`.
    Output out(xmlOutputBufferCreateIO(&AppendTo, nullptr, &bytes, nullptr));
    if (!out) return false;
    const bool written = Writer(*this, out.get()).Run();
    // Pushes out what libxml2 still buffers; the buffer itself is closed when `out` goes out of
    // scope.
    if (xmlOutputBufferFlush(out.get()) < 0) return false;
    return written;
}

}  // namespace KorvaneSim
