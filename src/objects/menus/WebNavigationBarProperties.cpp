// The navigation bar's rows in the property inspector.

#include "objects/menus/WebNavigationBar.h"

#include <wx/intl.h>
#include <wx/propgrid/manager.h>
#include <wx/propgrid/propgrid.h>
#include <wx/propgrid/props.h>

#include "document/FilePropertyEx.h"
#include "document/PropertyRows.h"
#include "foundation/DialogFunctions.h"
#include "foundation/SafePath.h"
#include "foundation/UrlFunctions.h"
#include "objects/menus/NavigationBarImageProperty.h"
#include "objects/menus/NavigationBarItemsProperty.h"

namespace
{
// The stock picture used when a picture name names no stock file.
const char* const NavigationBarFallbackPicture = "button01.gif";

// Whether the stock folder holds a file of that name.
bool NavigationBarIsStockPicture(const wxString& name)
{
    // An empty folder or an empty name leaves the path empty, which answers no without asking the
    // disk.
    const wxString folder = CWebNavigationBar::GetButtonsFolder();
    const wxString path = folder.empty() || name.empty() ? wxString() : SafeResourcePath(folder, name);
    return !path.empty() && wxFileExists(path);
}

// Sets a row's value (a whole path for a file row), found by its id,
// without a change event.
void NavigationBarSetRow(wxPropertyGrid* grid, const char* id, const wxString& value)
{
    if (!grid)
        return;
    // Rows are named by their translated id, so the lookup translates it as well. An id without a
    // row is passed over.
    if (wxPGProperty* row = grid->GetPropertyByName(wxGetTranslation(id)))
        row->SetValueFromString(value, wxPG_FULL_VALUE | wxPG_PROGRAMMATIC_VALUE);
}
} // namespace

// The two picture names get two pairs of rows, one picking a stock picture and one taking a file,
// and both pairs edit ImageName and HoverImageName. All four are created here, whatever the mode.
// A new row also needs a branch in ApplyValue that tests the same id.
void CWebNavigationBar::PopulatePropertyGrid(wxPropertyGridPage* page)
{
    CZelvanObject::PopulatePropertyGrid(page);

    // The category holds a row of its own name.
    AppendCategoryRow(page, "Image", "Image Properties.", true);
    // The position in this list is the number kept in Animation: Slide Left is 2, Slide Down is 5.
    // GetCSS and GetDocumentReadyScript compare against these numbers, so the order cannot change
    // without changing both.
    AppendChoiceRow(page, "Animation",
                    TranslatedChoices({"None", "Fade", "Slide Left", "Slide Right", "Slide Up", "Slide Down"}),
                    Animation, "Specifies the animation effect on mouse over.");
    AppendSpinRow(page, "AnimationDuration", AnimationDuration, 0, 9999, "Specifies the duration of the animation.");

    // Each choice carries its position in the stock list as its value. A name that matches no
    // stock picture, such as a custom path, leaves the index at 0, while the file row below still
    // gets the real name.
    const wxArrayString pictures = wxNavigationBarImageProperty::StockPictures();
    wxPGChoices choices;
    int normal = 0;
    int hover = 0;
    for (size_t i = 0; i < pictures.GetCount(); ++i)
    {
        choices.Add(pictures[i], static_cast<int>(i));
        if (pictures[i] == ImageName)
            normal = static_cast<int>(i);
        if (pictures[i] == HoverImageName)
            hover = static_cast<int>(i);
    }
    const wxString image = wxGetTranslation("Image");
    AppendPropertyRow(page, new wxNavigationBarImageProperty(image, image, choices, normal),
                      "Specifies the image used for the primary button.");
    // A bare name in the file rows is one of the shipped buttons.
    AppendPropertyRow(page,
                      wxFilePropertyEx::ForPictures(
                          (new wxFilePropertyEx(wxGetTranslation("ImageFileName"), wxPG_LABEL, ImageName))->TakingShippedNames()),
                      "Specifies the image used for the primary button.");
    const wxString imageHover = wxGetTranslation("ImageHover");
    AppendPropertyRow(page, new wxNavigationBarImageProperty(imageHover, imageHover, choices, hover),
                      "Specifies the image used for the mouse over button.");
    AppendPropertyRow(page,
                      wxFilePropertyEx::ForPictures(
                          (new wxFilePropertyEx(wxGetTranslation("ImageHoverFileName"), wxPG_LABEL, HoverImageName))
                              ->TakingShippedNames()),
                      "Specifies the image used for the mouse over button.");

    wxNavigationBarItemsProperty::AppendRow(page, *this, Items);
    // Horizontal is 0 and Vertical is 1. GetCSS tests for 1 and lays out any other value as a row.
    AppendChoiceRow(page, "Layout", TranslatedChoices({"Horizontal", "Vertical"}), Layout,
                    "Specifies the layout type.");
    AppendSwitchRow(page, "ResizeButtons", ResizeButtons,
                    "Specifies whether to resize navigation bar buttons horizontally.");
    AppendSpinRow(page, "Space", Space, 0, 99, "Specifies the space between the buttons.");
    AppendSwitchRow(page, "UseCustomImages", UseCustomImages,
                    "Specifies whether to use custom images instead of the standard buttons.");
    AppendSwitchRow(page, "UseHoverStyleForCurrentPage", HoverCurrentPage,
                    "Use hover state style to indicate the current page.");

    AppendTextRows(page, "TextColorMouseOver", HoverTextColor);

    // This comes last because it shows and hides rows that must already exist.
    PropertyGridCleanup(page->GetGrid());
}

void CWebNavigationBar::AppendTextRows(wxPropertyGridPage* page, const char* hoverId, const wxColour& hover)
{
    AppendCategoryRow(page, "Text", "Text Properties.");
    AppendChoiceRow(page, "Alignment", TranslatedChoices({"Left", "Center", "Right"}), HorizontalAlign,
                    "Specifies the aligment.");
    AppendSwitchRow(page, "Bold", Bold, nullptr);
    AppendSwitchRow(page, "Italic", Italic, nullptr);
    AppendFontNameRow(page, FontName, nullptr);
    AppendFontSizeRow(page, FontSize, nullptr);
    AppendColourRow(page, "TextColor", TextColor, "Specifies the text color.");
    AppendColourRow(page, hoverId, hover, "Specifies the color of the mouseover text.");
    AppendSwitchRow(page, "Underline", Underline, nullptr);
}

// With UseCustomImages off the two picker rows show, with it on the two file rows do, so one row
// per picture name is offered at a time.
void CWebNavigationBar::PropertyGridCleanup(wxPropertyGrid* grid)
{
    ShowRows(grid, {{"Image", !UseCustomImages},
                    {"ImageHover", !UseCustomImages},
                    {"ImageFileName", UseCustomImages},
                    {"ImageHoverFileName", UseCustomImages}});
}

// The base class gets the row first, and what it takes ends here. Otherwise one branch stores the
// value and two flags collect the consequences: buttons means the published button files are out
// of date, refit means the bar must be laid out again. Changing Animation sets only the first,
// changing Space sets both.
bool CWebNavigationBar::ApplyValue(wxPGProperty* property)
{
    // The size is noted before the base class can change Rect. A bar that was only moved keeps its
    // button files, a resized one needs new ones.
    const wxSize size = Rect.GetSize();
    if (CZelvanObject::ApplyValue(property))
    {
        // Resized buttons follow the bar's size.
        if (Rect.GetSize() != size)
            AssetsModified = true;
        return true;
    }
    const wxVariant value = property->GetValue();
    const wxString name = property->GetName();
    CFontRowFields font{FontName, FontSize, Bold, Italic, Underline};
    bool refit = false;
    bool buttons = true;
    if (wxNavigationBarItemsProperty::ApplyRow(property, Items))
    {
        AssignImageNames();
        refit = true;
    }
    else if (IsPropertyRow(name, "Layout"))
    {
        Layout = static_cast<int>(value.GetLong());
        refit = true;
    }
    else if (IsPropertyRow(name, "Space"))
    {
        Space = static_cast<int>(value.GetLong());
        refit = true;
    }
    else if (IsPropertyRow(name, "ResizeButtons"))
    {
        ResizeButtons = value.GetBool();
        refit = true;
    }
    else if (IsPropertyRow(name, "TextColorMouseOver"))
        HoverTextColor << value;
    else if (ApplyFontRow(*this, property, font))
    {
    }
    else if (IsPropertyRow(name, "Image") || IsPropertyRow(name, "ImageFileName"))
    {
        // The picker row works on a list of choices, so the name is taken from its text; the file
        // row holds the name as its value.
        ImageName = IsPropertyRow(name, "Image") ? property->GetValueAsString() : value.GetString();
        // The old picture is dropped first, so that it cannot stand in for the new name when
        // nothing loads.
        NormalImage = wxImage();
        LoadImageButton();
        refit = true;
    }
    else if (IsPropertyRow(name, "ImageHover") || IsPropertyRow(name, "ImageHoverFileName"))
    {
        // Unlike the normal picture, a new hover picture asks for no refit, the same distinction
        // SwitchImageMode makes.
        HoverImageName = IsPropertyRow(name, "ImageHover") ? property->GetValueAsString() : value.GetString();
        HoverImage = wxImage();
        LoadHoverImageButton();
    }
    else if (IsPropertyRow(name, "Animation"))
        Animation = static_cast<int>(value.GetLong());
    else if (IsPropertyRow(name, "AnimationDuration"))
        AnimationDuration = static_cast<int>(value.GetLong());
    else if (IsPropertyRow(name, "UseHoverStyleForCurrentPage"))
        HoverCurrentPage = value.GetBool();
    else if (IsPropertyRow(name, "UseCustomImages"))
    {
        // The new mode must be stored first, because SwitchImageMode and PropertyGridCleanup both
        // read it.
        UseCustomImages = value.GetBool();
        refit = SwitchImageMode(property->GetGrid());
        wxPGPropertyFixFocus(property);
    }
    else
        buttons = false;
    if (buttons)
        AssetsModified = true;
    if (refit)
        ResizeRectTracker();
    return true;
}

// Carries both picture names over to the mode just set in UseCustomImages and brings the rows into
// line. The answer tells whether the normal picture was reloaded, and ApplyValue uses it to decide
// on a refit.
bool CWebNavigationBar::SwitchImageMode(wxPropertyGrid* grid)
{
    bool reloaded = false;
    if (UseCustomImages)
    {
        // Going custom turns the names into real paths and loads no picture, so this branch
        // answers false.
        ImageName = GetRealPath(ImageName);
        HoverImageName = GetRealPath(HoverImageName);
        NavigationBarSetRow(grid, "ImageFileName", ImageName);
        NavigationBarSetRow(grid, "ImageHoverFileName", HoverImageName);
    }
    else
    {
        // Back to the stock pictures: the same file names, or the fallback.
        struct
        {
            // The name and the picture are references, so the loop below writes straight into the
            // object's own members.
            wxString& name;
            wxImage& picture;
            bool (CWebNavigationBar::*load)();
            const char* row;
        } sides[] = {{ImageName, NormalImage, &CWebNavigationBar::LoadImageButton, "Image"},
                     {HoverImageName, HoverImage, &CWebNavigationBar::LoadHoverImageButton, "ImageHover"}};
        for (auto& side : sides)
        {
            // The old file is resolved before the name changes. A custom "photos/button05.gif"
            // becomes "button05.gif" and stays if the stock folder has it; "photos/beach.png" ends
            // as the fallback.
            const wxString before = ResolvePicture(side.name);
            side.name = StripFileName(side.name);
            if (!NavigationBarIsStockPicture(side.name))
                side.name = NavigationBarFallbackPicture;
            // A picture of another file than the one shown is loaded.
            if (ResolvePicture(side.name) != before)
            {
                side.picture = wxImage();
                (this->*side.load)();
                // The picture is a reference, so comparing addresses tells the sides apart. A
                // reloaded hover picture does not count.
                reloaded = reloaded || &side.picture == &NormalImage;
            }
            // The row is set even when no picture was loaded, since the name may have changed all
            // the same.
            NavigationBarSetRow(grid, side.row, side.name);
        }
    }
    PropertyGridCleanup(grid);
    return reloaded;
}
