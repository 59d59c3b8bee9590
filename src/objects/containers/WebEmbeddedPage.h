#pragma once

#include "document/ZelvanObject.h"

class wxDC;

// The master page object: shows the objects of another page of the site.
class CWebEmbeddedPage : public CZelvanObject
{
public:
    CWebEmbeddedPage();
    explicit CWebEmbeddedPage(const wxRect& rect);

    wxString GetName() override;
    int GetImageIndex() override;
    // Passed on to every object of the master page.
    void SetModifiedAssets(bool modified) override;
    // The page reference is the object's one link.
    int GetURLCount() override;
    wxString GetURL(int index) override;
    void SetURL(int index, wxString& url) override;
    void GetStyles(wxArrayString& list) override;
    void IncludeResource(wxArrayString& resources) override;
    wxString GetTheme() override;
    void Draw(wxDC* dc) override;
    // Moves the object; while a master page with objects is shown its size
    // is that of the master page's content.
    void MoveTo(wxRect const& rect, CZelvanView* view) override;
    // Picks the master page.
    void OnEditProperties() override;
    CZelvanObject* Clone(CZelvanDoc* document, CZelvanPageItem* item) override;
    bool IncludeEventAction(int action) override;
    bool IncludePngFix() override;
    bool IncludeSwfObject() override;
    bool IncludePopupScript() override;
    // Wrapped by the page generator in layer mode only.
    bool UseDIV() override;
    bool Serialize(wxSerialize& archive) override;
    void SerializeFileContents(wxSerialize& archive) override;
    void PopulatePropertyGrid(wxPropertyGridPage* page) override;
    bool ApplyValue(wxPGProperty* property) override;
    bool CopyObjectSpecificFiles(wxString& outputFolder, bool onlyModified) override;
    wxString GetHTMLCode(bool innerOnly) override;
    wxString GetBeforeStylesHTML() override;
    wxString GetHeaderHTML() override;
    wxString GetCSS() override;
    wxString GetDocumentReadyScript() override;

    // Looks the master page up from PageReference; null when it names none,
    // names the host page or names a page that is gone.
    CZelvanPageItem* VerifyEmbeddedPageItem();
    // True when the master page holds an object of the class, looking into
    // nested master pages.
    bool HasObject(const wxClassInfo* classInfo);
    // True when the master page holds an object that works only in its own
    // PHP page (a form that uses the form processor, a CAPTCHA), looking
    // into nested master pages.
    bool HoldsServerObject();
    // Two fields of one form that post the same name to the address the
    // form sends its data to, once shown here: fields keep posting under
    // the names they were given (CWebForm::FindPostedFieldClash).
    struct PostedFieldClash
    {
        const CZelvanPageItem* Master = nullptr;  // the page that holds the form
        const CZelvanObject* Form = nullptr;
        const CZelvanObject* First = nullptr;
        const CZelvanObject* Second = nullptr;
        wxString Name;                            // the name both post
    };
    // The first such clash of a form that does not post to its page,
    // looking into nested master pages; false when there is none.
    bool FindPostedFieldClash(PostedFieldClash& clash);
    // Adds the style class names used by the master page's objects.
    void GetStyleClasses(wxArrayString& classes);
    // The master page's HTML snippets of that placement, joined.
    wxString GetPageHtml(int placement);
    // The master page's snippets of the placement, through the bounded walk.
    wxString GetPlacedHtml(int placement) override;
    // For an object of that name on the master page, its UseDIV(); false
    // when the master page holds no such object. The name becomes the one
    // the object is published under on the page that shows it.
    bool UseDivPrefix(wxString& name);
    // What the names of the master page's objects start with where this
    // object shows them: its own name and "_".
    wxString PublishedPrefix() const;
    // The rectangle MoveTo gives the object for the requested one.
    wxRect FitToMasterPage(const wxRect& rect);
    // The page picker; true when OK was pressed (the reference then names
    // the page chosen, if one was).
    bool ChooseMasterPage();

    // The master page: VerifyEmbeddedPageItem(), the id PageReference names
    // and UseDivPrefix().
    CZelvanPageItem* GetMasterPageItem() override;
    int GetMasterPageID() override;
    bool MasterPageUsesDiv(wxString& name) override;

    // "smartlink://page" and the page id in five digits, or a page name.
    wxString PageReference;
    bool MasterPageIsLayer;
    // The page last looked up, not stored; checked against the site tree at
    // each use, so a removed page is never reached through it.
    CZelvanPageItem* ResolvedPage;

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
    int m_resolvedPageID = -1;

    void SetDefaults();

    wxDECLARE_DYNAMIC_CLASS(CWebEmbeddedPage);
};
