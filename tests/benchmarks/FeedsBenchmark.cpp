// A file publisher of 2,000 files (200 MB in 20 folders) copied into an
// empty page folder, against "cp -r" of the same tree.

#include "foundation/FileItem.h"
#include "objects/feeds/WebFilePublisher.h"

#include <benchmark/benchmark.h>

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
constexpr int FeedsBenchFolders = 20;
constexpr int FeedsBenchFilesPerFolder = 100;
constexpr size_t FeedsBenchFileBytes = 100 * 1024;

// The source tree, made once per run.
const fs::path& FeedsBenchSource()
{
    static const fs::path root = [] {
        const fs::path path = fs::temp_directory_path() / ("orvelle-bench-files-" + std::to_string(getpid()));
        const std::string block(FeedsBenchFileBytes, 'x');
        for (int f = 0; f < FeedsBenchFolders; ++f)
        {
            const fs::path folder = path / ("folder" + std::to_string(f));
            fs::create_directories(folder);
            for (int i = 0; i < FeedsBenchFilesPerFolder; ++i)
                std::ofstream(folder / ("file" + std::to_string(i) + ".bin"), std::ios::binary) << block;
        }
        std::atexit([] { fs::remove_all(fs::temp_directory_path() /
                                        ("orvelle-bench-files-" + std::to_string(getpid()))); });
        return path;
    }();
    return root;
}

fs::path FeedsBenchTarget()
{
    const fs::path target = fs::temp_directory_path() / ("orvelle-bench-out-" + std::to_string(getpid()));
    fs::remove_all(target);
    fs::create_directories(target);
    return target;
}

void BM_FilePublisherCopiesTwoThousandFiles(benchmark::State& state)
{
    const fs::path& source = FeedsBenchSource();
    CWebFilePublisher publisher;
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
    for (auto _ : state)
    {
        state.PauseTiming();
        wxString target = FeedsBenchTarget().string();
        state.ResumeTiming();
        if (!publisher.CopyObjectSpecificFiles(target, false))
            state.SkipWithError("copy failed");
    }
    fs::remove_all(FeedsBenchTarget());
}
BENCHMARK(BM_FilePublisherCopiesTwoThousandFiles)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_CpRecursiveTwoThousandFiles(benchmark::State& state)
{
    const fs::path& source = FeedsBenchSource();
    for (auto _ : state)
    {
        state.PauseTiming();
        const fs::path target = FeedsBenchTarget();
        const std::string command = "cp -r '" + source.string() + "/.' '" + target.string() + "'";
        state.ResumeTiming();
        if (std::system(command.c_str()) != 0)
            state.SkipWithError("cp failed");
    }
    fs::remove_all(FeedsBenchTarget());
}
BENCHMARK(BM_CpRecursiveTwoThousandFiles)->Unit(benchmark::kMillisecond)->Iterations(3);
} // namespace
