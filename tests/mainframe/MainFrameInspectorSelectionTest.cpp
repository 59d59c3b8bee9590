// Every way the user makes a selection ends with the inspector showing what
// is selected: the first selected object's rows as they are built afresh, or
// the page's rows when nothing is selected; and an edit of any of its rows
// reaches the object shown (or the page) and nothing that is not selected.

#include "mainframe/InspectorRowEdits.h"
#include "mainframe/MainFrameFixture.h"
#include "support/TestSupport.h"

#include "dialogs/CommandIds.h"
#include "document/ZelvanPage.h"
#include "editor/BaseTool.h"
#include "foundation/wxSerialize.h"
#include "mainframe/ObjectManagerDlg.h"

#include <wx/clipbrd.h>
#include <wx/mstream.h>
#include <wx/propgrid/manager.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace inspector_selection
{
// Every row shown, at every depth, by name with its value as text.
void CollectRowTexts(wxPGProperty* parent, std::map<wxString, wxString>& rows)
{
    // Categories are left out of the map but still searched, since the rows sit below them. A
    // sub-row's name carries its parent's name in front, so equal sub-row names under different
    // rows do not overwrite each other.
    for (unsigned int i = 0; i < parent->GetChildCount(); ++i)
    {
        wxPGProperty* row = parent->Item(i);
        if (!row->IsCategory())
            rows[row->GetName()] = row->GetValueAsString();
        CollectRowTexts(row, rows);
    }
}

// Without a property page the map is empty, which the callers see as missing rows.
std::map<wxString, wxString> RowTexts(CMainFrame* frame)
{
    std::map<wxString, wxString> rows;
    if (wxPropertyGridPage* page = frame->GetPropertyPage())
        CollectRowTexts(page->GetRoot(), rows);
    return rows;
}

// The rows of one list that the other does not show alike, one a line.
std::string RowDifference(const std::map<wxString, wxString>& shown, const std::map<wxString, wxString>& fresh)
{
    wxString text;
    // The first pass finds rows that are missing or show another value, the second finds rows left
    // over from something shown earlier. An empty text means that both lists agree.
    for (const auto& [name, value] : fresh)
    {
        const auto found = shown.find(name);
        if (found == shown.end())
            text << name << ": not shown\n";
        else if (found->second != value)
            text << name << ": shown as " << found->second << " instead of " << value << "\n";
    }
    for (const auto& [name, value] : shown)
        if (!fresh.count(name))
            text << name << ": shown, not in the rows built afresh\n";
    return text.ToStdString();
}

// Two results are compared to tell whether an edit touched the object, so a change counts only if
// it reaches what Serialize writes.
std::string ObjectBytes(CZelvanObject* object)
{
    wxMemoryOutputStream stream;
    {
        // The archive lives in its own block so that it is finished with the stream before the
        // bytes are counted and copied.
        wxSerialize archive(stream, 1, wxEmptyString);
        archive.Document = object->Document;
        object->Serialize(archive);
    }
    std::string bytes(static_cast<size_t>(stream.TellO()), '\0');
    stream.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

// The order is kept, because the first name is the object the inspector must show: "C,B" and "B,C"
// are different results.
wxString Names(const std::vector<CZelvanObject*>& objects)
{
    wxString names;
    for (CZelvanObject* object : objects)
        names << (names.empty() ? "" : ",") << object->Name;
    return names;
}

// The main frame with its Object Manager shown, over a page of plain objects:
// B and C grouped and back-most, then A, D and E.
class InspectorSelectionTest : public MainFrameTest
{
public:
    // When the test is skipped the site is still null, so EndSite in TearDown returns before it
    // touches the unset canvas and frame.
    void SetUp() override
    {
        if (!HasDisplay())
            GTEST_SKIP() << "needs a display (run under xvfb-run)";
        frame = OpenFrame();
        frame->Show();
        frame->m_auiManager.GetPane("ObjectManager").Show();
        frame->m_auiManager.Update();
        canvas = frame->m_pCanvas;
        // The tool type is static and outlives a test, so it is set here and not inherited from
        // whatever ran before.
        CBaseTool::g_toolType = 16000;
    }
    void TearDown() override
    {
        // EndSite uses the frame and the canvas, so it comes before the base class's teardown.
        EndSite();
        MainFrameTest::TearDown();
    }

    // Called for every way of selecting, so that objects moved, pasted or edited by one way do not
    // reach the next.
    void NewSite()
    {
        EndSite();
        site = std::make_unique<ShownSite>(frame);
        site->item->Page.AutomaticPageSize = false;
        // The list is in page order, back-most first, and the expected names below depend on it. B
        // and C share group 7; -1 stands for no group.
        for (const auto& [name, rect, group] : {std::tuple<const char*, wxRect, int>{"B", wxRect(10, 100, 80, 30), 7},
                                                {"C", wxRect(150, 100, 60, 60), 7},
                                                {"A", wxRect(10, 10, 100, 40), -1},
                                                {"D", wxRect(300, 10, 120, 50), -1},
                                                {"E", wxRect(300, 200, 90, 90), -1}})
            site->Add(new CZelvanObject(rect), name)->GroupID = group;
        site->item->Page.CheckPoint();
        frame->m_pObjectManager->Refresh(true);
        // Adding objects must not leave a selection behind: "select all from nothing" expects page
        // order, with no earlier object in front.
        site->view->Select(nullptr, false);
    }
    // Runs before each new site and again at teardown; without a site it does nothing.
    void EndSite()
    {
        if (!site)
            return;
        // A move may have left an update waiting. It is stopped, and its flag cleared, so that it
        // cannot run against the next site.
        canvas->m_propertySyncTimer.Stop();
        canvas->m_bSizeSyncScheduled = false;
        // The selection and the Object Manager's list let go of the objects before the site that
        // holds them is destroyed.
        site->view->Select(nullptr, false);
        frame->m_pObjectManager->Empty();
        site.reset();
    }

    CZelvanObject* Named(const wxString& name) const
    {
        for (CZelvanObject* object : site->item->Page.Objects)
            if (object->Name == name)
                return object;
        return nullptr;
    }
    // The middle of the object, in window coordinates.
    wxPoint At(const wxString& name) const
    {
        // A at (10,10), 100 by 40, gives (60,30). An unknown name gives (-1,-1), which lies on no
        // object.
        CZelvanObject* object = Named(name);
        return object ? object->Rect.GetPosition() + wxSize(object->Rect.width / 2, object->Rect.height / 2)
                      : wxPoint(-1, -1);
    }

    // The canvas handlers are called directly, so the result is there on return and does not
    // depend on window focus or the real pointer.
    void Mouse(wxEventType type, const wxPoint& at, bool shift)
    {
        wxMouseEvent event(type);
        event.m_x = at.x;
        event.m_y = at.y;
        event.SetShiftDown(shift);
        // The button counts as held during the press and the moves, which makes a move a drag;
        // only the release reports it up.
        event.SetLeftDown(type != wxEVT_LEFT_UP);
        event.SetEventObject(canvas);
        if (type == wxEVT_LEFT_DOWN)
            canvas->OnLeftDown(event);
        else if (type == wxEVT_LEFT_UP)
            canvas->OnLeftUp(event);
        else
            canvas->OnMouseMove(event);
    }
    void Click(const wxString& name, bool shift = false)
    {
        Mouse(wxEVT_LEFT_DOWN, At(name), shift);
        Mouse(wxEVT_LEFT_UP, At(name), shift);
    }
    void Drag(const wxPoint& from, const wxPoint& to)
    {
        Mouse(wxEVT_LEFT_DOWN, from, false);
        // The move goes through the midpoint first, so the canvas sees a drag under way before it
        // reaches the end: from (60,30) to (80,60) by way of (70,45).
        Mouse(wxEVT_MOTION, (from + to) / 2, false);
        Mouse(wxEVT_MOTION, to, false);
        Mouse(wxEVT_LEFT_UP, to, false);
    }
    void Key(int code)
    {
        wxKeyEvent event(wxEVT_KEY_DOWN);
        event.m_keyCode = code;
        event.SetEventObject(canvas);
        canvas->OnKeyDown(event);
    }
    // The update of the position and size rows that a move schedules.
    void RunPendingSync()
    {
        if (!canvas->m_bSizeSyncScheduled)
            return;
        // The timer is stopped and its work done at once, so the test neither waits for it nor has
        // it run a second time.
        canvas->m_propertySyncTimer.Stop();
        canvas->m_propertySyncTimer.Notify();
    }

    // The inspector names the first selected object and shows its rows as
    // they are built afresh, or shows the page's rows.
    void CheckShown()
    {
        // The rows are read before the refresh further down; read after it, stale rows would
        // already have been replaced and the comparison would prove nothing.
        const std::vector<CZelvanObject*> selection = site->view->GetSelectedObjects();
        const std::map<wxString, wxString> shown = RowTexts(frame);
        if (selection.empty())
        {
            EXPECT_EQ(frame->m_pPropertyObject, nullptr);
            // The two row names tell the cases apart: "(ID)" belongs to an object's rows, "Width"
            // must be among the page's.
            EXPECT_EQ(shown.count("(ID)"), 0u) << "the rows of an object";
            EXPECT_EQ(shown.count("Width"), 1u) << "no page rows";
        }
        else
        {
            EXPECT_EQ(frame->m_pPropertyObject, selection.front());
            const auto name = shown.find("(ID)");
            // With no "(ID)" row the failure reads "(the page)" instead of an empty name.
            EXPECT_EQ((name == shown.end() ? wxString("(the page)") : name->second).ToStdString(),
                      selection.front()->Name.ToStdString());
        }
        // Rebuilds the rows for the same selection; any difference from the earlier reading is
        // something the selection failed to update.
        GetDocumentHost().RefreshInspector(true);
        EXPECT_EQ(RowDifference(shown, RowTexts(frame)), "");
    }

    // Every row the user can change, changed once: only the object shown
    // (or the page) changes; no object outside the selection does.
    void CheckEdits()
    {
        const std::vector<CZelvanObject*> selection = site->view->GetSelectedObjects();
        const std::set<CZelvanObject*> selected(selection.begin(), selection.end());
        // Null stands for the page. No object equals it and the selection is then empty, so the
        // loop below requires every object to stay as it was.
        CZelvanObject* shown = selection.empty() ? nullptr : selection.front();
        // The objects as the canvas paints them: bound to the view.
        for (CZelvanObject* object : site->item->Page.Objects)
            object->View = site->view;
        // The rows are kept by name, not by pointer, so the loop still works if an edit rebuilds
        // them.
        const std::vector<wxString> rows = inspector_rows::InspectorRows(frame);
        EXPECT_FALSE(rows.empty());
        for (const wxString& row : rows)
        {
            SCOPED_TRACE(row.ToStdString());
            // Taken anew for each row, so a change is blamed on the row that made it and not on an
            // earlier edit.
            std::map<CZelvanObject*, std::string> before;
            for (CZelvanObject* object : site->item->Page.Objects)
                before[object] = ObjectBytes(object);
            wxString why;
            if (!inspector_rows::ChangeRow(frame, row, wxEmptyString, why))
            {
                // A row that cannot be changed is recorded as a failure, and the remaining rows
                // are still tried.
                ADD_FAILURE() << why;
                continue;
            }
            for (CZelvanObject* object : site->item->Page.Objects)
            {
                // Three cases: the shown object must change, an unselected one must not, and
                // another selected one may do either. With "C,B" selected, C must change, B may,
                // and A, D and E must not.
                const auto found = before.find(object);
                ASSERT_NE(found, before.end()) << "an object came with the edit";
                if (object == shown)
                    EXPECT_TRUE(ObjectBytes(object) != found->second) << "the shown object did not take the edit";
                else if (!selected.count(object))
                    EXPECT_TRUE(ObjectBytes(object) == found->second) << object->Name << " changed, not selected";
            }
            // An edit must not switch the inspector to another object either.
            EXPECT_EQ(frame->m_pPropertyObject, shown);
        }
    }

    // Public members, because the lambdas in the test reach them through an InspectorSelectionTest
    // reference, which protected access would not allow from the test's derived class. Frame and
    // canvas are borrowed; the site is owned.
    CMainFrame* frame = nullptr;
    CZelvanCanvas* canvas = nullptr;
    std::unique_ptr<ShownSite> site;
};
} // namespace inspector_selection

using inspector_selection::InspectorSelectionTest;

TEST_F(InspectorSelectionTest, EveryWayOfSelectingShowsAndEditsOnlyTheSelection)
{
    // The fixture is passed in, so the functions capture nothing and the same table entry works on
    // whichever site is current.
    struct Way
    {
        const char* what;
        std::function<void(InspectorSelectionTest&)> select;
        const char* expected; // the names selected, first first; "*" a new object
    };
    const std::vector<Way> ways = {
        {"click", [](InspectorSelectionTest& t) { t.Click("A"); }, "A"},
        {"click on a group member, another object shown before",
         [](InspectorSelectionTest& t) {
             t.Click("A");
             // The member clicked comes first and the rest of its group follows, so the inspector
             // goes from A to C, not to B, although B is first on the page.
             t.Click("C");
         },
         "C,B"},
        {"click on a group member, nothing selected before", [](InspectorSelectionTest& t) { t.Click("C"); }, "C,B"},
        {"shift-click adds",
         [](InspectorSelectionTest& t) {
             t.Click("A");
             t.Click("D", true);
         },
         "A,D"},
        {"shift-click on a group member adds the group",
         [](InspectorSelectionTest& t) {
             t.Click("D");
             t.Click("B", true);
         },
         "D,B,C"},
        {"shift-click takes the object shown away",
         [](InspectorSelectionTest& t) {
             t.Click("A");
             t.Click("D", true);
             // A was the object shown; with it gone, D moves to the front and the inspector must
             // follow.
             t.Click("A", true);
         },
         "D"},
        {"shift-click takes the only object away",
         [](InspectorSelectionTest& t) {
             t.Click("A");
             t.Click("A", true);
         },
         ""},
        {"rubber band over a group", [](InspectorSelectionTest& t) { t.Drag(wxPoint(140, 150), wxPoint(250, 300)); },
         "C,B"},
        {"rubber band over a group and an object",
         [](InspectorSelectionTest& t) {
             t.Click("A");
             // The band covers x 140 to 450 and y 150 to 400. It meets the lower edge of C, which
             // ends at y 160, and all of E. B ends at x 90 and comes in only through its group; D
             // ends at y 60 and stays out.
             t.Drag(wxPoint(140, 150), wxPoint(450, 400));
         },
         "C,B,E"},
        {"rubber band over nothing",
         [](InspectorSelectionTest& t) {
             t.Click("A");
             // No object reaches this area, so the band drops A and the page is shown.
             t.Drag(wxPoint(500, 400), wxPoint(600, 500));
         },
         ""},
        {"select all",
         [](InspectorSelectionTest& t) {
             t.Click("D");
             // D was selected already and keeps the front; the others follow in page order.
             Command(t.frame, wxID_SELECTALL);
         },
         "D,B,C,A,E"},
        {"select all from nothing", [](InspectorSelectionTest& t) { Command(t.frame, wxID_SELECTALL); },
         "B,C,A,D,E"},
        {"paste",
         [](InspectorSelectionTest& t) {
             t.Click("D");
             Command(t.frame, wxID_COPY);
             // Another object is selected between copy and paste, so the copy has to replace A in
             // the selection.
             t.Click("A");
             Command(t.frame, wxID_PASTE);
         },
         "*"},
        {"drag of several",
         [](InspectorSelectionTest& t) {
             t.Click("A");
             t.Click("E", true);
             // A press without shift on an object already selected must keep the whole selection,
             // or only A would be left.
             t.Drag(t.At("A"), t.At("A") + wxSize(20, 30));
         },
         "A,E"},
        {"drag of a group",
         [](InspectorSelectionTest& t) {
             t.Click("C");
             t.Drag(t.At("C"), t.At("C") + wxSize(5, 40));
         },
         "C,B"},
        {"undo",
         [](InspectorSelectionTest& t) {
             t.Click("A");
             t.Drag(t.At("A"), t.At("A") + wxSize(20, 30));
             // Undo is expected to end with nothing selected, so the inspector must leave A and
             // show the page.
             Command(t.frame, ID_EDIT_UNDO);
         },
         ""},
        {"redo",
         [](InspectorSelectionTest& t) {
             t.Click("A");
             t.Drag(t.At("A"), t.At("A") + wxSize(20, 30));
             Command(t.frame, ID_EDIT_UNDO);
             // Selecting D before the redo gives the inspector an object that it then has to let
             // go of.
             t.Click("D");
             Command(t.frame, ID_EDIT_REDO);
         },
         ""},
        {"Object Manager",
         [](InspectorSelectionTest& t) {
             t.Click("A");
             t.frame->m_pObjectManager->SelectObject(t.Named("D"));
         },
         "D"},
        {"Object Manager, a group member",
         [](InspectorSelectionTest& t) {
             t.Click("A");
             t.frame->m_pObjectManager->SelectObject(t.Named("C"));
         },
         "C,B"},
        {"Tab", [](InspectorSelectionTest& t) {
             t.Click("D");
             // Tab goes towards the back of the page order B, C, A, D, E: from D to A here, and
             // from A to C in the next entry, where B joins through the group.
             t.Key(WXK_TAB);
         },
         "A"},
        {"Tab onto a group member", [](InspectorSelectionTest& t) {
             t.Click("A");
             t.Key(WXK_TAB);
         },
         "C,B"},
    };
    for (const Way& way : ways)
    {
        SCOPED_TRACE(way.what);
        NewSite();
        // The names present beforehand are what tells a pasted copy from the original, since a
        // copy must get a new name.
        std::set<wxString> before;
        for (CZelvanObject* object : site->item->Page.Objects)
            before.insert(object->Name);
        way.select(*this);
        // A drag only schedules the update of the position and size rows; without this step they
        // would still show the old place.
        RunPendingSync();
        const std::vector<CZelvanObject*> selection = site->view->GetSelectedObjects();
        if (wxString(way.expected) == "*")
        {
            EXPECT_EQ(selection.size(), 1u);
            EXPECT_TRUE(selection.empty() || !before.count(selection.front()->Name)) << "not the pasted copy";
        }
        else
            EXPECT_EQ(inspector_selection::Names(selection).ToStdString(), way.expected)
                << "the way did not select what it should";
        // The shown rows are checked first, because the edits change them.
        CheckShown();
        CheckEdits();
    }
}

// A click on an object shows it everywhere once the program is idle: the
// inspector's rows, the status line's fields and the Object Manager's
// highlighted entry.
TEST_F(InspectorSelectionTest, AClickShowsTheObjectInEveryPane)
{
    // One site serves all three clicks, so each object has to replace the one before it in every
    // pane.
    NewSite();
    wxStatusBar* status = frame->GetStatusBar();
    for (const char* name : {"D", "A", "E"})
    {
        SCOPED_TRACE(name);
        Click(name);
        // The idle event is sent by hand, as the test runs no main loop of its own; the yield then
        // handles what is still queued before the panes are read.
        wxIdleEvent idle;
        idle.SetEventObject(frame);
        frame->ProcessWindowEvent(idle);
        wxTheApp->Yield(true);
        CZelvanObject* object = Named(name);
        ASSERT_EQ(site->view->GetSelectedObjects(), std::vector<CZelvanObject*>{object});
        EXPECT_EQ(frame->m_pPropertyObject, object);
        EXPECT_EQ(inspector_selection::RowTexts(frame)["(ID)"], name);
        // For A the three fields read "id:A", "w:100 h:40" and "x:10 , y:10".
        EXPECT_EQ(status->GetStatusText(1), wxString("id:") + name);
        EXPECT_EQ(status->GetStatusText(2), wxString::Format("w:%d h:%d", object->Rect.width, object->Rect.height));
        EXPECT_EQ(status->GetStatusText(3), wxString::Format("x:%d , y:%d", object->Rect.x, object->Rect.y));
        wxTreeCtrl* tree = frame->m_pObjectManager->m_pTree;
        const wxTreeItemId item = tree->GetSelection();
        ASSERT_TRUE(item.IsOk());
        EXPECT_EQ(tree->GetItemText(item), name);
    }
}
