// Shapes: publishing 200 shapes of 400 by 300 across the fill kinds, with
// blurred shadows and rotation, against PNG-encoding the very pictures they
// publish (SamePixelsPeer.h), the two alternating in one run, flushed the
// same way (medians, their ratio and the one-minute load); and a repaint of
// a page of 200 shadowed shapes, first (shadows rebuilt) against cached.
// Run under a display (xvfb-run).

#include "foundation/PictureHandler.h"
#include "document/ZelvanDoc.h"
#include "document/ZelvanPageItem.h"
#include "foundation/PictureWriter.h"
#include "objects/graphics/WebShape.h"
#include "platform/AtomicFileWriter.h"

#include "SamePixelsPeer.h"

#include <benchmark/benchmark.h>

#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/image.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
constexpr int ShapeBenchCount = 200;

wxString ShapeBenchFolder(const char* name)
{
    const wxString folder = wxFileName::GetTempDir() + "/orvelle-shape-bench-" + name;
    wxFileName::Mkdir(folder, 0700, wxPATH_MKDIR_FULL);
    return folder;
}

// A site of one page with the shapes, each of its own fill kind, type,
// angle and blurred shadow.
struct ShapeBenchSite
{
    explicit ShapeBenchSite(const wxString& picture)
    {
        wxString name = "index";
        page = doc.FindPageID(doc.AddPage(name, -1));
        for (int i = 0; i < ShapeBenchCount; ++i)
        {
            auto* shape = new CWebShape(wxRect(10 + (i % 10) * 40, 10 + (i / 10) * 40, 400, 300));
            doc.Add(page, shape);
            shape->FillKind = i % 6;
            shape->ShapeBackgroundImage = picture;
            shape->ShapePatternStyle = i % 48;
            shape->GradientStyle = i % 17;
            shape->SetType(i % CWebShape::TypeCount);
            shape->ShadowEnabled = true;
            shape->ShadowBlur = 10;
            shape->ShadowOffsetX = 5;
            shape->ShadowOffsetY = 5;
            shape->Angle = (i * 15) % 360;
            shapes.push_back(shape);
        }
    }
    CZelvanDoc doc;
    CZelvanPageItem* page = nullptr;
    std::vector<CWebShape*> shapes; // owned by the page
};

wxImage ShapeBenchPicture()
{
    wxImage image(400, 300);
    unsigned char* data = image.GetData();
    for (int i = 0; i < 400 * 300; ++i)
    {
        data[3 * i] = static_cast<unsigned char>(i % 251);
        data[3 * i + 1] = static_cast<unsigned char>((i / 400) % 253);
        data[3 * i + 2] = static_cast<unsigned char>((i * 7) % 255);
    }
    image.InitAlpha();
    return image;
}

// Publishes every shape into folder, flushed to disk once at the end as a
// generated site is; false when a picture was not written.
bool ShapeBenchPublish(ShapeBenchSite& site, const wxString& folder)
{
    CAtomicFileWriter::SyncBatch batch;
    bool ok = true;
    wxString target = folder;
    for (CWebShape* shape : site.shapes)
    {
        shape->ShadowCacheRect = wxRect();
        ok = shape->CopyObjectSpecificFiles(target, false) && ok;
    }
    return batch.Finish() && ok;
}

wxString ShapeBenchFill()
{
    const wxString picture = ShapeBenchFolder("fill") + "/fill.png";
    if (!wxFileExists(picture))
        CPictureWriter::WriteFile(picture, ShapeBenchPicture(), wxBITMAP_TYPE_PNG);
    return picture;
}

// Publishing the shapes beside the peer encoding the very pictures published.
void BM_ShapePublishBesidePeer200(benchmark::State& state)
{
    if (!wxTheApp)
    {
        state.SkipWithError("needs a display (run under xvfb-run)");
        return;
    }
    CPictureHandler::Install();
    ShapeBenchSite site(ShapeBenchFill());
    SamePixelsPublishBesidePeer(state, "shape", ShapeBenchCount, [&site](const wxString& folder) { return ShapeBenchPublish(site, folder); });
}
BENCHMARK(BM_ShapePublishBesidePeer200)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(6);

void ShapeBenchRepaint(benchmark::State& state, bool first)
{
    if (!wxTheApp)
    {
        state.SkipWithError("needs a display (run under xvfb-run)");
        return;
    }
    ShapeBenchSite site{wxString()};
    for (CWebShape* shape : site.shapes)
    {
        shape->FillKind = CWebShape::FillGradient;
        shape->Angle = 0;
        shape->Rect = wxRect(shape->Rect.x, shape->Rect.y, 120, 80);
    }
    wxBitmap bitmap(1000, 1000);
    wxMemoryDC dc(bitmap);
    for (CWebShape* shape : site.shapes)
        shape->Draw(&dc);
    for (auto _ : state)
    {
        for (CWebShape* shape : site.shapes)
        {
            if (first)
                shape->RefreshCache = true;
            shape->Draw(&dc);
        }
    }
    state.counters["shapes"] = ShapeBenchCount;
}

void BM_ShapeRepaintFirst(benchmark::State& state)
{
    ShapeBenchRepaint(state, true);
}
BENCHMARK(BM_ShapeRepaintFirst)->Unit(benchmark::kMillisecond);

void BM_ShapeRepaintCached(benchmark::State& state)
{
    ShapeBenchRepaint(state, false);
}
BENCHMARK(BM_ShapeRepaintCached)->Unit(benchmark::kMillisecond);
} // namespace
