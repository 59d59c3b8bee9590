#pragma once

#include <benchmark/benchmark.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <time.h>
#include <unistd.h>

#include <wx/app.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

// Figures the benchmarks report beside their timings, and what makes the
// program and its peer meet the same conditions: the same flush of what
// they wrote, each side starting from a synced disk, the two alternating.

// The median of the values; 0 for none.
inline double BenchmarkMedian(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The machine's load over the last minute; -1 when it cannot be read.
inline double BenchmarkLoadAverage()
{
    double load = -1;
    if (FILE* file = std::fopen("/proc/loadavg", "r"))
    {
        if (std::fscanf(file, "%lf", &load) != 1)
            load = -1;
        std::fclose(file);
    }
    return load;
}

// Wall time since start, in milliseconds.
inline double BenchmarkMs(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The processor time the calling thread has used so far, in ms.
inline double BenchmarkThreadMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1000.0 + now.tv_nsec / 1e6;
}

// The processor time of the whole process so far (every thread), and of
// the child processes it has waited for (peers run as programs), in ms.
inline double BenchmarkProcessMs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    rusage children{};
    getrusage(RUSAGE_CHILDREN, &children);
    const double childMs = (children.ru_utime.tv_sec + children.ru_stime.tv_sec) * 1000.0
                           + (children.ru_utime.tv_usec + children.ru_stime.tv_usec) / 1000.0;
    return now.tv_sec * 1000.0 + now.tv_nsec / 1e6 + childMs;
}

// Everything written so far on the disk, so that the next side does not pay
// for the write-back of the one before. With ORVELLE_BENCH_DROP_CACHES=1
// (as root) the page cache is emptied too: every file is read from the disk.
inline void BenchmarkSyncedDisk()
{
    sync();
    const char* drop = std::getenv("ORVELLE_BENCH_DROP_CACHES");
    if (drop && std::strcmp(drop, "1") == 0)
        if (FILE* file = std::fopen("/proc/sys/vm/drop_caches", "w"))
        {
            std::fputs("3", file);
            std::fclose(file);
        }
}

// The files below a folder (its subfolders too), and the folders.
inline void BenchmarkFilesBelow(const std::string& folder, std::vector<std::string>& files,
                                std::vector<std::string>* folders = nullptr)
{
    if (folders)
        folders->push_back(folder);
    DIR* dir = opendir(folder.c_str());
    if (!dir)
        return;
    while (dirent* entry = readdir(dir))
    {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
            continue;
        const std::string path = folder + "/" + entry->d_name;
        struct stat st;
        if (lstat(path.c_str(), &st) != 0)
            continue;
        if (S_ISDIR(st.st_mode))
            BenchmarkFilesBelow(path, files, folders);
        else
            files.push_back(path);
    }
    closedir(dir);
}

// The folder a file is in.
inline std::string BenchmarkFolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

// Flushes what a peer wrote below folder the way the program's publishing
// batch flushes its files: every file's data started on its way to disk,
// then waited for (its size and blocks flushed too where the file system's
// journal does not carry them with its folder), then each folder once.
// Like the program, at most 256 files are held open at a time.
inline bool BenchmarkFlushBatch(const std::string& folder)
{
    constexpr unsigned long Ext4Magic = 0xEF53;
    std::vector<std::string> files, folders;
    BenchmarkFilesBelow(folder, files, &folders);
    bool ok = true;
    std::vector<int> open_;
    auto flushOpen = [&] {
        for (int fd : open_)
            ok = sync_file_range(fd, 0, 0,
                                 SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE | SYNC_FILE_RANGE_WAIT_AFTER)
                     == 0
                 && ok;
        for (int fd : open_)
        {
            struct statfs info;
            const bool journalled =
                fstatfs(fd, &info) == 0 && static_cast<unsigned long>(info.f_type) == Ext4Magic;
            if (!journalled)
                ok = fdatasync(fd) == 0 && ok;
            ok = close(fd) == 0 && ok;
        }
        open_.clear();
    };
    for (const std::string& file : files)
    {
        const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
        {
            ok = false;
            continue;
        }
        ok = sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE) == 0 && ok;
        open_.push_back(fd);
        if (open_.size() >= 256)
            flushOpen();
    }
    flushOpen();
    for (const std::string& each : folders)
    {
        const int fd = open(each.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ok = fd >= 0 && fsync(fd) == 0 && ok;
        if (fd >= 0)
            close(fd);
    }
    return ok;
}

// Flushes what a peer wrote below folder one file at a time (fsync), as the
// program's atomic writer does outside a batch.
inline bool BenchmarkFlushEach(const std::string& folder)
{
    std::vector<std::string> files;
    BenchmarkFilesBelow(folder, files);
    bool ok = true;
    for (const std::string& file : files)
    {
        const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
        ok = fd >= 0 && fsync(fd) == 0 && ok;
        if (fd >= 0)
            close(fd);
    }
    return ok;
}

// Runs the program's side and the peer's in turn, each iteration both, the
// order swapped every other iteration, each side after prepare (untimed:
// a fresh output folder, a synced disk). A side answers an empty text when
// it did its work, else what is wrong; then check (untimed) answers the
// same for its output. The iteration's time is ours; the counters are both
// medians of wall and processor time, their ratios (ours / peer), the first
// run of each (in a fresh process when the benchmark runs alone) and the
// one-minute load before and after.
template <typename Prepare, typename Ours, typename Peer, typename Check>
void BenchmarkAlternate(benchmark::State& state, Prepare prepare, Ours ours, Peer peer, Check check)
{
    std::vector<double> oursMs, peerMs, oursCpu, peerCpu;
    const double loadBefore = BenchmarkLoadAverage();
    bool oursFirst = true;
    for (auto _ : state)
    {
        for (int turn = 0; turn < 2; ++turn)
        {
            const bool isOurs = (turn == 0) == oursFirst;
            prepare(isOurs);
            const double cpu = BenchmarkProcessMs();
            const auto start = std::chrono::steady_clock::now();
            std::string wrong = isOurs ? ours() : peer();
            const double ms = BenchmarkMs(start);
            (isOurs ? oursCpu : peerCpu).push_back(BenchmarkProcessMs() - cpu);
            (isOurs ? oursMs : peerMs).push_back(ms);
            if (isOurs)
                state.SetIterationTime(ms / 1000);
            if (wrong.empty())
                wrong = check(isOurs);
            if (!wrong.empty())
            {
                state.SkipWithError(((isOurs ? "ours: " : "peer: ") + wrong).c_str());
                return;
            }
        }
        oursFirst = !oursFirst;
    }
    const double mine = BenchmarkMedian(oursMs), theirs = BenchmarkMedian(peerMs);
    state.counters["ours_ms"] = mine;
    state.counters["peer_ms"] = theirs;
    state.counters["ratio"] = theirs > 0 ? mine / theirs : 0;
    const double mineCpu = BenchmarkMedian(oursCpu), theirsCpu = BenchmarkMedian(peerCpu);
    state.counters["ours_cpu_ms"] = mineCpu;
    state.counters["peer_cpu_ms"] = theirsCpu;
    state.counters["cpu_ratio"] = theirsCpu > 0 ? mineCpu / theirsCpu : 0;
    state.counters["ours_first_ms"] = oursMs.empty() ? 0 : oursMs.front();
    state.counters["peer_first_ms"] = peerMs.empty() ? 0 : peerMs.front();
    state.counters["load_before"] = loadBefore;
    state.counters["load_after"] = BenchmarkLoadAverage();
}

// The same where each side checks its own output within its timing (work
// in memory whose check costs next to nothing).
template <typename Prepare, typename Ours, typename Peer>
void BenchmarkAlternate(benchmark::State& state, Prepare prepare, Ours ours, Peer peer)
{
    BenchmarkAlternate(state, prepare, ours, peer, [](bool) { return std::string(); });
}

// True when the program is on the search path; else the benchmark fails
// with a message naming the package that brings it.
inline bool BenchmarkHasPeer(benchmark::State& state, const char* program, const char* package)
{
    const std::string command = std::string("command -v '") + program + "' >/dev/null 2>&1";
    if (std::system(command.c_str()) == 0)
        return true;
    state.SkipWithError((std::string("the peer \"") + program + "\" is not installed (" + package + ")").c_str());
    return false;
}

// True when the program runs with a display; else the benchmark fails
// saying it needs one.
inline bool BenchmarkHasDisplay(benchmark::State& state)
{
    const char* display = std::getenv("DISPLAY");
    if (wxTheApp && display && *display)
        return true;
    state.SkipWithError("needs a display (run under xvfb-run)");
    return false;
}
