// Navigation bars: publishing 100 pages with an 8-button bar each (a hover
// look, so every button has its "_over" twin: 1,600 files) against
// PNG-encoding the very buttons they publish (SamePixelsPeer.h); and the parts of a button's cost: reading
// the picture file, rendering the button (picture and caption), encoding.
// Run under a display (xvfb-run).

#include "foundation/PictureHandler.h"
#include "document/ZelvanDoc.h"
#include "document/ZelvanPageItem.h"
#include "foundation/PictureHeader.h"
#include "foundation/PictureWriter.h"
#include "objects/menus/WebNavigationBar.h"
#include "platform/AtomicFileWriter.h"

#include "SamePixelsPeer.h"

#include <benchmark/benchmark.h>

#include <wx/app.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/mstream.h>

#include <memory>
#include <vector>

namespace
{
constexpr int NavBenchPages = 100;
constexpr int NavBenchButtons = 8;
constexpr int NavBenchFiles = NavBenchPages * NavBenchButtons * 2;

wxString NavBenchFolder(const char* name)
{
    const wxString folder = wxFileName::GetTempDir() + "/orvelle-navbar-bench-" + name;
    wxFileName::Mkdir(folder, 0700, wxPATH_MKDIR_FULL);
    return folder;
}

// A 100 x 26 button picture with soft alpha, written as PNG.
wxString NavBenchPicture(const wxString& folder, const char* name, unsigned char blue)
{
    wxImage image(100, 26);
    image.InitAlpha();
    for (int x = 0; x < 100; ++x)
        for (int y = 0; y < 26; ++y)
        {
            image.SetRGB(x, y, static_cast<unsigned char>(x * 2), static_cast<unsigned char>(y * 9), blue);
            image.SetAlpha(x, y, static_cast<unsigned char>(x < 3 || x > 96 ? 80 : 255));
        }
    const wxString path = folder + "/" + name;
    CPictureWriter::WriteFile(path, image, wxBITMAP_TYPE_PNG);
    return path;
}

// 100 pages, each holding a bar of 8 buttons linking to the next pages.
struct NavBenchSite
{
    explicit NavBenchSite(const wxString& normal, const wxString& hover)
    {
        std::vector<int> ids;
        for (int p = 0; p < NavBenchPages; ++p)
        {
            wxString name = wxString::Format("page%03d", p);
            ids.push_back(doc.AddPage(name, -1));
        }
        for (int p = 0; p < NavBenchPages; ++p)
        {
            CZelvanPageItem* page = doc.FindPageID(ids[static_cast<size_t>(p)]);
            auto* bar = new CWebNavigationBar(wxRect(10, 10, 830, 26));
            doc.Add(page, bar);
            bar->UseCustomImages = true;
            bar->ImageName = normal;
            bar->HoverImageName = hover;
            bar->Items.Clear();
            for (int b = 0; b < NavBenchButtons; ++b)
                bar->Items.Add(wxString::Format("Button %d|smartlink://page%05d|||",
                                                b + 1, ids[static_cast<size_t>((p + b) % NavBenchPages)]));
            bars.push_back(bar);
        }
    }
    CZelvanDoc doc;
    std::vector<CWebNavigationBar*> bars; // owned by the pages
};

// Publishes every page's bar into folder, flushed to disk once at the end
// as a generated site is; false when a button was not written.
bool NavBenchPublish(NavBenchSite& site, const wxString& folder)
{
    CAtomicFileWriter::SyncBatch batch;
    bool ok = true;
    wxString target = folder;
    for (CWebNavigationBar* bar : site.bars)
    {
        benchmark::DoNotOptimize(bar->GetHTMLCode(false) + bar->GetCSS() + bar->GetDocumentReadyScript());
        ok = bar->CopyObjectSpecificFiles(target, false) && ok;
    }
    return batch.Finish() && ok;
}

// Publishing the bars beside the peer encoding the very buttons published.
void BM_NavigationBarPublishBesidePeer100Pages(benchmark::State& state)
{
    if (!wxTheApp)
    {
        state.SkipWithError("needs a display (run under xvfb-run)");
        return;
    }
    CPictureHandler::Install();
    const wxString pictures = NavBenchFolder("pictures");
    NavBenchSite site(NavBenchPicture(pictures, "normal.png", 40), NavBenchPicture(pictures, "hover.png", 200));
    SamePixelsPublishBesidePeer(state, "navbar", NavBenchFiles,
                                [&site](const wxString& folder) { return NavBenchPublish(site, folder); });
}
BENCHMARK(BM_NavigationBarPublishBesidePeer100Pages)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(6);

// The picture file read and decoded once per button, as publishing does.
void BM_NavigationBarPictureLoad1600(benchmark::State& state)
{
    CPictureHandler::Install();
    const wxString picture = NavBenchPicture(NavBenchFolder("load"), "normal.png", 40);
    for (auto _ : state)
    {
        for (int i = 0; i < NavBenchFiles; ++i)
        {
            wxImage image;
            if (!LoadBoundedPicture(image, picture))
                state.SkipWithError("the picture was not read");
        }
    }
    state.counters["pictures"] = NavBenchFiles;
}
BENCHMARK(BM_NavigationBarPictureLoad1600)->Unit(benchmark::kMillisecond)->Iterations(1);

// Rendering alone (picture read, copied, caption drawn), nothing written.
void BM_NavigationBarRender1600(benchmark::State& state)
{
    if (!wxTheApp)
    {
        state.SkipWithError("needs a display (run under xvfb-run)");
        return;
    }
    CPictureHandler::Install();
    const wxString folder = NavBenchFolder("render");
    CWebNavigationBar bar;
    bar.UseCustomImages = true;
    bar.ImageName = NavBenchPicture(folder, "normal.png", 40);
    bar.HoverImageName = NavBenchPicture(folder, "hover.png", 200);
    for (auto _ : state)
    {
        for (int i = 0; i < NavBenchFiles; ++i)
            benchmark::DoNotOptimize(bar.RenderButton("Button 1", 100, 26, i % 2 == 1));
    }
    state.counters["buttons"] = NavBenchFiles;
}
BENCHMARK(BM_NavigationBarRender1600)->Unit(benchmark::kMillisecond)->Iterations(1);
} // namespace
