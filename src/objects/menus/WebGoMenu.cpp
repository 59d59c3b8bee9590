/*
 * Keeps, draws, measures, copies and stores a drop-down list of links with an optional button
 * beside it. Entries are "|" separated strings in items, and the link methods read them through
 * ItemField. Draw fills temporary CWebButton and CWebCombobox objects with the menu's look and
 * lets them paint, and GetMinimumHeight asks such a temporary list for its height. GetButtonWidth
 * measures the caption; MoveTo uses both minimums, and Refit applies them again after an edit.
 */
#include "objects/menus/WebGoMenu.h"

#include <wx/dc.h>
#include <wx/font.h>
#include <wx/intl.h>

#include <algorithm>
#include <cmath>

#include "document/ObjectFileRecord.h"
#include "document/ObjectKindRegistry.h"
#include "document/ZelvanDoc.h"
#include "document/ZelvanPageItem.h"
#include "foundation/Geometry.h"
#include "foundation/StringFunctions.h"
#include "foundation/ArchivedBounds.h"
#include "foundation/wxSerialize.h"
#include "imaging/ImagingSettings.h"
#include "objects/forms/WebButton.h"
#include "objects/forms/WebCombobox.h"
#include "objects/menus/NavigationBarItemsProperty.h"
#include "platform/TextMeasurer.h"

wxIMPLEMENT_DYNAMIC_CLASS(CWebGoMenu, CZelvanObject);

// "QuickMenu" and 26 are also what GetName and GetImageIndex return; change them together.
REGISTER_OBJECT_KIND(CWebGoMenu, 16034, "QuickMenu", 26, nullptr);

namespace
{
// Fonts beyond this size are drawn and measured at it.
constexpr int GoMenuMaxFontSize = 500;
} // namespace

CWebGoMenu::CWebGoMenu()
{
    CommonConstruct();
}

CWebGoMenu::CWebGoMenu(const wxRect& rect)
    : CZelvanObject(rect)
{
    CommonConstruct();
}

CWebGoMenu::~CWebGoMenu() = default;

wxColour CWebGoMenu::DefaultBackgroundColour()
{
    return wxColour(255, 255, 255);
}

wxColour CWebGoMenu::DefaultTextColour()
{
    return wxColour(0, 0, 0);
}

// Runs from both constructors. Clone builds its copy through a constructor too, so a field that
// Clone forgets to copy silently falls back to the value set here.
void CWebGoMenu::CommonConstruct()
{
    fontName = "Courier New";
    bold = false;
    italic = false;
    underline = false;
    fontSize = 10;
    showButton = true;
    // The text is translated once, here; from then on the field holds plain text that is saved and
    // published as it stands.
    initialText = _("Select a link");
    buttonText = _("Go");
    items.Clear();

    BackgroundColor = DefaultBackgroundColour();
    TextColor = DefaultTextColour();
    BackgroundMode = 0;
    BackgroundImage.clear();
    Repeat = 0;
    HorizontalAlignment = 0;
    VerticalAlignment = 0;
    BorderStyle = 3;
    BorderWidth = 1;
    BorderColor = wxColour(192, 192, 192);
    HideOpacity = true;
    OuterHTMLOnly = true;
}

wxString CWebGoMenu::GetName()
{
    return "QuickMenu";
}

int CWebGoMenu::GetImageIndex()
{
    return 26;
}

wxString CWebGoMenu::ItemField(const wxString& record, int field)
{
    return SplitText(record, field);
}

// ---------------------------------------------------------------------------
// Links

int CWebGoMenu::GetURLCount()
{
    return static_cast<int>(items.GetCount());
}

wxString CWebGoMenu::GetURL(int index)
{
    if (index < 0 || static_cast<size_t>(index) >= items.GetCount())
        return wxString();
    return ItemField(items[index], 1);
}

void CWebGoMenu::SetURL(int index, wxString& url)
{
    if (index < 0 || static_cast<size_t>(index) >= items.GetCount())
        return;
    // record refers to the entry that is being replaced. That works because the whole new string
    // is built before it is assigned.
    const wxString& record = items[index];
    // The record is rebuilt with all five fields, each escaped so that its text cannot be taken
    // for a separator. "Home|a.html" with the new link "b.html" becomes "Home|b.html|||".
    items[index] = EscapeItemField(ItemField(record, 0)) + "|" + EscapeItemField(url) + "|" +
                   EscapeItemField(ItemField(record, 2)) + "|" + EscapeItemField(ItemField(record, 3)) + "|" +
                   EscapeItemField(ItemField(record, 4));
}

bool CWebGoMenu::IncludePopupScript()
{
    for (const wxString& record : items)
        if (ItemField(record, 1).Contains("javascript:popupwnd("))
            return true;
    return false;
}

// ---------------------------------------------------------------------------
// Drawing and size

wxFont CWebGoMenu::MakeFont() const
{
    // The lower limit is applied twice: here to the stored size, and below to the scaled one,
    // which could round down to 0. ScaleFont is a hook and may be unset.
    const int size = std::clamp(fontSize, 1, GoMenuMaxFontSize);
    const int points = CImagingSettings::ScaleFont ? CImagingSettings::ScaleFont(size) : size;
    return wxFont(std::max(points, 1), wxFONTFAMILY_DEFAULT, italic ? wxFONTSTYLE_ITALIC : wxFONTSTYLE_NORMAL,
                  bold ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL, underline, fontName);
}

int CWebGoMenu::GetButtonWidth()
{
    if (!showButton)
        return 0;
    // The caption is measured with a space on either side, widened by a tenth and cut to whole
    // pixels, then the border is added. 45 pixels of text and a border of 1 give 49 + 2 = 51.
    CTextMeasurer measurer;
    const int width = measurer.GetTextExtent(" " + buttonText + " ", MakeFont()).GetWidth();
    return static_cast<int>(std::trunc(width * 1.1)) + 2 * GetBorderWidth();
}

namespace
{
// The face browsers give a list that has no background colour of its own.
const wxColour BrowserListFace(239, 239, 239);

// The look a temporary form field takes over from the jump menu.
template <class Field>
void TakeLook(Field& field, CWebGoMenu& menu)
{
    // Works for a field class that has members of these names; a new look property has to exist in
    // both the button and the list.
    field.Document = menu.Document;
    field.View = menu.View;
    field.PageItem = menu.PageItem;
    field.Style = menu.Style;
    field.BorderStyle = menu.BorderStyle;
    field.BorderWidth = menu.BorderWidth;
    field.BorderColor = menu.BorderColor;
    field.BackgroundMode = menu.BackgroundMode;
    field.BackgroundImage = menu.BackgroundImage;
    field.BackgroundColor = menu.BackgroundColor;
    field.TextColor = menu.TextColor;
    field.fontName = menu.fontName;
    field.bold = menu.bold;
    field.italic = menu.italic;
    field.underline = menu.underline;
    field.fontSize = menu.fontSize;
}
} // namespace

void CWebGoMenu::Draw(wxDC* dc)
{
    if (!dc)
        return;
    // Works on a normalized copy, so drawing does not change the stored rectangle.
    wxRect r = Rect;
    NormalizeRect(r);
    const int buttonWidth = GetButtonWidth();
    // The list and the button where the page sets them: as tall as the menu
    // less its border above and below, the button ending inside the border
    // on the right and the list 2 pixels before the button.
    const int border = GetBorderWidth();
    const int fieldHeight = std::max(r.height - 2 * border, 0);

    if (showButton)
    {
        CWebButton button;
        button.kind = CWebButton::KindPushButton;
        TakeLook(button, *this);
        // On a page of the same colour the button takes the usual button face instead. This has to
        // follow TakeLook, which overwrites BackgroundColor.
        if (BackgroundColor == GetDocumentBackgroundColor())
            button.BackgroundColor = CWebButton::ButtonFaceColour();
        button.value = buttonText;
        // With width 200, a button of 51 and a border of 1, the button starts at 147 and ends at
        // 198. The list below is 145 wide, which leaves the gap of 2. GetHTMLCode uses the same
        // sums.
        button.Rect = wxRect(r.x + r.width - buttonWidth - 2 * border, r.y, buttonWidth, fieldHeight);
        button.Draw(dc);
    }

    CWebCombobox box;
    TakeLook(box, *this);
    // Without a colour of its own the list shows the browser's face.
    if (BackgroundMode != 2 && BackgroundImage.empty() && BackgroundColor == DefaultBackgroundColour())
        box.BackgroundColor = BrowserListFace;
    // items holds records, not plain text, so the initial text is escaped to stay whole in the
    // first field.
    box.items.Add(EscapeItemField(initialText));
    box.Rect = wxRect(r.x, r.y, r.width - buttonWidth - 2 * border - 2, fieldHeight);
    box.Draw(dc);
}

int CWebGoMenu::GetMinimumHeight()
{
    // The temporary list gets the same font, border and entry as in Draw, so the height fits what
    // is painted.
    CWebCombobox box;
    TakeLook(box, *this);
    box.items.Add(EscapeItemField(initialText));
    return box.GetMinimumHeight();
}

void CWebGoMenu::MoveTo(wxRect const& rect, CZelvanView* view)
{
    // The minimums go into a copy of the requested rectangle before the base class sees it, so a
    // drag to a smaller size stops there.
    wxRect moved = rect;
    moved.height = std::max(moved.height, GetMinimumHeight());
    moved.width = std::max(moved.width, GetButtonWidth());
    CZelvanObject::MoveTo(moved, view);
}

void CWebGoMenu::Refit()
{
    // MoveTo works on its own copy of the rectangle; the two lines after it enlarge Rect itself in
    // case the base class left it as it was.
    MoveTo(Rect, View);
    Rect.height = std::max(Rect.height, GetMinimumHeight());
    Rect.width = std::max(Rect.width, GetButtonWidth());
}

void CWebGoMenu::OnEditProperties()
{
    wxNavigationBarItemsProperty::EditMenuItems(*this, items, [this]() { Refit(); });
}

// ---------------------------------------------------------------------------
// Copies and the record

CZelvanObject* CWebGoMenu::Clone(CZelvanDoc* document, CZelvanPageItem* item)
{
    // The base members come from CloneBaseMembers; the menu's own are copied by hand, so a new
    // field needs a line here. PlaceClone comes last, when the copy is complete.
    CWebGoMenu* copy = new CWebGoMenu(Rect);
    CloneBaseMembers(copy);
    copy->buttonText = buttonText;
    copy->showButton = showButton;
    copy->initialText = initialText;
    copy->items = items;
    copy->fontName = fontName;
    copy->bold = bold;
    copy->italic = italic;
    copy->underline = underline;
    copy->fontSize = fontSize;
    return PlaceClone(copy, document, item);
}

// The base record, then the items and the menu's settings with second
// copies of the background colour, border width and border colour (which
// win on reading).
bool CWebGoMenu::Serialize(wxSerialize& archive)
{
    // The same calls read and write, so their order is the layout of the record. Moving, adding or
    // removing one makes existing files read wrongly from that point on.
    if (!CZelvanObject::Serialize(archive))
        return false;
    auto item = [&](auto& field) { archive.Transfer(field); };

    SerializeStringArray(archive, items);
    item(showButton);
    item(buttonText);
    item(initialText);
    item(fontName);
    TransferBounded(archive, fontSize, 0, MaxArchivedFontSize);
    item(bold);
    item(italic);
    item(underline);
    SerializeColor(archive, TextColor);
    SerializeColor(archive, BackgroundColor);
    SerializeObjectFileName(archive, Document, BackgroundImage);
    TransferBounded(archive, BorderWidth, 0, MaxArchivedSpacing);
    SerializeColor(archive, BorderColor);
    return archive.IsOk();
}

bool CWebGoMenu::UseDIV()
{
    // GetHTMLCode writes its own positioned div around the form.
    return false;
}
