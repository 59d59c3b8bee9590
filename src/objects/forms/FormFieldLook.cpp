/*
 * Carries out the drawing, page writing, publishing and inspector changes that several form fields
 * have in common. The look is split between this struct, which holds font, input name and cached
 * picture, and the owner passed to the methods, which holds colours, border, background and
 * position. On the canvas DrawBox draws the border, shrinks the rectangle and passes it to
 * DrawBackground, leaving the caller the room for text. For the page, GetPositionStyle gives the
 * inline style and GetTextFieldCSS the rule block. ApplyLookRow changes both halves and empties
 * the picture cache that DrawBackground uses.
 */
#include "objects/forms/FormFieldLook.h"

#include <wx/dc.h>
#include <wx/filefn.h>
#include <wx/propgrid/property.h>

#include <algorithm>

#include "document/PropertyRows.h"
#include "document/ZelvanObject.h"
#include "foundation/Style.h"
#include "foundation/Border.h"
#include "foundation/ColorFunctions.h"
#include "foundation/Geometry.h"
#include "foundation/HtmlFunctions.h"
#include "foundation/SafePath.h"
#include "foundation/UrlFunctions.h"
#include "imaging/ImagingSettings.h"
#include "platform/AtomicFileWriter.h"

namespace
{
// Font sizes beyond this are drawn at this size: a record may hold any
// number, and a font of millions of points takes the canvas down.
constexpr int FormFieldMaxDrawnFontSize = 1000;
} // namespace

void CFormFieldLook::SetBaseDefaults(CZelvanObject& owner)
{
    owner.TextColor = wxColour(0, 0, 0);
    owner.BackgroundColor = wxColour(255, 255, 255);
    owner.BorderColor = wxColour(192, 192, 192, 255);
    owner.BackgroundImage.clear();
    owner.BorderWidth = 1;
}

wxString CFormFieldLook::GetInputName(const CZelvanObject& owner) const
{
    return inputName.empty() ? owner.Name : inputName;
}

std::unique_ptr<wxFont> CFormFieldLook::MakeFont(CZelvanObject& owner) const
{
    // The unique_ptr takes over the font GetStyleFont returns. A style font is returned as it is,
    // without the limit and scaling applied below.
    std::unique_ptr<wxFont> font(owner.GetStyleFont());
    if (font)
        return font;
    // A size of 0 or less becomes 1 and 5000 becomes 1000, before any scaling.
    const int size = std::clamp(fontSize, 1, FormFieldMaxDrawnFontSize);
    // ScaleFont is an optional hook; while it is unset the size is used unscaled. Its result may
    // round down to 0, so the font is made with at least 1 point.
    const int points = CImagingSettings::ScaleFont ? CImagingSettings::ScaleFont(size) : size;
    return std::make_unique<wxFont>(std::max(points, 1), wxFONTFAMILY_DEFAULT,
                                    italic ? wxFONTSTYLE_ITALIC : wxFONTSTYLE_NORMAL,
                                    bold ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL, underline, fontName);
}

bool CFormFieldLook::DrawBox(CZelvanObject& owner, wxDC* dc, wxRect& r, bool taller)
{
    // A rounded box leaves here, so neither the border drawing nor DrawBackground below runs for
    // it.
    if (owner.BorderRadius != 0)
    {
        owner.DrawFillEffect(dc, r);
        return r.width > 0 && r.height > 0;
    }
    const int width = owner.GetBorderWidth();
    const int style = owner.GetBorderStyle();
    // Dots and dashes are laid along the page's box, whose length decides
    // where they fall.
    const bool marked = style == CBorder::StyleDotted || style == CBorder::StyleDashed;
    // The two extra rows are added before the border is drawn, so border and background both cover
    // them. They are added even when the box has no border.
    if (taller && !marked)
        r.height += 2;
    if (style != 0 && width > 0)
    {
        CBorder border;
        border.SetWidth(width);
        border.SetColor(owner.GetBorderColor());
        border.SetStyle(style);
        border.SetRadius(owner.GetBorderRadius());
        if (marked)
            border.DrawOnBox(dc, r);
        else
            border.Draw(dc, r);
        r.x += width;
        r.y += width;
        // The extra pixel comes off solid borders only. A box of 100 by 25 with a border of 1 and
        // taller set grows to 100 by 27 and leaves 97 by 24 at offset 1,1; a dotted one stays at
        // 25 rows and leaves 98 by 23.
        r.width -= 2 * width + (marked ? 0 : 1);
        r.height -= 2 * width + (marked ? 0 : 1);
    }
    // A box too small for its border has no room for fill or text.
    if (r.width <= 0 || r.height <= 0)
        return false;
    DrawBackground(owner, dc, r);
    return true;
}

void CFormFieldLook::DrawBackground(CZelvanObject& owner, wxDC* dc, wxRect& r)
{
    // A true result from DrawBackgroundStyle ends the painting, so the text style outranks the
    // owner's fill mode.
    if (r.width <= 0 || r.height <= 0 || owner.DrawBackgroundStyle(dc, r))
        return;
    // Modes 3 to 6 go to the fill effect, 1 paints the picture and 0 the plain colour. Any other
    // mode, such as 2, paints nothing, and so does mode 1 without a picture.
    if (owner.BackgroundMode >= 3 && owner.BackgroundMode <= 6)
        owner.DrawFillEffect(dc, r);
    else if (owner.BackgroundMode == 1)
    {
        if (!owner.BackgroundImage.empty())
            owner.DrawBackgroundImageEx(dc, r, backgroundImageCache, owner.BackgroundImage);
    }
    else if (owner.BackgroundMode == 0)
    {
        dc->SetBrush(wxBrush(owner.GetBackgroundColor()));
        dc->SetPen(*wxTRANSPARENT_PEN);
        dc->DrawRectangle(r);
    }
}

wxString CFormFieldLook::GetPositionStyle(CZelvanObject& owner, bool lineHeight, bool innerOnly)
{
    // The words between dollar signs are markers that stay in the returned text; no position or
    // size is filled in here.
    wxString style = "position:absolute;left:$LEFT$px;top:$TOP$px;width:$WIDTH$px;height:$HEIGHT$px;";
    if (lineHeight)
        style << "line-height:$HEIGHT$px;";
    if (!owner.Visible)
        style << "visibility:hidden;";
    style << "z-index:$Z_INDEX$;box-sizing:content-box;";
    // The browser's border is removed when the text style lacks either a border width or a valid
    // border colour; one of the two alone is not enough.
    if (const CStyle* text = owner.FindTextStyle())
        if (text->BorderWidth.empty() || !text->BorderColor.IsOk())
            style << "border-style:none;";
    // The custom style comes last because, of two equal declarations in one style, the later wins.
    // With innerOnly it is left out.
    if (!innerOnly)
        style << owner.CustomStyleHTML;
    return style;
}

wxString CFormFieldLook::GetTextFieldCSS(const CZelvanObject& owner, bool verticalAlign) const
{
    if (!owner.Style.empty())
        return wxString();
    // Colours that are not set are written as black, since their components could not be read.
    const wxColour border = owner.BorderColor.IsOk() ? owner.BorderColor : wxColour(0, 0, 0);
    const wxColour text = owner.TextColor.IsOk() ? owner.TextColor : wxColour(0, 0, 0);
    wxString css;
    // The rule is tied to the object's name, not to inputName, so the element's id must be that
    // name for the rule to apply.
    css << "#" << EscapeCssIdentifier(owner.Name) << "\r\n{\r\n";
    css << wxString::Format("   border: %dpx #%02X%02X%02X %s;\r\n", owner.BorderWidth, border.Red(), border.Green(),
                            border.Blue(), CBorder::GetStyleName(owner.BorderStyle));
    // A radius of 8 writes 8px three times, the standard property after the two prefixed ones so
    // that it has the last word.
    if (owner.BorderRadius != 0)
    {
        css << wxString::Format("   -moz-border-radius: %dpx;\r\n", owner.BorderRadius);
        css << wxString::Format("   -webkit-border-radius: %dpx;\r\n", owner.BorderRadius);
        css << wxString::Format("   border-radius: %dpx;\r\n", owner.BorderRadius);
    }
    css << owner.GetBackgroundHTML();
    css << wxString::Format("   color :#%02X%02X%02X;\r\n", text.Red(), text.Green(), text.Blue());
    css << "   font-family: " << GetCssFontFamily(fontName, true) << ";\r\n";
    if (bold)
        css << "   font-weight: bold;\r\n";
    if (italic)
        css << "   font-style: italic;\r\n";
    css << "   font-size: " << PointToPixel(fontSize) << "px;\r\n";
    if (underline)
        css << "   text-decoration: underline;\r\n";
    // 2 gives right and 1 gives center; every other value falls back to left.
    const int align = owner.HorizontalAlign;
    css << "   text-align: " << (align == 2 ? "right" : align == 1 ? "center" : "left") << ";\r\n";
    if (verticalAlign)
        css << "   vertical-align: middle;\r\n";
    // Full opacity is the browser's default, so 100 writes nothing.
    if (owner.Opacity != 100)
        css << GetOpacityCSS(owner.Opacity, false);
    css << GetBoxShadowCSS(owner.BoxShadowOffsetX, owner.BoxShadowOffsetY, owner.BoxShadowBlur, owner.BoxShadowColor,
                           255);
    css << "}\r\n";
    return css;
}

bool CFormFieldLook::CopyFieldFiles(CZelvanObject& owner, wxString& outputFolder, bool onlyModified)
{
    bool ok = true;
    if (!onlyModified || owner.FilesModified)
        ok = owner.CopyObjectSpecificEventFiles(outputFolder) && ok;
    // The two flags are checked separately: a changed event file alone does not cause the picture
    // to be copied again.
    if (onlyModified && !owner.AssetsModified)
        return ok;
    // The picture is copied before ok is consulted, so a failure among the event files is reported
    // but does not hold it back.
    return CopyBackgroundImage(owner, outputFolder) && ok;
}

bool CFormFieldLook::CopyBackgroundImage(CZelvanObject& owner, wxString& outputFolder)
{
    const bool ok = owner.GenerateBackgroundImage(outputFolder);
    const wxString& image = owner.BackgroundImage;
    // With no local file to copy, the outcome is that of the generated fill alone.
    if (image.empty() || IsURL(image))
        return ok;
    const wxString subFolder = CZelvanObject::PrepareImagesFolder(outputFolder, image);
    // SafeJoinPath may give an empty path. It is carried through as an empty target, which skips
    // the copy and makes the result false.
    const wxString folder = subFolder.empty() ? outputFolder : SafeJoinPath(outputFolder, subFolder);
    const wxString target = folder.empty() ? wxString() : SafeJoinPath(folder, StripFileName(image));
    return !target.empty() && CAtomicFileWriter::CopyFile(image, target) && ok;
}

void CFormFieldLook::WriteAttribute(wxString& html, const char* name, const wxString& value)
{
    html << " " << name << "=\"" << value << "\"";
}

bool CFormFieldLook::ApplyLookRow(CZelvanObject& owner, wxPGProperty* property, bool& modeChanged, bool& cleanup)
{
    const wxVariant v = property->GetValue();
    const wxString name = property->GetName();
    bool imageChanged = false;
    if (ApplyBorderRow(owner, property))
        return true;
    if (ApplyBackgroundRow(owner, property, modeChanged, imageChanged))
    {
        // This assigns rather than adds: a background row that leaves the mode alone sets cleanup
        // to false, whatever the caller had in it.
        cleanup = modeChanged;
        if (imageChanged)
            backgroundImageCache = wxImage();
        return true;
    }
    // Each test runs only when the earlier ones did not match. The font rows are applied within
    // their own condition, which is why that branch has an empty body and still ends in true.
    if (IsPropertyRow(name, "AccessKey"))
        accessKey = v.GetString();
    else if (IsPropertyRow(name, "Disabled"))
        disabled = v.GetBool();
    else if (IsPropertyRow(name, "Name"))
        inputName = v.GetString();
    else if (IsPropertyRow(name, "TabIndex"))
        owner.TabIndex = v.GetString();
    else if (IsPropertyRow(name, "Title"))
        title = v.GetString();
    else if (ApplyFontRow(owner, property, CFontRowFields{fontName, fontSize, bold, italic, underline}))
    {
    }
    else if (ApplyTextStyleRow(owner, property))
        cleanup = true;
    else
        return false;
    return true;
}
