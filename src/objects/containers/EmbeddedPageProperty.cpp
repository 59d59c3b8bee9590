#include "objects/containers/EmbeddedPageProperty.h"

#include <wx/intl.h>
#include <wx/propgrid/propgrid.h>

#include "objects/containers/WebEmbeddedPage.h"

wxPG_IMPLEMENT_PROPERTY_CLASS(wxEmbeddedPageProperty, wxPGProperty, TextCtrlAndButton)

wxEmbeddedPageProperty::wxEmbeddedPageProperty(const wxString& label, const wxString& name)
    : wxPGProperty(label, name)
{
    SetFlag(wxPG_PROP_NOEDITOR);
}

wxEmbeddedPageProperty::~wxEmbeddedPageProperty() = default;

wxString wxEmbeddedPageProperty::ValueToString(wxVariant& /*value*/, int /*argFlags*/) const
{
    return _("<<PAGE NAME>>");
}

bool wxEmbeddedPageProperty::OnEvent(wxPropertyGrid* propgrid, wxWindow* /*primary*/, wxEvent& event)
{
    if (!MasterPage || !propgrid->IsMainButtonEvent(event))
        return false;
    if (!MasterPage->ChooseMasterPage())
        return false;
    wxVariant empty = wxString();
    SetValueInEvent(empty);
    return true;
}
