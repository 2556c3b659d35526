// HostBoundary: the one guard of every entry the host calls into the module (the module entry,
// the event sinks, the interfaces the module serves and the callbacks it hands to the host). No
// exception may unwind into the host: CallFromHost runs the entry's work and turns any exception
// into the answer the host expects of that entry, after letting the entry report the failure (an
// alert, a kept exception); HostCallTunnel keeps the exception of a callback the host runs inside
// one of its own calls, to be thrown again once that call has returned. It also carries the test
// seam: a fault hook that tests install to make the work behind an entry throw; it is called at
// the start of every guarded call and at the few fault points inside the work, and does nothing
// while unset.
#pragma once

#include <exception>
#include <new>
#include <type_traits>
#include <utility>

// The entries and fault points the seam can name.
enum class HostEntry {
    kModuleEntry,       // plugin_module_main
    kMenuSink,          // a menu command's event sink
    kToolSink,          // a tool's event sink
    kParametricSink,    // a plug-in object's event sink
    kUpdateSupport,     // the update support's notifications
    kEventSinkRequest,  // an extension asked for a sink or provider
    kParamsProvider,    // a plug-in object's parameter definitions
    kDialogEvent,       // a dialog's event callback
    kTreeCallback,      // a tree control's query and notify callbacks
    kFolderWalk,        // a folder walk's listener
    kXMLBuffer,         // an XML document's read or write buffer
    kWindowProc,        // a custom control's window procedure
    kWallBreakWalk,     // the callback of a wall's break enumeration
    kResourceListItem,  // a resource list's item callback
    kToolCommand,       // a tool's command run under the tool's failure alert
    kChangeBracket,     // inside the work, just after a change bracket opened or updates were held
};

// How a guarded call failed.
enum class HostCallFailure { kOutOfMemory, kOther };

// The test seam: null (inert) in normal use.
using HostFaultHook = void (*)(HostEntry entry);
void SetHostFaultHook(HostFaultHook hook);
// Calls the hook when one is set; whatever it throws leaves from here.
void HostFaultPoint(HostEntry entry);

namespace HostBoundaryDetail {

// Runs the report inside the active handler, so it may read std::current_exception; what the
// report itself throws is dropped.
template <class Report>
void RunReport(Report& report, HostCallFailure failure) noexcept {
    try {
        report(failure);
    } catch (...) {
    }
}

inline void NoReport(HostCallFailure) noexcept {}

}  // namespace HostBoundaryDetail

// Runs work() and answers its result; when anything is thrown, calls report(failure) and answers
// failureAnswer. Nothing leaves.
template <class R, class Work, class Report>
R CallFromHost(HostEntry entry, R failureAnswer, Work&& work, Report&& report) noexcept {
    static_assert(std::is_nothrow_copy_constructible_v<R> || std::is_nothrow_move_constructible_v<R>);
    try {
        HostFaultPoint(entry);
        return std::forward<Work>(work)();
    } catch (const std::bad_alloc&) {
        HostBoundaryDetail::RunReport(report, HostCallFailure::kOutOfMemory);
    } catch (...) {
        HostBoundaryDetail::RunReport(report, HostCallFailure::kOther);
    }
    return failureAnswer;
}

template <class R, class Work>
R CallFromHost(HostEntry entry, R failureAnswer, Work&& work) noexcept {
    return CallFromHost(entry, std::move(failureAnswer), std::forward<Work>(work), &HostBoundaryDetail::NoReport);
}

// For work without an answer: true when it ran to its end.
template <class Work, class Report>
bool CallFromHostVoid(HostEntry entry, Work&& work, Report&& report) noexcept {
    return CallFromHost(
        entry, false,
        [&work] {
            std::forward<Work>(work)();
            return true;
        },
        std::forward<Report>(report));
}

template <class Work>
bool CallFromHostVoid(HostEntry entry, Work&& work) noexcept {
    return CallFromHostVoid(entry, std::forward<Work>(work), &HostBoundaryDetail::NoReport);
}

// For callbacks the host runs inside one of its calls (a dialog's events, a folder walk): each
// callback runs through Call, which keeps the first exception and answers failureAnswer (the
// answer that makes the host stop, where it has one); once the host's call has returned, the
// caller throws it again with RethrowIfFailed, into its own guard.
class HostCallTunnel {
public:
    template <class R, class Work>
    R Call(HostEntry entry, R failureAnswer, Work&& work) noexcept {
        return CallFromHost(entry, std::move(failureAnswer), std::forward<Work>(work), [this](HostCallFailure) {
            if (!fFailure) fFailure = std::current_exception();
        });
    }
    template <class Work>
    bool CallVoid(HostEntry entry, Work&& work) noexcept {
        return CallFromHostVoid(entry, std::forward<Work>(work), [this](HostCallFailure) {
            if (!fFailure) fFailure = std::current_exception();
        });
    }

    bool Failed() const { return static_cast<bool>(fFailure); }
    void Clear() { fFailure = nullptr; }
    void RethrowIfFailed() {
        if (fFailure) std::rethrow_exception(std::exchange(fFailure, nullptr));
    }

private:
    std::exception_ptr fFailure;
};
