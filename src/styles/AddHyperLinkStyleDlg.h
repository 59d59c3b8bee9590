#pragma once

#include "foundation/HyperLinkStyle.h"
#include "foundation/ZelvanDialog.h"

class wxCheckBox;
class wxColourPicker;
class wxColourPickerEventEx;
class wxComboBox;
class wxStaticText;
class wxTextCtrl;

// "Add Link Style" / "Edit Link Style": one named link style, its four
// states (link, visited, active, hover) edited one at a time and previewed
// all at once. The record's own name is never written here: the opener
// takes m_strName.
class CAddHyperLinkStyleDlg : public CZelvanDialog
{
public:
    enum
    {
        ID_LINKSTYLE_NAME = 11004,
        ID_LINKSTYLE_STATE = 11077,
        ID_LINKSTYLE_COLOR = 11011,
        ID_LINKSTYLE_BACKGROUND = 11010,
        ID_LINKSTYLE_BOLD = 11008,
        ID_LINKSTYLE_UNDERLINE = 11009,
        ID_LINKSTYLE_ITALIC = 11007,
        ID_LINKSTYLE_PREVIEW_LINK = 11078
    };
    static constexpr int StateCount = 4;

    CAddHyperLinkStyleDlg() = default;
    CAddHyperLinkStyleDlg(wxWindow* parent, wxWindowID id, const wxString& caption = _("Add Link Style"),
                          const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                          long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX);
    void CreateControls() override;

    // Formats the four preview lines and shows state 0.
    void OnInitDialog();
    // Shows one state's settings in the pickers and check boxes.
    void UpdateStyle(int state);

    void OnItemSelected(wxCommandEvent& event);
    void OnBoldClick(wxCommandEvent& event);
    void OnUnderlineClick(wxCommandEvent& event);
    void OnItalicClick(wxCommandEvent& event);
    void OnColorSelected(wxColourPickerEventEx& event);
    void OnBackgroundColorSelected(wxColourPickerEventEx& event);
    void OnLeftDownLinked(wxMouseEvent& event);
    void OnLeftDownVisited(wxMouseEvent& event);
    void OnLeftDownActive(wxMouseEvent& event);
    void OnLeftDownHover(wxMouseEvent& event);

    // The style's fields of a state (0 to 3).
    wxColour& StateColour(int state);
    wxColour& StateBackground(int state);
    bool& StateBold(int state);
    bool& StateItalic(int state);
    bool& StateUnderline(int state);

    wxString m_strName;
    CHyperLinkStyle m_Style;
    bool m_bItalic = false;
    bool m_bBold = false;
    bool m_bUnderline = false;

    wxTextCtrl* m_pName = nullptr;
    wxComboBox* m_pState = nullptr;
    wxColourPicker* m_pColour = nullptr;
    wxColourPicker* m_pBackground = nullptr;
    wxStaticText* m_pPreview[StateCount] = {};

private:
    // The state list's selection when it is a state, else -1.
    int ShownState() const;
    // Shows a state picked by a click on its preview line.
    void ShowClickedState(int state, wxMouseEvent& event);
    // Sets the font of a preview line from a state's flags.
    void FormatPreviewFont(int state);

    wxDECLARE_DYNAMIC_CLASS(CAddHyperLinkStyleDlg);
    wxDECLARE_EVENT_TABLE();
};
