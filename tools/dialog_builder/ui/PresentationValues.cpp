#include "tools/dialog_builder/ui/PresentationValues.h"

#include "sdk/TextSplitting.h"
#include "tools/dialog_builder/controls/ControlTextForms.h"

namespace RavidiDorodur::UI {

using Controls::DecodeListText;
using Controls::EncodeListText;

namespace {

const char* FlagText(bool flag) { return flag ? "TRUE" : "FALSE"; }
bool IsTrueText(const TXString& text) { return text.CompareNoCase("TRUE") == 0; }

void AppendNumber(TXString& out, int32_t value) { out.AppendInt(value); }

}  // namespace

std::vector<TXString> ParseListText(const TXString& text) {
    std::vector<TXString> pieces;
    SplitStringAtChars(text, pieces, ";", 1);
    for (TXString& piece : pieces) piece = DecodeListText(piece);
    return pieces;
}

TXString FormatListText(const std::vector<TXString>& choices) {
    TXString out;
    for (const TXString& choice : choices) {
        out.AppendCString(EncodeListText(choice).GetCharPtr());
        out.AppendChar(';');
    }
    return out;
}

SListBrowserValues ParseListBrowserText(const TXString& text) {
    SListBrowserValues values;
    std::vector<TXString> pieces;
    SplitStringAtChars(text, pieces, ";", 1);
    if (pieces.size() > 0) values.firstFlag = IsTrueText(pieces[0]);
    if (pieces.size() > 1) values.secondFlag = IsTrueText(pieces[1]);
    std::vector<TXString> parts, itemTexts, fields;
    for (size_t p = 3; p < pieces.size(); ++p) {
        SListBrowserColumn column;
        column.name = "column";
        SplitStringAtChars(pieces[p], parts, ".", 1);
        if (parts.size() > 0 && parts[0].GetLength() != 0) column.name = DecodeListText(parts[0]);
        if (parts.size() > 1 && parts[1].GetLength() != 0) column.width = parts[1].ToInt();
        if (parts.size() > 2) column.kind = parts[2].ToInt();
        for (const TXString& part : parts) {
            if (part.GetLength() == 0 || part.GetCharPtr()[0] != '[') continue;
            SplitStringAtChars(part.Mid(1), itemTexts, "]", 1);
            for (const TXString& itemText : itemTexts) {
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
    TXString out;
    out.AppendCString(FlagText(values.firstFlag));
    out.AppendChar(';');
    out.AppendCString(FlagText(values.secondFlag));
    out.AppendCString(";FALSE;");
    for (const SListBrowserColumn& column : values.columns) {
        out.AppendCString(EncodeListText(column.name).GetCharPtr());
        out.AppendChar('.');
        AppendNumber(out, column.width);
        out.AppendChar('.');
        AppendNumber(out, column.kind);
        out.AppendChar('.');
        if (!column.items.empty()) {
            out.AppendChar('[');
            for (const SListBrowserColumnItem& item : column.items) {
                out.AppendCString(EncodeListText(item.name).GetCharPtr());
                out.AppendChar(',');
                out.AppendCString(FlagText(item.flag));
                out.AppendChar(',');
                AppendNumber(out, item.firstValue);
                out.AppendChar(',');
                AppendNumber(out, item.secondValue);
                out.AppendChar(']');
            }
        }
        out.AppendChar(';');
    }
    return out;
}

}  // namespace RavidiDorodur::UI
