/*
 * Simulates file and folder chooser dialogs that answer from a queue of scripted paths or cancels
 * instead of asking a person. Each chooser gathers its settings in its own SimChooserRun. At each
 * run it copies those settings, takes the queue's front through TakeAnswer and appends the copy to
 * GetChoosers().runs. The file chooser splits an answer into several paths, resolves each one and
 * keeps them for GetSelectedFile. The folder chooser keeps one resolved path for
 * GetSelectedFolder.
 */
#include "SimChoosers.h"

#include "SimFiles.h"
#include "SimFolders.h"
#include "SimHost.h"
#include "SimRefCounted.h"
#include "korvane/IFileChooser.h"
#include "korvane/IFolderChooser.h"
#include "sdk/TXString.h"

namespace KorvaneSim {
namespace {

// Takes the next answer of the queue into the run and records the run.
bool TakeAnswer(SimChooserRun& run) {
    // The run is recorded whether it is answered, cancelled or finds the queue empty. The return
    // is true only for a path, since a cancel and an empty queue both leave `answer` empty.
    SimChooserState& state = GetChoosers();
    if (state.queue.empty()) {
        run.unexpected = true;
    } else {
        run.answer = state.queue.front();
        state.queue.pop_front();
    }
    state.runs.push_back(run);
    return run.answer.has_value();
}

class SimFileChooser final : public SimRefCounted<Korvane::IFileChooser> {
public:
    SimFileChooser() : SimRefCounted(&GetChoosers().liveObjects) {}
    int32_t SetTitle(const TXString& title) override { return Keep(fRun.title, title); }
    // A folder that yields no path answers 1 but still clears the recorded folder.
    int32_t SetInitialFolder(Korvane::IFolderLocation* folder) override {
        fRun.folder = FolderPathOf(folder);
        return fRun.folder.empty() ? 1 : 0;
    }
    int32_t SetDefaultFileName(const TXString& name) override { return Keep(fRun.defaultName, name); }
    int32_t SetDefaultExtension(const TXString& extension) override { return Keep(fRun.defaultExtension, extension); }
    int32_t AddFilter(const TXString& extensions, const TXString& description) override {
        fRun.filters.push_back({ToUTF8(extensions), ToUTF8(description), false});
        return 0;
    }
    int32_t AddFilterText(const TXString& extensions, const TXString& description) override {
        fRun.filters.push_back({ToUTF8(extensions), ToUTF8(description), true});
        return 0;
    }
    // Counts EndFilters calls into the run's set-up count.
    int32_t EndFilters() override {
        ++fRun.setUpCalls;
        return 0;
    }
    int32_t SetFlag(bool flag) override {
        fRun.flag = flag;
        return 0;
    }
    int32_t RunOpenDialog() override { return Run("open"); }
    int32_t RunSaveDialog() override { return Run("save"); }
    // `*file` is set to null first, so every failure after the pointer check leaves the caller
    // with null.
    int32_t GetSelectedFile(int32_t index, Korvane::IFileIdentifier** file) override {
        if (!file) return 1;
        *file = nullptr;
        if (index < 0 || static_cast<size_t>(index) >= fChosen.size()) return 1;
        *file = NewFileIdentifier(fChosen[static_cast<size_t>(index)]);
        return *file ? 0 : 1;
    }
    int32_t SetMultipleSelection(bool multiple) override {
        fRun.multiple = multiple;
        return 0;
    }
    int32_t GetSelectedFileCount(int32_t* count) override {
        if (!count) return 1;
        *count = static_cast<int32_t>(fChosen.size());
        return 0;
    }

private:
    static int32_t Keep(std::string& field, const TXString& text) {
        field = ToUTF8(text);
        return 0;
    }
    // The run copies fRun, so setters called after this run do not change what was recorded.
    // fChosen is cleared first, so a cancelled run never leaves an earlier selection readable.
    int32_t Run(const char* kind) {
        SimChooserRun run = fRun;
        run.kind = kind;
        fChosen.clear();
        SimChooserState& state = GetChoosers();
        if (!TakeAnswer(run)) return 1;
        // Further changes go to the copy already stored in runs, because TakeAnswer pushed its own
        // copy.
        SimChooserRun& recorded = state.runs.back();
        const std::string& answer = *recorded.answer;
        // Splits on the separator. For example, "a", separator, "b" gives "a" then "b". The last
        // piece takes the rest because `end - start` with npos reaches the string's end. An empty
        // answer gives one empty path.
        for (size_t start = 0;;) {
            const size_t end = answer.find(kChosenPathSeparator, start);
            recorded.chosen.push_back(ResolveLexically(answer.substr(start, end - start)));
            if (end == std::string::npos) break;
            start = end + 1;
        }
        // Several files for a chooser that takes one: the test's mistake.
        if (recorded.chosen.size() > 1 && (!recorded.multiple || recorded.kind != "open")) {
            // A save run, or an open run without multiple selection, keeps only the first path.
            recorded.unexpected = true;
            recorded.chosen.resize(1);
        }
        fChosen = recorded.chosen;
        return 0;
    }
    SimChooserRun fRun;
    std::vector<std::string> fChosen;
};

class SimFolderChooser final : public SimRefCounted<Korvane::IFolderChooser> {
public:
    SimFolderChooser() : SimRefCounted(&GetChoosers().liveObjects) {}
    int32_t SetTitle(const TXString& title) override {
        fRun.title = ToUTF8(title);
        return 0;
    }
    int32_t SetPrompt(const TXString& prompt) override {
        fRun.prompt = ToUTF8(prompt);
        return 0;
    }
    int32_t SetPresetFolder(Korvane::IFolderLocation* folder) override {
        fRun.folder = FolderPathOf(folder);
        return fRun.folder.empty() ? 1 : 0;
    }
    // The local run receives its answer through TakeAnswer's reference, and the whole answer is
    // resolved as one path without splitting.
    int32_t Run() override {
        SimChooserRun run = fRun;
        run.kind = "folder";
        fChosen.reset();
        if (!TakeAnswer(run)) return 1;
        fChosen = ResolveLexically(*run.answer);
        return 0;
    }
    // `*folder` is nulled before any failure; it stays null after a cancelled or unanswered run.
    int32_t GetSelectedFolder(Korvane::IFolderLocation** folder) override {
        if (!folder) return 1;
        *folder = nullptr;
        if (!fChosen) return 1;
        *folder = NewFolderLocation(*fChosen);
        return *folder ? 0 : 1;
    }

private:
    SimChooserRun fRun;
    std::optional<std::string> fChosen;
};

}  // namespace

SimChooserState& GetChoosers() {
    static SimChooserState state;
    return state;
}

void QueueChooserPath(const std::string& path) { GetChoosers().queue.emplace_back(path); }

// Paths are joined with kChosenPathSeparator into one queue entry; an empty list queues an empty
// answer, which confirms one empty path rather than cancelling.
void QueueChooserPaths(const std::vector<std::string>& paths) {
    std::string answer;
    for (size_t i = 0; i < paths.size(); ++i) {
        if (i) answer += kChosenPathSeparator;
        answer += paths[i];
    }
    GetChoosers().queue.emplace_back(std::move(answer));
}

// An empty entry makes the next run answer cancel without being marked unexpected.
void QueueChooserCancel() { GetChoosers().queue.emplace_back(std::nullopt); }

// The queue and the recorded runs are emptied, but liveObjects keeps its count.
void InstallChoosers(SimHost& host) {
    SimChooserState& state = GetChoosers();
    state.queue.clear();
    state.runs.clear();
    host.ProvideInterface(Korvane::IID_FileChooser, [](void** out) {
        *out = static_cast<Korvane::IFileChooser*>(new SimFileChooser());
        return 0;
    });
    host.ProvideInterface(Korvane::IID_FolderChooser, [](void** out) {
        *out = static_cast<Korvane::IFolderChooser*>(new SimFolderChooser());
        return 0;
    });
}

}  // namespace KorvaneSim
