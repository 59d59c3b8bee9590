/*
 * Lists headlines as rows and edits them through a separate headline dialog. OnInitDialog gives
 * each row its own heap copy, owned by m_rows and reached through the row's item data; adding,
 * editing and removing keep the two in step. OnOK then rebuilds headlines from the list control,
 * so the order on screen decides the result. Until OnOK runs, headlines stays as the opener set
 * it.
 */
#include "objectdialogs/feeds/RssFeedItemsDlg.h"

#include "document/ZelvanObject.h"
#include "foundation/DialogFunctions.h"
#include "foundation/ObjectArray.h"
#include "objectdialogs/feeds/RssFeedAddHeadlineDlg.h"

#include <wx/intl.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>

#include <algorithm>

namespace
{
const CItemListDlg::ListIds RssFeedItemsIds = {11027, 11151, 11000, 11152, 11153, 11154};
const int RssFeedHeadlineDialogId = 10034;
const long RssFeedHeadlineDialogStyle = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL;
} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(CRssFeedItemsDlg, CItemListDlg);

CRssFeedItemsDlg::CRssFeedItemsDlg()
    : doc(nullptr)
    , pageItem(nullptr)
{
}

CRssFeedItemsDlg::CRssFeedItemsDlg(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                                   const wxSize& size, long style)
    : CRssFeedItemsDlg()
{
    Create(parent, id, caption, pos, size, style);
}

CRssFeedItemsDlg::~CRssFeedItemsDlg() = default;

void CRssFeedItemsDlg::CreateControls()
{
    auto* outer = new wxBoxSizer(wxVERTICAL);
    auto* inner = new wxBoxSizer(wxVERTICAL);
    outer->Add(inner, 1, wxEXPAND);

    // The columns must stay in the order in which RowTexts adds its texts.
    wxArrayString columns;
    columns.Add(_("Subject"));
    columns.Add(_("Description"));
    columns.Add(_("URL"));
    AddItemList(inner, RssFeedItemsIds, columns, wxALL);

    AddStandardButtons(this, inner, 0);
    SetSizer(outer);
}

wxArrayString CRssFeedItemsDlg::RowTexts(const CHeadLine& headline, CZelvanDoc* doc, CZelvanPageItem* item)
{
    // Works on a copy, so the headline keeps its line breaks and tabs while the row shows one
    // line. "\r\n" is replaced before "\n": "a\r\nb" becomes "a b", whereas the other order would
    // leave a stray "\r".
    wxString description = headline.Description;
    description.Replace("\r\n", " ");
    description.Replace("\t", " ");
    description.Replace("\n", " ");
    wxArrayString texts;
    texts.Add(headline.Title);
    texts.Add(description);
    texts.Add(GetDisplayURL(headline.Link, doc, item));
    return texts;
}

void CRssFeedItemsDlg::OnInitDialog()
{
    // The rows go first, as their item data points into m_rows.
    m_pList->DeleteAllItems();
    m_rows.clear();
    const size_t count = std::min<size_t>(headlines.GetCount(), static_cast<size_t>(MaxArchivedListCount));
    for (size_t i = 0; i < count; ++i)
    {
        // Each copy sits behind a unique_ptr, so its address stays the same when the vector grows
        // and the pointers stored in earlier rows remain valid.
        m_rows.push_back(std::make_unique<CHeadLine>(headlines[i]));
        AppendRow(RowTexts(*m_rows.back(), doc, pageItem), reinterpret_cast<wxUIntPtr>(m_rows.back().get()));
    }
}

void CRssFeedItemsDlg::OnOK()
{
    headlines.Empty();
    // Walks the list control rather than m_rows, which keeps the order of insertion. A row without
    // item data is skipped.
    const long count = m_pList->GetItemCount();
    for (long row = 0; row < count; ++row)
    {
        if (const CHeadLine* headline = RowHeadline(row))
            headlines.Add(*headline);
    }
}

CHeadLine* CRssFeedItemsDlg::RowHeadline(long row) const
{
    return reinterpret_cast<CHeadLine*>(m_pList->GetItemData(row));
}

// The headline is written only after OK; on Cancel it is left untouched and the result is false.
bool CRssFeedItemsDlg::RunHeadlineDialog(CHeadLine& headline, bool adding)
{
    CRssFeedAddHeadlineDlg dialog(this, RssFeedHeadlineDialogId, _("Add Headline"), wxDefaultPosition, wxDefaultSize,
                                  RssFeedHeadlineDialogStyle);
    dialog.doc = doc;
    dialog.pageItem = pageItem;
    if (!adding)
    {
        dialog.subject = headline.Title;
        dialog.description = headline.Description;
        dialog.link = headline.Link;
        dialog.enclosure = headline.Enclosure;
    }
    dialog.Centre(wxBOTH);
    if (!adding)
        dialog.SetTitle(_("Edit Headline"));
    // Must follow the assignments above, since it works out the link type and shown text from link
    // and doc.
    dialog.OnInitDialog();
    if (dialog.ShowModal() != wxID_OK)
        return false;
    dialog.OnOK();
    headline.Title = dialog.subject;
    headline.Description = dialog.description;
    // A page link with no page chosen stays empty: it reopens as a page
    // link to choose and publishes no link, where "http://" would be both
    // a web address and a broken one.
    const bool noPageChosen = dialog.linkType == CRssFeedAddHeadlineDlg::LinkTypePage && dialog.link.empty();
    headline.Link = dialog.link.empty() && !noPageChosen ? wxString("http://") : dialog.link;
    headline.Enclosure = dialog.enclosure;
    headline.Date = wxDateTime::Now();
    return true;
}

void CRssFeedItemsDlg::AddItem()
{
    // At the limit the call returns without opening the dialog.
    if (m_rows.size() >= static_cast<size_t>(MaxArchivedListCount))
        return;
    auto headline = std::make_unique<CHeadLine>();
    if (!RunHeadlineDialog(*headline, true))
        return;
    // The copy moves into m_rows before the row is made, so the row points at an owned object.
    // After Cancel the unique_ptr frees it instead.
    m_rows.push_back(std::move(headline));
    AppendRow(RowTexts(*m_rows.back(), doc, pageItem), reinterpret_cast<wxUIntPtr>(m_rows.back().get()));
}

void CRssFeedItemsDlg::EditItem(long row)
{
    // The result is assigned into the existing object, not a new one, so the row's item data stays
    // valid.
    CHeadLine* headline = RowHeadline(row);
    if (!headline)
        return;
    // The dialog edits a copy, so that Cancel leaves the row as it was.
    CHeadLine edited(*headline);
    if (!RunHeadlineDialog(edited, false))
        return;
    *headline = edited;
    SetRowTexts(row, RowTexts(*headline, doc, pageItem));
}

void CRssFeedItemsDlg::RemoveItem(long row)
{
    // The pointer is fetched before the base class handles the row, because the row number may not
    // lead to it afterwards. The copy is freed last, once the row no longer needs it. A null
    // pointer matches nothing in m_rows.
    const CHeadLine* headline = RowHeadline(row);
    CItemListDlg::RemoveItem(row);
    m_rows.erase(std::remove_if(m_rows.begin(), m_rows.end(),
                                [headline](const std::unique_ptr<CHeadLine>& kept) { return kept.get() == headline; }),
                 m_rows.end());
}
