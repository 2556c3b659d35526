// Faults thrown through the module's host-boundary seam: the kinds of exception every entry the
// host calls must stop (three standard ones, one of no standard type, and the want of memory), and
// ScopedHostFault, which installs the seam's hook for its lifetime so that one guarded call or
// fault point of one entry (the first, or the one after `skip` others) throws one of them, once.
#pragma once

#include <exception>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>

#include "sdk/HostBoundary.h"

// Of no standard type: caught only by a catch-all.
struct NonStandardFault {
    int code = 42;
};

enum class FaultKind { kLengthError, kOutOfRange, kRuntimeError, kNonStandard, kInteger, kBadAlloc };

// The kinds other than the want of memory, which keeps its own answers where they differ.
inline constexpr FaultKind kOtherFaults[] = {FaultKind::kLengthError, FaultKind::kOutOfRange,
                                             FaultKind::kRuntimeError, FaultKind::kNonStandard,
                                             FaultKind::kInteger};
inline constexpr FaultKind kAllFaults[] = {FaultKind::kLengthError, FaultKind::kOutOfRange, FaultKind::kRuntimeError,
                                           FaultKind::kNonStandard, FaultKind::kInteger,    FaultKind::kBadAlloc};

inline std::string FaultName(FaultKind kind) {
    switch (kind) {
        case FaultKind::kLengthError: return "length_error";
        case FaultKind::kOutOfRange: return "out_of_range";
        case FaultKind::kRuntimeError: return "runtime_error";
        case FaultKind::kNonStandard: return "non_standard";
        case FaultKind::kInteger: return "integer";
        case FaultKind::kBadAlloc: return "bad_alloc";
    }
    return "?";
}

[[noreturn]] inline void ThrowFault(FaultKind kind) {
    switch (kind) {
        case FaultKind::kLengthError: throw std::length_error("injected length error");
        case FaultKind::kOutOfRange: throw std::out_of_range("injected index out of range");
        case FaultKind::kRuntimeError: throw std::runtime_error("injected runtime error");
        case FaultKind::kNonStandard: throw NonStandardFault{};
        case FaultKind::kInteger: throw 42;
        case FaultKind::kBadAlloc: throw std::bad_alloc();
    }
    throw std::logic_error("no such fault kind");
}

// Inside a handler: the kind of the exception being handled, none when it is none of them.
inline std::optional<FaultKind> HandledFaultKind() {
    try {
        throw;
    } catch (const std::length_error&) {
        return FaultKind::kLengthError;
    } catch (const std::out_of_range&) {
        return FaultKind::kOutOfRange;
    } catch (const std::runtime_error&) {
        return FaultKind::kRuntimeError;
    } catch (const NonStandardFault&) {
        return FaultKind::kNonStandard;
    } catch (int) {
        return FaultKind::kInteger;
    } catch (const std::bad_alloc&) {
        return FaultKind::kBadAlloc;
    } catch (...) {
        return std::nullopt;
    }
}

class ScopedHostFault {
public:
    ScopedHostFault(HostEntry entry, FaultKind kind, int skip = 0) {
        State() = {entry, kind, skip, 1, 0};
        SetHostFaultHook(&Hook);
    }
    ~ScopedHostFault() { SetHostFaultHook(nullptr); }
    ScopedHostFault(const ScopedHostFault&) = delete;
    ScopedHostFault& operator=(const ScopedHostFault&) = delete;

    // How many times the fault was thrown so far.
    int Thrown() const { return State().thrown; }

private:
    struct Armed {
        HostEntry entry;
        FaultKind kind;
        int skip;
        int remaining;
        int thrown;
    };
    static Armed& State() {
        static Armed armed{};
        return armed;
    }
    static void Hook(HostEntry entry) {
        Armed& armed = State();
        if (entry != armed.entry || armed.remaining <= 0) return;
        if (armed.skip > 0) {
            --armed.skip;
            return;
        }
        --armed.remaining;
        ++armed.thrown;
        ThrowFault(armed.kind);
    }
};
