// The library script object: its record, its parameters in the inspector
// and their stored form, its fragment and head text, its support files and
// its copies, against a library the tests write.

#include "support/RecordArchive.h"
#include "support/ScratchEnvironment.h"
#include "support/TestSupport.h"

#include "app/ZelvanApp.h"
#include "dialogs/InsertJavaScriptDlg.h"
#include "document/ObjectKindRegistry.h"
#include "document/ZelvanDoc.h"
#include "document/ZelvanPageItem.h"
#include "objects/text/WebJavaScript.h"

#include <wx/base64.h>
#include <wx/frame.h>
#include <wx/propgrid/manager.h>
#include <wx/testing.h>

#include <fstream>
#include <memory>

using ArchiveBytes::ItemBytes;

namespace
{
// The library holds header, code and file contents as base64, which keeps quotes, angle brackets
// and line breaks from clashing with the XML around them.
std::string ScriptB64(const std::string& text)
{
    return wxBase64Encode(text.data(), text.size()).ToStdString();
}

// A resources folder holding the test's library while the fixture lives.
class WebJavaScriptTest : public ::testing::Test
{
protected:
    // Points the program at a scratch folder and writes a small library there, so that the scripts
    // found are the ones listed below. The real path is saved first, because the program object
    // outlives the test.
    void SetUp() override
    {
        app = GetZelvanApp();
        ASSERT_NE(app, nullptr);
        saved = app->m_strResourcesDir;
        app->m_strResourcesDir = folder.W();
        // The template uses the object's own marks, $WIDTH$ twice and $HEIGHT$ once, beside those
        // of the parameters, so one fragment shows both kinds of replacement.
        const std::string code = "<p style=\"color:$COLOR$;font-family:$FONT$\" data-f=\"$FLASH$\">$TEXT$ "
                                 "$WIDTH$x$HEIGHT$ $WIDTH$ $SIZE$ $URL$ $CHOICE$</p>";
        Write("<?xml version=\"1.0\"?>\r\n<SCRIPTS>\r\n"
              "<JAVASCRIPT name=\"Demo\" usediv=\"1\" copyright=\"(c) Demo\" header=\"" +
              ScriptB64("<script src=\"demo.js\"></script>\r\n") + "\" code=\"" + ScriptB64(code) + "\">"
              "<PARAM name=\"Text\" type=\"edit\" var=\"$TEXT$\" value=\"hello\"></PARAM>"
              "<PARAM name=\"Color\" type=\"color\" var=\"$COLOR$\" value=\"#00FF00\"></PARAM>"
              "<PARAM name=\"Flash\" type=\"flashcolor\" var=\"$FLASH$\" value=\"0x0000FF\"></PARAM>"
              "<PARAM name=\"Font\" type=\"font\" var=\"$FONT$\" value=\"Verdana\"></PARAM>"
              "<PARAM name=\"Choice\" type=\"enum\" var=\"$CHOICE$\" value=\"b\" enum=\"a|b|b\\|c\"></PARAM>"
              "<PARAM name=\"Link\" type=\"url\" var=\"$URL$\" value=\"page.html\"></PARAM>"
              "<PARAM name=\"Size\" type=\"edit\" var=\"$SIZE$\" value=\"12\"></PARAM>"
              "<PARAM name=\"Picture\" type=\"image\" var=\"\" value=\"\"></PARAM>"
              "<PARAM name=\"Odd\" type=\"color\" var=\"\" value=\"no colour\"></PARAM>"
              "<RESOURCE name=\"demo.js\">" + ScriptB64("// demo\n") + "</RESOURCE>"
              "</JAVASCRIPT>\r\n"
              "<JAVASCRIPT name=\"Bare\" code=\"plain code\"></JAVASCRIPT>\r\n"
              "</SCRIPTS>\r\n");
    }
    void TearDown() override
    {
        // GoogleTest runs TearDown even when an assertion in SetUp stopped early, so the pointer
        // can still be null here.
        if (app)
            app->m_strResourcesDir = saved;
    }
    void Write(const std::string& text)
    {
        // Binary mode keeps the line ends as written on each platform, and truncating replaces an
        // earlier library instead of adding to it.
        std::ofstream out(folder / "js.dat", std::ios::binary | std::ios::trunc);
        out << text;
    }
    // Returns a raw pointer that the caller must own, through a unique_ptr or by adding it to a
    // document. The size of 200 by 80 is what later appears as 200x80 in the fragments.
    static CWebJavaScript* Make(const wxString& script, bool useDiv = true)
    {
        CWebJavaScript* object = new CWebJavaScript(wxRect(5, 6, 200, 80));
        wxString name = script;
        object->Initialize(name, useDiv);
        return object;
    }

    CZelvanApp* app = nullptr;
    wxString saved;
    // Members are destroyed after TearDown, so the program has its old path back before this
    // folder object goes.
    ScratchFolder folder;
};

// Writes just the base part, by a class-qualified call that bypasses the script object's override,
// so that the expected bytes can start from it.
struct ScriptBaseRecord
{
    CZelvanObject& object;
    bool Serialize(wxSerialize& archive) { return object.CZelvanObject::Serialize(archive); }
};

// A property grid page in a frame of its own.
struct ScriptGrid
{
    // The frame is the root of the windows made here: the manager is its child and goes with it,
    // so the destructor needs to destroy nothing else. The page pointer is valid as long as the
    // frame lives.
    ScriptGrid()
    {
        frame = new wxFrame(nullptr, wxID_ANY, "grid");
        manager = new wxPropertyGridManager(frame, wxID_ANY);
        page = manager->AddPage("p");
    }
    ~ScriptGrid() { frame->Destroy(); }
    wxFrame* frame;
    wxPropertyGridManager* manager;
    wxPropertyGridPage* page;
    // A row of the parameters by its label, or null.
    wxPGProperty* Option(const wxString& label) const
    {
        wxPGProperty* options = page->GetProperty("Options");
        if (!options)
            return nullptr;
        for (unsigned int i = 0; i < options->GetChildCount(); ++i)
            if (options->Item(i)->GetLabel() == label)
                return options->Item(i);
        return nullptr;
    }
};
// Answers the script library's picker with a script and the button.
class ScriptPickerAnswer : public wxExpectModalBase<CInsertJavaScriptDlg>
{
public:
    ScriptPickerAnswer(int answer, const wxString& script)
        : m_answer(answer)
        , m_script(script)
    {
    }

protected:
    int OnInvoked(CInsertJavaScriptDlg* dialog) const override
    {
        // The choice is written straight into the dialog's members, also when the answer is
        // Cancel, so the test can tell whether a cancelled choice is ignored. The flag is false
        // because a new object starts with true.
        dialog->m_scriptName = m_script;
        dialog->m_useDiv = false;
        return m_answer;
    }

private:
    int m_answer;
    wxString m_script;
};
} // namespace

TEST_F(WebJavaScriptTest, NewObjectAndItsKind)
{
    CWebJavaScript object(wxRect(0, 0, 10, 10));
    EXPECT_EQ(object.Copyright, "Orvelle");
    EXPECT_TRUE(object.UseDiv);
    EXPECT_TRUE(object.ScriptName.empty());
    EXPECT_TRUE(object.HideOpacity);
    EXPECT_TRUE(object.OuterHTMLOnly);
    EXPECT_EQ(object.HorizontalAlign, 0);
    EXPECT_EQ(object.GetName(), "JavaScript");
    EXPECT_EQ(object.GetImageIndex(), 33);
    // An object without a script name has nothing to look up, so loading its declarations reports
    // failure.
    EXPECT_FALSE(object.LoadProperties());

    const CObjectKind::Tool* tool = CObjectKindRegistry::Get().FindTool(16029);
    ASSERT_NE(tool, nullptr);
    // The tool has a step for its first use and waits for the mouse button to be released before
    // it, unlike a kind that can be placed without asking the user anything.
    EXPECT_NE(tool->FirstUse, nullptr);
    EXPECT_TRUE(tool->ReleaseFirst);
    EXPECT_EQ(CObjectKindRegistry::Get().FindByToolID(16029)->ClassName, "CWebJavaScript");
}

TEST_F(WebJavaScriptTest, RecordRoundTripAndCraftedRecords)
{
    std::unique_ptr<CWebJavaScript> object(Make("Demo", false));
    object->Values.Add("Text|||a\\|b");
    object->Values.Add("Color|||#FF0000");
    ScriptBaseRecord base{*object};
    ArchiveBytes::Bytes expected = StoreRecord(base);
    // The base bytes are copied before the tail is added, since the crafted records further down
    // need them on their own.
    const ArchiveBytes::Bytes head = expected;
    ArchiveBytes::Append(expected, ItemBytes()
                                       .Str("Demo")
                                       .Str("Orvelle")
                                       .Bool(false)
                                       .Int(2)
                                       .Str("Text|||a\\|b")
                                       .Str("Color|||#FF0000")
                                       .Get());
    EXPECT_EQ(StoreRecord(*object), expected);

    CWebJavaScript back;
    ASSERT_TRUE(LoadRecord(expected, back));
    EXPECT_EQ(back.ScriptName, "Demo");
    EXPECT_FALSE(back.UseDiv);
    // Stored as a\|b under "Text" and asked for as "text": the escape is removed and the case of
    // the name does not matter.
    EXPECT_EQ(back.GetParameterValue("text"), "a|b");
    // The declarations are not part of the record. They come from the library, so they stay empty
    // until LoadProperties is called.
    EXPECT_TRUE(back.Properties.IsEmpty());

    struct Case
    {
        const char* Name;
        ArchiveBytes::Bytes Tail;
    };
    // A count is input like the rest: a negative one, a huge one and one larger than the strings
    // that follow must each fail the load, as must a value of the wrong type in the flag's place.
    const std::vector<Case> cases = {
        {"negative count", ItemBytes().Str("Demo").Str("c").Bool(true).Int(-1).Get()},
        {"count beyond the bytes", ItemBytes().Str("Demo").Str("c").Bool(true).Int(0x7FFFFFFF).Str("x").Get()},
        {"cut in the list", ItemBytes().Str("Demo").Str("c").Bool(true).Int(3).Str("x").Get()},
        {"int for the flag", ItemBytes().Str("Demo").Str("c").Int(1).Int(0).Get()},
        {"cut after the name", ItemBytes().Str("Demo").Get()},
    };
    for (const Case& c : cases)
    {
        ArchiveBytes::Bytes bytes = head;
        ArchiveBytes::Append(bytes, c.Tail);
        CWebJavaScript crafted;
        EXPECT_FALSE(LoadRecord(bytes, crafted)) << c.Name;
    }
}

TEST_F(WebJavaScriptTest, DeclarationsAndCopyright)
{
    std::unique_ptr<CWebJavaScript> demo(Make("demo"));
    EXPECT_EQ(demo->Copyright, "Orvelle");
    ASSERT_TRUE(demo->LoadProperties());
    EXPECT_EQ(demo->Copyright, "(c) Demo");
    ASSERT_EQ(demo->Properties.GetCount(), 9u);
    // The enum text is kept raw with its escape; splitting it into choices happens later, when the
    // inspector row is built.
    EXPECT_EQ(demo->Properties[4].Enum, "a|b|b\\|c");

    // An entry without a copyright empties it; without parameters nothing
    // is held.
    std::unique_ptr<CWebJavaScript> bare(Make("Bare"));
    EXPECT_TRUE(bare->LoadProperties());
    EXPECT_EQ(bare->Copyright, "");
    EXPECT_TRUE(bare->Properties.IsEmpty());

    std::unique_ptr<CWebJavaScript> unknown(Make("Nothing"));
    unknown->Copyright = "kept";
    EXPECT_FALSE(unknown->LoadProperties());
    EXPECT_EQ(unknown->Copyright, "kept");
}

TEST_F(WebJavaScriptTest, FragmentAndHeadText)
{
    // These are the library's defaults in place of the marks. The font gets a generic family
    // added, Verdana becoming "Verdana, sans-serif", and the Flash colour is written in its own 0x
    // form.
    const wxString code = "<p style=\"color:#00FF00;font-family:Verdana, sans-serif\" data-f=\"0x0000FF\">hello 200x80 200 12 "
                          "page.html b</p>";
    struct Case
    {
        const char* Script;
        bool UseDiv;
        bool InnerOnly;
        const char* Name;
        wxString Expected;
    };
    // Without the page's wrapper the script's own block stands at the
    // object's place, which the page writer fills in.
    const wxString place = "style=\"position:absolute;left:$LEFT$px;top:$TOP$px;width:$WIDTH$px;height:$HEIGHT$px;"
                           "z-index:$Z_INDEX$\">\r\n";
    // The block of its own appears just when both flags are false. An unknown script gives empty
    // code but still gets that block, and a name with a quote or angle bracket is escaped in the
    // id.
    const std::vector<Case> cases = {
        {"Demo", true, false, "JavaScript1", code},
        {"Demo", true, true, "JavaScript1", code},
        {"Demo", false, true, "JavaScript1", code},
        {"Demo", false, false, "JavaScript1", "<div id=\"JavaScript1\" " + place + code + "</div>\r\n"},
        {"Demo", false, false, "a\"b<c", "<div id=\"a&quot;b&lt;c\" " + place + code + "</div>\r\n"},
        {"Bare", true, false, "JavaScript1", "plain code"},
        {"Missing", false, false, "JavaScript1", "<div id=\"JavaScript1\" " + place + "</div>\r\n"},
        {"Missing", true, false, "JavaScript1", ""},
    };
    for (const Case& c : cases)
    {
        std::unique_ptr<CWebJavaScript> object(Make(c.Script, c.UseDiv));
        object->Name = c.Name;
        EXPECT_EQ(object->GetHTMLCode(c.InnerOnly), c.Expected) << c.Script << c.UseDiv << c.InnerOnly;
        EXPECT_EQ(object->UseDIV(), c.UseDiv);
    }
    std::unique_ptr<CWebJavaScript> demo(Make("Demo"));
    EXPECT_EQ(demo->GetHeaderHTML(), "<script src=\"demo.js\"></script>\r\n");
    std::unique_ptr<CWebJavaScript> missing(Make("Missing"));
    EXPECT_EQ(missing->GetHeaderHTML(), "");

    // Every value is escaped for its place: in element text, both quotes.
    demo->Values.Add("text|||<b>\"x\" & 'y'</b>\r\n" + wxString::FromUTF8("\xC3\xA9\xF0\x9F\x98\x80"));
    // The quote and angle brackets would let this link end an attribute or open a tag if they were
    // not escaped.
    demo->Values.Add("Link|||a.html?x=1&y=\"2\"><script>");
    EXPECT_EQ(demo->GetHTMLCode(true),
              "<p style=\"color:#00FF00;font-family:Verdana, sans-serif\" data-f=\"0x0000FF\">"
              "&lt;b&gt;&quot;x&quot; &amp; &#39;y&#39;&lt;/b&gt;\r\n&#233;&#128512; 200x80 200 12 "
              "a.html?x=1&amp;y=&quot;2&quot;&gt;&lt;script&gt; b</p>");
}

TEST_F(WebJavaScriptTest, InspectorRowsAndStoredValues)
{
    REQUIRE_DISPLAY();
    std::unique_ptr<CWebJavaScript> object(Make("Demo"));
    ScriptGrid grid;
    object->PopulatePropertyGrid(grid.page);

    // A script object hides its opacity, so the common row for it must be absent.
    EXPECT_EQ(grid.page->GetProperty("Opacity"), nullptr);
    wxPGProperty* copyright = grid.page->GetProperty("Copyright");
    ASSERT_NE(copyright, nullptr);
    EXPECT_FALSE(copyright->IsEnabled());
    EXPECT_EQ(copyright->GetValueAsString(), "(c) Demo");
    EXPECT_EQ(grid.Option("Link"), nullptr) << "a url parameter has no row";
    ASSERT_NE(grid.Option("Picture"), nullptr);
    // A default the colour parser does not take still gives a row.
    ASSERT_NE(grid.Option("Odd"), nullptr);
    wxPGProperty* size = grid.Option("Size");
    ASSERT_NE(size, nullptr);
    EXPECT_EQ(size->GetParent()->GetName(), "Options");
    EXPECT_NE(grid.page->GetProperty("Size"), size) << "the object's own size row stays";

    wxPGProperty* color = grid.Option("Color");
    ASSERT_NE(color, nullptr);
    // The row holds a wxColour, but the parameter is stored as text. A color parameter takes the
    // form #FF0000 and a flashcolor one 0xFF0000, so the declared type decides how it is written.
    color->SetValue(WXVARIANT(wxColour(255, 0, 0)));
    EXPECT_TRUE(object->ApplyValue(color));
    EXPECT_EQ(object->GetParameterValue("Color"), "#FF0000");

    wxPGProperty* flash = grid.Option("Flash");
    ASSERT_NE(flash, nullptr);
    wxColour shown;
    shown << flash->GetValue();
    // The default 0x0000FF has to be read as red, green, blue, which gives pure blue; reading it
    // in the reverse order would show red.
    EXPECT_EQ(shown, wxColour(0, 0, 255));
    flash->SetValue(WXVARIANT(wxColour(255, 0, 0)));
    EXPECT_TRUE(object->ApplyValue(flash));
    EXPECT_EQ(object->GetParameterValue("flash"), "0xFF0000");

    wxPGProperty* choice = grid.Option("Choice");
    ASSERT_NE(choice, nullptr);
    ASSERT_EQ(choice->GetChoices().GetCount(), 3u);
    // The row shows the choice without its escape. The default "b" selects index 1, and picking
    // index 2 must store "b|c" as one value although it contains the separator.
    EXPECT_EQ(choice->GetChoices().GetLabel(2), "b|c");
    EXPECT_EQ(choice->GetChoiceSelection(), 1);
    choice->SetChoiceSelection(2);
    EXPECT_TRUE(object->ApplyValue(choice));
    EXPECT_EQ(object->GetParameterValue("Choice"), "b|c");

    wxPGProperty* font = grid.Option("Font");
    ASSERT_NE(font, nullptr);
    // The row shows the bare font name; the generic family is added just in the generated text.
    EXPECT_EQ(font->GetValueAsString(), "Verdana");
    EXPECT_NE(font->GetChoices().Index("Georgia"), wxNOT_FOUND);

    // The parameter called "Size" changes the parameter, not the object.
    size->SetValueFromString("30");
    EXPECT_TRUE(object->ApplyValue(size));
    EXPECT_EQ(object->GetParameterValue("Size"), "30");
    EXPECT_EQ(object->Rect.GetSize(), wxSize(200, 80));

    // Changing a value twice, once under another case, keeps one entry.
    wxPGProperty* text = grid.Option("Text");
    ASSERT_NE(text, nullptr);
    text->SetValueFromString("one|two");
    EXPECT_TRUE(object->ApplyValue(text));
    object->Values.Add("unrelated|||x");
    // Renames the stored entry from "Text" to "TEXT", as a record written elsewhere might have it.
    // Mid(4) drops the four old letters and keeps the bars and the value.
    for (wxString& entry : object->Values)
        if (entry.StartsWith("Text"))
            entry = "TEXT" + entry.Mid(4);
    // The next edit must find the entry despite its case and replace it. The bar in the value is
    // escaped in storage and restored on reading, while the single backslash at the end is not
    // kept.
    text->SetValueFromString("three|four\\");
    EXPECT_TRUE(object->ApplyValue(text));
    int entries = 0;
    // Counts entries by lower-cased name including the first bar, so that "unrelated" does not
    // match.
    for (const wxString& entry : object->Values)
        if (entry.Lower().StartsWith("text|"))
            ++entries;
    EXPECT_EQ(entries, 1);
    EXPECT_EQ(object->GetParameterValue("Text"), "three|four");
    EXPECT_NE(object->GetHTMLCode(true).find("three|four 200x80"), wxString::npos);
}

TEST_F(WebJavaScriptTest, SupportFilesOnlyWhenAssetsChanged)
{
    std::unique_ptr<CWebJavaScript> object(Make("Demo"));
    ScratchFolder out;
    wxString folder = out.W();
    // Make has already marked the assets changed, so the mark is cleared to get the unchanged
    // state.
    object->AssetsModified = false;
    // With the second argument true an unchanged object writes nothing and still reports success;
    // with false the files are written regardless of the mark.
    EXPECT_TRUE(object->CopyObjectSpecificFiles(folder, true));
    EXPECT_EQ(out.Count(), 0u);
    EXPECT_TRUE(object->CopyObjectSpecificFiles(folder, false));
    EXPECT_EQ(out.Names(), std::vector<std::string>{"demo.js"});

    // Initialize marks the assets changed.
    ScratchFolder again;
    wxString second = again.W();
    std::unique_ptr<CWebJavaScript> fresh(Make("Demo"));
    EXPECT_TRUE(fresh->AssetsModified);
    EXPECT_TRUE(fresh->CopyObjectSpecificFiles(second, true));
    EXPECT_EQ(again.Count(), 1u);
}

TEST_F(WebJavaScriptTest, CopyKeepsTheValues)
{
    CZelvanDoc doc;
    wxString name = "index";
    CZelvanPageItem* item = doc.FindPageID(doc.AddPage(name, -1));
    CWebJavaScript* source = Make("Demo", false);
    // Adding the object to a page gives it the name and ObjectID that the copy is compared with,
    // and leaves the document as its owner.
    doc.Add(item, source);
    source->Values.Add("Text|||copied");
    source->Copyright = "c";
    source->LoadProperties();
    std::unique_ptr<CZelvanObject> copy(source->Clone(nullptr, nullptr));
    CWebJavaScript* script = wxDynamicCast(copy.get(), CWebJavaScript);
    ASSERT_NE(script, nullptr);
    EXPECT_EQ(script->ScriptName, "Demo");
    EXPECT_FALSE(script->UseDiv);
    EXPECT_EQ(script->GetParameterValue("Text"), "copied");
    EXPECT_EQ(script->Copyright, source->Copyright);
    // The copy starts without declarations and has to load them itself, whereas the values set by
    // the user are copied.
    EXPECT_TRUE(script->Properties.IsEmpty());
    EXPECT_EQ(script->Name, source->Name);
    EXPECT_EQ(script->ObjectID, source->ObjectID);
}

// A new script object takes the script picked in the library's picker;
// cancelled, or without the picker, it stays blank.
TEST_F(WebJavaScriptTest, PickScriptTakesThePickersChoice)
{
    REQUIRE_DISPLAY();
    CWebJavaScript object(wxRect(0, 0, 10, 10));
    // The picker has been given "Demo" and a false flag before it answers Cancel, so the checks
    // below prove that neither reaches the object.
    wxTEST_DIALOG(EXPECT_FALSE(object.PickScript(nullptr)), ScriptPickerAnswer(wxID_CANCEL, "Demo"));
    EXPECT_TRUE(object.ScriptName.empty());
    EXPECT_TRUE(object.UseDiv);

    wxTEST_DIALOG(EXPECT_TRUE(object.PickScript(nullptr)), ScriptPickerAnswer(wxID_OK, "Demo"));
    EXPECT_EQ(object.ScriptName, "Demo");
    EXPECT_FALSE(object.UseDiv);
    // Loading succeeds only if the name taken over is one the library knows.
    EXPECT_TRUE(object.LoadProperties());

    // The picker is a static hook shared by the program. The result is kept in a variable and the
    // hook put back before anything is checked, so later tests still find the picker.
    const auto installed = CWebJavaScript::PickLibraryScript;
    CWebJavaScript::PickLibraryScript = nullptr;
    CWebJavaScript blank(wxRect(0, 0, 10, 10));
    const bool picked = blank.PickScript(nullptr);
    CWebJavaScript::PickLibraryScript = installed;
    EXPECT_FALSE(picked);
    EXPECT_TRUE(blank.ScriptName.empty());
}
