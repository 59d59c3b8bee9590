// The first publish of a site of 60 pages of 10 texts whose runs have
// styles of their own (bold, italic, colour, size, face, links and a
// character style of the site's), after the site is opened from its file,
// beside "cp -r" of what it wrote with the same flush, alternating; and
// beside the second publish of the same opened site. Run under a display
// (xvfb-run): the text objects keep rich text.

#include "document/ZelvanDoc.h"
#include "document/ZelvanPage.h"
#include "document/ZelvanPageItem.h"
#include "foundation/Style.h"
#include "objects/text/WebText.h"

#include <benchmark/benchmark.h>

#include <sys/stat.h>

#include "BenchmarkFigures.h"
#include "BenchmarkPublishedSite.h"

#include <wx/app.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/filename.h>
#include <wx/utils.h>
#include <wx/richtext/richtextstyles.h>

#include <chrono>
#include <fstream>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
constexpr int StyledSitePages = 60;
constexpr int StyledSiteTexts = 10;

// A text's own words, about 150 characters, drawn by its place.
std::vector<wxString> StyledSiteWords(int page, int index)
{
    unsigned state = static_cast<unsigned>(page) * 7919u + static_cast<unsigned>(index) * 104729u + 7u;
    std::vector<wxString> chosen;
    size_t length = 0;
    while (length < 150)
    {
        state = state * 1103515245u + 12345u;
        chosen.emplace_back(BenchmarkSiteWord(state >> 16));
        length += chosen.back().length() + 1;
    }
    return chosen;
}

// The site, made as the program makes texts (the basic style every text
// gets, the words inserted), then words 2 to 4, 7 to 8 and 11 to 12 given
// a style of their own by the text's place among six looks; with
// ownColours, words 5 to 6 also in a colour no other text has.
std::string StyledSiteFile(const std::string& folder, bool ownColours)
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
    for (int p = 0; p < StyledSitePages; ++p)
    {
        wxString name = wxString::Format("page%d", p + 1);
        CZelvanPageItem* item = doc.FindPageID(doc.AddPage(name, -1));
        for (int i = 0; i < StyledSiteTexts; ++i)
        {
            auto* text = new CWebText(wxRect(10, 10 + i * 50, 600, 46));
            doc.Add(item, text);
            const std::vector<wxString> words = StyledSiteWords(p, i);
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
            const int look = (p * StyledSiteTexts + i) % 6;
            const auto style = [&](size_t first, size_t last, int kind) {
                if (last >= words.size())
                    return;
                const wxRichTextRange range(starts[first], starts[last] + static_cast<long>(words[last].length()));
                wxRichTextAttr a;
                switch (kind % 6)
                {
                case 0: a.SetFontWeight(wxFONTWEIGHT_BOLD); break;
                case 1: a.SetFontStyle(wxFONTSTYLE_ITALIC); break;
                case 2: a.SetTextColour(wxColour(200, 30, 40)); break;
                case 3: a.SetFontSize(16); break;
                case 4:
                    a.SetURL(wxString::Format("page%d.html", (p + 1) % StyledSitePages + 1));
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
                text->Buffer().SetStyle(wxRichTextRange(starts[14 % words.size()], static_cast<long>(joined.length())), face);
            }
        }
    }
    const std::string path = folder + "/styled site.zlv";
    return doc.DoSaveDocument(path) ? path : std::string();
}

// Arg: 0, texts of six looks; 1, every text with a colour of its own as
// well. Each of our turns opens the site anew (not timed) and publishes it (the
// time); the copy copies what the first publish wrote. After each of our
// turns the same opened site is published again into a fresh folder from a
// synced disk: second_ms is its median, first_over_second ours_ms over it.
// Every publish is checked to write the pages of the first.
void BM_FirstPublishStyledTextSiteBesideCp(benchmark::State& state)
{
    if (!BenchmarkHasDisplay(state) || !BenchmarkHasPeer(state, "cp", "coreutils"))
        return;
    const std::string folder = (wxFileName::GetTempDir() + "/orvelle-bench-styled-site").ToStdString();
    std::system(("rm -rf '" + folder + "'").c_str());
    mkdir(folder.c_str(), 0777);
    const std::string opened = StyledSiteFile(folder, state.range(0) != 0);
    if (opened.empty())
        return state.SkipWithError("the site was not saved");
    std::vector<double> secondMs;
    // As the main window that opened it: its style list made from the
    // site's styles, the sheet handed to every text.
    auto withStyleList = [](CZelvanDoc& doc) {
        static wxFrame* const frame = new wxFrame(nullptr, wxID_ANY, "styles");
        static wxChoice* const choice = new wxChoice(frame, wxID_ANY);
        wxMenu menu;
        doc.CreateRichTextStyleSheet(choice, &menu);
    };
    // The second publish of the site just published.
    auto again = [&](CZelvanDoc& doc, const std::vector<char>& pages) -> std::string {
        const std::string into = folder + "/again";
        mkdir(into.c_str(), 0777);
        BenchmarkSyncedDisk();
        const auto start = std::chrono::steady_clock::now();
        const bool ok = BenchmarkPublishSiteInto(doc, into);
        secondMs.push_back(BenchmarkMs(start));
        const std::vector<char> second = BenchmarkPublishedPages(into, StyledSitePages);
        std::system(("rm -rf '" + into + "'").c_str());
        return ok && second == pages ? std::string() : "the second publish wrote other pages";
    };
    const std::vector<char> pages =
        BenchmarkFirstPublishBesideCp(state, folder, opened, StyledSitePages, withStyleList, again);
    // ORVELLE_BENCH_KEEP_PAGES names a file that takes the pages published,
    // one after another, to compare the output of two builds.
    wxString keep;
    if (wxGetEnv("ORVELLE_BENCH_KEEP_PAGES", &keep) && !keep.empty())
    {
        std::ofstream out((keep + wxString::Format("-%d", static_cast<int>(state.range(0)))).ToStdString(),
                          std::ios::binary);
        out.write(pages.data(), static_cast<std::streamsize>(pages.size()));
    }
    std::system(("rm -rf '" + folder + "'").c_str());
    const double second = BenchmarkMedian(secondMs);
    state.counters["second_ms"] = second;
    state.counters["first_over_second"] = second > 0 ? state.counters["ours_ms"] / second : 0;
    state.counters["bytes"] = static_cast<double>(pages.size());
}
BENCHMARK(BM_FirstPublishStyledTextSiteBesideCp)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(7);
} // namespace
