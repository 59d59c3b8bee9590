/*
 * Exercises the polygon hotspot dialog and the point dialog it opens for adding and editing a
 * corner. Corners start in the dialog's point array, are shown as "x/y" rows, and are changed in
 * the row list; the array takes the changes over only when the dialog is confirmed. The tests
 * therefore compare rows while the dialog is in use and the array after OK or Cancel. A shared
 * fixture opens the dialog with four corners, and a scripted answer plays the user in the nested
 * point dialog.
 */
#include "support/TestSupport.h"

#include "dialogs/HotSpotAddPointDlg.h"
#include "dialogs/HotSpotAddPolygonDlg.h"
#include "dialogs/HotSpotDialogTestSupport.h"

#include <climits>

namespace
{
// The ids belong to two windows: the first four are looked up in the polygon dialog, the PointTest
// ones in the point dialog.
enum
{
    PolygonTestAdd = 11151,
    PolygonTestEdit = 11000,
    PolygonTestRemove = 11152,
    PolygonTestTitle = 11032,
    PointTestX = 11101,
    PointTestY = 11166
};

// The triangle (10, 20), (110, 20), (60, 90) with a fourth corner (-5, 7)
// that only an opener can set.
struct PolygonTestDialog
{
    // The members are set before OnInitDialog and ShowValues, because those bring them into the
    // list and the controls; a corner added to the array afterwards would not be among the rows
    // the tests expect.
    PolygonTestDialog()
        : dialog(nullptr)
    {
        for (const wxPoint& point : {wxPoint(10, 20), wxPoint(110, 20), wxPoint(60, 90), wxPoint(-5, 7)})
            dialog.m_points.Add(point);
        dialog.m_title = "Roof";
        dialog.m_url = "https://example.com/";
        dialog.m_doc = &site.doc;
        dialog.m_pageItem = site.index;
        dialog.OnInitDialog();
        ShowValues(&dialog);
    }
    // Reads the list as it stands, including edits that are not confirmed yet, whereas Points()
    // reads the dialog's array.
    wxArrayString Rows() { return HotSpotTestRows(dialog.m_pointList); }
    void Confirm()
    {
        Press(&dialog, wxID_OK);
        dialog.OnOK();
    }
    std::vector<wxPoint> Points() const
    {
        return std::vector<wxPoint>(dialog.m_points.begin(), dialog.m_points.end());
    }

    // Declared before the dialog so that it is built first and destroyed last: the dialog holds
    // pointers to this site's document and page.
    HotSpotTestSite site;
    CHotSpotAddPolygonDlg dialog;
};

// Answers the point dialog: checks its caption and starting values, types
// x and y, and presses the button.
HotSpotTestAnswer<CHotSpotAddPointDlg> AnswerPoint(const wxString& caption, int startX, int startY, int x, int y,
                                                   int button = wxID_OK)
{
    // Captures by value because the lambda runs later, when the point dialog opens, and the
    // parameters of this function are gone by then. The returned button id serves as the result of
    // the modal run.
    return HotSpotTestAnswer<CHotSpotAddPointDlg>([=](CHotSpotAddPointDlg* point) {
        EXPECT_EQ(point->GetId(), 10016);
        EXPECT_EQ(point->GetTitle(), caption);
        ShowValues(point);
        EXPECT_EQ(HotSpotTestSpin(point, PointTestX), startX);
        EXPECT_EQ(HotSpotTestSpin(point, PointTestY), startY);
        HotSpotTestSetSpin(point, PointTestX, x);
        HotSpotTestSetSpin(point, PointTestY, y);
        Press(point, button);
        return button;
    });
}
} // namespace

TEST(HotSpotAddPolygonDlg, ListsThePointsAndGivesThemBackUnchanged)
{
    REQUIRE_DISPLAY();
    PolygonTestDialog t;
    EXPECT_EQ(t.dialog.GetId(), 10015);
    EXPECT_EQ(t.dialog.GetTitle(), "Add Polygon HotSpot");
    const wxArrayString rows = t.Rows();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0], "10/20");
    EXPECT_EQ(rows[1], "110/20");
    EXPECT_EQ(rows[2], "60/90");
    EXPECT_EQ(rows[3], "-5/7");
    t.Confirm();
    EXPECT_EQ(t.Points(), (std::vector<wxPoint>{{10, 20}, {110, 20}, {60, 90}, {-5, 7}}));
    EXPECT_EQ(t.dialog.m_title, "Roof");
    EXPECT_EQ(t.dialog.m_url, "https://example.com/");
}

TEST(HotSpotAddPolygonDlg, AddEditAndRemovePoints)
{
    REQUIRE_DISPLAY();
    struct Case
    {
        const char* what;
        // Acts on a newly opened dialog; the points listed after it are what the array must hold
        // once that dialog is confirmed.
        std::function<void(PolygonTestDialog&)> act;
        std::vector<wxPoint> points;
    };
    const std::vector<Case> cases = {
        {"add appends at the end",
         [](PolygonTestDialog& t) {
             // Row 0 is selected to show that Add ignores the selection: 5/7 lands after -5/7, not
             // next to 10/20.
             HotSpotTestSelectRows(t.dialog.m_pointList, {0});
             wxTEST_DIALOG(Press(&t.dialog, PolygonTestAdd), AnswerPoint("Add Point", 0, 0, 5, 7));
             EXPECT_EQ(t.Rows().Last(), "5/7");
         },
         {{10, 20}, {110, 20}, {60, 90}, {-5, 7}, {5, 7}}},
        {"add cancelled",
         [](PolygonTestDialog& t) {
             wxTEST_DIALOG(Press(&t.dialog, PolygonTestAdd), AnswerPoint("Add Point", 0, 0, 5, 7, wxID_CANCEL));
         },
         {{10, 20}, {110, 20}, {60, 90}, {-5, 7}}},
        {"edit takes the first selected row",
         [](PolygonTestDialog& t) {
             // With rows 1 and 3 selected, the point dialog must start from 110/20, which is row
             // 1. Only that row becomes 111/22, and -5/7 stays.
             HotSpotTestSelectRows(t.dialog.m_pointList, {1, 3});
             wxTEST_DIALOG(Press(&t.dialog, PolygonTestEdit), AnswerPoint("Edit Point", 110, 20, 111, 22));
         },
         {{10, 20}, {111, 22}, {60, 90}, {-5, 7}}},
        {"edit cancelled",
         [](PolygonTestDialog& t) {
             HotSpotTestSelectRows(t.dialog.m_pointList, {2});
             wxTEST_DIALOG(Press(&t.dialog, PolygonTestEdit), AnswerPoint("Edit Point", 60, 90, 1, 1, wxID_CANCEL));
         },
         {{10, 20}, {110, 20}, {60, 90}, {-5, 7}}},
        {"edit without a selection opens nothing",
         [](PolygonTestDialog& t) {
             // The press is not wrapped in wxTEST_DIALOG since no point dialog is expected here.
             HotSpotTestSelectRows(t.dialog.m_pointList, {});
             Press(&t.dialog, PolygonTestEdit);
         },
         {{10, 20}, {110, 20}, {60, 90}, {-5, 7}}},
        {"remove takes the first selected row only",
         [](PolygonTestDialog& t) {
             HotSpotTestSelectRows(t.dialog.m_pointList, {1, 3});
             Press(&t.dialog, PolygonTestRemove);
         },
         {{10, 20}, {60, 90}, {-5, 7}}},
        {"remove without a selection",
         [](PolygonTestDialog& t) {
             HotSpotTestSelectRows(t.dialog.m_pointList, {});
             Press(&t.dialog, PolygonTestRemove);
         },
         {{10, 20}, {110, 20}, {60, 90}, {-5, 7}}},
        {"every row removed",
         [](PolygonTestDialog& t) {
             // The remaining rows move up after each removal, so row 0 is the next corner every
             // time; it is selected again on each pass because Remove does nothing without a
             // selection.
             for (int i = 0; i < 4; ++i)
             {
                 HotSpotTestSelectRows(t.dialog.m_pointList, {0});
                 Press(&t.dialog, PolygonTestRemove);
             }
         },
         {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        PolygonTestDialog t;
        c.act(t);
        // Cancelled and ignored actions are confirmed too, which shows that they left nothing
        // behind in the list.
        t.Confirm();
        EXPECT_EQ(t.Points(), c.points);
        EXPECT_EQ(t.dialog.m_title, "Roof");
    }
}

// One corner is removed, another added and the title retyped before Cancel, so the array and title
// would differ if any of these steps wrote to them directly.
TEST(HotSpotAddPolygonDlg, CancelLeavesThePointsAsGiven)
{
    REQUIRE_DISPLAY();
    PolygonTestDialog t;
    HotSpotTestSelectRows(t.dialog.m_pointList, {0});
    Press(&t.dialog, PolygonTestRemove);
    wxTEST_DIALOG(Press(&t.dialog, PolygonTestAdd), AnswerPoint("Add Point", 0, 0, 1, 2));
    HotSpotTestControl<wxTextCtrl>(&t.dialog, PolygonTestTitle)->SetValue("Wall");
    Press(&t.dialog, wxID_CANCEL);
    EXPECT_EQ(t.Points(), (std::vector<wxPoint>{{10, 20}, {110, 20}, {60, 90}, {-5, 7}}));
    EXPECT_EQ(t.dialog.m_title, "Roof");
}

TEST(HotSpotAddPolygonDlg, LinkChoicesKeepTheTitleAndThePoints)
{
    REQUIRE_DISPLAY();
    PolygonTestDialog t;
    // Typed but not confirmed: if a link choice below reloaded the controls from the members,
    // "Roof" would come back here.
    HotSpotTestControl<wxTextCtrl>(&t.dialog, PolygonTestTitle)->SetValue("Wall");
    Choose(t.dialog.LinkSection().m_linkTypeCombo, CLinkSection::KindSmartLink);
    Choose(t.dialog.LinkSection().m_smartLinkCombo, 4);
    Choose(t.dialog.LinkSection().m_targetTypeCombo, CLinkSection::TargetNewWindow);
    EXPECT_EQ(HotSpotTestControl<wxTextCtrl>(&t.dialog, PolygonTestTitle)->GetValue(), "Wall");
    EXPECT_EQ(t.Rows().size(), 4u);
    t.Confirm();
    EXPECT_EQ(t.dialog.m_title, "Wall");
    EXPECT_EQ(t.dialog.m_url, "smartlink://back");
    EXPECT_EQ(t.dialog.m_target, "_blank");
    EXPECT_EQ(t.Points().size(), 4u);
}

// Typed values are held to 0 through 9999: -1 becomes 0 and 123456 becomes 9999. This is why a
// corner such as (-5, 7) can't come from typing.
TEST(HotSpotAddPointDlg, SpinControlsHoldTheRange)
{
    REQUIRE_DISPLAY();
    CHotSpotAddPointDlg dialog(nullptr);
    EXPECT_EQ(dialog.GetTitle(), "Add Point");
    dialog.m_x = 3;
    dialog.m_y = 4;
    ShowValues(&dialog);
    EXPECT_EQ(HotSpotTestSpin(&dialog, PointTestX), 3);
    EXPECT_EQ(HotSpotTestSpin(&dialog, PointTestY), 4);
    HotSpotTestSetSpin(&dialog, PointTestX, -1);
    HotSpotTestSetSpin(&dialog, PointTestY, 123456);
    Press(&dialog, wxID_OK);
    EXPECT_EQ(dialog.m_x, 0);
    EXPECT_EQ(dialog.m_y, 9999);
}

// Corners an opener hands over keep their value through the list, the
// largest and smallest ints included.
TEST(HotSpotAddPolygonDlg, ExtremeCornersComeBackUnchanged)
{
    REQUIRE_DISPLAY();
    CHotSpotAddPolygonDlg dialog(nullptr);
    // These corners lie outside the point dialog's 0 to 9999 range, so a clamp anywhere between
    // the array, the rows and the array again would show up as a difference.
    const std::vector<wxPoint> corners = {{INT_MIN, INT_MAX}, {0, -1}, {99999, -99999}};
    for (const wxPoint& point : corners)
        dialog.m_points.Add(point);
    dialog.OnInitDialog();
    EXPECT_EQ(HotSpotTestRows(dialog.m_pointList)[0], "-2147483648/2147483647");
    Press(&dialog, wxID_OK);
    dialog.OnOK();
    EXPECT_EQ(std::vector<wxPoint>(dialog.m_points.begin(), dialog.m_points.end()), corners);
}
