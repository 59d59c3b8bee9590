#pragma once

#include <wx/image.h>

#include "document/ZelvanObject.h"
#include "foundation/HeadLine.h"

class wxPropertyGrid;

// The logo a feed shows (the value of m_logoKind).
enum RssFeedLogo
{
    RssFeedLogoBadge = 0,  // the text badge, 36 by 14
    RssFeedLogo16 = 1,
    RssFeedLogo24 = 2,
    RssFeedLogo32 = 3,
    RssFeedLogoCustom = 4  // the picture of m_logoImage; any value above 3 draws it
};

// The RSS feed object: a feed logo on the page linked to the feed file it
// writes when the page is published, announced in the page head.
class CWebRssFeed : public CZelvanObject
{
public:
    CWebRssFeed();
    explicit CWebRssFeed(const wxRect& rect);
    ~CWebRssFeed() override;

    wxString GetName() override;
    int GetImageIndex() override;
    // 1 (the channel picture), 2 with a custom logo file: 1 is the logo,
    // every other index the channel picture.
    int GetAssetCount() override;
    wxString GetAssetFileName(int index) override;
    void SetAssetFileName(int index, wxString& file) override;
    // The headlines' links; callers keep 0 <= index < GetURLCount().
    int GetURLCount() override;
    wxString GetURL(int index) override;
    void SetURL(int index, wxString& url) override;
    void Draw(wxDC* dc) override;
    // Never smaller than the logo shown.
    void MoveTo(wxRect const& rect, CZelvanView* view) override;
    // The headline list dialog.
    void OnEditProperties() override;
    CZelvanObject* Clone(CZelvanDoc* document, CZelvanPageItem* item) override;
    bool UseDIV() override;
    bool Serialize(wxSerialize& archive) override;
    // A site template carries none of the feed's files.
    void SerializeFileContents(wxSerialize& archive) override;
    // The base's names and the headlines' enclosure files.
    void VisitLocalFiles(const LocalFileVisit& visit) override;
    void PopulatePropertyGrid(wxPropertyGridPage* page) override;
    bool ApplyValue(wxPGProperty* property) override;
    // Writes the logo and the feed file and copies the pictures and
    // enclosures they name; false when any of them could not be written.
    bool CopyObjectSpecificFiles(wxString& outputFolder, bool onlyModified) override;
    wxString GetHTMLCode(bool innerOnly) override;
    // The alternate link that announces the feed.
    wxString GetHeaderHTML() override;
    void FreeMemory() override;

    // Sets every field to its default and loads the badge.
    void CommonConstruct();
    // Loads the picture of m_logoKind and applies the size floor.
    void LoadLogos();
    // Exchanges headlines i and i + 1 when i is the older; true when it did.
    static bool CompareAndSwap(CArrayHeadLine& headlines, int i);
    // Shows "LogoImage" only for the custom logo.
    void PropertyGridCleanup(wxPropertyGrid* grid);

    // The feed document as written into the page's folder (the site
    // address amended to end in "/" first).
    wxString GenerateFeed();
    // The name the feed file is written and linked under: the file-name
    // part of m_fileName when it is one safe path component, else "rss.xml".
    wxString GetFeedFileName() const;
    // The published file name of a built-in logo ("rss.png" ...).
    static wxString GetLogoFileName(int logoKind);
    // The built-in logo picture of a kind 0 to 3; null for any other.
    static const char** GetLogoXpm(int logoKind);

    // Fields, in the order of the record.
    CArrayHeadLine m_headlines;
    wxString m_title;
    wxString m_fileName;
    bool m_includeDate;
    wxString m_link;            // the site's address, base of the feed's addresses
    wxString m_description;
    int m_logoKind;             // RssFeedLogo
    wxString m_language;        // a language code, empty for none
    wxString m_category;
    wxString m_copyright;
    wxString m_managingEditor;
    wxString m_image;           // the channel's picture file
    wxString m_webMaster;
    int m_refreshTime;          // minutes; 0 writes none
    wxString m_characterSet;    // the feed's declared encoding, empty for none
    wxString m_logoImage;       // the custom logo, a file or a web address

    wxImage m_logoPicture;      // the custom logo as loaded; not stored

private:
    // The address the feed's relative addresses are made absolute against:
    // m_link with the folder of the object's page.
    wxString GetPageBaseURL() const;
    // A headline's link as the feed writes it.
    wxString GetItemLink(const CHeadLine& headline);

    wxDECLARE_DYNAMIC_CLASS(CWebRssFeed);
};
