#pragma once

#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/image.h>
#include <wx/string.h>

#include "document/ZelvanObject.h"
#include "objects/graphics/WebShape.h"

class wxFont;
class wxPropertyGrid;

// A text logo: one text in a font and colour over a painted background,
// with an optional border of a line or of marks, a soft shadow behind the
// text and a fading mirror image below it. The canvas shows the picture
// that publishing writes as one PNG.
//
// The text colour is the base's TextColor; the base's BackgroundColor,
// GradientColor, GradientStyle and GradientName are the fill's, and its
// ShadowColor and ShadowOpacity the text shadow's colour and strength.
class CWebLogo : public CZelvanObject
{
public:
    enum
    {
        FillSolid = 0,
        FillGradient = 1,
        FillImage = 2,
        FillPattern = 3,
        FillMultiColorGradient = 4
    };

    enum
    {
        BorderSolid = 0,
        BorderCircle = 1,
        BorderDisc = 2,
        BorderSquare = 3,
        BorderDash = 4
    };

    enum
    {
        AlignNear = 0,   // left or top
        AlignCenter = 1,
        AlignFar = 2     // right or bottom
    };

    static constexpr int PatternCount = 48;

    CWebLogo();
    explicit CWebLogo(const wxRect& rect);

    // Sets every default of a new logo.
    void CommonConstruct();

    wxString GetName() override;
    int GetImageIndex() override;
    // The background image (when set), then the file of a "file://" link.
    int GetAssetCount() override;
    wxString GetAssetFileName(int index) override;
    void SetAssetFileName(int index, wxString& file) override;
    // One link, whatever the index.
    int GetURLCount() override;
    wxString GetURL(int index) override;
    void SetURL(int index, wxString& url) override;
    void Draw(wxDC* dc) override;
    // A size preset replaces the size; a new size makes the picture stale.
    void MoveTo(const wxRect& rect, CZelvanView* view) override;
    void OnEditProperties() override;
    // A copy with its own picture name; it keeps the identity of this logo.
    CZelvanObject* Clone(CZelvanDoc* document, CZelvanPageItem* item) override;
    bool UseDIV() override;
    bool Serialize(wxSerialize& archive) override;
    void SerializeFileContents(wxSerialize& archive) override;
    void GetGeneratedImageNames(wxArrayString& names) override;
    void PopulatePropertyGrid(wxPropertyGridPage* page) override;
    bool ApplyValue(wxPGProperty* property) override;
    // A new picture name from the document (none without one).
    void ResetUniqueName() override;
    // Writes the picture (and a linked local file); with onlyModified only
    // while the assets are modified.
    bool CopyObjectSpecificFiles(wxString& outputFolder, bool onlyModified) override;
    wxString GetHTMLCode(bool innerOnly) override;
    wxString GetCSS() override;
    // Draws the logo at (0, 0) of a white picture of its size and writes it
    // as PNG; false when it has no paintable size or the file cannot be
    // written.
    bool Save(const wxString& path);
    void FreeMemory() override;

    // Shows the background rows that the fill kind uses.
    void PropertyGridCleanup(wxPropertyGrid* grid);

    // Where a picture of width by height whose text starts margin pixels in
    // from its left and top is drawn so that its text lies where the label
    // drawing puts the text in box; only the position is set.
    void AlignRect(int horizontal, int vertical, int width, int height, const wxRect& box, wxRect& result,
                   int margin);
    // The blurred, coloured text shadow, into ShadowPicture.
    void RenderShadow(const wxString& text);
    // The faded, mirrored text, into ReflectionPicture.
    void RenderReflection(const wxString& text);
    // The text in the text colour with its coverage as alpha, margin pixels
    // in from every edge; an invalid image for text of no paintable size.
    void DrawText(wxImage& image, const wxString& text, int margin);
    // The logo's font, its size scaled for the screen.
    wxFont GetLogoFont() const;
    // The size of the text in the logo's font.
    wxSize MeasureText(const wxString& text) const;
    // The shadow's margin around the text.
    int GetShadowMargin() const;
    // Gives the logo a generated PNG name unless it has one.
    void VerifyImageName();

    // Stored fields, in record order (the base's fields it uses aside).
    wxString LogoText;
    bool ReservedFlag;
    int ReservedInteger;
    wxString FontName;
    int FontSize;                  // points, before screen scaling
    bool Bold;
    bool Italic;
    bool Underline;
    int TextAlignH;                // AlignNear ... AlignFar
    int TextAlignV;
    int TextOffsetX;               // inset from the left, or from the right when aligned right
    int TextOffsetY;               // inset from the top, or from the bottom when aligned bottom
    int SizePreset;                // 0 free, 1 468 x 60, 2 234 x 60, 3 392 x 72
    wxString LogoBackgroundImage;  // picture of FillImage
    wxString ImageName;            // file name of the published picture
    int FillKind;                  // FillSolid ... FillMultiColorGradient
    int ImageStyle;                // 0 tiled, 1 stretched
    int LogoPatternStyle;          // 0 to 47
    wxColour LogoBorderColor;
    int BorderOffset;
    int LogoBorderWidth;           // 0 draws no border
    int LogoBorderStyle;           // BorderSolid ... BorderDash
    bool ShadowEnabled;
    int TextShadowOffsetX;
    int TextShadowOffsetY;
    int ShadowBlur;
    bool ReflectionEnabled;
    int ReflectionAmount;          // 0 to 100
    int ReflectionOffset;
    wxString Link;
    wxString LinkTarget;
    wxString LinkTitle;

    // Run-time pictures, rebuilt while RefreshCache is set.
    wxImage BackgroundPicture;
    wxImage ShadowPicture;
    wxImage ReflectionPicture;
    wxString LastText;

    // The hatch pattern names, those of the shape painter.
    static const wxString (&g_szPatterns)[PatternCount];

private:
    // The fill fields the painter's rows edit.
    CWebShape::FillRowFields FillRows();
    void DrawBackground(wxDC* dc, wxRect& box);
    void DrawBorder(wxDC* dc, const wxRect& box);
    // The box inset by the text offsets.
    wxRect GetTextBox(const wxRect& box) const;

    wxDECLARE_DYNAMIC_CLASS(CWebLogo);
};
