// The canvas's right-click menu: the page menu over empty page area, the
// object menu with the sections of the object's kind over an object. The
// menu only holds command ids; the commands and their enabled states are
// the ordinary handlers of the canvas and the main window.

#include "editor/ZelvanCanvas.h"

#include <wx/event.h>
#include <wx/intl.h>
#include <wx/menu.h>

#include "document/DocumentHost.h"
#include "document/ZelvanDoc.h"
#include "document/ZelvanObject.h"
#include "document/ZelvanPageItem.h"
#include "editor/BaseTool.h"
#include "editor/ZelvanView.h"
#include "foundation/DialogFunctions.h"

namespace
{
// Whether the object is of the named class or derives from it; false for a
// class this build does not have.
bool ContextMenuIsKind(CZelvanObject* object, const char* className)
{
    // The class is looked up by name at run time, so this code needs no header of the object
    // kinds. FindClass gives null for a name that is not registered, hence the test before
    // IsKindOf, which also accepts derived classes.
    const wxClassInfo* info = wxClassInfo::FindClass(className);
    return object && info && object->IsKindOf(info);
}

// An item added through the shared menu routine (help text from the label).
void ContextMenuShared(wxMenu* menu, int id, const char* label)
{
    AppendBitmapMenu(menu, id, wxGetTranslation(label), wxEmptyString, static_cast<const char* const*>(nullptr),
                     false);
}

// An item added directly, with no help text.
void ContextMenuPlain(wxMenu* menu, int id, const char* label)
{
    menu->Append(id, wxGetTranslation(label), wxEmptyString);
}

// One row of a menu table. The rows are written by position, so the order of the fields matters.
// For an id of 0 the other two fields are not read, which is why separators can carry a null
// label.
struct ContextMenuEntry
{
    int id;            // 0: a separator
    const char* label;
    bool shared;       // added through the shared menu routine
};

// Appends the rows in order at the end of the menu and leaves what is there alone. Callers rely on
// this to put submenus between two batches of rows. Labels are translated as they are added, so
// the tables hold the untranslated text.
void ContextMenuAdd(wxMenu* menu, std::initializer_list<ContextMenuEntry> entries)
{
    for (const ContextMenuEntry& entry : entries)
    {
        if (entry.id == 0)
            menu->AppendSeparator();
        else if (entry.shared)
            ContextMenuShared(menu, entry.id, entry.label);
        else
            ContextMenuPlain(menu, entry.id, entry.label);
    }
}

// A titled submenu made only of plain rows. The initializer list does not own its rows: they live
// as long as the array of groups declared with them, so a group must not be kept beyond the
// function that declares it.
struct ContextMenuGroup
{
    const char* label;
    std::initializer_list<ContextMenuEntry> entries;
};

// Returns a new menu that the caller must attach with AppendSubMenu; from then on the parent menu
// owns and deletes it.
wxMenu* ContextMenuImageTools()
{
    auto* tools = new wxMenu;
    ContextMenuAdd(tools, {{12026, "Rotate Left 90 degrees", true},
                           {12027, "Rotate Right 90 degrees", true},
                           {12028, "Flip Horizontal", true},
                           {12029, "Flip Vertical", true},
                           {0, nullptr, false},
                           {12022, "&More Contrast", true},
                           {12023, "&Less Contrast", true},
                           {12024, "More &Brightness", true},
                           {12025, "Less Bright&ness", true},
                           {0, nullptr, false},
                           {12062, "Hue/Saturation...", false},
                           {0, nullptr, false},
                           {12055, "&Crop", true},
                           {12052, "Resample", true},
                           {12054, "Slice...", true},
                           {12061, "Stencil...", true},
                           {0, nullptr, false},
                           {12095, "Water Mark...", false}});
    return tools;
}

// Builds the effects submenu from the innermost menus outward. Each new menu is handed to its
// parent by AppendSubMenu, so deleting the returned menu, or the menu it is attached to, frees the
// whole tree. The caller owns the result until it attaches it.
wxMenu* ContextMenuImageEffects()
{
    auto* effects = new wxMenu;

    auto* artistic = new wxMenu;
    ContextMenuAdd(artistic, {{12099, "Aquarelle...", false}, {12101, "Comic", false}, {12106, "Flame", false},
                              {12093, "Glow...", false}, {12090, "Impressionism...", false},
                              {12092, "Neon Glow...", false}, {12069, "Old Photo...", false},
                              {12073, "Pencil", false}, {12072, "Psychedelic...", false}, {12051, "Sepia", false},
                              {12074, "Sketch...", false}, {12075, "Solarize...", false},
                              {12060, "Splash...", false}, {12098, "Thermique", false}});
    effects->AppendSubMenu(artistic, _("Artistic"));

    auto* colors = new wxMenu;
    ContextMenuAdd(colors, {{12048, "Colorize...", false}, {12031, "GrayScale", false},
                            {12081, "Invert Luminance", false}, {12049, "Negative", false}});
    // Colors is filled in two batches around this nested menu, because a row table cannot hold a
    // submenu. The channel swaps therefore appear after Negative and before the separator that
    // leads to Gold.
    auto* swap = new wxMenu;
    ContextMenuAdd(swap, {{12076, "RGB -> RBG", false}, {12077, "RGB -> BRG", false}, {12078, "RGB -> BGR", false},
                          {12079, "RGB -> GRB", false}, {12080, "RGB -> GBR", false}});
    colors->AppendSubMenu(swap, _("Swap Color Channels"));
    ContextMenuAdd(colors, {{0, nullptr, false}, {12065, "Gold...", false}, {12066, "Ice...", false},
                            {12064, "Metallic...", false}, {0, nullptr, false}, {12084, "Replace Color...", false}});
    effects->AppendSubMenu(colors, _("Colors"));

    const ContextMenuGroup groups[] = {
        {"Convolve",
         {{12034, "Blur", false}, {12041, "Blur More", false}, {12091, "Gaussian Blur...", false},
          {12071, "Motion Blur...", false}, {12035, "Soften", false}, {0, nullptr, false},
          {12102, "Diffuse...", false}, {0, nullptr, false}, {12036, "Sharpen", false},
          {12070, "Sharpen More", false}}},
        {"Distort",
         {{12046, "Cylinder", false}, {12063, "Fish Eye...", false}, {12043, "Pinch", false},
          {12044, "Punch", false}, {12082, "Ripple...", false}, {12045, "Twirl", false},
          {12088, "Water Reflection...", false}}},
        {"Edge",
         {{12032, "Edge Linear", false}, {12038, "Edge Non Linear", false}, {12037, "Erode", false},
          {12089, "Laplace", false}, {12083, "Sobel", false}}},
        {"Noise", {{12047, "Jitter", false}, {12040, "Median", false}, {12039, "Noise", false}}},
        {"Other",
         {{12033, "Emboss", false}, {12103, "Emboss More", false}, {0, nullptr, false},
          {12104, "Engrave", false}, {12105, "Engrave More", false}, {0, nullptr, false},
          {12107, "Buttonize...", false}, {12059, "Inner Bevel Frame...", false},
          {12087, "Mosaic Tiles...", false}, {12056, "Pixelate...", false}, {12108, "Reflection...", false},
          {12058, "Soft Edges...", false}, {0, nullptr, false}, {12068, "Split..", false}}},
    };
    // The order of the array is the order on screen, after Artistic and Colors. A new group of
    // plain rows needs only another element in the array.
    for (const ContextMenuGroup& group : groups)
    {
        auto* menu = new wxMenu;
        ContextMenuAdd(menu, group.entries);
        effects->AppendSubMenu(menu, wxGetTranslation(group.label));
    }
    return effects;
}
} // namespace

// The order matters: preparing ends the running modes and settles the selection, filling depends
// on the object found, and the popup uses the client point that preparing worked out. PopupMenu
// returns only after the menu has closed, so the menu can live on the stack, and its submenus go
// with it.
void CZelvanCanvas::OnContextMenu(wxContextMenuEvent& event)
{
    wxPoint client;
    CZelvanObject* object = PrepareContextMenu(event.GetPosition(), client);
    wxMenu menu;
    FillContextMenu(menu, object);
    PopupMenu(&menu, client.x, client.y);
}

// Returns the object under the pointer, or null for the page menu, and always sets clientPoint,
// even when there is no view or document. Modes are cancelled first, so that the click sent to the
// object further down is not taken as part of a crop, a tab order or a drawing under way.
CZelvanObject* CZelvanCanvas::PrepareContextMenu(const wxPoint& screenPosition, wxPoint& clientPoint)
{
    CancelCropMode(false);
    CancelTabOrderMode();
    CancelEditPointsMode();
    CancelDrawMode();
    GetDocumentHost().CancelInspectorEdit();

    // wxWidgets reports (-1, -1) when the menu is opened from the keyboard, where no pointer
    // position applies. The menu then opens in the middle: a canvas of 800 by 600 gives (400,
    // 300).
    if (screenPosition == wxPoint(-1, -1))
    {
        const wxSize size = GetSize();
        clientPoint = wxPoint(size.x / 2, size.y / 2);
    }
    else
        clientPoint = ScreenToClient(screenPosition);
    // Kept for a paste chosen from the page menu, since the pointer will have moved to the menu
    // entry by then. It is set before the early returns below, so it also holds over empty page
    // area. The point stays in client coordinates, and OnPaste converts it.
    m_ptContextMenu = clientPoint;
    m_bContextMenuPoint = true;

    // Calling ReleaseMouse without holding the capture is an error in wxWidgets, hence the test. A
    // capture left over from a drag would keep mouse input from the menu.
    if (HasCapture())
        ReleaseMouse();
    if (CBaseTool* tool = CBaseTool::FindTool(CBaseTool::g_toolType))
        tool->OnCancel();

    CZelvanDoc* doc = GetDocument();
    if (!m_pView || !doc || !m_pView->m_pPageItem)
        return nullptr;
    // Converts a copy, because clientPoint must stay in client coordinates for the click below and
    // for placing the menu.
    wxPoint pagePoint = clientPoint;
    m_pView->ClientToDoc(pagePoint);
    CZelvanObject* object = doc->ObjectAt(m_pView->m_pPageItem, pagePoint);
    if (!object)
        return nullptr;

    // An object that is already selected leaves the selection untouched, so a right click on one
    // of several selected objects keeps them all for the chosen command. An unselected object is
    // selected first.
    if (!m_pView->IsSelected(object))
        m_pView->Select(object, false);
    // A plain click at the place, so that a kind with parts (a table's
    // cells, an image map's hotspots) picks the part under the pointer.
    wxMouseEvent click;
    object->OnLButtonDown(m_pView, click, clientPoint);
    // The release follows at the same point, so the object sees a finished click and not the start
    // of a drag.
    object->OnLButtonUp(m_pView, click, clientPoint);
    m_pView->OnUpdate(nullptr, nullptr);
    return object;
}

// Builds the menu in four steps: the common entries, one section chosen by kind, a second section
// for drawing objects, and the HTML entry. Without an object it adds only the short page menu.
// Tests by kind also match derived classes and the first match wins, so a new kind must be tested
// before any class it derives from.
void CZelvanCanvas::FillContextMenu(wxMenu& menu, CZelvanObject* object)
{
    wxMenu* m = &menu;
    if (!object)
    {
        // Paste has the id 12113 here, which BindClipboardCommands ties to OnPasteInPlace, so the
        // objects land where the menu was opened. The object menu below uses 5033, wxID_PASTE, and
        // keeps the stored positions.
        ContextMenuAdd(m, {{5031, "Cu&t", true},
                           {5032, "&Copy", true},
                           {12113, "&Paste", true},
                           {0, nullptr, false},
                           {5038, "&Delete", true},
                           {5037, "Select &All", false},
                           {0, nullptr, false},
                           {12175, "Page &HTML...", true}});
        return;
    }

    ContextMenuAdd(m, {{5031, "Cu&t", true},
                       {5032, "&Copy", true},
                       {5033, "&Paste", true},
                       {0, nullptr, false},
                       {5038, "&Delete", true},
                       {5037, "Select &All", false},
                       {0, nullptr, false},
                       {12205, "&Lock", false},
                       {0, nullptr, false},
                       {12198, "Move To Front", true},
                       {12199, "Move To Back", true},
                       {12200, "Move Forward", true},
                       {12201, "Move Back", true},
                       {0, nullptr, false},
                       {12238, "&Group", true},
                       {12239, "&Ungroup", true}});

    // The section of the kind: the first test that holds.
    if (ContextMenuIsKind(object, "CWebTable"))
    {
        // The edit mode test sits inside the branch, so a table whose text is being edited gets no
        // section at all and does not fall through to the later kinds.
        if (!InEditMode())
            ContextMenuAdd(m, {{0, nullptr, false},
                               {12183, "I&nsert Rows or Columns...", true},
                               {0, nullptr, false},
                               {12236, "&Merge Cells", true},
                               {12237, "&Split Cells", true},
                               {0, nullptr, false},
                               {12185, "&Delete Column", true},
                               {12184, "D&elete Row", true},
                               {0, nullptr, false},
                               {12178, "Table Column Width...", false},
                               {12179, "Table Row Height...", false},
                               {0, nullptr, false},
                               {12166, "Table &HTML...", false},
                               {12189, "Ce&ll HTML...", false}});
    }
    else if (ContextMenuIsKind(object, "CWebImageMap"))
    {
        ContextMenuAdd(m, {{0, nullptr, false},
                           {12224, "Add Circle Hotspot...", false},
                           {12225, "Add Rectangle Hotspot...", false},
                           {11106, "Add Polygon Hotspot...", false},
                           {12228, "Edit Hotspot...", false},
                           {12227, "Delete Hotspot", false},
                           {0, nullptr, false},
                           {12215, "Restore Original Size", false}});
    }
    else if (ContextMenuIsKind(object, "CWebImage"))
    {
        // The rows come in two batches because the two submenus must stand between them. The
        // closing separator of the first batch sets Link apart from the submenus.
        ContextMenuAdd(m, {{0, nullptr, false}, {18100, "Link...", true}, {0, nullptr, false}});
        m->AppendSubMenu(ContextMenuImageTools(), _("Image Tools"));
        m->AppendSubMenu(ContextMenuImageEffects(), _("Image Effects"));
        ContextMenuAdd(m, {{0, nullptr, false}, {12215, "Restore Original Size", false}});
    }
    else if (ContextMenuIsKind(object, "CWebRollOver"))
    {
        ContextMenuAdd(m, {{0, nullptr, false},
                           {18100, "Link...", true},
                           {0, nullptr, false},
                           {12215, "Restore Original Size", false}});
    }
    else if (ContextMenuIsKind(object, "CWebSlideShow") || ContextMenuIsKind(object, "CWebText"))
    {
    }
    else if (ContextMenuIsKind(object, "CWebForm"))
    {
        // A layer passes the form test as well, so it is left out here. IsFormContainerSelected
        // draws the same line when it enables the form commands.
        if (!ContextMenuIsKind(object, "CWebLayer"))
            ContextMenuAdd(m, {{0, nullptr, false},
                               {12264, "Arrange Objects...", false},
                               {12244, "Set Tab Order", false}});
    }
    else if (ContextMenuIsKind(object, "CWebAddon"))
    {
        ContextMenuAdd(m, {{0, nullptr, false}, {5009, "Display Help...", false}});
    }

    // Starts a second chain that does not depend on the first, so an object that matched a kind
    // above can still gain entries here.
    if (ContextMenuIsKind(object, "CDrawPolygon"))
    {
        ContextMenuAdd(m, {{0, nullptr, false}, {18100, "Link...", true}, {0, nullptr, false}});
        // A check item is needed because the update handler for point editing calls Check to show
        // whether InPlaceEditing is on; a plain entry has no check mark to set. The row tables
        // know only plain entries and separators, so it is appended directly.
        m->AppendCheckItem(12263, _("Edit Points"), wxEmptyString);
    }
    else if (ContextMenuIsKind(object, "CWebLogo") || ContextMenuIsKind(object, "CDrawLine") ||
             ContextMenuIsKind(object, "CWebShape"))
    {
        ContextMenuAdd(m, {{0, nullptr, false}, {18100, "Link...", true}});
    }

    // Closes every object menu, whatever sections came before. Its id is also that of Table HTML
    // in the table section, so both entries send the same command.
    ContextMenuAdd(m, {{0, nullptr, false}, {12166, "Object &HTML...", true}});
}
