#pragma once

#include <wx/arrstr.h>
#include <wx/colour.h>
#include <wx/gdicmn.h>

#include <vector>

#include "objects/menus/WebNavigationBar.h"

class wxFont;
class wxPropertyGrid;

// The CSS button menu: the navigation bar's links drawn as buttons that
// share one look (fill, border, rounded corners, box shadow, padding or a
// fixed size) and one hover look. Published as plain anchors styled by two
// CSS rules; no pictures are rendered.
class CWebCssMenu : public CWebNavigationBar
{
public:
    // The menu's fill modes.
    enum
    {
        FillSolid = 0,
        FillGradient = 1,
        FillPreset = 2
    };

    CWebCssMenu();
    explicit CWebCssMenu(const wxRect& rect);
    ~CWebCssMenu() override;

    void CommonConstruct();
    // After drawing: the page's font; refits the menu.
    void Initialize(const wxString& fontName, int fontSize);

    wxString GetName() override;
    int GetImageIndex() override;
    int GetHorizontalAlign() override;
    int GetVerticalAlign() override;
    void GetPreloadImages(wxArrayString& images) override;
    void IncludeResource(wxArrayString& resources) override;
    void Draw(wxDC* dc) override;
    // Never smaller than its buttons: a rectangle too narrow or too low
    // keeps the menu's own corner and takes the minimum size.
    void MoveTo(wxRect const& rect, CZelvanView* view) override;
    // Edits the links in the item list dialog; refits; one undo step on OK.
    void OnEditProperties() override;
    CZelvanObject* Clone(CZelvanDoc* document, CZelvanPageItem* item) override;
    bool UseDIV() override;
    bool Serialize(wxSerialize& archive) override;
    // A CSS menu carries no files in a site template.
    void SerializeFileContents(wxSerialize& archive) override;
    void PopulatePropertyGrid(wxPropertyGridPage* page) override;
    bool ApplyValue(wxPGProperty* property) override;
    // 0: the border belongs to the buttons, not to the menu's box.
    int GetBorderWidth() override;
    wxString GetBkColor() override;
    // Clears the items' picture names; a CSS menu has no button files.
    void ResetUniqueName() override;
    bool CopyObjectSpecificFiles(wxString& outputFolder, bool onlyModified) override;
    wxString GetHTMLCode(bool innerOnly) override;
    wxString GetHeaderHTML() override;
    wxString GetCSS() override;
    wxString GetDocumentReadyScript() override;
    // Does nothing: the size follows the buttons, not a button picture.
    void ResizeRectTracker() override;

    virtual int GetBorderLeftWidth();
    virtual int GetBorderTopWidth();
    virtual int GetBorderRightWidth();
    virtual int GetBorderBottomWidth();
    // Adds the font name unless listed; true when it was added.
    virtual bool IncludeFonts(wxArrayString& fonts);

    // Re-lays the menu out on its own rectangle and repaints it.
    void SynchronizeNavigation();
    // Shows the rows of the button size mode and the fill mode.
    void PropertyGridCleanup(wxPropertyGrid* grid);

    // The size of each button, in item order.
    std::vector<wxSize> ButtonSizes();
    // The smallest size that holds the buttons and the gaps.
    wxSize CalculateMinSize();
    // Whether a colour is the one that stands for "transparent".
    static bool IsTransparentColour(const wxColour& colour);
    // The painter's fill code for a fill mode: solid, gradient and preset
    // as the base object's painter numbers them, or nothing when skipped.
    static int PainterFillType(int mode, bool skipFill);

    // Fields of the CSS menu, in declared order.
    wxColour TextColorHover;
    wxColour BackgroundColorHover;
    wxColour GradientColorHover;
    wxString GradientNameHover;
    wxColour BorderColorHover;
    int ButtonSizeMode;         // 0 fixed, 1 variable
    int ButtonWidth;
    int ButtonHeight;

private:
    // The menu font at its canvas size.
    wxFont MakeFont() const;
    // A button of variable size as the page lays it out: its border box
    // from Left (in fractions of a pixel, where the browser floats it) and
    // Top, and its caption as the page shows it and that caption's width.
    struct VariableButton
    {
        double Left = 0;
        double Width = 0;
        long long Top = 0;
        int Height = 0;
        wxString Caption;
        double CaptionWidth = 0;
    };
    std::vector<VariableButton> VariableButtons();
    // The border the page gives the buttons: none without a style.
    int PublishedBorderWidth() const;
    // Draws a fixed button's caption on one line in the room inside its
    // border, cut at the border.
    void DrawFixedCaption(wxDC& dc, const wxString& caption, const wxRect& inner);
    // MoveTo with the own rectangle and view; a menu that no view shows
    // yet is still enlarged to its minimum size.
    void Refit();
    // Paints one button's fill and border, in the hover look when current.
    void DrawButton(wxDC* dc, const wxRect& button, bool current);
    // The fill lines of one rule, from the given look.
    wxString FillCSS(const wxColour& colour, const wxColour& gradient, const wxString& preset) const;

    wxDECLARE_DYNAMIC_CLASS(CWebCssMenu);
};
