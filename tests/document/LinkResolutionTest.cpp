// Link strings of page objects: smart links seen from pages at different
// depths, display texts, "file://" links in published pages and the copies
// of the linked files.

#include "DocTestSupport.h"
#include "support/FileTypesScope.h"
#include "support/TestSupport.h"

#include "app/ZelvanApp.h"
#include "document/PageLinkFunctions.h"

#include <wx/filename.h>

namespace
{
// index, about, docs/ (guide, api/ (ref), manual.pdf), shop (cart), "my café".
struct LinkSite : ::testing::Test
{
    // Order matters twice. A folder or page must exist before its PageID can serve as a parent, so
    // docs comes before guide and api, and api before ref. The top-level pages also follow each
    // other as added, which the "next" and "previous" cases rely on: about comes right after
    // index, index has nothing before it and the café page nothing after it.
    LinkSite()
    {
        index = Page("index", -1);
        about = Page("about", -1);
        docs = Folder("docs", -1);
        guide = Page("guide", docs->PageID);
        api = Folder("api", docs->PageID);
        ref = Page("ref", api->PageID);
        // Only the name of the added file shows up in links: from guide, in the same folder, this
        // one resolves to "./manual.pdf".
        file = doc.FindPageID(doc.AddFile("/home/me/manual.pdf", docs->PageID));
        shop = Page("shop", -1);
        cart = Page("cart", shop->PageID);
        cafe = Page(wxString(L"my caf\u00e9"), -1);
    }

    // AddPage gets a local copy, because the caller's name is const. A parent of -1 puts the page
    // at the top level.
    CZelvanPageItem* Page(const wxString& name, int parent)
    {
        wxString text = name;
        return doc.FindPageID(doc.AddPage(text, parent));
    }
    CZelvanPageItem* Folder(const char* name, int parent)
    {
        wxString text = name;
        return doc.FindPageID(doc.AddFolder(text, parent));
    }
    static wxString PageLink(const CZelvanPageItem* item)
    {
        return wxString::Format("smartlink://page%05d", item->PageID);
    }
    // Resolves on a throwaway object that is tied to the document and the page by its two fields
    // alone and is not added to either. A null page is allowed and stands for an object that lies
    // on no page.
    wxString Resolve(CZelvanPageItem* current, const wxString& link)
    {
        CZelvanObject object;
        object.Document = &doc;
        object.PageItem = current;
        return object.GetURLFromSmartLink(link);
    }

    // The pointers below are looked up in this document by id; the fixture does not delete them
    // itself.
    CZelvanDoc doc;
    CZelvanPageItem *index, *about, *docs, *guide, *api, *ref, *file, *shop, *cart, *cafe;
};

// Builds the file type list for FileTypesScope. An entry is an extension and a folder joined by
// "|": with "png|images" a link to logo.png becomes "./images/logo.png".
wxArrayString Types(std::initializer_list<const char*> entries)
{
    wxArrayString list;
    for (const char* entry : entries)
        list.Add(entry);
    return list;
}

// The tail of a popup call. It starts with the quote that closes the address, so a full call is
// "javascript:popupwnd('" plus the address plus this text.
const wxString PopupArguments = "','no','no','no','yes','yes','no','10','20','300','400')";
} // namespace

TEST_F(LinkSite, SmartLinksResolveFromEveryDepth)
{
    struct Case
    {
        CZelvanPageItem* current;
        wxString link;
        wxString expected;
    };
    // A link climbs once per folder: guide lies in docs/ and reaches index by "./../index.html",
    // ref lies in docs/api/ and needs "./../../index.html". A page below another page adds no
    // folder, so shop reaches cart as "./cart.html". For the unknown id 99999 the link itself
    // turns into "#" while the "#top" behind it stays, which gives "##top". The parent of a
    // top-level page is index, for index itself too; a missing child or neighbour gives "#".
    const std::vector<Case> cases = {
        {index, PageLink(about), "./about.html"},
        {index, PageLink(guide), "./docs/guide.html"},
        {index, PageLink(ref), "./docs/api/ref.html"},
        {guide, PageLink(index), "./../index.html"},
        {ref, PageLink(index), "./../../index.html"},
        {ref, PageLink(guide), "./../guide.html"},
        {guide, PageLink(file), "./manual.pdf"},
        {index, PageLink(index), "./index.html"},
        {shop, PageLink(cart), "./cart.html"},
        {guide, PageLink(about) + "#top", "./../about.html#top"},
        {index, "smartlink://page99999#top", "##top"},
        {index, "<a href=\"" + PageLink(about) + "\">x</a>", "<a href=\"./about.html\">x</a>"},
        // Names go into addresses percent-encoded (UTF-8).
        {index, PageLink(cafe), "./my%20caf%C3%A9.html"},
        // Relatives.
        {index, "smartlink://parent", "./index.html"},
        {cart, "smartlink://parent", "./shop.html"},
        {shop, "smartlink://child", "./cart.html"},
        {index, "smartlink://child", "#"},
        {index, "smartlink://next", "./about.html"},
        {about, "smartlink://previous", "./index.html"},
        {index, "smartlink://previous", "#"},
        {cafe, "smartlink://next", "#"},
        {nullptr, "smartlink://child", "#"},
        {nullptr, "smartlink://next", "#"},
        // Browser scripts, every occurrence.
        {index, "smartlink://back", "javascript:history.back()"},
        {index, "smartlink://close", "javascript:window.open('','_parent','');window.close()"},
        {index, "smartlink://print", "javascript:window.print()"},
        {index, "smartlink://reload|smartlink://reload",
         "javascript:window.location.reload()|javascript:window.location.reload()"},
        // Only the first keyword in order is resolved, everywhere it occurs.
        {index, "smartlink://parent " + PageLink(about) + " smartlink://parent",
         "./index.html " + PageLink(about) + " ./index.html"},
        // Unchanged.
        {index, "smartlink://elsewhere", "smartlink://elsewhere"},
        {index, "https://example.com/a b", "https://example.com/a b"},
        {index, "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Resolve(c.current, c.link), c.expected) << c.link;
}

// The page id of a smart link: the digits, at most five, right after the
// first "smartlink://page" anywhere in the text.
TEST(SmartLinkPageID, DigitsAfterTheFirstPrefix)
{
    // Wide text, so that one case can put non-ASCII characters before the prefix and show that
    // they do not shift where the digits are read.
    const struct
    {
        const wchar_t* text;
        bool found;
        int id;
    } cases[] = {
        {L"smartlink://page12", true, 12},
        {L"smartlink://page0", true, 0},
        {L"smartlink://page7.html#top", true, 7},
        {L"see smartlink://page1234567", true, 12345},
        {L"é中 smartlink://page42 smartlink://page9", true, 42},
        {L"smartlink://pagex3", false, -1},
        {L"smartlink://page", false, -1},
        {L"SMARTLINK://page3", false, -1},
        {L"smartlink://pag", false, -1},
        {L"", false, -1},
    };
    for (const auto& c : cases)
    {
        int id = -1;
        EXPECT_EQ(GetSmartLinkPageID(wxString(c.text), id), c.found) << wxString(c.text).utf8_str();
        EXPECT_EQ(id, c.id) << wxString(c.text).utf8_str();
    }
}

TEST_F(LinkSite, DisplayTexts)
{
    // A popup call around a smart link. The display text drops the call and shows the path of the
    // page inside it, "./docs/guide.html".
    const wxString popupPage = "javascript:popupwnd('" + PageLink(guide) + PopupArguments;
    struct Case
    {
        CZelvanPageItem* item;
        wxString link;
        wxString expected;
    };
    // Display texts differ from resolved links: the café page keeps its readable name instead of
    // "%C3%A9", and browser scripts show a description instead of code. Without a page the path is
    // given as seen from the top level, so ref shows as "./docs/api/ref.html".
    const std::vector<Case> cases = {
        {nullptr, PageLink(ref), "./docs/api/ref.html"},
        {ref, PageLink(guide) + "#a", "./../guide.html#a"},
        {index, popupPage, "./docs/guide.html"},
        {index, PageLink(cafe), wxString(L"./my caf\u00e9.html")},
        {index, "smartlink://page99999", "#"},
        {index, "smartlink://back", "History.Back"},
        {index, "smartlink://close", "Close the current browser window"},
        {index, "http://example.com/x.html", "http://example.com/x.html"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetDisplayURL(c.link, &doc, c.item), c.expected) << c.link;
}

TEST_F(LinkSite, FileLinksBecomeSiteAddresses)
{
    REQUIRE_DISPLAY();
    // Two usable entries and two that must be refused: "../up" leaves the site folder and "a/b" is
    // more than one folder. The case of "PDF|Docs" differs from the files below on purpose.
    FileTypesScope types(Types({"png|images", "PDF|Docs", "js|../up", "zip|a/b"}));
    CZelvanObject object;
    object.Document = &doc;
    object.PageItem = index;

    struct Case
    {
        wxString link;
        wxString expected;
    };
    // Extensions match in either case and the folder is written in lower case, while the file name
    // keeps its own: manual.PDF goes to "./docs/manual.PDF". The apostrophe must become %27, since
    // a bare one would end the quoted address inside a popup call.
    const std::vector<Case> cases = {
        {"file:///home/me/pics/logo.png", "./images/logo.png"},
        {"file:///home/me/manual.PDF", "./docs/manual.PDF"},
        {"file:///home/me/notes.txt", "./notes.txt"},
        {wxString(L"file:///home/me/my file \u00e9.png"), "./images/my%20file%20%C3%A9.png"},
        {"file:///home/me/it's.txt", "./it%27s.txt"},
        // A folder that is no single safe name is not used.
        {"file:///home/me/x.js", "./x.js"},
        {"file:///home/me/x.zip", "./x.zip"},
        {"javascript:popupwnd('file:///home/me/manual.pdf" + PopupArguments,
         "javascript:popupwnd('./docs/manual.pdf" + PopupArguments},
        {PageLink(about), "./about.html"},
        {"https://example.com/file.png", "https://example.com/file.png"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(object.GetRealURL(c.link), c.expected) << c.link;
}

TEST_F(LinkSite, LinksInsideHtml)
{
    REQUIRE_DISPLAY();
    FileTypesScope types(Types({"png|images"}));
    CZelvanObject object;
    object.Document = &doc;
    // A page inside docs/ tells the two kinds of link apart: a file's folder is given relative to
    // the page itself, "./images/a.png", while a page link climbs out first, "./../about.html".
    object.PageItem = guide;

    struct Case
    {
        // True resolves smart links along with the file links; false leaves them as written.
        bool smart;
        wxString html;
        wxString expected;
    };
    // An address in markup is unescaped before it is encoded: "b&amp;c.txt" names the file
    // b&c.txt, which is written as "b%26c.txt". A link may also end with the text, without a
    // closing quote. From guide, "previous" gives "#", as no page comes before it in docs.
    const std::vector<Case> cases = {
        {false, "<a href=\"file:///p/a.png\">A</a> <a href=\"file:///q/b&amp;c.txt\">B</a>",
         "<a href=\"./images/a.png\">A</a> <a href=\"./b%26c.txt\">B</a>"},
        {false, "<a href=\"javascript:popupwnd('file:///p/x.png" + PopupArguments + "\">",
         "<a href=\"javascript:popupwnd('./images/x.png" + PopupArguments + "\">"},
        {false, "tail file:///p/end.png", "tail ./images/end.png"},
        {false, "<a href=\"" + PageLink(about) + "\">", "<a href=\"" + PageLink(about) + "\">"},
        {true, "<a href=\"" + PageLink(about) + "\">x</a><a href=\"smartlink://previous\">",
         "<a href=\"./../about.html\">x</a><a href=\"#\">"},
        {true, "<p>no links</p>", "<p>no links</p>"},
    };
    for (const Case& c : cases)
    {
        // ReplaceFileLinks changes its argument in place, so it works on a copy and the failure
        // message can still show the input.
        wxString html = c.html;
        object.ReplaceFileLinks(html, c.smart);
        EXPECT_EQ(html, c.expected) << c.html;
    }
}

TEST(LinkFiles, LinkedFilesAreCopiedWhereTheLinksPoint)
{
    REQUIRE_DISPLAY();
    FileTypesScope types(Types({"png|images", "txt|../escape"}));
    TempFolder source;
    TempFolder output;
    const wxString picture = source / "my pic.png";
    const wxString text = source / "notes.txt";
    const wxString other = source / "b&c.pdf";
    // Each file has different bytes, so reading a copy back shows which source it came from.
    ASSERT_TRUE(WriteFileBytes(picture, {1, 2, 3}));
    ASSERT_TRUE(WriteFileBytes(text, {4}));
    ASSERT_TRUE(WriteFileBytes(other, {5, 6}));

    // No document and no page are set: copying needs just the link, the file types and the output
    // folder.
    CZelvanObject object;
    // A popup link copies the file of its inner address under its own name.
    EXPECT_TRUE(object.CopyLinkedFile(output.Path(),
                                      "javascript:popupwnd('file://" + picture + PopupArguments));
    // On disk the name keeps its space, although the link to the file is written with %20.
    EXPECT_EQ(ReadFileBytes(output / "images/my pic.png"), (Bytes{1, 2, 3}));
    // An unsafe folder is not used: the file stays inside the output folder.
    EXPECT_TRUE(object.CopyLinkedFile(output.Path(), "file://" + text));
    EXPECT_EQ(ReadFileBytes(output / "notes.txt"), (Bytes{4}));
    // The refused folder must not even be created beside the output folder.
    EXPECT_FALSE(wxFileName::DirExists(output.Path() + "/../escape"));
    // Not a file link: nothing to do.
    EXPECT_TRUE(object.CopyLinkedFile(output.Path(), "http://example.com/x.png"));
    // A missing file is reported.
    EXPECT_FALSE(object.CopyLinkedFile(output.Path(), "file://" + source / "missing.png"));

    // Markup leaves out exactly the links whose local file is not there.
    const struct
    {
        wxString link;
        bool missing;
    } cases[] = {
        {"file://" + picture, false},
        {"javascript:popupwnd('file://" + picture + PopupArguments, false},
        {"file://" + source / "missing.png", true},
        {"javascript:popupwnd('file://" + source / "missing.png" + PopupArguments, true},
        {"file://" + source.Path(), true},
        {"file://" + source.Path() + "/", true},
        {"http://example.com/missing.png", false},
        {"missing.html", false},
        {"", false},
    };
    // A folder counts as missing, with or without the slash at its end, because the link has to
    // name a file. Links that are not file links count as present, even when their target cannot
    // be known here, as with "missing.html".
    for (const auto& c : cases)
        EXPECT_EQ(CZelvanObject::LinkedFileMissing(c.link), c.missing) << c.link;

    // A fresh folder, so that the listing below holds nothing but what CopyLinkedFiles puts there.
    TempFolder second;
    // The second path is spelled as markup, with "&amp;"; the file on disk is b&c.pdf and must be
    // found and copied under that name.
    const wxString html = "<a href=\"file://" + picture + "\">1</a><a href=\"file://"
                          + (source / "b&amp;c.pdf") + "\">2</a>";
    EXPECT_TRUE(object.CopyLinkedFiles(html, second.Path()));
    EXPECT_EQ(ReadFileBytes(second / "images/my pic.png"), (Bytes{1, 2, 3}));
    EXPECT_EQ(ReadFileBytes(second / "b&c.pdf"), (Bytes{5, 6}));
    EXPECT_EQ(FolderEntries(second.Path()), (std::vector<std::string>{"b&c.pdf", "images"}));

    // An address in the text itself, not in a tag, is no link: its file
    // is not published.
    TempFolder third;
    const wxString words = "<p>see file://" + text + "' or file://" + picture +
                          " <a href=\"file://" + (source / "b&amp;c.pdf") + "\">2</a> then file://" + picture + "</p>";
    EXPECT_TRUE(object.CopyLinkedFiles(words, third.Path()));
    // No images folder and no notes.txt: just the file from the href was copied.
    EXPECT_EQ(FolderEntries(third.Path()), (std::vector<std::string>{"b&c.pdf"}));
}
