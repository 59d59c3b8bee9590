// A slide show of photographs (4000 by 3000 JPEG; 500 unless
// ORVELLE_SLIDESHOW_BENCH_COUNT says otherwise) published as a sequence and
// as a conveyer belt, against "cp" of the same files. Publishing writes the
// fragment and copies every picture; the conveyer belt reads each picture's
// size from its header. Both sides flush their files to disk once at the
// end, as publishing a site does. Times are wall time, with the one-minute
// load average beside them. Run under a display (xvfb-run).

#include "document/ZelvanDoc.h"
#include "document/ZelvanPageItem.h"
#include "objects/media/WebSlideShow.h"
#include "platform/AtomicFileWriter.h"

#include "PhotoBenchSources.h"

#include <benchmark/benchmark.h>

#include <wx/app.h>
#include <wx/dir.h>

#include <cstdlib>

namespace
{
int SlideShowBenchCount()
{
    const char* count = std::getenv("ORVELLE_SLIDESHOW_BENCH_COUNT");
    return count && std::atoi(count) > 0 ? std::atoi(count) : 500;
}

wxString SlideShowBenchOutput(const char* name)
{
    const wxString folder = wxFileName::GetTempDir() + "/orvelle-slideshow-bench-out-" + name;
    if (wxDirExists(folder))
        wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
    wxFileName::Mkdir(folder, 0700, wxPATH_MKDIR_FULL);
    return folder;
}

// The pictures found in a published folder and its subfolders.
size_t SlideShowBenchCopies(const wxString& folder)
{
    wxArrayString files;
    return folder.empty() ? 0 : wxDir::GetAllFiles(folder, &files, "*.jpg");
}

void SlideShowBenchPublish(benchmark::State& state, int type, const char* name)
{
    if (!wxTheApp)
    {
        state.SkipWithError("needs a display (run under xvfb-run)");
        return;
    }
    wxInitAllImageHandlers();
    const wxString sources = PhotoBenchSources(SlideShowBenchCount());
    CZelvanDoc doc;
    wxString page = "index";
    CZelvanPageItem* item = doc.FindPageID(doc.AddPage(page, -1));
    auto* show = new CWebSlideShow(wxRect(0, 0, 800, 600));
    doc.Add(item, show);
    show->Type = type;
    show->Effect = 1;
    for (int i = 0; i < SlideShowBenchCount(); ++i)
    {
        show->Images.Add(sources + wxString::Format("/photo%04d.jpg", i));
        show->Links.Add("|");
        show->Titles.Add(wxString::Format("Photo %d", i));
    }
    size_t written = 0;
    wxString folder;
    wxString fragment;
    for (auto _ : state)
    {
        state.PauseTiming();
        folder = SlideShowBenchOutput(name);
        state.ResumeTiming();
        CAtomicFileWriter::SyncBatch batch;
        fragment = show->GetHTMLCode(false);
        written += fragment.length();
        written += show->GetDocumentReadyScript().length();
        if (!show->CopyObjectSpecificFiles(folder, false) || !batch.Finish())
            state.SkipWithError("a file was not copied");
    }
    benchmark::DoNotOptimize(written);
    // The right output: every picture beside the page, the last one named in
    // the fragment.
    if (SlideShowBenchCopies(folder) != static_cast<size_t>(SlideShowBenchCount()) ||
        !fragment.Contains(wxString::Format("photo%04d.jpg", SlideShowBenchCount() - 1)))
        state.SkipWithError("the published show is not whole");
    state.counters["photos"] = SlideShowBenchCount();
    state.counters["load"] = PhotoBenchLoad();
}

void BM_SlideShowPublishSequence(benchmark::State& state)
{
    SlideShowBenchPublish(state, 0, "sequence");
}
BENCHMARK(BM_SlideShowPublishSequence)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void BM_SlideShowPublishConveyerBelt(benchmark::State& state)
{
    SlideShowBenchPublish(state, 3, "belt");
}
BENCHMARK(BM_SlideShowPublishConveyerBelt)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// The same files copied by cp, then flushed.
void BM_SlideShowCp(benchmark::State& state)
{
    const wxString sources = PhotoBenchSources(SlideShowBenchCount());
    wxString folder;
    for (auto _ : state)
    {
        state.PauseTiming();
        folder = SlideShowBenchOutput("cp");
        state.ResumeTiming();
        if (std::system(wxString::Format("cp '%s'/photo*.jpg '%s'/ && sync '%s'/* '%s'", sources, folder, folder, folder)
                            .utf8_str()) != 0)
            state.SkipWithError("cp failed");
    }
    if (SlideShowBenchCopies(folder) != static_cast<size_t>(SlideShowBenchCount()))
        state.SkipWithError("cp did not copy every picture");
    state.counters["photos"] = SlideShowBenchCount();
    state.counters["load"] = PhotoBenchLoad();
}
BENCHMARK(BM_SlideShowCp)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
} // namespace
