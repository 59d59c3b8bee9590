/*
 * Builds the list of small object pictures that other code addresses by number. The stock file
 * icon goes in first and takes index 0, then the pictures of the ObjectIcons table follow in table
 * order. Each picture passes through ObjectIconOrBlank on its way in, so the position in the table
 * alone decides the index.
 */
#include "dialogs/ObjectsImageList.h"

#include <wx/artprov.h>
#include <wx/image.h>
#include <wx/imaglist.h>

#include "dialogs/ToolboxIcons.h"
#include "foundation/BitmapFunctions.h"

#include <algorithm>

namespace
{
// The object icons in index order; an entry without PNG data is an XPM
// picture whose light grey is transparent.
struct ObjectIcon
{
    // Set for PNG entries, null for XPM ones; CreateObjectsImageList picks the loader by testing
    // this pointer.
    const unsigned char* png;
    size_t pngSize;
    const char* const* xpm;
};

// sizeof gives the byte count only while name is an array whose size is visible here; for a plain
// pointer it would give the pointer's own size.
#define OBJECT_PNG(name) {name, sizeof(name), nullptr}
#define OBJECT_XPM(name) {nullptr, 0, name}
// The order is fixed: the entry at position n, counted from 0, gets list index n + 1. So
// toolbox_text_png is 1 and toolbox_youtube, at position 18, is 19. An entry put in the middle
// shifts all later indexes, while one added at the end shifts none.
const ObjectIcon ObjectIcons[] = {
    OBJECT_PNG(toolbox_text_png),        OBJECT_PNG(toolbox_line_png),
    OBJECT_PNG(toolbox_image_png),       OBJECT_PNG(toolbox_shape_png),
    OBJECT_PNG(toolbox_marquee_png),     OBJECT_PNG(toolbox_table_png),
    OBJECT_PNG(toolbox_form_png),        OBJECT_PNG(toolbox_button_png),
    OBJECT_PNG(toolbox_checkbox_png),    OBJECT_PNG(toolbox_radio_png),
    OBJECT_PNG(toolbox_editbox_png),     OBJECT_PNG(toolbox_textarea_png),
    OBJECT_PNG(toolbox_combobox_png),    OBJECT_PNG(toolbox_fileupload_png),
    OBJECT_PNG(toolbox_html_png),        OBJECT_PNG(toolbox_bookmark_png),
    OBJECT_PNG(toolbox_iframe_png),      OBJECT_PNG(toolbox_flash_png),
    OBJECT_XPM(toolbox_youtube),         OBJECT_PNG(toolbox_audiovideo_png),
    OBJECT_PNG(toolbox_imagemap_png),    OBJECT_PNG(toolbox_logo_png),
    OBJECT_PNG(toolbox_menubar_png),     OBJECT_PNG(toolbox_navbar_png),
    OBJECT_XPM(toolbox_textmenu),        OBJECT_PNG(toolbox_gomenu_png),
    OBJECT_PNG(toolbox_slidemenu_png),   OBJECT_PNG(toolbox_layer_png),
    OBJECT_PNG(toolbox_filepublisher_png), OBJECT_PNG(toolbox_rollover_png),
    OBJECT_PNG(toolbox_slideshow_png),   OBJECT_PNG(toolbox_rssfeed_png),
    OBJECT_PNG(toolbox_script_png),      OBJECT_PNG(toolbox_gallery_png),
    OBJECT_PNG(toolbox_masterpage_png),  OBJECT_PNG(toolbox_extension_png),
    OBJECT_PNG(toolbox_newsviewer_png),  OBJECT_PNG(toolbox_drawline_png),
    OBJECT_PNG(toolbox_polygon_png),     OBJECT_PNG(toolbox_curve_png),
    OBJECT_PNG(toolbox_closedcurve_png), OBJECT_PNG(toolbox_scribble_png),
    OBJECT_PNG(toolbox_paypal_png),      OBJECT_PNG(toolbox_tabmenu_png),
    OBJECT_PNG(toolbox_photoalbum_png),  OBJECT_PNG(toolbox_cssmenu_png),
    OBJECT_PNG(toolbox_contentplaceholder_png), OBJECT_PNG(toolbox_captcha_png),
};
#undef OBJECT_PNG
#undef OBJECT_XPM

// A picture the list can hold: one that cannot be had is a blank square,
// so that the indexes after it stay right.
wxBitmap ObjectIconOrBlank(const wxBitmap& bitmap)
{
    if (bitmap.IsOk())
        return bitmap;
    // A new wxImage is black and has no alpha channel, so one is added and filled with full
    // transparency to make the square invisible.
    wxImage blank(16, 16);
    blank.SetAlpha();
    std::fill_n(blank.GetAlpha(), 16 * 16, wxIMAGE_ALPHA_TRANSPARENT);
    return wxBitmap(blank);
}
} // namespace

wxImageList* CreateObjectsImageList()
{
    // The last argument is only the initial capacity; the list grows as pictures are added.
    auto* list = new wxImageList(16, 16, false, 1);
    list->Add(ObjectIconOrBlank(wxArtProvider::GetBitmap(wxART_NORMAL_FILE, wxART_OTHER, wxSize(16, 16))));
    for (const ObjectIcon& icon : ObjectIcons)
    {
        if (icon.png)
            list->Add(ObjectIconOrBlank(LoadFromResource(icon.png, icon.pngSize)));
        else
            list->Add(ObjectIconOrBlank(wxBitmap(icon.xpm)), wxColour(192, 192, 192));
    }
    return list;
}
