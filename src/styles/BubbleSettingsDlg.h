#pragma once

#include <wx/colour.h>
#include <wx/string.h>

#include "foundation/ZelvanDialog.h"

class CBubbleStyle;
class wxChoice;
class wxColourPicker;
class wxColourPickerEventEx;
class wxComboBox;

// "Bubble Settings": the look of the validation bubbles of one form field.
// The opener copies the field's bubble style in (SetStyle), calls
// OnInitDialog, shows the dialog and on OK calls OnOK and copies the fields
// back (GetStyle). Lists store the position of their entry.
class CBubbleSettingsDlg : public CZelvanDialog
{
public:
    enum
    {
        ID_BUBBLE_TEXT_COLOR = 11011,
        ID_BUBBLE_HINT_COLOR = 10624,
        ID_BUBBLE_ERROR_COLOR = 10626,
        ID_BUBBLE_BORDER_COLOR = 10629,
        ID_BUBBLE_TYPE = 10634,
        ID_BUBBLE_POSITION = 10639,
        ID_BUBBLE_OFFSET_X = 10641,
        ID_BUBBLE_OFFSET_Y = 10644,
        ID_BUBBLE_EFFECT = 10647,
        ID_BUBBLE_ERRORS_ONLY = 10648,
        ID_BUBBLE_FONT = 11064,
        ID_BUBBLE_SIZE = 11065,
        ID_BUBBLE_STYLE = 11066
    };

    CBubbleSettingsDlg();
    CBubbleSettingsDlg(wxWindow* parent, wxWindowID id = 10599, const wxString& caption = wxEmptyString,
                       const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                       long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);

    void CreateControls() override;

    // The fields go into the controls. The font is looked up ignoring case
    // (the first font when it is not listed); a size that is not listed
    // leaves the size list without a selection and the size as it is. A list
    // value the list does not offer (a damaged record) shows its first entry.
    void OnInitDialog();
    // The font never comes back empty: with no font selected it is the
    // first listed one.
    void OnOK();

    void OnFontSizeSelected(wxCommandEvent& event);
    void OnColorSelected(wxColourPickerEventEx& event);
    void OnHintColorSelected(wxColourPickerEventEx& event);
    void OnErrorColorSelected(wxColourPickerEventEx& event);
    void OnBorderColorSelected(wxColourPickerEventEx& event);

    // Copies between a bubble style record and the fields below.
    void SetStyle(const CBubbleStyle& style);
    void GetStyle(CBubbleStyle& style) const;

    int m_FontStyle;
    int m_Effect;
    int m_BubbleType;
    bool m_ErrorsOnly;
    int m_OffsetX;
    int m_OffsetY;
    int m_Position;
    wxString m_FontName;
    int m_FontSize;
    wxColour m_TextColor;
    wxColour m_HintColor;
    wxColour m_ErrorColor;
    wxColour m_BorderColor;

    wxColourPicker* m_pTextColor;
    wxColourPicker* m_pHintColor;
    wxColourPicker* m_pErrorColor;
    wxColourPicker* m_pBorderColor;
    wxComboBox* m_pFontSize;
    wxChoice* m_pFontName;

private:
    wxDECLARE_DYNAMIC_CLASS(CBubbleSettingsDlg);
    wxDECLARE_EVENT_TABLE();
};
