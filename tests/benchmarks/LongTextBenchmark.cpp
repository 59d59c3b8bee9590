// A text of 1 MB, one paragraph of words: pasted into the in-place editor,
// drawn on the canvas, saved in its record and opened again, and published
// line by line. Each step should take time roughly linear in the text's
// length. Run under a display (xvfb-run).

#include "document/ZelvanDoc.h"
#include "foundation/FileVersions.h"
#include "foundation/wxSerialize.h"
#include "html/HtmlRichTextCtrl.h"
#include "objects/text/WebText.h"

#include <benchmark/benchmark.h>

#include <wx/app.h>
#include <wx/clipbrd.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/mstream.h>

#include <cstdlib>
#include <vector>

namespace
{
constexpr size_t LongTextBenchLength = 1000000;

bool LongTextBenchReady(benchmark::State& state)
{
    const char* display = std::getenv("DISPLAY");
    if (wxTheApp && display && *display)
        return true;
    state.SkipWithError("needs a display (run under xvfb-run)");
    return false;
}

const wxString& LongTextBenchText()
{
    static wxString text;
    if (text.empty())
    {
        static const char* const words[] = {"lorem", "ipsum", "dolor", "sit", "amet", "consectetur", "adipiscing"};
        text.reserve(LongTextBenchLength + 16);
        for (size_t i = 0; text.length() < LongTextBenchLength; ++i)
            text << words[i % WXSIZEOF(words)] << ' ';
    }
    return text;
}

// A 400 pixel wide text object holding the long text in 12 point Arial.
void LongTextBenchFill(CWebText& text)
{
    text.Rect = wxRect(10, 10, 400, 300);
    wxRichTextAttr style;
    style.SetFontFaceName("Arial");
    style.SetFontSize(12);
    style.SetTextColour(*wxBLACK);
    text.Buffer().SetBasicStyle(style);
    text.Buffer().AddParagraph(LongTextBenchText());
    CHtmlRichTextCtrl::SplitLongRuns(text.Buffer());
}

std::vector<char> LongTextBenchSave(CWebText& text)
{
    wxMemoryOutputStream out;
    wxSerialize archive(out, 1);
    CZelvanDoc doc;
    doc.BodyVersion = BodyVersionCurrent;
    archive.Document = &doc;
    text.Serialize(archive);
    std::vector<char> bytes(out.GetLength());
    out.CopyTo(bytes.data(), bytes.size());
    return bytes;
}
} // namespace

static void BM_LongTextPaste1MB(benchmark::State& state)
{
    if (!LongTextBenchReady(state))
        return;
    auto* frame = new wxFrame(nullptr, wxID_ANY, "bench", wxPoint(0, 0), wxSize(440, 340));
    auto* editor = new CHtmlRichTextCtrl(frame, wxID_ANY, "x", wxPoint(0, 0), wxSize(400, 300));
    frame->Show();
    if (wxTheClipboard->Open())
    {
        wxTheClipboard->SetData(new wxTextDataObject(LongTextBenchText()));
        wxTheClipboard->Close();
    }
    for (auto _ : state)
    {
        editor->SelectAll();
        editor->Paste();
        editor->Refresh();
        editor->Update();
        benchmark::DoNotOptimize(editor->GetLastPosition());
    }
    frame->Destroy();
    wxTheApp->ProcessIdle();
}
BENCHMARK(BM_LongTextPaste1MB)->Unit(benchmark::kSecond)->Iterations(1);

static void BM_LongTextDraw1MB(benchmark::State& state)
{
    if (!LongTextBenchReady(state))
        return;
    CWebText text;
    LongTextBenchFill(text);
    wxBitmap bitmap(420, 320);
    for (auto _ : state)
    {
        text.Buffer().Invalidate(wxRICHTEXT_ALL);
        wxMemoryDC dc(bitmap);
        text.Draw(&dc);
    }
}
BENCHMARK(BM_LongTextDraw1MB)->Unit(benchmark::kSecond)->Iterations(1);

static void BM_LongTextSave1MB(benchmark::State& state)
{
    if (!LongTextBenchReady(state))
        return;
    CWebText text;
    LongTextBenchFill(text);
    for (auto _ : state)
        benchmark::DoNotOptimize(LongTextBenchSave(text).size());
}
BENCHMARK(BM_LongTextSave1MB)->Unit(benchmark::kMillisecond)->Iterations(1);

static void BM_LongTextOpen1MB(benchmark::State& state)
{
    if (!LongTextBenchReady(state))
        return;
    CWebText source;
    LongTextBenchFill(source);
    const std::vector<char> bytes = LongTextBenchSave(source);
    for (auto _ : state)
    {
        wxMemoryInputStream in(bytes.data(), bytes.size());
        wxSerialize archive(in, 0);
        CZelvanDoc doc;
        doc.BodyVersion = BodyVersionCurrent;
        archive.Document = &doc;
        CWebText read;
        read.Rect = source.Rect;
        benchmark::DoNotOptimize(read.Serialize(archive));
    }
}
BENCHMARK(BM_LongTextOpen1MB)->Unit(benchmark::kSecond)->Iterations(1);

// Every laid-out line a positioned block.
static void BM_LongTextPublishLines1MB(benchmark::State& state)
{
    if (!LongTextBenchReady(state))
        return;
    CWebText text;
    LongTextBenchFill(text);
    text.m_compatibility = 1;
    wxBitmap bitmap(420, 320);
    {
        wxMemoryDC dc(bitmap);
        text.Draw(&dc);
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(text.GetHTMLCode(true).length());
}
BENCHMARK(BM_LongTextPublishLines1MB)->Unit(benchmark::kSecond)->Iterations(1);
