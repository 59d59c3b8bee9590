#pragma once

#include <wx/arrstr.h>
#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/string.h>
#include <wx/thread.h>

#include <atomic>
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
        ResultDone = 0,           // also when nothing was recognised
        ResultOpenFailed = 1,     // the source could not be read
        ResultWrongFormat = 2,    // the address delivered no HTML document
        ResultDownloadTooLarge = 3, // the files together passed MaxDownloadBytes
        ResultStopped = 4         // RequestStop was called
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
    // Bytes one import fetches at most, the page, its style sheets and its
    // pictures together; one picture at most PictureMaxBytes.
    static constexpr size_t MaxDownloadBytes = 256 * 1024 * 1024;
    static constexpr size_t PictureMaxBytes = 64 * 1024 * 1024;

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
            InlineFrame,
            Text
        };

        int kind = Text;
        wxRect rect;
        int form = -1;          // index of the enclosing imported form, -1 for none
        wxString fileName;      // pictures: the local copy, the local path or the address
        wxString alternateText;
        wxString link;          // pictures: the link; inline frames: the address shown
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
        wxSize pictureSize;     // pictures: the size of the decoded picture, or (0, 0)
        wxString markup;        // form fields: the field's element as written back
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

    // Asks the running import to stop soon, from any thread: reading and
    // walking end at their next step, no further file is fetched, and the
    // result becomes ResultStopped. A fetch under way runs to its end or its
    // time-out.
    void RequestStop();
    bool IsStopRequested() const { return m_cancelled.load(); }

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
    // Reads the source and imports it; sets m_nResult on a failure.
    void Read();

    // A picture named by the page becomes a local file: a web address (or,
    // for a page read from the web, any name, resolved against its address)
    // is fetched into this import's own folder under a unique name and path
    // becomes that file. False when nothing was fetched; path is then the
    // address resolved, or empty when it names no web address at all.
    bool DownloadFileIfNeeded(wxString& path);
    // A name from a local page as a file inside the page's own folder:
    // relative, every component a safe name ("." components are skipped),
    // no "..", no "~", no scheme; empty when it is none of that or would
    // lead out of the folder.
    wxString MakeAbsolute(const wxString& path) const;
    // Resolves a name as a picture: fetched, or found in a local page's
    // folder. A file that is not a picture that decodes within the pixel
    // bound is not taken (empty; a fetched one is deleted); a web address
    // that could not be fetched, or a missing file of a local page's
    // folder, stays as it is. size gets the decoded picture's size, or
    // (0, 0).
    wxString ResolvePicture(const wxString& path, wxSize* size = nullptr);
    // A link of a page read from the web resolved against its address.
    // Links of local pages are kept as written. A link to a local file
    // ("file:", also inside a popup link) is dropped for both.
    wxString ResolveLink(const wxString& link) const;

    // Counts a fetch of a picture or style sheet against the import's
    // budget and gives the client the time and the bytes that are left,
    // at most maxBytes; false when the budget is spent or the import stops.
    bool StartFetch(CHttpClient& client, size_t maxBytes);
    // After a fetch: counts its bytes, or, when it failed on the bytes
    // that were left of MaxDownloadBytes, stops the import with
    // ResultDownloadTooLarge.
    void EndFetch(const CHttpClient& client, bool ok, size_t bytes);
    bool IsStopped() const { return m_stop.load(std::memory_order_relaxed); }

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
    size_t m_downloaded;           // bytes fetched by this import
    size_t m_fetchLimit;           // the size limit given to the last fetch
    std::atomic<bool> m_stop;      // reading and fetching end
    std::atomic<bool> m_cancelled; // ... because RequestStop was called
    bool m_downloadTooLarge;       // ... because MaxDownloadBytes was reached
};
