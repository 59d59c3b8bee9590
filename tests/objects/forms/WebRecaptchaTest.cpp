// The CAPTCHA object: kind, placeholder and size rule, its record, the three
// text blocks as exact text, keys and error pages escaped, the library file,
// the inspector with its masked private key, the key kept out of templates,
// and its page made and kept a PHP page.

#include "editor/EditorTestSite.h"
#include "support/ArchiveBytes.h"
#include "support/ChildProcess.h"
#include "support/LogCapture.h"
#include "support/RecordArchive.h"
#include "support/ScratchEnvironment.h"
#include "support/TestSupport.h"

#include "document/ObjectKindRegistry.h"
#include "document/ZelvanPageItem.h"
#include "foundation/FileVersions.h"
#include "html/HtmlGenerator.h"
#include "html/SupportFileCatalog.h"
#include "objects/forms/WebRecaptcha.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/propgrid/manager.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

using ArchiveBytes::ItemBytes;

namespace
{
// Lets the record test store the base class part by itself. The qualified call goes past
// CWebRecaptcha's own Serialize, so the expected bytes can begin with whatever CZelvanObject
// writes and the test spells out only the fields that follow.
struct CaptchaBasePart
{
    // A reference, not a copy: the captcha must outlive this helper, and fields set before
    // StoreRecord is called show up in the stored bytes.
    CWebRecaptcha& captcha;
    bool Serialize(wxSerialize& archive) { return captcha.CZelvanObject::Serialize(archive); }
};

// Converts through UTF-8 so that the blocks are compared byte for byte, whatever the locale.
std::string CaptchaText(const wxString& text)
{
    return std::string(text.utf8_str());
}

// Binary mode keeps line ends and zero bytes as they are on disk. A file that cannot be opened
// gives an empty string, so a search that finds nothing does not by itself show that the file was
// read.
std::string CaptchaFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The four constants are pieces of one block, joined in this order: start, the $privatekey line,
// check, then the message or a redirect, then end. CaptchaCheck leaves two braces open, which
// CaptchaEnd closes.
const std::string CaptchaStart = "<?php\r\n"
                                 "require_once('recaptchalib.php');\r\n";
const std::string CaptchaCheck =
    "if ($_SERVER['REQUEST_METHOD'] == 'POST')\r\n"
    "{\r\n"
    "   $response = recaptcha_check_answer($privatekey, $_SERVER['REMOTE_ADDR'], '', "
    "isset($_POST['g-recaptcha-response']) ? $_POST['g-recaptcha-response'] : '');\r\n"
    "   if (!$response->is_valid)\r\n"
    "   {\r\n";
// Expected only while ErrorPage is empty; with an error page set, a header call and an exit stand
// in its place.
const std::string CaptchaMessage =
    "      die (\"The reCAPTCHA wasn't entered correctly. Go back and try it again.\" . \"(reCAPTCHA said: \" . "
    "htmlspecialchars($response->error, ENT_QUOTES) . \")\");\r\n";
const std::string CaptchaEnd = "   }\r\n}\r\n?>\r\n";
} // namespace

TEST(WebRecaptcha, KindDefaultsAndPlaceholder)
{
    const CObjectKind* kind = CObjectKindRegistry::Get().FindByToolID(16064);
    ASSERT_NE(kind, nullptr);
    EXPECT_EQ(kind->ClassName, "CWebRecaptcha");
    EXPECT_EQ(kind->TypeName, "Recaptcha");
    EXPECT_EQ(kind->ImageIndex, 48);

    CWebRecaptcha c;
    EXPECT_EQ(c.GetName(), "Recaptcha");
    EXPECT_EQ(c.GetImageIndex(), 48);
    EXPECT_EQ(c.ThemeIndex, 0);
    EXPECT_TRUE(c.PrivateKey.empty() && c.PublicKey.empty() && c.ErrorPage.empty());
    EXPECT_TRUE(c.HideOpacity);
    EXPECT_TRUE(c.UseDIV());
    ASSERT_TRUE(c.LogoBitmap);
    // The sizing test relies on these two numbers: they are the box's fixed width and height.
    EXPECT_EQ(c.LogoWidth, 318);
    EXPECT_EQ(c.LogoHeight, 129);
    // Freeing memory must not drop the placeholder, so the bitmap is checked again afterwards.
    c.FreeMemory();
    EXPECT_TRUE(c.LogoBitmap);
    // A new CAPTCHA: no head block, the built-in message, the widget.
    EXPECT_EQ(CaptchaText(c.GetHeaderHTML()), "");
    // An empty private key still gives its own line, with an empty PHP string, so $privatekey is
    // defined when the check uses it.
    EXPECT_EQ(CaptchaText(c.GetStartofPageHTML()), CaptchaStart + "$privatekey = \"\";\r\n" +
                                                       CaptchaCheck + CaptchaMessage + CaptchaEnd);
    EXPECT_EQ(CaptchaText(c.GetHTMLCode(false)), "<?php\r\necho recaptcha_get_html(\"\", 'light');\r\n?>\r\n");
}

TEST(WebRecaptcha, DrawnAndSizedByThePlaceholder)
{
    REQUIRE_DISPLAY();
    EditorTestSite site;
    // Made or sized at any size, the box is the widget's picture.
    auto* c = site.Add(new CWebRecaptcha(wxRect(10, 10, 400, 200)));
    // The position asked for is kept while 400 by 200 gives way to the picture's 318 by 129.
    EXPECT_EQ(c->Rect, wxRect(10, 10, 318, 129));
    // One move asks for a smaller box and the next for a larger one, so neither shrinking nor
    // growing gets through; only the position follows.
    c->MoveTo(wxRect(20, 30, 100, 50), site.view);
    EXPECT_EQ(c->Rect, wxRect(20, 30, 318, 129));
    c->MoveTo(wxRect(20, 30, 500, 300), site.view);
    EXPECT_EQ(c->Rect, wxRect(20, 30, 318, 129));

    wxBitmap target(600, 400);
    wxMemoryDC dc(target);
    // The background is black so that a pixel tells by its colour alone whether the object painted
    // there.
    dc.SetBackground(*wxBLACK_BRUSH);
    dc.Clear();
    c->Draw(&dc);
    // The bitmap has to be released from the device context before its pixels are read.
    dc.SelectObject(wxNullBitmap);
    const wxImage drawn = target.ConvertToImage();
    // The picture at its own size from the top-left corner; nothing else.
    EXPECT_NE(wxColour(drawn.GetRed(22, 32), drawn.GetGreen(22, 32), drawn.GetBlue(22, 32)), *wxBLACK);
    // The box starts at 20,30 and is 318 by 129, so its last pixel is 337,158. This point lies
    // just inside that corner, and 340,162 in the next check lies just outside it.
    EXPECT_NE(wxColour(drawn.GetRed(336, 157), drawn.GetGreen(336, 157), drawn.GetBlue(336, 157)), *wxBLACK);
    EXPECT_EQ(wxColour(drawn.GetRed(340, 162), drawn.GetGreen(340, 162), drawn.GetBlue(340, 162)), *wxBLACK);
}

TEST(WebRecaptcha, RecordRoundTripAndCraftedRecords)
{
    CWebRecaptcha c;
    c.PrivateKey = L"priv \u00e9";
    c.PublicKey = "pub";
    // An index beyond the ones the theme test tries: the record must carry it unchanged, not clamp
    // it to a known theme.
    c.ThemeIndex = 9;
    c.ErrorPage = "smartlink://page00002";
    CaptchaBasePart base{c};
    // The expected record is the base part followed by private key, public key, theme and error
    // page. A change to this order or to an item's type breaks the comparison.
    ArchiveBytes::Bytes expected = StoreRecord(base, BodyVersionCurrent);
    ArchiveBytes::Append(expected, ItemBytes().Str(L"priv \u00e9").Str("pub").Int(9).Str("smartlink://page00002").Get());
    const ArchiveBytes::Bytes written = StoreRecord(c, BodyVersionCurrent);
    EXPECT_EQ(written, expected);
    // No part of the record depends on the body version.
    EXPECT_EQ(StoreRecord(c, 100), written);

    CWebRecaptcha read;
    ASSERT_TRUE(LoadRecord(written, read, BodyVersionCurrent));
    EXPECT_EQ(read.PrivateKey, c.PrivateKey);
    EXPECT_EQ(read.PublicKey, "pub");
    EXPECT_EQ(read.ThemeIndex, 9);
    EXPECT_EQ(read.ErrorPage, "smartlink://page00002");

    // The last item is the error page, whose text alone has 21 characters, so cutting one byte or
    // six ends the record inside it. Both must fail to load instead of giving a shortened address.
    for (size_t cut : {expected.size() - 1, expected.size() - 6})
    {
        CWebRecaptcha shortRead;
        EXPECT_FALSE(LoadRecord(ArchiveBytes::Bytes(written.begin(), written.begin() + cut), shortRead,
                                BodyVersionCurrent));
    }
    ArchiveBytes::Bytes wrong = StoreRecord(base, BodyVersionCurrent);
    // The theme is stored as the text "1" where an integer belongs. The two strings before it are
    // well formed, so it is the mismatched type that must make loading fail, with no conversion
    // attempted.
    ArchiveBytes::Append(wrong, ItemBytes().Str("a").Str("b").Str("1").Str("").Get());
    CWebRecaptcha wrongRead;
    EXPECT_FALSE(LoadRecord(wrong, wrongRead, BodyVersionCurrent));
}

// Keys go into PHP string literals and the error page into the header
// call escaped; the theme index gives the widget's light or dark theme.
TEST(WebRecaptcha, BlocksAsExactText)
{
    // The object needs a document with a second page, because a smartlink address is resolved to
    // that page's file name.
    CZelvanDoc doc;
    wxString first = "index";
    wxString second = "sorry";
    CZelvanPageItem* page = doc.FindPageID(doc.AddPage(first, -1));
    CZelvanPageItem* sorry = doc.FindPageID(doc.AddPage(second, -1));
    auto* c = new CWebRecaptcha(wxRect(0, 0, 318, 129));
    doc.Add(page, c);
    // Gathers the characters that matter inside a double-quoted PHP string: the quote, the dollar
    // sign, the backslash, both line break characters, and a PHP closing tag.
    c->PrivateKey = "a\"b$c{$x}\\\r\n?>";
    c->PublicKey = "p'q";
    c->ErrorPage = wxString::Format("smartlink://page%05d", sorry->PageID);
    // Quote, dollar and backslash each gain a backslash, the line break becomes \r\n in letters,
    // and the > turns into \x3e so that no closing tag appears in the line. The brace can stay
    // bare, since the dollar after it is escaped. PHP reads the literal back as the original key.
    const std::string keys = "$privatekey = \"a\\\"b\\$c{\\$x}\\\\\\r\\n?\\x3e\";\r\n";
    EXPECT_EQ(CaptchaText(c->GetStartofPageHTML()),
              CaptchaStart + keys + CaptchaCheck + "      header('Location: ./sorry.html');\r\n      exit;\r\n" +
                  CaptchaEnd);
    // The address stands in a single-quoted PHP string, where just the quote and the backslash
    // need escaping. The backslash at the end matters most: left single, it would escape the
    // closing quote.
    c->ErrorPage = "http://example.org/it's/wrong\\";
    EXPECT_EQ(CaptchaText(c->GetStartofPageHTML()),
              CaptchaStart + keys + CaptchaCheck +
                  "      header('Location: http://example.org/it\\'s/wrong\\\\');\r\n      exit;\r\n" + CaptchaEnd);

    // Index 1 alone gives dark; the others tried here, including the negative one, fall back to
    // light.
    const std::pair<int, const char*> themes[] = {{0, "light"}, {1, "dark"}, {2, "light"},
                                                  {3, "light"}, {4, "light"}, {-1, "light"}};
    for (const auto& theme : themes)
    {
        c->ThemeIndex = theme.first;
        // The apostrophe in the public key stays as it is because this literal is double-quoted.
        EXPECT_EQ(CaptchaText(c->GetHTMLCode(true)),
                  std::string("<?php\r\necho recaptcha_get_html(\"p'q\", '") + theme.second + "');\r\n?>\r\n");
        EXPECT_EQ(CaptchaText(c->GetHeaderHTML()), "");
    }
    c->ThemeIndex = 1;
    c->BeforeTagHTML = "<p>before</p>";
    c->AfterTagHTML = "<p>after</p>";
    c->InsideTagHTML = "inside";
    c->CustomStyleHTML = "color:red";
    // With true, the HTML set before and after the tag is left out; with false, in the next check,
    // it surrounds the block. The inside HTML and the custom style appear in neither, as the block
    // has no tag of its own to carry them.
    EXPECT_EQ(CaptchaText(c->GetHTMLCode(true)), "<?php\r\necho recaptcha_get_html(\"p'q\", 'dark');\r\n?>\r\n");
    EXPECT_EQ(CaptchaText(c->GetHTMLCode(false)),
              "<p>before</p><?php\r\necho recaptcha_get_html(\"p'q\", 'dark');\r\n?>\r\n<p>after</p>");
}

// The stored library has the two functions on the current service and
// passes php -l; publishing writes it unless nothing changed.
TEST(WebRecaptcha, WritesTheLibrary)
{
    const CSupportFileCatalog::StoredFile* library = CSupportFileCatalog::Find("recaptchalib.php");
    ASSERT_NE(library, nullptr);
    // Built from pointer and size, so the stored data need not end in a zero byte.
    const std::string text(reinterpret_cast<const char*>(library->data), library->size);
    EXPECT_NE(text.find("function recaptcha_get_html($pubkey, $theme = 'light')"), std::string::npos);
    EXPECT_NE(text.find("function recaptcha_check_answer($privkey, $remoteip, $challenge, $response)"),
              std::string::npos);
    EXPECT_NE(text.find("https://www.google.com/recaptcha/api/siteverify"), std::string::npos);
    // The library must not call cURL functions, so it does not depend on that PHP extension.
    EXPECT_EQ(text.find("curl_"), std::string::npos);

    ScratchFolder out("orvelle-captcha-lib");
    wxString folder = out.W();
    CWebRecaptcha c;
    // This call comes first, while the folder is still empty: it must report success and yet write
    // nothing. In the other order the file would already be there and the check would mean
    // nothing.
    EXPECT_TRUE(c.CopyObjectSpecificFiles(folder, true));
    EXPECT_FALSE(std::filesystem::exists(out / "recaptchalib.php"));
    EXPECT_TRUE(c.CopyObjectSpecificFiles(folder, false));
    EXPECT_EQ(CaptchaFile(out / "recaptchalib.php"), text);

    const std::string php = ChildProcess::Find("php");
    // Skipped only here, after the checks that need no PHP have run.
    if (php.empty())
        GTEST_SKIP() << "php is not installed (Debian: php-cli)";
    std::string output;
    // The -l switch parses the file without running it, so no request is sent to the service.
    EXPECT_EQ(ChildProcess::Run({php, "-l", (out / "recaptchalib.php").string()}, output), 0) << output;
}

TEST(WebRecaptcha, InspectorMasksThePrivateKey)
{
    REQUIRE_DISPLAY();
    EditorTestSite site;
    auto* c = site.Add(new CWebRecaptcha(wxRect(10, 10, 318, 129)));
    c->PrivateKey = "secret";
    c->ThemeIndex = 2;
    auto* frame = new wxFrame(nullptr, wxID_ANY, "inspector", wxDefaultPosition, wxSize(400, 600));
    auto* manager = new wxPropertyGridManager(frame, wxID_ANY, wxDefaultPosition, wxSize(400, 600));
    manager->AddPage("Properties");
    frame->Show();
    c->PopulatePropertyGrid(manager->GetPage(0));
    wxPropertyGrid* grid = manager->GetGrid();
    wxPGProperty* misc = grid->GetPropertyByName("Misc");
    ASSERT_NE(misc, nullptr);
    std::vector<std::string> rows;
    for (unsigned i = 0; i < misc->GetChildCount(); ++i)
        rows.push_back(misc->Item(i)->GetName().ToStdString());
    // The whole list is compared, so an additional row, a missing one or a different order fails.
    EXPECT_EQ(rows, (std::vector<std::string>{"ErrorPage", "PrivateKey", "PublicKey", "Theme"}));
    EXPECT_EQ(grid->GetPropertyByName("Opacity"), nullptr);
    wxPGProperty* key = grid->GetPropertyByName("PrivateKey");
    // The attribute makes the grid mask what it displays while the property keeps the real value.
    // The next check makes sure the displayed text does not contain the key.
    EXPECT_TRUE(key->GetAttribute(wxPG_STRING_PASSWORD).GetBool());
    EXPECT_EQ(key->GetDisplayedString().find("secret"), wxString::npos);
    EXPECT_EQ(grid->GetPropertyByName("Theme")->GetChoiceSelection(), 2);

    const std::pair<const char*, wxVariant> changes[] = {
        {"PrivateKey", wxVariant(wxString("new secret"))},
        {"PublicKey", wxVariant(wxString("new public"))},
        {"Theme", wxVariant(1L)},
        {"ErrorPage", wxVariant(wxString("http://example.org/sorry"))},
    };
    for (const auto& change : changes)
    {
        wxPGProperty* row = grid->GetPropertyByName(change.first);
        ASSERT_NE(row, nullptr) << change.first;
        // The row is changed and handed to ApplyValue directly, so no grid event is needed. False
        // does not mean the value was refused: the checks after the loop find all four fields
        // updated.
        row->SetValue(change.second);
        EXPECT_FALSE(c->ApplyValue(row));
    }
    EXPECT_EQ(c->PrivateKey, "new secret");
    EXPECT_EQ(c->PublicKey, "new public");
    EXPECT_EQ(c->ThemeIndex, 1);
    EXPECT_EQ(c->ErrorPage, "http://example.org/sorry");
    EXPECT_EQ(c->Rect, wxRect(10, 10, 318, 129));
    // Destroying the frame also removes the manager and grid inside it, so the property pointers
    // must not be used after this.
    frame->Destroy();
}

// A saved template holds no private key; the site keeps its own.
TEST(WebRecaptcha, SavedTemplateHoldsNoPrivateKey)
{
    CWebRecaptcha lone;
    lone.PrivateKey = "k";
    // Taking returns the secrets and blanks them in the object; restoring needs that same array to
    // put them back.
    const wxArrayString taken = lone.TakeTemplateSecrets();
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0], "k");
    EXPECT_EQ(lone.PrivateKey, "");
    lone.RestoreTemplateSecrets(taken);
    EXPECT_EQ(lone.PrivateKey, "k");

    ScratchFolder folder("orvelle-captcha-template");
    CZelvanDoc doc;
    wxString name = "index";
    CZelvanPageItem* page = doc.FindPageID(doc.AddPage(name, -1));
    auto* c = new CWebRecaptcha(wxRect(0, 0, 318, 129));
    doc.Add(page, c);
    c->PrivateKey = "SECRETKEYZZ";
    c->PublicKey = "PUBLICKEYQQ";
    const wxString path = folder.W("site.zlvt");
    ASSERT_TRUE(doc.SaveTemplate(path));
    // Saving must leave the open document as it was, with its key still in place.
    EXPECT_EQ(c->PrivateKey, "SECRETKEYZZ");
    const std::string bytes = CaptchaFile(folder / "site.zlvt");
    // Looks for the text as plain bytes and as two-byte characters with the zero byte first, so
    // "SE" is also sought as 00 53 00 45. The key is thus found in either form.
    auto holds = [&](const std::string& text) {
        std::string wide;
        for (char ch : text)
        {
            wide.push_back('\0');
            wide.push_back(ch);
        }
        return bytes.find(text) != std::string::npos || bytes.find(wide) != std::string::npos;
    };
    EXPECT_FALSE(holds("SECRETKEYZZ"));
    // This gives the check before it its meaning: the public key is found, so the file was read
    // and the search matches the way the archive stores text.
    EXPECT_TRUE(holds("PUBLICKEYQQ"));

    CZelvanDoc opened;
    opened.SetTitle("site.zlvt");
    ASSERT_TRUE(opened.LoadFromTemplate(path));
    // These two asserts guard the indexing that follows; the cast then gives null if the first
    // object is of another class.
    ASSERT_FALSE(opened.PageItems.empty());
    ASSERT_FALSE(opened.PageItems[0]->Page.Objects.empty());
    auto* read = wxDynamicCast(opened.PageItems[0]->Page.Objects[0], CWebRecaptcha);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->PrivateKey, "");
    EXPECT_EQ(read->PublicKey, "PUBLICKEYQQ");
}

// Placing a CAPTCHA makes its page a PHP page; a page with one under another
// extension is not written and the message names it.
TEST(WebRecaptcha, PageMustBePhp)
{
    REQUIRE_DISPLAY();
    EditorTestSite site;
    ASSERT_EQ(site.Page().FileExtension, "html");
    // Clears the flag after the site is set up, so that the modified state checked below comes
    // from placing the object.
    site.doc.Modify(false);
    auto* c = site.Add(new CWebRecaptcha(wxRect(10, 10, 318, 129)));
    EXPECT_EQ(site.Page().FileExtension, "php");
    EXPECT_TRUE(site.doc.IsModified());

    c->PrivateKey = "SECRETKEYZZ";
    ScratchFolder out("orvelle-captcha-page");
    for (const char* extension : {"html", "htm", ""})
    {
        SCOPED_TRACE(extension);
        // Set straight on the page after placement, which undoes the switch to php and leaves
        // generation to refuse the page.
        site.Page().FileExtension = extension;
        // A new capture for each extension, so an error from one pass cannot satisfy the next.
        LogCapture log;
        wxString folder = out.W() + "/";
        EXPECT_FALSE(site.doc.GeneratePage(nullptr, site.item, false, 0, folder, false, nullptr));
        const std::string errors(wxJoin(log.Errors(), '\n').utf8_str());
        EXPECT_NE(errors.find("has a CAPTCHA; it must be a PHP page"), std::string::npos) << errors;
        // Only the opening quote and the page name are matched, because what follows varies with
        // the extension.
        EXPECT_NE(errors.find("\"index"), std::string::npos) << errors;
        // Refusing is not enough: whatever is left in the folder must not contain the private key,
        // which a server would send out as plain text from a page it does not run as PHP.
        for (const auto& entry : std::filesystem::directory_iterator(out.Path()))
            EXPECT_EQ(CaptchaFile(entry.path()).find("SECRETKEYZZ"), std::string::npos) << entry.path();
    }
    // The counterpart to the loop: the same page, folder and arguments now succeed, so the
    // extension alone caused the refusals.
    site.Page().FileExtension = "php";
    wxString folder = out.W() + "/";
    EXPECT_TRUE(site.doc.GeneratePage(nullptr, site.item, false, 0, folder, false, nullptr));
    EXPECT_TRUE(std::filesystem::exists(out / "index.php"));
}
