#pragma once

#include <wx/bitmap.h>
#include <wx/gdicmn.h>
#include <wx/graphics.h>

#include <map>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class CZelvanObject;
class CZelvanPageItem;
class CZelvanView;
class wxDC;

// Each object's drawing kept as a picture with alpha and put on the page
// again while nothing it is drawn from has changed. A picture is checked on
// every use against all it was drawn from: the object's record (its place
// left out) and size, the records of the members a form draws, the master
// page it shows, the time and size of the files it reads, its state in the
// editor (selected, edited in place, a form's highlight, a table's cell
// selection, an image's crop), and what the whole page shares (the site's
// text and link styles, the page's colour, the drawing settings and the
// scale). An object's record is written again only when the object took a
// new revision or moved since it was last written; otherwise the record
// written then stands for it. So a change shows at the next paint, and an
// object only moved has its picture put at its new place. An object gets
// its picture at its first paint; one that changed since draws itself and
// gets a new picture when it is painted a second time unchanged.
class CObjectPictureCache
{
public:
    CObjectPictureCache();

    // Before a paint of the page's objects onto the DC: takes what every
    // picture depends on besides its own object. Pictures are used only on
    // a DC that draws through a graphics context at scale 1; on any other
    // the objects draw themselves.
    void BeginPaint(CZelvanPageItem* item, CZelvanView* view, wxDC* dc);
    // Draws the object onto the DC of the paint as its Draw does, from its
    // picture while that is still valid.
    void Draw(CZelvanObject* object, wxDC* dc);
    // After the paint: entries of objects gone from the page go.
    void EndPaint();
    void Clear();

    // Of the last paint: objects drawn anew, pictures reused, and records
    // written.
    int GetDrawnCount() const { return m_drawn; }
    int GetReusedCount() const { return m_reused; }
    int GetRecordsWritten() const { return m_recordsWritten; }
    // Whether pictures are kept at all (on by default).
    void Enable(bool enable);
    // The bytes all kept pictures take together (four for each pixel).
    long long GetKeptBytes() const { return 4 * m_keptPixels; }
    // What they may take together: a picture is made only while it fits,
    // after the pictures used least lately in earlier paints went;
    // otherwise its object draws itself.
    static constexpr long long MaxKeptBytes = 128LL * 1024LL * 1024LL;

    // The area an object may paint on: its turned bounds with the box
    // shadow, the handles of its tracker and a pixel of anti-aliasing.
    static wxRect PaintedArea(CZelvanObject* object);

private:
    struct Picture
    {
        std::string key;
        wxBitmap bitmap;                // with alpha
        wxPoint offset;                 // picture's corner less the object's at drawing
        wxPoint drawnAt;                // the object's corner at drawing
        wxSize size;
        wxRect shown;                   // the part not wholly transparent
        bool opaque = false;            // and that part wholly opaque
        std::vector<wxRect> cellRects;  // a table's visible cells, as its drawing placed them
        unsigned long long lastUsed = 0;
    };

    // An object's record with its place taken from the origin, and the
    // number that stands for those bytes in keys.
    struct Record
    {
        unsigned long long revision = 0;    // the object's, when written
        wxPoint origin;
        std::string bytes;
        unsigned long long id = 0;          // changes only with the bytes
        unsigned long long lastUsed = 0;
    };

    // What the object's picture is drawn from; false when it cannot be told
    // (the object is then drawn by itself). Fresh: every record written
    // again whatever its revision.
    bool MakeKey(CZelvanObject* object, std::string& key, bool fresh = false);
    bool AppendObject(std::string& key, CZelvanObject* object, const wxPoint& origin, int depth, bool fresh);
    // The id of the object's record from the origin; written again when the
    // object's revision or the origin changed since, or when fresh.
    bool RecordId(CZelvanObject* object, const wxPoint& origin, bool fresh, unsigned long long& id);
    bool WriteRecord(CZelvanObject* object, const wxPoint& origin, std::string& bytes);
    bool AppendPage(std::string& key, CZelvanPageItem* item, int depth);
    void AppendFile(std::string& key, const wxString& file);
    // Whether the object, or a member it draws, keeps state of where it was
    // drawn (a table's cells): such an object's place is part of its key.
    bool HoldsPlacedParts(CZelvanObject* object, int depth);
    // Draws the object as Draw does, at full opacity.
    void DrawOpaque(CZelvanObject* object, wxDC* dc);
    void DrawPicture(const Picture& picture, const wxPoint& at);
    // Draws the object onto a new transparent picture of the area and sets
    // the picture's bitmap, shown and opaque; false when none could be made.
    bool DrawOntoPicture(CZelvanObject* object, const wxRect& area, Picture& picture);
    void PlaceTableCells(CZelvanObject* object, const Picture& picture);
    // The pixels a picture holds (none while it waits for its drawing).
    static long long PixelsOf(const Picture& picture);
    // Drops the object's entry; its pixels no longer count.
    void Forget(CZelvanObject* object);
    // True when a picture of so many pixels fits within the bound, after
    // the pictures not used in this paint went, least lately used first.
    bool MakeRoom(long long pixels);

    bool m_enabled;
    std::unordered_map<CZelvanObject*, Picture> m_pictures;
    std::unordered_map<CZelvanObject*, Record> m_records;
    unsigned long long m_lastRecordId;
    CZelvanPageItem* m_item;
    CZelvanView* m_view;
    wxGraphicsContext* m_context;       // of the paint's DC, or null while pictures are not used
    std::string m_shared;               // what every picture of the paint depends on
    std::string m_lastShared;           // the same of the paint before
    std::string m_key;                  // the key of the object drawn now
    unsigned long long m_sharedGeneration;  // counts the changes of that
    std::map<CZelvanPageItem*, std::string> m_pageRecords;   // master pages, per paint
    std::multimap<int, CZelvanObject*> m_members;            // a container's id to its members, per paint
    std::unordered_set<const wxObject*> m_selected;          // the view's selection, per paint
    unsigned long long m_paint;
    long long m_keptPixels;             // of all pictures kept
    bool m_nothingToDrop;               // every kept picture was used in this paint
    int m_drawn;
    int m_reused;
    int m_recordsWritten;
};
