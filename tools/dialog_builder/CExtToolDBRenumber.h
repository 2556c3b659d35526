// CExtToolDBRenumber: the tool "DBTool" that gives the controls of the active layer their id
// numbers: in automatic mode the layout's own renumbering numbers all of them from the next
// number at completion; in pick mode each clicked control receives the next number in click
// order. The next number starts at 4, steps with two mode-bar buttons and shows in the message
// line. The module entry creates the extension for its class id and deletes it when the host
// hands it back.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/math/KVPoint2D.h"
#include "foundation/math/KVRectangle2D.h"
#include "foundation/plugin_support/KVExtensionTool.h"
#include "foundation/plugin_support/KVTool_EventSink.h"
#include "sdk/TXString.h"

namespace RavidiDorodur {

class CExtToolDBRenumber : public KVFC::PluginSupport::KVExtensionTool {
public:
    static const KVIID* GetClassID();

    explicit CExtToolDBRenumber(HostCallbackPtr callback);
    ~CExtToolDBRenumber() override;

    TXString& GetUniversalName() override;
    int32_t QueryExtensionValue() override;
    Korvane::Extension::IToolEventSink* CreateToolEventSink(IKVUnknown* parent) override;

private:
    TXString fUniversalName;
};

class CToolDBRenumber_EventSink : public KVFC::PluginSupport::KVTool_EventSink {
public:
    enum RenumberMode : int32_t { kAutomatic = 0, kPick = 1 };
    static constexpr uint64_t kFirstNumber = 4;

    struct PickRecord {
        int64_t number = 0;
        QNObjectHandle object = nullptr;
        KVFC::Math::KVPoint2D point;
        KVFC::Math::KVRectangle2D rect;
    };

    explicit CToolDBRenumber_EventSink(IKVUnknown* parent);
    ~CToolDBRenumber_EventSink() override;

    bool OnSetUp(bool restore, KVFC::PluginSupport::IToolModeBarInitProvider& modeBar) override;
    void OnSetDown(bool restore, KVFC::PluginSupport::IToolModeBarInitProvider& modeBar) override;
    int32_t OnStatus(KVFC::PluginSupport::IToolStatusProvider& status) override;
    void OnAddPoint() override;
    void OnRemovePoint(bool all) override;
    void OnDraw(KVFC::PluginSupport::IToolDrawProvider& draw) override;
    void OnComplete() override;
    void OnModeBarEvent(int32_t group, int32_t value, int32_t secondValue) override;

    bool IsNewPick(QNObjectHandle object) const;
    // Writes each picked control's number, then resets the controls.
    void ApplyPickedNumbers();

    uint64_t GetNextNumber() const { return fNextNumber; }
    const std::vector<PickRecord>& GetPickList() const { return fPickList; }

private:
    int32_t CurrentMode();
    // The message line of the mode (item 1 automatic, item 2 pick) with the next number.
    void ShowMessage(int32_t mode);
    void UpdateStepButtons();
    void CallLibraryRoutine(const char* name);

    int32_t fSavedMode = kAutomatic;
    std::vector<PickRecord> fPickList;
    uint64_t fNextNumber = kFirstNumber;
};

}  // namespace RavidiDorodur
