/*
 * Implements the in-place rich-text editor, from laying its text out to handing the result back.
 * Each layout goes through DoLayoutBuffer, which puts a measuring device context between the
 * toolkit and the real one: widths come from the real one, line heights and descents from the
 * page's text metrics. Style changes build an attribute that names just what is to change and
 * apply it to the selection with undo. A paste is followed by SplitLongRuns, which cuts and marks
 * long runs before the next layout. Tab and Escape are queued to the parent, and SaveAndDestroy
 * gives the buffer to the object once.
 */
#include "html/HtmlRichTextCtrl.h"

#include <wx/app.h>
#include <wx/dc.h>
#include <wx/toplevel.h>

#include <algorithm>
#include <memory>

#include "document/ZelvanObject.h"
#include "platform/BlankDCImpl.h"
#include "platform/PageFonts.h"
#include "platform/PageTextDC.h"

wxDEFINE_EVENT(wxEVT_KILLEDITFOCUS, wxCommandEvent);

namespace
{
// With these flags a change can be undone, and it lands on the characters and not on the
// paragraph's own attributes.
const int RichCtrlSetStyleFlags =
    wxRICHTEXT_SETSTYLE_WITH_UNDO | wxRICHTEXT_SETSTYLE_OPTIMIZE | wxRICHTEXT_SETSTYLE_CHARACTERS_ONLY;

// True when a format toolbar below window has its colour panel open.
bool RichCtrlColourPanelOpen(wxWindow* window)
{
    // While the hook is unset the answer is false at once, and no window tree is walked.
    if (!CHtmlRichTextCtrl::ColourPanelOpen)
        return false;
    if (CHtmlRichTextCtrl::ColourPanelOpen(window))
        return true;
    for (wxWindow* child : window->GetChildren())
    {
        if (RichCtrlColourPanelOpen(child))
            return true;
    }
    return false;
}

// Measures text for the editor's layout: widths as the editor's own device
// context draws them, so that runs meet where they are drawn, and line
// heights and baselines as the page's text has them, so that the lines
// stand as far apart as on the canvas and in the browser. Draws nothing.
// The resolution is asked of the window's context once: it finds the
// window's display by a round trip to the X server, and the layout asks for
// it for every box it measures.
class RichCtrlMeasureImpl : public CBlankDCImpl
{
public:
    RichCtrlMeasureImpl(wxDC* owner, wxDC& widths)
        : CBlankDCImpl(owner)
        , m_widths(widths)
        , m_ppi(widths.GetPPI())
    {
    }

    void SetFont(const wxFont& font) override
    {
        // The font is held in two places: m_font for the page metrics, m_widths for the widths.
        // Both must change together, or the widths and heights of one run would belong to
        // different fonts.
        m_font = font;
        m_widths.SetFont(font);
    }
    wxSize GetPPI() const override { return m_ppi; }
    void DoGetSize(int* width, int* height) const override { m_widths.GetSize(width, height); }
    void DoGetSizeMM(int* width, int* height) const override { m_widths.GetSizeMM(width, height); }

    wxCoord GetCharHeight() const override { return PageMetrics(m_font).Height(); }
    wxCoord GetCharWidth() const override { return m_widths.GetCharWidth(); }
    void DoGetTextExtent(const wxString& string, wxCoord* x, wxCoord* y, wxCoord* descent = nullptr,
                         wxCoord* externalLeading = nullptr, const wxFont* theFont = nullptr) const override
    {
        const wxFont& font = theFont ? *theFont : m_font;
        if (x)
        {
            // An empty string has width 0 without asking the real context. A null theFont is
            // passed on as it is, and m_widths then measures with the font SetFont gave it.
            wxCoord width = 0;
            if (!string.empty())
                m_widths.GetTextExtent(string, &width, nullptr, nullptr, nullptr, theFont);
            *x = width;
        }
        // Height and descent depend on the font alone, not on the string, so an empty string still
        // stands as high as a full line.
        const CPageTextDC::LineMetrics m = PageMetrics(font);
        if (y)
            *y = m.Height();
        if (descent)
            *descent = m.Descent;
        if (externalLeading)
            *externalLeading = 0;
    }
    bool DoGetPartialTextExtents(const wxString& text, wxArrayInt& widths) const override
    {
        return m_widths.GetPartialTextExtents(text, widths);
    }

private:
    // The editor's font is first turned into the page's font and then measured; this one place
    // feeds both the character height and the text extents, so the two agree.
    static CPageTextDC::LineMetrics PageMetrics(const wxFont& font)
    {
        return CPageTextDC::Metrics(CPageFonts::PageFont(font));
    }

    // Borrowed from the caller: the context must live longer than this object.
    wxDC& m_widths;
    const wxSize m_ppi;
};

class RichCtrlMeasureDC : public wxDC
{
public:
    // The base class takes ownership of the implementation and deletes it.
    explicit RichCtrlMeasureDC(wxDC& widths)
        : wxDC(new RichCtrlMeasureImpl(this, widths))
    {
    }
};
}  // namespace

wxBEGIN_EVENT_TABLE(CHtmlRichTextCtrl, wxRichTextCtrl)
    EVT_KILL_FOCUS(CHtmlRichTextCtrl::OnKillFocus)
    EVT_KEY_DOWN(CHtmlRichTextCtrl::OnKeyDown)
wxEND_EVENT_TABLE()

CHtmlRichTextCtrl::CHtmlRichTextCtrl(wxWindow* parent, wxWindowID id, const wxString& value,
                                     const wxPoint& position, const wxSize& size, long style,
                                     const wxValidator& validator, const wxString& name)
    : wxRichTextCtrl(parent, id, value, position, size, style, validator, name)
    , m_pObject(nullptr)
    , m_bFixedSize(false)
    , m_openHeight(-1)
{
    GetBuffer().SetMargins(0);
}

CHtmlRichTextCtrl::~CHtmlRichTextCtrl() = default;

void CHtmlRichTextCtrl::SaveAndDestroy()
{
    // The text goes back once; the window goes after the current event, also
    // when the object fails to take the text.
    CZelvanObject* owner = m_pObject;
    // Cleared before the buffer is handed over, so that a second call finds no object and gives
    // nothing back.
    m_pObject = nullptr;
    Hide();
    if (!wxTheApp->IsScheduledForDestruction(this))
        wxTheApp->ScheduleForDestruction(this);
    // The buffer can still be read here, because the window was only scheduled for deletion above.
    if (owner)
        owner->OnEditClose(GetBuffer());
}

bool CHtmlRichTextCtrl::GetSelectionStyle(wxRichTextAttr& attributes)
{
    if (!HasSelection())
        return false;
    return GetStyleForRange(GetSelectionRange(), attributes);
}

bool CHtmlRichTextCtrl::ApplyToSelection(const wxRichTextAttr& attributes)
{
    // No selection counts as success, unlike in GetSelectionStyle, where false tells the caller
    // that attributes was not filled.
    if (!HasSelection())
        return true;
    return SetStyleEx(GetSelectionRange(), attributes, RichCtrlSetStyleFlags);
}

bool CHtmlRichTextCtrl::IsSelectionStyle(int effects)
{
    wxRichTextAttr attributes;
    if (!GetSelectionStyle(attributes))
        return false;
    return attributes.HasTextEffects() && (attributes.GetTextEffects() & effects) != 0;
}

void CHtmlRichTextCtrl::ApplyStyleToSelection(int effects)
{
    wxRichTextAttr attributes;
    attributes.SetFlags(wxTEXT_ATTR_EFFECTS);
    // The effect flags say which bits the attribute speaks for. Effects outside them are left as
    // they are, so switching strikethrough does not disturb superscript.
    attributes.SetTextEffectFlags(effects);
    int flags = RichCtrlSetStyleFlags;
    if (IsSelectionStyle(effects))
    {
        // For removal the bits stay named in the effect flags while their values are zero, and the
        // extra flag asks the toolkit to take them away.
        attributes.SetTextEffects(0);
        flags |= wxRICHTEXT_SETSTYLE_REMOVE;
    }
    else
    {
        attributes.SetTextEffects(effects);
    }
    if (HasSelection())
        SetStyleEx(GetSelectionRange(), attributes, flags);
}

bool CHtmlRichTextCtrl::ApplyTextColourToSelection(const wxColour& colour)
{
    wxRichTextAttr attributes;
    attributes.SetTextColour(colour);
    // SetFlags replaces the whole flag set, so the attribute carries the text colour alone and the
    // font and the other attributes of the characters stay.
    attributes.SetFlags(wxTEXT_ATTR_TEXT_COLOUR);
    return ApplyToSelection(attributes);
}

bool CHtmlRichTextCtrl::ApplyBackgroundColourToSelection(const wxColour& colour)
{
    wxRichTextAttr attributes;
    attributes.SetBackgroundColour(colour);
    attributes.SetFlags(wxTEXT_ATTR_BACKGROUND_COLOUR);
    return ApplyToSelection(attributes);
}

wxColour CHtmlRichTextCtrl::GetTextColour()
{
    wxRichTextAttr attributes;
    GetStyleForRange(GetSelectionRange(), attributes);
    return attributes.GetTextColour();
}

wxColour CHtmlRichTextCtrl::GetBackgroundColour()
{
    wxRichTextAttr attributes;
    GetStyleForRange(GetSelectionRange(), attributes);
    return attributes.GetBackgroundColour();
}

void CHtmlRichTextCtrl::SelectLink()
{
    long start = 0;
    long end = 0;
    GetSelection(&start, &end);
    // Without a selection the positions are negative, and nothing is widened.
    if (start < 0 || end < start)
        return;
    auto isLink = [this](long position) {
        wxRichTextAttr attributes;
        return GetStyle(position, attributes) && attributes.HasURL();
    };
    // Positions lie between characters: start - 1 is the character before the selection, end the
    // one after it. With a link on characters 5 to 9 and a selection from 7 to 8, start moves to 5
    // and end to 10.
    while (start > 0 && isLink(start - 1))
        --start;
    while (end < GetLastPosition() && isLink(end))
        ++end;
    SetSelection(start, end);
}

const char* const CHtmlRichTextCtrl::PieceName = "piece";
bool (*CHtmlRichTextCtrl::ColourPanelOpen)(const wxWindow* window) = nullptr;

bool CHtmlRichTextCtrl::SplitLongRuns(wxRichTextParagraphLayoutBox& box, bool keepApart)
{
    bool changed = false;
    for (wxRichTextObject* child : box.GetChildren())
    {
        auto* paragraph = wxDynamicCast(child, wxRichTextParagraph);
        if (!paragraph)
            continue;
        wxRichTextObjectList& runs = paragraph->GetChildren();
        for (auto node = runs.GetFirst(); node; node = node->GetNext())
        {
            auto* run = wxDynamicCast(node->GetData(), wxRichTextPlainText);
            if (!run || run->GetText().length() <= MaxRunLength)
                continue;
            // The run keeps the first piece; the others go in after it one
            // by one, each at a known place.
            const wxString text = run->GetText();
            auto after = node;
            size_t start = 0;
            while (start < text.length())
            {
                // Without blanks, 2500 characters become pieces of 1000, 1000 and 500. With the
                // last blank of the first 1000 at index 990, the first piece is 991 long and the
                // next starts at 991.
                size_t length = std::min(MaxRunLength, text.length() - start);
                if (start + length < text.length())
                {
                    // The backward search can run past start into an earlier piece, hence the
                    // check that follows. A blank at or after start makes the piece at least one
                    // character long, so the loop always moves on.
                    const size_t blank = text.find_last_of(' ', start + length - 1);
                    if (blank != wxString::npos && blank >= start)
                        length = blank + 1 - start;
                }
                const wxString piece = text.substr(start, length);
                if (start == 0)
                {
                    run->SetText(piece);
                }
                else
                {
                    // Copying the run gives the piece the same attributes and properties; its text
                    // and parent are then set for its new place.
                    auto* next = new wxRichTextPlainText(*run);
                    next->SetText(piece);
                    next->SetParent(paragraph);
                    // Insert puts an item before the given node, so the piece goes before the
                    // successor of the last one, or to the end when there is none.
                    after = after->GetNext() ? runs.Insert(after->GetNext(), next) : runs.Append(next);
                }
                start += length;
            }
            // Goes on behind the last piece, since the new pieces are all short enough.
            node = after;
            changed = true;
        }
        // The range still dates from before the cut, but cutting neither adds nor drops
        // characters, so its length holds.
        if (keepApart && paragraph->GetRange().GetLength() > static_cast<long>(MaxRunLength))
        {
            // The marks run 0, 1, 0, 1 over the text runs, short ones included; other items, such
            // as pictures, are passed over and take no turn. A repeated call marks the paragraph
            // afresh from 0.
            long turn = 0;
            for (wxRichTextObject* item : runs)
            {
                if (!wxDynamicCast(item, wxRichTextPlainText))
                    continue;
                item->GetProperties().SetProperty(PieceName, turn);
                turn = 1 - turn;
                changed = true;
            }
        }
    }
    if (changed)
    {
        // The pieces have no positions of their own until the ranges are counted again, and layout
        // relies on them.
        box.UpdateRanges();
        box.Invalidate(wxRICHTEXT_ALL);
    }
    return changed;
}

// The cuts stay; just the marks go. Equal neighbours can then be merged again by the editor's next
// layout.
void CHtmlRichTextCtrl::RemovePieceMarks(wxRichTextParagraphLayoutBox& box)
{
    for (wxRichTextObject* child : box.GetChildren())
    {
        if (auto* paragraph = wxDynamicCast(child, wxRichTextParagraph))
        {
            for (wxRichTextObject* run : paragraph->GetChildren())
                run->GetProperties().Remove(PieceName);
        }
    }
}

void CHtmlRichTextCtrl::Paste()
{
    wxRichTextCtrl::Paste();
    if (SplitLongRuns(GetBuffer(), true))
    {
        // SplitLongRuns left the layout invalid, so it is made again here before the window is
        // painted.
        LayoutContent();
        Refresh();
    }
}

void CHtmlRichTextCtrl::DoLayoutBuffer(wxRichTextBuffer& buffer, wxDC& dc, wxRichTextDrawingContext& context,
                                       const wxRect& rect, const wxRect& parentRect, int flags)
{
    // Made anew for each layout, so the resolution is asked once per pass and not once per box.
    RichCtrlMeasureDC measure(dc);
    buffer.Layout(measure, context, rect, parentRect, flags);
}

wxVisualAttributes CHtmlRichTextCtrl::GetDefaultAttributes() const
{
    if (!m_defaultAttributes)
        m_defaultAttributes = std::make_unique<wxVisualAttributes>(wxRichTextCtrl::GetDefaultAttributes());
    return *m_defaultAttributes;
}

void CHtmlRichTextCtrl::SetScrollbar(int orientation, int position, int thumbSize, int range, bool refresh)
{
    wxWindow::SetScrollbar(orientation, position, thumbSize, range, refresh);
}

void CHtmlRichTextCtrl::OnKillFocus(wxFocusEvent& event)
{
    // Passed on to the toolkit's own handling; losing the focus does not by itself end editing
    // here.
    event.Skip();
}

void CHtmlRichTextCtrl::OnKeyDown(wxKeyEvent& event)
{
    wxWindow* parent = GetParent();
    switch (event.GetKeyCode())
    {
    case WXK_TAB:
        // A copy is queued for the parent. Without Skip the key goes no further in this control,
        // so no tab gets into the text.
        if (parent)
            parent->GetEventHandler()->AddPendingEvent(event);
        break;
    case WXK_ESCAPE:
    {
        // The format bar may stand in another top-level window than the editor, so all of them are
        // searched. With a panel open, Escape is swallowed and editing goes on.
        for (wxWindow* window : wxTopLevelWindows)
        {
            if (RichCtrlColourPanelOpen(window))
                return;
        }
        if (parent)
        {
            // Queued and not sent, so the parent acts on it after this handler has returned.
            wxCommandEvent close(wxEVT_KILLEDITFOCUS, GetId());
            close.SetEventObject(this);
            parent->GetEventHandler()->AddPendingEvent(close);
        }
        break;
    }
    default:
        event.Skip();
        break;
    }
}
