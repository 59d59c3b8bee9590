// The canvas's dialog commands reach their dialogs through CCanvasDialogs:
// what a dialog answers reaches the page, and without a dialog nothing
// changes.

#include "editor/CanvasDialogs.h"
#include "editor/EditorTestSite.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace
{
// Puts a hook back as it was when the test ends.
template <class Hook>
class HookGuard
{
public:
    // The old hook is saved in the initializer list, before the body overwrites the slot. The slot
    // is kept by reference and must outlive the guard.
    HookGuard(Hook& slot, Hook replacement)
        : m_slot(slot)
        , m_saved(slot)
    {
        slot = replacement;
    }
    ~HookGuard() { m_slot = m_saved; }

private:
    Hook& m_slot;
    Hook m_saved;
};

// Sends the menu command through the canvas's event handler, so the binding of the id is tested
// along with the command. Returns whether a handler took it.
bool RulerGuidesCommand(CZelvanCanvas* canvas)
{
    wxCommandEvent event(wxEVT_MENU, 12117);
    event.SetEventObject(canvas);
    return canvas->GetEventHandler()->ProcessEvent(event);
}

CArrayGuideLine SeenGuides;

// Copies the guides before changing them. Positions 10 and 20 become 15 and 25; the guide at 300
// is added after the loop and so is not shifted.
bool MoveEveryGuide(wxWindow*, CArrayGuideLine& guides)
{
    SeenGuides = guides;
    for (size_t i = 0; i < guides.GetCount(); ++i)
        guides[i].Position += 5;
    guides.Add(CGuideLine(true, 300));
    return true;
}

// Empties the array and then cancels, so a command that ignored the false result would lose the
// page's guides.
bool CancelAfterChangingGuides(wxWindow*, CArrayGuideLine& guides)
{
    guides.Clear();
    return false;
}
} // namespace

TEST(CanvasDialogHooks, RulerGuidesTakeWhatTheDialogAnswersOnlyOnOk)
{
    REQUIRE_DISPLAY();
    struct Case
    {
        const char* what;
        bool (*dialog)(wxWindow*, CArrayGuideLine&);
        std::vector<std::pair<bool, int>> expected;
        bool modified;
    };
    const Case cases[] = {
        {"OK", &MoveEveryGuide, {{true, 15}, {false, 25}, {true, 300}}, true},
        {"cancel", &CancelAfterChangingGuides, {{true, 10}, {false, 20}}, false},
        {"no dialog", nullptr, {{true, 10}, {false, 20}}, false},
    };
    for (const Case& c : cases)
    {
        EditorTestSite site;
        CArrayGuideLine& guides = site.item->Page.Guides;
        guides.Add(CGuideLine(true, 10));
        guides.Add(CGuideLine(false, 20));
        // Clears the modified flag after the setup, so that the check below sees only what the
        // command did.
        site.doc.Modify(false);
        SeenGuides.Clear();
        // Made anew for each case and undone at the end of the pass, also when an ASSERT leaves
        // the test early. A null dialog stands for none installed.
        HookGuard<bool (*)(wxWindow*, CArrayGuideLine&)> guard(CCanvasDialogs::EditRulerGuides, c.dialog);

        RulerGuidesCommand(site.canvas);

        // The counts must agree before the loop indexes both lists.
        ASSERT_EQ(guides.GetCount(), c.expected.size()) << c.what;
        for (size_t i = 0; i < guides.GetCount(); ++i)
        {
            EXPECT_EQ(guides[i].Horizontal, c.expected[i].first) << c.what << " " << i;
            EXPECT_EQ(guides[i].Position, c.expected[i].second) << c.what << " " << i;
        }
        EXPECT_EQ(site.doc.IsModified(), c.modified) << c.what;
        if (c.dialog == &MoveEveryGuide)
        {
            // The dialog was shown the page's guides as they were.
            ASSERT_EQ(SeenGuides.GetCount(), 2u);
            EXPECT_EQ(SeenGuides[0].Position, 10);
            EXPECT_EQ(SeenGuides[1].Position, 20);
        }
    }
}

// Checks only that the hooks are set and opens no dialog, so it needs no display. It relies on
// other tests putting back any hook they replace.
TEST(CanvasDialogHooks, TheProgramInstallsEveryCanvasDialog)
{
    EXPECT_NE(CCanvasDialogs::EditRulerGuides, nullptr);
    EXPECT_NE(CCanvasDialogs::ArrangeObjects, nullptr);
    EXPECT_NE(CCanvasDialogs::AskImageEffectValues, nullptr);
    EXPECT_NE(CCanvasDialogs::AskImageStencil, nullptr);
    EXPECT_NE(CCanvasDialogs::EditImageWatermark, nullptr);
    EXPECT_NE(CCanvasDialogs::AskRowsOrColumns, nullptr);
    EXPECT_NE(CCanvasDialogs::AskLink, nullptr);
    EXPECT_NE(CCanvasDialogs::AskHotSpot, nullptr);
    EXPECT_NE(CCanvasDialogs::ManageStyles, nullptr);
}
