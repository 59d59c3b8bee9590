#pragma once

#include <wx/panel.h>

class wxTreeCtrl;

// The docked Site Manager panel: the open site's page tree.
class CSiteManagerDlg : public wxPanel
{
public:
    CSiteManagerDlg(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                    long style);

    // Pictures of the tree's entries.
    enum Picture { PictureSite, PicturePage, PictureFolder, PictureHiddenPage, PictureFile, PictureHiddenFolder };

    // The site tree: the root stands for the site, every other entry holds
    // the page-tree node it shows. Its selection changes reach the frame.
    wxTreeCtrl* m_pTree;
};
