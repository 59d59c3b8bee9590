#pragma once

#include <wx/gdicmn.h>
#include <wx/propgrid/props.h>

// Composite row of a point: two integer children, "X" and "Y".
class wxPointProperty : public wxPGProperty
{
    WX_PG_DECLARE_PROPERTY_CLASS(wxPointProperty)
public:
    wxPointProperty(const wxString& label = wxPG_LABEL, const wxString& name = wxPG_LABEL,
                   const wxPoint& value = wxPoint());

    wxVariant ChildChanged(wxVariant& thisValue, int childIndex, wxVariant& childValue) const override;
    void RefreshChildren() override;

    void SetValueI(const wxPoint& value) { m_value = WXVARIANT(value); }
};
