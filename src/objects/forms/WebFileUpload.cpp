#include "objects/forms/WebFileUpload.h"

#include <wx/dc.h>
#include <wx/intl.h>

#include <algorithm>
#include <memory>

#include "document/ObjectFileRecord.h"
#include "document/ObjectKindRegistry.h"
#include "foundation/ArchiveVersion.h"
#include "foundation/Border.h"
#include "foundation/FileVersions.h"
#include "foundation/Geometry.h"
#include "foundation/ArchivedBounds.h"
#include "foundation/wxSerialize.h"
#include "platform/TextMeasurer.h"

wxIMPLEMENT_DYNAMIC_CLASS(CWebFileUpload, CZelvanObject);

REGISTER_OBJECT_KIND(CWebFileUpload, 16032, "FileUpload", 14, nullptr);

namespace
{
// The browse button's look: fixed colours, so that the canvas shows it alike
// on every desktop.
const wxColour FileUploadButtonFace(240, 240, 240);
const wxColour FileUploadButtonFrame(118, 118, 118);
const wxColour FileUploadButtonText(0, 0, 0);
} // namespace

CWebFileUpload::CWebFileUpload()
{
    CommonConstruct();
}

CWebFileUpload::CWebFileUpload(const wxRect& rect)
    : CZelvanObject(rect)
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

// ---------------------------------------------------------------------------
// Assets

int CWebFileUpload::GetAssetCount()
{
    return BackgroundImage.empty() ? 0 : 1;
}

wxString CWebFileUpload::GetAssetFileName(int)
{
    return BackgroundImage;
}

void CWebFileUpload::SetAssetFileName(int, wxString& file)
{
    BackgroundImage = file;
    AssetsModified = true;
    FreeMemory();
}

void CWebFileUpload::FreeMemory()
{
    backgroundImageCache = wxImage();
    CZelvanObject::FreeMemory();
}

void CWebFileUpload::OnEditProperties() {}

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

void CWebFileUpload::Draw(wxDC* dc)
{
    if (!dc)
        return;
    wxRect r = Rect;
    NormalizeRect(r);
    const int buttonWidth = GetButtonSize(dc).x;

    // The text box: frame and background.
    wxRect box = r;
    box.width -= buttonWidth + 2;
    const int style = GetBorderStyle();
    const int width = GetBorderWidth();
    if (box.width > 0 && box.height > 0)
    {
        if (style == 0)
        {
            dc->SetPen(wxPen(GetBorderColor(), 1));
            dc->SetBrush(*wxTRANSPARENT_BRUSH);
            dc->DrawRectangle(box);
            box.Deflate(1, 1);
        }
        else if (width > 0)
        {
            CBorder border;
            border.SetWidth(width);
            border.SetColor(GetBorderColor());
            border.SetStyle(style);
            border.Draw(dc, box);
            box.x += width;
            box.y += width;
            box.width -= 2 * width + 1;
            box.height -= 2 * width + 1;
        }
        DrawBackground(*this, dc, box);
    }

    // The browse button at the right, the object's full height.
    wxRect button = r;
    button.x = r.x + r.width - buttonWidth - 1;
    button.width = buttonWidth;
    if (style != 0)
    {
        const int inset = std::max(width, 0);
        if (width > 0)
        {
            CBorder border;
            border.SetWidth(width);
            border.SetColor(GetBorderColor());
            border.SetStyle(style);
            border.Draw(dc, button);
        }
        button.x += inset;
        button.y += inset;
        button.width -= 2 * inset + 1;
        button.height -= 2 * inset + 1;
    }
    else
    {
        dc->SetPen(wxPen(FileUploadButtonFrame, 1));
        dc->SetBrush(wxBrush(FileUploadButtonFace));
        dc->DrawRectangle(button);
        button.x += 2;
        button.y += 2;
        button.width -= 5;
        button.height -= 5;
    }
    if (button.width <= 0 || button.height <= 0)
        return;
    dc->SetPen(*wxTRANSPARENT_PEN);
    dc->SetBrush(wxBrush(FileUploadButtonFace));
    dc->DrawRectangle(button);

    std::unique_ptr<wxFont> font = MakeFont(*this);
    dc->SetFont(*font);
    dc->SetTextForeground(FileUploadButtonText);
    dc->SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc->SetClippingRegion(button);
    dc->DrawLabel(_("Browse..."), button, wxALIGN_CENTER_HORIZONTAL | wxALIGN_CENTER_VERTICAL);
    dc->SetFont(wxNullFont);
    dc->DestroyClippingRegion();
}

// ---------------------------------------------------------------------------
// Copies

CZelvanObject* CWebFileUpload::Clone(CZelvanDoc* document, CZelvanPageItem* item)
{
    CWebFileUpload* copy = new CWebFileUpload(Rect);
    CloneBaseMembers(copy);
    static_cast<CFormFieldLook&>(*copy) = static_cast<const CFormFieldLook&>(*this);
    copy->backgroundImageCache = wxImage();
    copy->reserved1 = reserved1;
    copy->reserved2 = reserved2;
    copy->TabIndex = TabIndex;
    copy->allowedExtensions = allowedExtensions;
    static_cast<CFieldValidation&>(*copy) = static_cast<const CFieldValidation&>(*this);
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
    item(fontName);
    TransferBounded(archive, fontSize, 0, MaxArchivedFontSize);
    item(bold);
    item(italic);
    item(underline);
    SerializeColor(archive, TextColor);
    SerializeColor(archive, BackgroundColor);
    SerializeObjectFileName(archive, Document, BackgroundImage);
    TransferBounded(archive, BorderWidth, 0, MaxArchivedSpacing);
    SerializeColor(archive, BorderColor);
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

// A template keeps the background image, as the other fields' do.
void CWebFileUpload::SerializeFileContents(wxSerialize& archive)
{
    SerializeObjectFileContents(archive, Document, BackgroundImage);
}

// ---------------------------------------------------------------------------
// Files for publishing: the background image only; the field has no events.

bool CWebFileUpload::CopyObjectSpecificFiles(wxString& outputFolder, bool onlyModified)
{
    if (onlyModified && !AssetsModified)
        return true;
    return CopyBackgroundImage(*this, outputFolder);
}
