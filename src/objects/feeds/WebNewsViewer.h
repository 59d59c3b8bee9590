#pragma once

#include "document/ZelvanObject.h"
#include "foundation/HeadLine.h"

class wxPropertyGrid;

// Where the headlines come from (m_dataSource).
enum NewsDataSource
{
    NewsSourceLocal = 0,
    NewsSourceRss = 1,
    NewsSourceTwitter = 2,
    NewsSourceFlickr = 3,
    NewsSourceBlog = 4
};

// How the page script shows them (m_displayMode).
enum NewsDisplayMode
{
    NewsModeDefault = 0,
    NewsModeScroller = 1,
    NewsModeSlideShow = 2,
    NewsModeTicker = 3
};

// How a feed is fetched (m_fetchMode).
enum NewsFetchMode
{
    NewsFetchDirect = 0,
    NewsFetchProxy = 1,
    NewsFetchCurl = 2
};

// The news viewer: an empty positioned box that the page script fills with
// headlines from the object's own list, a feed, a Twitter timeline, the
// Flickr photo feed or a blog's feed, shown as a list, a scroller, a slide
// show or a ticker.
class CWebNewsViewer : public CZelvanObject
{
public:
    CWebNewsViewer();
    explicit CWebNewsViewer(const wxRect& rect);
    ~CWebNewsViewer() override;

    wxString GetName() override;
    int GetImageIndex() override;
    void IncludeResource(wxArrayString& resources) override;
    void Draw(wxDC* dc) override;
    void MoveTo(wxRect const& rect, CZelvanView* view) override;
    // The headline list dialog.
    void OnEditProperties() override;
    CZelvanObject* Clone(CZelvanDoc* document, CZelvanPageItem* item) override;
    bool UseDIV() override;
    bool Serialize(wxSerialize& archive) override;
    // A site template keeps no Twitter credentials.
    wxArrayString TakeTemplateSecrets() override;
    void RestoreTemplateSecrets(const wxArrayString& secrets) override;
    void PopulatePropertyGrid(wxPropertyGridPage* page) override;
    bool ApplyValue(wxPGProperty* property) override;
    // The proxies the source needs and the waiting picture (the Twitter
    // libraries too); false when any of them could not be written.
    bool CopyObjectSpecificFiles(wxString& outputFolder, bool onlyModified) override;
    wxString GetHTMLCode(bool innerOnly) override;
    wxString GetCSS() override;
    wxString GetDocumentReadyScript() override;

    // Sets every field to its default.
    void CommonConstruct();
    // Shows the rows that the fill mode, source and display mode use.
    void PropertyGridCleanup(wxPropertyGrid* grid);

    // The texts of the two proxies, as written beside the page.
    wxString GetTwitterProxy() const;
    wxString GetFeedProxy() const;
    // The lower-cased name reduced to letters, digits, "_" and "-": the
    // start of the proxies' file names.
    wxString GetFileNameBase() const;
    // The address the page or the feed proxy fetches: the feed address, or
    // the blog's feed.
    wxString GetSourceFeedAddress() const;

    // Where a blog's feed is read, followed by the account id; a setting
    // (CDocumentSettings::BlogFeedAddress) with this default.
    static wxString GetBlogFeedAddress();
    static const char* const DefaultBlogFeedAddress;
    // The timeline service's address, ahead of its paths.
    static const char* const TwitterApiAddress;

    // Fields, in the order of the record.
    CArrayHeadLine m_headlines;
    int m_dataSource;            // NewsDataSource
    int m_displayMode;           // NewsDisplayMode
    int m_pause;                 // seconds
    int m_maxItems;
    wxString m_feedUrl;
    int m_fetchMode;             // NewsFetchMode
    wxString m_twitterAccount;
    wxString m_flickrQuery;
    wxString m_blogFriendId;
    bool m_includeDate;
    wxColour m_titleColor;
    wxColour m_titleExtraColor;  // kept, not used
    wxString m_titleFontName;
    int m_titleFontSize;         // points
    bool m_titleBold;
    bool m_titleItalic;
    bool m_titleUnderline;
    wxColour m_dateColor;
    wxColour m_dateExtraColor;   // kept, not used
    wxString m_dateFontName;
    int m_dateFontSize;
    bool m_dateBold;
    bool m_dateItalic;
    bool m_dateUnderline;
    wxColour m_descriptionColor;
    wxColour m_descriptionExtraColor; // kept, not used
    wxString m_descriptionFontName;
    int m_descriptionFontSize;
    bool m_descriptionBold;
    bool m_descriptionItalic;
    bool m_descriptionUnderline;
    int m_reservedValue;         // kept, not used
    int m_speed;                 // milliseconds between two scroll steps
    wxString m_linkTarget;
    int m_sortOrder;             // 0 source order, 1 reversed
    wxString m_dateFormat;
    int m_animation;             // 0 none, 1 fade, 2-5 slide left, right, up, down
    int m_animationDuration;     // milliseconds
    wxString m_twitterConsumerKey;
    wxString m_twitterConsumerSecret;
    wxString m_twitterAccessToken;
    wxString m_twitterAccessTokenSecret;

private:
    wxDECLARE_DYNAMIC_CLASS(CWebNewsViewer);
};
