#include "support/PixelProbe.h"
#include "support/TestSupport.h"

#include "dialogs/ToolboxIcons.h"
#include "mainframe/wxToolBox.h"

#include <wx/frame.h>
#include <wx/image.h>

#include <string>
#include <vector>

namespace
{
// The Toolbox with its drag recorded instead of run, and its drawing
// reachable.
class ProbeToolBox : public wxToolBox
{
public:
    using wxToolBox::wxToolBox;
    using wxToolBoxBase::DrawGroup;
    using wxToolBoxBase::DrawItem;
    using wxToolBoxBase::OnMeasureItem;

    std::vector<wxString> drags;

protected:
    void DoDragTool(const wxString& text) override { drags.push_back(text); }
};

class ToolBoxTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!HasDisplay())
            return;
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
            wxInitAllImageHandlers();
        m_frame = new wxFrame(nullptr, wxID_ANY, "Toolbox", wxPoint(0, 0), wxSize(300, 900));
        m_box = new ProbeToolBox(m_frame, wxID_ANY, wxPoint(0, 0), wxSize(300, 900));
        m_frame->Bind(wxEVT_LISTBOX, [this](wxCommandEvent& event) {
            m_chosen.push_back(m_box->GetSelectedTool());
            m_eventIds.push_back(event.GetId());
        });
    }
    void TearDown() override
    {
        if (m_frame)
            m_frame->Destroy();
    }

    // A group of count items with the tool ids first, first + 1, ...
    void AddGroup(const wxString& name, int count, int first, bool expand)
    {
        m_box->AddGroup(name);
        for (int i = 0; i < count; ++i)
            m_box->AddItem(name, name + std::to_string(i), toolbox_text_png, sizeof(toolbox_text_png), first + i);
        m_box->Expand(name, expand);
    }
    // The header row of every group.
    std::vector<int> HeaderRows() const
    {
        std::vector<int> rows;
        for (size_t i = 0; i < m_box->GetGroupCount(); ++i)
            rows.push_back(m_box->GetGroupAt(i)->m_nRow);
        return rows;
    }
    void Mouse(wxEventType type, int row, bool leftHeld = false)
    {
        const wxRect rect = m_box->GetItemRect(row);
        ASSERT_FALSE(rect.IsEmpty()) << "row " << row << " is not shown";
        wxMouseEvent event(type);
        event.SetPosition(wxPoint(rect.x + 40, rect.y + rect.height / 2));
        event.m_leftDown = leftHeld;
        event.SetEventObject(m_box);
        m_box->GetEventHandler()->ProcessEvent(event);
    }
    void Click(int row)
    {
        Mouse(wxEVT_LEFT_DOWN, row, true);
        Mouse(wxEVT_LEFT_UP, row);
    }

    wxFrame* m_frame = nullptr;
    ProbeToolBox* m_box = nullptr;
    std::vector<int> m_chosen;
    std::vector<int> m_eventIds;
};

TEST_F(ToolBoxTest, GroupsAndItemsKeepTheRowModel)
{
    REQUIRE_DISPLAY();
    EXPECT_EQ(m_box->GetName(), "toolBox");
    EXPECT_EQ(m_box->AddGroup("Standard"), 0);
    EXPECT_EQ(m_box->AddGroup("STANDARD"), -1);
    EXPECT_EQ(m_box->GetCount(), 1u);
    EXPECT_EQ(m_box->GetGroupAt(0)->m_strName, "STANDARD");
    EXPECT_EQ(m_box->GetString(0), "Standard");
    EXPECT_EQ(m_box->GetGroup("sTaNdArD"), m_box->GetGroupAt(0));
    EXPECT_EQ(m_box->AddItem("Nothing", "x", toolbox_text_png, sizeof(toolbox_text_png), 1), -1);
    EXPECT_FALSE(m_box->Expand("Nothing", true));

    // Items of a collapsed group have no rows until it opens.
    EXPECT_EQ(m_box->AddItem("standard", "One", toolbox_text_png, sizeof(toolbox_text_png), 16001), 1);
    EXPECT_EQ(m_box->AddItem("standard", "Two", toolbox_youtube, 16002), 2);
    EXPECT_EQ(m_box->AddItem("standard", "Three", wxImage(16, 16), 16003), 3);
    EXPECT_EQ(m_box->GetCount(), 1u);
    AddGroup("B", 2, 17000, true);
    EXPECT_EQ(HeaderRows(), (std::vector<int>{0, 1}));

    EXPECT_TRUE(m_box->Expand("Standard", true));
    EXPECT_EQ(HeaderRows(), (std::vector<int>{0, 4}));
    EXPECT_EQ(m_box->GetCount(), 7u);
    EXPECT_EQ(m_box->GetItemCount(), 7u);
    EXPECT_TRUE(m_box->Expand("Standard", true)); // already open: nothing changes
    EXPECT_EQ(m_box->GetCount(), 7u);

    EXPECT_TRUE(m_box->Expand("Standard", false));
    EXPECT_EQ(HeaderRows(), (std::vector<int>{0, 1}));
    EXPECT_EQ(m_box->GetCount(), 4u);
    EXPECT_TRUE(m_box->Expand("Standard", true));
    EXPECT_EQ(HeaderRows(), (std::vector<int>{0, 4}));

    // An item added to an open group gets its row at the group's end.
    EXPECT_EQ(m_box->AddItem("Standard", "Four", toolbox_text_png, sizeof(toolbox_text_png), 16004), 4);
    EXPECT_EQ(HeaderRows(), (std::vector<int>{0, 5}));
    EXPECT_EQ(m_box->GetString(4), "Four");

    // Deleting an item of an open group moves the later headers up.
    EXPECT_FALSE(m_box->DeleteItem("Standard", 4));
    EXPECT_FALSE(m_box->DeleteItem("Standard", -1));
    EXPECT_FALSE(m_box->DeleteItem("Nothing", 0));
    EXPECT_TRUE(m_box->DeleteItem("Standard", 1));
    EXPECT_EQ(HeaderRows(), (std::vector<int>{0, 4}));
    EXPECT_EQ(m_box->GetGroupAt(0)->m_arrItems.size(), 3u);
    EXPECT_EQ(m_box->GetGroupAt(0)->m_arrItems[1]->m_strText, "Three");
    // ... and of a closed group only its record.
    m_box->Expand("Standard", false);
    EXPECT_TRUE(m_box->DeleteItem("Standard", 0));
    EXPECT_EQ(HeaderRows(), (std::vector<int>{0, 1}));

    // Bitmaps: PNG and XPM items have pictures, XPM ones a mask.
    const wxToolBoxGroup* group = m_box->GetGroupAt(0);
    EXPECT_TRUE(group->m_arrItems[1]->m_pBitmap->IsOk());
    EXPECT_EQ(group->m_arrItems[1]->m_pBitmap->GetSize(), wxSize(16, 16));
}

TEST_F(ToolBoxTest, SelectToolFollowsTheRowsOfOpenGroups)
{
    REQUIRE_DISPLAY();
    AddGroup("A", 3, 16001, true);
    AddGroup("B", 2, 16010, false);
    m_box->SelectTool(16002);
    EXPECT_EQ(m_box->GetSelection(), 2);
    EXPECT_EQ(m_box->GetSelectedTool(), 16002);

    // The select tool clears the highlight.
    m_box->SelectTool(16000);
    EXPECT_EQ(m_box->GetSelection(), wxNOT_FOUND);
    EXPECT_EQ(m_box->GetSelectedTool(), -1);

    // A tool of a closed group is highlighted once the group opens.
    m_box->SelectTool(16011);
    EXPECT_EQ(m_box->GetSelection(), wxNOT_FOUND);
    m_box->Expand("B", true);
    EXPECT_EQ(m_box->GetSelection(), 6);
    EXPECT_EQ(m_box->GetSelectedTool(), 16011);
    // Closing a group above keeps the highlight on the same tool.
    m_box->Expand("A", false);
    EXPECT_EQ(m_box->GetSelection(), 3);
    EXPECT_EQ(m_box->GetSelectedTool(), 16011);
    EXPECT_TRUE(m_chosen.empty()); // selecting sends nothing
}

TEST_F(ToolBoxTest, TextsOnlyReachItemsThatHaveRows)
{
    REQUIRE_DISPLAY();
    AddGroup("A", 2, 16001, true);
    AddGroup("B", 1, 16010, false);
    m_box->SetText(16002, "Renamed");
    m_box->SetText(16010, "Hidden");
    EXPECT_EQ(m_box->GetGroupAt(0)->m_arrItems[1]->m_strText, "Renamed");
    EXPECT_EQ(m_box->GetGroupAt(1)->m_arrItems[0]->m_strText, "B0");
    m_box->SetGroupText(1, "Mixed Case");
    EXPECT_EQ(m_box->GetGroupAt(1)->m_strName, "Mixed Case");
    m_box->SetGroupText(7, "ignored");
}

TEST_F(ToolBoxTest, ClicksChooseToolsAndToggleGroups)
{
    REQUIRE_DISPLAY();
    AddGroup("A", 3, 16001, true);
    AddGroup("B", 2, 16046, true);
    m_box->Update();

    // An item: selected, then the event, then the control's current tool.
    Click(2);
    EXPECT_EQ(m_chosen, (std::vector<int>{16002}));
    EXPECT_EQ(m_eventIds, (std::vector<int>{m_box->GetId()}));
    EXPECT_EQ(m_box->GetCurrentTool(), 16002);

    // A header: the event reports no tool, the group closes.
    Click(0);
    EXPECT_EQ(m_chosen.back(), -1);
    EXPECT_EQ(m_box->GetCurrentTool(), 16000);
    EXPECT_FALSE(m_box->GetGroupAt(0)->m_bExpanded);
    EXPECT_EQ(HeaderRows(), (std::vector<int>{0, 1}));
    EXPECT_EQ(m_box->GetSelection(), wxNOT_FOUND);

    // Pressed on one header and released on another: neither toggles.
    Mouse(wxEVT_LEFT_DOWN, 0, true);
    Mouse(wxEVT_LEFT_UP, 1);
    EXPECT_FALSE(m_box->GetGroupAt(0)->m_bExpanded);
    EXPECT_TRUE(m_box->GetGroupAt(1)->m_bExpanded);
    Click(0);
    EXPECT_TRUE(m_box->GetGroupAt(0)->m_bExpanded);
}

TEST_F(ToolBoxTest, DraggingAnItemCarriesItsToolId)
{
    REQUIRE_DISPLAY();
    AddGroup("A", 2, 16002, true);  // 16002, 16003
    AddGroup("B", 5, 16046, true);  // drawn point by point
    AddGroup("C", 1, 16051, true);
    m_box->Update();

    struct Case
    {
        int row;
        std::vector<wxString> drags;
    };
    const Case cases[] = {
        {2, {"16003"}}, {4, {}}, {8, {}}, {10, {"16051"}}, {0, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.row);
        m_box->drags.clear();
        Mouse(wxEVT_LEFT_DOWN, c.row, true);
        Mouse(wxEVT_MOTION, c.row, true);
        Mouse(wxEVT_LEFT_UP, c.row);
        Mouse(wxEVT_MOTION, c.row, false); // no button: nothing
        EXPECT_EQ(m_box->drags, c.drags);
        // A header press toggled its group: open it again.
        m_box->Expand("A", true);
    }
}

TEST_F(ToolBoxTest, RowsAreMeasuredAndDrawn)
{
    REQUIRE_DISPLAY();
    AddGroup("A", 1, 16001, true);
    m_box->Append("plain row");
    EXPECT_EQ(m_box->OnMeasureItem(0), 20);
    EXPECT_EQ(m_box->OnMeasureItem(1), 24);
    EXPECT_EQ(m_box->OnMeasureItem(2), 24);
    EXPECT_EQ(m_box->GetSelectionBackground(), wxColour(219, 223, 230));
    EXPECT_EQ(m_box->GetBackgroundColour(), wxColour(219, 223, 230));

    // A selected item: the gradient from (111, 166, 222) towards
    // (30, 108, 187), a border, the icon with its transparent grey left out.
    wxBitmap icon{wxImage(toolbox_youtube)};
    icon.SetMask(new wxMask(icon, wxColour(192, 192, 192)));
    const wxImage selected = PaintOnWhite(200, 24, [&](wxDC& dc) {
        m_box->DrawItem(dc, wxRect(0, 0, 200, 24), "", &icon, true);
    });
    ExpectPixels(selected, {{100, 0, wxColour(85, 148, 210)},
                            {0, 12, wxColour(85, 148, 210)},
                            {100, 1, wxColour(107, 163, 220)},
                            {100, 12, wxColour(70, 137, 204)},
                            {100, 22, wxColour(36, 112, 189)},
                            {14, 4, wxColour(97, 156, 216)},
                            {16, 6, wxColour(173, 61, 61)}});
}
} // namespace

TEST_F(ToolBoxTest, ADisabledToolCanBeNeitherChosenNorDragged)
{
    REQUIRE_DISPLAY();
    AddGroup("A", 3, 16001, true);  // 16001, 16002, 16003
    m_box->Update();
    m_box->EnableTool(16002, false);
    EXPECT_FALSE(m_box->IsToolEnabled(16002));
    EXPECT_TRUE(m_box->IsToolEnabled(16003));

    Click(3);
    ASSERT_EQ(m_box->GetCurrentTool(), 16003);
    m_chosen.clear();
    m_box->drags.clear();
    // A press and a drag on the disabled tool: the tool chosen before stays
    // chosen and nothing is dragged.
    Mouse(wxEVT_LEFT_DOWN, 2, true);
    Mouse(wxEVT_MOTION, 2, true);
    Mouse(wxEVT_LEFT_UP, 2);
    EXPECT_TRUE(m_chosen.empty());
    EXPECT_TRUE(m_box->drags.empty());
    EXPECT_EQ(m_box->GetCurrentTool(), 16003);
    EXPECT_EQ(m_box->GetSelectedTool(), 16003);

    m_box->EnableTool(16002, true);
    Click(2);
    EXPECT_EQ(m_chosen, (std::vector<int>{16002}));
}
