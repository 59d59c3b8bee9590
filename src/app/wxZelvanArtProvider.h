#pragma once

#include <wx/artprov.h>

// Gives the toolkit's folder and file icon requests the program's own 16 x 16
// icons: folder, page, linked file, and the page and folder not published.
// Any other id gets a null bitmap, so the toolkit asks its other providers.
class wxZelvanArtProvider : public wxArtProvider
{
protected:
    wxBitmap CreateBitmap(const wxArtID& id, const wxArtClient& client, const wxSize& size) override;
};
