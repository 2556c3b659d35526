// The host callback convention as one engine. A wrapper is described by a row: its selector,
// its result form with the default for a missing host, the forms of the caller's arguments and
// the constants it appends. From the same row come the module's wrapper (hx::Wrapper, a function
// object whose call operator takes exactly the caller's arguments) and the type of the host
// function that serves the selector (hx::HostFn), so the two sides can never disagree on the
// C types that cross.
//
// Every wrapper: answers the default for a null callback pointer or a selector the dispatcher
// does not serve; otherwise saves gCurrentHostCallback, calls the host function with each
// argument in its form, restores gCurrentHostCallback and answers the host's value unchanged.
// It never writes an out argument itself and never caches a host function.
#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>

#include "korvane/HostRecords.h"
#include "sdk/HostCallback.h"

class TXString;

namespace hx {

// ---- argument forms -------------------------------------------------------------------------
// Caller: the type the wrapper takes. Host: the type the host function receives.
// Store: what the wrapper keeps for the duration of the call. Pass: Store -> Host.

// Passed unchanged: handles, pointers, int32, double, 64-bit values.
template <class T>
struct Pass {
    using Caller = T;
    using Host = T;
    using Store = T;
    static Store Prepare(Caller v) { return v; }
    static Host ToHost(Store& s) { return s; }
};

// 16-bit: only the low 16 bits, zero-extended.
struct Int16 {
    using Caller = int16_t;
    using Host = uint16_t;
    using Store = uint16_t;
    static Store Prepare(Caller v) { return static_cast<uint16_t>(v); }
    static Host ToHost(Store& s) { return s; }
};

// 8-bit: a boolean unless the row says otherwise; only the low 8 bits.
struct Byte {
    using Caller = uint8_t;
    using Host = uint8_t;
    using Store = uint8_t;
    static Store Prepare(Caller v) { return v; }
    static Host ToHost(Store& s) { return s; }
};

// An 8-byte value handed over by value; the host reads it through a pointer.
template <class T>
struct ByAddress {
    static_assert(sizeof(T) == 8, "by-address values are 8 bytes");
    using Caller = T;
    using Host = const T*;
    using Store = T;
    static Store Prepare(Caller v) { return v; }
    static Host ToHost(Store& s) { return &s; }
};

// A record passed by value: the wrapper copies it and hands the host the copy, so nothing the
// host does to it reaches the caller. A null caller pointer passes null.
template <class T>
struct Record {
    using Caller = const T*;
    using Host = T*;
    struct Store {
        alignas(T) unsigned char bytes[sizeof(T)];
        bool null;
    };
    static Store Prepare(Caller v) {
        Store s;
        s.null = v == nullptr;
        if (v) std::memcpy(s.bytes, v, sizeof(T));
        return s;
    }
    static Host ToHost(Store& s) { return s.null ? nullptr : reinterpret_cast<T*>(s.bytes); }
};

// A host record of N bytes that no caller of the module looks into; it travels by value.
template <size_t N>
struct OpaqueRecord {
    uint8_t bytes[N];
};

// Text forms: which form a text argument takes is part of the row, so the host reads it the
// same way. All are pointers passed unchanged; P says whether the host may write through it.
enum class TextForm { TXString, Pascal, Terminated, Counted, UTF16 };

template <class P = const TXString*>
struct TXStringText : Pass<P> { static constexpr TextForm kText = TextForm::TXString; };
// A length byte then the characters (Str255; names use at most 63 characters in 64 bytes).
template <class P = const unsigned char*>
struct PascalText : Pass<P> { static constexpr TextForm kText = TextForm::Pascal; };
// Narrow characters up to a terminating zero.
template <class P = const char*>
struct TerminatedText : Pass<P> { static constexpr TextForm kText = TextForm::Terminated; };
// Narrow characters whose count travels in another argument of the row.
template <class P = const char*>
struct CountedText : Pass<P> { static constexpr TextForm kText = TextForm::Counted; };
// UTF-16 units up to a terminating zero.
template <class P = const char16_t*>
struct UTF16Text : Pass<P> { static constexpr TextForm kText = TextForm::UTF16; };

// Storage the host fills ("out"): a pointer passed unchanged.
template <class P>
struct Out : Pass<P> { static constexpr bool kOut = true; };

// ---- appended constants ---------------------------------------------------------------------
struct AppendTrue { using Host = uint8_t; };
struct AppendFalse { using Host = uint8_t; };
struct AppendCallback { using Host = HostCallbackPtr; };

// ---- result forms ---------------------------------------------------------------------------
// T is the host's result type as it comes back; Default answers a missing host.
template <class T, auto Default = T{}>
struct Ret {
    using Type = T;
    static T DefaultValue() { return static_cast<T>(Default); }
};
struct RetNone {
    using Type = void;
    static void DefaultValue() {}
};
// A boolean as the host answers it: 8 bits, not normalised to 0 or 1.
template <uint8_t Default = 0>
using RetBool = Ret<uint8_t, Default>;
// A double whose default is a whole number (every listed double default is).
template <int64_t Default = 0>
using RetDouble = Ret<double, Default>;

// Short names for the forms of the tables.
using I32 = Pass<int32_t>;        // int32
using U64 = Pass<uint64_t>;       // 64-bit: a handle or pointer where no caller tells which
using F64 = Pass<double>;         // double
template <class T>
using Ptr = Pass<T*>;             // pointer to caller storage the host reads
using Handle = Pass<QNObjectHandle>;  // handle: an object, layer, class, record or resource

using RetHandle = Ret<QNObjectHandle>;
using RetValue = Ret<int64_t>;    // value: an integer, handle or pointer of unknown width
using Ret64 = Ret<uint64_t>;      // 64-bit: a handle or pointer
template <int32_t Default = 0>
using RetI32 = Ret<int32_t, Default>;
template <int16_t Default = 0>
using RetI16 = Ret<int16_t, Default>;

template <class... F> struct Args {};
template <class... A> struct Append {};

// A row. Each wrapper's row is a struct of its own derived from Row<...>, named after the
// wrapper without its prefix (struct NewPtr : Row<503, ...> {}), so diagnostics can name it.
template <int32_t Sel, class R, class A = Args<>, class P = Append<>>
struct Row {
    static constexpr int32_t kSelector = Sel;
    using Base = Row;
};

// Every row of a wrapper group, for the table-driven checks.
template <class... R> struct RowList {};

template <class RowBase> struct RowTraitsImpl;
template <int32_t Sel, class R, class... F, class... P>
struct RowTraitsImpl<Row<Sel, R, Args<F...>, Append<P...>>> {
    static constexpr int32_t kSelector = Sel;
    static constexpr size_t kCallerArgs = sizeof...(F);
    using Result = R;
    using ResultType = typename R::Type;
    using HostFn = ResultType (*)(typename F::Host..., typename P::Host...);
    using HostSignature = ResultType(typename F::Host..., typename P::Host...);
};

template <class RowT>
struct RowTraits : RowTraitsImpl<typename RowT::Base> {};

// The type of the host function that serves a row, and its plain signature.
template <class RowT>
using HostFn = typename RowTraits<RowT>::HostFn;
template <class RowT>
using HostSignature = typename RowTraits<RowT>::HostSignature;

template <class P>
typename P::Host AppendedValue(HostCallbackPtr callback) {
    if constexpr (std::is_same_v<P, AppendTrue>) return 1;
    else if constexpr (std::is_same_v<P, AppendFalse>) return 0;
    else return callback;
}

// The wrapper of a row: a function object taking the callback pointer and the caller's arguments.
template <class RowBase> struct WrapperImpl;
template <int32_t Sel, class R, class... F, class... P>
struct WrapperImpl<Row<Sel, R, Args<F...>, Append<P...>>> {
    using RowType = Row<Sel, R, Args<F...>, Append<P...>>;
    using HostFnT = typename RowTraitsImpl<RowType>::HostFn;
    static constexpr int32_t kSelector = Sel;

    typename R::Type operator()(HostCallbackPtr callback, typename F::Caller... args) const {
        if (!callback) return R::DefaultValue();
        HostDispatcher dispatcher = GetHostDispatcher(callback);
        HostFunction raw = dispatcher ? dispatcher(Sel) : nullptr;
        if (!raw) return R::DefaultValue();
        return Call(callback, reinterpret_cast<HostFnT>(raw), F::Prepare(args)...);
    }

private:
    // The prepared arguments are this function's parameters, so copies live across the host call.
    template <class... S>
    static typename R::Type Call(HostCallbackPtr callback, HostFnT fn, S... stores) {
        HostCallbackPtr saved = gCurrentHostCallback;
        if constexpr (std::is_void_v<typename R::Type>) {
            fn(F::ToHost(stores)..., AppendedValue<P>(callback)...);
            gCurrentHostCallback = saved;
        } else {
            typename R::Type result = fn(F::ToHost(stores)..., AppendedValue<P>(callback)...);
            gCurrentHostCallback = saved;
            return result;
        }
    }
};

template <class RowT>
struct Wrapper : WrapperImpl<typename RowT::Base> {
    using RowOf = RowT;
};

// The value-returning form of a row whose last caller argument is a double out pointer: passes
// a double of its own preset to 0.0 and answers it (0.0 when the host is missing).
template <class RowT>
struct DoubleOutWrapper {
    using RowOf = RowT;
    template <class... A>
    double operator()(HostCallbackPtr callback, A... args) const {
        double value = 0.0;
        Wrapper<RowT>{}(callback, args..., &value);
        return value;
    }
};

}  // namespace hx
