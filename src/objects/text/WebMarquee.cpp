/*
 * Keeps a rich text that scrolls across its box, building on the rich-text object for content,
 * drawing and links. This part sets the scrolling defaults, stores and copies the settings, and
 * decides how wide the text is laid out. Direction matters to the layout: sideways scrolling keeps
 * paragraphs on one line, vertical scrolling wraps them in the box. Whatever can change the layout
 * invalidates the buffer so that the text is laid out again.
 */
#include "objects/text/WebMarquee.h"

#include <wx/intl.h>

#include "document/DocumentSettings.h"
#include "document/ObjectKindRegistry.h"
#include "document/PageView.h"
#include "document/ZelvanDoc.h"
#include "document/ZelvanPageItem.h"
#include "foundation/ArchivedBounds.h"
#include "foundation/wxSerialize.h"
#include "platform/TextMeasurer.h"

#include <algorithm>

wxIMPLEMENT_DYNAMIC_CLASS(CWebMarquee, CWebText);

namespace
{
// A new marquee drawn with its tool is filled as a new text is.
bool WebMarqueeFirstUse(CZelvanObject* object, CZelvanView* view)
{
    // An object of another class, or a view without a page item, ends the first use before any
    // text is set.
    CWebMarquee* marquee = wxDynamicCast(object, CWebMarquee);
    CPageView* shown = CPageView::Of(view);
    if (!marquee || !shown || !shown->GetPageItem())
        return false;
    // The class is named explicitly because the marquee's own Initialize does nothing. DefaultText
    // is an optional hook, and the translated prompt stands in while it is unset.
    marquee->CWebText::Initialize(CDocumentSettings::DefaultText ? CDocumentSettings::DefaultText()
                                                                 : wxString(_("Double click to edit")),
                                  view);
    return true;
}
} // namespace

REGISTER_OBJECT_KIND(CWebMarquee, 16004, "Marquee", 5, WebMarqueeFirstUse);

CWebMarquee::CWebMarquee()
{
    CommonConstruct();
}

CWebMarquee::CWebMarquee(const wxRect& rect)
    : CWebText(rect)
{
    CommonConstruct();
}

CWebMarquee::~CWebMarquee() = default;

// Runs after the CWebText constructor, so these values replace the ones set there. Six pixels
// every 90 milliseconds come to about 67 pixels a second.
void CWebMarquee::CommonConstruct()
{
    m_marqueeText = "Marquee";
    m_marqueeColor = wxColour(255, 255, 255);
    m_direction = 0;
    m_scrollDelay = 90;
    m_scrollAmount = 6;
    m_loop = 0;
    m_behaviour = 0;
    m_pauseOnMouseOver = false;

    BackgroundColor = wxColour(147, 190, 235);
    BorderColor = wxColour(0, 0, 0);
    m_fixedHeight = true;
    BorderWidth = 0;
    BorderStyle = 3;
    VerticalAlign = 0;
    RefreshCache = true;
}

void CWebMarquee::Initialize(wxString&, int) {}

wxString CWebMarquee::GetName() { return "Marquee"; }
int CWebMarquee::GetImageIndex() { return 5; }

// This override and the five after it pass straight on to the rich-text class.
int CWebMarquee::GetURLCount() { return CWebText::GetURLCount(); }
wxString CWebMarquee::GetURL(int index) { return CWebText::GetURL(index); }
void CWebMarquee::SetURL(int index, wxString& url) { CWebText::SetURL(index, url); }
void CWebMarquee::VisitLocalFiles(const LocalFileVisit& visit) { CWebText::VisitLocalFiles(visit); }
bool CWebMarquee::IncludeEventAction(int action) { return CWebText::IncludeEventAction(action); }
bool CWebMarquee::IncludePopupScript() { return CWebText::IncludePopupScript(); }

bool CWebMarquee::CopyObjectSpecificFiles(wxString& outputFolder, bool onlyModified)
{
    return CWebText::CopyObjectSpecificFiles(outputFolder, onlyModified);
}

void CWebMarquee::Draw(wxDC* dc) { CWebText::Draw(dc); }

// Gives the box's own layout width for vertical scrolling, or when measuring fails. Otherwise the
// text is laid out on a practically endless line and the longest line found sets the width.
int CWebMarquee::TextLayoutWidth(int width)
{
    const int boxed = CWebText::TextLayoutWidth(width);
    if (m_direction == 2 || m_direction == 3)
        return boxed;  // up and down: the text wraps in the box
    // Laid out once without a bound, the longest line is the width.
    constexpr int unbounded = 1 << 20;
    CTextMeasurer measurer;
    if (!measurer.IsOk() || !measurer.LayoutBuffer(Buffer(), wxRect(0, 0, unbounded, 9999), wxRICHTEXT_FIXED_WIDTH))
        return boxed;
    int longest = 0;
    for (wxRichTextObject* child : Buffer().GetChildren())
        if (auto* paragraph = wxDynamicCast(child, wxRichTextParagraph))
        {
            // A centred or right-aligned line stands far out: only its
            // length counts.
            const wxTextAttrAlignment align = paragraph->GetCombinedAttributes().GetAlignment();
            const bool fromLeft = align != wxTEXT_ALIGNMENT_CENTRE && align != wxTEXT_ALIGNMENT_RIGHT;
            // A left-aligned line counts with its indent: starting at 40 and 200 long, it needs
            // 240. A centred line of the same length needs just 200.
            for (const wxRichTextLine* line : paragraph->GetLines())
                longest = std::max(longest, (fromLeft ? line->GetPosition().x : 0) + line->GetSize().x);
        }
    // The measuring pass has left the lines placed for the unbounded width, so that layout must be
    // discarded before the text is used.
    Buffer().Invalidate(wxRICHTEXT_ALL);
    // The longest line goes through the same base calculation as the box width, and the larger
    // result is taken, so short text still fills the box.
    return std::max(boxed, CWebText::TextLayoutWidth(longest));
}

void CWebMarquee::MoveTo(wxRect const& rect, CZelvanView* view)
{
    // Calls the page object's MoveTo directly, passing over the rich-text class.
    CZelvanObject::MoveTo(rect, view);
    Buffer().Invalidate(wxRICHTEXT_ALL);
}

void CWebMarquee::OnEditProperties() {}

// ---------------------------------------------------------------------------
// The record: the rich-text record, then the scrolling settings with a
// second copy of the border width and colour, which wins on reading.

bool CWebMarquee::Serialize(wxSerialize& archive)
{
    if (!CWebText::Serialize(archive))
        return false;
    if (archive.IsStoring())
    {
        archive << m_marqueeText;
        SerializeColor(archive, m_marqueeColor);
        // This order is the record's format and must match the reading branch below, the border
        // width included.
        archive << m_direction << m_scrollDelay << m_scrollAmount << m_loop << m_behaviour << BorderWidth;
        SerializeColor(archive, BorderColor);
        archive << m_pauseOnMouseOver;
        return archive.IsOk();
    }

    archive >> m_marqueeText;
    SerializeColor(archive, m_marqueeColor);
    archive >> m_direction;
    // Delay, step and border width are read through TransferBounded with limits starting at 0;
    // direction, loop and behaviour are taken as they are.
    TransferBounded(archive, m_scrollDelay, 0, MaxArchivedDelay);
    TransferBounded(archive, m_scrollAmount, 0, MaxArchivedSpacing);
    archive >> m_loop >> m_behaviour;
    TransferBounded(archive, BorderWidth, 0, MaxArchivedSpacing);
    SerializeColor(archive, BorderColor);
    archive >> m_pauseOnMouseOver;
    // The second border width may change the room the text is laid out in.
    Buffer().Invalidate(wxRICHTEXT_ALL);
    RefreshCache = true;
    return archive.IsOk();
}

// ---------------------------------------------------------------------------
// Copies

CZelvanObject* CWebMarquee::Clone(CZelvanDoc* document, CZelvanPageItem* item)
{
    // The constructor has already put the marquee defaults into the copy, so a setting added to
    // the class but not copied here would return to its default in every clone.
    CWebMarquee* copy = new CWebMarquee(Rect);
    CloneBaseMembers(copy);
    copy->m_marqueeText = m_marqueeText;
    copy->m_marqueeColor = m_marqueeColor;
    copy->m_direction = m_direction;
    copy->m_scrollDelay = m_scrollDelay;
    copy->m_scrollAmount = m_scrollAmount;
    copy->m_loop = m_loop;
    copy->m_behaviour = m_behaviour;
    copy->BorderStyle = BorderStyle;
    copy->BorderWidth = BorderWidth;
    copy->BorderColor = BorderColor;
    copy->m_pauseOnMouseOver = m_pauseOnMouseOver;

    // The rich text itself is carried over separately from the settings above.
    CopyTextTo(copy);
    return PlaceClone(copy, document, item);
}
