// KVExtensionTool: the base of every tool extension of the module. It answers the host's static
// questions about the tool (type, texts, flags, icon, versions) from a constant definition record
// whose texts come from the module's resources, and hands the host, by interface id, the tool's
// event sink (made once through the subclass's factory) and an optional extra sink of the
// subclass's. The sink holds a reference on the extension; when the host's last reference goes,
// the extension ends its sinks and the module entry deletes it.
#pragma once

#include <cstdint>

#include "foundation/plugin_support/KVExtraEventSink.h"
#include "korvane/Extension.h"
#include "sdk/HostCallback.h"
#include "sdk/KCOM.h"
#include "sdk/TXString.h"

namespace KVFC::PluginSupport {

// The flag values, in the order of the host's bool questions.
struct SToolFlags {
    int32_t pickAndUpdate;
    int32_t needsScreenPlane;
    int32_t needs3DProjection;
    int32_t use2DCursor;
    int32_t constrainCursor;
    int32_t needPerspective;
    int32_t showScreenHints;
    int32_t needsPlanarContext;
};

// The tool's definition with its texts looked up by string list id and index.
struct SToolDefinitionByID {
    int32_t toolType;
    const char* parametricName;  // may be null
    SToolFlags flags;
    int16_t messageListID;
    int16_t messageIndex;
    int16_t waitMoveDistance;
    int16_t constraintFlags;
    int32_t barDisplay;
    int16_t minCompatibleVersion;
    int16_t titleListID;
    int16_t titleIndex;
    int16_t categoryListID;
    int16_t categoryIndex;
    int16_t helpTextID;  // a TEXT resource
    int16_t created;
    int16_t modified;
    int16_t retired;
    const char* contextualHelpID;  // may be null
    const char* iconSpec;
    const char* cursorImageSpec;
};

// The tool's definition with its texts looked up by strings file and key.
struct SToolDefinitionByName {
    int32_t toolType;
    const char* parametricName;
    SToolFlags flags;
    const char* messageFile;
    const char* messageKey;
    int16_t waitMoveDistance;
    int16_t constraintFlags;
    int32_t barDisplay;
    int16_t minCompatibleVersion;
    const char* titleFile;
    const char* titleKey;
    const char* categoryFile;
    const char* categoryKey;
    const char* helpFile;
    const char* helpKey;
    int16_t created;
    int16_t modified;
    int16_t retired;
    const char* contextualHelpID;
    const char* iconSpec;
    const char* cursorImageSpec;
};

class KVExtensionTool : public KCOMImmediateImpl<Korvane::Extension::IExtensionTool> {
public:
    KVExtensionTool(HostCallbackPtr callback, const SToolDefinitionByID& definition);
    KVExtensionTool(HostCallbackPtr callback, const SToolDefinitionByName& definition);
    // The cached sinks are already gone (OnRefCountZero) when the host hands the object back.
    ~KVExtensionTool() override;

    // IExtension (GetUniversalName and QueryExtensionValue stay pure).
    Korvane::Extension::IEventSink* GetEventSink(const KVIID& iid) override;

    // IExtensionTool
    int32_t GetToolType() override { return fToolType; }
    TXString& GetTitle() override { return fTitle; }
    TXString& GetCategory() override { return fCategory; }
    TXString& GetHelpText() override { return fHelpText; }
    TXString& GetMessage() override { return fMessage; }
    TXString& GetContextualHelpID() override { return fContextualHelpID; }
    TXString& GetParametricName() override { return fParametricName; }
    // Pick-and-update, screen plane, 3D projection and perspective are on when stored as 1; the
    // other four when stored as 0. Every tool of the module stores 1 then seven 0.
    bool GetPickAndUpdate() override { return fFlags.pickAndUpdate == 1; }
    bool GetNeedsScreenPlane() override { return fFlags.needsScreenPlane == 1; }
    bool GetNeeds3DProjection() override { return fFlags.needs3DProjection == 1; }
    bool GetUse2DCursor() override { return fFlags.use2DCursor == 0; }
    bool GetConstrainCursor() override { return fFlags.constrainCursor == 0; }
    bool GetNeedPerspective() override { return fFlags.needPerspective == 1; }
    bool GetShowScreenHints() override { return fFlags.showScreenHints == 0; }
    bool GetNeedsPlanarContext() override { return fFlags.needsPlanarContext == 0; }
    void GetIconSpec(TXString& out) override;
    void GetImageSpec(TXString& out) override;
    int16_t GetWaitMoveDistance() override { return fWaitMoveDistance; }
    int16_t GetConstraintFlags() override { return fConstraintFlags; }
    int32_t GetBarDisplay() override { return fBarDisplay; }
    int16_t GetMinCompatibleVersion() override { return fMinCompatibleVersion; }
    void GetVersionInfo(int16_t* created, int16_t* modified, int16_t* retired) override;

    // Ends the cached tool event sink, then the extra sink.
    void OnRefCountZero() override;
    // Each replaces its text; an empty text changes nothing.
    virtual void SetTitle(const TXString& text);
    virtual void SetCategory(const TXString& text);
    virtual void SetHelpText(const TXString& text);
    virtual void SetMessage(const TXString& text);
    // Makes the tool's event sink with the extension as its parent; null when it cannot.
    virtual Korvane::Extension::IToolEventSink* CreateToolEventSink(IKVUnknown* parent) = 0;
    virtual bool QueryExtraEventSinkIID(KVIID& iid);
    virtual Korvane::Extension::IEventSink* CreateExtraEventSink();
    virtual bool IsToolEventSinkIID(const KVIID& iid);

    HostCallbackPtr GetHostCallback() const { return fHostCallback; }

private:
    // Both public constructors: the definition's values, then its texts through their lookups.
    template <class Definition>
    KVExtensionTool(HostCallbackPtr callback, const Definition& definition, int);

    HostCallbackPtr fHostCallback;
    int32_t fToolType;
    SToolFlags fFlags;
    int16_t fWaitMoveDistance;
    int16_t fConstraintFlags;
    int32_t fBarDisplay;
    int16_t fMinCompatibleVersion;
    const char* fIconSpec;         // the definition's text, not a copy
    const char* fCursorImageSpec;  // the definition's text, not a copy
    int16_t fCreated;
    int16_t fModified;
    int16_t fRetired;
    TXString fTitle;
    TXString fCategory;
    TXString fHelpText;
    TXString fMessage;
    TXString fContextualHelpID;
    TXString fParametricName;
    Korvane::Extension::IToolEventSink* fToolEventSink = nullptr;
    KVExtraEventSink fExtra;
};

}  // namespace KVFC::PluginSupport
