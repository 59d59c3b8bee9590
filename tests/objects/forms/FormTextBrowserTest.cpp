// The text of text areas and list boxes stands on the canvas where the
// browser shows it: the canvas's drawing of each field beside a headless
// Chromium screenshot of the published page, compared row band by row band
// (each line of text is a band of rows holding ink): the same lines, each
// starting and ending within a few pixels of the browser's.

#include "objects/images/ImageTestSupport.h"
#include "objects/text/PublishedPageBrowserTest.h"

#include "document/ZelvanDoc.h"
#include "document/ZelvanPageItem.h"
#include "objects/forms/WebCombobox.h"
#include "objects/forms/WebForm.h"
#include "objects/forms/WebTextArea.h"
#include "support/BrowserPageShot.h"
#include "support/HeadlessBrowser.h"
#include "support/PixelProbe.h"
#include "support/ScratchEnvironment.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// A line of text as pixels: the rows it inks and how far across.
struct FormTextBand
{
    int top = 0, bottom = 0, left = 0, right = 0;
};

bool FormTextInked(const wxImage& image, int x, int y)
{
    return image.GetRed(x, y) + image.GetGreen(x, y) + image.GetBlue(x, y) < 3 * 140;
}

// The bands of the area of the picture, relative to its corner.
std::vector<FormTextBand> FormTextBands(const wxImage& image, const wxRect& area)
{
    std::vector<FormTextBand> bands;
    bool open = false;
    for (int y = area.y; y <= area.GetBottom() && y < image.GetHeight(); ++y)
    {
        int left = -1, right = -1;
        for (int x = area.x; x <= area.GetRight() && x < image.GetWidth(); ++x)
            if (FormTextInked(image, x, y))
            {
                if (left < 0)
                    left = x;
                right = x;
            }
        if (left < 0)
        {
            open = false;
            continue;
        }
        if (!open)
            bands.push_back(FormTextBand{y - area.y, y - area.y, left - area.x, right - area.x});
        open = true;
        FormTextBand& b = bands.back();
        b.bottom = y - area.y;
        b.left = std::min(b.left, left - area.x);
        b.right = std::max(b.right, right - area.x);
    }
    return bands;
}

std::string FormTextDescribe(const std::vector<FormTextBand>& bands)
{
    std::ostringstream out;
    for (const FormTextBand& b : bands)
        out << " [rows " << b.top << "-" << b.bottom << ", x " << b.left << "-" << b.right << "]";
    return out.str();
}

template <typename Field> Field* FormTextAddField(CZelvanDoc& doc, CZelvanPageItem* page, CWebForm* form, Field* field,
                                          const wxString& name)
{
    doc.Add(page, field);
    field->Name = name;
    form->AddObject(field->ObjectID);
    field->ContainerID = form->ObjectID;
    return field;
}
} // namespace

class FormTextBrowser : public PublishedPageBrowserTest
{
};

TEST_F(FormTextBrowser, TextAreasWrapAndListBoxesStackTheirRowsAsTheBrowserDoes)
{
    ScratchFolder out{"orvelle-form-text"};

    CZelvanDoc doc;
    wxString pageName = "index";
    CZelvanPageItem* page = doc.FindPageID(doc.AddPage(pageName, -1));
    auto* form = new CWebForm(wxRect(0, 0, 900, 500));
    doc.Add(page, form);
    form->Name = "fields";

    struct Subject
    {
        CZelvanObject* object;
        int scrollBar;   // the width of the strip on the right left out (a scroll bar, an arrow)
    };
    std::vector<Subject> subjects;
    const struct
    {
        const char* value;
        int width, height, align;
    } areas[] = {
        {"The quick brown fox jumps over the lazy dog. Seven wizards quietly judge boxing matches today.", 240, 100,
         0},
        {"First line\nA second paragraph long enough to wrap in the box\n\nafter an empty one", 200, 120, 0},
        {"Centred words that wrap onto a second line", 200, 60, 1},
        // A word wider than the box: broken at its edge.
        {"Averyveryverylongwordthatrunsfarpasttheedgeofthebox and more", 200, 80, 0},
        // Taller than the box: beside a scroll bar.
        {"Words enough to fill more lines than the box shows, so that the browser gives the box a scroll bar "
         "and wraps its lines beside it",
         150, 50, 0},
    };
    int x = 20, y = 20;
    for (size_t i = 0; i < sizeof areas / sizeof areas[0]; ++i)
    {
        if (x + areas[i].width > 880)
        {
            x = 20;
            y += 150;
        }
        auto* area = FormTextAddField(doc, page, form, new CWebTextArea(wxRect(x, y, areas[i].width, areas[i].height)),
                              wxString::Format("Area%zu", i));
        area->value = areas[i].value;
        area->HorizontalAlign = areas[i].align;
        subjects.push_back({area, areas[i].height < 60 ? CWebTextArea::BrowserScrollBar + 1 : 12});
        x += areas[i].width + 30;
    }
    auto* list = FormTextAddField(doc, page, form, new CWebCombobox(wxRect(20, 340, 160, 90)), "Choices");
    list->type = CWebCombobox::TypeListbox;
    list->visibleRows = 5;
    for (const char* item : {"Apples", "Pears", "Plums", "Cherries"})
        list->items.Add(wxString(item));
    subjects.push_back({list, CWebTextArea::BrowserScrollBar + 2});
    // A drop-down list's first choice, longer than its box, runs up to the
    // arrow.
    auto* drop = FormTextAddField(doc, page, form, new CWebCombobox(wxRect(220, 340, 160, 24)), "Drop");
    drop->items.Add("A first choice far longer than its box");
    subjects.push_back({drop, 13});

    const wxImage canvas = PaintOnWhite(900, 500, [&](wxDC& dc) {
        for (const Subject& s : subjects)
            s.object->Draw(&dc);
    });

    HeadlessBrowser browser;
    wxImage shown;
    ASSERT_NO_FATAL_FAILURE(PublishAndShowInBrowser(doc, page, out, wxSize(900, 500), browser, shown));
    // A folder named by ORVELLE_KEEP_FORM_PICTURES gets both pictures.
    if (const char* keep = std::getenv("ORVELLE_KEEP_FORM_PICTURES"); keep && *keep)
    {
        canvas.SaveFile(wxString(keep) + "/canvas.png", wxBITMAP_TYPE_PNG);
        shown.SaveFile(wxString(keep) + "/browser.png", wxBITMAP_TYPE_PNG);
    }

    for (const Subject& s : subjects)
    {
        SCOPED_TRACE(s.object->Name.ToStdString());
        const HeadlessBrowser::Box box = browser.BoxOf("[id=\"" + s.object->Name.ToStdString() + "\"]");
        ASSERT_TRUE(box.found);
        const wxRect drawn = s.object->Rect;
        // Inside the border, without the scroll bar's strip.
        const int border = s.object->GetBorderWidth() + 1;
        const wxRect inner(border, border, drawn.width - 2 * border - s.scrollBar, drawn.height - 2 * border);
        const std::vector<FormTextBand> a = FormTextBands(canvas, wxRect(drawn.x + inner.x, drawn.y + inner.y, inner.width,
                                                         inner.height));
        const std::vector<FormTextBand> b =
            FormTextBands(shown, wxRect(static_cast<int>(std::lround(box.left)) + inner.x,
                                static_cast<int>(std::lround(box.top)) + inner.y, inner.width, inner.height));
        EXPECT_FALSE(a.empty());
        if (a.size() != b.size())
        {
            ADD_FAILURE() << "lines of text differ\n  canvas:" << FormTextDescribe(a) << "\n  browser:"
                          << FormTextDescribe(b);
            continue;
        }
        for (size_t i = 0; i < a.size(); ++i)
        {
            SCOPED_TRACE(i);
            EXPECT_NEAR(a[i].top, b[i].top, 2) << "canvas:" << FormTextDescribe(a) << "\n  browser:" << FormTextDescribe(b);
            EXPECT_NEAR(a[i].left, b[i].left, 3) << "canvas:" << FormTextDescribe(a) << "\n  browser:" << FormTextDescribe(b);
            EXPECT_NEAR(a[i].right, b[i].right, 3) << "canvas:" << FormTextDescribe(a) << "\n  browser:" << FormTextDescribe(b);
        }
    }
    EXPECT_EQ(browser.Problems(), "");
}
