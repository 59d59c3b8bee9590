#pragma once

#include "foundation/ZelvanDialog.h"

#include "foundation/HotSpot.h"
#include "foundation/ObjectArray.h"

#include <memory>
#include <vector>

class CZelvanDoc;
class CZelvanPageItem;
class wxListCtrl;

// Lists the hotspots of one image map: shape, coordinates in words and where
// the link leads, with buttons to add, edit, remove and reorder them. Works
// on its own copy: the opener sets m_hotSpots, calls OnInitDialog, shows the
// dialog and after OK calls OnOK and takes m_hotSpots back.
class CHotSpotsDlg : public CZelvanDialog
{
public:
    CHotSpotsDlg();
    CHotSpotsDlg(wxWindow* parent, wxWindowID id = 11191, const wxString& caption = _("Hot spots"),
                 const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                 long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxTAB_TRAVERSAL);

    void CreateControls() override;
    // Lists m_hotSpots.
    void OnInitDialog();
    // Rebuilds m_hotSpots from the rows, in row order.
    void OnOK();

    void OnAddCircleClick(wxCommandEvent& event);
    void OnAddRectangleClick(wxCommandEvent& event);
    void OnAddPolygonClick(wxCommandEvent& event);
    void OnEditClick(wxCommandEvent& event);
    void OnRemoveClick(wxCommandEvent& event);
    void OnMoveUpClick(wxCommandEvent& event);
    void OnMoveDownClick(wxCommandEvent& event);

    // The "Shape" and "Appearance" texts of a record; both empty for a shape
    // this program does not know.
    static wxString ShapeText(const CHotSpot& spot);
    static wxString AppearanceText(const CHotSpot& spot);

    // Opens the dialog of the record's shape on parent, with the adding or
    // the editing caption; an added record starts from the dialog's own
    // values unless preset. True after OK, with the record updated; false
    // for Cancel or a shape without a dialog.
    static bool EditHotSpot(wxWindow* parent, CHotSpot& spot, bool adding, bool preset, CZelvanDoc* doc,
                            CZelvanPageItem* item);

    // The most hotspots the list takes.
    static constexpr int MaxHotSpots = MaxArchivedListCount;

    CZelvanDoc* m_doc;
    CZelvanPageItem* m_pageItem;
    CArrayHotSpot m_hotSpots;
    wxListCtrl* m_listCtrl;

private:
    // Appends a row for the record and keeps the record with it.
    void AppendRow(std::unique_ptr<CHotSpot> spot);
    // Sets the row's three texts from its record.
    void ShowRow(long row);
    // Opens the dialog of the record's shape; true after OK, with the record
    // updated. False for Cancel or a shape without a dialog.
    bool EditRecord(CHotSpot& spot, bool adding);
    long FirstSelectedRow() const;
    void SwapRows(long row, long other);

    // One record per row, in row order.
    std::vector<std::unique_ptr<CHotSpot>> m_rows;
    // The width each column's texts have asked for.
    std::vector<int> m_columnNeeds;

    wxDECLARE_DYNAMIC_CLASS(CHotSpotsDlg);
    wxDECLARE_EVENT_TABLE();
};
