#pragma once

#include <wx/propgrid/property.h>

class CWebEmbeddedPage;
class CZelvanDoc;
class CZelvanPageItem;

// The "Page" row of a master page object: its button opens the page picker
// and sets the object's master page; no text can be typed.
class wxEmbeddedPageProperty : public wxPGProperty
{
    WX_PG_DECLARE_PROPERTY_CLASS(wxEmbeddedPageProperty)
public:
    wxEmbeddedPageProperty(const wxString& label = wxPG_LABEL, const wxString& name = wxPG_LABEL);
    ~wxEmbeddedPageProperty() override;

    // The name of the page the object shows; empty (the hint shows) when it
    // shows none.
    wxString ValueToString(wxVariant& value, int argFlags = 0) const override;
    // The name of the master page the object shows; empty for none.
    static wxString ShownPageName(CWebEmbeddedPage* object);
    // True when the picker was confirmed; the row's value is then set.
    bool OnEvent(wxPropertyGrid* propgrid, wxWindow* primary, wxEvent& event) override;

    CWebEmbeddedPage* MasterPage = nullptr;   // not owned
    CZelvanDoc* Document = nullptr;           // not owned
    CZelvanPageItem* PageItem = nullptr;      // the host page; not owned
};
