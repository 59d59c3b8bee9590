/*
 * Ties a page object to its package file: it registers the extension tools, finds and caches the
 * package's descriptors, and draws, copies and stores the object. Initialize is the centre,
 * reached from the first use of a drawn object, from Clone and from loading. It needs only the
 * package path; the minimum size, label and design picture are derived again from the descriptor.
 * For that reason Serialize writes just the path and the user's values after the base data.
 */
#include "objects/extensions/WebAddon.h"

#include "document/DocumentHost.h"
#include "document/DocumentSettings.h"
#include "document/ObjectKindRegistry.h"
#include "objects/extensions/ExtensionPackage.h"
#include "foundation/HtmlFunctions.h"
#include "foundation/ObjectArray.h"
#include "foundation/PictureHeader.h"
#include "foundation/SafePath.h"
#include "foundation/StringFunctions.h"
#include "foundation/wxSerialize.h"

#include <wx/base64.h>
#include <wx/dc.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/settings.h>

#include <filesystem>
#include <list>
#include <memory>
#include <string>
#include <vector>

wxIMPLEMENT_DYNAMIC_CLASS(CWebAddon, CZelvanObject);

namespace
{
// A design picture claiming more pixels a side is not loaded.
constexpr int WebAddonMaxPictureSide = 4096;

// The folder of the installed extensions; without the setting, the one in
// the user data folder, and none when that is unknown as well.
wxString WebAddonExtensionsFolder()
{
    if (CDocumentSettings::ExtensionsFolder)
        return CDocumentSettings::ExtensionsFolder();
    if (!CDocumentSettings::UserDataFolder)
        return wxString();
    return CDocumentSettings::UserDataFolder() + wxFILE_SEP_PATH + "extensions";
}

// The object descriptors of a package file, read once for as long as the
// file keeps its size and modification time: every object made, opened,
// copied or restored from an undo step would read the whole package again.
struct WebAddonPackageEntry
{
    std::string path;
    std::uintmax_t size = 0;
    std::filesystem::file_time_type modified;
    std::shared_ptr<const std::vector<wxString>> descriptors;
};

std::shared_ptr<const std::vector<wxString>> WebAddonDescriptors(const wxString& package, const wxString& folder)
{
    // Kept with the most recently used package in front, so the entry dropped at the size limit is
    // the one unused for longest.
    static std::list<WebAddonPackageEntry> cache;
    constexpr size_t cacheSize = 16;
    const std::string path = package.utf8_string();
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    // The time is asked for only when the size was found. After this line error covers both
    // queries, and if it is set the cache is neither searched nor filled.
    const std::filesystem::file_time_type modified =
        error ? std::filesystem::file_time_type() : std::filesystem::last_write_time(path, error);
    if (!error)
    {
        for (auto entry = cache.begin(); entry != cache.end(); ++entry)
        {
            if (entry->path != path)
                continue;
            if (entry->size == size && entry->modified == modified)
            {
                // Splicing moves the node without invalidating the iterator, so entry can still be
                // read on the next line.
                cache.splice(cache.begin(), cache, entry);
                return entry->descriptors;
            }
            // The file has changed since it was read. Erasing invalidates the iterator, so the
            // loop must end here; the fresh entry is added further down.
            cache.erase(entry);
            break;
        }
    }
    CExtensionPackage reader;
    {
        wxLogNull quiet;
        // The result is not needed: a refused package leaves the descriptor list empty. That empty
        // list is cached as well, so a broken file is not read again until its size or time
        // changes.
        reader.Read(package, folder);
    }
    auto descriptors = std::make_shared<const std::vector<wxString>>(std::move(reader.m_descriptors));
    if (!error)
    {
        cache.push_front(WebAddonPackageEntry{path, size, modified, descriptors});
        if (cache.size() > cacheSize)
            cache.pop_back();
    }
    return descriptors;
}

// An object for one of the extension tools: it remembers the tool's package
// until its first use reads it.
CZelvanObject* NewWebAddon(const wxRect& rect, int toolId, CZelvanView*)
{
    CWebAddon* addon = new CWebAddon(rect);
    addon->m_packagePath = GetDocumentHost().GetExtensionPackage(toolId);
    return addon;
}

// The drawn object reads its package; without one it is taken back.
bool WebAddonFirstUse(CZelvanObject* object, CZelvanView*)
{
    CWebAddon* addon = wxDynamicCast(object, CWebAddon);
    return addon && !addon->m_packagePath.empty() && addon->Initialize(addon->m_packagePath, true);
}

CObjectKind WebAddonKind()
{
    CObjectKind kind = MakeObjectKind<CWebAddon>(NoToolID, "Extension", 36, nullptr);
    // Both ends of the range belong to it. All these tools share one kind, and the tool id given
    // to NewWebAddon selects the package.
    for (int toolId = FirstExtensionToolID; toolId <= LastExtensionToolID; ++toolId)
        kind.AddTool(toolId, &NewWebAddon, &WebAddonFirstUse);
    return kind;
}

const CObjectKindRegistrar s_webAddonKind(WebAddonKind());
} // namespace

CWebAddon::CWebAddon()
{
    SetDefaults();
}

CWebAddon::CWebAddon(const wxRect& rect)
    : CZelvanObject(rect)
{
    SetDefaults();
}

CWebAddon::~CWebAddon() = default;

// Both constructors must call this, because most of these fields have no initialiser of their own.
// Serialize relies on m_initialized starting as false.
void CWebAddon::SetDefaults()
{
    m_initialized = false;
    m_minWidth = 10;
    m_minHeight = 10;
    m_useDiv = true;
    m_renderMethod = 0;
    m_rowIndex = -1;
    HorizontalAlign = 0;
    VerticalAlign = 0;
    HideOpacity = true;
}

wxString CWebAddon::GetName()
{
    return "Extension";
}

int CWebAddon::GetImageIndex()
{
    return 36;
}

bool CWebAddon::IncludePngFix()
{
    return false;
}

bool CWebAddon::UseDIV()
{
    return m_useDiv;
}

void CWebAddon::ResetUniqueName() {}

void CWebAddon::OnEditProperties() {}

wxString CWebAddon::GetBkColor()
{
    return wxString();
}

wxString CWebAddon::GetBkImage()
{
    return wxString();
}

bool CWebAddon::LookupVariable(const wxString& token, wxString& value) const
{
    // The map orders its keys with regard to case, so a lookup that ignores case has to walk the
    // entries.
    for (const auto& entry : m_variables)
    {
        if (entry.first.IsSameAs(token, false))
        {
            value = entry.second;
            return true;
        }
    }
    return false;
}

void CWebAddon::ReadDescriptorRoot()
{
    CXmlElement& root = m_descriptor.m_root;
    // Every field here is overwritten, so a missing attribute does not keep the value from
    // SetDefaults. Without "usediv", for example, m_useDiv turns from true to false.
    m_minWidth = LeadingInteger(root.GetAttribute("minwidth"));
    m_minHeight = LeadingInteger(root.GetAttribute("minheight"));
    m_useDiv = root.GetAttribute("usediv") == "1";
    m_renderMethod = LeadingInteger(root.GetAttribute("rendermethod"));
    m_text = root.GetAttribute("text");

    CXmlElement* image = m_descriptor.FindElement(&root, "IMAGE");
    if (!image)
        return;
    // Lenient: characters outside the base64 alphabet are skipped.
    const wxString text = FixBase64Data(CXmlElement::UnescapeXML(image->m_text));
    std::string ascii;
    for (const wxUniChar c : text)
    {
        const wxUint32 v = c.GetValue();
        if ((v >= 'A' && v <= 'Z') || (v >= 'a' && v <= 'z') || (v >= '0' && v <= '9') || v == '+' || v == '/')
            ascii += static_cast<char>(v);
    }
    // The filter above also drops any "=" signs, so the padding is rebuilt for the strict decoder:
    // 10 characters get two and become 12.
    while (ascii.size() % 4 != 0)
        ascii += '=';
    const wxMemoryBuffer bytes = wxBase64Decode(ascii.data(), ascii.size(), wxBase64DecodeMode_Strict);
    if (bytes.GetDataLen() == 0)
        return;
    wxMemoryInputStream stream(bytes.GetData(), bytes.GetDataLen());
    wxImage picture;
    if (LoadBoundedPicture(picture, stream, wxBITMAP_TYPE_ANY, WebAddonMaxPictureSide) && picture.IsOk())
        m_icon = wxBitmap(picture);
}

bool CWebAddon::Initialize(const wxString& packagePath, bool interactive)
{
    wxString path = packagePath;
    // With one kind of separator, "C:\tools\menu.xmz" gives "menu.xmz" on every platform. A path
    // without a separator is kept whole.
    path.Replace("\\", "/");
    const wxString fileName = path.AfterLast('/');
    const wxString folder = WebAddonExtensionsFolder();

    // Set before the checks, so an object whose package is not found also counts as initialized,
    // and Draw can show the file name as its label.
    m_initialized = true;
    m_text = fileName;
    // The name comes from a project file or the clipboard: only a plain file
    // name inside the folder is looked for.
    const wxString package = folder.empty() ? wxString() : SafeJoinPath(folder, fileName);
    if (package.empty())
        return false;
    // From here on the object points into this installation's folder, even if the file turns out
    // to be missing there.
    m_packagePath = package;
    if (!wxFileName::FileExists(package))
        return false;

    // With several descriptors the root attributes of the last one stand. The picture of an
    // earlier one stays if a later one brings none that loads.
    for (const wxString& descriptor : *WebAddonDescriptors(package, folder))
    {
        m_descriptor.Parse(descriptor);
        ReadDescriptorRoot();
    }

    // Moving the object to its own place applies the minimum size just read: with a minimum of 100
    // by 50, an 80 by 80 object becomes 100 by 80.
    MoveTo(Rect, View);
    Invalidate();
    if (interactive)
        GetDocumentHost().RefreshInspector(true);
    return true;
}

void CWebAddon::MoveTo(const wxRect& rect, CZelvanView* view)
{
    wxRect sized = rect;
    if (sized.width < m_minWidth)
        sized.width = m_minWidth;
    if (sized.height < m_minHeight)
        sized.height = m_minHeight;
    // Must run before the base class takes over the new rectangle, as it compares with the old
    // one. The enlarged size is compared, so shrinking an object already at its minimum changes
    // nothing, and neither does a pure move.
    if (sized.width != Rect.width || sized.height != Rect.height)
        AssetsModified = true;
    CZelvanObject::MoveTo(sized, view);
}

void CWebAddon::Draw(wxDC* dc)
{
    if (!dc)
        return;
    wxRect rect = Rect;
    // A negative size is turned round on the local copy only: x 50 with width -20 becomes x 30
    // with width 20.
    if (rect.width < 0)
    {
        rect.x += rect.width;
        rect.width = -rect.width;
    }
    if (rect.height < 0)
    {
        rect.y += rect.height;
        rect.height = -rect.height;
    }
    // The label and the picture are drawn unscaled and may be larger than the object. The region
    // has to be removed at the end, or it would cut off whatever is drawn next on this dc.
    dc->SetClippingRegion(rect);
    if (m_renderMethod != 1)
    {
        dc->SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
        dc->SetTextForeground(*wxBLACK);
        dc->SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
        dc->SetBrush(wxBrush(wxColour(255, 255, 255), wxBRUSHSTYLE_SOLID));
        dc->SetPen(wxPen(wxColour(128, 128, 128), 1, wxPENSTYLE_SOLID));
        dc->DrawRectangle(rect);
        dc->DrawLabel(m_text, rect, wxALIGN_CENTER_HORIZONTAL | wxALIGN_CENTER_VERTICAL);
    }
    else if (m_icon.IsOk())
    {
        dc->DrawBitmap(m_icon, rect.GetTopLeft(), true);
    }
    dc->DestroyClippingRegion();
}

CZelvanObject* CWebAddon::Clone(CZelvanDoc* document, CZelvanPageItem* item)
{
    CWebAddon* copy = new CWebAddon(Rect);
    CloneBaseMembers(copy);
    copy->m_packagePath = m_packagePath;
    copy->m_variables = m_variables;
    copy->Document = document;
    // The path and the values are set before this call. The copy parses a descriptor of its own,
    // and a missing package does not stop the cloning, since the result is not checked.
    copy->Initialize(m_packagePath, false);
    return PlaceClone(copy, document, item);
}

bool CWebAddon::Serialize(wxSerialize& archive)
{
    if (!CZelvanObject::Serialize(archive))
        return false;
    if (archive.IsStoring())
    {
        // Loading below must read in this same order: path, number of values, then token and value
        // in pairs.
        archive << m_packagePath;
        archive << static_cast<int>(m_variables.size());
        for (const auto& entry : m_variables)
            archive << entry.first << entry.second;
        return archive.IsOk();
    }

    archive >> m_packagePath;
    m_variables.clear();
    int count = 0;
    if (!archive.IsOk() || !ReadArchivedCount(archive, count))
        return false;
    // The archive is tested on every round, so a count larger than the data that follows ends at
    // the first failed read.
    for (int i = 0; i < count && archive.IsOk(); ++i)
    {
        wxString token;
        wxString value;
        archive >> token >> value;
        // A pair is kept only when both texts arrived; if a token appears twice, the later value
        // wins.
        if (archive.IsOk())
            m_variables[token] = value;
    }
    if (!archive.IsOk())
        return false;
    // An object that is already initialized keeps its descriptor. A missing package does not fail
    // the load, so the user's values survive and are written again on the next save.
    if (!m_initialized)
        Initialize(m_packagePath, false);
    // This needs the loaded values and the descriptor, and it comes before UpdateHtml so that the
    // markup is built from the corrected file names.
    RelocateMissingAssets(archive.Document ? archive.Document : Document);
    UpdateHtml(false);
    return archive.IsOk();
}
