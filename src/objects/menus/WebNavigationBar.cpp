/*
 * Holds the navigation bar's item records, its stored record, its copies, its size rules and the
 * edit command. Each button is one "|"-joined string in Items, taken apart by Item::Read and
 * joined again by Item::Write whenever a field changes. Sizes come from the loaded normal picture,
 * so GetButtonSize, MoveTo and ResizeRectTracker load it on demand before they calculate. Changes
 * that make the button files out of date, such as a new link, edited items or another size, set
 * AssetsModified.
 */
#include "objects/menus/WebNavigationBar.h"

#include <wx/filename.h>

#include <algorithm>
#include <climits>

#include "document/ObjectFileRecord.h"
#include "document/ObjectKindRegistry.h"
#include "document/PageView.h"
#include "document/ZelvanDoc.h"
#include "document/ZelvanPage.h"
#include "document/ZelvanPageItem.h"
#include "foundation/SafePath.h"
#include "foundation/StringFunctions.h"
#include "foundation/UrlFunctions.h"
#include "foundation/ArchivedBounds.h"
#include "foundation/wxSerialize.h"
#include "imaging/ImagingSettings.h"
#include "objects/menus/NavigationBarItemsProperty.h"
#include "objects/menus/PageFontFirstUse.h"

// Run-time creation by class name goes through the default constructor, so the class must keep
// one.
wxIMPLEMENT_DYNAMIC_CLASS(CWebNavigationBar, CZelvanObject);

namespace
{
// Sizes are worked out wide and held within int.
int NavigationBarClamp(long long value)
{
    // Negative results become 0. Stopping at half of INT_MAX lets two such lengths be added
    // without overflowing int.
    return static_cast<int>(std::clamp<long long>(value, 0, INT_MAX / 2));
}

// The length of n buttons of size `button` with `space` between them.
int NavigationBarRun(long long n, long long button, long long space)
{
    // A bar without buttons keeps the room of one, so that it stays in
    // sight and in reach on the canvas.
    return n > 0 ? NavigationBarClamp(n * (button + space) - space) : NavigationBarClamp(button);
}
} // namespace

// OnEditProperties tests this pointer before the call, so an unset hook leaves the bar unchanged.
bool (*CWebNavigationBar::EditItems)(CZelvanDoc* doc, CZelvanPageItem* item, wxArrayString& items,
                                     const wxString& title) = nullptr;

// The name and the 24 equal the results of GetName and GetImageIndex; change them together.
REGISTER_OBJECT_KIND(CWebNavigationBar, 16028, "NavigationBar", 24, InitializeWithPageFont<CWebNavigationBar>);

// ---------------------------------------------------------------------------
// Item records

CWebNavigationBar::Item CWebNavigationBar::Item::Read(const wxString& record)
{
    // The field numbers must follow the order in which Write joins the fields. GetURL,
    // IncludePopupScript and GetGeneratedImageNames read fields 1 and 3 straight from the record,
    // so they depend on the same order.
    Item item;
    item.Text = SplitText(record, 0);
    item.URL = SplitText(record, 1);
    item.Target = SplitText(record, 2);
    item.Image = SplitText(record, 3);
    item.Title = SplitText(record, 4);
    return item;
}

wxString CWebNavigationBar::Item::Write() const
{
    // Each field is escaped before joining, or a "|" typed in a caption would shift the fields
    // after it: "A|B" goes in as "A\|B". Four separators are written even for empty fields, so an
    // empty item becomes "||||".
    return EscapeItemField(Text) + "|" + EscapeItemField(URL) + "|" + EscapeItemField(Target) + "|"
           + EscapeItemField(Image) + "|" + EscapeItemField(Title);
}

// ---------------------------------------------------------------------------
// Construction

CWebNavigationBar::CWebNavigationBar()
{
    CommonConstruct();
}

CWebNavigationBar::CWebNavigationBar(const wxRect& rect)
    : CZelvanObject(rect)
{
    // CommonConstruct sets no rectangle, so the one given to the base class survives.
    CommonConstruct();
}

CWebNavigationBar::~CWebNavigationBar() = default;

void CWebNavigationBar::CommonConstruct()
{
    // Both constructors come through here, so a new field needs its default in this method. For
    // HorizontalAlign the drawing code reads 1 as centred and 2 as right.
    HorizontalAlign = 1;
    VerticalAlign = 1;
    OuterHTMLOnly = true;

    NormalImage = wxImage();
    HoverImage = wxImage();
    StretchedNormal = wxBitmap();
    StretchedHover = wxBitmap();
    NormalBitmap = wxBitmap();
    HoverBitmap = wxBitmap();
    FontName = "Arial";
    Bold = false;
    Italic = false;
    Underline = false;
    FontSize = 10;
    UseCustomImages = false;
    Items.Clear();
    // Each default is a complete record: a caption followed by four empty fields.
    for (const char* text : {"Button 1||||", "Button 2||||", "Button 3||||", "Button 4||||"})
        Items.Add(text);
    TextColor = wxColour(88, 88, 91);
    Layout = 0;
    Space = 4;
    // Both looks start with the same picture and, further down, the same colours, so HasHoverLook
    // is false for a new bar.
    ImageName = "button01.gif";
    HoverImageName = "button01.gif";
    CaptionOffsetX = 0;
    CaptionOffsetY = 0;
    ReservedNumber = 0;
    ReservedFlag = false;
    ReservedText.clear();
    HoverTextColor = wxColour(88, 88, 91);
    ResizeButtons = false;
    SecondColor = wxColour();
    SecondHoverColor = wxColour();
    Animation = 0;
    AnimationDuration = 500;
    HoverCurrentPage = false;
    PaddingBottom = 4;
    PaddingLeft = 8;
    PaddingRight = 8;
    PaddingTop = 4;
    // A new bar has no button files yet.
    AssetsModified = true;
}

void CWebNavigationBar::Initialize(const wxString& fontName, int fontSize)
{
    // Replaces the Arial 10 set during construction.
    FontSize = fontSize;
    FontName = fontName;
    Invalidate();
}

wxString CWebNavigationBar::GetName()
{
    return "NavigationBar";
}

int CWebNavigationBar::GetImageIndex()
{
    return 24;
}

int CWebNavigationBar::GetHorizontalAlign()
{
    // Stays 0 whatever the HorizontalAlign field holds; that field places the caption inside its
    // button.
    return 0;
}

int CWebNavigationBar::GetVerticalAlign()
{
    return 0;
}

void CWebNavigationBar::GetPreloadImages(wxArrayString& /*images*/) {}

bool CWebNavigationBar::IncludePngFix()
{
    return true;
}

bool CWebNavigationBar::UseDIV()
{
    return false;
}

void CWebNavigationBar::FreeMemory() {}

void CWebNavigationBar::DrawScaled(wxDC* /*dc*/, int /*scale*/) {}

void CWebNavigationBar::SynchronizeNavigation() {}

// ---------------------------------------------------------------------------
// Links

int CWebNavigationBar::GetURLCount()
{
    // Items without a link are counted too, so a link index is also an index into Items.
    return static_cast<int>(Items.GetCount());
}

wxString CWebNavigationBar::GetURL(int index)
{
    if (index < 0 || index >= GetURLCount())
        return wxString();
    return SplitText(Items[static_cast<size_t>(index)], 1);
}

void CWebNavigationBar::SetURL(int index, wxString& url)
{
    if (index < 0 || index >= GetURLCount())
        return;
    // The record is a single string, so changing the link means reading all five fields and
    // writing them back.
    Item item = Item::Read(Items[static_cast<size_t>(index)]);
    item.URL = url;
    Items[static_cast<size_t>(index)] = item.Write();
    AssetsModified = true;
}

bool CWebNavigationBar::IncludePopupScript()
{
    // Only the link field is searched, so a caption with the same words does not count. The match
    // is case-sensitive and may start anywhere in the link.
    for (const wxString& record : Items)
        if (SplitText(record, 1).Contains("javascript:popupwnd("))
            return true;
    return false;
}

void CWebNavigationBar::IncludeResource(wxArrayString& resources)
{
    // A bar without a hover look asks for no script library. AddIfUnique keeps the list free of a
    // second entry when the name is already there.
    if (HasHoverLook())
        AddIfUnique(resources, "jquery-1.7.2.min.js");
}

bool CWebNavigationBar::IsCurrentPage(const wxString& url)
{
    // Without the PageItem test, a lookup that gave null would equal a null PageItem and mark the
    // link as current.
    if (!Document || !PageItem)
        return false;
    return Document->FindPageNameFromURL(url) == PageItem;
}

bool CWebNavigationBar::HasHoverLook() const
{
    // File names are compared without regard to case, so "Button01.gif" and "button01.gif" are one
    // picture. A difference in any one of the three pairs is enough for a hover look.
    return !(ImageName.CmpNoCase(HoverImageName) == 0 && TextColor == HoverTextColor
             && SecondColor == SecondHoverColor);
}

void CWebNavigationBar::GetGeneratedImageNames(wxArrayString& names)
{
    for (const wxString& record : Items)
    {
        // An item that has no button file name yet adds nothing to the list.
        const wxString image = SplitText(record, 3);
        if (!image.empty())
            names.Add(image);
    }
}

void CWebNavigationBar::ResetUniqueName()
{
    // Clearing has to come first, because AssignImageName keeps a usable name that is already
    // there. Without a document the names then stay empty.
    ClearImageNames();
    AssignImageNames();
}

void CWebNavigationBar::ClearImageNames()
{
    // Taken by reference, so that the rewritten record replaces the old one in Items.
    for (wxString& record : Items)
    {
        Item item = Item::Read(record);
        item.Image.clear();
        record = item.Write();
    }
}

void CWebNavigationBar::AssignImageNames()
{
    // Named while the bar is in a site, so that generating a page never
    // changes the record behind the user's back.
    if (!Document)
        return;
    const int count = static_cast<int>(Items.GetCount());
    for (int i = 0; i < count; ++i)
    {
        // A working copy; AssignImageName writes the record back at index i, so nothing is stored
        // here.
        Item item = Item::Read(Items[static_cast<size_t>(i)]);
        AssignImageName(i, item);
    }
}

void CWebNavigationBar::VisitLocalFiles(const LocalFileVisit& visit)
{
    CZelvanObject::VisitLocalFiles(visit);
    // Stock names are no user files; full paths are.
    bool changed = false;
    for (wxString* name : {&ImageName, &HoverImageName})
    {
        if (name->empty() || !wxFileName(*name).IsAbsolute())
            continue;
        // A visit that returns false drops the picture from the bar.
        if (!visit(*name))
        {
            name->clear();
            changed = true;
        }
    }
    if (changed)
    {
        // LoadImageButton returns early on an empty name and leaves NormalImage alone, so the
        // pictures are dropped first. Otherwise the size code would go on measuring a picture the
        // bar no longer has.
        NormalImage = wxImage();
        HoverImage = wxImage();
        LoadImageButton();
        LoadHoverImageButton();
    }
}

// ---------------------------------------------------------------------------
// The record: the base record, then 24 values. No version gate.

bool CWebNavigationBar::Serialize(wxSerialize& archive)
{
    // The base part comes first in the record; if it fails, none of the bar's own values are
    // touched.
    if (!CZelvanObject::Serialize(archive))
        return false;
    const bool storing = archive.IsStoring();
    // Takes a field of any type, and the same call serves storing and loading.
    auto item = [&](auto& field) { archive.Transfer(field); };

    // The order of these calls is the stored format, for reading as well as writing. Moving,
    // adding or removing one makes existing records read into the wrong fields. The four paddings
    // are not transferred here.
    SerializeColor(archive, TextColor);
    item(FontName);
    // The range allows 0, which GetCaptionFont raises to 1 before it makes a font.
    TransferBounded(archive, FontSize, 0, MaxArchivedFontSize);
    item(Bold);
    item(Italic);
    item(Underline);
    item(Layout);
    TransferBounded(archive, Space, 0, MaxArchivedSpacing);
    item(ImageName);
    // Negative offsets move the caption left or up, so the range runs both ways.
    TransferBounded(archive, CaptionOffsetX, -MaxArchivedSpacing, MaxArchivedSpacing);
    TransferBounded(archive, CaptionOffsetY, -MaxArchivedSpacing, MaxArchivedSpacing);
    SerializeColor(archive, HoverTextColor);
    item(HoverImageName);
    item(ReservedNumber);
    item(ReservedFlag);
    item(ResizeButtons);
    SerializeColor(archive, SecondColor);
    SerializeColor(archive, SecondHoverColor);
    item(Animation);
    TransferBounded(archive, AnimationDuration, 0, MaxArchivedDelay);
    item(HoverCurrentPage);
    item(ReservedText);
    SerializeStringArray(archive, Items);
    item(UseCustomImages);
    if (!storing)
    {
        // The pictures are read on first use: the menus built on the bar
        // never use them, and opening a site reads no picture.
        NormalImage = wxImage();
        HoverImage = wxImage();
        NormalBitmap = wxBitmap();
        HoverBitmap = wxBitmap();
        StretchedNormal = wxBitmap();
        StretchedHover = wxBitmap();
    }
    // The transfers above are not checked one by one; the archive's state at the end decides the
    // result.
    return archive.IsOk();
}

void CWebNavigationBar::SerializeFileContents(wxSerialize& archive)
{
    if (archive.IsStoring())
    {
        // Local copies take the resolved paths, so storing a template does not change the bar's
        // own picture names.
        wxString normal = ResolvePicture(ImageName);
        wxString hover = ResolvePicture(HoverImageName);
        // Normal before hover, as in the loading branch below, since the contents are read back in
        // the order they were written.
        SerializeObjectFileContents(archive, Document, normal);
        SerializeObjectFileContents(archive, Document, hover);
        return;
    }
    // The pictures arrive as files of the template's own.
    UseCustomImages = true;
    SerializeObjectFileContents(archive, Document, ImageName);
    SerializeObjectFileContents(archive, Document, HoverImageName);
    NormalImage = wxImage();
    HoverImage = wxImage();
    LoadImageButton();
    LoadHoverImageButton();
    AssetsModified = true;
}

// ---------------------------------------------------------------------------
// Copies

CZelvanObject* CWebNavigationBar::Clone(CZelvanDoc* document, CZelvanPageItem* item)
{
    // Fields are copied one by one: a new field without a line here keeps its default in the copy.
    // The loaded pictures and bitmaps are left out, as the copy loads its own on first use.
    auto* copy = new CWebNavigationBar(Rect);
    CloneBaseMembers(copy);
    copy->Items = Items;
    copy->TextColor = TextColor;
    copy->FontName = FontName;
    copy->Bold = Bold;
    copy->Italic = Italic;
    copy->Underline = Underline;
    copy->FontSize = FontSize;
    copy->Layout = Layout;
    copy->Space = Space;
    copy->ImageName = ImageName;
    copy->HoverImageName = HoverImageName;
    copy->CaptionOffsetX = CaptionOffsetX;
    copy->CaptionOffsetY = CaptionOffsetY;
    copy->HoverTextColor = HoverTextColor;
    copy->ReservedNumber = ReservedNumber;
    copy->ReservedFlag = ReservedFlag;
    copy->ReservedText = ReservedText;
    copy->ResizeButtons = ResizeButtons;
    copy->SecondColor = SecondColor;
    copy->SecondHoverColor = SecondHoverColor;
    copy->Animation = Animation;
    copy->AnimationDuration = AnimationDuration;
    copy->HoverCurrentPage = HoverCurrentPage;
    copy->UseCustomImages = UseCustomImages;
    copy->PaddingBottom = PaddingBottom;
    copy->PaddingLeft = PaddingLeft;
    copy->PaddingRight = PaddingRight;
    copy->PaddingTop = PaddingTop;
    // The copy's buttons get files of their own.
    copy->ResetUniqueName();
    copy->AssetsModified = true;
    return PlaceClone(copy, document, item);
}

// ---------------------------------------------------------------------------
// Size

wxSize CWebNavigationBar::GetButtonSize()
{
    // The loader returns true even when it could read nothing, so the picture itself is tested
    // again below.
    if (!NormalImage.IsOk())
        LoadImageButton();
    if (!NormalImage.IsOk())
        return wxSize(0, 0);
    int width = NormalImage.GetWidth();
    if (ResizeButtons)
    {
        // The gaps come off the bar's width before it is shared out: 322 pixels, 4 items and Space
        // 4 give (322 - 12) / 4 = 77, and the 2 pixels left over stay unused. A row without items
        // keeps the picture's width, which also avoids a division by zero.
        const long long n = static_cast<long long>(Items.GetCount());
        if (Layout == 1)
            width = Rect.width;
        else if (n > 0)
            width = NavigationBarClamp((static_cast<long long>(Rect.width) - (n - 1) * Space) / n);
    }
    // A bar with a negative width gives 0 here. The height is the picture's own, as resizing
    // changes only the width.
    return wxSize(std::max(width, 0), NormalImage.GetHeight());
}

void CWebNavigationBar::MoveTo(wxRect const& rect, CZelvanView* view)
{
    if (!NormalImage.IsOk())
        LoadImageButton();
    wxRect moved = rect;
    if (NormalImage.IsOk())
    {
        const long long n = static_cast<long long>(Items.GetCount());
        const int w = NormalImage.GetWidth();
        const int h = NormalImage.GetHeight();
        // Three buttons of 100 x 30 with Space 4 need 308 x 30 in a row or 100 x 98 in a column.
        // The rectangle is only ever enlarged to this minimum, not cut down to it.
        const wxSize minimum = Layout == 1 ? wxSize(w, NavigationBarRun(n, h, Space))
                                           : wxSize(NavigationBarRun(n, w, Space), h);
        moved.width = std::max(moved.width, minimum.x);
        moved.height = std::max(moved.height, minimum.y);
    }
    // Taken before the base class moves the bar, so that the comparison afterwards tells a new
    // size from a mere move.
    const wxSize size = Rect.GetSize();
    CZelvanObject::MoveTo(moved, view);
    // Resized buttons follow the bar's size: their files are made again.
    if (Rect.GetSize() != size)
        AssetsModified = true;
}

void CWebNavigationBar::ResizeRectTracker()
{
    if (!NormalImage.IsOk())
        LoadImageButton();
    if (!NormalImage.IsOk())
        return;
    // Unlike MoveTo, this also shrinks the bar. A column with resized buttons keeps its width,
    // since GetButtonSize takes the button width from it; a row goes back to the pictures' own
    // widths.
    const long long n = static_cast<long long>(Items.GetCount());
    const int w = NormalImage.GetWidth();
    const int h = NormalImage.GetHeight();
    if (Layout == 1)
        Rect.SetSize(wxSize(ResizeButtons ? Rect.width : w, NavigationBarRun(n, h, Space)));
    else
        Rect.SetSize(wxSize(NavigationBarRun(n, w, Space), h));
    // MoveTo still applies its minimum, so a kept column width smaller than the picture is widened
    // here.
    MoveTo(Rect, View);
}

// ---------------------------------------------------------------------------
// The item dialog

void CWebNavigationBar::OnEditProperties()
{
    // The dialog works on a copy, so cancelling leaves Items as it was.
    wxArrayString edited = Items;
    if (!EditItems || !EditItems(Document, PageItem, edited, wxNavigationBarItemsProperty::ItemsTitle(this)))
        return;
    Items = edited;
    // Items added in the dialog may come without a button file name, so they get one before
    // anything else uses the list.
    AssignImageNames();
    AssetsModified = true;
    // The same position again, but with the new item count: the bar grows to hold added buttons
    // and does not shrink when some are removed.
    MoveTo(Rect, View);
    Invalidate();
    if (Document)
        Document->SetModified(PageItem);
    // Comes last, when the items, their names and the size are all in place.
    if (PageItem)
        PageItem->Page.CheckPoint();
}
