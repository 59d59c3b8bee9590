/*
 * Fills a list page with the document's link styles, lets the user add, copy, edit and remove
 * them, and shows the chosen one on a sample hyperlink. AppendRow puts a heap copy of a style
 * behind the new row, and GetRowStyle is how the other methods get at that copy. OnInitDialog
 * reads m_pDoc, so the owner has to set it first; OnOK rebuilds the document's list from the rows.
 * The list control does not free item data, so the page deletes the copies itself, in RemoveItem
 * and in its destructor.
 */
#include "styles/HyperLinkStyleSheetDlg.h"

#include "document/ZelvanDoc.h"
#include "styles/AddHyperLinkStyleDlg.h"

#include <wx/hyperlink.h>
#include <wx/listctrl.h>

wxIMPLEMENT_DYNAMIC_CLASS(CHyperLinkStyleSheetDlg, wxPanel);

namespace
{
constexpr int LinkStyleEditorId = 10006;
constexpr long LinkStyleEditorStyle = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX;
const char* const LinkStylePageSampleAddress = "http://www.example.com";
} // namespace

CHyperLinkStyleSheetDlg::CHyperLinkStyleSheetDlg(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                                 const wxSize& size, long style)
    : CStyleListPage(parent, id, pos, size, style)
{
    // Without a parent no child window is made and m_pList and m_pSample stay null, which the
    // destructor and UpdatePreview check for.
    if (!parent)
        return;
    m_pSample = new wxGenericHyperlinkCtrl(this, ID_STYLES_PREVIEW, LinkStylePageSampleAddress,
                                           LinkStylePageSampleAddress, wxDefaultPosition, wxDefaultSize,
                                           wxHL_ALIGN_LEFT | wxBORDER_NONE | wxHL_CONTEXTMENU);
    // CreateControls puts the sample into the sizer and makes m_pList, so the sample has to exist
    // before it and the column width can be set only after it.
    CreateControls(_("Styles"), m_pSample);
    m_pList->SetColumnWidth(0, wxLIST_AUTOSIZE_USEHEADER);
    UpdatePreview(-1);
}

CHyperLinkStyleSheetDlg::~CHyperLinkStyleSheetDlg()
{
    if (!m_pList)
        return;
    // The list is a child window that goes down with the base class, after this destructor, so its
    // rows can still be read here.
    for (int row = 0; row < m_pList->GetItemCount(); ++row)
        delete GetRowStyle(row);
}

CHyperLinkStyle* CHyperLinkStyleSheetDlg::GetRowStyle(int row) const
{
    // GetSelectedRow gives -1 when nothing is selected. The range check turns that into null, on
    // which EditItem, RemoveItem and a copying AddItem return without a change.
    if (row < 0 || row >= m_pList->GetItemCount())
        return nullptr;
    return reinterpret_cast<CHyperLinkStyle*>(m_pList->GetItemData(row));
}

int CHyperLinkStyleSheetDlg::AppendRow(const CHyperLinkStyle& style, const wxString& name)
{
    const long row = m_pList->InsertItem(m_pList->GetItemCount(), name);
    auto* copy = new CHyperLinkStyle(style);
    // The editor keeps the name apart from the style, in m_strName; setting it here makes the
    // stored Name equal to the row text.
    copy->Name = name;
    m_pList->SetItemPtrData(row, reinterpret_cast<wxUIntPtr>(copy));
    return static_cast<int>(row);
}

void CHyperLinkStyleSheetDlg::OnInitDialog()
{
    if (!m_pDoc)
        return;
    for (const CHyperLinkStyle& style : m_pDoc->HyperLinkStyles)
        AppendRow(style, style.Name);
    if (!m_pDoc->HyperLinkStyles.IsEmpty())
        m_pList->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
}

void CHyperLinkStyleSheetDlg::OnOK()
{
    if (!m_pDoc)
        return;
    // The rows stand for the whole list, unchanged styles included, so the old entries go first;
    // otherwise each kept style would be there twice.
    m_pDoc->HyperLinkStyles.Empty();
    for (int row = 0; row < m_pList->GetItemCount(); ++row)
        if (const CHyperLinkStyle* style = GetRowStyle(row))
            m_pDoc->HyperLinkStyles.Add(*style);
}

void CHyperLinkStyleSheetDlg::AddItem(bool copy)
{
    CAddHyperLinkStyleDlg editor(this, LinkStyleEditorId, _("Add Link Style"), wxDefaultPosition, wxDefaultSize,
                                 LinkStyleEditorStyle);
    if (copy)
    {
        const int row = GetSelectedRow();
        const CHyperLinkStyle* selected = GetRowStyle(row);
        if (!selected)
            return;
        // Copying a style shown as "Menu" proposes "Menu_copy".
        editor.m_strName = m_pList->GetItemText(row) + "_copy";
        editor.m_Style = *selected;
    }
    else
        editor.m_strName = ProposeName();
    editor.Centre(wxBOTH);
    editor.SetTitle(_("Add Link Style"));
    editor.OnInitDialog();
    // Up to here only the editor's own copy has changed, so leaving it without OK adds no row.
    if (editor.ShowModal() != wxID_OK)
        return;
    const int row = AppendRow(editor.m_Style, editor.m_strName);
    SelectOnly(row);
    UpdatePreview(row);
}

void CHyperLinkStyleSheetDlg::EditItem()
{
    const int row = GetSelectedRow();
    CHyperLinkStyle* style = GetRowStyle(row);
    if (!style)
        return;
    CAddHyperLinkStyleDlg editor(this, LinkStyleEditorId, _("Add Link Style"), wxDefaultPosition, wxDefaultSize,
                                 LinkStyleEditorStyle);
    editor.m_strName = m_pList->GetItemText(row);
    editor.m_Style = *style;
    editor.Centre(wxBOTH);
    editor.SetTitle(_("Edit Link Style"));
    editor.OnInitDialog();
    if (editor.ShowModal() != wxID_OK)
        return;
    m_pList->SetItemText(row, editor.m_strName);
    *style = editor.m_Style;
    // The assignment above replaces the whole style, Name included, so the edited name has to be
    // set after it.
    style->Name = editor.m_strName;
    UpdatePreview(row);
}

void CHyperLinkStyleSheetDlg::RemoveItem()
{
    const int row = GetSelectedRow();
    CHyperLinkStyle* style = GetRowStyle(row);
    if (!style)
        return;
    // DeleteItem drops only the stored pointer, so the copy is freed separately.
    delete style;
    m_pList->DeleteItem(row);
}

void CHyperLinkStyleSheetDlg::UpdatePreview(int row)
{
    if (!m_pSample)
        return;
    const CHyperLinkStyle* style = GetRowStyle(row);
    // Starting from the sample's present font keeps its face and size. Weight, underline and slant
    // are set in both branches, so none of them carries over from the row shown before.
    wxFont font = m_pSample->GetFont();
    if (row < 0 || !style)
    {
        // A row of 0 or more that has no style leaves the preview as it is; a negative row resets
        // it to black, underlined, upright text.
        if (row >= 0)
            return;
        m_pSample->SetNormalColour(*wxBLACK);
        m_pSample->SetHoverColour(*wxBLACK);
        m_pSample->SetBackgroundColour(GetTransparentBackgroundColor());
        font.SetWeight(wxFONTWEIGHT_NORMAL);
        font.SetUnderlined(true);
        font.SetStyle(wxFONTSTYLE_NORMAL);
    }
    else
    {
        m_pSample->SetNormalColour(style->LinkColor);
        m_pSample->SetHoverColour(style->HoverColor);
        m_pSample->SetBackgroundColour(style->LinkBackground.IsOk() ? style->LinkBackground
                                                                    : GetTransparentBackgroundColor());
        font.SetWeight(style->LinkBold ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL);
        font.SetUnderlined(style->LinkUnderline);
        font.SetStyle(style->LinkItalic ? wxFONTSTYLE_ITALIC : wxFONTSTYLE_NORMAL);
    }
    m_pSample->SetFont(font);
    m_pSample->Refresh();
}
