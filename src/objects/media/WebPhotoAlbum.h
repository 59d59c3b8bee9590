#pragma once

#include <wx/arrstr.h>
#include <wx/colour.h>
#include <wx/bitmap.h>
#include <wx/image.h>

#include <map>

#include "document/ZelvanObject.h"

class wxPropertyGrid;

// The photo album: a small picture site of its own (index pages of
// thumbnails and one page per image, with large images) that publishing
// writes beside the page, shown on the page in an inline frame.
class CWebPhotoAlbum : public CZelvanObject
{
public:
    CWebPhotoAlbum();
    explicit CWebPhotoAlbum(const wxRect& rect);
    ~CWebPhotoAlbum() override;

    wxString GetName() override;
    int GetImageIndex() override;
    int GetAssetCount() override;
    wxString GetAssetFileName(int index) override;
    void SetAssetFileName(int index, wxString& file) override;
    void Draw(wxDC* dc) override;
    void MoveTo(wxRect const& rect, CZelvanView* view) override;
    // The image list dialog, with descriptions.
    void OnEditProperties() override;
    CZelvanObject* Clone(CZelvanDoc* document, CZelvanPageItem* item) override;
    // The fragment places itself.
    bool UseDIV() override;
    bool Serialize(wxSerialize& archive) override;
    void SerializeFileContents(wxSerialize& archive) override;
    void PopulatePropertyGrid(wxPropertyGridPage* page) override;
    bool ApplyValue(wxPGProperty* property) override;
    // Writes the large images, the thumbnails, the index pages and the image
    // pages, and copies the background picture; false when any of them
    // could not be written.
    bool CopyObjectSpecificFiles(wxString& outputFolder, bool onlyModified) override;
    // The inline frame showing the first index page.
    wxString GetHTMLCode(bool innerOnly) override;

    void CommonConstruct();
    // Shows the background rows the background mode uses.
    void PropertyGridCleanup(wxPropertyGrid* grid);

    // Writes source fitted in width by height in the album's format; false
    // when the picture cannot be read or the file written.
    bool CreateThumbnail(const wxString& source, const wxString& target, int width, int height);
    // The image page of image index (0-based) of images (the entries
    // published, as Images holds them) on index page page (0-based).
    wxString GetLargeViewText(const wxArrayString& images, const wxString& largePath, int index, int page,
                              const wxArrayString& thumbnailPaths) const;
    // Index page page (0-based) of pageCount, listing images.
    wxString GetIndexText(const wxArrayString& images, int page, int pageCount,
                          const wxArrayString& thumbnailPaths) const;
    // Rows and Columns, never below 1.
    int GetRows() const;
    int GetColumns() const;

    // The canvas' picture of an image's thumbnail, fitted into the
    // thumbnail size as the published one is; an invalid bitmap when the
    // picture cannot be read.
    wxBitmap GetThumbnailPicture(int index);

    // Fields.
    wxArrayString Images;            // file|title|description
    int Columns;
    int Rows;
    int ThumbnailWidth;
    int ThumbnailHeight;
    int LargeImageWidth;
    int LargeImageHeight;
    bool ShowFrameBorder;
    int Type;                        // strip of thumbnails on image pages: 0 none, 1 above, 2 below
    wxString AlbumTitle;
    wxString AlbumDescription;
    wxString PrefixThumbNails;
    wxString PrefixLargeImages;
    wxColour LinkColor;
    // Thumbnails drawn on the canvas, by "file|width|height" (not stored).
    std::map<wxString, wxBitmap> ThumbnailPictures;
    wxColour LinkHoverColor;
    wxString LabelPrevious;
    wxString LabelPage;
    wxString LabelNextImage;
    wxString LabelNext;
    wxString LabelPreviousImage;
    wxString LabelReturnToIndex;
    int ImageFormat;                 // 0 PNG, 1 JPEG
    int CellPadding;
    int CellSpacing;
    wxString FontName;
    wxColour TitleTextColor;
    wxColour TitleReservedColor;     // stored and copied only
    int TitleFontSize;
    bool TitleBold;
    bool TitleItalic;
    bool TitleUnderline;
    wxColour DescriptionTextColor;
    wxColour DescriptionReservedColor; // stored and copied only
    int DescriptionFontSize;
    bool DescriptionBold;
    bool DescriptionItalic;
    bool DescriptionUnderline;

    wxImage BackgroundPicture;       // BackgroundImage as loaded for drawing; not stored

private:
    // The head shared by index and image pages.
    wxString GetPageHead(const wxString& title) const;
    // A thumbnail cell of the strip on image pages.
    wxString StripCell(const wxArrayString& images, int index, const wxArrayString& thumbnailPaths) const;
    wxString LargePageName(int number) const;
    wxString IndexPageName(int number) const;

    wxDECLARE_DYNAMIC_CLASS(CWebPhotoAlbum);
};
