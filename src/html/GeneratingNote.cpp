#include "html/GeneratingNote.h"

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include <chrono>

namespace
{
// The note's window and its text, while it is open.
wxFrame* g_noteFrame = nullptr;
wxStaticText* g_noteText = nullptr;
// Counts the notes opened, so that a close asked for one note does not
// close a later one.
unsigned g_noteNumber = 0;
// The text of the page being written, which the window shows at most once a
// frame (FrameMs), and when it last took a text.
wxString g_currentText;
std::chrono::steady_clock::time_point g_lastShown;
bool g_showQueued = false;
constexpr int FrameMs = 50;

// The note's size: its text with room around it, at least 400 by 80 as
// the toolkit's busy note has; a note shown before keeps its size at least,
// so that it does not shrink from page to page.
void FitNote(wxPanel* panel, bool shown)
{
    wxSize size = panel->GetBestSize();
    size.IncTo(wxSize(400, 80));
    if (shown)
        size.IncTo(g_noteFrame->GetClientSize());
    if (size != g_noteFrame->GetClientSize())
    {
        g_noteFrame->SetClientSize(size);
        g_noteFrame->Centre(wxBOTH);
    }
    g_noteFrame->Layout();
}

// The window takes the current text and is painted at once.
void ShowCurrentText()
{
    g_lastShown = std::chrono::steady_clock::now();
    if (g_noteText->GetLabelText() == g_currentText)
        return;
    g_noteText->SetLabelText(g_currentText);
    FitNote(static_cast<wxPanel*>(g_noteText->GetParent()), true);
    g_noteFrame->Refresh();
    g_noteFrame->Update();
}
} // namespace

void CGeneratingNote::Show(const wxString& text, wxWindow* parent)
{
    if (g_noteFrame)
    {
        // Pages written quicker than frames are shown once a frame; the
        // page being written when the program next handles its events is
        // shown then.
        g_currentText = text;
        if (std::chrono::steady_clock::now() - g_lastShown >= std::chrono::milliseconds(FrameMs))
            ShowCurrentText();
        else if (!g_showQueued && wxTheApp)
        {
            g_showQueued = true;
            wxTheApp->CallAfter([] {
                g_showQueued = false;
                if (g_noteFrame)
                    ShowCurrentText();
            });
        }
        return;
    }
    g_currentText = text;
    g_noteFrame = new wxFrame(parent, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                              wxSIMPLE_BORDER | wxFRAME_TOOL_WINDOW | wxSTAY_ON_TOP);
    // The note goes soon: a dialog opened meanwhile never takes it for its
    // parent (the toolkit passes over such a window), or would go with it.
    g_noteFrame->SetExtraStyle(g_noteFrame->GetExtraStyle() | wxWS_EX_TRANSIENT);
    auto* panel = new wxPanel(g_noteFrame);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    g_noteText = new wxStaticText(panel, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, wxALIGN_CENTRE);
    g_noteText->SetLabelText(text);
    sizer->AddStretchSpacer();
    sizer->Add(g_noteText, wxSizerFlags().DoubleBorder().Centre());
    sizer->AddStretchSpacer();
    panel->SetSizer(sizer);
    // A note closed with its parent is gone.
    wxFrame* const frame = g_noteFrame;
    frame->Bind(wxEVT_DESTROY, [frame](wxWindowDestroyEvent& event) {
        if (event.GetEventObject() == frame && g_noteFrame == frame)
        {
            g_noteFrame = nullptr;
            g_noteText = nullptr;
        }
        event.Skip();
    });
    g_noteFrame->SetCursor(*wxHOURGLASS_CURSOR);
    FitNote(panel, false);
    g_noteFrame->Centre(wxBOTH);
    g_noteFrame->Show(true);
    g_noteFrame->Refresh();
    g_noteFrame->Update();
    g_lastShown = std::chrono::steady_clock::now();
    // The pages written before the program handles its events again share
    // the note; then it goes.
    const unsigned number = ++g_noteNumber;
    if (wxTheApp)
        wxTheApp->CallAfter([number] {
            if (number == g_noteNumber)
                Close();
        });
}

wxWindow* CGeneratingNote::Window()
{
    return g_noteFrame;
}

wxString CGeneratingNote::Text()
{
    return g_noteFrame ? g_currentText : wxString();
}

wxString CGeneratingNote::ShownText()
{
    return g_noteText ? g_noteText->GetLabelText() : wxString();
}

void CGeneratingNote::Close()
{
    if (!g_noteFrame)
        return;
    wxFrame* frame = g_noteFrame;
    g_noteFrame = nullptr;
    g_noteText = nullptr;
    frame->Show(false);
    frame->Destroy();
}
