// A page of 200 extension objects of one package (a 20-picture image list
// and a 100-row data set each) beside 200 plain objects: loading the site,
// one undo step of the page, and generating the page.

#include "foundation/PictureHandler.h"
#include "document/DocumentSettings.h"
#include "document/ZelvanDoc.h"
#include "document/ZelvanPage.h"
#include "document/ZelvanPageItem.h"
#include "objects/extensions/PackageBytes.h"
#include "objects/extensions/WebAddon.h"
#include "platform/AtomicFileWriter.h"

#include <benchmark/benchmark.h>

#include <wx/base64.h>
#include <wx/filename.h>
#include <wx/init.h>
#include <wx/mstream.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int AddonObjects = 200;
constexpr int Shapes = 200;
// The picture loop passes i * 10 as an unsigned char, here 0 to 190. More than 26 pictures would
// go past 255 and wrap.
constexpr int Pictures = 20;
constexpr int Rows = 100;

struct AddonBenchFolder
{
    AddonBenchFolder()
    {
        // mkdtemp overwrites the six X characters in place with the name it chose, so the pattern
        // must be a writable string that ends in them.
        std::string pattern = (wxFileName::GetTempDir() + "/orvelle-addon-bench-XXXXXX").ToStdString();
        if (!mkdtemp(pattern.data()))
            std::abort();
        path = wxString(pattern);
    }
    // The folder holds the package, the pictures and the generated page in subfolders, hence the
    // recursive removal.
    ~AddonBenchFolder() { wxFileName::Rmdir(path, wxPATH_RMDIR_RECURSIVE); }
    wxString path;
};

const wxString& AddonFolder()
{
    // Made on the first call and removed at program exit. Site() first asks for it after its
    // wxInitializer, so it is destroyed before that one, while the toolkit still runs.
    static AddonBenchFolder folder;
    return folder.path;
}

wxString AddonBenchExtensions()
{
    return AddonFolder() + "/extensions";
}

wxString AddonBenchUserData()
{
    return AddonFolder();
}

// Encoded because the templates hold angle brackets and quotes that would break the descriptor's
// XML if put in as they are.
std::string AddonBase64(const std::string& text)
{
    return wxBase64Encode(text.data(), text.size()).ToStdString();
}

// Writes the package and the pictures; returns the two list values.
void AddonBenchPackage(wxString& pictures, wxString& rows)
{
    CPictureHandler::Install();
    wxFileName::Mkdir(AddonBenchExtensions(), 0700, wxPATH_MKDIR_FULL);
    wxFileName::Mkdir(AddonFolder() + "/pictures", 0700, wxPATH_MKDIR_FULL);
    pictures = "<GALLERY>";
    for (int i = 0; i < Pictures; ++i)
    {
        const wxString file = AddonFolder() + wxString::Format("/pictures/p%d.png", i);
        WriteBytes(file.ToStdString(), IconPng(static_cast<unsigned char>(i * 10), 0, 0, 64, 48));
        pictures << "<IMAGE><FILENAME>" << file << "</FILENAME><TITLE>Picture " << i << "</TITLE></IMAGE>";
    }
    pictures << "</GALLERY>";
    rows = "<DATASET>";
    for (int i = 0; i < Rows; ++i)
        rows << "<ITEM><NAME>Row " << i << "</NAME><LINK>smartlink://back</LINK></ITEM>";
    rows << "</DATASET>";
    const std::string gallery = "<t><ul><xsl:for-each select=\"*\"><li><img src=\"{FILENAME}\" alt=\"{TITLE}\" "
                                "width=\"{WIDTH}\" height=\"{HEIGHT}\"/></li></xsl:for-each></ul></t>";
    const std::string table = "<t><table><xsl:for-each select=\"*\"><tr><td><a href=\"{LINK}\"><xsl:value-of "
                              "select=\"NAME\"/></a></td></tr></xsl:for-each></table></t>";
    // $PICS$ and $ROWS$ occur three times: in the HTML body, as the declared properties here, and
    // as the keys Site() fills in m_variables. They must stay the same in all of them.
    const std::string descriptor =
        "<object usediv=\"1\" minwidth=\"20\"><HTML_BODY>" + AddonBase64("<div id=\"$ID$\">$PICS$$ROWS$</div>") +
        "</HTML_BODY><PROPERTIES><CATEGORY name=\"General\">"
        "<PROPERTY variable=\"$PICS$\" type=\"6\" gallerytemplate=\"" + AddonBase64(gallery) + "\"/>"
        "<PROPERTY variable=\"$ROWS$\" type=\"9\" gallerytemplate=\"" + AddonBase64(table) + "\">"
        "<ITEM elementname=\"NAME\" type=\"2\"/><ITEM elementname=\"LINK\" type=\"8\"/></PROPERTY>"
        "</CATEGORY></PROPERTIES></object>";
    // The file name must match the one Site() passes to Initialize.
    WriteBytes((AddonBenchExtensions() + "/bench.xmz").ToStdString(),
               ZipBytes().Add("info.xml", "<x title=\"Bench\"></x>").Add("object.xmx", descriptor).Package());
}

// The item points to the page inside doc and is valid only as long as doc is. The bytes are that
// same document saved once, the input of the load benchmark.
struct AddonSite
{
    CZelvanDoc doc;
    CZelvanPageItem* item = nullptr;
    std::vector<char> bytes;
};

// Built on the first call and shared by the benchmarks after it, so whichever runs first pays for
// the setup, before its timed loop begins.
AddonSite& Site()
{
    static std::unique_ptr<AddonSite> site;
    if (site)
        return *site;
    static wxInitializer initializer;
    if (!initializer.IsOk())
        std::abort();
    // Both are set before the first addon is initialized, since Initialize is given the package's
    // bare file name and no folder.
    CDocumentSettings::ExtensionsFolder = &AddonBenchExtensions;
    CDocumentSettings::UserDataFolder = &AddonBenchUserData;
    wxString pictures;
    wxString rows;
    AddonBenchPackage(pictures, rows);
    site = std::make_unique<AddonSite>();
    wxString name = "index";
    site->item = site->doc.FindPageID(site->doc.AddPage(name, -1));
    for (int i = 0; i < AddonObjects; ++i)
    {
        // A grid of 20 columns, 30 pixels apart: object 45 is in column 5 of row 2, at x 160 and y
        // 70. The last row ends at y 305, above the plain objects that start at 400.
        CWebAddon* addon = new CWebAddon(wxRect(10 + i % 20 * 30, 10 + i / 20 * 30, 25, 25));
        site->doc.Add(site->item, addon);
        addon->Initialize("bench.xmz", false);
        addon->m_variables["$PICS$"] = pictures;
        addon->m_variables["$ROWS$"] = rows;
    }
    for (int i = 0; i < Shapes; ++i)
        site->doc.Add(site->item, new CZelvanObject(wxRect(10 + i % 20 * 30, 400 + i / 20 * 30, 25, 25)));
    site->item->Page.SnapshotDocument = &site->doc;
    wxMemoryOutputStream stream;
    site->doc.SaveObject(stream);
    site->bytes.resize(static_cast<size_t>(stream.GetLength()));
    stream.CopyTo(site->bytes.data(), site->bytes.size());
    return *site;
}

void BM_AddonSiteLoad(benchmark::State& state)
{
    AddonSite& site = Site();
    // One document takes every load, so the check below also fails if a load adds to the previous
    // content instead of replacing it: the second pass would find two pages.
    CZelvanDoc doc;
    for (auto _ : state)
    {
        wxMemoryInputStream stream(site.bytes.data(), site.bytes.size());
        doc.LoadObject(stream);
        // The page count is tested first, so PageItems[0] is read only when there is exactly one
        // page.
        if (doc.PageItems.size() != 1 || doc.PageItems[0]->Page.Objects.size() != AddonObjects + Shapes)
        {
            state.SkipWithError(wxString::Format("site not read: %d pages, %d objects", int(doc.PageItems.size()),
                                                 doc.PageItems.empty() ? -1 : int(doc.PageItems[0]->Page.Objects.size()))
                                    .ToStdString()
                                    .c_str());
            // SkipWithError only records the failure and does not leave the loop by itself.
            break;
        }
    }
    state.counters["bytes"] = static_cast<double>(site.bytes.size());
}
BENCHMARK(BM_AddonSiteLoad)->Unit(benchmark::kMillisecond);

void BM_AddonUndoStep(benchmark::State& state)
{
    AddonSite& site = Site();
    CZelvanPage& page = site.item->Page;
    // Taken before timing starts, so that the first iteration already has an earlier checkpoint
    // behind it, as the later ones do.
    page.CheckPoint();
    for (auto _ : state)
    {
        page.CheckPoint();
        if (!page.Undo())
            state.SkipWithError("nothing to undo");
    }
}
BENCHMARK(BM_AddonUndoStep)->Unit(benchmark::kMillisecond);

void BM_AddonPageGeneration(benchmark::State& state)
{
    AddonSite& site = Site();
    // The trailing slash matters: the page's file name is appended directly when its size is read
    // below.
    wxString folder = AddonFolder() + "/site/";
    wxFileName::Mkdir(folder, 0700, wxPATH_MKDIR_FULL);
    for (auto _ : state)
    {
        // As publishing does: the files reach the disk once, at the end.
        CAtomicFileWriter::SyncBatch batch;
        // Finish is reached only when the page was generated, and it runs inside the iteration, so
        // the flush to disk is part of the measured time.
        if (!site.doc.GeneratePage(nullptr, site.item, false, 0, folder, false, nullptr) || !batch.Finish())
            state.SkipWithError("page not generated");
    }
    // index.html comes from the page name "index" given in Site().
    state.counters["page_bytes"] = static_cast<double>(wxFileName::GetSize(folder + "index.html").GetValue());
}
BENCHMARK(BM_AddonPageGeneration)->Unit(benchmark::kMillisecond);
} // namespace
