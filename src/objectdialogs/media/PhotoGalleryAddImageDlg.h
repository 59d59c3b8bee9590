#pragma once

#include "foundation/ZelvanDialog.h"

#include <wx/arrstr.h>

class wxStaticText;
class wxTextCtrl;

// One image of a photo gallery or photo album: its file (typed or chosen
// with Browse), its title and, for the album, its description. The fields
// move through validators; the opener sets them, calls ShowDescription for
// the album, shows the dialog and after OK reads them.
class CPhotoGalleryAddImageDlg : public CZelvanDialog
{
public:
    static constexpr int FileNameId = 11060;
    static constexpr int BrowseId = 11002;
    static constexpr int TitleId = 11004;
    static constexpr int DescriptionId = 11134;

    CPhotoGalleryAddImageDlg();
    CPhotoGalleryAddImageDlg(wxWindow* parent, wxWindowID id = 10011, const wxString& caption = wxEmptyString,
                             const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                             long style = wxDEFAULT_DIALOG_STYLE);

    void CreateControls() override;
    // Shows the description row and fits the dialog again.
    void ShowDescription();
    // Chooses the file; what was typed meanwhile is kept.
    void OnBrowseClick(wxCommandEvent& event);

    wxString m_FileName;
    wxString m_Title;
    wxString m_Description;

    wxStaticText* m_pDescriptionLabel;
    wxTextCtrl* m_pDescription;

    // The file filter of the gallery's file choosers.
    static wxString ImageFilter();
    // Browse for one image: after a choice the dialog's fields are read,
    // fileName takes the path and the fields are shown again, so that what
    // was typed meanwhile is kept. Cancelling changes nothing.
    static void BrowseImage(wxWindow* dialog, wxString& fileName);
    // Several image files at once, in the order the file dialog gives them;
    // false when cancelled.
    static bool ChooseImageFiles(wxWindow* parent, wxArrayString& paths);

private:
    wxDECLARE_DYNAMIC_CLASS(CPhotoGalleryAddImageDlg);
};
