#pragma once

#include <wx/colour.h>
#include <wx/font.h>

#include "document/ZelvanObject.h"
#include "foundation/MenuBarItem.h"

// The slide menu: an accordion of headers, each opening and closing the list
// of links below it. The tree has two levels: headers (URL "PARENT", target
// "1" when shown expanded, extra "1" when the visitor cannot fold it) and
// their items. Published as a nested list, its CSS and a jQuery script.
class CWebSlideMenu : public CZelvanObject
{
public:
    // The style groups: header, header under the pointer, item, item under
    // the pointer.
    enum
    {
        GroupHeader = 0,
        GroupHeaderHover = 1,
        GroupItem = 2,
        GroupItemHover = 3,
        GroupCount = 4
    };

    struct GroupStyle
    {
        wxColour TextColor;
        wxColour BackgroundColor;
        wxColour BorderColor;
        bool Bold;
        bool Italic;
        bool Underline;
    };

    // Space around a box, in pixels.
    struct Spacing
    {
        int Left;
        int Right;
        int Top;
        int Bottom;
    };

    // The URL that marks a header.
    static const wxString HeaderURL;

    CWebSlideMenu();
    explicit CWebSlideMenu(const wxRect& rect);
    ~CWebSlideMenu() override;

    wxString GetName() override;
    int GetImageIndex() override;
    // Items whose link is a local file.
    int GetAssetCount() override;
    wxString GetAssetFileName(int index) override;
    void SetAssetFileName(int index, wxString& file) override;
    // The items' links, header by header; headers are not counted.
    int GetURLCount() override;
    wxString GetURL(int index) override;
    void SetURL(int index, wxString& url) override;
    void IncludeResource(wxArrayString& resources) override;
    void Draw(wxDC* dc) override;
    // Grows the height to fit every header and item, folded ones included.
    void MoveTo(wxRect const& rect, CZelvanView* view) override;
    // The item dialog.
    void OnEditProperties() override;
    CZelvanObject* Clone(CZelvanDoc* document, CZelvanPageItem* item) override;
    bool IncludePopupScript() override;
    bool UseDIV() override;
    bool Serialize(wxSerialize& archive) override;
    // Templates embed no file of the slide menu.
    void SerializeFileContents(wxSerialize& archive) override;
    void PopulatePropertyGrid(wxPropertyGridPage* page) override;
    bool ApplyValue(wxPGProperty* property) override;
    // Copies the local files the items link to.
    bool CopyObjectSpecificFiles(wxString& outputFolder, bool onlyModified) override;
    wxString GetHTMLCode(bool innerOnly) override;
    wxString GetCSS() override;
    wxString GetDocumentReadyScript() override;
    void FreeMemory() override;

    void CommonConstruct();
    // A header's caption as drawn and published.
    wxString HeaderCaption(const CMenuBarItem& header) const;
    // The font of the header or the item group, at the screen's scale.
    wxFont GetGroupFont(bool header) const;
    // The height every header and item needs; 0 without headers.
    int GetNeededHeight();
    // The item of that number (headers' children in order), or null.
    CMenuBarItem* GetItemAt(int index);
    // MoveTo with the rectangle as it is, on the object's view (the shown
    // one when it has not been drawn yet).
    void Relayout();

    CArrayMenuBarItem Items;
    GroupStyle Styles[GroupCount];
    int FontSize;                // points
    wxString FontName;
    bool ReservedFlag;           // stored and copied only
    bool UpperCaseHeaders;
    int ReservedNumber1;         // stored and copied only
    int ReservedNumber2;         // stored and copied only
    int MenuBorderWidth;         // pixels, every group
    bool ExpandOnHover;
    bool SingleExpand;
    int Animation;               // 0 none, 1 slide, 2 fade
    Spacing ItemPadding;
    Spacing ItemMargin;
    Spacing HeaderPadding;
    Spacing HeaderMargin;

private:
    wxDECLARE_DYNAMIC_CLASS(CWebSlideMenu);
};
