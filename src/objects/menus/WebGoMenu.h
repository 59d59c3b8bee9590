#pragma once

#include <wx/arrstr.h>

#include "document/ZelvanObject.h"

class wxFont;
class wxPropertyGrid;

// The jump menu: a drop-down list of links with an optional Go button,
// published as a small form of its own. Choosing an entry (no button) or
// pressing the button opens the entry's link in its target.
class CWebGoMenu : public CZelvanObject
{
public:
    CWebGoMenu();
    explicit CWebGoMenu(const wxRect& rect);
    ~CWebGoMenu() override;

    void CommonConstruct();

    // The colours a new jump menu starts with, fixed rather than the
    // desktop's, so that it looks and publishes alike everywhere. A colour
    // equal to its default is not written into the page.
    static wxColour DefaultBackgroundColour();
    static wxColour DefaultTextColour();

    wxString GetName() override;
    int GetImageIndex() override;
    int GetURLCount() override;
    wxString GetURL(int index) override;
    // Rewrites the item's link and keeps its other fields.
    void SetURL(int index, wxString& url) override;
    void Draw(wxDC* dc) override;
    // Keeps the height of one row of text and the width of the button.
    void MoveTo(wxRect const& rect, CZelvanView* view) override;
    // Edits the items in the item list dialog: one undo step on OK.
    void OnEditProperties() override;
    CZelvanObject* Clone(CZelvanDoc* document, CZelvanPageItem* item) override;
    bool IncludePopupScript() override;
    bool UseDIV() override;
    bool Serialize(wxSerialize& archive) override;
    void PopulatePropertyGrid(wxPropertyGridPage* page) override;
    bool ApplyValue(wxPGProperty* property) override;
    bool CopyObjectSpecificFiles(wxString& outputFolder, bool onlyModified) override;
    wxString GetHTMLCode(bool innerOnly) override;

    // Width of the Go button in pixels; 0 when the button is off.
    int GetButtonWidth();
    // Shows the background rows the fill mode uses.
    void PropertyGridCleanup(wxPropertyGrid* grid);

    // The item's fields: text, link, target, image, title; a field missing
    // from a short record reads as empty.
    static wxString ItemField(const wxString& record, int field);

    // Fields, in declared order.
    wxString fontName;
    bool bold;
    bool italic;
    bool underline;
    int fontSize;               // points
    bool showButton;
    wxString initialText;
    wxString buttonText;
    wxArrayString items;        // text|link|target|image|title per entry

private:
    // The menu's own font at its canvas size.
    wxFont MakeFont() const;
    // The inline style of the list and the button; empty while a named
    // style gives the look.
    wxString GetStyleText() const;
    // The smallest height of the list.
    int GetMinimumHeight();
    // MoveTo with the own rectangle and view; a menu on a page no view has
    // shown yet is still enlarged to its minimum size.
    void Refit();

    wxDECLARE_DYNAMIC_CLASS(CWebGoMenu);
};
