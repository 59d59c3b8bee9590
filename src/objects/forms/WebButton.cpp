/*
 * Implements check boxes, radio buttons and push buttons as one class whose kind member selects
 * the behaviour. Three tool factories create the objects, and a registrar makes them known to the
 * program. Drawing and resizing branch on kind, with check boxes and radio buttons held to a fixed
 * size. The meaning of state depends on kind as well: a tick for the first two, the button type
 * for the third. Clone and Serialize carry the fields over to a copy or a record, so a new field
 * has to be added to both.
 */
#include "objects/forms/WebButton.h"

#include <wx/dc.h>
#include <wx/font.h>
#include <wx/renderer.h>

#include <algorithm>
#include <memory>

#include "document/ObjectKindRegistry.h"
#include "foundation/ArchiveVersion.h"
#include "foundation/Border.h"
#include "foundation/FileVersions.h"
#include "foundation/Geometry.h"
#include "foundation/wxSerialize.h"
#include "objects/forms/FormFieldLook.h"
#include "objects/forms/NativeLook.h"

wxIMPLEMENT_DYNAMIC_CLASS(CWebButton, CZelvanObject);

namespace
{
// A new check box or radio button takes the size browsers give it.
CZelvanObject* NewCheckbox(const wxRect& rect, int, CZelvanView*)
{
    // Only the corner of the drawn rectangle counts: one of 100 by 30 at (40, 60) yields a 13 by
    // 13 box at (40, 60).
    return new CWebButton(wxRect(rect.GetTopLeft(), wxSize(CWebButton::ChoiceSize, CWebButton::ChoiceSize)),
                          CWebButton::KindCheckbox);
}

CZelvanObject* NewRadioButton(const wxRect& rect, int, CZelvanView*)
{
    return new CWebButton(wxRect(rect.GetTopLeft(), wxSize(CWebButton::ChoiceSize, CWebButton::ChoiceSize)),
                          CWebButton::KindRadioButton);
}

CZelvanObject* NewPushButton(const wxRect& rect, int, CZelvanView*)
{
    return new CWebButton(rect, CWebButton::KindPushButton);
}

CObjectKind WebButtonKind()
{
    // The class is registered once without a tool of its own; the three tools then differ only in
    // their factory, which fixes the kind.
    CObjectKind kind = MakeObjectKind<CWebButton>(NoToolID, "Button", 8, nullptr);
    kind.AddTool(16007, &NewCheckbox, nullptr);
    kind.AddTool(16008, &NewRadioButton, nullptr);
    kind.AddTool(16010, &NewPushButton, nullptr);
    return kind;
}

// A namespace-scope constant, so its constructor runs during static initialisation without anyone
// calling it.
const CObjectKindRegistrar s_webButtonKind(WebButtonKind());
} // namespace

CWebButton::CWebButton()
{
    Initialize();
    // Must follow Initialize, which sets the kind to check box.
    kind = KindPushButton;
}

CWebButton::CWebButton(const wxRect& rect, int kind)
    : CWebFormField(rect)
{
    Initialize();
    // The parameter hides the member, hence this->. Initialize has just reset kind and state, so
    // the assignments from here on have to come after it.
    this->kind = kind;
    if (kind == KindPushButton)
    {
        reservedText.clear();
        value = "Submit";
        state = TypeSubmit;
    }
    else
        value = "on";
}

CWebButton::~CWebButton() = default;

wxColour CWebButton::ButtonFaceColour()
{
    return wxColour(240, 240, 240);
}

wxColour CWebButton::ButtonTextColour()
{
    return wxColour(0, 0, 0);
}

void CWebButton::Initialize()
{
    // Assigning through a base reference resets just that base's fields; the position and the
    // other members of the object stay as they are.
    static_cast<CFieldValidation&>(*this) = CFieldValidation();
    static_cast<CFormFieldLook&>(*this) = CFormFieldLook();
    reservedText = "Button";
    state = 0;
    kind = KindCheckbox;

    // Fixed colours rather than the desktop's, so that a button looks and
    // publishes alike everywhere.
    TextColor = ButtonTextColour();
    // DrawPushButton compares the background with this same colour to decide on the native look,
    // so both must keep using ButtonFaceColour.
    BackgroundColor = ButtonFaceColour();
    BorderColor = wxColour(166, 166, 166);
    BackgroundImage.clear();
    BorderWidth = 1;
    BorderStyle = 3;
}

wxString CWebButton::GetName()
{
    // A kind outside the enum, which a record can contain, falls to the default and counts as a
    // push button, as it does in Draw and MoveTo.
    switch (kind)
    {
    case KindCheckbox:
        return "Checkbox";
    case KindRadioButton:
        return "RadioButton";
    default:
        return "Button";
    }
}

int CWebButton::GetImageIndex()
{
    switch (kind)
    {
    case KindCheckbox:
        return 9;
    case KindRadioButton:
        return 10;
    default:
        return 8;
    }
}

// ---------------------------------------------------------------------------
// Size

void CWebButton::MoveTo(wxRect const& rect, CZelvanView* view)
{
    wxRect moved = rect;
    // The position is honoured but the size is not: a check box dragged out to 50 by 20 stays 13
    // by 13.
    if (kind == KindCheckbox || kind == KindRadioButton)
    {
        moved.width = ChoiceSize;
        moved.height = ChoiceSize;
    }
    CZelvanObject::MoveTo(moved, view);
}

// ---------------------------------------------------------------------------
// Drawing

void CWebButton::Draw(wxDC* dc)
{
    if (!dc)
        return;
    // Normalizing a copy leaves the stored rectangle untouched by painting. The shadow comes next
    // so that the control covers it.
    wxRect r = Rect;
    NormalizeRect(r);
    DrawBoxShadow(dc);
    if (kind == KindCheckbox || kind == KindRadioButton)
        DrawChoice(dc, r);
    else
        DrawPushButton(dc, r);
}

// The control as browsers draw it, at the size they give it, in the box's
// top-left corner.
void CWebButton::DrawChoice(wxDC* dc, const wxRect& rect)
{
    // The outline's pen covers the end row and column as well.
    const wxRect box(rect.GetTopLeft(), wxSize(ChoiceSize - 1, ChoiceSize - 1));
    const bool checked = state != 0;
    const wxColour accent(0, 117, 255);
    dc->SetPen(wxPen(checked ? accent : wxColour(118, 118, 118)));
    // Only a checked check box is filled with the accent colour. A radio button stays white inside
    // and gets an accent dot below.
    dc->SetBrush(kind == KindCheckbox && checked ? wxBrush(accent) : *wxWHITE_BRUSH);
    if (kind == KindCheckbox)
        dc->DrawRoundedRectangle(box, 2);
    else
        dc->DrawEllipse(box);
    if (!checked)
        return;
    if (kind == KindCheckbox)
    {
        // The tick is two strokes that meet at (5, 8) within the box, starting at (3, 6) and
        // ending at (9, 3).
        dc->SetPen(wxPen(*wxWHITE, 2));
        dc->DrawLine(box.x + 3, box.y + 6, box.x + 5, box.y + 8);
        dc->DrawLine(box.x + 5, box.y + 8, box.x + 9, box.y + 3);
    }
    else
    {
        dc->SetBrush(wxBrush(accent));
        dc->DrawEllipse(wxRect(box.x + 3, box.y + 3, 7, 7));
    }
}

void CWebButton::DrawPushButton(wxDC* dc, wxRect r)
{
    // The first matching case wins. A corner radius leads to the fill effect. The native look
    // needs no border style, the untouched face colour, no image, no style and a window to render
    // for; if one of these fails, a borderless button gets its background and a thin black
    // outline. The last case draws the background and the configured border.
    const int borderStyle = GetBorderStyle();
    if (BorderRadius != 0)
        DrawFillEffect(dc, r);
    else if (borderStyle == 0 && BackgroundColor == ButtonFaceColour() && BackgroundMode != 2 &&
             BackgroundImage.empty() && Style.empty() && NativeRendererWindow(dc))
        wxRendererNative::Get().DrawPushButton(NativeRendererWindow(dc), *dc, r, 0);
    else if (borderStyle == 0)
    {
        DrawBackground(*this, dc, r);
        dc->SetBrush(*wxTRANSPARENT_BRUSH);
        dc->SetPen(*wxBLACK_PEN);
        dc->DrawRectangle(r);
    }
    else
    {
        DrawBackground(*this, dc, r);
        const int width = GetBorderWidth();
        if (width > 0)
        {
            // Grows the rectangle by one pixel on each side: 100 by 30 at (10, 10) becomes 102 by
            // 32 at (9, 9). Taking r by value keeps this from the caller.
            r.Inflate(1);
            CBorder border;
            border.SetWidth(width);
            border.SetColor(GetBorderColor());
            border.SetStyle(borderStyle);
            border.SetRadius(GetBorderRadius());
            border.Draw(dc, r);
        }
    }
    if (r.width <= 0 || r.height <= 0)
        return;

    std::unique_ptr<wxFont> font = MakeFont(*this);
    dc->SetFont(*font);
    dc->SetTextForeground(TextColor.IsOk() ? TextColor : ButtonTextColour());
    dc->SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    // Cuts off a caption wider than the button. The region is removed again at the end, or
    // whatever is drawn next on this context would be clipped too.
    dc->SetClippingRegion(r);
    dc->DrawLabel(value, r, wxALIGN_CENTER_HORIZONTAL | wxALIGN_CENTER_VERTICAL);
    // Selecting the null font gives the context its original font back before the local font
    // object is destroyed.
    dc->SetFont(wxNullFont);
    dc->DestroyClippingRegion();
}

// ---------------------------------------------------------------------------
// Copies

CZelvanObject* CWebButton::Clone(CZelvanDoc* document, CZelvanPageItem* item)
{
    // The kind given here is only a starting point; the real one is assigned below, together with
    // the state.
    CWebButton* copy = new CWebButton(Rect, KindCheckbox);
    CloneBaseMembers(copy);
    CopyFieldTo(*copy);
    copy->reservedText = reservedText;
    copy->state = state;
    copy->kind = kind;
    copy->Events = Events;
    return PlaceClone(copy, document, item);
}

// ---------------------------------------------------------------------------
// The record: the base record, the button's fields with second copies of
// some base fields (which win on reading), and from a later version the
// bubble look and the validation mode.

bool CWebButton::Serialize(wxSerialize& archive)
{
    if (!CZelvanObject::Serialize(archive))
        return false;
    const bool storing = archive.IsStoring();
    // One sequence serves both reading and writing, so the order of these calls is the record's
    // layout. Moving, removing or inserting an item would shift everything after it in existing
    // records.
    auto item = [&](auto& field) { archive.Transfer(field); };

    item(inputName);
    item(reservedText);
    item(value);
    item(state);
    item(kind);
    item(TabIndex);
    item(disabled);
    item(accessKey);
    item(title);
    SerializeFontAndColors(archive);
    SerializeBorder(archive);
    item(Repeat);
    item(HorizontalAlignment);
    item(VerticalAlignment);
    item(required);
    item(errorText);
    // Two switches that are stored as false and ignored on reading. They hold their places in the
    // record, so both transfers have to stay.
    bool obsolete = false;
    item(obsolete);
    obsolete = false;
    item(obsolete);

    // Writing includes this part unconditionally. For an older record it is skipped, and the
    // bubble style and validation mode keep the values they had before the read.
    if (storing || GetArchiveBodyVersion(archive) >= BodyVersionButtonValidation)
    {
        SerializeBubbleStyle(archive);
        item(validationMode);
    }
    // The cached image may belong to the contents before the read, so it is dropped.
    if (!storing)
        backgroundImageCache = wxImage();
    return archive.IsOk();
}
