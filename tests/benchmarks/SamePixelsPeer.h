#pragma once

// The peer of the benchmarks that publish rendered pictures (shapes, logos,
// navigation-bar buttons): the very pictures the program published, read
// back untimed, then PNG-encoded into files again by libvips. Both sides
// flush their files the same way (as publishing a site does). Without
// libvips the benchmarks fail with a message.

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
#include <string>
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

// Encodes the pictures into folder with libvips and flushes them as the
// program's publishing flushes its files; an empty text when done, else
// what failed (libvips missing too).
inline std::string SamePixelsEncode(const std::vector<wxImage>& pictures, const wxString& folder)
{
#ifdef ORVELLE_HAVE_VIPS
    static const bool ready = VIPS_INIT("orvelle_benchmarks") == 0;
    if (!ready)
        return "libvips did not start";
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
            return "libvips did not write " + file.ToStdString();
    }
    return BenchmarkFlushBatch(std::string(folder.fn_str())) ? std::string() : "the flush failed";
#else
    (void)pictures;
    (void)folder;
    return "libvips is not built in (install libvips-dev and configure again)";
#endif
}

inline double SamePixelsProcessorMs()
{
    return BenchmarkProcessMs();
}

// Each iteration publishes (the time of an iteration is ours) and has the
// peer encode the pictures published, read back untimed, the two in turn
// (the order swapped every other iteration), each into a fresh folder from
// a synced disk; each side's pictures are decoded and counted after its
// timing. Reports both medians, their ratio and the load; and the
// same for the processor time each side used, which other work on a busy
// machine disturbs far less.
inline void SamePixelsPublishBesidePeer(benchmark::State& state, const wxString& name, size_t count,
                                        const std::function<bool(const wxString& folder)>& publish)
{
    std::vector<wxImage> same;
    wxString folder;
    auto prepare = [&](bool ours) {
        folder = SamePixelsFolder("orvelle-" + name + (ours ? "-bench-publish" : "-bench-peer"));
        if (same.empty())
        {
            // The very pictures the program publishes, for the peer.
            if (publish(folder))
                same = SamePixelsPublished(folder);
            folder = SamePixelsFolder("orvelle-" + name + (ours ? "-bench-publish" : "-bench-peer"));
        }
        BenchmarkSyncedDisk();
    };
    auto ours = [&]() -> std::string { return publish(folder) ? std::string() : "a picture was not written"; };
    auto peer = [&]() -> std::string {
        if (same.size() != count)
            return "the program's pictures were not there to encode";
        return SamePixelsEncode(same, folder);
    };
    // Decoding every picture written is no part of either side's time.
    double oursBytes = 0, peerBytes = 0;
    auto check = [&](bool ours) -> std::string {
        wxArrayString files;
        wxDir::GetAllFiles(folder, &files, "*.png");
        double bytes = 0;
        for (const wxString& file : files)
            bytes += static_cast<double>(wxFileName::GetSize(file).GetValue());
        (ours ? oursBytes : peerBytes) = bytes;
        const size_t pictures = SamePixelsPublished(folder).size();
        return pictures == count ? std::string()
                                 : std::to_string(pictures) + " pictures of " + std::to_string(count)
                                       + (ours ? " published" : " encoded");
    };
    BenchmarkAlternate(state, prepare, ours, peer, check);
    state.SetLabel("libvips");
    state.counters["pictures"] = static_cast<double>(count);
    state.counters["ours_bytes"] = oursBytes;
    state.counters["peer_bytes"] = peerBytes;
}
