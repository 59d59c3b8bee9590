#pragma once

#include "foundation/ZelvanDialog.h"

#include "dialogs/LinkSection.h"
#include "foundation/ObjectArray.h"

class wxListCtrl;

// Adds or edits one polygon hotspot: its corners in order, its title, and
// its link through the shared link section. Between OnInitDialog and OnOK
// the point list, not m_points, holds the corners.
class CHotSpotAddPolygonDlg : public CZelvanDialog
{
    CLinkSection m_link;

public:
    CHotSpotAddPolygonDlg();
    CHotSpotAddPolygonDlg(wxWindow* parent, wxWindowID id = 10015,
                          const wxString& caption = _("Add Polygon HotSpot"), const wxPoint& pos = wxDefaultPosition,
                          const wxSize& size = wxDefaultSize,
                          long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);

    void CreateControls() override;
    // Lists m_points, then prepares the link section.
    void OnInitDialog();
    // Rebuilds m_points from the list, then the link.
    void OnOK();
    CLinkSection& LinkSection() { return m_link; }

    void OnAddClick(wxCommandEvent& event);
    void OnEditClick(wxCommandEvent& event);
    void OnRemoveClick(wxCommandEvent& event);

    // The most corners the list takes.
    static constexpr int MaxPoints = MaxArchivedListCount;

    wxString m_title;
    CArrayPoint m_points;
    wxListCtrl* m_pointList;
    wxString& m_url;
    wxString& m_target;
    CZelvanDoc*& m_doc;
    CZelvanPageItem*& m_pageItem;

private:
    void AppendPoint(int x, int y);
    // The first selected row, or -1.
    long FirstSelectedRow() const;
    // The decimal value of a cell: leading blanks, an optional sign, digits.
    int CellValue(long row, int column) const;

    wxDECLARE_DYNAMIC_CLASS(CHotSpotAddPolygonDlg);
    wxDECLARE_EVENT_TABLE();
};
