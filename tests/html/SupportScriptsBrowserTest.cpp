/*
 * Runs the stored jQuery plug-ins (validation, sticky layers, slide shows, news viewer) and the
 * generated shared page functions in headless Chromium and checks what the page ends up showing.
 * The fixture writes the support files and three pictures to a scratch folder, then starts the
 * browser. A test either calls Open, which writes a page into that folder and loads it through a
 * file URL, or serves the same stored files from a local HTTP server when the page has to fetch
 * feeds. From there the C++ side works through m_browser: it evaluates JavaScript, sends input and
 * polls with WaitFor where the page changes over time. All tests but the feed-markup one end by
 * expecting Problems() to be empty, so errors recorded on the way fail them too.
 */
#include "html/HtmlGenerator.h"
#include "html/SharedPageFunctions.h"
#include "html/SupportFileCatalog.h"
#include "objects/forms/WebEditbox.h"
#include "support/HeadlessBrowser.h"
#include "support/LocalHttpServer.h"
#include "support/ScratchEnvironment.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{
// These names become file names in Open: "blind" turns into jquery.effects.blind.min.js. A name
// without a stored file of that name would make the page ask for a script that is not in the
// folder.
const char* const kScriptPageEffects[] = {"blind", "bounce", "clip", "drop", "explode", "fade", "fold",
                                          "highlight", "pulsate", "scale", "shake", "slide", "transfer"};

// A page in a scratch folder beside the stored support files it loads, run
// in headless Chromium.
class SupportScriptsBrowser : public ::testing::Test
{
protected:
    // A skip or a fatal failure in SetUp keeps GoogleTest from running the test body, so the tests
    // can use m_browser without checking that it started.
    void SetUp() override
    {
        // Checked before anything is written, so a machine without the browser reports the tests
        // as skipped rather than failed.
        if (HeadlessBrowser::FindProgram().empty())
            GTEST_SKIP() << "Chromium is not installed (Debian: chromium); scripts/setup installs it";
        size_t count = 0;
        // The call fills in count, which bounds the loop below; the array carries no end mark that
        // the loop would look for.
        const CSupportFileCatalog::StoredFile* files = CSupportFileCatalog::GetStoredFiles(count);
        // Binary mode and the explicit size keep the bytes as stored, zero bytes included. The
        // temporary stream closes at the end of the statement, so the file is complete before the
        // browser can ask for it.
        for (size_t i = 0; i < count; ++i)
            std::ofstream(m_folder / files[i].name, std::ios::binary)
                .write(reinterpret_cast<const char*>(files[i].data), static_cast<std::streamsize>(files[i].size));
        // Slides: 40 x 30 pictures of one colour each.
        const char* colours[] = {"red", "green", "blue"};
        // The names slide0.svg to slide2.svg are written out again in the tests' markup, so a
        // change here has to be made there as well.
        for (int i = 0; i < 3; ++i)
            std::ofstream(m_folder / ("slide" + std::to_string(i) + ".svg"))
                << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"30\"><rect width=\"40\" "
                   "height=\"30\" fill=\"" << colours[i] << "\"/></svg>";
        // Tests that depend on the window's size read it from the page with $(window).width() and
        // height() instead of assuming these two numbers.
        ASSERT_TRUE(m_browser.Start(800, 600)) << m_browser.Error();
    }

    // Opens a page whose head loads jQuery, the effect files and the given
    // support files, with the body and the document-ready script given.
    void Open(const std::vector<std::string>& files, const std::string& body, const std::string& ready,
              const std::string& head = std::string())
    {
        // Script tags run in the order they are written: jQuery first, then the effects core, then
        // the single effects and last the support files, which need $ to be there when they attach
        // themselves to it.
        std::string page = "<!doctype html>\n<html><head><meta charset=\"utf-8\">\n"
                           "<script type=\"text/javascript\" src=\"jquery-1.7.2.min.js\"></script>\n"
                           "<script type=\"text/javascript\" src=\"jquery.effects.core.min.js\"></script>\n";
        for (const char* effect : kScriptPageEffects)
            page += std::string("<script type=\"text/javascript\" src=\"jquery.effects.") + effect +
                    ".min.js\"></script>\n";
        for (const std::string& file : files)
        {
            // The length test comes first because size() - 4 would wrap round for a shorter name.
            // For "zv.validation.css", 17 characters long, the comparison starts at 13 and finds
            // ".css", so the file becomes a style sheet link; other names become script tags.
            if (file.size() > 4 && file.compare(file.size() - 4, 4, ".css") == 0)
                page += "<link rel=\"stylesheet\" href=\"" + file + "\" type=\"text/css\">\n";
            else
                page += "<script type=\"text/javascript\" src=\"" + file + "\"></script>\n";
        }
        // The extra head text comes before the ready script, so functions it defines at the top
        // level exist when the ready handler runs. The zero margin removes the browser's default
        // one, which would shift elements in normal flow away from the corner.
        page += head + "<script type=\"text/javascript\">\n$(document).ready(function()\n{\n" + ready +
                "\n});\n</script>\n</head>\n<body style=\"margin:0\">\n" + body + "\n</body></html>\n";
        // The stream is a temporary, so the page is flushed and closed before the next statement
        // navigates to it. A second Open in the same test would overwrite this page.
        std::ofstream(m_folder / "page.html") << page;
        // ASSERT_TRUE returns from the function it stands in, without a value, so Open has to stay
        // a void function.
        ASSERT_TRUE(m_browser.Navigate("file://" + (m_folder / "page.html").string())) << m_browser.Error();
    }

    // Index of the only visible slide of the show, -1 while several show.
    std::string ShownSlide(const std::string& show)
    {
        // What comes back is JavaScript source, not an index: the caller passes it to Evaluate. A
        // slide counts as shown by its display property alone, so opacity and stacking play no
        // part, and the result is -1 also when no slide shows.
        return "(function(){var v=$('" + show + " img').filter(function(){return $(this).css('display')!='none';});"
               "return v.length==1 ? $('" + show + " img').index(v[0]) : -1;})()";
    }

    // Declared before the browser and therefore destroyed after it, so the folder object outlives
    // the browser that loads pages from it.
    ScratchFolder m_folder{"orvelle-scripts"};
    HeadlessBrowser m_browser;
};
}

// Takes seven fields through the plug-in from the outside in: the state right after attaching,
// then real focus and blur, then single checks through $.validate.check, and last the whole form
// through $.validate.form.
TEST_F(SupportScriptsBrowser, ValidationBubblesHintCheckAndBlockTheForm)
{
    // The fields stand at fixed places because the bubble's position is checked against them: the
    // mail field has left 100, top 200 and width 150. The calls also differ in their effect, so
    // that "none", "slide" and "fade" are each used.
    Open({"zv.validation.js", "zv.validation.css"},
         "<form id=\"form\">"
         "<input id=\"mail\" type=\"text\" title=\"Your address\" style=\"position:absolute;left:100px;top:200px;width:150px\">"
         "<input id=\"code\" type=\"text\" title=\"\" style=\"position:absolute;left:100px;top:300px;width:150px\">"
         "<input id=\"pass\" type=\"text\" style=\"position:absolute;left:100px;top:400px\">"
         "<input id=\"again\" type=\"text\" style=\"position:absolute;left:100px;top:450px\">"
         "<input id=\"age\" type=\"text\" style=\"position:absolute;left:400px;top:200px\">"
         "<select id=\"choice\"><option>Pick one</option><option>A</option></select>"
         "<input id=\"free\" type=\"text\" style=\"position:absolute;left:400px;top:300px\">"
         "</form>",
         "$('#mail').validate({type:'email', error_text:'Bad address', effect:'none', color_error:'#FF0000'});\n"
         "$('#code').validate({type:'alphanumeric', length_min:'2', length_max:'4', effect:'slide'});\n"
         "$('#pass').validate({type:'text', effect:'fade'});\n"
         "$('#again').validate({type:'text', match_id:'pass', match_text:'Passwords differ', effect:'none'});\n"
         "$('#age').validate({type:'number', value_min:'18', expr_min:'>=', value_max:'99', expr_max:'<=', effect:'none'});\n"
         "$('#choice').validate({type:'select', disallowfirstchoice:true, effect:'none'});\n"
         "$('#free').validate({type:'text', required:false, effect:'none'});");
    HeadlessBrowser& b = m_browser;

    // Attached: hidden bubbles with the hint text, titles moved into them.
    EXPECT_EQ(b.Evaluate("$('#mail_bubble .bubbleContent').text()").AsString(), "Your address");
    // This field has an empty title, so the bubble falls back to the plug-in's own hint text.
    EXPECT_EQ(b.Evaluate("$('#code_bubble .bubbleContent').text()").AsString(), "Enter a value");
    // jQuery's attr gives undefined for an attribute that is not there. An empty title would give
    // an empty string and fail here.
    EXPECT_TRUE(b.Evaluate("$('#mail').attr('title') === undefined").AsBool());
    EXPECT_EQ(b.Evaluate("$('#mail_bubble').css('display')").AsString(), "none");
    EXPECT_EQ(b.Evaluate("$('#mail_bubble .bubbleArrow div').length").AsInt(), 10);
    EXPECT_EQ(b.Evaluate("$('#mail_bubble').css('position')").AsString(), "absolute");
    EXPECT_EQ(b.Evaluate("$('#mail_bubble').css('z-index')").AsString(), "5000");
    // Top right of the field: left + width - 27, above it.
    EXPECT_EQ(b.Evaluate("$('#mail_bubble').css('left')").AsString(), "223px");   // 100 + 150 - 27
    // Top plus outer height is the bubble's lower edge; it has to lie above 200, the top of the
    // mail field.
    EXPECT_LT(b.Evaluate("parseFloat($('#mail_bubble').css('top')) + $('#mail_bubble').outerHeight()").AsNumber(),
              200);

    // Focus shows the hint; a bad value shows the error on blur.
    ASSERT_TRUE(b.ClickElement("#mail"));
    // Polled rather than read once, because showing the bubble follows from the focus event and
    // need not be finished when the click returns.
    EXPECT_TRUE(b.WaitFor("$('#mail_bubble').is(':visible')", 1000));
    b.Type("not an address");
    // Tab moves the focus off the field, and that blur is what starts the check of the typed
    // value.
    b.PressKey("Tab");
    EXPECT_TRUE(b.WaitFor("$('#mail_bubble .bubbleContent').text() == 'Bad address'", 1000));
    // The browser reports computed colours in rgb form, so the color_error option '#FF0000' comes
    // back as rgb(255, 0, 0).
    EXPECT_EQ(b.Evaluate("$('#mail_bubble .bubbleContent').css('background-color')").AsString(), "rgb(255, 0, 0)");
    EXPECT_TRUE(b.Evaluate("$('#mail_bubble').is(':visible')").AsBool());

    // A good value hides the bubble and brings the hint back.
    ASSERT_TRUE(b.ClickElement("#mail"));
    // Emptied by script, since the bad text is still in the field and the typed address would
    // otherwise be added to it.
    b.Evaluate("$('#mail').val('')");
    b.Type("ann@example.org");
    b.PressKey("Tab");
    EXPECT_TRUE(b.WaitFor("!$('#mail_bubble').is(':visible')", 1000));
    // The error had replaced the content of the same bubble, so finding the first text again shows
    // that the plug-in kept the hint and put it back.
    EXPECT_EQ(b.Evaluate("$('#mail_bubble .bubbleContent').text()").AsString(), "Your address");

    // Single checks, a table of cases.
    struct Check
    {
        // The id of the field without the "#". It and the value are pasted between single quotes
        // in the script, so neither may hold a quote or a backslash.
        const char* field;
        const char* value;
        bool passes;
    };
    // The age limits 18 and 99 both include their ends, so "18" passes while "17" and "100" fail.
    // "60-20" would be 40 and in range if it were worked out, so its refusal shows that entries
    // are not evaluated. For code the length of 2 to 4 decides: "x" is too short, "12345" too
    // long, and "%%" passes with the options given. Of the empty entries only the one in free
    // passes, which has required set to false.
    const Check checks[] = {
        {"mail", "a@b.co", true},         {"mail", "a@b", false},          {"mail", "", false},
        {"code", "%%", true},             {"code", "x", false},            {"code", "12345", false},
        {"age", "18", true},              {"age", "17", false},            {"age", "100", false},
        {"age", "50+50", false},          {"age", "60-20", false},         {"age", "1e3", false},
        {"age", "18.5", true},            {"age", "17.9", false},          {"age", "+20", true},
        {"free", "", true},               {"pass", "", false},
    };
    for (const Check& check : checks)
    {
        // Names the field and value in a failure message, since the lines that fail are the same
        // for the whole table.
        SCOPED_TRACE(std::string(check.field) + " = " + check.value);
        b.Evaluate(std::string("$('#") + check.field + "').val('" + check.value + "')");
        // The function takes the DOM element itself, not a jQuery object, and answers with the
        // result of the check.
        EXPECT_EQ(b.Evaluate(std::string("$.validate.check(document.getElementById('") + check.field + "'))").AsBool(),
                  check.passes);
    }

    // The form: a select left at its first choice and a confirmation that
    // differs both fail, and every failing field shows its error.
    b.Evaluate("$('#mail').val('a@b.co'); $('#code').val('ab'); $('#age').val('30'); $('#free').val('');"
               "$('#pass').val('secret'); $('#again').val('other'); $('#choice')[0].selectedIndex = 1;");
    // The confirmation is the one wrong entry at this point: the other six fields hold values that
    // pass, with the select at its second choice.
    EXPECT_FALSE(b.Evaluate("$.validate.form(document.getElementById('form'))").AsBool());
    EXPECT_EQ(b.Evaluate("$('#again_bubble .bubbleContent').text()").AsString(), "Passwords differ");
    b.Evaluate("$('#again').val('secret')");
    // Nothing but the confirmation changed since the refusal above, so passing now ties that
    // refusal to match_id.
    EXPECT_TRUE(b.Evaluate("$.validate.form(document.getElementById('form'))").AsBool());
    // Index 0 is "Pick one", which disallowfirstchoice refuses even though an option is selected.
    b.Evaluate("$('#choice')[0].selectedIndex = 0");
    EXPECT_FALSE(b.Evaluate("$.validate.form(document.getElementById('form'))").AsBool());
    b.Wait(600);   // let the slide and fade effects run
    EXPECT_EQ(b.Problems(), "");
}

// A number field as the edit box publishes it, once with the form's classic
// check and once with the real-time plug-in: both take and refuse the same
// entries, decimals included.
TEST_F(SupportScriptsBrowser, NumberFieldSameRuleInBothModes)
{
    // One object is published twice with nothing but validationMode changed in between, so both
    // scripts come from the same limits and a difference in their answers lies in the checks
    // themselves.
    CWebEditbox field(wxRect(0, 0, 100, 20));
    field.Name = "amount";
    field.dataType = 2;
    field.required = true;
    field.numberCompare1 = 4;   // >=
    field.numberValue1 = "1.5";
    field.numberCompare2 = 3;   // <=
    field.numberValue2 = "10";
    // Mode 0 is read through GetValidateHTML and mode 1 through GetDocumentReadyScript, so the
    // mode has to be set before the matching call.
    field.validationMode = 0;
    const std::string classic = field.GetValidateHTML().ToStdString();
    field.validationMode = 1;
    const std::string realTime = field.GetDocumentReadyScript().ToStdString();
    // An empty classic part would leave classicCheck with nothing but "return true", and an empty
    // ready script would attach no plug-in to the field. Stopping here gives a clearer failure
    // than the table would.
    ASSERT_FALSE(classic.empty());
    ASSERT_FALSE(realTime.empty());
    // The published classic check is a fragment, so the page wraps it in a function that supplies
    // theForm and regexp and returns true when the fragment has not returned before. The emptied
    // alert keeps a message from opening a dialog, which would hold the script until somebody
    // closed it.
    Open({"zv.validation.js", "zv.validation.css"},
         "<form id=\"form\" name=\"form\"><input id=\"amount\" name=\"amount\" type=\"text\"></form>",
         realTime,
         "<script type=\"text/javascript\">\nwindow.alert = function() {};\n"
         "function classicCheck(theForm)\n{\n   var regexp;\n" + classic + "   return true;\n}\n</script>\n");
    HeadlessBrowser& b = m_browser;
    // Both limits belong to the range: "1.5" and "10" pass, "1.4" and "10.01" fall just outside.
    // "1+2" would be 3 and in range if it were worked out, so it has to be refused as text. "1,5"
    // shows that a comma is not taken as the decimal sign, and the empty entry fails because the
    // field is required.
    const struct
    {
        const char* value;
        bool passes;
    } entries[] = {
        {"2", true},   {"1.5", true},  {"2.75", true},  {"+3", true},   {"10", true},    {".5", false},
        {"1.4", false}, {"10.01", false}, {"-2", false}, {"abc", false}, {"1+2", false}, {"1e3", false},
        {"1,5", false}, {"", false},
    };
    // The value is set once and then read by both checks, so they judge the same entry.
    for (const auto& entry : entries)
    {
        SCOPED_TRACE(std::string("value '") + entry.value + "'");
        b.Evaluate(std::string("$('#amount').val('") + entry.value + "')");
        EXPECT_EQ(b.Evaluate("classicCheck(document.getElementById('form'))").AsBool(), entry.passes);
        EXPECT_EQ(b.Evaluate("$.validate.check(document.getElementById('amount'))").AsBool(), entry.passes);
    }
    EXPECT_EQ(b.Problems(), "");
}

// Covers three kinds of layer: held by the browser itself, gliding with a delay, and centred along
// an edge. The tall first block gives the page the height it needs to scroll.
TEST_F(SupportScriptsBrowser, StickyLayerStaysAtItsPlaceOfTheWindow)
{
    // The two numbers of position are distances from the edges the orientation names: [20, 30]
    // with orientation 2 means 20 from the right and 30 from the top, [10, 15] with orientation 3
    // means 10 from the right and 15 from the bottom.
    Open({"zv.stickylayer.js"},
         "<div style=\"height:4000px;width:10px\"></div>"
         "<div id=\"fixed\" style=\"position:absolute;left:5px;top:5px;width:100px;height:40px\"></div>"
         "<div id=\"glide\" style=\"position:absolute;left:5px;top:5px;width:60px;height:20px\"></div>"
         "<div id=\"centre\" style=\"position:absolute;width:200px;height:100px\"></div>",
         "$('#fixed').stickylayer({orientation: 2, position: [20, 30], delay: 0});\n"
         "$('#glide').stickylayer({orientation: 3, position: [10, 15], delay: 800});\n"
         "$('#centre').stickylayer({orientation: 6, position: [0, 0], delay: 0});");
    HeadlessBrowser& b = m_browser;
    // Without a delay a corner layer becomes "fixed" and the browser holds it during scrolling.
    // The delayed one stays "absolute", so it moves through the page when its left and top change.
    EXPECT_EQ(b.Evaluate("$('#fixed').css('position')").AsString(), "fixed");
    EXPECT_EQ(b.Evaluate("$('#glide').css('position')").AsString(), "absolute");
    // jQuery measures the window without its scroll bars, which is the area the layers are placed
    // in, so the expected places are worked out from these values.
    const int width = b.Evaluate("$(window).width()").AsInt();
    const int height = b.Evaluate("$(window).height()").AsInt();

    HeadlessBrowser::Box fixed = b.BoxOf("#fixed");
    EXPECT_EQ(fixed.left + fixed.width, width - 20);
    EXPECT_EQ(fixed.top, 30);
    // Orientation 6: right edge, centred vertically.
    HeadlessBrowser::Box centre = b.BoxOf("#centre");
    EXPECT_EQ(centre.left, width - 200);
    EXPECT_EQ(centre.top, (height - 100) / 2);
    // Polled because this layer needs time to arrive. With a window of 800 x 600 its place would
    // be left 800 - 60 - 10 = 730 and top 600 - 20 - 15 = 565.
    EXPECT_TRUE(b.WaitFor("$('#glide').offset().left == " + std::to_string(width - 60 - 10) +
                          " && $('#glide').offset().top == " + std::to_string(height - 20 - 15), 4000));

    b.ScrollTo(0, 1000);
    // Measured again, as the earlier box is a copy from before the scroll. The box is given in
    // page coordinates, so a layer that keeps its place in the window moves down by the 1000
    // scrolled.
    fixed = b.BoxOf("#fixed");
    EXPECT_EQ(fixed.top, 1000 + 30);
    EXPECT_EQ(fixed.left + fixed.width, width - 20);
    // The delayed one glides to its new place.
    b.Wait(50);
    // Soon after the scroll the layer must still be above its goal; a layer that jumped there at
    // once would already have reached it and would fail.
    EXPECT_LT(b.BoxOf("#glide").top, 1000 + height - 20 - 15);
    // With a window height of 600 the goal is 1000 + 600 - 20 - 15 = 1565.
    EXPECT_TRUE(b.WaitFor("$('#glide').offset().top == " + std::to_string(1000 + height - 20 - 15), 4000));
    EXPECT_TRUE(b.WaitFor("$('#centre').offset().top == " + std::to_string(1000 + (height - 100) / 2), 1000));
    EXPECT_EQ(b.Problems(), "");
}

// Runs three shows side by side: one without an effect whose order is recorded, one with interval
// 0 that has to stay as it is, and one that uses the slide effect.
TEST_F(SupportScriptsBrowser, SlideShowAdvancesInOrderAndStopsOnRequest)
{
    // The recorder at the end looks every 10 ms, far more often than the 150 ms between slides. It
    // notes an index when exactly one slide is visible and the index differs from the last one
    // noted, so the moments with several slides in view leave no trace.
    Open({"zv.slideshow.js"},
         "<div id=\"show\" style=\"position:absolute;left:0;top:0;width:40px;height:30px;overflow:hidden\">"
         "<img src=\"slide0.svg\"><img src=\"slide1.svg\"><img src=\"slide2.svg\"></div>"
         "<div id=\"still\" style=\"position:absolute;left:100px;top:0;width:40px;height:30px\">"
         "<img src=\"slide0.svg\"><img src=\"slide1.svg\"></div>"
         "<div id=\"fx\" style=\"position:absolute;left:200px;top:0;width:40px;height:30px\">"
         "<img src=\"slide0.svg\"><img src=\"slide1.svg\"><img src=\"slide2.svg\"></div>",
         "window.shown = [];\n"
         "$('#show').slideshow({effect: 'none', interval: 150, current: 0, last: 0});\n"
         "$('#still').slideshow({effect: 'fade', interval: 0});\n"
         "$('#fx').slideshow({effect: 'slide', direction: 'left', effectlength: 60, interval: 120});\n"
         "setInterval(function(){ var v = $('#show img').filter(function(){ return $(this).css('display') != 'none'; });"
         " if (v.length == 1) { var i = $('#show img').index(v[0]); if (window.shown[window.shown.length - 1] !== i)"
         " window.shown.push(i); } }, 10);");
    HeadlessBrowser& b = m_browser;

    // Stacked, the first slide in front.
    EXPECT_EQ(b.Evaluate("$('#show img').eq(0).css('z-index')").AsString(), "3");
    // The stacking order counts down from the number of slides: with three slides the first has 3
    // and the last has 1.
    EXPECT_EQ(b.Evaluate("$('#show img').eq(2).css('z-index')").AsString(), "1");
    EXPECT_EQ(b.Evaluate("$('#show img').eq(1).css('position')").AsString(), "absolute");

    // Five entries mean four changes, about 600 ms at this interval; the limit leaves room for a
    // slow machine, and the message prints what was recorded.
    ASSERT_TRUE(b.WaitFor("window.shown.length >= 5", 3000)) << b.Evaluate("window.shown").Write();
    // The fourth entry is 0 again, so the show has wrapped round after its last slide. The slice
    // is needed because more entries may have been added by now.
    EXPECT_EQ(b.Evaluate("window.shown.slice(0, 5)").Write(), "[0,1,2,0,1]");

    // "nextimage" shows the next slide and stops the automatic advance.
    b.Evaluate("$('#show').slideshow('nextimage')");
    // Kept as text so that it can be compared with a later reading as it is; std::stoi turns it
    // back into a number further down.
    const std::string after = b.Evaluate(ShownSlide("#show")).Write();
    // More than three intervals of 150 ms, so a show that still advanced by itself would have
    // changed in this time.
    b.Wait(500);
    EXPECT_EQ(b.Evaluate(ShownSlide("#show")).Write(), after);
    // The stop is kept in the show's state as interval 0, the same value that keeps the second
    // show still from the start.
    EXPECT_EQ(b.Evaluate("$('#show').data('state').interval").AsInt(), 0);
    b.Evaluate("$('#show').slideshow('previmage')");
    // One step back among three slides, written as plus two so that the result never becomes
    // negative: from 0 it gives 2, from 1 it gives 0.
    EXPECT_EQ(b.Evaluate(ShownSlide("#show")).AsInt(), (std::stoi(after) + 2) % 3);

    // Interval 0: never changes by itself.
    EXPECT_EQ(b.Evaluate("$('#still img:visible').length").AsInt(), 2);
    // The options of this show name no current, and its state holds 1. With interval 0 that value
    // has to stay, and both pictures remain displayed in their stack.
    EXPECT_EQ(b.Evaluate("$('#still').data('state').current").AsInt(), 1);

    // The jQuery UI slide effect runs and moves on.
    EXPECT_TRUE(b.WaitFor("$('#fx').data('state').current == 0", 2000));
    EXPECT_EQ(b.Problems(), "");
}

// With a single slide there is no other index to draw, so a search that repeats until it finds a
// different one would never end and the page would stop answering.
TEST_F(SupportScriptsBrowser, RandomShowOfOneSlideDoesNotHang)
{
    Open({"zv.slideshow.js"},
         "<div id=\"one\"><img src=\"slide0.svg\"></div>",
         "$('#one').slideshow({effect: 'none', type: 'random', interval: 30});");
    // Long enough for six turns of the 30 ms interval, so the random choice has been made several
    // times before the page is asked again.
    m_browser.Wait(200);
    EXPECT_EQ(m_browser.Evaluate("$('#one img:visible').length").AsInt(), 1);
    EXPECT_EQ(m_browser.Problems(), "");
}

// Checks the list that the viewer builds from items given in the page, then calls its date
// formatter directly with a table of formats.
TEST_F(SupportScriptsBrowser, NewsViewerFormatsDatesAndPaginates)
{
    // An item is an array of link, title, date and text. Three items at two per page give two
    // pages, the second with one headline.
    Open({"zv.newsviewer.js"},
         "<div id=\"news\" style=\"width:300px;height:200px\"></div>",
         "$('#news').newsviewer({mode: 'paginate', numPerPage: 2, dateFormat: 'dd/mm/yy', param: ["
         "['https://example.com/1', 'One', '2013/05/07', 'first'],"
         "['https://example.com/2', 'Two', '2013/05/08', 'second'],"
         "['https://example.com/3', 'Three', '2013/05/09', 'third']]});");
    HeadlessBrowser& b = m_browser;
    // Headlines of the other page are in the document too; paging hides them, which is why the
    // visible ones are counted separately below.
    EXPECT_EQ(b.Evaluate("$('#news .headline').length").AsInt(), 3);
    // The item's date is read as year, month, day, and "yy" in the format writes the year with
    // four digits.
    EXPECT_EQ(b.Evaluate("$('#news .headline:first .publication-date').text()").AsString(), "07/05/2013");
    EXPECT_EQ(b.Evaluate("$('#news .headline:first h4 a').attr('href')").AsString(), "https://example.com/1");
    EXPECT_EQ(b.Evaluate("$('#news .pager span.page-number').length").AsInt(), 2);
    EXPECT_EQ(b.Evaluate("$('#news .headline:visible').length").AsInt(), 2);
    ASSERT_TRUE(b.ClickElement("#news .pager span:nth-child(2)"));
    EXPECT_EQ(b.Evaluate("$('#news .headline:visible .summary').text()").AsString(), "third");
    // eq counts from 0 and nth-child from 1, so eq(1) is the same entry that was clicked.
    EXPECT_TRUE(b.Evaluate("$('#news .pager span').eq(1).hasClass('active')").AsBool());

    struct DateCase
    {
        const char* format;
        // A JavaScript expression that is pasted unquoted into the call, unlike the format, which
        // goes between quotes.
        const char* date;
        const char* expected;
    };
    // JavaScript counts months from 0, so month 4 is May. "yy" gives 2013 and "y" gives 13; "DD"
    // gives the full day name and "D" the first two letters; "nn" stands for minutes. The
    // "twitter" dates are built from the page's own clock: 90000 ms are 90 seconds, hence "about a
    // minute ago", and 3 * 86400000 ms are three days.
    const DateCase dates[] = {
        {"DD, d MM, yy", "new Date(2013, 4, 7, 9, 5, 3)", "Tuesday, 7 May, 2013"},
        {"dd/mm/yy", "new Date(2013, 4, 7, 9, 5, 3)", "07/05/2013"},
        {"d MM, y", "new Date(2013, 4, 7, 9, 5, 3)", "7 May, 13"},
        {"hh:nn:ss", "new Date(2013, 4, 7, 9, 5, 3)", "09:05:03"},
        {"D M", "new Date(2013, 4, 7)", "Tu May"},
        {"twitter", "new Date(Date.now() - 90000)", "about a minute ago"},
        {"twitter", "new Date(Date.now() - 5 * 3600000)", "about 5 hours ago"},
        {"twitter", "new Date(Date.now() - 30000)", "less than a minute ago"},
        {"twitter", "new Date(Date.now() - 3 * 86400000)", "3 days ago"},
    };
    for (const DateCase& item : dates)
        EXPECT_EQ(b.Evaluate(std::string("$.newsviewer.formatDate(") + item.date + ", '" + item.format + "')").AsString(),
                  item.expected) << item.format;
    EXPECT_EQ(b.Problems(), "");
}

// The shared page functions with the jQuery UI release the program ships:
// every show and hide effect the pages call runs without an error and ends
// in the asked state.
TEST_F(SupportScriptsBrowser, SharedFunctionsRunWithTheShippedEffects)
{
    // The flags choose which functions the generated text contains. The calls further down use
    // each of these groups, so clearing one would make its calls fail as undefined.
    CHtmlGenerator generator;
    generator.m_includeEffects = generator.m_includeJQuery = generator.m_includeWebStorage = true;
    generator.m_includeShowObject = generator.m_includeMoveObject = true;
    generator.m_includeSetStyle = generator.m_includeSetImage = true;
    wxString file;
    const std::string functions(CSharedPageFunctions::GetPageText(generator, wxString(), file).utf8_str());
    // No support files are asked for, so the page has jQuery, the effects and the generated
    // functions alone. The functions go into the head as global ones. The box is nested in a
    // container of its own, because several calls below name the container and are then checked on
    // the inner element too.
    Open({}, "<div id=\"zv_box\" style=\"position:absolute;left:0;top:0;width:50px;height:50px\">"
             "<div id=\"box\" style=\"position:absolute;left:0;top:0;width:50px;height:50px\"></div></div>"
             "<input type=\"checkbox\" id=\"keep\"><img id=\"pic\" src=\"slide0.svg\">",
         "", functions);
    HeadlessBrowser& b = m_browser;

    b.Evaluate("MoveObject('zv_box', 12, 34)");
    EXPECT_EQ(b.Evaluate("$('#zv_box').css('left') + ' ' + $('#zv_box').css('top')").AsString(), "12px 34px");
    b.Evaluate("SetStyle('box', 'highlighted'); SetImage('pic', 'slide1.svg')");
    EXPECT_EQ(b.Evaluate("document.getElementById('box').className").AsString(), "highlighted");
    EXPECT_TRUE(b.WaitFor("document.getElementById('pic').src.indexOf('slide1.svg') > 0 && "
                          "document.getElementById('pic').complete", 2000));
    // Ids that are not on the page must be passed over quietly: an exception in one of these calls
    // would be an error, and Problems() is expected to be empty at the end.
    b.Evaluate("MoveObject('nothing', 1, 1); SetStyle('nothing', 'x'); SetImage('nothing', 'x'); ShowObject('nothing', 1)");

    // The call names the container, yet the '100' has to arrive as the left of both the container
    // and the inner box, and the '80' as the inner box's width.
    b.Evaluate("Animate('zv_box', '100', '', '80', '', '50', 50)");
    EXPECT_TRUE(b.WaitFor("$('#zv_box').css('left') == '100px' && $('#box').css('left') == '100px'", 2000));
    EXPECT_EQ(b.Evaluate("$('#box').css('width')").AsString(), "80px");

    // Some names, such as "blindup" or "dropleft", have no effect file of their own and rely on
    // the page functions to turn them into an effect with a direction. "puff" has none either, as
    // jQuery UI keeps it in the file of "scale".
    const char* effects[] = {"blind", "blindup", "bounce", "clip", "drop", "dropleft", "explode", "fade", "fold",
                             "highlight", "pulsate", "puff", "scale", "shake", "slide", "slideup", "slidedown"};
    for (const char* effect : effects)
    {
        SCOPED_TRACE(effect);
        b.Evaluate(std::string("ShowObjectWithEffect('zv_box', 0, '") + effect + "', 40)");
        // Hiding ends with display "none", so that alone tells that it is over.
        EXPECT_TRUE(b.WaitFor("$('#zv_box').css('display') == 'none'", 2000));
        b.Evaluate(std::string("ShowObjectWithEffect('zv_box', 1, '") + effect + "', 40)");
        // A shown element gets its display back before the animation ends, so the wait also needs
        // :animated to clear. Otherwise the next effect would start on an element still in motion.
        EXPECT_TRUE(b.WaitFor("$('#zv_box').css('display') != 'none' && !$('#zv_box').is(':animated')", 2000));
    }

    // Hidden through its visibility first: shown with display.
    b.Evaluate("ShowObject('zv_box', false)");
    // ShowObject hides through visibility while the effects work with display. An element hidden
    // this way still has its display, so the following call has to undo the visibility as well.
    EXPECT_EQ(b.Evaluate("$('#zv_box').css('visibility')").AsString(), "hidden");
    b.Evaluate("ShowObjectWithEffect('zv_box', 1, 'fade', 30)");
    EXPECT_TRUE(b.WaitFor("$('#zv_box').css('visibility') == 'visible' && $('#zv_box').css('display') == 'block'",
                          2000));

    // Stored values: a checkbox is restored only from exactly "true".
    b.Evaluate("localStorage.setItem('keep', 'true'); LoadValue('keep', 'local', 1)");
    EXPECT_TRUE(b.Evaluate("document.getElementById('keep').checked").AsBool());
    b.Evaluate("localStorage.setItem('keep', 'TRUE'); LoadValue('keep', 'local', 1)");
    // The box was still ticked from the step before, so this also shows that LoadValue clears the
    // tick rather than leaving the box alone.
    EXPECT_FALSE(b.Evaluate("document.getElementById('keep').checked").AsBool());
    b.Evaluate("document.getElementById('keep').checked = true; StoreValue('keep', 'session', 1)");
    // Web storage keeps strings, so the ticked state arrives as the text "true", the same text
    // that LoadValue accepts above.
    EXPECT_EQ(b.Evaluate("sessionStorage.getItem('keep')").AsString(), "true");
    EXPECT_EQ(b.Problems(), "");
}

// Every effect the slide-show object offers runs on jQuery 1.7.2 and the
// shipped effect files: the shows keep changing, the page stays free of
// errors.
TEST_F(SupportScriptsBrowser, SlideShowEffectsAllRun)
{
    // Every name becomes a show of its own on one page, so they all run at the same time and the
    // waits below overlap instead of adding up.
    const char* effects[] = {"none", "fade", "slide", "blind", "clip", "drop", "puff", "fold",
                             "kenburns", "zoom", "zoominout", "blocks", "explode", "bounce"};
    std::string body;
    std::string ready = "window.changes = {};\n";
    int index = 0;
    for (const char* effect : effects)
    {
        const std::string id = std::string("fx_") + effect;
        // Places the shows in rows of seven, 50 pixels apart, so they do not cover one another:
        // index 9 gets left 50 * 2 = 100 and top 50 * 1 = 50.
        body += "<div id=\"" + id + "\" style=\"position:absolute;left:" + std::to_string(50 * (index % 7)) +
                "px;top:" + std::to_string(50 * (index / 7)) + "px;width:40px;height:30px;overflow:hidden\">"
                "<img src=\"slide0.svg\"><img src=\"slide1.svg\"><img src=\"slide2.svg\"></div>";
        ready += "$('#" + id + "').slideshow({effect: '" + effect + "', effectlength: 60, interval: 150, "
                 "direction: 'up', easing: 'swing'});\n";
        ++index;
    }
    // Counts how often the current slide in a show's state changes, looking every 5 ms. The last
    // value starts at -1, so the first look already counts as one: n = 3 stands for two real
    // changes.
    ready += "setInterval(function(){ $('div[id^=fx_]').each(function(){ var s = $(this).data('state');"
             " var c = window.changes[this.id] || {n: 0, last: -1};"
             " if (s && s.current !== c.last) { c.n++; c.last = s.current; } window.changes[this.id] = c; }); }, 5);";
    Open({"zv.slideshow.js"}, body, ready);
    for (const char* effect : effects)
    {
        SCOPED_TRACE(effect);
        // Blocks take 25 + 25 steps of 50 ms per change.
        const bool blocks = std::string(effect) == "blocks";
        EXPECT_TRUE(m_browser.WaitFor(std::string("window.changes['fx_") + effect + "'].n >= " +
                                      (blocks ? "2" : "3"), blocks ? 15000 : 4000))
            << m_browser.Evaluate("window.changes").Write();
    }
    // The blocks effect removes its cover before the next change.
    EXPECT_LE(m_browser.Evaluate("$('[id=block-effect]').length").AsInt(), 1);
    // A full set is the cover "block-effect" plus its 25 blocks, 26 elements whose ids start with
    // "block-". The count may be 0 or 26, depending on the moment; anything else would be blocks
    // left behind.
    EXPECT_EQ(m_browser.Evaluate("$('[id^=block-]').length").AsInt() % 26, 0);
    EXPECT_EQ(m_browser.Problems(), "");
}

// Starts five viewers on one page, one for each way of presenting the same three items, and waits
// for each moving one to take its first step.
TEST_F(SupportScriptsBrowser, NewsViewerModesRun)
{
    // Shared by the five calls as the last entry of their option objects. The dates are empty
    // because none of the checks here reads one.
    const std::string items = "param: [['#1', 'One', '', 'first'], ['#2', 'Two', '', 'second'], ['#3', 'Three', '', 'third']]";
    // The left padding of 4px on the sliding viewer is the place its headlines arrive at; with no
    // padding, a headline that came to rest at 0 could not be told apart from one that ignored the
    // padding.
    Open({"zv.newsviewer.js"},
         "<div id=\"rotate\" style=\"position:absolute;left:0;top:0;width:200px;height:80px;overflow:hidden\"></div>"
         "<div id=\"slide\" style=\"position:absolute;left:250px;top:0;width:200px;height:80px;overflow:hidden;padding-left:4px\"></div>"
         "<div id=\"scroll\" style=\"position:absolute;left:0;top:100px;width:200px;height:80px;overflow:hidden\"></div>"
         "<div id=\"ticker\" style=\"position:absolute;left:250px;top:100px;width:200px;height:300px\"></div>"
         "<div id=\"latest\" style=\"position:absolute;left:0;top:450px;width:200px;height:300px\"></div>",
         "$('#rotate').newsviewer({mode: 'rotate', animation: 0, pause: 700, animationDuration: 50, " + items + "});\n"
         "$('#slide').newsviewer({mode: 'rotate', animation: 2, pause: 700, animationDuration: 50, " + items + "});\n"
         "$('#scroll').newsviewer({mode: 'scroller', speed: 10, " + items + "});\n"
         "$('#ticker').newsviewer({mode: 'ticker', pause: 700, " + items + "});\n"
         "$('#latest').newsviewer({sortOrder: 1, includeDate: false, target: '_blank', " + items + "});");
    HeadlessBrowser& b = m_browser;
    // Rotation by opacity: the first headline shows, the next one follows.
    EXPECT_EQ(b.Evaluate("$('#rotate .headline').eq(0).css('opacity')").AsString(), "1");
    // The rotating headlines stay in the document on top of each other, so opacity tells which one
    // shows, not display.
    EXPECT_EQ(b.Evaluate("$('#rotate .headline').eq(1).css('opacity')").AsString(), "0");
    EXPECT_TRUE(b.WaitFor("$('#rotate .headline').eq(1).css('opacity') == '1'", 3000));
    // Rotation by sliding: parked at the element's width, arriving at its padding.
    EXPECT_TRUE(b.WaitFor("$('#slide .headline').eq(1).css('left') == '4px'", 3000));
    // The scroller's paragraph moves up.
    EXPECT_TRUE(b.WaitFor("parseInt($('#scroll p').css('top'), 10) < -10", 2000));
    // The ticker brings the last headline to the top.
    EXPECT_TRUE(b.WaitFor("$('#ticker .headline:first .summary').text() == 'third'", 3000));
    // Still three after the turn: the ticker moves the headline from the end to the top and does
    // not add a copy.
    EXPECT_EQ(b.Evaluate("$('#ticker .headline').length").AsInt(), 3);
    // Newest first, no dates, links in the given window.
    EXPECT_EQ(b.Evaluate("$('#latest .headline:first .summary').text()").AsString(), "third");
    EXPECT_EQ(b.Evaluate("$('#latest .publication-date').text()").AsString(), "");
    // Comes from the target option of this viewer.
    EXPECT_EQ(b.Evaluate("$('#latest a:first').attr('target')").AsString(), "_blank");
    EXPECT_EQ(b.Problems(), "");
}

// Each of the eight places of the window, without and with a delay.
TEST_F(SupportScriptsBrowser, StickyLayerOrientationsTable)
{
    // The tall block lets the page scroll, so that places relative to the window can be told from
    // places relative to the page.
    std::string body = "<div style=\"height:3000px;width:10px\"></div>";
    std::string ready;
    // Sixteen layers in all. The id holds both values, "o3d1" being orientation 3 with delay 1. A
    // delay of 1 takes the delayed route through the plug-in while costing next to no time.
    for (int orientation = 1; orientation <= 8; ++orientation)
        for (int delay : {0, 1})
        {
            const std::string id = "o" + std::to_string(orientation) + "d" + std::to_string(delay);
            body += "<div id=\"" + id + "\" style=\"position:absolute;width:50px;height:20px\"></div>";
            ready += "$('#" + id + "').stickylayer({orientation: " + std::to_string(orientation) +
                     ", position: [7, 9], delay: " + std::to_string(delay) + "});\n";
        }
    Open({"zv.stickylayer.js"}, body, ready);
    HeadlessBrowser& b = m_browser;
    // Scrolled before anything is measured, so a layer that ignored scrolling would be 500 off.
    b.ScrollTo(0, 500);
    const double W = b.Evaluate("$(window).width()").AsNumber();
    const double H = b.Evaluate("$(window).height()").AsNumber();
    const double w = 50, h = 20, x = 7, y = 9;
    // Indexed by the orientation itself, so row 0 just fills the place before the first. At the
    // right and bottom edges the distance counts inwards, in the centred cases it is added. In a
    // window of 800 x 600, orientation 3 gives left 800 - 50 - 7 = 743 and top 600 - 20 - 9 = 571,
    // and orientation 5 gives left 375 + 7 = 382.
    const double expected[9][2] = {{0, 0},
                                   {x, y},
                                   {W - w - x, y},
                                   {W - w - x, H - h - y},
                                   {x, H - h - y},
                                   {(W - w) / 2 + x, y},
                                   {W - w - x, (H - h) / 2 + y},
                                   {(W - w) / 2 + x, H - h - y},
                                   {x, (H - h) / 2 + y}};
    for (int orientation = 1; orientation <= 8; ++orientation)
        for (int delay : {0, 1})
        {
            const std::string id = "#o" + std::to_string(orientation) + "d" + std::to_string(delay);
            SCOPED_TRACE(id);
            // Centring can give half pixels, so both sides are rounded. Math.round and std::lround
            // agree for positive halves. The 500 scrolled is added because jQuery's offset counts
            // from the top of the page.
            const std::string where = "Math.round($('" + id + "').offset().left) == " +
                                      std::to_string(static_cast<int>(std::lround(expected[orientation][0]))) +
                                      " && Math.round($('" + id + "').offset().top) == " +
                                      std::to_string(static_cast<int>(std::lround(500 + expected[orientation][1])));
            EXPECT_TRUE(b.WaitFor(where, 1000)) << b.Evaluate("$('" + id + "').offset()").Write();
            // The browser can hold a layer by itself only in the four corners without a delay; the
            // centred ones and the delayed ones stay absolute and are moved by script.
            EXPECT_EQ(b.Evaluate("$('" + id + "').css('position')").AsString(),
                      delay == 0 && orientation <= 4 ? "fixed" : "absolute");
        }
    EXPECT_EQ(b.Problems(), "");
}

// Feeds fetched from a server of the same origin: RSS items and Atom
// entries become headlines, at most "maxItems" of them.
TEST_F(SupportScriptsBrowser, NewsViewerReadsRssAndAtomFeeds)
{
    // Chromium does not let a page loaded from a file URL read other files by script, so feeds
    // need a server that delivers the page and the feeds from one origin.
    LocalHttpServer server;
    const auto route = [&](const std::string& target, const std::string& body) {
        LocalHttpServer::Route r;
        r.body = body;
        server.SetRoute(target, r);
    };
    for (const char* name : {"jquery-1.7.2.min.js", "zv.newsviewer.js"})
    {
        const CSupportFileCatalog::StoredFile* file = CSupportFileCatalog::Find(name);
        // Stops the test before the next line would read through a null pointer if the catalogue
        // had no file of this name.
        ASSERT_NE(file, nullptr);
        // The string is built with the stored size, so it does not end at a zero byte.
        route(std::string("/") + name, std::string(reinterpret_cast<const char*>(file->data), file->size));
    }
    // The news-viewer object publishes its wait picture beside the page.
    const CSupportFileCatalog::StoredFile* gif = CSupportFileCatalog::Find("trans.gif");
    // The stored picture goes out under another name than it has in the catalogue. Without this
    // route a request for the wait picture would fail and show up in Problems().
    route("/zv.newsviewer.gif", std::string(reinterpret_cast<const char*>(gif->data), gif->size));
    // The descriptions hold escaped HTML: after the XML is parsed, the first one reads as a bold
    // element followed by text, which is checked as an element below. There are three items so
    // that maxItems 2 has something to leave out.
    route("/rss.xml",
          "<?xml version=\"1.0\"?><rss version=\"2.0\"><channel><title>Site</title>"
          "<item><title>First &amp; best</title><link>http://example.com/a</link>"
          "<pubDate>Tue, 07 May 2013 10:00:00 GMT</pubDate><description>&lt;b&gt;bold&lt;/b&gt; news</description></item>"
          "<item><title>Second</title><link>http://example.com/b</link>"
          "<pubDate>Wed, 08 May 2013 10:00:00 GMT</pubDate><description>more</description></item>"
          "<item><title>Third</title><link>http://example.com/c</link>"
          "<pubDate>Thu, 09 May 2013 10:00:00 GMT</pubDate><description>last</description></item>"
          "</channel></rss>");
    // Atom differs from RSS in the places that matter here: the link is in an href attribute
    // instead of the element's text, the date has the ISO form, and the text comes from content.
    route("/atom.xml",
          "<?xml version=\"1.0\" encoding=\"utf-8\"?><feed xmlns=\"http://www.w3.org/2005/Atom\"><title>Site</title>"
          "<entry><title>Atom one</title><link href=\"http://example.com/x\"/><updated>2013-05-07T10:00:00Z</updated>"
          "<content type=\"html\">atom text</content></entry></feed>");
    route("/page.html",
          "<!doctype html><html><head><script src=\"jquery-1.7.2.min.js\"></script>"
          "<script src=\"zv.newsviewer.js\"></script><script>$(document).ready(function(){"
          "$('#rss').newsviewer({dataSource: 'rss', url: 'rss.xml', maxItems: 2, dateFormat: 'dd/mm/yy'});"
          "$('#atom').newsviewer({dataSource: 'rss', url: 'atom.xml', dateFormat: 'yy-mm-dd'});"
          "});</script></head><body><div id=\"rss\"></div><div id=\"atom\"></div></body></html>");
    // The routes are in place before the server starts, and the port is asked for afterwards to
    // build the page's address.
    ASSERT_TRUE(server.Start());
    HeadlessBrowser& b = m_browser;
    ASSERT_TRUE(b.Navigate("http://news.example.net:" + std::to_string(server.Port()) + "/page.html")) << b.Error();
    // The feeds arrive by separate requests in no fixed order, so the test waits until both lists
    // have their full number.
    ASSERT_TRUE(b.WaitFor("$('#rss .headline').length == 2 && $('#atom .headline').length == 1", 3000))
        << b.Problems();
    EXPECT_EQ(b.Evaluate("$('#rss .headline:first h4 a').text()").AsString(), "First & best");
    EXPECT_EQ(b.Evaluate("$('#rss .headline:first h4 a').attr('href')").AsString(), "http://example.com/a");
    EXPECT_EQ(b.Evaluate("$('#rss .headline:first .summary b').text()").AsString(), "bold");
    // A time of 10:00 GMT falls on the same calendar day in time zones from UTC-10 to UTC+13, so
    // the expected day does not depend on the machine's zone there.
    EXPECT_EQ(b.Evaluate("$('#rss .headline:first .publication-date').text()").AsString(), "07/05/2013");
    EXPECT_EQ(b.Evaluate("$('#atom .headline h4 a').attr('href')").AsString(), "http://example.com/x");
    EXPECT_EQ(b.Evaluate("$('#atom .headline .summary').text()").AsString(), "atom text");
    EXPECT_EQ(b.Evaluate("$('#atom .headline .publication-date').text()").AsString(), "2013-05-07");
    // The wait pictures have to be gone once both feeds are shown.
    EXPECT_EQ(b.Evaluate("$('.news-wait').length").AsInt(), 0);
    EXPECT_EQ(b.Problems(), "");
}

// Feed markup made to run script in the page, through RSS descriptions and
// Atom contents: no handler runs, the elements whose content parses
// differently in a page with scripting go with their content, and the
// allowed markup stays as written.
TEST_F(SupportScriptsBrowser, NewsViewerFeedMarkupCannotRun)
{
    // One piece of feed markup and what has to be left of it. The scripts in the markup set
    // window.hit to the name of their case, so a failure tells which one ran.
    struct Case
    {
        const char* markup;
        const char* shown; // the summary's markup on the page
    };
    // Elements such as noscript, xmp and template go together with their content, hence the empty
    // results. In others just the attributes go: the link whose address hides a tab character
    // inside its scheme loses href and onclick and keeps its text. In the svg case the HTML parser
    // itself moves the picture out of the drawing, so it is expected behind it, without its
    // handler.
    const Case cases[] = {
        {"<noscript><xmp></noscript><img src=x onerror=\"window.hit='noscript'\">", ""},
        {"<noscript><p title=\"</noscript><img src=x onerror=window.hit='title'>\"></p></noscript>", ""},
        {"<xmp><img src=x onerror=\"window.hit='xmp'\"></xmp>", ""},
        {"<noembed><img src=x onerror=\"window.hit='noembed'\"></noembed>", ""},
        {"<noframes><img src=x onerror=\"window.hit='noframes'\"></noframes>", ""},
        {"<template><img src=x onerror=\"window.hit='template'\"></template>", ""},
        {"<iframe srcdoc=\"<script>parent.hit='srcdoc'</script>\"></iframe>", ""},
        {"<svg><style><img src=x onerror=\"window.hit='svg'\"></style></svg>", "<svg></svg><img src=\"x\">"},
        {"<math><mtext><table><mglyph><style><img src=x onerror=\"window.hit='math'\">",
         "<math><mtext><mglyph></mglyph><table></table></mtext></math>"},
        {"<svg><a><animate attributeName=href values=\"javascript:window.hit='animate'\"/><text>t</text></a></svg>",
         "<svg><a><text>t</text></a></svg>"},
        {"<a href=\"java&#9;script:window.hit='tab'\" onclick=\"window.hit='click'\">x</a>", "<a>x</a>"},
        {"<img src=x onerror=\"window.hit='img'\" alt=\"a\">", "<img src=\"x\" alt=\"a\">"},
        {"<plaintext><img src=x onerror=\"window.hit='plaintext'\">", ""},
        {"<b>bold</b> <i>it</i> <a href=\"http://ok.example/\" title=\"t\">ok</a><br>",
         "<b>bold</b> <i>it</i> <a href=\"http://ok.example/\" title=\"t\">ok</a><br>"},
        {"fish &amp; chips", "fish &amp; chips"},
        {"plain", "plain"},
        // A style cannot lay the item over the page.
        {"<p style=\"position:fixed;top:0;left:0;width:100%;height:100%\">cover</p>", "<p>cover</p>"},
        // A control cannot join the page's form nor send it elsewhere.
        {"<button form=\"signup\" formaction=\"/collect\" formmethod=\"get\" formenctype=\"text/plain\" "
         "formtarget=\"_top\" formnovalidate name=\"b\">Join</button>",
         "<button name=\"b\">Join</button>"},
        {"<input form=\"signup\" name=\"extra\" value=\"v\">", "<input name=\"extra\" value=\"v\">"},
    };
    // Escapes markup for use as XML text, so that the feed reader's parser gives back exactly the
    // original. The ampersand has to be escaped as well, or the character reference for the tab
    // would be resolved by the XML parser already. Quotes can stay, as the text is never put into
    // an attribute.
    const auto xmlText = [](const std::string& text) {
        std::string out;
        for (char c : text)
            out += c == '&' ? std::string("&amp;") : c == '<' ? std::string("&lt;") : c == '>' ? std::string("&gt;") : std::string(1, c);
        return out;
    };
    std::string rss = "<?xml version=\"1.0\"?><rss version=\"2.0\"><channel><title>Site</title>";
    std::string atom = "<?xml version=\"1.0\"?><feed xmlns=\"http://www.w3.org/2005/Atom\"><title>Site</title>";
    // Both feeds get the cases in table order, so case i is also summary number i in either list.
    for (const Case& c : cases)
    {
        rss += "<item><title>t</title><link>http://example.com/</link><description>" + xmlText(c.markup) +
               "</description></item>";
        atom += "<entry><title>t</title><link href=\"http://example.com/\"/><content type=\"html\">" + xmlText(c.markup) +
                "</content></entry>";
    }
    rss += "</channel></rss>";
    atom += "</feed>";

    LocalHttpServer server;
    const auto route = [&](const std::string& target, const std::string& body) {
        LocalHttpServer::Route r;
        r.body = body;
        server.SetRoute(target, r);
    };
    for (const char* name : {"jquery-1.7.2.min.js", "zv.newsviewer.js"})
    {
        const CSupportFileCatalog::StoredFile* file = CSupportFileCatalog::Find(name);
        ASSERT_NE(file, nullptr);
        route(std::string("/") + name, std::string(reinterpret_cast<const char*>(file->data), file->size));
    }
    const CSupportFileCatalog::StoredFile* gif = CSupportFileCatalog::Find("trans.gif");
    route("/zv.newsviewer.gif", std::string(reinterpret_cast<const char*>(gif->data), gif->size));
    route("/rss.xml", rss);
    route("/atom.xml", atom);
    // The form is the one that the form attributes in the last cases name, and its field stands
    // for something the visitor typed. maxItems is 50 so that the 19 cases all fit; with more
    // cases than that the wait for the full count would fail.
    route("/page.html",
          "<!doctype html><html><head><script src=\"jquery-1.7.2.min.js\"></script>"
          "<script src=\"zv.newsviewer.js\"></script><script>$(document).ready(function(){"
          "$('#rss').newsviewer({dataSource: 'rss', url: 'rss.xml', maxItems: 50});"
          "$('#atom').newsviewer({dataSource: 'rss', url: 'atom.xml', maxItems: 50});"
          "});</script></head><body><form id=\"signup\" action=\"/own\"><input name=\"email\" value=\"me@a.example\">"
          "</form><div id=\"rss\"></div><div id=\"atom\"></div></body></html>");
    ASSERT_TRUE(server.Start());
    HeadlessBrowser& b = m_browser;
    ASSERT_TRUE(b.Navigate("http://news.example.net:" + std::to_string(server.Port()) + "/page.html")) << b.Error();
    // Taken from the table, so a new case needs no change here.
    const std::string count = std::to_string(std::size(cases));
    ASSERT_TRUE(b.WaitFor("$('#rss .headline').length == " + count + " && $('#atom .headline').length == " + count, 5000))
        << b.Problems();
    // Every picture has loaded or failed, and its handlers had their turn.
    EXPECT_TRUE(b.WaitFor("Array.prototype.every.call(document.images, function(i) { return i.complete; })", 5000));
    b.Wait(300);
    // String() turns an unset variable into the text "undefined"; a handler that had run would
    // have left the name of its case instead.
    EXPECT_EQ(b.Evaluate("String(window.hit)").AsString(), "undefined");
    // html() writes the markup out again from the elements, so the expected texts have the
    // browser's spelling: src=x in the feed becomes an attribute with quotes.
    for (const char* source : {"#rss", "#atom"})
        for (size_t i = 0; i < std::size(cases); ++i)
            EXPECT_EQ(b.Evaluate(std::string("$('") + source + " .summary').eq(" + std::to_string(i) + ").html()").AsString(),
                      cases[i].shown)
                << source << " " << cases[i].markup;
    // The nodes belong to the page.
    EXPECT_TRUE(b.Evaluate("$('#rss .summary b')[0].ownerDocument === document").AsBool());
    // The pictures named "x" are missing on purpose; nothing else failed.
    EXPECT_TRUE(b.ScriptErrors().empty()) << b.Problems();
    // A missing picture may be reported in either list. Its relative address "x" resolves against
    // the page, so with port 8080 the report has to contain ":8080/x"; an entry without that is a
    // real failure.
    for (const auto* list : {&b.ConsoleErrors(), &b.FailedRequests()})
        for (const std::string& failed : *list)
            EXPECT_NE(failed.find(":" + std::to_string(server.Port()) + "/x"), std::string::npos) << failed;
    // The item's buttons send nothing of what the visitor typed.
    b.Evaluate("$('.summary button').each(function() { this.click(); }), 1");
    // When nothing is sent there is no event to wait for, so the clicks simply get some time in
    // which a request could reach the server.
    b.Wait(500);
    // rfind with position 0 tests how the target begins, so an address with a query behind the
    // path is caught too: a form sent by GET would ask for "/own?email=" and so on.
    for (const LocalHttpServer::Request& request : server.Requests())
        EXPECT_TRUE(request.target.rfind("/collect", 0) != 0 && request.target.rfind("/own", 0) != 0) << request.target;
}
