// One preview update of the effect dialog for the heaviest effects, on a
// 12-megapixel photograph-like picture: opening the dialog (its first
// preview, with the start values), one update computed at once, and the
// update the timer starts in the background, with the time it holds up the
// dialog and the time until its result is shown. Run by hand:
//   ui_tests --gtest_also_run_disabled_tests --gtest_filter='FilterDlgBenchmark*'

#include "imagingdialogs/FilterDlg.h"

#include "imaging/Effect.h"
#include "imagingdialogs/wxPreviewBox.h"
#include "support/TestSupport.h"

#include <wx/app.h>
#include <wx/stopwatch.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace
{
// Sky, hills and a sun in smooth gradients with fine grain, 4000 by 3000.
wxImage FilterBenchmarkPhotograph()
{
    const int width = 4000;
    const int height = 3000;
    wxImage photo(width, height, false);
    unsigned char* p = photo.GetData();
    unsigned seed = 12345;
    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
        {
            seed = seed * 1103515245u + 12345u;
            const int grain = static_cast<int>((seed >> 16) % 17) - 8;
            const double ridge = height * 0.6 + 90 * std::sin(x * 0.004);
            const double t = y < ridge ? y / ridge : (y - ridge) / (height - ridge + 1);
            const int r = y < ridge ? static_cast<int>(90 + 120 * t) : static_cast<int>(60 + 50 * std::sin(x * 0.01));
            const int g = y < ridge ? static_cast<int>(140 + 80 * t) : static_cast<int>(110 + 60 * t);
            const int b = y < ridge ? static_cast<int>(230 - 20 * t) : static_cast<int>(40 + 20 * std::sin(x * 0.05));
            *p++ = static_cast<unsigned char>(std::clamp(r + grain, 0, 255));
            *p++ = static_cast<unsigned char>(std::clamp(g + grain, 0, 255));
            *p++ = static_cast<unsigned char>(std::clamp(b + grain, 0, 255));
        }
    }
    return photo;
}
} // namespace

TEST(FilterDlgBenchmark, DISABLED_OnePreviewUpdateOfTheHeaviestEffects)
{
    REQUIRE_DISPLAY();
    const wxImage photo = FilterBenchmarkPhotograph();
    struct Case
    {
        const char* name;
        int type;
        int p1, p2;
    } cases[] = {
        {"Gaussian Blur, radius 100", 60, 0, 100},
        {"Oil Painting, size 8, coarseness 255", 30, 8, 255},
        {"Motion Blur, angle 45, radius 100", 42, 45, 100},
    };
    for (const Case& c : cases)
    {
        auto* dialog = new CFilterDlg(nullptr);
        dialog->m_type = c.type;
        dialog->m_sourceImage.Image.Image = photo.Copy();
        wxStopWatch watch;
        dialog->OnInitDialog();
        const long opening = watch.Time();
        dialog->m_param1 = c.p1;
        dialog->m_param2 = c.p2;
        watch.Start();
        dialog->UpdatePreview();
        const long atOnce = watch.Time();
        EXPECT_TRUE(dialog->m_previewBox->GetBitmap().IsOk());

        // The timer's update: the dialog answers while it is computed.
        const wxBitmap before = dialog->m_previewBox->GetBitmap();
        watch.Start();
        dialog->StartPreviewWork();
        const long holdUp = watch.Time();
        long longestPause = 0;
        long last = watch.Time();
        while (dialog->m_previewBusy && watch.Time() < 600000)
        {
            wxYield();
            wxMilliSleep(1);
            const long now = watch.Time();
            longestPause = std::max(longestPause, now - last);
            last = now;
        }
        const long background = watch.Time();
        EXPECT_FALSE(dialog->m_previewBusy);
        EXPECT_FALSE(dialog->m_previewBox->GetBitmap().IsSameAs(before));
        std::printf("%-38s opening %6ld ms, at once %6ld ms, in the background %6ld ms "
                    "(dialog held up %3ld ms, longest pause of its events %3ld ms)\n",
                    c.name, opening, atOnce, background, holdUp, longestPause);
        dialog->Destroy();
        wxTheApp->ProcessIdle();
    }
}
