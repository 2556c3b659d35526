// kvhost's session command on the built module: one control of each type placed on a layer of its
// own, two edited through their buttons by dialog steps, the document dumped against its golden
// file and the layer drawn into a PNG that pngcheck and pypng read; bad lines and failed steps
// name the script's file and line.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "GoldenFile.h"
#include "KvhostProcess.h"
#include "TestFiles.h"

namespace {

struct SessionRun {
    int status = -1;
    std::string output;
};

std::string Repeat(const std::string& text, size_t times) {
    std::string out;
    for (size_t i = 0; i < times; ++i) out += text;
    return out;
}

SessionRun Session(const std::string& script) {
    const ChildProcessResult child = RunKvhost({"session", script});
    return {child.exitCode, child.output};
}

class KvhostSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        fFolder = MakeTemporaryFolder("kvhost_session");
        ASSERT_FALSE(fFolder.empty());
    }
    void TearDown() override { std::filesystem::remove_all(fFolder); }
    std::string Write(const std::string& name, const std::string& text) {
        const std::string path = fFolder + "/" + name;
        WriteFileBytes(path, text);
        return path;
    }
    std::string fFolder;
};

TEST_F(KvhostSessionTest, EveryControlTypeIsPlacedEditedDumpedAndDrawn) {
    for (const char* name : {"session-popup.steps", "session-common.steps"})
        Write(name, ReadFileBytes(SourcePath(std::string("tests/data/builder/") + name)));
    // The picture goes into this test's folder rather than the current one.
    std::string session = ReadFileBytes(SourcePath("tests/data/builder/session.txt"));
    const size_t render = session.find("render session.png");
    ASSERT_NE(render, std::string::npos);
    session.replace(render, 18, "render " + fFolder + "/session.png");
    Write("session.txt", session);
    const SessionRun run = Session(fFolder + "/session.txt");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(MatchesGolden("builder/session_dump.txt", run.output));
    // Every type once; the popup got its choices and the static text its name and group.
    size_t controls = 0;
    for (size_t at = run.output.find("\"RavidiDorodurControl\" values="); at != std::string::npos;
         at = run.output.find("\"RavidiDorodurControl\" values=", at + 1))
        ++controls;
    EXPECT_EQ(controls, 43u);
    EXPECT_NE(run.output.find("\"kTextPopup\"; \"19\"; \"Unnamed15\"; \"\"; \"Red;a&DCMb;\""), std::string::npos);
    EXPECT_NE(run.output.find("\"kTitle\""), std::string::npos);
    EXPECT_NE(run.output.find("\"left|2|0;\""), std::string::npos);

    const std::string png = fFolder + "/session.png";
    const ChildProcessResult check = RunChildProcess({"pngcheck", png});
    EXPECT_EQ(check.exitCode, 0) << check.output;
    const std::string script = Write("size.py",
                                     "import png, sys\n"
                                     "w, h, rows, info = png.Reader(filename=sys.argv[1]).read()\n"
                                     "print(w, h)\n");
    const ChildProcessResult read = RunChildProcess({"/usr/bin/python3", script, png});
    EXPECT_EQ(read.exitCode, 0) << read.output;
    // The layer's bounds and 20 units on each side, two pixels a unit.
    EXPECT_EQ(read.output, "1678 2452\n");
}

// A picture with a relative path goes where --out-dir says, else beside the dump (the file stdout
// goes to), else into the current folder; never elsewhere.
TEST_F(KvhostSessionTest, APictureGoesIntoTheOutFolderElseBesideTheDump) {
    const std::filesystem::path root(fFolder);
    for (const char* sub : {"run", "dumps", "pictures"}) std::filesystem::create_directories(root / sub);
    const std::string script = Write("picture.txt", "layer L\nplace kCheckBox 0 0\ndump\nrender layer.png\n");
    struct Case {
        std::vector<std::string> arguments;
        const char* dump;      // stdout's file; empty: a pipe
        const char* expected;  // the folder the picture lands in
    } cases[] = {
        {{"session", script}, "../dumps/dump.txt", "dumps"},
        {{"session", script, "--out-dir", "../pictures"}, "../dumps/dump.txt", "pictures"},
        {{"session", script, "--out-dir", (root / "pictures").string()}, "", "pictures"},
        {{"session", script}, "", "run"},
    };
    KvhostOptions inRun;
    inRun.folder = (root / "run").string();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.back() + " " + c.dump);
        inRun.dumpFile = c.dump;
        const ChildProcessResult run = RunKvhost(c.arguments, inRun);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        for (const char* sub : {"run", "dumps", "pictures"}) {
            const std::filesystem::path picture = root / sub / "layer.png";
            EXPECT_EQ(std::filesystem::exists(picture), std::string(sub) == c.expected) << sub;
            if (std::string(sub) == c.expected) {
                EXPECT_EQ(RunTool({"pngcheck", picture.string()}), 0);
            }
            std::filesystem::remove(picture);
        }
        if (c.dump[0]) {
            EXPECT_NE(ReadFileBytes((root / "dumps/dump.txt").string()).find("RavidiDorodurControl"), std::string::npos);
        }
    }
}

TEST_F(KvhostSessionTest, ABadLineExitsTwoAndAFailedStepExitsOneNamingTheLine) {
    struct Case {
        std::string text;
        int status;
        std::string message;
    };
    const Case cases[] = {
        {"layer L\nplace kPushButton x 1\n", 2, ":2: 'x' is no number"},
        {"# a comment\n\nfly away\n", 2, ":3: unknown verb 'fly'"},
        {"place kPushButton 1\n", 2, ":1: usage: place TYPE X Y [ANGLE]"},
        {"button \"open\n", 2, ":1: unterminated text"},
        // Escapes are those of dialog steps; any other is refused rather than read as its letter.
        {"layer \"a\\qb\"\n", 2, ":1: unknown escape \\q"},
        {"layer \"a\\x1\"\n", 2, ":1: bad \\x escape"},
        // A layer name goes into the code page exactly, or not at all.
        {"layer \"\xE6\x97\xA5\xE6\x9C\xAC\"\n", 1, ":1: the code page cannot hold the layer name \"\xE6\x97\xA5\xE6\x9C\xAC\""},
        {"layer \"" + Repeat("\xC3\xA9", 64) + "\"\n", 1, ":1: the host cannot make the layer"},
        // The user cannot type U+0000: the step fails rather than cut the text.
        {"layer L\nplace kStaticText 0 0\nscript nul.steps\nbutton Unnamed 1\n", 1,
         ":4: nul.steps:2: step 'type 10 \"a\\x00b\"' failed: a typed text cannot hold U+0000"},
        {"place kCheckBox 0 0\nreset NoSuchControl\ndump\n", 1, ":2: no control named 'NoSuchControl' on the active layer"},
        {"script missing.steps\n", 1, ":1: cannot read the dialog script"},
        {"answer 1\n", 1, ":1: 1 alert answer(s) not used"},
        {"place kCheckBox 0 0\nbutton Unnamed 1\n", 1, ":2: dialog misuse: run (slot 530): no script"},
    };
    Write("nul.steps", "dialog context \"DBShowCommonSettings\"\ntype 10 \"a\\x00b\"\nok\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string path = Write("case.txt", c.text);
        const SessionRun run = Session(path);
        EXPECT_EQ(run.status, c.status) << run.output;
        EXPECT_NE(run.output.find("kvhost: " + path + c.message), std::string::npos) << run.output;
    }
}

// A session's texts arrive as written, escapes read as dialog steps read them; a layer name goes
// into the code page exactly (32 characters of two UTF-8 bytes fit its 63 bytes); and the dump
// quotes every text, so that it stays one line an object.
TEST_F(KvhostSessionTest, SessionTextsArriveExactlyAndTheDumpQuotesThem) {
    const std::string longName = Repeat("\xC3\xA9", 32);
    const std::string path = Write("texts.txt", "layer \"\xC3\xA9\xE2\x82\xAC\"\n"
                                                "layer \"" + longName + "\"\nlayer \"" + longName + "\"\n"
                                                "place kStaticText 0 0\n"
                                                "set Unnamed helpText \"tab\\there \\\"q\\\"; \\\\ a\\rb\\nline\"\n"
                                                "dump\n");
    const SessionRun run = Session(path);
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("Layer #6 \"\xC3\xA9\xE2\x82\xAC\""), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Layer #7 \"" + longName + "\""), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Layer #8"), std::string::npos) << "the second line finds the layer";
    EXPECT_NE(run.output.find("; \"tab\\there \\\"q\\\"; \\\\ a\\rb\\nline\"; "), std::string::npos) << run.output;
    // Every line is an object's, or an aux list's.
    static const std::regex objectLine("^ *(aux:|[A-Za-z0-9]+ #[0-9]+( .*)?)$");
    size_t start = 0;
    for (size_t end = run.output.find('\n'); end != std::string::npos; start = end + 1, end = run.output.find('\n', start))
        EXPECT_TRUE(std::regex_match(run.output.substr(start, end - start), objectLine)) << run.output.substr(start, end - start);
}

}  // namespace
