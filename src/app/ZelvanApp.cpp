#include "app/ZelvanApp.h"

#include <wx/frame.h>

bool CZelvanApp::OnInit()
{
    if (!wxApp::OnInit())
        return false;

    SetAppName("Orvelle");
    SetVendorName("Corvane Software Solutions");

    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "Orvelle", wxDefaultPosition, wxSize(1024, 768));
    frame->Centre();
    frame->Show();
    return true;
}
