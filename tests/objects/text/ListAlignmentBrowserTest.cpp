// Lists aligned to the right, centred or justified, in English, Hebrew and
// Arabic, bulleted and numbered, in both layout modes: published on one
// page, opened in headless Chromium and screenshot, they look as the canvas
// paints them, within the share of differing pixels every kind keeps to.

#include "objects/text/WebTextTestSupport.h"
#include "objects/images/ImageTestSupport.h"

#include "platform/PageFonts.h"
#include "platform/TextMeasurer.h"

#include "support/BrowserPageShot.h"
#include "support/HeadlessBrowser.h"
#include "support/PixelProbe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace text_test;

namespace
{
// One text on the page: a list of three items that share an alignment and a bullet style.
struct AlignedListCase
{
    std::string name;
    wxTextAttrAlignment alignment;
    // A set of wxTEXT_ATTR_BULLET_STYLE flags; the test looks for the STANDARD bit in it to tell
    // discs from numbers.
    int bullets;
    // The second item takes these words whole; the first and third take only what stands before
    // the first space, so the words need a space in them.
    wxString words;
    int mode; // 0 default, 1 optimize text positioning
};

// Seven kinds in each of two modes make fourteen cases. A case's place in the vector is also the
// number of its text, from the text's name to the final comparison.
std::vector<AlignedListCase> AlignedListCases()
{
    const int numbered = wxTEXT_ATTR_BULLET_STYLE_ARABIC | wxTEXT_ATTR_BULLET_STYLE_PERIOD;
    const int disc = wxTEXT_ATTR_BULLET_STYLE_STANDARD;
    const wxString english = "Fresh bread and a long line that wraps onto a second line";
    const wxString hebrew = wxString::FromUTF8("לחם טרי ושורה ארוכה שעוברת לשורה השנייה של הרשימה");
    const wxString arabic = wxString::FromUTF8("خبز طازج وسطر طويل ينتقل إلى السطر الثاني من القائمة");
    std::vector<AlignedListCase> cases;
    for (int mode : {0, 1})
    {
        // The mode is part of the name, so that a failure tells the two runs of the same kind
        // apart.
        const std::string suffix = mode ? " optimize" : " default";
        cases.push_back({"English discs right" + suffix, wxTEXT_ALIGNMENT_RIGHT, disc, english, mode});
        cases.push_back({"English numbers centred" + suffix, wxTEXT_ALIGNMENT_CENTRE, numbered, english, mode});
        cases.push_back({"English discs justified" + suffix, wxTEXT_ALIGNMENT_JUSTIFIED, disc, english, mode});
        cases.push_back({"Hebrew numbers right" + suffix, wxTEXT_ALIGNMENT_RIGHT, numbered, hebrew, mode});
        cases.push_back({"Hebrew discs centred" + suffix, wxTEXT_ALIGNMENT_CENTRE, disc, hebrew, mode});
        cases.push_back({"Arabic discs right" + suffix, wxTEXT_ALIGNMENT_RIGHT, disc, arabic, mode});
        cases.push_back({"Arabic numbers centred" + suffix, wxTEXT_ALIGNMENT_CENTRE, numbered, arabic, mode});
    }
    return cases;
}
} // namespace

TEST(ListAlignmentBrowser, AlignedListsLookAsTheBrowserShowsThem)
{
    REQUIRE_TEXT_BROWSER();
    EnsureImageHandlers();
    ImagePublishScope scope;
    ASSERT_TRUE(scope.HasApp());
    ScratchFolder out{"orvelle-list-alignment"};

    const std::vector<AlignedListCase> cases = AlignedListCases();
    TextOnPage site(wxRect(0, 0, 10, 10));
    site.page->Page.BackgroundColor = *wxWHITE;
    CTextMeasurer measurer;
    ASSERT_TRUE(measurer.IsOk());
    TextColumns columns(300, 4, 20);
    std::vector<CWebText*> texts;
    for (size_t i = 0; i < cases.size(); ++i)
    {
        const AlignedListCase& c = cases[i];
        CWebText* text = site.ForCase(i);
        text->Name = wxString::Format("Aligned%zu", i);
        text->BorderWidth = 0;
        text->BorderStyle = 0;
        text->m_overflow = 1;
        text->m_compatibility = c.mode;
        wxRichTextAttr runs = Plain();
        runs.SetFontFaceName("Arial");
        runs.SetFontSize(12);
        // The base style equals the runs' style, so a marker that takes its font from the base
        // matches the words beside it.
        text->Buffer().SetBasicStyle(runs);
        // Short, wrapped, short: for the English cases the items read "Fresh", the whole sentence,
        // "Fresh". Alignment is thus seen on single lines and on an item of several.
        for (int n = 0; n < 3; ++n)
        {
            wxRichTextAttr item;
            // Both values are tenths of a millimetre: an indent of 6 mm and a sub-indent of 6 mm.
            item.SetLeftIndent(60, 60);
            item.SetAlignment(c.alignment);
            item.SetBulletStyle(c.bullets);
            if (c.bullets & wxTEXT_ATTR_BULLET_STYLE_STANDARD)
                item.SetBulletName("standard/circle");
            item.SetBulletNumber(n + 1);
            AddParagraph(text->Buffer(), {{n == 1 ? c.words : c.words.BeforeFirst(' '), runs}}, item);
        }
        columns.Place(text, measurer.GetDC());
        texts.push_back(text);
    }
    const wxSize pageSize = columns.PageSize();
    ASSERT_LE(pageSize.y, 1400) << "the page must fit the browser's window";

    HeadlessBrowser browser;
    wxImage canvas;
    wxImage shown;
    // A fatal failure inside a helper only returns from the helper; the wrapper ends the test here
    // too, before images that were not filled are compared.
    ASSERT_NO_FATAL_FAILURE(DrawAndShowTexts(site, texts, out, pageSize, browser, canvas, shown));
    KeepPicturesToLookAt(canvas, shown, "list");
    for (size_t i = 0; i < cases.size(); ++i)
    {
        const double share = DifferingShare(canvas, shown, texts[i]->Rect);
        // A failed expectation lets the remaining cases be compared as well. The message rounds to
        // a tenth of a percent: a share of 0.0234 gives 23, shown as 2.3.
        EXPECT_LE(share, BrowserAllowedShare)
            << cases[i].name << ": " << std::lround(share * 1000) / 10.0
            << " % of its pixels differ from the browser's";
    }
}
