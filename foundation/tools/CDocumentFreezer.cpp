#include "foundation/tools/CDocumentFreezer.h"

#include "foundation/objects/KVLayerObj.h"
#include "foundation/tools/DocumentFreezer/CPrimitive.h"
#include "foundation/tools/DocumentFreezer/CPrimitivesGroup.h"
#include "korvane/ISDK.h"
#include "korvane/ITextFile.h"
#include "sdk/KCOM.h"

namespace KVFC::Tools {
namespace {

using DocumentFreezer::CPrimitive;
using DocumentFreezer::CPrimitiveAUXData;
using DocumentFreezer::CPrimitiveLayer;
using DocumentFreezer::CPrimitiveSymbolFolder;
using DocumentFreezer::kUnitDocumentFreezer;
namespace Items = DocumentFreezer::Items;

// Kinds of the document's auxiliary list that hold frozen blocks.
constexpr int16_t kHostSymbolFolderList = 54;
constexpr int16_t kHostAuxDataContainer = 57;
// From this level on only the level is written.
constexpr int32_t kLevelOnlyVersion = 2;

// Calls `use` with a primitive for each symbol folder and auxiliary-data container of the
// document's auxiliary list, then for each layer, in order, while it answers true.
template <class Use>
bool ForEachTopLevelBlock(Use&& use) {
    if (!gSDK) return true;
    QNObjectHandle document = gSDK->GetDocumentHandle();
    for (QNObjectHandle aux = gSDK->GetFirstAuxObject(document); aux; aux = gSDK->GetNextInList(aux)) {
        const int16_t type = gSDK->GetObjectType(aux);
        if (type == kHostSymbolFolderList) {
            CPrimitiveSymbolFolder primitive(aux);
            if (!use(primitive)) return false;
        } else if (type == kHostAuxDataContainer) {
            CPrimitiveAUXData primitive(aux);
            if (!use(primitive)) return false;
        }
    }
    for (QNObjectHandle member = gSDK->GetFirstMember(document, 0, 0, 0); member;
         member = gSDK->GetNextInList(member)) {
        if (!KVObjects::KVLayerObj::IsLayerObject(member)) continue;
        CPrimitiveLayer primitive(member);
        if (!use(primitive)) return false;
    }
    return true;
}

}  // namespace

bool CDocumentFreezer::FreezeDocument(Korvane::IFileIdentifier* file, int32_t level) {
    KCOMPtr<Korvane::ITextFile> stream(Korvane::IID_TextFile);
    if (!stream || stream->Open(file) != 0) return false;
    // Released without a close on every failure (or exception): the host keeps the old file.
    const int32_t storedLevel = level == 1 ? 0 : level;
    if (!Items::WriteInt(stream.Get(), storedLevel)) return false;
    if (level < kLevelOnlyVersion &&
        !ForEachTopLevelBlock([&](CPrimitive& primitive) { return primitive.Freeze(stream.Get(), storedLevel); }))
        return false;
    return stream->Close() == 0;
}

bool CDocumentFreezer::AssertDocument(Korvane::IFileIdentifier* file, int32_t& level,
                                      IDocumentFreezerAsserter* asserter) {
    KCOMPtr<Korvane::ITextFile> stream(Korvane::IID_TextFile);
    if (!stream || stream->OpenRead(file, 0) != 0) return false;
    int32_t storedLevel = -1;
    if (!Items::ReadInt(stream.Get(), storedLevel)) {
        CPrimitive::ReportFailure(asserter, kUnitDocumentFreezer, __LINE__, "Unable to read value for variable '%s'",
                                  "level");
        return false;
    }
    if (storedLevel != 0) {
        CPrimitive::ReportFailure(asserter, kUnitDocumentFreezer, __LINE__, "Incorrect file version");
        return false;
    }
    level = 0;
    if (!ForEachTopLevelBlock(
            [&](CPrimitive& primitive) { return primitive.Assert(stream.Get(), level, asserter); }))
        return false;
    // Whatever follows the last layer is a difference too.
    TXString extra;
    if (Items::ReadText(stream.Get(), extra)) {
        CPrimitive::ReportFailure(asserter, kUnitDocumentFreezer, __LINE__,
                                  "Unexpected tag found '%s' after the last layer", extra.GetCharPtr());
        return false;
    }
    return true;
}

}  // namespace KVFC::Tools
