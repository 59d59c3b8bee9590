/*
 * Builds the dialog for one slide show image: a file row, a title row and the shared link section
 * below them. File name and title travel through validators tied to the dialog's own members,
 * while link, target and the other link fields are references into the section, so whatever is
 * written to them is what the section works on. The values have to be in place before the dialog
 * is shown, and the link is final only once OnOK has run after the dialog closed.
 */
#include "objectdialogs/media/SlideShowAddImageDlg.h"

#include "foundation/DialogFunctions.h"
#include "objectdialogs/media/PhotoGalleryAddImageDlg.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valgen.h>

wxIMPLEMENT_DYNAMIC_CLASS(CSlideShowAddImageDlg, CZelvanDialog);

// The references can be bound here because m_section is declared ahead of them in the class and is
// therefore constructed first; moving it below them would bind them to an object that does not
// exist yet.
CSlideShowAddImageDlg::CSlideShowAddImageDlg()
    : m_pDoc(m_section.m_doc)
    , m_pPageItem(m_section.m_pageItem)
    , m_Link(m_section.m_url)
    , m_Target(m_section.m_target)
    , m_URLText(m_section.m_urlText)
    , m_PopupInfo(m_section.m_popupInfo)
    , m_LinkType(m_section.m_linkType)
    , m_TargetType(m_section.m_targetType)
    , m_SmartLinkType(m_section.m_smartLinkType)
{
    // A bookmark of the slide show's page named in the link makes it a page
    // link.
    m_section.m_anchorMakesPageLink = true;
}

// Delegates first, so the references are bound and the page link flag is set before Create runs.
CSlideShowAddImageDlg::CSlideShowAddImageDlg(wxWindow* parent, wxWindowID id, const wxString& caption,
                                             const wxPoint& pos, const wxSize& size, long style)
    : CSlideShowAddImageDlg()
{
    Create(parent, id, caption, pos, size, style);
}

void CSlideShowAddImageDlg::CreateControls()
{
    const auto width = [this](int units) { return wxSize(ConvertDialogToPixels(wxSize(units, -1)).x, -1); };

    auto* mainSizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(mainSizer);

    auto* general = new wxStaticBoxSizer(wxVERTICAL, this, _("General"));
    mainSizer->Add(general, 0, wxEXPAND | wxALL, 5);
    wxWindow* box = general->GetStaticBox();

    auto* fileRow = new wxBoxSizer(wxHORIZONTAL);
    general->Add(fileRow, 0, wxEXPAND);
    fileRow->Add(new wxStaticText(box, wxID_STATIC, _("Image:"), wxDefaultPosition, width(50)), 0,
                 wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // The validator stores the address of m_FileName, so the member must outlive the control. The
    // text moves between the two only when the dialog transfers its data, not while the user
    // types.
    fileRow->Add(new wxTextCtrl(box, FileNameId, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                                wxGenericValidator(&m_FileName)),
                 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    fileRow->Add(new wxButton(box, BrowseId, _("&Browse..."), wxDefaultPosition, width(50)), 0,
                 wxALIGN_CENTER_VERTICAL | wxALL, 5);

    auto* titleRow = new wxBoxSizer(wxHORIZONTAL);
    general->Add(titleRow, 0, wxEXPAND);
    titleRow->Add(new wxStaticText(box, wxID_STATIC, _("Title:"), wxDefaultPosition, width(50)), 0,
                  wxALIGN_CENTER_VERTICAL | wxALL, 5);
    titleRow->Add(new wxTextCtrl(box, TitleId, wxEmptyString, wxDefaultPosition, width(250), 0,
                                 wxGenericValidator(&m_Title)),
                  1, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    m_section.CreateControls(this, mainSizer, false, 250);
    AddStandardButtons(this, mainSizer, wxLEFT | wxRIGHT | wxBOTTOM);
    // The button is a child of the static box; its click is a command event and climbs to the
    // dialog, where this binding picks it out by id.
    Bind(wxEVT_BUTTON, &CSlideShowAddImageDlg::OnBrowseClick, this, BrowseId);
}

void CSlideShowAddImageDlg::OnBrowseClick(wxCommandEvent& /*event*/)
{
    CPhotoGalleryAddImageDlg::BrowseImage(this, m_FileName);
}
