/*
 * Implements the utility commands declared in UtilityCommands.h: parsing and checking their
 * options, reading and writing the saved-settings file, and running the four commands. Each
 * command queues what the user would supply (chooser paths, a host result or dialog scripts) and
 * runs the utility's menu command through RunToolMenuCommand. It then prints what the simulated
 * host recorded (dialog lists, alerts, host requests, texture calls and the document's textures)
 * and checks the dialogs. kvhost calls ParseOption while reading the command line, CheckOptions
 * before the host is made, PrepareHost before the document and modules are loaded, then the chosen
 * Run function, and FinishHost last, which writes the settings back only after a result of kOk.
 */
#include "UtilityCommands.h"

#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "CommandLayer.h"
#include "ExitRule.h"
#include "SimChoosers.h"
#include "SimDialogScript.h"
#include "SimDialogs.h"
#include "SimDocument.h"
#include "SimExtensions.h"
#include "SimHost.h"
#include "SimHostRequests.h"
#include "SimListBrowserModel.h"
#include "SimProgress.h"
#include "SimResourceLists.h"
#include "SimSavedSettings.h"
#include "SimTextures.h"
#include "korvane/IUnitTest.h"
#include "sdk/TXString.h"

namespace UtilityCommands {

namespace {

using KorvaneSim::GetDialogs;
using KorvaneSim::SimDialog;
using KorvaneSim::SimDialogScript;

// --settings is a host option every command takes. The base folders (--folder) and help-ids'
// --out-file are taken before these, by the reference options and by kvhost itself.
constexpr KvhostCommand::OptionSpec kOptions[] = {
    {"--settings", nullptr}, {"--run", "unit-tests"}, {"--cancel-after", "unit-tests"}, {"--result", "catalog"},
};

// The unit-test runner's dialog.
constexpr const char* kRunnerRunName = "UnitTestMenu";
// Item numbers in the runner dialog: the test list browser, the Run button, the all-on and all-off
// buttons, and the item whose text holds the report after a run.
constexpr int32_t kTestList = 5, kRunButton = 6, kAllOnButton = 7, kAllOffButton = 8, kReportItem = 10;
// The saved-settings category whose value under a test's name holds that test's on or off state;
// RunUnitTests reads it only when no --run is given.
constexpr const char* kTestsCategory = "UnitTestSavedSettingsCategory";

using KvhostExit::Error;
using KvhostExit::kFailure;
using KvhostExit::kOk;
using KvhostExit::kUsage;
using KvhostCommand::RunToolMenuCommand;
using KvhostCommand::SplitNames;

// Stores a base-10 integer in out only when the whole text is one number within [low, high], and
// leaves out alone on false: "12x" stops at 'x' and fails, and "-1" fails against a low of 0.
bool ParseInt(const std::string& text, int64_t low, int64_t high, int32_t& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    // errno is cleared just before the call, so an ERANGE here comes from this strtoll, which
    // clamps values too large for long long.
    if (*end != '\0' || errno == ERANGE || value < low || value > high) return false;
    out = static_cast<int32_t>(value);
    return true;
}

std::string WithLineFeeds(std::string text) {
    // Each hit erases only the '\r', and the search resumes at the '\n' now at that position, so
    // "a\r\nb\r\n" becomes "a\nb\n".
    for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at)) text.erase(at, 1);
    return text;
}

// What every run leaves to check: failed script steps, misuse, and scripts no dialog used.
int CheckDialogs(int result) {
    using namespace KvhostCommand;
    // Passes the three checks every utility run needs; unused answers are not among them, because
    // main adds that check itself when the run is scripted.
    return KvhostCommand::CheckDialogs(result, kStepFailures | kMisuse | kUnusedScripts);
}

bool Readable(const std::string& path) {
    struct stat info {};
    // A folder or a device fails here, so a path passes only when it is a regular file that also
    // opens for reading.
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    std::ifstream in(path, std::ios::binary);
    return static_cast<bool>(in);
}

// The name of each registered unit test the host can make an object of, in the host's order of
// registrations; empty for one whose name cannot be read (the runner lists it all the same).
std::vector<std::string> RegisteredTestNames(KorvaneSim::SimHost& host) {
    std::vector<std::string> names;
    // Objects the host cannot create are skipped, and RunUnitTests uses a name's position in the
    // result as the runner list's row number.
    for (const KorvaneSim::SimRegistration& registration : host.RegistrationsOfKind(Korvane::kKindUnitTest)) {
        IKVUnknown* object = host.CreateObject(registration.classID);
        if (!object) continue;
        TXString name;
        // A GetName answer of 0 counts as named; the object is released straight after, so no
        // extension object outlives this call.
        const bool named = static_cast<Korvane::IUnitTest*>(object)->GetName(name) == 0;
        names.push_back(named ? std::string(name.GetCharPtr(), name.GetLength()) : std::string());
        object->Release();
    }
    return names;
}

void PrintTestList(SimDialog& dialog) {
    KorvaneSim::SimDialogItem* item = dialog.Find(kTestList);
    KorvaneSim::SimListBrowser* list = item ? item->listBrowser.get() : nullptr;
    if (!list) return;
    const KorvaneSim::SimListBrowserColumn* run = list->Column(0);
    // The on image is the first image of column 0's second data item, or -2 when the column has
    // fewer than two; a row prints "on" only when its state cell shows exactly that image.
    const int32_t onImage = run && run->dataItems.size() > 1 ? run->dataItems[1].images[0] : -2;
    std::printf("Unit tests (%d)\n", list->RowCount());
    for (int32_t row = 0; row < list->RowCount(); ++row) {
        auto text = [&](int32_t column) {
            const KorvaneSim::SimListBrowserCell* cell = list->Cell(row, column);
            return cell ? cell->text : std::string();
        };
        const KorvaneSim::SimListBrowserCell* state = list->Cell(row, 0);
        // Columns 1 to 3 print tab-separated, with an empty field for each missing cell.
        std::printf("  %s\t%s\t%s\t%s\n", state && state->image == onImage ? "on" : "off", text(1).c_str(),
                    text(2).c_str(), text(3).c_str());
    }
}

// ---- the saved settings file ------------------------------------------------------------------

std::string ReadSettingsFile(const std::string& path, std::string& text) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        // A missing file is no error: text stays as the caller passed it, and the settings load
        // from it as an empty store.
        if (errno == ENOENT) return std::string();  // a new file: an empty store
        return "cannot read the settings file '" + path + "'";
    }
    if (!S_ISREG(info.st_mode)) return "the settings file '" + path + "' is no file";
    // The size limit is checked from stat, before any byte is read.
    if (static_cast<uint64_t>(info.st_size) > KorvaneSim::kMaxSettingsText)
        return "the settings file '" + path + "' is larger than " + std::to_string(KorvaneSim::kMaxSettingsText) + " bytes";
    std::ifstream in(path, std::ios::binary);
    if (!in) return "cannot read the settings file '" + path + "'";
    std::ostringstream bytes;
    bytes << in.rdbuf();
    text = bytes.str();
    return std::string();
}

// The file a path names once its symbolic links are followed, at most kMaxLinks of them; the
// path itself when it is no link (or names nothing yet). Empty when the links go on or cannot be
// read.
std::string LinkTarget(const std::string& path) {
    constexpr int kMaxLinks = 40;
    std::string current = path;
    // hop runs from 0 to kMaxLinks, so a chain of 40 links still resolves on the 41st lstat, while
    // a 41st link, or a loop of links, makes the function return empty.
    for (int hop = 0; hop <= kMaxLinks; ++hop) {
        struct stat info {};
        if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return current;
        std::error_code error;
        const std::filesystem::path target = std::filesystem::read_symlink(current, error);
        if (error || target.empty()) return std::string();
        // A relative target is taken against the link's own folder: a link "conf/s" pointing to
        // "real" resolves to "conf/real".
        current = target.is_absolute() ? target.string() : (std::filesystem::path(current).parent_path() / target).string();
    }
    return std::string();
}

// The permission bits the written file keeps: the target's own, or for a new file what creating
// it would give (0666 less the umask), since mkstemp makes its file 0600 whatever the target was.
// Every byte of `bytes` into the open file; false at the first write that fails.
bool WriteAll(int fd, const std::string& bytes) {
    // write may take fewer bytes than asked, so each pass continues from where the last one
    // stopped.
    for (size_t written = 0; written < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        // A return of 0 also counts as failure, so a write that makes no progress cannot loop
        // forever.
        if (n <= 0) return false;
        written += static_cast<size_t>(n);
    }
    return true;
}

// Masking with 07777 keeps the setuid, setgid and sticky bits along with the permissions.
mode_t ModeForReplacing(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0) return info.st_mode & 07777;
    // The umask can only be read by setting it, so it is set to 0 and put straight back; with a
    // umask of 022, a new file gets 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Written into a new file beside the target (the file a link names, so the link stays), then
// renamed over it: the target is either the old file or the whole new one.
bool WriteFileAtomically(const std::string& path, const std::string& bytes) {
    const size_t slash = path.rfind('/');
    // The temporary file goes in the target's folder so that the rename stays within one file
    // system: "a/b" gives "a", "/b" gives "/", and a bare "b" gives ".".
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
    std::string temporary = folder + "/.kvhost-settings-XXXXXX";
    // mkstemp overwrites the XXXXXX in temporary in place, so the later unlink and rename name the
    // file it made.
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) return false;
    bool ok = WriteAll(fd, bytes);
    // Each step runs even after an earlier one failed, and ok gathers the failures, so the
    // descriptor is always closed.
    ok = ::fchmod(fd, ModeForReplacing(path)) == 0 && ok;
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    // On any failure the temporary file is removed and the target keeps its old bytes.
    if (ok && ::rename(temporary.c_str(), path.c_str()) == 0) return true;
    ::unlink(temporary.c_str());
    return false;
}

// Written over the file's own bytes, then cut to their length: a file of several names stays one
// file, which a rename would split into the new file under one name and the old under the rest.
bool WriteFileInPlace(const std::string& path, const std::string& bytes) {
    // path is already LinkTarget's answer, so O_NOFOLLOW refuses only a link that has appeared
    // since; without O_CREAT, the file must already exist.
    const int fd = ::open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = WriteAll(fd, bytes);
    // Truncating after the write drops the old bytes past the new length: 60 new bytes over 100
    // old ones leave 60.
    ok = ok && ::ftruncate(fd, static_cast<off_t>(bytes.size())) == 0;
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    return ok;
}

// The settings written back where every name of the file sees them; empty when they were, else the
// complaint. A file without a write bit is its owner's "keep this as it is" and stays untouched.
std::string SaveSettingsFile(const std::string& link, const std::string& bytes) {
    const std::string cannot = "cannot write the settings file '" + link + "'";
    // Writing to the resolved target rather than to the link leaves the link itself in place.
    const std::string path = LinkTarget(link);
    if (path.empty()) return cannot;
    struct stat info {};
    // A target that does not exist yet, such as a missing file a link points at, is created
    // through the atomic path; any other stat failure is a complaint.
    if (::stat(path.c_str(), &info) != 0) return errno == ENOENT && WriteFileAtomically(path, bytes) ? "" : cannot;
    // This test comes before the regular-file test, and only a mode with no write bit for owner,
    // group or others counts as read-only.
    if ((info.st_mode & 0222) == 0) return "the settings file '" + link + "' is read-only";
    if (!S_ISREG(info.st_mode)) return "the settings file '" + link + "' is no file";
    // With more than one hard link, a rename would give the new bytes to this name alone, so the
    // file is overwritten in place instead.
    const bool written = info.st_nlink > 1 ? WriteFileInPlace(path, bytes) : WriteFileAtomically(path, bytes);
    return written ? std::string() : cannot;
}

// ---- textures ---------------------------------------------------------------------------------

std::string VariableText(KorvaneSim::SimDrawObject* object, int16_t variable) {
    // Empty when the document gives no value for the variable, else " N=value", so each printed
    // line carries only the variables the object has.
    HXValueBlock block{};
    if (!KorvaneSim::GetDocument().GetVariable(object, variable, &block)) return std::string();
    return " " + std::to_string(variable) + "=" + KorvaneSim::TypedValueText(block);
}

// Prints each texture resource, then each of its texture-part children with their part numbers,
// and under each part its children with their image source files.
void PrintTextures() {
    KorvaneSim::SimDocument& document = KorvaneSim::GetDocument();
    std::vector<KorvaneSim::SimDrawObject*> textures;
    for (KorvaneSim::SimDrawObject* resource : document.LiveObjectsOfType(KorvaneSim::SimType::kResource))
        if (resource->resourceType == KorvaneSim::kTextureResourceType) textures.push_back(resource);
    std::printf("Textures (%zu)\n", textures.size());
    for (KorvaneSim::SimDrawObject* texture : textures) {
        std::printf("  \"%s\"%s%s\n", texture->name.c_str(), VariableText(texture, 510).c_str(),
                    VariableText(texture, 512).c_str());
        // Only children of type kTexturePart are printed here; every child of a part is then
        // printed as a bitmap, whatever its type.
        for (KorvaneSim::SimDrawObject* part = texture->first; part; part = part->next) {
            if (part->type != KorvaneSim::SimType::kTexturePart) continue;
            std::printf("    part %d,%d\n", part->partNumbers[0], part->partNumbers[1]);
            for (KorvaneSim::SimDrawObject* bitmap = part->first; bitmap; bitmap = bitmap->next) {
                // The image is found through the bitmap's definition; when Peek finds none, the
                // source file prints as empty quotes.
                const KorvaneSim::SimDrawObject* image = document.Peek(bitmap->definition);
                std::printf("      bitmap of \"%s\"%s%s\n", image ? image->sourceFile.c_str() : "",
                            VariableText(bitmap, 524).c_str(), VariableText(bitmap, 525).c_str());
            }
        }
    }
}

}  // namespace

// ---- options ----------------------------------------------------------------------------------

bool ParseOption(int argc, char** argv, int& i, Options& options, std::string& error) {
    std::string value;
    const KvhostCommand::OptionSpec* spec =
        KvhostCommand::TakeOption(argc, argv, i, kOptions, options.given, value, error);
    // TakeOption answers null for an option outside kOptions, which is reported as false; a known
    // option with a bad value reports true with error set, so the caller stops on the complaint.
    if (!spec || !error.empty()) return spec != nullptr;
    const std::string word = spec->name;
    if (word == "--settings") {
        options.settingsFile = value;
    } else if (word == "--run") {
        options.run = value;
        // An empty --run value is refused here, before SplitNames ever sees it.
        if (value.empty()) error = "--run needs 'all' or test names";
    } else {
        int32_t number = 0;
        // --cancel-after takes 0 to 32766 and --result takes any int32; after a bad value, number
        // stays 0 and is still stored, with error set.
        if (word == "--cancel-after" && !ParseInt(value, 0, 32766, number)) error = "'" + value + "' is not a number of tests";
        if (word == "--result" && !ParseInt(value, INT32_MIN, INT32_MAX, number)) error = "'" + value + "' is not a result";
        (word == "--result" ? options.result : options.cancelAfter) = number;
    }
    return true;
}

std::string CheckOptions(const std::string& command, const Options& options) {
    // Each option seen is checked against the command that kOptions pairs with it.
    if (std::string misplaced = KvhostCommand::MisplacedOption(command, kOptions, options.given); !misplaced.empty())
        return misplaced;
    // help-ids reads outFile, which kvhost fills from --out-file, so a help-ids run without that
    // option stops here, before the host is made.
    if (command == "help-ids" && options.outFile.empty()) return "help-ids needs --out-file FILE";
    return std::string();
}

std::string PrepareHost(const Options& options) {
    // Without --settings the host keeps the saved settings it starts with, and FinishHost writes
    // nothing back.
    if (options.settingsFile.empty()) return std::string();
    std::string text;
    if (std::string problem = ReadSettingsFile(options.settingsFile, text); !problem.empty()) return problem;
    std::string error;
    // A load error is prefixed with the file's path, so the complaint names the file.
    if (!KorvaneSim::GetSavedSettings().Load(text, &error)) return options.settingsFile + ": " + error;
    return std::string();
}

int FinishHost(const Options& options, int result) {
    // main calls this after KvhostExit::Finish, and the file is written only for a result of kOk,
    // so a failed command leaves the file as it was.
    if (options.settingsFile.empty() || result != kOk) return result;
    const std::string problem = SaveSettingsFile(options.settingsFile, KorvaneSim::GetSavedSettings().Text());
    // The command's result stands when the save works; a save complaint turns it into kFailure.
    return problem.empty() ? result : Error(kFailure, problem);
}

// ---- commands ---------------------------------------------------------------------------------

int RunUnitTests(KorvaneSim::SimHost& host, const std::vector<std::string>&, const Options& options) {
    const std::vector<std::string> listed = RegisteredTestNames(host);
    // The rows to switch on: every test, the named ones, or those the saved settings leave on.
    std::vector<size_t> chosen;
    bool chooseAll = false;
    // With "all", every listed row is chosen, and the script then uses the All On button instead
    // of clicking rows.
    if (options.run && *options.run == "all") {
        chooseAll = true;
        for (size_t row = 0; row < listed.size(); ++row) chosen.push_back(row);
    } else if (options.run) {
        for (const std::string& name : SplitNames(*options.run)) {
            const auto it = std::find(listed.begin(), listed.end(), name);
            // A name that is empty or matches no listed test fails the command before the runner
            // opens.
            if (name.empty() || it == listed.end()) return Error(kFailure, "no unit test named '" + name + "'");
            const size_t row = static_cast<size_t>(it - listed.begin());
            // A name given twice is chosen once: --run b,a,b over tests a, b and c chooses rows 1
            // and 0.
            if (std::find(chosen.begin(), chosen.end(), row) == chosen.end()) chosen.push_back(row);
        }
    } else {
        for (size_t row = 0; row < listed.size(); ++row) {
            const std::string* state = KorvaneSim::GetSavedSettings().Find(kTestsCategory, listed[row]);
            // Only a stored value of exactly "off", in any case, leaves a test off; a missing
            // value, or any other such as "offx", leaves it on.
            const bool off = state && state->size() == 3 && strncasecmp(state->c_str(), "off", 3) == 0;
            if (!off) chosen.push_back(row);
        }
    }
    // cancelAfterAdvances is set one past N, so --cancel-after 2 gives 3.
    if (options.cancelAfter) KorvaneSim::GetProgress().cancelAfterAdvances = *options.cancelAfter + 1;

    std::string report;
    bool reportShown = false;
    SimDialogScript choose;
    // The inspection comes first in the script, so the list prints as the dialog first shows it,
    // before any click.
    choose.Context(kRunnerRunName).Inspect(&PrintTestList);
    if (options.run) {
        // For named tests, All Off clears every row, then a click in column 0 of each chosen row
        // switches that row on; without --run, the saved states stand and no row is clicked.
        choose.Click(chooseAll ? kAllOnButton : kAllOffButton);
        if (!chooseAll)
            for (size_t row : chosen) choose.Lb(kTestList, static_cast<int32_t>(row), 0);
    }
    // The scripts run in the order the dialog is shown: the choice first, then the report.
    if (chosen.empty()) {
        // With nothing chosen, OK closes the dialog and no report script is queued, so no unused
        // script is left for the dialog check.
        choose.Ok();
        GetDialogs().QueueScript(std::move(choose));
    } else {
        choose.Click(kRunButton);
        GetDialogs().QueueScript(std::move(choose));
        // The second script serves the runner dialog shown again after the run: it copies the
        // report item's text and sets reportShown, on which the printing below depends.
        GetDialogs().QueueScript(SimDialogScript().Context(kRunnerRunName).Inspect([&](SimDialog& dialog) {
            KorvaneSim::SimDialogItem* item = dialog.Find(kReportItem);
            report = item ? item->text : std::string();
            reportShown = true;
        }).Ok());
    }
    const std::string problem = RunToolMenuCommand(host, "UnitTestManager");
    // Ran counts the chosen tests only when the report dialog appeared, and prints 0 otherwise.
    std::printf("Ran (%zu)\n", reportShown ? chosen.size() : size_t{0});
    if (reportShown) std::printf("Report\n%s", WithLineFeeds(report).c_str());
    int result = problem.empty() ? kOk : Error(kFailure, problem);
    return CheckDialogs(result);
}

int RunHelpIDs(KorvaneSim::SimHost& host, const std::vector<std::string>&, const Options& options) {
    // The chooser answers with the whole path of --out-file, and the list is read back from that
    // same path below.
    const std::string output = KvhostCommand::WholePath(options.outFile);
    KorvaneSim::QueueChooserPath(output);
    const std::string problem = RunToolMenuCommand(host, "ListHelpIDs");
    // Clearing the chooser queue keeps a path the command did not take from reaching a later
    // chooser.
    KorvaneSim::GetChoosers().queue.clear();
    if (!problem.empty()) return Error(kFailure, problem);
    const auto& alerts = GetDialogs().Alerts();
    // The list counts as written only when the last alert reads "Done".
    if (alerts.empty() || alerts.back().text != "Done")
        return Error(kFailure, "no list written to '" + options.outFile + "'");
    std::ifstream in(output, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    const std::string list = bytes.str();
    std::printf("Scanned files (%zu)\n", alerts.size() - 2);
    // Every alert except the last two is printed as one scanned file.
    for (size_t i = 0; i + 2 < alerts.size(); ++i) std::printf("  %s\n", alerts[i].text.c_str());
    // The record count is the number of line feeds in the written list.
    std::printf("Records: %zu\n", static_cast<size_t>(std::count(list.begin(), list.end(), '\n')));
    for (const KorvaneSim::SimHostRequest& request : KorvaneSim::GetHostRequests().Requests())
        std::printf("Request %d: %s\n", request.code, request.texts.empty() ? "" : request.texts[0].c_str());
    std::printf("Alerts: \"%s\", \"%s\"\n", alerts[alerts.size() - 2].text.c_str(), alerts.back().text.c_str());
    return CheckDialogs(kOk);
}

int RunTextures(KorvaneSim::SimHost& host, const std::vector<std::string>& args, const Options&) {
    // kCommands requires at least one argument for textures, so args always holds the action word
    // here.
    const std::string& action = args.at(0);
    if (action == "reset") {
        if (args.size() != 1) return Error(kUsage, "textures reset takes no images");
    } else if (action == "create") {
        if (args.size() < 2) return Error(kUsage, "textures create needs at least one image");
        std::vector<std::string> images;
        for (size_t i = 1; i < args.size(); ++i) {
            // Every image is checked before any chooser path is queued, so a bad path fails
            // without running the menu command.
            if (!Readable(args[i])) return Error(kFailure, "cannot read the image '" + args[i] + "'");
            images.push_back(KvhostCommand::WholePath(args[i]));
        }
        // The choosers answer with the images in command-line order.
        KorvaneSim::QueueChooserPaths(images);
    } else {
        return Error(kUsage, "textures needs 'create IMAGE...' or 'reset'");
    }
    const std::string problem = RunToolMenuCommand(host, action == "reset" ? "Reset Textures" : "Create Textures");
    // Paths the command did not take are dropped here too, before its outcome is checked.
    KorvaneSim::GetChoosers().queue.clear();
    if (!problem.empty()) return Error(kFailure, problem);
    std::printf("Host calls (%zu)\n", KorvaneSim::GetTextures().Calls().size());
    for (const std::string& call : KorvaneSim::GetTextures().Calls()) std::printf("  %s\n", call.c_str());
    PrintTextures();
    return CheckDialogs(kOk);
}

int RunCatalog(KorvaneSim::SimHost& host, const std::vector<std::string>&, const Options& options) {
    // A result is queued only for --result; without it none is queued, and the Result line prints
    // 0.
    if (options.result) KorvaneSim::GetHostRequests().QueueCatalogResult(*options.result);
    const std::string problem = RunToolMenuCommand(host, "ResourcesCatalogBuilder");
    if (!problem.empty()) return Error(kFailure, problem);
    for (const KorvaneSim::SimHostRequest& request : KorvaneSim::GetHostRequests().Requests()) {
        std::printf("Request %d (%zu texts)\n", request.code, request.texts.size());
        for (const std::string& text : request.texts) std::printf("  %s\n", KorvaneSim::QuoteText(text).c_str());
    }
    std::printf("Result: %d\n", options.result.value_or(0));
    const std::string alerts = GetDialogs().AlertLog();
    std::printf("Alerts\n%s", alerts.c_str());
    return CheckDialogs(kOk);
}

// kvhost prints these lines after the tool commands' lines; these commands have empty summaries in
// its command table, so they are not listed twice.
const char* CommandsUsage() {
    return "  unit-tests        lists every loaded module's unit tests with their on or off states and\n"
           "                    runs them (--run all|NAME,...: only these; --cancel-after N: the user\n"
           "                    cancels once N tests ran); prints the list and the report\n"
           "  help-ids          writes the list of dialog help ids of the source trees below the\n"
           "                    application folder (--folder 1=DIR) into --out-file FILE\n"
           "  textures create IMAGE... | textures reset\n"
           "                    makes a texture of each image, or resets every texture; prints the\n"
           "                    host's calls and the document's textures\n"
           "  catalog           has the host build a resource catalog (--result N: the host's\n"
           "                    answer, 0 by default) and prints the texts it got and the alert\n";
}

// kvhost prints these lines after the tool options' lines in its help.
const char* OptionsUsage() {
    return "  --settings FILE     the host's saved settings: read before the command (a missing file\n"
           "                      is empty), written back after it when it succeeds (in place when\n"
           "                      the file has other names; a read-only file is refused)\n"
           "  --folder KIND[/FLAG]=DIR\n"
           "                      the host's base folder of that kind and flag (0 when left out)\n"
           "  --run all|NAME,...  unit-tests: the tests switched on for the run\n"
           "  --cancel-after N    unit-tests: cancel in the progress window once N tests ran\n"
           "  --out-file FILE     help-ids: the list file\n"
           "  --result N          catalog: the host's result\n";
}

}  // namespace UtilityCommands
