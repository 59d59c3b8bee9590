/*
 * Tests item records both as plain values and as archived bytes. A storing test fills a record,
 * turns it into bytes with StoreRecord, compares them with a sequence spelled out through
 * ItemBytes, and loads them back into another record, which in several tests already holds old
 * content. Trees are flattened to one line by Describe, so a whole shape is compared in a single
 * check. The copy checks change one object and look at the other. The last two tests load cut-off
 * or impossible input and examine both the partly filled record and the errors LogCapture
 * gathered.
 */
#include "foundation/FileItem.h"
#include "foundation/HeadLine.h"
#include "foundation/HotSpot.h"
#include "foundation/JavaScriptProperty.h"
#include "foundation/MenuBarItem.h"
#include "foundation/PopupWindowInfo.h"
#include "foundation/wxSerialize.h"

#include "support/ArchiveBytes.h"
#include "support/LogCapture.h"
#include "support/RecordArchive.h"
#include "support/TestSupport.h"

#include <wx/mstream.h>

#include <cstdint>
#include <string>
#include <vector>

namespace
{
using Bytes = std::vector<std::uint8_t>;

using ArchiveBytes::ItemBytes;

// Writes the label, then the children in parentheses, calling itself for each child. An item
// without children gets no parentheses, so Home holding Sub and a separator, with Leaf under Sub,
// gives "Home(Sub(Leaf),----------)". URL, target, extra and text do not appear and need checks of
// their own.
wxString Describe(const CMenuBarItem& item)
{
    wxString text = item.Label;
    if (!item.Items.IsEmpty())
    {
        text += "(";
        for (size_t i = 0; i < item.Items.GetCount(); ++i)
            text += (i ? "," : "") + Describe(item.Items[i]);
        text += ")";
    }
    return text;
}

// A folder shows as its name and a slash, a file as name=path, so the folder flag is part of the
// compared text. A folder's own path is left out. A file whose path was never read still shows its
// equals sign, as in "f=".
wxString Describe(const CFileItem& item)
{
    wxString text = item.Name + (item.IsFolder ? "/" : "=" + item.FileName);
    if (!item.Items.IsEmpty())
    {
        text += "(";
        for (size_t i = 0; i < item.Items.GetCount(); ++i)
            text += (i ? "," : "") + Describe(item.Items[i]);
        text += ")";
    }
    return text;
}

// IsFolder is not set here: the helper relies on the constructor leaving it false.
CFileItem MakeFile(const wxString& name, const wxString& path)
{
    CFileItem item;
    item.Name = name;
    item.FileName = path;
    return item;
}

CFileItem MakeFolder(const wxString& name)
{
    CFileItem item;
    item.Name = name;
    item.IsFolder = true;
    return item;
}

// A folder with two files and a subfolder holding one file.
CFileItem MakeFileTree()
{
    CFileItem root = MakeFolder("docs");
    root.Items.Add(MakeFile("a.pdf", "/home/u/site/a.pdf"));
    root.Items.Add(MakeFile("b.txt", "/home/u/site/b.txt"));
    // The subfolder is filled before it goes into the root: the array takes a copy of this local,
    // so a file added to sub afterwards would not reach the tree.
    CFileItem sub = MakeFolder("more");
    sub.Items.Add(MakeFile("c.zip", "/home/u/c.zip"));
    root.Items.Add(sub);
    return root;
}

// Text repeats the label. The archive holds the two as separate strings, so the expected bytes for
// an item made here carry the label twice.
CMenuBarItem MakeMenuItem(const wxString& label, const wxString& url)
{
    CMenuBarItem item;
    item.Label = label;
    item.Text = label;
    item.URL = url;
    return item;
}
} // namespace

TEST(ItemRecords, DefaultsAndRegisteredClasses)
{
    CHotSpot hotSpot;
    EXPECT_EQ(hotSpot.Shape, CHotSpot::ShapeCircle);
    // The shape is archived as an integer, so the numeric values of the enumeration belong to the
    // stored format: renumbering them would change what existing bytes mean.
    EXPECT_EQ(hotSpot.Shape, 0);
    EXPECT_EQ(hotSpot.Left, 0);
    EXPECT_EQ(hotSpot.Top, 0);
    EXPECT_EQ(hotSpot.Width, 0);
    EXPECT_EQ(hotSpot.Height, 0);
    EXPECT_EQ(hotSpot.Radius, 0);
    EXPECT_TRUE(hotSpot.Title.empty());
    EXPECT_TRUE(hotSpot.Link.empty());
    EXPECT_TRUE(hotSpot.Target.empty());
    EXPECT_TRUE(hotSpot.Points.IsEmpty());

    CFileItem file;
    EXPECT_TRUE(file.Name.empty());
    EXPECT_TRUE(file.FileName.empty());
    EXPECT_FALSE(file.IsFolder);
    EXPECT_TRUE(file.Items.IsEmpty());

    CMenuBarItem menu;
    // Iterating over the members' addresses checks the fields themselves without copying the
    // strings.
    for (const wxString* text : {&menu.Label, &menu.URL, &menu.Target, &menu.Extra, &menu.Text})
        EXPECT_TRUE(text->empty());
    EXPECT_TRUE(menu.Items.IsEmpty());

    CPopupWindowInfo popup;
    for (const wxString* text : {&popup.Left, &popup.Top, &popup.Width, &popup.Height})
        EXPECT_TRUE(text->empty());
    for (bool flag : {popup.Resizable, popup.LocationBar, popup.MenuBar, popup.ScrollBars,
                      popup.StatusBar, popup.ToolBar})
        EXPECT_FALSE(flag);

    CJavaScriptProperty property;
    for (const wxString* text :
         {&property.Name, &property.Type, &property.Var, &property.Value, &property.Enum})
        EXPECT_TRUE(text->empty());

    // Registered under their own names, created through the class information.
    for (const char* name : {"CFileItem", "CHeadLine", "CHotSpot", "CMenuBarItem", "CPopupWindowInfo"})
    {
        SCOPED_TRACE(name);
        // The lookup goes by the name given in the wxWidgets class registration. A null result has
        // to end the test here, because the next line dereferences it.
        const wxClassInfo* info = wxClassInfo::FindClass(name);
        ASSERT_NE(info, nullptr);
        EXPECT_TRUE(info->IsKindOf(wxCLASSINFO(wxObject)));
        // CreateObject hands over a new heap object, which the unique_ptr deletes through
        // wxObject's virtual destructor.
        std::unique_ptr<wxObject> object(info->CreateObject());
        ASSERT_NE(object, nullptr);
        // Asking the created object for its class catches a registration whose factory makes some
        // other type than the name promises.
        EXPECT_EQ(wxString(object->GetClassInfo()->GetClassName()), name);
    }
}

TEST(ItemRecords, HeadLineDefaultsToNowAndHttp)
{
    // The clock is read on both sides of the constructor, so the default date can be checked
    // without knowing the exact time.
    const wxDateTime before = wxDateTime::Now();
    CHeadLine headLine;
    const wxDateTime after = wxDateTime::Now();

    EXPECT_EQ(headLine.Link, "http://");
    EXPECT_TRUE(headLine.Title.empty());
    EXPECT_TRUE(headLine.Description.empty());
    EXPECT_TRUE(headLine.Enclosure.empty());
    ASSERT_TRUE(headLine.Date.IsValid());
    // wxDateTime::Now counts whole seconds. A default date with milliseconds could fall after the
    // second reading, taken within the same second, and fail the check below, which accepts dates
    // equal to either limit.
    EXPECT_EQ(headLine.Date.GetMillisecond(), 0);
    EXPECT_TRUE(headLine.Date.IsBetween(before, after));
}

TEST(ItemRecords, HotSpotBytesAndRoundTrip)
{
    CHotSpot hotSpot;
    hotSpot.Shape = CHotSpot::ShapePolygon;
    hotSpot.Left = 1;
    hotSpot.Top = 2;
    hotSpot.Width = 30;
    hotSpot.Height = 40;
    // The negative radius, like the -1 in the second corner, shows that the sign survives storing
    // and loading.
    hotSpot.Radius = -5;
    hotSpot.Title = "T";
    hotSpot.Link = "L";
    hotSpot.Target = "_blank";
    hotSpot.Points.Add(wxPoint(10, 20));
    hotSpot.Points.Add(wxPoint(-1, 300));

    // The link is stored before the title.
    const Bytes expected = ItemBytes()
                               .Int(2).Int(1).Int(2).Int(30).Int(40).Int(-5)
                               .Str("L").Str("T").Str("_blank")
                               .Int(2).Point(10, 20).Point(-1, 300)
                               .Get();
    const Bytes body = StoreRecord(hotSpot);
    EXPECT_EQ(body, expected);

    // Spot-check the raw bytes of the start: shape 2, then left 1.
    const Bytes head = {0x69, 0x04, 0x00, 0x00, 0x00, 0x02, 0x69, 0x04, 0x00, 0x00, 0x00, 0x01};
    // The three-iterator form of std::equal reads as many bytes from body as head holds, here
    // twelve, so a shorter body must stop the test first.
    ASSERT_GE(body.size(), head.size());
    EXPECT_TRUE(std::equal(head.begin(), head.end(), body.begin()));

    CHotSpot read;
    read.Points.Add(wxPoint(7, 7)); // emptied by loading
    ASSERT_TRUE(LoadRecord(body, read));
    EXPECT_EQ(read.Shape, 2);
    EXPECT_EQ(read.Left, 1);
    EXPECT_EQ(read.Top, 2);
    EXPECT_EQ(read.Width, 30);
    EXPECT_EQ(read.Height, 40);
    EXPECT_EQ(read.Radius, -5);
    EXPECT_EQ(read.Title, "T");
    EXPECT_EQ(read.Link, "L");
    EXPECT_EQ(read.Target, "_blank");
    // The count is asserted before the corners are indexed, so a short array ends the test rather
    // than being read past its end.
    ASSERT_EQ(read.Points.GetCount(), 2u);
    EXPECT_EQ(read.Points[0], wxPoint(10, 20));
    EXPECT_EQ(read.Points[1], wxPoint(-1, 300));
}

// With a corner count of zero nothing follows the target string. Title and link hold different
// texts, so reading them in the wrong order would show up as exchanged values.
TEST(ItemRecords, PolygonWithoutCornersKeepsTitleAndLinkApart)
{
    CHotSpot hotSpot;
    hotSpot.Shape = CHotSpot::ShapePolygon;
    hotSpot.Title = "Title";
    hotSpot.Link = "page.html";
    const Bytes body = StoreRecord(hotSpot);
    EXPECT_EQ(body, ItemBytes()
                        .Int(2).Int(0).Int(0).Int(0).Int(0).Int(0)
                        .Str("page.html").Str("Title").Str("")
                        .Int(0)
                        .Get());

    CHotSpot read;
    // No corner is read for a count of zero, so this old corner disappears only if loading empties
    // the array itself.
    read.Points.Add(wxPoint(1, 1));
    ASSERT_TRUE(LoadRecord(body, read));
    EXPECT_TRUE(read.Points.IsEmpty());
    EXPECT_EQ(read.Title, "Title");
    EXPECT_EQ(read.Link, "page.html");
}

TEST(ItemRecords, HotSpotCopyAndAssignmentAreDeep)
{
    CHotSpot source;
    source.Shape = CHotSpot::ShapeRectangle;
    source.Title = "a";
    source.Points.Add(wxPoint(1, 2));

    CHotSpot copy(source);
    // One corner is overwritten and one is added: the first would expose shared elements, the
    // second a shared array.
    copy.Points[0] = wxPoint(9, 9);
    copy.Points.Add(wxPoint(3, 4));
    EXPECT_EQ(source.Points.GetCount(), 1u);
    EXPECT_EQ(source.Points[0], wxPoint(1, 2));

    CHotSpot assigned;
    // The target starts with two corners and the source has one. A count of one afterwards proves
    // that assignment replaces the corners; appending would give three.
    assigned.Points.Add(wxPoint(5, 5));
    assigned.Points.Add(wxPoint(6, 6));
    assigned = source;
    EXPECT_EQ(assigned.Shape, CHotSpot::ShapeRectangle);
    EXPECT_EQ(assigned.Title, "a");
    ASSERT_EQ(assigned.Points.GetCount(), 1u);
    EXPECT_EQ(assigned.Points[0], wxPoint(1, 2));

    // Through the reference, source and target are the same object. An assignment that cleared its
    // corners before copying would leave none.
    CHotSpot& alias = assigned;
    assigned = alias;
    ASSERT_EQ(assigned.Points.GetCount(), 1u);
    EXPECT_EQ(assigned.Title, "a");
}

TEST(ItemRecords, HotSpotArrayAssignmentAndRemoval)
{
    CArrayHotSpot source;
    for (const char* title : {"one", "two", "three"})
    {
        CHotSpot spot;
        spot.Title = title;
        source.Add(spot);
    }

    CArrayHotSpot target;
    CHotSpot stale;
    stale.Title = "stale";
    // Puts in two copies of the old spot. After the assignment the count must be three, not five,
    // so the old elements are dropped.
    target.Add(stale, 2);
    target = source;
    ASSERT_EQ(target.GetCount(), 3u);
    EXPECT_EQ(target[0].Title, "one");
    EXPECT_EQ(target[2].Title, "three");
    target[0].Title = "changed";
    EXPECT_EQ(source[0].Title, "one");

    // Valid indexes are 0 to 2, so 3 is the first one past the end. Both calls must leave the
    // array as it is.
    target.RemoveAt(3);
    target.RemoveAt(100);
    ASSERT_EQ(target.GetCount(), 3u);

    // Removing the middle element closes the gap: "three" moves from index 2 to index 1.
    target.RemoveAt(1);
    ASSERT_EQ(target.GetCount(), 2u);
    EXPECT_EQ(target[0].Title, "changed");
    EXPECT_EQ(target[1].Title, "three");
}

TEST(ItemRecords, HeadLineBytesAndRoundTrip)
{
    CHeadLine headLine;
    headLine.Title = "News";
    headLine.Description = "Text";
    headLine.Link = "http://example.com/";
    headLine.Enclosure = "/tmp/a.mp3";
    headLine.Date = wxDateTime(12, wxDateTime::Dec, 2026, 10, 20, 30, 0);

    // The fields match the date set above: day 0x0C is 12, month 0x0B is 11 because wxDateTime
    // counts months from zero, year 0x07EA is 2026, high byte first, and 0x0A, 0x14, 0x1E give
    // 10:20:30.
    const Bytes date = {0x74, 0x0C, 0x0B, 0x07, 0xEA, 0x0A, 0x14, 0x1E, 0x00, 0x00};
    const Bytes body = StoreRecord(headLine);
    EXPECT_EQ(body, ItemBytes()
                        .Int(100)
                        .Str("News").Str("Text").Str("http://example.com/").Str("/tmp/a.mp3")
                        .Raw(date)
                        .Get());

    CHeadLine read;
    ASSERT_TRUE(LoadRecord(body, read));
    EXPECT_EQ(read.Title, "News");
    EXPECT_EQ(read.Description, "Text");
    EXPECT_EQ(read.Link, "http://example.com/");
    EXPECT_EQ(read.Enclosure, "/tmp/a.mp3");
    EXPECT_EQ(read.Date, headLine.Date);

    CHeadLine copy(headLine);
    EXPECT_EQ(copy.Date, headLine.Date);
    EXPECT_EQ(copy.Enclosure, headLine.Enclosure);
    CHeadLine assigned;
    assigned = headLine;
    EXPECT_EQ(assigned.Title, "News");
    EXPECT_EQ(assigned.Date, headLine.Date);
}

TEST(ItemRecords, HeadLineIgnoresItsRecordVersion)
{
    const Bytes date = {0x74, 0x01, 0x00, 0x07, 0xD0, 0x00, 0x00, 0x00, 0x00, 0x00};
    // The leading integer is read but does not change how the rest is understood: 100, the value
    // written on storing, and the other numbers, zero and negative included, load the same fields.
    for (int version : {100, 0, -1, 7, 99999})
    {
        SCOPED_TRACE(version);
        CHeadLine read;
        ASSERT_TRUE(LoadRecord(ItemBytes().Int(version).Str("t").Str("d").Str("l").Str("").Raw(date).Get(),
                               read));
        EXPECT_EQ(read.Title, "t");
        EXPECT_EQ(read.Link, "l");
        EXPECT_EQ(read.Date, wxDateTime(1, wxDateTime::Jan, 2000, 0, 0, 0, 0));
    }
}

TEST(ItemRecords, MenuBarItemBytesAndTree)
{
    CMenuBarItem root = MakeMenuItem("Home", "index.html");
    root.Target = "_self";
    root.Extra = "1";
    CMenuBarItem child = MakeMenuItem("Sub", "PARENT");
    child.Items.Add(MakeMenuItem("Leaf", "leaf.html"));
    root.Items.Add(child);
    root.Items.Add(MakeMenuItem("----------", ""));

    // Builds the expected bytes of one item: label, URL, target, extra, the label again as text,
    // then the number of children. The children's own bytes must be appended straight after it.
    auto item = [](ItemBytes& b, const char* label, const char* url, const char* target,
                   const char* extra, int children) -> ItemBytes& {
        return b.Str(label).Str(url).Str(target).Str(extra).Str(label).Int(children);
    };
    ItemBytes expected;
    // Items are stored parent first, each child followed by its own subtree. Home announces two
    // children and Sub one, so Leaf is taken by Sub and the separator becomes Home's second child.
    item(expected, "Home", "index.html", "_self", "1", 2);
    item(expected, "Sub", "PARENT", "", "", 1);
    item(expected, "Leaf", "leaf.html", "", "", 0);
    item(expected, "----------", "", "", "", 0);

    const Bytes body = StoreRecord(root);
    EXPECT_EQ(body, expected.Get());

    CMenuBarItem read;
    read.Items.Add(MakeMenuItem("old", "")); // emptied by loading
    ASSERT_TRUE(LoadRecord(body, read));
    EXPECT_EQ(Describe(read), "Home(Sub(Leaf),----------)");
    EXPECT_EQ(read.Target, "_self");
    EXPECT_EQ(read.Extra, "1");
    EXPECT_EQ(read.Items[0].URL, "PARENT");
    EXPECT_EQ(read.Items[0].Items[0].Text, "Leaf");

    // Copies own their subtree.
    CMenuBarItem copy(root);
    // The change is made two levels down, so a copy that duplicated only the direct children would
    // be caught.
    copy.Items[0].Items[0].Label = "Changed";
    EXPECT_EQ(root.Items[0].Items[0].Label, "Leaf");
    CMenuBarItem assigned;
    assigned = root;
    assigned.Items[0].Label = "Other";
    EXPECT_EQ(root.Items[0].Label, "Sub");

    // Assigning a descendant to its ancestor.
    root = root.Items[0];
    // The assigned item lives inside the array that the assignment replaces. Its contents must be
    // taken over before the old children are destroyed, or the copy would read a deleted item.
    EXPECT_EQ(Describe(root), "Sub(Leaf)");
    EXPECT_EQ(root.URL, "PARENT");
}

TEST(ItemRecords, FileTreeBytesRoundTripAndIndependentCopy)
{
    const CFileItem tree = MakeFileTree();

    // One node is name, path, folder flag and child count, with the children following depth first
    // as in the menu tree.
    auto node = [](ItemBytes& b, const char* name, const char* path, bool folder, int children) -> ItemBytes& {
        return b.Str(name).Str(path).Bool(folder).Int(children);
    };
    ItemBytes expected;
    node(expected, "docs", "", true, 3);
    node(expected, "a.pdf", "/home/u/site/a.pdf", false, 0);
    node(expected, "b.txt", "/home/u/site/b.txt", false, 0);
    node(expected, "more", "", true, 1);
    node(expected, "c.zip", "/home/u/c.zip", false, 0);

    // The tree is const and stays the reference for the later comparisons, so a modifiable copy is
    // handed to the storing helper.
    CFileItem toStore(tree);
    const Bytes body = StoreRecord(toStore);
    EXPECT_EQ(body, expected.Get());

    CFileItem read;
    read.Items.Add(MakeFile("old", "/old"));
    ASSERT_TRUE(LoadRecord(body, read));
    const wxString shape = "docs/(a.pdf=/home/u/site/a.pdf,b.txt=/home/u/site/b.txt,more/(c.zip=/home/u/c.zip))";
    EXPECT_EQ(Describe(read), shape);

    CFileItem copy(tree);
    copy.Items[2].Items[0].Name = "changed.zip";
    copy.Items[0].IsFolder = true;
    EXPECT_EQ(Describe(tree), shape);

    CFileItem assigned = MakeFolder("x");
    assigned = tree;
    EXPECT_EQ(Describe(assigned), shape);
    assigned.Items.RemoveAt(0);
    EXPECT_EQ(Describe(tree), shape);

    // With a.pdf removed, the folder "more" has moved from index 2 to 1, and its first item is
    // c.zip. The source again lies inside the target, here two levels down, and the result must
    // lose both the folder flag and the children.
    assigned = assigned.Items[1].Items[0];
    EXPECT_EQ(Describe(assigned), "c.zip=/home/u/c.zip");
}

TEST(ItemRecords, PopupWindowInfoBytesAndRoundTrip)
{
    CPopupWindowInfo popup;
    popup.Left = "10";
    popup.Top = "20";
    popup.Width = "300";
    popup.Height = "200";
    // Setting every second flag makes the stored sequence alternate between false and true, so
    // exchanging two neighbouring flags or shifting them by one place shows up in the bytes.
    popup.LocationBar = true;
    popup.ScrollBars = true;
    popup.ToolBar = true;

    const Bytes body = StoreRecord(popup);
    EXPECT_EQ(body, ItemBytes()
                        .Str("10").Str("20").Str("300").Str("200")
                        .Bool(false).Bool(true).Bool(false).Bool(true).Bool(false).Bool(true)
                        .Get());

    CPopupWindowInfo read;
    ASSERT_TRUE(LoadRecord(body, read));
    EXPECT_EQ(read.Left, "10");
    EXPECT_EQ(read.Height, "200");
    EXPECT_FALSE(read.Resizable);
    EXPECT_TRUE(read.LocationBar);
    EXPECT_FALSE(read.MenuBar);
    EXPECT_TRUE(read.ScrollBars);
    EXPECT_FALSE(read.StatusBar);
    EXPECT_TRUE(read.ToolBar);

    CPopupWindowInfo copy(popup);
    EXPECT_EQ(copy.Width, "300");
    EXPECT_TRUE(copy.ToolBar);
}

TEST(ItemRecords, JavaScriptPropertyCopies)
{
    CArrayJavaScriptProperty list;
    CJavaScriptProperty property;
    property.Name = "speed";
    property.Type = "int";
    property.Var = "s";
    property.Value = "5";
    property.Enum = "1,5,10";
    list.Add(property);
    // Changed after the add: the list must still hold "5", which shows that it keeps a copy.
    property.Value = "6";
    ASSERT_EQ(list.GetCount(), 1u);
    EXPECT_EQ(list[0].Name, "speed");
    EXPECT_EQ(list[0].Value, "5");
    EXPECT_EQ(list[0].Enum, "1,5,10");
}

TEST(ItemRecords, TruncatedRecordsKeepDefaultsAndStopGrowing)
{
    // Gathers the errors of all the blocks below. The check at the end only asks that there was at
    // least one, not one for each cut record.
    LogCapture log;

    // A hotspot cut off after its link: the title, target and corners keep
    // their values.
    {
        CHotSpot read;
        read.Title = "keep";
        read.Points.Add(wxPoint(1, 1));
        EXPECT_FALSE(LoadRecord(ItemBytes().Int(1).Int(2).Int(3).Int(4).Int(5).Int(6).Str("L").Get(), read));
        EXPECT_EQ(read.Shape, 1);
        EXPECT_EQ(read.Radius, 6);
        EXPECT_EQ(read.Link, "L");
        EXPECT_EQ(read.Title, "keep");
        // The corners are emptied although the input ends before their count, so the old corner is
        // gone while the title is still "keep".
        EXPECT_TRUE(read.Points.IsEmpty());
    }

    // A menu whose second child is cut off: the tree stops growing at that
    // child, which keeps what was read of it.
    {
        ItemBytes bytes;
        bytes.Str("Root").Str("").Str("").Str("").Str("Root").Int(3);
        bytes.Str("A").Str("a.html").Str("").Str("").Str("A").Int(0);
        bytes.Str("B").Str("b.html");
        CMenuBarItem read;
        EXPECT_FALSE(LoadRecord(bytes.Get(), read));
        // The root announced three children. A is complete, B ends after its URL, and the third is
        // not created.
        EXPECT_EQ(Describe(read), "Root(A,B)");
        EXPECT_EQ(read.Items[1].URL, "b.html");
        EXPECT_TRUE(read.Items[1].Text.empty());
    }

    // A file tree whose nested child is cut off.
    {
        ItemBytes bytes;
        bytes.Str("top").Str("").Bool(true).Int(1);
        bytes.Str("sub").Str("").Bool(true).Int(1);
        bytes.Str("f");
        CFileItem read;
        EXPECT_FALSE(LoadRecord(bytes.Get(), read));
        // Only the name of the innermost item was read. Its flag is still false and its path
        // empty, hence "f=". The failure inside it must also come back through both folders to
        // LoadRecord.
        EXPECT_EQ(Describe(read), "top/(sub/(f=))");
    }

    // A headline cut off before its date keeps the date it had.
    {
        CHeadLine read;
        // The default date is taken from the record itself, since a second look at the clock could
        // give a later second.
        const wxDateTime date = read.Date;
        EXPECT_FALSE(LoadRecord(ItemBytes().Int(100).Str("a").Str("b").Str("c").Str("d").Get(), read));
        EXPECT_EQ(read.Enclosure, "d");
        EXPECT_EQ(read.Date, date);
    }

    EXPECT_FALSE(log.Errors().IsEmpty());
}

TEST(ItemRecords, BadCountsAndDeepTreesAreRefused)
{
    struct Case
    {
        const char* name;
        Bytes bytes;
    };
    // Everything before the corner count: six integers and three strings. Each case adds only its
    // count, so the count is the sole reason for the refusal.
    const Bytes hotSpotHead =
        ItemBytes().Int(2).Int(0).Int(0).Int(0).Int(0).Int(0).Str("").Str("").Str("").Get();
    std::vector<Case> hotSpotCases = {
        {"negative corner count", ItemBytes().Raw(hotSpotHead).Int(-1).Get()},
        {"huge corner count", ItemBytes().Raw(hotSpotHead).Int(0x7FFFFFFF).Get()},
        {"count far beyond the input", ItemBytes().Raw(hotSpotHead).Int(1000).Point(1, 2).Get()},
    };
    for (const Case& c : hotSpotCases)
    {
        SCOPED_TRACE(c.name);
        // Created anew for each case, so the count of one error applies to that case alone.
        LogCapture log;
        CHotSpot read;
        EXPECT_FALSE(LoadRecord(c.bytes, read));
        // For the count of 1000 the input holds a single corner. The limit of two shows that the
        // array does not grow to the announced size.
        EXPECT_LE(read.Points.GetCount(), 2u);
        // Exactly one error means that reading stops at the first failure instead of reporting
        // each missing corner.
        EXPECT_EQ(log.Errors().GetCount(), 1u);
    }

    {
        LogCapture log;
        CFileItem read;
        EXPECT_FALSE(LoadRecord(ItemBytes().Str("x").Str("").Bool(true).Int(-3).Get(), read));
        EXPECT_TRUE(read.Items.IsEmpty());
        ASSERT_EQ(log.Errors().GetCount(), 1u);
        EXPECT_TRUE(log.Errors()[0].Contains("does not fit maxcount"));
    }

    // Nesting beyond the limit: refused, not followed down the stack.
    {
        ItemBytes bytes;
        // Runs from 0 to the limit plus one, so it writes two items more than the limit: a limit
        // of 3 would give five. Each announces one child, forming a single chain.
        for (int depth = 0; depth <= MaxArchivedTreeDepth + 1; ++depth)
            bytes.Str("m").Str("").Str("").Str("").Str("m").Int(1);
        LogCapture log;
        CMenuBarItem read;
        EXPECT_FALSE(LoadRecord(bytes.Get(), read));
        EXPECT_EQ(log.Errors().GetCount(), 1u);

        // A tree that deep is not written either.
        CMenuBarItem deep = MakeMenuItem("m", "");
        // Each pass wraps the tree so far in a new parent. Starting from one item, the limit plus
        // one passes give the limit plus two levels, the same depth as the bytes above.
        for (int depth = 0; depth <= MaxArchivedTreeDepth; ++depth)
        {
            CMenuBarItem parent = MakeMenuItem("m", "");
            parent.Items.Add(deep);
            deep = parent;
        }
        // The archive writes to this stream, so the stream is declared first and outlives it.
        wxMemoryOutputStream out;
        wxSerialize archive(out, 1);
        // The refusal shows both in the return value and in the archive's state, so code that
        // checks either one notices it.
        EXPECT_FALSE(deep.Serialize(archive));
        EXPECT_FALSE(archive.IsOk());
    }

    // A group marker where a child is expected stops the read at once, with
    // an error; a count the rest of the input cannot hold makes no child.
    for (int count : {1, 0x000FFFFF})
    {
        SCOPED_TRACE(count);
        Bytes bytes = ItemBytes().Str("m").Str("").Str("").Str("").Str("m").Int(count).Get();
        bytes.push_back('<');
        // A readable string follows the marker. The child's label must still stay empty, which
        // shows that the reader does not skip ahead to it.
        ArchiveBytes::Append(bytes, ItemBytes().Str("child").Get());
        LogCapture log;
        CMenuBarItem read;
        EXPECT_FALSE(LoadRecord(bytes, read));
        // A count of 1 could fit the remaining bytes, so one child is made before its first field
        // fails. 0x000FFFFF is 1048575, far more than the few bytes left, so that count is refused
        // before a child exists.
        ASSERT_EQ(read.Items.GetCount(), count == 1 ? 1u : 0u);
        if (count == 1)
            EXPECT_TRUE(read.Items[0].Label.empty());
        EXPECT_EQ(log.Errors().GetCount(), 1u);
    }
}
