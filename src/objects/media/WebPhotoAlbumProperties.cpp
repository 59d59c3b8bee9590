// The photo album's rows in the property inspector.

#include "objects/media/WebPhotoAlbum.h"

#include "document/FilePropertyEx.h"
#include "document/PropertyRows.h"
#include "foundation/DialogFunctions.h"
#include "objects/media/PhotoGalleryImagesProperty.h"

#include <wx/intl.h>
#include <wx/propgrid/manager.h>
#include <wx/propgrid/propgrid.h>

#include <iterator>

namespace
{
// "1" to "10"; a count outside selects no entry.
wxPGChoices AlbumCountChoices()
{
    // The label counts from 1 and the stored value from 0: the entry "3" carries the value 2.
    // ApplyValue adds the 1 back, so the two have to change together.
    wxPGChoices choices;
    for (int n = 1; n <= 10; ++n)
        choices.Add(wxGetTranslation(wxString::Format("%d", n)), n - 1);
    return choices;
}

// The row is created on its first entry and then corrected. A count of 4 selects entry 3; a count
// of 0 or 12 leaves the row without a value instead of showing a count the album does not have.
// ApplyValue skips such a null value, so the stored count stays until the user picks one from the
// list.
wxPGProperty* AlbumCountRow(wxPropertyGridPage* page, const char* id, int count, const char* help)
{
    wxPGProperty* row = AppendChoiceRow(page, id, AlbumCountChoices(), 0, help);
    if (count >= 1 && count <= 10)
        row->SetChoiceSelection(count - 1);
    else
        row->SetValueToUnspecified();
    return row;
}
} // namespace

// Adds the base class's rows first, then the album's own by category. The ids given here are the
// ones ApplyValue compares with to find the field to change, so a new row needs its counterpart
// there; without it an edit shows in the grid but changes no field.
void CWebPhotoAlbum::PopulatePropertyGrid(wxPropertyGridPage* page)
{
    CZelvanObject::PopulatePropertyGrid(page);

    AppendCategoryRow(page, "Background", nullptr);
    // The position in this list is the number kept in BackgroundMode: 0 solid, 1 image, 2
    // transparent. PropertyGridCleanup and the published pages test these numbers, so the order of
    // the labels must stay.
    AppendChoiceRow(page, "BackgroundMode", TranslatedChoices({"Solid", "Image", "Transparent"}), BackgroundMode,
                    "Specifies the fill effect.");
    AppendColourRow(page, "BackgroundColor", BackgroundColor, "Specifies the background color.");
    const wxString imageLabel = wxGetTranslation("BackgroundImage");
    // The translated text is handed over twice because PropertyGridCleanup later looks the row up
    // by its translated name.
    AppendPropertyRow(page, wxFilePropertyEx::ForPictures(new wxFilePropertyEx(imageLabel, imageLabel, BackgroundImage)),
                      "Specifies the background image.");
    AppendChoiceRow(page, "HorizontalAlignment", TranslatedChoices({"Left", "Center", "Right"}), HorizontalAlignment,
                    nullptr);
    AppendChoiceRow(page, "Repeat",
                    TranslatedChoices({"Repeat in both directions", "Repeat horizontally", "Repeat vertically",
                                       "No repeat"}),
                    Repeat, nullptr);
    AppendChoiceRow(page, "VerticalAlignment", TranslatedChoices({"Top", "Middle", "Bottom"}), VerticalAlignment,
                    nullptr);

    AppendCategoryRow(page, "Border", nullptr);
    AppendColourRow(page, "BorderColor", BorderColor, "Specifies the color of the border.");
    AppendSwitchRow(page, "ShowFrameBorder", ShowFrameBorder, "Specifies whether to display the frame border.");

    AppendCategoryRow(page, "Misc", "Miscellanious Properties.");
    AppendSpinRow(page, "CellPadding", CellPadding, 0, 99, "Specifies the cell padding.");
    AppendSpinRow(page, "CellSpacing", CellSpacing, 0, 99, "Specifies the cell spacing.");
    AlbumCountRow(page, "Columns", Columns, "Specifies the number of columns.");
    // The row needs the album, its document and its page item besides the list. The list travels
    // in the row's m_Images, and ApplyValue reads it back from there rather than from the row's
    // value.
    auto* images = new wxPhotoGalleryImagesProperty(wxGetTranslation("Images"), wxPG_LABEL);
    images->ObjectType = 16025;
    images->Document = Document;
    images->PageItem = PageItem;
    images->Object = this;
    images->m_Images = Images;
    images->m_ShowDescription = true;
    AppendPropertyRow(page, images, "The images in the photo album.");
    page->SetPropertyAttribute(images, wxPG_ATTR_HINT, _("Click the button to edit images"));
    // The position is the stored format. Publishing tests for 1 to write JPEG and takes any other
    // number as PNG.
    AppendChoiceRow(page, "ImageFormat", TranslatedChoices({"png", "jpg"}), ImageFormat,
                    "Specifies the image output format (PNG or JPG).");
    // The rows for picture sizes start at 1, and publishing raises a smaller stored size to 1 once
    // more.
    AppendSpinRow(page, "LargeImageHeight", LargeImageHeight, 1, 999, "Specifies the height of the large image.");
    AppendSpinRow(page, "LargeImageWidth", LargeImageWidth, 1, 999, "Specifies the width of the large image.");
    AppendTextRow(page, "PrefixLargeImages", PrefixLargeImages, "Specifies the prefix for large images.");
    AppendTextRow(page, "PrefixThumbNails", PrefixThumbNails, "Specifies the prefix for thumbnails.");
    AlbumCountRow(page, "Rows", Rows, "Specifies the number of rows.");
    AppendSpinRow(page, "ThumbnailHeight", ThumbnailHeight, 1, 999, "Specifies the height of the thumbnail image.");
    AppendSpinRow(page, "ThumbnailWidth", ThumbnailWidth, 1, 999, "Specifies the width of the thumbnail image.");

    AppendCategoryRow(page, "Navigation", "Navigation Properties.");
    AppendTextRow(page, "LabelNext", LabelNext, "Specifies the 'Next' label for 'Next'.");
    AppendTextRow(page, "LabelNextImage", LabelNextImage, "Specifies the 'Next Image' label.");
    AppendTextRow(page, "LabelPage", LabelPage, "Specifies the 'Page' label.");
    AppendTextRow(page, "LabelPrevious", LabelPrevious, "Specifies the 'Previous' label.");
    AppendTextRow(page, "LabelPreviousImage", LabelPreviousImage, nullptr);
    AppendTextRow(page, "LabelReturnToIndex", LabelReturnToIndex, "Specifies the 'Return to Index' label.");
    AppendColourRow(page, "LinkColor", LinkColor, "Specifies the link color.");
    AppendColourRow(page, "LinkHoverColor", LinkHoverColor, "Specifies the link hover color.");
    // The position is stored in Type and decides where GetLargeViewText puts the strip: 1 above
    // the image, 2 below it, and with 0 no strip is written.
    AppendChoiceRow(page, "Type",
                    TranslatedChoices({"Do not display navigationbar", "Display navigationbar above image",
                                       "Display navigationbar below image"}),
                    Type, "Specifies the type of navigation.");

    AppendCategoryRow(page, "Text", "Text Properties.");
    AppendTextRow(page, "AlbumTitle", AlbumTitle, "Specifies the title of the photo album.");
    AppendTextRow(page, "AlbumDescription", AlbumDescription, "Specifies the description of the photo album.");
    AppendSwitchRow(page, "DescriptionBold", DescriptionBold, nullptr);
    AppendSwitchRow(page, "DescriptionItalic", DescriptionItalic, nullptr);
    // Receives the entry that matches the current value from each of the choice builders below.
    // The three lists share it, so each row has to be appended before the next list is built, or
    // it would open on another row's entry.
    int selected = 0;
    const wxPGChoices descriptionSizes = FontSizeRowChoices(DescriptionFontSize, selected);
    AppendChoiceRow(page, "DescriptionFontSize", descriptionSizes, selected, nullptr);
    AppendColourRow(page, "DescriptionTextColor", DescriptionTextColor, "Color of the description text.");
    AppendSwitchRow(page, "DescriptionUnderline", DescriptionUnderline, nullptr);
    const wxPGChoices faces = FontFaceRowChoices(FontName, selected);
    AppendChoiceRow(page, "FontName", faces, selected, nullptr);
    AppendSwitchRow(page, "TitleBold", TitleBold, nullptr);
    AppendSwitchRow(page, "TitleItalic", TitleItalic, nullptr);
    const wxPGChoices titleSizes = FontSizeRowChoices(TitleFontSize, selected);
    AppendChoiceRow(page, "TitleFontSize", titleSizes, selected, nullptr);
    AppendColourRow(page, "TitleTextColor", TitleTextColor, "Color of the title text.");
    AppendSwitchRow(page, "TitleUnderline", TitleUnderline, nullptr);

    // Comes last because the rows are found by name, which works once they are in the grid.
    PropertyGridCleanup(page->GetGrid());
}

// Runs after the rows are filled in and again whenever the mode changes. Mode 0 shows the colour
// and hides the four image rows, mode 1 does the reverse, and mode 2 hides all five. A row that is
// not found is passed over.
void CWebPhotoAlbum::PropertyGridCleanup(wxPropertyGrid* grid)
{
    if (!grid)
        return;
    if (wxPGProperty* row = grid->GetPropertyByName(wxGetTranslation("BackgroundColor")))
        row->Hide(BackgroundMode != 0);
    for (const char* id : {"BackgroundImage", "HorizontalAlignment", "Repeat", "VerticalAlignment"})
        if (wxPGProperty* row = grid->GetPropertyByName(wxGetTranslation(id)))
            row->Hide(BackgroundMode != 1);
}

// Lets the base class try first, then handles the rows that need a conversion or a side effect,
// and last looks the name up in tables that pair a row id with a pointer to the field. The first
// match ends the search.
bool CWebPhotoAlbum::ApplyValue(wxPGProperty* property)
{
    if (CZelvanObject::ApplyValue(property))
        return true;
    const wxString name = property->GetName();
    const wxVariant value = property->GetValue();
    struct Number
    {
        const char* id;
        int* field;
    };
    // Rows whose number is stored as it stands, including choice rows whose value is the field's
    // value. Columns and Rows are kept out because their row value is one below the count.
    const Number numbers[] = {{"CellPadding", &CellPadding},         {"CellSpacing", &CellSpacing},
                              {"LargeImageHeight", &LargeImageHeight}, {"LargeImageWidth", &LargeImageWidth},
                              {"ThumbnailHeight", &ThumbnailHeight},   {"ThumbnailWidth", &ThumbnailWidth},
                              {"ImageFormat", &ImageFormat},           {"Type", &Type},
                              {"HorizontalAlignment", &HorizontalAlignment},
                              {"Repeat", &Repeat},                     {"VerticalAlignment", &VerticalAlignment}};
    struct Text
    {
        const char* id;
        wxString* field;
    };
    const Text texts[] = {{"PrefixLargeImages", &PrefixLargeImages},   {"PrefixThumbNails", &PrefixThumbNails},
                          {"LabelNext", &LabelNext},                   {"LabelNextImage", &LabelNextImage},
                          {"LabelPage", &LabelPage},                   {"LabelPrevious", &LabelPrevious},
                          {"LabelPreviousImage", &LabelPreviousImage}, {"LabelReturnToIndex", &LabelReturnToIndex},
                          {"AlbumTitle", &AlbumTitle},                 {"AlbumDescription", &AlbumDescription}};
    struct Flag
    {
        const char* id;
        bool* field;
    };
    const Flag flags[] = {{"ShowFrameBorder", &ShowFrameBorder},   {"DescriptionBold", &DescriptionBold},
                          {"DescriptionItalic", &DescriptionItalic}, {"DescriptionUnderline", &DescriptionUnderline},
                          {"TitleBold", &TitleBold},               {"TitleItalic", &TitleItalic},
                          {"TitleUnderline", &TitleUnderline}};
    struct Colour
    {
        const char* id;
        wxColour* field;
    };
    const Colour colours[] = {{"BackgroundColor", &BackgroundColor}, {"BorderColor", &BorderColor},
                              {"LinkColor", &LinkColor},             {"LinkHoverColor", &LinkHoverColor},
                              {"TitleTextColor", &TitleTextColor},   {"DescriptionTextColor", &DescriptionTextColor}};

    // Handled apart from the number table because a new mode also changes which background rows
    // are shown.
    if (IsPropertyRow(name, "BackgroundMode"))
    {
        BackgroundMode = static_cast<int>(value.GetLong());
        PropertyGridCleanup(property->GetGrid());
        wxPGPropertyFixFocus(property);
        return true;
    }
    if (IsPropertyRow(name, "BackgroundImage"))
    {
        BackgroundImage = value.GetString();
        // Drops the picture loaded from the previous file; otherwise drawing could go on using it
        // after the name has changed.
        BackgroundPicture.Destroy();
        return true;
    }
    if (IsPropertyRow(name, "Images"))
    {
        // If the row is not of the expected class, the list is left as it was.
        if (auto* row = dynamic_cast<wxPhotoGalleryImagesProperty*>(property))
            Images = row->m_Images;
        return true;
    }
    if (IsPropertyRow(name, "Columns") || IsPropertyRow(name, "Rows"))
    {
        // A null value comes from a row without a selection and keeps the stored count. Otherwise
        // the value 2 becomes a count of 3, written to whichever of the two fields the conditional
        // picks.
        if (!value.IsNull())
            (IsPropertyRow(name, "Columns") ? Columns : Rows) = static_cast<int>(value.GetLong()) + 1;
        return true;
    }
    if (IsPropertyRow(name, "FontName"))
    {
        // The value of a choice row is a number, so the face name is taken from the text the row
        // shows.
        FontName = property->GetValueAsString();
        return true;
    }
    if (IsPropertyRow(name, "TitleFontSize") || IsPropertyRow(name, "DescriptionFontSize"))
    {
        // The size is read from the shown text too: "12" gives 12. Text that is not a whole number
        // above 0 leaves the old size in place.
        long size = 0;
        if (property->GetValueAsString().ToLong(&size) && size > 0)
            (IsPropertyRow(name, "TitleFontSize") ? TitleFontSize : DescriptionFontSize) = static_cast<int>(size);
        return true;
    }
    for (const Number& number : numbers)
        if (IsPropertyRow(name, number.id))
        {
            *number.field = static_cast<int>(value.GetLong());
            return true;
        }
    for (const Text& text : texts)
        if (IsPropertyRow(name, text.id))
        {
            *text.field = value.GetString();
            return true;
        }
    for (const Flag& flag : flags)
        if (IsPropertyRow(name, flag.id))
        {
            *flag.field = value.GetBool();
            return true;
        }
    // With wxWidgets' variant operator the colour on the left is filled from the variant on the
    // right.
    for (const Colour& colour : colours)
        if (IsPropertyRow(name, colour.id))
        {
            *colour.field << value;
            return true;
        }
    // A row that matched nothing also ends here, so the result does not tell whether a field was
    // changed.
    return true;
}
