// Fuzz target: the site template. Each input is loaded as a template file
// the way the template gallery loads one. A template that is refused leaves
// the site as it was; one that is accepted shows only pictures it unpacked
// below the user data folder, and its site saves to a project that opens
// again and saves to the same bytes.
#include "FuzzSupport.h"
#include "SeedSite.h"

#include "foundation/SafePath.h"
#include "foundation/UrlFunctions.h"
#include "foundation/wxSerialize.h"
#include "app/ZelvanApp.h"

#include <wx/filename.h>

#include <cstdint>
#include <vector>

namespace
{
using fuzz::Require;

// The template of a site as "Save as Template" writes it.
std::vector<uint8_t> TemplateBytes(void (*build)(CZelvanDoc&))
{
    CZelvanDoc doc;
    build(doc);
    const wxString path = fuzz::ScratchFile("seed.zlvt");
    wxMemoryBuffer bytes;
    Require(doc.SaveTemplate(path) && ReadWholeFile(path, bytes, wxSerialize::MaxRecordBytes),
            "the seed template cannot be written");
    const auto* data = static_cast<const uint8_t*>(bytes.GetData());
    return std::vector<uint8_t>(data, data + bytes.GetDataLen());
}

// Every page's background is empty or a file that was unpacked below the
// root.
bool PicturesUnpacked(const CArrayPageItem& items, const wxString& root)
{
    for (const CZelvanPageItem* item : items)
    {
        const wxString& picture = item->Page.BackgroundImage;
        if (!picture.empty() && (!IsPathInsideRoot(picture, root) || !wxFileName::FileExists(picture)))
            return false;
        if (!PicturesUnpacked(item->Items, root))
            return false;
    }
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const wxString path = fuzz::InputFile("input.zlvt", data, size);

    CZelvanDoc doc;
    const std::vector<uint8_t> before = fuzz::ProjectBytes(doc);
    if (!doc.LoadFromTemplate(path))
    {
        Require(fuzz::ProjectBytes(doc) == before, "a refused template changed the site");
        return 0;
    }

    Require(PicturesUnpacked(doc.PageItems, CZelvanApp::GetUserDataFolder() + "/templatedata"),
            "a loaded template shows a picture that was not unpacked into the template data folder");
    fuzz::RequireSavedSiteReopens(doc);
    return 0;
}

// Templates as saved, and templates crafted from them at the embedded
// files: names that are paths or that reach the file-name limit, and data
// lengths that lie.
std::vector<std::vector<uint8_t>> FuzzSeeds()
{
    fuzz::StartToolkit();
    const std::vector<uint8_t> site = TemplateBytes([](CZelvanDoc& doc) { fuzz::BuildSite(doc, true); });
    std::vector<std::vector<uint8_t>> seeds{site, TemplateBytes(fuzz::BuildSmallSite)};

    struct Crafted
    {
        std::u16string name;
        uint32_t lyingLength;  // 0: the data's own
    };
    const Crafted crafted[] = {
        {u"../escape.png", 0},
        {u"a/b.png", 0},
        {u"..", 0},
        {u"line\nbreak.png", 0},
        {std::u16string(245, u'n') + u".png", 0},  // legal names near and at the
        {std::u16string(251, u'n') + u".png", 0},  // 255-byte limit
        {u"back.png", wxSerialize::MaxRecordBytes},
        {u"back.png", 0xFFFFFFFF},
        {u"back.png", 1},
    };
    for (const Crafted& c : crafted)
    {
        std::vector<uint8_t> bytes = fuzz::WithText(site, u"back.png", c.name, c.lyingLength);
        Require(!bytes.empty(), "a crafted template has no embedded file");
        seeds.push_back(std::move(bytes));
    }
    return seeds;
}
