/*
 * Reads and writes the two text forms declared in the header. It splits them with
 * SplitStringAtChars, decodes names with DecodeListText when reading and encodes them with
 * EncodeListText when writing. Each Parse function starts from default-filled structs and fills
 * only what the text holds, so a short text still gives a complete value.
 */
#include "tools/dialog_builder/ui/PresentationValues.h"

#include "sdk/TXStringBuilder.h"
#include "sdk/TextSplitting.h"
#include "tools/dialog_builder/controls/ControlTextForms.h"

namespace RavidiDorodur::UI {

using Controls::DecodeListText;
using Controls::EncodeListText;

namespace {

const char* FlagText(bool flag) { return flag ? "TRUE" : "FALSE"; }
// Any text other than "TRUE", in any case, reads as false. This includes an empty field.
bool IsTrueText(const TXString& text) { return text.CompareNoCase("TRUE") == 0; }


}  // namespace

std::vector<TXString> ParseListText(const TXString& text) {
    std::vector<TXString> pieces;
    SplitStringAtChars(text, pieces, ";", 1);
    for (TXString& piece : pieces) piece = DecodeListText(piece);
    return pieces;
}

TXString FormatListText(const std::vector<TXString>& choices) {
    TXStringBuilder out;
    // Every choice, the last one included, is followed by ';'. For example, {"Red","Blue"} gives
    // "Red;Blue;" when encoding leaves both names unchanged, and an empty vector gives an empty
    // text.
    for (const TXString& choice : choices) out.Add(EncodeListText(choice)).Add(';');
    return out.Make();
}

SListBrowserValues ParseListBrowserText(const TXString& text) {
    SListBrowserValues values;
    std::vector<TXString> pieces;
    SplitStringAtChars(text, pieces, ";", 1);
    if (pieces.size() > 0) values.firstFlag = IsTrueText(pieces[0]);
    if (pieces.size() > 1) values.secondFlag = IsTrueText(pieces[1]);
    std::vector<TXString> parts, itemTexts, fields;
    // Piece 2 is skipped because it is the third flag, which the writer always sets to FALSE.
    // Columns therefore start at piece 3.
    for (size_t p = 3; p < pieces.size(); ++p) {
        SListBrowserColumn column;
        column.name = "column";
        // A column piece splits at '.' into its name, width, kind and item block. For example,
        // "Name.60.0.[a,TRUE,0,1]" gives the parts Name, 60, 0 and "[a,TRUE,0,1]".
        SplitStringAtChars(pieces[p], parts, ".", 1);
        if (parts.size() > 0 && parts[0].GetLength() != 0) column.name = DecodeListText(parts[0]);
        // Only the name and the width check for an empty field. The kind is converted as it
        // stands.
        if (parts.size() > 1 && parts[1].GetLength() != 0) column.width = parts[1].ToInt();
        if (parts.size() > 2) column.kind = parts[2].ToInt();
        for (const TXString& part : parts) {
            // Every part that starts with '[' is read as an item block, not only the fourth part.
            // The leading '[' is dropped and the rest is split at ']', so each ']' ends one item.
            if (part.GetLength() == 0 || part.GetCharPtr()[0] != '[') continue;
            SplitStringAtChars(part.Mid(1), itemTexts, "]", 1);
            for (const TXString& itemText : itemTexts) {
                // The fields are name, flag, first value and second value. For example,
                // "b,FALSE,2,0" gives item b, false, 2, 0, and any missing trailing fields keep
                // their defaults.
                SplitStringAtChars(itemText, fields, ",", 1);
                SListBrowserColumnItem item;
                if (fields.size() > 0) item.name = DecodeListText(fields[0]);
                if (fields.size() > 1) item.flag = IsTrueText(fields[1]);
                if (fields.size() > 2) item.firstValue = fields[2].ToInt();
                if (fields.size() > 3) item.secondValue = fields[3].ToInt();
                column.items.push_back(item);
            }
        }
        values.columns.push_back(column);
    }
    return values;
}

TXString FormatListBrowserText(const SListBrowserValues& values) {
    TXStringBuilder out;
    // The third flag is always written as FALSE, which matches the piece that the parser skips.
    out.Add(FlagText(values.firstFlag)).Add(';').Add(FlagText(values.secondFlag)).Add(";FALSE;");
    for (const SListBrowserColumn& column : values.columns) {
        // Width and kind are always written, and a '.' follows the kind even when there are no
        // items. A column with no items therefore ends as "Name.60.0.;".
        out.Add(EncodeListText(column.name)).Add('.').AddInt(column.width).Add('.').AddInt(column.kind).Add('.');
        if (!column.items.empty()) {
            // '[' is written once before the first item and ']' after each item, which is the
            // shape the parser's split at ']' expects.
            out.Add('[');
            for (const SListBrowserColumnItem& item : column.items) {
                out.Add(EncodeListText(item.name)).Add(',').Add(FlagText(item.flag)).Add(',');
                out.AddInt(item.firstValue).Add(',').AddInt(item.secondValue).Add(']');
            }
        }
        out.Add(';');
    }
    return out.Make();
}

}  // namespace RavidiDorodur::UI
