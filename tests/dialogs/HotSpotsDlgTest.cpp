/*
 * Exercises the hotspot list dialog by pressing its buttons and comparing row texts, selection and
 * stored records. HotSpotsTestDialog builds a site, fills the dialog with four records and opens
 * it; the table cases each get a fresh one. Where a button opens a nested dialog, wxTEST_DIALOG
 * catches the modal call and HotSpotTestAnswer runs a function on that dialog in place of a user.
 * Edits show up in the list first, and the tests read m_hotSpots after OK, or after Cancel to see
 * that it kept the given records.
 */
#include "support/TestSupport.h"

#include "dialogs/HotSpotAddCircleDlg.h"
#include "dialogs/HotSpotAddPolygonDlg.h"
#include "dialogs/HotSpotAddRectangleDlg.h"
#include "dialogs/HotSpotDialogTestSupport.h"
#include "dialogs/HotSpotsDlg.h"
#include "foundation/HotSpot.h"

namespace
{
// Ids of the buttons on the list dialog, as Press takes them. The nested polygon dialog answers to
// 11152 as well, for removing a point.
enum
{
    HotSpotsTestAddCircle = 12224,
    HotSpotsTestAddRectangle = 12225,
    HotSpotsTestAddPolygon = 11106,
    HotSpotsTestEdit = 11000,
    HotSpotsTestRemove = 11152,
    HotSpotsTestUp = 11153,
    HotSpotsTestDown = 11154
};

// Left and Top carry the circle's x and y, so a record made from 50, 50, 25 is listed as "Radius:
// 25, x:50, y:50".
CHotSpot HotSpotsTestCircle(int x, int y, int radius, const wxString& link)
{
    CHotSpot spot;
    spot.Shape = CHotSpot::ShapeCircle;
    spot.Left = x;
    spot.Top = y;
    spot.Radius = radius;
    spot.Link = link;
    spot.Title = "circle";
    return spot;
}

CHotSpot HotSpotsTestRectangle(int left, int top, int width, int height, const wxString& link)
{
    CHotSpot spot;
    spot.Shape = CHotSpot::ShapeRectangle;
    spot.Left = left;
    spot.Top = top;
    spot.Width = width;
    spot.Height = height;
    spot.Link = link;
    spot.Target = "_blank";
    spot.Title = "rectangle";
    return spot;
}

// Builds a polygon record from three fixed points; they are listed as one flat run of coordinates,
// 10,10,20,10,15,20.
CHotSpot HotSpotsTestTriangle(const wxString& link)
{
    CHotSpot spot;
    spot.Shape = CHotSpot::ShapePolygon;
    for (const wxPoint& point : {wxPoint(10, 10), wxPoint(20, 10), wxPoint(15, 20)})
        spot.Points.Add(point);
    spot.Link = link;
    spot.Title = "triangle";
    return spot;
}

// The list dialog on the index page with a circle, a rectangle, a triangle
// and a record of a shape this program does not know.
struct HotSpotsTestDialog
{
    // Document, page and records go in before OnInitDialog and ShowValues, since the rows are made
    // from them. The four records end up as rows 0 to 3, the indexes the cases select by.
    HotSpotsTestDialog()
        : dialog(nullptr)
    {
        given.Add(HotSpotsTestCircle(50, 50, 25, "smartlink://parent"));
        given.Add(HotSpotsTestRectangle(0, 0, 25, 25, site.AboutLink()));
        given.Add(HotSpotsTestTriangle("javascript:popupwnd('https://example.com/','no','no','no','no','no','no',"
                                       "'','','','')"));
        CHotSpot unknown;
        // 7 is none of the shapes the helpers above use; the record must still get a row and
        // survive OK.
        unknown.Shape = 7;
        unknown.Link = "https://example.com/unknown";
        given.Add(unknown);
        dialog.m_doc = &site.doc;
        dialog.m_pageItem = site.index;
        dialog.m_hotSpots = given;
        dialog.OnInitDialog();
        ShowValues(&dialog);
    }
    wxArrayString Rows() { return HotSpotTestRows(dialog.m_listCtrl); }
    void Confirm()
    {
        Press(&dialog, wxID_OK);
        dialog.OnOK();
    }
    // Each record of m_hotSpots as "shape:title:link".
    std::vector<wxString> Records() const
    {
        std::vector<wxString> records;
        for (const CHotSpot& spot : dialog.m_hotSpots)
            records.push_back(wxString::Format("%d:%s:%s", spot.Shape, spot.Title, spot.Link));
        return records;
    }

    // site is declared ahead of dialog, so it is destroyed after it and the pointers handed to the
    // dialog stay valid for the dialog's whole life.
    HotSpotTestSite site;
    CArrayHotSpot given;
    CHotSpotsDlg dialog;
};

// Puts the rows into one string, so that a failed comparison prints both lists whole. The newline
// after each row keeps the borders apart: rows "a" and "b" differ from a single row "ab".
std::string HotSpotsTestJoin(const std::vector<wxString>& rows)
{
    std::string text;
    for (const wxString& row : rows)
        text += row.utf8_string() + "\n";
    return text;
}

const wxString HotSpotsTestCircleRow = "Circle/Radius: 25, x:50, y:50/Parent Page";
const wxString HotSpotsTestRectangleRow = "Rectangle/Left: 0, Top:0, Width:25, Height:25/./about.html";
const wxString HotSpotsTestTriangleRow = "Polygon/10,10,20,10,15,20/https://example.com/";
// The kind and appearance columns are empty for shape 7, so the text starts with two separators.
const wxString HotSpotsTestUnknownRow = "//https://example.com/unknown";
} // namespace

TEST(HotSpotsDlg, RowsDescribeEachHotspot)
{
    REQUIRE_DISPLAY();
    HotSpotsTestDialog t;
    EXPECT_EQ(t.dialog.GetId(), 11191);
    EXPECT_EQ(t.dialog.GetTitle(), "Hot spots");
    const wxArrayString rows = t.Rows();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].utf8_string(), HotSpotsTestCircleRow.utf8_string());
    EXPECT_EQ(rows[1].utf8_string(), HotSpotsTestRectangleRow.utf8_string());
    EXPECT_EQ(rows[2].utf8_string(), HotSpotsTestTriangleRow.utf8_string());
    EXPECT_EQ(rows[3].utf8_string(), HotSpotsTestUnknownRow.utf8_string());
    EXPECT_EQ(t.dialog.m_listCtrl->GetColumnCount(), 3);

    // Confirmed unchanged, every record comes back whole, the unknown
    // shape included.
    t.Confirm();
    ASSERT_EQ(t.dialog.m_hotSpots.GetCount(), t.given.GetCount());
    for (size_t i = 0; i < t.given.GetCount(); ++i)
    {
        const CHotSpot& a = t.given[i];
        const CHotSpot& b = t.dialog.m_hotSpots[i];
        EXPECT_EQ(a.Shape, b.Shape);
        EXPECT_EQ(a.Left, b.Left);
        EXPECT_EQ(a.Top, b.Top);
        EXPECT_EQ(a.Width, b.Width);
        EXPECT_EQ(a.Height, b.Height);
        EXPECT_EQ(a.Radius, b.Radius);
        EXPECT_EQ(a.Link, b.Link);
        EXPECT_EQ(a.Target, b.Target);
        EXPECT_EQ(a.Title, b.Title);
        EXPECT_EQ(a.Points.GetCount(), b.Points.GetCount());
    }
}

// No document, page or record is given here, so none of the four buttons has a row to work on.
TEST(HotSpotsDlg, AnEmptyMapStaysEmpty)
{
    REQUIRE_DISPLAY();
    CHotSpotsDlg dialog(nullptr);
    dialog.OnInitDialog();
    EXPECT_EQ(dialog.m_listCtrl->GetItemCount(), 0);
    for (int id : {HotSpotsTestEdit, HotSpotsTestRemove, HotSpotsTestUp, HotSpotsTestDown})
        Press(&dialog, id);
    Press(&dialog, wxID_OK);
    dialog.OnOK();
    EXPECT_TRUE(dialog.m_hotSpots.IsEmpty());
}

// Table test: act works on a fresh dialog, then the rows and the selection are compared, and last
// the confirmed records. A new case needs the full list of expected rows, unaffected ones
// included, since the lists are compared as wholes.
TEST(HotSpotsDlg, AddEditRemoveAndOrder)
{
    REQUIRE_DISPLAY();
    struct Case
    {
        const char* what;
        std::function<void(HotSpotsTestDialog&)> act;
        std::vector<wxString> rows;    // rows before OK
        long selected;                 // selected row afterwards, -1 for none
    };
    const std::vector<Case> cases = {
        {"add a circle and a rectangle",
         [](HotSpotsTestDialog& t) {
             // The function given to HotSpotTestAnswer runs in place of the modal loop, and the id
             // it returns is what the list dialog gets back from ShowModal, so it has to match the
             // button pressed.
             wxTEST_DIALOG(Press(&t.dialog, HotSpotsTestAddCircle),
                           HotSpotTestAnswer<CHotSpotAddCircleDlg>([](CHotSpotAddCircleDlg* d) {
                               EXPECT_EQ(d->GetTitle(), "Add Circle HotSpot");
                               EXPECT_EQ(d->m_x, 50);
                               ShowValues(d);
                               HotSpotTestSetSpin(d, 11100, 9);
                               // Entry 1 is the index page's bookmark "intro", which makes the
                               // link "#intro".
                               d->LinkSection().m_anchorCombo->SetSelection(1);
                               Press(d, wxID_OK);
                               return wxID_OK;
                           }));
             wxTEST_DIALOG(Press(&t.dialog, HotSpotsTestAddRectangle),
                           HotSpotTestAnswer<CHotSpotAddRectangleDlg>([](CHotSpotAddRectangleDlg* d) {
                               EXPECT_EQ(d->GetTitle(), "Add Rectangle HotSpot");
                               ShowValues(d);
                               HotSpotTestSetSpin(d, 11074, 3);
                               Choose(d->LinkSection().m_linkTypeCombo, CLinkSection::KindWebSite);
                               d->LinkSection().m_urlCtrl->SetValue("https://example.com/r");
                               Press(d, wxID_OK);
                               return wxID_OK;
                           }));
         },
         {HotSpotsTestCircleRow, HotSpotsTestRectangleRow, HotSpotsTestTriangleRow, HotSpotsTestUnknownRow,
          "Circle/Radius: 9, x:50, y:50/#intro", "Rectangle/Left: 3, Top:0, Width:25, Height:25/https://example.com/r"},
         -1},
        {"add a polygon, then cancel one",
         [](HotSpotsTestDialog& t) {
             wxTEST_DIALOG(Press(&t.dialog, HotSpotsTestAddPolygon),
                           HotSpotTestAnswer<CHotSpotAddPolygonDlg>([](CHotSpotAddPolygonDlg* d) {
                               EXPECT_EQ(d->GetTitle(), "Add Polygon HotSpot");
                               EXPECT_EQ(d->m_pointList->GetItemCount(), 0);
                               ShowValues(d);
                               // Accepted with no points and no link: the row still appears, as
                               // "Polygon//" with two empty columns.
                               Press(d, wxID_OK);
                               return wxID_OK;
                           }));
             wxTEST_DIALOG(Press(&t.dialog, HotSpotsTestAddPolygon),
                           HotSpotTestAnswer<CHotSpotAddPolygonDlg>([](CHotSpotAddPolygonDlg*) { return wxID_CANCEL; }));
         },
         {HotSpotsTestCircleRow, HotSpotsTestRectangleRow, HotSpotsTestTriangleRow, HotSpotsTestUnknownRow,
          "Polygon//"},
         -1},
        {"edit the rectangle",
         [](HotSpotsTestDialog& t) {
             HotSpotTestSelectRows(t.dialog.m_listCtrl, {1});
             wxTEST_DIALOG(Press(&t.dialog, HotSpotsTestEdit),
                           HotSpotTestAnswer<CHotSpotAddRectangleDlg>([](CHotSpotAddRectangleDlg* d) {
                               EXPECT_EQ(d->GetTitle(), "Edit Rectangle Hotspot");
                               ShowValues(d);
                               EXPECT_EQ(HotSpotTestSpin(d, 11025), 25);
                               // The smartlink to the about page is shown here as its relative
                               // file name.
                               EXPECT_EQ(d->LinkSection().m_urlCtrl->GetValue(), "./about.html");
                               HotSpotTestSetSpin(d, 11025, 60);
                               Press(d, wxID_OK);
                               return wxID_OK;
                           }));
         },
         {HotSpotsTestCircleRow, "Rectangle/Left: 0, Top:0, Width:60, Height:25/./about.html",
          HotSpotsTestTriangleRow, HotSpotsTestUnknownRow},
         1},
        {"edit the triangle's points",
         [](HotSpotsTestDialog& t) {
             HotSpotTestSelectRows(t.dialog.m_listCtrl, {2});
             wxTEST_DIALOG(Press(&t.dialog, HotSpotsTestEdit),
                           HotSpotTestAnswer<CHotSpotAddPolygonDlg>([](CHotSpotAddPolygonDlg* d) {
                               EXPECT_EQ(d->GetTitle(), "Edit Polygon Hotspot");
                               EXPECT_EQ(d->m_pointList->GetItemCount(), 3);
                               // The popup link opens as its address with the popup target.
                               EXPECT_EQ(d->LinkSection().m_targetTypeCombo->GetSelection(),
                                         CLinkSection::TargetPopup);
                               ShowValues(d);
                               // Selecting row 2 and pressing 11152 removes the third point,
                               // 15,20, so the list row is left with 10,10,20,10.
                               HotSpotTestSelectRows(d->m_pointList, {2});
                               Press(d, 11152);
                               Press(d, wxID_OK);
                               return wxID_OK;
                           }));
         },
         {HotSpotsTestCircleRow, HotSpotsTestRectangleRow, "Polygon/10,10,20,10/https://example.com/",
          HotSpotsTestUnknownRow},
         2},
        {"edit cancelled",
         [](HotSpotsTestDialog& t) {
             HotSpotTestSelectRows(t.dialog.m_listCtrl, {0});
             wxTEST_DIALOG(Press(&t.dialog, HotSpotsTestEdit),
                           HotSpotTestAnswer<CHotSpotAddCircleDlg>([](CHotSpotAddCircleDlg* d) {
                               ShowValues(d);
                               // Both changes must be lost: the row keeps radius 25 and "Parent
                               // Page", since the answer is wxID_CANCEL.
                               HotSpotTestSetSpin(d, 11100, 1);
                               Choose(d->LinkSection().m_linkTypeCombo, CLinkSection::KindEmail);
                               Press(d, wxID_CANCEL);
                               return wxID_CANCEL;
                           }));
         },
         {HotSpotsTestCircleRow, HotSpotsTestRectangleRow, HotSpotsTestTriangleRow, HotSpotsTestUnknownRow},
         0},
        {"edit the unknown shape opens nothing",
         [](HotSpotsTestDialog& t) {
             // Row 3 has shape 7, for which no nested dialog is expected, hence no wxTEST_DIALOG
             // around the press.
             HotSpotTestSelectRows(t.dialog.m_listCtrl, {3});
             Press(&t.dialog, HotSpotsTestEdit);
         },
         {HotSpotsTestCircleRow, HotSpotsTestRectangleRow, HotSpotsTestTriangleRow, HotSpotsTestUnknownRow},
         3},
        {"remove the rectangle",
         [](HotSpotsTestDialog& t) {
             // Removing leaves no row selected, so a second press would need a new selection.
             HotSpotTestSelectRows(t.dialog.m_listCtrl, {1});
             Press(&t.dialog, HotSpotsTestRemove);
         },
         {HotSpotsTestCircleRow, HotSpotsTestTriangleRow, HotSpotsTestUnknownRow},
         -1},
        {"move the triangle up twice",
         [](HotSpotsTestDialog& t) {
             // The selection travels with the moved row, which lets the presses repeat: 2 to 1, 1
             // to 0, and the third changes nothing at the top.
             HotSpotTestSelectRows(t.dialog.m_listCtrl, {2});
             Press(&t.dialog, HotSpotsTestUp);
             Press(&t.dialog, HotSpotsTestUp);
             Press(&t.dialog, HotSpotsTestUp);
         },
         {HotSpotsTestTriangleRow, HotSpotsTestCircleRow, HotSpotsTestRectangleRow, HotSpotsTestUnknownRow},
         0},
        {"move the circle down, and the last row down",
         [](HotSpotsTestDialog& t) {
             // The circle goes from row 0 to row 1. Row 3 is already last, so the second press
             // leaves the order and the selection as they are.
             HotSpotTestSelectRows(t.dialog.m_listCtrl, {0});
             Press(&t.dialog, HotSpotsTestDown);
             HotSpotTestSelectRows(t.dialog.m_listCtrl, {3});
             Press(&t.dialog, HotSpotsTestDown);
         },
         {HotSpotsTestRectangleRow, HotSpotsTestCircleRow, HotSpotsTestTriangleRow, HotSpotsTestUnknownRow},
         3},
        {"move without a selection",
         [](HotSpotsTestDialog& t) {
             // An empty list of rows clears the selection; the three buttons must then do nothing,
             // Remove included.
             HotSpotTestSelectRows(t.dialog.m_listCtrl, {});
             Press(&t.dialog, HotSpotsTestUp);
             Press(&t.dialog, HotSpotsTestDown);
             Press(&t.dialog, HotSpotsTestRemove);
         },
         {HotSpotsTestCircleRow, HotSpotsTestRectangleRow, HotSpotsTestTriangleRow, HotSpotsTestUnknownRow},
         -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        HotSpotsTestDialog t;
        c.act(t);
        const wxArrayString rows = t.Rows();
        EXPECT_EQ(HotSpotsTestJoin(std::vector<wxString>(rows.begin(), rows.end())), HotSpotsTestJoin(c.rows));
        // GetNextItem started at -1 returns the first selected row, or -1 when there is none, the
        // same convention as the table's selected field.
        EXPECT_EQ(t.dialog.m_listCtrl->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED), c.selected);
        // The records follow their rows.
        t.Confirm();
        ASSERT_EQ(t.dialog.m_hotSpots.GetCount(), c.rows.size());
        // Takes the middle column out of the expected row: "Circle/Radius: 25, x:50, y:50/Parent
        // Page" gives "Radius: 25, x:50, y:50". Slashes inside the link do not matter, as
        // BeforeFirst stops at the first one left; the unknown shape's row gives an empty text.
        for (size_t i = 0; i < c.rows.size(); ++i)
            EXPECT_EQ(CHotSpotsDlg::AppearanceText(t.dialog.m_hotSpots[i]), c.rows[i].AfterFirst('/').BeforeFirst('/'));
    }
}

TEST(HotSpotsDlg, EditedRecordsKeepTheirShapeAndTakeTheDialogsFields)
{
    REQUIRE_DISPLAY();
    HotSpotsTestDialog t;
    HotSpotTestSelectRows(t.dialog.m_listCtrl, {0});
    wxTEST_DIALOG(Press(&t.dialog, HotSpotsTestEdit),
                  HotSpotTestAnswer<CHotSpotAddCircleDlg>([](CHotSpotAddCircleDlg* d) {
                      ShowValues(d);
                      // 11101 is the x field, stored as Left; y and radius are not touched and
                      // must come back as 50 and 25.
                      HotSpotTestSetSpin(d, 11101, 70);
                      HotSpotTestControl<wxTextCtrl>(d, 11032)->SetValue("sun");
                      Choose(d->LinkSection().m_targetTypeCombo, CLinkSection::TargetNewWindow);
                      Press(d, wxID_OK);
                      return wxID_OK;
                  }));
    t.Confirm();
    const CHotSpot& spot = t.dialog.m_hotSpots[0];
    EXPECT_EQ(spot.Shape, CHotSpot::ShapeCircle);
    EXPECT_EQ(spot.Left, 70);
    EXPECT_EQ(spot.Top, 50);
    EXPECT_EQ(spot.Radius, 25);
    EXPECT_EQ(spot.Title, "sun");
    // The stored link is still the smartlink, not the "Parent Page" text that the list shows for
    // it.
    EXPECT_EQ(spot.Link, "smartlink://parent");
    EXPECT_EQ(spot.Target, "_blank");
    EXPECT_EQ(t.Records()[1], "1:rectangle:" + t.site.AboutLink());
}

TEST(HotSpotsDlg, CancelLeavesTheGivenListAlone)
{
    REQUIRE_DISPLAY();
    HotSpotsTestDialog t;
    HotSpotTestSelectRows(t.dialog.m_listCtrl, {0});
    Press(&t.dialog, HotSpotsTestRemove);
    Press(&t.dialog, wxID_CANCEL);
    // The row is gone from the list by now, but m_hotSpots takes the change on OK, so after Cancel
    // it still holds the four given records.
    EXPECT_EQ(t.dialog.m_hotSpots.GetCount(), 4u);
    EXPECT_EQ(t.Records()[0], "0:circle:smartlink://parent");
}
