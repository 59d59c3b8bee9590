// The news viewer on the canvas: its defaults, its record, its copy, its
// picture and the editing of its own headlines.

#include "objects/feeds/WebNewsViewer.h"

#include <wx/dc.h>
#include <wx/intl.h>
#include <wx/settings.h>

#include "document/DocumentSettings.h"
#include "document/ObjectKindRegistry.h"
#include "document/ZelvanDoc.h"
#include "document/ZelvanPageItem.h"
#include "foundation/ArchiveVersion.h"
#include "foundation/Border.h"
#include "foundation/FileVersions.h"
#include "foundation/ObjectArray.h"
#include "foundation/ArchivedBounds.h"
#include "foundation/wxSerialize.h"
#include "objects/feeds/RssFeedItemsProperty.h"

wxIMPLEMENT_DYNAMIC_CLASS(CWebNewsViewer, CZelvanObject);

// The name and 37 repeat what GetName and GetImageIndex return, and 16073 is also the ObjectType
// given to the Items row in PopulatePropertyGrid. A change to one must be made to the other.
REGISTER_OBJECT_KIND(CWebNewsViewer, 16073, "NewsFeedTicker", 37, nullptr);

namespace
{
// Writes or reads one value of the record.
template <class Value>
void NewsViewerExchange(wxSerialize& archive, Value& value)
{
    // One call serves both directions, so the values passed through here cannot be written in one
    // order and read in another.
    if (archive.IsStoring())
        archive << value;
    else
        archive >> value;
}
} // namespace

const char* const CWebNewsViewer::DefaultBlogFeedAddress =
    "http://blogs.myspace.com/Modules/BlogV2/Pages/RssFeed.aspx?friendID=";
const char* const CWebNewsViewer::TwitterApiAddress = "https://api.twitter.com";

CWebNewsViewer::CWebNewsViewer()
{
    CommonConstruct();
}

// Clone also builds its copy here, so the copy starts with the defaults and with AssetsModified
// set.
CWebNewsViewer::CWebNewsViewer(const wxRect& rect)
    : CZelvanObject(rect)
{
    CommonConstruct();
    // A new viewer has files to write.
    AssetsModified = true;
}

CWebNewsViewer::~CWebNewsViewer() = default;

void CWebNewsViewer::CommonConstruct()
{
    m_headlines.Empty();
    m_dataSource = NewsSourceLocal;
    m_displayMode = NewsModeDefault;
    m_pause = 5;
    m_maxItems = 10;
    m_feedUrl = "./rss.xml";
    m_fetchMode = NewsFetchDirect;
    m_twitterAccount.clear();
    // Query text made of name=value pairs joined by "&", not a bare search word.
    m_flickrQuery = "tags=vegas&tagmode=any";
    m_blogFriendId.clear();
    m_includeDate = true;
    m_titleColor = *wxBLACK;
    m_titleExtraColor = wxColour();
    m_titleFontName = "Arial";
    m_titleFontSize = 10;
    m_titleBold = true;
    m_titleItalic = false;
    m_titleUnderline = true;
    m_dateColor = *wxBLACK;
    m_dateExtraColor = wxColour();
    m_dateFontName = "Arial";
    m_dateFontSize = 10;
    m_dateBold = false;
    m_dateItalic = false;
    m_dateUnderline = false;
    m_descriptionColor = *wxBLACK;
    m_descriptionExtraColor = wxColour();
    m_descriptionFontName = "Arial";
    m_descriptionFontSize = 8;
    m_descriptionBold = false;
    m_descriptionItalic = false;
    m_descriptionUnderline = false;
    m_reservedValue = 1;
    m_speed = 50;
    m_linkTarget = "_self";
    m_sortOrder = 0;
    m_dateFormat = "mm/dd/yy";
    // 4 is slide up: the values run 0 none, 1 fade, 2 left, 3 right, 4 up, 5 down, the same order
    // as the Animation choices in the inspector.
    m_animation = 4;
    m_animationDuration = 500;
    m_twitterConsumerKey.clear();
    m_twitterConsumerSecret.clear();
    m_twitterAccessToken.clear();
    m_twitterAccessTokenSecret.clear();

    // These members belong to the base class. Its constructor has already run, so the values here
    // win.
    HorizontalAlign = 0;
    VerticalAlign = 0;
    // 1 is Transparent, and Draw fills only for 0, so the white set next stays unpainted until the
    // mode becomes Solid.
    BackgroundMode = 1;
    BackgroundColor = *wxWHITE;
    BorderStyle = CBorder::StyleSolid;
    BorderWidth = 1;
    BorderColor = wxColour(204, 204, 204);
}

wxString CWebNewsViewer::GetName() { return "NewsFeedTicker"; }
int CWebNewsViewer::GetImageIndex() { return 37; }
bool CWebNewsViewer::UseDIV() { return false; }

wxString CWebNewsViewer::GetBlogFeedAddress()
{
    // The setting is a callable that may be unset, so it is tested before it is called. An unset
    // one and an empty answer both lead to the default address.
    if (CDocumentSettings::BlogFeedAddress)
    {
        const wxString address = CDocumentSettings::BlogFeedAddress();
        if (!address.empty())
            return address;
    }
    return DefaultBlogFeedAddress;
}

// ---------------------------------------------------------------------------
// The record

bool CWebNewsViewer::Serialize(wxSerialize& archive)
{
    const bool storing = archive.IsStoring();
    // Reading replaces the list: headlines already held are dropped first, and they stay dropped
    // if a later step fails.
    if (!storing)
        m_headlines.Empty();
    if (!CZelvanObject::Serialize(archive))
        return false;
    if (!SerializeObjectArray(archive, m_headlines))
        return false;
    // Storing uses the current version for the tests further down; reading uses the version the
    // archive was written with.
    const int version = storing ? BodyVersionCurrent : GetArchiveBodyVersion(archive);
    if (storing)
    {
        archive << m_dataSource << m_displayMode << m_pause << m_maxItems << m_feedUrl << m_fetchMode
                << m_twitterAccount << m_flickrQuery << m_blogFriendId << BorderWidth;
    }
    else
    {
        // The same nine fields in the same order as in the write above. BorderWidth, the tenth, is
        // read apart so that it passes through TransferBounded with its limits.
        archive >> m_dataSource >> m_displayMode >> m_pause >> m_maxItems >> m_feedUrl >> m_fetchMode
            >> m_twitterAccount >> m_flickrQuery >> m_blogFriendId;
        TransferBounded(archive, BorderWidth, 0, MaxArchivedSpacing);
    }
    SerializeColor(archive, BorderColor);
    NewsViewerExchange(archive, m_includeDate);
    // The members are references, so the loop below reads straight into the object's fields even
    // though the array is const.
    struct FontGroup
    {
        wxColour& colour;
        wxColour& extra;
        wxString& name;
        int& size;
        bool& bold;
        bool& italic;
        bool& underline;
    };
    const FontGroup groups[] = {
        {m_titleColor, m_titleExtraColor, m_titleFontName, m_titleFontSize, m_titleBold, m_titleItalic,
         m_titleUnderline},
        {m_dateColor, m_dateExtraColor, m_dateFontName, m_dateFontSize, m_dateBold, m_dateItalic, m_dateUnderline},
        {m_descriptionColor, m_descriptionExtraColor, m_descriptionFontName, m_descriptionFontSize,
         m_descriptionBold, m_descriptionItalic, m_descriptionUnderline}};
    // Three groups of seven values go through in the order title, date, description. Moving a row
    // of the array or a line of the loop changes the record's layout.
    for (const FontGroup& group : groups)
    {
        SerializeColor(archive, group.colour);
        SerializeColor(archive, group.extra);
        NewsViewerExchange(archive, group.name);
        NewsViewerExchange(archive, group.size);
        NewsViewerExchange(archive, group.bold);
        NewsViewerExchange(archive, group.italic);
        NewsViewerExchange(archive, group.underline);
    }
    // Holds its place in the record: without it, m_speed and all that follows would be read from
    // the wrong position.
    NewsViewerExchange(archive, m_reservedValue);
    // An older record ends before these fields, so they are not read and keep what the object
    // held, such as a speed of 50 after CommonConstruct.
    if (version >= BodyVersionNewsViewerAnimation)
    {
        NewsViewerExchange(archive, m_speed);
        NewsViewerExchange(archive, m_linkTarget);
        NewsViewerExchange(archive, m_sortOrder);
        NewsViewerExchange(archive, m_dateFormat);
        NewsViewerExchange(archive, m_animation);
        NewsViewerExchange(archive, m_animationDuration);
    }
    if (version >= BodyVersionNewsViewerTwitterKeys)
    {
        NewsViewerExchange(archive, m_twitterConsumerKey);
        NewsViewerExchange(archive, m_twitterConsumerSecret);
        NewsViewerExchange(archive, m_twitterAccessToken);
        NewsViewerExchange(archive, m_twitterAccessTokenSecret);
    }
    // The single values above are not checked one by one; a failed read among them shows up here,
    // when the object may already be partly filled.
    return archive.IsOk();
}

// Hands out the four credentials and empties their fields. The order of the list is what
// RestoreTemplateSecrets relies on; the account name is not among them.
wxArrayString CWebNewsViewer::TakeTemplateSecrets()
{
    wxArrayString secrets;
    for (wxString* secret :
         {&m_twitterConsumerKey, &m_twitterConsumerSecret, &m_twitterAccessToken, &m_twitterAccessTokenSecret})
    {
        secrets.Add(*secret);
        secret->clear();
    }
    return secrets;
}

void CWebNewsViewer::RestoreTemplateSecrets(const wxArrayString& secrets)
{
    // Must keep the order used by TakeTemplateSecrets, as the strings are matched by position
    // alone.
    wxString* fields[] = {&m_twitterConsumerKey, &m_twitterConsumerSecret, &m_twitterAccessToken,
                          &m_twitterAccessTokenSecret};
    // Both limits count: a list of two restores the consumer key and secret and leaves the tokens
    // alone, and a fifth entry would be ignored.
    for (size_t i = 0; i < secrets.size() && i < 4; ++i)
        *fields[i] = secrets[i];
}

CZelvanObject* CWebNewsViewer::Clone(CZelvanDoc* document, CZelvanPageItem* item)
{
    // The copy begins with defaults that the assignments below replace. A field forgotten here
    // still compiles, but copies would show its default instead of the original's value.
    auto* copy = new CWebNewsViewer(Rect);
    CloneBaseMembers(copy);
    copy->m_headlines = m_headlines;
    copy->m_dataSource = m_dataSource;
    copy->m_displayMode = m_displayMode;
    copy->m_pause = m_pause;
    copy->m_maxItems = m_maxItems;
    copy->m_feedUrl = m_feedUrl;
    copy->m_fetchMode = m_fetchMode;
    copy->m_twitterAccount = m_twitterAccount;
    copy->m_flickrQuery = m_flickrQuery;
    copy->m_blogFriendId = m_blogFriendId;
    copy->m_includeDate = m_includeDate;
    copy->m_titleColor = m_titleColor;
    copy->m_titleExtraColor = m_titleExtraColor;
    copy->m_titleFontName = m_titleFontName;
    copy->m_titleFontSize = m_titleFontSize;
    copy->m_titleBold = m_titleBold;
    copy->m_titleItalic = m_titleItalic;
    copy->m_titleUnderline = m_titleUnderline;
    copy->m_dateColor = m_dateColor;
    copy->m_dateExtraColor = m_dateExtraColor;
    copy->m_dateFontName = m_dateFontName;
    copy->m_dateFontSize = m_dateFontSize;
    copy->m_dateBold = m_dateBold;
    copy->m_dateItalic = m_dateItalic;
    copy->m_dateUnderline = m_dateUnderline;
    copy->m_descriptionColor = m_descriptionColor;
    copy->m_descriptionExtraColor = m_descriptionExtraColor;
    copy->m_descriptionFontName = m_descriptionFontName;
    copy->m_descriptionFontSize = m_descriptionFontSize;
    copy->m_descriptionBold = m_descriptionBold;
    copy->m_descriptionItalic = m_descriptionItalic;
    copy->m_descriptionUnderline = m_descriptionUnderline;
    copy->m_reservedValue = m_reservedValue;
    copy->m_speed = m_speed;
    copy->m_linkTarget = m_linkTarget;
    copy->m_sortOrder = m_sortOrder;
    copy->m_dateFormat = m_dateFormat;
    copy->m_animation = m_animation;
    copy->m_animationDuration = m_animationDuration;
    copy->m_twitterConsumerKey = m_twitterConsumerKey;
    copy->m_twitterConsumerSecret = m_twitterConsumerSecret;
    copy->m_twitterAccessToken = m_twitterAccessToken;
    copy->m_twitterAccessTokenSecret = m_twitterAccessTokenSecret;
    return PlaceClone(copy, document, item);
}

// ---------------------------------------------------------------------------
// The canvas

void CWebNewsViewer::MoveTo(wxRect const& rect, CZelvanView* view)
{
    CZelvanObject::MoveTo(rect, view);
}

void CWebNewsViewer::Draw(wxDC* dc)
{
    if (!dc)
        return;
    // A local copy, because it is shrunk below to the area inside the border; the object's own
    // Rect must stay as it is.
    wxRect rect = Rect;
    dc->SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
    dc->SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT));
    dc->SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    if (BackgroundMode == 0)
    {
        dc->SetBrush(wxBrush(GetBackgroundColor()));
        dc->DrawRectangle(rect);
    }
    const int width = GetBorderWidth();
    const int style = GetBorderStyle();
    // Style 0 is None, so a width alone does not draw a border.
    if (width > 0 && style != 0)
    {
        CBorder border;
        border.SetWidth(width);
        border.SetColor(GetBorderColor());
        border.SetStyle(style);
        border.DrawOnBox(dc, rect);
        // Moves the area inside the border. With a width of 1, a box of 200 by 100 leaves 197 by
        // 97, since each side length loses 2 * 1 + 1.
        rect.x += width;
        rect.y += width;
        rect.width -= 2 * width + 1;
        rect.height -= 2 * width + 1;
    }
    // A small box can be used up by its border: 3 pixels wide with a border of 1 leaves 0. Leaving
    // here, before the clipping region is set, also means there is none to remove.
    if (rect.width <= 0 || rect.height <= 0)
        return;
    // Cuts off a label larger than the box. The region is removed afterwards so that later drawing
    // on the same device context is not cut to this box.
    dc->SetClippingRegion(rect);
    dc->DrawLabel(_("News Feed Ticker"), rect, wxALIGN_CENTER_HORIZONTAL | wxALIGN_CENTER_VERTICAL);
    dc->DestroyClippingRegion();
}

// ---------------------------------------------------------------------------
// Editing

void CWebNewsViewer::OnEditProperties()
{
    // Edits m_headlines directly through the class that also serves as the inspector's Items row.
    wxRssFeedItemsProperty::EditObjectHeadlines(*this, m_headlines);
}
