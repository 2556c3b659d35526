// The layout data record: the dialog-level settings of one designed dialog (name, title, button
// texts, string numbering, resizing, prefixes of generated constants, code fragments, string
// tables, platform variables), kept with the dialog's design layer as an attached data block
// tagged 'LDOD': 76 bytes of the host's own, then the binary form of a data serializer tree.
// CSerializableData is the base of data kept so: it finds, reads and replaces the block.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "foundation/tools/KVDataSerializer.h"
#include "korvane/HostRecords.h"
#include "sdk/TXString.h"

namespace RavidiDorodur::Controls {

// Bytes at the head of an attached data block that belong to the host.
inline constexpr uint64_t kAuxDataHostBytes = 76;
// 'LDOD'
inline constexpr uint32_t kLayoutDataTag = 0x4C444F44;

class CSerializableData {
public:
    virtual ~CSerializableData();
    virtual void Serialize(KVFC::Tools::KVDataSerializer& tree) const = 0;
    virtual bool Deserialize(const KVFC::Tools::KVDataSerializer& tree) = 0;

    // Reads the first block with the tag; false, with nothing changed, when there is none, when
    // it is shorter than the host's bytes or when its tree cannot be read.
    bool LoadFromObject(QNObjectHandle object, uint32_t tag);
    // Attaches a new block with the data, then removes the older blocks with the tag; a block the
    // host refuses leaves the old ones in place and answers false.
    bool SaveToObject(QNObjectHandle object, uint32_t tag) const;
};

struct SStringTable {
    uint32_t TableID = 0;
    TXString TableName;
    std::vector<std::pair<TXString, TXString>> strings;  // Name, Constant
};

struct SPlatformVariable {
    TXString Name;
    TXString Type;
    TXString WinValue;
    TXString MacValue;
};

class CLayoutData : public CSerializableData {
public:
    CLayoutData();
    ~CLayoutData() override;

    void Serialize(KVFC::Tools::KVDataSerializer& tree) const override;
    bool Deserialize(const KVFC::Tools::KVDataSerializer& tree) override;
    // Blanks in the name become "_"; an empty name becomes "dlg", an empty title the default one.
    virtual void Normalize();

    // Sets the host program variables 170, 169 and 163 the host wants before each read, then
    // reads the layer's record; a layer without one leaves the values as they are.
    void LoadFromLayer(QNObjectHandle layer);
    // Every text becomes the UTF-8 of its characters (tagged UTF-8, its UTF-16 kept): the form
    // the exports build their UTF-8 lines from.
    void UseUTF8Texts();
    bool SaveToLayer(QNObjectHandle layer) const;
    static bool HasLayoutData(QNObjectHandle layer);

    bool GetShowControlIDs() const { return kShowControlIDs; }
    void SetShowControlIDs(bool on) { kShowControlIDs = on; }
    bool GetExportXMLInScript() const { return exportXMLInScript; }
    void SetExportXMLInScript(bool on) { exportXMLInScript = on; }
    bool GetInsertResIncludes() const { return kInsertResIncludesInR; }
    void SetInsertResIncludes(bool on) { kInsertResIncludesInR = on; }
    std::vector<SStringTable> GetTables() const { return tables; }
    // Takes a copy and orders it by table id.
    void SetTables(const std::vector<SStringTable>& given);
    std::vector<SPlatformVariable> GetVariables() const { return variables; }
    void SetVariables(const std::vector<SPlatformVariable>& given) { variables = given; }

    TXString kNameID;
    TXString kNamespaceID;
    TXString kTitleID;
    TXString kOKTextID;
    TXString kOKHelpID;
    TXString kCancelTextID;
    TXString kCancelHelpID;
    bool kHasHelpBoxID = true;
    bool kResizableWidthID = false;
    bool kResizableHeightID = false;
    uint32_t kStrStartID = 0;
    bool kHelpStrInTableID = false;
    uint32_t kHelpStrStartID = 0;
    bool kAltStringSupport = false;
    bool AddToDlgRes = true;
    TXString kControlsPrefix;
    TXString kResConstPrefix;
    TXString fPrecodeEdit;
    TXString fFunctionsEdit;
    bool kExportIndexedResource = false;
    TXString kResourceRoot;

private:
    std::vector<SStringTable> tables;
    bool kShowControlIDs = true;
    // Kept in memory and in the layout XML only: true again whenever the record is read.
    bool exportXMLInScript = true;
    bool kInsertResIncludesInR = true;
    std::vector<SPlatformVariable> variables;
};

}  // namespace RavidiDorodur::Controls
