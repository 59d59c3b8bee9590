/*
 * Holds what the form field objects share, so that a concrete field only adds its own rows and its
 * own element. A changed inspector row passes from the base object to the look rows and then to
 * the field's own hook, and the shadow handler gives the final answer. For publishing, the small
 * writers append to one HTML or CSS string that the caller builds up in order. The background
 * image is a file name plus a loaded copy, and the two have to be kept in step.
 */
#include "objects/forms/WebFormField.h"

#include <wx/propgrid/manager.h>
#include <wx/propgrid/propgrid.h>

#include <cstring>

#include "document/ObjectFileRecord.h"
#include "document/PropertyRows.h"
#include "foundation/ArchivedBounds.h"
#include "foundation/Border.h"
#include "foundation/ColorFunctions.h"
#include "foundation/DialogFunctions.h"
#include "foundation/HtmlFunctions.h"
#include "foundation/wxSerialize.h"

CWebFormField::CWebFormField(const wxRect& rect)
    : CZelvanObject(rect)
{
}

CWebFormField::~CWebFormField() = default;

// ---------------------------------------------------------------------------
// Assets

int CWebFormField::GetAssetCount()
{
    return BackgroundImage.empty() ? 0 : 1;
}

wxString CWebFormField::GetAssetFileName(int)
{
    return BackgroundImage;
}

void CWebFormField::SetAssetFileName(int, wxString& file)
{
    BackgroundImage = file;
    AssetsModified = true;
    // The loaded picture belongs to the previous file, so it is dropped as soon as the name
    // changes.
    FreeMemory();
}

void CWebFormField::FreeMemory()
{
    backgroundImageCache = wxImage();
    CZelvanObject::FreeMemory();
}

void CWebFormField::OnEditProperties() {}

void CWebFormField::SerializeFileContents(wxSerialize& archive)
{
    SerializeObjectFileContents(archive, Document, BackgroundImage);
}

bool CWebFormField::CopyObjectSpecificFiles(wxString& outputFolder, bool onlyModified)
{
    return CopyFieldFiles(*this, outputFolder, onlyModified);
}

// The order of these calls is the layout of the stored record. Moving, adding or removing one
// shifts everything after it and makes existing records read wrongly.
void CWebFormField::SerializeFontAndColors(wxSerialize& archive)
{
    archive.Transfer(fontName);
    TransferBounded(archive, fontSize, 0, MaxArchivedFontSize);
    archive.Transfer(bold);
    archive.Transfer(italic);
    archive.Transfer(underline);
    SerializeColor(archive, TextColor);
    SerializeColor(archive, BackgroundColor);
    SerializeObjectFileName(archive, Document, BackgroundImage);
}

void CWebFormField::SerializeBorder(wxSerialize& archive)
{
    TransferBounded(archive, BorderWidth, 0, MaxArchivedSpacing);
    SerializeColor(archive, BorderColor);
}

void CWebFormField::CopyFieldTo(CWebFormField& copy) const
{
    // Assigning through the base class copies all the look fields at once, so a field added to
    // CFormFieldLook needs no change here. The cache comes along with them and is emptied on the
    // next line.
    static_cast<CFormFieldLook&>(copy) = static_cast<const CFormFieldLook&>(*this);
    copy.backgroundImageCache = wxImage();
    static_cast<CFieldValidation&>(copy) = static_cast<const CFieldValidation&>(*this);
    copy.TabIndex = TabIndex;
}

// ---------------------------------------------------------------------------
// Inspector

void CWebFormField::AppendFieldRows(wxPropertyGridPage* page, std::initializer_list<const char*> names)
{
    for (const char* name : names)
    {
        // The names are plain C strings, so they are compared by content; == would compare
        // addresses. A name that matches none of the branches adds no row.
        const auto is = [name](const char* row) { return std::strcmp(name, row) == 0; };
        if (is("AccessKey"))
            AppendTextRow(page, "AccessKey", accessKey,
                          "Specifies a character as a shortcut key for giving focus to the object.");
        else if (is("Disabled"))
            AppendSwitchRow(page, "Disabled", disabled, "Specifies whether to disable the object.");
        else if (is("Name"))
            AppendTextRow(page, "Name", inputName, "Name of the object.");
        else if (is("TabIndex"))
            AppendTextRow(page, "TabIndex", TabIndex,
                          "Position of this object in the tabbing order for the current page.");
        else if (is("Title"))
            AppendTextRow(page, "Title", title, "ToolTip displayed when you move the mouse over the object.");
        else if (is("Value"))
            AppendTextRow(page, "Value", value, "Value of the object.");
    }
}

void CWebFormField::PropertyGridCleanup(wxPropertyGrid* grid)
{
    ShowBackgroundRows(grid, BackgroundMode);
    EnableLookRows(grid, *this);
}

// Returns early when the base object took the row. Otherwise the look rows are tried first, and
// ApplyOwnRow sees only what they did not take. ApplyShadowRow is called in both cases, and its
// answer is the result.
bool CWebFormField::ApplyValue(wxPGProperty* property)
{
    if (CZelvanObject::ApplyValue(property))
        return true;
    bool modeChanged = false;
    bool cleanup = false;
    if (!ApplyLookRow(*this, property, modeChanged, cleanup))
        ApplyOwnRow(property->GetName(), property->GetValue());
    if (cleanup)
    {
        // Rows are hidden or greyed only after the new value is stored, because the cleanup reads
        // the fields and not the grid. The focus is repaired last, when the set of visible rows is
        // final.
        PropertyGridCleanup(property->GetGrid());
        if (modeChanged)
            wxPGPropertyFixFocus(property);
    }
    return ApplyShadowRow(property);
}

void CWebFormField::ApplyOwnRow(const wxString&, const wxVariant&) {}

bool CWebFormField::ApplyShadowRow(wxPGProperty* property)
{
    return PropertyApplyShadow(property);
}

// ---------------------------------------------------------------------------
// Publishing

bool CWebFormField::UseDIV()
{
    return false;
}

bool CWebFormField::UseRealTimeValidation()
{
    // Mode 1 is the real-time plug-in. Mode 2 is HTML5 validation, which WriteStateAttributes
    // handles.
    return validationMode == 1;
}

void CWebFormField::IncludeResource(wxArrayString& resources)
{
    IncludeRealTimeFiles(resources);
}

void CWebFormField::WriteIdAttribute(wxString& html, bool events)
{
    WriteAttribute(html, "id", ToSafeAttribute(Name));
    if (!events)
        return;
    const wxString eventsHtml = GetEventsHTML();
    if (!eventsHtml.empty())
        html << " " << eventsHtml;
}

void CWebFormField::WriteClassAttribute(wxString& html) const
{
    if (!Style.empty())
        WriteAttribute(html, "class", ToSafeAttribute(Style));
}

void CWebFormField::WriteStateAttributes(wxString& html, bool readOnly, bool html5Required) const
{
    if (!TabIndex.empty())
        WriteAttribute(html, "tabindex", ToSafeAttribute(TabIndex));
    if (readOnly)
        WriteAttribute(html, "readonly", "readonly");
    if (disabled)
        WriteAttribute(html, "disabled", "disabled");
    // All three conditions must hold: the caller allows the attribute, the mode is HTML5 and the
    // field is required. A required field in mode 1 gets its switch from GetValidateScript
    // instead.
    if (html5Required && validationMode == 2 && required)
        WriteAttribute(html, "required", "required");
}

void CWebFormField::WriteHintAttributes(wxString& html) const
{
    if (!accessKey.empty())
        WriteAttribute(html, "accesskey", ToSafeAttribute(accessKey));
    if (!title.empty())
        WriteAttribute(html, "title", ToSafeAttribute(title));
}

void CWebFormField::CloseOpeningTag(wxString& html, bool innerOnly) const
{
    // The user's own HTML is written as it stands, without escaping, since it may hold several
    // attributes.
    if (!innerOnly && !InsideTagHTML.empty())
        html << " " << InsideTagHTML;
    html << ">";
}

wxString CWebFormField::GetBorderCSS() const
{
    const wxColour border = BorderColor.IsOk() ? BorderColor : wxColour(0, 0, 0);
    // Each colour part is two hex digits, so a 1 pixel border in (255, 128, 0) starts with "1px
    // #FF8000", followed by the style name.
    return wxString::Format("   border: %dpx #%02X%02X%02X %s;\r\n", BorderWidth, border.Red(), border.Green(),
                            border.Blue(), CBorder::GetStyleName(BorderStyle));
}

wxString CWebFormField::GetBorderRadiusCSS() const
{
    if (BorderRadius == 0)
        return wxString();
    return wxString::Format("   -moz-border-radius: %dpx;\r\n   -webkit-border-radius: %dpx;\r\n"
                            "   border-radius: %dpx;\r\n",
                            BorderRadius, BorderRadius, BorderRadius);
}

wxString CWebFormField::GetFontCSS(const wxColour& fallback, const char* familyLabel) const
{
    const wxColour text = TextColor.IsOk() ? TextColor : fallback;
    wxString css;
    css << wxString::Format("   color: #%02X%02X%02X;\r\n", text.Red(), text.Green(), text.Blue());
    // The label is the caller's whole property prefix, colon included, because nothing is put
    // between it and the font family.
    css << "   " << familyLabel << GetCssFontFamily(fontName, true) << ";\r\n";
    if (bold)
        css << "   font-weight: bold;\r\n";
    if (italic)
        css << "   font-style: italic;\r\n";
    if (underline)
        css << "   text-decoration: underline;\r\n";
    css << "   font-size: " << PointToPixel(fontSize) << "px;\r\n";
    return css;
}

// The options go between other entries of the object literal, so each one must bring its own
// trailing comma and line end. The error text closes the list without a comma.
wxString CWebFormField::GetValidateScript(const wxString& options) const
{
    wxString script;
    // The name is escaped from the inside out: first as a CSS identifier for the selector, then as
    // JavaScript text for the string around it. Swapping the two would leave the backslashes of
    // the CSS escapes unprotected.
    script << "   $(\"#" << EscapeJavaScriptString(EscapeCssIdentifier(Name)) << "\").validate(\r\n   {\r\n";
    script << "      required: " << (required ? "true" : "false") << ",\r\n";
    script << options;
    script << bubbleStyle.GetBubbleStyle();
    script << "      error_text: '" << EscapeJavaScriptString(errorText) << "'\r\n   });\r\n";
    return script;
}
