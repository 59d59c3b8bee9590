// The "Page HTML" dialog rebuilds its preview on every keystroke: the cost of
// one rebuild for a generated page of 500 objects, as the preview text alone
// and as a keystroke in a page (the texts read back, the text built and put
// into the preview control). Run under a display (xvfb-run).

#include "dialogs/PageHtmlDlg.h"
#include "document/ZelvanDoc.h"
#include "document/ZelvanPage.h"
#include "document/ZelvanPageItem.h"
#include "html/HtmlGenerator.h"
#include "objects/text/WebHtml.h"

#include <benchmark/benchmark.h>

#include <wx/app.h>
#include <wx/notebook.h>
#include <wx/stc/stc.h>
#include <wx/textctrl.h>

#include <memory>

namespace
{
constexpr int PreviewBenchObjects = 500;

// A page of 500 positioned snippets and the dialog filled as the page's HTML
// command fills it.
struct PreviewBenchPage
{
    PreviewBenchPage()
    {
        wxString name = "index";
        item = doc.FindPageID(doc.AddPage(name, -1));
        CZelvanPage& page = item->Page;
        page.Title = "A page of five hundred objects";
        for (int i = 0; i < PreviewBenchObjects; ++i)
        {
            auto* object = new CWebHtml(wxRect(10 + i % 10 * 95, 10 + i / 10 * 40, 90, 35));
            object->Type = CZelvanPage::PlacementAtObjectInBox;
            object->HTML = wxString::Format("<p style=\"font-size:13px\">Paragraph %d with a <a href=\"p%d.html\">"
                                            "link</a>.</p>",
                                            i + 1, i + 1);
            doc.Add(item, object);
        }
        std::unique_ptr<CHtmlGenerator> generator(doc.CreateHtmlGenerator());
        CHtmlGenerator::ResetZIndex();
        doc.FillPageGenerator(item, *generator, false);
        wxString noFolder;
        dialog = std::make_unique<CPageHtmlDlg>(nullptr, 10145, "Page HTML");
        dialog->m_pageHtml = generator->GetHTML(item, page.Objects, noFolder);
        dialog->m_head = "<meta name=\"x\" content=\"y\">";
        dialog->m_insideBodyTag = "class=\"page\"";
        dialog->m_beforeBodyEnd = "<script>init();</script>";
        dialog->OnInitDialog();
    }
    CZelvanDoc doc;
    CZelvanPageItem* item = nullptr;
    std::unique_ptr<CPageHtmlDlg> dialog;
};

void BM_PageHtmlPreviewText(benchmark::State& state)
{
    if (!wxTheApp)
    {
        state.SkipWithError("needs a display");
        return;
    }
    PreviewBenchPage bench;
    size_t chars = 0;
    for (auto _ : state)
        chars = bench.dialog->BuildPreview().length();
    state.counters["page_chars"] = static_cast<double>(bench.dialog->m_pageHtml.length());
    state.counters["preview_chars"] = static_cast<double>(chars);
}
BENCHMARK(BM_PageHtmlPreviewText)->Unit(benchmark::kMicrosecond);

void BM_PageHtmlKeystroke(benchmark::State& state)
{
    if (!wxTheApp)
    {
        state.SkipWithError("needs a display");
        return;
    }
    PreviewBenchPage bench;
    auto* notebook = wxDynamicCast(bench.dialog->FindWindow(11050), wxNotebook);
    auto* head = notebook ? wxDynamicCast(notebook->GetPage(1), wxTextCtrl) : nullptr;
    if (!head)
    {
        state.SkipWithError("no head page");
        return;
    }
    bool flip = false;
    for (auto _ : state)
    {
        // One typed character more or less: the text-change notification
        // rebuilds the preview.
        flip = !flip;
        head->SetValue(flip ? "<meta name=\"x\" content=\"yz\">" : "<meta name=\"x\" content=\"y\">");
    }
    if (bench.dialog->m_preview->GetText().Find(bench.dialog->m_head) == wxNOT_FOUND)
        state.SkipWithError("the preview did not follow the typing");
}
BENCHMARK(BM_PageHtmlKeystroke)->Unit(benchmark::kMicrosecond);

// The rebuild alone: the text built and put into the preview control.
void BM_PageHtmlUpdate(benchmark::State& state)
{
    if (!wxTheApp)
    {
        state.SkipWithError("needs a display");
        return;
    }
    PreviewBenchPage bench;
    for (auto _ : state)
        bench.dialog->UpdateHtml();
}
BENCHMARK(BM_PageHtmlUpdate)->Unit(benchmark::kMicrosecond);
} // namespace
