// A slide show of photographs (4000 by 3000 JPEG; 500 unless
// ORVELLE_SLIDESHOW_BENCH_COUNT says otherwise) published as a sequence and
// as a conveyer belt, beside "cp" of the same files. Publishing writes the
// fragment and copies every picture; the conveyer belt reads each picture's
// size from its header. Both sides flush their files as publishing a site
// does (BenchmarkFlushBatch), alternate, and start from a synced disk.
// Times are wall time, with the one-minute load average beside them. Run
// under a display (xvfb-run).
// The first publish of a session: each publish starts as a new session
// does (the session's damage answers forgotten, the verdicts read from the
// store's file), with the verdicts a process before kept in the store
// (run_benchmarks.sh runs it twice, the first time to fill the store).

#include "foundation/PictureHandler.h"
#include "foundation/PictureHeader.h"
#include "foundation/PictureVerdictStore.h"
#include "document/ZelvanDoc.h"
#include "document/ZelvanPageItem.h"
#include "objects/media/WebSlideShow.h"
#include "platform/AtomicFileWriter.h"

#include "BenchmarkFigures.h"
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

// The copies in folder have the sources' sizes (the sources are copies of
// one photograph): an empty text when they do, else what is wrong.
std::string SlideShowBenchCheck(const wxString& folder, const wxString& sources)
{
    const size_t count = SlideShowBenchCopies(folder);
    if (count != static_cast<size_t>(SlideShowBenchCount()))
        return std::to_string(count) + " pictures published of " + std::to_string(SlideShowBenchCount());
    const wxULongLong size = wxFileName::GetSize(sources + "/photo0000.jpg");
    wxArrayString files;
    wxDir::GetAllFiles(folder, &files, "*.jpg");
    for (const wxString& file : files)
        if (wxFileName::GetSize(file) != size)
            return "a copy of another size: " + file.ToStdString();
    return std::string();
}

// The show published (its fragment, its script, every picture copied, all
// flushed as publishing a site flushes) beside "cp" of the same files
// flushed the same way; the two alternate, each into a fresh folder from a
// synced disk.
void SlideShowBenchBesideCp(benchmark::State& state, int type, const char* name, bool newSession = false)
{
    if (!wxTheApp)
    {
        state.SkipWithError("needs a display (run under xvfb-run)");
        return;
    }
    if (!BenchmarkHasPeer(state, "cp", "coreutils"))
        return;
    CPictureHandler::Install();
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
    wxString folder;
    auto prepare = [&](bool ours) {
        folder = SlideShowBenchOutput(ours ? name : "cp");
        BenchmarkSyncedDisk();
    };
    const wxString store = wxFileName::GetTempDir() + "/orvelle-slideshow-bench-verdicts";
    const unsigned long long decodesBefore = DamageChecksDecoded();
    auto ours = [&]() -> std::string {
        if (newSession)
        {
            ForgetDamagedPictureAnswers();
            CPictureVerdictStore::Install(std::make_shared<CPictureVerdictStore>(store));
        }
        CAtomicFileWriter::SyncBatch batch;
        const wxString fragment = show->GetHTMLCode(false);
        const wxString script = show->GetDocumentReadyScript();
        if (!show->CopyObjectSpecificFiles(folder, false) || !batch.Finish())
            return "a file was not copied";
        // The right output: every picture beside the page, the last one
        // named in the fragment.
        if (script.empty() || !fragment.Contains(wxString::Format("photo%04d.jpg", SlideShowBenchCount() - 1)))
            return "the fragment does not name every picture";
        return std::string();
    };
    auto peer = [&]() -> std::string {
        if (std::system(wxString::Format("cp '%s'/photo*.jpg '%s'/", sources, folder).utf8_str()) != 0)
            return "cp failed";
        return BenchmarkFlushBatch(std::string(folder.fn_str())) ? std::string() : "the flush failed";
    };
    auto check = [&](bool) { return SlideShowBenchCheck(folder, sources); };
    BenchmarkAlternate(state, prepare, ours, peer, check);
    state.counters["photos"] = SlideShowBenchCount();
    state.counters["decodes"] = static_cast<double>(DamageChecksDecoded() - decodesBefore);
    if (newSession)
        CPictureVerdictStore::Install(nullptr);
}

void BM_SlideShowSequenceBesideCp(benchmark::State& state)
{
    SlideShowBenchBesideCp(state, 0, "sequence");
}
BENCHMARK(BM_SlideShowSequenceBesideCp)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

void BM_SlideShowConveyerBeltBesideCp(benchmark::State& state)
{
    SlideShowBenchBesideCp(state, 3, "belt");
}
BENCHMARK(BM_SlideShowConveyerBeltBesideCp)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

void BM_SlideShowFirstPublishNewSessionBesideCp(benchmark::State& state)
{
    SlideShowBenchBesideCp(state, 0, "session", true);
}
BENCHMARK(BM_SlideShowFirstPublishNewSessionBesideCp)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();
} // namespace
