// The image engine's Gaussian blur, resampling, rotation and 3 x 3
// convolution on a 12-megapixel photograph-like picture, side by side with
// libvips called in this process, each with its own default number of
// threads on the same processors (ours one per usable processor, libvips's
// as many as it finds). Every iteration runs ours and libvips's on the same
// picture, the order swapped every other iteration, so that both see the
// same machine load; times are wall time, and the counters are the medians
// of both, the first run of each and their ratio (ours divided by
// libvips's, as in every other benchmark: below 1 means faster than
// libvips), with the one-minute load average beside them. Every result is
// checked: the size libvips gives, and for the blur and the convolution
// pixels that agree with libvips's within a tolerance. Without libvips the
// benchmarks fail with a message. Run it on two processors as a user's
// machine might give it:
//   taskset -c 0,1 tests/orvelle_benchmarks --benchmark_filter=Gaussian

#include "BenchmarkFigures.h"
#include "imaging/ImageEx.h"

#include <benchmark/benchmark.h>

#include <wx/image.h>
#include <wx/init.h>

#ifdef ORVELLE_HAVE_VIPS
#include <vips/vips.h>
#endif

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace
{
constexpr int PhotoWidth = 4000;
constexpr int PhotoHeight = 3000;

void EnsureImagingToolkit()
{
    static wxInitializer initializer;
    if (!initializer.IsOk())
        std::abort();
}

// Sky, hills and a sun in smooth gradients with fine grain, as a photograph has.
const wxImage& Photograph()
{
    static wxImage photo;
    if (photo.IsOk())
        return photo;
    photo.Create(PhotoWidth, PhotoHeight, false);
    unsigned char* p = photo.GetData();
    unsigned seed = 12345;
    for (int y = 0; y < PhotoHeight; ++y)
    {
        const double hill = PhotoHeight * 0.6;
        for (int x = 0; x < PhotoWidth; ++x)
        {
            seed = seed * 1103515245u + 12345u;
            const int grain = static_cast<int>((seed >> 16) % 17) - 8;
            const double ridge = hill + 90 * std::sin(x * 0.004) + 40 * std::sin(x * 0.017 + 1.0);
            double r, g, b;
            if (y < ridge)
            {
                const double t = static_cast<double>(y) / ridge;
                r = 90 + 120 * t;
                g = 140 + 80 * t;
                b = 230 - 20 * t;
                const double dx = x - 2900.0, dy = y - 700.0;
                const double d = std::sqrt(dx * dx + dy * dy);
                if (d < 260)
                {
                    r = 255;
                    g = 240 - d * 0.1;
                    b = 160;
                }
            }
            else
            {
                const double t = (y - ridge) / (PhotoHeight - ridge + 1);
                r = 60 + 50 * std::sin(x * 0.01) * (1 - t);
                g = 110 + 60 * t;
                b = 40 + 20 * std::sin(x * 0.05 + y * 0.03);
            }
            *p++ = static_cast<unsigned char>(std::clamp(static_cast<int>(r) + grain, 0, 255));
            *p++ = static_cast<unsigned char>(std::clamp(static_cast<int>(g) + grain, 0, 255));
            *p++ = static_cast<unsigned char>(std::clamp(static_cast<int>(b) + grain, 0, 255));
        }
    }
    return photo;
}

// A picture as the peer returns it: 3 bytes a pixel.
struct PeerPicture
{
    int Width = 0;
    int Height = 0;
    std::vector<unsigned char> Pixels;
};

// Runs one libvips operation on the picture and copies out its pixels;
// false with a message in error when libvips is missing or fails.
using PeerOperation = std::function<bool(const wxImage&, PeerPicture&, std::string&)>;

#ifdef ORVELLE_HAVE_VIPS
// libvips with its default threads, without its operation cache (which
// would hand back the previous iteration's result).
bool PeerReady(std::string& error)
{
    static const bool ready = [] {
        if (VIPS_INIT("orvelle_benchmarks") != 0)
            return false;
        vips_cache_set_max(0);
        return true;
    }();
    if (!ready)
        error = "libvips could not be started";
    return ready;
}

// The picture wrapped without copying, the operation built by make, and its
// result computed into memory (libvips computes nothing before that).
bool VipsRun(const wxImage& in, PeerPicture& out, std::string& error,
             const std::function<int(VipsImage*, VipsImage**)>& make)
{
    if (!PeerReady(error))
        return false;
    VipsImage* source = vips_image_new_from_memory(in.GetData(), static_cast<size_t>(in.GetWidth()) * in.GetHeight() * 3,
                                                   in.GetWidth(), in.GetHeight(), 3, VIPS_FORMAT_UCHAR);
    VipsImage* result = nullptr;
    bool ok = source && make(source, &result) == 0;
    VipsImage* bytes = nullptr;
    if (ok)
        ok = vips_cast_uchar(result, &bytes, nullptr) == 0;
    size_t size = 0;
    void* memory = ok ? vips_image_write_to_memory(bytes, &size) : nullptr;
    if (memory && bytes->Bands == 3)
    {
        out.Width = bytes->Xsize;
        out.Height = bytes->Ysize;
        const auto* first = static_cast<const unsigned char*>(memory);
        out.Pixels.assign(first, first + size);
    }
    else
        ok = false;
    if (!ok)
        error = std::string("libvips failed: ") + vips_error_buffer();
    g_free(memory);
    for (VipsImage* image : {bytes, result, source})
        if (image)
            g_object_unref(image);
    return ok;
}

bool PeerGaussianBlur(const wxImage& in, double sigma, PeerPicture& out, std::string& error)
{
    return VipsRun(in, out, error, [sigma](VipsImage* source, VipsImage** result) {
        return vips_gaussblur(source, result, sigma, "precision", VIPS_PRECISION_INTEGER, "min_ampl",
                              std::exp(-3.125), nullptr);
    });
}

bool PeerResample(const wxImage& in, double scale, PeerPicture& out, std::string& error)
{
    return VipsRun(in, out, error, [scale](VipsImage* source, VipsImage** result) {
        return vips_resize(source, result, scale, "kernel", VIPS_KERNEL_NEAREST, nullptr);
    });
}

bool PeerRotate(const wxImage& in, double angle, PeerPicture& out, std::string& error)
{
    return VipsRun(in, out, error,
                   [angle](VipsImage* source, VipsImage** result) { return vips_rotate(source, result, angle, nullptr); });
}

bool PeerSharpen3x3(const wxImage& in, PeerPicture& out, std::string& error)
{
    return VipsRun(in, out, error, [](VipsImage* source, VipsImage** result) {
        VipsImage* mask = vips_image_new_matrixv(3, 3, 0.0, -1.0, 0.0, -1.0, 5.0, -1.0, 0.0, -1.0, 0.0);
        if (!mask)
            return -1;
        const int status = vips_conv(source, result, mask, "precision", VIPS_PRECISION_INTEGER, nullptr);
        g_object_unref(mask);
        return status;
    });
}
#else
bool PeerMissing(std::string& error)
{
    error = "libvips was not found when the build was configured: install libvips-dev (pkg-config vips) and "
            "configure the build again";
    return false;
}
bool PeerGaussianBlur(const wxImage&, double, PeerPicture&, std::string& error) { return PeerMissing(error); }
bool PeerResample(const wxImage&, double, PeerPicture&, std::string& error) { return PeerMissing(error); }
bool PeerRotate(const wxImage&, double, PeerPicture&, std::string& error) { return PeerMissing(error); }
bool PeerSharpen3x3(const wxImage&, PeerPicture&, std::string& error) { return PeerMissing(error); }
#endif

// How far two pictures of the same size are apart, byte by byte.
struct Agreement
{
    double MeanDifference = 0;
    int LargestDifference = 0;
    double FarFraction = 0; // bytes more than Tolerance.Near apart
};

struct Tolerance
{
    double Mean;    // largest mean difference
    int Near;       // a difference counted as near
    double Far;     // largest share of bytes further apart than Near
};

Agreement Compare(const unsigned char* a, const unsigned char* b, size_t count, int near)
{
    Agreement result;
    long long sum = 0, far = 0;
    for (size_t i = 0; i < count; ++i)
    {
        const int d = std::abs(static_cast<int>(a[i]) - static_cast<int>(b[i]));
        sum += d;
        far += d > near;
        result.LargestDifference = std::max(result.LargestDifference, d);
    }
    result.MeanDifference = count ? static_cast<double>(sum) / count : 0;
    result.FarFraction = count ? static_cast<double>(far) / count : 0;
    return result;
}

double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Runs ours on a fresh copy of the photograph and the peer on the
// photograph in turn every iteration, checks both results, and reports the
// medians. A null tolerance checks the size only (the operations sample
// the picture at different points).
template <typename Operation>
void RunSideBySide(benchmark::State& state, const PeerOperation& peer, Operation operation,
                   const Tolerance* tolerance)
{
    EnsureImagingToolkit();
    const wxImage& photo = Photograph();
    std::vector<double> ours, theirs;
    Agreement agreement;
    bool oursFirst = true;
    for (auto _ : state)
    {
        CImageEx image;
        image.Image = photo.Copy();
        bool done = false;
        auto runOurs = [&] {
            const auto start = std::chrono::steady_clock::now();
            done = operation(image);
            ours.push_back(SecondsSince(start));
            state.SetIterationTime(ours.back());
        };
        PeerPicture reference;
        std::string error;
        bool peerDone = false;
        auto runPeer = [&] {
            const auto start = std::chrono::steady_clock::now();
            peerDone = peer(photo, reference, error);
            theirs.push_back(SecondsSince(start));
        };
        if (oursFirst)
        {
            runOurs();
            runPeer();
        }
        else
        {
            runPeer();
            runOurs();
        }
        oursFirst = !oursFirst;

        if (!done || !image.Image.IsOk())
        {
            state.SkipWithError("our operation failed");
            break;
        }
        if (!peerDone)
        {
            state.SkipWithError(error.c_str());
            break;
        }
        const int w = image.GetWidth(), h = image.GetHeight();
        // Rotations round the bounding box apart (ours adds a pixel's
        // margin on each side).
        const int slack = tolerance ? 0 : 4;
        if (std::abs(w - reference.Width) > slack || std::abs(h - reference.Height) > slack)
        {
            const std::string message = "sizes differ: ours " + std::to_string(w) + "x" + std::to_string(h) +
                                        ", libvips " + std::to_string(reference.Width) + "x" +
                                        std::to_string(reference.Height);
            state.SkipWithError(message.c_str());
            break;
        }
        if (tolerance)
        {
            agreement = Compare(image.Image.GetData(), reference.Pixels.data(), reference.Pixels.size(),
                                tolerance->Near);
            if (agreement.MeanDifference > tolerance->Mean || agreement.FarFraction > tolerance->Far)
            {
                char message[160];
                std::snprintf(message, sizeof message,
                              "pixels disagree with libvips: mean difference %.3f, %.4f%% more than %d apart",
                              agreement.MeanDifference, 100 * agreement.FarFraction, tolerance->Near);
                state.SkipWithError(message);
                break;
            }
            // The picture must have changed at all.
            if (Compare(image.Image.GetData(), photo.GetData(), reference.Pixels.size(), 0).MeanDifference == 0)
            {
                state.SkipWithError("our result equals the input");
                break;
            }
        }
        benchmark::DoNotOptimize(image.Image.GetData());
    }
    const double mine = BenchmarkMedian(ours), peers = BenchmarkMedian(theirs);
    state.counters["ours_ms"] = mine * 1000;
    state.counters["vips_ms"] = peers * 1000;
    state.counters["ratio"] = peers > 0 ? mine / peers : 0;
    state.counters["ours_first_ms"] = ours.empty() ? 0 : ours.front() * 1000;
    state.counters["vips_first_ms"] = theirs.empty() ? 0 : theirs.front() * 1000;
    state.counters["mean_diff"] = agreement.MeanDifference;
    state.counters["load1"] = BenchmarkLoadAverage();
}

// Integer weights over the same number of taps both ways (the weights end
// where they fall to e^-3.125 of the centre's); ours truncate after each
// pass where libvips rounds, so ours are darker by about one level, and
// libvips's coarser weights at small deviations add about one more.
const Tolerance BlurTolerance{3.0, 4, 0.005};
// Both clip each channel's sum the same way; edges may be extended apart.
const Tolerance ConvolutionTolerance{0.05, 0, 0.002};

void BM_GaussianBlur(benchmark::State& state)
{
    // Size s is a deviation of s / 10 pixels.
    const int size = static_cast<int>(state.range(0));
    const double sigma = size / 10.0;
    RunSideBySide(
        state,
        [sigma](const wxImage& in, PeerPicture& out, std::string& error) {
            return PeerGaussianBlur(in, sigma, out, error);
        },
        [size](CImageEx& image) { return image.GaussianBlur(size); }, &BlurTolerance);
}
BENCHMARK(BM_GaussianBlur)->Arg(20)->Arg(60)->Arg(140)->Unit(benchmark::kMillisecond)->Iterations(7)->UseManualTime();

void BM_Resample(benchmark::State& state)
{
    // The normal quality is point sampling: libvips's nearest-neighbour kernel.
    RunSideBySide(
        state,
        [](const wxImage& in, PeerPicture& out, std::string& error) { return PeerResample(in, 0.5, out, error); },
        [](CImageEx& image) { return image.Resample(2000, 1500); }, nullptr);
}
BENCHMARK(BM_Resample)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();

void BM_ResampleUp(benchmark::State& state)
{
    RunSideBySide(
        state,
        [](const wxImage& in, PeerPicture& out, std::string& error) { return PeerResample(in, 1.25, out, error); },
        [](CImageEx& image) { return image.Resample(5000, 3750); }, nullptr);
}
BENCHMARK(BM_ResampleUp)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();

void BM_Rotate(benchmark::State& state)
{
    RunSideBySide(
        state,
        [](const wxImage& in, PeerPicture& out, std::string& error) { return PeerRotate(in, 30.0, out, error); },
        [](CImageEx& image) { return image.Rotate(30); }, nullptr);
}
BENCHMARK(BM_Rotate)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();

void BM_Convolution3x3(benchmark::State& state)
{
    RunSideBySide(
        state, [](const wxImage& in, PeerPicture& out, std::string& error) { return PeerSharpen3x3(in, out, error); },
        [](CImageEx& image) {
            long sharpen[9] = {0, -1, 0, -1, 5, -1, 0, -1, 0};
            return image.Filter(sharpen, 3, 1, 0);
        },
        &ConvolutionTolerance);
}
BENCHMARK(BM_Convolution3x3)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();
} // namespace
