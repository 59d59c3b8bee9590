// Cut, copy and paste of page objects through the real clipboard, and what
// is dropped onto the canvas.

#include "EditorTestSite.h"
#include "html/HtmlRichTextCtrl.h"

#include "app/ZelvanApp.h"
#include "document/ObjectKindRegistry.h"
#include "document/PageTestSupport.h"
#include "editor/BaseTool.h"
#include "editor/ZelvanDataObjects.h"
#include "editor/ZelvanDropTarget.h"
#include "foundation/wxSerialize.h"
#include "objects/containers/WebLayer.h"
#include "objects/forms/WebButton.h"
#include "objects/forms/WebEditbox.h"
#include "objects/forms/WebForm.h"
#include "objects/forms/WebRecaptcha.h"
#include "objects/graphics/DrawPolygon.h"
#include "objects/images/WebImage.h"
#include "objects/images/WebImageMap.h"
#include "objects/images/WebRollOver.h"
#include "objects/text/WebJavaScript.h"
#include "objects/text/WebMarquee.h"
#include "objects/text/WebTable.h"
#include "objects/text/WebTableCell.h"
#include "objects/text/WebBookmark.h"
#include "objects/text/WebText.h"

#include "support/ArchiveBytes.h"
#include "support/LogCapture.h"
#include "support/ScratchEnvironment.h"
#include "support/ShippedLibraryScope.h"
#include "support/TestSupport.h"

#include <wx/clipbrd.h>
#include <wx/filefn.h>
#include <wx/dataobj.h>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/mstream.h>
#include <wx/uiaction.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

// A form that keeps its member list in its record, so that pasting a form
// can be followed through the clipboard.
class CClipboardTestForm : public CWebForm
{
public:
    // Creating an object by class name goes through the default constructor, which
    // wxIMPLEMENT_DYNAMIC_CLASS requires, so it has to stay although the tests themselves use the
    // wxRect one.
    CClipboardTestForm() = default;
    explicit CClipboardTestForm(const wxRect& rect) : CWebForm(rect) {}
    // Writes and reads the same layout: the CZelvanObject record, the number of members, then one
    // int per id. Ids 2, 1 and 77 go out as 3, 2, 1, 77. It calls CZelvanObject::Serialize
    // directly, not CWebForm's, so storing and loading must both stay on that base or the two
    // would read different layouts.
    bool Serialize(wxSerialize& archive) override
    {
        if (!CZelvanObject::Serialize(archive))
            return false;
        if (archive.IsStoring())
        {
            // The count has to come first because the ids have no end mark; loading reads exactly
            // this many ints and leaves the archive at the start of whatever follows.
            archive.WriteInt(static_cast<int>(MemberIds.GetCount()));
            for (int id : MemberIds)
                archive.WriteInt(id);
            // The results of the single writes are not looked at; the archive's state at the end
            // answers for them together.
            return archive.IsOk();
        }
        int count = 0;
        // A damaged count is refused before the loop trusts it. 0 is a valid empty form and 1000
        // still passes; -1 and 1001 do not.
        if (!archive.ReadInt(count) || count < 0 || count > 1000)
            return false;
        // Loading replaces the list instead of adding to it, so an object that already has members
        // does not end up with both sets. If an id cannot be read, the list is left part filled
        // and false is returned.
        MemberIds.Clear();
        for (int i = 0; i < count; ++i)
        {
            int id = 0;
            if (!archive.ReadInt(id))
                return false;
            MemberIds.Add(id);
        }
        return true;
    }

private:
    wxDECLARE_DYNAMIC_CLASS(CClipboardTestForm);
};
wxIMPLEMENT_DYNAMIC_CLASS(CClipboardTestForm, CWebForm);

// A polygon that keeps its points in its record.
class CClipboardTestPolygon : public CDrawPolygon
{
public:
    CClipboardTestPolygon() = default;
    explicit CClipboardTestPolygon(const wxRect& rect) : CDrawPolygon(rect) {}
    // Same scheme as the test form: the CZelvanObject record, the point count, then an x and y
    // pair for each point. The triangle of the paste test takes a count of 3 and three pairs.
    bool Serialize(wxSerialize& archive) override
    {
        if (!CZelvanObject::Serialize(archive))
            return false;
        if (archive.IsStoring())
        {
            archive.WriteInt(PointCount);
            // PointCount, not Points.size(), sets how many pairs are written, so it must never be
            // larger than the vector. Whoever fills Points has to set PointCount as well, as the
            // paste test does with 3 and 3.
            for (int i = 0; i < PointCount; ++i)
                archive.WriteIntInt(Points[static_cast<size_t>(i)].x, Points[static_cast<size_t>(i)].y);
            return archive.IsOk();
        }
        int count = 0;
        if (!archive.ReadInt(count) || count < 0 || count > 1000)
            return false;
        // The vector gets its final size first, which also drops earlier points, and the loop then
        // reads each pair straight into its element.
        Points.assign(static_cast<size_t>(count), wxPoint());
        for (wxPoint& point : Points)
            if (!archive.ReadIntInt(point.x, point.y))
                return false;
        // Set only once the last pair has been read, so a record that breaks off does not report
        // the new count.
        PointCount = count;
        return true;
    }

private:
    wxDECLARE_DYNAMIC_CLASS(CClipboardTestPolygon);
};
wxIMPLEMENT_DYNAMIC_CLASS(CClipboardTestPolygon, CDrawPolygon);

// A kind placed from the Toolbox in the drop tests.
class CClipboardDropKind : public CZelvanObject
{
public:
    // Adds no data of its own, so the inherited CZelvanObject record is enough for it; only the
    // class name tells it apart.
    CClipboardDropKind() = default;
    explicit CClipboardDropKind(const wxRect& rect) : CZelvanObject(rect) {}

private:
    wxDECLARE_DYNAMIC_CLASS(CClipboardDropKind);
};
wxIMPLEMENT_DYNAMIC_CLASS(CClipboardDropKind, CZelvanObject);

namespace
{
// Registers a kind for one test when no kind of that class or tool is there.
class ClipboardKindScope
{
public:
    // A class name the registry already knows is left alone. Registered() is therefore false in
    // two cases, when the class was there before and when Register() refused the kind, and tests
    // that need the kind assert it.
    ClipboardKindScope(const CObjectKind& kind)
        : m_name(kind.ClassName)
    {
        CObjectKindRegistry& registry = CObjectKindRegistry::Get();
        if (!registry.IsObjectClassName(kind.ClassName))
            m_registered = registry.Register(kind);
    }
    // Takes out only what this scope put in, so a kind registered elsewhere outlives the test.
    // Declared in a test body, the scope ends before TearDown destroys the site.
    ~ClipboardKindScope()
    {
        if (m_registered)
            CObjectKindRegistry::Get().Unregister(m_name);
    }
    bool Registered() const { return m_registered; }

private:
    wxString m_name;
    bool m_registered = false;
};

// Lets the window system's events through for a while, so that a simulated pointer move or key
// press has taken effect before the test looks at the result. Each round sleeps 10 ms, so a wait
// of 100 runs about ten rounds at most. Passing true to Yield makes a nested call return quietly.
void ClipboardRunEvents(int milliseconds)
{
    const wxLongLong until = wxGetLocalTimeMillis() + milliseconds;
    while (wxGetLocalTimeMillis() < until)
    {
        wxMilliSleep(10);
        wxTheApp->Yield(true);
    }
}

// Takes a snapshot of the page's list so that tests can index it. The pointers still belong to the
// page and the vector does not follow later changes, so it has to be fetched again after each
// paste or cut.
std::vector<CZelvanObject*> ClipboardObjects(CZelvanPage& page)
{
    return std::vector<CZelvanObject*>(page.Objects.begin(), page.Objects.end());
}

// The view's list holds plain wxObject pointers and the cast is unchecked, so the selection must
// contain nothing but page objects. The order is kept, which lets tests compare it with the
// payload order.
std::vector<CZelvanObject*> ClipboardSelection(CZelvanView* view)
{
    std::vector<CZelvanObject*> selection;
    for (wxObject* object : view->m_selection)
        selection.push_back(static_cast<CZelvanObject*>(object));
    return selection;
}

// Tells only that the format is on offer, not that its data can be read. Tests with damaged
// payloads rely on this: the answer is true and the paste must still bring nothing.
bool ClipboardHasObjects()
{
    return wxTheClipboard->IsSupported(wxDataFormat(wxString("zvbObjects")));
}

void ClipboardPutText(const wxString& text)
{
    // The locker opens the clipboard and closes it when the function ends. The clipboard takes
    // over the data object, so it is created with new and not deleted here, and what was there
    // before is replaced.
    wxClipboardLocker locker;
    wxTheClipboard->SetData(new wxTextDataObject(text));
}

// Runs an update handler by hand with a fresh event and reads back what it decided. A handler that
// never calls Enable() leaves the command usable, which is why an event without a set state counts
// as enabled.
bool ClipboardEnabled(CZelvanCanvas* canvas, void (CZelvanCanvas::*handler)(wxUpdateUIEvent&))
{
    wxUpdateUIEvent event(wxID_ANY);
    (canvas->*handler)(event);
    return !event.GetSetEnabled() || event.GetEnabled();
}

class ZelvanCanvasClipboard : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Must come before the site is made, since that creates windows. A test skipped here still
        // goes through TearDown, with m_site null.
        if (!HasDisplay())
            GTEST_SKIP() << "needs a display (run under xvfb-run)";
        // Handlers are global to the program, so they are added only when one of the two formats
        // the tests need is not there yet.
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG) || !wxImage::FindHandler(wxBITMAP_TYPE_JPEG))
            wxInitAllImageHandlers();
        m_site = std::make_unique<EditorTestSite>(true);
        Page().MaxCount = 100;
        // Gives the page its first snapshot, so that tests can count undo steps from
        // UndoList.size() and the first change has a state to return to.
        Page().CheckPoint();
        m_savedTool = CBaseTool::g_toolType;
    }
    void TearDown() override
    {
        // The current tool is a static shared by the whole program, so a test that leaves another
        // tool chosen would change the next one. 16000 is also the value the drop tests expect
        // after a drop.
        CBaseTool::g_toolType = 16000;
        // Does nothing when SetUp skipped before making a site.
        m_site.reset();
    }
    CZelvanPage& Page() { return m_site->Page(); }
    CZelvanCanvas* Canvas() { return m_site->canvas; }
    CZelvanView* View() { return m_site->view; }
    // Fills the view's list directly, without going through mouse or selection handling. The order
    // of the arguments matters: it becomes the order in the payload and so the order of the copies
    // on the page.
    void Select(std::initializer_list<CZelvanObject*> objects)
    {
        View()->m_selection.Clear();
        for (CZelvanObject* object : objects)
            View()->m_selection.Append(object);
    }
    // Calls the handler itself, past the event table, so neither menu state nor focus plays a
    // part. Cut() and Paste() work the same way.
    void Copy()
    {
        wxCommandEvent event(wxEVT_MENU, wxID_COPY);
        Canvas()->OnCopy(event);
    }
    void Cut()
    {
        wxCommandEvent event(wxEVT_MENU, wxID_CUT);
        Canvas()->OnCut(event);
    }
    void Paste()
    {
        wxCommandEvent event(wxEVT_MENU, wxID_PASTE);
        Canvas()->OnPaste(event);
    }

    // Created in SetUp only after the display check and destroyed in TearDown, so it is null
    // before and after.
    std::unique_ptr<EditorTestSite> m_site;
    EditorAidsGuard m_aids;
    int m_savedTool = 16000;
};
} // namespace

// The copies keep place, size and class but not lock, group, name or id, and the originals are not
// changed by it. One paste is one undo step, however many objects it brings.
TEST_F(ZelvanCanvasClipboard, PasteGivesFreshUnlockedUngroupedCopiesOverTheOriginals)
{
    auto* a = m_site->Add(new CZelvanObject(wxRect(10, 20, 30, 40)));
    auto* b = m_site->Add(new CWebImage(wxRect(100, 50, 20, 10)));
    a->Locked = true;
    a->GroupID = 4;
    b->GroupID = 4;
    a->Name = "Alpha";
    // Nothing is selected yet, so there is nothing to cut or copy.
    EXPECT_FALSE(ClipboardEnabled(Canvas(), &CZelvanCanvas::OnUpdateCut));
    EXPECT_FALSE(ClipboardEnabled(Canvas(), &CZelvanCanvas::OnUpdateCopy));
    ClipboardPutText("not objects");
    EXPECT_FALSE(ClipboardEnabled(Canvas(), &CZelvanCanvas::OnUpdatePaste));

    // The page holds a before b, the selection b before a. Only with the two orders reversed can
    // the test tell that the copies follow the selection: objects[2] is then b's copy and
    // objects[3] is a's.
    Select({b, a});
    EXPECT_TRUE(ClipboardEnabled(Canvas(), &CZelvanCanvas::OnUpdateCut));
    EXPECT_TRUE(ClipboardEnabled(Canvas(), &CZelvanCanvas::OnUpdateCopy));
    Copy();
    ASSERT_TRUE(ClipboardHasObjects());
    EXPECT_TRUE(ClipboardEnabled(Canvas(), &CZelvanCanvas::OnUpdatePaste));
    // Cleared so that the modified state checked below can only come from the paste.
    m_site->doc.Modify(false);
    const size_t snapshots = Page().UndoList.size();

    Paste();
    std::vector<CZelvanObject*> objects = ClipboardObjects(Page());
    ASSERT_EQ(objects.size(), 4u);
    CZelvanObject* copyB = objects[2];
    CZelvanObject* copyA = objects[3];
    // Selection order is payload order.
    EXPECT_EQ(ClipboardSelection(View()), (std::vector<CZelvanObject*>{copyB, copyA}));
    EXPECT_TRUE(wxDynamicCast(copyB, CWebImage));
    // Compared by class info because wxDynamicCast would also accept a derived class; the copy has
    // to be exactly a CZelvanObject.
    EXPECT_EQ(copyA->GetClassInfo(), wxCLASSINFO(CZelvanObject));
    EXPECT_EQ(copyB->Rect, b->Rect);
    EXPECT_EQ(copyA->Rect, a->Rect);
    // The copies take the next ids after the two originals, in payload order.
    EXPECT_EQ(copyB->ObjectID, 2);
    EXPECT_EQ(copyA->ObjectID, 3);
    EXPECT_NE(copyA->Name, "Alpha");
    EXPECT_FALSE(copyA->Locked);
    EXPECT_EQ(copyA->GroupID, -1);
    EXPECT_EQ(copyB->GroupID, -1);
    EXPECT_TRUE(a->Locked);
    EXPECT_EQ(a->GroupID, 4);
    EXPECT_EQ(copyA->Document, &m_site->doc);
    EXPECT_EQ(copyA->PageItem, m_site->item);
    EXPECT_TRUE(m_site->doc.IsModified());
    EXPECT_EQ(Page().UndoList.size(), snapshots + 1);

    // Again: a second set with further ids and names.
    Paste();
    // The earlier vector does not know the second set, so the list is read again: two originals
    // and two sets of two.
    objects = ClipboardObjects(Page());
    ASSERT_EQ(objects.size(), 6u);
    EXPECT_EQ(objects[4]->ObjectID, 4);
    EXPECT_EQ(objects[5]->ObjectID, 5);
    EXPECT_NE(objects[5]->Name, copyA->Name);
    EXPECT_EQ(Page().UndoList.size(), snapshots + 2);
}

// Pasted anchors and forms never repeat a name the page already has: an
// anchor takes the next free anchor name, a form its form name followed by
// the next free number; a form without a form name goes by its new object
// name. What was cut comes back with its names.
TEST_F(ZelvanCanvasClipboard, PastedAnchorsAndFormsGetNamesOfTheirOwn)
{
    auto* anchor = m_site->Add(new CWebBookmark(wxRect(10, 10, 20, 20)));
    anchor->AnchorName = "top";
    auto* form = m_site->Add(new CWebForm(wxRect(50, 10, 200, 100)));
    form->FormName = "contact";
    auto* unnamed = m_site->Add(new CWebForm(wxRect(50, 200, 200, 100)));
    // Three objects pasted twice give nine: 0 to 2 are the originals, 3 to 5 the first set, 6 to 8
    // the second. In each set the order is anchor, named form, unnamed form.
    Select({anchor, form, unnamed});
    Copy();
    Paste();
    Paste();
    std::vector<CZelvanObject*> objects = ClipboardObjects(Page());
    ASSERT_EQ(objects.size(), 9u);
    std::vector<wxString> anchors;
    std::vector<wxString> forms;
    for (CZelvanObject* object : objects)
    {
        if (auto* pasted = wxDynamicCast(object, CWebBookmark))
            anchors.push_back(pasted->AnchorName);
        else if (auto* pasted = wxDynamicCast(object, CWebForm))
            forms.push_back(pasted->FormName + "|" + pasted->GetFormName());
    }
    EXPECT_EQ(anchors, (std::vector<wxString>{"top", "anchor1", "anchor2"}));
    EXPECT_EQ(forms, (std::vector<wxString>{"contact|contact", "|" + unnamed->Name, "contact1|contact1",
                                            "|" + objects[5]->Name, "contact2|contact2", "|" + objects[8]->Name}));
    EXPECT_EQ(objects[3]->GetHTMLCode(true), "<a style=\"visibility:hidden\" name=\"anchor1\">&nbsp;</a>\r\n");

    // Cutting frees the names anchor2 and contact2, so the paste may use them again. Seven objects
    // stay, with the second set's unnamed form now at 6, and the two that come back stand at 7 and
    // 8.
    Select({objects[6], objects[7]});
    Cut();
    Paste();
    objects = ClipboardObjects(Page());
    ASSERT_EQ(objects.size(), 9u);
    EXPECT_EQ(static_cast<CWebBookmark*>(objects[7])->AnchorName, "anchor2");
    EXPECT_EQ(static_cast<CWebForm*>(objects[8])->FormName, "contact2");
}

// A page that comes with repeated names (a template, a copied page) keeps the
// first of each and renames the later ones.
TEST_F(ZelvanCanvasClipboard, APageWithRepeatedNamesKeepsTheFirstOfEach)
{
    auto* first = m_site->Add(new CWebBookmark(wxRect(10, 10, 20, 20)));
    auto* second = m_site->Add(new CWebBookmark(wxRect(10, 50, 20, 20)));
    auto* formA = m_site->Add(new CWebForm(wxRect(50, 10, 200, 100)));
    auto* formB = m_site->Add(new CWebForm(wxRect(50, 200, 200, 100)));
    auto* layer = m_site->Add(new CWebLayer(wxRect(300, 200, 200, 100)));
    // The two anchors differ only in case and still count as the same name, so the second is
    // renamed. The layer shares "order" with the forms but keeps it: its name is not held against
    // theirs.
    first->AnchorName = "Intro";
    second->AnchorName = "intro";
    formA->FormName = "order";
    formB->FormName = "order";
    layer->FormName = "order";
    Page().ResetUniqueNames();
    EXPECT_EQ(first->AnchorName, "Intro");
    EXPECT_EQ(second->AnchorName, "anchor1");
    EXPECT_EQ(formA->FormName, "order");
    EXPECT_EQ(formB->FormName, "order1");
    EXPECT_EQ(layer->FormName, "order");
    // Names that are already unique stay.
    Page().ResetUniqueNames();
    EXPECT_EQ(second->AnchorName, "anchor1");
    EXPECT_EQ(formB->FormName, "order1");
}

TEST_F(ZelvanCanvasClipboard, CutRemovesTheUnlockedOriginalsAndPasteBringsThemBack)
{
    auto* kept = m_site->Add(new CZelvanObject(wxRect(0, 0, 10, 10)));
    auto* gone = m_site->Add(new CZelvanObject(wxRect(50, 60, 10, 10)));
    kept->Locked = true;
    (void)gone;
    // The locked object is copied to the clipboard but not taken off the page. The paste therefore
    // brings two objects, not one, and the page ends with three.
    Select({kept, gone});
    Cut();
    ASSERT_EQ(ClipboardObjects(Page()), (std::vector<CZelvanObject*>{kept}));
    EXPECT_TRUE(View()->m_selection.IsEmpty());
    Paste();
    std::vector<CZelvanObject*> objects = ClipboardObjects(Page());
    ASSERT_EQ(objects.size(), 3u);
    EXPECT_EQ(objects[1]->Rect, wxRect(0, 0, 10, 10));
    EXPECT_EQ(objects[2]->Rect, wxRect(50, 60, 10, 10));
    // The object that stayed keeps its id, and the pasted ones take the next two, including the id
    // freed by the cut.
    EXPECT_EQ(objects[1]->ObjectID, 1);
    EXPECT_EQ(objects[2]->ObjectID, 2);
}

TEST_F(ZelvanCanvasClipboard, CopiesGoBetweenPagesAndSites)
{
    wxString name = "second";
    // AddPage gives back an id, not a page, so the item has to be looked up before its page can be
    // used.
    CZelvanPageItem* second = m_site->doc.FindPageID(m_site->doc.AddPage(name, -1));
    auto* a = m_site->Add(new CWebImage(wxRect(5, 6, 7, 8)));
    Select({a});
    Copy();
    // The selection points at objects of the first page, so it is emptied before the view is
    // switched to another page.
    View()->m_selection.Clear();

    // Another page of the same site.
    View()->m_pPageItem = second;
    Paste();
    ASSERT_EQ(second->Page.Objects.size(), 1u);
    EXPECT_EQ(second->Page.Objects.front()->PageItem, second);
    EXPECT_EQ(second->Page.Objects.front()->Rect, wxRect(5, 6, 7, 8));
    EXPECT_EQ(m_site->item->Page.Objects.size(), 1u);

    // Another site in another window.
    EditorTestSite other;
    other.Page().MaxCount = 10;
    // The fixture's Paste() is tied to its own canvas, so the other window's handler is called by
    // hand. The clipboard is the only thing the two sites share here.
    wxCommandEvent event(wxEVT_MENU, wxID_PASTE);
    other.canvas->OnPaste(event);
    ASSERT_EQ(other.Page().Objects.size(), 1u);
    CZelvanObject* copy = other.Page().Objects.front();
    EXPECT_EQ(copy->Document, &other.doc);
    EXPECT_EQ(copy->PageItem, other.item);
    // Ids are given out by the receiving side: on its empty page the copy starts at 0, whatever id
    // the original had.
    EXPECT_EQ(copy->ObjectID, 0);
}

TEST_F(ZelvanCanvasClipboard, FormsBringTheirMembersWhichGetTheNewIds)
{
    // The scope ends with the test body, so the kind is registered for the copy as well as the
    // paste.
    ClipboardKindScope kind(MakeObjectKind<CClipboardTestForm>(NoToolID, "TestForm", 0, nullptr));
    ASSERT_TRUE(kind.Registered());
    auto* form = m_site->Add(new CClipboardTestForm(wxRect(0, 0, 200, 200)));
    auto* first = m_site->Add(new CZelvanObject(wxRect(10, 10, 20, 20)));
    auto* second = m_site->Add(new CZelvanObject(wxRect(40, 10, 20, 20)));
    auto* outside = m_site->Add(new CZelvanObject(wxRect(300, 10, 20, 20)));
    (void)outside;
    // Membership is kept on both sides, the form's id list and each member's ContainerID, and the
    // test has to set both. The list runs second, first, against the page order, so the two orders
    // can be told apart.
    for (CZelvanObject* member : {second, first})
    {
        form->MemberIds.Add(member->ObjectID);
        member->ContainerID = form->ObjectID;
    }
    form->MemberIds.Add(77); // a member that no longer exists

    // The form alone brings its members in its member order; a member that
    // is selected as well goes once.
    Select({first, form});
    Copy();
    // Emptied so that the selection checked at the end can only have been made by the paste.
    Select({});
    Paste();
    std::vector<CZelvanObject*> objects = ClipboardObjects(Page());
    ASSERT_EQ(objects.size(), 7u);
    CZelvanObject* newFirst = objects[4];
    auto* newForm = wxDynamicCast(objects[5], CClipboardTestForm);
    CZelvanObject* newSecond = objects[6];
    ASSERT_NE(newForm, nullptr);
    EXPECT_EQ(newFirst->Rect, first->Rect);
    EXPECT_EQ(newSecond->Rect, second->Rect);
    // The list keeps its length and its order, second before first, while each id that belongs to
    // a pasted object is replaced by the new one. 77 matches none of them and passes through.
    ASSERT_EQ(newForm->MemberIds.GetCount(), 3u);
    EXPECT_EQ(newForm->MemberIds[0], newSecond->ObjectID);
    EXPECT_EQ(newForm->MemberIds[1], newFirst->ObjectID);
    EXPECT_EQ(newForm->MemberIds[2], 77); // unknown ids stay as they were
    EXPECT_EQ(newFirst->ContainerID, newForm->ObjectID);
    EXPECT_EQ(newSecond->ContainerID, newForm->ObjectID);
    // The originals are untouched.
    EXPECT_EQ(form->MemberIds[0], second->ObjectID);
    EXPECT_EQ(first->ContainerID, form->ObjectID);
    // The pasted form is selected without its members.
    EXPECT_EQ(ClipboardSelection(View()), (std::vector<CZelvanObject*>{newForm}));
}

// A field copied without its form is copied alone. Pasted where its form
// stands it joins that form, over the original as every paste lands; the
// form on the page keeps every field and stays uncovered. Pasted from the
// page menu it lands where the menu was asked for, and joins the form there.
TEST_F(ZelvanCanvasClipboard, AFieldCopiedAloneJoinsTheFormItIsPastedOn)
{
    auto* form = m_site->Add(new CWebForm(wxRect(0, 0, 300, 200)));
    auto* field = m_site->Add(new CWebEditbox(wxRect(20, 20, 120, 22)));
    auto* submit = m_site->Add(new CWebButton(wxRect(20, 150, 80, 25), 0));
    auto* other = m_site->Add(new CWebForm(wxRect(400, 0, 300, 200)));
    Page().CheckPoint();
    // Checks the premise before anything is copied: the field and the button lie within the first
    // form's 300 by 200 and already belong to it, not to the form that starts at x 400.
    ASSERT_EQ(field->ContainerID, form->ObjectID);
    ASSERT_EQ(submit->ContainerID, form->ObjectID);
    // A copy by value, so ids the form gains later do not show up in it and the old members can be
    // looked for one by one.
    const wxArrayInt members = form->MemberIds;

    Select({field});
    Copy();
    const size_t steps = Page().UndoList.size();
    Paste();
    std::vector<CZelvanObject*> objects = ClipboardObjects(Page());
    ASSERT_EQ(objects.size(), 5u);
    auto* pasted = wxDynamicCast(objects[4], CWebEditbox);
    ASSERT_NE(pasted, nullptr);
    EXPECT_EQ(pasted->Rect, field->Rect);
    EXPECT_EQ(pasted->ContainerID, form->ObjectID);
    EXPECT_NE(form->MemberIds.Index(pasted->ObjectID), wxNOT_FOUND);
    EXPECT_EQ(other->MemberIds.Index(pasted->ObjectID), wxNOT_FOUND);
    for (int id : members)
        EXPECT_NE(form->MemberIds.Index(id), wxNOT_FOUND) << id;
    // Exactly one id more: the copy was added, and no field was lost or listed twice.
    EXPECT_EQ(form->MemberIds.GetCount(), members.GetCount() + 1);
    EXPECT_EQ(ClipboardSelection(View()), (std::vector<CZelvanObject*>{pasted}));
    // One undo step takes the paste away.
    EXPECT_EQ(Page().UndoList.size(), steps + 1);

    // From the page menu, asked for over the other form; the pointer has
    // moved on to the menu's entry meanwhile.
    wxUIActionSimulator mouse;
    wxPoint client;
    // Scrolled to the origin so that the point asked for is over the second form, which covers x
    // 400 to 699 and y 0 to 199.
    Canvas()->Scroll(0, 0);
    const wxPoint asked(450, 100);
    // Takes the screen position and hands the client position back in its second argument. The
    // paste command sent further down must use this point.
    Canvas()->PrepareContextMenu(Canvas()->ClientToScreen(asked), client);
    ASSERT_EQ(client, asked);
    // (200, 300) lies below both forms. A paste that took the pointer's present place instead of
    // the point asked for would miss the form and fail the checks below.
    mouse.MouseMove(Canvas()->ClientToScreen(wxPoint(200, 300)));
    ClipboardRunEvents(100);
    // Some displays ignore simulated pointer moves. The test would then say nothing about the
    // menu, so it is skipped, not failed.
    if (Canvas()->ScreenToClient(wxGetMousePosition()) != wxPoint(200, 300))
        GTEST_SKIP() << "the pointer cannot be placed here";
    wxCommandEvent event(wxEVT_MENU, 12113);
    // Sent through the event table, unlike the fixture's Paste(), so the command id has to be
    // connected to its handler as well.
    Canvas()->ProcessWindowEvent(event);
    objects = ClipboardObjects(Page());
    ASSERT_EQ(objects.size(), 6u);
    wxPoint at = asked;
    View()->ClientToDoc(at);
    // The copy's top left corner is the point asked for, and its size stays that of the field, 120
    // by 22.
    EXPECT_EQ(objects[5]->Rect, wxRect(at, field->Rect.GetSize()));
    EXPECT_EQ(objects[5]->ContainerID, other->ObjectID);
    EXPECT_NE(other->MemberIds.Index(objects[5]->ObjectID), wxNOT_FOUND);
    EXPECT_EQ(form->MemberIds.Index(objects[5]->ObjectID), wxNOT_FOUND);

    // On a page without forms it belongs to none.
    wxString name = "second";
    CZelvanPageItem* second = m_site->doc.FindPageID(m_site->doc.AddPage(name, -1));
    View()->m_selection.Clear();
    View()->m_pPageItem = second;
    Paste();
    ASSERT_EQ(second->Page.Objects.size(), 1u);
    EXPECT_EQ(second->Page.Objects[0]->ContainerID, -1);
    // The view goes back to the first page with an empty selection before TearDown takes the site
    // apart.
    View()->m_selection.Clear();
    View()->m_pPageItem = m_site->item;
}

// Select All takes the forms (which stand for their fields) and every object
// outside a form; a whole page copied and pasted onto another page arrives
// with its forms holding their fields.
TEST_F(ZelvanCanvasClipboard, SelectAllTakesFormsAndAPageCopiesWhole)
{
    ClipboardKindScope kind(MakeObjectKind<CClipboardTestForm>(NoToolID, "TestForm", 0, nullptr));
    ASSERT_TRUE(kind.Registered());
    auto* loose = m_site->Add(new CZelvanObject(wxRect(300, 300, 20, 20)));
    std::vector<CZelvanObject*> fields;
    std::vector<CClipboardTestForm*> forms;
    for (int i = 0; i < 2; ++i)
    {
        // The forms are 90 high and start 100 apart, so they do not overlap, and the loose object
        // at (300, 300) is outside both. Fields start at x 10 and 60, within the 200 width.
        auto* form = m_site->Add(new CClipboardTestForm(wxRect(0, 100 * i, 200, 90)));
        forms.push_back(form);
        for (int j = 0; j < 2; ++j)
        {
            auto* field = m_site->Add(new CZelvanObject(wxRect(10 + 50 * j, 100 * i + 10, 40, 20)));
            form->MemberIds.Add(field->ObjectID);
            field->ContainerID = form->ObjectID;
            fields.push_back(field);
        }
    }
    wxCommandEvent all(wxEVT_MENU, wxID_SELECTALL);
    Canvas()->OnSelectAll(all);
    // Three selected objects stand for seven on the page: one loose, two forms and their four
    // fields.
    EXPECT_EQ(ClipboardSelection(View()), (std::vector<CZelvanObject*>{loose, forms[0], forms[1]}));

    Copy();
    wxString name = "second";
    CZelvanPageItem* second = m_site->doc.FindPageID(m_site->doc.AddPage(name, -1));
    View()->m_selection.Clear();
    View()->m_pPageItem = second;
    Paste();
    const CZelvanObjectList& pasted = second->Page.Objects;
    ASSERT_EQ(pasted.size(), 7u);
    int inForms = 0;
    for (CZelvanObject* object : pasted)
    {
        if (auto* form = wxDynamicCast(object, CClipboardTestForm))
        {
            ASSERT_EQ(form->MemberIds.GetCount(), 2u);
            for (int id : form->MemberIds)
            {
                // The id is looked up on the second page, so a form that still listed ids of no
                // object there would be caught, and the field must name the same form in return.
                CZelvanObject* field = m_site->doc.GetObjectFromID(second, id);
                ASSERT_NE(field, nullptr);
                EXPECT_EQ(field->ContainerID, form->ObjectID);
                ++inForms;
            }
        }
    }
    // Two forms with two fields each. Without this count the loop would also pass if no pasted
    // object were a form.
    EXPECT_EQ(inForms, 4);
    View()->m_pPageItem = m_site->item;
}

// Pasting a CAPTCHA makes its page a PHP page, as drawing one does.
TEST_F(ZelvanCanvasClipboard, APastedCaptchaMakesItsPageAPhpPage)
{
    auto* captcha = m_site->Add(new CWebRecaptcha(wxRect(10, 10, 300, 80)));
    auto* image = m_site->Add(new CWebImage(wxRect(10, 200, 30, 30)));
    wxString name = "second";
    CZelvanPageItem* second = m_site->doc.FindPageID(m_site->doc.AddPage(name, -1));
    // Set by hand so that a change to "php" can be seen, whatever extension a new page starts
    // with.
    second->Page.FileExtension = "html";
    View()->m_pPageItem = second;

    // Other objects leave the page as it is.
    View()->m_pPageItem = m_site->item;
    // The image goes first, while the page is still "html". After the CAPTCHA the check would no
    // longer prove anything.
    Select({image});
    Copy();
    View()->m_pPageItem = second;
    Paste();
    EXPECT_EQ(second->Page.FileExtension, "html");

    View()->m_pPageItem = m_site->item;
    Select({captcha});
    Copy();
    View()->m_pPageItem = second;
    m_site->doc.Modify(false);
    Paste();
    ASSERT_EQ(second->Page.Objects.size(), 2u);
    EXPECT_EQ(second->Page.FileExtension, "php");
    EXPECT_TRUE(m_site->doc.IsModified());
    // The page change is part of the paste's undo step.
    ASSERT_TRUE(second->Page.Undo());
    EXPECT_EQ(second->Page.FileExtension, "html");
    View()->m_selection.Clear();
    View()->m_pPageItem = m_site->item;
}

TEST_F(ZelvanCanvasClipboard, PasteAtThePointerMovesTheSetsCornerThere)
{
    ClipboardKindScope kind(MakeObjectKind<CClipboardTestPolygon>(NoToolID, "TestPolygon", 0, nullptr));
    ASSERT_TRUE(kind.Registered());
    auto* box = m_site->Add(new CZelvanObject(wxRect(50, 80, 10, 10)));
    auto* polygon = m_site->Add(new CClipboardTestPolygon(wxRect(70, 60, 20, 20)));
    // Points are page coordinates, not offsets from Rect, so a paste that moved only the rectangle
    // would leave the shape behind.
    polygon->Points = {wxPoint(70, 60), wxPoint(90, 80), wxPoint(70, 80)};
    polygon->PointCount = 3;
    Select({box, polygon});
    Copy();

    wxUIActionSimulator mouse;
    mouse.MouseMove(Canvas()->ClientToScreen(wxPoint(200, 150)));
    ClipboardRunEvents(100);
    // Where the display ignores the simulated pointer, the expected positions below have no
    // meaning.
    if (Canvas()->ScreenToClient(wxGetMousePosition()) != wxPoint(200, 150))
        GTEST_SKIP() << "the pointer cannot be placed here";
    const wxPoint scroll = Canvas()->GetScrollPosition();

    wxCommandEvent event(wxEVT_MENU, 12113);
    Canvas()->ProcessWindowEvent(event);
    // The flag serves one paste only. Left set, it would make the next ordinary paste land at the
    // pointer too.
    EXPECT_FALSE(Canvas()->m_bPasteAtPointer);
    std::vector<CZelvanObject*> objects = ClipboardObjects(Page());
    ASSERT_EQ(objects.size(), 4u);
    // The set's corner (50, 60) lands on the pointer.
    const int dx = 200 + scroll.x - 50;
    const int dy = 150 + scroll.y - 60;
    EXPECT_EQ(objects[2]->Rect, wxRect(50 + dx, 80 + dy, 10, 10));
    auto* moved = wxDynamicCast(objects[3], CClipboardTestPolygon);
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->Rect, wxRect(70 + dx, 60 + dy, 20, 20));
    EXPECT_EQ(moved->Points, (std::vector<wxPoint>{{70 + dx, 60 + dy}, {90 + dx, 80 + dy}, {70 + dx, 80 + dy}}));
    // The original must have its own points; had the copy shared them, they would have moved
    // along.
    EXPECT_EQ(polygon->Points[0], wxPoint(70, 60));

    // With the pointer on the page's left edge the copies stay where the
    // originals are.
    Canvas()->Scroll(0, 0);
    mouse.MouseMove(Canvas()->ClientToScreen(wxPoint(0, 150)));
    ClipboardRunEvents(100);
    // Asserted, not skipped, because the first half has already shown that the pointer can be
    // placed.
    ASSERT_EQ(Canvas()->ScreenToClient(wxGetMousePosition()), wxPoint(0, 150));
    Canvas()->ProcessWindowEvent(event);
    objects = ClipboardObjects(Page());
    ASSERT_EQ(objects.size(), 6u);
    // At x 0 neither coordinate of the pointer is used: y stays 80 although the pointer stands at
    // 150.
    EXPECT_EQ(objects[4]->Rect, wxRect(50, 80, 10, 10));
    EXPECT_EQ(static_cast<CDrawPolygon*>(objects[5])->Points[0], wxPoint(70, 60));
}

TEST_F(ZelvanCanvasClipboard, NothingIsPastedFromForeignOrDamagedData)
{
    auto* a = m_site->Add(new CZelvanObject(wxRect(0, 0, 10, 10)));
    Select({a});
    const size_t snapshots = Page().UndoList.size();

    // Text only.
    {
        // A number that a drop would take as a tool. For a paste it is plain text, reported in the
        // status line and otherwise ignored.
        ClipboardPutText("16010");
        LogCapture log;
        Paste();
        bool status = false;
        for (const LogCapture::Entry& entry : log.Entries())
            status |= entry.level == wxLOG_Status && entry.text == "No objects on the clipboard";
        EXPECT_TRUE(status);
    }
    EXPECT_EQ(Page().Objects.size(), 1u);

    // Crafted payloads under the right format.
    auto payload = [](int count, const wxString& className, size_t cut) {
        ArchiveBytes::Bytes bytes = ArchiveBytes::Preamble();
        ArchiveBytes::PutInt(bytes, count);
        ArchiveBytes::PutString(bytes, className);
        CZelvanObject box(wxRect(1, 1, 1, 1));
        wxMemoryOutputStream stream;
        {
            wxSerialize archive(stream, 1, wxEmptyString);
            box.Serialize(archive);
        }
        ArchiveBytes::Bytes record(static_cast<size_t>(stream.TellO()));
        stream.CopyTo(record.data(), record.size());
        // The record was written to a stream of its own, and its first eight bytes are left out
        // because the payload already has its opening from Preamble().
        bytes.insert(bytes.end(), record.begin() + 8, record.end());
        bytes.resize(bytes.size() - cut);
        return bytes;
    };
    struct Case
    {
        const char* what;
        ArchiveBytes::Bytes bytes;
    };
    // Each case has one thing wrong, so a failure points to one check. "Second object missing"
    // promises two objects and holds one whole record; "truncated record" lacks the last three
    // bytes of its only one.
    const Case cases[] = {
        {"wrong class name", payload(1, "CWebNothing", 0)},
        {"not a page object", payload(1, "CZelvanView", 0)},
        {"huge count", payload(0x40000000, "CZelvanObject", 0)},
        {"truncated record", payload(1, "CZelvanObject", 3)},
        {"second object missing", payload(2, "CZelvanObject", 0)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        {
            wxClipboardLocker locker;
            wxList none;
            // Starts from an empty list and then gets the crafted bytes through SetData(), so they
            // reach the clipboard under the real format.
            auto* data = new CZelvanDataObjects(none);
            data->SetData(data->GetPreferredFormat(), c.bytes.size(), c.bytes.data());
            wxTheClipboard->SetData(data);
        }
        // Makes certain that the refusal below comes from reading the data and not from an absent
        // format.
        ASSERT_TRUE(ClipboardHasObjects());
        LogCapture log;
        Paste();
        // A refused paste has to leave no trace: no half-read object on the page, no undo step,
        // and the selection lock released on the way out.
        EXPECT_EQ(ClipboardObjects(Page()), (std::vector<CZelvanObject*>{a}));
        EXPECT_EQ(Page().UndoList.size(), snapshots);
        EXPECT_FALSE(View()->m_bLockSelection);
    }
    // A good payload still pastes afterwards.
    Copy();
    // The refusals must not have left the canvas or the view in a state that blocks an ordinary
    // paste.
    Paste();
    EXPECT_EQ(Page().Objects.size(), 2u);
}

TEST_F(ZelvanCanvasClipboard, WhileEditingTheEditorsTextIsCutCopiedAndPasted)
{
    auto* a = m_site->Add(new CZelvanObject(wxRect(0, 0, 10, 10)));
    Select({a});
    auto* editor = new CHtmlRichTextCtrl(Canvas(), wxID_ANY, "hello world", wxPoint(0, 0), wxSize(200, 80));
    // The canvas treats an editor set here as the target of cut, copy and paste. The object stays
    // selected throughout, so each check also shows that the editor goes before the selection.
    Canvas()->m_pEditor = editor;
    ClipboardPutText("");
    // With no text marked both commands are off, although a page object is selected and could be
    // copied.
    editor->SetSelection(0, 0);
    EXPECT_FALSE(ClipboardEnabled(Canvas(), &CZelvanCanvas::OnUpdateCut));
    EXPECT_FALSE(ClipboardEnabled(Canvas(), &CZelvanCanvas::OnUpdateCopy));

    // Characters 0 to 5 are "hello". Copying puts text, not objects, on the clipboard, and cutting
    // leaves " world" in the editor and the object on the page.
    editor->SetSelection(0, 5);
    EXPECT_TRUE(ClipboardEnabled(Canvas(), &CZelvanCanvas::OnUpdateCut));
    Copy();
    EXPECT_FALSE(ClipboardHasObjects());
    Cut();
    EXPECT_EQ(editor->GetValue(), " world");
    EXPECT_EQ(Page().Objects.size(), 1u);
    editor->SetInsertionPointEnd();
    EXPECT_TRUE(ClipboardEnabled(Canvas(), &CZelvanCanvas::OnUpdatePaste));
    Paste();
    EXPECT_EQ(editor->GetValue(), " worldhello");
    EXPECT_EQ(Page().Objects.size(), 1u);

    // The canvas must let go of the pointer before the window is destroyed, since it would
    // otherwise keep one to a dead editor.
    Canvas()->m_pEditor = nullptr;
    editor->Destroy();
}

// A plain test without the fixture: the function is called without a canvas, so no display is
// needed.
TEST(ZelvanCanvasDrop, InitialSizesOfToolboxDrops)
{
    // The last rows hold values without a size of their own, down to 0 and -1, which come out as
    // 100 by 100.
    const std::vector<std::pair<int, wxSize>> table = {
        {16001, {250, 3}},   {16002, {250, 16}},  {16004, {250, 40}},  {16005, {96, 21}},  {16009, {96, 21}},
        {16007, {20, 20}},   {16008, {20, 20}},   {16023, {20, 20}},   {16010, {96, 25}},  {16068, {96, 25}},
        {16024, {380, 50}},  {16027, {150, 34}},  {16028, {124, 132}}, {16030, {60, 50}},  {16032, {200, 23}},
        {16034, {190, 25}},  {16035, {230, 40}},  {16043, {200, 200}}, {16044, {200, 20}}, {16003, {100, 100}},
        {16000, {100, 100}}, {18000, {100, 100}}, {0, {100, 100}},     {-1, {100, 100}}};
    for (const auto& [tool, size] : table)
        EXPECT_EQ(CZelvanCanvas::GetInitialObjectSize(tool), size) << tool;
}

TEST_F(ZelvanCanvasClipboard, AToolboxDropDrawsTheKindFromThePointer)
{
    CObjectKindRegistry& registry = CObjectKindRegistry::Get();
    // With a kind already on this tool, the drop would make that kind and not the test's, so the
    // test steps aside.
    if (registry.FindByToolID(16010))
        GTEST_SKIP() << "16010 is taken by a kind with its own first-use step";
    ClipboardKindScope kind(MakeObjectKind<CClipboardDropKind>(16010, "DropKind", 0, nullptr));
    ASSERT_TRUE(kind.Registered());
    // Snapping would pull the corner away from the pointer, and the exact rectangle could not be
    // checked.
    m_aids->SnapToGrid = false;
    m_aids->SnapToGuideLines = false;

    wxUIActionSimulator mouse;
    mouse.MouseMove(Canvas()->ClientToScreen(wxPoint(120, 90)));
    ClipboardRunEvents(100);
    // Uses the place the pointer really has, not the one asked for, so the test holds even where
    // simulated moves are ignored.
    const wxPoint pointer = Canvas()->ScreenToClient(wxGetMousePosition());
    const size_t snapshots = Page().UndoList.size();

    // The dropped text is the tool's number in decimal. OnDrop takes no position, so the object's
    // corner has to come from the pointer, and its size from GetInitialObjectSize(), here 96 by
    // 25.
    EXPECT_TRUE(Canvas()->OnDrop("16010"));
    ASSERT_EQ(Page().Objects.size(), 1u);
    CZelvanObject* made = Page().Objects.front();
    EXPECT_TRUE(wxDynamicCast(made, CClipboardDropKind));
    wxPoint corner = pointer;
    View()->ClientToDoc(corner);
    EXPECT_EQ(made->Rect, wxRect(corner, wxSize(96, 25)));
    EXPECT_EQ(Canvas()->m_szDrop, wxSize(96, 25));
    // The tool was chosen for this drop only. Afterwards the program must be back at 16000 and
    // must not hold the mouse.
    EXPECT_EQ(CBaseTool::g_toolType, 16000);
    EXPECT_EQ(Page().UndoList.size(), snapshots + 1);
    EXPECT_FALSE(Canvas()->HasCapture());
}

TEST_F(ZelvanCanvasClipboard, DroppedTextThatIsNoObjectToolPlacesNothing)
{
    // Large enough to lie under the pointer at (50, 50), and selected, so a tool that acted on the
    // drop would visibly move or change it.
    auto* a = m_site->Add(new CZelvanObject(wxRect(0, 0, 400, 300)));
    Select({a});
    const wxRect before = a->Rect;
    const size_t snapshots = Page().UndoList.size();
    wxUIActionSimulator mouse;
    mouse.MouseMove(Canvas()->ClientToScreen(wxPoint(50, 50)));
    ClipboardRunEvents(50);
    // The select, rotate and polygon tools would act on the selection with
    // made-up mouse events; other text is no tool at all.
    for (const char* text : {"16000", "16045", "16046", "16049", "16012", "16038", "15999", "18100", "99999",
                             "-16010", "", "abc", "16010 ", "16010abc", "0x3E9A", "1.6e4",
                             "4294983306", "<script>"})
    {
        SCOPED_TRACE(text);
        // Set to another tool in each round, so that finding 16000 afterwards shows that the
        // refused drop reset it.
        CBaseTool::g_toolType = 16003;
        EXPECT_FALSE(Canvas()->OnDrop(text));
        EXPECT_EQ(Page().Objects.size(), 1u);
        EXPECT_EQ(a->Rect, before);
        EXPECT_EQ(CBaseTool::g_toolType, 16000);
        EXPECT_EQ(Page().UndoList.size(), snapshots);
        EXPECT_FALSE(Canvas()->HasCapture());
    }
    // Without a view nothing is taken.
    CZelvanView* view = Canvas()->m_pView;
    // The view is put back at the end, and only EXPECT checks stand in between, so a failure
    // cannot leave the canvas without it.
    Canvas()->m_pView = nullptr;
    EXPECT_FALSE(Canvas()->OnDrop("16010"));
    wxArrayString names;
    names.Add("/tmp/x.png");
    // The path need not exist: a drop where nothing loads still answers true, so false can only
    // come from the absent view.
    EXPECT_FALSE(Canvas()->OnDropFiles(0, 0, names));
    Canvas()->m_pView = view;
}

namespace
{
// A folder of dropped files, removed afterwards.
class ClipboardDropFolder
{
public:
    ClipboardDropFolder()
    {
        m_path = wxFileName::CreateTempFileName("orvelle-drop");
        wxRemoveFile(m_path);
        wxFileName::Mkdir(m_path, 0700);
    }
    ~ClipboardDropFolder() { wxFileName::Rmdir(m_path, wxPATH_RMDIR_RECURSIVE); }
    // The type decides the format, not the name, which lets a test store a PNG without an
    // extension. The picture is one plain colour, and a failed save is reported while the path is
    // still returned.
    wxString Picture(const wxString& name, int width, int height, wxBitmapType type)
    {
        wxImage image(width, height);
        image.SetRGB(wxRect(0, 0, width, height), 200, 10, 10);
        const wxString path = m_path + "/" + name;
        EXPECT_TRUE(image.SaveFile(path, type));
        return path;
    }
    wxString Text(const wxString& name, const wxString& content)
    {
        const wxString path = m_path + "/" + name;
        // The file is closed when the function returns, so the content is on disk before the path
        // is used.
        wxFFile file(path, "w");
        file.Write(content);
        return path;
    }

private:
    wxString m_path;
};
} // namespace

TEST_F(ZelvanCanvasClipboard, DroppedPicturesBecomeImageObjectsAtTheDropPoint)
{
    ClipboardDropFolder folder;
    wxArrayString names;
    // Only the first and fourth files may become objects. "broken.png" has a fitting extension but
    // no picture in it, "noext" is a picture without an extension, and "picture.bmp" is of a kind
    // not taken. Upper case in ".PNG" does not matter.
    names.Add(folder.Picture("upper.PNG", 10, 7, wxBITMAP_TYPE_PNG));
    names.Add(folder.Text("notes.txt", "plain"));
    names.Add(folder.Text("broken.png", "this is no picture"));
    names.Add(folder.Picture("photo.jpeg", 3, 4, wxBITMAP_TYPE_JPEG));
    names.Add(folder.Picture("noext", 5, 5, wxBITMAP_TYPE_PNG));
    names.Add(folder.Picture("picture.bmp", 5, 5, wxBITMAP_TYPE_BMP));
    // Scrolled so that window and page positions differ. The drop point is given in window
    // coordinates and the rectangles in page coordinates, so the offset has to be added.
    Canvas()->Scroll(0, 2);
    const wxPoint scroll = Canvas()->GetScrollPosition();
    const size_t snapshots = Page().UndoList.size();

    EXPECT_TRUE(Canvas()->OnDropFiles(30, 40, names));
    std::vector<CZelvanObject*> objects = ClipboardObjects(Page());
    ASSERT_EQ(objects.size(), 2u);
    auto* first = wxDynamicCast(objects[0], CWebImage);
    auto* second = wxDynamicCast(objects[1], CWebImage);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->Rect, wxRect(30 + scroll.x, 40 + scroll.y, 10, 7));
    EXPECT_EQ(second->Rect, wxRect(30 + scroll.x, 40 + scroll.y, 3, 4));
    EXPECT_EQ(first->FileName, names[0]);
    EXPECT_EQ(second->FileName, names[3]);
    // A single undo step for the whole drop, not one for each picture.
    EXPECT_EQ(Page().UndoList.size(), snapshots + 1);
    EXPECT_TRUE(View()->m_selection.IsEmpty());

    // Nothing that loads: no object and no snapshot, yet the drop is taken.
    wxArrayString none;
    none.Add(names[1]);
    none.Add(names[2]);
    EXPECT_TRUE(Canvas()->OnDropFiles(0, 0, none));
    EXPECT_EQ(Page().Objects.size(), 2u);
    EXPECT_EQ(Page().UndoList.size(), snapshots + 1);
}

TEST_F(ZelvanCanvasClipboard, APictureDroppedWithShiftBecomesThePageBackground)
{
    ClipboardDropFolder folder;
    wxArrayString names;
    names.Add(folder.Text("notes.txt", "plain"));
    names.Add(folder.Picture("back.png", 8, 8, wxBITMAP_TYPE_PNG));
    names.Add(folder.Picture("other.png", 4, 4, wxBITMAP_TYPE_PNG));
    wxUIActionSimulator keys;
    keys.KeyDown(WXK_SHIFT);
    ClipboardRunEvents(50);
    const bool shift = wxGetKeyState(WXK_SHIFT);
    // The result is kept and judged only after the key is released. Checking or skipping first
    // could leave the test with Shift still held down for the tests that follow.
    const bool taken = shift && Canvas()->OnDropFiles(10, 10, names);
    keys.KeyUp(WXK_SHIFT);
    ClipboardRunEvents(50);
    if (!shift)
        GTEST_SKIP() << "the Shift key cannot be held here";
    EXPECT_TRUE(taken);
    // The first usable picture wins: the text file before it is passed over, and the one after it
    // neither replaces it nor becomes an object.
    EXPECT_EQ(Page().BackgroundImage, names[1]);
    EXPECT_EQ(Page().BackgroundMode, 1);
    EXPECT_TRUE(Page().Objects.empty());
    EXPECT_TRUE(m_site->doc.IsModified());
}

namespace
{
// A drop target whose data arrives as the toolkit would deliver it.
class ClipboardTestDropTarget : public CZelvanDropTarget
{
public:
    using CZelvanDropTarget::CZelvanDropTarget;
    // Stands in for the toolkit's fetch: it puts Bytes into the target's own data object under
    // Format, so the rest of OnData() runs as it would after a real drop. With Deliver false it
    // fails as a broken transfer does.
    bool GetData() override
    {
        if (!Deliver)
            return false;
        return GetDataObject()->SetData(Format, Bytes.size(), Bytes.data());
    }
    bool Deliver = true;
    wxDataFormat Format;
    std::string Bytes;
};
} // namespace

TEST_F(ZelvanCanvasClipboard, TheDropTargetHandsTextAndFilesToTheCanvas)
{
    ClipboardDropFolder folder;
    const wxString picture = folder.Picture("drop.png", 6, 5, wxBITMAP_TYPE_PNG);
    // Lives on the stack and is not set on the canvas, because a window deletes a drop target
    // given to it.
    ClipboardTestDropTarget target(Canvas());

    // A file list.
    target.Format = wxDataFormat(wxDF_FILENAME);
    target.Bytes = ("file://" + picture + "\r\n").ToStdString();
    // An accepted drop answers with the drag result passed in; a refused one answers wxDragNone,
    // as the two checks further down show.
    EXPECT_EQ(target.OnData(12, 14, wxDragCopy), wxDragCopy);
    ASSERT_EQ(Page().Objects.size(), 1u);
    EXPECT_EQ(Page().Objects.front()->Rect.GetSize(), wxSize(6, 5));

    // Text that is no tool is refused.
    target.Format = wxDataFormat(wxDF_UNICODETEXT);
    target.Bytes = "hello";
    EXPECT_EQ(target.OnData(12, 14, wxDragCopy), wxDragNone);
    EXPECT_EQ(Page().Objects.size(), 1u);

    // Data that cannot be fetched.
    target.Deliver = false;
    EXPECT_EQ(target.OnData(12, 14, wxDragMove), wxDragNone);
}

namespace
{
// Marker texts that occur nowhere else, so that searching the published files for them shows
// whether a file's content got there.
const std::string ClipboardSecret = "PRIVATE-KEY-93ab02-never-published";
const std::string ClipboardOwnPicture = "OWN-PICTURE-61f7";

// An event that swaps a picture, which gives an object another place for a file name besides its
// own fields.
CEventEx ClipboardSetImage(const wxString& picture)
{
    CEventEx event;
    event.Event = "onclick";
    event.Action = CEventEx::ActionSetImage;
    event.Target = "Image1";
    event.Value = picture;
    return event;
}

// Puts the working folder back when the test ends.
class ClipboardWorkingFolder
{
public:
    // Remembers the folder current at construction, so it has to be created before the test
    // changes it.
    ClipboardWorkingFolder() : m_saved(wxGetCwd()) {}
    ~ClipboardWorkingFolder() { wxSetWorkingDirectory(m_saved); }

private:
    wxString m_saved;
};
} // namespace

TEST_F(ZelvanCanvasClipboard, PastedObjectsFromElsewhereKeepOnlyTheSitesOwnFiles)
{
    ScratchFolder victim("orvelle-clipboard-victim");
    ScratchFolder sites("orvelle-clipboard-sites");
    ScratchFolder published("orvelle-clipboard-published");
    // Declared after the three scratch folders and so destroyed before them: the program has left
    // the victim folder by the time that object goes.
    ClipboardWorkingFolder workingFolder;
    WriteTextFile(victim / "secret.txt", ClipboardSecret);
    WriteTextFile(victim / ".ssh/id_rsa", ClipboardSecret);
    WriteTextFile(victim / "holiday.png", "HOLIDAY");
    WriteTextFile(sites / "shop/own.png", ClipboardOwnPicture);
    ASSERT_TRUE(wxSetWorkingDirectory(victim.W()));
    // The site's own folder is "shop" beside its project file.
    m_site->doc.ProjectPath = sites.W("shop.zlv");

    // Starts with the site's own folder, so comparing only the beginning of the path would accept
    // it. "shop/.." is the sites folder and the next ".." its parent, where the victim folder lies
    // beside it.
    const wxString climb = sites.W("shop/../../") + wxString(victim.Path().filename().string()) + "/secret.txt";
    struct Form
    {
        const char* what;
        wxString plain;
        wxString link;
    };
    // Four ways to name a file outside the site, each as a plain file name and as a link. The
    // relative one reaches its file only because the working folder was set to the victim folder.
    const Form forms[] = {
        {"full path", victim.W("secret.txt"), "file://" + victim.W("secret.txt")},
        {"file link", "file://" + victim.W("secret.txt"), "file://" + victim.W("secret.txt")},
        {"climb out of the site's folder", climb, "file://" + climb},
        {"relative to the working folder", ".ssh/id_rsa", "file://.ssh/id_rsa"},
    };

    // A payload as another program could put it on the clipboard: objects
    // naming the forms, and a picture of the site's own folder.
    std::vector<std::unique_ptr<CZelvanObject>> made;
    // Goes in first, so it is Objects[0] after the paste. It is the counterexample: a picture in
    // the site's own folder must keep its path.
    auto own = std::make_unique<CWebImage>(wxRect(0, 0, 20, 20));
    own->FileName = sites.W("shop/own.png");
    made.push_back(std::move(own));
    // Three objects for each form, so that file names, links, event values, hot spots and
    // roll-over pictures are each tried with each form. Twelve objects come from here.
    for (const Form& form : forms)
    {
        auto image = std::make_unique<CWebImage>(wxRect(30, 0, 20, 20));
        image->FileName = form.plain;
        image->Link = form.link;
        image->Events.Add(ClipboardSetImage(form.plain));
        made.push_back(std::move(image));
        auto map = std::make_unique<CWebImageMap>(wxRect(60, 0, 20, 20));
        CHotSpot spot;
        spot.Link = form.link;
        map->m_hotSpots.Add(spot);
        made.push_back(std::move(map));
        auto rollOver = std::make_unique<CWebRollOver>(wxRect(90, 0, 20, 20));
        rollOver->InitialImage = form.plain;
        rollOver->MouseOverImage = form.plain;
        rollOver->Link = form.link;
        made.push_back(std::move(rollOver));
    }
    // Rich text links and a library script's picture, each naming a secret
    // file of its own.
    ShippedLibraryScope library("orvelle-clipboard-resources");
    ASSERT_TRUE(library.Ready());
    // Each text and the script gets a file of its own, so that a warning can be matched to the
    // object that caused it.
    const wxString richFiles[] = {victim.W("text.txt"), victim.W("marquee.txt"), victim.W("cell.txt"),
                                  victim.W("script.png")};
    for (const wxString& file : richFiles)
        WriteTextFile(file.ToStdString(), ClipboardSecret);
    auto text = std::make_unique<CWebText>(wxRect(0, 30, 200, 40));
    SetLinkedText(*text, "read me", "file://" + richFiles[0]);
    made.push_back(std::move(text));
    auto marquee = std::make_unique<CWebMarquee>(wxRect(0, 80, 200, 40));
    SetLinkedText(*marquee, "scrolling", "file://" + richFiles[1]);
    made.push_back(std::move(marquee));
    auto table = std::make_unique<CWebTable>(wxRect(0, 130, 200, 60));
    // The cell is asked for only after Initialize() has succeeded, and its existence is asserted
    // before it is used.
    ASSERT_TRUE(table->Initialize());
    ASSERT_NE(table->GetCell(1, 1), nullptr);
    SetLinkedText(*table->GetCell(1, 1), "cell", "file://" + richFiles[2]);
    made.push_back(std::move(table));
    auto script = std::make_unique<CWebJavaScript>(wxRect(0, 200, 100, 100));
    script->ScriptName = "Fading Image";
    script->Values.Add("Image|||" + richFiles[3]);
    made.push_back(std::move(script));

    ArchiveBytes::Bytes payload;
    {
        wxList list;
        for (auto& object : made)
            list.Append(object.get());
        CZelvanDataObjects written(list);
        // The bytes are copied out because the data object ends with this block, while the payload
        // is put on the clipboard after it.
        payload.assign(written.GetPayload(), written.GetPayload() + written.GetPayloadSize());
        // Something else copied here since, so the payload is not this
        // program's last.
        CZelvanObject box(wxRect(0, 0, 5, 5));
        wxList other;
        other.Append(&box);
        CZelvanDataObjects later(other);
    }
    {
        wxClipboardLocker locker;
        wxList none;
        auto* data = new CZelvanDataObjects(none);
        data->SetData(data->GetPreferredFormat(), payload.size(), payload.data());
        wxTheClipboard->SetData(data);
    }
    LogCapture log;
    Paste();
    // Nothing is refused as a whole: the objects all arrive, and only their references to outside
    // files are dealt with.
    ASSERT_EQ(Page().Objects.size(), made.size());
    EXPECT_EQ(static_cast<CWebImage*>(Page().Objects[0])->FileName, sites.W("shop/own.png"));
    const wxArrayString warnings = log.Warnings();
    for (const Form& form : forms)
    {
        SCOPED_TRACE(form.what);
        bool warned = false;
        for (const wxString& warning : warnings)
            warned |= warning.Contains(form.link.Mid(7));
        EXPECT_TRUE(warned);
    }
    for (const wxString& file : richFiles)
    {
        SCOPED_TRACE(file.ToStdString());
        bool warned = false;
        for (const wxString& warning : warnings)
            warned |= warning.Contains(file);
        EXPECT_TRUE(warned);
    }

    {
        // Publishing may log messages of its own, which are kept quiet here.
        wxLogNull quiet;
        wxString folder = published.W();
        m_site->doc.GeneratePage(nullptr, m_site->item, false, 0, folder, false, nullptr);
    }
    EXPECT_EQ(FilesHolding(published.Path(), ClipboardSecret), std::vector<std::string>());
    // The own picture must turn up in exactly one file. Without this, the check for the marker
    // above would also pass if publishing had written nothing.
    EXPECT_EQ(FilesHolding(published.Path(), ClipboardOwnPicture).size(), 1u);

    // What this program copied itself keeps the files the user chose here.
    CWebImage* holiday = m_site->Add(new CWebImage(wxRect(0, 100, 20, 20)));
    holiday->FileName = victim.W("holiday.png");
    Select({holiday});
    Copy();
    // The earlier warnings are dropped, so the empty list at the end speaks for this paste alone.
    // The picture lies outside the site too, but was copied by this program, and so keeps its
    // path.
    log.Clear();
    Paste();
    EXPECT_EQ(static_cast<CWebImage*>(Page().Objects.back())->FileName, victim.W("holiday.png"));
    EXPECT_TRUE(log.Warnings().empty());
}

TEST_F(ZelvanCanvasClipboard, TheFirstPasteOnAPageWithoutHistoryCanBeUndone)
{
    auto* box = m_site->Add(new CZelvanObject(wxRect(10, 20, 30, 40)));
    Select({box});
    Copy();
    ASSERT_TRUE(ClipboardHasObjects());
    // A page shown without a first snapshot.
    Page().UndoList.clear();
    Page().RedoList.clear();
    // Taken after the history is emptied, as the state that undo has to bring back. Comparing the
    // whole page as bytes also catches changes that the object count would not show.
    const PageBytes before = WritePage(Page(), &m_site->doc);

    Paste();
    ASSERT_EQ(Page().Objects.size(), 2u);
    wxCommandEvent undo(wxEVT_MENU, wxID_UNDO);
    wxUpdateUIEvent canUndo(wxID_UNDO);
    // The menu state is checked as well: undo has to be offered although the history was empty
    // before the paste, so the paste itself must record the earlier state.
    Canvas()->OnUpdateUndo(canUndo);
    EXPECT_TRUE(canUndo.GetEnabled());
    Canvas()->OnUndo(undo);
    EXPECT_EQ(WritePage(Page(), &m_site->doc), before);
    EXPECT_EQ(Page().Objects.size(), 1u);

    // A second paste is a step of its own too.
    Paste();
    Paste();
    // One object and two pastes make three. A single undo leaves two, so the pastes were not
    // merged into one step.
    ASSERT_EQ(Page().Objects.size(), 3u);
    Canvas()->OnUndo(undo);
    EXPECT_EQ(Page().Objects.size(), 2u);
}
