// kvhost's reference commands on the built module, as a user runs them: the whole tool from a
// script of the user's, each export command with its outputs checked by their tools, and the
// answers to bad input. kvhost runs under faketime with its clock stopped and TZ=UTC, so the dates it
// writes are pinned.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "KvhostProcess.h"
#include "ReferenceSandbox.h"
#include "Sanitizers.h"
#include "TestFiles.h"
#include "SimResources.h"

namespace {

using namespace ReferenceE2E;

constexpr char kPinnedTime[] = "2026-03-04 05:06:07";

// kvhost on the built module with the sandbox's options (gate as asked) and `arguments`.
ChildProcessResult RunReference(const Sandbox& box, bool gate, const std::vector<std::string>& arguments) {
    std::vector<std::string> command = box.KvhostOptions(gate);
    command.insert(command.end(), arguments.begin(), arguments.end());
    KvhostOptions pinned;
    pinned.clock = kPinnedTime;
    return RunKvhost(command, pinned);
}

std::string Head(const std::string& output) { return output.substr(0, 6000); }

// Whether the clock was pinned in the run that wrote `text` (the sanitizer build may refuse the
// preloaded clock; its time fields are then not compared).
bool Pinned(const std::string& text, const std::string& stamp) {
    const bool pinned = text.find(stamp) != std::string::npos;
    if (!RunsUnderSanitizers()) {
        EXPECT_TRUE(pinned) << "the clock was not pinned";
    }
    return pinned;
}

TEST(KvhostReferenceTest, TheWholeToolFromAScriptOfTheUsers) {
    Sandbox box;
    const auto before = box.Snapshot();
    const ChildProcessResult run = RunReference(
        box, true,
        {"--script", SourcePath("tests/e2e/reference/full-run.script"), "--choose", box.Path("out/StandardMethodDefs.def"),
         "--choose", box.Path("out/dv.wiki.xml"), "--choose", box.Path("out/synonyms.xml"), "--answer", "1", "--answer",
         "1", "--answer", "1", "reference", "open"});
    ASSERT_EQ(run.exitCode, 0) << Head(run.output);
    EXPECT_NE(run.output.find("Files written (32)\n"), std::string::npos) << Head(run.output);
    EXPECT_NE(run.output.find("  " + box.Path("std/python.out") + "\n"), std::string::npos);
    // Only the three questions of the exports by names.
    const size_t alerts = run.output.find("\nAlerts\n");
    ASSERT_NE(alerts, std::string::npos);
    const std::string question =
        "question \"Process only selected items?\" \"\" default=0 buttons=\"yes\",\"no\",\"\",\"\" answer=1\n";
    EXPECT_EQ(run.output.substr(alerts + 8), question + question + question);

    ExpectGeneratedCppCompiles(box);
    ExpectPythonCompiles(box.Path(kPythonFiles[1]));
    const auto strings = KorvaneSim::ParseStringsFile(box.Read(kEngineFiles[4]));
    ASSERT_TRUE(strings.has_value());
    EXPECT_TRUE(strings->badLines.empty());
    ExpectHelpPagesValid(box);
    ExpectWellFormedXML(box.Path("out/dv.wiki.xml"), SchemaOf("MediaWikiExport.xsd"));
    ExpectWellFormedXML(box.Path("out/synonyms.xml"), SchemaOf("Synonyms.xsd"));
    ExpectMethodDefinitionsForm(box.Path("out/StandardMethodDefs.def"));
    ExpectPythonOutForm(box.Path("std/python.out"));
    ExpectSameReference(Fixture("codegen_reference.xml"), box.Path(kReferenceFile));
    EXPECT_NE(box.Read("locales/Dravel Reference.de-de.xml").find("<Description>Eine deutsche Beschreibung</Description>"),
              std::string::npos);
    EXPECT_EQ(box.Read("locales/Dravel Reference.ja.xml"), before.at("locales/Dravel Reference.ja.xml"));
    EXPECT_EQ(box.P4Calls().size(), 7u);
    // The pinned clock: the wiki's time stamp, in UTC.
    Pinned(box.Read("out/dv.wiki.xml"), "<timestamp>2026-03-04T05:06:07Z</timestamp>");
}

// ---- one command a test ----

struct CommandCase {
    const char* kind;
    std::vector<std::string> extra;  // beside the command: chooser answers, selections
    void (*check)(const Sandbox& box, const std::string& output);
};

class KvhostExportTest : public ::testing::TestWithParam<CommandCase> {};

TEST_P(KvhostExportTest, WritesWhatItsToolAccepts) {
    Sandbox box;
    // As the usage has it: the selection after the command.
    std::vector<std::string> arguments = {"reference", "export", GetParam().kind};
    for (const std::string& word : GetParam().extra)
        arguments.push_back(word.find("OUT/") == 0 ? box.Path("out/" + word.substr(4)) : word);
    const ChildProcessResult run = RunReference(box, true, arguments);
    ASSERT_EQ(run.exitCode, 0) << Head(run.output);
    EXPECT_EQ(run.output.find("\ncritical "), std::string::npos) << Head(run.output);
    GetParam().check(box, run.output);
}

const CommandCase kCommandCases[] = {
    {"code", {}, [](const Sandbox& box, const std::string& output) {
         EXPECT_NE(output.find("Messages (0)\nFiles written (7)\n"), std::string::npos) << Head(output);
         ExpectPythonCompiles(box.Path(kPythonFiles[1]));
         const auto strings = KorvaneSim::ParseStringsFile(box.Read(kEngineFiles[4]));
         ASSERT_TRUE(strings.has_value());
         EXPECT_TRUE(strings->badLines.empty());
         EXPECT_EQ(box.P4Calls().size(), 7u);
     }},
    {"interface", {}, [](const Sandbox& box, const std::string& output) {
         EXPECT_NE(output.find("ERROR (Eval) -- Criteria Function\n"), std::string::npos) << Head(output);
         for (const std::string& file : kInterfaceFiles) EXPECT_NE(box.Read(file), "old\n") << file;
         // The interface compiles with the engine's sources of the same reference.
         EXPECT_EQ(RunReference(box, true, {"reference", "export", "code"}).exitCode, 0);
         ExpectGeneratedCppCompiles(box);
     }},
    {"defs", {"--choose", "OUT/StandardMethodDefs.def"}, [](const Sandbox& box, const std::string&) {
         ExpectMethodDefinitionsForm(box.Path("out/StandardMethodDefs.def"));
     }},
    {"html", {}, [](const Sandbox& box, const std::string& output) {
         EXPECT_NE(output.find("DVByName.html\n"), std::string::npos) << Head(output);
         ExpectHelpPagesValid(box);
         const ChildProcessResult links = RunChildProcess(
             {Python3Interpreter(), SourcePath("tests/tools/function_reference/data/check_page_links.py"),
              box.Path(std::string(kHelpFolder) + "/Pages")});
         EXPECT_EQ(links.exitCode, 0) << links.output.substr(0, 3000);
     }},
    {"wiki", {"--choose", "OUT/dv.wiki.xml"}, [](const Sandbox& box, const std::string&) {
         ExpectWellFormedXML(box.Path("out/dv.wiki.xml"), SchemaOf("MediaWikiExport.xsd"));
         Pinned(box.Read("out/dv.wiki.xml"), "<timestamp>2026-03-04T05:06:07Z</timestamp>");
     }},
    {"wiki-categories", {"--select", "GetPt", "Eval"}, [](const Sandbox&, const std::string& output) {
         EXPECT_NE(output.find("Messages (4)\n  <listCategoryTable indent=\"1\" cols=\"4\">\n"), std::string::npos)
             << Head(output);
         EXPECT_NE(output.find("|DV:GetPt|GetPt]]\n"), std::string::npos) << Head(output);
     }},
    {"synonyms", {"--choose", "OUT/synonyms.xml", "--select", "GetPt"}, [](const Sandbox& box, const std::string&) {
         ExpectWellFormedXML(box.Path("out/synonyms.xml"), SchemaOf("Synonyms.xsd"));
         EXPECT_NE(box.Read("out/synonyms.xml").find("<Variant>GetPt</Variant>"), std::string::npos);
     }},
    {"python-out", {}, [](const Sandbox& box, const std::string&) { ExpectPythonOutForm(box.Path("std/python.out")); }},
    {"obsolete-table", {}, [](const Sandbox&, const std::string& output) {
         EXPECT_NE(output.find("Table shown ("), std::string::npos) << Head(output);
     }},
};

INSTANTIATE_TEST_SUITE_P(EachCommand, KvhostExportTest, ::testing::ValuesIn(kCommandCases),
                         [](const ::testing::TestParamInfo<CommandCase>& info) {
                             std::string name = info.param.kind;
                             for (char& c : name) if (c == '-') c = '_';
                             return name;
                         });

// The names of --select end at the command word, wherever the option stands; a name that is no
// entry fails the export, naming it, and writes nothing.
TEST(KvhostReferenceTest, SelectedNamesEndAtTheCommandAndEachMustBeAnEntry) {
    Sandbox box;
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--select", "GetPt", "Eval", "reference", "export", "wiki-categories"},
          {"reference", "export", "wiki-categories", "--select", "GetPt", "Eval"},
          {"--select", "GetPt", "reference", "export", "wiki-categories", "--select", "Eval"}}) {
        SCOPED_TRACE(arguments.front());
        const ChildProcessResult run = RunReference(box, true, arguments);
        ASSERT_EQ(run.exitCode, 0) << Head(run.output);
        EXPECT_NE(run.output.find("|DV:GetPt|GetPt]]\n"), std::string::npos) << Head(run.output);
        EXPECT_NE(run.output.find("|DV:Eval|Eval]]\n"), std::string::npos) << Head(run.output);
    }
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--choose", box.Path("out/dv.wiki.xml"), "--select", "GetPt", "NoSuchEntry",
                                   "reference", "export", "wiki"},
          {"--choose", box.Path("out/dv.wiki.xml"), "reference", "export", "wiki", "--select", "NoSuchEntry"}}) {
        SCOPED_TRACE(arguments.back());
        const ChildProcessResult run = RunReference(box, true, arguments);
        EXPECT_EQ(run.exitCode, 1) << Head(run.output);
        EXPECT_NE(run.output.find("kvhost: no entry named 'NoSuchEntry'\n"), std::string::npos) << Head(run.output);
        EXPECT_FALSE(std::filesystem::exists(box.Path("out/dv.wiki.xml")));
    }
}

// A description typed into the browser is saved as typed: what the code page holds not as its
// UTF-8 read in the code page, and what it lacks (Japanese, an emoji) not as "?".
TEST(KvhostReferenceTest, ATypedDescriptionIsSavedAsTyped) {
    for (const std::string typed : {"Z\u00FCrich \u20AC caf\u00E9", "\u65E5\u672C\u8A9E \U0001F600",
                                    "\u65E5\u672C Z\u00FCrich \u20AC \U0001F600"}) {
        Sandbox box;
        const std::string script = box.Path("typed.script");
        WriteFileBytes(script, "dialog context \"DVFunctionReference\"\nselect 5 1\ntype 43 \"" + typed + "\"\nselect 5 0\nok\n");
        const ChildProcessResult run = RunReference(box, true, {"--script", script, "reference", "open"});
        ASSERT_EQ(run.exitCode, 0) << Head(run.output);
        EXPECT_NE(box.Read("locales/Dravel Reference.de-de.xml").find("<Description>" + typed + "</Description>"),
                  std::string::npos)
            << box.Read("locales/Dravel Reference.de-de.xml");
    }
}

TEST(KvhostReferenceTest, SaveWritesTheReferenceAsItWasRead) {
    Sandbox box;
    const ChildProcessResult run = RunReference(box, true, {"reference", "save"});
    ASSERT_EQ(run.exitCode, 0) << Head(run.output);
    ExpectWellFormedXML(box.Path(kReferenceFile), SchemaOf("DravelReference.xsd"));
    ExpectSameReference(Fixture("codegen_reference.xml"), box.Path(kReferenceFile));
}

// A reference of 32,768 entries, with the sandbox's two functions of other modules 32,770: the
// browser lists the first 32,767, says once that three could not be shown, and the save writes
// every entry.
TEST(KvhostReferenceTest, SaveOfAReferenceLongerThanTheList) {
    Sandbox box;
    std::string items;
    for (int i = 0; i < 32768; ++i)
        items += "  <Item>\n    <Name>Entry" + std::to_string(i) + "</Name>\n    <Type>Procedure</Type>\n    <ID>" +
                 std::to_string(i + 1) + "</ID>\n  </Item>\n";
    WriteFileBytes(box.Path(kReferenceFile),
                   "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<DravelReference>\n" + items + "</DravelReference>\n");
    const ChildProcessResult run = RunReference(box, true, {"reference", "save"});
    ASSERT_EQ(run.exitCode, 0) << Head(run.output);
    size_t rows = 0, alerts = 0;
    for (size_t at = run.output.find("\n      row "); at != std::string::npos; at = run.output.find("\n      row ", at + 1)) ++rows;
    for (size_t at = run.output.find("\ninform "); at != std::string::npos; at = run.output.find("\ninform ", at + 1)) ++alerts;
    EXPECT_EQ(rows, 32767u);
    EXPECT_EQ(alerts, 1u);
    EXPECT_NE(run.output.find("      row 32766 [\"Entry32766\"]\n"), std::string::npos);
    EXPECT_NE(run.output.find("\ninform \"The list holds at most 32,767 rows: 3 could not be shown.\" \"\"\n"),
              std::string::npos)
        << run.output.substr(run.output.size() > 2000 ? run.output.size() - 2000 : 0);
    const std::string saved = ReadFileBytes(box.Path(kReferenceFile));
    size_t entries = 0;
    for (size_t at = saved.find("<Item>"); at != std::string::npos; at = saved.find("<Item>", at + 1)) ++entries;
    EXPECT_EQ(entries, 32768u);
    EXPECT_NE(saved.find("<Name>Entry32767</Name>"), std::string::npos);
    ExpectWellFormedXML(box.Path(kReferenceFile), SchemaOf("DravelReference.xsd"));
}

// An entry of more parameters than the list holds: the list says once what it could not show, the
// edits of the description and of a shown parameter are saved, and every parameter is kept in its
// order, the shown ones and those the list could not show.
TEST(KvhostReferenceTest, AnEditOfAnEntryLongerThanTheParameterListIsSavedAndKeepsEveryParameter) {
    Sandbox box;
    constexpr int kParameters = 40000;
    std::string params;
    for (int i = 0; i < kParameters; ++i)
        params += "      <Param>\n        <Name>p" + std::to_string(i) + "</Name>\n        <Type>intMode</Type>\n"
                  "        <Desc>d" + std::to_string(i) + "</Desc>\n      </Param>\n";
    WriteFileBytes(box.Path(kReferenceFile),
                   "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<DravelReference>\n  <Item>\n    <Name>Wide</Name>\n"
                   "    <Type>Procedure</Type>\n    <Description>before</Description>\n    <ID>1</ID>\n    <Params>\n" +
                       params + "    </Params>\n  </Item>\n</DravelReference>\n");
    const std::string script = box.Path("edit.script");
    WriteFileBytes(script, "dialog context \"DVFunctionReference\"\ntype 43 \"after\"\nlbselect 46 1\n"
                           "type 58 \"edited\"\nok\n");
    const ChildProcessResult run = RunReference(box, true, {"--script", script, "reference", "open"});
    ASSERT_EQ(run.exitCode, 0) << Head(run.output);
    size_t alerts = 0;
    for (size_t at = run.output.find("\ninform "); at != std::string::npos; at = run.output.find("\ninform ", at + 1)) ++alerts;
    EXPECT_EQ(alerts, 1u);
    EXPECT_NE(run.output.find("\ninform \"The list holds at most 32,767 rows: 7,233 could not be shown.\" \"\"\n"),
              std::string::npos)
        << run.output.substr(run.output.size() > 2000 ? run.output.size() - 2000 : 0);
    const std::string saved = ReadFileBytes(box.Path(kReferenceFile));
    EXPECT_NE(saved.find("<Description>after</Description>"), std::string::npos) << saved.substr(0, 2000);
    EXPECT_EQ(saved.find("<Description>before</Description>"), std::string::npos);
    EXPECT_NE(saved.find("<Name>p1</Name>\n        <Type>intMode</Type>\n        <Desc>edited</Desc>"), std::string::npos);
    // Every parameter, in order.
    size_t at = 0;
    int kept = 0;
    for (; kept < kParameters; ++kept) {
        at = saved.find("<Name>p" + std::to_string(kept) + "</Name>", at);
        if (at == std::string::npos) break;
    }
    EXPECT_EQ(kept, kParameters);
    size_t count = 0;
    for (size_t p = saved.find("<Param>"); p != std::string::npos; p = saved.find("<Param>", p + 1)) ++count;
    EXPECT_EQ(count, static_cast<size_t>(kParameters));
    ExpectWellFormedXML(box.Path(kReferenceFile), SchemaOf("DravelReference.xsd"));
}

// A refused or empty export, a wrong path and bad options end with a non-zero status; bad input
// is refused before the module runs.
TEST(KvhostReferenceTest, RefusedExportsAndBadInputExitNonZero) {
    Sandbox box;
    // Without the internal tools the reference is chosen by the user: a cancelled choice runs nothing.
    ChildProcessResult run = RunReference(box, false, {"--choose", "cancel", "reference", "export", "python-out"});
    EXPECT_EQ(run.exitCode, 1) << Head(run.output);
    // A read-only target: the code export is refused with the critical alert.
    std::filesystem::permissions(box.Path(kEngineFiles[0]), std::filesystem::perms::owner_read);
    run = RunReference(box, true, {"reference", "export", "code"});
    EXPECT_EQ(run.exitCode, 1) << Head(run.output);
    EXPECT_NE(run.output.find("\ncritical "), std::string::npos) << Head(run.output);
    std::filesystem::permissions(box.Path(kEngineFiles[0]), std::filesystem::perms::owner_all);

    WriteFileBytes(box.Path("bad.functions"), "function F version many\n");
    const struct {
        std::vector<std::string> arguments;
        const char* message;
    } bad[] = {
        {{"--folder", "1", "reference", "open"}, "'1' is not KIND[/FLAG]=DIR"},
        {{"--folder", "1/2=" + box.Root(), "reference", "open"}, "is not KIND[/FLAG]=DIR"},
        {{"--folder", "1=" + box.Path("nowhere"), "reference", "open"}, "no folder"},
        {{"--profile", box.Path("nowhere"), "reference", "open"}, "no profile folder"},
        {{"--module-functions", box.Path("nowhere.functions"), "reference", "open"}, "cannot be read"},
        {{"--module-functions", box.Path("bad.functions"), "reference", "open"}, "line 1: version: 'many'"},
        {{"--runner-path", box.Path("nowhere"), "reference", "open"}, "for the runner's PATH"},
        {{"--host-version", "19.0", "reference", "open"}, "is not a host version"},
        {{"--internal-tools", "maybe", "reference", "open"}, "takes on or off"},
        {{"--frobnicate", "reference", "open"}, "unknown option '--frobnicate'"},
        {{"reference", "export", "everything"}, "reference export takes one of"},
        {{"reference", "open", "--select", "X"}, "--select goes with"},
    };
    for (const auto& c : bad) {
        SCOPED_TRACE(c.message);
        run = RunReference(box, true, c.arguments);
        EXPECT_EQ(run.exitCode, 2) << Head(run.output);
        EXPECT_NE(run.output.find(c.message), std::string::npos) << Head(run.output);
        EXPECT_EQ(run.output.find("Files written"), std::string::npos) << "the module ran: " << Head(run.output);
    }
    KvhostOptions hostAlone;
    hostAlone.module = false;
    const ChildProcessResult help = RunKvhost({"--help"}, hostAlone);
    EXPECT_EQ(help.exitCode, 0);
    for (const char* word : {"reference open | save | export KIND", "--module-functions FILE", "--internal-tools on|off",
                             "--runner-path DIRS", "--choose PATH|cancel", "--folder KIND[/FLAG]=DIR"})
        EXPECT_NE(help.output.find(word), std::string::npos) << word;
}

}  // namespace
