// The jump menu: defaults, the record byte for byte with its second copies,
// crafted records, links and copies, the size rules, the items command,
// the canvas picture and the published form as exact text.

#include "support/ArchiveBytes.h"
#include "support/FileTypesScope.h"
#include "support/PixelProbe.h"
#include "support/RecordArchive.h"
#include "support/TestSupport.h"

#include "document/ObjectKindRegistry.h"
#include "document/ZelvanDoc.h"
#include "document/ZelvanPageItem.h"
#include "editor/ZelvanView.h"
#include "foundation/FileVersions.h"
#include "objects/forms/WebCombobox.h"
#include "objects/menus/NavigationBarItemsProperty.h"
#include "objects/menus/WebGoMenu.h"
#include "platform/TextMeasurer.h"

#include <gtest/gtest.h>

#include <wx/file.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/font.h>

#include <cmath>
#include <memory>

using ArchiveBytes::ItemBytes;

namespace
{
// Serialize names the base class explicitly, which switches off virtual dispatch. StoreRecord
// therefore writes the base record alone, even though the object is a full jump menu, and the
// record test uses those bytes as the prefix of what it expects.
struct GoMenuBasePartOf
{
    // Held by reference, so the menu has to outlive this wrapper, and what gets stored is the
    // menu's state at the time of the call.
    CWebGoMenu& menu;
    bool Serialize(wxSerialize& archive) { return menu.CZelvanObject::Serialize(archive); }
};

// Gives the menu values that differ from its defaults, so a field that is skipped on store, load
// or copy shows up. GoMenuItems repeats these values as record bytes, and the two have to be
// changed together.
void FillGoMenu(CWebGoMenu& m)
{
    m.Rect = wxRect(5, 6, 180, 30);
    m.Name = "QuickMenu1";
    // LinksCopiesAndShortRecords calls this on a menu that already has entries. Without the clear,
    // the copied list would mix old and new ones.
    m.items.Clear();
    m.items.Add("Home|index.html|_blank||");
    // The backslash keeps the first bar inside the caption, so this is still an item of five
    // fields, with caption "A | B", an empty target and "Tip" as the last field.
    m.items.Add("A \\| B|http://example.com/|||Tip");
    m.showButton = false;
    m.buttonText = "Jump";
    m.initialText = "Pick";
    m.fontName = "Verdana";
    m.fontSize = 12;
    // Neighbouring flags get opposite values, so a swap of bold with italic, or of italic with
    // underline, changes the record.
    m.bold = true;
    m.italic = false;
    m.underline = true;
    // No component repeats across the three colours, so swapped channels or a colour stored in
    // another's place cannot go unnoticed.
    m.TextColor = wxColour(1, 2, 3);
    m.BackgroundColor = wxColour(4, 5, 6);
    m.BorderWidth = 2;
    m.BorderColor = wxColour(7, 8, 9);
}

// The menu's own values after the base record, as FillGoMenu sets them.
ItemBytes GoMenuItems(const wxColour& background)
{
    ItemBytes items;
    // The item count comes before the item strings. The crafted records further down rely on that,
    // as they exchange just this number.
    items.Int(2).Str("Home|index.html|_blank||").Str("A \\| B|http://example.com/|||Tip");
    items.Bool(false).Str("Jump").Str("Pick").Str("Verdana").Int(12).Bool(true).Bool(false).Bool(true);
    // The background is a parameter so that a test can write a value here that disagrees with the
    // one in the base record.
    items.Color(1, 2, 3).Color(background.Red(), background.Green(), background.Blue()).Str("").Int(2);
    items.Color(7, 8, 9);
    return items;
}

// A document with a page holding one jump menu.
struct GoMenuOnPage
{
    // The page has to be in the document before the menu can be put on it, so the pointers are
    // filled in the body, after doc exists. The form test relies on the default rectangle: its
    // expected text is built from 10, 20, 200 and 25.
    explicit GoMenuOnPage(const wxRect& rect = wxRect(10, 20, 200, 25))
    {
        wxString name = "index";
        page = doc.FindPageID(doc.AddPage(name, -1));
        menu = new CWebGoMenu(rect);
        doc.Add(page, menu);
    }
    CZelvanDoc doc;
    CZelvanPageItem* page = nullptr;
    CWebGoMenu* menu = nullptr; // owned by the page
};

// The item list dialog stood in for: records what it got, answers as told.
struct GoItemsDialogStandIn
{
    // The hook is a plain function pointer that carries no object, so the answer and the recorded
    // list have to be static. They keep their values between calls, so a test sets answer before
    // each command it runs.
    static bool answer;
    static wxArrayString given;
    static bool Edit(CZelvanDoc*, CZelvanPageItem*, wxArrayString& items, const wxString& title)
    {
        EXPECT_EQ(title, "Quick Menu Items");
        // Taken before the list can be replaced, so given shows what the command passed in and not
        // what the dialog made of it.
        given = items;
        if (answer)
            items = wxArrayString(1, wxString("New|new.html|_top||"));
        return answer;
    }
    // A member initializer runs before the constructor body, so this still catches the previous
    // hook. The body then installs Edit, and the destructor puts the saved one back even when an
    // assertion leaves the test early.
    decltype(wxNavigationBarItemsProperty::EditItems) saved = wxNavigationBarItemsProperty::EditItems;
    GoItemsDialogStandIn() { wxNavigationBarItemsProperty::EditItems = &Edit; }
    ~GoItemsDialogStandIn() { wxNavigationBarItemsProperty::EditItems = saved; }
};
bool GoItemsDialogStandIn::answer = false;
wxArrayString GoItemsDialogStandIn::given;

// Repeats the button's width rule independently: the caption with a space on either side is
// measured, widened by a tenth, cut to whole pixels, and the border is added twice. A measured
// width of 45 with border 1 gives 49.5, cut to 49, plus 2, so 51.
int ExpectedButtonWidth(const wxString& caption, int border)
{
    // The menu's default font and size are fixed here, so the result is comparable only for menus
    // that still have them.
    const wxFont font(10, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, "Courier New");
    const int width = CTextMeasurer::TextExtent(" " + caption + " ", font).GetWidth();
    return static_cast<int>(std::trunc(width * 1.1)) + 2 * border;
}
} // namespace

// Pins what a new menu looks like and that the registry knows the class by tool number as well as
// by class name. New menus in documents start from these values, so a changed default has to be
// changed here on purpose.
TEST(WebGoMenu, DefaultsAndRegistration)
{
    CWebGoMenu menu;
    EXPECT_EQ(menu.GetName(), "QuickMenu");
    EXPECT_EQ(menu.GetImageIndex(), 26);
    EXPECT_EQ(menu.fontName, "Courier New");
    EXPECT_EQ(menu.fontSize, 10);
    EXPECT_TRUE(menu.showButton);
    EXPECT_EQ(menu.initialText, "Select a link");
    EXPECT_EQ(menu.buttonText, "Go");
    EXPECT_TRUE(menu.items.IsEmpty());
    EXPECT_EQ(menu.BackgroundColor, wxColour(255, 255, 255)) << "fixed, not the desktop's";
    EXPECT_EQ(menu.TextColor, wxColour(0, 0, 0));
    EXPECT_EQ(menu.BorderStyle, 3);
    EXPECT_EQ(menu.BorderWidth, 1);
    EXPECT_EQ(menu.BorderColor, wxColour(192, 192, 192));
    EXPECT_TRUE(menu.HideOpacity);
    EXPECT_TRUE(menu.OuterHTMLOnly);
    EXPECT_FALSE(menu.UseDIV());

    const CObjectKind* kind = CObjectKindRegistry::Get().FindByToolID(16034);
    // Stops the test here on a null result, since the lines below dereference the pointer.
    ASSERT_NE(kind, nullptr);
    EXPECT_EQ(kind->ClassName, "CWebGoMenu");
    EXPECT_EQ(kind->TypeName, "QuickMenu");
    EXPECT_EQ(kind->ImageIndex, 26);
    // The caller owns the created object. The dynamic cast then proves that the registry built
    // this very class and not just some object.
    std::unique_ptr<CZelvanObject> made(CObjectKindRegistry::Get().CreateObject("CWebGoMenu"));
    EXPECT_NE(wxDynamicCast(made.get(), CWebGoMenu), nullptr);
}

// Builds the expected record from two parts, the base record as the program writes it and the
// menu's own values spelled out by hand. Only the second part is pinned to literal bytes, so a
// change in the base record alone does not break this test.
TEST(WebGoMenu, RecordBytesSecondCopiesAndCraftedRecords)
{
    CWebGoMenu menu;
    FillGoMenu(menu);
    GoMenuBasePartOf basePart{menu};
    const ArchiveBytes::Bytes baseBytes = StoreRecord(basePart, BodyVersionCurrent);
    ArchiveBytes::Bytes expected = baseBytes;
    ArchiveBytes::Append(expected, GoMenuItems(wxColour(4, 5, 6)).Get());
    const ArchiveBytes::Bytes written = StoreRecord(menu, BodyVersionCurrent);
    EXPECT_EQ(written, expected);

    CWebGoMenu read;
    // An assertion and not an expectation, as comparing the fields of a record that failed to load
    // would only add noise.
    ASSERT_TRUE(LoadRecord(written, read, BodyVersionCurrent));
    EXPECT_EQ(read.items, menu.items);
    EXPECT_FALSE(read.showButton);
    EXPECT_EQ(read.buttonText, "Jump");
    EXPECT_EQ(read.initialText, "Pick");
    EXPECT_EQ(read.fontName, "Verdana");
    EXPECT_EQ(read.fontSize, 12);
    EXPECT_TRUE(read.bold && !read.italic && read.underline);
    EXPECT_EQ(read.TextColor, wxColour(1, 2, 3));
    EXPECT_EQ(read.BorderWidth, 2);
    EXPECT_EQ(read.BorderColor, wxColour(7, 8, 9));
    // Storing the loaded menu again has to give the same bytes. This also covers stored values
    // that have no comparison of their own above, such as the background colour.
    EXPECT_EQ(StoreRecord(read, BodyVersionCurrent), written);

    // The base record says one background colour, the menu's own copy
    // another: the second copy wins.
    {
        // The bytes in front still hold 4, 5, 6 from FillGoMenu. Only the appended part says 40,
        // 50, 60, so the result shows which of the two is applied last.
        ArchiveBytes::Bytes crafted = baseBytes;
        ArchiveBytes::Append(crafted, GoMenuItems(wxColour(40, 50, 60)).Get());
        CWebGoMenu second;
        ASSERT_TRUE(LoadRecord(crafted, second, BodyVersionCurrent));
        EXPECT_EQ(second.BackgroundColor, wxColour(40, 50, 60));
    }

    // Cut anywhere in the menu's part: refused.
    for (size_t cut : {written.size() - 1, baseBytes.size() + 3, baseBytes.size() + 20})
    {
        // Names the cut in a failure message. The three cuts drop the very last byte and stop 3
        // and 20 bytes into the menu's part, so both an almost complete record and one broken off
        // early are tried.
        SCOPED_TRACE(cut);
        CWebGoMenu broken;
        EXPECT_FALSE(LoadRecord(ArchiveBytes::Bytes(written.begin(), written.begin() + cut), broken,
                                BodyVersionCurrent));
    }
    // An item count far beyond the file, and a negative one: refused with
    // nothing reserved on their strength.
    for (int count : {0x7fffffff, -1, 3})
    {
        SCOPED_TRACE(count);
        // The crafted record is the base part, a false count, and then the original bytes from
        // behind the true count. The true count's size is measured by writing one, so the splice
        // does not depend on how many bytes an integer takes.
        ArchiveBytes::Bytes crafted = baseBytes;
        ArchiveBytes::Append(crafted, ItemBytes().Int(count).Get());
        crafted.insert(crafted.end(), written.begin() + baseBytes.size() + ItemBytes().Int(2).Get().size(),
                       written.end());
        CWebGoMenu broken;
        // With a count of 3 the file holds only two items, so the bytes of the settings behind
        // them are read as the third and the rest no longer lines up.
        EXPECT_FALSE(LoadRecord(crafted, broken, BodyVersionCurrent));
        // The largest count tried is over two thousand million, so a list of at most three entries
        // shows that the number was not taken at its word.
        EXPECT_LE(broken.items.GetCount(), 3u);
    }
}

// Covers access to single fields inside the item strings, the search for popup links, and copying.
// The items have one, two and five fields on purpose, since short ones have to be readable and
// writable too.
TEST(WebGoMenu, LinksCopiesAndShortRecords)
{
    GoMenuOnPage site;
    CWebGoMenu& menu = *site.menu;
    menu.items.Add("Solo");
    menu.items.Add("T|u");
    menu.items.Add("A \\| B|old.html|_top|img0001.png|Tip");
    // Items are counted whether or not they have a link: "Solo" has none and still takes index 0.
    EXPECT_EQ(menu.GetURLCount(), 3);
    EXPECT_EQ(menu.GetURL(0), "") << "a missing field reads as empty";
    EXPECT_EQ(menu.GetURL(1), "u");
    EXPECT_EQ(menu.GetURL(7), "") << "an index out of range";

    // The bar in this address is also the field separator. SetURL has to escape it when storing
    // and GetURL has to undo that, or the address would break into two fields.
    wxString url = "new|page.html";
    menu.SetURL(2, url);
    EXPECT_EQ(menu.items[2], "A \\| B|new\\|page.html|_top|img0001.png|Tip") << "only the link changes";
    EXPECT_EQ(menu.GetURL(2), "new|page.html");
    menu.SetURL(0, url);
    // Writing a link into an item of one field fills it up to five, so the fields behind the link
    // exist but are empty.
    EXPECT_EQ(menu.items[0], "Solo|new\\|page.html|||");
    // With three items the valid indexes are 0 to 2, so -1 and 3 are the nearest ones outside.
    // Both calls have to leave the list as long as it was.
    menu.SetURL(-1, url);
    menu.SetURL(3, url);
    EXPECT_EQ(menu.GetURLCount(), 3);

    // None of the three links so far calls popupwnd, so the script is not asked for. One item that
    // does is enough to change the answer.
    EXPECT_FALSE(menu.IncludePopupScript());
    menu.items.Add("P|javascript:popupwnd('x.html','no','no','no','yes','yes','no','-1','-1','200','200')||");
    EXPECT_TRUE(menu.IncludePopupScript());
    CWebGoMenu empty;
    EXPECT_FALSE(empty.IncludePopupScript());

    // A copy keeps the source's id, name and group and every setting.
    FillGoMenu(menu);
    // FillGoMenu leaves the group and the style name alone, so they are set here to give the copy
    // something to prove.
    menu.GroupID = 4;
    menu.Style = "Field";
    const int id = menu.ObjectID;
    CZelvanObject* placed = menu.Clone(&site.doc, site.page);
    auto* copy = wxDynamicCast(placed, CWebGoMenu);
    ASSERT_NE(copy, nullptr);
    // The copy goes onto the same page as its source and still keeps the source's number, so
    // cloning by itself does not make the id unique.
    EXPECT_EQ(copy->ObjectID, id);
    EXPECT_EQ(copy->Name, "QuickMenu1");
    EXPECT_EQ(copy->GroupID, 4);
    EXPECT_EQ(copy->items, menu.items);
    EXPECT_EQ(copy->Style, "Field");
    EXPECT_FALSE(copy->showButton);
    EXPECT_EQ(copy->buttonText, "Jump");
    EXPECT_EQ(copy->initialText, "Pick");
    EXPECT_EQ(copy->fontName, "Verdana");
    EXPECT_EQ(copy->fontSize, 12);
    EXPECT_TRUE(copy->bold && copy->underline && !copy->italic);
    EXPECT_EQ(copy->BackgroundColor, wxColour(4, 5, 6));
}

// The list keeps one row of text (the combo box's rule) and room for the
// button; the items command takes one undo step on OK and none on Cancel.
TEST(WebGoMenu, SizeRulesAndItemsCommand)
{
    // The button width and the minimum height below come from measured text, which needs a
    // display.
    REQUIRE_DISPLAY();
    GoMenuOnPage site;
    CWebGoMenu& menu = *site.menu;
    CZelvanView view;
    const int buttonWidth = menu.GetButtonWidth();
    EXPECT_EQ(buttonWidth, ExpectedButtonWidth("Go", 1));
    // Makes sure that the width of 5 used further down really is narrower than the button.
    // Otherwise the narrowing check would prove nothing.
    EXPECT_GT(buttonWidth, 10);

    // A combo box with the menu's default font and border supplies the minimum height, so the test
    // follows the fonts of the machine and not a fixed number of pixels.
    CWebCombobox box;
    box.fontName = "Courier New";
    box.fontSize = 10;
    box.BorderStyle = 3;
    box.BorderWidth = 1;
    const int minimum = box.GetMinimumHeight();
    // A height of 3 is raised to the minimum, while position and width stay as asked.
    menu.MoveTo(wxRect(10, 20, 200, 3), &view);
    EXPECT_EQ(menu.Rect, wxRect(10, 20, 200, minimum));
    menu.MoveTo(wxRect(10, 20, 5, 40), &view);
    EXPECT_EQ(menu.Rect, wxRect(10, 20, buttonWidth, 40)) << "never narrower than the button";
    menu.MoveTo(wxRect(10, 20, 300, 60), &view);
    EXPECT_EQ(menu.Rect, wxRect(10, 20, 300, 60)) << "a larger box stays";

    // Without a button the width is 0, so not even the two borders are counted. With border 10 the
    // same caption gets 20 pixels added in place of 2.
    menu.showButton = false;
    EXPECT_EQ(menu.GetButtonWidth(), 0);
    menu.showButton = true;
    menu.BorderWidth = 10;
    EXPECT_EQ(menu.GetButtonWidth(), ExpectedButtonWidth("Go", 10)) << "twice the border";

    GoItemsDialogStandIn dialog;
    menu.items.Add("Old|old.html|||");
    // Clears the mark left by building the page, so that from here on a modified document can only
    // come from the items command. The undo count is taken as a baseline for the same reason.
    site.doc.Modify(false);
    const size_t steps = site.page->Page.UndoList.size();
    // Cancel: the dialog has to be shown the current list, and then list, modified mark and undo
    // steps all have to stay as they were.
    GoItemsDialogStandIn::answer = false;
    menu.OnEditProperties();
    EXPECT_EQ(GoItemsDialogStandIn::given, wxArrayString(1, wxString("Old|old.html|||")));
    EXPECT_EQ(menu.items.GetCount(), 1u);
    EXPECT_FALSE(site.doc.IsModified());
    EXPECT_EQ(site.page->Page.UndoList.size(), steps);
    GoItemsDialogStandIn::answer = true;
    menu.OnEditProperties();
    EXPECT_EQ(menu.items, wxArrayString(1, wxString("New|new.html|_top||")));
    EXPECT_TRUE(site.doc.IsModified());
    EXPECT_EQ(site.page->Page.UndoList.size(), steps + 1);
}

// Looks for dark pixels in chosen areas and does not compare whole pictures, since glyph shapes
// differ between machines.
TEST(WebGoMenu, CanvasPicture)
{
    REQUIRE_DISPLAY();
    auto paint = [](CWebGoMenu& m) { return PaintOnWhite(260, 60, [&](wxDC& dc) { m.Draw(&dc); }); };
    // Counts pixels whose three channels are all below 100. Text and arrow are dark enough for
    // that, while the white ground and the border of 192 are not. The right and bottom edges of
    // the area are excluded.
    auto inkIn = [](const wxImage& image, const wxRect& area) {
        int count = 0;
        for (int y = area.y; y < area.y + area.height; ++y)
            for (int x = area.x; x < area.x + area.width; ++x)
            {
                const wxColour c = PixelAt(image, x, y);
                if (c.Red() < 100 && c.Green() < 100 && c.Blue() < 100)
                    ++count;
            }
        return count;
    };
    CWebGoMenu menu(wxRect(10, 10, 220, 30));
    menu.initialText = "WWWW";
    const int buttonWidth = menu.GetButtonWidth();
    const wxImage picture = paint(menu);
    // Counted from the box's right edge at 230. For a button 40 wide this gives 189, and listRight
    // below gives 188, so the arrow is looked for from 168 up to 186, just left of the button.
    const int buttonLeft = 10 + 220 - buttonWidth - 1;
    // The x of 10 is the box's leftmost column and 25 is halfway down its height of 30, so the
    // sample lies on the left border, away from the corners.
    EXPECT_EQ(PixelAt(picture, 10, 25), wxColour(192, 192, 192)) << "the list's border";
    EXPECT_GT(inkIn(picture, wxRect(14, 13, 60, 24)), 10) << "the initial text";
    EXPECT_GT(inkIn(picture, wxRect(buttonLeft + 2, 12, buttonWidth - 4, 26)), 5) << "the Go caption";
    const int listRight = 10 + 220 - buttonWidth - 2;
    EXPECT_GT(inkIn(picture, wxRect(listRight - 20, 14, 18, 22)), 0) << "the drop arrow left of the button";

    menu.showButton = false;
    const wxImage plain = paint(menu);
    // The area runs from x 146 up to 196, where a button's caption could reach but neither the
    // initial text nor the arrow does. The arrow is then expected from 208 up to 226.
    EXPECT_EQ(inkIn(plain, wxRect(10 + 220 - 22 - 2 - 60, 12, 50, 26)), 0) << "no button";
    EXPECT_GT(inkIn(plain, wxRect(10 + 220 - 2 - 20, 14, 18, 22)), 0) << "the arrow at the right";

    // A font far too large is drawn safely.
    CWebGoMenu wild(wxRect(10, 10, 220, 30));
    // Close to the 32-bit limit of 2147483647, so scaling the size by as little as a tenth in int
    // arithmetic would overflow. The drawing only has to return, and its pixels are not compared.
    wild.fontSize = 2000000000;
    paint(wild);
}

// Compares the generated HTML as text, in stages that reuse one menu. Settings carry over from
// stage to stage unless a line resets them, so moving a block changes what the later ones see.
TEST(WebGoMenu, FormAsExactText)
{
    REQUIRE_DISPLAY();
    // Decides the folder for a file by its extension. The pdf link further down becomes ./files/
    // only because of this mapping.
    FileTypesScope types({"png|images", "pdf|files"});
    GoMenuOnPage site;
    CWebGoMenu& menu = *site.menu;
    const int id = menu.ObjectID;
    // The button's width depends on the machine's font, so the expected text is computed from it.
    // For a width of 40 in the box of 200, the list is 200 - 40 - 2 - 2 = 156 wide and the button
    // starts at 158. Both heights are 25 - 2 = 23.
    const int bw = menu.GetButtonWidth();
    // The size of 10 points is written as 13 pixels, as 10 * 96 / 72 is 13.33. No colours appear
    // here, because black text on white, the default, is left out of the style.
    const wxString look = "border:1px #C0C0C0 solid;font-family:'Courier New', monospace;font-size:13px;";
    const wxString form = wxString::Format("   <form name=\"GoMenuForm%d\" action=\"\">\r\n", id);

    // A new jump menu.
    const wxString fresh =
        "<div id=\"QuickMenu1\" style=\"position:absolute;left:10px;top:20px;width:200px;height:25px;"
        "z-index:$Z_INDEX$;\">\r\n" + form +
        wxString::Format("      <select name=\"GoMenu\" style=\"position:absolute;left:0px;top:0px;width:%dpx;"
                         "height:23px;",
                         200 - bw - 2 - 2) +
        look + "\">\r\n"
        "         <option selected>Select a link</option>\r\n"
        "      </select>\r\n" +
        wxString::Format("      <input type=\"button\" value=\"Go\" style=\"position:absolute;left:%dpx;top:0px;"
                         "width:%dpx;height:23px;border:1px #C0C0C0 solid;",
                         200 - bw - 2, bw) +
        look + "\" onclick=\"OnGoMenuFormLink(this.form.GoMenu)\">\r\n"
        "   </form>\r\n"
        "</div>";
    EXPECT_EQ(menu.GetHTMLCode(false), fresh);

    // Items: an empty target is "_self", a link's text encoded, hostile
    // targets and addresses stay inside their attributes.
    menu.items.Add("Home &amp; <b>|index.html|||");
    menu.items.Add("Out|http://example.com/?a=1&b=\"2\"|\"><script>alert(1)</script>||");
    menu.items.Add("Solo");
    // The linked file is there: a missing one leaves its address out.
    const wxString docFolder = wxFileName::CreateTempFileName("gomenudoc");
    // CreateTempFileName also creates a file of that name, which has to go before a folder can
    // take its place.
    wxRemoveFile(docFolder);
    ASSERT_TRUE(wxFileName::Mkdir(docFolder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    ASSERT_TRUE(wxFile().Create(docFolder + "/my doc.pdf", true));
    // Removes the folder in its destructor, so it also goes when a later assertion returns from
    // the test.
    struct RemoveFolder
    {
        wxString path;
        ~RemoveFolder() { wxFileName::Rmdir(path, wxPATH_RMDIR_RECURSIVE); }
    } removeDocFolder{docFolder};
    menu.items.Add("Doc|file://" + docFolder + "/my doc.pdf|_blank||");
    // An entity already in a caption is encoded once more, so "&amp;" becomes "&amp;amp;" and the
    // browser shows what was typed. The linked file's folder gives way to ./files/ and the space
    // in its name becomes %20.
    const wxString options =
        "         <option class=\"_self\" value=\"index.html\">Home &amp;amp; &lt;b&gt;</option>\r\n"
        "         <option class=\"&quot;&gt;&lt;script&gt;alert(1)&lt;/script&gt;\" "
        "value=\"http://example.com/?a=1&amp;b=&quot;2&quot;\">Out</option>\r\n"
        "         <option class=\"_self\" value=\"\">Solo</option>\r\n"
        "         <option class=\"_blank\" value=\"./files/my%20doc.pdf\">Doc</option>\r\n";
    // The search text runs from the initial entry to the closing tag, so an extra, lost or
    // reordered option makes it fail as well.
    EXPECT_NE(menu.GetHTMLCode(false).Find("         <option selected>Select a link</option>\r\n" + options +
                                           "      </select>\r\n"),
              wxNOT_FOUND)
        << menu.GetHTMLCode(false);

    // Button off: the list opens its entry itself, takes the button's width
    // and starts on an entry of its own even without initial text; hidden;
    // custom HTML around and in the div, not in the inner form.
    menu.items.Clear();
    menu.showButton = false;
    menu.initialText.clear();
    menu.Visible = false;
    menu.BeforeTagHTML = "<!--before-->";
    menu.AfterTagHTML = "<!--after-->";
    menu.CustomStyleHTML = "opacity:0.5;";
    // With no button to make room for, the list's width is 200 - 2 - 2 = 196, and the onchange
    // handler does the work of the button's onclick.
    const wxString off =
        "<!--before--><div id=\"QuickMenu1\" style=\"position:absolute;left:10px;top:20px;width:200px;height:25px;"
        "visibility:hidden;z-index:$Z_INDEX$;"
        "opacity:0.5;\">\r\n" + form +
        "      <select name=\"GoMenu\" onchange=\"OnGoMenuFormLink(this)\" style=\"position:absolute;left:0px;"
        "top:0px;width:196px;height:23px;" + look + "\">\r\n"
        "         <option selected></option>\r\n"
        "      </select>\r\n"
        "   </form>\r\n"
        "</div><!--after-->";
    EXPECT_EQ(menu.GetHTMLCode(false), off);
    const wxString inner = menu.GetHTMLCode(true);
    EXPECT_EQ(inner.Find("before"), wxNOT_FOUND);
    EXPECT_EQ(inner.Find("after"), wxNOT_FOUND);
    EXPECT_EQ(inner.Find("opacity"), wxNOT_FOUND);

    // Button on and no initial text: no preselected entry.
    menu.showButton = true;
    menu.items.Add("First|a.html|||");
    const wxString noInitial = menu.GetHTMLCode(false);
    EXPECT_EQ(noInitial.Find("<option selected>"), wxNOT_FOUND);
    // The search text starts with the end of the select tag, so it proves that the first item
    // follows directly with nothing in between.
    EXPECT_NE(noInitial.Find("\">\r\n         <option class=\"_self\" value=\"a.html\">First</option>"), wxNOT_FOUND);

    // A style name: classes instead of inline looks; the widths still
    // count the border twice.
    menu.Visible = true;
    menu.BeforeTagHTML.clear();
    menu.AfterTagHTML.clear();
    menu.CustomStyleHTML.clear();
    // The quotes check that the name is encoded inside the class attribute of the list and of the
    // button.
    menu.Style = "Nav \"x\"";
    const wxString styled = menu.GetHTMLCode(false);
    EXPECT_NE(styled.Find("<select name=\"GoMenu\" class=\"Nav &quot;x&quot;\" style=\"position:absolute;left:0px;"
                          "top:0px;width:"),
              wxNOT_FOUND)
        << styled;
    EXPECT_EQ(styled.Find("border:"), wxNOT_FOUND);
    EXPECT_EQ(styled.Find("font-family"), wxNOT_FOUND);
    EXPECT_NE(styled.Find("px;\" class=\"Nav &quot;x&quot;\" onclick="), wxNOT_FOUND) << styled;

    // Colours and backgrounds in the style text.
    menu.Style.clear();
    menu.TextColor = wxColour(255, 0, 0);
    menu.BackgroundColor = wxColour(0, 0, 255);
    // The colours are written now because they differ from the default, and they stand between the
    // border and the font.
    EXPECT_NE(menu.GetHTMLCode(false).Find("border:1px #C0C0C0 solid;background-color:#0000FF;color:#FF0000;"),
              wxNOT_FOUND);
    menu.BackgroundMode = 2;
    menu.BackgroundImage = "/tmp/pics/back one.png";
    // In this mode the colour directly follows the transparent background, so the remembered
    // picture is not written although it is set.
    EXPECT_NE(menu.GetHTMLCode(false).Find("solid;background-color:transparent;color:"), wxNOT_FOUND);
    menu.BackgroundMode = 0;
    menu.Repeat = 3;
    menu.HorizontalAlignment = 2;
    menu.VerticalAlignment = 1;
    // A local picture is reduced to its file name under images/. Repeat 3 gives no-repeat,
    // horizontal 2 gives right and vertical 1 gives center.
    EXPECT_NE(menu.GetHTMLCode(false).Find("solid;background-image:url(images/back%20one.png);background-repeat:no-repeat;"
                                           "background-position:right center;color:"),
              wxNOT_FOUND)
        << "solid mode with a remembered picture writes the picture";
    // A web address keeps its full path, unlike the local file above. Only the quote is encoded,
    // since it would otherwise end the style attribute.
    menu.BackgroundImage = "https://example.com/a\"b.png";
    EXPECT_NE(menu.GetHTMLCode(false).Find("background-image:url(https://example.com/a%22b.png)"), wxNOT_FOUND)
        << "an https address is a web address";
}

// Runs the copying step on real files in a temporary folder and checks both its result and what
// arrives in the output.
TEST(WebGoMenu, FilesForPublishing)
{
    const wxString root = wxFileName::CreateTempFileName("gomenu");
    wxRemoveFile(root);
    ASSERT_TRUE(wxFileName::Mkdir(root, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    const wxString source = root + "/source";
    const wxString output = root + "/out";
    ASSERT_TRUE(wxFileName::Mkdir(source, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    ASSERT_TRUE(wxFileName::Mkdir(output, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    {
        // The inner block closes both files, so their contents are on disk before the menu copies
        // them.
        wxFile file(source + "/doc.pdf", wxFile::write);
        file.Write("pdf");
        wxFile picture(source + "/back.png", wxFile::write);
        picture.Write("png");
    }
    FileTypesScope types({"png|images", "pdf|files"});
    CWebGoMenu menu;
    wxString folder = output;
    menu.items.Add("Doc|file://" + source + "/doc.pdf|||");
    EXPECT_TRUE(menu.CopyObjectSpecificFiles(folder, true));
    EXPECT_TRUE(wxFileExists(output + "/files/doc.pdf"));
    menu.BackgroundImage = source + "/back.png";
    EXPECT_TRUE(menu.CopyObjectSpecificFiles(folder, false));
    EXPECT_TRUE(wxFileExists(output + "/images/back.png"));
    menu.BackgroundImage = source + "/missing.png";
    EXPECT_FALSE(menu.CopyObjectSpecificFiles(folder, false)) << "a picture that cannot be copied";
    // A picture on the web has nothing to copy, so it counts as success.
    menu.BackgroundImage = "https://example.com/back.png";
    EXPECT_TRUE(menu.CopyObjectSpecificFiles(folder, false));
    // A link to a file that is gone fails the menu; the other links' files
    // are still copied.
    wxRemoveFile(output + "/files/doc.pdf");
    // The earlier copy of doc.pdf was removed and the broken link goes in front of the good one.
    // Finding doc.pdf again afterwards therefore proves that copying went on after the failure.
    menu.items.Insert("Gone|file://" + source + "/gone.pdf|||", 0);
    {
        // Keeps the log messages of the expected failure out of the test's output while this block
        // runs.
        wxLogNull quiet;
        EXPECT_FALSE(menu.CopyObjectSpecificFiles(folder, false));
    }
    EXPECT_TRUE(wxFileExists(output + "/files/doc.pdf"));
    EXPECT_FALSE(wxFileExists(output + "/files/gone.pdf"));
    // The entry whose file is gone stays, with an empty value that opens
    // nothing; the other opens its file.
    menu.initialText = "Go";
    menu.showButton = false;
    const wxString html = menu.GetHTMLCode(true);
    // Cuts off everything before the first option, so the comparison covers the entries and the
    // closing tags but not the form's id or the styles.
    const wxString list = html.Mid(html.Find("         <option selected>"));
    EXPECT_EQ(list, "         <option selected>Go</option>\r\n"
                    "         <option class=\"_self\" value=\"\">Gone</option>\r\n"
                    "         <option class=\"_self\" value=\"./files/doc.pdf\">Doc</option>\r\n"
                    "      </select>\r\n"
                    "   </form>\r\n"
                    "</div>");
    wxFileName::Rmdir(root, wxPATH_RMDIR_RECURSIVE);
}
