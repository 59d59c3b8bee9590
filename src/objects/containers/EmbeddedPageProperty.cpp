/*
 * Shows the page chosen for a master page object in the property grid and lets the row's button
 * change it. While MasterPage is set the name is asked of the object each time, and the row's own
 * value counts only without one.
 */
#include "objects/containers/EmbeddedPageProperty.h"

#include <wx/intl.h>
#include <wx/propgrid/propgrid.h>

#include "document/ZelvanPageItem.h"
#include "objects/containers/WebEmbeddedPage.h"

wxPG_IMPLEMENT_PROPERTY_CLASS(wxEmbeddedPageProperty, wxPGProperty, TextCtrlAndButton)

wxEmbeddedPageProperty::wxEmbeddedPageProperty(const wxString& label, const wxString& name)
    : wxPGProperty(label, name)
{
    SetFlag(wxPG_PROP_NOEDITOR);
}

wxEmbeddedPageProperty::~wxEmbeddedPageProperty() = default;

wxString wxEmbeddedPageProperty::ValueToString(wxVariant& value, int /*argFlags*/) const
{
    // The name of the page shown, looked up afresh: a renamed or removed
    // page is never shown by an old name.
    if (MasterPage)
    {
        CZelvanPageItem* shown = MasterPage->VerifyEmbeddedPageItem();
        return shown ? shown->Name : wxString();
    }
    return value.IsNull() ? wxString() : value.GetString();
}

wxString wxEmbeddedPageProperty::ShownPageName(CWebEmbeddedPage* object)
{
    CZelvanPageItem* shown = object ? object->VerifyEmbeddedPageItem() : nullptr;
    return shown ? shown->Name : wxString();
}

bool wxEmbeddedPageProperty::OnEvent(wxPropertyGrid* propgrid, wxWindow* /*primary*/, wxEvent& event)
{
    // Events other than the button's click are left to the grid.
    if (!MasterPage || !propgrid->IsMainButtonEvent(event))
        return false;
    if (!MasterPage->ChooseMasterPage())
        return false;
    // The name is read back from the object because the picker can be confirmed with the page
    // unchanged.
    wxVariant name = ShownPageName(MasterPage);
    SetValueInEvent(name);
    return true;
}
