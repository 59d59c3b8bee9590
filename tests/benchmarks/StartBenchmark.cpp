// Starting the program with a project of 60 pages, from its start until its
// shown main window names the project it opened, beside a plain program of
// the same toolkit that reads the same file and shows a frame naming it;
// then, for each, the time until it falls quiet (uses no processor time for
// half a second: its first paint and idle work done) and the processor time
// it used until then; and
// the processor time each spends before its toolkit starts, both started
// without a display (each ends at the toolkit's first check). Both are
// started the same way, alternating, from a synced disk; the windows are
// watched through the display's own notices. The plain program is built
// from the source below with wx-config and the C++ compiler the first time.
// Run under a display (xvfb-run), with the program built beside the
// benchmarks (the target orvelle).

#include "document/ZelvanDoc.h"
#include "document/ZelvanPageItem.h"
#include "objects/text/WebText.h"

#include <benchmark/benchmark.h>

#include "BenchmarkFigures.h"

#include <wx/app.h>
#include <wx/filename.h>

#include <X11/Xlib.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

extern char** environ;

namespace
{
constexpr int StartSitePages = 60;
constexpr int StartSiteTexts = 10;
constexpr int StartSiteShapes = 10;

const char* const PlainProgramSource = R"(
#include <wx/wx.h>
#include <wx/ffile.h>
#include <wx/filename.h>
// A frame naming the file given, after reading it whole.
class PlainApp : public wxApp
{
public:
    bool OnInit() override
    {
        wxString title = "Plain";
        if (argc > 1)
        {
            wxString bytes;
            wxFFile file(argv[1], "rb");
            if (!file.IsOpened() || !file.ReadAll(&bytes, wxConvISO8859_1))
                return false;
            title << " [" << wxFileName(argv[1]).GetFullName() << "]";
        }
        auto* frame = new wxFrame(nullptr, wxID_ANY, title, wxPoint(80, 60), wxSize(1440, 1080));
        frame->Show();
        return true;
    }
};
wxIMPLEMENT_APP(PlainApp);
)";

std::string Folder()
{
    static std::string folder;
    if (folder.empty())
    {
        std::string pattern = (wxFileName::GetTempDir() + "/orvelle-bench-start-XXXXXX").ToStdString();
        if (!mkdtemp(pattern.data()))
            std::abort();
        folder = pattern;
        std::atexit([] { std::system(("rm -rf '" + folder + "'").c_str()); });
    }
    return folder;
}

// The program built beside the benchmarks: <build>/orvelle.
std::string BuiltProgram()
{
    char self[4096];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof(self) - 1);
    if (n <= 0)
        return std::string();
    self[n] = '\0';
    return BenchmarkFolderOf(BenchmarkFolderOf(self)) + "/orvelle";
}

// The plain program, built once per folder; empty with the reason when it
// cannot be.
std::string PlainProgram(std::string& error)
{
    static std::string built, failed;
    if (!built.empty() || !failed.empty())
    {
        error = failed;
        return built;
    }
    const std::string source = Folder() + "/plain.cpp";
    const std::string program = Folder() + "/plain";
    std::ofstream(source) << PlainProgramSource;
    const std::string command = "c++ -O2 -o '" + program + "' '" + source +
                                "' $(wx-config --cxxflags --libs core,base) > '" + Folder() + "/plain.log' 2>&1";
    if (std::system(command.c_str()) != 0 || access(program.c_str(), X_OK) != 0)
    {
        std::ifstream log(Folder() + "/plain.log");
        std::string said((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
        failed = error = "the peer, a plain program of the toolkit, could not be built (needs wx-config of "
                         "libwxgtk3.2-dev and c++): " + said.substr(0, 300);
    }
    else
        built = program;
    return built;
}

// The project: 60 pages of 10 texts and 10 shapes, made as the program makes
// them, saved once.
std::string StartProject()
{
    static std::string path;
    if (!path.empty())
        return path;
    CZelvanDoc doc;
    for (int p = 0; p < StartSitePages; ++p)
    {
        wxString name = wxString::Format("page%d", p + 1);
        CZelvanPageItem* item = doc.FindPageID(doc.AddPage(name, -1));
        for (int i = 0; i < StartSiteTexts; ++i)
        {
            auto* text = new CWebText(wxRect(10, 10 + i * 40, 500, 36));
            doc.Add(item, text);
            text->SetInitialText(wxString::Format("Paragraph %d of page %d: ordinary words a visitor reads "
                                                  "on a page of the site.", i + 1, p + 1),
                                 &doc, item);
        }
        for (int i = 0; i < StartSiteShapes; ++i)
            doc.Add(item, new CZelvanObject(wxRect(600, 10 + i * 40, 120, 30)));
    }
    const std::string file = Folder() + "/start site.zlv";
    if (doc.DoSaveDocument(file))
        path = file;
    return path;
}

// The display's functions, from the library the toolkit loaded.
struct XCalls
{
    decltype(&XOpenDisplay) Open = nullptr;
    decltype(&XCloseDisplay) Close = nullptr;
    decltype(&XDefaultRootWindow) Root = nullptr;
    decltype(&XSelectInput) Select = nullptr;
    decltype(&XPending) Pending = nullptr;
    decltype(&XNextEvent) Next = nullptr;
    decltype(&XFetchName) FetchName = nullptr;
    decltype(&XFree) Free = nullptr;
    decltype(&XConnectionNumber) Connection = nullptr;
    decltype(&XFlush) Flush = nullptr;
    decltype(&XSync) Sync = nullptr;

    bool Load()
    {
        void* library = dlopen("libX11.so.6", RTLD_NOW | RTLD_GLOBAL);
        if (!library)
            return false;
        const auto get = [library](auto& call, const char* name) {
            call = reinterpret_cast<std::remove_reference_t<decltype(call)>>(dlsym(library, name));
            return call != nullptr;
        };
        return get(Open, "XOpenDisplay") && get(Close, "XCloseDisplay") && get(Root, "XDefaultRootWindow") &&
               get(Select, "XSelectInput") && get(Pending, "XPending") && get(Next, "XNextEvent") &&
               get(FetchName, "XFetchName") && get(Free, "XFree") && get(Connection, "XConnectionNumber") &&
               get(Flush, "XFlush") && get(Sync, "XSync");
    }
};

// Watches the display for a shown top window of a given title: every window
// made is watched for its name, and a window mapped, or renamed while
// mapped, is looked at.
class WindowWatch
{
public:
    explicit WindowWatch(XCalls& x) : m_x(x)
    {
        m_display = m_x.Open(nullptr);
        if (m_display)
        {
            m_x.Select(m_display, m_x.Root(m_display), SubstructureNotifyMask);
            m_x.Sync(m_display, False);
        }
    }
    ~WindowWatch()
    {
        if (m_display)
            m_x.Close(m_display);
    }
    bool IsOk() const { return m_display != nullptr; }

    // Waits until a window titled title shows, or the child ends, or the
    // time is up. Empty when it showed.
    std::string WaitFor(const std::string& title, pid_t child, int timeoutMs)
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        for (;;)
        {
            while (m_x.Pending(m_display))
            {
                XEvent event;
                m_x.Next(m_display, &event);
                Window window = 0;
                if (event.type == CreateNotify)
                    m_x.Select(m_display, event.xcreatewindow.window, PropertyChangeMask);
                else if (event.type == MapNotify)
                {
                    window = event.xmap.window;
                    m_mapped.insert(window);
                }
                else if (event.type == UnmapNotify)
                    m_mapped.erase(event.xunmap.window);
                else if (event.type == DestroyNotify)
                    m_mapped.erase(event.xdestroywindow.window);
                else if (event.type == PropertyNotify && m_mapped.count(event.xproperty.window))
                    window = event.xproperty.window;
                if (window && Titled(window, title))
                    return std::string();
            }
            int status = 0;
            if (waitpid(child, &status, WNOHANG) == child)
                return "it ended before its window showed";
            if (std::chrono::steady_clock::now() > until)
                return "no window \"" + title + "\" in time";
            pollfd wait{m_x.Connection(m_display), POLLIN, 0};
            poll(&wait, 1, 5);
        }
    }

private:
    bool Titled(Window window, const std::string& title)
    {
        char* name = nullptr;
        if (!m_x.FetchName(m_display, window, &name) || !name)
            return false;
        const bool same = title == name;
        m_x.Free(name);
        return same;
    }

    XCalls& m_x;
    Display* m_display = nullptr;
    std::set<Window> m_mapped;
};

// The processor time a running process has used so far, in ms (of clock
// ticks); -1 when it cannot be read.
double ChildCpuMs(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line))
        return -1;
    // The fields after the name, which is in parentheses.
    const size_t close = line.rfind(')');
    if (close == std::string::npos)
        return -1;
    std::istringstream fields(line.substr(close + 2));
    std::string field;
    unsigned long long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i)
    {
        if (i == 14)
            utime = std::stoull(field);
        else if (i == 15)
            stime = std::stoull(field);
    }
    return static_cast<double>(utime + stime) * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Waits until the process used no processor time for half a second: the
// time from start at which it last worked, and the processor time it had
// used by then. False when it does not fall quiet within the time.
bool WaitUntilQuiet(pid_t pid, std::chrono::steady_clock::time_point start, double& quietMs, double& cpuMs,
                    int timeoutMs)
{
    double last = ChildCpuMs(pid);
    auto lastChange = std::chrono::steady_clock::now();
    while (BenchmarkMs(start) < timeoutMs)
    {
        usleep(10000);
        const double now = ChildCpuMs(pid);
        if (now < 0)
            return false;
        if (now != last)
        {
            last = now;
            lastChange = std::chrono::steady_clock::now();
        }
        else if (std::chrono::steady_clock::now() - lastChange > std::chrono::milliseconds(500))
        {
            quietMs = std::chrono::duration<double, std::milli>(lastChange - start).count();
            cpuMs = last;
            return true;
        }
    }
    return false;
}

// Starts args with the environment given (the process's own, DISPLAY left
// out when noDisplay); the child's id, or -1.
pid_t Spawn(const std::vector<std::string>& args, bool noDisplay)
{
    std::vector<char*> argv;
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> env;
    for (char** entry = environ; *entry; ++entry)
        if (!(noDisplay && std::strncmp(*entry, "DISPLAY=", 8) == 0))
            env.push_back(*entry);
    env.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), env.data()) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// The most memory the process has held resident so far, in KB (read
// before it ends: a child started by spawning counts its parent's memory
// in the figures its end reports).
double PeakResidentKb(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.compare(0, 6, "VmHWM:") == 0)
            return std::atof(line.c_str() + 6);
    return 0;
}

bool StartReady(benchmark::State& state, std::string& program, std::string& plain, std::string& project)
{
    const char* display = std::getenv("DISPLAY");
    if (!wxTheApp || !display || !*display)
    {
        state.SkipWithError("needs a display (run under xvfb-run)");
        return false;
    }
    program = BuiltProgram();
    if (access(program.c_str(), X_OK) != 0)
    {
        state.SkipWithError(("the program is not built: " + program + " (build the target orvelle)").c_str());
        return false;
    }
    std::string error;
    plain = PlainProgram(error);
    if (plain.empty())
    {
        state.SkipWithError(error.c_str());
        return false;
    }
    project = StartProject();
    if (project.empty())
    {
        state.SkipWithError("the project could not be saved");
        return false;
    }
    // The program keeps its settings in a home of its own; the first start
    // there makes its folders, before the timed ones.
    const std::string home = Folder() + "/home";
    mkdir(home.c_str(), 0700);
    setenv("HOME", home.c_str(), 1);
    return true;
}

// Starts each in turn until its shown window names the project (the time
// timed), then waits until it falls quiet, then ends it.
void BM_StartBesidePlainProgram(benchmark::State& state)
{
    std::string program, plain, project;
    if (!StartReady(state, program, plain, project))
        return;
    static XCalls x;
    if (!x.Open && !x.Load())
        return state.SkipWithError("the display's library (libX11) is not loaded");
    WindowWatch watch(x);
    if (!watch.IsOk())
        return state.SkipWithError("cannot watch the display");
    const std::string name = wxFileName(project).GetFullName().ToStdString();
    std::vector<double> oursKb, peerKb, oursQuiet, peerQuiet, oursQuietCpu, peerQuietCpu;
    pid_t running = -1;
    std::chrono::steady_clock::time_point started;
    const auto end = [&] {
        if (running < 0)
            return;
        kill(running, SIGKILL);
        waitpid(running, nullptr, 0);
        running = -1;
    };
    // Timed: from the start until the shown window names the project.
    const auto start = [&](bool isOurs) -> std::string {
        started = std::chrono::steady_clock::now();
        running = Spawn({isOurs ? program : plain, project}, false);
        if (running < 0)
            return "did not start";
        std::string wrong = watch.WaitFor((isOurs ? "Orvelle [" : "Plain [") + name + "]", running, 60000);
        if (!wrong.empty())
            end();
        return wrong;
    };
    // After the clock: until it falls quiet, then ended.
    const auto quiet = [&](bool isOurs) -> std::string {
        double quietMs = 0, quietCpu = 0;
        const bool fell = WaitUntilQuiet(running, started, quietMs, quietCpu, 60000);
        (isOurs ? oursQuiet : peerQuiet).push_back(quietMs);
        (isOurs ? oursQuietCpu : peerQuietCpu).push_back(quietCpu);
        (isOurs ? oursKb : peerKb).push_back(PeakResidentKb(running));
        end();
        return fell ? std::string() : "did not fall quiet within a minute";
    };
    // The program's first start in its home, untimed.
    if (std::string wrong = start(true); !wrong.empty() || !(wrong = quiet(true)).empty())
        return state.SkipWithError(("ours: " + wrong).c_str());
    oursKb.clear();
    oursQuiet.clear();
    oursQuietCpu.clear();
    BenchmarkAlternate(
        state, [](bool) { BenchmarkSyncedDisk(); }, [&] { return start(true); }, [&] { return start(false); },
        quiet);
    end();
    const double oursQuietMedian = BenchmarkMedian(oursQuiet), peerQuietMedian = BenchmarkMedian(peerQuiet);
    state.counters["ours_quiet_ms"] = oursQuietMedian;
    state.counters["peer_quiet_ms"] = peerQuietMedian;
    state.counters["quiet_ratio"] = peerQuietMedian > 0 ? oursQuietMedian / peerQuietMedian : 0;
    state.counters["ours_first_quiet_ms"] = oursQuiet.empty() ? 0 : oursQuiet.front();
    state.counters["ours_quiet_cpu_ms"] = BenchmarkMedian(oursQuietCpu);
    state.counters["peer_quiet_cpu_ms"] = BenchmarkMedian(peerQuietCpu);
    // The most memory each held (resident), in MB.
    state.counters["ours_rss_mb"] = BenchmarkMedian(oursKb) / 1024;
    state.counters["peer_rss_mb"] = BenchmarkMedian(peerKb) / 1024;
}
BENCHMARK(BM_StartBesidePlainProgram)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(11);

// Started without a display, each ends when the toolkit finds none: the
// processor time of everything before main and of that first check.
void BM_StartBeforeMainBesidePlainProgram(benchmark::State& state)
{
    std::string program, plain, project;
    if (!StartReady(state, program, plain, project))
        return;
    const auto start = [&](bool isOurs) -> std::string {
        const pid_t child = Spawn({isOurs ? program : plain, project}, true);
        if (child < 0)
            return "did not start";
        int status = 0;
        if (waitpid(child, &status, 0) != child)
            return "lost";
        // Both refuse to go on without a display.
        if (!WIFEXITED(status) || WEXITSTATUS(status) == 0)
            return "did not end at the toolkit's check (status " + std::to_string(status) + ")";
        return std::string();
    };
    BenchmarkAlternate(
        state, [](bool) { BenchmarkSyncedDisk(); }, [&] { return start(true); }, [&] { return start(false); });
}
BENCHMARK(BM_StartBeforeMainBesidePlainProgram)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(11);
} // namespace
