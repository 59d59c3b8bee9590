/*
 * Declares the picture data so that code can build bitmaps from it without holding the bytes
 * itself. The PNG arrays carry their length in their type, while the two XPM arrays are declared
 * without one, so the two kinds are loaded differently. The definitions must have external
 * linkage: a const array at namespace scope is otherwise private to its source file, and the names
 * declared here would not link.
 */
#pragma once

// The Toolbox icons: 16 x 16 pictures, PNG data and two XPM images whose
// light grey (192, 192, 192) is transparent.

extern const unsigned char toolbox_bookmark_png[110];
// The bound is part of the type, so sizeof gives the byte count a PNG decoder needs:
// sizeof(toolbox_line_png) is 102. When a picture is replaced by one of another length, the bound
// here and the definition must change together.
extern const unsigned char toolbox_line_png[102];
extern const unsigned char toolbox_html_png[102];
extern const unsigned char toolbox_image_png[103];
extern const unsigned char toolbox_imagemap_png[103];
extern const unsigned char toolbox_iframe_png[106];
extern const unsigned char toolbox_marquee_png[114];
extern const unsigned char toolbox_table_png[103];
extern const unsigned char toolbox_text_png[103];
extern const unsigned char toolbox_formwizard_png[107];
extern const unsigned char toolbox_form_png[106];
extern const unsigned char toolbox_button_png[103];
extern const unsigned char toolbox_checkbox_png[103];
extern const unsigned char toolbox_combobox_png[103];
extern const unsigned char toolbox_editbox_png[107];
extern const unsigned char toolbox_fileupload_png[104];
extern const unsigned char toolbox_radio_png[111];
extern const unsigned char toolbox_captcha_png[111];
extern const unsigned char toolbox_textarea_png[103];
extern const unsigned char toolbox_flash_png[106];
extern const unsigned char toolbox_audiovideo_png[114];
extern const unsigned char toolbox_cssmenu_png[103];
extern const unsigned char toolbox_menubar_png[113];
extern const unsigned char toolbox_navbar_png[114];
extern const unsigned char toolbox_gomenu_png[115];
extern const unsigned char toolbox_slidemenu_png[114];
extern const unsigned char toolbox_tabmenu_png[103];
extern const unsigned char toolbox_drawline_png[101];
extern const unsigned char toolbox_logo_png[101];
extern const unsigned char toolbox_polygon_png[106];
extern const unsigned char toolbox_curve_png[103];
extern const unsigned char toolbox_closedcurve_png[103];
extern const unsigned char toolbox_scribble_png[115];
extern const unsigned char toolbox_shape_png[115];
extern const unsigned char toolbox_contentplaceholder_png[103];
extern const unsigned char toolbox_filepublisher_png[106];
extern const unsigned char toolbox_layer_png[101];
extern const unsigned char toolbox_masterpage_png[113];
extern const unsigned char toolbox_paypal_png[105];
extern const unsigned char toolbox_photoalbum_png[110];
extern const unsigned char toolbox_gallery_png[108];
extern const unsigned char toolbox_script_png[109];
extern const unsigned char toolbox_rollover_png[110];
extern const unsigned char toolbox_rssfeed_png[110];
extern const unsigned char toolbox_newsviewer_png[114];
extern const unsigned char toolbox_slideshow_png[114];
extern const unsigned char toolbox_extension_png[113];
// XPM data is an array of strings whose first one states width, height and colour count, so a
// reader needs no length. With no bound declared, sizeof cannot be applied to it here.
extern const char* const toolbox_youtube[];
extern const char* const toolbox_textmenu[];
