// The slide menu on the canvas: its record, its copy, its picture and its
// height, and the links and files of its items.

#include "objects/menus/WebSlideMenu.h"

#include <wx/dc.h>
#include <wx/intl.h>
#include <wx/settings.h>

#include <algorithm>

#include "document/DocumentHost.h"
#include "document/ObjectKindRegistry.h"
#include "document/ZelvanDoc.h"
#include "document/ZelvanPageItem.h"
#include "foundation/ColorFunctions.h"
#include "foundation/Geometry.h"
#include "foundation/ArchivedBounds.h"
#include "foundation/StringFunctions.h"
#include "foundation/wxSerialize.h"
#include "imaging/ImagingSettings.h"
#include "objects/menus/SlideMenuItemsProperty.h"
#include "platform/PageFonts.h"
#include "platform/PageTextDC.h"
#include "platform/TextMeasurer.h"

// Keeps a tree of headers with items below them, together with four styles and the spacings, and
// stores, copies, draws and measures it. Draw and GetNeededHeight walk the same two levels with
// the same captions and fonts. MoveTo uses the measured height to keep the box tall enough, so
// placing the menu, Relayout and the item dialog all go through it. The link methods number the
// items across all headers, while the popup check and the file copy visit every record at any
// depth.
wxIMPLEMENT_DYNAMIC_CLASS(CWebSlideMenu, CZelvanObject);

namespace
{
// A menu placed at a rectangle takes the height its headers need, as one
// drawn with the tool does.
bool WebSlideMenuFirstUse(CZelvanObject* object, CZelvanView* view)
{
    // Moving the object to where it already is changes nothing but the height, which MoveTo raises
    // when needed.
    if (object)
        object->MoveTo(object->Rect, view);
    return true;
}
} // namespace

// The name and the 27 are the same values that GetName and GetImageIndex return.
REGISTER_OBJECT_KIND(CWebSlideMenu, 16060, "SlideMenu", 27, WebSlideMenuFirstUse);

const wxString CWebSlideMenu::HeaderURL = "PARENT";

namespace
{
// Font sizes beyond this are measured and drawn at this size.
constexpr int SlideMenuMaxFontSize = 1000;
// The needed height never grows beyond this.
constexpr long long SlideMenuMaxHeight = 1000000;

// Visits every record of the tree, a record before its children; stops when
// visit answers false. False when it stopped.
template <typename Visit>
bool SlideMenuVisit(CArrayMenuBarItem& items, Visit&& visit)
{
    // The visitor is handed down as the same object, so what it gathers survives the recursion. A
    // false from any depth travels up through every level and ends the walk.
    for (CMenuBarItem& item : items)
        if (!visit(item) || !SlideMenuVisit(item.Items, visit))
            return false;
    return true;
}

// A caption as drawn and measured: an empty one is one blank.
wxString SlideMenuDrawnText(const wxString& text)
{
    // Without the blank an empty caption could measure as no height at all, and its row would
    // collapse.
    return text.empty() ? wxString(" ") : text;
}
} // namespace

CWebSlideMenu::CWebSlideMenu()
{
    CommonConstruct();
}

CWebSlideMenu::CWebSlideMenu(const wxRect& rect)
    : CZelvanObject(rect)
{
    CommonConstruct();
}

CWebSlideMenu::~CWebSlideMenu() = default;

// Both constructors come through here. Clone does as well, and then overwrites these defaults
// field by field.
void CWebSlideMenu::CommonConstruct()
{
    const wxColour white(255, 255, 255);
    Styles[GroupHeader] = GroupStyle{white, wxColour(111, 166, 222), wxColour(85, 148, 210), false, false, false};
    Styles[GroupHeaderHover] = GroupStyle{white, wxColour(64, 143, 218), wxColour(85, 148, 210), false, false, false};
    Styles[GroupItem] =
        GroupStyle{wxColour(98, 112, 128), wxColour(243, 245, 248), wxColour(187, 187, 187), false, false, false};
    Styles[GroupItemHover] =
        GroupStyle{wxColour(98, 112, 128), wxColour(64, 143, 218), wxColour(187, 187, 187), false, false, false};
    FontSize = 10;
    FontName = "Arial";
    ReservedFlag = false;
    UpperCaseHeaders = false;
    ReservedNumber1 = 1;
    ReservedNumber2 = 0;
    MenuBorderWidth = 1;
    ExpandOnHover = false;
    SingleExpand = false;
    Animation = 0;
    ItemPadding = Spacing{5, 2, 2, 2};
    ItemMargin = Spacing{0, 0, 1, 1};
    HeaderPadding = Spacing{5, 2, 2, 2};
    HeaderMargin = Spacing{0, 0, 0, 0};

    HorizontalAlign = 0;
    VerticalAlign = 0;
    OuterHTMLOnly = true;

    // Two expanded headers of two items each.
    Items.Empty();
    // One header record serves for both folders: its link and target stay, while label and items
    // are replaced on each turn. Target "1" marks it as expanded, which is what Draw tests.
    CMenuBarItem header;
    header.URL = HeaderURL;
    header.Target = "1";
    // wxTRANSLATE only marks the texts for the catalog; the lookup happens below, when a menu is
    // made, and so follows the language in use then. Entry 0 is the folder, 1 and 2 are its items.
    const char* const folders[][3] = {{wxTRANSLATE("Folder 1"), wxTRANSLATE("Item 1"), wxTRANSLATE("Item 2")},
                                      {wxTRANSLATE("Folder 2"), wxTRANSLATE("Item 3"), wxTRANSLATE("Item 4")}};
    for (const auto& folder : folders)
    {
        header.Label = wxGetTranslation(folder[0]);
        // Otherwise the second folder would also hold the items of the first.
        header.Items.Empty();
        CMenuBarItem item;
        for (int i = 1; i < 3; ++i)
        {
            item.Label = wxGetTranslation(folder[i]);
            header.Items.Add(item);
        }
        Items.Add(header);
    }
}

wxString CWebSlideMenu::GetName()
{
    return "SlideMenu";
}

int CWebSlideMenu::GetImageIndex()
{
    return 27;
}

bool CWebSlideMenu::UseDIV()
{
    return false;
}

void CWebSlideMenu::SerializeFileContents(wxSerialize&) {}

void CWebSlideMenu::FreeMemory() {}

// Capitals are applied only on the way out. The stored label keeps its own spelling, so switching
// the option off brings it back.
wxString CWebSlideMenu::HeaderCaption(const CMenuBarItem& header) const
{
    return UpperCaseHeaders ? header.Label.Upper() : header.Label;
}

// Uses the normal styles, not the hover ones, since the canvas shows the menu at rest. The size is
// held between 1 and SlideMenuMaxFontSize, so a stored 0 still gives a font.
wxFont CWebSlideMenu::GetGroupFont(bool header) const
{
    const GroupStyle& style = Styles[header ? GroupHeader : GroupItem];
    const int size = std::clamp(FontSize, 1, SlideMenuMaxFontSize);
    // ScaleFont is a hook that may be unset, and then the size is taken as it is. The scaled
    // result is kept at 1 or more as well.
    const int points = CImagingSettings::ScaleFont ? CImagingSettings::ScaleFont(size) : size;
    return wxFont(std::max(points, 1), wxFONTFAMILY_DEFAULT, style.Italic ? wxFONTSTYLE_ITALIC : wxFONTSTYLE_NORMAL,
                  style.Bold ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL, style.Underline, FontName);
}

// ---------------------------------------------------------------------------
// Links and files

CMenuBarItem* CWebSlideMenu::GetItemAt(int index)
{
    if (index < 0)
        return nullptr;
    // The index runs through the items of all headers in order, and the headers themselves are not
    // counted. With two folders of two items, index 3 passes the first folder as 3 - 2 = 1 and
    // finds the second item of the second. The pointer leads into the tree, so it must not be kept
    // across changes to Items.
    for (CMenuBarItem& header : Items)
    {
        const int count = static_cast<int>(header.Items.GetCount());
        if (index < count)
            return &header.Items[static_cast<size_t>(index)];
        index -= count;
    }
    return nullptr;
}

// Counts exactly what GetItemAt can reach, so every index below this number finds an item.
int CWebSlideMenu::GetURLCount()
{
    int count = 0;
    for (const CMenuBarItem& header : Items)
        count += static_cast<int>(header.Items.GetCount());
    return count;
}

// An index out of range gives an empty link here and is ignored by SetURL.
wxString CWebSlideMenu::GetURL(int index)
{
    const CMenuBarItem* item = GetItemAt(index);
    return item ? item->URL : wxString();
}

void CWebSlideMenu::SetURL(int index, wxString& url)
{
    if (CMenuBarItem* item = GetItemAt(index))
        item->URL = url;
}

int CWebSlideMenu::GetAssetCount()
{
    return GetAssetCountEx();
}

wxString CWebSlideMenu::GetAssetFileName(int index)
{
    return GetAssetFileNameEx(index);
}

void CWebSlideMenu::SetAssetFileName(int index, wxString& file)
{
    SetAssetFileNameEx(index, file);
}

// The visitor answers false on the first popup link, which stops the walk, so a stopped walk means
// yes. Headers are checked along with items.
bool CWebSlideMenu::IncludePopupScript()
{
    return !SlideMenuVisit(Items, [](CMenuBarItem& item) { return !item.URL.Contains("javascript:popupwnd("); });
}

// Several objects on a page may ask for the same script, and it is listed once.
void CWebSlideMenu::IncludeResource(wxArrayString& resources)
{
    AddIfUnique(resources, "jquery-1.7.2.min.js");
}

// The flag for modified files only is ignored, so linked files are copied each time. The visitor
// always answers true, so that one failed copy does not end the walk.
bool CWebSlideMenu::CopyObjectSpecificFiles(wxString& outputFolder, bool)
{
    bool ok = true;
    SlideMenuVisit(Items, [&](CMenuBarItem& item) {
        if (!CopyLinkedFile(outputFolder, item.URL))
            ok = false;
        return true;
    });
    return ok;
}

// ---------------------------------------------------------------------------
// The record: the header tree, then the settings. No version gate: every
// field is in every file.

bool CWebSlideMenu::Serialize(wxSerialize& archive)
{
    // The order of the calls from here on is the file format, for reading and writing alike.
    // Moving, adding or removing one makes existing records unreadable.
    if (!CZelvanObject::Serialize(archive))
        return false;
    const bool storing = archive.IsStoring();
    auto item = [&](auto& field) { archive.Transfer(field); };
    // Writes one flag for the normal style and then for its hover style. The header's flags
    // therefore lie as bold, bold on hover, italic, italic on hover, and so on, not style by
    // style.
    auto group = [&](int first, int second, bool GroupStyle::*flag) {
        item(Styles[first].*flag);
        item(Styles[second].*flag);
    };

    if (!SerializeObjectArray(archive, Items))
        return false;
    for (int g : {GroupHeader, GroupHeaderHover})
    {
        SerializeColor(archive, Styles[g].TextColor);
        SerializeColor(archive, Styles[g].BackgroundColor);
    }
    group(GroupHeader, GroupHeaderHover, &GroupStyle::Bold);
    group(GroupHeader, GroupHeaderHover, &GroupStyle::Italic);
    group(GroupHeader, GroupHeaderHover, &GroupStyle::Underline);
    for (int g : {GroupItem, GroupItemHover})
    {
        SerializeColor(archive, Styles[g].TextColor);
        SerializeColor(archive, Styles[g].BackgroundColor);
    }
    group(GroupItem, GroupItemHover, &GroupStyle::Bold);
    group(GroupItem, GroupItemHover, &GroupStyle::Italic);
    group(GroupItem, GroupItemHover, &GroupStyle::Underline);
    TransferBounded(archive, FontSize, 0, MaxArchivedFontSize);
    item(FontName);
    item(ReservedFlag);
    item(UpperCaseHeaders);
    item(ReservedNumber1);
    item(ReservedNumber2);
    TransferBounded(archive, MenuBorderWidth, 0, MaxArchivedSpacing);
    // The border colours follow long after the other style fields and in array order, so
    // renumbering the group constants would assign them to the wrong styles.
    for (GroupStyle& style : Styles)
        SerializeColor(archive, style.BorderColor);
    item(ExpandOnHover);
    item(SingleExpand);
    item(Animation);
    // The order of both lists is part of the record: item spacings before header spacings, and
    // left, right, top, bottom within each.
    for (Spacing* spacing : {&ItemPadding, &ItemMargin, &HeaderPadding, &HeaderMargin})
    {
        for (int* side : {&spacing->Left, &spacing->Right, &spacing->Top, &spacing->Bottom})
            TransferBounded(archive, *side, 0, MaxArchivedSpacing);
    }
    // The inspector offers only these; any other value acts as none.
    if (!storing && (Animation < 0 || Animation > 2))
        Animation = 0;
    return archive.IsOk();
}

CZelvanObject* CWebSlideMenu::Clone(CZelvanDoc* document, CZelvanPageItem* item)
{
    // The constructor fills in the default folders and styles, so a field forgotten below would
    // silently return to its default in the copy. A new member belongs both here and in Serialize.
    auto* copy = new CWebSlideMenu(Rect);
    CloneBaseMembers(copy);
    copy->Items = Items;
    for (int g = 0; g < GroupCount; ++g)
        copy->Styles[g] = Styles[g];
    copy->FontSize = FontSize;
    copy->FontName = FontName;
    // The reserved fields are carried along too, so that the copy saves the same record as the
    // original.
    copy->ReservedFlag = ReservedFlag;
    copy->UpperCaseHeaders = UpperCaseHeaders;
    copy->ReservedNumber1 = ReservedNumber1;
    copy->ReservedNumber2 = ReservedNumber2;
    copy->MenuBorderWidth = MenuBorderWidth;
    copy->ExpandOnHover = ExpandOnHover;
    copy->SingleExpand = SingleExpand;
    copy->Animation = Animation;
    copy->ItemPadding = ItemPadding;
    copy->ItemMargin = ItemMargin;
    copy->HeaderPadding = HeaderPadding;
    copy->HeaderMargin = HeaderMargin;
    return PlaceClone(copy, document, item);
}

// ---------------------------------------------------------------------------
// Canvas

void CWebSlideMenu::Draw(wxDC* dc)
{
    if (!dc)
        return;
    // A copy is normalized, so painting never alters the object's own rectangle.
    wxRect rect = Rect;
    NormalizeRect(rect);
    dc->SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    // An empty menu has no rows to show, so a plain box with a hint takes their place.
    if (Items.IsEmpty())
    {
        dc->SetBrush(*wxWHITE_BRUSH);
        dc->SetPen(wxPen(wxColour(201, 201, 201), 1, wxPENSTYLE_SOLID));
        dc->DrawRectangle(rect);
        dc->SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
        dc->SetTextForeground(*wxBLACK);
        dc->SetClippingRegion(rect);
        dc->DrawLabel(_("Double click to add menu items"), rect, wxALIGN_CENTER_HORIZONTAL | wxALIGN_CENTER_VERTICAL);
        dc->DestroyClippingRegion();
        return;
    }

    // Captions in the page's fonts; a row is as high as the page's normal
    // line in its font.
    const wxFont headerFont = CPageFonts::PageFont(GetGroupFont(true));
    const wxFont itemFont = CPageFonts::PageFont(GetGroupFont(false));
    const int headerLine = CPageTextDC::Metrics(headerFont).Height();
    const int itemLine = CPageTextDC::Metrics(itemFont).Height();
    const int border = MenuBorderWidth;
    dc->SetPen(*wxTRANSPARENT_PEN);
    // A box with its border ring (when there is one) and its fill.
    const auto box = [&](wxRect area, const GroupStyle& style) {
        if (border > 0)
        {
            // The ring is made by painting the whole box in the border colour and then the fill
            // over a smaller one. With a border of 1, a 100 x 20 box gets a fill of 98 x 18.
            dc->SetBrush(wxBrush(style.BorderColor, wxBRUSHSTYLE_SOLID));
            dc->DrawRectangle(area);
            area.Deflate(border);
        }
        dc->SetBrush(wxBrush(style.BackgroundColor, wxBRUSHSTYLE_SOLID));
        dc->DrawRectangle(area);
    };
    const auto caption = [&](const wxString& text, const wxRect& area, const Spacing& padding) {
        const wxRect inner(area.x + padding.Left, area.y + padding.Top, area.width - padding.Left - padding.Right,
                           area.height - padding.Top - padding.Bottom);
        // A caption too long for its box stays on its line, cut inside the
        // border, as the page has it.
        wxRect room = area;
        room.Deflate(border);
        // When the borders use up the whole box there is no room for a caption.
        if (room.width <= 0 || room.height <= 0)
            return;
        wxDCClipper clip(*dc, room);
        dc->DrawLabel(text, inner, wxALIGN_LEFT | wxALIGN_TOP);
    };

    // Nothing is drawn past the largest paintable side below the menu, so
    // that the running position stays within int however many entries the
    // menu holds.
    const int last = rect.y + MaxArchivedCoordinate;
    int y = rect.y;
    for (const CMenuBarItem& header : Items)
    {
        // Rows only go downwards, so once the position is past the limit nothing after it needs
        // painting.
        if (y > last)
            return;
        const wxString text = SlideMenuDrawnText(HeaderCaption(header));
        dc->SetFont(headerFont);
        dc->SetTextForeground(Styles[GroupHeader].TextColor);
        const int t = headerLine;
        const wxRect area(rect.x + HeaderMargin.Left, y + HeaderMargin.Top, rect.width - HeaderMargin.Right,
                          HeaderPadding.Top + t + HeaderPadding.Bottom + 2 * border + HeaderMargin.Top);
        box(area, Styles[GroupHeader]);
        caption(text, area, HeaderPadding);
        y += area.height + HeaderMargin.Top + HeaderMargin.Bottom;
        // Any other target means a collapsed header, and its items are skipped.
        if (header.Target != "1")
            continue;
        dc->SetFont(itemFont);
        dc->SetTextForeground(Styles[GroupItem].TextColor);
        for (const CMenuBarItem& item : header.Items)
        {
            // The limit is tested for each item as well, because a single header may hold a very
            // long list.
            if (y > last)
                return;
            const wxString label = SlideMenuDrawnText(item.Label);
            const int h = itemLine;
            y += ItemMargin.Top;
            const wxRect itemArea(rect.x, y, rect.width - ItemMargin.Right,
                                  h + ItemPadding.Top + ItemPadding.Bottom + 2 * border);
            box(itemArea, Styles[GroupItem]);
            caption(label, itemArea, ItemPadding);
            y += itemArea.height;
        }
        y += ItemMargin.Bottom;
    }
}

// Measures the menu with all headers open, whatever their state, so that it has room when they are
// expanded. An empty menu needs nothing.
int CWebSlideMenu::GetNeededHeight()
{
    if (Items.IsEmpty())
        return 0;
    CTextMeasurer measurer;
    // Captions are measured as the canvas draws them and at the size the
    // published page gives them, and the taller counts, so that both hold.
    double pixels = 0;
    // The converted size is a text, read here with a decimal point whatever the locale. If it
    // cannot be read, 0 remains and only the canvas font counts.
    if (!PointToPixel(std::clamp(FontSize, 1, SlideMenuMaxFontSize)).ToCDouble(&pixels))
        pixels = 0;
    // Turns pixels back into points at the measurer's resolution: 16 pixels at 96 per inch are 16
    // * 72 / 96 = 12 points. The lower bound of 1 prevents a division by zero.
    const double points = pixels * 72.0 / std::max(CTextMeasurer::GetPPI().y, 1);
    const auto fonts = [&](bool header) {
        const wxFont drawn = GetGroupFont(header);
        wxFont published = drawn;
        if (points > 0)
            published.SetFractionalPointSize(points);
        return std::make_pair(drawn, published);
    };
    const auto headerFonts = fonts(true);
    const auto itemFonts = fonts(false);
    const auto measure = [&](const wxString& text, const std::pair<wxFont, wxFont>& pair) {
        return std::max(measurer.GetTextExtent(text, pair.first).y, measurer.GetTextExtent(text, pair.second).y);
    };
    // The sums are made in long long from the start, so that large stored spacings cannot overflow
    // an int on the way.
    const long long border = 2LL * MenuBorderWidth;
    long long height = 0;
    for (const CMenuBarItem& header : Items)
    {
        height += measure(SlideMenuDrawnText(HeaderCaption(header)), headerFonts);
        height += 0LL + HeaderPadding.Top + HeaderPadding.Bottom + HeaderMargin.Top + HeaderMargin.Bottom + border;
        for (const CMenuBarItem& item : header.Items)
        {
            height += measure(SlideMenuDrawnText(item.Label), itemFonts);
            height += 0LL + ItemMargin.Top + ItemMargin.Bottom + ItemPadding.Top + ItemPadding.Bottom + border;
        }
        // Limiting the total after each header keeps it bounded however many there are, and makes
        // the final cast to int lossless.
        height = std::clamp(height, -SlideMenuMaxHeight, SlideMenuMaxHeight);
    }
    return static_cast<int>(height);
}

// Goes through MoveTo with the present rectangle, so that changed content can raise the height.
// Without a view of its own the menu uses the one being shown.
void CWebSlideMenu::Relayout()
{
    MoveTo(Rect, View ? View : GetDocumentHost().GetShownView());
}

// Raises a height that is too small and leaves a larger one alone, so a menu does not shrink when
// items are removed. An empty menu keeps the given rectangle.
void CWebSlideMenu::MoveTo(wxRect const& rect, CZelvanView* view)
{
    wxRect moved = rect;
    const int needed = GetNeededHeight();
    // The last pixel row must reach y + needed. With 120 needed, a height of 120 ends one short
    // and becomes 121, while 121 already fits.
    if (!Items.IsEmpty() && moved.y + moved.height - 1 < moved.y + needed)
        moved.height = needed + 1;
    CZelvanObject::MoveTo(moved, view);
}

// ---------------------------------------------------------------------------
// The item dialog

void CWebSlideMenu::OnEditProperties()
{
    // The dialog works on a copy, so cancelling leaves the menu as it was. EditItems is a hook,
    // and while it is unset nothing happens.
    CArrayMenuBarItem edited = Items;
    if (!wxSlideMenuItemsProperty::EditItems || !wxSlideMenuItemsProperty::EditItems(Document, PageItem, edited))
        return;
    Items = edited;
    // The height is settled before the repaint is asked for, so that the repaint covers the new
    // size.
    Relayout();
    Invalidate();
    if (Document)
        Document->SetModified(PageItem);
    if (PageItem)
        PageItem->Page.CheckPoint();
}
