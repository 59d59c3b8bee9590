/*
 * Sets up the Scintilla controls that show or edit HTML, and builds the preview and notebook part
 * of the custom-code dialogs. SetupHtmlColouring is the common base; SetupHtmlPreview adds a grey
 * background, hides the margins and locks the control. A locked preview gets new text through
 * ShowHtmlPreview, which lifts the lock for a moment.
 */
#include "dialogs/HtmlPreview.h"

#include <wx/notebook.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/stc/stc.h>
#include <wx/textctrl.h>
#include <wx/valgen.h>

#include "dialogs/WindowsSettings.h"

int ScaledFontSize(int size)
{
    // ScaleFont is an optional hook, so it is tested before the call; without it a size of 10
    // stays 10.
    return CWindowsSettings::ScaleFont ? CWindowsSettings::ScaleFont(size) : size;
}

wxFont CodeEditFont(int size)
{
    return wxFont(ScaledFontSize(size), wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false,
                  "Courier New");
}

void SetupHtmlColouring(wxStyledTextCtrl* ctrl, const wxColour& background)
{
    ctrl->StyleSetFont(wxSTC_STYLE_DEFAULT,
                       wxFont(ScaledFontSize(10), wxFONTFAMILY_MODERN, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL));
    ctrl->SetWrapMode(wxSTC_WRAP_WORD);
    for (int i = 0; i <= 30; ++i)
        ctrl->IndicatorSetStyle(i, wxSTC_INDIC_HIDDEN);
    if (background.IsOk())
        ctrl->StyleSetBackground(wxSTC_STYLE_DEFAULT, background);
    // Copies the default style over every other style. Font and background therefore have to be
    // set before it, and the colours below after it, or they would be wiped out.
    ctrl->StyleClearAll();
    ctrl->SetLexer(wxSTC_LEX_HTML);
    ctrl->StyleSetForeground(wxSTC_H_TAG, wxColour(128, 0, 128));
    ctrl->StyleSetForeground(wxSTC_H_TAGUNKNOWN, wxColour(128, 0, 128));
    ctrl->StyleSetForeground(wxSTC_H_ATTRIBUTE, wxColour(0, 0, 0));
    ctrl->StyleSetForeground(wxSTC_H_ATTRIBUTEUNKNOWN, wxColour(0, 0, 0));
    ctrl->StyleSetForeground(wxSTC_H_DOUBLESTRING, wxColour(0, 0, 255));
    ctrl->StyleSetForeground(wxSTC_H_SINGLESTRING, wxColour(0, 0, 255));
    ctrl->StyleSetForeground(wxSTC_H_COMMENT, wxColour(70, 130, 180));
    ctrl->StyleSetForeground(wxSTC_H_ENTITY, wxColour(255, 0, 0));
}

void SetupHtmlPreview(wxStyledTextCtrl* ctrl)
{
    SetupHtmlColouring(ctrl, wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
    // Margins 0 to 2 are closed, so that the text starts at the control's edge.
    ctrl->SetMarginWidth(0, 0);
    ctrl->SetMarginWidth(1, 0);
    ctrl->SetMarginWidth(2, 0);
    ctrl->SetReadOnly(true);
}

wxStyledTextCtrl* CreateHtmlPreview(wxWindow* parent, int id)
{
    auto* ctrl = new wxStyledTextCtrl(parent, id, wxDefaultPosition, wxSize(800, 250), wxBORDER_SIMPLE);
    SetupHtmlPreview(ctrl);
    return ctrl;
}

void ShowHtmlPreview(wxStyledTextCtrl* ctrl, const wxString& text)
{
    ctrl->Freeze();
    // Scintilla ignores SetText while the control is read-only. Freeze and Thaw keep the change
    // from being painted in between.
    ctrl->SetReadOnly(false);
    ctrl->SetText(text);
    ctrl->SetReadOnly(true);
    ctrl->Thaw();
}

wxNotebook* AddHtmlPreviewAndPages(wxWindow* dialog, wxBoxSizer* top, const wxString& caption, int previewId,
                                   int notebookId, wxStyledTextCtrl*& preview)
{
    top->Add(new wxStaticText(dialog, wxID_STATIC, caption), 0, wxALL, 5);

    preview = CreateHtmlPreview(dialog, previewId);
    top->Add(preview, 1, wxEXPAND | wxALL, 5);

    wxNotebook* notebook = new wxNotebook(dialog, notebookId);
    // Meant for the tabs; AddCodePage gives each page its own font.
    notebook->SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT).Smaller());
    top->Add(notebook, 1, wxEXPAND | wxALL, 5);
    return notebook;
}

void AddCodePage(wxNotebook* notebook, int id, const wxString& label, wxString* member, const wxFont& font,
                 long border)
{
    // The validator keeps the pointer, so member must live as long as the page. The text appears
    // at the next transfer to the window, not here.
    wxTextCtrl* text = new wxTextCtrl(notebook, id, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                      wxTE_MULTILINE | border, wxGenericValidator(member));
    text->SetFont(font);
    notebook->AddPage(text, label);
}
