// The marquee's rows in the property inspector: the text's background and
// border rows with the six scrolling rows in "Misc", the rows shown for
// each fill mode, and what applying each row changes.

#include "objects/text/WebTextTestSupport.h"

#include "document/SpinRowEditor.h"
#include "objects/text/WebMarquee.h"

#include <wx/frame.h>
#include <wx/propgrid/advprops.h>
#include <wx/propgrid/manager.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace text_test;

namespace
{
// An inspector window for one marquee at a time. Populate has to come first, since the other
// helpers look up the rows it makes. Change then plays the part of a user's edit, and RowsOf tells
// which rows a category holds or shows. Row pointers do not survive another Populate, because it
// clears the page.
struct MarqueeInspector
{
    MarqueeInspector()
        : frame(new wxFrame(nullptr, wxID_ANY, "inspector", wxDefaultPosition, wxSize(400, 600)))
        , manager(new wxPropertyGridManager(frame, wxID_ANY, wxDefaultPosition, wxSize(400, 600)))
    {
        // Populate asks for page 0, so one page has to exist from the start.
        manager->AddPage("Properties");
        frame->Show();
    }
    // The manager is a child of the frame and goes with it, so it is not deleted separately.
    ~MarqueeInspector() { frame->Destroy(); }

    void Populate(CWebMarquee& marquee)
    {
        // Without this, a second Populate would meet the rows of the first.
        manager->GetPage(0)->Clear();
        marquee.PopulatePropertyGrid(manager->GetPage(0));
    }
    wxPropertyGrid* Grid() { return manager->GetGrid(); }
    // Finds categories as well as rows, and gives null for an unknown name. The test for rows that
    // must be absent relies on that.
    wxPGProperty* Row(const char* name) { return Grid()->GetPropertyByName(name); }
    // Writes the value into the row and hands the row straight to the marquee, without going
    // through a grid event. The result is whatever ApplyValue returns.
    bool Change(CWebMarquee& marquee, const char* name, const wxVariant& value)
    {
        wxPGProperty* row = Row(name);
        // A missing row is recorded as a failure here, because the false returned below is also
        // the normal answer of the marquee's own rows and would not stand out.
        EXPECT_NE(row, nullptr) << name;
        if (!row)
            return false;
        row->SetValue(value);
        return marquee.ApplyValue(row);
    }
    // Lists the direct children of a category in grid order, with the hidden ones left out on
    // request. An unknown category gives an empty list.
    std::vector<std::string> RowsOf(const char* category, bool shownOnly)
    {
        std::vector<std::string> rows;
        wxPGProperty* parent = Row(category);
        if (!parent)
            return rows;
        for (unsigned i = 0; i < parent->GetChildCount(); ++i)
        {
            wxPGProperty* row = parent->Item(i);
            if (!shownOnly || !row->HasFlag(wxPG_PROP_HIDDEN))
                rows.push_back(row->GetName().ToStdString());
        }
        return rows;
    }

    // Declared before the manager on purpose: members are initialised in this order, and the
    // manager needs the frame as its parent.
    wxFrame* frame;
    wxPropertyGridManager* manager;
};

using MarqueeRows = std::vector<std::string>;
} // namespace

// A new marquee: "BackgroundMode" alone in "Background", the four border
// rows, and the six scrolling rows with their values and limits; none of
// the text's own rows.
TEST(WebMarqueeInspector, RowsOfANewMarquee)
{
    REQUIRE_DISPLAY();
    TextOnPage site;
    auto* marquee = new CWebMarquee(wxRect(10, 10, 250, 40));
    site.doc.Add(site.page, marquee);
    MarqueeInspector inspector;
    inspector.Populate(*marquee);

    // A new marquee has fill mode 2, which needs no further row. The second list shows that the
    // other rows exist already and are merely hidden. The vectors are compared in order, so the
    // sequence of the rows counts too.
    EXPECT_EQ(inspector.RowsOf("Background", true), MarqueeRows({"BackgroundMode"}));
    EXPECT_EQ(inspector.RowsOf("Background", false),
              MarqueeRows({"BackgroundMode", "BackgroundColor", "BackgroundImage", "GradientColor", "GradientName",
                           "GradientStyle", "HorizontalAlignment", "Repeat", "VerticalAlignment"}));
    EXPECT_EQ(inspector.RowsOf("Border", true),
              MarqueeRows({"BorderColor", "BorderRadius", "BorderStyle", "BorderWidth"}));
    EXPECT_EQ(inspector.RowsOf("Misc", true),
              MarqueeRows({"Behaviour", "Direction", "Loop", "PauseOnMouseOver", "ScrollAmount", "ScrollDelay"}));
    for (const char* gone : {"Compatibility", "Defragment", "Overflow", "Image", "PublishAsImage", "ImageType",
                             "IncludeTextInAlt"})
        EXPECT_EQ(inspector.Row(gone), nullptr) << gone;

    // "Misc" is the last category and "ScrollDelay" the last row.
    wxPGProperty* misc = inspector.Row("Misc");
    ASSERT_NE(misc, nullptr);
    EXPECT_EQ(misc->GetHelpString(), "Miscellanious Properties.");
    wxPGProperty* last = nullptr;
    // Walks all rows, categories and hidden ones included, so the one left over at the end is
    // really the last in the grid.
    for (wxPropertyGridIterator it = inspector.Grid()->GetIterator(wxPG_ITERATE_ALL); !it.AtEnd(); ++it)
        last = *it;
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->GetName(), "ScrollDelay");

    EXPECT_EQ(inspector.Row("Behaviour")->GetValueAsString(), "Scroll");
    EXPECT_EQ(inspector.Row("Direction")->GetValueAsString(), "Left");
    // Zero stands for endless scrolling, as the help text of the row says.
    EXPECT_EQ(inspector.Row("Loop")->GetValue().GetLong(), 0);
    EXPECT_FALSE(inspector.Row("PauseOnMouseOver")->GetValue().GetBool());
    EXPECT_EQ(inspector.Row("ScrollAmount")->GetValue().GetLong(), 6);
    EXPECT_EQ(inspector.Row("ScrollDelay")->GetValue().GetLong(), 90);

    const struct
    {
        const char* row;
        const char* help;
    } helps[] = {
        {"Behaviour", "Specifies the behaviour of the text."},
        {"Direction", "Specifies the direction of scrolling."},
        {"Loop", "Number of times to repeat scrolling (0=Continuously)."},
        {"PauseOnMouseOver", "Specifies whether to pause scrolling on mouseover."},
        {"ScrollAmount", "Specifies the amount of movement (in pixels) between the successive displays."},
        {"ScrollDelay", "Specifies the delay (in milliseconds) between the successive displays that give the "
                        "impression of animation."},
    };
    for (const auto& h : helps)
        EXPECT_EQ(inspector.Row(h.row)->GetHelpString(), h.help) << h.row;
    for (const char* spin : {"Loop", "ScrollAmount", "ScrollDelay"})
    {
        wxPGProperty* row = inspector.Row(spin);
        EXPECT_EQ(row->GetAttribute(wxPG_ATTR_MIN).GetLong(), 0) << spin;
        EXPECT_EQ(row->GetAttribute(wxPG_ATTR_MAX).GetLong(), 999) << spin;
        // Compares pointers: the row must use the one shared spin editor, not merely a similar
        // one.
        EXPECT_EQ(row->GetEditorClass(), wxPGSpinRowEditor::Get()) << spin;
    }
    wxPGProperty* direction = inspector.Row("Direction");
    // Makes sure there are choices before labels are read by index. The index is also the stored
    // value, so 3 in m_direction means "Down", just as 2 in m_behaviour means "Alternate".
    ASSERT_NE(direction->GetChoices().GetCount(), 0u);
    EXPECT_EQ(direction->GetChoices().GetLabel(3), "Down");
    EXPECT_EQ(inspector.Row("Behaviour")->GetChoices().GetLabel(2), "Alternate");
}

// The fill mode decides the background rows; hidden rows keep their fields.
TEST(WebMarqueeInspector, BackgroundModeShowsItsRows)
{
    REQUIRE_DISPLAY();
    TextOnPage site;
    auto* marquee = new CWebMarquee(wxRect(10, 10, 250, 40));
    site.doc.Add(site.page, marquee);
    // Set while the image row is hidden, to see at the end that neither hiding nor showing the row
    // touches the field.
    marquee->BackgroundImage = "back.png";
    MarqueeInspector inspector;
    inspector.Populate(*marquee);

    const struct
    {
        int mode;
        MarqueeRows shown;
    } cases[] = {
        {0, {"BackgroundMode", "BackgroundColor"}},
        {1, {"BackgroundMode", "BackgroundImage", "HorizontalAlignment", "Repeat", "VerticalAlignment"}},
        {3, {"BackgroundMode", "BackgroundColor", "GradientColor", "GradientStyle"}},
        {4, {"BackgroundMode", "GradientName", "GradientStyle"}},
        {2, {"BackgroundMode"}},
    };
    // All modes run on the same grid, so each one also has to hide what the previous one showed.
    // Going from 3 to 4, for instance, both colour rows disappear, GradientName appears and
    // GradientStyle stays.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mode);
        EXPECT_FALSE(inspector.Change(*marquee, "BackgroundMode", wxVariant(long(c.mode))));
        EXPECT_EQ(marquee->BackgroundMode, c.mode);
        MarqueeRows shown = inspector.RowsOf("Background", true);
        // Both lists are sorted, so here only the set of visible rows matters and not their order.
        MarqueeRows sortedShown = shown;
        MarqueeRows expected = c.shown;
        std::sort(sortedShown.begin(), sortedShown.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(sortedShown, expected);
        // The fill mode may change rows in "Background" only; the other two categories keep their
        // full number.
        EXPECT_EQ(inspector.RowsOf("Misc", true).size(), 6u);
        EXPECT_EQ(inspector.RowsOf("Border", true).size(), 4u);
    }
    EXPECT_EQ(marquee->BackgroundImage, "back.png");

    // Populated again on a solid fill, the colour row shows at once.
    marquee->BackgroundMode = 0;
    // The mode was set on the field and not through its row, so the rows shown must come from the
    // marquee's state at the time of populating.
    inspector.Populate(*marquee);
    EXPECT_EQ(inspector.RowsOf("Background", true), MarqueeRows({"BackgroundMode", "BackgroundColor"}));
}

// Each own row writes its field and returns false; the published element
// follows. The base's rows return true.
TEST(WebMarqueeInspector, ApplyingRowsChangesTheMarquee)
{
    REQUIRE_DISPLAY();
    TextOnPage site;
    auto* marquee = new CWebMarquee(wxRect(10, 10, 250, 40));
    site.doc.Add(site.page, marquee);
    marquee->Buffer().Clear();
    AddParagraph(marquee->Buffer(), {{"news", Plain()}});
    MarqueeInspector inspector;
    inspector.Populate(*marquee);

    const struct
    {
        const char* row;
        wxVariant value;
        // Null for the border rows, because they are published in the style block and not as
        // attributes of the element. Their effect is checked after the loop.
        const char* published;
    } cases[] = {
        {"Direction", wxVariant(long(2)), " direction=\"up\""},
        {"Behaviour", wxVariant(long(1)), " behavior=\"slide\""},
        {"Loop", wxVariant(long(0)), " loop=\"0\""},
        {"Loop", wxVariant(long(12)), " loop=\"12\""},
        {"ScrollAmount", wxVariant(long(25)), " scrollamount=\"25\""},
        {"ScrollDelay", wxVariant(long(500)), " scrolldelay=\"500\""},
        {"PauseOnMouseOver", wxVariant(true), " onmouseover=\"this.stop()\" onmouseout=\"this.start()\""},
        {"BorderWidth", wxVariant(long(4)), nullptr},
        {"BorderStyle", wxVariant(long(2)), nullptr},
    };
    // The changes add up on one marquee. "Loop" comes twice: 0 must be written out as loop="0"
    // although a new marquee has that value anyway, and the later 12 is what remains.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.row);
        EXPECT_FALSE(inspector.Change(*marquee, c.row, c.value));
        if (c.published)
        {
            EXPECT_TRUE(marquee->GetHTMLCode(false).Contains(c.published)) << marquee->GetHTMLCode(false);
        }
    }
    // Checks the fields as well as the markup, since each row has to write to its own field and
    // leave the others alone.
    EXPECT_EQ(marquee->m_direction, 2);
    EXPECT_EQ(marquee->m_behaviour, 1);
    EXPECT_EQ(marquee->m_loop, 12);
    EXPECT_EQ(marquee->m_scrollAmount, 25);
    EXPECT_EQ(marquee->m_scrollDelay, 500);
    EXPECT_TRUE(marquee->m_pauseOnMouseOver);
    EXPECT_EQ(marquee->BorderWidth, 4);
    EXPECT_EQ(marquee->BorderStyle, 2);
    // Width 4 and style 2 together give a dashed line of 4px. The black is the border colour the
    // marquee started with, as no row has changed it yet.
    EXPECT_TRUE(marquee->GetCSS().Contains("   border: 4px #000000 dashed;\r\n"));

    // Switching the option off has to remove the handlers from the tag again.
    EXPECT_FALSE(inspector.Change(*marquee, "PauseOnMouseOver", wxVariant(false)));
    EXPECT_FALSE(marquee->GetHTMLCode(false).Contains("onmouseover"));

    // The radius drops the cached shadow; the colour row takes a colour.
    EXPECT_FALSE(inspector.Change(*marquee, "BorderRadius", wxVariant(long(6))));
    EXPECT_EQ(marquee->BorderRadius, 6);
    wxVariant red;
    // The colour is streamed into the variant because wxVariant has no constructor for it.
    red << wxColour(255, 0, 0);
    EXPECT_FALSE(inspector.Change(*marquee, "BorderColor", red));
    EXPECT_EQ(marquee->BorderColor, wxColour(255, 0, 0));

    // The base's row is the base's.
    EXPECT_TRUE(inspector.Change(*marquee, "Opacity", wxVariant(long(40))));
    EXPECT_EQ(marquee->Opacity, 40);

    // A row of another name changes nothing.
    wxStringProperty stray("Stray", wxPG_LABEL, "x");
    // The row is in no grid; only its name counts. False is also what a handled row returns, so
    // the result alone proves little, and the direction set earlier is checked as well.
    EXPECT_FALSE(marquee->ApplyValue(&stray));
    EXPECT_EQ(marquee->m_direction, 2);
}
