/*
 * Holds the model of a menu bar whose items form a tree of any depth, with four style groups for
 * main and sub items, normal and hover. Link access walks the tree depth first through
 * MenuBarVisitItems, and that position is the index used for counting, reading and writing links.
 * GetMinimumSize measures the main items, MoveTo enforces the result, and the item dialog goes
 * through MoveTo after a change. Serialize and Clone carry the stored fields over, while the
 * button picture is loaded again from its file name.
 */
#include "objects/menus/WebMenuBar.h"

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/font.h>
#include <wx/intl.h>

#include <algorithm>

#include "document/ObjectFileRecord.h"
#include "document/ObjectKindRegistry.h"
#include "document/PageView.h"
#include "document/ZelvanPage.h"
#include "document/ZelvanDoc.h"
#include "document/ZelvanPageItem.h"
#include "foundation/Geometry.h"
#include "foundation/SafePath.h"
#include "foundation/ArchivedBounds.h"
#include "foundation/wxSerialize.h"
#include "imaging/ImagingSettings.h"
#include "objects/menus/MenuBarItemsProperty.h"
#include "objects/menus/PageFontFirstUse.h"
#include "platform/TextMeasurer.h"

wxIMPLEMENT_DYNAMIC_CLASS(CWebMenuBar, CZelvanObject);

// "MenuBar" and 23 are also what GetName and GetImageIndex return; change them together.
REGISTER_OBJECT_KIND(CWebMenuBar, 16035, "MenuBar", 23, InitializeWithPageFont<CWebMenuBar>);

// Saved in files as the theme's name and compared by IsUserDefinedTheme, so another wording would
// turn existing menus into ones with an unknown theme.
const wxString CWebMenuBar::UserDefinedTheme = "User Defined";
// An item is a separator when its label equals this text; no flag marks it. GetMinimumSize gives
// such an item a fixed size instead of measuring the label.
const wxString CWebMenuBar::SeparatorLabel = "----------";

namespace
{
// Font sizes beyond this are measured and drawn at this size.
constexpr int MenuBarMaxFontSize = 1000;

// Visits every item of the tree, depth first, an item before its children;
// stops when visit answers false. False when it stopped.
template <typename Visit>
bool MenuBarVisitItems(CArrayMenuBarItem& items, Visit&& visit)
{
    for (CMenuBarItem& item : items)
    {
        if (!visit(item))
            return false;
        // The same visit object goes down into the children, so a count it keeps runs on through
        // the levels. A false from below is handed up at once and ends the whole walk.
        if (!MenuBarVisitItems(item.Items, visit))
            return false;
    }
    return true;
}

// The item of that depth-first position, or null.
CMenuBarItem* MenuBarItemAt(CArrayMenuBarItem& items, int index)
{
    // In the default tree "Item 1" is 0, its sub items are 1 and 2, the two children of "Sub Item
    // 2" are 3 and 4, and "Item 2" is 5. A negative index or one past the end gives null. The
    // pointer leads into the tree and is good only until the tree changes.
    CMenuBarItem* found = nullptr;
    int position = 0;
    MenuBarVisitItems(items, [&](CMenuBarItem& item) {
        // The position moves on with each item visited, match or not; false then stops the walk at
        // the match.
        if (position++ == index)
        {
            found = &item;
            return false;
        }
        return true;
    });
    return found;
}
} // namespace

CWebMenuBar::CWebMenuBar()
{
    CommonConstruct();
}

CWebMenuBar::CWebMenuBar(const wxRect& rect)
    : CZelvanObject(rect)
{
    CommonConstruct();
}

CWebMenuBar::~CWebMenuBar() = default;

void CWebMenuBar::CommonConstruct()
{
    // Builds the sample tree from the inside out: each item has its children before it is added to
    // its parent. Two main items with two sub items each, the second with two children, make 10
    // items.
    Items.Empty();
    for (const char* main : {"Item 1", "Item 2"})
    {
        CMenuBarItem item;
        item.Label = main;
        CMenuBarItem first;
        first.Label = "Sub Item 1";
        item.Items.Add(first);
        CMenuBarItem second;
        second.Label = "Sub Item 2";
        for (const char* deep : {"Sub Item 3", "Sub Item 4"})
        {
            CMenuBarItem child;
            child.Label = deep;
            second.Items.Add(child);
        }
        item.Items.Add(second);
        Items.Add(item);
    }

    Layout = 0;
    Theme = UserDefinedTheme;
    FontSize = 10;
    Effect = 0;
    SubMenuOpacity = 100;
    Direction = 0;
    UniqueName.clear();
    ButtonSize = wxSize(0, 0);
    ReservedFlag = false;
    ReservedText.clear();
    for (int group = 0; group < GroupCount; ++group)
    {
        // The hover groups differ from the normal ones only in their darker fill; the other
        // settings start out alike in the four groups.
        const bool hover = group == GroupItemHover || group == GroupSubItemHover;
        ItemStyle& style = Styles[group];
        style.TextColor = *wxWHITE;
        style.BackgroundColor = hover ? wxColour(98, 112, 128) : wxColour(111, 166, 222);
        style.BorderColor = wxColour(85, 148, 210);
        style.BackgroundMode = 0;
        style.BackgroundImage.clear();
        style.BorderWidth = 1;
        style.FontName = "Arial";
        style.Bold = false;
        style.Underline = false;
        style.Italic = false;
    }
    for (Spacing& padding : Padding)
        padding = Spacing{5, 3, 5, 3};
    TextAlign[0] = TextAlign[1] = 0;
    ButtonImage[0] = ButtonImage[1] = "button01.gif";

    // These pictures are derived from the file names above and start out empty. Code that uses
    // them has to test IsOk, as GetMinimumSize does.
    ItemBackgroundPicture = wxImage();
    ButtonPicture = wxImage();
    ButtonBitmap = wxBitmap();
    StretchedButton = wxBitmap();

    HideOpacity = true;
    OuterHTMLOnly = true;
    HorizontalAlign = 0;
    VerticalAlign = 0;
}

// The given font name goes to the main items, normal and hover; the sub item groups keep theirs.
// The size is one field for the whole menu.
void CWebMenuBar::Initialize(const wxString& fontName, int fontSize)
{
    FontSize = fontSize;
    Styles[GroupItem].FontName = fontName;
    Styles[GroupItemHover].FontName = fontName;
    Invalidate();
}

wxString CWebMenuBar::GetName()
{
    return "MenuBar";
}

int CWebMenuBar::GetImageIndex()
{
    return 23;
}

bool CWebMenuBar::IsUserDefinedTheme() const
{
    // A file may hold the name in the language it was saved in.
    return Theme == UserDefinedTheme || Theme == wxGetTranslation(UserDefinedTheme);
}

wxString CWebMenuBar::GetThemesFolder()
{
    // ResourcesFolder is a hook that can be unset. An empty result means that there is no themes
    // folder, and GetPublishedThemeFolder tests for that.
    const wxString resources = CImagingSettings::ResourcesFolder ? CImagingSettings::ResourcesFolder() : wxString();
    return resources.empty() ? wxString() : SafeResourcePath(resources, "menubar");
}

wxString CWebMenuBar::GetButtonsFolder()
{
    const wxString resources = CImagingSettings::ResourcesFolder ? CImagingSettings::ResourcesFolder() : wxString();
    return resources.empty() ? wxString() : SafeResourcePath(resources, "navbar");
}

// Gives the folder of a ready-made theme, or an empty string when the menu has its own look, the
// name holds a character that is not allowed, or the folder does not exist.
wxString CWebMenuBar::GetPublishedThemeFolder() const
{
    if (IsUserDefinedTheme() || Theme.empty())
        return wxString();
    // The name becomes the theme object's name and the class prefix of the
    // theme's own files: only letters, digits and "_".
    for (const wxUniChar c : Theme)
        if (!(c < 128 && (wxIsalnum(c) || c == '_')))
            return wxString();
    const wxString themes = GetThemesFolder();
    const wxString folder = themes.empty() ? wxString() : SafeResourcePath(themes, Theme);
    return !folder.empty() && wxDirExists(folder) ? folder : wxString();
}

// Each character other than an ASCII letter, digit or "_" becomes one "_", so "Menu 1-a" gives
// "Menu_1_a".
wxString CWebMenuBar::GetScriptName() const
{
    wxString name;
    for (const wxUniChar c : Name)
        name += (c < 128 && (wxIsalnum(c) || c == '_')) ? c : wxUniChar('_');
    return name;
}

wxFont CWebMenuBar::GetMenuFont() const
{
    // The normal main item style decides the font, also for measuring. The size is held to at
    // least 1 before scaling and again after it, as scaling can round down to 0.
    const ItemStyle& style = Styles[GroupItem];
    const int size = std::clamp(FontSize, 1, MenuBarMaxFontSize);
    const int points = CImagingSettings::ScaleFont ? CImagingSettings::ScaleFont(size) : size;
    return wxFont(std::max(points, 1), wxFONTFAMILY_DEFAULT, style.Italic ? wxFONTSTYLE_ITALIC : wxFONTSTYLE_NORMAL,
                  style.Bold ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL, style.Underline, style.FontName);
}

// ---------------------------------------------------------------------------
// Assets and links

int CWebMenuBar::GetAssetCount()
{
    return 0;
}

// Index 0 is the normal picture if there is one; if not, it is the hover picture. Other indexes
// give the hover picture.
wxString CWebMenuBar::GetAssetFileName(int index)
{
    if (!Styles[GroupItem].BackgroundImage.empty() && index == 0)
        return Styles[GroupItem].BackgroundImage;
    return Styles[GroupItemHover].BackgroundImage;
}

// Chooses by the same test as GetAssetFileName, so an index read there names the same picture
// here.
void CWebMenuBar::SetAssetFileName(int index, wxString& file)
{
    if (!Styles[GroupItem].BackgroundImage.empty() && index == 0)
    {
        Styles[GroupItem].BackgroundImage = file;
        // The loaded picture belongs to the old file and is dropped with it.
        ItemBackgroundPicture = wxImage();
    }
    else
        Styles[GroupItemHover].BackgroundImage = file;
    AssetsModified = true;
}

// Counts separators and items without a link too, so that each index below the count fits GetURL
// and SetURL.
int CWebMenuBar::GetURLCount()
{
    int count = 0;
    MenuBarVisitItems(Items, [&](CMenuBarItem&) {
        ++count;
        return true;
    });
    return count;
}

wxString CWebMenuBar::GetURL(int index)
{
    const CMenuBarItem* item = MenuBarItemAt(Items, index);
    return item ? item->URL : wxString();
}

void CWebMenuBar::SetURL(int index, wxString& url)
{
    if (CMenuBarItem* item = MenuBarItemAt(Items, index))
        item->URL = url;
}

bool CWebMenuBar::IncludePopupScript()
{
    // The visit answers false at a popup link, which stops the walk; the negation turns that into
    // true. An empty menu gives false.
    return !MenuBarVisitItems(Items, [](CMenuBarItem& item) { return !item.URL.Contains("javascript:popupwnd("); });
}

void CWebMenuBar::VisitLocalFiles(const LocalFileVisit& visit)
{
    CZelvanObject::VisitLocalFiles(visit);
    // A picture for which the visit answers false is taken out of its style. The loaded picture is
    // dropped afterwards, because it may no longer match the file name.
    for (ItemStyle& style : Styles)
        if (!style.BackgroundImage.empty() && !visit(style.BackgroundImage))
            style.BackgroundImage.clear();
    ItemBackgroundPicture = wxImage();
}

void CWebMenuBar::GetGeneratedImageNames(wxArrayString& names)
{
    // An empty name means that the menu has no generated pictures to report.
    if (!UniqueName.empty())
        names.Add(UniqueName);
}

void CWebMenuBar::ResetUniqueName()
{
    UniqueName.clear();
}

bool CWebMenuBar::UseDIV()
{
    return true;
}

void CWebMenuBar::FreeMemory() {}

// ---------------------------------------------------------------------------
// The record: the item tree, then the menu's and the style groups' fields.
// No version gate: every field is in every file.

bool CWebMenuBar::Serialize(wxSerialize& archive)
{
    // One sequence of calls serves both reading and writing, and its order is the file layout. The
    // style groups are not stored one after another: some fields go group by group, others in a
    // loop over the four. Keep the sequence as it is, even where it looks untidy.
    if (!CZelvanObject::Serialize(archive))
        return false;
    const bool storing = archive.IsStoring();
    auto item = [&](auto& field) { archive.Transfer(field); };
    auto file = [&](wxString& path) { SerializeObjectFileName(archive, Document, path); };

    // A broken item tree ends the reading, since the fields after it could not be found at the
    // right place.
    if (!SerializeObjectArray(archive, Items))
        return false;
    item(Layout);
    item(Theme);
    SerializeColor(archive, Styles[GroupItem].TextColor);
    SerializeColor(archive, Styles[GroupItem].BackgroundColor);
    SerializeColor(archive, Styles[GroupItemHover].TextColor);
    SerializeColor(archive, Styles[GroupItemHover].BackgroundColor);
    for (ItemStyle& style : Styles)
    {
        item(style.FontName);
        item(style.Bold);
        item(style.Underline);
        item(style.Italic);
    }
    TransferBounded(archive, FontSize, 0, MaxArchivedFontSize);
    item(ReservedFlag);
    file(Styles[GroupItem].BackgroundImage);
    file(Styles[GroupItemHover].BackgroundImage);
    item(Styles[GroupItem].BackgroundMode);
    item(Styles[GroupItemHover].BackgroundMode);
    item(Effect);
    SerializeColor(archive, Styles[GroupSubItem].TextColor);
    SerializeColor(archive, Styles[GroupSubItemHover].TextColor);
    SerializeColor(archive, Styles[GroupSubItem].BackgroundColor);
    SerializeColor(archive, Styles[GroupSubItemHover].BackgroundColor);
    for (ItemStyle& style : Styles)
        SerializeColor(archive, style.BorderColor);
    file(Styles[GroupSubItem].BackgroundImage);
    file(Styles[GroupSubItemHover].BackgroundImage);
    item(Styles[GroupSubItem].BackgroundMode);
    item(Styles[GroupSubItemHover].BackgroundMode);
    for (ItemStyle& style : Styles)
        TransferBounded(archive, style.BorderWidth, 0, MaxArchivedSpacing);
    // The limits keep a damaged file from bringing in sizes that would upset the sums in
    // GetMinimumSize.
    for (Spacing& padding : Padding)
    {
        TransferBounded(archive, padding.Left, 0, MaxArchivedSpacing);
        TransferBounded(archive, padding.Top, 0, MaxArchivedSpacing);
        TransferBounded(archive, padding.Right, 0, MaxArchivedSpacing);
        TransferBounded(archive, padding.Bottom, 0, MaxArchivedSpacing);
    }
    TransferBounded(archive, SubMenuOpacity, 0, 100);
    item(ButtonImage[0]);
    item(ButtonImage[1]);
    item(UniqueName);
    TransferBounded(archive, ButtonSize, 0, MaxArchivedCoordinate);
    item(TextAlign[0]);
    item(TextAlign[1]);
    // On reading, the picture is loaded here because the names in ButtonImage are now known.
    // Direction and ReservedText still hold their old values at this point, so the loading must
    // not depend on them.
    if (!storing)
    {
        ItemBackgroundPicture = wxImage();
        LoadButtonImage();
    }
    item(Direction);
    item(ReservedText);
    return archive.IsOk();
}

void CWebMenuBar::SerializeFileContents(wxSerialize&) {}

// ---------------------------------------------------------------------------
// Copies

CZelvanObject* CWebMenuBar::Clone(CZelvanDoc* document, CZelvanPageItem* item)
{
    auto* copy = new CWebMenuBar(Rect);
    CloneBaseMembers(copy);
    copy->Layout = Layout;
    copy->FontSize = FontSize;
    copy->Theme = Theme;
    copy->ReservedFlag = ReservedFlag;
    copy->ReservedText = ReservedText;
    copy->Effect = Effect;
    // A whole style is assigned at once, so a new member of ItemStyle is copied without a change
    // here. A new member of the menu itself needs its own line.
    for (int group = 0; group < GroupCount; ++group)
        copy->Styles[group] = Styles[group];
    copy->SubMenuOpacity = SubMenuOpacity;
    copy->Padding[0] = Padding[0];
    copy->Padding[1] = Padding[1];
    copy->ButtonImage[0] = ButtonImage[0];
    copy->ButtonImage[1] = ButtonImage[1];
    // Has to follow the copying of the ButtonImage names; the copy loads its own picture from
    // them.
    copy->LoadButtonImage();
    copy->TextAlign[0] = TextAlign[0];
    copy->TextAlign[1] = TextAlign[1];
    copy->Direction = Direction;
    copy->Items = Items;
    // The copy's button pictures get a name of their own when published.
    copy->UniqueName.clear();
    // Goes back to the constructor's value together with the generated name it was stored with.
    copy->ButtonSize = wxSize(0, 0);
    // Comes last, so that the copy is complete when it is placed in the document.
    return PlaceClone(copy, document, item);
}

// ---------------------------------------------------------------------------
// Size

bool CWebMenuBar::GetMinimumSize(wxSize& size)
{
    // False means that there is nothing to measure, and MoveTo then takes the requested rectangle
    // as it is. The size is left untouched in that case.
    if (Items.IsEmpty())
        return false;
    const ItemStyle& item = Styles[GroupItem];
    const int count = static_cast<int>(Items.GetCount());
    // With button pictures each item is exactly one picture in size, whatever its label. Three
    // items with a picture of 100 x 25 need 100 x 75 in layout 1 and 300 x 25 otherwise.
    if (item.BackgroundMode == 3)
    {
        if (!ButtonPicture.IsOk())
            return false;
        const int w = ButtonPicture.GetWidth();
        const int t = ButtonPicture.GetHeight();
        size = Layout == 1 ? wxSize(w, count * t) : wxSize(count * w, t);
        return true;
    }

    const Spacing& p = Padding[0];
    // The hover border is counted although it shows only under the mouse, which leaves room for
    // it. A negative width counts as 0.
    const int h = std::max(Styles[GroupItemHover].BorderWidth, 0);
    const int b = item.BorderWidth;
    CTextMeasurer measurer;
    const wxFont font = GetMenuFont();
    // "Yy" reaches above and below the line, so the height does not depend on the letters in the
    // labels.
    const int lineHeight = measurer.GetTextExtent("Yy", font).y;
    int width = 0;
    int height = 0;
    if (Layout == 1)
    {
        for (CMenuBarItem& entry : Items)
        {
            // entry is a reference, so the blank is written into the item itself and stays there.
            // It gives an item without a label the height of a line.
            if (entry.Label.empty())
                entry.Label = " ";
            if (entry.Label == SeparatorLabel)
            {
                // A separator is a line of 1 pixel within the usual padding: Top and Bottom of 3
                // and a hover border of 1 give 3 + 3 + 2 + 1 = 9. It adds nothing to the width.
                height += p.Top + p.Bottom + 2 * h + 1;
                continue;
            }
            const wxSize extent = measurer.GetTextExtent(entry.Label, font);
            width = std::max(width, p.Left + extent.x + p.Right);
            height += extent.y + p.Top + p.Bottom + 2 * h;
        }
    }
    else
    {
        // Side by side the widths add up and one line gives the height; stacked, as above, the
        // widest label counts and the heights add up.
        for (CMenuBarItem& entry : Items)
        {
            if (entry.Label.empty())
                entry.Label = " ";
            if (entry.Label == SeparatorLabel)
                width += p.Left + p.Right + 2 * h + 5;
            else
                width += measurer.GetTextExtent(entry.Label, font).x + p.Left + p.Right + 2 * h;
        }
        height = lineHeight + p.Top + p.Bottom;
    }
    // The menu's border is added once around the whole, not per item. Two labels of 40 x 16 side
    // by side, with 5 left and right, 3 above and below and both borders 1, come to 2 x 52 + 2 + 1
    // = 107 wide and 22 + 2 + 2 + 1 = 27 high.
    if (b > 0)
    {
        width += 2 * b;
        height += 2 * b;
    }
    height += 2 * h;
    size = wxSize(width + 1, height + 1);
    return true;
}

void CWebMenuBar::MoveTo(wxRect const& rect, CZelvanView* view)
{
    wxRect moved = rect;
    wxSize minimum;
    // Only enlarges the request. Without a minimum, for example when the menu has no items, the
    // requested size stands.
    if (GetMinimumSize(minimum))
    {
        moved.width = std::max(moved.width, minimum.x);
        moved.height = std::max(moved.height, minimum.y);
    }
    CZelvanObject::MoveTo(moved, view);
}

// ---------------------------------------------------------------------------
// The item dialog

void CWebMenuBar::OnEditProperties()
{
    // The dialog works on a copy, so leaving it without a yes keeps Items as they were. EditItems
    // is a hook and may be unset, which counts as a no.
    CArrayMenuBarItem edited = Items;
    if (!wxMenuBarItemsProperty::EditItems || !wxMenuBarItemsProperty::EditItems(Document, PageItem, edited))
        return;
    Items = edited;
    // Passes the menu's own rectangle, so the size changes only if the new items need more room.
    MoveTo(Rect, View);
    Invalidate();
    if (Document)
        Document->SetModified(PageItem);
    // Comes after the new items and size are in place, so that the check point includes them.
    if (PageItem)
        PageItem->Page.CheckPoint();
}
