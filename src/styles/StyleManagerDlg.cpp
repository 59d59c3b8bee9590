/*
 * Fills a list page with the document's text styles, lets the user add, copy, edit and remove
 * them, and draws an example text in the chosen one. Each row carries a pointer to a heap copy
 * made by AppendRow; edits change that copy, and OnOK replaces the document's list with the rows'
 * styles. The owner sets m_pDoc before OnInitDialog, since without it both OnInitDialog and OnOK
 * do nothing. A style's name is held in the copy and as the row text, and the methods here change
 * both together.
 */
#include "styles/StyleManagerDlg.h"

#include "document/ZelvanDoc.h"
#include "foundation/StringFunctions.h"
#include "styles/AddStyleDlg.h"

#include <wx/listctrl.h>
#include <wx/settings.h>
#include <wx/stattext.h>

wxIMPLEMENT_DYNAMIC_CLASS(CStyleManagerDlg, wxPanel);

namespace
{
constexpr int TextStyleEditorId = 10000;
constexpr long TextStyleEditorStyle = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL;
} // namespace

CStyleManagerDlg::CStyleManagerDlg(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                   long style)
    : CStyleListPage(parent, id, pos, size, style)
{
    // The default constructor comes through here with a null parent and makes no controls, hence
    // the null checks on m_pList and m_pExample elsewhere.
    if (!parent)
        return;
    m_pExample = new wxStaticText(this, ID_STYLES_PREVIEW, _("Style Example"), wxDefaultPosition, wxSize(-1, 50));
    CreateControls(_("Styles"), m_pExample);
    m_pList->SetColumnWidth(0, wxLIST_AUTOSIZE_USEHEADER);
    UpdatePreview(-1);
}

CStyleManagerDlg::~CStyleManagerDlg()
{
    if (!m_pList)
        return;
    // The copies have to be freed while the list still exists; it is destroyed later, with the
    // base class.
    for (int row = 0; row < m_pList->GetItemCount(); ++row)
        delete GetRowStyle(row);
}

CStyle* CStyleManagerDlg::GetRowStyle(int row) const
{
    // Catches the -1 that GetSelectedRow returns for no selection, before it could reach
    // GetItemData.
    if (row < 0 || row >= m_pList->GetItemCount())
        return nullptr;
    return reinterpret_cast<CStyle*>(m_pList->GetItemData(row));
}

int CStyleManagerDlg::AppendRow(const CStyle& style)
{
    const long row = m_pList->InsertItem(m_pList->GetItemCount(), style.Name);
    // From here the row owns the copy: RemoveItem or the destructor has to delete it.
    m_pList->SetItemPtrData(row, reinterpret_cast<wxUIntPtr>(new CStyle(style)));
    return static_cast<int>(row);
}

void CStyleManagerDlg::OnInitDialog()
{
    if (!m_pDoc)
        return;
    for (const CStyle& style : m_pDoc->Styles)
        AppendRow(style);
    // wxLIST_AUTOSIZE fits the column to the longest item, so it is set once the rows are in.
    m_pList->SetColumnWidth(0, wxLIST_AUTOSIZE);
    if (!m_pDoc->Styles.IsEmpty())
        m_pList->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
}

void CStyleManagerDlg::OnOK()
{
    if (!m_pDoc)
        return;
    // Emptied first because the rows hold the complete list, not just the changes. Removed styles
    // vanish by having no row.
    m_pDoc->Styles.Empty();
    for (int row = 0; row < m_pList->GetItemCount(); ++row)
        if (const CStyle* style = GetRowStyle(row))
            m_pDoc->Styles.Add(*style);
}

void CStyleManagerDlg::AddItem(bool copy)
{
    CAddStyleDlg editor(this, TextStyleEditorId, _("General"), wxDefaultPosition, wxDefaultSize,
                        TextStyleEditorStyle);
    if (copy)
    {
        const CStyle* selected = GetRowStyle(GetSelectedRow());
        if (!selected)
            return;
        editor.m_Style = *selected;
        // The suffix goes on the editor's copy, so the selected row keeps its name: "Title" stays
        // and "Title_copy" is proposed.
        editor.m_Style.Name += "_copy";
    }
    else
        editor.m_Style.Name = ProposeName();
    editor.Centre(wxBOTH);
    editor.SetTitle(_("Add Style"));
    editor.OnInitDialog();
    // The editor works on its own m_Style, so without OK nothing has to be undone.
    if (editor.ShowModal() != wxID_OK)
        return;
    const int row = AppendRow(editor.m_Style);
    SelectOnly(row);
    UpdatePreview(row);
}

void CStyleManagerDlg::EditItem()
{
    const int row = GetSelectedRow();
    CStyle* style = GetRowStyle(row);
    if (!style)
        return;
    CAddStyleDlg editor(this, TextStyleEditorId, _("General"), wxDefaultPosition, wxDefaultSize,
                        TextStyleEditorStyle);
    editor.m_Style = *style;
    editor.Centre(wxBOTH);
    editor.SetTitle(_("Edit Style"));
    editor.OnInitDialog();
    if (editor.ShowModal() != wxID_OK)
        return;
    // The row text is separate from the style and would go on showing the old name if only the
    // copy were assigned. The copy is overwritten in place, so the row's pointer stays valid.
    m_pList->SetItemText(row, editor.m_Style.Name);
    *style = editor.m_Style;
    UpdatePreview(row);
}

void CStyleManagerDlg::RemoveItem()
{
    const int row = GetSelectedRow();
    CStyle* style = GetRowStyle(row);
    if (!style)
        return;
    // The list knows the copy only as a number and would not free it with the row.
    delete style;
    m_pList->DeleteItem(row);
}

void CStyleManagerDlg::UpdatePreview(int row)
{
    if (!m_pExample)
        return;
    const CStyle* style = GetRowStyle(row);
    if (row < 0 || !style)
    {
        // Only a negative row resets the example; a row without a style leaves it unchanged.
        if (row >= 0)
            return;
        // The reset takes the page's font rather than the example's, which drops the face and size
        // of the style shown before.
        wxFont font = GetFont();
        font.SetWeight(wxFONTWEIGHT_NORMAL);
        font.SetUnderlined(true);
        font.SetStyle(wxFONTSTYLE_NORMAL);
        m_pExample->SetForegroundColour(*wxBLACK);
        m_pExample->SetBackgroundColour(GetTransparentBackgroundColor());
        m_pExample->SetFont(font);
        m_pExample->Refresh();
        return;
    }
    // Starts from the font on display, so an empty FontName keeps the present face. A FontSize of
    // "12pt" gives 12 points, while "large" reads as 0 and changes nothing.
    wxFont font = m_pExample->GetFont();
    if (!style->FontName.empty())
        font.SetFaceName(style->FontName);
    // A size text that does not begin with a number keeps the size shown.
    if (!style->FontSize.empty() && wxAtoi(style->FontSize) > 0)
        font.SetPointSize(wxAtoi(style->FontSize));
    font.SetWeight(IsTrue(style->Bold) ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL);
    font.SetUnderlined(IsTrue(style->Underline));
    font.SetStyle(IsTrue(style->Italic) ? wxFONTSTYLE_ITALIC : wxFONTSTYLE_NORMAL);
    // A colour that is not set falls back to the system's window text, and below to the colour
    // behind the page.
    m_pExample->SetForegroundColour(style->TextColor.IsOk() ? style->TextColor
                                                            : wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT));
    m_pExample->SetBackgroundColour(style->BackgroundColor.IsOk() ? style->BackgroundColor
                                                                  : GetTransparentBackgroundColor());
    m_pExample->SetFont(font);
    m_pExample->Refresh();
}
