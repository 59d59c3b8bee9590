#pragma once

#include <wx/app.h>

// The application object.
class CZelvanApp : public wxApp
{
public:
    bool OnInit() override;
};

wxDECLARE_APP(CZelvanApp);
