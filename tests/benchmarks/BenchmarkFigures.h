#pragma once

#include <algorithm>
#include <cstdio>
#include <vector>

// Figures the benchmarks report beside their timings.

// The median of the values; 0 for none.
inline double BenchmarkMedian(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The machine's load over the last minute; -1 when it cannot be read.
inline double BenchmarkLoadAverage()
{
    double load = -1;
    if (FILE* file = std::fopen("/proc/loadavg", "r"))
    {
        if (std::fscanf(file, "%lf", &load) != 1)
            load = -1;
        std::fclose(file);
    }
    return load;
}
