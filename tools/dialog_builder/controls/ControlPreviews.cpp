// The previews the fifteen definitions draw into their plug-in object, in the object's own
// coordinates: the origin is the control's top-left corner and the control extends to negative y.
// Each starts with the id label and ends by handing its caption to the host and attaching links.
#include <cmath>
#include <cstdlib>

#include "foundation/math/KVPoint2D.h"
#include "foundation/objects/KVArcObj.h"
#include "foundation/objects/KVLine2DObj.h"
#include "foundation/objects/KVObjectAttr.h"
#include "foundation/objects/KVPolygon2DObj.h"
#include "sdk/HXObjectOperations.h"
#include "sdk/HostCallback.h"
#include "tools/dialog_builder/controls/CDBControl.h"
#include "tools/dialog_builder/controls/ControlDefinitions.h"
#include "tools/dialog_builder/library/walks/CNameTools.h"

namespace RavidiDorodur::Controls::Definition {

using KVFC::Math::KVPoint2D;

namespace {

// The stored visible size: truncated toward zero, held within the 32-bit range.
int32_t Whole(double value) {
    if (!(value == value)) return 0;
    const double t = std::trunc(value);
    if (t <= -2147483648.0) return INT32_MIN;
    if (t >= 2147483647.0) return INT32_MAX;
    return static_cast<int32_t>(t);
}

TXString QuotedLabel(const CControlData& data) { return Library::CNameTools(data.label).GetQuotedText(); }

}  // namespace

// A caption that stays, measured in place and drawn as an outline; the size is w + extra by h.
#define QB_STAYING_CAPTION(text, extraWidth)      \
    DrawIDLabel();                                \
    const QNObjectHandle caption = MakeCaption(text); \
    double w = 0, h = 0;                          \
    MeasureObject(caption, w, h);                 \
    fData.__fVisControlWidth = Whole(w + (extraWidth)); \
    fData.__fVisControlHeight = Whole(h);         \
    DrawFrame(caption, false)

void CCheckButtonControl::DrawPreview() {
    QB_STAYING_CAPTION(QuotedLabel(fData), 1.5 * h);
    DrawFrame(MakeFrame(h, h), true);
    if (fData.bValue) {
        const double m = h / 10;
        DrawFrame(KVFC::KVObjects::KVLine2DObj(m, -m, h - m, -(h - m)).GetHandle(), false);
        DrawFrame(KVFC::KVObjects::KVLine2DObj(h - m, -m, m, -(h - m)).GetHandle(), false);
    }
    HX_MoveObject(gCurrentHostCallback, caption, 1.5 * h, 0);
    FinishPreview(caption);
}

void CRadioButtonControl::DrawPreview() {
    QB_STAYING_CAPTION(QuotedLabel(fData), 1.5 * h);
    const KVPoint2D centre(h / 2, -h / 2);
    DrawFrame(KVFC::KVObjects::KVArcObj(centre, h / 2).GetHandle(), true);
    if (fData.bValue) {
        const QNObjectHandle dot = KVFC::KVObjects::KVArcObj(centre, h / 2 - h / 5).GetHandle();
        DrawFrame(dot, true);
        KVFC::KVObjects::KVObjectAttr(dot).SetFillBackColor(NearestPaletteColor(0, 0, 0));
    }
    HX_MoveObject(gCurrentHostCallback, caption, 1.5 * h, 0);
    FinishPreview(caption);
}

void CPushButtonControl::DrawPreview() {
    DrawIDLabel();
    // The grey shape is made before the caption, so that the caption is drawn over it.
    KVFC::KVObjects::KVPolygon2DObj outline;
    for (int i = 0; i < 8; ++i) outline.AddCornerVertex(0, 0, false);
    outline.SetClosed(true);
    DrawFrame(outline.GetHandle(), true);
    const QNObjectHandle caption = MakeCaption(QuotedLabel(fData));
    double w = 0, h = 0;
    MeasureObject(caption, w, h);
    fData.__fVisControlWidth = Whole(w + 2 * h / 5);
    fData.__fVisControlHeight = Whole(h);
    DrawFrame(caption, false);
    HX_MoveObject(gCurrentHostCallback, caption, h / 5, 0);
    // A rectangle with cut corners.
    const double W = fData.__fVisControlWidth;
    const double H = fData.__fVisControlHeight;
    const double d = fData.__fVisControlHeight / 3;
    const KVPoint2D corners[8] = {{0, -d}, {d, 0}, {W - d, 0}, {W, -d}, {W, d - H}, {W - d, -H}, {d, -H}, {0, d - H}};
    for (size_t i = 0; i < 8; ++i) outline.SetCornerVertex(i, corners[i], false);
    FinishPreview(caption);
}

void CStaticTextControl::DrawPreview() {
    QB_STAYING_CAPTION(QuotedLabel(fData), 0);
    FinishPreview(caption);
}

void CSeparatorControl::DrawPreview() {
    QB_STAYING_CAPTION(fData.type, 0);
    FinishPreview(caption);
}

#undef QB_STAYING_CAPTION

void CEditControl::DrawPreview() {
    DrawIDLabel();
    const int32_t lines = fData.ctrlLinesCnt.ToInt();
    double w = 0, h = 0;
    MeasureCaption(fData.type, w, h);
    fData.__fVisControlWidth = Whole(w);
    fData.__fVisControlHeight = Whole(lines > 1 ? h * 5 : h * 1);
    DrawFrame(MakeFrame(fData.__fVisControlWidth, fData.__fVisControlHeight), false);
    const QNObjectHandle caption = MakeCaption(fData.type);
    DrawFrame(caption, true);
    FinishPreview(caption);
}

// A solid frame of the size and a plain caption of the text, for the controls that only show
// their kind: the measuring caption goes, a second one stays.
#define QB_BOX_PREVIEW(Class, text, widthFactor, heightFactor)                                      \
    void Class::DrawPreview() {                                                                     \
        DrawIDLabel();                                                                              \
        double w = 0, h = 0;                                                                        \
        const TXString caption_text = (text);                                                       \
        MeasureCaption(caption_text, w, h);                                                         \
        fData.__fVisControlWidth = Whole((widthFactor) * w);                                        \
        fData.__fVisControlHeight = Whole((heightFactor) * h);                                      \
        StyleSolid(MakeFrame(fData.__fVisControlWidth, fData.__fVisControlHeight));                 \
        const QNObjectHandle caption = MakeCaption(caption_text);                                   \
        StylePlain(caption);                                                                        \
        FinishPreview(caption);                                                                     \
    }

QB_BOX_PREVIEW(CPopupControl, fData.type, 1, 1)
QB_BOX_PREVIEW(CSliderControl, fData.type, 1, 1)
QB_BOX_PREVIEW(CCustomControl, fData.type, 2, 5)
QB_BOX_PREVIEW(CListControl, fData.type, 2, 5)
QB_BOX_PREVIEW(CSymbolDisplayControl, fData.type, 2, 5)
QB_BOX_PREVIEW(CTreeControl, fData.type, 2, 5)
QB_BOX_PREVIEW(CImagePanelControl, TXString("<image panel>"), 1, 1)
QB_BOX_PREVIEW(CImagePopupControl, TXString("<image popup>"), 1, 1)

#undef QB_BOX_PREVIEW

// A frame around the group's content, as large as its size handle says and at least as large as
// its caption; the size handle is then set to the frame's corner.
void CGroupControl::DrawPreview() {
    DrawIDLabel();
    double w = 0, h = 0;
    MeasureCaption(fData.type, w, h);
    const double e = h / 2;
    double W = e + fData.controlPoint2.x;
    double H = e + std::fabs(fData.controlPoint2.y);
    if (w > W) W = w;
    if (h > H) H = h;
    fData.__fVisControlWidth = Whole(W);
    fData.__fVisControlHeight = Whole(H);
    const QNObjectHandle frame = MakeFrame(fData.__fVisControlWidth, fData.__fVisControlHeight);
    DrawFrame(frame, false);
    QNObjectHandle caption = nullptr;
    if (fData.hasFrame) {
        caption = MakeCaption(fData.type);
        DrawFrame(caption, true);
    } else {
        KVFC::KVObjects::KVObjectAttr attr(frame);
        attr.SetPenSolid();
        attr.SetFillNone();
        attr.SetPenForeColor(NearestPaletteColor(255, 0, 0));
    }
    if (caption) {
        FinishPreview(caption);
    } else if (GetControl()) {
        GetControl()->UpdateLinks();
    }
    fData.controlPoint2.SetPoint(fData.__fVisControlWidth - e, -(fData.__fVisControlHeight - e));
}

}  // namespace RavidiDorodur::Controls::Definition
