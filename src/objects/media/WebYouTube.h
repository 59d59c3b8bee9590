#pragma once

#include <wx/colour.h>
#include <wx/string.h>

#include "objects/media/WebFlash.h"

// A video of the video site on a page: the video's address becomes the
// site's player address with the player options, published as an iframe of
// the site's embed address or as the Flash markup of the movie object.
class CWebYouTube : public CWebFlash
{
public:
    CWebYouTube();
    explicit CWebYouTube(const wxRect& rect);
    ~CWebYouTube() override;

    // Sets this kind's defaults over the Flash ones.
    void CommonConstruct();

    // The video's address in the site's https "/embed/" form: watch pages,
    // short links and the older "/v/" form are rewritten, other web
    // addresses are kept, and any other text is taken for a video's id. The
    // query that came with the address, if any, goes to query (without its
    // "?").
    static wxString GetEmbedAddress(const wxString& url, wxString& query);

    // --- Page-object contract ---------------------------------------------

    wxString GetName() override;
    int GetImageIndex() override;
    int GetAssetCount() override;
    void Draw(wxDC* dc) override;
    void MoveTo(wxRect const& rect, CZelvanView* view) override;
    void OnEditProperties() override;
    CZelvanObject* Clone(CZelvanDoc* document, CZelvanPageItem* item) override;
    bool Serialize(wxSerialize& archive) override;
    void SerializeFileContents(wxSerialize& archive) override;
    void PopulatePropertyGrid(wxPropertyGridPage* page) override;
    bool ApplyValue(wxPGProperty* property) override;
    bool CopyObjectSpecificFiles(wxString& outputFolder, bool onlyModified) override;
    // The iframe of the embed address with the options, or the movie
    // object's script with that address as its movie.
    wxString GetHTMLCode(bool innerOnly) override;
    void FreeMemory() override;

    // Fields, in declared order.
    bool ShowRelatedVideos;
    bool ShowBorder;
    bool Loop;                      // the player's, not the movie's
    bool AutoStart;                 // the player's, not the movie's
    bool HighQuality;
    bool AutoHideControls;
    bool SupportHTML5;
    bool UseModestBranding;
    int ProgressBar;                // 0 red, 1 white
    wxString URL;
    wxColour BorderColor;           // the player's, not the base's
    wxColour ControlBarColor;
    int Theme;                      // 0 light, 1 dark, 2 custom colours
    wxString Version;               // the player's, not the movie's

private:
    wxDECLARE_DYNAMIC_CLASS(CWebYouTube);
};
