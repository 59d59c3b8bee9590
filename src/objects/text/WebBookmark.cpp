/*
 * Puts a named anchor on a page, from the tool that creates it to the invisible link target it
 * publishes. A static registrar announces the kind, and both constructors go through SetDefaults,
 * which clears the anchor name and builds the icon that Draw paints and MoveTo uses as the minimum
 * size. The anchor name is the only data added to the base object, so cloning, storing and the
 * property grid each handle the base part first and then that one string. Links ask for the name
 * through GetLinkAnchor or GetBookmarkAnchor, which fall back to the object name while the anchor
 * name is empty.
 */
#include "objects/text/WebBookmark.h"

#include "document/ObjectKindRegistry.h"
#include "document/PageView.h"
#include "document/ZelvanDoc.h"
#include "document/ZelvanPageItem.h"
#include "foundation/HtmlFunctions.h"
#include "foundation/PictureHandler.h"
#include "foundation/wxSerialize.h"

#include <wx/bitmap.h>
#include <wx/dc.h>
#include <wx/image.h>
#include <wx/intl.h>
#include <wx/mstream.h>
#include <wx/propgrid/manager.h>
#include <wx/propgrid/propgrid.h>

#include <memory>

wxIMPLEMENT_DYNAMIC_CLASS(CWebBookmark, CZelvanObject);

namespace
{
// The bookmark icon: 16 by 16 pixels with alpha.
const unsigned char WebBookmarkIconPng[] = {
    0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52,
    0x00, 0x00, 0x00, 0x10, 0x00, 0x00, 0x00, 0x10, 0x08, 0x06, 0x00, 0x00, 0x00, 0x1F, 0xF3, 0xFF,
    0x61, 0x00, 0x00, 0x00, 0x3F, 0x49, 0x44, 0x41, 0x54, 0x78, 0xDA, 0x63, 0x60, 0xA0, 0x26, 0x90,
    0x73, 0x9B, 0xF6, 0x9F, 0x18, 0x8C, 0xD7, 0x00, 0xB7, 0xA6, 0x3B, 0xFF, 0x7B, 0x76, 0x7E, 0x00,
    0xD3, 0xD8, 0xF0, 0xA8, 0x01, 0x23, 0xC7, 0x00, 0x7C, 0x98, 0x24, 0x03, 0x60, 0x29, 0x8F, 0x2C,
    0x03, 0x90, 0x15, 0xE2, 0x12, 0xC7, 0x69, 0x00, 0x36, 0x45, 0xF8, 0xE4, 0x30, 0x32, 0x13, 0xB9,
    0xF2, 0x64, 0x01, 0x00, 0x3D, 0x20, 0x38, 0xE0, 0x3F, 0xB5, 0x3F, 0xD7, 0x00, 0x00, 0x00, 0x00,
    0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};

// The tool names a new bookmark's anchor after the others on its page.
CZelvanObject* NewWebBookmark(const wxRect& rect, int, CZelvanView* view)
{
    CWebBookmark* bookmark = new CWebBookmark(rect);
    CPageView* shown = CPageView::Of(view);
    CZelvanDoc* document = shown ? shown->GetZelvanDoc() : nullptr;
    // Needs both a document and a page item, since the new name is chosen against that page.
    // Without them the anchor name stays empty, as SetDefaults left it.
    if (document && shown->GetPageItem())
        bookmark->AnchorName = document->GetBookmarkName(shown->GetPageItem());
    return bookmark;
}

CObjectKind WebBookmarkKind()
{
    // The kind itself is made with NoToolID and no creator. The tool is added separately so that
    // NewWebBookmark runs and the anchor starts out with a name.
    CObjectKind kind = MakeObjectKind<CWebBookmark>(NoToolID, "Anchor", 16, nullptr);
    kind.AddTool(16023, &NewWebBookmark, nullptr);
    return kind;
}

// Constructed during static initialization, so the kind is registered before the program's main
// code runs.
const CObjectKindRegistrar s_webBookmarkKind(WebBookmarkKind());
} // namespace

wxString GetBookmarkAnchor(const CZelvanObject* object)
{
    if (!object)
        return wxString();
    // The cast gives null for any other kind of object, which then falls through to the object
    // name, as does a bookmark with an empty anchor name.
    const CWebBookmark* bookmark = wxDynamicCast(object, CWebBookmark);
    if (bookmark && !bookmark->AnchorName.empty())
        return bookmark->AnchorName;
    return object->Name;
}

wxString CWebBookmark::GetLinkAnchor() const
{
    return AnchorName.empty() ? Name : AnchorName;
}

CWebBookmark::CWebBookmark()
{
    SetDefaults();
}

CWebBookmark::CWebBookmark(const wxRect& rect)
    : CZelvanObject(rect)
{
    SetDefaults();
}

CWebBookmark::~CWebBookmark() = default;

void CWebBookmark::SetDefaults()
{
    AnchorName.clear();
    HideOpacity = true;
    HorizontalAlign = 0;
    VerticalAlign = 0;
    // The PNG handler must be installed before the icon is decoded below. An object can be
    // constructed before anything else has loaded a picture.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        CPictureHandler::Install();
    wxMemoryInputStream stream(WebBookmarkIconPng, sizeof(WebBookmarkIconPng));
    wxImage icon(stream, wxBITMAP_TYPE_PNG);
    // Cleared before the check, so an icon that fails to decode leaves no bitmap and a size of 0
    // by 0, and MoveTo then imposes no minimum.
    LogoBitmap.reset();
    LogoWidth = 0;
    LogoHeight = 0;
    if (!icon.IsOk())
        return;
    LogoBitmap = std::make_unique<wxBitmap>(icon);
    LogoWidth = icon.GetWidth();
    LogoHeight = icon.GetHeight();
}

wxString CWebBookmark::GetName()
{
    return "Anchor";
}

int CWebBookmark::GetImageIndex()
{
    return 16;
}

void CWebBookmark::Draw(wxDC* dc)
{
    if (!dc)
        return;
    wxRect rect = Rect;
    // A rectangle may have a negative extent. It is turned round without moving the area: x 50
    // with width -20 becomes x 30 with width 20. Only the local copy changes, not Rect.
    if (rect.width < 0)
    {
        rect.x += rect.width;
        rect.width = -rect.width;
    }
    if (rect.height < 0)
    {
        rect.y += rect.height;
        rect.height = -rect.height;
    }
    dc->SetClippingRegion(rect);
    DrawLogo(dc, false);
    dc->DestroyClippingRegion();
}

void CWebBookmark::MoveTo(const wxRect& rect, CZelvanView* view)
{
    // Each side is raised to the icon's size on its own: with the 16 by 16 icon, 10 by 40 becomes
    // 16 by 40. A negative extent is below the minimum too and becomes 16, with the position
    // unchanged.
    wxRect sized = rect;
    if (sized.width < LogoWidth)
        sized.width = LogoWidth;
    if (sized.height < LogoHeight)
        sized.height = LogoHeight;
    CZelvanObject::MoveTo(sized, view);
}

void CWebBookmark::OnEditProperties() {}

CZelvanObject* CWebBookmark::Clone(CZelvanDoc* document, CZelvanPageItem* item)
{
    CWebBookmark* copy = new CWebBookmark(Rect);
    // The icon needs no copying because the constructor has built it. The anchor name is copied as
    // it is, so the copy shares it until ResetUniqueName runs.
    CloneBaseMembers(copy);
    copy->AnchorName = AnchorName;
    return PlaceClone(copy, document, item);
}

void CWebBookmark::ResetUniqueName()
{
    // Without an anchor name the object name, unique already, stands in.
    if (!PageItem || !Document || AnchorName.empty())
        return;
    const wxString own = AnchorName.Lower();
    for (const CZelvanObject* object : PageItem->Page.Objects)
    {
        // Only objects before this one in the list count, so the earlier anchor keeps its name and
        // links to it still work. With "Top" followed by "top", only the second is renamed.
        if (object == this)
            return;
        const CWebBookmark* other = wxDynamicCast(object, CWebBookmark);
        if (other && other->GetLinkAnchor().Lower() == own)
        {
            AnchorName = Document->GetBookmarkName(PageItem);
            return;
        }
    }
}

bool CWebBookmark::Serialize(wxSerialize& archive)
{
    // The base part comes first in the stream, and the anchor name follows it in both directions.
    // Changing that order would make stored documents unreadable.
    if (!CZelvanObject::Serialize(archive))
        return false;
    if (archive.IsStoring())
        archive << AnchorName;
    else
        archive >> AnchorName;
    return archive.IsOk();
}

wxString CWebBookmark::GetHTMLCode(bool innerOnly)
{
    wxString html;
    if (!innerOnly && !BeforeTagHTML.empty())
        html << BeforeTagHTML;
    // The name is user text inside a quoted attribute, hence the escaping. Hidden visibility still
    // leaves the element in the layout, so a browser has a position to jump to.
    html << "<a style=\"visibility:hidden\" name=\"" << ToSafeAttribute(AnchorName) << "\"";
    if (!innerOnly && !InsideTagHTML.empty())
        html << " " << InsideTagHTML;
    html << ">&nbsp;</a>\r\n";
    if (!innerOnly && !AfterTagHTML.empty())
        html << AfterTagHTML;
    return html;
}

void CWebBookmark::FreeMemory() {}

void CWebBookmark::PopulatePropertyGrid(wxPropertyGridPage* page)
{
    CZelvanObject::PopulatePropertyGrid(page);
    wxPGProperty* category = page->Append(new wxPropertyCategory(_("Misc"), wxPG_LABEL));
    page->SetPropertyHelpString(category, _("Miscellanious Properties."));
    // With wxPG_LABEL the translated label is also the property's name, which ApplyValue compares,
    // so both places must use the same text.
    wxPGProperty* row = page->Append(new wxStringProperty(_("Name"), wxPG_LABEL, AnchorName));
    page->SetPropertyHelpString(row, _("Specifies the name of the anchor."));
}

bool CWebBookmark::ApplyValue(wxPGProperty* property)
{
    if (CZelvanObject::ApplyValue(property))
        return true;
    if (property->GetName() == _("Name"))
        AnchorName = property->GetValueAsString();
    return false;
}
