// The host's XML documents against libxml2 trees: the same operations on both, with hostile texts,
// write the same bytes and answer the same queries, and what the host writes reads back.
#include <gtest/gtest.h>

#include <iconv.h>
#include <malloc.h>
#include <sys/mman.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlsave.h>

#include <functional>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "HostFixture.h"
#include "Sanitizers.h"
#include "SimXML.h"
#include "SimXMLTree.h"
#include "TestFiles.h"
#include "korvane/IFileIdentifier.h"
#include "korvane/IXMLDocumentFile.h"
#include "sdk/KCOM.h"
#include "sdk/TXString.h"

namespace {

const xmlChar* X(const std::string& text) { return reinterpret_cast<const xmlChar*>(text.c_str()); }

// UTF-16 as UTF-8 (empty for a lone surrogate).
std::string UTF8(const std::u16string& text) {
    static iconv_t convert = iconv_open("UTF-8", "UTF-16LE");
    std::string out(text.size() * 3, '\0');
    char* in = const_cast<char*>(reinterpret_cast<const char*>(text.data()));
    char* to = out.data();
    size_t inLeft = text.size() * 2, outLeft = out.size();
    iconv(convert, nullptr, nullptr, nullptr, nullptr);
    if (iconv(convert, &in, &inLeft, &to, &outLeft) == static_cast<size_t>(-1)) return std::string();
    out.resize(out.size() - outLeft);
    return out;
}

std::string Owned(xmlChar* text) {
    std::string out = text ? reinterpret_cast<const char*>(text) : "";
    xmlFree(text);
    return out;
}

// What libxml2's XML writer writes for the tree, as the host promises to write its documents:
// xmlDocDumpFormatMemoryEnc's bytes, but for a document of an XHTML type, which that dump
// writes by XHTML rules instead.
std::string Dump(xmlDocPtr doc) {
    xmlBufferPtr buffer = xmlBufferCreate();
    xmlSaveCtxtPtr save = xmlSaveToBuffer(buffer, "UTF-8", XML_SAVE_FORMAT | XML_SAVE_NO_XHTML);
    xmlSaveDoc(save, doc);
    xmlSaveClose(save);
    std::string bytes(reinterpret_cast<const char*>(xmlBufferContent(buffer)), xmlBufferLength(buffer));
    xmlBufferFree(buffer);
    return bytes;
}

// What the host's text replacement does to a libxml2 element: every child but the elements goes,
// and the text comes last.
void ReplaceText(xmlNodePtr element, const std::string& text) {
    for (xmlNodePtr child = element->children; child;) {
        xmlNodePtr next = child->next;
        if (child->type != XML_ELEMENT_NODE) {
            xmlUnlinkNode(child);
            xmlFreeNode(child);
        }
        child = next;
    }
    xmlAddChild(element, xmlNewDocText(element->doc, X(text)));
}

std::vector<xmlNodePtr> ElementChildren(xmlNodePtr node) {
    std::vector<xmlNodePtr> out;
    for (xmlNodePtr child = node->children; child; child = child->next)
        if (child->type == XML_ELEMENT_NODE) out.push_back(child);
    return out;
}

// The element and every element under it, in document order.
void InOrder(xmlNodePtr element, std::vector<xmlNodePtr>& out) {
    out.push_back(element);
    for (xmlNodePtr child : ElementChildren(element)) InOrder(child, out);
}

struct DocFree {
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
using Doc = std::unique_ptr<xmlDoc, DocFree>;

// Every element of the host's document beside the same element of the libxml2 tree, in document
// order, walked through the host's interface.
void Pair(Korvane::IXMLNode* host, xmlNodePtr reference, std::vector<KCOMPtr<Korvane::IXMLNode>>& hosts,
          std::vector<xmlNodePtr>& references) {
    KCOMPtr<Korvane::IXMLNode> held;
    held.Adopt(host);
    hosts.push_back(std::move(held));
    references.push_back(reference);
    Korvane::IXMLNode* child = nullptr;
    if (host->GetFirstChildNode(&child) != 0) child = nullptr;
    for (xmlNodePtr element : ElementChildren(reference)) {
        ASSERT_NE(child, nullptr);
        Korvane::IXMLNode* next = nullptr;
        child->GetNextSiblingNode(&next);
        Pair(child, element, hosts, references);
        child = next;
    }
    EXPECT_EQ(child, nullptr);
}

class SimXMLTreeTest : public HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        fFolder = MakeTemporaryFolder("simxmltree");
        ASSERT_FALSE(fFolder.empty());
    }
    KCOMPtr<Korvane::IFileIdentifier> FileAt(const std::string& name) {
        KCOMPtr<Korvane::IFileIdentifier> file(Korvane::IID_FileIdentifier);
        file->SetFromFullPath(TXString((fFolder + "/" + name).c_str()));
        return file;
    }
    std::string Written(Korvane::IXMLDocumentFile* document, const std::string& name) {
        auto file = FileAt(name);
        EXPECT_EQ(document->WriteToFile(file.Get(), 0), 0);
        return ReadFileBytes(fFolder + "/" + name);
    }
    std::string fFolder;
};

const std::u16string kNames[] = {u"Item", u"Parameter", u"a", u"D\u00E9", u"\u65E5\u672C", u"ns:Item",
                                 u"\U00010000x", u"_x.y-z", u"1st", u"a b", u"n\xD800"};
const std::u16string kAttributeNames[] = {u"Name", u"x", u"\u00E9", u"ns:a", u"xml:lang", u"a\u037E"};
const std::u16string kPieces[] = {u"<", u">", u"&", u"\"", u"'", u"\r", u"\n", u"\t", u"\r\n", u" ", u"]]>",
                                  u"&amp;", u"\u00E9", u"\u65E5\u672C\u8A9E", u"\U0001F600", u"plain", u"#", u"x"};
// Texts the host refuses: a lone surrogate, characters XML cannot hold.
const std::u16string kRefused[] = {u"a\xD800", u"\xDC00", u"\x01", u"b\uFFFE", u"\x1F"};

std::u16string Text(std::mt19937& random) {
    std::u16string text;
    const int pieces = static_cast<int>(random() % 6);
    for (int i = 0; i < pieces; ++i) text += kPieces[random() % std::size(kPieces)];
    return text;
}

// A run of random host operations on the host's document and the same libxml2 calls the host
// would make on the libxml2 tree; refused operations change neither.
void Mutate(std::mt19937& random, int operations, bool deep, std::vector<KCOMPtr<Korvane::IXMLNode>>& hosts,
            std::vector<xmlNodePtr>& references) {
    std::unordered_map<xmlNodePtr, size_t> index;
    for (size_t i = 0; i < references.size(); ++i) index[references[i]] = i;
    for (int op = 0; op < operations; ++op) {
        // Deep runs add mostly to the newest element, wide ones anywhere.
        const uint32_t kind = random() % 7;
        const bool adds = kind < 3;
        size_t at = deep && adds && random() % 10 != 0 ? hosts.size() - 1 : random() % hosts.size();
        size_t depth = 0;
        for (xmlNodePtr up = references[at]; up->parent && up->parent->type == XML_ELEMENT_NODE; up = up->parent) ++depth;
        // Deep runs grow a chain past the levels libxml2 indents, then widen its end into an
        // element too large to copy whole; libxml2's parser reads 256 levels at most.
        // Texts go below the chain, which keeps libxml2's indentation on.
        if (deep && adds && depth >= 45) at = index.at(references[at]->parent);
        if (deep && !adds && depth < 45) continue;
        if (depth > 120) at = 0;
        Korvane::IXMLNode* host = hosts[at].Get();
        xmlNodePtr reference = references[at];
        const bool refused = random() % 25 == 0;
        switch (kind) {
        case 0:
        case 1:
        case 2: {
            const std::u16string& name = kNames[random() % std::size(kNames)];
            Korvane::IXMLNode* child = nullptr;
            const int32_t answer = host->AddChildNode(TXString(name.c_str()), &child);
            const bool valid = name != u"n\xD800" && xmlValidateNameValue(X(UTF8(name))) == 1;
            ASSERT_EQ(answer == 0, valid) << UTF8(name);
            if (!valid) break;
            KCOMPtr<Korvane::IXMLNode> held;
            held.Adopt(child);
            xmlNodePtr element = xmlNewDocNode(reference->doc, nullptr, X(UTF8(name)), nullptr);
            xmlAddChild(reference, element);
            hosts.push_back(std::move(held));
            references.push_back(element);
            index[element] = references.size() - 1;
            break;
        }
        case 3:
        case 4: {
            const std::u16string text = refused ? kRefused[random() % std::size(kRefused)] : Text(random);
            ASSERT_EQ(host->SetNodeValue(TXString(text.c_str())) == 0, !refused);
            if (refused) break;
            for (xmlNodePtr child = reference->children; child;) {
                xmlNodePtr next = child->next;
                if (child->type != XML_ELEMENT_NODE) {
                    xmlUnlinkNode(child);
                    xmlFreeNode(child);
                }
                child = next;
            }
            const std::string utf8 = UTF8(text);
            if (!utf8.empty())
                xmlAddChild(reference, xmlNewDocTextLen(reference->doc, X(utf8), static_cast<int>(utf8.size())));
            break;
        }
        default: {
            const std::u16string& name = kAttributeNames[random() % std::size(kAttributeNames)];
            const std::u16string value = refused ? kRefused[random() % std::size(kRefused)] : Text(random);
            const bool valid = !refused && name != u"a\u037E";
            ASSERT_EQ(host->SetNodeAttributeValue(TXString(name.c_str()), TXString(value.c_str())) == 0, valid);
            if (valid) xmlSetProp(reference, X(UTF8(name)), X(UTF8(value)));
            break;
        }
        }
    }
}

// Every query of the host's interface answers as the libxml2 tree does, for every node of a
// document up to 200 nodes and for 200 spread over a larger one (a node's value gathers its whole
// subtree, so asking every node of a deep document costs its size squared).
void ExpectSameAnswers(const std::vector<KCOMPtr<Korvane::IXMLNode>>& hosts, const std::vector<xmlNodePtr>& references) {
    const size_t stride = hosts.size() / 200 + 1;
    for (size_t i = 0; i < hosts.size(); i += stride) {
        Korvane::IXMLNode* host = hosts[i].Get();
        xmlNodePtr reference = references[i];
        TXString name, value;
        ASSERT_EQ(host->GetNodeName(name), 0);
        EXPECT_EQ(UTF8(name.GetWideString()), reinterpret_cast<const char*>(reference->name));
        ASSERT_EQ(host->GetNodeValue(value), 0);
        EXPECT_EQ(UTF8(value.GetWideString()), Owned(xmlNodeGetContent(reference)));
        for (const std::u16string& attribute : kAttributeNames) {
            const std::string utf8 = UTF8(attribute);
            const bool has = xmlValidateNameValue(X(utf8)) == 1 && xmlHasProp(reference, X(utf8));
            TXString read;
            ASSERT_EQ(host->GetNodeAttributeValue(TXString(attribute.c_str()), read) == 0, has) << utf8;
            if (has) {
                EXPECT_EQ(UTF8(read.GetWideString()), Owned(xmlGetProp(reference, X(utf8)))) << utf8;
            }
        }
        for (const std::u16string& child : kNames) {
            const std::string utf8 = UTF8(child);
            xmlNodePtr first = reference->children;
            while (first && (first->type != XML_ELEMENT_NODE || utf8 != reinterpret_cast<const char*>(first->name)))
                first = first->next;
            Korvane::IXMLNode* found = nullptr;
            ASSERT_EQ(host->FindChildNode(TXString(child.c_str()), &found) == 0, first != nullptr);
            if (!found) continue;
            TXString foundValue;
            found->GetNodeValue(foundValue);
            found->Release();
            EXPECT_EQ(UTF8(foundValue.GetWideString()), Owned(xmlNodeGetContent(first)));
        }
    }
}

// Documents built by random host operations are written byte for byte as libxml2 writes a tree
// of the same operations, from a few nodes to tens of thousands, deep (past libxml2's 30 levels
// of indentation) and wide; xmllint and the host read them back with the same contents, and a
// document read, changed further and written again still matches libxml2.
TEST_F(SimXMLTreeTest, DocumentsWriteAndAnswerAsALibxml2TreeOfTheSameOperations) {
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        if (seed % 8 == 0 && LeftToThePlainRun("the 8000-operation documents; the smaller ones run the same operations"))
            continue;
        std::mt19937 random(seed);
        const int operations = seed % 8 == 0 ? 8000 : static_cast<int>(random() % 1500);
        KCOMPtr<Korvane::IXMLDocumentFile> document(Korvane::IID_XMLDocumentFile);
        const std::u16string rootName = seed % 5 == 0 ? u"R\u00E9\U0001F600" : u"Root";
        ASSERT_EQ(document->CreateNewDocument(TXString(rootName.c_str())), 0);
        Doc reference(xmlNewDoc(X("1.0")));
        xmlDocSetRootElement(reference.get(), xmlNewDocNode(reference.get(), nullptr, X(UTF8(rootName)), nullptr));
        std::vector<KCOMPtr<Korvane::IXMLNode>> hosts;
        std::vector<xmlNodePtr> references;
        Korvane::IXMLNode* root = nullptr;
        ASSERT_EQ(document->GetRootNode(&root), 0);
        Pair(root, xmlDocGetRootElement(reference.get()), hosts, references);
        Mutate(random, operations, seed % 3 == 0 || seed % 16 == 8, hosts, references);
        if (HasFatalFailure()) return;
        const std::string name = "built" + std::to_string(seed) + ".xml";
        const std::string bytes = Written(document.Get(), name);
        ASSERT_EQ(bytes, Dump(reference.get()));
        ExpectSameAnswers(hosts, references);
        if (seed % 4 == 0) {
            EXPECT_EQ(RunTool({"xmllint", "--noout", fFolder + "/" + name}), 0);
        }

        // Read again by the host and by libxml2's parser: the same elements, attributes and texts
        // (indentation aside), and both go on alike.
        KCOMPtr<Korvane::IXMLDocumentFile> again(Korvane::IID_XMLDocumentFile);
        auto file = FileAt(name);
        ASSERT_EQ(again->ReadFromFile(file.Get()), 0);
        Doc parsed(KorvaneSim::ParseXMLDocument(bytes));
        ASSERT_TRUE(parsed);
        std::vector<KCOMPtr<Korvane::IXMLNode>> readHosts;
        std::vector<xmlNodePtr> readReferences;
        ASSERT_EQ(again->GetRootNode(&root), 0);
        Pair(root, xmlDocGetRootElement(parsed.get()), readHosts, readReferences);
        if (HasFatalFailure()) return;
        std::vector<xmlNodePtr> built;
        InOrder(xmlDocGetRootElement(reference.get()), built);
        ASSERT_EQ(readReferences.size(), built.size());
        for (size_t i = 0; i < built.size(); ++i) {
            EXPECT_STREQ(reinterpret_cast<const char*>(readReferences[i]->name),
                         reinterpret_cast<const char*>(built[i]->name));
            xmlAttrPtr made = built[i]->properties, read = readReferences[i]->properties;
            for (; made && read; made = made->next, read = read->next)
                EXPECT_EQ(Owned(xmlNodeListGetString(parsed.get(), read->children, 1)),
                          Owned(xmlNodeListGetString(reference.get(), made->children, 1)));
            EXPECT_TRUE(!made && !read);
            bool holdsText = false;
            for (xmlNodePtr child = built[i]->children; child; child = child->next)
                holdsText = holdsText || child->type == XML_TEXT_NODE;
            if (holdsText || !built[i]->children) {
                EXPECT_EQ(Owned(xmlNodeGetContent(readReferences[i])), Owned(xmlNodeGetContent(built[i])));
            }
        }
        ExpectSameAnswers(readHosts, readReferences);
        Mutate(random, operations / 4 + 1, false, readHosts, readReferences);
        if (HasFatalFailure()) return;
        ASSERT_EQ(Written(again.Get(), "again.xml"), Dump(parsed.get()));
        ExpectSameAnswers(readHosts, readReferences);
    }
}

// Texts and attribute values replaced many times over leave their old bytes behind, which the
// document gathers now and then; what it still holds is written as before.
TEST_F(SimXMLTreeTest, TextsReplacedManyTimesLeaveTheRestAsItWas) {
    KCOMPtr<Korvane::IXMLDocumentFile> document(Korvane::IID_XMLDocumentFile);
    ASSERT_EQ(document->CreateNewDocument("Root"), 0);
    Doc reference(xmlNewDoc(X("1.0")));
    xmlNodePtr root = xmlNewDocNode(reference.get(), nullptr, X(std::string("Root")), nullptr);
    xmlDocSetRootElement(reference.get(), root);
    KCOMPtr<Korvane::IXMLNode> hostRoot;
    Korvane::IXMLNode* raw = nullptr;
    ASSERT_EQ(document->GetRootNode(&raw), 0);
    hostRoot.Adopt(raw);
    std::vector<KCOMPtr<Korvane::IXMLNode>> hosts;
    std::vector<xmlNodePtr> references;
    for (const char* name : {"Kept", "Changed", "Other"}) {
        ASSERT_EQ(hostRoot->AddChildNode(name, &raw), 0);
        hosts.emplace_back().Adopt(raw);
        references.push_back(xmlNewChild(root, nullptr, X(std::string(name)), nullptr));
    }
    ASSERT_EQ(hosts[0]->SetNodeValue("kept <text>"), 0);
    ASSERT_EQ(hosts[0]->SetNodeAttributeValue("a", "kept \"value\""), 0);
    xmlAddChild(references[0], xmlNewDocText(reference.get(), X(std::string("kept <text>"))));
    xmlSetProp(references[0], X(std::string("a")), X(std::string("kept \"value\"")));
    for (int round = 0; round < 40; ++round) {
        const std::string text = std::string(100000 + round, static_cast<char>('a' + round % 26)) + "&" + std::to_string(round);
        const size_t at = 1 + round % 2;
        ASSERT_EQ(hosts[at]->SetNodeValue(TXString(text.c_str())), 0);
        ASSERT_EQ(hosts[at]->SetNodeAttributeValue("v", TXString(text.c_str())), 0);
        ASSERT_EQ(hosts[at]->SetNodeAttributeValue(round % 3 ? "w" : "v", "short"), 0);
        for (xmlNodePtr child = references[at]->children; child;) {
            xmlNodePtr next = child->next;
            xmlUnlinkNode(child);
            xmlFreeNode(child);
            child = next;
        }
        xmlAddChild(references[at], xmlNewDocText(reference.get(), X(text)));
        xmlSetProp(references[at], X(std::string("v")), X(text));
        xmlSetProp(references[at], X(std::string(round % 3 ? "w" : "v")), X(std::string("short")));
    }
    EXPECT_EQ(Written(document.Get(), "replaced.xml"), Dump(reference.get()));
    ExpectSameAnswers(hosts, references);
}

// The heap a document holds while it lives: a layout of 1,000 controls of 25 parameters each ("<Parameter Name=...>value</Parameter>", about 75
// bytes of text apiece) costs a few times its text, not the ten times a libxml2 tree of it does.
TEST_F(SimXMLTreeTest, ADocumentCostsAFewTimesItsText) {
    if (mallinfo2().arena == 0) GTEST_SKIP() << "the heap is not glibc's";
    auto inUse = [] {
        const struct mallinfo2 info = mallinfo2();
        return info.uordblks + info.hblkhd;
    };
    const size_t before = inUse();
    KCOMPtr<Korvane::IXMLDocumentFile> document(Korvane::IID_XMLDocumentFile);
    ASSERT_EQ(document->CreateNewDocument("RavidiDorodur"), 0);
    Korvane::IXMLNode* raw = nullptr;
    ASSERT_EQ(document->GetRootNode(&raw), 0);
    KCOMPtr<Korvane::IXMLNode> root, controls;
    root.Adopt(raw);
    ASSERT_EQ(root->AddChildNode("Controls", &raw), 0);
    controls.Adopt(raw);
    for (int i = 0; i < 1000; ++i) {
        KCOMPtr<Korvane::IXMLNode> control;
        ASSERT_EQ(controls->AddChildNode("Control", &raw), 0);
        control.Adopt(raw);
        control->SetNodeAttributeValue("name", TXString(("Control " + std::to_string(i)).c_str()));
        for (int p = 0; p < 25; ++p) {
            KCOMPtr<Korvane::IXMLNode> parameter;
            ASSERT_EQ(control->AddChildNode("Parameter", &raw), 0);
            parameter.Adopt(raw);
            parameter->SetNodeAttributeValue("Name", TXString(("parameter" + std::to_string(p)).c_str()));
            parameter->SetNodeValue(TXString(std::to_string(i * p).c_str()));
        }
    }
    const size_t held = inUse() - before;
    const std::string bytes = Written(document.Get(), "layout.xml");
    ASSERT_GT(bytes.size(), 1000u * 25 * 50);
    // Per parameter: its node, its text's node and its attribute, a few dozen bytes each, and
    // its texts once.
    EXPECT_LT(held, 4 * bytes.size()) << held;
}

// Elements too large to copy whole: one holding a CDATA section and elements, one a reference
// and elements, and one under 40 levels.
std::string LargeDocument() {
    std::string bytes = "<!DOCTYPE R SYSTEM \"r.dtd\"><R><s><![CDATA[c]]>";
    for (int i = 0; i < 300; ++i) bytes += "<t/>";
    bytes += "</s><u>&undeclared;";
    for (int i = 0; i < 300; ++i) bytes += "<v>w</v>";
    bytes += "</u>";
    for (int i = 0; i < 40; ++i) bytes += "<d>";
    for (int i = 0; i < 300; ++i) bytes += "<e a=\"\xC3\xA9&amp;\"/><!-- c --><?p i?>";
    for (int i = 0; i < 40; ++i) bytes += "</d>";
    return bytes + "</R>";
}

// A document read keeps what libxml2 keeps of it, written again as libxml2's XML writer writes
// its own parse (a document of an XHTML type too): the declaration's version and standalone flag,
// the document type, comments, instructions, CDATA sections, references to entities never
// declared, namespaces; it answers attribute queries as libxml2 does, declared defaults and
// namespaced names included, and takes changes alike, replacements that gather the texts into a
// new block among them.
TEST_F(SimXMLTreeTest, ReadDocumentsKeepWhatLibxml2KeepsAndAnswerAlike) {
    const std::string documents[] = {
        "<?xml version=\"1.0\" standalone=\"yes\"?>\n<!-- lead --><?pi data?><R><?empty?><a>x<![CDATA[<y>]]>z</a>"
        "<!-- c --><b/></R><!-- tail -->",
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" standalone=\"no\"?><R a='\xE9'>\xE9</R>",
        "<!DOCTYPE R [<!ATTLIST R d CDATA \"dflt\" p:q CDATA \"pq\"><!ELEMENT R ANY><!-- in -->]>\n"
        "<R x=\"1\"><R/></R>",
        "<!DOCTYPE R SYSTEM \"r.dtd\"><R>a&undeclared;b<c>&other;</c></R>",
        "<R xmlns=\"urn:d\" xmlns:p=\"urn:p\" p:a=\"1\" a=\"2\"><p:c xmlns:q=\"urn:q\" q:b=\"3\" xml:lang=\"en\">"
        "<p:d/></p:c><e xmlns=\"\"/><u:f xmlns:u=\"urn:p\" u:a=\"4\"/></R>",
        "<R>\n  <a>  </a>\n\t<b>t</b>  \r\n</R>",
        LargeDocument(),
        "<!DOCTYPE r SYSTEM \"r.dtd\"><r><a>x</a><c>keep me</c><b>&ref;</b></r>",
        // libxml2's own dump would add a <meta> element, id and xml:lang attributes.
        "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\" "
        "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\"><html xmlns=\"http://www.w3.org/1999/xhtml\" "
        "lang=\"en\"><head><title>t</title></head><body><p></p><br/><a name=\"n\">x</a></body></html>",
    };
    const char* attributes[] = {"a", "p:a", "d", "p:q", "q", "x", "b", "q:b", "lang", "xml:lang"};
    for (const std::string& bytes : documents) {
        SCOPED_TRACE(bytes);
        ASSERT_TRUE(WriteFileBytes(fFolder + "/in.xml", bytes));
        KCOMPtr<Korvane::IXMLDocumentFile> document(Korvane::IID_XMLDocumentFile);
        auto file = FileAt("in.xml");
        ASSERT_EQ(document->ReadFromFile(file.Get()), 0);
        Doc parsed(KorvaneSim::ParseXMLDocument(bytes));
        ASSERT_TRUE(parsed);
        EXPECT_EQ(Written(document.Get(), "out.xml"), Dump(parsed.get()));

        std::vector<KCOMPtr<Korvane::IXMLNode>> hosts;
        std::vector<xmlNodePtr> references;
        Korvane::IXMLNode* root = nullptr;
        ASSERT_EQ(document->GetRootNode(&root), 0);
        Pair(root, xmlDocGetRootElement(parsed.get()), hosts, references);
        for (size_t i = 0; i < hosts.size(); ++i) {
            TXString name, value;
            ASSERT_EQ(hosts[i]->GetNodeName(name), 0);
            EXPECT_EQ(UTF8(name.GetWideString()), reinterpret_cast<const char*>(references[i]->name));
            ASSERT_EQ(hosts[i]->GetNodeValue(value), 0);
            EXPECT_EQ(UTF8(value.GetWideString()), Owned(xmlNodeGetContent(references[i])));
            for (const char* attribute : attributes) {
                const bool has = xmlHasProp(references[i], X(attribute)) != nullptr;
                TXString read;
                ASSERT_EQ(hosts[i]->GetNodeAttributeValue(attribute, read) == 0, has) << attribute;
                if (has) {
                    EXPECT_EQ(UTF8(read.GetWideString()), Owned(xmlGetProp(references[i], X(attribute)))) << attribute;
                }
            }
        }
        // Changes: the first child's text replaced by 100 KB three times over, which gathers the
        // texts left behind into a new block, then an attribute set anew in each namespace the
        // names reach, texts replaced.
        if (hosts.size() > 1) {
            for (char fill : {'x', 'y', 'z'}) {
                const std::string text(100000, fill);
                ASSERT_EQ(hosts[1]->SetNodeValue(TXString(text.c_str())), 0);
                ReplaceText(references[1], text);
            }
        }
        for (size_t i = 0; i < hosts.size(); ++i) {
            for (const char* attribute : {"a", "p:a", "u:a", "xml:lang", "q:b", "new"}) {
                ASSERT_EQ(hosts[i]->SetNodeAttributeValue(attribute, "set"), 0);
                xmlSetProp(references[i], X(attribute), X(std::string("set")));
            }
            if (i % 2 == 1) {
                ASSERT_EQ(hosts[i]->SetNodeValue("new <text>"), 0);
                ReplaceText(references[i], "new <text>");
            }
        }
        EXPECT_EQ(Written(document.Get(), "changed.xml"), Dump(parsed.get()));
        for (size_t i = 0; i < hosts.size(); ++i) {
            TXString value;
            ASSERT_EQ(hosts[i]->GetNodeValue(value), 0);
            EXPECT_EQ(UTF8(value.GetWideString()), Owned(xmlNodeGetContent(references[i])));
        }
        TXString path;
        ASSERT_EQ(document->GetValueAtPath("R/$d", path), 0);
        EXPECT_EQ(UTF8(path.GetWideString()), xmlHasProp(xmlDocGetRootElement(parsed.get()), X(std::string("d")))
                                                   ? Owned(xmlGetProp(xmlDocGetRootElement(parsed.get()), X(std::string("d"))))
                                                   : "");
    }
}

// A text or attribute value longer than libxml2 takes is refused where the document stores it,
// and the document is as it was. The text is a mapping of zeros the refusal never reads.
TEST_F(SimXMLTreeTest, TextsLongerThanLibxml2TakesAreRefusedAndChangeNothing) {
    const size_t length = KorvaneSim::SimXMLTree::kLongestText + 1;
    void* zeros = mmap(nullptr, length, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    ASSERT_NE(zeros, MAP_FAILED);
    const std::string_view huge(static_cast<const char*>(zeros), length);
    auto tree = KorvaneSim::SimXMLTree::Create("r");
    ASSERT_TRUE(tree);
    const KorvaneSim::SimXMLTree::Index root = tree->Root();
    ASSERT_TRUE(tree->SetAttribute(root, "a", "kept"));
    ASSERT_TRUE(tree->ReplaceText(root, "kept"));
    std::string before, after;
    ASSERT_TRUE(tree->Serialize(before));
    EXPECT_FALSE(tree->ReplaceText(root, huge));
    EXPECT_FALSE(tree->SetAttribute(root, "a", huge));
    EXPECT_FALSE(tree->SetAttribute(root, "b", huge));
    ASSERT_TRUE(tree->Serialize(after));
    EXPECT_EQ(after, before);
    munmap(zeros, length);
}

// A read document holding every kind of node the tree keeps (a type with entities, comments and
// instructions beside the root, CDATA, entity references, namespaces), each element's texts
// replaced in turn, long and short, so that the store compacts many times: it writes as libxml2
// writes the same tree after the same replacements.
TEST_F(SimXMLTreeTest, ReadDocumentsOfEveryNodeKindKeepTheirTextsPastCompaction) {
    const std::string xml =
        "<?xml version=\"1.0\"?>\n<!DOCTYPE r [<!ENTITY e \"entity text\"><!ATTLIST r d CDATA \"dflt\">]>\n"
        "<!-- before --><?pi before?>\n<r xmlns:p=\"urn:p\" p:a=\"1\">head<![CDATA[<cdata>]]>&e;<!-- c --><?p data?>"
        "<a>one&e;<![CDATA[two]]><b>inner&amp;<!--x--></b>tail</a><p:c p:x=\"&lt;\">&e;</p:c><d/></r>\n"
        "<!-- after --><?pi after?>\n";
    Doc reference(xmlReadMemory(xml.data(), static_cast<int>(xml.size()), "r.xml", nullptr, 0));
    ASSERT_TRUE(reference);
    Doc source(xmlReadMemory(xml.data(), static_cast<int>(xml.size()), "r.xml", nullptr, 0));
    const std::shared_ptr<KorvaneSim::SimXMLTree> tree = KorvaneSim::SimXMLTree::FromLibXML(source.get());
    ASSERT_TRUE(tree);
    std::string bytes;
    ASSERT_TRUE(tree->Serialize(bytes));
    ASSERT_EQ(bytes, Dump(reference.get()));
    std::vector<xmlNodePtr> references;
    InOrder(xmlDocGetRootElement(reference.get()), references);
    using Index = KorvaneSim::SimXMLTree::Index;
    std::vector<Index> elements;
    std::function<void(Index)> walk = [&](Index element) {
        elements.push_back(element);
        for (Index child = tree->FirstElement(element); child != KorvaneSim::SimXMLTree::kNone; child = tree->NextElement(child))
            walk(child);
    };
    walk(tree->Root());
    ASSERT_EQ(elements.size(), references.size());
    ASSERT_GE(elements.size(), 2u);
    std::mt19937 random(7);
    for (int round = 0; round < 60; ++round) {
        const size_t at = random() % elements.size();
        const size_t length = round % 3 == 0 ? 300000 : random() % 40;
        std::string text(length, static_cast<char>('a' + round % 26));
        text += "<&>\"" + std::to_string(round);
        ASSERT_TRUE(tree->ReplaceText(elements[at], text));
        ReplaceText(references[at], text);
        if (round % 4 == 0) {
            ASSERT_TRUE(tree->SetAttribute(elements[at], "v", text));
            xmlSetProp(references[at], X(std::string("v")), X(text));
        }
        ASSERT_TRUE(tree->Serialize(bytes));
        ASSERT_EQ(bytes, Dump(reference.get())) << "round " << round;
    }
}

}  // namespace
