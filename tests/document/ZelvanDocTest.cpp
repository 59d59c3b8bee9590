// The site document: defaults, styles and custom colours, file names
// relative to the project, the object registry and master pages, and the
// application settings the document reads.

#include "DocTestSupport.h"
#include "support/GrowthCheck.h"
#include "support/TestSupport.h"

#include "app/ZelvanApp.h"
#include "document/ZelvanPage.h"
#include "foundation/wxSerialize.h"
#include "objects/containers/WebEmbeddedPage.h"
#include "objects/forms/WebForm.h"

#include <wx/colourdata.h>
#include <wx/filename.h>
#include <wx/mstream.h>

#include <algorithm>

// Checks a document that no project was loaded into, so each value is what construction leaves
// behind. A changed default shows up here first.
TEST(ZelvanDoc, Defaults)
{
    CZelvanDoc doc;
    EXPECT_EQ(doc.EmbeddedPageItem, nullptr);
    EXPECT_TRUE(doc.PageItems.empty());
    EXPECT_EQ(doc.ImageCounter, 0);
    EXPECT_EQ(doc.BodyVersion, 168);
    EXPECT_EQ(doc.LoadedVersion, 168);
    EXPECT_TRUE(doc.HyperLinkStyles.IsEmpty());
    EXPECT_EQ(doc.PublishScope, 0);
    EXPECT_TRUE(doc.PublishLocation.empty());
    EXPECT_TRUE(doc.SiteURL.StartsWith("http://"));
    EXPECT_FALSE(doc.SiteMapEnabled);
    EXPECT_EQ(doc.ReservedNumber1, 5);
    EXPECT_EQ(doc.ReservedNumber2, 4);
    EXPECT_EQ(doc.ReservedNumber3, 1);
    EXPECT_EQ(doc.SearchIndexFileName, "searchindex.js");
    EXPECT_TRUE(doc.ProjectPath.empty());
    EXPECT_FALSE(doc.ObjectsMoved);
    EXPECT_FALSE(doc.TemporaryDocument);
    // The starting colours are a ramp of greys: entry 0 is black, entry 1 is 16, 16, 16, and entry
    // 15 is 240, 240, 240. All sixteen differ, which the test of AddCustomColor needs to tell the
    // entries apart.
    for (int n = 0; n < 16; ++n)
        EXPECT_EQ(doc.CustomColors[n], wxColour(16 * n, 16 * n, 16 * n)) << n;
}

// Compares the built-in styles with a table, row by row. The row number is both the index in
// Styles and, plus one, the value of Reserved.
TEST(ZelvanDoc, SevenDefaultTextStyles)
{
    struct Expected
    {
        const char* name;
        const char* selector;
        const char* font;
        const char* size;
        const char* bold;
        const char* italic;
        wxColour color;
        const char* spacing;
        const char* custom;
    };
    // The order of the rows counts: row i is held against Styles[i], and Reserved must be i + 1,
    // so CustomStyle at index 6 has Reserved 7. A style inserted in the middle shifts the numbers
    // of those after it.
    const Expected expected[] = {
        {"Heading 1", "h1", "Arial", "24", "True", "", *wxBLACK, "0", "display: inline;"},
        {"Heading 2", "h2", "Arial", "20", "True", "", *wxBLACK, "0", "display: inline;"},
        {"Heading 3", "h3", "Arial", "18", "", "", *wxBLACK, "0", "display: inline;"},
        {"Heading 4", "h4", "Arial", "16", "", "True", *wxBLACK, "0", "display: inline;"},
        {"Heading 5", "h5", "Arial", "14", "", "", *wxBLACK, "0", "display: inline;"},
        {"Heading 6", "h6", "Arial", "12", "", "", *wxBLACK, "0", "display: inline;"},
        {"CustomStyle", "", "Courier New", "12", "True", "", wxColour(0, 0, 128), "", ""},
    };
    CZelvanDoc doc;
    // A default-constructed record serves as the yardstick for the fields that the table does not
    // list.
    const CStyle plain;
    // Fatal on purpose, because the loop indexes Styles up to 6 and must not run past a shorter
    // list.
    ASSERT_EQ(doc.Styles.GetCount(), 7u);
    for (size_t i = 0; i < 7; ++i)
    {
        SCOPED_TRACE(expected[i].name);
        const CStyle& style = doc.Styles[i];
        EXPECT_EQ(style.Name, expected[i].name);
        EXPECT_EQ(style.Reserved, static_cast<int>(i) + 1);
        EXPECT_EQ(style.Selector, expected[i].selector);
        EXPECT_EQ(style.FontName, expected[i].font);
        EXPECT_EQ(style.FontSize, expected[i].size);
        EXPECT_EQ(style.Bold, expected[i].bold);
        EXPECT_EQ(style.Italic, expected[i].italic);
        EXPECT_EQ(style.TextColor, expected[i].color);
        // The eight margins and paddings of a style share one expected text: "0" for the headings
        // and an empty text for CustomStyle.
        for (const wxString* field : {&style.MarginLeft, &style.MarginTop, &style.MarginBottom, &style.MarginRight,
                                      &style.PaddingLeft, &style.PaddingTop, &style.PaddingBottom,
                                      &style.PaddingRight})
            EXPECT_EQ(*field, expected[i].spacing);
        EXPECT_EQ(style.CustomStyles, expected[i].custom);
        // Everything else at the record's defaults.
        EXPECT_EQ(style.Underline, plain.Underline);
        EXPECT_EQ(style.StrikeOut, plain.StrikeOut);
        EXPECT_EQ(style.BorderStyle, plain.BorderStyle);
        // Just whether a background colour is set is compared, not the colour itself.
        EXPECT_EQ(style.BackgroundColor.IsOk(), plain.BackgroundColor.IsOk());
        EXPECT_EQ(style.BackgroundImage, plain.BackgroundImage);
    }
}

TEST(ZelvanDoc, FindStyleIgnoresCase)
{
    CZelvanDoc doc;
    CStyle* style = doc.FindStyle("heading 1");
    ASSERT_NE(style, nullptr);
    // Comparing addresses shows that FindStyle returns the document's own record and not a copy,
    // so a change made through the pointer changes the document.
    EXPECT_EQ(style, &doc.Styles[0]);
    EXPECT_EQ(doc.FindStyle("CUSTOMSTYLE"), &doc.Styles[6]);
    // The whole name has to match: "Heading" begins six of the style names and still finds
    // nothing.
    EXPECT_EQ(doc.FindStyle("Heading"), nullptr);
}

TEST(ZelvanDoc, AddCustomColorMovesTheColourToTheFront)
{
    CZelvanDoc doc;
    // This has to be a copy of the list, since the expected values are read from it after the
    // document's own list has changed.
    const auto greys = doc.CustomColors;

    // Already at entry 5: entries 0 to 4 move down, 6 to 15 stay.
    doc.AddCustomColor(greys[5]);
    // The greys 0, 16, 32, 48, 64, 80, 96 and so on become 80, 0, 16, 32, 48, 64, 96: the colour
    // is moved, not repeated.
    EXPECT_EQ(doc.CustomColors[0], greys[5]);
    for (int n = 1; n <= 5; ++n)
        EXPECT_EQ(doc.CustomColors[n], greys[n - 1]) << n;
    for (int n = 6; n < 16; ++n)
        EXPECT_EQ(doc.CustomColors[n], greys[n]) << n;

    // Already first: nothing moves.
    const auto before = doc.CustomColors;
    doc.AddCustomColor(before[0]);
    EXPECT_EQ(doc.CustomColors, before);

    // New: every entry moves down, the last drops out.
    doc.AddCustomColor(wxColour(1, 2, 3));
    EXPECT_EQ(doc.CustomColors[0], wxColour(1, 2, 3));
    for (int n = 1; n < 16; ++n)
        EXPECT_EQ(doc.CustomColors[n], before[n - 1]) << n;

    // The same order must reach the toolkit's colour data, entry for entry.
    wxColourData data;
    doc.GetCustomColors(data);
    for (int n = 0; n < 16; ++n)
        EXPECT_EQ(data.GetCustomColour(n), doc.CustomColors[n]) << n;
}

TEST(ZelvanDoc, FileNamesRelativeToTheProject)
{
    CZelvanDoc doc;
    // The project path names a file, so names are relative to its folder, /a, and not to the path
    // itself.
    doc.ProjectPath = "/a/site.zlv";

    struct Case
    {
        wxString memory;   // full path in memory
        wxString stored;   // as the record holds it
    };
    // Besides names below the project folder, the rows cover a file outside it, which climbs with
    // "..", web addresses, which stay as they are whatever the case of the scheme, and an empty
    // name, which stays empty.
    const Case cases[] = {
        {"/a/img/x.png", "img/x.png"},
        {"/a/site/pic.jpg", "site/pic.jpg"},
        {"/b/y.png", "../b/y.png"},
        {"http://example.com/x.png", "http://example.com/x.png"},
        {"HTTPS://example.com/y.png", "HTTPS://example.com/y.png"},
        {"", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.memory);
        EXPECT_EQ(doc.GetRelativePath(c.memory), c.stored);

        // SerializeFileName works in both directions, decided by the archive: an archive on an
        // output stream writes the relative name, and one on an input stream reads it back as a
        // full path. The inner block ends the writing archive before its bytes are read.
        wxMemoryOutputStream out;
        {
            wxSerialize archive(out);
            wxString path = c.memory;
            EXPECT_TRUE(doc.SerializeFileName(archive, path));
        }
        // Reading the plain string shows what was stored, before SerializeFileName turns it back
        // into a full path.
        wxMemoryInputStream in(out);
        wxSerialize reader(in);
        wxString stored;
        ASSERT_TRUE(reader.ReadString(stored));
        EXPECT_EQ(stored, c.stored);

        // A second stream over the same bytes starts again at the beginning, as the first one has
        // already been read.
        wxMemoryInputStream again(out);
        wxSerialize archive(again);
        // The starting text proves that reading replaces the name even when the stored one is
        // empty.
        wxString path = "unchanged";
        EXPECT_TRUE(doc.SerializeFileName(archive, path));
        EXPECT_EQ(path, c.memory);
    }

    // Backslashes written by another system read as slashes.
    wxMemoryOutputStream out;
    {
        wxSerialize archive(out);
        // WriteString is used directly so that the backslashes reach the stream without passing
        // through SerializeFileName.
        archive.WriteString("img\\sub\\x.png");
    }
    wxMemoryInputStream in(out);
    wxSerialize archive(in);
    wxString path;
    EXPECT_TRUE(doc.SerializeFileName(archive, path));
    EXPECT_EQ(path, "/a/img/sub/x.png");

    // The name is joined to /a and then folded: /a/img/../x.png becomes /a/x.png.
    EXPECT_EQ(doc.GetAbsolutePath("img/../x.png"), "/a/x.png");

    // Without a project file, full paths are kept.
    CZelvanDoc unsaved;
    EXPECT_EQ(unsaved.GetRelativePath("/home/me/pics/a.png"), "/home/me/pics/a.png");
    EXPECT_EQ(unsaved.GetAbsolutePath("/home/me/pics/a.png"), "/home/me/pics/a.png");
    // A full path is not joined to the project folder, but its "." part is still removed.
    EXPECT_EQ(doc.GetAbsolutePath("/c/./d.png"), "/c/d.png");
    // An empty name must not turn into the project folder.
    EXPECT_EQ(doc.GetAbsolutePath(""), "");
}

namespace
{
// A document with one page node "index" for the registry tests.
struct RegistryFixture : ::testing::Test
{
    // Adds the page at the top level (-1 as the parent) and then clears the modified flag, so that
    // a test which finds it set knows that its own calls did so.
    RegistryFixture()
    {
        wxString name = "index";
        doc.AddPage(name, -1);
        item = doc.PageItems[0];
        doc.Modify(false);
    }

    // Puts a new object on the page through Add, which fills in its ID, name, document and page.
    // The tests do not delete objects left on the page; one taken off with Remove is the caller's
    // to delete.
    CDocTestObject* AddText()
    {
        auto* object = new CDocTestObject(wxRect(0, 0, 10, 10));
        doc.Add(item, object);
        return object;
    }

    // Members are built in this order and destroyed in reverse, so kinds exists before the
    // document and outlives it.
    DocTestKinds kinds;
    CZelvanDoc doc;
    // Points at a node held by doc, so it is not deleted here.
    CZelvanPageItem* item = nullptr;
};
} // namespace

using ZelvanDocRegistry = RegistryFixture;

TEST_F(ZelvanDocRegistry, AddGivesTheSmallestFreeIdAndAUniqueName)
{
    CDocTestObject* first = AddText();
    CDocTestObject* second = AddText();
    CDocTestObject* third = AddText();
    // IDs count from 0 while the numbers in names count from 1, so the object with ID 2 is called
    // Text3.
    EXPECT_EQ(first->ObjectID, 0);
    EXPECT_EQ(second->ObjectID, 1);
    EXPECT_EQ(third->ObjectID, 2);
    EXPECT_EQ(first->Name, "Text1");
    EXPECT_EQ(third->Name, "Text3");
    EXPECT_EQ(first->Document, &doc);
    EXPECT_EQ(first->PageItem, item);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_TRUE(item->Page.HtmlModified);
    ASSERT_EQ(item->Page.Objects.size(), 3u);
    EXPECT_EQ(item->Page.Objects.back(), third); // on top

    EXPECT_EQ(AddText()->ObjectID, 3);
    // Removing the object with ID 1 leaves a gap in 0, 1, 2, 3. The next add fills both gaps, ID 1
    // and the name Text2, instead of going on with 4 and Text5.
    ASSERT_TRUE(doc.Remove(item, second));
    delete second;
    CDocTestObject* next = AddText();
    EXPECT_EQ(next->ObjectID, 1);
    EXPECT_EQ(next->Name, "Text2");
}

TEST_F(ZelvanDocRegistry, UniqueNamesCountCase)
{
    AddText()->Name = "Text1";
    AddText()->Name = "Text2";
    // The name is changed after Add has given one, so the search has to look at the names the
    // objects hold now. As "text3" differs from "Text3" in case, the latter counts as free.
    AddText()->Name = "text3";
    EXPECT_EQ(doc.GetUniqueID(item, "Text"), "Text3");
    // Each prefix is numbered by itself: the Text objects do not push Image beyond 1.
    EXPECT_EQ(doc.GetUniqueID(item, "Image"), "Image1");
}

TEST_F(ZelvanDocRegistry, UniqueNamesWithThePageName)
{
    REQUIRE_DISPLAY(); // the setting lives on the application object
    SettingsScope settings;
    settings.SetIncludePageNameInID(true);
    EXPECT_EQ(AddText()->Name, "indexText1");
    EXPECT_EQ(AddText()->Name, "indexText2");

    // While a master page's objects are generated, its name is used.
    CZelvanPageItem master;
    master.Name = "master";
    // The document belongs to the fixture and outlives this local node, so the pointer has to be
    // cleared again before the test ends.
    doc.EmbeddedPageItem = &master;
    // The page passed in holds indexText1 and indexText2. With the other prefix neither matches,
    // so the number starts again at 1.
    EXPECT_EQ(doc.GetUniqueID(item, "Text"), "masterText1");
    doc.EmbeddedPageItem = nullptr;
}

TEST_F(ZelvanDocRegistry, GroupIdsAndLookups)
{
    CDocTestObject* a = AddText();
    CDocTestObject* b = AddText();
    // Newly added objects belong to no group, so group 0 is still free although the page has two
    // objects.
    EXPECT_EQ(doc.GetUniqueGroupID(item), 0);
    a->GroupID = 0;
    b->GroupID = 2;
    // Groups 0 and 2 are taken, and the gap is used before 3.
    EXPECT_EQ(doc.GetUniqueGroupID(item), 1);
    EXPECT_EQ(doc.GetObjectFromID(item, b->ObjectID), b);
    EXPECT_EQ(doc.GetObjectFromID(item, 42), nullptr);
}

TEST_F(ZelvanDocRegistry, FreeNumbersIgnoreNegativeAndFarValues)
{
    CDocTestObject* a = AddText();
    CDocTestObject* b = AddText();
    // IDs are written directly here to get values that Add would not give. The search must neither
    // trip over a negative ID nor let its work or memory grow with the largest one.
    a->ObjectID = -5;
    b->ObjectID = 2000000000;
    EXPECT_EQ(doc.GetUniqueID(item), 0);
    a->GroupID = -1;
    b->GroupID = 0;
    // The -1 counts as no group, so just 0 is taken and 1 comes next.
    EXPECT_EQ(doc.GetUniqueGroupID(item), 1);
}

// Each add looks at the page once: thousands of objects (an imported page,
// a large paste) are added in linear time per object. An add to a page of
// twice the objects takes about twice the time (one that searched the page
// once per name tried would take four times). The pages are small enough
// for the processor's caches to hold either, so that only the work done per
// add counts; the objects a measured batch adds are taken off again, so
// that the two pages keep their sizes.
TEST_F(ZelvanDocRegistry, ManyAddsStayFast)
{
    wxString bigName = "big";
    // AddPage returns the ID of the new page, and FindPageID turns it into the node.
    CZelvanPageItem* big = doc.FindPageID(doc.AddPage(bigName, -1));
    ASSERT_NE(big, nullptr);
    const auto addTo = [this](CZelvanPageItem* page) {
        auto* object = new CDocTestObject(wxRect(0, 0, 10, 10));
        doc.Add(page, object);
        return object;
    };
    while (item->Page.Objects.size() < 400)
        addTo(item);
    while (big->Page.Objects.size() < 800)
        addTo(big);
    const GrowthTimes times = MeasureGrowth([&](bool twice) {
        CZelvanPageItem* page = twice ? big : item;
        std::vector<CZelvanObject*> added;
        // Just the forty adds lie inside the timed part; taking the objects off and deleting them
        // comes after it.
        const double seconds = ThreadSecondsOf([&] {
            for (int i = 0; i < 40; ++i)
                added.push_back(addTo(page));
        });
        for (CZelvanObject* object : added)
        {
            // The object has to leave the page before it is deleted, or the page would keep a
            // dangling pointer.
            doc.Remove(page, object);
            delete object;
        }
        return seconds;
    }, 7, 3.0);
    EXPECT_GROWTH_WITHIN_BOUND(times) << " (adds to 400 and to 800 objects)";
    EXPECT_EQ(item->Page.Objects.size(), 400u);
    EXPECT_EQ(big->Page.Objects.size(), 800u);

    // The measured batches gave back the IDs and names they took, so this run goes on from 400
    // objects without gaps. The last of 3000 objects therefore has ID 2999 and the name Text3000.
    while (item->Page.Objects.size() < 3000)
        AddText();
    EXPECT_EQ(item->Page.Objects.back()->ObjectID, 2999);
    EXPECT_EQ(item->Page.Objects.back()->Name, "Text3000");
}

TEST_F(ZelvanDocRegistry, TransparentObjectTakesThePageColour)
{
    item->Page.BackgroundColor = wxColour(10, 20, 30);
    auto* object = new CDocTestObject(wxRect(0, 0, 5, 5));
    // The mode is set before Add, because it is during Add that the object receives the page's
    // colour.
    object->BackgroundMode = 2;
    doc.Add(item, object);
    EXPECT_EQ(object->Fill, wxColour(10, 20, 30));

    auto* solid = new CDocTestObject(wxRect(0, 0, 5, 5));
    doc.Add(item, solid);
    // An object left at its default mode receives no colour, so its fill stays unset.
    EXPECT_FALSE(solid->Fill.IsOk());
}

TEST_F(ZelvanDocRegistry, RemoveKeepsTheObjectAlive)
{
    CDocTestObject* object = AddText();
    doc.Modify(false);
    // A null object is refused, and the refusal must not mark the site as modified.
    EXPECT_FALSE(doc.Remove(item, nullptr));
    EXPECT_FALSE(doc.IsModified());

    EXPECT_TRUE(doc.Remove(item, object));
    EXPECT_TRUE(item->Page.Objects.empty());
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(object->Name, "Text1"); // still alive: the caller owns it

    // Not on the page: nothing changed, and a saved site stays saved.
    doc.Modify(false);
    EXPECT_FALSE(doc.Remove(item, object));
    EXPECT_FALSE(doc.IsModified());
    delete object;
}

TEST_F(ZelvanDocRegistry, ObjectAtFindsAFormFieldBeforeItsForm)
{
    // Bottom to top: a plain object, a field of the form, the form above it.
    CDocTestObject* under = AddText();
    under->Rect = wxRect(0, 0, 300, 300);
    CDocTestObject* field = AddText();
    field->Rect = wxRect(20, 20, 50, 20);
    auto* form = new CWebForm(wxRect(10, 10, 200, 200));
    doc.Add(item, form);
    // The link uses the form's ID, which exists only after Add has given it, so this line has to
    // follow the add.
    field->ContainerID = form->ObjectID;

    // The point lies in all three rectangles and the form is topmost, yet the field wins because
    // it belongs to that form. Going by stacking order alone would make fields below their form
    // impossible to pick.
    EXPECT_EQ(doc.ObjectAt(item, wxPoint(30, 25)), field);
    EXPECT_EQ(doc.ObjectAt(item, wxPoint(100, 100)), form);
    // The form ends at 209 in both directions, so 250, 250 falls through to the plain object,
    // which reaches 299.
    EXPECT_EQ(doc.ObjectAt(item, wxPoint(250, 250)), under);
    EXPECT_EQ(doc.ObjectAt(item, wxPoint(400, 400)), nullptr);

    // A hidden object is passed over.
    CDocTestObject* top = AddText();
    top->Rect = wxRect(240, 240, 20, 20);
    EXPECT_EQ(doc.ObjectAt(item, wxPoint(250, 250)), top);
    top->Visible = false;
    EXPECT_EQ(doc.ObjectAt(item, wxPoint(250, 250)), under);
}

TEST_F(ZelvanDocRegistry, MasterPages)
{
    wxString masterName = "master";
    CZelvanPageItem* master = doc.FindPageID(doc.AddPage(masterName, -1));
    wxString folderName = "folder";
    const int folder = doc.AddFolder(folderName, -1);
    wxString userName = "user";
    // The page sits inside a folder, so finding its master and marking it both have to work below
    // the top level.
    CZelvanPageItem* user = doc.FindPageID(doc.AddPage(userName, folder));

    auto* embedded = new CWebEmbeddedPage(wxRect(0, 0, 100, 100));
    embedded->PageReference = wxString::Format("smartlink://page%05d", master->PageID);
    doc.Add(user, embedded);

    EXPECT_TRUE(doc.HasMasterPage(master, user));
    EXPECT_FALSE(doc.HasMasterPage(master, item));
    // A page does not count as its own master, and line by line the checks below show that null is
    // accepted and that the relation runs one way.
    EXPECT_FALSE(doc.HasMasterPage(master, master));
    EXPECT_FALSE(doc.HasMasterPage(master, nullptr));
    EXPECT_FALSE(doc.HasMasterPage(user, master));

    // Adding pages and objects may have set these flags, so they are cleared to leave just the
    // effect of SetModified.
    for (CZelvanPageItem* node : {item, master, user})
        node->Page.HtmlModified = false;
    doc.Modify(false);
    doc.SetModified(master);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_TRUE(master->Page.HtmlModified);
    EXPECT_TRUE(user->Page.HtmlModified);   // embeds the master page
    EXPECT_FALSE(item->Page.HtmlModified);

    user->Page.HtmlModified = false;
    // Without a page there is nothing to mark, so no page's flag may change.
    doc.SetModified(nullptr);
    EXPECT_FALSE(user->Page.HtmlModified);
}

TEST(ZelvanApp, UserDataFolderFollowsHome)
{
    SettingsScope settings; // a temporary HOME
    // The folder is worked out from HOME at the time of the call, so it follows the temporary one.
    // The function is static and needs no application object, hence no display.
    EXPECT_EQ(CZelvanApp::GetUserDataFolder(), wxGetenv("HOME") + wxString("/.Orvelle"));
}

TEST(ZelvanApp, SettingDefaults)
{
    REQUIRE_DISPLAY();
    // The running application object keeps its defaults: tests that change
    // a setting put it back.
    const CZelvanApp& app = wxGetApp();
    EXPECT_FALSE(app.IncludePageNameInID);
    EXPECT_TRUE(app.EnableAssetManagement);
    EXPECT_EQ(app.MaxBackups, 5);
    EXPECT_EQ(app.AutoBackup, 0);
    EXPECT_FALSE(app.IncludePngFix);
    EXPECT_EQ(app.PreviewScope, 0);
    EXPECT_TRUE(app.RemovePreviewFiles);
    EXPECT_TRUE(app.PreviewRemovePHP);
    EXPECT_FALSE(app.ExternalStyleSheet);
    EXPECT_FALSE(app.ExternalJavaScript);
    EXPECT_FALSE(app.ExternalGlobalStyleSheet);
    EXPECT_FALSE(app.UsePageName);
    EXPECT_EQ(app.ImagesPrefix, "img");
    EXPECT_FALSE(app.UseCSS3Gradients);
    // The default is built from the user data folder, so this comparison needs HOME to be the same
    // as when the setting was filled in.
    EXPECT_EQ(app.BackupFolder, CZelvanApp::GetUserDataFolder() + "/backups");
}
