/*
 * Builds a point row with two children: RefreshChildren passes the row's value down to them, and
 * ChildChanged makes a new point from an edited child.
 */
#include "document/PointProperty.h"

#include "document/PairPropertyChildren.h"

#include <wx/intl.h>

wxPG_IMPLEMENT_PROPERTY_CLASS(wxPointProperty, wxPGProperty, TextCtrl)

wxPointProperty::wxPointProperty(const wxString& label, const wxString& name, const wxPoint& value)
    : wxPGProperty(label, name)
{
    SetValueI(value);
    // X has to come first: the pair helpers take child 0 as x.
    AddPrivateChild(new wxIntProperty(_("X"), wxPG_LABEL, value.x));
    AddPrivateChild(new wxIntProperty(_("Y"), wxPG_LABEL, value.y));
}

void wxPointProperty::RefreshChildren()
{
    RefreshPairChildren(*this, wxPointRefFromVariant(m_value));
}

wxVariant wxPointProperty::ChildChanged(wxVariant& thisValue, int childIndex, wxVariant& childValue) const
{
    return ChangePairChild<wxPoint>(thisValue, childIndex, childValue);
}
