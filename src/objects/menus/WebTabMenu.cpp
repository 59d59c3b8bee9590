#include "objects/menus/WebTabMenu.h"

#include "foundation/ArchivedBounds.h"

#include <wx/dc.h>
#include <wx/font.h>
#include <wx/intl.h>

#include <algorithm>
#include <cmath>
#include <climits>
#include <vector>

#include "document/ObjectFileRecord.h"
#include "document/ObjectKindRegistry.h"
#include "document/ZelvanDoc.h"
#include "document/ZelvanPageItem.h"
#include "foundation/PictureHeader.h"
#include "foundation/SafePath.h"
#include "foundation/StringFunctions.h"
#include "foundation/UrlFunctions.h"
#include "foundation/wxSerialize.h"
#include "imaging/ImagingSettings.h"
#include "objects/menus/FlatMenuFit.h"
#include "objects/menus/NavigationBarItemsProperty.h"
#include "objects/menus/PageFontFirstUse.h"
#include "platform/PageFonts.h"
#include "platform/PageTextDC.h"
#include "platform/PageTextPainter.h"
#include "platform/TextMeasurer.h"

wxIMPLEMENT_DYNAMIC_CLASS(CWebTabMenu, CWebNavigationBar);

REGISTER_OBJECT_KIND(CWebTabMenu, 16057, "TabMenu", 44, InitializeWithPageFont<CWebTabMenu>);

namespace
{
// Fonts beyond this size are drawn and measured at it.
constexpr int TabMenuMaxFontSize = 1000;

// Lengths and places are worked out wide and held within int; lengths
// are never negative.
int TabMenuClamp(long long value, bool length = true)
{
    return static_cast<int>(std::clamp<long long>(value, length ? 0 : -(INT_MAX / 2), INT_MAX / 2));
}

// The item's label; an empty text is drawn as a blank.
wxString TabLabel(const wxString& record)
{
    const wxString text = SplitText(record, 0);
    return text.empty() ? wxString(" ") : text;
}

// A picture with a mask colour gets an alpha channel made from it.
void TabMenuAlphaFromMask(wxImage& image)
{
    if (image.HasMask() && !image.HasAlpha())
        image.InitAlpha();
}

// Draws the part of the bitmap that starts at column sx, at most width by
// height pixels, at (x, y); nothing that lies outside the bitmap.
void DrawTabPiece(wxDC* dc, const wxBitmap& bitmap, int sx, int x, int y, int width, int height)
{
    if (!bitmap.IsOk() || sx < 0 || sx >= bitmap.GetWidth())
        return;
    width = std::min(width, bitmap.GetWidth() - sx);
    height = std::min(height, bitmap.GetHeight());
    if (width <= 0 || height <= 0)
        return;
    if (sx == 0 && width == bitmap.GetWidth() && height == bitmap.GetHeight())
        dc->DrawBitmap(bitmap, x, y, false);
    else
        dc->DrawBitmap(bitmap.GetSubBitmap(wxRect(sx, 0, width, height)), x, y, false);
}
} // namespace

const wxString CWebTabMenu::UserDefinedTheme = "User Defined";

CWebTabMenu::CWebTabMenu()
    : Theme(ImageName)
{
    CommonConstruct();
}

CWebTabMenu::CWebTabMenu(const wxRect& rect)
    : CWebNavigationBar(rect)
    , Theme(ImageName)
{
    CommonConstruct();
}

CWebTabMenu::~CWebTabMenu() = default;

// The tab menu's defaults over the bar's.
void CWebTabMenu::CommonConstruct()
{
    Items.Clear();
    for (const char* text : {"Item 1||", "Item 2||", "Item 3||", "Item 4||"})
        Items.Add(text);
    Theme = UserDefinedTheme;
    TextColor = wxColour(255, 255, 255);
    Layout = 0;
    HorizontalAlign = 0;
    VerticalAlign = 0;
    BackgroundColor = wxColour(255, 255, 255);
    TransparentBackground = true;

    TabBorderColor = wxColour(85, 148, 210);
    TabHoverTextColor = wxColour(255, 255, 255);
    TabHoverBackgroundColor = wxColour(98, 112, 128);
    TabActiveTextColor = wxColour(255, 255, 255);
    TabActiveBackgroundColor = wxColour(98, 112, 128);
    TabBackgroundColor = wxColour(111, 166, 222);
    HoverBold = false;
    HoverItalic = false;
    HoverUnderline = true;
    ActiveBold = false;
    ActiveItalic = false;
    ActiveUnderline = false;
    MenuPaddingLeft = 10;
    MenuPaddingTop = 10;
    MenuPaddingRight = 0;
    MenuPaddingBottom = 3;
    TabPaddingLeft = 4;
    TabPaddingTop = 3;
    TabPaddingRight = 4;
    TabPaddingBottom = 3;
    ThemeTabPaddingLeft = 6;
    ThemeTabPaddingTop = 5;
    ThemeTabPaddingRight = 15;
    ThemeTabPaddingBottom = 4;
    ShowBorderAtBottom = true;

    LeftNormal = RightNormal = LeftActive = RightActive = wxImage();
    StateHeight = 0;
}

void CWebTabMenu::Initialize(const wxString& fontName, int fontSize)
{
    CWebNavigationBar::Initialize(fontName, fontSize);
    ResizeRectTracker();
}

wxString CWebTabMenu::GetName()
{
    return "TabMenu";
}

int CWebTabMenu::GetImageIndex()
{
    return 44;
}

void CWebTabMenu::GetPreloadImages(wxArrayString&) {}

void CWebTabMenu::IncludeResource(wxArrayString&) {}

bool CWebTabMenu::UseDIV()
{
    return true;
}

wxString CWebTabMenu::GetDocumentReadyScript()
{
    return wxString();
}

void CWebTabMenu::GetGeneratedImageNames(wxArrayString&) {}

// The items' picture names are emptied and, unlike the bar's, not handed
// out again.
void CWebTabMenu::ResetUniqueName()
{
    ClearImageNames();
}

bool CWebTabMenu::IsUserDefined() const
{
    // A file may hold the label in the language it was saved in.
    return Theme == UserDefinedTheme || Theme == wxGetTranslation(UserDefinedTheme);
}

bool CWebTabMenu::IsCurrentPage(const wxString& link)
{
    return CWebNavigationBar::IsCurrentPage(ExtractURL(link));
}

// ---------------------------------------------------------------------------
// The theme

wxString CWebTabMenu::GetThemesFolder()
{
    const wxString resources = CImagingSettings::ResourcesFolder ? CImagingSettings::ResourcesFolder() : wxString();
    return resources.empty() ? wxString() : SafeResourcePath(resources, "tabmenu");
}

wxString CWebTabMenu::GetThemeFolder() const
{
    const wxString themes = GetThemesFolder();
    const wxString folder = themes.empty() ? wxString() : SafeResourcePath(themes, Theme);
    return !folder.empty() && wxDirExists(folder) ? folder : wxString();
}

void CWebTabMenu::LoadTheme()
{
    if (IsUserDefined())
        return;
    LeftNormal = RightNormal = LeftActive = RightActive = wxImage();
    m_leftNormal = m_rightNormal = m_leftActive = m_rightActive = wxBitmap();
    StateHeight = 0;

    const wxString folder = GetThemeFolder();
    if (folder.empty())
        return;
    const wxString leftPath = SafeResourcePath(folder, Theme + "left.gif");
    wxImage left;
    if (leftPath.empty() || !LoadBoundedPicture(left, leftPath))
        return;
    // The state height comes from the left picture, for both pictures.
    const int t = left.GetHeight() / 3;
    if (t < 1 || left.GetWidth() < 1)
        return;
    TabMenuAlphaFromMask(left);
    StateHeight = t;
    LeftNormal = left.GetSubImage(wxRect(0, 0, left.GetWidth(), t));
    LeftActive = left.GetSubImage(wxRect(0, 2 * t, left.GetWidth(), t));

    // A right picture shorter than the three states gives no pieces.
    const wxString rightPath = SafeResourcePath(folder, Theme + "right.gif");
    wxImage right;
    if (rightPath.empty() || !LoadBoundedPicture(right, rightPath) || right.GetWidth() < 1
        || right.GetHeight() < 3 * t)
        return;
    TabMenuAlphaFromMask(right);
    RightNormal = right.GetSubImage(wxRect(0, 0, right.GetWidth(), t));
    RightActive = right.GetSubImage(wxRect(0, 2 * t, right.GetWidth(), t));
}

void CWebTabMenu::PrepareBitmaps()
{
    const std::pair<const wxImage*, wxBitmap*> pieces[] = {{&LeftNormal, &m_leftNormal},
                                                           {&RightNormal, &m_rightNormal},
                                                           {&LeftActive, &m_leftActive},
                                                           {&RightActive, &m_rightActive}};
    for (const auto& piece : pieces)
        if (!piece.second->IsOk() && piece.first->IsOk())
            *piece.second = wxBitmap(*piece.first);
}

// ---------------------------------------------------------------------------
// Size and drawing

wxFont CWebTabMenu::MakeFont(bool active) const
{
    const int size = std::clamp(FontSize, 1, TabMenuMaxFontSize);
    const int points = CImagingSettings::ScaleFont ? CImagingSettings::ScaleFont(size) : size;
    const bool bold = active ? ActiveBold : Bold;
    const bool italic = active ? ActiveItalic : Italic;
    const bool underline = active ? ActiveUnderline : Underline;
    return wxFont(std::max(points, 1), wxFONTFAMILY_DEFAULT, italic ? wxFONTSTYLE_ITALIC : wxFONTSTYLE_NORMAL,
                  bold ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL, underline, FontName);
}

int CWebTabMenu::GetTabHeight(wxDC* dc)
{
    // The tabs' line is as high as the page's normal line in its font.
    const int text = dc ? CPageTextDC::Metrics(CPageFonts::PageFont(MakeFont(false))).Height() : 0;
    if (!IsUserDefined())
        return TabMenuClamp(static_cast<long long>(text) + ThemeTabPaddingTop + ThemeTabPaddingBottom);
    return TabMenuClamp(static_cast<long long>(text) + TabPaddingTop + TabPaddingBottom + 1);
}

wxSize CWebTabMenu::GetNeededSize()
{
    if (Items.IsEmpty())
        return wxSize(0, 0);
    CTextMeasurer measurer;
    const wxFont font = MakeFont(false);
    wxDC* dc = measurer.GetDC();
    if (dc)
        dc->SetFont(font);
    const int height = GetTabHeight(dc);
    const bool themed = !IsUserDefined();
    const long long gap = themed ? 0 : measurer.GetTextExtent("I", font).GetWidth();
    // Tabs as wide as the page's labels.
    const wxFont pageFont = CPageFonts::PageFont(font);
    long long width = 0;
    for (const wxString& record : Items)
    {
        const long long tw = std::lround(CPageTextDC::TextWidth(TabLabel(record), pageFont));
        if (themed)
            width += tw + ThemeTabPaddingLeft + ThemeTabPaddingRight + 6;
        else
            width += tw + gap + TabPaddingLeft + TabPaddingRight + 3;
    }
    width -= themed ? 4 : gap;
    return wxSize(TabMenuClamp(width + MenuPaddingLeft + MenuPaddingRight),
                  TabMenuClamp(static_cast<long long>(height) + MenuPaddingTop));
}

void CWebTabMenu::MoveTo(wxRect const& rect, CZelvanView* view)
{
    wxRect moved = rect;
    if (!Items.IsEmpty())
    {
        const wxSize needed = GetNeededSize();
        moved.width = std::max(moved.width, needed.x);
        moved.height = std::max(moved.height, needed.y);
    }
    CZelvanObject::MoveTo(moved, view);
}

void CWebTabMenu::ResizeRectTracker()
{
    // A menu not painted yet takes its tabs' size now, not at its next move.
    RefitFlatMenu(*this, [this]() { return GetNeededSize(); });
}

void CWebTabMenu::Draw(wxDC* dc)
{
    if (!dc || Items.IsEmpty())
        return;
    const bool themed = !IsUserDefined();
    if (themed)
        PrepareBitmaps();
    const wxColour text = TextColor.IsOk() ? TextColor : *wxWHITE;
    const wxColour activeText = TabActiveTextColor.IsOk() ? TabActiveTextColor : *wxWHITE;
    // The labels in the page's fonts, at the widths and places the page
    // gives them; the underline is the link's, drawn apart from the glyphs.
    wxFont font = CPageFonts::PageFont(MakeFont(false));
    wxFont activeFont = CPageFonts::PageFont(MakeFont(true));
    font.SetUnderlined(false);
    activeFont.SetUnderlined(false);
    dc->SetFont(font);
    dc->SetTextForeground(text);
    dc->SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc->SetPen(*wxTRANSPARENT_PEN);
    auto fill = [dc](const wxRect& box, const wxColour& colour) {
        dc->SetBrush(wxBrush(colour.IsOk() ? colour : *wxBLACK));
        dc->DrawRectangle(box);
    };

    const int x0 = Rect.x;
    const int y0 = Rect.y;
    const int w = Rect.width;
    const int height = GetTabHeight(dc);
    if (!TransparentBackground)
        fill(wxRect(x0, y0, w, TabMenuClamp(static_cast<long long>(height) + MenuPaddingTop + 1)), BackgroundColor);
    const int y = TabMenuClamp(static_cast<long long>(y0) + MenuPaddingTop, false);
    // The tabs' line: the page's normal line, the font's line gap split
    // above and below the text (the upper half rounded down).
    const CPageTextDC::LineMetrics metrics = CPageTextDC::Metrics(font);
    const int halfGap = metrics.LineGap / 2;
    // In the page a plain tab is a link on that line: its box is the
    // glyphs' height and its paddings, with a border above; the list's
    // bottom border runs under it. The tabs stand a blank of the list's
    // font apart, each at its fraction of a pixel, the edges on the nearest
    // pixel.
    const int boxTop = themed ? y : TabMenuClamp(static_cast<long long>(y) + halfGap, false);
    const int boxHeight = themed ? height : std::max(0, height - metrics.LineGap);
    const int baseline = TabMenuClamp(static_cast<long long>(y) + halfGap + metrics.Ascent +
                                          (themed ? ThemeTabPaddingTop : TabPaddingTop + 1),
                                      false);
    const double blank = CPageTextDC::TextWidth(" ", font);
    double x = static_cast<double>(x0) + MenuPaddingLeft;
    const int leftWidth = m_leftNormal.IsOk() ? m_leftNormal.GetWidth() : 0;
    const int rightWidth = m_rightNormal.IsOk() ? m_rightNormal.GetWidth() : 0;
    std::vector<wxRect> currentTabs;
    for (const wxString& record : Items)
    {
        // Tabs past the menu's right edge are not drawn.
        if (x > static_cast<double>(x0) + w)
            break;
        const int left = TabMenuClamp(std::llround(x), false);
        const wxString label = TabLabel(record);
        const bool current = IsCurrentPage(SplitText(record, 1));
        const wxFont& labelFont = current ? activeFont : font;
        const double tw = CPageTextDC::TextWidth(label, labelFont);
        const double width =
            themed ? tw + ThemeTabPaddingLeft + ThemeTabPaddingRight : tw + TabPaddingLeft + TabPaddingRight + 2;
        const int bw = TabMenuClamp(std::llround(x + width) - left);
        const wxRect box(left, boxTop, bw, boxHeight);
        double textX = x + 1 + TabPaddingLeft;
        if (themed)
        {
            DrawTabPiece(dc, current ? m_leftActive : m_leftNormal, 0, left, y, leftWidth, height);
            const int r = std::min(bw, rightWidth);
            DrawTabPiece(dc, current ? m_rightActive : m_rightNormal, rightWidth > r ? rightWidth - r : 0,
                         TabMenuClamp(static_cast<long long>(left) + leftWidth, false), y, r, height);
            textX = x + leftWidth + ThemeTabPaddingLeft;
        }
        else
        {
            if (current)
                currentTabs.push_back(box);
            fill(box, current ? TabActiveBackgroundColor : TabBackgroundColor);
            fill(wxRect(left, boxTop, 1, boxHeight), TabBorderColor);
            fill(wxRect(left, boxTop, bw, 1), TabBorderColor);
            fill(wxRect(TabMenuClamp(static_cast<long long>(left) + bw - 1, false), boxTop, 1, boxHeight),
                 TabBorderColor);
        }
        const wxColour& colour = current ? activeText : text;
        if (!CPageTextPainter::DrawText(*dc, label, labelFont, textX, baseline, colour))
        {
            dc->SetFont(labelFont);
            dc->SetTextForeground(colour);
            dc->DrawLabel(label, box, wxALIGN_CENTER);
            dc->SetFont(font);
            dc->SetTextForeground(text);
        }
        if (current ? ActiveUnderline : Underline)
            CPageTextPainter::DrawUnderline(*dc, labelFont, textX, tw, baseline, colour);
        x += themed ? width + 4 : width + blank;
    }
    if (ShowBorderAtBottom)
    {
        // Under the tabs, inside the object.
        const long long under = std::min<long long>(static_cast<long long>(y) + height,
                                                    static_cast<long long>(y0) + std::max(Rect.height, 1) - 1);
        fill(wxRect(x0, TabMenuClamp(under, false), w, 1), TabBorderColor);
        // The current tab's own bottom border, in its background colour,
        // covers the line: the tab opens into the page.
        for (const wxRect& tab : currentTabs)
            fill(wxRect(tab.x, TabMenuClamp(under, false), tab.width, 1), TabActiveBackgroundColor);
    }
    dc->SetFont(wxNullFont);
}

// ---------------------------------------------------------------------------
// Editing, copies and the record

void CWebTabMenu::OnEditProperties()
{
    wxNavigationBarItemsProperty::EditMenuItems(*this, Items, [this]() { ResizeRectTracker(); });
}

CZelvanObject* CWebTabMenu::Clone(CZelvanDoc* document, CZelvanPageItem* item)
{
    auto* copy = new CWebTabMenu(Rect);
    CloneBaseMembers(copy);
    copy->Items = Items;
    copy->Theme = Theme;
    copy->FontName = FontName;
    copy->FontSize = FontSize;
    copy->Bold = Bold;
    copy->Italic = Italic;
    copy->Underline = Underline;
    copy->TextColor = TextColor;
    copy->BackgroundColor = BackgroundColor;
    copy->TransparentBackground = TransparentBackground;
    copy->TabBorderColor = TabBorderColor;
    copy->TabHoverTextColor = TabHoverTextColor;
    copy->TabHoverBackgroundColor = TabHoverBackgroundColor;
    copy->TabActiveTextColor = TabActiveTextColor;
    copy->TabActiveBackgroundColor = TabActiveBackgroundColor;
    copy->TabBackgroundColor = TabBackgroundColor;
    copy->HoverBold = HoverBold;
    copy->HoverItalic = HoverItalic;
    copy->HoverUnderline = HoverUnderline;
    copy->ActiveBold = ActiveBold;
    copy->ActiveItalic = ActiveItalic;
    copy->ActiveUnderline = ActiveUnderline;
    copy->MenuPaddingLeft = MenuPaddingLeft;
    copy->MenuPaddingTop = MenuPaddingTop;
    copy->MenuPaddingRight = MenuPaddingRight;
    copy->MenuPaddingBottom = MenuPaddingBottom;
    copy->TabPaddingLeft = TabPaddingLeft;
    copy->TabPaddingTop = TabPaddingTop;
    copy->TabPaddingRight = TabPaddingRight;
    copy->TabPaddingBottom = TabPaddingBottom;
    copy->ThemeTabPaddingLeft = ThemeTabPaddingLeft;
    copy->ThemeTabPaddingTop = ThemeTabPaddingTop;
    copy->ThemeTabPaddingRight = ThemeTabPaddingRight;
    copy->ThemeTabPaddingBottom = ThemeTabPaddingBottom;
    copy->ShowBorderAtBottom = ShowBorderAtBottom;
    copy->LoadTheme();
    return PlaceClone(copy, document, item);
}

// The navigation bar's record, then the tab menu's 25 values. No version
// gate.
bool CWebTabMenu::Serialize(wxSerialize& archive)
{
    if (!CWebNavigationBar::Serialize(archive))
        return false;
    const bool storing = archive.IsStoring();
    auto item = [&](auto& field) { archive.Transfer(field); };
    for (wxColour* colour : {&TabBorderColor, &TabHoverTextColor, &TabHoverBackgroundColor, &TabActiveTextColor,
                             &TabActiveBackgroundColor, &TabBackgroundColor})
        SerializeColor(archive, *colour);
    for (bool* flag : {&HoverBold, &HoverItalic, &HoverUnderline, &ActiveBold, &ActiveItalic, &ActiveUnderline})
        item(*flag);
    // Held to the spacing bound: the bar's size and markup add them up.
    for (int* number : {&MenuPaddingLeft, &MenuPaddingTop, &MenuPaddingRight, &MenuPaddingBottom, &TabPaddingLeft,
                        &TabPaddingTop, &TabPaddingRight, &TabPaddingBottom, &ThemeTabPaddingLeft,
                        &ThemeTabPaddingTop, &ThemeTabPaddingRight, &ThemeTabPaddingBottom})
        TransferBounded(archive, *number, 0, MaxArchivedSpacing);
    item(ShowBorderAtBottom);
    if (!storing)
    {
        // The bar looked for its button picture under the theme's name.
        NormalImage = wxImage();
        NormalBitmap = wxBitmap();
        LoadTheme();
    }
    return archive.IsOk();
}

void CWebTabMenu::SerializeFileContents(wxSerialize& archive)
{
    for (int entry = 0; entry < 2; ++entry)
    {
        wxString none;
        SerializeObjectFileContents(archive, Document, none);
    }
}
