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
    double load = 0;
    if (std::FILE* file = std::fopen("/proc/loadavg", "r"))
    {
        if (std::fscanf(file, "%lf", &load) != 1)
            load = 0;
        std::fclose(file);
    }
    return load;
}

// The photographs, written once and kept between runs: one JPEG of sky,
// hills and grain, under as many names.
wxString GalleryBenchSources()
{
    const int count = GalleryBenchCount();
    const wxString folder = wxFileName::GetTempDir() + wxString::Format("/orvelle-gallery-bench-%d", count);
    const wxString last = folder + wxString::Format("/photo%04d.jpg", count - 1);
    if (wxFileExists(last))
        return folder;
    wxFileName::Mkdir(folder, 0700, wxPATH_MKDIR_FULL);
    wxImage photo(4000, 3000, false);
    unsigned char* p = photo.GetData();
    unsigned seed = 12345;
    for (int y = 0; y < 3000; ++y)
        for (int x = 0; x < 4000; ++x, p += 3)
        {
            seed = seed * 1103515245u + 12345u;
            const int grain = static_cast<int>((seed >> 16) % 17) - 8;
            const bool sky = y < 1800 + 90 * std::sin(x * 0.004);
            p[0] = static_cast<unsigned char>(std::max(0, std::min(255, (sky ? 90 + y / 20 : 60) + grain)));
            p[1] = static_cast<unsigned char>(std::max(0, std::min(255, (sky ? 140 + y / 40 : 120 + x / 100) + grain)));
            p[2] = static_cast<unsigned char>(std::max(0, std::min(255, (sky ? 230 : 40) + grain)));
        }
    wxMemoryOutputStream bytes;
    CPictureWriter::Encode(photo, wxBITMAP_TYPE_JPEG, bytes);
    std::string data(static_cast<size_t>(bytes.GetLength()), '\0');
    bytes.CopyTo(data.data(), data.size());
    for (int i = 0; i < count; ++i)
        std::ofstream(std::string(folder.utf8_str()) + wxString::Format("/photo%04d.jpg", i).ToStdString(),
                      std::ios::binary)
            << data;
    return folder;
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
