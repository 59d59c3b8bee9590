#pragma once

#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/intl.h>
#include <wx/string.h>

#include "document/ZelvanImage.h"
#include "document/ZelvanObject.h"
#include "imaging/Effect.h"

// A picture file on a page. The source file is never changed: the effects,
// the stencil, the transparent colour and the watermark are applied to a
// copy in memory for the canvas, and again from the file when the site is
// published (rendered to PNG or JPEG, or copied as it is when nothing
// changes its pixels).
class CWebImage : public CZelvanObject
{
public:
    CWebImage();
    explicit CWebImage(const wxRect& rect);
    ~CWebImage() override;

    // Sets every default of a new image.
    void CommonConstruct();

    // --- Page-object contract ---------------------------------------------

    wxString GetName() override;
    int GetImageIndex() override;
    // Angle from 0 to 359; the pictures and the published file are redone.
    void SetAngle(int angle) override;
    int GetAssetCount() override;
    wxString GetAssetFileName(int index) override;
    void SetAssetFileName(int index, wxString& file) override;
    int GetURLCount() override;
    wxString GetURL(int index) override;
    void SetURL(int index, wxString& url) override;
    int GetHandleCount() override;
    wxPoint GetHandle(int handle) override;
    void Draw(wxDC* dc) override;
    void MoveTo(wxRect const& rect, CZelvanView* view) override;
    int HitTest(const wxPoint& point, CZelvanView* view, bool handles) override;
    void MoveHandleTo(int handle, wxPoint point, CZelvanView* view) override;
    // The "Select image" file dialog.
    void OnEditProperties() override;
    // The Object HTML dialog of the image.
    void OnEditHTML() override;
    CZelvanObject* Clone(CZelvanDoc* document, CZelvanPageItem* item) override;
    // True when the published picture is not a JPEG.
    bool IncludePngFix() override;
    bool IncludePopupScript() override;
    bool UseDIV() override;
    bool Serialize(wxSerialize& archive) override;
    void SerializeFileContents(wxSerialize& archive) override;
    void GetGeneratedImageNames(wxArrayString& names) override;
    wxRect GetPosition() override;
    wxRect GetRealRect() override;
    // The border the page's layout takes off the picture's box: none when
    // the border is drawn into the rendered picture.
    int GetBorderWidth() override;
    // Round(shadow blur × 1.5), shadow on or off.
    int GetExtraSpace() override;
    void ResetUniqueName() override;
    bool CopyObjectSpecificFiles(wxString& outputFolder, bool onlyModified) override;
    wxString GetHTMLCode(bool innerOnly) override;
    // Unloads every picture; the next drawing rebuilds them from the file.
    void FreeMemory() override;
    // The inspector's rows: border, misc, reflection, shadow and events.
    void PopulatePropertyGrid(wxPropertyGridPage* page) override;
    // Takes a changed row; always true.
    bool ApplyValue(wxPGProperty* property) override;

    // --- Picture --------------------------------------------------------------

    // Copies the working picture into the target (the effect dialog's
    // preview); the result of the copy.
    bool Clone(CZelvanImage& target);
    // Takes a newly chosen picture file and sizes the object to it.
    void Initialize(const wxString& file);
    // Sizes the object to the loaded picture plus the border.
    void ResizeRectTracker();
    void RestoreOriginalSize();

    // Applies one effect to the working picture; with record it joins the
    // effect list. Rotate Left and Right turn the object instead.
    void ApplyEffect(CEffect& effect, bool record);

    // --- Canvas ---------------------------------------------------------------

    void DrawImage(wxDC* dc, wxRect& rect);
    void DrawShadow(wxDC* dc, wxRect& rect);
    // Item 0 is the picture, 1 the shadow, 2 the reflection; true when that item
    // has a width and a height.
    bool GetItemRect(int part, wxRect& rect);
    void EnableCropMode(bool on);
    void ApplyCropping();
    // A changed stencil name drops every picture; the same name changes nothing.
    void SetStencil(const wxString& name);
    void ApplyStencil();
    void SetTransparentColor(const wxColour& colour, bool store);
    void ApplyWaterMark();
    // Builds the drop-shadow picture of width × height (turned by the angle)
    // into an empty target; a target that holds a picture is kept.
    void RenderShadow(CZelvanImage& target, int width, int height, int angle);

    // --- Publishing -------------------------------------------------------------

    // True when the rendered picture is written as a JPEG.
    bool CanSaveAsJPG();
    // True when the picture is published as a rendered file.
    bool NeedsRendering();
    // True when the border is written as CSS on the picture.
    bool UseCssBorder();
    // The first Slice record when it asks for at least one column and one
    // row; null otherwise.
    const CEffect* GetSliceEffect();

    // Stored fields, in record order where they are stored.
    CZelvanImage WorkingImage;
    int LastHitHandle;
    bool CropMode;
    wxRect CropRect;
    int ReservedValue1;
    int ReservedValue2;
    int ReservedValue3;
    wxString FileName;
    wxString AlternateText;
    wxString Link;
    wxString LinkTarget;
    wxString LinkTitle;
    wxString Title;
    wxString InsideAnchorHTML;
    bool ReflectionEnabled;
    int ReflectionAmount;
    bool ShadowEnabled;
    int ShadowBlur;
    wxString StencilName;
    int ReservedSwitch;
    int ReservedValue4;
    wxColour TransparentColor;
    CArrayEffect Effects;
    // The work the working picture's effects took (CEffect::GetWork).
    long long EffectWork = 0;
    wxString ReservedText;
    int WaterMarkType;
    wxString WaterMarkText;
    int WaterMarkOpacity;
    wxColour WaterMarkColor;
    int WaterMarkFontSize;
    wxString WaterMarkFontName;
    bool WaterMarkBold;
    bool WaterMarkStyleFlag;
    bool WaterMarkItalic;
    int WaterMarkHorizontalAlignment;
    int WaterMarkHorizontalOffset;
    int WaterMarkVerticalAlignment;
    int WaterMarkVerticalOffset;
    bool WaterMarkRepeat;
    wxString ImageName;

    // Caches of the canvas.
    CZelvanImage RotatedImage;
    CZelvanImage ReflectionImage;
    bool ReflectionDirty;
    CZelvanImage ShadowImage;

    // The placeholder of a picture that is not chosen or cannot be loaded:
    // a white box with a grey outline and the text centred.
    static void DrawPlaceholder(wxDC* dc, const wxRect& rect, const wxString& text);
    // The placeholder's text for a picture file that could not be loaded:
    // "Image too large" when the file holds a picture over the pixel bound,
    // else "Image not found".
    static wxString MissingPictureText(const wxString& file);
    // True when the picture is a local file refused as damaged: publishing
    // neither copies it nor writes a tag that shows it.
    static bool IsRefusedPicture(const wxString& file);
    // The file selector for a picture, over the main window, with the
    // translated title; empty when the user chose nothing.
    static wxString SelectPictureFile(const wxString& title);

protected:
    // Copies the picture's own settings (not the base object's) into a copy.
    void CopyImageMembers(CWebImage* copy) const;
    // The border width within the range the inspector allows.
    int GetFrameWidth() const;
    // The path of the published picture inside the site ("images/x.png").
    wxString GetImageSource();

private:
    // The shadow blur and shadow offset within the ranges the inspector
    // allows, so that values from a crafted file never overflow the
    // rectangle arithmetic of drawing and publishing.
    int GetShadowBlur() const;
    wxPoint GetShadowOffset() const;
    // Loads the file into the working picture and replays the effects, the
    // stencil and the watermark; false when the file cannot be loaded.
    bool LoadWorkingImage();
    // Takes file as the picture: upright, loaded with the object's effects,
    // stencil and watermark, the rectangle fitted, to be published again.
    void TakePicture(const wxString& file);
    // The rendered picture's file name on disk and in the fragment.
    wxString GetPublishedImageName();
    // The slice file of tile index among count tiles, from the rendered path.
    static wxString GetSliceFileName(const wxString& path, int index, int count);
    // Writes the rendered picture to path; false when nothing was written.
    bool RenderPublishedImage(const wxString& path);
    // Cuts the file at path into its tiles, then removes it; false when a
    // tile could not be written.
    bool WriteSlices(const wxString& path, const CEffect& slice);
    // Multiplies the alpha of row y by y × step / 255 (a reflection's fade).
    static void FadeRows(CImageEx& picture, double step);
    // The fragment's image tag with its placeholders.
    wxString GetImageTag(bool innerOnly, const wxString& border);

    wxDECLARE_DYNAMIC_CLASS(CWebImage);
};

// The file selector of a new picture object of type T (an image or a
// roll-over); false when the user chose nothing and the object is to be
// removed again.
template <class T>
bool ChoosePictureOnFirstUse(CZelvanObject* object, CZelvanView* view)
{
    T* target = wxDynamicCast(object, T);
    if (!target)
        return false;
    const wxString file = CWebImage::SelectPictureFile(_("Select an image"));
    if (file.empty())
        return false;
    if (view)
        target->View = view;
    target->Initialize(file);
    return true;
}
