// Counts the list-browser cell writes that module code aims at a row the host never gives (below 0,
// or at or past its 32,767-row limit), passing every write on to the host's own function, so a
// list test can check that nothing was written to a row the host refused.
#pragma once

#include <cstdint>

#include "SimHost.h"
#include "sdk/HXListBrowser.h"

// Installs the counting function on the host and returns its count, set to zero.
inline int32_t& CountCellWritesOnRowsTheHostNeverGives(KorvaneSim::SimHost& host) {
    static hx::HostFn<hx::rows::SetListBrowserItemInfo> hostSetCell = nullptr;
    static int32_t badRows = 0;
    hostSetCell = KorvaneSim::HostFunctionOf<hx::rows::SetListBrowserItemInfo>();
    badRows = 0;
    host.Install<hx::rows::SetListBrowserItemInfo>(
        [](int32_t dialog, int32_t item, int16_t row, int16_t column, const TXString* text, int16_t image) -> uint8_t {
            if (row < 0 || row >= 32767) ++badRows;
            return hostSetCell(dialog, item, row, column, text, image);
        });
    return badRows;
}
