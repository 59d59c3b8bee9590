// A photo gallery and a photo album drawn with the object tool on the
// canvas as a user draws them: the gallery asks for its pictures at the
// release, shows its placeholder without them and its thumbnails with them;
// the album shows its grid of thumbnail boxes.

#include "editor/ToolTestSupport.h"
#include "objects/media/GalleryTestSupport.h"

#include "objectdialogs/media/PhotoGalleryImagesDlg.h"

#include <wx/dcmemory.h>
#include <wx/filedlg.h>
#include <wx/testing.h>

#include <gtest/gtest.h>

using namespace gallery_test;

namespace
{
template <typename T>
class CanvasAnswer : public wxExpectModalBase<T>
{
public:
    explicit CanvasAnswer(std::function<int(T*)> answer) : m_answer(std::move(answer)) {}

protected:
    int OnInvoked(T* dialog) const override { return m_answer(dialog); }

private:
    std::function<int(T*)> m_answer;
};

class PhotoGalleryCanvas : public ToolTest
{
protected:
    wxImage Paint()
    {
        wxBitmap bitmap(700, 500);
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        for (CZelvanObject* object : m_item->Page.Objects)
            object->Draw(&dc);
        dc.SelectObject(wxNullBitmap);
        return bitmap.ConvertToImage();
    }
    static wxColour At(const wxImage& image, int x, int y)
    {
        return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
    }
};
} // namespace

TEST_F(PhotoGalleryCanvas, DrawnWithTheToolAndShown)
{
    EnsureImageHandlers();
    ScratchFolder pictures{"orvelle-gallery-canvas"};
    ASSERT_TRUE(WriteTestPicture(pictures.W("red.png"), 60, 60, wxColour(255, 0, 0)));

    CBaseTool::g_toolType = 16026;
    {
        auto cancel = CanvasAnswer<wxFileDialog>([](wxFileDialog* d) {
            EXPECT_EQ(d->GetMessage(), "Select one or more files");
            return wxID_CANCEL;
        });
        wxTEST_DIALOG(Drag(wxPoint(20, 20), wxPoint(320, 220)), cancel);
    }
    ASSERT_EQ(m_item->Page.Objects.size(), 1u);
    auto* gallery = wxDynamicCast(m_item->Page.Objects[0], CWebPhotoGallery);
    ASSERT_NE(gallery, nullptr);
    EXPECT_TRUE(gallery->Images.IsEmpty());
    // The placeholder: a white box in a grey outline.
    wxImage painted = Paint();
    EXPECT_EQ(At(painted, 20, 100), wxColour(201, 201, 201));
    EXPECT_EQ(At(painted, 30, 30), *wxWHITE);

    {
        auto pick = CanvasAnswer<CPhotoGalleryImagesDlg>([&pictures](CPhotoGalleryImagesDlg* d) {
            wxArrayString files;
            files.Add(pictures.W("red.png"));
            d->AppendFiles(files);
            return wxID_OK;
        });
        wxTEST_DIALOG(gallery->OnEditProperties(), pick);
    }
    ASSERT_EQ(gallery->Images.size(), 1u);
    painted = Paint();
    // One cell: the square picture fitted and centred in it.
    EXPECT_EQ(At(painted, gallery->Rect.x + gallery->Rect.width / 2, gallery->Rect.y + gallery->Rect.height / 2),
              wxColour(255, 0, 0));

    CBaseTool::g_toolType = 16025;
    Drag(wxPoint(360, 20), wxPoint(660, 400));
    ASSERT_EQ(m_item->Page.Objects.size(), 2u);
    auto* album = wxDynamicCast(m_item->Page.Objects[1], CWebPhotoAlbum);
    ASSERT_NE(album, nullptr);
    painted = Paint();
    // Its first thumbnail box is grey, its frame border light grey.
    bool grey = false;
    for (int y = album->Rect.y; y < album->Rect.GetBottom() && !grey; ++y)
        for (int x = album->Rect.x; x < album->Rect.GetRight() && !grey; ++x)
            grey = At(painted, x, y) == wxColour(207, 207, 207);
    EXPECT_TRUE(grey);
    EXPECT_EQ(At(painted, album->Rect.x, album->Rect.y + 50), wxColour(215, 215, 215));
}
