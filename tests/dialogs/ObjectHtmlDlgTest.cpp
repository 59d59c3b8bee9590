/*
 * Checks the dialog that edits the HTML texts placed around and inside one object's markup, from
 * plain string building up to the object's own edit command. The first test sets the members of a
 * default-constructed dialog and compares what BuildPreview returns. The next two make real
 * windows through the ObjectHtml helper and look at the notebook pages and the preview control,
 * where typed text goes from the pages into the dialog's members and from there into the preview.
 * The last test lets OnEditHTML open the dialog, has TypeObjectHtml answer it, and looks at what
 * reached the object and its document.
 */
#include "support/TestSupport.h"

#include "dialogs/DialogTestSupport.h"
#include "dialogs/ObjectHtmlDlg.h"
#include "document/ZelvanDoc.h"
#include "document/ZelvanPageItem.h"

#include <wx/notebook.h>
#include <wx/stc/stc.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

#include <vector>

namespace
{
// The five texts in the order the dialog's constructor takes them. A shorter brace list leaves the
// remaining ones empty. The cell text serves the table cell in mode 2 and the anchor in mode 3.
struct ObjectHtmlTexts
{
    wxString before, inside, after, cell, style;
};

// The dialog as an opener makes it, over no parent.
struct ObjectHtml
{
    // Makes real windows, so a test has to state REQUIRE_DISPLAY before it creates one.
    ObjectHtml(int mode, wxString fragment, ObjectHtmlTexts texts, bool hide = false, bool skip = false)
        : html(std::move(fragment))
        , in(std::move(texts))
        , dialog(nullptr, mode, html, in.before, in.inside, in.after, in.cell, in.style, hide, skip, 10145,
                 "Object HTML")
    {
    }
    wxNotebook* Notebook() { return wxDynamicCast(dialog.FindWindow(11050), wxNotebook); }
    // Looks a page up by its label because an index means different pages in different modes:
    // index 3 is Custom Style in mode 0 but Inside Cell in mode 2. The result is null when no page
    // has the label.
    wxTextCtrl* Page(const wxString& label)
    {
        wxNotebook* notebook = Notebook();
        for (size_t i = 0; notebook && i < notebook->GetPageCount(); ++i)
            if (notebook->GetPageText(i) == label)
                return wxDynamicCast(notebook->GetPage(i), wxTextCtrl);
        return nullptr;
    }
    // Reads the control instead of calling BuildPreview, so a test sees whether the dialog really
    // rewrote what it shows.
    wxString Preview() { return dialog.m_preview->GetText(); }

    // These two must stand before the dialog: members are initialised in the order of declaration,
    // and the dialog's constructor is given both.
    wxString html;
    ObjectHtmlTexts in;
    CObjectHtmlDlg dialog;
};
} // namespace

// What the preview shows in the cases the object kinds' own tests leave out.
TEST(ObjectHtmlDlg, PreviewEdgeCases)
{
    struct Case
    {
        const char* what;
        int mode;
        bool skip;
        wxString html;
        ObjectHtmlTexts in;
        wxString expected;
    };
    // The inside text goes, after one blank, before the closing bracket of the object's tag. In
    // mode 0 the custom style is added at the end of that tag's style value: value "a" and text
    // "s;" give "as;". With skip the object's tag is the second one, and the tag around it stays
    // as it was. A closing bracket right after a question mark does not end the tag in mode 0 but
    // does in mode 2, where the cell text follows the bracket.
    const std::vector<Case> cases = {
        {"mode 0 skip: the second tag is the object's", 0, true, "<a href=\"#\"><div style=\"a\">x</div></a>",
         {"B", "i", "A", "", "s;"}, "B<a href=\"#\"><div style=\"as;\" i>x</div></a>A"},
        {"mode 0 skip with one tag only", 0, true, "<div>x", {"", "i", "", "", ""}, " i"},
        {"mode 0 question mark right after the first character", 0, false, "<?>b>c", {"", "i", "", "", ""},
         "<?>b i>c"},
        {"mode 0 style value never closed", 0, false, "<div style=\"a>x", {"", "", "", "", "s;"},
         "<div style=\"a>x"},
        {"mode 2 skip", 2, true, "<tr><td>old</td>", {"B", "i", "A", "C", "s;"}, "B<tr><td i>Cold</td>A"},
        {"mode 2 ignores the question mark", 2, false, "<?x?><td>", {"", "i", "", "C", ""}, "<?x? i>C<td>"},
        {"mode 2 empty texts add nothing", 2, false, "<td>x</td>", {}, "<td>x</td>"},
        {"mode 3 anchor not first", 3, false, "<div><a href=\"#\"><img style=\"\"></a></div>",
         {"", "i", "", "rel", "s;"}, "<div rel><a href=\"#\" i><img style=\"\"></a></div>"},
        {"mode 3 upper-case anchor is no anchor", 3, false, "<A HREF=\"#\"><img></A>", {"", "i", "", "rel", ""},
         "<A HREF=\"#\" i><img></A>"},
        {"mode 3 anchor without attributes is no anchor", 3, false, "<a><img></a>", {"", "i", "", "rel", ""},
         "<a i><img></a>"},
        {"mode 3 anchor without a second tag keeps every text", 3, false, "<a href=\"#\">text",
         {"B", "i", "A", "rel", "s;"}, "B<a href=\"#\" rel> i>textA"},
        {"mode 3 anchor never closed", 3, false, "<a href", {"B", "i", "A", "rel", ""}, "B rel> i>A"},
        {"mode 3 no tag at all", 3, false, "text", {"B", "i", "A", "", "s;"}, "B i>A"},
        {"mode 0 a field's placed style loses its placeholders whole", 0, false,
         "<input style=\"position:absolute;left:$LEFT$px;top:$TOP$px;width:$WIDTH$px;height:$HEIGHT$px;"
         "line-height:$HEIGHT$px;z-index:$Z_INDEX$;box-sizing:content-box;\">",
         {}, "<input style=\"position:absolute;box-sizing:content-box;\">"},
    };
    // In the mode 3 rows only a lower-case anchor with an attribute counts as one. The cell text
    // then goes into the first tag and the inside text into the second, even in the row where the
    // anchor itself is the second tag. If there is no second tag, the inside text is still
    // written, followed by a closing bracket of its own.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // This test asks for no display, because BuildPreview needs only the members set here. A
        // new dialog for each row keeps one row's texts out of the next.
        CObjectHtmlDlg dialog;
        dialog.m_mode = c.mode;
        dialog.m_skipFirstTag = c.skip;
        dialog.m_html = c.html;
        dialog.m_beforeTag = c.in.before;
        dialog.m_insideTag = c.in.inside;
        dialog.m_afterTag = c.in.after;
        dialog.m_cellOrAnchor = c.in.cell;
        dialog.m_customStyle = c.in.style;
        EXPECT_EQ(dialog.BuildPreview(), c.expected);
    }
}

// The hide flag takes Inside Tag and Custom Style away in mode 0 and changes nothing in mode 2.
// Mode 3 gets its fifth page only when the fragment has a lower-case anchor. Inside Cell and
// Inside Anchor share the id 10142, which works because no mode offers both.
TEST(ObjectHtmlDlg, PagesFollowTheModeAndTheFragment)
{
    REQUIRE_DISPLAY();
    struct Case
    {
        const char* what;
        int mode;
        bool hide;
        wxString html;
        std::vector<wxString> labels;
        std::vector<int> ids;
    };
    const std::vector<Case> cases = {
        {"mode 0", 0, false, "<div>", {"Before Tag", "Inside Tag", "After Tag", "Custom Style"},
         {10133, 10140, 10141, 11072}},
        {"mode 0 hidden extras", 0, true, "<div>", {"Before Tag", "After Tag"}, {10133, 10141}},
        {"mode 2", 2, false, "<td>", {"Before Tag", "Inside Tag", "After Tag", "Inside Cell"},
         {10133, 10140, 10141, 10142}},
        {"mode 2 ignores the hide flag", 2, true, "<td>", {"Before Tag", "Inside Tag", "After Tag", "Inside Cell"},
         {10133, 10140, 10141, 10142}},
        {"mode 3 without anchor", 3, false, "<img>", {"Before Tag", "Inside Tag", "After Tag", "Custom Style"},
         {10133, 10140, 10141, 11072}},
        {"mode 3 with anchor", 3, false, "<a href=\"#\"><img></a>",
         {"Before Tag", "Inside Tag", "After Tag", "Custom Style", "Inside Anchor"},
         {10133, 10140, 10141, 11072, 10142}},
        {"mode 3 upper-case anchor", 3, false, "<A href=\"#\"><img></A>",
         {"Before Tag", "Inside Tag", "After Tag", "Custom Style"}, {10133, 10140, 10141, 11072}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ObjectHtml o(c.mode, c.html, {}, c.hide);
        wxNotebook* notebook = o.Notebook();
        ASSERT_NE(notebook, nullptr);
        // A wrong count has to end the test here, since the loop below uses the indices of the
        // labels on the notebook.
        ASSERT_EQ(notebook->GetPageCount(), c.labels.size());
        for (size_t i = 0; i < c.labels.size(); ++i)
        {
            EXPECT_EQ(notebook->GetPageText(i), c.labels[i]);
            EXPECT_EQ(notebook->GetPage(i)->GetId(), c.ids[i]);
            // Mode 0 pages and the mode 3 style page have the theme border.
            const bool theme = c.mode == 0 || (c.mode == 3 && c.labels[i] == "Custom Style");
            // The mask leaves only the border bits of the style, so that other window flags do not
            // disturb the comparison.
            EXPECT_EQ((notebook->GetPage(i)->GetWindowStyleFlag() & wxBORDER_MASK) == wxBORDER_THEME, theme)
                << c.labels[i];
        }
    }
}

// Typing in any page copies every page into its text and rebuilds the
// preview; showing the dialog fills the pages without either.
TEST(ObjectHtmlDlg, PreviewFollowsTypingButNotFilling)
{
    REQUIRE_DISPLAY();
    ObjectHtml o(3, "<a href=\"#\"><img style=\"left:$LEFT$px;top:$TOP$px;\" id=\"$ID$\"></a>",
                 {"<p>", "alt=\"\"", "</p>", "rel=\"x\"", "border:0;"});
    // Left and top leave the style value together with their placeholders, so only "border:0;"
    // remains in it. The id placeholder stands outside the style and stays.
    o.dialog.UpdateHtml();
    const wxString first = "<p><a href=\"#\" rel=\"x\"><img style=\"border:0;\" id=\"$ID$\" alt=\"\"></a></p>";
    EXPECT_EQ(o.Preview(), first);
    // A read-only Scintilla control refuses changes made by the program too, so the flag has to be
    // lifted for each rebuild and set again afterwards.
    EXPECT_TRUE(o.dialog.m_preview->GetReadOnly());

    // The member is changed behind the pages: filling them must not read
    // them back half-filled or rebuild the preview.
    o.dialog.m_afterTag = "</p><!-- after -->";
    o.dialog.Show(true);
    EXPECT_FALSE(o.dialog.m_updating);
    EXPECT_EQ(o.Page("After Tag")->GetValue(), "</p><!-- after -->");
    EXPECT_EQ(o.dialog.m_beforeTag, "<p>");
    EXPECT_EQ(o.Preview(), first);

    // SetValue sends the same text event as typing. One changed page makes the dialog read all of
    // them, which is why the after text set above reaches the preview only now.
    o.Page("Inside Anchor")->SetValue("target=\"_blank\"");
    EXPECT_EQ(o.dialog.m_cellOrAnchor, "target=\"_blank\"");
    EXPECT_EQ(o.Preview(), "<p><a href=\"#\" target=\"_blank\"><img style=\"border:0;\" id=\"$ID$\" alt=\"\"></a>"
                           "</p><!-- after -->");
    // An emptied custom style leaves an empty style value in the tag; the attribute itself stays.
    o.Page("Custom Style")->SetValue("");
    o.Page("Before Tag")->SetValue("");
    EXPECT_EQ(o.Preview(), "<a href=\"#\" target=\"_blank\"><img style=\"\" id=\"$ID$\" alt=\"\"></a>"
                           "</p><!-- after -->");
    EXPECT_TRUE(o.dialog.m_preview->GetReadOnly());
    EXPECT_FALSE(o.dialog.m_updating);
    o.dialog.Show(false);

    // The caller's strings are never written.
    EXPECT_EQ(o.in.cell, "rel=\"x\"");
    EXPECT_EQ(o.in.before, "<p>");
    EXPECT_EQ(o.html, "<a href=\"#\"><img style=\"left:$LEFT$px;top:$TOP$px;\" id=\"$ID$\"></a>");
}

namespace
{
// Answers the object's "Object HTML" dialog: types into every page it has,
// then presses the button.
class TypeObjectHtml : public wxExpectModalBase<CObjectHtmlDlg>
{
public:
    // The preview text leaves through a pointer because OnInvoked is const. The string pointed to
    // must live until the dialog has been answered.
    explicit TypeObjectHtml(int answer, wxString* preview = nullptr) : m_answer(answer), m_preview(preview) {}

protected:
    // Called in place of the modal loop; the value returned is what ShowModal gives to the code
    // that opened the dialog.
    int OnInvoked(CObjectHtmlDlg* dialog) const override
    {
        // The pages are filled before the typing, as filling them later would overwrite the typed
        // texts.
        ShowValues(dialog);
        auto* notebook = wxDynamicCast(dialog->FindWindow(11050), wxNotebook);
        // An ASSERT macro cannot be used in a function that returns a value, so the loop tests the
        // pointer again.
        EXPECT_NE(notebook, nullptr);
        for (size_t i = 0; notebook && i < notebook->GetPageCount(); ++i)
            static_cast<wxTextCtrl*>(notebook->GetPage(i))->SetValue("typed " + notebook->GetPageText(i));
        // Read after the last page was typed into and before the button is pressed, so it shows
        // all the typed texts.
        if (m_preview)
            *m_preview = dialog->m_preview->GetText();
        Press(dialog, m_answer);
        return m_answer;
    }

private:
    int m_answer;
    wxString* m_preview;
};
} // namespace

// With its extras hidden, an object offers only the outer pages; its inside
// text and custom style still show in the preview and come back unchanged.
TEST(ObjectHtmlDlg, HiddenExtrasAreShownAndKept)
{
    REQUIRE_DISPLAY();
    CZelvanDoc doc;
    wxString name = "index";
    CZelvanPageItem* item = doc.FindPageID(doc.AddPage(name, -1));
    ASSERT_NE(item, nullptr);
    auto* object = new CZelvanObject(wxRect(0, 0, 10, 10));
    doc.Add(item, object);
    // This is what hides the extras: the dialog then has two pages, and typing into every page
    // cannot touch the inside text or the style.
    object->OuterHTMLOnly = true;
    object->InsideTagHTML = "data-x=\"1\"";
    object->CustomStyleHTML = "color:red;";

    object->BeforeTagHTML = "<old>";
    // Cleared after the set-up, so that a modified document later on can only come from the
    // dialog.
    doc.Modify(false);
    // The pages are typed into here as well, so the old text shows that Cancel throws typed input
    // away.
    wxTEST_DIALOG(object->OnEditHTML(), TypeObjectHtml(wxID_CANCEL));
    EXPECT_EQ(object->BeforeTagHTML, "<old>");
    EXPECT_EQ(object->AfterTagHTML, "");
    EXPECT_FALSE(doc.IsModified());

    wxString preview;
    wxTEST_DIALOG(object->OnEditHTML(), TypeObjectHtml(wxID_OK, &preview));
    EXPECT_EQ(object->BeforeTagHTML, "typed Before Tag");
    EXPECT_EQ(object->AfterTagHTML, "typed After Tag");
    EXPECT_EQ(object->InsideTagHTML, "data-x=\"1\"");
    EXPECT_EQ(object->CustomStyleHTML, "color:red;");
    EXPECT_TRUE(doc.IsModified());
    EXPECT_TRUE(preview.StartsWith("typed Before Tag")) << preview;
    EXPECT_TRUE(preview.EndsWith("typed After Tag")) << preview;
    // The leading blank shows that the hidden text was put inside a tag, separated from what
    // stands before it.
    EXPECT_NE(preview.Find(" data-x=\"1\""), wxNOT_FOUND) << preview;
}
