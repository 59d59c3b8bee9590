#pragma once

#include <wx/arrstr.h>
#include <wx/colour.h>
#include <wx/cursor.h>
#include <wx/gdicmn.h>
#include <wx/object.h>
#include <wx/string.h>

#include "foundation/EventEx.h"

#include <functional>
#include <memory>

class CStyle;
class CZelvanDoc;
class CZelvanPageItem;
class CZelvanView;
class wxBitmap;
class wxDC;
class wxFont;
class wxImage;
class wxMouseEvent;
class wxPGProperty;
class wxRichTextBuffer;
class wxRichTextStyleSheet;
class wxPropertyGridPage;
class wxSerialize;

// What DrawTracker is asked to draw: nothing, or the handles of a selected
// object (the page editor passes TrackerSelected; TrackerActive draws the same).
enum TrackerState
{
    TrackerNone = 0,
    TrackerSelected = 1,
    TrackerActive = 2
};

// The resize cursor of a handle (1 to 8) of an object turned by the angle
// in degrees; wxCURSOR_NONE for any other handle.
wxStockCursor HandleCursorType(int handle, int angle);

// The text a dialog shows for a link: a page link resolved from item (the
// site root when null), other smart links by their description, any other
// link as it is.
wxString GetDisplayURL(const wxString& link, CZelvanDoc* doc, CZelvanPageItem* item);

// The text shown for a link in item lists: the smart links by their
// description or page name, any other link as it is. doc may be null.
wxString GetSmartLinkDescription(const wxString& link, CZelvanDoc* doc);

// A web address made safe for an unquoted CSS url(): the characters that
// would end or break it are percent-encoded, everything else stays.
wxString EscapeCssUrl(const wxString& url);

// The address of a background picture in published CSS: a web address made
// safe for url(), a local file by its publish subfolder and its encoded
// name. inStyleSheet: the address is read from the page's style sheet,
// which may lie in a folder of its own.
wxString GetPublishedPictureAddress(const wxString& file, bool inStyleSheet);

// Paints a fill into a rectangle of the DC through the fill painter the
// shape kind installs (CFillEffect): fill type 0 solid, 1 and 2 the image
// file, 3 gradient, 4 multicolour gradient, 5 pattern, 6 nothing. The border is drawn when its width and its style
// (0 none, 1 dotted, 2 dashed, others solid) are above 0, with rounded
// corners when the radius is above 0 too. The unnamed text is not used.
void DrawFillEffect(wxDC* dc, CZelvanDoc* doc, wxRect& rect, int fillType, wxColour colour,
                    wxColour gradientColour, int gradientStyle, const wxString&, int patternStyle,
                    const wxString& gradientName, int borderWidth, wxColour borderColour, int borderStyle,
                    int borderRadius, const wxString& imageFile, int horizontalAlignment,
                    int verticalAlignment, int repeat);

// Renders a fill of the size on white to a PNG file, replacing an existing
// one; false when the file could not be written. The unnamed text is not
// used.
bool GenerateBackgroundImage(wxString& path, int width, int height, int fillType, wxColour colour,
                             wxColour gradientColour, int gradientStyle, const wxString&, int patternStyle,
                             const wxString& gradientName);

// Base class of every page object. Holds the settings all kinds share, writes
// them as the first part of every object record, and gives each virtual
// operation the behaviour a kind gets when it does not replace it. The base
// kind is itself a complete object: it draws nothing and writes no HTML.
class CZelvanObject : public wxObject
{
public:
    // For reading: Rect is (0, 0, 0, 0).
    CZelvanObject();
    // For the object-creation tool and Clone: Rect is taken as given.
    explicit CZelvanObject(const wxRect& rect);
    ~CZelvanObject() override;

    CZelvanObject(const CZelvanObject&) = delete;
    CZelvanObject& operator=(const CZelvanObject&) = delete;

    // Virtual operations, in slot order.

    // Type name of the kind: shown in lists, and the stem of new object names.
    virtual wxString GetName();
    virtual int GetImageIndex();
    virtual void SetAngle(int angle);
    virtual int GetHorizontalAlign();
    virtual int GetVerticalAlign();
    virtual void SetHorizontalAlign(int align);
    virtual void SetVerticalAlign(int align);
    virtual int GetOpacity();
    virtual void SetModifiedAssets(bool modified);
    virtual int GetAssetCount();
    virtual wxString GetAssetFileName(int index);
    virtual void SetAssetFileName(int index, wxString& file);
    virtual void GetPreloadImages(wxArrayString& images);
    virtual int GetURLCount();
    virtual wxString GetURL(int index);
    virtual void SetURL(int index, wxString& url);
    // Adds Style and the styles named by Set Style events, each once.
    virtual void GetStyles(wxArrayString& list);
    virtual wxString GetCustomStyle();
    virtual void SetResizing(bool resizing);
    virtual bool InDropArea(wxRect& rect);
    virtual void IncludeResource(wxArrayString& resources);
    virtual wxString GetTheme();
    virtual int GetHandleCount();
    virtual wxPoint GetHandle(int handle);
    virtual wxCursor GetHandleCursor(int handle);
    virtual void SetFillColor(wxColour& colour);
    // BackgroundColor; for a transparent object the colour behind it.
    virtual wxColour GetFillColor();
    virtual void Draw(wxDC* dc);
    virtual void DrawTracker(wxDC* dc, TrackerState state);
    virtual void MoveTo(wxRect const& rect, CZelvanView* view);
    // 0 for no hit; with handles the handle number hit, else 1 for the object.
    virtual int HitTest(const wxPoint& point, CZelvanView* view, bool handles);
    virtual bool Intersects(wxRect const& rect);
    virtual bool InRect(wxRect const& rect);
    virtual void MoveHandleTo(int handle, wxPoint point, CZelvanView* view);
    virtual void OnOpen(CZelvanView* view);
    virtual void OnEditProperties();
    // The "Object HTML" dialog for the custom HTML around the object's tag.
    virtual void OnEditHTML();
    // In-place text editing ended with this text; objects without text ignore it.
    virtual void OnEditClose(wxRichTextBuffer& buffer);
    // A copy that keeps this object's ObjectID, ContainerID and Name; with a
    // document it is placed on the item's page first.
    virtual CZelvanObject* Clone(CZelvanDoc* document, CZelvanPageItem* item);
    // Leaves its form, then deletes itself.
    virtual void Remove(CZelvanPageItem* item);
    virtual void OnLButtonDown(CZelvanView* view, wxMouseEvent& event, const wxPoint& point);
    virtual void OnLButtonUp(CZelvanView* view, wxMouseEvent& event, const wxPoint& point);
    virtual void OnMouseMove(CZelvanView* view, wxMouseEvent& event, const wxPoint& point);
    virtual bool IncludeEventAction(int action);
    virtual bool CopyObjectSpecificEventFiles(wxString& outputFolder);
    virtual bool IncludePngFix();
    virtual bool IncludeSwfObject();
    virtual void DrawBackgroundImage(wxDC* dc, wxRect& rect, wxImage& image, wxBitmap* bitmap, wxString& file);
    virtual bool IncludePopupScript();
    // True: the page generator wraps the object's HTML in a positioned div.
    virtual bool UseDIV();
    // The base record; returns the archive's state.
    virtual bool Serialize(wxSerialize& archive);
    // Files the object embeds in a site template; the base embeds none.
    virtual void SerializeFileContents(wxSerialize& archive);
    // Adds the names of the images the object generates when published, for
    // the site's image name check; the base generates none.
    virtual void GetGeneratedImageNames(wxArrayString& /*names*/) {}
    // Clears the secrets a site template must not carry (a form processor's
    // database password) and returns them, in order, for
    // RestoreTemplateSecrets; the base holds none.
    virtual wxArrayString TakeTemplateSecrets() { return wxArrayString(); }
    virtual void RestoreTemplateSecrets(const wxArrayString& /*secrets*/) {}
    // Hands visit each local file name the object keeps; a name it answers
    // false for is dropped, a name it changes names the new file. The base visits the "file://" links (a dropped
    // link is emptied whole), the published files (VisitPublishedFiles), the
    // background image and the events' pictures; kinds that keep more names
    // add theirs.
    using LocalFileVisit = std::function<bool(wxString& file)>;
    virtual void VisitLocalFiles(const LocalFileVisit& visit);
    // Every file the object copies when it is published, whatever it shows
    // to the site's asset management. The base walks the asset slots; a
    // kind that hides files from those slots, or copies more than they
    // name, walks its own.
    virtual void VisitPublishedFiles(const LocalFileVisit& visit);
    virtual wxRect GetPosition();
    virtual wxRect GetRealRect();
    // Margin the box shadow needs around the object.
    virtual int GetExtraSpace();
    virtual void PopulatePropertyGrid(wxPropertyGridPage* page);
    virtual bool ApplyValue(wxPGProperty* property);
    virtual int GetBorderWidth();
    virtual void ResetUniqueName();
    virtual void DrawOutline(wxDC* dc);
    virtual wxString GetBkColor();
    virtual wxString GetBkImage();
    virtual bool CopyObjectSpecificFiles(wxString& outputFolder, bool onlyModified);
    virtual wxString GetHTMLCode(bool innerOnly);
    virtual wxString GetBeforeStylesHTML();
    virtual wxString GetHeaderHTML();
    virtual wxString GetValidateHTML();
    virtual wxString GetStartofPageHTML();
    virtual wxString GetCSS();
    virtual bool UseRealTimeValidation();
    virtual wxString GetDocumentReadyScript();
    // Drops the cached pictures; they are rebuilt on the next draw.
    virtual void FreeMemory();
    // The colour drawn behind the object: its container's fill, else the page's.
    virtual wxColour GetDocumentBackgroundColor();

    // Non-virtual operations.

    // Sets every field to its default.
    void CommonConstruct();
    void DestroyBoxShadow();
    // The inspector's "Shadow" category of the kinds with a box shadow.
    void ProperyInsertShadow(wxPropertyGridPage* page);
    // True when the row is one of the "Shadow" category's.
    bool PropertyApplyShadow(wxPGProperty* property);
    // Visible, and not inside a hidden container.
    bool IsVisible();
    // The 6 by 6 hit square of a handle, turned with the object.
    wxRect GetHandleRect(int handle, CZelvanView* view);
    // Asks the document to repaint its views; the object takes a new
    // revision.
    void Invalidate();
    // A number that changes whenever the object may draw differently, never
    // held by another object before: an object made or read anew starts
    // with one of its own, and takes a new one at Invalidate and when its
    // page's undo step finds its record changed since the step before.
    unsigned long long GetRevision() const { return m_revision; }
    void TakeNewRevision();
    // The object's record as its page wrote it for an undo step: a new
    // revision when it differs from the record of the step before.
    void NoteRecord(const char* data, size_t size);
    // Copies the common settings (not ids, name, Rect, Angle, Locked, the
    // drop shadow, the events or the runtime flags).
    void CloneBaseMembers(CZelvanObject* target);
    // Adds a copy made by Clone to the document (when given) and gives it
    // back this object's id, container, name, visibility, group and lock,
    // which adding replaced. Returns the copy.
    CZelvanObject* PlaceClone(CZelvanObject* copy, CZelvanDoc* document, CZelvanPageItem* item);
    void DrawWarningIcon(wxDC* dc);
    void DrawScrollBar(wxDC* dc, const wxRect& area, int position);
    // The publish subfolder for the file's extension (may be empty); creates
    // the output folder joined with it when missing. Uses no field.
    static wxString PrepareImagesFolder(wxString& outputFolder, const wxString& fileName);
    // The path a generated picture of that name is written to: the publish
    // subfolder of its extension, made under the output folder, and the
    // document's preferred form of the name. Empty when the name is not a
    // single name inside the folder.
    wxString PrepareGeneratedPicturePath(wxString& outputFolder, const wxString& imageName);
    // Bounding box of the object turned by Angle; Rect itself at angle 0.
    bool GetRectFromAngle(wxRect& rect);
    // Bounding box of the turned corners, whatever the angle.
    bool GetBoundingRect(wxRect& rect);
    // Whether scripts address the named object through the "zv_" wrapper.
    bool UseDivPrefix(wxString& name);
    // Asset files held as "file://" links among the object's link strings.
    void SetAssetFileNameEx(int index, wxString file);
    wxString GetAssetFileNameEx(int index);
    int GetAssetCountEx();
    // Gives event targets named oldName (ignoring case) the new name.
    void UpdateEventRefferers(wxString& oldName, wxString& newName);
    // The document's text style named by Style, or null when none applies.
    const CStyle* FindTextStyle();

    // Links. Smart links resolved from the object's page: relative page
    // addresses, browser script calls, or "#" for a missing target.
    wxString GetURLFromSmartLink(const wxString& link);
    // The published form: a "file://" link becomes "./", the publish
    // subfolder and the encoded file name; anything else is resolved.
    wxString GetRealURL(const wxString& link);
    // Rewrites, in generated HTML, every "smartlink://" link (smartLinks) or
    // every "file://" link (otherwise).
    void ReplaceFileLinks(wxString& html, bool smartLinks);
    // Copies the local file of a "file://" link into the output folder's
    // publish subfolder; false when a linked file could not be copied.
    bool CopyLinkedFile(const wxString& outputFolder, const wxString& link);
    // True when the link names a local file that is not there to publish:
    // markup leaves such a link out, as it leaves out an item without one.
    static bool LinkedFileMissing(const wxString& link);
    bool CopyLinkedFiles(const wxString& html, const wxString& outputFolder);
    // The publish subfolder of the file's extension when it is a single safe
    // folder name; empty otherwise, and without an application object.
    static wxString GetSafePublishSubFolder(const wxString& fileName);

    // The event attributes of the element, in the fixed order of names.
    wxString GetEventsHTML();

    // The CSS declarations of the object's background, computed without
    // storing anything into the object.
    wxString GetBackgroundHTML() const;

    // Drawing helpers.
    void DrawBackgroundImageEx(wxDC* dc, wxRect& rect, wxImage& image, wxString& file);
    void LoadLogo(const char** xpm, wxColour mask);
    void DrawLogo(wxDC* dc, bool box);
    int GetBorderStyle();
    int GetBorderRadius();
    wxColour GetBorderColor();
    wxColour GetTextColor();
    wxColour GetBackgroundColor();
    // A new font owned by the caller, or null when no text style applies.
    wxFont* GetStyleFont();
    bool DrawBackgroundStyle(wxDC* dc, wxRect& rect);
    wxString GetBackgroundFileName() const;
    // Paints the fill of BackgroundMode into the rectangle; with a
    // BorderRadius of 1 or more also the rounded border.
    void DrawFillEffect(wxDC* dc, wxRect& rect);
    // Writes the fill as a PNG file for publishing when the published page
    // needs one; true when nothing was needed or the file was written.
    bool GenerateBackgroundImage(wxString& outputFolder);
    void DrawBoxShadow(wxDC* dc);

    // Fields, in declared order.

    int LogoWidth;
    int LogoHeight;
    std::unique_ptr<wxBitmap> LogoBitmap;           // placeholder icon, runtime
    std::unique_ptr<wxBitmap> BackgroundBitmap;     // background image bitmap, runtime
    std::unique_ptr<wxImage> BackgroundImageCache;  // text style's background image, runtime
    wxRect Rect;
    CZelvanDoc* Document;                           // not owned
    CZelvanView* View;                              // not owned
    CZelvanPageItem* PageItem;                      // not owned
    wxColour BackgroundColor;
    wxString BackgroundImage;
    wxColour TextColor;
    wxColour GradientColor;
    wxString GradientName;
    int ObjectID;
    int ContainerID;
    int GroupID;
    int ReservedValue;
    wxString Name;
    bool Locked;
    bool InPlaceEditing;
    bool RefreshCache;
    bool HideSize;
    bool HideOpacity;
    bool Rotatable;
    bool TransparentBackground;
    bool OuterHTMLOnly;
    bool Visible;
    bool IgnoreShadowOffset;
    bool NoEmbeddedFiles;
    bool AssetsModified;
    bool FilesModified;
    wxString AfterTagHTML;
    wxString InsideTagHTML;
    wxString BeforeTagHTML;
    wxString TabIndex;
    int Angle;
    int Opacity;
    int HorizontalAlign;
    int VerticalAlign;
    bool ImageWithColor;
    int BackgroundMode;
    int Repeat;
    int HorizontalAlignment;
    int VerticalAlignment;
    int ShadowOffsetX;
    int ShadowOffsetY;
    int ShadowOpacity;
    wxColour ShadowColor;
    wxString Style;
    int BorderStyle;
    int BorderWidth;
    int GradientStyle;
    int BorderRadius;
    wxColour BorderColor;
    int PatternStyle;
    wxString CustomStyleHTML;
    int BoxShadowBlur;
    int BoxShadowOffsetX;
    int BoxShadowOffsetY;
    wxColour BoxShadowColor;
    bool Resizing;
    CArrayOfEvents Events;
    std::unique_ptr<wxBitmap> BoxShadowBitmap;      // blurred box shadow, runtime

private:
    unsigned long long m_revision = 0;
    // Of the record noted last: its length and hash.
    size_t m_notedSize = 0;
    size_t m_notedHash = 0;
    bool m_noted = false;

    // The point turned with the object about its centre by Angle.
    wxPoint TurnWithObject(const wxPoint& point);
    // The box shadow drawn: the text style's when one applies, else the
    // object's own.
    struct ShadowSettings
    {
        int Blur;
        int OffsetX;
        int OffsetY;
        wxColour Colour;
        bool IsNone() const { return Blur == 0 && OffsetX == 0 && OffsetY == 0; }
    };
    ShadowSettings GetShadowSettings();

public:
    // What the model asks of an object's own kind; the kinds concerned
    // replace these, every other object answers as here.

    // A form: the objects whose ContainerID is its id sit inside it.
    virtual bool IsForm();
    // Takes the object of that id out of those this one holds; false when
    // it holds none such.
    virtual bool RemoveObject(int id);
    // The item of the master page this object shows (looked up from its
    // reference); null when it shows none.
    virtual CZelvanPageItem* GetMasterPageItem();
    // The page id this object's master page reference names; -1 when it
    // names none.
    virtual int GetMasterPageID();
    // For an object of that name on the master page this object shows, its
    // UseDIV(); false when it shows no such object.
    virtual bool MasterPageUsesDiv(wxString& name);
    // Whether any object that shows a master page exists; that kind counts
    // its objects in (+1) and out (-1).
    static bool AnyMasterPageObject();
    static void CountMasterPageObject(int change);
    // The HTML the object places at that placement of its page (an HTML
    // snippet's own placement); empty otherwise.
    virtual wxString GetPlacedHtml(int placement);
    // Adds the style class names the object's own content uses.
    virtual void GetOwnStyleClasses(wxArrayString& classes);
    // Takes the document's rebuilt text styles (objects that edit text).
    virtual void UpdateStyleSheet(wxRichTextStyleSheet* sheet);
    // Told before the document rebuilds its text styles.
    virtual void StyleSheetChanging();
    // Gives the parts the object holds its page item and document.
    virtual void InitializePageItem();
    // The anchor links to the object use: its name, unless its kind names
    // an anchor of its own.
    virtual wxString GetLinkAnchor() const;
    // Every handle is drawn, however small the object.
    virtual bool DrawsAllHandles();
    // The page the object sits on must be a PHP page: part of its work is
    // done on the server.
    virtual bool NeedsPhpPage();

    wxDECLARE_DYNAMIC_CLASS(CZelvanObject);
};
