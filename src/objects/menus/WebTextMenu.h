#pragma once

#include <wx/arrstr.h>
#include <wx/colour.h>
#include <wx/image.h>

#include "objects/menus/WebNavigationBar.h"

class wxFont;
class wxPropertyGrid;

// The text link menu: the navigation bar's links written as text in one row
// or one column, each optionally framed by a start and an end delimiter.
// Published as a positioned div with one span per link and its CSS.
class CWebTextMenu : public CWebNavigationBar
{
public:
    enum
    {
        UnderlineNever = 0,
        UnderlineAlways = 1,
        UnderlineHover = 2
    };

    CWebTextMenu();
    explicit CWebTextMenu(const wxRect& rect);
    ~CWebTextMenu() override;

    void CommonConstruct();
    // After drawing: the page's font and its text colour for the
    // delimiters; refits the menu.
    void Initialize(const wxString& fontName, int fontSize, const wxColour& textColour, CZelvanView* view);

    wxString GetName() override;
    int GetImageIndex() override;
    int GetHorizontalAlign() override;
    int GetVerticalAlign() override;
    void GetPreloadImages(wxArrayString& images) override;
    void IncludeResource(wxArrayString& resources) override;
    void Draw(wxDC* dc) override;
    // Never smaller than its text; a handle dragged inward past that keeps
    // the menu where it was.
    void MoveTo(wxRect const& rect, CZelvanView* view) override;
    // Edits the links in the item list dialog: one undo step on OK.
    void OnEditProperties() override;
    CZelvanObject* Clone(CZelvanDoc* document, CZelvanPageItem* item) override;
    bool UseDIV() override;
    bool Serialize(wxSerialize& archive) override;
    // A text menu carries no files in a site template.
    void SerializeFileContents(wxSerialize& archive) override;
    void PopulatePropertyGrid(wxPropertyGridPage* page) override;
    bool ApplyValue(wxPGProperty* property) override;
    // Clears the items' picture names; a text menu has no button files.
    void ResetUniqueName() override;
    bool CopyObjectSpecificFiles(wxString& outputFolder, bool onlyModified) override;
    wxString GetHTMLCode(bool innerOnly) override;
    wxString GetCSS() override;
    wxString GetDocumentReadyScript() override;
    // Does nothing: the size follows the text, not a button picture.
    void ResizeRectTracker() override;

    // The size the links need, with the delimiters; 10 x 10 without links.
    wxSize CalculateMinSize();
    // Shows the background rows the fill mode uses.
    void PropertyGridCleanup(wxPropertyGrid* grid);

    // Fields of the text menu, in declared order.
    wxString DelimiterStart;
    wxString DelimiterEnd;
    wxColour DelimiterColor;
    bool IncludeDelimitersInLink;
    int UnderlineMode;              // UnderlineNever, UnderlineAlways, UnderlineHover
    wxImage BackgroundPicture;      // the loaded background image; never stored

private:
    // The menu font at its canvas size.
    wxFont MakeFont() const;
    // MoveTo with the own rectangle and view; a menu on a page no view has
    // shown yet is still enlarged to its minimum size.
    void Refit();

    wxDECLARE_DYNAMIC_CLASS(CWebTextMenu);
};
