/*
 * Edits one gallery image, with validators carrying file name, title and description between the
 * text boxes and the members. The description row is built hidden and appears when the opener
 * calls ShowDescription. The static helpers choose files for any caller and share one filter, so
 * single and multiple choice offer the same picture types.
 */
#include "objectdialogs/media/PhotoGalleryAddImageDlg.h"

#include "document/FilePropertyEx.h"
#include "foundation/DialogFunctions.h"

#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valgen.h>

wxIMPLEMENT_DYNAMIC_CLASS(CPhotoGalleryAddImageDlg, CZelvanDialog);

// Both pointers stay null until CreateControls has run, and ShowDescription uses them unchecked.
CPhotoGalleryAddImageDlg::CPhotoGalleryAddImageDlg()
    : m_pDescriptionLabel(nullptr)
    , m_pDescription(nullptr)
{
}

CPhotoGalleryAddImageDlg::CPhotoGalleryAddImageDlg(wxWindow* parent, wxWindowID id, const wxString& caption,
                                                   const wxPoint& pos, const wxSize& size, long style)
    : CPhotoGalleryAddImageDlg()
{
    Create(parent, id, caption, pos, size, style);
}

wxString CPhotoGalleryAddImageDlg::ImageFilter()
{
    return wxFilePropertyEx::PictureWildcard();
}

void CPhotoGalleryAddImageDlg::CreateControls()
{
    auto* outer = new wxBoxSizer(wxVERTICAL);
    auto* box = new wxStaticBoxSizer(new wxStaticBox(this, wxID_STATIC, _("General")), wxVERTICAL);
    outer->Add(box, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    const wxSize labelSize = ConvertDialogToPixels(wxSize(50, 10));
    auto* fileRow = new wxBoxSizer(wxHORIZONTAL);
    box->Add(fileRow, 0, wxEXPAND);
    fileRow->Add(new wxStaticText(this, wxID_STATIC, _("Image:"), wxDefaultPosition, labelSize), 0,
                 wxALIGN_CENTER_VERTICAL | wxALL, 5);
    auto* file = new wxTextCtrl(this, FileNameId, wxEmptyString, wxDefaultPosition,
                                ConvertDialogToPixels(wxSize(180, 12)));
    fileRow->Add(file, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    fileRow->Add(new wxButton(this, BrowseId, _("&Browse..."), wxDefaultPosition,
                              ConvertDialogToPixels(wxSize(50, 14))),
                 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    auto* titleRow = new wxBoxSizer(wxHORIZONTAL);
    box->Add(titleRow, 0, wxEXPAND);
    titleRow->Add(new wxStaticText(this, wxID_STATIC, _("Title:"), wxDefaultPosition, labelSize), 0,
                  wxALIGN_CENTER_VERTICAL | wxALL, 5);
    auto* title = new wxTextCtrl(this, TitleId, wxEmptyString, wxDefaultPosition,
                                 ConvertDialogToPixels(wxSize(200, 12)));
    titleRow->Add(title, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    auto* descriptionRow = new wxBoxSizer(wxHORIZONTAL);
    box->Add(descriptionRow, 0, wxEXPAND);
    m_pDescriptionLabel = new wxStaticText(this, wxID_STATIC, _("Description:"), wxDefaultPosition, labelSize);
    descriptionRow->Add(m_pDescriptionLabel, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_pDescription = new wxTextCtrl(this, DescriptionId, wxEmptyString, wxDefaultPosition,
                                    ConvertDialogToPixels(wxSize(200, 12)));
    descriptionRow->Add(m_pDescription, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // A sizer gives hidden windows no room, so the dialog has no gap where the description row
    // waits.
    m_pDescriptionLabel->Hide();
    m_pDescription->Hide();

    AddStandardButtons(this, outer, wxLEFT | wxRIGHT | wxBOTTOM);
    SetSizer(outer);

    // These validators point at the members. BrowseImage depends on that: it changes the bound
    // string and lets the transfer show it.
    file->SetValidator(wxGenericValidator(&m_FileName));
    title->SetValidator(wxGenericValidator(&m_Title));
    m_pDescription->SetValidator(wxGenericValidator(&m_Description));
    Bind(wxEVT_BUTTON, &CPhotoGalleryAddImageDlg::OnBrowseClick, this, BrowseId);
}

void CPhotoGalleryAddImageDlg::ShowDescription()
{
    // Both windows must be visible before Fit, because the sizer leaves hidden ones out of the
    // size it computes. Call this once the controls exist and before centring, since the dialog's
    // size changes.
    m_pDescriptionLabel->Show();
    m_pDescription->Show();
    Layout();
    GetSizer()->Fit(this);
}

void CPhotoGalleryAddImageDlg::OnBrowseClick(wxCommandEvent&)
{
    BrowseImage(this, m_FileName);
}

void CPhotoGalleryAddImageDlg::BrowseImage(wxWindow* dialog, wxString& fileName)
{
    const wxString path = wxFileSelector(_("Select image"), wxEmptyString, wxEmptyString, wxEmptyString,
                                         ImageFilter(), wxFD_OPEN, nullptr);
    if (path.empty())
        return;
    // The order matters. Reading the controls first saves what was typed, but also puts the old
    // file text into fileName, so the path is assigned afterwards. With "old.png" and the title
    // "Sunset" typed, choosing "new.png" reads both, replaces the file name and shows "new.png"
    // with "Sunset". This needs fileName to be the string bound to one of the dialog's validators.
    dialog->TransferDataFromWindow();
    fileName = path;
    dialog->TransferDataToWindow();
}

bool CPhotoGalleryAddImageDlg::ChooseImageFiles(wxWindow* parent, wxArrayString& paths)
{
    wxFileDialog dialog(parent, _("Select one or more files"), wxEmptyString, wxEmptyString, ImageFilter(),
                        wxFD_OPEN | wxFD_MULTIPLE);
    dialog.Centre(wxBOTH);
    // On cancel the caller's array is left as it was. GetPaths, unlike GetPath, covers a choice of
    // several files and gives full paths.
    if (dialog.ShowModal() != wxID_OK)
        return false;
    dialog.GetPaths(paths);
    return true;
}
