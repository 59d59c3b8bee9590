/*
 * Drives the gradient dialog through both ways of closing it. A gradient is placed in the dialog's
 * m_gradient, OnInitDialog and TransferDataToWindow carry it into the name field and the gradient
 * control, and the test then edits those two directly. OK must gather the name from the field and
 * the stops from the control back into m_gradient, while Cancel must leave m_gradient alone. The
 * first test also checks the layout and the painted pixels.
 */
#include "support/TestSupport.h"

#include "styles/AddGradientDlg.h"
#include "styles/GradientCtrl.h"
#include "support/ControlEvents.h"
#include "support/PixelProbe.h"

#include <wx/app.h>
#include <wx/textctrl.h>

TEST(AddGradientDlg, OpensOnTheStopsAndReturnsThemUnderTheTypedName)
{
    REQUIRE_DISPLAY();
    CAddGradientDlg dialog(nullptr, 10586, "Edit Gradient Style");
    ASSERT_NE(dialog.m_pName, nullptr);
    ASSERT_NE(dialog.m_pGradientCtrl, nullptr);
    EXPECT_EQ(dialog.m_pName->GetId(), 11004);
    EXPECT_EQ(dialog.m_pGradientCtrl->GetId(), 10591);
    // The size is given in dialog units, so the expected pixels are converted through the dialog
    // and follow its font.
    EXPECT_EQ(dialog.m_pGradientCtrl->GetMinSize(), dialog.ConvertDialogToPixels(wxSize(288, 31)));
    EXPECT_TRUE(dialog.HasExtraStyle(wxWS_EX_BLOCK_EVENTS));
    for (const char* note : {"Notes:", "1. Drag a color tracker to change its position.",
                             "4. Drag a color tracker outside the control to remove the color."})
    {
        bool found = false;
        for (wxWindow* child : dialog.GetChildren())
            found = found || child->GetLabel() == note;
        EXPECT_TRUE(found) << note;
    }

    // The gradient has to be filled in before OnInitDialog, since the dialog opens on what
    // m_gradient holds.
    dialog.m_gradient.m_name = "BlackWhite";
    dialog.m_gradient.AddColor(*wxBLACK, 0);
    dialog.m_gradient.AddColor(*wxWHITE, 1);
    dialog.OnInitDialog();
    dialog.Show();
    dialog.TransferDataToWindow();
    wxTheApp->Yield(true);
    EXPECT_EQ(dialog.m_pName->GetValue(), "BlackWhite");
    const CGradientColor& shown = dialog.m_pGradientCtrl->m_gradient;
    ASSERT_EQ(shown.m_count, 2);
    EXPECT_EQ(shown.m_colors[0], *wxBLACK);
    // Stops run from 0 to 1, and the values used here are exact in floating point, so plain
    // equality is enough.
    EXPECT_EQ(shown.m_positions[1], 1.0);
    // A black-to-white bar with a marker at each end.
    const wxSize size = dialog.m_pGradientCtrl->GetClientSize();
    const wxImage bar = PaintOnWhite(size.x, size.y, [&dialog](wxDC& dc) { dialog.m_pGradientCtrl->PaintControl(dc); });
    // The samples lie a few pixels inside the bar, where the blend has already begun, hence the
    // tolerance. With a width of 100 the right one is at x 91, as far from the edge as x 8 on the
    // left.
    EXPECT_TRUE(ColourNear(PixelAt(bar, 8, 10), *wxBLACK, 16));
    EXPECT_TRUE(ColourNear(PixelAt(bar, size.x - 9, 10), *wxWHITE, 16));
    // Markers are compared exactly, because each one shows the plain colour of its stop.
    EXPECT_EQ(PixelAt(bar, 4, 30), *wxBLACK);
    EXPECT_EQ(PixelAt(bar, dialog.m_pGradientCtrl->GetThumbLeft(1.0) + 4, 30), *wxWHITE);

    // New name and a new stop; OK hands both back.
    dialog.m_pName->SetValue("Sunset");
    // A name that differs from the typed one shows that the result's name comes from the text
    // field and not from the control.
    dialog.m_pGradientCtrl->m_gradient.m_name = "changed by the control";
    // The arrays are written directly, so the count is raised by hand. The white stop moves from
    // index 1 to index 2 to make room for red at 0.5.
    dialog.m_pGradientCtrl->m_gradient.m_count = 3;
    dialog.m_pGradientCtrl->m_gradient.m_colors[1] = *wxRED;
    dialog.m_pGradientCtrl->m_gradient.m_positions[1] = 0.5;
    dialog.m_pGradientCtrl->m_gradient.m_colors[2] = *wxWHITE;
    dialog.m_pGradientCtrl->m_gradient.m_positions[2] = 1.0;
    ClickButton(&dialog, wxID_OK);
    dialog.OnOK();
    EXPECT_EQ(dialog.m_gradient.m_name, "Sunset");
    ASSERT_EQ(dialog.m_gradient.m_count, 3);
    EXPECT_EQ(dialog.m_gradient.m_colors[1], *wxRED);
    EXPECT_EQ(dialog.m_gradient.m_positions[1], 0.5);
}

TEST(AddGradientDlg, CancelLeavesTheGradientAsGiven)
{
    REQUIRE_DISPLAY();
    CAddGradientDlg dialog(nullptr, 10586);
    dialog.m_gradient.m_name = "Keep";
    dialog.m_gradient.AddColor(*wxBLACK, 0);
    dialog.m_gradient.AddColor(*wxWHITE, 1);
    dialog.OnInitDialog();
    dialog.Show();
    dialog.TransferDataToWindow();
    dialog.m_pName->SetValue("Other");
    // Both edits differ from the original values, so copying either one back on Cancel would show
    // in the checks below.
    dialog.m_pGradientCtrl->m_gradient.m_count = 1;
    ClickButton(&dialog, wxID_CANCEL);
    EXPECT_EQ(dialog.m_gradient.m_name, "Keep");
    EXPECT_EQ(dialog.m_gradient.m_count, 2);
}
