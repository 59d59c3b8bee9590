// The HTML snippet: its record, its fragment for the two positioned
// placements, the six page places on a page generated for real, the
// inspector's "HTML" row and the design picture.

#include "support/PixelProbe.h"
#include "support/RecordArchive.h"
#include "support/TestSupport.h"

#include "dialogs/HtmlDlg.h"
#include "document/DocumentHost.h"
#include "document/ObjectKindRegistry.h"
#include "document/ZelvanDoc.h"
#include "document/ZelvanPage.h"
#include "document/ZelvanPageItem.h"
#include "html/HtmlGenerator.h"
#include "objects/text/HtmlDialogAdapter.h"
#include "objects/text/HtmlProperty.h"
#include "objects/text/WebHtml.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/propgrid/manager.h>
#include <wx/stc/stc.h>
#include <wx/testing.h>

#include <algorithm>
#include <memory>

using ArchiveBytes::ItemBytes;

namespace
{
// A host whose dialogs have a parent window, installed while it lives.
class SnippetDialogHost : public CDocumentHost
{
public:
    SnippetDialogHost()
        : m_frame(new wxFrame(nullptr, wxID_ANY, "host"))
    {
        // Registering replaces the global host, so the editor opened later finds this one. It is
        // called last, after the frame exists, because GetDialogParent may be asked for a window
        // as soon as the host is known.
        SetDocumentHost(this);
    }
    ~SnippetDialogHost() override
    {
        // Unregister before the frame goes, so that no dialog can ask a dying host for its parent.
        // The host is set to null, not to an earlier one, which is why the tests keep a single
        // host alive at a time.
        SetDocumentHost(nullptr);
        // wxWidgets deletes a top-level window itself after Destroy, so the pointer is not deleted
        // here.
        m_frame->Destroy();
    }
    wxWindow* GetDialogParent() override { return m_frame; }

private:
    wxFrame* m_frame;
};

// Answers the snippet editor: checks the text it shows, puts new text in
// and presses the button.
class SnippetEditorAnswer : public wxExpectModalBase<CHtmlDlg>
{
public:
    // The shown pointer is borrowed and must outlive the modal call. The answer serves twice: as
    // the id of the button to press and as the result the modal call reports.
    SnippetEditorAnswer(int answer, wxString* shown, const wxString& typed)
        : m_answer(answer)
        , m_shown(shown)
        , m_typed(typed)
    {
    }

protected:
    // wxTEST_DIALOG calls this in place of the modal loop. The method is const, so the text seen
    // is handed out through the pointer rather than kept in a member.
    int OnInvoked(CHtmlDlg* dialog) const override
    {
        *m_shown = dialog->m_editor->GetText();
        // Replacing the text comes after reading it, otherwise the test would see its own input
        // instead of what the dialog was opened with.
        dialog->m_editor->SetText(m_typed);
        // With no modal loop running nobody clicks a button, so the click is sent by hand. It
        // gives the dialog's own handler the chance to run before the result is returned.
        wxCommandEvent press(wxEVT_BUTTON, m_answer);
        press.SetEventObject(dialog);
        dialog->ProcessWindowEvent(press);
        return m_answer;
    }

private:
    int m_answer;
    wxString* m_shown;
    wxString m_typed;
};

// Writes just the base part of a snippet's record. The class-qualified call in Serialize switches
// off virtual dispatch; a plain call would reach the override and write the snippet's own fields
// too. It holds a reference, so the object must outlive it.
struct SnippetBaseRecord
{
    CZelvanObject& object;
    bool Serialize(wxSerialize& archive) { return object.CZelvanObject::Serialize(archive); }
};
} // namespace

// The defaults are checked on both ways to get a snippet: the constructor with a rectangle and the
// registry, which creates it by class name. Both must start with Type 1, the placement that has
// its own positioned box.
TEST(WebHtml, NewSnippetDefaultsAndKind)
{
    CWebHtml snippet(wxRect(1, 2, 30, 40));
    EXPECT_EQ(snippet.Type, 1);
    EXPECT_EQ(snippet.Overflow, 0);
    EXPECT_TRUE(snippet.HTML.empty());
    EXPECT_TRUE(snippet.Description.empty());
    EXPECT_EQ(snippet.HorizontalAlign, 0);
    EXPECT_EQ(snippet.VerticalAlign, 0);
    EXPECT_FALSE(snippet.UseDIV());
    EXPECT_EQ(snippet.GetName(), "Html");
    EXPECT_EQ(snippet.GetImageIndex(), 15);

    const CObjectKind* kind = CObjectKindRegistry::Get().FindByToolID(16013);
    ASSERT_NE(kind, nullptr);
    EXPECT_EQ(kind->ClassName, "CWebHtml");
    // The registry hands back a raw base pointer that the caller frees. The cast is asserted first
    // because the static_cast after it relies on the class being right.
    std::unique_ptr<CZelvanObject> made(CObjectKindRegistry::Get().CreateObject("CWebHtml"));
    ASSERT_NE(wxDynamicCast(made.get(), CWebHtml), nullptr);
    EXPECT_EQ(static_cast<CWebHtml*>(made.get())->Type, 1);
}

// The expected bytes are the base record followed by code, description, Overflow and Type in that
// order. With the defaults 0 and 1 the two integers differ, so swapping them would change the
// bytes.
TEST(WebHtml, RecordIsBaseThenTwoStringsAndTwoIntegers)
{
    CWebHtml snippet(wxRect(3, 4, 50, 60));
    snippet.Name = "Html1";
    snippet.HTML = "<b>x</b>\n";
    snippet.Description = "note";
    SnippetBaseRecord base{snippet};
    ArchiveBytes::Bytes expected = StoreRecord(base);
    ArchiveBytes::Append(expected, ItemBytes().Str("<b>x</b>\n").Str("note").Int(0).Int(1).Get());
    EXPECT_EQ(StoreRecord(snippet), expected);

    // Both values differ from the defaults of a fresh snippet, so a field that was not read back
    // would show up as 0 or 1.
    snippet.Overflow = 3;
    snippet.Type = 6;
    CWebHtml back;
    ASSERT_TRUE(LoadRecord(StoreRecord(snippet), back));
    EXPECT_EQ(back.HTML, snippet.HTML);
    EXPECT_EQ(back.Description, "note");
    EXPECT_EQ(back.Overflow, 3);
    EXPECT_EQ(back.Type, 6);
    // The rectangle travels in the base part, so this shows that the base was read too and that
    // the snippet's fields began at the right byte.
    EXPECT_EQ(back.Rect, wxRect(3, 4, 50, 60));
}

// Puts hand-made tails behind a valid base record, so that a failure can come just from the
// snippet's own part. Damaged structure has to fail the load, while a readable number outside its
// range does not: Overflow 99 and Type -4 load as the defaults 0 and 1.
TEST(WebHtml, CraftedRecords)
{
    CWebHtml source(wxRect(0, 0, 10, 10));
    SnippetBaseRecord base{source};
    const ArchiveBytes::Bytes head = StoreRecord(base);
    struct Case
    {
        const char* Name;
        ArchiveBytes::Bytes Tail;
        bool Ok;
        int Overflow;
        int Type;
    };
    // The highest placement, 7, is included to pin the upper end of the range. In the rows
    // expected to fail, the two numbers are placeholders that are not compared.
    const std::vector<Case> cases = {
        {"cut after the code", ItemBytes().Str("x").Get(), false, 0, 1},
        {"integer where a string goes", ItemBytes().Int(5).Str("d").Int(0).Int(1).Get(), false, 0, 1},
        {"choices out of range", ItemBytes().Str("x").Str("").Int(99).Int(-4).Get(), true, 0, 1},
        {"last placement", ItemBytes().Str("x").Str("").Int(2).Int(7).Get(), true, 2, 7},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        ArchiveBytes::Bytes bytes = head;
        ArchiveBytes::Append(bytes, c.Tail);
        CWebHtml back;
        EXPECT_EQ(LoadRecord(bytes, back), c.Ok);
        if (c.Ok)
        {
            EXPECT_EQ(back.Overflow, c.Overflow);
            EXPECT_EQ(back.Type, c.Type);
        }
    }
    // A string count far beyond the bytes left.
    ArchiveBytes::Bytes huge = head;
    // The load must report failure here instead of taking the count at its word.
    ArchiveBytes::Append(huge, {'s', 0x7F, 0xFF, 0xFF, 0xFF, 0, 'a'});
    CWebHtml back;
    EXPECT_FALSE(LoadRecord(huge, back));
}

// Type 1 gives a positioned box and Type 0 the bare code, in which overflow, visibility and
// opacity leave no trace. The $...$ marks stay in the text, because position, size and stacking
// are filled in later, when the page is written.
TEST(WebHtml, FragmentOfThePositionedPlacements)
{
    struct Case
    {
        const char* Name;
        int Type;
        int Overflow;
        bool Visible;
        int Opacity;
        const char* ObjectName;
        const char* Description;
        const char* Code;
        wxString Expected;
    };
    // The opening is split in two because the overflow declaration stands between them, ahead of
    // the position. Visibility and opacity follow the position, and the z-index closes the style.
    const wxString start = "<div id=\"Html1\" style=\"position:absolute;";
    const wxString place = "left:$LEFT$px;top:$TOP$px;width:$WIDTH$px;height:$HEIGHT$px;";
    // Settings at their normal value add nothing: Overflow 0, visible, opacity 100. Opacity 50
    // becomes 0.50 in three declarations and 50 in the filter. In a description, two dashes in a
    // row would end or break the HTML comment, so they are split by a space and a last dash gets a
    // space after it: four dashes become "- - - - ", followed by the closing mark.
    const std::vector<Case> cases = {
        {"new snippet", 1, 0, true, 100, "Html1", "", "<p>a</p>",
         start + place + "z-index:$Z_INDEX$\">\r\n<p>a</p></div>"},
        {"bare with description", 0, 2, false, 50, "Html1", "menu", "<p>a</p>", "<!-- menu -->\r\n<p>a</p>"},
        {"bare without description", 0, 0, true, 100, "Html1", "", "x\\ny", "x\\ny"},
        {"hidden, scroll, half opaque", 1, 2, false, 50, "Html1", "", "c",
         start + "overflow:scroll;" + place + "visibility:hidden;" + "opacity:0.50;-moz-opacity:0.50;-khtml-opacity:0.50;filter:alpha(opacity=50);" +
             "z-index:$Z_INDEX$\">\r\nc</div>"},
        {"hidden overflow", 1, 1, true, 100, "Html1", "", "c",
         start + "overflow:hidden;" + place + "z-index:$Z_INDEX$\">\r\nc</div>"},
        {"auto overflow and a description", 1, 3, true, 100, "Html1", "d", "c",
         "<!-- d -->\r\n" + start + "overflow:auto;" + place + "z-index:$Z_INDEX$\">\r\nc</div>"},
        {"a quote in the name", 1, 0, true, 100, "a\"b<c", "", "c",
         "<div id=\"a&quot;b&lt;c\" style=\"position:absolute;" + place + "z-index:$Z_INDEX$\">\r\nc</div>"},
        {"a comment in the description", 0, 0, true, 100, "Html1", "x --> <script>-", "c",
         "<!-- x - -> <script>-  -->\r\nc"},
        {"dashes only", 0, 0, true, 100, "Html1", "----", "c", "<!-- - - - -  -->\r\nc"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        CWebHtml snippet(wxRect(0, 0, 10, 10));
        snippet.Type = c.Type;
        snippet.Overflow = c.Overflow;
        snippet.Visible = c.Visible;
        snippet.Opacity = c.Opacity;
        snippet.Name = c.ObjectName;
        snippet.Description = c.Description;
        snippet.HTML = c.Code;
        EXPECT_EQ(snippet.GetHTMLCode(false), c.Expected);
        // The flag makes no difference for a snippet, so both calls must give the same text.
        EXPECT_EQ(snippet.GetHTMLCode(true), c.Expected);
    }
    // Placements 2 to 7 belong elsewhere on the page, so the fragment for the object's own
    // position is empty, without even the description comment.
    for (int type = 2; type <= 7; ++type)
    {
        CWebHtml snippet(wxRect(0, 0, 10, 10));
        snippet.Type = type;
        snippet.Description = "d";
        snippet.HTML = "code";
        EXPECT_EQ(snippet.GetHTMLCode(false), "") << type;
    }
}

// Puts one snippet of each placement on a page, plus a second one for place 6, then looks for each
// code in the finished HTML. The tags carry the type number, so <s3/> can come from the snippet of
// Type 3 alone.
TEST(WebHtml, EveryPlacementOnAPageGeneratedForReal)
{
    CZelvanDoc doc;
    wxString name = "index";
    CZelvanPageItem* item = doc.FindPageID(doc.AddPage(name, -1));
    ASSERT_NE(item, nullptr);
    CZelvanPage& page = item->Page;
    // The page's own text for the end of the body shares that spot with placement 6, which lets
    // the test check who comes first.
    page.HtmlBeforeBodyEnd = "<own-end>";
    for (int type = 0; type <= 7; ++type)
    {
        CWebHtml* snippet = new CWebHtml(wxRect(10 * type, 20, 30, 40));
        snippet->Type = type;
        snippet->Description = "desc" + wxString::Format("%d", type);
        // Placement 4 lands inside an opening tag, just before its closing bracket, so its code
        // has to be an attribute and not an element.
        snippet->HTML = type == 4 ? wxString("data-four=\"4\"") : wxString::Format("<s%d/>", type);
        // Adding to the document also names the snippet by its turn: the one of Type 1 is added
        // second and appears as Html2 in the output.
        doc.Add(item, snippet);
    }
    CWebHtml* second = new CWebHtml(wxRect(0, 0, 5, 5));
    // Two snippets in the same place must come out in the order they were added, <s6/> before
    // <s6b/>.
    second->Type = 6;
    second->HTML = "<s6b/>";
    doc.Add(item, second);

    std::unique_ptr<CHtmlGenerator> generator(doc.CreateHtmlGenerator());
    // The counter is static and outlives any one generator, so it is reset before the page is
    // filled.
    CHtmlGenerator::ResetZIndex();
    doc.FillPageGenerator(item, *generator, true);
    wxString noFolder;
    const wxString html = generator->GetHTML(item, page.Objects, noFolder);

    // Placement 2 comes before the first character of the page's own output and placement 7
    // directly after the closing html tag, which is why start and end are compared rather than
    // searched.
    EXPECT_TRUE(html.StartsWith("<s2/>")) << html;
    EXPECT_NE(html.find("<s3/>\r\n</head>"), wxString::npos) << html;
    EXPECT_NE(html.find(" data-four=\"4\">"), wxString::npos) << html;
    EXPECT_NE(html.find("<s5/>"), wxString::npos);
    // Matching the three pieces as one string proves both the order and that nothing is put
    // between them.
    EXPECT_NE(html.find("<own-end><s6/><s6b/>"), wxString::npos) << html;
    EXPECT_LT(html.find("<own-end>"), html.find("</body>"));
    EXPECT_TRUE(html.EndsWith("</html><s7/>")) << html;
    EXPECT_NE(html.find("<!-- desc0 -->\r\n<s0/>"), wxString::npos) << html;
    // Placement 1 carries its own box at its rectangle.
    EXPECT_NE(html.find("<!-- desc1 -->\r\n<div id=\"Html2\" style=\"position:absolute;left:10px;top:20px;"
                        "width:30px;height:40px;z-index:"),
              wxString::npos)
        << html;
    // Descriptions are written as comments for placements 0 and 1. In the other places a comment
    // could land inside a tag or ahead of the page's first line, so none may appear.
    for (int type = 2; type <= 7; ++type)
        EXPECT_EQ(html.find(wxString::Format("desc%d", type)), wxString::npos) << type;
}

// The inspector row is a single line, so line breaks are shown as escapes and backslashes are
// doubled to keep the two apart. The C++ literals add a level of their own: "a\\nb" is the four
// characters a, backslash, n, b, the row text for a, line feed, b.
TEST(WebHtml, HtmlRowShowsEscapesAndReadsThemBack)
{
    struct Case
    {
        wxString Code;
        wxString Row;
    };
    const std::vector<Case> cases = {
        {"a\nb", "a\\nb"},
        {"alert('x\\ny');", "alert('x\\\\ny');"},
        {"c:\\\\share", "c:\\\\\\\\share"},
        {"line\r\nend", "line\\r\\nend"},
        {"", ""},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(wxHtmlProperty::ToRowText(c.Code), c.Row) << c.Code;
        EXPECT_EQ(wxHtmlProperty::FromRowText(c.Row), c.Code) << c.Row;
    }
    // Typed by hand: a, backslash, n, b gives a line feed; a lone or
    // unknown backslash stays.
    EXPECT_EQ(wxHtmlProperty::FromRowText("a\\nb"), "a\nb");
    // Backslash t is not an escape the row knows, so it stays two characters, and a backslash at
    // the very end has nothing to join with and stays as well.
    EXPECT_EQ(wxHtmlProperty::FromRowText("a\\tb\\"), "a\\tb\\");
    // A real line feed that gets into the row text passes through unchanged.
    EXPECT_EQ(wxHtmlProperty::FromRowText("keep\nfeed"), "keep\nfeed");
}

TEST(WebHtml, InspectorRowsAndTheirEffects)
{
    REQUIRE_DISPLAY();
    wxFrame frame(nullptr, wxID_ANY, "grid");
    wxPropertyGridManager* manager = new wxPropertyGridManager(&frame, wxID_ANY);
    wxPropertyGridPage* page = manager->AddPage("p");
    CWebHtml snippet(wxRect(0, 0, 100, 60));
    // The code holds both a backslash followed by n, which belongs to the script, and a real line
    // feed. Without doubling the backslash, the row would show the two alike and applying it would
    // break the script's string.
    snippet.HTML = "var s = 'a\\nb';\nalert(s);";
    snippet.PopulatePropertyGrid(page);

    wxPGProperty* row = page->GetProperty("HTML");
    ASSERT_NE(row, nullptr);
    EXPECT_NE(dynamic_cast<wxHtmlProperty*>(row), nullptr);
    EXPECT_EQ(row->GetValueAsString(), "var s = 'a\\\\nb';\\nalert(s);");
    // Applying the row unchanged keeps the code exactly.
    EXPECT_TRUE(snippet.ApplyValue(row));
    EXPECT_EQ(snippet.HTML, "var s = 'a\\nb';\nalert(s);");

    // These are the characters x, backslash, n, y as a user would type them, so the object must
    // receive a real line feed.
    row->SetValueFromString("x\\ny");
    EXPECT_TRUE(snippet.ApplyValue(row));
    EXPECT_EQ(snippet.HTML, "x\ny");

    wxPGProperty* overflow = page->GetProperty("Overflow");
    ASSERT_NE(overflow, nullptr);
    // The index of the choice is the stored number itself, here 2 for scroll.
    overflow->SetChoiceSelection(2);
    EXPECT_TRUE(snippet.ApplyValue(overflow));
    EXPECT_EQ(snippet.Overflow, 2);
    wxPGProperty* type = page->GetProperty("Type");
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->GetChoiceSelection(), 1);
    // Eight choices match the types 0 to 7. Their order is part of the record format, since the
    // selected index is what gets stored; index 3 is the placement written before the closing head
    // tag.
    EXPECT_EQ(type->GetChoices().GetCount(), 8u);
    EXPECT_EQ(type->GetChoices().GetLabel(3), "Between <head></head> tags");
    type->SetChoiceSelection(7);
    EXPECT_TRUE(snippet.ApplyValue(type));
    EXPECT_EQ(snippet.Type, 7);
    wxPGProperty* description = page->GetProperty("Description");
    ASSERT_NE(description, nullptr);
    description->SetValueFromString("top menu");
    EXPECT_TRUE(snippet.ApplyValue(description));
    EXPECT_EQ(snippet.Description, "top menu");
    EXPECT_NE(page->GetProperty("Opacity"), nullptr);
}

// The source is put on a page first so that it has a real name and ObjectID to compare. The copy
// keeps both, so a clone is not yet a new object with an identity of its own.
TEST(WebHtml, CloneKeepsIdentityAndFields)
{
    CZelvanDoc doc;
    wxString name = "index";
    CZelvanPageItem* item = doc.FindPageID(doc.AddPage(name, -1));
    CWebHtml* source = new CWebHtml(wxRect(1, 2, 3, 4));
    doc.Add(item, source);
    source->HTML = "h";
    source->Description = "d";
    // The fields are set away from their defaults, so one that Clone left out would be noticed.
    source->Overflow = 2;
    source->Type = 5;
    source->Visible = false;
    source->Locked = true;
    source->GroupID = 9;
    std::unique_ptr<CZelvanObject> loose(source->Clone(nullptr, nullptr));
    CWebHtml* copy = wxDynamicCast(loose.get(), CWebHtml);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->HTML, "h");
    EXPECT_EQ(copy->Description, "d");
    EXPECT_EQ(copy->Overflow, 2);
    EXPECT_EQ(copy->Type, 5);
    EXPECT_EQ(copy->Name, source->Name);
    EXPECT_EQ(copy->ObjectID, source->ObjectID);
    EXPECT_FALSE(copy->Visible);
    EXPECT_TRUE(copy->Locked);
    EXPECT_EQ(copy->GroupID, 9);
}

TEST(WebHtml, DesignPictureShowsTheDescriptionOnlyFromFiftyPixels)
{
    REQUIRE_DISPLAY();
    // Each call paints on a fresh white bitmap with the snippet at 10,10, leaving a margin on
    // which stray pixels show.
    auto paint = [](int height, const wxString& description) {
        wxBitmap bitmap(220, 140, 24);
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        CWebHtml snippet(wxRect(10, 10, 200, height));
        snippet.Description = description;
        snippet.Draw(&dc);
        // The bitmap has to be taken out of the DC before it is converted, as wxWidgets does not
        // promise its contents while it is still selected.
        dc.SelectObject(wxNullBitmap);
        return bitmap.ConvertToImage();
    };
    struct Case
    {
        int Height;
        bool DescriptionShown;
    };
    // Heights 49 and 50 pin the limit exactly; 40 and 120 lie well to either side.
    for (const Case& c : std::vector<Case>{{40, false}, {49, false}, {50, true}, {120, true}})
    {
        SCOPED_TRACE(c.Height);
        const wxImage with = paint(c.Height, "WWWWWWWWWW");
        const wxImage without = paint(c.Height, "");
        auto hex = [](const wxImage& image, int x, int y) {
            return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y))
                .GetAsString(wxC2S_HTML_SYNTAX);
        };
        // The outline, the gradient's top colour, nothing outside.
        EXPECT_EQ(hex(with, 10, 30), "#C9C9C9");
        // The outline's last row is 10 + height - 1. For a height of 40 that is row 49, and row
        // 50, checked below, must still be white.
        EXPECT_EQ(hex(with, 100, 10 + c.Height - 1), "#C9C9C9");
        // This point is just inside the outline, where the gradient starts. A tolerance of 2
        // allows for rounding in how platforms draw gradients.
        EXPECT_NEAR(with.GetRed(12, 11), 242, 2);
        EXPECT_NEAR(with.GetBlue(12, 11), 248, 2);
        EXPECT_EQ(hex(with, 215, 5), "#FFFFFF");
        EXPECT_EQ(hex(with, 100, 10 + c.Height), "#FFFFFF");
        // Pixels that differ lie in the band below the middle, or the word
        // moved up; none without a shown description.
        int differing = 0, inBand = 0;
        // The two pictures differ just in the description, so a changed pixel is its doing. The
        // band is 24 rows from the middle: for height 50 it covers rows 35 to 58. Asking for red
        // below 200 counts dark text and leaves out the light background uncovered where the word
        // moved away.
        for (int y = 0; y < 140; ++y)
            for (int x = 0; x < 220; ++x)
                if (with.GetRed(x, y) != without.GetRed(x, y))
                {
                    ++differing;
                    if (y >= 10 + c.Height / 2 && y < 10 + c.Height / 2 + 24 && with.GetRed(x, y) < 200)
                        ++inBand;
                }
        EXPECT_EQ(differing > 0, c.DescriptionShown) << differing;
        EXPECT_EQ(inBand > 0, c.DescriptionShown) << inBand;
    }
}

// Both edit commands open the snippet editor on the code; OK keeps what was
// typed and marks the page changed, Cancel keeps the code. Without the
// editor (and for the row's button without a program window) nothing
// changes.
TEST(WebHtml, EditCommandsOpenTheSnippetEditor)
{
    REQUIRE_DISPLAY();
    SnippetDialogHost host;
    CZelvanDoc doc;
    CWebHtml snippet(wxRect(0, 0, 10, 10));
    // The snippet is tied to the document without being added to it, enough for an edit to mark
    // the document modified. The document is declared first and so outlives the snippet.
    snippet.Document = &doc;
    snippet.HTML = "<p>first</p>";
    wxString shown;
    // Cancel is tried first, while the document is still unmodified; after the OK below the flag
    // could no longer tell the two apart.
    wxTEST_DIALOG(snippet.OnEditProperties(), SnippetEditorAnswer(wxID_CANCEL, &shown, "lost"));
    EXPECT_EQ(shown, "<p>first</p>");
    EXPECT_EQ(snippet.HTML, "<p>first</p>");
    EXPECT_FALSE(doc.IsModified());

    wxTEST_DIALOG(snippet.OnEditHTML(), SnippetEditorAnswer(wxID_OK, &shown, "<p>second</p>\n"));
    EXPECT_EQ(shown, "<p>first</p>");
    EXPECT_EQ(snippet.HTML, "<p>second</p>\n");
    EXPECT_TRUE(doc.IsModified());

    // Both editors are static hooks shared by the whole program. They are saved here and put back
    // before the checks, so that later tests find them installed.
    const auto objectEditor = CWebHtml::EditHtmlText;
    const auto rowEditor = wxHtmlDialogAdapter::EditHtmlText;
    CWebHtml::EditHtmlText = nullptr;
    wxHtmlDialogAdapter::EditHtmlText = nullptr;
    snippet.OnEditProperties();
    wxHtmlDialogAdapter adapter("a\\nb");
    // With the hook empty the call must report that nothing was edited and leave the row text,
    // escapes included, as it was.
    const bool edited = adapter.DoShowDialog(nullptr, nullptr);
    CWebHtml::EditHtmlText = objectEditor;
    wxHtmlDialogAdapter::EditHtmlText = rowEditor;
    EXPECT_EQ(snippet.HTML, "<p>second</p>\n");
    EXPECT_FALSE(edited);
    EXPECT_EQ(adapter.m_html, "a\\nb");
}

TEST(WebHtml, HtmlRowButtonEditsTheCodeUnchanged)
{
    REQUIRE_DISPLAY();
    // Without a program window the editor does not open.
    {
        // This block has to run before the host below is created, because it depends on no host
        // being installed.
        wxHtmlDialogAdapter adapter("a\\nb");
        EXPECT_FALSE(adapter.DoShowDialog(nullptr, nullptr));
        EXPECT_EQ(adapter.m_html, "a\\nb");
    }
    SnippetDialogHost host;
    const wxString code = "var s = 'x\\ny';\nalert(s);";
    // The adapter works on the row's escaped text, whereas the editor must show the real code. So
    // the text is decoded on the way in and encoded again on the way out.
    wxHtmlDialogAdapter adapter(wxHtmlProperty::ToRowText(code));
    wxString shown;
    // Starts as true, so the false after Cancel can come from the call alone.
    bool ok = true;
    wxTEST_DIALOG(ok = adapter.DoShowDialog(nullptr, nullptr), SnippetEditorAnswer(wxID_CANCEL, &shown, "other"));
    EXPECT_FALSE(ok);
    EXPECT_EQ(shown, code);

    const wxString typed = "say('a\\nb');\n";
    wxTEST_DIALOG(ok = adapter.DoShowDialog(nullptr, nullptr), SnippetEditorAnswer(wxID_OK, &shown, typed));
    EXPECT_TRUE(ok);
    EXPECT_EQ(shown, code);
    // The value handed back is row text again. Decoding it must give exactly what was typed, both
    // the backslash with n inside the quotes and the real line feed at the end.
    EXPECT_EQ(wxHtmlProperty::FromRowText(adapter.GetValue().GetString()), typed);
    // Applied to the row as if typed, the object receives the text unchanged.
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "grid");
    wxPropertyGridManager* manager = new wxPropertyGridManager(frame, wxID_ANY);
    wxPropertyGridPage* page = manager->AddPage("p");
    CWebHtml snippet(wxRect(0, 0, 10, 10));
    snippet.PopulatePropertyGrid(page);
    wxPGProperty* row = page->GetProperty("HTML");
    ASSERT_NE(row, nullptr);
    // Follows the path the inspector takes after the button: the adapter's value goes into the
    // row, and the object decodes it when the row is applied.
    row->SetValue(adapter.GetValue());
    EXPECT_TRUE(snippet.ApplyValue(row));
    EXPECT_EQ(snippet.HTML, typed);
    frame->Destroy();
}
