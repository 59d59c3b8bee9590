/*
 * Lets the user place a piece of raw HTML on a page and decides where it is published. Type steers
 * the output: the two placements at the object come from GetHTMLCode, bare or in a positioned box,
 * while for the page places that method returns nothing and GetPlacedHtml hands out the code. On
 * the design surface Draw shows only a panel with a word and the description. The panel, font
 * fitting, text wrapping and comment escaping are free functions that hold no state beyond the
 * drawing context passed in.
 */
#include "objects/text/WebHtml.h"

#include "document/ObjectKindRegistry.h"
#include "document/ZelvanDoc.h"
#include "document/ZelvanPage.h"
#include "foundation/ColorFunctions.h"
#include "foundation/HtmlFunctions.h"
#include "foundation/wxSerialize.h"
#include "objects/text/HtmlProperty.h"

#include <wx/arrstr.h>
#include <wx/dc.h>
#include <wx/font.h>
#include <wx/intl.h>
#include <wx/propgrid/manager.h>
#include <wx/propgrid/propgrid.h>
#include <wx/settings.h>

wxIMPLEMENT_DYNAMIC_CLASS(CWebHtml, CZelvanObject);

REGISTER_OBJECT_KIND(CWebHtml, 16013, "Html", 15, nullptr);

namespace
{
// Indexed by Overflow. Entry 0 is empty because the default needs no CSS.
const char* const WebHtmlOverflowCSS[] = {"", "overflow:hidden;", "overflow:scroll;", "overflow:auto;"};
} // namespace

void DrawCodeObjectPanel(wxDC* dc, const wxRect& rect, const wxString& label, const wxString& word)
{
    if (!dc)
        return;
    dc->GradientFillLinear(rect, wxColour(242, 245, 248), wxColour(216, 224, 232), wxSOUTH);
    dc->SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
    dc->SetBrush(*wxTRANSPARENT_BRUSH);
    dc->SetPen(wxPen(wxColour(201, 201, 201), 1, wxPENSTYLE_SOLID));
    dc->DrawRectangle(rect);

    // The label takes a band from the panel's middle down; the word stands
    // in what is above it, so that the two never overlap.
    const bool labelShown = !label.empty() && rect.height >= 50;
    wxRect work = rect;
    // The word gets the upper half and the label a 24 pixel band below it. At the minimum height
    // of 50 the band runs from 25 to 49 and so just stays inside the panel.
    if (labelShown)
        work.height = rect.height / 2;

    // A few pixels of the panel stay free round the word; a word of two
    // takes two lines when that lets it be larger.
    const wxFont big(20, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD, false, "Courier");
    // Leaves 4 pixels free at the left and right and 2 above and below. In a tiny panel the room
    // can be negative; then no size fits, the smallest font is used and the clipping cuts off the
    // rest.
    const wxSize room(work.width - 8, work.height - 4);
    // Leaves the measured font selected in the dc, so a font has to be set again before anything
    // is drawn.
    const auto fits = [dc, &room](const wxFont& font, const wxString& text) {
        dc->SetFont(font);
        wxCoord width = 0;
        wxCoord height = 0;
        dc->GetMultiLineTextExtent(text, &width, &height);
        return width <= room.x && height <= room.y;
    };
    wxString shown = word;
    wxFont wordFont = FitPlaceholderFont(*dc, big, shown, room);
    if (word.Contains(" "))
    {
        wxString broken = word;
        broken.Replace(" ", "\n");
        const wxFont brokenFont = FitPlaceholderFont(*dc, big, broken, room);
        const bool oneLineFits = fits(wordFont, shown);
        // Two lines win only when they fit and one line does not, or when one line fits but two
        // allow a strictly larger font: 12 points on one line against 18 on two gives two. On a
        // tie, or when neither fits, the word stays on one line.
        if ((!oneLineFits && fits(brokenFont, broken)) ||
            (oneLineFits && brokenFont.GetPointSize() > wordFont.GetPointSize()))
        {
            shown = broken;
            wordFont = brokenFont;
        }
    }
    dc->SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc->SetTextForeground(wxColour(175, 184, 199));
    dc->SetClippingRegion(rect);
    if (labelShown)
    {
        // Set again because the fitting test above may have left the word's font in the dc.
        dc->SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
        const wxRect band(rect.x, rect.y + rect.height / 2, rect.width, 24);
        dc->DrawLabel(label, band, wxALIGN_CENTER);
    }
    dc->SetFont(wordFont);
    dc->DrawLabel(shown, work, wxALIGN_CENTER);
    dc->DestroyClippingRegion();
}

wxFont FitPlaceholderFont(wxDC& dc, const wxFont& font, const wxString& text, const wxSize& box)
{
    constexpr int SmallestPoints = 6;
    // Measured in the dc's own font, which is put back afterwards.
    const wxFont kept = dc.GetFont();
    wxFont fitted = font;
    // Goes down one point at a time from the given size, so the first size that fits is the
    // largest. From 20 points that is at most 15 measurements. A font already below 6 points skips
    // the loop and comes back unchanged.
    for (int points = font.GetPointSize(); points >= SmallestPoints; --points)
    {
        fitted.SetPointSize(points);
        dc.SetFont(fitted);
        wxCoord width = 0;
        wxCoord height = 0;
        dc.GetMultiLineTextExtent(text, &width, &height);
        if (width <= box.x && height <= box.y)
            break;
    }
    dc.SetFont(kept);
    return fitted;
}

wxString WrapPlaceholderText(wxDC& dc, const wxString& text, int width)
{
    wxString lines;
    wxString line;
    // The '\0' turns off wxSplit's escape character; otherwise a backslash before a blank would
    // join two words.
    for (const wxString& word : wxSplit(text, ' ', '\0'))
    {
        // Several blanks in a row give empty words, which are dropped, so the result has single
        // blanks only.
        if (word.empty())
            continue;
        const wxString longer = line.empty() ? word : line + " " + word;
        // The first word of a line is taken without measuring, which is how an overlong word gets
        // its own line instead of an empty one before it. If two words measure 45 pixels and three
        // 70, a width of 50 gives "aaa bbb" and then "ccc".
        if (line.empty() || dc.GetTextExtent(longer).x <= width)
        {
            line = longer;
            continue;
        }
        lines << (lines.empty() ? "" : "\n") << line;
        line = word;
    }
    // The loop writes a line only when the next one starts, so the last is still pending here.
    // Text of blanks alone leaves nothing pending and gives an empty result.
    if (!line.empty())
        lines << (lines.empty() ? "" : "\n") << line;
    return lines;
}

wxString ToSafeHtmlComment(const wxString& text)
{
    wxString safe = text;
    // One pass is not enough for odd runs: "---" becomes "- --" and then "- - -". The loop ends
    // because every pass splits pairs and creates no new ones.
    while (safe.Replace("--", "- -") > 0)
    {
    }
    // A final hyphen would join the hyphens of the comment's closing mark, so "a-" becomes "a- ".
    if (safe.EndsWith("-"))
        safe << " ";
    return safe;
}

CWebHtml::CWebHtml()
{
    SetDefaults();
}

CWebHtml::CWebHtml(const wxRect& rect)
    : CZelvanObject(rect)
{
    SetDefaults();
}

CWebHtml::~CWebHtml() = default;

void CWebHtml::SetDefaults()
{
    HTML.clear();
    Description.clear();
    Overflow = 0;
    // A new snippet starts in its own positioned box, the same placement Serialize falls back to
    // for an invalid one.
    Type = CZelvanPage::PlacementAtObjectInBox;
    HorizontalAlign = 0;
    VerticalAlign = 0;
}

wxString CWebHtml::GetName()
{
    return "Html";
}

int CWebHtml::GetImageIndex()
{
    return 15;
}

void CWebHtml::Draw(wxDC* dc)
{
    DrawCodeObjectPanel(dc, Rect, Description, "<HTML>");
}

void CWebHtml::MoveTo(const wxRect& rect, CZelvanView* view)
{
    CZelvanObject::MoveTo(rect, view);
}

CZelvanObject* CWebHtml::Clone(CZelvanDoc* document, CZelvanPageItem* item)
{
    CWebHtml* copy = new CWebHtml(Rect);
    CloneBaseMembers(copy);
    // Every field added to this class must be copied here by hand, as CloneBaseMembers gets only
    // the base part.
    copy->HTML = HTML;
    copy->Description = Description;
    copy->Overflow = Overflow;
    copy->Type = Type;
    return PlaceClone(copy, document, item);
}

bool CWebHtml::UseDIV()
{
    return false;
}

bool CWebHtml::Serialize(wxSerialize& archive)
{
    if (!CZelvanObject::Serialize(archive))
        return false;
    // The writing order must match the reading order below, since the stream is read back purely
    // by position.
    if (archive.IsStoring())
        archive << HTML << Description << Overflow << Type;
    else
    {
        archive >> HTML >> Description >> Overflow >> Type;
        // A choice out of range would show no row choice; take the default.
        if (Overflow < 0 || Overflow > 3)
            Overflow = 0;
        if (Type < CZelvanPage::PlacementAtObject || Type > CZelvanPage::PlacementEndOfPage)
            Type = CZelvanPage::PlacementAtObjectInBox;
    }
    return archive.IsOk();
}

wxString CWebHtml::GetHTMLCode(bool)
{
    // Code for a page place must not appear at the object as well, or it would be published twice.
    if (Type >= CZelvanPage::PlacementStartOfPage)
        return wxString();
    wxString html;
    // Room for the wrapper and the code, so that it grows once.
    html.reserve(HTML.length() + Name.length() + Description.length() + 192);
    if (!Description.empty())
        html << wxS("<!-- ") << ToSafeHtmlComment(Description) << wxS(" -->\r\n");
    const bool boxed = Type == CZelvanPage::PlacementAtObjectInBox;
    if (boxed)
    {
        html << wxS("<div id=\"");
        AppendSafeAttribute(html, Name);
        html << wxS("\" style=\"position:absolute;");
        // The range check protects the table lookup: ApplyValue stores the grid's selection
        // unchecked, and that is -1 when nothing is selected.
        if (Overflow > 0 && Overflow < 4)
            html << WebHtmlOverflowCSS[Overflow];
        // The $...$ marks are written literally; no position or size is filled in here.
        html << wxS("left:$LEFT$px;top:$TOP$px;width:$WIDTH$px;height:$HEIGHT$px;");
        if (!Visible)
            html << wxS("visibility:hidden;");
        if (Opacity != 100)
            html << GetOpacityCSS(Opacity, true);
        html << wxS("z-index:$Z_INDEX$\">\r\n");
    }
    // Written without escaping, unlike the name and the description, because it is markup and
    // escaping would show its tags as text.
    html << HTML;
    if (boxed)
        html << wxS("</div>");
    return html;
}

void CWebHtml::PopulatePropertyGrid(wxPropertyGridPage* page)
{
    CZelvanObject::PopulatePropertyGrid(page);

    wxPGProperty* category = page->Append(new wxPropertyCategory(_("Misc"), wxPG_LABEL));
    page->SetPropertyHelpString(category, _("Miscellanious Properties."));

    // The row holds a converted form of the code. ApplyValue must undo it with FromRowText, so the
    // two calls belong together.
    wxPGProperty* row = page->Append(new wxHtmlProperty(_("HTML"), wxPG_LABEL, wxHtmlProperty::ToRowText(HTML)));
    page->SetPropertyHelpString(row, _("Enter your HTML code here."));

    row = page->Append(new wxStringProperty(_("Description"), wxPG_LABEL, Description));
    page->SetPropertyHelpString(
        row, _("This is used during design time only. It can help you identify the code block you've added."));

    wxArrayString overflows;
    // No values are given to the enum property, so a label's position is the stored number:
    // "Scroll" is 2. The order must match WebHtmlOverflowCSS.
    for (const char* label : {"Default", "Hidden", "Scroll", "Auto"})
        overflows.Add(wxGetTranslation(label));
    row = page->Append(new wxEnumProperty(_("Overflow"), wxPG_LABEL, overflows, wxArrayInt(), Overflow));
    page->SetPropertyHelpString(row, _("Specifies the overflow behavior of the HTML object."));

    wxArrayString types;
    // Again position is value, here for placements 0 to 7: "Between <head></head> tags" stores 3.
    // Reordering the labels would change what existing documents show.
    for (const char* label : {"Do not use <div>", "Use <div> to set position and size of the HTML", "Start of Page",
                              "Between <head></head> tags", "Inside <body> tag", "After <body> tag",
                              "Before </body>", "End of page"})
        types.Add(wxGetTranslation(label));
    row = page->Append(new wxEnumProperty(_("Type"), wxPG_LABEL, types, wxArrayInt(), Type));
    page->SetPropertyHelpString(row, _("Specifies how and where the HTML code will be inserted in the page."));
}

bool CWebHtml::ApplyValue(wxPGProperty* property)
{
    if (CZelvanObject::ApplyValue(property))
        return true;
    // Rows are recognized by their translated label, so these texts must equal those in
    // PopulatePropertyGrid.
    const wxString name = property->GetName();
    if (name == _("HTML"))
        HTML = wxHtmlProperty::FromRowText(property->GetValueAsString());
    else if (name == _("Description"))
        Description = property->GetValueAsString();
    else if (name == _("Overflow"))
        Overflow = property->GetChoiceSelection();
    else if (name == _("Type"))
        Type = property->GetChoiceSelection();
    return true;
}
