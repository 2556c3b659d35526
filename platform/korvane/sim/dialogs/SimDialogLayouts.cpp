/*
 * Reads an XML dialog layout, checks it, and builds the dialog through the host's creation and
 * placement selectors. LoadDialogLayout parses the bytes with libxml2, refusing network access,
 * external entities and any DTD. The Reader then walks the element tree into a LayoutSpec whose
 * items are in document order, checking attributes, ids, anchors and nesting, and stops at the
 * first problem by throwing LayoutError. Build calls one creation selector per item, places the
 * item, and adds help texts and edge bindings last. Every refusal is logged as "source:line:
 * message" and yields dialog 0, and CreateLayoutFromResourcePath sends ".dv" files that do not
 * start with '<' to RunLayoutScript instead.
 */
#include "SimDialogLayouts.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>

#include <cctype>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <vector>

#include "SimDialogs.h"
#include "SimDrawing.h"
#include "SimHost.h"
#include "SimResources.h"
#include "SimXMLReadErrors.h"
#include "sdk/HXDialogs.h"
#include "sdk/HXListBrowser.h"
#include "sdk/TXString.h"

namespace KorvaneSim {
namespace {

// What a creation call takes besides the dialog and the id.
enum class Form { Text, TextWidth, TextSize, Integer, Real, Group, Group16, Id16, Sized, Control, Width, Plain, Engine, ClassPopup };

// One accepted kind: the name an <item kind="..."> must match exactly, and the form that picks
// Build's creation selector and the arguments it passes.
struct KindSpec {
    const char* kind;
    // Passed unchanged as the kind argument of CreateControl; the other forms ignore it and hold
    // 0.
    Form form;
    int32_t controlKind;  // Form::Control: the kind of selector 597
};

// The only kinds a layout may use; ReadItem refuses any other name. Form::Engine kinds are made by
// the engine's CreateItem rather than by a host selector.
constexpr KindSpec kKinds[] = {
    {"pushButton", Form::Text, 0},          {"checkBox", Form::Text, 0},
    {"radioButton", Form::Text, 0},         {"staticText", Form::TextWidth, 0},
    {"editText", Form::TextSize, 0},        {"editInteger", Form::Integer, 0},
    {"editReal", Form::Real, 0},            {"groupBox", Form::Group, 0},
    {"checkGroupBox", Form::Group16, 0},    {"radioGroupBox", Form::Group16, 0},
    {"tabControl", Form::Id16, 0},          {"swapControl", Form::Plain, 0},
    {"listBox", Form::Sized, 0},            {"listBrowser", Form::Sized, 0},
    {"customControl", Form::Sized, 0},      {"colorButton", Form::Control, 2},
    {"slider", Form::Control, 3},           {"markerPopup", Form::Control, 8},
    {"colorPopup", Form::Width, 0},         {"patternPopup", Form::Plain, 0},
    {"lineStylePopup", Form::Plain, 0},     {"lineWeightPopup", Form::Plain, 0},
    {"lineAttributePopup", Form::Plain, 0}, {"pullDownMenu", Form::Engine, 0},
    {"treeControl", Form::Engine, 0},       {"imagePopup", Form::Engine, 0},
    {"classPopup", Form::ClassPopup, 0},
};

// Linear search with a case-sensitive compare, so "PushButton" is not found and yields null.
const KindSpec* FindKind(std::string_view kind) {
    for (const KindSpec& spec : kKinds)
        if (kind == spec.kind) return &spec;
    return nullptr;
}

// Short for the host's own function of a selector, which the table of creations below names often.
template <class RowT>
hx::HostFn<RowT> Fn() {
    // Build tests each result before calling it, so a selector without a host function is skipped
    // and its item is not made.
    return HostFunctionOf<RowT>();
}

// A refused layout: the message and its line.
struct LayoutError {
    // From xmlGetLineNo, or 0 when Throw gets no node.
    long line;
    std::string message;
};

// One <item>, in document order. Parent 0 means the layout itself. firstChild marks the first item
// of its container, the only one that may go without an anchor.
struct ItemSpec {
    long line = 0;
    const KindSpec* kind = nullptr;
    int32_t id = 0;
    std::string text;
    int16_t width = 0, height = 0;
    std::string value;
    int32_t editKind = 0;
    uint8_t flag = 0;
    // Absent leaves the host's default; Build acts only on an explicit false.
    std::optional<bool> enabled, visible;
    std::optional<int32_t> below, rightOf;
    int16_t indent = 0, spacing = 0;
    int32_t parent = 0;  // 0: the layout
    bool firstChild = false;
};

struct LayoutSpec {
    // The same defaults ReadLayout applies when the root leaves out default or cancel.
    std::string title, defaultText = "OK", cancelText = "Cancel";
    bool help = false, resizeWidth = false, resizeHeight = false;
    std::vector<ItemSpec> items;
    std::vector<std::pair<int32_t, std::string>> helps;
    std::vector<std::pair<int32_t, std::array<bool, 4>>> edges;
};

// Also used for attributes through a cast, since libxml2's xmlAttr begins with the same type and
// name fields as xmlNode.
std::string Name(const xmlNode* node) { return reinterpret_cast<const char*>(node->name); }

// Fills a LayoutSpec. fIDs gathers every id seen so far, which serves both the duplicate check and
// the rule that anchors name earlier items.
class Reader {
public:
    explicit Reader(LayoutSpec& spec) : fSpec(spec) {}

    // Reads the root's attributes first, then every nested item. Help and edge ids are checked
    // only at the end, so a help may name an item that appears later in the file.
    void ReadLayout(xmlNode* root) {
        if (Name(root) != "layout") Throw(root, std::string("the root must be <layout>, not <").append(Name(root)).append(">"));
        CheckAttributes(root, {"title", "default", "cancel", "help", "resizeWidth", "resizeHeight"});
        fSpec.title = Attr(root, "title").value_or("");
        fSpec.defaultText = Attr(root, "default").value_or("OK");
        fSpec.cancelText = Attr(root, "cancel").value_or("Cancel");
        fSpec.help = Bool(root, "help").value_or(false);
        fSpec.resizeWidth = Bool(root, "resizeWidth").value_or(false);
        fSpec.resizeHeight = Bool(root, "resizeHeight").value_or(false);
        // Ids 1 and 2 are reserved before any item is read. An item using either is refused as a
        // duplicate, while below="1" or rightOf="2" is accepted as an anchor.
        fIDs = {1, 2};
        ReadChildren(root, 0, false, 0);
        // CheckKnown reports fLastLine, the line of the last node visited anywhere, not the line
        // of the help or edge itself.
        for (const auto& entry : fSpec.helps) CheckKnown(entry.first, "help");
        for (const auto& entry : fSpec.edges) CheckKnown(entry.first, "edge");
    }

private:
    [[noreturn]] void Throw(const xmlNode* node, const std::string& message) {
        throw LayoutError{node ? xmlGetLineNo(node) : 0, message};
    }

    void CheckKnown(int32_t id, const char* what) {
        if (!fIDs.count(id)) throw LayoutError{fLastLine, std::string("<") + what + "> names no item " + std::to_string(id)};
    }

    // Joins the attribute's text children. Returns nullopt when the attribute is absent and ""
    // when it is present but empty; an entity reference inside refuses the layout.
    std::optional<std::string> Attr(const xmlNode* node, const char* name) {
        for (const xmlAttr* attr = node->properties; attr; attr = attr->next) {
            if (Name(reinterpret_cast<const xmlNode*>(attr)) != name) continue;
            std::string value;
            for (const xmlNode* child = attr->children; child; child = child->next) {
                if (child->type != XML_TEXT_NODE) Throw(node, std::string("attribute ") + name + " holds an entity");
                value += reinterpret_cast<const char*>(child->content);
            }
            return value;
        }
        return std::nullopt;
    }

    // Any attribute not listed refuses the element, so a misspelt attribute is an error rather
    // than being ignored.
    void CheckAttributes(const xmlNode* node, std::initializer_list<const char*> allowed) {
        for (const xmlAttr* attr = node->properties; attr; attr = attr->next) {
            std::string name = Name(reinterpret_cast<const xmlNode*>(attr));
            bool ok = false;
            for (const char* a : allowed) ok = ok || name == a;
            if (!ok) Throw(node, std::string("<").append(Name(node)).append("> has no attribute ").append(name));
        }
    }

    // Only the exact strings true, 1, false and 0 are accepted; "True" or "yes" refuse the layout.
    std::optional<bool> Bool(const xmlNode* node, const char* name) {
        auto text = Attr(node, name);
        if (!text) return std::nullopt;
        if (*text == "true" || *text == "1") return true;
        if (*text == "false" || *text == "0") return false;
        Throw(node, std::string("attribute ") + name + " is not true or false: " + *text);
    }

    template <class T>
    std::optional<T> Int(const xmlNode* node, const char* name) {
        // from_chars has to consume the whole text, so "+5", " 5" and "5px" are refused. A value
        // outside T's range gives result_out_of_range and is refused too, e.g. indent="40000" for
        // int16_t.
        auto text = Attr(node, name);
        if (!text) return std::nullopt;
        T value{};
        auto [ptr, ec] = std::from_chars(text->data(), text->data() + text->size(), value);
        if (text->empty() || ec != std::errc() || ptr != text->data() + text->size())
            Throw(node, std::string("attribute ") + name + " is not a number: " + *text);
        return value;
    }

    // A width or height: 0 to kMaxItemSide (characters, lines or pixels by the kind; the host cuts
    // the pixels of any item to kMaxItemSide as well).
    int16_t Size(const xmlNode* node, const char* name) {
        // Read as int32_t so that, for example, width="70000" gets the range message rather than
        // wrapping. An absent size becomes 0.
        const auto value = Int<int32_t>(node, name);
        if (value && (*value < 0 || *value > kMaxItemSide))
            Throw(node, std::string("attribute ") + name + " is not from 0 to " + std::to_string(kMaxItemSide) + ": " +
                            std::to_string(*value));
        return static_cast<int16_t>(value.value_or(0));
    }

    // Joins text and CDATA and skips comments; any element or other node inside refuses the
    // layout.
    std::string Content(const xmlNode* node) {
        std::string text;
        for (const xmlNode* child = node->children; child; child = child->next) {
            if (child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE)
                text += reinterpret_cast<const char*>(child->content);
            else if (child->type != XML_COMMENT_NODE)
                Throw(child, "<" + Name(node) + "> holds only text");
        }
        return text;
    }

    // The items of a container (0: the layout); `panes` when it is a tab or swap control.
    void ReadChildren(xmlNode* parent, int32_t parentID, bool panes, int depth) {
        bool first = true;
        for (xmlNode* node = parent->children; node; node = node->next) {
            // Updated for every node, including whitespace, so CheckKnown's later messages point
            // at the last line read.
            fLastLine = xmlGetLineNo(node);
            if (node->type == XML_COMMENT_NODE || node->type == XML_PI_NODE) continue;
            if (node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE) {
                // Only whitespace may sit between elements; any other character refuses the
                // layout.
                for (const char* c = reinterpret_cast<const char*>(node->content); c && *c; ++c)
                    if (*c != ' ' && *c != '\t' && *c != '\n' && *c != '\r') Throw(node, "text outside an item");
                continue;
            }
            // Entity references reach here as non-element nodes and are refused.
            if (node->type != XML_ELEMENT_NODE) Throw(node, "unexpected content (entities are not read)");
            const std::string name = Name(node);
            if (name == "help") {
                CheckAttributes(node, {"id"});
                auto id = Int<int32_t>(node, "id");
                if (!id) Throw(node, "<help> needs an id");
                fSpec.helps.emplace_back(*id, Content(node));
                continue;
            }
            if (name == "edge") {
                CheckAttributes(node, {"id", "left", "right", "top", "bottom"});
                auto id = Int<int32_t>(node, "id");
                if (!id) Throw(node, "<edge> needs an id");
                fSpec.edges.emplace_back(*id, std::array<bool, 4>{Bool(node, "left").value_or(false),
                                                                  Bool(node, "right").value_or(false),
                                                                  Bool(node, "top").value_or(false),
                                                                  Bool(node, "bottom").value_or(false)});
                continue;
            }
            if (name != "item") Throw(node, "unknown element <" + name + ">");
            // depth is 0 for the layout's own children and grows by one per enclosing item; an
            // item found at depth kMaxLayoutNesting is refused.
            if (depth >= kMaxLayoutNesting) Throw(node, "items nest deeper than " + std::to_string(kMaxLayoutNesting));
            ReadItem(node, parentID, panes, first, depth);
            first = false;
        }
    }

    // The id goes into fIDs before anchors are checked. That is why an item naming itself as its
    // anchor needs the explicit *anchor == item.id test.
    void ReadItem(xmlNode* node, int32_t parentID, bool inPaneList, bool first, int depth) {
        CheckAttributes(node, {"kind", "id", "text", "width", "height", "value", "editKind", "flag", "enabled", "visible",
                               "below", "rightOf", "indent", "spacing"});
        ItemSpec item;
        item.line = xmlGetLineNo(node);
        auto kind = Attr(node, "kind");
        if (!kind) Throw(node, "<item> needs a kind");
        item.kind = FindKind(*kind);
        if (!item.kind) Throw(node, "unknown kind '" + *kind + "'");
        auto id = Int<int32_t>(node, "id");
        if (!id) Throw(node, "<item> needs an id");
        item.id = *id;
        // These two forms hand their id to selectors that take a uint16_t (see id16 in Build), so
        // the range is checked here.
        if ((item.kind->form == Form::Group16 || item.kind->form == Form::Id16) && (item.id < 0 || item.id > 0xFFFF))
            Throw(node, "a " + *kind + " id is 16-bit");
        // insert fails on any id already seen, including the reserved 1 and 2.
        if (!fIDs.insert(item.id).second) Throw(node, "duplicate id " + std::to_string(item.id));
        item.text = Attr(node, "text").value_or("");
        item.width = Size(node, "width");
        item.height = Size(node, "height");
        item.value = Attr(node, "value").value_or("");
        item.editKind = Int<int32_t>(node, "editKind").value_or(0);
        // Stored as 0 or 1.
        item.flag = Bool(node, "flag").value_or(false);
        item.enabled = Bool(node, "enabled");
        item.visible = Bool(node, "visible");
        item.below = Int<int32_t>(node, "below");
        item.rightOf = Int<int32_t>(node, "rightOf");
        item.indent = Int<int16_t>(node, "indent").value_or(0);
        item.spacing = Int<int16_t>(node, "spacing").value_or(0);
        item.parent = parentID;
        item.firstChild = first;
        // A single anchor is allowed: placement uses either SetBelowItem or SetRightItem.
        if (item.below && item.rightOf) Throw(node, "an item is placed below or right of another, not both");
        for (auto anchor : {item.below, item.rightOf})
            if (anchor && (*anchor == item.id || !fIDs.count(*anchor)))
                Throw(node, "item " + std::to_string(item.id) + " is placed relative to " + std::to_string(*anchor) +
                                ", which is not an earlier item");
        // Panes are placed by AddTabPane or AddSwapPane, so an anchor on one is refused.
        if (inPaneList && (item.below || item.rightOf)) Throw(node, "a pane is not placed relative to another item");
        // Outside a pane list only the first item of each container may have no anchor; every
        // later item needs below or rightOf.
        if (!inPaneList && !first && !item.below && !item.rightOf)
            Throw(node, "item " + std::to_string(item.id) + " needs below or rightOf");
        // Every child of a tab or swap control must be a groupBox.
        if (inPaneList && std::string(item.kind->kind) != "groupBox") Throw(node, "a pane is a groupBox");
        // Integer and Control values must be whole numbers; an empty value is allowed and
        // ValueAsInt turns it into 0. Values of other kinds, such as checkBox, are not checked
        // here.
        if (item.kind->form == Form::Integer || item.kind->form == Form::Control) {
            int32_t v = 0;
            auto [ptr, ec] = std::from_chars(item.value.data(), item.value.data() + item.value.size(), v);
            if (!item.value.empty() && (ec != std::errc() || ptr != item.value.data() + item.value.size()))
                Throw(node, "value is not a whole number: " + item.value);
        }
        // strtod has to consume the whole value. It accepts forms such as "1e3" and leading
        // whitespace, but "1.5x" stops at 'x' and is refused.
        if (item.kind->form == Form::Real && !item.value.empty()) {
            char* end = nullptr;
            std::strtod(item.value.c_str(), &end);
            if (end != item.value.c_str() + item.value.size()) Throw(node, "value is not a number: " + item.value);
        }
        // Pushed before the children are read, so a container always comes before its items, which
        // Build's byID lookup relies on.
        fSpec.items.push_back(item);
        // Children of a tabControl (the only Id16 kind) or of a swapControl are read as panes.
        ReadChildren(node, item.id, item.kind->form == Form::Id16 || std::string(item.kind->kind) == "swapControl", depth + 1);
    }

    LayoutSpec& fSpec;
    std::set<int32_t> fIDs;
    long fLastLine = 0;
};

// atoi gives 0 for text with no leading number. Integer and Control values were already checked in
// ReadItem; others, such as a checkBox value, were not.
int32_t ValueAsInt(const std::string& text) { return text.empty() ? 0 : std::atoi(text.c_str()); }

// Layout files are UTF-8: their texts reach the selectors in strings tagged UTF-8.
TXString Utf8String(const std::string& text) {
    // Converts the UTF-8 bytes to host wide text and tags the resulting string UTF-8.
    return TXString(HostWideText(text.data(), text.size(), kEncodingUTF8).c_str(), kEncodingUTF8);
}

// Makes the dialog with the calls of the creation and placement selectors.
int32_t Build(const LayoutSpec& spec) {
    using namespace hx::rows;
    const TXString title = Utf8String(spec.title), ok = Utf8String(spec.defaultText), cancel = Utf8String(spec.cancelText);
    int32_t dialog = 0;
    // The resizable form is chosen when either resize flag is set; otherwise the plain
    // CreateLayout is used.
    if (spec.resizeWidth || spec.resizeHeight) {
        if (auto fn = Fn<CreateResizableLayout>()) dialog = fn(&title, spec.help, &ok, &cancel, spec.resizeWidth, spec.resizeHeight);
    } else if (auto fn = Fn<CreateLayout>()) {
        dialog = fn(&title, spec.help, &ok, &cancel);
    }
    // A missing creation selector, or a host answer of 0, ends the build with 0 and logs nothing
    // here.
    if (!dialog) return 0;
    SimDialogs& engine = GetDialogs();
    // Filled as items are reached; since parents precede their children, byID[item.parent] always
    // finds an entry.
    std::map<int32_t, const ItemSpec*> byID;
    bool firstTop = true;
    for (const ItemSpec& item : spec.items) {
        byID[item.id] = &item;
        const TXString text = Utf8String(item.text);
        // Size limited width and height to 0..kMaxItemSide, so these casts keep their values.
        const uint16_t w = static_cast<uint16_t>(item.width), h = static_cast<uint16_t>(item.height);
        // Used where a selector takes a 16-bit id; the Reader checks that range only for the
        // Group16 and Id16 kinds.
        const uint16_t id16 = static_cast<uint16_t>(item.id);
        switch (item.kind->form) {
            case Form::Text: {
                const std::string kind = item.kind->kind;
                auto fn = kind == "pushButton" ? Fn<CreatePushButton>()
                          : kind == "checkBox" ? Fn<CreateCheckBox>()
                                               : Fn<CreateRadioButton>();
                if (fn) fn(dialog, item.id, &text);
                break;
            }
            case Form::TextWidth: if (auto fn = Fn<CreateStaticText>()) fn(dialog, item.id, &text, w); break;
            case Form::TextSize: if (auto fn = Fn<CreateEditText>()) fn(dialog, item.id, &text, w, h); break;
            case Form::Integer: if (auto fn = Fn<CreateEditInteger>()) fn(dialog, item.id, ValueAsInt(item.value), w); break;
            case Form::Real:
                if (auto fn = Fn<CreateEditReal>())
                    fn(dialog, item.id, item.editKind, item.value.empty() ? 0.0 : std::strtod(item.value.c_str(), nullptr), w);
                break;
            case Form::Group: if (auto fn = Fn<CreateGroupBox>()) fn(dialog, item.id, &text, item.flag); break;
            case Form::Group16: {
                auto fn = std::string(item.kind->kind) == "checkGroupBox" ? Fn<CreateCheckBoxGroupBox>()
                                                                          : Fn<CreateRadioButtonGroupBox>();
                if (fn) fn(dialog, id16, &text, item.flag);
                break;
            }
            case Form::Id16: if (auto fn = Fn<CreateTabControl>()) fn(dialog, id16); break;
            case Form::Sized: {
                const std::string kind = item.kind->kind;
                auto fn = kind == "listBox" ? Fn<CreateListBox>() : kind == "listBrowser" ? Fn<CreateListBrowser>()
                                                                                           : Fn<CreateCustomControl>();
                if (fn) fn(dialog, item.id, w, h);
                break;
            }
            case Form::Control:
                if (auto fn = Fn<CreateControl>())
                    fn(dialog, item.id, item.kind->controlKind, &text, static_cast<uint64_t>(static_cast<int64_t>(ValueAsInt(item.value))));
                break;
            // An absent or zero width is passed as 0xFFFF; any other width is passed unchanged.
            case Form::Width: if (auto fn = Fn<CreateColorPopup>()) fn(dialog, item.id, item.width ? w : 0xFFFF); break;
            case Form::Plain: {
                const std::string kind = item.kind->kind;
                auto fn = kind == "swapControl" ? Fn<CreateSwapControl>() : kind == "patternPopup" ? Fn<CreatePatternPopup>()
                          : kind == "lineStylePopup" ? Fn<CreateLineStylePopup>() : kind == "lineWeightPopup" ? Fn<CreateLineWeightPopup>()
                                                                                                             : Fn<CreateLineAttributePopup>();
                if (fn) fn(dialog, item.id);
                break;
            }
            // The class popup is made by the host's slot 371, which fills it with the classes.
            case Form::ClassPopup: SimHost::Get().SDK()->CreateClassPullDownMenu(dialog, item.id, item.width); break;
            case Form::Engine:
                // The engine makes these kinds itself, and the layout's width and height are
                // written straight onto the new item. A null result leaves the item unmade and
                // unsized.
                if (SimDialogItem* made = engine.CreateItem(dialog, item.id, item.kind->kind, item.text, "layout", kEncodingUTF8)) {
                    made->width = item.width;
                    made->height = item.height;
                }
                break;
        }
        const std::string kind = item.kind->kind;
        // A value on a checkbox or radio kind sets its first state: any nonzero number gives true,
        // e.g. value="2", and "0" gives false.
        if (!item.value.empty() && (kind == "checkBox" || kind == "radioButton" || kind == "checkGroupBox" || kind == "radioGroupBox"))
            if (auto fn = Fn<SetBooleanItem>()) fn(dialog, item.id, ValueAsInt(item.value) != 0);
        // Placement.
        const ItemSpec* container = item.parent ? byID[item.parent] : nullptr;
        const std::string containerKind = container ? container->kind->kind : "";
        // Placement goes by priority: pane of a tab, pane of a swap, below, right of, first of its
        // group, and last first of the layout.
        if (containerKind == "tabControl") {
            if (auto fn = Fn<AddTabPane>()) fn(dialog, static_cast<uint16_t>(container->id), id16);
        } else if (containerKind == "swapControl") {
            if (auto fn = Fn<AddSwapPane>()) fn(dialog, container->id, item.id);
        } else if (item.below) {
            if (auto fn = Fn<SetBelowItem>()) fn(dialog, *item.below, item.id, static_cast<uint16_t>(item.indent), static_cast<uint16_t>(item.spacing));
        } else if (item.rightOf) {
            if (auto fn = Fn<SetRightItem>()) fn(dialog, *item.rightOf, item.id, static_cast<uint16_t>(item.indent), static_cast<uint16_t>(item.spacing));
        } else if (container) {
            if (auto fn = Fn<SetFirstGroupItem>()) fn(dialog, container->id, item.id);
        } else if (firstTop) {
            if (auto fn = Fn<SetFirstLayoutItem>()) fn(dialog, item.id);
        }
        // Cleared by any top-level item, anchored or not, so SetFirstLayoutItem is called at most
        // once.
        if (!container) firstTop = false;
        // Items are enabled and shown by default, so only an explicit false causes a call.
        if (item.enabled && !*item.enabled)
            if (auto fn = Fn<EnableItem>()) fn(dialog, item.id, 0);
        if (item.visible && !*item.visible)
            if (auto fn = Fn<ShowItem>()) fn(dialog, item.id, 0);
    }
    // Help texts and edge bindings come after all items are made, so they may name any item,
    // including one defined after them.
    for (const auto& [id, help] : spec.helps) {
        const TXString text = Utf8String(help);
        if (auto fn = Fn<SetHelpText>()) fn(dialog, id, &text);
    }
    for (const auto& [id, e] : spec.edges)
        if (auto fn = Fn<SetEdgeBinding>()) fn(dialog, id, e[0], e[1], e[2], e[3]);
    return dialog;
}

// libxml2 is never to read another file or the network for a layout.
xmlParserInputPtr RefuseExternalEntity(const char*, const char*, xmlParserCtxtPtr) { return nullptr; }

}  // namespace

// True exactly for the names in kKinds, compared with their case.
bool IsLayoutItemKind(std::string_view kind) { return FindKind(kind) != nullptr; }

int32_t LoadDialogLayout(std::string_view xml, const std::string& source) {
    SimDialogs& engine = GetDialogs();
    // libxml2's loader is process-wide and is set again on every load; returning null from it
    // keeps the parser from opening any other resource.
    xmlSetExternalEntityLoader(&RefuseExternalEntity);
    // xmlCtxtReadMemory takes an int length, so larger input is refused before the cast.
    if (xml.size() > static_cast<size_t>(INT32_MAX)) {
        engine.LogMessage(source + ":0: the file is too large");
        return 0;
    }
    xmlDocPtr doc = nullptr;
    {
        // The read errors are consulted only inside this block, before any layout reading begins.
        SimXMLReadErrors errors;
        xmlParserCtxtPtr parser = xmlNewParserCtxt();
        int reached = 0;  // the line the parser stopped on
        if (parser) {
            doc = xmlCtxtReadMemory(parser, xml.data(), static_cast<int>(xml.size()), source.c_str(), nullptr,
                                    XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
            // Taken before the context is freed; it gives the line when a decoding failure reports
            // none.
            reached = parser->input ? parser->input->line : 0;
            xmlFreeParserCtxt(parser);
        }
        // Bytes that do not decode refuse the file however much of it parsed; the cause is what
        // the one line says, at the line the decoding stopped on.
        if (!doc || errors.Failed()) {
            xmlFreeDoc(doc);
            const std::string& message = errors.Failed() ? errors.Failure() : errors.FirstFatal();
            const int line = errors.Failed() ? (errors.FailureLine() ? errors.FailureLine() : reached) : errors.FirstFatalLine();
            // An empty message falls back to "not well-formed XML".
            engine.LogMessage(source + ":" + std::to_string(line) + ": " + (message.empty() ? "not well-formed XML" : message));
            return 0;
        }
    }
    LayoutSpec spec;
    int32_t dialog = 0;
    try {
        if (doc->intSubset || doc->extSubset)
            throw LayoutError{doc->intSubset ? xmlGetLineNo(reinterpret_cast<xmlNode*>(doc->intSubset)) : 1,
                              "a layout has no DTD"};
        xmlNode* root = xmlDocGetRootElement(doc);
        if (!root) throw LayoutError{1, "no root element"};
        // The Reader's throw skips Build, so no selector is called for a refused layout.
        Reader(spec).ReadLayout(root);
        dialog = Build(spec);
    } catch (const LayoutError& error) {
        engine.LogMessage(source + ":" + std::to_string(error.line) + ": " + error.message);
        dialog = 0;
    }
    // Freed on both the success and the refusal path. Build has already run by then and works only
    // on the strings copied into spec.
    xmlFreeDoc(doc);
    return dialog;
}

// Reads the whole file as bytes and names the file in every message.
int32_t LoadDialogLayoutFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        GetDialogs().LogMessage(file.string() + ":0: cannot be read");
        return 0;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return LoadDialogLayout(bytes.str(), file.string());
}

namespace {

// A layout file in the engine's form starts with its XML; a ".dv" file in any other form is a
// layout script.
bool IsLayoutScript(const std::filesystem::path& file, std::string_view bytes) {
    // Lowercased so that ".DV" and ".Dv" also count.
    std::string extension = file.extension().string();
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (extension != ".dv") return false;
    // A UTF-8 byte order mark is skipped before looking for the first character.
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    const size_t first = bytes.find_first_not_of(" \t\r\n");
    // A ".dv" file that is empty or all whitespace counts as a script; one whose first non-blank
    // character is '<' is read as XML.
    return first == std::string_view::npos || bytes[first] != '<';
}

}  // namespace

// Resolves the path through the resources, then loads the file either as XML or as a layout
// script.
int32_t CreateLayoutFromResourcePath(const char* path) {
    if (!path) return 0;
    std::optional<std::filesystem::path> file = GetResources().Resolve(path);
    if (!file) {
        // The message names the path as given, since nothing was resolved.
        GetDialogs().LogMessage(std::string(path) + ":0: no such layout resource");
        return 0;
    }
    std::ifstream in(*file, std::ios::binary);
    if (!in) {
        GetDialogs().LogMessage(file->string() + ":0: cannot be read");
        return 0;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    const std::string text = bytes.str();
    // Every file that is not a ".dv" script, whatever its extension, is parsed as an XML layout.
    if (!IsLayoutScript(*file, text)) return LoadDialogLayout(text, file->string());
    // The script's strings are searched first in the top folder the path names.
    const std::string_view whole(path);
    // The text before the first '/', e.g. "Dialogs/Main.dv" gives "Dialogs". A path without '/'
    // gives the whole path, because substr(0, npos) takes everything.
    const std::string topFolder(whole.substr(0, whole.find('/')));
    return RunLayoutScript(text, file->string(), topFolder);
}

}  // namespace KorvaneSim
