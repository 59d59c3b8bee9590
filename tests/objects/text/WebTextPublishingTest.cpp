// The text object in a published page: the fragment, its CSS and the
// wrapper's style as exact text for a table of texts, the picture form with
// its tag and its decoded files, the image names and the page-script
// queries.

#include "objects/text/WebTextTestSupport.h"
#include "objects/images/ImageTestSupport.h"

#include "foundation/Style.h"
#include "support/ScratchEnvironment.h"

#include <wx/filename.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>

using namespace text_test;

namespace
{
// The indents are in tenths of a millimetre, so a left indent of 60 is 6 mm, which at 96 dpi is
// 22.7 pixels and appears in the list case as margin-left:23px. The sub-indent of 60 is not added
// to it: both together would give 45 pixels.
wxRichTextAttr Bullet(int indent, int style)
{
    wxRichTextAttr a;
    a.SetBulletStyle(style);
    a.SetLeftIndent(indent, 60);
    return a;
}

// Sets just the name on top of the plain attributes. The name has to match a style in the
// document, so the case using it adds that style before it adds the run.
wxRichTextAttr Named(const wxString& name)
{
    wxRichTextAttr a = Plain();
    a.SetCharacterStyleName(name);
    return a;
}

// One text and the exact strings it must publish. The fill function gets the document as well as
// the text, because a text style lives in the document and not in the text. The cases are filled
// by position, so the order of the fields matters.
struct FragmentCase
{
    const char* what;
    std::function<void(CWebText&, CZelvanDoc&)> fill;
    wxString html;
    wxString css;
    wxString wrapper;
};

} // namespace

// The strings are compared whole, so a changed order of declarations, a lost line end or a
// different indent fails a case. The fragment ends its lines with \n and the CSS with \r\n; keep
// that difference when adding a case.
TEST(WebTextPublishing, FragmentCssAndWrapperForATableOfTexts)
{
    REQUIRE_DISPLAY();
    const FragmentCase cases[] = {
        {"plain text",
         [](CWebText& t, CZelvanDoc&) { AddParagraph(t.Buffer(), {{"Hello <world> & you", Plain()}}); },
         "<div style=\"font-family:Arial, sans-serif;font-size:16px;color:#000000;\">\n"
         "<div style=\"text-align:left\">Hello &lt;world&gt; &amp; you</div>\n"
         "</div>\n",
         "#zv_Text1\r\n"
         "{\r\n"
         "   background-color: transparent;\r\n"
         "   border: 0px #C0C0C0 solid;\r\n"
         "}\r\n",
         "border:0px #C0C0C0 solid;overflow-y:hidden;background-color:transparent;"},
        {"styled runs, bordered box with an opaque fill",
         [](CWebText& t, CZelvanDoc&) {
             // The paragraph and the box are aligned separately: the paragraph stays
             // text-align:left in the fragment while the box's own setting becomes text-align:
             // center in its rule.
             AddParagraph(t.Buffer(), {{"a ", Plain()}, {"b", Bold()}});
             // Mode 0 is the one that writes the colour, here #123456. The cases that leave the
             // mode alone expect transparent.
             t.BackgroundMode = 0;
             t.BackgroundColor = wxColour(0x12, 0x34, 0x56);
             t.BorderWidth = 2;
             t.BorderColor = wxColour(255, 0, 0);
             // Border style 2 is written as dashed, in both the rule and the wrapper; the default
             // in the other cases is solid, and the picture cases below use 1 for dotted.
             t.BorderStyle = 2;
             t.BorderRadius = 5;
             t.HorizontalAlign = 1;
             // A percentage: 50 becomes 0.50 in the opacity declarations and stays 50 in the
             // filter one. No opacity is written in the cases that leave it alone.
             t.Opacity = 50;
             // The overflow value decides one declaration of the wrapper: 2 gives
             // overflow-y:scroll, 3 gives auto, 0 leaves the declaration out, and the default
             // gives hidden.
             t.m_overflow = 2;
         },
         "<div style=\"font-family:Arial, sans-serif;font-size:16px;color:#000000;\">\n"
         "<div style=\"text-align:left\">a <strong>b</strong></div>\n"
         "</div>\n",
         "#zv_Text1\r\n"
         "{\r\n"
         "   background-color: #123456;\r\n"
         "   border: 2px #FF0000 dashed;\r\n"
         "   -moz-border-radius: 5px;\r\n"
         "   -webkit-border-radius: 5px;\r\n"
         "   border-radius: 5px;\r\n"
         "   text-align: center;\r\n"
         "   opacity: 0.50;\r\n"
         "   -moz-opacity: 0.50;\r\n"
         "   -khtml-opacity: 0.50;\r\n"
         "   filter: alpha(opacity=50);\r\n"
         "}\r\n",
         "border:2px #FF0000 dashed;overflow-y:scroll;background-color:#123456;"},
        {"lists",
         [](CWebText& t, CZelvanDoc&) {
             // Two neighbouring paragraphs of the same bullet and indent must share one ul; a list
             // for each would show as two ul elements in the fragment.
             AddParagraph(t.Buffer(), {{"one", Plain()}}, Bullet(60, wxTEXT_ATTR_BULLET_STYLE_STANDARD));
             AddParagraph(t.Buffer(), {{"two", Plain()}}, Bullet(60, wxTEXT_ATTR_BULLET_STYLE_STANDARD));
             t.m_overflow = 0;
         },
         "<div style=\"font-family:Arial, sans-serif;font-size:16px;color:#000000;\">\n"
         "<ul style=\"margin-left:23px;\">\n"
         "   <li>one</li>\n"
         "   <li>two</li>\n"
         "</ul>\n"
         "</div>\n",
         "#zv_Text1\r\n"
         "{\r\n"
         "   background-color: transparent;\r\n"
         "   border: 0px #C0C0C0 solid;\r\n"
         "}\r\n",
         "border:0px #C0C0C0 solid;background-color:transparent;"},
        {"link with target and title",
         [](CWebText& t, CZelvanDoc&) {
             // The address holds both an ampersand and quotes. The quotes must become &quot;, or
             // they would end the href attribute early, while the ampersand is expected as it was
             // typed.
             AddParagraph(t.Buffer(), {{"go", LinkTo("http://example.com/?a=1&b=\"2\""), "_blank",
                                        "Say \"hi\" <now>", ""}});
             t.m_overflow = 3;
         },
         "<div style=\"font-family:Arial, sans-serif;font-size:16px;color:#000000;\">\n"
         "<div style=\"text-align:left\"><span style=\"color:#0000FF;\"><a href=\"http://example.com/?a=1&b=&quot;2&quot;\" target=\"_blank\">go</a></span></div>\n"
         "</div>\n",
         "#zv_Text1\r\n"
         "{\r\n"
         "   background-color: transparent;\r\n"
         "   border: 0px #C0C0C0 solid;\r\n"
         "}\r\n",
         "border:0px #C0C0C0 solid;overflow-y:auto;background-color:transparent;"},
        {"a text style of the document on a run and on the box",
         [](CWebText& t, CZelvanDoc& doc) {
             // The style has to be in the document before the text is published, as the run refers
             // to it by name alone. The run then becomes a span with that class instead of inline
             // CSS.
             CStyle note;
             note.Name = "Note";
             note.Bold = "TRUE";
             doc.Styles.Add(note);
             AddParagraph(t.Buffer(), {{"n", Named("Note")}});
             // With a style on the box itself the text writes no rule of its own, so the expected
             // CSS is empty. The wrapper still carries the border, overflow and background.
             t.Style = "Note";
         },
         "<div style=\"font-family:Arial, sans-serif;font-size:16px;color:#000000;\">\n"
         "<div style=\"text-align:left\"><span class=\"Note\">n</span></div>\n"
         "</div>\n",
         "",
         "border:0px #C0C0C0 solid;overflow-y:hidden;background-color:transparent;"},
        {"line spacing: every line positioned",
         [](CWebText& t, CZelvanDoc&) {
             wxRichTextAttr spaced;
             // Line spacing counts in tenths of a line, so 15 is one and a half. That is enough to
             // make the text publish positioned lines without the compatibility setting.
             spaced.SetLineSpacing(15);
             AddParagraph(t.Buffer(), {{"x", Plain()}}, spaced);
             // The border takes its width from both sides of the positioned lines: 200 - 2 * 3 =
             // 194 pixels in the .optimize rule. With no border the same box gives 200.
             t.BorderWidth = 3;
         },
         "<div style=\"font-family:Arial, sans-serif;font-size:16px;color:#000000;\">\n"
         "<div class=\"optimize\" style=\"top:0px;height:18px;text-align:left\">x</div>\n"
         "</div>\n",
         "#zv_Text1\r\n"
         "{\r\n"
         "   background-color: transparent;\r\n"
         "   border: 3px #C0C0C0 solid;\r\n"
         "}\r\n"
         "#zv_Text1 .optimize\r\n"
         "{\r\n"
         "   position: absolute;\r\n"
         "   left: 0px;\r\n"
         "   width: 194px;\r\n"
         "   white-space: nowrap;\r\n"
         "}\r\n",
         "border:3px #C0C0C0 solid;overflow-y:hidden;background-color:transparent;"},
        {"soft hyphens: a positioned line that ends at one shows a hyphen, the others nothing",
         [](CWebText& t, CZelvanDoc&) {
             // The word is wider than the 200 pixel box, so it breaks after "fahrts". The soft
             // hyphen at that break becomes a visible &#8208;, and the three earlier ones in the
             // line stay &shy;. The second line's top, 18, is the height of the first.
             AddParagraph(t.Buffer(), {{wxString(L"Donau\u00addampf\u00adschiff\u00adfahrts\u00adgesellschaft"),
                                        Plain()}});
             // Asks for positioned lines although the paragraph has normal spacing; without it the
             // text would be published as one flowing div, as in the first case.
             t.m_compatibility = 1;
         },
         "<div style=\"font-family:Arial, sans-serif;font-size:16px;color:#000000;\">\n"
         "<div class=\"optimize\" style=\"top:0px;height:18px;text-align:left\">"
         "Donau&shy;dampf&shy;schiff&shy;fahrts&#8208;</div>\n"
         "<div class=\"optimize\" style=\"top:18px;height:18px;text-align:left\">gesellschaft</div>\n"
         "</div>\n",
         "#zv_Text1\r\n"
         "{\r\n"
         "   background-color: transparent;\r\n"
         "   border: 0px #C0C0C0 solid;\r\n"
         "}\r\n"
         "#zv_Text1 .optimize\r\n"
         "{\r\n"
         "   position: absolute;\r\n"
         "   left: 0px;\r\n"
         "   width: 200px;\r\n"
         "   white-space: nowrap;\r\n"
         "}\r\n",
         "border:0px #C0C0C0 solid;overflow-y:hidden;background-color:transparent;"},
    };
    for (const FragmentCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A new page for each case, so that a style added to one document or a changed setting
        // cannot reach the next case. The width of 200 is what the expected line widths and breaks
        // are worked out from.
        TextOnPage site(wxRect(10, 20, 200, 100));
        site.text->Name = "Text1";
        c.fill(*site.text, site.doc);
        // Laid out after the filling and before the queries, because the tops, heights and breaks
        // expected from the positioned cases are those of laid-out lines.
        site.text->Layout();
        const wxString html = site.text->GetHTMLCode(false);
        const wxString css = site.text->GetCSS();
        const wxString wrapper = site.text->GetCustomStyle();
        EXPECT_EQ(html, c.html);
        EXPECT_EQ(css, c.css);
        EXPECT_EQ(wrapper, c.wrapper);
        EXPECT_TRUE(site.text->UseDIV());
        // In this form the argument makes no difference: the fragment has no surrounding tag to
        // leave out. It also shows that a second call, after the CSS and wrapper were asked for,
        // gives the same text.
        EXPECT_EQ(site.text->GetHTMLCode(true), c.html);
    }
}

namespace
{
// The set function runs last, after the common text and the picture setting, so a case can
// override anything prepared for it. With innerOnly the expected tag has neither the style
// attribute nor the HTML set to come before it.
struct TagCase
{
    const char* what;
    std::function<void(CWebText&)> set;
    bool innerOnly;
    wxString tag;
};
} // namespace

// The picture form: one img tag with the placeholders, the border as CSS
// unless the text is turned, surrounded by the before-tag and after-tag HTML.
TEST(WebTextPublishing, PictureTagForATableOfTexts)
{
    REQUIRE_DISPLAY();
    // The $LEFT$, $TOP$ and $Z_INDEX$ placeholders are expected unreplaced, since the object
    // returns them as they are. The width and height, in contrast, are already final numbers in
    // the tag.
    const TagCase cases[] = {
        {"plain", [](CWebText&) {}, false,
         "<img src=\"images/img0001.png\" id=\"Text1\" alt=\"\"  style=\"border-width:0;position:absolute;"
         "left:$LEFT$px;top:$TOP$px;width:200px;height:100px;border:0px #C0C0C0 solid;z-index:$Z_INDEX$;\">"},
        {"bordered, hidden, with custom style and inside-tag HTML, text in ALT",
         [](CWebText& t) {
             // A CSS border is drawn outside the content, so the picture is made smaller by it on
             // both sides: 200 - 2 * 2 = 196 and 100 - 2 * 2 = 96.
             t.BorderWidth = 2;
             t.BorderColor = wxColour(1, 2, 3);
             t.BorderStyle = 1;
             t.Visible = false;
             // The custom style is appended after z-index, inside the style attribute, and the
             // inside-tag HTML follows that attribute, still within the tag.
             t.CustomStyleHTML = "cursor:pointer;";
             t.InsideTagHTML = "data-x=\"1\"";
             // Puts the words into ALT, escaped for an attribute; the line break in the text
             // becomes a space. Without this setting ALT is present but empty.
             t.m_includeTextInAlt = true;
             t.BeforeTagHTML = "<!--b-->";
             t.AfterTagHTML = "<!--a-->";
         },
         false,
         "<!--b--><img src=\"images/img0001.png\" id=\"Text1\" alt=\"Say &quot;hi&quot; &lt;now&gt; &amp; go\"  "
         "style=\"border-width:0;position:absolute;left:$LEFT$px;top:$TOP$px;width:196px;height:96px;"
         "visibility:hidden;border:2px #010203 dotted;z-index:$Z_INDEX$;cursor:pointer;\" data-x=\"1\"><!--a-->"},
        {"turned: full size, no border declaration",
         [](CWebText& t) {
             t.BorderWidth = 2;
             // Any border of a turned text cannot be a CSS one, which would stay upright. The tag
             // therefore declares none and keeps the full 200 by 100, even with a border width of
             // 2.
             t.Angle = 30;
         },
         false,
         "<img src=\"images/img0001.png\" id=\"Text1\" alt=\"\"  style=\"border-width:0;position:absolute;"
         "left:$LEFT$px;top:$TOP$px;width:200px;height:100px;z-index:$Z_INDEX$;\">"},
        {"inner only, JPG", [](CWebText& t) { t.m_imageType = 1; t.BeforeTagHTML = "<p>"; }, true,
         "<img src=\"images/img0001.jpg\" id=\"Text1\" alt=\"\" >"},
        {"a box smaller than its border",
         [](CWebText& t) {
             // Less its border this box would be 4 - 10 = -6 pixels wide and 3 - 10 = -7 high. The
             // tag must say 0 for both, as CSS has no negative sizes, and still declares the full
             // border.
             t.Rect.SetSize(wxSize(4, 3));
             t.BorderWidth = 5;
         },
         false,
         "<img src=\"images/img0001.png\" id=\"Text1\" alt=\"\"  style=\"border-width:0;position:absolute;"
         "left:$LEFT$px;top:$TOP$px;width:0px;height:0px;border:5px #C0C0C0 solid;z-index:$Z_INDEX$;\">"},
    };
    ImagePublishScope scope;
    ASSERT_TRUE(scope.HasApp());
    for (const TagCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        TextOnPage site(wxRect(10, 20, 200, 100));
        site.text->Name = "Text1";
        // The text has quotes, a line break, angle brackets and an ampersand, so that the ALT case
        // covers each character that needs care in an attribute.
        AddParagraph(site.text->Buffer(), {{"Say \"hi\"\n<now> & go", Plain()}});
        site.text->m_publishAsImage = true;
        c.set(*site.text);
        // No case sets a picture name, so the tag itself must arrive at img0001 with the extension
        // of the image type. The count starts again in each case because each has its own page and
        // document.
        EXPECT_EQ(site.text->GetHTMLCode(c.innerOnly), c.tag);
        EXPECT_FALSE(site.text->UseDIV());
        // The picture form needs no rule: its border and place stand in the tag's own style
        // attribute.
        EXPECT_EQ(site.text->GetCSS(), "");
    }
}

namespace
{
// The picture is the object's size less the border on both sides: 120 x 40 with a border of 3
// gives 114 x 34. When nothing is left the picture is 1 x 1, unlike the tag's 0px, since an image
// file needs at least one pixel.
struct PictureCase
{
    const char* what;
    int imageType;
    wxBitmapType decoded;
    const char* extension;
    int borderWidth;
    wxSize size;           // the object's size
    wxSize picture;        // the picture's size
};
} // namespace

// Published as a picture: the file is in the images folder under the name
// the tag uses, in the format asked for, of the object's size less its
// border; JPEG has white where the text paints nothing, PNG transparent
// white. A box too small for its border still publishes a picture.
TEST(WebTextPublishing, PictureFilesDecodeToTheAskedSizeAndFormat)
{
    REQUIRE_DISPLAY();
    // The files are read back with wxImage, which can load a format only when its handler has been
    // added.
    EnsureImageHandlers();
    const PictureCase cases[] = {
        {"PNG", 0, wxBITMAP_TYPE_PNG, "png", 0, wxSize(120, 40), wxSize(120, 40)},
        {"JPEG with a border", 1, wxBITMAP_TYPE_JPEG, "jpg", 3, wxSize(120, 40), wxSize(114, 34)},
        {"GIF", 2, wxBITMAP_TYPE_GIF, "gif", 1, wxSize(60, 30), wxSize(58, 28)},
        {"smaller than its border", 0, wxBITMAP_TYPE_PNG, "png", 5, wxSize(4, 3), wxSize(1, 1)},
    };
    ImagePublishScope scope;
    ASSERT_TRUE(scope.HasApp());
    for (const PictureCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A new folder for each case, so a file found there was written by this case and not left
        // by an earlier one with the same name.
        ScratchFolder out{"orvelle-text-site"};
        TextOnPage site(wxRect(30, 40, c.size.x, c.size.y));
        site.text->Name = "Text1";
        AddParagraph(site.text->Buffer(), {{"Hi", Plain()}});
        site.text->m_publishAsImage = true;
        site.text->m_imageType = c.imageType;
        site.text->BorderWidth = c.borderWidth;
        wxString folder = out.W();
        ASSERT_TRUE(site.text->CopyObjectSpecificFiles(folder, false));
        EXPECT_EQ(site.text->m_imageFileName, wxString("img0001.") + c.extension);
        // The picture is smaller than the object by its border, but publishing must leave the
        // object's own rectangle and border as they were, or the project would change with each
        // publish.
        EXPECT_EQ(site.text->Rect, wxRect(30, 40, c.size.x, c.size.y));
        EXPECT_EQ(site.text->BorderWidth, c.borderWidth);

        const wxString path = out.W(std::string("images/img0001.") + c.extension);
        ASSERT_TRUE(wxFileExists(path));
        wxImage image;
        // Loading with a named format fails when the content is of another one, so this checks
        // what was written and not just the extension.
        ASSERT_TRUE(image.LoadFile(path, c.decoded));
        EXPECT_EQ(image.GetSize(), c.picture);
        // The text's first pixel column is empty: the picture's background.
        if (c.imageType == 1)
        {
            // JPEG is lossy and has no transparency, so the background is tested as nearly white,
            // 245 or more, instead of exactly 255.
            EXPECT_GE(image.GetRed(0, c.picture.y - 1), 245);
            EXPECT_GE(image.GetGreen(0, c.picture.y - 1), 245);
        }
        else
        {
            // Covers both kinds of transparency: the single mask colour of a GIF and the alpha
            // channel of a PNG.
            EXPECT_TRUE(image.IsTransparent(0, c.picture.y - 1));
        }
        if (c.imageType == 0)
        {
            ASSERT_TRUE(image.HasAlpha());
            // The colour under a fully transparent pixel still matters to a program that ignores
            // alpha: it must be white, not black.
            EXPECT_EQ(image.GetRed(0, c.picture.y - 1), 255);
        }
        // The picture carries the text where the text is painted.
        if (c.picture.x > 10)
        {
            // One dark pixel that is not transparent, within the first 20 columns, is enough. The
            // 1 x 1 picture is left out, because it has no room for text and x would run past its
            // edge.
            bool painted = false;
            for (int y = 0; y < c.picture.y && !painted; ++y)
                for (int x = 0; x < 20 && !painted; ++x)
                    painted = !image.IsTransparent(x, y) && image.GetRed(x, y) < 100;
            EXPECT_TRUE(painted);
        }
    }
}

// A picture name taken from a project file that would leave the output
// folder is refused, and nothing is written outside it.
TEST(WebTextPublishing, PictureNameCannotLeaveTheOutputFolder)
{
    REQUIRE_DISPLAY();
    ImagePublishScope scope;
    ASSERT_TRUE(scope.HasApp());
    ScratchFolder out{"orvelle-text-site"};
    TextOnPage site(wxRect(0, 0, 40, 20));
    site.text->m_publishAsImage = true;
    // Seen from the images folder, two steps up is the folder above the output folder. The checks
    // below look there and in the output folder itself.
    site.text->m_imageFileName = "../../escaped.png";
    wxString folder = out.W();
    // The publish must report failure; quietly writing the picture under another name would not
    // pass.
    EXPECT_FALSE(site.text->CopyObjectSpecificFiles(folder, false));
    EXPECT_FALSE(wxFileExists(out.W("escaped.png")));
    EXPECT_FALSE(wxFileExists(out.W("../escaped.png")));
}

// A name is kept while it fits the image type and otherwise replaced by the
// site's next free name with the type's extension.
TEST(WebTextPublishing, VerifyImageNameKeepsOnlyFittingNames)
{
    // A replaced name loses its number too: img0005.png becomes img0001.jpg for type 1. A name
    // without an extension is kept, and so is the upper-case a.GIF.JPG for type 2, where x.jpg is
    // replaced. Type 7, outside the known 0 to 2, gets a jpg name.
    const struct
    {
        int type;
        const char* before;
        const char* after;
    } cases[] = {
        {0, "", "img0001.png"},        {0, "img0005.png", "img0005.png"}, {0, "a.jpg", "img0001.png"},
        {0, "a.gif", "img0001.png"},   {1, "img0005.png", "img0001.jpg"}, {1, "a.jpg", "a.jpg"},
        {2, "a.png", "img0001.gif"},   {2, "a.GIF.JPG", "a.GIF.JPG"},      {1, "plain", "plain"},
        {2, "x.jpg", "img0001.gif"},   {7, "a.gif", "img0001.jpg"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.before);
        // A new page for each row, so that the next free name is img0001 each time; a shared one
        // could have names taken by earlier rows.
        TextOnPage site;
        site.text->m_imageType = c.type;
        site.text->m_imageFileName = c.before;
        site.text->VerifyImageName();
        EXPECT_EQ(site.text->m_imageFileName, c.after);
    }
}

// The page-script queries look only at the calls written in the text.
TEST(WebTextPublishing, ScriptQueriesLookAtTheTextsLinks)
{
    REQUIRE_DISPLAY();
    TextOnPage site;
    AddParagraph(site.text->Buffer(), {{"a", LinkTo("javascript:ShowObject('Image1', 1)")},
                                       {"b", LinkTo("javascript:popupwnd('x.html','no')")}});
    // The text has one call of ShowObject and one of popupwnd. Actions 0 and 1 are both reported
    // although the call passes just 1, and numbers outside the known actions, such as -1, must
    // simply answer false.
    const struct
    {
        int action;
        bool included;
    } cases[] = {{0, true}, {1, true}, {2, false}, {3, false}, {4, false}, {8, false}, {-1, false}};
    for (const auto& c : cases)
        EXPECT_EQ(site.text->IncludeEventAction(c.action), c.included) << c.action;
    // True because of the second link, the one that calls popupwnd.
    EXPECT_TRUE(site.text->IncludePopupScript());
    EXPECT_FALSE(site.text->IncludePngFix());
    EXPECT_EQ(site.text->GetHeaderHTML(), "");
    EXPECT_EQ(site.text->GetBkColor(), "");
    EXPECT_EQ(site.text->GetBkImage(), "");
}

// The style classes a text asks the page for are those of its links and of
// the code around it, in the order they come.
TEST(WebTextPublishing, StyleClassesOfTheLinksAndTheCodeAroundTheText)
{
    REQUIRE_DISPLAY();
    // Null and empty differ for linkClass: null makes a text without a link, empty a link without
    // a class. Both must give no classes.
    const struct
    {
        const char* what;
        const char* linkClass;  // null: no link
        const char* before;
        const char* after;
        std::vector<wxString> classes;
    } cases[] = {
        {"plain words", nullptr, "", "", {}},
        {"a link of a class", "nav", "", "", {"nav"}},
        {"a link without a class", "", "", "", {}},
        {"code before with a link", nullptr, "<a href=\"x.html\" class=\"pre\">", "</a>", {"pre"}},
        {"code after with a link", "nav", "", "<a href=\"y.html\" class=\"post\">y</a>", {"nav", "post"}},
        {"both, one class twice", "nav", "<a href=\"x.html\" class=\"nav\">", "</a>", {"nav"}},
    };
    TextOnPage site;
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        const auto& c = cases[i];
        SCOPED_TRACE(c.what);
        CWebText& text = *site.ForCase(i);
        // Tests the pointer and not its content, so an empty class still takes the branch that
        // adds a link.
        if (c.linkClass)
            AddParagraph(text.Buffer(), {{"see ", Plain()}, {"here", LinkTo("page2.html"), "", "", c.linkClass}});
        else
            AddParagraph(text.Buffer(), {{"plain words", Plain()}});
        text.BeforeTagHTML = c.before;
        text.AfterTagHTML = c.after;
        wxArrayString classes;
        text.GetOwnStyleClasses(classes);
        // Compared as a list, so both the order and a class given twice would show: nav on the
        // link and on the code before it must come out once.
        EXPECT_EQ(std::vector<wxString>(classes.begin(), classes.end()), c.classes);
    }
}

// Each page write writes the text as it is then, also a text changed after
// a write without anything telling it; a text written twice in one write
// is written once.
TEST(WebTextPublishing, EachPageWriteWritesTheTextAsItIsThen)
{
    REQUIRE_DISPLAY();
    TextOnPage site;
    AddParagraph(site.text->Buffer(), {{"first words", Plain()}});
    ScratchFolder out{"orvelle-text-writes"};
    wxString folder = wxString(out.Path().string()) + "/";
    // Reads the written page anew at each call. If the file is missing the result is an empty
    // string, and the searches below fail with that instead of stopping the test.
    const auto page = [&] {
        std::ifstream in((out / "index.html").string(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    // The counter is shared by all texts and keeps growing, so the test compares differences and
    // never its value.
    const unsigned long long before = CWebText::ExportsMade();
    ASSERT_TRUE(site.doc.GeneratePage(nullptr, site.page, false, 0, folder, false, nullptr));
    EXPECT_NE(page().find("first words"), std::string::npos);
    // One export, though a page write asks the text more than once: later asks in the same write
    // use what the first one made.
    EXPECT_EQ(CWebText::ExportsMade() - before, 1u);

    // The changes build on each other in this order: the bold row expects the words put in by the
    // row before it, so a row cannot be moved or removed alone.
    const struct
    {
        const char* what;
        std::function<void(CWebText&)> change;
        const char* written;
    } changes[] = {
        {"words replaced",
         [](CWebText& t) {
             t.Buffer().Clear();
             AddParagraph(t.Buffer(), {{"second words", Plain()}});
         },
         "second words"},
        {"a run made bold", [](CWebText& t) { RunAt(t.Buffer(), 0, 0)->SetAttributes(Bold()); },
         "<strong>second words</strong>"},
        {"a paragraph added", [](CWebText& t) { AddParagraph(t.Buffer(), {{"third words", Plain()}}); },
         "third words"},
        // The page's scripts follow the text's links.
        {"a link that shows an object",
         [](CWebText& t) { AddParagraph(t.Buffer(), {{"show", LinkTo("javascript:ShowObject('Text1', 1)")}}); },
         "function ShowObject(id, flag)"},
    };
    for (const auto& c : changes)
    {
        SCOPED_TRACE(c.what);
        // The change goes straight into the buffer and nothing tells the text about it. The next
        // write has to notice by itself, or the page would keep the old words.
        c.change(*site.text);
        ASSERT_TRUE(site.doc.GeneratePage(nullptr, site.page, false, 0, folder, false, nullptr));
        EXPECT_NE(page().find(c.written), std::string::npos) << page();
    }
    // A plain text beside it asks for no script, and the linked one's is
    // still there.
    AddParagraph(site.Add(wxRect(10, 200, 200, 40))->Buffer(), {{"plain", Plain()}});
    ASSERT_TRUE(site.doc.GeneratePage(nullptr, site.page, false, 0, folder, false, nullptr));
    // The scripts a page needs are gathered over its texts, so the answer of the plain text must
    // not replace that of the linked one.
    EXPECT_NE(page().find("function ShowObject(id, flag)"), std::string::npos);
    // Unchanged, it is not written again.
    const unsigned long long kept = CWebText::ExportsMade();
    ASSERT_TRUE(site.doc.GeneratePage(nullptr, site.page, false, 0, folder, false, nullptr));
    // Neither of the two texts changed since the last write, so what was kept from it is used and
    // the counter stands still.
    EXPECT_EQ(CWebText::ExportsMade(), kept);

    // A text with a picture writes its picture's file at each of the page's
    // three asks (classes, markup, files), once each.
    site.Add(wxRect(10, 300, 200, 60))->Buffer().AddImage(wxImage(4, 3));
    const unsigned long long pictured = CWebText::ExportsMade();
    ASSERT_TRUE(site.doc.GeneratePage(nullptr, site.page, false, 0, folder, false, nullptr));
    // All three exports come from the new text with the picture; the two unchanged texts beside it
    // add none. A picture is a file to be written, so this text is exported at each ask.
    EXPECT_EQ(CWebText::ExportsMade() - pictured, 3u);
    EXPECT_NE(page().find("<img src=\""), std::string::npos);
}

// A background image: the wrapper names it in the site's images folder (a
// web address as it is, with the characters that would end url() encoded),
// and the file is copied there.
TEST(WebTextPublishing, BackgroundImageInTheWrapperAndCopied)
{
    REQUIRE_DISPLAY();
    ImagePublishScope scope;
    ASSERT_TRUE(scope.HasApp());
    ScratchFolder pictures{"orvelle-text-pictures"};
    ScratchFolder out{"orvelle-text-site"};
    TextOnPage site;
    const wxString picture = pictures.W("my back.png");
    // The file has to exist, since the publish below copies it. The space in its name shows that
    // the wrapper encodes it as %20 while the copied file keeps it.
    ASSERT_TRUE(WriteTestPicture(picture, 8, 8, *wxRED));
    site.text->BackgroundMode = 1;
    site.text->BackgroundImage = picture;
    site.text->Repeat = 1;
    // These two place the background, 2 as right and 1 as center. They are separate from
    // HorizontalAlign, which aligns the box's text.
    site.text->HorizontalAlignment = 2;
    site.text->VerticalAlignment = 1;
    EXPECT_EQ(site.text->GetCustomStyle(),
              "border:0px #C0C0C0 solid;overflow-y:hidden;background-image:url(images/my%20back.png);"
              "background-repeat:repeat-x;background-position:right center;");
    wxString folder = out.W();
    EXPECT_TRUE(site.text->CopyObjectSpecificFiles(folder, false));
    EXPECT_TRUE(wxFileExists(out.W("images/my back.png")));

    // A web address gets no images/ folder in front. The quote and the brackets become %22, %28
    // and %29, because as they are they could end the url() early.
    site.text->BackgroundImage = "https://example.com/a\"b(c).png";
    site.text->Repeat = 9;
    EXPECT_EQ(site.text->GetCustomStyle(),
              "border:0px #C0C0C0 solid;overflow-y:hidden;background-image:url(https://example.com/a%22b%28c%29.png);"
              "background-repeat:background-position:right center;");

    // A missing file is a failed publish.
    site.text->BackgroundImage = pictures.W("missing.png");
    // The background mode is still that of an image, so the missing file makes the whole call
    // report failure.
    EXPECT_FALSE(site.text->CopyObjectSpecificFiles(folder, false));
}

// The object's name reaches the box rule's and the line rule's selectors
// only as a CSS identifier.
TEST(WebTextPublishing, RuleSelectorsEscapeTheName)
{
    REQUIRE_DISPLAY();
    TextOnPage site(wxRect(10, 20, 200, 100));
    // In CSS an escape of hex digits takes in the hex digits after it. The space that ends \7D is
    // therefore needed: without it the b that follows would be read as part of the number.
    site.text->Name = "a{}b";
    wxRichTextAttr spaced;
    // The spacing makes the text write positioned lines, and with them the .optimize rule. Without
    // it just the box rule would be tested for the escaped name.
    spaced.SetLineSpacing(15);
    AddParagraph(site.text->Buffer(), {{"x", Plain()}}, spaced);
    site.text->Layout();
    EXPECT_EQ(site.text->GetCSS(), "#zv_a\\7B \\7D b\r\n"
                                   "{\r\n"
                                   "   background-color: transparent;\r\n"
                                   "   border: 0px #C0C0C0 solid;\r\n"
                                   "}\r\n"
                                   "#zv_a\\7B \\7D b .optimize\r\n"
                                   "{\r\n"
                                   "   position: absolute;\r\n"
                                   "   left: 0px;\r\n"
                                   "   width: 200px;\r\n"
                                   "   white-space: nowrap;\r\n"
                                   "}\r\n");
}
