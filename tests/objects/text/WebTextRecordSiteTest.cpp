// A site of texts whose runs have styles of their own, opened from its file
// and published with its texts waiting to be built (written from their
// records, most by the form they share with texts written before), is
// published byte for byte as the same site with every text built.

#include "objects/text/WebTextTestSupport.h"
#include "support/ScratchEnvironment.h"
#include "support/StyledTextSite.h"

#include "document/ZelvanDoc.h"
#include "document/ZelvanPage.h"
#include "document/ZelvanPageItem.h"
#include "foundation/SafePath.h"
#include "foundation/Style.h"
#include "platform/AtomicFileWriter.h"

#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/richtext/richtextstyles.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int RecordSitePages = 8;
constexpr int RecordSiteTexts = 10;

// The words of the site's texts: the first sixteen of the benchmarks'.
const char* RecordSiteWord(unsigned drawn)
{
    static const char* const vocabulary[] = {"visitor", "garden", "morning", "reads",  "quiet", "harbour",
                                             "letters", "window", "bright",  "river",  "stone", "orders",
                                             "shop",    "travel", "summer",  "kitchen"};
    return vocabulary[drawn % std::size(vocabulary)];
}

std::string RecordSiteFile(const ScratchFolder& folder, bool ownColours)
{
    return SaveStyledTextSite(folder.Path().string(), RecordSitePages, RecordSiteTexts, ownColours, RecordSiteWord);
}

// Every file below the folder by its path there, with its bytes.
std::map<std::string, std::string> RecordSiteFiles(const std::filesystem::path& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
    {
        if (!entry.is_regular_file())
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        files[std::filesystem::relative(entry.path(), folder).string()] =
            std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return files;
}

// The site opened as the main window opens it (its style list made, the
// sheet handed to every text), every text built when asked, then each page
// published into the folder.
std::map<std::string, std::string> RecordSitePublished(const std::string& site, bool buildTexts,
                                                       const std::filesystem::path& into)
{
    auto doc = std::make_unique<CZelvanDoc>();
    EXPECT_TRUE(doc->DoOpenDocument(site));
    EXPECT_EQ(doc->PageItems.size(), static_cast<size_t>(RecordSitePages));
    wxFrame frame(nullptr, wxID_ANY, "styles");
    auto* choice = new wxChoice(&frame, wxID_ANY);
    wxMenu menu;
    doc->CreateRichTextStyleSheet(choice, &menu);
    size_t waiting = 0;
    for (CZelvanPageItem* item : doc->PageItems)
        for (CZelvanObject* object : item->Page.Objects)
            if (auto* text = wxDynamicCast(object, CWebText))
            {
                if (buildTexts)
                    text->Buffer();
                waiting += text->HasBuffer() ? 0 : 1;
            }
    EXPECT_EQ(waiting, buildTexts ? 0u : static_cast<size_t>(RecordSitePages * RecordSiteTexts));
    std::filesystem::create_directories(into);
    {
        CAtomicFileWriter::SyncBatch batch;
        BeginPathCheckRun();
        wxString target(into.string().c_str(), *wxConvFileName);
        for (CZelvanPageItem* item : doc->PageItems)
            EXPECT_TRUE(doc->GeneratePage(nullptr, item, false, 0, target, false, nullptr));
        EndPathCheckRun();
        EXPECT_TRUE(batch.Finish());
    }
    if (!buildTexts)
        for (CZelvanPageItem* item : doc->PageItems)
            for (CZelvanObject* object : item->Page.Objects)
                if (auto* text = wxDynamicCast(object, CWebText))
                    EXPECT_FALSE(text->HasBuffer());
    return RecordSiteFiles(into);
}
} // namespace

// With and without a colour of each text's own: the site published with its
// texts waiting (twice, the second time by the forms the first kept) writes
// every file byte for byte as the site published with its texts built.
TEST(WebTextRecordSite, StyledSitePublishedAsWhenBuilt)
{
    REQUIRE_DISPLAY();
    for (const bool ownColours : {false, true})
    {
        SCOPED_TRACE(ownColours ? "own colours" : "six looks");
        ScratchFolder folder{"orvelle-record-site"};
        const std::string site = RecordSiteFile(folder, ownColours);
        ASSERT_FALSE(site.empty());
        const std::map<std::string, std::string> built = RecordSitePublished(site, true, folder / "built");
        ASSERT_GE(built.size(), static_cast<size_t>(RecordSitePages));
        for (int round = 0; round < 2; ++round)
        {
            SCOPED_TRACE("round " + std::to_string(round));
            const std::map<std::string, std::string> waiting =
                RecordSitePublished(site, false, folder / ("waiting" + std::to_string(round)));
            ASSERT_EQ(waiting.size(), built.size());
            for (const auto& [path, bytes] : built)
            {
                const auto other = waiting.find(path);
                ASSERT_NE(other, waiting.end()) << path;
                EXPECT_EQ(other->second, bytes) << path;
            }
        }
    }
}
