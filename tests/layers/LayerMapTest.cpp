// The layers of src/ hold: no file includes one of a higher layer. The map is
// the table in src/LAYERS.md.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;

// LayerOf compares Path with the start of a file's name, so both are written from src/ with
// forward slashes.
struct LayerRow
{
    // A larger number is a higher layer, and several folders may share one. LayerOf returns 0 for
    // "no row", so the map has to count from 1.
    int Rank;
    std::string Path; // a folder, ending in '/'
};

// UpwardIncludes looks up File and Target the same way, so a target counts only if it is spelt
// from src/. A bare "Helper.h" matches no folder and gets layer 0.
struct SourceInclude
{
    std::string File;   // relative to src/
    int Line;
    std::string Target; // as written between the quotes
};

// The path is fixed when the test is built, so the result does not depend on the folder the test
// is started from.
const fs::path SourceFolder = fs::path(ORVELLE_SOURCE_DIR);

std::string ReadWhole(const fs::path& path)
{
    // A file that can't be opened gives an empty string, not an error. A missing map therefore
    // shows up as empty Rows, which SetUp reports.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The rows of the map's table: "| 3 model | document/ | ... |".
std::vector<LayerRow> ParseLayerMap(const std::string& note)
{
    // A row needs a number and a one-word layer name before the path, so the heading and the
    // dashes drop out. "| 2 model | mid/ | |" gives 2 and "mid/".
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

// The layer of a file under src/: the row of its nearest folder; 0 when the
// map has none.
int LayerOf(const std::vector<LayerRow>& rows, const std::string& file)
{
    int rank = 0;
    size_t matched = 0;
    for (const LayerRow& row : rows)
    {
        // The closing slash keeps folder names whole: "mid/" doesn't match "middle/ThingDlg.cpp".
        // A row without it never matches here and is reported by
        // EveryFileHasALayerAndEveryRowAPlace. The longest match wins, whatever the order of the
        // rows, so "mid/sub/Deep.h" gets the layer of "mid/sub/" and not that of "mid/".
        if (!row.Path.empty() && row.Path.back() == '/' && file.compare(0, row.Path.size(), row.Path) == 0 &&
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
    // Only quoted includes match. The # must be the first thing on the line after blanks, which
    // leaves out lines commented with //. The literal needs the delimiter "re" because the pattern
    // itself contains )" and would end a plain raw string there.
    static const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::vector<SourceInclude> found;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line))
    {
        // Counted before the match, so lines start at 1 and those without an include count too.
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
    // The directory iterator promises no order; sorting keeps the failure messages in the same
    // order on each machine.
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
        // Equal ranks pass, so files of one layer may include each other. From layer 2, a target
        // in layer 3 is reported and one in layer 1 is not.
        if (from != 0 && to != 0 && to > from)
            upward.push_back(include);
    }
    return upward;
}

// The map and the includes, read once for the tests below.
class LayerMapTest : public ::testing::Test
{
protected:
    // GoogleTest calls this once before the first test of the suite, which is why the results are
    // kept in static members: each test gets a fixture object of its own.
    static void SetUpTestSuite()
    {
        Rows = ParseLayerMap(ReadWhole(SourceFolder / "LAYERS.md"));
        Files = SourceFiles();
        for (const std::string& file : Files)
        {
            // The file is opened by its full path but recorded by its relative one, which is the
            // form LayerOf can match.
            const std::vector<SourceInclude> found = ReadIncludes(file, ReadWhole(SourceFolder / file));
            Includes.insert(Includes.end(), found.begin(), found.end());
        }
    }

    // With no rows or no files the loops of the tests would have nothing to check and would pass,
    // so an empty map or source folder has to fail here.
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
    // Six lines give four rows. "mid/sub/" lies inside "mid/", and "middle/" merely begins with
    // the same letters, so both parts of the match in LayerOf are tried.
    const std::vector<LayerRow> rows = ParseLayerMap("| layer | path | what |\n"
                                                     "| --- | --- | --- |\n"
                                                     "| 1 base | low/ | |\n"
                                                     "| 2 model | mid/ | |\n"
                                                     "| 3 windows | mid/sub/ | |\n"
                                                     "| 3 windows | middle/ | |\n");
    ASSERT_EQ(4u, rows.size());
    EXPECT_EQ(1, LayerOf(rows, "low/A.cpp"));
    EXPECT_EQ(2, LayerOf(rows, "mid/Thing.h"));
    EXPECT_EQ(3, LayerOf(rows, "middle/ThingDlg.cpp"));
    EXPECT_EQ(3, LayerOf(rows, "mid/sub/Deep.h"));
    EXPECT_EQ(0, LayerOf(rows, "other/X.h"));

    const std::vector<SourceInclude> includes =
        ReadIncludes("mid/Thing.cpp", "#include \"mid/Thing.h\"\n"
                                      "#include <wx/string.h>\n"
                                      "  #  include \"low/A.h\"\n"
                                      "// #include \"mid/ThingDlg.h\"\n"
                                      "#include \"middle/ThingDlg.h\"\n"
                                      "#include \"mid/sub/Deep.h\" // a note\n"
                                      "#include \"support/Helper.h\"\n");
    ASSERT_EQ(5u, includes.size());
    const std::vector<SourceInclude> upward = UpwardIncludes(rows, includes);
    ASSERT_EQ(2u, upward.size());
    EXPECT_EQ(5, upward[0].Line);
    EXPECT_EQ("middle/ThingDlg.h", upward[0].Target);
    EXPECT_EQ(6, upward[1].Line);
    EXPECT_EQ("mid/sub/Deep.h", upward[1].Target);
}

TEST_F(LayerMapTest, EveryFileHasALayerAndEveryRowAPlace)
{
    for (const std::string& file : Files)
        EXPECT_NE(0, LayerOf(Rows, file)) << file << " has no layer in src/LAYERS.md";
    // A file's folder alone says its layer: the map names folders only.
    for (const LayerRow& row : Rows)
    {
        // back() needs a path that isn't empty; the pattern in ParseLayerMap takes at least one
        // character for it.
        EXPECT_EQ('/', row.Path.back()) << "src/LAYERS.md names the file " << row.Path
                                        << "; a file takes the layer of its folder";
        EXPECT_TRUE(fs::is_directory(SourceFolder / row.Path))
            << "src/LAYERS.md names " << row.Path << ", which is not there";
    }
}

TEST_F(LayerMapTest, NoIncludePointsUp)
{
    for (const SourceInclude& include : UpwardIncludes(Rows, Includes))
    {
        // A non-fatal failure, so one run lists each include that points up and not just the
        // first.
        ADD_FAILURE() << "src/" << include.File << ":" << include.Line << " includes " << include.Target
                      << ", which is in a higher layer (layer " << LayerOf(Rows, include.File) << " -> "
                      << LayerOf(Rows, include.Target) << ")";
    }
}
