/*
 * Maps image tool ids to operations and decides which ids a selection may use. Find copies the
 * operation and effect out of a constant table, while IsEnabled goes by the id range and its own
 * exceptions without consulting that table. The two are therefore kept in step by hand: 12030 is
 * enabled for an image, yet has no row and maps to None.
 */
#include "editor/ImageToolCommand.h"

#include "editor/CanvasCommandIds.h"

#include <algorithm>
#include <iterator>

namespace
{
using ImageToolOp = CImageToolCommand::Operation;

// One table row. Effect numbers cannot be computed from ids, since 12031 is effect 8 but 12032 is
// effect 11. Operations that apply no effect carry -1.
struct ImageToolRow
{
    int id;
    ImageToolOp operation;
    int effect;
};

// Every id of the range with a non-trivial operation; the rest do nothing.
const ImageToolRow ImageToolRows[] = {
    {12022, ImageToolOp::Effect, 0},   {12023, ImageToolOp::Effect, 1},
    {12024, ImageToolOp::Effect, 2},   {12025, ImageToolOp::Effect, 3},
    {12026, ImageToolOp::Effect, 4},   {12027, ImageToolOp::Effect, 5},
    {12028, ImageToolOp::Effect, 6},   {12029, ImageToolOp::Effect, 7},
    {12031, ImageToolOp::Effect, 8},   {12032, ImageToolOp::Effect, 11},
    {12033, ImageToolOp::Effect, 25},  {12034, ImageToolOp::Effect, 14},
    {12035, ImageToolOp::Effect, 15},  {12036, ImageToolOp::Effect, 16},
    {12037, ImageToolOp::Effect, 13},  {12038, ImageToolOp::Effect, 12},
    {12039, ImageToolOp::Effect, 23},  {12040, ImageToolOp::Effect, 22},
    {12041, ImageToolOp::Effect, 40},  {12043, ImageToolOp::Effect, 18},
    {12044, ImageToolOp::Effect, 19},  {12045, ImageToolOp::Effect, 20},
    {12046, ImageToolOp::Effect, 17},  {12047, ImageToolOp::Effect, 21},
    {12048, ImageToolOp::Effect, 27},  {12049, ImageToolOp::Effect, 9},
    {12051, ImageToolOp::Effect, 10},  {12052, ImageToolOp::Effect, 24},
    {12053, ImageToolOp::ToggleTool, -1},
    {12054, ImageToolOp::Effect, 76},  {12055, ImageToolOp::Crop, -1},
    {12056, ImageToolOp::Effect, 29},  {12057, ImageToolOp::Effect, 30},
    {12058, ImageToolOp::Effect, 31},  {12059, ImageToolOp::Effect, 32},
    {12060, ImageToolOp::Effect, 33},  {12061, ImageToolOp::Stencil, -1},
    {12062, ImageToolOp::Effect, 34},  {12063, ImageToolOp::Effect, 35},
    {12064, ImageToolOp::Effect, 36},  {12065, ImageToolOp::Effect, 37},
    {12066, ImageToolOp::Effect, 38},  {12068, ImageToolOp::EffectThenSize, 78},
    {12069, ImageToolOp::Effect, 39},  {12070, ImageToolOp::Effect, 41},
    {12071, ImageToolOp::Effect, 42},  {12072, ImageToolOp::Effect, 43},
    {12073, ImageToolOp::Effect, 56},  {12074, ImageToolOp::Effect, 55},
    {12075, ImageToolOp::Effect, 44},  {12076, ImageToolOp::Effect, 45},
    {12077, ImageToolOp::Effect, 46},  {12078, ImageToolOp::Effect, 47},
    {12079, ImageToolOp::Effect, 48},  {12080, ImageToolOp::Effect, 49},
    {12081, ImageToolOp::Effect, 50},  {12082, ImageToolOp::Effect, 51},
    {12083, ImageToolOp::Effect, 53},  {12084, ImageToolOp::Effect, 63},
    {12085, ImageToolOp::Effect, 54},  {12087, ImageToolOp::Effect, 52},
    {12088, ImageToolOp::EffectThenSize, 57},
    {12089, ImageToolOp::Effect, 58},  {12090, ImageToolOp::Effect, 59},
    {12091, ImageToolOp::Effect, 60},  {12092, ImageToolOp::Effect, 61},
    {12093, ImageToolOp::Effect, 62},  {12094, ImageToolOp::Effect, 64},
    {12095, ImageToolOp::Watermark, -1},
    {12096, ImageToolOp::EndCrop, -1},
    {12098, ImageToolOp::Effect, 66},  {12099, ImageToolOp::Effect, 67},
    {12100, ImageToolOp::Effect, 68},  {12101, ImageToolOp::Effect, 69},
    {12102, ImageToolOp::Effect, 70},  {12103, ImageToolOp::Effect, 71},
    {12104, ImageToolOp::Effect, 72},  {12105, ImageToolOp::Effect, 73},
    {12106, ImageToolOp::Effect, 74},  {12107, ImageToolOp::Effect, 75},
    {12108, ImageToolOp::EffectThenSize, 79},
};

// Ids a single drawn shape does not offer.
const int ImageToolsNotForShapes[] = {12052, 12053, 12054, 12061, 12067, 12068, 12095, 12096};
} // namespace

CImageToolCommand CImageToolCommand::Find(int id)
{
    for (const ImageToolRow& row : ImageToolRows)
    {
        // Each id has a single row, so the first match is the only one and the order of the rows
        // does not matter.
        if (row.id == id)
        {
            CImageToolCommand command;
            command.operation = row.operation;
            command.effect = row.effect;
            return command;
        }
    }
    // An id without a row gives the default command, operation None and effect -1, so callers can
    // act on the result without a separate not-found case.
    return CImageToolCommand();
}

bool CImageToolCommand::IsEnabled(int id, Selection selection)
{
    // This must come first, because the last line accepts any id for an image and the shape test
    // accepts any id that is not listed.
    if (id < ID_IMAGE_TOOL_FIRST || id > ID_IMAGE_TOOL_LAST)
        return false;
    // Rotating and flipping would move an image map's hotspots off the picture.
    if (selection == Selection::ImageMap && id >= 12026 && id <= 12029)
        return false;
    // Shapes go by a list of refusals: 12053 is listed and refused, while 12022 is not and passes.
    // An id added to the range is thus offered for shapes unless it is listed too.
    if (selection == Selection::Shape)
        return std::find(std::begin(ImageToolsNotForShapes), std::end(ImageToolsNotForShapes), id)
            == std::end(ImageToolsNotForShapes);
    // Shapes are already answered here, so only Other is left to refuse. An image map gets 12025
    // and 12030 but not the ids from 12026 to 12029.
    return selection == Selection::Image || selection == Selection::ImageMap;
}

bool CImageToolCommand::IsCropEnabled(Selection selection, bool rotated)
{
    // IsEnabled knows nothing of rotation and accepts the crop id 12055 for image maps and shapes
    // as well, so the narrower rule for crop has to be asked here.
    return selection == Selection::Image && !rotated;
}
