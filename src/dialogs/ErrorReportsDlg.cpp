/*
 * Checks a page and the master pages embedded in it, and turns each finding into a list row.
 * OnInitDialog starts CheckForErrors, which resets the set of visited pages, tests the page title
 * and hands each object to CheckObject; that method calls itself for the objects of an embedded
 * page. The objects of a run share one list of names, and m_pHoldingItem tells which page the
 * current object lies on. The list control and m_pPageItem have to be set before OnInitDialog
 * runs.
 */
#include "dialogs/ErrorReportsDlg.h"

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>

#include "document/ZelvanObject.h"
#include "document/ZelvanPageItem.h"
#include "foundation/UrlFunctions.h"
#include "objects/containers/WebEmbeddedPage.h"
#include "objects/forms/WebForm.h"
#include "objects/graphics/DrawLine.h"
#include "objects/text/WebHtml.h"

wxIMPLEMENT_DYNAMIC_CLASS(CErrorReportsDlg, CZelvanDialog);

namespace
{
// True if each character is an ASCII letter, digit, underscore, dot or dash, so "my photo.png"
// fails at the space. An empty name passes, as the loop finds nothing to reject. The message in
// CheckObject spells out the same set, so the two must change together.
bool ErrorReportNameIsPlain(const wxString& name)
{
    for (const wxUniChar ch : name)
    {
        const bool plain = (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') ||
                           ch == '_' || ch == '.' || ch == '-';
        if (!plain)
            return false;
    }
    return true;
}
} // namespace

CErrorReportsDlg::CErrorReportsDlg(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                                   const wxSize& size, long style)
{
    Create(parent, id, caption, pos, size, style);
}

void CErrorReportsDlg::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);

    auto* listRow = new wxBoxSizer(wxHORIZONTAL);
    top->Add(listRow, 1, wxEXPAND | wxALL, 5);
    m_pListCtrl = new wxListCtrl(this, ID_ERROR_REPORTS_LIST, wxDefaultPosition, ConvertDialogToPixels(wxSize(400, 200)),
                                 wxLC_REPORT | wxLC_SINGLE_SEL, wxDefaultValidator, "listCtrl");
    m_pListCtrl->InsertColumn(0, _("Object"));
    m_pListCtrl->InsertColumn(1, _("Problem summary"));
    m_pListCtrl->InsertColumn(2, _("Details"));
    listRow->Add(m_pListCtrl, 1, wxEXPAND | wxALL, 5);

    auto* buttonRow = new wxBoxSizer(wxHORIZONTAL);
    top->Add(buttonRow, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 5);
    // The stretching spacer takes the spare width and so keeps the OK button at the right.
    buttonRow->Add(7, 8, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    buttonRow->Add(new wxButton(this, wxID_OK, _("OK")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
}

void CErrorReportsDlg::OnInitDialog()
{
    CheckForErrors(m_pPageItem);
    // The widths are set after the rows are in, because autosizing measures the texts the list
    // already holds.
    m_pListCtrl->SetColumnWidth(0, wxLIST_AUTOSIZE_USEHEADER);
    m_pListCtrl->SetColumnWidth(1, wxLIST_AUTOSIZE_USEHEADER);
    m_pListCtrl->SetColumnWidth(2, wxLIST_AUTOSIZE);
}

void CErrorReportsDlg::AddRow(const wxString& object, const wxString& summary, const wxString& details)
{
    // The index that InsertItem returns addresses the other two cells of the new row.
    const long row = m_pListCtrl->InsertItem(m_pListCtrl->GetItemCount(), object);
    m_pListCtrl->SetItem(row, 1, summary);
    m_pListCtrl->SetItem(row, 2, details);
}

void CErrorReportsDlg::CheckForErrors(CZelvanPageItem* pItem)
{
    wxArrayString names;
    m_visitedItems.clear();
    if (pItem)
    {
        // The page itself counts as visited, so a master page that embeds it back does not get it
        // checked a second time.
        m_visitedItems.insert(pItem);
        m_pHoldingItem = pItem;
        const wxString& title = pItem->Page.Title;
        if (title.empty() || title == _("Untitled Page"))
            AddRow(_("Page"), _("Invalid page title"), _("The page does not have a meaningful title."));
        for (CZelvanObject* object : pItem->Page.Objects)
            CheckObject(object, names, wxEmptyString);
    }

    // Counted before the "No errors found" row goes in, so a page without findings gets 0 in the
    // title, not 1.
    const int count = m_pListCtrl->GetItemCount();
    if (count == 0)
        m_pListCtrl->InsertItem(0, _("No errors found"));
    SetTitle(GetTitle() + " - " + wxString::Format("%d", count) + " errors found");
}

void CErrorReportsDlg::CheckObject(CZelvanObject* pObject, wxArrayString& arrNames, const wxString& strPageName)
{
    if (!pObject)
        return;
    wxString label = pObject->Name;
    if (!strPageName.empty())
        label << " (" << strPageName << ")";

    for (int i = 0; i < pObject->GetAssetCount(); ++i)
    {
        const wxString path = pObject->GetAssetFileName(i);
        // A path with "http" anywhere in it, in upper or lower case, skips the filename test.
        if (path.Lower().Contains("http"))
            continue;
        if (!ErrorReportNameIsPlain(StripFileName(path)))
            AddRow(label, _("Invalid filename"),
                   _("Names must contain only ASCII letters (a-z,A-Z), digits (0-9), underscore, dot and dash."));
    }

    // The first object with a name records it and each later one is reported, so three objects
    // named "Logo" give two rows. The comparison is case-sensitive: "logo" is another name. Master
    // pages share the list, so a name used on both the page and its master is a duplicate too.
    if (pObject->Name.empty())
        AddRow(pObject->GetName(), _("Empty ID"), _("Make sure all objects have a valid ID."));
    else if (arrNames.Index(pObject->Name, true) != wxNOT_FOUND)
        AddRow(label, _("Duplicate ID"), _("All objects must have a unique ID property within the context of the page."));
    else
        arrNames.Add(pObject->Name);

    const wxRect& rect = pObject->Rect;
    if (rect.x < 0 || rect.y < 0)
        AddRow(label, _("Doubtful position"), _("The object has negative coordinates (x, y)."));
    // A horizontal or vertical line has no height or no width, so CDrawLine is exempt from the
    // zero-size test.
    if ((rect.width == 0 || rect.height == 0) && !wxDynamicCast(pObject, CDrawLine))
        AddRow(label, _("Doubtful size"), _("The size of the object is zero."));
    if (rect.width > 32767 || rect.height > 32767)
        AddRow(label, _("Doubtful size"),
               _("The size of the object is very large, this may have a considerable impact on the page loading time."));

    if (auto* html = wxDynamicCast(pObject, CWebHtml))
    {
        // The first two patterns leave out the closing bracket to catch tags with attributes.
        // "<head>" keeps it, as "<head" would also match "<header>". The search is case-sensitive.
        if (html->HTML.Contains("<html") || html->HTML.Contains("<body") || html->HTML.Contains("<head>"))
            AddRow(label, _("Invalid HTML"), _("Custom HTML may not contain <html> <<head> or <body> tags."));
    }

    if (auto* embedded = wxDynamicCast(pObject, CWebEmbeddedPage))
    {
        // Each page is followed once per run, so master pages that embed
        // each other end.
        CZelvanPageItem* master = embedded->VerifyEmbeddedPageItem();
        if (master && m_visitedItems.insert(master).second)
        {
            // The outer page is put back after the loop, because the objects that follow on it
            // must again be judged by its own file extension.
            CZelvanPageItem* holding = m_pHoldingItem;
            m_pHoldingItem = master;
            for (CZelvanObject* object : master->Page.Objects)
                CheckObject(object, arrNames, master->Name);
            m_pHoldingItem = holding;
        }
    }

    if (auto* form = wxDynamicCast(pObject, CWebForm))
    {
        // Only a lower-case "php" matches, and without a holding page the form is treated as lying
        // on a page that is not PHP.
        const bool php = m_pHoldingItem && m_pHoldingItem->Page.FileExtension == "php";
        if (form->EnableFormProcessor && !php)
        {
            AddRow(label, _("Invalid page extension"), _("The page contains a form which requires PHP."));
            if (form->SuccessPage.empty())
                AddRow(label, _("Success page not specified"), _("The success page property of the form cannot be empty."));
            if (form->ErrorPage.empty())
                AddRow(label, _("Error page not specified"), _("The error page property of the form cannot be empty."));
        }
    }
}
