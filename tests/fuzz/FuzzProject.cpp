// Fuzz target: the project file. Each input is opened as a project file the
// way the program opens one. A file that is refused leaves the open site as
// it was; the site of a file that is accepted saves to a project that opens
// again and saves to the same bytes. With a display, every object of an
// accepted site is drawn and every page written, as the canvas and publishing
// do, so that values the reader lets through reach their arithmetic.
#include "FuzzSupport.h"
#include "SeedSite.h"

#include "foundation/ObjectArray.h"
#include "foundation/wxSerialize.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace
{
using fuzz::Require;

const std::vector<uint8_t>& SiteBytes()
{
    static const std::vector<uint8_t> bytes = [] {
        CZelvanDoc doc;
        fuzz::BuildSite(doc, false);
        return fuzz::ProjectBytes(doc);
    }();
    return bytes;
}

bool ReadRecord(CZelvanDoc& doc, const std::vector<uint8_t>& bytes)
{
    wxMemoryInputStream in(bytes.data(), bytes.size());
    wxSerialize archive(in);
    return doc.Serialize(archive);
}

// With a display the toolkit starts with its windows part, so that objects
// can be drawn; without one, only its base.
wxAppConsole* CreateFuzzApp()
{
    const char* display = std::getenv("DISPLAY");
    if (display && *display)
        return new wxApp;
    return new wxAppConsole;
}
wxAppInitializer g_fuzzApp(CreateFuzzApp);

void DrawPages(const CArrayPageItem& items, wxDC& dc)
{
    for (CZelvanPageItem* item : items)
    {
        for (CZelvanObject* object : item->Page.Objects)
            object->Draw(&dc);
        DrawPages(item->Items, dc);
    }
}

// Every object drawn onto a small picture and every page written into a
// scratch folder, which is removed again.
void DrawAndWrite(CZelvanDoc& doc)
{
    if (!wxTheApp || !wxTheApp->IsGUI())
        return;
    wxBitmap picture(160, 120);
    wxMemoryDC dc(picture);
    DrawPages(doc.PageItems, dc);
    dc.SelectObject(wxNullBitmap);

    const wxString folder = fuzz::ScratchFile("written");
    wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    for (CZelvanPageItem* item : doc.PageItems)
    {
        wxString out = folder + "/";
        doc.GeneratePage(nullptr, item, true, 0, out, false, nullptr);
    }
    wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const wxString path = fuzz::InputFile("input.zlv", data, size);

    // Some inputs are opened over a whole site rather than an empty one.
    CZelvanDoc doc;
    if (size % 4 == 0)
        Require(ReadRecord(doc, SiteBytes()), "the seed site does not read back");
    const std::vector<uint8_t> before = fuzz::ProjectBytes(doc);

    if (!doc.OnOpenDocument(path))
    {
        Require(fuzz::ProjectBytes(doc) == before, "a refused project changed the open site");
        return 0;
    }
    fuzz::RequireSavedSiteReopens(doc);
    DrawAndWrite(doc);
    return 0;
}

// Sites as saved (one with structured rich text), and sites crafted from
// them where a reader is most easily lied to: a list count at the archive's limit with a marker where the
// first record's tag belongs, and counts just above the limit.
std::vector<std::vector<uint8_t>> FuzzSeeds()
{
    fuzz::StartToolkit();
    CZelvanDoc small;
    fuzz::BuildSmallSite(small);
    CZelvanDoc empty;
    std::vector<std::vector<uint8_t>> seeds{SiteBytes(), fuzz::ProjectBytes(small), fuzz::ProjectBytes(empty)};
    // Rich text with a table, a list and a text box, which the toolkit's
    // own writer writes.
    CZelvanDoc structured;
    fuzz::BuildSmallSite(structured);
    fuzz::AddStructuredText(structured, structured.PageItems[0]);
    seeds.push_back(fuzz::ProjectBytes(structured));

    const uint32_t limit = MaxArchivedListCount;
    struct Crafted
    {
        std::u16string firstRecordText;  // the first text of the list's first record
        uint32_t count;
        uint8_t marker;
    };
    const Crafted crafted[] = {
        {u"Heading 1", limit, '<'},      // text styles
        {u"index", limit, '>'},          // pages
        {u"CZelvanObject", limit, '<'},  // objects of a page
        {u"menu", limit, '<'},           // link styles
        {u"onload", limit, '>'},         // events of a page
        {u"Heading 1", limit, 0},
        {u"Heading 1", limit + 1, 0},
        {u"index", limit + 1, 0},
        {u"Heading 1", 0xFFFFFFFF, 0},
    };
    for (const Crafted& c : crafted)
    {
        std::vector<uint8_t> bytes = fuzz::WithLyingCount(SiteBytes(), c.firstRecordText, c.count, c.marker);
        Require(!bytes.empty(), "a crafted project has no list to lie about");
        seeds.push_back(std::move(bytes));
    }
    return seeds;
}
