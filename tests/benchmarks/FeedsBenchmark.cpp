// A file publisher of 2,000 files (200 MB in 20 folders) copied into an
// empty page folder, against "cp -r" of the same tree flushed the same way,
// alternating; and the news viewer's
// page script over a feed of 10,000 items, against DOMParser alone.

#include "foundation/FileItem.h"
#include "html/SupportFileCatalog.h"
#include "objects/feeds/WebFilePublisher.h"
#include "platform/AtomicFileWriter.h"
#include "support/HeadlessBrowser.h"

#include <benchmark/benchmark.h>

#include "BenchmarkFigures.h"

#include <wx/filename.h>
#include <wx/log.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
// With these values the tree holds 20 * 100 = 2,000 files of 102,400 bytes, 204,800,000 bytes in
// all. The same constants drive the writing of the tree, the publisher's item list and the check
// of each copy, so changing one keeps all three in step.
constexpr int FeedsBenchFolders = 20;
constexpr int FeedsBenchFilesPerFolder = 100;
constexpr size_t FeedsBenchFileBytes = 100 * 1024;

// The source tree, made once per run.
const fs::path& FeedsBenchSource()
{
    // The static's initializer runs on the first call only, so a run that never asks for the tree
    // writes nothing. Later calls return the same path.
    static const fs::path root = [] {
        const fs::path path = fs::temp_directory_path() / ("orvelle-bench-files-" + std::to_string(getpid()));
        const std::string block(FeedsBenchFileBytes, 'x');
        for (int f = 0; f < FeedsBenchFolders; ++f)
        {
            const fs::path folder = path / ("folder" + std::to_string(f));
            fs::create_directories(folder);
            // Each stream is a temporary, closed at the end of its statement, so at most one file
            // is open here at a time.
            for (int i = 0; i < FeedsBenchFilesPerFolder; ++i)
                std::ofstream(folder / ("file" + std::to_string(i) + ".bin"), std::ios::binary) << block;
        }
        // A handler for atexit must be a plain function, so the lambda can capture nothing and
        // builds the path again from the process id. The name must stay the same as the one above,
        // or the tree is left behind.
        std::atexit([] { fs::remove_all(fs::temp_directory_path() /
                                        ("orvelle-bench-files-" + std::to_string(getpid()))); });
        return path;
    }();
    return root;
}

// Returns the same path on each call but empties it first, so files of the previous round can
// neither be overwritten nor counted. A folder that does not exist yet is no error for remove_all.
fs::path FeedsBenchTarget()
{
    const fs::path target = fs::temp_directory_path() / ("orvelle-bench-out-" + std::to_string(getpid()));
    fs::remove_all(target);
    fs::create_directories(target);
    return target;
}

// Files and bytes below a folder, for checking a copy.
std::string FeedsBenchCheckCopy(const fs::path& target)
{
    // An empty result means the copy passed. The count is compared first, then each size; the
    // contents are not read.
    std::vector<std::string> files;
    BenchmarkFilesBelow(target.string(), files);
    if (files.size() != FeedsBenchFolders * FeedsBenchFilesPerFolder)
        return std::to_string(files.size()) + " files copied of " +
               std::to_string(FeedsBenchFolders * FeedsBenchFilesPerFolder);
    for (const std::string& file : files)
        if (fs::file_size(file) != FeedsBenchFileBytes)
            return "a copy of another size: " + file;
    return std::string();
}

// The publisher copying its files as publishing does (flushed as a batch)
// beside "cp -r" of the same tree flushed the same way, alternating, each
// into an empty folder from a synced disk.
void BM_FilePublisherBesideCp(benchmark::State& state)
{
    // Tested before FeedsBenchSource is called, so that the tree is not written when there is
    // nothing to compare with.
    if (!BenchmarkHasPeer(state, "cp", "coreutils"))
        return;
    const fs::path& source = FeedsBenchSource();
    CWebFilePublisher publisher;
    // Mirrors the source tree as publisher items: a folder item carries only its name, while a
    // file item carries the full source path and the bare name. For f = 3 and i = 7 these are
    // folder3, the path ending in folder3/file7.bin, and file7.bin.
    for (int f = 0; f < FeedsBenchFolders; ++f)
    {
        CFileItem folder;
        folder.IsFolder = true;
        folder.Name = "folder" + std::to_string(f);
        for (int i = 0; i < FeedsBenchFilesPerFolder; ++i)
        {
            CFileItem file;
            file.FileName = (source / folder.Name.ToStdString() / ("file" + std::to_string(i) + ".bin")).string();
            file.Name = wxFileName(file.FileName).GetFullName();
            folder.Items.Add(file);
        }
        publisher.Files.Add(folder);
    }
    // Captured by reference in the lambdas below, so both sides copy into the folder that prepare
    // made last.
    fs::path target;
    auto prepare = [&](bool) {
        target = FeedsBenchTarget();
        BenchmarkSyncedDisk();
    };
    auto ours = [&]() -> std::string {
        // The batch is opened before the copying and finished after it, and a failed Finish counts
        // as a failed copy. The check of the files comes only after that.
        CAtomicFileWriter::SyncBatch batch;
        wxString folder = target.string();
        if (!publisher.CopyObjectSpecificFiles(folder, false) || !batch.Finish())
            return "copy failed";
        return FeedsBenchCheckCopy(target);
    };
    auto peer = [&]() -> std::string {
        // The trailing "/." makes cp copy the contents of the source. Without it the existing
        // target would receive the source folder itself, one level deeper.
        const std::string command = "cp -r '" + source.string() + "/.' '" + target.string() + "'";
        if (std::system(command.c_str()) != 0 || !BenchmarkFlushBatch(target.string()))
            return "cp failed";
        return FeedsBenchCheckCopy(target);
    };
    BenchmarkAlternate(state, prepare, ours, peer);
    // FeedsBenchTarget is called here for its path; it leaves an empty folder, which is then
    // removed.
    fs::remove_all(FeedsBenchTarget());
}
BENCHMARK(BM_FilePublisherBesideCp)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
} // namespace

// The news viewer's page script over an RSS feed of 10,000 items (all taken),
// against parsing the same feed with DOMParser alone. Both run in headless
// Chromium and time themselves; the script's request is answered at once
// with the parsed feed.
namespace
{
constexpr int NewsBenchItems = 10000;

// Writes a page with both scripts and the feed into a folder of its own and loads it once. The
// feed text is built by the page while loading, so neither benchmark times that work.
struct NewsBenchBrowser
{
    NewsBenchBrowser()
    {
        folder = fs::temp_directory_path() / ("orvelle-bench-news-" + std::to_string(getpid()));
        fs::create_directories(folder);
        std::ofstream page(folder / "index.html");
        page << "<!DOCTYPE html><html><head>";
        // The order matters: the viewer is called as a jQuery method, so jQuery has to be loaded
        // first.
        for (const char* name : {"jquery-1.7.2.min.js", "zv.newsviewer.js"})
        {
            const CSupportFileCatalog::StoredFile* file = CSupportFileCatalog::Find(name);
            std::ofstream(folder / name, std::ios::binary).write(reinterpret_cast<const char*>(file->data),
                                                                 static_cast<std::streamsize>(file->size));
            page << "<script src=\"" << name << "\"></script>";
        }
        page << "<script>var feed = '<?xml version=\"1.0\"?><rss version=\"2.0\"><channel>';"
                "for (var i = 0; i < " << NewsBenchItems << "; i++) feed += '<item><title>Item ' + i + "
                "'</title><link>http://a.example/' + i + '</link><pubDate>Sat, 05 Jan 2013 10:00:00 GMT</pubDate>"
                "<description>&lt;b&gt;text&lt;/b&gt; ' + i + '</description></item>';"
                "feed += '</channel></rss>';</script></head><body><div id=\"news\" "
                "style=\"position:absolute;width:300px;height:200px;overflow:hidden\"></div></body></html>";
        // Closing writes out what the stream still buffers, so the browser finds the whole page.
        page.close();
        // Navigation is tried only after a successful start, and ok is true only when both
        // succeed.
        ok = browser.Start(800, 600) && browser.Navigate("file://" + (folder / "index.html").string());
    }
    ~NewsBenchBrowser() { fs::remove_all(folder); }
    fs::path folder;
    HeadlessBrowser browser;
    bool ok = false;
};

// Both news benchmarks share this one browser and page. It starts on first use and is destroyed at
// program exit, which also removes its folder.
NewsBenchBrowser& NewsBench()
{
    static NewsBenchBrowser bench;
    return bench;
}

void BM_NewsViewerScriptOnTenThousandItems(benchmark::State& state)
{
    NewsBenchBrowser& bench = NewsBench();
    if (!bench.ok)
    {
        state.SkipWithError("headless Chromium could not be started");
        return;
    }
    for (auto _ : state)
    {
        // The replaced $.ajax calls success before it returns, so the headlines can be counted
        // right after the viewer call and the url is never fetched. Parsing the feed falls inside
        // the measured time. The page is not reloaded between iterations, so a count of exactly
        // 10,000 also fails if headlines of an earlier one remain.
        const double ms =
            bench.browser
                .Evaluate("(function() { var t = performance.now();"
                          "$.ajax = function(o) { o.success(new DOMParser().parseFromString(feed, 'text/xml')); };"
                          "$('#news').newsviewer({dataSource: 'rss', url: 'feed.xml', maxItems: " +
                          std::to_string(NewsBenchItems) +
                          "}); var n = $('#news .headline').length; return n == " + std::to_string(NewsBenchItems) +
                          " ? performance.now() - t : -1; })()")
                .AsNumber();
        if (ms <= 0)
        {
            state.SkipWithError(("the script did not show every item " + bench.browser.Error()).c_str());
            break;
        }
        // The page measures in milliseconds and SetIterationTime takes seconds: 250 ms becomes
        // 0.25.
        state.SetIterationTime(ms / 1000.0);
    }
}
BENCHMARK(BM_NewsViewerScriptOnTenThousandItems)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

void BM_DomParserOnTenThousandItems(benchmark::State& state)
{
    NewsBenchBrowser& bench = NewsBench();
    if (!bench.ok)
    {
        state.SkipWithError("headless Chromium could not be started");
        return;
    }
    for (auto _ : state)
    {
        // The same parse that the viewer's replaced request performs, without any display.
        // Counting the items confirms that the whole feed was parsed; any other count gives -1.
        const double ms = bench.browser
                              .Evaluate("(function() { var t = performance.now();"
                                        "var d = new DOMParser().parseFromString(feed, 'text/xml');"
                                        "return d.getElementsByTagName('item').length == " +
                                        std::to_string(NewsBenchItems) + " ? performance.now() - t : -1; })()")
                              .AsNumber();
        if (ms < 0)
            state.SkipWithError("the feed did not parse");
        state.SetIterationTime(ms / 1000.0);
    }
}
BENCHMARK(BM_DomParserOnTenThousandItems)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
} // namespace
