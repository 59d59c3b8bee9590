#pragma once

#include <wx/gdicmn.h>
#include <wx/propgrid/props.h>

// Composite row of a size: two integer children, "Width" and "Height".
class wxSizeProperty : public wxPGProperty
{
    WX_PG_DECLARE_PROPERTY_CLASS(wxSizeProperty)
public:
    wxSizeProperty(const wxString& label = wxPG_LABEL, const wxString& name = wxPG_LABEL,
                   const wxSize& value = wxSize());

    wxVariant ChildChanged(wxVariant& thisValue, int childIndex, wxVariant& childValue) const override;
    void RefreshChildren() override;

    void SetValueI(const wxSize& value) { m_value = WXVARIANT(value); }
};
