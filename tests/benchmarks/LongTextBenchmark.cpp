// A text of 1 MB, one paragraph of words: pasted into the in-place editor,
// drawn on the canvas, saved in its record and opened again, and read,
// drawn and published with its lines placed one by one; and texts of many
// short runs read, drawn and published. Each step should take time roughly
// linear in the text's length. Run under a display (xvfb-run).

#include "document/ZelvanDoc.h"
#include "foundation/FileVersions.h"
#include "foundation/wxSerialize.h"
#include "html/HtmlRichTextCtrl.h"
#include "objects/text/WebText.h"

#include <benchmark/benchmark.h>

#include "BenchmarkFigures.h"

#include <wx/app.h>
#include <wx/clipbrd.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/filename.h>
#include <wx/mstream.h>

#include <cstdlib>
#include <vector>

namespace
{
constexpr size_t LongTextBenchLength = 1000000;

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
    if (!BenchmarkHasDisplay(state))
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
    if (!BenchmarkHasDisplay(state))
        return;
    CWebText text;
    LongTextBenchFill(text);
    wxBitmap bitmap(420, 320);
    const unsigned long long layouts = CWebText::LayoutsMade();
    for (auto _ : state)
    {
        text.Buffer().Invalidate(wxRICHTEXT_ALL);
        wxMemoryDC dc(bitmap);
        text.Draw(&dc);
    }
    // Too long to lay out: the canvas says so.
    state.counters["layouts"] = static_cast<double>(CWebText::LayoutsMade() - layouts);
}
BENCHMARK(BM_LongTextDraw1MB)->Unit(benchmark::kSecond)->Iterations(1);

static void BM_LongTextSave1MB(benchmark::State& state)
{
    if (!BenchmarkHasDisplay(state))
        return;
    CWebText text;
    LongTextBenchFill(text);
    for (auto _ : state)
        benchmark::DoNotOptimize(LongTextBenchSave(text).size());
}
BENCHMARK(BM_LongTextSave1MB)->Unit(benchmark::kMillisecond)->Iterations(1);

static void BM_LongTextOpen1MB(benchmark::State& state)
{
    if (!BenchmarkHasDisplay(state))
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

// What publishing a page asks of a text: its HTML, its style classes, the
// page's scripts it needs and its files.
void LongTextBenchPublish(CWebText& text, const wxString& folder)
{
    benchmark::DoNotOptimize(text.GetHTMLCode(false).length());
    wxArrayString classes;
    text.GetOwnStyleClasses(classes);
    for (int action = 0; action <= 13; ++action)
        benchmark::DoNotOptimize(text.IncludeEventAction(action));
    benchmark::DoNotOptimize(text.IncludePopupScript());
    wxString out = folder;
    benchmark::DoNotOptimize(text.CopyObjectSpecificFiles(out, false));
}

// The text's record read, drawn, its page's HTML written and its files
// published, in processor time, with how many times it was laid out and
// written as HTML, and whether its rich text was built.
void LongTextBenchReadDrawPublish(benchmark::State& state, CWebText& source)
{
    const std::vector<char> bytes = LongTextBenchSave(source);
    const wxString folder = wxFileName::GetTempDir() + "/orvelle-bench-long-text";
    wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    double ms = 0;
    unsigned long long layouts = 0, exports = 0;
    bool built = false;
    for (auto _ : state)
    {
        const unsigned long long layoutsBefore = CWebText::LayoutsMade();
        const unsigned long long exportsBefore = CWebText::ExportsMade();
        const double cpu = BenchmarkThreadMs();
        wxMemoryInputStream in(bytes.data(), bytes.size());
        wxSerialize archive(in, 0);
        CZelvanDoc doc;
        doc.BodyVersion = BodyVersionCurrent;
        archive.Document = &doc;
        CWebText read;
        read.Rect = source.Rect;
        read.Serialize(archive);
        wxBitmap bitmap(420, 320);
        {
            wxMemoryDC dc(bitmap);
            read.Draw(&dc);
        }
        LongTextBenchPublish(read, folder);
        ms = BenchmarkThreadMs() - cpu;
        built = read.HasBuffer();
        state.SetIterationTime(ms / 1000);
        layouts = CWebText::LayoutsMade() - layoutsBefore;
        exports = CWebText::ExportsMade() - exportsBefore;
    }
    wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
    state.counters["cpu_ms"] = ms;
    state.counters["layouts"] = static_cast<double>(layouts);
    state.counters["exports"] = static_cast<double>(exports);
    state.counters["built"] = built ? 1 : 0;
    state.counters["load1"] = BenchmarkLoadAverage();
}

// The 1 MB text with its lines placed one by one ("Optimize text
// positioning"): too long to lay out, it is said on the canvas and
// published as its paragraph.
static void BM_LongTextReadDrawPublish1MB(benchmark::State& state)
{
    if (!BenchmarkHasDisplay(state))
        return;
    CWebText text;
    LongTextBenchFill(text);
    text.m_compatibility = 1;
    LongTextBenchReadDrawPublish(state, text);
}
BENCHMARK(BM_LongTextReadDrawPublish1MB)->Unit(benchmark::kSecond)->UseManualTime()->Iterations(1);

namespace
{
void LongTextBenchRuns(wxRichTextParagraphLayoutBox& box, size_t runs, const wxString& text,
                       const wxRichTextAttr& style = wxRichTextAttr())
{
    wxRichTextAttr own = style;
    auto* paragraph = new wxRichTextParagraph(&box, &own);
    box.AppendChild(paragraph);
    wxRichTextAttr plain;
    plain.SetFontFaceName("Arial");
    plain.SetFontSize(12);
    wxRichTextAttr bold = plain;
    bold.SetFontWeight(wxFONTWEIGHT_BOLD);
    for (size_t i = 0; i < runs; ++i)
        paragraph->AppendChild(new wxRichTextPlainText(text, paragraph, i % 2 ? &bold : &plain));
}
} // namespace

// Texts of many short runs, each read from its record, drawn and published:
// 0 200,000 runs with lines placed one by one; 1 16,384 runs beside a
// paragraph of one letter with a line spacing; 2 ten paragraphs of 2,700
// runs (each alone under the bound); 3 16,384 runs in a text box; 4 in a
// table's cell (both read as paragraphs of the text). Goal: each within 2 s
// of processor time.
static void BM_LongTextManyRuns(benchmark::State& state)
{
    if (!BenchmarkHasDisplay(state))
        return;
    const wxString words = "lorem ipsum dolor sit amet 000000 ";
    CWebText text;
    text.Rect = wxRect(10, 10, 400, 300);
    wxRichTextBuffer& buffer = text.Buffer();
    buffer.Clear();
    switch (state.range(0))
    {
    case 0:
        text.m_compatibility = 1;
        LongTextBenchRuns(buffer, 200000, "ab ");
        break;
    case 1:
    {
        LongTextBenchRuns(buffer, 16384, words);
        wxRichTextAttr spaced;
        spaced.SetLineSpacing(wxTEXT_ATTR_LINE_SPACING_TWICE);
        LongTextBenchRuns(buffer, 1, "x", spaced);
        break;
    }
    case 2:
        for (int i = 0; i < 10; ++i)
            LongTextBenchRuns(buffer, 2700, words);
        break;
    case 3:
    case 4:
    {
        auto* paragraph = new wxRichTextParagraph(&buffer);
        buffer.AppendChild(paragraph);
        wxRichTextParagraphLayoutBox* box = nullptr;
        if (state.range(0) == 3)
        {
            auto* textBox = new wxRichTextBox(paragraph);
            paragraph->AppendChild(textBox);
            box = textBox;
        }
        else
        {
            auto* table = new wxRichTextTable(paragraph);
            paragraph->AppendChild(table);
            table->CreateTable(1, 2);
            box = table->GetCell(0, 1);
        }
        LongTextBenchRuns(*box, 16384, words);
        break;
    }
    default:
        break;
    }
    buffer.UpdateRanges();
    LongTextBenchReadDrawPublish(state, text);
}
BENCHMARK(BM_LongTextManyRuns)->DenseRange(0, 4)->Unit(benchmark::kSecond)->UseManualTime()->Iterations(1);
