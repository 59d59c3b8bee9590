// The image map's rows in the property inspector.

#include "objects/images/WebImageMap.h"

#include <wx/intl.h>
#include <wx/propgrid/advprops.h>
#include <wx/propgrid/manager.h>
#include <wx/propgrid/propgrid.h>

#include "document/FilePropertyEx.h"
#include "document/PropertyRows.h"
#include "objects/images/HotSpotsProperty.h"

// The object's common rows come first, then the image map's own. The name given to a row is the
// string ApplyValue later tests with IsPropertyRow, so a renamed row must be renamed in both
// methods.
void CWebImageMap::PopulatePropertyGrid(wxPropertyGridPage* page)
{
    CZelvanObject::PopulatePropertyGrid(page);

    AppendCategoryRow(page, "Border", nullptr);
    AppendColourRow(page, "BorderColor", BorderColor, "Specifies the color of the border.");
    AppendChoiceRow(page, "BorderStyle",
                    TranslatedChoices({"Default", "Dotted", "Dashed", "Solid", "Double", "Groove", "Ridge", "Inset",
                                       "Outset"}),
                    BorderStyle, "Specifies the style of the border.");
    AppendSpinRow(page, "BorderWidth", BorderWidth, 0, 99, "Specifies the width of the border.");

    AppendCategoryRow(page, "Misc", "Miscellanious Properties.");
    AppendTextRow(page, "AlternateText", AlternateText, "The alternate text displayed when the image cannot be shown.");
    {
        const wxString label = wxGetTranslation("Filename");
        AppendPropertyRow(page, wxFilePropertyEx::ForPictures(new wxFilePropertyEx(label, label, FileName)), "Specifies the filename of the image.");
    }
    // The hot spot list does not travel as the row's variant value: it goes out in the row's
    // m_hotSpots, and ApplyValue takes the edited list back from the same member.
    auto* hotSpots = new wxHotSpotsProperty(wxGetTranslation("HotSpots"), wxPG_LABEL);
    hotSpots->m_doc = Document;
    hotSpots->m_pageItem = PageItem;
    hotSpots->Object = this;
    hotSpots->ObjectType = 16041;
    hotSpots->m_hotSpots = m_hotSpots;
    AppendPropertyRow(page, hotSpots, "The hot spots in the image map.");
    page->SetPropertyAttribute(hotSpots, "Hint", _("Click the button to edit hot spots"));
    AppendTextRow(page, "Title", Title, "ToolTip displayed when you move the mouse over the image.");
}

// The base class is asked first, and a true from it ends the matter, so a row it handles does not
// reach the branches below.
bool CWebImageMap::ApplyValue(wxPGProperty* property)
{
    if (CZelvanObject::ApplyValue(property))
        return true;
    const wxString name = property->GetName();
    const wxVariant value = property->GetValue();
    if (IsPropertyRow(name, "HotSpots"))
    {
        if (auto* row = dynamic_cast<wxHotSpotsProperty*>(property))
            m_hotSpots = row->m_hotSpots;
    }
    else if (IsPropertyRow(name, "BorderColor"))
    {
        BorderColor << value;
    }
    else if (IsPropertyRow(name, "BorderStyle"))
    {
        // The value is the position in the choice list, 0 being Default, which GetHTMLCode
        // publishes as solid.
        BorderStyle = static_cast<int>(value.GetLong());
    }
    else if (IsPropertyRow(name, "BorderWidth"))
    {
        const int n = static_cast<int>(value.GetLong());
        if (n != BorderWidth)
        {
            // The picture keeps its size: the object grows by the border.
            wxRect rect = Rect;
            // Going from 2 to 5 adds 2 * 3 = 6, so a width of 100 becomes 106. BorderWidth must
            // keep its old value until both sums are formed.
            rect.width += 2 * (n - BorderWidth);
            rect.height += 2 * (n - BorderWidth);
            MoveTo(rect, View);
            BorderWidth = n;
        }
    }
    else if (IsPropertyRow(name, "Filename"))
    {
        const wxString file = value.GetString();
        // Setting the same name again must not reload the picture, as that would also throw away
        // its rotation.
        if (file != FileName)
        {
            FileName = file;
            WorkingImage.LoadImage(FileName);
            Angle = 0;
            ApplyStencil();
            ResizeRectTracker();
            // CWebImage::CopyObjectSpecificFiles tests this flag when only modified objects are
            // published.
            AssetsModified = true;
        }
    }
    else if (IsPropertyRow(name, "AlternateText"))
    {
        AlternateText = value.GetString();
    }
    else if (IsPropertyRow(name, "Title"))
    {
        Title = value.GetString();
    }
    return true;
}
