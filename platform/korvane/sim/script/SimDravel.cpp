/*
 * Runs host scripts through three stages: parse, bind names, interpret. Each failing stage is
 * logged and turned into a result code. EngineCalls is the interpreter's view of the host: each
 * built-in becomes a selector function of the host, an SDK call, or a record kept only in the
 * simulated dialog or control models. A forced failure registered by name replaces any built-in
 * before it reaches the host. SimDravel keeps per-process state across runs, reached through the
 * GetDravel singleton until Reset clears it: run records, error lines, the call log, forced
 * failures and the last dialog made.
 */
#include "SimDravel.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <system_error>

#include "DravelParser.h"
#include "DravelResolver.h"
#include "SimControlModels.h"
#include "SimDialogLayouts.h"
#include "SimDialogs.h"
#include "SimHost.h"
#include "SimResources.h"
#include "korvane/ISDK.h"
#include "sdk/HXDialogs.h"
#include "sdk/HXListBrowser.h"
#include "sdk/TXString.h"

namespace KorvaneSim {
namespace {

namespace fs = std::filesystem;
using Id = DravelBuiltinId;

// ---- the calls ------------------------------------------------------------------------------

template <class RowT>
hx::HostFn<RowT> Selector() {
    // An empty function means the host lacks the row's selector. That is raised as a run-error
    // fault with no line.
    auto fn = HostFunctionOf<RowT>();
    if (!fn) throw DravelFault{0, "the host serves no selector " + std::to_string(RowT::kSelector), kDravelRunError};
    return fn;
}

Korvane::ISDK& SDK() { return *SimHost::Get().SDK(); }

// Built from the bytes and length of argument i.
TXString Text(const DravelArgs& args, size_t i) { return TXString(args.Str(i).data(), args.Str(i).size()); }

std::string Narrow(const std::u16string& wide) {
    TXString text;
    text.AssignWide(wide.c_str(), text.GetEncoding());
    // The wide text is converted in TXString's own encoding, then copied out byte for byte.
    return std::string(text.GetCharPtr(), text.GetLength());
}

// The top folders of the resource roots, in root order and then by name.
std::vector<std::string> TopFolders() {
    // Roots {b, a} and {a, c} give a, b, c: an earlier root's name is never repeated.
    std::vector<std::string> names;
    for (const fs::path& root : GetResources().Roots()) {
        std::vector<std::string> here;
        std::error_code ec;
        // An error opening or advancing a root stops only that root. The scan also stops once 1000
        // folders are collected there.
        for (fs::directory_iterator it(root, ec), end; !ec && it != end && here.size() < 1000; it.increment(ec))
            if (it->is_directory(ec)) here.push_back(it->path().filename().string());
        std::sort(here.begin(), here.end());
        for (std::string& name : here)
            if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(std::move(name));
    }
    return names;
}

class EngineCalls : public DravelCalls {
public:
    // Holds a reference to the SimDravel, so it must not outlive it; Run keeps it on the stack for
    // one script.
    EngineCalls(SimDravel& dravel, std::string resourceFolder)
        : fDravel(dravel), fResourceFolder(std::move(resourceFolder)) {}

    DravelValue Call(const DravelBuiltin& builtin, DravelArgs& args) override {
        // Only built-ins flagged dialogCall reach the call log. They are logged before the
        // forced-failure check, so a forced call still shows in the log.
        if (builtin.dialogCall) Log(builtin, args);
        // The name is matched ignoring case. The fault carries the code given to FailCall and is
        // thrown before any host work.
        if (const int32_t* code = fDravel.ForcedFailure(builtin.name))
            throw DravelFault{0, std::string(builtin.name) + " failed", *code};
        return Make(builtin, args);
    }

private:
    void Log(const DravelBuiltin& builtin, const DravelArgs& args) {
        // One JSON object per call, as {"call":"Name","args":[...]}.
        std::string line = "{\"call\":" + DravelJSON(DravelValue::Str(builtin.name)) + ",\"args\":[";
        for (size_t i = 0; i < args.values.size(); ++i) line += (i ? "," : "") + DravelJSON(args.values[i]);
        fDravel.LogCall(line + "]}");
    }

    // A 16-bit argument of a selector, refused when it does not fit.
    static uint16_t Short(const DravelBuiltin& builtin, const DravelArgs& args, size_t i) {
        // Accepts -32768 to 32767. A negative value keeps its bit pattern: -1 becomes 0xFFFF, and
        // casting back to int16_t gives -1 again.
        const int32_t v = args.Int(i);
        if (v < INT16_MIN || v > INT16_MAX)
            throw DravelFault{0, "argument " + std::to_string(i + 1) + " of " + builtin.name + " does not fit in 16 bits: " +
                                     std::to_string(v), kDravelRunError};
        return static_cast<uint16_t>(v);
    }

    static SimDialogItem* Made(int32_t dialog, int32_t item, const std::string& kind, const std::string& text,
                               const char* what) {
        return GetDialogs().CreateItem(dialog, item, kind, text, what);
    }

    static SimControlModel* Modelled(int32_t dialog, int32_t item, const std::string& kind, const char* what) {
        return GetControlModels().Create(dialog, item, kind, what);
    }

    DravelValue Make(const DravelBuiltin& b, DravelArgs& a) {
        using namespace hx::rows;
        const char* what = b.name;
        // A missing or non-integer first or second argument reads as 0. Built-ins whose leading
        // arguments are text, such as CreateLayout, therefore never fault here.
        const int32_t d = a.values.empty() || a.values[0].kind != DravelValue::Kind::Int ? 0 : a.Int(0);
        const int32_t id = a.values.size() < 2 || a.values[1].kind != DravelValue::Kind::Int ? 0 : a.Int(1);
        switch (b.id) {
            case Id::CreateLayout: {
                const TXString title = Text(a, 0), ok = Text(a, 2), cancel = Text(a, 3);
                const int32_t dialog = Selector<CreateLayout>()(&title, a.Bool(1), &ok, &cancel);
                // A dialog id of 0 is taken as nothing made and is not noted.
                if (dialog) fDravel.NoteDialogMade(dialog);
                return DravelValue::Int(dialog);
            }
            case Id::CreateResizableLayout: {
                const TXString title = Text(a, 0), ok = Text(a, 2), cancel = Text(a, 3);
                const int32_t dialog = Selector<CreateResizableLayout>()(&title, a.Bool(1), &ok, &cancel, a.Bool(4), a.Bool(5));
                if (dialog) fDravel.NoteDialogMade(dialog);
                return DravelValue::Int(dialog);
            }
            case Id::RunLayoutDialog: return RunDialog(d, a);
            case Id::SetFirstLayoutItem: Selector<SetFirstLayoutItem>()(d, id); break;
            case Id::SetFirstGroupItem: Selector<SetFirstGroupItem>()(d, id, a.Int(2)); break;
            case Id::SetRightItem: Selector<SetRightItem>()(d, id, a.Int(2), Short(b, a, 3), Short(b, a, 4)); break;
            case Id::SetBelowItem: Selector<SetBelowItem>()(d, id, a.Int(2), Short(b, a, 3), Short(b, a, 4)); break;
            // The engine keeps an item's alignment group and mode; the edge is in the call log.
            case Id::AlignItemEdge: Selector<AlignControl>()(d, id, Short(b, a, 3), Short(b, a, 4)); break;
            case Id::SetEdgeBinding: Selector<SetEdgeBinding>()(d, id, a.Bool(2), a.Bool(3), a.Bool(4), a.Bool(5)); break;
            case Id::SetProportionalBinding:
                // Not sent to the host: the four flags are kept on the control model as 0/1 text,
                // e.g. TRUE, FALSE, TRUE, FALSE gives "1,0,1,0".
                GetControlModels().Pass(d, id, "proportional",
                                        std::to_string(a.Bool(2)) + "," + std::to_string(a.Bool(3)) + "," +
                                            std::to_string(a.Bool(4)) + "," + std::to_string(a.Bool(5)),
                                        what);
                break;
            case Id::SetHelpText: {
                // Scripts set help texts by number over every id up to the largest, holes and
                // the title's number included: an absent item of a known dialog is passed over.
                SimDialog* dialog = GetDialogs().Find(d);
                // An unknown dialog, or one already closed, still gets the selector call.
                if (dialog && dialog->phase != SimDialog::Phase::Closed && !dialog->Find(id)) break;
                const TXString text = Text(a, 2);
                Selector<SetHelpText>()(d, id, &text);
                break;
            }
            case Id::SetItemText: {
                const TXString text = Text(a, 2);
                Selector<SetItemText>()(d, id, &text);
                break;
            }
            case Id::EnableItem: Selector<EnableItem>()(d, id, a.Bool(2)); break;
            case Id::ShowItem: Selector<ShowItem>()(d, id, a.Bool(2)); break;
            case Id::SetBooleanItem: Selector<SetBooleanItem>()(d, id, a.Bool(2)); break;
            case Id::AddChoice: {
                const TXString text = Text(a, 2);
                Selector<AddChoice>()(d, id, &text, Short(b, a, 3));
                break;
            }
            case Id::DisplayTabPane: DisplayPane(d, id, a.Int(2)); break;
            case Id::SetStaticTextStyle: SDK().SetStaticTextStyle(d, id, a.Int(2)); break;
            case Id::SetStaticTextColor: {
                // All three parts (arguments 3 to 5) are checked before any is sent, so a bad blue
                // part leaves the colour unchanged.
                for (size_t i = 2; i < 5; ++i)
                    if (a.Int(i) < 0 || a.Int(i) > 255)
                        throw DravelFault{0, std::string(what) + ": a colour part is 0 to 255, not " + std::to_string(a.Int(i)),
                                          kDravelRunError};
                SDK().SetStaticTextColor(d, id, static_cast<uint8_t>(a.Int(2)), static_cast<uint8_t>(a.Int(3)),
                                         static_cast<uint8_t>(a.Int(4)));
                break;
            }
            case Id::CreateSeparator:
                // Made may answer null; the width is then not read or set.
                if (SimDialogItem* e = Made(d, id, "separator", "", what)) e->width = static_cast<int16_t>(Short(b, a, 2));
                break;
            case Id::CreateStaticText: {
                const TXString text = Text(a, 2);
                Selector<CreateStaticText>()(d, id, &text, Short(b, a, 3));
                break;
            }
            case Id::CreateCenteredStaticText:
                if (SimDialogItem* e = Made(d, id, "centeredStaticText", a.Str(2), what))
                    e->width = static_cast<int16_t>(Short(b, a, 3));
                break;
            case Id::CreateStyledStatic:
                if (SimDialogItem* e = Made(d, id, "styledStaticText", a.Str(2), what)) {
                    e->width = static_cast<int16_t>(Short(b, a, 3));
                    e->value = a.Int(4);
                }
                break;
            case Id::CreatePushButton: {
                const TXString text = Text(a, 2);
                Selector<CreatePushButton>()(d, id, &text);
                break;
            }
            case Id::CreateControl: {
                const TXString text = Text(a, 3);
                // Argument 5 is sign-extended, so -1 reaches the host as all 64 bits set.
                Selector<CreateControl>()(d, id, a.Int(2), &text, static_cast<uint64_t>(static_cast<int64_t>(a.Int(4))));
                break;
            }
            case Id::CreateCheckBox:
            case Id::CreateThreeStateCheckBox: {
                const TXString text = Text(a, 2);
                // The three-state form is created as an ordinary check box and then marked on its
                // control model.
                Selector<CreateCheckBox>()(d, id, &text);
                if (b.id == Id::CreateThreeStateCheckBox) GetControlModels().Pass(d, id, "threeStateBox", "", what);
                break;
            }
            case Id::CreateRadioButton: {
                const TXString text = Text(a, 2);
                Selector<CreateRadioButton>()(d, id, &text);
                break;
            }
            case Id::CreateEditInteger: Selector<CreateEditInteger>()(d, id, a.Int(2), Short(b, a, 3)); break;
            case Id::CreateEditReal: Selector<CreateEditReal>()(d, id, a.Int(2), a.Real(3), Short(b, a, 4)); break;
            case Id::CreateEditText: {
                const TXString text = Text(a, 2);
                Selector<CreateEditText>()(d, id, &text, Short(b, a, 3), 1);
                break;
            }
            case Id::CreateEditTextBox: {
                const TXString text = Text(a, 2);
                Selector<CreateEditText>()(d, id, &text, Short(b, a, 3), Short(b, a, 4));
                break;
            }
            case Id::CreateListBox: Selector<CreateListBox>()(d, id, Short(b, a, 2), Short(b, a, 3)); break;
            case Id::CreateLB: Selector<CreateListBrowser>()(d, id, Short(b, a, 2), Short(b, a, 3)); break;
            case Id::CreatePullDownMenu: SDK().CreatePullDownMenu(d, id, static_cast<int16_t>(Short(b, a, 2))); break;
            case Id::CreateEnhancedPullDownMenu: SDK().CreateEnhancedPullDownMenu(d, id, a.Int(2), a.Bool(3)); break;
            case Id::CreateMarkerPopup: {
                const TXString none;
                // Created through the generic control selector with empty text and zero flags.
                Selector<CreateControl>()(d, id, 8, &none, 0);
                break;
            }
            case Id::CreatePatternPopup: Selector<CreatePatternPopup>()(d, id); break;
            case Id::CreateLineWeightPopup: Selector<CreateLineWeightPopup>()(d, id); break;
            case Id::CreateLineStylePopup: Selector<CreateLineStylePopup>()(d, id); break;
            case Id::CreateLineAttributePopup: Selector<CreateLineAttributePopup>()(d, id); break;
            case Id::CreateColorPopup: Selector<CreateColorPopup>()(d, id, Short(b, a, 2)); break;
            case Id::CreateThumbnailPopup: Modelled(d, id, "thumbnailPopup", what); break;
            case Id::CreateCustThumbPopup:
                if (SimControlModel* m = Modelled(d, id, "thumbnailPopup", what)) m->passed["custom"] = std::to_string(a.Int(2));
                break;
            case Id::CreateGroupBox: {
                const TXString text = Text(a, 2);
                Selector<CreateGroupBox>()(d, id, &text, a.Bool(3));
                break;
            }
            case Id::CreateCheckBoxGroupBox: {
                const TXString text = Text(a, 2);
                // Here the item id is checked to fit 16 bits, which the other creators do not do.
                Selector<CreateCheckBoxGroupBox>()(d, Short(b, a, 1), &text, a.Bool(3));
                break;
            }
            case Id::CreateRadioButtonGroupBox: {
                const TXString text = Text(a, 2);
                Selector<CreateRadioButtonGroupBox>()(d, Short(b, a, 1), &text, a.Bool(3));
                break;
            }
            case Id::CreatePullDownMenuGroupBox:
                if (SimDialogItem* e = Made(d, id, "pullDownMenuGroupBox", a.Str(3), what)) {
                    e->width = static_cast<int16_t>(Short(b, a, 2));
                    e->flag = a.Bool(4);
                }
                break;
            case Id::CreateTabControl: Selector<CreateTabControl>()(d, Short(b, a, 1)); break;
            case Id::CreateTabPane: Selector<AddTabPane>()(d, Short(b, a, 1), Short(b, a, 2)); break;
            case Id::CreateSwapControl: Selector<CreateSwapControl>()(d, id); break;
            case Id::CreateSwapPane: Selector<AddSwapPane>()(d, id, a.Int(2)); break;
            case Id::CreateStandardIconControl:
                if (SimDialogItem* e = Made(d, id, "standardIcon", "", what)) e->value = a.Int(2);
                break;
            case Id::CreateImageControl: {
                const DravelValue& image = a.values[4];
                // A Nil image passes 0; any other kind passes its integer field as it stands.
                SDK().CreateImageControl(d, id, a.Int(2), a.Int(3), image.kind == DravelValue::Kind::Nil ? 0 : image.integer);
                break;
            }
            case Id::CreateImageControl2:
                if (SimControlModel* m = Modelled(d, id, "picture", what)) {
                    m->passed["create"] = std::to_string(a.Int(2)) + "," + std::to_string(a.Int(3));
                    m->image = a.Str(4);
                }
                break;
            case Id::CreateSymbolDisplayControl:
                if (SimControlModel* m = Modelled(d, id, "symbolDisplay", what)) {
                    GetDialogs().Find(d)->Find(id)->text = a.Str(2);
                    std::string sizes;
                    // Arguments 4 to 8 are kept as one list, e.g. 10, 20, 30, 40, 50 gives
                    // "10,20,30,40,50".
                    for (size_t i = 3; i < 8; ++i) sizes += (i > 3 ? "," : "") + std::to_string(a.Int(i));
                    m->passed["create"] = sizes;
                }
                break;
            case Id::CreateCustomControl: Selector<CreateCustomControl>()(d, id, Short(b, a, 2), Short(b, a, 3)); break;
            case Id::CreateTreeControl: SDK().CreateTreeControl(d, id, a.Int(2), a.Int(3)); break;
            case Id::CreateImagePushButton:
                if (SimControlModel* m = Modelled(d, id, "imageButton", what)) {
                    GetDialogs().Find(d)->Find(id)->width = static_cast<int16_t>(Short(b, a, 2));
                    m->image = a.Str(3);
                }
                break;
            case Id::CreateClassPullDownMenu: SDK().CreateClassPullDownMenu(d, id, a.Int(2)); break;
            case Id::CreateDesignLayerPullDownMenu:
            case Id::CreateSheetLayerPullDownMenu: {
                const char* kind = b.id == Id::CreateDesignLayerPullDownMenu ? "designLayerPopup" : "sheetLayerPopup";
                if (SimDialogItem* e = Made(d, id, kind, "", what)) e->width = static_cast<int16_t>(Short(b, a, 2));
                break;
            }
            case Id::InsertLBColumn: {
                const TXString text = Text(a, 3);
                // The selector's answer becomes the script's result.
                return DravelValue::Int(Selector<InsertListBrowserColumn>()(d, id, Short(b, a, 2), &text, Short(b, a, 4)));
            }
            case Id::InsertLBItem: {
                const TXString text = Text(a, 3);
                return DravelValue::Int(Selector<InsertListBrowserItem>()(d, id, Short(b, a, 2), &text));
            }
            case Id::SetLBItemInfo: {
                const TXString text = Text(a, 4);
                // Any nonzero answer from the host becomes TRUE.
                return DravelValue::Bool(
                    Selector<SetListBrowserItemInfo>()(d, id, Short(b, a, 2), Short(b, a, 3), &text, Short(b, a, 5)) != 0);
            }
            // Clamped so that a text longer than INT32_MAX characters still fits the language's
            // 32-bit integers.
            case Id::Len: return DravelValue::Int(static_cast<int64_t>(std::min<size_t>(a.Str(0).size(), INT32_MAX)));
            case Id::GetVersion:
                // Writes the four VAR arguments in order: major, minor, maintenance, platform.
                a.Set(0, DravelValue::Int(kDravelHostMajor));
                a.Set(1, DravelValue::Int(kDravelHostMinor));
                a.Set(2, DravelValue::Int(kDravelHostMaintenance));
                a.Set(3, DravelValue::Int(kDravelHostPlatform));
                break;
            case Id::GetResourceString: a.Set(0, DravelValue::Str(ResourceString(a.Int(1), a.Int(2)))); break;
            case Id::GetKVRString: {
                // A missing string yields '' rather than a fault.
                const std::u16string* text = GetResources().FindString(a.Str(1).c_str(), a.Str(2).c_str(), 0);
                a.Set(0, DravelValue::Str(text ? Narrow(*text) : ""));
                break;
            }
            case Id::GetPluginString: return DravelValue::Str(PluginString(a.Int(0)));
            // The host keeps no script values yet: every name answers its default.
            case Id::Rpstr_GetValueInt: return DravelValue::Int(a.Int(1));
        }
        // Built-ins without a result, and any id not handled above, answer Int 0.
        return DravelValue::Int(0);
    }

    // A tab control shows its n-th pane, a swap control its n-th (both counted from 1).
    static void DisplayPane(int32_t dialog, int32_t control, int32_t n) {
        // A tab control is passed the stored pane id, a swap control the zero-based index; n = 2
        // gives panes[1] or 1. An unknown item, an out-of-range n or any other kind of item does
        // nothing.
        SimDialogItem* entry = GetDialogs().ItemFor(dialog, control, "DisplayTabPane");
        if (!entry || n < 1 || static_cast<size_t>(n) > entry->panes.size()) return;
        if (entry->kind == "tabControl") Selector<hx::rows::ShowTabPane>()(dialog, control, entry->panes[static_cast<size_t>(n - 1)]);
        else if (entry->kind == "swapControl") Selector<hx::rows::ShowSwapPane>()(dialog, control, n - 1);
    }

    struct RunContext {
        DravelInterpreter* interpreter;
        const DravelValue* handler;
    };

    // The first 32-bit value of the event data goes to the handler as its second value; null data
    // gives 0.
    static void HandleEvent(int32_t, int32_t* item, void* data, void* user) {
        auto* run = static_cast<RunContext*>(user);
        const int32_t first = data ? static_cast<const int32_t*>(data)[0] : 0;
        // A handler that failed ends the dialog as Cancel does; its fault ends the script.
        if (!run->interpreter->CallHandler(*run->handler, *item, first)) *item = 2;
    }

    DravelValue RunDialog(int32_t dialog, DravelArgs& a) {
        // The context points into this frame, so it is valid only while RunLayoutDialog is
        // running.
        RunContext run{a.interpreter, &a.values[1]};
        const int32_t result = SDK().RunLayoutDialog(dialog, &HandleEvent, &run, TXString());
        // A fault left by the handler inside the dialog is raised only after the dialog has
        // returned.
        a.interpreter->ThrowPendingFault();
        return DravelValue::Int(result);
    }

    // The given folder is searched first, then each top folder except it. The first folder where
    // "<folder>/Strings/<table> *" resolves decides the answer, even when it lacks the index;
    // table 3, index 7 looks up key "7" under "Strings/3 *".
    std::string ResourceString(int32_t table, int32_t index) {
        std::vector<std::string> folders;
        if (!fResourceFolder.empty()) folders.push_back(fResourceFolder);
        for (std::string& name : TopFolders())
            if (name != fResourceFolder) folders.push_back(std::move(name));
        const std::string key = std::to_string(index);
        for (const std::string& folder : folders) {
            const std::string path = folder + "/Strings/" + std::to_string(table) + " *";
            if (!GetResources().Resolve(path)) continue;
            const std::u16string* text = GetResources().FindString(path.c_str(), key.c_str(), 0);
            return text ? Narrow(*text) : "";
        }
        return "";
    }

    // Takes the list with the largest id not above n. With lists 100 and 200, n = 205 reads entry
    // 5 of list 200, and n = 99 gives ''.
    std::string PluginString(int32_t n) {
        DravelPluginStrings* source = fDravel.PluginStrings();
        if (!source) return "";
        const std::vector<DravelStringList> lists = source->StringLists();
        const DravelStringList* best = nullptr;
        for (const DravelStringList& list : lists)
            if (list.id <= n && (!best || list.id > best->id)) best = &list;
        if (!best) return "";
        // Never negative because best->id <= n. It is computed in 64 bits, so no int32 difference
        // can overflow.
        const auto index = static_cast<uint64_t>(static_cast<int64_t>(n) - best->id);
        return index < best->strings.size() ? best->strings[index] : "";
    }

    SimDravel& fDravel;
    std::string fResourceFolder;
};

}  // namespace

// Leaves fLastDialog as it is, unlike CreateLayoutFromScript.
int32_t SimDravel::RunScript(std::string_view text, const std::string& source) { return Run(text, source, ""); }

int32_t SimDravel::CreateLayoutFromScript(std::string_view text, const std::string& source,
                                          const std::string& resourceFolder) {
    // Cleared so that only dialogs made by this run count. If none is made, the earlier value is
    // restored.
    const int32_t before = fLastDialog;
    fLastDialog = 0;
    const int32_t result = Run(text, source, resourceFolder);
    const int32_t made = fLastDialog;
    if (!made) fLastDialog = before;
    // The dialog is returned only when every stage succeeded; any failure returns 0 even if a
    // dialog was made.
    return result == 0 ? made : 0;
}

int32_t SimDravel::CreateLayoutFromScriptFile(const std::filesystem::path& file, const std::string& resourceFolder) {
    // Read in binary mode so the parser sees the bytes unchanged.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        LogError(file.string(), 0, "cannot be read");
        return 0;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return CreateLayoutFromScript(bytes.str(), file.string(), resourceFolder);
}

int32_t SimDravel::Run(std::string_view text, const std::string& source, const std::string& resourceFolder) {
    // The result stays 0 until the run ends. An index is kept because it stays valid even if fRuns
    // grows.
    fRuns.push_back({source, std::string(text), 0});
    const size_t record = fRuns.size() - 1;
    DravelError error;
    // The stages are ordered: a parse error gives kDravelParseError, a name error
    // kDravelNameError, and a runtime fault its own code. Nothing runs unless the names resolved.
    std::unique_ptr<DravelProgram> program = ParseDravel(text, source, error);
    int32_t result = 0;
    if (!program) {
        LogError(source, error.line, error.message);
        result = kDravelParseError;
    } else if (!ResolveDravel(*program, error)) {
        LogError(source, error.line, error.message);
        result = kDravelNameError;
    } else {
        // A fresh EngineCalls per run carries this run's resource folder.
        EngineCalls calls(*this, resourceFolder);
        DravelInterpreter interpreter(*program, calls, fLimits);
        DravelFault fault;
        if (!interpreter.Run(fault)) {
            LogError(source, fault.line, fault.message);
            result = fault.code;
        }
    }
    fRuns[record].result = result;
    return result;
}

void SimDravel::LogError(const std::string& source, size_t line, const std::string& message) {
    fErrors.push_back(source + ":" + std::to_string(line) + ": " + message);
}

std::string SimDravel::CallLogText() const {
    std::string text;
    // Each entry ends with a newline, so an empty log gives "".
    for (const std::string& line : fCallLog) text += line + "\n";
    return text;
}

// Code 0 becomes kDravelRunError, so a forced call can never report success.
void SimDravel::FailCall(const std::string& name, int32_t code) { fForced[DravelKey(name)] = code == 0 ? kDravelRunError : code; }

const int32_t* SimDravel::ForcedFailure(const std::string& name) const {
    // Returns early without building a lowercase key when nothing is forced.
    if (fForced.empty()) return nullptr;
    auto it = fForced.find(DravelKey(name));
    // The pointer stays valid until FailCall replaces the entry or Reset clears it.
    return it == fForced.end() ? nullptr : &it->second;
}

void SimDravel::Reset() {
    fCallLog.clear();
    fErrors.clear();
    fRuns.clear();
    fLastDialog = 0;
    fForced.clear();
    fPluginStrings.reset();
    fLimits = DravelLimits{};
}

SimDravel& GetDravel() {
    // Created once and never deleted.
    static SimDravel* dravel = new SimDravel();
    return *dravel;
}

int32_t RunLayoutScript(std::string_view text, const std::string& source, const std::string& resourceFolder) {
    // Takes the layout path: the result is the dialog made, or 0.
    return GetDravel().CreateLayoutFromScript(text, source, resourceFolder);
}

void ResetDravel() { GetDravel().Reset(); }

}  // namespace KorvaneSim
