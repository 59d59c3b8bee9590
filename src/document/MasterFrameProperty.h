#pragma once

#include <wx/propgrid/property.h>

class CZelvanDoc;
class CZelvanPageItem;

// "MasterFrame" row of a page: a page link ("smartlink://page" and five
// digits, or empty) shown as the page's path; only the page picker changes it.
class wxMasterFrameProperty : public wxPGProperty
{
    WX_PG_DECLARE_PROPERTY_CLASS(wxMasterFrameProperty)
public:
    wxMasterFrameProperty(const wxString& label = wxPG_LABEL, const wxString& name = wxPG_LABEL,
                          const wxString& value = wxEmptyString);
    ~wxMasterFrameProperty() override;

    wxString ValueToString(wxVariant& value, int argFlags = 0) const override;
    // True when the picker was confirmed.
    bool OnEvent(wxPropertyGrid* propgrid, wxWindow* primary, wxEvent& event) override;

    CZelvanDoc* Document;        // not owned
    CZelvanPageItem* PageItem;   // the page of this row; not owned
};
