// A slide show drawn with the object tool as a user draws it: it asks for
// its pictures at the release and takes the first one's size and picture;
// cancelled, it stays with its placeholder; its bottom-right handle dragged
// with Ctrl keeps the picture's proportions.

#include "editor/ToolTestSupport.h"
#include "objects/media/GalleryTestSupport.h"
#include "objects/FormDialogTestSupport.h"

#include "objects/media/WebSlideShow.h"

#include <wx/dcmemory.h>
#include <wx/filedlg.h>
#include <wx/testing.h>

#include <gtest/gtest.h>

using namespace gallery_test;

namespace
{
// Picks one file in the file dialog of several files.
class PickFiles : public wxExpectModalBase<wxFileDialog>
{
public:
    explicit PickFiles(const wxString& path) : m_path(path) {}

protected:
    int OnInvoked(wxFileDialog* dialog) const override
    {
        EXPECT_EQ(dialog->GetMessage(), "Select one or more files");
        dialog->SetPath(m_path);
        // The chooser takes the path once it has read the folder.
        wxArrayString paths;
        for (int i = 0; i < 200 && (dialog->GetPaths(paths), paths.empty() || paths[0] != m_path); ++i)
        {
            wxYield();
            wxMilliSleep(10);
        }
        EXPECT_EQ(paths.size(), 1u);
        return wxID_OK;
    }

private:
    wxString m_path;
};

class WebSlideShowCanvas : public ToolTest
{
protected:
    wxColour PaintedAt(int x, int y)
    {
        wxBitmap bitmap(700, 500);
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        for (CZelvanObject* object : m_item->Page.Objects)
            object->Draw(&dc);
        dc.SelectObject(wxNullBitmap);
        const wxImage image = bitmap.ConvertToImage();
        return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
    }
};
} // namespace

TEST_F(WebSlideShowCanvas, DrawnPickedAndResizedWithCtrl)
{
    EnsureImageHandlers();
    ScratchFolder pictures{"orvelle-slideshow-canvas"};
    ASSERT_TRUE(WriteTestPicture(pictures.W("red.png"), 80, 40, wxColour(255, 0, 0)));

    CBaseTool::g_toolType = 16031;
    {
        PickFiles pick(pictures.W("red.png"));
        wxTEST_DIALOG(Drag(wxPoint(20, 20), wxPoint(320, 220)), pick);
    }
    ASSERT_EQ(m_item->Page.Objects.size(), 1u);
    auto* show = wxDynamicCast(m_item->Page.Objects[0], CWebSlideShow);
    ASSERT_NE(show, nullptr);
    ASSERT_EQ(show->Images.GetCount(), 1u);
    EXPECT_EQ(show->Rect.GetSize(), wxSize(80, 40));
    EXPECT_EQ(PaintedAt(show->Rect.x + 40, show->Rect.y + 20), wxColour(255, 0, 0));

    // The bottom-right handle dragged with Ctrl: the picture's shape.
    CBaseTool::g_toolType = 16000;
    m_view.m_selection.Clear();
    m_view.Select(show, false);
    m_canvas->m_nMouseModifiers = wxMOD_CONTROL;
    const wxPoint corner = show->GetHandle(5);
    Drag(corner, corner + wxPoint(220, 260), KeysCommand);
    EXPECT_NEAR(show->Rect.width, 300, 2);
    EXPECT_EQ(show->Rect.height, show->Rect.width / 2);
    m_canvas->m_nMouseModifiers = 0;

    // Cancelled, a second one stays with its placeholder.
    CBaseTool::g_toolType = 16031;
    {
        AnswerDialog<wxFileDialog> cancel(wxID_CANCEL);
        wxTEST_DIALOG(Drag(wxPoint(400, 300), wxPoint(600, 420)), cancel);
    }
    ASSERT_EQ(m_item->Page.Objects.size(), 2u);
    auto* empty = wxDynamicCast(m_item->Page.Objects[1], CWebSlideShow);
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->Images.IsEmpty());
    EXPECT_EQ(PaintedAt(empty->Rect.x, empty->Rect.y + 50), wxColour(201, 201, 201));
    EXPECT_EQ(PaintedAt(empty->Rect.x + 5, empty->Rect.y + 5), *wxWHITE);
}
