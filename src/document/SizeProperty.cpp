/*
 * A property row that keeps a wxSize as its value and passes changes between that value and its
 * two number children.
 */
#include "document/SizeProperty.h"

#include "document/PairPropertyChildren.h"

#include <wx/intl.h>

wxPG_IMPLEMENT_PROPERTY_CLASS(wxSizeProperty, wxPGProperty, TextCtrl)

wxSizeProperty::wxSizeProperty(const wxString& label, const wxString& name, const wxSize& value)
    : wxPGProperty(label, name)
{
    SetValueI(value);
    // The order of adding fixes the childIndex that ChildChanged receives: 0 for width, 1 for
    // height.
    AddPrivateChild(new wxIntProperty(_("Width"), wxPG_LABEL, value.x));
    AddPrivateChild(new wxIntProperty(_("Height"), wxPG_LABEL, value.y));
}

void wxSizeProperty::RefreshChildren()
{
    RefreshPairChildren(*this, wxSizeRefFromVariant(m_value));
}

wxVariant wxSizeProperty::ChildChanged(wxVariant& thisValue, int childIndex, wxVariant& childValue) const
{
    return ChangePairChild<wxSize>(thisValue, childIndex, childValue);
}
