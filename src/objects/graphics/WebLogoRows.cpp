// The text logo's rows in the property inspector and what a change of each
// does: every row of its own makes the picture stale.

#include "objects/graphics/WebLogo.h"

#include <wx/intl.h>
#include <wx/propgrid/manager.h>
#include <wx/propgrid/propgrid.h>

#include "document/PropertyRows.h"
#include "foundation/DialogFunctions.h"
#include "objects/graphics/WebShape.h"

#include <algorithm>

// Ties the logo's own fields to the fill rows that CWebShape builds and applies. The order must
// follow the members of FillRowFields. Nothing is copied back after ApplyFillRow, so an edit
// reaches the logo through this record.
CWebShape::FillRowFields CWebLogo::FillRows()
{
    return CWebShape::FillRowFields{BackgroundColor,  FillKind,      LogoBackgroundImage, GradientColor,
                                    GradientName,     GradientStyle, LogoPatternStyle,    &ImageStyle};
}

// The row names given here are the keys ApplyValue compares against, including the spaces in
// "Offset X" and "Offset Y". A row renamed or added in one method needs the same change in the
// other, or its edits are dropped without a message.
void CWebLogo::PopulatePropertyGrid(wxPropertyGridPage* page)
{
    CZelvanObject::PopulatePropertyGrid(page);

    CWebShape::AppendFillRows(page, FillRows(), {"Solid", "Gradient", "Image", "Pattern", "MultiColor Gradient"});

    AppendCategoryRow(page, "Border", nullptr);
    AppendColourRow(page, "BorderColor", LogoBorderColor, "Specifies the color of the border.");
    AppendSpinRow(page, "BorderOffset", BorderOffset, 0, 99, "Specifies the border offset.");
    // ApplyValue receives the choice as a number and keeps that number, not the text, in
    // LogoBorderStyle.
    AppendChoiceRow(page, "BorderStyle", TranslatedChoices({"Solid", "Circle", "Disc", "Square", "Dash"}),
                    LogoBorderStyle, "Specifies the style of the border.");
    AppendSpinRow(page, "BorderWidth", LogoBorderWidth, 0, 25, "Specifies the width of the border.");

    // The same five fields are handed to ApplyFontRow in ApplyValue; the two lists belong
    // together.
    AppendFontRows(page, *this, CFontRowFields{FontName, FontSize, Bold, Italic, Underline}, false);

    AppendCategoryRow(page, "Text", "Text Properties.", true);
    AppendChoiceRow(page, "HorizontalAlignment", TranslatedChoices({"Left", "Center", "Right"}), TextAlignH,
                    "Sets the horizontal alignment of the text.");
    AppendSpinRow(page, "HorizontalOffset", TextOffsetX, 0, 999, "Sets the horizontal offset of the text.");
    AppendTextRow(page, "Text", LogoText, "Text of the logo.");
    AppendChoiceRow(page, "VerticalAlignment", TranslatedChoices({"Top", "Center", "Bottom"}), TextAlignV,
                    "Sets the vertical alignment of the text.");
    AppendSpinRow(page, "VerticalOffset", TextOffsetY, 0, 999, "Sets the vertical offset of the text.");

    AppendCategoryRow(page, "Reflection", "Reflection Properties.", true);
    AppendSwitchRow(page, "EnableReflection", ReflectionEnabled, "Indicates whether to enable reflection effects.");
    AppendSpinRow(page, "Reflection", ReflectionAmount, 0, 100, "Specifies the amount of reflection.");
    AppendSpinRow(page, "ReflectionOffset", ReflectionOffset, -99, 99, "Specifies the offset of the reflection.");

    AppendCategoryRow(page, "Shadow", "Shadow Properties.");
    AppendSpinRow(page, "Blur", ShadowBlur, 0, 100, "Softens the shadow's edge.");
    AppendSwitchRow(page, "EnableShadow", ShadowEnabled, "Indicates whether to enable shadow effects.");
    AppendSpinRow(page, "Offset X", TextShadowOffsetX, -50, 50, "Horizontal shadow offset.");
    AppendSpinRow(page, "Offset Y", TextShadowOffsetY, -50, 50, "Vertical shadow offset.");
    AppendColourRow(page, "ShadowColor", ShadowColor, "Specifies the shadow color.");
    // This runs to 255, unlike the reflection amount, which ends at 100.
    AppendSpinRow(page, "ShadowOpacity", ShadowOpacity, 0, 255, "Sets the transparency of the shadow.");

    // Has to come last, because it shows or hides fill rows that must already be in the grid.
    PropertyGridCleanup(page->GetGrid());
}

// Runs when the page is built and again when the fill kind changes, so the visible rows follow the
// current FillKind.
void CWebLogo::PropertyGridCleanup(wxPropertyGrid* grid)
{
    CWebShape::ShowFillRows(grid, FillKind);
}

// The base class gets the first try, and a row it handles returns before the logo's flags are
// touched. Then come the font rows, the fill rows and the logo's own. The result is true on each
// path, also for a null property or an unknown row name.
bool CWebLogo::ApplyValue(wxPGProperty* property)
{
    if (!property)
        return true;
    if (CZelvanObject::ApplyValue(property))
        return true;
    // Set before the row is identified, so the font and fill branches, which return early, are
    // covered as well.
    AssetsModified = true;
    RefreshCache = true;
    const wxVariant value = property->GetValue();
    const wxString name = property->GetName();
    auto colour = [&value]() {
        wxColour c;
        c << value;
        return c;
    };
    if (ApplyFontRow(*this, property, CFontRowFields{FontName, FontSize, Bold, Italic, Underline}))
        return true;
    // ApplyFillRow reports in changed, as separate bits, what the edit touched, so one edit can
    // lead to both steps below.
    if (int changed = 0; CWebShape::ApplyFillRow(property, FillRows(), changed))
    {
        if (changed & CWebShape::FillRowKind)
        {
            // FillKind already holds the new value here. The rows are shown or hidden first, and
            // the focus is put right afterwards.
            PropertyGridCleanup(property->GetGrid());
            wxPGPropertyFixFocus(property);
        }
        if (changed & CWebShape::FillRowPicture)
            FreeMemory();
        return true;
    }
    // Each name is compared in turn and the first match wins. The reflection amount is capped on
    // its way in, so 130 is stored as 100; the other numbers are stored as the row delivers them.
    if (IsPropertyRow(name, "BorderColor"))
        LogoBorderColor = colour();
    else if (IsPropertyRow(name, "BorderStyle"))
        LogoBorderStyle = value.GetLong();
    else if (IsPropertyRow(name, "BorderWidth"))
        LogoBorderWidth = value.GetLong();
    else if (IsPropertyRow(name, "Text"))
        LogoText = value.GetString();
    else if (IsPropertyRow(name, "EnableReflection"))
        ReflectionEnabled = value.GetBool();
    else if (IsPropertyRow(name, "Reflection"))
        ReflectionAmount = std::min(100, static_cast<int>(value.GetLong()));
    else if (IsPropertyRow(name, "ReflectionOffset"))
        ReflectionOffset = value.GetLong();
    else if (IsPropertyRow(name, "BorderOffset"))
        BorderOffset = value.GetLong();
    else if (IsPropertyRow(name, "Blur"))
        ShadowBlur = value.GetLong();
    else if (IsPropertyRow(name, "EnableShadow"))
        ShadowEnabled = value.GetBool();
    else if (IsPropertyRow(name, "Offset X"))
        TextShadowOffsetX = value.GetLong();
    else if (IsPropertyRow(name, "Offset Y"))
        TextShadowOffsetY = value.GetLong();
    else if (IsPropertyRow(name, "ShadowColor"))
        ShadowColor = colour();
    else if (IsPropertyRow(name, "ShadowOpacity"))
        ShadowOpacity = value.GetLong();
    else if (IsPropertyRow(name, "HorizontalAlignment"))
        TextAlignH = value.GetLong();
    else if (IsPropertyRow(name, "VerticalAlignment"))
        TextAlignV = value.GetLong();
    else if (IsPropertyRow(name, "HorizontalOffset"))
        TextOffsetX = value.GetLong();
    else if (IsPropertyRow(name, "VerticalOffset"))
        TextOffsetY = value.GetLong();
    return true;
}
