/*
 * Checks a control that paints a colour gradient in place of its label. The gradient is a public
 * member: the owner adds stops to it and then refreshes the box, which does not hear of the change
 * by itself. Pixels are read from an off-screen painting of the box's full size.
 */
#include "support/TestSupport.h"

#include "imagingdialogs/wxPreviewGradientBox.h"
#include "support/PixelProbe.h"

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/panel.h>

#include <memory>

TEST(PreviewGradientBox, PaintsTheGradientItHoldsAndNeverItsLabel)
{
    REQUIRE_DISPLAY();
    auto* frame = new wxFrame(nullptr, wxID_ANY, "preview", wxPoint(10, 10), wxSize(400, 200));
    auto* panel = new wxPanel(frame);
    auto* box = new wxPreviewGradientBox(panel, 11056, "Style Example", wxPoint(0, 0), wxSize(250, 50), 0,
                                         "staticText");
    frame->Show();
    EXPECT_EQ(box->GetId(), 11056);
    EXPECT_EQ(box->GetLabel(), "Style Example");
    EXPECT_EQ(box->GetName(), "staticText");
    // The best size is the size given at creation, not the extent of the label.
    EXPECT_EQ(box->GetBestSize(), wxSize(250, 50));
    std::unique_ptr<wxObject> byName(wxCreateDynamicObject("wxPreviewGradientBox"));
    EXPECT_NE(dynamic_cast<wxPreviewGradientBox*>(byName.get()), nullptr);

    // No stops: nothing is painted, not even the label.
    auto paint = [box] { return PaintOnWhite(250, 50, [box](wxDC& dc) { box->PaintBox(dc); }); };
    wxImage image = paint();
    ExpectPixels(image, {{0, 0, *wxWHITE}, {125, 25, *wxWHITE}, {249, 49, *wxWHITE}});

    // A new gradient shows after the owner's refresh: left to right.
    box->m_gradient.AddColor(*wxBLACK, 0.0);
    box->m_gradient.AddColor(wxColour(0, 0, 255), 1.0);
    box->Refresh();
    box->Update();
    image = paint();
    EXPECT_TRUE(ColourNear(PixelAt(image, 0, 25), *wxBLACK, 8));
    EXPECT_TRUE(ColourNear(PixelAt(image, 249, 25), wxColour(0, 0, 255), 8));
    // Column 125 of 250 is halfway between the stops, so blue is about 255 / 2 = 128. The top and
    // bottom rows agree because the colour changes only across.
    EXPECT_TRUE(ColourNear(PixelAt(image, 125, 0), wxColour(0, 0, 128), 8));
    EXPECT_TRUE(ColourNear(PixelAt(image, 125, 49), wxColour(0, 0, 128), 8));
    frame->Destroy();
    wxTheApp->ProcessIdle();
}
