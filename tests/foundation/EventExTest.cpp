/*
 * Checks the event record: its defaults, the names looked up from its numeric codes, its stored
 * bytes and its copying, alone and in an array. For storage, one path writes the expected bytes
 * item by item with PutEvent, the other lets Serialize write them through Store, and the two must
 * agree. Reading depends on the body version of the document attached to the archive, which has to
 * be set before Serialize runs. Filled supplies the sample record, and ExpectSameEvent compares
 * all its fields.
 */
#include "support/LogCapture.h"
#include "support/MemoryCatalogLoader.h"
#include "support/TestSupport.h"

#include "foundation/ArchiveVersion.h"
#include "document/ZelvanDoc.h"
#include "foundation/EventEx.h"
#include "foundation/FileVersions.h"
#include "foundation/wxSerialize.h"

#include <wx/mstream.h>
#include <wx/translation.h>

#include <climits>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "support/ArchiveBytes.h"

namespace
{
using namespace ArchiveBytes;

// The record's items in stored order; the easing only when asked for.
void PutEvent(Bytes& bytes, const CEventEx& e, bool withEasing)
{
    // The order of these calls is the file format, since the items carry no field names. Records
    // are appended to whatever the buffer holds: the caller writes one preamble first, and several
    // records can follow it.
    PutString(bytes, e.Event);
    PutInt(bytes, e.Action);
    PutInt(bytes, e.MoveLeft);
    PutInt(bytes, e.MoveTop);
    PutString(bytes, e.Target);
    PutString(bytes, e.Value);
    PutString(bytes, e.Script);
    PutString(bytes, e.AnimateLeft);
    PutString(bytes, e.AnimateTop);
    PutString(bytes, e.AnimateWidth);
    PutString(bytes, e.AnimateHeight);
    PutString(bytes, e.AnimateOpacity);
    PutInt(bytes, e.AnimateDuration);
    PutInt(bytes, e.Reserved);
    PutInt(bytes, e.Effect);
    PutInt(bytes, e.EffectDuration);
    // Easing comes last, so a record without it is simply the first sixteen items of a current
    // one.
    if (withEasing)
        PutInt(bytes, e.Easing);
}

// The event is not const because the same Serialize method also reads into it.
Bytes Store(CEventEx& e)
{
    wxMemoryOutputStream out;
    {
        // The inner block ends the archive's life before the stream is read, so anything it still
        // writes on destruction is part of the returned bytes.
        wxSerialize archive(out);
        e.Serialize(archive);
        EXPECT_TRUE(archive.IsOk());
    }
    Bytes bytes(out.GetLength());
    out.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

// Each field differs from its default, so one that is skipped in storing or copying shows up in
// the comparison. Some values test the encoding: negative numbers, 70000, which does not fit in 16
// bits, and texts whose UTF-8 form has more bytes than characters.
CEventEx Filled()
{
    CEventEx e;
    e.Event = "onmouseover";
    e.Action = 13;
    e.MoveLeft = -12;
    e.MoveTop = 70000;
    e.Target = "Image1";
    e.Value = wxString::FromUTF8("caf\xc3\xa9.png");
    e.Easing = 31;
    e.Effect = 20;
    e.EffectDuration = 1200;
    e.AnimateLeft = "10px";
    e.AnimateTop = "+=5";
    e.AnimateWidth = "50%";
    e.AnimateHeight = "auto";
    e.AnimateOpacity = "0.5";
    e.AnimateDuration = 9999;
    e.Reserved = -7;
    e.Script = wxString::FromUTF8("alert('\xe2\x82\xac');");
    return e;
}

// EXPECT rather than ASSERT lets one run report all fields that differ. A field added to the
// record must be added here too, or the storage and copy tests would not notice its loss.
void ExpectSameEvent(const CEventEx& a, const CEventEx& b)
{
    EXPECT_EQ(a.Event, b.Event);
    EXPECT_EQ(a.Action, b.Action);
    EXPECT_EQ(a.MoveLeft, b.MoveLeft);
    EXPECT_EQ(a.MoveTop, b.MoveTop);
    EXPECT_EQ(a.Target, b.Target);
    EXPECT_EQ(a.Value, b.Value);
    EXPECT_EQ(a.Script, b.Script);
    EXPECT_EQ(a.Easing, b.Easing);
    EXPECT_EQ(a.Effect, b.Effect);
    EXPECT_EQ(a.EffectDuration, b.EffectDuration);
    EXPECT_EQ(a.AnimateLeft, b.AnimateLeft);
    EXPECT_EQ(a.AnimateTop, b.AnimateTop);
    EXPECT_EQ(a.AnimateWidth, b.AnimateWidth);
    EXPECT_EQ(a.AnimateHeight, b.AnimateHeight);
    EXPECT_EQ(a.AnimateOpacity, b.AnimateOpacity);
    EXPECT_EQ(a.AnimateDuration, b.AnimateDuration);
    EXPECT_EQ(a.Reserved, b.Reserved);
}

} // namespace

TEST(EventEx, DefaultsAndClassInformation)
{
    const CEventEx e;
    EXPECT_EQ(e.Event, "");
    EXPECT_EQ(e.Action, 0);
    EXPECT_EQ(e.MoveLeft, 0);
    EXPECT_EQ(e.MoveTop, 0);
    EXPECT_EQ(e.Target, "");
    EXPECT_EQ(e.Value, "");
    EXPECT_EQ(e.Script, "");
    EXPECT_EQ(e.Easing, 0);
    EXPECT_EQ(e.Effect, 0);
    EXPECT_EQ(e.EffectDuration, 500);
    EXPECT_EQ(e.AnimateLeft, "");
    // Both durations start at 500 rather than 0. The truncation test relies on this to tell an
    // untouched field from one that was cleared.
    EXPECT_EQ(e.AnimateTop, "");
    EXPECT_EQ(e.AnimateWidth, "");
    EXPECT_EQ(e.AnimateHeight, "");
    EXPECT_EQ(e.AnimateOpacity, "");
    EXPECT_EQ(e.AnimateDuration, 500);
    EXPECT_EQ(e.Reserved, 0);
    EXPECT_EQ(e.GetActionName(), "Show");
    EXPECT_EQ(e.GetEffectName(), "blindhorizontal");
    EXPECT_EQ(e.GetEasing(), "linear");

    EXPECT_EQ(wxString(CLASSINFO(CEventEx)->GetClassName()), "CEventEx");
    EXPECT_EQ(wxString(CLASSINFO(CEventEx)->GetBaseClassName1()), "wxObject");
    // Creation by name works only if the class is registered with wxWidgets' runtime type
    // information. The caller owns the object, hence the delete below.
    wxObject* created = wxCreateDynamicObject("CEventEx");
    CEventEx* event = wxDynamicCast(created, CEventEx);
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->EffectDuration, 500);
    EXPECT_EQ(event->GetActionName(), "Show");
    delete created;
}

// A name's position in the table is the code kept in stored records. Inserting or reordering names
// would change the meaning of existing records, so new ones belong at the end.
TEST(EventEx, ActionNames)
{
    const std::vector<wxString> names = {
        "Show", "Hide", "Move", "SetImage", "Javascript", "Media Play", "Media Pause",
        "Media Stop", "SlideShow Next", "SlideShow Previous", "Set Style",
        "Show with Effect", "Hide with Effect", "Animate"};
    CEventEx e;
    for (size_t code = 0; code < names.size(); ++code)
    {
        e.Action = static_cast<int>(code);
        EXPECT_EQ(e.GetActionName(), names[code]) << "code " << code;
    }
    // 14 is the first code past the table and -1 the last one before it. Codes outside give an
    // empty text, not the nearest name, and must not be used as an index.
    for (int code : {14, -1, INT_MIN, INT_MAX})
    {
        e.Action = code;
        EXPECT_EQ(e.GetActionName(), "") << "code " << code;
    }
}

TEST(EventEx, EffectKeys)
{
    const std::vector<wxString> keys = {
        "blindhorizontal", "blindvertical", "bounce", "cliphorizontal", "clipvertical",
        "dropleft", "dropright", "dropup", "dropdown", "explode", "fade", "fold",
        "highlight", "puff", "pulsate", "scale", "shake", "slideleft", "slideright",
        "slideup", "slidedown"};
    CEventEx e;
    for (size_t index = 0; index < keys.size(); ++index)
    {
        e.Effect = static_cast<int>(index);
        EXPECT_EQ(e.GetEffectName(), keys[index]) << "index " << index;
    }
    // 21 keys occupy the indexes 0 to 20, so 21 is the first that yields an empty text.
    for (int index : {21, -1, INT_MIN})
    {
        e.Effect = index;
        EXPECT_EQ(e.GetEffectName(), "") << "index " << index;
    }
}

// The record stores the index, not the key, so this order is fixed as well: 31 must stay
// easeOutBounce, which the storage test below also expects.
TEST(EventEx, EasingKeys)
{
    const std::vector<wxString> keys = {
        "linear", "swing", "jswing", "easeInQuad", "easeOutQuad", "easeInOutQuad",
        "easeInCubic", "easeOutCubic", "easeInOutCubic", "easeInQuart", "easeOutQuart",
        "easeInOutQuart", "easeInQuint", "easeOutQuint", "easeInOutQuint", "easeInSine",
        "easeOutSine", "easeInOutSine", "easeInExpo", "easeOutExpo", "easeInOutExpo",
        "easeInCirc", "easeOutCirc", "easeInOutCirc", "easeInElastic", "easeOutElastic",
        "easeInOutElastic", "easeInBack", "easeOutBack", "easeInOutBack", "easeInBounce",
        "easeOutBounce", "easeInOutBounce"};
    CEventEx e;
    for (size_t index = 0; index < keys.size(); ++index)
    {
        e.Easing = static_cast<int>(index);
        EXPECT_EQ(e.GetEasing(), keys[index]) << "index " << index;
    }
    // The last of the 33 keys has index 32; 33 is just past it.
    for (int index : {33, -1, INT_MIN})
    {
        e.Easing = index;
        EXPECT_EQ(e.GetEasing(), "") << "index " << index;
    }
}

TEST(EventEx, TranslatesActionNamesButNotKeys)
{
    // Installing a translations object deletes the one that was active, so the test runs only when
    // there is none to lose.
    if (wxTranslations::Get())
        GTEST_SKIP() << "a translation catalogue is already active";

    wxTranslations* translations = new wxTranslations;
    // The catalogue also translates fade and linear. If the effect and easing keys went through
    // translation, they would come back as German words; without these entries the test could not
    // tell the difference. The translations object takes ownership of the loader.
    translations->SetLoader(new MemoryCatalogLoader(
        "eventtest", {{"Hide", "Ausblenden"}, {"Show", "Anzeigen"},
                      {"fade", "verblassen"}, {"linear", "gerade"}}));
    translations->SetLanguage("de");
    ASSERT_TRUE(translations->AddCatalog("eventtest"));
    wxTranslations::Set(translations);

    CEventEx e;
    e.Effect = 10;
    EXPECT_EQ(e.GetActionName(), "Anzeigen");
    EXPECT_EQ(e.GetEffectName(), "fade");
    EXPECT_EQ(e.GetEasing(), "linear");
    e.Action = 1;
    EXPECT_EQ(e.GetActionName(), "Ausblenden");
    e.Action = 2;
    EXPECT_EQ(e.GetActionName(), "Move"); // not in the catalogue

    // Deletes the object installed above and leaves no translation active, as the test found it.
    // The last check shows that names are looked up at each call and not kept from the first one.
    wxTranslations::Set(nullptr);
    EXPECT_EQ(CEventEx().GetActionName(), "Show");
}

// Written out as literal bytes, so that an error shared by the Put helpers and the archive cannot
// hide. The preamble's 8 bytes, nine empty texts of 5 and eight integers of 6 make 101 bytes.
// Integers are stored high byte first: 0x01F4 is 1*256 + 244 = 500.
TEST(EventEx, DefaultRecordBytes)
{
    CEventEx e;
    const Bytes expected = {
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01,  // preamble
        0x73, 0x00, 0x00, 0x00, 0x00,                    // Event
        0x69, 0x04, 0x00, 0x00, 0x00, 0x00,              // Action
        0x69, 0x04, 0x00, 0x00, 0x00, 0x00,              // MoveLeft
        0x69, 0x04, 0x00, 0x00, 0x00, 0x00,              // MoveTop
        0x73, 0x00, 0x00, 0x00, 0x00,                    // Target
        0x73, 0x00, 0x00, 0x00, 0x00,                    // Value
        0x73, 0x00, 0x00, 0x00, 0x00,                    // Script
        0x73, 0x00, 0x00, 0x00, 0x00,                    // AnimateLeft
        0x73, 0x00, 0x00, 0x00, 0x00,                    // AnimateTop
        0x73, 0x00, 0x00, 0x00, 0x00,                    // AnimateWidth
        0x73, 0x00, 0x00, 0x00, 0x00,                    // AnimateHeight
        0x73, 0x00, 0x00, 0x00, 0x00,                    // AnimateOpacity
        0x69, 0x04, 0x00, 0x00, 0x01, 0xF4,              // AnimateDuration 500
        0x69, 0x04, 0x00, 0x00, 0x00, 0x00,              // Reserved
        0x69, 0x04, 0x00, 0x00, 0x00, 0x00,              // Effect
        0x69, 0x04, 0x00, 0x00, 0x01, 0xF4,              // EffectDuration 500
        0x69, 0x04, 0x00, 0x00, 0x00, 0x00,              // Easing
    };
    EXPECT_EQ(Store(e), expected);
}

// Goes full circle: the fields are stored, compared with the hand-built bytes, read back and
// stored again. The second store must give the same bytes, so nothing is lost or normalised on the
// way.
TEST(EventEx, FilledRecordRoundTripsByteForByte)
{
    CEventEx source = Filled();
    Bytes expected = Preamble();
    PutEvent(expected, source, true);
    const Bytes stored = Store(source);
    EXPECT_EQ(stored, expected);

    // Reading without a document, and with a document of the current version.
    for (int pass = 0; pass < 2; ++pass)
    {
        // The stream and archive are built anew in each pass, because reading uses them up.
        wxMemoryInputStream in(stored.data(), stored.size());
        wxSerialize archive(in);
        CZelvanDoc doc;
        if (pass == 1)
            archive.Document = &doc;
        EXPECT_EQ(GetArchiveBodyVersion(archive), BodyVersionCurrent);
        CEventEx loaded;
        loaded.Serialize(archive);
        EXPECT_TRUE(archive.IsOk());
        // The read position must be at the very end; a record that read one item too few would
        // still pass the IsOk check.
        EXPECT_EQ(in.TellI(), static_cast<wxFileOffset>(stored.size()));
        ExpectSameEvent(loaded, source);
        EXPECT_EQ(Store(loaded), stored);
    }
}

// The version gate is tried on both sides of its limit: one below BodyVersionEventEasing the item
// must not be read, exactly at it the item must be.
TEST(EventEx, EasingIsReadOnlyFromBodiesThatHaveIt)
{
    // Two records of a body older than the easing: sixteen items each.
    CEventEx first = Filled();
    CEventEx second;
    second.Event = "onclick";
    second.Action = 4;
    second.Script = "go();";
    second.Reserved = 3;
    Bytes old = Preamble();
    PutEvent(old, first, false);
    // The second record follows directly. If the first wrongly read an easing, it would take the
    // next record's event text for it, and everything after would be out of step.
    PutEvent(old, second, false);

    wxMemoryInputStream in(old.data(), old.size());
    wxSerialize archive(in);
    CZelvanDoc oldDoc;
    oldDoc.BodyVersion = BodyVersionEventEasing - 1;
    // Has to be set before the first Serialize, which learns from the document how many items a
    // record holds.
    archive.Document = &oldDoc;
    CEventEx loadedFirst;
    CEventEx loadedSecond;
    loadedFirst.Serialize(archive);
    loadedSecond.Serialize(archive);
    EXPECT_TRUE(archive.IsOk());
    EXPECT_EQ(in.TellI(), static_cast<wxFileOffset>(old.size()));

    // The writer's easing was never stored: the default stays.
    first.Easing = 0;
    ExpectSameEvent(loadedFirst, first);
    ExpectSameEvent(loadedSecond, second);
    EXPECT_EQ(loadedFirst.GetEasing(), "linear");

    // Written back, the record stores all seventeen items.
    Bytes current = Preamble();
    PutEvent(current, first, true);
    EXPECT_EQ(Store(loadedFirst), current);

    // From the easing's version on, the seventeenth item is read.
    CEventEx withEasing = Filled();
    Bytes gated = Preamble();
    PutEvent(gated, withEasing, true);
    wxMemoryInputStream gatedIn(gated.data(), gated.size());
    wxSerialize gatedArchive(gatedIn);
    CZelvanDoc gatedDoc;
    gatedDoc.BodyVersion = BodyVersionEventEasing;
    gatedArchive.Document = &gatedDoc;
    CEventEx loaded;
    loaded.Serialize(gatedArchive);
    EXPECT_TRUE(gatedArchive.IsOk());
    EXPECT_EQ(loaded.Easing, 31);
    EXPECT_EQ(loaded.GetEasing(), "easeOutBounce");
}

// Reading breaks off at the sixth item, the value text. The five fields before it keep what was
// read, and the remaining twelve keep their constructor defaults instead of receiving partial
// data.
TEST(EventEx, TruncatedRecordKeepsDefaultsAfterTheBreak)
{
    CEventEx source = Filled();
    Bytes bytes = Preamble();
    PutString(bytes, source.Event);
    PutInt(bytes, source.Action);
    PutInt(bytes, source.MoveLeft);
    PutInt(bytes, source.MoveTop);
    PutString(bytes, source.Target);
    bytes.push_back('s'); // a text item cut inside its count

    // Set up before reading starts, so that it catches the message. Only one error is expected
    // although twelve items are missing: after the first failure the rest stay silent.
    LogCapture log;
    wxMemoryInputStream in(bytes.data(), bytes.size());
    wxSerialize archive(in);
    CEventEx loaded;
    loaded.Serialize(archive);
    EXPECT_FALSE(archive.IsOk());
    EXPECT_EQ(log.Errors().size(), 1u);

    CEventEx expected;
    expected.Event = source.Event;
    expected.Action = source.Action;
    expected.MoveLeft = source.MoveLeft;
    expected.MoveTop = source.MoveTop;
    expected.Target = source.Target;
    ExpectSameEvent(loaded, expected);
}

// Both ways of copying are tested, since either could leave out a field or share data. Changes to
// the copy must not reach the source.
TEST(EventEx, CopiesAreIndependent)
{
    const CEventEx source = Filled();
    CEventEx copy(source);
    ExpectSameEvent(copy, source);
    copy.Event = "onload";
    copy.Target = "Other";
    copy.AnimateOpacity = "1";
    copy.Reserved = 99;
    EXPECT_EQ(source.Event, "onmouseover");
    EXPECT_EQ(source.Target, "Image1");
    EXPECT_EQ(source.AnimateOpacity, "0.5");
    EXPECT_EQ(source.Reserved, -7);

    CEventEx assigned;
    assigned = source;
    ExpectSameEvent(assigned, source);

    // Self-assignment must keep the values; an assignment that cleared its target first would lose
    // them. Going through a reference avoids writing the same name on both sides, which compilers
    // may warn about.
    CEventEx& self = assigned;
    assigned = self;
    ExpectSameEvent(assigned, source);
}

TEST(EventEx, ArrayOwnsCopies)
{
    CEventEx item = Filled();
    CArrayOfEvents events;
    // The second argument is the number of copies, and 0 adds nothing, so the two calls leave
    // three entries. Each is an object of its own: changing events[1] touches neither its
    // neighbours nor the original item.
    events.Add(item, 3);
    events.Add(item, 0);
    ASSERT_EQ(events.GetCount(), 3u);
    EXPECT_NE(&events[0], &events[1]);
    events[1].Target = "Changed";
    EXPECT_EQ(events[0].Target, "Image1");
    EXPECT_EQ(events[2].Target, "Image1");
    EXPECT_EQ(item.Target, "Image1");

    CArrayOfEvents copied(events);
    ASSERT_EQ(copied.GetCount(), 3u);
    copied[0].Script = "changed();";
    EXPECT_EQ(events[0].Script, item.Script);
    EXPECT_EQ(copied[1].Target, "Changed");

    CArrayOfEvents target;
    // The target starts with one entry, so a count of 3 after the assignment shows that old
    // contents are replaced; appending would give 4.
    target.Add(CEventEx());
    target = events;
    ASSERT_EQ(target.GetCount(), 3u);
    ExpectSameEvent(target[0], item);
    EXPECT_EQ(target[1].Target, "Changed");
    EXPECT_NE(&target[0], &events[0]);

    // Assigning a list to itself keeps its entries.
    CArrayOfEvents& self = target;
    target = self;
    ASSERT_EQ(target.GetCount(), 3u);
    EXPECT_EQ(target[1].Target, "Changed");

    // Emptying one list must not release entries of the list it was assigned from.
    target.Empty();
    EXPECT_EQ(target.GetCount(), 0u);
    EXPECT_EQ(events.GetCount(), 3u);
}
