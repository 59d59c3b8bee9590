// Link and Remove Link on the text edited in place and on the objects that
// carry one link, and the Styles command.
#include "dialogs/LinkDlg.h"
#include "editor/InPlaceEditingSite.h"
#include "html/RichTextLinkProperties.h"
#include "objects/graphics/DrawPolygon.h"
#include "objects/graphics/WebShape.h"
#include "objects/images/WebImage.h"
#include "objects/menus/WebNavigationBar.h"
#include "support/RecordArchive.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <wx/settings.h>
#include <wx/testing.h>

namespace
{
// What the link dialog was given, and what the user answers.
struct CanvasLinkExchange
{
    wxString link;
    wxString target;
    wxString style;
    // Whether the dialog offers the link styles: true for edited text, false for an object's link.
    bool styles = false;
    wxString caption;
    int id = 0;
};

// Stands in for the user. Inside wxTEST_DIALOG a modal CLinkDlg is not shown; OnInvoked is called
// with it and its result becomes the result of ShowModal. The macro also fails the test if the
// dialog never comes.
class CanvasLinkAnswer : public wxExpectModalBase<CLinkDlg>
{
public:
    CanvasLinkAnswer(CanvasLinkExchange* seen, const wxString& address, const wxString& target,
                     const wxString& style, bool ok)
        : m_seen(seen), m_address(address), m_target(target), m_style(style), m_ok(ok)
    {
    }

protected:
    int OnInvoked(CLinkDlg* dialog) const override
    {
        // The settings are read before the answers go in, as both use the same fields of the
        // dialog.
        m_seen->link = dialog->m_strLink;
        m_seen->target = dialog->m_strTarget;
        m_seen->style = dialog->m_strStyleName;
        m_seen->styles = dialog->m_bShowLinkStyles;
        m_seen->caption = dialog->GetTitle();
        m_seen->id = dialog->GetId();
        // The address goes in as the display text together with its kind, and m_strLink is left
        // alone. The tests then expect this text as the address of the link.
        dialog->m_strDisplayText = m_address;
        dialog->m_nType = CLinkDlg::KindWebSite;
        dialog->m_strTarget = m_target;
        dialog->m_strStyleName = m_style;
        // The answers are filled in for Cancel as well, so a command that took them over
        // regardless of the result would be noticed.
        return m_ok ? wxID_OK : wxID_CANCEL;
    }

private:
    // Not owned. OnInvoked is const, so what was seen leaves through this pointer, and the
    // exchange must live until the command has returned.
    CanvasLinkExchange* m_seen;
    wxString m_address;
    wxString m_target;
    wxString m_style;
    bool m_ok;
};

// A navigation bar that counts the openings of its item editor.
class CCanvasLinksMenu : public CWebNavigationBar
{
public:
    explicit CCanvasLinksMenu(const wxRect& rect) : CWebNavigationBar(rect) {}
    // Does not call the base class, so the count goes up and no editor opens during the test.
    void OnEditProperties() override { ++Opened; }
    int Opened = 0;
};

wxString CanvasLinkRunText(CHtmlRichTextCtrl* editor, long position, const char* name)
{
    // Target and class are properties of the single run of text, so the innermost object at the
    // position is asked. "(no run)" keeps a position without text apart from a run that lacks the
    // property, which gives an empty string.
    wxRichTextObject* run = editor->GetFocusObject()->GetLeafObjectAtPosition(position);
    return run ? CRichTextLinkProperties::Get(*run, name) : wxString("(no run)");
}

// A key typed into the editor through its own key handling.
void CanvasLinkType(CHtmlRichTextCtrl* editor, int code)
{
    // The key is sent as a character event with both its code and its Unicode value set.
    // ProcessEvent handles it before returning, so the text can be read right after.
    wxKeyEvent key(wxEVT_CHAR);
    key.m_keyCode = code;
    key.m_uniChar = static_cast<wxChar>(code);
    key.SetEventObject(editor);
    editor->GetEventHandler()->ProcessEvent(key);
}

class CanvasLinksTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        REQUIRE_DISPLAY();
        s.reset(new InPlaceEditingSite);
    }
    void TearDown() override { s.reset(); }

    void SelectOnly(CZelvanObject* object)
    {
        // A null object leaves the selection empty.
        s->site.view->m_selection.Clear();
        if (object)
            s->site.view->m_selection.Append(object);
    }

    // Declared before s, so both exist before a site is made and are destroyed after it.
    InPlaceKind<CWebShape> m_shapes{"CWebShape", "Shape"};
    InPlaceKind<CWebImage> m_images{"CWebImage", "Image"};
    std::unique_ptr<InPlaceEditingSite> s;
};

TEST_F(CanvasLinksTest, NewTextLinkTakesTheCharacterLeftOfTheCaretInBlueUnderlined)
{
    ASSERT_NE(s->Open(), nullptr);
    // In "Hello world" the caret at 8 stands between the o at 7 and the r at 8. With no selection
    // the command takes the character at 7.
    s->editor->SetInsertionPoint(8);  // inside "world"
    // Counts the page's steps, which are separate from the undo of the text editor.
    const size_t steps = s->UndoSteps();
    CanvasLinkExchange seen;
    wxTEST_DIALOG(s->Command(18100), CanvasLinkAnswer(&seen, "http://example.com/", "_blank", "nav", true));
    EXPECT_EQ(seen.link, "");
    EXPECT_TRUE(seen.styles);
    EXPECT_EQ(seen.caption, "Link");
    EXPECT_EQ(seen.id, 10002);

    const wxRichTextAttr linked = s->At(7);
    EXPECT_EQ(linked.GetURL(), "http://example.com/");
    EXPECT_EQ(linked.GetTextColour(), wxColour(0, 0, 255));
    EXPECT_TRUE(linked.GetFontUnderlined());
    EXPECT_EQ(CanvasLinkRunText(s->editor, 7, CRichTextLinkProperties::TargetName), "_blank");
    EXPECT_EQ(CanvasLinkRunText(s->editor, 7, CRichTextLinkProperties::ClassName), "nav");
    // Only that one character.
    for (long at : {6L, 8L})
    {
        // The neighbours on both sides must have neither an address nor a target.
        EXPECT_FALSE(s->At(at).HasURL()) << at;
        EXPECT_EQ(CanvasLinkRunText(s->editor, at, CRichTextLinkProperties::TargetName), "") << at;
    }
    EXPECT_TRUE(s->site.doc.IsModified());
    // The editor's undo holds the change; the page takes no step.
    EXPECT_EQ(s->UndoSteps(), steps);
    ASSERT_TRUE(s->editor->CanUndo());
    s->editor->Undo();
    EXPECT_FALSE(s->At(7).HasURL());
    // The blue belongs to the same undo step as the address.
    EXPECT_NE(s->At(7).GetTextColour(), wxColour(0, 0, 255));
    // Redo brings the whole link back, target and class included.
    ASSERT_TRUE(s->editor->CanRedo());
    s->editor->Redo();
    EXPECT_EQ(s->At(7).GetURL(), "http://example.com/");
    EXPECT_EQ(CanvasLinkRunText(s->editor, 7, CRichTextLinkProperties::TargetName), "_blank");
    EXPECT_EQ(CanvasLinkRunText(s->editor, 7, CRichTextLinkProperties::ClassName), "nav");
}

TEST_F(CanvasLinksTest, EditingALinkKeepsItsLookAndOffersItsSettings)
{
    ASSERT_NE(s->Open(), nullptr);
    wxRichTextAttr old;
    old.SetURL("old.html");
    old.SetTextColour(wxColour(0, 128, 0));
    // Both ranges mean the five letters of "world". The control's SetStyleEx takes the end as one
    // past the last character, 6 to 11, while the call on the buffer below takes the last
    // character itself, 6 to 10.
    s->editor->SetStyleEx(wxRichTextRange(6, 11), old, wxRICHTEXT_SETSTYLE_CHARACTERS_ONLY);
    CRichTextLinkProperties::SetOnRange(s->editor->GetBuffer(), wxRichTextRange(6, 10),
                                        CRichTextLinkProperties::TargetName, "frame");
    CRichTextLinkProperties::SetOnRange(s->editor->GetBuffer(), wxRichTextRange(6, 10),
                                        CRichTextLinkProperties::ClassName, "quiet");
    // Selects the characters 7 and 8, a part of the link, so the old link has to be split.
    s->editor->SetSelection(7, 9);

    CanvasLinkExchange seen;
    wxTEST_DIALOG(s->Command(18100), CanvasLinkAnswer(&seen, "new.html", "_self", "", true));
    EXPECT_EQ(seen.link, "old.html");
    EXPECT_EQ(seen.target, "frame");
    EXPECT_EQ(seen.style, "quiet");
    // The editor shows the whole link selected; the change goes to the
    // characters selected before.
    EXPECT_EQ(s->editor->GetSelectionRange(), wxRichTextRange(6, 11));
    for (long at : {7L, 8L})
    {
        const wxRichTextAttr linked = s->At(at);
        EXPECT_EQ(linked.GetURL(), "new.html") << at;
        // Blue and underline are given to new links only. This one was green and not underlined
        // and stays so with its new address.
        EXPECT_EQ(linked.GetTextColour(), wxColour(0, 128, 0)) << at;
        EXPECT_FALSE(linked.GetFontUnderlined()) << at;
        EXPECT_EQ(CanvasLinkRunText(s->editor, at, CRichTextLinkProperties::TargetName), "_self") << at;
        // An empty style in the answer takes the old class "quiet" away.
        EXPECT_EQ(CanvasLinkRunText(s->editor, at, CRichTextLinkProperties::ClassName), "") << at;
    }
    // The character before the selection keeps the old address and target, although the editor now
    // shows it as selected.
    EXPECT_EQ(s->At(6).GetURL(), "old.html");
    EXPECT_EQ(CanvasLinkRunText(s->editor, 6, CRichTextLinkProperties::TargetName), "frame");
}

TEST_F(CanvasLinksTest, CancellingTheLinkChangesNothing)
{
    ASSERT_NE(s->Open(), nullptr);
    s->editor->SetSelection(0, 5);
    CanvasLinkExchange seen;
    wxTEST_DIALOG(s->Command(18100), CanvasLinkAnswer(&seen, "x.html", "", "", false));
    EXPECT_FALSE(s->At(2).HasURL());
    // A cancelled dialog must not even leave an empty step in the editor's undo.
    EXPECT_FALSE(s->editor->CanUndo());
    EXPECT_FALSE(s->site.doc.IsModified());

    // At the very start nothing is left of the caret: no dialog at all.
    s->editor->SetInsertionPoint(0);
    // Sent without wxTEST_DIALOG, as no dialog is expected. The command still counts as handled.
    EXPECT_TRUE(s->Command(18100));
    EXPECT_FALSE(s->site.doc.IsModified());
}

TEST_F(CanvasLinksTest, RemoveLinkLeavesPlainTextWithoutAnAddress)
{
    ASSERT_NE(s->Open(), nullptr);
    wxRichTextAttr link;
    link.SetURL("next.html");
    link.SetTextColour(*wxBLUE);
    link.SetFontUnderlined(true);
    s->editor->SetStyleEx(wxRichTextRange(6, 11), link, wxRICHTEXT_SETSTYLE_CHARACTERS_ONLY);
    CRichTextLinkProperties::SetOnRange(s->editor->GetBuffer(), wxRichTextRange(6, 10),
                                        CRichTextLinkProperties::TargetName, "_blank");
    s->editor->SetSelection(6, 11);
    const size_t steps = s->UndoSteps();
    ASSERT_TRUE(s->Command(12229));
    // The first and the last letter of the link, so that neither end is left out.
    for (long at : {6L, 10L})
    {
        const wxRichTextAttr plain = s->At(at);
        EXPECT_FALSE(plain.HasURL()) << at;
        EXPECT_FALSE(plain.GetFontUnderlined()) << at;
        // The text gets the system's window text colour, whatever colour the link had.
        EXPECT_EQ(plain.GetTextColour(), wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT)) << at;
        EXPECT_EQ(CanvasLinkRunText(s->editor, at, CRichTextLinkProperties::TargetName), "") << at;
    }
    // SelectLink no longer finds a link there.
    s->editor->SetSelection(8, 9);
    // On a link SelectLink would widen the selection to the whole of it, 6 to 11. It stays at 8 to
    // 9.
    s->editor->SelectLink();
    EXPECT_EQ(s->editor->GetSelectionRange(), wxRichTextRange(8, 9));
    EXPECT_TRUE(s->site.doc.IsModified());
    EXPECT_EQ(s->UndoSteps(), steps);
    // One step of the editor's undo brings the link back.
    s->editor->Undo();
    EXPECT_EQ(s->At(8).GetURL(), "next.html");
}

TEST_F(CanvasLinksTest, ObjectLinksAreEditedInTheLinkDialog)
{
    auto* image = s->site.Add(new CWebImage(wxRect(400, 300, 50, 50)));
    image->Link = "old.html";
    image->LinkTarget = "_blank";
    SelectOnly(image);
    // Cleared after the set-up, so the flag checked below tells about the command alone.
    s->site.doc.Modify(false);
    const size_t steps = s->UndoSteps();
    EXPECT_TRUE(s->Update(18100).enabled);

    CanvasLinkExchange seen;
    wxTEST_DIALOG(s->Command(18100), CanvasLinkAnswer(&seen, "", "", "", false));
    EXPECT_EQ(seen.link, "old.html");
    EXPECT_EQ(seen.target, "_blank");
    EXPECT_FALSE(seen.styles);
    EXPECT_EQ(image->Link, "old.html");
    // Cancelling leaves no step behind, neither in the page's undo nor as a change to save.
    EXPECT_EQ(s->UndoSteps(), steps);
    EXPECT_FALSE(s->site.doc.IsModified());

    wxTEST_DIALOG(s->Command(18100), CanvasLinkAnswer(&seen, "http://example.com/", "_self", "", true));
    EXPECT_EQ(image->Link, "http://example.com/");
    EXPECT_EQ(image->LinkTarget, "_self");
    // Unlike a link in edited text, which goes to the editor's undo, an object's link is a step of
    // the page.
    EXPECT_EQ(s->UndoSteps(), steps + 1);
    EXPECT_TRUE(s->site.doc.IsModified());

    // Remove Link empties both, as one more step.
    EXPECT_TRUE(s->Update(12229).enabled);
    ASSERT_TRUE(s->Command(12229));
    EXPECT_EQ(image->Link, "");
    EXPECT_EQ(image->LinkTarget, "");
    EXPECT_EQ(s->UndoSteps(), steps + 2);
}

TEST_F(CanvasLinksTest, MenusOpenTheirOwnItemEditor)
{
    auto* menu = s->site.Add(new CCanvasLinksMenu(wxRect(400, 300, 200, 30)));
    SelectOnly(menu);
    EXPECT_TRUE(s->Update(18100).enabled);
    // A menu has no single link that could be removed, so only the Link command is on.
    EXPECT_FALSE(s->Update(12229).enabled);
    // No link dialog: an unexpected one would fail the test.
    EXPECT_TRUE(s->Command(18100));
    EXPECT_EQ(menu->Opened, 1);
}

TEST_F(CanvasLinksTest, LinkCommandsAreEnabledForTheObjectsWithALink)
{
    auto* image = s->site.Add(new CWebImage(wxRect(400, 300, 50, 50)));
    auto* shape = s->site.Add(new CWebShape(wxRect(500, 300, 50, 50)));
    auto* plain = s->site.Add(new CZelvanObject(wxRect(600, 300, 50, 50)));
    auto* polygon = s->site.Add(new CDrawPolygon(wxRect(700, 300, 50, 50)));
    struct Case
    {
        std::vector<CZelvanObject*> selected;
        bool enabled;
    };
    // Exactly one object that carries a link turns both commands on. An image and a shape together
    // do not, though each would alone, and neither does the text object as long as it is not being
    // edited.
    const Case cases[] = {
        {{}, false},
        {{image}, true},
        {{shape}, true},
        {{polygon}, true},
        {{plain}, false},
        {{s->object}, false},
        {{image, shape}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.selected.size());
        s->site.view->m_selection.Clear();
        for (CZelvanObject* object : c.selected)
            s->site.view->m_selection.Append(object);
        EXPECT_EQ(s->Update(18100).enabled, c.enabled);
        EXPECT_EQ(s->Update(12229).enabled, c.enabled);
    }
    // While text is edited both are there, whatever is selected.
    SelectOnly(plain);
    // The plain object alone had both commands off in the table above; the open editor is what
    // turns them on.
    ASSERT_NE(s->Open(), nullptr);
    EXPECT_TRUE(s->Update(18100).enabled);
    EXPECT_TRUE(s->Update(12229).enabled);
}

TEST_F(CanvasLinksTest, RemoveLinkOnAnotherObjectStillTakesAStep)
{
    auto* plain = s->site.Add(new CZelvanObject(wxRect(600, 300, 50, 50)));
    SelectOnly(plain);
    s->site.doc.Modify(false);
    const size_t steps = s->UndoSteps();
    ASSERT_TRUE(s->Command(12229));
    EXPECT_EQ(s->UndoSteps(), steps + 1);
    // An object without a link loses none: nothing new to save.
    EXPECT_FALSE(s->site.doc.IsModified());

    // With two objects selected nothing happens.
    auto* image = s->site.Add(new CWebImage(wxRect(400, 300, 50, 50)));
    image->Link = "keep.html";
    // Added to the plain object, which is still selected, so there are now two.
    s->site.view->m_selection.Append(image);
    s->site.doc.Modify(false);
    ASSERT_TRUE(s->Command(12229));
    EXPECT_EQ(image->Link, "keep.html");
    // With two objects not even a step is taken, unlike the single object without a link above.
    EXPECT_EQ(s->UndoSteps(), steps + 1);
    EXPECT_FALSE(s->site.doc.IsModified());
}
TEST_F(CanvasLinksTest, RemoveLinkOnLinesTypedAfterALinkTakesTheLinkOutOfThePage)
{
    struct Case
    {
        const char* name;
        std::vector<int> commands; // on the new line once it is typed
        std::string line;          // the new line in the page
    };
    const Case cases[] = {
        {"plain line", {}, "\n<div style=\"text-align:left\">bbb</div>\n"},
        {"right-aligned bulleted line", {12173, 12273},
         "\n<ul style=\"margin-left:23px;\">\n   <li style=\"text-align:right\">bbb</li>\n</ul>\n"},
    };
    // The end of the first line as the page should have it: the link inside its colour, then the
    // close of the line's div. The new line is expected right behind it.
    const std::string linked = "Hello <span style=\"color:#0000FF;\"><a href=\"./index.php\">world</a></span></div>";
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case starts from fresh text. The new site is built before the old one is destroyed,
        // so for a moment both exist.
        s.reset(new InPlaceEditingSite);
        ASSERT_NE(s->Open(), nullptr);
        s->editor->SetSelection(6, 11);
        CanvasLinkExchange seen;
        wxTEST_DIALOG(s->Command(18100), CanvasLinkAnswer(&seen, "./index.php", "", "", true));
        // The line typed after the link goes on with it.
        s->editor->SetInsertionPoint(11);
        CanvasLinkType(s->editor, WXK_RETURN);
        for (char letter : std::string("bbb"))
            CanvasLinkType(s->editor, letter);
        // The first line takes the positions 0 to 10 and the line break 11, so the three new
        // letters are at 12 to 14 and are selected as 12 to 15.
        ASSERT_EQ(s->editor->GetValue(), "Hello world\nbbb");
        for (int command : c.commands)
        {
            // Selected again before each command, so none depends on the selection the one before
            // it left.
            s->editor->SetSelection(12, 15);
            ASSERT_TRUE(s->Command(command));
        }

        s->editor->SetSelection(12, 15);
        ASSERT_TRUE(s->Command(12229));
        EXPECT_FALSE(s->At(13).HasURL());
        // One step of the editor's undo brings the link back, and redo
        // takes it again.
        s->editor->Undo();
        EXPECT_EQ(s->At(13).GetURL(), "./index.php");
        s->editor->Redo();
        EXPECT_FALSE(s->At(13).HasURL());
        // The link in the first line is not touched by removing, undoing or redoing on the second.
        EXPECT_EQ(s->At(8).GetURL(), "./index.php");
        // The edit is ended and the work left for idle time is run before the page is read from
        // the object, not from the editor.
        s->site.canvas->KillEditFocus();
        wxTheApp->ProcessIdle();
        // The linked line keeps its link, the new line has none.
        const wxString page = s->object->GetHTMLCode(true);
        const std::string written = page.utf8_string();
        const size_t first = written.find(linked);
        ASSERT_NE(first, std::string::npos) << written;
        // Compares just as many characters as the expected line has, directly after the linked
        // one, so what follows in the page does not matter.
        EXPECT_EQ(written.substr(first + linked.size(), c.line.size()), c.line) << written;
        // Looks for a second anchor from one character past the first. The first is known to
        // exist, as it is part of the text found above.
        EXPECT_EQ(written.find("<a ", written.find("<a ") + 1), std::string::npos) << written;

        // Stored and read back, the page is the same.
        const ArchiveBytes::Bytes record = StoreRecord(*s->object);
        CWebText back(wxRect(0, 0, 10, 10));
        // Set before loading, so the text is read back with the same style sheet as the original.
        // The sheet belongs to the document, which outlives this object.
        back.Buffer().SetStyleSheet(&s->site.doc.StyleSheet);
        ASSERT_TRUE(LoadRecord(record, back));
        EXPECT_EQ(back.GetHTMLCode(true).utf8_string(), page.utf8_string());
    }
}
} // namespace
