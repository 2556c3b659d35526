// Host memory wrappers: plain host blocks (selectors 503, 504) and relocatable host handles
// (375, 376, 379, 382, 383), plus the group's rows that no code of the module calls.
#pragma once

#include "korvane/HostHandle.h"
#include "sdk/HXCall.h"

namespace hx::rows {
// NewPtr takes one 64-bit value and answers a void* block. That block goes back to the host
// through DisposePtr, which answers nothing, so the caller gets no report from the release.
struct NewPtr : Row<503, Ret<void*>, Args<Pass<uint64_t>>> {};
struct DisposePtr : Row<504, RetNone, Args<Pass<void*>>> {};
// Like DisposePtr, DisposeHandle answers nothing. The remaining handle rows each take the HXHandle
// as their first argument.
struct NewHandle : Row<375, Ret<HXHandle>, Args<Pass<uint64_t>>> {};
struct DisposeHandle : Row<376, RetNone, Args<Pass<HXHandle>>> {};
// The size comes back only through the caller's uint64_t out pointer, because the row's own return
// is empty, so the caller reads its variable after the call.
struct GetHandleSize : Row<383, RetNone, Args<Pass<HXHandle>, Out<uint64_t*>>> {};
// Unlike the size getter, the resize answers a bool, and its selector 379 sits below the getter's
// 383.
struct SetHandleSize : Row<379, RetBool<>, Args<Pass<HXHandle>, Pass<uint64_t>>> {};
// Selector 382 serves three wrappers: the general form and the two with the state fixed.
struct SetHandleLock : Row<382, RetNone, Args<Pass<HXHandle>, Byte>> {};
// Both fixed forms pass only the handle and append the state: true here and false for
// UnlockHandle. SetHandleLock instead takes that state from the caller as a Byte.
struct LockHandle : Row<382, RetNone, Args<Pass<HXHandle>>, Append<AppendTrue>> {};
struct UnlockHandle : Row<382, RetNone, Args<Pass<HXHandle>>, Append<AppendFalse>> {};
// Selectors 380 and 381 share one argument shape, so the types alone would not catch one used in
// place of the other.
struct Selector380 : Row<380, RetNone, Args<Pass<uint64_t>, Pass<uint64_t>>> {};
struct Selector381 : Row<381, RetNone, Args<Pass<uint64_t>, Pass<uint64_t>>> {};
struct Selector505 : Row<505, Ret<uint64_t>, Args<Pass<uint64_t>, Pass<uint64_t>>> {};

using MemoryRows = RowList<NewPtr, DisposePtr, NewHandle, DisposeHandle, GetHandleSize, SetHandleSize, SetHandleLock,
                           LockHandle, UnlockHandle, Selector380, Selector381, Selector505>;
}  // namespace hx::rows

// There is one inline constexpr wrapper per row, in the RowList's order, named HX_ plus the row's
// name. As inline variables, each is a single object across every translation unit that includes
// this header.
inline constexpr hx::Wrapper<hx::rows::NewPtr> HX_NewPtr{};
inline constexpr hx::Wrapper<hx::rows::DisposePtr> HX_DisposePtr{};
inline constexpr hx::Wrapper<hx::rows::NewHandle> HX_NewHandle{};
inline constexpr hx::Wrapper<hx::rows::DisposeHandle> HX_DisposeHandle{};
inline constexpr hx::Wrapper<hx::rows::GetHandleSize> HX_GetHandleSize{};
inline constexpr hx::Wrapper<hx::rows::SetHandleSize> HX_SetHandleSize{};
inline constexpr hx::Wrapper<hx::rows::SetHandleLock> HX_SetHandleLock{};
inline constexpr hx::Wrapper<hx::rows::LockHandle> HX_LockHandle{};
inline constexpr hx::Wrapper<hx::rows::UnlockHandle> HX_UnlockHandle{};
inline constexpr hx::Wrapper<hx::rows::Selector380> HX_Selector380{};
inline constexpr hx::Wrapper<hx::rows::Selector381> HX_Selector381{};
inline constexpr hx::Wrapper<hx::rows::Selector505> HX_Selector505{};
