// Saving and loading a site of 200 pages of 50 text objects, each holding a
// paragraph of about 150 characters of its own made as the program makes a text (with
// the basic style every text gets), beside a plain memory copy of the same
// bytes alternating with it; and the first load in a process. Run under a
// display (xvfb-run): the text objects keep rich text.

#include "document/ZelvanDoc.h"
#include "document/ZelvanPage.h"
#include "document/ZelvanPageItem.h"
#include "foundation/SafePath.h"
#include "objects/text/WebText.h"
#include "platform/AtomicFileWriter.h"

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "BenchmarkFigures.h"
#include "BenchmarkPublishedSite.h"

#include <wx/app.h>
#include <wx/filename.h>
#include <wx/mstream.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <cstring>
#include <memory>
#include <vector>

namespace
{
constexpr int TextSitePages = 200;
constexpr int TextSiteObjects = 50;

// A paragraph of about 150 characters, each text's own: words drawn from a
// small vocabulary by the text's place, so that no two texts share more
// than the markup a text's record holds anyway.
wxString TextSiteParagraph(int page, int index)
{
    unsigned state = static_cast<unsigned>(page) * 7919u + static_cast<unsigned>(index) * 104729u + 1u;
    wxString text;
    while (text.length() < 150)
    {
        state = state * 1103515245u + 12345u;
        if (!text.empty())
            text += ' ';
        text += BenchmarkSiteWord(state >> 16);
    }
    text[0] = wxToupper(text[0]);
    return text + ".";
}

CZelvanDoc& TextSite()
{
    static std::unique_ptr<CZelvanDoc> doc;
    if (!doc)
    {
        doc = std::make_unique<CZelvanDoc>();
        for (int p = 0; p < TextSitePages; ++p)
        {
            wxString name = wxString::Format("page%d", p + 1);
            CZelvanPageItem* item = doc->FindPageID(doc->AddPage(name, -1));
            for (int i = 0; i < TextSiteObjects; ++i)
            {
                auto* text = new CWebText(wxRect(10, 10 + i * 30, 600, 28));
                doc->Add(item, text);
                // As the program makes a text: the basic style every text
                // gets, the page's colour, the text inserted.
                text->SetInitialText(TextSiteParagraph(p, i), doc.get(), item);
            }
        }
        doc->Modify(false);
    }
    return *doc;
}

std::vector<char> TextSiteBytes()
{
    wxMemoryOutputStream stream;
    TextSite().SaveObject(stream);
    std::vector<char> bytes(static_cast<size_t>(stream.GetLength()));
    stream.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

void BM_SaveTextSiteToMemory(benchmark::State& state)
{
    if (!BenchmarkHasDisplay(state))
        return;
    CZelvanDoc& doc = TextSite();
    size_t size = 0;
    for (auto _ : state)
    {
        wxMemoryOutputStream stream;
        doc.SaveObject(stream);
        size = static_cast<size_t>(stream.GetLength());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
    state.counters["bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_SaveTextSiteToMemory)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LoadTextSiteFromMemory(benchmark::State& state)
{
    if (!BenchmarkHasDisplay(state))
        return;
    static const std::vector<char> bytes = TextSiteBytes();
    CZelvanDoc doc;
    for (auto _ : state)
    {
        wxMemoryInputStream stream(bytes.data(), bytes.size());
        doc.LoadObject(stream);
        if (doc.PageItems.size() != TextSitePages ||
            doc.PageItems.back()->Page.Objects.size() != TextSiteObjects)
            state.SkipWithError("site not read whole");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_LoadTextSiteFromMemory)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MemcpyTextSiteBytes(benchmark::State& state)
{
    if (!BenchmarkHasDisplay(state))
        return;
    static const std::vector<char> bytes = TextSiteBytes();
    std::vector<char> target(bytes.size());
    for (auto _ : state)
    {
        std::memcpy(target.data(), bytes.data(), bytes.size());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_MemcpyTextSiteBytes)->Unit(benchmark::kMicrosecond);

// The same bytes read into a new document each time, the one before freed
// (and timed) before the next is read: opening a site with no other site
// held aside while it is read, unlike reading into a document that has one.
void BM_LoadTextSiteIntoNewDocument(benchmark::State& state)
{
    if (!BenchmarkHasDisplay(state))
        return;
    static const std::vector<char> bytes = TextSiteBytes();
    for (auto _ : state)
    {
        auto doc = std::make_unique<CZelvanDoc>();
        wxMemoryInputStream stream(bytes.data(), bytes.size());
        doc->LoadObject(stream);
        if (doc->PageItems.size() != TextSitePages)
            state.SkipWithError("site not read whole");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_LoadTextSiteIntoNewDocument)->Unit(benchmark::kMillisecond)->UseRealTime();

// The toolkit's part of reading the site: as many rich-text buffers as the
// site has texts made (the ones before freed), empty or holding one
// paragraph of a text's length. Every text object owns one, so reading the
// site can be no quicker than this.
void BM_MakeTextSiteBuffers(benchmark::State& state)
{
    if (!BenchmarkHasDisplay(state))
        return;
    static const size_t siteBytes = TextSiteBytes().size();
    const bool withParagraph = state.range(0) != 0;
    std::vector<std::unique_ptr<wxRichTextBuffer>> buffers(TextSitePages * TextSiteObjects);
    for (auto _ : state)
    {
        for (auto& buffer : buffers)
        {
            buffer = std::make_unique<wxRichTextBuffer>();
            if (withParagraph)
                buffer->AddParagraph("Paragraph 1 of page 1: a sentence of ordinary words that a visitor reads, "
                                     "with a second clause so the line wraps in its box.");
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * siteBytes));
}
BENCHMARK(BM_MakeTextSiteBuffers)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Saving and loading beside a copy of the same bytes, alternating.
void TextSiteBesideMemcpy(benchmark::State& state, bool load)
{
    if (!BenchmarkHasDisplay(state))
        return;
    static const std::vector<char> bytes = TextSiteBytes();
    std::vector<char> target(bytes.size());
    CZelvanDoc doc;
    auto prepare = [](bool) {};
    auto ours = [&]() -> std::string {
        if (load)
        {
            wxMemoryInputStream stream(bytes.data(), bytes.size());
            doc.LoadObject(stream);
            return doc.PageItems.size() == TextSitePages &&
                           doc.PageItems.back()->Page.Objects.size() == TextSiteObjects
                       ? std::string()
                       : "the site was not read whole";
        }
        wxMemoryOutputStream stream;
        TextSite().SaveObject(stream);
        return static_cast<size_t>(stream.GetLength()) == bytes.size() ? std::string() : "the record has another size";
    };
    auto peer = [&]() -> std::string {
        std::memcpy(target.data(), bytes.data(), bytes.size());
        benchmark::ClobberMemory();
        return target.back() == bytes.back() ? std::string() : "the copy differs";
    };
    BenchmarkAlternate(state, prepare, ours, peer);
    state.counters["bytes"] = static_cast<double>(bytes.size());
}

void BM_SaveTextSiteBesideMemcpy(benchmark::State& state)
{
    TextSiteBesideMemcpy(state, false);
}
BENCHMARK(BM_SaveTextSiteBesideMemcpy)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(21);

void BM_LoadTextSiteBesideMemcpy(benchmark::State& state)
{
    TextSiteBesideMemcpy(state, true);
}
BENCHMARK(BM_LoadTextSiteBesideMemcpy)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(21);

// The first load of the site in a process, as a user's first open after the
// program starts: the record is read from a file an earlier run wrote
// (written now, and the run marked not fresh, when there is none), nothing
// else made before it; beside it, the time to touch as many new pages as
// it touched, and later loads in the same process. Run it alone:
//   orvelle_benchmarks --benchmark_filter=BM_LoadTextSiteFirstInProcess
// From the file, as the program opens a project (the file read whole, then
// the record read from memory), the same way:
//   orvelle_benchmarks --benchmark_filter=BM_OpenTextSiteFileFirstInProcess
void TextSiteFirstInProcess(benchmark::State& state, bool fromFile)
{
    if (!BenchmarkHasDisplay(state))
        return;
    const std::string path = (wxFileName::GetTempDir() + "/orvelle-bench-text-site.record").ToStdString();
    std::vector<char> bytes;
    {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const bool fresh = !bytes.empty();
    if (!fresh)
    {
        bytes = TextSiteBytes();
        std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    const auto load = [&](CZelvanDoc& doc) {
        if (fromFile)
        {
            doc.DoOpenDocument(path);
            return;
        }
        wxMemoryInputStream stream(bytes.data(), bytes.size());
        doc.LoadObject(stream);
    };
    long faults = 0;
    long residentGrowth = 0;
    const auto resident = [] {
        long size = 0, pages = 0;
        if (FILE* file = std::fopen("/proc/self/statm", "r"))
        {
            if (std::fscanf(file, "%ld %ld", &size, &pages) != 2)
                pages = 0;
            std::fclose(file);
        }
        return pages * sysconf(_SC_PAGESIZE);
    };
    for (auto _ : state)
    {
        const long residentBefore = resident();
        struct rusage before;
        getrusage(RUSAGE_SELF, &before);
        const auto start = std::chrono::steady_clock::now();
        auto doc = std::make_unique<CZelvanDoc>();
        load(*doc);
        state.SetIterationTime(BenchmarkMs(start) / 1000);
        struct rusage after;
        getrusage(RUSAGE_SELF, &after);
        faults += after.ru_minflt - before.ru_minflt;
        residentGrowth += resident() - residentBefore;
        if (doc->PageItems.size() != TextSitePages || doc->PageItems.back()->Page.Objects.size() != TextSiteObjects)
            state.SkipWithError("site not read whole");
        state.PauseTiming();
        doc.reset();
        state.ResumeTiming();
    }
    // The peer: as much memory as the load made resident (the pages it
    // touched for the first time, whatever their size), mapped afresh and
    // each small page written once, timed the same way.
    const size_t pageBytes = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    const size_t touched = static_cast<size_t>(std::max(residentGrowth, 0L)) / pageBytes * pageBytes;
    const long touchedPages = static_cast<long>(touched / pageBytes);
    double touchMs = 0;
    if (touched > 0)
    {
        const auto start = std::chrono::steady_clock::now();
        void* mapped = mmap(nullptr, touched, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapped == MAP_FAILED)
            state.SkipWithError("no pages to touch");
        else
        {
            auto* bytes = static_cast<volatile char*>(mapped);
            for (size_t at = 0; at < touched; at += pageBytes)
                bytes[at] = 1;
            touchMs = BenchmarkMs(start);
            long written = 0;
            for (size_t at = 0; at < touched; at += pageBytes)
                written += bytes[at];
            munmap(mapped, touched);
            if (written != touchedPages)
                state.SkipWithError("the pages were not all written");
        }
    }
    // Later loads in the same process, each into a new document (the one
    // before freed first), after the figures above: the pages they touch
    // were touched already.
    std::vector<double> laterMs;
    for (int i = 0; i < 5; ++i)
    {
        const auto start = std::chrono::steady_clock::now();
        auto doc = std::make_unique<CZelvanDoc>();
        load(*doc);
        laterMs.push_back(BenchmarkMs(start));
        if (doc->PageItems.size() != TextSitePages || doc->PageItems.back()->Page.Objects.size() != TextSiteObjects)
            state.SkipWithError("site not read whole");
    }
    state.counters["later_ms"] = BenchmarkMedian(laterMs);
    state.counters["fresh"] = fresh ? 1 : 0;
    // Pages touched for the first time while the site was read.
    state.counters["page_faults"] = static_cast<double>(faults);
    state.counters["resident_growth_mb"] = static_cast<double>(residentGrowth) / (1024 * 1024);
    state.counters["touch_pages_ms"] = touchMs;
    state.counters["bytes"] = static_cast<double>(bytes.size());
    state.counters["load1"] = BenchmarkLoadAverage();
}

void BM_LoadTextSiteFirstInProcess(benchmark::State& state)
{
    TextSiteFirstInProcess(state, false);
}
BENCHMARK(BM_LoadTextSiteFirstInProcess)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

void BM_OpenTextSiteFileFirstInProcess(benchmark::State& state)
{
    TextSiteFirstInProcess(state, true);
}
BENCHMARK(BM_OpenTextSiteFileFirstInProcess)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

// The record file the first-in-process benchmarks read: written by an
// earlier run, or now (and the run then not fresh).
std::vector<char> TextSiteRecordFile(std::string& path, bool& fresh)
{
    path = (wxFileName::GetTempDir() + "/orvelle-bench-text-site.record").ToStdString();
    std::vector<char> bytes;
    {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    fresh = !bytes.empty();
    if (!fresh)
    {
        bytes = TextSiteBytes();
        std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    return bytes;
}

bool PublishTextSite(CZelvanDoc& doc, const std::string& folder)
{
    std::system(("rm -rf '" + folder + "'").c_str());
    if (mkdir(folder.c_str(), 0777) != 0)
        return false;
    BenchmarkSyncedDisk();
    return BenchmarkPublishSiteInto(doc, folder);
}

// The first save, or the first publish, after the site is opened from its
// file in a fresh process, beside the ones after it in the same process
// (the peer: the same work again; goal: the first within a little of
// them), with the heap's growth over the first. Every save is checked to
// write the bytes of the first, and the first those of a save with every
// text built, after the timings; every publish to write the same files as
// the first. Run each alone:
//   orvelle_benchmarks --benchmark_filter=BM_FirstSaveAfterOpen
//   orvelle_benchmarks --benchmark_filter=BM_FirstPublishAfterOpen
void FirstAfterOpen(benchmark::State& state, bool publish)
{
    if (!BenchmarkHasDisplay(state))
        return;
    std::string record;
    bool fresh = false;
    const std::vector<char> bytes = TextSiteRecordFile(record, fresh);
    const std::string folder = BenchmarkFolderOf(record) + "/orvelle-bench-first-after-open";
    std::system(("rm -rf '" + folder + "'").c_str());
    mkdir(folder.c_str(), 0777);
    const std::string opened = folder + "/site.zlv";
    std::ofstream(opened, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    BenchmarkSyncedDisk();

    CZelvanDoc doc;
    if (!doc.DoOpenDocument(opened) || doc.PageItems.size() != TextSitePages)
        return state.SkipWithError("the site was not opened");
    std::vector<double> ms;
    double heapGrowth = 0;
    std::vector<char> firstFiles;
    const auto once = [&](int turn) -> std::string {
        const std::string out = folder + "/out" + std::to_string(turn);
        if (!publish)
            BenchmarkSyncedDisk();
        const size_t heapBefore = mallinfo2().uordblks;
        const auto start = std::chrono::steady_clock::now();
        const bool ok = publish ? PublishTextSite(doc, out) : doc.DoSaveDocument(out + ".zlv");
        ms.push_back(BenchmarkMs(start));
        if (turn == 0)
            heapGrowth = static_cast<double>(mallinfo2().uordblks) - static_cast<double>(heapBefore);
        if (!ok)
            return publish ? "not published" : "not saved";
        if (!publish)
        {
            const std::vector<char> written = BenchmarkFileBytes(out + ".zlv");
            if (turn == 0)
                firstFiles = written;
            return !written.empty() && written == firstFiles ? std::string() : "a later save wrote other bytes";
        }
        // Every page's file, in the order of the pages.
        std::vector<char> files;
        for (int p = 0; p < TextSitePages; ++p)
        {
            const std::vector<char> page = BenchmarkFileBytes(out + "/page" + std::to_string(p + 1) + ".html");
            if (page.empty())
                return "page " + std::to_string(p + 1) + " was not written";
            files.insert(files.end(), page.begin(), page.end());
        }
        if (turn == 0)
            firstFiles = files;
        return files == firstFiles ? std::string() : "a later publish wrote other files";
    };
    for (auto _ : state)
    {
        for (int turn = 0; turn < 6; ++turn)
        {
            state.PauseTiming();
            const std::string wrong = once(turn);
            state.ResumeTiming();
            if (!wrong.empty())
                return state.SkipWithError(wrong.c_str());
        }
        state.SetIterationTime(ms.front() / 1000);
    }
    // The first save against a save of the site with every text built (as
    // a save built them before): the same bytes.
    if (!publish)
    {
        for (CZelvanPageItem* item : doc.PageItems)
            for (CZelvanObject* object : item->Page.Objects)
                if (auto* text = wxDynamicCast(object, CWebText))
                    text->Buffer();
        const std::string built = folder + "/built.zlv";
        if (!doc.DoSaveDocument(built) || BenchmarkFileBytes(built) != firstFiles)
            state.SkipWithError("the first save differs from a save of the site with every text built");
    }
    std::system(("rm -rf '" + folder + "'").c_str());
    const double later = BenchmarkMedian(std::vector<double>(ms.begin() + 1, ms.end()));
    state.counters["first_ms"] = ms.front();
    state.counters["later_ms"] = later;
    state.counters["ratio"] = later > 0 ? ms.front() / later : 0;
    state.counters["first_heap_growth_mb"] = heapGrowth / (1024 * 1024);
    state.counters["fresh"] = fresh ? 1 : 0;
    state.counters["load1"] = BenchmarkLoadAverage();
}

// The first publish of the site after it is opened from its file (its texts
// not yet built, as a window that just opened it has them), beside "cp -r"
// of what the publish wrote with the same flush, alternating, each into an
// empty folder from a synced disk. Each of our turns opens the site anew
// first (not timed); ours_first_ms is the first publish in the process.
// Every publish is checked to write the pages of the first, and the copy
// to hold them.
void BM_FirstPublishTextSiteBesideCp(benchmark::State& state)
{
    if (!BenchmarkHasDisplay(state) || !BenchmarkHasPeer(state, "cp", "coreutils"))
        return;
    std::string record;
    bool fresh = false;
    const std::vector<char> bytes = TextSiteRecordFile(record, fresh);
    const std::string folder = BenchmarkFolderOf(record) + "/orvelle-bench-first-publish";
    std::system(("rm -rf '" + folder + "'").c_str());
    mkdir(folder.c_str(), 0777);
    const std::string opened = folder + "/site.zlv";
    std::ofstream(opened, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    const std::vector<char> pages = BenchmarkFirstPublishBesideCp(
        state, folder, opened, TextSitePages, [](CZelvanDoc&) {},
        [](CZelvanDoc&, const std::vector<char>&) { return std::string(); });
    std::system(("rm -rf '" + folder + "'").c_str());
    state.counters["bytes"] = static_cast<double>(pages.size());
    state.counters["fresh"] = fresh ? 1 : 0;
}
BENCHMARK(BM_FirstPublishTextSiteBesideCp)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

void BM_FirstSaveAfterOpen(benchmark::State& state)
{
    FirstAfterOpen(state, false);
}
BENCHMARK(BM_FirstSaveAfterOpen)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

void BM_FirstPublishAfterOpen(benchmark::State& state)
{
    FirstAfterOpen(state, true);
}
BENCHMARK(BM_FirstPublishAfterOpen)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
} // namespace
