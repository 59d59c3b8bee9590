/*
 * Checks the base page object from two sides: the record it stores and what it does on a page. The
 * record tests fill an object, turn it into bytes with Store, compare these with a record built by
 * hand in ExpectedRecord, and read them back with Load under a chosen body version. The page tests
 * build a small site in memory with SiteWithPage and follow colours, clones, form membership and
 * name lookups through the document. The last tests cover the files that events refer to, the HTML
 * dialog with its preview, and the border and shadow sizes taken from a text style.
 */
#include "support/LogCapture.h"
#include "support/TestSupport.h"

#include "dialogs/ObjectHtmlDlg.h"
#include "document/ZelvanDoc.h"
#include "document/ZelvanObject.h"
#include "document/ZelvanPage.h"
#include "document/ZelvanPageItem.h"
#include "foundation/EventEx.h"
#include "foundation/FileVersions.h"
#include "foundation/wxSerialize.h"
#include "objects/containers/WebEmbeddedPage.h"
#include "objects/forms/WebForm.h"

#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/mstream.h>
#include <wx/testing.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "support/ArchiveBytes.h"

namespace
{
using namespace ArchiveBytes;

// The items an event record writes, taken from the record itself (its own
// bytes are checked with the record).
Bytes EventBytes(const CEventEx& event)
{
    // Serialize is called on a copy because the event comes in as const.
    CEventEx copy(event);
    wxMemoryOutputStream out;
    {
        // The archive lives in its own block so that it is destroyed before the length is taken;
        // anything it still writes on closing is then counted.
        wxSerialize archive(out);
        copy.Serialize(archive);
    }
    Bytes bytes(out.GetLength());
    out.CopyTo(bytes.data(), bytes.size());
    // A fresh archive starts with a preamble, but an event inside an object's record has none, so
    // these first bytes are dropped before the event is spliced into the expected record.
    return Bytes(bytes.begin() + Preamble().size(), bytes.end());
}

// Writes the object into a fresh archive and returns the whole stream, preamble included, so the
// result can go straight into Load or be compared with ExpectedRecord. A refused write marks the
// test as failed but still returns the bytes written so far.
Bytes Store(CZelvanObject& object)
{
    wxMemoryOutputStream out;
    {
        wxSerialize archive(out);
        EXPECT_TRUE(object.Serialize(archive));
    }
    Bytes bytes(out.GetLength());
    out.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

// Reads the bytes into the object as a body of the given version; returns
// the result and whether every byte was used.
bool Load(CZelvanObject& object, const Bytes& bytes, int bodyVersion, bool* allRead = nullptr)
{
    // The reading code takes the body version from the archive's document, so a throwaway document
    // carries it. It is declared before the archive and so outlives it.
    CZelvanDoc document;
    document.BodyVersion = bodyVersion;
    wxMemoryInputStream in(bytes.data(), bytes.size());
    wxSerialize archive(in);
    archive.Document = &document;
    const bool ok = object.Serialize(archive);
    // Checked apart from the result: a reader that stops too early can still report success, and
    // the unread bytes would then be taken for the start of whatever follows in a real file.
    if (allRead)
        *allRead = in.GetLength() == in.TellI();
    // The document is a local of this function, so the object must not leave here still pointing
    // to it.
    object.Document = nullptr;
    return ok;
}

CEventEx MakeEvent(const wxString& name, int action, const wxString& target, const wxString& value)
{
    CEventEx event;
    event.Event = name;
    event.Action = action;
    event.Target = target;
    event.Value = value;
    return event;
}

// An object whose stored fields all differ from the defaults.
void FillStoredFields(CZelvanObject& o)
{
    // These numbers are relied on elsewhere: the damaged record test searches for the angle -30,
    // and the clone and version tests expect opacity 55. A value equal to its default would hide a
    // field that is not stored or not read.
    o.ObjectID = 7;
    o.ContainerID = 3;
    o.GroupID = 2;
    o.Rect = wxRect(10, 20, 300, 40);
    o.BackgroundColor = wxColour(1, 2, 3);
    o.TransparentBackground = false;
    o.HorizontalAlign = 1;
    o.VerticalAlign = 2;
    o.AfterTagHTML = "<!-- after -->";
    o.InsideTagHTML = "data-x=\"1\"";
    o.BeforeTagHTML = "<div>";
    o.Locked = true;
    o.Name = "Box1";
    o.Visible = false;
    o.Angle = -30;
    // The event is added, not set, so a second call on the same object would leave two events,
    // while the round trip test expects one.
    o.Events.Add(MakeEvent("onclick", CEventEx::ActionHide, "Text1", ""));
    o.AssetsModified = true;
    o.FilesModified = true;
    o.Style = "Heading";
    o.BorderStyle = 3;
    o.ReservedValue = 11;
    o.TabIndex = "4";
    o.BackgroundMode = 3;
    o.Repeat = 2;
    o.HorizontalAlignment = 1;
    o.VerticalAlignment = 2;
    o.NoEmbeddedFiles = true;
    o.CustomStyleHTML = "cursor:pointer;";
    o.Opacity = 55;
    o.BorderRadius = 6;
    o.BoxShadowBlur = 10;
    o.BoxShadowOffsetX = 4;
    o.BoxShadowOffsetY = -6;
    o.BoxShadowColor = wxColour(9, 8, 7);
    o.GradientColor = wxColour(200, 100, 50);
    o.GradientName = "Sunset";
    o.GradientStyle = 14;
    o.ImageWithColor = true;
}

// Fields 1 to 31 of the record of FillStoredFields, then optionally 32 to 42.
Bytes ExpectedRecord(const CZelvanObject& o, bool withLaterFields)
{
    // The order of these calls is the record format. It is written out separately from Serialize
    // on purpose: a field swapped in both the reading and the writing code would survive a round
    // trip but not this comparison.
    Bytes b = Preamble();
    PutInt(b, o.ObjectID);
    PutInt(b, o.ContainerID);
    PutInt(b, o.GroupID);
    // The rectangle counts as four fields, 4 to 7, and the event count and the events as two, 19
    // and 20. That makes NoEmbeddedFiles field 31, the last one before the later fields.
    PutInt(b, o.Rect.x);
    PutInt(b, o.Rect.y);
    PutInt(b, o.Rect.width);
    PutInt(b, o.Rect.height);
    PutColour(b, o.BackgroundColor);
    PutBool(b, o.TransparentBackground);
    PutInt(b, o.HorizontalAlign);
    PutInt(b, o.VerticalAlign);
    PutString(b, o.AfterTagHTML);
    PutString(b, o.InsideTagHTML);
    PutString(b, o.BeforeTagHTML);
    PutBool(b, o.Locked);
    PutString(b, o.Name);
    PutBool(b, o.Visible);
    PutInt(b, o.Angle);
    PutInt(b, static_cast<int>(o.Events.GetCount()));
    for (const CEventEx& event : o.Events)
        Append(b, EventBytes(event));
    PutBool(b, o.AssetsModified);
    PutBool(b, o.FilesModified);
    PutString(b, o.Style);
    PutInt(b, o.BorderStyle);
    PutInt(b, o.ReservedValue);
    PutString(b, o.TabIndex);
    PutInt(b, o.BackgroundMode);
    PutInt(b, o.Repeat);
    PutInt(b, o.HorizontalAlignment);
    PutInt(b, o.VerticalAlignment);
    PutBool(b, o.NoEmbeddedFiles);
    // Without this block the record ends as one of body version 119 does; with it, the eleven
    // fields 32 to 42 follow.
    if (withLaterFields)
    {
        PutString(b, o.CustomStyleHTML);
        PutInt(b, o.Opacity);
        PutInt(b, o.BorderRadius);
        PutInt(b, o.BoxShadowBlur);
        PutInt(b, o.BoxShadowOffsetX);
        PutInt(b, o.BoxShadowOffsetY);
        PutColour(b, o.BoxShadowColor);
        PutColour(b, o.GradientColor);
        PutString(b, o.GradientName);
        PutInt(b, o.GradientStyle);
        PutBool(b, o.ImageWithColor);
    }
    return b;
}

// A document with one page, and the page's item.
struct SiteWithPage
{
    SiteWithPage()
    {
        // The item must point to the document and be listed in it before objects are added,
        // because lookups go from an object through its page to the document.
        item = new CZelvanPageItem;
        item->Name = "index";
        // Links name a page by this number padded to five digits, so 0 is reached as page00000 and
        // the master page with number 4 as page00004.
        item->PageID = 0;
        item->Page.PageItem = item;
        item->Page.ParentDocument = &document;
        document.PageItems.push_back(item);
    }

    // Use an object's ObjectID only after it has been added here. A new object holds -1, which as
    // a ContainerID means that it has no container.
    CZelvanObject* AddObject(CZelvanObject* object)
    {
        document.Add(item, object);
        return object;
    }

    CZelvanDoc document;
    CZelvanPageItem* item;
};
} // namespace

TEST(ZelvanObject, NewObjectHasTheDocumentedDefaults)
{
    CZelvanObject o;
    EXPECT_EQ(o.Rect, wxRect(0, 0, 0, 0));
    // The rectangle is taken as given: a negative width or a zero height is not normalised.
    EXPECT_EQ(CZelvanObject(wxRect(5, 6, -3, 0)).Rect, wxRect(5, 6, -3, 0));
    EXPECT_EQ(o.ObjectID, -1);
    EXPECT_EQ(o.ContainerID, -1);
    EXPECT_EQ(o.GroupID, -1);
    EXPECT_EQ(o.ReservedValue, -1);
    EXPECT_TRUE(o.Visible);
    EXPECT_EQ(o.Opacity, 100);
    EXPECT_EQ(o.GradientName, "Aqua");
    EXPECT_EQ(o.ShadowOpacity, 50);
    EXPECT_EQ(o.BackgroundColor, wxColour(255, 255, 255));
    EXPECT_EQ(o.GradientColor, wxColour(255, 255, 255));
    EXPECT_EQ(o.ShadowColor, wxColour(0, 0, 0));
    EXPECT_EQ(o.BoxShadowColor, wxColour(0, 0, 0));
    // Text and border colour start out unset, unlike the background and shadow colours, which
    // start as real white and black.
    EXPECT_FALSE(o.TextColor.IsOk());
    EXPECT_FALSE(o.BorderColor.IsOk());
    EXPECT_EQ(o.HorizontalAlign, -1);
    EXPECT_EQ(o.VerticalAlign, -1);
    EXPECT_TRUE(o.TransparentBackground);
    EXPECT_TRUE(o.RefreshCache);
    for (bool flag : {o.Locked, o.InPlaceEditing, o.HideSize, o.HideOpacity, o.Rotatable, o.OuterHTMLOnly,
                      o.IgnoreShadowOffset, o.NoEmbeddedFiles, o.AssetsModified, o.FilesModified,
                      o.ImageWithColor, o.Resizing})
        EXPECT_FALSE(flag);
    for (int value : {o.LogoWidth, o.LogoHeight, o.Angle, o.BackgroundMode, o.Repeat, o.HorizontalAlignment,
                      o.VerticalAlignment, o.ShadowOffsetX, o.ShadowOffsetY, o.BorderStyle, o.BorderWidth,
                      o.GradientStyle, o.BorderRadius, o.PatternStyle, o.BoxShadowBlur, o.BoxShadowOffsetX,
                      o.BoxShadowOffsetY})
        EXPECT_EQ(value, 0);
    for (const wxString& text : {o.BackgroundImage, o.Name, o.AfterTagHTML, o.InsideTagHTML, o.BeforeTagHTML,
                                 o.TabIndex, o.Style, o.CustomStyleHTML})
        EXPECT_TRUE(text.empty());
    EXPECT_TRUE(o.Events.IsEmpty());
    EXPECT_EQ(o.Document, nullptr);
    EXPECT_EQ(o.View, nullptr);
    EXPECT_EQ(o.PageItem, nullptr);
    EXPECT_FALSE(o.LogoBitmap || o.BackgroundBitmap || o.BackgroundImageCache || o.BoxShadowBitmap);

    // The base kind's answers.
    EXPECT_EQ(o.GetName(), "Unknown");
    EXPECT_EQ(o.GetImageIndex(), 0);
    EXPECT_EQ(o.GetHandleCount(), 8);
    EXPECT_TRUE(o.UseDIV());
    EXPECT_TRUE(o.GetHTMLCode(false).empty());
    wxString folder = "/nonexistent";
    // The base object has no files of its own, so there is nothing to fail on even when the folder
    // does not exist.
    EXPECT_TRUE(o.CopyObjectSpecificFiles(folder, false));
}

TEST(ZelvanObject, DefaultRecordIsTheFortyTwoFieldsWithNoEvents)
{
    CZelvanObject o;
    EXPECT_EQ(Store(o), ExpectedRecord(o, true));
}

TEST(ZelvanObject, RecordRoundTripsByteForByte)
{
    CZelvanObject original;
    FillStoredFields(original);
    const Bytes bytes = Store(original);
    // Stops here if the layout is wrong, since the comparison after reading would only show that
    // reading and writing agree with each other.
    ASSERT_EQ(bytes, ExpectedRecord(original, true));

    CZelvanObject read;
    bool allRead = false;
    ASSERT_TRUE(Load(read, bytes, BodyVersionCurrent, &allRead));
    EXPECT_TRUE(allRead);
    // Storing the read object again compares the stored fields in one step; the checks below just
    // give clearer messages for a few of them.
    EXPECT_EQ(Store(read), bytes);
    EXPECT_EQ(read.Rect, original.Rect);
    EXPECT_EQ(read.Name, "Box1");
    EXPECT_EQ(read.GradientName, "Sunset");
    ASSERT_EQ(read.Events.GetCount(), 1u);
    EXPECT_EQ(read.Events[0].Target, "Text1");
}

// An angle is read within one turn either way: one near the ends of int
// was negated and turned into sines, which overflowed. The angles the
// program writes come back as they were.
TEST(ZelvanObject, AngleIsReadWithinOneTurn)
{
    // The limit cuts off and does not wrap: -361 becomes -360, not -1. Angles between -360 and 360
    // pass unchanged, sign included.
    for (const auto& c : {std::make_pair(INT_MIN, -360), std::make_pair(INT_MAX, 360), std::make_pair(-361, -360),
                          std::make_pair(-179, -179), std::make_pair(359, 359), std::make_pair(0, 0)})
    {
        SCOPED_TRACE(c.first);
        CZelvanObject original;
        original.Rect = wxRect(10, 10, 50, 30);
        // Set directly on the object, so Store writes the extreme value as it is and the limit is
        // shown to work on reading.
        original.Angle = c.first;
        CZelvanObject read;
        ASSERT_TRUE(Load(read, Store(original), BodyVersionCurrent));
        EXPECT_EQ(read.Angle, c.second);
        // Turned as drawing and hit testing turn it.
        wxRect turned;
        read.GetBoundingRect(turned);
        EXPECT_TRUE(turned.Intersects(wxRect(0, 0, 100, 100)));
        // The point is the middle of the rectangle, 10 + 50 / 2 and 10 + 30 / 2. Turning about the
        // middle does not move it, so it must be hit at any angle.
        EXPECT_EQ(read.HitTest(wxPoint(35, 25), nullptr, false), 1);
    }
}

// A name read from a record becomes the element's id and part of its
// selectors: it keeps only characters an id may have (the inspector's
// row refuses the same ones; a blank stays) and a length no page needs.
TEST(ZelvanObject, NamesReadFromRecordsAreHeldToWhatAnIdMayHave)
{
    const struct
    {
        wxString stored;
        wxString read;
    } cases[] = {
        {"Box1", "Box1"},
        {"About us_Text1", "About us_Text1"},
        {wxString::FromUTF8("K\xC3\xA4stchen-2"), wxString::FromUTF8("K\xC3\xA4stchen-2")},
        {"nb</style><img src=x onerror=\"alert(1)\">", "nb__style__img src=x onerror=\"alert(1)\"_"},
        {"a'b`c&d\\e|f*g:h?i", "a_b`c&d_e_f_g_h_i"},
        {wxString("tab\there\x01", 9), "tab_here_"},
        {wxString(300, 'n'), wxString(255, 'n')},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.stored.ToStdString());
        CZelvanObject original;
        FillStoredFields(original);
        original.Name = c.stored;
        CZelvanObject read;
        ASSERT_TRUE(Load(read, Store(original), BodyVersionCurrent));
        EXPECT_EQ(read.Name, c.read);
    }
}

TEST(ZelvanObject, RecordOfVersion119IsReadThroughTheGate)
{
    CZelvanObject source;
    FillStoredFields(source);
    // Built by hand because Store writes the current format, with the later fields in it.
    const Bytes old = ExpectedRecord(source, false);

    CZelvanObject read;
    bool allRead = false;
    ASSERT_TRUE(Load(read, old, 119, &allRead));
    EXPECT_TRUE(allRead);
    EXPECT_EQ(read.Name, "Box1");
    EXPECT_EQ(read.NoEmbeddedFiles, true);
    // Fields 32 to 42 keep their defaults.
    EXPECT_EQ(read.Opacity, 100);
    EXPECT_EQ(read.BoxShadowBlur, 0);
    EXPECT_EQ(read.BoxShadowOffsetX, 0);
    EXPECT_EQ(read.BoxShadowOffsetY, 0);
    EXPECT_EQ(read.GradientColor, wxColour(255, 255, 255));
    EXPECT_EQ(read.GradientName, "Aqua");
    EXPECT_TRUE(read.CustomStyleHTML.empty());
    EXPECT_FALSE(read.ImageWithColor);

    // From version 120 on the record must carry them.
    LogCapture log;
    CZelvanObject strict;
    // The same bytes under the next version: the reader now expects field 32 where the record
    // ends, so it must report failure and log an error, not fall back to the defaults.
    EXPECT_FALSE(Load(strict, old, BodyVersionObjectBaseExtras));
    EXPECT_FALSE(log.Errors().empty());

    // And a full record read as 120 uses every byte.
    CZelvanObject current;
    EXPECT_TRUE(Load(current, ExpectedRecord(source, true), BodyVersionObjectBaseExtras, &allRead));
    EXPECT_TRUE(allRead);
    EXPECT_EQ(current.Opacity, 55);
}

TEST(ZelvanObject, DamagedRecordsAreRefused)
{
    CZelvanObject source;
    FillStoredFields(source);
    const Bytes good = ExpectedRecord(source, true);

    struct Case
    {
        const char* what;
        Bytes bytes;
    };
    std::vector<Case> cases;
    // The cut is at the very end, so the loss shows only after nearly the whole record, its one
    // event included, has been read.
    cases.push_back({"truncated", Bytes(good.begin(), good.end() - 3)});
    // A preamble with no item behind it, so already the first field is missing.
    cases.push_back({"empty", Preamble()});
    {
        // A huge event count with nothing behind it: refused without reading on.
        CZelvanObject o;
        FillStoredFields(o);
        // With no events the count item is a plain 0 directly behind the angle, which gives the
        // search below a known pair of items to look for.
        o.Events.Empty();
        Bytes b = ExpectedRecord(o, true);
        // Find the count item (int 0) that follows the angle (int -30).
        Bytes angle;
        PutInt(angle, -30);
        PutInt(angle, 0);
        auto at = std::search(b.begin(), b.end(), angle.begin(), angle.end());
        ASSERT_NE(at, b.end());
        Bytes huge = b;
        // An integer item takes six bytes, two in front and four of value. Adding 6 steps over the
        // angle and adding 2 over the front of the count, which leads to the highest byte of its
        // value. Setting that byte to 0x7f turns the count 0 into 2130706432, and 0xff turns it
        // into -16777216.
        const size_t countAt = static_cast<size_t>(at - b.begin()) + 6 + 2;
        huge[countAt] = 0x7f;
        cases.push_back({"huge event count", huge});
        Bytes negative = b;
        negative[countAt] = 0xff;
        cases.push_back({"negative event count", negative});
    }
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        LogCapture log;
        CZelvanObject o;
        EXPECT_FALSE(Load(o, c.bytes, BodyVersionCurrent));
        // The truncated record may keep the one event it really held. The two bad counts must not
        // have made the array grow.
        EXPECT_LE(o.Events.GetCount(), 1u);
    }
}

TEST(ZelvanObject, CloneKeepsIdentityAndCopiesTheCommonSettings)
{
    SiteWithPage site;
    CZelvanObject* source = site.AddObject(new CZelvanObject(wxRect(10, 10, 50, 50)));
    FillStoredFields(*source);
    // FillStoredFields has replaced the rectangle given to the constructor, so it is set again.
    // The fields after it are ones that function leaves alone, and they need values of their own
    // to show whether they are copied.
    source->Rect = wxRect(10, 10, 50, 50);
    source->PatternStyle = 4;
    source->TextColor = wxColour(10, 20, 30);
    source->BorderColor = wxColour(40, 50, 60);
    source->BorderWidth = 2;
    source->ShadowOffsetX = 8;

    CZelvanObject* copy = source->Clone(&site.document, site.item);
    ASSERT_NE(copy, nullptr);
    const auto& objects = site.item->Page.Objects;
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_EQ(objects.back(), copy);
    EXPECT_EQ(copy->Document, &site.document);
    EXPECT_EQ(copy->PageItem, site.item);

    // The copy has the same id as its source, so for now two objects on this page share one. Code
    // that needs to tell them apart by id has to give the copy a new one.
    EXPECT_EQ(copy->ObjectID, source->ObjectID);
    EXPECT_EQ(copy->ContainerID, source->ContainerID);
    EXPECT_EQ(copy->Name, source->Name);
    EXPECT_EQ(copy->Rect, source->Rect);

    // Copied.
    EXPECT_EQ(copy->HorizontalAlign, 1);
    EXPECT_EQ(copy->BeforeTagHTML, "<div>");
    EXPECT_EQ(copy->Opacity, 55);
    EXPECT_EQ(copy->BackgroundColor, wxColour(1, 2, 3));
    EXPECT_EQ(copy->PatternStyle, 4);
    EXPECT_EQ(copy->GradientName, "Sunset");
    EXPECT_FALSE(copy->Visible);
    EXPECT_EQ(copy->Style, "Heading");
    EXPECT_EQ(copy->TabIndex, "4");
    EXPECT_EQ(copy->TextColor, wxColour(10, 20, 30));
    EXPECT_EQ(copy->BorderColor, wxColour(40, 50, 60));
    EXPECT_EQ(copy->BorderWidth, 2);
    EXPECT_EQ(copy->BoxShadowColor, wxColour(9, 8, 7));
    // Not copied by the base.
    EXPECT_EQ(copy->GroupID, -1);
    EXPECT_EQ(copy->Angle, 0);
    EXPECT_FALSE(copy->Locked);
    EXPECT_EQ(copy->ShadowOffsetX, 0);
    EXPECT_TRUE(copy->Events.IsEmpty());

    // Without a document the copy stays off every page.
    std::unique_ptr<CZelvanObject> loose(source->Clone(nullptr, nullptr));
    EXPECT_EQ(loose->Name, "Box1");
    EXPECT_EQ(loose->Document, nullptr);
    EXPECT_EQ(site.item->Page.Objects.size(), 2u);

    // Copying onto itself changes nothing.
    source->CloneBaseMembers(source);
    EXPECT_EQ(source->Opacity, 55);
}

TEST(ZelvanObject, FillColourOfTransparentObjectIsTheColourBehindIt)
{
    SiteWithPage site;
    site.item->Page.BackgroundColor = wxColour(0, 0, 255);
    CZelvanObject* layer = site.AddObject(new CZelvanObject(wxRect(0, 0, 100, 100)));
    layer->BackgroundColor = wxColour(255, 0, 0);
    CZelvanObject* inner = site.AddObject(new CZelvanObject(wxRect(10, 10, 20, 20)));
    // Mode 2 is the transparent one. The object's own colour then does not count, and the answer
    // comes from its container or, without one, from the page.
    inner->BackgroundMode = 2;
    inner->ContainerID = layer->ObjectID;

    // The walk goes from inner to layer, which has a colour of its own, so the answer is red and
    // the blue page is not asked.
    EXPECT_EQ(inner->GetFillColor(), wxColour(255, 0, 0));
    inner->ContainerID = -1;
    EXPECT_EQ(inner->GetFillColor(), wxColour(0, 0, 255));
    // A container the document does not find counts as none.
    inner->ContainerID = 99;
    EXPECT_EQ(inner->GetFillColor(), wxColour(0, 0, 255));
    // A transparent container passes the question on.
    inner->ContainerID = layer->ObjectID;
    layer->BackgroundMode = 2;
    EXPECT_EQ(inner->GetFillColor(), wxColour(0, 0, 255));
    // Containers that contain each other (a damaged file) end the walk.
    layer->ContainerID = inner->ObjectID;
    EXPECT_TRUE(inner->GetFillColor().IsOk());
    EXPECT_TRUE(inner->IsVisible());
    // Any other mode answers the own colour.
    inner->BackgroundMode = 0;
    inner->BackgroundColor = wxColour(1, 1, 1);
    EXPECT_EQ(inner->GetFillColor(), wxColour(1, 1, 1));
}

TEST(ZelvanObject, StylesListEachNameOnce)
{
    CZelvanObject o;
    o.Style = "Heading";
    o.Events.Add(MakeEvent("onclick", CEventEx::ActionSetStyle, "Text1", "Heading"));
    o.Events.Add(MakeEvent("onmouseover", CEventEx::ActionSetStyle, "Text1", "Note"));
    // The value of an event is a style name only when its action sets a style, so "Ignored" must
    // stay out of the list.
    o.Events.Add(MakeEvent("onmouseout", CEventEx::ActionHide, "Text1", "Ignored"));
    wxArrayString list;
    o.GetStyles(list);
    // "Heading" is both the object's own style and the value of an event, yet it is listed once.
    // The object's own style comes first, then those of the events in their order.
    ASSERT_EQ(list.GetCount(), 2u);
    EXPECT_EQ(list[0], "Heading");
    EXPECT_EQ(list[1], "Note");

    EXPECT_TRUE(o.IncludeEventAction(CEventEx::ActionHide));
    EXPECT_FALSE(o.IncludeEventAction(CEventEx::ActionMove));

    // The old name is matched without regard to case: "TEXT1" renames the target "Text1" in all
    // three events.
    wxString oldName = "TEXT1", newName = "Caption";
    o.UpdateEventRefferers(oldName, newName);
    for (const CEventEx& event : o.Events)
        EXPECT_EQ(event.Target, "Caption");
}

TEST(ZelvanObject, RemoveLeavesTheFormAndDeletesTheObject)
{
    SiteWithPage site;
    CWebForm* form = new CWebForm(wxRect(0, 0, 200, 200));
    site.AddObject(form);
    CZelvanObject* field = site.AddObject(new CZelvanObject(wxRect(10, 10, 20, 20)));
    CZelvanObject* other = site.AddObject(new CZelvanObject(wxRect(50, 50, 20, 20)));
    field->ContainerID = form->ObjectID;
    form->AddObject(field->ObjectID);
    form->AddObject(other->ObjectID);
    // The form does not take itself as a member, so three calls leave two ids.
    form->AddObject(form->ObjectID);
    ASSERT_EQ(form->MemberIds.GetCount(), 2u);

    // The order matters: the object is first taken out of the document, then its own Remove clears
    // its id from the form and deletes it. The field must not be used after that, which is why the
    // check below reads the id of the other object.
    ASSERT_TRUE(site.document.Remove(site.item, field));
    field->Remove(site.item);
    ASSERT_EQ(form->MemberIds.GetCount(), 1u);
    EXPECT_EQ(form->MemberIds[0], other->ObjectID);

    // A container that is not a form is left alone.
    other->ContainerID = other->ObjectID + 100;
    ASSERT_TRUE(site.document.Remove(site.item, other));
    other->Remove(site.item);
    EXPECT_EQ(form->MemberIds.GetCount(), 1u);
}

TEST(ZelvanObject, DivPrefixAsksTheNamedObjectAndMasterPages)
{
    SiteWithPage site;
    CZelvanObject* box = site.AddObject(new CZelvanObject(wxRect(10, 10, 20, 20)));
    box->Name = "Box1";

    CZelvanPageItem* master = new CZelvanPageItem;
    master->Name = "master";
    master->PageID = 4;
    master->Page.PageItem = master;
    master->Page.ParentDocument = &site.document;
    site.document.PageItems.push_back(master);
    CZelvanObject* onMaster = new CZelvanObject(wxRect(0, 0, 10, 10));
    site.document.Add(master, onMaster);
    onMaster->Name = "Banner";

    CWebEmbeddedPage* embedded = new CWebEmbeddedPage(wxRect(0, 0, 10, 10));
    site.AddObject(embedded);
    // This link makes the names on the master page count for the host page too, which is how
    // "Banner" is found below.
    embedded->PageReference = "smartlink://page00004";

    struct Case
    {
        const char* name;
        bool expected;
    };
    // Here names are compared with regard to case, so "box1" does not find "Box1", unlike the
    // renaming of event targets.
    const Case cases[] = {{"Box1", true}, {"box1", false}, {"Banner", true}, {"Nothing", false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        wxString name = c.name;
        EXPECT_EQ(box->UseDivPrefix(name), c.expected);
    }
    EXPECT_EQ(embedded->VerifyEmbeddedPageItem(), master);
    EXPECT_TRUE(embedded->HasObject(wxCLASSINFO(CZelvanObject)));
    EXPECT_FALSE(embedded->HasObject(wxCLASSINFO(CWebForm)));

    // A master page embedding its host does not loop.
    CWebEmbeddedPage* back = new CWebEmbeddedPage(wxRect(0, 0, 10, 10));
    site.document.Add(master, back);
    // Page 0 now embeds page 4 and page 4 embeds page 0. The question below is about a class
    // neither page holds, because a match could end the search before it goes round the circle.
    back->PageReference = "smartlink://page00000";
    EXPECT_FALSE(embedded->HasObject(wxCLASSINFO(CWebForm)));
}

TEST(ZelvanObject, EventImagesAreCopiedIntoTheOutputFolder)
{
    const wxString root = wxFileName::CreateTempFileName("orvelle-objects");
    // Creating the temporary name also creates a file, which has to go before a folder can take
    // its place.
    wxRemoveFile(root);
    ASSERT_TRUE(wxFileName::Mkdir(root + "/src", 0700, wxPATH_MKDIR_FULL));
    const wxString image = root + "/src/over.png";
    {
        wxFFile file(image, "wb");
        ASSERT_TRUE(file.Write(wxString("not really a picture")));
    }
    // This folder is not created here, so the copying has to make it.
    wxString output = root + "/out";

    CZelvanObject o;
    o.Events.Add(MakeEvent("onmouseover", CEventEx::ActionSetImage, "Image1", image));
    o.Events.Add(MakeEvent("onmouseout", CEventEx::ActionSetImage, "Image1", "http://127.0.0.1:1/remote.png"));
    // The remote picture is neither fetched nor counted as a failure, so the result is true
    // although just one of the two was copied.
    EXPECT_TRUE(o.CopyObjectSpecificEventFiles(output));
    EXPECT_TRUE(wxFileExists(output + "/over.png"));

    // A local picture that does not exist does make the result false.
    o.Events.Add(MakeEvent("onclick", CEventEx::ActionSetImage, "Image1", root + "/src/missing.png"));
    EXPECT_FALSE(o.CopyObjectSpecificEventFiles(output));

    wxFileName::Rmdir(root, wxPATH_RMDIR_RECURSIVE);
}

// The "Object HTML" dialog: what its preview shows for a fragment and texts.
TEST(ZelvanObject, ObjectHtmlPreview)
{
    struct Case
    {
        const char* what;
        int mode;
        const char* html;
        const char* before;
        const char* inside;
        const char* after;
        const char* cell;
        const char* style;
        const char* expected;
    };
    // The text before and after goes around the whole fragment, the inside text goes in just
    // before the end of the opening tag, and the custom style is added to the end of an existing
    // style value. Position placeholders are removed together with their property, so
    // "left:$LEFT$px;top:$TOP$px;color:red;" becomes "color:red;". In mode 2 the extra text starts
    // the cell's content, so "C" and "old" give "Cold". In mode 3 it goes into the anchor tag,
    // while the inside text and the style go to the image.
    const Case cases[] = {
        {"custom style ends the style value", 0, "<div id=\"a\" style=\"left:$LEFT$px;top:$TOP$px;color:red;\">x</div>",
         "B", "title=\"t\"", "A", "", "cursor:pointer;",
         "B<div id=\"a\" style=\"color:red;cursor:pointer;\" title=\"t\">x</div>A"},
        {"no style attribute drops the custom style", 0, "<span>x</span>", "", "", "", "", "color:red;",
         "<span>x</span>"},
        {"question mark block joins the tag", 0, "<?php echo 1 ?><b>x</b>", "", "i", "", "", "",
         "<?php echo 1 ?><b i>x</b>"},
        {"self-closing tag keeps its slash", 0, "<img src=\"a.png\"/>", "", "alt=\"\"", "", "", "",
         "<img src=\"a.png\"/ alt=\"\">"},
        {"no tag at all", 0, "plain", "B", "i", "A", "", "", "B iA"},
        {"z-index both ways, other placeholders stay", 0, "<div style=\"z-index:$Z_INDEX$;z-index:$Z_INDEX$$ID$\">",
         "", "", "", "", "", "<div style=\"$ID$\">"},
        {"cell", 2, "<td class=\"c\">old</td>", "B", "i", "A", "C", "x", "B<td class=\"c\" i>Cold</td>A"},
        {"image without anchor", 3, "<img style=\"a\">", "", "i", "", "", "s;", "<img style=\"as;\" i>"},
        {"image with anchor", 3, "<a href=\"#\"><img style=\"a\"></a>", "", "i", "", "rel=\"x\"", "s;",
         "<a href=\"#\" rel=\"x\"><img style=\"as;\" i></a>"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The dialog is not shown: the preview is built from these members alone, so they are set
        // directly.
        CObjectHtmlDlg dialog;
        dialog.m_mode = c.mode;
        dialog.m_html = c.html;
        dialog.m_beforeTag = c.before;
        dialog.m_insideTag = c.inside;
        dialog.m_afterTag = c.after;
        dialog.m_cellOrAnchor = c.cell;
        dialog.m_customStyle = c.style;
        EXPECT_EQ(dialog.BuildPreview(), c.expected);
    }
}

namespace
{
// Answers the "Object HTML" dialog by editing its texts and pressing OK.
class EditObjectHtml : public wxExpectModalBase<CObjectHtmlDlg>
{
public:
    explicit EditObjectHtml(int result) : m_result(result) {}

protected:
    int OnInvoked(CObjectHtmlDlg* dialog) const override
    {
        EXPECT_EQ(dialog->m_mode, 0);
        EXPECT_EQ(dialog->GetTitle(), "Object HTML");
        // Holds for both runs only if the cancelled first run has left the object's text alone.
        EXPECT_EQ(dialog->m_beforeTag, "old");
        // The texts are changed whatever the result will be, so that a cancelled run has something
        // to throw away.
        dialog->m_beforeTag = "<p>before</p>";
        dialog->m_insideTag = "data-a=\"1\"";
        dialog->m_afterTag = "<p>after</p>";
        dialog->m_customStyle = "color:red;";
        return m_result;
    }

private:
    int m_result;
};
} // namespace

TEST(ZelvanObject, EditHtmlCopiesTheTextsBackOnOkOnly)
{
    REQUIRE_DISPLAY();
    SiteWithPage site;
    CZelvanObject* o = site.AddObject(new CZelvanObject(wxRect(0, 0, 10, 10)));
    o->BeforeTagHTML = "old";
    // Clears the flag after the setup, so that a modified document below can only come from the
    // dialog.
    site.document.Modify(false);

    wxTEST_DIALOG(o->OnEditHTML(), EditObjectHtml(wxID_CANCEL));
    EXPECT_EQ(o->BeforeTagHTML, "old");
    EXPECT_FALSE(site.document.IsModified());

    wxTEST_DIALOG(o->OnEditHTML(), EditObjectHtml(wxID_OK));
    EXPECT_EQ(o->BeforeTagHTML, "<p>before</p>");
    EXPECT_EQ(o->InsideTagHTML, "data-a=\"1\"");
    EXPECT_EQ(o->AfterTagHTML, "<p>after</p>");
    EXPECT_EQ(o->CustomStyleHTML, "color:red;");
    EXPECT_TRUE(site.document.IsModified());
}

TEST(ZelvanObject, BorderWidthAndShadowMarginFollowTheTextStyle)
{
    SiteWithPage site;
    CZelvanObject* o = site.AddObject(new CZelvanObject(wxRect(0, 0, 100, 50)));
    o->BorderWidth = 7;
    o->BoxShadowBlur = 10;
    o->BoxShadowOffsetX = 4;
    o->BoxShadowOffsetY = 6;
    EXPECT_EQ(o->GetBorderWidth(), 7);
    // The margin is the larger shadow offset plus one and a half times the blur: the larger of 4
    // and 6, plus 10 * 3 / 2, gives 21.
    EXPECT_EQ(o->GetExtraSpace(), 6 + 15);
    o->BoxShadowBlur = o->BoxShadowOffsetX = o->BoxShadowOffsetY = 0;
    EXPECT_EQ(o->GetExtraSpace(), 0);

    CStyle style;
    style.Name = "Boxed";
    style.ShadowBlur = 2;
    style.ShadowOffsetX = 9;
    style.ShadowOffsetY = 1;
    site.document.Styles.Add(style);
    // Finds the style "Boxed", as style names are matched without regard to case. From here on the
    // style's border and shadow replace the object's own.
    o->Style = "boxed";
    struct Case
    {
        const char* width;
        int expected;
    };
    // The style keeps its width as text, and the number at its start counts: leading blanks are
    // skipped, a sign is accepted and the unit is ignored. Text that does not start with a number,
    // or is empty, gives 0 and not the object's own 7.
    const Case cases[] = {{"3px", 3}, {"", 0}, {"  12", 12}, {"-2px", -2}, {"px3", 0}, {"+4", 4}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.width);
        // Changed through the document, so that it is the style the object will look up that gets
        // the new width.
        site.document.FindStyle("Boxed")->BorderWidth = c.width;
        EXPECT_EQ(o->GetBorderWidth(), c.expected);
    }
    // The object's own shadow was set to 0 above, so this margin comes from the style: the larger
    // offset 9 plus 2 * 3 / 2.
    EXPECT_EQ(o->GetExtraSpace(), 9 + 3);
    // A style the document does not know leaves the own values.
    o->Style = "Missing";
    EXPECT_EQ(o->GetBorderWidth(), 7);
}
