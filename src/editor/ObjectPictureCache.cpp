#include "editor/ObjectPictureCache.h"

#include "document/DocumentSettings.h"
#include "document/ZelvanDoc.h"
#include "document/ZelvanObject.h"
#include "document/ZelvanPage.h"
#include "document/ZelvanPageItem.h"
#include "editor/ZelvanView.h"
#include "foundation/Geometry.h"
#include "foundation/ObjectArray.h"
#include "foundation/ShadowBlur.h"
#include "foundation/wxSerialize.h"
#include "imaging/ImagingSettings.h"
#include "objects/containers/MemberOpacity.h"
#include "objects/forms/WebForm.h"
#include "objects/images/WebImage.h"
#include "objects/images/WebImageMap.h"
#include "objects/text/WebTable.h"
#include "objects/text/WebTableCell.h"

#include <wx/dc.h>
#include <wx/dcmemory.h>
#include <wx/filefn.h>
#include <wx/intl.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/mstream.h>
#include <wx/settings.h>

#ifdef __WXGTK3__
#include <cairo.h>
#endif

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <set>

namespace
{
// Larger pictures are not kept: the object draws itself.
constexpr long long MaxPicturePixels = 8LL * 1024LL * 1024LL;
// The pixels all pictures may hold together (4 bytes each).
constexpr long long PictureBudgetPixels = CObjectPictureCache::MaxKeptBytes / 4;
// How deep members of members and master pages of master pages are followed.
constexpr int MaxDependencyDepth = 8;

template <typename T>
void AppendValue(std::string& key, const T& value)
{
    key.append(reinterpret_cast<const char*>(&value), sizeof(value));
}

void AppendText(std::string& key, const wxString& text)
{
    const wxScopedCharBuffer utf8 = text.utf8_str();
    AppendValue(key, utf8.length());
    key.append(utf8.data(), utf8.length());
}

void AppendColour(std::string& key, const wxColour& colour)
{
    AppendValue(key, colour.IsOk() ? static_cast<wxUint32>(colour.GetRGBA()) : 0xFFFFFFFFu);
    AppendValue(key, colour.IsOk());
}

void AppendRect(std::string& key, const wxRect& rect)
{
    AppendValue(key, rect.x);
    AppendValue(key, rect.y);
    AppendValue(key, rect.width);
    AppendValue(key, rect.height);
}

// The share of its drawing an object shows, as its page sets it: the
// positioned block of an object published in one carries its opacity; a
// kind that places itself writes its own, unless it hides the row.
double ShownOpacity(CZelvanObject* object)
{
    return CMemberOpacity::Shown(*object);
}

void AppendStream(std::string& key, const wxMemoryOutputStream& stream)
{
    const wxStreamBuffer* buffer = stream.GetOutputStreamBuffer();
    const size_t size = buffer->GetIntPosition();
    AppendValue(key, size);
    if (size > 0)
        key.append(static_cast<const char*>(buffer->GetBufferStart()), size);
}
} // namespace

CObjectPictureCache::CObjectPictureCache()
    : m_enabled(true)
    , m_lastRecordId(0)
    , m_item(nullptr)
    , m_view(nullptr)
    , m_context(nullptr)
    , m_sharedGeneration(0)
    , m_paint(0)
    , m_keptPixels(0)
    , m_nothingToDrop(false)
    , m_drawn(0)
    , m_reused(0)
    , m_recordsWritten(0)
{
}

wxRect CObjectPictureCache::PaintedArea(CZelvanObject* object)
{
    wxRect area;
    object->GetBoundingRect(area);
    NormalizeRect(area);
    const auto bounded = [](int value) { return std::min(std::abs(std::clamp(value, -10000, 10000)), 10000); };
    const int shadow = std::max({bounded(object->BoxShadowOffsetX), bounded(object->BoxShadowOffsetY),
                                 bounded(object->ShadowOffsetX), bounded(object->ShadowOffsetY)});
    area.Inflate(bounded(std::max(0, object->GetExtraSpace())) + shadow + bounded(object->BoxShadowBlur) + 10);
    return area;
}

void CObjectPictureCache::Enable(bool enable)
{
    m_enabled = enable;
    if (!enable)
        Clear();
}

void CObjectPictureCache::Clear()
{
    m_pictures.clear();
    m_records.clear();
    m_keptPixels = 0;
}

long long CObjectPictureCache::PixelsOf(const Picture& picture)
{
    return picture.bitmap.IsOk() ? static_cast<long long>(picture.size.x) * picture.size.y : 0;
}

void CObjectPictureCache::Forget(CZelvanObject* object)
{
    const auto found = m_pictures.find(object);
    if (found == m_pictures.end())
        return;
    m_keptPixels -= PixelsOf(found->second);
    m_pictures.erase(found);
}

bool CObjectPictureCache::MakeRoom(long long pixels)
{
    if (pixels > PictureBudgetPixels)
        return false;
    if (m_keptPixels + pixels <= PictureBudgetPixels)
        return true;
    // Pictures made or used in this paint stay: they are what the page
    // shows now.
    if (m_nothingToDrop)
        return false;
    std::vector<std::pair<unsigned long long, CZelvanObject*>> byUse;
    for (const auto& entry : m_pictures)
        if (entry.second.lastUsed != m_paint && PixelsOf(entry.second) > 0)
            byUse.emplace_back(entry.second.lastUsed, entry.first);
    std::sort(byUse.begin(), byUse.end());
    for (const auto& use : byUse)
    {
        if (m_keptPixels + pixels <= PictureBudgetPixels)
            break;
        Forget(use.second);
    }
    if (m_keptPixels + pixels <= PictureBudgetPixels)
        return true;
    m_nothingToDrop = true;
    return false;
}

void CObjectPictureCache::BeginPaint(CZelvanPageItem* item, CZelvanView* view, wxDC* dc)
{
    ++m_paint;
    m_nothingToDrop = false;
    m_drawn = 0;
    m_reused = 0;
    m_recordsWritten = 0;
    m_context = nullptr;
    m_pageRecords.clear();
    m_members.clear();
    m_selected.clear();
    m_shared.clear();
    if (item != m_item)
    {
        Clear();
        m_item = item;
    }
    m_view = view;
    if (!m_enabled || !item || !dc)
        return;

    // Pictures are put on the page as they are: only onto a DC that draws
    // through a graphics context without any scaling.
    wxGraphicsContext* context = dc->GetGraphicsContext();
    double userX = 0, userY = 0, logicalX = 0, logicalY = 0;
    dc->GetUserScale(&userX, &userY);
    dc->GetLogicalScale(&logicalX, &logicalY);
    if (!context || userX != 1 || userY != 1 || logicalX != 1 || logicalY != 1 || dc->GetContentScaleFactor() != 1)
        return;

    // What every object may draw from besides itself.
    CZelvanPage& page = item->Page;
    AppendColour(m_shared, page.GetBackgroundColor());
    if (CZelvanDoc* doc = page.ParentDocument)
    {
        wxMemoryOutputStream stream;
        {
            wxSerialize archive(stream, 1, wxEmptyString);
            archive.Document = doc;
            if (!SerializeObjectArray(archive, doc->Styles) || !SerializeObjectArray(archive, doc->HyperLinkStyles)
                || !archive.IsOk())
                return;
        }
        AppendStream(m_shared, stream);
        for (size_t i = 0; i < doc->Styles.GetCount(); ++i)
            AppendFile(m_shared, doc->Styles[i].BackgroundImage);
    }
    AppendValue(m_shared, CDocumentSettings::ShowOutlines ? CDocumentSettings::ShowOutlines() : false);
    AppendValue(m_shared,
                CDocumentSettings::ShowTableCellOutlines ? CDocumentSettings::ShowTableCellOutlines() : true);
    AppendValue(m_shared, CImagingSettings::ScaleFont ? CImagingSettings::ScaleFont(100) : 100);
    AppendColour(m_shared, wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT));
    AppendText(m_shared, wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT).GetNativeFontInfoDesc());
    // Some objects draw texts of the interface (placeholders): its language.
    const wxLocale* locale = wxGetLocale();
    AppendText(m_shared, locale ? locale->GetCanonicalName() : wxString());

    // Pictures made while all of that was different are all out of date.
    if (m_shared != m_lastShared)
    {
        ++m_sharedGeneration;
        m_lastShared = m_shared;
    }

    for (CZelvanObject* object : page.Objects)
        if (object && object->ContainerID != -1)
            m_members.emplace(object->ContainerID, object);
    // Looked up once per object: the selection as a set.
    if (view)
        for (wxObject* selected : view->m_selection)
            m_selected.insert(selected);
    m_context = context;
}

void CObjectPictureCache::AppendFile(std::string& key, const wxString& file)
{
    AppendText(key, file);
    // Only files on this machine are looked at; web addresses are not
    // fetched for it.
    if (file.empty() || file.Contains("://"))
        return;
    wxStructStat status;
    if (wxStat(file, &status) != 0)
    {
        AppendValue(key, -1);
        return;
    }
    AppendValue(key, static_cast<long long>(status.st_size));
    AppendValue(key, static_cast<long long>(status.st_mtime));
#if defined(__linux__)
    AppendValue(key, static_cast<long long>(status.st_mtim.tv_nsec));
#endif
}

bool CObjectPictureCache::AppendPage(std::string& key, CZelvanPageItem* item, int depth)
{
    if (!item)
    {
        AppendValue(key, 0);
        return true;
    }
    if (depth > MaxDependencyDepth)
        return false;
    auto found = m_pageRecords.find(item);
    if (found == m_pageRecords.end())
    {
        // Marked while it is worked out: a page that shows itself again
        // further down stops there.
        found = m_pageRecords.emplace(item, std::string()).first;
        std::string record;
        wxMemoryOutputStream stream;
        {
            wxSerialize archive(stream, 1, wxEmptyString);
            archive.Document = item->Page.ParentDocument;
            if (!item->Page.Serialize(archive) || !archive.IsOk())
                return false;
        }
        AppendStream(record, stream);
        AppendColour(record, item->Page.GetBackgroundColor());
        for (CZelvanObject* object : item->Page.Objects)
        {
            if (!object)
                continue;
            object->VisitLocalFiles([&](wxString& file) {
                AppendFile(record, file);
                return true;
            });
            if (CZelvanPageItem* shown = object->GetMasterPageItem())
                if (shown != item && !AppendPage(record, shown, depth + 1))
                    return false;
        }
        m_pageRecords[item] = record;
        found = m_pageRecords.find(item);
    }
    key.append(found->second);
    return true;
}

bool CObjectPictureCache::WriteRecord(CZelvanObject* object, const wxPoint& origin, std::string& bytes)
{
    ++m_recordsWritten;
    // The record, with the object's place taken from the origin: a move
    // alone leaves it as it was. A table's cells are placed by its drawing,
    // from its grid: where they lay before does not count.
    auto* table = wxDynamicCast(object, CWebTable);
    std::vector<wxPoint> cellCorners;
    if (table)
        for (const std::vector<CTableEntry>& column : table->m_cells)
            for (const CTableEntry& entry : column)
                if (entry.cell)
                {
                    cellCorners.push_back(entry.cell->Rect.GetTopLeft());
                    entry.cell->Rect.SetTopLeft(wxPoint(0, 0));
                }
    wxMemoryOutputStream stream;
    const wxRect placed = object->Rect;
    object->Rect.x -= origin.x;
    object->Rect.y -= origin.y;
    bool written = false;
    {
        wxSerialize archive(stream, 1, wxEmptyString);
        archive.Document = object->Document;
        written = object->Serialize(archive) && archive.IsOk();
    }
    object->Rect = placed;
    if (table)
    {
        size_t i = 0;
        for (const std::vector<CTableEntry>& column : table->m_cells)
            for (const CTableEntry& entry : column)
                if (entry.cell)
                    entry.cell->Rect.SetTopLeft(cellCorners[i++]);
    }
    if (!written)
        return false;
    bytes.clear();
    AppendStream(bytes, stream);
    return true;
}

bool CObjectPictureCache::RecordId(CZelvanObject* object, const wxPoint& origin, bool fresh, unsigned long long& id)
{
    Record& record = m_records[object];
    record.lastUsed = m_paint;
    if (!fresh && record.id != 0 && record.revision == object->GetRevision() && record.origin == origin)
    {
        id = record.id;
        return true;
    }
    std::string bytes;
    if (!WriteRecord(object, origin, bytes))
    {
        m_records.erase(object);
        return false;
    }
    if (record.id == 0 || bytes != record.bytes)
    {
        record.bytes = std::move(bytes);
        record.id = ++m_lastRecordId;
    }
    record.revision = object->GetRevision();
    record.origin = origin;
    id = record.id;
    return true;
}

bool CObjectPictureCache::AppendObject(std::string& key, CZelvanObject* object, const wxPoint& origin, int depth,
                                       bool fresh)
{
    if (depth > MaxDependencyDepth)
        return false;
    AppendValue(key, object->GetClassInfo());
    unsigned long long record = 0;
    if (!RecordId(object, origin, fresh, record))
        return false;
    AppendValue(key, record);
    AppendValue(key, object->Rect.width);
    AppendValue(key, object->Rect.height);
    auto* table = wxDynamicCast(object, CWebTable);

    // Its state in the editor.
    AppendValue(key, m_selected.count(object) != 0);
    AppendValue(key, object->InPlaceEditing);
    AppendValue(key, object->Visible);
    if (auto* form = wxDynamicCast(object, CWebForm))
    {
        AppendValue(key, form->Highlight);
        AppendValue(key, form->TabOrder);
    }
    if (auto* image = wxDynamicCast(object, CWebImage))
    {
        AppendValue(key, image->CropMode);
        AppendRect(key, wxRect(image->CropRect.x - origin.x, image->CropRect.y - origin.y, image->CropRect.width,
                               image->CropRect.height));
    }
    if (auto* map = wxDynamicCast(object, CWebImageMap))
        AppendValue(key, map->m_selectedHotSpot);
    if (table)
    {
        AppendValue(key, table->m_currentColumn);
        AppendValue(key, table->m_currentRow);
        for (const std::vector<CTableEntry>& column : table->m_cells)
            for (const CTableEntry& entry : column)
            {
                AppendValue(key, entry.visible);
                AppendValue(key, entry.selected);
                AppendValue(key, entry.cell && entry.cell->InPlaceEditing);
            }
    }

    // The files it reads, and the master page it shows.
    AppendFile(key, object->BackgroundImage);
    object->VisitLocalFiles([&](wxString& file) {
        AppendFile(key, file);
        return true;
    });
    if (!AppendPage(key, object->GetMasterPageItem(), depth + 1))
        return false;

    // The members a form draws, placed from the same origin.
    if (object->IsForm())
    {
        const auto members = m_members.equal_range(object->ObjectID);
        for (auto member = members.first; member != members.second; ++member)
        {
            if (member->second == object)
                return false;
            if (!AppendObject(key, member->second, origin, depth + 1, fresh))
                return false;
        }
    }
    AppendValue(key, depth);
    return true;
}

bool CObjectPictureCache::HoldsPlacedParts(CZelvanObject* object, int depth)
{
    if (depth > MaxDependencyDepth)
        return true;
    if (depth > 0 && wxDynamicCast(object, CWebTable))
        return true;
    if (!object->IsForm())
        return false;
    const auto members = m_members.equal_range(object->ObjectID);
    for (auto member = members.first; member != members.second; ++member)
        if (member->second == object || HoldsPlacedParts(member->second, depth + 1))
            return true;
    return false;
}

bool CObjectPictureCache::MakeKey(CZelvanObject* object, std::string& key, bool fresh)
{
    key.clear();
    AppendValue(key, m_sharedGeneration);
    const wxPoint origin = object->Rect.GetTopLeft();
    if (!AppendObject(key, object, origin, 0, fresh))
        return false;
    // A form whose members keep where they were drawn is drawn again at
    // every new place.
    if (HoldsPlacedParts(object, 0))
        AppendValue(key, origin);
    return true;
}

void CObjectPictureCache::PlaceTableCells(CZelvanObject* object, const Picture& picture)
{
    auto* table = wxDynamicCast(object, CWebTable);
    if (!table)
        return;
    // Drawing a table places its visible cells; a picture put elsewhere
    // places them as that drawing would have.
    const wxPoint moved = object->Rect.GetTopLeft() - picture.drawnAt;
    size_t i = 0;
    for (const std::vector<CTableEntry>& column : table->m_cells)
        for (const CTableEntry& entry : column)
        {
            if (!entry.visible || !entry.cell)
                continue;
            if (i >= picture.cellRects.size())
                return;
            wxRect rect = picture.cellRects[i++];
            rect.Offset(moved);
            entry.cell->Rect = rect;
            entry.cell->View = table->View;
        }
}

void CObjectPictureCache::DrawPicture(const Picture& picture, const wxPoint& at)
{
    if (picture.shown.IsEmpty())
        return;
#ifdef __WXGTK3__
    // Straight from the picture's own surface (no copy of its pixels), and
    // only the part that is not transparent; where that is wholly opaque
    // its pixels are simply copied.
    if (auto* target = static_cast<cairo_t*>(m_context->GetNativeContext()))
    {
        cairo_save(target);
        picture.bitmap.SetSourceSurface(target, at.x, at.y);
        if (picture.opaque)
            cairo_set_operator(target, CAIRO_OPERATOR_SOURCE);
        cairo_rectangle(target, at.x + picture.shown.x, at.y + picture.shown.y, picture.shown.width,
                        picture.shown.height);
        cairo_fill(target);
        cairo_restore(target);
        return;
    }
#endif
    m_context->DrawBitmap(picture.bitmap, at.x, at.y, picture.size.x, picture.size.y);
}

bool CObjectPictureCache::DrawOntoPicture(CZelvanObject* object, const wxRect& area, Picture& picture)
{
    wxBitmap& bitmap = picture.bitmap;
    picture.shown = wxRect(wxPoint(0, 0), area.GetSize());
    picture.opaque = false;
    // A surface with alpha, cleared to transparent before the object
    // draws on it.
    bitmap = wxBitmap(area.width, area.height, 32);
    if (!bitmap.IsOk())
        return false;
    wxMemoryDC memory(bitmap);
    if (!memory.IsOk())
        return false;
    if (wxGraphicsContext* context = memory.GetGraphicsContext())
    {
#ifdef __WXGTK3__
        if (auto* cr = static_cast<cairo_t*>(context->GetNativeContext()))
        {
            cairo_save(cr);
            cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
            cairo_paint(cr);
            cairo_restore(cr);
        }
        else
#endif
        {
            const wxCompositionMode mode = context->GetCompositionMode();
            context->SetCompositionMode(wxCOMPOSITION_CLEAR);
            context->DrawRectangle(0, 0, area.width, area.height);
            context->SetCompositionMode(mode);
        }
    }
    else
        return false;
    memory.SetDeviceOrigin(-area.x, -area.y);
    object->Draw(&memory);
#ifdef __WXGTK3__
    // The part of the picture the object painted on, and whether it painted
    // it all opaque.
    if (auto* cr = static_cast<cairo_t*>(memory.GetGraphicsContext()->GetNativeContext()))
    {
        cairo_surface_t* surface = cairo_get_target(cr);
        cairo_surface_flush(surface);
        if (cairo_surface_get_type(surface) == CAIRO_SURFACE_TYPE_IMAGE
            && cairo_image_surface_get_format(surface) == CAIRO_FORMAT_ARGB32
            && cairo_image_surface_get_width(surface) == area.width
            && cairo_image_surface_get_height(surface) == area.height && cairo_image_surface_get_data(surface))
        {
            const unsigned char* data = cairo_image_surface_get_data(surface);
            const int stride = cairo_image_surface_get_stride(surface);
            int left = area.width, right = -1, top = area.height, bottom = -1;
            for (int y = 0; y < area.height; ++y)
            {
                const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<size_t>(y) * stride);
                int first = 0;
                while (first < area.width && (row[first] >> 24) == 0)
                    ++first;
                if (first == area.width)
                    continue;
                int last = area.width - 1;
                while ((row[last] >> 24) == 0)
                    --last;
                left = std::min(left, first);
                right = std::max(right, last);
                top = std::min(top, y);
                bottom = y;
            }
            picture.shown = right < 0 ? wxRect() : wxRect(left, top, right - left + 1, bottom - top + 1);
            bool opaque = right >= 0;
            for (int y = top; opaque && y <= bottom; ++y)
            {
                const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<size_t>(y) * stride);
                for (int x = left; x <= right; ++x)
                    if ((row[x] >> 24) != 0xFF)
                    {
                        opaque = false;
                        break;
                    }
            }
            picture.opaque = opaque;
        }
    }
#endif
    return true;
}

void CObjectPictureCache::Draw(CZelvanObject* object, wxDC* dc)
{
    if (!object || !dc)
        return;
    // An object less than opaque is drawn, from its picture or by itself,
    // over the area it may paint on and put on the page at its opacity.
    const double opacity = ShownOpacity(object);
    if (opacity >= 1)
    {
        DrawOpaque(object, dc);
        return;
    }
    const wxRect area = PaintedArea(object);
    CMemberOpacity::Blend(*dc, opacity, &area, [&] { DrawOpaque(object, dc); });
}

void CObjectPictureCache::DrawOpaque(CZelvanObject* object, wxDC* dc)
{
    // Objects changing under the user's hand draw themselves.
    // So do forms showing their members' tab order while it is given.
    const auto* form = wxDynamicCast(object, CWebForm);
    if (!m_context || dc->GetGraphicsContext() != m_context || object->InPlaceEditing || object->Resizing
        || (form && form->TabOrder))
    {
        ++m_drawn;
        object->Draw(dc);
        return;
    }
    // Made in a buffer kept from object to object: a picture still valid
    // costs no allocation for its key.
    std::string& key = m_key;
    if (!MakeKey(object, key))
    {
        Forget(object);
        ++m_drawn;
        object->Draw(dc);
        return;
    }
    auto found = m_pictures.find(object);
    const bool seen = found != m_pictures.end();
    const bool same = seen && found->second.key == key;
    if (same && found->second.bitmap.IsOk())
    {
        found->second.lastUsed = m_paint;
        ++m_reused;
        PlaceTableCells(object, found->second);
        DrawPicture(found->second, object->Rect.GetTopLeft() + found->second.offset);
        return;
    }
    // An object seen for the first time is drawn onto its picture at once.
    // One that changed since its picture was made draws itself, and gets a
    // picture again when it is painted a second time unchanged: one that
    // changes at every paint costs no more than drawing itself.
    if (seen && !same)
    {
        Picture pending;
        pending.key = key;
        pending.lastUsed = m_paint;
        m_keptPixels -= PixelsOf(found->second);
        found->second = std::move(pending);
        ++m_drawn;
        object->Draw(dc);
        return;
    }
    if (seen)
        Forget(object);

    // A picture is made only while all pictures together stay within the
    // bound, and only of a size a drawing surface takes; past either the
    // object draws itself.
    const wxRect area = PaintedArea(object);
    if (!IsPaintableSize(area.width, area.height)
        || static_cast<long long>(area.width) * area.height > MaxPicturePixels
        || !MakeRoom(static_cast<long long>(area.width) * area.height))
    {
        ++m_drawn;
        object->Draw(dc);
        return;
    }

    // Drawn on a transparent picture the size of the area it may paint on.
    const wxPoint corner = object->Rect.GetTopLeft();
    Picture picture;
    if (!DrawOntoPicture(object, area, picture))
    {
        ++m_drawn;
        object->Draw(dc);
        return;
    }
    ++m_drawn;
    picture.offset = area.GetTopLeft() - corner;
    picture.drawnAt = corner;
    picture.size = area.GetSize();
    picture.lastUsed = m_paint;
    if (auto* table = wxDynamicCast(object, CWebTable))
        for (const std::vector<CTableEntry>& column : table->m_cells)
            for (const CTableEntry& entry : column)
                if (entry.visible && entry.cell)
                    picture.cellRects.push_back(entry.cell->Rect);
    // The drawing itself may change the object (a text grows to its text):
    // the picture is shown, and kept only when what it was drawn from
    // stayed the same, its record written again to tell.
    DrawPicture(picture, area.GetTopLeft());
    std::string after;
    if (MakeKey(object, after, true) && after == key && object->Rect.GetTopLeft() == picture.drawnAt)
    {
        picture.key = key;
        m_keptPixels += PixelsOf(picture);
        m_pictures.emplace(object, std::move(picture));
    }
    else
    {
        // Drawn again the next time, by itself.
        Picture pending;
        pending.key = std::move(after);
        pending.lastUsed = m_paint;
        m_pictures.emplace(object, std::move(pending));
    }
}

void CObjectPictureCache::EndPaint()
{
    // Objects gone from the page (an undo reads it anew) leave entries no
    // paint finds again.
    const size_t objects = m_item ? m_item->Page.Objects.size() : 0;
    if (m_pictures.size() > 2 * objects + 256)
        for (auto entry = m_pictures.begin(); entry != m_pictures.end();)
        {
            if (entry->second.lastUsed == m_paint)
                ++entry;
            else
            {
                m_keptPixels -= PixelsOf(entry->second);
                entry = m_pictures.erase(entry);
            }
        }
    if (m_records.size() > 2 * objects + 256)
        for (auto entry = m_records.begin(); entry != m_records.end();)
        {
            if (entry->second.lastUsed == m_paint)
                ++entry;
            else
                entry = m_records.erase(entry);
        }
}
