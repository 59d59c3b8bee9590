// The image object's rows in the property inspector and what a change of
// each does.

#include "objects/images/WebImage.h"

#include <wx/intl.h>
#include <wx/propgrid/advprops.h>
#include <wx/propgrid/manager.h>
#include <wx/propgrid/propgrid.h>

#include "document/ColourPropertyZqe.h"
#include "document/EventsProperty.h"
#include "document/FilePropertyEx.h"
#include "foundation/Geometry.h"

#include <algorithm>
#include <climits>
#include <initializer_list>

namespace
{
wxPGProperty* WebImageRow(wxPropertyGridPage* page, wxPGProperty* row, const char* help)
{
    page->Append(row);
    if (help)
        page->SetPropertyHelpString(row, wxGetTranslation(help));
    return row;
}

// A category named as its label, or with a trailing blank where a row of
// the same name sits in it (the grid's names are unique).
void WebImageCategory(wxPropertyGridPage* page, const char* id, const char* help, bool blank = false)
{
    const wxString label = wxGetTranslation(id);
    WebImageRow(page, new wxPropertyCategory(label, blank ? label + " " : label), help);
}

void WebImageSpin(wxPropertyGridPage* page, const char* id, int value, int minimum, int maximum,
                  const char* help)
{
    wxPGProperty* row = WebImageRow(page, new wxIntProperty(wxGetTranslation(id), wxPG_LABEL, value), help);
    page->SetPropertyEditor(row, wxPGEditor_SpinCtrl);
    page->SetPropertyAttribute(row, wxPG_ATTR_MIN, minimum);
    page->SetPropertyAttribute(row, wxPG_ATTR_MAX, maximum);
}

void WebImageColour(wxPropertyGridPage* page, const char* id, const wxColour& colour, const char* help)
{
    const wxString label = wxGetTranslation(id);
    WebImageRow(page, new wxColourPropertyZqe(label, label, colour), help);
}

void WebImageText(wxPropertyGridPage* page, const char* id, const wxString& value, const char* help)
{
    WebImageRow(page, new wxStringProperty(wxGetTranslation(id), wxPG_LABEL, value), help);
}

void WebImageSwitch(wxPropertyGridPage* page, const char* id, bool value, const char* help)
{
    WebImageRow(page, new wxBoolProperty(wxGetTranslation(id), wxPG_LABEL, value), help);
}

bool WebImageRowIs(const wxString& name, const char* id)
{
    return name == wxGetTranslation(id);
}
} // namespace

void CWebImage::PopulatePropertyGrid(wxPropertyGridPage* page)
{
    CZelvanObject::PopulatePropertyGrid(page);

    WebImageCategory(page, "Border", nullptr);
    WebImageColour(page, "BorderColor", BorderColor, "Specifies the color of the border.");
    WebImageSpin(page, "BorderRadius", BorderRadius, 0, 99, "Specifies the radius of the border.");
    wxPGChoices styles;
    int position = 0;
    for (const char* style :
         {"Default", "Dotted", "Dashed", "Solid", "Double", "Groove", "Ridge", "Inset", "Outset"})
        styles.Add(wxGetTranslation(style), position++);
    WebImageRow(page, new wxEnumProperty(wxGetTranslation("BorderStyle"), wxPG_LABEL, styles, BorderStyle),
                "Specifies the style of the border.");
    WebImageSpin(page, "BorderWidth", BorderWidth, 0, 99, "Specifies the width of the border.");

    WebImageCategory(page, "Misc", "Miscellanious Properties.");
    WebImageText(page, "AlternateText", AlternateText,
                 "The alternate text displayed when the image cannot be shown.");
    // Rotate Left keeps the angle between -179 and 180; the row counts 0 to
    // 359.
    if (Rotatable)
        WebImageSpin(page, "Angle", NormalizeAngle(Angle), 0, 359, "Specifies the rotation angle of the image.");
    {
        const wxString label = wxGetTranslation("Filename");
        WebImageRow(page, new wxFilePropertyEx(label, label, FileName), "Specifies the filename of the image.");
    }
    WebImageText(page, "Title", Title, "ToolTip displayed when you move the mouse over the image.");

    WebImageCategory(page, "Reflection", "Reflection Properties.", true);
    WebImageSwitch(page, "EnableReflection", ReflectionEnabled, "Indicates whether to enable reflection effects.");
    WebImageSpin(page, "Reflection", ReflectionAmount, 0, 100, "Specifies the amount of reflection.");

    WebImageCategory(page, "Shadow", nullptr);
    WebImageSwitch(page, "EnableShadow", ShadowEnabled, "Indicates whether to enable shadow effects.");
    WebImageSpin(page, "Offset X", ShadowOffsetX, -99, 100, "Horizontal shadow offset.");
    WebImageSpin(page, "Offset Y", ShadowOffsetY, -99, 100, "Vertical shadow offset.");
    WebImageSpin(page, "ShadowBlur", ShadowBlur, 0, 100, "Softens the shadow's edge.");
    WebImageColour(page, "ShadowColor", ShadowColor, "Specifies the shadow color.");
    WebImageSpin(page, "ShadowOpacity", ShadowOpacity, 0, 100, "Sets the transparency of the shadow.");

    WebImageCategory(page, "Events ", "Events properties");
    auto* events = new wxEventsProperty(wxGetTranslation("Events"), wxPG_LABEL);
    events->Document = Document;
    events->PageItem = PageItem;
    events->Object = this;
    events->ObjectType = 16003;
    WebImageRow(page, events, "Trigger actions based on object events.");
    page->SetPropertyAttribute(events, wxPG_ATTR_HINT, _("(Collection)"));
}

bool CWebImage::ApplyValue(wxPGProperty* property)
{
    if (CZelvanObject::ApplyValue(property))
        return true;
    const wxVariant value = property->GetValue();
    const wxString name = property->GetName();
    auto colour = [&value]() {
        wxColour c;
        c << value;
        return c;
    };

    if (WebImageRowIs(name, "BorderColor"))
        BorderColor = colour();
    else if (WebImageRowIs(name, "BorderStyle"))
        BorderStyle = value.GetLong();
    else if (WebImageRowIs(name, "BorderWidth"))
    {
        const int width = value.GetLong();
        if (width != BorderWidth)
        {
            // Counted wide: a width read from a crafted file must not wrap
            // the size round.
            const long long grow = 2LL * (static_cast<long long>(width) - BorderWidth);
            const long long newWidth = Rect.width + grow;
            const long long newHeight = Rect.height + grow;
            if (newWidth >= INT_MIN && newWidth <= INT_MAX && newHeight >= INT_MIN && newHeight <= INT_MAX)
            {
                wxRect rect = Rect;
                rect.width = static_cast<int>(newWidth);
                rect.height = static_cast<int>(newHeight);
                // A corner drag keeps the picture's proportions; the frame
                // grows by the same amount on every side instead.
                const int handle = LastHitHandle;
                LastHitHandle = 0;
                MoveTo(rect, View);
                LastHitHandle = handle;
            }
            BorderWidth = width;
        }
    }
    else if (WebImageRowIs(name, "BorderRadius"))
        BorderRadius = value.GetLong();
    else if (WebImageRowIs(name, "Filename"))
    {
        const wxString file = value.GetString();
        if (file != FileName)
        {
            FileName = file;
            FreeMemory();
            Angle = 0;
            // The new picture is drawn with the effects, the stencil and the
            // watermark of the object, as publishing renders it.
            LoadWorkingImage();
            ResizeRectTracker();
            AssetsModified = true;
        }
    }
    else if (WebImageRowIs(name, "AlternateText"))
        AlternateText = value.GetString();
    else if (WebImageRowIs(name, "Title"))
        Title = value.GetString();
    else if (WebImageRowIs(name, "ShadowBlur"))
    {
        ShadowBlur = value.GetLong();
        AssetsModified = true;
        ShadowImage.UnloadImage();
    }
    else if (WebImageRowIs(name, "EnableShadow"))
    {
        ShadowEnabled = value.GetBool();
        AssetsModified = true;
    }
    else if (WebImageRowIs(name, "Offset X"))
    {
        ShadowOffsetX = value.GetLong();
        AssetsModified = true;
    }
    else if (WebImageRowIs(name, "Offset Y"))
    {
        ShadowOffsetY = value.GetLong();
        AssetsModified = true;
    }
    else if (WebImageRowIs(name, "ShadowColor"))
    {
        ShadowColor = colour();
        AssetsModified = true;
        ShadowImage.UnloadImage();
    }
    else if (WebImageRowIs(name, "ShadowOpacity"))
    {
        ShadowOpacity = value.GetLong();
        AssetsModified = true;
        ShadowImage.UnloadImage();
    }
    else if (WebImageRowIs(name, "EnableReflection"))
    {
        ReflectionEnabled = value.GetBool();
        ReflectionDirty = true;
        AssetsModified = true;
    }
    else if (WebImageRowIs(name, "Reflection"))
    {
        ReflectionAmount = std::min(static_cast<int>(value.GetLong()), 100);
        ReflectionDirty = true;
        AssetsModified = true;
    }
    else if (WebImageRowIs(name, "Angle"))
        SetAngle(value.GetLong());
    return true;
}
