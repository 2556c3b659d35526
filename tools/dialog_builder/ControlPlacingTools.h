// The dialog layout builder's control-placing tools: one tool per control type, each putting a new
// "RavidiDorodurControl" object of its type at the point the user clicks. The tools are one family
// and differ only in their names, ids, resources and control type. The module entry creates each
// for its class id and deletes it when the host hands it back.
#pragma once

#include "foundation/plugin_support/KVExtensionTool.h"
#include "sdk/TXString.h"

namespace RavidiDorodur {

class CExtToolCheckBox : public KVFC::PluginSupport::KVExtensionTool {
public:
    static const KVIID* GetClassID();

    explicit CExtToolCheckBox(HostCallbackPtr callback);
    ~CExtToolCheckBox() override;

    TXString& GetUniversalName() override;
    int32_t QueryExtensionValue() override;
    Korvane::Extension::IToolEventSink* CreateToolEventSink(IKVUnknown* parent) override;

private:
    TXString fUniversalName;
};

class CExtToolEditBox : public KVFC::PluginSupport::KVExtensionTool {
public:
    static const KVIID* GetClassID();

    explicit CExtToolEditBox(HostCallbackPtr callback);
    ~CExtToolEditBox() override;

    TXString& GetUniversalName() override;
    int32_t QueryExtensionValue() override;
    Korvane::Extension::IToolEventSink* CreateToolEventSink(IKVUnknown* parent) override;

private:
    TXString fUniversalName;
};

class CExtToolGroupBox : public KVFC::PluginSupport::KVExtensionTool {
public:
    static const KVIID* GetClassID();

    explicit CExtToolGroupBox(HostCallbackPtr callback);
    ~CExtToolGroupBox() override;

    TXString& GetUniversalName() override;
    int32_t QueryExtensionValue() override;
    Korvane::Extension::IToolEventSink* CreateToolEventSink(IKVUnknown* parent) override;

private:
    TXString fUniversalName;
};

class CExtToolImagePanel : public KVFC::PluginSupport::KVExtensionTool {
public:
    static const KVIID* GetClassID();

    explicit CExtToolImagePanel(HostCallbackPtr callback);
    ~CExtToolImagePanel() override;

    TXString& GetUniversalName() override;
    int32_t QueryExtensionValue() override;
    Korvane::Extension::IToolEventSink* CreateToolEventSink(IKVUnknown* parent) override;

private:
    TXString fUniversalName;
};

class CExtToolImagePopup : public KVFC::PluginSupport::KVExtensionTool {
public:
    static const KVIID* GetClassID();

    explicit CExtToolImagePopup(HostCallbackPtr callback);
    ~CExtToolImagePopup() override;

    TXString& GetUniversalName() override;
    int32_t QueryExtensionValue() override;
    Korvane::Extension::IToolEventSink* CreateToolEventSink(IKVUnknown* parent) override;

private:
    TXString fUniversalName;
};

class CExtToolListBrowser : public KVFC::PluginSupport::KVExtensionTool {
public:
    static const KVIID* GetClassID();

    explicit CExtToolListBrowser(HostCallbackPtr callback);
    ~CExtToolListBrowser() override;

    TXString& GetUniversalName() override;
    int32_t QueryExtensionValue() override;
    Korvane::Extension::IToolEventSink* CreateToolEventSink(IKVUnknown* parent) override;

private:
    TXString fUniversalName;
};

class CExtToolPopup : public KVFC::PluginSupport::KVExtensionTool {
public:
    static const KVIID* GetClassID();

    explicit CExtToolPopup(HostCallbackPtr callback);
    ~CExtToolPopup() override;

    TXString& GetUniversalName() override;
    int32_t QueryExtensionValue() override;
    Korvane::Extension::IToolEventSink* CreateToolEventSink(IKVUnknown* parent) override;

private:
    TXString fUniversalName;
};

class CExtToolPushButton : public KVFC::PluginSupport::KVExtensionTool {
public:
    static const KVIID* GetClassID();

    explicit CExtToolPushButton(HostCallbackPtr callback);
    ~CExtToolPushButton() override;

    TXString& GetUniversalName() override;
    int32_t QueryExtensionValue() override;
    Korvane::Extension::IToolEventSink* CreateToolEventSink(IKVUnknown* parent) override;

private:
    TXString fUniversalName;
};

class CExtToolRadioButton : public KVFC::PluginSupport::KVExtensionTool {
public:
    static const KVIID* GetClassID();

    explicit CExtToolRadioButton(HostCallbackPtr callback);
    ~CExtToolRadioButton() override;

    TXString& GetUniversalName() override;
    int32_t QueryExtensionValue() override;
    Korvane::Extension::IToolEventSink* CreateToolEventSink(IKVUnknown* parent) override;

private:
    TXString fUniversalName;
};

class CExtToolSlider : public KVFC::PluginSupport::KVExtensionTool {
public:
    static const KVIID* GetClassID();

    explicit CExtToolSlider(HostCallbackPtr callback);
    ~CExtToolSlider() override;

    TXString& GetUniversalName() override;
    int32_t QueryExtensionValue() override;
    Korvane::Extension::IToolEventSink* CreateToolEventSink(IKVUnknown* parent) override;

private:
    TXString fUniversalName;
};

class CExtToolStaticText : public KVFC::PluginSupport::KVExtensionTool {
public:
    static const KVIID* GetClassID();

    explicit CExtToolStaticText(HostCallbackPtr callback);
    ~CExtToolStaticText() override;

    TXString& GetUniversalName() override;
    int32_t QueryExtensionValue() override;
    Korvane::Extension::IToolEventSink* CreateToolEventSink(IKVUnknown* parent) override;

private:
    TXString fUniversalName;
};

class CExtToolSwap : public KVFC::PluginSupport::KVExtensionTool {
public:
    static const KVIID* GetClassID();

    explicit CExtToolSwap(HostCallbackPtr callback);
    ~CExtToolSwap() override;

    TXString& GetUniversalName() override;
    int32_t QueryExtensionValue() override;
    Korvane::Extension::IToolEventSink* CreateToolEventSink(IKVUnknown* parent) override;

private:
    TXString fUniversalName;
};

class CExtToolTab : public KVFC::PluginSupport::KVExtensionTool {
public:
    static const KVIID* GetClassID();

    explicit CExtToolTab(HostCallbackPtr callback);
    ~CExtToolTab() override;

    TXString& GetUniversalName() override;
    int32_t QueryExtensionValue() override;
    Korvane::Extension::IToolEventSink* CreateToolEventSink(IKVUnknown* parent) override;

private:
    TXString fUniversalName;
};

}  // namespace RavidiDorodur
