// The pictures the gallery and the album make from photographs: thumbnails
// of JPEG files decoded already reduced against the full decode scaled to
// the same size, and a JPEG claiming a huge picture refused with its size.

#include "objects/media/GalleryTestSupport.h"
#include "support/JpegBytes.h"
#include "support/LogCapture.h"
#include "support/PictureBytes.h"

#include "foundation/PictureHeader.h"
#include "objects/media/GalleryPublishing.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace gallery_test;

namespace
{
void Photograph(int x, int y, unsigned char* p)
{
    const int grain = static_cast<int>((x * 7919 + y * 104729) % 9) - 4;
    const bool sky = y < 500 + 60 * std::sin(x * 0.006);
    p[0] = static_cast<unsigned char>(std::max(0, std::min(255, (sky ? 90 + y / 12 : 60) + grain)));
    p[1] = static_cast<unsigned char>(std::max(0, std::min(255, (sky ? 140 + y / 24 : 120 + x / 30) + grain)));
    p[2] = static_cast<unsigned char>(std::max(0, std::min(255, (sky ? 230 : 40) + grain)));
}

class GalleryPublishingTest : public ::testing::Test
{
protected:
    void SetUp() override { PictureBytes::EnsureImageHandlers(); }
    ScratchFolder source{"orvelle-gallery-publishing"};
};
} // namespace

TEST_F(GalleryPublishingTest, ReducedThumbnailsMatchTheFullDecodeScaled)
{
    const std::string photo = jpeg_bytes::Encode({1600, 1200, 3, false, 90, ""}, Photograph);
    std::ofstream(source.Path() / "photo.jpg", std::ios::binary) << photo;
    std::ofstream(source.Path() / "tall.jpg", std::ios::binary)
        << jpeg_bytes::Encode({900, 1300, 3, true, 90, jpeg_bytes::ExifOrientation(8)}, Photograph);
    const struct
    {
        const char* name;
        int width, height;
        bool fitInBox;
        wxImageResizeQuality quality;
        wxSize made;
    } cases[] = {
        {"photo.jpg", 100, 75, false, wxIMAGE_QUALITY_HIGH, {100, 75}},      // the gallery's cell
        {"photo.jpg", 130, 40, false, wxIMAGE_QUALITY_HIGH, {130, 40}},      // another shape than the photo's
        {"photo.jpg", 100, 100, true, wxIMAGE_QUALITY_NORMAL, {100, 75}},    // the album's thumbnail
        {"photo.jpg", 640, 480, true, wxIMAGE_QUALITY_NORMAL, {640, 480}},   // the album's large picture
        {"tall.jpg", 120, 120, true, wxIMAGE_QUALITY_NORMAL, {83, 120}},
        {"tall.jpg", 90, 130, false, wxIMAGE_QUALITY_HIGH, {90, 130}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.name << " " << c.width << "x" << c.height);
        std::vector<CGalleryPublishing::Job> jobs(1);
        jobs[0].source = source.W(c.name);
        CGalleryPublishing::Output output;
        output.width = c.width;
        output.height = c.height;
        output.fitInBox = c.fitInBox;
        output.quality = c.quality;
        output.type = wxBITMAP_TYPE_INVALID;
        jobs[0].outputs.push_back(output);
        CGalleryPublishing::Run(jobs);
        ASSERT_TRUE(jobs[0].outputs[0].written) << jobs[0].failure;
        const wxImage& made = jobs[0].outputs[0].scaled;
        ASSERT_EQ(made.GetSize(), c.made);

        wxImage full;
        ASSERT_TRUE(full.LoadFile(source.W(c.name), wxBITMAP_TYPE_JPEG));
        // What the full decode makes at the same size, with the same resampling.
        const wxImage expected = full.Scale(c.made.x, c.made.y, c.quality);
        long long sum = 0;
        size_t far = 0;
        const size_t count = static_cast<size_t>(c.made.x) * c.made.y * 3;
        for (size_t i = 0; i < count; ++i)
        {
            const int delta = std::abs(static_cast<int>(made.GetData()[i]) - static_cast<int>(expected.GetData()[i]));
            sum += delta;
            far += delta > 16 ? 1 : 0;
        }
        // Nearest-pixel scaling picks single grains of the full picture
        // where the reduced one has their average, and may pick a neighbour
        // across an edge; the picture as a whole stays the same.
        EXPECT_LT(static_cast<double>(sum) / static_cast<double>(count),
                  c.quality == wxIMAGE_QUALITY_NORMAL ? 3.0 : 1.5);
        EXPECT_LE(far, count / 100);
    }
}

namespace
{
// One job of the picture, with one output of the size and type.
std::vector<CGalleryPublishing::Job> OneOutputJobs(const wxString& picture, const wxString& target, const wxSize& size,
                                                   wxBitmapType type)
{
    std::vector<CGalleryPublishing::Job> jobs(1);
    jobs[0].source = picture;
    CGalleryPublishing::Output output;
    output.target = target;
    output.width = size.x;
    output.height = size.y;
    output.type = type;
    jobs[0].outputs.push_back(output);
    return jobs;
}
} // namespace

TEST_F(GalleryPublishingTest, AJpegClaimingAHugePictureIsRefusedWithItsSize)
{
    std::string bytes = jpeg_bytes::Encode({64, 48, 3, false, 90, ""}, Photograph);
    const size_t frame = bytes.find("\xFF\xC0");
    ASSERT_NE(frame, std::string::npos);
    bytes.replace(frame + 5, 4, std::string("\xEA\x60\xEA\x60", 4)); // 60000 x 60000
    std::ofstream(source.Path() / "huge.jpg", std::ios::binary) << bytes;
    std::vector<CGalleryPublishing::Job> jobs
        = OneOutputJobs(source.W("huge.jpg"), source.W("tn_huge.jpg"), wxSize(100, 75), wxBITMAP_TYPE_JPEG);
    LogCapture log;
    CGalleryPublishing::Run(jobs);
    EXPECT_FALSE(jobs[0].outputs[0].written);
    EXPECT_FALSE(wxFileExists(source.W("tn_huge.jpg")));
    const wxArrayString errors = log.Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "The picture \"" + source.W("huge.jpg")
                             + "\" is too large (60000 x 60000 pixels; at most 33554432 pixels).");
}

// A damaged picture that reaches the scaling (the album's publish) is named
// with the words of every other publish: damaged, not "could not be read".
TEST_F(GalleryPublishingTest, ADamagedPictureIsNamedAsEveryPublishNamesIt)
{
    // Two pixels of a two-colour GIF whose codes stop after the first.
    std::ofstream(source.Path() / "half.gif", std::ios::binary)
        << std::string("GIF87a\x02\x00\x01\x00\x80\x00\x00\x00\x00\x00\xFF\xFF\xFF"
                       "\x2C\x00\x00\x00\x00\x02\x00\x01\x00\x00\x02\x02\x44\x01\x00\x3B",
                       35);
    std::vector<CGalleryPublishing::Job> jobs
        = OneOutputJobs(source.W("half.gif"), source.W("tn_half.gif"), wxSize(10, 5), wxBITMAP_TYPE_PNG);
    LogCapture log;
    CGalleryPublishing::Run(jobs);
    EXPECT_FALSE(jobs[0].outputs[0].written);
    EXPECT_EQ(log.Errors(), wxArrayString(1, PictureNotPublishedReason(source.W("half.gif"))));
    EXPECT_EQ(log.Errors(), wxArrayString(1, "The picture \"" + source.W("half.gif") + "\" is damaged and is not published."));
}
