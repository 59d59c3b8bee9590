/*
 * Sends Edit, Align and Object commands to a real main frame and checks what each leaves behind on
 * the page, in the selection, in the inspector, in the undo list and in the modified flag. A test
 * opens the frame, wraps it in a ShownSite that supplies the view, the document and the shown
 * page, adds objects, selects them and then runs the command by its id. Selection has to come
 * before the command, because both the enabled state and the effect depend on it. The current tool
 * is a static shared by the tests, so a test that changes it has to bring it back to 16000, the
 * select tool.
 */
#include "mainframe/MainFrameFixture.h"
#include "html/HtmlRichTextCtrl.h"
#include "support/TestSupport.h"

#include "dialogs/ObjectHtmlDlg.h"
#include "document/ZelvanPage.h"
#include "editor/BaseTool.h"
#include "dialogs/CommandIds.h"
#include "mainframe/ObjectManagerDlg.h"
#include "site/SiteManagerDlg.h"

#include <wx/msgdlg.h>
#include <wx/propgrid/manager.h>
#include <wx/testing.h>
#include <wx/treectrl.h>

namespace
{
// Joins the names in list order, so one string comparison checks which objects are left and how
// they are stacked. A page without objects gives an empty string.
wxString Names(const CZelvanPageItem* item)
{
    wxString names;
    for (CZelvanObject* object : item->Page.Objects)
        names << (names.empty() ? "" : ",") << object->Name;
    return names;
}

// The rows the inspector shows belong to the page (no object is shown) and
// a change reaches it.
void ExpectInspectorOnPage(CMainFrame* frame, CZelvanPageItem* item, long width)
{
    // With no object shown, the Width row looked up below can only be the page's own.
    EXPECT_EQ(frame->m_pPropertyObject, nullptr);
    item->Page.AutomaticPageSize = false;
    // The change goes in through the grid, as a user's edit would, and is then read back from the
    // page. Callers within one test pass a different width each time (801, 802, 803, 804), so a
    // value left by an earlier call cannot satisfy the check.
    frame->m_pPropertyGrid->GetGrid()->ChangePropertyValue("Width", width);
    EXPECT_EQ(item->Page.PageSize.GetWidth(), width);
}
} // namespace

TEST_F(MainFrameTest, DeleteCommandRemovesTheUnlockedSelectionAndRefillsTheInspector)
{
    REQUIRE_DISPLAY();
    CMainFrame* frame = OpenFrame();
    ShownSite site(frame);
    CZelvanObject* locked = site.Add(new CZelvanObject(wxRect(0, 0, 10, 10)), "Locked");
    CZelvanObject* loose = site.Add(new CZelvanObject(wxRect(0, 20, 10, 10)), "Loose");
    site.Add(new CZelvanObject(wxRect(0, 40, 10, 10)), "Other");
    locked->Locked = true;
    // Nothing is selected yet, so Delete is disabled although the page holds objects.
    EXPECT_FALSE(UpdateUi(frame, wxID_DELETE).enabled);

    // While a text is edited the key belongs to the editor.
    site.view->Select(loose, false);
    // Setting m_pEditor by hand puts the canvas into in-place editing without a text object. Loose
    // stays selected, so a Delete that reached the page would show in the names.
    auto* editor = new CHtmlRichTextCtrl(frame->m_pCanvas, wxID_ANY, "", wxPoint(0, 0), wxSize(200, 100));
    frame->m_pCanvas->m_pEditor = editor;
    EXPECT_TRUE(UpdateUi(frame, wxID_DELETE).enabled);
    Command(frame, wxID_DELETE);
    EXPECT_EQ(Names(site.item), "Locked,Loose,Other");
    // Editing has to end here; otherwise the next Delete would go to the editor again.
    frame->m_pCanvas->KillEditFocus();

    // The locked object is selected first, which makes it the one the inspector shows. Delete then
    // removes Loose alone but still has to empty the selection and turn the inspector to the page.
    site.view->Select(locked, false);
    site.view->Select(loose, true);
    ASSERT_EQ(frame->m_pPropertyObject, locked);
    ASSERT_TRUE(UpdateUi(frame, wxID_DELETE).enabled);
    // A tool other than 16000, so that the switch back to the select tool can be seen after the
    // command.
    CBaseTool::g_toolType = 16003;
    // The flag is cleared and the undo steps are counted after the setup, so the checks below
    // measure the command alone.
    site.doc.Modify(false);
    const size_t steps = site.item->Page.UndoList.size();
    Command(frame, wxID_DELETE);
    EXPECT_EQ(Names(site.item), "Locked,Other");
    EXPECT_TRUE(site.view->m_selection.IsEmpty());
    EXPECT_EQ(CBaseTool::g_toolType, 16000);
    EXPECT_EQ(site.item->Page.UndoList.size(), steps + 1);
    EXPECT_TRUE(site.doc.IsModified());
    EXPECT_FALSE(UpdateUi(frame, wxID_DELETE).enabled);
    ExpectInspectorOnPage(frame, site.item, 901);
}

TEST_F(MainFrameTest, UndoAndRedoReloadThePageAndLeaveNoShownObjectBehind)
{
    REQUIRE_DISPLAY();
    CMainFrame* frame = OpenFrame();
    ShownSite site(frame);
    // The first checkpoint records the empty page. It is a state to return to, not a change, so
    // Undo stays disabled until a second one exists.
    site.item->Page.CheckPoint();
    EXPECT_FALSE(UpdateUi(frame, ID_EDIT_UNDO).enabled);
    CZelvanObject* added = site.Add(new CZelvanObject(wxRect(0, 0, 10, 10)), "Added");
    site.item->Page.CheckPoint();
    // The object has to be shown in the inspector before the undo, since the point is that the
    // inspector lets go of it when the page is reloaded.
    site.view->Select(added, false);
    ASSERT_EQ(frame->m_pPropertyObject, added);

    ASSERT_TRUE(UpdateUi(frame, ID_EDIT_UNDO).enabled);
    EXPECT_FALSE(UpdateUi(frame, ID_EDIT_REDO).enabled);
    // The pointer added must not be used from here on: undo rebuilds the page's objects from the
    // snapshot.
    Command(frame, ID_EDIT_UNDO);
    EXPECT_EQ(Names(site.item), "");
    EXPECT_TRUE(site.view->m_selection.IsEmpty());
    EXPECT_TRUE(UpdateUi(frame, ID_EDIT_REDO).enabled);
    EXPECT_EQ(frame->m_pPropertyObject, nullptr);

    // Redo brings a new copy of the object; nothing is selected, and the
    // inspector's rows reach the page.
    Command(frame, ID_EDIT_REDO);
    EXPECT_EQ(Names(site.item), "Added");
    EXPECT_TRUE(site.view->m_selection.IsEmpty());
    EXPECT_FALSE(UpdateUi(frame, ID_EDIT_REDO).enabled);
    ExpectInspectorOnPage(frame, site.item, 950);
}

TEST_F(MainFrameTest, StackingCommandsReachTheCanvasWhileSomethingIsSelected)
{
    REQUIRE_DISPLAY();
    CMainFrame* frame = OpenFrame();
    ShownSite site(frame);
    CZelvanObject* a = site.Add(new CZelvanObject(wxRect(0, 0, 10, 10)), "A");
    site.Add(new CZelvanObject(wxRect(0, 0, 10, 10)), "B");
    // Relies on the stacking command ids being consecutive, from move to front up to move back.
    for (int id = ID_ALIGN_MOVE_TO_FRONT; id <= ID_ALIGN_MOVE_BACK; ++id)
        EXPECT_FALSE(UpdateUi(frame, id).enabled) << id;
    site.view->Select(a, false);
    EXPECT_TRUE(UpdateUi(frame, ID_ALIGN_MOVE_TO_FRONT).enabled);
    // The list runs from back to front, so A,B becomes B,A when A goes to the front. Moving it
    // back by one place restores A,B, because there are just two objects.
    Command(frame, ID_ALIGN_MOVE_TO_FRONT);
    EXPECT_EQ(Names(site.item), "B,A");
    Command(frame, ID_ALIGN_MOVE_BACK);
    EXPECT_EQ(Names(site.item), "A,B");
}

// Every way the user deletes objects and pages, each followed by an edit
// through the inspector. Run under valgrind it must be clean.
TEST_F(MainFrameTest, DeletingInEveryWayLeavesTheInspectorOnLiveRows)
{
    REQUIRE_DISPLAY();
    CMainFrame* frame = OpenFrame();
    frame->m_auiManager.GetPane("ObjectManager").Show();
    frame->m_auiManager.Update();
    ShownSite site(frame);
    // The page commands further down work from the site manager's tree, so it needs rows for this
    // site first.
    frame->RebuildSiteTree(site.doc);
    wxTreeCtrl* pages = frame->m_pSiteManager->m_pTree;
    CObjectManagerDlg* objects = frame->m_pObjectManager;
    auto add = [&](const wxString& name) { return site.Add(new CZelvanObject(wxRect(0, 0, 10, 10)), name); };
    // Records the page without objects, so that the undo list starts from a known state.
    site.item->Page.CheckPoint();

    // From the Object Manager.
    CZelvanObject* first = add("First");
    objects->Refresh(true);
    objects->SelectObject(first);
    ASSERT_EQ(frame->m_pPropertyObject, first);
    // The event goes to the Object Manager itself and not to the frame, so its own delete handler
    // is the one that runs.
    wxCommandEvent remove(wxEVT_MENU, wxID_DELETE);
    objects->ProcessWindowEvent(remove);
    ExpectInspectorOnPage(frame, site.item, 801);

    // With the Delete command.
    CZelvanObject* second = add("Second");
    site.view->Select(second, false);
    Command(frame, wxID_DELETE);
    ExpectInspectorOnPage(frame, site.item, 802);

    // By undoing the step that added it.
    CZelvanObject* third = add("Third");
    // Closes the step that added Third. The undo below takes back exactly this step, and the
    // object disappears while the inspector shows it.
    site.item->Page.CheckPoint();
    site.view->Select(third, false);
    Command(frame, ID_EDIT_UNDO);
    ExpectInspectorOnPage(frame, site.item, 803);

    // With the open page removed, its object shown.
    pages->SelectItem(pages->GetRootItem());
    Command(frame, ID_PAGE_ADD);
    // Adding a page also opens it, so the view now points to the new page. The check that follows
    // makes sure of that before the page is filled and removed.
    CZelvanPageItem* added = site.view->m_pPageItem;
    ASSERT_NE(added, site.item);
    // Put in through the document with the new page named, because this object belongs on that
    // page and not on site.item.
    CZelvanObject* fourth = new CZelvanObject(wxRect(0, 0, 10, 10));
    site.doc.Add(added, fourth);
    site.view->Select(fourth, false);
    ASSERT_EQ(frame->m_pPropertyObject, fourth);
    // Removing a page asks first, and the answer is Yes. Neither added nor fourth is touched
    // afterwards.
    wxTEST_DIALOG(Command(frame, ID_PAGE_REMOVE), wxExpectModal<wxMessageDialog>(wxID_YES));
    ASSERT_EQ(site.view->m_pPageItem, site.item);
    ExpectInspectorOnPage(frame, site.item, 804);
    EXPECT_EQ(objects->m_pTree->GetItemText(objects->m_pTree->GetRootItem()), "index");

    // The tree belongs to the frame and outlives the local site, so its rows are dropped while the
    // pages they stand for still exist.
    pages->DeleteAllItems();
}

TEST_F(MainFrameTest, AlignSpaceAndCentreMoveTheSelection)
{
    REQUIRE_DISPLAY();
    CMainFrame* frame = OpenFrame();
    ShownSite site(frame);
    // The centring cases measure against the page, so its size is fixed at 1000 by 800.
    site.item->Page.AutomaticPageSize = false;
    site.item->Page.PageSize = wxSize(1000, 800);
    struct Case
    {
        int id;
        std::vector<wxRect> before; // the last one is selected last
        std::vector<wxRect> after;
    };
    // The last selected box is the reference and keeps its place. 12001 lines up right edges: 40 +
    // 20 - 10 = 50. 12003 lines up bottoms: 60 + 30 - 10 = 80. 12007 matches vertical middles: 60
    // + (31 - 11) / 2 = 70. 12011 keeps the outer boxes and puts the middle one at 9 + 34 = 43,
    // where 9 is the last pixel column of the left box. The centring pair moves as one block: (800
    // - 30) / 2 = 385 and (1000 - 30) / 2 = 485, with the 20 pixels between the boxes kept.
    const std::vector<Case> cases = {
        {12000, {{5, 5, 10, 10}, {40, 60, 20, 30}}, {{40, 5, 10, 10}, {40, 60, 20, 30}}},
        {12001, {{5, 5, 10, 10}, {40, 60, 20, 30}}, {{50, 5, 10, 10}, {40, 60, 20, 30}}},
        {12003, {{5, 5, 10, 10}, {40, 60, 20, 30}}, {{5, 80, 10, 10}, {40, 60, 20, 30}}},
        {12006, {{5, 5, 10, 10}, {40, 60, 20, 30}}, {{5, 5, 20, 30}, {40, 60, 20, 30}}},
        {12007, {{5, 5, 10, 11}, {40, 60, 20, 31}}, {{5, 70, 10, 11}, {40, 60, 20, 31}}},
        {12008, {{5, 5, 11, 10}, {40, 60, 21, 30}}, {{45, 5, 11, 10}, {40, 60, 21, 30}}},
        // Gaps: free space 100 + 20 - 1 - 50 - 0 = 69 over two gaps, 34 each.
        {12011, {{100, 0, 20, 5}, {0, 0, 10, 5}, {30, 9, 20, 5}},
         {{100, 0, 20, 5}, {0, 0, 10, 5}, {43, 9, 20, 5}}},
        // The box 10..40 high centred on a page 800 high.
        {12009, {{0, 10, 5, 10}, {0, 30, 5, 10}}, {{0, 385, 5, 10}, {0, 405, 5, 10}}},
        {12010, {{10, 0, 10, 5}, {30, 0, 10, 5}}, {{485, 0, 10, 5}, {505, 0, 10, 5}}},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.id);
        std::vector<CZelvanObject*> objects;
        site.view->Select(nullptr, false);
        for (const wxRect& rect : test.before)
        {
            objects.push_back(site.Add(new CZelvanObject(rect), "Box"));
            // Adds to the selection in table order, which makes the last box of the row the
            // reference.
            site.view->Select(objects.back(), true);
        }
        site.doc.Modify(false);
        const size_t steps = site.item->Page.UndoList.size();
        ASSERT_TRUE(UpdateUi(frame, test.id).enabled);
        Command(frame, test.id);
        for (size_t i = 0; i < objects.size(); ++i)
            EXPECT_EQ(objects[i]->Rect, test.after[i]) << i;
        // However many boxes move, the command makes one undo step.
        EXPECT_EQ(site.item->Page.UndoList.size(), steps + 1);
        EXPECT_TRUE(site.doc.IsModified());
        // Each case needs an empty page. Removing an object from the document does not free it, so
        // the test deletes it, and only after the page has let go of it.
        for (CZelvanObject* object : objects)
        {
            site.doc.Remove(site.item, object);
            delete object;
        }
    }

    // One selected: alignment and spacing are disabled, centring is not.
    CZelvanObject* alone = site.Add(new CZelvanObject(wxRect(0, 0, 10, 10)), "Alone");
    site.view->Select(alone, false);
    EXPECT_FALSE(UpdateUi(frame, 12000).enabled);
    EXPECT_FALSE(UpdateUi(frame, 12011).enabled);
    // Centring measures against the page and not against another object, so one selected object is
    // enough.
    EXPECT_TRUE(UpdateUi(frame, 12009).enabled);
}

namespace
{
// Notes that the object HTML dialog opened and gives the object custom HTML.
class AnswerObjectHtml : public wxExpectModalBase<CObjectHtmlDlg>
{
public:
    // OnInvoked is const, so the note is written through a pointer to the caller's flag. The flag
    // has to outlive the dialog call.
    explicit AnswerObjectHtml(bool* shown) : m_shown(shown) {}

protected:
    int OnInvoked(CObjectHtmlDlg* dialog) const override
    {
        *m_shown = true;
        dialog->m_beforeTag = "<!-- before -->";
        return wxID_OK;
    }

private:
    bool* m_shown;
};
} // namespace

TEST_F(MainFrameTest, ObjectHtmlAndPropertiesOpenForOneObjectUnderTheSelectTool)
{
    REQUIRE_DISPLAY();
    CMainFrame* frame = OpenFrame();
    ShownSite site(frame);
    CZelvanObject* a = site.Add(new CZelvanObject(wxRect(0, 0, 10, 10)), "A");
    CZelvanObject* b = site.Add(new CZelvanObject(wxRect(0, 20, 10, 10)), "B");
    struct Case
    {
        std::vector<CZelvanObject*> selection;
        int tool;
        bool opens;
    };
    // One object under the select tool is the single combination that opens the dialog. It comes
    // last and uses b, so any HTML found on a would mean that an earlier case had opened it.
    const std::vector<Case> cases = {
        {{}, 16000, false},
        {{a, b}, 16000, false},
        {{a}, 16002, false},
        {{a}, 18000, false},
        {{b}, 16000, true},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(testing::Message() << test.selection.size() << " selected, tool " << test.tool);
        // The selection is set before the editor exists, because selecting ends in-place editing.
        site.view->Select(nullptr, false);
        for (CZelvanObject* object : test.selection)
            site.view->Select(object, true);
        CBaseTool::g_toolType = test.tool;
        // The enabled state follows the copy rule, whatever the tool.
        EXPECT_EQ(UpdateUi(frame, ID_OBJECT_HTML).enabled, !test.selection.empty());
        EXPECT_EQ(UpdateUi(frame, ID_PROPERTIES).enabled, !test.selection.empty());
        // A fresh editor for each case, since KillEditFocus at the end of the pass ends the
        // editing.
        auto* editor = new CHtmlRichTextCtrl(frame->m_pCanvas, wxID_ANY, "", wxPoint(0, 0), wxSize(200, 100));
        frame->m_pCanvas->m_pEditor = editor;
        site.doc.Modify(false);
        bool shown = false;
        // wxTEST_DIALOG reports a failure when the expected dialog does not come, so it wraps the
        // command only where one is due.
        if (test.opens)
        {
            wxTEST_DIALOG(Command(frame, ID_OBJECT_HTML), AnswerObjectHtml(&shown));
        }
        else
        {
            Command(frame, ID_OBJECT_HTML);
        }
        EXPECT_EQ(shown, test.opens);
        // In-place editing ends only when the dialog opens.
        EXPECT_EQ(frame->m_pCanvas->m_pEditor == nullptr, test.opens);
        EXPECT_EQ(site.doc.IsModified(), test.opens);
        frame->m_pCanvas->KillEditFocus();
        // The base object has no properties dialog: nothing opens, nothing
        // changes.
        Command(frame, ID_PROPERTIES);
    }
    EXPECT_EQ(b->BeforeTagHTML, "<!-- before -->");
    EXPECT_EQ(a->BeforeTagHTML, "");
    // The tool is shared by the whole program, so the select tool is put back for the tests that
    // follow.
    CBaseTool::g_toolType = 16000;
}

namespace
{
// Answers the question whether to save the changes with Cancel, noting that
// it was asked; the question may not come.
class NoteSaveQuestion : public wxExpectModal<wxMessageDialog>
{
public:
    explicit NoteSaveQuestion(bool* asked)
        : wxExpectModal<wxMessageDialog>(wxID_CANCEL)
        , m_asked(asked)
    {
        // Without this, wxTEST_DIALOG would count a missing question as a failure, yet its absence
        // is one of the two valid outcomes here.
        m_isOptional = true;
    }

protected:
    int OnInvoked(wxMessageDialog* dialog) const override
    {
        *m_asked = true;
        return wxExpectModal<wxMessageDialog>::OnInvoked(dialog);
    }

private:
    bool* m_asked;
};

// Whether closing the site (or quitting) asks to save it first.
bool CanvasCommandsAsksToSave(CZelvanDoc& doc)
{
    bool asked = false;
    // The result of OnSaveModified is dropped: what matters is whether the question came. Cancel
    // saves nothing, so the same document can be asked again after the next command.
    wxTEST_DIALOG(doc.OnSaveModified(), NoteSaveQuestion(&asked));
    return asked;
}
} // namespace

TEST_F(MainFrameTest, UndoingEveryChangeSinceTheSaveLeavesNothingToSave)
{
    REQUIRE_DISPLAY();
    CMainFrame* frame = OpenFrame();
    ShownSite site(frame);
    CZelvanObject* box = site.Add(new CZelvanObject(wxRect(0, 0, 10, 10)), "Box");
    // The checkpoint comes before the flag is cleared, so the saved state matches a step of the
    // undo list that Undo can return to.
    site.item->Page.CheckPoint();
    site.doc.Modify(false);
    EXPECT_FALSE(CanvasCommandsAsksToSave(site.doc));

    site.view->Select(box, false);
    Command(frame, wxID_DELETE);
    EXPECT_TRUE(frame->GetTitle().EndsWith("*]"));
    EXPECT_TRUE(CanvasCommandsAsksToSave(site.doc));

    // Undo returns to the step that was current when the flag was cleared, so the star leaves the
    // title and no question comes. Redo moves away from that step and brings both back.
    Command(frame, ID_EDIT_UNDO);
    EXPECT_EQ(Names(site.item), "Box");
    EXPECT_FALSE(frame->GetTitle().Contains("*"));
    EXPECT_FALSE(CanvasCommandsAsksToSave(site.doc));

    Command(frame, ID_EDIT_REDO);
    EXPECT_EQ(Names(site.item), "");
    EXPECT_TRUE(frame->GetTitle().EndsWith("*]"));
    EXPECT_TRUE(CanvasCommandsAsksToSave(site.doc));
}
