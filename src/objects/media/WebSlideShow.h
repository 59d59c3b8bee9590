#pragma once

#include <wx/arrstr.h>
#include <wx/bitmap.h>

#include "document/ZelvanObject.h"

#include <vector>

class wxPropertyGrid;

// How the images take turns (Type).
enum SlideShowType
{
    SlideShowSequence = 0,
    SlideShowRandom = 1,
    SlideShowLightbox = 2,
    SlideShowConveyerBelt = 3   // only from a stored record
};

// The slide show: a list of images shown in turn in one rectangle, with a
// transition effect, in a lightbox or as a conveyer belt. Images, Links and
// Titles are parallel lists: entry i of each belongs to image i.
class CWebSlideShow : public CZelvanObject
{
public:
    CWebSlideShow();
    explicit CWebSlideShow(const wxRect& rect);
    ~CWebSlideShow() override;

    wxString GetName() override;
    int GetImageIndex() override;
    int GetAssetCount() override;
    wxString GetAssetFileName(int index) override;
    void SetAssetFileName(int index, wxString& file) override;
    void GetPreloadImages(wxArrayString& images) override;
    int GetURLCount() override;
    wxString GetURL(int index) override;
    // Replaces the link of entry index; its target stays.
    void SetURL(int index, wxString& url) override;
    wxString GetCustomStyle() override;
    void IncludeResource(wxArrayString& resources) override;
    void Draw(wxDC* dc) override;
    // Ctrl held on the bottom-right handle keeps the first image's shape.
    void MoveTo(wxRect const& rect, CZelvanView* view) override;
    int HitTest(const wxPoint& point, CZelvanView* view, bool handles) override;
    // The image list dialog.
    void OnEditProperties() override;
    CZelvanObject* Clone(CZelvanDoc* document, CZelvanPageItem* item) override;
    bool IncludePngFix() override;
    bool IncludePopupScript() override;
    bool UseDIV() override;
    bool Serialize(wxSerialize& archive) override;
    void SerializeFileContents(wxSerialize& archive) override;
    void PopulatePropertyGrid(wxPropertyGridPage* page) override;
    bool ApplyValue(wxPGProperty* property) override;
    // Copies the images, the linked local files and the lightbox style's
    // files; false when any of them could not be copied.
    bool CopyObjectSpecificFiles(wxString& outputFolder, bool onlyModified) override;
    wxString GetHTMLCode(bool innerOnly) override;
    wxString GetHeaderHTML() override;
    wxString GetCSS() override;
    wxString GetDocumentReadyScript() override;
    void FreeMemory() override;

    void CommonConstruct();
    // Adds an image without link or title; the first one sizes the object.
    void Initialize(const wxString& file);
    // The object takes the first image's size; nothing without a picture.
    void ResizeRectTracker();
    void RestoreOriginalSize();
    // Shows the lightbox style row only for the lightbox type.
    void PropertyGridCleanup(wxPropertyGrid* grid);
    // Loads FirstImage from the first image, or drops it without images.
    void ReloadFirstImage();
    // Links filled with "|" and Titles with empty texts, both cut, to the
    // number of Images.
    void EqualizeLists();
    // The lists the image list dialog confirmed. The object takes the first
    // picture's size only when it had no pictures before; otherwise the
    // size the user gave it stays, whatever the order of the pictures.
    void TakeImages(const wxArrayString& images, const wxArrayString& links, const wxArrayString& titles);

    // Item 8 of the record: Images relative to the project file there.
    void SerializeFileNames(wxSerialize& archive);
    // The list converted for the record (storing) or back into full paths.
    void SerializeFileNamesHelper(bool storing, wxArrayString& list);

    // The published address of each image: a web address unchanged, else
    // the publish subfolder and the encoded name it is copied under (two
    // different files never share a name); the copy's path inside the
    // output folder in files (empty for a web address).
    void PublishedImages(std::vector<wxString>& addresses, std::vector<wxString>& files) const;
    // The size written for each image of a conveyer belt, from the pictures'
    // headers, scaled to the height.
    std::vector<wxSize> ConveyerBeltSizes(int width, int height) const;

    // The effect's script words for an Effect value (empty above 19).
    static wxString EffectWord(int effect);
    static wxString DirectionWord(int effect);

    // The image list dialog over copies of the three lists, installed by the
    // window layer; true when confirmed, the lists then hold the result.
    // While unset, editing changes nothing.
    static bool (*EditImages)(CZelvanDoc* doc, CZelvanPageItem* item, wxArrayString& images, wxArrayString& links,
                              wxArrayString& titles);

    wxBitmap FirstImage;          // design picture, not stored
    int Delay;                    // seconds
    int Effect;                   // 0..19
    int Type;                     // SlideShowType
    int EffectLength;             // seconds
    int Easing;                   // index of the easing names, 0 none
    int Speed;                    // conveyer belt
    int Spacing;                  // conveyer belt
    wxString LightboxStyle;
    wxString LightboxSettings;
    int HitHandle;                // last hit test, not stored
    wxArrayString Images;         // local paths or web addresses
    wxArrayString Links;          // link|target
    wxArrayString Titles;

private:
    bool UsesLightbox() const;
    // The box a published picture too large for the canvas is scaled to fit:
    // the slide show's inside, or a screen's size where a lightbox shows the
    // picture.
    wxSize PublishedPictureBox() const;
    // The link of entry index as published.
    wxString PublishedLink(int index, const wxString& ownAddress);

    wxDECLARE_DYNAMIC_CLASS(CWebSlideShow);
};
