#pragma once

#include <wx/arrstr.h>
#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/list.h>
#include <wx/object.h>
#include <wx/string.h>

#include <vector>

#include "document/ZelvanPage.h"
#include "foundation/EventEx.h"
#include "foundation/HyperLinkStyle.h"
#include "foundation/Style.h"

class CHtmlObject;
class CWebForm;
class CZelvanPageItem;
class CZelvanView;

// One page's generation run. The caller fills the page settings, flags,
// custom-code sections, styles, events and support files, then asks for the
// page's text (GetHTML) or has the page file written (SaveHTML). A generator
// serves one page and is thrown away afterwards.
class CHtmlGenerator : public wxObject
{
public:
    CHtmlGenerator();
    ~CHtmlGenerator() override;

    CHtmlGenerator(const CHtmlGenerator&) = delete;
    CHtmlGenerator& operator=(const CHtmlGenerator&) = delete;

    // Restarts the stacking counter that numbers the objects' z-index values.
    static void ResetZIndex();
    // The next stacking number; the counter advances by one.
    static int NextZIndex();

    // Writes the page file for the item from the objects (drawing order),
    // with the support files it needs. Mode: 1 the page files only, 2 objects
    // copy only their changed files, anything else everything. A file that
    // could not be written sets m_writeFailed and is named in the log.
    virtual void SaveHTML(CZelvanPageItem* item, CZelvanObjectList& objects,
                          const wxString& fileName, int mode);
    // The page's complete text. Objects copy their files into outputFolder;
    // with an empty folder nothing is copied, rendered or saved.
    virtual wxString GetHTML(CZelvanPageItem* item, CZelvanObjectList& objects, wxString& outputFolder);
    // A container's children laid out with their positions moved by offset;
    // with includeContained also the objects that have a container.
    wxString GetHTML(CZelvanPageItem* item, CZelvanObjectList& objects, wxPoint& offset, bool includeContained);
    // The object's fragment; a form is given the objects as its render list
    // for the call.
    static wxString RenderObjectHTML(CZelvanObject& object, CZelvanObjectList& objects);
    // The HTML text rewritten as XHTML.
    virtual wxString ConvertToXML(wxString& html);
    // The text without its PHP blocks.
    wxString RemovePHP(wxString& html);
    // The text without its style elements; each one removed is appended to
    // styles.
    wxString RemoveStyle(wxString& html, wxString& styles);

    // Writes the text as UTF-8 through a temporary file that replaces the
    // file only once complete; with bom a byte order mark comes first.
    // False when the file could not be written.
    bool SaveFile(const wxString& fileName, const wxString& text, bool bom);
    // The publish subfolder for the file name's extension (may be empty);
    // the folder, or folder/subfolder, is created when missing.
    wxString PrepareImagesFolder(const wxString& folder, const wxString& fileName);

    // Positioned layout: one entry per object, then their markup.
    void AddHTMLObject(wxString& html, wxRect& rect, wxString& backgroundColor, wxString& backgroundImage,
                       int horizontalAlign, int verticalAlign, bool useDiv, bool isMenuBar, wxString& name,
                       int opacity, bool visible, wxString& customStyle);
    wxString RenderFixedPageLayout();

    // Style sheets: the page's whole style element, and the rules of the
    // text styles alone.
    wxString GetHyperLinkStyleSheet();
    wxString GetStyleSheet();

    std::vector<CHtmlObject*> m_objects;   // owned, page order
    wxString m_body;
    // Page and site settings, filled by the caller.
    wxString m_afterLayoutHtml;
    wxString m_beforeLayoutHtml;
    int m_filesMode;
    int m_backgroundMode;
    wxString m_title;
    wxString m_pageBackgroundImage;
    bool m_copyBackgroundImage;     // cleared in mode 2 when the page need not be written again
    int m_backgroundRepeat;
    int m_backgroundHorzAlign;
    int m_backgroundVertAlign;
    int m_backgroundAttachment;
    bool m_noImageToolbar;
    bool m_includeSwfObject;
    wxString m_favoritesIcon;
    bool m_includeBOM;
    bool m_removePHP;               // a preview writes a "php" page as "html"
    bool m_externalStyleSheet;
    wxString m_documentTitle;
    bool m_externalGlobalStyleSheet;
    bool m_externalJavaScript;
    int m_documentType;             // 0 none, 1 HTML 4.01, 2 XHTML 1.0, 3 HTML 5
    wxColour m_pageBackgroundColor;
    wxColour m_gradientColor;
    wxColour m_visitedLinkColor;
    wxColour m_activeLinkColor;
    wxColour m_linkColor;
    wxColour m_hoverLinkColor;
    wxColour m_textColor;
    int m_underlineMode;
    int m_gradientStyle;
    wxString m_author;
    wxString m_description;
    wxString m_keywords;
    wxString m_generator;
    wxString m_categories;
    wxString m_userDefinedMeta;
    wxString m_htmlHead;            // placement 3
    wxString m_htmlInsideBodyTag;   // placement 4
    wxString m_htmlAfterBodyTag;    // placement 5
    wxString m_htmlBeforeBodyEnd;   // placement 6
    wxString m_htmlStartOfPage;     // placement 2
    wxString m_htmlEndOfPage;       // placement 7
    bool m_centerInBrowser;
    bool m_centerVertically;
    bool m_fixedContainer;
    int m_pageWidth;
    int m_pageHeight;
    wxString m_characterSet;
    wxString m_pageLanguage;
    wxString m_backgroundSound;
    int m_backgroundSoundLoop;
    int m_robots;
    int m_revisitAfter;
    wxString m_expiresAfter;
    int m_overflowX;
    int m_overflowY;
    CArrayStyle m_styles;
    CArrayHyperLinkStyle m_linkStyles;
    CArrayOfEvents m_pageEvents;
    wxArrayString m_resources;
    wxString m_jQueryTheme;
    bool m_includeMenuScript;
    bool m_includePlaySound;
    bool m_includeGoMenuScript;
    bool m_includePngFix;
    bool m_includePopupScript;
    bool m_includeShowObject;
    bool m_includeMoveObject;
    bool m_includeSetImage;
    bool m_includePlayAudio;
    bool m_includePauseAudio;
    bool m_includeStopAudio;
    bool m_includeSetStyle;
    bool m_includeEffects;
    bool m_includeJQuery;
    bool m_includeWebStorage;
    bool m_useFormProcessor;
    wxString m_mailTo;
    wxString m_mailMessage;
    wxString m_mailSubject;
    wxString m_successUrl;
    wxString m_errorUrl;
    bool m_uploadFiles;
    bool m_writeCsv;
    wxString m_csvFileName;
    wxString m_uploadFolder;
    wxString m_mailCharset;
    wxString m_mailCc;
    wxString m_mailBcc;
    wxString m_mySqlDatabase;
    wxString m_mySqlPassword;
    wxString m_mySqlServer;
    wxString m_mySqlTable;
    wxString m_mySqlUserName;
    bool m_useMySql;
    int m_csvSeparator;
    bool m_autoResponder;
    wxString m_autoResponderFrom;
    wxString m_autoResponderMessage;
    wxString m_autoResponderSubject;
    bool m_keepUploadNames;
    wxString m_uploadMaxFileSize;   // kilobytes as typed; the processor fixes its limit from it
    wxArrayString m_formFields;     // POST keys of the processor forms' fields, gathered while the page is written
    wxArrayString m_processorPostNames; // beside a CAPTCHA: the names the processor forms post ("" for none); empty: every post
    std::vector<CWebForm*> m_processorForms;   // the page's processor forms, page order; not owned
    wxString m_redirectUrl;
    int m_redirectDelay;
    wxString m_pageName;
    CZelvanView* m_pView;           // the document's view; not owned
    bool m_writeFailed;             // a page or support file could not be written or copied

private:
    // Room for a page's text on this thread: a page written takes it, and
    // SaveHTML hands it back when the page is saved, so that the pages of
    // a run are written into the memory the first one was.
    static wxString& PageTextRoom();
    // Appends the markup of every entry to out.
    void LayOutEntries(wxString& out);
    // Writes the page text as UTF-8 with every line end made CR LF.
    bool SavePageText(const wxString& fileName, const wxString& text, bool bom);
    // Fills every "$Z_INDEX$" of the text with the next stacking number.
    static void NumberPlaceholders(wxString& text);
    // The writing steps of the page text.
    void AppendHead(wxString& html, const wxString& outputFolder);
    // The shared page functions, inline or as the include of their file,
    // which is then saved in the script folder.
    void AppendSharedFunctions(wxString& html, const wxString& outputFolder);
    void AppendContainerAndBodyStyle(wxString& html, const wxString& outputFolder);
    void AppendBackgroundImage(wxString& html, const wxString& outputFolder);
    void AppendGlobalStyleSheet(wxString& html, const wxString& outputFolder);
    void AppendBody(wxString& html, CZelvanPageItem* item, const wxString& outputFolder);
    // Copies a file into folder/subfolder under its own name; a failure is
    // logged and remembered.
    void CopyIntoFolder(const wxString& source, const wxString& folder, const wxString& subFolder);
    // Writes one stored support file; false when it could not be written.
    bool WriteSupportFile(const wxString& name, const wxString& folder, bool asText);

    // Collected from the objects while the page is written.
    wxString m_collectedHeader;
    wxString m_collectedStartOfPage;
    wxString m_collectedBeforeStyles;
    wxString m_collectedReadyScript;
    wxString m_collectedCSS;
    wxString m_cssPrefix;
    wxString m_scriptPrefix;

    static int s_ZIndex;

    wxDECLARE_DYNAMIC_CLASS(CHtmlGenerator);
};
