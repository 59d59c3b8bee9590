// Publishing a generated site of 2,000 and of 20,000 small files to the
// project's FTP server on 127.0.0.1 through the publish worker, beside the
// same tree uploaded by a plain scripted client (Python's ftplib, one
// connection, tests/benchmarks/ftp_plain_upload.py), the two in turn, each
// from a site just made and flushed to the disk. Both are timed from
// outside, from the start until the last file is on the server (the plain
// client's interpreter starting included, the worker's thread too). The
// counters give both medians, the first round of each, and the ratio
// worker / plain (below 1: faster) as the median of each iteration's own
// ratio (its two rounds ran side by side, under the same load), with its
// least and greatest (the spread); ratio_of_medians beside, and
// upload_ratio: the same ratio up to the worker's tidying of the server's
// folder (cleanup_s), the part the plain client also does.
// Both uploads are checked: every file on the server with its bytes.
// Needs python3-pyftpdlib; run under xvfb-run like the other benchmarks.

#include "transfer/PublishThread.h"

#include <benchmark/benchmark.h>

#include "BenchmarkFigures.h"

#include <wx/app.h>
#include <wx/init.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace
{
namespace fsb = std::filesystem;

const fsb::path FtpBenchFolder = fsb::path(ORVELLE_TESTS_SOURCE_DIR) / "benchmarks";

// Counts what the worker posts; the end marker ends the wait.
class FtpBenchSink : public wxEvtHandler
{
public:
    void QueueEvent(wxEvent* event) override
    {
        auto* command = static_cast<wxCommandEvent*>(event);
        if (command->GetId() == ID_PUBLISHTHREAD_STATUS && command->GetString().StartsWith("Removing"))
            uploaded = std::chrono::steady_clock::now();
        if (command->GetId() == ID_PUBLISHTHREAD_PROGRESS && command->GetInt() == -1)
        {
            failure = command->GetString().utf8_string();
            ended = true;
        }
        delete event;
    }
    std::atomic<bool> ended{false};
    std::string failure;
    // When the last file was sent and the removal of the work files began.
    std::chrono::steady_clock::time_point uploaded;
};

// The project's FTP test server on a free port of 127.0.0.1.
class FtpBenchServer
{
public:
    FtpBenchServer(const fsb::path& root, const fsb::path& work)
    {
        const fsb::path portFile = work / "port";
        std::vector<std::string> args = {"/usr/bin/python3", (FtpBenchFolder / "../data/ftp_test_server.py").string(),
                                         "--root", root.string(), "--port-file", portFile.string()};
        std::vector<char*> argv;
        for (std::string& arg : args)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        if (posix_spawn(&m_pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
            m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        for (int i = 0; i < 500 && m_pid > 0 && m_port == 0; ++i)
        {
            std::ifstream in(portFile);
            if (!(in >> m_port))
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    ~FtpBenchServer()
    {
        if (m_pid > 0)
        {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
    }
    int Port() const { return m_port; }

private:
    pid_t m_pid = -1;
    int m_port = 0;
};

// A site of count small files (1 to 3 KB) in folders of 100.
void FtpBenchMakeSite(const fsb::path& folder, int count, wxArrayString& folders, wxArrayString& files)
{
    fsb::remove_all(folder);
    folders.clear();
    files.clear();
    const std::string body(1024, 'x');
    for (int i = 0; i < count; ++i)
    {
        const std::string sub = "f" + std::to_string(i / 100);
        if (i % 100 == 0)
        {
            fsb::create_directories(folder / sub);
            folders.push_back(sub);
        }
        const fsb::path path = folder / sub / ("page" + std::to_string(i) + ".html");
        std::ofstream out(path, std::ios::binary);
        for (int k = 0; k <= i % 3; ++k)
            out << body;
        files.push_back(path.string());
    }
}

// What the server holds under folder against the site made by
// FtpBenchMakeSite: an empty text when every file is there with its bytes
// and nothing else is, else the first difference.
std::string FtpBenchCheckUploaded(const fsb::path& folder, int count)
{
    long files = 0;
    for (const auto& entry : fsb::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            ++files;
    if (files != count)
        return std::to_string(files) + " files uploaded of " + std::to_string(count);
    for (int i = 0; i < count; ++i)
    {
        const fsb::path path = folder / ("f" + std::to_string(i / 100)) / ("page" + std::to_string(i) + ".html");
        std::ifstream in(path, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (bytes != std::string(1024 * static_cast<size_t>(i % 3 + 1), 'x'))
            return "not uploaded whole: " + path.string();
    }
    return std::string();
}

double FtpBenchSeconds(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_FtpPublishSmallFiles(benchmark::State& state)
{
    static wxInitializer* initializer = wxTheApp ? nullptr : new wxInitializer;
    (void)initializer;
    const int count = static_cast<int>(state.range(0));
    char pattern[] = "/tmp/orvelle-ftpbench-XXXXXX";
    const fsb::path work = mkdtemp(pattern);
    const fsb::path root = work / "root";
    fsb::create_directories(root / "plain");
    fsb::create_directories(root / "orvelle");
    FtpBenchServer server(root, work);
    if (server.Port() == 0)
    {
        state.SkipWithError("the FTP test server did not start (python3-pyftpdlib)");
        fsb::remove_all(work);
        return;
    }
    const fsb::path site = work / "~publish";
    wxArrayString folders;
    wxArrayString files;
    std::vector<double> plainSeconds, workerSeconds, cleanupSeconds;

    // The plain client's upload of a fresh site from a synced disk: its
    // seconds (as the client measured them), or 0 with the error set.
    auto plainRound = [&]() -> double {
        const auto start = std::chrono::steady_clock::now();
        const std::string command = "/usr/bin/python3 " + (FtpBenchFolder / "ftp_plain_upload.py").string() + " " +
                                    std::to_string(server.Port()) + " publisher secret /plain " + site.string();
        FILE* pipe = popen(command.c_str(), "r");
        double seconds = 0;
        if (pipe)
        {
            if (std::fscanf(pipe, "%lf", &seconds) != 1)
                seconds = 0;
            pclose(pipe);
        }
        if (seconds <= 0)
        {
            state.SkipWithError("the plain client did not run (python3 with ftplib)");
            return 0;
        }
        seconds = FtpBenchSeconds(start);
        const std::string wrong = FtpBenchCheckUploaded(root / "plain", count);
        if (!wrong.empty())
        {
            state.SkipWithError(("plain client: " + wrong).c_str());
            return 0;
        }
        return seconds;
    };
    // The worker's publishing of a fresh site from a synced disk.
    auto workerRound = [&]() -> double {
        const auto start = std::chrono::steady_clock::now();
        FtpBenchSink sink;
        auto* worker = new wxPublishThread("127.0.0.1", server.Port(), true, "publisher", "secret", "/orvelle",
                                           wxString(site.string()), folders, files, &sink);
        worker->SetTimeout(60);
        if (worker->Create() != wxTHREAD_NO_ERROR || worker->Run() != wxTHREAD_NO_ERROR)
        {
            state.SkipWithError("the worker did not start");
            return 0;
        }
        while (!sink.ended)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        const double seconds = FtpBenchSeconds(start);
        if (!sink.failure.empty())
        {
            state.SkipWithError(sink.failure.c_str());
            return 0;
        }
        const std::string wrong = FtpBenchCheckUploaded(root / "orvelle", count);
        if (!wrong.empty())
        {
            state.SkipWithError(("worker: " + wrong).c_str());
            return 0;
        }
        cleanupSeconds.push_back(FtpBenchSeconds(sink.uploaded));
        return seconds;
    };

    // The two alternate, the order swapped every other iteration, each with
    // a site just made and flushed to the disk and an empty folder on the
    // server.
    bool plainFirst = true;
    bool failed = false;
    std::vector<double> ratios, uploadRatios;
    for (auto _ : state)
    {
        for (int turn = 0; turn < 2 && !failed; ++turn)
        {
            const bool plain = (turn == 0) == plainFirst;
            FtpBenchMakeSite(site, count, folders, files);
            fsb::remove_all(root / "plain");
            fsb::remove_all(root / "orvelle");
            fsb::create_directories(root / "plain");
            fsb::create_directories(root / "orvelle");
            BenchmarkSyncedDisk();
            const double seconds = plain ? plainRound() : workerRound();
            failed = seconds <= 0;
            (plain ? plainSeconds : workerSeconds).push_back(seconds);
            if (!plain)
                state.SetIterationTime(seconds);
        }
        if (failed)
            break;
        if (plainSeconds.back() > 0)
        {
            ratios.push_back(workerSeconds.back() / plainSeconds.back());
            if (!cleanupSeconds.empty())
                uploadRatios.push_back((workerSeconds.back() - cleanupSeconds.back()) / plainSeconds.back());
        }
        plainFirst = !plainFirst;
    }
    const double plainMedian = BenchmarkMedian(plainSeconds), workerMedian = BenchmarkMedian(workerSeconds);
    state.counters["plain_s"] = plainMedian;
    state.counters["worker_s"] = workerMedian;
    state.counters["plain_first_s"] = plainSeconds.empty() ? 0 : plainSeconds.front();
    state.counters["worker_first_s"] = workerSeconds.empty() ? 0 : workerSeconds.front();
    state.counters["cleanup_s"] = BenchmarkMedian(cleanupSeconds);
    state.counters["ratio"] = BenchmarkMedian(ratios);
    state.counters["ratio_min"] = ratios.empty() ? 0 : *std::min_element(ratios.begin(), ratios.end());
    state.counters["ratio_max"] = ratios.empty() ? 0 : *std::max_element(ratios.begin(), ratios.end());
    state.counters["ratio_of_medians"] = plainMedian > 0 ? workerMedian / plainMedian : 0;
    // The same without the worker's last phase (the server's folder tidied
    // after the files are up), which the plain client does not do.
    state.counters["upload_ratio"] = BenchmarkMedian(uploadRatios);
    state.counters["rounds"] = static_cast<double>(workerSeconds.size());
    state.counters["load1"] = BenchmarkLoadAverage();
    fsb::remove_all(work);
}
BENCHMARK(BM_FtpPublishSmallFiles)->Arg(2000)->Arg(20000)->Iterations(9)->UseManualTime()->Unit(benchmark::kSecond);
} // namespace
