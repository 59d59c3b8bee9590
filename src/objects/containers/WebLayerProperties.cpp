// The layer's rows in the property inspector: background, border, the
// layer's placement and behaviour, and shadow.

#include "objects/containers/WebLayer.h"

#include <wx/intl.h>
#include <wx/propgrid/manager.h>
#include <wx/propgrid/propgrid.h>

#include "document/PropertyRows.h"
#include "foundation/DialogFunctions.h"

// Starts from CZelvanObject and bypasses CWebForm, so form rows appear only if they are appended
// here. The names given to the rows tie three places together: ApplyValue matches on them and
// PropertyGridCleanup hides by them, so a renamed row must change in all three.
void CWebLayer::PopulatePropertyGrid(wxPropertyGridPage* page)
{
    CZelvanObject::PopulatePropertyGrid(page);
    AppendBackgroundRows(page, *this);

    AppendCategoryRow(page, "Border", nullptr);
    AppendColourRow(page, "BorderColor", BorderColor, "Specifies the color of the border.");
    AppendSpinRow(page, "BorderRadius", BorderRadius, 0, 99, "Specifies the radius of the border.");
    // The position in the list is the stored number, here and in the other choice rows. Reordering
    // entries would change the meaning of saved layers; Solid must stay at 2, the default.
    AppendChoiceRow(page, "BorderStyle",
                    TranslatedChoices({"Dotted", "Dashed", "Solid", "Double", "Groove", "Ridge", "Inset", "Outset"}),
                    BorderStyle, "Specifies the style of the border.");
    AppendSpinRow(page, "BorderWidth", BorderWidth, 0, 99, "Specifies the width of the border.");

    AppendCategoryRow(page, "Misc", "Miscellanious Properties.");
    // Same order as the alignment enum, with stretch at 3, the one value that makes GetMembersHTML
    // recompute the members.
    AppendChoiceRow(page, "Alignment",
                    TranslatedChoices({"Left", "Center", "Right",
                                       "Stretch content (position and resize child objects relative to layer)"}),
                    Alignment,
                    "Specifies the alignment of the content of the layer if Relative horizontal sizing is enabled.");
    AppendTextRow(page, "Bottom", BottomPosition,
                  "Sets the bottom position of the object in relation to the bottom of the page.");
    // The order follows the cases in GetHTMLCode, where Fill, at 3, is the first entry fixed to
    // the window.
    AppendChoiceRow(page, "DockMode",
                    TranslatedChoices({"Center horizontally", "Center vertically", "Center horizontally & vertically",
                                       "Fill", "Dock left", "Dock right", "Dock top", "Dock bottom"}),
                    DockMode, "Specifies to which side of the browser window the layer will dock.");
    AppendChoiceRow(page, "Mode", TranslatedChoices({"Default", "Sticky Layer", "Header/Footer", "Docking Layer"}),
                    Mode, "Specifies how the layer behaves.");
    AppendSpinRow(page, "Delay", StickyDelay, 0, 9999, "Specifies the delay for the animation.");
    AppendSpinRow(page, "OffsetX", StickyOffsetX, 0, 999, "Specifies the horizontal offset from the page border.");
    AppendSpinRow(page, "OffsetY", StickyOffsetY, 0, 999, "Specifies the vertical offset from the page border.");
    // None writes no overflow style at all; 1 to 3 select the matching style in GetHTMLCode.
    AppendChoiceRow(page, "Overflow", TranslatedChoices({"None", "Hidden", "Scroll", "Auto"}), Overflow,
                    "Specifies the overflow behavior of the HTML object.");
    // Counted from 0 here and raised by one for the script, so Center - Top is stored as 4 and
    // sent as 5.
    AppendChoiceRow(page, "Orientation",
                    TranslatedChoices({"Top - Left", "Top - Right", "Bottom - Right", "Bottom - Left", "Center - Top",
                                       "Center - Right", "Center - Bottom", "Center - Left"}),
                    StickyOrientation, "Specifies to which side of the browser window the layer will 'stick'.");
    AppendSwitchRow(page, "RelativeHorizontalPosition", RelativeHorizontalPosition,
                    "Instead of using absolute coordinates, the position of the layer will now be relative to the "
                    "page width.");
    AppendSwitchRow(page, "RelativeVerticalPosition", RelativeVerticalPosition,
                    "Instead of using absolute coordinates, the position of the layer will now be relative to the "
                    "page height.");
    AppendSwitchRow(page, "RelativeHorizontalSizing", RelativeHorizontalSizing,
                    "Instead of using absolute dimensions, the width of the layer will now be relative to the page "
                    "width.");
    AppendSwitchRow(page, "RelativeVerticalSizing", RelativeVerticalSizing,
                    "Instead of using absolute dimensions, the height of the layer will now be relative to the page "
                    "height.");
    // A text row, so that empty can mean not set, which a number could not tell from an offset of
    // 0.
    AppendTextRow(page, "Right", RightPosition,
                  "Sets the position of the object relative to the right edge of the page.");

    ProperyInsertShadow(page);
    // Comes last because only rows already in the grid can be hidden.
    PropertyGridCleanup(page->GetGrid());
}

void CWebLayer::PropertyGridCleanup(wxPropertyGrid* grid)
{
    if (!grid)
        return;
    const int fill = BackgroundMode;
    // These are the modes in which GetHTMLCode reads the relative switches and the right and
    // bottom offsets; docking ignores them and sticky clears them.
    const bool placed = Mode == ModeDefault || Mode == ModeHeaderFooter;
    const bool sticky = Mode == ModeSticky;
    struct Rule
    {
        const char* id;
        bool shown;
    };
    // Every entry is both shown and hidden from here, so a row returns when its mode does. Going
    // from sticky to docking hides Delay, the offsets and Orientation and brings up Alignment and
    // DockMode. Rows not in the table, such as Overflow and the border rows, are left as they are.
    const Rule rules[] = {
        {"BackgroundColor", fill == 0 || fill == 3},
        {"BackgroundImage", fill == 1},
        {"HorizontalAlignment", fill == 1},
        {"Repeat", fill == 1},
        {"VerticalAlignment", fill == 1},
        {"GradientColor", fill == 3},
        {"GradientStyle", fill == 3 || fill == 4},
        {"GradientName", fill == 4},
        {"RelativeHorizontalPosition", placed},
        {"RelativeVerticalPosition", placed},
        {"RelativeHorizontalSizing", placed},
        {"RelativeVerticalSizing", placed},
        {"Bottom", placed},
        {"Right", placed},
        {"Alignment", !sticky},
        {"Delay", sticky},
        {"OffsetX", sticky},
        {"OffsetY", sticky},
        {"Orientation", sticky},
        {"DockMode", Mode == ModeDocking},
    };
    // Rows are looked up under the translated id, and one that is not in the grid is passed over.
    for (const Rule& rule : rules)
        if (wxPGProperty* row = grid->GetPropertyByName(wxGetTranslation(rule.id)))
            grid->HideProperty(row, !rule.shown);
}

// Finds the edited row by name and stores its value in the matching field. The result is true even
// when no name matches.
bool CWebLayer::ApplyValue(wxPGProperty* property)
{
    // A row the base class accepts ends here, so neither the chain nor the shadow step below sees
    // it.
    if (CZelvanObject::ApplyValue(property))
        return true;
    const wxVariant value = property->GetValue();
    const wxString name = property->GetName();
    // Refreshes which rows are visible, then restores the focus, which hiding rows can disturb.
    // Only the background mode and the layer mode need it, as no other field is read by the
    // visibility rules.
    auto cleanup = [&]() {
        if (wxPropertyGrid* grid = property->GetGrid())
            PropertyGridCleanup(grid);
        wxPGPropertyFixFocus(property);
    };

    bool modeChanged = false;
    bool imageChanged = false;
    if (ApplyBackgroundRow(*this, property, modeChanged, imageChanged))
    {
        // By now BackgroundMode holds the new value, which the visibility rules read.
        if (modeChanged)
            cleanup();
        // An empty image discards the cached background, so the previous picture is not drawn
        // again.
        if (imageChanged)
            FormBackgroundCache = wxImage();
    }
    else if (IsPropertyRow(name, "BorderColor"))
        BorderColor << value;
    else if (IsPropertyRow(name, "BorderRadius"))
    {
        BorderRadius = value.GetLong();
        // The shadow depends on the rounded corners, so the one built for the old radius is
        // dropped.
        DestroyBoxShadow();
    }
    else if (IsPropertyRow(name, "BorderStyle"))
        BorderStyle = value.GetLong();
    else if (IsPropertyRow(name, "BorderWidth"))
        BorderWidth = value.GetLong();
    else if (IsPropertyRow(name, "Alignment"))
        Alignment = value.GetLong();
    else if (IsPropertyRow(name, "Bottom"))
        BottomPosition = value.GetString();
    else if (IsPropertyRow(name, "DockMode"))
        DockMode = value.GetLong();
    else if (IsPropertyRow(name, "Mode"))
    {
        // Stored before the refresh, which would otherwise show the rows of the old mode.
        Mode = value.GetLong();
        cleanup();
    }
    else if (IsPropertyRow(name, "Delay"))
        StickyDelay = value.GetLong();
    else if (IsPropertyRow(name, "OffsetX"))
        StickyOffsetX = value.GetLong();
    else if (IsPropertyRow(name, "OffsetY"))
        StickyOffsetY = value.GetLong();
    else if (IsPropertyRow(name, "Overflow"))
        Overflow = value.GetLong();
    else if (IsPropertyRow(name, "Orientation"))
        StickyOrientation = value.GetLong();
    else if (IsPropertyRow(name, "RelativeHorizontalPosition"))
        RelativeHorizontalPosition = value.GetBool();
    else if (IsPropertyRow(name, "RelativeVerticalPosition"))
        RelativeVerticalPosition = value.GetBool();
    else if (IsPropertyRow(name, "RelativeHorizontalSizing"))
        RelativeHorizontalSizing = value.GetBool();
    else if (IsPropertyRow(name, "RelativeVerticalSizing"))
        RelativeVerticalSizing = value.GetBool();
    else if (IsPropertyRow(name, "Right"))
        RightPosition = value.GetString();
    // Stands outside the chain because shadow rows match none of its names; it also runs after a
    // row that was handled above.
    PropertyApplyShadow(property);
    return true;
}
