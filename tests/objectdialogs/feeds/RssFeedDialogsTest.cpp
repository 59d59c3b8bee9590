// The headline list dialog and the headline dialog, driven through the
// toolkit's modal-dialog test hooks: the rows, Add, Edit, Remove and the
// moves, Cancel at each level, the page picker and every kind of link.

#include "objects/feeds/RssFeedTestSupport.h"
#include "support/ControlEvents.h"

#include "objectdialogs/feeds/RssFeedAddHeadlineDlg.h"
#include "objectdialogs/feeds/RssFeedItemsDlg.h"
#include "objects/feeds/RssFeedItemsProperty.h"
#include "site/SelectPageDlg.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/listctrl.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

#include <gtest/gtest.h>

#include <functional>

using namespace feed_test;

namespace
{
enum
{
    FeedDlgAdd = 11151,
    FeedDlgEdit = 11000,
    FeedDlgRemove = 11152,
    FeedDlgMoveUp = 11153,
    FeedDlgMoveDown = 11154
};

// Answers a modal dialog of type T as the function does.
template <typename T>
class FeedDialogAnswer : public wxExpectModalBase<T>
{
public:
    explicit FeedDialogAnswer(std::function<int(T*)> answer) : m_answer(std::move(answer)) {}

protected:
    int OnInvoked(T* dialog) const override { return m_answer(dialog); }

private:
    std::function<int(T*)> m_answer;
};

// A headline dialog answered as the user would: the fields go into the
// controls, edit changes them, and OK takes them back.
FeedDialogAnswer<CRssFeedAddHeadlineDlg> FeedHeadlineAnswer(int answer,
                                                            std::function<void(CRssFeedAddHeadlineDlg*)> edit)
{
    return FeedDialogAnswer<CRssFeedAddHeadlineDlg>([answer, edit](CRssFeedAddHeadlineDlg* d) {
        d->TransferDataToWindow();
        if (edit)
            edit(d);
        if (answer == wxID_OK)
            EXPECT_TRUE(d->TransferDataFromWindow());
        return answer;
    });
}

// The page picker answered with a page, or cancelled.
FeedDialogAnswer<CSelectPageDlg> FeedPickPage(CZelvanPageItem* page)
{
    return FeedDialogAnswer<CSelectPageDlg>([page](CSelectPageDlg* d) {
        EXPECT_EQ(d->GetId(), 10107);
        EXPECT_EQ(d->GetTitle(), "Select Page");
        d->m_SelectedItem = page;
        return page ? wxID_OK : wxID_CANCEL;
    });
}

void FeedPickType(CRssFeedAddHeadlineDlg* d, int type)
{
    d->m_linkTypeChoice->SetSelection(type);
    wxCommandEvent event(wxEVT_CHOICE, CRssFeedAddHeadlineDlg::LinkTypeId);
    event.SetEventObject(d->m_linkTypeChoice);
    event.SetInt(type);
    d->m_linkTypeChoice->GetEventHandler()->ProcessEvent(event);
}

void FeedType(wxWindow* d, int id, const wxString& text)
{
    wxDynamicCast(d->FindWindow(id), wxTextCtrl)->ChangeValue(text);
}

wxString FeedUrlBox(CRssFeedAddHeadlineDlg* d)
{
    return d->m_urlText->GetValue();
}

// Two pages, "index" (the feed's) and "about".
struct FeedDialogSite : FeedOnPage
{
    FeedDialogSite() { about = AddPage("about"); }
    wxString AboutLink() const { return wxString::Format("smartlink://page%05d", about->PageID); }
    CZelvanPageItem* about = nullptr;
};

// The list dialog over the headlines, as its openers fill it.
struct FeedListDialog
{
    FeedListDialog(FeedDialogSite& site, const CArrayHeadLine& list)
        : dialog(nullptr, 10126, "RSS Feed Headlines")
    {
        dialog.doc = &site.doc;
        dialog.pageItem = site.page;
        dialog.headlines = list;
        dialog.OnInitDialog();
    }
    void Select(long row)
    {
        for (long i = 0; i < dialog.m_pList->GetItemCount(); ++i)
            dialog.m_pList->SetItemState(i, 0, wxLIST_STATE_SELECTED);
        if (row >= 0)
            dialog.m_pList->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    }
    wxString Text(long row, int column) const { return dialog.m_pList->GetItemText(row, column); }
    CArrayHeadLine Result()
    {
        dialog.OnOK();
        return dialog.headlines;
    }
    CRssFeedItemsDlg dialog;
};
} // namespace

TEST(RssFeedItemsDlg, RowsShowTheHeadlines)
{
    REQUIRE_DISPLAY();
    FeedDialogSite site;
    CArrayHeadLine list;
    list.Add(Headline("One", "http://one.example/", Utc(1, wxDateTime::Jan, 2024), "four\r\nwords\there\nnow"));
    list.Add(Headline("Popup",
                      "javascript:popupwnd('http://pop.example/','no','no','no','no','no','no','10','10','100','100')",
                      Utc(1, wxDateTime::Jan, 2024)));
    list.Add(Headline("Page", site.AboutLink(), Utc(1, wxDateTime::Jan, 2024)));
    list.Add(Headline("Next", "smartlink://next", Utc(1, wxDateTime::Jan, 2024), "lone\rcr"));
    FeedListDialog items(site, list);
    const wxListCtrl* rows = items.dialog.m_pList;
    ASSERT_EQ(rows->GetItemCount(), 4);
    ASSERT_EQ(rows->GetColumnCount(), 3);
    EXPECT_EQ(items.Text(0, 0), "One");
    EXPECT_EQ(items.Text(0, 1), "four words here now");
    EXPECT_EQ(items.Text(0, 2), "http://one.example/");
    EXPECT_EQ(items.Text(1, 2), "http://pop.example/");
    EXPECT_EQ(items.Text(2, 2), "./about.html");
    EXPECT_EQ(items.Text(3, 2), "Next Page");
    EXPECT_EQ(items.Text(3, 1), "lone\rcr");
    EXPECT_EQ(items.dialog.GetId(), 10126);

    // OK without a change gives every headline back whole, the stored
    // description with its breaks.
    const CArrayHeadLine back = items.Result();
    ASSERT_EQ(back.GetCount(), 4u);
    EXPECT_EQ(back[0].Description, "four\r\nwords\there\nnow");
    EXPECT_EQ(back[2].Link, site.AboutLink());
    EXPECT_EQ(back[1].Date, list[1].Date);
}

TEST(RssFeedItemsDlg, AddEditRemoveAndMove)
{
    REQUIRE_DISPLAY();
    FeedDialogSite site;
    CArrayHeadLine list;
    const wxDateTime old = Utc(1, wxDateTime::Jan, 2020);
    list.Add(Headline("A", "http://a/", old, "", "/tmp/a.mp3"));
    list.Add(Headline("B", "http://b/", old));
    FeedListDialog items(site, list);

    // Add: a new headline opens on the page picker's state; a page is
    // chosen; the new row goes to the end, dated now.
    const wxDateTime before = wxDateTime::Now();
    wxTEST_DIALOG(ClickButton(&items.dialog, FeedDlgAdd),
                  FeedHeadlineAnswer(wxID_OK,
                                     [&](CRssFeedAddHeadlineDlg* d) {
                                         EXPECT_EQ(d->GetId(), 10034);
                                         EXPECT_EQ(d->GetTitle(), "Add Headline");
                                         EXPECT_FALSE(d->HasFlag(wxRESIZE_BORDER));
                                         EXPECT_EQ(d->m_linkTypeChoice->GetSelection(), 1);
                                         EXPECT_FALSE(d->m_urlText->IsEnabled());
                                         EXPECT_EQ(FeedUrlBox(d), "Click 'Select' to choose a page");
                                         EXPECT_EQ(d->m_urlLabel->GetLabel(), "Page:");
                                         EXPECT_EQ(d->m_selectButton->GetLabel(), "Select...");
                                         FeedType(d, CRssFeedAddHeadlineDlg::SubjectId, "New");
                                         FeedType(d, CRssFeedAddHeadlineDlg::DescriptionId, "fresh");
                                         wxTEST_DIALOG(ClickButton(d, CRssFeedAddHeadlineDlg::SelectId),
                                                       FeedPickPage(site.about));
                                         // What was typed before the picker stays.
                                         EXPECT_EQ(wxDynamicCast(d->FindWindow(CRssFeedAddHeadlineDlg::SubjectId),
                                                                 wxTextCtrl)
                                                       ->GetValue(),
                                                   "New");
                                         EXPECT_EQ(FeedUrlBox(d), "./about.html");
                                     }));
    ASSERT_EQ(items.dialog.m_pList->GetItemCount(), 3);
    EXPECT_EQ(items.Text(2, 0), "New");
    EXPECT_EQ(items.Text(2, 2), "./about.html");

    // Add with no page chosen stores no link, and opens again as a page
    // link still to be chosen.
    wxTEST_DIALOG(ClickButton(&items.dialog, FeedDlgAdd), FeedHeadlineAnswer(wxID_OK, nullptr));
    items.Select(3);
    wxTEST_DIALOG(ClickButton(&items.dialog, FeedDlgEdit),
                  FeedHeadlineAnswer(wxID_CANCEL, [](CRssFeedAddHeadlineDlg* d) {
                      EXPECT_EQ(d->m_linkTypeChoice->GetSelection(), 1);
                      EXPECT_EQ(FeedUrlBox(d), "Click 'Select' to choose a page");
                  }));
    // Cancel in the headline dialog adds and changes nothing.
    wxTEST_DIALOG(ClickButton(&items.dialog, FeedDlgAdd),
                  FeedHeadlineAnswer(wxID_CANCEL, [](CRssFeedAddHeadlineDlg* d) {
                      FeedType(d, CRssFeedAddHeadlineDlg::SubjectId, "no");
                  }));
    items.Select(0);
    wxTEST_DIALOG(ClickButton(&items.dialog, FeedDlgEdit),
                  FeedHeadlineAnswer(wxID_CANCEL, [](CRssFeedAddHeadlineDlg* d) {
                      FeedType(d, CRssFeedAddHeadlineDlg::SubjectId, "no");
                  }));
    ASSERT_EQ(items.dialog.m_pList->GetItemCount(), 4);
    EXPECT_EQ(items.Text(0, 0), "A");

    // Edit opens on the row's headline with its own caption; the enclosure
    // passes through and the date becomes now.
    items.Select(1);
    wxTEST_DIALOG(ClickButton(&items.dialog, FeedDlgEdit),
                  FeedHeadlineAnswer(wxID_OK, [](CRssFeedAddHeadlineDlg* d) {
                      EXPECT_EQ(d->GetTitle(), "Edit Headline");
                      EXPECT_EQ(d->m_linkTypeChoice->GetSelection(), 0);
                      EXPECT_EQ(FeedUrlBox(d), "http://b/");
                      FeedType(d, CRssFeedAddHeadlineDlg::SubjectId, "B2");
                      FeedType(d, CRssFeedAddHeadlineDlg::UrlId, "https://b2.example/");
                  }));
    items.Select(0);
    wxTEST_DIALOG(ClickButton(&items.dialog, FeedDlgEdit), FeedHeadlineAnswer(wxID_OK, nullptr));
    EXPECT_EQ(items.Text(1, 0), "B2");

    // Moves take the whole headline and the selection along; the ends and
    // no selection change nothing.
    items.Select(-1);
    for (int id : {FeedDlgEdit, FeedDlgRemove, FeedDlgMoveUp, FeedDlgMoveDown})
        ClickButton(&items.dialog, id);
    items.Select(0);
    ClickButton(&items.dialog, FeedDlgMoveUp);
    items.Select(3);
    ClickButton(&items.dialog, FeedDlgMoveDown);
    items.Select(2);
    ClickButton(&items.dialog, FeedDlgMoveUp);
    EXPECT_EQ(items.dialog.GetSelectedRow(), 1);
    items.Select(0);
    ClickButton(&items.dialog, FeedDlgRemove);

    const CArrayHeadLine result = items.Result();
    ASSERT_EQ(result.GetCount(), 3u);
    EXPECT_EQ(result[0].Title, "New");
    EXPECT_EQ(result[0].Link, site.AboutLink());
    EXPECT_EQ(result[0].Description, "fresh");
    EXPECT_GE(result[0].Date, before);
    EXPECT_EQ(result[1].Title, "B2");
    EXPECT_EQ(result[1].Link, "https://b2.example/");
    EXPECT_GE(result[1].Date, before);
    EXPECT_EQ(result[2].Title, "");
    EXPECT_EQ(result[2].Link, "");
}

TEST(RssFeedItemsDlg, CancelAtEachLevelLeavesTheFeed)
{
    REQUIRE_DISPLAY();
    FeedDialogSite site;
    CWebRssFeed& feed = *site.feed;
    feed.m_headlines.Add(Headline("kept", "http://kept/", Utc(1, wxDateTime::Jan, 2020)));
    feed.AssetsModified = false;
    site.page->Page.CheckPoint();
    const size_t snapshots = site.page->Page.UndoList.size();
    site.doc.Modify(false);

    // The list dialog cancelled after an add, a remove and an edit.
    wxTEST_DIALOG(feed.OnEditProperties(),
                  FeedDialogAnswer<CRssFeedItemsDlg>([](CRssFeedItemsDlg* d) {
                      EXPECT_EQ(d->GetTitle(), "RSS Feed Headlines");
                      EXPECT_TRUE(d->HasFlag(wxRESIZE_BORDER));
                      EXPECT_EQ(d->m_pList->GetItemCount(), 1);
                      ClickButton(d, FeedDlgAdd);
                      d->m_pList->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
                      ClickButton(d, FeedDlgRemove);
                      return wxID_CANCEL;
                  }),
                  FeedHeadlineAnswer(wxID_OK, [](CRssFeedAddHeadlineDlg* d) {
                      FeedType(d, CRssFeedAddHeadlineDlg::SubjectId, "added");
                  }));
    ASSERT_EQ(feed.m_headlines.GetCount(), 1u);
    EXPECT_EQ(feed.m_headlines[0].Title, "kept");
    EXPECT_FALSE(feed.AssetsModified);
    EXPECT_FALSE(site.doc.IsModified());
    EXPECT_EQ(site.page->Page.UndoList.size(), snapshots);

    // Confirmed: the feed takes the list, its files are marked for the
    // next publish, the site is modified and one undo step is taken.
    wxTEST_DIALOG(feed.OnEditProperties(),
                  FeedDialogAnswer<CRssFeedItemsDlg>([](CRssFeedItemsDlg* d) {
                      ClickButton(d, FeedDlgAdd);
                      d->OnOK();
                      return wxID_OK;
                  }),
                  FeedHeadlineAnswer(wxID_OK, [](CRssFeedAddHeadlineDlg* d) {
                      FeedType(d, CRssFeedAddHeadlineDlg::SubjectId, "added");
                  }));
    ASSERT_EQ(feed.m_headlines.GetCount(), 2u);
    EXPECT_EQ(feed.m_headlines[1].Title, "added");
    EXPECT_TRUE(feed.AssetsModified);
    EXPECT_TRUE(site.doc.IsModified());
    EXPECT_EQ(site.page->Page.UndoList.size(), snapshots + 1);
}

TEST(RssFeedAddHeadlineDlg, EveryKindOfLink)
{
    REQUIRE_DISPLAY();
    FeedDialogSite site;
    const wxString about = site.AboutLink();
    const struct
    {
        wxString link;
        int type;              // the choice shown
        wxString shown;        // the URL box
        bool urlEnabled;
        bool selectShown;
        const char* label;
        wxString typed;        // typed into the URL box before OK, when not empty
        wxString result;       // the link OK gives
    } cases[] = {
        {"http://x.example/", 0, "http://x.example/", true, false, "URL:", "", "http://x.example/"},
        {"http://x.example/", 0, "http://x.example/", true, false, "URL:", "https://y.example/", "https://y.example/"},
        {"mailto:a@b.example", 0, "mailto:a@b.example", true, false, "URL:", "", "mailto:a@b.example"},
        {about, 1, "./about.html", false, true, "Page:", "", about},
        {"./about.html", 1, "about", false, true, "Page:", "", "./about.html"},
        // Links the dialog cannot place come back as they were.
        {"smartlink://next", 0, "Next Page", true, false, "URL:", "", "smartlink://next"},
        {"smartlink://page00999", 0, "Page in this web site", true, false, "URL:", "", "smartlink://page00999"},
        {"SMARTLINK://PAGE00002", 0, "SMARTLINK://PAGE00002", true, false, "URL:", "", "SMARTLINK://PAGE00002"},
        {"./gone.html", 0, "./gone.html", true, false, "URL:", "", "./gone.html"},
        {"about.html", 0, "about.html", true, false, "URL:", "", "about.html"},
        {"smartlink://next", 0, "Next Page", true, false, "URL:", "http://typed/", "http://typed/"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE((c.link + " " + c.typed).ToStdString());
        CRssFeedAddHeadlineDlg d(nullptr, 10034, "Edit Headline");
        d.doc = &site.doc;
        d.pageItem = site.page;
        d.link = c.link;
        d.subject = "s";
        d.enclosure = "/tmp/kept.mp3";
        d.OnInitDialog();
        EXPECT_EQ(d.m_linkTypeChoice->GetSelection(), c.type);
        EXPECT_EQ(FeedUrlBox(&d), c.shown);
        EXPECT_EQ(d.m_urlText->IsEnabled(), c.urlEnabled);
        EXPECT_EQ(d.m_selectButton->IsShown(), c.selectShown);
        EXPECT_EQ(d.m_urlLabel->GetLabel(), c.label);
        if (!c.typed.empty())
            FeedType(&d, CRssFeedAddHeadlineDlg::UrlId, c.typed);
        ASSERT_TRUE(d.TransferDataFromWindow());
        d.OnOK();
        EXPECT_EQ(d.link, c.result);
        EXPECT_EQ(d.enclosure, "/tmp/kept.mp3");
        EXPECT_EQ(d.subject, "s");
    }
}

TEST(RssFeedAddHeadlineDlg, SwitchingTheLinkType)
{
    REQUIRE_DISPLAY();
    FeedDialogSite site;

    // A page chosen, then Web Site: the page's path stays and is the link.
    {
        CRssFeedAddHeadlineDlg d(nullptr, 10034, "Add Headline");
        d.doc = &site.doc;
        d.pageItem = site.page;
        d.OnInitDialog();
        EXPECT_EQ(d.m_selectButton->GetLabel(), "Select...");
        // The picker cancelled leaves the link empty.
        wxTEST_DIALOG(ClickButton(&d, CRssFeedAddHeadlineDlg::SelectId), FeedPickPage(nullptr));
        EXPECT_EQ(d.link, "");
        wxTEST_DIALOG(ClickButton(&d, CRssFeedAddHeadlineDlg::SelectId), FeedPickPage(site.about));
        EXPECT_EQ(d.link, site.AboutLink());
        FeedPickType(&d, 0);
        EXPECT_EQ(FeedUrlBox(&d), "./about.html");
        EXPECT_TRUE(d.m_urlText->IsEnabled());
        EXPECT_FALSE(d.m_selectButton->IsShown());
        EXPECT_EQ(d.m_urlLabel->GetLabel(), "&URL:");
        // Select does nothing on a web link.
        ClickButton(&d, CRssFeedAddHeadlineDlg::SelectId);
        d.TransferDataFromWindow();
        d.OnOK();
        EXPECT_EQ(d.link, "./about.html");
    }
    // The prompt, then Web Site: "http://"; back to a page: the typed
    // address is gone and OK without a page gives an empty link.
    {
        CRssFeedAddHeadlineDlg d(nullptr, 10034, "Add Headline");
        d.doc = &site.doc;
        d.pageItem = site.page;
        d.OnInitDialog();
        FeedPickType(&d, 0);
        EXPECT_EQ(FeedUrlBox(&d), "http://");
        FeedType(&d, CRssFeedAddHeadlineDlg::UrlId, "http://typed.example/");
        FeedPickType(&d, 1);
        EXPECT_EQ(d.link, "");
        EXPECT_EQ(FeedUrlBox(&d), "Click 'Select' to choose a page");
        d.TransferDataFromWindow();
        d.OnOK();
        EXPECT_EQ(d.link, "");
    }
    // A kept link the user switches away from is not brought back.
    {
        CRssFeedAddHeadlineDlg d(nullptr, 10034, "Edit Headline");
        d.doc = &site.doc;
        d.pageItem = site.page;
        d.link = "smartlink://next";
        d.OnInitDialog();
        FeedPickType(&d, 1);
        FeedPickType(&d, 0);
        d.TransferDataFromWindow();
        d.OnOK();
        EXPECT_EQ(d.link, "http://");
    }
}
