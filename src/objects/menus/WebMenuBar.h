#pragma once

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/image.h>

#include "document/ZelvanObject.h"
#include "foundation/MenuBarItem.h"

class wxPropertyGrid;

// The drop-down menu bar: a horizontal or vertical bar of main items whose
// sub menus open to any depth. The published page holds the item tree as a
// hidden nested list that the menu script turns into the menu; the look comes
// from a shipped theme folder or from the four style groups ("User Defined").
class CWebMenuBar : public CZelvanObject
{
public:
    // The style groups, in record order.
    enum
    {
        GroupItem = 0,
        GroupItemHover = 1,
        GroupSubItem = 2,
        GroupSubItemHover = 3,
        GroupCount = 4
    };

    // One style group.
    struct ItemStyle
    {
        wxColour TextColor;
        wxColour BackgroundColor;
        wxColour BorderColor;
        int BackgroundMode;      // 0 solid, 1 image, 2 transparent, 3 button image (Item only)
        wxString BackgroundImage;
        int BorderWidth;
        wxString FontName;       // only the Item group's is read
        bool Bold;
        bool Underline;
        bool Italic;
    };

    // Space around a caption, in pixels.
    struct Spacing
    {
        int Left;
        int Top;
        int Right;
        int Bottom;
    };

    CWebMenuBar();
    explicit CWebMenuBar(const wxRect& rect);
    ~CWebMenuBar() override;

    // The theme name of the generated look, stored and compared untranslated.
    static const wxString UserDefinedTheme;
    // A label of ten hyphens makes an item a separator.
    static const wxString SeparatorLabel;

    // --- Page-object contract ---------------------------------------------

    wxString GetName() override;
    int GetImageIndex() override;
    int GetAssetCount() override;
    wxString GetAssetFileName(int index) override;
    void SetAssetFileName(int index, wxString& file) override;
    // Every item of the tree, depth first, an item before its children.
    int GetURLCount() override;
    wxString GetURL(int index) override;
    void SetURL(int index, wxString& url) override;
    void Draw(wxDC* dc) override;
    void MoveTo(wxRect const& rect, CZelvanView* view) override;
    // The item tree dialog.
    void OnEditProperties() override;
    CZelvanObject* Clone(CZelvanDoc* document, CZelvanPageItem* item) override;
    bool IncludePopupScript() override;
    bool UseDIV() override;
    bool Serialize(wxSerialize& archive) override;
    // Templates embed no file of the menu bar.
    void SerializeFileContents(wxSerialize& archive) override;
    void PopulatePropertyGrid(wxPropertyGridPage* page) override;
    bool ApplyValue(wxPGProperty* property) override;
    void ResetUniqueName() override;
    bool CopyObjectSpecificFiles(wxString& outputFolder, bool onlyModified) override;
    wxString GetHTMLCode(bool innerOnly) override;
    wxString GetBeforeStylesHTML() override;
    wxString GetCSS() override;
    void FreeMemory() override;
    void VisitLocalFiles(const LocalFileVisit& visit) override;
    void GetGeneratedImageNames(wxArrayString& names) override;

    // --- The menu bar's own operations ------------------------------------

    void CommonConstruct();
    // After drawing: the page's default font.
    void Initialize(const wxString& fontName, int fontSize);
    // Loads the Item button picture from the shipped button folder.
    void LoadButtonImage();
    void DrawButtons(wxDC* dc, const wxRect& rect);
    // Renders one main-item button (the hover picture when hover) of the size
    // as a PNG file at path when save. The picture is also kept in
    // LastSavedImage for a caller that wants to look at it.
    void SaveImage(const wxString& path, int width, int height, bool hover, bool save);
    // Appends one item and its sub menu to the hidden list.
    void BuildMenu(CMenuBarItem& item, wxString& text, int& depth);
    void CopyLinkedFiles(wxString& outputFolder, CMenuBarItem& item);
    wxString GetDefaultStyleSheet();
    // Sets the font lines of a copied theme style sheet to the menu's font.
    void UpdateFont(const wxString& path);
    void PropertyGridCleanup(wxPropertyGrid* grid);
    // For a named theme, its data file's values into the Item fields and the
    // "Style Item" rows.
    void LoadThemeData(wxPropertyGrid* grid);

    // True while the theme is the generated one.
    bool IsUserDefinedTheme() const;
    // The shipped folder of the named theme that is published; empty for the
    // generated theme and for a name that is no usable theme folder.
    wxString GetPublishedThemeFolder() const;
    // The object's name made fit for script variables, class names and ids.
    wxString GetScriptName() const;
    // The least size the top-level items need (MoveTo enlarges a smaller
    // rectangle to it); false when there is none.
    bool GetMinimumSize(wxSize& size);
    // The published name of the button picture; gives the object a new
    // generated name when it has none (or a ".gif" or unusable one).
    wxString GetPublishedButtonName();
    // The menu font (screen-scaled size).
    wxFont GetMenuFont() const;
    // The shipped folders of themes and button pictures; empty without the
    // application's resources folder.
    static wxString GetThemesFolder();
    static wxString GetButtonsFolder();

    // Fields, in declared order.
    CArrayMenuBarItem Items;
    int Layout;                     // 0 horizontal, 1 vertical
    wxString Theme;                 // UserDefinedTheme or a theme folder name
    int FontSize;                   // points; the font name is Styles[GroupItem].FontName
    int Effect;                     // 0 none, 1 fading, 2 sliding
    int SubMenuOpacity;             // percent
    int Direction;                  // 0 below right, 1 below left, 2 up right, 3 up left
    wxString UniqueName;            // the published button picture's name
    wxSize ButtonSize;              // one main button as last drawn
    bool ReservedFlag;              // stored and copied only
    wxString ReservedText;          // stored and copied only
    ItemStyle Styles[GroupCount];
    Spacing Padding[2];             // Item, Sub Item
    int TextAlign[2];               // Item, Sub Item: 0 left, 1 center, 2 right
    wxString ButtonImage[2];        // Item, Item Hover: file names in the button folder

    // Caches, never stored.
    wxImage ItemBackgroundPicture;
    wxImage ButtonPicture;
    wxBitmap ButtonBitmap;
    wxBitmap StretchedButton;
    wxImage LastSavedImage;

private:
    bool m_filesFailed = false;     // while publishing: a file was not written

    wxDECLARE_DYNAMIC_CLASS(CWebMenuBar);
};
