// Text logos: 200 logos of 900 by 200 with a blurred shadow and a reflection,
// drawn with their pictures rendered, redrawn from the cached pictures and
// published, against PNG-encoding 200 pictures of that size. Run under a
// display (xvfb-run).

#include "document/ZelvanDoc.h"
#include "document/ZelvanPageItem.h"
#include "foundation/PictureWriter.h"
#include "objects/graphics/WebLogo.h"

#include <benchmark/benchmark.h>

#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/image.h>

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

void BM_LogoPublish200(benchmark::State& state)
{
    if (!wxTheApp)
    {
        state.SkipWithError("needs a display (run under xvfb-run)");
        return;
    }
    wxInitAllImageHandlers();
    wxString folder = LogoBenchFolder("publish");
    LogoBenchSite site;
    for (auto _ : state)
    {
        for (CWebLogo* logo : site.logos)
        {
            logo->RefreshCache = true;
            if (!logo->CopyObjectSpecificFiles(folder, false))
                state.SkipWithError("a picture was not written");
        }
    }
    state.counters["logos"] = LogoBenchCount;
}
BENCHMARK(BM_LogoPublish200)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_LogoPngEncode200(benchmark::State& state)
{
    wxInitAllImageHandlers();
    const wxString folder = LogoBenchFolder("png");
    wxImage image(900, 200);
    unsigned char* data = image.GetData();
    for (int i = 0; i < 900 * 200; ++i)
    {
        data[3 * i] = static_cast<unsigned char>(200 + (i / 900) % 50);
        data[3 * i + 1] = static_cast<unsigned char>(210 + (i / 900) % 40);
        data[3 * i + 2] = static_cast<unsigned char>(i % 7 == 0 ? 80 : 230);
    }
    for (auto _ : state)
    {
        for (int i = 0; i < LogoBenchCount; ++i)
            if (!CPictureWriter::WriteFile(folder + wxString::Format("/p%03d.png", i), image, wxBITMAP_TYPE_PNG))
                state.SkipWithError("a picture was not written");
    }
    state.counters["pictures"] = LogoBenchCount;
}
BENCHMARK(BM_LogoPngEncode200)->Unit(benchmark::kMillisecond)->Iterations(1);
} // namespace
