#include "objects/forms/WebCombobox.h"

#include <wx/dc.h>
#include <wx/font.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "document/ObjectKindRegistry.h"
#include "document/PageView.h"
#include "document/PropertyDialogs.h"
#include "document/ZelvanDoc.h"
#include "document/ZelvanPageItem.h"
#include "foundation/ArchiveVersion.h"
#include "foundation/FileVersions.h"
#include "foundation/Geometry.h"
#include "foundation/StringFunctions.h"
#include "foundation/wxSerialize.h"
#include "objects/forms/FormFieldLook.h"
#include "objects/forms/NativeLook.h"
#include "platform/PageFonts.h"
#include "platform/PageTextDC.h"
#include "platform/PageTextPainter.h"
#include "platform/TextMeasurer.h"

wxIMPLEMENT_DYNAMIC_CLASS(CWebCombobox, CZelvanObject);

REGISTER_OBJECT_KIND(CWebCombobox, 16009, "Combobox", 13, nullptr);

namespace
{
// Items beyond this are not drawn: a list box shows a few rows only.
constexpr size_t WebComboboxMaxDrawnItems = 1000;

// The browser's scroll bar of a list box: as wide as each arrow's button is
// long, a light track, solid arrows, and a round-ended thumb 3 pixels in
// from the track's sides and from the start of its room, never shorter
// than its least length.
constexpr int ListBoxScrollBar = 15;
constexpr int ListBoxThumbInset = 3;
constexpr int ListBoxLeastThumb = 17;
const wxColour ListBoxScrollTrack(252, 252, 252);
const wxColour ListBoxScrollInk(139, 139, 139);

// Paints the scroll bar into bar; visible and total are the list's shown
// and whole heights as the browser has them. The thumb shows only while
// the items overflow.
void ListBoxScrollBarDraw(wxDC& dc, const wxRect& bar, int visible, long long total)
{
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(ListBoxScrollTrack));
    dc.DrawRectangle(bar);
    dc.SetBrush(wxBrush(ListBoxScrollInk));
    // Each arrow: rows one to nine pixels wide, its point 6 pixels in from
    // the bar's top, or 7 from its bottom.
    const int middle = bar.x + ListBoxScrollBar / 2;
    for (int row = 0; row < 5; ++row)
    {
        dc.DrawRectangle(middle - row, bar.y + 6 + row, 2 * row + 1, 1);
        dc.DrawRectangle(middle - row, bar.GetBottom() - 7 - row, 2 * row + 1, 1);
    }
    if (total <= visible || visible <= 0)
        return;
    const int room = visible - 2 * ListBoxScrollBar - 2 * ListBoxThumbInset;
    const int length =
        std::max(ListBoxLeastThumb, static_cast<int>(std::lround(room * static_cast<double>(visible) / total)));
    if (room <= 0 || length > room)
        return;
    const wxRect thumb(bar.x + ListBoxThumbInset, bar.y + ListBoxScrollBar + ListBoxThumbInset,
                       bar.width - 2 * ListBoxThumbInset, length);
    dc.DrawRoundedRectangle(thumb, thumb.width / 2.0);
}
} // namespace

CWebCombobox::CWebCombobox()
{
    CommonConstruct();
}

CWebCombobox::CWebCombobox(const wxRect& rect)
    : CWebFormField(rect)
{
    CommonConstruct();
}

CWebCombobox::~CWebCombobox() = default;

void CWebCombobox::CommonConstruct()
{
    static_cast<CFieldValidation&>(*this) = CFieldValidation();
    static_cast<CFormFieldLook&>(*this) = CFormFieldLook();
    items.Clear();
    visibleRows = 1;
    type = TypeCombobox;
    multiSelect = false;
    disallowFirstChoice = false;

    SetBaseDefaults(*this);
    BorderStyle = 3;
}

CWebCombobox::Item CWebCombobox::ReadItem(const wxString& record)
{
    Item item;
    item.text = SplitText(record, 0);
    if (CountItemFields(record) != 3)
        return item;
    item.value = SplitText(record, 1);
    item.selected = SplitText(record, 2) == "Yes";
    return item;
}

wxString CWebCombobox::GetName()
{
    return "Combobox";
}

int CWebCombobox::GetImageIndex()
{
    return 13;
}

// ---------------------------------------------------------------------------
// Drawing and size

void CWebCombobox::Draw(wxDC* dc)
{
    if (!dc)
        return;
    wxRect r = Rect;
    NormalizeRect(r);
    const wxRect box = r;
    DrawBoxShadow(dc);

    DrawBox(*this, dc, r, false);

    // A drop-down list shows the browser's small arrow at its right, in the
    // middle; a list box shows its scroll bar.
    const bool dropDown = type != TypeListbox;
    if (dropDown && r.width >= ButtonStripWidth && r.height > 0)
    {
        const int right = r.GetRight() - 2;
        const int middle = r.y + r.height / 2;
        const wxPoint arrow[] = {wxPoint(right - 8, middle - 2), wxPoint(right - 4, middle + 2),
                                 wxPoint(right, middle - 2)};
        dc->SetPen(wxPen(GetTextColor(), 2));
        dc->DrawLines(3, arrow);
    }

    // The browser's list puts its text 4 pixels in, the shown entry of a
    // drop-down list in the middle, up to the arrow.
    const wxRect textRect(r.x + 3, r.y, r.width - 3 - (dropDown ? ArrowRoom : 0), r.height);
    std::unique_ptr<wxFont> font = MakeFont(*this);
    dc->SetFont(*font);
    dc->SetTextForeground(GetTextColor());
    dc->SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    if (type == TypeListbox)
    {
        DrawListRows(*dc, *font, r, box.height - 2 * BrowserBorderWidth());
        dc->SetFont(wxNullFont);
        return;
    }
    wxString text;
    if (!items.IsEmpty())
        text = ReadItem(items[0]).text;
    if (textRect.width > 0 && textRect.height > 0)
    {
        dc->SetClippingRegion(textRect);
        // The browser centres the choice's line, with a pixel above and
        // below it, in the box inside the border, a spare half pixel going
        // above it; a box lower than that has the line at its top.
        const wxFont page = CPageFonts::PageFont(*font);
        const CPageTextDC::LineMetrics metrics = CPageTextDC::Metrics(page);
        const int inner = box.height - 2 * BrowserBorderWidth();
        const int offset = std::max(0, inner - metrics.Height() - 2 + 1) / 2;
        const int baseline = box.y + BrowserBorderWidth() + offset + 1 + metrics.LineGap / 2 + metrics.Ascent;
        if (!CPageTextPainter::DrawText(*dc, text, page, textRect.x, baseline, GetTextColor()))
            dc->DrawLabel(text, textRect, wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL);
        dc->DestroyClippingRegion();
    }
    dc->SetFont(wxNullFont);
}

int CWebCombobox::BrowserBorderWidth()
{
    return GetBorderStyle() != 0 ? std::max(0, GetBorderWidth()) : 0;
}

void CWebCombobox::DrawListRows(wxDC& dc, const wxFont& font, const wxRect& r, int visible)
{
    if (r.width <= 0 || r.height <= 0)
        return;
    // The browser's list box gives each item a row at least 1.2 of the font
    // size high (kept to its layout unit, a 64th of a pixel) with a pixel
    // below it, and puts the text 2 pixels in.
    const wxFont page = CPageFonts::PageFont(font);
    const CPageTextDC::LineMetrics metrics = CPageTextDC::Metrics(page);
    const double size = page.GetFractionalPointSize() * 96.0 / 72.0;
    const double least = std::floor(size * 1.2 * 64) / 64;
    const double pitch = std::max<double>(metrics.Height(), least) + 1;
    dc.SetClippingRegion(r);
    const size_t count = std::min(items.GetCount(), WebComboboxMaxDrawnItems);
    for (size_t i = 0; i < count; ++i)
    {
        const double top = r.y + i * pitch;
        if (top > r.GetBottom())
            break;
        const wxString text = ReadItem(items[i]).text;
        const int baseline = static_cast<int>(std::lround(top)) + metrics.LineGap / 2 + metrics.Ascent;
        if (!CPageTextPainter::DrawText(dc, text, page, r.x + 2, baseline, GetTextColor()))
            dc.DrawText(text, r.x + 2, static_cast<int>(std::lround(top)));
    }
    // The scroll bar at the right, over the rows, inside the border; the
    // thumb's length from the list's heights as the browser has them.
    const wxRect bar(r.GetRight() + 1 - ListBoxScrollBar, r.y, ListBoxScrollBar, r.height);
    ListBoxScrollBarDraw(dc, bar, visible, std::llround(items.GetCount() * pitch));
    dc.DestroyClippingRegion();
}

int CWebCombobox::GetCharHeight()
{
    std::unique_ptr<wxFont> font = MakeFont(*this);
    CTextMeasurer measurer;
    if (!measurer.IsOk())
        return 0;
    measurer.GetDC()->SetFont(*font);
    return measurer.GetDC()->GetCharHeight();
}

int CWebCombobox::GetMinimumHeight()
{
    const int height = GetCharHeight();
    int minimum = BorderStyle != 0 ? height + 2 * GetBorderWidth() + 4 : height + 6;
    if (type == TypeListbox)
        minimum *= 2;
    return minimum;
}

void CWebCombobox::MoveTo(wxRect const& rect, CZelvanView* view)
{
    wxRect moved = rect;
    moved.height = std::max(moved.height, GetMinimumHeight());
    CZelvanObject::MoveTo(moved, view);
    UpdateVisibleRows();
}

// The rows follow the height when the box is sized, not when it is drawn:
// drawing a page leaves the site as it is.
void CWebCombobox::UpdateVisibleRows()
{
    const int charHeight = GetCharHeight();
    if (charHeight <= 0)
        return;
    wxRect r = Rect;
    NormalizeRect(r);
    int inner = r.height;
    if (BorderRadius == 0 && GetBorderStyle() != 0 && GetBorderWidth() > 0)
        inner -= 2 * GetBorderWidth() + 1;
    visibleRows = std::max(0, inner - 2 * GetBorderWidth()) / charHeight;
}

void CWebCombobox::OnEditProperties()
{
    if (!CPropertyDialogs::EditComboboxItems)
        return;
    wxArrayString edited = items;
    if (!CPropertyDialogs::EditComboboxItems(edited))
        return;
    items = edited;
    MoveTo(Rect, View);
    Invalidate();
    if (Document)
        Document->SetModified(PageItem);
    if (PageItem)
        PageItem->Page.CheckPoint();
}

void CWebCombobox::OnEditHTML() {}

// ---------------------------------------------------------------------------
// Copies

CZelvanObject* CWebCombobox::Clone(CZelvanDoc* document, CZelvanPageItem* item)
{
    CWebCombobox* copy = new CWebCombobox(Rect);
    CloneBaseMembers(copy);
    CopyFieldTo(*copy);
    copy->multiSelect = multiSelect;
    copy->visibleRows = visibleRows;
    copy->type = type;
    copy->items = items;
    copy->disallowFirstChoice = disallowFirstChoice;
    copy->Events = Events;
    return PlaceClone(copy, document, item);
}

// ---------------------------------------------------------------------------
// The record: the base record, the items, the field's settings with second
// copies of some base fields (which win on reading), the validation
// settings, and from a later version the bubble look and the mode.

bool CWebCombobox::Serialize(wxSerialize& archive)
{
    if (!CZelvanObject::Serialize(archive))
        return false;
    const bool storing = archive.IsStoring();
    auto item = [&](auto& field) { archive.Transfer(field); };

    SerializeStringArray(archive, items);
    item(inputName);
    item(visibleRows);
    item(type);
    item(multiSelect);
    SerializeFontAndColors(archive);
    item(TabIndex);
    item(disallowFirstChoice);
    item(required);
    item(errorText);
    bool obsolete = false;
    item(obsolete);
    item(disabled);
    item(title);
    SerializeBorder(archive);
    obsolete = false;
    item(obsolete);

    if (storing || GetArchiveBodyVersion(archive) >= BodyVersionComboboxValidation)
    {
        SerializeBubbleStyle(archive);
        item(validationMode);
    }
    if (!storing)
        backgroundImageCache = wxImage();
    return archive.IsOk();
}
