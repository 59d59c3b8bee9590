// The form on the canvas, probed pixel by pixel: members cut off at the
// form's edge, the border, tab-order badges and the drop highlight.

#include "editor/EditorTestSite.h"

#include "objects/forms/WebForm.h"
#include "objects/graphics/DrawLine.h"
#include "objects/forms/WebFormTestSupport.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/settings.h>

using namespace form_test;

namespace
{
const wxColour WebFormFill(243, 245, 248);
const wxColour WebFormBadge(37, 105, 188);

// The form drawn on a white picture of 200 by 150 pixels.
wxImage WebFormPaint(CWebForm& form)
{
    wxBitmap bitmap(200, 150, 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        form.Draw(&dc);
    }
    return bitmap.ConvertToImage();
}

wxColour WebFormPixel(const wxImage& image, int x, int y)
{
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

template <typename Object>
Object* WebFormDrawnMember(EditorTestSite& site, CWebForm* form, Object* object)
{
    site.Add(object);
    form->AddObject(object->ObjectID);
    object->ContainerID = form->ObjectID;
    return object;
}
} // namespace

TEST(WebFormDrawing, MembersAreCutOffAtTheEdge)
{
    REQUIRE_DISPLAY();
    EditorTestSite site;
    auto* form = site.Add(new CWebForm(wxRect(10, 10, 100, 60)));
    auto* member = WebFormDrawnMember(site, form, new TestEditbox(wxRect(80, 20, 60, 20)));
    const wxImage image = WebFormPaint(*form);
    EXPECT_EQ(WebFormPixel(image, 50, 50), WebFormFill);
    EXPECT_EQ(WebFormPixel(image, 81, 25), *wxRED);
    EXPECT_EQ(WebFormPixel(image, 109, 25), *wxRED);
    EXPECT_EQ(WebFormPixel(image, 110, 25), *wxWHITE) << "past the form's right edge";
    EXPECT_EQ(WebFormPixel(image, 130, 25), *wxWHITE);
    EXPECT_EQ(member->Rect, wxRect(80, 20, 60, 20)) << "given back exactly";

    // A hidden member is not painted.
    member->Visible = false;
    EXPECT_EQ(WebFormPixel(WebFormPaint(*form), 90, 25), WebFormFill);
}

// A member less than opaque is faded over the form's fill as its page
// fades it; a crafted opacity past the row's range is held to it.
TEST(WebFormDrawing, MembersAreFadedAtTheirOpacity)
{
    REQUIRE_DISPLAY();
    const struct
    {
        int opacity;
        double shown;
    } cases[] = {{100, 1.0}, {40, 0.4}, {0, 0.0}, {250, 1.0}, {-5, 0.0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.opacity);
        EditorTestSite site;
        auto* form = site.Add(new CWebForm(wxRect(10, 10, 100, 60)));
        auto* member = WebFormDrawnMember(site, form, new TestEditbox(wxRect(30, 20, 40, 20)));
        member->Opacity = c.opacity;
        const wxColour pixel = WebFormPixel(WebFormPaint(*form), 50, 30);
        const auto blend = [&](int red, int fill) { return c.shown * red + (1 - c.shown) * fill; };
        EXPECT_NEAR(pixel.Red(), blend(255, WebFormFill.Red()), 1.5);
        EXPECT_NEAR(pixel.Green(), blend(0, WebFormFill.Green()), 1.5);
        EXPECT_NEAR(pixel.Blue(), blend(0, WebFormFill.Blue()), 1.5);
    }
}

TEST(WebFormDrawing, MemberLineDrawnAtItsEndPoints)
{
    REQUIRE_DISPLAY();
    EditorTestSite site;
    auto* form = site.Add(new CWebForm(wxRect(10, 10, 100, 60)));
    auto* line = WebFormDrawnMember(site, form, new CDrawLine(wxRect(20, 40, 81, 1)));
    line->BackgroundColor = *wxBLUE;
    const wxImage image = WebFormPaint(*form);
    EXPECT_EQ(WebFormPixel(image, 60, 40), *wxBLUE);
    EXPECT_EQ(WebFormPixel(image, 60, 44), WebFormFill);
    EXPECT_EQ(WebFormPixel(image, 70, 50), WebFormFill) << "not shifted by the form's corner";
    EXPECT_EQ(line->StartPoint, wxPoint(20, 40)) << "given back exactly";
    EXPECT_EQ(line->EndPoint, wxPoint(100, 40));
}

TEST(WebFormDrawing, BorderOfTwoPixels)
{
    REQUIRE_DISPLAY();
    EditorTestSite site;
    auto* form = site.Add(new CWebForm(wxRect(10, 10, 100, 60)));
    form->BorderWidth = 2;
    form->BorderColor = *wxBLUE;
    const wxImage image = WebFormPaint(*form);
    // Two pixels on every side, reaching the box's last column and row as
    // the page's CSS border does.
    for (const wxPoint& p : {wxPoint(10, 40), wxPoint(11, 40), wxPoint(108, 40), wxPoint(109, 40), wxPoint(50, 10),
                             wxPoint(50, 11), wxPoint(50, 68), wxPoint(50, 69)})
        EXPECT_EQ(WebFormPixel(image, p.x, p.y), *wxBLUE) << p.x << "," << p.y;
    for (const wxPoint& p : {wxPoint(12, 40), wxPoint(107, 40), wxPoint(50, 12), wxPoint(50, 67)})
        EXPECT_EQ(WebFormPixel(image, p.x, p.y), WebFormFill) << p.x << "," << p.y;
    EXPECT_EQ(WebFormPixel(image, 9, 40), *wxWHITE);

    // Without a width no border is drawn.
    form->BorderWidth = 0;
    EXPECT_EQ(WebFormPixel(WebFormPaint(*form), 10, 40), WebFormFill);
}

TEST(WebFormDrawing, NotSetBadgeOnlyOnFieldsWithATabIndex)
{
    REQUIRE_DISPLAY();
    EditorTestSite site;
    auto* form = site.Add(new CWebForm(wxRect(10, 10, 180, 130)));
    auto* field = WebFormDrawnMember(site, form, new TestEditbox(wxRect(60, 50, 60, 20)));
    field->Colour = *wxGREEN;
    WebFormDrawnMember(site, form, new CPaintedBox(wxRect(60, 100, 60, 20), *wxGREEN));
    form->TabOrder = true;

    wxBitmap measure(10, 10);
    wxMemoryDC dc(measure);
    dc.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
    wxCoord w = 0, h = 0;
    dc.GetTextExtent(_("Not set"), &w, &h);
    dc.SelectObject(wxNullBitmap);

    const wxImage image = WebFormPaint(*form);
    const int left = 60 - w / 2;
    const int top = 50 - h / 2;
    // The badge, w + 6 by h + 2, centred on the field's top-left corner.
    EXPECT_EQ(WebFormPixel(image, left, 50), WebFormBadge);
    EXPECT_EQ(WebFormPixel(image, left + w + 5, 50), WebFormBadge);
    EXPECT_EQ(WebFormPixel(image, left - 1, 50), WebFormFill);
    EXPECT_EQ(WebFormPixel(image, left + w + 6, 55), *wxGREEN);
    EXPECT_EQ(WebFormPixel(image, 60, top), WebFormBadge);
    EXPECT_EQ(WebFormPixel(image, 60, top + h + 1), WebFormBadge);
    EXPECT_EQ(WebFormPixel(image, 60, top - 1), WebFormFill);
    EXPECT_EQ(WebFormPixel(image, 45, top + h + 2), WebFormFill);
    // The label is white somewhere inside.
    bool white = false;
    for (int x = left + 1; x < left + w + 5 && !white; ++x)
        for (int y = top + 1; y < top + h + 1 && !white; ++y)
            white = WebFormPixel(image, x, y) == *wxWHITE;
    EXPECT_TRUE(white);
    // The text object has no badge.
    EXPECT_EQ(WebFormPixel(image, 60, 100), *wxGREEN);
    EXPECT_EQ(WebFormPixel(image, 59 - w / 2 + 1, 100), WebFormFill);

    // A tab index is shown as it is.
    field->TabIndex = "3";
    const wxImage numbered = WebFormPaint(*form);
    EXPECT_EQ(WebFormPixel(numbered, left, 50), WebFormFill) << "a narrower badge";
    EXPECT_EQ(WebFormPixel(numbered, 60, top), WebFormBadge);
}

TEST(WebFormDrawing, HighlightFrameOfTwoPixels)
{
    REQUIRE_DISPLAY();
    EditorTestSite site;
    auto* form = site.Add(new CWebForm(wxRect(10, 10, 100, 60)));
    form->BorderWidth = 4;
    form->BorderColor = *wxBLUE;
    form->Highlight = true;
    const wxColour highlight = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
    const wxImage image = WebFormPaint(*form);
    for (const wxPoint& p : {wxPoint(10, 40), wxPoint(11, 40), wxPoint(109, 40), wxPoint(108, 40), wxPoint(50, 10),
                             wxPoint(50, 11), wxPoint(50, 69), wxPoint(50, 68)})
        EXPECT_EQ(WebFormPixel(image, p.x, p.y), highlight) << p.x << "," << p.y;
    EXPECT_EQ(WebFormPixel(image, 12, 40), *wxBLUE) << "the border beneath stays inside";
    EXPECT_EQ(WebFormPixel(image, 9, 40), *wxWHITE);
}

// A form inside a form is painted by its container, with its own rectangle
// made relative to the container while its members keep page positions.
TEST(WebFormDrawing, NestedFormPaintsItsMembersInPlace)
{
    REQUIRE_DISPLAY();
    EditorTestSite site;
    auto* outer = site.Add(new CWebForm(wxRect(10, 10, 180, 130)));
    auto* inner = WebFormDrawnMember(site, outer, new CWebForm(wxRect(40, 40, 100, 60)));
    inner->BackgroundColor = *wxBLUE;
    WebFormDrawnMember(site, inner, new TestEditbox(wxRect(60, 60, 20, 20)));
    const wxImage image = WebFormPaint(*outer);
    EXPECT_EQ(WebFormPixel(image, 30, 30), WebFormFill);
    EXPECT_EQ(WebFormPixel(image, 45, 45), *wxBLUE);
    EXPECT_EQ(WebFormPixel(image, 65, 65), *wxRED);
    EXPECT_EQ(WebFormPixel(image, 79, 79), *wxRED);
    EXPECT_EQ(WebFormPixel(image, 81, 81), *wxBLUE);
    EXPECT_EQ(inner->Rect, wxRect(40, 40, 100, 60));

    // A hidden container hides its members.
    inner->Visible = false;
    EXPECT_EQ(WebFormPixel(WebFormPaint(*outer), 65, 65), WebFormFill);
}
