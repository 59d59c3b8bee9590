// The script library reader: entries by name, decoding of code and head
// text, parameter substitution, choices, support files, the cache, and the
// library the program ships.

#include "support/ScratchEnvironment.h"
#include "support/TestSupport.h"

#include "app/ZelvanApp.h"
#include "objects/text/ScriptLibrary.h"

#include <wx/base64.h>
#include <wx/filename.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <map>
#include <set>
#include <thread>

namespace
{
// Encodes by byte count, so bytes such as 0xE9 reach the reader exactly as the test wrote them.
// The tests use it for code attributes and for the bodies of support files.
std::string LibraryB64(const std::string& text)
{
    return wxBase64Encode(text.data(), text.size()).ToStdString();
}

// Binary mode keeps "\r\n" and "\n" as given, and truncation lets the cache test rewrite the same
// path. The stream closes on return, so the text is on disk before a following Load reads it.
void WriteLibraryFile(const std::filesystem::path& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// A file that cannot be opened reads as an empty string, so a missing output shows up as a failed
// comparison with the payload.
std::string ReadLibraryOutput(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A library written into a scratch folder.
struct LibraryFixture
{
    // The body is wrapped with a declaration, a comment and a root element, so each load also has
    // to get past those. A failed load leaves library null rather than throwing here.
    explicit LibraryFixture(const std::string& body)
    {
        path = folder / "js.dat";
        WriteLibraryFile(path, "<?xml version=\"1.0\"?>\r\n<!-- test -->\r\n<SCRIPTS>\r\n" + body + "\r\n</SCRIPTS>\r\n");
        library = CScriptLibrary::Load(wxString(path.string()));
    }
    // Null means either that the library did not load or that no entry matched. A test expecting
    // null must therefore check library first. The element belongs to the library, so the fixture
    // has to outlive it.
    const CXmlElement* Find(const wxString& name) const { return library ? library->FindScript(name) : nullptr; }

    // Members are destroyed in reverse order, so the library is released before the folder it was
    // read from goes away.
    ScratchFolder folder;
    std::filesystem::path path;
    std::shared_ptr<const CScriptLibrary> library;
};

// Stands in for the stored parameter values. The map is captured by copy, so the lookup stays
// valid after this function returns. Names match regardless of case, and an unknown name gives an
// empty string, for which BuildCode uses the parameter's default.
CScriptLibrary::ValueLookup LibraryValues(std::map<wxString, wxString> values)
{
    return [values](const wxString& name) {
        for (const auto& entry : values)
            if (entry.first.IsSameAs(name, false))
                return entry.second;
        return wxString();
    };
}
} // namespace

TEST(ScriptLibraryFile, FirstOfTwoEntriesNamedAlikeIgnoringCase)
{
    LibraryFixture f("<JAVASCRIPT name=\"Clock\" code=\"first code\" copyright=\"A\"></JAVASCRIPT>"
                     "<other name=\"clock\" code=\"not a script\"></other>"
                     "<javascript name=\"CLOCK\" code=\"second code\" copyright=\"B\"></javascript>");
    ASSERT_NE(f.library, nullptr);
    for (const char* name : {"Clock", "clock", "CLOCK"})
    {
        const CXmlElement* entry = f.Find(name);
        ASSERT_NE(entry, nullptr) << name;
        EXPECT_EQ(entry->GetAttribute("copyright"), "A") << name;
    }
    // The whole name has to match; a longer name that merely starts with an entry's name finds
    // nothing.
    EXPECT_EQ(f.Find("Clocks"), nullptr);
}

TEST(ScriptLibraryFile, DecodingOfCodeAndHeadText)
{
    struct Case
    {
        const char* Name;
        wxString Attribute;
        wxString Expected;
    };
    // Text that is not valid base64 comes back unchanged; decoded bytes are read as UTF-8, or as
    // Latin-1 when they are not valid UTF-8. "abcd" decodes to 69 B7 1D, and B7 cannot stand alone
    // in UTF-8, so it becomes three Latin-1 characters. Plain text that happens to be valid base64
    // is therefore decoded too.
    const std::vector<Case> cases = {
        {"base64", wxString(LibraryB64("<b>bold</b>")), "<b>bold</b>"},
        {"plain text with a blank", "<i> x", "<i> x"},
        {"four letters are base64", "abcd", wxString("i\xb7\x1d", wxConvISO8859_1)},
        {"utf-8 bytes", wxString(LibraryB64("caf\xc3\xa9")), wxString::FromUTF8("caf\xc3\xa9")},
        {"latin-1 bytes", wxString(LibraryB64("caf\xe9")), wxString("caf\xe9", wxConvISO8859_1)},
        {"empty", "", ""},
        {"bad padding", "abc=d", "abc=d"},
        {"non-ascii", wxString::FromUTF8("\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9"),
         wxString::FromUTF8("\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CScriptLibrary::DecodeText(c.Attribute), c.Expected) << c.Name;
}

TEST(ScriptLibraryFile, EnumChoices)
{
    struct Case
    {
        wxString Text;
        std::vector<wxString> Choices;
    };
    // A bar separates choices unless a backslash precedes it. In \||x| the escaped bar is the
    // first choice, the next bar ends it, x follows, and the final bar leaves an empty last
    // choice. A backslash before anything else is kept, as in a\b.
    const std::vector<Case> cases = {
        {"a|b\\|c", {"a", "b|c"}},
        {"one", {"one"}},
        {"\\||x|", {"|", "x", ""}},
        {"a\\b", {"a\\b"}},
    };
    for (const Case& c : cases)
    {
        const wxArrayString got = CScriptLibrary::SplitEnum(c.Text);
        // The count is asserted, not just expected, so the loop below never indexes past the end
        // of got.
        ASSERT_EQ(got.GetCount(), c.Choices.size()) << c.Text;
        for (size_t i = 0; i < c.Choices.size(); ++i)
            EXPECT_EQ(got[i], c.Choices[i]) << c.Text;
    }
}

TEST(ScriptLibraryFile, CodeSubstitutesParametersInOrderThenTheSize)
{
    const std::string code = "<div title=\"$A$\" style=\"width:$WIDTH$px;height:$HEIGHT$px\">$WIDTH$ $B$ $C$ "
                             "<img src=\"$IMG$\"> $E$ $U$ $Z$</div>";
    // A comes before B on purpose, since A's default names B's placeholder. C has an empty var, so
    // its value is used nowhere and $C$ stays in the output. The image path does not exist, yet
    // its file name is still substituted.
    LibraryFixture f("<JAVASCRIPT name=\"S\" code=\"" + LibraryB64(code) + "\">"
                     "<PARAM name=\"A\" type=\"edit\" var=\"$A$\" value=\"$B$\"></PARAM>"
                     "<PARAM name=\"B\" type=\"edit\" var=\"$B$\" value=\"bee\"></PARAM>"
                     "<PARAM name=\"C\" type=\"edit\" var=\"\" value=\"unused\"></PARAM>"
                     "<PARAM name=\"Img\" type=\"image\" var=\"$IMG$\" value=\"/no/such/dir/pic.png\"></PARAM>"
                     "<PARAM name=\"E\" type=\"enum\" var=\"$E$\" value=\"x\" enum=\"x|y\"></PARAM>"
                     "<PARAM name=\"U\" type=\"url\" var=\"$U$\" value=\"http://example.com/\"></PARAM>"
                     "<PARAM name=\"Z\" type=\"custom\" var=\"$Z$\" value=\"zed\"></PARAM>"
                     "</JAVASCRIPT>");
    const CXmlElement* entry = f.Find("s");
    ASSERT_NE(entry, nullptr);
    // A's default brings in "$B$", which B's value then replaces.
    EXPECT_EQ(CScriptLibrary::BuildCode(entry, LibraryValues({}), 120, 45),
              "<div title=\"bee\" style=\"width:120px;height:45px\">120 bee $C$ <img src=\"pic.png\"> x "
              "http://example.com/ zed</div>");
    // Stored values win; typed text is made safe for an attribute value.
    EXPECT_EQ(CScriptLibrary::BuildCode(entry, LibraryValues({{"a", "\"><script>"}, {"E", "y"}, {"IMG", "/p/q/r.gif"}}),
                                        1, 2),
              "<div title=\"&quot;&gt;&lt;script&gt;\" style=\"width:1px;height:2px\">1 bee $C$ <img src=\"r.gif\"> y "
              "http://example.com/ zed</div>");
    // Parameters keep document order, so index 3 is Img and index 4 is E. C is listed despite its
    // empty var, and the enum text is stored unsplit.
    CArrayJavaScriptProperty parameters;
    CScriptLibrary::ReadParameters(entry, parameters);
    ASSERT_EQ(parameters.GetCount(), 7u);
    EXPECT_EQ(parameters[4].Enum, "x|y");
    EXPECT_EQ(parameters[3].Type, "image");
    EXPECT_EQ(CScriptLibrary::BuildCode(nullptr, LibraryValues({}), 1, 1), "");
}

TEST(ScriptLibraryFile, ShippedScriptsPublishFontsWithTheirGenericFamily)
{
    const wxString path = wxFileName(ORVELLE_TEST_DATA_DIR "/../../resources/js.dat").GetFullPath();
    const auto library = CScriptLibrary::Load(path);
    ASSERT_NE(library, nullptr) << path;
    struct Case
    {
        const char* script;
        const char* font; // stored value; empty for the script's own
        wxString expected;
    };
    // A named font gains a generic family, while one that is already generic, such as monospace,
    // gains nothing. Names with blanks are quoted, and the quote is written as an entity: &quot;
    // inside Back Link's single-quoted attribute, &#39; inside the clock's double-quoted one. The
    // clock also shows the size 10 by 20 passed below.
    const Case cases[] = {
        {"Back Link", "",
         "<a href='javascript:history.back()' style='color:#0000FF;font-family:Verdana, sans-serif'>&lt; Back</a>"},
        {"Back Link", "Times New Roman",
         "<a href='javascript:history.back()' style='color:#0000FF;font-family:&quot;Times New Roman&quot;, serif'>&lt; Back</a>"},
        {"Back Link", "monospace",
         "<a href='javascript:history.back()' style='color:#0000FF;font-family:monospace'>&lt; Back</a>"},
        {"Digital Clock", "Courier New",
         "<span class=\"zv-clock\" data-format=\"24 hour\" style=\"display:block;width:10px;height:20px;"
         "font-family:&#39;Courier New&#39;, monospace;font-size:16px;color:#000000;\"></span>\r\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.script) + " " + c.font);
        const CXmlElement* script = library->FindScript(c.script);
        ASSERT_NE(script, nullptr);
        std::map<wxString, wxString> values;
        // Leaving the map empty makes the lookup return an empty string, which selects the
        // script's default font.
        if (*c.font)
            values["Font"] = c.font;
        EXPECT_EQ(CScriptLibrary::BuildCode(script, LibraryValues(values), 10, 20), c.expected);
    }
}

TEST(ScriptLibraryFile, FontOutsideAFamilyDeclarationIsWrittenAlone)
{
    // The same placeholder appears three times, and only the one following "font-family:" gets ",
    // serif". The result thus depends on the text around each occurrence, and the blank after the
    // colon does not prevent the match.
    const std::string code = "<p data-font=\"$F$\" style=\"font-family: $F$\">$F$</p>";
    LibraryFixture f("<JAVASCRIPT name=\"S\" code=\"" + LibraryB64(code) + "\">"
                     "<PARAM name=\"F\" type=\"font\" var=\"$F$\" value=\"Georgia\"></PARAM>"
                     "</JAVASCRIPT>");
    const CXmlElement* entry = f.Find("s");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(CScriptLibrary::BuildCode(entry, LibraryValues({}), 1, 1),
              "<p data-font=\"Georgia\" style=\"font-family: Georgia, serif\">Georgia</p>");
}

TEST(ScriptLibraryFile, SupportFilesAreWrittenSafely)
{
    const std::string payload = "var a = 1;\n// done\n";
    std::string encoded = LibraryB64(payload);
    // The payload encodes to text beginning dmFyIGEg, and the break falls right after those eight
    // characters. A line break and tab there are tolerated, whereas the single blank in the next
    // variant makes the resource be skipped.
    const std::string split = encoded.substr(0, 8) + "\r\n\t" + encoded.substr(8);
    const std::string blanks = encoded.substr(0, 8) + " " + encoded.substr(8);
    ScratchFolder pictures;
    const std::filesystem::path picture = pictures / "photo.png";
    WriteLibraryFile(picture, "PNGDATA");
    // The ent.js body writes its fifth character, I, as &#73;, so it decodes only if the XML
    // reader resolves character references first. The three names containing a path or ".." carry
    // a valid body, so only the name can be the reason they are left out.
    LibraryFixture f("<JAVASCRIPT name=\"S\" code=\"x\">"
                     "<RESOURCE name=\"split.js\">" + split + "</RESOURCE>"
                     "<RESOURCE name=\"blanks.js\">" + blanks + "</RESOURCE>"
                     "<RESOURCE name=\"empty.js\"></RESOURCE>"
                     "<RESOURCE name=\"../escape.js\">" + encoded + "</RESOURCE>"
                     "<RESOURCE name=\"/tmp/abs.js\">" + encoded + "</RESOURCE>"
                     "<RESOURCE name=\"..\">" + encoded + "</RESOURCE>"
                     "<RESOURCE name=\"ent.js\">" + encoded.substr(0, 4) + "&#" + std::to_string(int(encoded[4])) + ";" + encoded.substr(5) + "</RESOURCE>"
                     "<PARAM name=\"Picture\" type=\"image\" var=\"$P$\" value=\"\"></PARAM>"
                     "<PARAM name=\"Missing\" type=\"image\" var=\"$M$\" value=\"/no/such/file.png\"></PARAM>"
                     "</JAVASCRIPT>");
    const CXmlElement* entry = f.Find("S");
    ASSERT_NE(entry, nullptr);
    ScratchFolder out;
    // The result is true although several resources are skipped and one image does not exist; none
    // of these counts as a failure. The stored key "picture" also reaches the parameter "Picture"
    // despite its case.
    EXPECT_TRUE(CScriptLibrary::WriteSupportFiles(entry, LibraryValues({{"picture", wxString(picture.string())}}),
                                                  out.W()));
    std::vector<std::string> names = out.Names();
    // Sorting makes the comparison independent of the order in which the folder is listed.
    std::sort(names.begin(), names.end());
    // The exact list shows that a refused name is dropped altogether, not shortened to its last
    // part: there is no escape.js or abs.js here.
    EXPECT_EQ(names, (std::vector<std::string>{"ent.js", "photo.png", "split.js"}));
    EXPECT_EQ(ReadLibraryOutput(out / "split.js"), payload);
    EXPECT_EQ(ReadLibraryOutput(out / "ent.js"), payload);
    EXPECT_EQ(ReadLibraryOutput(out / "photo.png"), "PNGDATA");
    // "../escape.js" would land in the parent of the output folder, so it has to be looked for
    // there.
    EXPECT_FALSE(std::filesystem::exists(out.Path().parent_path() / "escape.js"));
}

TEST(ScriptLibraryFile, MissingFileAndTheCache)
{
    ScratchFolder folder;
    EXPECT_EQ(CScriptLibrary::Load(folder.W("js.dat")), nullptr);

    const std::filesystem::path path = folder / "js.dat";
    // The failed load above is not remembered: the same path loads once the file exists. The root
    // is called S here, so its name does not matter to the reader.
    WriteLibraryFile(path, "<S><JAVASCRIPT name=\"One\" code=\"a b\"></JAVASCRIPT></S>");
    const auto first = CScriptLibrary::Load(folder.W("js.dat"));
    ASSERT_NE(first, nullptr);
    // Compares the shared pointers, so the same object must come back, not an equal copy.
    EXPECT_EQ(CScriptLibrary::Load(folder.W("js.dat")), first) << "kept while unchanged";

    // A changed file is read again.
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    // Both texts have the same length, so the file size cannot reveal the change. The pause before
    // this write gives the file a later modification time even where times are kept in whole
    // seconds.
    WriteLibraryFile(path, "<S><JAVASCRIPT name=\"Two\" code=\"c d\"></JAVASCRIPT></S>");
    const auto second = CScriptLibrary::Load(folder.W("js.dat"));
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_NE(second->FindScript("Two"), nullptr);
    EXPECT_EQ(second->FindScript("One"), nullptr);
    EXPECT_NE(first->FindScript("One"), nullptr) << "a holder keeps its copy";

    // A deleted file gives null again, even though second still holds the library last loaded from
    // this path.
    std::filesystem::remove(path);
    EXPECT_EQ(CScriptLibrary::Load(folder.W("js.dat")), nullptr);
}

TEST(ScriptLibraryFile, ShippedLibraryIsComplete)
{
    const wxString path = wxFileName(ORVELLE_TEST_DATA_DIR "/../../resources/js.dat").GetFullPath();
    const auto library = CScriptLibrary::Load(path);
    ASSERT_NE(library, nullptr) << path;
    std::set<wxString> types;
    // Each flag is raised by at least one script in the loop and checked after it, so the features
    // may be spread over different entries.
    bool plainCode = false, base64Code = false, header = false, resource = false, escapedBar = false;
    const CXmlElement& root = library->GetDocument().m_root;
    size_t scripts = 0;
    for (size_t i = 0; i < root.GetChildCount(); ++i)
    {
        const CXmlElement* script = root.GetChild(i);
        if (!script->m_name.IsSameAs("JAVASCRIPT", false))
            continue;
        ++scripts;
        SCOPED_TRACE(script->GetAttribute("name"));
        EXPECT_FALSE(script->GetAttribute("description").empty());
        const wxString code = script->GetAttribute("code");
        // Text that is not base64 decodes to an empty buffer, which is how plain code is told
        // apart here.
        if (CScriptLibrary::DecodeBase64(code).GetDataLen() > 0)
            base64Code = true;
        else
            plainCode = true;
        const wxString built = CScriptLibrary::BuildCode(script, LibraryValues({}), 10, 20);
        EXPECT_EQ(built.find("$WIDTH$"), wxString::npos);
        EXPECT_FALSE(built.empty());
        if (!CScriptLibrary::GetHeader(script).empty())
            header = true;
        CArrayJavaScriptProperty parameters;
        CScriptLibrary::ReadParameters(script, parameters);
        // An empty Var would be found at position 0 and fail the check below, so each shipped
        // parameter has to name a placeholder.
        for (const CJavaScriptProperty& parameter : parameters)
        {
            types.insert(parameter.Type);
            // Every placeholder is gone from the built code.
            EXPECT_EQ(built.find(parameter.Var), wxString::npos) << parameter.Name;
            if (parameter.Enum.Contains("\\|"))
                escapedBar = true;
        }
        // A new folder for each script, so the count reflects only what that script wrote.
        ScratchFolder out;
        EXPECT_TRUE(CScriptLibrary::WriteSupportFiles(script, LibraryValues({}), out.W()));
        if (out.Count() > 0)
            resource = true;
    }
    EXPECT_GE(scripts, 3u);
    // The sets must be equal, so shipping a parameter of a new type, or dropping the last one of a
    // listed type, means updating this list.
    EXPECT_EQ(types, (std::set<wxString>{"color", "edit", "enum", "flashcolor", "font", "image", "url"}));
    EXPECT_TRUE(plainCode);
    EXPECT_TRUE(base64Code);
    EXPECT_TRUE(header);
    EXPECT_TRUE(resource);
    EXPECT_TRUE(escapedBar);
}
