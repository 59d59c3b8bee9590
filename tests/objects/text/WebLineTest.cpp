// The horizontal line: its record, its hr fragment and style block as exact
// text, its size limit, its inspector rows and its design picture.

#include "support/RecordArchive.h"
#include "support/TestSupport.h"

#include "document/ObjectKindRegistry.h"
#include "document/ZelvanDoc.h"
#include "document/ZelvanPageItem.h"
#include "editor/ZelvanView.h"
#include "objects/text/WebLine.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/propgrid/manager.h>

#include <memory>

using ArchiveBytes::ItemBytes;

namespace
{
// Stands in for the line while storing, so that only the base part of its record is written. The
// qualified call runs CZelvanObject::Serialize itself and passes by anything CWebLine adds. It
// keeps a reference, so the object has to outlive it.
struct LineBaseRecord
{
    CZelvanObject& object;
    bool Serialize(wxSerialize& archive) { return object.CZelvanObject::Serialize(archive); }
};
} // namespace

TEST(WebLine, NewLineAndItsKind)
{
    CWebLine line(wxRect(0, 0, 300, 3));
    // The same colour appears as #D9DEE5 in the style block test: 217 is D9, 222 is DE and 229 is
    // E5.
    EXPECT_EQ(line.BackgroundColor, wxColour(217, 222, 229));
    EXPECT_EQ(line.LineValue, 3);
    EXPECT_FALSE(line.UseDIV());
    EXPECT_EQ(line.GetName(), "Line");
    EXPECT_EQ(line.GetImageIndex(), 2);
    const CObjectKind* kind = CObjectKindRegistry::Get().FindByToolID(16001);
    // Asserted rather than expected, because the next line reads through the pointer.
    ASSERT_NE(kind, nullptr);
    EXPECT_EQ(kind->ClassName, "CWebLine");
}

TEST(WebLine, RecordAddsOneInteger)
{
    CWebLine line(wxRect(1, 2, 300, 4));
    line.Name = "Line1";
    LineBaseRecord base{line};
    // The expected record is built from the base's own bytes, so the comparison stays valid when
    // the base record changes. It fails if the line writes its integer before the base part or
    // adds anything after it.
    ArchiveBytes::Bytes expected = StoreRecord(base);
    // Copied before the integer is appended. The damaged records further down start from this
    // intact base part.
    const ArchiveBytes::Bytes head = expected;
    // The rect is 4 high and the integer is still 3, so a new line's LineValue does not follow its
    // height.
    ArchiveBytes::Append(expected, ItemBytes().Int(3).Get());
    EXPECT_EQ(StoreRecord(line), expected);

    // A negative number has to come back unchanged, with no clamping. The colour has no item of
    // its own after the base part, so its return shows that the base record carries it.
    line.LineValue = -7;
    line.BackgroundColor = wxColour(1, 2, 3);
    CWebLine back;
    ASSERT_TRUE(LoadRecord(StoreRecord(line), back));
    EXPECT_EQ(back.LineValue, -7);
    EXPECT_EQ(back.BackgroundColor, wxColour(1, 2, 3));

    // After a valid base part come three bad endings: nothing at all, a string item where the
    // integer belongs, and four bytes that begin with 'i' but give no integer that loads. Loading
    // must report failure for each one. The tail's size in the message tells the empty case from
    // the others.
    for (const ArchiveBytes::Bytes& tail : {ArchiveBytes::Bytes{}, ItemBytes().Str("3").Get(),
                                             ArchiveBytes::Bytes{'i', 4, 0, 0}})
    {
        ArchiveBytes::Bytes bytes = head;
        ArchiveBytes::Append(bytes, tail);
        CWebLine crafted;
        EXPECT_FALSE(LoadRecord(bytes, crafted)) << tail.size();
    }
}

TEST(WebLine, FragmentAsExactText)
{
    // The $...$ marks are still unfilled in the text that GetHTMLCode returns, which is why the
    // rects used below never show up in the expected strings.
    const wxString place = "position:absolute;left:$LEFT$px;top:$TOP$px;width:$WIDTH$px;height:$HEIGHT$px;";
    struct Case
    {
        const char* Name;
        bool Visible;
        bool InnerOnly;
        wxString Expected;
    };
    // The strings fix the order inside the tag: place, visibility if hidden, z-index, custom
    // style, and then the inside text after the style attribute. The inner form leaves out the
    // before, inside and after texts and the custom style as well.
    const std::vector<Case> cases = {
        {"plain", true, false,
         "<before><hr id=\"Line1\" style=\"" + place + "z-index:$Z_INDEX$;color:red;\" title=\"t\"><after>"},
        {"hidden", false, false,
         "<before><hr id=\"Line1\" style=\"" + place + "visibility:hidden;z-index:$Z_INDEX$;color:red;\" "
         "title=\"t\"><after>"},
        {"inner only", true, true, "<hr id=\"Line1\" style=\"" + place + "z-index:$Z_INDEX$;\">"},
    };
    for (const Case& c : cases)
    {
        CWebLine line(wxRect(0, 0, 10, 3));
        line.Name = "Line1";
        // Every case gets the same extra texts, so their absence in the inner form comes from the
        // flag and not from empty fields.
        line.Visible = c.Visible;
        line.BeforeTagHTML = "<before>";
        line.InsideTagHTML = "title=\"t\"";
        line.AfterTagHTML = "<after>";
        line.CustomStyleHTML = "color:red;";
        EXPECT_EQ(line.GetHTMLCode(c.InnerOnly), c.Expected) << c.Name;
    }
    // With the extra fields left alone, no stray blank or empty attribute may remain. The quote in
    // the name has to become &quot;, or it would close the id attribute early.
    CWebLine bare(wxRect(0, 0, 10, 3));
    bare.Name = "a\"b";
    EXPECT_EQ(bare.GetHTMLCode(false), "<hr id=\"a&quot;b\" style=\"" + place + "z-index:$Z_INDEX$;\">");
}

TEST(WebLine, StyleBlockAsExactText)
{
    const wxString head = "#Line1\r\n{\r\n   color: #D9DEE5;\r\n   background-color: #D9DEE5;\r\n"
                          "   border-width: 0px;\r\n   margin: 0;\r\n   padding: 0;\r\n";
    struct Case
    {
        const char* Name;
        int Opacity;
        int Blur;
        int OffsetX;
        wxString Expected;
    };
    // Full opacity writes no opacity lines, while 50 gives 0.50 in three properties and the plain
    // 50 in the filter. The shadow colour 16, 32, 48 is written as #102030.
    const std::vector<Case> cases = {
        {"new line", 100, 0, 0, head + "}\r\n"},
        {"half opaque", 50, 0, 0,
         head + "   opacity: 0.50;\r\n   -moz-opacity: 0.50;\r\n   -khtml-opacity: 0.50;\r\n"
                "   filter: alpha(opacity=50);\r\n}\r\n"},
        {"shadow", 100, 4, 2,
         head + "   -moz-box-shadow: 2px 3px 4px #102030;\r\n   -webkit-box-shadow: 2px 3px 4px #102030;\r\n"
                "   box-shadow: 2px 3px 4px #102030;\r\n}\r\n"},
    };
    for (const Case& c : cases)
    {
        CWebLine line(wxRect(0, 0, 10, 3));
        line.Name = "Line1";
        line.Opacity = c.Opacity;
        line.BoxShadowBlur = c.Blur;
        line.BoxShadowOffsetX = c.OffsetX;
        // The vertical offset follows the blur: 4 gives 3 and 0 gives 0. In the first two cases
        // all shadow measures are therefore zero, and the colour set below must not bring out a
        // shadow line by itself.
        line.BoxShadowOffsetY = c.Blur ? 3 : 0;
        line.BoxShadowColor = wxColour(16, 32, 48);
        EXPECT_EQ(line.GetCSS(), c.Expected) << c.Name;
    }
    // A name from a crafted file cannot end the selector or the rule.
    CWebLine line(wxRect(0, 0, 10, 3));
    line.Name = "a{}b.c";
    // Each special character turns into a backslash and its hex code: 7B, 7D and 2E. The blank
    // after the code ends the escape. Without it, the c after 2E would be read as one more hex
    // digit.
    EXPECT_TRUE(line.GetCSS().StartsWith("#a\\7B \\7D b\\2E c\r\n{\r\n"));
}

TEST(WebLine, HeightLimitAndUnchangedMoves)
{
    CZelvanDoc doc;
    wxString name = "index";
    CZelvanPageItem* item = doc.FindPageID(doc.AddPage(name, -1));
    CWebLine* line = new CWebLine(wxRect(10, 10, 50, 3));
    doc.Add(item, line);
    CZelvanView view;
    struct Case
    {
        wxRect Asked;
        wxRect Result;
    };
    // The moves run in turn on one line. A height of 150 is cut to 100, and exactly 100 is still
    // allowed. The last rect is drawn backwards from 310, 160: it comes out with positive sizes,
    // its left edge at 9 and its width at 302, and its height is held at 100 too.
    const std::vector<Case> cases = {
        {wxRect(10, 10, 300, 150), wxRect(10, 10, 300, 100)},
        {wxRect(10, 10, 300, 40), wxRect(10, 10, 300, 40)},
        {wxRect(10, 10, 300, 100), wxRect(10, 10, 300, 100)},
        {wxRect(310, 160, -300, -150), wxRect(9, 9, 302, 100)},
    };
    for (const Case& c : cases)
    {
        line->MoveTo(c.Asked, &view);
        EXPECT_EQ(line->Rect, c.Result) << c.Asked.width << "x" << c.Asked.height;
    }
    // Clears the mark left by the moves above, so that the next check sees only the move to the
    // line's present rect.
    doc.Modify(false);
    line->MoveTo(line->Rect, &view);
    EXPECT_FALSE(doc.IsModified());
    // The line stands at 9, 9 with a width of 302 after the last case, so this is a real change
    // and has to mark the document.
    line->MoveTo(wxRect(12, 10, 300, 100), &view);
    EXPECT_TRUE(doc.IsModified());
}

TEST(WebLine, ColourAndShadowRowsAreApart)
{
    REQUIRE_DISPLAY();
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "grid");
    wxPropertyGridManager* manager = new wxPropertyGridManager(frame, wxID_ANY);
    wxPropertyGridPage* page = manager->AddPage("p");
    CWebLine line(wxRect(0, 0, 100, 3));
    line.PopulatePropertyGrid(page);
    EXPECT_NE(page->GetProperty("Opacity"), nullptr);

    wxPGProperty* misc = page->GetProperty("Misc");
    wxPGProperty* shadow = page->GetProperty("Shadow");
    ASSERT_NE(misc, nullptr);
    ASSERT_NE(shadow, nullptr);
    // Both rows carry the label "Color", so each is looked up among the children of its own
    // category.
    wxPGProperty* lineColour = nullptr;
    wxPGProperty* shadowColour = nullptr;
    for (unsigned int i = 0; i < misc->GetChildCount(); ++i)
        if (misc->Item(i)->GetLabel() == "Color")
            lineColour = misc->Item(i);
    for (unsigned int i = 0; i < shadow->GetChildCount(); ++i)
        if (shadow->Item(i)->GetLabel() == "Color")
            shadowColour = shadow->Item(i);
    ASSERT_NE(lineColour, nullptr);
    ASSERT_NE(shadowColour, nullptr);

    // SetValue changes the row alone; the line learns of it through ApplyValue. Each colour is
    // applied in turn and the other one checked, so a mix-up of the two rows shows in either
    // direction.
    shadowColour->SetValue(WXVARIANT(wxColour(1, 2, 3)));
    line.ApplyValue(shadowColour);
    EXPECT_EQ(line.BoxShadowColor, wxColour(1, 2, 3));
    EXPECT_EQ(line.BackgroundColor, wxColour(217, 222, 229));

    lineColour->SetValue(WXVARIANT(wxColour(200, 0, 0)));
    EXPECT_TRUE(line.ApplyValue(lineColour));
    EXPECT_EQ(line.BackgroundColor, wxColour(200, 0, 0));
    EXPECT_EQ(line.BoxShadowColor, wxColour(1, 2, 3));
    frame->Destroy();
}

TEST(WebLine, CloneKeepsIdentity)
{
    CZelvanDoc doc;
    wxString name = "index";
    CZelvanPageItem* item = doc.FindPageID(doc.AddPage(name, -1));
    CWebLine* source = new CWebLine(wxRect(1, 2, 30, 4));
    doc.Add(item, source);
    // Values unlike those of a new line, whose LineValue is 3, so the copy can only have them from
    // the source.
    source->LineValue = 8;
    source->BackgroundColor = wxColour(9, 9, 9);
    CWebLine* copy = wxDynamicCast(source->Clone(&doc, item), CWebLine);
    ASSERT_NE(copy, nullptr);
    // The copy goes to the same page as its source and still keeps name and ID: Clone hands out no
    // new ones.
    EXPECT_EQ(copy->Name, source->Name);
    EXPECT_EQ(copy->ObjectID, source->ObjectID);
    EXPECT_EQ(copy->LineValue, 8);
    EXPECT_EQ(copy->BackgroundColor, wxColour(9, 9, 9));
}

TEST(WebLine, DrawnAsABarWithoutOutline)
{
    REQUIRE_DISPLAY();
    wxBitmap bitmap(60, 30, 24);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    // The negative size runs back from 40, 20, so the bar covers x 10 to 39 and y 10 to 19.
    CWebLine line(wxRect(40, 20, -30, -10));
    line.BackgroundColor = wxColour(200, 10, 20);
    line.Draw(&dc);
    // The bitmap has to leave the DC before its pixels are read.
    dc.SelectObject(wxNullBitmap);
    const wxImage image = bitmap.ConvertToImage();
    auto at = [&](int x, int y) { return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)); };
    // Two opposite corner pixels have the fill colour, so no outline is drawn over them. The
    // samples at x 41 and x 5 lie beside the bar and stay white.
    EXPECT_EQ(at(10, 10), wxColour(200, 10, 20));
    EXPECT_EQ(at(39, 19), wxColour(200, 10, 20));
    EXPECT_EQ(at(25, 15), wxColour(200, 10, 20));
    EXPECT_EQ(at(41, 15), wxColour(255, 255, 255));
    EXPECT_EQ(at(5, 15), wxColour(255, 255, 255));
}
