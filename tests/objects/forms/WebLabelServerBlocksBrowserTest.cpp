// List labels holding PHP blocks with a "?>" inside a string, a heredoc or
// a block comment, and a block opened by "<?php" and a tab, published on a
// PHP page, served by PHP's built-in server and opened in headless
// Chromium: each block runs whole on the server and the page answers.

#include "support/ChildProcess.h"
#include "support/HeadlessBrowser.h"
#include "support/PhpFormServer.h"
#include "support/TestSupport.h"

#include "document/ZelvanDoc.h"
#include "document/ZelvanPageItem.h"
#include "objects/forms/WebCombobox.h"

#include <gtest/gtest.h>

namespace
{
const char* const ServerBlockLabels[][2] = {
    {"<?php echo \"x?>y\"; ?>", "x?>y"},
    {"<?php echo 'a\\'?>b'; ?>", "a'?>b"},
    {"<?php /* ?> */ echo 'comment'; ?>", "comment"},
    {"<?php echo <<<EOT\nhere?>doc\nEOT;\n?>", "here?>doc"},
    {"<?php $k = array('a?>' => 'braces'); echo \"{$k['a?>']}\"; ?>", "braces"},
    {"<?php\techo 'tab'; ?>", "tab"},
};
} // namespace

TEST(WebLabelServerBlocksBrowser, BlocksWithQuotedEndsRunWhole)
{
    REQUIRE_DISPLAY();
    if (HeadlessBrowser::FindProgram().empty())
        GTEST_SKIP() << "Chromium is not installed (Debian: chromium); scripts/setup installs it";
    const std::string php = ChildProcess::Find("php");
    if (php.empty())
        GTEST_SKIP() << "php is not installed (Debian: php-cli); scripts/setup installs it";

    CZelvanDoc doc;
    wxString name = "shop";
    CZelvanPageItem* page = doc.FindPageID(doc.AddPage(name, -1));
    page->Page.FileExtension = "php";
    auto* combo = new CWebCombobox(wxRect(10, 10, 200, 25));
    doc.Add(page, combo);
    combo->Name = "Combobox1";
    combo->items.Clear();
    for (size_t i = 0; i < std::size(ServerBlockLabels); ++i)
        combo->items.Add(wxString::FromUTF8(ServerBlockLabels[i][0]) + "|v" + wxString::Format("%zu", i) + "|No");

    ScratchFolder out{"orvelle-label-blocks"};
    wxString folder = out.W() + "/";
    ASSERT_TRUE(doc.GeneratePage(nullptr, page, false, 0, folder, false, nullptr));

    const int port = ChildProcess::FreePort();
    ChildProcess server;
    ASSERT_TRUE(server.Start({php, "-n", "-d", "display_errors=stderr", "-S", "127.0.0.1:" + std::to_string(port), "-t",
                              out.Path().string()},
                             (out.Path().parent_path() / "label-blocks-php.log").string(), {}, out.Path().string()));
    ASSERT_TRUE(ChildProcess::WaitForPort(port, 10000));
    // The page parses: no half block written raw.
    const ServedAnswer answer = ServedGet(port, "/shop.php");
    EXPECT_EQ(answer.status, 200) << answer.body;
    EXPECT_EQ(answer.body.find("<?php"), std::string::npos);

    HeadlessBrowser browser;
    ASSERT_TRUE(browser.Start(800, 600)) << browser.Error();
    ASSERT_TRUE(browser.Navigate("http://127.0.0.1:" + std::to_string(port) + "/shop.php")) << browser.Error();
    for (size_t i = 0; i < std::size(ServerBlockLabels); ++i)
    {
        SCOPED_TRACE(ServerBlockLabels[i][0]);
        EXPECT_EQ(browser.Evaluate("(document.querySelector('option[value=v" + std::to_string(i) +
                                   "]') || {}).textContent || ''")
                      .AsString(),
                  ServerBlockLabels[i][1]);
    }
    server.Stop();
}
