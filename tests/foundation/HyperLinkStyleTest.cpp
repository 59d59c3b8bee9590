/*
 * Pins the defaults, the copying and the stored byte layout of CHyperLinkStyle. One filled sample
 * serves the copy, byte, round-trip and array tests, and helpers gather its colours and flags into
 * vectors so that one comparison covers a whole group. The expected bytes are put together item by
 * item and compared with what StoreRecord gives, so a changed field order shows even when writing
 * and reading still agree with each other. The last test cuts a record short to see which fields
 * keep their defaults.
 */
#include "foundation/HyperLinkStyle.h"

#include "foundation/wxSerialize.h"

#include "support/ArchiveBytes.h"
#include "support/LogCapture.h"
#include "support/RecordArchive.h"
#include "support/TestSupport.h"

#include <wx/mstream.h>

#include <cstdint>
#include <string>
#include <vector>

namespace
{
using Bytes = std::vector<std::uint8_t>;

using ArchiveBytes::ItemBytes;

// Text colours first, then backgrounds, each as link, visited, active, hover. The stored record
// uses the same order.
std::vector<wxColour> Colours(const CHyperLinkStyle& s)
{
    return {s.LinkColor,      s.VisitedColor,      s.ActiveColor,      s.HoverColor,
            s.LinkBackground, s.VisitedBackground, s.ActiveBackground, s.HoverBackground};
}

// Bold, italic, underline, with four states each. The defaults test relies on this order when it
// expects only the last four to be true.
std::vector<bool> Flags(const CHyperLinkStyle& s)
{
    return {s.LinkBold,      s.VisitedBold,      s.ActiveBold,      s.HoverBold,
            s.LinkItalic,    s.VisitedItalic,    s.ActiveItalic,    s.HoverItalic,
            s.LinkUnderline, s.VisitedUnderline, s.ActiveUnderline, s.HoverUnderline};
}

// The equality that the other tests rest on. A field added to the class has to be added here or to
// the helpers above, or its loss in a copy or an archive would go unnoticed.
void ExpectEqualStyles(const CHyperLinkStyle& a, const CHyperLinkStyle& b)
{
    EXPECT_EQ(a.Name, b.Name);
    EXPECT_EQ(Colours(a), Colours(b));
    EXPECT_EQ(Flags(a), Flags(b));
    EXPECT_EQ(a.ReservedList, b.ReservedList);
}

// Every field changed; only the hover background stays unset.
CHyperLinkStyle MakeFilledLinkStyle()
{
    CHyperLinkStyle style;
    style.Name = "menu";
    style.LinkColor = wxColour(1, 2, 3);
    style.VisitedColor = wxColour(4, 5, 6);
    style.ActiveColor = wxColour(7, 8, 9);
    style.HoverColor = wxColour(10, 11, 12);
    style.LinkBackground = wxColour(13, 14, 15);
    style.VisitedBackground = wxColour(16, 17, 18);
    style.ActiveBackground = wxColour(19, 20, 21);
    // Bold goes to link and active, italic to visited and hover, so exchanging the two groups
    // would show in a comparison.
    style.LinkBold = true;
    style.ActiveBold = true;
    style.VisitedItalic = true;
    style.HoverItalic = true;
    // Underlining is on by default, so false is the value that differs.
    style.LinkUnderline = false;
    style.HoverUnderline = false;
    style.ReservedList.Add("one");
    style.ReservedList.Add("two");
    return style;
}
} // namespace

TEST(HyperLinkStyle, Defaults)
{
    const CHyperLinkStyle style;
    EXPECT_TRUE(style.Name.empty());
    EXPECT_EQ(style.LinkColor, wxColour(0, 0, 255));
    EXPECT_EQ(style.VisitedColor, wxColour(128, 0, 128));
    EXPECT_EQ(style.ActiveColor, wxColour(255, 0, 0));
    EXPECT_EQ(style.HoverColor, wxColour(0, 0, 255));
    for (const wxColour* colour : {&style.LinkColor, &style.VisitedColor, &style.ActiveColor,
                                   &style.HoverColor})
        EXPECT_EQ(colour->Alpha(), wxALPHA_OPAQUE);
    // An unset background is the null colour, not white or some other real one.
    for (const wxColour* colour : {&style.LinkBackground, &style.VisitedBackground,
                                   &style.ActiveBackground, &style.HoverBackground})
        EXPECT_EQ(*colour, wxNullColour);
    EXPECT_EQ(Flags(style), std::vector<bool>({false, false, false, false, false, false, false,
                                               false, true, true, true, true}));
    EXPECT_TRUE(style.ReservedList.IsEmpty());

    EXPECT_EQ(style.GetClassInfo()->GetClassName(), wxString("CHyperLinkStyle"));
    // Creation by name goes through the run-time class information of wxWidgets, which works only
    // while the class is registered there. The cast then confirms the real type, and the caller
    // owns the object.
    wxObject* created = wxCreateDynamicObject("CHyperLinkStyle");
    ASSERT_NE(created, nullptr);
    EXPECT_NE(wxDynamicCast(created, CHyperLinkStyle), nullptr);
    delete created;
}

TEST(HyperLinkStyle, CopiesAreIndependent)
{
    const CHyperLinkStyle source = MakeFilledLinkStyle();
    CHyperLinkStyle copy(source);
    ExpectEqualStyles(copy, source);
    // Changes the copy and then looks at the source; a list shared between the two would show as a
    // third entry there.
    copy.Name = "other";
    copy.HoverColor = wxNullColour;
    copy.VisitedBold = true;
    copy.ReservedList.Add("three");
    EXPECT_EQ(source.Name, "menu");
    EXPECT_EQ(source.HoverColor, wxColour(10, 11, 12));
    EXPECT_FALSE(source.VisitedBold);
    EXPECT_EQ(source.ReservedList.size(), 2u);

    CHyperLinkStyle assigned;
    assigned = source;
    ExpectEqualStyles(assigned, source);
    // Assigning through a reference avoids the compiler's warning about plain self-assignment. The
    // contents must survive it, the list included.
    CHyperLinkStyle& self = assigned;
    EXPECT_EQ(&(assigned = self), &assigned);
    ExpectEqualStyles(assigned, source);
}

TEST(HyperLinkStyle, ArchiveBytes)
{
    CHyperLinkStyle filled = MakeFilledLinkStyle();
    // The layout is the name, eight colours, twelve flags in the order of Flags(), then the list.
    // The unset hover background still takes an item of its own, so the fields after it keep their
    // place.
    ItemBytes expected;
    expected.Str("menu")
        .Color(1, 2, 3).Color(4, 5, 6).Color(7, 8, 9).Color(10, 11, 12)
        .Color(13, 14, 15).Color(16, 17, 18).Color(19, 20, 21).NoColor()
        .Bool(true).Bool(false).Bool(true).Bool(false)
        .Bool(false).Bool(true).Bool(false).Bool(true)
        .Bool(false).Bool(true).Bool(true).Bool(false)
        .List({"one", "two"});
    EXPECT_EQ(StoreRecord(filled), expected.Get());

    CHyperLinkStyle fresh;
    ItemBytes defaults;
    defaults.Str("").Color(0, 0, 255).Color(128, 0, 128).Color(255, 0, 0).Color(0, 0, 255)
        .NoColor().NoColor().NoColor().NoColor();
    // Eight false values for bold and italic, then four true ones for underline.
    for (int i = 0; i < 8; ++i)
        defaults.Bool(false);
    for (int i = 0; i < 4; ++i)
        defaults.Bool(true);
    defaults.List({});
    EXPECT_EQ(StoreRecord(fresh), defaults.Get());
}

TEST(HyperLinkStyle, RoundTrip)
{
    CHyperLinkStyle filled = MakeFilledLinkStyle();
    CHyperLinkStyle read;
    ASSERT_TRUE(LoadRecord(StoreRecord(filled), read));
    ExpectEqualStyles(read, filled);
    // An unset colour must come back unset, not as black.
    EXPECT_FALSE(read.HoverBackground.IsOk());
    EXPECT_EQ(read.LinkBackground, wxColour(13, 14, 15));
    EXPECT_EQ(read.ReservedList.size(), 2u);
    EXPECT_EQ(read.ReservedList[1], "two");

    // Alpha is not stored: a set colour comes back opaque.
    CHyperLinkStyle translucent;
    translucent.LinkBackground = wxColour(50, 60, 70, 80);
    CHyperLinkStyle back;
    ASSERT_TRUE(LoadRecord(StoreRecord(translucent), back));
    EXPECT_EQ(back.LinkBackground, wxColour(50, 60, 70));
    EXPECT_EQ(back.LinkBackground.Alpha(), wxALPHA_OPAQUE);
}

TEST(HyperLinkStyle, ArraysAndTruncatedBody)
{
    CArrayHyperLinkStyle styles;
    styles.Add(MakeFilledLinkStyle());
    styles.Add(CHyperLinkStyle());

    wxMemoryOutputStream out;
    {
        // The second argument is 1 for storing and 0 for loading. The block ends the archive
        // before the bytes are taken from the stream.
        wxSerialize archive(out, 1);
        ASSERT_TRUE(SerializeObjectArray(archive, styles));
    }
    Bytes all(out.GetLength());
    out.CopyTo(all.data(), all.size());
    {
        wxMemoryInputStream in(all.data(), all.size());
        wxSerialize archive(in, 0);
        CArrayHyperLinkStyle read;
        ASSERT_TRUE(SerializeObjectArray(archive, read));
        // Stops the test here on a wrong count, since the next lines index both entries.
        ASSERT_EQ(read.GetCount(), 2u);
        ExpectEqualStyles(read[0], styles[0]);
        ExpectEqualStyles(read[1], styles[1]);
    }

    // Cut after the name and the first colour: the rest keeps the defaults.
    CHyperLinkStyle filled = MakeFilledLinkStyle();
    Bytes body = StoreRecord(filled);
    ItemBytes head;
    // Built only for its length: the filled record is cut exactly behind LinkColor.
    head.Str("menu").Color(1, 2, 3);
    body.resize(head.Get().size());
    // Has to exist before the load, so that the error is caught here.
    LogCapture log;
    CHyperLinkStyle read;
    EXPECT_FALSE(LoadRecord(body, read));
    EXPECT_EQ(read.Name, "menu");
    EXPECT_EQ(read.LinkColor, wxColour(1, 2, 3));
    // The sample holds (4, 5, 6) here, so the default shows that nothing beyond the cut was taken
    // over.
    EXPECT_EQ(read.VisitedColor, wxColour(128, 0, 128));
    EXPECT_TRUE(read.LinkUnderline);
    EXPECT_TRUE(read.ReservedList.IsEmpty());
    // One error for the whole failed load, not one for each field that could not be read.
    EXPECT_EQ(log.Errors().size(), 1u);
}
