// The page view's background: the page's picture drawn over the visible
// area of the canvas.

#include "document/ZelvanPageItem.h"
#include "editor/ZelvanCanvas.h"
#include "editor/ZelvanView.h"

#include "support/LocalHttpServer.h"
#include "support/LogCapture.h"
#include "support/PictureBytes.h"
#include "support/PixelProbe.h"
#include "support/ScratchEnvironment.h"
#include "support/TestSupport.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/imagpng.h>

#include <gtest/gtest.h>

#include <string>

namespace
{
const wxColour Red(200, 0, 0);
const wxColour Yellow(250, 230, 0);
} // namespace

TEST(ZelvanView, RepeatedBackgroundIsTiledOnlyWhenTheTileStaysSmall)
{
    REQUIRE_DISPLAY();
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    ScratchFolder folder;

    struct Case
    {
        wxSize picture;
        bool tiled;
    };
    const Case cases[] = {
        {{4, 4}, true},
        {{1, 300}, true},
        // Tiled to 250 pixels across, this thin and long picture would need
        // a tile of tens of millions of pixels: none is made.
        {{1, 140000}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.picture.x << "x" << c.picture.y);
        wxImage picture(c.picture.x, c.picture.y);
        picture.SetRGB(wxRect(c.picture), Yellow.Red(), Yellow.Green(), Yellow.Blue());
        const wxString file = (folder / "picture.png").string();
        ASSERT_TRUE(picture.SaveFile(file, wxBITMAP_TYPE_PNG));

        CZelvanPageItem item;
        item.Page.BackgroundImage = file;
        item.Page.BackgroundMode = 1;
        item.Page.Repeat = 0;  // both ways

        wxFrame* frame = new wxFrame(nullptr, wxID_ANY, wxEmptyString);
        CZelvanView view;
        auto* canvas = new CZelvanCanvas(&view, frame, wxDefaultPosition, wxDefaultSize, 0);
        canvas->Hide();
        canvas->SetClientSize(wxSize(200, 100));
        view.m_pCanvas = canvas;
        view.m_pPageItem = &item;

        wxBitmap bitmap(200, 100, 24);
        {
            wxMemoryDC dc(bitmap);
            dc.SetBackground(wxBrush(Red));
            dc.Clear();
            view.DrawBackground(&dc);
            dc.SelectObject(wxNullBitmap);
        }
        EXPECT_EQ(view.m_pBackgroundTile != nullptr, c.tiled);
        if (!c.tiled)
        {
            // Taller than the graphics library draws in one piece either way.
            view.m_pCanvas = nullptr;
            view.m_pPageItem = nullptr;
            frame->Destroy();
            continue;
        }
        const wxImage drawn = bitmap.ConvertToImage();
        for (const wxPoint& at : {wxPoint(0, 0), wxPoint(199, 0), wxPoint(100, 50), wxPoint(199, 99)})
            EXPECT_TRUE(ColourNear(PixelAt(drawn, at.x, at.y), Yellow, 0)) << "at " << at.x << ", " << at.y;

        view.m_pCanvas = nullptr;
        view.m_pPageItem = nullptr;
        frame->Destroy();
    }
}

namespace
{
// A canvas of 60 by 40 pixels for a view, in a frame of its own.
struct ViewOnCanvas
{
    ViewOnCanvas()
    {
        frame = new wxFrame(nullptr, wxID_ANY, wxEmptyString);
        auto* canvas = new CZelvanCanvas(&view, frame, wxDefaultPosition, wxDefaultSize, 0);
        canvas->Hide();
        canvas->SetClientSize(wxSize(60, 40));
        view.m_pCanvas = canvas;
    }
    ~ViewOnCanvas()
    {
        view.m_pCanvas = nullptr;
        view.m_pPageItem = nullptr;
        frame->Destroy();
    }
    // The colour at the middle after the background is drawn over red.
    wxColour Middle()
    {
        wxBitmap bitmap(60, 40, 24);
        {
            wxMemoryDC dc(bitmap);
            dc.SetBackground(wxBrush(Red));
            dc.Clear();
            view.DrawBackground(&dc);
            dc.SelectObject(wxNullBitmap);
        }
        return PixelAt(bitmap.ConvertToImage(), 30, 20);
    }

    wxFrame* frame;
    CZelvanView view;
};

wxString WritePicture(const ScratchFolder& folder, const char* name, const wxColour& colour)
{
    wxImage picture(4, 4);
    picture.SetRGB(wxRect(0, 0, 4, 4), colour.Red(), colour.Green(), colour.Blue());
    const wxString file = (folder / name).string();
    EXPECT_TRUE(picture.SaveFile(file, wxBITMAP_TYPE_PNG));
    return file;
}
} // namespace

TEST(ZelvanView, BackgroundPictureFollowsThePageShownAndIsLoadedOncePerName)
{
    REQUIRE_DISPLAY();
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    ScratchFolder folder;
    const wxColour Blue(0, 0, 220);

    CZelvanPageItem first, second, plain;
    for (CZelvanPageItem* item : {&first, &second, &plain})
    {
        item->Page.BackgroundMode = 1;
        item->Page.Repeat = 0;
    }
    first.Page.BackgroundImage = WritePicture(folder, "yellow.png", Yellow);
    second.Page.BackgroundImage = WritePicture(folder, "blue.png", Blue);

    ViewOnCanvas shown;
    shown.view.m_pPageItem = &first;
    EXPECT_TRUE(ColourNear(shown.Middle(), Yellow, 0));
    // Another page shown on the same view draws its own picture, or none.
    shown.view.m_pPageItem = &second;
    EXPECT_TRUE(ColourNear(shown.Middle(), Blue, 0));
    shown.view.m_pPageItem = &plain;
    EXPECT_TRUE(ColourNear(shown.Middle(), Red, 0));

    // A picture that cannot be loaded is not tried again at every paint; it
    // is when the page's picture is set again.
    const wxString later = (folder / "later.png").string();
    plain.Page.BackgroundImage = later;
    EXPECT_TRUE(ColourNear(shown.Middle(), Red, 0));
    WritePicture(folder, "later.png", Blue);
    EXPECT_TRUE(ColourNear(shown.Middle(), Red, 0));
    EXPECT_TRUE(shown.view.LoadBackground(true));
    EXPECT_TRUE(ColourNear(shown.Middle(), Blue, 0));
}

TEST(ZelvanView, BackgroundPictureOverTheBoundIsRefusedFromAFileOrAWebAddress)
{
    REQUIRE_DISPLAY();
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    ScratchFolder folder;
    // Web addresses are fetched into the import folder below HOME.
    EnvOverride home("HOME", folder.Path().c_str());

    // A whole PNG of 8192 x 4097 pixels, one row over the bound: a few
    // kilobytes that would decode to a hundred megabytes.
    const std::string bomb = PictureBytes::BlackPng(8192, 4097);
    ASSERT_TRUE(PictureBytes::WriteFile((folder / "bomb.png").string(), bomb));
    LocalHttpServer server;
    LocalHttpServer::Route route;
    route.body = bomb;
    server.SetRoute("/pictures/fetched.png", route);
    ASSERT_TRUE(server.Start());

    LogCapture log;
    for (const wxString& name : {folder.W("bomb.png"), wxString(server.Url("/pictures/fetched.png"))})
    {
        SCOPED_TRACE(name.ToStdString());
        CZelvanPageItem item;
        item.Page.BackgroundMode = 1;
        item.Page.Repeat = 0;
        item.Page.BackgroundImage = name;
        ViewOnCanvas shown;
        shown.view.m_pPageItem = &item;
        // Drawn as a missing picture is: nothing over the page colour.
        EXPECT_TRUE(ColourNear(shown.Middle(), Red, 0));
        EXPECT_EQ(shown.view.m_pBackgroundImage, nullptr);
        EXPECT_FALSE(shown.view.LoadBackground(true));
        EXPECT_TRUE(ColourNear(shown.Middle(), Red, 0));
    }
    EXPECT_EQ(server.Requests().size(), 1u);

    // Each refused picture is reported once, however often it is tried.
    const wxArrayString warnings = log.Warnings();
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].Find(folder.W("bomb.png")), wxNOT_FOUND);
    EXPECT_NE(warnings[1].Find("fetched.png"), wxNOT_FOUND);
}
