// The image-effect record: its fields, its bytes for every range of type ids,
// crafted records, the names, the owning array and the dialog catalogue.

#include "support/ArchiveBytes.h"
#include "support/RecordArchive.h"

#include "imaging/Effect.h"

#include <gtest/gtest.h>
#include <wx/mstream.h>

#include <algorithm>
#include <set>
#include <vector>

using ArchiveBytes::ItemBytes;

namespace
{
// A record with a distinct value in every field.
CEffect FilledEffect(int type)
{
    CEffect effect;
    effect.Type = type;
    effect.P1 = 11;
    effect.P2 = -12;
    effect.Color1 = wxColour(1, 2, 3);
    effect.Color2 = wxColour(4, 5, 6);
    effect.P3 = 13;
    effect.P4 = 14;
    effect.P5 = 15;
    effect.P6 = 16;
    effect.Text = "heart";
    return effect;
}

// Which fields a type keeps in the file.
enum StoredFields
{
    KeepsNothing,
    KeepsColour,
    KeepsCrop,
    KeepsP1P2,
    KeepsAll
};

StoredFields FieldsOf(int type)
{
    if (type < 27)
        return KeepsNothing;
    if (type == 27)
        return KeepsColour;
    if (type == 28)
        return KeepsCrop;
    if (type <= 38)
        return KeepsP1P2;
    return KeepsAll;
}

// The bytes the record of a type must have, built item by item.
ArchiveBytes::Bytes ExpectedBytes(const CEffect& e)
{
    ItemBytes items;
    items.Int(e.Type);
    switch (FieldsOf(e.Type))
    {
    case KeepsNothing: break;
    case KeepsColour: items.Color(e.Color1.Red(), e.Color1.Green(), e.Color1.Blue()); break;
    case KeepsCrop: items.Int(e.P3).Int(e.P4).Int(e.P5).Int(e.P6); break;
    case KeepsP1P2: items.Int(e.P1).Int(e.P2); break;
    case KeepsAll:
        items.Int(e.P3).Int(e.P4).Int(e.P5).Int(e.P6).Int(e.P1).Int(e.P2);
        items.Color(e.Color1.Red(), e.Color1.Green(), e.Color1.Blue());
        items.Color(e.Color2.Red(), e.Color2.Green(), e.Color2.Blue());
        items.Str(e.Text);
        break;
    }
    return items.Get();
}
} // namespace

TEST(Effect, NewRecordDefaults)
{
    const CEffect effect;
    EXPECT_EQ(effect.Type, -1);
    EXPECT_EQ(effect.P1, 0);
    EXPECT_EQ(effect.P2, 0);
    EXPECT_EQ(effect.P3, 0);
    EXPECT_EQ(effect.P6, 0);
    EXPECT_EQ(effect.Color1, wxColour(255, 255, 255));
    EXPECT_EQ(effect.Color1.Alpha(), 255);
    EXPECT_FALSE(effect.Color2.IsOk());
    EXPECT_TRUE(effect.Text.empty());
    EXPECT_TRUE(wxClassInfo::FindClass("CEffect"));
    EXPECT_TRUE(wxDynamicCast(wxCreateDynamicObject("CEffect"), CEffect));
}

// Every type id, and ids outside the catalogue, written and read back: the
// bytes are the fields of the type's range, and a fresh record reading them
// gets exactly those fields, the others staying at their defaults.
TEST(Effect, EveryTypeRoundTripsItsFields)
{
    std::vector<int> types = {-1, 1000, 80, -7};
    for (int type = 0; type < CEffect::TypeCount; ++type)
        types.push_back(type);
    for (int type : types)
    {
        SCOPED_TRACE(type);
        CEffect written = FilledEffect(type);
        const ArchiveBytes::Bytes bytes = StoreRecord(written);
        EXPECT_EQ(bytes, ExpectedBytes(written));

        CEffect read;
        ASSERT_TRUE(LoadRecord(bytes, read));
        const CEffect blank;
        const StoredFields kept = FieldsOf(type);
        EXPECT_EQ(read.Type, type);
        const bool all = kept == KeepsAll;
        EXPECT_EQ(read.P1, all || kept == KeepsP1P2 ? written.P1 : blank.P1);
        EXPECT_EQ(read.P2, all || kept == KeepsP1P2 ? written.P2 : blank.P2);
        EXPECT_EQ(read.P3, all || kept == KeepsCrop ? written.P3 : blank.P3);
        EXPECT_EQ(read.P4, all || kept == KeepsCrop ? written.P4 : blank.P4);
        EXPECT_EQ(read.P5, all || kept == KeepsCrop ? written.P5 : blank.P5);
        EXPECT_EQ(read.P6, all || kept == KeepsCrop ? written.P6 : blank.P6);
        EXPECT_EQ(read.Color1, all || kept == KeepsColour ? written.Color1 : blank.Color1);
        EXPECT_EQ(read.Color2.IsOk(), all);
        if (all)
        {
            EXPECT_EQ(read.Color2, written.Color2);
        }
        EXPECT_EQ(read.Text, all ? written.Text : blank.Text);
    }
}

TEST(Effect, FixedBytesOfSomeRecords)
{
    // Colorize: a valid flag and three bytes; its alpha is not kept.
    CEffect colorize;
    colorize.Type = 27;
    colorize.Color1 = wxColour(10, 20, 30, 40);
    EXPECT_EQ(StoreRecord(colorize),
              (ArchiveBytes::Bytes{'i', 4, 0, 0, 0, 27, 'b', 1, 'c', 10, 'c', 20, 'c', 30}));
    CEffect read;
    ASSERT_TRUE(LoadRecord(StoreRecord(colorize), read));
    EXPECT_EQ(read.Color1.Alpha(), 255);

    // Water Reflection: P3 to P6, P1, P2, both colours (the second unset) and the text.
    CEffect water;
    water.Type = 57;
    water.P1 = 10;
    water.P2 = 100;
    water.P4 = 100;
    water.Text = "A";
    EXPECT_EQ(StoreRecord(water), ItemBytes()
                                      .Int(57).Int(0).Int(100).Int(0).Int(0).Int(10).Int(100)
                                      .Color(255, 255, 255).NoColor().Str("A").Get());
}

// Crafted records: cut short, or with the wrong item where a field belongs;
// the archive fails and reading stops.
TEST(Effect, CraftedRecordsFailTheArchive)
{
    struct Case
    {
        const char* what;
        ArchiveBytes::Bytes bytes;
    };
    const std::vector<Case> cases = {
        {"crop cut after two fields", ItemBytes().Int(28).Int(1).Int(2).Get()},
        {"string where P1 belongs", ItemBytes().Int(29).Str("x").Int(2).Get()},
        {"type 57 without its text", ItemBytes().Int(57).Int(0).Int(0).Int(0).Int(0).Int(0).Int(0)
                                         .Color(1, 1, 1).NoColor().Get()},
        {"text claiming more units than remain", ItemBytes().Int(60).Int(0).Int(0).Int(0).Int(0).Int(0)
                                                     .Int(0).Color(1, 1, 1).NoColor()
                                                     .Raw({'s', 0x7F, 0xFF, 0xFF, 0xFF, 0, 65}).Get()},
        {"no type at all", {}},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.what);
        ArchiveBytes::Bytes all = ArchiveBytes::Preamble();
        ArchiveBytes::Append(all, test.bytes);
        wxMemoryInputStream in(all.data(), all.size());
        wxSerialize archive(in, 0);
        CEffect effect;
        effect.Serialize(archive);
        EXPECT_FALSE(archive.IsOk());
    }
}

TEST(Effect, Names)
{
    const std::vector<std::pair<int, const char*>> cases = {
        {0, "More Contrast"}, {4, "Rotate Left"}, {26, "Stencil"},   {28, "Crop"},
        {34, "Hue/Saturation"}, {45, "Rotate Channels"}, {46, "Rotate Channels"},
        {47, "Rotate Channels"}, {48, "Rotate Channels"}, {49, "Rotate Channels"},
        {56, "Pencil"}, {60, "Gaussian Blur"}, {71, "EmbossMore"}, {76, "Slice"}, {79, "Reflection"},
        {-1, ""}, {80, ""}, {1 << 30, ""},
    };
    for (const auto& [type, name] : cases)
    {
        EXPECT_EQ(CEffect::GetName(type), name) << type;
        CEffect effect;
        effect.Type = type;
        EXPECT_EQ(effect.GetName(), name) << type;
    }
}

TEST(Effect, ArrayOwnsDistinctCopies)
{
    CEffect source = FilledEffect(60);
    CArrayEffect list;
    list.Add(source, 3);
    list.Add(source, 0);
    ASSERT_EQ(list.GetCount(), 3u);
    list[1].P2 = 99;
    EXPECT_EQ(list[0].P2, -12);
    EXPECT_EQ(list[2].P2, -12);
    EXPECT_EQ(source.P2, -12);

    CArrayEffect two;
    two.Add(FilledEffect(8));
    two.Add(FilledEffect(9));
    CArrayEffect five;
    for (int i = 0; i < 5; ++i)
        five.Add(FilledEffect(i));
    five = two;
    ASSERT_EQ(five.GetCount(), 2u);
    EXPECT_EQ(five[0].Type, 8);
    EXPECT_EQ(five[1].Type, 9);
    five[0].Type = 1;
    EXPECT_EQ(two[0].Type, 8);
}

// The types the effect dialog asks for are exactly those the canvas command
// shows it for; each row starts within its own range.
TEST(Effect, CatalogueOfDialogRows)
{
    const std::set<int> dialogTypes = {27, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 42, 43, 44, 51, 52,
                                       54, 55, 57, 59, 60, 61, 62, 63, 64, 67, 70, 75, 76, 78, 79};
    for (int type = -1; type <= CEffect::TypeCount; ++type)
    {
        EXPECT_EQ(CEffect::HasDialog(type), dialogTypes.count(type) == 1) << type;
        int count = 0;
        const CEffect::Parameter* rows = CEffect::GetParameters(type, count);
        for (int i = 0; i < count; ++i)
        {
            if (rows[i].Target <= CEffect::FieldP4)
            {
                EXPECT_GE(rows[i].Start, rows[i].Minimum) << type << " " << rows[i].Label;
                EXPECT_LE(rows[i].Start, rows[i].Maximum) << type << " " << rows[i].Label;
            }
        }
    }

    // The stencil command's one row: the stencil's name.
    int stencilRows = 0;
    const CEffect::Parameter* stencil = CEffect::GetParameters(CEffect::TypeStencil, stencilRows);
    ASSERT_EQ(stencilRows, 1);
    EXPECT_STREQ(stencil[0].Label, "Stencil");
    EXPECT_EQ(stencil[0].Target, CEffect::FieldText);

    struct Case
    {
        int type;
        int p1, p2, p3, p4;
        wxColour c1, c2;
    };
    const std::vector<Case> cases = {
        {27, 0, 0, 0, 0, wxColour(255, 0, 0), wxColour()},
        {30, 2, 50, 0, 0, *wxWHITE, wxColour()},
        {42, 0, 10, 0, 0, *wxWHITE, wxColour()},
        {57, 10, 100, 0, 100, *wxWHITE, wxColour()},
        {59, 30, 0, 0, 0, *wxWHITE, wxColour()},
        {61, 20, 140, 0, 0, wxColour(138, 43, 226), wxColour()},
        {63, 0, 0, 0, 0, wxColour(255, 255, 255), wxColour(192, 192, 192)},
        {64, 255, 0, 0, 0, *wxWHITE, wxColour()},
        {75, 135, 20, 10, 0, *wxWHITE, wxColour()},
        {78, 3, 3, 5, 0, *wxWHITE, wxColour()},
    };
    for (const Case& test : cases)
    {
        CEffect effect;
        effect.Type = test.type;
        effect.SetStartValues();
        EXPECT_EQ(effect.P1, test.p1) << test.type;
        EXPECT_EQ(effect.P2, test.p2) << test.type;
        EXPECT_EQ(effect.P3, test.p3) << test.type;
        EXPECT_EQ(effect.P4, test.p4) << test.type;
        EXPECT_EQ(effect.Color1, test.c1) << test.type;
        EXPECT_EQ(effect.Color2.IsOk(), test.c2.IsOk()) << test.type;
        if (test.c2.IsOk())
        {
            EXPECT_EQ(effect.Color2, test.c2) << test.type;
        }
    }
}

// Values read from a file are limited to what the dialog allows: no zero
// block size, no blur radius outside its range.
TEST(Effect, ClampKeepsValuesInTheirRows)
{
    struct Case
    {
        int type;
        int p1, p2, p3;
        int wantP1, wantP2, wantP3;
    };
    const std::vector<Case> cases = {
        {29, 0, 7, 0, 2, 7, 0},             // Pixelate: block of at least 2, P2 has no row
        {29, -1000000, 0, 0, 2, 0, 0},
        {52, 0, 0, 0, 5, 0, 0},             // Mosaic tiles of at least 5
        {60, 0, 0, 0, 0, 5, 0},             // Gaussian blur radius from 5
        {60, 0, 1 << 30, 0, 0, 100, 0},
        {35, -999, 0, 0, -255, 0, 0},       // FishEye strength
        {57, 0, 500, -500, 1, 100, -100},   // Water Reflection
        {75, -5, 999, 999, 0, 255, 255},    // Buttonize
        {14, 123, 456, 789, 123, 456, 789}, // a type without rows is left alone
    };
    for (const Case& test : cases)
    {
        CEffect effect;
        effect.Type = test.type;
        effect.P1 = test.p1;
        effect.P2 = test.p2;
        effect.P3 = test.p3;
        effect.ClampToRanges();
        EXPECT_EQ(effect.P1, test.wantP1) << test.type;
        EXPECT_EQ(effect.P2, test.wantP2) << test.type;
        EXPECT_EQ(effect.P3, test.wantP3) << test.type;
    }
}

// The work bound of effect lists: types that change no pixel cost nothing,
// every other type something; the five costliest types, one Oil Painting
// among them, take less than half the bound, and a long run of them passes
// it.
TEST(EffectWork, CostsPerTypeAndTheListBound)
{
    const std::set<int> free = {CEffect::TypeRotateLeft, CEffect::TypeRotateRight, CEffect::TypeStencil,
                                CEffect::TypeTexture,    CEffect::TypeFrame,       CEffect::TypeSlice,
                                CEffect::TypeShape};
    std::vector<int> costs;
    for (int type = 0; type < CEffect::TypeCount; ++type)
    {
        SCOPED_TRACE(type);
        EXPECT_EQ(CEffect::GetWorkPerPixel(type) == 0, free.count(type) == 1);
        costs.push_back(CEffect::GetWorkPerPixel(type));
    }
    EXPECT_EQ(CEffect::GetWorkPerPixel(CEffect::TypeNone), 0);
    EXPECT_EQ(CEffect::GetWorkPerPixel(CEffect::TypeCount), 0);
    EXPECT_EQ(CEffect::GetWorkPerPixel(30), *std::max_element(costs.begin(), costs.end()));

    std::sort(costs.rbegin(), costs.rend());
    CArrayEffect handful;
    for (int type = 0; type < CEffect::TypeCount; ++type)
        if (CEffect::GetWorkPerPixel(type) >= costs[4])
        {
            CEffect effect;
            effect.Type = type;
            handful.Add(effect);
        }
    ASSERT_EQ(handful.GetCount(), 5u);
    EXPECT_LT(GetEffectListWork(handful) * 2, MaxEffectListWork);
    EXPECT_EQ(GetEffectListWork(CArrayEffect()), 0);

    CArrayEffect oils;
    CEffect oil;
    oil.Type = 30;
    while (GetEffectListWork(oils) <= MaxEffectListWork)
        oils.Add(oil);
    EXPECT_EQ(oils.GetCount(), 4u);
}

// The work of one record on a picture: its pixels times the type's work,
// less for the types with a radius or size set below their costliest; the
// drawing bound takes one costliest Oil Painting on two million pixels,
// not on two and a half.
TEST(EffectWork, WorkOfARecordOnAPicture)
{
    auto effect = [](int type, int p1 = 0, int p2 = 0) {
        CEffect e;
        e.Type = type;
        e.P1 = p1;
        e.P2 = p2;
        return e;
    };
    const wxSize million(1000, 1000);
    EXPECT_EQ(effect(30, 8, 255).GetWork(million), 770LL * 1000000);
    EXPECT_EQ(effect(30, 100, 1000).GetWork(million), 770LL * 1000000) << "values beyond the ranges count as the costliest";
    EXPECT_LT(effect(30, 2, 50).GetWork(million), 770LL * 1000000 / 5);
    EXPECT_GT(effect(30, 2, 50).GetWork(million), 0);
    EXPECT_LT(effect(60, 0, 5).GetWork(million), effect(60, 0, 100).GetWork(million) / 10);
    EXPECT_LT(effect(42, 0, 0).GetWork(million), effect(42, 0, 100).GetWork(million) / 100);
    EXPECT_EQ(effect(10).GetWork(million), CEffect::GetWorkPerPixel(10) * 1000000LL);
    EXPECT_EQ(effect(CEffect::TypeRotateLeft).GetWork(million), 0);
    EXPECT_EQ(effect(10).GetWork(wxSize(-5, 100)), 0);
    EXPECT_LE(effect(30, 8, 255).GetWork(wxSize(1000, 2000)), MaxEffectDrawingWork);
    EXPECT_GT(effect(30, 8, 255).GetWork(wxSize(1000, 2500)), MaxEffectDrawingWork);
}
