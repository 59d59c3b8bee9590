/*
 * Runs the document model against a host that records what it is asked, and checks which calls
 * arrive, in what order and for which document. A RecordingHost installs itself as the
 * process-wide host when built; the test then drives a CZelvanDoc and compares the recorded lists.
 * Calls made during setup land in the same lists, so tests clear them right before the step they
 * check. A local document is declared after the host, so it is destroyed while the host is still
 * installed.
 */
#include "support/TestSupport.h"

#include "dialogs/LinkDlg.h"
#include "document/DocumentHost.h"
#include "document/LinkDialogAdapter.h"
#include "document/ZelvanDoc.h"
#include "document/ZelvanObject.h"
#include "document/ZelvanPageItem.h"
#include "editor/ZelvanView.h"

#include <wx/frame.h>
#include <wx/propgrid/propgrid.h>
#include <wx/propgrid/props.h>
#include <wx/testing.h>

#include <string>
#include <vector>

namespace
{
// Notes every call the model makes of its host, in order.
class RecordingHost : public CDocumentHost
{
public:
    RecordingHost() { SetDocumentHost(this); }
    // Resets to the quiet host, not to the one installed before, so two recording hosts must not
    // be nested.
    ~RecordingHost() override { SetDocumentHost(nullptr); }

    void RefreshInspector(bool rebuild) override { Note(rebuild ? "inspector rebuilt" : "inspector"); }
    // Kept apart from Calls, so deletions do not disturb the comparisons of call names.
    void ForgetObject(CZelvanObject* object) override { Forgotten.push_back(object); }
    void UpdateObjectManager() override { Note("objects"); }
    void RebuildStyleList(CZelvanDoc& doc) override
    {
        Note("styles");
        StyleDocs.push_back(&doc);
    }
    void RebuildStyleMenu(CZelvanDoc& doc) override
    {
        Note("style menu");
        StyleDocs.push_back(&doc);
    }

    void RebuildSiteTree(CZelvanDoc& doc) override
    {
        Note("site tree");
        StyleDocs.push_back(&doc);
    }

    // Notes each close with the number of top-level items left then.
    void SiteClosing(CZelvanDoc& doc) override { Note("closing " + std::to_string(doc.PageItems.size())); }
    void SiteClosed(CZelvanDoc& doc) override { Note("closed " + std::to_string(doc.PageItems.size())); }
    wxWindow* GetDialogParent() override { return Parent; }
    CZelvanView* GetShownView() override { return View; }

    void Note(const std::string& call) { Calls.push_back(call); }

    wxWindow* Parent = nullptr;
    CZelvanView* View = nullptr;

    std::vector<std::string> Calls;
    // Shared by the style list, style menu and site tree calls, one entry per call.
    std::vector<CZelvanDoc*> StyleDocs;
    std::vector<CZelvanObject*> Forgotten;
};
} // namespace

TEST(DocumentHost, QuietWithoutAnInstalledHostAndFollowsTheInstalledOne)
{
    CDocumentHost* quiet = &GetDocumentHost();
    {
        RecordingHost host;
        EXPECT_EQ(&GetDocumentHost(), &host);
    }
    // A host that goes away leaves the quiet host behind, not a dangling one.
    EXPECT_EQ(&GetDocumentHost(), quiet);
    {
        CZelvanDoc doc;
        doc.CreateRichTextStyleSheet();
        // The quiet host adds no styles, so the count stays at 0.
        EXPECT_EQ(doc.StyleSheet.GetCharacterStyleCount(), 0u);
    }
}

TEST(DocumentHost, StyleListsAreRebuiltThroughTheHost)
{
    RecordingHost host;
    CZelvanDoc doc;
    host.Calls.clear();
    host.StyleDocs.clear();

    doc.CreateRichTextStyleSheet();
    doc.InitStyleMenu();
    EXPECT_EQ(host.Calls, (std::vector<std::string>{"styles", "style menu"}));
    EXPECT_EQ(host.StyleDocs, (std::vector<CZelvanDoc*>{&doc, &doc}));

    // A document made aside to read a template asks nothing of the windows.
    CZelvanDoc aside;
    host.Calls.clear();
    // Must be set before the call below. The host is still installed, so an empty list shows that
    // the document itself held back.
    aside.TemporaryDocument = true;
    aside.CreateRichTextStyleSheet();
    EXPECT_TRUE(host.Calls.empty());
}

TEST(DocumentHost, RenameUpdatesTheObjectListAndDeletionIsAnnounced)
{
    REQUIRE_DISPLAY();
    RecordingHost host;
    auto* doc = new CZelvanDoc;
    wxString name = "index";
    CZelvanPageItem* item = doc->FindPageID(doc->AddPage(name, -1));
    auto* kept = new CZelvanObject(wxRect(0, 0, 10, 10));
    auto* removed = new CZelvanObject(wxRect(0, 20, 10, 10));
    doc->Add(item, kept);
    doc->Add(item, removed);
    host.Calls.clear();

    wxFrame frame(nullptr, wxID_ANY, "rows");
    auto* grid = new wxPropertyGrid(&frame);
    wxPGProperty* row = grid->Append(new wxStringProperty("(ID)", wxPG_LABEL, "Renamed"));
    ASSERT_TRUE(kept->ApplyValue(row));
    EXPECT_EQ(host.Calls, std::vector<std::string>{"objects"});

    // Remove only detaches the object, so the test owns it afterwards and has to delete it.
    ASSERT_TRUE(doc->Remove(item, removed));
    delete removed;
    // The pointer is dangling by now; it is compared by address and not followed.
    EXPECT_EQ(host.Forgotten, std::vector<CZelvanObject*>{removed});

    // Closing the site announces every object it still holds.
    delete doc;
    // Two entries in all: the removed object is not announced again when the document goes.
    ASSERT_EQ(host.Forgotten.size(), 2u);
    EXPECT_EQ(host.Forgotten[1], kept);
}

TEST(DocumentHost, ANewSiteIsShownInTheSiteTree)
{
    RecordingHost host;
    CZelvanDoc doc;
    host.Calls.clear();
    host.StyleDocs.clear();
    ASSERT_TRUE(doc.OnNewDocument());
    EXPECT_EQ(host.Calls, std::vector<std::string>{"site tree"});
    EXPECT_EQ(host.StyleDocs, std::vector<CZelvanDoc*>{&doc});
    ASSERT_EQ(doc.PageItems.size(), 1u);

    // A document made aside shows nothing.
    CZelvanDoc aside;
    aside.TemporaryDocument = true;
    host.Calls.clear();
    ASSERT_TRUE(aside.OnNewDocument());
    EXPECT_TRUE(host.Calls.empty());
}

TEST(DocumentHost, ClosingTheSiteLetsTheWindowsGoBeforeAndAfterThePagesAreDeleted)
{
    RecordingHost host;
    auto* doc = new CZelvanDoc;
    ASSERT_TRUE(doc->OnNewDocument());
    host.Calls.clear();
    ASSERT_TRUE(doc->OnCloseDocument());
    // The new site has one page: 1 shows it still exists at the first call, 0 that it is gone by
    // the second.
    EXPECT_EQ(host.Calls, (std::vector<std::string>{"closing 1", "closed 0"}));
    delete doc;
}

// Notes the link dialog's parent and document, and cancels it.
class NoteLinkDialog : public wxExpectModalBase<CLinkDlg>
{
public:
    // OnInvoked is const, so results go out through pointers to the test's locals.
    NoteLinkDialog(wxWindow** parent, CZelvanDoc** doc) : m_parent(parent), m_doc(doc) {}

protected:
    int OnInvoked(CLinkDlg* dialog) const override
    {
        *m_parent = dialog->GetParent();
        *m_doc = dialog->m_pDocument;
        return wxID_CANCEL;
    }

private:
    wxWindow** m_parent;
    CZelvanDoc** m_doc;
};

TEST(DocumentHost, ModelDialogsTakeTheHostsWindowAndShownView)
{
    REQUIRE_DISPLAY();
    RecordingHost host;
    wxLinkDialogAdapter adapter;
    // Without a shown view the link row opens nothing.
    EXPECT_FALSE(adapter.DoShowDialog(nullptr, nullptr));

    wxFrame frame(nullptr, wxID_ANY, "host");
    CZelvanDoc doc;
    CZelvanView view;
    view.SetDocument(&doc);
    host.Parent = &frame;
    host.View = &view;
    wxWindow* parent = nullptr;
    CZelvanDoc* shown = nullptr;
    // A cancelled dialog and no dialog both return false; wxTEST_DIALOG fails if none opens, and
    // the noted pointers show what it was given.
    wxTEST_DIALOG(EXPECT_FALSE(adapter.DoShowDialog(nullptr, nullptr)), NoteLinkDialog(&parent, &shown));
    EXPECT_EQ(parent, &frame);
    EXPECT_EQ(shown, &doc);
    // Both objects are locals. By default a wxWidgets view removes itself from its document when
    // destroyed, and a document losing its last view that way deletes itself, so the two are
    // unlinked by hand first.
    doc.GetViews().DeleteObject(&view);
    view.SetDocument(nullptr);
}
