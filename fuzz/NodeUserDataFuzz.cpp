// The node data dialog over a user data node of any payload: its rows are built in a modal run
// and it closes; a payload that asks (its first byte odd) also has its "Value" row edited. The
// host bytes stay the host's and nothing is left behind.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "FuzzHost.h"
#include "SimDialogScript.h"
#include "SimDialogs.h"
#include "SimDocument.h"
#include "tools/node_viewer/CNodeDataDlg.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    KorvaneSim::SimHost& host = ResetFuzzHost();
    (void)host;
    KorvaneSim::SimDocument& doc = KorvaneSim::GetDocument();
    const QNObjectHandle node = doc.NewAuxData(doc.Header(), 0x44415441, KorvaneSim::kAuxHostBytes + size);
    if (!node) return 0;
    if (size) std::memcpy(*reinterpret_cast<char**>(node) + KorvaneSim::kAuxHostBytes, data, size);
    KorvaneSim::SimDialogs& dialogs = KorvaneSim::GetDialogs();
    KorvaneSim::SimDialogScript script;
    if (size > 0 && (data[0] & 1)) {
        dialogs.QueueScript(KorvaneSim::SimDialogScript().Context("NodeDataList").Type(5, "edited").Ok());
        dialogs.QueueAnswer(1);
        script.LbDouble(DebugListView::UI::CNodeDataDlg::kList, 1, 1);
    }
    script.Ok();
    dialogs.QueueScript(script);
    {
        DebugListView::UI::CNodeDataDlg dialog(node);
        // A double click on a row the node has not ends the script, and the dialog with it.
        const int32_t result = dialog.RunLayoutDialog("ListView_ShowNode");
        if (result != 1 && result != 2) std::abort();
    }
    dialogs.DropQueuedScripts();
    dialogs.DropQueuedAnswers();
    dialogs.TakeFailures();
    if (!dialogs.TakeMisuse().empty()) std::abort();
    if (!doc.TakeAuxMisuses().empty()) std::abort();
    if (!doc.CheckTree().empty()) std::abort();
    doc.CloseAuxData();
    CheckFuzzHost();
    return 0;
}
