/*
 * Drives a rich text editor on a real frame, so every test here is skipped where there is no
 * display. The fixture places a toolbar and a canvas panel on the frame, puts the editor on the
 * canvas and records the key and kill-focus events that reach the canvas. Tests select text, send
 * made-up key, mouse and character events, and read the styles back from the buffer. Closing has
 * two stages: SaveAndDestroy hides the editor and hands its text to the owner object at once,
 * while the window itself goes in idle processing. Tests that close the editor therefore run
 * ProcessIdle before they expect it gone.
 */
#include "html/HtmlRichTextCtrl.h"

#include "dialogs/CommandIds.h"
#include "mainframe/wxAuiZelvanToolBar.h"
#include "html/RichTextLinkProperties.h"
#include "objects/text/WebText.h"
#include "platform/BlankDCImpl.h"

#include "support/TestSupport.h"

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/richtext/richtextbuffer.h>
#include <wx/utils.h>

namespace rich_edit_ctrl_tests
{
// A context that measures every letter 7 pixels wide and counts how often
// it is asked for its resolution.
class ResolutionCountingImpl : public CBlankDCImpl
{
public:
    explicit ResolutionCountingImpl(wxDC* owner)
        : CBlankDCImpl(owner)
    {
    }
    wxSize GetPPI() const override
    {
        ++Asked;
        return wxSize(96, 96);
    }
    void DoGetSize(int* width, int* height) const override
    {
        *width = 300;
        *height = 120;
    }
    // At 96 pixels an inch, 300 by 120 pixels are 79.4 by 31.75 mm, so these rounded values agree
    // with the size and the resolution given above.
    void DoGetSizeMM(int* width, int* height) const override
    {
        *width = 80;
        *height = 32;
    }
    wxCoord GetCharHeight() const override { return 16; }
    wxCoord GetCharWidth() const override { return 7; }
    // Callers may pass null for the values they do not want, so each pointer is checked before it
    // is written. The font is ignored: "abc" is 21 wide and 16 high in any font, which keeps line
    // breaks the same on every machine.
    void DoGetTextExtent(const wxString& string, wxCoord* x, wxCoord* y, wxCoord* descent, wxCoord* leading,
                         const wxFont*) const override
    {
        if (x)
            *x = 7 * static_cast<wxCoord>(string.length());
        if (y)
            *y = 16;
        if (descent)
            *descent = 3;
        if (leading)
            *leading = 0;
    }
    // Fills in running totals, not single widths: "abc" gives 7, 14, 21, and the last entry equals
    // the width DoGetTextExtent reports. The array belongs to the caller and is emptied first,
    // since old entries would shift the positions.
    bool DoGetPartialTextExtents(const wxString& text, wxArrayInt& widths) const override
    {
        widths.clear();
        for (size_t i = 1; i <= text.length(); ++i)
            widths.push_back(7 * static_cast<int>(i));
        return true;
    }
    // Mutable because GetPPI is const in the base class and still has to count its calls.
    mutable int Asked = 0;
};

struct ResolutionCountingDC : wxDC
{
    // wxDC takes ownership of the implementation it is given and deletes it, so nothing else here
    // may.
    ResolutionCountingDC()
        : wxDC(new ResolutionCountingImpl(this))
    {
    }
    // The cast holds because the constructor above installs this implementation and no other.
    int Asked() const { return static_cast<const ResolutionCountingImpl*>(GetImpl())->Asked; }
};

// A frame with a panel standing for the canvas, the editor on it, and a
// format toolbar with its colour tools.
class HtmlRichTextCtrlTest : public ::testing::Test
{
protected:
    // Skipping leaves SetUp at once with all window pointers still null. TearDown runs even then,
    // which is why it checks them.
    void SetUp() override
    {
        if (!HasDisplay())
            GTEST_SKIP() << "needs a display (run under xvfb-run)";
        m_frame = new wxFrame(nullptr, wxID_ANY, "editor", wxPoint(40, 40), wxSize(600, 400));
        m_toolbar = new wxAuiZelvanToolBar(m_frame, wxID_ANY, wxDefaultPosition, wxSize(500, 32),
                                           wxAUI_TB_NO_AUTORESIZE);
        const wxBitmap picture(16, 16);
        m_toolbar->AddTool(ID_FORMAT_TEXT_COLOR, "Text Color", picture);
        // Tools get their rectangles when the bar is realized. The colour panel test clicks the
        // middle of the one GetToolRect reports, so this cannot be left out.
        m_toolbar->Realize();
        m_canvas = new wxPanel(m_frame, wxID_ANY, wxPoint(0, 40), wxSize(500, 300));
        // Keeps the id and sender as well as the count, so that a test can check that the event
        // names the editor and not some other window.
        m_canvas->Bind(wxEVT_KILLEDITFOCUS, [this](wxCommandEvent& event) {
            ++m_killEvents;
            m_killId = event.GetId();
            m_killObject = event.GetEventObject();
        });
        // Key events do not climb to the parent window by themselves, so a code recorded here was
        // passed on by the editor.
        m_canvas->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& event) { m_keysAtCanvas.push_back(event.GetKeyCode()); });
        // The tests look the editor up by the id 1444 to see whether the window still exists.
        m_editor = new CHtmlRichTextCtrl(m_canvas, 1444, wxEmptyString, wxPoint(10, 10), wxSize(300, 120), 0x240000);
        m_frame->Show();
        wxTheApp->Yield(true);
    }
    // The colour panel is taken down while its toolbar is still alive; destroying the frame takes
    // the toolbar, the canvas and the editor with it.
    void TearDown() override
    {
        if (m_toolbar && m_toolbar->IsColorPanelVisible())
            m_toolbar->DestroyPopup();
        if (m_frame)
            m_frame->Destroy();
        // Destroy on a top-level window only queues it, and idle processing deletes it. Without
        // this the frame would live on into the next test.
        wxTheApp->ProcessIdle();
    }

    // Hands the key straight to the editor's handlers, so neither the keyboard focus nor the
    // window system matters. The pending queue is run afterwards, so events that were posted
    // rather than sent have also arrived when this returns.
    void PressKey(int code)
    {
        wxKeyEvent key(wxEVT_KEY_DOWN);
        key.m_keyCode = code;
        key.SetEventObject(m_editor);
        m_editor->GetEventHandler()->ProcessEvent(key);
        wxTheApp->ProcessPendingEvents();
    }

    // The effects value means something only when its flag is set, so a character without the flag
    // counts as having no effects.
    int EffectsAt(long position)
    {
        wxRichTextAttr attributes;
        m_editor->GetStyle(position, attributes);
        return attributes.HasTextEffects() ? attributes.GetTextEffects() : 0;
    }

    // The frame owns the other windows through the parent chain, so these are plain pointers. A
    // test that has closed the editor or canvas sets its pointer to null.
    wxFrame* m_frame = nullptr;
    wxAuiZelvanToolBar* m_toolbar = nullptr;
    wxPanel* m_canvas = nullptr;
    CHtmlRichTextCtrl* m_editor = nullptr;
    int m_killEvents = 0;
    int m_killId = 0;
    wxObject* m_killObject = nullptr;
    std::vector<int> m_keysAtCanvas;
};

TEST_F(HtmlRichTextCtrlTest, StartsWithoutMarginsOwnerOrFixedSize)
{
    EXPECT_EQ(m_editor->GetId(), 1444);
    EXPECT_EQ(m_editor->m_pObject, nullptr);
    EXPECT_FALSE(m_editor->m_bFixedSize);
    const wxTextAttrDimensions& margins = m_editor->GetBuffer().GetAttributes().GetTextBoxAttr().GetMargins();
    EXPECT_EQ(margins.GetLeft().GetValue(), 0);
    EXPECT_EQ(margins.GetTop().GetValue(), 0);
    EXPECT_EQ(margins.GetRight().GetValue(), 0);
    EXPECT_EQ(margins.GetBottom().GetValue(), 0);
}

// Applying an effect twice must bring the text back to where it was. The selection 0 to 3 leaves
// its end out, so characters 0, 1 and 2 gain the bit and 3, 4 and 5 must stay without it.
TEST_F(HtmlRichTextCtrlTest, EffectsToggleOnExactlyTheSelectedCharacters)
{
    for (int effect : {0x4, 0x100, 0x200})
    {
        m_editor->SetValue("abcdef");
        m_editor->SetSelection(0, 3);
        EXPECT_FALSE(m_editor->IsSelectionStyle(effect)) << effect;
        m_editor->ApplyStyleToSelection(effect);
        EXPECT_TRUE(m_editor->IsSelectionStyle(effect)) << effect;
        for (long position = 0; position < 6; ++position)
            EXPECT_EQ(EffectsAt(position) & effect, position < 3 ? effect : 0) << effect << " at " << position;
        m_editor->ApplyStyleToSelection(effect);
        EXPECT_FALSE(m_editor->IsSelectionStyle(effect)) << effect;
        for (long position = 0; position < 6; ++position)
            EXPECT_EQ(EffectsAt(position) & effect, 0) << effect << " at " << position;
    }
}

TEST_F(HtmlRichTextCtrlTest, EffectsNeedASelection)
{
    m_editor->SetValue("abcdef");
    // The insertion point stands inside the text, so an implementation that fell back to the word
    // or character at the cursor would be noticed.
    m_editor->SetInsertionPoint(2);
    m_editor->SelectNone();
    EXPECT_FALSE(m_editor->IsSelectionStyle(0x4));
    m_editor->ApplyStyleToSelection(0x4);
    for (long position = 0; position < 6; ++position)
        EXPECT_EQ(EffectsAt(position), 0);
}

TEST_F(HtmlRichTextCtrlTest, ColoursApplyToTheSelectionOnly)
{
    m_editor->SetValue("abcdef");
    m_editor->SelectNone();
    wxRichTextAttr before;
    m_editor->GetStyle(1, before);
    // With nothing selected the calls still return true, so the result does not tell whether any
    // text was coloured. The comparison with the style read beforehand does.
    EXPECT_TRUE(m_editor->ApplyTextColourToSelection(*wxRED));
    EXPECT_TRUE(m_editor->ApplyBackgroundColourToSelection(*wxGREEN));
    wxRichTextAttr after;
    m_editor->GetStyle(1, after);
    EXPECT_EQ(after.GetTextColour(), before.GetTextColour());
    EXPECT_EQ(after.HasBackgroundColour(), before.HasBackgroundColour());

    m_editor->SetSelection(1, 3);
    EXPECT_TRUE(m_editor->ApplyTextColourToSelection(wxColour(1, 2, 3)));
    EXPECT_TRUE(m_editor->ApplyBackgroundColourToSelection(wxColour(4, 5, 6)));
    EXPECT_EQ(m_editor->GetTextColour(), wxColour(1, 2, 3));
    EXPECT_EQ(m_editor->GetBackgroundColour(), wxColour(4, 5, 6));
    wxRichTextAttr outside;
    // Position 3 is the first character behind the selection 1 to 3, where an off-by-one in the
    // range would show.
    m_editor->GetStyle(3, outside);
    EXPECT_NE(outside.GetTextColour(), wxColour(1, 2, 3));
}

TEST_F(HtmlRichTextCtrlTest, SelectLinkWidensToTheWholeLink)
{
    // In "xxhelloyy" the link covers characters 2 to 6. Selecting only character 4 must widen to 2
    // to 7, the end left out. The other rows have the whole link selected already, the link
    // touching the end or the start of the text, and a selection outside the link, which must stay
    // as it is.
    const struct
    {
        const char* text;
        long linkStart, linkEnd;    // end exclusive
        long selectFrom, selectTo;
        long expectFrom, expectTo;
    } cases[] = {
        {"xxhelloyy", 2, 7, 4, 5, 2, 7},
        {"xxhelloyy", 2, 7, 2, 7, 2, 7},
        {"xxhello", 2, 7, 6, 7, 2, 7},
        {"helloyy", 0, 5, 0, 1, 0, 5},
        {"xxhelloyy", 2, 7, 0, 1, 0, 1},
    };
    for (const auto& c : cases)
    {
        m_editor->SetValue(c.text);
        wxRichTextAttr link;
        link.SetURL("http://example.org/");
        // Ranges given to the control leave their end out, so 2 and 7 style characters 2 to 6; the
        // buffer's own ranges include the end.
        m_editor->SetStyleEx(wxRichTextRange(c.linkStart, c.linkEnd), link);
        m_editor->SetSelection(c.selectFrom, c.selectTo);
        m_editor->SelectLink();
        // Neither -1 is an expected position, so a GetSelection that filled in nothing would fail.
        long from = -1;
        long to = -1;
        m_editor->GetSelection(&from, &to);
        EXPECT_EQ(from, c.expectFrom) << c.text << " " << c.selectFrom;
        EXPECT_EQ(to, c.expectTo) << c.text << " " << c.selectFrom;
    }
}

TEST_F(HtmlRichTextCtrlTest, TabGoesToTheCanvasAndEscapeEndsEditing)
{
    m_editor->SetValue("ab");
    m_editor->SetInsertionPointEnd();
    PressKey(WXK_TAB);
    EXPECT_EQ(m_editor->GetValue(), "ab");
    ASSERT_EQ(m_keysAtCanvas.size(), 1u);
    EXPECT_EQ(m_keysAtCanvas[0], WXK_TAB);
    EXPECT_EQ(m_killEvents, 0);

    PressKey(WXK_ESCAPE);
    EXPECT_EQ(m_killEvents, 1);
    EXPECT_EQ(m_killId, 1444);
    EXPECT_EQ(m_killObject, m_editor);

    PressKey('A');
    EXPECT_EQ(m_killEvents, 1);
    // Still one key at the canvas: unlike Tab, neither Escape nor the letter was passed on.
    EXPECT_EQ(m_keysAtCanvas.size(), 1u);
}

TEST_F(HtmlRichTextCtrlTest, EscapeIsSwallowedWhileTheColourPanelIsOpen)
{
    wxMouseEvent press(wxEVT_LEFT_DOWN);
    const wxRect tool = m_toolbar->GetToolRect(ID_FORMAT_TEXT_COLOR);
    // The press goes to the middle of the tool, in the toolbar's own coordinates, and has to open
    // the panel before Escape can be tried against it.
    press.SetPosition(tool.GetPosition() + wxSize(tool.width / 2, tool.height / 2));
    press.SetEventObject(m_toolbar);
    m_toolbar->ProcessWindowEvent(press);
    ASSERT_TRUE(m_toolbar->IsColorPanelVisible());
    PressKey(WXK_ESCAPE);
    EXPECT_EQ(m_killEvents, 0);
    // With the panel gone the same key ends editing, which shows that the open panel held it back
    // and not the key itself.
    m_toolbar->DestroyPopup();
    PressKey(WXK_ESCAPE);
    EXPECT_EQ(m_killEvents, 1);
}

TEST_F(HtmlRichTextCtrlTest, SaveAndDestroyHandsTheTextToItsObject)
{
    // The object has to outlive the editor, which holds only a plain pointer to it.
    CWebText text(wxRect(0, 0, 100, 40));
    m_editor->m_pObject = &text;
    m_editor->SetValue("first line");
    m_editor->SetSelection(0, 5);
    m_editor->ApplyStyleToSelection(0x4);
    wxRichTextAttr link;
    link.SetURL("next.html");
    m_editor->SetStyleEx(wxRichTextRange(6, 10), link);
    // The buffer's range includes its end, so 6 to 9 here and 6 to 10 in the call above both mean
    // the word "line".
    CRichTextLinkProperties::SetOnRange(m_editor->GetBuffer(), wxRichTextRange(6, 9),
                                        CRichTextLinkProperties::TargetName, "_blank");
    m_editor->SaveAndDestroy();
    wxTheApp->ProcessIdle();
    EXPECT_EQ(m_canvas->FindWindow(1444), nullptr);
    m_editor = nullptr;
    EXPECT_EQ(text.Buffer().GetText(), "first line");
    wxRichTextAttr attributes;
    // Character 1 lies in "first", which got the effect; character 6 starts "line" and must have
    // come across without it.
    ASSERT_TRUE(text.Buffer().GetStyle(1, attributes));
    EXPECT_EQ(attributes.GetTextEffects() & 0x4, 0x4);
    ASSERT_TRUE(text.Buffer().GetStyle(6, attributes));
    EXPECT_EQ(attributes.HasTextEffects() ? attributes.GetTextEffects() & 0x4 : 0, 0);
    wxRichTextAttr linked;
    ASSERT_TRUE(text.Buffer().GetStyle(7, linked));
    EXPECT_EQ(linked.GetURL(), "next.html");
    // The link target travels with the text runs.
    int targets = 0;
    for (wxRichTextObject* child : text.Buffer().GetChildren())
    {
        // Text runs sit two levels down, as children of the paragraphs. A single run carrying the
        // target with the range 6 to 9 shows that it was neither lost, split nor spread to the
        // neighbours.
        for (wxRichTextObject* run : wxDynamicCast(child, wxRichTextParagraph)->GetChildren())
        {
            if (CRichTextLinkProperties::GetTarget(*run) == "_blank")
            {
                ++targets;
                EXPECT_EQ(run->GetRange(), wxRichTextRange(6, 9));
            }
        }
    }
    EXPECT_EQ(targets, 1);
}

// An object that counts the texts handed back to it.
class CHandBackCounter : public CZelvanObject
{
public:
    // Copies the text out, because the buffer may belong to an editor that is about to be deleted.
    void OnEditClose(wxRichTextBuffer& buffer) override
    {
        ++Closed;
        Text = buffer.GetText();
    }
    int Closed = 0;
    wxString Text;
};

TEST_F(HtmlRichTextCtrlTest, SaveAndDestroyHandsBackOnceAndGoesAfterTheEvent)
{
    CHandBackCounter owner;
    m_editor->m_pObject = &owner;
    m_editor->SetValue("kept");
    m_editor->SaveAndDestroy();
    // Hidden at once, still there for the event that asked.
    EXPECT_FALSE(m_editor->IsShown());
    EXPECT_EQ(m_canvas->FindWindow(1444), m_editor);
    // A second request before the idle time meets an editor that is already closing, and the owner
    // must not receive the text again.
    m_editor->SaveAndDestroy();
    EXPECT_EQ(owner.Closed, 1);
    EXPECT_EQ(owner.Text, "kept");
    wxTheApp->ProcessIdle();
    EXPECT_EQ(m_canvas->FindWindow(1444), nullptr);
    m_editor = nullptr;
}

TEST_F(HtmlRichTextCtrlTest, AClosedEditorGoesWithItsParentOnlyOnce)
{
    CHandBackCounter owner;
    m_editor->m_pObject = &owner;
    m_editor->SaveAndDestroy();
    // The canvas goes first, taking the editor with it.
    m_canvas->Destroy();
    m_canvas = nullptr;
    m_editor = nullptr;
    // The editor was waiting for this idle pass when its parent deleted it. If it were still
    // listed, it would be deleted a second time here.
    wxTheApp->ProcessIdle();
    EXPECT_EQ(owner.Closed, 1);
    EXPECT_EQ(m_frame->FindWindow(1444), nullptr);
}
// The layout asks the context for its resolution for every box it
// measures; the window's context finds it by a round trip to the X server,
// so the editor's measuring asks the window once a layout.
TEST_F(HtmlRichTextCtrlTest, ALayoutAsksTheWindowForItsResolutionOnce)
{
    wxRichTextBuffer& buffer = m_editor->GetBuffer();
    // Each paragraph has 86 characters, 602 pixels at 7 apiece, and so needs at least three lines
    // in a width of 300. Left unwrapped, twelve lines of 16 would make only 192 pixels, below the
    // 240 checked at the end.
    for (int i = 0; i < 12; ++i)
        buffer.AddParagraph("words enough to wrap over a few lines of the editor's width, paragraph after paragraph");
    // Marks everything as needing layout, so that cached sizes cannot make the count of questions
    // look low.
    buffer.Invalidate(wxRICHTEXT_ALL);
    ResolutionCountingDC dc;
    wxRichTextDrawingContext context(&buffer);
    const wxRect area(0, 0, 300, 120);
    m_editor->DoLayoutBuffer(buffer, dc, context, area, area, wxRICHTEXT_FIXED_WIDTH | wxRICHTEXT_VARIABLE_HEIGHT);
    EXPECT_EQ(dc.Asked(), 1);
    // The layout took its widths from the context: 12 paragraphs of several lines.
    EXPECT_GT(buffer.GetCachedSize().y, 12 * 2 * 10);
}

// The control asks for its font whenever it makes a device context; the
// editor takes the toolkit's default font and colours once, and they are
// the plain control's.
TEST_F(HtmlRichTextCtrlTest, DefaultAttributesAreTheToolkitsTakenOnce)
{
    const wxVisualAttributes first = m_editor->GetDefaultAttributes();
    const wxVisualAttributes again = m_editor->GetDefaultAttributes();
    // IsSameAs compares the shared data behind the two fonts, not their values, so a font built
    // afresh on each call would fail even if it were equal. The comparison with the plain control
    // below is by value.
    EXPECT_TRUE(first.font.IsSameAs(again.font));
    auto* plain = new wxRichTextCtrl(m_canvas, wxID_ANY, wxEmptyString, wxPoint(10, 140), wxSize(300, 120));
    const wxVisualAttributes toolkit = plain->GetDefaultAttributes();
    EXPECT_EQ(first.font, toolkit.font);
    EXPECT_EQ(first.colFg, toolkit.colFg);
    EXPECT_EQ(first.colBg, toolkit.colBg);
    EXPECT_EQ(m_editor->GetFont(), plain->GetFont());
    plain->Destroy();
}

// A key typed at the end of a long text repaints its paragraph (from 4
// pixels above it, as the toolkit has it), not the window: each paint after
// the first key is at most the paragraph high.
TEST_F(HtmlRichTextCtrlTest, AKeyAtTheEndOfALongTextRepaintsItsParagraphOnly)
{
    m_editor->SetSize(300, 280);
    wxString text;
    for (int i = 0; i < 60; ++i)
        text << (i ? "\n" : "") << "lorem ipsum dolor sit amet, consectetur adipiscing elit sed do eiusmod "
             << "tempor incididunt ut labore et dolore magna aliqua, paragraph " << i;
    m_editor->SetValue(text);
    m_editor->SetFocus();
    m_editor->SetInsertionPointEnd();
    m_editor->ShowPosition(m_editor->GetLastPosition());
    std::vector<wxRect> painted;
    // The update region can be read only while the paint event is being handled. Skip lets the
    // control's own handler do the painting.
    m_editor->Bind(wxEVT_PAINT, [this, &painted](wxPaintEvent& event) {
        painted.push_back(m_editor->GetUpdateRegion().GetBox());
        event.Skip();
    });
    // The frame on top of any other test's windows, painted once whole.
    m_frame->Raise();
    // Showing a window takes the display an unknown time, so this asks again up to 100 times with
    // 10 ms between and stops at the first paint.
    for (int i = 0; i < 100 && painted.empty(); ++i)
    {
        m_editor->Refresh();
        m_editor->Update();
        wxTheApp->Yield(true);
        wxMilliSleep(10);
    }
    ASSERT_FALSE(painted.empty()) << "the editor is never painted";
    const char typed[] = "typed";
    for (int k = 0; typed[k]; ++k)
    {
        if (k == 1)
            painted.clear();
        wxKeyEvent key(wxEVT_CHAR);
        key.m_keyCode = typed[k];
        key.m_uniChar = typed[k];
        key.SetEventObject(m_editor);
        // Taken after the list may have been cleared, so the wait below ends only on a paint that
        // came after this key.
        const size_t before = painted.size();
        m_editor->GetEventHandler()->ProcessEvent(key);
        wxTheApp->ProcessPendingEvents();
        for (int i = 0; i < 100 && painted.size() == before; ++i)
        {
            m_editor->Update();
            wxTheApp->Yield(true);
            wxMilliSleep(5);
        }
    }
    EXPECT_TRUE(m_editor->GetValue().EndsWith("paragraph 59typed"));
    wxRichTextParagraph* last = m_editor->GetBuffer().GetParagraphAtPosition(m_editor->GetLastPosition());
    ASSERT_NE(last, nullptr);
    // Guards the check that follows: if the paragraph were nearly as high as the window, a repaint
    // of the whole window would pass as well.
    ASSERT_LT(last->GetCachedSize().y + 4, m_editor->GetClientSize().y / 2);
    ASSERT_FALSE(painted.empty());
    for (const wxRect& box : painted)
        EXPECT_LE(box.height, last->GetCachedSize().y + 4) << box.y;
}
}  // namespace rich_edit_ctrl_tests
