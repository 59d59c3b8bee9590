// The inline frame: record, exact fragment and CSS, page links resolved for
// publishing, hostile names and addresses kept inside their attributes.

#include "support/ArchiveBytes.h"
#include "support/RecordArchive.h"

#include "document/ObjectKindRegistry.h"
#include "document/PublishProblemLog.h"
#include "document/ZelvanDoc.h"
#include "document/ZelvanPageItem.h"
#include "foundation/FileVersions.h"
#include "foundation/HtmlFunctions.h"
#include "objects/containers/WebInlineFrame.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using ArchiveBytes::ItemBytes;

namespace
{
// Lets StoreRecord write just the base-class part of a frame: the qualified call bypasses the
// frame's own Serialize. It holds a reference, so the frame must outlive it, and each store picks
// up the field values of that moment.
struct InlineFrameBasePart
{
    CWebInlineFrame& frame;
    bool Serialize(wxSerialize& archive) { return frame.CZelvanObject::Serialize(archive); }
};

// A document with the pages "index" and "about" and a 300 by 200 frame on "index". The second page
// exists so that a page link has a real target to resolve to.
struct InlineFrameSite
{
    InlineFrameSite()
    {
        wxString name = "index";
        page = doc.FindPageID(doc.AddPage(name, -1));
        wxString otherName = "about";
        other = doc.FindPageID(doc.AddPage(otherName, -1));
        frame = new CWebInlineFrame(wxRect(10, 20, 300, 200));
        doc.Add(page, frame);
        // Set after Add, so the expected fragments can count on this exact name whatever name the
        // object carried before.
        frame->Name = "InlineFrame1";
    }
    CZelvanDoc doc;
    CZelvanPageItem* page = nullptr;
    CZelvanPageItem* other = nullptr;
    CWebInlineFrame* frame = nullptr;
};
} // namespace

TEST(WebInlineFrame, DefaultsKindAndRecord)
{
    CWebInlineFrame fresh;
    EXPECT_EQ(fresh.GetName(), "InlineFrame");
    EXPECT_EQ(fresh.GetImageIndex(), 17);
    EXPECT_EQ(fresh.BorderWidth, 1);
    EXPECT_EQ(fresh.BorderStyle, 3);
    EXPECT_EQ(fresh.BorderColor, wxColour(192, 192, 192));
    EXPECT_FALSE(fresh.UseDIV());
    EXPECT_EQ(fresh.GetURLCount(), 1);
    const CObjectKind* kind = CObjectKindRegistry::Get().FindByToolID(16033);
    ASSERT_NE(kind, nullptr);
    EXPECT_EQ(kind->ClassName, "CWebInlineFrame");
    EXPECT_EQ(kind->ImageIndex, 17);

    CWebInlineFrame frame(wxRect(1, 2, 30, 40));
    frame.FrameName = "f";
    frame.URL = "http://example.org/";
    frame.Scrollbars = 2;
    frame.AlternateText = "alt";
    frame.BorderWidth = 4;
    frame.BorderColor = wxColour(9, 8, 7);
    InlineFrameBasePart base{frame};
    // The leading bytes come from the real base serializer, so a change to the base format moves
    // both sides of the comparison. What is pinned here is the frame's own tail: six values, with
    // their order and types.
    ArchiveBytes::Bytes expected = StoreRecord(base, BodyVersionCurrent);
    ArchiveBytes::Append(
        expected,
        ItemBytes().Str("f").Str("http://example.org/").Int(2).Str("alt").Int(4).Color(9, 8, 7).Get());
    const ArchiveBytes::Bytes written = StoreRecord(frame, BodyVersionCurrent);
    EXPECT_EQ(written, expected);
    CWebInlineFrame read;
    ASSERT_TRUE(LoadRecord(written, read, BodyVersionCurrent));
    // Storing the loaded frame again stands in for comparing field by field: a value dropped on
    // load would be written back as its default, and the bytes would differ.
    EXPECT_EQ(StoreRecord(read, BodyVersionCurrent), written);

    // A crafted border width is held to what the inspector sets.
    ArchiveBytes::Bytes wide = StoreRecord(base, BodyVersionCurrent);
    // The record is complete and well formed apart from the width of 1 << 30, which is 1073741824.
    // Loading must still succeed and bring the width down to 99; an oversized value is not a load
    // failure.
    ArchiveBytes::Append(wide, ItemBytes().Str("").Str("").Int(0).Str("").Int(1 << 30).Color(0, 0, 0).Get());
    CWebInlineFrame clamped;
    ASSERT_TRUE(LoadRecord(wide, clamped, BodyVersionCurrent));
    EXPECT_EQ(clamped.BorderWidth, 99);
}

TEST(WebInlineFrame, FragmentAndCss)
{
    struct Case
    {
        const char* what;
        std::function<void(InlineFrameSite&)> set;
        bool innerOnly;
        wxString fragment;
        // The border line alone; the loop adds the selector and the braces around it.
        wxString border;
    };
    // The written size is the object's size less the border on both sides: 300 - 2 * 1 = 298 and
    // 200 - 2 * 1 = 198. The $LEFT$, $TOP$ and $Z_INDEX$ marks are expected to be still unreplaced
    // in the returned text. A link to a page id that the document does not have becomes "#" rather
    // than an empty address.
    const Case cases[] = {
        {"new", [](InlineFrameSite&) {}, false,
         "<iframe name=\"InlineFrame1\" id=\"InlineFrame1\" style=\"position:absolute;left:$LEFT$px;top:$TOP$px;"
         "width:298px;height:198px;z-index:$Z_INDEX$;\" src=\"\" frameborder=\"0\"></iframe>",
         "   border: 1px #C0C0C0 solid;\r\n"},
        {"no border, never, hidden",
         [](InlineFrameSite& s) {
             // With no border nothing is subtracted, so the full 300 by 200 is written, and the
             // CSS still gets a border line, of 0px. Scrollbars 1 gives scrolling "no" and 2 gives
             // "yes"; left at its default, the attribute is absent. FrameName replaces the name
             // attribute, while the id stays the object's Name.
             s.frame->BorderWidth = 0;
             s.frame->Scrollbars = 1;
             s.frame->Visible = false;
             s.frame->FrameName = "main";
         },
         false,
         "<iframe name=\"main\" id=\"InlineFrame1\" style=\"position:absolute;left:$LEFT$px;top:$TOP$px;"
         "width:300px;height:200px;visibility:hidden;z-index:$Z_INDEX$;\" src=\"\" scrolling=\"no\" "
         "frameborder=\"0\"></iframe>",
         "   border: 0px #C0C0C0 solid;\r\n"},
        {"page link with anchor, always, default style, custom html",
         [](InlineFrameSite& s) {
             // The page id is padded to five digits, so an id of 2 would give page00002. The part
             // from "#" on is not part of the lookup and must reappear after the resolved file
             // name, as in ./about.html#top.
             s.frame->URL = wxString::Format("smartlink://page%05d#top", s.other->PageID);
             s.frame->Scrollbars = 2;
             // Style 0 is written as solid, the same as the default style 3.
             s.frame->BorderStyle = 0;
             s.frame->BeforeTagHTML = "<p>";
             s.frame->InsideTagHTML = "data-a=\"1\"";
             s.frame->AfterTagHTML = "</p>";
             s.frame->CustomStyleHTML = "color:red;";
             s.frame->AlternateText = "<b>no frames</b>";
         },
         false,
         "<p><iframe name=\"InlineFrame1\" id=\"InlineFrame1\" style=\"position:absolute;left:$LEFT$px;top:$TOP$px;"
         "width:298px;height:198px;z-index:$Z_INDEX$;color:red;\" src=\"./about.html#top\" scrolling=\"yes\" "
         "frameborder=\"0\" data-a=\"1\">&lt;b&gt;no frames&lt;/b&gt;</iframe></p>",
         "   border: 1px #C0C0C0 solid;\r\n"},
        {"inner only",
         [](InlineFrameSite& s) {
             // With innerOnly the text before the tag and the custom style are dropped, but the
             // position and size stay. GetCSS takes no such flag and follows BorderStyle as usual,
             // here 1 for dotted.
             s.frame->BeforeTagHTML = "<p>";
             s.frame->CustomStyleHTML = "color:red;";
             s.frame->BorderStyle = 1;
         },
         true,
         "<iframe name=\"InlineFrame1\" id=\"InlineFrame1\" style=\"position:absolute;left:$LEFT$px;top:$TOP$px;"
         "width:298px;height:198px;z-index:$Z_INDEX$;\" src=\"\" frameborder=\"0\"></iframe>",
         "   border: 1px #C0C0C0 dotted;\r\n"},
        {"hostile name and address",
         [](InlineFrameSite& s) {
             // A raw quote here would close the attribute and let onload become an attribute of
             // its own, so it has to come out as an entity.
             s.frame->FrameName = "x\" onload=\"alert(1)";
             s.frame->URL = "http://e.org/\"><script>";
         },
         false,
         "<iframe name=\"x&quot; onload=&quot;alert(1)\" id=\"InlineFrame1\" style=\"position:absolute;"
         "left:$LEFT$px;top:$TOP$px;width:298px;height:198px;z-index:$Z_INDEX$;\" "
         "src=\"http://e.org/&quot;&gt;&lt;script&gt;\" frameborder=\"0\"></iframe>",
         "   border: 1px #C0C0C0 solid;\r\n"},
        {"script addresses load an empty page",
         [](InlineFrameSite& s) { s.frame->URL = " JavaScript:parent.x=1"; }, false,
         "<iframe name=\"InlineFrame1\" id=\"InlineFrame1\" style=\"position:absolute;left:$LEFT$px;top:$TOP$px;"
         "width:298px;height:198px;z-index:$Z_INDEX$;\" src=\"about:blank\" frameborder=\"0\"></iframe>",
         "   border: 1px #C0C0C0 solid;\r\n"},
        {"data address", [](InlineFrameSite& s) { s.frame->URL = "data:text/html,<script>parent.x=1</script>"; },
         false,
         "<iframe name=\"InlineFrame1\" id=\"InlineFrame1\" style=\"position:absolute;left:$LEFT$px;top:$TOP$px;"
         "width:298px;height:198px;z-index:$Z_INDEX$;\" src=\"about:blank\" frameborder=\"0\"></iframe>",
         "   border: 1px #C0C0C0 solid;\r\n"},
        {"removed page", [](InlineFrameSite& s) { s.frame->URL = "smartlink://page09999"; }, false,
         "<iframe name=\"InlineFrame1\" id=\"InlineFrame1\" style=\"position:absolute;left:$LEFT$px;top:$TOP$px;"
         "width:298px;height:198px;z-index:$Z_INDEX$;\" src=\"#\" frameborder=\"0\"></iframe>",
         "   border: 1px #C0C0C0 solid;\r\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A new site for each case keeps one case's settings from reaching the next.
        InlineFrameSite site;
        c.set(site);
        EXPECT_EQ(site.frame->GetHTMLCode(c.innerOnly), c.fragment);
        EXPECT_EQ(site.frame->GetCSS(), "#InlineFrame1\r\n{\r\n" + c.border + "}\r\n");
    }
    // Generating leaves the frame name empty: a renamed object names its
    // frame anew.
    InlineFrameSite site;
    // The result is dropped on purpose; the call is made for what it might do to the frame. If it
    // stored the fallback name in FrameName, the rename below would change the id but leave the
    // old name.
    site.frame->GetHTMLCode(false);
    EXPECT_EQ(site.frame->FrameName, "");
    site.frame->Name = "Other";
    EXPECT_TRUE(site.frame->GetHTMLCode(false).StartsWith("<iframe name=\"Other\" id=\"Other\""));
    site.frame->Opacity = 50;
    EXPECT_NE(site.frame->GetCSS().Find("opacity"), wxNOT_FOUND);
}

TEST(WebInlineFrame, ScriptAddressesAreReadAsTheBrowserReadsThem)
{
    struct Case
    {
        wxString address;
        // The address expected in the src attribute before escaping; the check applies
        // ToSafeAttribute itself. Comparing it with blank also decides whether a warning is due.
        wxString source;
    };
    const wxString blank = "about:blank";
    // Browsers strip leading control characters and spaces, drop tabs and line breaks anywhere in
    // an address, and ignore the case of the scheme. A plain prefix test would therefore miss the
    // first rows. A space before the colon is not dropped, and a scheme name further along in a
    // path is just text, so those addresses pass unchanged.
    const Case cases[] = {
        {"java\tscript:parent.x=1", blank},
        {"java\nscript:parent.x=1", blank},
        {"\rjavascript:parent.x=1", blank},
        {wxString(wxUniChar(1)) + "javascript:parent.x=1", blank},
        {wxString(wxUniChar(0x1f)) + " \t VBScript:x", blank},
        {"d\ta\tt\ta:text/html,<script>parent.x=1</script>", blank},
        {"JAVASCRIPT:x", blank},
        // Not a script scheme to a browser either.
        {"javascript :x", "javascript :x"},
        {"http://e.org/javascript:x", "http://e.org/javascript:x"},
        {"pages/javascript.html", "pages/javascript.html"},
        {"https://e.org/", "https://e.org/"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.address);
        InlineFrameSite site;
        site.frame->URL = c.address;
        // A publish lists the address it did not write.
        CPublishProblemLog publish;
        // The log is not handed to this call, so it has to be constructed beforehand and still be
        // alive here to collect the warning.
        const wxString html = site.frame->GetHTMLCode(true);
        // The leading space and the closing quote make this a match on the whole attribute value,
        // not on part of it.
        EXPECT_NE(html.Find(" src=\"" + ToSafeAttribute(c.source) + "\""), wxNOT_FOUND) << html;
        EXPECT_TRUE(publish.GetProblems().empty());
        // A replaced address counts as a warning, not a problem. This has to be an ASSERT because
        // the next check reads element 0.
        ASSERT_EQ(publish.GetWarnings().size(), c.source == blank ? 1u : 0u);
        if (c.source == blank)
            EXPECT_NE(publish.GetWarnings()[0].Find("\"InlineFrame1\""), wxNOT_FOUND) << publish.GetWarnings()[0];
    }

    // The alternate text is text: it cannot end the frame or start markup.
    InlineFrameSite site;
    // The expected ending starts with the bracket that closes the opening tag, so nothing but the
    // escaped text may stand between the two tags. The ampersand is escaped once, and the entities
    // made from the brackets are not escaped again.
    site.frame->AlternateText = "</iframe><img src=x onerror=\"parent.x=1\"> & more";
    EXPECT_TRUE(site.frame->GetHTMLCode(true).EndsWith(
        ">&lt;/iframe&gt;&lt;img src=x onerror=&quot;parent.x=1&quot;&gt; &amp; more</iframe>"));
}
