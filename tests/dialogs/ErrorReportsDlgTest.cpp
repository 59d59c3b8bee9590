// The error report's checks, one small site per case.
#include "dialogs/ErrorReportsDlg.h"
#include "document/ZelvanDoc.h"
#include "document/ZelvanObject.h"
#include "document/ZelvanPageItem.h"
#include "objects/containers/WebEmbeddedPage.h"
#include "objects/forms/WebForm.h"
#include "objects/graphics/DrawLine.h"
#include "objects/images/WebImage.h"
#include "objects/text/WebHtml.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <wx/listctrl.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
// A site whose page "index" is checked; more pages on demand.
struct ReportSite
{
    ReportSite()
    {
        // The title is replaced at once because the title of a new page is itself reported. A case
        // that changes nothing therefore gives no errors.
        index = AddPage("index");
        index->Page.Title = "Home";
    }
    // Adding a page yields its ID, which is then looked up to get the page item that the other
    // helpers take.
    CZelvanPageItem* AddPage(const char* text)
    {
        wxString name = text;
        return doc.FindPageID(doc.AddPage(name, -1));
    }
    // The name is set after the object has been added, so doubled and empty names reach the check
    // exactly as the case wrote them. The typed pointer is returned so that a case can go on to
    // set fields of its own kind.
    template <class T>
    T* Add(CZelvanPageItem* item, T* object, const char* name)
    {
        doc.Add(item, object);
        object->Name = wxString::FromUTF8(name);
        return object;
    }
    CWebEmbeddedPage* Embed(CZelvanPageItem* item, CZelvanPageItem* master, const char* name)
    {
        auto* embedded = Add(item, new CWebEmbeddedPage(wxRect(0, 0, 100, 100)), name);
        embedded->PageReference = wxString::Format("smartlink://page%05d", master->PageID);
        return embedded;
    }
    // Name, position and size are valid, so the rows a form causes come from its processor
    // settings and the page it stands on.
    CWebForm* Form(CZelvanPageItem* item, bool processor, const char* success, const char* error)
    {
        auto* form = Add(item, new CWebForm(wxRect(0, 0, 200, 100)), "Form1");
        form->EnableFormProcessor = processor;
        form->SuccessPage = success;
        form->ErrorPage = error;
        return form;
    }

    CZelvanDoc doc;
    CZelvanPageItem* index = nullptr;
};

// The rows as "object|summary".
std::vector<std::string> ReportRows(CErrorReportsDlg& dialog)
{
    std::vector<std::string> rows;
    // Rows are taken in list order, so the cases also fix the order in which problems are
    // reported. The third column is left out here and is checked in the layout test.
    for (long row = 0; row < dialog.m_pListCtrl->GetItemCount(); ++row)
        rows.push_back(std::string(
            (dialog.m_pListCtrl->GetItemText(row, 0) + "|" + dialog.m_pListCtrl->GetItemText(row, 1)).utf8_str()));
    return rows;
}

using ReportRowList = std::vector<std::string>;

// A case changes a fresh site through build and names the rows expected from it. The name appears
// in the trace of a failure.
struct ReportCase
{
    const char* name;
    std::function<void(ReportSite&)> build;
    ReportRowList rows;
};
} // namespace

TEST(ErrorReports, ChecksOfSmallSites)
{
    REQUIRE_DISPLAY();
    // A page without problems still has one row, with "No errors found" in the first column and an
    // empty summary, hence the bar at the end of that text.
    const ReportCase cases[] = {
        {"new page", [](ReportSite& s) { s.index->Page.Title = _("Untitled Page"); }, {"Page|Invalid page title"}},
        {"empty title", [](ReportSite& s) { s.index->Page.Title.clear(); }, {"Page|Invalid page title"}},
        {"clean page", [](ReportSite&) {}, {"No errors found|"}},
        {"duplicates",
         [](ReportSite& s) {
             // The third name repeats the first and gives one row, reported once for the pair.
             // "box" differs in case and is not a duplicate.
             for (const char* name : {"Box", "Other", "Box", "box"})
                 s.Add(s.index, new CZelvanObject(wxRect(0, 0, 10, 10)), name);
         },
         {"Box|Duplicate ID"}},
        {"empty names",
         [](ReportSite& s) {
             // Two empty names give two Empty ID rows and no Duplicate ID row, so an empty name is
             // not compared with others. "Unknown" stands in for the missing name.
             s.Add(s.index, new CZelvanObject(wxRect(0, 0, 10, 10)), "");
             s.Add(s.index, new CZelvanObject(wxRect(0, 0, 10, 10)), "");
         },
         {"Unknown|Empty ID", "Unknown|Empty ID"}},
        {"file names",
         [](ReportSite& s) {
             // Image1 fails for its space, Image4 for letters outside ASCII and Image6 for spaces
             // and the hash sign. Image3 has a space but is a web address, recognised although its
             // scheme is in capitals. Image5 passes because the space is in the folder and not in
             // the file name.
             const char* files[] = {"/pictures/my photo.png", "/pictures/ok-name_1.PNG", "HTTP://example.com/a b.png",
                                    "/pictures/f\xC3\xBC\xC3\x9F.png", "/pic tures/plain.png", "/pictures/a b c#.png"};
             int n = 0;
             for (const char* file : files)
             {
                 // The counter is raised before use, so the first file belongs to Image1.
                 auto* image = s.Add(s.index, new CWebImage(wxRect(0, 0, 10, 10)),
                                     wxString::Format("Image%d", ++n).utf8_str());
                 image->FileName = wxString::FromUTF8(file);
             }
         },
         {"Image1|Invalid filename", "Image4|Invalid filename", "Image6|Invalid filename"}},
        {"positions and sizes",
         [](ReportSite& s) {
             // A negative left or top is doubtful, and so is a width or height of 0 or one above
             // 32767. The line has height 0 and is accepted, while a plain object of that height
             // is not. Largest sits exactly on the limit and passes.
             s.Add(s.index, new CZelvanObject(wxRect(-1, 0, 10, 10)), "Left");
             s.Add(s.index, new CZelvanObject(wxRect(0, -5, 10, 10)), "Up");
             s.Add(s.index, new CZelvanObject(wxRect(0, 0, 10, 0)), "Flat");
             s.Add(s.index, new CDrawLine(wxRect(0, 0, 100, 0)), "Line");
             s.Add(s.index, new CZelvanObject(wxRect(0, 0, 40000, 10)), "Wide");
             s.Add(s.index, new CZelvanObject(wxRect(0, 0, 32767, 32767)), "Largest");
             // One object can give several rows: -3 for the position, then width 0 and height
             // 40000 as two separate size rows.
             s.Add(s.index, new CZelvanObject(wxRect(-3, 0, 0, 40000)), "Worst");
         },
         {"Left|Doubtful position", "Up|Doubtful position", "Flat|Doubtful size", "Wide|Doubtful size",
          "Worst|Doubtful position", "Worst|Doubtful size", "Worst|Doubtful size"}},
        {"html snippets",
         [](ReportSite& s) {
             // The tag is found in the middle of a snippet. Capitals in Upper pass, so the search
             // respects case. An attribute makes a difference: "<head id=x>" passes, whereas
             // "<html lang=en>" is reported.
             s.Add(s.index, new CWebHtml(wxRect(0, 0, 10, 10)), "Body")->HTML = "<p>x</p><body>";
             s.Add(s.index, new CWebHtml(wxRect(0, 0, 10, 10)), "Upper")->HTML = "<BODY><HTML><HEAD>";
             s.Add(s.index, new CWebHtml(wxRect(0, 0, 10, 10)), "Head")->HTML = "<head>";
             s.Add(s.index, new CWebHtml(wxRect(0, 0, 10, 10)), "HeadAttr")->HTML = "<head id=x>";
             s.Add(s.index, new CWebHtml(wxRect(0, 0, 10, 10)), "Html")->HTML = "<html lang=en>";
         },
         {"Body|Invalid HTML", "Head|Invalid HTML", "Html|Invalid HTML"}},
        {"form processor on a html page",
         [](ReportSite& s) { s.Form(s.index, true, "", ""); },
         {"Form1|Invalid page extension", "Form1|Success page not specified", "Form1|Error page not specified"}},
        {"form processor with its pages", [](ReportSite& s) { s.Form(s.index, true, "ok.html", "bad.html"); },
         {"Form1|Invalid page extension"}},
        {"form processor off", [](ReportSite& s) { s.Form(s.index, false, "", ""); }, {"No errors found|"}},
        {"form processor on a php page",
         [](ReportSite& s) {
             // With this extension even empty success and error pages give no row, so those two
             // are looked at only when the extension is wrong.
             s.index->Page.FileExtension = "php";
             s.Form(s.index, true, "", "");
         },
         {"No errors found|"}},
        {"master page",
         [](ReportSite& s) {
             // The walk goes Box, then the master's Box, Thin and After, then the page's own
             // After. The master's Box is thus the second of its name, and so is the page's After,
             // which is also reported for its left edge of -1.
             CZelvanPageItem* master = s.AddPage("master");
             s.Add(s.index, new CZelvanObject(wxRect(0, 0, 10, 10)), "Box");
             s.Embed(s.index, master, "Master1");
             s.Add(s.index, new CZelvanObject(wxRect(-1, 0, 10, 10)), "After");
             s.Add(master, new CZelvanObject(wxRect(0, 0, 10, 10)), "Box");
             s.Add(master, new CZelvanObject(wxRect(0, 0, 0, 10)), "Thin");
             s.Add(master, new CZelvanObject(wxRect(0, 0, 10, 10)), "After");
         },
         // The master's rows follow the embedding object's; the page's own
         // later object is the duplicate of the master's.
         {"Box (master)|Duplicate ID", "Thin (master)|Doubtful size", "After|Duplicate ID",
          "After|Doubtful position"}},
        {"form on the master of a php page",
         [](ReportSite& s) {
             // The form stands on the master, so the master's extension counts. The php extension
             // of the page that embeds it does not help.
             s.index->Page.FileExtension = "php";
             CZelvanPageItem* master = s.AddPage("master");
             s.Embed(s.index, master, "Master1");
             s.Form(master, true, "ok.php", "bad.php");
         },
         {"Form1 (master)|Invalid page extension"}},
        {"master pages embedding each other",
         [](ReportSite& s) {
             // The pages lead back to each other, to the checked page and to themselves, so the
             // check has to end by itself. A page walked twice would also repeat its object names
             // and show up as Duplicate ID.
             CZelvanPageItem* a = s.AddPage("a");
             CZelvanPageItem* b = s.AddPage("b");
             s.Embed(s.index, a, "ToA");
             s.Embed(a, b, "ToB");
             s.Embed(b, a, "BackToA");
             s.Embed(b, s.index, "BackToIndex");
             s.Embed(a, a, "Self");
         },
         {"No errors found|"}},
    };

    for (const ReportCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        ReportSite site;
        c.build(site);
        CErrorReportsDlg dialog(nullptr, 10509, "Error Reports");
        // The page must be set before OnInitDialog, which runs the checks and fills the list.
        dialog.m_pPageItem = site.index;
        dialog.OnInitDialog();
        const ReportRowList rows = ReportRows(dialog);
        EXPECT_EQ(rows, c.rows);
        // The row saying that nothing was found is not a problem, so it counts as 0. The positions
        // and sizes case has seven rows and expects "Error Reports - 7 errors found", although
        // just five objects are at fault.
        const size_t problems = rows == ReportRowList{"No errors found|"} ? 0 : rows.size();
        EXPECT_EQ(dialog.GetTitle(), wxString::Format("Error Reports - %zu errors found", problems));
    }
}

TEST(ErrorReports, DetailsAndLayout)
{
    REQUIRE_DISPLAY();
    ReportSite site;
    // Added first, so its problem is row 0 and the picture's is row 1. The detail checks below
    // rely on this order.
    site.Add(site.index, new CWebHtml(wxRect(0, 0, 10, 10)), "Snippet")->HTML = "<head>";
    auto* image = site.Add(site.index, new CWebImage(wxRect(0, 0, 10, 10)), "Picture");
    image->FileName = "/x/a b.png";
    CErrorReportsDlg dialog(nullptr, 10509, "Error Reports");
    dialog.m_pPageItem = site.index;
    dialog.OnInitDialog();

    EXPECT_EQ(dialog.GetName(), "dialog");
    EXPECT_EQ(dialog.m_pListCtrl->GetId(), 11085);
    EXPECT_EQ(dialog.m_pListCtrl->GetName(), "listCtrl");
    ASSERT_EQ(dialog.m_pListCtrl->GetColumnCount(), 3);
    wxListItem column;
    // The mask tells GetColumn which fields to fetch; without it the heading text would not be
    // filled in.
    column.SetMask(wxLIST_MASK_TEXT);
    const char* headings[] = {"Object", "Problem summary", "Details"};
    for (int i = 0; i < 3; ++i)
    {
        ASSERT_TRUE(dialog.m_pListCtrl->GetColumn(i, column));
        EXPECT_EQ(column.GetText(), headings[i]);
    }
    EXPECT_EQ(dialog.m_pListCtrl->GetItemText(0, 2), "Custom HTML may not contain <html> <<head> or <body> tags.");
    EXPECT_EQ(dialog.m_pListCtrl->GetItemText(1, 2),
              "Names must contain only ASCII letters (a-z,A-Z), digits (0-9), underscore, dot and dash.");
    EXPECT_NE(dialog.FindWindow(wxID_OK), nullptr);
    // Checking changed nothing.
    EXPECT_EQ(image->FileName, "/x/a b.png");
    // Both objects are still on the page after the check.
    EXPECT_EQ(site.index->Page.Objects.size(), 2u);
}
