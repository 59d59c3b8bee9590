#pragma once

#include <wx/arrstr.h>

#include <set>

#include "foundation/ZelvanDialog.h"

class CZelvanObject;
class CZelvanPageItem;
class wxListCtrl;

// "Error Reports": the problems of one page that would spoil the published
// page, one row each (object, summary, details). The page's master pages
// are checked with it. Changes nothing.
class CErrorReportsDlg : public CZelvanDialog
{
public:
    enum
    {
        ID_ERROR_REPORTS_LIST = 11085
    };

    CErrorReportsDlg() = default;
    CErrorReportsDlg(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos = wxDefaultPosition,
                     const wxSize& size = wxDefaultSize,
                     long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    void CreateControls() override;

    // Runs the checks of m_pPageItem and fits the columns.
    void OnInitDialog();
    // Checks the page and its objects; the title gets the number of rows.
    void CheckForErrors(CZelvanPageItem* pItem);
    // Appends the rows of one object; arrNames holds the names seen so far,
    // strPageName the master page's name for an object of a master page.
    void CheckObject(CZelvanObject* pObject, wxArrayString& arrNames, const wxString& strPageName);

    wxListCtrl* m_pListCtrl = nullptr;
    CZelvanPageItem* m_pPageItem = nullptr;

private:
    void AddRow(const wxString& object, const wxString& summary, const wxString& details);

    CZelvanPageItem* m_pHoldingItem = nullptr;  // the page of the objects being checked
    std::set<CZelvanPageItem*> m_visitedItems;  // pages checked in this run

    wxDECLARE_DYNAMIC_CLASS(CErrorReportsDlg);
};
