// The serializer's file, XML and saved-settings forms.
#include <memory>
#include <vector>

#include "foundation/tools/CDataSerializerString.h"
#include "foundation/tools/KVDataSerializer.h"
#include "foundation/tools/SerializerText.h"
#include "korvane/IBinaryFile.h"
#include "korvane/IXMLDocumentFile.h"
#include "sdk/HXTraversal.h"
#include "sdk/KCOM.h"

namespace KVFC::Tools {
namespace {

using Korvane::IXMLNode;

// Takes over a reference the caller handed in.
KCOMPtr<Korvane::IFileIdentifier> Adopted(Korvane::IFileIdentifier* file) {
    KCOMPtr<Korvane::IFileIdentifier> holder;
    holder.Adopt(file);
    return holder;
}

KCOMPtr<IXMLNode> Held(IXMLNode* node) {
    KCOMPtr<IXMLNode> holder;
    holder.Adopt(node);
    return holder;
}

// Reads one element into `parent`: an element without child elements is a value keyed by its
// name, any other a group. False when groups nest deeper than the limit or the host could not
// hand over a name or a text: a load never goes on with a value missing.
bool ReadElement(IXMLNode* element, KVDataSerializer::CGroup& parent, int32_t parentLevel) {
    TXString name;
    if (element->GetNodeName(name) != 0) return false;
    IXMLNode* first = nullptr;
    if (element->GetFirstChildNode(&first) != 0 || !first) {
        Held(first);
        TXString text;
        if (element->GetNodeValue(text) != 0) return false;
        KVDataSerializer::CValue value(parent.GetContext());
        value.SetFromTextKeepText(text);
        parent.SetValue(value, -1, name.GetCharPtr());
        return true;
    }
    KCOMPtr<IXMLNode> child = Held(first);
    if (parentLevel + 1 > KVDataSerializer::kMaxGroupLevels) return false;
    KVDataSerializer::CGroup* group = parent.AddGroup(0, name.GetCharPtr());
    while (child) {
        if (!ReadElement(child.Get(), *group, parentLevel + 1)) return false;
        IXMLNode* next = nullptr;
        child->GetNextSiblingNode(&next);
        child = Held(next);
    }
    return true;
}

// Reads the document's root element into a fresh group; null when the root is missing, named
// otherwise than `rootName` or nested too deep.
std::unique_ptr<KVDataSerializer::CGroup> ReadDocument(Korvane::IXMLDocumentFile* doc, const TXString& rootName,
                                                       KVDataSerializerContext* context) {
    IXMLNode* rootNode = nullptr;
    if (doc->GetRootNode(&rootNode) != 0 || !rootNode) {
        Held(rootNode);
        return nullptr;
    }
    KCOMPtr<IXMLNode> root = Held(rootNode);
    TXString name;
    if (root->GetNodeName(name) != 0 || !name.EqualNoCase(rootName)) return nullptr;
    auto tree = std::make_unique<KVDataSerializer::CGroup>(context, 0, rootName.GetCharPtr());
    IXMLNode* first = nullptr;
    if (root->GetFirstChildNode(&first) != 0 || !first) {
        Held(first);
        return tree;
    }
    KCOMPtr<IXMLNode> child = Held(first);
    while (child) {
        if (!ReadElement(child.Get(), *tree, 1)) return nullptr;
        IXMLNode* next = nullptr;
        child->GetNextSiblingNode(&next);
        child = Held(next);
    }
    return tree;
}

// The settings name of child `index`: its name, or for a later child of the same name (ignoring
// case) the name and a number, the next one that no earlier sibling took.
TXString SettingsName(const KVDataSerializer::CGroup& parent, size_t index, const std::vector<TXString>& taken) {
    const TXString& name = parent.GetGroupAt(index)->Name();
    int32_t number = 0;
    for (size_t i = 0; i < index; ++i)
        if (parent.GetGroupAt(i)->Name().EqualNoCase(name)) ++number;
    for (;; ++number) {
        TXString candidate = number == 0 ? SerializerText::Copy(name)
                                         : SerializerText::Formatted("%s%d", name.GetCharPtr(), number);
        bool clash = false;
        for (const TXString& used : taken)
            if (used.EqualNoCase(candidate)) clash = true;
        if (!clash) return candidate;
    }
}

// The key a value is kept under: its own, or "%d" of its slot when it has none.
TXString SettingsKey(const KVDataSerializer::CValue& value, size_t index) {
    if (value.GetKey().GetLength() > 0) return SerializerText::Copy(value.GetKey());
    return SerializerText::Formatted("%d", static_cast<int32_t>(index));
}

TXString ChildPath(const TXString& path, const TXString& name) {
    return SerializerText::Formatted("%s/%s", path.GetCharPtr(), name.GetCharPtr());
}

void SaveSettings(const KVDataSerializer::CGroup& group, const TXString& path) {
    for (size_t i = 0; i < group.GetSlotCount(); ++i) {
        const KVDataSerializer::CValue* value = group.SlotAt(i);
        if (!value) continue;
        const TXString key = SettingsKey(*value, i);
        const TXString text = value->GetText();
        HX_SetSavedSetting(gCurrentHostCallback, &path, &key, &text);
    }
    std::vector<TXString> taken;
    for (size_t i = 0; i < group.GetGroupCount(); ++i) {
        taken.push_back(SettingsName(group, i, taken));
        SaveSettings(*group.GetGroupAt(i), ChildPath(path, taken.back()));
    }
}

void LoadSettings(KVDataSerializer::CGroup& group, const TXString& path) {
    for (size_t i = 0; i < group.GetSlotCount(); ++i) {
        const KVDataSerializer::CValue* slot = group.SlotAt(i);
        if (!slot) continue;
        const TXString key = SettingsKey(*slot, i);
        TXString text;
        if (!HX_GetSavedSetting(gCurrentHostCallback, &path, &key, &text)) continue;
        KVDataSerializer::CValue value(*slot);
        value.SetFromText(text);
        group.SetValue(value, static_cast<int32_t>(i), slot->GetKey().GetCharPtr());
    }
    std::vector<TXString> taken;
    for (size_t i = 0; i < group.GetGroupCount(); ++i) {
        taken.push_back(SettingsName(group, i, taken));
        LoadSettings(*group.GetGroupAt(i), ChildPath(path, taken.back()));
    }
}

}  // namespace

// ---- binary file ---------------------------------------------------------------------------------

bool KVDataSerializer::SaveToFile(Korvane::IFileIdentifier* file) const {
    KCOMPtr<Korvane::IFileIdentifier> identifier = Adopted(file);
    // Measured and written before the file is opened: a tree that cannot be saved, or memory
    // that cannot be had, leaves the file as it was.
    const uint64_t size = GetDataSize();
    if (size == 0 || !identifier) return false;
    std::unique_ptr<uint8_t[]> block(new uint8_t[size + 1]);
    SaveToMemory(block.get());
    KCOMPtr<Korvane::IBinaryFile> binary(Korvane::IID_BinaryFile);
    if (!binary) return false;
    // Released unclosed on failure, so the host keeps the old file.
    if (binary->Open(identifier.Get(), false, true, false, true) != 0) return false;
    if (binary->Write(0, size, block.get()) != 0) return false;
    return binary->Close() == 0;
}

bool KVDataSerializer::LoadFromFile(Korvane::IFileIdentifier* file) {
    KCOMPtr<Korvane::IFileIdentifier> identifier = Adopted(file);
    KCOMPtr<Korvane::IBinaryFile> binary(Korvane::IID_BinaryFile);
    if (!binary || !identifier) return false;
    if (binary->Open(identifier.Get(), true, false, false, false) != 0) return false;
    uint64_t size = ~uint64_t(0);
    binary->GetFileSize(&size);
    bool ok = false;
    if (size != ~uint64_t(0)) {
        // No block is larger: bytes past the limit are never read.
        uint64_t count = size < fBlockLimit ? size : fBlockLimit;
        std::unique_ptr<uint8_t[]> block(new uint8_t[count + 1]);
        if (binary->Read(0, &count, block.get()) == 0) ok = LoadFromMemory(block.get(), count);
    }
    binary->Close();
    return ok;
}

// ---- XML -----------------------------------------------------------------------------------------

bool KVDataSerializer::WriteXML(IXMLNode* element, const CGroup& group, int32_t level) const {
    if (level > kMaxGroupLevels) return false;
    for (size_t i = 0; i < group.GetSlotCount(); ++i) {
        const CValue* value = group.SlotAt(i);
        if (!value) continue;
        IXMLNode* child = nullptr;
        const int32_t added = element->AddChildNode(value->GetKey(), &child);
        KCOMPtr<IXMLNode> held = Held(child);
        if (added != 0 || !child || child->SetNodeValue(value->GetText()) != 0) return false;
    }
    for (size_t i = 0; i < group.GetGroupCount(); ++i) {
        const CGroup& childGroup = *group.GetGroupAt(i);
        IXMLNode* child = nullptr;
        const int32_t added = element->AddChildNode(childGroup.Name(), &child);
        KCOMPtr<IXMLNode> held = Held(child);
        if (added != 0 || !child || !WriteXML(child, childGroup, level + 1)) return false;
    }
    return true;
}

namespace {

// A new document holding the tree; null when the host has none or the tree cannot be written.
KCOMPtr<Korvane::IXMLDocumentFile> NewDocument(const TXString& rootName) {
    KCOMPtr<Korvane::IXMLDocumentFile> doc(Korvane::IID_XMLDocumentFile);
    if (doc && doc->CreateNewDocument(rootName) != 0) doc.Release();
    return doc;
}

}  // namespace

bool KVDataSerializer::SaveToXMLFile(Korvane::IFileIdentifier* file) const {
    KCOMPtr<Korvane::IFileIdentifier> identifier = Adopted(file);
    KCOMPtr<Korvane::IXMLDocumentFile> doc = NewDocument(fRoot->Name());
    if (!doc || !identifier) return false;
    IXMLNode* rootNode = nullptr;
    doc->GetRootNode(&rootNode);
    KCOMPtr<IXMLNode> root = Held(rootNode);
    if (!root || !WriteXML(root.Get(), *fRoot, 1)) return false;
    return doc->WriteToFile(identifier.Get(), 0) == 0;
}

bool KVDataSerializer::SaveToXMLString(TXString& out) const {
    KCOMPtr<Korvane::IXMLDocumentFile> doc = NewDocument(fRoot->Name());
    if (!doc) return false;
    IXMLNode* rootNode = nullptr;
    doc->GetRootNode(&rootNode);
    KCOMPtr<IXMLNode> root = Held(rootNode);
    if (!root || !WriteXML(root.Get(), *fRoot, 1)) return false;
    CDataSerializerString buffer;
    if (doc->WriteToBuffer(&buffer, 0) != 0) return false;
    SerializerText::Assign(out, buffer.GetString());
    return true;
}

bool KVDataSerializer::LoadFromXMLFile(Korvane::IFileIdentifier* file) {
    KCOMPtr<Korvane::IFileIdentifier> identifier = Adopted(file);
    KCOMPtr<Korvane::IXMLDocumentFile> doc(Korvane::IID_XMLDocumentFile);
    if (!doc || !identifier || doc->ReadFromFile(identifier.Get()) != 0) return false;
    std::unique_ptr<CGroup> read = ReadDocument(doc.Get(), fRoot->Name(), &fContext);
    if (!read) return false;
    fRoot->Clear();
    fRoot->fValues = std::move(read->fValues);
    fRoot->fGroups = std::move(read->fGroups);
    return true;
}

bool KVDataSerializer::LoadFromXMLString(const TXString& text) {
    KCOMPtr<Korvane::IXMLDocumentFile> doc(Korvane::IID_XMLDocumentFile);
    CDataSerializerString buffer(&text);
    if (!doc || doc->ReadFromBuffer(&buffer, 0) != 0) return false;
    std::unique_ptr<CGroup> read = ReadDocument(doc.Get(), fRoot->Name(), &fContext);
    if (!read) return false;
    fRoot->Clear();
    fRoot->fValues = std::move(read->fValues);
    fRoot->fGroups = std::move(read->fGroups);
    return true;
}

// ---- saved settings ----------------------------------------------------------------------------

void KVDataSerializer::SaveToSavedSettings() const { SaveSettings(*fRoot, fRoot->Name()); }

bool KVDataSerializer::LoadFromSavedSettings() {
    LoadSettings(*fRoot, fRoot->Name());
    return true;
}

}  // namespace KVFC::Tools
