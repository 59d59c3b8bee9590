#include "objects/forms/WebEditbox.h"

#include <wx/dc.h>
#include <wx/filefn.h>
#include <wx/font.h>

#include <algorithm>
#include <memory>

#include "document/ObjectFileRecord.h"
#include "document/ObjectKindRegistry.h"
#include "foundation/ArchiveVersion.h"
#include "foundation/Border.h"
#include "foundation/FileVersions.h"
#include "foundation/Geometry.h"
#include "foundation/SafePath.h"
#include "foundation/UrlFunctions.h"
#include "foundation/wxSerialize.h"
#include "imaging/ImagingSettings.h"
#include "objects/forms/FieldFiles.h"

wxIMPLEMENT_DYNAMIC_CLASS(CWebEditbox, CZelvanObject);

REGISTER_OBJECT_KIND(CWebEditbox, 16005, "Editbox", 11, nullptr);

namespace
{
// Font sizes beyond this are drawn at this size: a record may hold any
// number, and a font of millions of points takes the canvas down.
constexpr int WebEditboxMaxDrawnFontSize = 1000;
} // namespace

CWebEditbox::CWebEditbox()
{
    CommonConstruct();
}

CWebEditbox::CWebEditbox(const wxRect& rect)
    : CZelvanObject(rect)
{
    CommonConstruct();
}

CWebEditbox::~CWebEditbox() = default;

void CWebEditbox::CommonConstruct()
{
    static_cast<CFieldValidation&>(*this) = CFieldValidation();
    static_cast<CTextValidation&>(*this) = CTextValidation();

    fontName = "Arial";
    bold = false;
    italic = false;
    underline = false;
    fontSize = 10;
    backgroundImageCache = wxImage();
    placeHolder.clear();
    autoComplete = true;
    reserved2 = 1;
    inputName.clear();
    value.clear();
    inputType = 0;
    reserved1 = 1;
    maxLength = 0;
    readOnly = false;
    disabled = false;
    accessKey.clear();
    title.clear();

    // Fixed colours rather than the desktop's, so that a field looks and
    // publishes alike everywhere.
    TextColor = wxColour(0, 0, 0);
    BackgroundColor = wxColour(255, 255, 255);
    BorderColor = wxColour(192, 192, 192, 255);
    BackgroundImage.clear();
    BorderWidth = 1;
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
// Assets

int CWebEditbox::GetAssetCount()
{
    return BackgroundImage.empty() ? 0 : 1;
}

wxString CWebEditbox::GetAssetFileName(int)
{
    return BackgroundImage;
}

void CWebEditbox::SetAssetFileName(int, wxString& file)
{
    BackgroundImage = file;
    AssetsModified = true;
    FreeMemory();
}

void CWebEditbox::FreeMemory()
{
    backgroundImageCache = wxImage();
    CZelvanObject::FreeMemory();
}

void CWebEditbox::MoveTo(wxRect const& rect, CZelvanView* view)
{
    wxRect moved = rect;
    CZelvanObject::MoveTo(moved, view);
}

void CWebEditbox::OnEditProperties() {}

// ---------------------------------------------------------------------------
// Drawing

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

    Rect.height += 1;
    DrawBoxShadow(dc);
    Rect.height -= 1;

    if (BorderRadius != 0)
        DrawFillEffect(dc, r);
    else
    {
        r.height += 2;
        const int width = GetBorderWidth();
        if (GetBorderStyle() != 0 && width > 0)
        {
            CBorder border;
            border.SetWidth(width);
            border.SetColor(GetBorderColor());
            border.SetStyle(GetBorderStyle());
            border.SetRadius(GetBorderRadius());
            border.Draw(dc, r);
            r.x += width;
            r.y += width;
            r.width -= 2 * width + 1;
            r.height -= 2 * width + 1;
        }
        // A box too small for its border has no room for fill or text.
        if (r.width <= 0 || r.height <= 0)
            return;
        if (!DrawBackgroundStyle(dc, r))
        {
            if (BackgroundMode >= 3 && BackgroundMode <= 6)
                DrawFillEffect(dc, r);
            else if (BackgroundMode == 1)
            {
                if (!BackgroundImage.empty())
                    DrawBackgroundImageEx(dc, r, backgroundImageCache, BackgroundImage);
            }
            else if (BackgroundMode == 0)
            {
                dc->SetBrush(wxBrush(GetBackgroundColor()));
                dc->SetPen(*wxTRANSPARENT_PEN);
                dc->DrawRectangle(r);
            }
        }
    }
    if (r.width <= 0 || r.height <= 0)
        return;

    const wxString text = GetShownText();
    std::unique_ptr<wxFont> font(GetStyleFont());
    if (!font)
    {
        const int size = std::clamp(fontSize, 1, WebEditboxMaxDrawnFontSize);
        const int points = CImagingSettings::ScaleFont ? CImagingSettings::ScaleFont(size) : size;
        font = std::make_unique<wxFont>(std::max(points, 1), wxFONTFAMILY_DEFAULT,
                                        italic ? wxFONTSTYLE_ITALIC : wxFONTSTYLE_NORMAL,
                                        bold ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL, underline, fontName);
    }
    dc->SetFont(*font);
    dc->SetTextForeground(GetTextColor());
    dc->SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);

    int alignment = wxALIGN_LEFT;
    if (HorizontalAlign == 1)
        alignment = wxALIGN_CENTER_HORIZONTAL;
    else if (HorizontalAlign == 2)
        alignment = wxALIGN_RIGHT;
    dc->SetClippingRegion(r);
    dc->DrawLabel(text, r, alignment | wxALIGN_CENTER_VERTICAL);
    dc->SetFont(wxNullFont);
    dc->DestroyClippingRegion();
}

// ---------------------------------------------------------------------------
// Copies

CZelvanObject* CWebEditbox::Clone(CZelvanDoc* document, CZelvanPageItem* item)
{
    CWebEditbox* copy = new CWebEditbox(Rect);
    CloneBaseMembers(copy);
    copy->inputName = inputName;
    copy->value = value;
    copy->reserved1 = reserved1;
    copy->reserved2 = reserved2;
    copy->inputType = inputType;
    copy->fontName = fontName;
    copy->bold = bold;
    copy->italic = italic;
    copy->underline = underline;
    copy->fontSize = fontSize;
    copy->maxLength = maxLength;
    copy->TabIndex = TabIndex;
    copy->readOnly = readOnly;
    copy->disabled = disabled;
    copy->accessKey = accessKey;
    copy->title = title;
    copy->Style = Style;
    static_cast<CFieldValidation&>(*copy) = static_cast<const CFieldValidation&>(*this);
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
    auto item = [&](auto& field) {
        if (storing)
            archive << field;
        else
            archive >> field;
    };

    bool passwordFlag = false;
    bool obsolete = false;
    item(inputName);
    item(value);
    item(reserved1);
    item(reserved2);
    item(passwordFlag);
    item(fontName);
    item(fontSize);
    item(bold);
    item(italic);
    item(underline);
    SerializeColor(archive, TextColor);
    SerializeColor(archive, BackgroundColor);
    SerializeObjectFileName(archive, Document, BackgroundImage);
    item(BorderWidth);
    SerializeColor(archive, BorderColor);
    item(maxLength);
    item(TabIndex);
    item(dataType);
    item(allowLetters);
    item(allowDigits);
    item(allowWhitespace);
    item(allowOther);
    item(otherCharacters);
    item(validationReserved);
    item(maximumLength);
    item(minimumLength);
    item(numberCompare1);
    item(numberCompare2);
    item(numberValue2);
    item(numberValue1);
    item(required);
    item(errorText);
    obsolete = false;
    item(obsolete);
    item(readOnly);
    item(disabled);
    item(accessKey);
    item(title);
    obsolete = false;
    item(obsolete);
    item(ajaxUrl);
    item(customExpression);
    item(matchObjectId);
    item(matchErrorText);

    if (storing || GetArchiveBodyVersion(archive) >= BodyVersionEditboxInputType)
    {
        item(inputType);
        item(placeHolder);
        item(autoComplete);
        item(validationMode);
        item(bubbleStyle.m_noHint);
        SerializeColor(archive, bubbleStyle.m_colorBorder);
        SerializeColor(archive, bubbleStyle.m_colorError);
        SerializeColor(archive, bubbleStyle.m_colorHint);
        SerializeColor(archive, bubbleStyle.m_colorText);
        item(bubbleStyle.m_effect);
        item(bubbleStyle.m_bubbleClass);
        item(bubbleStyle.m_fontSize);
        item(bubbleStyle.m_fontStyle);
        item(bubbleStyle.m_offsetX);
        item(bubbleStyle.m_offsetY);
        item(bubbleStyle.m_position);
        item(bubbleStyle.m_fontFamily);
    }
    else
    {
        inputType = passwordFlag ? 1 : 0;
        HorizontalAlign = 0;
    }
    if (!storing)
        backgroundImageCache = wxImage();
    return archive.IsOk();
}

void CWebEditbox::SerializeFileContents(wxSerialize& archive)
{
    SerializeObjectFileContents(archive, Document, BackgroundImage);
}

// ---------------------------------------------------------------------------
// Files for publishing

bool CWebEditbox::CopyObjectSpecificFiles(wxString& outputFolder, bool onlyModified)
{
    return CopyFieldFiles(*this, outputFolder, onlyModified);
}
