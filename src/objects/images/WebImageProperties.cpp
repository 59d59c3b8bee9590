// The image object's rows in the property inspector and what a change of
// each does.

#include "objects/images/WebImage.h"

#include <wx/intl.h>
#include <wx/propgrid/advprops.h>
#include <wx/propgrid/manager.h>
#include <wx/propgrid/propgrid.h>

#include "document/EventsProperty.h"
#include "document/FilePropertyEx.h"
#include "document/PropertyRows.h"
#include "document/ZelvanDoc.h"
#include "foundation/Geometry.h"
#include "objects/images/ImageObjectHtml.h"

#include <algorithm>
#include <climits>

// Rows are added under their category in the order of the calls. ApplyValue recognises them by the
// same names, spaces included, as in "Offset X".
void CWebImage::PopulatePropertyGrid(wxPropertyGridPage* page)
{
    CZelvanObject::PopulatePropertyGrid(page);

    AppendCategoryRow(page, "Border", nullptr);
    AppendColourRow(page, "BorderColor", BorderColor, "Specifies the color of the border.");
    AppendSpinRow(page, "BorderRadius", BorderRadius, 0, 99, "Specifies the radius of the border.");
    // The row holds an index into this list, and the index itself is stored in BorderStyle, so
    // reordering the entries would change the meaning of stored values.
    AppendChoiceRow(page, "BorderStyle",
                    TranslatedChoices({"Default", "Dotted", "Dashed", "Solid", "Double", "Groove", "Ridge", "Inset",
                    "Outset"}),
                    BorderStyle, "Specifies the style of the border.");
    AppendSpinRow(page, "BorderWidth", BorderWidth, 0, 99, "Specifies the width of the border.");

    AppendCategoryRow(page, "Misc", "Miscellanious Properties.");
    AppendTextRow(page, "AlternateText", AlternateText,
                  "The alternate text displayed when the image cannot be shown.");
    // Rotate Left keeps the angle between -179 and 180; the row counts 0 to
    // 359.
    if (Rotatable)
        AppendSpinRow(page, "Angle", NormalizeAngle(Angle), 0, 359, "Specifies the rotation angle of the image.");
    {
        const wxString label = wxGetTranslation("Filename");
        AppendPropertyRow(page, wxFilePropertyEx::ForPictures(new wxFilePropertyEx(label, label, FileName)), "Specifies the filename of the image.");
    }
    AppendTextRow(page, "Title", Title, "ToolTip displayed when you move the mouse over the image.");

    AppendCategoryRow(page, "Reflection", "Reflection Properties.", true);
    AppendSwitchRow(page, "EnableReflection", ReflectionEnabled, "Indicates whether to enable reflection effects.");
    AppendSpinRow(page, "Reflection", ReflectionAmount, 0, 100, "Specifies the amount of reflection.");

    AppendCategoryRow(page, "Shadow", nullptr);
    AppendSwitchRow(page, "EnableShadow", ShadowEnabled, "Indicates whether to enable shadow effects.");
    AppendSpinRow(page, "Offset X", ShadowOffsetX, -99, 100, "Horizontal shadow offset.");
    AppendSpinRow(page, "Offset Y", ShadowOffsetY, -99, 100, "Vertical shadow offset.");
    AppendSpinRow(page, "ShadowBlur", ShadowBlur, 0, 100, "Softens the shadow's edge.");
    AppendColourRow(page, "ShadowColor", ShadowColor, "Specifies the shadow color.");
    AppendSpinRow(page, "ShadowOpacity", ShadowOpacity, 0, 100, "Sets the transparency of the shadow.");

    AppendCategoryRow(page, "Events ", "Events properties");
    // The events row is given the document, the page item and the object itself, since it edits
    // the object's events and not a single value.
    auto* events = new wxEventsProperty(wxGetTranslation("Events"), wxPG_LABEL);
    events->Document = Document;
    events->PageItem = PageItem;
    events->Object = this;
    events->ObjectType = 16003;
    AppendPropertyRow(page, events, "Trigger actions based on object events.");
    page->SetPropertyAttribute(events, wxPG_ATTR_HINT, _("(Collection)"));
}

// The base class gets the row first; otherwise one branch stores the value. The shadow and
// reflection branches also set AssetsModified, because those settings are drawn into the published
// picture, and CopyObjectSpecificFiles passes over an unmarked picture when asked for modified
// files only.
bool CWebImage::ApplyValue(wxPGProperty* property)
{
    if (CZelvanObject::ApplyValue(property))
        return true;
    const wxVariant value = property->GetValue();
    const wxString name = property->GetName();
    // Turns the variant into a colour only when one of the two colour rows asks for it.
    auto colour = [&value]() {
        wxColour c;
        c << value;
        return c;
    };

    if (IsPropertyRow(name, "BorderColor"))
        BorderColor = colour();
    else if (IsPropertyRow(name, "BorderStyle"))
        BorderStyle = value.GetLong();
    else if (IsPropertyRow(name, "BorderWidth"))
    {
        const int width = value.GetLong();
        if (width != BorderWidth)
        {
            // Counted wide: a width read from a crafted file must not wrap
            // the size round.
            const long long grow = 2LL * (static_cast<long long>(width) - BorderWidth);
            // A change from 2 to 5 gives a growth of 6, so a width of 100 becomes 106 and the
            // picture inside the frame keeps its size.
            const long long newWidth = Rect.width + grow;
            const long long newHeight = Rect.height + grow;
            // When either side would leave the int range the box stays as it is, though
            // BorderWidth still takes the new value below.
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
                // The handle is put back once the move is done, so the state of the last mouse hit
                // outlives a change made in the inspector.
                LastHitHandle = handle;
            }
            BorderWidth = width;
        }
    }
    else if (IsPropertyRow(name, "BorderRadius"))
        BorderRadius = value.GetLong();
    else if (IsPropertyRow(name, "Filename"))
    {
        const wxString file = value.GetString();
        // An unchanged name is ignored, so confirming the row does not take the same picture in
        // again.
        if (file != FileName)
            TakePicture(file);
    }
    else if (IsPropertyRow(name, "AlternateText"))
        AlternateText = value.GetString();
    else if (IsPropertyRow(name, "Title"))
        Title = value.GetString();
    else if (IsPropertyRow(name, "ShadowBlur"))
    {
        ShadowBlur = value.GetLong();
        AssetsModified = true;
        // Blur, colour and opacity are part of the shadow picture itself, so the one held in
        // ShadowImage is dropped when one of them changes. The offsets only move the shadow and
        // leave it loaded.
        ShadowImage.UnloadImage();
    }
    else if (IsPropertyRow(name, "EnableShadow"))
    {
        ShadowEnabled = value.GetBool();
        AssetsModified = true;
    }
    else if (IsPropertyRow(name, "Offset X"))
    {
        ShadowOffsetX = value.GetLong();
        AssetsModified = true;
    }
    else if (IsPropertyRow(name, "Offset Y"))
    {
        ShadowOffsetY = value.GetLong();
        AssetsModified = true;
    }
    else if (IsPropertyRow(name, "ShadowColor"))
    {
        ShadowColor = colour();
        AssetsModified = true;
        ShadowImage.UnloadImage();
    }
    else if (IsPropertyRow(name, "ShadowOpacity"))
    {
        ShadowOpacity = value.GetLong();
        AssetsModified = true;
        ShadowImage.UnloadImage();
    }
    else if (IsPropertyRow(name, "EnableReflection"))
    {
        ReflectionEnabled = value.GetBool();
        // The reflection is marked as out of date as well; this flag is separate from
        // AssetsModified, which concerns publishing.
        ReflectionDirty = true;
        AssetsModified = true;
    }
    else if (IsPropertyRow(name, "Reflection"))
    {
        // Values above 100 are cut here, so 150 is stored as 100. The lower end is held at 0 when
        // RenderPublishedImage works out the fade.
        ReflectionAmount = std::min(static_cast<int>(value.GetLong()), 100);
        ReflectionDirty = true;
        AssetsModified = true;
    }
    else if (IsPropertyRow(name, "Angle"))
        SetAngle(value.GetLong());
    // True is also the answer for a row that none of the branches knows.
    return true;
}

// The last argument tells the editor whether the object has a link. GetImageTag writes
// InsideAnchorHTML only into the anchor of a link, so without one that text has no place in the
// page.
void CWebImage::OnEditHTML()
{
    EditImageObjectHtml(*this, InsideAnchorHTML, !Link.empty());
}
