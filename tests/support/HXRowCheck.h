// One check over every row of a wrapper group: with a null callback the default comes back and
// nothing is touched; with a dispatcher that answers null the default comes back and out storage
// keeps its preset; otherwise the host function receives each argument in its form and width,
// the appended constants in place, record copies isolated from the caller, the result comes
// back unchanged and the current callback pointer is restored.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "SimHost.h"
#include "sdk/HXCall.h"

namespace hxcheck {

template <class T>
struct IsRecord : std::false_type {};
template <class T>
struct IsRecord<hx::Record<T>> : std::true_type {};
template <class T>
struct IsByAddress : std::false_type {};
template <class T>
struct IsByAddress<hx::ByAddress<T>> : std::true_type {};

template <class T>
T SampleScalar(int i) {
    if constexpr (std::is_same_v<T, bool>) return true;
    else if constexpr (std::is_floating_point_v<T>) return static_cast<T>(1.5 + i);
    else if constexpr (std::is_enum_v<T>) return static_cast<T>(i + 1);
    else if constexpr (std::is_integral_v<T>) {
        // Set the top bit so that truncation or sign extension would show.
        using U = std::make_unsigned_t<T>;
        return static_cast<T>(static_cast<U>(U(1) << (sizeof(T) * 8 - 1)) | static_cast<U>(0x21 + i));
    } else if constexpr (std::is_pointer_v<T>) return reinterpret_cast<T>(uintptr_t(0x10000 + 0x100 * i));
    else return T{};
}

// What the caller hands over for one argument of form F, with the storage behind a pointer.
template <class F>
struct Holder {
    using Caller = typename F::Caller;
    alignas(16) unsigned char storage[512];
    Caller value{};

    // Pointer forms point into this holder's own storage, so it must never be copied.
    Holder(const Holder&) = delete;
    Holder& operator=(const Holder&) = delete;
    explicit Holder(int i) {
        std::memset(storage, 0xC0 + i, sizeof storage);
        if constexpr (std::is_same_v<F, hx::Int16>) value = static_cast<int16_t>(0x8000 | i);
        else if constexpr (std::is_same_v<F, hx::Byte>) value = static_cast<uint8_t>(0x80 | i);
        else if constexpr (IsRecord<F>::value) value = reinterpret_cast<Caller>(storage);
        else if constexpr (std::is_pointer_v<Caller> && !std::is_function_v<std::remove_pointer_t<Caller>>)
            value = reinterpret_cast<Caller>(storage);
        else value = SampleScalar<Caller>(i);
    }
    bool StorageUntouched(int i) const {
        for (unsigned char c : storage)
            if (c != static_cast<unsigned char>(0xC0 + i)) return false;
        return true;
    }
    template <class H>
    ::testing::AssertionResult Matches(H host) const {
        if constexpr (std::is_same_v<F, hx::Int16>) {
            if (host == static_cast<uint16_t>(value)) return ::testing::AssertionSuccess();
        } else if constexpr (IsByAddress<F>::value) {
            if (host && std::memcmp(host, &value, 8) == 0) return ::testing::AssertionSuccess();
        } else if constexpr (IsRecord<F>::value) {
            using T = std::remove_pointer_t<H>;
            if (host && static_cast<const void*>(host) != static_cast<const void*>(value) &&
                std::memcmp(host, value, sizeof(T)) == 0) {
                std::memset(static_cast<void*>(host), 0xEE, sizeof(T));  // the host scribbles on its copy
                return ::testing::AssertionSuccess();
            }
        } else {
            if (std::memcmp(&host, &value, sizeof(H)) == 0) return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << "argument not in its form";
    }
};

template <class R>
typename R::Type SampleResult() {
    using T = typename R::Type;
    if constexpr (std::is_void_v<T>) return;
    else if constexpr (std::is_same_v<T, uint8_t>) return 2;  // booleans are not normalised
    else if constexpr (std::is_floating_point_v<T>) return -3.25;
    else return SampleScalar<T>(7);
}

template <class T>
bool SameValue(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

inline void Expect(const ::testing::AssertionResult& result) { EXPECT_TRUE(result); }
inline void Expect(bool result) { EXPECT_TRUE(result) << "appended constant not in place"; }

template <class P, class V>
bool AppendedMatches(V value, HostCallbackPtr callback) {
    if constexpr (std::is_same_v<P, hx::AppendTrue>) return value == 1;
    else if constexpr (std::is_same_v<P, hx::AppendFalse>) return value == 0;
    else return value == callback;
}

// The steps that do not depend on the row live outside the template: what is inside is compiled
// once for every row of every group.
inline std::string RowLabel(const char* rowName, int32_t selector) {
    return std::string(rowName) + " (selector " + std::to_string(selector) + ")";
}
inline void ExpectSameResult(bool same) { EXPECT_TRUE(same) << "result"; }
inline void ExpectNullCallbackAnswered(uint64_t dispatches, uint64_t asked, bool untouched, HostCallbackPtr current,
                                       HostCallbackPtr before) {
    EXPECT_EQ(dispatches, asked) << "dispatcher asked with a null callback";
    EXPECT_TRUE(untouched) << "storage touched";
    EXPECT_EQ(current, before) << "current callback changed";
}
inline void ExpectMissingHostAnswered(uint64_t dispatches, uint64_t asked, bool untouched) {
    EXPECT_EQ(dispatches, asked + 1) << "dispatcher not asked once";
    EXPECT_TRUE(untouched) << "out storage lost its preset";
}
inline void ExpectHostCalledOnce(int calls, HostCallbackPtr current, HostCallbackPtr before) {
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(current, before) << "current callback restored";
}

template <class RowT, int32_t Sel, class R, class... F, class... P, size_t... I>
void CheckRowImpl(const hx::Row<Sel, R, hx::Args<F...>, hx::Append<P...>>*, std::index_sequence<I...>) {
    auto& host = KorvaneSim::SimHost::Get();
    SCOPED_TRACE(RowLabel(typeid(RowT).name(), Sel));
    hx::Wrapper<RowT> wrapper;
    using Result = typename R::Type;
    std::tuple<Holder<F>...> holders{static_cast<int>(I)...};  // built in place
    auto untouched = [&] { return (std::get<I>(holders).StorageUntouched(static_cast<int>(I)) && ... && true); };

    HostCallbackPtr before = gCurrentHostCallback;
    // 1. Null callback: the default, and the dispatcher is not asked.
    uint64_t asked = host.DispatchCount(Sel);
    if constexpr (std::is_void_v<Result>) wrapper(nullptr, std::get<I>(holders).value...);
    else ExpectSameResult(SameValue<Result>(wrapper(nullptr, std::get<I>(holders).value...), R::DefaultValue()));
    ExpectNullCallbackAnswered(host.DispatchCount(Sel), asked, untouched(), gCurrentHostCallback, before);

    // 2. The dispatcher answers null: the default, out storage keeps its preset.
    host.Remove(Sel);
    if constexpr (std::is_void_v<Result>) wrapper(host.Callback(), std::get<I>(holders).value...);
    else ExpectSameResult(SameValue<Result>(wrapper(host.Callback(), std::get<I>(holders).value...), R::DefaultValue()));
    ExpectMissingHostAnswered(host.DispatchCount(Sel), asked, untouched());

    // 3. A recording host function.
    int calls = 0;
    host.Install<RowT>([&](auto... args) -> Result {
        ++calls;
        auto all = std::make_tuple(args...);
        (Expect(std::get<I>(holders).Matches(std::get<I>(all))), ...);
        [&]<size_t... J>(std::index_sequence<J...>) {
            (Expect(AppendedMatches<P>(std::get<sizeof...(F) + J>(all), host.Callback())), ...);
        }(std::index_sequence_for<P...>{});
        SetCurrentHostCallback(reinterpret_cast<HostCallbackPtr>(uintptr_t(0xBAD)));
        return SampleResult<R>();
    });
    if constexpr (std::is_void_v<Result>) wrapper(host.Callback(), std::get<I>(holders).value...);
    else ExpectSameResult(SameValue<Result>(wrapper(host.Callback(), std::get<I>(holders).value...), SampleResult<R>()));
    ExpectHostCalledOnce(calls, gCurrentHostCallback, before);
    host.Remove(Sel);
}

template <class RowT>
void CheckRow() {
    using Base = typename RowT::Base;
    constexpr size_t n = hx::RowTraits<RowT>::kCallerArgs;
    CheckRowImpl<RowT>(static_cast<const Base*>(nullptr), std::make_index_sequence<n>());
}

// Compile-time facts about a group: how many rows it has, and that no two share a selector.
template <class... R>
constexpr size_t CountRows(hx::RowList<R...>) {
    return sizeof...(R);
}
template <class... R>
constexpr bool SelectorsDistinct(hx::RowList<R...>) {
    const int32_t selectors[] = {R::kSelector...};
    for (size_t i = 0; i < sizeof...(R); ++i)
        for (size_t j = i + 1; j < sizeof...(R); ++j)
            if (selectors[i] == selectors[j]) return false;
    return true;
}

template <class... R>
void CheckRows(hx::RowList<R...>) {
    (CheckRow<R>(), ...);
}

}  // namespace hxcheck
