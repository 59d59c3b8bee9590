#pragma once

#include <wx/propdlg.h>

class CGradientManagerDlg;
class CHyperLinkStyleSheetDlg;
class CStyleManagerDlg;
class CZelvanDoc;

// The "Style Manager" sheet: the text styles, link styles and gradient
// presets pages of the Styles command, or the link styles page alone for the
// link editor. The pages work on copies; ApplyPages writes them back after
// OK, and nothing is applied after Cancel.
class CStyleManagerSheet : public wxPropertySheetDialog
{
public:
    enum Pages
    {
        AllPages,       // resizable, translated captions
        LinkStylesOnly  // fixed size
    };

    // Builds the sheet and its pages on parent and fills them from doc and,
    // with all pages, from the application's gradient presets.
    CStyleManagerSheet(wxWindow* parent, CZelvanDoc* doc, Pages pages);

    // The pages write back in the order text, link, gradients (the last
    // writes "gradients.dat") and the application's presets become the
    // gradient page's list. When the document's text or link styles
    // changed, the document is marked modified and the result is true.
    bool ApplyPages();

    CStyleManagerDlg* m_pTextStyles = nullptr;       // null with the link page alone
    CHyperLinkStyleSheetDlg* m_pLinkStyles = nullptr;
    CGradientManagerDlg* m_pGradients = nullptr;     // null with the link page alone

private:
    CZelvanDoc* m_pDoc;
};
