/*
 * Builds the property sheet in order: the base dialog, the buttons, the two tabs, then the layout.
 * It moves no guides itself, but leaves the page pointers for the opener to use.
 */
#include "dialogs/RulerGuidesSheet.h"

#include "dialogs/RulerGuidesHorizontalPage.h"
#include "dialogs/RulerGuidesVerticalPage.h"

#include <wx/bookctrl.h>

wxIMPLEMENT_DYNAMIC_CLASS(CRulerGuidesSheet, wxPropertySheetDialog);

CRulerGuidesSheet::CRulerGuidesSheet(wxWindow* parent, int id, const wxString& title, const wxPoint& pos,
                                     const wxSize& size, long style)
{
    Create(parent, id, title, pos, size, style);
}

bool CRulerGuidesSheet::Create(wxWindow* parent, int id, const wxString& title, const wxPoint& pos,
                               const wxSize& size, long style)
{
    if (!wxPropertySheetDialog::Create(parent, id, title, pos, size, style))
        return false;
    CreateButtons(wxOK | wxCANCEL);
    CreateControls();
    // Runs once the buttons and pages exist, because the layout fits the dialog to its contents.
    LayoutDialog();
    Centre(wxBOTH);
    return true;
}

void CRulerGuidesSheet::CreateControls()
{
    wxBookCtrlBase* book = GetBookCtrl();
    // The book is the parent and destroys the page; the member does not own it.
    m_pHorizontalPage = new CRulerGuidesHorizontalPage(book, ID_RULER_GUIDES_HORIZONTAL);
    book->AddPage(m_pHorizontalPage, _("Horizontal"), false);
    m_pVerticalPage = new CRulerGuidesVerticalPage(book, ID_RULER_GUIDES_VERTICAL);
    book->AddPage(m_pVerticalPage, _("Vertical"), false);
}
