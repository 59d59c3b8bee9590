// Text in capitals (German, Latin-1 and Greek letters): the capitals the
// program sets are those of the browser's "text-transform: uppercase", and
// a text with the Capitals effect, published and opened in headless
// Chromium, shows them where the canvas draws them, in both layout modes.

#include "objects/text/WebTextTestSupport.h"
#include "objects/images/ImageTestSupport.h"

#include "platform/TextCase.h"
#include "support/BrowserPageShot.h"
#include "support/HeadlessBrowser.h"
#include "support/PixelProbe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <fstream>
#include <string>
#include <vector>

using namespace text_test;

namespace
{
const char* const CapitalSamples[] = {
    "Die Straße über die Brücke, größer und süß",
    "çà et là, où l'âme naïve œuvre; ÿ ñ ø å æ ð þ",
    "γράμματα και λόγος, ΐ ΰ ᾳ",
    "ﬁnal ﬂow ŉ ǆ",
};

// How the browser's "text-transform: uppercase" shows the text, asked in
// the page open in it; white space left out when apart is false.
std::string BrowserCapitals(HeadlessBrowser& browser, const wxString& text, bool apart = true)
{
    return browser
        .Evaluate("(function () { var d = document.createElement('div');"
                  " d.style.textTransform = 'uppercase'; d.textContent = " +
                  ScriptString(text) +
                  "; document.body.appendChild(d); var shown = d.innerText; d.remove();"
                  " return shown.replace(/[\\s\\u00a0]+/g, '" +
                  std::string(apart ? " " : "") + "').trim(); })()")
        .AsString();
}
} // namespace

TEST(CapitalsBrowser, CapitalsAreTheBrowsersAndStandWhereTheCanvasDrawsThem)
{
    REQUIRE_TEXT_BROWSER();
    EnsureImageHandlers();
    ImagePublishScope scope;
    ASSERT_TRUE(scope.HasApp());
    ScratchFolder out{"orvelle-capitals"};

    wxRichTextAttr capitals = Plain();
    capitals.SetTextEffects(wxTEXT_ATTR_EFFECT_CAPITALS);
    capitals.SetTextEffectFlags(wxTEXT_ATTR_EFFECT_CAPITALS);
    wxRichTextAttr boldCapitals = capitals;
    boldCapitals.SetFontWeight(wxFONTWEIGHT_BOLD);

    // One text a mode, each sample a paragraph, narrow enough to wrap.
    TextOnPage site(wxRect(10, 10, 260, 220));
    std::vector<CWebText*> texts{site.text, site.Add(wxRect(300, 10, 260, 220))};
    for (size_t i = 0; i < texts.size(); ++i)
    {
        CWebText* text = texts[i];
        text->m_compatibility = static_cast<int>(i);
        for (const char* sample : CapitalSamples)
        {
            const wxString words = wxString::FromUTF8(sample);
            const size_t half = words.find(' ', words.length() / 2);
            AddParagraph(text->Buffer(), {{words.Left(half), capitals}, {words.Mid(half), boldCapitals}});
        }
        text->Layout();
    }
    HeadlessBrowser browser;
    wxImage canvas;
    wxImage shown;
    ASSERT_NO_FATAL_FAILURE(DrawAndShowTexts(site, texts, out, wxSize(600, 260), browser, canvas, shown));
    const bool kept = KeepPicturesToLookAt(canvas, shown, "capitals");

    // The program's capitals are the browser's.
    for (const char* sample : CapitalSamples)
    {
        const wxString words = wxString::FromUTF8(sample);
        EXPECT_EQ(CTextCase::Upper(words).utf8_string(), BrowserCapitals(browser, words)) << sample;
    }
    // The page shows them: its text in capitals as the browser sets them
    // (its lines and paragraphs apart, without white space).
    for (size_t i = 0; i < texts.size(); ++i)
    {
        SCOPED_TRACE(i == 0 ? "default" : "optimize");
        const std::string box = "document.getElementById('zv_" + texts[i]->Name.ToStdString() + "')";
        const std::string published =
            browser.Evaluate(box + ".textContent.replace(/[\\s\\u00a0]+/g, '')").AsString();
        wxString original;
        for (const char* sample : CapitalSamples)
            original << (original.empty() ? "" : " ") << wxString::FromUTF8(sample);
        EXPECT_EQ(published, BrowserCapitals(browser, original, false));
        const double share = SharedWithBrowser(canvas, shown, texts[i]->Rect, kept, "capitals " + std::to_string(i));
        EXPECT_LE(share, BrowserAllowedShare)
            << std::lround(share * 1000) / 10.0 << " % of the text's pixels differ from the browser's";
    }
}
