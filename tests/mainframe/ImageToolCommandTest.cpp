/*
 * Checks what CImageToolCommand answers for the command ids from ID_IMAGE_TOOL_FIRST to
 * ID_IMAGE_TOOL_LAST: which operation and effect number Find gives, and for which selections
 * IsEnabled and IsCropEnabled say yes. The expected operations stand in one table with an entry
 * for each id, which the first test walks in step with a running id. The other tests take ids
 * outside the range, a sample of the enable rules, and the separate rule for cropping. Just the
 * class's static functions are called, so no window or image is needed.
 */
#include "support/TestSupport.h"

#include "dialogs/CommandIds.h"
#include "editor/ImageToolCommand.h"

#include <map>

namespace
{
using Op = CImageToolCommand::Operation;
using Sel = CImageToolCommand::Selection;

// The ids are written as plain numbers, so moving the constants in CommandIds.h fails the test
// instead of moving the expectation along with them.
struct ImageToolCase
{
    int id;
    Op operation;
    // -1 goes with the operations that carry no effect number. 0 is a real effect, that of 12022,
    // so a check for "has an effect" must be >= 0.
    int effect;
};

// Every id of the range, in order.
const ImageToolCase ImageToolCases[] = {
    {12022, Op::Effect, 0},          {12023, Op::Effect, 1},   {12024, Op::Effect, 2},
    {12025, Op::Effect, 3},          {12026, Op::Effect, 4},   {12027, Op::Effect, 5},
    {12028, Op::Effect, 6},          {12029, Op::Effect, 7},   {12030, Op::None, -1},
    {12031, Op::Effect, 8},          {12032, Op::Effect, 11},  {12033, Op::Effect, 25},
    {12034, Op::Effect, 14},         {12035, Op::Effect, 15},  {12036, Op::Effect, 16},
    {12037, Op::Effect, 13},         {12038, Op::Effect, 12},  {12039, Op::Effect, 23},
    {12040, Op::Effect, 22},         {12041, Op::Effect, 40},  {12042, Op::None, -1},
    {12043, Op::Effect, 18},         {12044, Op::Effect, 19},  {12045, Op::Effect, 20},
    {12046, Op::Effect, 17},         {12047, Op::Effect, 21},  {12048, Op::Effect, 27},
    {12049, Op::Effect, 9},          {12050, Op::None, -1},    {12051, Op::Effect, 10},
    {12052, Op::Effect, 24},         {12053, Op::ToggleTool, -1},
    {12054, Op::Effect, 76},         {12055, Op::Crop, -1},    {12056, Op::Effect, 29},
    {12057, Op::Effect, 30},         {12058, Op::Effect, 31},  {12059, Op::Effect, 32},
    {12060, Op::Effect, 33},         {12061, Op::Stencil, -1}, {12062, Op::Effect, 34},
    {12063, Op::Effect, 35},         {12064, Op::Effect, 36},  {12065, Op::Effect, 37},
    {12066, Op::Effect, 38},         {12067, Op::None, -1},    {12068, Op::EffectThenSize, 78},
    {12069, Op::Effect, 39},         {12070, Op::Effect, 41},  {12071, Op::Effect, 42},
    {12072, Op::Effect, 43},         {12073, Op::Effect, 56},  {12074, Op::Effect, 55},
    {12075, Op::Effect, 44},         {12076, Op::Effect, 45},  {12077, Op::Effect, 46},
    {12078, Op::Effect, 47},         {12079, Op::Effect, 48},  {12080, Op::Effect, 49},
    {12081, Op::Effect, 50},         {12082, Op::Effect, 51},  {12083, Op::Effect, 53},
    {12084, Op::Effect, 63},         {12085, Op::Effect, 54},  {12086, Op::None, -1},
    {12087, Op::Effect, 52},         {12088, Op::EffectThenSize, 57},
    {12089, Op::Effect, 58},         {12090, Op::Effect, 59},  {12091, Op::Effect, 60},
    {12092, Op::Effect, 61},         {12093, Op::Effect, 62},  {12094, Op::Effect, 64},
    {12095, Op::Watermark, -1},      {12096, Op::EndCrop, -1}, {12097, Op::None, -1},
    {12098, Op::Effect, 66},         {12099, Op::Effect, 67},  {12100, Op::Effect, 68},
    {12101, Op::Effect, 69},         {12102, Op::Effect, 70},  {12103, Op::Effect, 71},
    {12104, Op::Effect, 72},         {12105, Op::Effect, 73},  {12106, Op::Effect, 74},
    {12107, Op::Effect, 75},         {12108, Op::EffectThenSize, 79},
};
} // namespace

TEST(ImageToolCommandTest, EveryIdOfTheRangeHasItsOperation)
{
    // Both ends belong to the range, hence the + 1: 12108 - 12022 + 1 = 87 entries. A new id at
    // the end needs a new entry here.
    ASSERT_EQ(std::size(ImageToolCases), static_cast<size_t>(ID_IMAGE_TOOL_LAST - ID_IMAGE_TOOL_FIRST + 1));
    // Goes up by one with each entry, so a swapped or doubled id fails at its place even when the
    // size is right.
    int expectedId = ID_IMAGE_TOOL_FIRST;
    // Remembers the effects seen so far. emplace refuses a key that is already there, and its
    // false result marks the second command with that effect.
    std::map<int, int> idOfEffect;
    for (const ImageToolCase& c : ImageToolCases)
    {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(c.id, expectedId++);
        const CImageToolCommand command = CImageToolCommand::Find(c.id);
        EXPECT_EQ(command.operation, c.operation);
        EXPECT_EQ(command.effect, c.effect);
        // No two commands pass the same effect number.
        if (c.effect >= 0)
            EXPECT_TRUE(idOfEffect.emplace(c.effect, c.id).second) << "effect " << c.effect;
    }
}

TEST(ImageToolCommandTest, IdsOutsideTheRangeDoNothing)
{
    // The neighbours on both sides catch a bound that is off by one. The negative and the very
    // large id catch a lookup that uses the id without checking both bounds.
    for (int id : {0, -1, ID_IMAGE_TOOL_FIRST - 1, ID_IMAGE_TOOL_LAST + 1, 16000, 0x7fffffff})
    {
        SCOPED_TRACE(id);
        EXPECT_EQ(CImageToolCommand::Find(id).operation, Op::None);
        EXPECT_EQ(CImageToolCommand::Find(id).effect, -1);
        for (Sel selection : {Sel::Image, Sel::ImageMap, Sel::Shape, Sel::Other})
            EXPECT_FALSE(CImageToolCommand::IsEnabled(id, selection));
    }
}

TEST(ImageToolCommandTest, EnableRulesFollowTheSelection)
{
    // There is a column for each selection but Sel::Other, for which the loop expects false
    // whatever the id.
    struct Case
    {
        int id;
        bool image, imageMap, shape;
    };
    // IsEnabled doesn't follow the operation: 12030 and 12067 are Op::None in the table above and
    // still enabled for an image. 12055 is accepted here for all three selections, so the narrower
    // answer for cropping has to come from IsCropEnabled.
    const Case cases[] = {
        {12022, true, true, true},   // contrast
        {12026, true, false, true},  // rotate and flip: not on an image map
        {12027, true, false, true},  {12028, true, false, true}, {12029, true, false, true},
        {12030, true, true, true},   {12051, true, true, true},   // sepia
        {12052, true, true, false},  // resample
        {12053, true, true, false},  {12054, true, true, false}, {12061, true, true, false},
        {12067, true, true, false},  {12068, true, true, false}, {12095, true, true, false},
        {12096, true, true, false},  {12108, true, true, true},  // reflection
        {12055, true, true, true},   // crop has its own rule, below
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(CImageToolCommand::IsEnabled(c.id, Sel::Image), c.image);
        EXPECT_EQ(CImageToolCommand::IsEnabled(c.id, Sel::ImageMap), c.imageMap);
        EXPECT_EQ(CImageToolCommand::IsEnabled(c.id, Sel::Shape), c.shape);
        EXPECT_FALSE(CImageToolCommand::IsEnabled(c.id, Sel::Other));
    }
}

// With false as the second argument only Sel::Image passes, and true refuses even that.
TEST(ImageToolCommandTest, CropNeedsOneUnturnedImage)
{
    EXPECT_TRUE(CImageToolCommand::IsCropEnabled(Sel::Image, false));
    EXPECT_FALSE(CImageToolCommand::IsCropEnabled(Sel::Image, true));
    EXPECT_FALSE(CImageToolCommand::IsCropEnabled(Sel::ImageMap, false));
    EXPECT_FALSE(CImageToolCommand::IsCropEnabled(Sel::Shape, false));
    EXPECT_FALSE(CImageToolCommand::IsCropEnabled(Sel::Other, false));
}
