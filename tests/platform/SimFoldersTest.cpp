/*
 * Tests the simulated file and folder locations. Relative names resolve lexically against base
 * folders set with SetBaseFolder, and file names and extensions can be edited. Read-only state
 * comes from the mode bits, folder walks run in byte order, folders are created and deleted
 * recursively, writes can be confined, and the private standard folder is checked. SimFoldersTest
 * makes a temporary root with base folder 1 four levels below it at a/b/c/d, so ".." steps have
 * room to climb; TearDown removes the whole root. RecordingListener turns each walk callback into
 * a line relative to the walked folder and can end the walk early. The last test runs itself again
 * in a child process, because the folder it removes belongs to that process for good.
 */
#include "SimFolders.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "HostFixture.h"
#include "TestFiles.h"
#include "korvane/IBinaryFile.h"
#include "korvane/IFileIdentifier.h"
#include "korvane/IFolderLocation.h"
#include "sdk/KCOM.h"
#include "sdk/TXString.h"

namespace {

namespace fs = std::filesystem;

// Copies the text into a std::string so that EXPECT_EQ compares contents rather than pointers.
std::string Text(const TXString& text) { return text.GetCharPtr(); }

// When GetFullPath fails it yields "<error>" instead of a path, so the failure shows in the
// mismatch message.
std::string FullPath(Korvane::IFileIdentifier* file) {
    TXString path;
    return file->GetFullPath(path) == 0 ? Text(path) : "<error>";
}

std::string FullPath(Korvane::IFolderLocation* folder) {
    TXString path;
    return folder->GetFullPath(path) == 0 ? Text(path) : "<error>";
}

// Records a walk as "D name" and "F name" lines, relative to the walked folder.
class RecordingListener : public Korvane::Filing::IFolderContentListener {
public:
    RecordingListener(std::string root, int stopAfter = -1) : fRoot(std::move(root)), fStopAfter(stopAfter) {}
    int32_t OnFolder(Korvane::IFolderLocation* folder) override { return Record("D ", FullPath(folder)); }
    int32_t OnFile(Korvane::IFileIdentifier* file) override { return Record("F ", FullPath(file)); }
    std::vector<std::string> lines;

private:
    int32_t Record(const char* kind, const std::string& path) {
        // Drops the root and its slash: with root "/t/walk", "/t/walk/b/x.dv" records as "F
        // b/x.dv", which assumes every reported path lies below the root. It returns 1 once the
        // number of lines equals fStopAfter, which the walk takes as a request to stop; the
        // default -1 never matches, so the walk runs to the end.
        lines.push_back(kind + path.substr(fRoot.size() + 1));
        return static_cast<int>(lines.size()) == fStopAfter ? 1 : 0;
    }
    std::string fRoot;
    int fStopAfter;
};

class SimFoldersTest : public HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        fRoot = MakeTemporaryFolder("simfolders");
        ASSERT_FALSE(fRoot.empty());
        // A base folder four levels deep, as the application's folder sits in a source tree.
        fApplication = fRoot + "/a/b/c/d";
        fs::create_directories(fApplication);
        // Base folder 1 (flag false) is the deep folder; every SetInBaseFolder(1, false, ...)
        // below resolves from it.
        KorvaneSim::SetBaseFolder(1, false, fApplication);
    }
    void TearDown() override {
        fs::remove_all(fRoot);
        HostFixture::TearDown();
    }
    std::string fRoot;
    std::string fApplication;
};

TEST_F(SimFoldersTest, NamesResolveLexicallyBelowTheirBaseFolder) {
    struct Case {
        const char* relative;
        std::string expected;  // below fRoot; empty: the set call fails
    };
    // Worked from a/b/c/d: "../../../Source" climbs three levels to a and appends Source.
    // Backslashes count as separators. Empty and "." segments are dropped, and so is a trailing
    // slash. A leading slash still resolves below the base folder. In "x/../../y" the first ".."
    // cancels x and the second climbs to c. File and folder resolve alike.
    const Case cases[] = {
        {"../../../Source", "/a/Source"},
        {"../../../Source/CoreDravel/Source/Pascal.ProcCalls.Defs.xml", "/a/Source/CoreDravel/Source/Pascal.ProcCalls.Defs.xml"},
        {"..\\SDKLib\\Include\\dv.py", "/a/b/c/SDKLib/Include/dv.py"},
        {"../..//Source/./CoreDravel//", "/a/b/Source/CoreDravel"},
        {"/Source/Include/", "/a/b/c/d/Source/Include"},
        {"x/../../y", "/a/b/c/y"},
    };
    KCOMPtr<Korvane::IFileIdentifier> file(Korvane::IID_FileIdentifier);
    KCOMPtr<Korvane::IFolderLocation> folder(Korvane::IID_FolderLocation);
    ASSERT_TRUE(file && folder);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.relative);
        ASSERT_EQ(file->SetInBaseFolder(1, false, TXString(c.relative)), 0);
        EXPECT_EQ(FullPath(file.Get()), fRoot + c.expected);
        ASSERT_EQ(folder->SetInBaseFolder(1, false, TXString(c.relative)), 0);
        EXPECT_EQ(FullPath(folder.Get()), fRoot + c.expected);
    }
    // ".." never climbs above the root.
    ASSERT_EQ(folder->SetFromFullPath("/../../tmp/./x/"), 0);
    EXPECT_EQ(FullPath(folder.Get()), "/tmp/x");

    // A base folder the host does not have fails the set call and leaves the name as it was.
    EXPECT_NE(file->SetInBaseFolder(1, true, "x.xml"), 0);
    EXPECT_NE(folder->SetInBaseFolder(9, true, "x"), 0);
    EXPECT_EQ(FullPath(folder.Get()), "/tmp/x");
    // Once base folder 9 (flag true) is set, the set call that failed before succeeds.
    KorvaneSim::SetBaseFolder(9, true, fRoot + "/dumps");
    ASSERT_EQ(file->SetInBaseFolder(9, true, "Dump.html"), 0);
    EXPECT_EQ(FullPath(file.Get()), fRoot + "/dumps/Dump.html");

    // In a folder: the folder of a location, then the name.
    ASSERT_EQ(folder->SetFromFullPath(TXString((fRoot + "/a").c_str())), 0);
    // The name is resolved lexically inside the folder as well: "Strings/.." cancels out, leaving
    // a/DialogLayout/x.dv.
    ASSERT_EQ(file->SetInFolder(folder.Get(), "Strings/../DialogLayout/x.dv"), 0);
    EXPECT_EQ(FullPath(file.Get()), fRoot + "/a/DialogLayout/x.dv");
    KCOMPtr<Korvane::IFolderLocation> child(Korvane::IID_FolderLocation);
    ASSERT_EQ(child->SetInFolder(folder.Get(), "Pages"), 0);
    EXPECT_EQ(FullPath(child.Get()), fRoot + "/a/Pages");
    // A null folder is refused.
    EXPECT_NE(file->SetInFolder(nullptr, "x"), 0);
}

TEST_F(SimFoldersTest, FileNamesExtensionsAndParentFolders) {
    KCOMPtr<Korvane::IFileIdentifier> file(Korvane::IID_FileIdentifier);
    // Only the part after the last dot is the extension: "Dravel Reference.de-de.xml" splits into
    // base "Dravel Reference.de-de" and extension "xml".
    ASSERT_EQ(file->SetInBaseFolder(1, false, "Dravel Reference.de-de.xml"), 0);
    TXString name, base, extension;
    ASSERT_EQ(file->GetFileName(name), 0);
    ASSERT_EQ(file->GetFileBaseName(base), 0);
    ASSERT_EQ(file->GetFileExtension(extension), 0);
    EXPECT_EQ(Text(name), "Dravel Reference.de-de.xml");
    EXPECT_EQ(Text(base), "Dravel Reference.de-de");
    EXPECT_EQ(Text(extension), "xml");

    // SetExtension replaces only that last extension. SetFileName replaces the whole name, so
    // "Plan" has none. A leading dot in ".h" is not doubled, and an empty extension removes the
    // dot as well.
    ASSERT_EQ(file->SetExtension("bin"), 0);
    EXPECT_EQ(FullPath(file.Get()), fApplication + "/Dravel Reference.de-de.bin");
    ASSERT_EQ(file->SetFileName("Plan"), 0);
    ASSERT_EQ(file->GetFileExtension(extension), 0);
    EXPECT_EQ(Text(extension), "");
    ASSERT_EQ(file->SetExtension(".h"), 0);
    EXPECT_EQ(FullPath(file.Get()), fApplication + "/Plan.h");
    ASSERT_EQ(file->SetExtension(""), 0);
    EXPECT_EQ(FullPath(file.Get()), fApplication + "/Plan");
    // A new name is a name, not a path.
    for (const char* bad : {"", "..", "x/y", "x\\y"}) EXPECT_NE(file->SetFileName(bad), 0) << bad;
    // Each refused name left the path as it was.
    EXPECT_EQ(FullPath(file.Get()), fApplication + "/Plan");

    Korvane::IFolderLocation* parent = nullptr;
    // The parent folder is handed out with a reference that the caller gives back with Release
    // below.
    ASSERT_EQ(file->GetParentFolder(&parent), 0);
    ASSERT_NE(parent, nullptr);
    TXString folderName;
    ASSERT_EQ(parent->GetName(folderName), 0);
    EXPECT_EQ(Text(folderName), "d");
    parent->Release();

    // Names are UTF-8 on disk, whatever the string's code page.
    ASSERT_EQ(file->SetFileName(TXString(u"\u65E5\u672C.txt")), 0);
    // The file is created under the UTF-8 bytes of that name, so ExistsOnDisk finds it only if the
    // identifier maps its name to those bytes. The name then reads back as the same UTF-16 text.
    ASSERT_TRUE(WriteFileBytes(fApplication + "/\xE6\x97\xA5\xE6\x9C\xAC.txt", "x"));
    bool exists = false;
    ASSERT_EQ(file->ExistsOnDisk(&exists), 0);
    EXPECT_TRUE(exists);
    ASSERT_EQ(file->GetFileName(name), 0);
    EXPECT_EQ(std::u16string(name.GetWideString()), u"\u65E5\u672C.txt");
}

TEST_F(SimFoldersTest, ReadOnlyIsTheModesWriteBitsEvenForRoot) {
    const std::string path = fApplication + "/locked.dv";
    ASSERT_TRUE(WriteFileBytes(path, "old"));
    KCOMPtr<Korvane::IFileIdentifier> file(Korvane::IID_FileIdentifier);
    ASSERT_EQ(file->SetFromFullPath(TXString(path.c_str())), 0);
    struct Case {
        mode_t mode;
        bool readOnly;
    };
    // 0644 is writable. 0444 is read-only. 0200 has a write bit and no read bit, and counts as not
    // read-only. 0000 is read-only. The answer follows the write bits even when the process could
    // write anyway, and Prepare succeeds exactly when the file is not read-only.
    for (Case c : {Case{0644, false}, Case{0444, true}, Case{0200, false}, Case{0000, true}}) {
        ASSERT_EQ(::chmod(path.c_str(), c.mode), 0);
        // readOnly starts as the opposite of the expected answer, so a call that leaves it
        // untouched fails the check.
        bool readOnly = !c.readOnly;
        ASSERT_EQ(file->IsReadOnly(&readOnly), 0);
        EXPECT_EQ(readOnly, c.readOnly) << std::oct << c.mode;
        EXPECT_EQ(file->Prepare() == 0, !c.readOnly) << std::oct << c.mode;
    }
    // A read-only file is not written through any host file, root or not.
    ::chmod(path.c_str(), 0444);
    KCOMPtr<Korvane::IBinaryFile> binary(Korvane::IID_BinaryFile);
    // Opening for writing is refused, and the content stays "old".
    EXPECT_NE(binary->Open(file.Get(), false, true, false, true), 0);
    EXPECT_EQ(ReadFileBytes(path), "old");

    // Asked of a missing file, the read-only state is an error; existence is an answer.
    ASSERT_EQ(file->SetFileName("missing.dv"), 0);
    // exists starts as true, so the check proves ExistsOnDisk wrote false. Prepare succeeds for a
    // missing file whose folder exists and fails when its folder does not exist.
    bool readOnly = false, exists = true;
    EXPECT_NE(file->IsReadOnly(&readOnly), 0);
    EXPECT_EQ(file->ExistsOnDisk(&exists), 0);
    EXPECT_FALSE(exists);
    EXPECT_EQ(file->Prepare(), 0);
    ASSERT_EQ(file->SetFromFullPath(TXString((fRoot + "/no/such/folder/x.dv").c_str())), 0);
    EXPECT_NE(file->Prepare(), 0);
}

TEST_F(SimFoldersTest, WalksListEntriesInByteOrderAndRecurseOnlyWhenAsked) {
    const std::string top = fRoot + "/walk";
    // Names that differ only in case, a symlink to the folder b and a dangling symlink test the
    // ordering and the handling of links.
    for (const char* folder : {"b", "b/inner", "B", "a.d"}) fs::create_directories(top + "/" + folder);
    for (const char* file : {"z.txt", "Z.txt", "a.txt", "b/x.dv", "b/inner/deep.dv", "B/y"})
        ASSERT_TRUE(WriteFileBytes(top + "/" + file, ""));
    fs::create_directory_symlink(top + "/b", top + "/link");
    fs::create_symlink(top + "/missing", top + "/dangling");

    KCOMPtr<Korvane::IFolderLocation> folder(Korvane::IID_FolderLocation);
    ASSERT_EQ(folder->SetFromFullPath(TXString(top.c_str())), 0);
    struct Case {
        int32_t recursive;
        int stopAfter;
        std::vector<std::string> expected;
    };
    // In byte order uppercase comes first ("B", "Z.txt" before "a.d"), and "a.d" precedes "a.txt"
    // because 'd' sorts before 't'. Folders and files interleave by name. A folder's contents
    // follow its own line when recursive. The link to b is listed as a folder but not entered. The
    // dangling link is not listed. Stopping after 4 keeps just the first four lines.
    const Case cases[] = {
        {0, -1, {"D B", "F Z.txt", "D a.d", "F a.txt", "D b", "D link", "F z.txt"}},
        {1, -1, {"D B", "F B/y", "F Z.txt", "D a.d", "F a.txt", "D b", "D b/inner", "F b/inner/deep.dv", "F b/x.dv",
                 "D link", "F z.txt"}},
        {1, 4, {"D B", "F B/y", "F Z.txt", "D a.d"}},
    };
    for (const Case& c : cases) {
        RecordingListener listener(top, c.stopAfter);
        // A walk ended by the listener still counts as a success.
        EXPECT_EQ(folder->WalkContent(&listener, c.recursive), 0);
        EXPECT_EQ(listener.lines, c.expected) << "recursive " << c.recursive;
    }
    RecordingListener listener(top);
    ASSERT_EQ(folder->SetFromFullPath(TXString((top + "/none").c_str())), 0);
    // Walking a folder that does not exist fails.
    EXPECT_NE(folder->WalkContent(&listener, 0), 0);
}

TEST_F(SimFoldersTest, FoldersAreCreatedWithTheirParentsDeletedWithTheirContentAndWritesConfined) {
    KCOMPtr<Korvane::IFolderLocation> folder(Korvane::IID_FolderLocation);
    // Three levels, none of which exist yet: CreateOnDisk makes the missing parents too, and
    // calling it again on the existing folder still succeeds.
    ASSERT_EQ(folder->SetInBaseFolder(1, false, "out/Strings/deep"), 0);
    bool exists = true;
    ASSERT_EQ(folder->ExistsOnDisk(&exists), 0);
    EXPECT_FALSE(exists);
    ASSERT_EQ(folder->CreateOnDisk(), 0);
    ASSERT_EQ(folder->ExistsOnDisk(&exists), 0);
    EXPECT_TRUE(exists);
    EXPECT_EQ(folder->CreateOnDisk(), 0);  // already there
    ASSERT_TRUE(WriteFileBytes(fApplication + "/out/Strings/deep/x.kvstrings", "x"));

    ASSERT_EQ(folder->SetInBaseFolder(1, false, "out"), 0);
    // Deletes out together with everything below it. A second delete, with the folder gone, fails.
    ASSERT_EQ(folder->DeleteOnDisk(), 0);
    EXPECT_FALSE(fs::exists(fApplication + "/out"));
    EXPECT_NE(folder->DeleteOnDisk(), 0);

    // Confined: only the set folders (and those a test allows) are written.
    KorvaneSim::ConfineWrites(true);
    const std::string outside = fRoot + "/outside";
    ASSERT_EQ(folder->SetFromFullPath(TXString(outside.c_str())), 0);
    EXPECT_NE(folder->CreateOnDisk(), 0);
    EXPECT_FALSE(fs::exists(outside));
    KCOMPtr<Korvane::IFileIdentifier> file(Korvane::IID_FileIdentifier);
    // a/b/c lies above the base folder a/b/c/d, so opening for write is refused. "../d/x.bin"
    // resolves back into the base folder, so the same open is allowed.
    ASSERT_EQ(file->SetFromFullPath(TXString((fRoot + "/a/b/c/x.bin").c_str())), 0);
    KCOMPtr<Korvane::IBinaryFile> binary(Korvane::IID_BinaryFile);
    EXPECT_NE(binary->Open(file.Get(), false, true, false, true), 0);
    ASSERT_EQ(file->SetInBaseFolder(1, false, "../d/x.bin"), 0);
    ASSERT_EQ(binary->Open(file.Get(), false, true, false, true), 0);
    EXPECT_EQ(binary->Close(), 0);
    // After the outside folder is allowed, creating it succeeds.
    KorvaneSim::AllowWritesUnder(outside);
    EXPECT_EQ(folder->CreateOnDisk(), 0);
}

TEST_F(SimFoldersTest, StandardFolderTwoIsAPrivateFolderUnlessOneIsSet) {
    KCOMPtr<Korvane::IFolderLocation> folder(Korvane::IID_FolderLocation);
    // Without the flag, standard folder 2 cannot be set. With it, the folder exists as a real
    // directory (lstat does not follow links), has mode 0700 and belongs to the current user.
    EXPECT_NE(folder->SetInStandardFolder(2, false), 0);
    ASSERT_EQ(folder->SetInStandardFolder(2, true), 0);
    const std::string path = FullPath(folder.Get());
    struct stat info {};
    ASSERT_EQ(::lstat(path.c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_EQ(info.st_uid, ::getuid());

    // A folder set for kind 2 with flag true takes the place of the private one.
    KorvaneSim::SetStandardFolder(2, true, fRoot + "/standard");
    KCOMPtr<Korvane::IFileIdentifier> file(Korvane::IID_FileIdentifier);
    ASSERT_EQ(file->SetInStandardFolder(2, true, "_RavidiDorodur6Test.dv"), 0);
    EXPECT_EQ(FullPath(file.Get()), fRoot + "/standard/_RavidiDorodur6Test.dv");

    int32_t kind = 0;
    bool flag = false;
    std::string dir;
    // The form is kind/flag=folder: "2/1=/tmp/x y" gives kind 2, flag true and a folder name that
    // keeps its space. A missing flag, a flag of 2, a kind that is not a number, an empty folder
    // or an empty kind are all refused.
    EXPECT_TRUE(KorvaneSim::ParseFolderOption("2/1=/tmp/x y", &kind, &flag, &dir));
    EXPECT_EQ(kind, 2);
    EXPECT_TRUE(flag);
    EXPECT_EQ(dir, "/tmp/x y");
    for (const char* bad : {"2=/tmp", "2/2=/tmp", "x/1=/tmp", "2/1=", "/1=/tmp"})
        EXPECT_FALSE(KorvaneSim::ParseFolderOption(bad, &kind, &flag, &dir)) << bad;
}

// kvhost's signal thread removes the host's temporary folder while the main thread may be at work:
// a test run about to write its script must not make the removed folder, or a folder below it,
// again (the process would then die leaving it behind). Removal is for good, and the folder is a
// process's own, so the test runs again in a fresh process of this program.
TEST_F(SimFoldersTest, TheRemovedPrivateFolderIsNeverMadeAgain) {
    // In the parent run this test starts the same executable, filtered to this test, with the
    // variable set. It passes only if the child exits 0 and gtest reports one passed test. The
    // zeroed buffer, with one byte kept back, keeps the path read by readlink terminated.
    if (!std::getenv("QB_REMOVED_FOLDER_CHILD")) {
        char self[4096] = {};
        ASSERT_GT(::readlink("/proc/self/exe", self, sizeof(self) - 1), 0);
        const ChildProcessResult child =
            RunChildProcess({self, "--gtest_filter=SimFoldersTest.TheRemovedPrivateFolderIsNeverMadeAgain"},
                            {{"QB_REMOVED_FOLDER_CHILD", "1"}});
        ASSERT_TRUE(child.started);
        EXPECT_EQ(child.exitCode, 0) << child.output;
        EXPECT_NE(child.output.find("[  PASSED  ] 1 test"), std::string::npos) << child.output;
        return;
    }
    KCOMPtr<Korvane::IFolderLocation> folder(Korvane::IID_FolderLocation);
    KCOMPtr<Korvane::IFolderLocation> below(Korvane::IID_FolderLocation);
    KCOMPtr<Korvane::IFolderLocation> beside(Korvane::IID_FolderLocation);
    // All three locations are set before the removal, so any later CreateOnDisk works on names
    // that were resolved while the folder existed.
    const std::string path = KorvaneSim::PrivateHostFolder();
    ASSERT_FALSE(path.empty());
    ASSERT_EQ(folder->SetFromFullPath(TXString(path.c_str())), 0);
    ASSERT_EQ(below->SetFromFullPath(TXString((path + "/sub").c_str())), 0);
    ASSERT_EQ(beside->SetFromFullPath(TXString((path + "-beside").c_str())), 0);
    KorvaneSim::RemovePrivateHostFolder();
    // Creating the removed folder or a folder below it fails, and the folder stays absent.
    EXPECT_NE(folder->CreateOnDisk(), 0);
    EXPECT_NE(below->CreateOnDisk(), 0);
    EXPECT_FALSE(fs::exists(path));
    // A folder whose name only starts with the removed one's is no part of it.
    EXPECT_EQ(beside->CreateOnDisk(), 0);
    // Removes the sibling this test made, since it lies outside the fixture root.
    fs::remove_all(path + "-beside");
}

}  // namespace
