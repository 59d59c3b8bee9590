// Records of the kinds with sizes, borders, paddings, font sizes and delays
// at the limits of int, as a crafted project holds them: each field reads
// back held to its range, the object draws, and its page is written with no
// number that wrapped around. Under the sanitizer build the same cases show
// that no arithmetic on them overflows.

#include "document/ZelvanDoc.h"
#include "document/ZelvanPageItem.h"
#include "foundation/ArchivedBounds.h"
#include "foundation/FileVersions.h"
#include "objects/containers/WebLayer.h"
#include "objects/forms/WebButton.h"
#include "objects/forms/WebEditbox.h"
#include "objects/graphics/DrawLine.h"
#include "objects/graphics/WebLogo.h"
#include "objects/graphics/WebShape.h"
#include "objects/images/WebImage.h"
#include "objects/media/WebAudioVideo.h"
#include "objects/media/WebPhotoAlbum.h"
#include "objects/media/WebPhotoGallery.h"
#include "objects/media/WebSlideShow.h"
#include "objects/menus/WebGoMenu.h"
#include "objects/menus/WebMenuBar.h"
#include "objects/menus/WebSlideMenu.h"
#include "objects/text/WebMarquee.h"
#include "support/RecordArchive.h"
#include "support/ScratchEnvironment.h"
#include "support/TestSupport.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <regex>
#include <string>

namespace
{
// The fields of one kind that a crafted record sets, and what they must read
// back as.
struct CraftedCase
{
    // Shown in the trace of a failure, together with the value being tried.
    const char* what;
    // Returns a new object that the caller must take over. The test calls it twice per value, for
    // the object that is stored and for the one that is read back.
    std::function<CZelvanObject*()> make;
    // Writes one value into all the fields under test, on the object that will be stored.
    std::function<void(CZelvanObject&, int)> set;
    // Checks the ranges on the object that was read back, not on the one that was set.
    std::function<void(CZelvanObject&)> check;
};

// Gives each kind the same small starting rectangle, so a field that a case leaves alone keeps an
// ordinary value.
template <class Kind>
CZelvanObject* MakeKind()
{
    return new Kind(wxRect(10, 10, 120, 60));
}

// The button's constructor takes a second argument, so the general template would not compile for
// it.
template <>
CZelvanObject* MakeKind<CWebButton>()
{
    return new CWebButton(wxRect(10, 10, 120, 60), 0);
}

// Wraps functions written for one kind so that cases of different kinds fit in one table. The
// static_cast holds because make, set and check come from the same Kind; a case must not be put
// together from the functions of two kinds.
template <class Kind>
CraftedCase Crafted(const char* what, std::function<void(Kind&, int)> set, std::function<void(Kind&)> check)
{
    return {what, MakeKind<Kind>,
            [set](CZelvanObject& object, int value) { set(static_cast<Kind&>(object), value); },
            [check](CZelvanObject& object) { check(static_cast<Kind&>(object)); }};
}

// Both ends are allowed values. The do/while makes the two checks one statement, so the macro can
// be the body of a for without braces. The field is evaluated twice, so it must have no side
// effects.
#define EXPECT_WITHIN(field, low, high) \
    do                                  \
    {                                   \
        EXPECT_GE(field, low);          \
        EXPECT_LE(field, high);         \
    } while (0)

// Short names for the bounds that recur in the table. Sizes are mostly checked from 0 up to the
// bound, offsets from minus the bound to plus the bound.
const int Spacing = MaxArchivedSpacing;
const int FontSize = MaxArchivedFontSize;
const int Side = MaxArchivedCoordinate;

// One entry per kind, or per group of fields of a kind. A field belongs in both functions of its
// entry: set without a check it is only drawn and published, checked without being set it merely
// shows its default. The switches set beside the numbers turn on features that use them.
std::vector<CraftedCase> CraftedCases()
{
    return {
        Crafted<CWebImage>(
            "object rectangle and shadow",
            [](CWebImage& o, int v) {
                // With INT_MAX in all four places even the right edge, x + width, would overflow
                // an int, so the rectangle has to be held before anything computes with it.
                o.Rect = wxRect(v, v, v, v);
                o.BorderRadius = o.BoxShadowBlur = o.BoxShadowOffsetX = o.BoxShadowOffsetY = v;
                o.BorderWidth = v;
            },
            [](CWebImage& o) {
                // Width and height are checked against the same signed range as the position, so
                // this case doesn't demand that a negative size becomes 0.
                for (int side : {o.Rect.x, o.Rect.y, o.Rect.width, o.Rect.height})
                    EXPECT_WITHIN(side, -Side, Side);
                EXPECT_WITHIN(o.BorderRadius, 0, Spacing);
                EXPECT_WITHIN(o.BoxShadowBlur, 0, MaxArchivedBlur);
                EXPECT_WITHIN(o.BoxShadowOffsetX, -Spacing, Spacing);
                EXPECT_WITHIN(o.BoxShadowOffsetY, -Spacing, Spacing);
                EXPECT_WITHIN(o.BorderWidth, 0, Spacing);
            }),
        Crafted<CWebSlideShow>(
            "slide show",
            [](CWebSlideShow& o, int v) {
                o.Delay = o.EffectLength = o.BorderWidth = o.Speed = o.Spacing = v;
                // A show with an effect, so that the effect length has a part in the script as
                // well as the delay.
                o.Effect = 1;
            },
            [](CWebSlideShow& o) {
                EXPECT_WITHIN(o.Delay, 0, MaxArchivedDelay);
                EXPECT_WITHIN(o.EffectLength, 0, MaxArchivedDelay);
                EXPECT_WITHIN(o.BorderWidth, 0, Spacing);
                EXPECT_WITHIN(o.Speed, 0, MaxArchivedDelay);
                EXPECT_WITHIN(o.Spacing, 0, Spacing);
            }),
        Crafted<CWebSlideMenu>(
            "slide menu",
            [](CWebSlideMenu& o, int v) {
                o.MenuBorderWidth = o.FontSize = v;
                // Going through pointers changes the object's own four spacings; a list of the
                // structs themselves would hold copies.
                for (auto* s : {&o.ItemPadding, &o.ItemMargin, &o.HeaderPadding, &o.HeaderMargin})
                    s->Left = s->Right = s->Top = s->Bottom = v;
            },
            [](CWebSlideMenu& o) {
                EXPECT_WITHIN(o.MenuBorderWidth, 0, Spacing);
                EXPECT_WITHIN(o.FontSize, 0, FontSize);
                for (auto* s : {&o.ItemPadding, &o.ItemMargin, &o.HeaderPadding, &o.HeaderMargin})
                    for (int side : {s->Left, s->Right, s->Top, s->Bottom})
                        EXPECT_WITHIN(side, 0, Spacing);
            }),
        Crafted<CWebPhotoAlbum>(
            "photo album",
            [](CWebPhotoAlbum& o, int v) {
                o.Columns = o.Rows = v;
                o.ThumbnailWidth = o.ThumbnailHeight = o.LargeImageWidth = o.LargeImageHeight = v;
                o.CellPadding = o.CellSpacing = o.TitleFontSize = o.DescriptionFontSize = v;
            },
            [](CWebPhotoAlbum& o) {
                // Columns and rows have a bound of their own, as they are counts of cells and not
                // pixels. Each may also read back as 0, so drawing and publishing must cope with
                // an empty grid.
                EXPECT_WITHIN(o.Columns, 0, MaxArchivedGridCount);
                EXPECT_WITHIN(o.Rows, 0, MaxArchivedGridCount);
                for (int side : {o.ThumbnailWidth, o.ThumbnailHeight, o.LargeImageWidth, o.LargeImageHeight})
                    EXPECT_WITHIN(side, 0, Side);
                EXPECT_WITHIN(o.CellPadding, 0, Spacing);
                EXPECT_WITHIN(o.CellSpacing, 0, Spacing);
                EXPECT_WITHIN(o.TitleFontSize, 0, FontSize);
                EXPECT_WITHIN(o.DescriptionFontSize, 0, FontSize);
            }),
        Crafted<CWebPhotoGallery>(
            "photo gallery",
            [](CWebPhotoGallery& o, int v) {
                o.Columns = o.CellPadding = o.CellSpacing = o.FrameBorderWidth = o.FontSize = v;
                o.ThumbnailWidth = o.ThumbnailHeight = v;
                // One entry in the form path|title, so that the thumbnail and cell sizes are used
                // for a picture and not just for an empty gallery.
                o.Images.Add("/tmp/crafted-photo.jpg|Title");
            },
            [](CWebPhotoGallery& o) {
                EXPECT_WITHIN(o.Columns, 0, MaxArchivedGridCount);
                EXPECT_WITHIN(o.CellPadding, 0, Spacing);
                EXPECT_WITHIN(o.CellSpacing, 0, Spacing);
                EXPECT_WITHIN(o.FrameBorderWidth, 0, Spacing);
                EXPECT_WITHIN(o.FontSize, 0, FontSize);
                // The lower end is -1 here, while the album's thumbnail sizes stop at 0: a gallery
                // may read back -1, and code using these sizes must allow for it.
                EXPECT_WITHIN(o.ThumbnailWidth, -1, Side);
                EXPECT_WITHIN(o.ThumbnailHeight, -1, Side);
            }),
        Crafted<CWebGoMenu>(
            "go menu", [](CWebGoMenu& o, int v) { o.fontSize = o.BorderWidth = v; },
            [](CWebGoMenu& o) {
                EXPECT_WITHIN(o.fontSize, 0, FontSize);
                EXPECT_WITHIN(o.BorderWidth, 0, Spacing);
            }),
        Crafted<CWebEditbox>(
            "edit box", [](CWebEditbox& o, int v) { o.fontSize = o.BorderWidth = v; },
            [](CWebEditbox& o) {
                EXPECT_WITHIN(o.fontSize, 0, FontSize);
                EXPECT_WITHIN(o.BorderWidth, 0, Spacing);
            }),
        Crafted<CWebButton>(
            "button and its validation bubble",
            [](CWebButton& o, int v) {
                o.fontSize = o.BorderWidth = v;
                o.validationMode = 1;
                // The bubble's own font size and offsets are stored with the button, so they need
                // the same limits as the button's fields. The offsets may be negative, the font
                // size may not.
                o.bubbleStyle.m_fontSize = o.bubbleStyle.m_offsetX = o.bubbleStyle.m_offsetY = v;
            },
            [](CWebButton& o) {
                EXPECT_WITHIN(o.fontSize, 0, FontSize);
                EXPECT_WITHIN(o.BorderWidth, 0, Spacing);
                EXPECT_WITHIN(o.bubbleStyle.m_fontSize, 0, FontSize);
                EXPECT_WITHIN(o.bubbleStyle.m_offsetX, -Spacing, Spacing);
                EXPECT_WITHIN(o.bubbleStyle.m_offsetY, -Spacing, Spacing);
            }),
        Crafted<CWebLayer>(
            "sticky layer",
            [](CWebLayer& o, int v) {
                // The offsets and the delay belong to the sticky mode, so the layer is put in it
                // before it is drawn and published.
                o.Mode = CWebLayer::ModeSticky;
                o.StickyOffsetX = o.StickyOffsetY = o.StickyDelay = v;
            },
            [](CWebLayer& o) {
                EXPECT_WITHIN(o.StickyOffsetX, -Spacing, Spacing);
                EXPECT_WITHIN(o.StickyOffsetY, -Spacing, Spacing);
                EXPECT_WITHIN(o.StickyDelay, 0, MaxArchivedDelay);
            }),
        Crafted<CWebAudioVideo>(
            "audio and video",
            [](CWebAudioVideo& o, int v) {
                o.ControlSpacing = o.ControlBarHeight = o.VolumeLength = o.SliderHeight = o.Volume = v;
            },
            [](CWebAudioVideo& o) {
                for (int size : {o.ControlSpacing, o.ControlBarHeight, o.VolumeLength, o.SliderHeight})
                    EXPECT_WITHIN(size, 0, Spacing);
                // Volume has the fixed range 0 to 100 instead of the general spacing bound that
                // the four sizes above share.
                EXPECT_WITHIN(o.Volume, 0, 100);
            }),
        Crafted<CWebMenuBar>(
            "menu bar",
            [](CWebMenuBar& o, int v) {
                o.FontSize = v;
                // The loop variables are references, here and for the paddings, so the values land
                // in the object's own arrays and each element is covered whatever the arrays'
                // lengths.
                for (auto& style : o.Styles)
                    style.BorderWidth = v;
                for (auto& padding : o.Padding)
                    padding.Left = padding.Right = padding.Top = padding.Bottom = v;
                o.ButtonSize = wxSize(v, v);
            },
            [](CWebMenuBar& o) {
                EXPECT_WITHIN(o.FontSize, 0, FontSize);
                for (auto& style : o.Styles)
                    EXPECT_WITHIN(style.BorderWidth, 0, Spacing);
                for (auto& padding : o.Padding)
                    for (int side : {padding.Left, padding.Right, padding.Top, padding.Bottom})
                        EXPECT_WITHIN(side, 0, Spacing);
                EXPECT_WITHIN(o.ButtonSize.x, 0, Side);
                EXPECT_WITHIN(o.ButtonSize.y, 0, Side);
            }),
        Crafted<CWebShape>(
            "shape",
            [](CWebShape& o, int v) {
                o.ShapeBorderWidth = o.CornerRadius = o.ShadowOffsetX = o.ShadowOffsetY = o.ShadowBlur = v;
                // The number of star points is held like a size. An unheld count would set how
                // many points the outline gets, not just how large it is.
                o.StarRadius = o.StarPoints = v;
                o.ShadowEnabled = true;
            },
            [](CWebShape& o) {
                for (int size : {o.ShapeBorderWidth, o.CornerRadius, o.StarRadius, o.StarPoints})
                    EXPECT_WITHIN(size, 0, Spacing);
                EXPECT_WITHIN(o.ShadowBlur, 0, MaxArchivedBlur);
                EXPECT_WITHIN(o.ShadowOffsetX, -Spacing, Spacing);
                EXPECT_WITHIN(o.ShadowOffsetY, -Spacing, Spacing);
            }),
        Crafted<CDrawLine>(
            "line",
            [](CDrawLine& o, int v) {
                o.LineWidth = o.ArrowStartSize = o.ArrowEndSize = v;
                // Only the start point is set; the end point keeps its ordinary value. The line
                // therefore spans nearly the whole coordinate range when it is drawn, and its box
                // is worked out from two very different points.
                o.StartPoint = wxPoint(v, v);
            },
            [](CDrawLine& o) {
                for (int size : {o.LineWidth, o.ArrowStartSize, o.ArrowEndSize})
                    EXPECT_WITHIN(size, 0, Spacing);
                EXPECT_WITHIN(o.StartPoint.x, -Side, Side);
                EXPECT_WITHIN(o.StartPoint.y, -Side, Side);
            }),
        Crafted<CWebLogo>(
            "logo",
            [](CWebLogo& o, int v) {
                o.TextOffsetX = o.TextOffsetY = o.BorderOffset = o.LogoBorderWidth = v;
                o.TextShadowOffsetX = o.TextShadowOffsetY = o.ShadowOpacity = o.ShadowBlur = v;
                o.ReflectionAmount = o.ReflectionOffset = v;
                // Shadow and reflection are switched on so that drawing has reason to use the
                // offsets, blur and amounts set above.
                o.ShadowEnabled = o.ReflectionEnabled = true;
            },
            [](CWebLogo& o) {
                for (int offset : {o.TextOffsetX, o.TextOffsetY, o.BorderOffset, o.TextShadowOffsetX,
                                   o.TextShadowOffsetY, o.ReflectionOffset})
                    EXPECT_WITHIN(offset, -Spacing, Spacing);
                EXPECT_WITHIN(o.LogoBorderWidth, 0, Spacing);
                // Opacity is held to 0 to 255, the range of an alpha byte.
                EXPECT_WITHIN(o.ShadowOpacity, 0, 255);
                EXPECT_WITHIN(o.ShadowBlur, 0, MaxArchivedBlur);
                // The logo's reflection amount goes up to 255, while the image's further down
                // stops at 100. The two fields share a name but not a range.
                EXPECT_WITHIN(o.ReflectionAmount, 0, 255);
            }),
        Crafted<CWebImage>(
            "image shadow, reflection and watermark",
            [](CWebImage& o, int v) {
                o.ShadowOffsetX = o.ShadowOffsetY = o.ShadowOpacity = o.ShadowBlur = o.ReflectionAmount = v;
                o.WaterMarkOpacity = o.WaterMarkFontSize = o.WaterMarkHorizontalOffset = o.WaterMarkVerticalOffset = v;
                o.ShadowEnabled = o.ReflectionEnabled = true;
                // A watermark type and a text are given, so that the font size, opacity and
                // offsets apply to a mark that is there to be drawn.
                o.WaterMarkType = 1;
                o.WaterMarkText = "Mark";
            },
            [](CWebImage& o) {
                EXPECT_WITHIN(o.ShadowOffsetX, -Spacing, Spacing);
                EXPECT_WITHIN(o.ShadowOffsetY, -Spacing, Spacing);
                EXPECT_WITHIN(o.ShadowOpacity, 0, 255);
                EXPECT_WITHIN(o.ShadowBlur, 0, MaxArchivedBlur);
                // Held to 100, unlike the shadow opacity beside it, which may reach 255.
                EXPECT_WITHIN(o.ReflectionAmount, 0, 100);
                EXPECT_WITHIN(o.WaterMarkOpacity, 0, 255);
                EXPECT_WITHIN(o.WaterMarkFontSize, 0, FontSize);
                EXPECT_WITHIN(o.WaterMarkHorizontalOffset, -Spacing, Spacing);
                EXPECT_WITHIN(o.WaterMarkVerticalOffset, -Spacing, Spacing);
            }),
        Crafted<CWebMarquee>(
            "marquee", [](CWebMarquee& o, int v) { o.m_scrollDelay = o.m_scrollAmount = o.BorderWidth = v; },
            [](CWebMarquee& o) {
                // Delay and amount sit side by side but have different bounds: the delay is held
                // as a time, the amount as a distance.
                EXPECT_WITHIN(o.m_scrollDelay, 0, MaxArchivedDelay);
                EXPECT_WITHIN(o.m_scrollAmount, 0, Spacing);
                EXPECT_WITHIN(o.BorderWidth, 0, Spacing);
            }),
    };
}

// Every number in the text that an int arithmetic could have wrapped: ten
// digits or more, with or without a sign.
std::string WrappedNumbers(const std::string& text)
{
    // The limits of int, 2147483647 and -2147483648, have ten digits, so results that wrapped to
    // near either limit are caught. A number that wrapped to nine digits or fewer is not, and a
    // legitimate ten-digit number in the page would be reported.
    static const std::regex tooLong("-?[0-9]{10,}");
    std::string found;
    // The matches are joined into one string, so comparing it with "" prints the numbers found
    // when the check fails.
    for (auto it = std::sregex_iterator(text.begin(), text.end(), tooLong); it != std::sregex_iterator(); ++it)
        found += it->str() + " ";
    return found;
}
} // namespace

// Each kind's fields at the limits of int: read back within their ranges,
// drawn, and written into a page without a wrapped number.
TEST(CraftedNumbers, FieldsAtTheLimitsReadHeldDrawAndPublish)
{
    REQUIRE_DISPLAY();
    for (const CraftedCase& c : CraftedCases())
    {
        // INT_MAX overflows when anything is added, INT_MAX - 1 only when more than 1 is, and
        // INT_MIN also when it is negated or its absolute value is taken.
        for (int value : {INT_MAX, INT_MAX - 1, INT_MIN})
        {
            SCOPED_TRACE(std::string(c.what) + " at " + std::to_string(value));
            std::unique_ptr<CZelvanObject> crafted(c.make());
            c.set(*crafted, value);
            // The record is written and read with the same body version, so both sides agree on
            // which fields it has and in what order.
            const ArchiveBytes::Bytes record = StoreRecord(*crafted, BodyVersionCurrent);

            // Each value gets a new document, so names and pages left by an earlier case can't
            // affect this one.
            CZelvanDoc doc;
            wxString pageName = "index";
            CZelvanPageItem* page = doc.FindPageID(doc.AddPage(pageName, -1));
            // No smart pointer here, unlike the crafted object: it is handed to the page by Add,
            // and nothing in the test deletes it.
            CZelvanObject* read = c.make();
            doc.Add(page, read);
            ASSERT_TRUE(LoadRecord(record, *read, BodyVersionCurrent));
            // The record was read with a document of its own.
            read->Document = &doc;
            read->Name = "Crafted";
            // The ranges are checked before drawing and publishing, so the values seen are those
            // the reading produced.
            c.check(*read);

            wxBitmap picture(200, 150);
            {
                // The inner block ends the device context before the bitmap goes, since a bitmap
                // must not be destroyed while it is selected into a context.
                wxMemoryDC dc(picture);
                read->Draw(&dc);
            }
            // Made anew in each round, so the index.html read below can't be one left by an
            // earlier value.
            ScratchFolder out{"orvelle-crafted-numbers"};
            wxString folder = out.W() + "/";
            ASSERT_TRUE(doc.GeneratePage(nullptr, page, false, 0, folder, false, nullptr));
            const std::string html = ReadFile(out.Path() / "index.html");
            // The closing tag shows that the page was written to its end. Without it, a page cut
            // short before the object's markup would pass the search for wrapped numbers.
            EXPECT_NE(html.find("</html>"), std::string::npos);
            EXPECT_EQ(WrappedNumbers(html), "");
        }
    }
}

// A slide show's delay and effect length at the limits of int publish an
// interval that is positive and within the bound of the two.
TEST(CraftedNumbers, SlideShowIntervalIsPositiveAndBounded)
{
    REQUIRE_DISPLAY();
    // No effect, a slide, and Ken Burns (19), whose interval is the longer of the two.
    for (int effect : {0, 1, 19})
    {
        // The second and third values are the same number: INT_MAX / 1000 + 1 is 2147484, the
        // smallest count whose product with 1000, 2147484000, no longer fits in an int. INT_MAX
        // stands for the far end of the range.
        for (int value : {INT_MAX, INT_MAX / 1000 + 1, 2147484})
        {
            SCOPED_TRACE(std::to_string(effect) + " at " + std::to_string(value));
            CWebSlideShow crafted(wxRect(0, 0, 200, 100));
            crafted.Name = "Show";
            crafted.Type = SlideShowSequence;
            crafted.Effect = effect;
            crafted.Delay = crafted.EffectLength = value;
            // The script is taken from this second show, whose numbers passed through the reading.
            // The crafted one still holds the raw values.
            CWebSlideShow read(wxRect(0, 0, 200, 100));
            ASSERT_TRUE(LoadRecord(StoreRecord(crafted, BodyVersionCurrent), read, BodyVersionCurrent));
            const std::string script = read.GetDocumentReadyScript().ToStdString();
            std::smatch interval;
            // The pattern accepts a minus sign, so an interval that wrapped to a negative number
            // is matched and reported by the check below. The match refers to characters of
            // script, which is why the script is kept in a named string.
            ASSERT_TRUE(std::regex_search(script, interval, std::regex("interval: (-?[0-9]+)"))) << script;
            const long long ms = std::stoll(interval[1]);
            EXPECT_GT(ms, 0);
            // The delay and the effect length are each held to MaxArchivedDelay. Their sum times
            // 1000 gives the limit of 2000 times that bound, computed as long long so that the
            // test's own product can't overflow.
            EXPECT_LE(ms, 2000LL * MaxArchivedDelay);
            std::smatch length;
            ASSERT_TRUE(std::regex_search(script, length, std::regex("effectlength: (-?[0-9]+)"))) << script;
            // Zero is allowed for the effect length, but not for the interval above: a change may
            // take no time, while the show still needs a wait between pictures.
            EXPECT_GE(std::stoll(length[1]), 0);
            EXPECT_LE(std::stoll(length[1]), 1000LL * MaxArchivedDelay);
        }
    }
}
