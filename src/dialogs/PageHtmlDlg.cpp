#include "dialogs/PageHtmlDlg.h"

#include <wx/notebook.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/stc/stc.h>
#include <wx/textctrl.h>
#include <wx/valgen.h>

#include "dialogs/HtmlPreview.h"
#include "foundation/DialogFunctions.h"
#include "foundation/StringFunctions.h"

namespace
{
enum
{
    ID_PAGE_PREVIEW = 11049,
    ID_PAGE_NOTEBOOK = 11050,
    ID_START_OF_PAGE = 10133,
    ID_HEAD = 10140,
    ID_INSIDE_BODY_TAG = 10141,
    ID_AFTER_BODY = 10142,
    ID_BEFORE_BODY_END = 10143,
    ID_END_OF_PAGE = 10144
};

// The text from position on; empty past its end.
wxString From(const wxString& text, size_t position)
{
    return position < text.length() ? text.Mid(position) : wxString();
}
} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(CPageHtmlDlg, CZelvanDialog);

wxBEGIN_EVENT_TABLE(CPageHtmlDlg, CZelvanDialog)
    EVT_TEXT(ID_START_OF_PAGE, CPageHtmlDlg::OnTextUpdated)
    EVT_TEXT(ID_HEAD, CPageHtmlDlg::OnTextUpdated)
    EVT_TEXT(ID_INSIDE_BODY_TAG, CPageHtmlDlg::OnTextUpdated)
    EVT_TEXT(ID_AFTER_BODY, CPageHtmlDlg::OnTextUpdated)
    EVT_TEXT(ID_BEFORE_BODY_END, CPageHtmlDlg::OnTextUpdated)
    EVT_TEXT(ID_END_OF_PAGE, CPageHtmlDlg::OnTextUpdated)
wxEND_EVENT_TABLE()

CPageHtmlDlg::CPageHtmlDlg()
    : m_preview(nullptr)
    , m_updating(false)
{
}

CPageHtmlDlg::CPageHtmlDlg(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& position,
                           const wxSize& size, long style)
    : m_preview(nullptr)
    , m_updating(false)
{
    Create(parent, id, caption, position, size, style);
}

void CPageHtmlDlg::CreateControls()
{
    wxBoxSizer* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);

    wxNotebook* notebook =
        AddHtmlPreviewAndPages(this, top, _("Generated HTML for this page:"), ID_PAGE_PREVIEW, ID_PAGE_NOTEBOOK, m_preview);

    const wxFont font = CodeEditFont(10);
    auto addPage = [&](int id, const wxString& label, wxString* member) {
        AddCodePage(notebook, id, label, member, font);
    };
    addPage(ID_START_OF_PAGE, _("Start of Page"), &m_startOfPage);
    addPage(ID_HEAD, _("Between <head></head> tags"), &m_head);
    addPage(ID_INSIDE_BODY_TAG, _("Inside <body> tag"), &m_insideBodyTag);
    addPage(ID_AFTER_BODY, _("After <body> tag"), &m_afterBody);
    addPage(ID_BEFORE_BODY_END, _("Before </body> tag"), &m_beforeBodyEnd);
    addPage(ID_END_OF_PAGE, _("End of Page"), &m_endOfPage);

    AddStandardButtons(this, top, wxALL);
}

void CPageHtmlDlg::OnInitDialog()
{
    m_updating = true;
    TransferDataToWindow();
    UpdateHtml();
    m_updating = false;
}

wxString CPageHtmlDlg::BuildPreview() const
{
    wxString result;
    result.reserve(m_pageHtml.length() * 2);
    wxString piece;
    wxString rest;

    result << m_startOfPage;

    // The head text follows the title line. Without a title line it comes
    // first and the whole page follows.
    static const wxString titleEnd = "</title>\r\n";
    const int title = m_pageHtml.Find(titleEnd);
    if (title != wxNOT_FOUND)
    {
        piece = m_pageHtml.Left(title + titleEnd.length());
        rest = From(m_pageHtml, title + titleEnd.length());
    }
    else
        rest = m_pageHtml;
    result << piece;
    if (!m_head.empty())
        result << m_head << "\r\n";

    // The body-tag text goes inside the tag after its own attributes; the
    // ">" and the two characters of the line end after it are written anew.
    // Without a body tag it stands on its own line where the tag would be,
    // so that the preview still shows it.
    const int body = rest.Find("<body");
    if (body != wxNOT_FOUND)
    {
        const int close = FindChar(rest, '>', body + 5);
        if (close < 0)
        {
            piece = rest;
            rest.clear();
        }
        else
        {
            piece = rest.Left(close);
            rest = From(rest, close + 3);
        }
        result << piece;
        if (!m_insideBodyTag.empty())
            result << " " << m_insideBodyTag;
        result << ">\r\n";
    }
    else if (!m_insideBodyTag.empty())
        result << m_insideBodyTag << "\r\n";
    if (!m_afterBody.empty())
        result << m_afterBody << "\r\n";

    // The before-end text stands right before "</body>", or after the whole
    // page when it has no body end.
    const int end = rest.Find("</body>");
    if (end != wxNOT_FOUND)
    {
        piece = rest.Left(end);
        rest = From(rest, end);
    }
    else
    {
        piece = rest;
        rest.clear();
    }
    result << piece << m_beforeBodyEnd << rest << m_endOfPage;
    return result;
}

void CPageHtmlDlg::UpdateHtml()
{
    if (!m_preview)
        return;
    ShowHtmlPreview(m_preview, BuildPreview());
}

void CPageHtmlDlg::OnTextUpdated(wxCommandEvent& event)
{
    event.Skip();
    if (m_updating)
        return;
    m_updating = true;
    TransferDataFromWindow();
    UpdateHtml();
    m_updating = false;
}
