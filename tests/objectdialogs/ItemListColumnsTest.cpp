// The report lists of the item dialogs: every header can be read whole, the
// columns stay within the list, a long text is cut rather than pushing the
// other columns out of sight, and typical rows are shown whole.

#include "objects/feeds/RssFeedTestSupport.h"
#include "support/TestSupport.h"

#include "dialogs/HotSpotDialogTestSupport.h"
#include "dialogs/HotSpotsDlg.h"
#include "objectdialogs/feeds/RssFeedItemsDlg.h"
#include "objectdialogs/forms/ComboBoxItemsDlg.h"
#include "objectdialogs/menus/NavigationBarItemsDlg.h"

#include <wx/listctrl.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace feed_test;

namespace
{
// Used in the cases that do not ask for whole rows.
const wxString LongUrl = "http://www.example.com/a/very/long/path/to/some/article/that/goes/on/and/on/and/on/"
                         "index.html?first=1&second=2&third=3";

// Checks the list's columns: each holds its header's label with the
// header's paddings (six pixels a side), together they take the list's width
// exactly, and, where whole is set, each text of each row is shown whole.
void ExpectColumnsFit(const wxListCtrl* list, bool whole)
{
    // The client width leaves out the borders and any vertical scroll bar, so it is the space the
    // columns really have.
    const int room = list->GetClientSize().x;
    ASSERT_GT(room, 100);
    int total = 0;
    for (int column = 0; column < list->GetColumnCount(); ++column)
    {
        wxListItem header;
        // GetColumn fills in only what the mask names. Without the text flag the label would stay
        // empty and the width check would compare against the padding alone.
        header.SetMask(wxLIST_MASK_TEXT);
        list->GetColumn(column, header);
        const int width = list->GetColumnWidth(column);
        // The 12 is six pixels on each side: a label 40 pixels wide needs a column of at least 52.
        EXPECT_GE(width, list->GetTextExtent(header.GetText()).x + 12) << "header \"" << header.GetText() << "\"";
        total += width;
        if (whole)
            for (long row = 0; row < list->GetItemCount(); ++row)
            {
                const wxString text = list->GetItemText(row, column);
                EXPECT_GE(width, list->GetTextExtent(text).x + 4) << "cut \"" << text << "\"";
            }
    }
    // Equality catches both a gap and an overflow. The printed number is negative when the columns
    // fall short: a total of 590 in a room of 600 gives -10.
    EXPECT_EQ(total, room) << "the columns end " << total - room << " pixels past the list's edge";
}

// One dialog to check. The dialog is built only when open is called, and it goes into the caller's
// vector, because the returned list belongs to the dialog and must not outlive it.
struct Case
{
    const char* what;
    bool whole;
    // Makes the dialog with its rows and returns its list.
    std::function<wxListCtrl*(std::vector<std::unique_ptr<wxDialog>>&)> open;
};

CHotSpot Circle(const wxString& link)
{
    CHotSpot spot;
    spot.Shape = CHotSpot::ShapeCircle;
    spot.Left = spot.Top = 50;
    spot.Radius = 25;
    spot.Link = link;
    return spot;
}
} // namespace

TEST(ItemListColumns, HeadersReadWholeAndColumnsStayWithinTheList)
{
    REQUIRE_DISPLAY();
    // The dialogs point into these two sites and the lambdas refer to them, so both are declared
    // before everything that uses them.
    FeedOnPage feedSite;
    HotSpotTestSite spotSite;
    // Each of these factories takes the row data and returns a function that fits Case::open. The
    // inner lambda copies the data, since the outer call's parameters are gone by the time it
    // runs, but refers to the site.
    const auto feed = [&](const wxString& url, const wxString& description) {
        return [&feedSite, url, description](std::vector<std::unique_ptr<wxDialog>>& keep) {
            auto* dialog = new CRssFeedItemsDlg(nullptr, 10126, "RSS Feed Headlines");
            keep.emplace_back(dialog);
            CArrayHeadLine list;
            list.Add(Headline("One", "http://one.example/", Utc(1, wxDateTime::Jan, 2024), "four words"));
            list.Add(Headline("Second headline", url, Utc(1, wxDateTime::Jan, 2024), description));
            dialog->doc = &feedSite.doc;
            dialog->pageItem = feedSite.page;
            dialog->headlines = list;
            // Called directly instead of through a modal run. It fills the list from the fields
            // set above, so they have to be set first.
            dialog->OnInitDialog();
            return dialog->m_pList;
        };
    };
    // These records need no document or page, so nothing is captured but the records.
    const auto combo = [](std::vector<wxString> records) {
        return [records](std::vector<std::unique_ptr<wxDialog>>& keep) {
            auto* dialog = new CComboBoxItemsDlg(nullptr, 10126, "ComboBox Items");
            keep.emplace_back(dialog);
            for (const wxString& record : records)
                dialog->m_arrItems.Add(record);
            dialog->OnInitDialog();
            return dialog->m_pList;
        };
    };
    const auto navigation = [&](std::vector<wxString> records) {
        return [&spotSite, records](std::vector<std::unique_ptr<wxDialog>>& keep) {
            auto* dialog = new CNavigationBarItemsDlg(nullptr, 10126, "Navigation Bar Items");
            keep.emplace_back(dialog);
            dialog->m_doc = &spotSite.doc;
            dialog->m_pageItem = spotSite.index;
            for (const wxString& record : records)
                dialog->m_items.Add(record);
            dialog->OnInitDialog();
            return dialog->m_pList;
        };
    };
    // Only the link differs between the spots; Circle gives them all the same shape and place.
    const auto spots = [&](std::vector<wxString> links) {
        return [&spotSite, links](std::vector<std::unique_ptr<wxDialog>>& keep) {
            auto* dialog = new CHotSpotsDlg(nullptr);
            keep.emplace_back(dialog);
            dialog->m_doc = &spotSite.doc;
            dialog->m_pageItem = spotSite.index;
            for (const wxString& link : links)
                dialog->m_hotSpots.Add(Circle(link));
            dialog->OnInitDialog();
            return dialog->m_listCtrl;
        };
    };
    // With whole false only the headers and the total width are checked, which is also all that
    // remains for the combo box without items, as it has no rows.
    const Case cases[] = {
        {"headlines", true, feed("http://two.example/news", "a short text")},
        {"headlines with a long address", false, feed(LongUrl, "a description that runs on for quite a while")},
        {"combo box items", true, combo({"Red|r|No", "Green||Yes"})},
        {"combo box without items", true, combo({})},
        {"navigation bar items", true, navigation({"A|http://a/||||", "B|||||"})},
        {"navigation bar with a long address", false, navigation({"Home|" + LongUrl + "||||"})},
        {"hot spots", false, spots({"http://www.example.com/", "smartlink://back"})},
        {"hot spots with a long address", false, spots({LongUrl})},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A fresh vector for each case destroys its dialog before the next one is built, and
        // before the sites go.
        std::vector<std::unique_ptr<wxDialog>> keep;
        ExpectColumnsFit(c.open(keep), c.whole);
    }
}
