// The Format commands on the text edited in place, their update states, the
// toolbar's colour accessors and the growing of the edited object.
#include "editor/InPlaceEditingSite.h"
#include "objects/text/WebTable.h"
#include "styles/StyleManagerSheet.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <wx/colordlg.h>
#include <wx/eventfilter.h>
#include <wx/richtext/richtextformatdlg.h>
#include <wx/settings.h>
#include <wx/testing.h>
#include <wx/textdlg.h>

#include <wx/checkbox.h>

#include <algorithm>
#include <functional>
#include <map>
#include <vector>

namespace
{
// The site is held by pointer so that it is built in SetUp, after the display check, and not
// together with the fixture. The tests on this fixture start with the editor already open on a
// text that spans positions 0 to 11.
class CanvasTextFormatTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        REQUIRE_DISPLAY();
        s.reset(new InPlaceEditingSite);
        // A fatal failure in SetUp keeps googletest from running the test body, so the tests may
        // use s->editor without checking it again.
        ASSERT_NE(s->Open(), nullptr);
    }
    void TearDown() override { s.reset(); }

    std::unique_ptr<InPlaceEditingSite> s;
};

// Answers the line spacing question.
class CanvasLineSpacingAnswer : public wxExpectModalBase<wxTextEntryDialog>
{
public:
    // The asked string belongs to the caller and must outlive the dialog call. OnInvoked is const,
    // so what it sees can only leave through this pointer.
    CanvasLineSpacingAnswer(const wxString& answer, bool ok, wxString* asked)
        : m_answer(answer), m_ok(ok), m_asked(asked)
    {
    }

protected:
    // Runs in place of the modal loop and returns what ShowModal will report. The title and the
    // starting value are joined with a bar, so one comparison covers both, and they are read
    // before the value is replaced.
    int OnInvoked(wxTextEntryDialog* dialog) const override
    {
        *m_asked = dialog->GetTitle() + "|" + dialog->GetValue();
        // The answer is typed even when the dialog is then cancelled. The case {"3", false, 15}
        // relies on this: a command that ignored the cancel would give 30.
        dialog->SetValue(m_answer);
        return m_ok ? wxID_OK : wxID_CANCEL;
    }

private:
    wxString m_answer;
    bool m_ok;
    wxString* m_asked;
};

// Stands in for the user at a colour dialog. An invalid colour means Cancel, so no separate flag
// is needed, and both results are written through pointers that the test owns.
class CanvasColourAnswer : public wxExpectModalBase<wxColourDialog>
{
public:
    CanvasColourAnswer(const wxColour& colour, wxColour* offered, wxString* title)
        : m_colour(colour), m_offered(offered), m_title(title)
    {
    }

protected:
    // The offered colour is read before SetColour can replace it, and it is recorded for a
    // cancelled dialog as well.
    int OnInvoked(wxColourDialog* dialog) const override
    {
        *m_offered = dialog->GetColourData().GetColour();
        *m_title = dialog->GetTitle();
        if (!m_colour.IsOk())
            return wxID_CANCEL;
        dialog->GetColourData().SetColour(m_colour);
        return wxID_OK;
    }

private:
    wxColour m_colour;
    wxColour* m_offered;
    wxString* m_title;
};

// Records which font face the dialog was opened with, then makes bold the one change and confirms.
class CanvasFontAnswer : public wxExpectModalBase<wxRichTextFormattingDialog>
{
public:
    explicit CanvasFontAnswer(wxString* face) : m_face(face) {}

protected:
    int OnInvoked(wxRichTextFormattingDialog* dialog) const override
    {
        *m_face = dialog->GetAttributes().GetFontFaceName() + "|" + dialog->GetTitle();
        // The change goes straight into the dialog's attributes, without any control, so the test
        // covers loading and applying but not the font page itself.
        dialog->GetAttributes().SetFontWeight(wxFONTWEIGHT_BOLD);
        return wxID_OK;
    }

private:
    wxString* m_face;
};

TEST_F(CanvasTextFormatTest, CharacterCommandsToggleOnTheSelectedCharacters)
{
    // The predicate reads the attribute under test from a character's style, so the same sequence
    // of checks serves weight, style, underline and the effect bits.
    struct Case
    {
        int id;
        const char* name;
        std::function<bool(const wxRichTextAttr&)> has;
    };
    // The effect predicates ask HasTextEffects first, so a character without effect attributes
    // counts as off. The mask then picks one bit, which keeps superscript (256) apart from
    // subscript (512).
    const Case cases[] = {
        {12167, "bold", [](const wxRichTextAttr& a) { return a.GetFontWeight() == wxFONTWEIGHT_BOLD; }},
        {12168, "italic", [](const wxRichTextAttr& a) { return a.GetFontStyle() == wxFONTSTYLE_ITALIC; }},
        {12169, "underline", [](const wxRichTextAttr& a) { return a.GetFontUnderlined(); }},
        {12210, "strikethrough", [](const wxRichTextAttr& a) { return a.HasTextEffects() && (a.GetTextEffects() & 4); }},
        {12212, "superscript",
         [](const wxRichTextAttr& a) { return a.HasTextEffects() && (a.GetTextEffects() & 256); }},
        {12211, "subscript", [](const wxRichTextAttr& a) { return a.HasTextEffects() && (a.GetTextEffects() & 512); }},
    };
    // The cases share one editor. Each ends with the command run a second time, which takes the
    // attribute off again, so the next case starts from unformatted text.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The end of the selection is exclusive: 0 to 5 covers characters 0 to 4. That is why
        // character 4 must change below and character 5 must not.
        s->editor->SetSelection(0, 5);
        EXPECT_FALSE(s->Update(c.id).checked);
        ASSERT_TRUE(s->Command(c.id));
        EXPECT_TRUE(c.has(s->At(0)));
        EXPECT_TRUE(c.has(s->At(4)));
        EXPECT_FALSE(c.has(s->At(5)));
        EXPECT_FALSE(c.has(s->At(7)));
        EXPECT_TRUE(s->Update(c.id).enabled);
        EXPECT_TRUE(s->Update(c.id).checked);
        ASSERT_TRUE(s->Command(c.id));
        EXPECT_FALSE(c.has(s->At(0)));
        EXPECT_FALSE(c.has(s->At(4)));
        EXPECT_FALSE(s->Update(c.id).checked);
    }
    // Each change is a step of the editor's own undo, none of the page's.
    EXPECT_TRUE(s->editor->CanUndo());
    // One is the count the page has before any command. Twelve commands, two for each of the six
    // cases, have left it there.
    EXPECT_EQ(s->UndoSteps(), 1u);
}

TEST_F(CanvasTextFormatTest, AlignmentGoesToTheParagraphAndTicksOneItem)
{
    struct Case
    {
        int id;
        wxTextAttrAlignment alignment;
    };
    // Left comes last so that it has to replace the justified alignment. Placed first, it could
    // pass on a paragraph that was left-aligned from the start.
    const Case cases[] = {{12172, wxTEXT_ALIGNMENT_CENTRE},
                          {12173, wxTEXT_ALIGNMENT_RIGHT},
                          {12213, wxTEXT_ALIGNMENT_JUSTIFIED},
                          {12171, wxTEXT_ALIGNMENT_LEFT}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.id);
        // Just character 2 is selected, while the alignment is read at position 8. The check
        // passes only if the command reaches the paragraph and not merely the selected character.
        s->editor->SetSelection(2, 3);
        ASSERT_TRUE(s->Command(c.id));
        EXPECT_EQ(s->ParagraphAt(8).GetAlignment(), c.alignment);
        // The inner loop asks for the state of all four items after each command, so a tick left
        // behind on the previous alignment fails as well as a missing one.
        for (const Case& other : cases)
            EXPECT_EQ(s->Update(other.id).checked, other.id == c.id) << other.id;
    }
}

// The ten ids from 12282 run parallel to the expected values, which wxRichTextAttr keeps in tenths
// of a line. For example 12290 is index 8 and gives 15, one and a half lines.
TEST_F(CanvasTextFormatTest, LineSpacingItemsSetTenthsOfALine)
{
    const int expected[] = {2, 4, 6, 8, 10, 11, 12, 14, 15, 20};
    // A caret without a selection is enough: the command applies to the paragraph that holds it.
    s->editor->SetInsertionPoint(3);
    for (int i = 0; i < 10; ++i)
    {
        SCOPED_TRACE(12282 + i);
        ASSERT_TRUE(s->Command(12282 + i));
        const wxRichTextAttr paragraph = s->ParagraphAt(3);
        // The flag is checked apart from the number because an attribute can return a spacing
        // value without having the spacing set.
        EXPECT_TRUE(paragraph.HasLineSpacing());
        EXPECT_EQ(paragraph.GetLineSpacing(), expected[i]);
        // Only the line spacing changes.
        EXPECT_FALSE(paragraph.HasLeftIndent() && paragraph.GetLeftIndent() != 0);
    }
}

TEST_F(CanvasTextFormatTest, CustomLineSpacingReadsTheAnswer)
{
    struct Case
    {
        const char* answer;
        bool ok;
        int spacing;
    };
    // The number is scaled by ten and cut, not rounded: 1.35 becomes 13.5 and then 13. Text after
    // a leading number is ignored, so "1.5 lines" gives 15, while an answer without a usable
    // number gives 0.
    const Case cases[] = {
        {"1.35", true, 13}, {"2", true, 20}, {"no number", true, 0}, {"1.5 lines", true, 15},
        // A cancelled question applies the spacing the text had.
        {"3", false, 15},
        // Numbers no spacing can hold read as no number.
        {"1e400", true, 0}, {"-9e300", true, 0}, {"nan", true, 0}, {"inf", true, 0},
    };
    s->editor->SetInsertionPoint(3);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.answer);
        // Putting the paragraph back to 15 before each question separates the outcomes: 0 shows
        // that the answer was read as no number, and 15 after a cancel shows that the old spacing
        // was kept.
        ASSERT_TRUE(s->Command(12290));  // 1.5 first
        wxString asked;
        wxTEST_DIALOG(s->Command(12292), CanvasLineSpacingAnswer(c.answer, c.ok, &asked));
        // The question starts at 1.0 although the paragraph has a spacing of 1.5 at this point.
        EXPECT_EQ(asked, "Set Line Spacing|1.0");
        EXPECT_EQ(s->ParagraphAt(3).GetLineSpacing(), c.spacing);
    }
}

// Indents are held in tenths of a millimetre, so a step of 100 is one centimetre. The commands
// take the indent from 0 to 100, to 200 and back to 100.
TEST_F(CanvasTextFormatTest, IndentsStepByATenthOfACentimetre)
{
    s->editor->SetInsertionPoint(4);
    ASSERT_TRUE(s->Command(12276));
    EXPECT_EQ(s->ParagraphAt(4).GetLeftIndent(), 100);
    ASSERT_TRUE(s->Command(12276));
    EXPECT_EQ(s->ParagraphAt(4).GetLeftIndent(), 200);
    ASSERT_TRUE(s->Command(12277));
    EXPECT_EQ(s->ParagraphAt(4).GetLeftIndent(), 100);

    // From 50 the step stops at 0; at 0 nothing changes.
    wxRichTextAttr fifty;
    fifty.SetLeftIndent(50, 0);
    // The range covers just the first character, but an indent belongs to the paragraph, so it can
    // be read back at position 4. The assertion that follows makes sure the next command really
    // starts from 50.
    s->editor->SetStyle(wxRichTextRange(0, 1), fifty);
    ASSERT_EQ(s->ParagraphAt(4).GetLeftIndent(), 50);
    ASSERT_TRUE(s->Command(12277));
    EXPECT_EQ(s->ParagraphAt(4).GetLeftIndent(), 0);
    // The earlier steps are dropped from the editor's history here. Without this, CanUndo would be
    // true because of them and could not show that the command at indent 0 records nothing.
    s->editor->GetCommandProcessor()->ClearCommands();
    // The command still counts as handled at the left edge, although it changes nothing.
    ASSERT_TRUE(s->Command(12277));
    EXPECT_EQ(s->ParagraphAt(4).GetLeftIndent(), 0);
    EXPECT_FALSE(s->editor->CanUndo());
}

TEST_F(CanvasTextFormatTest, ListsTakeTheCharacterLeftOfTheCaret)
{
    // Caret inside "world", nothing selected.
    s->editor->SetInsertionPoint(8);
    // The lack of a selection is the point of this case: it makes the command choose its own
    // range.
    ASSERT_FALSE(s->editor->HasSelection());
    ASSERT_TRUE(s->Command(12273));
    // With the caret at 8 the command selects the one character before it, the range 7 to 8, and
    // leaves it selected afterwards.
    EXPECT_EQ(s->editor->GetSelectionRange(), wxRichTextRange(7, 8));
    EXPECT_EQ(s->ParagraphAt(8).GetListStyleName(), "Bullet List");
    EXPECT_TRUE(s->ParagraphAt(8).HasBulletStyle());

    // The second list command works on the selection left by the first and replaces the list style
    // instead of adding to it.
    ASSERT_TRUE(s->Command(12274));
    EXPECT_EQ(s->ParagraphAt(8).GetListStyleName(), "Numbered List");

    // Remove List Style needs a selection.
    s->editor->SelectNone();
    // Without a selection the command reports that it was handled but leaves the list alone. It
    // does not pick the character beside the caret as the list commands do.
    ASSERT_TRUE(s->Command(12278));
    EXPECT_EQ(s->ParagraphAt(8).GetListStyleName(), "Numbered List");
    // The selection lies at the start of the text and the check is made at 8, so the list style
    // has to go from the paragraph as a whole.
    s->editor->SetSelection(0, 3);
    ASSERT_TRUE(s->Command(12278));
    EXPECT_TRUE(s->ParagraphAt(8).GetListStyleName().empty());
}

TEST_F(CanvasTextFormatTest, RemoveFormattingResetsTheWholeTextToThePageDefaults)
{
    // The page's font is set to values that differ from the text's formatting, so the checks can
    // tell a reset to the page's defaults from text that was left as it was.
    s->site.Page().FontName = "Verdana";
    s->site.Page().FontSize = 14;
    wxRichTextAttr loud;
    loud.SetFontWeight(wxFONTWEIGHT_BOLD);
    loud.SetTextColour(*wxRED);
    loud.SetFontFaceName("Courier New");
    loud.SetAlignment(wxTEXT_ALIGNMENT_RIGHT);
    loud.SetLineSpacing(20);
    loud.SetParagraphSpacingAfter(40);
    s->editor->SetStyle(wxRichTextRange(0, 11), loud);
    // Nothing is selected when the command runs, so its reach over the whole text cannot come from
    // a selection.
    s->editor->SelectNone();

    ASSERT_TRUE(s->Command(12204));
    // The first character, the space between the words and the last character are sampled, which
    // would expose a range that stops short at either end.
    for (long at : {0L, 5L, 10L})
    {
        SCOPED_TRACE(at);
        const wxRichTextAttr character = s->At(at);
        EXPECT_EQ(character.GetFontFaceName(), "Verdana");
        EXPECT_EQ(character.GetFontSize(), 14);
        EXPECT_EQ(character.GetFontWeight(), wxFONTWEIGHT_NORMAL);
        // The text colour comes from the system's window text colour, unlike the font name and
        // size, which come from the page.
        EXPECT_EQ(character.GetTextColour(), wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT));
        const wxRichTextAttr paragraph = s->ParagraphAt(at);
        EXPECT_EQ(paragraph.GetAlignment(), wxTEXT_ALIGNMENT_LEFT);
        EXPECT_EQ(paragraph.GetLineSpacing(), 10);
        EXPECT_EQ(paragraph.GetParagraphSpacingAfter(), 0);
    }
}

TEST_F(CanvasTextFormatTest, ColoursGoToTheSelectionAndLeadTheCustomColours)
{
    CZelvanDoc& doc = s->site.doc;
    s->editor->SetSelection(0, 5);
    wxRichTextAttr named;
    named.SetCharacterStyleName("h1");
    // The style name is put on the characters alone. It covers the whole text, so that the part
    // outside the selection can later show that it kept the name.
    s->editor->SetStyleEx(wxRichTextRange(0, 11), named, wxRICHTEXT_SETSTYLE_CHARACTERS_ONLY);

    // The colour is set through the canvas's accessor and not through a menu command, so no dialog
    // is involved.
    s->site.canvas->SetTextColor(wxColour(1, 2, 3));
    EXPECT_EQ(s->At(2).GetTextColour(), wxColour(1, 2, 3));
    EXPECT_NE(s->At(7).GetTextColour(), wxColour(1, 2, 3));
    EXPECT_EQ(doc.CustomColors[0], wxColour(1, 2, 3));
    // The selected characters leave their style; the others keep it.
    EXPECT_TRUE(s->At(2).GetCharacterStyleName().empty());
    EXPECT_EQ(s->At(7).GetCharacterStyleName(), "h1");
    EXPECT_EQ(s->site.canvas->GetTextColor(), wxColour(1, 2, 3));

    s->site.canvas->SetBackgroundColor(wxColour(250, 240, 230));
    EXPECT_EQ(s->At(2).GetBackgroundColour(), wxColour(250, 240, 230));
    EXPECT_EQ(doc.CustomColors[0], wxColour(250, 240, 230));
    // A new colour goes in at the front and moves the earlier one down: the text colour was at
    // index 0 and is now at 1.
    EXPECT_EQ(doc.CustomColors[1], wxColour(1, 2, 3));
    EXPECT_EQ(s->site.canvas->GetBackgroundColor(), wxColour(250, 240, 230));

    // The dialog offers the current colour; cancelling changes nothing.
    wxColour offered;
    wxString title;
    // The default-constructed colour is invalid, which makes the answer cancel the dialog.
    wxTEST_DIALOG(s->Command(12170), CanvasColourAnswer(wxColour(), &offered, &title));
    EXPECT_EQ(offered, wxColour(1, 2, 3));
    EXPECT_EQ(title, "Choose the text color");
    EXPECT_EQ(s->At(2).GetTextColour(), wxColour(1, 2, 3));
    // OK applies the colour the dialog shows (the native dialog keeps its
    // own choice): white, where the selected text has no background yet.
    s->editor->SetSelection(6, 11);
    wxTEST_DIALOG(s->Command(12194), CanvasColourAnswer(wxColour(0, 128, 0), &offered, &title));
    EXPECT_EQ(title, "Choose the background color");
    EXPECT_EQ(offered, wxColour(255, 255, 255));
    EXPECT_EQ(s->At(8).GetBackgroundColour(), wxColour(255, 255, 255));
    EXPECT_EQ(doc.CustomColors[0], wxColour(255, 255, 255));
    // The first word keeps its own background, so the dialog's colour went to the current
    // selection, 6 to 11, and nowhere else.
    EXPECT_EQ(s->At(2).GetBackgroundColour(), wxColour(250, 240, 230));
}

TEST_F(CanvasTextFormatTest, FontDialogLoadsTheSelectionAndAppliesItsChoice)
{
    wxRichTextAttr face;
    face.SetFontFaceName("Georgia");
    // The face is set on characters 0 to 4 alone, so "Georgia" in the dialog shows that it was
    // loaded from the selected characters.
    s->editor->SetStyleEx(wxRichTextRange(0, 5), face, wxRICHTEXT_SETSTYLE_CHARACTERS_ONLY);
    s->editor->SetSelection(0, 5);
    wxString seen;
    wxTEST_DIALOG(s->Command(12148), CanvasFontAnswer(&seen));
    EXPECT_EQ(seen, "Georgia|Formatting");
    EXPECT_EQ(s->At(3).GetFontWeight(), wxFONTWEIGHT_BOLD);
    EXPECT_NE(s->At(7).GetFontWeight(), wxFONTWEIGHT_BOLD);
}

namespace
{
// Shows the font page as its window would (the hook stands in for that),
// notes each shown effect box's state by its label, ticks the boxes named
// in tick and confirms.
class CanvasFontEffectsAnswer : public wxExpectModalBase<wxRichTextFormattingDialog>
{
public:
    // The labels in tick must match GetLabelText, which has the mnemonic characters removed. The
    // map belongs to the test and is added to, not cleared, so a test that uses it twice clears it
    // in between.
    CanvasFontEffectsAnswer(std::map<wxString, wxCheckBoxState>* seen, std::vector<wxString> tick)
        : m_seen(seen), m_tick(std::move(tick))
    {
    }

protected:
    int OnInvoked(wxRichTextFormattingDialog* dialog) const override
    {
        // The dialog's modal loop does not run here, so this call loads the attributes into the
        // controls. Without it the boxes would be read before they held the selection's state.
        dialog->TransferDataToWindow();
        std::vector<wxCheckBox*> boxes;
        // A std::function held by name and captured by reference lets the lambda call itself,
        // which it needs to reach boxes nested inside notebook pages and panels.
        std::function<void(wxWindow*)> walk = [&](wxWindow* window) {
            for (wxWindow* child : window->GetChildren())
            {
                // The third state is what marks a box as one of the effects for this test.
                // Ordinary two-state boxes and hidden ones are passed over.
                if (auto* box = wxDynamicCast(child, wxCheckBox); box && box->Is3State() && box->IsShown())
                    boxes.push_back(box);
                walk(child);
            }
        };
        walk(dialog);
        // Each state is noted before the box is ticked, so the map holds what the dialog opened
        // with and not what the answer made of it.
        for (wxCheckBox* box : boxes)
        {
            (*m_seen)[box->GetLabelText()] = box->Get3StateValue();
            if (std::find(m_tick.begin(), m_tick.end(), box->GetLabelText()) != m_tick.end())
                box->Set3StateValue(wxCHK_CHECKED);
        }
        // Copies the ticks from the controls back into the dialog's attributes. Returning wxID_OK
        // does not do this by itself, because no OK button was pressed.
        dialog->TransferDataFromWindow();
        return wxID_OK;
    }

private:
    std::map<wxString, wxCheckBoxState>* m_seen;
    std::vector<wxString> m_tick;
};
} // namespace

// An effect no selected character has opens as off, so that one click
// turns it on; one that only some have opens undecided. Only the ticked
// effect is applied.
TEST_F(CanvasTextFormatTest, FontDialogEffectsOpenOffUnlessTheSelectionIsMixed)
{
    std::map<wxString, wxCheckBoxState> seen;
    s->editor->SetSelection(0, 5);
    wxTEST_DIALOG(s->Command(12148), CanvasFontEffectsAnswer(&seen, {"Capitals"}));
    // The map is keyed by label, so this asks for five boxes with five different labels.
    ASSERT_EQ(seen.size(), 5u);
    for (const auto& [label, state] : seen)
        EXPECT_EQ(state, wxCHK_UNCHECKED) << label;
    const wxRichTextAttr capitals = s->At(2);
    ASSERT_TRUE(capitals.HasTextEffects());
    // The flags say which effects an attribute specifies, and the effects say which of those are
    // on. Equal flags show that the four boxes left alone were not written as switched off.
    EXPECT_EQ(capitals.GetTextEffectFlags(), wxTEXT_ATTR_EFFECT_CAPITALS);
    EXPECT_EQ(capitals.GetTextEffects(), wxTEXT_ATTR_EFFECT_CAPITALS);
    EXPECT_FALSE(s->At(7).HasTextEffects());

    // Half of the range has capitals.
    seen.clear();
    // The range covers characters 2 to 7. Of these, 2 to 4 have capitals from the first dialog and
    // 5 to 7 do not.
    s->editor->SetSelection(2, 8);
    wxTEST_DIALOG(s->Command(12148), CanvasFontEffectsAnswer(&seen, {"Strikethrough"}));
    EXPECT_EQ(seen["Capitals"], wxCHK_UNDETERMINED);
    EXPECT_EQ(seen["Strikethrough"], wxCHK_UNCHECKED);
    // The undecided box was not touched, so confirming must leave capitals on where they were and
    // off where they were not, while the strikethrough is added.
    EXPECT_EQ(s->At(3).GetTextEffects() & wxTEXT_ATTR_EFFECT_CAPITALS, wxTEXT_ATTR_EFFECT_CAPITALS);
    EXPECT_EQ(s->At(6).GetTextEffects() & wxTEXT_ATTR_EFFECT_CAPITALS, 0);
    EXPECT_EQ(s->At(6).GetTextEffects() & wxTEXT_ATTR_EFFECT_STRIKETHROUGH, wxTEXT_ATTR_EFFECT_STRIKETHROUGH);
}

namespace
{
// Closes the "Style Manager" with Cancel.
class CanvasFormatStylesCancel : public wxExpectModalBase<CStyleManagerSheet>
{
protected:
    int OnInvoked(CStyleManagerSheet*) const override { return wxID_CANCEL; }
};
} // namespace

// A plain TEST is used because the fixture would open the editor, and here the canvas must have
// none.
TEST(CanvasTextFormatWithoutEditor, CommandsWaitForTheEditorAndTheColoursHaveDefaults)
{
    REQUIRE_DISPLAY();
    InPlaceEditingSite s;
    const int ids[] = {12148, 12167, 12168, 12169, 12170, 12171, 12172, 12173, 12194, 12204, 12210,
                       12211, 12212, 12213, 12277, 12278, 12229, 18100, 12282, 12292, 12147, 12149, 12150};
    for (int id : ids)
        EXPECT_FALSE(s.Update(id).enabled) << id;
    // Styles is always there.
    EXPECT_TRUE(s.Update(12208).enabled);
    wxTEST_DIALOG(EXPECT_TRUE(s.Command(12208)), CanvasFormatStylesCancel());
    EXPECT_EQ(s.site.canvas->GetTextColor(), wxColour(0, 0, 0));
    EXPECT_EQ(s.site.canvas->GetBackgroundColor(), wxColour(255, 255, 255));
    // Nothing to colour: the custom colours stay.
    const wxColour first = s.site.doc.CustomColors[0];
    // There is no text to colour, so the colour must not be put into the document's custom colours
    // either.
    s.site.canvas->SetTextColor(wxColour(9, 9, 9));
    EXPECT_EQ(s.site.doc.CustomColors[0], first);
    // Commands without an editor do nothing and take no step.
    for (int id : {12167, 12273, 12276, 12204, 12282})
        EXPECT_TRUE(s.Command(id)) << id;
    // The page still has its one initial step after the five commands, though each was reported as
    // handled.
    EXPECT_EQ(s.UndoSteps(), 1u);
    EXPECT_FALSE(s.site.doc.IsModified());
}

TEST(CanvasTextFormatWithTable, LineSpacingIsDisabledWhileATableIsSelected)
{
    REQUIRE_DISPLAY();
    // Declared before the site, so it is destroyed after the site and the table in it.
    InPlaceKind<CWebTable> tables("CWebTable", "Table");
    InPlaceEditingSite s;
    auto* table = s.site.Add(new CWebTable(wxRect(400, 300, 100, 60)));
    ASSERT_NE(s.Open(), nullptr);
    // The table is appended to the selection list directly. Selecting through the view would end
    // the in-place editing that this test needs to stay open.
    s.site.view->m_selection.Append(table);
    // The range takes in the ten fixed spacings and 12292, the item that asks for a value.
    for (int id = 12282; id <= 12292; ++id)
        EXPECT_FALSE(s.Update(id).enabled) << id;
    EXPECT_TRUE(s.Update(12148).enabled);
    EXPECT_TRUE(s.Update(12277).enabled);
    s.site.view->m_selection.Clear();
    EXPECT_TRUE(s.Update(12286).enabled);
}

TEST(CanvasTextLayout, TheEditedTextGrowsToItsContentButNeverShrinks)
{
    REQUIRE_DISPLAY();
    InPlaceEditingSite s;
    // The object starts 20 high, far less than seven lines need, so it has to grow.
    s.object->Rect = wxRect(100, 50, 200, 20);
    CHtmlRichTextCtrl* editor = s.Open();
    ASSERT_NE(editor, nullptr);
    {
        // Written at once, measured once.
        wxEventBlocker quiet(editor, wxEVT_TEXT);
        for (int line = 0; line < 6; ++line)
            editor->WriteText("\nanother line");
    }
    // The virtual size is read only after the layout has taken in the new lines. Read earlier, it
    // could still describe the old text.
    editor->LayoutContent();
    const int content = editor->GetVirtualSize().GetHeight();
    ASSERT_GT(content, 60);
    s.site.canvas->TextObjectLayoutUpdate();
    // The object becomes two pixels taller than the content. The editor's rectangle is one pixel
    // smaller than the object each way: 199 of 200 wide, and content + 1 of content + 2 high.
    EXPECT_EQ(s.object->Rect.height, content + 2);
    EXPECT_EQ(s.object->Rect.GetPosition(), wxPoint(100, 50));
    EXPECT_EQ(editor->GetRect(), wxRect(100, 50, 199, content + 1));

    // Less text leaves the object as tall as it became.
    editor->SetValue("short");
    editor->LayoutContent();
    s.site.canvas->TextObjectLayoutUpdate();
    EXPECT_EQ(s.object->Rect.height, content + 2);
}

TEST(CanvasTextLayout, AnEditorOfFixedSizeNeverGrows)
{
    REQUIRE_DISPLAY();
    InPlaceEditingSite s;
    s.object->Rect = wxRect(100, 50, 200, 20);
    CHtmlRichTextCtrl* editor = s.Open();
    ASSERT_NE(editor, nullptr);
    // Set before the text is written, because here the text events are not blocked and writing
    // could already lead to a layout update.
    editor->m_bFixedSize = true;
    for (int line = 0; line < 6; ++line)
        editor->WriteText("\nanother line");
    editor->LayoutContent();
    s.site.canvas->TextObjectLayoutUpdate();
    EXPECT_EQ(s.object->Rect.height, 20);
}
} // namespace

// The wheel over the in-place editor scrolls the page both ways once the
// editor shows all of its text that way.
TEST(CanvasTextEditorWheel, TheWheelOverTheEditorScrollsThePageBothWays)
{
    REQUIRE_DISPLAY();
    InPlaceEditingSite s;
    CHtmlRichTextCtrl* editor = s.Open();
    ASSERT_NE(editor, nullptr);
    CZelvanCanvas* canvas = s.site.canvas;
    // Builds the event a wheel would send and hands it to the editor, not to the canvas, so the
    // scrolling has to be passed on. At 120 per notch and three lines per action, a rotation of
    // -240 means six lines down.
    const auto wheel = [editor](int rotation) {
        wxMouseEvent event(wxEVT_MOUSEWHEEL);
        event.m_wheelRotation = rotation;
        event.m_wheelDelta = 120;
        event.m_linesPerAction = 3;
        event.SetEventObject(editor);
        editor->GetEventHandler()->ProcessEvent(event);
    };
    ASSERT_EQ(canvas->GetViewStart().y, 0);
    wheel(-120);
    EXPECT_EQ(canvas->GetViewStart().y, 3);
    wheel(-240);
    EXPECT_EQ(canvas->GetViewStart().y, 9);
    wheel(120);
    EXPECT_EQ(canvas->GetViewStart().y, 6);
    // Three notches up ask for nine lines, but only six are left above the view, so the position
    // stops at 0.
    wheel(360);
    EXPECT_EQ(canvas->GetViewStart().y, 0);
}
