// The host's XML documents with each allocation of an operation failing in turn, the store's own
// (operator new) and libxml2's: an operation that answers failure has changed nothing the
// document writes, one that answers success has done all it was asked, a document written with
// success holds every text, and nothing is thrown into the module.
#include <gtest/gtest.h>

#include <libxml/xmlerror.h>
#include <libxml/xmlmemory.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include "AllocationSweep.h"
#include "CountedNew.h"
#include "HostFixture.h"
#include "TestFiles.h"
#include "korvane/IFileIdentifier.h"
#include "korvane/IXMLDocumentFile.h"
#include "sdk/KCOM.h"
#include "sdk/TXString.h"

namespace {

class SimXMLStoreAllocationTest : public HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        fFolder = MakeTemporaryFolder("xmlstorealloc");
        ASSERT_FALSE(fFolder.empty());
    }
    KCOMPtr<Korvane::IFileIdentifier> FileAt(const std::string& name) {
        KCOMPtr<Korvane::IFileIdentifier> file(Korvane::IID_FileIdentifier);
        file->SetFromFullPath(TXString((fFolder + "/" + name).c_str()));
        return file;
    }
    // The document's bytes; empty when it answers failure.
    std::string Written(Korvane::IXMLDocumentFile* document) {
        auto file = FileAt("out.xml");
        std::remove((fFolder + "/out.xml").c_str());
        if (document->WriteToFile(file.Get(), 0) != 0) return std::string();
        return ReadFileBytes(fFolder + "/out.xml");
    }
    std::string fFolder;
};

// A document of a root and two children, "a" and "c", with a short text and attribute on "c".
struct Built {
    KCOMPtr<Korvane::IXMLDocumentFile> document{Korvane::IID_XMLDocumentFile};
    KCOMPtr<Korvane::IXMLNode> root, a, c;
    Built() {
        Korvane::IXMLNode* raw = nullptr;
        EXPECT_EQ(document->CreateNewDocument("r"), 0);
        EXPECT_EQ(document->GetRootNode(&raw), 0);
        root.Adopt(raw);
        EXPECT_EQ(root->AddChildNode("a", &raw), 0);
        a.Adopt(raw);
        EXPECT_EQ(root->AddChildNode("c", &raw), 0);
        c.Adopt(raw);
        EXPECT_EQ(c->SetNodeValue("keep me"), 0);
        EXPECT_EQ(c->SetNodeAttributeValue("v", "kept"), 0);
    }
};

// Every operation that changes a document, from a state where its third replacement of 100 KB
// gathers the texts left behind into a new block.
TEST_F(SimXMLStoreAllocationTest, OperationsThatAnswerFailureChangeNothing) {
    const TXString big[] = {TXString(std::string(100000, 'x').c_str()), TXString(std::string(100000, 'y').c_str()),
                            TXString(std::string(100000, 'z').c_str())};
    struct Case {
        const char* name;
        std::function<void(Built&)> setUp;
        std::function<int32_t(Built&)> operation;
    };
    const Case cases[] = {
        {"a text replaced past the compaction threshold",
         [&](Built& d) {
             EXPECT_EQ(d.a->SetNodeValue(big[0]), 0);
             EXPECT_EQ(d.a->SetNodeValue(big[1]), 0);
         },
         [&](Built& d) { return d.a->SetNodeValue(big[2]); }},
        {"a text cleared past the compaction threshold",
         [&](Built& d) {
             EXPECT_EQ(d.a->SetNodeValue(big[0]), 0);
             EXPECT_EQ(d.a->SetNodeValue(big[1]), 0);
         },
         [&](Built& d) { return d.a->SetNodeValue(""); }},
        {"an attribute value replaced past the compaction threshold",
         [&](Built& d) {
             EXPECT_EQ(d.a->SetNodeAttributeValue("v", big[0]), 0);
             EXPECT_EQ(d.a->SetNodeAttributeValue("v", big[1]), 0);
         },
         [&](Built& d) { return d.a->SetNodeAttributeValue("v", big[2]); }},
        {"a new attribute", [](Built&) {}, [](Built& d) { return d.c->SetNodeAttributeValue("w", "new"); }},
        {"a new child element",
         [](Built&) {},
         [](Built& d) {
             Korvane::IXMLNode* child = nullptr;
             const int32_t answer = d.c->AddChildNode("d", &child);
             if (answer == 0) child->Release();
             return answer;
         }},
        {"the document settings", [](Built&) {}, [](Built& d) { return d.document->SetDocumentSettings(1, 2); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string before, after;
        {
            Built d;
            c.setUp(d);
            before = Written(d.document.Get());
            ASSERT_EQ(c.operation(d), 0);
            after = Written(d.document.Get());
            ASSERT_FALSE(after.empty());
        }
        SweepAllocationFailures([&](uint64_t n) -> bool {
            Built d;
            c.setUp(d);
            gNew.calls = 0;
            gNew.failAt = n;
            const int32_t answer = c.operation(d);  // a host entry: nothing may be thrown out of it
            const bool reached = gNew.calls >= n;
            gNew.failAt = 0;
            EXPECT_EQ(Written(d.document.Get()), answer == 0 ? after : before) << "allocation " << n;
            return reached;
        });
    }
}

// libxml2's allocator, failing at its n-th call once armed.
struct LibXMLCounter {
    uint64_t calls = 0, failAt = 0;
    bool Fails() { return failAt && ++calls == failAt; }
};
LibXMLCounter gLibXML;
void* FailingMalloc(size_t size) { return gLibXML.Fails() ? nullptr : std::malloc(size); }
void* FailingRealloc(void* p, size_t size) { return gLibXML.Fails() ? nullptr : std::realloc(p, size); }
char* FailingStrdup(const char* text) { return gLibXML.Fails() ? nullptr : strdup(text); }
void Free(void* p) { std::free(p); }
void IgnoreError(void*, const char*, ...) {}
void IgnoreStructuredError(void*, xmlErrorPtr) {}

// A document read with every kind of node the host keeps (an element too large to copy whole
// among them) written while libxml2's allocations fail in turn: the host answers failure, or
// success with every byte.
TEST_F(SimXMLStoreAllocationTest, WritingAnswersFailureRatherThanLoseText) {
    std::string bytes =
        "<?xml version=\"1.0\"?>\n<!DOCTYPE r SYSTEM \"r.dtd\"><r xmlns:p=\"urn:p\" p:a=\"v&amp;w\" b=\"\xC3\xA9\">"
        "<a>text &lt;t&gt;</a><!-- comment --><?pi data?><?empty?><b><![CDATA[cdata]]>&ref;</b><big>";
    for (int i = 0; i < 140; ++i) bytes += "<e n=\"" + std::to_string(i) + "\">t" + std::to_string(i) + "</e>";
    bytes += "</big></r>";
    ASSERT_TRUE(WriteFileBytes(fFolder + "/in.xml", bytes));
    KCOMPtr<Korvane::IXMLDocumentFile> document(Korvane::IID_XMLDocumentFile);
    auto file = FileAt("in.xml");
    ASSERT_EQ(document->ReadFromFile(file.Get()), 0);
    const std::string whole = Written(document.Get());
    ASSERT_NE(whole.find("<e n=\"139\">t139</e>"), std::string::npos);

    xmlFreeFunc freeFunc = nullptr;
    xmlMallocFunc mallocFunc = nullptr;
    xmlReallocFunc reallocFunc = nullptr;
    xmlStrdupFunc strdupFunc = nullptr;
    ASSERT_EQ(xmlMemGet(&freeFunc, &mallocFunc, &reallocFunc, &strdupFunc), 0);
    // libxml2 reports each failed allocation; the answers are what is checked.
    const xmlGenericErrorFunc genericError = xmlGenericError;
    void* const genericContext = xmlGenericErrorContext;
    const xmlStructuredErrorFunc structuredError = xmlStructuredError;
    void* const structuredContext = xmlStructuredErrorContext;
    xmlSetGenericErrorFunc(nullptr, &IgnoreError);
    xmlSetStructuredErrorFunc(nullptr, &IgnoreStructuredError);
    ASSERT_EQ(xmlMemSetup(&Free, &FailingMalloc, &FailingRealloc, &FailingStrdup), 0);
    SweepAllocationFailures([&](uint64_t n) -> bool {
        gLibXML = {0, n};
        auto out = FileAt("out.xml");
        const int32_t answer = document->WriteToFile(out.Get(), 0);
        const bool reached = gLibXML.calls >= n;
        gLibXML = {};
        if (answer == 0) {
            EXPECT_EQ(ReadFileBytes(fFolder + "/out.xml"), whole) << "allocation " << n;
        }
        return reached;
    });
    xmlMemSetup(freeFunc, mallocFunc, reallocFunc, strdupFunc);
    xmlSetGenericErrorFunc(genericContext, genericError);
    xmlSetStructuredErrorFunc(structuredContext, structuredError);
    EXPECT_EQ(Written(document.Get()), whole);
}

}  // namespace
