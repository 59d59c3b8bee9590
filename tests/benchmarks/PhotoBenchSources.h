#pragma once

// The photographs the gallery and slide show benchmarks publish: one JPEG
// of 4000 by 3000 pixels of sky, hills and grain, written once into a temp
// folder under count names (photo0000.jpg ...) and kept between runs; and
// the one-minute load average shown beside the times.

#include "foundation/PictureWriter.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/mstream.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>

inline double PhotoBenchLoad()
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

inline wxString PhotoBenchSources(int count)
{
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
