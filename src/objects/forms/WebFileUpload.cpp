#include "objects/forms/WebFileUpload.h"

#include <wx/dc.h>
#include <wx/intl.h>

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
#include "platform/TextMeasurer.h"

wxIMPLEMENT_DYNAMIC_CLASS(CWebFileUpload, CZelvanObject);

REGISTER_OBJECT_KIND(CWebFileUpload, 16032, "FileUpload", 14, nullptr);

namespace
{
// The browse button's look: fixed colours, so that the canvas shows it alike
// on every desktop.
const wxColour FileUploadButtonFace(239, 239, 239);
const wxColour FileUploadButtonFrame(118, 118, 118);
const wxColour FileUploadButtonText(0, 0, 0);
} // namespace

CWebFileUpload::CWebFileUpload()
{
    CommonConstruct();
}

CWebFileUpload::CWebFileUpload(const wxRect& rect)
    : CWebFormField(rect)
{
    CommonConstruct();
}

CWebFileUpload::~CWebFileUpload() = default;

void CWebFileUpload::CommonConstruct()
{
    static_cast<CFormFieldLook&>(*this) = CFormFieldLook();
    static_cast<CFieldValidation&>(*this) = CFieldValidation();
    reserved2 = 1;
    reserved1 = 1;
    allowedExtensions.Clear();
    // The border style stays the base's "Default": a width of 1 but no CSS
    // border.
    SetBaseDefaults(*this);
}

wxString CWebFileUpload::GetName()
{
    return "FileUpload";
}

int CWebFileUpload::GetImageIndex()
{
    return 14;
}

int CWebFileUpload::GetBorderWidth()
{
    return GetBorderStyle() == 0 ? 0 : CZelvanObject::GetBorderWidth();
}

// ---------------------------------------------------------------------------
// Size and drawing

wxSize CWebFileUpload::GetButtonSize(wxDC* dc)
{
    if (!dc)
        return wxSize(0, 0);
    std::unique_ptr<wxFont> font = MakeFont(*this);
    dc->SetFont(*font);
    wxCoord width = 0;
    wxCoord height = 0;
    dc->GetTextExtent(_(" Browse... "), &width, &height);
    dc->SetFont(wxNullFont);
    return wxSize(int(float(width) * 1.2f), height);
}

void CWebFileUpload::MoveTo(wxRect const& rect, CZelvanView* view)
{
    // Measured on a surface of its own, so that no window is needed.
    wxSize button(0, 0);
    if (CTextMeasurer::IsAvailable())
    {
        CTextMeasurer measurer;
        button = GetButtonSize(measurer.GetDC());
    }
    wxRect moved = rect;
    moved.width = std::max(moved.width, button.x);
    moved.height = std::max(moved.height, button.y);
    CZelvanObject::MoveTo(moved, view);
}

// The field's box with its border and background, and inside it, in the
// top-left corner, the control browsers draw for a file field at whatever
// size it is given: their choose button and the words beside it.
void CWebFileUpload::Draw(wxDC* dc)
{
    if (!dc)
        return;
    wxRect r = Rect;
    NormalizeRect(r);
    if (!DrawBox(*this, dc, r, false))
        return;

    wxDCClipper clip(*dc, r);
    std::unique_ptr<wxFont> font = MakeFont(*this);
    // The browser's button takes the field's font, at the size the page
    // gives it: its caption and the words beside it are laid out and drawn
    // as the page's text.
    const wxFont page = CPageFonts::PageFont(*font);
    dc->SetFont(page);
    dc->SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    const wxString choose = _("Choose File");
    const CPageTextDC::LineMetrics metrics = CPageTextDC::Metrics(page);
    // The button: a border of 2 pixels (painted as a rounded line of 1),
    // 6 pixels either side of its caption and 1 above and below its line;
    // the words follow 4 pixels after it, on the same baseline.
    const double caption = CPageTextDC::TextWidth(choose, page);
    const double buttonWidth = caption + 2 * (2 + 6);
    const wxRect button(r.x, r.y, static_cast<int>(std::lround(buttonWidth)), metrics.Height() + 2 * (2 + 1));
    const int baseline = r.y + 2 + 1 + metrics.LineGap / 2 + metrics.Ascent;
    dc->SetPen(wxPen(FileUploadButtonFrame, 1));
    dc->SetBrush(wxBrush(FileUploadButtonFace));
    dc->DrawRoundedRectangle(button, 2);
    const auto draw = [&](const wxString& words, double x, const wxRect& room, int alignment, const wxColour& colour) {
        if (CPageTextPainter::DrawText(*dc, words, page, x, baseline, colour))
            return;
        dc->SetTextForeground(colour);
        dc->DrawLabel(words, room, alignment);
    };
    draw(choose, r.x + 2 + 6, button, wxALIGN_CENTER_HORIZONTAL | wxALIGN_CENTER_VERTICAL, FileUploadButtonText);
    const wxRect words(button.GetRight() + 5, button.y, std::max(0, r.GetRight() - button.GetRight() - 5),
                       button.height);
    draw(_("No file chosen"), r.x + buttonWidth + 4, words, wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL, GetTextColor());
    dc->SetFont(wxNullFont);
}

// ---------------------------------------------------------------------------
// Copies

CZelvanObject* CWebFileUpload::Clone(CZelvanDoc* document, CZelvanPageItem* item)
{
    CWebFileUpload* copy = new CWebFileUpload(Rect);
    CloneBaseMembers(copy);
    CopyFieldTo(*copy);
    copy->reserved1 = reserved1;
    copy->reserved2 = reserved2;
    copy->allowedExtensions = allowedExtensions;
    return PlaceClone(copy, document, item);
}

// ---------------------------------------------------------------------------
// The record: the base record, the field's settings with second copies of
// some base fields (which win on reading), the checks, and from a later
// version the bubble look and the validation mode.

bool CWebFileUpload::Serialize(wxSerialize& archive)
{
    if (!CZelvanObject::Serialize(archive))
        return false;
    const bool storing = archive.IsStoring();
    auto item = [&](auto& field) { archive.Transfer(field); };

    bool obsolete = false;
    item(inputName);
    item(value);
    item(reserved1);
    item(reserved2);
    item(TabIndex);
    item(disabled);
    item(accessKey);
    item(title);
    SerializeFontAndColors(archive);
    SerializeBorder(archive);
    item(required);
    item(errorText);
    item(obsolete);
    obsolete = false;
    SerializeStringArray(archive, allowedExtensions);
    item(obsolete);

    if (storing || GetArchiveBodyVersion(archive) >= BodyVersionFileUploadBubble)
    {
        SerializeBubbleStyle(archive);
        item(validationMode);
    }
    if (!storing)
        backgroundImageCache = wxImage();
    return archive.IsOk();
}

// ---------------------------------------------------------------------------
// Files for publishing: the background image only; the field has no events.

bool CWebFileUpload::CopyObjectSpecificFiles(wxString& outputFolder, bool onlyModified)
{
    if (onlyModified && !AssetsModified)
        return true;
    return CopyBackgroundImage(*this, outputFolder);
}
