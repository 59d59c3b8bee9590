// Saving and loading a whole site, building one page by page, one undo
// snapshot of a crowded page, and for scale a plain memory copy of the same
// number of bytes, and the same bytes written to a file the way the program
// writes one (a new file beside it, flushed to disk, renamed over the old)
// and read back whole.

#include "document/ZelvanDoc.h"
#include "document/ZelvanObject.h"
#include "document/ZelvanPage.h"
#include "foundation/wxSerialize.h"

#include <benchmark/benchmark.h>

#include "BenchmarkFigures.h"

#include <wx/filename.h>
#include <wx/init.h>
#include <wx/mstream.h>
#include <wx/wfstream.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <chrono>
#include <cstring>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int SitePages = 200;
constexpr int ObjectsPerPage = 50;
constexpr int CrowdedPageObjects = 500;

void EnsureToolkit()
{
    static wxInitializer initializer;
    if (!initializer.IsOk())
        std::abort();
}

// Places count base objects on the page with their ids and names, as the
// document's Add would, without marking anything.
void FillPage(CZelvanDoc& doc, CZelvanPageItem& item, int count)
{
    for (int i = 0; i < count; ++i)
    {
        auto* object = new CZelvanObject(wxRect(10 + i % 40 * 20, 10 + i / 40 * 20, 18, 18));
        object->ObjectID = i;
        object->Name = wxString::Format("Object%d", i + 1);
        object->Document = &doc;
        object->PageItem = &item;
        object->AfterTagHTML = "<!-- after -->";
        item.Page.Objects.push_back(object);
    }
}

// A temporary folder for the file benchmarks, removed at exit.
struct BenchFolderHolder
{
    BenchFolderHolder()
    {
        std::string pattern = (wxFileName::GetTempDir() + "/orvelle-bench-XXXXXX").ToStdString();
        if (!mkdtemp(pattern.data()))
            std::abort();
        path = wxString(pattern);
    }
    ~BenchFolderHolder() { wxFileName::Rmdir(path, wxPATH_RMDIR_RECURSIVE); }

    wxString path;
};

const wxString& BenchFolder()
{
    static BenchFolderHolder folder;
    return folder.path;
}

// The site's project file: a site records the file it was saved as, and one
// opened where it was saved is read once.
wxString SitePath()
{
    return BenchFolder() + "/site.zlv";
}

CZelvanDoc& Site()
{
    static std::unique_ptr<CZelvanDoc> doc;
    if (!doc)
    {
        EnsureToolkit();
        doc = std::make_unique<CZelvanDoc>();
        doc->ProjectPath = SitePath();
        for (int p = 0; p < SitePages; ++p)
        {
            wxString name = wxString::Format("page%d", p + 1);
            CZelvanPageItem* item = doc->FindPageID(doc->AddPage(name, -1));
            item->Page.Title = "A page of the benchmark site";
            FillPage(*doc, *item, ObjectsPerPage);
        }
    }
    return *doc;
}

std::vector<char> SiteBytes()
{
    wxMemoryOutputStream stream;
    Site().SaveObject(stream);
    std::vector<char> bytes(static_cast<size_t>(stream.GetLength()));
    stream.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

const std::vector<char>& SavedSite()
{
    static const std::vector<char> bytes = SiteBytes();
    return bytes;
}

void BM_SaveSiteToMemory(benchmark::State& state)
{
    CZelvanDoc& doc = Site();
    size_t size = 0;
    for (auto _ : state)
    {
        wxMemoryOutputStream stream;
        doc.SaveObject(stream);
        size = static_cast<size_t>(stream.GetLength());
        benchmark::DoNotOptimize(size);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
    state.counters["bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_SaveSiteToMemory)->Unit(benchmark::kMillisecond);

void BM_LoadSiteFromMemory(benchmark::State& state)
{
    const std::vector<char>& bytes = SavedSite();
    CZelvanDoc doc;
    doc.ProjectPath = Site().ProjectPath;
    for (auto _ : state)
    {
        wxMemoryInputStream stream(bytes.data(), bytes.size());
        doc.LoadObject(stream);
        if (doc.PageItems.size() != SitePages)
            state.SkipWithError("site not read");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_LoadSiteFromMemory)->Unit(benchmark::kMillisecond);

void BM_SaveSiteToFile(benchmark::State& state)
{
    CZelvanDoc& doc = Site();
    const wxString path = SitePath();
    for (auto _ : state)
    {
        if (!doc.DoSaveDocument(path))
            state.SkipWithError("save failed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * SavedSite().size()));
}
BENCHMARK(BM_SaveSiteToFile)->Unit(benchmark::kMillisecond);

void BM_LoadSiteFromFile(benchmark::State& state)
{
    const wxString path = SitePath();
    if (!Site().DoSaveDocument(path))
        state.SkipWithError("save failed");
    CZelvanDoc doc;
    for (auto _ : state)
    {
        if (!doc.DoOpenDocument(path) || doc.PageItems.size() != SitePages)
            state.SkipWithError("site not read");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * SavedSite().size()));
}
BENCHMARK(BM_LoadSiteFromFile)->Unit(benchmark::kMillisecond);

// The peer of saving to a file: the site's bytes written to a new file in the
// same folder, flushed to disk and renamed over the file.
void BM_WriteSiteBytesToFile(benchmark::State& state)
{
    const std::vector<char>& bytes = SavedSite();
    const std::string path = (BenchFolder() + "/peer.zlv").ToStdString();
    const std::string temp = (BenchFolder() + "/.peer.zlv.tmp").ToStdString();
    for (auto _ : state)
    {
        const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        bool ok = fd >= 0;
        size_t done = 0;
        while (ok && done < bytes.size())
        {
            const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
            ok = n > 0;
            done += ok ? static_cast<size_t>(n) : 0;
        }
        ok = ok && fsync(fd) == 0;
        if (fd >= 0)
            ok = close(fd) == 0 && ok;
        if (!ok || std::rename(temp.c_str(), path.c_str()) != 0)
        {
            unlink(temp.c_str());
            state.SkipWithError("write failed");
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_WriteSiteBytesToFile)->Unit(benchmark::kMillisecond);

// The peer of loading from a file: the project file read whole into memory.
void BM_ReadSiteFileBytes(benchmark::State& state)
{
    const wxString path = SitePath();
    if (!Site().DoSaveDocument(path))
        state.SkipWithError("save failed");
    const std::string name = path.ToStdString();
    std::vector<char> bytes(SavedSite().size() + 1);
    for (auto _ : state)
    {
        const int fd = open(name.c_str(), O_RDONLY | O_CLOEXEC);
        size_t done = 0;
        ssize_t n = 0;
        while (fd >= 0 && (n = read(fd, bytes.data() + done, bytes.size() - done)) > 0)
            done += static_cast<size_t>(n);
        if (fd >= 0)
            close(fd);
        if (done != SavedSite().size())
            state.SkipWithError("file not read");
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * SavedSite().size()));
}
BENCHMARK(BM_ReadSiteFileBytes)->Unit(benchmark::kMillisecond);

// Building a site of n pages of 20 objects through the document's own
// calls, which mark what changed: the time per page stays the same as the
// site grows.
void BM_BuildSite(benchmark::State& state)
{
    EnsureToolkit();
    const int pages = static_cast<int>(state.range(0));
    for (auto _ : state)
    {
        CZelvanDoc doc;
        for (int p = 0; p < pages; ++p)
        {
            wxString name = wxString::Format("page%d", p + 1);
            CZelvanPageItem* item = doc.FindPageID(doc.AddPage(name, -1));
            for (int i = 0; i < 20; ++i)
                doc.Add(item, new CZelvanObject(wxRect(10 + i * 20, 10, 18, 18)));
        }
        if (doc.PageItems.size() != static_cast<size_t>(pages))
            state.SkipWithError("site not built");
    }
    state.counters["us_per_page"] = benchmark::Counter(
        static_cast<double>(pages) * 1e-6, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BuildSite)->Arg(250)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_MemcpySiteBytes(benchmark::State& state)
{
    const std::vector<char>& bytes = SavedSite();
    std::vector<char> target(bytes.size());
    for (auto _ : state)
    {
        std::memcpy(target.data(), bytes.data(), bytes.size());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_MemcpySiteBytes)->Unit(benchmark::kMicrosecond);

// One checkpoint of a page of 500 objects: the whole page record written
// into a fresh memory snapshot, the history trimmed to its limit.
void BM_UndoSnapshotOfCrowdedPage(benchmark::State& state)
{
    EnsureToolkit();
    CZelvanDoc doc;
    wxString name = "crowded";
    CZelvanPageItem* item = doc.FindPageID(doc.AddPage(name, -1));
    FillPage(doc, *item, CrowdedPageObjects);
    item->Page.SnapshotDocument = &doc;

    for (auto _ : state)
        item->Page.CheckPoint();

    const size_t size = static_cast<size_t>(item->Page.UndoList.front()->Size());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
    state.counters["bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_UndoSnapshotOfCrowdedPage)->Unit(benchmark::kMicrosecond);

void BM_MemcpySnapshotBytes(benchmark::State& state)
{
    EnsureToolkit();
    CZelvanDoc doc;
    wxString name = "crowded";
    CZelvanPageItem* item = doc.FindPageID(doc.AddPage(name, -1));
    FillPage(doc, *item, CrowdedPageObjects);
    item->Page.SnapshotDocument = &doc;
    item->Page.CheckPoint();
    const size_t size = static_cast<size_t>(item->Page.UndoList.front()->Size());

    std::vector<char> source(size, 'x');
    std::vector<char> target(size);
    for (auto _ : state)
    {
        std::memcpy(target.data(), source.data(), size);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
}
BENCHMARK(BM_MemcpySnapshotBytes)->Unit(benchmark::kMicrosecond);

// The peers above run in a hot loop, the bytes in the cache: beside the
// program, alternating with it, a copy of the same bytes finds them where
// the program's work left the caches. Each iteration saves (or loads, or
// checkpoints) and copies the bytes once, the order swapped every other
// iteration; the copy is checked, and so is what the program wrote or read.
void BM_SaveSiteBesideMemcpy(benchmark::State& state)
{
    CZelvanDoc& doc = Site();
    const std::vector<char>& bytes = SavedSite();
    std::vector<char> target(bytes.size());
    auto prepare = [](bool) {};
    auto ours = [&]() -> std::string {
        wxMemoryOutputStream stream;
        doc.SaveObject(stream);
        if (static_cast<size_t>(stream.GetLength()) != bytes.size())
            return "the record has another size";
        return std::memcmp(stream.GetOutputStreamBuffer()->GetBufferStart(), bytes.data(), bytes.size()) == 0
                   ? std::string()
                   : "the record differs";
    };
    auto peer = [&]() -> std::string {
        std::memcpy(target.data(), bytes.data(), bytes.size());
        benchmark::ClobberMemory();
        return target.back() == bytes.back() ? std::string() : "the copy differs";
    };
    BenchmarkAlternate(state, prepare, ours, peer);
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_SaveSiteBesideMemcpy)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(41);

void BM_LoadSiteBesideMemcpy(benchmark::State& state)
{
    const std::vector<char>& bytes = SavedSite();
    std::vector<char> target(bytes.size());
    CZelvanDoc doc;
    doc.ProjectPath = Site().ProjectPath;
    auto prepare = [](bool) {};
    auto ours = [&]() -> std::string {
        wxMemoryInputStream stream(bytes.data(), bytes.size());
        doc.LoadObject(stream);
        if (doc.PageItems.size() != SitePages || doc.PageItems.back()->Page.Objects.size() != ObjectsPerPage)
            return "the site was not read whole";
        return std::string();
    };
    auto peer = [&]() -> std::string {
        std::memcpy(target.data(), bytes.data(), bytes.size());
        benchmark::ClobberMemory();
        return target.back() == bytes.back() ? std::string() : "the copy differs";
    };
    BenchmarkAlternate(state, prepare, ours, peer);
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_LoadSiteBesideMemcpy)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(41);

// Saving to the project file beside the same bytes written to a new file,
// flushed and renamed over the old one; loading it beside reading the file
// whole. Alternating, each from a synced disk; what was written is read
// back and checked.
std::string SiteFileHolds(const std::string& path)
{
    const std::vector<char>& bytes = SavedSite();
    std::vector<char> read(bytes.size() + 1);
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    size_t done = 0;
    ssize_t n = 0;
    while (fd >= 0 && (n = ::read(fd, read.data() + done, read.size() - done)) > 0)
        done += static_cast<size_t>(n);
    if (fd >= 0)
        close(fd);
    if (done != bytes.size())
        return "the file holds " + std::to_string(done) + " bytes of " + std::to_string(bytes.size());
    return std::memcmp(read.data(), bytes.data(), done) == 0 ? std::string() : "the file's bytes differ";
}

void BM_SaveSiteToFileBesideWrite(benchmark::State& state)
{
    CZelvanDoc& doc = Site();
    const wxString path = SitePath();
    const std::vector<char>& bytes = SavedSite();
    const std::string peerPath = (BenchFolder() + "/peer.zlv").ToStdString();
    const std::string temp = (BenchFolder() + "/.peer.zlv.tmp").ToStdString();
    auto prepare = [](bool) { BenchmarkSyncedDisk(); };
    auto ours = [&]() -> std::string { return doc.DoSaveDocument(path) ? std::string() : "save failed"; };
    auto peer = [&]() -> std::string {
        const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        bool ok = fd >= 0;
        size_t done = 0;
        while (ok && done < bytes.size())
        {
            const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
            ok = n > 0;
            done += ok ? static_cast<size_t>(n) : 0;
        }
        ok = ok && fsync(fd) == 0;
        if (fd >= 0)
            ok = close(fd) == 0 && ok;
        if (!ok || std::rename(temp.c_str(), peerPath.c_str()) != 0)
            return "write failed";
        return std::string();
    };
    // Each file read back and checked outside the timing.
    auto check = [&](bool isOurs) { return SiteFileHolds(isOurs ? path.ToStdString() : peerPath); };
    BenchmarkAlternate(state, prepare, ours, peer, check);
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_SaveSiteToFileBesideWrite)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(21);

void BM_LoadSiteFromFileBesideRead(benchmark::State& state)
{
    const wxString path = SitePath();
    if (!Site().DoSaveDocument(path))
        return state.SkipWithError("save failed");
    CZelvanDoc doc;
    auto prepare = [](bool) { BenchmarkSyncedDisk(); };
    auto ours = [&]() -> std::string {
        if (!doc.DoOpenDocument(path) || doc.PageItems.size() != SitePages)
            return "site not read";
        return std::string();
    };
    auto peer = [&]() -> std::string { return SiteFileHolds(path.ToStdString()); };
    BenchmarkAlternate(state, prepare, ours, peer);
    state.counters["bytes"] = static_cast<double>(SavedSite().size());
}
BENCHMARK(BM_LoadSiteFromFileBesideRead)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(21);

// The crowded page in a site as the program has one open: the 200 pages of
// the site beside it.
CZelvanPageItem* CrowdedPageInSite()
{
    CZelvanDoc& doc = Site();
    static CZelvanPageItem* item = nullptr;
    if (!item)
    {
        wxString name = "crowded";
        item = doc.FindPageID(doc.AddPage(name, -1));
        FillPage(doc, *item, CrowdedPageObjects);
        item->Page.SnapshotDocument = &doc;
    }
    return item;
}

void BM_UndoSnapshotBesideMemcpy(benchmark::State& state)
{
    EnsureToolkit();
    CZelvanDoc doc;
    wxString name = "crowded";
    CZelvanPageItem* item = doc.FindPageID(doc.AddPage(name, -1));
    FillPage(doc, *item, CrowdedPageObjects);
    item->Page.SnapshotDocument = &doc;
    item->Page.CheckPoint();
    const size_t size = static_cast<size_t>(item->Page.UndoList.front()->Size());
    std::vector<char> source(size, 'x');
    std::vector<char> target(size);
    auto prepare = [](bool) {};
    auto ours = [&]() -> std::string {
        item->Page.CheckPoint();
        return static_cast<size_t>(item->Page.UndoList.back()->Size()) == size ? std::string()
                                                                                 : "the snapshot has another size";
    };
    auto peer = [&]() -> std::string {
        std::memcpy(target.data(), source.data(), size);
        benchmark::ClobberMemory();
        return target.back() == 'x' ? std::string() : "the copy differs";
    };
    BenchmarkAlternate(state, prepare, ours, peer);
    state.counters["bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_UndoSnapshotBesideMemcpy)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(401);

// What a user meets while the history grows: the first 200 checkpoints of
// the crowded page with the site open, each after an edit of one field of
// one object (made outside the timing), each timed, beside a copy of the
// record's bytes (as the newest checkpoint wrote them) into fresh memory
// that is kept as the history keeps its snapshots (the same count, the
// oldest dropped first), so that neither side reuses memory the other
// freed. The two alternate, the order swapped every step. Run it alone for
// a fresh process:
//   orvelle_benchmarks --benchmark_filter=BM_UndoFirstCheckpoints
void BM_UndoFirstCheckpointsWithSiteOpen(benchmark::State& state)
{
    EnsureToolkit();
    CZelvanPageItem* item = CrowdedPageInSite();
    CZelvanObjectList& objects = item->Page.Objects;
    std::vector<double> ours, peer;
    std::deque<std::unique_ptr<char[]>> kept;
    const size_t keep = item->Page.MaxCount < 0 ? SIZE_MAX : static_cast<size_t>(item->Page.MaxCount) + 1;
    size_t size = static_cast<size_t>(item->Page.UndoList.empty() ? 0 : item->Page.UndoList.front()->Size());
    size_t heldAfterFirst = 0;
    int steps = 0;
    bool copied = true;
    // The newest record's bytes, taken from the history outside the timing.
    std::vector<char> record;
    // Pages the step touched for the first time (each a fault the kernel
    // fills), counted outside the timing.
    std::vector<double> oursFaults, peerFaults;
    const auto faults = [] {
        rusage usage{};
        getrusage(RUSAGE_THREAD, &usage);
        return static_cast<double>(usage.ru_minflt);
    };
    for (auto _ : state)
    {
        for (int i = 0; i < 200; ++i)
        {
            auto checkpoint = [&] {
                if (!objects.empty())
                    objects[(static_cast<size_t>(i) * 37) % objects.size()]->Rect.x += 1;
                const double faultsBefore = faults();
                const auto start = std::chrono::steady_clock::now();
                item->Page.CheckPoint();
                ours.push_back(BenchmarkMs(start));
                oursFaults.push_back(faults() - faultsBefore);
                size = static_cast<size_t>(item->Page.UndoList.front()->Size());
                record.resize(size);
                item->Page.UndoList.front()->CopyTo(record.data());
                if (steps++ == 0)
                    heldAfterFirst = item->Page.HistoryBytes();
            };
            auto copy = [&] {
                if (record.empty())
                    return;
                const size_t bytes = record.size();
                const double faultsBefore = faults();
                const auto start = std::chrono::steady_clock::now();
                std::unique_ptr<char[]> snapshot(new char[bytes]);
                std::memcpy(snapshot.get(), record.data(), bytes);
                benchmark::DoNotOptimize(snapshot.get());
                kept.push_front(std::move(snapshot));
                while (kept.size() > keep)
                    kept.pop_back();
                peer.push_back(BenchmarkMs(start));
                peerFaults.push_back(faults() - faultsBefore);
                copied = copied && kept.front()[0] == record[0] && kept.front()[bytes - 1] == record[bytes - 1];
            };
            if (i % 2 == 0)
            {
                checkpoint();
                copy();
            }
            else
            {
                copy();
                checkpoint();
            }
        }
        state.SetIterationTime(BenchmarkMedian(ours) / 1000);
    }
    const size_t held = item->Page.HistoryBytes();
    if (item->Page.UndoList.empty() || size == 0)
        state.SkipWithError("no snapshot taken");
    else if (!item->Page.IsAtNewestSnapshot())
        state.SkipWithError("the newest snapshot differs from the page");
    else if (!copied)
        state.SkipWithError("peer: a kept copy differs");
    double sum = 0;
    for (double ms : ours)
        sum += ms;
    const double oursMedian = BenchmarkMedian(ours), peerMedian = BenchmarkMedian(peer);
    state.counters["ours_median_ms"] = oursMedian;
    state.counters["ours_mean_ms"] = ours.empty() ? 0 : sum / ours.size();
    state.counters["ours_first_ms"] = ours.empty() ? 0 : ours.front();
    state.counters["peer_median_ms"] = peerMedian;
    state.counters["peer_first_ms"] = peer.empty() ? 0 : peer.front();
    state.counters["ratio"] = peerMedian > 0 ? oursMedian / peerMedian : 0;
    // Record bytes a step over the median step: MB/s of record.
    state.counters["ours_MBps"] = oursMedian > 0 ? static_cast<double>(size) / oursMedian / 1000 : 0;
    state.counters["peer_MBps"] = peerMedian > 0 ? static_cast<double>(size) / peerMedian / 1000 : 0;
    // Bytes the history took on a step after the first; the peer's: a copy.
    state.counters["ours_new_bytes_a_step"] =
        steps > 1 && held > heldAfterFirst ? static_cast<double>(held - heldAfterFirst) / (steps - 1) : 0;
    state.counters["peer_new_bytes_a_step"] = static_cast<double>(size);
    state.counters["ours_faults_a_step"] = BenchmarkMedian(oursFaults);
    state.counters["peer_faults_a_step"] = BenchmarkMedian(peerFaults);
    state.counters["kept"] = static_cast<double>(kept.size());
    state.counters["bytes"] = static_cast<double>(size);
    state.counters["load1"] = BenchmarkLoadAverage();
}
BENCHMARK(BM_UndoFirstCheckpointsWithSiteOpen)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
} // namespace
