// The main frame's Format and Link commands reach the text edited in place
// on its canvas, and their update states follow the editor.
#include "mainframe/MainFrameFixture.h"

#include "editor/InPlaceEditingSite.h"
#include "imagingdialogs/wxColourPanel.h"
#include "mainframe/wxAuiZelvanToolBar.h"

#include <gtest/gtest.h>

namespace
{
class CanvasFrameTextTest : public MainFrameTest
{
protected:
    void TearDown() override
    {
        // Editing ends while the document, the text and the frame still exist. Idle processing
        // then runs before the site goes, and the site goes before the base TearDown because it
        // was built on the frame. The null checks cover a test that stopped before a frame was
        // opened.
        if (m_frame && m_frame->m_pCanvas)
            m_frame->m_pCanvas->KillEditFocus();
        wxTheApp->ProcessIdle();
        m_site.reset();
        MainFrameTest::TearDown();
    }

    // A shown frame with a text object open in the canvas's editor.
    CHtmlRichTextCtrl* StartEditing()
    {
        CMainFrame* frame = OpenFrame();
        frame->Show();
        m_site.reset(new ShownSite(frame));
        m_choice = new wxChoice(frame, wxID_ANY);
        m_site->doc.CreateRichTextStyleSheet(m_choice, nullptr);
        m_text = new CWebText(wxRect(40, 40, 300, 100));
        m_site->Add(m_text, "Text1");
        // The buffer is given the address of the sheet inside m_site's document, so the site has
        // to stay alive as long as the text uses its styles.
        m_text->Buffer().SetStyleSheet(&m_site->doc.StyleSheet);
        // The tests count on these positions: 0 to 4 are "Hello", 5 is the space and 6 to 10 are
        // "world".
        m_text->Buffer().AddParagraph("Hello world");
        m_text->OnOpen(m_site->view);
        // Lets events queued by showing the frame and opening the text be handled before a test
        // touches the editor.
        wxTheApp->Yield(true);
        // Read only after OnOpen, and null if no editor was opened, which is why callers assert on
        // it first.
        return frame->m_pCanvas->m_pEditor;
    }

    InPlaceKind<CWebText> m_kind{"CWebText", "Text"};
    std::unique_ptr<ShownSite> m_site;
    wxChoice* m_choice = nullptr;
    CWebText* m_text = nullptr;
};

TEST_F(CanvasFrameTextTest, FormatCommandsOfTheFrameActOnTheEditedText)
{
    REQUIRE_DISPLAY();
    CHtmlRichTextCtrl* editor = StartEditing();
    ASSERT_NE(editor, nullptr);
    // The range covers "Hello" only. Position 2, read back below, lies inside it.
    editor->SetSelection(0, 5);

    EXPECT_TRUE(UpdateUi(m_frame, 12167).enabled);
    // Unchecked before the command and checked after it, so a state that never changes can't pass.
    EXPECT_FALSE(UpdateUi(m_frame, 12167).checked);
    EXPECT_TRUE(Command(m_frame, 12167));
    wxRichTextAttr attributes;
    editor->GetStyle(2, attributes);
    EXPECT_EQ(attributes.GetFontWeight(), wxFONTWEIGHT_BOLD);
    EXPECT_TRUE(UpdateUi(m_frame, 12167).checked);

    EXPECT_TRUE(Command(m_frame, 12172));
    EXPECT_TRUE(UpdateUi(m_frame, 12172).checked);
    // Choosing 12172 must not leave 12171 checked as well.
    EXPECT_FALSE(UpdateUi(m_frame, 12171).checked);

    EXPECT_TRUE(Command(m_frame, 12291));
    wxRichTextAttr paragraph;
    paragraph.SetFlags(wxTEXT_ATTR_PARAGRAPH);
    editor->GetStyle(2, paragraph);
    // wxWidgets keeps line spacing in tenths, so 20 means double spacing.
    EXPECT_EQ(paragraph.GetLineSpacing(), 20);

    // The format toolbar's choices follow the editor too.
    for (int id : {12147, 12148, 12149, 12150, 12229, 18100, 12204})
        EXPECT_TRUE(UpdateUi(m_frame, id).enabled) << id;

    // Editing ends: the commands wait for the next text.
    m_frame->m_pCanvas->KillEditFocus();
    // The formatting changed attributes only; the characters come back unaltered when the editor
    // closes.
    EXPECT_EQ(m_text->Buffer().GetText(), "Hello world");
    for (int id : {12147, 12148, 12167, 12172, 12291, 12204, 12229, 18100})
        EXPECT_FALSE(UpdateUi(m_frame, id).enabled) << id;
    // Styles stays available.
    EXPECT_TRUE(UpdateUi(m_frame, 12208).enabled);
}

TEST_F(CanvasFrameTextTest, CommandsFromTheEditorsMenuReachTheCanvasOnce)
{
    REQUIRE_DISPLAY();
    CHtmlRichTextCtrl* editor = StartEditing();
    ASSERT_NE(editor, nullptr);
    editor->SetSelection(0, 5);
    // As the context menu sends it: to the editor, climbing to the canvas.
    wxCommandEvent strike(wxEVT_MENU, 12210);
    strike.SetEventObject(editor);
    // A command event climbs through the parent windows until a handler takes it without skipping,
    // so sending it to the editor tests the whole route.
    EXPECT_TRUE(editor->GetEventHandler()->ProcessEvent(strike));
    wxRichTextAttr attributes;
    editor->GetStyle(2, attributes);
    // Applied once, not toggled back by a second handler on the way up.
    ASSERT_TRUE(attributes.HasTextEffects());
    // Masked so that other effect bits don't matter. A second toggle would have cleared this bit
    // again.
    EXPECT_EQ(attributes.GetTextEffects() & 4, 4);
}
// A point of the open panel that picks the given colour.
wxPoint PanelPointOf(wxColourPanel* panel, const wxColour& wanted)
{
    // Samples every second pixel, row by row, and returns the first match, or (-1, -1) if there is
    // none. A swatch only one pixel wide or high could be missed.
    const wxSize size = panel->GetClientSize();
    for (int y = 0; y < size.y; y += 2)
        for (int x = 0; x < size.x; x += 2)
        {
            wxColour colour;
            bool more = false;
            wxString tip;
            panel->GetColourFromPoint(x, y, colour, more, tip);
            // Points flagged as more are passed over even if their colour happens to match.
            if (!more && colour == wanted)
                return wxPoint(x, y);
        }
    return wxPoint(-1, -1);
}

TEST_F(CanvasFrameTextTest, ToolbarColourToolsColourTheEditedText)
{
    REQUIRE_DISPLAY();
    CHtmlRichTextCtrl* editor = StartEditing();
    ASSERT_NE(editor, nullptr);
    editor->SetSelection(0, 5);
    wxAuiZelvanToolBar* toolbar = m_frame->m_pFormatToolBar;
    // The picked colours differ from the ones shown first, so a panel that merely returns its
    // starting colour fails.
    const struct
    {
        int id;
        wxColour shown;   // what the panel offers first
        wxColour picked;
    } cases[] = {{12170, wxColour(0, 0, 0), wxColour(0, 0, 128)}, {12194, wxColour(255, 255, 255), wxColour(255, 20, 147)}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.id);
        EXPECT_TRUE(UpdateUi(m_frame, c.id).enabled);
        // Enabled by hand, so the press doesn't depend on an update pass having run over the
        // toolbar.
        toolbar->EnableTool(c.id, true);
        wxMouseEvent press(wxEVT_LEFT_DOWN);
        // Three pixels in from the corner, to land inside the tool and not on its edge.
        press.SetPosition(toolbar->GetToolRect(c.id).GetPosition() + wxSize(3, 3));
        press.SetEventObject(toolbar);
        toolbar->ProcessWindowEvent(press);
        // Asserted, not just expected, because the next lines use the panel.
        ASSERT_TRUE(toolbar->IsColorPanelVisible());
        wxColourPanel* panel = toolbar->m_pColourPanel;
        EXPECT_EQ(panel->GetColour(), c.shown);
        const wxPoint at = PanelPointOf(panel, c.picked);
        ASSERT_NE(at, wxPoint(-1, -1));
        wxMouseEvent pick(wxEVT_LEFT_DOWN);
        pick.SetPosition(at);
        pick.SetEventObject(panel);
        panel->ProcessWindowEvent(pick);
        // Work the pick may have left for idle time gets done before the panel and the text are
        // checked.
        wxTheApp->ProcessIdle();
        EXPECT_FALSE(toolbar->IsColorPanelVisible());
        wxRichTextAttr attributes;
        editor->GetStyle(2, attributes);
        EXPECT_EQ(c.id == 12170 ? attributes.GetTextColour() : attributes.GetBackgroundColour(), c.picked);
        // Position 7 is in "world", outside the selection, and must not take the colour.
        editor->GetStyle(7, attributes);
        EXPECT_NE(c.id == 12170 ? attributes.GetTextColour() : attributes.GetBackgroundColour(), c.picked);
    }
}

} // namespace
