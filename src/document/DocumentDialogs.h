#pragma once

#include <wx/string.h>

class CZelvanDoc;

// The dialogs the document's and the page's commands run. The window layer
// fills these in when the program starts; while one is unset its command
// does nothing.
struct CDocumentDialogs
{
    // The publish command over the main window: asks where and what to
    // publish, generates it and runs the transfer.
    static void (*Publish)(CZelvanDoc& document);

    // Asks for the category and the name a site is saved as a template
    // under; true when the user pressed OK.
    static bool (*AskTemplateName)(wxString& category, wxString& name);

    // The texts the "Page HTML" dialog edits, on copies: the page as it is
    // published without its own blocks (shown only), then the six blocks.
    struct PageHtml
    {
        wxString Page;
        wxString StartOfPage;
        wxString Head;
        wxString InsideBodyTag;
        wxString AfterBody;
        wxString BeforeBodyEnd;
        wxString EndOfPage;
    };
    // The "Page HTML" dialog over the main window; true when the user pressed
    // OK (the blocks then hold the dialog's).
    static bool (*EditPageHtml)(PageHtml& texts);

    // The site saved to its first file: what the publish command recorded
    // under the name of the site without a file is recorded for the file.
    static void (*SiteFirstSaved)(const wxString& unsavedName, const wxString& projectPath);
};
