#pragma once

#include "document/ZelvanObject.h"

// The master page object: shows the objects of another page of the site.
class CWebEmbeddedPage : public CZelvanObject
{
public:
    CWebEmbeddedPage();
    explicit CWebEmbeddedPage(const wxRect& rect);

    wxString GetName() override;
    int GetImageIndex() override;

    // Looks the master page up from PageReference; null when it names none.
    CZelvanPageItem* VerifyEmbeddedPageItem();
    // True when the master page holds an object of the class, looking into
    // nested master pages.
    bool HasObject(const wxClassInfo* classInfo);
    // Adds the style class names used by the master page's objects.
    void GetStyleClasses(wxArrayString& classes);
    // The master page's HTML snippets of that placement, joined.
    wxString GetPageHtml(int placement);
    // For an object of that name on the master page, its UseDIV(); false
    // when the master page holds no such object.
    bool UseDivPrefix(wxString& name);

    // The master page: VerifyEmbeddedPageItem(), the id PageReference names
    // and UseDivPrefix().
    CZelvanPageItem* GetMasterPageItem() override;
    int GetMasterPageID() override;
    bool MasterPageUsesDiv(wxString& name) override;

    // "smartlink://page" and the page id in five digits, or a page name.
    wxString PageReference;
    bool MasterPageIsLayer;
    CZelvanPageItem* ResolvedPage;     // looked up on use, not stored

    // True while any master page object exists: without one no page shows
    // another, and a change needs no search for pages that show it.
    static bool AnyExist() { return AnyMasterPageObject(); }

private:
    // Counts the objects alive, however they were made or copied.
    struct LiveCount
    {
        LiveCount() { CountMasterPageObject(1); }
        LiveCount(const LiveCount&) { CountMasterPageObject(1); }
        LiveCount& operator=(const LiveCount&) = default;
        ~LiveCount() { CountMasterPageObject(-1); }
    };
    LiveCount m_liveCount;

    wxDECLARE_DYNAMIC_CLASS(CWebEmbeddedPage);
};
