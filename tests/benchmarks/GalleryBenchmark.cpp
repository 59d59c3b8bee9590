// The photo gallery and the photo album publishing the same photographs
// (4000 by 3000 JPEG; 500 unless ORVELLE_GALLERY_BENCH_COUNT says otherwise)
// beside libvips making the same files at the same sizes from the same
// decode scale, with as many threads as the program. The gallery copies
// each picture and writes a thumbnail; the album writes a large picture and
// a thumbnail of each (and its pages). Both sides flush their files as
// publishing a site does, alternate, and start from a synced disk. Times
// are wall time, with the one-minute load average beside them. Needs
// libvips-dev at configure time; run under a display (xvfb-run).

#include "foundation/PictureHandler.h"
#include "document/ZelvanDoc.h"
#include "document/ZelvanPageItem.h"
#include "foundation/PictureWriter.h"
#include "objects/media/GalleryImageList.h"
#include "objects/media/WebPhotoAlbum.h"
#include "objects/media/WebPhotoGallery.h"
#include "objects/media/GalleryPublishing.h"
#include "platform/AtomicFileWriter.h"
#include "platform/ProcessorCount.h"

#include "imaging/JpegScaledDecoder.h"

#include "BenchmarkFigures.h"
#include "PhotoBenchSources.h"

#ifdef ORVELLE_HAVE_VIPS
#include <vips/vips.h>
#endif

#include <benchmark/benchmark.h>

#include <wx/app.h>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <thread>
#include <vector>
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
    CPictureHandler::Install();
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

// The pictures folder holds: an empty text when it holds count JPEG files
// and every one looked at (the first ten by name, and all at one size
// where size says so) has a size that expected takes, else what is wrong.
std::string GalleryBenchCheck(const wxString& folder, size_t count, const std::vector<wxSize>& expected)
{
    wxArrayString files;
    wxDir::GetAllFiles(folder, &files, "*.jpg");
    if (files.size() != count)
        return std::to_string(files.size()) + " pictures written, " + std::to_string(count) + " expected";
    files.Sort();
    wxLogNull quiet;
    size_t looked = 0;
    for (const wxString& file : files)
    {
        if (wxFileName::GetSize(file) > 1000000)
            continue; // a copy of the photograph
        if (++looked > 10)
            break;
        wxImage picture;
        if (!picture.LoadFile(file, wxBITMAP_TYPE_JPEG))
            return "not a picture: " + file.ToStdString();
        if (std::find(expected.begin(), expected.end(), picture.GetSize()) == expected.end())
            return "a picture of " + std::to_string(picture.GetWidth()) + " by " + std::to_string(picture.GetHeight())
                + ": " + file.ToStdString();
    }
    return looked ? std::string() : "no reduced picture written";
}

// A picture the peer makes of each photograph: its size, and the start of
// its name.
struct GalleryBenchPeerOutput
{
    wxSize size;
    const char* prefix;
};

#ifdef ORVELLE_HAVE_VIPS
// The peer: libvips in this process, one thread per usable processor as the
// program has, each photograph decoded once at the reduction the program's
// decoder takes for its largest output (libjpeg's scaling inside the
// decoder), each output made at exactly its size and saved as JPEG at the
// same quality (75); a photograph copied whole where the program copies it.

std::string GalleryBenchVipsPeer(const wxString& sources, const wxString& folder, bool copyWhole,
                                 const std::vector<GalleryBenchPeerOutput>& outputs)
{
    static const bool ready = VIPS_INIT("orvelle_benchmarks") == 0;
    if (!ready)
        return "libvips did not start";
    vips_cache_set_max(0);
    vips_concurrency_set(1);
    wxSize largest(1, 1);
    for (const GalleryBenchPeerOutput& output : outputs)
        largest = wxSize(std::max(largest.x, output.size.x), std::max(largest.y, output.size.y));
    const int reduction = CJpegScaledDecoder::Reduction(wxSize(4000, 3000), largest);
    const std::string from(sources.fn_str()), to(folder.fn_str());
    std::atomic<int> next{0};
    std::atomic<bool> failed{false};
    auto work = [&] {
        for (int i = next++; i < GalleryBenchCount() && !failed; i = next++)
        {
            char name[32];
            std::snprintf(name, sizeof(name), "photo%04d.jpg", i);
            const std::string source = from + "/" + name;
            if (copyWhole)
            {
                std::error_code error;
                std::filesystem::copy_file(source, to + "/" + name, error);
                if (error)
                    failed = true;
            }
            VipsImage* decoded = nullptr;
            if (vips_jpegload(source.c_str(), &decoded, "shrink", reduction, nullptr) != 0)
            {
                failed = true;
                break;
            }
            for (const GalleryBenchPeerOutput& output : outputs)
            {
                VipsImage* made = nullptr;
                const std::string target = to + "/" + output.prefix + name;
                if (vips_thumbnail_image(decoded, &made, output.size.x, "height", output.size.y, "size",
                                         VIPS_SIZE_FORCE, nullptr)
                        != 0
                    || vips_jpegsave(made, target.c_str(), "Q", 75, nullptr) != 0)
                    failed = true;
                if (made)
                    g_object_unref(made);
            }
            g_object_unref(decoded);
        }
    };
    std::vector<std::thread> pool;
    for (int t = 0; t < std::max(1, CProcessorCount::Usable()); ++t)
        pool.emplace_back(work);
    for (std::thread& thread : pool)
        thread.join();
    if (failed)
        return std::string("libvips failed: ") + vips_error_buffer();
    return BenchmarkFlushBatch(to) ? std::string() : "the flush failed";
}
#endif

// The program publishing the object's files, flushed as publishing a site
// does, beside the peer making the same files; the two alternate, each into
// a fresh folder from a synced disk, and each side's files are checked after
// its timing.
template <class Kind>
void GalleryBenchBesidePeer(benchmark::State& state, GalleryBenchSite<Kind>& site, const char* name, bool copyWhole,
                            const std::vector<GalleryBenchPeerOutput>& outputs)
{
    const wxString sources = GalleryBenchSources();
    std::vector<wxSize> sizes;
    for (const GalleryBenchPeerOutput& output : outputs)
        sizes.push_back(output.size);
    const size_t count = static_cast<size_t>(GalleryBenchCount()) * (outputs.size() + (copyWhole ? 1 : 0));
    wxString folder;
    auto prepare = [&](bool ours) {
        folder = GalleryBenchOutput(ours ? name : "peer");
        BenchmarkSyncedDisk();
    };
    auto ours = [&]() -> std::string {
        return GalleryBenchPublish(*site.object, folder) ? std::string() : "a file was not written";
    };
    auto peer = [&]() -> std::string {
#ifdef ORVELLE_HAVE_VIPS
        return GalleryBenchVipsPeer(sources, folder, copyWhole, outputs);
#else
        return "libvips is not built in (install libvips-dev and configure again)";
#endif
    };
    auto check = [&](bool) { return GalleryBenchCheck(folder, count, sizes); };
    BenchmarkAlternate(state, prepare, ours, peer, check);
    state.counters["photos"] = GalleryBenchCount();
    state.counters["reduction"] = CJpegScaledDecoder::Reduction(wxSize(4000, 3000), sizes.front());
}

// The gallery: each photograph copied, and its thumbnail at the size of its
// cell.
void BM_GalleryBesidePeer(benchmark::State& state)
{
    if (!GalleryBenchReady(state))
        return;
    GalleryBenchSite<CWebPhotoGallery> site(GalleryBenchSources(), false);
    site.object->Columns = 10;
    site.object->GenerateThumbnailImages = true;
    GalleryBenchBesidePeer(state, site, "gallery", true, {{site.object->GetImageSpace(0), "tn_"}});
}
BENCHMARK(BM_GalleryBesidePeer)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

// The album: a large picture and a thumbnail of each photograph, each
// fitted in the album's box for it.
void BM_AlbumBesidePeer(benchmark::State& state)
{
    if (!GalleryBenchReady(state))
        return;
    GalleryBenchSite<CWebPhotoAlbum> site(GalleryBenchSources(), true);
    site.object->ImageFormat = 1;
    const wxSize photo(4000, 3000);
    const wxSize large = CGalleryPublishing::FitInBox(photo, site.object->LargeImageWidth, site.object->LargeImageHeight);
    const wxSize small = CGalleryPublishing::FitInBox(photo, site.object->ThumbnailWidth, site.object->ThumbnailHeight);
    GalleryBenchBesidePeer(state, site, "album", false, {{large, "large_"}, {small, "tn_"}});
}
BENCHMARK(BM_AlbumBesidePeer)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();
} // namespace
