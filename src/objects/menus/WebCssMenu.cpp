#include "objects/menus/WebCssMenu.h"

#include <wx/dc.h>
#include <wx/font.h>

#include <algorithm>
#include <climits>
#include <cmath>

#include "document/ObjectKindRegistry.h"
#include "document/PageView.h"
#include "document/ZelvanDoc.h"
#include "document/ZelvanPageItem.h"
#include "foundation/Border.h"
#include "foundation/StringFunctions.h"
#include "foundation/ArchivedBounds.h"
#include "foundation/wxSerialize.h"
#include "objects/menus/FlatMenuFit.h"
#include "objects/menus/NavigationBarItemsProperty.h"
#include "platform/PageFonts.h"
#include "platform/PageTextDC.h"
#include "platform/TextMeasurer.h"

wxIMPLEMENT_DYNAMIC_CLASS(CWebCssMenu, CWebNavigationBar);

namespace
{
// A new CSS menu drawn with its tool takes the page's font and is fitted to
// its buttons.
bool WebCssMenuFirstUse(CZelvanObject* object, CZelvanView* view)
{
    CWebCssMenu* menu = wxDynamicCast(object, CWebCssMenu);
    CPageView* shown = CPageView::Of(view);
    if (!menu || !shown || !shown->GetPageItem())
        return false;
    const CZelvanPage& page = shown->GetPageItem()->Page;
    menu->View = view;
    menu->Initialize(page.FontName.empty() ? menu->FontName : page.FontName,
                     page.FontSize > 0 ? page.FontSize : menu->FontSize);
    return true;
}

// Sizes and sums beyond this are held at it, so that no sum overflows.
constexpr long long CssMenuMaxExtent = 1000000;

// The base object's painter codes.
constexpr int CssMenuPainterSolid = 0;
constexpr int CssMenuPainterGradient = 3;
constexpr int CssMenuPainterPreset = 4;
constexpr int CssMenuPainterNothing = 6;

int CssMenuClamp(long long value)
{
    return static_cast<int>(std::clamp(value, 0LL, CssMenuMaxExtent));
}

wxColour CssMenuOrBlack(const wxColour& colour)
{
    return colour.IsOk() ? colour : wxColour(0, 0, 0);
}
} // namespace

REGISTER_OBJECT_KIND(CWebCssMenu, 16075, "CssMenu", 46, WebCssMenuFirstUse);

CWebCssMenu::CWebCssMenu()
{
    CommonConstruct();
}

CWebCssMenu::CWebCssMenu(const wxRect& rect)
    : CWebNavigationBar(rect)
{
    CommonConstruct();
}

CWebCssMenu::~CWebCssMenu() = default;

// The CSS menu's defaults over the bar's.
void CWebCssMenu::CommonConstruct()
{
    Items.Clear();
    for (const char* item : {"Button 1||", "Button 2||", "Button 3||", "Button 4||"})
        Items.Add(item);
    Layout = 0;
    TextColor = wxColour(98, 112, 128);
    TextColorHover = wxColour(255, 255, 255);
    BackgroundColor = wxColour(217, 222, 229);
    GradientColor = wxColour(243, 245, 248);
    BackgroundColorHover = wxColour(111, 166, 222);
    GradientColorHover = wxColour(64, 143, 218);
    GradientName = "Aqua";
    GradientNameHover = "Aqua";
    BackgroundMode = FillGradient;
    GradientStyle = 0;
    BorderStyle = 3;
    BorderWidth = 1;
    BorderRadius = 0;
    BorderColor = wxColour(175, 184, 199);
    BorderColorHover = BorderColor;
    PaddingTop = 5;
    PaddingRight = 15;
    PaddingBottom = 5;
    PaddingLeft = 15;
    ButtonSizeMode = 0;
    ButtonWidth = 80;
    ButtonHeight = 28;
    // The bar marks itself for its button files; a CSS menu has none.
    AssetsModified = false;
}

void CWebCssMenu::Initialize(const wxString& fontName, int fontSize)
{
    CWebNavigationBar::Initialize(fontName, fontSize);
    Refit();
}

wxString CWebCssMenu::GetName()
{
    return "CssMenu";
}

int CWebCssMenu::GetImageIndex()
{
    return 46;
}

int CWebCssMenu::GetHorizontalAlign()
{
    return HorizontalAlign;
}

int CWebCssMenu::GetVerticalAlign()
{
    return VerticalAlign;
}

int CWebCssMenu::GetBorderLeftWidth()
{
    return 0;
}

int CWebCssMenu::GetBorderTopWidth()
{
    return 0;
}

int CWebCssMenu::GetBorderRightWidth()
{
    return 0;
}

int CWebCssMenu::GetBorderBottomWidth()
{
    return 0;
}

bool CWebCssMenu::IncludeFonts(wxArrayString& fonts)
{
    if (fonts.Index(FontName) != wxNOT_FOUND)
        return false;
    fonts.Add(FontName);
    return true;
}

int CWebCssMenu::GetBorderWidth()
{
    return 0;
}

wxString CWebCssMenu::GetBkColor()
{
    return wxString();
}

bool CWebCssMenu::UseDIV()
{
    return true;
}

void CWebCssMenu::ResetUniqueName()
{
    ClearImageNames();
}

void CWebCssMenu::ResizeRectTracker() {}

void CWebCssMenu::SynchronizeNavigation()
{
    CWebNavigationBar::SynchronizeNavigation();
    Refit();
    Invalidate();
}

// ---------------------------------------------------------------------------
// Size

wxFont CWebCssMenu::MakeFont() const
{
    return MakeFlatMenuFont(FontSize, Bold, Italic, Underline, FontName);
}

std::vector<wxSize> CWebCssMenu::ButtonSizes()
{
    std::vector<wxSize> sizes;
    sizes.reserve(Items.GetCount());
    if (ButtonSizeMode == 0)
    {
        sizes.assign(Items.GetCount(), wxSize(CssMenuClamp(ButtonWidth), CssMenuClamp(ButtonHeight)));
        return sizes;
    }
    CTextMeasurer measurer;
    const wxFont font = MakeFont();
    const long long border = 2LL * BorderWidth;
    for (const wxString& record : Items)
    {
        const wxSize label = measurer.GetTextExtent(SplitText(record, 0), font);
        sizes.emplace_back(CssMenuClamp(1LL * PaddingLeft + label.GetWidth() + PaddingRight + border),
                           CssMenuClamp(1LL * PaddingTop + label.GetHeight() + PaddingBottom + border));
    }
    return sizes;
}

wxSize CWebCssMenu::CalculateMinSize()
{
    long long total = 0;
    long long largest = 0;
    for (const wxSize& size : ButtonSizes())
    {
        if (Layout == 1)
        {
            total = std::min(total + size.GetHeight() + Space, CssMenuMaxExtent);
            largest = std::max<long long>(largest, size.GetWidth());
        }
        else
        {
            total = std::min(total + size.GetWidth() + Space, CssMenuMaxExtent);
            largest = std::max<long long>(largest, size.GetHeight());
        }
    }
    if (Layout == 1)
        return wxSize(CssMenuClamp(largest + 2), CssMenuClamp(total));
    return wxSize(CssMenuClamp(total + 2), CssMenuClamp(largest));
}

void CWebCssMenu::MoveTo(wxRect const& rect, CZelvanView* view)
{
    CZelvanObject::MoveTo(FitFlatMenuRect(rect, Rect, CalculateMinSize()), view);
}

void CWebCssMenu::Refit()
{
    RefitFlatMenu(*this, [this]() { return CalculateMinSize(); });
}

// ---------------------------------------------------------------------------
// Drawing

bool CWebCssMenu::IsTransparentColour(const wxColour& colour)
{
    return colour.IsOk() && colour.Red() == 1 && colour.Green() == 1 && colour.Blue() == 1;
}

int CWebCssMenu::PainterFillType(int mode, bool skipFill)
{
    if (skipFill)
        return CssMenuPainterNothing;
    switch (mode)
    {
    case FillSolid: return CssMenuPainterSolid;
    case FillGradient: return CssMenuPainterGradient;
    case FillPreset: return CssMenuPainterPreset;
    default: return CssMenuPainterNothing;
    }
}

void CWebCssMenu::DrawButton(wxDC* dc, const wxRect& button, bool current)
{
    const wxColour fill = current ? BackgroundColorHover : BackgroundColor;
    const wxColour border = current ? BorderColorHover : BorderColor;
    if (BackgroundMode == FillSolid && BorderRadius == 0)
    {
        if (!IsTransparentColour(fill))
        {
            dc->SetPen(*wxTRANSPARENT_PEN);
            dc->SetBrush(wxBrush(CssMenuOrBlack(fill)));
            dc->DrawRectangle(button);
        }
    }
    else
    {
        // The painter reads the base object's fields: the painter's code and,
        // for the current button, the hover look stand in for the button and
        // are put back afterwards.
        const bool skip = IsTransparentColour(fill) && (!current || BackgroundMode == FillSolid);
        const int mode = BackgroundMode;
        const wxColour colour = BackgroundColor;
        const wxColour gradient = GradientColor;
        const wxString preset = GradientName;
        const wxColour borderColour = BorderColor;
        BackgroundMode = PainterFillType(mode, skip);
        if (current)
        {
            BackgroundColor = BackgroundColorHover;
            GradientColor = GradientColorHover;
            GradientName = GradientNameHover;
            BorderColor = BorderColorHover;
        }
        wxRect area = button;
        DrawFillEffect(dc, area);
        BackgroundMode = mode;
        BackgroundColor = colour;
        GradientColor = gradient;
        GradientName = preset;
        BorderColor = borderColour;
    }
    if (BorderWidth > 0 && BorderRadius == 0)
    {
        CBorder outline;
        outline.SetWidth(BorderWidth);
        outline.SetStyle(BorderStyle);
        outline.SetColor(CssMenuOrBlack(border));
        // A 1-pixel outline is stroked on the rectangle's edges; it keeps
        // inside the button as its border does in the page.
        wxRect edges = button;
        if (BorderWidth == 1)
        {
            edges.width -= 1;
            edges.height -= 1;
        }
        outline.DrawSimple(dc, edges);
    }
}

void CWebCssMenu::DrawWrappedCaption(wxDC& dc, const wxString& caption, const wxRect& inner)
{
    // A fixed button's caption wraps at the button's width as the page
    // wraps it, in the page's font; every line is as high as the button, so
    // that the lines after the first run on below it.
    if (inner.width <= 0 || inner.height <= 0)
        return;
    const wxFont font = CPageFonts::PageFont(MakeFont());
    dc.SetFont(font);
    std::vector<wxString> lines(1);
    for (const wxString& word : wxSplit(caption, ' ', '\0'))
    {
        if (word.empty())
            continue;
        const wxString tried = lines.back().empty() ? word : lines.back() + " " + word;
        if (lines.back().empty() || CPageTextDC::TextWidth(tried, font) <= inner.width)
            lines.back() = tried;
        else
            lines.push_back(word);
    }
    const CPageTextDC::LineMetrics metrics = CPageTextDC::Metrics(font);
    const int half = (inner.height - metrics.Ascent - metrics.Descent) / 2;
    long long top = inner.y;
    for (const wxString& line : lines)
    {
        if (top > Rect.GetBottom())
            break;
        const double width = CPageTextDC::TextWidth(line, font);
        double x = inner.x;
        if (HorizontalAlign == 1)
            x += (inner.width - width) / 2;
        else if (HorizontalAlign == 2)
            x += inner.width - width;
        dc.DrawText(line, static_cast<int>(std::lround(x)), CssMenuClamp(top + half));
        top += inner.height;
    }
}

void CWebCssMenu::Draw(wxDC* dc)
{
    if (!dc)
        return;
    const wxFont font = MakeFont();
    dc->SetFont(font);
    const wxColour text = CssMenuOrBlack(TextColor);
    dc->SetTextForeground(text);
    dc->SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);

    const bool variable = ButtonSizeMode != 0;
    const bool vertical = Layout == 1;
    int align = 0;
    if (vertical || !variable)
    {
        if (HorizontalAlign == 1)
            align |= wxALIGN_CENTER_HORIZONTAL;
        else if (HorizontalAlign == 2)
            align |= wxALIGN_RIGHT;
    }
    align |= variable ? wxALIGN_TOP : wxALIGN_CENTER_VERTICAL;

    if (Items.IsEmpty())
        return;

    // The buttons from the top-left corner, one gap apart.
    std::vector<wxSize> sizes = ButtonSizes();
    std::vector<wxRect> buttons;
    buttons.reserve(sizes.size());
    long long x = Rect.x;
    long long y = Rect.y;
    for (wxSize size : sizes)
    {
        if (variable && vertical)
            size.SetWidth(Rect.width + 1);
        buttons.emplace_back(CssMenuClamp(x), CssMenuClamp(y), size.GetWidth(), size.GetHeight());
        if (vertical)
            y += size.GetHeight() + Space;
        else
            x += size.GetWidth() + Space;
        if (x > CssMenuMaxExtent || y > CssMenuMaxExtent)
            break;
    }

    // Shadows first, so that no shadow falls over a neighbour.
    const wxRect own = Rect;
    for (const wxRect& button : buttons)
    {
        Rect = button;
        DrawBoxShadow(dc);
    }
    Rect = own;

    for (size_t i = 0; i < buttons.size(); ++i)
    {
        const wxRect& button = buttons[i];
        const bool current = HoverCurrentPage && IsCurrentPage(SplitText(Items[i], 1));
        DrawButton(dc, button, current);

        if (!variable)
        {
            if (current)
                dc->SetTextForeground(CssMenuOrBlack(TextColorHover));
            const wxRect inner(button.x + BorderWidth, button.y + BorderWidth, button.width - 2 * BorderWidth,
                               button.height - 2 * BorderWidth);
            dc->SetClippingRegion(Rect);
            DrawWrappedCaption(*dc, SplitText(Items[i], 0), inner);
            dc->DestroyClippingRegion();
            dc->SetFont(font);
            if (current)
                dc->SetTextForeground(text);
            continue;
        }
        wxRect box = button;
        if (variable)
        {
            box.x += PaddingLeft + BorderWidth;
            box.y += PaddingTop + BorderWidth;
            box.width -= PaddingLeft + BorderWidth;
            box.height -= PaddingTop + BorderWidth;
            if (vertical)
                box.width -= PaddingRight + 2 * BorderWidth;
        }
        if (box.width <= 0 || box.height <= 0)
            continue;
        dc->SetClippingRegion(box);
        if (current)
            dc->SetTextForeground(CssMenuOrBlack(TextColorHover));
        dc->DrawLabel(SplitText(Items[i], 0), box, align);
        if (current)
            dc->SetTextForeground(text);
        dc->DestroyClippingRegion();
    }
    dc->SetFont(wxNullFont);
}

// ---------------------------------------------------------------------------
// Editing, copies and the record

void CWebCssMenu::OnEditProperties()
{
    wxNavigationBarItemsProperty::EditMenuItems(*this, Items, [this]() { Refit(); });
}

CZelvanObject* CWebCssMenu::Clone(CZelvanDoc* document, CZelvanPageItem* item)
{
    CWebCssMenu* copy = new CWebCssMenu(Rect);
    CloneBaseMembers(copy);
    copy->Items = Items;
    copy->FontName = FontName;
    copy->Bold = Bold;
    copy->Italic = Italic;
    copy->Underline = Underline;
    copy->FontSize = FontSize;
    copy->TextColor = TextColor;
    copy->Layout = Layout;
    copy->Space = Space;
    copy->GradientStyle = GradientStyle;
    copy->PaddingTop = PaddingTop;
    copy->PaddingRight = PaddingRight;
    copy->PaddingBottom = PaddingBottom;
    copy->PaddingLeft = PaddingLeft;
    copy->TextColorHover = TextColorHover;
    copy->BackgroundColorHover = BackgroundColorHover;
    copy->GradientColorHover = GradientColorHover;
    copy->GradientNameHover = GradientNameHover;
    copy->BorderColorHover = BorderColorHover;
    copy->HoverCurrentPage = HoverCurrentPage;
    copy->ButtonSizeMode = ButtonSizeMode;
    copy->ButtonWidth = ButtonWidth;
    copy->ButtonHeight = ButtonHeight;
    copy->ResetUniqueName();
    return PlaceClone(copy, document, item);
}

// The navigation bar's record, then the hover look, second copies of the
// text colour and the fill colour (which win on reading), the border, the
// button size and the paddings.
bool CWebCssMenu::Serialize(wxSerialize& archive)
{
    if (!CWebNavigationBar::Serialize(archive))
        return false;
    auto item = [&](auto& field) { archive.Transfer(field); };
    SerializeColor(archive, TextColorHover);
    SerializeColor(archive, BackgroundColorHover);
    SerializeColor(archive, GradientColorHover);
    item(GradientNameHover);
    SerializeColor(archive, BorderColorHover);
    SerializeColor(archive, TextColor);
    SerializeColor(archive, BackgroundColor);
    TransferBounded(archive, BorderWidth, 0, MaxArchivedSpacing);
    SerializeColor(archive, BorderColor);
    item(ButtonSizeMode);
    TransferBounded(archive, ButtonWidth, 0, MaxArchivedCoordinate);
    TransferBounded(archive, ButtonHeight, 0, MaxArchivedCoordinate);
    TransferBounded(archive, PaddingBottom, 0, MaxArchivedSpacing);
    TransferBounded(archive, PaddingLeft, 0, MaxArchivedSpacing);
    TransferBounded(archive, PaddingRight, 0, MaxArchivedSpacing);
    TransferBounded(archive, PaddingTop, 0, MaxArchivedSpacing);
    return archive.IsOk();
}

void CWebCssMenu::SerializeFileContents(wxSerialize&) {}
