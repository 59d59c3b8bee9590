// Events of page objects as event attributes, the images SetImage events
// swap in, and renaming event targets.

#include "DocTestSupport.h"
#include "support/FileTypesScope.h"
#include "support/TestSupport.h"

#include "app/ZelvanApp.h"

namespace
{
// Only the name, the action and the target are set. The other fields keep what the constructor
// gave them, and some tests rely on that: the escaping test sets no duration and expects 500 in
// its Animate call.
CEventEx MakeEvent(const wxString& name, int action, const wxString& target = wxString())
{
    CEventEx event;
    event.Event = name;
    event.Action = action;
    event.Target = target;
    return event;
}

// The object belongs to no document here, so targets come out under their plain names. The prefix
// that wrapped layers get needs a document to look them up in and has a test of its own below.
wxString EventsHTML(std::initializer_list<CEventEx> events)
{
    CZelvanObject object;
    for (const CEventEx& event : events)
        object.Events.Add(event);
    return object.GetEventsHTML();
}

} // namespace

TEST(ObjectEvents, ScriptPerAction)
{
    CEventEx move = MakeEvent("onclick", CEventEx::ActionMove, "Box");
    move.MoveLeft = 10;
    // The offsets are written as bare numbers with their sign, unlike the quoted target.
    move.MoveTop = -5;
    CEventEx script = MakeEvent("onclick", CEventEx::ActionJavascript);
    script.Script = "alert(1);";
    CEventEx style = MakeEvent("onclick", CEventEx::ActionSetStyle, "Box");
    style.Value = "hot";
    CEventEx showEffect = MakeEvent("onclick", CEventEx::ActionShowWithEffect, "Box");
    // Effects are stored as numbers but written by name: the table expects 2 to give 'bounce' and
    // 10 to give 'fade'. The argument before the name tells showing (1) from hiding (0).
    showEffect.Effect = 2;
    showEffect.EffectDuration = 500;
    CEventEx hideEffect = MakeEvent("onclick", CEventEx::ActionHideWithEffect, "Box");
    hideEffect.Effect = 10;
    hideEffect.EffectDuration = 250;
    CEventEx animate = MakeEvent("onclick", CEventEx::ActionAnimate, "Box");
    animate.AnimateLeft = "10";
    // Positions and sizes are strings, so relative values and percentages reach the script
    // unchanged in quotes. The empty height must still be written as '', or the opacity and the
    // duration would move up one argument.
    animate.AnimateTop = "+=20";
    animate.AnimateWidth = "50%";
    animate.AnimateHeight = "";
    animate.AnimateOpacity = "0.5";
    animate.AnimateDuration = 1000;
    CEventEx web = MakeEvent("onclick", CEventEx::ActionSetImage, "Pic");
    // A web address is written as it stands, blank included. Only local files are turned into a
    // folder path with %20, as the SetImage test below shows.
    web.Value = "https://example.com/a b.png";

    struct Case
    {
        CEventEx event;
        wxString expected;
    };
    const std::vector<Case> cases = {
        {MakeEvent("onclick", CEventEx::ActionShow, "Box"), "onclick=\"ShowObject('Box', 1);return false;\""},
        {MakeEvent("onclick", CEventEx::ActionHide, "Box"), "onclick=\"ShowObject('Box', 0);return false;\""},
        {move, "onclick=\"MoveObject('Box',10,-5);return false;\""},
        {web, "onclick=\"SetImage('Pic','https://example.com/a b.png');return false;\""},
        {script, "onclick=\"alert(1);return false;\""},
        {MakeEvent("onclick", CEventEx::ActionMediaPlay, "Tune"), "onclick=\"PlayAudio('Tune');return false;\""},
        {MakeEvent("onclick", CEventEx::ActionMediaPause, "Tune"), "onclick=\"PauseAudio('Tune');return false;\""},
        {MakeEvent("onclick", CEventEx::ActionMediaStop, "Tune"), "onclick=\"StopAudio('Tune');return false;\""},
        {MakeEvent("onclick", CEventEx::ActionSlideShowNext, "Show1"),
         "onclick=\"$('#Show1').slideshow('nextimage');return false;\""},
        {MakeEvent("onclick", CEventEx::ActionSlideShowPrevious, "Show1"),
         "onclick=\"$('#Show1').slideshow('previmage');return false;\""},
        {style, "onclick=\"SetStyle('Box', 'hot');return false;\""},
        {showEffect, "onclick=\"ShowObjectWithEffect('Box', 1, 'bounce', 500);return false;\""},
        {hideEffect, "onclick=\"ShowObjectWithEffect('Box', 0, 'fade', 250);return false;\""},
        {animate, "onclick=\"Animate('Box', '10', '+=20', '50%', '', '0.5', 1000);return false;\""},
        // An unknown action still gives its ";".
        {MakeEvent("onclick", 99, "Box"), "onclick=\";return false;\""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EventsHTML({c.event}), c.expected) << c.event.Action;
}

TEST(ObjectEvents, NamesOrderAndJoining)
{
    // Without events there is no attribute at all, not one that holds only "return false;".
    EXPECT_EQ(EventsHTML({}), "");

    // Events of one name share a single attribute, since HTML allows each attribute once per
    // element. Their scripts follow each other in the order they were added, and "return false;"
    // is written once at the end.
    EXPECT_EQ(EventsHTML({MakeEvent("onclick", CEventEx::ActionShow, "A"),
                          MakeEvent("onclick", CEventEx::ActionHide, "B")}),
              "onclick=\"ShowObject('A', 1);ShowObject('B', 0);return false;\"");

    // The fixed order of names, whatever the order of the events; names
    // compare ignoring case, unknown names are never written.
    CEventEx wheel = MakeEvent("onMouseWheel", CEventEx::ActionJavascript);
    // This script has no closing semicolon and the one for ondrop has one. Both must come out with
    // exactly one, or "return false;" would run into the script or follow an empty statement.
    wheel.Script = "w()";
    CEventEx drop = MakeEvent("ondrop", CEventEx::ActionJavascript);
    drop.Script = "d();";
    CEventEx load = MakeEvent("ONLOAD", CEventEx::ActionJavascript);
    load.Script = "l()";
    CEventEx unknown = MakeEvent("onfoo", CEventEx::ActionJavascript);
    unknown.Script = "never()";
    // Attribute names are written in lower case however the event spells them, so ONLOAD gives
    // onload. The unknown name leaves no gap or extra blank between its neighbours.
    EXPECT_EQ(EventsHTML({wheel, drop, MakeEvent("onmouseover", CEventEx::ActionShow, "X"), unknown, load,
                          MakeEvent("OnClick", CEventEx::ActionHide, "X")}),
              "onclick=\"ShowObject('X', 0);return false;\" onload=\"l();return false;\" "
              "onmouseover=\"ShowObject('X', 1);return false;\" ondrop=\"d();return false;\" "
              "onmousewheel=\"w();return false;\"");
}

TEST(ObjectEvents, TextIsEscapedForItsPlace)
{
    CEventEx script = MakeEvent("onclick", CEventEx::ActionJavascript);
    script.Script = "if (a < b && c) alert(\"hi\");";
    CEventEx style = MakeEvent("onclick", CEventEx::ActionSetStyle, "it's");
    // The value is escaped twice, for JavaScript first and then for HTML. The quote becomes \" and
    // then \&quot;, while "</" becomes "<\/" and then "&lt;\/". In the other order the quote would
    // already be &quot; and get no backslash, so the browser would decode it to a bare quote.
    style.Value = "x\"y</z";
    CEventEx animate = MakeEvent("onclick", CEventEx::ActionAnimate, "A");
    animate.AnimateLeft = "1'2";

    // The script is written as entered; the attribute's references are
    // decoded by the browser before it runs.
    EXPECT_EQ(EventsHTML({script}),
              "onclick=\"if (a &lt; b &amp;&amp; c) alert(&quot;hi&quot;);return false;\"");
    // Names and values are JavaScript string literals inside an attribute.
    EXPECT_EQ(EventsHTML({style}), "onclick=\"SetStyle('it\\'s', 'x\\&quot;y&lt;\\/z');return false;\"");
    // Fields left unset are written as empty strings, and the duration falls back to 500.
    EXPECT_EQ(EventsHTML({animate}), "onclick=\"Animate('A', '1\\'2', '', '', '', '', 500);return false;\"");
}

TEST(ObjectEvents, WrappedTargetsUseThePrefix)
{
    CZelvanDoc doc;
    wxString name = "index";
    CZelvanPageItem* item = doc.FindPageID(doc.AddPage(name, -1));
    ASSERT_NE(item, nullptr);
    auto* layer = new CZelvanObject(wxRect(0, 0, 10, 10));
    doc.Add(item, layer);
    layer->Name = "Layer1";
    auto* button = new CZelvanObject(wxRect(0, 0, 10, 10));
    doc.Add(item, button);
    // One layer is the target of two actions. Showing it addresses the wrapper by its prefixed
    // name, while playing audio keeps the plain one. "Other" names no object in the document, so
    // it gets no prefix either.
    button->Events.Add(MakeEvent("onclick", CEventEx::ActionShow, "Layer1"));
    button->Events.Add(MakeEvent("onclick", CEventEx::ActionMediaPlay, "Layer1"));
    button->Events.Add(MakeEvent("onclick", CEventEx::ActionHide, "Other"));
    EXPECT_EQ(button->GetEventsHTML(),
              "onclick=\"ShowObject('zv_Layer1', 1);PlayAudio('Layer1');ShowObject('Other', 0);return false;\"");
}

TEST(ObjectEvents, SetImageFilesAreCopiedWhereTheScriptPoints)
{
    REQUIRE_DISPLAY();
    // The folder for gif leads out of the output folder. It must not be used: z.gif is expected at
    // the top of the output, both in the script and on disk.
    FileTypesScope types({"png|images", "gif|../up"});
    TempFolder source;
    TempFolder output;
    const wxString first = source / "x.png";
    const wxString second = source / "my pic.png";
    const wxString third = source / "z.gif";
    // Each file has a different byte, so a copy made from the wrong source is noticed.
    ASSERT_TRUE(WriteFileBytes(first, {1}));
    ASSERT_TRUE(WriteFileBytes(second, {2}));
    ASSERT_TRUE(WriteFileBytes(third, {3}));

    CZelvanObject object;
    for (const wxString& file : {first, second, third, wxString("http://example.com/web.png")})
    {
        CEventEx event = MakeEvent("onmouseover", CEventEx::ActionSetImage, "Pic");
        event.Value = file;
        object.Events.Add(event);
    }
    // The blank is %20 in the script only. The copied file keeps its real name, "my pic.png",
    // which is what the address decodes to.
    EXPECT_EQ(object.GetEventsHTML(),
              "onmouseover=\"SetImage('Pic','images/x.png');SetImage('Pic','images/my%20pic.png');"
              "SetImage('Pic','z.gif');SetImage('Pic','http://example.com/web.png');return false;\"");

    wxString folder = output.Path();
    EXPECT_TRUE(object.CopyObjectSpecificEventFiles(folder));
    EXPECT_EQ(ReadFileBytes(output / "images/x.png"), (Bytes{1}));
    EXPECT_EQ(ReadFileBytes(output / "images/my pic.png"), (Bytes{2}));
    EXPECT_EQ(ReadFileBytes(output / "z.gif"), (Bytes{3}));
    // The web image must leave no file behind, so its name is absent from this list.
    EXPECT_EQ(FolderEntries(output.Path()), (std::vector<std::string>{"images", "z.gif"}));

    CEventEx missing = MakeEvent("onclick", CEventEx::ActionSetImage, "Pic");
    missing.Value = source / "gone.png";
    object.Events.Add(missing);
    // The four earlier events are still on the object, so one source that can't be found is enough
    // to make the whole call return false.
    EXPECT_FALSE(object.CopyObjectSpecificEventFiles(folder));
}

TEST(ObjectEvents, RenamingTargets)
{
    CZelvanObject object;
    // The first three differ only in case and must all be renamed. "Button10" merely begins with
    // the old name and must stay, so whole names are compared.
    for (const char* target : {"button1", "BUTTON1", "Button1", "Button10"})
        object.Events.Add(MakeEvent("onclick", CEventEx::ActionShow, target));
    wxString oldName = "Button1";
    wxString newName = "Submit";
    object.UpdateEventRefferers(oldName, newName);
    std::vector<wxString> targets;
    for (const CEventEx& event : object.Events)
        targets.push_back(event.Target);
    EXPECT_EQ(targets, (std::vector<wxString>{"Submit", "Submit", "Submit", "Button10"}));
}
