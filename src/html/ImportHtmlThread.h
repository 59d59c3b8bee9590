#pragma once

#include <wx/arrstr.h>
#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/string.h>
#include <wx/thread.h>

#include <chrono>
#include <vector>

#include "html/HtmlParser.h"

class CCssParser;
class CHttpClient;
class CZelvanDoc;
class CZelvanPageItem;

// Imports an HTML page, from a local file or a web address, into a page of
// the site. The thread only reads, parses and fetches: it turns the page
// into a list of plain records and downloads the pictures the page names.
// The page objects, the page settings and all text measuring are made
// afterwards on the user interface thread by CreatePageObjects.
class CImportHtmlThread : public wxThread
{
public:
    // Outcomes kept in m_nResult.
    enum
    {
        ResultDone = 0,        // also when nothing was recognised
        ResultOpenFailed = 1,  // the source could not be read
        ResultWrongFormat = 2  // the address delivered no HTML document
    };

    // Bounds on what one page may produce.
    static constexpr int MaxImportedObjects = 1000;
    static constexpr int MaxNestingDepth = 256;
    static constexpr size_t MaxSourceBytes = 16 * 1024 * 1024;
    static constexpr long FetchTimeoutSeconds = 30;
    // Pictures and style sheets one import fetches at most, and the time
    // all of them together may take.
    static constexpr int MaxFetches = MaxImportedObjects;
    static constexpr long FetchBudgetSeconds = 120;

    // What the page becomes: one record per page object, in the order they
    // are added to the page.
    struct CImportedObject
    {
        enum Kind
        {
            Image,
            Form,
            Button,
            Editbox,
            FileUpload,
            TextArea,
            Combobox,
            Text
        };

        int kind = Text;
        wxRect rect;
        int form = -1;          // index of the enclosing imported form, -1 for none
        wxString fileName;      // pictures: the local copy, the local path or the address
        wxString alternateText;
        wxString link;
        wxString linkTarget;
        wxString text;          // text objects (entities decoded), captions, text area values
        wxString name;
        wxString value;
        wxString action;
        wxString encodingType;
        wxString acceptCharset;
        int method = 1;         // forms: 0 POST, 1 GET
        int buttonKind = 0;     // 0 check box, 1 radio button, 2 push button
        int buttonType = 0;     // 0 Normal, 1 Submit, 2 Reset
        wxArrayString items;    // combo box records "text|value|No"
        wxSize pictureSize;     // pictures: the size the file's header declares, or (0, 0)
    };

    // The page settings read from the head.
    struct CImportedPage
    {
        bool hasTitle = false;
        wxString title;
        bool hasAuthor = false;
        wxString author;
        bool hasDescription = false;
        wxString description;
        bool hasKeywords = false;
        wxString keywords;
        bool hasBackground = false;     // a "body" rule was found
        wxArrayString backgroundColors; // "background-color" of each body rule, in order
        bool hasBackgroundImage = false;
        wxString backgroundImage;       // of the last body rule
        int repeat = 0;
        int horizontalAlignment = 0;
        int verticalAlignment = 0;
    };

    CImportHtmlThread(const wxString& source, bool isLocalFile, CZelvanDoc* document,
                      CZelvanPageItem* pageItem);
    ~CImportHtmlThread() override;

    // After the thread has ended, on the user interface thread: sets the
    // page's title, meta data and background, adds the page objects (forms
    // with their members) and, for the fluid layout, stacks them. Returns
    // how many objects were added.
    int CreatePageObjects();

    // Parses an HTML text into the records; the web address or file in
    // m_strSource is the base of relative names.
    void ImportHtml(const wxString& html);

    // The folder this import fetched into; empty when nothing was fetched.
    const wxString& GetDownloadFolder() const { return m_downloadFolder; }
    const std::vector<CImportedObject>& GetImportedObjects() const { return m_objects; }
    const CImportedPage& GetImportedPage() const { return m_page; }
    bool IsFluidLayout() const { return m_fluid; }

    wxString m_strSource;
    wxString m_strPendingText;
    CZelvanDoc* m_pDocument;
    CZelvanPageItem* m_pPageItem;
    bool m_bLocalFile;
    int m_nResult;

protected:
    ExitCode Entry() override;

private:
    // A picture named by the page becomes a local file: a web address (or,
    // for a page read from the web, any name, resolved against its address)
    // is fetched into this import's own folder under a unique name and path
    // becomes that file. False when nothing was fetched; path is then the
    // address resolved, or empty when it names no web address at all.
    bool DownloadFileIfNeeded(wxString& path);
    // A name from a local page made absolute against the page's folder.
    wxString MakeAbsolute(const wxString& path) const;
    // Resolves a name as a picture: fetched, or made absolute for a local page.
    wxString ResolvePicture(const wxString& path);
    // A link of a page read from the web resolved against its address; a
    // "file:" link is dropped. Links of local pages are kept as written.
    wxString ResolveLink(const wxString& link) const;

    // Counts a fetch of a picture or style sheet against the import's
    // budget and gives the client the time that is left; false when the
    // budget is spent.
    bool StartFetch(CHttpClient& client);

    void ImportStyleSheet(const wxString& css);
    void TakeBackground(CCssParser& parser);

    void ImportHtmlFindObjects(CHtmlParser::CHtmlElement* element, int form, int depth);
    void ImportHtmlFindObjectsFluid(CHtmlParser::CHtmlElement* element, int depth);
    void ImportHtmlAddText();
    static CHtmlParser::CHtmlElement* FindTag(CHtmlParser::CHtmlElement* element, const wxString& name);

    // Adds the record unless the page already gave MaxImportedObjects;
    // returns its index, or -1.
    int AddRecord(const CImportedObject& record);
    // Fills an image record from an IMG element.
    void TakeImage(CHtmlParser::CHtmlElement* image, CImportedObject& record);

    std::vector<CImportedObject> m_objects;
    CImportedPage m_page;
    bool m_fluid;
    bool m_truncated;        // the object bound was reached
    wxString m_downloadFolder;
    int m_fetchCount;
    std::chrono::steady_clock::time_point m_fetchStart;
};
