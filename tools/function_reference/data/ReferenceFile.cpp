// The reference XML file of CItemsProvider: the index pass, the full read of one entry, the
// writer, and the user's choice of the file.
#include <cstdint>
#include <deque>

#include "korvane/IFileChooser.h"
#include "korvane/IProgressIndicator.h"
#include "sdk/TXResStr.h"
#include "tools/function_reference/data/CItemsProvider.h"
#include "tools/function_reference/data/ParamModes.h"
#include "tools/function_reference/data/TextQuoting.h"
#include "tools/function_reference/data/XMLElements.h"

namespace DVFR::Data {
namespace {

// The root element a missing file is created with and a written file is rebuilt under.
constexpr char kRootName[] = "DravelReference";

// Only "True", in any case, counts as set; any other text, including an empty one, reads as false.
bool IsTrue(const TXString& text) { return text.CompareNoCase("True") == 0; }

// A 16-bit range of a quarter of the count, as the progress indicator takes it.
uint16_t QuarterRange(uint64_t count) { return static_cast<uint16_t>(count / 4); }

}  // namespace

// ---- reading ----

const CItemsProvider::STextField CItemsProvider::kTextFields[13] = {
    {"ReturnType", &CItemData::fReturnType},
    {"Description", &CItemData::fDescription},
    {"ShortDesc", &CItemData::fShortDesc},
    {"Result", &CItemData::fResult},
    {"SeeAlso", &CItemData::fSeeAlso},
    {"Comments", &CItemData::fComments},
    {"Example", &CItemData::fExample},
    {"ID", &CItemData::fID},
    {"IDName", &CItemData::fIDName},
    {"IDOverride", &CItemData::fIDOverride},
    {"SpecialOverride", &CItemData::fSpecialOverride},
    {"InternalFunctionName", &CItemData::fInternalFunctionName},
    {"ModernName", &CItemData::fModernName},
};

// The flags after the implementation details.
const CItemsProvider::SFlagField CItemsProvider::kFlagFields[4] = {
    {"LowLevel", &CItemData::fLowLevel},
    {"ExcessiveAbbreviation", &CItemData::fExcessiveAbbreviation},
    {"Placement3D", &CItemData::fPlacement3D},
    {"DocumentationNeedsAttention", &CItemData::fDocumentationNeedsAttention},
};

// Clears entries, arena and notes, loads the document, then indexes it. Module functions are
// merged and the progress is ended on every path, even when the file could not be read. Answers
// true only when the index pass was complete.
bool CItemsProvider::Read(Korvane::IProgressIndicator* progress) {
    fItems.clear();
    fArena.Reset();
    fNotes.clear();
    bool result = false;
    if (fDocument && fFile) {
        // The tree read before goes first, so the two never need memory at once.
        fDocument->CreateNewDocument(kRootName);
        int32_t read = fDocument->ReadFromFile(fFile.Get());
        if (read != 0) {
            // Only a file that is not there is made as an empty reference; one that is there but
            // does not parse stays as it is.
            bool exists = true;
            // When ExistsOnDisk itself fails, `exists` stays true and no file is made.
            if (fFile->ExistsOnDisk(&exists) == 0 && !exists) {
                if (fDocument->CreateNewDocument(kRootName) == 0) {
                    fDocument->SetDocumentSettings(1, 1);
                    fDocument->WriteToFile(fFile.Get(), 0);
                }
                // The new empty file is read back so that document and disk agree; it indexes to
                // no entries.
                read = fDocument->ReadFromFile(fFile.Get());
            }
        }
        if (read == 0) result = ReadIndex(progress);
    }
    MergeModuleFunctions();
    if (progress) progress->End();
    return result;
}

// Makes one slot per "Item" child with only its name filled, leaving the full read to
// ReadItemElement, and reads each "Note" child at once; other children are skipped. Answers false
// when any name or child could not be read, or when the walk failed, but every readable entry is
// still kept.
bool CItemsProvider::ReadIndex(Korvane::IProgressIndicator* progress) {
    Korvane::IXMLNode* rootNode = nullptr;
    fDocument->GetRootNode(&rootNode);
    KCOMPtr<Korvane::IXMLNode> root;
    root.Adopt(rootNode);
    if (!root) return false;

    if (progress) {
        uint16_t count = 0;
        // A first walk counts the children to size the bar; with one step per four children, 10
        // children give a range of 2 and steps at indexes 0, 4 and 8.
        for (CChildWalk walk(root.Get()); walk.Current(); walk.Next()) ++count;
        progress->Start(TXIndexedResStr(kReferenceStrings, 41, 2), QuarterRange(count));
    }
    bool complete = true;
    uint64_t index = 0;
    CChildWalk walk(root.Get());
    for (; walk.Current(); walk.Next(), ++index) {
        if (progress && index % 4 == 0) progress->Step(1);
        TXString name;
        if (!walk.Name(name)) {
            complete = false;
            continue;
        }
        if (name.CompareNoCase("Item") == 0) {
            TXString value;
            const EChildText text = ReadChildText(walk.Current(), "Name", value);
            if (text == EChildText::kUnreadable) complete = false;
            // An item whose Name child is missing or unreadable gets no slot.
            if (text != EChildText::kRead) continue;
            // The full read sets the change date; the clock is not asked for every entry.
            auto slot = fArena.Make(&fLocales, SChangeDate(0, 0, 0, 0, 0));
            // The slot holds its element, so the full read can find it later without searching.
            slot->Element.AddRefAndHold(walk.Current());
            // The slot is kept even when filtering reports a failure; the failure only marks the
            // pass incomplete.
            if (!CItemData::FilterName(value, true, slot->Data.fName)) complete = false;
            fItems.push_back(std::move(slot));
        } else if (name.CompareNoCase("Note") == 0) {
            if (!ReadNote(walk.Current())) complete = false;
        }
    }
    return complete && !walk.Failed();
}

// Answers false when tag, text or comment is unreadable. A note with no tag is dropped but still
// counts as read, and for a tag seen before, the first note is kept.
bool CItemsProvider::ReadNote(Korvane::IXMLNode* element) {
    SNote note;
    const EChildText tag = ReadChildText(element, "Tag", note.Tag);
    const EChildText text = ReadChildText(element, "Text", note.Text);
    const EChildText comment = ReadChildText(element, "Comment", note.Comment);
    if (tag == EChildText::kUnreadable || text == EChildText::kUnreadable || comment == EChildText::kUnreadable)
        return false;
    if (tag != EChildText::kRead) return true;
    // The first note of a tag wins.
    const auto [it, inserted] = fNotes.try_emplace(note.Tag, note);
    if (!inserted) return true;
    // The stored copy is compared with what was read; if any text did not survive the copy, the
    // note is removed and reported as failed.
    if (IsSameText(it->first, note.Tag) && IsSameText(it->second.Tag, note.Tag) &&
        IsSameText(it->second.Text, note.Text) && IsSameText(it->second.Comment, note.Comment))
        return true;
    fNotes.erase(it);
    return false;
}

// Fills the slot from its element. Change date, type, implementation details and parameters are
// reset first, so each holds its default when its child is missing. A slot with no element has
// nothing to read and counts as complete.
bool CItemsProvider::ReadItemElement(SItemSlot& slot) {
    Korvane::IXMLNode* item = slot.Element.Get();
    if (!item) return true;
    CItemData& data = slot.Data;
    bool complete = true;
    // The child's text into `field`; false when there is no such child.
    auto read = [&](const char* element, TXString& field) {
        const EChildText text = ReadChildText(item, element, field, true);
        if (text == EChildText::kUnreadable) complete = false;
        return text == EChildText::kRead;
    };
    TXString value;

    // The name is read again in full; for external entries, it is filtered with the second
    // argument false.
    if (read("Name", value) && !CItemData::FilterName(value, !data.fExternal, data.fName)) complete = false;
    data.fChangedDate.Clear();
    if (read("ChangedDate", value)) data.fChangedDate.Parse(value);
    read("Version", data.fVersion);
    // Only an OldVersion element with a Mode attribute changes fObsoleteMode, and any Mode text
    // other than the two names sets kObsoleteNone.
    if (KCOMPtr<Korvane::IXMLNode> old = FindChild(item, "OldVersion", true)) {
        if (old->GetNodeValue(data.fOldVersion) != 0) complete = false;
        // The host answers an attribute it had no room to give as it answers a missing one; a
        // second question tells a passing shortage from an attribute that is not there.
        TXString mode;
        if (old->GetNodeAttributeValue("Mode", mode) == 0 || old->GetNodeAttributeValue("Mode", mode) == 0) {
            data.fObsoleteMode = kObsoleteNone;
            if (mode.CompareNoCase("AsWarning") == 0) data.fObsoleteMode = kObsoleteAsWarning;
            else if (mode.CompareNoCase("AsError") == 0) data.fObsoleteMode = kObsoleteAsError;
        }
    }
    read("Category", data.fCategory);
    read("CategorySecondary", data.fCategorySecondary);
    data.fType = kProcedure;
    // A missing or unrecognised type stays a procedure; "Function" and "Constant" match in any
    // case.
    if (read("Type", value)) {
        if (value.CompareNoCase("Function") == 0) data.fType = kFunction;
        else if (value.CompareNoCase("Constant") == 0) data.fType = kConstant;
    }
    for (const STextField& text : kTextFields) read(text.element, data.*text.field);
    // Implemented and the flags below change only when their element is there.
    if (read("Implemented", value)) data.fImplemented = IsTrue(value);
    read("UseRoutineSelector", data.fUseRoutineSelector);
    data.fImplementationDetails = kImplNone;
    if (read("ImplementationDetails", value)) {
        // Case counts here.
        if (value.CompareCString("Criteria") == 0) data.fImplementationDetails = kImplCriteria;
        else if (value.CompareCString("Special") == 0) data.fImplementationDetails = kImplSpecial;
    }
    for (const SFlagField& flag : kFlagFields)
        if (read(flag.element, value)) data.*flag.field = IsTrue(value);

    data.fParams.clear();
    if (KCOMPtr<Korvane::IXMLNode> params = FindChild(item, "Params", true)) {
        // Gathered where nothing moves, then copied once into room taken beforehand: a text
        // copied again as a vector grows could lose its room unnoticed.
        std::deque<SParamData> read;
        CChildWalk walk(params.Get());
        for (; walk.Current(); walk.Next()) {
            TXString name;
            if (!walk.Name(name)) {
                complete = false;
                continue;
            }
            if (name.CompareNoCase("Param") != 0) continue;
            SParamData& param = read.emplace_back();
            if (ReadChildText(walk.Current(), "Name", param.Name, true) == EChildText::kUnreadable) complete = false;
            // A parameter without a type is an integer, as an unknown type name is.
            param.Type = kIntMode;
            const EChildText type = ReadChildText(walk.Current(), "Type", value, true);
            // A type name FindParamMode does not know gives code 29, the same integer as a missing
            // type.
            if (type == EChildText::kRead) param.Type = FindParamMode(value, false);
            if (type == EChildText::kUnreadable) complete = false;
            const EChildText desc = ReadChildText(walk.Current(), "Desc", value, true);
            // Descriptions are kept with LF line ends; WriteItemElement turns them back into CRLF.
            if (desc == EChildText::kUnreadable || (desc == EChildText::kRead && !ConvertToLF(value, param.Desc)))
                complete = false;
        }
        if (walk.Failed()) complete = false;
        data.fParams.reserve(read.size());
        for (const SParamData& param : read) {
            data.fParams.push_back(param);
            const SParamData& kept = data.fParams.back();
            // Each copy is compared with its source; a copy that differs stays but marks the read
            // incomplete.
            if (!IsSameText(kept.Name, param.Name) || !IsSameText(kept.Desc, param.Desc)) complete = false;
        }
    }
    return complete;
}

// ---- writing ----

bool CItemsProvider::Write(Korvane::IProgressIndicator* progress) {
    // Every entry in full first: an entry never read would be written with its name alone.
    bool loaded = true;
    for (auto& slot : fItems)
        if (!LoadItem(*slot)) loaded = false;
    // Nothing is written unless every entry loaded and both document and file exist.
    if (!loaded || !fDocument || !fFile) return false;

    // The bar covers entries and then notes, one step per four, as in ReadIndex.
    if (progress) progress->Start(TXIndexedResStr(kReferenceStrings, 42, 2), QuarterRange(fItems.size() + fNotes.size()));
    bool written = false;
    Korvane::IXMLNode* rootNode = nullptr;
    // A fresh document is started, so the file ends up holding exactly the entries and notes in
    // memory.
    if (fDocument->CreateNewDocument(kRootName) == 0 && fDocument->GetRootNode(&rootNode) == 0 && rootNode) {
        KCOMPtr<Korvane::IXMLNode> root;
        root.Adopt(rootNode);
        // Cleared after adoption, so the release after this block covers only a node that was got
        // but not adopted.
        rootNode = nullptr;
        bool built = true;
        uint64_t counter = 0;
        for (const auto& slot : fItems) {
            if (progress && counter++ % 4 == 0) progress->Step(1);
            // After the first failure, no more entries are written, but the progress still steps
            // to the end.
            if (built && !WriteItemElement(root.Get(), *slot)) built = false;
        }
        for (const auto& [tag, note] : fNotes) {
            if (progress && counter++ % 4 == 0) progress->Step(1);
            if (!built) continue;
            KCOMPtr<Korvane::IXMLNode> element = AddChild(root.Get(), "Note");
            if (!element) {
                built = false;
                continue;
            }
            // With an empty tag, the Note element stays without children.
            if (note.Tag.GetLength() == 0) continue;
            if (!AddChildText(element.Get(), "Tag", note.Tag) ||
                (note.Text.GetLength() > 0 && !AddChildText(element.Get(), "Text", note.Text)) ||
                (note.Comment.GetLength() > 0 && !AddChildText(element.Get(), "Comment", note.Comment)))
                built = false;
        }
        // The file is written only when the whole tree was built; otherwise the file on disk stays
        // as it was.
        written = built && fDocument->WriteToFile(fFile.Get(), 0) == 0;
    }
    if (rootNode) rootNode->Release();
    if (progress) progress->End();
    return written;
}

// Takes over the caller's reference to `element` and releases it on every path, even when `child`
// is null. Sets `*child` to the found child or, with `create`, to a new one; the caller owns that
// reference. Answers whether a child was set.
bool CItemsProvider::GetOrCreateChild(Korvane::IXMLNode* element, const TXString& name, Korvane::IXMLNode** child,
                                      bool create) {
    if (!child) {
        if (element) element->Release();
        return false;
    }
    *child = nullptr;
    if (!element) return false;
    KCOMPtr<Korvane::IXMLNode> found = FindChild(element, name);
    if (!found && create) found = AddChild(element, name);
    element->Release();
    *child = found.Detach();
    return *child != nullptr;
}

// External entries are skipped and answer true. Scalar fields go through `put`, which reuses an
// existing child of that name, while parameter elements are always added. A parameter failure ends
// the entry at once; other failures only make the answer false.
bool CItemsProvider::WriteItemElement(Korvane::IXMLNode* root, const SItemSlot& slot) {
    const CItemData& data = slot.Data;
    if (data.fExternal) return true;
    KCOMPtr<Korvane::IXMLNode> item = AddChild(root, "Item");
    if (!item) return false;
    bool ok = true;
    // The child of that name with the text.
    auto put = [&](const char* element, const TXString& text) -> Korvane::IXMLNode* {
        Korvane::IXMLNode* child = nullptr;
        // GetOrCreateChild releases the element it is given, so a reference is added first to keep
        // `item` alive.
        item->AddRef();
        if (!GetOrCreateChild(item.Get(), element, &child, true) || child->SetNodeValue(text) != 0) ok = false;
        return child;
    };
    auto putReleased = [&](const char* element, const TXString& text) {
        if (Korvane::IXMLNode* child = put(element, text)) child->Release();
    };
    auto putIfAny = [&](const char* element, const TXString& text) {
        if (text.GetLength() > 0) putReleased(element, text);
    };

    putIfAny("Name", data.fName);
    // Empty texts and false flags are left out, and reading them back gives the reader's defaults.
    if (!data.fChangedDate.IsEmpty()) putReleased("ChangedDate", data.fChangedDate.Format());
    putIfAny("Version", data.fVersion);
    if (data.fOldVersion.GetLength() > 0) {
        KCOMPtr<Korvane::IXMLNode> old;
        // The child from `put` is adopted so the attribute can be set on it and it is released
        // afterwards; kObsoleteNone writes no Mode.
        old.Adopt(put("OldVersion", data.fOldVersion));
        const char* mode = data.fObsoleteMode == kObsoleteAsWarning ? "AsWarning"
                           : data.fObsoleteMode == kObsoleteAsError ? "AsError"
                                                                    : nullptr;
        if (mode && (!old || old->SetNodeAttributeValue("Mode", mode) != 0)) ok = false;
    }
    putIfAny("Category", data.fCategory);
    putIfAny("CategorySecondary", data.fCategorySecondary);
    // Type is always written: "Procedure" for every type other than function and constant.
    putReleased("Type", data.fType == kFunction ? "Function" : data.fType == kConstant ? "Constant" : "Procedure");
    for (const STextField& text : kTextFields) putIfAny(text.element, data.*text.field);
    if (data.fImplemented) putReleased("Implemented", "True");
    putIfAny("UseRoutineSelector", data.fUseRoutineSelector);
    if (data.fImplementationDetails == kImplCriteria) putReleased("ImplementationDetails", "Criteria");
    else if (data.fImplementationDetails == kImplSpecial) putReleased("ImplementationDetails", "Special");
    for (const SFlagField& flag : kFlagFields)
        if (data.*flag.field) putReleased(flag.element, "True");

    if (!data.fParams.empty()) {
        KCOMPtr<Korvane::IXMLNode> params = AddChild(item.Get(), "Params");
        if (!params) return false;
        for (const SParamData& param : data.fParams) {
            KCOMPtr<Korvane::IXMLNode> element = AddChild(params.Get(), "Param");
            if (!element || !AddChildText(element.Get(), "Name", param.Name) ||
                !AddChildText(element.Get(), "Type", GetParamModeName(param.Type)))
                return false;
            if (param.Desc.GetLength() > 0) {
                TXString desc;
                if (!ConvertToCRLF(param.Desc, desc) || !AddChildText(element.Get(), "Desc", desc)) return false;
            }
        }
    }
    return ok;
}

// ---- the user's choice ----

bool ChooseReferenceFile(CItemsProvider& provider) {
    // Asks the user for a reference file with an XML filter; a cancel or any failure answers false
    // and leaves the provider as it was.
    KCOMPtr<Korvane::IFileChooser> chooser(Korvane::IID_FileChooser);
    if (!chooser) return false;
    chooser->SetTitle(TXIndexedResStr(kReferenceStrings, 50, 2));
    chooser->SetDefaultFileName("Dravel Reference.xml");
    chooser->AddFilter("xml", TXIndexedResStr(kReferenceStrings, 51, 2));
    chooser->EndFilters();
    if (chooser->RunOpenDialog() != 0) return false;
    Korvane::IFileIdentifier* file = nullptr;
    if (chooser->GetSelectedFile(0, &file) != 0 || !file) {
        if (file) file->Release();
        return false;
    }
    // The chooser's reference to the file is not released here; it goes to the provider.
    provider.SetFileIdentifier(file);
    return true;
}

}  // namespace DVFR::Data
