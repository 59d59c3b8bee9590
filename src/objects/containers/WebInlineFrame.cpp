/*
 * Places an iframe on a page and gives it three faces: markup and CSS for publishing, a mock-up
 * drawn in the editor, and rows in the property grid. The fields set by SetDefaults, the grid or
 * an archive feed both outputs. GetHTMLCode writes the element with its position, size and
 * address, while GetCSS writes the border, opacity and shadow under the same object name, so the
 * two belong together. Draw paints from the same fields but never loads the address.
 */
#include "objects/containers/WebInlineFrame.h"

#include <wx/dc.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/propgrid/manager.h>
#include <wx/settings.h>

#include <algorithm>

#include "document/LinkProperty.h"
#include "document/ObjectKindRegistry.h"
#include "document/PropertyRows.h"
#include "document/PublishProblemLog.h"
#include "foundation/Border.h"
#include "foundation/ColorFunctions.h"
#include "foundation/Geometry.h"
#include "foundation/HtmlFunctions.h"
#include "foundation/UrlFunctions.h"
#include "foundation/wxSerialize.h"

wxIMPLEMENT_DYNAMIC_CLASS(CWebInlineFrame, CZelvanObject);

// The name and the number 17 are repeated in GetName and GetImageIndex, so a change to either has
// to be made in both places.
REGISTER_OBJECT_KIND(CWebInlineFrame, 16033, "InlineFrame", 17, nullptr);

namespace
{
// The widest border the inspector sets.
constexpr int InlineFrameMaxBorderWidth = 99;
} // namespace

// wxWidgets needs this constructor to create the object from its class information, so the
// defaults have to be set here as well as in the one that takes a rectangle.
CWebInlineFrame::CWebInlineFrame()
{
    SetDefaults();
}

CWebInlineFrame::CWebInlineFrame(const wxRect& rect)
    : CZelvanObject(rect)
{
    SetDefaults();
}

CWebInlineFrame::~CWebInlineFrame() = default;

// Border style 3 is the entry "Solid" in the inspector's list, and Scrollbars 0 is "If Needed".
void CWebInlineFrame::SetDefaults()
{
    Scrollbars = 0;
    BorderWidth = 1;
    BorderStyle = 3;
    BorderColor = wxColour(192, 192, 192);
    HorizontalAlign = 0;
    VerticalAlign = 0;
}

wxString CWebInlineFrame::GetName()
{
    return "InlineFrame";
}

int CWebInlineFrame::GetImageIndex()
{
    return 17;
}

int CWebInlineFrame::GetURLCount()
{
    return 1;
}

// The index is ignored because GetURLCount reports a single link.
wxString CWebInlineFrame::GetURL(int)
{
    return URL;
}

void CWebInlineFrame::SetURL(int, wxString& url)
{
    URL = url;
}

void CWebInlineFrame::MoveTo(wxRect const& rect, CZelvanView* view)
{
    wxRect copy = rect;
    CZelvanObject::MoveTo(copy, view);
}

void CWebInlineFrame::OnEditProperties() {}

// The iframe carries its own position, size and z-index in its style attribute, so it asks for no
// layer around it.
bool CWebInlineFrame::UseDIV()
{
    return false;
}

// Gives GetCSS a style it can name: any value outside StyleDotted to StyleOutset becomes solid.
int CWebInlineFrame::GetFrameBorderStyle() const
{
    if (BorderStyle < CBorder::StyleDotted || BorderStyle > CBorder::StyleOutset)
        return CBorder::StyleSolid;
    return BorderStyle;
}

CZelvanObject* CWebInlineFrame::Clone(CZelvanDoc* document, CZelvanPageItem* item)
{
    CWebInlineFrame* copy = new CWebInlineFrame(Rect);
    CloneBaseMembers(copy);
    copy->FrameName = FrameName;
    copy->URL = URL;
    copy->Scrollbars = Scrollbars;
    copy->AlternateText = AlternateText;
    return PlaceClone(copy, document, item);
}

bool CWebInlineFrame::Serialize(wxSerialize& archive)
{
    if (!CZelvanObject::Serialize(archive))
        return false;
    const bool storing = archive.IsStoring();
    auto item = [&](auto& value) { archive.Transfer(value); };
    // The same calls read and write, so their order is the stored format: moving, adding or
    // removing one makes existing data load into the wrong fields.
    item(FrameName);
    item(URL);
    item(Scrollbars);
    item(AlternateText);
    item(BorderWidth);
    SerializeColor(archive, BorderColor);
    // Stored data may hold any number, and the width is later subtracted twice from the frame's
    // size. On loading, 150 becomes 99 and -5 becomes 0.
    if (!storing)
        BorderWidth = std::clamp(BorderWidth, 0, InlineFrameMaxBorderWidth);
    return archive.IsOk();
}

wxString CWebInlineFrame::GetHTMLCode(bool innerOnly)
{
    wxString style;
    // CSS adds the border outside the given width and height, so both sides are taken off to keep
    // the outer box equal to Rect: 200 wide with a border of 1 gives 198px. The position and
    // z-index stay as $ markers to be replaced in the returned text.
    style << " style=\"position:absolute;left:$LEFT$px;top:$TOP$px;width:" << (Rect.width - 2 * BorderWidth)
          << "px;height:" << (Rect.height - 2 * BorderWidth) << "px;";
    if (!Visible)
        style << "visibility:hidden;";
    style << "z-index:$Z_INDEX$;";
    if (!innerOnly)
        style << CustomStyleHTML;
    style << "\"";
    // An empty frame name publishes the object's name; generating a page
    // never changes the project.
    const wxString frameName = FrameName.empty() ? Name : FrameName;

    // A script address would run in the page's name: the frame shows an
    // empty page instead, and the publish says so.
    const wxString address = GetURLFromSmartLink(URL);
    const wxString shown = SafeAddress(address);
    // The address is replaced in every case, but the warning is logged only while a publish
    // problem log is active.
    if (shown != address && CPublishProblemLog::Active())
        wxLogWarning(_("The inline frame \"%s\" shows an empty page: its address \"%s\" would run a script."), Name,
                     address);

    wxString html;
    if (!innerOnly && !BeforeTagHTML.empty())
        html << BeforeTagHTML;
    html << "<iframe name=\"" << ToSafeAttribute(frameName) << "\" id=\"" << ToSafeAttribute(Name) << "\"" << style
         << " src=\"" << ToSafeAttribute(shown) << "\"";
    // For 0 no attribute is written, which leaves the browser to show scroll bars when the content
    // needs them.
    if (Scrollbars == 1)
        html << " scrolling=\"no\"";
    else if (Scrollbars == 2)
        html << " scrolling=\"yes\"";
    // Turns off the browser's own frame, so that the border comes from GetCSS alone.
    html << " frameborder=\"0\"";
    if (!innerOnly && !InsideTagHTML.empty())
        html << " " << InsideTagHTML;
    html << ">" << EscapeText(AlternateText) << "</iframe>";
    if (!innerOnly && !AfterTagHTML.empty())
        html << AfterTagHTML;
    return html;
}

wxString CWebInlineFrame::GetCSS()
{
    const wxColour border = BorderColor.IsOk() ? BorderColor : wxColour(0, 0, 0);
    wxString css;
    // The selector must match the id written by GetHTMLCode, which is the object's name and not
    // FrameName.
    css << "#" << EscapeCssIdentifier(Name) << "\r\n{\r\n";
    // An unset colour gives black. With the defaults the line starts "border: 1px #C0C0C0", as 192
    // is C0 in hexadecimal.
    css << wxString::Format("   border: %dpx #%02X%02X%02X %s;\r\n", BorderWidth, border.Red(), border.Green(),
                            border.Blue(), CBorder::GetStyleName(GetFrameBorderStyle()));
    if (Opacity != 100)
        css << GetOpacityCSS(Opacity, false);
    css << GetBoxShadowCSS(BoxShadowOffsetX, BoxShadowOffsetY, BoxShadowBlur, BoxShadowColor, 255);
    css << "}\r\n";
    return css;
}

void CWebInlineFrame::Draw(wxDC* dc)
{
    if (!dc)
        return;
    // Works on a copy, so normalizing and shrinking the rectangle while painting leaves the
    // object's own Rect alone.
    wxRect rect = Rect;
    NormalizeRect(rect);
    DrawBoxShadow(dc);
    dc->SetPen(*wxTRANSPARENT_PEN);
    dc->SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW)));
    dc->DrawRectangle(rect);
    const int width = GetBorderWidth();
    if (width > 0)
    {
        const int style = GetBorderStyle();
        CBorder border;
        border.SetWidth(width);
        border.SetColor(GetBorderColor());
        border.SetStyle(style == 0 ? CBorder::StyleSolid : style);
        border.DrawOnBox(dc, rect);
        rect.x += width;
        rect.y += width;
        rect.width -= 2 * width + 1;
        rect.height -= 2 * width + 1;
    }
    // Only "Never" leaves the strip out; "If Needed" shows it too, since the editor does not know
    // the content's size. A strip that would fill the whole width is skipped.
    if (Scrollbars != 1)
    {
        const int strip = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X);
        if (rect.width > strip)
        {
            DrawScrollBar(dc, wxRect(rect.x + rect.width - strip, rect.y, strip, rect.height), wxVERTICAL);
            rect.width -= strip;
        }
    }
    if (rect.width <= 0 || rect.height <= 0)
        return;
    // Only page links are resolved; other addresses appear as typed, even one that GetHTMLCode
    // would replace.
    wxString label = URL.Contains("smartlink://page") ? GetURLFromSmartLink(URL) : URL;
    if (URL.empty())
        label = Name;
    dc->SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
    dc->SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT));
    dc->SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc->SetClippingRegion(rect);
    dc->DrawLabel(label, rect, wxALIGN_CENTER_HORIZONTAL | wxALIGN_CENTER_VERTICAL);
    dc->DestroyClippingRegion();
}

void CWebInlineFrame::PopulatePropertyGrid(wxPropertyGridPage* page)
{
    CZelvanObject::PopulatePropertyGrid(page);
    AppendCategoryRow(page, "Border", nullptr);
    AppendColourRow(page, "BorderColor", BorderColor, "Specifies the color of the border.");
    // The chosen entry's position is the stored value, so the order of the list must not change;
    // the same holds for Scrollbars, where GetHTMLCode tests for 1 and 2.
    AppendChoiceRow(page, "BorderStyle",
                    TranslatedChoices({"Default", "Dotted", "Dashed", "Solid", "Double", "Groove", "Ridge", "Inset",
                                       "Outset"}),
                    BorderStyle, "Specifies the style of the border.");
    AppendSpinRow(page, "BorderWidth", BorderWidth, 0, 99, "Specifies the width of the border.");
    AppendCategoryRow(page, "Misc", "Miscellanious Properties.");
    AppendTextRow(page, "AlternateText", AlternateText,
                  "The alternate text displayed when the object cannot be shown.");
    // This row edits FrameName, the target name of the iframe, not the object's Name.
    AppendTextRow(page, "Name", FrameName, "Name of the inline frame.");
    AppendChoiceRow(page, "Scrollbars", TranslatedChoices({"If Needed", "Never", "Always"}), Scrollbars,
                    "Specifies whether the inline frame should have scrolling capability.");
    {
        const wxString label = wxGetTranslation("URL");
        auto* row = new wxLinkProperty(label, label, URL);
        row->Document = Document;
        row->PageItem = PageItem;
        row->UrlOnly = true;
        AppendPropertyRow(page, row, "Specifies the URL of the page to be displayed inside the inline frame.");
    }
    ProperyInsertShadow(page);
}

bool CWebInlineFrame::ApplyValue(wxPGProperty* property)
{
    // The base class goes first, and a property it accepts never reaches the rows below.
    if (CZelvanObject::ApplyValue(property))
        return true;
    const wxVariant value = property->GetValue();
    const wxString name = property->GetName();
    // For the colour, wxWidgets' << operator copies out of the variant into BorderColor, against
    // the usual reading direction.
    if (IsPropertyRow(name, "AlternateText"))
        AlternateText = value.GetString();
    else if (IsPropertyRow(name, "Name"))
        FrameName = value.GetString();
    else if (IsPropertyRow(name, "Scrollbars"))
        Scrollbars = value.GetLong();
    else if (IsPropertyRow(name, "BorderColor"))
        BorderColor << value;
    else if (IsPropertyRow(name, "BorderStyle"))
        BorderStyle = value.GetLong();
    else if (IsPropertyRow(name, "BorderWidth"))
        BorderWidth = value.GetLong();
    if (IsPropertyRow(name, "URL"))
        URL = value.GetString();
    PropertyApplyShadow(property);
    return true;
}
