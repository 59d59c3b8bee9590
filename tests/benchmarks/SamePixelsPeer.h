#pragma once

// The peer of the benchmarks that publish rendered pictures (shapes, logos,
// navigation-bar buttons): the very pictures the program published, read
// back untimed, then PNG-encoded into files again by libvips (when the
// benchmarks were built with it) or else by the program's own encoder. Both
// sides flush their files to disk once at the end, as publishing a site does.

#include "foundation/PictureWriter.h"
#include "platform/AtomicFileWriter.h"

#include <benchmark/benchmark.h>

#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/log.h>

#ifdef ORVELLE_HAVE_VIPS
#include <vips/vips.h>
#endif

#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

#include "BenchmarkFigures.h"

// A fresh, empty folder of the temp folder.
inline wxString SamePixelsFolder(const wxString& name)
{
    const wxString folder = wxFileName::GetTempDir() + "/" + name;
    if (wxDirExists(folder))
        wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
    wxFileName::Mkdir(folder, 0700, wxPATH_MKDIR_FULL);
    return folder;
}

// Every PNG the folder holds (its subfolders too), decoded.
inline std::vector<wxImage> SamePixelsPublished(const wxString& folder)
{
    wxArrayString files;
    wxDir::GetAllFiles(folder, &files, "*.png");
    files.Sort();
    std::vector<wxImage> pictures;
    wxLogNull quiet;
    for (const wxString& file : files)
    {
        wxImage picture;
        if (picture.LoadFile(file, wxBITMAP_TYPE_PNG))
            pictures.push_back(picture);
    }
    return pictures;
}

inline bool SamePixelsFlush(const wxArrayString& files)
{
    bool ok = true;
    for (const wxString& file : files)
    {
        const int fd = open(file.fn_str(), O_RDONLY | O_CLOEXEC);
        ok = fd >= 0 && fsync(fd) == 0 && ok;
        if (fd >= 0)
            close(fd);
    }
    return ok;
}

// Encodes the pictures into folder and flushes them; false when one fails.
inline bool SamePixelsEncode(const std::vector<wxImage>& pictures, const wxString& folder)
{
    wxArrayString written;
#ifdef ORVELLE_HAVE_VIPS
    static const bool ready = VIPS_INIT("orvelle_benchmarks") == 0;
    if (!ready)
        return false;
    vips_cache_set_max(0);
    std::vector<unsigned char> interleaved;
    for (size_t i = 0; i < pictures.size(); ++i)
    {
        const wxImage& picture = pictures[i];
        const size_t count = static_cast<size_t>(picture.GetWidth()) * picture.GetHeight();
        const int bands = picture.HasAlpha() ? 4 : 3;
        interleaved.resize(count * bands);
        const unsigned char* rgb = picture.GetData();
        const unsigned char* alpha = picture.GetAlpha();
        for (size_t p = 0; p < count; ++p)
        {
            std::copy(rgb + 3 * p, rgb + 3 * p + 3, &interleaved[p * bands]);
            if (alpha)
                interleaved[p * bands + 3] = alpha[p];
        }
        VipsImage* image = vips_image_new_from_memory(interleaved.data(), interleaved.size(), picture.GetWidth(),
                                                      picture.GetHeight(), bands, VIPS_FORMAT_UCHAR);
        const wxString file = folder + wxString::Format("/p%04zu.png", i);
        const bool ok = image && vips_pngsave(image, file.utf8_str(), nullptr) == 0;
        if (image)
            g_object_unref(image);
        if (!ok)
            return false;
        written.Add(file);
    }
    written.Add(folder);
    return SamePixelsFlush(written);
#else
    CAtomicFileWriter::SyncBatch batch;
    for (size_t i = 0; i < pictures.size(); ++i)
        if (!CPictureWriter::WriteFile(folder + wxString::Format("/p%04zu.png", i), pictures[i], wxBITMAP_TYPE_PNG))
            return false;
    return batch.Finish();
#endif
}

inline const char* SamePixelsEncoder()
{
#ifdef ORVELLE_HAVE_VIPS
    return "libvips";
#else
    return "the program's own encoder";
#endif
}

// The processor time of the whole process so far (every thread), in ms.
inline double SamePixelsProcessorMs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec * 1000.0 + now.tv_nsec / 1e6;
}

// Each iteration publishes (the time of an iteration is ours) and then has
// the peer encode the pictures just published, read back untimed, so that
// both see the same load. Reports both medians, their ratio and the load;
// and the same for the processor time each side used, which other work on a
// busy machine disturbs far less.
inline void SamePixelsPublishBesidePeer(benchmark::State& state, const wxString& name, size_t count,
                                        const std::function<bool(const wxString& folder)>& publish)
{
    std::vector<double> ours, peer, oursCpu, peerCpu;
    size_t pictures = 0;
    for (auto _ : state)
    {
        const wxString folder = SamePixelsFolder("orvelle-" + name + "-bench-publish");
        auto start = std::chrono::steady_clock::now();
        double cpu = SamePixelsProcessorMs();
        const bool published = publish(folder);
        oursCpu.push_back(SamePixelsProcessorMs() - cpu);
        ours.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        state.SetIterationTime(ours.back() / 1000);
        const std::vector<wxImage> same = SamePixelsPublished(folder);
        pictures = same.size();
        const wxString peerFolder = SamePixelsFolder("orvelle-" + name + "-bench-peer");
        start = std::chrono::steady_clock::now();
        cpu = SamePixelsProcessorMs();
        const bool encoded = SamePixelsEncode(same, peerFolder);
        peerCpu.push_back(SamePixelsProcessorMs() - cpu);
        peer.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        if (!published || !encoded || pictures != count)
            state.SkipWithError("a picture was not written");
    }
    const double mine = BenchmarkMedian(ours), theirs = BenchmarkMedian(peer);
    state.SetLabel(SamePixelsEncoder());
    state.counters["ours_ms"] = mine;
    state.counters["peer_ms"] = theirs;
    state.counters["ratio"] = theirs > 0 ? mine / theirs : 0;
    const double mineCpu = BenchmarkMedian(oursCpu), theirsCpu = BenchmarkMedian(peerCpu);
    state.counters["ours_cpu_ms"] = mineCpu;
    state.counters["peer_cpu_ms"] = theirsCpu;
    state.counters["cpu_ratio"] = theirsCpu > 0 ? mineCpu / theirsCpu : 0;
    state.counters["load1"] = BenchmarkLoadAverage();
    state.counters["pictures"] = static_cast<double>(pictures);
}
