// The common settings dialog of a control: its id, constant name, label, help text, offsets, the
// bindings of its four edges and its alignment group memberships, edited in a copy and written
// back into the control's record only through ApplyTo after OK. Each membership is added or
// edited in the alignment dialog, CAlignmentDlg.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/ui/KVDialog.h"
#include "sdk/TXString.h"
#include "tools/dialog_builder/controls/ControlTextForms.h"

namespace RavidiDorodur::Controls {
class CCommonControl;
class CControlData;
}  // namespace RavidiDorodur::Controls

namespace RavidiDorodur::UI {

class CCommonSettingsDialog : public KVFC::KVUI::KVDialog {
public:
    static constexpr short kLayoutID = 13110;
    static constexpr int32_t kID = 8;
    static constexpr int32_t kConstName = 10;
    static constexpr int32_t kLabel = 12;
    static constexpr int32_t kHorzOffset = 14;
    static constexpr int32_t kVertOffset = 16;
    static constexpr int32_t kHelpText = 18;
    static constexpr int32_t kAlignmentList = 20;
    static constexpr int32_t kAddAlignment = 21;
    static constexpr int32_t kEditAlignment = 22;
    static constexpr int32_t kDeleteAlignment = 23;
    static constexpr int32_t kAlignmentUp = 24;
    static constexpr int32_t kAlignmentDown = 25;
    static constexpr int32_t kBindLeft = 32;
    static constexpr int32_t kBindRight = 34;
    static constexpr int32_t kBindTop = 36;
    static constexpr int32_t kBindBottom = 38;
    static constexpr int32_t kTypeSettings = 41;

    CCommonSettingsDialog(Controls::CCommonControl* definition, const Controls::CControlData* data);
    ~CCommonSettingsDialog() override;

    void ApplyTo(Controls::CControlData& data) const;
    // Rebuilds the rows of the alignment list and selects `row` (-1: none).
    void FillAlignmentList(int32_t row);
    const std::vector<Controls::SControlAlignment>& GetAlignments() const { return fAlignments; }

protected:
    bool CreateDialogLayout() override;
    void OnDDXInitialize() override;
    void OnUpdateUI() override;
    void OnSetUpEvent() override;
    void DispatchEvent(int32_t controlID, KVFC::KVUI::KVDialogEventArgs& eventArgs) override;

private:
    int32_t SelectedRow();
    void OnAddAlignment();
    void OnEditAlignment();
    void OnDeleteAlignment();
    void OnMoveAlignmentUp();
    void OnMoveAlignmentDown();

    int32_t fID = 0;
    TXString fConstName;
    TXString fLabel;
    TXString fHelpText;
    TXString fHorzOffset;
    TXString fVertOffset;
    int16_t fBindLeft = 0;
    int16_t fBindRight = 0;
    int16_t fBindTop = 0;
    int16_t fBindBottom = 0;
    std::vector<Controls::SControlAlignment> fAlignments;
    Controls::CCommonControl* fDefinition;
};

class CAlignmentDlg : public KVFC::KVUI::KVDialog {
public:
    static constexpr short kLayoutID = 13120;
    static constexpr int32_t kGroup = 5;
    static constexpr int32_t kEdge = 7;
    static constexpr int32_t kMode = 9;

    explicit CAlignmentDlg(const Controls::SControlAlignment& entry);
    ~CAlignmentDlg() override;

    void ApplyTo(Controls::SControlAlignment& entry) const;

protected:
    bool CreateDialogLayout() override;
    void OnDDXInitialize() override;

private:
    TXString fGroup;
    int16_t fEdge = 0;
    int16_t fMode = 0;
};

// The names of alignment edges and modes in the builder's strings; empty for any other value.
TXString AlignmentEdgeName(int32_t edge);
TXString AlignmentModeName(int32_t mode);

}  // namespace RavidiDorodur::UI
