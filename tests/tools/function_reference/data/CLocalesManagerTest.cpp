// Reference locales: finding, reading, seeding and writing locale files.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "HostFaults.h"
#include "ReferenceTestSupport.h"
#include "tools/function_reference/data/CItemsProvider.h"
#include "tools/function_reference/data/CLocalesManager.h"
#include "win/TextCodec.h"

namespace {

using namespace DVFR::Data;
using namespace ReferenceTesting;

// Fixture for the locale tests: each test writes or copies locale files into the fixture's folder,
// and the helpers build the minimal XML those files need.
class LocalesTest : public ReferenceFixture {
protected:
    // The locale manager takes a folder location rather than a path, so each test wraps fFolder
    // here before calling Load or Save.
    KCOMPtr<Korvane::IFolderLocation> Folder() { return FolderAt(fFolder); }
    // Builds a whole locale file whose root carries the locale code as an attribute; children are
    // pasted in as given, so callers pass already indented element text.
    static std::string LocaleFile(const std::string& locale, const std::string& children) {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<DravelReference locale=\"" + locale + "\">\n" + children +
               "</DravelReference>\n";
    }
    // One Item with only a Name, the least a locale file needs to count as having items (the it-it
    // file in the scan test has none and is skipped).
    static std::string Item(const std::string& name) { return "  <Item>\n    <Name>" + name + "</Name>\n  </Item>\n"; }
};

TEST_F(LocalesTest, LanguageTable) {
    // The table holds 134 languages whose ids equal their index, so 134 is the first unknown id
    // and -1 is out of range on the other side.
    EXPECT_EQ(CLocalesManager::GetLanguageCount(), 134u);
    for (size_t i = 0; i < CLocalesManager::GetLanguageCount(); ++i)
        EXPECT_EQ(CLocalesManager::GetLanguage(i).id, static_cast<int32_t>(i));
    EXPECT_STREQ(CLocalesManager::FindLanguage(72)->code, "ja");
    EXPECT_STREQ(CLocalesManager::FindLanguage(59)->displayName, "German - Germany");
    EXPECT_TRUE(CLocalesManager::IsKnownLocale(0));
    EXPECT_FALSE(CLocalesManager::IsKnownLocale(134));
    EXPECT_FALSE(CLocalesManager::IsKnownLocale(-1));
    // Languages sharing a code are one locale, kept under the code's first id.
    for (const auto& [id, storage] : {std::pair{20, 20}, {21, 20}, {81, 81}, {82, 81}, {92, 92}, {93, 92}, {128, 128},
                                      {129, 128}, {59, 59}, {0, 0}, {500, 500}})
        EXPECT_EQ(CLocalesManager::GetStorageId(id), storage) << id;
}

// Of the six files written here, only de-de and az-az are accepted, so the scan yields exactly two
// locales.
TEST_F(LocalesTest, ScanTakesFilesByNameCodeAndAttribute) {
    // Copied under an upper-case name, the file is still found, so matching the standard prefix
    // and code ignores case.
    CopyFixture("Dravel Reference.de-de.xml", "DRAVEL REFERENCE.DE-DE.XML");
    CopyFixture("Dravel Reference.az-az.xml");
    // Name and attribute disagree; no item; wrong prefix; an unknown code.
    WriteFileBytes(InFolder("Dravel Reference.fr-fr.xml"), LocaleFile("de-de", Item("A")));
    // Has an Info and a Note but no Item, which alone is enough for the scan to leave the file
    // out.
    WriteFileBytes(InFolder("Dravel Reference.it-it.xml"),
                   LocaleFile("it-it", "  <Info>\n    <Description>x</Description>\n  </Info>\n"
                                       "  <Note>\n    <Tag>t</Tag>\n  </Note>\n"));
    WriteFileBytes(InFolder("Other Reference.pl.xml"), LocaleFile("pl", Item("A")));
    WriteFileBytes(InFolder("Dravel Reference.xx-yy.xml"), LocaleFile("xx-yy", Item("A")));
    CLocalesManager manager;
    manager.Load(Folder().Get());
    EXPECT_EQ(manager.GetLocales().size(), 2u);
    EXPECT_TRUE(manager.HasLocale(59));
    // The stored path keeps the name as it is on disk, upper case included, since Save later
    // rewrites that same file.
    EXPECT_EQ(UTF8(manager.GetLocaleData(59).Path), InFolder("DRAVEL REFERENCE.DE-DE.XML"));
    EXPECT_EQ(UTF8(manager.GetInfo(59).AvailableFrom), "Verfügbar ab");
    EXPECT_EQ(UTF8(manager.GetClassText(59, "wall", "none")), "Wand");
    EXPECT_EQ(UTF8(manager.GetLocaleItem(59, "createpolygon").ParamDescs.at(0)), "Erster Punkt");
    // Found by the scan, the shared code loads as its first language and answers to both.
    EXPECT_TRUE(manager.HasLocale(20));
    EXPECT_TRUE(manager.HasLocale(21));
    // Ids of languages whose files were rejected above stay absent.
    EXPECT_FALSE(manager.HasLocale(52));
    EXPECT_FALSE(manager.HasLocale(70));
}

// A locale file whose reading fails in the host's walk: the walk stops there and the failure
// comes out of Load, of its own kind, once the host's walk has returned; the next Load reads all.
TEST_F(LocalesTest, AFailureInTheWalkStopsItAndLeavesLoad) {
    // Two valid files; without a fault both load, which the end of each loop pass checks.
    CopyFixture("Dravel Reference.de-de.xml");
    CopyFixture("Dravel Reference.az-az.xml");
    for (FaultKind kind : kAllFaults) {
        SCOPED_TRACE(FaultName(kind));
        CLocalesManager manager;
        {
            // For the scope of this block the host's folder walk raises a fault of the current
            // kind.
            ScopedHostFault fault(HostEntry::kFolderWalk, kind);
            try {
                manager.Load(Folder().Get());
                ADD_FAILURE() << "Load threw nothing";
            } catch (...) {
                // The exception leaving Load is of the injected kind, not translated into another.
                EXPECT_EQ(HandledFaultKind(), kind);
            }
            // The fault fired exactly once: the walk stopped at the first file rather than going
            // on to the second.
            EXPECT_EQ(fault.Thrown(), 1);
        }
        // A failed Load keeps no partly read locales, so the retry below starts from empty and
        // finds both.
        EXPECT_TRUE(manager.GetLocales().empty());
        manager.Load(Folder().Get());
        EXPECT_EQ(manager.GetLocales().size(), 2u);
    }
}

// The pl file is read as locale 83, the id this test looks up.
TEST_F(LocalesTest, NotesWithoutTagsAndFirstItemsWin) {
    WriteFileBytes(InFolder("Dravel Reference.pl.xml"),
                   LocaleFile("pl", Item("A") +
                                        "  <Item>\n    <Name>a</Name>\n    <Description>second</Description>\n  </Item>\n"
                                        "  <Note>\n    <Tag>t</Tag>\n    <Text>tagged</Text>\n  </Note>\n"
                                        "  <Note>\n    <Text>untagged</Text>\n  </Note>\n"));
    CLocalesManager manager;
    manager.Load(Folder().Get());
    ASSERT_TRUE(manager.HasLocale(83));
    const SLocaleData& locale = manager.GetLocaleData(83);
    // "A" and "a" collide as one item; one record remains.
    EXPECT_EQ(locale.Items.size(), 1u);
    // The kept record is the first one, whose Description is empty, so the later "second" text was
    // dropped.
    EXPECT_EQ(locale.Items.begin()->second.Description.GetLength(), 0u);
    // Only the tagged note survives; a Note without a Tag is not stored.
    ASSERT_EQ(locale.Notes.size(), 1u);
    EXPECT_EQ(UTF8(locale.Notes.begin()->second.Text), "tagged");
}

TEST_F(LocalesTest, SharedCodeLoadedFromAFileIsOneLocaleSavedOnce) {
    const std::string chosen = CopyFixture("Dravel Reference.az-az.xml", "chosen/az.xml");
    CLocalesManager manager;
    // LoadFile reports 21 for this file, yet the locale is held once and both 20 and 21 resolve to
    // it.
    EXPECT_EQ(manager.LoadFile(FileAt(chosen).Get()), 21);
    EXPECT_EQ(manager.GetLocales().size(), 1u);
    EXPECT_TRUE(manager.HasLocale(20));
    EXPECT_TRUE(manager.HasLocale(21));
    // Either id reads and writes the same texts.
    manager.GetLocaleItem(21, "CreatePolygon").Result = "via 21";
    // A write through id 21 is read back through id 20, showing both ids reach one record.
    EXPECT_EQ(UTF8(manager.GetLocaleItem(20, "CreatePolygon").Result), "via 21");
    EXPECT_EQ(UTF8(manager.GetInfo(21).Description), "Təsvir");

    // Loaded from a chosen file, it is saved under the standard name, once.
    ASSERT_TRUE(manager.Save(Folder().Get()));
    // Counts regular files only; the "chosen" subfolder is a directory, so a count of one means a
    // single save, not one per id and not a copy beside the source.
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(fFolder)) files += entry.is_regular_file();
    EXPECT_EQ(files, 1u);
    const std::string saved = InFolder("Dravel Reference.az-az.xml");
    EXPECT_NE(ReadFileBytes(saved).find("<Result>via 21</Result>"), std::string::npos);
    EXPECT_TRUE(ValidatesAgainst("DravelReferenceLocale.xsd", saved));
    // A file that cannot be opened yields 0 and adds no locale.
    EXPECT_EQ(manager.LoadFile(FileAt(InFolder("missing.xml")).Get()), 0);
}

TEST_F(LocalesTest, SavingRewritesTheFileItCameFromAndNamesNewOnes) {
    const std::string sub = InFolder("shipped");
    std::filesystem::create_directories(sub);
    CopyFixture("Dravel Reference.de-de.xml", "shipped/Dravel Reference.de-de.xml");
    CLocalesManager manager;
    // Loading from the "shipped" subfolder records each locale's path there.
    manager.Load(FolderAt(sub).Get());
    ASSERT_TRUE(manager.HasLocale(59));
    manager.GetLocaleItem(59, "GetBBoxRect").Result = "Neu";
    // Asking for an item of a locale not yet loaded (72, "ja") creates that locale and its record.
    manager.GetLocaleItem(72, "NewEntry").Description = FromUTF8("新しい");
    ASSERT_TRUE(manager.Save(Folder().Get()));
    // The loaded locale is rewritten where it came from, even though Save was handed the top
    // folder.
    EXPECT_NE(ReadFileBytes(sub + "/Dravel Reference.de-de.xml").find("<Result>Neu</Result>"), std::string::npos);
    const std::string created = InFolder("Dravel Reference.ja.xml");
    // The new locale is written to the given folder under the standard name, with only its
    // non-empty fields and two-space indentation.
    EXPECT_EQ(ReadFileBytes(created),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<DravelReference locale=\"ja\">\n  <Item>\n"
              "    <Name>NewEntry</Name>\n    <Description>新しい</Description>\n  </Item>\n</DravelReference>\n");
}

TEST_F(LocalesTest, InternalToolsScanTheHostsLocaleFoldersShippedFirst) {
    EnableInternalTools();
    const std::string shipped = InFolder("shipped"), user = InFolder("user");
    std::filesystem::create_directories(shipped);
    std::filesystem::create_directories(user);
    // The same folder id is set twice, once for the shipped and once for the user location, so
    // Load(nullptr) has both to scan.
    KorvaneSim::SetBaseFolder(3, false, shipped);
    KorvaneSim::SetBaseFolder(3, true, user);
    WriteFileBytes(shipped + "/Dravel Reference.pl.xml", LocaleFile("pl", Item("Shipped")));
    WriteFileBytes(user + "/Dravel Reference.pl.xml", LocaleFile("pl", Item("User")));
    WriteFileBytes(user + "/Dravel Reference.ru.xml", LocaleFile("ru", Item("User")));
    CLocalesManager manager;
    manager.Load(nullptr);
    // Shipped files are scanned first and the first file for a locale wins, so the user's pl file
    // is ignored.
    EXPECT_TRUE(manager.HasLocaleItem(83, "Shipped"));
    EXPECT_FALSE(manager.HasLocaleItem(83, "User"));
    // A locale found only in the user folder (ru, id 89) still loads.
    EXPECT_TRUE(manager.HasLocaleItem(89, "User"));
    // A new locale goes to the user's folder.
    manager.GetLocaleItem(59, "Neu");
    // Saving with no folder sends locales that have no file of their own to the user folder.
    ASSERT_TRUE(manager.Save(nullptr));
    EXPECT_TRUE(std::filesystem::exists(user + "/Dravel Reference.de-de.xml"));
}

TEST_F(LocalesTest, TextsComeBackByteForByteUnderCodePage1252) {
    // The round trip below relies on this code page; under another one, texts outside it could
    // change.
    ASSERT_EQ(Win::GetACP(), 1252u);
    const std::string path = CopyFixture("Dravel Reference.ja.xml");
    CLocalesManager manager;
    manager.Load(Folder().Get());
    ASSERT_TRUE(manager.HasLocale(72));
    const SLocaleItem& item = manager.GetLocaleItem(72, "CreatePolygon");
    EXPECT_EQ(std::u16string(item.Description.GetWideString()), u"多角形を作成します。\r\n二行目：Zürich €");
    EXPECT_EQ(std::u16string(item.ParamDescs.at(0).GetWideString()), u"最初の点\r\nпервая точка");
    // Kept in the locale and written again, every text comes back as it was read.
    ASSERT_TRUE(manager.Save(Folder().Get()));
    // Byte equality with the fixture shows that reading and writing lose nothing in CJK, Cyrillic,
    // the euro sign or CRLF line ends.
    EXPECT_EQ(ReadFileBytes(path), ReadFileBytes(FixturePath("Dravel Reference.ja.xml")));
    for (const char* name : {"Dravel Reference.ja.xml", "Dravel Reference.de-de.xml", "Dravel Reference.az-az.xml"})
        EXPECT_TRUE(ValidatesAgainst("DravelReferenceLocale.xsd", FixturePath(name))) << name;
    EXPECT_TRUE(ValidatesAgainst("DravelReferenceLocale.xsd", path));
}

TEST_F(LocalesTest, EntriesAnswerInTheirLocale) {
    CItemsProvider provider;
    // The provider reads the shared reference entries first; locales are loaded into its own
    // manager afterwards.
    provider.SetFileIdentifier(FileAt(CopyFixture("reference.xml")).Detach());
    ASSERT_TRUE(provider.Read(nullptr));
    CopyFixture("Dravel Reference.ja.xml");
    provider.GetLocalesManager().Load(Folder().Get());
    // An unknown language id is refused.
    EXPECT_FALSE(provider.SetLocale(134));
    ASSERT_TRUE(provider.SetLocale(72));
    CItemData& polygon = provider.GetItem(0);
    EXPECT_EQ(UTF8(polygon.GetLocalizedResult()), "新しい多角形");
    EXPECT_EQ(UTF8(polygon.GetLocalizedParam(1).Desc), "Привет, мир");
    EXPECT_EQ(UTF8(polygon.GetLocalizedParam(3).Desc), "Parameter 3, first line\nsecond line");
    // Setting a description past the record's list grows it with empty ones.
    SParamData param = polygon.GetParamAt(4);
    param.Desc = "五";
    polygon.SetLocalizedParam(4, param);
    // Setting parameter index 4 on a record with fewer descriptions grows the list to five, with
    // empty ones in between.
    EXPECT_EQ(provider.GetLocalesManager().GetLocaleItem(72, "CreatePolygon").ParamDescs.size(), 5u);
    // No record for the entry: an empty text, and the record is made.
    const CItemData& box = provider.GetItem(1);
    EXPECT_FALSE(provider.GetLocalesManager().HasLocaleItem(72, "GetBBoxRect"));
    // Reading a missing localized description gives an empty text and, as a side effect, creates
    // the record checked on the next line.
    EXPECT_EQ(box.GetLocalizedDescription().GetLength(), 0u);
    EXPECT_TRUE(provider.GetLocalesManager().HasLocaleItem(72, "GetBBoxRect"));
    // Under locale 0 the same entry reads as the reference's own description.
    ASSERT_TRUE(provider.SetLocale(0));
    EXPECT_EQ(UTF8(provider.GetItem(1).GetLocalizedDescription()), "Gives the bounding box.");
}

TEST_F(LocalesTest, SeedingFillsOnlyWhatTheLocaleLacks) {
    CItemsProvider provider;
    provider.SetFileIdentifier(FileAt(CopyFixture("reference.xml")).Detach());
    ASSERT_TRUE(provider.Read(nullptr));
    CLocalesManager& locales = provider.GetLocalesManager();
    SLocaleItem& item = locales.GetLocaleItem(59, "GetBBoxRect");
    // Four descriptions, two filled and two empty, to show which ones seeding overwrites.
    item.ParamDescs = {FromUTF8("eins"), TXString(), FromUTF8("drei"), TXString()};
    // An intro note with an empty text and a comment of its own, so seeding has to fill the text
    // while keeping the comment.
    locales.GetNotes(59)[FromUTF8("intro")] = SNote{FromUTF8("intro"), FromUTF8(""), FromUTF8("eigener Kommentar")};
    provider.SeedLocale(59);

    const SLocaleItem& seeded = locales.GetLocaleItem(59, "GetBBoxRect");
    // Seeding grows the list to 16 descriptions, keeping the filled ones and filling the rest from
    // the entry.
    ASSERT_EQ(seeded.ParamDescs.size(), 16u);
    EXPECT_EQ(UTF8(seeded.ParamDescs[0]), "eins");
    EXPECT_EQ(UTF8(seeded.ParamDescs[1]), "");  // the entry's own is empty too
    EXPECT_EQ(UTF8(seeded.ParamDescs[2]), "drei");
    // Index 3 was empty and takes the entry's own text; the "19" there is part of the reference's
    // own wording.
    EXPECT_EQ(UTF8(seeded.ParamDescs[3]), "Parameter 19");
    EXPECT_EQ(UTF8(seeded.ParamDescs[5]), "Parameter 21, first line\nsecond line");
    EXPECT_EQ(UTF8(seeded.Description), "Gives the bounding box.");
    // Seeding also adds records for entries the locale had none for.
    EXPECT_EQ(UTF8(locales.GetLocaleItem(59, "JapaneseText").Result), "結果");
    const NotesMap& notes = locales.GetNotes(59);
    ASSERT_EQ(notes.size(), 2u);
    // The empty note text is filled from the reference, markup kept as is, while the comment set
    // above stays.
    EXPECT_EQ(UTF8(notes.at(FromUTF8("intro")).Text), "An introduction.[[BR]]Second line.");
    EXPECT_EQ(UTF8(notes.at(FromUTF8("intro")).Comment), "eigener Kommentar");
}

}  // namespace
