// The thumbnail grid: cell layout and hit testing, selection by click and
// key with its notifications, items deleted under the selection, freezing
// and scroll units.

#include "imagingdialogs/wxThumbnailCtrl.h"

#include "support/TestSupport.h"

#include <wx/dcmemory.h>
#include <wx/frame.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// An item that notes how it was loaded.
class CountingThumbnail : public wxThumbnailItem
{
public:
    // The counter is borrowed and must outlive the item; null means that nobody counts.
    explicit CountingThumbnail(const wxString& path, int* loads = nullptr) : wxThumbnailItem(path), m_loads(loads) {}
    // Claims success without making a picture, so no file has to exist and the item's area stays
    // blank. None of these tests asks for a forced reload.
    bool Load(wxThumbnailCtrl*, bool force) override
    {
        EXPECT_FALSE(force);
        if (m_loads)
            ++*m_loads;
        return true;
    }

private:
    int* m_loads;
};

// Each test calls Make itself, after checking for a display, because style, item count and client
// size differ. The frame is never shown, so input is sent as hand-made events and painting is
// called directly.
class ThumbnailGridTest : public ::testing::Test
{
protected:
    void Make(long style, int count, const wxSize& client = wxSize(520, 800))
    {
        frame = new wxFrame(nullptr, wxID_ANY, "grid");
        grid = new wxThumbnailCtrl(frame, 7, wxDefaultPosition, wxDefaultSize, style);
        grid->SetClientSize(client);
        // The positions expected by the tests follow from the client size, so it has to be exact.
        ASSERT_EQ(grid->GetClientSize(), client);
        for (int i = 0; i < count; ++i)
            grid->Append(new CountingThumbnail(wxString::Format("/t/item%d.zlvt", i)));
        // Bound after the items are appended, so the log holds nothing from filling the grid.
        const std::vector<wxEventTypeTag<wxThumbnailEvent>> types = {
            wxEVT_COMMAND_THUMBNAIL_ITEM_SELECTED, wxEVT_COMMAND_THUMBNAIL_ITEM_DESELECTED,
            wxEVT_COMMAND_THUMBNAIL_LEFT_CLICK, wxEVT_COMMAND_THUMBNAIL_RIGHT_CLICK};
        for (const auto& type : types)
            grid->Bind(type, [this](wxThumbnailEvent& event) {
                const char* kind = event.GetEventType() == wxEVT_COMMAND_THUMBNAIL_ITEM_SELECTED     ? "S"
                                   : event.GetEventType() == wxEVT_COMMAND_THUMBNAIL_ITEM_DESELECTED ? "D"
                                   : event.GetEventType() == wxEVT_COMMAND_THUMBNAIL_LEFT_CLICK     ? "L"
                                                                                                      : "R";
                EXPECT_EQ(event.GetEventObject(), grid);
                EXPECT_EQ(event.GetId(), 7);
                // One letter and the index per event, in order of arrival, so a single string
                // comparison checks kind, item and order: "D1 S3 L3 " is 1 deselected, 3 selected,
                // 3 clicked.
                events += wxString::Format("%s%d ", kind, event.GetIndex());
            });
    }
    void TearDown() override
    {
        // The frame is null when a test stopped before Make.
        if (frame)
            frame->Destroy();
    }
    // A press at the middle of the item's cell (or at a point).
    void Press(wxEventType type, const wxPoint& at, bool shift = false, bool control = false)
    {
        wxMouseEvent event(type);
        event.SetPosition(at);
        event.m_x = at.x;
        event.m_y = at.y;
        event.SetShiftDown(shift);
        event.SetControlDown(control);
        event.SetEventObject(grid);
        grid->GetEventHandler()->ProcessEvent(event);
    }
    wxPoint Centre(int index)
    {
        wxRect rect;
        EXPECT_TRUE(grid->GetItemRect(index, rect, true));
        return wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2);
    }
    void Click(int index, bool shift = false, bool control = false)
    {
        Press(wxEVT_LEFT_DOWN, Centre(index), shift, control);
    }
    // No scroll bar takes width from the grid.
    void ExpectClient(const wxSize& client) { EXPECT_EQ(grid->GetClientSize(), client); }
    std::vector<int> Selected() const { return grid->GetSelections(); }

    wxFrame* frame = nullptr;
    wxThumbnailCtrl* grid = nullptr;
    wxString events;
};
} // namespace

TEST_F(ThumbnailGridTest, CellsSpreadOverTheWidth)
{
    REQUIRE_DISPLAY();
    Make(wxTH_TEXT_LABEL, 3);
    ExpectClient(wxSize(520, 800));
    const wxSize cell = grid->GetCellSize();
    // A 150 pixel picture with 10 pixels on either side.
    EXPECT_EQ(cell.x, 170);
    EXPECT_GT(grid->m_labelHeight, 0);
    EXPECT_EQ(cell.y, 190 + grid->m_labelHeight);
    struct Case
    {
        int index, x, row;
    };
    // 520 div 175 = 2 per row, (520 - 350) div 3 = 56 to spare per gap.
    for (const Case& c : {Case{0, 61, 0}, Case{1, 292, 0}, Case{2, 61, 1}})
    {
        wxRect rect;
        ASSERT_TRUE(grid->GetItemRect(c.index, rect, false));
        // The spare 56 goes before each column on top of the 5 pixel spacing: 5 + 56 = 61 for the
        // first and 61 + 170 + 5 + 56 = 292 for the second. Item 2 starts a new row at 61. Rows
        // have the spacing only.
        EXPECT_EQ(rect, wxRect(c.x, 5 + (5 + cell.y) * c.row, 170, cell.y)) << c.index;
        wxRect image;
        ASSERT_TRUE(grid->GetItemRectImage(c.index, image, false));
        // The offset from the cell's top comes to 20 whatever the label height: with 15 it is 55
        // div 2 - 7 = 27 - 7, with 16 it is 56 div 2 - 8 = 28 - 8.
        EXPECT_EQ(image, wxRect(c.x + 10, rect.y + (cell.y - 150) / 2 - grid->m_labelHeight / 2, 150, 150));
    }
    wxRect rect;
    // Three items have the indexes 0 to 2. Either side of that range the calls fail without a
    // rectangle or an item.
    EXPECT_FALSE(grid->GetItemRect(3, rect));
    EXPECT_FALSE(grid->GetItemRectImage(-1, rect));
    EXPECT_EQ(grid->GetItem(3), nullptr);

    // One item alone is spread over the whole width: (520 - 175) div 2.
    grid->Clear();
    grid->Append(new CountingThumbnail("/t/solo.zlvt"));
    ASSERT_TRUE(grid->GetItemRect(0, rect, false));
    // The columns are limited to the number of items, so the one item gets all the spare room on
    // two sides: 5 + 172 = 177.
    EXPECT_EQ(rect.x, 177);
}

TEST_F(ThumbnailGridTest, HitsOnlyInsideCells)
{
    REQUIRE_DISPLAY();
    Make(wxTH_TEXT_LABEL, 3);
    struct Case
    {
        wxPoint at;
        int index;  // -1: nothing
    };
    // Top of the second row: the upper margin, one cell and the spacing.
    const int second = 5 + grid->GetCellSize().y + 5;
    // Cell 0 covers columns 61 to 230, so 231 is the first miss, and 291 is the last before cell
    // 1. The point at 300 in the second row is where a fourth item would be; 60 and y = 2 lie in
    // the left and top margins.
    const Case cases[] = {
        {{61, 5}, 0},  {{230, 100}, 0}, {{231, 100}, -1}, {{291, 100}, -1}, {{292, 100}, 1},
        {{70, second + 10}, 2}, {{300, second + 10}, -1}, {{60, 100}, -1}, {{100, 2}, -1},
    };
    for (const Case& c : cases)
    {
        int index = -1;
        EXPECT_EQ(grid->HitTest(c.at, index), c.index != -1) << c.at.x << "," << c.at.y;
        // The index is compared only on a hit; on a miss just the return value counts.
        if (c.index != -1)
        {
            EXPECT_EQ(index, c.index);
        }
    }
    // A press in a gap changes nothing and reports nothing.
    Press(wxEVT_LEFT_DOWN, wxPoint(260, 100));
    EXPECT_EQ(events, "");
    EXPECT_EQ(grid->GetSelection(), -1);
}

TEST_F(ThumbnailGridTest, SingleSelectionReportsTheChangeThenTheClick)
{
    REQUIRE_DISPLAY();
    Make(wxTH_TEXT_LABEL, 5);
    Click(1);
    events.clear();
    // The control key is held on purpose: without the multiple selection style it must neither add
    // nor toggle, so item 1 is still replaced.
    Click(3, false, true);
    EXPECT_EQ(events, "D1 S3 L3 ");
    EXPECT_EQ(Selected(), std::vector<int>{3});
    // A right click marks the focus item and leaves the selection alone.
    events.clear();
    Press(wxEVT_RIGHT_DOWN, Centre(4));
    EXPECT_EQ(events, "R4 ");
    EXPECT_EQ(grid->GetFocusItem(), 4);
    EXPECT_EQ(grid->GetSelection(), 3);
}

TEST_F(ThumbnailGridTest, MultipleSelectionWithShiftAndCommand)
{
    REQUIRE_DISPLAY();
    Make(wxTH_TEXT_LABEL | wxTH_MULTIPLE_SELECT, 6);
    // A plain click sets the anchor from which the shift clicks below extend.
    Click(2);
    events.clear();
    Click(5, true);
    // The whole range is reported from the anchor on, including item 2, which was selected
    // already.
    EXPECT_EQ(events, "S2 S3 S4 S5 L5 ");
    EXPECT_EQ(Selected(), (std::vector<int>{2, 3, 4, 5}));
    // From the same anchor: 3, 4 and 5 leave without a report.
    events.clear();
    Click(0, true);
    EXPECT_EQ(events, "S2 S1 S0 L0 ");
    // The list keeps the order of selection, from the anchor towards the click, and is not sorted.
    EXPECT_EQ(Selected(), (std::vector<int>{2, 1, 0}));
    // The command key toggles one item.
    events.clear();
    Click(1, false, true);
    EXPECT_EQ(events, "D1 L1 ");
    EXPECT_EQ(Selected(), (std::vector<int>{2, 0}));
    // The click was on item 1, but that has just left the selection; the answer is 2, the first
    // one remaining.
    EXPECT_EQ(grid->GetSelection(), 2);
}

TEST_F(ThumbnailGridTest, DeletingKeepsTheSelectionOnItsItems)
{
    REQUIRE_DISPLAY();
    Make(wxTH_TEXT_LABEL | wxTH_MULTIPLE_SELECT, 5);
    grid->Select(2);
    grid->Select(4);
    grid->SetFocusItem(3);
    // Item 2 leaves the selection with its deletion, and selected item 4 moves down to index 3, as
    // its file name proves.
    grid->Delete(2);
    EXPECT_EQ(grid->GetCount(), 4);
    EXPECT_EQ(Selected(), std::vector<int>{3});
    EXPECT_EQ(grid->GetItem(3)->GetFilename(), "/t/item4.zlvt");
    // The focus index stays: the mark moves to the next item.
    EXPECT_EQ(grid->GetFocusItem(), 3);
    grid->Delete(3);
    // Index 3 was the last of four, so nothing moves into its place and the focus is cleared
    // rather than left past the end.
    EXPECT_EQ(grid->GetFocusItem(), -1);
    EXPECT_TRUE(Selected().empty());
    // An index out of range deletes nothing.
    grid->Delete(10);
    EXPECT_EQ(grid->GetCount(), 3);
    // Inserting before a selected item moves the selection with it.
    grid->Select(1);
    grid->Insert(new CountingThumbnail("/t/new.zlvt"), 0);
    EXPECT_EQ(Selected(), std::vector<int>{2});
    EXPECT_EQ(grid->GetFocusItem(), -1);
}

TEST_F(ThumbnailGridTest, KeysMoveTheSelection)
{
    REQUIRE_DISPLAY();
    // Two per row, two rows a page.
    Make(wxTH_TEXT_LABEL, 7, wxSize(520, 500));
    // Nothing current: any key takes item 0.
    EXPECT_TRUE(grid->Navigate(WXK_DOWN, 0));
    EXPECT_EQ(grid->GetSelection(), 0);
    struct Case
    {
        int key, selection;
    };
    // Each key starts from the previous result. Down adds a row of 2, so 1 becomes 3; a page is 2
    // * 2 = 4 items, so page up takes 6 to 2 and page down takes it back. Moves past either end
    // are held at 0 or 6, and the key still counts as handled.
    const Case cases[] = {{WXK_LEFT, 0}, {WXK_UP, 0}, {WXK_RIGHT, 1}, {WXK_DOWN, 3}, {WXK_END, 6},
                          {WXK_DOWN, 6}, {WXK_PAGEUP, 2}, {WXK_PAGEDOWN, 6}, {WXK_HOME, 0}};
    for (const Case& c : cases)
    {
        EXPECT_TRUE(grid->Navigate(c.key, 0));
        EXPECT_EQ(grid->GetSelection(), c.selection) << c.key;
    }
    grid->Clear();
    // With no items there is nothing to select, so the key is not taken.
    EXPECT_FALSE(grid->Navigate(WXK_DOWN, 0));
}

TEST_F(ThumbnailGridTest, FrozenAppendsLoadEachItemAndScrollOnce)
{
    REQUIRE_DISPLAY();
    Make(wxTH_TEXT_LABEL, 0, wxSize(175, 300));
    int loads = 0;
    grid->Freeze();
    grid->Clear();
    for (int i = 0; i < 6; ++i)
        grid->Append(new CountingThumbnail("/t/x.zlvt", &loads));
    // Freezing puts off the layout, not the loading: each item is loaded once as it is appended.
    EXPECT_EQ(loads, 6);
    int unitsX = 0, unitsY = 0;
    grid->GetScrollPixelsPerUnit(&unitsX, &unitsY);
    EXPECT_EQ(unitsY, 0);  // not laid out while frozen
    grid->Thaw();
    grid->GetScrollPixelsPerUnit(&unitsX, &unitsY);
    EXPECT_EQ(unitsY, 10);
    // Six rows: 6 * (5 + cell height) + 5 pixels, in units of 10.
    const int total = 6 * (5 + grid->GetCellSize().y) + 5;
    // Whole units only: a label 15 high makes a cell of 205, so 6 * 210 + 5 = 1265 pixels give 126
    // units.
    EXPECT_EQ(grid->GetScrollLines(wxVERTICAL), total / 10);
    grid->Clear();
    grid->GetScrollPixelsPerUnit(&unitsX, &unitsY);
    // Outside a freeze, Clear lays the grid out at once and the scroll range goes.
    EXPECT_EQ(grid->GetScrollLines(wxVERTICAL), 0);
}

TEST_F(ThumbnailGridTest, LabelIsTheFileNameWithoutExtension)
{
    REQUIRE_DISPLAY();
    Make(wxTH_TEXT_LABEL, 0, wxSize(200, 260));
    grid->Append(new CountingThumbnail("/t/My.Site.zlvt"));
    wxBitmap picture(200, 260);
    wxMemoryDC dc(picture);
    dc.SetBackground(*wxBLACK_BRUSH);
    dc.Clear();
    grid->PaintItems(dc, wxRect(0, 0, 200, 260));
    // The bitmap has to be released from the device context before its pixels are converted.
    dc.SelectObject(wxNullBitmap);
    const wxImage image = picture.ConvertToImage();
    // White text under the picture area; the area itself untouched (the
    // item draws nothing there).
    wxRect cell, area;
    grid->GetItemRect(0, cell, false);
    grid->GetItemRectImage(0, area, false);
    int white = 0, inside = 0;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            if (image.GetRed(x, y) > 200 && image.GetGreen(x, y) > 200 && image.GetBlue(x, y) > 200)
            {
                ++white;
                if (area.Contains(x, y))
                    ++inside;
                EXPECT_TRUE(cell.Contains(x, y));
                // GetBottom is the last row inside the area, so text may start right below the
                // picture but not higher.
                EXPECT_GE(y, area.GetBottom());
            }
    // Asks for more than a few stray bright pixels, so that a label must really have been drawn.
    EXPECT_GT(white, 20);
    EXPECT_EQ(inside, 0);
}
