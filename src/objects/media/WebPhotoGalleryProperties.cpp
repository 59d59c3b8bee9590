// The photo gallery's rows in the property inspector.

#include "objects/media/WebPhotoGallery.h"

#include "document/PropertyRows.h"
#include "foundation/DialogFunctions.h"
#include "imaging/FrameStyle.h"
#include "objects/media/LightboxStyle.h"
#include "objects/media/PhotoGalleryImagesProperty.h"

#include <wx/intl.h>
#include <wx/propgrid/advprops.h>
#include <wx/propgrid/manager.h>
#include <wx/propgrid/propgrid.h>

#include <iterator>

namespace
{
// Choices of names, each valued by its position; selected becomes the
// position of the one equal to name, 0 when none is.
wxPGChoices GalleryNameChoices(const wxArrayString& names, const wxString& name, int& selected)
{
    // The first entry is also the fallback, so a stored name that is no longer in the list shows
    // up as position 0. If two entries are equal, the later position wins, since the loop doesn't
    // stop at a match.
    wxPGChoices choices;
    selected = 0;
    for (size_t i = 0; i < names.size(); ++i)
    {
        choices.Add(names[i], static_cast<int>(i));
        if (names[i] == name)
            selected = static_cast<int>(i);
    }
    return choices;
}
} // namespace

// The text is split at its first x, after lowering its case so that "120X90" works as well. Text
// without an x means that the size follows the object. The numbers are read up to the first
// character that is no digit: "120x90px" gives 120 and 90, while "x90" gives a width of 0 and is
// refused. Both fields are set together or not at all, so a refused text leaves the old size in
// force.
bool CWebPhotoGallery::SetThumbnailSize(const wxString& text)
{
    const wxString lower = text.Lower();
    const int x = lower.Find('x');
    if (x == wxNOT_FOUND)
    {
        // Both fields get -1, the pair that stands for a size following the object, so that no old
        // width is left beside a variable height.
        ThumbnailWidth = -1;
        ThumbnailHeight = -1;
        return true;
    }
    const int width = static_cast<int>(std::strtol(lower.Left(x).ToStdString().c_str(), nullptr, 10));
    const int height = static_cast<int>(std::strtol(lower.Mid(x + 1).ToStdString().c_str(), nullptr, 10));
    // A thumbnail of no pixels cannot be laid out or written.
    if (width < 1 || height < 1 || width > 9999 || height > 9999)
        return false;
    ThumbnailWidth = width;
    ThumbnailHeight = height;
    return true;
}

// Rows made with wxPG_LABEL are named by their translated label, so the labels are also the keys
// that ApplyValue and PropertyGridCleanup find them by. A row renamed here has to be renamed there
// too. The choice rows for alignment, target and border style pass the field itself as the
// selected position, so the order of their entries is the meaning of the saved numbers.
void CWebPhotoGallery::PopulatePropertyGrid(wxPropertyGridPage* page)
{
    CZelvanObject::PopulatePropertyGrid(page);

    AppendCategoryRow(page, "Options", nullptr);
    auto* images = new wxPhotoGalleryImagesProperty(wxGetTranslation("Images"), wxPG_LABEL);
    images->Document = Document;
    images->PageItem = PageItem;
    images->Object = this;
    // The row edits a list of its own. Images changes only when ApplyValue copies m_Images back.
    images->m_Images = Images;
    AppendPropertyRow(page, images, "The images in the photo gallery.");
    page->SetPropertyAttribute(images, wxPG_ATTR_HINT, _("Click the button to edit images"));
    AppendSpinRow(page, "CellPadding", CellPadding, 0, 99, "Specifies the cell padding.");
    AppendSpinRow(page, "CellSpacing", CellSpacing, 0, 99, "Specifies the cell spacing.");
    AppendSpinRow(page, "Columns", Columns, 0, 99, "Specifies the number of columns.");
    AppendSwitchRow(page, "GenerateThumbnailImages", GenerateThumbnailImages,
                    "Indicates whether to generate thumbnail images.");
    AppendChoiceRow(page, "HorizontalAlignment", TranslatedChoices({"Left", "Center", "Right"}), ThumbnailAlignment,
                    "Sets the horizontal alignment of the thumbnails.");
    // One variable serves the lightbox, font face and frame style rows in turn. Each helper sets
    // it before the row that reads it is appended, so each helper call has to stay directly ahead
    // of its row.
    int selected = 0;
    const wxPGChoices styles = GalleryNameChoices(CLightboxStyle::GetLightboxStyles(), LightboxStyle, selected);
    AppendChoiceRow(page, "LightboxStyle", styles, selected, "Specifies the lightbox style.");
    AppendSwitchRow(page, "MaintainAspectRatio", MaintainAspectRatio,
                    "Indicates whether to maintain the aspect ratio for thumbnail images.");
    // The entries stand in the order of PhotoGalleryTarget, because ApplyValue stores the chosen
    // position as Target. A new target belongs at the end of both.
    AppendChoiceRow(page, "Target",
                    TranslatedChoices({"Open in the same browser window", "Open in a new browser window",
                                       "Open in a popup window", "Open in another window of frame",
                                       "Open in a lightbox"}),
                    Target, "Specifies the target where the larger version of the image will be displayed.");
    AppendTextRow(page, "TargetName", TargetName, "Specifies the target name.");
    wxPGChoices sizes;
    sizes.Add(_("Variable"));
    for (const char* size : {"90x90", "120x120", "160x160", "180x180", "240x240"})
        sizes.Add(size);
    // A -1 in either field is shown as variable. Any other size is shown as text such as "120x90",
    // which needn't be one of the listed sizes, since this row also accepts typed text.
    const wxString sizeText = ThumbnailWidth == -1 || ThumbnailHeight == -1
                                  ? _("Variable")
                                  : wxString::Format("%dx%d", ThumbnailWidth, ThumbnailHeight);
    const wxString sizeLabel = wxGetTranslation("ThumbnailSize");
    AppendPropertyRow(page, new wxEditEnumProperty(sizeLabel, wxPG_LABEL, sizes, sizeText),
                      "Sets the size of the thumbnails.");
    AppendChoiceRow(page, "VerticalAlignment", TranslatedChoices({"Top", "Center", "Bottom"}), VerticalAlign,
                    "Sets the vertical alignment of the thumbnails.");

    AppendCategoryRow(page, "Text", "Text Properties.");
    const wxString fontLabel = wxGetTranslation("Font");
    // "<composed>" makes the property grid build this row's text from its child rows. The row is
    // read-only, so the font is changed through the children, which ApplyValue knows by dotted
    // names such as "Font.Bold".
    wxPGProperty* font = AppendPropertyRow(page, new wxStringProperty(fontLabel, wxPG_LABEL, "<composed>"),
                                           "The font used to display text in the object.");
    font->ChangeFlag(wxPG_PROP_READONLY, true);
    page->AppendIn(font, new wxBoolProperty(wxGetTranslation("Bold"), wxPG_LABEL, Bold));
    page->AppendIn(font, new wxBoolProperty(wxGetTranslation("Italic"), wxPG_LABEL, Italic));
    wxPGChoices faces = FontFaceRowChoices(FontName, selected);
    page->AppendIn(font, new wxEnumProperty(wxGetTranslation("FontName"), wxPG_LABEL, faces, selected));
    int size = 0;
    wxPGChoices fontSizes = FontSizeRowChoices(FontSize, size);
    page->AppendIn(font, new wxEnumProperty(wxGetTranslation("FontSize"), wxPG_LABEL, fontSizes, size));
    page->AppendIn(font, new wxBoolProperty(wxGetTranslation("Underline"), wxPG_LABEL, Underline));
    AppendSwitchRow(page, "IncludeTitle", IncludeTitle, "Indicates whether to include titles.");
    AppendChoiceRow(page, "TextAlignment", TranslatedChoices({"Left", "Center", "Right"}), TextAlignment,
                    "Sets the horizontal alignment of the text.");
    AppendColourRow(page, "TextColor", TitleColor, "Color of the text.");

    AppendCategoryRow(page, "Frame", "Frame Properties.");
    AppendColourRow(page, "BorderColor", FrameBorderColor, "Specifies the color of the border.");
    AppendChoiceRow(page, "BorderStyle",
                    TranslatedChoices({"None", "Dotted", "Dashed", "Solid", "Double", "Groove", "Ridge", "Inset",
                                       "Outset"}),
                    BorderStyle, "Specifies the style of the border.");
    AppendSpinRow(page, "BorderWidth", FrameBorderWidth, 0, 99, "Specifies the width of the border.");
    // The default goes in first, ahead of the style folders, because ApplyValue takes position 0
    // to mean no frame style whatever text is displayed there.
    wxArrayString frames;
    frames.Add(DefaultStyle);
    for (const wxString& name : CLightboxStyle::SubFolders(CFrameStyle::GetStylesFolder()))
        frames.Add(name);
    wxPGChoices frameChoices = GalleryNameChoices(frames, IsDefaultStyle() ? wxString(DefaultStyle) : FrameStyleName,
                                                  selected);
    // "Default" is kept untranslated and shown translated.
    frameChoices.Item(0).SetText(wxGetTranslation(DefaultStyle));
    AppendChoiceRow(page, "Style", frameChoices, selected, "Specifies the frame style for the images.");

    // This has to come after the last row is appended, as rows are looked up by name and one that
    // doesn't exist yet would stay visible.
    PropertyGridCleanup(page->GetGrid());
}

// Rows are hidden, not removed, so their values survive a switch to a frame style or another
// target and reappear when the user switches back. It runs after the grid is filled and again
// whenever Style or Target changes.
void CWebPhotoGallery::PropertyGridCleanup(wxPropertyGrid* grid)
{
    if (!grid)
        return;
    // A row that the grid doesn't hold is passed over.
    for (const char* id : {"BorderWidth", "BorderColor", "BorderStyle"})
        if (wxPGProperty* row = grid->GetPropertyByName(wxGetTranslation(id)))
            row->Hide(!IsDefaultStyle());
    if (wxPGProperty* row = grid->GetPropertyByName(wxGetTranslation("LightboxStyle")))
        row->Hide(Target != PhotoGalleryLightbox);
}

// The base class gets the first chance at the row, and only what it doesn't handle is matched by
// name here. Changes that alter the thumbnail files, such as size, aspect ratio or frame style,
// also set AssetsModified. CopyPublishedFiles reads that flag to write thumbnails again even for
// pictures that aren't copied. Changes that affect the space the table needs call MoveTo.
bool CWebPhotoGallery::ApplyValue(wxPGProperty* property)
{
    if (CZelvanObject::ApplyValue(property))
        return true;
    const wxString name = property->GetName();
    const wxVariant value = property->GetValue();
    if (IsPropertyRow(name, "Images"))
    {
        if (auto* row = dynamic_cast<wxPhotoGalleryImagesProperty*>(property))
            Images = row->m_Images;
        // The bitmaps on the canvas belong to the former list, so they are loaded again for the
        // new one.
        LoadImages();
    }
    else if (IsPropertyRow(name, "ThumbnailSize"))
    {
        if (!SetThumbnailSize(EditableChoiceText(property)))
            property->SetValueFromString(wxString::Format("%dx%d", ThumbnailWidth, ThumbnailHeight));
        // The position stays the same, but MoveTo passes the rectangle through SizedRect, which
        // grows or fits the object to the new thumbnail size.
        MoveTo(Rect, View);
        AssetsModified = true;
    }
    else if (IsPropertyRow(name, "TargetName"))
        TargetName = value.GetString();
    else if (IsPropertyRow(name, "Target"))
    {
        Target = static_cast<int>(value.GetLong());
        PropertyGridCleanup(property->GetGrid());
        wxPGPropertyFixFocus(property);
    }
    else if (IsPropertyRow(name, "MaintainAspectRatio"))
    {
        MaintainAspectRatio = value.GetBool();
        AssetsModified = true;
    }
    else if (IsPropertyRow(name, "HorizontalAlignment"))
        ThumbnailAlignment = static_cast<int>(value.GetLong());
    else if (IsPropertyRow(name, "VerticalAlignment"))
        VerticalAlign = static_cast<int>(value.GetLong());
    else if (IsPropertyRow(name, "GenerateThumbnailImages"))
    {
        GenerateThumbnailImages = value.GetBool();
        AssetsModified = true;
    }
    else if (IsPropertyRow(name, "Columns"))
        Columns = static_cast<int>(value.GetLong());
    else if (IsPropertyRow(name, "CellPadding"))
        CellPadding = static_cast<int>(value.GetLong());
    else if (IsPropertyRow(name, "CellSpacing"))
        CellSpacing = static_cast<int>(value.GetLong());
    else if (IsPropertyRow(name, "IncludeTitle"))
        IncludeTitle = value.GetBool();
    else if (IsPropertyRow(name, "TextAlignment"))
        TextAlignment = static_cast<int>(value.GetLong());
    else if (IsPropertyRow(name, "TextColor"))
        TitleColor << value;
    else if (IsPropertyRow(name, "Font.Bold"))
        Bold = value.GetBool();
    else if (IsPropertyRow(name, "Font.Italic"))
        Italic = value.GetBool();
    else if (IsPropertyRow(name, "Font.FontName"))
        FontName = property->GetValueAsString();
    else if (IsPropertyRow(name, "Font.FontSize"))
    {
        // The size is read from the displayed text too. Text that isn't a whole number above zero
        // leaves FontSize as it was.
        long size = 0;
        if (property->GetValueAsString().ToLong(&size) && size > 0)
            FontSize = static_cast<int>(size);
    }
    else if (IsPropertyRow(name, "Font.Underline"))
        Underline = value.GetBool();
    else if (IsPropertyRow(name, "BorderColor"))
        FrameBorderColor << value;
    else if (IsPropertyRow(name, "BorderStyle"))
        BorderStyle = static_cast<int>(value.GetLong());
    else if (IsPropertyRow(name, "BorderWidth"))
    {
        FrameBorderWidth = static_cast<int>(value.GetLong());
        // Without a frame style the border width is the margin around each picture, so the table
        // may need more room.
        MoveTo(Rect, View);
    }
    else if (IsPropertyRow(name, "Style"))
    {
        // The first entry is "Default", stored untranslated.
        const long entry = value.GetLong();
        FrameStyleName = entry <= 0 ? wxString(DefaultStyle) : property->GetValueAsString();
        PropertyGridCleanup(property->GetGrid());
        // The former style is dropped first, so that choosing the default leaves no frame loaded.
        FrameStyle.UnloadStyle();
        if (!IsDefaultStyle())
        {
            wxString style = FrameStyleName;
            FrameStyle.LoadStyle(style);
        }
        MoveTo(Rect, View);
        AssetsModified = true;
    }
    else if (IsPropertyRow(name, "LightboxStyle"))
        LightboxStyle = property->GetValueAsString();
    // A row that matches none of the names also ends here and counts as handled.
    return true;
}
