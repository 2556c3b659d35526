// The dialog layout builder's control-placing tools: one tool per control type, each putting a new
// "RavidiDorodurControl" object of its type at the point the user clicks. The thirteen tools are
// one family that differs only in a row of one table (names, class id, resources, icon, control
// type): one extension template and one sink template stand for all of them. The module entry
// creates each for its class id and deletes it when the host hands it back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>

#include "foundation/plugin_support/KVExtensionTool.h"
#include "foundation/plugin_support/KVTool_EventSink.h"
#include "sdk/TXString.h"

namespace RavidiDorodur {

struct SPlacingTool {
    const char* universalName;
    KVIID classID;
    int16_t resourceID;  // string list (title 1, category 2, message 3) and TEXT resource (help)
    const char* iconSpec;
    const char* controlType;  // the value written to "type"
};

inline constexpr size_t kPlacingToolCount = 13;
extern const SPlacingTool kPlacingTools[kPlacingToolCount];
// The definition record of the tool at the index of kPlacingTools.
const KVFC::PluginSupport::SToolDefinitionByID& PlacingToolDefinition(size_t index);

// Creates one control object of its type at the first click point, inside change bracket 21.
class CControlPlacing_EventSink : public KVFC::PluginSupport::KVTool_EventSink {
public:
    CControlPlacing_EventSink(IKVUnknown* parent, const char* controlType);
    ~CControlPlacing_EventSink() override;

    // The status provider's first answer, neither stored nor passed to the default handling.
    int32_t OnStatus(KVFC::PluginSupport::IToolStatusProvider& status) override;
    void OnDraw(KVFC::PluginSupport::IToolDrawProvider& draw) override;
    void OnComplete() override;

private:
    const char* fControlType;
};

template <size_t Index>
class CPlacingTool_EventSink : public CControlPlacing_EventSink {
public:
    explicit CPlacingTool_EventSink(IKVUnknown* parent)
        : CControlPlacing_EventSink(parent, kPlacingTools[Index].controlType) {}
};

template <size_t Index>
class CPlacingToolExtension : public KVFC::PluginSupport::KVExtensionTool {
public:
    static const KVIID* GetClassID() { return &kPlacingTools[Index].classID; }

    explicit CPlacingToolExtension(HostCallbackPtr callback)
        : KVExtensionTool(callback, PlacingToolDefinition(Index)), fUniversalName(size_t(30)) {}
    ~CPlacingToolExtension() override = default;

    TXString& GetUniversalName() override {
        fUniversalName.Clear(true);
        fUniversalName.AppendCString(kPlacingTools[Index].universalName);
        return fUniversalName;
    }
    int32_t QueryExtensionValue() override { return 1; }
    // Null when memory runs out.
    Korvane::Extension::IToolEventSink* CreateToolEventSink(IKVUnknown* parent) override {
        return new (std::nothrow) CPlacingTool_EventSink<Index>(parent);
    }

private:
    TXString fUniversalName;
};

using CExtToolCheckBox = CPlacingToolExtension<0>;
using CToolCheckBox_EventSink = CPlacingTool_EventSink<0>;
using CExtToolEditBox = CPlacingToolExtension<1>;
using CToolEditBox_EventSink = CPlacingTool_EventSink<1>;
using CExtToolGroupBox = CPlacingToolExtension<2>;
using CToolGroupBox_EventSink = CPlacingTool_EventSink<2>;
using CExtToolImagePanel = CPlacingToolExtension<3>;
using CToolImagePanel_EventSink = CPlacingTool_EventSink<3>;
using CExtToolImagePopup = CPlacingToolExtension<4>;
using CToolImagePopup_EventSink = CPlacingTool_EventSink<4>;
using CExtToolListBrowser = CPlacingToolExtension<5>;
using CToolListBrowser_EventSink = CPlacingTool_EventSink<5>;
using CExtToolPopup = CPlacingToolExtension<6>;
using CToolPopup_EventSink = CPlacingTool_EventSink<6>;
using CExtToolPushButton = CPlacingToolExtension<7>;
using CToolPushButton_EventSink = CPlacingTool_EventSink<7>;
using CExtToolRadioButton = CPlacingToolExtension<8>;
using CToolRadioButton_EventSink = CPlacingTool_EventSink<8>;
using CExtToolSlider = CPlacingToolExtension<9>;
using CToolSlider_EventSink = CPlacingTool_EventSink<9>;
using CExtToolStaticText = CPlacingToolExtension<10>;
using CToolStaticText_EventSink = CPlacingTool_EventSink<10>;
using CExtToolSwap = CPlacingToolExtension<11>;
using CToolSwap_EventSink = CPlacingTool_EventSink<11>;
using CExtToolTab = CPlacingToolExtension<12>;
using CToolTab_EventSink = CPlacingTool_EventSink<12>;

}  // namespace RavidiDorodur
