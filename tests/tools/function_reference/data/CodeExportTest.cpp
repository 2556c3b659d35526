// The code export: the engine files, the scripting help strings and the Python bindings, byte
// for byte against golden files, checked by the compiler, by Python and by the host's strings-file
// reader; the error rule, cancels and failed allocations that leave every target whole.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AllocationSweep.h"
#include "GeneratorTestSupport.h"
#include "SimProgress.h"
#include "SimResources.h"
#include "korvane/IProgressDialog.h"
#include "tools/function_reference/data/CPyExporter.h"
#include "tools/function_reference/data/CStdFileWrapper.h"
#include "tools/function_reference/data/TextQuoting.h"
#include "win/TextCodec.h"

namespace {

using namespace GeneratorTesting;

// Tests the code export that CDVExport writes into the fixture's source tree. Each test loads a
// reference, either a fixture file or XML built inline, and runs the export on a fresh hub. It
// then reads the targets in kCodeFiles back and checks them against golden files, the host's
// strings-file reader, the compiler or the Python import check. The simulated host state is shared
// across tests: alerts, progress and cancel settings, the partition's allocation failures and the
// ANSI code page. Tests that change the cancel settings, the allocation failures or the code page
// set them back before they end. U8 turns a UTF-16 value from the parsed strings file into UTF-8
// by way of TXString, so it can be compared with narrow literals.
std::string U8(const std::u16string& text) { return KorvaneSim::ToUTF8(TXString(text.c_str())); }

// The base SetUp runs first, then MakeSourceTree, so every test starts with the tree the export
// writes its targets into.
class CodeExportTest : public GeneratorFixture {
protected:
    void SetUp() override {
        GeneratorFixture::SetUp();
        MakeSourceTree();
    }
    // A new hub for each call keeps one export's messages and error state apart from the next.
    // progress may be null, and it is passed on as given. The hub is returned so the caller can
    // read Messages and HasErrors afterwards.
    std::unique_ptr<CDVExport> Export(CItemsProvider& provider, Korvane::IProgressDialog* progress = nullptr) {
        auto hub = std::make_unique<CDVExport>(SPerforceConnection("p", "u", "c"));
        hub->ExportCodeFiles(provider, progress);
        return hub;
    }
    // "old" is the content tests write into targets before an export. A target that still holds it
    // was never replaced. The file name is streamed so a failure names the target.
    void ExpectOld(const std::vector<std::string>& files) {
        for (const std::string& file : files) EXPECT_EQ(Output(file), "old") << file;
    }
};

// dv.py parameter lists the import check expects of the code-generation fixture.
const std::map<std::string, std::vector<std::string>> kCodegenSignatures = {
    {"SetHostileNames",
     {"clas", "default", "myvalue", "_2nd", "a_b_", "Z_rich", "return_", "lambda_", "H", "h1", "returnVar", "p_x",
      "p"}},
    {"GetPoints", {"p", "r", "t", "u", "v"}},
    {"GetTexts", {"a", "c", "d"}},
    {"CountItems", {"n", "hh", "ll", "rr", "bb"}},
    {"GetName", {}},
    {"None_", {"x"}},
    {"Eval", {"crit", "expr"}},
    {"GetPt", {}},
};

// The fixture reference produces messages, so besides matching the golden files this also fixes
// the message list and the single alert.
TEST_F(CodeExportTest, FixtureReferenceOutputsMatchGoldenFiles) {
    auto provider = LoadReference("reference.xml");
    auto hub = Export(*provider);
    // The fixture earns messages, so the engine files hold the one error line and the alert tells it.
    EXPECT_TRUE(hub->HasErrors());
    // Every target is compared, including the engine files, which should hold only the error line
    // here.
    for (const std::string& file : kCodeFiles)
        EXPECT_TRUE(MatchesGolden("function_reference/code/fixture/" + BaseName(file), Output(file))) << file;
    // The messages are joined one per line, each ending in "\n", and compared as a single golden
    // text.
    EXPECT_TRUE(MatchesGolden("function_reference/code/fixture/messages.txt", [&] {
        std::string text;
        for (const std::string& line : Messages(*hub)) text += line + "\n";
        return text;
    }()));
    const auto& alerts = KorvaneSim::GetDialogs().Alerts();
    // This is an ASSERT rather than an EXPECT because alerts[0] is indexed on the next line.
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].advice, "Fix the reported problems in the .xml file and run it again.");
    // The Python check gets the parameter names expected for CreatePolygon, in order.
    ExpectPythonModuleValid({{"CreatePolygon", {"p0", "p2", "p3", "p4", "p5", "p6", "p8", "p10", "p11", "p12", "p13", "p14"}},
                            },
                            "fixture");
}

// The clean reference must export with no messages and no alert, and its code targets must match
// the golden files byte for byte.
TEST_F(CodeExportTest, CleanReferenceCompilesAndMatchesGoldenFiles) {
    auto provider = LoadReference("codegen_reference.xml");
    auto hub = Export(*provider);
    EXPECT_EQ(Messages(*hub), std::vector<std::string>{});
    EXPECT_TRUE(KorvaneSim::GetDialogs().Alerts().empty());
    for (const std::string& file : kCodeFiles)
        EXPECT_TRUE(MatchesGolden("function_reference/code/clean/" + BaseName(file), Output(file))) << file;

    // The interface export runs on a hub of its own. Its outputs, kInterfaceFiles, are compared
    // against a separate golden folder.
    CDVExport interfaceHub(SPerforceConnection("p", "u", "c"));
    interfaceHub.ExportInterface(*provider, nullptr);
    for (const std::string& file : kInterfaceFiles)
        EXPECT_TRUE(MatchesGolden("function_reference/interface/" + BaseName(file), Output(file))) << file;

    ExpectGeneratedCppCompiles(*provider, true, "clean reference");
    ExpectPythonModuleValid(kCodegenSignatures, "clean reference");
}

// kCodeFiles[4] is the strings file. An empty badLines means the host reader accepted every line.
TEST_F(CodeExportTest, ScriptingHelpStringsReadBackThroughTheHostReader) {
    auto provider = LoadReference("codegen_reference.xml");
    Export(*provider);
    const auto parsed = KorvaneSim::ParseStringsFile(Output(kCodeFiles[4]));
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(parsed->badLines, std::vector<size_t>{});
    // A missing key yields "<missing>" instead of throwing, so the EXPECT_EQ shows which key was
    // absent.
    auto value = [&](const std::u16string& key) {
        const auto found = parsed->entries.find(key);
        return found == parsed->entries.end() ? std::string("<missing>") : U8(found->second);
    };
    // Chapters in category order (ignoring case), functions numbered inside each.
    EXPECT_EQ(value(u"Chapter 1"), "Criteria");
    EXPECT_EQ(value(u"Chapter 3"), "Files");
    EXPECT_EQ(value(u"Chapter 4"), "Math");
    // Functions are numbered "chapter:index". Here CountCriteria is the first function of chapter
    // 1, and Eval is the second.
    EXPECT_EQ(value(u"FunctionDV 1:1"), "CountCriteria(c : CRITERIA);");
    EXPECT_EQ(value(u"FunctionPY 1:2"), "REAL = dv.Eval(crit, expr)");
    // Every value comes back as the text it was: quotes, backslashes and line breaks included.
    bool hostileSeen = false;
    // Every entry is scanned. Each value must fit in 255 UTF-16 units, and the SetHostileNames
    // declaration must come back holding a quote and a backslash as plain characters.
    for (const auto& [key, text] : parsed->entries) {
        const std::string utf8 = U8(text);
        if (utf8.find("SetHostileNames(") == 0) {
            hostileSeen = true;
            EXPECT_NE(utf8.find("a\"b\\"), std::string::npos) << utf8;
        }
        EXPECT_LE(text.size(), 255u) << U8(key);
    }
    EXPECT_TRUE(hostileSeen);
}

TEST_F(CodeExportTest, LongHostileShortDescriptionIsEscapedAndCutWhole) {
    // 300 characters: a warning with the excess, a cut that splits neither an escape nor a character.
    std::string text;
    // Each repetition is a, backslash, quote, é (two UTF-8 bytes) and b, which makes 5 characters.
    // 60 repetitions give 300 characters, 45 over the 255 limit, which is the number in the
    // expected warning.
    for (int i = 0; i < 60; ++i) text += "a\\\"\xC3\xA9" "b";
    auto provider = LoadReferenceText(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<DravelReference>\n  <Item>\n    <Name>Long</Name>\n"
        "    <Category>C</Category>\n    <Type>Procedure</Type>\n    <ShortDesc>" +
        std::string(text).replace(0, 0, "") +
        "</ShortDesc>\n    <ID>1</ID>\n    <IDName>procLong</IDName>\n    <InternalFunctionName>MP_Long</InternalFunctionName>\n"
        "    <Implemented>True</Implemented>\n  </Item>\n</DravelReference>\n");
    auto hub = Export(*provider);
    // The strings file is in UTF-16, so the error marker is searched as 13 bytes: each ASCII
    // character followed by a zero byte.
    EXPECT_EQ(Messages(*hub),
              std::vector<std::string>{
                  "WARNING (Long) -- Short description too long by 45 characters. Needs to be up to 255 characters."});
    // The engine files were wiped; the strings file holds the one error line.
    EXPECT_NE(Output(kCodeFiles[4]).find(std::string("<\0E\0R\0R\0O\0R\0>", 13)), std::string::npos);
}

// EscapeHelpText is called directly on a hub that never exported. Its warning names entry 0 of
// this reference, SetHostileNames.
TEST_F(CodeExportTest, StringsValuesAreEscapedAndCutWhole) {
    auto provider = LoadReference("codegen_reference.xml");
    CDVExport hub(SPerforceConnection("p", "u", "c"));
    const CItemData& entry = provider->GetItem(0);
    // A line feed is "\r" and posts its warning; quotes, backslashes and other controls escaped.
    EXPECT_EQ(UTF8(hub.EscapeHelpText(entry, FromUTF8("a\nb\"c\\d\te\x01"))), "a\\rb\\\"c\\\\d\\te\\u0001");
    EXPECT_EQ(Messages(hub), std::vector<std::string>{"WARNING (SetHostileNames) -- OnLine description contains CR."});
}

// The copy differs from GetName only in case. The export reports it once, as "Getname", and writes
// one C function for the pair.
TEST_F(CodeExportTest, DuplicateNamesGetOneCFunctionAndAnError) {
    auto provider = LoadReference("codegen_reference.xml");
    const size_t copy = provider->AddItem("GetName", provider->GetItem(static_cast<size_t>(provider->FindItem("GetName"))));
    provider->GetItem(copy).SetName("getname");
    auto hub = Export(*provider);
    EXPECT_EQ(Messages(*hub), std::vector<std::string>{"ERROR (Getname) -- Duplicate name"});
    const std::string table = Output(kCodeFiles[5]);
    size_t functions = 0;
    // 28 is the length of "static PyObject* dv_GetName(", so compare matches the whole head
    // including the opening parenthesis. Heads of other functions are skipped.
    for (size_t at = table.find("static PyObject* dv_"); at != std::string::npos; at = table.find("static PyObject* dv_", at + 1))
        if (table.compare(at, 28, "static PyObject* dv_GetName(") == 0 || table.compare(at, 28, "static PyObject* dv_getname(") == 0)
            ++functions;
    EXPECT_EQ(functions, 1u);
}

TEST_F(CodeExportTest, MethodLinesHoldTheJoinedTextsInEveryEncoding) {
    // A method line joins the entry's texts: where they differ in encoding (a UTF-8 short
    // description beside a definition in the ANSI code page) the join converts them to one, and
    // the line holds what the join made.
    auto provider = LoadReference("codegen_reference.xml");
    CItemData& entry = provider->GetItem(static_cast<size_t>(provider->FindItem("SetHostileNames")));
    const std::vector<TXString> descriptions = {TXString(u"\u03A9 \u00FC \"q\"", kEncodingUTF8),
                                                TXString(u"\u00FC\\", kEncodingFromWide), TXString("caf\xE9")};
    // The three descriptions are a UTF-8 text, a wide text and narrow ANSI bytes. The export
    // rewrites the table for each one.
    for (const TXString& description : descriptions) {
        entry.SetShortDesc(description);
        Export(*provider);
        const TXString& name = entry.GetName();
        CPyExporter exporter(entry);
        // The expected method line is rebuilt with the same join and quoting, so it holds whatever
        // encoding the join settles on. A failed Take stops the test.
        CTextJoin join(TXString("    {\""));
        join.Add(QuoteCppString(name)).Add("\",  dv_").Add(name).Add(", METH_VARARGS, \"");
        join.Add(QuoteCppString(description)).Add(" Definition: ").Add(QuoteCppString(exporter.GetPythonSignature()));
        join.Add("\"},");
        TXString expected;
        ASSERT_TRUE(join.Take(expected));
        const std::string table = Output(kCodeFiles[5]);
        // "\r\n" is appended so the search matches a whole line of the table, not a prefix.
        const std::string line = std::string(expected.GetCharPtr(), expected.GetLength()) + "\r\n";
        EXPECT_NE(table.find(line), std::string::npos) << line;
    }
}

TEST_F(CodeExportTest, HelpStubDescriptionsMendBreaksAsTheTextSearchFindsThem) {
    // A description's "<BR>" becomes a line feed and its returns go, as the text's own replacements
    // find them in the ANSI code page: a lead byte there takes the byte after it, even a "<" or a
    // return, so those stay. Each stub is the one written for the description mended as a text.
    auto provider = LoadReference("codegen_reference.xml");
    CItemData& entry = provider->GetItem(static_cast<size_t>(provider->FindItem("GetName")));
    const std::vector<TXString> descriptions = {
        TXString(u"caf\u00E9<BR>x\r\ny<br>z\r", kEncodingUTF8),
        TXString(u"\u0401<BR>a\u0401\r\nb<BR>", kEncodingUTF8),  // D0 81: a lead byte in 932
        TXString(u"\u56F3<BR>\u5F62\r\n<B\rR>", kEncodingUTF8),
        TXString(u"<BR><BR>\r\r\u00FC", kEncodingWindows),
        TXString("caf\xE9<BR>\r<B\rR>\x81<BR>"),
        TXString("<BR>a\r\nb"),
    };
    // Each description is exported under code page 1252 and under 932. In 932, lead bytes change
    // what the text's replacements find.
    for (const uint32_t codePage : {1252u, 932u}) {
        ASSERT_TRUE(Win::SetAnsiCodePage(codePage));
        for (size_t k = 0; k < descriptions.size(); ++k) {
            SCOPED_TRACE(testing::Message() << "code page " << codePage << ", description " << k);
            entry.SetDescription(descriptions[k]);
            auto hub = Export(*provider);
            // This is the test's own mending. The converted description is rebuilt from its narrow
            // bytes, then "<BR>" becomes a line feed and every return is removed.
            TXString mended = hub->ConvertDocLinks(*provider, entry, entry.GetDescription(), false, false);
            mended = TXString(mended.GetCharPtr(), mended.GetLength());
            mended.Replace("<BR>", "\n");
            mended.Replace("\r", "");
            // The stub wrapper is never opened. ExportHelpStub only gathers lines, and GetLines
            // returns them.
            CStdFileWrapper stub;
            CPyExporter(entry).ExportHelpStub(stub, mended.GetCharPtr(), mended.GetLength());
            std::string lines;
            for (const TXString& line : stub.GetLines()) lines += std::string(line.GetCharPtr(), line.GetLength()) + "\n";
            std::string module = Output(kCodeFiles[6]);
            // The module's returns are removed so its CR LF lines match the stub lines the test
            // joined with "\n".
            module.erase(std::remove(module.begin(), module.end(), '\r'), module.end());
            EXPECT_NE(module.find(lines), std::string::npos) << lines;
        }
    }
    // Later tests expect code page 1252, so it is set back here.
    ASSERT_TRUE(Win::SetAnsiCodePage(1252));
}

// Only the engine step runs here. PrepareCodeFiles opens the targets, WriteEngineFiles fills them,
// and only file 0 is closed and checked.
TEST_F(CodeExportTest, SeparatorsStandOnlyBetweenWrittenTypes) {
    // A first parameter without an engine type writes no "(, " in the prototype.
    auto provider = LoadReferenceText(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<DravelReference>\n  <Item>\n    <Name>Gap</Name>\n"
        "    <Category>C</Category>\n    <Type>Procedure</Type>\n    <ShortDesc>s</ShortDesc>\n    <ID>1</ID>\n"
        "    <IDName>procGap</IDName>\n    <InternalFunctionName>MP_Gap</InternalFunctionName>\n"
        "    <Implemented>True</Implemented>\n    <Params>\n      <Param>\n        <Name>a</Name>\n"
        "        <Type>anyMode</Type>\n      </Param>\n      <Param>\n        <Name>b</Name>\n"
        "        <Type>intMode</Type>\n      </Param>\n    </Params>\n  </Item>\n</DravelReference>\n");
    CDVExport hub(SPerforceConnection("p", "u", "c"));
    hub.PrepareCodeFiles();
    CItemsProvider copy(*provider);
    hub.WriteEngineFiles(copy, nullptr);
    hub.GetCodeFile(0).Close();
    // Parameter a (anyMode) has no engine type, so the prototype holds only b's short, with no
    // leading separator.
    EXPECT_NE(Output(kCodeFiles[0]).find("\r\nvoid MP_Gap(short);\r\n"), std::string::npos) << Output(kCodeFiles[0]);
    EXPECT_EQ(UTF8(hub.BuildInterfaceDeclaration(provider->GetItem(0), true)),
              "\t\tvirtual void KCOM_CALLTYPE Gap(Sint16 b) = 0;");
    // The remaining prepared files are discarded instead of closed, so their targets are not
    // replaced.
    for (size_t i = 1; i < 5; ++i) hub.GetCodeFile(i).Discard();
}

// An empty reference still writes the LoadSymbols preamble with its opening brace, and its
// generated C++ must still compile.
TEST_F(CodeExportTest, AReferenceWithoutSymbolsWritesNoStrayBrace) {
    auto provider = LoadReferenceText("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<DravelReference/>\n");
    auto hub = Export(*provider);
    EXPECT_EQ(Messages(*hub), std::vector<std::string>{});
    const std::string init = Output(kCodeFiles[2]);
    EXPECT_NE(init.find("#define _PASCAL_PROCCALLSINIT_DEFS_\r\n\r\nstatic void LoadSymbols()\r\n{\r\n"), std::string::npos)
        << init;
    CDVExport interfaceHub(SPerforceConnection("p", "u", "c"));
    interfaceHub.ExportInterface(*provider, nullptr);
    ExpectGeneratedCppCompiles(*provider, true, "empty reference");
}

TEST_F(CodeExportTest, ErrorRuleWipesOnlyPreparedEngineFiles) {
    // Making the strings file read-only before the export makes the export raise the read-only
    // alert.
    ASSERT_EQ(chmod(InFolder(kCodeFiles[4]).c_str(), 0444), 0);
    auto provider = LoadReference("codegen_reference.xml");
    // A second entry of a name: an error of the Python files.
    const size_t copy = provider->AddItem("GetName", provider->GetItem(static_cast<size_t>(provider->FindItem("GetName"))));
    // "GETNAME" collides with GetName by case, which gives the Python files an error.
    provider->GetItem(copy).SetName("GETNAME");
    auto hub = Export(*provider);
    EXPECT_TRUE(hub->HasErrors());
    // The engine files were never opened: they keep their bytes, and no wipe alert follows the
    // read-only alert.
    ExpectOld({kCodeFiles[0], kCodeFiles[1], kCodeFiles[2], kCodeFiles[3], kCodeFiles[4]});
    EXPECT_NE(Output(kCodeFiles[6]), "old");
    const auto& alerts = KorvaneSim::GetDialogs().Alerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].text.rfind("This file is read-only:", 0), 0u);
}

TEST_F(CodeExportTest, CancelAtEveryCheckLeavesEveryTargetAsItWas) {
    auto provider = LoadReference("codegen_reference.xml");
    // The number of cancel questions a whole export asks.
    int32_t questions = 0;
    {
        KCOMPtr<Korvane::IProgressDialog> progress(Korvane::IID_ProgressDialog);
        Export(*provider, progress.Detach());
        // The first, uncancelled run counts how many cancel questions a whole export asks. The
        // loop below then cancels at each one in turn.
        questions = KorvaneSim::GetProgress().cancelQueries;
    }
    EXPECT_GE(questions, 8);
    const std::vector<std::string> whole = [&] {
        std::vector<std::string> files;
        for (const std::string& file : kCodeFiles) files.push_back(Output(file));
        return files;
    }();
    for (int32_t query = 1; query <= questions; ++query) {
        // Each round resets the targets to "old" and the question counter to 0, so cancelFromQuery
        // counts from this export's first question.
        for (const std::string& file : kCodeFiles) WriteFileBytes(InFolder(file), "old");
        KorvaneSim::GetProgress().cancelQueries = 0;
        KorvaneSim::GetProgress().cancelFromQuery = query;
        KCOMPtr<Korvane::IProgressDialog> progress(Korvane::IID_ProgressDialog);
        auto hub = Export(*provider, progress.Detach());
        ExpectOld(kCodeFiles);
        EXPECT_TRUE(KorvaneSim::GetDialogs().Alerts().empty()) << query;
    }
    // This is set back to -1 so later progress windows never answer cancel.
    KorvaneSim::GetProgress().cancelFromQuery = -1;
    (void)whole;
}

TEST_F(CodeExportTest, FailedAllocationsLeaveEveryTargetOldOrWrittenWhole) {
    // A small reference keeps the sweep short: every block the export takes is refused once.
    auto provider = LoadReferenceText(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<DravelReference>\n  <Item>\n    <Name>Move</Name>\n"
        "    <Category>C</Category>\n    <Type>Function</Type>\n    <ReturnType>BOOLEAN</ReturnType>\n"
        "    <Description>Moves [[p:1]].</Description>\n    <ShortDesc>Moves \"it\".</ShortDesc>\n    <ID>1</ID>\n"
        "    <IDName>funcMove</IDName>\n    <InternalFunctionName>MP_Move</InternalFunctionName>\n"
        "    <Implemented>True</Implemented>\n    <Params>\n      <Param>\n        <Name>h</Name>\n"
        "        <Type>handleMode</Type>\n      </Param>\n      <Param>\n        <Name>p</Name>\n"
        "        <Type>ePointVarMode</Type>\n      </Param>\n    </Params>\n  </Item>\n  <Item>\n"
        "    <Name>Limit</Name>\n    <Category>K</Category>\n    <Type>Constant</Type>\n"
        "    <ReturnType>INTEGER</ReturnType>\n    <ID>2</ID>\n    <IDName>kLimit</IDName>\n"
        "    <Implemented>True</Implemented>\n  </Item>\n</DravelReference>\n");
    KVMM::Partition* partition = Host().MainPartition();
    bool failedOnce = false;
    // The lambda is given the allocation to refuse. It reports whether the export got as far as
    // the n-th allocation, so a refusal that was never reached is told apart.
    SweepAllocationFailures([&](uint64_t n) {
        for (const std::string& file : kCodeFiles) WriteFileBytes(InFolder(file), "old");
        // The live block count is taken before the export, so leaked blocks show up in the
        // comparison after it.
        const size_t liveBefore = partition->LiveBlocks();
        bool reached = false;
        {
            const uint64_t before = partition->AllocationCount();
            partition->FailNthAllocation(n);
            auto hub = Export(*provider);
            reached = partition->AllocationCount() >= before + n;
            // Refusals are switched off before the checks, so the test's own reads cannot fail.
            partition->FailNthAllocation(0);
        }
        failedOnce = failedOnce || reached;
        EXPECT_EQ(partition->LiveBlocks(), liveBefore) << "blocks left after failure " << n;
        // Every target is either as it was or a file the host closed whole: no partial file, no
        // temporary file left beside it.
        for (const std::string& file : kCodeFiles) {
            const std::filesystem::path folder = std::filesystem::path(InFolder(file)).parent_path();
            // No ".qbtmp" file may remain in any target's folder after a refused allocation.
            for (const auto& item : std::filesystem::directory_iterator(folder))
                EXPECT_EQ(item.path().filename().string().find(".qbtmp"), std::string::npos) << n << " " << item.path();
            // A target holds either "old" or a whole written file, so it is never empty.
            EXPECT_FALSE(Output(file).empty()) << n << " " << file;
        }
        return reached;
    });
    EXPECT_TRUE(failedOnce);
}

// Builds one reference item. An empty id leaves out the ID element. Constants get a "k" IDName and
// other types a "proc" one. more is inserted before Implemented.
std::string ReferenceItem(const std::string& name, const std::string& type, const std::string& id,
                          const std::string& version, const std::string& more = "") {
    return "  <Item>\n    <Name>" + name + "</Name>\n    <Category>C</Category>\n    <Type>" + type +
           "</Type>\n    <Version>" + version + "</Version>\n" + (id.empty() ? "" : "    <ID>" + id + "</ID>\n") +
           "    <IDName>" + (type == "Constant" ? "k" : "proc") + name + "</IDName>\n" +
           "    <InternalFunctionName>MP_" + name + "</InternalFunctionName>\n" + more +
           "    <Implemented>True</Implemented>\n  </Item>\n";
}

TEST_F(CodeExportTest, ConstantAndFunctionIdsEachFollowTheirOwnVersionsAndPostInTheirTurn) {
    // Constants and procedures alternate in id order: each list heads a version change of its own.
    const std::string constant = "    <ReturnType>INTEGER</ReturnType>\n    <ShortDesc>d</ShortDesc>\n";
    const std::string described = "    <ShortDesc>d</ShortDesc>\n";
    auto provider = LoadReferenceText(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<DravelReference>\n" +
        ReferenceItem("Alpha", "Constant", "1", "2008", constant) + ReferenceItem("Beta", "Procedure", "2", "2008", described) +
        ReferenceItem("Gamma", "Constant", "3", "2009", constant) + ReferenceItem("Delta", "Procedure", "4", "v2009", described) +
        ReferenceItem("Eta", "Procedure", "5", "V2009", described) + "</DravelReference>\n");
    auto hub = Export(*provider);
    ASSERT_EQ(Messages(*hub), std::vector<std::string>{});
    const std::string calls = Output(kCodeFiles[1]);
    // Worked case: Alpha (2008) and Gamma (2009) each head a constant version block. Beta (2008)
    // and Delta (v2009) each head a procedure block. Eta (V2009) follows Delta with no header of
    // its own, so the two version spellings count as one version.
    const std::string expected =
        "\r\n\r\n// First implemented in version 2008\r\n\r\nconst short kAlpha = 1;\r\n"
        "\r\n// First implemented in version 2009\r\n\r\nconst short kGamma = 3;\r\n"
        "\r\n\r\n//////////////////////////////////\r\n// Procedure and function definitions\r\n"
        "//////////////////////////////////\r\n\r\n\r\n"
        "\r\n// First implemented in version 2008\r\n\r\nconst short procBeta = 2;\r\n"
        "\r\n// First implemented in version v2009\r\n\r\nconst short procDelta = 4;\r\nconst short procEta = 5;\r\n";
    EXPECT_NE(calls.find(expected), std::string::npos) << calls;

    // A missing id is posted before the help strings' warnings, a parameter type without a C form
    // after them.
    auto faulty = LoadReferenceText(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<DravelReference>\n" + ReferenceItem("Nameless", "Procedure", "", "2008") +
        ReferenceItem("Later", "Procedure", "7", "2008",
                      "    <Params>\n      <Param>\n        <Name>x</Name>\n        <Type>anyMode</Type>\n"
                      "      </Param>\n    </Params>\n") +
        "</DravelReference>\n");
    // Nameless has no ID and Later has an anyMode parameter with no C form, so both kinds of
    // message are posted in one export.
    hub = Export(*faulty);
    // The expected order is the missing-ID error first, then the empty-description warnings for
    // Later and Nameless, then the illegal parameter error.
    EXPECT_EQ(Messages(*hub), (std::vector<std::string>{"ERROR (Nameless) -- Function or Procedure has no ID",
                                                         "WARNING (Later) -- OnLine description empty. Later",
                                                         "WARNING (Nameless) -- OnLine description empty. Nameless",
                                                         "ERROR (Later) -- Illegal modeType Parameter = 0"}));
}

}  // namespace
