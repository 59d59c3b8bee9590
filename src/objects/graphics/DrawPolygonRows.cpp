// The polygon's rows in the property inspector and what a change of each does.

#include "objects/graphics/DrawPolygon.h"

#include <wx/intl.h>
#include <algorithm>
#include <wx/propgrid/manager.h>
#include <wx/propgrid/propgrid.h>
#include <wx/propgrid/props.h>

#include "document/FilePropertyEx.h"
#include "document/PropertyRows.h"
#include "foundation/DialogFunctions.h"
#include "foundation/Geometry.h"

namespace
{
// Only polygons and closed curves are filled.
bool PolygonIsFilled(int kind)
{
    return kind == CDrawPolygon::KindPolygon || kind == CDrawPolygon::KindClosedCurve;
}
} // namespace

// Builds the rows from the current values; ApplyValue takes changes back by the same row names, so
// a renamed row has to be renamed in both. The fill rows exist only for filled kinds.
void CDrawPolygon::PopulatePropertyGrid(wxPropertyGridPage* page)
{
    CZelvanObject::PopulatePropertyGrid(page);

    if (PolygonIsFilled(Kind))
    {
        AppendCategoryRow(page, "Background", nullptr);
        AppendColourRow(page, "BackgroundColor", BackgroundColor, "Specifies the background color.");
        AppendChoiceRow(page, "BackgroundFill",
                        TranslatedChoices({"Solid", "Gradient", "Image", "Pattern", "MultiColor Gradient", "Transparent"}),
                        BackgroundFill, "Specifies the fill effect.");
        {
            const wxString label = wxGetTranslation("BackgroundImage");
            AppendPropertyRow(page, wxFilePropertyEx::ForPictures(new wxFilePropertyEx(label, label, FillImageFile)), "Specifies the background image.");
        }
        AppendColourRow(page, "GradientColor", GradientColor, "Specifies the gradient color.");
        {
            int selected = 0;
            // Sets selected to the entry for the current preset name; the row needs it as its
            // starting choice.
            const wxPGChoices presets = GradientPresetChoices(GradientName, selected);
            AppendChoiceRow(page, "GradientName", presets, selected, nullptr);
        }
        // The order is tied to the style numbers used in drawing. Counted from zero, the 50
        // percent entries are 8 to 11 and the two ellipses 12 and 13, as FillGradientPath has
        // them, so an entry added in between would shift the styles after it.
        AppendChoiceRow(page, "GradientStyle",
                        TranslatedChoices({"Linear Up", "Linear Diagonal (Down/Right)", "Linear Left",
                                           "Linear Diagonal (Down/Left)", "Linear Down", "Linear Diagonal (Up/Left)",
                                           "Linear Right", "Linear Diagonal (Up/Right)", "Linear Up (50 percent)",
                                           "Linear Down (50 percent)", "Linear Left (50 percent)",
                                           "Linear Right (50 percent)", "Ellipse from Center", "Ellipse to Center"}),
                        GradientStyle, nullptr);
        // Shows the same field as the GradientColor row: one stored colour serves both fills.
        AppendColourRow(page, "PatternColor", GradientColor, "Specifies the pattern color.");
        {
            wxPGChoices patterns;
            for (int i = 0; i < PatternCount; ++i)
                patterns.Add(wxGetTranslation(g_szPatterns[i]), i);
            AppendChoiceRow(page, "PatternStyle", patterns, PatternStyle, nullptr);
        }
    }

    AppendCategoryRow(page, "Border", nullptr);
    AppendColourRow(page, "BorderColor", BorderColor, "Specifies the color of the border.");
    AppendChoiceRow(page, "BorderStyle", TranslatedChoices({"Solid", "Dash", "Dot", "Dash Dot", "Dash Dot Dot"}),
                    BorderStyle, "Specifies the style of the border.");
    AppendSpinRow(page, "BorderWidth", BorderWidth, 0, 99, "Specifies the width of the border.");

    AppendCategoryRow(page, "Misc", "Miscellanious Properties.");
    AppendTextRow(page, "AlternateText", AlternateText, "The alternate text displayed when the image cannot be shown.");
    AppendSpinRow(page, "Angle", TurnedAngle, 0, 359, "Specifies the rotation angle of the shape.");

    AppendEventRows(page, *this, 0);

    // Comes last, as it shows and hides rows that have to exist by then.
    PropertyGridCleanup(page->GetGrid());
}

// Shows the rows that fit the current fill. It runs after the page is built and again when
// BackgroundFill changes. Other kinds return early, since their page has no fill rows.
void CDrawPolygon::PropertyGridCleanup(wxPropertyGrid* grid)
{
    if (!grid || !PolygonIsFilled(Kind))
        return;
    const int f = BackgroundFill;
    // With a pattern fill, for example, BackgroundColor, PatternColor and PatternStyle show and
    // the rest hide. GradientColor and PatternColor don't show together, so their shared field has
    // one visible row at most.
    ShowRows(grid, {
        {"BackgroundColor", f != FillMultiColorGradient},
        {"BackgroundImage", f == FillImage},
        {"GradientColor", f == FillGradient},
        {"GradientName", f == FillMultiColorGradient},
        {"GradientStyle", f == FillGradient || f == FillMultiColorGradient},
        {"PatternColor", f == FillPattern},
        {"PatternStyle", f == FillPattern},
    });
}

// The base class gets the property first, and the rows below are reached only if it doesn't take
// it. The result is true even for a null property or an unknown row.
bool CDrawPolygon::ApplyValue(wxPGProperty* property)
{
    if (!property)
        return true;
    if (CZelvanObject::ApplyValue(property))
        return true;
    const wxVariant value = property->GetValue();
    const wxString name = property->GetName();
    auto colour = [&value]() {
        wxColour c;
        c << value;
        return c;
    };

    // Every row but the alternate text changes the picture: it is to be
    // written again.
    bool picture = true;
    if (IsPropertyRow(name, "BorderColor"))
        BorderColor = colour();
    else if (IsPropertyRow(name, "BorderStyle"))
        BorderStyle = value.GetLong();
    else if (IsPropertyRow(name, "BorderWidth"))
    {
        // Holds the value to the range the spin row offers. The bounds are worked out again
        // afterwards, as they have to follow the new width.
        BorderWidth = std::clamp(static_cast<int>(value.GetLong()), 0, 99);
        RecalcBounds(View);
    }
    else if (IsPropertyRow(name, "BackgroundColor"))
        BackgroundColor = colour();
    else if (IsPropertyRow(name, "GradientColor") || IsPropertyRow(name, "PatternColor"))
        GradientColor = colour();
    else if (IsPropertyRow(name, "GradientStyle"))
        GradientStyle = value.GetLong();
    else if (IsPropertyRow(name, "PatternStyle"))
        PatternStyle = value.GetLong();
    else if (IsPropertyRow(name, "AlternateText"))
    {
        AlternateText = value.GetString();
        picture = false;
    }
    else if (IsPropertyRow(name, "BackgroundFill"))
    {
        BackgroundFill = value.GetLong();
        // Reads BackgroundFill, so it has to come after the assignment.
        PropertyGridCleanup(property->GetGrid());
        wxPGPropertyFixFocus(property);
    }
    else if (IsPropertyRow(name, "BackgroundImage"))
    {
        FillImageFile = value.GetString();
        // FillImagePath loads a file only while the cache is empty; without the reset the old
        // image would go on being drawn.
        FillBitmapCache.reset();
    }
    else if (IsPropertyRow(name, "GradientName"))
        GradientName = property->GetValueAsString();
    else if (IsPropertyRow(name, "Angle"))
    {
        // The points turn by the difference to the angle shown, so that the
        // row then shows the angle typed.
        const int wanted = NormalizeAngle(static_cast<int>(value.GetLong()));
        if (wanted != TurnedAngle)
            SetAngle(wanted - TurnedAngle);
    }
    else
        picture = false;
    // The flag is only ever raised here, so a change of the alternate text doesn't clear what an
    // earlier change has set.
    if (picture)
        AssetsModified = true;
    return true;
}
