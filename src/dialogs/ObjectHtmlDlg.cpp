/*
 * Lets the user edit the texts placed around and inside an object's generated HTML while a preview
 * shows the combined result. A function pointer set at startup leads here; the function behind it
 * builds the dialog, draws the first preview and runs the dialog modally. An edit moves the boxes'
 * contents into the members, and BuildPreview then merges them with m_html as the mode asks.
 * m_updating is the guard that keeps text events from starting this path while the dialog is being
 * shown or is already updating. The caller's texts are assigned only after OK.
 */
#include "dialogs/ObjectHtmlDlg.h"

#include <wx/app.h>
#include <wx/intl.h>
#include <wx/notebook.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/stc/stc.h>
#include <wx/textctrl.h>
#include <wx/valgen.h>

#include "dialogs/HtmlPreview.h"
#include "document/DocumentHost.h"
#include "document/PropertyDialogs.h"
#include "document/ZelvanDoc.h"
#include "document/ZelvanObject.h"
#include "foundation/DialogFunctions.h"
#include "foundation/StringFunctions.h"

namespace
{
enum
{
    ID_PREVIEW = 11049,
    ID_NOTEBOOK = 11050,
    ID_BEFORE_TAG = 10133,
    ID_INSIDE_TAG = 10140,
    ID_AFTER_TAG = 10141,
    ID_INSIDE_CELL = 10142,
    ID_CUSTOM_STYLE = 11072
};

// The tag with the custom style appended to its style value; the tag
// unchanged when it has no style attribute or the custom style is empty.
wxString PutCustomStyle(const wxString& tag, const wxString& customStyle)
{
    if (customStyle.empty())
        return tag;
    const int start = tag.Find("style=\"");
    if (start == wxNOT_FOUND)
        return tag;
    // The search starts at the value's first character, 7 past the match. For <p style="top:0;"
    // the match is at 3, the search starts at 10 and finds the quote at 16, so color:red gives
    // top:0;color:red. No separator is added between the two.
    const int quote = FindChar(tag, '"', start + 7);
    if (quote < 0)
        return tag;
    return tag.Left(quote) + customStyle + tag.Mid(quote);
}

// One blank and the text, or nothing for an empty text.
wxString Blank(const wxString& text)
{
    return text.empty() ? wxString() : " " + text;
}

// The next ">" after position p (the search starts at p + 1); -1 for none.
int NextClose(const wxString& text, int p)
{
    return FindChar(text, '>', p + 1);
}
} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(CObjectHtmlDlg, CZelvanDialog);

wxBEGIN_EVENT_TABLE(CObjectHtmlDlg, CZelvanDialog)
    EVT_TEXT(ID_BEFORE_TAG, CObjectHtmlDlg::OnTextUpdated)
    EVT_TEXT(ID_INSIDE_TAG, CObjectHtmlDlg::OnTextUpdated)
    EVT_TEXT(ID_AFTER_TAG, CObjectHtmlDlg::OnTextUpdated)
    EVT_TEXT(ID_INSIDE_CELL, CObjectHtmlDlg::OnTextUpdated)
    EVT_TEXT(ID_CUSTOM_STYLE, CObjectHtmlDlg::OnTextUpdated)
wxEND_EVENT_TABLE()

CObjectHtmlDlg::CObjectHtmlDlg()
    : m_updating(false)
    , m_preview(nullptr)
    , m_hideExtras(false)
    , m_skipFirstTag(false)
    , m_mode(0)
{
}

CObjectHtmlDlg::CObjectHtmlDlg(wxWindow* parent, int mode, wxString& html, wxString& beforeTag,
                               wxString& insideTag, wxString& afterTag, wxString& cellOrAnchor,
                               wxString& customStyle, bool hideExtras, bool skipFirstTag,
                               wxWindowID id, const wxString& caption, const wxPoint& position,
                               const wxSize& size, long style)
    : m_updating(false)
    , m_insideTag(insideTag)
    , m_afterTag(afterTag)
    , m_preview(nullptr)
    , m_html(html)
    , m_beforeTag(beforeTag)
    , m_hideExtras(hideExtras)
    , m_skipFirstTag(skipFirstTag)
    , m_mode(mode)
    , m_cellOrAnchor(cellOrAnchor)
    , m_customStyle(customStyle)
{
    // Comes after the member initializers because CreateControls picks the pages from m_mode,
    // m_hideExtras and m_html.
    Create(parent, id, caption, position, size, style);
}

void CObjectHtmlDlg::CreateControls()
{
    wxBoxSizer* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);

    wxNotebook* notebook =
        AddHtmlPreviewAndPages(this, top, _("Generated HTML for this object:"), ID_PREVIEW, ID_NOTEBOOK, m_preview);

    const wxFont font = CodeEditFont(8);
    auto addPage = [&](int id, const wxString& label, wxString* member, bool themeBorder) {
        AddCodePage(notebook, id, label, member, font, themeBorder ? wxBORDER_THEME : wxBORDER_DEFAULT);
    };

    const bool mode0 = m_mode == 0;
    addPage(ID_BEFORE_TAG, _("Before Tag"), &m_beforeTag, mode0);
    // Leaving a page out only hides its text from editing; BuildPreview still merges the member's
    // value.
    if (!(mode0 && m_hideExtras))
        addPage(ID_INSIDE_TAG, _("Inside Tag"), &m_insideTag, mode0);
    addPage(ID_AFTER_TAG, _("After Tag"), &m_afterTag, mode0);
    if ((mode0 && !m_hideExtras) || m_mode == 3)
        addPage(ID_CUSTOM_STYLE, _("Custom Style"), &m_customStyle, mode0 || m_mode == 3);
    if (m_mode == 2)
        addPage(ID_INSIDE_CELL, _("Inside Cell"), &m_cellOrAnchor, false);
    // Uses the same test as BuildPreview, so the page appears just when there is an anchor to take
    // the text. Modes 2 and 3 can share the id and member because one dialog has one mode.
    if (m_mode == 3 && m_html.Contains("<a "))
        addPage(ID_INSIDE_CELL, _("Inside Anchor"), &m_cellOrAnchor, false);

    AddStandardButtons(this, top, wxALL);
}

wxString CObjectHtmlDlg::BuildPreview()
{
    // A field's line height goes whole, before the height it ends with.
    static const char* const placeholders[] = {
        "line-height:$HEIGHT$px;", "left:$LEFT$px;", "top:$TOP$px;", "width:$WIDTH$px;", "height:$HEIGHT$px;",
        "z-index:$Z_INDEX$;", "z-index:$Z_INDEX$"};
    // Changes m_html itself, so later calls find nothing left to remove. The z-index form with the
    // semicolon must go before the one without, or a stray semicolon would stay behind.
    for (const char* placeholder : placeholders)
        m_html.Replace(placeholder, wxEmptyString, true);

    wxString result;
    result.reserve(m_html.length() * 2);
    wxString tag, anchor, rest;

    switch (m_mode)
    {
    case 0:
    {
        int p = FindChar(m_html, '>', 0);
        if (m_skipFirstTag && p >= 0)
            p = NextClose(m_html, p);
        // A ">" right after "?" ends a "<?...?>" block rather than a tag, so the search moves on
        // to the next one.
        if (p >= 2 && m_html[p - 1] == '?')
            p = NextClose(m_html, p);
        if (p >= 0)
        {
            tag = m_html.Left(p);
            // The rest keeps its ">", so the style and inside text land before the tag closes. The
            // other modes cut the ">" off and write it themselves.
            rest = m_html.Mid(p);
        }
        result << m_beforeTag << PutCustomStyle(tag, m_customStyle) << Blank(m_insideTag) << rest << m_afterTag;
        break;
    }
    case 2:
    {
        int p = FindChar(m_html, '>', 0);
        if (m_skipFirstTag && p >= 0)
            p = NextClose(m_html, p);
        if (p >= 0)
        {
            tag = m_html.Left(p);
            rest = m_html.Mid(p + 1);
        }
        // The cell text follows the ">" directly, ahead of the cell's existing content.
        result << m_beforeTag << tag << Blank(m_insideTag) << ">" << m_cellOrAnchor << rest << m_afterTag;
        break;
    }
    case 3:
    {
        const int p = FindChar(m_html, '>', 0);
        if (!m_html.Contains("<a "))
        {
            if (p >= 0)
            {
                tag = m_html.Left(p);
                rest = m_html.Mid(p + 1);
            }
            result << m_beforeTag << PutCustomStyle(tag, m_customStyle) << Blank(m_insideTag) << ">" << rest
                   << m_afterTag;
            break;
        }
        if (p >= 0)
        {
            anchor = m_html.Left(p);
            rest = m_html.Mid(p + 1);
        }
        // With an anchor, the first tag takes the anchor text and the second takes the style and
        // inside text. With rel="y", color:red and alt="z", <a href="x"><img style="top:0;">
        // becomes <a href="x" rel="y"><img style="top:0;color:red" alt="z">.
        result << m_beforeTag << anchor << Blank(m_cellOrAnchor) << ">";
        if (p >= 0)
        {
            const int q = FindChar(rest, '>', 0);
            if (q >= 0)
            {
                tag = rest.Left(q);
                rest = rest.Mid(q + 1);
            }
        }
        result << PutCustomStyle(tag, m_customStyle) << Blank(m_insideTag) << ">" << rest << m_afterTag;
        break;
    }
    default:
        break;
    }
    return result;
}

void CObjectHtmlDlg::UpdateHtml()
{
    if (!m_preview)
        return;
    ShowHtmlPreview(m_preview, BuildPreview());
}

bool CObjectHtmlDlg::Show(bool show)
{
    // Showing the dialog fills the boxes through their validators, which raises text events.
    // Handled then, the first event would read boxes not yet filled back over the members.
    m_updating = true;
    const bool result = wxDialog::Show(show);
    m_updating = false;
    return result;
}

void CObjectHtmlDlg::OnTextUpdated(wxCommandEvent& event)
{
    event.Skip();
    if (m_updating)
        return;
    m_updating = true;
    // Reads all the boxes, not just the changed one, since the preview is built from the members
    // alone.
    TransferDataFromWindow();
    UpdateHtml();
    m_updating = false;
}

namespace
{
bool RunObjectHtmlDialog(CPropertyDialogs::ObjectHtml& texts)
{
    CObjectHtmlDlg dialog(GetDocumentHost().GetDialogParent(), texts.Mode, texts.Html, texts.BeforeTag,
                          texts.InsideTag, texts.AfterTag, texts.CellOrAnchor, texts.CustomStyle, texts.HideExtras,
                          false, 10145, _("Object HTML"));
    // Must be set before UpdateHtml, which draws the first preview; text events raised while the
    // dialog opens are ignored and would not draw it.
    dialog.m_skipFirstTag = texts.SkipFirstTag;
    dialog.UpdateHtml();
    if (dialog.ShowModal() != wxID_OK)
        return false;
    // Html is not copied back, as BuildPreview has stripped the position placeholders from the
    // dialog's m_html.
    texts.BeforeTag = dialog.m_beforeTag;
    texts.InsideTag = dialog.m_insideTag;
    texts.AfterTag = dialog.m_afterTag;
    texts.CellOrAnchor = dialog.m_cellOrAnchor;
    texts.CustomStyle = dialog.m_customStyle;
    return true;
}

// Installed as the program starts, for every object that opens the dialog.
const bool ObjectHtmlDialogInstalled = []
{
    // Initializing the constant is what runs this assignment; its value carries no meaning.
    CPropertyDialogs::EditObjectHtml = &RunObjectHtmlDialog;
    return true;
}();
} // namespace
