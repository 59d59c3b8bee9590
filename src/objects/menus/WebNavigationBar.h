#pragma once

#include <wx/arrstr.h>
#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/image.h>

#include "document/ZelvanObject.h"

class wxPropertyGrid;

// The image-button navigation bar; base of the flat link menus. One button
// per item, a caption drawn over a button picture; published as a list of
// links on rendered PNG buttons with an optional hover look.
class CWebNavigationBar : public CZelvanObject
{
public:
    // One item record: five fields joined by "|" (a "|" inside a field is
    // written as "\|").
    struct Item
    {
        wxString Text;
        wxString URL;
        wxString Target;
        wxString Image;     // the generated button file; empty until published
        wxString Title;

        static Item Read(const wxString& record);
        wxString Write() const;
    };

    CWebNavigationBar();
    explicit CWebNavigationBar(const wxRect& rect);
    ~CWebNavigationBar() override;

    // --- Page-object contract ---------------------------------------------

    wxString GetName() override;
    int GetImageIndex() override;
    int GetHorizontalAlign() override;
    int GetVerticalAlign() override;
    void GetPreloadImages(wxArrayString& images) override;
    int GetURLCount() override;
    wxString GetURL(int index) override;
    void SetURL(int index, wxString& url) override;
    void IncludeResource(wxArrayString& resources) override;
    void Draw(wxDC* dc) override;
    void MoveTo(wxRect const& rect, CZelvanView* view) override;
    // The item list dialog.
    void OnEditProperties() override;
    CZelvanObject* Clone(CZelvanDoc* document, CZelvanPageItem* item) override;
    bool IncludePngFix() override;
    bool IncludePopupScript() override;
    bool UseDIV() override;
    bool Serialize(wxSerialize& archive) override;
    // Templates carry the two button pictures.
    void SerializeFileContents(wxSerialize& archive) override;
    void GetGeneratedImageNames(wxArrayString& names) override;
    void VisitLocalFiles(const LocalFileVisit& visit) override;
    void ResetUniqueName() override;
    bool CopyObjectSpecificFiles(wxString& outputFolder, bool onlyModified) override;
    wxString GetHTMLCode(bool innerOnly) override;
    wxString GetCSS() override;
    wxString GetDocumentReadyScript() override;
    void FreeMemory() override;
    void PopulatePropertyGrid(wxPropertyGridPage* page) override;
    bool ApplyValue(wxPGProperty* property) override;

    // --- The bar's own operations -------------------------------------------

    // Fits the rectangle to the buttons.
    virtual void ResizeRectTracker();
    virtual void DrawScaled(wxDC* dc, int scale);

    void CommonConstruct();
    // Shows the stock picture rows or the picture path rows, by the image
    // mode; rows missing from the grid are skipped.
    void PropertyGridCleanup(wxPropertyGrid* grid);
    // After drawing: the page's default font.
    void Initialize(const wxString& fontName, int fontSize);
    // Load the normal or the hover picture for the canvas; true.
    bool LoadImageButton();
    bool LoadHoverImageButton();
    // The full path of a stock picture of that file name when the stock
    // folder has one; the name unchanged otherwise.
    static wxString GetRealPath(const wxString& name);
    // The file a picture name stands for: an absolute path as it is, any
    // other name by its file name in the stock folder; empty when a stock
    // name names no entry of that folder.
    static wxString ResolvePicture(const wxString& name);
    // The shipped folder of stock button pictures; empty without one.
    static wxString GetButtonsFolder();
    // Renders one button file (two cells for the sliding looks) at path;
    // false when nothing could be written (a zero or too large size, an
    // encoding or write failure).
    bool SaveImage(const wxString& path, const wxString& caption, int width, int height, bool hover);
    // The button picture SaveImage renders, without writing it.
    wxImage RenderButton(const wxString& caption, int width, int height, bool hover);
    // True when the item's link leads to the page that holds the bar.
    bool IsCurrentPage(const wxString& url);
    void SynchronizeNavigation();
    // Whether the bar has a hover look.
    bool HasHoverLook() const;
    // The size of one button: the normal picture's, widened when the
    // buttons are resized; 0 x 0 without a picture.
    wxSize GetButtonSize();
    // Edits the item records in the item list dialog titled title, centred
    // on the main window; true when confirmed, items then holds the edited
    // list. The dialogs fill it in; while unset nothing is edited.
    static bool (*EditItems)(CZelvanDoc* doc, CZelvanPageItem* item, wxArrayString& items, const wxString& title);

    // Fields, in declared order.
    wxImage NormalImage;            // the loaded normal picture
    wxImage HoverImage;             // the loaded hover picture
    wxBitmap StretchedNormal;       // canvas caches of the widened pictures
    wxBitmap StretchedHover;
    wxBitmap NormalBitmap;          // canvas bitmaps of the loaded pictures
    wxBitmap HoverBitmap;
    wxString FontName;
    bool Bold;
    bool Italic;
    bool Underline;
    int FontSize;                   // points
    bool UseCustomImages;           // the image names are full paths
    wxArrayString Items;            // one item record per button
    int Layout;                     // 0 horizontal, 1 vertical
    int Space;                      // pixels between buttons
    wxString ImageName;             // stock file name or full path
    wxString HoverImageName;
    int CaptionOffsetX;             // canvas only
    int CaptionOffsetY;
    int ReservedNumber;             // stored and copied only
    bool ReservedFlag;
    wxString ReservedText;
    wxColour HoverTextColor;        // the caption colour is the base TextColor
    bool ResizeButtons;
    wxColour SecondColor;           // stored, copied, compared by the hover test
    wxColour SecondHoverColor;
    int Animation;                  // 0 none, 1 fade, 2 slide left, 3 right, 4 up, 5 down
    int AnimationDuration;          // milliseconds
    bool HoverCurrentPage;          // the current page's button shows the hover look
    int PaddingBottom;              // used by derived menus
    int PaddingLeft;
    int PaddingRight;
    int PaddingTop;

protected:
    // The caption font (screen-scaled size).
    wxFont GetCaptionFont() const;
    // The "Text" category: alignment, bold, italic, face, size, the text
    // colour, the hover text colour under its row id, and underline.
    void AppendTextRows(wxPropertyGridPage* page, const char* hoverId, const wxColour& hover);
    // Gives the item a generated button file name when it has none (or a
    // ".gif" or unusable one) and writes the record back; the published
    // name.
    wxString AssignImageName(int index, Item& item);
    // Empties the button file name of every item.
    void ClearImageNames();
    // Gives every item without a usable button file name one (with a
    // document only).
    void AssignImageNames();
    // "_over" before the last "." of a published name.
    static wxString OverName(const wxString& name);
    // The publish subfolder prefix of a file name: "folder/" or nothing.
    static wxString FolderPrefix(const wxString& name);
    // After the image mode changed: stock names become full paths, or full
    // paths stock names (a name the stock folder lacks becoming the first
    // stock picture); the grid's rows follow. True when the normal picture
    // was reloaded.
    bool SwitchImageMode(wxPropertyGrid* grid);

private:
    wxDECLARE_DYNAMIC_CLASS(CWebNavigationBar);
};
