// CXMLSerializator: the builder's exchange form of a laid-out dialog. It writes the active layer
// (its layout record and every plug-in object on it) as an XML tree through the host's XML
// document, to a file the user picks or to a text the script exporters embed, and reads such a
// tree back into the active layer, from an XML file or from the comment block of an exported
// Dravel or Python script. CStringXMLData is the in-memory text the host document reads from and
// writes into.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <vector>

#include "foundation/tools/CDataSerializerString.h"
#include "korvane/HostRecords.h"
#include "korvane/IXMLDocumentFile.h"
#include "sdk/TXString.h"

namespace RavidiDorodur::Controls {
class CLayoutData;
}

namespace RavidiDorodur::Library::Serializator {

using CStringXMLData = KVFC::Tools::CDataSerializerString;

// Orders texts ignoring letter case.
struct SNoCaseLess {
    bool operator()(const TXString& a, const TXString& b) const;
};

// String list of the serializer's texts, and its entries.
inline constexpr short kXMLStrings = 13101;
inline constexpr short kXMLExportTitle = 1;
inline constexpr short kXMLExportFilter = 2;
inline constexpr short kXMLExportFailed = 3;
inline constexpr short kXMLExportWritten = 4;
inline constexpr short kXMLImportTitle = 11;
inline constexpr short kXMLImportFilter = 12;
inline constexpr short kXMLImportFailed = 13;
inline constexpr short kXMLImportAdvice = 14;
inline constexpr short kXMLImportTooManyControls = 15;

class CXMLSerializator {
public:
    CXMLSerializator();
    CXMLSerializator(const CXMLSerializator&) = delete;
    CXMLSerializator& operator=(const CXMLSerializator&) = delete;
    virtual ~CXMLSerializator();

    // The file export with its chooser and alerts.
    void ExportToFile();
    // The file import (.xml, .dv, .py) with its chooser and alerts.
    void ImportFromFile();
    // The active layer's tree as text; true only when it was built and written.
    bool ExportToString(TXString& text);
    // Reads the XML of a text into the active layer; the source name is a script's base name, or
    // empty for an XML file.
    bool ImportFromString(const TXString& xml, const TXString& sourceName);
    // Takes the XML block out of a Dravel ("dv") or Python ("py") script text; false when the
    // markers are missing or out of order or the block holds no element.
    static bool ExtractScriptBlock(const TXString& script, bool python, TXString& xml);

    bool WriteLayout(Korvane::IXMLDocumentFile* document);
    bool ReadLayout(Korvane::IXMLDocumentFile* document, const TXString& sourceName);
    void WriteLayoutData(const Controls::CLayoutData& data, Korvane::IXMLNode* node);
    void ReadLayoutData(Controls::CLayoutData& data, Korvane::IXMLNode* node);

    // Each adds a child with the value's text when it differs from the default's: booleans and
    // integers ignoring case, texts exactly.
    void WriteBoolElement(const TXString& name, Korvane::IXMLNode* parent, bool value, bool defaultValue);
    void WriteIntElement(const TXString& name, Korvane::IXMLNode* parent, int32_t value, int32_t defaultValue);
    void WriteTextElement(const TXString& name, Korvane::IXMLNode* parent, const TXString& value,
                          const TXString& defaultValue);
    // Each reads the text of the first child of that name; a missing child gives the default.
    bool ReadBoolElement(const TXString& name, Korvane::IXMLNode* parent, bool defaultValue);
    int32_t ReadIntElement(const TXString& name, Korvane::IXMLNode* parent, int32_t defaultValue);
    TXString ReadTextElement(const TXString& name, Korvane::IXMLNode* parent, const TXString& defaultValue);

private:
    // The bodies of the three operations above; a failed allocation of a host-allocated container
    // (std::bad_alloc) ends them, and the operations report the failure.
    bool WriteString(TXString& text);
    void WriteFile();
    void ReadFile();
    void ReadControls(Korvane::IXMLNode* controls);
    // False when the layer with the controls of the list would hold more than kMaxLayerControls;
    // the counts stay in fRefusedCounts for the alert.
    bool FitsLayer(Korvane::IXMLNode* controls);

    struct SControlCounts {
        size_t inLayout = 0;
        size_t onLayer = 0;
    };
    // Set when the last import was refused for the layer's control limit.
    std::optional<SControlCounts> fRefusedCounts;

    std::map<TXString, TXString, SNoCaseLess> fDefaults;
};

}  // namespace RavidiDorodur::Library::Serializator
