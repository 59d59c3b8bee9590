// Generating a whole site: 1,000 pages of 50 objects each written into a
// folder, the way a publish run writes them, side by side with copying the
// same files ("cp -r") and flushing them the same way. The runs alternate,
// each into a fresh empty folder from a synced disk, and the medians are
// reported. ORVELLE_BENCH_SITE names the folder the runs work in (a
// temporary one by default), ORVELLE_BENCH_ROUNDS how many rounds.

#include "document/ZelvanDoc.h"
#include "document/ZelvanPage.h"
#include "document/ZelvanPageItem.h"
#include "foundation/SafePath.h"
#include "html/HtmlGenerator.h"
#include "objects/text/WebHtml.h"
#include "platform/AtomicFileWriter.h"

#include <benchmark/benchmark.h>

#include "BenchmarkFigures.h"

#include <wx/filename.h>
#include <wx/init.h>
#include <wx/utils.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace
{
constexpr int GeneratedPages = 1000;
constexpr int ObjectsOnEachPage = 50;

void StartToolkitForSite()
{
    static wxInitializer initializer;
    if (!initializer.IsOk())
        std::abort();
}

CZelvanDoc& GeneratedSite()
{
    static std::unique_ptr<CZelvanDoc> doc;
    if (doc)
        return *doc;
    StartToolkitForSite();
    doc = std::make_unique<CZelvanDoc>();
    doc->ProjectPath = wxFileName::GetTempDir() + "/bench.zlv";
    for (int p = 0; p < GeneratedPages; ++p)
    {
        wxString name = wxString::Format("page%d", p + 1);
        CZelvanPageItem* item = doc->FindPageID(doc->AddPage(name, -1));
        CZelvanPage& page = item->Page;
        page.Title = wxString::Format("Page %d of the benchmark site", p + 1);
        page.Description = "A page with fifty positioned objects";
        page.Keywords = "benchmark, site, pages";
        for (int i = 0; i < ObjectsOnEachPage; ++i)
        {
            auto* object = new CWebHtml(wxRect(10 + i % 5 * 190, 10 + i / 5 * 70, 180, 60));
            object->Type = CZelvanPage::PlacementAtObjectInBox;
            object->ObjectID = i;
            object->Name = wxString::Format("Html%d", i + 1);
            object->Document = doc.get();
            object->PageItem = item;
            object->HTML = wxString::Format("<p style=\"font-family:Arial;font-size:13px\">Paragraph %d of page %d: "
                                            "some text that a visitor reads, with a <a href=\"page%d.html\">link"
                                            "</a>.</p>",
                                            i + 1, p + 1, (p + 1) % GeneratedPages + 1);
            page.Objects.push_back(object);
        }
    }
    return *doc;
}

std::string WorkFolder()
{
    wxString folder;
    if (!wxGetEnv("ORVELLE_BENCH_SITE", &folder) || folder.empty())
        folder = wxFileName::GetTempDir() + "/orvelle-bench-site";
    wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    return std::string(folder.fn_str());
}

int Rounds()
{
    wxString text;
    long rounds = 0;
    if (wxGetEnv("ORVELLE_BENCH_ROUNDS", &text) && text.ToLong(&rounds) && rounds > 0 && rounds < 1000)
        return static_cast<int>(rounds);
    return 7;
}

// Runs a program found on the search path; the exit status, or -1 with a
// message when it could not be started.
int RunProgram(const std::vector<std::string>& arguments, std::string& error)
{
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int started = posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
    if (started != 0)
    {
        error = "\"" + arguments[0] + "\" could not be started: " + std::strerror(started);
        return -1;
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR)
        {
            error = "\"" + arguments[0] + "\" could not be waited for";
            return -1;
        }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    {
        error = "\"" + arguments[0] + "\" failed";
        if (WIFEXITED(status) && WEXITSTATUS(status) == 127)
            error += " (not found)";
        return -1;
    }
    return 0;
}

// Files and bytes below a folder, and the files' names (for a flush).
struct FolderContents
{
    long Files = 0;
    long long Bytes = 0;
    std::vector<std::string> Paths;
};

void ReadFolder(const std::string& folder, FolderContents& contents)
{
    BenchmarkFilesBelow(folder, contents.Paths);
    for (const std::string& path : contents.Paths)
    {
        struct stat st;
        if (lstat(path.c_str(), &st) != 0)
            continue;
        ++contents.Files;
        contents.Bytes += st.st_size;
    }
}

// An empty folder at path, everything earlier on the disk, so that every
// run starts from the same state.
bool FreshFolder(const std::string& path, std::string& error)
{
    if (RunProgram({"rm", "-rf", path}, error) != 0)
        return false;
    if (mkdir(path.c_str(), 0777) != 0)
    {
        error = "cannot make " + path;
        return false;
    }
    BenchmarkSyncedDisk();
    return true;
}

double Milliseconds(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// How a generation run's files reach the disk: flushed as a batch at the
// end, each flushed on its own (as the atomic writer does outside a batch),
// or not flushed at all (a work folder, as publishing and preview generate
// into).
enum class GenerateFlush
{
    Batched,
    Each,
    WorkFiles
};

// One generation run into folder, with its path checks and the flush asked.
bool GenerateInto(CZelvanDoc& doc, const std::string& folder, GenerateFlush flush = GenerateFlush::Batched)
{
    wxString target = wxString(folder.c_str(), *wxConvFileName);
    std::unique_ptr<CAtomicFileWriter::SyncBatch> batch;
    if (flush == GenerateFlush::Batched)
        batch = std::make_unique<CAtomicFileWriter::SyncBatch>();
    else if (flush == GenerateFlush::WorkFiles)
        batch = std::make_unique<CAtomicFileWriter::SyncBatch>(CAtomicFileWriter::SyncBatch::WorkFiles);
    BeginPathCheckRun();
    bool written = true;
    for (CZelvanPageItem* item : doc.PageItems)
        if (!doc.GeneratePage(nullptr, item, false, 0, target, false, nullptr))
            written = false;
    EndPathCheckRun();
    return (!batch || batch->Finish()) && written;
}

void BM_GenerateSiteOf1000Pages(benchmark::State& state)
{
    CZelvanDoc& doc = GeneratedSite();
    const std::string folder = WorkFolder() + "/generated";
    std::string error;
    for (auto _ : state)
    {
        state.PauseTiming();
        if (!FreshFolder(folder, error))
            return state.SkipWithError(error.c_str());
        state.ResumeTiming();
        if (!GenerateInto(doc, folder))
            return state.SkipWithError("the pages were not all written and flushed");
    }
    FolderContents contents;
    ReadFolder(folder, contents);
    state.counters["files"] = static_cast<double>(contents.Files);
    state.counters["bytes"] = static_cast<double>(contents.Bytes);
}
BENCHMARK(BM_GenerateSiteOf1000Pages)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// Generation beside "cp -r" of the generated files, with the same flush on
// both sides: as publishing flushes (the files' data started as each is
// written, waited for at the end, then each folder once) and as the atomic
// writer flushes outside a batch (each file on its own), and with no flush
// on either side (generation into a work folder, as publishing does before
// it copies or uploads the files). The sides alternate, each into a fresh empty folder from
// a synced disk; wall time, medians.
void BM_GenerateSiteBesideCopy(benchmark::State& state)
{
    CZelvanDoc& doc = GeneratedSite();
    const std::string work = WorkFolder();
    const std::string source = work + "/source";
    const std::string target = work + "/target";
    std::string error;
    // The files the peers copy: the program's own output, written by the
    // first generation of this process (timed, flushed as a batch).
    if (!FreshFolder(source, error))
        return state.SkipWithError(error.c_str());
    const auto firstStart = std::chrono::steady_clock::now();
    if (!GenerateInto(doc, source))
        return state.SkipWithError("the source site was not written");
    const double firstGenerate = Milliseconds(firstStart);
    FolderContents expected;
    ReadFolder(source, expected);
    if (expected.Files == 0)
        return state.SkipWithError("the source site is empty");

    enum Side { GenerateBatch, CopyBatch, GenerateEach, CopyEach, GenerateNoFlush, CopyNoFlush, Sides };
    static const char* const names[Sides] = {"generate_batch_ms",    "cp_batch_ms",   "generate_each_ms", "cp_each_ms",
                                             "generate_no_flush_ms", "cp_no_flush_ms"};
    std::vector<double> times[Sides];
    const double loadBefore = BenchmarkLoadAverage();
    for (auto _ : state)
    {
        for (int round = 0; round < Rounds(); ++round)
        {
            for (int turn = 0; turn < Sides; ++turn)
            {
                // Every other round the other way round.
                const int side = round % 2 ? Sides - 1 - turn : turn;
                if (!FreshFolder(target, error))
                    return state.SkipWithError(error.c_str());
                bool ok = true;
                const auto start = std::chrono::steady_clock::now();
                if (side == GenerateBatch)
                    ok = GenerateInto(doc, target);
                else if (side == GenerateEach)
                    ok = GenerateInto(doc, target, GenerateFlush::Each);
                else if (side == GenerateNoFlush)
                    ok = GenerateInto(doc, target, GenerateFlush::WorkFiles);
                else
                {
                    ok = RunProgram({"cp", "-r", source + "/.", target}, error) == 0;
                    if (ok && side == CopyBatch)
                        ok = BenchmarkFlushBatch(target);
                    else if (ok && side == CopyEach)
                        ok = BenchmarkFlushEach(target);
                }
                const double ms = Milliseconds(start);
                if (!ok)
                    return state.SkipWithError(error.empty() ? "the pages were not all written" : error.c_str());
                FolderContents got;
                ReadFolder(target, got);
                if (got.Files != expected.Files || got.Bytes != expected.Bytes)
                {
                    error = std::string(names[side]) + " left " + std::to_string(got.Files) + " files of "
                        + std::to_string(got.Bytes) + " bytes, expected " + std::to_string(expected.Files)
                        + " of " + std::to_string(expected.Bytes);
                    return state.SkipWithError(error.c_str());
                }
                times[side].push_back(ms);
            }
        }
    }
    double medians[Sides];
    for (int side = 0; side < Sides; ++side)
    {
        medians[side] = Median(times[side]);
        state.counters[names[side]] = medians[side];
    }
    state.counters["files"] = static_cast<double>(expected.Files);
    state.counters["bytes"] = static_cast<double>(expected.Bytes);
    state.counters["ratio_batch"] = medians[GenerateBatch] / medians[CopyBatch];
    state.counters["ratio_each"] = medians[GenerateEach] / medians[CopyEach];
    state.counters["ratio_no_flush"] = medians[GenerateNoFlush] / medians[CopyNoFlush];
    state.counters["first_generate_batch_ms"] = firstGenerate;
    state.counters["first_cp_batch_ms"] = times[CopyBatch].empty() ? 0 : times[CopyBatch].front();
    state.counters["load_before"] = loadBefore;
    state.counters["load_after"] = BenchmarkLoadAverage();
    std::printf("medians of %zu rounds: generate %.1f ms beside cp -r %.1f ms, both flushed as a batch (ratio %.2f); "
                "generate %.1f ms beside cp -r %.1f ms, both flushing each file (ratio %.2f); generate %.1f ms beside "
                "cp -r %.1f ms, neither flushed (ratio %.2f); load %.1f to %.1f\n",
                times[GenerateBatch].size(), medians[GenerateBatch], medians[CopyBatch],
                medians[GenerateBatch] / medians[CopyBatch], medians[GenerateEach], medians[CopyEach],
                medians[GenerateEach] / medians[CopyEach], medians[GenerateNoFlush], medians[CopyNoFlush],
                medians[GenerateNoFlush] / medians[CopyNoFlush], loadBefore, BenchmarkLoadAverage());
    // The first generation of the process beside the peer's first copy of
    // the run, both flushed as a batch.
    std::printf("first runs: generate %.1f ms (fresh process) beside cp -r %.1f ms, both flushed as a batch (ratio "
                "%.2f)\n",
                firstGenerate, times[CopyBatch].front(), firstGenerate / times[CopyBatch].front());
}
BENCHMARK(BM_GenerateSiteBesideCopy)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// The same pages' text alone, nothing written: the string work of the run.
void BM_PageTextOf1000Pages(benchmark::State& state)
{
    CZelvanDoc& doc = GeneratedSite();
    size_t bytes = 0;
    for (auto _ : state)
    {
        bytes = 0;
        for (CZelvanPageItem* item : doc.PageItems)
        {
            CHtmlGenerator generator;
            CHtmlGenerator::ResetZIndex();
            doc.FillPageGenerator(item, generator, true);
            wxString noFolder;
            bytes += generator.GetHTML(item, item->Page.Objects, noFolder).length();
        }
    }
    state.counters["chars"] = static_cast<double>(bytes);
}
BENCHMARK(BM_PageTextOf1000Pages)->Unit(benchmark::kMillisecond)->Iterations(3);
} // namespace
