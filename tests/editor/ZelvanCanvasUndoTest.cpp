// Undo and redo of the canvas across every kind of edit: the saved page
// after an undo is byte for byte the page before the edit, and every edit
// is one step that also marks the site modified.

#include "editor/CanvasEditSite.h"
#include "html/HtmlRichTextCtrl.h"

#include "document/GuideLine.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
struct CanvasUndoCase
{
    const char* name;
    // Before the first snapshot: the state the edit starts from.
    std::function<void(CanvasEditSite&)> prepare;
    // The selection (indexes into the page's objects) and the edit.
    std::vector<int> selection;
    std::function<void(CanvasEditSite&)> edit;
};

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
        ASSERT_NE(after, before) << "the edit changed nothing";
        EXPECT_TRUE(s.site.doc.IsModified());
        EXPECT_EQ(s.site.Page().UndoList.size(), steps + 1);
        EXPECT_TRUE(s.UpdateEnabled(wxID_UNDO, true));
        EXPECT_FALSE(s.UpdateEnabled(wxID_REDO, false));

        s.Undo();
        EXPECT_EQ(s.Bytes(), before);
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
    s.site.canvas->m_bTabOrderMode = true;
    s.site.canvas->m_bEditPointsMode = true;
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
    for (int i = 0; i < 300; ++i)
        s.Key(WXK_RIGHT);
    EXPECT_EQ(s.objects[0]->Rect.x, 310);
    int undone = 0;
    while (s.UpdateEnabled(wxID_UNDO, true) && undone < 400)
    {
        s.Undo();
        ++undone;
    }
    EXPECT_EQ(undone, 255);
    EXPECT_EQ(s.site.Page().Objects[0]->Rect.x, 310 - 255);
}

TEST(ZelvanCanvasUndo, WhileEditingInPlaceUndoIsTheEditorsOwn)
{
    REQUIRE_DISPLAY();
    CanvasEditSite s;
    s.Baseline();
    s.Select({s.objects[0]});
    s.Key(WXK_RIGHT);
    const PageBytes edited = s.Bytes();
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
    EXPECT_EQ(s.Selection(), std::vector<CZelvanObject*>{s.objects[0]});
}

// Undo in tab-order mode takes back the edit made before it: ending the mode
// on the way takes no step of its own. Numbers given in the mode that no
// step holds yet become one step, which that Undo takes back.
TEST(ZelvanCanvasUndo, UndoInTabOrderModeTakesBackTheLastEdit)
{
    REQUIRE_DISPLAY();
    CanvasEditSite s;
    s.site.Add(new CWebForm(wxRect(300, 10, 100, 100)));
    s.Baseline();
    CZelvanPage& page = s.site.Page();
    auto setTabOrder = [&] {
        s.Select({page.Objects.back()});
        wxCommandEvent event(wxEVT_MENU, 12244);
        s.site.canvas->OnSetTabOrder(event);
        ASSERT_TRUE(s.site.canvas->m_bTabOrderMode);
    };

    setTabOrder();
    const PageBytes before = s.Bytes();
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
    page.Objects[0]->TabIndex = "1";
    const PageBytes numbered = s.Bytes();
    s.Undo();
    EXPECT_EQ(page.UndoList.size(), steps);
    EXPECT_EQ(s.Bytes(), guided) << "the numbers are taken back, the guide stays";
    s.Redo();
    EXPECT_EQ(s.Bytes(), numbered);
}
