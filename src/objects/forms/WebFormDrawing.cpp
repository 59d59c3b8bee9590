// The form on the canvas: fill, members cut off at the form's box, tab-order
// badges, scroll-bar areas, border and the drop highlight, painted through
// one picture of the form's size.

#include "objects/forms/WebForm.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/intl.h>
#include <wx/settings.h>

#include "document/DocumentSettings.h"
#include "document/ZelvanDoc.h"
#include "foundation/Border.h"
#include "objects/containers/MemberOpacity.h"
#include "objects/graphics/DrawLine.h"

namespace
{
const wxColour WebFormBadgeColour(37, 105, 188);
} // namespace

void DrawTabIndex(wxDC* dc, wxString& text, wxRect& rect)
{
    if (!dc)
        return;
    const wxString label = text.empty() ? wxString(_("Not set")) : text;
    dc->SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
    dc->SetTextForeground(*wxWHITE);
    dc->SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    wxCoord w = 0;
    wxCoord h = 0;
    dc->GetTextExtent(label, &w, &h);
    const wxRect badge(rect.x - w / 2, rect.y - h / 2, w + 6, h + 2);
    dc->SetPen(wxPen(WebFormBadgeColour, 1, wxPENSTYLE_SOLID));
    dc->SetBrush(wxBrush(WebFormBadgeColour));
    dc->DrawRectangle(badge);
    dc->DrawLabel(label, badge, wxALIGN_CENTER_HORIZONTAL | wxALIGN_CENTER_VERTICAL);
}

void CWebForm::Draw(wxDC* dc)
{
    if (!dc || Rect.width <= 0 || Rect.height <= 0)
        return;
    CWebFormVisit visit(*this);
    if (!visit.Entered())
        return;
    DrawBoxShadow(dc);

    wxBitmap picture(Rect.width, Rect.height);
    wxMemoryDC mem(picture);
    wxRect area(0, 0, Rect.width, Rect.height);
    mem.SetBackground(wxBrush(GetDocumentBackgroundColor()));
    mem.Clear();

    // Fill.
    if (BorderRadius != 0 || (BackgroundMode >= 3 && BackgroundMode <= 6))
    {
        // The painter reads the style in the drawing numbering.
        const int ownStyle = BorderStyle;
        BorderStyle = BorderIndexFromFormStyle(ownStyle);
        DrawFillEffect(&mem, area);
        BorderStyle = ownStyle;
    }
    else if (BackgroundMode == 0)
    {
        mem.SetPen(*wxTRANSPARENT_PEN);
        mem.SetBrush(wxBrush(BackgroundColor));
        mem.DrawRectangle(area);
    }
    else if (BackgroundMode == 1 && !BackgroundImage.empty())
        DrawBackgroundImageEx(&mem, area, FormBackgroundCache, BackgroundImage);

    if (Overflow == 3)
        NeedScrollBars();

    // Members, bottom first, relative to the picture. A form inside a
    // container has its own rectangle made relative by the container, while
    // its members' rectangles are page positions.
    wxPoint shift(Rect.x - MemberDrawingOffset.x, Rect.y - MemberDrawingOffset.y);
    if (ContainerID != -1 && Document && PageItem)
        if (CZelvanObject* container = Document->GetObjectFromID(PageItem, ContainerID))
            if (container != this)
            {
                shift += container->Rect.GetTopLeft();
                if (auto* outer = wxDynamicCast(container, CWebForm))
                    shift -= outer->MemberDrawingOffset;
            }
    const bool outlines = CDocumentSettings::ShowOutlines && CDocumentSettings::ShowOutlines();
    for (CZelvanObject* member : ResolveMembers())
    {
        member->View = View;
        if (!member->IsVisible())
            continue;
        const wxRect saved = member->Rect;
        member->Rect.Offset(-shift.x, -shift.y);
        // A line is drawn from its end points, which move with it.
        auto* line = wxDynamicCast(member, CDrawLine);
        const wxPoint lineStart = line ? line->StartPoint : wxPoint();
        const wxPoint lineEnd = line ? line->EndPoint : wxPoint();
        if (line)
        {
            line->StartPoint -= shift;
            line->EndPoint -= shift;
        }
        // Faded as its page fades it inside the form's element.
        CMemberOpacity::Draw(*member, mem);
        if (outlines)
            member->DrawOutline(&mem);
        if (TabOrder && HasTabIndex(member))
        {
            wxString text = member->TabIndex;
            wxRect at = member->Rect;
            DrawTabIndex(&mem, text, at);
        }
        member->Rect = saved;
        if (line)
        {
            line->StartPoint = lineStart;
            line->EndPoint = lineEnd;
        }
    }

    // Scroll-bar areas of a layer that scrolls.
    if (Overflow == 2 || Overflow == 3)
    {
        const int breadth = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X);
        wxRect inner = area;
        if (BorderWidth > 0)
            inner.Deflate(BorderWidth);
        const bool vertical = Overflow == 2 || VerticalScrollBar;
        const bool horizontal = Overflow == 2 || HorizontalScrollBar;
        if (vertical && Rect.width > breadth)
        {
            wxRect strip(inner.x + inner.width - breadth, inner.y, breadth, inner.height - (horizontal ? breadth : 0));
            DrawScrollBar(&mem, strip, wxVERTICAL);
        }
        if (horizontal && Rect.height > breadth)
        {
            wxRect strip(inner.x, inner.y + inner.height - breadth, inner.width - (vertical ? breadth : 0), breadth);
            DrawScrollBar(&mem, strip, wxHORIZONTAL);
        }
    }

    // Border.
    if (BorderRadius == 0 && BorderWidth > 0)
    {
        CBorder border;
        border.SetWidth(GetBorderWidth());
        border.SetColor(GetBorderColor());
        border.SetRadius(GetBorderRadius());
        border.SetStyle(GetFormBorderIndex());
        // As the page draws a CSS border: the bands reach the box's last
        // column and row.
        border.DrawOnBox(&mem, area);
    }

    mem.SelectObject(wxNullBitmap);
    dc->DrawBitmap(picture, Rect.x, Rect.y, false);

    if (Highlight)
    {
        dc->SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT), 1, wxPENSTYLE_SOLID));
        dc->SetBrush(*wxTRANSPARENT_BRUSH);
        dc->DrawRectangle(Rect);
        dc->DrawRectangle(Rect.x + 1, Rect.y + 1, Rect.width - 2, Rect.height - 2);
    }
}
