// The host's message records of the extension event sinks: menu messages, tool messages and
// plug-in object messages. They are the host's polymorphic structures: a table pointer at 0, a
// 32-bit kind, action or event code at 8, a 64-bit field at 16 and kind-specific fields from 24
// on, at the byte offsets the host gives (asserted below). A sink recognises a derived record by
// its dynamic type; bytes whose meaning is the host's alone are kept as opaque host data.
#pragma once

#include <cstddef>
#include <cstdint>

#include "korvane/HostRecords.h"
#include "sdk/TXString.h"

namespace Korvane::Extension {

// ---- menu messages ----------------------------------------------------------------------------

// Menu message kinds.
constexpr int32_t kMenuExecute = 3;
constexpr int32_t kMenuNotifyA = 4;
constexpr int32_t kMenuNotifyB = 5;
constexpr int32_t kMenuQueryEnabled = 7;
constexpr int32_t kMenuIgnored = 9;

// Answers to kMenuQueryEnabled.
constexpr int32_t kMenuItemEnabled = 3;
constexpr int32_t kMenuItemDisabled = 4;

struct MenuMessage {
    explicit MenuMessage(int32_t messageKind = 0) : kind(messageKind) {}
    virtual ~MenuMessage() = default;
    int32_t kind;
    int32_t reserved = 0;
};

// Messages of kinds 3 and 7: which item of the command's chunk was chosen.
struct MenuChunkInfo : MenuMessage {
    MenuChunkInfo(int32_t messageKind, int16_t item) : MenuMessage(messageKind), chosenItem(item) {}
    uint8_t hostData[6] = {};
    int16_t chosenItem;  // 1-based
};

// ---- tool messages ----------------------------------------------------------------------------

struct ToolMessage {
    explicit ToolMessage(int32_t toolAction = 0) : action(toolAction) {}
    virtual ~ToolMessage() = default;
    int32_t action;
    int32_t reserved = 0;
    int64_t value = 0;  // 0 in the messages the module builds
};

// Number of default-tool kinds (point, line, box, 2D path, 3D path).
constexpr int kDefaultToolKinds = 5;

// Actions 3 (set up) and 4 (set down).
struct ToolSetupMessage : ToolMessage {
    explicit ToolSetupMessage(int32_t toolAction, int32_t restoreValue = 0)
        : ToolMessage(toolAction), restore(restoreValue) {}
    uint8_t hostData[192] = {};
    void* modeStates[kDefaultToolKinds] = {};  // one mode state per default-tool kind
    int32_t restore;                          // 1: the tool is restored
};

// Action 7: a mode-bar event; the value holds the value (low half) and the second value.
struct ToolModeMessage : ToolMessage {
    ToolModeMessage(int32_t modeGroup, int32_t modeValue) : ToolMessage(7), group(modeGroup), value32(modeValue) {}
    int32_t group;    // 1-based
    int32_t value32;  // 1-based halves
};

// Action 108: extended tool properties.
struct ToolInitXPropsMessage : ToolMessage {
    explicit ToolInitXPropsMessage(int32_t eventId) : ToolMessage(108), toolEventId(eventId) {}
    int32_t toolEventId;
};

// Action 113: a custom bar event of kind 1 to 5 with its record.
struct CustomBarEventData : ToolMessage {
    CustomBarEventData(int32_t eventKind, void* record) : ToolMessage(113), kind(eventKind), eventRecord(record) {}
    int32_t kind;
    int32_t reserved2 = 0;
    void* eventRecord;
};

// The record of custom bar kind 4: a value and a length-prefixed text.
struct CustomBarTextEvent {
    int16_t value;
    unsigned char text[256];
};
// The record of custom bar kind 5.
struct CustomBarValueEvent {
    int16_t value;
};

// Action 106.
struct ToolPointRemovedMessage : ToolMessage {
    explicit ToolPointRemovedMessage(bool all) : ToolMessage(106), allRemoved(all ? 1 : 0) {}
    uint8_t allRemoved;
};

// Action 116.
struct ToolInitByObjectMessage : ToolMessage {
    explicit ToolInitByObjectMessage(QNObjectHandle handle) : ToolMessage(116), object(handle) {}
    QNObjectHandle object;
};

// Action 121: the string to fill with the cursor image name.
struct ToolGetCursorMessage : ToolMessage {
    ToolGetCursorMessage() : ToolMessage(121) {}
    TXString cursorImage;
};

// Actions 104 and -104: the object the tool (or the default tool) created.
struct ToolCompleteMessage : ToolMessage {
    explicit ToolCompleteMessage(int32_t toolAction = 104) : ToolMessage(toolAction) {}
    QNObjectHandle createdObject = nullptr;
};

// Actions -1 (start) and -2 (end) of a default tool, built by the module.
struct ToolInitMessage : ToolMessage {
    explicit ToolInitMessage(int32_t toolAction) : ToolMessage(toolAction) {}
    TXString toolName;
    void* modeStates[kDefaultToolKinds] = {};
};

// Action -100, built by the module.
struct ToolDefaultPreviewUpdateMessage : ToolMessage {
    ToolDefaultPreviewUpdateMessage() : ToolMessage(-100) {}
    int64_t previewValue = 0;
};

// What the host's mode-bar queries of slots 1282 and 1981 fill in for a group.
struct ModeGroupValueRecord {
    int64_t value;
    int64_t data;
};

// ---- plug-in object messages ------------------------------------------------------------------

struct ParametricMessage {
    ParametricMessage(int32_t eventCode = 0, QNObjectHandle handle = nullptr) : event(eventCode), object(handle) {}
    virtual ~ParametricMessage() = default;
    int32_t event;
    int32_t reserved = 0;
    QNObjectHandle object;
};

// Event 4.
struct ParametricPreferencesMessage : ParametricMessage {
    explicit ParametricPreferencesMessage(QNObjectHandle handle = nullptr) : ParametricMessage(4, handle) {}
};

// Event 5.
struct ParametricInitXPropsMessage : ParametricMessage {
    ParametricInitXPropsMessage(QNObjectHandle handle, int32_t id) : ParametricMessage(5, handle), objectId(id) {}
    int32_t objectId;
};

// Event 7: the special edit and the value the handler may clear.
struct ParametricSpecialEditMessage : ParametricMessage {
    ParametricSpecialEditMessage(QNObjectHandle handle, int32_t edit, int32_t editValue)
        : ParametricMessage(7, handle), specialEdit(edit), value(editValue) {}
    int32_t specialEdit;
    int32_t value;
};

// Event 35.
struct ParametricUIButtonHitMessage : ParametricMessage {
    ParametricUIButtonHitMessage(QNObjectHandle handle, int32_t id) : ParametricMessage(35, handle), buttonId(id) {}
    int32_t buttonId;
};

// Event 41.
struct OnObjectWidgetPrepCall : ParametricMessage {
    OnObjectWidgetPrepCall(QNObjectHandle handle, void* data) : ParametricMessage(41, handle), widgetData(data) {}
    uint8_t hostData[16] = {};
    void* widgetData;
};

// Event 43: the string the handler fills with the tool's name.
struct ParametricGetToolNameMessage : ParametricMessage {
    explicit ParametricGetToolNameMessage(QNObjectHandle handle) : ParametricMessage(43, handle) {}
    TXString toolName;
};

// Event 44.
struct ObjectState : ParametricMessage {
    ObjectState(QNObjectHandle handle, int32_t kind, void* data)
        : ParametricMessage(44, handle), stateKind(kind), stateData(data) {}
    int32_t stateKind;
    int32_t reserved2 = 0;
    void* stateData;
};

// Events 45 and 46.
struct ObjectContextMenuEvent : ParametricMessage {
    ObjectContextMenuEvent(int32_t eventCode, QNObjectHandle handle, int64_t data, void* menu)
        : ParametricMessage(eventCode, handle), eventData(data), contextMenu(menu) {}
    int64_t eventData;
    void* contextMenu;
};

// Events 48 and 51.
struct ParametricEyeDropperMessage : ParametricMessage {
    ParametricEyeDropperMessage(int32_t eventCode, QNObjectHandle handle, int64_t event48Value, int64_t event51Value)
        : ParametricMessage(eventCode, handle), firstValue(event48Value), secondValue(event51Value) {}
    int64_t firstValue;
    int64_t secondValue;
};

// Event 49: a 32-bit question and the 64-bit answer the handler writes.
struct ParametricEvent49Message : ParametricMessage {
    ParametricEvent49Message(QNObjectHandle handle, int32_t question)
        : ParametricMessage(49, handle), input(question) {}
    int32_t input;
    int32_t reserved2 = 0;
    uint8_t hostData[8] = {};
    int64_t output = 0;
};

// Events 52 and 58: a flag the handler sets.
struct ParametricQueryFlagMessage : ParametricMessage {
    ParametricQueryFlagMessage(int32_t eventCode, QNObjectHandle handle) : ParametricMessage(eventCode, handle) {}
    uint8_t flag = 0;
};

// Event 53.
struct ParametricSetObjectInCurtainWallMessage : ParametricMessage {
    ParametricSetObjectInCurtainWallMessage(QNObjectHandle handle, double valueAt24, double valueAt32, int32_t v)
        : ParametricMessage(53, handle), firstValue(valueAt24), secondValue(valueAt32), value(v) {}
    double firstValue;
    double secondValue;
    uint8_t data[16] = {};
    int32_t value;
};

// Events 60 to 64 and 72 carry one 64-bit value.
struct ParametricStyleValueMessage : ParametricMessage {
    ParametricStyleValueMessage(int32_t eventCode, QNObjectHandle handle, int64_t v)
        : ParametricMessage(eventCode, handle), value(v) {}
    int64_t value;
};
struct ParametricEditPluginStyle : ParametricStyleValueMessage {
    ParametricEditPluginStyle(QNObjectHandle handle, int64_t v) : ParametricStyleValueMessage(60, handle, v) {}
};
struct ParametricCreatePluginStyle : ParametricStyleValueMessage {
    ParametricCreatePluginStyle(QNObjectHandle handle, int64_t v) : ParametricStyleValueMessage(61, handle, v) {}
};
struct ParametricUpdatePluginStyleObject : ParametricStyleValueMessage {
    ParametricUpdatePluginStyleObject(QNObjectHandle handle, int64_t v) : ParametricStyleValueMessage(62, handle, v) {}
};
// Events 63, 64 and 72.
struct ParametricStyleMessage : ParametricStyleValueMessage {
    ParametricStyleMessage(int32_t eventCode, QNObjectHandle handle, int64_t v)
        : ParametricStyleValueMessage(eventCode, handle, v) {}
};

// Event 65.
struct ParametricStyleWidgetChosen : ParametricMessage {
    ParametricStyleWidgetChosen(QNObjectHandle handle, int32_t id) : ParametricMessage(65, handle), widget(id) {}
    int32_t widget;
};

// Event 70.
struct OnObjectStyleWidgetPrepCall : ParametricMessage {
    OnObjectStyleWidgetPrepCall(QNObjectHandle handle, void* data, uint8_t byte)
        : ParametricMessage(70, handle), widgetData(data), flag(byte) {}
    uint8_t hostData[16] = {};
    void* widgetData;
    uint8_t flag;
};

// Event 71.
struct ParametricGetUsingLayerCutPlane : ParametricMessage {
    explicit ParametricGetUsingLayerCutPlane(QNObjectHandle handle) : ParametricMessage(71, handle) {}
    uint8_t usingCutPlane = 0;
};

// ---- layouts ----------------------------------------------------------------------------------
// The host's byte offsets. offsetof on a class with a table pointer is conditionally supported;
// GCC and Clang lay these out as the host does and compute it.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
static_assert(offsetof(MenuMessage, kind) == 8 && sizeof(MenuMessage) == 16);
static_assert(offsetof(MenuChunkInfo, chosenItem) == 22);
static_assert(offsetof(ToolMessage, action) == 8 && offsetof(ToolMessage, value) == 16 && sizeof(ToolMessage) == 24);
static_assert(offsetof(ToolSetupMessage, modeStates) == 216 && offsetof(ToolSetupMessage, restore) == 256);
static_assert(offsetof(ToolModeMessage, group) == 24 && offsetof(ToolModeMessage, value32) == 28);
static_assert(offsetof(ToolInitXPropsMessage, toolEventId) == 24);
static_assert(offsetof(CustomBarEventData, kind) == 24 && offsetof(CustomBarEventData, eventRecord) == 32);
static_assert(offsetof(CustomBarTextEvent, text) == 2 && sizeof(CustomBarTextEvent) == 258);
static_assert(sizeof(CustomBarValueEvent) == 2);
static_assert(offsetof(ToolPointRemovedMessage, allRemoved) == 24);
static_assert(offsetof(ToolInitByObjectMessage, object) == 24);
static_assert(offsetof(ToolGetCursorMessage, cursorImage) == 24);
static_assert(offsetof(ToolCompleteMessage, createdObject) == 24);
static_assert(offsetof(ToolInitMessage, toolName) == 24 && offsetof(ToolInitMessage, modeStates) == 216);
static_assert(offsetof(ToolDefaultPreviewUpdateMessage, previewValue) == 24);
static_assert(sizeof(ModeGroupValueRecord) == 16);
static_assert(offsetof(ParametricMessage, event) == 8 && offsetof(ParametricMessage, object) == 16 &&
              sizeof(ParametricMessage) == 24);
static_assert(offsetof(ParametricInitXPropsMessage, objectId) == 24);
static_assert(offsetof(ParametricSpecialEditMessage, specialEdit) == 24 &&
              offsetof(ParametricSpecialEditMessage, value) == 28);
static_assert(offsetof(ParametricUIButtonHitMessage, buttonId) == 24);
static_assert(offsetof(OnObjectWidgetPrepCall, widgetData) == 40);
static_assert(offsetof(ParametricGetToolNameMessage, toolName) == 24);
static_assert(offsetof(ObjectState, stateKind) == 24);
static_assert(offsetof(ObjectContextMenuEvent, contextMenu) == 32);
static_assert(offsetof(ParametricEyeDropperMessage, firstValue) == 24 &&
              offsetof(ParametricEyeDropperMessage, secondValue) == 32);
static_assert(offsetof(ParametricEvent49Message, input) == 24 && offsetof(ParametricEvent49Message, output) == 40);
static_assert(offsetof(ParametricQueryFlagMessage, flag) == 24);
static_assert(offsetof(ParametricSetObjectInCurtainWallMessage, firstValue) == 24 &&
              offsetof(ParametricSetObjectInCurtainWallMessage, secondValue) == 32 &&
              offsetof(ParametricSetObjectInCurtainWallMessage, data) == 40 &&
              offsetof(ParametricSetObjectInCurtainWallMessage, value) == 56);
static_assert(offsetof(ParametricStyleValueMessage, value) == 24);
static_assert(offsetof(ParametricStyleWidgetChosen, widget) == 24);
static_assert(offsetof(OnObjectStyleWidgetPrepCall, widgetData) == 40 && offsetof(OnObjectStyleWidgetPrepCall, flag) == 48);
static_assert(offsetof(ParametricGetUsingLayerCutPlane, usingCutPlane) == 24);
#pragma GCC diagnostic pop

}  // namespace Korvane::Extension
