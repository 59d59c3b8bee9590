/*
 * Builds, draws, copies and stores a single-line input field. Both constructors go through
 * CommonConstruct, so a clone starts from a full set of defaults before its fields are
 * overwritten. Draw paints the shadow, the box and one line of text, which is the placeholder when
 * only that is set and GetShownText otherwise. Serialize reads and writes with one sequence of
 * calls, so that sequence is the record's format.
 */
#include "objects/forms/WebEditbox.h"

#include <wx/dc.h>
#include <wx/font.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "document/ObjectKindRegistry.h"
#include "foundation/ArchiveVersion.h"
#include "foundation/FileVersions.h"
#include "foundation/Geometry.h"
#include "foundation/wxSerialize.h"
#include "platform/PageFonts.h"
#include "platform/PageTextDC.h"
#include "platform/PageTextPainter.h"

wxIMPLEMENT_DYNAMIC_CLASS(CWebEditbox, CZelvanObject);

// The name and the 11 repeat what GetName and GetImageIndex return, and the inspector rows pass
// 16005 too, so these change together.
REGISTER_OBJECT_KIND(CWebEditbox, 16005, "Editbox", 11, nullptr);

CWebEditbox::CWebEditbox()
{
    CommonConstruct();
}

CWebEditbox::CWebEditbox(const wxRect& rect)
    : CWebFormField(rect)
{
    CommonConstruct();
}

CWebEditbox::~CWebEditbox() = default;

void CWebEditbox::CommonConstruct()
{
    static_cast<CFormFieldLook&>(*this) = CFormFieldLook();
    static_cast<CFieldValidation&>(*this) = CFieldValidation();
    static_cast<CTextValidation&>(*this) = CTextValidation();

    placeHolder.clear();
    autoComplete = true;
    reserved2 = 1;
    inputType = 0;
    reserved1 = 1;
    maxLength = 0;
    readOnly = false;

    // The two assignments after this call must stay after it, so that the edit box's own values
    // win over the base's.
    SetBaseDefaults(*this);
    BorderStyle = 3;
    HorizontalAlign = 0;
}

wxString CWebEditbox::GetName()
{
    return "Editbox";
}

int CWebEditbox::GetImageIndex()
{
    return 11;
}

// ---------------------------------------------------------------------------
// Drawing

wxColour CWebEditbox::PlaceholderColour()
{
    return wxColour(117, 117, 117);
}

wxString CWebEditbox::GetShownText() const
{
    if (inputType == 1)
        return wxString('*', value.length());
    return value;
}

void CWebEditbox::Draw(wxDC* dc)
{
    if (!dc)
        return;
    wxRect r = Rect;
    NormalizeRect(r);
    const wxRect box = r;

    // DrawBoxShadow takes no rectangle, so the member is made a pixel higher for the call and then
    // put back; r and box were copied before and keep the real height.
    Rect.height += 1;
    DrawBoxShadow(dc);
    Rect.height -= 1;

    if (!DrawBox(*this, dc, r, true))
        return;

    std::unique_ptr<wxFont> font = MakeFont(*this);
    dc->SetFont(*font);
    // An empty field shows its placeholder in the browser's grey.
    const bool placeholder = value.empty() && !placeHolder.empty();
    dc->SetTextForeground(placeholder ? PlaceholderColour() : GetTextColor());
    dc->SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);

    const wxString text = placeholder ? placeHolder : GetShownText();
    dc->SetClippingRegion(r);
    // The browser's field has no padding: its line, as high as the box
    // inside the border, starts at the border, the half-leading above the
    // text rounded down. Text wider than the field starts at its left and
    // is cut at its right edge.
    const wxFont page = CPageFonts::PageFont(*font);
    const CPageTextDC::LineMetrics metrics = CPageTextDC::Metrics(page);
    const int border = GetBorderStyle() != 0 ? std::max(0, GetBorderWidth()) : 0;
    const int inner = box.height - 2 * border;
    // With an inner height of 20, ascent 12 and descent 3, the half-leading is 2.5, rounded down
    // to 2, and the baseline lies 14 below the border. In a box too low for its text the
    // difference is negative: -1 gives -1 here, where integer division would give 0.
    const int leading = static_cast<int>(std::floor((inner - metrics.Ascent - metrics.Descent) / 2.0));
    const int baseline = box.y + border + leading + metrics.Ascent;
    const double room = box.width - 2 * border;
    const double spare = std::max(0.0, room - CPageTextDC::TextWidth(text, page));
    // With a room of 100 and a text 60 wide, spare is 40: centred text starts 20 in, right-aligned
    // text 40.
    const double x = box.x + border + (HorizontalAlign == 1 ? spare / 2 : HorizontalAlign == 2 ? spare : 0.0);
    const wxColour colour = placeholder ? PlaceholderColour() : GetTextColor();
    // If the painter returns false, DrawLabel draws instead, with the font and text colour set on
    // dc above.
    if (!CPageTextPainter::DrawText(*dc, text, page, x, baseline, colour))
    {
        int alignment = wxALIGN_LEFT;
        if (HorizontalAlign == 1)
            alignment = wxALIGN_CENTER_HORIZONTAL;
        else if (HorizontalAlign == 2)
            alignment = wxALIGN_RIGHT;
        dc->DrawLabel(text, r, alignment | wxALIGN_CENTER_VERTICAL);
    }
    dc->SetFont(wxNullFont);
    dc->DestroyClippingRegion();
}

// ---------------------------------------------------------------------------
// Copies

CZelvanObject* CWebEditbox::Clone(CZelvanDoc* document, CZelvanPageItem* item)
{
    CWebEditbox* copy = new CWebEditbox(Rect);
    CloneBaseMembers(copy);
    CopyFieldTo(*copy);
    // The copy holds defaults until each field is assigned, so a field added to the class needs
    // its line here too.
    copy->reserved1 = reserved1;
    copy->reserved2 = reserved2;
    copy->inputType = inputType;
    copy->maxLength = maxLength;
    copy->readOnly = readOnly;
    copy->Style = Style;
    static_cast<CTextValidation&>(*copy) = static_cast<const CTextValidation&>(*this);
    copy->placeHolder = placeHolder;
    copy->autoComplete = autoComplete;
    copy->Events = Events;
    return PlaceClone(copy, document, item);
}

// ---------------------------------------------------------------------------
// The record: the base record, the field's settings with second copies of
// some base fields (which win on reading), the validation settings, and
// from a later version the input type, its extras and the bubble look.

bool CWebEditbox::Serialize(wxSerialize& archive)
{
    if (!CZelvanObject::Serialize(archive))
        return false;
    const bool storing = archive.IsStoring();
    auto item = [&](auto& field) { archive.Transfer(field); };

    // Stored as false whatever the input type is, to keep its place in the record; its value
    // counts only when an older record is read.
    bool passwordFlag = false;
    item(inputName);
    item(value);
    item(reserved1);
    item(reserved2);
    item(passwordFlag);
    SerializeFontAndColors(archive);
    SerializeBorder(archive);
    item(maxLength);
    item(TabIndex);
    SerializeTextChecks(archive, *this, *this, readOnly);

    if (storing || GetArchiveBodyVersion(archive) >= BodyVersionEditboxInputType)
    {
        item(inputType);
        item(placeHolder);
        item(autoComplete);
        item(validationMode);
        SerializeBubbleStyle(archive);
    }
    else
    {
        // Older records know just text and password. The placeholder, autocomplete and validation
        // mode are not in them and keep the values the object already had.
        inputType = passwordFlag ? 1 : 0;
        HorizontalAlign = 0;
    }
    if (!storing)
        backgroundImageCache = wxImage();
    return archive.IsOk();
}
