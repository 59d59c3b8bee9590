#pragma once

#include "document/ZelvanObject.h"

#include <wx/geometry.h>

#include <cstdint>
#include <memory>
#include <vector>

class CGradientColor;
class wxBitmap;
class wxGraphicsContext;
class wxGraphicsGradientStops;
class wxGraphicsPath;
class wxImage;
class wxPropertyGrid;

// The polygon object: points in page coordinates, drawn point by point with
// the polygon tools. Its rectangle is the points' bounding box widened by the
// border width. While InPlaceEditing is set (edit-points mode) its handles
// are its points and moving it only translates them. It is published as one
// transparent picture.
class CDrawPolygon : public CZelvanObject
{
public:
    enum
    {
        KindPolygon = 0,
        KindScribble = 1,
        KindCurve = 2,
        KindClosedCurve = 3
    };

    // Fill kinds of polygons and closed curves.
    enum
    {
        FillSolid = 0,
        FillGradient = 1,
        FillImage = 2,
        FillPattern = 3,
        FillMultiColorGradient = 4,
        FillTransparent = 5
    };

    static constexpr int PatternCount = 48;
    // The most points a polygon holds; a record with more is refused.
    static constexpr int MaxPoints = 10000;

    CDrawPolygon();
    explicit CDrawPolygon(const wxRect& rect);
    ~CDrawPolygon() override;

    // Sets every default of a new polygon.
    void CommonConstruct();

    wxString GetName() override;
    int GetImageIndex() override;
    // Turns every point by the angle about the rectangle's centre; the
    // stored angle stays 0.
    void SetAngle(int angle) override;
    // The fill image and the local file of a "file://" link.
    int GetAssetCount() override;
    wxString GetAssetFileName(int index) override;
    void SetAssetFileName(int index, wxString& file) override;
    // One link, whatever the index.
    int GetURLCount() override;
    wxString GetURL(int index) override;
    void SetURL(int index, wxString& url) override;
    int GetHandleCount() override;
    bool DrawsAllHandles() override { return true; }
    wxPoint GetHandle(int handle) override;
    wxCursor GetHandleCursor(int handle) override;
    // The shape drawn with its points relative to the container it sits in.
    void Draw(wxDC* dc) override;
    void MoveTo(wxRect const& rect, CZelvanView* view) override;
    // With handles in edit-points mode, a polygon or scribble answers point
    // count + 1 (the insert handle) on a segment between its points.
    int HitTest(const wxPoint& point, CZelvanView* view, bool handles) override;
    // Curves in edit-points mode are left out of a rubber band.
    bool Intersects(wxRect const& rect) override;
    // In edit-points mode a point handle moves that point and the insert
    // handle inserts one.
    void MoveHandleTo(int handle, wxPoint point, CZelvanView* view) override;
    void OnEditProperties() override;
    void OnEditHTML() override;
    // A copy with the points and settings; it never keeps the picture name.
    CZelvanObject* Clone(CZelvanDoc* document, CZelvanPageItem* item) override;
    // Command-click in edit-points mode on a point of a polygon of more than
    // three points removes that point.
    void OnLButtonDown(CZelvanView* view, wxMouseEvent& event, const wxPoint& point) override;
    bool IncludePngFix() override;
    bool IncludePopupScript() override;
    bool UseDIV() override;
    bool Serialize(wxSerialize& archive) override;
    void GetGeneratedImageNames(wxArrayString& names) override;
    void PopulatePropertyGrid(wxPropertyGridPage* page) override;
    bool ApplyValue(wxPGProperty* property) override;
    // A new picture name from the document (none without one).
    void ResetUniqueName() override;
    // Writes the picture (and a linked local file) into the folder; with
    // onlyModified only while the assets are modified.
    bool CopyObjectSpecificFiles(wxString& outputFolder, bool onlyModified) override;
    wxString GetHTMLCode(bool innerOnly) override;
    void FreeMemory() override;

    // Appends a point unless it equals the last one; the bounds follow and
    // the document is marked modified.
    void AddPoint(const wxPoint& point, CZelvanView* view, wxMouseEvent& event);
    // The rectangle from the points; false without points.
    virtual bool RecalcBounds(CZelvanView* view);

    // Paints the shape: points at point - offset, gradients and the image
    // placed by rect.
    void Draw(wxGraphicsContext* context, const wxRect& rect, const wxPoint& offset);
    // The 8 by 8 pattern of the style in the fill colour and the pattern
    // colour (GradientColor); left as it was outside 0 to 47.
    void LoadPattern(wxBitmap& bitmap, int style);
    // Fills stops from a preset, in order or mirrored; only for the
    // multicolour gradient fill.
    void SetInterpolationColors(wxGraphicsGradientStops& stops, const CGradientColor* preset, bool mirrored);
    // The shape in a transparent picture of the object's size (white where
    // nothing is painted); invalid when the size is not paintable. Up to a
    // thousand points the graphics context draws it antialiased; beyond,
    // masks made in time linear in the points, without antialiasing, and
    // dashes drawn solid.
    wxImage RenderPicture();
    // Everything the picture depends on, for keeping it between paints.
    std::uint64_t GetPictureKey();
    // The outline as straight pieces from origin: the points, or the curve
    // broken into pieces; closed tells whether it returns to its start.
    std::vector<wxPoint2DDouble> GetOutline(const wxPoint& origin, bool& closed);
    // Writes RenderPicture as PNG or GIF; false when the size is not
    // paintable or the file cannot be written.
    bool Save(const wxString& path);
    // Shows the fill rows that belong to the fill kind and hides the others
    // (polygons and closed curves only).
    void PropertyGridCleanup(wxPropertyGrid* grid);
    // Gives the polygon a generated picture name of the output format's
    // extension unless it has one.
    void VerifyImageName();

    // Stored fields.
    wxString ImageName;                // file name of the published picture
    wxString Link;
    wxString LinkTarget;
    wxString FillImageFile;                // tiled inside by the image fill
    int PointCount;                    // points in use
    std::vector<wxPoint> Points;       // its size is the capacity; grows by 10
    int Kind;                          // KindPolygon to KindClosedCurve
    int BackgroundFill;                // FillSolid to FillTransparent
    int ExtraValue1;
    int ExtraValue2;
    bool PublishAsPng;                 // else GIF
    wxString AlternateText;
    bool ExtraFlag;
    wxString LinkTitle;
    wxString AnchorHtml;               // inside the link's opening tag

    std::unique_ptr<wxBitmap> FillBitmapCache;   // the loaded fill image
    // How far the points were turned (0 to 359 degrees) since the polygon
    // was made or read: what the "Angle" row shows. The stored Angle stays
    // 0, as the turn is in the points themselves.
    int TurnedAngle = 0;

    // The pattern names, shared with the shape.
    static const wxString* const g_szPatterns;

private:
    void Redraw(CZelvanView* view);
    // The outline as a path: the closed polygon or the curve.
    wxGraphicsPath BuildPath(wxGraphicsContext* context, const std::vector<wxPoint2DDouble>& points);
    void FillGradientPath(wxGraphicsContext* context, const wxGraphicsPath& path, const wxRect& rect);
    void FillImagePath(wxGraphicsContext* context, const wxGraphicsPath& path);
    // Fills the path by the fill kind, stroking it with the pen set.
    void PaintFill(wxGraphicsContext* context, const wxGraphicsPath& path, const wxRect& rect);

    wxDECLARE_DYNAMIC_CLASS(CDrawPolygon);
};
