// Runs a fuzz target without libFuzzer: a fixed number of inputs made by
// mutating the target's seeds with a seeded generator, so that every test run
// sees the same inputs. Built when the fuzz targets are not built with clang's
// libFuzzer. A crash, a sanitizer report, an input that runs longer than the
// time limit, one whose reading allocates more than the memory limit and one
// that leaks fails the run; the input is then saved in the working folder.
//
//   fuzzxxx [runs [seed]]    the seeds and runs mutated inputs (the
//                            generator's seed picks another sequence)
//   fuzzxxx file...          each file as one input
//   fuzzxxx --seeds folder   writes the seeds into the folder (a corpus
//                            for the libFuzzer build)
//   fuzzxxx --numbers [value [first [count]]]
//                            runs the first seed once for each number item
//                            it holds, that item set to value (default
//                            2147483647; first and count pick a share of
//                            the items, for runs side by side)
#include "ArchiveMutator.h"

#include <wx/init.h>
#include <wx/log.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <new>
#include <random>
#include <string>
#include <vector>

#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) __attribute__((weak));
extern "C" void __sanitizer_set_death_callback(void (*callback)()) __attribute__((weak));
std::vector<std::vector<uint8_t>> FuzzSeeds();
// A target's own edits at its format's structure, when it has them: true when
// the input was edited.
bool FuzzMutate(std::vector<uint8_t>& input, std::mt19937& random) __attribute__((weak));

// ---------------------------------------------------------------------------
// Memory: the bytes held are counted, and the highest count during one input
// is compared with the limit. Under AddressSanitizer its allocation hooks
// count every allocation and its own checks of new and delete stay in place;
// otherwise operator new and delete count what they hand out.

#if defined(__SANITIZE_ADDRESS__)
#define ORVELLE_FUZZ_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORVELLE_FUZZ_ASAN 1
#endif
#endif

namespace
{
// Signed: under the sanitizer, blocks held before the count began are
// released while it runs.
std::atomic<long long> g_liveBytes{0};
std::atomic<long long> g_peakBytes{0};

void CountHeld(size_t size)
{
    const long long live = g_liveBytes.fetch_add(static_cast<long long>(size), std::memory_order_relaxed) +
                           static_cast<long long>(size);
    long long peak = g_peakBytes.load(std::memory_order_relaxed);
    while (live > peak && !g_peakBytes.compare_exchange_weak(peak, live, std::memory_order_relaxed))
    {
    }
}

void CountReleased(size_t size)
{
    g_liveBytes.fetch_sub(static_cast<long long>(size), std::memory_order_relaxed);
}
} // namespace

#ifdef ORVELLE_FUZZ_ASAN
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*onMalloc)(const volatile void*, size_t),
                                                         void (*onFree)(const volatile void*));
extern "C" size_t __sanitizer_get_allocated_size(const volatile void* block);

namespace
{
void InstallMemoryCount()
{
    __sanitizer_install_malloc_and_free_hooks(
        [](const volatile void*, size_t size) { CountHeld(size); },
        [](const volatile void* block) {
            if (block)
                CountReleased(__sanitizer_get_allocated_size(block));
        });
}
} // namespace
#else
namespace
{
void InstallMemoryCount() {}

// Each block carries the size asked for in a header of its own, and that
// size is what is counted: the allocator's usable size of a block may be a
// few bytes more or less for the same request, depending on which free
// chunk it was cut from, which made a cache refilled with the same value
// look like a leak.
constexpr size_t SizeHeader = alignof(std::max_align_t);

void* CountedAlloc(size_t size)
{
    if (size > SIZE_MAX - SizeHeader)
        return nullptr;
    auto* header = static_cast<unsigned char*>(std::malloc(SizeHeader + size));
    if (!header)
        return nullptr;
    std::memcpy(header, &size, sizeof size);
    CountHeld(size);
    return header + SizeHeader;
}

void CountedFree(void* block)
{
    if (!block)
        return;
    unsigned char* header = static_cast<unsigned char*>(block) - SizeHeader;
    size_t size = 0;
    std::memcpy(&size, header, sizeof size);
    CountReleased(size);
    std::free(header);
}
} // namespace

void* operator new(size_t size)
{
    if (void* block = CountedAlloc(size))
        return block;
    throw std::bad_alloc();
}
void* operator new[](size_t size)
{
    if (void* block = CountedAlloc(size))
        return block;
    throw std::bad_alloc();
}
void* operator new(size_t size, const std::nothrow_t&) noexcept { return CountedAlloc(size); }
void* operator new[](size_t size, const std::nothrow_t&) noexcept { return CountedAlloc(size); }
void operator delete(void* block) noexcept { CountedFree(block); }
void operator delete[](void* block) noexcept { CountedFree(block); }
void operator delete(void* block, size_t) noexcept { CountedFree(block); }
void operator delete[](void* block, size_t) noexcept { CountedFree(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { CountedFree(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { CountedFree(block); }
#endif

// ---------------------------------------------------------------------------
// The input being run, saved when the run dies on it.

namespace
{
// Seconds one input may take. Bytes its reading may hold at once beyond what
// was held before it: a fixed allowance and a share in proportion to the
// input, far above what reading real files takes and far below what a
// count of a million records allocates.
constexpr unsigned TimeLimitSeconds = 10;
size_t MemoryLimitBytes(size_t inputSize)
{
    return (size_t(32) << 20) + 256 * inputSize;
}

const std::vector<uint8_t>* g_current = nullptr;
char g_faultFile[512] = "fuzz-fault-input.bin";

// Only calls that are safe in a signal handler.
void SaveCurrentInput()
{
    if (!g_current)
        return;
    const int fd = open(g_faultFile, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        return;
    const uint8_t* data = g_current->data();
    size_t left = g_current->size();
    while (left > 0)
    {
        const ssize_t n = write(fd, data, left);
        if (n <= 0)
            break;
        data += n;
        left -= static_cast<size_t>(n);
    }
    close(fd);
    const char note[] = "fuzz: the input was saved as ";
    ssize_t ignored = write(STDERR_FILENO, note, sizeof note - 1);
    ignored = write(STDERR_FILENO, g_faultFile, std::strlen(g_faultFile));
    ignored = write(STDERR_FILENO, "\n", 1);
    (void)ignored;
}

void OnFatalSignal(int signal)
{
    if (signal == SIGALRM)
    {
        const char note[] = "fuzz: an input ran over the time limit\n";
        ssize_t ignored = write(STDERR_FILENO, note, sizeof note - 1);
        (void)ignored;
    }
    SaveCurrentInput();
    std::signal(SIGABRT, SIG_DFL);
    std::signal(signal, SIG_DFL);
    raise(signal == SIGALRM ? SIGABRT : signal);
}

void WatchForFaults(const char* program)
{
    const char* slash = std::strrchr(program, '/');
    std::snprintf(g_faultFile, sizeof g_faultFile, "%s-fault-input.bin", slash ? slash + 1 : program);
    std::signal(SIGALRM, OnFatalSignal);
    std::signal(SIGABRT, OnFatalSignal);
    // Under a sanitizer its own report of a crash is kept.
    if (__sanitizer_set_death_callback)
        __sanitizer_set_death_callback(SaveCurrentInput);
    else
    {
        for (int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL})
            std::signal(signal, OnFatalSignal);
    }
}

size_t g_largestPeak = 0;
double g_longestSeconds = 0;

// Runs one input and answers the bytes it left held.
size_t RunOne(const std::vector<uint8_t>& input)
{
    g_current = &input;
    const long long liveBefore = g_liveBytes.load();
    g_peakBytes.store(liveBefore);
    const auto start = std::chrono::steady_clock::now();
    alarm(TimeLimitSeconds);

    LLVMFuzzerTestOneInput(input.data(), input.size());

    alarm(0);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const auto peak = static_cast<size_t>(g_peakBytes.load() - liveBefore);
    g_longestSeconds = std::max(g_longestSeconds, seconds);
    g_largestPeak = std::max(g_largestPeak, peak);
    if (peak > MemoryLimitBytes(input.size()))
    {
        std::fprintf(stderr, "fuzz: an input of %zu bytes held %zu MB at once\n", input.size(), peak >> 20);
        std::abort();
    }
    g_current = nullptr;
    const long long liveAfter = g_liveBytes.load();
    return liveAfter > liveBefore ? static_cast<size_t>(liveAfter - liveBefore) : 0;
}

// Runs the input; memory it leaves behind is a leak when a second run of
// the same input leaves memory behind again (the first run may fill a cache
// once).
void RunChecked(const std::vector<uint8_t>& input)
{
    if (RunOne(input) == 0)
        return;
    const size_t left = RunOne(input);
    if (left == 0)
        return;
    g_current = &input;
    std::fprintf(stderr, "fuzz: an input of %zu bytes leaked %zu bytes\n", input.size(), left);
    std::abort();
}

// One edit of the bytes: half of them at the target's own structure when it
// has edits of its own, half of the rest at the archive's structure.
void Mutate(std::vector<uint8_t>& input, const std::vector<uint8_t>& other, std::mt19937& random)
{
    if (FuzzMutate && random() % 2 == 0 && FuzzMutate(input, random))
        return;
    if (random() % 2 == 0 && fuzz::MutateArchive(input, other, random))
        return;
    switch (random() % 4)
    {
    case 0: // change a byte
        if (!input.empty())
            input[random() % input.size()] = static_cast<uint8_t>(random());
        break;
    case 1: // insert a byte
        input.insert(input.begin() + (input.empty() ? 0 : random() % (input.size() + 1)),
                     static_cast<uint8_t>(random()));
        break;
    case 2: // cut the tail
        if (!input.empty())
            input.resize(random() % input.size());
        break;
    default: // large or extreme value
        if (input.size() >= 4)
        {
            const size_t at = random() % (input.size() - 3);
            const uint8_t fill = (random() % 2) ? 0xFF : 0x7F;
            for (size_t i = 0; i < 4; ++i)
                input[at + i] = i == 0 ? fill : 0xFF;
        }
        break;
    }
}
} // namespace

int main(int argc, char** argv)
{
    // Inputs as large as a site come and go thousands of times: the heap
    // keeps its memory between them rather than giving it back to the
    // system and faulting it in afresh for the next (each new page costs
    // tens of microseconds on a virtual machine; with the default, a third
    // of a run went to that).
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    mallopt(M_TOP_PAD, 16 << 20);
    wxInitializer init;
    if (!init.IsOk())
        return 1;
    wxLog::EnableLogging(false);
    InstallMemoryCount();
    if (LLVMFuzzerInitialize)
        LLVMFuzzerInitialize(&argc, &argv);
    WatchForFaults(argv[0]);

    if (argc == 3 && std::strcmp(argv[1], "--seeds") == 0)
    {
        const std::vector<std::vector<uint8_t>> seeds = FuzzSeeds();
        for (size_t i = 0; i < seeds.size(); ++i)
        {
            std::ofstream file(std::string(argv[2]) + "/seed-" + std::to_string(i) + ".bin", std::ios::binary);
            file.write(reinterpret_cast<const char*>(seeds[i].data()), static_cast<std::streamsize>(seeds[i].size()));
            if (!file)
                return 1;
        }
        return 0;
    }

    if (argc >= 2 && std::strcmp(argv[1], "--numbers") == 0)
    {
        const uint32_t value = argc > 2 ? static_cast<uint32_t>(std::strtoll(argv[2], nullptr, 0)) : 0x7FFFFFFF;
        const size_t first = argc > 3 ? std::strtoul(argv[3], nullptr, 10) : 0;
        const size_t count = argc > 4 ? std::strtoul(argv[4], nullptr, 10) : SIZE_MAX;
        const std::vector<uint8_t> seed = FuzzSeeds().front();
        size_t number = 0;
        size_t run = 0;
        for (const fuzz::ArchiveItem& item : fuzz::FindItems(seed))
        {
            if (item.tag != 'i' || item.end - item.begin != 6)
                continue;
            if (number++ < first || run >= count)
                continue;
            std::vector<uint8_t> input = seed;
            fuzz::Put32(input, item.begin + 2, value);
            RunChecked(input);
            ++run;
        }
        std::printf("%zu of %zu number items run at %u without a fault\n", run, number, value);
        return 0;
    }

    // Files named on the command line: run each one and stop.
    if (argc > 1 && access(argv[1], R_OK) == 0)
    {
        for (int i = 1; i < argc; ++i)
        {
            std::ifstream file(argv[i], std::ios::binary);
            const std::vector<uint8_t> input{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
            RunChecked(input);
            std::printf("%s: %zu bytes run without a fault\n", argv[i], input.size());
        }
        return 0;
    }

    long runs = 20000;
    if (argc > 1)
        runs = std::strtol(argv[1], nullptr, 10);
    unsigned long generatorSeed = 12345;
    if (argc > 2)
        generatorSeed = std::strtoul(argv[2], nullptr, 10);

    const std::vector<std::vector<uint8_t>> seeds = FuzzSeeds();
    for (const auto& seed : seeds)
        RunChecked(seed);

    std::mt19937 random(static_cast<std::mt19937::result_type>(generatorSeed));
    std::vector<uint8_t> input;
    for (long run = 0; run < runs; ++run)
    {
        input = seeds[random() % seeds.size()];
        const std::vector<uint8_t>& other = seeds[random() % seeds.size()];
        const int edits = 1 + static_cast<int>(random() % 8);
        for (int e = 0; e < edits; ++e)
            Mutate(input, other, random);
        RunChecked(input);
    }
    std::printf("%ld inputs run without a fault; the slowest took %.3f s, the largest held %zu KB at once\n",
                runs + static_cast<long>(seeds.size()), g_longestSeconds, g_largestPeak >> 10);
    return 0;
}
