// The photo gallery and the photo album publishing the same photographs
// (4000 by 3000 JPEG; 500 unless ORVELLE_GALLERY_BENCH_COUNT says otherwise)
// against ImageMagick's "convert -thumbnail" making one thumbnail of each,
// run as many at once as there are usable processors. The gallery copies
// each picture and writes a thumbnail; the album writes a large picture and
// a thumbnail of each and its pages. Each source is decoded once. Times are
// wall time, with the one-minute load average beside them. Run under a
// display (xvfb-run).

#include "document/ZelvanDoc.h"
#include "document/ZelvanPageItem.h"
#include "foundation/PictureWriter.h"
#include "objects/media/GalleryImageList.h"
#include "objects/media/WebPhotoAlbum.h"
#include "objects/media/WebPhotoGallery.h"
#include "platform/ProcessorCount.h"

#include "PhotoBenchSources.h"

#include <benchmark/benchmark.h>

#include <wx/app.h>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/mstream.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace
{
int GalleryBenchCount()
{
    const char* count = std::getenv("ORVELLE_GALLERY_BENCH_COUNT");
    return count && std::atoi(count) > 0 ? std::atoi(count) : 500;
}

double GalleryBenchLoad()
{
    return PhotoBenchLoad();
}

wxString GalleryBenchSources()
{
    return PhotoBenchSources(GalleryBenchCount());
}

wxString GalleryBenchOutput(const char* name)
{
    const wxString folder = wxFileName::GetTempDir() + "/orvelle-gallery-bench-out-" + name;
    if (wxDirExists(folder))
        wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
    wxFileName::Mkdir(folder, 0700, wxPATH_MKDIR_FULL);
    return folder;
}

template <class Kind>
struct GalleryBenchSite
{
    GalleryBenchSite(const wxString& sources, bool album)
    {
        wxString name = "index";
        page = doc.FindPageID(doc.AddPage(name, -1));
        object = new Kind(wxRect(0, 0, 1200, 12000));
        doc.Add(page, object);
        for (int i = 0; i < GalleryBenchCount(); ++i)
        {
            wxArrayString fields;
            fields.Add(sources + wxString::Format("/photo%04d.jpg", i));
            fields.Add(wxString::Format("Photo %d", i));
            if (album)
                fields.Add("A photograph");
            object->Images.Add(CGalleryImageList::Join(fields));
        }
    }
    CZelvanDoc doc;
    CZelvanPageItem* page = nullptr;
    Kind* object = nullptr; // owned by the page
};

bool GalleryBenchReady(benchmark::State& state)
{
    if (!wxTheApp)
    {
        state.SkipWithError("needs a display (run under xvfb-run)");
        return false;
    }
    wxInitAllImageHandlers();
    return true;
}

void BM_GalleryPublish(benchmark::State& state)
{
    if (!GalleryBenchReady(state))
        return;
    const wxString sources = GalleryBenchSources();
    GalleryBenchSite<CWebPhotoGallery> site(sources, false);
    site.object->Columns = 10;
    site.object->GenerateThumbnailImages = true;
    for (auto _ : state)
    {
        wxString folder = GalleryBenchOutput("gallery");
        if (!site.object->CopyObjectSpecificFiles(folder, false))
            state.SkipWithError("a file was not written");
    }
    state.counters["photos"] = GalleryBenchCount();
    state.counters["load"] = GalleryBenchLoad();
}
BENCHMARK(BM_GalleryPublish)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void BM_AlbumPublish(benchmark::State& state)
{
    if (!GalleryBenchReady(state))
        return;
    const wxString sources = GalleryBenchSources();
    GalleryBenchSite<CWebPhotoAlbum> site(sources, true);
    site.object->ImageFormat = 1;
    for (auto _ : state)
    {
        wxString folder = GalleryBenchOutput("album");
        if (!site.object->CopyObjectSpecificFiles(folder, false))
            state.SkipWithError("a file was not written");
    }
    state.counters["photos"] = GalleryBenchCount();
    state.counters["load"] = GalleryBenchLoad();
}
BENCHMARK(BM_AlbumPublish)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// ImageMagick's thumbnails of the same files, one process per file, as many
// at once as there are usable processors.
void BM_ImageMagickThumbnails(benchmark::State& state)
{
    if (std::system("command -v convert >/dev/null 2>&1") != 0)
    {
        state.SkipWithError("ImageMagick's convert is not installed");
        return;
    }
    const wxString sources = GalleryBenchSources();
    for (auto _ : state)
    {
        const wxString folder = GalleryBenchOutput("convert");
        const wxString command = wxString::Format(
            "cd '%s' && ls photo*.jpg | xargs -P %d -I{} convert {} -thumbnail 100x100 '%s/tn_{}'", sources,
            CProcessorCount::Usable(), folder);
        if (std::system(command.utf8_str()) != 0)
            state.SkipWithError("convert failed");
    }
    state.counters["photos"] = GalleryBenchCount();
    state.counters["load"] = GalleryBenchLoad();
}
BENCHMARK(BM_ImageMagickThumbnails)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
} // namespace
