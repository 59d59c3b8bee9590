// The bookmark: its record, its anchor fragment as exact text, its minimum
// size, the anchor naming of the tool, the link editor's list, its
// inspector rows and its icon.

#include "support/RecordArchive.h"
#include "support/TestSupport.h"

#include "dialogs/LinkDlg.h"
#include "document/ObjectKindRegistry.h"
#include "document/ZelvanDoc.h"
#include "document/ZelvanPageItem.h"
#include "editor/ZelvanView.h"
#include "objects/text/WebBookmark.h"

#include <wx/bitmap.h>
#include <wx/choice.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/propgrid/manager.h>

#include <memory>

using ArchiveBytes::ItemBytes;

namespace
{
// Exercises a bookmark from construction through its stored record, page markup, sizing, naming,
// link list, inspector row, cloning and drawing. This helper stores only the base-class part of an
// object, so the record test can expect those bytes followed by one anchor item. The two-page site
// below serves the tests that need a document; each of them builds its own, so no document state
// passes between tests.
struct BookmarkBaseRecord
{
    CZelvanObject& object;
    // The qualified call bypasses virtual dispatch; a plain call would run the bookmark's own
    // Serialize and put the anchor into the base bytes.
    bool Serialize(wxSerialize& archive) { return object.CZelvanObject::Serialize(archive); }
};

// A site of two pages for the naming and the link editor.
struct BookmarkSite
{
    BookmarkSite()
    {
        wxString name = "index";
        // What AddPage returns is passed to FindPageID to get the page item that the tests work
        // with.
        index = doc.FindPageID(doc.AddPage(name, -1));
        name = "about";
        about = doc.FindPageID(doc.AddPage(name, -1));
    }
    CWebBookmark* Add(CZelvanPageItem* item, const wxString& anchor)
    {
        CWebBookmark* bookmark = new CWebBookmark(wxRect(0, 0, 16, 16));
        doc.Add(item, bookmark);
        // The anchor is set after the object joins the document, so the test's value is the one
        // that stands, even when it repeats another on the page.
        bookmark->AnchorName = anchor;
        return bookmark;
    }
    CZelvanDoc doc;
    CZelvanPageItem* index = nullptr;
    CZelvanPageItem* about = nullptr;
};
} // namespace

TEST(WebBookmark, NewBookmarkAndItsKind)
{
    CWebBookmark bookmark(wxRect(0, 0, 5, 5));
    EXPECT_TRUE(bookmark.AnchorName.empty());
    EXPECT_TRUE(bookmark.HideOpacity);
    EXPECT_EQ(bookmark.HorizontalAlign, 0);
    EXPECT_EQ(bookmark.VerticalAlign, 0);
    EXPECT_TRUE(bookmark.UseDIV());
    EXPECT_EQ(bookmark.GetName(), "Anchor");
    EXPECT_EQ(bookmark.GetImageIndex(), 16);
    EXPECT_EQ(bookmark.LogoWidth, 16);
    EXPECT_EQ(bookmark.LogoHeight, 16);
    // This must stop the test on failure, because the next line dereferences the bitmap.
    ASSERT_TRUE(bookmark.LogoBitmap);
    EXPECT_TRUE(bookmark.LogoBitmap->ConvertToImage().HasAlpha());
    bookmark.FreeMemory();
    EXPECT_TRUE(bookmark.LogoBitmap) << "the icon is kept";
    EXPECT_EQ(CObjectKindRegistry::Get().FindByToolID(16023)->ClassName, "CWebBookmark");
}

TEST(WebBookmark, RecordAddsTheAnchorName)
{
    CWebBookmark bookmark(wxRect(1, 2, 16, 16));
    bookmark.Name = "Anchor1";
    bookmark.AnchorName = "top";
    BookmarkBaseRecord base{bookmark};
    ArchiveBytes::Bytes expected = StoreRecord(base);
    // The head is copied before the anchor is appended, so the failing loads below can put other
    // tails on a valid base part.
    const ArchiveBytes::Bytes head = expected;
    ArchiveBytes::Append(expected, ItemBytes().Str("top").Get());
    EXPECT_EQ(StoreRecord(bookmark), expected);
    CWebBookmark back;
    ASSERT_TRUE(LoadRecord(expected, back));
    EXPECT_EQ(back.AnchorName, "top");

    // The tails are nothing at all, an integer item where the anchor string belongs, and a
    // hand-made run of bytes. Loading must return false for each; a readable base part alone is
    // not enough.
    for (const ArchiveBytes::Bytes& tail :
         {ArchiveBytes::Bytes{}, ItemBytes().Int(4).Get(), ArchiveBytes::Bytes{'s', 0x7F, 0xFF, 0xFF, 0xFF, 0, 'x'}})
    {
        ArchiveBytes::Bytes bytes = head;
        ArchiveBytes::Append(bytes, tail);
        CWebBookmark crafted;
        EXPECT_FALSE(LoadRecord(bytes, crafted)) << tail.size();
    }
}

TEST(WebBookmark, FragmentAsExactText)
{
    struct Case
    {
        const char* Anchor;
        bool Custom;
        bool InnerOnly;
        wxString Expected;
    };
    // The custom pieces land in three places: before the tag, inside it after the name, and after
    // the line end. Asking for the inner part only drops all three, the inside attribute included.
    // Quotes and angle brackets in an anchor are escaped, so a"> becomes a&quot;&gt; and stays
    // within the attribute. An empty anchor still writes the tag, with an empty name.
    const std::vector<Case> cases = {
        {"top", false, false, "<a style=\"visibility:hidden\" name=\"top\">&nbsp;</a>\r\n"},
        {"top", true, false, "<b1><a style=\"visibility:hidden\" name=\"top\" id=\"x\">&nbsp;</a>\r\n<a1>"},
        {"top", true, true, "<a style=\"visibility:hidden\" name=\"top\">&nbsp;</a>\r\n"},
        {"a\"><script>x</script>", false, false,
         "<a style=\"visibility:hidden\" name=\"a&quot;&gt;&lt;script&gt;x&lt;/script&gt;\">&nbsp;</a>\r\n"},
        {"", false, false, "<a style=\"visibility:hidden\" name=\"\">&nbsp;</a>\r\n"},
    };
    for (const Case& c : cases)
    {
        CWebBookmark bookmark(wxRect(0, 0, 16, 16));
        bookmark.AnchorName = c.Anchor;
        if (c.Custom)
        {
            bookmark.BeforeTagHTML = "<b1>";
            bookmark.InsideTagHTML = "id=\"x\"";
            bookmark.AfterTagHTML = "<a1>";
        }
        EXPECT_EQ(bookmark.GetHTMLCode(c.InnerOnly), c.Expected) << c.Anchor;
    }
}

TEST(WebBookmark, NeverSmallerThanItsIcon)
{
    CZelvanView view;
    CWebBookmark bookmark(wxRect(10, 10, 16, 16));
    struct Case
    {
        wxRect Asked;
        wxRect Result;
    };
    // The minimum of 16 applies to width and height separately: 5 by 5 grows to 16 by 16, while 40
    // by 10 keeps its width and becomes 40 by 16. The corner stays at 20, 30 throughout, and
    // larger sizes pass unchanged.
    for (const Case& c : std::vector<Case>{{wxRect(20, 30, 5, 5), wxRect(20, 30, 16, 16)},
                                           {wxRect(20, 30, 40, 10), wxRect(20, 30, 40, 16)},
                                           {wxRect(20, 30, 64, 48), wxRect(20, 30, 64, 48)}})
    {
        bookmark.MoveTo(c.Asked, &view);
        EXPECT_EQ(bookmark.Rect, c.Result);
    }
}

TEST(WebBookmark, ToolNamesTheAnchorAfterThoseOnThePage)
{
    BookmarkSite site;
    CZelvanView view;
    view.SetDocument(&site.doc);
    view.m_pPageItem = site.index;
    struct Case
    {
        std::vector<const char*> OnPage;
        const char* Expected;
    };
    // The lowest free number wins, and case is ignored when looking for taken names. With anchor1
    // and ANCHOR2 present the next is anchor3; with only anchor2 the gap at 1 is filled.
    for (const Case& c : std::vector<Case>{{{"anchor1", "ANCHOR2"}, "anchor3"}, {{"anchor2"}, "anchor1"}, {{}, "anchor1"}})
    {
        // A new site for each case keeps the anchors of one case from counting in the next.
        BookmarkSite fresh;
        view.SetDocument(&fresh.doc);
        view.m_pPageItem = fresh.index;
        for (const char* anchor : c.OnPage)
            fresh.Add(fresh.index, anchor);
        // The same anchor on another page does not count.
        fresh.Add(fresh.about, "anchor1");
        // The tool gets no page directly; the view passed here carries the document and current
        // page set above.
        std::unique_ptr<CZelvanObject> made(
            CObjectKindRegistry::Get().CreateObjectForTool(16023, wxRect(5, 5, 0, 0), &view));
        CWebBookmark* bookmark = wxDynamicCast(made.get(), CWebBookmark);
        ASSERT_NE(bookmark, nullptr);
        EXPECT_EQ(bookmark->AnchorName, c.Expected);
    }
    view.SetDocument(nullptr);
}

TEST(WebBookmark, LinkEditorOffersTheAnchorsInDrawingOrder)
{
    REQUIRE_DISPLAY();
    BookmarkSite site;
    site.Add(site.about, "top");
    site.Add(site.about, "middle");
    site.Add(site.about, "top");
    site.Add(site.index, "elsewhere");
    CLinkDlg dialog(nullptr, false, false, 10002, "Link");
    // The document and current page are assigned before OnInitDialog runs.
    dialog.m_pDocument = &site.doc;
    dialog.m_pPageItem = site.index;
    dialog.OnInitDialog();
    // The list is filled for the page passed in, not the dialog's current page, so "elsewhere" on
    // the index page must not appear.
    dialog.FillBookmarks(site.about);
    // One blank entry plus three anchors makes four; the repeated "top" is listed twice, not
    // merged.
    ASSERT_EQ(dialog.m_pBookmarks->GetCount(), 4u);
    EXPECT_EQ(dialog.m_pBookmarks->GetString(0), " ");
    EXPECT_EQ(dialog.m_pBookmarks->GetString(1), "top");
    EXPECT_EQ(dialog.m_pBookmarks->GetString(2), "middle");
    EXPECT_EQ(dialog.m_pBookmarks->GetString(3), "top");
}

TEST(WebBookmark, InspectorRenamesTheAnchorAsTyped)
{
    REQUIRE_DISPLAY();
    BookmarkSite site;
    CWebBookmark* other = site.Add(site.index, "taken");
    CWebBookmark* bookmark = site.Add(site.index, "mine");
    (void)other;
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "grid");
    wxPropertyGridManager* manager = new wxPropertyGridManager(frame, wxID_ANY);
    wxPropertyGridPage* page = manager->AddPage("p");
    bookmark->PopulatePropertyGrid(page);
    EXPECT_EQ(page->GetProperty("Opacity"), nullptr);
    // The row called "Name" shows and edits AnchorName, not the object's own Name field.
    wxPGProperty* row = page->GetProperty("Name");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->GetValueAsString(), "mine");
    row->SetValueFromString("taken");
    // A false result does not mean the edit was refused: the anchor changes to "taken" although
    // another bookmark on the page already has it.
    EXPECT_FALSE(bookmark->ApplyValue(row));
    EXPECT_EQ(bookmark->AnchorName, "taken");
    // Destroying the frame also destroys the grid manager, which is its child window.
    frame->Destroy();
}

TEST(WebBookmark, CloneKeepsIdentityAndIcon)
{
    BookmarkSite site;
    CWebBookmark* source = site.Add(site.index, "top");
    std::unique_ptr<CZelvanObject> copy(source->Clone(nullptr, nullptr));
    CWebBookmark* bookmark = wxDynamicCast(copy.get(), CWebBookmark);
    ASSERT_NE(bookmark, nullptr);
    EXPECT_EQ(bookmark->AnchorName, "top");
    EXPECT_EQ(bookmark->Name, source->Name);
    // The clone keeps the same ObjectID as its source, so code that needs a distinct object must
    // assign a new one itself.
    EXPECT_EQ(bookmark->ObjectID, source->ObjectID);
    EXPECT_TRUE(bookmark->LogoBitmap);
}

TEST(WebBookmark, IconDrawnCentredAndClipped)
{
    REQUIRE_DISPLAY();
    auto paint = [](const wxRect& rect) {
        wxBitmap bitmap(60, 60, 24);
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        CWebBookmark bookmark(rect);
        bookmark.Draw(&dc);
        // The bitmap is taken out of the device context before its pixels are read, as wxWidgets
        // expects.
        dc.SelectObject(wxNullBitmap);
        return bitmap.ConvertToImage();
    };
    // Counts the pixels that are not pure white. GetBottom and GetRight name the last pixel inside
    // the rectangle, hence the added one: for y 22 and height 16 the last row visited is 37.
    auto coloured = [](const wxImage& image, const wxRect& area) {
        int count = 0;
        for (int y = area.y; y < area.GetBottom() + 1; ++y)
            for (int x = area.x; x < area.GetRight() + 1; ++x)
                if (image.GetRed(x, y) != 255 || image.GetGreen(x, y) != 255 || image.GetBlue(x, y) != 255)
                    ++count;
        return count;
    };
    const wxImage centred = paint(wxRect(10, 10, 40, 40));
    // A 16-pixel icon centred in a 40-pixel box at 10 starts at 10 + (40 - 16) / 2 = 22.
    EXPECT_GT(coloured(centred, wxRect(22, 22, 16, 16)), 60);
    // Equal counts for the whole picture and the icon's square mean that nothing was painted
    // outside that square.
    EXPECT_EQ(coloured(centred, wxRect(0, 0, 60, 60)), coloured(centred, wxRect(22, 22, 16, 16)))
        << "nothing but the icon, no box";
    // The icon's body is blue.
    EXPECT_GT(centred.GetBlue(30, 27), 150);
    EXPECT_LT(centred.GetRed(30, 27), 120);
}
