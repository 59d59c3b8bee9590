// The page picker: the tree it shows, the preset found in pre-order, and
// which choices OK accepts.

#include "site/SelectPageDlg.h"

#include "document/ZelvanDoc.h"
#include "document/ZelvanPageItem.h"
#include "document/ZelvanTreeItemData.h"
#include "site/SiteTreeImages.h"
#include "support/TestSupport.h"

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>
#include <wx/treectrl.h>

#include <memory>

namespace
{
// Writes the children of the parent as label and image index, separated by commas, with a child's
// own children in brackets behind it: a folder docs with image 2 holding guide with image 1 gives
// "docs2[guide1]". The parent itself is not written, so the root's label and picture need checks
// of their own.
wxString PickerTreeText(wxTreeCtrl* tree, const wxTreeItemId& parent)
{
    wxString text;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = tree->GetFirstChild(parent, cookie); child.IsOk(); child = tree->GetNextChild(parent, cookie))
    {
        text << (text.empty() ? "" : ",") << tree->GetItemText(child) << tree->GetItemImage(child);
        if (tree->ItemHasChildren(child))
            text << "[" << PickerTreeText(tree, child) << "]";
    }
    return text;
}

// Stands in for the user when a message box opens inside wxTEST_DIALOG: it notes caption and text
// and answers without showing anything.
class NoteWarning : public wxExpectModalBase<wxMessageDialog, NoteWarning>
{
public:
    explicit NoteWarning(wxString* text) : m_text(text) {}

protected:
    // The method is const, so the text leaves through the pointer. The string it points to belongs
    // to the test and must outlive the expectation.
    int OnInvoked(wxMessageDialog* dialog) const override
    {
        *m_text = dialog->GetCaption() + ": " + dialog->GetMessage();
        return wxID_OK;
    }

private:
    wxString* m_text;
};

// docs/ (guide, Contact), contact, report.pdf (under), home
class PagePickerTest : public ::testing::Test
{
protected:
    // The order of the calls fixes the pre-order of the tree: the "Contact" inside docs comes
    // before the top-level "contact", which the preset test relies on.
    void SetUp() override
    {
        REQUIRE_DISPLAY();
        docs = Add("docs", -1, true);
        Add("guide", docs->PageID);
        folderContact = Add("Contact", docs->PageID);
        contact = Add("contact", -1);
        file = doc.FindPageID(doc.AddFile("/tmp/report.pdf", -1));
        // A page below an external file: it can be listed only when the file above it is listed
        // too.
        Add("under", file->PageID);
        home = Add("home", -1);
    }
    // Returns the document's own node for the new entry, looked up by the id the document hands
    // back. A parent of -1 puts the entry on the top level.
    CZelvanPageItem* Add(const char* name, int parent, bool folder = false)
    {
        wxString text = name;
        return doc.FindPageID(folder ? doc.AddFolder(text, parent) : doc.AddPage(text, parent));
    }
    std::unique_ptr<CSelectPageDlg> Open(bool showFiles, const wxString& preset = wxString())
    {
        auto dialog = std::make_unique<CSelectPageDlg>(nullptr, 10107, "Select Page");
        dialog->m_Document = &doc;
        dialog->m_ShowFiles = showFiles;
        dialog->m_PageName = preset;
        // Runs by hand because the dialog is not shown yet. The three members above have to be set
        // first: the tree that it fills and the entry that it selects depend on them.
        dialog->OnInitDialog();
        return dialog;
    }
    // Gives an empty string when nothing is selected, which no test can mistake for the root's
    // label "Web Site".
    wxString Selected(CSelectPageDlg& dialog)
    {
        const wxTreeItemId item = dialog.m_SiteTree->GetSelection();
        return item.IsOk() ? dialog.m_SiteTree->GetItemText(item) : wxString();
    }
    // Chooses the entry of the node (the root for null) and presses OK;
    // true when the dialog closed.
    bool ChooseAndConfirm(CSelectPageDlg& dialog, CZelvanPageItem* node)
    {
        wxTreeCtrl* tree = dialog.m_SiteTree;
        wxTreeItemId target = tree->GetRootItem();
        // Walks the tree in pre-order without recursion until it meets the entry whose data holds
        // the node. For a null node the loop does not run and the target stays the root.
        for (wxTreeItemId item = tree->GetRootItem(); node && item.IsOk();)
        {
            auto* data = dynamic_cast<CZelvanTreeItemData*>(tree->GetItemData(item));
            if (data && data->PageItem == node)
            {
                target = item;
                break;
            }
            wxTreeItemIdValue cookie;
            wxTreeItemId next = tree->GetFirstChild(item, cookie);
            // No child: climb until some level has a next sibling. From "Contact" the first turn
            // finds none and goes up to docs, and the second finds "contact" after docs. Past the
            // last entry, item climbs above the root and becomes invalid, which ends both loops.
            while (!next.IsOk() && item.IsOk())
            {
                next = tree->GetNextSibling(item);
                item = tree->GetItemParent(item);
            }
            item = next;
        }
        // A node missing from the tree would leave the root as target, and a case that expects a
        // refusal would then pass for the wrong reason.
        if (node)
        {
            EXPECT_NE(target, tree->GetRootItem());
        }
        tree->SelectItem(target);
        // Shown without a modal loop, so that the test goes on and can tell from the visible state
        // whether OK closed the dialog.
        dialog.Show();
        wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
        ok.SetEventObject(dialog.FindWindow(wxID_OK));
        dialog.FindWindow(wxID_OK)->GetEventHandler()->ProcessEvent(ok);
        // Has to be read before Hide(), which hides the dialog whatever OK did and leaves it ready
        // for another attempt.
        const bool closed = !dialog.IsShown();
        dialog.Hide();
        return closed;
    }

    CZelvanDoc doc;
    // These point into the page tree of doc and are valid only as long as it is.
    CZelvanPageItem* docs = nullptr;
    CZelvanPageItem* folderContact = nullptr;
    CZelvanPageItem* contact = nullptr;
    CZelvanPageItem* file = nullptr;
    CZelvanPageItem* home = nullptr;
};
} // namespace

TEST_F(PagePickerTest, ShowsTheSiteWithOrWithoutItsFiles)
{
    auto hidden = Open(false);
    wxTreeCtrl* tree = hidden->m_SiteTree;
    EXPECT_EQ(tree->GetItemText(tree->GetRootItem()), "Web Site");
    EXPECT_EQ(tree->GetItemImage(tree->GetRootItem()), SiteImageSite);
    // Without files the page "under" is gone together with report.pdf, although it is an ordinary
    // page. The digit after each label is its picture.
    EXPECT_EQ(PickerTreeText(tree, tree->GetRootItem()), "docs2[guide1,Contact1],contact1,home1");
    EXPECT_TRUE(tree->IsExpanded(tree->GetRootItem()));
    wxTreeItemIdValue cookie;
    EXPECT_FALSE(tree->IsExpanded(tree->GetFirstChild(tree->GetRootItem(), cookie)));
    EXPECT_EQ(hidden->GetId(), 10107);
    // Cancel, not OK, answers Enter.
    auto* cancel = wxDynamicCast(hidden->FindWindow(wxID_CANCEL), wxButton);
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(hidden->GetDefaultItem(), cancel);

    auto shown = Open(true);
    EXPECT_EQ(PickerTreeText(shown->m_SiteTree, shown->m_SiteTree->GetRootItem()),
              "docs2[guide1,Contact1],contact1,report.pdf4[under1],home1");

    // With no document set the tree still gets its root, but nothing below it and so nothing to
    // expand.
    CSelectPageDlg empty(nullptr);
    empty.OnInitDialog();
    EXPECT_EQ(empty.m_SiteTree->GetCount(), 1u);
    EXPECT_FALSE(empty.m_SiteTree->IsExpanded(empty.m_SiteTree->GetRootItem()));
}

TEST_F(PagePickerTest, PresetIsFoundDepthFirstIgnoringCase)
{
    // The tree starts with its root chosen; a preset moves the choice.
    const struct
    {
        const char* preset;
        const char* selected;
        // What FindItem gives by itself. It tells a root that was matched ("web site") from a root
        // that merely stayed selected because nothing matched ("nothing"); the selected label is
        // the same for both.
        bool findable;
    } cases[] = {
        {"CONTACT", "Contact", true},  // the page in the earlier folder wins
        {"home", "home", true},
        {"Select a page", "Web Site", false},
        {"nothing", "Web Site", false},
        {"", "Web Site", false},
        {"web site", "Web Site", true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.preset);
        auto dialog = Open(false, c.preset);
        EXPECT_EQ(Selected(*dialog), c.selected);
        wxString name = c.preset;
        EXPECT_EQ(dialog->FindItem(name).IsOk(), c.findable);
    }
    // The top-level page matches this preset letter for letter, yet the earlier "Contact" in docs
    // is taken. The node behind the entry is compared, not just its label.
    auto dialog = Open(false, "contact");
    auto* data = dynamic_cast<CZelvanTreeItemData*>(dialog->m_SiteTree->GetItemData(dialog->m_SiteTree->GetSelection()));
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->PageItem, folderContact);
    // A preset equal to the prompt is not looked for, even when a page has
    // that name.
    Add("Select a page", -1);
    EXPECT_EQ(Selected(*Open(false, "Select a page")), "Web Site");
    wxString prompt = "Select a page";
    // The search does find the page, so it is the dialog's start that passes over the prompt and
    // not FindItem.
    EXPECT_TRUE(Open(false)->FindItem(prompt).IsOk());
}

TEST_F(PagePickerTest, OkTakesOnlyWhatTheOpenerAllows)
{
    struct Case
    {
        const char* what;
        bool allowFolders;
        bool showFiles;
        // Taken from the fixture's nodes, which exist only once SetUp has run, so the table is
        // built inside the test.
        CZelvanPageItem* choose;  // null: the root
        bool closes;
    };
    const Case cases[] = {
        {"root", false, false, nullptr, false},
        {"folder refused", false, false, docs, false},
        {"folder allowed", true, true, docs, true},
        {"page", false, false, home, true},
        {"file shown", false, true, file, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto dialog = Open(c.showFiles);
        // Set after the dialog was initialised: folders are listed either way, and the flag counts
        // only when OK is pressed.
        dialog->m_AllowFolders = c.allowFolders;
        EXPECT_EQ(ChooseAndConfirm(*dialog, c.choose), c.closes);
        // The choice is compared only where OK was accepted.
        if (c.closes)
        {
            EXPECT_EQ(dialog->m_SelectedItem, c.choose);
        }
    }

    // The page being edited is refused with a message; another page is
    // then taken.
    auto own = Open(false);
    own->m_ExcludeItem = contact;
    wxString message;
    // Starts as true, so the false expected below must come from the attempt itself.
    bool closed = true;
    // Fails unless the message box really opens while OK is handled.
    wxTEST_DIALOG(closed = ChooseAndConfirm(*own, contact), NoteWarning(&message));
    EXPECT_FALSE(closed);
    EXPECT_EQ(message, "Message: This page can not be selected!");
    EXPECT_EQ(own->m_SelectedItem, nullptr);
    // The same dialog is used again: the refusal must leave it able to accept another page.
    EXPECT_TRUE(ChooseAndConfirm(*own, home));
    EXPECT_EQ(own->m_SelectedItem, home);
}
