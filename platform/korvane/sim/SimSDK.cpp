/*
 * Serves the handle, host-request and resource-string slots of the SDK object. The resource store
 * answers first, and for handles it does not own the host's own selector functions are used. These
 * lookups bypass the dispatcher, so they do not add to the dispatch counts.
 */
#include "SimSDK.h"

#include "SimHost.h"
#include "SimResources.h"
#include "sdk/TXString.h"

namespace KorvaneSim {
namespace {

// The host's own function for a selector row, as the dispatcher would answer it.
template <class RowT>
hx::HostFn<RowT> HostFunctionOf() {
    // Uses Lookup, not Dispatch, so no dispatch is counted. Returns nullptr when the slot has been
    // removed.
    return reinterpret_cast<hx::HostFn<RowT>>(SimHost::Get().Lookup(RowT::kSelector));
}

}  // namespace

void SimSDK::Reset() {
    refCount = 0;
    ResetResources();
}

void SimSDK::ReleaseHandle(HXHandle handle) {
    // A handle owned by the resource store is released there. Any other handle goes to the host's
    // DisposeHandle slot, if it is installed.
    if (!handle || GetResources().ReleaseHandle(handle)) return;
    if (auto dispose = HostFunctionOf<hx::rows::DisposeHandle>()) dispose(handle);
}

void SimSDK::GetHandleSize(HXHandle handle, uint64_t* size) {
    // HandleSize returns true when the resource store knows the handle; otherwise the host's size
    // function fills in *size.
    if (!handle || !size || GetResources().HandleSize(handle, *size)) return;
    if (auto getSize = HostFunctionOf<hx::rows::GetHandleSize>()) getSize(handle, size);
}

int32_t SimSDK::SendHostRequest(int32_t code, const void* input, void*) {
    // Only the announce-folder code has an effect. Every code answers 0 and the output is not
    // written.
    if (code == Korvane::kRequestAnnounceFolder) GetResources().Announce(static_cast<const char*>(input));
    return 0;
}

void SimSDK::GetResourceString(TXString& out, const char* path, const char* key, int32_t mode) {
    const std::u16string* text = GetResources().FindString(path, key, mode);
    // A missing string leaves out unchanged.
    if (text) out.AssignWide(text->c_str(), out.GetEncoding());
}

HXHandle SimSDK::LoadResourceText(const char* path) { return GetResources().LoadHandle(path); }

}  // namespace KorvaneSim
