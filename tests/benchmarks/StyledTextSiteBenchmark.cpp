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
#include "support/StyledTextSite.h"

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
    const std::string opened = SaveStyledTextSite(folder, StyledSitePages, StyledSiteTexts, state.range(0) != 0, BenchmarkSiteWord);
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
