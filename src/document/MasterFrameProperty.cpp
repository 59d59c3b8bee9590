/*
 * Shows a page link by the page's name and lets the hook CPropertyDialogs::SelectPage change it.
 * The row's value stays the raw link: OnEvent reads the page id out of it, calls the hook and
 * writes a link of the same form back.
 */
#include "document/MasterFrameProperty.h"

#include "document/PropertyDialogs.h"

#include "document/PageLinkFunctions.h"
#include "document/ZelvanDoc.h"
#include "document/ZelvanPageItem.h"

#include <wx/propgrid/propgrid.h>

wxPG_IMPLEMENT_PROPERTY_CLASS(wxMasterFrameProperty, wxPGProperty, TextCtrlAndButton)

wxMasterFrameProperty::wxMasterFrameProperty(const wxString& label, const wxString& name, const wxString& value)
    : wxPGProperty(label, name)
    , Document(nullptr)
    , PageItem(nullptr)
{
    // Keeps the text part from being typed in; the button still works.
    SetFlag(wxPG_PROP_NOEDITOR);
    SetValue(value);
}

wxMasterFrameProperty::~wxMasterFrameProperty() = default;

wxString wxMasterFrameProperty::ValueToString(wxVariant& value, int /*argFlags*/) const
{
    const wxString text = value.GetString();
    if (text.Contains("smartlink://page"))
        return GetPageName(text, Document, PageItem);
    return text;
}

bool wxMasterFrameProperty::OnEvent(wxPropertyGrid* propgrid, wxWindow* /*primary*/, wxEvent& event)
{
    if (!propgrid->IsMainButtonEvent(event) || !CPropertyDialogs::SelectPage)
        return false;
    CZelvanPageItem* selected = nullptr;
    const wxString current = GetValue().GetString();
    if (current.Contains("smartlink://page"))
    {
        int id = 0;
        // The five characters after the first sixteen; no digit reads as 0.
        const wxString digits = current.Mid(16, 5);
        for (size_t i = 0; i < digits.length() && digits[i] >= '0' && digits[i] <= '9'; ++i)
            id = id * 10 + static_cast<int>(digits[i].GetValue() - '0');
        selected = Document ? Document->FindPageID(id) : nullptr;
    }
    if (!CPropertyDialogs::SelectPage(Document, PageItem, selected))
        return false;
    if (selected)
    {
        // Padding to five digits matches what the reading above expects: id 42 becomes "00042".
        wxVariant link = wxString::Format("smartlink://page%05d", selected->PageID);
        // SetValueInEvent lets the grid treat the new value as an edit by the user, which is the
        // way to change a value from within OnEvent.
        SetValueInEvent(link);
    }
    return true;
}
