// The image map's rows in the property inspector.

#include "objects/images/WebImageMap.h"

#include <wx/intl.h>
#include <wx/propgrid/advprops.h>
#include <wx/propgrid/manager.h>
#include <wx/propgrid/propgrid.h>

#include "document/ColourPropertyZqe.h"
#include "document/FilePropertyEx.h"
#include "objects/images/HotSpotsProperty.h"

namespace
{
wxPGProperty* WebImageMapAppend(wxPropertyGridPage* page, wxPGProperty* row, const char* help)
{
    page->Append(row);
    if (help)
        page->SetPropertyHelpString(row->GetName(), wxGetTranslation(help));
    return row;
}

bool WebImageMapIs(const wxString& name, const char* id)
{
    return name == wxGetTranslation(id);
}
} // namespace

void CWebImageMap::PopulatePropertyGrid(wxPropertyGridPage* page)
{
    CZelvanObject::PopulatePropertyGrid(page);

    WebImageMapAppend(page, new wxPropertyCategory(wxGetTranslation("Border"), wxPG_LABEL), nullptr);
    {
        const wxString label = wxGetTranslation("BorderColor");
        WebImageMapAppend(page, new wxColourPropertyZqe(label, label, BorderColor),
                          "Specifies the color of the border.");
    }
    wxPGChoices styles;
    int value = 0;
    for (const char* style : {"Default", "Dotted", "Dashed", "Solid", "Double", "Groove", "Ridge", "Inset", "Outset"})
        styles.Add(wxGetTranslation(style), value++);
    WebImageMapAppend(page, new wxEnumProperty(wxGetTranslation("BorderStyle"), wxPG_LABEL, styles, BorderStyle),
                      "Specifies the style of the border.");
    wxPGProperty* width = WebImageMapAppend(
        page, new wxIntProperty(wxGetTranslation("BorderWidth"), wxPG_LABEL, BorderWidth),
        "Specifies the width of the border.");
    page->SetPropertyEditor(width, wxPGEditor_SpinCtrl);
    page->SetPropertyAttribute(width, wxPG_ATTR_MIN, 0);
    page->SetPropertyAttribute(width, wxPG_ATTR_MAX, 99);

    WebImageMapAppend(page, new wxPropertyCategory(wxGetTranslation("Misc"), wxPG_LABEL),
                      "Miscellanious Properties.");
    WebImageMapAppend(page, new wxStringProperty(wxGetTranslation("AlternateText"), wxPG_LABEL, AlternateText),
                      "The alternate text displayed when the image cannot be shown.");
    {
        const wxString label = wxGetTranslation("Filename");
        WebImageMapAppend(page, new wxFilePropertyEx(label, label, FileName), "Specifies the filename of the image.");
    }
    auto* hotSpots = new wxHotSpotsProperty(wxGetTranslation("HotSpots"), wxPG_LABEL);
    hotSpots->m_doc = Document;
    hotSpots->m_pageItem = PageItem;
    hotSpots->Object = this;
    hotSpots->ObjectType = 16041;
    hotSpots->m_hotSpots = m_hotSpots;
    WebImageMapAppend(page, hotSpots, "The hot spots in the image map.");
    page->SetPropertyAttribute(hotSpots, "Hint", _("Click the button to edit hot spots"));
    WebImageMapAppend(page, new wxStringProperty(wxGetTranslation("Title"), wxPG_LABEL, Title),
                      "ToolTip displayed when you move the mouse over the image.");
}

bool CWebImageMap::ApplyValue(wxPGProperty* property)
{
    if (CZelvanObject::ApplyValue(property))
        return true;
    const wxString name = property->GetName();
    const wxVariant value = property->GetValue();
    if (WebImageMapIs(name, "HotSpots"))
    {
        if (auto* row = dynamic_cast<wxHotSpotsProperty*>(property))
            m_hotSpots = row->m_hotSpots;
    }
    else if (WebImageMapIs(name, "BorderColor"))
    {
        BorderColor << value;
    }
    else if (WebImageMapIs(name, "BorderStyle"))
    {
        BorderStyle = static_cast<int>(value.GetLong());
    }
    else if (WebImageMapIs(name, "BorderWidth"))
    {
        const int n = static_cast<int>(value.GetLong());
        if (n != BorderWidth)
        {
            // The picture keeps its size: the object grows by the border.
            wxRect rect = Rect;
            rect.width += 2 * (n - BorderWidth);
            rect.height += 2 * (n - BorderWidth);
            MoveTo(rect, View);
            BorderWidth = n;
        }
    }
    else if (WebImageMapIs(name, "Filename"))
    {
        const wxString file = value.GetString();
        if (file != FileName)
        {
            FileName = file;
            WorkingImage.LoadImage(FileName);
            Angle = 0;
            ApplyStencil();
            ResizeRectTracker();
            AssetsModified = true;
        }
    }
    else if (WebImageMapIs(name, "AlternateText"))
    {
        AlternateText = value.GetString();
    }
    else if (WebImageMapIs(name, "Title"))
    {
        Title = value.GetString();
    }
    return true;
}
