// The extension object's rows in the property inspector, taken from its
// descriptor's PROPERTIES.

#include "objects/extensions/WebAddon.h"

#include "document/PointProperty.h"
#include "document/SizeProperty.h"
#include "objects/extensions/DataSetProperty.h"
#include "objects/extensions/ImagesProperty.h"
#include "objects/extensions/WebAddonRows.h"
#include "foundation/StringFunctions.h"

#include <wx/intl.h>
#include <wx/propgrid/manager.h>
#include <wx/propgrid/propgrid.h>

namespace
{
// The type code of the PROPERTY a descriptor row was made for.
const char AddonRowType[] = "AddonRowType";

// A read-only text row of the "Information" category.
void AppendAddonInformation(wxPropertyGridPage* page, const wxString& label, const wxString& value,
                            const wxString& help)
{
    // The grid looks rows up by name while labels may repeat, so the name is made unique first.
    wxPGProperty* row = page->Append(new wxStringProperty(label, UniqueRowName(page, label), value));
    if (!help.empty())
        page->SetPropertyHelpString(row, help);
    row->Enable(false);
}
} // namespace

// Fills the page in a fixed order: the base's rows, the Information category, then the
// descriptor's categories and rows. ApplyValue relies on it, as it takes a row for one of the
// base's only in the category at index 0.
void CWebAddon::PopulatePropertyGrid(wxPropertyGridPage* page)
{
    CZelvanObject::PopulatePropertyGrid(page);

    const CXmlElement& root = m_descriptor.m_root;
    page->Append(new wxPropertyCategory(_("Information"), wxPG_LABEL));
    AppendAddonInformation(page, _("Developer"), root.GetAttribute("developer"), _("Developer of the extension."));
    AppendAddonInformation(page, _("Name"), root.GetAttribute("title"), _("Name of the extension."));
    if (!root.GetAttribute("website").empty())
        AppendAddonInformation(page, _("Website"), root.GetAttribute("website"), wxString());

    ForEachProperty(
        m_descriptor,
        [this, page](CXmlElement* property) {
            const wxString label = property->GetAttribute("name");
            const wxString help = property->GetAttribute("description");
            const int type = LeadingInteger(property->GetAttribute("type"));
            const wxString value = GetCurrentValue(property);
            wxCollectionProperty* list = nullptr;
            // Types 6 and 9 are list rows that keep their text in m_listText, so they are built
            // here; AppendAddonRow makes no row for them.
            if (type == 6)
            {
                auto* images = new wxImagesProperty(label, UniqueRowName(page, label));
                images->m_listText = value;
                list = images;
            }
            else if (type == 9)
            {
                auto* dataSet = new wxDataSetProperty(label, UniqueRowName(page, label));
                // The row keeps plain pointers into this object's descriptor, so it must not
                // outlive that descriptor's tree.
                dataSet->m_descriptor = &m_descriptor;
                dataSet->m_definition = property;
                dataSet->m_listText = value;
                list = dataSet;
            }
            if (!list)
            {
                // A type without a row gives nullptr and adds nothing. Otherwise the type is kept
                // on the row, so that ApplyValue can tell apart two PROPERTY elements with the
                // same label.
                if (wxPGProperty* row = AppendAddonRow(page, property, type, label, value, help, Document, PageItem,
                                                       AddonRowPlace::Inspector))
                    row->SetAttribute(AddonRowType, static_cast<long>(type));
                return;
            }
            list->Object = this;
            list->Document = Document;
            list->PageItem = PageItem;
            page->Append(list);
            page->SetPropertyHelpString(list, help);
            page->SetPropertyAttribute(list, "Hint", help);
        },
        [page](CXmlElement* category) {
            // The grid puts rows appended later under the newest category. In English, a category
            // captioned "Information" meets the one above and is named "Information (2)", while
            // its label stays "Information".
            const wxString caption = category->GetAttribute("name");
            page->Append(new wxPropertyCategory(caption, UniqueRowName(page, caption)));
        });
}

// Base rows go to the base; other rows are traced by category label and row label to a PROPERTY,
// whose variable gets the text. The result is true only when the base took the row. A stored
// descriptor value also returns false, so false does not mean that nothing changed.
bool CWebAddon::ApplyValue(wxPGProperty* property)
{
    // The row may be nested, so the walk goes up to the nearest category; if there is none,
    // nothing is stored.
    wxPGProperty* category = property->GetParent();
    while (category && !category->IsCategory())
        category = category->GetParent();

    // The base's rows sit in the first category; descriptor rows are found
    // by their labels, as their names may carry a number.
    const wxString name = property->GetName();
    // Name, class and category must all agree, so a descriptor row labelled "Size" is not handed
    // to the base. If the base declines the row, the search below still runs.
    const bool baseRow = category && category->GetIndexInParent() == 0 &&
                         ((name == _("Position") && dynamic_cast<wxPointProperty*>(property)) ||
                          (name == _("Size") && dynamic_cast<wxSizeProperty*>(property)) ||
                          (name == "(ID)" && dynamic_cast<wxStringProperty*>(property)));
    if (baseRow && CZelvanObject::ApplyValue(property))
        return true;

    CXmlElement* properties = FindChild(&m_descriptor.m_root, "PROPERTIES");
    if (!properties || !category)
        return false;
    const wxString caption = category->GetLabel();
    CXmlElement* found = nullptr;
    for (size_t c = 0; c < properties->GetChildCount() && !found; ++c)
    {
        CXmlElement* candidate = properties->GetChild(c);
        if (candidate->m_name.IsSameAs("CATEGORY", false) && candidate->GetAttribute("name") == caption)
            found = candidate;
    }
    if (!found)
        return false;
    CXmlElement* definition = nullptr;
    for (size_t p = 0; p < found->GetChildCount() && !definition; ++p)
    {
        CXmlElement* candidate = found->GetChild(p);
        if (candidate->m_name.IsSameAs("PROPERTY", false) && candidate->GetAttribute("name") == property->GetLabel())
            definition = candidate;
    }
    if (!definition)
        return false;

    // A repeated label finds the first PROPERTY of it: a list row and a row
    // of another type never store into each other's variable.
    const int type = LeadingInteger(definition->GetAttribute("type"));
    auto* images = dynamic_cast<wxImagesProperty*>(property);
    auto* dataSet = dynamic_cast<wxDataSetProperty*>(property);
    // Types 6 and 9 each need their own row class, and the two list classes accept no other type.
    if ((type == 6 && !images) || (type == 9 && !dataSet) || ((images || dataSet) && type != 6 && type != 9))
        return false;
    // List rows carry no such attribute and pass as null. With two rows labelled "Colour" in one
    // category, of types 1 and 2, an edit of the second finds the first definition; 2 differs from
    // 1, so nothing is stored.
    const wxVariant rowType = property->GetAttribute(AddonRowType);
    if (!rowType.IsNull() && rowType.GetLong() != type)
        return false;
    const wxString text = images    ? images->m_listText
                          : dataSet ? dataSet->m_listText
                                    : AddonRowText(definition, type, property, AddonRowPlace::Inspector);
    m_variables[definition->GetAttribute("variable")] = text;
    // A newly chosen file must reach an only-modified publish.
    AssetsModified = true;
    return false;
}
