/*
 * Checks the files stored in the program that CSupportFileCatalog hands out, by list through
 * GetStoredFiles and by name through Find. A table of expected names, origins and marker texts is
 * compared with the catalog, and the number of entries must match too. Further tests look at the
 * bytes themselves: the exact transparent GIF, plain ASCII in the text files, and scripts that
 * node can parse.
 */
#include "html/SupportFileCatalog.h"

#include "support/ChildProcess.h"
#include "support/ScratchEnvironment.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <set>
#include <string>

namespace
{
// One expected entry. The marker is searched for anywhere in the bytes, so it can name a version
// or a function without fixing the rest of the content.
struct CatalogExpectation
{
    const char* name;
    CSupportFileCatalog::Origin origin;
    const char* marker;   // text the file must hold
};

// Has to list every stored file, since its length is compared with the catalog's count. The
// markers of the jQuery files hold the version number, so another release fails the test.
const CatalogExpectation kCatalogFiles[] = {
    {"trans.gif", CSupportFileCatalog::Origin::Resource, "GIF89a"},
    {"pngfix.htc", CSupportFileCatalog::Origin::Resource, "AlphaImageLoader"},
    {"swfobject.js", CSupportFileCatalog::Origin::Npm, "SWFObject v2.2"},
    {"jquery-1.7.2.min.js", CSupportFileCatalog::Origin::Npm, "jQuery JavaScript Library v1.7.2"},
    {"jquery.effects.core.min.js", CSupportFileCatalog::Origin::Npm, "jQuery UI Effects 1.10.4"},
    {"jquery.effects.blind.min.js", CSupportFileCatalog::Origin::Npm, "Blind 1.10.4"},
    {"jquery.effects.bounce.min.js", CSupportFileCatalog::Origin::Npm, "Bounce 1.10.4"},
    {"jquery.effects.clip.min.js", CSupportFileCatalog::Origin::Npm, "Clip 1.10.4"},
    {"jquery.effects.drop.min.js", CSupportFileCatalog::Origin::Npm, "Drop 1.10.4"},
    {"jquery.effects.explode.min.js", CSupportFileCatalog::Origin::Npm, "Explode 1.10.4"},
    {"jquery.effects.fade.min.js", CSupportFileCatalog::Origin::Npm, "Fade 1.10.4"},
    {"jquery.effects.fold.min.js", CSupportFileCatalog::Origin::Npm, "Fold 1.10.4"},
    {"jquery.effects.highlight.min.js", CSupportFileCatalog::Origin::Npm, "Highlight 1.10.4"},
    {"jquery.effects.pulsate.min.js", CSupportFileCatalog::Origin::Npm, "Pulsate 1.10.4"},
    {"jquery.effects.scale.min.js", CSupportFileCatalog::Origin::Npm, "Scale 1.10.4"},
    {"jquery.effects.shake.min.js", CSupportFileCatalog::Origin::Npm, "Shake 1.10.4"},
    {"jquery.effects.slide.min.js", CSupportFileCatalog::Origin::Npm, "Slide 1.10.4"},
    {"jquery.effects.transfer.min.js", CSupportFileCatalog::Origin::Npm, "Transfer 1.10.4"},
    {"zv.slideshow.js", CSupportFileCatalog::Origin::Resource, "$.fn.slideshow"},
    {"zv.newsviewer.js", CSupportFileCatalog::Origin::Resource, "$.fn.newsviewer"},
    {"zv.stickylayer.js", CSupportFileCatalog::Origin::Resource, "$.fn.stickylayer"},
    {"zv.validation.js", CSupportFileCatalog::Origin::Resource, "$.fn.validate"},
    {"zv.validation.css", CSupportFileCatalog::Origin::Resource, ".bubbleArrow"},
    {"jscookmenu.js", CSupportFileCatalog::Origin::Resource, "function cmDrawFromText("},
    {"recaptchalib.php", CSupportFileCatalog::Origin::Resource, "function recaptcha_check_answer("},
    {"zv.videoplayer.swf", CSupportFileCatalog::Origin::Resource, "FWS\x09"},
    {"zv.newsviewer.gif", CSupportFileCatalog::Origin::Resource, "NETSCAPE2.0"},
    {"oauth.php", CSupportFileCatalog::Origin::Resource, "class OAuthSignatureMethod_HMAC_SHA1"},
    {"twitteroauth.php", CSupportFileCatalog::Origin::Resource, "class TwitterOAuth"},
    {"zv.conveyerbelt.js", CSupportFileCatalog::Origin::Resource, "$.fn.conveyerbelt"},
};

std::string CatalogBytes(const CSupportFileCatalog::StoredFile& file)
{
    // The size is passed along because the GIF and SWF files may hold zero bytes, where a copy
    // from the pointer alone would stop.
    return std::string(reinterpret_cast<const char*>(file.data), file.size);
}
}

TEST(SupportFileCatalog, HoldsEveryNamedFileWithItsOriginAndVersion)
{
    size_t count = 0;
    const CSupportFileCatalog::StoredFile* files = CSupportFileCatalog::GetStoredFiles(count);
    ASSERT_NE(files, nullptr);
    // Equal counts, no name twice and every expected name found together mean that the catalog
    // holds exactly the files of the table, with nothing extra.
    EXPECT_EQ(count, std::size(kCatalogFiles));
    std::set<std::string> names;
    for (size_t i = 0; i < count; ++i)
        EXPECT_TRUE(names.insert(files[i].name).second) << "twice: " << files[i].name;

    for (const CatalogExpectation& expected : kCatalogFiles)
    {
        SCOPED_TRACE(expected.name);
        const CSupportFileCatalog::StoredFile* file = CSupportFileCatalog::Find(expected.name);
        // An assertion and not an expectation, because the lines after it read through the
        // pointer.
        ASSERT_NE(file, nullptr);
        EXPECT_EQ(file->origin, expected.origin);
        EXPECT_GT(file->size, 0u);
        EXPECT_NE(CatalogBytes(*file).find(expected.marker), std::string::npos);
    }
}

TEST(SupportFileCatalog, FindIsExactAndKnowsNoUnstoredName)
{
    // Besides names that are not stored, the list has near misses of stored ones: other letter
    // case, a blank at the end and a path in front. Find must not trim, fold case or strip
    // folders. zlv1.js is written by the page generator and so is not in the catalog.
    for (const char* name : {"zv.unstored.js", "jquery.ui.core.min.js", "jquery.ui.draggable.min.js",
                             "zlv1.js", "JQUERY-1.7.2.MIN.JS", "trans.gif ", "", "../trans.gif"})
        EXPECT_EQ(CSupportFileCatalog::Find(name), nullptr) << name;
}

TEST(SupportFileCatalog, TransparentGifIsTheExactPixel)
{
    const CSupportFileCatalog::StoredFile* gif = CSupportFileCatalog::Find("trans.gif");
    ASSERT_NE(gif, nullptr);
    const unsigned char expected[] = {
        0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x01, 0x00, 0x01, 0x00, 0x80, 0x00, 0x00, 0x00, 0x00,
        0x00, 0xff, 0xff, 0xff, 0x21, 0xf9, 0x04, 0x01, 0x00, 0x00, 0x00, 0x00, 0x2c, 0x00, 0x00,
        0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0x02, 0x02, 0x44, 0x01, 0x00, 0x3b};
    // The size must be settled before memcmp, which reads that many bytes from both sides.
    ASSERT_EQ(gif->size, sizeof expected);
    EXPECT_EQ(std::memcmp(gif->data, expected, sizeof expected), 0);
}

// Text files are plain ASCII, so the driver's ISO-8859-1 to UTF-8 step
// leaves them unchanged; the third-party ones carry no module-loader lines
// that a browser would fail on.
TEST(SupportFileCatalog, TextFilesAreAsciiAndBrowserReady)
{
    size_t count = 0;
    const CSupportFileCatalog::StoredFile* files = CSupportFileCatalog::GetStoredFiles(count);
    for (size_t i = 0; i < count; ++i)
    {
        const std::string name = files[i].name;
        // The three binary files are passed over here and just below, as the ASCII rule is for
        // text only.
        if (name == "trans.gif" || name == "zv.videoplayer.swf")
            continue;
        if (name == "zv.newsviewer.gif")
            continue;
        SCOPED_TRACE(name);
        const std::string bytes = CatalogBytes(files[i]);
        // The loop variable has to be unsigned: as a signed char, a byte such as 0xE9 would be
        // negative and pass the test for < 0x80. Below the blank only the line ends and the tab
        // are allowed.
        for (unsigned char c : bytes)
            ASSERT_TRUE(c < 0x80 && (c >= 0x20 || c == '\n' || c == '\r' || c == '\t'));
        EXPECT_EQ(bytes.find("require("), std::string::npos);
        EXPECT_EQ(bytes.find("module.exports"), std::string::npos);
        EXPECT_EQ(bytes.find("=>"), std::string::npos);   // old browsers: no arrow functions
    }
}

TEST(SupportFileCatalog, EveryScriptPassesNodeCheck)
{
    const std::string node = ChildProcess::Find("node");
    if (node.empty())
        GTEST_SKIP() << "node is not installed (Debian: nodejs)";
    ScratchFolder folder("orvelle-catalog");
    size_t count = 0;
    const CSupportFileCatalog::StoredFile* files = CSupportFileCatalog::GetStoredFiles(count);
    int checked = 0;
    for (size_t i = 0; i < count; ++i)
    {
        const std::string name = files[i].name;
        // The length is tested first, because size() - 3 would wrap round for a shorter name and
        // compare would throw.
        if (name.size() < 3 || name.compare(name.size() - 3, 3, ".js") != 0)
            continue;
        const std::filesystem::path path = folder / name;
        // Written in binary mode so that node sees the stored bytes, and closed at the end of the
        // statement, because the stream is a temporary.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(files[i].data),
                                                    static_cast<std::streamsize>(files[i].size));
        std::string output;
        // An expectation, so one bad script does not keep the others from being checked; its name
        // and node's output are shown.
        EXPECT_EQ(ChildProcess::Run({node, "--check", path.string()}, output), 0) << name << "\n" << output;
        ++checked;
    }
    // Of the 30 files in the table, 22 end in .js. The fixed number fails the test if the filter
    // above lets too few through, and it has to be raised when a script is added.
    EXPECT_EQ(checked, 22);
}
