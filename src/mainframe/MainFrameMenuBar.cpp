// The menu bar of the main frame.
#include "mainframe/MainFrame.h"

#include <wx/accel.h>
#include <wx/docview.h>
#include <wx/fileconf.h>
#include <wx/filehistory.h>
#include <wx/menu.h>

#include "dialogs/Configuration.h"
#include "foundation/DialogFunctions.h"
#include "dialogs/CommandIds.h"

namespace
{
// Items appended through AppendBitmapMenu: an empty help text becomes the
// label without "&" and "...".
void Bitmap(wxMenu* menu, int id, const wxString& label, const wxString& help = wxString())
{
    // The cast gives the null pointer the type of XPM picture data, so each item made here goes in
    // without a picture. A label such as "&Font..." passed without help therefore shows "Font" as
    // its help text. The final false is the one argument that sets this helper apart from
    // BitmapCheck.
    AppendBitmapMenu(menu, id, label, help, static_cast<const char* const*>(nullptr), false);
}

// Takes no help text, so the status text of these items is derived from the label, as described
// for Bitmap.
void BitmapCheck(wxMenu* menu, int id, const wxString& label)
{
    AppendBitmapMenu(menu, id, label, wxString(), static_cast<const char* const*>(nullptr), true);
}

// Goes straight to the toolkit instead of through AppendBitmapMenu, so a missing help text stays
// empty and is not derived from the label. That is why the View items pass their own text, while
// Bold or Italic in the Format menu have none.
void Check(wxMenu* menu, int id, const wxString& label, const wxString& help = wxString())
{
    menu->AppendCheckItem(id, label, help);
}

// Upper limit for the configured browsers listed in the preview submenu. Entry n gets the id
// ID_PREVIEW_BROWSER_FIRST + n, so the last possible one is FIRST + 8. That must not go past
// ID_PREVIEW_BROWSER_LAST, because RefreshBrowserMenu stops removing old entries there.
constexpr int MaxPreviewBrowsers = 9;

// Builds the File menu and hands the preview submenu back through browserMenu, because
// RefreshBrowserMenu changes its entries later. The submenu belongs to the File menu once it is
// appended, so the caller gets a pointer to use, not to delete.
wxMenu* CreateFileMenu(wxMenu*& browserMenu)
{
    auto* menu = new wxMenu;
    // New, Open, Save and Save As use the stock wxID_ values, which the wxWidgets document manager
    // handles by itself. The text after the tab is both shown and parsed as the shortcut. It is
    // part of the translated string, so a translation has to keep it.
    Bitmap(menu, wxID_NEW, _("&New Web Site\tCtrl+N"), _("Create a new web site"));
    menu->Append(ID_FILE_NEW_FROM_TEMPLATE, _("New Web Site &from Template...\tCtrl+T"),
                 _("Create a new web site based on a template"));
    menu->AppendSeparator();
    Bitmap(menu, wxID_OPEN, _("&Open Web Site...\tCtrl+O"), _("Open an existing web site"));
    // Closing has an id of its own instead of wxID_CLOSE, so the document manager's built-in close
    // command is not triggered by this item.
    menu->Append(ID_FILE_CLOSE_SITE, _("Close Web Site"), _("Close the active web site"));
    menu->AppendSeparator();
    Bitmap(menu, wxID_SAVE, _("&Save Web Site\tCtrl+S"), _("Save the active web site"));
    menu->Append(wxID_SAVEAS, _("Save Web Site &As...\tCtrl+Shift+S"), _("Save the active web site with a new name"));
    menu->Append(ID_FILE_SAVE_AS_TEMPLATE, _("Save As &Template..."), _("Save the active web site as a template"));
    menu->AppendSeparator();

    // Default Browser has to stay the first entry and be followed by the separator:
    // RefreshBrowserMenu inserts the configured browsers by position, starting at index 1, right
    // between the two.
    browserMenu = new wxMenu;
    Bitmap(browserMenu, ID_PREVIEW_DEFAULT_BROWSER, _("Default &Browser\tF5"), _("Preview in browser"));
    browserMenu->AppendSeparator();
    // A new check item starts unticked, and nothing here sets its state. The tick has to be
    // applied again after each rebuild of the menu bar.
    Check(browserMenu, ID_PREVIEW_ENTIRE_WEBSITE, _("Preview Entire Web Site"));
    browserMenu->AppendSeparator();
    browserMenu->Append(ID_PREVIEW_EDIT_BROWSERS, _("&Edit Browser List..."));
    menu->AppendSubMenu(browserMenu, _("Preview in &Browser..."));

    Bitmap(menu, ID_FILE_PUBLISH, _("P&ublish...\tF8"), _("Publish the web site"));
    menu->AppendSeparator();
    // Without a help text of its own the toolkit gives this stock command
    // its standard one.
    menu->Append(wxID_EXIT, _("E&xit"));
    return menu;
}

// Builds the Edit menu. Entries added with plain Append show exactly the help text given to them,
// so Restore Original Size has none, while those added through Bitmap always have one.
wxMenu* CreateEditMenu()
{
    auto* menu = new wxMenu;
    // Undo and Redo use their own ids, not wxID_UNDO and wxID_REDO. The document manager answers
    // the stock ids with its command processor, so changing these ids would send the commands
    // somewhere else.
    Bitmap(menu, ID_EDIT_UNDO, _("&Undo\tCtrl+Z"), _("Undo the last action"));
    Bitmap(menu, ID_EDIT_REDO, _("&Redo\tCtrl+Y"), _("Redo the previously undone action"));
    menu->AppendSeparator();
    Bitmap(menu, wxID_CUT, _("Cu&t\tCtrl+X"), _("Cut the selection and put it on the Clipboard"));
    Bitmap(menu, wxID_COPY, _("&Copy\tCtrl+C"), _("Copy the selection and put it on the Clipboard"));
    Bitmap(menu, wxID_PASTE, _("&Paste\tCtrl+V"), _("Insert Clipboard contents"));
    Bitmap(menu, wxID_DELETE, _("&Delete"), _("Erase the selection"));
    menu->AppendSeparator();
    menu->Append(wxID_SELECTALL, _("Select &All\tCtrl+A"), _("Select all objects on the page"));
    menu->AppendSeparator();
    menu->Append(ID_EDIT_LOCK, _("&Lock\tCtrl+L"), _("Lock object"));
    menu->Append(ID_EDIT_LOCK_ALL, _("L&ock All"), _("Lock all objects"));
    menu->Append(ID_EDIT_UNLOCK_ALL, _("Unloc&k All"), _("Unlock all objects"));
    menu->AppendSeparator();
    menu->Append(ID_RESTORE_ORIGINAL_SIZE, _("Restore Original Si&ze"));
    menu->AppendSeparator();
    Bitmap(menu, ID_OBJECT_HTML, _("&HTML...\tShift+Ctrl+O"), _("View HTML of the selected object"));
    return menu;
}

// Builds the View menu, which apart from Refresh consists of toggles. The items are created
// unticked, whatever is visible at that moment, so the state of each toolbar, panel and canvas aid
// must be brought into the menu by other code.
wxMenu* CreateViewMenu()
{
    auto* menu = new wxMenu;
    Check(menu, ID_VIEW_TOOLBAR, _("&Main toolbar"), _("Show or hide the main toolbar"));
    Check(menu, ID_VIEW_FORMAT_TOOLS, _("&Format toolbar"), _("Show or hide format toolbar"));
    Check(menu, ID_VIEW_TOOLBOX, _("&Toolbox"), _("Show or hide the Toolbox"));
    menu->AppendSeparator();
    Check(menu, ID_VIEW_SITE_MANAGER, _("Site M&anager\tAlt+Ctrl+S"), _("Show or hide the Site Manager"));
    Check(menu, ID_VIEW_OBJECT_MANAGER, _("Obje&ct Manager\tAlt+Ctrl+O"), _("Show or hide the Object Manager"));
    Check(menu, ID_VIEW_PROPERTY_MANAGER, _("&Property Inspector\tAlt+Ctrl+I"),
          _("Show or hide the Property Inspector"));
    menu->AppendSeparator();
    Bitmap(menu, ID_VIEW_REFRESH, _("Re&fresh\tF6"), _("Refreshes the content of the current page"));
    menu->AppendSeparator();
    Check(menu, ID_VIEW_GRID, _("Show &Grid"), _("Show or hide gridlines"));
    Check(menu, ID_VIEW_SNAP_TO_GRID, _("S&nap to Grid"), _("Snap to Grid"));
    Check(menu, ID_VIEW_RULERS, _("Show &Rulers"), _("Show or hide rulers"));
    Check(menu, ID_VIEW_RULER_GUIDES, _("Show Ruler G&uides"), _("Show or hide ruler guides"));
    menu->AppendSeparator();
    Check(menu, ID_VIEW_OBJECT_OUTLINES, _("Show &Object Outlines"), _("Show or hide object borders"));
    return menu;
}

// Builds the Page menu. Its add, clone, remove, rename and HTML commands act on the site tree's
// selection or on the open page, so the menu itself holds no state about pages.
wxMenu* CreatePageMenu()
{
    auto* menu = new wxMenu;
    Bitmap(menu, ID_PAGE_ADD, _("&New Page"), _("Insert a new empty page"));
    Bitmap(menu, ID_PAGE_FROM_TEMPLATE, _("New Page from &Template..."), _("Insert a new page based on a template"));
    Bitmap(menu, ID_PAGE_CLONE, _("&Clone Page"), _("Clone the selected page"));
    Bitmap(menu, ID_PAGE_REMOVE, _("&Delete Page"), _("Delete the selected page"));
    menu->AppendSeparator();
    Bitmap(menu, ID_PAGE_RENAME, _("Re&name Page\tF2"), _("Rename the selected page"));
    menu->AppendSeparator();
    // A submenu is filled first and then appended. From then on the parent menu owns it and
    // deletes it, so these local pointers need no cleanup. The same pattern is used for the
    // submenus below.
    auto* import = new wxMenu;
    import->Append(ID_IMPORT_HTML, _("Import HTML from Computer..."));
    import->Append(ID_IMPORT_PAGE, _("Import HTML from the Internet..."));
    menu->AppendSubMenu(import, _("Import HTML"));
    menu->AppendSeparator();
    Bitmap(menu, ID_PAGE_HTML, _("Page &HTML...\tShift+Ctrl+P"), _("View HTML of the page"));
    return menu;
}

// Builds the Insert menu. The entries made with BitmapCheck are checkable, so that the menu can
// show which one is active; the symbol and link entries go through Bitmap and cannot carry a tick.
wxMenu* CreateInsertMenu()
{
    auto* menu = new wxMenu;
    // The tool ids are written as plain numbers and follow the order of the labels, not of the
    // values: 16001 is followed by 16013 and 16003. Moving an entry is harmless, but changing its
    // number cuts it off from any code that handles or ticks that id.
    BitmapCheck(menu, 16000, _("&Select"));
    menu->AppendSeparator();
    BitmapCheck(menu, 16001, _("Horizontal &Line"));
    BitmapCheck(menu, 16013, _("&HTML"));
    BitmapCheck(menu, 16003, _("&Image"));
    BitmapCheck(menu, 16041, _("Image Map"));
    BitmapCheck(menu, 16033, _("Inline &Frame"));
    BitmapCheck(menu, 16004, _("&Marquee"));
    BitmapCheck(menu, 16021, _("T&able"));
    BitmapCheck(menu, 16002, _("&Text"));
    menu->AppendSeparator();

    // Symbols are one-shot commands, so they use Bitmap rather than BitmapCheck like the tools
    // around them.
    auto* symbols = new wxMenu;
    Bitmap(symbols, ID_INSERT_SYMBOL_BULLET, _("Bullet"));
    Bitmap(symbols, ID_INSERT_SYMBOL_COPYRIGHT, _("Copyright"));
    Bitmap(symbols, ID_INSERT_SYMBOL_EURO, _("Euro"));
    Bitmap(symbols, ID_INSERT_SYMBOL_POUND, _("Pound"));
    Bitmap(symbols, ID_INSERT_SYMBOL_REGISTERED, _("Registered"));
    Bitmap(symbols, ID_INSERT_SYMBOL_TRADEMARK, _("Trademark"));
    Bitmap(symbols, ID_INSERT_SYMBOL_YEN, _("Yen"));
    symbols->AppendSeparator();
    Bitmap(symbols, ID_INSERT_SYMBOL, _("More Sy&mbols...\tAlt+Ctrl+T"));
    menu->AppendSubMenu(symbols, _("Sy&mbol"));
    menu->AppendSeparator();
    Bitmap(menu, ID_INSERT_LINK, _("Lin&k..."));
    BitmapCheck(menu, 16023, _("&Anchor"));
    menu->AppendSeparator();

    // From here to the end, the submenus group further tools of the same kind. They are checkable
    // like the top-level ones, and nothing in the menu unticks one entry when another is chosen.
    auto* drawing = new wxMenu;
    BitmapCheck(drawing, 16048, _("Curve"));
    BitmapCheck(drawing, 16049, _("Curve Closed"));
    BitmapCheck(drawing, 16047, _("Scribble"));
    BitmapCheck(drawing, 16050, _("Line"));
    BitmapCheck(drawing, 16024, _("Logo"));
    BitmapCheck(drawing, 16046, _("Polygon"));
    BitmapCheck(drawing, 16036, _("Shape"));
    menu->AppendSubMenu(drawing, _("Drawing Tools"));

    auto* form = new wxMenu;
    BitmapCheck(form, 16059, _("Form Wizard"));
    BitmapCheck(form, 16011, _("Form Area"));
    BitmapCheck(form, 16010, _("Button"));
    BitmapCheck(form, 16007, _("Checkbox"));
    BitmapCheck(form, 16009, _("Combobox"));
    BitmapCheck(form, 16005, _("Editbox"));
    BitmapCheck(form, 16032, _("File Upload"));
    BitmapCheck(form, 16008, _("Radio Button"));
    BitmapCheck(form, 16064, _("reCAPTCHA"));
    BitmapCheck(form, 16006, _("Text Area"));
    menu->AppendSubMenu(form, _("Form"));

    auto* media = new wxMenu;
    BitmapCheck(media, 16017, _("Flash"));
    BitmapCheck(media, 16019, _("Media Player"));
    BitmapCheck(media, 16072, _("YouTube"));
    menu->AppendSubMenu(media, _("Media"));

    auto* navigation = new wxMenu;
    BitmapCheck(navigation, 16075, _("CSS Menu"));
    BitmapCheck(navigation, 16035, _("Menu Bar"));
    BitmapCheck(navigation, 16028, _("Navigation Bar"));
    BitmapCheck(navigation, 16034, _("Quick Menu"));
    BitmapCheck(navigation, 16060, _("Slide Menu"));
    BitmapCheck(navigation, 16057, _("Tab Menu"));
    BitmapCheck(navigation, 16044, _("Text Menu"));
    menu->AppendSubMenu(navigation, _("Navigation"));

    auto* advanced = new wxMenu;
    BitmapCheck(advanced, 16074, _("Content Placer Holder"));
    BitmapCheck(advanced, 16030, _("File Publisher"));
    BitmapCheck(advanced, 16043, _("Layer"));
    BitmapCheck(advanced, 16040, _("Master Page"));
    menu->AppendSubMenu(advanced, _("Advanced"));

    auto* extra = new wxMenu;
    BitmapCheck(extra, 16051, _("PayPal eCommerce"));
    BitmapCheck(extra, 16025, _("Photo Album"));
    BitmapCheck(extra, 16026, _("Photo Gallery"));
    BitmapCheck(extra, 16029, _("Ready-To-Use-JavaScripts"));
    BitmapCheck(extra, 16022, _("RollOver Image"));
    BitmapCheck(extra, 16056, _("RSS Feed"));
    BitmapCheck(extra, 16073, _("News Feed Ticker"));
    BitmapCheck(extra, 16031, _("Slide Show"));
    menu->AppendSubMenu(extra, _("Extra"));
    return menu;
}

// Builds the Image Tools submenu of the Format menu. CreateFormatMenu appends it at once and so
// passes its ownership on to that menu.
wxMenu* CreateImageToolsMenu()
{
    auto* menu = new wxMenu;
    Bitmap(menu, 12026, _("Rotate Left 90 degrees"));
    Bitmap(menu, 12027, _("Rotate Right 90 degrees"));
    Bitmap(menu, 12028, _("Flip Horizontal"));
    Bitmap(menu, 12029, _("Flip Vertical"));
    menu->AppendSeparator();
    Bitmap(menu, 12022, _("&More Contrast"));
    Bitmap(menu, 12023, _("&Less Contrast"));
    Bitmap(menu, 12024, _("More &Brightness"));
    Bitmap(menu, 12025, _("Less Bright&ness"));
    menu->AppendSeparator();
    Bitmap(menu, 12062, _("Hue/Saturation..."));
    menu->AppendSeparator();
    // Crop is the one entry in this menu that can be ticked; the others are plain commands.
    BitmapCheck(menu, ID_IMAGE_CROP, _("&Crop"));
    Bitmap(menu, 12052, _("Resample"));
    Bitmap(menu, 12054, _("Slice..."));
    Bitmap(menu, 12061, _("Stencil..."));
    menu->AppendSeparator();
    Bitmap(menu, 12095, _("Water Mark..."));
    return menu;
}

// Builds the Image Effects submenu of the Format menu, with one submenu for each family of
// effects. The entries use plain Append with no help text, so unlike the Image Tools they show
// nothing in the status bar.
wxMenu* CreateImageEffectsMenu()
{
    auto* menu = new wxMenu;
    auto* artistic = new wxMenu;
    // Within this group the entries are sorted by label while the ids jump, from 12099 at the top
    // to 12098 at the bottom. A handler that covers the effects by an id range must therefore take
    // the lowest and highest numbers, not the first and last entries shown.
    artistic->Append(12099, _("Aquarelle..."));
    artistic->Append(12101, _("Comic"));
    artistic->Append(12106, _("Flame"));
    artistic->Append(12093, _("Glow..."));
    artistic->Append(12090, _("Impressionism..."));
    artistic->Append(12092, _("Neon Glow..."));
    artistic->Append(12069, _("Old Photo..."));
    artistic->Append(12073, _("Pencil"));
    artistic->Append(12072, _("Psychedelic..."));
    artistic->Append(12051, _("Sepia"));
    artistic->Append(12074, _("Sketch..."));
    artistic->Append(12075, _("Solarize..."));
    artistic->Append(12060, _("Splash..."));
    artistic->Append(12098, _("Thermique"));
    menu->AppendSubMenu(artistic, _("Artistic"));

    auto* colors = new wxMenu;
    colors->Append(12048, _("Colorize..."));
    colors->Append(12031, _("GrayScale"));
    colors->Append(12081, _("Invert Luminance"));
    colors->Append(12049, _("Negative"));
    // A third menu level, appended to Colors and not to the effects menu. Its five ids run without
    // a gap from 12076 to 12080 in the order shown.
    auto* swap = new wxMenu;
    swap->Append(12076, _("RGB -> RBG"));
    swap->Append(12077, _("RGB -> BRG"));
    swap->Append(12078, _("RGB -> BGR"));
    swap->Append(12079, _("RGB -> GRB"));
    swap->Append(12080, _("RGB -> GBR"));
    colors->AppendSubMenu(swap, _("Swap Color Channels"));
    colors->AppendSeparator();
    colors->Append(12065, _("Gold..."));
    colors->Append(12066, _("Ice..."));
    colors->Append(12064, _("Metallic..."));
    colors->AppendSeparator();
    colors->Append(12084, _("Replace Color..."));
    menu->AppendSubMenu(colors, _("Colors"));

    auto* convolve = new wxMenu;
    convolve->Append(12034, _("Blur"));
    convolve->Append(12041, _("Blur More"));
    convolve->Append(12091, _("Gaussian Blur..."));
    convolve->Append(12071, _("Motion Blur..."));
    convolve->Append(12035, _("Soften"));
    convolve->AppendSeparator();
    convolve->Append(12102, _("Diffuse..."));
    convolve->AppendSeparator();
    convolve->Append(12036, _("Sharpen"));
    convolve->Append(12070, _("Sharpen More"));
    menu->AppendSubMenu(convolve, _("Convolve"));

    auto* distort = new wxMenu;
    distort->Append(12046, _("Cylinder"));
    distort->Append(12063, _("Fish Eye..."));
    distort->Append(12043, _("Pinch"));
    distort->Append(12044, _("Punch"));
    distort->Append(12082, _("Ripple..."));
    distort->Append(12045, _("Twirl"));
    distort->Append(12088, _("Water Reflection..."));
    menu->AppendSubMenu(distort, _("Distort"));

    auto* edge = new wxMenu;
    edge->Append(12032, _("Edge Linear"));
    edge->Append(12038, _("Edge Non Linear"));
    edge->Append(12037, _("Erode"));
    edge->Append(12089, _("Laplace"));
    edge->Append(12083, _("Sobel"));
    menu->AppendSubMenu(edge, _("Edge"));

    auto* noise = new wxMenu;
    noise->Append(12047, _("Jitter"));
    noise->Append(12040, _("Median"));
    noise->Append(12039, _("Noise"));
    menu->AppendSubMenu(noise, _("Noise"));

    auto* other = new wxMenu;
    other->Append(12033, _("Emboss"));
    other->Append(12103, _("Emboss More"));
    other->AppendSeparator();
    other->Append(12104, _("Engrave"));
    other->Append(12105, _("Engrave More"));
    other->AppendSeparator();
    other->Append(12107, _("Buttonize..."));
    other->Append(12059, _("Inner Bevel Frame..."));
    other->Append(12087, _("Mosaic Tiles..."));
    other->Append(12056, _("Pixelate..."));
    other->Append(12108, _("Reflection..."));
    other->Append(12058, _("Soft Edges..."));
    other->AppendSeparator();
    other->Append(12068, _("Split.."));
    menu->AppendSubMenu(other, _("Other"));
    return menu;
}

// Builds the Format menu and hands the text style submenu back through styleMenu, so that
// CreateMenuBar can keep it in m_pStyleMenu. As with the browser submenu, the menu owns it and the
// pointer is only valid as long as the menu bar lives.
wxMenu* CreateFormatMenu(wxMenu*& styleMenu)
{
    auto* menu = new wxMenu;
    Bitmap(menu, ID_FORMAT_FONTS, _("&Font..."));
    Bitmap(menu, ID_FORMAT_STYLES, _("&Styles..."));
    menu->AppendSeparator();
    // These reflect the formatting of the current text, so they are check items whose ticks come
    // from outside this function.
    Check(menu, ID_FORMAT_BOLD, _("&Bold\tCtrl+B"));
    Check(menu, ID_FORMAT_ITALIC, _("&Italic\tCtrl+I"));
    Check(menu, ID_FORMAT_UNDERLINE, _("&Underline\tCtrl+U"));
    Check(menu, ID_FORMAT_STRIKETHROUGH, _("Stri&kethrough"));
    menu->AppendSeparator();
    Check(menu, ID_FORMAT_SUPERSCRIPT, _("Superscript"));
    Check(menu, ID_FORMAT_SUBSCRIPT, _("Subscript"));
    menu->AppendSeparator();
    // The alignments are check items and not radio items, so the toolkit does not keep them
    // exclusive. Code that ticks one of them has to clear the other three itself. The same holds
    // for Superscript and Subscript above.
    Check(menu, ID_FORMAT_LEFT, _("&Left"));
    Check(menu, ID_FORMAT_CENTER, _("&Center"));
    Check(menu, ID_FORMAT_RIGHT, _("&Right"));
    Check(menu, ID_FORMAT_JUSTIFY, _("&Justify"));
    menu->AppendSeparator();
    Bitmap(menu, ID_FORMAT_UNORDERED_LIST, _("Bullet List"));
    Bitmap(menu, ID_FORMAT_ORDERED_LIST, _("Number List"));
    Bitmap(menu, ID_FORMAT_DECREASE_INDENT, _("Decrease Indent"));
    Bitmap(menu, ID_FORMAT_INCREASE_INDENT, _("Increase Indent"));
    menu->AppendSeparator();

    // The ids rise by one from 12282 to 12292, but the values do not rise evenly: 12285 is 0.8,
    // 12286 is 1.0, 12287 is 1.1 and 12289 is 1.4. The spacing can therefore not be calculated
    // from the id with one fixed step and needs a lookup.
    auto* spacing = new wxMenu;
    spacing->Append(12282, _("0.2"));
    spacing->Append(12283, _("0.4"));
    spacing->Append(12284, _("0.6"));
    spacing->Append(12285, _("0.8"));
    spacing->Append(12286, _("1.0 (default)"));
    spacing->Append(12287, _("1.1"));
    spacing->Append(12288, _("1.2"));
    spacing->Append(12289, _("1.4"));
    spacing->Append(12290, _("1.5"));
    spacing->Append(12291, _("2.0"));
    spacing->AppendSeparator();
    spacing->Append(12292, _("Custom..."));
    menu->AppendSubMenu(spacing, _("Line Spacing"));
    menu->AppendSeparator();
    Bitmap(menu, ID_FORMAT_TEXT_COLOR, _("Text Color..."));
    Bitmap(menu, ID_FORMAT_BACKGROUND_COLOR, _("Background Color..."));
    menu->AppendSeparator();

    // The submenu starts with nothing but None, which takes the first id of the style range.
    // Further styles can be added later through the pointer that is handed back.
    styleMenu = new wxMenu;
    styleMenu->Append(ID_TEXT_STYLE_FIRST, _("None"));
    menu->AppendSubMenu(styleMenu, _("Style"));
    menu->AppendSeparator();
    menu->Append(ID_FORMAT_CLEAR_LIST_FORMATTING, _("Remove List Style"));
    menu->Append(ID_FORMAT_REMOVE_FORMATTING, _("Re&move Formatting"));
    menu->Append(ID_FORMAT_REMOVE_LINK, _("Remove Lin&k"));
    menu->AppendSeparator();
    menu->AppendSubMenu(CreateImageToolsMenu(), _("Image Tools"));
    menu->AppendSubMenu(CreateImageEffectsMenu(), _("Image Effects"));
    return menu;
}

// Builds the Table menu. Insert Table is checkable like the tools in the Insert menu; the
// remaining entries are plain commands on an existing table.
wxMenu* CreateTableMenu()
{
    auto* menu = new wxMenu;
    BitmapCheck(menu, ID_TOOL_TABLE, _("&Insert Table"));
    Bitmap(menu, ID_TABLE_INSERT_ROWS_OR_COLUMNS, _("I&nsert Rows or Columns..."));
    menu->AppendSeparator();
    Bitmap(menu, ID_TABLE_MERGE_CELLS, _("&Merge Cells"));
    Bitmap(menu, ID_TABLE_SPLIT_CELLS, _("&Split Cells"));
    menu->AppendSeparator();
    Bitmap(menu, ID_TABLE_DELETE_COLUMN, _("&Delete Column"));
    Bitmap(menu, ID_TABLE_DELETE_ROW, _("D&elete Row"));
    menu->AppendSeparator();
    menu->Append(ID_TABLE_COLUMN_WIDTH, _("Table Column Width..."));
    menu->Append(ID_TABLE_ROW_HEIGHT, _("Table Row Height..."));
    menu->AppendSeparator();
    Bitmap(menu, ID_TABLE_HTML, _("Table &HTML..."));
    Bitmap(menu, ID_TABLE_CELL_HTML, _("Ce&ll HTML..."));
    return menu;
}

// Builds the Arrange menu. Apart from Edit Points, which can be ticked, its entries are one-shot
// commands.
wxMenu* CreateArrangeMenu()
{
    auto* menu = new wxMenu;
    auto* align = new wxMenu;
    Bitmap(align, ID_ALIGN_LEFTS, _("&Lefts"));
    Bitmap(align, ID_ALIGN_CENTERS, _("&Centers"));
    Bitmap(align, ID_ALIGN_RIGHTS, _("&Rights"));
    align->AppendSeparator();
    Bitmap(align, ID_ALIGN_TOPS, _("&Tops"));
    Bitmap(align, ID_ALIGN_MIDDLES, _("&Middles"));
    Bitmap(align, ID_ALIGN_BOTTOMS, _("&Bottoms"));
    menu->AppendSubMenu(align, _("&Align"));

    auto* space = new wxMenu;
    Bitmap(space, ID_ALIGN_SPACE_ACROSS, _("&Across"));
    Bitmap(space, ID_ALIGN_SPACE_DOWN, _("&Down"));
    menu->AppendSubMenu(space, _("&Space Evenly"));

    auto* center = new wxMenu;
    // These two have plain items without help text, unlike the entries of the neighbouring
    // submenus, which go through Bitmap and get one from their label.
    center->Append(ID_ALIGN_VERTICAL, _("&Vertical"));
    center->Append(ID_ALIGN_HORIZONTAL, _("&Horizontal"));
    menu->AppendSubMenu(center, _("&Center in Page"));

    auto* size = new wxMenu;
    Bitmap(size, ID_ALIGN_SAME_WIDTH, _("&Width"));
    Bitmap(size, ID_ALIGN_SAME_HEIGHT, _("&Height"));
    Bitmap(size, ID_ALIGN_SAME_SIZE, _("&Both"));
    menu->AppendSubMenu(size, _("&Make Same Size"));

    auto* order = new wxMenu;
    // The keypad shortcuts in these four labels are also registered in the accelerator table at
    // the end of CreateMenuBar, under the same ids. A changed shortcut has to be changed in both
    // places, or the label and the table will disagree.
    Bitmap(order, ID_ALIGN_MOVE_TO_FRONT, _("Move To Front\tCtrl+Num +"));
    Bitmap(order, ID_ALIGN_MOVE_TO_BACK, _("Move To Back\tCtrl+Num -"));
    Bitmap(order, ID_ALIGN_MOVE_FORWARD, _("Move Forward\tNum +"));
    Bitmap(order, ID_ALIGN_MOVE_BACK, _("Move Back\tNum -"));
    menu->AppendSubMenu(order, _("Arra&nge"));
    menu->AppendSeparator();
    Bitmap(menu, ID_ALIGN_GROUP, _("&Group"));
    Bitmap(menu, ID_ALIGN_UNGROUP, _("&Ungroup"));
    menu->AppendSeparator();
    menu->Append(ID_SET_TAB_ORDER, _("Set &Tab Order"));
    menu->AppendSeparator();

    auto* guides = new wxMenu;
    guides->Append(ID_ADD_HORIZONTAL_RULER_GUIDE, _("Add &Horizontal Ruler Guide"));
    guides->Append(ID_ADD_VERTICAL_RULER_GUIDE, _("Add &Vertical Ruler Guide"));
    guides->AppendSeparator();
    guides->Append(ID_FORMAT_RULER_GUIDES, _("&Format Ruler Guides..."));
    guides->Append(ID_CLEAR_ALL_RULER_GUIDES, _("&Clear All Ruler Guides"));
    menu->AppendSubMenu(guides, _("Ruler Guides..."));
    Bitmap(menu, ID_ALIGN_GUIDE_SETTINGS, _("&Guide Settings..."));
    menu->AppendSeparator();
    BitmapCheck(menu, ID_ARRANGE_EDIT_POINTS, _("Edit Points"));
    return menu;
}

// Builds the Tools menu. Preferences uses a stock id, which lets the toolkit move the item to the
// application menu on macOS.
wxMenu* CreateToolsMenu()
{
    auto* menu = new wxMenu;
    Bitmap(menu, ID_EXTENSION_MANAGER, _("&Extensions Manager..."));
    menu->AppendSeparator();
    menu->Append(ID_ERROR_REPORTS, _("Error &Reports..."));
    menu->Append(ID_PAGE_WEIGHT, _("&Page Weight..."));
    Bitmap(menu, ID_SITE_MAP, _("Site&map..."));
    menu->AppendSeparator();
    Bitmap(menu, wxID_PREFERENCES, _("&Preferences...\tCtrl+,"));
    return menu;
}

// Builds the Help menu. The help label is formatted after the translation lookup, so translators
// see the pattern with its placeholder and can put the name where their language needs it.
wxMenu* CreateHelpMenu()
{
    auto* menu = new wxMenu;
    // The product name is not translated.
    menu->Append(wxID_HELP, wxString::Format(_("&%s Help\tF1"), "Orvelle"));
    menu->AppendSeparator();
    menu->Append(ID_HELP_ONLINE_SUPPORT, _("Online support forum..."), _("Online support forum..."));
    menu->Append(ID_HELP_VISIT_WEBSITE, _("Visit the web site..."), _("Visit the web site..."));
    menu->Append(wxID_ABOUT, _("&About"));
    return menu;
}
} // namespace

// Builds a complete new menu bar and puts it in place of the current one, if there is one. It can
// be called again, for instance to show the labels in another language, since the texts are looked
// up on each call. The order matters: the file history and the two kept submenu pointers must
// leave the old bar before it is deleted.
void CMainFrame::CreateMenuBar()
{
    wxMenu* browserMenu = nullptr;
    wxMenu* styleMenu = nullptr;
    // Built ahead of the other menus because the file history needs it below, before it joins the
    // new bar.
    wxMenu* fileMenu = CreateFileMenu(browserMenu);

    // The recent files leave the old File menu, which goes with the old bar,
    // and are listed at the end of the new one.
    wxMenuBar* oldBar = GetMenuBar();
    wxDocManager* manager = GetDocumentManager();
    // Without a document manager or a file history the menu bar is built all the same, just
    // without a list of recent files.
    if (manager && manager->GetFileHistory())
    {
        // The old File menu is found by its position, so File has to stay the first menu appended
        // below. If the history kept the old menu, it would write to a deleted object the next
        // time a file is opened.
        if (oldBar && oldBar->GetMenuCount() > 0)
            manager->FileHistoryRemoveMenu(oldBar->GetMenu(0));
        // Both calls are needed: the first registers the menu for files opened from now on, the
        // second fills in the files already in the history. They come after the entries of
        // CreateFileMenu, which puts the list below Exit.
        manager->FileHistoryUseMenu(fileMenu);
        manager->FileHistoryAddFilesToMenu(fileMenu);
    }

    auto* menuBar = new wxMenuBar;
    menuBar->Append(fileMenu, _("&File"));
    menuBar->Append(CreateEditMenu(), _("&Edit"));
    menuBar->Append(CreateViewMenu(), _("&View"));
    menuBar->Append(CreatePageMenu(), _("&Page"));
    menuBar->Append(CreateInsertMenu(), _("&Insert"));
    menuBar->Append(CreateFormatMenu(styleMenu), _("F&ormat"));
    menuBar->Append(CreateTableMenu(), _("Ta&ble"));
    menuBar->Append(CreateArrangeMenu(), _("&Arrange"));
    menuBar->Append(CreateToolsMenu(), _("&Tools"));
    menuBar->Append(CreateHelpMenu(), _("&Help"));

    // Both submenus exist by now, styleMenu having been set while the Format menu was built. The
    // members are switched before the old bar goes, so they do not point into deleted menus.
    m_pBrowserMenu = browserMenu;
    m_pStyleMenu = styleMenu;
    // The frame lets go of the old bar here without deleting it, which leaves that to this method.
    // On the first call there is no old bar, and deleting a null pointer does nothing.
    SetMenuBar(menuBar);
    delete oldBar;

    // These keys are set as a table of the frame, independent of how the toolkit reads "Num +" in
    // a menu label. The ids are those of the menu items, so key and menu reach the same handler.
    // Setting the table replaces any earlier one of this frame, so further frame shortcuts belong
    // in this array, with its size and the count below adjusted.
    wxAcceleratorEntry keys[4];
    keys[0].Set(wxACCEL_CTRL, WXK_NUMPAD_ADD, ID_ALIGN_MOVE_TO_FRONT);
    keys[1].Set(wxACCEL_CTRL, WXK_NUMPAD_SUBTRACT, ID_ALIGN_MOVE_TO_BACK);
    keys[2].Set(wxACCEL_NORMAL, WXK_NUMPAD_ADD, ID_ALIGN_MOVE_FORWARD);
    keys[3].Set(wxACCEL_NORMAL, WXK_NUMPAD_SUBTRACT, ID_ALIGN_MOVE_BACK);
    SetAcceleratorTable(wxAcceleratorTable(4, keys));

    // Comes last because it works on m_pBrowserMenu. The new submenu has just its fixed entries
    // until this call adds the configured browsers.
    RefreshBrowserMenu();
}

// Replaces the configured browsers in the preview submenu with those now in the configuration. It
// can be called whenever that list changes and leaves the fixed entries alone.
void CMainFrame::RefreshBrowserMenu()
{
    if (!m_pBrowserMenu)
        return;
    // Stops at the first id that is missing, which is enough because the entries are added below
    // without gaps. With three browsers, FIRST to FIRST + 2 are removed and the search for FIRST +
    // 3 ends the loop. Destroy also deletes the item, where Remove would leave it to the caller.
    for (int id = ID_PREVIEW_BROWSER_FIRST; id <= ID_PREVIEW_BROWSER_LAST && m_pBrowserMenu->FindItem(id); ++id)
        m_pBrowserMenu->Destroy(id);

    std::unique_ptr<wxFileConfig> config = OpenConfiguration();
    // A missing count reads as 0 and gives no entries, as does a negative one. With a count of 12
    // the loop below still ends after nine.
    const long count = config->ReadLong("/Preview/Count", 0);
    for (int n = 0; n < count && n < MaxPreviewBrowsers; ++n)
    {
        const wxString name = config->Read(wxString::Format("/Preview/Browser%d/Name", n), wxString());
        // A gap ends the list, even if later numbers have a name. Skipping it instead would leave
        // a hole in the ids, and the removal loop above would stop there on the next refresh.
        if (name.empty())
            break;
        // Position 0 is Default Browser, so browser 0 goes to position 1 and browser 2 to position
        // 3, just above the separator. The id carries the number n, which leads back to the
        // matching /Preview/Browser entry.
        m_pBrowserMenu->Insert(n + 1, ID_PREVIEW_BROWSER_FIRST + n, name, wxString());
    }
}
