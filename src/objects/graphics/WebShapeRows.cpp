// The shape's rows in the property inspector and what a change of each does.

#include "objects/graphics/WebShape.h"

#include <wx/intl.h>
#include <wx/propgrid/manager.h>
#include <wx/propgrid/propgrid.h>
#include <wx/propgrid/props.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "document/EventsProperty.h"
#include "document/FilePropertyEx.h"
#include "document/PropertyRows.h"
#include "foundation/DialogFunctions.h"

namespace
{
// The shape names sorted with case ignored, names equal but for case in the
// order of g_szShapes; sorted once, on first use.
const wxArrayString& SortedShapeNames()
{
    static const wxArrayString sorted = [] {
        // Each name is paired with its lower-case form, so that case is folded once per name and
        // not in every comparison.
        std::vector<std::pair<wxString, wxString>> keyed;
        for (const wxString& name : CWebShape::g_szShapes)
            keyed.emplace_back(name.Lower(), name);
        std::stable_sort(keyed.begin(), keyed.end(),
                         [](const auto& a, const auto& b) { return a.first.compare(b.first) < 0; });
        wxArrayString names;
        for (const auto& entry : keyed)
            names.Add(entry.second);
        return names;
    }();
    return sorted;
}

// Each entry's value is its position in names. For a sorted list this is not the number in the
// original table, which is why the Shape row is read back by its text.
wxPGChoices Choices(const wxArrayString& names)
{
    wxPGChoices choices;
    for (size_t i = 0; i < names.GetCount(); ++i)
        choices.Add(names[i], static_cast<int>(i));
    return choices;
}

// The row's choice text.
wxString ChosenText(wxPGProperty* property)
{
    // The row's value is looked up among the entries' values; a value that no entry has gives an
    // empty text.
    const wxPGChoices& choices = property->GetChoices();
    const int index = choices.Index(static_cast<int>(property->GetValue().GetLong()));
    return index >= 0 ? choices.GetLabel(index) : wxString();
}
} // namespace

// Appends the base class's rows, then the shape's own. ApplyValue finds the rows again by these
// names, so a row renamed here must be renamed there too.
void CWebShape::PopulatePropertyGrid(wxPropertyGridPage* page)
{
    CZelvanObject::PopulatePropertyGrid(page);

    // The null last field means that the shape has no image style, so no ImageStyle row is added.
    // The order of the labels is tied to the FillKind numbers, as ApplyFillRow stores the row's
    // value without mapping it.
    AppendFillRows(page, FillRowFields{BackgroundColor, FillKind, ShapeBackgroundImage, GradientColor, GradientName,
                                       GradientStyle, ShapePatternStyle, nullptr},
                   {"Solid", "Gradient", "Image", "Pattern", "MultiColor Gradient", "Transparent"});

    AppendCategoryRow(page, "Border", nullptr);
    AppendColourRow(page, "BorderColor", ShapeBorderColor, "Specifies the color of the border.");
    AppendChoiceRow(page, "BorderStyle", TranslatedChoices({"Solid", "Dash", "Dot", "Dash Dot", "Dash Dot Dot"}),
                    ShapeBorderStyle, "Specifies the style of the border.");
    AppendSpinRow(page, "BorderWidth", ShapeBorderWidth, 0, 99, "Specifies the width of the border.");

    AppendCategoryRow(page, "Misc", "Miscellanious Properties.");
    AppendTextRow(page, "AlternateText", AlternateText, "The alternate text displayed when the image cannot be shown.");
    AppendSpinRow(page, "Angle", Angle, 0, 359, "Specifies the rotation angle of the shape.");
    AppendSpinRow(page, "Opacity", ShapeOpacity, 0, 100, "Sets the transparency of the object.");
    {
        const wxArrayString& names = SortedShapeNames();
        // The search respects case, so that names equal but for case are told apart. A type whose
        // name is not found shows the first entry.
        const int shown = names.Index(GetShapeName(ShapeType), true);
        AppendChoiceRow(page, "Shape", Choices(names), shown == wxNOT_FOUND ? 0 : shown, nullptr);
    }
    AppendSpinRow(page, "Round", CornerRadius, 0, 99, nullptr);
    AppendSpinRow(page, "Points", StarPoints, 0, 99, nullptr);
    AppendSpinRow(page, "Radius", StarRadius, 0, 99, nullptr);
    // RoundedCorners holds one bit per corner: 1 top left, 2 top right, 4 bottom right, 8 bottom
    // left. The value 5 ticks TopLeft and BottomRight.
    AppendSwitchRow(page, "BottomLeft", (RoundedCorners & 8) != 0, "Enable bottom-left corner.");
    AppendSwitchRow(page, "BottomRight", (RoundedCorners & 4) != 0, "Enable bottom-right corner.");
    AppendSwitchRow(page, "TopLeft", (RoundedCorners & 1) != 0, "Enable top-left corner.");
    AppendSwitchRow(page, "TopRight", (RoundedCorners & 2) != 0, "Enable top-right corner.");

    AppendCategoryRow(page, "Shadow", nullptr);
    AppendSwitchRow(page, "EnableShadow", ShadowEnabled, "Indicates whether to enable shadow effects.");
    AppendSpinRow(page, "Offset X", ShadowOffsetX, -25, 25, "Horizontal shadow offset.");
    AppendSpinRow(page, "Offset Y", ShadowOffsetY, -25, 25, "Vertical shadow offset.");
    AppendSpinRow(page, "ShadowBlur", ShadowBlur, 0, 100, "Softens the shadow's edge.");
    AppendColourRow(page, "ShadowColor", ShadowColor, "Specifies the shadow color.");
    AppendSpinRow(page, "ShadowOpacity", ShadowOpacity, 0, 100, "Sets the transparency of the shadow.");

    AppendCategoryRow(page, "Events", "Events properties", true);
    auto* events = new wxEventsProperty(wxGetTranslation("Events"), wxPG_LABEL);
    events->Document = Document;
    events->PageItem = PageItem;
    events->Object = this;
    events->ObjectType = 16005;
    AppendPropertyRow(page, events, "Trigger actions based on object events.");
    page->SetPropertyAttribute(events, wxPG_ATTR_HINT, _("(Collection)"));

    // This comes last, since the rows must exist before they can be shown or hidden.
    PropertyGridCleanup(page->GetGrid());
}

// Shows just the rows that the current fill and shape type use. A round-corner shape shows Round
// and the four corner switches and hides Points and Radius; a star does the reverse. It has to run
// again whenever FillKind or ShapeType changes.
void CWebShape::PropertyGridCleanup(wxPropertyGrid* grid)
{
    if (!grid)
        return;
    ShowFillRows(grid, FillKind);
    const int t = ShapeType;
    const bool roundCorner = t == TypeRoundCorner;
    const bool star = t == TypeStar || t == TypeAlternatingStar;
    ShowRows(grid, {
        {"Round", t == TypeRoundRect || roundCorner},
        {"Points", star},
        {"Radius", star},
        {"BottomLeft", roundCorner},
        {"BottomRight", roundCorner},
        {"TopLeft", roundCorner},
        {"TopRight", roundCorner},
    });
}

// Stores a changed row in its field and drops what was made from the old value. The base class is
// asked first, and a row it handles returns before the code here marks anything. The result is
// true for unknown rows as well.
bool CWebShape::ApplyValue(wxPGProperty* property)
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
    // Sets or clears one corner bit: with 15 stored, clearing TopLeft leaves 15 & ~1 = 14. SetType
    // is then called with the type unchanged, as after Round, Points and Radius, so the new value
    // must be stored before the call.
    auto corner = [&](int bit) {
        if (value.GetBool())
            RoundedCorners |= bit;
        else
            RoundedCorners &= ~bit;
        SetType(ShapeType);
    };
    // For changes that alter which rows apply. The field must already hold its new value, as
    // PropertyGridCleanup reads FillKind and ShapeType.
    auto cleanup = [&]() {
        PropertyGridCleanup(property->GetGrid());
        wxPGPropertyFixFocus(property);
    };
    // Shared by all the shadow rows: whichever setting changes, the cached rectangle is emptied.
    auto shadow = [&]() { ShadowCacheRect = wxRect(0, 0, 0, 0); };

    // Every row but the alternate text changes the picture: it is to be
    // written again.
    bool picture = true;
    if (IsPropertyRow(name, "BorderColor"))
        ShapeBorderColor = colour();
    else if (IsPropertyRow(name, "BorderStyle"))
        ShapeBorderStyle = value.GetLong();
    else if (IsPropertyRow(name, "BorderWidth"))
        ShapeBorderWidth = value.GetLong();
    else if (int changed = 0; ApplyFillRow(property, FillRowFields{BackgroundColor, FillKind, ShapeBackgroundImage,
                                                                    GradientColor, GradientName, GradientStyle,
                                                                    ShapePatternStyle, nullptr},
                                           changed))
    {
        // changed is a set of flags. A new fill kind alters the visible rows, while a new image
        // only makes the bitmap loaded from the old one useless.
        if (changed & FillRowKind)
            cleanup();
        if (changed & FillRowPicture)
            ImageFillBitmap.reset();
    }
    else if (IsPropertyRow(name, "Shape"))
    {
        // The row's number is a position in the sorted list, so the type is found by its text. The
        // index of the name in g_szShapes is the type's number.
        const wxString chosen = ChosenText(property);
        int type = -1;
        for (int i = 0; i < TypeCount; ++i)
            if (g_szShapes[i].CmpNoCase(chosen) == 0)
            {
                type = i;
                break;
            }
        // SetType comes before cleanup, which picks the rows by the new type.
        SetType(type);
        cleanup();
    }
    else if (IsPropertyRow(name, "Opacity"))
    {
        ShapeOpacity = value.GetLong();
        // The bitmap of the image fill is dropped here as after a new image, so that none made
        // under the old opacity stays in use.
        ImageFillBitmap.reset();
    }
    else if (IsPropertyRow(name, "Round"))
    {
        CornerRadius = value.GetLong();
        SetType(ShapeType);
    }
    else if (IsPropertyRow(name, "Points"))
    {
        StarPoints = value.GetLong();
        SetType(ShapeType);
    }
    else if (IsPropertyRow(name, "Radius"))
    {
        StarRadius = value.GetLong();
        SetType(ShapeType);
    }
    else if (IsPropertyRow(name, "AlternateText"))
    {
        // This text goes only into the alt and title attributes that GetHTMLCode writes, so the
        // picture file stays valid.
        AlternateText = value.GetString();
        picture = false;
    }
    else if (IsPropertyRow(name, "BottomLeft"))
        corner(8);
    else if (IsPropertyRow(name, "BottomRight"))
        corner(4);
    else if (IsPropertyRow(name, "TopLeft"))
        corner(1);
    else if (IsPropertyRow(name, "TopRight"))
        corner(2);
    else if (IsPropertyRow(name, "ShadowBlur"))
    {
        ShadowBlur = value.GetLong();
        shadow();
    }
    else if (IsPropertyRow(name, "EnableShadow"))
    {
        ShadowEnabled = value.GetBool();
        shadow();
    }
    else if (IsPropertyRow(name, "Offset X"))
    {
        ShadowOffsetX = value.GetLong();
        shadow();
    }
    else if (IsPropertyRow(name, "Offset Y"))
    {
        ShadowOffsetY = value.GetLong();
        shadow();
    }
    else if (IsPropertyRow(name, "ShadowColor"))
    {
        ShadowColor = colour();
        shadow();
    }
    else if (IsPropertyRow(name, "ShadowOpacity"))
    {
        ShadowOpacity = value.GetLong();
        shadow();
    }
    else if (IsPropertyRow(name, "Angle"))
    {
        Angle = value.GetLong();
        RefreshCache = true;
    }
    else
        picture = false;
    // A row that nothing above recognised has cleared the flag too, so it does not cause the
    // picture to be written again.
    if (picture)
        AssetsModified = true;
    return true;
}

// Appends the background rows for whichever object owns the fields. ShowFillRows later hides those
// that the fill kind does not use, and ApplyFillRow stores their changes through the same
// FillRowFields.
void CWebShape::AppendFillRows(wxPropertyGridPage* page, const FillRowFields& fields,
                               std::initializer_list<const char*> fillKinds)
{
    AppendCategoryRow(page, "Background", nullptr);
    AppendColourRow(page, "BackgroundColor", fields.Background, "Specifies the background color.");
    AppendChoiceRow(page, "BackgroundFill", TranslatedChoices(fillKinds), fields.FillKind, "Specifies the fill effect.");
    {
        // The translated label serves as the property's name as well.
        const wxString label = wxGetTranslation("BackgroundImage");
        AppendPropertyRow(page, wxFilePropertyEx::ForPictures(new wxFilePropertyEx(label, label, fields.Image)), "Specifies the background image.");
    }
    AppendColourRow(page, "GradientColor", fields.Second, "Specifies the gradient color.");
    {
        int selected = 0;
        // The preset is stored by name and not by number, so GradientPresetChoices also reports
        // through selected which entry to show. ApplyFillRow goes the other way with ChosenText.
        const wxPGChoices presets = GradientPresetChoices(fields.GradientName, selected);
        AppendChoiceRow(page, "GradientName", presets, selected, nullptr);
    }
    // The order of these labels is tied to the stored GradientStyle numbers: moving one would
    // change the look of existing objects.
    AppendChoiceRow(page, "GradientStyle",
                    TranslatedChoices({"Linear Up", "Linear Diagonal (Down/Right)", "Linear Left",
                                       "Linear Diagonal (Down/Left)", "Linear Down", "Linear Diagonal (Up/Left)",
                                       "Linear Right", "Linear Diagonal (Up/Right)", "Linear Up (50 percent)",
                                       "Linear Down (50 percent)", "Linear Left (50 percent)",
                                       "Linear Right (50 percent)", "Ellipse from Center", "Ellipse to Center", "Vista",
                                       "Glass", "Glossy"}),
                    fields.GradientStyle, nullptr);
    // ImageStyle is a pointer because not every owner has such a setting; null leaves the row out.
    if (fields.ImageStyle)
        AppendChoiceRow(page, "ImageStyle", TranslatedChoices({"Tiled", "Stretched"}), *fields.ImageStyle,
                        "Specifies how the background image will be displayed.");
    // GradientColor and PatternColor are two rows over the one field Second. ShowFillRows never
    // shows both, since a fill is not a gradient and a pattern at once.
    AppendColourRow(page, "PatternColor", fields.Second, "Specifies the pattern color.");
    {
        wxArrayString patterns;
        for (const wxString& name : g_szPatterns)
            patterns.Add(name);
        // The patterns keep the order of g_szPatterns, so the chosen number can be stored directly
        // as the pattern style.
        AppendChoiceRow(page, "PatternStyle", Choices(patterns), fields.PatternStyle, nullptr);
    }
}

// Shows the rows that go with one fill kind. FillPattern leaves PatternColor, PatternStyle and
// BackgroundColor; FillMultiColorGradient leaves GradientName and GradientStyle and is the one
// kind that hides BackgroundColor. BackgroundFill is not listed, so the kind can still be changed.
void CWebShape::ShowFillRows(wxPropertyGrid* grid, int fillKind)
{
    if (!grid)
        return;
    const int f = fillKind;
    ShowRows(grid, {
        {"GradientColor", f == FillGradient},
        {"GradientStyle", f == FillGradient || f == FillMultiColorGradient},
        {"PatternColor", f == FillPattern},
        {"PatternStyle", f == FillPattern},
        {"BackgroundImage", f == FillImage},
        {"ImageStyle", f == FillImage},
        {"GradientName", f == FillMultiColorGradient},
        {"BackgroundColor", f != FillMultiColorGradient},
    });
}

// Stores a changed fill row in the owner's fields. The structure is const but its members refer to
// the owner's, so assignments reach the object. False means that the row is not a fill row and the
// caller should try its own. Flags are only added to changed, so the caller must start it at 0.
bool CWebShape::ApplyFillRow(wxPGProperty* property, const FillRowFields& fields, int& changed)
{
    const wxVariant value = property->GetValue();
    const wxString name = property->GetName();
    if (IsPropertyRow(name, "BackgroundColor"))
        fields.Background << value;
    else if (IsPropertyRow(name, "BackgroundFill"))
    {
        fields.FillKind = value.GetLong();
        // Tells the caller that other rows now apply; the grid itself is not touched here.
        changed |= FillRowKind;
    }
    else if (IsPropertyRow(name, "BackgroundImage"))
    {
        fields.Image = value.GetString();
        changed |= FillRowPicture;
    }
    else if (IsPropertyRow(name, "GradientColor") || IsPropertyRow(name, "PatternColor"))
        fields.Second << value;
    else if (IsPropertyRow(name, "GradientStyle"))
        fields.GradientStyle = value.GetLong();
    else if (IsPropertyRow(name, "GradientName"))
        fields.GradientName = ChosenText(property);
    else if (IsPropertyRow(name, "PatternStyle"))
        fields.PatternStyle = value.GetLong();
    else if (fields.ImageStyle && IsPropertyRow(name, "ImageStyle"))
    {
        *fields.ImageStyle = value.GetLong();
        // The style decides how the image is laid out, so it is reported like a new image and the
        // caller can drop its bitmap.
        changed |= FillRowPicture;
    }
    else
        return false;
    return true;
}
