/*
 * Edits a gallery's or album's images as list rows. OnInitDialog splits the "|" records of
 * m_Images into columns, adding and editing go through the image dialog or the multiple file
 * chooser, and OnOK joins the columns into records again. m_ShowDescription decides how many
 * fields are read and written, so it must be set before OnInitDialog and left alone until OnOK.
 */
#include "objectdialogs/media/PhotoGalleryImagesDlg.h"

#include "foundation/DialogFunctions.h"
#include "foundation/StringFunctions.h"
#include "objectdialogs/media/PhotoGalleryAddImageDlg.h"

#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/utils.h>

namespace
{
const CItemListDlg::ListIds PhotoGalleryListIds = {11027, 11151, 11000, 11152, 11153, 11154};
const int PhotoGalleryImageDialogId = 10011;

// A row's texts from the image dialog.
wxArrayString ImageFields(const CPhotoGalleryAddImageDlg& dialog)
{
    // The order must match the columns. The description is included even for a two-column list;
    // OnOK then reads just the first two.
    wxArrayString fields;
    fields.Add(dialog.m_FileName);
    fields.Add(dialog.m_Title);
    fields.Add(dialog.m_Description);
    return fields;
}
} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(CPhotoGalleryImagesDlg, CItemListDlg);

CPhotoGalleryImagesDlg::CPhotoGalleryImagesDlg()
    : m_ShowDescription(false)
{
}

CPhotoGalleryImagesDlg::CPhotoGalleryImagesDlg(wxWindow* parent, wxWindowID id, const wxString& caption,
                                               const wxPoint& pos, const wxSize& size, long style)
    : CPhotoGalleryImagesDlg()
{
    Create(parent, id, caption, pos, size, style);
}

void CPhotoGalleryImagesDlg::CreateControls()
{
    auto* outer = new wxBoxSizer(wxVERTICAL);
    auto* inner = new wxBoxSizer(wxVERTICAL);
    outer->Add(inner, 1, wxEXPAND | wxALL, 5);

    wxArrayString columns;
    columns.Add(_("Filename"));
    columns.Add(_("Title"));
    AddItemList(inner, PhotoGalleryListIds, columns, wxALL);

    AddStandardButtons(this, inner, 0);
    SetSizer(outer);
}

int CPhotoGalleryImagesDlg::FieldCount() const
{
    return m_ShowDescription ? 3 : 2;
}

void CPhotoGalleryImagesDlg::OnInitDialog()
{
    // The opener sets the flag after construction, so the third column is added here. The count
    // check stops a repeated call from adding it twice.
    if (m_ShowDescription && m_pList->GetColumnCount() < 3)
        m_pList->AppendColumn(_("Description"));
    m_pList->DeleteAllItems();
    for (const wxString& record : m_Images)
    {
        wxArrayString fields;
        for (int field = 0; field < FieldCount(); ++field)
            fields.Add(SplitText(record, field));
        AppendRow(fields);
    }
    // wxLIST_AUTOSIZE measures the items; with no rows there is nothing to measure, so the headers
    // set the widths.
    const int width = m_Images.empty() ? wxLIST_AUTOSIZE_USEHEADER : wxLIST_AUTOSIZE;
    for (int column = 0; column < m_pList->GetColumnCount(); ++column)
        m_pList->SetColumnWidth(column, width);
}

void CPhotoGalleryImagesDlg::OnOK()
{
    m_Images.Clear();
    const long count = m_pList->GetItemCount();
    for (long row = 0; row < count; ++row)
    {
        wxString record;
        // The separator precedes every field but the first. "a.jpg" and "Sea" give "a.jpg|Sea",
        // and an album image with an empty description gives "a.jpg|Sea|". Escaping keeps a "|" in
        // the text from being taken for a separator.
        for (int column = 0; column < FieldCount(); ++column)
            record += (column ? "|" : "") + EscapeItemField(m_pList->GetItemText(row, column));
        m_Images.Add(record);
    }
}

void CPhotoGalleryImagesDlg::AddItem()
{
    // Reads the key's state at this moment, so Shift must still be down when the add command
    // arrives.
    if (wxGetKeyState(WXK_SHIFT))
        AddSeveralFiles();
    else
        AddOneImage();
}

void CPhotoGalleryImagesDlg::AddSeveralFiles()
{
    wxArrayString paths;
    if (CPhotoGalleryAddImageDlg::ChooseImageFiles(this, paths))
        AppendFiles(paths);
}

void CPhotoGalleryImagesDlg::AppendFiles(const wxArrayString& paths)
{
    for (const wxString& path : paths)
    {
        wxArrayString fields;
        fields.Add(path);
        // The title keeps the extension: "/photos/sea.jpg" is titled "sea.jpg".
        fields.Add(wxFileName(path).GetFullName());
        AppendRow(fields);
    }
}

void CPhotoGalleryImagesDlg::AddOneImage()
{
    CPhotoGalleryAddImageDlg dialog(this, PhotoGalleryImageDialogId, _("Add Image"));
    // Comes before Centre because it resizes the dialog.
    if (m_ShowDescription)
        dialog.ShowDescription();
    dialog.Centre(wxBOTH);
    if (dialog.ShowModal() != wxID_OK)
        return;
    AppendRow(ImageFields(dialog));
}

void CPhotoGalleryImagesDlg::EditItem(long row)
{
    CPhotoGalleryAddImageDlg dialog(this, PhotoGalleryImageDialogId, _("Add Image"));
    const wxArrayString texts = GetRowTexts(row);
    dialog.m_FileName = texts[0];
    dialog.m_Title = texts[1];
    if (m_ShowDescription)
    {
        // A row may hold fewer than three texts, as AppendFiles supplies two; the description then
        // starts empty.
        dialog.m_Description = texts.size() > 2 ? texts[2] : wxString();
        dialog.ShowDescription();
    }
    dialog.Centre(wxBOTH);
    dialog.SetTitle(_("Edit Image"));
    if (dialog.ShowModal() != wxID_OK)
        return;
    SetRowTexts(row, ImageFields(dialog));
}
