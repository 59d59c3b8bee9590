/*
 * Shows the scripts of an XML library in a two-column list and returns the name and use-div
 * setting of the one picked. FillList loads the library once while the controls are built, and the
 * parsed tree stays in m_library. Selecting a row or pressing OK looks the script up in that tree
 * again by its name. PickLibraryScript wraps the dialog and passes the results on after OK.
 */
#include "dialogs/InsertJavaScriptDlg.h"

#include <wx/button.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/listctrl.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/utils.h>

#include "dialogs/WindowsSettings.h"
#include "document/DocumentHost.h"

namespace
{
constexpr int ScriptListID = 11027;

// Element names compare without case, and a null element counts as no script.
bool IsScriptElement(const CXmlElement* element)
{
    return element && element->m_name.IsSameAs("JAVASCRIPT", false);
}
} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(CInsertJavaScriptDlg, CZelvanDialog);

wxBEGIN_EVENT_TABLE(CInsertJavaScriptDlg, CZelvanDialog)
    EVT_LIST_ITEM_SELECTED(ScriptListID, CInsertJavaScriptDlg::OnItemsSelected)
    EVT_BUTTON(wxID_OK, CInsertJavaScriptDlg::OnOkClick)
wxEND_EVENT_TABLE()

CInsertJavaScriptDlg::CInsertJavaScriptDlg()
    : m_list(nullptr)
    , m_useDiv(true)
{
}

CInsertJavaScriptDlg::CInsertJavaScriptDlg(wxWindow* parent, wxWindowID id, const wxString& caption,
                                           const wxPoint& position, const wxSize& size, long style)
    : m_list(nullptr)
    , m_useDiv(true)
{
    Create(parent, id, caption, position, size, style);
}

CInsertJavaScriptDlg::~CInsertJavaScriptDlg() = default;

wxString CInsertJavaScriptDlg::GetLibraryPath()
{
    // Without the folder hook the folder is empty and the path is just "js.dat".
    const wxString resources = CWindowsSettings::ResourcesFolder ? CWindowsSettings::ResourcesFolder() : wxString();
    return wxFileName(resources, "js.dat").GetFullPath();
}

void CInsertJavaScriptDlg::CreateControls()
{
    wxBoxSizer* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);

    wxBoxSizer* inner = new wxBoxSizer(wxVERTICAL);
    top->Add(inner, 1, wxEXPAND | wxALL, 5);
    m_list = new wxListCtrl(this, ScriptListID, wxDefaultPosition, wxSize(600, 300), wxLC_REPORT | wxLC_SINGLE_SEL);
    inner->Add(m_list, 1, wxEXPAND | wxALL, 5);

    wxBoxSizer* buttons = new wxBoxSizer(wxHORIZONTAL);
    top->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 5);
    buttons->Add(5, 5, 1, wxALL, 5);
    wxButton* cancel = new wxButton(this, wxID_CANCEL, _("Cancel"));
    buttons->Add(cancel, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxTOP | wxBOTTOM, 5);
    buttons->Add(new wxButton(this, wxID_OK, _("OK")), 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxTOP | wxBOTTOM, 5);
    // Enter presses Cancel by default, so a script is not inserted by accident.
    cancel->SetDefault();

    FillList();
}

void CInsertJavaScriptDlg::FillList()
{
    m_list->InsertColumn(0, _("Name"), wxLIST_FORMAT_LEFT, wxLIST_AUTOSIZE_USEHEADER);
    m_list->InsertColumn(1, _("Description"), wxLIST_FORMAT_LEFT, wxLIST_AUTOSIZE_USEHEADER);

    wxBusyCursor busy;
    const wxString path = GetLibraryPath();
    // The reader keeps within its size, nesting and element limits; a file
    // beyond them is refused like a missing one.
    if (!m_library.Load(path))
    {
        // Drops whatever was read before the failure. The list stays empty, so OnOkClick finds no
        // selected row and the dialog can be left with Cancel.
        m_library.DeleteContents();
        wxMessageBox(wxString::Format(_("Javascripts could not be loaded!\nMake sure the file %s exists."), path),
                     _("Insert JavaScript"), wxOK | wxICON_EXCLAMATION, nullptr);
        return;
    }

    CXmlElement* root = &m_library.m_root;
    m_list->Freeze();
    for (size_t i = 0; i < root->GetChildCount(); ++i)
    {
        const CXmlElement* script = root->GetChild(i);
        // Other elements get no row, so a row number is not a child index: with one foreign
        // element in front, child 1 is row 0. That is why later lookups go by name.
        if (!IsScriptElement(script))
            continue;
        const long row = m_list->InsertItem(m_list->GetItemCount(), script->GetAttribute("name"));
        m_list->SetItem(row, 1, script->GetAttribute("description"));
    }
    m_list->Thaw();
    if (m_list->GetItemCount() > 0)
    {
        // Selecting the first row also raises the selection event, which sets m_useDiv. The widths
        // are fitted afterwards, when the texts to measure are there.
        m_list->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        m_list->SetColumnWidth(0, wxLIST_AUTOSIZE);
        m_list->SetColumnWidth(1, wxLIST_AUTOSIZE);
    }
}

bool CInsertJavaScriptDlg::UseDivOf(const wxString& name) const
{
    const CXmlElement* root = &m_library.m_root;
    for (size_t i = 0; i < root->GetChildCount(); ++i)
    {
        const CXmlElement* script = root->GetChild(i);
        // With two scripts of the same name the first one decides. Any value other than "1" means
        // no div.
        if (IsScriptElement(script) && script->GetAttribute("name").IsSameAs(name, false))
            return script->GetAttribute("usediv") == "1";
    }
    return m_useDiv;
}

void CInsertJavaScriptDlg::OnItemsSelected(wxListEvent& event)
{
    const long row = event.GetIndex();
    if (row != -1)
        m_useDiv = UseDivOf(m_list->GetItemText(row, 0));
    // Lets further handlers see the selection as well.
    event.Skip();
}

void CInsertJavaScriptDlg::OnOkClick(wxCommandEvent& event)
{
    const long row = m_list ? m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED) : -1;
    // Returning without Skip stops the event here, so the dialog stays open until a script is
    // selected.
    if (row == -1)
        return;
    // Name and setting both come from the one selected row.
    m_scriptName = m_list->GetItemText(row, 0);
    m_useDiv = UseDivOf(m_scriptName);
    // Skip hands the click on to the standard OK handling, which closes the dialog.
    event.Skip();
}

bool PickLibraryScript(wxString& scriptName, bool& useDiv)
{
    CInsertJavaScriptDlg dialog(GetDocumentHost().GetDialogParent(), 10020, _("Insert JavaScript"));
    dialog.Centre(wxBOTH);
    // The caller's two variables are written after OK and not before.
    if (dialog.ShowModal() != wxID_OK)
        return false;
    scriptName = dialog.m_scriptName;
    useDiv = dialog.m_useDiv;
    return true;
}
