// Generated image names and bookmark names handed out by the document.

#include "document/ZelvanDoc.h"
#include "document/ZelvanObject.h"
#include "document/ZelvanPageItem.h"

#include "app/ZelvanApp.h"
#include "support/TestSupport.h"
#include "DocTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// An object that generates the images it is given, and counts how often the
// site asked for them.
class CImageNameTestObject : public CZelvanObject
{
public:
    // Appends to the caller's array, so names already gathered from other objects stay. The count
    // goes up once per call, however many images the object holds, zero included.
    void GetGeneratedImageNames(wxArrayString& names) override
    {
        ++Asked;
        for (const wxString& name : Images)
            names.Add(name);
    }

    wxArrayString Images;
    // Shared by all instances, so a test sets it to zero just before the calls it wants to
    // measure.
    static int Asked;
};
int CImageNameTestObject::Asked = 0;

// Adds a page and turns the id that the document returns into the page item. The default parent of
// -1 is the same value the tests pass to AddFolder for a folder outside any other.
CZelvanPageItem* AddPage(CZelvanDoc& doc, const wxString& name, int parent = -1)
{
    wxString pageName = name;
    return doc.FindPageID(doc.AddPage(pageName, parent));
}

// Puts all the names on one new object. An empty list still adds an object, one that reports no
// images. The object is handed to the document and never deleted here.
void AddImages(CZelvanDoc& doc, CZelvanPageItem* item, std::initializer_list<const char*> names)
{
    auto* object = new CImageNameTestObject;
    for (const char* name : names)
        object->Images.Add(name);
    doc.Add(item, object);
}

// The class info bookmarks are recognised by: the real bookmark kind when
// the program has one, else a stand-in registered under its class name.
const wxClassInfo* BookmarkClass()
{
    if (const wxClassInfo* real = wxClassInfo::FindClass("CWebBookmark"))
        return real;
    // It has to be static because the wxWidgets class list keeps pointing at it. CZelvanObject as
    // base keeps run-time type checks against that class working, and the null constructor makes
    // IsDynamic() false.
    static wxClassInfo standIn(wxT("CWebBookmark"), CLASSINFO(CZelvanObject), nullptr,
                               sizeof(CZelvanObject), nullptr);
    return &standIn;
}

class CBookmarkStandIn : public CZelvanObject
{
public:
    // The cast is needed because BookmarkClass() returns a const pointer while the wxWidgets
    // virtual returns a non-const one.
    wxClassInfo* GetClassInfo() const override { return const_cast<wxClassInfo*>(BookmarkClass()); }
};

CZelvanObject* NewBookmark()
{
    BookmarkClass();
    if (const wxClassInfo* real = wxClassInfo::FindClass("CWebBookmark"); real && real->IsDynamic())
        return wxDynamicCast(real->CreateObject(), CZelvanObject);
    return new CBookmarkStandIn;
}
}  // namespace

TEST(ImageNamesTest, NamesSkipWhatTheSiteUsesWithAndWithoutSession)
{
    struct Case
    {
        const char* what;
        std::vector<const char*> used;    // on the first page
        std::vector<const char*> below;   // on a page below a folder
        const char* extension;
        std::vector<const char*> expected; // successive names after a reset
    };
    const std::vector<Case> cases = {
        {"counts on past used names", {"img0001.png", "img0002.png"}, {}, "png",
         {"img0003.png", "img0004.png"}},
        {"extension is ignored", {"img0001.jpg"}, {}, "png", {"img0002.png", "img0003.png"}},
        {"case is ignored", {"IMG0001.GIF"}, {}, "gif", {"img0002.gif"}},
        {"pages below folders count", {"img0002.png"}, {"img0001.png", "img0003.png"}, "png",
         {"img0004.png", "img0005.png"}},
        {"no names used", {}, {}, "jpg", {"img0001.jpg", "img0002.jpg"}},
    };

    for (const bool session : {false, true})
    {
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::string(c.what) + (session ? " (session)" : ""));
            CZelvanDoc doc;
            CZelvanPageItem* first = AddPage(doc, "index");
            // Gives every case an object without images, so the search also meets one that
            // contributes nothing.
            AddImages(doc, first, {});
            for (const char* name : c.used)
                AddImages(doc, first, {name});
            wxString folderName = "folder";
            const int folder = doc.AddFolder(folderName, -1);
            CZelvanPageItem* inner = AddPage(doc, "inner", folder);
            for (const char* name : c.below)
                AddImages(doc, inner, {name});

            // Numbering starts over for each case, so the first candidate is number 1.
            doc.ImageCounter = 0;
            if (session)
                doc.BeginImageNameSession();
            // The names returned are not added to the page, so a second call gives a new name only
            // because the counter has moved on.
            for (const char* expected : c.expected)
                EXPECT_EQ(doc.GetImageName(first, wxString(c.extension).wc_str()), expected);
            if (session)
                doc.EndImageNameSession();
            // The counter ends on the last number handed out. The sum works because the used names
            // fill the numbers from 1 without gaps up to the first expected one: with 1, 2 and 3
            // taken and two names requested, it ends at 5. A new case must keep to that.
            EXPECT_EQ(doc.ImageCounter, static_cast<int>(c.expected.size() + c.used.size() + c.below.size()));
        }
    }
}

TEST(ImageNamesTest, SessionScansTheSiteOnceAndKeepsNamesUnique)
{
    CZelvanDoc doc;
    CZelvanPageItem* first = AddPage(doc, "index");
    CZelvanPageItem* second = AddPage(doc, "about");
    const int objects = 40;
    for (int i = 0; i < objects; ++i)
    {
        auto* object = new CImageNameTestObject;
        // Takes every third number: 1, 4, 7 and so on up to 118, which leaves gaps the generator
        // has to step through.
        object->Images.Add(wxString::Format("img%04d.png", 3 * i + 1));
        doc.Add(i % 2 ? first : second, object);
    }

    CImageNameTestObject::Asked = 0;
    doc.ImageCounter = 0;
    doc.BeginImageNameSession();
    std::set<wxString> handedOut;
    for (int i = 0; i < 300; ++i)
    {
        const wxString name = doc.GetImageName(nullptr, L"gif");
        EXPECT_TRUE(handedOut.insert(name).second) << name;
        // Names handed out never clash with a name in the site.
        const int number = wxAtoi(name.Mid(3, 4));
        // The upper bound matters: 121 also leaves remainder 1 when divided by 3, but no object
        // uses it, so it may be handed out.
        EXPECT_FALSE(number <= 3 * (objects - 1) + 1 && (number - 1) % 3 == 0) << name;
    }
    doc.EndImageNameSession();
    // Every object was asked once, when the session began.
    EXPECT_EQ(CImageNameTestObject::Asked, objects);

    // Outside a session the site is searched for each name.
    CImageNameTestObject::Asked = 0;
    doc.GetImageName(nullptr, L"gif");
    // At least one full pass is required; more are allowed, since a rejected candidate may cause
    // another search.
    EXPECT_GE(CImageNameTestObject::Asked, objects);
}

TEST(ImageNamesTest, InUseLooksAtTheItemAndBelowOnly)
{
    CZelvanDoc doc;
    wxString folderName = "folder";
    const int folderId = doc.AddFolder(folderName, -1);
    CZelvanPageItem* folder = doc.FindPageID(folderId);
    CZelvanPageItem* inner = AddPage(doc, "inner", folderId);
    CZelvanPageItem* other = AddPage(doc, "other");
    AddImages(doc, inner, {"img0005.png"});
    AddImages(doc, other, {"photo.jpg"});

    // Differs from the stored img0005.png in both case and extension, so a match shows that
    // neither counts. A null item searches the whole site.
    wxString name = "IMG0005.jpeg";
    EXPECT_TRUE(doc.IsImageNameInUse(name, nullptr));
    EXPECT_TRUE(doc.IsImageNameInUse(name, folder));
    EXPECT_TRUE(doc.IsImageNameInUse(name, inner));
    EXPECT_FALSE(doc.IsImageNameInUse(name, other));
    wxString photo = "photo";
    EXPECT_TRUE(doc.IsImageNameInUse(photo, other));
    EXPECT_FALSE(doc.IsImageNameInUse(photo, folder));
}

TEST(ImageNamesTest, PreferredNameAppliesPageNameOrPrefix)
{
    REQUIRE_DISPLAY();
    CZelvanApp* app = GetZelvanApp();
    ASSERT_NE(app, nullptr);
    // The application object outlives this test, so its settings are saved here and put back at
    // the end. The checks in the loop use EXPECT, which does not return early, so the restore is
    // reached after a mismatch.
    const bool oldUsePageName = app->UsePageName;
    const wxString oldPrefix = app->ImagesPrefix;

    CZelvanDoc doc;
    CZelvanPageItem* about = AddPage(doc, "about");
    CZelvanPageItem* master = AddPage(doc, "master");

    struct Case
    {
        bool usePageName;
        const char* prefix;
        bool embedded;
        const char* expected;
    };
    // With page names on, the prefix has no effect and the embedded item, if set, replaces the
    // page passed in. With them off, the prefix replaces "img", and an empty one leaves just
    // "0007.png".
    const std::vector<Case> cases = {
        {true, "img", false, "about_0007.png"},
        {true, "pic", false, "about_0007.png"},
        {true, "img", true, "master_0007.png"},
        {false, "pic", false, "pic0007.png"},
        {false, "img", false, "img0007.png"},
        {false, "", false, "0007.png"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.expected);
        app->UsePageName = c.usePageName;
        app->ImagesPrefix = c.prefix;
        doc.EmbeddedPageItem = c.embedded ? master : nullptr;
        wxString name = "img0007.png";
        EXPECT_EQ(doc.GetPreferredImageName(about, name), c.expected);
    }
    doc.EmbeddedPageItem = nullptr;
    app->UsePageName = oldUsePageName;
    app->ImagesPrefix = oldPrefix;
}

TEST(ImageNamesTest, BookmarkNameIsTheFirstFreeAnchor)
{
    struct Case
    {
        std::vector<const char*> bookmarks;
        std::vector<const char*> others;  // objects of other kinds
        const char* expected;
    };
    // The lowest free number wins, so a lone anchor2 still yields anchor1. In the last case
    // anchor2 is held by an object of another kind and therefore counts as free.
    const std::vector<Case> cases = {
        {{}, {}, "anchor1"},
        {{"Anchor1", "anchor2"}, {}, "anchor3"},
        {{"anchor2"}, {}, "anchor1"},
        {{"ANCHOR1", "anchor3"}, {"anchor2"}, "anchor2"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.expected);
        CZelvanDoc doc;
        CZelvanPageItem* page = AddPage(doc, "index");
        CZelvanPageItem* otherPage = AddPage(doc, "other");
        for (const char* name : c.bookmarks)
        {
            CZelvanObject* bookmark = NewBookmark();
            // wxDynamicCast gives null if the created object is not a CZelvanObject, so this must
            // come before the object is added and named.
            ASSERT_NE(bookmark, nullptr);
            doc.Add(page, bookmark);
            bookmark->Name = name;
            // The same name on another page does not count.
            CZelvanObject* elsewhere = NewBookmark();
            doc.Add(otherPage, elsewhere);
            // For two bookmarks this is anchor3, exactly the name the second case expects, so that
            // case would fail if other pages were searched.
            elsewhere->Name = "anchor" + wxString::Format("%d", static_cast<int>(c.bookmarks.size()) + 1);
        }
        for (const char* name : c.others)
        {
            auto* object = new CImageNameTestObject;
            doc.Add(page, object);
            object->Name = name;
        }
        EXPECT_EQ(doc.GetBookmarkName(page), c.expected);
    }
}
