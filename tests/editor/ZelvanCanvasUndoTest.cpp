// Undo and redo of the canvas across every kind of edit: the saved page
// after an undo is byte for byte the page before the edit, and every edit
// is one step that also marks the site modified.

#include "editor/CanvasEditSite.h"
#include "support/ScratchEnvironment.h"
#include "html/HtmlRichTextCtrl.h"
#include "objects/graphics/WebShape.h"

#include <wx/dcclient.h>
#include <wx/dcmemory.h>

#include "support/PixelProbe.h"

#include "document/GuideLine.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
// One row of the undo test. The edit must change the page's saved bytes and take exactly one step,
// and prepare may be null when the starting page will do.
struct CanvasUndoCase
{
    const char* name;
    // Before the first snapshot: the state the edit starts from.
    std::function<void(CanvasEditSite&)> prepare;
    // The selection (indexes into the page's objects) and the edit.
    std::vector<int> selection;
    std::function<void(CanvasEditSite&)> edit;
};

// Puts all the objects into one group by hand, before the first snapshot, so that ungrouping has
// something to undo and is the only step counted.
void CanvasUndoGroupAll(CanvasEditSite& s)
{
    for (CZelvanObject* object : s.objects)
        object->GroupID = 4;
}

void CanvasUndoLockAll(CanvasEditSite& s)
{
    for (CZelvanObject* object : s.objects)
        object->Locked = true;
}

const std::vector<CanvasUndoCase>& CanvasUndoCases()
{
    // The edits arrive by different routes: menu commands, handlers called directly and key
    // presses. Selections hold indexes and not pointers, because the table is built once while
    // each case gets a new site. To front takes the first object and to back the last, so both
    // really change the order.
    static const std::vector<CanvasUndoCase> cases{
        {"group", nullptr, {0, 1}, [](CanvasEditSite& s) { EXPECT_TRUE(s.Command(12238)); }},
        {"ungroup", CanvasUndoGroupAll, {0, 2}, [](CanvasEditSite& s) { EXPECT_TRUE(s.Command(12239)); }},
        {"lock", nullptr, {1},
         [](CanvasEditSite& s) {
             wxCommandEvent event;
             s.site.canvas->OnLock(event);
         }},
        {"lock all", nullptr, {},
         [](CanvasEditSite& s) {
             wxCommandEvent event;
             s.site.canvas->OnLockAll(event);
         }},
        {"unlock all", CanvasUndoLockAll, {},
         [](CanvasEditSite& s) {
             wxCommandEvent event;
             s.site.canvas->OnUnlockAll(event);
         }},
        {"move to front", nullptr, {0}, [](CanvasEditSite& s) { EXPECT_TRUE(s.Command(12198)); }},
        {"move to back", nullptr, {2}, [](CanvasEditSite& s) { EXPECT_TRUE(s.Command(12199)); }},
        {"move forward", nullptr, {1}, [](CanvasEditSite& s) { EXPECT_TRUE(s.Command(12200)); }},
        {"move back", nullptr, {1}, [](CanvasEditSite& s) { EXPECT_TRUE(s.Command(12201)); }},
        {"align lefts", nullptr, {0, 1, 2}, [](CanvasEditSite& s) { s.site.canvas->OnAlign(12000); }},
        {"align same size", nullptr, {0, 1}, [](CanvasEditSite& s) { s.site.canvas->OnAlign(12006); }},
        {"space across", nullptr, {0, 1, 2}, [](CanvasEditSite& s) { s.site.canvas->OnAlignSpace(12011); }},
        {"centre vertically", nullptr, {1},
         [](CanvasEditSite& s) {
             wxCommandEvent event;
             s.site.canvas->OnAlignVertical(event);
         }},
        {"nudge right", nullptr, {0, 1}, [](CanvasEditSite& s) { EXPECT_FALSE(s.Key(WXK_RIGHT)); }},
        {"resize down", nullptr, {2}, [](CanvasEditSite& s) { EXPECT_FALSE(s.Key(WXK_DOWN, true)); }},
        {"delete key", nullptr, {0, 2}, [](CanvasEditSite& s) { EXPECT_FALSE(s.Key(WXK_DELETE)); }},
        {"add guide", nullptr, {}, [](CanvasEditSite& s) { EXPECT_TRUE(s.Command(12115)); }},
        {"clear guides",
         [](CanvasEditSite& s) {
             // The guides are added to the page directly, without a step of their own, and so
             // belong to the state that undo must bring back.
             s.site.Page().Guides.Add(CGuideLine(true, 40));
             s.site.Page().Guides.Add(CGuideLine(false, 70, true));
         },
         {},
         [](CanvasEditSite& s) { EXPECT_TRUE(s.Command(12118)); }},
    };
    return cases;
}
} // namespace

TEST(ZelvanCanvasUndo, EveryEditIsOneModifyingStepThatUndoAndRedoRestoreExactly)
{
    REQUIRE_DISPLAY();
    for (const CanvasUndoCase& c : CanvasUndoCases())
    {
        SCOPED_TRACE(c.name);
        CanvasEditSite s;
        if (c.prepare)
            c.prepare(s);
        // The baseline comes after prepare and before the bytes are read. Otherwise the prepared
        // state would not be the one that undo returns to.
        s.Baseline();
        const PageBytes before = s.Bytes();
        const size_t steps = s.site.Page().UndoList.size();
        EXPECT_FALSE(s.UpdateEnabled(wxID_UNDO, true));

        std::vector<CZelvanObject*> chosen;
        for (int index : c.selection)
            chosen.push_back(s.objects[static_cast<size_t>(index)]);
        s.Select(chosen);
        c.edit(s);
        const PageBytes after = s.Bytes();
        // A fatal check, since an edit without effect would make the byte comparisons after undo
        // and redo pass for no reason.
        ASSERT_NE(after, before) << "the edit changed nothing";
        EXPECT_TRUE(s.site.doc.IsModified());
        // A count of exactly one more catches an edit that records nothing as well as one that
        // records a step for each object it touches.
        EXPECT_EQ(s.site.Page().UndoList.size(), steps + 1);
        EXPECT_TRUE(s.UpdateEnabled(wxID_UNDO, true));
        EXPECT_FALSE(s.UpdateEnabled(wxID_REDO, false));

        s.Undo();
        EXPECT_EQ(s.Bytes(), before);
        // Undo rebuilds the page's objects, so pointers to the old ones must not remain in the
        // selection. The same holds for redo below.
        EXPECT_TRUE(s.Selection().empty());
        EXPECT_FALSE(s.UpdateEnabled(wxID_UNDO, true));
        EXPECT_TRUE(s.UpdateEnabled(wxID_REDO, false));

        s.Redo();
        EXPECT_EQ(s.Bytes(), after);
        EXPECT_TRUE(s.Selection().empty());
        EXPECT_FALSE(s.UpdateEnabled(wxID_REDO, false));
    }
}

TEST(ZelvanCanvasUndo, AChangeAfterUndoEndsRedo)
{
    REQUIRE_DISPLAY();
    CanvasEditSite s;
    s.Baseline();
    s.Select({s.objects[0]});
    s.Key(WXK_RIGHT);
    s.Undo();
    ASSERT_TRUE(s.UpdateEnabled(wxID_REDO, false));
    // Undo rebuilt the objects: only the page's own are valid now.
    s.Select({s.site.Page().Objects[1]});
    s.Key(WXK_DOWN);
    EXPECT_FALSE(s.UpdateEnabled(wxID_REDO, false));
    // The redo list is empty by now, so this must leave the page as it is: the object stays at y
    // 51, where the last key put it.
    s.Redo();
    EXPECT_EQ(s.site.Page().Objects[1]->Rect, wxRect(100, 51, 30, 30)) << "redo must not reload anything";
}

TEST(ZelvanCanvasUndo, UndoAtTheFirstStateStillResetsTheEditor)
{
    REQUIRE_DISPLAY();
    CanvasEditSite s;
    s.Baseline();
    const PageBytes before = s.Bytes();
    s.Select({s.objects[0], s.objects[1]});
    // Both modes are switched on by their flags alone, without changing the page, so the saved
    // bytes can still be compared.
    s.site.canvas->m_bTabOrderMode = true;
    s.site.canvas->m_bEditPointsMode = true;
    // There is no earlier state to return to, yet the call still clears the selection and ends
    // both modes, without marking the document as modified.
    s.Undo();
    EXPECT_EQ(s.Bytes(), before);
    EXPECT_TRUE(s.Selection().empty());
    EXPECT_FALSE(s.site.canvas->m_bTabOrderMode);
    EXPECT_FALSE(s.site.canvas->m_bEditPointsMode);
    EXPECT_FALSE(s.site.doc.IsModified());
}

TEST(ZelvanCanvasUndo, ThreeHundredNudgesLeave255UndoSteps)
{
    REQUIRE_DISPLAY();
    CanvasEditSite s;
    s.Baseline();
    s.Select({s.objects[0]});
    // Each key press moves the object one pixel and is a step of its own, so x goes from 10 to
    // 310.
    for (int i = 0; i < 300; ++i)
        s.Key(WXK_RIGHT);
    EXPECT_EQ(s.objects[0]->Rect.x, 310);
    int undone = 0;
    // The limit of 400 ends the loop even if undo were never disabled. The count then fails the
    // test instead of hanging it.
    while (s.UpdateEnabled(wxID_UNDO, true) && undone < 400)
    {
        s.Undo();
        ++undone;
    }
    EXPECT_EQ(undone, 255);
    // After 255 undos x is 55, not the original 10: the first 45 of the 300 nudges can no longer
    // be taken back. The object is read from the page because undo has replaced the one in
    // s.objects.
    EXPECT_EQ(s.site.Page().Objects[0]->Rect.x, 310 - 255);
}

TEST(ZelvanCanvasUndo, WhileEditingInPlaceUndoIsTheEditorsOwn)
{
    REQUIRE_DISPLAY();
    CanvasEditSite s;
    s.Baseline();
    s.Select({s.objects[0]});
    // A page edit is made first so that the page has a step of its own, which an undo sent to the
    // wrong place would take back.
    s.Key(WXK_RIGHT);
    const PageBytes edited = s.Bytes();
    // The canvas is the editor's parent window, so wxWidgets destroys the editor with it and the
    // test does not delete it.
    auto* editor = new CHtmlRichTextCtrl(s.site.canvas, wxID_ANY, wxEmptyString, wxPoint(10, 10), wxSize(200, 80));
    s.site.canvas->m_pEditor = editor;
    editor->Show();
    ASSERT_TRUE(s.site.canvas->InEditMode());
    editor->SetFocus();
    editor->WriteText("typed");
    ASSERT_TRUE(editor->CanUndo());

    EXPECT_TRUE(s.UpdateEnabled(wxID_UNDO, true));
    EXPECT_FALSE(s.UpdateEnabled(wxID_REDO, false));
    s.Undo();
    EXPECT_EQ(editor->GetValue(), "");
    EXPECT_TRUE(s.UpdateEnabled(wxID_REDO, false));
    EXPECT_EQ(s.Bytes(), edited) << "the page's snapshots are left alone";
    // The two entries are the baseline and the nudge. Neither the typing nor its undo has added to
    // them or taken one away.
    EXPECT_EQ(s.site.Page().UndoList.size(), 2u);
    EXPECT_TRUE(s.site.Page().RedoList.empty());
    s.Redo();
    EXPECT_EQ(editor->GetValue(), "typed");

    // Backspace in the editor walks on instead of deleting objects.
    // (Selecting through the view would end the editing first.)
    s.site.view->m_selection.Clear();
    s.site.view->m_selection.Append(s.objects[1]);
    ASSERT_TRUE(s.site.canvas->InEditMode());
    EXPECT_FALSE(s.Key(WXK_BACK));
    EXPECT_FALSE(s.site.canvas->InEditMode());
    EXPECT_EQ(s.site.Page().Objects.size(), 3u);
    // The selection has moved from the second object to the first, and the three objects are all
    // still on the page.
    EXPECT_EQ(s.Selection(), std::vector<CZelvanObject*>{s.objects[0]});
}

// Undo in tab-order mode takes back the edit made before it: ending the mode
// on the way takes no step of its own. Numbers given in the mode that no
// step holds yet become one step, which that Undo takes back.
TEST(ZelvanCanvasUndo, UndoInTabOrderModeTakesBackTheLastEdit)
{
    REQUIRE_DISPLAY();
    CanvasEditSite s;
    // The form is added before the baseline, so it is part of the first state and is still there
    // after each undo.
    s.site.Add(new CWebForm(wxRect(300, 10, 100, 100)));
    s.Baseline();
    CZelvanPage& page = s.site.Page();
    // Enters the mode with the page's last object selected, which at first is the form added
    // above. The object is looked up on each call because undo replaces the page's objects, so a
    // pointer kept from the first call would not do for the second.
    auto setTabOrder = [&] {
        s.Select({page.Objects.back()});
        wxCommandEvent event(wxEVT_MENU, 12244);
        s.site.canvas->OnSetTabOrder(event);
        ASSERT_TRUE(s.site.canvas->m_bTabOrderMode);
    };

    setTabOrder();
    const PageBytes before = s.Bytes();
    // The guide is added while the mode is on, so the undo that follows has to end the mode and
    // take back the guide in one go.
    EXPECT_TRUE(s.Command(12115));
    const PageBytes guided = s.Bytes();
    ASSERT_NE(guided, before);
    s.Undo();
    EXPECT_FALSE(s.site.canvas->m_bTabOrderMode);
    EXPECT_EQ(s.Bytes(), before) << "the guide is taken back";
    s.Redo();
    EXPECT_EQ(s.Bytes(), guided);

    setTabOrder();
    const size_t steps = page.UndoList.size();
    // The number is written straight into the object, without a checkpoint, so no step holds it
    // when undo is called.
    page.Objects[0]->TabIndex = "1";
    const PageBytes numbered = s.Bytes();
    s.Undo();
    // The numbers became a step when the mode ended, and undo then took that step away, so the
    // count is back where it was. Redo can bring the numbers back because they were recorded.
    EXPECT_EQ(page.UndoList.size(), steps);
    EXPECT_EQ(s.Bytes(), guided) << "the numbers are taken back, the guide stays";
    s.Redo();
    EXPECT_EQ(s.Bytes(), numbered);
}

namespace
{
// A shown canvas with six solid shapes, two of them (far apart) grouped.
struct UndoRepaintSite
{
    // The site is set up so that the window can be compared pixel by pixel. Its first checkpoint
    // is taken at the end, after the shapes, groups and colours are in place, so each test edit
    // starts from one step.
    UndoRepaintSite()
        : site(true, wxSize(600, 400))
    {
        kinds.Add(MakeObjectKind<CWebShape>(NoToolID, "Shape", 0, nullptr), "CWebShape");
        aids->ShowRulerGuides = true;
        aids->RulerGuidesOnTop = true;
        aids->ShowGrid = false;
        aids->ShowOutlines = false;
        site.Page().BackgroundColor = wxColour(250, 250, 240);
        const wxColour colours[] = {wxColour(220, 30, 30), wxColour(30, 30, 220), wxColour(30, 180, 30),
                                    wxColour(240, 220, 20), wxColour(160, 40, 160), wxColour(20, 160, 160)};
        // The third shape overlaps the first two: it spans x 60 to 130 and y 50 to 80. A partial
        // repaint there must redraw its neighbours in the right order. The fourth, at 450, 300,
        // touches none of the others and serves as the far object.
        const wxRect rects[] = {wxRect(20, 20, 60, 40),  wxRect(120, 30, 50, 50),  wxRect(60, 50, 70, 30),
                                wxRect(450, 300, 60, 40), wxRect(300, 150, 40, 90), wxRect(480, 40, 50, 30)};
        for (size_t i = 0; i < 6; ++i)
        {
            auto* shape = new CWebShape(rects[i]);
            shape->FillKind = CWebShape::FillSolid;
            shape->BackgroundColor = colours[i];
            shape->ShapeBorderWidth = 0;
            shape->Name = wxString::Format("Shape%zu", i + 1);
            objects.push_back(site.Add(shape));
        }
        // Objects 0 and 5 lie at opposite sides, so their group spans from x 20 to 530.
        objects[0]->GroupID = 7;
        objects[5]->GroupID = 7;
        // The update region is valid only while a paint event is handled, so it is noted here.
        // Skip lets the canvas's own handler run afterwards; without it nothing would be drawn.
        site.canvas->Bind(wxEVT_PAINT, [this](wxPaintEvent& event) {
            painted.Union(site.canvas->GetUpdateRegion().GetBox());
            event.Skip();
        });
        CBaseTool::g_toolType = 16000;
        Shown();
        site.Page().CheckPoint();
    }

    // Every pending paint done; the area painted since the last call.
    wxRect Shown()
    {
        // The recorded area is emptied first, so the result covers this call alone. The second
        // Update carries out paints that were requested while Yield handled pending events.
        painted = wxRect();
        site.canvas->Update();
        wxTheApp->Yield(true);
        site.canvas->Update();
        return painted;
    }

    // What the canvas shows, read back from the window.
    wxImage Grab() { return site.Grab(); }

    // The whole canvas painted again with no picture kept.
    wxImage Afresh()
    {
        // With the kept pictures cleared, the objects have to be drawn from their present state,
        // which makes the result a reference for the partial repaint. It also paints the whole
        // canvas, so the area of an earlier repaint must be read before this is called.
        site.view->m_pictures.Clear();
        site.canvas->Refresh();
        Shown();
        return Grab();
    }

    void Select(const std::vector<int>& chosen)
    {
        site.view->m_selection.Clear();
        // The indexes refer to the page's current objects. The closing Refresh and Shown settle
        // the selection marks on screen before a picture is taken.
        for (int index : chosen)
            site.view->Select(site.Page().Objects[static_cast<size_t>(index)], true);
        site.canvas->Refresh();
        Shown();
    }

    bool Key(int code, bool command = false)
    {
        wxKeyEvent event(wxEVT_KEY_DOWN);
        event.m_keyCode = code;
        event.SetControlDown(command);
        event.SetEventObject(site.canvas);
        // The event goes through the canvas's event handler, so the nudge and delete cases take
        // the canvas's normal key handling.
        return site.canvas->GetEventHandler()->ProcessEvent(event);
    }

    void Command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(site.canvas);
        site.canvas->GetEventHandler()->ProcessEvent(event);
    }

    // The guard and the object kinds are declared before the site. They are therefore constructed
    // first and destroyed after it, and stay in place while the site and its canvas are taken
    // down.
    EditorAidsGuard aids;
    TestObjectKinds kinds;
    EditorTestSite site;
    std::vector<CZelvanObject*> objects;
    wxRect painted;
};
} // namespace

// Undo and redo repaint only where the page changed when it kept its own
// properties and its objects' order; what the canvas then shows is, pixel
// for pixel, the page painted afresh.
TEST(ZelvanCanvasUndo, TheRepaintAfterUndoAndRedoShowsThePageAsDrawnAfresh)
{
    REQUIRE_DISPLAY();
    // The flag onlyTheChange asks for a second check, that the far object's area was not painted.
    // It is set for the cases that change one object in place, and left off where order, number of
    // objects, a group or the page itself is involved.
    struct RepaintCase
    {
        const char* name;
        std::vector<int> selection;
        std::function<void(UndoRepaintSite&)> edit;
        // The objects away from the change are left unpainted.
        bool onlyTheChange;
    };
    const RepaintCase cases[] = {
        {"nudge", {1}, [](UndoRepaintSite& s) { s.Key(WXK_RIGHT); }, true},
        {"resize", {2}, [](UndoRepaintSite& s) { s.Key(WXK_DOWN, true); }, true},
        {"property",
         {1},
         [](UndoRepaintSite& s) {
             // The property is set without a dialog, so the test itself has to invalidate the
             // object and take the checkpoint that a command would otherwise record.
             static_cast<CWebShape*>(s.site.Page().Objects[1])->BackgroundColor = *wxBLACK;
             s.site.Page().Objects[1]->Invalidate();
             s.site.Page().CheckPoint();
         },
         true},
        // The group's one tracker spans from one member to the other.
        {"group nudged", {0, 5}, [](UndoRepaintSite& s) { s.Key(WXK_DOWN); }, false},
        {"delete", {2}, [](UndoRepaintSite& s) { s.Key(WXK_DELETE); }, false},
        {"to front", {0}, [](UndoRepaintSite& s) { s.Command(12198); }, false},
        {"page colour",
         {},
         [](UndoRepaintSite& s) {
             s.site.Page().BackgroundColor = wxColour(200, 220, 250);
             s.site.Page().CheckPoint();
         },
         false},
        {"guide", {}, [](UndoRepaintSite& s) { s.Command(12115); }, false},
    };
    for (const RepaintCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        UndoRepaintSite s;
        s.Select(c.selection);
        const wxImage before = s.Grab();
        c.edit(s);
        // Two entries are the site's first checkpoint and the edit, so the single undo below
        // returns exactly to the starting page.
        ASSERT_EQ(s.site.Page().UndoList.size(), 2u);
        s.Shown();
        // Drawing afresh also leaves the window fully up to date, so the undo's repaint starts
        // from a correct picture of the edited page.
        const wxImage edited = s.Afresh();
        ASSERT_FALSE(SamePicture(edited, before)) << "the edit shows no change";

        // Undo has to run first: the redo pass depends on the step that the undo pass has just
        // taken back.
        for (const bool undo : {true, false})
        {
            SCOPED_TRACE(undo ? "undo" : "redo");
            wxCommandEvent event(wxEVT_MENU, undo ? wxID_UNDO : wxID_REDO);
            if (undo)
                s.site.canvas->OnUndo(event);
            else
                s.site.canvas->OnRedo(event);
            // The painted area is stored before Grab and Afresh run, since Afresh repaints the
            // whole canvas and would overwrite it.
            const wxRect painted = s.Shown();
            const wxImage shown = s.Grab();
            // The picture left by the partial repaint was grabbed first and is compared with a
            // full redraw of the same state. A stale area, such as an old object position, would
            // make the two differ.
            EXPECT_TRUE(SamePicture(shown, s.Afresh()));
            // The far object is not painted again.
            if (c.onlyTheChange)
                EXPECT_FALSE(painted.Intersects(s.objects[3]->Rect)) << "painted " << painted.x << "," << painted.y
                                                                    << " " << painted.width << "x" << painted.height;
        }
    }
}
