// The image object's model: defaults, its record byte for byte with the body
// version that gates the base fields, crafted records, copies, assets and
// links, and the loading of a newly chosen picture.

#include "objects/images/ImageTestSupport.h"
#include "support/ArchiveBytes.h"
#include "support/ObjectBaseExtras.h"
#include "support/LogCapture.h"
#include "support/RecordArchive.h"

#include "document/ObjectKindRegistry.h"
#include "foundation/FileVersions.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>

#include <initializer_list>

using ArchiveBytes::ItemBytes;

namespace
{
// The base part of an object's record alone.
struct BaseRecordOf
{
    // A reference, so the wrapped object must outlive the wrapper. The class-qualified call below
    // bypasses virtual dispatch: even for a CWebImage only the base part of the record is stored,
    // which gives the tests the exact bytes that precede the image's own items.
    CZelvanObject& object;
    bool Serialize(wxSerialize& archive) { return object.CZelvanObject::Serialize(archive); }
};

// An image with a distinct value in every stored field.
void FillImage(CWebImage& image)
{
    // Rect and Name belong to the base record; the fields after them are the image's own items.
    // OwnItems repeats the colours and the effect list as literals, so a change to those values
    // here has to be made there too.
    image.Rect = wxRect(5, 6, 70, 80);
    image.Name = "Image7";
    image.FileName = "/pictures/photo.jpg";
    image.ReservedValue1 = 4;
    image.AlternateText = "A \"cat\"";
    image.BorderWidth = 2;
    image.Link = "http://example.com/";
    image.LinkTarget = "_blank";
    image.ReservedValue2 = 7;
    image.ReservedValue3 = 8;
    image.BorderColor = wxColour(1, 2, 3);
    image.Title = "tip";
    image.InsideAnchorHTML = "rel=\"x\"";
    image.ImageName = "img0003.png";
    // The three effects are stored in three different shapes: type 10 is its type number alone,
    // type 60 carries numbers, two colours and a text, and type 28 carries just P3 to P6. Together
    // they show that the reader finds the start of the next effect after each shape.
    CEffect sepia;
    sepia.Type = 10;
    image.Effects.Add(sepia);
    CEffect blur;
    blur.Type = 60;
    blur.P2 = 12;
    image.Effects.Add(blur);
    CEffect crop;
    crop.Type = 28;
    crop.P3 = 1;
    crop.P4 = 2;
    crop.P5 = 30;
    crop.P6 = 40;
    image.Effects.Add(crop);
    image.ReflectionEnabled = true;
    image.ReflectionAmount = 66;
    image.ShadowOffsetX = -3;
    image.ShadowOffsetY = 9;
    image.ShadowOpacity = 55;
    image.ShadowColor = wxColour(9, 8, 7);
    image.ShadowBlur = 12;
    image.Opacity = 40;
    image.StencilName = "heart";
    image.ShadowEnabled = true;
    image.ReservedText = "r";
    image.TransparentColor = wxColour(250, 0, 250);
    image.WaterMarkType = 2;
    image.WaterMarkText = "(c)";
    image.WaterMarkOpacity = 128;
    image.WaterMarkColor = wxColour(10, 11, 12);
    image.WaterMarkFontSize = 14;
    image.WaterMarkFontName = "Verdana";
    // A new image has this switch on, so false is the value that proves the item was really stored
    // and read.
    image.WaterMarkBold = false;
    image.WaterMarkItalic = true;
    image.WaterMarkStyleFlag = true;
    // Horizontal 2 and vertical 0 differ from each other and from the default 1 of both, so a
    // swapped or skipped item shows up in the comparison.
    image.WaterMarkHorizontalAlignment = 2;
    image.WaterMarkHorizontalOffset = -5;
    image.WaterMarkVerticalAlignment = 0;
    image.WaterMarkVerticalOffset = 6;
    image.WaterMarkRepeat = true;
    image.LinkTitle = "go";
    image.ReservedSwitch = 1;
    image.ReservedValue4 = 12;
}

// The image's own items, in record order.
ArchiveBytes::Bytes OwnItems(const CWebImage& image)
{
    // The order of these calls is the record format itself. The items are written out by hand
    // instead of through the image's Serialize, so that a reordered, added or dropped item there
    // makes the byte comparison fail.
    ItemBytes items;
    items.Str(image.FileName).Int(image.ReservedValue1).Str(image.AlternateText).Int(image.BorderWidth);
    items.Str(image.Link).Str(image.LinkTarget).Int(image.ReservedValue2).Int(image.ReservedValue3);
    items.Color(image.BorderColor.Red(), image.BorderColor.Green(), image.BorderColor.Blue());
    items.Str(image.Title).Str(image.InsideAnchorHTML).Str(image.ImageName);
    // The effect count comes before the effects, and must match the number of effects FillImage
    // adds.
    items.Int(3);
    items.Int(10);
    // Of the numbers after the type, only the last is set: FillImage's P2 of 12, stored after five
    // zeros. The second colour is unset and has its own form in the record, which is why NoColor
    // stands there and not a black or white.
    items.Int(60).Int(0).Int(0).Int(0).Int(0).Int(0).Int(12).Color(255, 255, 255).NoColor().Str("");
    items.Int(28).Int(1).Int(2).Int(30).Int(40);
    items.Bool(image.ReflectionEnabled).Int(image.ReflectionAmount).Int(image.ShadowOffsetX);
    // The shadow colour, like the transparent and watermark colours below, is given as plain
    // numbers that repeat FillImage, so this function only fits an image filled by it.
    items.Int(image.ShadowOffsetY).Int(image.ShadowOpacity).Color(9, 8, 7).Int(image.ShadowBlur);
    items.Int(image.Opacity).Str(image.StencilName).Bool(image.ShadowEnabled).Str(image.ReservedText);
    items.Color(250, 0, 250).Int(image.WaterMarkType).Str(image.WaterMarkText).Int(image.WaterMarkOpacity);
    items.Color(10, 11, 12).Int(image.WaterMarkFontSize).Str(image.WaterMarkFontName);
    items.Bool(image.WaterMarkBold).Bool(image.WaterMarkItalic).Bool(image.WaterMarkStyleFlag);
    items.Int(image.WaterMarkHorizontalAlignment).Int(image.WaterMarkHorizontalOffset);
    items.Int(image.WaterMarkVerticalAlignment).Int(image.WaterMarkVerticalOffset);
    items.Bool(image.WaterMarkRepeat).Str(image.LinkTitle).Int(image.ReservedSwitch).Int(image.ReservedValue4);
    return items.Get();
}

// Compares the image's own stored fields and leaves out the base ones, so callers check Rect, Name
// and the like themselves. The EXPECT checks carry on after a mismatch, and one run lists every
// differing field.
void ExpectSameStoredFields(const CWebImage& a, const CWebImage& b)
{
    EXPECT_EQ(a.FileName, b.FileName);
    EXPECT_EQ(a.ReservedValue1, b.ReservedValue1);
    EXPECT_EQ(a.AlternateText, b.AlternateText);
    EXPECT_EQ(a.BorderWidth, b.BorderWidth);
    EXPECT_EQ(a.Link, b.Link);
    EXPECT_EQ(a.LinkTarget, b.LinkTarget);
    EXPECT_EQ(a.ReservedValue2, b.ReservedValue2);
    EXPECT_EQ(a.ReservedValue3, b.ReservedValue3);
    EXPECT_EQ(a.BorderColor, b.BorderColor);
    EXPECT_EQ(a.Title, b.Title);
    EXPECT_EQ(a.InsideAnchorHTML, b.InsideAnchorHTML);
    EXPECT_EQ(a.ImageName, b.ImageName);
    // Guards the indexing in the loop. A failure here leaves this helper only: the fields below go
    // uncompared, but the calling test carries on.
    ASSERT_EQ(a.Effects.GetCount(), b.Effects.GetCount());
    for (size_t i = 0; i < a.Effects.GetCount(); ++i)
    {
        // P2 and P5 are the samples taken from the parameters: FillImage sets P2 to 12 in the
        // second effect and P5 to 30 in the third.
        EXPECT_EQ(a.Effects[i].Type, b.Effects[i].Type);
        EXPECT_EQ(a.Effects[i].P2, b.Effects[i].P2);
        EXPECT_EQ(a.Effects[i].P5, b.Effects[i].P5);
    }
    EXPECT_EQ(a.ReflectionEnabled, b.ReflectionEnabled);
    EXPECT_EQ(a.ReflectionAmount, b.ReflectionAmount);
    EXPECT_EQ(a.ShadowOffsetX, b.ShadowOffsetX);
    EXPECT_EQ(a.ShadowOffsetY, b.ShadowOffsetY);
    EXPECT_EQ(a.ShadowOpacity, b.ShadowOpacity);
    EXPECT_EQ(a.ShadowColor, b.ShadowColor);
    EXPECT_EQ(a.ShadowBlur, b.ShadowBlur);
    EXPECT_EQ(a.Opacity, b.Opacity);
    EXPECT_EQ(a.StencilName, b.StencilName);
    EXPECT_EQ(a.ShadowEnabled, b.ShadowEnabled);
    EXPECT_EQ(a.ReservedText, b.ReservedText);
    // Being unset is a legitimate state for this colour, so that state is compared first and the
    // colour values only when there are any.
    EXPECT_EQ(a.TransparentColor.IsOk(), b.TransparentColor.IsOk());
    if (a.TransparentColor.IsOk())
    {
        EXPECT_EQ(a.TransparentColor, b.TransparentColor);
    }
    EXPECT_EQ(a.WaterMarkType, b.WaterMarkType);
    EXPECT_EQ(a.WaterMarkText, b.WaterMarkText);
    EXPECT_EQ(a.WaterMarkOpacity, b.WaterMarkOpacity);
    EXPECT_EQ(a.WaterMarkColor, b.WaterMarkColor);
    EXPECT_EQ(a.WaterMarkFontSize, b.WaterMarkFontSize);
    EXPECT_EQ(a.WaterMarkFontName, b.WaterMarkFontName);
    EXPECT_EQ(a.WaterMarkBold, b.WaterMarkBold);
    EXPECT_EQ(a.WaterMarkItalic, b.WaterMarkItalic);
    EXPECT_EQ(a.WaterMarkStyleFlag, b.WaterMarkStyleFlag);
    EXPECT_EQ(a.WaterMarkHorizontalAlignment, b.WaterMarkHorizontalAlignment);
    EXPECT_EQ(a.WaterMarkHorizontalOffset, b.WaterMarkHorizontalOffset);
    EXPECT_EQ(a.WaterMarkVerticalAlignment, b.WaterMarkVerticalAlignment);
    EXPECT_EQ(a.WaterMarkVerticalOffset, b.WaterMarkVerticalOffset);
    EXPECT_EQ(a.WaterMarkRepeat, b.WaterMarkRepeat);
    EXPECT_EQ(a.LinkTitle, b.LinkTitle);
    EXPECT_EQ(a.ReservedSwitch, b.ReservedSwitch);
    EXPECT_EQ(a.ReservedValue4, b.ReservedValue4);
}
} // namespace

// Pins the values a new image starts with. Several are not zero, such as the opacities of 100 and
// the shadow blur of 10, so a field left out of the constructor's setup would be noticed.
TEST(WebImageRecord, NewImageDefaults)
{
    CWebImage image(wxRect(0, 0, 10, 10));
    EXPECT_EQ(image.GetName(), "Image");
    EXPECT_EQ(image.GetImageIndex(), 3);
    EXPECT_EQ(image.BorderWidth, 0);
    EXPECT_FALSE(image.ReflectionEnabled);
    EXPECT_EQ(image.ReflectionAmount, 50);
    EXPECT_FALSE(image.ShadowEnabled);
    EXPECT_EQ(image.ShadowBlur, 10);
    EXPECT_EQ(image.ShadowOffsetX, 0);
    EXPECT_EQ(image.ShadowOffsetY, 0);
    EXPECT_EQ(image.ShadowOpacity, 100);
    EXPECT_EQ(image.Opacity, 100);
    EXPECT_EQ(image.WaterMarkType, 0);
    EXPECT_EQ(image.WaterMarkText, "Your text here");
    EXPECT_EQ(image.WaterMarkFontName, "Arial");
    EXPECT_EQ(image.WaterMarkFontSize, 20);
    EXPECT_TRUE(image.WaterMarkBold);
    EXPECT_EQ(image.WaterMarkHorizontalAlignment, 1);
    EXPECT_EQ(image.WaterMarkVerticalAlignment, 1);
    EXPECT_EQ(image.WaterMarkOpacity, 255);
    // An invalid wxColour is how "no transparent colour" is expressed; black or white would be a
    // real choice.
    EXPECT_FALSE(image.TransparentColor.IsOk());
    EXPECT_TRUE(image.Effects.IsEmpty());
    EXPECT_TRUE(image.Rotatable);
    EXPECT_EQ(image.HorizontalAlign, 0);
    EXPECT_EQ(image.VerticalAlign, 0);
    // CloneCopiesFieldsButNotReservedValuesOrImageName counts on this 1 as well: a clone goes back
    // to it instead of taking the source's value.
    EXPECT_EQ(image.ReservedValue1, 1);
    EXPECT_EQ(image.ReservedValue4, 10);
    EXPECT_EQ(image.GetExtraSpace(), 15);
    EXPECT_TRUE(image.UseDIV());

    // The kind is in the one table, under its tool id and class name.
    const CObjectKind* kind = CObjectKindRegistry::Get().FindByToolID(16003);
    ASSERT_NE(kind, nullptr);
    EXPECT_EQ(kind->ClassName, "CWebImage");
    EXPECT_EQ(kind->TypeName, "Image");
    // The registry creates by class name and the unique_ptr takes the object over. The cast yields
    // null if the name led to some other class.
    std::unique_ptr<CZelvanObject> made(CObjectKindRegistry::Get().CreateObject("CWebImage"));
    EXPECT_TRUE(wxDynamicCast(made.get(), CWebImage));
}

// The record is the base record followed by the image's items, byte for
// byte, and reads back into every field.
TEST(WebImageRecord, BytesAndRoundTrip)
{
    CWebImage image;
    FillImage(image);
    const ArchiveBytes::Bytes bytes = StoreRecord(image, BodyVersionCurrent);
    // The expected bytes have two sources: the base part is stored by the base class's own code,
    // the image part is spelled out by OwnItems. The test therefore fixes the image's items and
    // their place after the base, not the layout of the base record.
    BaseRecordOf base{image};
    ArchiveBytes::Bytes expected = StoreRecord(base, BodyVersionCurrent);
    ArchiveBytes::Append(expected, OwnItems(image));
    EXPECT_EQ(bytes, expected);

    CWebImage read;
    ASSERT_TRUE(LoadRecord(bytes, read, BodyVersionCurrent));
    ExpectSameStoredFields(image, read);
    // Rect travels in the base part and is not covered by ExpectSameStoredFields.
    EXPECT_EQ(read.Rect, image.Rect);
    EXPECT_EQ(read.Name, "Image7");

    // An unset transparent colour stays unset.
    CWebImage none;
    CWebImage noneRead;
    // Red is put in first so that the unset colour at the end can only come from the record, not
    // from the fresh object's default.
    noneRead.TransparentColor = *wxRED;
    ASSERT_TRUE(LoadRecord(StoreRecord(none, BodyVersionCurrent), noneRead, BodyVersionCurrent));
    EXPECT_FALSE(noneRead.TransparentColor.IsOk());
}

// Bodies before the later base fields: the base record stops before them
// and the image's own items follow at once; the image's opacity item still
// sets the opacity.
TEST(WebImageRecord, OlderBodyWithoutTheLaterBaseFields)
{
    CWebImage image;
    FillImage(image);
    BaseRecordOf base{image};
    // The older record is made from the current one: store the base part, make sure it ends with
    // the later fields, then cut them off.
    ArchiveBytes::Bytes baseBytes = StoreRecord(base, BodyVersionCurrent);
    const ArchiveBytes::Bytes extras = ObjectBaseExtras(image);
    // Has to come before the next check, where end() minus the size of the extras would otherwise
    // point before the start of the vector.
    ASSERT_GE(baseBytes.size(), extras.size());
    ASSERT_TRUE(std::equal(extras.begin(), extras.end(), baseBytes.end() - extras.size()));
    baseBytes.resize(baseBytes.size() - extras.size());
    ArchiveBytes::Bytes old = baseBytes;
    ArchiveBytes::Append(old, OwnItems(image));

    // The first version is the last one without the later base fields, right at the edge of the
    // version check; 100 is a second older one. Both must read the same bytes.
    for (int version : {BodyVersionObjectBaseExtras - 1, 100})
    {
        CWebImage read;
        ASSERT_TRUE(LoadRecord(old, read, version)) << version;
        ExpectSameStoredFields(image, read);
    }
    // The same bytes at the current version are misread and refused.
    CWebImage wrong;
    // At the current version the reader still expects the later base fields and takes the image's
    // first items for them.
    EXPECT_FALSE(LoadRecord(old, wrong, BodyVersionCurrent));
}

// Crafted effect lists: a count larger than the bytes left, a negative
// count, a record cut short. Reading stops with an error; nothing huge is
// allocated.
TEST(WebImageRecord, CraftedEffectCountsAreRefused)
{
    CWebImage image;
    FillImage(image);
    BaseRecordOf base{image};
    // The base record plus the twelve items from file name to image name, ending exactly where the
    // effect count is due. Each case then supplies its own count and list.
    const ArchiveBytes::Bytes prefix = [&] {
        ArchiveBytes::Bytes bytes = StoreRecord(base, BodyVersionCurrent);
        ArchiveBytes::Append(bytes, ItemBytes()
                                        .Str("/p.png").Int(1).Str("").Int(0).Str("").Str("").Int(0).Int(0)
                                        .Color(0, 0, 0).Str("").Str("").Str("").Get());
        return bytes;
    }();
    // The items that follow the effect list, found by length: head rebuilds the front of OwnItems
    // up to the last effect and only its size is used. If FillImage's texts or the effects in
    // OwnItems change, head must change with them, or the cut falls in the middle of an item.
    const ArchiveBytes::Bytes rest = [&] {
        ArchiveBytes::Bytes own = OwnItems(image);
        // Everything after the three effect records of OwnItems.
        ArchiveBytes::Bytes head = ItemBytes()
                                       .Str(image.FileName).Int(4).Str(image.AlternateText).Int(2)
                                       .Str(image.Link).Str(image.LinkTarget).Int(7).Int(8).Color(1, 2, 3)
                                       .Str(image.Title).Str(image.InsideAnchorHTML).Str(image.ImageName)
                                       .Int(3).Int(10)
                                       .Int(60).Int(0).Int(0).Int(0).Int(0).Int(0).Int(12).Color(255, 255, 255)
                                       .NoColor().Str("").Int(28).Int(1).Int(2).Int(30).Int(40).Get();
        return ArchiveBytes::Bytes(own.begin() + head.size(), own.end());
    }();

    struct Case
    {
        const char* what;
        ArchiveBytes::Bytes list;
    };
    // In the third case the list holds one complete effect, as type 10 has no parameters. The
    // second announced effect is then looked for in the reflection flag that opens the tail.
    const std::vector<Case> cases = {
        {"count far beyond the bytes left", ItemBytes().Int(0x7FFFFFFF).Int(10).Get()},
        {"negative count", ItemBytes().Int(-1).Get()},
        {"two records announced, one present", ItemBytes().Int(2).Int(10).Get()},
        {"record of the wrong item kind", ItemBytes().Int(1).Str("10").Get()},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.what);
        ArchiveBytes::Bytes crafted = prefix;
        ArchiveBytes::Append(crafted, test.list);
        // The regular tail follows each crafted list, so a refusal is due to the list and not to a
        // record that simply ends there.
        ArchiveBytes::Append(crafted, rest);
        CWebImage read;
        EXPECT_FALSE(LoadRecord(crafted, read, BodyVersionCurrent));
        // Effects read before the error may stay in the list, so the check sets an upper limit and
        // does not ask for an empty one.
        EXPECT_LE(read.Effects.GetCount(), 2u);
    }
}

// An effect list is bounded by the work it asks for: one Split and a run of
// Oil Paintings (a 21 KB project that held the canvas for hours) is refused
// on reading with a message that says why, while a photo's handful of the
// costliest effects, one Oil Painting among them, reads back whole.
TEST(WebImageRecord, EffectListsOverTheWorkBoundAreRefused)
{
    // Builds the record of an image holding one effect for each given type, followed by the given
    // number of Oil Paintings with fixed parameters.
    auto listOf = [](std::initializer_list<int> types, int oilPaintings) {
        CWebImage image;
        // The refusal message quotes this name. It is stored in the base part, so it has been read
        // by the time the effects are reached.
        image.Name = "Photo";
        for (int type : types)
        {
            CEffect effect;
            effect.Type = type;
            effect.SetStartValues();
            image.Effects.Add(effect);
        }
        CEffect oil;
        oil.Type = 30;
        oil.P1 = 8;
        oil.P2 = 255;
        for (int i = 0; i < oilPaintings; ++i)
            image.Effects.Add(oil);
        return StoreRecord(image, BodyVersionCurrent);
    };

    struct Case
    {
        const char* what;
        ArchiveBytes::Bytes record;
        // The effects in the whole list, as the message reports them: one Split and 1000 Oil
        // Paintings make 1001.
        size_t count;
        bool reads;
    };
    // The two short Split lists pin the bound from both sides: with three Oil Paintings the list
    // reads, with four it is refused. The seven effects of the costliest handful read although
    // five are refused above, which shows that work is measured and not the length of the list.
    const Case cases[] = {
        {"Split and 1000 Oil Paintings", listOf({CEffect::TypeSplit}, 1000), 1001, false},
        {"Split and 4 Oil Paintings", listOf({CEffect::TypeSplit}, 4), 5, false},
        {"the costliest handful", listOf({42, 75, 31, 59, 61, 10}, 1), 7, true},
        {"Split and 3 Oil Paintings", listOf({CEffect::TypeSplit}, 3), 4, true},
        {"no effects", listOf({}, 0), 0, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        LogCapture log;
        CWebImage read;
        EXPECT_EQ(LoadRecord(c.record, read, BodyVersionCurrent), c.reads);
        if (c.reads)
        {
            EXPECT_EQ(read.Effects.GetCount(), c.count);
            EXPECT_TRUE(log.Errors().empty());
            continue;
        }
        // A refused list is dropped whole; its first effects are not kept.
        EXPECT_TRUE(read.Effects.IsEmpty());
        // Has to stop the test when nothing was logged, because the next line takes the first
        // entry.
        ASSERT_FALSE(log.Errors().empty());
        EXPECT_EQ(log.Errors()[0], wxString::Format("The image \"Photo\" has %zu effects, more work than an image "
                                                    "may ask for.",
                                                    c.count));
    }
}

// A clone keeps the object's identity, state and look, but gets no generated picture file name and
// has three of its reserved values back at their defaults.
TEST(WebImageRecord, CloneCopiesFieldsButNotReservedValuesOrImageName)
{
    ImageOnPage site;
    CWebImage& image = *site.image;
    FillImage(image);
    image.Angle = 30;
    image.Locked = true;
    image.GroupID = 4;
    image.Visible = false;
    image.Name = "Image7";
    image.ObjectID = 42;

    CZelvanObject* made = image.Clone(&site.doc, site.page);
    CWebImage* copy = wxDynamicCast(made, CWebImage);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->ObjectID, 42);
    EXPECT_EQ(copy->Name, "Image7");
    EXPECT_TRUE(copy->Locked);
    EXPECT_EQ(copy->GroupID, 4);
    EXPECT_FALSE(copy->Visible);
    EXPECT_EQ(copy->Angle, 30);
    EXPECT_EQ(copy->Rect, image.Rect);
    // The source has img0003.png here. The copy starts without a generated name, so the two do not
    // claim the same published file.
    EXPECT_TRUE(copy->ImageName.empty());
    EXPECT_EQ(copy->ReservedValue1, 1);
    EXPECT_EQ(copy->ReservedValue2, 0);
    EXPECT_EQ(copy->ReservedValue3, 0);
    EXPECT_TRUE(copy->RefreshCache);
    // Everything else is the source's.
    copy->ReservedValue1 = image.ReservedValue1;
    // The fields a clone leaves behind are evened out by hand, so that the shared comparison can
    // vouch for the rest. ReservedValue4 is not among them, so its 12 must have come over with the
    // clone.
    copy->ReservedValue2 = image.ReservedValue2;
    copy->ReservedValue3 = image.ReservedValue3;
    copy->ImageName = image.ImageName;
    ExpectSameStoredFields(image, *copy);
    // The effect list is a list of its own.
    copy->Effects[0].Type = 9;
    EXPECT_EQ(image.Effects[0].Type, 10);
}

// Walks through the calls by which the rest of the program asks an image for its files, addresses
// and generated names, with Link serving both as an address and as a possible file.
TEST(WebImageRecord, AssetsLinksAndAngles)
{
    CWebImage image(wxRect(0, 0, 50, 50));
    image.FileName = "/p/a.png";
    struct LinkCase
    {
        const char* link;
        int assets;
        const char* linkedFile;
    };
    for (const LinkCase& test : {LinkCase{"", 1, ""}, LinkCase{"https://example.com/a.pdf", 1, ""},
                                 LinkCase{"file:///docs/a.pdf", 2, "/docs/a.pdf"}})
    {
        image.Link = test.link;
        EXPECT_EQ(image.GetAssetCount(), test.assets) << test.link;
        EXPECT_EQ(image.GetAssetFileName(0), "/p/a.png");
        // Index 1 is asked for even when the count is 1, and must then give an empty name.
        EXPECT_EQ(image.GetAssetFileName(1), test.linkedFile) << test.link;
    }
    wxString path = "/docs/b.pdf";
    // Cleared first, so that the flag seen below is the work of SetAssetFileName.
    image.AssetsModified = false;
    image.SetAssetFileName(1, path);
    EXPECT_EQ(image.Link, "file:///docs/b.pdf");
    EXPECT_TRUE(image.AssetsModified);
    wxString other = "/p/b.png";
    image.SetAssetFileName(0, other);
    EXPECT_EQ(image.FileName, "/p/b.png");

    EXPECT_EQ(image.GetURLCount(), 1);
    // There is one address, and the index is not looked at: 5 here and 7 below both reach Link.
    EXPECT_EQ(image.GetURL(5), image.Link);
    wxString text = "http://x.org/";
    image.SetURL(7, text);
    EXPECT_EQ(image.Link, "http://x.org/");
    EXPECT_FALSE(image.IncludePopupScript());
    // The need for the popup script is read from the link's text, so no separate switch has to be
    // kept in step with it.
    image.Link = "javascript:popupwnd('http://x.org/','no','no','no','yes','yes','no','10','10','100','100')";
    EXPECT_TRUE(image.IncludePopupScript());

    // Angles are brought into one turn: 370 - 360 = 10, and -90 + 360 = 270.
    image.SetAngle(370);
    EXPECT_EQ(image.Angle, 10);
    image.SetAngle(-90);
    EXPECT_EQ(image.Angle, 270);

    // The generated name is reported to the site's name check until reset.
    image.ImageName = "img0002.png";
    wxArrayString names;
    image.GetGeneratedImageNames(names);
    EXPECT_EQ(names, wxArrayString(1, &image.ImageName));
    image.ResetUniqueName();
    EXPECT_TRUE(image.ImageName.empty());
    // Emptied so that the old entry cannot be mistaken for one added by the next call.
    names.Clear();
    image.GetGeneratedImageNames(names);
    EXPECT_TRUE(names.IsEmpty());
}

// A newly chosen picture sizes the object: picture plus border, halved to
// the canvas width when it is wider. Names differing only in letter case
// are different files.
TEST(WebImageRecord, InitializeSizesTheObject)
{
    REQUIRE_DISPLAY();
    ScratchFolder folder;
    const wxString wide = folder.W("wide.png");
    ASSERT_TRUE(WriteTestPicture(wide, 200, 100, *wxRED));
    const wxString upper = folder.W("WIDE.png");
    ASSERT_TRUE(WriteTestPicture(upper, 40, 30, *wxBLUE));

    CWebImage image(wxRect(7, 8, 0, 0));
    image.BorderWidth = 3;
    image.Initialize(wide);
    // The border counts on both sides: 200 + 2 * 3 = 206 and 100 + 2 * 3 = 106. The position 7, 8
    // is kept.
    EXPECT_EQ(image.Rect, wxRect(7, 8, 206, 106));
    EXPECT_TRUE(image.AssetsModified);

    // The same name again changes nothing.
    image.Rect = wxRect(7, 8, 10, 10);
    image.AssetsModified = false;
    image.Initialize(wide);
    EXPECT_EQ(image.Rect, wxRect(7, 8, 10, 10));
    EXPECT_FALSE(image.AssetsModified);

    // Another letter case is another file.
    image.Initialize(upper);
    EXPECT_EQ(image.FileName, upper);
    // 40 + 6 = 46 and 30 + 6 = 36, the size that the failed loads below must leave alone.
    EXPECT_EQ(image.Rect, wxRect(7, 8, 46, 36));

    // A file that cannot be loaded keeps the name and the size, and the
    // main window says so (a window of the test's own, so that the answer
    // does not hang on what earlier tests left open).
    {
        wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "main");
        // With no top window set, wxWidgets answers with one of the open top-level windows, which
        // can be the frame just made; the restoring line below allows for that.
        wxWindow* before = wxTheApp->GetTopWindow();
        wxTheApp->SetTopWindow(frame);
        wxTEST_DIALOG(image.Initialize(folder.W("missing.png")),
                      wxExpectModal<wxMessageDialog>(wxID_OK).Describe("Failed to load image"));
        // Done before the frame is destroyed, and with null if the frame was its own predecessor,
        // so the application is not left pointing at a dead window.
        wxTheApp->SetTopWindow(before == frame ? nullptr : before);
        frame->Destroy();
    }
    // The new name is taken over although loading failed; only the size stays as it was.
    EXPECT_EQ(image.FileName, folder.W("missing.png"));
    EXPECT_EQ(image.Rect, wxRect(7, 8, 46, 36));

    // A damaged picture keeps the size too, and is named once, as damaged.
    const wxString cut = folder.W("cut.png");
    const std::string whole = PictureBytes::BlackPng(40, 30);
    ASSERT_TRUE(PictureBytes::WriteFile(cut.ToStdString(), PictureBytes::CutPng(whole)));
    // Created just before the call, so the single warning expected below can only be about this
    // picture.
    LogCapture log;
    image.Initialize(cut);
    EXPECT_EQ(image.Rect, wxRect(7, 8, 46, 36));
    EXPECT_TRUE(log.Errors().empty());
    ASSERT_EQ(log.Warnings().size(), 1u);
    EXPECT_EQ(log.Warnings()[0], "The picture \"" + cut + "\" is damaged and is not shown.");

    // So is a picture over the pixel bound, named once by its size.
    const wxString huge = folder.W("huge.png");
    // The header announces 40000 * 40000 = 1,600,000,000 pixels, so the refusal can be tested
    // without producing a picture of that size.
    ASSERT_TRUE(PictureBytes::WriteFile(huge.ToStdString(), PictureBytes::PngHeader(40000, 40000)));
    // A log of its own, so the warning about the damaged picture is not counted again.
    LogCapture sizeLog;
    image.Initialize(huge);
    EXPECT_EQ(image.Rect, wxRect(7, 8, 46, 36));
    EXPECT_TRUE(sizeLog.Errors().empty());
    ASSERT_EQ(sizeLog.Warnings().size(), 1u);
    // Only the start of the message is compared, which leaves the bound itself free to change
    // without touching this test.
    EXPECT_TRUE(sizeLog.Warnings()[0].StartsWith("The picture \"" + huge + "\" has more than "));
}
