// The slide show's rows in the property inspector.

#include "objects/media/WebSlideShow.h"

#include "document/PropertyRows.h"
#include "foundation/DialogFunctions.h"
#include "objects/media/LightboxStyle.h"
#include "objects/media/SlideShowImagesProperty.h"

#include <wx/intl.h>
#include <wx/propgrid/manager.h>
#include <wx/propgrid/propgrid.h>

// The rows are appended in the order they are to appear, and PropertyGridCleanup comes last
// because it looks up the LightboxStyle row, which must exist by then.
void CWebSlideShow::PopulatePropertyGrid(wxPropertyGridPage* page)
{
    CZelvanObject::PopulatePropertyGrid(page);

    AppendBorderRows(page, *this, false);

    AppendCategoryRow(page, "Options", nullptr);
    auto* images = new wxSlideShowImagesProperty(wxGetTranslation("Images"), wxPG_LABEL);
    images->Document = Document;
    images->PageItem = PageItem;
    // The row keeps a plain pointer to this object, so it must not be used once the object is
    // gone.
    images->Object = this;
    AppendPropertyRow(page, images, "The images in the slideshow.");
    page->SetPropertyAttribute(images, wxPG_ATTR_HINT, _("Click the button to edit images"));
    // A conveyer belt (from a stored record) has no label here.
    AppendChoiceRow(page, "Type", TranslatedChoices({"Sequence", "Random", "Lightbox"}), Type,
                    "Specifies the type of slideshow.");
    // Style names are folder names: not translated, valued by position.
    wxPGChoices styles;
    // Stays 0 when LightboxStyle is not among the installed names: the row then shows the first
    // style, while the field keeps its own value.
    int selected = 0;
    const wxArrayString names = CLightboxStyle::GetLightboxStyles();
    for (size_t i = 0; i < names.size(); ++i)
    {
        styles.Add(names[i], static_cast<int>(i));
        if (names[i] == LightboxStyle)
            selected = static_cast<int>(i);
    }
    AppendChoiceRow(page, "LightboxStyle", styles, selected, "Specifies the lightbox style.");
    AppendSpinRow(page, "Delay", Delay, 0, 99,
                  "Specifies the number of seconds to pause before displaying the next image in the sequence.");
    // Effect is the position in this list, from 0 for "None" to 19 for "Ken Burns", and is stored
    // as that number. Inserting or reordering names would change what existing records mean.
    AppendChoiceRow(page, "Effect",
                    TranslatedChoices({"None", "Fade", "Slide Left", "Slide Right", "Slide Up", "Slide Down",
                                       "Blinds Horizontal", "Blinds Vertical", "Blocks", "Clip Horizontal",
                                       "Clip Vertical", "Drop Left", "Drop Right", "Drop Up", "Drop Down", "Fold",
                                       "Puff", "Zoom", "Zoom In/Out", "Ken Burns"}),
                    Effect, "Specifies the effect that will be used for image transitions.");
    AppendSpinRow(page, "EffectLength", EffectLength, 0, 99, "Specify the length of the effect in seconds.");

    ProperyInsertShadow(page);
    PropertyGridCleanup(page->GetGrid());
}

void CWebSlideShow::PropertyGridCleanup(wxPropertyGrid* grid)
{
    if (!grid)
        return;
    // A missing row is skipped. The row is hidden for each type other than the lightbox, including
    // a conveyer belt from a stored record.
    if (wxPGProperty* row = grid->GetPropertyByName(wxGetTranslation("LightboxStyle")))
        row->Hide(Type != SlideShowLightbox);
}

bool CWebSlideShow::ApplyValue(wxPGProperty* property)
{
    // The base class sees each change first; the rows below are reached only when it returns
    // false.
    if (CZelvanObject::ApplyValue(property))
        return true;
    const wxString name = property->GetName();
    const wxVariant value = property->GetValue();
    // Returns early, so an image change does not go through PropertyApplyShadow as the other rows
    // do.
    if (IsPropertyRow(name, "Images"))
    {
        // The row's dialog has put the lists and the first picture in
        // place (and the size, where the first picture changed).
        EqualizeLists();
        AssetsModified = true;
        return true;
    }
    if (IsPropertyRow(name, "BorderWidth"))
    {
        const int width = static_cast<int>(value.GetLong());
        // An unchanged width must not move or resize anything.
        if (width != BorderWidth)
        {
            // The images keep their size; the border grows around them.
            wxRect rect = Rect;
            // Both sides grow by the difference: going from 2 to 5 adds 6 to the width and the
            // height, and going from 5 to 0 takes 10 away. The top left corner stays.
            rect.width += 2 * (width - BorderWidth);
            rect.height += 2 * (width - BorderWidth);
            // Without a view (not shown yet) the size is taken directly.
            if (View)
                MoveTo(rect, View);
            else
                Rect = rect;
            // Assigned only after the new size is worked out, since the difference above needs the
            // old width.
            BorderWidth = width;
        }
    }
    else if (IsPropertyRow(name, "BorderColor") || IsPropertyRow(name, "BorderStyle"))
        ApplyBorderRow(*this, property);
    else if (IsPropertyRow(name, "Type"))
    {
        // Type must be set before the cleanup call, which reads it to decide whether the style row
        // is shown.
        Type = static_cast<int>(value.GetLong());
        PropertyGridCleanup(property->GetGrid());
        wxPGPropertyFixFocus(property);
    }
    else if (IsPropertyRow(name, "Delay"))
        Delay = static_cast<int>(value.GetLong());
    else if (IsPropertyRow(name, "Effect"))
        Effect = static_cast<int>(value.GetLong());
    else if (IsPropertyRow(name, "EffectLength"))
        EffectLength = static_cast<int>(value.GetLong());
    else if (IsPropertyRow(name, "LightboxStyle"))
    {
        // The row's value is only a position in the list of styles, so the name to store is taken
        // from its text.
        const wxString style = property->GetValueAsString();
        // Another style's settings are taken from that style.
        if (style != LightboxStyle)
            LightboxSettings.clear();
        // Comes after the comparison; assigned earlier, the old settings would never be cleared.
        LightboxStyle = style;
        // The style's files are copied along with the images when publishing, so another style
        // counts as changed assets.
        AssetsModified = true;
    }
    // Reached for each row except Images, whether or not a branch above matched, and the result is
    // true in either case.
    PropertyApplyShadow(property);
    return true;
}
