// Typing into a large text: a text object of 181 KB (200 paragraphs of
// words, 12 point Arial, 400 pixels wide) opened in the canvas's in-place
// editor, twenty keys typed at the end (argument 0) or in the middle (1),
// beside a plain rich-text control of the same width holding the same text.
// Each round opens a fresh editor and a fresh plain control, the order
// swapped every other round. A key is timed from its event until the
// control has painted it (wall time), and by the thread's processor time
// over the key and the quarter second after it in which pending and idle
// events run (where the toolkit lays out what it put off). The counters
// are the medians of each of the first five keys, and of every key after
// the first (the steady keys) with how many of those took more than a 16 ms
// frame of processor time. The quarter second is also timed alone, with no
// key, after each session's keys (the quiet counters): the part of each
// key's figure that is the polling's own. The typed text is checked
// afterwards. Both start with the caret outside the window (the text's end,
// or its middle); the plain control's first key there makes the toolkit ask
// for a repaint of negative height, which pixman reports on the standard
// error. Run under a display:
//   taskset -c 2,3 xvfb-run -a tests/orvelle_benchmarks --benchmark_filter=Typing

#include "BenchmarkCanvasSite.h"
#include "BenchmarkFigures.h"
#include "document/ZelvanDoc.h"
#include "document/ZelvanPage.h"
#include "document/ZelvanPageItem.h"
#include "editor/ZelvanCanvas.h"
#include "editor/ZelvanView.h"
#include "html/HtmlRichTextCtrl.h"
#include "objects/text/WebText.h"

#include <benchmark/benchmark.h>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/richtext/richtextctrl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{
constexpr size_t TypingBenchLength = 181000;
constexpr int TypingBenchKeys = 20;
// The keys reported one by one; the steady keys are all after the first.
constexpr int TypingBenchShownKeys = 5;
constexpr int TypingBenchRounds = 5;
constexpr int TypingBenchWidth = 400;
const char TypingBenchTyped[] = "typed steady keys ok";
static_assert(sizeof(TypingBenchTyped) == TypingBenchKeys + 1, "one letter a key");

// Paragraphs of about 900 characters of words, 181,000 characters in all.
const std::vector<wxString>& TypingBenchParagraphs()
{
    static std::vector<wxString> paragraphs;
    if (paragraphs.empty())
    {
        static const char* const words[] = {"lorem", "ipsum", "dolor", "sit", "amet,", "consectetur",
                                            "adipiscing", "elit", "sed", "do", "eiusmod", "tempor",
                                            "incididunt", "ut", "labore", "et", "dolore", "magna"};
        size_t total = 0;
        size_t word = 0;
        while (total < TypingBenchLength)
        {
            wxString paragraph;
            while (paragraph.length() < 900 && total + paragraph.length() < TypingBenchLength)
                paragraph << words[word++ % WXSIZEOF(words)] << ' ';
            total += paragraph.length() + 1;
            paragraphs.push_back(paragraph);
        }
    }
    return paragraphs;
}

wxRichTextAttr TypingBenchStyle()
{
    wxRichTextAttr style;
    style.SetFontFaceName("Arial");
    style.SetFontSize(12);
    style.SetTextColour(*wxBLACK);
    return style;
}

struct TypingBenchKey
{
    double wallMs;
    double cpuMs;
};

// The quarter second after a key: pending, idle and paint events every 5 ms.
void TypingBenchQuiet(wxRichTextCtrl* control)
{
    const auto quiet = std::chrono::steady_clock::now();
    while (BenchmarkMs(quiet) < 250)
    {
        wxTheApp->Yield(true);
        wxTheApp->ProcessIdle();
        control->Update();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// The processor time of the quarter second alone, no key in it: what
// the polling itself costs (a round trip to the X server and a sleep every
// 5 ms), part of every key's figure on both sides.
double TypingBenchQuietCpu(wxRichTextCtrl* control)
{
    const double cpu = BenchmarkThreadMs();
    TypingBenchQuiet(control);
    return BenchmarkThreadMs() - cpu;
}

// One key typed into the control: its wall time until painted, and the
// processor time of it and of the events that follow in the next 250 ms.
TypingBenchKey TypingBenchType(wxRichTextCtrl* control, char c)
{
    const double cpu = BenchmarkThreadMs();
    const auto start = std::chrono::steady_clock::now();
    wxKeyEvent key(wxEVT_CHAR);
    key.m_keyCode = c;
    key.m_uniChar = c;
    key.SetEventObject(control);
    control->GetEventHandler()->ProcessEvent(key);
    wxTheApp->ProcessPendingEvents();
    control->Update();
    TypingBenchKey result{BenchmarkMs(start), 0};
    TypingBenchQuiet(control);
    result.cpuMs = BenchmarkThreadMs() - cpu;
    return result;
}

// A shown canvas of 1200 by 900 with the text object at (20, 20), 400 by
// 300, opened in the in-place editor.
struct TypingBenchSite : BenchmarkCanvasSite
{
    TypingBenchSite()
        : BenchmarkCanvasSite(wxDefaultSize, wxSize(60, 45))
    {
        view->SetPageSize(item->Page.PageSize, false);
        text = new CWebText(wxRect(20, 20, TypingBenchWidth, 300));
        doc.Add(item, text);
        text->Buffer().SetStyleSheet(&doc.StyleSheet);
        text->Buffer().SetBasicStyle(TypingBenchStyle());
        for (const wxString& paragraph : TypingBenchParagraphs())
            text->Buffer().AddParagraph(paragraph);
        CHtmlRichTextCtrl::SplitLongRuns(text->Buffer());
        item->Page.CheckPoint();
        frame->Show();
        canvas->Refresh();
        canvas->Update();
        wxTheApp->Yield(true);
        text->OnOpen(view.get());
        wxTheApp->Yield(true);
        editor = canvas->m_pEditor;
    }
    ~TypingBenchSite()
    {
        if (canvas->m_pEditor)
            canvas->KillEditFocus();
        wxTheApp->ProcessIdle();
    }

    CWebText* text = nullptr;
    CHtmlRichTextCtrl* editor = nullptr;
};

// The plain control, as tall as the canvas, with its scroll bar.
struct TypingBenchPeer
{
    TypingBenchPeer()
    {
        frame = new wxFrame(nullptr, wxID_ANY, "peer", wxPoint(0, 0), wxSize(TypingBenchWidth + 60, 960));
        control = new wxRichTextCtrl(frame, wxID_ANY, wxEmptyString, wxPoint(0, 0),
                                     wxSize(TypingBenchWidth + 20, 900), wxBORDER_NONE | wxVSCROLL);
        control->SetBasicStyle(TypingBenchStyle());
        wxString all;
        for (const wxString& paragraph : TypingBenchParagraphs())
        {
            if (!all.empty())
                all << '\n';
            all << paragraph;
        }
        control->SetValue(all);
        frame->Show();
        control->SetFocus();
        control->Refresh();
        control->Update();
        wxTheApp->Yield(true);
    }
    ~TypingBenchPeer()
    {
        frame->Destroy();
        wxTheApp->ProcessIdle();
    }
    wxFrame* frame = nullptr;
    wxRichTextCtrl* control = nullptr;
};

// The keys typed at the end or in the middle; false when the text did not take
// them there.
bool TypingBenchTypeKeys(wxRichTextCtrl* control, bool middle, std::vector<std::vector<TypingBenchKey>>& keys,
                         std::vector<double>& quiet)
{
    const long at = middle ? control->GetLastPosition() / 2 : control->GetLastPosition();
    control->SetInsertionPoint(at);
    for (int k = 0; k < TypingBenchKeys; ++k)
        keys[k].push_back(TypingBenchType(control, TypingBenchTyped[k]));
    quiet.push_back(TypingBenchQuietCpu(control));
    return control->GetRange(at, at + TypingBenchKeys) == TypingBenchTyped;
}

void TypingBenchReport(benchmark::State& state, const char* side,
                       const std::vector<std::vector<TypingBenchKey>>& keys, const std::vector<double>& quiet)
{
    std::vector<double> steadyWall, steadyCpu;
    int overFrame = 0;
    for (int k = 0; k < TypingBenchKeys; ++k)
    {
        std::vector<double> wall, cpu;
        for (const TypingBenchKey& key : keys[k])
        {
            wall.push_back(key.wallMs);
            cpu.push_back(key.cpuMs);
            if (k > 0)
            {
                steadyWall.push_back(key.wallMs);
                steadyCpu.push_back(key.cpuMs);
                overFrame += key.cpuMs > 16 ? 1 : 0;
            }
        }
        if (k >= TypingBenchShownKeys)
            continue;
        state.counters[std::string(side) + "_key" + std::to_string(k + 1) + "_ms"] = BenchmarkMedian(wall);
        state.counters[std::string(side) + "_key" + std::to_string(k + 1) + "_cpu_ms"] = BenchmarkMedian(cpu);
    }
    // Every key after the first of each session: their median and how many
    // took more than a 16 ms frame of processor time.
    state.counters[std::string(side) + "_steady_ms"] = BenchmarkMedian(steadyWall);
    state.counters[std::string(side) + "_steady_cpu_ms"] = BenchmarkMedian(steadyCpu);
    state.counters[std::string(side) + "_steady_over_frame"] = overFrame;
    state.counters[std::string(side) + "_steady_keys"] = static_cast<double>(steadyCpu.size());
    // The quarter second with no key after each session's keys.
    state.counters[std::string(side) + "_quiet_cpu_ms"] = BenchmarkMedian(quiet);
}
} // namespace

static void BM_TypingLargeTextBesidePlainControl(benchmark::State& state)
{
    if (!BenchmarkHasDisplay(state))
        return;
    const bool middle = state.range(0) != 0;
    std::vector<std::vector<TypingBenchKey>> ours(TypingBenchKeys), peer(TypingBenchKeys);
    std::vector<double> oursQuiet, peerQuiet;
    const double loadBefore = BenchmarkLoadAverage();
    for (auto _ : state)
    {
        for (int round = 0; round < TypingBenchRounds; ++round)
        {
            for (int side = 0; side < 2; ++side)
            {
                if ((side == 0) == (round % 2 == 0))
                {
                    TypingBenchSite site;
                    if (!site.editor || !TypingBenchTypeKeys(site.editor, middle, ours, oursQuiet))
                    {
                        state.SkipWithError("the editor did not take the typed keys");
                        return;
                    }
                    // The object grew to its text.
                    if (site.text->Rect.height < 10000)
                    {
                        state.SkipWithError("the text object did not grow to its text");
                        return;
                    }
                }
                else
                {
                    TypingBenchPeer plain;
                    if (!TypingBenchTypeKeys(plain.control, middle, peer, peerQuiet))
                    {
                        state.SkipWithError("the plain control did not take the typed keys");
                        return;
                    }
                }
            }
        }
    }
    TypingBenchReport(state, "ours", ours, oursQuiet);
    TypingBenchReport(state, "peer", peer, peerQuiet);
    const double peerSteady = state.counters["peer_steady_cpu_ms"];
    state.counters["steady_cpu_ratio"] = peerSteady > 0 ? state.counters["ours_steady_cpu_ms"] / peerSteady : 0;
    state.counters["load"] = (loadBefore + BenchmarkLoadAverage()) / 2;
}
BENCHMARK(BM_TypingLargeTextBesidePlainControl)
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->ArgName("middle")
    ->Arg(0)
    ->Arg(1);

namespace
{
constexpr int TypingBenchBlocks = 6;
constexpr int TypingBenchBlockKeys = 10;

// Keys typed in the middle of the text in blocks of ten, the window under
// the control repainted whole before each block (not timed); false when
// the text did not take them there.
// The pixels of the control each key had painted (the bounding boxes of
// the areas its paints were asked for) go to painted, and the processor
// time of the quarter second after each repaint, with no key, to quiet.
bool TypingBenchTypeBlocks(wxRichTextCtrl* control, wxWindow* under, std::vector<TypingBenchKey>& keys,
                           std::vector<double>& painted, std::vector<double>& quiet)
{
    const long at = control->GetLastPosition() / 2;
    control->SetInsertionPoint(at);
    auto area = std::make_shared<double>(0);
    control->Bind(wxEVT_PAINT, [area, control](wxPaintEvent& event) {
        const wxRect box = control->GetUpdateRegion().GetBox();
        *area += static_cast<double>(box.width) * box.height;
        event.Skip();
    });
    wxString typed;
    for (int block = 0; block < TypingBenchBlocks; ++block)
    {
        under->Refresh();
        under->Update();
        quiet.push_back(TypingBenchQuietCpu(control));
        for (int k = 0; k < TypingBenchBlockKeys; ++k)
        {
            const char c = static_cast<char>('a' + (block * TypingBenchBlockKeys + k) % 26);
            *area = 0;
            keys.push_back(TypingBenchType(control, c));
            painted.push_back(*area);
            typed << c;
        }
    }
    return control->GetRange(at, at + static_cast<long>(typed.length())) == typed;
}

void TypingBenchBlocksReport(benchmark::State& state, const char* side, const std::vector<TypingBenchKey>& keys,
                             const std::vector<double>& painted, const std::vector<double>& quiet)
{
    state.counters[std::string(side) + "_quiet_cpu_ms"] = BenchmarkMedian(quiet);
    state.counters[std::string(side) + "_painted_px"] = BenchmarkMedian(painted);
    state.counters[std::string(side) + "_painted_px_most"] =
        painted.empty() ? 0 : *std::max_element(painted.begin(), painted.end());
    if (std::getenv("ORVELLE_TYPING_BENCH_KEYS"))
        for (size_t k = 0; k < keys.size(); ++k)
            std::fprintf(stderr, "%s key %zu: %.1f ms, %.0f px\n", side, k, keys[k].cpuMs, painted[k]);
    std::vector<double> cpu, wall;
    int overFrame = 0;
    double most = 0;
    for (const TypingBenchKey& key : keys)
    {
        cpu.push_back(key.cpuMs);
        wall.push_back(key.wallMs);
        overFrame += key.cpuMs > 16 ? 1 : 0;
        most = std::max(most, key.cpuMs);
    }
    state.counters[std::string(side) + "_cpu_ms"] = BenchmarkMedian(cpu);
    state.counters[std::string(side) + "_ms"] = BenchmarkMedian(wall);
    state.counters[std::string(side) + "_first_cpu_ms"] = cpu.empty() ? 0 : cpu.front();
    state.counters[std::string(side) + "_most_cpu_ms"] = most;
    state.counters[std::string(side) + "_over_frame"] = overFrame;
    state.counters[std::string(side) + "_keys"] = static_cast<double>(keys.size());
}
} // namespace

// Typing in the middle of the large text while the window under the
// editor repaints between blocks of ten keys: the canvas under the
// in-place editor, the frame under the plain control. Two sessions each,
// alternating; every key's processor time (with the quarter second after
// it) and how many took more than a 16 ms frame.
static void BM_TypingAfterCanvasRepaintsBesidePlainControl(benchmark::State& state)
{
    if (!BenchmarkHasDisplay(state))
        return;
    std::vector<TypingBenchKey> ours, peer;
    std::vector<double> oursPainted, peerPainted, oursQuiet, peerQuiet;
    const double loadBefore = BenchmarkLoadAverage();
    for (auto _ : state)
    {
        for (int round = 0; round < 2; ++round)
        {
            for (int side = 0; side < 2; ++side)
            {
                if ((side == 0) == (round % 2 == 0))
                {
                    TypingBenchSite site;
                    if (!site.editor || !TypingBenchTypeBlocks(site.editor, site.canvas, ours, oursPainted, oursQuiet))
                    {
                        state.SkipWithError("the editor did not take the typed keys");
                        return;
                    }
                }
                else
                {
                    TypingBenchPeer plain;
                    if (!TypingBenchTypeBlocks(plain.control, plain.frame, peer, peerPainted, peerQuiet))
                    {
                        state.SkipWithError("the plain control did not take the typed keys");
                        return;
                    }
                }
            }
        }
    }
    TypingBenchBlocksReport(state, "ours", ours, oursPainted, oursQuiet);
    TypingBenchBlocksReport(state, "peer", peer, peerPainted, peerQuiet);
    const double theirs = state.counters["peer_cpu_ms"];
    state.counters["cpu_ratio"] = theirs > 0 ? state.counters["ours_cpu_ms"] / theirs : 0;
    state.counters["load_before"] = loadBefore;
    state.counters["load_after"] = BenchmarkLoadAverage();
}
BENCHMARK(BM_TypingAfterCanvasRepaintsBesidePlainControl)->Unit(benchmark::kSecond)->Iterations(1);
