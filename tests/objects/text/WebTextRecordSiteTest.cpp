// A site of texts whose runs have styles of their own, opened from its file
// and published with its texts waiting to be built (written from their
// records, most by the form they share with texts written before), is
// published byte for byte as the same site with every text built.

#include "objects/text/WebTextTestSupport.h"
#include "support/ScratchEnvironment.h"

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

// A text's words, about 150 characters, drawn by its place.
std::vector<wxString> RecordSiteWords(int page, int index)
{
    static const char* const vocabulary[] = {"visitor", "garden", "morning", "reads",  "quiet", "harbour",
                                             "letters", "window", "bright",  "river",  "stone", "orders",
                                             "shop",    "travel", "summer",  "kitchen"};
    unsigned state = static_cast<unsigned>(page) * 7919u + static_cast<unsigned>(index) * 104729u + 7u;
    std::vector<wxString> chosen;
    size_t length = 0;
    while (length < 150)
    {
        state = state * 1103515245u + 12345u;
        chosen.emplace_back(vocabulary[(state >> 16) % std::size(vocabulary)]);
        length += chosen.back().length() + 1;
    }
    return chosen;
}

// The site saved into the folder: texts made as the program makes them,
// three spans of words each given one of six looks (bold, italic, a colour,
// a size, a link to the next page, the site's character style "Note") by
// the text's place, every other text's end in another face, and with
// ownColours a span in a colour of the text's own.
std::string RecordSiteFile(const ScratchFolder& folder, bool ownColours)
{
    CZelvanDoc doc;
    CStyle note;
    note.Name = "Note";
    note.Bold = "true";
    doc.Styles.Add(note);
    wxRichTextAttr noteLook;
    noteLook.SetFontWeight(wxFONTWEIGHT_BOLD);
    noteLook.SetTextColour(wxColour(0, 100, 0));
    auto* definition = new wxRichTextCharacterStyleDefinition("Note");
    definition->SetStyle(noteLook);
    doc.StyleSheet.AddCharacterStyle(definition);
    for (int p = 0; p < RecordSitePages; ++p)
    {
        wxString name = wxString::Format("page%d", p + 1);
        CZelvanPageItem* item = doc.FindPageID(doc.AddPage(name, -1));
        for (int i = 0; i < RecordSiteTexts; ++i)
        {
            auto* text = new CWebText(wxRect(10, 10 + i * 50, 600, 46));
            doc.Add(item, text);
            const std::vector<wxString> words = RecordSiteWords(p, i);
            wxString joined;
            std::vector<long> starts;
            for (const wxString& word : words)
            {
                if (!joined.empty())
                    joined += ' ';
                starts.push_back(static_cast<long>(joined.length()));
                joined += word;
            }
            joined += '.';
            text->SetInitialText(joined, &doc, item);
            const int look = (p * RecordSiteTexts + i) % 6;
            const auto style = [&](size_t first, size_t last, int kind) {
                const wxRichTextRange range(starts[first], starts[last] + static_cast<long>(words[last].length()));
                wxRichTextAttr a;
                switch (kind % 6)
                {
                case 0: a.SetFontWeight(wxFONTWEIGHT_BOLD); break;
                case 1: a.SetFontStyle(wxFONTSTYLE_ITALIC); break;
                case 2: a.SetTextColour(wxColour(200, 30, 40)); break;
                case 3: a.SetFontSize(16); break;
                case 4:
                    a.SetURL(wxString::Format("page%d.html", (p + 1) % RecordSitePages + 1));
                    a.SetTextColour(*wxBLUE);
                    a.SetFontUnderlined(true);
                    break;
                default:
                    a.SetCharacterStyleName("Note");
                    a.SetFontWeight(wxFONTWEIGHT_BOLD);
                    a.SetTextColour(wxColour(0, 100, 0));
                    break;
                }
                text->Buffer().SetStyle(range, a);
            };
            style(2, 4, look);
            style(7, 8, look + 1);
            style(11, 12, look + 3);
            if (ownColours)
            {
                wxRichTextAttr colour;
                colour.SetTextColour(wxColour(static_cast<unsigned char>(p * 4), static_cast<unsigned char>(i * 20), 90));
                text->Buffer().SetStyle(wxRichTextRange(starts[5], starts[6] + static_cast<long>(words[6].length())),
                                        colour);
            }
            if (look % 2 == 0)
            {
                wxRichTextAttr face;
                face.SetFontFaceName("Times New Roman");
                text->Buffer().SetStyle(wxRichTextRange(starts[14], static_cast<long>(joined.length())), face);
            }
        }
    }
    const std::string path = (folder / "styled site.zlv").string();
    return doc.DoSaveDocument(path) ? path : std::string();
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
