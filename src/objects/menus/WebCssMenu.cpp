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
#include "platform/PageTextPainter.h"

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

int CWebCssMenu::PublishedBorderWidth() const
{
    // As the page's rule writes it: a style the page knows as "none" (or
    // does not know) gives no border.
    return BorderStyle == 0 || CBorder::GetStyleName(BorderStyle) == "none" ? 0 : std::max(BorderWidth, 0);
}

std::vector<CWebCssMenu::VariableButton> CWebCssMenu::VariableButtons()
{
    // Each button floats after the one before and its gap: as wide as its
    // caption in the page's font (the browser's 64th of a pixel up), its
    // padding and border; as high as the font's line and the same.
    const wxFont font = CPageFonts::PageFont(MakeFont());
    const double border = 2.0 * PublishedBorderWidth();
    const int line = CPageTextDC::Metrics(font).Height();
    std::vector<VariableButton> buttons;
    buttons.reserve(Items.GetCount());
    double left = 0;
    long long top = 0;
    for (const wxString& record : Items)
    {
        VariableButton button;
        // The page collapses each run of white space and drops it at the
        // ends.
        bool gap = false;
        for (const wxUniChar c : SplitText(record, 0))
        {
            if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f')
            {
                gap = !button.Caption.empty();
                continue;
            }
            if (gap)
                button.Caption << ' ';
            gap = false;
            button.Caption << c;
        }
        button.CaptionWidth = std::ceil(CPageTextDC::TextWidth(button.Caption, font) * 64 - 1.0 / 128) / 64;
        button.Left = left;
        button.Width = std::min<double>(CssMenuMaxExtent,
                                        1.0 * PaddingLeft + PaddingRight + border + button.CaptionWidth);
        button.Top = top;
        button.Height = CssMenuClamp(1LL * PaddingTop + line + PaddingBottom + static_cast<long long>(border));
        left = std::min<double>(CssMenuMaxExtent, left + button.Width + Space);
        top = std::min(CssMenuMaxExtent, top + button.Height + Space);
        buttons.push_back(button);
    }
    return buttons;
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
    for (const VariableButton& button : VariableButtons())
        sizes.emplace_back(CssMenuClamp(static_cast<long long>(std::ceil(button.Width))), button.Height);
    return sizes;
}

wxSize CWebCssMenu::CalculateMinSize()
{
    if (ButtonSizeMode != 0 && Layout != 1)
    {
        // Side by side the buttons need the room of their fractional widths
        // and gaps, the last gap included, or the page wraps the last one.
        long long largest = 0;
        double total = 0;
        for (const VariableButton& button : VariableButtons())
        {
            total = std::min<double>(CssMenuMaxExtent, total + button.Width + Space);
            largest = std::max<long long>(largest, button.Height);
        }
        return wxSize(CssMenuClamp(static_cast<long long>(std::ceil(total)) + 2), CssMenuClamp(largest));
    }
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

void CWebCssMenu::DrawFixedCaption(wxDC& dc, const wxString& caption, const wxRect& inner)
{
    // One line in the page's font, as high as the room, cut where the
    // button's border begins. A caption wider than the room starts at its
    // left, whatever the alignment, as the page sets it.
    if (inner.width <= 0 || inner.height <= 0)
        return;
    const wxFont font = CPageFonts::PageFont(MakeFont());
    dc.SetFont(font);
    const CPageTextDC::LineMetrics metrics = CPageTextDC::Metrics(font);
    const double width = CPageTextDC::TextWidth(caption, font);
    double x = inner.x;
    if (width < inner.width && HorizontalAlign == 1)
        x += (inner.width - width) / 2;
    else if (width < inner.width && HorizontalAlign == 2)
        x += inner.width - width;
    const int top = inner.y + (inner.height - metrics.Ascent - metrics.Descent) / 2;
    wxDCClipper clip(dc, inner.Intersect(Rect));
    dc.DrawText(caption, static_cast<int>(std::lround(x)), top);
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
    if (Items.IsEmpty())
        return;

    // The buttons from the top-left corner, one gap apart: fixed ones by
    // their size, variable ones where the page floats them (each edge at
    // the pixel nearest its fraction) or, stacked, as wide as the menu.
    std::vector<wxRect> buttons;
    std::vector<VariableButton> laid;
    if (variable)
    {
        laid = VariableButtons();
        for (const VariableButton& button : laid)
        {
            const long long top = vertical ? Rect.y + button.Top : Rect.y;
            if (top > CssMenuMaxExtent)
                break;
            if (vertical)
            {
                buttons.emplace_back(Rect.x, CssMenuClamp(top), Rect.width, button.Height);
                continue;
            }
            const double left = Rect.x + button.Left;
            if (left > CssMenuMaxExtent)
                break;
            const long long from = std::llround(left);
            const long long to = std::llround(left + button.Width);
            buttons.emplace_back(CssMenuClamp(from), CssMenuClamp(top), CssMenuClamp(to - from), button.Height);
        }
    }
    else
    {
        long long x = Rect.x;
        long long y = Rect.y;
        for (const wxSize& size : ButtonSizes())
        {
            buttons.emplace_back(CssMenuClamp(x), CssMenuClamp(y), size.GetWidth(), size.GetHeight());
            if (vertical)
                y += size.GetHeight() + Space;
            else
                x += size.GetWidth() + Space;
            if (x > CssMenuMaxExtent || y > CssMenuMaxExtent)
                break;
        }
    }

    // Shadows first, so that no shadow falls over a neighbour.
    const wxRect own = Rect;
    for (const wxRect& button : buttons)
    {
        Rect = button;
        DrawBoxShadow(dc);
    }
    Rect = own;

    const wxFont page = CPageFonts::PageFont(font);
    const CPageTextDC::LineMetrics metrics = CPageTextDC::Metrics(page);
    for (size_t i = 0; i < buttons.size(); ++i)
    {
        const wxRect& button = buttons[i];
        const bool current = HoverCurrentPage && IsCurrentPage(SplitText(Items[i], 1));
        DrawButton(dc, button, current);
        if (current)
            dc->SetTextForeground(CssMenuOrBlack(TextColorHover));
        dc->SetClippingRegion(Rect);
        if (!variable)
        {
            const wxRect inner(button.x + BorderWidth, button.y + BorderWidth, button.width - 2 * BorderWidth,
                               button.height - 2 * BorderWidth);
            DrawFixedCaption(*dc, SplitText(Items[i], 0), inner);
        }
        else
        {
            // The caption on the line inside the padding, where the page
            // sets it: from the content's left, or aligned in the room a
            // stacked button's full width leaves.
            const VariableButton& laidOut = laid[i];
            const int border = PublishedBorderWidth();
            double x = (vertical ? Rect.x : Rect.x + laidOut.Left) + border + PaddingLeft;
            const double room = button.width - 2.0 * border - PaddingLeft - PaddingRight - laidOut.CaptionWidth;
            if (vertical && HorizontalAlign == 1)
                x += room / 2;
            else if (vertical && HorizontalAlign == 2)
                x += room;
            const long long baseline =
                0LL + button.y + border + PaddingTop + metrics.LineGap / 2 + metrics.Ascent;
            dc->SetFont(page);
            if (!CPageTextPainter::DrawText(*dc, laidOut.Caption, x, CssMenuClamp(baseline)))
                dc->DrawText(laidOut.Caption, static_cast<int>(std::lround(x)),
                             CssMenuClamp(baseline - metrics.Ascent - metrics.LineGap / 2));
        }
        dc->DestroyClippingRegion();
        dc->SetFont(font);
        if (current)
            dc->SetTextForeground(text);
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
