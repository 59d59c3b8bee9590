// Text logos: 200 logos of 900 by 200 with a blurred shadow and a reflection,
// drawn with their pictures rendered, redrawn from the cached pictures and
// published, against PNG-encoding the very pictures they publish
// (SamePixelsPeer.h), the two alternating in one run, flushed the same way
// (medians, their ratio and the one-minute load). Run under a display
// (xvfb-run).

#include "foundation/PictureHandler.h"
#include "document/ZelvanDoc.h"
#include "document/ZelvanPageItem.h"
#include "foundation/PictureWriter.h"
#include "objects/graphics/WebLogo.h"
#include "platform/AtomicFileWriter.h"

#include "SamePixelsPeer.h"

#include <benchmark/benchmark.h>

#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/image.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace
{
constexpr int LogoBenchCount = 200;

wxString LogoBenchFolder(const char* name)
{
    const wxString folder = wxFileName::GetTempDir() + "/orvelle-logo-bench-" + name;
    wxFileName::Mkdir(folder, 0700, wxPATH_MKDIR_FULL);
    return folder;
}

// A site of one page with the logos, each with a text of its own.
struct LogoBenchSite
{
    LogoBenchSite()
    {
        wxString name = "index";
        page = doc.FindPageID(doc.AddPage(name, -1));
        for (int i = 0; i < LogoBenchCount; ++i)
        {
            auto* logo = new CWebLogo(wxRect(10, 10 + i * 5, 900, 200));
            doc.Add(page, logo);
            logo->LogoText = wxString::Format("Welcome to site number %d", i);
            logo->FontSize = 48;
            logo->FillKind = i % 5 == 2 ? CWebLogo::FillGradient : i % 5;
            logo->LogoBorderStyle = i % 5;
            logo->ShadowEnabled = true;
            logo->ShadowBlur = 8;
            logo->TextShadowOffsetX = 4;
            logo->TextShadowOffsetY = 4;
            logo->ReflectionEnabled = true;
            logo->TextAlignV = 0;
            logos.push_back(logo);
        }
    }
    CZelvanDoc doc;
    CZelvanPageItem* page = nullptr;
    std::vector<CWebLogo*> logos; // owned by the page
};

void LogoBenchDraw(benchmark::State& state, bool rendered)
{
    if (!wxTheApp)
    {
        state.SkipWithError("needs a display (run under xvfb-run)");
        return;
    }
    LogoBenchSite site;
    wxBitmap bitmap(1000, 1200);
    wxMemoryDC dc(bitmap);
    for (CWebLogo* logo : site.logos)
        logo->Draw(&dc);
    for (auto _ : state)
    {
        for (CWebLogo* logo : site.logos)
        {
            if (rendered)
                logo->RefreshCache = true;
            logo->Draw(&dc);
        }
    }
    state.counters["logos"] = LogoBenchCount;
}

void BM_LogoDrawRendered200(benchmark::State& state)
{
    LogoBenchDraw(state, true);
}
BENCHMARK(BM_LogoDrawRendered200)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_LogoDrawCached200(benchmark::State& state)
{
    LogoBenchDraw(state, false);
}
BENCHMARK(BM_LogoDrawCached200)->Unit(benchmark::kMillisecond)->Iterations(1);

// Publishes every logo into folder, flushed to disk once at the end as a
// generated site is; false when a picture was not written.
bool LogoBenchPublish(LogoBenchSite& site, const wxString& folder)
{
    CAtomicFileWriter::SyncBatch batch;
    bool ok = true;
    wxString target = folder;
    for (CWebLogo* logo : site.logos)
    {
        logo->RefreshCache = true;
        ok = logo->CopyObjectSpecificFiles(target, false) && ok;
    }
    return batch.Finish() && ok;
}

// Publishing the logos beside the peer encoding the very pictures published.
void BM_LogoPublishBesidePeer200(benchmark::State& state)
{
    if (!wxTheApp)
    {
        state.SkipWithError("needs a display (run under xvfb-run)");
        return;
    }
    CPictureHandler::Install();
    LogoBenchSite site;
    SamePixelsPublishBesidePeer(state, "logo", LogoBenchCount, [&site](const wxString& folder) { return LogoBenchPublish(site, folder); });
}
BENCHMARK(BM_LogoPublishBesidePeer200)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(6);
} // namespace
