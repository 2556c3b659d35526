// kvhost's node viewer commands on the built module over the fixture document: the rows as drawn
// and the info pane (golden, handles masked), finds by each criterion, node data rows and their
// edits (golden), the viewer's picture, and bad input ending with one error line, a non-zero
// exit and no picture.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "GoldenFile.h"
#include "KvhostProcess.h"
#include "Sanitizers.h"
#include "TestFiles.h"

namespace {

struct KvhostNodesRun {
    int status = -1;
    std::string out;  // stdout only
    std::string err;
};

// kvhost on the built module and the fixture document; what it writes to stderr is what the run
// with both streams has beyond the one with stdout alone. With `oneRun`, only the run with both
// streams, whose output stands for each: for a test that reads stderr in failure messages alone.
KvhostNodesRun KvhostOn(const std::string& documentPath, const std::vector<std::string>& arguments, bool oneRun = false) {
    std::vector<std::string> command{"--document", documentPath};
    command.insert(command.end(), arguments.begin(), arguments.end());
    // Under the leak checker its list of suppressions used would join the one error line.
    KvhostOptions options;
    if (const char* lsan = std::getenv("LSAN_OPTIONS"))
        options.environment.emplace_back("LSAN_OPTIONS", std::string(lsan) + ":print_suppressions=0");
    if (oneRun) {
        const ChildProcessResult both = RunKvhost(command, options);
        return {both.exitCode, both.output, both.output};
    }
    const KvhostStreams streams = RunKvhostStreams(command, options);
    KvhostNodesRun run{streams.exitCode, streams.out, streams.all};
    const size_t at = streams.out.empty() ? std::string::npos : run.err.find(streams.out);
    if (at != std::string::npos) run.err.erase(at, streams.out.size());
    return run;
}

KvhostNodesRun Kvhost(const std::vector<std::string>& arguments, const std::string& document = "standard.kvx") {
    return KvhostOn(SourcePath("tests/data/node_viewer/" + document), arguments);
}

// The lines of a run's output that are kvhost's error lines. (The two runs of Kvhost print
// different handles, so stderr is not always apart from stdout.)
std::string ErrorLines(const std::string& output) {
    std::string lines;
    for (size_t start = 0; start < output.size();) {
        const size_t end = output.find('\n', start);
        const std::string line = output.substr(start, end == std::string::npos ? std::string::npos : end + 1 - start);
        if (line.rfind("kvhost: ", 0) == 0) lines += line;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

// Handles are addresses of this run: masked for the golden files.
std::string MaskHandles(const std::string& text) {
    static const std::regex handle("(\\(|0x)[0-9A-F]{6,16}");
    return std::regex_replace(text, handle, "$1H");
}

TEST(KvhostNodesTest, RowsAsDrawnAndTheInfoPane) {
    const KvhostNodesRun opened = Kvhost({"nodes", "--expand", "4"});
    ASSERT_EQ(opened.status, 0) << opened.err;
    EXPECT_TRUE(MatchesGolden("kvhost/nodes-expand-4.txt", MaskHandles(opened.out)));
    const KvhostNodesRun found = Kvhost({"nodes", "--find", "name=right"});
    ASSERT_EQ(found.status, 0) << found.err;
    EXPECT_TRUE(MatchesGolden("kvhost/nodes-find-right.txt", MaskHandles(found.out)));
    // "all" opens every list: the user data nodes and the record below Outline among them.
    const KvhostNodesRun all = Kvhost({"nodes", "--expand", "all"});
    ASSERT_EQ(all.status, 0) << all.err;
    EXPECT_NE(all.out.find("kUserDataNode(76) [DMDT 'PICT']"), std::string::npos) << all.out;
    EXPECT_NE(all.out.find("kRecordNode(48) [Door]"), std::string::npos) << all.out;
}

TEST(KvhostNodesTest, FindsByEachCriterion) {
    struct Case {
        std::string find;
        std::string current;
    } cases[] = {
        {"type=25", "> qPolyNode(25)"},
        {"name=LAYER-2", "> kLayerNode(31) Class: None(2) SysName: Layer-2("},
        {"index=26", "SysName: Far(26)"},
        {"index=0x1a", "SysName: Far(26)"},
    };
    for (const Case& c : cases) {
        const KvhostNodesRun run = Kvhost({"nodes", "--find", c.find});
        EXPECT_EQ(run.status, 0) << c.find << run.err;
        EXPECT_NE(run.out.find(c.current), std::string::npos) << c.find << "\n" << run.out;
    }
}

TEST(KvhostNodesTest, NodeDataRowsAndEdits) {
    struct Case {
        std::vector<std::string> arguments;
        std::string golden;
        int status = 0;
        std::string err;
    } cases[] = {
        {{"node-data", "--find", "name=Door"}, "node-data-door.txt", 0, ""},
        {{"node-data", "--find", "name=Empty", "--set", "Is Visible=TRUE"}, "node-data-visible-true.txt", 0, ""},
        {{"node-data", "--find", "name=Empty", "--set", "Is Visible=yes"}, "node-data-visible-yes.txt", 0, ""},
        {{"node-data", "--find", "name=Curve", "--set", "   x=3.5"}, "node-data-arc-x.txt", 0, ""},
        {{"node-data", "--find", "index=9", "--set", "Value=bye"}, "node-data-user-data.txt", 0, ""},
        // The edit refused with a critical alert fails the command, as every command fails after one.
        {{"node-data", "--find", "name=Door", "--set", "Format Record Name=Window"}, "node-data-cannot-edit.txt", 1,
         "kvhost: the module showed a critical alert: Cannot edit the value.\n"},
    };
    for (const Case& c : cases) {
        const KvhostNodesRun run = Kvhost(c.arguments);
        EXPECT_EQ(run.status, c.status) << c.golden << run.err;
        // The handles of the two runs differ: the error line is looked for, not the rest.
        if (c.err.empty()) {
            EXPECT_EQ(run.err.find("kvhost: "), std::string::npos) << c.golden << run.err;
        } else {
            EXPECT_NE(run.err.find(c.err), std::string::npos) << c.golden << run.err;
        }
        EXPECT_TRUE(MatchesGolden("kvhost/" + c.golden, MaskHandles(run.out)));
    }
    // "1" makes the format visible too; the row shows it as the host holds it.
    const KvhostNodesRun one = Kvhost({"node-data", "--find", "name=Empty", "--set", "Is Visible=1"});
    EXPECT_NE(one.out.find("Rows after\n  Format Record Name | Empty | \n  Localized Name | Empty | \n"
                           "  Is Parametric | False | \n  Is Visible | True | "),
              std::string::npos)
        << one.out;
}

// A text that is no finite number is refused for a number row, and a text the host refuses for a
// parameter: one error line, exit 1, and the object as it was. An integer row takes what a user
// means by an integer in its range, blanks around it aside.
TEST(KvhostNodesTest, BadNumbersFailAndRefusedValuesShowTheHostsValue) {
    for (const char* value : {"nan", "1e400", "-inf", "abc"}) {
        SCOPED_TRACE(value);
        const KvhostNodesRun run = Kvhost({"node-data", "--find", "name=Gadget", "--set", std::string("    pos.z=") + value},
                                          "plugin.kvx");
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(ErrorLines(run.err), "kvhost: the module showed a critical alert: Cannot edit the value.\n");
        const std::string after = run.out.substr(run.out.find("Rows after\n"));
        EXPECT_NE(after.find("      pos.z | 5.000000 | \n"), std::string::npos) << run.out;
    }
    const struct {
        const char* value;
        const char* shown;  // null: refused, the row keeps 3
    } counts[] = {{"abc", nullptr},         {"99999999999", nullptr}, {"2147483648", nullptr}, {"1.5", nullptr},
                  {"", nullptr},            {"0x10", nullptr},        {"1e3", nullptr},        {"7 7", nullptr},
                  {" 7 ", "7"},             {"\t+12", "12"},          {"-2147483648", "-2147483648"}};
    for (const auto& c : counts) {
        SCOPED_TRACE(std::string("Count=") + c.value);
        const KvhostNodesRun count =
            Kvhost({"node-data", "--find", "name=Gadget", "--set", std::string("Count=") + c.value}, "plugin.kvx");
        EXPECT_EQ(count.status, c.shown ? 0 : 1) << count.err;
        EXPECT_EQ(ErrorLines(count.err), c.shown ? "" : "kvhost: the module showed a critical alert: Cannot edit the value.\n");
        const size_t at = count.out.find("Rows after\n");
        ASSERT_NE(at, std::string::npos) << count.out;
        EXPECT_NE(count.out.find("  Count | " + std::string(c.shown ? c.shown : "3") + " | kFieldLongInt\n", at),
                  std::string::npos)
            << count.out;
    }
}

// The rows show each cell's text by the encoding it came in: a text the module keeps in the code page
// shows as UTF-8, in the rows after the edit as in the Edit: line.
TEST(KvhostNodesTest, EditedTextRowsShowTheirTextAsUtf8) {
    for (const std::string value : {"\xC3\xA9t\xC3\xA9", "\xE2\x82\xAC 5", "plain"}) {
        SCOPED_TRACE(value);
        const KvhostNodesRun run = Kvhost({"node-data", "--find", "name=Gadget", "--set", "Label=" + value}, "plugin.kvx");
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_NE(run.out.find("Edit: Label = " + value + "\n"), std::string::npos) << run.out;
        const size_t at = run.out.find("Rows after\n");
        ASSERT_NE(at, std::string::npos) << run.out;
        EXPECT_NE(run.out.find("  Label | " + value + " | kFieldText\n", at), std::string::npos) << run.out;
    }
}

// One polygon of 6,000 vertices wants 42,004 rows: the host's list shows 32,767 of them and the
// dialog says once how many it could not show.
TEST(KvhostNodesTest, NodeDataOfAPolygonLongerThanTheList) {
    const std::string folder = MakeTemporaryFolder("kvhost-long-polygon");
    ASSERT_FALSE(folder.empty());
    std::string vertices;
    for (int i = 0; i < 6000; ++i) vertices += "<vertex x=\"" + std::to_string(i) + "\" y=\"" + std::to_string(i % 7) + "\"/>\n";
    const std::string document = folder + "/long.kvx";
    WriteFileBytes(document,
                   "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kvx version=\"1\">\n"
                   "<node type=\"32\" class=\"None\" size=\"136\"><aux><node type=\"94\" name=\"None\" class=\"None\" size=\"136\"/></aux>\n"
                   "<members><node type=\"31\" name=\"Layer-1\" class=\"None\" size=\"136\"><members>\n"
                   "<node type=\"5\" name=\"Long\" class=\"None\" size=\"400\" closed=\"true\">\n" +
                       vertices + "</node></members></node></members></node>\n</kvx>\n");
    const KvhostNodesRun run = KvhostOn(document, {"node-data", "--find", "name=Long"});
    std::filesystem::remove_all(folder);
    ASSERT_EQ(run.status, 0) << run.err;
    const size_t rowsAt = run.out.find("Rows\n");
    ASSERT_NE(rowsAt, std::string::npos) << run.out.substr(0, 2000);
    size_t rows = 0, alerts = 0;
    for (size_t at = rowsAt + 5; at < run.out.size();) {
        const size_t end = run.out.find('\n', at);
        const std::string line = run.out.substr(at, end - at);
        if (line.starts_with("  inform ")) ++alerts;
        else if (line.starts_with("  ")) ++rows;
        at = end == std::string::npos ? run.out.size() : end + 1;
    }
    EXPECT_EQ(rows, 32767u);
    EXPECT_EQ(alerts, 1u);
    EXPECT_NE(run.out.find("  Vertex: 4680 |  | \n     x | 4680.000000 | \n     y | 4.000000 | \n"
                           "  inform \"The list holds at most 32,767 rows: 9,237 could not be shown.\"\n"),
              std::string::npos)
        << run.out.substr(run.out.size() > 2000 ? run.out.size() - 2000 : 0);
}

// A layer of named rectangles, expanded whole: the tree shows its rows in document order as far
// as the host's 16-bit scroll origin reaches, and when the rows go further it stops there and
// says once how many it could not show. Reading is linear in the rows: 40,000 take seconds.
TEST(KvhostNodesTest, ExpandAllStopsWhereTheHostsScrollOriginEnds) {
    const std::string folder = MakeTemporaryFolder("kvhost-long-tree");
    ASSERT_FALSE(folder.empty());
    // 4,000 rectangles reach past the origin as well and 200 fit as 2,000 do; under the sanitizers
    // 40,000 take minutes. There kvhost runs once, with both streams: KvhostOn's second run only
    // parts stderr from stdout, and this test reads stderr in failure messages alone.
    const bool sanitized = LeftToThePlainRun(
        "the 40,000- and 2,000-rectangle trees (4,000 pass the origin, 200 fit) and kvhost's second run for stderr");
    const int fits = sanitized ? 200 : 2000, largest = sanitized ? 4000 : 40000;
    for (const int count : {fits, largest}) {
        SCOPED_TRACE(count);
        std::string rectangles;
        for (int i = 0; i < count; ++i)
            rectangles += "<node type=\"3\" name=\"R" + std::to_string(i) + "\" class=\"None\" size=\"136\"/>\n";
        const std::string document = folder + "/rectangles.kvx";
        ASSERT_TRUE(WriteFileBytes(document,
                                   "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kvx version=\"1\">\n"
                                   "<node type=\"32\" class=\"None\" size=\"136\"><aux><node type=\"94\" name=\"None\" "
                                   "class=\"None\" size=\"136\"/></aux>\n<members><node type=\"31\" name=\"Layer-1\" "
                                   "class=\"None\" size=\"136\"><members>\n" +
                                       rectangles + "</members></node></members></node>\n</kvx>\n"));
        const auto start = std::chrono::steady_clock::now();
        const KvhostNodesRun run = KvhostOn(document, {"nodes", "--expand", "all"}, sanitized);
        const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_LT(seconds, 120.0);
        // The rectangles' rows: consecutive from the first, each once.
        int next = 0, rows = 0;
        std::vector<std::string> alerts;
        for (size_t at = run.out.find("Rows\n") + 5; at < run.out.size();) {
            const size_t end = run.out.find('\n', at);
            const std::string line = run.out.substr(at, end - at);
            at = end == std::string::npos ? run.out.size() : end + 1;
            if (line == "Info") break;
            if (line.starts_with("  inform ")) {
                alerts.push_back(line);
                continue;
            }
            ++rows;
            const size_t name = line.find("SysName: R");
            if (line.find("kBoxNode(3)") == std::string::npos || name == std::string::npos) continue;
            EXPECT_EQ(std::atoi(line.c_str() + name + 10), next) << line;
            ++next;
        }
        if (next == count) {
            EXPECT_TRUE(alerts.empty()) << alerts.front();
        } else {
            // Every row the host reaches is shown; the alert counts the rest.
            EXPECT_GT(next, 2700);
            ASSERT_EQ(alerts.size(), 1u);
            // Both numbers of the alert with their thousands grouped.
            std::string notShown = std::to_string(count - next);
            for (size_t at = notShown.size(); at > 3; at -= 3) notShown.insert(at - 3, ",");
            const std::string want = "rows: " + notShown + " could not be shown.";
            EXPECT_NE(alerts[0].find(want), std::string::npos) << alerts[0] << " rows " << rows;
        }
        EXPECT_EQ(count == fits, next == count);
    }
    std::filesystem::remove_all(folder);
}

// A plug-in object read from the document file: its matrix and parameters as rows; pos.z moves it
// and "Reset Object" reaches the host's reset of the node once.
TEST(KvhostNodesTest, PluginObjectMovesAlongZAndResets) {
    const KvhostNodesRun run = Kvhost({"node-data", "--find", "name=Gadget", "--set", "    pos.z=12.5", "--reset"}, "plugin.kvx");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(MatchesGolden("kvhost/node-data-plugin-reset.txt", MaskHandles(run.out)));
    // The dialog opened for the reset reads the host's new place.
    EXPECT_NE(run.out.find("Rows at reset\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("      pos.z | 12.500000 | \n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("Reset Object: 1 host reset of the node\n"), std::string::npos) << run.out;
    // Without --reset the host resets nothing.
    const KvhostNodesRun listed = Kvhost({"node-data", "--find", "name=Gadget"}, "plugin.kvx");
    ASSERT_EQ(listed.status, 0) << listed.err;
    EXPECT_NE(listed.out.find("  Count | 3 | kFieldLongInt\n  Label | abc | kFieldText\n"), std::string::npos)
        << listed.out;
    EXPECT_EQ(listed.out.find("Reset Object:"), std::string::npos) << listed.out;
}

// Text typed into a field reaches the record exactly: what the code page holds not as its UTF-8
// read in the code page, and what it lacks (Japanese, an emoji) not as "?".
TEST(KvhostNodesTest, TypedTextReachesTheRecordExactly) {
    for (const std::string typed : {"Z\u00FCrich \u20AC caf\u00E9", "\u65E5\u672C\u8A9E", "\U0001F600",
                                    "\u65E5\u672C Z\u00FCrich \u20AC \U0001F600"}) {
        const KvhostNodesRun run = KvhostOn(SourcePath("resources/kvhost/sample-document.kvx"),
                                            {"--dump-document", "node-data", "--find", "type=48", "--set", "Label=" + typed});
        ASSERT_EQ(run.status, 0) << run.err;
        // The record's line of the document's dump, which reads the host's own store.
        EXPECT_NE(run.out.find("format=#5 \"Door\" values=[\"2.5\"; \"" + typed + "\"; \"True\"]"), std::string::npos)
            << run.out;
    }
}

TEST(KvhostNodesTest, TheViewersPicture) {
    const std::string folder = MakeTemporaryFolder("kvhost-nodes");
    const std::string png = folder + "/viewer.png";
    const KvhostNodesRun run = Kvhost({"--png", png, "nodes", "--find", "name=Far"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(RunTool({"pngcheck", "-q", png}), 0);
    // The picture is the viewer's, not the find dialog's that closed first.
    EXPECT_GT(std::filesystem::file_size(png), 2000u);
}

// Bad input: one error line, a non-zero exit, nothing on stdout and no picture.
TEST(KvhostNodesTest, BadInputEndsWithOneErrorLine) {
    const std::string folder = MakeTemporaryFolder("kvhost-nodes-bad");
    const std::string bad = folder + "/bad.kvx";
    ASSERT_TRUE(WriteFileBytes(bad, "<kvx version=\"1\"><node type=\"31\"/></kvx>"));
    struct Case {
        std::vector<std::string> arguments;
        int status;
        std::string error;
    } cases[] = {
        {{"--document", folder + "/none.kvx", "nodes"}, 1, "kvhost: cannot read '" + folder + "/none.kvx'\n"},
        {{"--document", bad, "nodes"}, 1, "kvhost: " + bad + ": line 1: the first node is not the header (type 32)\n"},
        {{"nodes", "--find", "name=nowhere"}, 1, "kvhost: no node matches 'name=nowhere'\n"},
        {{"node-data", "--find", "name=Door", "--set", "Depth=1"}, 1, "kvhost: the node has no field 'Depth'\n"},
        {{"nodes", "--find", "index=1x"}, 2, "kvhost: '1x' is not an index\n"},
        {{"nodes", "--find", "type=200"}, 2, "kvhost: '200' is not a node type number (0 to 127)\n"},
        {{"nodes", "--find", "handle=12"}, 2, "kvhost: '12' is not a handle (0x and hexadecimal digits)\n"},
        {{"nodes", "--find", "size=3"}, 2, "kvhost: 'size=3' is not type=N, name=S, index=N or handle=0xH\n"},
        {{"nodes", "--find", "handle=0x10"}, 1, "kvhost: no node matches 'handle=0x10'\n"},
    };
    for (const Case& c : cases) {
        const std::string png = folder + "/picture.png";
        std::vector<std::string> arguments{"--png", png};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const KvhostNodesRun run = Kvhost(arguments);
        EXPECT_EQ(run.status, c.status) << c.error;
        // A bad command line (exit 2) also points to the help, after its one error line.
        EXPECT_EQ(run.err, c.error + (c.status == 2 ? "Try 'kvhost --help'.\n" : ""));
        EXPECT_EQ(run.out, "") << c.error;
        EXPECT_FALSE(std::filesystem::exists(png)) << c.error;
    }
    // Options of one command are refused by the others.
    const KvhostNodesRun misplaced = Kvhost({"nodes", "--set", "a=b"});
    EXPECT_EQ(misplaced.status, 2);
    EXPECT_NE(misplaced.err.find("--set belongs to node-data"), std::string::npos);
    const KvhostNodesRun resetNodes = Kvhost({"nodes", "--reset"});
    EXPECT_EQ(resetNodes.status, 2);
    EXPECT_NE(resetNodes.err.find("--reset belongs to node-data"), std::string::npos) << resetNodes.err;
    const KvhostNodesRun list = Kvhost({"list", "--find", "name=x"});
    EXPECT_EQ(list.status, 2);
    const KvhostNodesRun help = Kvhost({"--help"});
    EXPECT_NE(help.out.find("node-data --find CRITERION [--set FIELD=VALUE]"), std::string::npos) << help.out;
    EXPECT_NE(help.out.find("--document F.kvx"), std::string::npos);
    EXPECT_NE(help.out.find("--reset             node-data:"), std::string::npos) << help.out;
}

}  // namespace
