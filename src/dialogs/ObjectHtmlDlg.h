#pragma once

#include "foundation/ZelvanDialog.h"

class CZelvanObject;
class wxStyledTextCtrl;

// "Object HTML": edits the custom HTML of one object (before its tag, inside
// its tag, after it, its custom style, and for cells and anchors the text
// inside them) on copies, with a preview of the object's markup.
class CObjectHtmlDlg : public CZelvanDialog
{
public:
    CObjectHtmlDlg();
    // mode: 0 page objects, 2 table cells, 3 images, shapes, lines, polygons.
    CObjectHtmlDlg(wxWindow* parent, int mode, wxString& html, wxString& beforeTag,
                   wxString& insideTag, wxString& afterTag, wxString& cellOrAnchor,
                   wxString& customStyle, bool hideExtras, bool skipFirstTag,
                   wxWindowID id = 10145, const wxString& caption = wxEmptyString,
                   const wxPoint& position = wxDefaultPosition,
                   const wxSize& size = wxDefaultSize,
                   long style = wxDEFAULT_DIALOG_STYLE | wxMAXIMIZE_BOX | wxRESIZE_BORDER);

    void CreateControls() override;

    // Rebuilds the preview from the fragment and the current texts.
    void UpdateHtml();
    // The preview text UpdateHtml builds.
    wxString BuildPreview();

    bool Show(bool show = true) override;

    void OnTextUpdated(wxCommandEvent& event);

    bool m_updating;
    wxString m_insideTag;
    wxString m_afterTag;
    wxStyledTextCtrl* m_preview;
    wxString m_html;
    wxString m_beforeTag;
    bool m_hideExtras;
    bool m_skipFirstTag;
    int m_mode;
    wxString m_cellOrAnchor;
    wxString m_customStyle;

private:
    wxDECLARE_DYNAMIC_CLASS(CObjectHtmlDlg);
    wxDECLARE_EVENT_TABLE();
};
