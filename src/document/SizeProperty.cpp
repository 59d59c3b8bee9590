#include "document/SizeProperty.h"

#include <wx/intl.h>

wxPG_IMPLEMENT_PROPERTY_CLASS(wxSizeProperty, wxPGProperty, TextCtrl)

wxSizeProperty::wxSizeProperty(const wxString& label, const wxString& name, const wxSize& value)
    : wxPGProperty(label, name)
{
    SetValueI(value);
    AddPrivateChild(new wxIntProperty(_("Width"), wxPG_LABEL, value.x));
    AddPrivateChild(new wxIntProperty(_("Height"), wxPG_LABEL, value.y));
}

void wxSizeProperty::RefreshChildren()
{
    if (GetChildCount() < 2)
        return;
    const wxSize& value = wxSizeRefFromVariant(m_value);
    Item(0)->SetValue(value.x);
    Item(1)->SetValue(value.y);
}

wxVariant wxSizeProperty::ChildChanged(wxVariant& thisValue, int childIndex, wxVariant& childValue) const
{
    wxSize value;
    value << thisValue;
    const int number = static_cast<int>(childValue.GetLong());
    if (childIndex == 0)
        value.x = number;
    else if (childIndex == 1)
        value.y = number;
    wxVariant result;
    result << value;
    return result;
}
