#pragma once

#include <wx/gdicmn.h>
#include <wx/string.h>

#include "document/ZelvanImage.h"
#include "document/ZelvanObject.h"

// A picture that gives way to a second one while the mouse is over it,
// straight away or brought in by an animation. Both files are published as
// they are; the page's script swaps or moves them with jQuery.
class CWebRollOver : public CZelvanObject
{
public:
    // How the mouse-over picture comes in (the inspector offers 0 to 5).
    enum AnimationKind
    {
        AnimationNone = 0,
        AnimationFade = 1,
        AnimationSlideLeft = 2,
        AnimationSlideRight = 3,
        AnimationSlideUp = 4,
        AnimationSlideDown = 5,
        AnimationZoom = 6,
        AnimationSplit = 8
    };

    CWebRollOver();
    explicit CWebRollOver(const wxRect& rect);
    ~CWebRollOver() override;

    // Sets every default of a new roll-over.
    void CommonConstruct();

    // --- Page-object contract ---------------------------------------------

    wxString GetName() override;
    int GetImageIndex() override;
    // 3 with a "file://" link (the linked file), else 2.
    int GetAssetCount() override;
    wxString GetAssetFileName(int index) override;
    void SetAssetFileName(int index, wxString& file) override;
    void GetPreloadImages(wxArrayString& images) override;
    int GetURLCount() override;
    wxString GetURL(int index) override;
    void SetURL(int index, wxString& url) override;
    void IncludeResource(wxArrayString& resources) override;
    void Draw(wxDC* dc) override;
    void MoveTo(wxRect const& rect, CZelvanView* view) override;
    int HitTest(const wxPoint& point, CZelvanView* view, bool handles) override;
    void OnEditProperties() override;
    CZelvanObject* Clone(CZelvanDoc* document, CZelvanPageItem* item) override;
    bool IncludePngFix() override;
    bool IncludePopupScript() override;
    // False: the fragment positions itself.
    bool UseDIV() override;
    bool Serialize(wxSerialize& archive) override;
    void SerializeFileContents(wxSerialize& archive) override;
    void PopulatePropertyGrid(wxPropertyGridPage* page) override;
    bool ApplyValue(wxPGProperty* property) override;
    // Copies both pictures, each into the publish folder of its own type;
    // false when a picture or the linked file could not be copied.
    bool CopyObjectSpecificFiles(wxString& outputFolder, bool onlyModified) override;
    wxString GetHTMLCode(bool innerOnly) override;
    wxString GetHeaderHTML() override;
    wxString GetDocumentReadyScript() override;
    void FreeMemory() override;

    // --- Picture ----------------------------------------------------------

    // Takes a newly chosen initial picture and sizes the object to it; the
    // same name (letter case counts) changes nothing.
    void Initialize(const wxString& file);
    // With a loaded picture: the object keeps its corner and takes the
    // picture's size.
    void ResizeRectTracker();
    void RestoreOriginalSize();

    // --- Publishing -------------------------------------------------------

    // The page-relative address of a picture: a web address as it is, else
    // the publish folder of the file's own type and the encoded file name.
    static wxString GetPictureAddress(const wxString& picture);

    // Stored fields, in record order where they are stored.
    CZelvanImage DesignImage;      // the initial picture for the canvas, runtime
    wxString InitialImage;
    wxString MouseOverImage;
    int ReservedValue1;
    int LastHitHandle;             // runtime: the latest HitTest result
    wxString Link;
    wxString LinkTarget;
    wxString LinkTitle;
    wxString AlternateText;
    wxString Title;
    int Animation;
    int AnimationDuration;         // milliseconds, 0 to 9999

private:
    // Loads the initial picture into the design picture (local files only);
    // true when it holds a picture afterwards.
    bool LoadDesignImage();
    // The mouse-enter and mouse-leave lines of the animation.
    wxString GetEnterScript(const wxString& selector, const wxString& variable);
    wxString GetLeaveScript(const wxString& selector);

    wxDECLARE_DYNAMIC_CLASS(CWebRollOver);
};
