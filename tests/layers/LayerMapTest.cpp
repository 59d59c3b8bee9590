// The layers of src/ hold: no file includes one of a higher layer. The map is
// the table in src/LAYERS.md; the includes that still point up are listed
// below, each with the way it is to come down, and the list only shrinks.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace
{
namespace fs = std::filesystem;

struct LayerRow
{
    int Rank;
    std::string Path; // a folder ending in '/', or a file pair without extension
};

struct SourceInclude
{
    std::string File;   // relative to src/
    int Line;
    std::string Target; // as written between the quotes
};

struct KnownUpwardInclude
{
    const char* File;
    const char* Target;
    const char* Reason;
};

// Includes that point up today. Each is to come down; take a row off when it does.
const KnownUpwardInclude KnownUpwardIncludes[] = {
    {"document/ColourPropertyEx.cpp", "editor/ZelvanView.h",
     "the view and the canvas: to go through the document host"},
    {"document/ColourPropertyZqe.cpp", "imaging/wxColourPanel.h",
     "a colour control in a property row: through a hook the window layer installs"},
    {"document/ComboboxItemsProperty.cpp", "objects/forms/ComboBoxItemsDlg.h",
     "a kind's dialog: to be opened through the document host"},
    {"document/EventsProperty.cpp", "dialogs/EventsDlg.h",
     "a dialog the model or a kind opens: to go through the document host"},
    {"document/LinkDialogAdapter.cpp", "dialogs/LinkDlg.h",
     "a dialog the model or a kind opens: to go through the document host"},
    {"document/LinkDialogAdapter.cpp", "editor/ZelvanView.h",
     "the view and the canvas: to go through the document host"},
    {"document/MasterFrameProperty.cpp", "site/SelectPageDlg.h",
     "a dialog the model or a kind opens: to go through the document host"},
    {"document/PropertyRows.cpp", "app/ZelvanApp.h",
     "settings through the application object: to move behind a settings interface"},
    {"document/ValidateProperty.cpp", "objects/forms/ValidateCheckboxDlg.h",
     "a kind's dialog: to be opened through the document host"},
    {"document/ValidateProperty.cpp", "objects/forms/ValidateComboboxDlg.h",
     "a kind's dialog: to be opened through the document host"},
    {"document/ValidateProperty.cpp", "objects/forms/ValidateDlg.h",
     "a kind's dialog: to be opened through the document host"},
    {"document/ValidateProperty.cpp", "objects/forms/ValidateFileUploadDlg.h",
     "a kind's dialog: to be opened through the document host"},
    {"document/ValidateProperty.cpp", "objects/forms/WebButton.h",
     "the model names kinds: to go through the kind registry"},
    {"document/ValidateProperty.cpp", "objects/forms/WebCombobox.h",
     "the model names kinds: to go through the kind registry"},
    {"document/ValidateProperty.cpp", "objects/forms/WebEditbox.h",
     "the model names kinds: to go through the kind registry"},
    {"document/ValidateProperty.cpp", "objects/forms/WebFileUpload.h",
     "the model names kinds: to go through the kind registry"},
    {"document/ValidateProperty.cpp", "objects/forms/WebTextArea.h",
     "the model names kinds: to go through the kind registry"},
    {"document/ZelvanDoc.cpp", "app/ZelvanApp.h",
     "settings through the application object: to move behind a settings interface"},
    {"document/ZelvanDoc.cpp", "editor/ZelvanView.h",
     "the view and the canvas: to go through the document host"},
    {"document/ZelvanDocGeneration.cpp", "app/ZelvanApp.h",
     "settings through the application object: to move behind a settings interface"},
    {"document/ZelvanDocObjects.cpp", "editor/ZelvanView.h",
     "the view and the canvas: to go through the document host"},
    {"document/ZelvanDocPublish.cpp", "app/Configuration.h",
     "settings through the application object: to move behind a settings interface"},
    {"document/ZelvanDocPublish.cpp", "app/ZelvanApp.h",
     "settings through the application object: to move behind a settings interface"},
    {"document/ZelvanDocPublish.cpp", "editor/ZelvanView.h",
     "the view and the canvas: to go through the document host"},
    {"document/ZelvanDocPublish.cpp", "publish/PublishDlg.h",
     "a dialog the model or a kind opens: to go through the document host"},
    {"document/ZelvanDocPublish.cpp", "publish/PublishWebsiteDlg.h",
     "a dialog the model or a kind opens: to go through the document host"},
    {"document/ZelvanDocTemplates.cpp", "editor/ZelvanCanvas.h",
     "the view and the canvas: to go through the document host"},
    {"document/ZelvanDocTemplates.cpp", "editor/ZelvanView.h",
     "the view and the canvas: to go through the document host"},
    {"document/ZelvanDocTemplates.cpp", "site/SaveAsTemplateDlg.h",
     "a dialog the model or a kind opens: to go through the document host"},
    {"document/ZelvanObject.cpp", "dialogs/ObjectHtmlDlg.h",
     "a dialog the model or a kind opens: to go through the document host"},
    {"document/ZelvanObject.cpp", "editor/BaseTool.h",
     "the view and the canvas: to go through the document host"},
    {"document/ZelvanObject.cpp", "editor/ZelvanCanvas.h",
     "the view and the canvas: to go through the document host"},
    {"document/ZelvanObject.cpp", "editor/ZelvanView.h",
     "the view and the canvas: to go through the document host"},
    {"document/ZelvanObjectBackground.cpp", "app/ZelvanApp.h",
     "settings through the application object: to move behind a settings interface"},
    {"document/ZelvanObjectDrawing.cpp", "app/ZelvanApp.h",
     "settings through the application object: to move behind a settings interface"},
    {"document/ZelvanObjectLinks.cpp", "app/ZelvanApp.h",
     "settings through the application object: to move behind a settings interface"},
    {"document/ZelvanPage.h", "editor/GuideLine.h",
     "the page keeps guide lines: the record to move down to the model"},
    {"document/ZelvanPageCode.cpp", "dialogs/PageHtmlDlg.h",
     "a dialog the model or a kind opens: to go through the document host"},
    {"document/ZelvanPageCode.cpp", "editor/ZelvanView.h",
     "the view and the canvas: to go through the document host"},
    {"document/ZelvanPageProperties.cpp", "editor/ZelvanView.h",
     "the view and the canvas: to go through the document host"},
    {"editor/RulerWindow.cpp", "mainframe/MainFrame.h",
     "the main frame: to go through a host the window layer installs"},
    {"editor/SelectTool.cpp", "app/ZelvanApp.h",
     "settings through the application object: to move behind a settings interface"},
    {"editor/ZelvanCanvas.cpp", "app/Configuration.h",
     "settings through the application object: to move behind a settings interface"},
    {"editor/ZelvanCanvas.cpp", "app/ZelvanApp.h",
     "settings through the application object: to move behind a settings interface"},
    {"editor/ZelvanCanvasArrange.cpp", "dialogs/ArrangeObjectsDlg.h",
     "a dialog the canvas opens: through a hook the window layer installs"},
    {"editor/ZelvanCanvasClipboard.cpp", "mainframe/MainFrame.h",
     "the main frame: to go through a host the window layer installs"},
    {"editor/ZelvanCanvasDialogs.cpp", "dialogs/RulerGuidesHorizontalPage.h",
     "a dialog the canvas opens: through a hook the window layer installs"},
    {"editor/ZelvanCanvasDialogs.cpp", "dialogs/RulerGuidesSheet.h",
     "a dialog the canvas opens: through a hook the window layer installs"},
    {"editor/ZelvanCanvasDialogs.cpp", "dialogs/RulerGuidesVerticalPage.h",
     "a dialog the canvas opens: through a hook the window layer installs"},
    {"editor/ZelvanCanvasDialogs.cpp", "mainframe/MainFrame.h",
     "the main frame: to go through a host the window layer installs"},
    {"editor/ZelvanCanvasGuides.cpp", "app/ZelvanApp.h",
     "settings through the application object: to move behind a settings interface"},
    {"editor/ZelvanCanvasHotSpots.cpp", "dialogs/HotSpotsDlg.h",
     "a dialog the canvas opens: through a hook the window layer installs"},
    {"editor/ZelvanCanvasImageTools.cpp", "imaging/FilterDlg.h",
     "a dialog the canvas opens: through a hook the window layer installs"},
    {"editor/ZelvanCanvasImageTools.cpp", "imaging/WaterMarkDlg.h",
     "a dialog the canvas opens: through a hook the window layer installs"},
    {"editor/ZelvanCanvasImageTools.cpp", "mainframe/ImageToolCommand.h",
     "the main frame: to go through a host the window layer installs"},
    {"editor/ZelvanCanvasImageTools.cpp", "mainframe/MainFrame.h",
     "the main frame: to go through a host the window layer installs"},
    {"editor/ZelvanCanvasKeys.cpp", "app/ZelvanApp.h",
     "settings through the application object: to move behind a settings interface"},
    {"editor/ZelvanCanvasKeys.cpp", "mainframe/MainFrame.h",
     "the main frame: to go through a host the window layer installs"},
    {"editor/ZelvanCanvasLinks.cpp", "dialogs/LinkDlg.h",
     "a dialog the canvas opens: through a hook the window layer installs"},
    {"editor/ZelvanCanvasLinks.cpp", "mainframe/MainFrame.h",
     "the main frame: to go through a host the window layer installs"},
    {"editor/ZelvanCanvasLinks.cpp", "styles/StyleManagerSheet.h",
     "a dialog the canvas opens: through a hook the window layer installs"},
    {"editor/ZelvanCanvasMouse.cpp", "mainframe/MainFrame.h",
     "the main frame: to go through a host the window layer installs"},
    {"editor/ZelvanCanvasTable.cpp", "objects/text/InsertRowColumnDlg.h",
     "a kind's dialog: to be opened through the document host"},
    {"editor/ZelvanView.cpp", "app/ZelvanApp.h",
     "settings through the application object: to move behind a settings interface"},
    {"editor/ZelvanView.cpp", "mainframe/CommandIds.h",
     "the main frame: to go through a host the window layer installs"},
    {"editor/ZelvanView.cpp", "mainframe/MainFrame.h",
     "the main frame: to go through a host the window layer installs"},
    {"editor/ZelvanView.cpp", "mainframe/ObjectManagerDlg.h",
     "the main frame: to go through a host the window layer installs"},
    {"extensions/WebAddon.cpp", "app/ZelvanApp.h",
     "settings through the application object: to move behind a settings interface"},
    {"objects/forms/HiddenFieldsProperty.cpp", "objects/forms/HiddenFieldsDlg.h",
     "a kind's dialog: to be opened through the document host"},
    {"objects/forms/WebFormDrawing.cpp", "app/ZelvanApp.h",
     "settings through the application object: to move behind a settings interface"},
    {"objects/graphics/DrawPolygon.cpp", "editor/ZelvanCanvas.h",
     "the view and the canvas: to go through the document host"},
    {"objects/graphics/DrawPolygon.cpp", "editor/ZelvanView.h",
     "the view and the canvas: to go through the document host"},
    {"objects/graphics/WebShape.cpp", "app/ZelvanApp.h",
     "settings through the application object: to move behind a settings interface"},
    {"objects/images/HotSpotsProperty.cpp", "dialogs/HotSpotsDlg.h",
     "a dialog the model or a kind opens: to go through the document host"},
    {"objects/images/WebImage.cpp", "dialogs/ObjectHtmlDlg.h",
     "a dialog the model or a kind opens: to go through the document host"},
    {"objects/images/WebImage.cpp", "editor/ZelvanCanvas.h",
     "the view and the canvas: to go through the document host"},
    {"objects/images/WebImage.cpp", "editor/ZelvanView.h",
     "the view and the canvas: to go through the document host"},
    {"objects/images/WebImageDrawing.cpp", "app/ZelvanApp.h",
     "settings through the application object: to move behind a settings interface"},
    {"objects/images/WebImageDrawing.cpp", "editor/ZelvanView.h",
     "the view and the canvas: to go through the document host"},
    {"objects/images/WebImageMap.cpp", "editor/BaseTool.h",
     "the view and the canvas: to go through the document host"},
    {"objects/images/WebImageMap.cpp", "editor/ZelvanView.h",
     "the view and the canvas: to go through the document host"},
    {"objects/images/WebRollOver.cpp", "editor/ZelvanCanvas.h",
     "the view and the canvas: to go through the document host"},
    {"objects/images/WebRollOver.cpp", "editor/ZelvanView.h",
     "the view and the canvas: to go through the document host"},
    {"objects/text/HtmlDialogAdapter.cpp", "dialogs/HtmlDlg.h",
     "a dialog the model or a kind opens: to go through the document host"},
    {"objects/text/ScriptLibrary.cpp", "app/ZelvanApp.h",
     "settings through the application object: to move behind a settings interface"},
    {"objects/text/WebBookmark.cpp", "editor/ZelvanView.h",
     "the view and the canvas: to go through the document host"},
    {"objects/text/WebHtml.cpp", "dialogs/HtmlDlg.h",
     "a dialog the model or a kind opens: to go through the document host"},
    {"objects/text/WebJavaScript.cpp", "dialogs/InsertJavaScriptDlg.h",
     "a dialog the model or a kind opens: to go through the document host"},
    {"objects/text/WebMarquee.cpp", "app/ZelvanApp.h",
     "settings through the application object: to move behind a settings interface"},
    {"objects/text/WebMarquee.cpp", "editor/ZelvanView.h",
     "the view and the canvas: to go through the document host"},
    {"objects/text/WebTableCell.cpp", "dialogs/ObjectHtmlDlg.h",
     "a dialog the model or a kind opens: to go through the document host"},
    {"objects/text/WebTableDrawing.cpp", "app/ZelvanApp.h",
     "settings through the application object: to move behind a settings interface"},
    {"objects/text/WebTableDrawing.cpp", "editor/ZelvanCanvas.h",
     "the view and the canvas: to go through the document host"},
    {"objects/text/WebTableDrawing.cpp", "editor/ZelvanView.h",
     "the view and the canvas: to go through the document host"},
    {"objects/text/WebText.cpp", "app/ZelvanApp.h",
     "settings through the application object: to move behind a settings interface"},
    {"objects/text/WebText.cpp", "editor/ZelvanView.h",
     "the view and the canvas: to go through the document host"},
};

const fs::path SourceFolder = fs::path(ORVELLE_SOURCE_DIR);

std::string ReadWhole(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The rows of the map's table: "| 3 model | document/ | ... |".
std::vector<LayerRow> ParseLayerMap(const std::string& note)
{
    static const std::regex row(R"(^\|\s*(\d+)\s+\w+\s*\|\s*(\S+)\s*\|)");
    std::vector<LayerRow> rows;
    std::istringstream lines(note);
    std::string line;
    while (std::getline(lines, line))
    {
        std::smatch match;
        if (std::regex_search(line, match, row))
            rows.push_back({std::stoi(match[1].str()), match[2].str()});
    }
    return rows;
}

std::string WithoutExtension(const std::string& path)
{
    for (const char* extension : {".cpp", ".h"})
    {
        const std::string tail(extension);
        if (path.size() > tail.size() && path.compare(path.size() - tail.size(), tail.size(), tail) == 0)
            return path.substr(0, path.size() - tail.size());
    }
    return path;
}

// The layer of a file under src/: its own row, else the row of its nearest
// folder; 0 when the map has none.
int LayerOf(const std::vector<LayerRow>& rows, const std::string& file)
{
    const std::string stem = WithoutExtension(file);
    int rank = 0;
    size_t matched = 0;
    for (const LayerRow& row : rows)
    {
        if (row.Path == stem)
            return row.Rank;
        if (!row.Path.empty() && row.Path.back() == '/' && stem.compare(0, row.Path.size(), row.Path) == 0 &&
            row.Path.size() > matched)
        {
            rank = row.Rank;
            matched = row.Path.size();
        }
    }
    return rank;
}

std::vector<SourceInclude> ReadIncludes(const std::string& file, const std::string& text)
{
    static const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::vector<SourceInclude> found;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line))
    {
        ++number;
        std::smatch match;
        if (std::regex_search(line, match, include))
            found.push_back({file, number, match[1].str()});
    }
    return found;
}

// Every .h and .cpp under src/, relative to it, in a fixed order.
std::vector<std::string> SourceFiles()
{
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(SourceFolder))
    {
        const std::string extension = entry.path().extension().string();
        if (entry.is_regular_file() && (extension == ".h" || extension == ".cpp"))
            files.push_back(entry.path().lexically_relative(SourceFolder).generic_string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// The includes of files whose target lies in a higher layer. Targets the map
// does not know (outside src/) are left alone.
std::vector<SourceInclude> UpwardIncludes(const std::vector<LayerRow>& rows,
                                          const std::vector<SourceInclude>& includes)
{
    std::vector<SourceInclude> upward;
    for (const SourceInclude& include : includes)
    {
        const int from = LayerOf(rows, include.File);
        const int to = LayerOf(rows, include.Target);
        if (from != 0 && to != 0 && to > from)
            upward.push_back(include);
    }
    return upward;
}

bool IsKnown(const SourceInclude& include)
{
    return std::any_of(std::begin(KnownUpwardIncludes), std::end(KnownUpwardIncludes),
                       [&](const KnownUpwardInclude& known)
                       { return include.File == known.File && include.Target == known.Target; });
}

// The map and the includes, read once for the tests below.
class LayerMapTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        Rows = ParseLayerMap(ReadWhole(SourceFolder / "LAYERS.md"));
        Files = SourceFiles();
        for (const std::string& file : Files)
        {
            const std::vector<SourceInclude> found = ReadIncludes(file, ReadWhole(SourceFolder / file));
            Includes.insert(Includes.end(), found.begin(), found.end());
        }
    }

    void SetUp() override
    {
        ASSERT_FALSE(Rows.empty()) << "no map in " << (SourceFolder / "LAYERS.md").string();
        ASSERT_FALSE(Files.empty()) << "no sources in " << SourceFolder.string();
    }

    static std::vector<LayerRow> Rows;
    static std::vector<std::string> Files;
    static std::vector<SourceInclude> Includes;
};

std::vector<LayerRow> LayerMapTest::Rows;
std::vector<std::string> LayerMapTest::Files;
std::vector<SourceInclude> LayerMapTest::Includes;
} // namespace

TEST(LayerMapRulesTest, FindsOnlyIncludesThatPointUp)
{
    const std::vector<LayerRow> rows = ParseLayerMap("| layer | path | what |\n"
                                                     "| --- | --- | --- |\n"
                                                     "| 1 base | low/ | |\n"
                                                     "| 2 model | mid/ | |\n"
                                                     "| 3 windows | mid/sub/ | |\n"
                                                     "| 3 windows | mid/ThingDlg | |\n");
    ASSERT_EQ(4u, rows.size());
    EXPECT_EQ(1, LayerOf(rows, "low/A.cpp"));
    EXPECT_EQ(2, LayerOf(rows, "mid/Thing.h"));
    EXPECT_EQ(3, LayerOf(rows, "mid/ThingDlg.cpp"));
    EXPECT_EQ(3, LayerOf(rows, "mid/sub/Deep.h"));
    EXPECT_EQ(0, LayerOf(rows, "other/X.h"));
    EXPECT_EQ(2, LayerOf(rows, "mid/ThingDlgHelper.h")) << "a file row names one file pair, not a prefix";

    const std::vector<SourceInclude> includes =
        ReadIncludes("mid/Thing.cpp", "#include \"mid/Thing.h\"\n"
                                      "#include <wx/string.h>\n"
                                      "  #  include \"low/A.h\"\n"
                                      "// #include \"mid/ThingDlg.h\"\n"
                                      "#include \"mid/ThingDlg.h\"\n"
                                      "#include \"mid/sub/Deep.h\" // a note\n"
                                      "#include \"support/Helper.h\"\n");
    ASSERT_EQ(5u, includes.size());
    const std::vector<SourceInclude> upward = UpwardIncludes(rows, includes);
    ASSERT_EQ(2u, upward.size());
    EXPECT_EQ(5, upward[0].Line);
    EXPECT_EQ("mid/ThingDlg.h", upward[0].Target);
    EXPECT_EQ(6, upward[1].Line);
    EXPECT_EQ("mid/sub/Deep.h", upward[1].Target);
}

TEST_F(LayerMapTest, EveryFileHasALayerAndEveryRowAPlace)
{
    for (const std::string& file : Files)
        EXPECT_NE(0, LayerOf(Rows, file)) << file << " has no layer in src/LAYERS.md";
    for (const LayerRow& row : Rows)
    {
        const bool found = row.Path.back() == '/'
                               ? fs::is_directory(SourceFolder / row.Path)
                               : fs::exists(SourceFolder / (row.Path + ".h")) ||
                                     fs::exists(SourceFolder / (row.Path + ".cpp"));
        EXPECT_TRUE(found) << "src/LAYERS.md names " << row.Path << ", which is not there";
    }
}

TEST_F(LayerMapTest, NoIncludePointsUpBeyondTheKnownOnes)
{
    for (const SourceInclude& include : UpwardIncludes(Rows, Includes))
    {
        EXPECT_TRUE(IsKnown(include)) << "src/" << include.File << ":" << include.Line << " includes "
                                      << include.Target << ", which is in a higher layer (layer "
                                      << LayerOf(Rows, include.File) << " -> "
                                      << LayerOf(Rows, include.Target) << ")";
    }
}

TEST_F(LayerMapTest, EveryKnownUpwardIncludeIsStillThere)
{
    const std::vector<SourceInclude> upward = UpwardIncludes(Rows, Includes);
    std::set<std::pair<std::string, std::string>> listed;
    for (const KnownUpwardInclude& known : KnownUpwardIncludes)
    {
        EXPECT_TRUE(listed.emplace(known.File, known.Target).second)
            << known.File << " -> " << known.Target << " is listed twice";
        EXPECT_FALSE(std::string(known.Reason).empty());
        const bool present = std::any_of(upward.begin(), upward.end(),
                                          [&](const SourceInclude& include)
                                          { return include.File == known.File && include.Target == known.Target; });
        EXPECT_TRUE(present) << "src/" << known.File << " no longer includes " << known.Target
                             << " upward: take it off the list";
    }
}
