// Every registered kind's record with each stored number changed, one at a
// time and all together, to the ends of its range: whatever reads back
// draws (on a plain DC, through a graphics context and from the canvas's
// kept picture) and publishes with no toolkit assertion, which the tests'
// main turns into a failure.

#include "document/ObjectKindRegistry.h"
#include "document/ZelvanDoc.h"
#include "document/ZelvanObject.h"
#include "document/ZelvanPageItem.h"
#include "editor/ObjectPictureCache.h"
#include "foundation/FileVersions.h"
#include "foundation/ShadowBlur.h"
#include "foundation/wxSerialize.h"
#include "objects/graphics/DrawLine.h"
#include "objects/graphics/DrawPolygon.h"
#include "objects/graphics/WebLogo.h"
#include "objects/graphics/WebShape.h"
#include "objects/images/ImageTestSupport.h"
#include "objects/images/WebImage.h"
#include "objects/images/WebRollOver.h"
#include "objects/media/WebPhotoAlbum.h"
#include "objects/media/WebPhotoGallery.h"
#include "objects/media/WebSlideShow.h"
#include "objects/text/WebTable.h"
#include "platform/AtomicFileWriter.h"
#include "support/ArchiveBytes.h"
#include "support/ScratchEnvironment.h"
#include "support/TestSupport.h"

#include <wx/bitmap.h>
#include <wx/dcgraph.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/math.h>
#include <wx/mstream.h>

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace NumberSweep
{
using ArchiveBytes::Bytes;

// A number item of a record body: where its payload starts and how wide it
// is (4 bytes for an int or a half of a point, 2 or 8 for unsigned ones, 10
// for a real number).
struct NumberSlot
{
    size_t offset;
    int width;
    bool real = false;
};

std::uint32_t GetUint32(const Bytes& bytes, size_t at)
{
    return (std::uint32_t(bytes[at]) << 24) | (std::uint32_t(bytes[at + 1]) << 16)
           | (std::uint32_t(bytes[at + 2]) << 8) | std::uint32_t(bytes[at + 3]);
}

// The number items of a body as the archive lays them out, and the offsets
// of its flags' values; walking stops at the first item it cannot take.
std::vector<NumberSlot> NumberSlots(const Bytes& body, std::vector<size_t>* flags = nullptr)
{
    std::vector<NumberSlot> slots;
    size_t at = 0;
    auto fits = [&](size_t n) { return at + n <= body.size(); };
    while (at < body.size())
    {
        const std::uint8_t tag = body[at++];
        switch (tag)
        {
        case 'b':
            if (flags)
                flags->push_back(at);
            at += 1;
            break;
        case 'c': at += 1; break;
        case 'w':
            slots.push_back({at, 2});
            at += 2;
            break;
        case 'l':
            slots.push_back({at, 4});
            at += 4;
            break;
        case 'q':
            slots.push_back({at, 8});
            at += 8;
            break;
        case 'i':
            slots.push_back({at + 1, 4});
            at += 5;
            break;
        case 'I':
            slots.push_back({at + 1, 4});
            slots.push_back({at + 5, 4});
            at += 9;
            break;
        case 'd':
            slots.push_back({at, 10, true});
            at += 10;
            break;
        case 't': at += 9; break;
        case 's':
        case 'r':
        {
            if (!fits(4))
                return slots;
            const std::uint32_t count = GetUint32(body, at);
            at += 4 + size_t(count) * (tag == 's' ? 2 : 1);
            break;
        }
        case 'a':
        {
            if (!fits(4))
                return slots;
            const std::uint32_t count = GetUint32(body, at);
            at += 4;
            for (std::uint32_t i = 0; i < count && fits(4); ++i)
                at += 4 + size_t(GetUint32(body, at)) * 2;
            break;
        }
        default: return slots;
        }
        if (at > body.size())
            break;
    }
    return slots;
}

// The body with the slot set to the pattern (the low bytes of it for a
// narrower slot, sign-extended for a wider one). A real number takes the
// value as it is, but the top of int becomes infinity and the bottom the
// lowest finite real.
Bytes WithNumber(const Bytes& body, const NumberSlot& slot, std::int64_t value)
{
    Bytes changed = body;
    if (slot.real)
    {
        const double real = value == INT_MAX ? HUGE_VAL : value == INT_MIN ? -DBL_MAX : double(value);
        wxConvertToIeeeExtended(real, reinterpret_cast<wxInt8*>(changed.data() + slot.offset));
        return changed;
    }
    for (int i = 0; i < slot.width; ++i)
        changed[slot.offset + i] = static_cast<std::uint8_t>(std::uint64_t(value) >> (8 * (slot.width - 1 - i)));
    return changed;
}

Bytes StoreBody(CZelvanObject& object)
{
    wxMemoryOutputStream out;
    wxSerialize archive(out, 1);
    CZelvanDoc doc;
    doc.BodyVersion = BodyVersionCurrent;
    archive.Document = &doc;
    EXPECT_TRUE(object.Serialize(archive));
    Bytes all(out.GetLength());
    out.CopyTo(all.data(), all.size());
    const size_t preamble = ArchiveBytes::Preamble().size();
    return Bytes(all.begin() + std::min(preamble, all.size()), all.end());
}

// Reads the body as a project reads an object: for the page of the
// document, which then holds it. False when the record was refused.
bool ReadOntoPage(const Bytes& body, const CObjectKind& kind, CZelvanDoc& doc, CZelvanPageItem* page)
{
    Bytes all = ArchiveBytes::Preamble();
    ArchiveBytes::Append(all, body);
    wxMemoryInputStream in(all.data(), all.size());
    wxSerialize archive(in, 0);
    archive.Document = &doc;
    std::unique_ptr<CZelvanObject> object(kind.Create());
    object->PageItem = page;
    object->Document = &doc;
    if (!object->Serialize(archive) || !archive.IsOk())
        return false;
    page->Page.Objects.push_back(object.release());
    return true;
}

// Draws every object of the page by itself and as the canvas paints it
// (from a kept picture of the area it may paint on), and writes the page.
void DrawAndPublish(CZelvanDoc& doc, CZelvanPageItem* page)
{
    wxBitmap picture(240, 180, 32);
    picture.UseAlpha();
    {
        wxMemoryDC dc(picture);
        for (CZelvanObject* object : page->Page.Objects)
            object->Draw(&dc);
    }
    {
        wxMemoryDC memory(picture);
        wxGCDC dc(memory);
        for (CZelvanObject* object : page->Page.Objects)
            object->Draw(&dc);
        CObjectPictureCache kept;
        kept.BeginPaint(page, nullptr, &dc);
        for (CZelvanObject* object : page->Page.Objects)
            kept.Draw(object, &dc);
        kept.EndPaint();
    }
    // Written as a preview writes its pages: work files, not flushed to disk.
    ScratchFolder out{"orvelle-number-sweep"};
    wxString folder = out.W() + "/";
    CAtomicFileWriter::SyncBatch batch(CAtomicFileWriter::SyncBatch::WorkFiles);
    doc.GeneratePage(nullptr, page, false, 0, folder, false, nullptr);
}

std::vector<std::string> KindNames()
{
    std::vector<std::string> names;
    for (const CObjectKind* kind : CObjectKindRegistry::Get().GetKinds())
        names.push_back(kind->ClassName.ToStdString());
    return names;
}

// Gives the object pictures to show (a background picture, and the kind's
// own where it has them), line heads, a polygon's points and a table's
// cells, so that their drawing is reached.
void Furnish(CZelvanObject& object, const wxString& picture)
{
    object.BackgroundImage = picture;
    object.BackgroundMode = 1;
    if (auto* image = dynamic_cast<CWebImage*>(&object))
        image->FileName = picture;
    else if (auto* rollOver = dynamic_cast<CWebRollOver*>(&object))
        rollOver->InitialImage = rollOver->MouseOverImage = picture;
    else if (auto* show = dynamic_cast<CWebSlideShow*>(&object))
        show->Images.Add(picture);
    else if (auto* album = dynamic_cast<CWebPhotoAlbum*>(&object))
        album->Images.Add(picture + "|Title|Description");
    else if (auto* gallery = dynamic_cast<CWebPhotoGallery*>(&object))
        gallery->Images.Add(picture + "|Title");
    else if (auto* shape = dynamic_cast<CWebShape*>(&object))
        shape->ShapeBackgroundImage = picture;
    else if (auto* logo = dynamic_cast<CWebLogo*>(&object))
        logo->LogoBackgroundImage = picture;
    else if (auto* line = dynamic_cast<CDrawLine*>(&object))
        line->ArrowStart = line->ArrowEnd = CDrawLine::HeadArrow;
    else if (auto* table = dynamic_cast<CWebTable*>(&object))
        table->Initialize();
    else if (auto* polygon = dynamic_cast<CDrawPolygon*>(&object))
    {
        wxMouseEvent click;
        for (const wxPoint& point : {wxPoint(10, 10), wxPoint(120, 30), wxPoint(40, 70)})
            polygon->AddPoint(point, nullptr, click);
    }
}

// The record of a new object of the kind, and that of one furnished with
// pictures and with every flag set, so that what a flag turns on (shadows,
// reflections, borders) is drawn too.
std::vector<Bytes> BaseRecords(const CObjectKind& kind, const wxString& picture)
{
    std::vector<Bytes> bases;
    for (bool furnished : {false, true})
    {
        std::unique_ptr<CZelvanObject> made(kind.CreateAt ? kind.CreateAt(wxRect(10, 10, 120, 60)) : kind.Create());
        made->Name = "Swept";
        if (furnished)
            Furnish(*made, picture);
        Bytes body = StoreBody(*made);
        if (furnished)
        {
            std::vector<size_t> flags;
            NumberSlots(body, &flags);
            for (size_t at : flags)
                body[at] = 1;
        }
        bases.push_back(body);
    }
    return bases;
}

// Reads the body into a document of its own; whatever was read is drawn
// and its page written.
void ReadDrawAndPublish(const Bytes& body, const CObjectKind& kind)
{
    CZelvanDoc doc;
    doc.BodyVersion = BodyVersionCurrent;
    wxString pageName = "index";
    CZelvanPageItem* page = doc.FindPageID(doc.AddPage(pageName, -1));
    if (ReadOntoPage(body, kind, doc, page))
        DrawAndPublish(doc, page);
}

const std::int64_t SweptValues[] = {INT_MAX, INT_MIN, -1, 0};
} // namespace NumberSweep

using namespace NumberSweep;

class StoredNumberSweep : public ::testing::TestWithParam<std::string>
{
};

// Each number of the kind's record at the ends of int, at -1 and at 0, one
// at a time and then all together, and all at the top of int but one small:
// the record is read or refused, and what was read draws and publishes.
TEST_P(StoredNumberSweep, EachNumberAtItsLimitsDrawsAndPublishes)
{
    REQUIRE_DISPLAY();
    const CObjectKind* kind = CObjectKindRegistry::Get().FindByClassName(GetParam());
    ASSERT_NE(kind, nullptr);
    // Refused records log their errors; that is not what is checked here.
    wxLogNull quiet;
    ScratchFolder pictures{"orvelle-number-sweep-pictures"};
    const wxString picture = pictures.W("picture.png");
    ASSERT_TRUE(WriteTestPicture(picture, 40, 30, wxColour(200, 40, 40), wxBITMAP_TYPE_PNG, 128));
    const std::vector<Bytes> bases = BaseRecords(*kind, picture);
    for (size_t b = 0; b < bases.size(); ++b)
    {
        const std::vector<NumberSlot> slots = NumberSlots(bases[b]);
        ASSERT_FALSE(slots.empty());
        // The record as written reads back, so that what is changed below
        // is read as far as the change.
        {
            CZelvanDoc doc;
            doc.BodyVersion = BodyVersionCurrent;
            wxString pageName = "index";
            ASSERT_TRUE(ReadOntoPage(bases[b], *kind, doc, doc.FindPageID(doc.AddPage(pageName, -1))));
        }
        for (std::int64_t value : SweptValues)
        {
            for (size_t i = 0; i < slots.size(); ++i)
            {
                SCOPED_TRACE((b ? "flagged record, number " : "record, number ") + std::to_string(i) + " at offset "
                             + std::to_string(slots[i].offset) + " set to " + std::to_string(value));
                ReadDrawAndPublish(WithNumber(bases[b], slots[i], value), *kind);
            }
            SCOPED_TRACE((b ? "flagged record, every number set to " : "record, every number set to ")
                         + std::to_string(value));
            Bytes all = bases[b];
            for (const NumberSlot& slot : slots)
                all = WithNumber(all, slot, value);
            ReadDrawAndPublish(all, *kind);
        }
    }
    // Every number of the furnished record at the top of int but one, which
    // takes a small value: a kind, a mode or a count that turns on the
    // drawing the huge sizes then go through.
    const Bytes& furnished = bases.back();
    const std::vector<NumberSlot> slots = NumberSlots(furnished);
    Bytes huge = furnished;
    for (const NumberSlot& slot : slots)
        huge = WithNumber(huge, slot, INT_MAX);
    for (size_t i = 0; i < slots.size(); ++i)
    {
        for (std::int64_t small : {1, 2, 3})
        {
            SCOPED_TRACE("flagged record, every number at the top but number " + std::to_string(i) + " set to "
                         + std::to_string(small));
            ReadDrawAndPublish(WithNumber(huge, slots[i], small), *kind);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(RegisteredKinds, StoredNumberSweep, ::testing::ValuesIn(KindNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });


// Pictures of the largest side an object may paint get a drawing surface,
// both as a bitmap and as an image painted through a graphics context and
// taken back; one pixel more is not paintable.
TEST(PaintableSize, LargestSideHasADrawingSurface)
{
    REQUIRE_DISPLAY();
    EXPECT_TRUE(IsPaintableSize(MaxPaintSide, 2));
    EXPECT_FALSE(IsPaintableSize(MaxPaintSide + 1, 2));
    EXPECT_FALSE(IsPaintableSize(2, MaxPaintSide + 1));

    wxBitmap wide(MaxPaintSide, 2, 32);
    ASSERT_TRUE(wide.IsOk());
    {
        wxMemoryDC dc(wide);
        ASSERT_TRUE(dc.IsOk());
        dc.SetBrush(*wxRED_BRUSH);
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.DrawRectangle(0, 0, MaxPaintSide, 2);
    }
    EXPECT_EQ(wide.ConvertToImage().GetRed(MaxPaintSide - 1, 1), 255);

    wxImage tall = TransparentImage(2, MaxPaintSide);
    ASSERT_TRUE(tall.IsOk());
    {
        std::unique_ptr<wxGraphicsContext> context(wxGraphicsContext::Create(tall));
        ASSERT_NE(context, nullptr);
        context->SetBrush(*wxBLUE_BRUSH);
        context->DrawRectangle(0, 0, 2, MaxPaintSide);
    }
    EXPECT_EQ(tall.GetBlue(1, MaxPaintSide - 1), 255);
    EXPECT_EQ(tall.GetAlpha(1, MaxPaintSide - 1), 255);
}
