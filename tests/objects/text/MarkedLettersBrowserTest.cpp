// Vietnamese in every style of the faces that lack its marks (Arial and
// Times New Roman, drawn in the Liberation faces), typed precomposed and as
// letters and combining marks: published and opened in headless Chromium,
// each letter shows with its marks in the face, weight and slant the
// browser gives the whole letter, as the canvas draws it.

#include "objects/text/WebTextTestSupport.h"
#include "objects/images/ImageTestSupport.h"

#include "platform/TextMeasurer.h"

#include "support/BrowserPageShot.h"
#include "support/HeadlessBrowser.h"
#include "support/PixelProbe.h"

#include <glib.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace text_test;

namespace
{
const wchar_t* const MarkedWords = L"Ti\u1ebfng Vi\u1ec7t c\u00f3 d\u1ea5u: \u1ed5 \u1ed1 \u1ed3 \u1edf \u1ee3 \u1eef "
                                   L"\u1eb5 \u1eadu, ng\u01b0\u1eddi \u0111\u1ecdc s\u00e1ch c\u1ea3 ng\u00e0y.";
// Each of these letters carries two marks, so each splits into three code points, a base letter
// and two combining marks: eighteen in all.
const wchar_t* const SixLetters = L"\u1ed5\u1ee3\u1eef\u1eb5\u1ead\u1ec7";

// The text as typed in letters and combining marks.
wxString Decomposed(const wxString& text)
{
    // The buffer has a name so that its bytes outlive the call below; the length passed there
    // counts bytes, not letters.
    const wxScopedCharBuffer utf8 = text.utf8_str();
    // Canonical decomposition turns U+1EBF into e, U+0302 and U+0301. The crossed d, U+0111, has
    // no decomposition and stays one code point even in the decomposed cases.
    gchar* split = g_utf8_normalize(utf8.data(), static_cast<gssize>(utf8.length()), G_NORMALIZE_NFD);
    // The result is copied into the wxString before the buffer, which GLib allocated and the
    // caller owns, is given back with g_free.
    const wxString result = wxString::FromUTF8(split);
    g_free(split);
    return result;
}
} // namespace

TEST(MarkedLettersBrowser, LettersKeepTheirMarksInEveryStyle)
{
    REQUIRE_TEXT_BROWSER();
    EnsureImageHandlers();
    ImagePublishScope scope;
    ASSERT_TRUE(scope.HasApp());
    ScratchFolder out{"orvelle-marked-letters"};

    const struct
    {
        const char* name;
        const char* family;
        bool bold;
        bool italic;
        // True sends the words through Decomposed; false leaves them precomposed, as the literals
        // are written.
        bool decomposed;
        int points;
        const wchar_t* words;
    } cases[] = {
        {"decomposed regular Arial", "Arial", false, false, true, 12, MarkedWords},
        {"decomposed bold Arial", "Arial", true, false, true, 12, MarkedWords},
        {"decomposed italic Arial", "Arial", false, true, true, 12, MarkedWords},
        {"decomposed bold italic Arial", "Arial", true, true, true, 12, MarkedWords},
        {"precomposed bold Arial", "Arial", true, false, false, 12, MarkedWords},
        {"precomposed bold italic Arial", "Arial", true, true, false, 12, MarkedWords},
        {"decomposed regular Times New Roman", "Times New Roman", false, false, true, 12, MarkedWords},
        {"decomposed bold Times New Roman", "Times New Roman", true, false, true, 12, MarkedWords},
        {"decomposed italic Times New Roman", "Times New Roman", false, true, true, 12, MarkedWords},
        {"precomposed bold italic Times New Roman", "Times New Roman", true, true, false, 12, MarkedWords},
        {"six letters at 36 pt bold", "Arial", true, false, true, 36, SixLetters},
        {"six letters at 36 pt bold italic", "Arial", true, true, false, 36, SixLetters},
        {"six letters at 36 pt italic Times New Roman", "Times New Roman", false, true, true, 36, SixLetters},
        {"decomposed bold DejaVu Sans", "DejaVu Sans", true, false, true, 12, MarkedWords},
    };
    TextOnPage site(wxRect(0, 0, 10, 10));
    site.page->Page.BackgroundColor = *wxWHITE;
    CTextMeasurer measurer;
    ASSERT_TRUE(measurer.IsOk());
    TextColumns columns(330, 3, 20);
    std::vector<CWebText*> texts;
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        const auto& c = cases[i];
        CWebText* text = site.ForCase(i);
        text->Name = wxString::Format("Marked%zu", i);
        text->BorderWidth = 0;
        text->BorderStyle = 0;
        text->m_overflow = 1;
        wxRichTextAttr runs = Plain();
        runs.SetFontFaceName(c.family);
        runs.SetFontSize(c.points);
        // Weight and slant are set independently, so a bold italic case gets both; a regular one
        // keeps what Plain gives.
        if (c.bold)
            runs.SetFontWeight(wxFONTWEIGHT_BOLD);
        if (c.italic)
            runs.SetFontStyle(wxFONTSTYLE_ITALIC);
        // Set only after family, size, weight and slant are chosen, so that the base style and the
        // run agree in all four.
        text->Buffer().SetBasicStyle(runs);
        const wxString words(c.words);
        // The words go in as a single run, so no change of run falls between a letter and its
        // combining marks.
        AddParagraph(text->Buffer(), {{c.decomposed ? Decomposed(words) : words, runs}});
        columns.Place(text, measurer.GetDC());
        texts.push_back(text);
    }
    const wxSize pageSize = columns.PageSize();
    // Checked before the browser is used: a page taller than this would not be wholly in the
    // screenshot. More or larger cases add to the height.
    ASSERT_LE(pageSize.y, 1400) << "the page must fit the browser's window";

    HeadlessBrowser browser;
    wxImage canvas;
    wxImage shown;
    // Both images are filled here. The wrapper stops the test if the helper fails fatally, since
    // such a failure by itself would leave only the helper.
    ASSERT_NO_FATAL_FAILURE(DrawAndShowTexts(site, texts, out, pageSize, browser, canvas, shown));
    const bool kept = KeepPicturesToLookAt(canvas, shown, "marked");
    // The same index picks the case and its text, as they were added in step; each text is
    // compared over its own rectangle alone.
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        const double share = SharedWithBrowser(canvas, shown, texts[i]->Rect, kept, cases[i].name);
        EXPECT_LE(share, BrowserAllowedShare)
            << cases[i].name << ": " << std::lround(share * 1000) / 10.0
            << " % of its pixels differ from the browser's";
    }
}
