#include "objects/forms/WebTextArea.h"

#include <wx/dc.h>
#include <wx/intl.h>
#include <wx/settings.h>

#include <memory>

#include "document/ObjectKindRegistry.h"
#include "foundation/ArchiveVersion.h"
#include "foundation/FileVersions.h"
#include "foundation/Geometry.h"
#include "foundation/wxSerialize.h"

wxIMPLEMENT_DYNAMIC_CLASS(CWebTextArea, CZelvanObject);

REGISTER_OBJECT_KIND(CWebTextArea, 16006, "TextArea", 12, nullptr);

CWebTextArea::CWebTextArea()
{
    CommonConstruct();
}

CWebTextArea::CWebTextArea(const wxRect& rect)
    : CWebFormField(rect)
{
    CommonConstruct();
}

CWebTextArea::~CWebTextArea() = default;

void CWebTextArea::CommonConstruct()
{
    static_cast<CFormFieldLook&>(*this) = CFormFieldLook();
    static_cast<CFieldValidation&>(*this) = CFieldValidation();
    static_cast<CTextValidation&>(*this) = CTextValidation();
    matchErrorText = _("Values must be identical");

    rows = 1;
    columns = 1;
    readOnly = false;

    SetBaseDefaults(*this);
    BorderStyle = 3;
    HorizontalAlign = 0;
}

wxString CWebTextArea::GetName()
{
    return "TextArea";
}

int CWebTextArea::GetImageIndex()
{
    return 12;
}

// ---------------------------------------------------------------------------
// Drawing: border and background as the edit box's, a strip on the right
// for the scroll bar, and the text from the top.

void CWebTextArea::Draw(wxDC* dc)
{
    if (!dc)
        return;
    wxRect r = Rect;
    NormalizeRect(r);
    DrawBoxShadow(dc);
    if (!DrawBox(*this, dc, r, false))
        return;

    int scrollBar = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X);
    if (scrollBar <= 0)
        scrollBar = 16;
    if (r.width > scrollBar)
        DrawScrollBar(dc, wxRect(r.x + r.width - scrollBar, r.y, scrollBar, r.height), 8);
    r.width -= scrollBar;
    if (r.width <= 0)
        return;

    std::unique_ptr<wxFont> font = MakeFont(*this);
    dc->SetFont(*font);
    dc->SetTextForeground(GetTextColor());
    dc->SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);

    int alignment = wxALIGN_LEFT;
    if (HorizontalAlign == 1)
        alignment = wxALIGN_CENTER_HORIZONTAL;
    else if (HorizontalAlign == 2)
        alignment = wxALIGN_RIGHT;
    dc->SetClippingRegion(r);
    dc->DrawLabel(value, r, alignment | wxALIGN_TOP);
    dc->SetFont(wxNullFont);
    dc->DestroyClippingRegion();
}

// ---------------------------------------------------------------------------
// Copies

CZelvanObject* CWebTextArea::Clone(CZelvanDoc* document, CZelvanPageItem* item)
{
    CWebTextArea* copy = new CWebTextArea(Rect);
    CloneBaseMembers(copy);
    CopyFieldTo(*copy);
    copy->rows = rows;
    copy->columns = columns;
    copy->readOnly = readOnly;
    copy->Style = Style;
    static_cast<CTextValidation&>(*copy) = static_cast<const CTextValidation&>(*this);
    copy->Events = Events;
    return PlaceClone(copy, document, item);
}

// ---------------------------------------------------------------------------
// The record: the base record, the field's settings with second copies of
// some base fields (which win on reading), the validation settings, and
// from a later version the validation mode and the bubble look.

bool CWebTextArea::Serialize(wxSerialize& archive)
{
    if (!CZelvanObject::Serialize(archive))
        return false;
    const bool storing = archive.IsStoring();
    auto item = [&](auto& field) { archive.Transfer(field); };

    item(inputName);
    item(value);
    item(rows);
    item(columns);
    SerializeFontAndColors(archive);
    SerializeBorder(archive);
    item(TabIndex);
    SerializeTextChecks(archive, *this, *this, readOnly);

    if (storing || GetArchiveBodyVersion(archive) >= BodyVersionTextAreaBubble)
    {
        item(validationMode);
        SerializeBubbleStyle(archive);
    }
    else
        HorizontalAlign = 0;
    if (!storing)
        backgroundImageCache = wxImage();
    return archive.IsOk();
}
