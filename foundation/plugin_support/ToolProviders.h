// The tool providers: thin objects that the tool event sink hands a handler for one message, each
// reaching the host services that make sense during it. IToolModeBarProvider changes the tool's
// mode bar, IToolModeBarInitProvider also builds it (set-up messages), IToolStatusProvider reads
// the host's tool status values and IToolPropertiesProvider sets extended tool properties. Mode
// groups and values are 0-based here and 1-based at the host. The drawing provider is in
// CDrawProvider.h. The providers are not component objects; they live on the sink's stack.
#pragma once

#include <cstdint>

#include "korvane/ExtensionMessages.h"
#include "sdk/TXString.h"
#include "sdk/TXStringArray.h"

namespace KVFC::PluginSupport {

// Mode-bar changes available during any tool message. Every group argument is 0-based, and
// TModeBarProvider shifts it for the host.
class IToolModeBarProvider {
public:
    // Virtual so a provider can be destroyed through the interface, though the sink's providers
    // live on its stack.
    virtual ~IToolModeBarProvider() = default;
    virtual void EnableGroup(int16_t group, bool enable) = 0;
    virtual void SetModeBarText(const TXString& text) = 0;
    virtual void ModeBarCall1244(int64_t value, int64_t data, int64_t extra) = 0;
    // Returns the 0-based value, so -1 when the host answers 0.
    virtual int32_t GetModeValue(int16_t group) = 0;
    // value is 0-based too and is shifted like the group.
    virtual void SetModeValue(int16_t group, int16_t value) = 0;
    virtual void SetModeGroupData(int16_t group, uint64_t value) = 0;
    // The state value is sent as given, not shifted.
    virtual void SetModeGroupState(int16_t group, int16_t value) = 0;
    virtual void ModeBarCall1773(int16_t group, int64_t value, int64_t data) = 0;
    virtual void ModeBarCall1774(int16_t group, int64_t value, int64_t data, const TXString& text,
                                 const TXStringArray& items, void* itemData, int16_t itemValue) = 0;
    // Sends no text, items or item data, and gives back the host's answer.
    virtual int32_t ModeBarCall1774Short(int16_t group, int64_t value, int64_t data, int16_t itemValue) = 0;
    virtual void SetItemHelpTexts(const TXStringArray& texts, int64_t value, int64_t data) = 0;
    virtual void ModeBarCall1720(int16_t group, int64_t value, int64_t data) = 0;
    virtual void ModeBarCall1281(int16_t group, int64_t value, int64_t data) = 0;
    // Fills the caller's record and returns the same pointer.
    virtual Korvane::Extension::ModeGroupValueRecord* GetGroupValue1282(Korvane::Extension::ModeGroupValueRecord* out,
                                                                        int16_t group, int64_t value) = 0;
    virtual Korvane::Extension::ModeGroupValueRecord* GetGroupValue1981(Korvane::Extension::ModeGroupValueRecord* out,
                                                                        int16_t group, int64_t value) = 0;
    virtual void ModeBarCall1982(int16_t group, int64_t value, int64_t data) = 0;
};

// The wider provider, handed only to the set-up, set-down and init-by-object handlers; it adds the
// calls that build the mode bar on top of every IToolModeBarProvider call.
class IToolModeBarInitProvider : public IToolModeBarProvider {
public:
    virtual void AddImageButton(const TXString& imageSpec, int64_t value, int64_t data) = 0;
    virtual void ModeBarInit1450(int64_t value, bool flag) = 0;
    virtual void AddGroupText(const TXString& text, int64_t value, int64_t data) = 0;
    virtual void ModeBarInit1772(int64_t value, int64_t data, int64_t extra) = 0;
    // initialValue is 0-based; the other arguments pass through unchanged.
    virtual void AddImageRadioGroup(int16_t initialValue, const TXStringArray& imageSpecs, int64_t value) = 0;
    virtual void AddGroupTextTwo(const TXString& text, int64_t value, int64_t data) = 0;
    virtual void ModeBarInit1280(const TXString& text, int64_t value) = 0;
    virtual void ModeBarInit1980(int16_t group, int64_t value, int64_t data) = 0;
};

// Handed only to OnStatus; each getter reads the host when it is called.
class IToolStatusProvider {
public:
    virtual ~IToolStatusProvider() = default;
    virtual int32_t GetStatusOne() = 0;
    virtual int32_t GetStatusTwo() = 0;
    virtual int32_t GetStatusThree() = 0;
    virtual int32_t GetStatusFour() = 0;
    virtual int32_t GetStatusFive() = 0;
};

// Handed only to OnInitXProperties.
class IToolPropertiesProvider {
public:
    virtual ~IToolPropertiesProvider() = default;
    // True when the host answers nonzero.
    virtual bool SetProperty(int32_t propertyCode, bool value) = 0;
    virtual bool SetPropertyFlag(int32_t propertyCode, bool value) = 0;
    // The id taken from the init message, or 0 when the message lacked that record.
    virtual int32_t GetToolEventId() = 0;
};

// The mode-bar operations, shared by the two mode-bar providers.
template <class I>
class TModeBarProvider : public I {
public:
    void EnableGroup(int16_t group, bool enable) override;
    void SetModeBarText(const TXString& text) override;
    void ModeBarCall1244(int64_t value, int64_t data, int64_t extra) override;
    int32_t GetModeValue(int16_t group) override;
    void SetModeValue(int16_t group, int16_t value) override;
    void SetModeGroupData(int16_t group, uint64_t value) override;
    void SetModeGroupState(int16_t group, int16_t value) override;
    void ModeBarCall1773(int16_t group, int64_t value, int64_t data) override;
    void ModeBarCall1774(int16_t group, int64_t value, int64_t data, const TXString& text,
                         const TXStringArray& items, void* itemData, int16_t itemValue) override;
    int32_t ModeBarCall1774Short(int16_t group, int64_t value, int64_t data, int16_t itemValue) override;
    void SetItemHelpTexts(const TXStringArray& texts, int64_t value, int64_t data) override;
    void ModeBarCall1720(int16_t group, int64_t value, int64_t data) override;
    void ModeBarCall1281(int16_t group, int64_t value, int64_t data) override;
    Korvane::Extension::ModeGroupValueRecord* GetGroupValue1282(Korvane::Extension::ModeGroupValueRecord* out,
                                                                int16_t group, int64_t value) override;
    Korvane::Extension::ModeGroupValueRecord* GetGroupValue1981(Korvane::Extension::ModeGroupValueRecord* out,
                                                                int16_t group, int64_t value) override;
    void ModeBarCall1982(int16_t group, int64_t value, int64_t data) override;
};

// The provider Event installs for each message, and the one RequestModeBar passes to
// OnModeBarRequest.
class CModeBarProvider : public TModeBarProvider<IToolModeBarProvider> {};

// Built in Dispatch for actions 3, 4 and 116, and alive only for that handler call.
class CModeBarInitProvider : public TModeBarProvider<IToolModeBarInitProvider> {
public:
    void AddImageButton(const TXString& imageSpec, int64_t value, int64_t data) override;
    void ModeBarInit1450(int64_t value, bool flag) override;
    // The host takes the text alone; the two values have no place in its call.
    void AddGroupText(const TXString& text, int64_t value, int64_t data) override;
    void ModeBarInit1772(int64_t value, int64_t data, int64_t extra) override;
    void AddImageRadioGroup(int16_t initialValue, const TXStringArray& imageSpecs, int64_t value) override;
    void AddGroupTextTwo(const TXString& text, int64_t value, int64_t data) override;
    // The host receives a copy of text.
    void ModeBarInit1280(const TXString& text, int64_t value) override;
    void ModeBarInit1980(int16_t group, int64_t value, int64_t data) override;
};

// Holds no state; every getter is a direct host read.
class CStatusProvider : public IToolStatusProvider {
public:
    int32_t GetStatusOne() override;
    int32_t GetStatusTwo() override;
    int32_t GetStatusThree() override;
    int32_t GetStatusFour() override;
    int32_t GetStatusFive() override;
};

class CToolPropertiesProvider : public IToolPropertiesProvider {
public:
    // Keeps only the id and passes it on with each call.
    explicit CToolPropertiesProvider(int32_t toolEventId) : fToolEventId(toolEventId) {}
    bool SetProperty(int32_t propertyCode, bool value) override;
    bool SetPropertyFlag(int32_t propertyCode, bool value) override;
    int32_t GetToolEventId() override { return fToolEventId; }

private:
    int32_t fToolEventId;
};

// Stops including files from instantiating the template; its definitions come from
// ToolProviders.cpp.
extern template class TModeBarProvider<IToolModeBarProvider>;
extern template class TModeBarProvider<IToolModeBarInitProvider>;

}  // namespace KVFC::PluginSupport
