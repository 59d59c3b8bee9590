#pragma once

#include <wx/arrstr.h>

#include "foundation/ItemListDlg.h"

// "Images": the images of a photo gallery (file and title) or a photo album
// (file, title and description) as rows, with buttons to add (one image, or
// with Shift held several files at once), edit, remove and reorder them.
// Works on a copy: the opener sets m_Images and m_ShowDescription, calls
// OnInitDialog, shows the dialog and after OK calls OnOK and takes m_Images
// back.
class CPhotoGalleryImagesDlg : public CItemListDlg
{
public:
    CPhotoGalleryImagesDlg();
    CPhotoGalleryImagesDlg(wxWindow* parent, wxWindowID id = 10126, const wxString& caption = wxEmptyString,
                           const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                           long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);

    void CreateControls() override;
    // Adds the "Description" column when wanted and one row per image.
    void OnInitDialog();
    // Rebuilds m_Images from the rows, top to bottom; a "|" inside a field
    // is written "\|".
    void OnOK();

    // Asks for several files and appends them.
    void AddSeveralFiles();
    // A row per file, titled with its name; the description stays empty.
    void AppendFiles(const wxArrayString& paths);
    // Asks for one image in the image dialog and appends it.
    void AddOneImage();

    // Records of file and title (and description) joined by "|".
    wxArrayString m_Images;
    bool m_ShowDescription;

protected:
    // With Shift held several files, else one image.
    void AddItem() override;
    void EditItem(long row) override;

private:
    int FieldCount() const;

    wxDECLARE_DYNAMIC_CLASS(CPhotoGalleryImagesDlg);
};
