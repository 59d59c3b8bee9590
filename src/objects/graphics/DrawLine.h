#pragma once

#include <wx/gdicmn.h>
#include <wx/string.h>

#include "document/ZelvanObject.h"
#include "foundation/Geometry.h"

class wxGraphicsContext;
class wxGraphicsPath;

// The arrowed line: one straight line between two end points with an
// optional head at each end. Its rectangle is the bounding box of the end
// points; its handles are the two end points. It is published as a
// transparent picture a margin larger than its rectangle, so that heads
// reaching past the end points are not cut.
class CDrawLine : public CZelvanObject
{
public:
    // Head types of both ends.
    enum
    {
        HeadNone = 0,
        HeadArrow = 1,
        HeadCircle = 2,
        HeadSquare = 3,
        HeadDiamond = 4,
        HeadStealthArrow = 5,
        HeadThinArrow = 6
    };

    // Head sizes from project files are bounded by this when drawn.
    static constexpr int MaxHeadSize = 0x2000;

    CDrawLine();
    // Start point at the rectangle's top-left, end point at its bottom-right.
    explicit CDrawLine(const wxRect& rect);

    void CommonConstruct();

    wxString GetName() override;
    int GetImageIndex() override;
    // One asset: the file of a "file://" link.
    int GetAssetCount() override;
    wxString GetAssetFileName(int index) override;
    void SetAssetFileName(int index, wxString& file) override;
    int GetURLCount() override;
    wxString GetURL(int index) override;
    void SetURL(int index, wxString& url) override;
    int GetHandleCount() override;
    // 1 the start point, 2 the end point.
    wxPoint GetHandle(int handle) override;
    wxCursor GetHandleCursor(int handle) override;
    // The fill colour command does not recolour a line.
    void SetFillColor(wxColour& colour) override;
    void Draw(wxDC* dc) override;
    bool DrawsAllHandles() override { return true; }
    // A move takes the end points along; a new size stretches them over the
    // new rectangle, which stays their bounding box.
    void MoveTo(const wxRect& rect, CZelvanView* view) override;
    // Handle 1 moves the start point, 2 and 5 the end point.
    void MoveHandleTo(int handle, wxPoint point, CZelvanView* view) override;
    void OnEditProperties() override;
    void OnEditHTML() override;
    CZelvanObject* Clone(CZelvanDoc* document, CZelvanPageItem* item) override;
    bool IncludePngFix() override;
    bool IncludePopupScript() override;
    bool UseDIV() override;
    bool Serialize(wxSerialize& archive) override;
    void GetGeneratedImageNames(wxArrayString& names) override;
    // The published picture's rectangle: the normalised rectangle widened
    // by the margin on every side.
    wxRect GetPosition() override;
    void PopulatePropertyGrid(wxPropertyGridPage* page) override;
    bool ApplyValue(wxPGProperty* property) override;
    // A new picture name from the document (none without one).
    void ResetUniqueName() override;
    bool CopyObjectSpecificFiles(wxString& outputFolder, bool onlyModified) override;
    wxString GetHTMLCode(bool innerOnly) override;

    // Draws the line and its heads; imageMode draws into the published
    // picture's own coordinates.
    void Draw(wxGraphicsContext* context, bool imageMode);
    // Renders the picture and writes it as PNG or GIF; false when it has no
    // paintable size or the file cannot be written.
    bool Save(const wxString& path);
    // The margin of the published picture on each side: twice the larger
    // head size, taken within 0 to MaxHeadSize.
    int GetMargin() const;
    // Gives the line a generated picture name of the output format's
    // extension unless it has one.
    void VerifyImageName();

    // The head of a type (0 arrow to 5 thin arrow) and size at t, pointing
    // away from o, added to the path as one closed figure.
    static void CalculatePoints(int type, int size, const wxPoint& o, const wxPoint& t, wxGraphicsPath& path);
    // The point 4 pixels from t toward o.
    static wxPoint ShortenLine(const wxPoint& o, const wxPoint& t);
    // Turns the points about the centre: with a = degrees x 6.282 / 360,
    // (x, y) relative to the centre becomes (x cos a + y sin a,
    // y cos a - x sin a), rounded half to even.
    static void RotateHeadPoints(wxArrayPoint& points, int degrees, const wxPoint& centre);

    // Stored fields, in declared order. The line colour is BackgroundColor.
    wxString Link;
    wxString LinkTarget;
    wxString ImageName;          // file name of the published picture
    int ArrowStartSize;
    int ArrowEndSize;
    bool PngOutput;              // publish as PNG, else GIF
    int LineStyle;               // 0 solid, 1 dash, 2 dot, 3 dash dot, 4 dash dot dot
    wxString AlternateText;
    int LineWidth;
    int ArrowEnd;                // HeadNone ... HeadThinArrow
    int ArrowStart;
    wxString LinkTitle;
    wxString InsideAnchorHTML;
    wxPoint StartPoint;          // page pixels
    wxPoint EndPoint;

private:
    // Stores the rectangle with the base's bookkeeping; false when it is
    // refused or unchanged.
    bool PlaceRect(const wxRect& rect, CZelvanView* view);

    wxDECLARE_DYNAMIC_CLASS(CDrawLine);
};
