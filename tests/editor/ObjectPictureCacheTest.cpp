// The canvas keeps each object's drawing as a picture: after every kind of
// change the page it paints is, pixel for pixel, the page drawn afresh
// without any kept picture, and an object only moved is put at its new
// place from its picture.

#include "document/DocumentSettings.h"
#include "editor/CanvasEditSite.h"
#include "editor/ObjectPictureCache.h"
#include "objects/containers/WebEmbeddedPage.h"
#include "objects/forms/WebEditbox.h"
#include "objects/graphics/WebShape.h"
#include "objects/text/WebTable.h"
#include "objects/text/WebTableCell.h"

#include <wx/dcmemory.h>
#include <wx/filefn.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/propgrid/manager.h>

#include "support/PixelProbe.h"
#include "support/ScratchEnvironment.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <malloc.h>
#include <functional>
#include <utility>
#include <memory>
#include <string>
#include <vector>

namespace
{
const wxColour PictureRed(220, 30, 30);
const wxColour PictureBlue(30, 30, 220);
const wxColour PictureGreen(30, 180, 30);
const wxColour PictureYellow(240, 220, 20);

// The kinds the page's snapshots are read back as.
class PictureKinds : public TestObjectKinds
{
public:
    PictureKinds()
    {
        Add(MakeObjectKind<CWebShape>(NoToolID, "Shape", 0, nullptr), "CWebShape");
        Add(MakeObjectKind<CWebEditbox>(NoToolID, "Editbox", 0, nullptr), "CWebEditbox");
        Add(MakeObjectKind<CWebEmbeddedPage>(NoToolID, "Master Page", 0, nullptr), "CWebEmbeddedPage");
    }
};

CWebShape* SolidShape(const wxRect& rect, const wxColour& colour)
{
    auto* shape = new CWebShape(rect);
    shape->FillKind = CWebShape::FillSolid;
    shape->BackgroundColor = colour;
    shape->ShapeBorderWidth = 0;
    return shape;
}

// A page of the three plain objects and, above them: a shape, a field drawn
// in a text style with a picture, a form, and a master page object showing
// a page with a shape of its own.
struct PictureSite
{
    PictureSite()
    {
        picture = (scratch.Path() / "tile.bmp").string();
        wxImage tile(8, 8);
        tile.SetRGB(wxRect(0, 0, 8, 8), PictureYellow.Red(), PictureYellow.Green(), PictureYellow.Blue());
        EXPECT_TRUE(tile.SaveFile(picture, wxBITMAP_TYPE_BMP));

        CStyle style;
        style.Name = "Field";
        style.BackgroundColor = PictureBlue;
        style.BackgroundImage = picture;
        site.site.doc.Styles.Add(style);

        wxString name = "master";
        master = site.site.doc.FindPageID(site.site.doc.AddPage(name, -1));
        masterShape = SolidShape(wxRect(0, 0, 60, 40), PictureGreen);
        site.site.doc.Add(master, masterShape);

        shape = site.site.Add(SolidShape(wxRect(300, 20, 80, 60), PictureRed));
        field = site.site.Add(new CWebEditbox(wxRect(300, 100, 120, 30)));
        field->Style = "Field";
        // Below where the tests drag the field: a field over the form joins it.
        form = site.site.Add(new CWebForm(wxRect(300, 200, 120, 60)));
        embedded = site.site.Add(new CWebEmbeddedPage(wxRect(440, 20, 60, 40)));
        embedded->PageReference = wxString::Format("smartlink://page%05d", master->PageID);
        for (CZelvanObject* object : site.site.Page().Objects)
            object->View = site.site.view;
    }

    CObjectPictureCache& Pictures() { return site.site.view->m_pictures; }

    // The page as the canvas paints it, at the scale given.
    wxImage Paint(double scale = 1)
    {
        return PaintOnWhite(620, 300, [&](wxDC& dc) {
            dc.SetUserScale(scale, scale);
            site.site.view->OnDraw(&dc);
        });
    }
    // The same page drawn afresh: nothing kept from earlier paints, then
    // painted as many times as the page it is compared with was since its
    // change (an object is drawn by itself at the first paint, onto its
    // picture at the second). What was kept is gone afterwards.
    wxImage PaintAfresh(int paints, double scale = 1)
    {
        Pictures().Clear();
        wxImage image;
        for (int i = 0; i < paints; ++i)
            image = Paint(scale);
        return image;
    }

    PictureKinds kinds;
    CanvasEditSite site;
    ScratchFolder scratch;
    std::string picture;
    CZelvanPageItem* master = nullptr;
    CWebShape* masterShape = nullptr;
    CWebShape* shape = nullptr;
    CWebEditbox* field = nullptr;
    CWebForm* form = nullptr;
    CWebEmbeddedPage* embedded = nullptr;
    CWebShape* member = nullptr;
};

// Empty when the pictures are the same pixel for pixel; else the first
// pixel that differs and how many do.
std::string PictureDifference(const wxImage& shown, const wxImage& afresh)
{
    if (shown.GetSize() != afresh.GetSize())
        return "sizes differ";
    const int width = shown.GetWidth(), height = shown.GetHeight();
    if (std::memcmp(shown.GetData(), afresh.GetData(), static_cast<size_t>(width) * height * 3) == 0)
        return std::string();
    int count = 0;
    std::string first;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const unsigned char* a = shown.GetData() + 3 * (static_cast<size_t>(y) * width + x);
            const unsigned char* b = afresh.GetData() + 3 * (static_cast<size_t>(y) * width + x);
            if (std::memcmp(a, b, 3) == 0)
                continue;
            if (++count == 1)
                first = "first at " + std::to_string(x) + "," + std::to_string(y) + ": shown " +
                        std::to_string(a[0]) + "," + std::to_string(a[1]) + "," + std::to_string(a[2]) +
                        ", afresh " + std::to_string(b[0]) + "," + std::to_string(b[1]) + "," +
                        std::to_string(b[2]);
        }
    return std::to_string(count) + " pixels differ, " + first;
}

// Sets a row of the object's inspector and hands it to the object, which is
// then asked to repaint, as the main window does.
void PictureEditRow(CZelvanObject& object, const wxString& name, const wxVariant& value)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "inspector", wxDefaultPosition, wxSize(400, 900));
    wxPropertyGrid::RegisterAdditionalEditors();
    auto* manager = new wxPropertyGridManager(frame, wxID_ANY, wxDefaultPosition, wxSize(400, 900));
    wxPropertyGridPage* page = manager->AddPage("Properties");
    manager->SelectPage(0);
    object.PopulatePropertyGrid(page);
    wxPGProperty* row = manager->GetGrid()->GetPropertyByName(name);
    EXPECT_NE(row, nullptr) << name;
    if (row)
    {
        row->SetValue(value);
        EXPECT_TRUE(object.ApplyValue(row)) << name;
        object.Invalidate();
    }
    frame->Destroy();
}

struct PictureChangeCase
{
    const char* name;
    std::function<void(PictureSite&)> prepare;
    std::function<void(PictureSite&)> change;
    // The pictures of the objects the change leaves alone stay valid.
    bool othersKept;
    double scale = 1;
};

void PictureEditAndCheckPoint(PictureSite& s, const wxColour& colour)
{
    s.shape->BackgroundColor = colour;
    s.site.site.Page().CheckPoint();
}

const std::vector<PictureChangeCase>& PictureChangeCases()
{
    static const std::vector<PictureChangeCase> cases{
        {"an inspector row", nullptr,
         [](PictureSite& s) { PictureEditRow(*s.shape, "BackgroundColor", WXVARIANT(PictureBlue)); }, true},
        {"a field of the kind's own, with its undo step", nullptr,
         [](PictureSite& s) {
             s.shape->SetType(CWebShape::TypeStar);
             s.site.site.Page().CheckPoint();
         },
         true},
        {"a field of a form's member, with its undo step",
         [](PictureSite& s) {
             s.member = s.site.site.Add(SolidShape(wxRect(310, 210, 40, 30), PictureGreen));
             s.member->ContainerID = s.form->ObjectID;
             s.form->MemberIds.Add(s.member->ObjectID);
             s.site.site.Page().CheckPoint();
         },
         [](PictureSite& s) {
             s.member->BackgroundColor = PictureYellow;
             s.site.site.Page().CheckPoint();
         },
         true},
        {"undo", [](PictureSite& s) { PictureEditAndCheckPoint(s, PictureBlue); },
         [](PictureSite& s) { s.site.Undo(); }, false},
        {"redo",
         [](PictureSite& s) {
             PictureEditAndCheckPoint(s, PictureBlue);
             s.site.Undo();
         },
         [](PictureSite& s) { s.site.Redo(); }, false},
        {"resize", nullptr, [](PictureSite& s) { s.shape->MoveTo(wxRect(300, 20, 110, 75), s.site.site.view); }, true},
        {"another scale", nullptr, [](PictureSite&) {}, false, 2},
        {"the text style", nullptr, [](PictureSite& s) { s.site.site.doc.FindStyle("Field")->BackgroundImage.clear(); }, false},
        {"the style's picture gone from the disk", nullptr, [](PictureSite& s) { wxRemoveFile(s.picture); }, false},
        {"an object of the master page", nullptr,
         [](PictureSite& s) { s.masterShape->BackgroundColor = PictureRed; }, true},
        {"the page's colour", nullptr, [](PictureSite& s) { s.site.site.Page().BackgroundColor = PictureYellow; },
         false},
        {"a form's drop highlight", nullptr, [](PictureSite& s) { s.form->Highlight = true; }, true},
    };
    return cases;
}
} // namespace

TEST(ObjectPictureCache, EveryKindOfChangeShowsAsAFreshDrawingWould)
{
    REQUIRE_DISPLAY();
    EditorAidsGuard aids;
    aids->ShowGrid = false;
    aids->ShowRulerGuides = false;
    for (const PictureChangeCase& c : PictureChangeCases())
    {
        SCOPED_TRACE(c.name);
        PictureSite s;
        s.site.Baseline();
        if (c.prepare)
            c.prepare(s);
        // An object is drawn onto its picture when painted a second time
        // unchanged; from then on the picture is reused.
        const wxImage before = s.Paint();
        ASSERT_EQ(PictureDifference(s.Paint(), before), "");
        ASSERT_EQ(PictureDifference(s.Paint(), before), "");
        EXPECT_EQ(s.Pictures().GetDrawnCount(), 0);
        EXPECT_GE(s.Pictures().GetReusedCount(), 7);

        c.change(s);
        // Three paints: the changed objects drawn by themselves, onto new
        // pictures, and from those.
        std::vector<wxImage> shown;
        for (int paint = 1; paint <= 3; ++paint)
        {
            shown.push_back(s.Paint(c.scale));
            if (paint == 1 && c.othersKept)
            {
                EXPECT_GE(s.Pictures().GetReusedCount(), 3);
            }
        }
        EXPECT_NE(PictureDifference(shown[0], before), "") << "the change shows nowhere on the page";
        for (int paint = 1; paint <= 3; ++paint)
            EXPECT_EQ(PictureDifference(shown[paint - 1], s.PaintAfresh(paint, c.scale)), "") << "paint " << paint;
    }
}

// Objects moved, by the keys and by a drag of the select tool, are put at
// their new place from their pictures, which then match a fresh drawing
// there.
TEST(ObjectPictureCache, MovedObjectsMatchAFreshDrawingAtTheirNewPlace)
{
    REQUIRE_DISPLAY();
    EditorAidsGuard aids;
    aids->ShowGrid = false;
    aids->ShowRulerGuides = false;
    aids->SnapToGrid = false;
    aids->SnapToGuideLines = false;
    PictureSite s;
    s.site.site.frame->Show();
    wxTheApp->Yield(true);
    s.site.Select({s.shape, s.field, s.embedded, s.site.objects[0]});
    s.Paint();
    const wxImage before = s.Paint();
    s.site.site.canvas->MoveSelectedObjects(7, 5, true);
    const wxImage keyed = s.Paint();
    EXPECT_EQ(s.Pictures().GetDrawnCount(), 0);
    EXPECT_GE(s.Pictures().GetReusedCount(), 7);
    EXPECT_NE(PictureDifference(keyed, before), "");
    EXPECT_EQ(PictureDifference(keyed, s.PaintAfresh(2)), "");

    // A drag: press on the shape, two mouse moves, release.
    CBaseTool::g_toolType = 16000;
    const auto mouse = [&](wxEventType type, wxPoint at) {
        wxMouseEvent event(type);
        event.SetPosition(at);
        event.SetLeftDown(type != wxEVT_LEFT_UP);
        event.SetEventObject(s.site.site.canvas);
        s.site.site.canvas->GetEventHandler()->ProcessEvent(event);
    };
    const wxPoint press = s.shape->Rect.GetTopLeft() + wxPoint(10, 10);
    const wxRect start = s.shape->Rect;
    mouse(wxEVT_LEFT_DOWN, press);
    mouse(wxEVT_MOTION, press + wxPoint(6, 3));
    const wxImage midway = s.Paint();
    EXPECT_EQ(s.Pictures().GetDrawnCount(), 0);
    mouse(wxEVT_MOTION, press + wxPoint(23, 31));
    mouse(wxEVT_LEFT_UP, press + wxPoint(23, 31));
    ASSERT_NE(s.shape->Rect.GetTopLeft(), start.GetTopLeft());
    const wxImage dropped = s.Paint();
    EXPECT_EQ(s.Pictures().GetDrawnCount(), 0);
    EXPECT_NE(PictureDifference(dropped, midway), "");
    EXPECT_EQ(PictureDifference(dropped, s.PaintAfresh(2)), "");
}

// Drawing a table places its cells, which the clicks on it find. A table
// put at a new place from its picture has its cells where a fresh drawing
// there would place them.
TEST(ObjectPictureCache, AMovedTablesCellsAreWhereAFreshDrawingPlacesThem)
{
    REQUIRE_DISPLAY();
    PictureSite s;
    auto* table = s.site.site.Add(new CWebTable(wxRect(20, 20, 240, 90)));
    table->m_columns = 3;
    table->m_rows = 2;
    table->AllocateTable();
    table->ResizeTable();
    table->View = s.site.site.view;
    const auto cells = [&] {
        std::vector<wxRect> rects;
        for (int c = 0; c < 3; ++c)
            for (int r = 0; r < 2; ++r)
                rects.push_back(table->GetCell(c, r)->Rect);
        return rects;
    };
    // The first move grows the table to the least size of its cells; the
    // next ones only move it.
    table->MoveTo(wxRect(wxPoint(25, 25), table->Rect.GetSize()), s.site.site.view);
    s.Paint();
    s.Paint();
    const std::vector<wxRect> before = cells();
    for (const wxPoint& to : {wxPoint(37, 51), wxPoint(20, 20), wxPoint(5, 90)})
    {
        const wxPoint from = table->Rect.GetTopLeft();
        table->MoveTo(wxRect(to, table->Rect.GetSize()), s.site.site.view);
        ASSERT_NE(table->Rect.GetTopLeft(), from);
        s.Paint();
        EXPECT_EQ(s.Pictures().GetDrawnCount(), 0);
        const std::vector<wxRect> placed = cells();
        s.PaintAfresh(1);
        EXPECT_EQ(placed, cells()) << "at " << to.x << "," << to.y;
        s.Paint();
    }
    EXPECT_NE(before, cells());
}

// A page painted for the first time has each object drawn onto its picture
// at once and shown from it: the same pixels as every object drawing
// itself, and the next paint draws nothing anew. A table with text in its
// cells is among the objects (without dotted cell outlines: a dot's
// partly covered corner pixel put on the page through a picture can end
// one level of grey away from the same dot drawn directly).
TEST(ObjectPictureCache, TheFirstPaintKeepsPicturesThatMatchObjectsDrawingThemselves)
{
    REQUIRE_DISPLAY();
    EditorAidsGuard aids;
    aids->ShowGrid = false;
    aids->ShowRulerGuides = false;
    PictureSite s;
    bool (*const outlines)() = CDocumentSettings::ShowTableCellOutlines;
    CDocumentSettings::ShowTableCellOutlines = [] { return false; };
    auto* table = s.site.site.Add(new CWebTable(wxRect(20, 150, 240, 90)));
    table->BorderWidth = 0;
    table->m_columns = 3;
    table->m_rows = 2;
    table->AllocateTable();
    table->ResizeTable();
    table->View = s.site.site.view;
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 2; ++r)
            table->GetCell(c, r)->Buffer().AddParagraph(wxString::Format("Cell %d %d", c, r));
    const size_t objects = s.site.site.Page().Objects.size();

    s.Pictures().Enable(false);
    s.Paint();
    const wxImage direct = s.Paint();
    s.Pictures().Enable(true);
    const wxImage first = s.Paint();
    EXPECT_EQ(s.Pictures().GetReusedCount(), 0);
    EXPECT_GE(static_cast<size_t>(s.Pictures().GetDrawnCount()), objects - 1);
    const wxImage second = s.Paint();
    EXPECT_EQ(s.Pictures().GetDrawnCount(), 0);
    EXPECT_GE(static_cast<size_t>(s.Pictures().GetReusedCount()), objects - 1);
    EXPECT_EQ(PictureDifference(first, direct), "");
    EXPECT_EQ(PictureDifference(second, direct), "");
    CDocumentSettings::ShowTableCellOutlines = outlines;
}

// A shape that counts how often its record is written.
class CountingShape : public CWebShape
{
public:
    explicit CountingShape(const wxRect& rect)
        : CWebShape(rect)
    {
        FillKind = FillSolid;
        BackgroundColor = PictureGreen;
        ShapeBorderWidth = 0;
    }
    bool Serialize(wxSerialize& archive) override
    {
        ++written;
        return CWebShape::Serialize(archive);
    }
    int written = 0;
};

// A paint writes no object's record while the objects keep their
// revisions; an object edited, or moved, has its own record written again
// once, and its picture stays valid after a move alone.
TEST(ObjectPictureCache, RecordsAreWrittenOnlyForObjectsChangedOrMoved)
{
    REQUIRE_DISPLAY();
    EditorAidsGuard aids;
    aids->ShowGrid = false;
    aids->ShowRulerGuides = false;
    PictureSite s;
    std::vector<CountingShape*> shapes;
    for (int i = 0; i < 12; ++i)
    {
        shapes.push_back(s.site.site.Add(new CountingShape(wxRect(20 + 45 * (i % 6), 230 + 35 * (i / 6), 40, 30))));
        shapes.back()->View = s.site.site.view;
    }
    // The history starts as the page is shown.
    s.site.site.Page().CheckPoint();
    const auto written = [&] {
        int sum = 0;
        for (CountingShape* shape : shapes)
            sum += std::exchange(shape->written, 0);
        return sum;
    };
    s.Paint();
    s.Paint();
    written();
    for (int paint = 0; paint < 3; ++paint)
    {
        s.Paint();
        EXPECT_EQ(written(), 0) << "paint " << paint;
        EXPECT_EQ(s.Pictures().GetRecordsWritten(), 0) << "paint " << paint;
        EXPECT_EQ(s.Pictures().GetDrawnCount(), 0) << "paint " << paint;
    }

    // An edit and its undo step: that shape alone is written again (by the
    // step, and by the paint to tell its record changed).
    shapes[3]->BackgroundColor = PictureRed;
    s.site.site.Page().CheckPoint();
    written();
    const wxImage edited = s.Paint();
    EXPECT_EQ(shapes[3]->written, 1);
    EXPECT_EQ(written(), 1);
    EXPECT_EQ(s.Pictures().GetDrawnCount(), 1);
    EXPECT_EQ(PictureDifference(edited, s.PaintAfresh(1)), "");

    // A move: written once more, its picture put at the new place.
    s.Paint();
    s.Paint();
    written();
    shapes[5]->Rect.Offset(3, 4);
    s.site.site.Page().CheckPoint();
    written();
    const wxImage moved = s.Paint();
    EXPECT_EQ(written(), 1);
    EXPECT_EQ(s.Pictures().GetDrawnCount(), 0);
    s.Paint();
    EXPECT_EQ(written(), 0);
    EXPECT_EQ(PictureDifference(moved, s.PaintAfresh(2)), "");
}

// Many large objects stacked on one page: the pictures all of them keep
// after the first paint stay within one bound, counted as they are made
// (the heap in use is measured, not only the cache's own count), and the
// objects past it draw themselves: the page shows the same pixels as every
// object drawing itself. Without the bound 16 such shapes keep 520 MB.
TEST(ObjectPictureCache, AllPicturesTogetherStayWithinOneBound)
{
    REQUIRE_DISPLAY();
    EditorAidsGuard aids;
    aids->ShowGrid = false;
    aids->ShowRulerGuides = false;
    PictureSite s;
    constexpr int Shapes = 16;
    for (int i = 0; i < Shapes; ++i)
    {
        auto* shape = s.site.site.Add(SolidShape(wxRect(i, i, 2870, 2870), i % 2 ? PictureBlue : PictureGreen));
        shape->View = s.site.site.view;
    }
    s.Pictures().Enable(false);
    const wxImage direct = s.Paint();
    s.Pictures().Enable(true);

    const auto heapInUse = [] {
        const struct mallinfo2 info = mallinfo2();
        return static_cast<long long>(info.uordblks + info.hblkhd);
    };
    const long long before = heapInUse();
    const wxImage first = s.Paint();
    const long long grown = heapInUse() - before;
    const long long bound = CObjectPictureCache::MaxKeptBytes;
    EXPECT_LE(s.Pictures().GetKeptBytes(), bound);
    EXPECT_GT(s.Pictures().GetKeptBytes(), bound / 2) << "pictures are still kept up to the bound";
    // The bound and a little more for everything else one paint keeps.
    EXPECT_LE(grown, bound + 48LL * 1024 * 1024) << grown / (1024 * 1024) << " MB kept";
    EXPECT_EQ(PictureDifference(first, direct), "");

    // Painted again: the pictures kept are shown, the others draw
    // themselves again, and nothing grows.
    const wxImage second = s.Paint();
    EXPECT_GT(s.Pictures().GetReusedCount(), 0);
    EXPECT_GE(s.Pictures().GetDrawnCount(), Shapes - 4);
    EXPECT_LE(heapInUse() - before, bound + 48LL * 1024 * 1024);
    EXPECT_EQ(PictureDifference(second, direct), "");
    s.Pictures().Clear();
    EXPECT_EQ(s.Pictures().GetKeptBytes(), 0);
}

// More large shapes than the bound holds (four of the five fit): the
// pictures made in a paint stay for the paints after it, so that at most
// one shape draws itself each time and none draws onto a new picture.
// Then the five leave the page and four others come: the pictures dropped
// to make room for them give their bytes back, and the four are painted
// from their pictures from then on.
TEST(ObjectPictureCache, PicturesOverTheBoundAreNotMadeAgainAtEveryPaint)
{
    REQUIRE_DISPLAY();
    EditorAidsGuard aids;
    aids->ShowGrid = false;
    aids->ShowRulerGuides = false;
    PictureSite s;
    const auto addShapes = [&s](int count, const wxColour& colour) {
        std::vector<CWebShape*> shapes;
        for (int i = 0; i < count; ++i)
        {
            shapes.push_back(s.site.site.Add(SolidShape(wxRect(i, i, 2870, 2870), colour)));
            shapes.back()->View = s.site.site.view;
        }
        return shapes;
    };
    const int own = static_cast<int>(s.site.site.Page().Objects.size());
    const std::vector<CWebShape*> first = addShapes(5, PictureBlue);
    s.Paint();
    EXPECT_EQ(s.Pictures().GetDrawnCount(), own + 5);
    const long long kept = s.Pictures().GetKeptBytes();
    for (int paint = 0; paint < 3; ++paint)
    {
        SCOPED_TRACE(paint);
        s.Paint();
        EXPECT_EQ(s.Pictures().GetDrawnCount(), 1);
        EXPECT_EQ(s.Pictures().GetReusedCount(), own + 4);
        EXPECT_EQ(s.Pictures().GetKeptBytes(), kept);
    }

    std::vector<std::unique_ptr<CWebShape>> gone;
    for (CWebShape* shape : first)
    {
        ASSERT_TRUE(s.site.site.doc.Remove(s.site.site.item, shape));
        gone.emplace_back(shape);
    }
    addShapes(4, PictureGreen);
    s.Paint();
    EXPECT_EQ(s.Pictures().GetDrawnCount(), 4);
    EXPECT_LE(s.Pictures().GetKeptBytes(), CObjectPictureCache::MaxKeptBytes);
    for (int paint = 0; paint < 2; ++paint)
    {
        SCOPED_TRACE(paint);
        s.Paint();
        EXPECT_EQ(s.Pictures().GetDrawnCount(), 0);
        EXPECT_EQ(s.Pictures().GetReusedCount(), own + 4);
    }
    s.Pictures().Clear();
}
