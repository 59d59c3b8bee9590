/*
 * Draws a single-coloured bar and publishes it as an hr element with a matching CSS rule.
 * BackgroundColor is the line's colour throughout: the inspector row sets it, Draw fills with it
 * and GetCSS writes it. Position and size go into the element's own style as placeholders, while
 * colour, opacity and shadow go into the rule, which finds the element by its id.
 */
#include "objects/text/WebLine.h"

#include "document/ColourPropertyZqe.h"
#include "document/ObjectKindRegistry.h"
#include "document/ZelvanDoc.h"
#include "foundation/ColorFunctions.h"
#include "foundation/Geometry.h"
#include "foundation/HtmlFunctions.h"
#include "foundation/wxSerialize.h"

#include <wx/dc.h>
#include <wx/intl.h>
#include <wx/propgrid/manager.h>
#include <wx/propgrid/propgrid.h>

wxIMPLEMENT_DYNAMIC_CLASS(CWebLine, CZelvanObject);

REGISTER_OBJECT_KIND(CWebLine, 16001, "Line", 2, nullptr);

namespace
{
// Name of the colour row, which PopulatePropertyGrid and ApplyValue must share; the label shown is
// "Color".
const char* const WebLineColourRow = "LineColor";
} // namespace

CWebLine::CWebLine()
{
    SetDefaults();
}

CWebLine::CWebLine(const wxRect& rect)
    : CZelvanObject(rect)
{
    SetDefaults();
}

CWebLine::~CWebLine() = default;

void CWebLine::SetDefaults()
{
    BackgroundColor = wxColour(217, 222, 229, 255);
    LineValue = 3;
}

wxString CWebLine::GetName()
{
    return "Line";
}

int CWebLine::GetImageIndex()
{
    return 2;
}

void CWebLine::Draw(wxDC* dc)
{
    if (!dc)
        return;
    // Works on a copy, so a rectangle with negative sides is drawn properly while Rect stays as it
    // is.
    wxRect rect = Rect;
    NormalizeRect(rect);
    // The shadow is painted first so that the bar covers it.
    DrawBoxShadow(dc);
    dc->SetBrush(wxBrush(BackgroundColor, wxBRUSHSTYLE_SOLID));
    dc->SetPen(*wxTRANSPARENT_PEN);
    dc->DrawRectangle(rect);
}

void CWebLine::MoveTo(const wxRect& rect, CZelvanView* view)
{
    if (rect == Rect)
        return;
    // Normalized before the limit is tested, because a negative height would pass it: -150 becomes
    // 150 and is then cut to 100.
    wxRect limited = rect;
    NormalizeRect(limited);
    if (limited.height > MaxHeight)
        limited.height = MaxHeight;
    CZelvanObject::MoveTo(limited, view);
}

void CWebLine::OnEditProperties() {}

CZelvanObject* CWebLine::Clone(CZelvanDoc* document, CZelvanPageItem* item)
{
    CWebLine* copy = new CWebLine(Rect);
    CloneBaseMembers(copy);
    // The one field this class adds, hence the only one copied here by hand.
    copy->LineValue = LineValue;
    return PlaceClone(copy, document, item);
}

// The hr carries its own absolute position, so it needs no wrapping div.
bool CWebLine::UseDIV()
{
    return false;
}

bool CWebLine::Serialize(wxSerialize& archive)
{
    if (!CZelvanObject::Serialize(archive))
        return false;
    if (archive.IsStoring())
        archive << LineValue;
    else
        archive >> LineValue;
    return archive.IsOk();
}

// With innerOnly the user's own additions before, inside and after the tag, and the custom style,
// are left out.
wxString CWebLine::GetHTMLCode(bool innerOnly)
{
    wxString html;
    if (!innerOnly && !BeforeTagHTML.empty())
        html << BeforeTagHTML;
    html << "<hr id=\"" << ToSafeAttribute(Name) << "\"";
    html << " style=\"position:absolute;left:$LEFT$px;top:$TOP$px;width:$WIDTH$px;height:$HEIGHT$px;";
    if (!Visible)
        html << "visibility:hidden;";
    html << "z-index:$Z_INDEX$;";
    if (!innerOnly)
        html << CustomStyleHTML;
    html << "\"";
    if (!innerOnly && !InsideTagHTML.empty())
        html << " " << InsideTagHTML;
    html << ">";
    if (!innerOnly && !AfterTagHTML.empty())
        html << AfterTagHTML;
    return html;
}

// The selector uses the same Name as the id in GetHTMLCode, but escaped for CSS instead of for an
// attribute.
wxString CWebLine::GetCSS()
{
    const wxString colour = RGB2String(BackgroundColor);
    wxString css;
    css << "#" << EscapeCssIdentifier(Name) << "\r\n";
    css << "{\r\n";
    css << "   color: " << colour << ";\r\n";
    css << "   background-color: " << colour << ";\r\n";
    css << "   border-width: 0px;\r\n";
    css << "   margin: 0;\r\n";
    css << "   padding: 0;\r\n";
    // Full opacity is the CSS default and needs no declaration.
    if (Opacity != 100)
        css << GetOpacityCSS(Opacity, false);
    css << GetBoxShadowCSS(BoxShadowOffsetX, BoxShadowOffsetY, BoxShadowBlur, BoxShadowColor, 255);
    css << "}\r\n";
    return css;
}

void CWebLine::PopulatePropertyGrid(wxPropertyGridPage* page)
{
    CZelvanObject::PopulatePropertyGrid(page);
    wxPGProperty* category = page->Append(new wxPropertyCategory(_("Misc"), wxPG_LABEL));
    page->SetPropertyHelpString(category, _("Miscellanious Properties."));
    // The shadow has a "Color" row too, and row names must differ.
    wxPGProperty* row = page->Append(new wxColourPropertyZqe(_("Color"), WebLineColourRow, BackgroundColor));
    page->SetPropertyHelpString(row, _("Specifies the color of the line."));
    ProperyInsertShadow(page);
}

// The base class is asked first, then the line's colour row, which must sit directly under "Misc";
// what remains is offered to the shadow rows.
bool CWebLine::ApplyValue(wxPGProperty* property)
{
    if (CZelvanObject::ApplyValue(property))
        return true;
    wxPGProperty* parent = property->GetParent();
    if (property->GetName() == WebLineColourRow && parent && parent->IsCategory() && parent->GetName() == _("Misc"))
    {
        BackgroundColor << property->GetValue();
        return true;
    }
    return PropertyApplyShadow(property);
}
