#include "tools/dialog_builder/ControlPlacingTools.h"

#include <new>

#include "foundation/plugin_support/KVTool_EventSink.h"

namespace RavidiDorodur {

namespace {
// The tool's type and flags; its texts, icon and versions, and a sink that handles its
// messages, are completed when the tool is built.
const KVFC::PluginSupport::SToolDefinitionByID kDefinition = {
    0, nullptr, {1, 0, 0, 0, 0, 0, 0, 0}, 0, 0, 0, 0, 1, 900, 0, 0, 0, 0, 0, 16, 0, 0, nullptr, "", ""};
}  // namespace

const KVIID* CExtToolCheckBox::GetClassID() {
    static constexpr KVIID kClassID = "{47C9BF71-D46E-4568-94A2-D373BC4BE420}"_kviid;
    return &kClassID;
}

CExtToolCheckBox::CExtToolCheckBox(HostCallbackPtr callback) : KVExtensionTool(callback, kDefinition) {}

CExtToolCheckBox::~CExtToolCheckBox() = default;

TXString& CExtToolCheckBox::GetUniversalName() {
    fUniversalName = "DBCheckBox";
    return fUniversalName;
}

int32_t CExtToolCheckBox::QueryExtensionValue() { return 1; }

Korvane::Extension::IToolEventSink* CExtToolCheckBox::CreateToolEventSink(IKVUnknown* parent) {
    return new (std::nothrow) KVFC::PluginSupport::KVToolEmpty_EventSink(parent);
}

const KVIID* CExtToolEditBox::GetClassID() {
    static constexpr KVIID kClassID = "{162FF09F-4A6B-4803-BEDE-04E65CF4806C}"_kviid;
    return &kClassID;
}

CExtToolEditBox::CExtToolEditBox(HostCallbackPtr callback) : KVExtensionTool(callback, kDefinition) {}

CExtToolEditBox::~CExtToolEditBox() = default;

TXString& CExtToolEditBox::GetUniversalName() {
    fUniversalName = "DBEditBox";
    return fUniversalName;
}

int32_t CExtToolEditBox::QueryExtensionValue() { return 1; }

Korvane::Extension::IToolEventSink* CExtToolEditBox::CreateToolEventSink(IKVUnknown* parent) {
    return new (std::nothrow) KVFC::PluginSupport::KVToolEmpty_EventSink(parent);
}

const KVIID* CExtToolGroupBox::GetClassID() {
    static constexpr KVIID kClassID = "{9E55DBD7-3101-49D2-AEC1-28E09851D7E1}"_kviid;
    return &kClassID;
}

CExtToolGroupBox::CExtToolGroupBox(HostCallbackPtr callback) : KVExtensionTool(callback, kDefinition) {}

CExtToolGroupBox::~CExtToolGroupBox() = default;

TXString& CExtToolGroupBox::GetUniversalName() {
    fUniversalName = "DBGroupBox";
    return fUniversalName;
}

int32_t CExtToolGroupBox::QueryExtensionValue() { return 1; }

Korvane::Extension::IToolEventSink* CExtToolGroupBox::CreateToolEventSink(IKVUnknown* parent) {
    return new (std::nothrow) KVFC::PluginSupport::KVToolEmpty_EventSink(parent);
}

const KVIID* CExtToolImagePanel::GetClassID() {
    static constexpr KVIID kClassID = "{1DF63E51-D28E-44FD-81B7-D9EE3CAFDCEA}"_kviid;
    return &kClassID;
}

CExtToolImagePanel::CExtToolImagePanel(HostCallbackPtr callback) : KVExtensionTool(callback, kDefinition) {}

CExtToolImagePanel::~CExtToolImagePanel() = default;

TXString& CExtToolImagePanel::GetUniversalName() {
    fUniversalName = "DBImagePanel";
    return fUniversalName;
}

int32_t CExtToolImagePanel::QueryExtensionValue() { return 1; }

Korvane::Extension::IToolEventSink* CExtToolImagePanel::CreateToolEventSink(IKVUnknown* parent) {
    return new (std::nothrow) KVFC::PluginSupport::KVToolEmpty_EventSink(parent);
}

const KVIID* CExtToolImagePopup::GetClassID() {
    static constexpr KVIID kClassID = "{977F8545-F5F1-4075-B11E-8DA8F8F73307}"_kviid;
    return &kClassID;
}

CExtToolImagePopup::CExtToolImagePopup(HostCallbackPtr callback) : KVExtensionTool(callback, kDefinition) {}

CExtToolImagePopup::~CExtToolImagePopup() = default;

TXString& CExtToolImagePopup::GetUniversalName() {
    fUniversalName = "DBImagePopup";
    return fUniversalName;
}

int32_t CExtToolImagePopup::QueryExtensionValue() { return 1; }

Korvane::Extension::IToolEventSink* CExtToolImagePopup::CreateToolEventSink(IKVUnknown* parent) {
    return new (std::nothrow) KVFC::PluginSupport::KVToolEmpty_EventSink(parent);
}

const KVIID* CExtToolListBrowser::GetClassID() {
    static constexpr KVIID kClassID = "{3AF0A4E6-1254-46A7-AA4F-9E153B992511}"_kviid;
    return &kClassID;
}

CExtToolListBrowser::CExtToolListBrowser(HostCallbackPtr callback) : KVExtensionTool(callback, kDefinition) {}

CExtToolListBrowser::~CExtToolListBrowser() = default;

TXString& CExtToolListBrowser::GetUniversalName() {
    fUniversalName = "DBListBrowser";
    return fUniversalName;
}

int32_t CExtToolListBrowser::QueryExtensionValue() { return 1; }

Korvane::Extension::IToolEventSink* CExtToolListBrowser::CreateToolEventSink(IKVUnknown* parent) {
    return new (std::nothrow) KVFC::PluginSupport::KVToolEmpty_EventSink(parent);
}

const KVIID* CExtToolPopup::GetClassID() {
    static constexpr KVIID kClassID = "{B688DE95-B5D7-43C5-ADF5-AA86D90A0BF8}"_kviid;
    return &kClassID;
}

CExtToolPopup::CExtToolPopup(HostCallbackPtr callback) : KVExtensionTool(callback, kDefinition) {}

CExtToolPopup::~CExtToolPopup() = default;

TXString& CExtToolPopup::GetUniversalName() {
    fUniversalName = "DBPopup";
    return fUniversalName;
}

int32_t CExtToolPopup::QueryExtensionValue() { return 1; }

Korvane::Extension::IToolEventSink* CExtToolPopup::CreateToolEventSink(IKVUnknown* parent) {
    return new (std::nothrow) KVFC::PluginSupport::KVToolEmpty_EventSink(parent);
}

const KVIID* CExtToolPushButton::GetClassID() {
    static constexpr KVIID kClassID = "{4FCE2B70-7F4D-4E87-B1F8-C3598EC5144B}"_kviid;
    return &kClassID;
}

CExtToolPushButton::CExtToolPushButton(HostCallbackPtr callback) : KVExtensionTool(callback, kDefinition) {}

CExtToolPushButton::~CExtToolPushButton() = default;

TXString& CExtToolPushButton::GetUniversalName() {
    fUniversalName = "DBPushButton";
    return fUniversalName;
}

int32_t CExtToolPushButton::QueryExtensionValue() { return 1; }

Korvane::Extension::IToolEventSink* CExtToolPushButton::CreateToolEventSink(IKVUnknown* parent) {
    return new (std::nothrow) KVFC::PluginSupport::KVToolEmpty_EventSink(parent);
}

const KVIID* CExtToolRadioButton::GetClassID() {
    static constexpr KVIID kClassID = "{17C3EA00-112C-4AF6-8CEF-DF002932AB67}"_kviid;
    return &kClassID;
}

CExtToolRadioButton::CExtToolRadioButton(HostCallbackPtr callback) : KVExtensionTool(callback, kDefinition) {}

CExtToolRadioButton::~CExtToolRadioButton() = default;

TXString& CExtToolRadioButton::GetUniversalName() {
    fUniversalName = "DBRadioButton";
    return fUniversalName;
}

int32_t CExtToolRadioButton::QueryExtensionValue() { return 1; }

Korvane::Extension::IToolEventSink* CExtToolRadioButton::CreateToolEventSink(IKVUnknown* parent) {
    return new (std::nothrow) KVFC::PluginSupport::KVToolEmpty_EventSink(parent);
}

const KVIID* CExtToolSlider::GetClassID() {
    static constexpr KVIID kClassID = "{D129A100-2799-4038-8BF8-DEAB5D3CD471}"_kviid;
    return &kClassID;
}

CExtToolSlider::CExtToolSlider(HostCallbackPtr callback) : KVExtensionTool(callback, kDefinition) {}

CExtToolSlider::~CExtToolSlider() = default;

TXString& CExtToolSlider::GetUniversalName() {
    fUniversalName = "DBSlider";
    return fUniversalName;
}

int32_t CExtToolSlider::QueryExtensionValue() { return 1; }

Korvane::Extension::IToolEventSink* CExtToolSlider::CreateToolEventSink(IKVUnknown* parent) {
    return new (std::nothrow) KVFC::PluginSupport::KVToolEmpty_EventSink(parent);
}

const KVIID* CExtToolStaticText::GetClassID() {
    static constexpr KVIID kClassID = "{DDFBF8C6-7DD2-4235-8EF8-CB8225164AEA}"_kviid;
    return &kClassID;
}

CExtToolStaticText::CExtToolStaticText(HostCallbackPtr callback) : KVExtensionTool(callback, kDefinition) {}

CExtToolStaticText::~CExtToolStaticText() = default;

TXString& CExtToolStaticText::GetUniversalName() {
    fUniversalName = "DBStaticText";
    return fUniversalName;
}

int32_t CExtToolStaticText::QueryExtensionValue() { return 1; }

Korvane::Extension::IToolEventSink* CExtToolStaticText::CreateToolEventSink(IKVUnknown* parent) {
    return new (std::nothrow) KVFC::PluginSupport::KVToolEmpty_EventSink(parent);
}

const KVIID* CExtToolSwap::GetClassID() {
    static constexpr KVIID kClassID = "{D3D84B1A-173B-44BA-A12A-2C74AAC87487}"_kviid;
    return &kClassID;
}

CExtToolSwap::CExtToolSwap(HostCallbackPtr callback) : KVExtensionTool(callback, kDefinition) {}

CExtToolSwap::~CExtToolSwap() = default;

TXString& CExtToolSwap::GetUniversalName() {
    fUniversalName = "DBSwap";
    return fUniversalName;
}

int32_t CExtToolSwap::QueryExtensionValue() { return 1; }

Korvane::Extension::IToolEventSink* CExtToolSwap::CreateToolEventSink(IKVUnknown* parent) {
    return new (std::nothrow) KVFC::PluginSupport::KVToolEmpty_EventSink(parent);
}

const KVIID* CExtToolTab::GetClassID() {
    static constexpr KVIID kClassID = "{8FD1C62C-DF59-48FD-9D54-93873D172605}"_kviid;
    return &kClassID;
}

CExtToolTab::CExtToolTab(HostCallbackPtr callback) : KVExtensionTool(callback, kDefinition) {}

CExtToolTab::~CExtToolTab() = default;

TXString& CExtToolTab::GetUniversalName() {
    fUniversalName = "DBTab";
    return fUniversalName;
}

int32_t CExtToolTab::QueryExtensionValue() { return 1; }

Korvane::Extension::IToolEventSink* CExtToolTab::CreateToolEventSink(IKVUnknown* parent) {
    return new (std::nothrow) KVFC::PluginSupport::KVToolEmpty_EventSink(parent);
}

}  // namespace RavidiDorodur
