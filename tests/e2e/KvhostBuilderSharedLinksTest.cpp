// kvhost's builder commands on layouts whose links share targets or form cycles: a two-column form
// (labels linked down, fields linked down, each label's right its field), a 10 x 10 grid linked
// right and down, and a ring of 50 linked right to i + 1 and down to i + 2. The Dravel export runs
// in `kvhost dravel` with each control created once, the test run creates each once, the Python
// export passes its checks, the C++ export compiles, arrange and renumber write a valid layout, and
// both scripts stay within a few KB a control.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "KvhostProcess.h"
#include "Sanitizers.h"
#include "SimSourceTree.h"
#include "TestFiles.h"

namespace {

struct Layout {
    const char* name;
    int count;
    std::vector<int> right, below;
};

Layout Form() {
    Layout l{"form", 10, std::vector<int>(10, -1), std::vector<int>(10, -1)};
    for (int r = 0; r < 5; ++r) {
        l.right[r] = 5 + r;
        if (r < 4) l.below[r] = r + 1, l.below[5 + r] = 6 + r;
    }
    return l;
}

Layout Grid() {
    Layout l{"grid", 100, std::vector<int>(100, -1), std::vector<int>(100, -1)};
    for (int i = 0; i < 100; ++i) {
        if (i % 10 < 9) l.right[i] = i + 1;
        if (i < 90) l.below[i] = i + 10;
    }
    return l;
}

Layout Ring() {
    Layout l{"ring", 50, std::vector<int>(50), std::vector<int>(50)};
    for (int i = 0; i < 50; ++i) l.right[i] = (i + 1) % 50, l.below[i] = (i + 2) % 50;
    return l;
}

std::string Uuid(int i) {
    char text[64];
    std::snprintf(text, sizeof text, "{%08d-0000-1000-8000-000000000000}", i);
    return text;
}

// The layout XML: labels and one-line fields in rows of ten, control 0 at the corner.
std::string LayoutXML(const Layout& l) {
    std::string xml =
        "<RavidiDorodur><LayoutData><Name>Shared</Name><Title>Shared Links</Title><OKText>OK</OKText>"
        "<CancelText>Cancel</CancelText><ResourceRoot>PluginModule_resource_file_kvr</ResourceRoot></LayoutData>"
        "<Controls>";
    for (int i = 0; i < l.count; ++i) {
        xml += "<Control name=\"RavidiDorodurControl\" x=\"" + std::to_string(100 * (i % 10)) + "\" y=\"" +
               std::to_string(-50 * (i / 10)) + "\">";
        xml += "<Parameter Name=\"__UUID\">" + Uuid(i) + "</Parameter>";
        xml += "<Parameter Name=\"type\">" + std::string(i % 2 ? "kEditTextBox" : "kStaticText") + "</Parameter>";
        xml += "<Parameter Name=\"constName\">c" + std::to_string(i) + "</Parameter>";
        xml += "<Parameter Name=\"id\">" + std::to_string(4 + i) + "</Parameter>";
        if (l.right[i] >= 0) xml += "<Parameter Name=\"__RightUUID\">" + Uuid(l.right[i]) + "</Parameter>";
        if (l.below[i] >= 0) xml += "<Parameter Name=\"__BottomUUID\">" + Uuid(l.below[i]) + "</Parameter>";
        xml += "</Control>";
    }
    return xml + "</Controls></RavidiDorodur>";
}

// The item ids of the Create calls of a call log, each with its count.
std::map<int, int> Created(const std::string& log) {
    std::map<int, int> created;
    static const std::regex create("\\{\"call\":\"Create\\w+\",\"args\":\\[\\d+,(\\d+)");
    for (auto it = std::sregex_iterator(log.begin(), log.end(), create); it != std::sregex_iterator(); ++it)
        ++created[std::stoi((*it)[1])];
    return created;
}

class KvhostBuilderSharedLinksTest : public ::testing::Test {
protected:
    void SetUp() override {
        fFolder = MakeTemporaryFolder("kvhost_shared_links");
        ASSERT_FALSE(fFolder.empty());
    }
    void TearDown() override { std::filesystem::remove_all(fFolder); }
    std::string Path(const std::string& name) const { return fFolder + "/" + name; }
    std::string fFolder;
};

TEST_F(KvhostBuilderSharedLinksTest, FormGridAndRingGoThroughEveryCommand) {
    ASSERT_TRUE(WriteFileBytes(Path("cancel.steps"), "cancel\n"));
    for (const Layout& layout : {Form(), Grid(), Ring()}) {
        SCOPED_TRACE(layout.name);
        const std::string in = Path(std::string(layout.name) + ".xml");
        ASSERT_TRUE(WriteFileBytes(in, LayoutXML(layout)));
        std::map<int, int> once;
        for (int i = 0; i < layout.count; ++i) once[4 + i] = 1;

        const ChildProcessResult dv =
            RunKvhost({"builder", "export-dv", "--layout", in, "--mode", "include", "--out-file", Path("out.dv")});
        ASSERT_EQ(dv.exitCode, 0) << dv.output;
        KvhostOptions hostAlone;
        hostAlone.module = false;
        const ChildProcessResult dravel = RunKvhost({"dravel", Path("out.dv")}, hostAlone);
        EXPECT_EQ(dravel.exitCode, 0) << dravel.output;
        EXPECT_EQ(Created(dravel.output), once);

        const ChildProcessResult test =
            RunKvhost({"--script", Path("cancel.steps"), "builder", "test-run", "--layout", in, "--mode", "0"});
        EXPECT_EQ(test.exitCode, 0) << test.output;
        EXPECT_EQ(test.output.find("kvhost: "), std::string::npos) << test.output;
        EXPECT_EQ(Created(test.output), once);

        const ChildProcessResult py =
            RunKvhost({"builder", "export-py", "--layout", in, "--mode", "include", "--out-file", Path("out.py")});
        ASSERT_EQ(py.exitCode, 0) << py.output;
        EXPECT_EQ(RunTool({"python3", "-m", "py_compile", Path("out.py")}), 0);
        EXPECT_EQ(RunTool({"pyflakes3", Path("out.py")}), 0);

        const ChildProcessResult cpp = RunKvhost({"builder", "export-cpp", "--layout", in, "--out-file", Path("out.cpp")});
        ASSERT_EQ(cpp.exitCode, 0) << cpp.output;
        if (!LeftToThePlainRun("g++ on the C++ export")) {
            const ChildProcessResult compile = RunChildProcess(
                GeneratedCppCheckCommand({Path("out.cpp")}));
            EXPECT_EQ(compile.exitCode, 0) << compile.output;
        }

        for (const char* command : {"arrange", "renumber"}) {
            const ChildProcessResult run = RunKvhost({"builder", command, "--layout", in, "--out-file", Path("out.xml")});
            EXPECT_EQ(run.exitCode, 0) << command << "\n" << run.output;
            EXPECT_EQ(RunTool({"xmllint", "--noout", "--nonet", "--relaxng", SourcePath("tests/data/builder/layout.rng"),
                               Path("out.xml")}),
                      0)
                << command;
        }
        // Every path walked wrote each control once a path: the grid's script grew to 19 MB. Each
        // control once keeps both scripts within a few KB a control.
        const uint64_t bound = 8192u * static_cast<uint64_t>(layout.count) + 65536u;
        EXPECT_LT(std::filesystem::file_size(Path("out.dv")), bound);
        EXPECT_LT(std::filesystem::file_size(Path("out.py")), bound);
    }
}

}  // namespace
