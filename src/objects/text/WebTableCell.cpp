#include "objects/text/WebTableCell.h"

#include "document/PageView.h"
#include "document/ZelvanDoc.h"
#include "foundation/ArchivedBounds.h"
#include "foundation/UrlFunctions.h"
#include "foundation/wxSerialize.h"
#include "html/HtmlRichTextCtrl.h"
#include "objects/text/WebTable.h"
#include "platform/TextMeasurer.h"

#include <algorithm>
#include <cmath>

wxIMPLEMENT_DYNAMIC_CLASS(CWebTableCell, CWebText);

namespace
{
// The width a text is measured at to learn its size without a wrapped line.
constexpr int WebTableCellWidestWidth = 100000;

// The text measurer's kind of surface, which does not change while the
// program runs.
const CRecordedTextDrawing::Surface& WebTableCellMeasuringSurface()
{
    static const CRecordedTextDrawing::Surface measuring = [] {
        CTextMeasurer measurer;
        return measurer.IsOk() ? CRecordedTextDrawing::SurfaceOf(*measurer.GetDC()) : CRecordedTextDrawing::Surface();
    }();
    return measuring;
}

// A cell's text that shows nothing: at most one paragraph, not a list item,
// of plain runs without links that hold no text or one space. Its base style
// (which a read cell has and a drawn one had not) makes no difference.
bool WebTableCellShowsNoText(wxRichTextBuffer& buffer)
{
    const wxRichTextObjectList& paragraphs = buffer.GetChildren();
    if (paragraphs.GetCount() > 1)
        return false;
    wxString text;
    for (wxRichTextObject* child : paragraphs)
    {
        auto* paragraph = wxDynamicCast(child, wxRichTextParagraph);
        if (!paragraph || paragraph->GetAttributes().HasBulletStyle())
            return false;
        for (wxRichTextObject* run : paragraph->GetChildren())
        {
            auto* plain = wxDynamicCast(run, wxRichTextPlainText);
            if (!plain || plain->GetAttributes().HasURL())
                return false;
            text << plain->GetText();
        }
    }
    return text.empty() || text == " ";
}

// The cell's HTML with each run of n >= 2 blanks of the text as n - 1
// non-breaking spaces and a blank, so that the cell shows them all. The
// markup's blanks stay as they are: those inside a tag and those that
// indent a line of the writer's (before a list's items), which the browser
// drops there but would show as spaces once non-breaking.
wxString WebTableCellKeptSpaces(const wxString& html)
{
    wxString kept;
    kept.reserve(html.length());
    bool inTag = false;
    bool lineStart = true;
    for (auto it = html.begin(); it != html.end();)
    {
        const wxUniChar c = *it;
        if (inTag || c != ' ')
        {
            if (c == '<')
                inTag = true;
            else if (c == '>')
                inTag = false;
            lineStart = c == '\n' || c == '\r';
            kept << c;
            ++it;
            continue;
        }
        size_t blanks = 0;
        for (; it != html.end() && *it == ' '; ++it)
            ++blanks;
        if (!lineStart)
            for (size_t i = 1; i < blanks; ++i)
                kept << "&nbsp;";
        kept << wxString(' ', lineStart ? blanks : 1);
        lineStart = false;
    }
    return kept;
}
// The height of the cell's text as the canvas aligns it: laid out at the
// width inside its padding, held to the height there.
int WebTableCellLinesHeight(CWebTableCell& cell)
{
    const wxRect inner = cell.GetInnerRect(cell.Rect);
    if (inner.width <= 0 || inner.height <= 0)
        return 0;
    wxSize need;
    if (!cell.MeasureKnown(inner.width, need) && !cell.CalculateKeptMinSize(inner.width, need))
    {
        CTextMeasurer measurer;
        if (!measurer.IsOk())
            return 0;
        need = cell.MeasureAt(measurer.GetDC(), inner.width);
    }
    return std::clamp(need.y - 2 * cell.m_padding, 0, inner.height);
}
} // namespace

const wxString WebTableDefaultCellHtml =
    "<font style=\"font-size:13px\" color=\"#000000\" face=\"Arial\">&nbsp;</font>";

CWebTableCell::CWebTableCell()
{
    CommonConstruct();
}

CWebTableCell::CWebTableCell(const wxRect& rect)
    : CWebText(rect)
{
    CommonConstruct();
}

CWebTableCell::~CWebTableCell() = default;

void CWebTableCell::CommonConstruct()
{
    m_table = nullptr;
    m_width = 0;
    m_height = 0;
    m_colSpan = 1;
    m_rowSpan = 1;
    m_borderColor = wxColour(192, 192, 192);
    m_insideCellHtml.clear();
    BorderStyle = 0;
}

void CWebTableCell::OnEditProperties() {}

wxColour CWebTableCell::GetDocumentBackgroundColor()
{
    if (m_table)
        return m_table->GetFillColor();
    return CWebText::GetDocumentBackgroundColor();
}

bool CWebTableCell::OnKeyDown(unsigned int keyCode, unsigned int repeat, unsigned int flags)
{
    return m_table ? m_table->OnKeyDown(keyCode, repeat, flags) : false;
}

// ---------------------------------------------------------------------------
// Position in the grid

int CWebTableCell::GetColumn()
{
    if (!m_table)
        return -1;
    for (int c = 0; c < static_cast<int>(m_table->m_cells.size()); ++c)
        for (const CTableEntry& entry : m_table->m_cells[c])
            if (entry.cell == this)
                return c;
    return -1;
}

int CWebTableCell::GetRow()
{
    if (!m_table)
        return -1;
    for (const std::vector<CTableEntry>& column : m_table->m_cells)
        for (int r = 0; r < static_cast<int>(column.size()); ++r)
            if (column[r].cell == this)
                return r;
    return -1;
}

int CWebTableCell::GetWidth()
{
    double width = Rect.width;
    if (m_table && m_colSpan >= 2)
    {
        const int column = GetColumn();
        const int columns = static_cast<int>(m_table->m_cells.size());
        const int last = column < 0 ? column : static_cast<int>(std::min<long long>(
                                                   static_cast<long long>(column) + m_colSpan - 1, columns - 1));
        for (int c = column + 1; column >= 0 && c <= last; ++c)
            if (CWebTableCell* cell = m_table->GetCell(c, 0))
                width += cell->m_width;
    }
    return WebTableToInt(width);
}

void CWebTableCell::SetBackgroundImage(wxString& name)
{
    if (name.IsSameAs(BackgroundImage, false))
        return;
    BackgroundImage = name;
    m_backgroundImage = wxImage();
    AssetsModified = true;
}

// ---------------------------------------------------------------------------
// Size

void CWebTableCell::MoveTo(wxRect const& rect, CZelvanView* view)
{
    if (InPlaceEditing || m_html.empty())
    {
        CWebText::MoveTo(rect, view);
        if (InPlaceEditing && m_table)
            m_table->OnCellSizeChanged(this);
        return;
    }

    wxSize need;
    if (wxDC* resizing = m_table ? m_table->m_resizeDC : nullptr)
        need = MeasureInResize(resizing, rect.width);
    else if (!MeasureKnown(rect.width, need) && !CalculateKeptMinSize(rect.width, need))
    {
        CTextMeasurer measurer;
        need = MeasureAt(measurer.GetDC(), rect.width);
    }
    wxRect moved = Rect;
    if (rect.width < need.x + 2)
        moved.width = need.x + 2;
    else
    {
        moved.x = rect.x;
        moved.width = rect.width;
    }
    if (rect.height < need.y)
        moved.height = need.y;
    else
    {
        moved.y = rect.y;
        moved.height = rect.height;
    }
    // The rectangle measured here is not the one drawn (the table sets that
    // as it draws): the drawing lays the text out again when the size it
    // was laid out for changes, and measuring leaves the layout marked
    // out of date when it changed it.
    Rect = moved;
}

// ---------------------------------------------------------------------------
// Measuring

bool CWebTableCell::SameText() const
{
    const UnwrappedText& u = m_unwrapped;
    if (!u.Known || u.Padding != m_padding || u.Scales[0] != Buffer().GetScale()
        || u.Scales[1] != Buffer().GetFontScale() || u.Scales[2] != Buffer().GetDimensionScale()
        || u.Margins[0] != Buffer().GetLeftMargin() || u.Margins[1] != Buffer().GetRightMargin()
        || u.Margins[2] != Buffer().GetTopMargin() || u.Margins[3] != Buffer().GetBottomMargin())
        return false;
    const wxRichTextObjectList& paragraphs = Buffer().GetChildren();
    if (paragraphs.GetCount() != u.Runs.size() || u.Attributes.size() < 3)
        return false;
    if (!(u.Attributes[0] == Buffer().GetBasicStyle()) || !(u.Attributes[1] == Buffer().GetDefaultStyle())
        || !(u.Attributes[2] == Buffer().GetAttributes()))
        return false;
    size_t attribute = 3, text = 0, paragraph = 0;
    for (wxRichTextObject* child : paragraphs)
    {
        auto* p = wxDynamicCast(child, wxRichTextParagraph);
        if (!p || p->GetChildCount() != u.Runs[paragraph++] || attribute >= u.Attributes.size()
            || !(u.Attributes[attribute++] == p->GetAttributes()))
            return false;
        for (wxRichTextObject* run : p->GetChildren())
        {
            auto* plain = wxDynamicCast(run, wxRichTextPlainText);
            if (!plain || attribute >= u.Attributes.size() || text >= u.Texts.size()
                || !(u.Attributes[attribute++] == plain->GetAttributes()) || u.Texts[text++] != plain->GetText())
                return false;
        }
    }
    return attribute == u.Attributes.size() && text == u.Texts.size();
}

bool CWebTableCell::TakeText()
{
    // Read only: the text's content stays known.
    const wxRichTextBuffer& text = static_cast<const CWebTableCell&>(*this).Buffer();
    UnwrappedText u;
    u.Padding = m_padding;
    u.Scales[0] = text.GetScale();
    u.Scales[1] = text.GetFontScale();
    u.Scales[2] = text.GetDimensionScale();
    u.Margins[0] = text.GetLeftMargin();
    u.Margins[1] = text.GetRightMargin();
    u.Margins[2] = text.GetTopMargin();
    u.Margins[3] = text.GetBottomMargin();
    u.Attributes.push_back(text.GetBasicStyle());
    u.Attributes.push_back(text.GetDefaultStyle());
    u.Attributes.push_back(text.GetAttributes());
    for (wxRichTextObject* child : text.GetChildren())
    {
        auto* p = wxDynamicCast(child, wxRichTextParagraph);
        if (!p)
            return false;
        u.Runs.push_back(p->GetChildCount());
        u.Attributes.push_back(p->GetAttributes());
        for (wxRichTextObject* run : p->GetChildren())
        {
            auto* plain = wxDynamicCast(run, wxRichTextPlainText);
            if (!plain)
                return false;
            u.Attributes.push_back(plain->GetAttributes());
            u.Texts.push_back(plain->GetText());
        }
    }
    u.Known = true;
    m_unwrapped = std::move(u);
    return true;
}

wxSize CWebTableCell::UseKnownSize(const wxSize& size)
{
    // Nothing is laid out: the next drawing keeps the layout it has when
    // that was made for its rectangle.
    m_textHeight = size.y;
    return size;
}

bool CWebTableCell::MeasureKnown(int width, wxSize& size)
{
    const CRecordedTextDrawing::Surface& measuring = WebTableCellMeasuringSurface();
    if (!measuring.Kind || width <= 0 || width > WebTableCellWidestWidth || !m_unwrapped.Known
        || m_unwrapped.Least <= 0 || width < m_unwrapped.Least || m_unwrapped.Surface != measuring || !SameText())
        return false;
    size = UseKnownSize(m_unwrapped.Widest);
    return true;
}

wxSize CWebTableCell::MeasureAt(wxDC* dc, int width)
{
    if (!dc || width <= 0 || width > WebTableCellWidestWidth)
        return CalculateMinSize(dc, width);
    const CRecordedTextDrawing::Surface surface = CRecordedTextDrawing::SurfaceOf(*dc);
    // Learns the size with no line wrapped anew; false when the text is not
    // plain runs.
    const auto learn = [&] {
        m_unwrapped = UnwrappedText();
        if (!TakeText())
        {
            m_unwrapped = UnwrappedText();
            return false;
        }
        m_unwrapped.Surface = surface;
        m_unwrapped.Widest = CalculateMinSize(dc, WebTableCellWidestWidth);
        return true;
    };
    // What was learnt is used only for the text it was learnt from: looked
    // at where it would give the size, or is about to be added to (a text
    // that wraps at every width measured never is).
    bool same = false;
    if (!m_unwrapped.Known || m_unwrapped.Surface != surface)
    {
        if (!learn())
            return CalculateMinSize(dc, width);
        same = true;
    }
    else if (m_unwrapped.Least > 0 && width >= m_unwrapped.Least)
    {
        if (SameText())
            return UseKnownSize(m_unwrapped.Widest);
        if (!learn())
            return CalculateMinSize(dc, width);
        same = true;
    }
    // A wrapped line makes the text taller: the same size as at the widest
    // width means that no line wraps, and none does at any greater width.
    wxSize size = CalculateMinSize(dc, width);
    if (size == m_unwrapped.Widest && (m_unwrapped.Least <= 0 || width < m_unwrapped.Least) && !same && !SameText())
    {
        if (!learn())
            return CalculateMinSize(dc, width);
        size = CalculateMinSize(dc, width);
    }
    if (size == m_unwrapped.Widest && (m_unwrapped.Least <= 0 || width < m_unwrapped.Least))
        m_unwrapped.Least = width;
    return size;
}

wxSize CWebTableCell::MeasureInResize(wxDC* dc, int width)
{
    const bool resizing = m_table && m_table->m_resizeDC && dc == m_table->m_resizeDC;
    if (resizing && m_resizeMeasured == m_table->m_resizeCount && m_resizeWidth == width)
        return UseKnownSize(m_resizeSize);
    // A width the text keeps a measure for on the measuring kind of surface
    // gives it without more.
    const bool measuring = dc && WebTableCellMeasuringSurface().Kind
        && CRecordedTextDrawing::SurfaceOf(*dc) == WebTableCellMeasuringSurface();
    wxSize size;
    if (!measuring || !CalculateKeptMinSize(width, size))
        size = MeasureAt(dc, width);
    if (resizing)
    {
        m_resizeMeasured = m_table->m_resizeCount;
        m_resizeWidth = width;
        m_resizeSize = size;
    }
    return size;
}

// ---------------------------------------------------------------------------
// Editing

void CWebTableCell::OnOpen(CZelvanView* view)
{
    if (Buffer().GetOwnRange().GetLength() <= 0 || Buffer().GetText().empty())
        CWebText::Initialize(" ", view);
    const bool onlyBlank = WebTableCellShowsNoText(Buffer());
    // The window the editor opens in (none once it is open).
    CPageView* pageView = CPageView::Of(view);
    wxWindow* parent = pageView ? pageView->TextEditorParent() : nullptr;
    CWebText::OnOpen(view);
    if (!onlyBlank || !parent)
        return;
    // The blank that keeps an empty cell's line is not the user's text:
    // typing goes in before it. After it, the text would start with a blank
    // the canvas shows and the browser drops.
    for (wxWindow* child : parent->GetChildren())
    {
        auto* editor = wxDynamicCast(child, CHtmlRichTextCtrl);
        if (editor && editor->m_pObject == this)
            editor->SetInsertionPoint(0);
    }
}

void CWebTableCell::OnEditHTML()
{
    EditHTML();
}

// ---------------------------------------------------------------------------
// Copies and the record

CZelvanObject* CWebTableCell::Clone(CZelvanDoc* document, CZelvanPageItem* item)
{
    auto* copy = new CWebTableCell(Rect);
    copy->HorizontalAlign = HorizontalAlign;
    copy->VerticalAlign = VerticalAlign;
    copy->BeforeTagHTML = BeforeTagHTML;
    copy->InsideTagHTML = InsideTagHTML;
    copy->AfterTagHTML = AfterTagHTML;
    copy->BackgroundColor = BackgroundColor;
    copy->m_html = m_html;
    copy->BackgroundImage = BackgroundImage;
    copy->m_width = m_width;
    copy->m_height = m_height;
    copy->m_colSpan = m_colSpan;
    copy->m_rowSpan = m_rowSpan;
    copy->m_borderColor = m_borderColor;
    copy->BorderStyle = BorderStyle;
    copy->m_insideCellHtml = m_insideCellHtml;
    copy->Repeat = Repeat;
    copy->HorizontalAlignment = HorizontalAlignment;
    copy->VerticalAlignment = VerticalAlignment;
    copy->m_padding = m_padding;
    if (document)
        document->Add(item, copy);
    return copy;
}

bool CWebTableCell::Serialize(wxSerialize& archive)
{
    if (!CWebText::Serialize(archive))
        return false;
    if (archive.IsStoring())
    {
        archive << m_width << m_height << m_colSpan << m_rowSpan;
        SerializeColor(archive, m_borderColor);
        archive << m_insideCellHtml << Repeat << HorizontalAlignment << VerticalAlignment;
        return archive.IsOk();
    }
    archive >> m_width >> m_height >> m_colSpan >> m_rowSpan;
    // A page's side at most: the sizes are summed and turned into whole
    // pixels.
    for (double* size : {&m_width, &m_height})
        *size = std::isfinite(*size) ? std::clamp(*size, 0.0, double(MaxArchivedCoordinate)) : 0.0;
    if (m_html.empty())
        m_html = WebTableDefaultCellHtml;
    SerializeColor(archive, m_borderColor);
    archive >> m_insideCellHtml >> Repeat >> HorizontalAlignment >> VerticalAlignment;
    return archive.IsOk();
}

// ---------------------------------------------------------------------------
// Content

wxString CWebTableCell::GetHTMLCode(bool wholeCell)
{
    // The text's own HTML with its links in published form; the custom
    // HTML around the cell element is the table's to write.
    // A cell without text keeps one line with a space, read from a file or
    // newly drawn alike.
    wxString h = WebTableCellShowsNoText(Buffer()) ? wxString("&nbsp;") : CWebText::GetHTMLCode(true);
    // The HTML writer ends its text with a line break, also for no text.
    wxString bare = h;
    while (!bare.empty() && (bare.Last() == '\n' || bare.Last() == '\r'))
        bare.RemoveLast();
    if (bare.empty() || bare == " ")
        h = "&nbsp;";
    h = WebTableCellKeptSpaces(h);

    // Lines and lists placed one by one stand where the canvas draws them
    // inside the cell's padding, not in the table's corner. Their box is as
    // tall as the canvas's text, so that the cell aligns it to its middle
    // or bottom as the canvas does (no taller than the cell's room: a text
    // that overflows stays at the top).
    if (h != "&nbsp;" && PageLayoutMode() == 1)
        h = wxString::Format("<div style=\"position:relative;height:%dpx;\">\r\n", WebTableCellLinesHeight(*this)) +
            h + "</div>\r\n";

    wxString html;
    if (!wholeCell)
    {
        if (HorizontalAlign == 3)
            html << "<div align=\"justify\">";
        if (!m_insideCellHtml.empty())
        {
            html << m_insideCellHtml;
            if (h != "&nbsp;")
                html << h;
        }
        else
            html << h;
        if (HorizontalAlign == 3)
            html << "</div>";
        return html;
    }

    html << "<td";
    html << " align=\"" << (HorizontalAlign == 1 ? "center" : HorizontalAlign == 2 ? "right" : "left") << "\"";
    html << " valign=\"" << (VerticalAlign == 1 ? "middle" : VerticalAlign == 2 ? "bottom" : "top") << "\"";
    const wxString colour = GetBkColor();
    if (!colour.empty())
        html << " bgcolor=\"" << colour << "\"";
    if (!BackgroundImage.empty())
        html << " background=\"" << URLEncode(StripFileName(BackgroundImage)) << "\"";
    html << ">";
    if (h != "&nbsp;")
        html << h;
    html << "</td>";
    return html;
}
