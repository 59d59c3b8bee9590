#pragma once

#include <wx/arrstr.h>
#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/image.h>

#include "document/ZelvanObject.h"
#include "imaging/FrameStyle.h"
#include "objects/media/GalleryPublishing.h"

#include <vector>

class wxPropertyGrid;

// Where a clicked thumbnail shows the full image (Target).
enum PhotoGalleryTarget
{
    PhotoGallerySameWindow = 0,
    PhotoGalleryNewWindow = 1,
    PhotoGalleryPopup = 2,
    PhotoGalleryNamedWindow = 3,
    PhotoGalleryLightbox = 4
};

// The photo gallery: a table of thumbnails of the user's pictures, each
// linking to the full picture, optionally titled and framed by a border or a
// picture-frame style. Publishing copies the pictures, can write resized
// (and framed) thumbnail files, and brings the files of a lightbox style.
class CWebPhotoGallery : public CZelvanObject
{
public:
    // The untranslated value of Style that means no picture frame.
    static const char* const DefaultStyle;

    CWebPhotoGallery();
    explicit CWebPhotoGallery(const wxRect& rect);
    ~CWebPhotoGallery() override;

    wxString GetName() override;
    int GetImageIndex() override;
    // ModifiedImages becomes a copy of Images, or empty.
    void SetModifiedAssets(bool modified) override;
    int GetAssetCount() override;
    wxString GetAssetFileName(int index) override;
    void SetAssetFileName(int index, wxString& file) override;
    void IncludeResource(wxArrayString& resources) override;
    wxString GetTheme() override;
    void Draw(wxDC* dc) override;
    // To SizedRect(rect).
    void MoveTo(wxRect const& rect, CZelvanView* view) override;
    // The image list dialog.
    void OnEditProperties() override;
    CZelvanObject* Clone(CZelvanDoc* document, CZelvanPageItem* item) override;
    bool IncludePngFix() override;
    bool Serialize(wxSerialize& archive) override;
    void SerializeFileContents(wxSerialize& archive) override;
    void PopulatePropertyGrid(wxPropertyGridPage* page) override;
    bool ApplyValue(wxPGProperty* property) override;
    // Copies the pictures, writes the thumbnails and copies the lightbox
    // style's files; false when any of them could not be written. A
    // picture that is missing is named and left out, of the page's table
    // as well; every other one is still published.
    bool CopyObjectSpecificFiles(wxString& outputFolder, bool onlyModified) override;
    wxString GetHTMLCode(bool innerOnly) override;
    wxString GetHeaderHTML() override;
    wxString GetDocumentReadyScript() override;
    void FreeMemory() override;

    void CommonConstruct();
    void Initialize(const wxString& fontName, int fontSize);
    // Loads the design bitmaps of Images.
    void LoadImages();
    // Shows the border rows only without a frame style, the lightbox style
    // only for the lightbox target.
    void PropertyGridCleanup(wxPropertyGrid* grid);

    bool IsDefaultStyle() const;
    // Takes a typed or chosen "WxH" (or "Variable") into the thumbnail size;
    // false, changing nothing, for a width or height below 1.
    bool SetThumbnailSize(const wxString& text);

    // The rectangle at least as large as the table needs, exactly that large
    // with a fixed thumbnail size; the position is kept.
    wxRect SizedRect(const wxRect& rect) const;

    // The table's numbers for an object of the given size.
    struct Layout
    {
        int cols = 0;
        int rows = 0;
        int textH = 0;
        int left = 0, top = 0, right = 0, bottom = 0; // frame margins
        int cellW = 0;
        int cellH = 0;
    };
    // cols, rows and the frame margins (of the frame style when one is
    // named, else the border width); the cell size from the object's size.
    Layout GetLayout(int imageCount, int textHeight) const;
    // The title height in the title font, 0 without titles.
    int GetTitleHeight() const;
    // The size the picture of that size takes in a cell of cellW by cellH.
    wxSize FitPicture(const wxSize& picture, int cellW, int cellH) const;
    // The thumbnail size of image index in the published table (frame
    // included when a frame style is named); the picture's size is read
    // from its header. 0 x 0 without images.
    wxSize GetImageSpace(int index);
    // The size of the image's picture from its file's header; 0 x 0 when
    // unreadable.
    static wxSize PictureSize(const wxString& file);

    // 0 (PNG) or 2 (JPEG): the format of a thumbnail file.
    int GetFileExtension(const wxString& file) const;
    // The published thumbnail's file name of a picture.
    wxString GetThumbnailName(const wxString& file) const;
    // Writes one thumbnail of width by height, framed when a frame style is
    // named; false when the picture cannot be read or the file written.
    bool CreateThemedThumbnail(const wxString& source, const wxString& target, int width, int height);
    // The files of the pictures Images lists; missing names the pictures
    // left out of it, which fail the publish.
    bool CopyPublishedFiles(wxString& outputFolder, bool onlyModified, const wxArrayString& missing);
    // True when the object's box holds a row of cells for its pictures.
    bool HasRoomForCells();

    // Fields, in the order of the record.
    int Columns;
    bool MaintainAspectRatio;
    bool IncludeTitle;
    wxColour TitleColor;
    wxString FontName;
    bool Bold;
    bool Underline;
    bool Italic;
    int TextAlignment;            // 0 left, 1 center, 2 right
    int FontSize;                 // points
    int CellPadding;
    int CellSpacing;
    int ThumbnailAlignment;       // 0 left, 1 center, 2 right
    wxArrayString Images;         // file|title
    int Target;                   // PhotoGalleryTarget
    bool GenerateThumbnailImages;
    wxString ThumbnailPrefix;
    wxString TargetName;
    int ThumbnailWidth;           // -1 with ThumbnailHeight -1: follows the object's size
    int ThumbnailHeight;
    wxString FrameStyleName;      // DefaultStyle or a folder of "gallery"
    wxColour FrameBorderColor;
    int FrameBorderWidth;
    bool TitleAtBottom;
    wxArrayString ModifiedImages;
    wxString LightboxStyle;

    bool ImagesLoaded;            // Thumbnails hold the bitmaps of Images
    // The entries of Images the page shows, in order (not the pictures it
    // leaves out), one for each of Thumbnails.
    std::vector<size_t> ShownImages;
    std::vector<wxBitmap> Thumbnails;
    std::vector<wxBitmap> ScaledThumbnails;  // Thumbnails at the size last drawn
    CFrameStyle FrameStyle;

    // A picture the site names by its path (not a web address).
    static bool IsOwnPicture(const wxString& file);
    // A picture of the site that the page leaves out, on the canvas as in
    // the published table: it is not there, or is refused as damaged. A
    // picture over the pixel bound is published as it is.
    static bool IsLeftOut(const wxString& file);

private:
    wxFont TitleFont() const;
    // GetImageSpace with the table's numbers worked out already.
    wxSize ImageSpace(const Layout& layout, int index) const;
    // The scaling of one thumbnail of width by height, the frame's margins
    // taken off; a framed one is kept for FinishThumbnail.
    CGalleryPublishing::Output ThumbnailOutput(const wxString& target, int width, int height,
                                               const CFrameStyle& frame) const;
    // Puts a kept thumbnail into its frame and writes it; true when the
    // thumbnail file was written.
    bool FinishThumbnail(CGalleryPublishing::Output& output, int width, int height, CFrameStyle& frame);
    // The margins of the frame style named, loaded for the call.
    void FrameMargins(int& left, int& top, int& right, int& bottom) const;
    bool UsesLightbox() const;

    wxDECLARE_DYNAMIC_CLASS(CWebPhotoGallery);
};
