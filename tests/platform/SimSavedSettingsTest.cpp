// The host's saved settings in their text form (kvhost's --settings file): comments, empty lines
// and values stay where the text had them, new values follow them, and every value the store can
// hold, control bytes and bytes outside UTF-8 included, is written so that the text reads back.
#include <gtest/gtest.h>

#include <string>

#include "SimSavedSettings.h"

namespace {

using KorvaneSim::SavedSettings;

TEST(SimSavedSettingsTest, CommentsAndEmptyLinesStayWhereTheyStood) {
    const std::string text =
        "# kept for the team\n"
        "Zeta\tlast\tz\n"
        "\n"
        "# the runner's states\n"
        "Tests\tPassing\toff\n";
    SavedSettings settings;
    std::string error;
    ASSERT_TRUE(settings.Load(text, &error)) << error;
    EXPECT_EQ(settings.Text(), text);
    // A changed value keeps its line; a new one comes after everything read.
    settings.Set("Tests", "Passing", "on");
    settings.Set("Alpha", "first", "a");
    EXPECT_EQ(settings.Text(),
              "# kept for the team\nZeta\tlast\tz\n\n# the runner's states\nTests\tPassing\ton\nAlpha\tfirst\ta\n");
    // A last line without its line feed gets one.
    ASSERT_TRUE(settings.Load("# only\nA\tb\tc", &error)) << error;
    EXPECT_EQ(settings.Text(), "# only\nA\tb\tc\n");
    settings.Clear();
    EXPECT_EQ(settings.Text(), "");
}

// Fields with every byte the reader refuses as it stands: each written value reads back to itself,
// and the text to the same text.
TEST(SimSavedSettingsTest, EveryValueIsWrittenSoThatItReadsBack) {
    struct Case {
        std::string category, key, value;
        const char* line;
    } cases[] = {
        {"Q", std::string("a\x01" "b", 3), "v", "Q\ta\\x01b\tv\n"},
        {"Q", "k", std::string("\x7F\x1F", 2), "Q\tk\t\\x7F\\x1F\n"},
        {"Q", "Gr\xF6\xDF" "e", "\xE9t\xE9", "Q\tGr\\xF6\\xDFe\t\\xE9t\\xE9\n"},
        {"Q", "\xC3\xA9t\xC3\xA9", "\xE2\x82\xAC", "Q\t\xC3\xA9t\xC3\xA9\t\xE2\x82\xAC\n"},
        {"Q", "cut \xE2\x82", "\xED\xA0\x80", "Q\tcut \\xE2\\x82\t\\xED\\xA0\\x80\n"},
        {"#not a comment", "#k", "#v", "\\x23not a comment\t#k\t#v\n"},
        {"", "", "", "\t\t\n"},
        {"Q", "tab\there", std::string("nul\0and\\", 8), "Q\ttab\\there\tnul\\x00and\\\\\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        SavedSettings settings;
        settings.Set(c.category, c.key, c.value);
        const std::string written = settings.Text();
        EXPECT_EQ(written, c.line);
        SavedSettings again;
        std::string error;
        ASSERT_TRUE(again.Load(written, &error)) << error;
        EXPECT_EQ(again.Values(), settings.Values());
        EXPECT_EQ(again.Text(), written);
    }
}

TEST(SimSavedSettingsTest, MalformedTextsAreRefusedAndLeaveTheStore) {
    const char* texts[] = {"A\tb\n", "A\tb\tc\td\n", "A\tb\t\\q\n", "A\tb\t\\x4\n", "A\tb\t\\xG0\n",
                           "A\tb\t\x01\n", "A\tb\t\xFF\n", "A\tb\tc\nA\tb\td\n"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        SavedSettings settings;
        settings.Set("kept", "key", "value");
        std::string error;
        EXPECT_FALSE(settings.Load(text, &error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(settings.Text(), "kept\tkey\tvalue\n");
    }
}

}  // namespace
