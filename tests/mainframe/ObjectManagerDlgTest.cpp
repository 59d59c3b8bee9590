/*
 * Tests the Object Manager pane of the main frame by sending it the commands its menu would send
 * and comparing what the page, the tree, the undo list and the inspector hold afterwards. The
 * fixture opens the frame, shows the pane and a site, and keeps plain pointers to the pane and its
 * tree. A test adds objects, chooses one through the tree, sends a command and reads the results
 * as text. The choice has to come before the command, since the pane acts on its chosen entry. The
 * last test checks the icon list and the image index given to each entry.
 */
#include "mainframe/MainFrameFixture.h"
#include "html/HtmlRichTextCtrl.h"
#include "support/TestSupport.h"

#include "document/ObjectKindRegistry.h"
#include "document/ZelvanPage.h"
#include "foundation/BitmapFunctions.h"
#include "dialogs/CommandIds.h"
#include "mainframe/ObjectManagerDlg.h"
#include "dialogs/ToolboxIcons.h"
#include "objects/forms/WebForm.h"

#include <wx/imagpng.h>
#include <wx/imaglist.h>
#include <wx/msgdlg.h>
#include <wx/propgrid/manager.h>
#include <wx/testing.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// The frame with the Object Manager shown over a page of objects.
class ObjectManagerTest : public MainFrameTest
{
protected:
    void SetUp() override
    {
        // Forms go into the page's undo snapshots.
        CObjectKindRegistry& kinds = CObjectKindRegistry::Get();
        // The registry outlives a single test, so the kind is added only when it is absent, and
        // the flag records that this fixture added it.
        if (!kinds.FindByClassName("CWebForm"))
            m_formKind = kinds.Register(MakeObjectKind<CWebForm>(16011, "Form", 7, nullptr));
        frame = OpenFrame();
        frame->m_auiManager.GetPane("ObjectManager").Show();
        // Show() only changes the pane's settings; the AUI manager lays the pane out on Update().
        frame->m_auiManager.Update();
        site = std::make_unique<ShownSite>(frame);
        pane = frame->m_pObjectManager;
        tree = pane->m_pTree;
    }
    void TearDown() override
    {
        // The site was built on the frame, so it is released before the base class's teardown, the
        // reverse of SetUp.
        site.reset();
        MainFrameTest::TearDown();
        // A kind that was registered before the test stays registered.
        if (m_formKind)
            CObjectKindRegistry::Get().Unregister("CWebForm");
    }

    CZelvanObject* Add(const wxString& name, CZelvanObject* object = nullptr)
    {
        // Without an object given, a plain 20 by 20 one is made at the page's corner, so several
        // added this way lie on top of each other.
        return site->Add(object ? object : new CZelvanObject(wxRect(0, 0, 20, 20)), name);
    }
    // Chooses the object's entry in the tree (the root for null).
    void Choose(CZelvanObject* object)
    {
        // Tests add objects and set their fields directly, so the tree is brought up to date
        // before an entry is looked up in it.
        pane->Refresh(true);
        if (object)
            pane->SelectObject(object);
        else
            tree->SelectItem(tree->GetRootItem());
    }
    void Command(int id)
    {
        // The handler runs before this returns, so a test can check the outcome on its next line.
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(pane);
        pane->ProcessWindowEvent(event);
    }
    // The pane's answer for a command: enabled, and its text.
    std::pair<bool, wxString> Update(int id)
    {
        wxUpdateUIEvent event(id);
        event.SetEventObject(pane);
        pane->ProcessWindowEvent(event);
        // The text is read only if a handler set one; otherwise the second value is empty.
        return {event.GetEnabled(), event.GetSetText() ? event.GetText() : wxString()};
    }
    wxString PageOrder() const
    {
        // Names run in the order of the page's list, bottom of the stack first: moving A to the
        // front of A,B,C gives "B,C,A".
        wxString names;
        for (CZelvanObject* object : site->item->Page.Objects)
            names << (names.empty() ? "" : ",") << object->Name;
        return names;
    }
    size_t UndoSteps() const { return site->item->Page.UndoList.size(); }
    wxString Tree() const { return TreeText(tree, tree->GetRootItem()); }

    CMainFrame* frame = nullptr;
    std::unique_ptr<ShownSite> site;
    CObjectManagerDlg* pane = nullptr;
    wxTreeCtrl* tree = nullptr;

private:
    bool m_formKind = false;
};
} // namespace

TEST_F(ObjectManagerTest, RestackingChangesThePageOrderAndTheList)
{
    REQUIRE_DISPLAY();
    CZelvanObject* a = Add("A");
    CZelvanObject* b = Add("B");
    CZelvanObject* c = Add("C");
    struct Case
    {
        int id;
        CZelvanObject* chosen;
        const char* order;
    };
    // The cases build on each other, each starting from the order the one before left. From A,B,C,
    // A goes to the front (B,C,A), to the back (A,B,C), one up (B,A,C) and one down (A,B,C).
    // Reordering the rows changes the expected texts.
    const Case cases[] = {
        {ID_ALIGN_MOVE_TO_FRONT, a, "B,C,A"},
        {ID_ALIGN_MOVE_TO_BACK, a, "A,B,C"},
        {ID_ALIGN_MOVE_FORWARD, a, "B,A,C"},
        {ID_ALIGN_MOVE_BACK, a, "A,B,C"},
        {ID_ALIGN_MOVE_FORWARD, c, "A,B,C"}, // already on top
        {ID_ALIGN_MOVE_BACK, c, "A,C,B"},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.order);
        Choose(test.chosen);
        // Cleared after the choice, so that the flag read below can come only from the command.
        site->doc.Modify(false);
        const size_t steps = UndoSteps();
        Command(test.id);
        EXPECT_EQ(PageOrder(), test.order);
        EXPECT_EQ(Tree(), test.order);
        // One step up from the top changes nothing and is no step.
        const bool step = !(test.id == ID_ALIGN_MOVE_FORWARD && test.chosen == c);
        EXPECT_EQ(UndoSteps(), steps + (step ? 1 : 0));
        EXPECT_EQ(site->doc.IsModified(), step);
        // The moved object is the one selected on the canvas.
        EXPECT_TRUE(site->view->IsSelected(test.chosen));
    }

    // A hidden object stays where it is.
    b->Visible = false;
    Choose(b);
    const size_t steps = UndoSteps();
    Command(ID_ALIGN_MOVE_TO_FRONT);
    EXPECT_EQ(PageOrder(), "A,C,B");
    EXPECT_EQ(UndoSteps(), steps);
}

TEST_F(ObjectManagerTest, RestackingAFormMemberMovesItInsideItsForm)
{
    REQUIRE_DISPLAY();
    auto* form = static_cast<CWebForm*>(Add("Form1", new CWebForm(wxRect(0, 0, 300, 200))));
    std::vector<CZelvanObject*> fields;
    for (const char* name : {"F1", "F2", "F3"})
    {
        CZelvanObject* field = Add(name);
        // Membership is held on both sides, as the field's container id and in the form's own
        // list, so both are set.
        field->ContainerID = form->ObjectID;
        form->AddObject(field->ObjectID);
        fields.push_back(field);
    }
    Choose(fields[0]);
    Command(ID_ALIGN_MOVE_TO_FRONT);
    // The page's list is flat and the form keeps its place; F1 moves only past F2 and F3. The tree
    // shows the same order nested in brackets.
    EXPECT_EQ(PageOrder(), "Form1,F2,F3,F1");
    EXPECT_EQ(Tree(), "Form1[F2,F3,F1]");
}

TEST_F(ObjectManagerTest, ShowHideGreysTheEntryAndRelabelsTheCommand)
{
    REQUIRE_DISPLAY();
    CZelvanObject* a = Add("A");
    Choose(nullptr);
    EXPECT_FALSE(Update(ID_OBJECT_SHOW_HIDE).first);
    for (int id : {int(wxID_DELETE), ID_ALIGN_MOVE_TO_FRONT, ID_ALIGN_MOVE_TO_BACK, ID_ALIGN_MOVE_FORWARD,
                   ID_ALIGN_MOVE_BACK})
        EXPECT_FALSE(Update(id).first) << id;

    Choose(a);
    // Compares both halves at once: the command is enabled and offers to hide, since the object is
    // still visible.
    EXPECT_EQ(Update(ID_OBJECT_SHOW_HIDE), std::make_pair(true, wxString("Hide object")));
    EXPECT_TRUE(Update(wxID_DELETE).first);
    site->doc.Modify(false);
    const size_t steps = UndoSteps();
    Command(ID_OBJECT_SHOW_HIDE);
    EXPECT_FALSE(a->Visible);
    EXPECT_EQ(tree->GetItemTextColour(tree->GetSelection()), wxColour(192, 192, 192));
    EXPECT_EQ(Update(ID_OBJECT_SHOW_HIDE).second, "Unhide object");
    EXPECT_EQ(UndoSteps(), steps + 1);
    EXPECT_TRUE(site->doc.IsModified());

    // The same command toggles, so a second one brings back the object and its black text.
    Command(ID_OBJECT_SHOW_HIDE);
    EXPECT_TRUE(a->Visible);
    EXPECT_EQ(tree->GetItemTextColour(tree->GetSelection()), *wxBLACK);
}

TEST_F(ObjectManagerTest, DeleteEndsEditingAndLeavesTheInspectorOnWhatIsLeft)
{
    REQUIRE_DISPLAY();
    CZelvanObject* a = Add("A");
    CZelvanObject* b = Add("B");
    // Choosing the entry selects the object alone; B joins it on the canvas.
    Choose(a);
    site->view->Select(b, true);
    ASSERT_EQ(frame->m_pPropertyObject, a);
    auto* editor = new CHtmlRichTextCtrl(frame->m_pCanvas, wxID_ANY, "", wxPoint(0, 0), wxSize(200, 100));
    // Set by hand, this stands for text being edited in place when the delete arrives.
    frame->m_pCanvas->m_pEditor = editor;

    site->doc.Modify(false);
    const size_t steps = UndoSteps();
    // Both objects are selected on the canvas, yet only A, the tree's entry, is deleted.
    Command(wxID_DELETE);
    EXPECT_EQ(frame->m_pCanvas->m_pEditor, nullptr);
    EXPECT_EQ(PageOrder(), "B");
    EXPECT_EQ(Tree(), "B");
    EXPECT_EQ(UndoSteps(), steps + 1);
    EXPECT_TRUE(site->doc.IsModified());
    // The inspector moved on to the object still selected, and edits reach it.
    EXPECT_EQ(frame->m_pPropertyObject, b);
    // The "(ID)" row writes the object's name, so B being renamed shows which object the rows
    // belong to.
    frame->m_pPropertyGrid->GetGrid()->ChangePropertyValue("(ID)", "Kept");
    EXPECT_EQ(b->Name, "Kept");

    // Deleting the last one leaves the page's rows.
    Choose(b);
    Command(wxID_DELETE);
    EXPECT_EQ(PageOrder(), "");
    // With no object left the inspector holds null and shows the page's own rows, "Width" among
    // them.
    EXPECT_EQ(frame->m_pPropertyObject, nullptr);
    EXPECT_NE(frame->m_pPropertyGrid->GetPage(0)->GetPropertyByName("Width"), nullptr);
}

TEST_F(ObjectManagerTest, DeleteKeepsALockedObjectAndTakesAFormWithItsMembers)
{
    REQUIRE_DISPLAY();
    // Beside the form, which holds only its field.
    CZelvanObject* locked = Add("Locked", new CZelvanObject(wxRect(400, 0, 20, 20)));
    locked->Locked = true;
    auto* form = static_cast<CWebForm*>(Add("Form1", new CWebForm(wxRect(0, 0, 300, 200))));
    CZelvanObject* field = Add("Field1");
    field->ContainerID = form->ObjectID;
    form->AddObject(field->ObjectID);
    Add("Other", new CZelvanObject(wxRect(400, 40, 20, 20)));

    Choose(locked);
    site->doc.Modify(false);
    // Taken before the command, as the record the site is compared with below.
    const std::string saved = SiteRecord(site->doc);
    const size_t steps = UndoSteps();
    // The message box is expected: the test fails if the delete of a locked object does not bring
    // it up.
    wxTEST_DIALOG(Command(wxID_DELETE), wxExpectModal<wxMessageDialog>(wxID_OK));
    EXPECT_EQ(PageOrder(), "Locked,Form1,Field1,Other");
    // The refused delete still adds an undo step, although the page's order is unchanged.
    EXPECT_EQ(UndoSteps(), steps + 1);
    // Nothing went: the site is modified only when the step's time of change
    // is not the one saved.
    EXPECT_EQ(site->doc.IsModified(), SiteRecord(site->doc) != saved);

    Choose(form);
    // Only the form is chosen; Field1 goes with it as its member.
    Command(wxID_DELETE);
    EXPECT_EQ(PageOrder(), "Locked,Other");
    EXPECT_EQ(Tree(), "Locked,Other");
}

namespace
{
// The pixels of a picture, with its transparency, for comparing two.
std::string PixelsOf(const wxBitmap& bitmap)
{
    wxImage image = bitmap.ConvertToImage();
    // A mask is turned into alpha, so that a picture with a mask and one with alpha compare by the
    // same bytes.
    if (image.HasMask())
        image.InitAlpha();
    // Three colour bytes a pixel, then one of alpha if there is any: a 16 by 16 icon gives 768 +
    // 256 = 1024 bytes.
    std::string pixels(reinterpret_cast<const char*>(image.GetData()), image.GetWidth() * image.GetHeight() * 3);
    if (image.HasAlpha())
        pixels.append(reinterpret_cast<const char*>(image.GetAlpha()), image.GetWidth() * image.GetHeight());
    return pixels;
}
} // namespace

TEST_F(ObjectManagerTest, EntriesShowTheIconOfTheirKind)
{
    REQUIRE_DISPLAY();
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    std::unique_ptr<wxImageList> icons(CreateObjectsImageList());
    // Valid indexes are 0 to 48; the test stops here on another count, as 48 is used below.
    ASSERT_EQ(icons->GetImageCount(), 49);
    for (int i = 0; i < icons->GetImageCount(); ++i)
    {
        const wxBitmap icon = icons->GetBitmap(i);
        ASSERT_TRUE(icon.IsOk()) << i;
        EXPECT_EQ(icon.GetSize(), wxSize(16, 16)) << i;
    }
    // The Toolbox's pictures, at the indexes the kinds report.
    struct Case
    {
        int index;
        wxBitmap picture;
    };
    const Case cases[] = {
        {1, LoadFromResource(toolbox_text_png, sizeof(toolbox_text_png))},
        {7, LoadFromResource(toolbox_form_png, sizeof(toolbox_form_png))},
        {18, LoadFromResource(toolbox_flash_png, sizeof(toolbox_flash_png))},
        {20, LoadFromResource(toolbox_audiovideo_png, sizeof(toolbox_audiovideo_png))},
        {48, LoadFromResource(toolbox_captcha_png, sizeof(toolbox_captcha_png))},
    };
    for (const Case& test : cases)
        EXPECT_EQ(PixelsOf(icons->GetBitmap(test.index)), PixelsOf(test.picture)) << test.index;
    // The two drawn pictures are see-through where they are light grey.
    for (int index : {19, 25})
    {
        // A converted bitmap may carry its transparency as a mask or as alpha, so either will do.
        wxImage image = icons->GetBitmap(index).ConvertToImage();
        ASSERT_TRUE(image.HasMask() || image.HasAlpha()) << index;
    }

    auto* form = static_cast<CWebForm*>(Add("Form1", new CWebForm(wxRect(0, 0, 300, 200))));
    CZelvanObject* field = Add("Field1");
    field->ContainerID = form->ObjectID;
    form->AddObject(field->ObjectID);
    pane->Refresh(true);
    ASSERT_EQ(tree->GetImageList()->GetImageCount(), 49);
    const wxTreeItemId root = tree->GetRootItem();
    EXPECT_EQ(tree->GetItemImage(root), 0);
    const wxTreeItemId formEntry = pane->FindItem(root, form);
    // The index given when SetUp registers the form kind, and that of the form picture compared
    // above.
    EXPECT_EQ(tree->GetItemImage(formEntry), 7);
    // The field is looked up below the form's entry, where it nests; a plain object shows image 0,
    // as the root does.
    EXPECT_EQ(tree->GetItemImage(pane->FindItem(formEntry, field)), 0);
}
