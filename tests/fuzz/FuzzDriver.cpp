// Runs a fuzz target without libFuzzer: a fixed number of inputs made by
// mutating the target's seeds with a seeded generator, so that every test run
// sees the same inputs. Built when the fuzz targets are not built with clang's
// libFuzzer; a crash or sanitizer report fails the run.
#include <wx/init.h>
#include <wx/log.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
std::vector<std::vector<uint8_t>> FuzzSeeds();

int main(int argc, char** argv)
{
    wxInitializer init;
    if (!init.IsOk())
        return 1;
    wxLog::EnableLogging(false);

    long runs = 20000;
    if (argc > 1)
        runs = std::strtol(argv[1], nullptr, 10);

    const std::vector<std::vector<uint8_t>> seeds = FuzzSeeds();
    for (const auto& seed : seeds)
        LLVMFuzzerTestOneInput(seed.data(), seed.size());

    std::mt19937 random(12345);
    std::vector<uint8_t> input;
    for (long run = 0; run < runs; ++run)
    {
        input = seeds[random() % seeds.size()];
        const int edits = 1 + static_cast<int>(random() % 8);
        for (int e = 0; e < edits; ++e)
        {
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
        LLVMFuzzerTestOneInput(input.data(), input.size());
    }
    std::printf("%ld inputs run without a fault\n", runs + static_cast<long>(seeds.size()));
    return 0;
}
