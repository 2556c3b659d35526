// The tree control of a dialog and the values that name its items. A container names the tree's
// root or one item by (dialog id, control id, item id); it forwards the host's tree calls and
// answers the empty item, the empty text or 0 when it names no tree. The tree forwards the
// host's two callbacks (may this item be selected; an item was selected) to handlers the dialog
// sets; a process-wide registry by (dialog id, control id) lets the callbacks, which carry only
// ids, reach the control. The tree reads its dialog id from its dialog at each call, so a dialog
// that runs again (with a new host id) keeps working.
#pragma once

#include <cstdint>
#include <functional>

#include "foundation/ui/KVControl.h"

namespace KVFC::KVUI {

class KVTreeCtrlItem;

class KVTreeCtrlContainer {
public:
    KVTreeCtrlContainer() = default;
    KVTreeCtrlContainer(int32_t dialogID, int32_t controlID, int32_t itemID)
        : fDialogID(dialogID), fControlID(controlID), fItemID(itemID) {}
    virtual ~KVTreeCtrlContainer() = default;
    KVTreeCtrlContainer(const KVTreeCtrlContainer&) = default;
    KVTreeCtrlContainer& operator=(const KVTreeCtrlContainer&) = default;

    bool IsValid() const { return DialogID() != -1 && fControlID != -1; }
    bool operator==(const KVTreeCtrlContainer& other) const {
        return DialogID() == other.DialogID() && fControlID == other.fControlID && fItemID == other.fItemID;
    }

    KVTreeCtrlItem GetParent() const;                          // slot 1585
    int32_t GetNumChildren() const;                            // slot 1688
    KVTreeCtrlItem GetChild(int32_t index) const;              // slot 1689
    // After the last child, or first when atStart or childless (slot 507).
    KVTreeCtrlItem AddChild(const TXString& text, bool atStart = false);
    KVTreeCtrlItem InsertChildAfter(const TXString& text, const KVTreeCtrlItem& sibling);  // slot 507
    TXString GetText() const;                                  // slot 1287
    void SetText(const TXString& text);                        // slot 596
    // 0, 1 or 2; anything else, or a failure, is 0 (slot 1779).
    int32_t GetState() const;
    // The host's bool; false for a state outside 0-2.
    bool GetState(int32_t& state) const;
    void SetState(int32_t state);                              // slot 1780
    void SetItemData(int64_t data);                            // slot 595
    int64_t GetItemData() const;                               // slot 498
    void SetItemValueA(int64_t value);                         // slot 1587
    void SetItemValueB(int64_t value);                         // slot 1588
    void SetItemFlagA(bool on);                                // slot 1687
    void SetItemFlagB(bool on);                                // slot 431
    void SetItemFlagC(bool on);                                // slot 1690
    void ApplyItemCommandA();                                  // slot 529
    void ApplyItemCommandB();                                  // slot 533

protected:
    // The dialog id: the owning tree's at call time for a tree's root, else the stored one.
    int32_t DialogID() const;

    int32_t fDialogID = -1;
    int32_t fControlID = -1;
    int32_t fItemID = -1;
    const KVControl* fOwner = nullptr;  // the tree whose root this is
};

class KVTreeCtrlItem : public KVTreeCtrlContainer {
public:
    KVTreeCtrlItem() = default;
    KVTreeCtrlItem(int32_t dialogID, int32_t controlID, int32_t itemID) : KVTreeCtrlContainer(dialogID, controlID, itemID) {}
    int32_t GetItemID() const { return fItemID; }
    int32_t GetDialogID() const { return fDialogID; }
    int32_t GetTreeControlID() const { return fControlID; }
};

class KVTreeCtrl : public KVControl, public KVTreeCtrlContainer {
public:
    using QueryHandler = std::function<bool(const KVTreeCtrlItem& item, int32_t controlID, int32_t itemID)>;
    using NotifyHandler = std::function<void(const KVTreeCtrlItem& item, int32_t controlID, int32_t itemID)>;

    explicit KVTreeCtrl(int32_t controlID);
    ~KVTreeCtrl() override;
    KVTreeCtrl(const KVTreeCtrl&) = delete;
    KVTreeCtrl& operator=(const KVTreeCtrl&) = delete;

    void OnAttachToDialog() override;
    virtual bool CreateControl(KVDialog* dialog, int16_t width, int16_t height);  // slot 410
    virtual bool SetTreeFlag(bool on);                         // slot 1583
    virtual void LinkControl(const KVControl& control);        // slot 1584
    // Keeps the handlers, registers the tree under its current ids and hands the host the two
    // callbacks (request -32002).
    virtual void SetHandlers(const TXString& name, QueryHandler queryHandler, NotifyHandler notifyHandler);

    KVTreeCtrlItem GetItem(int32_t itemID) const;
    KVTreeCtrlItem GetSelectedItem() const;                    // slot 499
    // Moves `first` of the other tree here, after `second` under second's parent (slot 1586).
    void TransferItem(const KVControl& other, const KVTreeCtrlItem& first, const KVTreeCtrlItem& second);
    bool TestValue(int64_t value) const;                       // slot 1288
    int32_t SendRequest();                                     // slot 1599

    // The host's callbacks (dialog id, control id, item id).
    static bool QueryCallback(int32_t dialog, int32_t control, int32_t item);
    static void NotifyCallback(int32_t dialog, int32_t control, int32_t item);

private:
    QueryHandler fQuery;
    NotifyHandler fNotify;
};

}  // namespace KVFC::KVUI
