#include "objects/forms/WebTextArea.h"

#include <wx/dc.h>
#include <wx/intl.h>
#include <wx/settings.h>

#include <memory>

#include "document/ObjectKindRegistry.h"
#include "foundation/ArchiveVersion.h"
#include "foundation/FileVersions.h"
#include "foundation/Geometry.h"
#include "foundation/wxSerialize.h"
#include "objects/text/PageTextLines.h"
#include "platform/PageFonts.h"
#include "platform/PageTextDC.h"
#include "platform/PageTextPainter.h"

#include <algorithm>
#include <cmath>
#include <vector>

wxIMPLEMENT_DYNAMIC_CLASS(CWebTextArea, CZelvanObject);

REGISTER_OBJECT_KIND(CWebTextArea, 16006, "TextArea", 12, nullptr);

CWebTextArea::CWebTextArea()
{
    CommonConstruct();
}

CWebTextArea::CWebTextArea(const wxRect& rect)
    : CWebFormField(rect)
{
    CommonConstruct();
}

CWebTextArea::~CWebTextArea() = default;

void CWebTextArea::CommonConstruct()
{
    static_cast<CFormFieldLook&>(*this) = CFormFieldLook();
    static_cast<CFieldValidation&>(*this) = CFieldValidation();
    static_cast<CTextValidation&>(*this) = CTextValidation();
    matchErrorText = _("Values must be identical");

    rows = 1;
    columns = 1;
    readOnly = false;

    SetBaseDefaults(*this);
    BorderStyle = 3;
    HorizontalAlign = 0;
}

wxString CWebTextArea::GetName()
{
    return "TextArea";
}

int CWebTextArea::GetImageIndex()
{
    return 12;
}

// ---------------------------------------------------------------------------
// Drawing: border and background as the edit box's, and the text from the
// top, wrapped as the browser wraps it.

void CWebTextArea::Draw(wxDC* dc)
{
    if (!dc)
        return;
    wxRect r = Rect;
    NormalizeRect(r);
    DrawBoxShadow(dc);
    if (!DrawBox(*this, dc, r, false))
        return;

    std::unique_ptr<wxFont> font = MakeFont(*this);
    dc->SetFont(*font);
    dc->SetTextForeground(GetTextColor());
    dc->SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc->SetClippingRegion(r);
    DrawWrappedText(*dc, *font, r);
    dc->SetFont(wxNullFont);
    dc->DestroyClippingRegion();
}

namespace
{
// A line of the text area's value as the browser wraps it.
struct TextAreaLine
{
    wxString Text;
    double Width = 0;
};

// The lines of the text for the width: its own line breaks kept, each of
// its paragraphs broken as a page's text is.
std::vector<TextAreaLine> TextAreaLines(const wxString& value, const wxFont& page, double width, size_t most)
{
    wxString text = value;
    text.Replace("\r\n", "\n");
    text.Replace("\r", "\n");
    std::vector<TextAreaLine> lines;
    size_t from = 0;
    while (from <= text.length() && lines.size() < most)
    {
        size_t end = text.find('\n', from);
        if (end == wxString::npos)
            end = text.length();
        const wxString paragraph = text.Mid(from, end - from);
        from = end + 1;
        std::vector<double> ends;
        if (!paragraph.empty() && !CPageTextDC::PrefixWidths(paragraph, page, ends))
            ends.clear();
        if (ends.size() != paragraph.length())
        {
            TextAreaLine line;
            line.Text = paragraph;
            lines.push_back(line);
            continue;
        }
        auto endOf = [&](long i) { return i < 0 ? 0.0 : ends[static_cast<size_t>(i)]; };
        const long length = static_cast<long>(paragraph.length());
        long start = 0;
        do
        {
            // The next line as a page's text breaks; a word wider than the
            // box is broken where it reaches the edge (a character at least)
            // and the rest of it starts the next line.
            std::vector<double> rest;
            for (long i = start; i < length; ++i)
                rest.push_back(endOf(i) - endOf(start - 1));
            const CPageTextLines::Break b =
                CPageTextLines::BreakText(paragraph.Mid(static_cast<size_t>(start)), rest, width, width).front();
            long end = start + b.End;
            double lineWidth = b.Width;
            if (b.Width > width)
            {
                end = start;
                while (end + 1 < length && paragraph[static_cast<size_t>(end + 1)] != ' ' &&
                       endOf(end + 1) - endOf(start - 1) <= width)
                    ++end;
                lineWidth = endOf(end) - endOf(start - 1);
            }
            TextAreaLine line;
            line.Text = paragraph.Mid(static_cast<size_t>(start), static_cast<size_t>(std::max(0L, end - start + 1)));
            line.Text.Trim(true);
            line.Width = lineWidth;
            lines.push_back(line);
            start = std::max(end + 1, start + 1);
        } while (start < length && lines.size() < most);
    }
    return lines;
}
} // namespace

void CWebTextArea::DrawWrappedText(wxDC& dc, const wxFont& font, const wxRect& r)
{
    // The browser wraps the text at the box's inner width as it wraps a
    // page's text, in the page's face and size; text taller than the box
    // gets a scroll bar and is wrapped beside it.
    const wxFont page = CPageFonts::PageFont(font);
    const CPageTextDC::LineMetrics metrics = CPageTextDC::Metrics(page);
    const int pitch = std::max(1, metrics.Height());
    const int inner = r.width + 1;
    const size_t most = static_cast<size_t>(r.height / pitch + 2);
    std::vector<TextAreaLine> lines = TextAreaLines(value, page, inner, most);
    int width = inner;
    if (static_cast<long long>(lines.size()) * pitch > r.height + 1 && inner > BrowserScrollBar)
    {
        width = inner - BrowserScrollBar;
        lines = TextAreaLines(value, page, width, most);
    }
    int top = r.y;
    for (const TextAreaLine& line : lines)
    {
        if (top > r.GetBottom())
            break;
        double x = r.x;
        if (HorizontalAlign == 1)
            x += std::max(0.0, (width - line.Width) / 2);
        else if (HorizontalAlign == 2)
            x += std::max(0.0, width - line.Width);
        const int baseline = top + metrics.LineGap / 2 + metrics.Ascent;
        if (!line.Text.empty() && !CPageTextPainter::DrawText(dc, line.Text, page, x, baseline, GetTextColor()))
            dc.DrawText(line.Text, static_cast<int>(std::lround(x)), top);
        top += pitch;
    }
}

// ---------------------------------------------------------------------------
// Copies

CZelvanObject* CWebTextArea::Clone(CZelvanDoc* document, CZelvanPageItem* item)
{
    CWebTextArea* copy = new CWebTextArea(Rect);
    CloneBaseMembers(copy);
    CopyFieldTo(*copy);
    copy->rows = rows;
    copy->columns = columns;
    copy->readOnly = readOnly;
    copy->Style = Style;
    static_cast<CTextValidation&>(*copy) = static_cast<const CTextValidation&>(*this);
    copy->Events = Events;
    return PlaceClone(copy, document, item);
}

// ---------------------------------------------------------------------------
// The record: the base record, the field's settings with second copies of
// some base fields (which win on reading), the validation settings, and
// from a later version the validation mode and the bubble look.

bool CWebTextArea::Serialize(wxSerialize& archive)
{
    if (!CZelvanObject::Serialize(archive))
        return false;
    const bool storing = archive.IsStoring();
    auto item = [&](auto& field) { archive.Transfer(field); };

    item(inputName);
    item(value);
    item(rows);
    item(columns);
    SerializeFontAndColors(archive);
    SerializeBorder(archive);
    item(TabIndex);
    SerializeTextChecks(archive, *this, *this, readOnly);

    if (storing || GetArchiveBodyVersion(archive) >= BodyVersionTextAreaBubble)
    {
        item(validationMode);
        SerializeBubbleStyle(archive);
    }
    else
        HorizontalAlign = 0;
    if (!storing)
        backgroundImageCache = wxImage();
    return archive.IsOk();
}
