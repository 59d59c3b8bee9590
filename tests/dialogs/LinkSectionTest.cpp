/*
 * Tests how the link section of two dialogs turns a stored address and target into control values
 * and back again. A host object wraps either dialog, so that one table of cases can run against
 * both through the same interface. Opening a host puts the link into the section and initialises
 * the dialog; the test then edits or inspects the controls, and confirming leaves the result in
 * m_url and m_target for comparison. The first table starts from an empty link and edits it, the
 * second opens stored links and confirms them untouched, and two smaller tests cover cases that
 * concern hotspots.
 */
#include "support/ScratchEnvironment.h"
#include "support/TestSupport.h"

#include "dialogs/HotSpotAddRectangleDlg.h"
#include "dialogs/HotSpotDialogTestSupport.h"
#include "dialogs/LinkDlg.h"
#include "dialogs/LinkSection.h"
#include "dialogs/PopupWindowDlg.h"
#include "site/SelectPageDlg.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/stattext.h>

#include <fstream>
#include <memory>

namespace
{
// One of the dialogs that carry the link section, opened on the index page
// as its opener does.
class LinkSectionHost
{
public:
    // Hosts are deleted through a base pointer from MakeLinkSectionHost, so the destructor must be
    // virtual for the dialog member of the derived class to be destroyed.
    virtual ~LinkSectionHost() = default;
    virtual wxDialog& Dialog() = 0;
    virtual CLinkSection& Section() = 0;
    virtual void Init() = 0;
    virtual void Ok() = 0;

    // The section's fields have to be set before Init(), because initialising the dialog fills the
    // controls from them. The section keeps a pointer to site.doc, so the site must outlive the
    // host; the tests ensure this by declaring the site first.
    void Open(HotSpotTestSite& site, const wxString& link, const wxString& target)
    {
        Section().m_doc = &site.doc;
        Section().m_pageItem = site.index;
        Section().m_url = link;
        Section().m_target = target;
        Init();
        ShowValues(&Dialog());
    }
    // Run this before reading m_url and m_target as results; until then they need not reflect what
    // was changed in the controls.
    void Confirm()
    {
        Press(&Dialog(), wxID_OK);
        Ok();
    }
};

class LinkSectionInLinkDlg : public LinkSectionHost
{
public:
    LinkSectionInLinkDlg() : m_dialog(nullptr, false, false, 10002, "Link") {}
    wxDialog& Dialog() override { return m_dialog; }
    CLinkSection& Section() override { return m_dialog.LinkSection(); }
    void Init() override { m_dialog.OnInitDialog(); }
    void Ok() override { m_dialog.OnOK(); }

private:
    CLinkDlg m_dialog;
};

class LinkSectionInRectangleDlg : public LinkSectionHost
{
public:
    LinkSectionInRectangleDlg() : m_dialog(nullptr) {}
    wxDialog& Dialog() override { return m_dialog; }
    CLinkSection& Section() override { return m_dialog.LinkSection(); }
    void Init() override { m_dialog.OnInitDialog(); }
    void Ok() override { m_dialog.OnOK(); }

    CHotSpotAddRectangleDlg m_dialog;
};

std::unique_ptr<LinkSectionHost> MakeLinkSectionHost(bool hotSpot)
{
    if (hotSpot)
        return std::make_unique<LinkSectionInRectangleDlg>();
    return std::make_unique<LinkSectionInLinkDlg>();
}

} // namespace

// Each case starts from an empty link, performs one user's edits and compares the stored strings,
// which must be identical for the link dialog and the hotspot dialog.
TEST(LinkSection, EveryKindAndTargetBuildsTheSameLinkInBothDialogs)
{
    REQUIRE_DISPLAY();
    HotSpotTestSite site;
    ScratchFolder folder;
    const wxString manual = (folder / "manual.pdf").string();
    // The temporary stream is closed at the end of this statement, so the file is complete on disk
    // before any case picks it.
    std::ofstream(manual.ToStdString()) << "pdf";
    // The edit callback runs between Open and Confirm; link and target are the values expected in
    // m_url and m_target afterwards.
    struct Case
    {
        const char* what;
        std::function<void(CLinkSection&, wxDialog&)> edit;
        wxString link;
        wxString target;
    };
    // An untouched target is stored as an empty string, while explicitly choosing the same window
    // stores "_self"; compare the first two cases. The callbacks capture manual and site by
    // reference, which is fine as both outlive this table.
    const std::vector<Case> cases = {
        {"nothing chosen", [](CLinkSection&, wxDialog&) {}, "", ""},
        {"web site, same window",
         [](CLinkSection& s, wxDialog&) {
             Choose(s.m_linkTypeCombo, CLinkSection::KindWebSite);
             // Choosing the kind fills in the scheme, which the case then replaces with a full
             // address.
             EXPECT_EQ(s.m_urlCtrl->GetValue(), "http://");
             s.m_urlCtrl->SetValue("https://example.com/a?b=1&c=2");
             Choose(s.m_targetTypeCombo, CLinkSection::TargetSameWindow);
         },
         "https://example.com/a?b=1&c=2", "_self"},
        {"e-mail",
         [](CLinkSection& s, wxDialog&) {
             Choose(s.m_linkTypeCombo, CLinkSection::KindEmail);
             // An e-mail link takes no target, so its choice is locked and the stored target stays
             // empty.
             EXPECT_FALSE(s.m_targetTypeCombo->IsEnabled());
             EXPECT_EQ(s.m_urlLabel->GetLabel(), "T&o:");
             s.m_urlCtrl->SetValue("mailto:me@example.com");
         },
         "mailto:me@example.com", ""},
        {"file, new window",
         [&manual](CLinkSection& s, wxDialog& d) {
             Choose(s.m_linkTypeCombo, CLinkSection::KindFile);
             EXPECT_EQ(s.m_selectButton->GetLabel(), "Browse...");
             // The button opens a modal dialog that would block the test. wxTEST_DIALOG runs the
             // press and lets the second argument answer the dialog, and it reports a failure if
             // the expected dialog does not appear.
             wxTEST_DIALOG(Press(&d, s.m_selectButton->GetId()), ChooseFile(manual));
             Choose(s.m_targetTypeCombo, CLinkSection::TargetNewWindow);
         },
         "file://" + manual, "_blank"},
        {"page with its anchor",
         [&site](CLinkSection& s, wxDialog& d) {
             wxTEST_DIALOG(Press(&d, s.m_selectButton->GetId()),
                           HotSpotTestAnswer<CSelectPageDlg>([&site](CSelectPageDlg* picker) {
                               EXPECT_EQ(picker->GetTitle(), "Select Page");
                               picker->m_SelectedItem = site.about;
                               return wxID_OK;
                           }));
             // The control shows the page as a relative path, but the stored link is the form
             // given by AboutLink() with the anchor appended.
             EXPECT_EQ(s.m_urlCtrl->GetValue(), "./about.html");
             // A failed ASSERT returns only from this callback, not from the test, so the host is
             // still confirmed and compared. It guards the selection of entry 1 below.
             ASSERT_EQ(s.m_anchorCombo->GetCount(), 2u);
             s.m_anchorCombo->SetSelection(1);
         },
         site.AboutLink() + "#top", ""},
        {"page picker cancelled", [](CLinkSection& s, wxDialog& d) {
             wxTEST_DIALOG(Press(&d, s.m_selectButton->GetId()),
                           HotSpotTestAnswer<CSelectPageDlg>([](CSelectPageDlg*) { return wxID_CANCEL; }));
             // This text is a prompt and not an address: confirming while it is shown stores an
             // empty link.
             EXPECT_EQ(s.m_urlCtrl->GetValue(), "Click 'Select' to choose a page");
         },
         "", ""},
        {"anchor of the edited page", [](CLinkSection& s, wxDialog&) { s.m_anchorCombo->SetSelection(1); },
         "#intro", ""},
        {"smart link in a named frame",
         [](CLinkSection& s, wxDialog&) {
             Choose(s.m_linkTypeCombo, CLinkSection::KindSmartLink);
             EXPECT_TRUE(s.m_smartLinkCombo->IsShown());
             EXPECT_FALSE(s.m_urlCtrl->IsShown());
             Choose(s.m_smartLinkCombo, 3);
             Choose(s.m_targetTypeCombo, CLinkSection::TargetOther);
             EXPECT_TRUE(s.m_targetCombo->IsEnabled());
             s.m_targetCombo->SetValue("content");
         },
         "smartlink://previous", "content"},
        {"popup around an address with a quote, a comma and a bracket",
         [](CLinkSection& s, wxDialog& d) {
             Choose(s.m_linkTypeCombo, CLinkSection::KindWebSite);
             // The address ends up inside a quoted script argument, so the characters that would
             // break the call are escaped: the quote becomes %27, the comma %2C and the closing
             // bracket %29, while the opening bracket stays as it is.
             s.m_urlCtrl->SetValue("https://example.com/it's,(here)");
             Choose(s.m_targetTypeCombo, CLinkSection::TargetPopup);
             EXPECT_TRUE(s.m_settingsButton->IsEnabled());
             wxTEST_DIALOG(Press(&d, s.m_settingsButton->GetId()),
                           HotSpotTestAnswer<CPopupWindowDlg>(LinkSectionPopupAnswer));
         },
         "javascript:popupwnd('https://example.com/it%27s%2C(here%29','yes','no','no','no','yes','no','10','20',"
         "'400','300')",
         "_self"},
        {"popup settings cancelled",
         [](CLinkSection& s, wxDialog& d) {
             Choose(s.m_linkTypeCombo, CLinkSection::KindSmartLink);
             Choose(s.m_smartLinkCombo, 6);
             Choose(s.m_targetTypeCombo, CLinkSection::TargetPopup);
             // Cancelling the settings keeps the popup target. The link is then built with every
             // option at 'no' and the last four values empty.
             wxTEST_DIALOG(Press(&d, s.m_settingsButton->GetId()),
                           HotSpotTestAnswer<CPopupWindowDlg>([](CPopupWindowDlg*) { return wxID_CANCEL; }));
         },
         "javascript:popupwnd('smartlink://print','no','no','no','no','no','no','','','','')", "_self"},
    };
    for (bool hotSpot : {false, true})
    {
        for (const Case& c : cases)
        {
            SCOPED_TRACE(wxString(c.what) + (hotSpot ? " (hotspot)" : " (link dialog)"));
            // A fresh host for each case keeps edits from leaking into the next one; only the site
            // is shared.
            auto host = MakeLinkSectionHost(hotSpot);
            host->Open(site, wxString(), wxString());
            c.edit(host->Section(), host->Dialog());
            host->Confirm();
            EXPECT_EQ(host->Section().m_url, c.link);
            EXPECT_EQ(host->Section().m_target, c.target);
        }
    }
}

// Opening a stored link and confirming it without edits must not rewrite it, even when the section
// cannot recognise its form.
TEST(LinkSection, StoredLinksOpenTheirKindAndTargetAndComeBackUnchanged)
{
    REQUIRE_DISPLAY();
    HotSpotTestSite site;
    const wxString about = site.AboutLink();
    // Starts with the quote that closes the address, so a row only needs the call's opening and
    // the address in front of it.
    const wxString features = "','no','no','no','yes','yes','no','-1','-1','400','300')";
    struct Case
    {
        // The kinds are 0 web site, 1 page, 2 e-mail, 3 file and 4 smart link; the target types
        // are 0 same window, 1 new window, 2 popup and 3 other. The shown text is not compared for
        // smart links, so it is left empty there.
        wxString link;
        wxString target;
        int kind;
        int targetType;
        wxString shown;
        wxString storedTarget;
    };
    // "_BLANK" selects the new window despite its capitals and keeps its spelling when stored. A
    // popup link is split, so the address inside it decides the kind and the control shows that
    // address alone. In the last row the unescaped comma keeps the call from being read as a
    // popup, so the whole text is treated as a web address in the same window.
    const std::vector<Case> cases = {
        {"https://example.com/x?y=1", "", 0, 0, "https://example.com/x?y=1", ""},
        {"http://example.com/", "_BLANK", 0, 1, "http://example.com/", "_BLANK"},
        {"http://example.com/", "_top", 0, 3, "http://example.com/", "_top"},
        {"mailto:me@example.com?subject=Hi", "", 2, 0, "mailto:me@example.com?subject=Hi", ""},
        {"file:///home/me/a b.pdf", "_self", 3, 0, "file:///home/me/a b.pdf", "_self"},
        {"smartlink://reload", "", 4, 0, "", ""},
        {about + "#top", "", 1, 0, "./about.html", ""},
        {"./about.html", "", 1, 0, "about", ""},
        {"javascript:popupwnd('https://example.com/','yes','yes','yes','yes','yes','yes','1','2','3','4')",
         "_self", 0, 2, "https://example.com/", "_self"},
        {"javascript:popupwnd('smartlink://back" + features, "_self", 4, 2, "", "_self"},
        // Stored forms that lead nowhere are shown whole and kept.
        {"smartlink://page99999", "", 0, 0, "smartlink://page99999", ""},
        {"smartlink://Parent", "", 0, 0, "smartlink://Parent", ""},
        {about + "#gone", "", 0, 0, about + "#gone", ""},
        {"about.html", "", 0, 0, "about.html", ""},
        {"./missing.html", "", 0, 0, "./missing.html", ""},
        {"javascript:popupwnd('http://a.com/x,y.html" + features, "_self", 0, 0,
         "javascript:popupwnd('http://a.com/x,y.html" + features, "_self"},
    };
    for (bool hotSpot : {false, true})
    {
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.link + " / " + c.target + (hotSpot ? " (hotspot)" : " (link dialog)"));
            auto host = MakeLinkSectionHost(hotSpot);
            host->Open(site, c.link, c.target);
            CLinkSection& s = host->Section();
            EXPECT_EQ(s.m_linkTypeCombo->GetSelection(), c.kind);
            EXPECT_EQ(s.m_targetTypeCombo->GetSelection(), c.targetType);
            if (c.kind != CLinkSection::KindSmartLink)
            {
                EXPECT_EQ(s.m_urlCtrl->GetValue(), c.shown);
            }
            EXPECT_EQ(s.m_settingsButton->IsEnabled(), c.targetType == CLinkSection::TargetPopup);
            EXPECT_EQ(s.m_targetCombo->IsEnabled(), c.targetType == CLinkSection::TargetOther);
            EXPECT_EQ(s.m_targetTypeCombo->IsEnabled(), c.kind != CLinkSection::KindEmail);
            host->Confirm();
            // The reference s points into the dialog owned by host, which lives until the end of
            // this iteration, so it can still be read after confirming.
            EXPECT_EQ(s.m_url, c.link);
            EXPECT_EQ(s.m_target, c.storedTarget);
        }
    }
}

// An address naming an anchor of the edited page: the link dialog takes it
// as a page link, a hotspot keeps the web site kind with the address locked.
TEST(LinkSection, AnAnchorOfTheEditedPageKeepsAHotspotsKind)
{
    REQUIRE_DISPLAY();
    HotSpotTestSite site;
    for (bool hotSpot : {false, true})
    {
        SCOPED_TRACE(hotSpot ? "hotspot" : "link dialog");
        auto host = MakeLinkSectionHost(hotSpot);
        host->Open(site, "http://example.com/#intro", "");
        CLinkSection& s = host->Section();
        EXPECT_EQ(s.m_linkTypeCombo->GetSelection(), hotSpot ? CLinkSection::KindWebSite : CLinkSection::KindPage);
        EXPECT_EQ(s.m_anchorCombo->GetStringSelection(), "intro");
        // The address is locked in both dialogs, though they report different kinds.
        EXPECT_FALSE(s.m_urlCtrl->IsEnabled());
        host->Confirm();
        // The full address is kept, whereas picking the same anchor by hand on an empty link
        // stores just "#intro".
        EXPECT_EQ(s.m_url, "http://example.com/#intro");
    }
}

TEST(LinkSection, ANewHotspotStartsAsAPageLinkOfTheEditedPage)
{
    REQUIRE_DISPLAY();
    HotSpotTestSite site;
    LinkSectionInRectangleDlg host;
    host.Open(site, wxString(), wxString());
    CLinkSection& s = host.Section();
    EXPECT_EQ(s.m_linkTypeCombo->GetSelection(), CLinkSection::KindPage);
    EXPECT_FALSE(s.m_urlCtrl->IsEnabled());
    EXPECT_EQ(s.m_urlCtrl->GetValue(), "Click 'Select' to choose a page");
    // Stops the test here if the list is shorter, since reading entry 1 below would be out of
    // range.
    ASSERT_EQ(s.m_anchorCombo->GetCount(), 2u);
    // The first entry is a single space and stands for no anchor; it is the one selected for an
    // empty link.
    EXPECT_EQ(s.m_anchorCombo->GetString(0), " ");
    EXPECT_EQ(s.m_anchorCombo->GetString(1), "intro");
    EXPECT_EQ(s.m_anchorCombo->GetSelection(), 0);
    EXPECT_TRUE(s.m_anchorCombo->IsEnabled());
    EXPECT_EQ(s.m_targetTypeCombo->GetSelection(), CLinkSection::TargetSameWindow);
    EXPECT_FALSE(s.m_settingsButton->IsEnabled());
    EXPECT_FALSE(s.m_targetCombo->IsEnabled());

    // Back to a web address, then e-mail: the target returns to the same
    // window with no name.
    Choose(s.m_targetTypeCombo, CLinkSection::TargetOther);
    // A name is typed first so that the later check for an empty one proves that changing the kind
    // cleared it.
    s.m_targetCombo->SetValue("frame1");
    Choose(s.m_linkTypeCombo, CLinkSection::KindEmail);
    EXPECT_EQ(s.m_targetTypeCombo->GetSelection(), CLinkSection::TargetSameWindow);
    EXPECT_EQ(s.m_targetCombo->GetValue(), "");
    EXPECT_EQ(s.m_urlCtrl->GetValue(), "mailto:");
}
