#include "objects/menus/WebTextMenu.h"

#include <wx/dc.h>
#include <wx/font.h>

#include <algorithm>
#include <cmath>

#include "document/ObjectFileRecord.h"
#include "document/ObjectKindRegistry.h"
#include "document/PageView.h"
#include "document/ZelvanDoc.h"
#include "document/ZelvanPageItem.h"
#include "foundation/Geometry.h"
#include "foundation/StringFunctions.h"
#include "foundation/wxSerialize.h"
#include "objects/menus/FlatMenuFit.h"
#include "objects/menus/NavigationBarItemsProperty.h"
#include "platform/PageFonts.h"
#include "platform/PageTextDC.h"
#include "platform/PageTextPainter.h"
#include "platform/TextMeasurer.h"

wxIMPLEMENT_DYNAMIC_CLASS(CWebTextMenu, CWebNavigationBar);

namespace
{
// A new text menu drawn with its tool takes the page's font, and the page's
// text colour for its delimiters.
bool WebTextMenuFirstUse(CZelvanObject* object, CZelvanView* view)
{
    CWebTextMenu* menu = wxDynamicCast(object, CWebTextMenu);
    CPageView* shown = CPageView::Of(view);
    if (!menu || !shown || !shown->GetPageItem())
        return false;
    const CZelvanPage& page = shown->GetPageItem()->Page;
    const wxString fontName = page.FontName.empty() ? menu->FontName : page.FontName;
    const int fontSize = page.FontSize > 0 ? page.FontSize : menu->FontSize;
    const wxColour colour = page.DefaultTextColor.IsOk() ? page.DefaultTextColor : menu->DelimiterColor;
    menu->Initialize(fontName, fontSize, colour, view);
    return true;
}
} // namespace

REGISTER_OBJECT_KIND(CWebTextMenu, 16044, "TextMenu", 25, WebTextMenuFirstUse);

CWebTextMenu::CWebTextMenu()
{
    CommonConstruct();
}

CWebTextMenu::CWebTextMenu(const wxRect& rect)
    : CWebNavigationBar(rect)
{
    CommonConstruct();
}

CWebTextMenu::~CWebTextMenu() = default;

// The text menu's defaults over the bar's.
void CWebTextMenu::CommonConstruct()
{
    Items.Clear();
    Items.Add("Link 1||||");
    Items.Add("Link 2||||");
    Items.Add("Link 3||||");
    Items.Add("Link 4||||");
    RefreshCache = true;
    Layout = 0;
    DelimiterStart = "[";
    DelimiterEnd = "]";
    DelimiterColor = wxColour(0, 0, 0);
    IncludeDelimitersInLink = false;
    UnderlineMode = UnderlineAlways;
    BackgroundMode = 2;
    Space = 2;
    BackgroundPicture = wxImage();
    // The bar marks itself for its button files; a text menu has none.
    AssetsModified = false;
}

void CWebTextMenu::Initialize(const wxString& fontName, int fontSize, const wxColour& textColour, CZelvanView* view)
{
    FontName = fontName;
    FontSize = fontSize;
    RefreshCache = true;
    DelimiterColor = textColour;
    View = view;
    MoveTo(Rect, view);
    Invalidate();
}

wxString CWebTextMenu::GetName()
{
    return "TextMenu";
}

int CWebTextMenu::GetImageIndex()
{
    return 25;
}

int CWebTextMenu::GetHorizontalAlign()
{
    return HorizontalAlign;
}

int CWebTextMenu::GetVerticalAlign()
{
    return VerticalAlign;
}

void CWebTextMenu::GetPreloadImages(wxArrayString&) {}

void CWebTextMenu::IncludeResource(wxArrayString&) {}

// The picture names are emptied and, unlike the bar's, not handed out
// again.
void CWebTextMenu::ResetUniqueName()
{
    ClearImageNames();
}

void CWebTextMenu::ResizeRectTracker() {}

// ---------------------------------------------------------------------------
// Size and drawing

wxFont CWebTextMenu::MakeFont() const
{
    return MakeFlatMenuFont(FontSize, Bold, Italic, UnderlineMode == UnderlineAlways, FontName);
}

wxSize CWebTextMenu::CalculateMinSize()
{
    if (Items.IsEmpty())
        return wxSize(10, 10);
    CTextMeasurer measurer;
    const wxFont font = MakeFont();
    // Widths as the page lays the links out (and the canvas draws them): in
    // the page's font, at their fractional widths.
    wxFont page = CPageFonts::PageFont(font);
    page.SetUnderlined(false);
    const int n = static_cast<int>(Items.GetCount());
    double sumWidth = 0, maxWidth = 0;
    int sumHeight = 0, maxHeight = 0;
    for (const wxString& record : Items)
    {
        const wxString words = DelimiterStart + SplitText(record, 0) + DelimiterEnd;
        const double width = words.empty() ? 0.0 : CPageTextDC::TextWidth(words, page);
        const wxSize extent = measurer.GetTextExtent(words, font);
        sumWidth += width;
        sumHeight += extent.GetHeight();
        maxWidth = std::max(maxWidth, width);
        maxHeight = std::max(maxHeight, extent.GetHeight());
    }
    // Whole pixels, held far below the end of int.
    const auto whole = [](double width) { return static_cast<int>(std::min(std::ceil(width), 1e9)); };
    if (Layout == 1)
        return wxSize(whole(maxWidth) + 2, sumHeight + n + 1);
    // Every link's span has its gap beside it, the last one's too: the
    // browser breaks the row when they do not all fit.
    return wxSize(whole(std::ceil(sumWidth) + static_cast<double>(n) * Space) + 2, maxHeight + 2);
}

void CWebTextMenu::MoveTo(wxRect const& rect, CZelvanView* view)
{
    // The gap is the width of a blank in the menu font; the size needs it.
    Space = CTextMeasurer::TextExtent(" ", MakeFont()).GetWidth();
    if (rect.width != Rect.width || rect.height != Rect.height)
        RefreshCache = true;
    CZelvanObject::MoveTo(FitFlatMenuRect(rect, Rect, CalculateMinSize()), view);
}

void CWebTextMenu::Refit()
{
    RefitFlatMenu(*this, [this]() { return CalculateMinSize(); });
}

void CWebTextMenu::Draw(wxDC* dc)
{
    if (!dc)
        return;
    wxRect r = Rect;
    NormalizeRect(r);

    if (BackgroundMode != 2)
    {
        dc->SetPen(*wxTRANSPARENT_PEN);
        dc->SetBrush(wxBrush(BackgroundColor.IsOk() ? BackgroundColor : *wxWHITE));
        dc->DrawRectangle(r);
        if (BackgroundMode == 1 && !BackgroundImage.empty())
            DrawBackgroundImageEx(dc, r, BackgroundPicture, BackgroundImage);
    }

    // Drawn as the page lays the menu out: in the page's font, each word at
    // its fractional width, with the gaps and line heights the page has.
    const wxFont font = MakeFont();
    // The underline is the link's, drawn apart from the glyphs.
    wxFont page = CPageFonts::PageFont(font);
    page.SetUnderlined(false);
    dc->SetFont(page);
    const int space = CTextMeasurer::TextExtent(" ", font).GetWidth();
    const CPageTextDC::LineMetrics metrics = CPageTextDC::Metrics(page);
    int lineHeight = metrics.Height();
    int top = metrics.LineGap / 2;
    if (Layout == 1)
    {
        const int published = CTextMeasurer::TextExtent("Yy", font).GetHeight();
        if (published > 0)
        {
            lineHeight = published;
            top = (published - metrics.Ascent - metrics.Descent) / 2;
        }
    }
    const auto widthOf = [&](const wxString& words) {
        return words.empty() ? 0.0 : CPageTextDC::TextWidth(words, page);
    };
    const wxColour text = TextColor.IsOk() ? TextColor : *wxBLACK;
    // Delimiters inside the links take the links' colour in the browser.
    const wxColour delimiter =
        IncludeDelimitersInLink ? text : (DelimiterColor.IsOk() ? DelimiterColor : *wxBLACK);
    dc->SetTextForeground(text);
    dc->SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    const double startWidth = widthOf(DelimiterStart);
    const double endWidth = widthOf(DelimiterEnd);
    // Each piece at its fractional place on the baseline, glyphs as the
    // browser paints them; a context without that draws them itself.
    const auto drawAt = [&](const wxString& words, double x, int y, const wxColour& colour) {
        if (!CPageTextPainter::DrawText(*dc, words, page, x, y + top + metrics.Ascent, colour))
        {
            dc->SetTextForeground(colour);
            dc->DrawText(words, static_cast<int>(std::lround(x)), y + top);
        }
    };
    // The browser underlines the link: the label, and the delimiters where
    // they are inside it, not the blanks between the links.
    const bool underline = UnderlineMode == UnderlineAlways;

    dc->SetClippingRegion(r);
    // A horizontal menu aligned right has its gaps before the links. The
    // row of links, each with its gap, is aligned in the box as the page's
    // text-align sets it.
    double first = Layout != 1 && HorizontalAlign == 2 ? space : 0;
    if (Layout != 1 && (HorizontalAlign == 1 || HorizontalAlign == 2))
    {
        double row = 0;
        for (const wxString& record : Items)
            row += startWidth + widthOf(SplitText(record, 0)) + endWidth + space;
        first += HorizontalAlign == 1 ? (r.width - row) / 2 : r.width - row;
    }
    double x = r.x + first;
    int y = r.y;
    for (const wxString& record : Items)
    {
        if (y > r.y + r.height || (Layout != 1 && x > r.x + r.width))
            break;
        const wxString label = SplitText(record, 0);
        double e = 0;
        if (Layout == 1)
        {
            const double width = startWidth + widthOf(label) + endWidth;
            if (HorizontalAlign == 2)
                e = r.width - width;
            else if (HorizontalAlign == 1)
                e = (r.width - width) / 2;
        }
        const double linkStart = x + e + (IncludeDelimitersInLink ? 0.0 : startWidth);
        if (!DelimiterStart.empty())
        {
            drawAt(DelimiterStart, x + e, y, delimiter);
            x += startWidth;
        }
        drawAt(label, x + e, y, text);
        x += widthOf(label);
        if (!DelimiterEnd.empty())
        {
            drawAt(DelimiterEnd, x + e, y, delimiter);
            x += endWidth;
        }
        const double linkEnd = x + e - (IncludeDelimitersInLink ? 0.0 : endWidth);
        if (underline)
            CPageTextPainter::DrawUnderline(*dc, page, linkStart, linkEnd - linkStart, y + top + metrics.Ascent,
                                            text);
        if (Layout == 1)
        {
            y += lineHeight + 1;
            x = r.x;
        }
        else
            x += space;
    }
    dc->DestroyClippingRegion();
    dc->SetFont(wxNullFont);
}

// ---------------------------------------------------------------------------
// Editing, copies and the record

void CWebTextMenu::OnEditProperties()
{
    wxNavigationBarItemsProperty::EditMenuItems(*this, Items, [this]() { Refit(); });
}

CZelvanObject* CWebTextMenu::Clone(CZelvanDoc* document, CZelvanPageItem* item)
{
    CWebTextMenu* copy = new CWebTextMenu(Rect);
    CloneBaseMembers(copy);
    copy->Items = Items;
    copy->FontName = FontName;
    copy->FontSize = FontSize;
    copy->Bold = Bold;
    copy->Italic = Italic;
    copy->UnderlineMode = UnderlineMode;
    copy->Layout = Layout;
    copy->TextColor = TextColor;
    copy->HoverTextColor = HoverTextColor;
    copy->ReservedNumber = ReservedNumber;
    copy->ReservedFlag = ReservedFlag;
    copy->ReservedText = ReservedText;
    copy->DelimiterStart = DelimiterStart;
    copy->DelimiterEnd = DelimiterEnd;
    copy->IncludeDelimitersInLink = IncludeDelimitersInLink;
    copy->DelimiterColor = DelimiterColor;
    copy->ResetUniqueName();
    return PlaceClone(copy, document, item);
}

// The navigation bar's record, then the delimiters, the switch, second
// copies of bold and italic (which win on reading), the underline mode and
// the delimiter colour.
bool CWebTextMenu::Serialize(wxSerialize& archive)
{
    if (!CWebNavigationBar::Serialize(archive))
        return false;
    const bool storing = archive.IsStoring();
    auto item = [&](auto& field) { archive.Transfer(field); };
    item(DelimiterStart);
    item(DelimiterEnd);
    item(IncludeDelimitersInLink);
    item(Bold);
    item(Italic);
    item(UnderlineMode);
    SerializeColor(archive, DelimiterColor);
    if (!storing)
        BackgroundPicture = wxImage();
    return archive.IsOk();
}

void CWebTextMenu::SerializeFileContents(wxSerialize&) {}

bool CWebTextMenu::UseDIV()
{
    return false;
}

wxString CWebTextMenu::GetDocumentReadyScript()
{
    return wxString();
}
