#pragma once

#include "foundation/Style.h"
#include "foundation/ZelvanDialog.h"

class wxPGProperty;
class wxPropertyGrid;
class wxPropertyGridEvent;

// "Add Style" / "Edit Style": one text style of the site in a property
// grid. Every change is written into m_Style at once; the opener takes
// m_Style back only after OK. A right click on a row copies its value to the
// clipboard as text or pastes text from there into it.
class CAddStyleDlg : public CZelvanDialog
{
public:
    enum
    {
        ID_ADDSTYLE_GRID = 11150
    };

    // The offered font sizes in points.
    static const int nFontSizes[26];

    CAddStyleDlg() = default;
    CAddStyleDlg(wxWindow* parent, wxWindowID id, const wxString& caption = _("General"),
                 const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                 long style = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
    void CreateControls() override;

    // Fills the grid from m_Style.
    void OnInitDialog();
    void OnPropertyGridChange(wxPropertyGridEvent& event);
    void OnPropertyGridRightClick(wxPropertyGridEvent& event);

    // Stores a row's value into m_Style; false for a row that has no field.
    bool ApplyValue(wxPGProperty* property);
    // The row's value as it shows it, onto the clipboard as plain text.
    void CopyValue(wxPGProperty* property);
    // Plain text from the clipboard into the row, as if the user typed it.
    void PasteValue(wxPGProperty* property);

    CStyle m_Style;
    wxPropertyGrid* m_pPropertyGrid = nullptr;

private:
    wxDECLARE_DYNAMIC_CLASS(CAddStyleDlg);
    wxDECLARE_EVENT_TABLE();
};
