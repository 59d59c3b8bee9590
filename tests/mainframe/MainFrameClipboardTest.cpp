// Cut, Copy and Paste of the Edit menu reach the canvas: page objects, or
// the text edited in place.

#include "mainframe/MainFrameFixture.h"
#include "html/HtmlRichTextCtrl.h"

#include "dialogs/CommandIds.h"
#include "document/ZelvanPage.h"
#include "editor/ClipboardFormatWatch.h"

#include <wx/clipbrd.h>
#include <wx/utils.h>
#include <wx/dataobj.h>

#include <memory>

namespace
{
// Looks for the format that page objects are copied in, so plain text on the clipboard counts as
// no objects.
bool FrameClipboardHasObjects()
{
    return wxTheClipboard->IsSupported(wxDataFormat(wxString("zvbObjects")));
}
} // namespace

TEST_F(MainFrameTest, EditMenuCutCopyAndPasteGoThroughTheCanvas)
{
    REQUIRE_DISPLAY();
    CMainFrame* frame = OpenFrame();
    ShownSite site(frame);
    {
        // The locker holds the clipboard open until the end of the block. Putting text there first
        // makes the disabled Paste below independent of what was on the clipboard before. The
        // clipboard takes ownership of the data object.
        wxClipboardLocker locker;
        wxTheClipboard->SetData(new wxTextDataObject("text"));
    }
    for (int id : {wxID_CUT, wxID_COPY, wxID_PASTE})
        EXPECT_FALSE(UpdateUi(frame, id).enabled) << id;

    CZelvanObject* a = site.Add(new CZelvanObject(wxRect(10, 10, 20, 20)), "A");
    CZelvanObject* b = site.Add(new CZelvanObject(wxRect(40, 10, 20, 20)), "B");
    site.view->m_selection.Append(a);
    EXPECT_TRUE(UpdateUi(frame, wxID_CUT).enabled);
    EXPECT_TRUE(UpdateUi(frame, wxID_COPY).enabled);
    EXPECT_TRUE(Command(frame, wxID_COPY));
    EXPECT_TRUE(FrameClipboardHasObjects());
    EXPECT_TRUE(UpdateUi(frame, wxID_PASTE).enabled);
    EXPECT_TRUE(Command(frame, wxID_PASTE));
    ASSERT_EQ(site.item->Page.Objects.size(), 3u);
    // Paste appends the copy to the end of the list and keeps the rectangle of the original: A, B
    // and the copy make three.
    EXPECT_EQ(site.item->Page.Objects.back()->Rect, a->Rect);

    site.view->m_selection.Clear();
    site.view->m_selection.Append(b);
    // The pointer b is not used after the cut. The pasted object is compared with the literal
    // rectangle instead.
    EXPECT_TRUE(Command(frame, wxID_CUT));
    ASSERT_EQ(site.item->Page.Objects.size(), 2u);
    EXPECT_TRUE(Command(frame, wxID_PASTE));
    ASSERT_EQ(site.item->Page.Objects.size(), 3u);
    EXPECT_EQ(site.item->Page.Objects.back()->Rect, wxRect(40, 10, 20, 20));

    // While text is edited the editor's own operations run.
    auto* editor = new CHtmlRichTextCtrl(frame->m_pCanvas, wxID_ANY, "abc", wxPoint(0, 0), wxSize(200, 80));
    frame->m_pCanvas->m_pEditor = editor;
    // An empty text selection leaves nothing to cut or copy.
    editor->SetSelection(0, 0);
    EXPECT_FALSE(UpdateUi(frame, wxID_CUT).enabled);
    EXPECT_FALSE(UpdateUi(frame, wxID_COPY).enabled);
    // Selects "bc" of "abc". Cutting leaves "a", and pasting at position 0 gives "bca".
    editor->SetSelection(1, 3);
    EXPECT_TRUE(UpdateUi(frame, wxID_CUT).enabled);
    EXPECT_TRUE(Command(frame, wxID_CUT));
    EXPECT_EQ(editor->GetValue(), "a");
    // The cut text has replaced the page objects on the clipboard.
    EXPECT_FALSE(FrameClipboardHasObjects());
    editor->SetInsertionPoint(0);
    EXPECT_TRUE(UpdateUi(frame, wxID_PASTE).enabled);
    EXPECT_TRUE(Command(frame, wxID_PASTE));
    EXPECT_EQ(editor->GetValue(), "bca");
    EXPECT_EQ(site.item->Page.Objects.size(), 3u);
    // The canvas lets go of the editor before it is destroyed, so no pointer to a dead window
    // stays behind.
    frame->m_pCanvas->m_pEditor = nullptr;
    editor->Destroy();
}

// Gives the canvas a clipboard watch with a clock the test controls, then counts how often the
// watch asks the clipboard. Five undos with their idle passes must add nothing to the count.
TEST_F(MainFrameTest, UndoAndItsIdlePassesDoNotAskTheClipboardAgain)
{
    REQUIRE_DISPLAY();
    CMainFrame* frame = OpenFrame();
    ShownSite site(frame);
    frame->Show();
    CZelvanCanvas* canvas = frame->m_pCanvas;
    // The clock function reads this variable by reference, so for the watch time stands still
    // until the test changes it, and an answer cannot grow old unnoticed.
    wxLongLong now = 5000000;
    canvas->m_pPasteWatch = std::make_unique<CClipboardFormatWatch>(wxDataFormat(wxString("zvbObjects")),
                                                                    [&now] { return now; });
    // The display server's word of the clipboard's new owner arrives with
    // the next events.
    const auto settle = [] {
        // Uses the real time and not the test's clock, because the events come from the display
        // server at their own pace.
        const wxLongLong end = wxGetUTCTimeMillis() + 300;
        while (wxGetUTCTimeMillis() < end)
        {
            wxTheApp->Yield(true);
            wxMilliSleep(5);
        }
    };
    {
        wxClipboardLocker locker;
        wxTheClipboard->SetData(new wxTextDataObject("text"));
    }
    settle();
    CZelvanPage& page = site.item->Page;
    page.CheckPoint();
    site.view->Select(site.Add(new CZelvanObject(wxRect(10, 10, 20, 20)), "A"), false);
    page.CheckPoint();
    wxTheApp->ProcessIdle();
    EXPECT_FALSE(UpdateUi(frame, wxID_PASTE).enabled);
    // The idle pass and the explicit update together cost one question; the answer is kept for
    // both.
    const int asked = canvas->m_pPasteWatch->GetAskCount();
    EXPECT_EQ(asked, 1);

    for (int step = 0; step < 5; ++step)
    {
        // Undo reads the page anew: the object is looked up each time.
        ASSERT_EQ(page.Objects.size(), 1u);
        CZelvanObject* object = page.Objects[0];
        site.view->Select(object, false);
        // The new x runs from 12 to 16 and never equals the starting 10, so each pass has a change
        // to take back.
        object->MoveTo(wxRect(12 + step, 10, 20, 20), site.view);
        page.CheckPoint();
        ASSERT_TRUE(UpdateUi(frame, ID_EDIT_UNDO).enabled);
        Command(frame, ID_EDIT_UNDO);
        EXPECT_EQ(page.Objects[0]->Rect, wxRect(10, 10, 20, 20));
        for (int pass = 0; pass < 3; ++pass)
        {
            wxTheApp->Yield(true);
            wxTheApp->ProcessIdle();
        }
        EXPECT_FALSE(UpdateUi(frame, wxID_PASTE).enabled);
    }
    EXPECT_EQ(canvas->m_pPasteWatch->GetAskCount(), asked);

    // Objects another program copies enable Paste once the owner's change
    // is known (or, where it cannot be followed, once the answer is old).
    {
        wxClipboardLocker locker;
        auto* data = new wxCustomDataObject(wxDataFormat(wxString("zvbObjects")));
        // The content is never pasted here. Four bytes are enough, because Paste only looks for
        // the format.
        data->SetData(4, "zvb1");
        wxTheClipboard->SetData(data);
    }
    settle();
    // Moves the clock on by the full age limit, so the kept answer counts as old even where the
    // change of owner was not reported.
    now += CClipboardFormatWatch::MaxAgeMs;
    EXPECT_TRUE(UpdateUi(frame, wxID_PASTE).enabled);
    EXPECT_EQ(canvas->m_pPasteWatch->GetAskCount(), asked + 1);
    canvas->m_pPasteWatch->Forget();
    site.view->m_selection.Clear();
}
