#pragma once

#include <wx/colour.h>
#include <wx/intl.h>
#include <wx/string.h>

#include "foundation/ZelvanDialog.h"

class wxColourPicker;
class wxColourPickerEventEx;
class wxComboBox;

// Edits the text watermark of an image object: type, text, font face, style
// and size, colour, opacity, placement with offsets and repetition. The
// opener fills the public fields, calls OnInitDialog, shows the dialog and
// reads the fields back after OK.
class CWaterMarkDlg : public CZelvanDialog
{
public:
    enum
    {
        ID_WATERMARKDLG = 10315,
        ID_WATERMARK_TYPE = 10322,
        ID_WATERMARK_TEXT = 10329,
        ID_WATERMARK_COLOUR = 10337,
        ID_WATERMARK_OPACITY = 10339,
        ID_WATERMARK_REPEAT = 10345,
        ID_WATERMARK_HALIGN = 11023,
        ID_WATERMARK_VALIGN = 11024,
        ID_WATERMARK_FONTNAME = 11064,
        ID_WATERMARK_FONTSIZE = 11065,
        ID_WATERMARK_FONTSTYLE = 11066,
        ID_WATERMARK_HOFFSET = 11067,
        ID_WATERMARK_VOFFSET = 11068
    };

    CWaterMarkDlg();
    CWaterMarkDlg(wxWindow* parent, int id = ID_WATERMARKDLG, const wxString& caption = _("Watermark"),
                  const wxPoint& position = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                  long style = wxDEFAULT_DIALOG_STYLE | wxTAB_TRAVERSAL);

    void CreateControls() override;
    // Selects the face and the size, sets the picker's colour and fills the
    // bound controls from the fields.
    void OnInitDialog();

    void OnWatermarkTypeSelected(wxCommandEvent& event);
    void OnFontSizeSelected(wxCommandEvent& event);
    void OnFontTypeSelected(wxCommandEvent& event);
    void OnCWatermarkColorSelected(wxColourPickerEventEx& event);

    wxString m_text;
    int m_opacity = 0;
    int m_type = 0;             // 0 None, 1 Standard, 2 Inverted, 3 Embossed
    int m_horizontalAlign = 0;  // 0 Left, 1 Center, 2 Right
    int m_horizontalOffset = 0;
    int m_verticalAlign = 0;    // 0 Top, 1 Middle, 2 Bottom
    int m_verticalOffset = 0;
    bool m_repeat = false;
    wxString m_fontName;
    int m_fontStyle = 0;        // 0 Regular, 1 Italic, 2 Bold, 3 Bold Italic
    wxColour m_colour;
    int m_fontSize = 0;

    wxColourPicker* m_colourPicker = nullptr;
    wxComboBox* m_fontNameCombo = nullptr;
    wxComboBox* m_fontSizeCombo = nullptr;

private:
    wxDECLARE_DYNAMIC_CLASS(CWaterMarkDlg);
    wxDECLARE_EVENT_TABLE();
};
