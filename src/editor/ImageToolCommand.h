#pragma once

// What an image tool command (ids 12022 to 12108: the image toolbar, the
// Format menu's image tools and the effects drop-down) does to the selected
// image, and when it is offered.
class CImageToolCommand
{
public:
    enum class Operation
    {
        None,            // sent by no menu or button, or only drops a menu down
        Effect,          // the image effect Effect
        EffectThenSize,  // the effect, then the image takes its picture's size
        ToggleTool,      // the current tool flips between this id and the select tool
        Crop,            // crop mode on, or off with the crop applied
        EndCrop,         // crop mode off, the picture left uncropped
        Stencil,         // the stencil dialog of the image
        Watermark,       // crop mode off, then the watermark dialog
    };

    // What the selection holds, as far as the image tools care.
    enum class Selection
    {
        Other,     // nothing, several objects, or one object of another kind
        Image,     // one image
        ImageMap,  // one image map
        Shape,     // one drawn shape
    };

    // The command of an id; ids outside the range do nothing.
    static CImageToolCommand Find(int id);
    // Whether the image tools offer the id for the selection.
    static bool IsEnabled(int id, Selection selection);
    // Whether crop is offered: one image that is not an image map and not
    // turned.
    static bool IsCropEnabled(Selection selection, bool rotated);

    Operation operation = Operation::None;
    int effect = -1;  // the effect number for Effect and EffectThenSize
};
