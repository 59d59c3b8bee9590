#pragma once

#include <wx/docview.h>

// The document manager. With one site open at a time, the toolkit's manager
// closes the open site before it reads the next file; while a site is open,
// this one first checks that the file can be read whole, so a damaged or
// newer project leaves the open site as it was.
class CZelvanDocManager : public wxDocManager
{
public:
    CZelvanDocManager() : wxDocManager(0, true) {}

    wxDocument* CreateDocument(const wxString& path, long flags = 0) override;
    wxDocTemplate* SelectDocumentPath(wxDocTemplate** templates, int noTemplates, wxString& path,
                                      long flags, bool save = false) override;
};
