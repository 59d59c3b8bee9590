// The form processor's private store of submissions (the default CSV
// setting), served by PHP's own server: the first submissions of a fresh
// site made at the same moment share one store, and pages in two folders
// keep a store each.

#include "html/FormProcessorWriter.h"
#include "html/HtmlGenerator.h"
#include "html/PhpSiteTest.h"
#include "support/ChildProcess.h"
#include "support/PhpFormServer.h"
#include "support/PhpOwnServer.h"
#include "support/ScratchEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <chrono>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace
{
class FormProcessorStore : public PhpSiteTest
{
protected:
    FormProcessorStore() : PhpSiteTest("orvelle-form-store") {}

    // The page's processor with the default CSV setting, written to the
    // folder (relative to the site); the text written.
    std::string WritePage(const std::string& folder)
    {
        CHtmlGenerator g;
        g.m_useFormProcessor = true;
        g.m_mailTo = "owner@example.com";
        g.m_mailSubject = "Visitor";
        g.m_successUrl = "./success.html";
        g.m_mailCharset = "UTF-8";
        g.m_writeCsv = true;
        g.m_csvFileName = "./formdata.csv";
        const std::string text = std::string(CFormProcessorWriter::GetPhp(g).utf8_str());
        fs::create_directories(m_root / folder);
        std::ofstream(m_root / folder / "form.php", std::ios::binary) << text << "<p>form</p>\r\n";
        return text;
    }

    bool Start(const std::vector<std::string>& settings, const std::map<std::string, std::string>& environment)
    {
        std::vector<std::string> all = {"sendmail_path=" + m_sendmail->Program(), "display_errors=stderr",
                                        "error_reporting=E_ALL"};
        all.insert(all.end(), settings.begin(), settings.end());
        m_port = StartPhpOwnServer(m_server, m_php, all, m_root, m_scratch / "php.log", environment);
        return m_port != 0;
    }

    // The key files beside the site, each with the page folder it names
    // and the text of the store it names.
    struct Store
    {
        std::string folder;
        std::string data;
    };
    std::vector<Store> Stores() const
    {
        std::vector<Store> stores;
        const std::regex key("<\\?php exit; \\?>\n(formdata_[0-9a-f]{32})\n(.*)\n");
        for (const auto& entry : fs::directory_iterator(m_scratch.Path()))
        {
            if (!std::regex_match(entry.path().filename().string(), std::regex("formdata_key_[0-9a-f]{32}\\.php")))
                continue;
            std::smatch match;
            const std::string text = ServedRead(entry.path());
            if (!std::regex_match(text, match, key))
            {
                stores.push_back({"(unreadable key) " + text, std::string()});
                continue;
            }
            stores.push_back({match[2], ServedRead(m_scratch / match[1].str() / (match[1].str() + ".php"))});
        }
        return stores;
    }

    std::string PhpProblems() const
    {
        const std::string log = ServedRead(m_scratch / "php.log");
        return log.find("Warning") != std::string::npos || log.find("Fatal") != std::string::npos ? log : "";
    }
};
} // namespace

// Two first submissions at the same moment: one finds or makes the store
// while the other waits, so both rows land in the one store. The requests
// are held until both have arrived, and the page is made to dwell between
// looking for the store and making it, so that without the wait both would
// make one.
TEST_F(FormProcessorStore, TwoFirstPostsAtOnceMakeOneStore)
{
    std::string text = WritePage(".");
    const std::string making = "      $base = ($beside != '' && is_writable($beside)) ? $beside : __DIR__;\r\n";
    const size_t at = text.find(making);
    ASSERT_NE(at, std::string::npos) << "the page no longer makes its store where this test expects";
    text.insert(at, "      usleep(400000);\r\n");
    std::ofstream(m_root / "form.php", std::ios::binary) << text;
    const fs::path barrier = m_scratch / "arrived";
    fs::create_directories(barrier);
    const fs::path prepend = m_scratch / "barrier.php";
    std::ofstream(prepend) << "<?php if ($_SERVER['REQUEST_METHOD'] == 'POST') {\n"
                           << "touch('" << barrier.string() << "/' . getmypid());\n"
                           << "$until = microtime(true) + 10;\n"
                           << "while (count(glob('" << barrier.string() << "/*')) < 2 && microtime(true) < $until) "
                           << "usleep(10000); } ?>";
    ASSERT_TRUE(Start({"auto_prepend_file=" + prepend.string()}, {{"PHP_CLI_SERVER_WORKERS", "2"}}));

    // The second post goes once the first is held, so that the server's
    // other worker takes it.
    const auto arrivals = [&barrier] {
        size_t count = 0;
        for (const auto& entry : fs::directory_iterator(barrier))
            count += entry.is_regular_file();
        return count;
    };
    ServedAnswer answers[2];
    std::thread first([&] { answers[0] = ServedPost(m_port, "/form.php", {{"email", "one@example.org"}}); });
    for (int i = 0; i < 1000 && arrivals() == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::thread second([&] { answers[1] = ServedPost(m_port, "/form.php", {{"email", "two@example.org"}}); });
    first.join();
    second.join();
    EXPECT_EQ(answers[0].status, 302) << answers[0].body;
    EXPECT_EQ(answers[1].status, 302) << answers[1].body;
    ASSERT_EQ(arrivals(), 2u) << "the two posts were not served side by side";

    const std::vector<Store> stores = Stores();
    ASSERT_EQ(stores.size(), 1u);
    EXPECT_EQ(stores[0].folder, fs::canonical(m_root).string());
    EXPECT_NE(stores[0].data.find("\"one@example.org\"\r\n"), std::string::npos) << stores[0].data;
    EXPECT_NE(stores[0].data.find("\"two@example.org\"\r\n"), std::string::npos) << stores[0].data;
    EXPECT_EQ(PhpProblems(), "");
}

// Pages in two folders of the site keep their stores beside the site apart:
// each store holds its own page's row alone.
TEST_F(FormProcessorStore, PagesInTwoFoldersKeepTheirOwnStores)
{
    WritePage("shop");
    WritePage("club");
    ASSERT_TRUE(Start({}, {}));
    ASSERT_EQ(ServedPost(m_port, "/shop/form.php", {{"email", "buyer@example.org"}}).status, 302) << PhpProblems();
    ASSERT_EQ(ServedPost(m_port, "/club/form.php", {{"email", "member@example.org"}}).status, 302) << PhpProblems();

    const std::vector<Store> stores = Stores();
    ASSERT_EQ(stores.size(), 2u);
    for (const Store& store : stores)
    {
        SCOPED_TRACE(store.folder);
        const bool shop = store.folder == fs::canonical(m_root / "shop").string();
        EXPECT_TRUE(shop || store.folder == fs::canonical(m_root / "club").string());
        EXPECT_EQ(store.data.find("buyer@example.org") != std::string::npos, shop) << store.data;
        EXPECT_EQ(store.data.find("member@example.org") != std::string::npos, !shop) << store.data;
    }
    EXPECT_EQ(PhpProblems(), "");
}
