// kvhost on the built module: the session verbs that run tools and choose files (a placing tool's
// click, the layout tools' export through a chosen file), and the builder command's canned
// sessions: import, export-xml and arrange, each exiting 1 after a critical alert and leaving the
// layer as it was when the file is malformed.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ChildProcess.h"
#include "KvhostProcess.h"
#include "TestFiles.h"

namespace {

class KvhostBuilderTest : public ::testing::Test {
protected:
    void SetUp() override {
        fFolder = MakeTemporaryFolder("kvhost_builder");
        ASSERT_FALSE(fFolder.empty());
    }
    void TearDown() override { std::filesystem::remove_all(fFolder); }
    std::string Write(const std::string& name, const std::string& text) {
        const std::string path = fFolder + "/" + name;
        WriteFileBytes(path, text);
        return path;
    }
    static ChildProcessResult Kvhost(const std::vector<std::string>& args) { return RunKvhost(args); }
    static void ExpectSchemaValid(const std::string& file) {
        EXPECT_EQ(RunTool({"xmllint", "--noout", "--nonet", "--relaxng", SourcePath("tests/data/builder/layout.rng"), file}),
                  0);
    }
    std::string fFolder;
};

const char* const kLayout =
    "<RavidiDorodur><LayoutData><Name>Small</Name></LayoutData><Controls>"
    "<Control name=\"RavidiDorodurControl\" x=\"300\" y=\"-200\"><Parameter Name=\"constName\">first</Parameter>"
    "<Parameter Name=\"id\">4</Parameter></Control>"
    "<Control name=\"RavidiDorodurControl\" x=\"900\" y=\"-900\"><Parameter Name=\"type\">kPushButton</Parameter>"
    "<Parameter Name=\"constName\">second</Parameter><Parameter Name=\"id\">5</Parameter></Control>"
    "</Controls></RavidiDorodur>";

TEST_F(KvhostBuilderTest, SessionPlacesWithAToolAndExportsThroughTheLayoutTools) {
    const std::string out = fFolder + "/session.xml";
    const std::string script = Write("session.txt",
                                     "tool DBCheckBox click 10 -20\n"
                                     "tool DBCheckBox complete\n"
                                     "tool DBTools click 12 -22\n"
                                     "tool DBTools complete\n"
                                     "file " + out + "\n"
                                     "tool DBTools mode 4 0\n"
                                     "file cancel\n"
                                     "tool DBTools mode 3 0\n"
                                     "dump\n");
    const ChildProcessResult run = Kvhost({"session", script});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string xml = ReadFileBytes(out);
    EXPECT_NE(xml.find("<Parameter Name=\"type\">kCheckBox</Parameter>"), std::string::npos) << xml;
    EXPECT_NE(xml.find("x=\"10\" y=\"-20\""), std::string::npos) << xml;
    ExpectSchemaValid(out);

    const ChildProcessResult bad = Kvhost({"session", Write("bad.txt", "tool DBTools wave\n")});
    EXPECT_EQ(bad.exitCode, 2) << bad.output;
    const ChildProcessResult unknown = Kvhost({"session", Write("unknown.txt", "tool NoSuchTool complete\n")});
    EXPECT_EQ(unknown.exitCode, 1) << unknown.output;
}

TEST_F(KvhostBuilderTest, BuilderCommandsImportExportAndArrange) {
    const std::string in = Write("small.xml", kLayout);
    const ChildProcessResult imported = Kvhost({"--dump-document", "builder", "import", in});
    ASSERT_EQ(imported.exitCode, 0) << imported.output;
    EXPECT_NE(imported.output.find("\"second\""), std::string::npos) << imported.output;

    const std::string exported = fFolder + "/exported.xml";
    const ChildProcessResult run = Kvhost({"builder", "export-xml", "--layout", in, "--out-file", exported});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ExpectSchemaValid(exported);
    EXPECT_NE(ReadFileBytes(exported).find("x=\"900\" y=\"-900\""), std::string::npos);

    const std::string arranged = fFolder + "/arranged.xml";
    const ChildProcessResult arrange = Kvhost({"builder", "arrange", "--layout", in, "--out-file", arranged});
    ASSERT_EQ(arrange.exitCode, 0) << arrange.output;
    ExpectSchemaValid(arranged);
    const std::string text = ReadFileBytes(arranged);
    // The root goes to the origin, the control no relation reaches into the column on the left.
    EXPECT_NE(text.find("x=\"0\" y=\"0\""), std::string::npos) << text;
    EXPECT_EQ(text.find("x=\"900\""), std::string::npos) << text;
}

TEST_F(KvhostBuilderTest, MalformedFilesAlertExitOneAndLeaveTheLayer) {
    for (const std::string& bad : {std::string("<Other/>"), std::string("<RavidiDorodur><LayoutData>")}) {
        SCOPED_TRACE(bad);
        const std::string in = Write("bad.xml", bad);
        const ChildProcessResult run = Kvhost({"--dump-document", "builder", "import", in});
        EXPECT_EQ(run.exitCode, 1) << run.output;
        EXPECT_NE(run.output.find("Critical: The layout could not be imported from " + in), std::string::npos)
            << run.output;
        EXPECT_EQ(run.output.find("\"RavidiDorodurControl\" values="), std::string::npos) << run.output;
    }
    const std::string out = fFolder + "/never.xml";
    const ChildProcessResult run =
        Kvhost({"builder", "export-xml", "--layout", Write("bad.dv", "no block"), "--out-file", out});
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_FALSE(std::filesystem::exists(out));
    EXPECT_EQ(Kvhost({"builder", "export-xml", "--layout", out}).exitCode, 2);
    EXPECT_EQ(Kvhost({"list", "--layout", out}).exitCode, 2);
}

}  // namespace
