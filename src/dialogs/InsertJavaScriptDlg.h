#pragma once

#include "foundation/XmlDocument.h"
#include "foundation/ZelvanDialog.h"

class wxListCtrl;
class wxListEvent;

// "Insert JavaScript": lists the scripts of the script library "js.dat" by
// name and description and lets the user pick one for a newly drawn script
// object. The result is the script's name and its "usediv" setting.
class CInsertJavaScriptDlg : public CZelvanDialog
{
public:
    CInsertJavaScriptDlg();
    CInsertJavaScriptDlg(wxWindow* parent, wxWindowID id = 10020, const wxString& caption = wxEmptyString,
                         const wxPoint& position = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                         long style = wxDEFAULT_DIALOG_STYLE | wxMAXIMIZE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    ~CInsertJavaScriptDlg() override;

    // Builds the list and fills it from the library.
    void CreateControls() override;

    void OnItemsSelected(wxListEvent& event);
    void OnOkClick(wxCommandEvent& event);

    // The script library's path: "js.dat" in the resources folder.
    static wxString GetLibraryPath();

    wxListCtrl* m_list;
    CXmlDocument m_library;     // kept: the selection handler searches it again
    wxString m_scriptName;      // result, taken on OK
    bool m_useDiv;              // result, set by every selection and on OK

private:
    void FillList();
    // The "usediv" setting of the first script with that name (names compare
    // without case); the current setting when none has it.
    bool UseDivOf(const wxString& name) const;

    wxDECLARE_DYNAMIC_CLASS(CInsertJavaScriptDlg);
    wxDECLARE_EVENT_TABLE();
};

// The script step of a newly drawn script object: shows the picker over the
// program's window. True on OK with the chosen name and use-div setting;
// false on Cancel, and the object is then taken back by the caller.
bool PickLibraryScript(wxString& scriptName, bool& useDiv);
