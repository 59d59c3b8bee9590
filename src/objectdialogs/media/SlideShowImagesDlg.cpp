/*
 * Shows three parallel arrays as list rows and turns the rows back into arrays. OnInitDialog
 * splits each link into a record, AppendImage gives the record to m_rows and its address to the
 * list row, and OnOK walks the list to rebuild the arrays. The list decides the order of the
 * images, while m_rows only owns the records, so a record is found through its row and not by
 * index. Adding and editing both go through RunImageDialog, which changes nothing unless the user
 * confirms.
 */
#include "objectdialogs/media/SlideShowImagesDlg.h"

#include "document/ZelvanObject.h"
#include "foundation/DialogFunctions.h"
#include "foundation/StringFunctions.h"
#include "objectdialogs/media/PhotoGalleryAddImageDlg.h"
#include "objectdialogs/media/SlideShowAddImageDlg.h"

#include <wx/intl.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/utils.h>

#include <algorithm>

namespace
{
const CItemListDlg::ListIds SlideShowListIds = {11027, 11151, 11000, 11152, 11153, 11154};
const int SlideShowImageDialogId = 10011;
} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(CSlideShowImagesDlg, CItemListDlg);

CSlideShowImagesDlg::CSlideShowImagesDlg()
    : m_pDoc(nullptr)
    , m_pPageItem(nullptr)
{
}

CSlideShowImagesDlg::CSlideShowImagesDlg(wxWindow* parent, wxWindowID id, const wxString& caption,
                                         const wxPoint& pos, const wxSize& size, long style)
    : CSlideShowImagesDlg()
{
    Create(parent, id, caption, pos, size, style);
}

// The rows' records go with the dialog.
CSlideShowImagesDlg::~CSlideShowImagesDlg() = default;

void CSlideShowImagesDlg::CreateControls()
{
    auto* outer = new wxBoxSizer(wxVERTICAL);
    auto* inner = new wxBoxSizer(wxVERTICAL);
    outer->Add(inner, 1, wxEXPAND | wxALL, 5);

    wxArrayString columns;
    columns.Add(_("Filename"));
    columns.Add(_("URL"));
    AddItemList(inner, SlideShowListIds, columns, wxALL);

    AddStandardButtons(this, inner, 0);
    SetSizer(outer);
}

// Resolves the link for display against the document and the page, so both must be set before rows
// are added. The record keeps the stored form.
wxString CSlideShowImagesDlg::DisplayLink(const wxString& link) const
{
    return GetDisplayURL(link, m_pDoc, m_pPageItem);
}

// The row's item data is the address of a record owned by m_rows and is valid only as long as that
// record is. A row without data yields null, which callers test for.
CSlideShowImagesDlg::CItemData* CSlideShowImagesDlg::RowData(long row) const
{
    return reinterpret_cast<CItemData*>(m_pList->GetItemData(row));
}

// The link is read before the record is moved, because data is empty afterwards; the address then
// comes from m_rows.back(). Growing the vector moves only the unique_ptrs, so addresses already
// stored in rows stay valid.
long CSlideShowImagesDlg::AppendImage(const wxString& file, std::unique_ptr<CItemData> data)
{
    wxArrayString texts;
    texts.Add(file);
    texts.Add(DisplayLink(data->m_Link));
    m_rows.push_back(std::move(data));
    return AppendRow(texts, reinterpret_cast<wxUIntPtr>(m_rows.back().get()));
}

void CSlideShowImagesDlg::OnInitDialog()
{
    m_pList->DeleteAllItems();
    // Cleared after the rows, so that no row is left pointing at a freed record.
    m_rows.clear();
    // The number of files sets the number of rows; surplus links or titles are ignored.
    for (size_t i = 0; i < m_Files.size(); ++i)
    {
        // The lists may be shorter than the files: an image without an entry
        // has no link and no title.
        const wxString link = i < m_Links.size() ? m_Links[i] : wxString("|");
        auto data = std::make_unique<CItemData>();
        data->m_Link = SplitText(link, 0);
        data->m_Target = SplitText(link, 1);
        if (i < m_Titles.size())
            data->m_Title = m_Titles[i];
        AppendImage(m_Files[i], std::move(data));
    }
}

// Each row adds one entry to each array, so all three come back equally long: three files that
// arrived with one link leave with three links.
void CSlideShowImagesDlg::OnOK()
{
    m_Files.Clear();
    m_Links.Clear();
    m_Titles.Clear();
    const long count = m_pList->GetItemCount();
    for (long row = 0; row < count; ++row)
    {
        const CItemData* data = RowData(row);
        m_Files.Add(m_pList->GetItemText(row, 0));
        // Escaping keeps the separator unambiguous: address "a|b" with target "_self" is stored as
        // "a\|b|_self".
        m_Links.Add(data ? EscapeItemField(data->m_Link) + "|" + EscapeItemField(data->m_Target) : wxString("|"));
        m_Titles.Add(data ? data->m_Title : wxString());
    }
}

void CSlideShowImagesDlg::AddItem()
{
    // A button's click event carries no key state, so Shift is read as the
    // click is handled.
    if (wxGetKeyState(WXK_SHIFT))
        AddSeveralFiles();
    else
        AddOneImage();
}

void CSlideShowImagesDlg::AddSeveralFiles()
{
    wxArrayString paths;
    if (CPhotoGalleryAddImageDlg::ChooseImageFiles(this, paths))
        AppendFiles(paths);
}

void CSlideShowImagesDlg::AppendFiles(const wxArrayString& paths)
{
    for (const wxString& path : paths)
        AppendImage(path, std::make_unique<CItemData>());
}

// When adding, the incoming file and data are ignored and the dialog starts empty. Both are
// written only after OK, so a cancelled dialog leaves the caller's values alone.
bool CSlideShowImagesDlg::RunImageDialog(wxString& file, CItemData& data, bool adding)
{
    CSlideShowAddImageDlg dialog(this, SlideShowImageDialogId, _("Add Image"));
    dialog.m_pDoc = m_pDoc;
    dialog.m_pPageItem = m_pPageItem;
    if (!adding)
    {
        dialog.m_FileName = file;
        dialog.m_Link = data.m_Link;
        dialog.m_Target = data.m_Target;
        dialog.m_Title = data.m_Title;
    }
    dialog.Centre(wxBOTH);
    if (!adding)
        dialog.SetTitle(_("Edit Image"));
    dialog.OnInitDialog();
    if (dialog.ShowModal() != wxID_OK)
        return false;
    // Has to run before the link is read back, since it is what composes m_Link from the link
    // controls.
    dialog.OnOK();
    file = dialog.m_FileName;
    data.m_Link = dialog.m_Link;
    data.m_Target = dialog.m_Target;
    data.m_Title = dialog.m_Title;
    return true;
}

// On Cancel the unique_ptr frees the unused record and the list is not touched.
void CSlideShowImagesDlg::AddOneImage()
{
    wxString file;
    auto data = std::make_unique<CItemData>();
    if (RunImageDialog(file, *data, true))
        AppendImage(file, std::move(data));
}

// The confirmed copy is assigned into the existing record rather than replacing it, so the address
// held by the row stays good.
void CSlideShowImagesDlg::EditItem(long row)
{
    CItemData* data = RowData(row);
    if (!data)
        return;
    // The dialog edits a copy, so that Cancel leaves the row as it was.
    wxString file = m_pList->GetItemText(row, 0);
    CItemData edited(*data);
    if (!RunImageDialog(file, edited, false))
        return;
    *data = edited;
    wxArrayString texts;
    texts.Add(file);
    texts.Add(DisplayLink(data->m_Link));
    SetRowTexts(row, texts);
}

// The address is fetched while the row still exists, and the record is freed only after the row is
// gone. The search compares addresses because rows can be reordered without m_rows following.
void CSlideShowImagesDlg::RemoveItem(long row)
{
    const CItemData* data = RowData(row);
    CItemListDlg::RemoveItem(row);
    m_rows.erase(std::remove_if(m_rows.begin(), m_rows.end(),
                                [data](const std::unique_ptr<CItemData>& kept) { return kept.get() == data; }),
                 m_rows.end());
}
