#include "document/PointProperty.h"

#include <wx/intl.h>

wxPG_IMPLEMENT_PROPERTY_CLASS(wxPointProperty, wxPGProperty, TextCtrl)

wxPointProperty::wxPointProperty(const wxString& label, const wxString& name, const wxPoint& value)
    : wxPGProperty(label, name)
{
    SetValueI(value);
    AddPrivateChild(new wxIntProperty(_("X"), wxPG_LABEL, value.x));
    AddPrivateChild(new wxIntProperty(_("Y"), wxPG_LABEL, value.y));
}

void wxPointProperty::RefreshChildren()
{
    if (GetChildCount() < 2)
        return;
    const wxPoint& value = wxPointRefFromVariant(m_value);
    Item(0)->SetValue(value.x);
    Item(1)->SetValue(value.y);
}

wxVariant wxPointProperty::ChildChanged(wxVariant& thisValue, int childIndex, wxVariant& childValue) const
{
    wxPoint value;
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
