/*
 * Tests the link dialog, which turns a stored link string into controls and the controls back into
 * a string, and the popup settings dialog it opens. Site supplies a two-page document, and Editor
 * opens the dialog on its index page the way a caller would, without a modal loop. Tests change
 * the controls, call Confirm and compare m_strLink and m_strTarget. Dialogs opened from the link
 * dialog are answered by expectation classes inside wxTEST_DIALOG. A rule that runs through the
 * tests is that a link the dialog cannot interpret is shown as an address and written back
 * unchanged.
 */
#include "support/ScratchEnvironment.h"
#include "support/TestSupport.h"

#include "dialogs/DialogTestSupport.h"
#include "dialogs/LinkDlg.h"
#include "dialogs/PopupWindowDlg.h"
#include "document/ZelvanDoc.h"
#include "document/ZelvanPageItem.h"
#include "foundation/HyperLinkStyle.h"
#include "styles/HyperLinkStyleSheetDlg.h"
#include "styles/StyleManagerSheet.h"
#include "foundation/UrlFunctions.h"
#include "site/SelectPageDlg.h"

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/filedlg.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

#include <functional>

namespace
{
// Two pages: "index" with the bookmark "intro", "about" with "top".
struct Site
{
    Site()
    {
        wxString name = "index";
        index = doc.FindPageID(doc.AddPage(name, -1));
        name = "about";
        about = doc.FindPageID(doc.AddPage(name, -1));
        // Adding gives an object a unique name; the anchor name comes after.
        doc.Add(index, NewBookmark());
        index->Page.Objects.back()->Name = "intro";
        doc.Add(about, NewBookmark());
        about->Page.Objects.back()->Name = "top";
    }
    wxString AboutLink() const { return wxString::Format("smartlink://page%05d", about->PageID); }

    CZelvanDoc doc;
    CZelvanPageItem* index = nullptr;
    CZelvanPageItem* about = nullptr;
};

// The link dialog as the link row opens it, on the index page.
struct Editor
{
    // The second constructor argument is false here, which opens the dialog without its style
    // list. The style tests pass true and build the dialog themselves.
    Editor(Site& site, const wxString& link, const wxString& target = wxString(), bool urlOnly = false)
        : dialog(nullptr, false, urlOnly, 10002, "Link")
    {
        // The document, page, link and target have to be set before OnInitDialog, which fills the
        // controls from them. It is called by hand because the dialog is never shown.
        dialog.m_pDocument = &site.doc;
        dialog.m_pPageItem = site.index;
        dialog.m_strLink = link;
        dialog.m_strTarget = target;
        dialog.OnInitDialog();
        ShowValues(&dialog);
    }
    // OK as the user presses it, then what the caller does after OK.
    void Confirm()
    {
        Press(&dialog, wxID_OK);
        dialog.OnOK();
    }
    void Type(const wxString& text) { dialog.m_pUrl->SetValue(text); }

    CLinkDlg dialog;
};

// Picks a page in the page picker.
class PickPage : public wxExpectModalBase<CSelectPageDlg>
{
public:
    PickPage(CZelvanPageItem* item, int answer = wxID_OK) : m_item(item), m_answer(answer) {}

protected:
    int OnInvoked(CSelectPageDlg* dialog) const override
    {
        EXPECT_EQ(dialog->GetTitle(), "Select Page");
        EXPECT_TRUE(dialog->m_ShowFiles);
        // The selected item is the picker's whole answer, so no button is pressed. On Cancel it is
        // left alone, and the link dialog has to go by the returned id.
        if (m_answer == wxID_OK)
            dialog->m_SelectedItem = m_item;
        return m_answer;
    }

private:
    CZelvanPageItem* m_item;
    int m_answer;
};

// Ticks the tool bar and scroll bars boxes only and types the four texts.
class SetPopup : public wxExpectModalBase<CPopupWindowDlg>
{
public:
    explicit SetPopup(int answer = wxID_OK) : m_answer(answer) {}

protected:
    int OnInvoked(CPopupWindowDlg* dialog) const override
    {
        EXPECT_EQ(dialog->GetId(), 10033);
        ShowValues(dialog);
        // The check boxes and text boxes are not direct children of the dialog but sit one level
        // down, inside its group windows, hence the two nested loops.
        for (wxWindow* box : dialog->GetChildren())
        {
            for (wxWindow* child : box->GetChildren())
            {
                // Sets each box on or off, so the four not named here end up cleared whatever they
                // showed before.
                if (auto* check = wxDynamicCast(child, wxCheckBox))
                    check->SetValue(check->GetLabel() == "T&ool Bar" || check->GetLabel() == "Scroll&bars");
            }
        }
        // The texts are handed out in the order the dialog created its text boxes, which puts
        // width before top, unlike the popup link, where top comes second. The array has one entry
        // for each of the four boxes, so a change to the dialog's layout needs a matching change
        // here.
        const char* const texts[] = {"10", "400", "20", "300"};   // left, width, top, height
        int n = 0;
        for (wxWindow* box : dialog->GetChildren())
        {
            for (wxWindow* child : box->GetChildren())
            {
                if (auto* text = wxDynamicCast(child, wxTextCtrl))
                    text->SetValue(texts[n++]);
            }
        }
        Press(dialog, m_answer);
        return m_answer;
    }

private:
    int m_answer;
};

// The end of a popup link from the quote that closes the address onwards: six yes/no values, then
// left, top, width and height. Resizable and scroll bars are on. A test puts
// "javascript:popupwnd('" and an address in front.
const wxString Features = "','no','no','no','yes','yes','no','-1','-1','400','300')";
}

// Each case starts from an empty link on the index page, which opens as a page link with nothing
// chosen, then works the controls as a user would.
TEST(LinkDlg, EachKindWritesItsLinkString)
{
    REQUIRE_DISPLAY();
    struct Case
    {
        const char* what;
        std::function<void(Editor&)> edit;
        wxString link;
        wxString target;
    };
    Site site;
    // The file selector hands back only files that exist.
    ScratchFolder folder;
    const wxString manual = (folder / "manual.pdf").string();
    std::ofstream(manual.ToStdString()) << "pdf";
    const std::vector<Case> cases = {
        {"web site",
         [](Editor& e) {
             Choose(e.dialog.m_pType, CLinkDlg::KindWebSite);
             EXPECT_EQ(e.dialog.m_pUrl->GetValue(), "http://");
             e.Type("https://example.com/a?b=1&c=2");
         },
         "https://example.com/a?b=1&c=2", ""},
        {"e-mail",
         [](Editor& e) {
             Choose(e.dialog.m_pType, CLinkDlg::KindEmail);
             EXPECT_EQ(e.dialog.m_pUrl->GetValue(), "mailto:");
             e.Type("mailto:me@example.com");
         },
         "mailto:me@example.com", ""},
        {"file",
         [&manual](Editor& e) {
             Choose(e.dialog.m_pType, CLinkDlg::KindFile);
             EXPECT_EQ(e.dialog.m_pSelect->GetLabel(), "Browse...");
             wxTEST_DIALOG(Press(&e.dialog, e.dialog.m_pSelect->GetId()), ChooseFile(manual));
             EXPECT_EQ(e.dialog.m_pUrl->GetValue(), "file://" + manual);
         },
         "file://" + manual, ""},
        {"page with anchor",
         [&site](Editor& e) {
             // No kind is chosen first, since an empty link already opens as a page link and its
             // button opens the page picker. Picking "about" refills the anchor list with that
             // page's bookmarks: the blank entry at 0 and "top" at 1.
             wxTEST_DIALOG(Press(&e.dialog, e.dialog.m_pSelect->GetId()), PickPage(site.about));
             EXPECT_EQ(e.dialog.m_pUrl->GetValue(), "./about.html");
             ASSERT_EQ(e.dialog.m_pBookmarks->GetCount(), 2u);
             EXPECT_EQ(e.dialog.m_pBookmarks->GetString(1), "top");
             Choose(e.dialog.m_pBookmarks, 1);
         },
         site.AboutLink() + "#top", ""},
        {"anchor on the same page",
         [](Editor& e) { Choose(e.dialog.m_pBookmarks, 1); },
         "#intro", ""},
        {"smart link",
         [](Editor& e) {
             Choose(e.dialog.m_pType, CLinkDlg::KindSmartLink);
             EXPECT_TRUE(e.dialog.m_pSmartType->IsShown());
             EXPECT_FALSE(e.dialog.m_pUrl->IsShown());
             // Entry 3 of the smart link list stands for "previous". The stored text depends on
             // the list's order, so inserting an entry shifts the numbers used in these tests.
             Choose(e.dialog.m_pSmartType, 3);
         },
         "smartlink://previous", ""},
        {"new window",
         [](Editor& e) {
             Choose(e.dialog.m_pType, CLinkDlg::KindWebSite);
             e.Type("http://example.com/");
             Choose(e.dialog.m_pTargetType, CLinkDlg::TargetNewWindow);
         },
         "http://example.com/", "_blank"},
        {"named frame",
         [](Editor& e) {
             Choose(e.dialog.m_pType, CLinkDlg::KindWebSite);
             e.Type("http://example.com/");
             Choose(e.dialog.m_pTargetType, CLinkDlg::TargetOther);
             EXPECT_TRUE(e.dialog.m_pTarget->IsEnabled());
             e.dialog.m_pTarget->SetValue("content");
         },
         "http://example.com/", "content"},
        {"popup around an address with a quote, a comma and a bracket",
         [](Editor& e) {
             Choose(e.dialog.m_pType, CLinkDlg::KindWebSite);
             // The address ends up as a quoted argument in a comma-separated call, so the
             // characters that would end it early are escaped: the quote becomes %27, the comma
             // %2C and the closing bracket %29. The opening bracket stays as it is.
             e.Type("https://example.com/it's,(here)");
             Choose(e.dialog.m_pTargetType, CLinkDlg::TargetPopup);
             EXPECT_TRUE(e.dialog.m_pSettings->IsEnabled());
             EXPECT_EQ(e.dialog.m_pTarget->GetValue(), "_self");
             wxTEST_DIALOG(Press(&e.dialog, e.dialog.m_pSettings->GetId()), SetPopup());
         },
         "javascript:popupwnd('https://example.com/it%27s%2C(here%29','yes','no','no','no','yes','no','10','20',"
         "'400','300')",
         "_self"},
        {"popup around a smart link",
         [](Editor& e) {
             Choose(e.dialog.m_pType, CLinkDlg::KindSmartLink);
             Choose(e.dialog.m_pSmartType, 6);
             // The settings dialog is never opened here, so the link carries the defaults: "no"
             // six times and four empty texts for position and size.
             Choose(e.dialog.m_pTargetType, CLinkDlg::TargetPopup);
         },
         "javascript:popupwnd('smartlink://print','no','no','no','no','no','no','','','','')", "_self"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Editor e(site, wxString());
        c.edit(e);
        e.Confirm();
        EXPECT_EQ(e.dialog.m_strLink, c.link);
        EXPECT_EQ(e.dialog.m_strTarget, c.target);
    }
}

// Opens stored links and presses OK without touching anything. The link string must come back
// exactly as it was. The target does too, except that a popup stored without one gets "_self".
TEST(LinkDlg, StoredLinksFillTheControlsAndComeBackUnchanged)
{
    REQUIRE_DISPLAY();
    Site site;
    const wxString about = site.AboutLink();
    struct Case
    {
        wxString link;
        wxString target;
        int kind;
        int targetType;
        wxString shown;     // address box
        wxString anchor;    // selected anchor entry
        int smart;
        wxString stored;    // after OK without a change
        wxString storedTarget;
    };
    // Some rows worth noting: "_BLANK" is recognised in any case but kept as written, and "_self"
    // counts as the same window. "./about.html" finds the page and shows its name, yet is not
    // rewritten as a page link. In the popup call with "x,y.html" the comma cuts the address in
    // two, which makes twelve pieces instead of eleven.
    const std::vector<Case> cases = {
        {"https://example.com/x?y=1", "", CLinkDlg::KindWebSite, 0, "https://example.com/x?y=1", "", 0,
         "https://example.com/x?y=1", ""},
        {"HTTPS://EXAMPLE.COM/", "_blank", CLinkDlg::KindWebSite, 1, "HTTPS://EXAMPLE.COM/", "", 0,
         "HTTPS://EXAMPLE.COM/", "_blank"},
        {"http://example.com/", "_BLANK", CLinkDlg::KindWebSite, 1, "http://example.com/", "", 0,
         "http://example.com/", "_BLANK"},
        {"http://example.com/", "menu", CLinkDlg::KindWebSite, 3, "http://example.com/", "", 0,
         "http://example.com/", "menu"},
        {"mailto:me@example.com?subject=Hi", "", CLinkDlg::KindEmail, 0, "mailto:me@example.com?subject=Hi", "",
         0, "mailto:me@example.com?subject=Hi", ""},
        {"file:///home/me/a b.pdf", "_self", CLinkDlg::KindFile, 0, "file:///home/me/a b.pdf", "", 0,
         "file:///home/me/a b.pdf", "_self"},
        {"smartlink://reload", "", CLinkDlg::KindSmartLink, 0, "smartlink://reload", "", 7, "smartlink://reload",
         ""},
        {"smartlink://child", "", CLinkDlg::KindSmartLink, 0, "smartlink://child", "", 1, "smartlink://child", ""},
        {about, "", CLinkDlg::KindPage, 0, "./about.html", "", 0, about, ""},
        {about + "#top", "", CLinkDlg::KindPage, 0, "./about.html", "top", 0, about + "#top", ""},
        {"#intro", "", CLinkDlg::KindPage, 0, "#intro", "intro", 0, "#intro", ""},
        {"./about.html", "", CLinkDlg::KindPage, 0, "about", "", 0, "./about.html", ""},
        {"javascript:popupwnd('" + about + "#top" + Features, "", CLinkDlg::KindPage, 2, "./about.html", "top", 0,
         "javascript:popupwnd('" + about + "#top" + Features, "_self"},
        {"javascript:popupwnd('https://example.com/','yes','yes','yes','yes','yes','yes','1','2','3','4')", "_self",
         CLinkDlg::KindWebSite, 2, "https://example.com/", "", 0,
         "javascript:popupwnd('https://example.com/','yes','yes','yes','yes','yes','yes','1','2','3','4')",
         "_self"},
        {"javascript:popupwnd('smartlink://back" + Features, "_self", CLinkDlg::KindSmartLink, 2,
         "smartlink://back", "", 4, "javascript:popupwnd('smartlink://back" + Features, "_self"},
        {"javascript:popupwnd('file:///p/x.png" + Features, "_self", CLinkDlg::KindFile, 2, "file:///p/x.png", "",
         0, "javascript:popupwnd('file:///p/x.png" + Features, "_self"},
        // Stored forms that do not lead where they say are kept as they are.
        {"smartlink://page99999", "", CLinkDlg::KindWebSite, 0, "smartlink://page99999", "", 0,
         "smartlink://page99999", ""},
        {"smartlink://pageabcde", "", CLinkDlg::KindPage, 0, "./index.html", "", 0, "smartlink://pageabcde", ""},
        {"smartlink://Parent", "", CLinkDlg::KindWebSite, 0, "smartlink://Parent", "", 0, "smartlink://Parent",
         ""},
        {about + "#gone", "", CLinkDlg::KindWebSite, 0, about + "#gone", "", 0, about + "#gone", ""},
        {"mailto:me@example.com#x", "", CLinkDlg::KindWebSite, 0, "mailto:me@example.com#x", "", 0,
         "mailto:me@example.com#x", ""},
        {"about.html", "", CLinkDlg::KindWebSite, 0, "about.html", "", 0, "about.html", ""},
        {"./missing.html", "", CLinkDlg::KindWebSite, 0, "./missing.html", "", 0, "./missing.html", ""},
        // A popup call that does not split into eleven arguments stays whole.
        {"javascript:popupwnd('http://a.com/x,y.html" + Features, "_self", CLinkDlg::KindWebSite, 0,
         "javascript:popupwnd('http://a.com/x,y.html" + Features, "", 0,
         "javascript:popupwnd('http://a.com/x,y.html" + Features, "_self"},
        {"javascript:popupwnd('a.html','no')", "_blank", CLinkDlg::KindWebSite, 1,
         "javascript:popupwnd('a.html','no')", "", 0, "javascript:popupwnd('a.html','no')", "_blank"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.link + " / " + c.target);
        Editor e(site, c.link, c.target);
        EXPECT_EQ(e.dialog.m_pType->GetSelection(), c.kind);
        EXPECT_EQ(e.dialog.m_pTargetType->GetSelection(), c.targetType);
        // For a smart link the address box is hidden and the list holds the choice, so the list
        // entry is compared. The shown text of those rows is not used.
        if (c.kind == CLinkDlg::KindSmartLink)
        {
            EXPECT_EQ(e.dialog.m_pSmartType->GetSelection(), c.smart);
        }
        else
        {
            EXPECT_EQ(e.dialog.m_pUrl->GetValue(), c.shown);
        }
        // An empty anchor in the table means that the anchor list is not checked for that row.
        if (!c.anchor.empty())
        {
            EXPECT_EQ(e.dialog.m_pBookmarks->GetStringSelection(), c.anchor);
        }
        // The settings button goes with the popup target and the name box with the "other" target,
        // so at most one of the two is enabled.
        EXPECT_EQ(e.dialog.m_pSettings->IsEnabled(), c.targetType == CLinkDlg::TargetPopup);
        EXPECT_EQ(e.dialog.m_pTarget->IsEnabled(), c.targetType == CLinkDlg::TargetOther);
        e.Confirm();
        EXPECT_EQ(e.dialog.m_strLink, c.stored);
        EXPECT_EQ(e.dialog.m_strTarget, c.storedTarget);
    }
}

TEST(LinkDlg, PopupSettingsAreReadFeatureByFeature)
{
    REQUIRE_DISPLAY();
    Site site;
    Editor e(site, "javascript:popupwnd('" + site.AboutLink() + "#top" + Features);
    // A reference to the dialog's own settings, so the checks after the settings dialog further
    // down see the changed values without fetching them again.
    const CPopupWindowInfo& info = e.dialog.m_PopupInfo;
    EXPECT_FALSE(info.ToolBar);
    EXPECT_FALSE(info.MenuBar);
    EXPECT_FALSE(info.LocationBar);
    EXPECT_TRUE(info.Resizable);
    EXPECT_TRUE(info.ScrollBars);
    EXPECT_FALSE(info.StatusBar);
    EXPECT_EQ(info.Left, "-1");
    EXPECT_EQ(info.Top, "-1");
    EXPECT_EQ(info.Width, "400");
    EXPECT_EQ(info.Height, "300");

    // Only "yes" is yes.
    Editor capitals(site, "javascript:popupwnd('http://a.com/','YES','yes','Yes','yes','no','yes','','','','')");
    // The comparison is exact: "YES" and "Yes" both read as off, while the lower-case values
    // beside them read as on.
    EXPECT_FALSE(capitals.dialog.m_PopupInfo.ToolBar);
    EXPECT_TRUE(capitals.dialog.m_PopupInfo.MenuBar);
    EXPECT_FALSE(capitals.dialog.m_PopupInfo.LocationBar);
    EXPECT_TRUE(capitals.dialog.m_PopupInfo.StatusBar);
    EXPECT_EQ(capitals.dialog.m_PopupInfo.Left, "");

    // Cancelling the settings dialog keeps the settings; OK takes the new ones.
    wxTEST_DIALOG(Press(&e.dialog, e.dialog.m_pSettings->GetId()), SetPopup(wxID_CANCEL));
    EXPECT_TRUE(info.Resizable);
    EXPECT_EQ(info.Width, "400");
    wxTEST_DIALOG(Press(&e.dialog, e.dialog.m_pSettings->GetId()), SetPopup());
    EXPECT_TRUE(info.ToolBar);
    EXPECT_FALSE(info.Resizable);
    EXPECT_TRUE(info.ScrollBars);
    EXPECT_EQ(info.Left, "10");
    EXPECT_EQ(info.Top, "20");
    // Width and height are the same as before because SetPopup types 400 and 300. Left and top,
    // which were -1, are the values that show the texts were taken.
    EXPECT_EQ(info.Width, "400");
    EXPECT_EQ(info.Height, "300");
}

// Needs no display, since it uses the dialog's static functions and the URL helpers and creates no
// window.
TEST(LinkDlg, PopupLinksStayReadableWhateverTheAddressHolds)
{
    CPopupWindowInfo info;
    info.Left = "50%";
    info.Top = "a'b";
    info.Width = "auto";
    info.Height = "1,2";
    const wxString address = "http://example.com/o'k,(x)\\y";
    // The address and the four texts are treated differently. In the address the quote, comma,
    // closing bracket and backslash are escaped, so nothing is lost. In the texts quotes and
    // commas are dropped: "a'b" becomes "ab" and "1,2" becomes "12", while "50%" passes unchanged.
    const wxString link = CLinkDlg::MakePopupLink(address, info);
    EXPECT_EQ(link, "javascript:popupwnd('http://example.com/o%27k%2C(x%29%5Cy','no','no','no','no','no','no',"
                    "'50%','ab','auto','12')");
    // The readers elsewhere find the same address.
    EXPECT_EQ(ExtractURL(link), "http://example.com/o%27k%2C(x%29%5Cy");
    wxString read;
    CPopupWindowInfo back;
    ASSERT_TRUE(CLinkDlg::ReadPopupLink(link, read, back));
    // Reading does not undo the escapes; the address comes back as it stands in the link.
    EXPECT_EQ(read, ExtractURL(link));
    EXPECT_EQ(back.Left, "50%");
    EXPECT_EQ(back.Top, "ab");
    // Making a link from what was read gives the same link, so a percent sign must not be escaped
    // again. Otherwise %27 would turn into %2527 and the address would grow with each edit.
    EXPECT_EQ(CLinkDlg::MakePopupLink(read, back), link);

    EXPECT_EQ(GetLinkedFile(CLinkDlg::MakePopupLink("file:///p/x.png", info)), "/p/x.png");
    EXPECT_FALSE(CLinkDlg::ReadPopupLink("http://example.com/", read, back));
    EXPECT_FALSE(CLinkDlg::ReadPopupLink("javascript:popupwnd('a','no')", read, back));
    // The two failed reads above must leave the caller's address as the last successful read set
    // it.
    EXPECT_EQ(read, ExtractURL(link));
}

TEST(LinkDlg, ChangingTheKindResetsTheAddress)
{
    REQUIRE_DISPLAY();
    Site site;

    // An empty link opens as a page not chosen yet.
    Editor empty(site, wxString());
    EXPECT_EQ(empty.dialog.m_pType->GetSelection(), CLinkDlg::KindPage);
    EXPECT_EQ(empty.dialog.m_pUrl->GetValue(), "Click 'Select' to choose a page");
    EXPECT_FALSE(empty.dialog.m_pUrl->IsEnabled());
    // The hint in the address box is for display only. Confirming without choosing a page stores
    // an empty link, not the hint.
    empty.Confirm();
    EXPECT_EQ(empty.dialog.m_strLink, "");

    // E-mail empties the target; Web Site puts "http://" back unless the box
    // holds a relative path.
    Editor e(site, "file:///p/a.pdf", "_blank");
    Choose(e.dialog.m_pType, CLinkDlg::KindEmail);
    // The link came with "_blank". An e-mail link has no target, so the choice goes back to the
    // same window and is locked, and the name box is cleared.
    EXPECT_EQ(e.dialog.m_pTargetType->GetSelection(), CLinkDlg::TargetSameWindow);
    EXPECT_FALSE(e.dialog.m_pTargetType->IsEnabled());
    EXPECT_EQ(e.dialog.m_pTarget->GetValue(), "");
    Choose(e.dialog.m_pType, CLinkDlg::KindWebSite);
    EXPECT_EQ(e.dialog.m_pUrl->GetValue(), "http://");
    e.Type("./about.html");
    // Going to another kind and back makes the dialog handle the choice of Web Site again, this
    // time with a relative path in the box, which it has to keep.
    Choose(e.dialog.m_pType, CLinkDlg::KindSmartLink);
    Choose(e.dialog.m_pType, CLinkDlg::KindWebSite);
    EXPECT_EQ(e.dialog.m_pUrl->GetValue(), "./about.html");

    // Choosing a page resets the anchor; the blank anchor cuts the anchor off.
    Editor page(site, site.AboutLink() + "#top");
    wxTEST_DIALOG(Press(&page.dialog, page.dialog.m_pSelect->GetId()), PickPage(site.index));
    // The link had "#top", which belongs to the other page. After the change of page the blank
    // entry is selected and the list offers the new page's bookmarks.
    EXPECT_EQ(page.dialog.m_pBookmarks->GetSelection(), 0);
    EXPECT_EQ(page.dialog.m_pBookmarks->GetString(1), "intro");
    EXPECT_EQ(page.dialog.m_pUrl->GetValue(), "./index.html");
    // The picker is offered "about" but cancelled, so the link confirmed below still leads to the
    // index page, without an anchor.
    wxTEST_DIALOG(Press(&page.dialog, page.dialog.m_pSelect->GetId()), PickPage(site.about, wxID_CANCEL));
    page.Confirm();
    EXPECT_EQ(page.dialog.m_strLink, wxString::Format("smartlink://page%05d", site.index->PageID));
}

// Which of the link group's controls each kind offers, for a stored link
// and for a kind the user chooses.
TEST(LinkDlg, EachKindSetsItsControls)
{
    REQUIRE_DISPLAY();
    Site site;
    struct State
    {
        // Whether the target list and the anchor list can be used, and whether the button for
        // choosing a page or file is shown.
        bool target, anchors, select;
        wxString selectLabel;
        bool urlEnabled, urlShown;
        wxString urlLabel;
        bool smart;
    };
    const auto check = [](const CLinkDlg& d, const State& s) {
        EXPECT_EQ(d.m_pTargetType->IsEnabled(), s.target);
        EXPECT_EQ(d.m_pBookmarks->IsEnabled(), s.anchors);
        EXPECT_EQ(d.m_pSelect->IsShown(), s.select);
        // The label is compared only while the button is shown, so an empty label in the tables
        // below makes no claim about a hidden one.
        if (s.select)
        {
            EXPECT_EQ(d.m_pSelect->GetLabel(), s.selectLabel);
        }
        EXPECT_EQ(d.m_pUrl->IsEnabled(), s.urlEnabled);
        EXPECT_EQ(d.m_pUrl->IsShown(), s.urlShown);
        EXPECT_EQ(d.m_pUrlLabel->GetLabel(), s.urlLabel);
        EXPECT_EQ(d.m_pSmartType->IsShown(), s.smart);
    };

    // Expected controls right after opening. The last row has an anchor behind a web address,
    // which still counts as a web site and offers no anchor list.
    const struct
    {
        wxString link;
        State state;
    } stored[] = {
        {"https://example.com/", {true, false, false, "", true, true, "URL:", false}},
        {"mailto:me@example.com", {false, false, false, "", true, true, "To:", false}},
        {"file:///p/a.pdf", {true, false, true, "Browse...", true, true, "Filename:", false}},
        {site.AboutLink(), {true, true, true, "&Select...", false, true, "Page:", false}},
        {"./about.html", {true, true, true, "&Select...", false, true, "Page:", false}},
        {"smartlink://print", {true, false, false, "", false, false, "Type:", true}},
        {"http://example.com/#gone", {true, false, false, "", true, true, "URL:", false}},
    };
    for (const auto& c : stored)
    {
        SCOPED_TRACE("stored " + c.link);
        Editor e(site, c.link);
        check(e.dialog, c.state);
    }

    // Kept apart from the table above because the labels differ by path: an opened e-mail link
    // says "To:" and a chosen one "T&o:", an opened file "Filename:" and a chosen one "FileName".
    // The ampersands mark the access keys and are part of what GetLabel returns.
    const struct
    {
        int kind;
        State state;
    } chosen[] = {
        {CLinkDlg::KindPage, {true, true, true, "Select...", false, true, "Page:", false}},
        {CLinkDlg::KindEmail, {false, false, false, "", true, true, "T&o:", false}},
        {CLinkDlg::KindFile, {true, false, true, "Browse...", true, true, "FileName", false}},
        {CLinkDlg::KindSmartLink, {true, false, false, "", false, false, "Type:", true}},
        {CLinkDlg::KindWebSite, {true, false, false, "", true, true, "&URL:", false}},
    };
    // Each kind chosen in turn on the same dialog, so that every kind also
    // undoes what the one before it set.
    Editor e(site, "https://example.com/");
    for (const auto& c : chosen)
    {
        SCOPED_TRACE(wxString::Format("chosen %d", c.kind));
        Choose(e.dialog.m_pType, c.kind);
        check(e.dialog, c.state);
    }
}

// The last constructor argument limits the dialog to two kinds, page and web site, and hides the
// target, anchor and popup controls. Links that need the hidden parts must still survive being
// opened and confirmed.
TEST(LinkDlg, UrlOnlyOffersAddressesAndPagesButKeepsEveryLink)
{
    REQUIRE_DISPLAY();
    Site site;
    Editor e(site, "http://example.com/", wxString(), true);
    EXPECT_EQ(e.dialog.m_pType->GetCount(), 2u);
    EXPECT_FALSE(e.dialog.m_pTargetType->IsShown());
    EXPECT_FALSE(e.dialog.m_pBookmarks->IsShown());
    EXPECT_FALSE(e.dialog.m_pSettings->IsShown());
    EXPECT_FALSE(e.dialog.m_pTarget->IsShown());
    // Wrapped in a lambda so that choosing the kind and pressing the button both run inside one
    // wxTEST_DIALOG.
    auto choosePage = [&e] {
        Choose(e.dialog.m_pType, CLinkDlg::KindPage);
        Press(&e.dialog, e.dialog.m_pSelect->GetId());
    };
    wxTEST_DIALOG(choosePage(), PickPage(site.about));
    e.Confirm();
    EXPECT_EQ(e.dialog.m_strLink, site.AboutLink());

    // A popup still reads as one and is written back as one.
    const wxString popup = "javascript:popupwnd('https://example.com/" + Features;
    Editor p(site, popup, "_self", true);
    // The target list is hidden but still holds the popup choice, and that is what makes OK write
    // the popup call again instead of the bare address.
    EXPECT_EQ(p.dialog.m_pTargetType->GetSelection(), CLinkDlg::TargetPopup);
    p.Confirm();
    EXPECT_EQ(p.dialog.m_strLink, popup);

    // Kinds not on offer here show their link as an address and keep it.
    for (const wxString link : {"mailto:me@example.com", "file:///p/a.pdf", "smartlink://next", "smartlink://page99999"})
    {
        Editor other(site, link, wxString(), true);
        EXPECT_EQ(other.dialog.m_pType->GetSelection(), CLinkDlg::KindWebSite) << link;
        EXPECT_EQ(other.dialog.m_pUrl->GetValue(), link);
        // Nothing was typed, so the link has to come back whole even though it is shown under a
        // kind that is not its own.
        other.Confirm();
        EXPECT_EQ(other.dialog.m_strLink, link);
    }
}

TEST(LinkDlg, StyleListFollowsTheDocumentsLinkStyles)
{
    REQUIRE_DISPLAY();
    Site site;
    CHyperLinkStyle style;
    style.Name = "Menu";
    site.doc.HyperLinkStyles.Add(style);
    style.Name = "Footer";
    site.doc.HyperLinkStyles.Add(style);

    // Built here and not through Editor, because the second argument has to be true for the dialog
    // to have a style list.
    CLinkDlg dialog(nullptr, true, false, 10002, "Link");
    dialog.m_pDocument = &site.doc;
    dialog.m_pPageItem = site.index;
    dialog.m_strLink = "http://example.com/";
    // The name is matched in any case, and the list then shows the document's own spelling,
    // "Footer".
    dialog.m_strStyleName = "FOOTER";
    dialog.OnInitDialog();
    ASSERT_NE(dialog.m_pStyles, nullptr);
    // "None" comes first and the document's styles follow in their order, so style n of the
    // document is entry n + 1.
    ASSERT_EQ(dialog.m_pStyles->GetCount(), 3u);
    EXPECT_EQ(dialog.m_pStyles->GetString(0), "None");
    EXPECT_EQ(dialog.m_pStyles->GetValue(), "Footer");
    dialog.m_pStyles->SetSelection(1);
    // Selecting an entry from code sends no event, so one is made by hand. It carries no index,
    // which means the handler has to take the choice from the control. That is also why the same
    // event can be sent again for the second selection.
    wxCommandEvent chosen(wxEVT_COMBOBOX, dialog.m_pStyles->GetId());
    chosen.SetEventObject(dialog.m_pStyles);
    dialog.m_pStyles->GetEventHandler()->ProcessEvent(chosen);
    EXPECT_EQ(dialog.m_strStyleName, "Menu");
    dialog.m_pStyles->SetSelection(0);
    dialog.m_pStyles->GetEventHandler()->ProcessEvent(chosen);
    // "None" is an entry for display; the link stores an empty style name.
    EXPECT_EQ(dialog.m_strStyleName, "");
}

// The Styles button edits the document's link styles in the Style Manager;
// after OK the list is refilled, and a removed style leaves the link.
class RemoveLinkStyleRow : public wxExpectModalBase<CStyleManagerSheet>
{
public:
    RemoveLinkStyleRow(int answer, int row) : m_answer(answer), m_row(row) {}

protected:
    int OnInvoked(CStyleManagerSheet* sheet) const override
    {
        // Opened from the link dialog, the Style Manager comes without its text styles page, so
        // there is nothing but link styles to edit.
        EXPECT_EQ(sheet->m_pTextStyles, nullptr);
        sheet->m_pLinkStyles->SelectOnly(m_row);
        // The row is removed for either answer. With Cancel, the test can then show that the
        // change stayed inside the sheet and did not reach the document.
        sheet->m_pLinkStyles->RemoveItem();
        return m_answer;
    }

private:
    int m_answer;
    int m_row;
};

TEST(LinkDlg, StylesButtonEditsTheLinkStylesAndRefillsTheList)
{
    REQUIRE_DISPLAY();
    Site site;
    CHyperLinkStyle style;
    style.Name = "Menu";
    site.doc.HyperLinkStyles.Add(style);
    style.Name = "Footer";
    site.doc.HyperLinkStyles.Add(style);
    // Adding the styles is part of the set-up. The flag is cleared here so that IsModified below
    // reports what the Style Manager did.
    site.doc.Modify(false);

    CLinkDlg dialog(nullptr, true, false, 10002, "Link");
    dialog.m_pDocument = &site.doc;
    dialog.m_pPageItem = site.index;
    dialog.m_strLink = "http://example.com/";
    dialog.m_strStyleName = "Footer";
    dialog.OnInitDialog();
    ASSERT_NE(dialog.m_pModifyStyles, nullptr);
    // A user can press only a button that is enabled.
    ASSERT_TRUE(dialog.m_pModifyStyles->IsEnabled());
    // IsEnabled also depends on the parent windows, while IsThisEnabled asks about the button's
    // own state.
    ASSERT_TRUE(dialog.m_pModifyStyles->IsThisEnabled());

    // Cancel: the styles and the list stay.
    wxTEST_DIALOG(Press(&dialog, dialog.m_pModifyStyles->GetId()), RemoveLinkStyleRow(wxID_CANCEL, 1));
    EXPECT_EQ(site.doc.HyperLinkStyles.GetCount(), 2u);
    EXPECT_EQ(dialog.m_pStyles->GetCount(), 3u);
    EXPECT_EQ(dialog.m_strStyleName, "Footer");
    EXPECT_FALSE(site.doc.IsModified());

    // OK after removing the link's own style: the list follows and the link
    // has no style any more.
    wxTEST_DIALOG(Press(&dialog, dialog.m_pModifyStyles->GetId()), RemoveLinkStyleRow(wxID_OK, 1));
    // An ASSERT, because the next line reads entry 0 of the styles.
    ASSERT_EQ(site.doc.HyperLinkStyles.GetCount(), 1u);
    EXPECT_EQ(site.doc.HyperLinkStyles[0].Name, "Menu");
    ASSERT_EQ(dialog.m_pStyles->GetCount(), 2u);
    EXPECT_EQ(dialog.m_pStyles->GetString(1), "Menu");
    // Row 1 was "Footer", the style this link used. With it gone, the list falls back to "None"
    // and the stored name is emptied, so the link does not name a style that no longer exists.
    EXPECT_EQ(dialog.m_pStyles->GetSelection(), 0);
    EXPECT_EQ(dialog.m_strStyleName, "");
    EXPECT_TRUE(site.doc.IsModified());
}

TEST(PopupWindowDlg, OkWritesBackTheControlsAndCancelNothing)
{
    REQUIRE_DISPLAY();
    struct Box
    {
        const char* label;
        // A pointer to member, so one table can tie each label to its flag and the loops below can
        // set and read the flags through it.
        bool CPopupWindowDlg::*flag;
    };
    const Box boxes[] = {{"&Resizable", &CPopupWindowDlg::m_bResizable},
                         {"&Menu Bar", &CPopupWindowDlg::m_bMenuBar},
                         {"Lo&cation Bar", &CPopupWindowDlg::m_bLocationBar},
                         {"Scroll&bars", &CPopupWindowDlg::m_bScrollbars},
                         {"&Status Bar", &CPopupWindowDlg::m_bStatusBar},
                         {"T&ool Bar", &CPopupWindowDlg::m_bToolbar}};
    // Searches the group windows' children by label. The label must include the ampersand of its
    // access key, and null comes back when no box matches.
    auto findBox = [](CPopupWindowDlg& dialog, const wxString& label) -> wxCheckBox* {
        for (wxWindow* box : dialog.GetChildren())
            for (wxWindow* child : box->GetChildren())
                if (auto* check = wxDynamicCast(child, wxCheckBox); check && check->GetLabel() == label)
                    return check;
        return nullptr;
    };

    // Each box maps to its own flag.
    for (const Box& ticked : boxes)
    {
        SCOPED_TRACE(ticked.label);
        CPopupWindowDlg dialog(nullptr, 10033, "Popup Window Settings");
        // The flags are all cleared before the values are shown, so the one box ticked below is
        // the only one on, whatever the constructor sets.
        for (const Box& b : boxes)
            dialog.*(b.flag) = false;
        ShowValues(&dialog);
        wxCheckBox* check = findBox(dialog, ticked.label);
        ASSERT_NE(check, nullptr);
        check->SetValue(true);
        Press(&dialog, wxID_OK);
        // Both names refer to entries of the same array, so comparing addresses is true for the
        // ticked box alone. The check thus also covers the other five flags, which must stay off.
        for (const Box& b : boxes)
            EXPECT_EQ(dialog.*(b.flag), &b == &ticked) << b.label;
    }

    // OK without a change gives back what went in, empty and odd texts too;
    // Cancel keeps the members whatever the controls show.
    CPopupWindowDlg dialog(nullptr, 10033, "Popup Window Settings");
    // The position and size are plain texts to this dialog. It neither requires numbers nor tidies
    // the values, so "auto", "50%" and an empty text all pass through OK.
    dialog.m_strLeft = "";
    dialog.m_strTop = "auto";
    dialog.m_strWidth = "50%";
    dialog.m_strHeight = "abc";
    for (const Box& b : boxes)
        dialog.*(b.flag) = true;
    ShowValues(&dialog);
    Press(&dialog, wxID_OK);
    EXPECT_EQ(dialog.m_strLeft, "");
    EXPECT_EQ(dialog.m_strTop, "auto");
    EXPECT_EQ(dialog.m_strWidth, "50%");
    EXPECT_EQ(dialog.m_strHeight, "abc");
    for (const Box& b : boxes)
        EXPECT_TRUE(dialog.*(b.flag)) << b.label;

    ShowValues(&dialog);
    // Makes the control differ from its flag before Cancel. If Cancel copied the controls back,
    // the flag would turn false.
    findBox(dialog, "&Menu Bar")->SetValue(false);
    Press(&dialog, wxID_CANCEL);
    EXPECT_TRUE(dialog.m_bMenuBar);
}
