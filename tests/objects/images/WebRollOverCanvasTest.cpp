// The roll-over in the page editor: the initial picture stretched to the
// rectangle (never the mouse-over one), the two placeholders, the rows of
// the property inspector and what applying them changes, and the Restore
// Original Size and Link commands of the canvas for this kind.

#include "objects/images/ImageTestSupport.h"
#include "support/PixelProbe.h"

#include "editor/CanvasEditSite.h"
#include "objects/images/WebRollOver.h"

#include <wx/frame.h>
#include <wx/propgrid/advprops.h>
#include <wx/propgrid/manager.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
const wxColour RollRed(255, 0, 0);
const wxColour RollWhite(255, 255, 255);

wxImage PaintRollOver(CWebRollOver& r)
{
    return PaintOnWhite(160, 120, [&](wxDC& dc) { r.Draw(&dc); });
}

int DarkPixels(const wxImage& painted, const wxRect& area)
{
    int dark = 0;
    for (int y = area.y; y < area.GetBottom(); ++y)
        for (int x = area.x; x < area.GetRight(); ++x)
            dark += PixelAt(painted, x, y).Red() < 128 ? 1 : 0;
    return dark;
}
} // namespace

TEST(WebRollOverCanvas, InitialPictureStretchedNeverTheMouseOverOne)
{
    REQUIRE_DISPLAY();
    ScratchFolder folder{"orvelle-rollover-draw"};
    const wxString up = folder.W() + "/up.png";
    const wxString over = folder.W() + "/over.png";
    ASSERT_TRUE(WriteTestPicture(up, 10, 5, RollRed));
    ASSERT_TRUE(WriteTestPicture(over, 10, 5, *wxBLUE));
    CWebRollOver r(wxRect(10, 10, 80, 60));
    r.InitialImage = up;
    r.MouseOverImage = over;
    ExpectPixels(PaintRollOver(r), {{10, 10, RollRed}, {89, 69, RollRed}, {50, 40, RollRed}, {90, 40, RollWhite},
                                    {50, 70, RollWhite}, {9, 40, RollWhite}});
    EXPECT_TRUE(r.DesignImage.IsLoaded());
    r.FreeMemory();
    EXPECT_FALSE(r.DesignImage.IsLoaded());
    EXPECT_EQ(PixelAt(PaintRollOver(r), 50, 40), RollRed) << "the next drawing reloads it";
}

// No picture and a picture that cannot be shown (a missing file, or a web
// address, which the canvas does not fetch) draw the framed placeholder
// with their own texts.
TEST(WebRollOverCanvas, Placeholders)
{
    REQUIRE_DISPLAY();
    CWebRollOver r(wxRect(10, 10, 140, 60));
    const wxRect inside(11, 11, 138, 58);
    int darkSelect = 0;
    int darkMissing = 0;
    for (const wxString& file : {wxString(), wxString("/no/such/up.png"), wxString("http://127.0.0.1:9/up.png")})
    {
        SCOPED_TRACE(file);
        r.InitialImage = file;
        const wxImage painted = PaintRollOver(r);
        EXPECT_TRUE(ColourNear(PixelAt(painted, 10, 10), wxColour(201, 201, 201), 4));
        EXPECT_TRUE(ColourNear(PixelAt(painted, 149, 69), wxColour(201, 201, 201), 4));
        EXPECT_EQ(PixelAt(painted, 12, 12), RollWhite);
        const int dark = DarkPixels(painted, inside);
        EXPECT_GT(dark, 10);
        (file.empty() ? darkSelect : darkMissing) = dark;
    }
    // "Please select an image" is the longer text.
    EXPECT_GT(darkSelect, darkMissing);
}

namespace
{
struct RollOverInspector
{
    RollOverInspector()
        : frame(new wxFrame(nullptr, wxID_ANY, "inspector", wxDefaultPosition, wxSize(400, 600)))
        , manager(new wxPropertyGridManager(frame, wxID_ANY, wxDefaultPosition, wxSize(400, 600)))
    {
        manager->AddPage("Properties");
        frame->Show();
    }
    ~RollOverInspector() { frame->Destroy(); }
    wxPGProperty* Row(const char* name) { return manager->GetGrid()->GetPropertyByName(name); }
    bool Change(CWebRollOver& r, const char* name, const wxVariant& value)
    {
        wxPGProperty* row = Row(name);
        EXPECT_NE(row, nullptr) << name;
        if (!row)
            return false;
        row->SetValue(value);
        return r.ApplyValue(row);
    }
    wxFrame* frame;
    wxPropertyGridManager* manager;
};
} // namespace

TEST(WebRollOverCanvas, InspectorRowsAndValues)
{
    REQUIRE_DISPLAY();
    ScratchFolder folder{"orvelle-rollover-rows"};
    const wxString small = folder.W() + "/pic.png";
    const wxString large = folder.W() + "/Pic.png";
    ASSERT_TRUE(WriteTestPicture(small, 20, 10, RollRed));
    ASSERT_TRUE(WriteTestPicture(large, 70, 50, RollRed));
    ImageOnPage site;
    auto* r = new CWebRollOver(wxRect(5, 5, 30, 30));
    site.doc.Add(site.page, r);
    r->InitialImage = small;
    r->AlternateText = "alt";
    r->Animation = 2;
    r->AnimationDuration = 750;

    RollOverInspector inspector;
    r->PopulatePropertyGrid(inspector.manager->GetPage(0));
    wxPGProperty* misc = inspector.Row("Misc");
    ASSERT_NE(misc, nullptr);
    EXPECT_TRUE(misc->IsCategory());
    std::vector<std::string> rows;
    for (unsigned i = 0; i < misc->GetChildCount(); ++i)
        rows.push_back(misc->Item(i)->GetName().ToStdString());
    EXPECT_EQ(rows, (std::vector<std::string>{"AlternateText", "Animation", "AnimationDuration", "InitialImage",
                                              "MouseOverImage", "Title"}));
    EXPECT_NE(inspector.Row("(ID)"), nullptr) << "the base rows come first";
    EXPECT_EQ(inspector.Row("AlternateText")->GetValueAsString(), "alt");
    EXPECT_EQ(inspector.Row("Animation")->GetChoices().GetCount(), 6u);
    EXPECT_EQ(inspector.Row("Animation")->GetChoices().GetLabel(5), "Slide Down");
    EXPECT_EQ(inspector.Row("Animation")->GetValue().GetLong(), 2);
    EXPECT_EQ(inspector.Row("AnimationDuration")->GetAttribute(wxPG_ATTR_MAX).GetLong(), 9999);
    EXPECT_EQ(inspector.Row("AnimationDuration")->GetValue().GetLong(), 750);
    EXPECT_EQ(inspector.Row("InitialImage")->GetValue().GetString(), small);
    EXPECT_EQ(inspector.manager->GetPage(0)->GetPropertyHelpString("Title"),
              "ToolTip displayed when you move the mouse over the image.");

    r->AssetsModified = false;
    EXPECT_TRUE(inspector.Change(*r, "Title", wxString("Tip")));
    EXPECT_EQ(r->Title, "Tip");
    EXPECT_TRUE(inspector.Change(*r, "Animation", 5L));
    EXPECT_EQ(r->Animation, 5);
    EXPECT_TRUE(inspector.Change(*r, "AnimationDuration", 0L));
    EXPECT_EQ(r->AnimationDuration, 0);
    EXPECT_TRUE(inspector.Change(*r, "AlternateText", wxString("other")));
    EXPECT_EQ(r->AlternateText, "other");
    EXPECT_FALSE(r->AssetsModified) << "texts change only the page";

    // The same name in other letter case is another file: it is loaded
    // and the object takes its size.
    EXPECT_TRUE(inspector.Change(*r, "InitialImage", large));
    EXPECT_EQ(r->InitialImage, large);
    EXPECT_EQ(r->Rect.GetSize(), wxSize(70, 50));
    EXPECT_TRUE(r->AssetsModified);
    r->AssetsModified = false;
    EXPECT_TRUE(inspector.Change(*r, "MouseOverImage", small));
    EXPECT_EQ(r->MouseOverImage, small);
    EXPECT_TRUE(r->AssetsModified);

    // A refused new name (taken on the page) stays refused.
    auto* other = new CWebRollOver(wxRect(100, 5, 30, 30));
    site.doc.Add(site.page, other);
    EXPECT_FALSE(inspector.Change(*r, "(ID)", other->Name));
    EXPECT_NE(r->Name, other->Name);
}

// Restore Original Size is enabled for one selected roll-over and gives it
// its picture's size with one undo step; Link is enabled for it.
TEST(WebRollOverCanvas, RestoreOriginalSizeAndLinkCommands)
{
    REQUIRE_DISPLAY();
    ScratchFolder folder{"orvelle-rollover-restore"};
    const wxString up = folder.W() + "/up.png";
    ASSERT_TRUE(WriteTestPicture(up, 64, 32, RollRed));
    CanvasEditSite s;
    auto* r = s.site.Add(new CWebRollOver(wxRect(300, 200, 10, 10)));
    r->View = s.site.view;
    r->Initialize(up);
    ASSERT_EQ(r->Rect, wxRect(300, 200, 64, 32));
    r->Rect = wxRect(300, 200, 150, 90);
    s.Baseline();
    const size_t snapshots = s.site.Page().UndoList.size();

    s.Select({r});
    wxUpdateUIEvent restore(12215);
    s.site.canvas->OnUpdateRestoreOriginalSize(restore);
    EXPECT_TRUE(restore.GetEnabled());
    wxUpdateUIEvent link(18100);
    s.site.canvas->OnUpdateInsertLink(link);
    EXPECT_TRUE(link.GetEnabled());

    EXPECT_TRUE(s.Command(12215));
    EXPECT_EQ(r->Rect, wxRect(300, 200, 64, 32));
    EXPECT_EQ(s.site.Page().UndoList.size(), snapshots + 1);

    // Another kind alone, or two objects: disabled, and nothing changes.
    s.Select({s.objects[0]});
    wxUpdateUIEvent plain(12215);
    s.site.canvas->OnUpdateRestoreOriginalSize(plain);
    EXPECT_FALSE(plain.GetEnabled());
    s.Select({r, s.objects[0]});
    wxUpdateUIEvent two(12215);
    s.site.canvas->OnUpdateRestoreOriginalSize(two);
    EXPECT_FALSE(two.GetEnabled());
}

// A roll-over far larger than the window (as a damaged record could make
// it) scales only the part of its picture the device shows: the kept
// bitmap is the window's size, and that part shows the picture's halves
// where they fall.
TEST(WebRollOverCanvas, OnlyTheShownPartIsScaled)
{
    REQUIRE_DISPLAY();
    ScratchFolder folder{"orvelle-rollover-huge"};
    const wxString up = folder.W() + "/up.png";
    EnsureImageHandlers();
    wxImage halves(2, 1);
    halves.SetRGB(0, 0, 255, 0, 0);
    halves.SetRGB(1, 0, 0, 0, 255);
    ASSERT_TRUE(halves.SaveFile(up, wxBITMAP_TYPE_PNG));
    // 4096 wide: the halves meet at x = 2048 - 1948 = 100 on a window that
    // starts 1948 pixels into the picture.
    CWebRollOver r(wxRect(-1948, -1000, 4096, 4000));
    r.InitialImage = up;
    const wxImage painted = PaintRollOver(r);
    ASSERT_TRUE(r.DesignImage.CachedBitmap);
    EXPECT_EQ(r.DesignImage.CachedBitmap->GetWidth(), 160);
    EXPECT_EQ(r.DesignImage.CachedBitmap->GetHeight(), 120);
    ExpectPixels(painted, {{0, 0, RollRed}, {99, 60, RollRed}, {100, 60, *wxBLUE}, {159, 119, *wxBLUE}});
}
