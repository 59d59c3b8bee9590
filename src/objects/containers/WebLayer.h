#pragma once

#include "objects/forms/WebForm.h"

class wxPropertyGrid;

// A container without the form element: its members are published inside
// one positioned div that stays in place, sticks to the browser window,
// heads or foots a centred page, or docks to the window.
class CWebLayer : public CWebForm
{
public:
    enum
    {
        ModeDefault = 0,
        ModeSticky = 1,
        ModeHeaderFooter = 2,
        ModeDocking = 3
    };
    enum
    {
        AlignLeft = 0,
        AlignCenter = 1,
        AlignRight = 2,
        AlignStretch = 3
    };

    CWebLayer();
    explicit CWebLayer(const wxRect& rect);
    ~CWebLayer() override;

    wxString GetName() override;
    int GetImageIndex() override;
    // The layer's opacity takes effect through its CSS only.
    int GetOpacity() override;
    int GetAssetCount() override;
    wxString GetAssetFileName(int index) override;
    void SetAssetFileName(int index, wxString& file) override;
    void IncludeResource(wxArrayString& resources) override;
    void OnEditProperties() override;
    CZelvanObject* Clone(CZelvanDoc* document, CZelvanPageItem* item) override;
    bool UseDIV() override;
    bool Serialize(wxSerialize& archive) override;
    void PopulatePropertyGrid(wxPropertyGridPage* page) override;
    bool ApplyValue(wxPGProperty* property) override;
    wxString GetBkColor() override;
    wxString GetBkImage() override;
    wxString GetHTMLCode(bool innerOnly) override;
    wxString GetCSS() override;
    wxString GetDocumentReadyScript() override;

    // Shows the rows that the background mode and the layer mode use.
    void PropertyGridCleanup(wxPropertyGrid* grid);

    // Whether a page centred in the browser window writes the layer outside
    // its centred container; HeadsPage: before it rather than after.
    bool StaysOutsideCentredPage() const;
    bool HeadsPage() const { return Mode == ModeHeaderFooter; }

    wxString Title;
    wxString RightPosition;         // CSS right offset in pixels, as typed
    wxString BottomPosition;        // CSS bottom offset in pixels, as typed
    bool RelativeHorizontalPosition = false;
    bool RelativeHorizontalSizing = false;
    bool RelativeVerticalPosition = false;
    bool RelativeVerticalSizing = false;
    int Alignment = AlignLeft;
    int Mode = ModeDefault;
    int StickyDelay = 500;          // milliseconds
    int StickyOffsetX = 0;
    int StickyOffsetY = 0;
    int StickyOrientation = 0;      // 0 top left .. 7 centre left
    int DockMode = 0;               // 0 centre horizontally .. 7 dock bottom

private:
    void SetLayerDefaults();
    // The members' markup placed relative to the layer's inner corner.
    wxString GetMembersHTML(int innerWidth, int innerHeight);

    wxDECLARE_DYNAMIC_CLASS(CWebLayer);
};
