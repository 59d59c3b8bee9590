// Effect records applied to an image object's working picture: which
// operation each type runs with which values, the quarter turns, recording,
// and records crafted with values no dialog gives.

#include "objects/images/ImageTestSupport.h"
#include "support/LogCapture.h"
#include "support/PixelProbe.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace
{
// A small picture with a different colour in every pixel.
wxImage GradientPicture(int width = 9, int height = 7)
{
    wxImage image(width, height);
    // Each channel formula keeps the colours apart. In the default 9 by 7 picture red runs from 20
    // to 220 and green from 30 to 210. In the wider 20 by 10 one the casts wrap, so x = 19 gives
    // 495 and is stored as 239, but no two columns share a red and no two rows a green. Flips,
    // turns and channel swaps therefore show up in a comparison.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.SetRGB(x, y, static_cast<unsigned char>(20 + x * 25), static_cast<unsigned char>(30 + y * 30),
                         static_cast<unsigned char>((x * 37 + y * 11) % 256));
    return image;
}

CEffect EffectOf(int type, int p1 = 0, int p2 = 0, int p3 = 0)
{
    // Just the type and the first three values are set here. A test that needs P4 to P6 or a
    // colour sets it on the returned record.
    CEffect effect;
    effect.Type = type;
    effect.P1 = p1;
    effect.P2 = p2;
    effect.P3 = p3;
    return effect;
}

bool SameImage(const wxImage& a, const wxImage& b)
{
    // The sizes must agree before the memcmp below, which reads as many bytes from b as a holds.
    if (a.GetWidth() != b.GetWidth() || a.GetHeight() != b.GetHeight())
        return false;
    // Three bytes per pixel, widened to size_t before multiplying: 189 bytes for a 9 by 7 picture.
    const size_t bytes = static_cast<size_t>(a.GetWidth()) * a.GetHeight() * 3;
    if (memcmp(a.GetData(), b.GetData(), bytes) != 0)
        return false;
    if (a.HasAlpha() != b.HasAlpha())
        return false;
    // The alpha plane has one byte per pixel, hence a third of the RGB count, 63 for 9 by 7. It is
    // read only once both pictures are known to have one, as GetAlpha gives a null pointer
    // otherwise.
    return !a.HasAlpha() || memcmp(a.GetAlpha(), b.GetAlpha(), bytes / 3) == 0;
}

// The 3 by 3 kernels are written out again here, so a changed weight in the effect code fails the
// comparison. In the box, soften and sharpen kernels the weights add up to the third argument
// given to Filter: 9, 16 and 15 - 8 = 7. The edge and emboss weights add up to 0.
long TestEdgeKernel[9] = {-1, -1, -1, -1, 8, -1, -1, -1, -1};
long TestBoxKernel[9] = {1, 1, 1, 1, 1, 1, 1, 1, 1};
long TestSoftenKernel[9] = {1, 1, 1, 1, 8, 1, 1, 1, 1};
long TestSharpenKernel[9] = {-1, -1, -1, -1, 15, -1, -1, -1, -1};
long TestEmbossKernel[9] = {0, 0, -1, 0, 0, 0, 1, 0, 0};
} // namespace

// Each deterministic type gives exactly the pixels of its operation called
// with the catalogue's values.
TEST(WebImageEffects, EveryTypeRunsItsOperation)
{
    const wxColour grey128(128, 128, 128);
    using Op = std::function<void(CImageEx&)>;
    // Pairs a record with the direct call that must give the same pixels.
    struct Case
    {
        CEffect effect;
        Op op;
    };
    // The order of a record's values is not always that of the operation's arguments, so the rows
    // use distinct numbers where it matters. Type 57 with 10, 60, 20 becomes WaterReflection(60,
    // 20, 100, 10), type 62 with 30, 8 becomes Glow(8, 30), and type 75 passes its first value
    // last. Type 60 takes its radius from P2; the 99 in P1 must have no effect. Types 40 and 41
    // run their filter twice.
    const std::vector<Case> cases = {
        {EffectOf(0), [](CImageEx& i) { i.Light(0, 25); }},
        {EffectOf(1), [](CImageEx& i) { i.Light(0, -25); }},
        {EffectOf(2), [](CImageEx& i) { i.Light(20, 0); }},
        {EffectOf(3), [](CImageEx& i) { i.Light(-20, 0); }},
        {EffectOf(6), [](CImageEx& i) { i.FlipHorizontal(); }},
        {EffectOf(7), [](CImageEx& i) { i.Flip(); }},
        {EffectOf(8), [](CImageEx& i) { i.GrayScale(); }},
        {EffectOf(9), [](CImageEx& i) { i.Negative(); }},
        {EffectOf(10), [](CImageEx& i) { i.Sepia(); }},
        {EffectOf(11), [](CImageEx& i) { i.Filter(TestEdgeKernel, 3, -1, 255); }},
        {EffectOf(12), [](CImageEx& i) { i.Edge(2); }},
        {EffectOf(13), [](CImageEx& i) { i.Erode(2); }},
        {EffectOf(14), [](CImageEx& i) { i.Filter(TestBoxKernel, 3, 9, 0); }},
        {EffectOf(15), [](CImageEx& i) { i.Filter(TestSoftenKernel, 3, 16, 0); }},
        {EffectOf(16), [](CImageEx& i) { i.Filter(TestSharpenKernel, 3, 7, 0); }},
        {EffectOf(17), [](CImageEx& i) { i.CircleTransform(3, 0, 100.0f); }},
        {EffectOf(18), [](CImageEx& i) { i.CircleTransform(1, 0, 100.0f); }},
        {EffectOf(19), [](CImageEx& i) { i.CircleTransform(0, 0, 100.0f); }},
        {EffectOf(20), [](CImageEx& i) { i.CircleTransform(2, 0, 100.0f); }},
        {EffectOf(22), [](CImageEx& i) { i.Median(3); }},
        {EffectOf(25), [](CImageEx& i) { i.Filter(TestEmbossKernel, 3, 0, 127); }},
        {EffectOf(29, 3), [](CImageEx& i) { i.Pixelate(3); }},
        {EffectOf(30, 2, 50), [](CImageEx& i) { i.OilPainting(2, 50); }},
        {EffectOf(31, 2), [](CImageEx& i) { i.SoftEdges(2); }},
        {EffectOf(32, 3, 2), [](CImageEx& i) { i.InnerBevelFrame(3, 2); }},
        {EffectOf(34, 150, 60), [](CImageEx& i) { i.HueSaturation(150, 60); }},
        {EffectOf(35, -40), [](CImageEx& i) { i.FishEye(-40.0); }},
        {EffectOf(36, 9), [](CImageEx& i) { i.Metallic(0, 4, 9); }},
        {EffectOf(37, 9), [](CImageEx& i) { i.Metallic(1, 4, 9); }},
        {EffectOf(38, 9), [](CImageEx& i) { i.Metallic(2, 4, 9); }},
        {EffectOf(42, 30, 2), [](CImageEx& i) { i.MotionBlur(30, 2); }},
        {EffectOf(43, 40, 12), [](CImageEx& i) { i.Psychedelic(40, 12); }},
        {EffectOf(44, 50), [](CImageEx& i) { i.Solarize(50); }},
        {EffectOf(45), [](CImageEx& i) { i.RotateChannels(1); }},
        {EffectOf(47), [](CImageEx& i) { i.RotateChannels(3); }},
        {EffectOf(49), [](CImageEx& i) { i.RotateChannels(5); }},
        {EffectOf(50), [](CImageEx& i) { i.InvertLuminance(); }},
        {EffectOf(51, 30), [](CImageEx& i) { i.Ripple(30); }},
        {EffectOf(53), [](CImageEx& i) { i.Sobel(true); }},
        {EffectOf(54, 90), [](CImageEx& i) { i.Threshold(true, 90, 255, 0, *wxBLACK, *wxWHITE); }},
        {EffectOf(55, 100), [](CImageEx& i) { i.Sketch(100); }},
        {EffectOf(56), [](CImageEx& i) { i.BlackPencil(); }},
        {EffectOf(57, 10, 60, 20), [](CImageEx& i) { i.WaterReflection(60, 20, 100, 10); }},
        {EffectOf(58), [](CImageEx& i) { i.Laplace(); }},
        {EffectOf(59, 120), [](CImageEx& i) { i.Impressionism(120); }},
        {EffectOf(60, 99, 6), [](CImageEx& i) { i.GaussianBlur(6); }},
        {EffectOf(62, 30, 8), [](CImageEx& i) { i.Glow(8, 30); }},
        {EffectOf(66), [](CImageEx& i) { i.Thermique(); }},
        {EffectOf(67, 10), [](CImageEx& i) { i.Aquarelle(10); }},
        {EffectOf(68), [](CImageEx& i) { i.Black(); }},
        {EffectOf(69), [](CImageEx& i) { i.Comic(1, 10); }},
        {EffectOf(71), [grey128](CImageEx& i) { i.EmbossMore(grey128, false); }},
        {EffectOf(72), [grey128](CImageEx& i) { i.Emboss(grey128, true); }},
        {EffectOf(73), [grey128](CImageEx& i) { i.EmbossMore(grey128, true); }},
        {EffectOf(74), [](CImageEx& i) { i.Flame(); }},
        {EffectOf(75, 135, 3, 2), [](CImageEx& i) { i.Buttonize(3, 2, 135); }},
        {EffectOf(78, 2, 2, 1), [](CImageEx& i) { i.Split(2, 2, 1); }},
        {EffectOf(79, 60), [](CImageEx& i) { i.Reflection(60); }},
        {EffectOf(40), [](CImageEx& i) { i.Filter(TestBoxKernel, 3, 9, 0); i.Filter(TestBoxKernel, 3, 9, 0); }},
        {EffectOf(41), [](CImageEx& i) { i.Filter(TestSharpenKernel, 3, 7, 0); i.Filter(TestSharpenKernel, 3, 7, 0); }},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.effect.GetName() + wxString::Format(" (%d)", test.effect.Type));
        CWebImage image(wxRect(0, 0, 9, 7));
        // The pixels are put straight into the working picture, so neither a file nor a drawing
        // pass is needed.
        image.WorkingImage.Image.Image = GradientPicture();
        // The table is const, so ApplyEffect gets a copy it may change.
        CEffect effect = test.effect;
        image.ApplyEffect(effect, false);

        CImageEx expected;
        // The expected side starts from its own fresh gradient, so both pictures go through the
        // operation exactly once.
        expected.Image = GradientPicture();
        test.op(expected);
        EXPECT_TRUE(SameImage(image.WorkingImage.Image.Image, expected.Image));
        // With false as the second argument the effect runs but is not added to the list.
        EXPECT_TRUE(image.Effects.IsEmpty());
    }

    // Neon Glow and Colorize take their colour from the record.
    CWebImage image(wxRect(0, 0, 9, 7));
    image.WorkingImage.Image.Image = GradientPicture();
    CEffect colorize = EffectOf(27);
    colorize.Color1 = wxColour(255, 0, 0);
    image.ApplyEffect(colorize, false);
    CImageEx expected;
    expected.Image = GradientPicture();
    // Pure red has hue 0 and full saturation, which is where the 0 and 255 come from.
    expected.Colorize(0, 255, 1.0f);
    EXPECT_TRUE(SameImage(image.WorkingImage.Image.Image, expected.Image));

    // The working picture is already colourised, so it is set back before the next effect.
    image.WorkingImage.Image.Image = GradientPicture();
    CEffect neon = EffectOf(61, 30, 8);
    neon.Color1 = wxColour(138, 43, 226);
    image.ApplyEffect(neon, false);
    expected.Image = GradientPicture();
    // As with Glow, P1 and P2 change places: the record's 30, 8 arrives as 8, 30.
    expected.NeonGlow(wxColour(138, 43, 226), 8, 30);
    EXPECT_TRUE(SameImage(image.WorkingImage.Image.Image, expected.Image));
}

// Types without a pixel operation, and unknown types, change nothing; when
// recorded they stay in the list.
TEST(WebImageEffects, TypesWithoutPixelsAreKept)
{
    // 80 is one above the highest type in the operation table, and -1 and 1000 lie further out on
    // either side.
    for (int type : {26, 64, 65, 76, 77, -1, 80, 1000})
    {
        CWebImage image(wxRect(0, 0, 9, 7));
        image.WorkingImage.Image.Image = GradientPicture();
        // Cleared first, so that the true value checked below can only come from ApplyEffect.
        image.AssetsModified = false;
        CEffect effect = EffectOf(type, 3, 3);
        image.ApplyEffect(effect, true);
        EXPECT_TRUE(SameImage(image.WorkingImage.Image.Image, GradientPicture())) << type;
        ASSERT_EQ(image.Effects.GetCount(), 1u) << type;
        EXPECT_EQ(image.Effects[0].Type, type);
        EXPECT_TRUE(image.AssetsModified);
        EXPECT_TRUE(image.RefreshCache);
    }
}

TEST(WebImageEffects, QuarterTurnsChangeTheAngleOnly)
{
    // The object stands far from the page's edges: turned about its centre (320, 310), its box
    // would start at about (310, 290), so no turn pushes it over an edge.
    CWebImage image(wxRect(300, 300, 40, 20));
    image.WorkingImage.Image.Image = GradientPicture();
    CEffect left = EffectOf(CEffect::TypeRotateLeft);
    CEffect right = EffectOf(CEffect::TypeRotateRight);
    // Each left turn takes 90 off, and the result is kept above -180 and up to 180: 0 gives -90,
    // then -180 is written as 180, then 90, then 0 again.
    for (int expected : {-90, 180, 90, 0})
    {
        image.ApplyEffect(left, true);
        EXPECT_EQ(image.Angle, expected);
    }
    image.Angle = 180;
    image.AssetsModified = false;
    image.ApplyEffect(right, true);
    // 180 + 90 = 270 is out of range and becomes -90.
    EXPECT_EQ(image.Angle, -90);
    image.Angle = 90;
    image.ApplyEffect(right, true);
    EXPECT_EQ(image.Angle, 180);
    // Although every turn above asked to be recorded, the angle alone holds the result. A record
    // in the list as well would turn the picture again on replay.
    EXPECT_TRUE(image.Effects.IsEmpty());
    EXPECT_TRUE(image.AssetsModified);
    EXPECT_TRUE(SameImage(image.WorkingImage.Image.Image, GradientPicture()));

    // A tall object at the left edge turned a quarter: it moves right until
    // its turned box starts at 0.
    CWebImage tall(wxRect(0, 0, 20, 200));
    // The box turns about its centre (10, 100) and becomes 200 wide, so it would start near 10 -
    // 100 = -90. The object has to move right by about 90. No picture is loaded; a turn needs only
    // the rectangle.
    tall.ApplyEffect(right, false);
    EXPECT_EQ(tall.Angle, 90);
    EXPECT_GT(tall.Rect.x, 0);
    EXPECT_EQ(tall.GetPosition().x, 0);
    // Rect keeps the unturned size; the turned box is what GetPosition reports.
    EXPECT_EQ(tall.Rect.GetSize(), wxSize(20, 200));
}

TEST(WebImageEffects, RecordingAppendsACopyAndResampleFollowsTheObject)
{
    CWebImage image(wxRect(0, 0, 200, 100));
    image.WorkingImage.Image.Image = GradientPicture(20, 10);
    CEffect resample = EffectOf(CEffect::TypeResample);
    // The record itself holds no size. The target is the object's rectangle at the moment the
    // effect runs, here 200 by 100 for a 20 by 10 picture.
    image.ApplyEffect(resample, true);
    EXPECT_EQ(image.WorkingImage.Image.GetWidth(), 200);
    EXPECT_EQ(image.WorkingImage.Image.GetHeight(), 100);
    ASSERT_EQ(image.Effects.GetCount(), 1u);
    // Changing the caller's record afterwards shows whether the list holds its own copy; a shared
    // one would now read 9.
    resample.Type = 9;
    EXPECT_EQ(image.Effects[0].Type, CEffect::TypeResample);

    // Replayed after a resize, it takes the new size.
    image.Rect.SetSize(wxSize(300, 150));
    // The small picture is put back so that the 300 by 150 below comes from the replay and not
    // from the earlier stretch.
    image.WorkingImage.Image.Image = GradientPicture(20, 10);
    image.ApplyEffect(image.Effects[0], false);
    EXPECT_EQ(image.WorkingImage.Image.GetWidth(), 300);
    EXPECT_EQ(image.WorkingImage.Image.GetHeight(), 150);
    // A replay passes false; with true, every replay would make the list longer.
    EXPECT_EQ(image.Effects.GetCount(), 1u);

    // Without a picture nothing happens to the picture, but recording does.
    CWebImage empty(wxRect(0, 0, 10, 10));
    CEffect sepia = EffectOf(10);
    empty.ApplyEffect(sepia, true);
    EXPECT_FALSE(empty.WorkingImage.IsLoaded());
    EXPECT_EQ(empty.Effects.GetCount(), 1u);
}

// Adding an effect that would take the list over the work bound is refused
// with a message; the picture and the list stay as they were, and a cheaper
// effect that still fits is added.
TEST(WebImageEffects, AddingPastTheWorkBoundIsRefused)
{
    CWebImage image(wxRect(0, 0, 20, 10));
    image.WorkingImage.Image.Image = GradientPicture(20, 10);
    CEffect oil = EffectOf(30, 8, 255);
    for (int i = 0; i < 3; ++i)
        image.ApplyEffect(oil, true);
    // Three of these records fit the bound, so the refusal below is caused by the fourth.
    ASSERT_EQ(image.Effects.GetCount(), 3u);
    // Plain wxImage assignment shares the pixel data by reference count. Copy() takes separate
    // pixels, so a later change to the working picture cannot change this one too.
    const wxImage before = image.WorkingImage.Image.Image.Copy();

    // Capturing starts after the accepted effects, so the single error counted below belongs to
    // the refused one.
    LogCapture log;
    image.ApplyEffect(oil, true);
    EXPECT_EQ(image.Effects.GetCount(), 3u);
    EXPECT_TRUE(SameImage(image.WorkingImage.Image.Image, before));
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_EQ(log.Errors()[0], "The effect \"Oil Painting\" is not applied: the image's effects would take too much "
                               "work. Remove some of its effects first.");

    log.Clear();
    CEffect sepia = EffectOf(10);
    image.ApplyEffect(sepia, true);
    EXPECT_EQ(image.Effects.GetCount(), 4u);
    // A longer list alone would not prove that the effect ran, so the pixels are compared too.
    EXPECT_FALSE(SameImage(image.WorkingImage.Image.Image, before));
    EXPECT_TRUE(log.Errors().empty());
    EXPECT_LE(GetEffectListWork(image.Effects), MaxEffectListWork);
}

// Records as a crafted project may hold them: zero block and tile sizes,
// zero or huge blur radii, empty or inverted crops, an object of no size.
// Every one leaves a valid picture of positive size.
TEST(WebImageEffects, CraftedRecordsNeverBreakThePicture)
{
    // rect is the object's rectangle. It differs from normal only in the resample rows, as
    // resampling takes its target size from it.
    struct Case
    {
        const char* what;
        CEffect effect;
        wxRect rect;
    };
    // P3 to P6 hold the crop's left, top, right and bottom edges in picture pixels, not a position
    // and a size.
    auto crop = [](int l, int t, int r, int b) {
        CEffect effect = EffectOf(CEffect::TypeCrop);
        effect.P3 = l;
        effect.P4 = t;
        effect.P5 = r;
        effect.P6 = b;
        return effect;
    };
    const wxRect normal(0, 0, 9, 7);
    // 1 << 30 still fits an int, but adding two of them, or doubling one, does not, so sums such
    // as radius plus position are put to the test. The last row asks for 2 to the power 40 pixels.
    const std::vector<Case> cases = {
        {"pixelate 0", EffectOf(29, 0), normal},
        {"pixelate negative", EffectOf(29, -5), normal},
        {"mosaic 0", EffectOf(52, 0), normal},
        {"gaussian 0", EffectOf(60, 0, 0), normal},
        {"gaussian huge", EffectOf(60, 0, 1 << 30), normal},
        {"glow 0", EffectOf(62, 0, 0), normal},
        {"neon glow negative", EffectOf(61, -9, -9), normal},
        {"oil painting 0", EffectOf(30, 0, 0), normal},
        {"split 0 by 0", EffectOf(78, 0, 0, 0), normal},
        {"split huge gap", EffectOf(78, 99, 99, 1 << 30), normal},
        {"splash 0", EffectOf(33, 0), normal},
        {"soft edges huge", EffectOf(31, 1 << 30), normal},
        {"bevel frame huge", EffectOf(32, 1 << 30, 1 << 30), normal},
        {"reflection huge", EffectOf(79, 1 << 30), normal},
        {"water reflection negative", EffectOf(57, -1, -1000, -1000), normal},
        {"motion blur huge", EffectOf(42, -1, 1 << 30), normal},
        {"ripple 0", EffectOf(51, 0), normal},
        {"diffuse huge", EffectOf(70, 1 << 30), normal},
        {"crop inverted", crop(8, 6, 2, 1), normal},
        {"crop empty", crop(3, 3, 3, 3), normal},
        {"crop outside", crop(-100, -100, 1 << 30, 1 << 30), normal},
        {"crop far right", crop(1 << 30, 0, 1 << 30, 7), normal},
        {"resample to no size", EffectOf(CEffect::TypeResample), wxRect(0, 0, 0, 0)},
        {"resample to a negative size", EffectOf(CEffect::TypeResample), wxRect(0, 0, -5, 10)},
        {"resample far too large", EffectOf(CEffect::TypeResample), wxRect(0, 0, 1 << 20, 1 << 20)},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.what);
        CWebImage image(test.rect);
        image.WorkingImage.Image.Image = GradientPicture();
        CEffect effect = test.effect;
        // Recorded, so that the stored values can be compared with the crafted ones at the end of
        // the loop.
        image.ApplyEffect(effect, true);
        // Stops here if the picture is gone, since asking an invalid wxImage for its size is
        // itself an error.
        ASSERT_TRUE(image.WorkingImage.Image.IsValid());
        EXPECT_GT(image.WorkingImage.Image.GetWidth(), 0);
        EXPECT_GT(image.WorkingImage.Image.GetHeight(), 0);
        // The record is kept as it was read.
        EXPECT_EQ(image.Effects[0].P1, test.effect.P1);
    }
}

// Drawing replays the effects on the window thread: on a picture of 2.1
// million pixels an Oil Painting at its costliest passes the work bound
// and is skipped with a message; a cheap effect after it still runs, and
// the work counted stays within the bound.
TEST(WebImageEffects, DrawingSkipsEffectsPastTheWorkBound)
{
    // Unlike the tests above, this one goes through Draw and so needs a display.
    REQUIRE_DISPLAY();
    ScratchFolder folder{"orvelle-effect-work"};
    const wxString file = folder.W() + "/big.png";
    const wxSize size(2100, 1000);
    ASSERT_TRUE(WriteTestPicture(file, size.x, size.y, wxColour(10, 20, 30)));
    // The object is a tenth of the picture's width and height. The work is counted on the
    // picture's 2100 by 1000 pixels, not on the size shown.
    CWebImage image(wxRect(0, 0, 210, 100));
    image.Name = "Image1";
    image.FileName = file;
    const CEffect oil = EffectOf(30, 8, 255);
    // Turns the solid (10, 20, 30) into (245, 235, 225), which is how the check below sees that it
    // ran.
    const CEffect negative = EffectOf(9);
    // Added to the list directly, because ApplyEffect checks the work before it records.
    image.Effects.Add(oil);
    image.Effects.Add(negative);
    // Two bounds are at play: the list as a whole is within its own, while the oil alone on this
    // picture exceeds the drawing one. The skip below can therefore only come from the drawing
    // bound.
    ASSERT_LE(GetEffectListWork(image.Effects), MaxEffectListWork);
    ASSERT_GT(oil.GetWork(size), MaxEffectDrawingWork);

    LogCapture log;
    // The small canvas is enough, as the effects run on the whole working picture when Draw loads
    // it.
    PaintOnWhite(20, 20, [&](wxDC& dc) { image.Draw(&dc); });
    ASSERT_TRUE(image.WorkingImage.IsLoaded());
    // The skipped oil adds nothing to the count.
    EXPECT_EQ(image.EffectWork, negative.GetWork(size));
    ASSERT_EQ(log.Warnings().size(), 1u);
    EXPECT_EQ(log.Warnings()[0], "The image \"Image1\" is shown without the effects \"Oil Painting\": on this "
                                 "picture they would take too long.");
    // The negative ran: the solid colour turned.
    EXPECT_EQ(PixelAt(image.WorkingImage.Image.Image, 500, 500), wxColour(245, 235, 225));

    // Adding one to this picture is refused too.
    log.Clear();
    CEffect more = oil;
    // Three such records fit the list bound in AddingPastTheWorkBoundIsRefused, and this would be
    // only the second. What refuses it here is the size of the picture.
    image.ApplyEffect(more, true);
    EXPECT_EQ(image.Effects.GetCount(), 2u);
    EXPECT_EQ(log.Errors().size(), 1u);
}
