// The photo gallery and the photo album publishing the same photographs
// (4000 by 3000 JPEG; 500 unless ORVELLE_GALLERY_BENCH_COUNT says otherwise)
// against "cp" and libvips's "vipsthumbnail" making the same files at the
// same sizes, as many at once as there are usable processors. The gallery
// copies each picture and writes a thumbnail; the album writes a large
// picture and a thumbnail of each and its pages. Both sides flush their
// files to disk once at the end, as publishing a site does. Times are wall
// time, with the one-minute load average beside them. Run under a display
// (xvfb-run).

#include "document/ZelvanDoc.h"
#include "document/ZelvanPageItem.h"
#include "foundation/PictureWriter.h"
#include "objects/media/GalleryImageList.h"
#include "objects/media/WebPhotoAlbum.h"
#include "objects/media/WebPhotoGallery.h"
#include "objects/media/GalleryPublishing.h"
#include "platform/AtomicFileWriter.h"
#include "platform/ProcessorCount.h"

#include "PhotoBenchSources.h"

#include <benchmark/benchmark.h>

#include <wx/app.h>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/mstream.h>

#include <algorithm>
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

// Publishes the object's files into folder, flushed to disk once at the end.
template <class Kind>
bool GalleryBenchPublish(Kind& object, wxString folder)
{
    CAtomicFileWriter::SyncBatch batch;
    const bool ok = object.CopyObjectSpecificFiles(folder, false);
    return batch.Finish() && ok;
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
        state.PauseTiming();
        const wxString folder = GalleryBenchOutput("gallery");
        state.ResumeTiming();
        if (!GalleryBenchPublish(*site.object, folder))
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
        state.PauseTiming();
        const wxString folder = GalleryBenchOutput("album");
        state.ResumeTiming();
        if (!GalleryBenchPublish(*site.object, folder))
            state.SkipWithError("a file was not written");
    }
    state.counters["photos"] = GalleryBenchCount();
    state.counters["load"] = GalleryBenchLoad();
}
BENCHMARK(BM_AlbumPublish)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

bool GalleryBenchHasVips(benchmark::State& state)
{
    if (std::system("command -v vipsthumbnail >/dev/null 2>&1") == 0)
        return true;
    state.SkipWithError("libvips's vipsthumbnail is not installed (libvips-tools)");
    return false;
}

// vipsthumbnail making a picture of every photograph at size ("WxH!" for
// exactly that size, "WxH" to fit it in that box) named prefix + the
// photograph's name, the photographs shared out evenly over one process
// per usable processor.
wxString GalleryBenchVips(const wxString& sources, const wxString& folder, const wxString& size,
                          const wxString& prefix)
{
    const int processes = std::max(1, CProcessorCount::Usable());
    const int share = (GalleryBenchCount() + processes - 1) / processes;
    return wxString::Format("cd '%s' && ls photo*.jpg | xargs -P %d -n %d vipsthumbnail -s '%s' -o '%s/%s%%s.jpg'",
                            sources, processes, share, size, folder, prefix);
}

// Runs command, then flushes every file of folder and the folder itself.
bool GalleryBenchRun(const wxString& command, const wxString& folder)
{
    return std::system((command + wxString::Format(" && sync '%s'/* '%s'", folder, folder)).utf8_str()) == 0;
}

// The gallery's files: each photograph copied and its thumbnail at the size
// the gallery's cell gives it.
void BM_GalleryPeerCpVipsthumbnail(benchmark::State& state)
{
    if (!GalleryBenchReady(state) || !GalleryBenchHasVips(state))
        return;
    const wxString sources = GalleryBenchSources();
    GalleryBenchSite<CWebPhotoGallery> site(sources, false);
    site.object->Columns = 10;
    const wxSize cell = site.object->GetImageSpace(0);
    for (auto _ : state)
    {
        state.PauseTiming();
        const wxString folder = GalleryBenchOutput("peer-gallery");
        state.ResumeTiming();
        const wxString command = wxString::Format("cp '%s'/photo*.jpg '%s'/ && ", sources, folder)
                                 + GalleryBenchVips(sources, folder, wxString::Format("%dx%d!", cell.x, cell.y),
                                                    "tn_");
        if (!GalleryBenchRun(command, folder))
            state.SkipWithError("cp or vipsthumbnail failed");
    }
    state.counters["photos"] = GalleryBenchCount();
    state.counters["load"] = GalleryBenchLoad();
}
BENCHMARK(BM_GalleryPeerCpVipsthumbnail)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// The album's pictures: a large picture and a thumbnail of each photograph,
// each fitted in the album's box for it.
void BM_AlbumPeerVipsthumbnail(benchmark::State& state)
{
    if (!GalleryBenchReady(state) || !GalleryBenchHasVips(state))
        return;
    const wxString sources = GalleryBenchSources();
    GalleryBenchSite<CWebPhotoAlbum> site(sources, true);
    const wxSize photo(4000, 3000);
    const wxSize large = CGalleryPublishing::FitInBox(photo, site.object->LargeImageWidth, site.object->LargeImageHeight);
    const wxSize small = CGalleryPublishing::FitInBox(photo, site.object->ThumbnailWidth, site.object->ThumbnailHeight);
    for (auto _ : state)
    {
        state.PauseTiming();
        const wxString folder = GalleryBenchOutput("peer-album");
        state.ResumeTiming();
        const wxString command =
            GalleryBenchVips(sources, folder, wxString::Format("%dx%d!", large.x, large.y), "large_") + " && "
            + GalleryBenchVips(sources, folder, wxString::Format("%dx%d!", small.x, small.y), "tn_");
        if (!GalleryBenchRun(command, folder))
            state.SkipWithError("vipsthumbnail failed");
    }
    state.counters["photos"] = GalleryBenchCount();
    state.counters["load"] = GalleryBenchLoad();
}
BENCHMARK(BM_AlbumPeerVipsthumbnail)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
} // namespace
