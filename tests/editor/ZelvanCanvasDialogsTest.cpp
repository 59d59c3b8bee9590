// The canvas's object dialog commands: what they check before a dialog
// opens, and the locked-object refusal of the properties.

#include "document/DocumentHost.h"
#include "editor/BaseTool.h"
#include "editor/EditorTestSite.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <wx/msgdlg.h>
#include <wx/testing.h>

namespace
{
// Counts the calls instead of showing anything, so a test can tell whether a command reached the
// object without a real dialog blocking the run.
class CCanvasDialogsObject : public CZelvanObject
{
public:
    explicit CCanvasDialogsObject(const wxRect& rect) : CZelvanObject(rect) {}
    void OnEditProperties() override { ++PropertiesOpened; }
    void OnEditHTML() override { ++HtmlOpened; }
    int PropertiesOpened = 0;
    int HtmlOpened = 0;
};

// OnInvoked is const, so the message is handed out through a pointer to a string of the caller,
// which must outlive the expectation.
class CanvasLockedWarning : public wxExpectModalBase<wxMessageDialog>
{
public:
    explicit CanvasLockedWarning(wxString* seen) : m_seen(seen) {}

protected:
    int OnInvoked(wxMessageDialog* dialog) const override
    {
        *m_seen = dialog->GetMessage();
        // Becomes the result of ShowModal, as if OK had been pressed.
        return wxID_OK;
    }

private:
    wxString* m_seen;
};

bool CanvasCommand(CZelvanCanvas* canvas, int id)
{
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(canvas);
    // True only when a handler took the command without skipping it, so the result tells a handled
    // command from an ignored one.
    return canvas->GetEventHandler()->ProcessEvent(event);
}

class ZelvanCanvasDialogsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        REQUIRE_DISPLAY();
        a = site.Add(new CCanvasDialogsObject(wxRect(10, 10, 50, 50)));
        b = site.Add(new CCanvasDialogsObject(wxRect(100, 10, 50, 50)));
        savedTool = CBaseTool::g_toolType;
        // The tool type is static and outlives the fixture, so it is saved first and put back in
        // TearDown. The case that switches to 16001 can't leak into other tests this way.
        CBaseTool::g_toolType = 16000;
    }
    void TearDown() override { CBaseTool::g_toolType = savedTool; }

    EditorTestSite site;
    CCanvasDialogsObject* a = nullptr;
    CCanvasDialogsObject* b = nullptr;
    // TearDown writes this back even if SetUp stops before saving the real value, so it needs a
    // usable start value.
    int savedTool = 16000;
};
} // namespace

TEST_F(ZelvanCanvasDialogsTest, OneSelectedObjectOpensItsDialogs)
{
    site.view->Select(a, false);
    EXPECT_TRUE(CanvasCommand(site.canvas, 12153));
    EXPECT_TRUE(CanvasCommand(site.canvas, 12166));
    EXPECT_EQ(a->PropertiesOpened, 1);
    EXPECT_EQ(a->HtmlOpened, 1);
}

TEST_F(ZelvanCanvasDialogsTest, NothingOpensWithoutExactlyOneSelectedOrWithAnotherTool)
{
    struct Case
    {
        const char* what;
        int selected;
        int tool;
    };
    // Each case breaks one condition only: the last has exactly one object selected, but the tool
    // is 16001 rather than 16000.
    const Case cases[] = {{"nothing selected", 0, 16000}, {"two selected", 2, 16000}, {"a drawing tool", 1, 16001}};
    for (const Case& c : cases)
    {
        // Drops the selection left by the previous case; the true passed for b below then adds it
        // to a.
        site.view->Select(nullptr, false);
        if (c.selected >= 1)
            site.view->Select(a, false);
        if (c.selected >= 2)
            site.view->Select(b, true);
        CBaseTool::g_toolType = c.tool;
        CanvasCommand(site.canvas, 12153);
        CanvasCommand(site.canvas, 12166);
        // The counters aren't reset between cases, so an opening in one case also fails those
        // after it. The first name reported is the one to look at.
        EXPECT_EQ(a->PropertiesOpened + a->HtmlOpened + b->PropertiesOpened + b->HtmlOpened, 0) << c.what;
    }
}

TEST_F(ZelvanCanvasDialogsTest, LockedObjectRefusesPropertiesButOpensItsHtml)
{
    a->Locked = true;
    site.view->Select(a, false);
    wxString seen;
    // The hook answers the modal warning and fails the test if none appears, so the refusal has to
    // be shown and not just happen silently.
    wxTEST_DIALOG(CanvasCommand(site.canvas, 12153), CanvasLockedWarning(&seen));
    EXPECT_EQ(seen, "This object is locked and can not be edited!");
    EXPECT_EQ(a->PropertiesOpened, 0);
    CanvasCommand(site.canvas, 12166);
    EXPECT_EQ(a->HtmlOpened, 1);
}

namespace
{
// Counts the inspector refreshes the canvas asks for.
class CanvasDialogsHost : public CDocumentHost
{
public:
    // Registers itself for its own lifetime. As a local of the test body it is gone before the
    // fixture's TearDown and the site's destruction, so neither calls a dead host.
    CanvasDialogsHost() { SetDocumentHost(this); }
    ~CanvasDialogsHost() override { SetDocumentHost(nullptr); }
    // Refreshes without a rebuild are ignored: the totals of 1 and 2 in the test count full
    // refills only.
    void RefreshInspector(bool rebuild) override { rebuilds += rebuild ? 1 : 0; }
    int rebuilds = 0;
};
} // namespace

TEST_F(ZelvanCanvasDialogsTest, TheInspectorIsRefilledAfterAnObjectDialog)
{
    CanvasDialogsHost host;
    site.view->Select(a, false);
    EXPECT_TRUE(CanvasCommand(site.canvas, 12166));
    EXPECT_EQ(a->HtmlOpened, 1);
    EXPECT_EQ(host.rebuilds, 1);
    EXPECT_TRUE(CanvasCommand(site.canvas, 12153));
    EXPECT_EQ(a->PropertiesOpened, 1);
    EXPECT_EQ(host.rebuilds, 2);
}
