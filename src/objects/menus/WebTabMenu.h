#pragma once

#include <wx/arrstr.h>
#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/image.h>

#include "objects/menus/WebNavigationBar.h"

class wxFont;
class wxPropertyGrid;

// The tab menu: the navigation bar's links as a row of tabs, the tab of the
// page that holds the menu drawn as the active one. "User Defined" tabs are
// coloured boxes; a theme (a folder of the shipped "tabmenu" folder) draws
// each tab as sliding doors cut from its left and right pictures, which
// stack the normal, hover and active states. Published as a list of links
// and its CSS.
class CWebTabMenu : public CWebNavigationBar
{
public:
    // The theme value of the plain look, stored untranslated.
    static const wxString UserDefinedTheme;

    CWebTabMenu();
    explicit CWebTabMenu(const wxRect& rect);
    ~CWebTabMenu() override;

    void CommonConstruct();
    // After drawing: the page's default font; refits the menu.
    void Initialize(const wxString& fontName, int fontSize);

    wxString GetName() override;
    int GetImageIndex() override;
    void GetPreloadImages(wxArrayString& images) override;
    void IncludeResource(wxArrayString& resources) override;
    void Draw(wxDC* dc) override;
    // Never smaller than its tabs; the rectangle only grows here.
    void MoveTo(wxRect const& rect, CZelvanView* view) override;
    // Edits the tabs in the item list dialog: one undo step on OK.
    void OnEditProperties() override;
    CZelvanObject* Clone(CZelvanDoc* document, CZelvanPageItem* item) override;
    bool UseDIV() override;
    bool Serialize(wxSerialize& archive) override;
    // Two empty entries in a site template: the theme's pictures come from
    // the shipped folder. Entries read back are dropped.
    void SerializeFileContents(wxSerialize& archive) override;
    // The tabs are text: no generated pictures.
    void GetGeneratedImageNames(wxArrayString& names) override;
    void ResetUniqueName() override;
    void PopulatePropertyGrid(wxPropertyGridPage* page) override;
    bool ApplyValue(wxPGProperty* property) override;
    bool CopyObjectSpecificFiles(wxString& outputFolder, bool onlyModified) override;
    wxString GetHTMLCode(bool innerOnly) override;
    wxString GetCSS() override;
    wxString GetDocumentReadyScript() override;
    // Re-applies the minimum size through MoveTo.
    void ResizeRectTracker() override;

    // Whether the theme is the plain look (in English or in the current
    // language).
    bool IsUserDefined() const;
    // Cuts the theme's pictures into the four state pieces; nothing in the
    // plain look. Pieces that do not fit their picture stay empty.
    void LoadTheme();
    // The tab height for the DC's current font.
    int GetTabHeight(wxDC* dc);
    // Whether the link (a popup window's address too) leads to the page
    // that holds the menu.
    bool IsCurrentPage(const wxString& link);
    // The size the tabs need; 0 x 0 without items.
    wxSize GetNeededSize();
    // Hides the background rows in a themed look.
    void PropertyGridCleanup(wxPropertyGrid* grid);
    // Takes the theme's text style from its "themedata.ini" and shows it in
    // the grid's rows (when given); false without a readable file.
    bool LoadThemeData(wxPropertyGrid* grid);

    // The shipped themes folder; empty without one.
    static wxString GetThemesFolder();
    // The theme's folder when the name is one of the themes folder's
    // entries; empty otherwise.
    wxString GetThemeFolder() const;

    // The theme; held in the navigation bar's button picture name.
    wxString& Theme;

    // Fields, in record order.
    // (The base's BorderColor and the bar's HoverTextColor are other
    // fields, stored with their records and not used here.)
    wxColour TabBorderColor;        // tab outline and bottom line
    wxColour TabHoverTextColor;
    wxColour TabHoverBackgroundColor;
    wxColour TabActiveTextColor;
    wxColour TabActiveBackgroundColor;
    wxColour TabBackgroundColor;
    bool HoverBold;
    bool HoverItalic;
    bool HoverUnderline;
    bool ActiveBold;
    bool ActiveItalic;
    bool ActiveUnderline;
    int MenuPaddingLeft;
    int MenuPaddingTop;
    int MenuPaddingRight;
    int MenuPaddingBottom;
    int TabPaddingLeft;             // the plain tabs on the canvas
    int TabPaddingTop;
    int TabPaddingRight;
    int TabPaddingBottom;
    int ThemeTabPaddingLeft;        // the themed tabs on the canvas
    int ThemeTabPaddingTop;
    int ThemeTabPaddingRight;
    int ThemeTabPaddingBottom;
    bool ShowBorderAtBottom;

    // The theme's state pieces, never stored; StateHeight is one third of
    // the left picture's height, 0 when no pieces could be cut.
    wxImage LeftNormal;
    wxImage RightNormal;
    wxImage LeftActive;
    wxImage RightActive;
    int StateHeight;

private:
    // The label font at its canvas size, in the plain or the active style.
    wxFont MakeFont(bool active) const;
    // The canvas bitmaps of the pieces, made on the first drawing.
    void PrepareBitmaps();
    // The address of a theme picture in the published style sheet.
    wxString ThemePictureAddress(const wxString& suffix) const;

    wxBitmap m_leftNormal;
    wxBitmap m_rightNormal;
    wxBitmap m_leftActive;
    wxBitmap m_rightActive;

    wxDECLARE_DYNAMIC_CLASS(CWebTabMenu);
};
