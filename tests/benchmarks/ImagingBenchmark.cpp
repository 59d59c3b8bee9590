// The image engine's Gaussian blur, resampling, rotation and 3 x 3
// convolution on a 12-megapixel photograph-like picture, side by side with
// ImageMagick's equivalents on the same picture. ImageMagick runs as its own
// process; its time is the run with the operation less the run that only
// reads the picture, the best of a few runs each. The ratio counter is
// ImageMagick's time divided by ours: above 1 means faster than ImageMagick.

#include "imaging/ImageEx.h"

#include <benchmark/benchmark.h>

#include <wx/filename.h>
#include <wx/image.h>
#include <wx/init.h>

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

extern char** environ;

namespace
{
constexpr int PhotoWidth = 4000;
constexpr int PhotoHeight = 3000;
const char* const MagickProgram = "/usr/bin/convert";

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

// The picture written once for ImageMagick, in its own memory-mapped format
// so that reading it costs next to nothing.
std::string MagickInput()
{
    static std::string path;
    if (!path.empty())
        return path;
    const wxString folder = wxFileName::CreateTempFileName("orvelle-bench");
    wxRemoveFile(folder);
    wxFileName::Mkdir(folder, 0700);
    const std::string ppm = (folder + "/photo.ppm").ToStdString();
    if (FILE* file = std::fopen(ppm.c_str(), "wb"))
    {
        std::fprintf(file, "P6\n%d %d\n255\n", PhotoWidth, PhotoHeight);
        std::fwrite(Photograph().GetData(), 3, static_cast<size_t>(PhotoWidth) * PhotoHeight, file);
        std::fclose(file);
    }
    path = (folder + "/photo.mpc").ToStdString();
    const std::vector<std::string> args = {MagickProgram, ppm, path};
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid;
    if (posix_spawn(&pid, MagickProgram, nullptr, nullptr, argv.data(), environ) == 0)
    {
        int status = 0;
        waitpid(pid, &status, 0);
    }
    return path;
}

// Seconds one run of ImageMagick takes with the arguments between the input and "null:".
double MagickRun(const std::vector<std::string>& operation)
{
    std::vector<std::string> args = {MagickProgram, MagickInput()};
    args.insert(args.end(), operation.begin(), operation.end());
    args.push_back("null:");
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid;
    if (posix_spawn(&pid, MagickProgram, nullptr, nullptr, argv.data(), environ) != 0)
        return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double MagickBest(const std::vector<std::string>& operation, int runs = 3)
{
    double best = 1e9;
    for (int i = 0; i < runs; ++i)
    {
        const double t = MagickRun(operation);
        if (t < 0)
            return -1;
        best = std::min(best, t);
    }
    return best;
}

// ImageMagick's time for the operation alone.
double MagickOperationSeconds(const std::vector<std::string>& operation)
{
    static const double baseline = MagickBest({});
    const double total = MagickBest(operation);
    return total < 0 ? -1 : std::max(1e-6, total - baseline);
}

// Times operation on a fresh copy of the photograph each iteration and
// reports ImageMagick's time and the ratio beside ours.
template <typename Operation>
void RunSideBySide(benchmark::State& state, const std::vector<std::string>& magick, Operation operation)
{
    EnsureImagingToolkit();
    const wxImage& photo = Photograph();
    std::vector<double> ours;
    for (auto _ : state)
    {
        CImageEx image;
        image.Image = photo.Copy();
        const auto start = std::chrono::steady_clock::now();
        if (!operation(image))
            state.SkipWithError("operation failed");
        ours.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        state.SetIterationTime(ours.back());
        benchmark::DoNotOptimize(image.Image.GetData());
    }
    const double best = ours.empty() ? 0 : *std::min_element(ours.begin(), ours.end());
    const double theirs = MagickOperationSeconds(magick);
    state.counters["ours_ms"] = best * 1000;
    state.counters["magick_ms"] = theirs * 1000;
    state.counters["ratio"] = theirs > 0 && best > 0 ? theirs / best : 0;
}

void BM_GaussianBlur(benchmark::State& state)
{
    // Size s is a deviation of s / 10 pixels over a kernel of (s / 2 + 1) taps.
    const int size = static_cast<int>(state.range(0));
    const int q = (50 * size + 100) / 100;
    const int taps = (q % 2) ? q : q - 1;
    char geometry[32];
    std::snprintf(geometry, sizeof geometry, "%dx%g", taps / 2, size / 10.0);
    RunSideBySide(state, {"-blur", geometry}, [size](CImageEx& image) { return image.GaussianBlur(size); });
}
BENCHMARK(BM_GaussianBlur)->Arg(20)->Arg(60)->Arg(140)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

void BM_Resample(benchmark::State& state)
{
    // The normal quality is point sampling: ImageMagick's -sample.
    RunSideBySide(state, {"-sample", "2000x1500!"}, [](CImageEx& image) { return image.Resample(2000, 1500); });
}
BENCHMARK(BM_Resample)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

void BM_ResampleUp(benchmark::State& state)
{
    RunSideBySide(state, {"-sample", "5000x3750!"}, [](CImageEx& image) { return image.Resample(5000, 3750); });
}
BENCHMARK(BM_ResampleUp)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

void BM_Rotate(benchmark::State& state)
{
    RunSideBySide(state, {"-rotate", "30"}, [](CImageEx& image) { return image.Rotate(30); });
}
BENCHMARK(BM_Rotate)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

void BM_Convolution3x3(benchmark::State& state)
{
    RunSideBySide(state, {"-morphology", "Convolve", "3x3: 0,-1,0 -1,5,-1 0,-1,0"}, [](CImageEx& image) {
        long sharpen[9] = {0, -1, 0, -1, 5, -1, 0, -1, 0};
        return image.Filter(sharpen, 3, 1, 0);
    });
}
BENCHMARK(BM_Convolution3x3)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();
} // namespace
