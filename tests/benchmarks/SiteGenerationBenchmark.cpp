// Generating a whole site: 1,000 pages of 50 objects each written into a
// folder, the way a publish run writes them. The folder is kept when
// ORVELLE_BENCH_SITE names it, so that a script can compare copying it.

#include "document/ZelvanDoc.h"
#include "document/ZelvanPage.h"
#include "document/ZelvanPageItem.h"
#include "html/HtmlGenerator.h"
#include "objects/text/WebHtml.h"
#include "platform/AtomicFileWriter.h"

#include <benchmark/benchmark.h>

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/init.h>
#include <wx/utils.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace
{
constexpr int GeneratedPages = 1000;
constexpr int ObjectsOnEachPage = 50;

void StartToolkitForSite()
{
    static wxInitializer initializer;
    if (!initializer.IsOk())
        std::abort();
}

CZelvanDoc& GeneratedSite()
{
    static std::unique_ptr<CZelvanDoc> doc;
    if (doc)
        return *doc;
    StartToolkitForSite();
    doc = std::make_unique<CZelvanDoc>();
    doc->ProjectPath = wxFileName::GetTempDir() + "/bench.zlv";
    for (int p = 0; p < GeneratedPages; ++p)
    {
        wxString name = wxString::Format("page%d", p + 1);
        CZelvanPageItem* item = doc->FindPageID(doc->AddPage(name, -1));
        CZelvanPage& page = item->Page;
        page.Title = wxString::Format("Page %d of the benchmark site", p + 1);
        page.Description = "A page with fifty positioned objects";
        page.Keywords = "benchmark, site, pages";
        for (int i = 0; i < ObjectsOnEachPage; ++i)
        {
            auto* object = new CWebHtml(wxRect(10 + i % 5 * 190, 10 + i / 5 * 70, 180, 60));
            object->Type = CZelvanPage::PlacementAtObjectInBox;
            object->ObjectID = i;
            object->Name = wxString::Format("Html%d", i + 1);
            object->Document = doc.get();
            object->PageItem = item;
            object->HTML = wxString::Format("<p style=\"font-family:Arial;font-size:13px\">Paragraph %d of page %d: "
                                            "some text that a visitor reads, with a <a href=\"page%d.html\">link"
                                            "</a>.</p>",
                                            i + 1, p + 1, (p + 1) % GeneratedPages + 1);
            page.Objects.push_back(object);
        }
    }
    return *doc;
}

wxString SiteFolder()
{
    wxString folder;
    if (!wxGetEnv("ORVELLE_BENCH_SITE", &folder) || folder.empty())
        folder = wxFileName::GetTempDir() + "/orvelle-bench-site";
    wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    return folder;
}

void BM_GenerateSiteOf1000Pages(benchmark::State& state)
{
    CZelvanDoc& doc = GeneratedSite();
    wxString folder = SiteFolder();
    for (auto _ : state)
    {
        // As publishing does: the files reach the disk together at the end.
        CAtomicFileWriter::SyncBatch batch;
        for (CZelvanPageItem* item : doc.PageItems)
            if (!doc.GeneratePage(nullptr, item, false, 0, folder, false, nullptr))
                state.SkipWithError("a page was not written");
        if (!batch.Finish())
            state.SkipWithError("the pages did not reach the disk");
    }
    wxULongLong bytes = wxDir::GetTotalSize(folder);
    state.counters["pages"] = GeneratedPages;
    state.counters["bytes"] = bytes.ToDouble();
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.ToDouble()));
}
BENCHMARK(BM_GenerateSiteOf1000Pages)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same pages' text alone, nothing written: the string work of the run.
void BM_PageTextOf1000Pages(benchmark::State& state)
{
    CZelvanDoc& doc = GeneratedSite();
    size_t bytes = 0;
    for (auto _ : state)
    {
        bytes = 0;
        for (CZelvanPageItem* item : doc.PageItems)
        {
            CHtmlGenerator generator;
            CHtmlGenerator::ResetZIndex();
            doc.FillPageGenerator(item, generator, true);
            wxString noFolder;
            bytes += generator.GetHTML(item, item->Page.Objects, noFolder).length();
        }
    }
    state.counters["chars"] = static_cast<double>(bytes);
}
BENCHMARK(BM_PageTextOf1000Pages)->Unit(benchmark::kMillisecond)->Iterations(3);
} // namespace
