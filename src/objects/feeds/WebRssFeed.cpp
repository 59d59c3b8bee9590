// The RSS feed object on the canvas and in the page: its record, its copy,
// its logo and the markup that links the logo to the feed.

#include "objects/feeds/WebRssFeed.h"

#include <wx/dc.h>
#include <wx/filefn.h>
#include <wx/intl.h>

#include "document/ObjectFileRecord.h"
#include "document/ObjectKindRegistry.h"
#include "document/PageView.h"
#include "document/ZelvanDoc.h"
#include "document/ZelvanPageItem.h"
#include "foundation/HtmlFunctions.h"
#include "foundation/ObjectArray.h"
#include "foundation/PictureHeader.h"
#include "foundation/SafePath.h"
#include "foundation/UrlFunctions.h"
#include "foundation/wxSerialize.h"
#include "objects/feeds/RssFeedItemsProperty.h"

#include "objects/feeds/rss.xpm"
#include "objects/feeds/rss16.xpm"
#include "objects/feeds/rss24.xpm"
#include "objects/feeds/rss32.xpm"

#include <algorithm>

// Holds the data of an RSS feed and shows it as a logo, drawn on the canvas and written to the
// page as a link to the feed file. The logo kind selects a built-in picture or a custom one.
// Construction, reading, cloning and a changed logo path all end in LoadLogos, which loads the
// picture and then calls MoveTo to keep the rectangle at least as large as the logo. Kind and path
// must therefore be set before LoadLogos runs.
wxIMPLEMENT_DYNAMIC_CLASS(CWebRssFeed, CZelvanObject);

// The name and the 32 are the same values that GetName and GetImageIndex return.
REGISTER_OBJECT_KIND(CWebRssFeed, 16056, "RssFeed", 32, nullptr);

namespace
{
// Used twice: as the name of a new feed, and in place of a stored name that cannot be used.
const char* const RssFeedDefaultFileName = "rss.xml";
}

CWebRssFeed::CWebRssFeed()
{
    CommonConstruct();
}

CWebRssFeed::CWebRssFeed(const wxRect& rect)
    : CZelvanObject(rect)
{
    CommonConstruct();
}

CWebRssFeed::~CWebRssFeed() = default;

// Shared by both constructors, so that each starts from the same values. A new field needs a line
// here, in Clone and in both branches of Serialize.
void CWebRssFeed::CommonConstruct()
{
    m_headlines.Empty();
    m_title = _("RSS Feed");
    m_fileName = RssFeedDefaultFileName;
    m_includeDate = false;
    m_link = "http://www.yourwebsite.com/";
    m_description.clear();
    m_logoKind = RssFeedLogoBadge;
    m_language.clear();
    m_category.clear();
    m_copyright.clear();
    m_managingEditor.clear();
    m_image.clear();
    m_webMaster.clear();
    m_refreshTime = 0;
    m_characterSet = "UTF-8";
    m_logoImage.clear();

    HorizontalAlign = 0;
    VerticalAlign = 0;
    HideOpacity = true;
    // Comes last because it reads the logo kind set above. During construction the call to MoveTo
    // inside it reaches this class's version, not one of a derived class.
    LoadLogos();
}

wxString CWebRssFeed::GetName() { return "RssFeed"; }
int CWebRssFeed::GetImageIndex() { return 32; }
// The link written by GetHTMLCode carries the position and size itself.
bool CWebRssFeed::UseDIV() { return false; }

// Null for the custom kind and for unknown values, which LoadLogos takes as the sign to look for a
// picture file instead.
const char** CWebRssFeed::GetLogoXpm(int logoKind)
{
    switch (logoKind)
    {
    case RssFeedLogoBadge:
        return rss_xpm;
    case RssFeedLogo16:
        return rss16_xpm;
    case RssFeedLogo24:
        return rss24_xpm;
    case RssFeedLogo32:
        return rss32_xpm;
    default:
        return nullptr;
    }
}

// The published counterpart of GetLogoXpm. Both switches must cover the same kinds, or the canvas
// and the page would show different logos.
wxString CWebRssFeed::GetLogoFileName(int logoKind)
{
    switch (logoKind)
    {
    case RssFeedLogoBadge:
        return "rss.png";
    case RssFeedLogo16:
        return "rss16.png";
    case RssFeedLogo24:
        return "rss24.png";
    case RssFeedLogo32:
        return "rss32.png";
    default:
        return wxString();
    }
}

// The name is reduced to its last part, whichever slash is used: "feeds\news.xml" gives
// "news.xml". The page header and the logo link both call this, so they point to the same file.
wxString CWebRssFeed::GetFeedFileName() const
{
    wxString name = m_fileName;
    const size_t slash = name.find_last_of("/\\");
    if (slash != wxString::npos)
        name = name.substr(slash + 1);
    // One name the file system takes (255 bytes at most).
    const bool fits = name.utf8_str().length() <= 255;
    // The length is counted in UTF-8 bytes, not characters: 130 Cyrillic letters take 260 bytes,
    // so such a name is replaced by the default.
    return IsSafePathComponent(name) && fits ? name : wxString(RssFeedDefaultFileName);
}

// ---------------------------------------------------------------------------
// The logo

void CWebRssFeed::LoadLogos()
{
    // A custom logo given as a web address, or whose file does not exist, is not loaded, and the
    // picture held so far stays.
    if (const char** xpm = GetLogoXpm(m_logoKind))
    {
        LoadLogo(xpm, wxColour(255, 255, 255));
    }
    else if (!m_logoImage.empty() && !IsURL(m_logoImage) && wxFileExists(m_logoImage))
    {
        // A picture that cannot be read leaves the one loaded before.
        wxImage picture;
        if (LoadBoundedPicture(picture, m_logoImage))
            m_logoPicture = picture;
    }
    // Moving to the current rectangle applies the size floor of the logo just chosen.
    MoveTo(Rect, View);
}

void CWebRssFeed::MoveTo(wxRect const& rect, CZelvanView* view)
{
    wxRect floored = rect;
    int width = 0;
    int height = 0;
    // Relies on the custom kind being numbered above the built-in ones. Without a readable picture
    // the floor stays 0, so the rectangle may have any size that is not negative.
    if (m_logoKind > RssFeedLogo32)
    {
        if (m_logoPicture.IsOk())
        {
            width = m_logoPicture.GetWidth();
            height = m_logoPicture.GetHeight();
        }
    }
    else
    {
        width = LogoWidth;
        height = LogoHeight;
    }
    // A logo 80 pixels wide turns a requested width of 50 into 80 and leaves 120 alone.
    floored.width = std::max(floored.width, width);
    floored.height = std::max(floored.height, height);
    // Without a page shown (a new, read or copied object) the rectangle is
    // only data: the floor applies all the same.
    if (!CPageView::Of(view))
    {
        Rect = floored;
        return;
    }
    CZelvanObject::MoveTo(floored, view);
}

void CWebRssFeed::Draw(wxDC* dc)
{
    if (!dc)
        return;
    wxRect r = Rect;
    // A negative width means the rectangle extends to the left of x, so it is turned round: x 100
    // with width -30 becomes x 70 with width 30. The height is treated likewise.
    if (r.width < 0)
    {
        r.x += r.width;
        r.width = -r.width;
    }
    if (r.height < 0)
    {
        r.y += r.height;
        r.height = -r.height;
    }
    if (m_logoKind > RssFeedLogo32)
    {
        // The picture is drawn in its own size, not stretched to the rectangle. If none was
        // loaded, nothing is drawn.
        if (m_logoPicture.IsOk())
            dc->DrawBitmap(wxBitmap(m_logoPicture), r.x, r.y, false);
        return;
    }
    // Built-in logos are drawn with their mask, so masked pixels leave the canvas visible.
    if (LogoBitmap && LogoBitmap->IsOk())
        dc->DrawBitmap(*LogoBitmap, r.x, r.y, true);
}

void CWebRssFeed::FreeMemory() {}

// ---------------------------------------------------------------------------
// Files and links

int CWebRssFeed::GetAssetCount()
{
    // Index 0 is always the feed's image, even when it is empty; index 1 exists only while a
    // custom logo is set.
    return m_logoImage.empty() ? 1 : 2;
}

wxString CWebRssFeed::GetAssetFileName(int index)
{
    return index == 1 ? m_logoImage : m_image;
}

void CWebRssFeed::SetAssetFileName(int index, wxString& file)
{
    // Only the path changes here. The picture on the canvas is renewed by LoadLogos, as
    // VisitLocalFiles does after a change.
    if (index == 1)
        m_logoImage = file;
    else
        m_image = file;
    AssetsModified = true;
}

int CWebRssFeed::GetURLCount()
{
    return static_cast<int>(m_headlines.GetCount());
}

wxString CWebRssFeed::GetURL(int index)
{
    // The index is the headline's place in the list and must be below GetURLCount; it is not
    // checked here.
    return m_headlines[static_cast<size_t>(index)].Link;
}

void CWebRssFeed::SetURL(int index, wxString& url)
{
    m_headlines[static_cast<size_t>(index)].Link = url;
}

void CWebRssFeed::VisitLocalFiles(const LocalFileVisit& visit)
{
    // The path is remembered because the base class may change it during its visit, and the
    // picture is read again only if it did.
    const wxString logo = m_logoImage;
    CZelvanObject::VisitLocalFiles(visit);
    // The custom logo is drawn from its file.
    if (m_logoImage != logo)
        LoadLogos();
    // Publishing copies the enclosures too.
    for (CHeadLine& headline : m_headlines)
    {
        // An enclosure the visitor turns down is removed from its headline; empty ones are not
        // offered to it.
        if (!headline.Enclosure.empty() && !visit(headline.Enclosure))
            headline.Enclosure.clear();
    }
}

// ---------------------------------------------------------------------------
// The record

bool CWebRssFeed::Serialize(wxSerialize& archive)
{
    // Reading into an object that already has headlines must replace them, not add to them.
    if (!archive.IsStoring())
        m_headlines.Empty();
    if (!CZelvanObject::Serialize(archive))
        return false;
    if (!SerializeObjectArray(archive, m_headlines))
        return false;
    if (archive.IsStoring())
    {
        // The fields have no names in the record, so the reading branch must take them in exactly
        // this order and with the same types.
        archive << m_title << m_fileName << m_includeDate << m_link << m_description << m_logoKind << m_language
                << m_category << m_copyright << m_managingEditor;
        // The image goes through a helper that also receives the document, which splits the field
        // list in two. The logo path further on is stored as a plain string.
        SerializeObjectFileName(archive, Document, m_image);
        archive << m_webMaster << m_refreshTime << m_characterSet << m_logoImage;
        return archive.IsOk();
    }

    archive >> m_title >> m_fileName >> m_includeDate >> m_link >> m_description >> m_logoKind >> m_language
        >> m_category >> m_copyright >> m_managingEditor;
    SerializeObjectFileName(archive, Document, m_image);
    archive >> m_webMaster >> m_refreshTime >> m_characterSet >> m_logoImage;
    // Only now are the kind and path known, so the logo loaded by the constructor is replaced
    // here.
    LoadLogos();
    return archive.IsOk();
}

void CWebRssFeed::SerializeFileContents(wxSerialize&) {}

CZelvanObject* CWebRssFeed::Clone(CZelvanDoc* document, CZelvanPageItem* item)
{
    // The constructor loads the badge and may enlarge the rectangle to fit it, which is why the
    // rectangle is set again further down.
    auto* copy = new CWebRssFeed(Rect);
    CloneBaseMembers(copy);
    copy->m_headlines = m_headlines;
    copy->m_title = m_title;
    copy->m_fileName = m_fileName;
    copy->m_includeDate = m_includeDate;
    copy->m_link = m_link;
    copy->m_description = m_description;
    copy->m_logoKind = m_logoKind;
    copy->m_language = m_language;
    copy->m_category = m_category;
    copy->m_copyright = m_copyright;
    copy->m_managingEditor = m_managingEditor;
    copy->m_image = m_image;
    copy->m_webMaster = m_webMaster;
    copy->m_refreshTime = m_refreshTime;
    copy->m_characterSet = m_characterSet;
    copy->m_logoImage = m_logoImage;
    // Handing over the loaded picture lets the copy show its logo even if the file can no longer
    // be read.
    copy->m_logoPicture = m_logoPicture;
    PlaceClone(copy, document, item);
    // The size floor of its own logo, not of the badge it was made with.
    copy->Rect = Rect;
    copy->LoadLogos();
    return copy;
}

// ---------------------------------------------------------------------------
// Editing

void CWebRssFeed::OnEditProperties()
{
    wxRssFeedItemsProperty::EditObjectHeadlines(*this, m_headlines);
}

// ---------------------------------------------------------------------------
// The page

wxString CWebRssFeed::GetHeaderHTML()
{
    wxString html;
    // This link lets browsers and feed readers discover the feed from the page. The "./" keeps the
    // address relative to the page whatever the name begins with.
    html << "<link rel=\"alternate\" type=\"application/rss+xml\" title=\"" << ToSafeAttribute(m_title)
         << "\" href=\"./" << URLEncode(GetFeedFileName()) << "\">\r\n";
    return html;
}

wxString CWebRssFeed::GetHTMLCode(bool innerOnly)
{
    wxString logo;
    if (m_logoKind == RssFeedLogoCustom)
    {
        // A web address is used as it stands. A local file is addressed by its published place,
        // with folder and name encoded separately so that the slash between them survives.
        if (IsURL(m_logoImage))
        {
            logo = m_logoImage;
        }
        else if (!m_logoImage.empty())
        {
            const wxString subFolder = GetSafePublishSubFolder(m_logoImage);
            if (!subFolder.empty())
                logo << URLEncode(subFolder) << "/";
            logo << URLEncode(StripFileName(m_logoImage));
        }
    }
    else
    {
        // "x.png" is a made-up name that serves only to ask which subfolder a PNG is published to.
        const wxString subFolder = GetSafePublishSubFolder("x.png");
        if (!subFolder.empty())
            logo << URLEncode(subFolder) << "/";
        // The clamp gives an unknown kind a picture as well: a value too high yields "rss32.png"
        // instead of an empty name.
        logo << GetLogoFileName(std::clamp(m_logoKind, 0, static_cast<int>(RssFeedLogo32)));
    }

    // The link is the object's box, the logo at its top left as drawn.
    wxString html;
    // With innerOnly the link is still written, but without the custom HTML and custom style.
    if (!innerOnly)
        html << BeforeTagHTML;
    html << "<a id=\"" << ToSafeAttribute(Name) << "\" href=\"./" << URLEncode(GetFeedFileName())
         << "\" style=\"display:block;position:absolute;left:$LEFT$px;top:$TOP$px;width:$WIDTH$px;height:$HEIGHT$px;";
    if (!Visible)
        html << "visibility:hidden;";
    html << "z-index:$Z_INDEX$;";
    if (!innerOnly)
        html << CustomStyleHTML;
    html << "\"";
    if (!innerOnly && !InsideTagHTML.empty())
        html << " " << InsideTagHTML;
    // The address is escaped for the attribute on top of its URL encoding, since a web address was
    // taken over unchanged. Block display removes the gap browsers leave below an inline image,
    // and the zero border removes the frame some draw round a linked one.
    html << "><img src=\"" << ToSafeAttribute(logo) << "\" alt=\"" << ToSafeAttribute(m_title)
         << "\" style=\"border-width:0;display:block;\"></a>";
    if (!innerOnly)
        html << AfterTagHTML;
    return html;
}
