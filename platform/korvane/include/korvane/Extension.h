// The host's extension interfaces (Korvane::Extension): the shared extension interface, the
// three extension kinds the module implements (menu command, tool, plug-in object), and the event
// sinks and providers the host obtains from an extension by interface id. The module implements
// them; the host calls them by slot, so each operation stands in slot order with its slot number
// beside it. Each kind's own operations follow those of IExtension.
#pragma once

#include <cstdint>

#include "korvane/IKVUnknown.h"
#include "korvane/KVIID.h"

class TXString;
class TXStringArray;

namespace Korvane::Extension {

struct MenuMessage;
struct ToolMessage;
struct ParametricMessage;

// Base of every sink and provider the host obtains from an extension. Adds nothing.
class IEventSink : public IKVUnknown {};

// What every extension kind answers to the host.
class IExtension : public IKVUnknown {
public:
    virtual TXString& GetUniversalName() = 0;                  // slot 3
    virtual int32_t QueryExtensionValue() = 0;                 // slot 4
    // The sink or provider for an interface id, or null. Whether the host gets a reference of
    // its own is the extension's rule for that id.
    virtual IEventSink* GetEventSink(const KVIID& iid) = 0;    // slot 5
};

// ---- menu commands --------------------------------------------------------------------------

// Menu chunk types of GetChunkType.
constexpr int32_t eMenuChunkType_Regular = 0;
constexpr int32_t eMenuChunkType_Dynamic = 1;
constexpr int32_t eMenuChunkType_DynamicVariable = 2;

class IExtensionMenu : public IExtension {
public:
    virtual TXString& GetTitle() = 0;                                                    // slot 6
    virtual TXString& GetCategory() = 0;                                                 // slot 7
    virtual TXString& GetHelpText() = 0;                                                 // slot 8
    virtual TXString& GetContextualHelp(int64_t index) = 0;                              // slot 9
    virtual void GetNeedsFlags(int16_t* needs, int16_t* needsNot) = 0;                   // slot 10
    virtual void GetVersionInfo(int16_t* created, int16_t* modified, int16_t* retired) = 0;  // slot 11
};

inline constexpr KVIID IID_MenuEventSink = "{07ECFCEE-F6FF-4B66-8834-9DEB295F3605}"_kviid;
inline constexpr KVIID IID_MenuChunkProvider = "{7D426B60-AD19-443D-92D4-4C80740533D6}"_kviid;
// The first generation's id: a provider of IMenuChunkProvider's operations alone.
inline constexpr KVIID IID_MenuChunkProviderFirst = "{2BAD0312-F3C4-469C-9FF5-5A966FFEDD3B}"_kviid;

// The menu command's event sink: one message per menu event.
class IMenuEventSink : public IEventSink {
public:
    virtual int32_t Event(MenuMessage* message) = 0;           // slot 3
};

// The items of a command's menu chunk; the host asks below the count only.
class IMenuChunkProvider : public IEventSink {
public:
    virtual uint64_t GetItemCount() = 0;                       // slot 3
    virtual TXString& GetItemText(int64_t index) = 0;          // slot 4
    virtual TXString& GetItemContextualHelp(int64_t index) = 0;  // slot 5
};

// The provider the module hands out for IID_MenuChunkProvider.
class IMenuChunk2Provider : public IMenuChunkProvider {
public:
    virtual int32_t GetChunkType() = 0;                        // slot 6
    virtual TXString& GetItemHelpText(int64_t index) = 0;      // slot 7
    virtual bool GetChunkChanged() = 0;                        // slot 8
    virtual void ClearChunkChanged() = 0;                      // slot 9
};

// ---- tools ------------------------------------------------------------------------------------

// Tool types of GetToolType.
constexpr int32_t kToolType_Normal = 0;
constexpr int32_t kToolType_DefaultPoint = 1;
constexpr int32_t kToolType_DefaultLine = 2;
constexpr int32_t kToolType_DefaultBox = 3;
constexpr int32_t kToolType_Default2DPath = 4;
constexpr int32_t kToolType_Default3DPath = 5;

class IExtensionTool : public IExtension {
public:
    virtual int32_t GetToolType() = 0;                         // slot 6
    virtual TXString& GetTitle() = 0;                          // slot 7
    virtual TXString& GetCategory() = 0;                       // slot 8
    virtual TXString& GetHelpText() = 0;                       // slot 9
    virtual TXString& GetMessage() = 0;                        // slot 10
    virtual TXString& GetContextualHelpID() = 0;               // slot 11
    virtual TXString& GetParametricName() = 0;                 // slot 12
    virtual bool GetPickAndUpdate() = 0;                       // slot 13
    virtual bool GetNeedsScreenPlane() = 0;                    // slot 14
    virtual bool GetNeeds3DProjection() = 0;                   // slot 15
    virtual bool GetUse2DCursor() = 0;                         // slot 16
    virtual bool GetConstrainCursor() = 0;                     // slot 17
    virtual bool GetNeedPerspective() = 0;                     // slot 18
    virtual bool GetShowScreenHints() = 0;                     // slot 19
    virtual bool GetNeedsPlanarContext() = 0;                  // slot 20
    virtual void GetIconSpec(TXString& out) = 0;               // slot 21
    virtual void GetImageSpec(TXString& out) = 0;              // slot 22
    virtual int16_t GetWaitMoveDistance() = 0;                 // slot 23
    virtual int16_t GetConstraintFlags() = 0;                  // slot 24
    virtual int32_t GetBarDisplay() = 0;                       // slot 25
    virtual int16_t GetMinCompatibleVersion() = 0;             // slot 26
    virtual void GetVersionInfo(int16_t* created, int16_t* modified, int16_t* retired) = 0;  // slot 27
};

inline constexpr KVIID IID_ToolEventSink = "{55B1C992-D5E3-40A4-B280-D8D8CDB61488}"_kviid;

class IToolEventSink : public IEventSink {
public:
    virtual int32_t Event(ToolMessage* message) = 0;           // slot 3
};

// ---- plug-in objects --------------------------------------------------------------------------

// Sub types of GetSubType.
constexpr int32_t kParametricSubType_Point = 0;
constexpr int32_t kParametricSubType_Linear = 10;
constexpr int32_t kParametricSubType_Rectangular = 20;
constexpr int32_t kParametricSubType_2DPath = 30;
constexpr int32_t kParametricSubType_3DPath = 40;
constexpr int32_t kParametricSubType_Custom = 50;

class IExtensionParametric : public IExtension {
public:
    virtual TXString& GetLocalizedName() = 0;                  // slot 6
    virtual int32_t GetSubType() = 0;                          // slot 7
    virtual void GetResetFlags(uint8_t* onMove, uint8_t* onRotate) = 0;  // slot 8
    virtual void GetWallInsertFlags(uint8_t* insertOnEdge, uint8_t* noBreak, uint8_t* halfBreak,
                                    uint8_t* hideCaps) = 0;    // slot 9
};

inline constexpr KVIID IID_ParametricParamsProvider = "{F12F673D-4BCD-419C-923F-1BD6EE4E5D46}"_kviid;
inline constexpr KVIID IID_ParametricEventSink = "{FACD1155-8A14-4349-AEDB-B1C2CC7D771D}"_kviid;

class IParametricEventSink : public IEventSink {
public:
    virtual int32_t Event(ParametricMessage* message) = 0;     // slot 3
};

// The parameter definitions of a plug-in object; the host asks below the count only.
class IParametricParamsProvider : public IEventSink {
public:
    virtual uint64_t GetParamCount() = 0;                                               // slot 3
    virtual void GetParamInfo(uint64_t index, TXString& universalName, int32_t& fieldType) = 0;  // slot 4
    virtual TXString& GetParamLocalizedName(uint64_t index) = 0;                        // slot 5
    virtual void GetParamDefaultImperial(uint64_t index, TXString& out) = 0;            // slot 6
    virtual void GetParamDefaultMetric(uint64_t index, TXString& out) = 0;              // slot 7
    virtual void GetParamChoices(uint64_t index, TXStringArray& universalNames,
                                 TXStringArray& displayNames) = 0;                      // slot 8
};

}  // namespace Korvane::Extension
