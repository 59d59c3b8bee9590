// Loading into the image-processing class: pictures over the pixel bound
// are refused and leave it empty.

#include "imaging/ImageEx.h"

#include "support/PictureBytes.h"
#include "support/ScratchEnvironment.h"

#include <wx/image.h>

#include <gtest/gtest.h>

TEST(ImageEx, LoadRefusesPicturesOverTheBoundAndKeepsTheTypeAsked)
{
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG) || !wxImage::FindHandler(wxBITMAP_TYPE_JPEG))
        wxInitAllImageHandlers();
    ScratchFolder folder;
    const wxString small = folder.W("small.png");
    wxImage picture(7, 5);
    picture.SetRGB(wxRect(0, 0, 7, 5), 10, 200, 30);
    ASSERT_TRUE(picture.SaveFile(small, wxBITMAP_TYPE_PNG));
    // A whole PNG of 8192 x 4097 pixels, one row over the bound.
    const wxString bomb = folder.W("bomb.png");
    ASSERT_TRUE(PictureBytes::WriteFile(bomb.ToStdString(), PictureBytes::BlackPng(8192, 4097)));

    CImageEx image;
    ASSERT_TRUE(image.Load(small, wxBITMAP_TYPE_ANY));
    EXPECT_EQ(image.GetWidth(), 7);
    EXPECT_EQ(image.GetHeight(), 5);
    EXPECT_EQ(image.Image.GetGreen(3, 3), 200);

    // The picture held before is dropped whatever the outcome.
    EXPECT_FALSE(image.Load(bomb, wxBITMAP_TYPE_ANY));
    EXPECT_FALSE(image.IsValid());
    EXPECT_EQ(image.GetWidth(), 0);
    ASSERT_TRUE(image.Load(small, wxBITMAP_TYPE_PNG));
    EXPECT_FALSE(image.Load(bomb, wxBITMAP_TYPE_PNG));
    EXPECT_FALSE(image.IsValid());

    // A type that is not the file's is refused.
    EXPECT_FALSE(image.Load(small, wxBITMAP_TYPE_JPEG));
    EXPECT_FALSE(image.IsValid());
}
