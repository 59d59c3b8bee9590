#include "document/ZelvanDoc.h"

#include <wx/colourdata.h>
#include <wx/ffile.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/stream.h>

#include "document/DocumentDialogs.h"
#include "document/DocumentSettings.h"
#include "document/PageFormPlacement.h"
#include "document/DocumentHost.h"
#include "document/ZelvanObject.h"
#include "document/PageView.h"
#include "foundation/ArchiveDocumentHooks.h"
#include "foundation/ObjectArray.h"
#include "foundation/SafePath.h"
#include "foundation/UrlFunctions.h"
#include "foundation/wxSerialize.h"
#include "platform/AtomicFileWriter.h"
#include "platform/WorkFolder.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <utility>

wxIMPLEMENT_DYNAMIC_CLASS(CZelvanDoc, wxDocument);

namespace
{
// Stored body versions: below the oldest, a file is read as the oldest; up
// to this one, a version newer than the program's refuses the file.
constexpr int OldestBodyVersion = 100;
// The buffer a save writes the record through.
constexpr size_t SaveBufferBytes = 1 << 20;
constexpr int HighestKnownBodyVersion = 32000;

constexpr int CustomColorCount = 16;

const char ProjectExtension[] = "zlv";

// Settings of the application; the defaults when none are filled in.
int SettingMaxBackups()
{
    return CDocumentSettings::MaxBackups ? CDocumentSettings::MaxBackups() : 5;
}

wxString SettingBackupFolder()
{
    if (CDocumentSettings::BackupFolder)
        return CDocumentSettings::BackupFolder();
    // Below the user data folder, as the application's default is.
    return CDocumentSettings::UserDataFolder ? CDocumentSettings::UserDataFolder() + "/backups" : wxString();
}

bool SettingEnableAssetManagement()
{
    return CDocumentSettings::EnableAssetManagement ? CDocumentSettings::EnableAssetManagement() : true;
}

// The path normalised against folder as the current folder: "." and ".."
// resolved, "~" expanded, a relative path made absolute.
wxString AbsolutePathIn(const wxString& path, const wxString& folder)
{
    wxFileName name(path);
    name.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_TILDE | wxPATH_NORM_ABSOLUTE, folder);
    return name.GetFullPath();
}

// Copies a file so that the target is replaced only by a complete copy.
bool CopyFileWhole(const wxString& source, const wxString& target)
{
    wxLogNull quiet; // a file that cannot be copied keeps its old name; no message
    return CAtomicFileWriter::CopyFile(source, target);
}

// True when both names lead to one file.
bool IsSameFile(const wxString& first, const wxString& second)
{
    struct stat a, b;
    if (stat(first.fn_str(), &a) == 0 && stat(second.fn_str(), &b) == 0)
        return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
    return wxFileName(first).SameAs(wxFileName(second));
}

// True when both files hold the same bytes.
bool HaveSameContents(const wxString& first, const wxString& second)
{
    wxLogNull quiet;
    wxFFile a(first, "rb");
    wxFFile b(second, "rb");
    if (!a.IsOpened() || !b.IsOpened() || a.Length() != b.Length())
        return false;
    char bufferA[16 * 1024];
    char bufferB[16 * 1024];
    for (;;)
    {
        const size_t gotA = a.Read(bufferA, sizeof(bufferA));
        const size_t gotB = b.Read(bufferB, sizeof(bufferB));
        if (gotA != gotB || a.Error() || b.Error())
            return false;
        if (gotA == 0)
            return true;
        if (memcmp(bufferA, bufferB, gotA) != 0)
            return false;
    }
}
int ZelvanDocBodyVersion(const CZelvanDoc& document)
{
    return document.BodyVersion;
}

bool ZelvanDocSerializeFileName(CZelvanDoc& document, wxSerialize& archive, wxString& path)
{
    return document.SerializeFileName(archive, path);
}

// Records read the document an archive carries through these.
const bool ArchiveDocumentHooksFilled = []
{
    CArchiveDocumentHooks::BodyVersion = &ZelvanDocBodyVersion;
    CArchiveDocumentHooks::SerializeFileName = &ZelvanDocSerializeFileName;
    return true;
}();

// Whether pass answers true for a node of items or below them.
bool ZelvanDocAnyNode(const CArrayPageItem& items, const std::function<bool(CZelvanPageItem&)>& pass)
{
    for (CZelvanPageItem* item : items)
    {
        if (item && (pass(*item) || ZelvanDocAnyNode(item->Items, pass)))
            return true;
    }
    return false;
}
} // namespace

// What reading a project record replaces, kept so that a record that cannot
// be read whole leaves the site as it was.
struct CZelvanDoc::SavedSite
{
    CArrayPageItem PageItems;
    CArrayHyperLinkStyle HyperLinkStyles;
    CArrayStyle Styles;
    wxString ReservedString1;
    wxString ReservedString2;
    bool ReservedFlag1 = false;
    int PublishScope = 0;
    wxString PublishLocation;
    wxString ReservedString3;
    wxString SiteURL;
    bool SiteMapEnabled = false;
    int ReservedNumber1 = 0;
    int ReservedNumber2 = 0;
    wxString ProjectPath;
    bool ReservedFlag2 = false;
    wxString SearchIndexFileName;
    int ReservedNumber3 = 0;
    bool ReservedFlag3 = false;
    int LoadedVersion = BodyVersionCurrent;
    std::array<wxColour, 16> CustomColors;

    ~SavedSite()
    {
        for (CZelvanPageItem* item : PageItems)
            delete item;
    }
};

// ---------------------------------------------------------------------------
// Construction

CZelvanDoc::CZelvanDoc()
    : EmbeddedPageItem(nullptr)
    , ImageCounter(0)
    , BodyVersion(BodyVersionCurrent)
    , ReservedFlag1(false)
    , PublishScope(0)
    , SiteURL("http://www.example.com")
    , SiteMapEnabled(false)
    , ReservedNumber1(5)
    , ReservedNumber2(4)
    , ReservedFlag2(false)
    , SearchIndexFileName("searchindex.js")
    , ReservedNumber3(1)
    , ReservedFlag3(false)
    , LoadedVersion(BodyVersionCurrent)
    , ObjectsMoved(false)
    , TemporaryDocument(false)
    , m_lastReadFailed(false)
    , m_lastReadNewer(false)
    , m_lastWriteOk(true)
{
    SetDefaultCustomColors();
    AddDefaultStyles();
    CreateRichTextStyleSheet();
    // The site as made is the one saved.
    MarkSaved();
}

CZelvanDoc::~CZelvanDoc()
{
    DeletePageItems();
    // What scratch readings of templates unpacked goes with the document.
    const wxString root = m_scratchFolders.empty() ? wxString() : CWorkFolder::GetRoot();
    for (const wxString& folder : m_scratchFolders)
        if (!root.empty())
            CWorkFolder::RemoveTree(folder, root);
}

void CZelvanDoc::DeletePageItems()
{
    CArrayPageItem items;
    items.swap(PageItems);
    for (CZelvanPageItem* item : items)
        delete item;
}

void CZelvanDoc::SetDefaultCustomColors()
{
    for (int i = 0; i < CustomColorCount; ++i)
        CustomColors[i] = wxColour(16 * i, 16 * i, 16 * i);
}

void CZelvanDoc::AddDefaultStyles()
{
    struct DefaultStyle
    {
        const char* name;
        const char* selector;
        const char* fontName;
        const char* fontSize;
        const char* bold;
        const char* italic;
        wxColour color;
        bool heading;
    };
    const DefaultStyle defaults[] = {
        {"Heading 1", "h1", "Arial", "24", "True", "", *wxBLACK, true},
        {"Heading 2", "h2", "Arial", "20", "True", "", *wxBLACK, true},
        {"Heading 3", "h3", "Arial", "18", "", "", *wxBLACK, true},
        {"Heading 4", "h4", "Arial", "16", "", "True", *wxBLACK, true},
        {"Heading 5", "h5", "Arial", "14", "", "", *wxBLACK, true},
        {"Heading 6", "h6", "Arial", "12", "", "", *wxBLACK, true},
        {"CustomStyle", "", "Courier New", "12", "True", "", wxColour(0, 0, 128), false},
    };

    int reserved = 1;
    for (const DefaultStyle& entry : defaults)
    {
        CStyle style;
        style.Name = entry.name;
        style.Reserved = reserved++;
        style.Selector = entry.selector;
        style.FontName = entry.fontName;
        style.FontSize = entry.fontSize;
        style.Bold = entry.bold;
        style.Italic = entry.italic;
        style.TextColor = entry.color;
        if (entry.heading)
        {
            style.MarginLeft = style.MarginTop = style.MarginBottom = style.MarginRight = "0";
            style.PaddingLeft = style.PaddingTop = style.PaddingBottom = style.PaddingRight = "0";
            style.CustomStyles = "display: inline;";
        }
        Styles.Add(style);
    }
}

// ---------------------------------------------------------------------------
// Project record

void CZelvanDoc::TakeSite(SavedSite& saved)
{
    // Containers leave the document (reading refills them); single values
    // are copied and stay, so that a field the record does not carry keeps
    // its value.
    saved.PageItems.swap(PageItems);
    saved.HyperLinkStyles = std::move(HyperLinkStyles);
    HyperLinkStyles.Empty();
    saved.Styles = std::move(Styles);
    Styles.Empty();
    saved.ReservedString1 = ReservedString1;
    saved.ReservedString2 = ReservedString2;
    saved.ReservedFlag1 = ReservedFlag1;
    saved.PublishScope = PublishScope;
    saved.PublishLocation = PublishLocation;
    saved.ReservedString3 = ReservedString3;
    saved.SiteURL = SiteURL;
    saved.SiteMapEnabled = SiteMapEnabled;
    saved.ReservedNumber1 = ReservedNumber1;
    saved.ReservedNumber2 = ReservedNumber2;
    saved.ProjectPath = ProjectPath;
    saved.ReservedFlag2 = ReservedFlag2;
    saved.SearchIndexFileName = SearchIndexFileName;
    saved.ReservedNumber3 = ReservedNumber3;
    saved.ReservedFlag3 = ReservedFlag3;
    saved.LoadedVersion = LoadedVersion;
    saved.CustomColors = CustomColors;
}

void CZelvanDoc::RestoreSite(SavedSite& saved)
{
    DeletePageItems();
    PageItems.swap(saved.PageItems);
    HyperLinkStyles = std::move(saved.HyperLinkStyles);
    Styles = std::move(saved.Styles);
    ReservedString1 = saved.ReservedString1;
    ReservedString2 = saved.ReservedString2;
    ReservedFlag1 = saved.ReservedFlag1;
    PublishScope = saved.PublishScope;
    PublishLocation = saved.PublishLocation;
    ReservedString3 = saved.ReservedString3;
    SiteURL = saved.SiteURL;
    SiteMapEnabled = saved.SiteMapEnabled;
    ReservedNumber1 = saved.ReservedNumber1;
    ReservedNumber2 = saved.ReservedNumber2;
    ProjectPath = saved.ProjectPath;
    ReservedFlag2 = saved.ReservedFlag2;
    SearchIndexFileName = saved.SearchIndexFileName;
    ReservedNumber3 = saved.ReservedNumber3;
    ReservedFlag3 = saved.ReservedFlag3;
    LoadedVersion = saved.LoadedVersion;
    CustomColors = saved.CustomColors;
}

bool CZelvanDoc::Serialize(wxSerialize& archive)
{
    archive.Document = this;

    if (archive.IsStoring())
    {
        archive.WriteInt(BodyVersionCurrent);
        archive.WriteString(wxString());
        if (PageItems.size() > static_cast<size_t>(MaxArchivedListCount))
        {
            archive.LogError(wxSerialize::ErrorIllegal, wxSerialize::MsgRecordSize);
            return false;
        }
        archive.WriteInt(static_cast<int>(PageItems.size()));
        for (CZelvanPageItem* item : PageItems)
        {
            if (!item->Serialize(archive))
                return false;
        }
        if (!SerializeObjectArray(archive, HyperLinkStyles))
            return false;
        archive.WriteInt(PublishScope);
        archive.WriteString(ReservedString1);
        archive.WriteString(PublishLocation);
        archive.WriteString(ReservedString3);
        archive.WriteString(ReservedString2);
        archive.WriteBool(ReservedFlag1);
        archive.WriteBool(SiteMapEnabled);
        archive.WriteString(SiteURL);
        archive.WriteInt(ReservedNumber1);
        archive.WriteInt(ReservedNumber2);
        if (!SerializeObjectArray(archive, Styles))
            return false;
        archive.WriteString(ProjectPath);
        archive.WriteBool(ReservedFlag2);
        archive.WriteString(SearchIndexFileName);
        archive.WriteInt(ReservedNumber3);
        archive.WriteBool(ReservedFlag3);
        for (wxColour& colour : CustomColors)
            SerializeColor(archive, colour);
        return archive.IsOk();
    }

    // Reading replaces the site only when the whole record was read; until
    // then the current site waits aside.
    m_lastReadNewer = false;
    SavedSite saved;
    TakeSite(saved);

    const bool ok = ReadRecord(archive);
    BodyVersion = BodyVersionCurrent;
    if (!ok)
    {
        RestoreSite(saved);
        return false;
    }
    CreateRichTextStyleSheet();
    InitSiteManager();
    return true;
}

bool CZelvanDoc::ReadRecord(wxSerialize& archive)
{
    int version = 0;
    if (!archive.ReadInt(version))
        return false;
    if (version >= OldestBodyVersion && version <= HighestKnownBodyVersion)
    {
        if (version > BodyVersionCurrent)
        {
            // Written by a newer program: its fields cannot be known.
            m_lastReadNewer = true;
            return false;
        }
        BodyVersion = LoadedVersion = version;
    }
    else
        BodyVersion = LoadedVersion = OldestBodyVersion;

    wxString ignored;
    archive.ReadString(ignored);

    int count = 0;
    if (!ReadArchivedCount(archive, count))
        return false;
    for (int i = 0; i < count; ++i)
    {
        CZelvanPageItem* item = new CZelvanPageItem;
        item->Page.ParentDocument = this;
        item->Page.PageItem = item;
        PageItems.push_back(item);
        if (!item->Serialize(archive))
            return false;
    }

    if (!SerializeObjectArray(archive, HyperLinkStyles))
        return false;
    archive.ReadInt(PublishScope);
    archive.ReadString(ReservedString1);
    archive.ReadString(PublishLocation);
    archive.ReadString(ReservedString3);
    archive.ReadString(ReservedString2);
    archive.ReadBool(ReservedFlag1);
    archive.ReadBool(SiteMapEnabled);
    archive.ReadString(SiteURL);
    archive.ReadInt(ReservedNumber1);
    archive.ReadInt(ReservedNumber2);
    if (!SerializeObjectArray(archive, Styles))
        return false;
    archive.ReadString(ProjectPath);
    archive.ReadBool(ReservedFlag2);
    archive.ReadString(SearchIndexFileName);
    archive.ReadInt(ReservedNumber3);
    archive.ReadBool(ReservedFlag3);
    if (BodyVersion >= BodyVersionCustomColors)
    {
        for (wxColour& colour : CustomColors)
            SerializeColor(archive, colour);
    }
    return archive.IsOk();
}

bool CZelvanDoc::ReadOrKeepSite(const std::function<bool()>& read)
{
    SavedSite saved;
    TakeSite(saved);
    if (read())
        return true;
    RestoreSite(saved);
    CreateRichTextStyleSheet();
    return false;
}

wxOutputStream& CZelvanDoc::SaveObject(wxOutputStream& stream)
{
    wxSerialize archive(stream);
    m_lastWriteOk = Serialize(archive);
    return stream;
}

wxInputStream& CZelvanDoc::LoadObject(wxInputStream& stream)
{
    wxSerialize archive(stream);
    m_lastReadFailed = !Serialize(archive);
    return stream;
}

bool CZelvanDoc::DoSaveDocument(const wxString& path)
{
    // A project file reached through a symbolic link is written where the
    // link points; the link stays.
    const wxString target = CAtomicFileWriter::LinkTarget(path);
    bool ok = !target.empty();
    if (ok)
    {
        // The record goes into the temporary file as the archive makes it,
        // through a buffer that takes the archive's many small items; the
        // file replaces the project's only once the whole record was made
        // and written, so a record that cannot be written never reaches it.
        CAtomicFileWriter writer(target);
        ok = writer.IsOpen();
        if (ok)
        {
            wxBufferedOutputStream record(writer.GetStream(), SaveBufferBytes);
            SaveObject(record);
            record.Sync();
            ok = m_lastWriteOk && record.IsOk();
        }
        ok = ok && writer.GetStream().IsOk() && writer.Commit();
    }
    if (!ok)
        wxLogError(_("The project could not be saved as \"%s\"; the file was left as it was."), path);
    return ok;
}

bool CZelvanDoc::DoOpenDocument(const wxString& path)
{
    m_lastReadFailed = true;
    m_lastReadNewer = false;
    const wxString previousPath = ProjectPath;
    {
        // The reason is reported below, with the file's name. The whole
        // file is read first and the record parsed from memory.
        wxLogNull quiet;
        wxMemoryBuffer bytes;
        if (ReadWholeFile(path, bytes, wxSerialize::MaxRecordBytes))
        {
            // File names in the record are made absolute against the folder
            // of the file opened.
            ProjectPath = path;
            wxMemoryInputStream stream(bytes.GetData(), bytes.GetDataLen());
            LoadObject(stream);

            // A file opened away from the folder it was saved in (a backup,
            // say) is read again: a name not found beside it is then looked
            // for in the folder it was saved in.
            const wxString savedFolder = wxPathOnly(ProjectPath);
            if (!m_lastReadFailed && !savedFolder.empty() && savedFolder != wxPathOnly(path))
            {
                ProjectPath = path;
                m_savedProjectFolder = savedFolder;
                wxMemoryInputStream again(bytes.GetData(), bytes.GetDataLen());
                LoadObject(again);
                m_savedProjectFolder.clear();
                // The same bytes read again; should that fail, the site of
                // the first reading, read whole, stays.
                m_lastReadFailed = false;
            }
        }
    }
    if (!m_lastReadFailed)
    {
        ProjectPath = path;
        return true;
    }
    ProjectPath = previousPath;

    if (m_lastReadNewer)
        wxLogError(_("The project \"%s\" was saved by a newer version of this program and cannot be opened."),
                   path);
    else
        wxLogError(_("The project \"%s\" cannot be opened: the file cannot be read, is damaged or is not a project file."),
                   path);
    return false;
}

bool CZelvanDoc::CanReadProjectFile(const wxString& path)
{
    CZelvanDoc probe;
    probe.TemporaryDocument = true;
    probe.ProjectPath = path;
    return probe.DoOpenDocument(path);
}

// ---------------------------------------------------------------------------
// Styles and colours

CStyle* CZelvanDoc::FindStyle(const wxString& name)
{
    for (CStyle& style : Styles)
    {
        if (style.Name.CmpNoCase(name) == 0)
            return &style;
    }
    return nullptr;
}

void CZelvanDoc::AddCustomColor(const wxColour& colour)
{
    auto found = std::find(CustomColors.begin(), CustomColors.end(), colour);
    if (found == CustomColors.end())
        found = CustomColors.end() - 1;
    std::move_backward(CustomColors.begin(), found, found + 1);
    CustomColors[0] = colour;
}

void CZelvanDoc::GetCustomColors(wxColourData& data) const
{
    for (int i = 0; i < CustomColorCount; ++i)
        data.SetCustomColour(i, CustomColors[i]);
}

// ---------------------------------------------------------------------------
// File names relative to the project

wxString CZelvanDoc::GetAbsolutePath(const wxString& path) const
{
    if (path.empty())
        return path;
    return AbsolutePathIn(path, wxPathOnly(ProjectPath));
}

wxString CZelvanDoc::GetRelativePath(const wxString& path) const
{
    // A site without a project file keeps full paths: a name made relative
    // to the working folder would point elsewhere once the site is saved.
    if (path.empty() || IsURL(path) || ProjectPath.empty())
        return path;
    wxFileName name(path);
    name.MakeRelativeTo(wxPathOnly(ProjectPath));
    return name.GetFullPath();
}

bool CZelvanDoc::SerializeFileName(wxSerialize& archive, wxString& path)
{
    if (archive.IsStoring())
        return archive.WriteString(GetRelativePath(path));

    wxString stored;
    if (!archive.ReadString(stored))
        return false;
    if (stored.empty())
        path.clear();
    else if (IsURL(stored))
        path = stored;
    else
    {
        stored.Replace("\\", "/");
        path = GetAbsolutePath(stored);
        if (!m_savedProjectFolder.empty() && !stored.empty() && !wxFileName::Exists(path))
        {
            const wxString saved = AbsolutePathIn(stored, m_savedProjectFolder);
            if (wxFileName::Exists(saved))
                path = saved;
        }
    }
    return true;
}

void CZelvanDoc::ResetUniqueNames(CZelvanPageItem* item)
{
    for (CZelvanPageItem* child : item ? item->Items : PageItems)
    {
        child->Page.ResetUniqueNames();
        ResetUniqueNames(child);
    }
}

// ---------------------------------------------------------------------------
// Lifecycle

bool CZelvanDoc::DeleteContents()
{
    DeletePageItems();
    return wxDocument::DeleteContents();
}

bool CZelvanDoc::OnNewDocument()
{
    // The toolkit's step names the document after its manager's default.
    if (GetDocumentManager() && !wxDocument::OnNewDocument())
        return false;
    if (TemporaryDocument)
        return true;
    // A new site is published under a name of its own.
    UnsavedPublishName.clear();

    DeletePageItems();
    CZelvanPageItem* item = new CZelvanPageItem;
    item->Name = "index";
    item->PageID = GetUniquePageID();
    item->Page.ParentDocument = this;
    item->Page.PageItem = item;
    item->Page.ReservedText = item->Name;
    item->Page.SetHtmlModified(true);
    PageItems.push_back(item);
    InitSiteManager();
    if (CPageView* view = CPageView::Of(GetFirstView()))
        view->OnInitialUpdate();
    Modify(false);
    return true;
}

bool CZelvanDoc::OnOpenDocument(const wxString& path)
{
    // Reading sets ProjectPath to the file opened.
    if (!wxDocument::OnOpenDocument(path))
        return false;
    // A site stored before membership followed the objects' places gets it
    // now, as the editor would give it.
    const auto place = [](const auto& self, const CArrayPageItem& items) -> void {
        for (CZelvanPageItem* item : items)
        {
            CPageFormPlacement::PlaceAll(item->Page);
            self(self, item->Items);
        }
    };
    place(place, PageItems);
    SetTitle(wxFileNameFromPath(path));
    if (CPageView* view = CPageView::Of(GetFirstView()))
    {
        view->SetPageItem(nullptr);
        view->OnInitialUpdate();
    }
    // The site as read is the one saved.
    Modify(false);
    GetDocumentHost().SiteStored(*this);
    return true;
}

bool CZelvanDoc::OnSaveDocument(const wxString& path)
{
    BackupPreviousVersion(path);

    const wxString previousPath = ProjectPath;
    ProjectPath = path;
    if (SettingEnableAssetManagement())
        CopyImages(nullptr);

    if (!wxDocument::OnSaveDocument(path))
    {
        ProjectPath = previousPath;
        return false;
    }
    if (previousPath.empty() && !UnsavedPublishName.empty())
    {
        if (CDocumentDialogs::SiteFirstSaved)
            CDocumentDialogs::SiteFirstSaved(UnsavedPublishName, path);
        UnsavedPublishName.clear();
    }
    GetDocumentHost().SiteStored(*this);
    return true;
}

bool CZelvanDoc::SaveAs()
{
    wxDocTemplate* docTemplate = GetDocumentTemplate();
    if (!docTemplate)
        return false;

    const wxString filter =
        docTemplate->GetDescription() + " (" + docTemplate->GetFileFilter() + ")|" + docTemplate->GetFileFilter();
    wxString folder = wxPathOnly(GetFilename());
    if (folder.empty() && GetDocumentManager())
        folder = GetDocumentManager()->GetLastDirectory();

    const wxString name = wxFileSelector(_("Save As"), folder, wxFileNameFromPath(GetFilename()),
                                         docTemplate->GetDefaultExtension(), filter,
                                         wxFD_SAVE | wxFD_OVERWRITE_PROMPT, GetDocumentWindow());
    return SaveAsFile(name);
}

bool CZelvanDoc::SaveAsFile(wxString name)
{
    if (name.empty())
        return false;

    // Only the file's own name decides; a dot in a folder name does not.
    if (wxFileNameFromPath(name).Find('.') == wxNOT_FOUND)
        name << "." << ProjectExtension;

    if (!OnSaveDocument(name))
        return false;

    SetTitle(wxFileNameFromPath(name));
    SetFilename(name, true);
    wxDocTemplate* docTemplate = GetDocumentTemplate();
    if (docTemplate && docTemplate->FileMatchesTemplate(name) && GetDocumentManager())
        GetDocumentManager()->AddFileToHistory(name);
    return true;
}

bool CZelvanDoc::IsModified() const
{
    if (m_changedOutsideUndo)
        return true;
    const std::vector<CZelvanPage*> pages = Pages();
    if (pages.size() != m_savedPages.size() || SitePartRecord() != m_savedSitePart)
        return true;
    // The same tree: each page stands where the page saved in its place did.
    for (size_t i = 0; i < pages.size(); ++i)
    {
        SavedPage& saved = m_savedPages[i];
        const std::uint64_t state = pages[i]->StateNumber();
        if (state == saved.State)
            continue;
        // A text open in its editor holds its changes there until it closes:
        // a change reported meanwhile counts, the record does not show it yet.
        if (std::any_of(pages[i]->Objects.begin(), pages[i]->Objects.end(),
                        [](const CZelvanObject* object) { return object && object->InPlaceEditing; }))
            return true;
        if (state != saved.ComparedState)
        {
            saved.ComparedSame = PageRecord(*pages[i]) == saved.Record;
            saved.ComparedState = state;
        }
        if (!saved.ComparedSame)
            return true;
    }
    return false;
}

std::vector<CZelvanPage*> CZelvanDoc::Pages() const
{
    std::vector<CZelvanPage*> pages;
    ZelvanDocAnyNode(PageItems, [&pages](CZelvanPageItem& item) {
        pages.push_back(&item.Page);
        return false;
    });
    return pages;
}

std::string CZelvanDoc::PageRecord(CZelvanPage& page) const
{
    wxMemoryOutputStream stream;
    {
        wxSerialize archive(stream, 1, wxEmptyString);
        archive.Document = const_cast<CZelvanDoc*>(this);
        page.Serialize(archive);
    }
    const wxStreamBuffer* buffer = stream.GetOutputStreamBuffer();
    return std::string(static_cast<const char*>(buffer->GetBufferStart()), buffer->GetIntPosition());
}

std::string CZelvanDoc::SitePartRecord() const
{
    // Written as a save writes the record, the nodes leaving their pages out.
    wxMemoryOutputStream stream;
    m_writingSitePart = true;
    {
        wxSerialize archive(stream);
        const_cast<CZelvanDoc*>(this)->Serialize(archive);
    }
    m_writingSitePart = false;
    const wxStreamBuffer* buffer = stream.GetOutputStreamBuffer();
    return std::string(static_cast<const char*>(buffer->GetBufferStart()), buffer->GetIntPosition());
}

void CZelvanDoc::Modify(bool modified)
{
    if (modified)
        m_changedOutsideUndo = true;
    else
        MarkSaved();
    UpdateModifiedMark();
}

void CZelvanDoc::UpdateModifiedMark()
{
    // Called once a change is complete: a page compared while it was being
    // changed (its change reported first) is compared again.
    for (SavedPage& saved : m_savedPages)
        saved.ComparedState = 0;
    wxDocument::Modify(IsModified());
}

void CZelvanDoc::MarkSaved()
{
    m_changedOutsideUndo = false;
    m_savedPages.clear();
    for (CZelvanPage* page : Pages())
    {
        page->MarkSaved();
        m_savedPages.push_back(SavedPage{page->StateNumber(), PageRecord(*page), 0, false});
    }
    m_savedSitePart = SitePartRecord();
}

bool CZelvanDoc::OnCloseDocument()
{
    // The windows let go of the pages before they are deleted.
    GetDocumentHost().SiteClosing(*this);
    if (!wxDocument::OnCloseDocument())
        return false;
    GetDocumentHost().SiteClosed(*this);
    return true;
}

bool CZelvanDoc::BackupPreviousVersion(const wxString& path)
{
    const int maxBackups = SettingMaxBackups();
    if (maxBackups <= 0)
        return true;
    // Without a previous version there is nothing to keep, and no older
    // backup is given up for it.
    if (!wxFileName::FileExists(path))
        return true;

    const wxString folder = SettingBackupFolder();
    if (!MakeSureDirectoryPathExists(folder))
        return false;

    const wxString name = wxFileName(path).GetName();
    auto backupPath = [&](int number) {
        return SafeJoinPath(folder, wxString::Format("%s_%02d.zlv", name, number));
    };
    if (backupPath(1).empty())
        return false;

    int count = 0;
    while (wxFileName::FileExists(backupPath(count + 1)))
        ++count;

    int target = count + 1;
    if (target > maxBackups)
    {
        if (!wxRemoveFile(backupPath(1)))
            return false;
        for (int j = 2; j <= count; ++j)
        {
            if (!wxRenameFile(backupPath(j), backupPath(j - 1), true))
                return false;
        }
        target = count;
    }
    return CopyFileWhole(path, backupPath(target));
}

bool CZelvanDoc::CopyImages(CZelvanPageItem* item)
{
    if (!item)
    {
        for (CZelvanPageItem* top : PageItems)
            CopyImages(top);
        return true;
    }
    if (ProjectPath.empty())
        return false;

    const wxFileName project(ProjectPath);
    const wxString folder = SafeJoinPath(project.GetPath(), project.GetName());
    if (folder.empty() || !MakeSureDirectoryPathExists(folder))
        return false;

    // Every local name an object keeps: its assets, the files its links
    // point to, its background and its events' pictures. A name is never
    // dropped here, only replaced by its copy's, which changes the page
    // outside its undo history.
    bool renamed = false;
    const CZelvanObject::LocalFileVisit copy = [this, &folder, &renamed](wxString& name) {
        wxString copied = name;
        if (CopyAndUpdateImageFile(folder, copied) && copied != name)
        {
            name = copied;
            renamed = true;
        }
        return true;
    };
    for (CZelvanObject* object : item->Page.Objects)
    {
        if (object)
            object->VisitLocalFiles(copy);
    }
    // A linked file of the site tree goes with the site too.
    if (item->IsFile)
    {
        wxString name = item->FilePath;
        if (CopyAndUpdateImageFile(folder, name))
            item->FilePath = name;
    }
    const int pageAssets = item->Page.GetAssetCount();
    for (int index = 0; index < pageAssets; ++index)
    {
        wxString name = item->Page.GetAssetFileName(index);
        if (CopyAndUpdateImageFile(folder, name) && name != item->Page.GetAssetFileName(index))
        {
            item->Page.SetAssetFileName(index, name);
            renamed = true;
        }
    }
    if (renamed)
        item->Page.ChangedOutsideHistory();

    for (CZelvanPageItem* child : item->Items)
        CopyImages(child);
    return true;
}

bool CZelvanDoc::CopyAndUpdateImageFile(const wxString& folder, wxString& name)
{
    if (name.empty() || IsURL(name))
        return false;

    const wxFileName source(name);
    wxString target = SafeJoinPath(folder, source.GetFullName());
    if (target.empty() || IsSameFile(target, name))
        return false;

    // Another file of the same name is in the folder already: the copy takes
    // the first free numbered name instead of replacing it.
    if (wxFileName::FileExists(target) && HaveSameContents(name, target))
    {
        name = target;
        return true;
    }
    if (wxFileName::FileExists(target))
    {
        for (int n = 1;; ++n)
        {
            const wxString path = SafeJoinPath(folder, NumberedFileName(source.GetFullName(), n));
            if (path.empty())
                return false;
            if (IsSameFile(path, name))
                return false;
            if (!wxFileName::FileExists(path))
            {
                target = path;
                break;
            }
            if (HaveSameContents(name, path))
            {
                name = path;
                return true;
            }
        }
    }

    if (CopyFileWhole(name, target))
        name = target;
    else if (wxFileName::Exists(name))
        // Something is there but cannot be copied (no regular file, one
        // the kernel makes up): the site keeps the name, and says so.
        wxLogWarning(_("The file \"%s\" could not be copied into the site."), name);
    return true;
}

wxString CZelvanDoc::GetAutoBackupPath() const
{
    wxString name = GetTitle();
    if (name.empty())
        name = GetUserReadableName();
    const wxString extension = wxString(".") + ProjectExtension;
    if (name.Lower().EndsWith(extension))
        name.RemoveLast(extension.length());
    name << "_autobackup" << extension;
    return SafeJoinPath(SettingBackupFolder(), name);
}

bool CZelvanDoc::SaveAutoBackup()
{
    if (!MakeSureDirectoryPathExists(SettingBackupFolder()))
        return false;
    const wxString path = GetAutoBackupPath();
    if (path.empty())
        return false;
    return DoSaveDocument(path);
}
