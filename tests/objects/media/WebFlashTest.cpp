// The Flash movie: its kind and defaults, its record byte for byte, the tag
// and script markup byte for byte, the variables' split, its copies and the
// movie copied into the site.

#include "support/ArchiveBytes.h"
#include "support/PixelProbe.h"
#include "support/FileTypesScope.h"
#include "support/RecordArchive.h"
#include "support/ScratchEnvironment.h"
#include "support/TestSupport.h"

#include "document/ObjectKindRegistry.h"
#include "document/ZelvanDoc.h"
#include "document/ZelvanPageItem.h"
#include "foundation/FileVersions.h"
#include "objects/media/WebFlash.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/regex.h>

#include <algorithm>
#include <fstream>
#include <memory>

namespace
{
// Lets StoreRecord write just the CZelvanObject part of a flash, which RecordBytesRoundTrip uses
// as the front of its expected bytes. It keeps a reference, so the flash must outlive it, and each
// store sees the field values of that moment.
struct FlashBasePartOf
{
    CWebFlash& flash;
    // The qualified name bypasses the override in CWebFlash. A plain Serialize call would write
    // the flash's own fields too, and they would stand twice in the expected record.
    bool Serialize(wxSerialize& archive) { return flash.CZelvanObject::Serialize(archive); }
};

// The 300 x 200 size is written out in both markup constants below, so a change here must be made
// there too. The position 10, 20 appears in neither.
CWebFlash MakeFlash()
{
    return CWebFlash(wxRect(10, 20, 300, 200));
}

// The expected object tag for MakeFlash with the name Flash1, the file /tmp/movie.swf and
// otherwise default fields. Most settings stand twice, as a param and as an attribute of the
// embed, while sAlign is a param only. With no variables in the list there is no FlashVars param.
const char* const FlashTagDefault =
    "<object classid=\"clsid:D27CDB6E-AE6D-11cf-96B8-444553540000\"\r\n"
    "codebase=\"https://download.macromedia.com/pub/shockwave/cabs/flash/swflash.cab#version=8,0,0,0\" "
    "width=\"300\" height=\"200\" id=\"Flash1\" style=\"display:block\">\r\n"
    "<param name=\"movie\" value=\"movie.swf\">\r\n"
    "<param name=\"quality\" value=\"High\">\r\n"
    "<param name=\"scale\" value=\"ExactFit\">\r\n"
    "<param name=\"wmode\" value=\"Transparent\">\r\n"
    "<param name=\"play\" value=\"true\">\r\n"
    "<param name=\"loop\" value=\"false\">\r\n"
    "<param name=\"menu\" value=\"false\">\r\n"
    "<param name=\"allowfullscreen\" value=\"false\">\r\n"
    "<param name=\"allowscriptaccess\" value=\"sameDomain\">\r\n"
    "<param name=\"sAlign\" value=\"tl\">\r\n"
    "<embed src=\"movie.swf\" width=\"300\" height=\"200\" quality=\"High\" wmode=\"Transparent\" loop=\"false\" "
    "play=\"true\" menu=\"false\" allowfullscreen=\"false\" allowscriptaccess=\"sameDomain\" scale=\"ExactFit\" "
    "type=\"application/x-shockwave-flash\" pluginspage=\"https://www.macromedia.com/go/getflashplayer\">\r\n"
    "</embed>\r\n"
    "</object>\r\n";

// The same flash with UseSwfObject set. The id of the div must equal the second argument of
// embedSWF, which is the place the movie is put. The version 8,0,0,0 is written with dots here,
// and salign is in small letters, unlike in the tag.
const char* const FlashScriptDefault =
    "<div id=\"Flash1\"></div>\r\n"
    "<script type=\"text/javascript\">\r\n"
    "   var flashvars = {};\r\n"
    "   var params = {};\r\n"
    "   params.quality = \"High\";\r\n"
    "   params.scale = \"ExactFit\";\r\n"
    "   params.wmode = \"Transparent\";\r\n"
    "   params.play = \"true\";\r\n"
    "   params.loop = \"false\";\r\n"
    "   params.menu = \"false\";\r\n"
    "   params.allowfullscreen = \"false\";\r\n"
    "   params.allowscriptaccess = \"sameDomain\";\r\n"
    "   params.salign = \"tl\";\r\n"
    "   swfobject.embedSWF(\"movie.swf\", \"Flash1\", \"300\", \"200\", \"8.0.0.0\", false, flashvars, params);\r\n"
    "</script>\r\n";
} // namespace

TEST(WebFlash, KindAndDefaults)
{
    // Both constructors must leave the same defaults, so the checks run once for each.
    for (bool withRect : {false, true})
    {
        std::unique_ptr<CWebFlash> made(withRect ? new CWebFlash(wxRect(1, 2, 30, 40)) : new CWebFlash());
        CWebFlash& f = *made;
        EXPECT_EQ(f.GetName(), "Flash");
        EXPECT_EQ(f.GetImageIndex(), 18);
        EXPECT_TRUE(f.AutoStart);
        // One true flag is enough to fail this line, and the message does not tell which one it
        // was.
        EXPECT_FALSE(f.Loop || f.DisplayMenu || f.AllowFullScreen || f.UseSwfObject);
        EXPECT_EQ(f.Quality, "High");
        EXPECT_EQ(f.Scale, "ExactFit");
        EXPECT_EQ(f.Version, "8,0,0,0");
        EXPECT_EQ(f.WindowMode, "Transparent");
        EXPECT_EQ(f.ScriptAccess, "sameDomain");
        EXPECT_TRUE(f.FlashVariables.IsEmpty());
        EXPECT_TRUE(f.HideOpacity);
        EXPECT_TRUE(f.OuterHTMLOnly);
        EXPECT_EQ(f.HorizontalAlign, 0);
        EXPECT_EQ(f.VerticalAlign, 0);
        EXPECT_EQ(f.LogoWidth, 100);
        EXPECT_EQ(f.LogoHeight, 100);
        EXPECT_FALSE(f.IncludeSwfObject());
        EXPECT_EQ(f.GetAssetCount(), 1);
    }
    // The registry entry repeats the name and image index that the object itself reports above, so
    // the two must be changed together.
    const CObjectKind* kind = CObjectKindRegistry::Get().FindByToolID(16017);
    ASSERT_NE(kind, nullptr);
    EXPECT_EQ(kind->ClassName, "CWebFlash");
    EXPECT_EQ(kind->TypeName, "Flash");
    EXPECT_EQ(kind->ImageIndex, 18);
}

// The expected bytes are built by hand from the base part and the flash's items in their stored
// order. A field moved in Serialize therefore fails here, even though storing and loading would
// still agree with each other.
TEST(WebFlash, RecordBytesRoundTrip)
{
    // Each value set below differs from its default, so a field that the load skips shows up as
    // the default in the checks on the object read back.
    CWebFlash flash = MakeFlash();
    flash.Filename = "http://example.org/a.swf";
    flash.Version = "9,0,1,0";
    flash.Quality = "Best";
    flash.Scale = "NoBorder";
    flash.AutoStart = false;
    flash.Loop = true;
    flash.DisplayMenu = true;
    flash.WindowMode = "Opaque";
    flash.AllowFullScreen = true;
    flash.UseSwfObject = true;
    flash.FlashVariables.Add("a=1");
    flash.FlashVariables.Add("u=http://h/?x=1");
    flash.ScriptAccess = "always";

    FlashBasePartOf base{flash};
    ArchiveBytes::Bytes expected = StoreRecord(base, BodyVersionCurrent);
    ArchiveBytes::ItemBytes items;
    // The order is file, version, quality, scale, AutoStart and Loop, then DisplayMenu, window
    // mode, AllowFullScreen, UseSwfObject, the count of variables, the variables and the script
    // access.
    items.Str("http://example.org/a.swf").Str("9,0,1,0").Str("Best").Str("NoBorder").Bool(false).Bool(true);
    items.Bool(true).Str("Opaque").Bool(true).Bool(true).Int(2).Str("a=1").Str("u=http://h/?x=1").Str("always");
    ArchiveBytes::Append(expected, items.Get());
    const ArchiveBytes::Bytes written = StoreRecord(flash, BodyVersionCurrent);
    EXPECT_EQ(written, expected);

    CWebFlash read;
    ASSERT_TRUE(LoadRecord(written, read, BodyVersionCurrent));
    EXPECT_EQ(read.Filename, flash.Filename);
    EXPECT_EQ(read.Version, "9,0,1,0");
    EXPECT_EQ(read.Scale, "NoBorder");
    EXPECT_TRUE(read.Loop && read.DisplayMenu && read.AllowFullScreen && read.UseSwfObject);
    EXPECT_EQ(read.FlashVariables, flash.FlashVariables);
    EXPECT_EQ(read.ScriptAccess, "always");

    // A variables count far beyond the bytes left, or below zero, is
    // refused before anything is read on.
    for (int count : {0x7fffffff, 100000, -1})
    {
        SCOPED_TRACE(count);
        ArchiveBytes::Bytes crafted = StoreRecord(base, BodyVersionCurrent);
        ArchiveBytes::ItemBytes bad;
        bad.Str("x.swf").Str("9").Str("Best").Str("NoBorder").Bool(false).Bool(true).Bool(true).Str("Opaque");
        // Just two strings follow the count, one variable and the script access, so none of the
        // three counts matches what the record holds.
        bad.Bool(true).Bool(true).Int(count).Str("a=1").Str("always");
        ArchiveBytes::Append(crafted, bad.Get());
        CWebFlash read;
        EXPECT_FALSE(LoadRecord(crafted, read, BodyVersionCurrent));
        // Two is the number of strings left after the count, so a longer list could not have come
        // from the record.
        EXPECT_LE(read.FlashVariables.size(), 2u);
        // ScriptAccess is the last item of the record. Its default value shows that the load
        // stopped before reaching it.
        EXPECT_EQ(read.ScriptAccess, "sameDomain");
    }

    // A record cut inside the list is refused.
    ArchiveBytes::Bytes cut(written.begin(), written.end() - 12);
    CWebFlash broken;
    EXPECT_FALSE(LoadRecord(cut, broken, BodyVersionCurrent));
}

TEST(WebFlash, TagAndScriptMarkupBytes)
{
    CWebFlash flash = MakeFlash();
    flash.Name = "Flash1";
    flash.Filename = "/tmp/movie.swf";
    // Only movie.swf is left of the local path in the markup.
    EXPECT_EQ(flash.GetHTMLCode(false), FlashTagDefault);
    flash.UseSwfObject = true;
    EXPECT_EQ(flash.GetHTMLCode(false), FlashScriptDefault);
    EXPECT_TRUE(flash.IncludeSwfObject());

    // Custom HTML: before and after around both variants, inside only in the
    // object tag; none of it with innerOnly.
    flash.BeforeTagHTML = "<p>before</p>";
    flash.AfterTagHTML = "<p>after</p>";
    flash.InsideTagHTML = "data-x=\"1\"";
    // The wxString is needed to start the sum, because two plain character pointers cannot be
    // added.
    EXPECT_EQ(flash.GetHTMLCode(false), wxString("<p>before</p>") + FlashScriptDefault + "<p>after</p>");
    EXPECT_EQ(flash.GetHTMLCode(true), FlashScriptDefault);
    flash.UseSwfObject = false;
    wxString tag = FlashTagDefault;
    // The inside HTML belongs between the id and the style of the object tag. The Replace must
    // find exactly this text in the constant, or the expected tag stays unchanged and the next
    // check fails.
    tag.Replace("id=\"Flash1\" style=", "id=\"Flash1\" data-x=\"1\" style=");
    EXPECT_EQ(flash.GetHTMLCode(false), "<p>before</p>" + tag + "<p>after</p>");
    EXPECT_EQ(flash.GetHTMLCode(true), FlashTagDefault);
}

// One list of variables is published in two forms: joined into a single escaped attribute value in
// the tag, and as one assignment for each name and value in the script.
TEST(WebFlash, VariablesInBothVariants)
{
    CWebFlash flash = MakeFlash();
    flash.Name = "Flash1";
    flash.Filename = "https://example.org/m.swf?a=1&b=2";
    // An empty script access tells the variants apart: the tag still writes its param with an
    // empty value, the script leaves the line out.
    flash.ScriptAccess.clear();
    // The entries cover a name without a value, an empty value, a value holding = and &, escaped
    // equals signs, a name with a hyphen, quotes, and a name that would be code if it were written
    // after a dot.
    for (const char* entry : {"a=1", "b=2", "plain", "e=", "url=http://h/p?x=1&y=2", "k\\=ey=v\\=al", "data-n=\"q\"",
                              "x;alert(1)//=1"})
        flash.FlashVariables.Add(entry);

    const wxString tag = flash.GetHTMLCode(true);
    EXPECT_TRUE(tag.Contains("<param name=\"movie\" value=\"https://example.org/m.swf?a=1&amp;b=2\">\r\n")) << tag;
    EXPECT_TRUE(tag.Contains("<param name=\"allowscriptaccess\" value=\"\">\r\n"));
    // The tag takes the entries as they are stored, backslashes and the lone "plain" included,
    // joined by & and then escaped for HTML.
    const wxString joined = "a=1&amp;b=2&amp;plain&amp;e=&amp;url=http://h/p?x=1&amp;y=2&amp;k\\=ey=v\\=al&amp;"
                            "data-n=&quot;q&quot;&amp;x;alert(1)//=1";
    EXPECT_TRUE(tag.Contains("<param name=\"FlashVars\" value=\"" + joined + "\">\r\n")) << tag;
    EXPECT_TRUE(tag.Contains("\" flashvars=\"" + joined + "\" type=")) << tag;

    flash.UseSwfObject = true;
    const wxString script = flash.GetHTMLCode(true);
    // The text runs unbroken from the params line to params.quality, which also proves that
    // "plain", having no equals sign, gets no assignment. Names that are plain identifiers follow
    // a dot, others go in brackets as quoted strings, and \= has become = by then.
    const wxString expected = "   var params = {};\r\n"
                              "   flashvars.a = \"1\";\r\n"
                              "   flashvars.b = \"2\";\r\n"
                              "   flashvars.e = \"\";\r\n"
                              "   flashvars.url = \"http://h/p?x=1&y=2\";\r\n"
                              "   flashvars[\"k=ey\"] = \"v=al\";\r\n"
                              "   flashvars[\"data-n\"] = \"\\\"q\\\"\";\r\n"
                              "   flashvars[\"x;alert(1)//\"] = \"1\";\r\n"
                              "   params.quality";
    EXPECT_TRUE(script.Contains(expected)) << script;
    EXPECT_FALSE(script.Contains("allowscriptaccess"));
    // Inside a script element the browser does not decode entities, so an &amp; would reach the
    // movie as those five characters.
    EXPECT_FALSE(script.Contains("&amp;"));
    EXPECT_TRUE(script.Contains("swfobject.embedSWF(\"https://example.org/m.swf?a=1&b=2\", \"Flash1\""));
}

// An entry is cut at its first = without a backslash before it. In k\=ey=v\=al the first = is
// escaped, so the cut falls on the second and gives k=ey and v=al. Without such a sign the result
// is false, the name is the entry and the value is empty. A backslash before anything else stays.
TEST(WebFlash, VariableSplitAndJoin)
{
    const struct
    {
        const char* entry;
        bool split;
        const char* name;
        const char* value;
    } cases[] = {
        {"a=1", true, "a", "1"},
        {"plain", false, "plain", ""},
        {"e=", true, "e", ""},
        {"=v", true, "", "v"},
        {"u=http://h/?x=1&y=2", true, "u", "http://h/?x=1&y=2"},
        {"k\\=ey=v\\=al", true, "k=ey", "v=al"},
        {"back\\slash=x", true, "back\\slash", "x"},
        {"trail\\", false, "trail\\", ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.entry);
        wxString name, value;
        EXPECT_EQ(CWebFlash::SplitVariable(c.entry, name, value), c.split);
        EXPECT_EQ(name, c.name);
        EXPECT_EQ(value, c.value);
        // The pair is compared after a second split, not the joined text, because the text may
        // differ: a value's = is joined without the backslash it had in the entry.
        if (c.split)
        {
            wxString again, againValue;
            CWebFlash::SplitVariable(CWebFlash::JoinVariable(name, value), again, againValue);
            EXPECT_EQ(again, name);
            EXPECT_EQ(againValue, value);
        }
    }
    // Only the name needs its = escaped. The split stops at the first free one, so those in the
    // value do no harm.
    EXPECT_EQ(CWebFlash::JoinVariable("a=b", "c=d"), "a\\=b=c=d");
}

// Quotes, angle brackets and a closing backslash in the fields must come out as text in both
// variants, each of which needs its own escaping: HTML in the tag, string literals in the script.
TEST(WebFlash, HostileTextStaysText)
{
    CWebFlash flash = MakeFlash();
    flash.Name = "F\"1</script>";
    const wxString hostile = "\"><script>x()</script>\\";
    flash.Quality = flash.Scale = flash.WindowMode = flash.Version = flash.ScriptAccess = hostile;
    flash.Filename = "http://h/\"><b>.swf";
    const wxString tag = flash.GetHTMLCode(true);
    EXPECT_FALSE(tag.Contains("<script")) << tag;
    EXPECT_FALSE(tag.Contains("<b>")) << tag;
    flash.UseSwfObject = true;
    const wxString script = flash.GetHTMLCode(true);
    // Find gives the first match, so this allows no earlier closing tag that would end the script
    // too soon. The 11 characters are the 9 of the tag and the line break's 2.
    EXPECT_EQ(script.Find("</script>"), script.Length() - 11) << script;
    // A quote with no backslash before it, followed by the rest of the hostile text, would mean
    // that the text had closed its string literal.
    EXPECT_FALSE(wxRegEx("[^\\\\]\"><(script|b)").Matches(script)) << script;
    EXPECT_TRUE(script.Contains("<div id=\"F&quot;1&lt;/script&gt;\"></div>")) << script;
}

TEST(WebFlash, MovieCopiedIntoTheSite)
{
    REQUIRE_DISPLAY();
    ASSERT_NE(GetZelvanApp(), nullptr);
    // Maps the swf extension to the folder media, which is where the movie is expected in the
    // markup and on disk.
    FileTypesScope types({"swf|media"});
    ScratchFolder source("orvelle-flash-source");
    ScratchFolder out("orvelle-flash-out");
    const wxString movie = source.W("my movie.swf");
    // The stream is a temporary that closes at the end of the statement, so the bytes are on disk
    // before anything is copied.
    std::ofstream(movie.ToStdString(), std::ios::binary) << "FWS";
    CWebFlash flash = MakeFlash();
    flash.Name = "Flash1";
    flash.Filename = movie;
    // The address in the markup has its space encoded, while the copied file keeps the space in
    // its name.
    EXPECT_TRUE(flash.GetHTMLCode(true).Contains("<param name=\"movie\" value=\"media/my%20movie.swf\">"));

    wxString folder = out.W();
    // Only modified files: nothing until the file is set again.
    EXPECT_TRUE(flash.CopyObjectSpecificFiles(folder, true));
    EXPECT_FALSE(wxFileExists(out.W("media/my movie.swf")));
    // The path is the same as before. It is the call that marks the movie as modified, which the
    // plain assignment to Filename above did not do.
    flash.SetAssetFileName(0, flash.Filename);
    EXPECT_TRUE(flash.CopyObjectSpecificFiles(folder, true));
    EXPECT_TRUE(wxFileExists(out.W("media/my movie.swf")));

    // A web address, http or https, is never copied.
    for (const char* address : {"http://example.org/a.swf", "HTTPS://example.org/a.swf"})
    {
        flash.Filename = address;
        // With false the copy is not limited to modified files, so it is the address alone that
        // keeps the file from being copied. The capital HTTPS shows that the case of the scheme
        // does not matter.
        EXPECT_TRUE(flash.CopyObjectSpecificFiles(folder, false));
        EXPECT_FALSE(wxFileExists(out.W("media/a.swf")));
        EXPECT_TRUE(flash.GetHTMLCode(true).Contains(wxString("<embed src=\"") + address + "\""));
    }
    // A missing movie fails the publish.
    flash.Filename = source.W("gone.swf");
    EXPECT_FALSE(flash.CopyObjectSpecificFiles(folder, false));
}

TEST(WebFlash, CloneKeepsEveryField)
{
    CZelvanDoc doc;
    wxString pageName = "index";
    CZelvanPageItem* page = doc.FindPageID(doc.AddPage(pageName, -1));
    auto* flash = new CWebFlash(wxRect(1, 2, 30, 40));
    doc.Add(page, flash);
    flash->Filename = "/x/a.swf";
    flash->Version = "7";
    flash->Quality = "Low";
    flash->Scale = "ShowAll";
    flash->AutoStart = false;
    flash->Loop = true;
    flash->DisplayMenu = true;
    flash->WindowMode = "Window";
    flash->AllowFullScreen = true;
    flash->ScriptAccess = "never";
    flash->UseSwfObject = true;
    flash->FlashVariables.Add("a=b");
    // The caller owns the clone, hence the unique_ptr. The flash added to the document is not
    // deleted by the test.
    std::unique_ptr<CZelvanObject> made(flash->Clone(nullptr, nullptr));
    auto* copy = wxDynamicCast(made.get(), CWebFlash);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Name, flash->Name);
    EXPECT_EQ(copy->ObjectID, flash->ObjectID);
    // The markup stands in for comparing the fields one by one. This first comparison must come
    // before UseSwfObject is cleared, since it is the one that would show a copy which lost that
    // flag.
    EXPECT_EQ(copy->GetHTMLCode(false), flash->GetHTMLCode(false));
    // Both are switched to the tag, so the fields are compared in the other variant as well.
    copy->UseSwfObject = false;
    flash->UseSwfObject = false;
    EXPECT_EQ(copy->GetHTMLCode(false), flash->GetHTMLCode(false));
}

// The canvas marks the place of the plug-in with its caption, wrapped to the
// box: in a narrow box no word of it runs into the box's edges.
TEST(WebFlash, PlaceCaptionFitsANarrowBox)
{
    REQUIRE_DISPLAY();
    for (const int width : {240, 160})
    {
        SCOPED_TRACE(width);
        CWebFlash flash(wxRect(10, 10, width, 160));
        // The image leaves 10 pixels of white on each side of the box, which covers columns 10 to
        // width + 9.
        const wxImage image = PaintOnWhite(width + 20, 180, [&](wxDC& dc) { flash.Draw(&dc); });
        // The caption's grey ink, inside the dashed frame.
        int left = width + 20, right = -1;
        // The scan starts two pixels inside the box on each side, to leave out the frame.
        for (int y = 12; y < 168; ++y)
            for (int x = 12; x < width + 8; ++x)
                if (image.GetRed(x, y) < 235)
                {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        // right keeps its starting value of -1 when no pixel was dark enough, so an empty box
        // fails here and not in the edge checks.
        ASSERT_GE(right, 0) << "no caption";
        EXPECT_GT(left, 13) << "the caption runs into the left edge";
        // Two clear columns are asked for at each side of the scanned area. At a width of 240 the
        // scan covers columns 12 to 247 and the ink must lie within 14 to 245.
        EXPECT_LT(right, width + 6) << "the caption runs into the right edge";
    }
}
