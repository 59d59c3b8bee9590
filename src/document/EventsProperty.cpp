#include "document/EventsProperty.h"
#include "document/ReadOnlyTextButtonEditor.h"

#include "app/ZelvanApp.h"
#include "dialogs/EventsDlg.h"
#include "document/ZelvanObject.h"
#include "document/ZelvanPageItem.h"
#include "mainframe/MainFrame.h"

#include <wx/intl.h>
#include <wx/propgrid/propgrid.h>

wxPG_IMPLEMENT_PROPERTY_CLASS(wxEventsProperty, wxPGProperty, TextCtrlAndButton)

wxEventsProperty::wxEventsProperty(const wxString& label, const wxString& name)
    : wxPGProperty(label, name)
    , ObjectType(16003)
    , Object(nullptr)
    , Document(nullptr)
    , PageItem(nullptr)
{
    // The text only shows "(Collection)"; the button opens the dialog.
    SetEditor(wxPGReadOnlyTextButtonEditor::Get());
    SetValue(wxString());
}

wxString wxEventsProperty::ValueToString(wxVariant& /*value*/, int /*argFlags*/) const
{
    return _("(Collection)");
}

bool wxEventsProperty::OnEvent(wxPropertyGrid* propgrid, wxWindow* /*primary*/, wxEvent& event)
{
    if (!propgrid->IsMainButtonEvent(event))
        return false;
    CArrayOfEvents* events = Object ? &Object->Events : PageItem ? &PageItem->Page.Events : nullptr;
    if (!events)
        return false;

    CEventsDlg dialog(GetMainFrame(), 10032, _("Events"));
    dialog.m_pDocument = Document;
    dialog.m_pPageItem = PageItem;
    dialog.m_nObjectType = ObjectType;
    dialog.m_arrEvents = *events;
    dialog.Centre(wxBOTH);
    dialog.OnInitDialog();
    if (dialog.ShowModal() != wxID_OK)
        return false;
    dialog.OnOK();
    *events = dialog.m_arrEvents;
    wxVariant empty = wxString();
    SetValueInEvent(empty);
    return true;
}
