/*
 * Holds one page of a site: its properties, the objects it owns, its guides and its events, with
 * their copying, storing and undo. One routine both writes and reads the record in a fixed field
 * order; reading goes into a separate page first, which this page takes over only on success. When
 * an undo snapshot is read, objects whose bytes are unchanged are kept instead of rebuilt.
 * Questions about what the published page needs walk the object list, some of them also through
 * master pages, with a list of visited pages to end cycles.
 */
#include "document/ZelvanPage.h"

#include "document/DocumentHost.h"
#include "document/DocumentSettings.h"
#include "document/ObjectKindRegistry.h"
#include "document/PageFormPlacement.h"
#include "document/ZelvanDoc.h"
#include "document/ZelvanObject.h"
#include "document/ZelvanPageItem.h"
#include "foundation/ArchivedBounds.h"
#include "foundation/ColorFunctions.h"
#include "foundation/StringFunctions.h"
#include "foundation/wxSerialize.h"

#include <wx/intl.h>
#include <wx/mstream.h>

#include <algorithm>
#include <ctime>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>

wxIMPLEMENT_DYNAMIC_CLASS(CZelvanPage, wxObject);

namespace
{
// The generator a new page names, made once.
const wxString& DefaultGenerator()
{
    static const wxString generator = wxString::Format("%s - %s", "Orvelle", "https://www.orvelle.org");
    return generator;
}

// Pages already looked into by one query, so that pages that embed each
// other as master pages are looked into once each.
using CVisitedPages = std::vector<const CZelvanPage*>;

// The master page an object shows, or null.
CZelvanPage* MasterPageOf(CZelvanObject* object)
{
    // Accepts a null object. The page returned is part of its page item, so the pointer is valid
    // as long as that item and is not the caller's to delete.
    CZelvanPageItem* item = object ? object->GetMasterPageItem() : nullptr;
    return item ? &item->Page : nullptr;
}

// A user's file name: relative to the project file in the record, a full
// path in memory.
void SerializeFileName(wxSerialize& archive, wxString& path)
{
    // Without a document there is no project file to be relative to, so the path is stored and
    // read as it stands.
    if (archive.Document)
        archive.Document->SerializeFileName(archive, path);
    else if (archive.IsStoring())
        archive.WriteString(path);
    else
        archive.ReadString(path);
}

// A failed read leaves the size as it was. Values read are held between 0 and MaxPageDimension, so
// a stored width of -5 becomes 0.
void SerializeSize(wxSerialize& archive, wxSize& size)
{
    if (archive.IsStoring())
    {
        archive.WriteIntInt(size.x, size.y);
        return;
    }
    int width = 0;
    int height = 0;
    if (!archive.ReadIntInt(width, height))
        return;
    size.Set(std::clamp(width, 0, CZelvanPage::MaxPageDimension),
             std::clamp(height, 0, CZelvanPage::MaxPageDimension));
}

// The application setting that lets pages ask for the PNG fix; off when no
// application object of this program runs.
bool PngFixSettingEnabled()
{
    // The setting is a callable that may be unset, so it is tested before it is called.
    return CDocumentSettings::IncludePngFix && CDocumentSettings::IncludePngFix();
}

// True only on the first visit, and the page is marked at the same moment. Marking before the
// descent is what ends a cycle. The search is linear over the pages seen so far.
bool Visit(CVisitedPages& visited, const CZelvanPage* page)
{
    if (std::find(visited.begin(), visited.end(), page) != visited.end())
        return false;
    visited.push_back(page);
    return true;
}

// Calls visit for the object and, when it shows a master page not looked
// into yet, in the same way for that page's objects; true (and nothing more
// visited) as soon as visit answers true.
template <class Visitor>
bool VisitShownObject(CZelvanObject& object, CVisitedPages& visited, Visitor& visit)
{
    // The object is asked before the page it shows. If page A shows B and B shows A, a walk
    // started with A in the list adds B, visits B's objects, finds A already listed and goes no
    // deeper. A second object showing B is still visited itself, but B's objects are not repeated.
    if (visit(object))
        return true;
    CZelvanPage* master = MasterPageOf(&object);
    if (!master || !Visit(visited, master))
        return false;
    for (CZelvanObject* shown : master->Objects)
        if (shown && VisitShownObject(*shown, visited, visit))
            return true;
    return false;
}

// The same for every object of the page, in list order.
template <class Visitor>
bool VisitShownObjects(const CZelvanPage& page, CVisitedPages& visited, Visitor& visit)
{
    for (CZelvanObject* object : page.Objects)
        if (object && VisitShownObject(*object, visited, visit))
            return true;
    return false;
}

bool HasObjectAt(const CZelvanPage& page, const wxClassInfo* classInfo, CVisitedPages& visited)
{
    // IsKindOf also accepts classes derived from the one asked for, and the first match ends the
    // walk.
    auto isKind = [classInfo](CZelvanObject& object) { return object.IsKindOf(classInfo); };
    return VisitShownObjects(page, visited, isKind);
}

// The kinds of object that bring a script of their own: the object's, and
// those of the master page it shows (each page looked into once).
void AddNeededKinds(CZelvanObject& object, CZelvanPage::Needs& needs, CVisitedPages& visited)
{
    // The classes are registered before any page is written.
    static const wxClassInfo* const menuBar = wxClassInfo::FindClass("CWebMenuBar");
    // Looked up by name once and then kept. If the class is not registered at that first call the
    // pointer stays null, and the matching need is never set.
    static const wxClassInfo* const goMenu = wxClassInfo::FindClass("CWebGoMenu");
    auto addKind = [&needs](CZelvanObject& shown) {
        needs.MenuScript = needs.MenuScript || (menuBar && shown.IsKindOf(menuBar));
        needs.GoMenuScript = needs.GoMenuScript || (goMenu && shown.IsKindOf(goMenu));
        // Ends the walk once both needs are known, since further objects could add nothing.
        return needs.MenuScript && needs.GoMenuScript;
    };
    VisitShownObject(object, visited, addKind);
}

void GetStyleClassesAt(const CZelvanPage& page, wxArrayString& classes, CVisitedPages& visited)
{
    // A text menu's style name is its class.
    static const wxClassInfo* const textMenu = wxClassInfo::FindClass("CWebTextMenu");
    // A class name may turn up on several objects, so a menu's style is added only if the list
    // lacks it. The answer is always false, which makes the walk go through all shown objects
    // instead of stopping at a first find.
    auto addClasses = [&classes](CZelvanObject& object) {
        if (textMenu && object.IsKindOf(textMenu) && !object.Style.empty())
            AddIfUnique(classes, object.Style);
        object.GetOwnStyleClasses(classes);
        return false;
    };
    VisitShownObjects(page, visited, addClasses);
}
} // namespace

// A new page stands alone: both owner pointers are null until its owner sets them, and the methods
// here that depend on the document test for that. Serialize also starts from a page built this way
// before it reads a record into it.
CZelvanPage::CZelvanPage()
    : PageItem(nullptr)
    , ParentDocument(nullptr)
    , UnderlineMode(1)
    , LinkColorVisited(128, 0, 128)
    , LinkColor(0, 0, 255)
    , LinkColorActive(255, 0, 0)
    , LinkColorHover(0, 0, 255)
    , DefaultTextColor(0, 0, 0)
    , BackgroundColor(255, 255, 255)
    , Title(_("Untitled Page"))
    , BackgroundMode(0)
    , Repeat(0)
    , HorizontalAlignment(0)
    , VerticalAlignment(0)
    , BackgroundAttachment(0)
    , DisableImageToolbar(false)
    , GradientColor(255, 255, 255)
    , GradientStyle(0)
    , PageSize(DefaultPageWidth, DefaultPageHeight)
    , AutomaticPageSize(true)
    , FontName("Arial")
    , FontSize(10)
    , BackgroundSoundLoop(-1)
    , FileExtension("html")
    , DontPublish(false)
    , ReservedFlagA(false)
    , ReservedFlagB(false)
    , ExcludeFromSiteMap(false)
    , Generator(DefaultGenerator())
    , Robots(0)
    , RevisitAfter(0)
    , OverflowX(0)
    , OverflowY(0)
    , RecordVersion(CurrentRecordVersion)
    , CenterInBrowserWindow(false)
    , CenterVertically(false)
    , PageContainer(false)
    , CharacterSet("ISO-8859-1")
    , SiteMapPriority(5)
    , SiteMapChangeFrequency(4)
    // Now, without the round trip through the local time that Now() takes.
    , LastChanged(std::time(nullptr))
    , HtmlModified(false)
    , ReservedFlagC(false)
    , PublishHtmlPending(false)
    , PublishSoundPending(false)
    , IncludeByteOrderMark(false)
    , EnableRedirect(false)
    , Delay(0)
    , DocumentType(1)
    , EnableMasterFrame(false)
    , ReservedNumber(0)
{
}

// The page owns the objects in its list, so one that is to outlive it has to be taken out of
// Objects first.
CZelvanPage::~CZelvanPage()
{
    DeleteContents();
}

// Properties, guides and events are replaced, but the objects are added: a page with two objects
// that is assigned one with three ends up with five if each clone succeeds. A caller that wants an
// exact copy starts with an empty page.
CZelvanPage& CZelvanPage::operator=(const CZelvanPage& other)
{
    if (this == &other)
        return *this;

    // CopyProperties overwrites each stored property, so the three values that stay with this page
    // are set aside and put back after it.
    const wxString reservedText = ReservedText;
    const bool reservedFlagC = ReservedFlagC;
    const int recordVersion = RecordVersion;
    CopyProperties(other);
    ReservedText = reservedText;
    ReservedFlagC = reservedFlagC;
    RecordVersion = recordVersion;
    Guides = other.Guides;
    Events = other.Events;

    // The clones land on top of what the page holds already.
    const bool placedByDocument = ParentDocument && PageItem && &PageItem->Page == this;
    // The document and item are passed to Clone only if this page is the very page inside its
    // item. A temporary page that merely carries the same PageItem pointer gets clones made
    // without an owner.
    for (CZelvanObject* object : other.Objects)
    {
        CZelvanObject* clone = placedByDocument ? object->Clone(ParentDocument, PageItem)
                                                : object->Clone(nullptr, nullptr);
        if (!clone)
            continue;
        // The search allows for a clone that is in the list already. Listing it twice would make
        // DeleteContents delete it twice.
        if (std::find(Objects.begin(), Objects.end(), clone) == Objects.end())
        {
            clone->Document = ParentDocument;
            clone->PageItem = PageItem;
            Objects.push_back(clone);
        }
    }

    // Set after CopyProperties, which brought over the other page's flags: whatever those said,
    // this page's content is now new and still has to be published.
    HtmlModified = true;
    PublishHtmlPending = true;
    PublishSoundPending = true;
    return *this;
}

// Brings the page into the state that is to be recorded, then lets the base class take the step.
// Changes made after the base call would not be part of this step.
void CZelvanPage::CheckPoint()
{
    LastChanged = wxDateTime::Now();
    // Filled in only when none is set, so a document given earlier stays.
    if (!SnapshotDocument)
        SnapshotDocument = ParentDocument;
    // Each step, and so each state undo and redo bring back, holds the
    // membership its objects' places give.
    if (CPageFormPlacement::PlaceAll(*this))
        GetDocumentHost().UpdateObjectManager();
    CUndo::CheckPoint();
}

void CZelvanPage::StateMoved()
{
    // A page that belongs to no document has no modified mark to update.
    if (ParentDocument)
        ParentDocument->UpdateModifiedMark();
}

int CZelvanPage::GetAssetCount()
{
    return AssetCount;
}

// The index stands for one of the page's files, and SetAssetFileName must use the same index for
// the same field. An unknown index gives an empty string here and is ignored there.
wxString CZelvanPage::GetAssetFileName(int index)
{
    switch (index)
    {
    case AssetBackgroundImage:
        return BackgroundImage;
    case AssetBackgroundSound:
        return BackgroundSound;
    case AssetFavoritesIcon:
        return FavoritesIcon;
    default:
        return wxEmptyString;
    }
}

void CZelvanPage::SetAssetFileName(int index, wxString& fileName)
{
    switch (index)
    {
    case AssetBackgroundImage:
        BackgroundImage = fileName;
        break;
    case AssetBackgroundSound:
        BackgroundSound = fileName;
        break;
    case AssetFavoritesIcon:
        FavoritesIcon = fileName;
        break;
    default:
        break;
    }
}

namespace
{
// Declared ahead because Serialize calls it, while its definition needs the property list further
// down.
bool PagesLookAlike(const CZelvanPage& page, const CZelvanPage& other);
} // namespace

// Writing goes straight to the record. Reading builds a second page, sorts out which objects both
// pages now list, and takes that page over in one step at the end.
bool CZelvanPage::Serialize(wxSerialize& archive)
{
    if (archive.IsStoring())
        return SerializeRecord(archive);

    // Cleared before anything can fail, so a failed read does not leave the answer of an earlier
    // one standing.
    m_onlyObjectsChanged = false;
    // Read into a page of its own first, so that a record that cannot be
    // read whole leaves this page as it was.
    CZelvanPage incoming;
    // Objects are given their owner while they are read, so the temporary page needs the real
    // owner pointers beforehand.
    incoming.PageItem = PageItem;
    incoming.ParentDocument = ParentDocument;
    // A snapshot's objects that are this page's objects byte for byte are
    // taken over rather than read and built again.
    CKeptObjects kept;
    // Without a match m_keep stays null and SerializeObjects reads each entry in the ordinary way.
    if (FindKeptObjects(kept))
        incoming.m_keep = &kept;
    const bool read = incoming.SerializeRecord(archive) && archive.IsOk();
    // The pointer refers to a local variable, so it is withdrawn as soon as the record has been
    // read.
    incoming.m_keep = nullptr;
    // Objects taken over stand in both pages' lists at this point. They must leave one of them
    // before either page deletes its contents.
    const std::unordered_set<CZelvanObject*> taken(kept.Taken.begin(), kept.Taken.end());
    auto isTaken = [&taken](CZelvanObject* object) { return taken.count(object) > 0; };
    if (!read)
    {
        // The objects taken over are still this page's.
        incoming.Objects.erase(std::remove_if(incoming.Objects.begin(), incoming.Objects.end(), isTaken),
                               incoming.Objects.end());
        // The temporary page now lists only objects it read itself, and its destructor deletes
        // just those.
        return false;
    }
    // Compared while both pages are still whole: the next line shortens this page's list, which
    // would upset the comparison of object counts, and TakeRecordFrom then moves the fields away.
    const bool onlyObjectsChanged = !kept.Taken.empty() && PagesLookAlike(*this, incoming);
    // TakeRecordFrom deletes what is left in this list, so the kept objects have to go first. With
    // A, B and C here and a snapshot in which only B differs, A and C are removed, the old B is
    // deleted, and the incoming list brings A, the new B and C.
    Objects.erase(std::remove_if(Objects.begin(), Objects.end(), isTaken), Objects.end());
    TakeRecordFrom(incoming);
    m_objectsReadAnew = incoming.m_objectsReadAnew;
    m_onlyObjectsChanged = onlyObjectsChanged;
    return true;
}

// Hands each object the bytes that were just written for it. For n objects there are n + 1
// offsets, object i lying between marks i and i + 1: marks 40, 100 and 180 give two objects of 60
// and 80 bytes. Marks that do not fit the list or the data are ignored as a whole.
void CZelvanPage::RecordWritten(const char* data, size_t size, const CUndoSnapshot::Marks& marks)
{
    if (marks.size() != Objects.size() + 1 || marks.back() > size)
        return;
    for (size_t i = 0; i < Objects.size(); ++i)
        if (Objects[i] && marks[i] <= marks[i + 1])
            Objects[i]->NoteRecord(data + marks[i], marks[i + 1] - marks[i]);
}

// Looks for objects whose present record equals an entry of the snapshot being read, byte for
// byte. It fills one slot per snapshot entry and leaves the page itself unchanged; false means
// that nothing can be kept and an ordinary read follows.
bool CZelvanPage::FindKeptObjects(CKeptObjects& kept)
{
    const CSnapshotRead* reading = SnapshotBeingRead();
    // Applies only while a snapshot is being read. Fewer than two marks would mean that it holds
    // no object entry.
    if (!reading || !reading->Marks || !reading->Stream || reading->Marks->size() < 2 || Objects.empty())
        return false;
    const CUndoSnapshot::Marks& marks = *reading->Marks;
    // Entry lengths are differences of unsigned offsets, so a mark below its predecessor would
    // wrap to a huge length. With rising marks, testing the last one against the size covers the
    // rest.
    for (size_t i = 1; i < marks.size(); ++i)
    {
        if (marks[i] < marks[i - 1])
            return false;
    }
    if (marks.back() > reading->Size)
        return false;

    // This page's record as it is now, marked the same way.
    const char* live = nullptr;
    size_t liveSize = 0;
    // The comparison needs both sides in the same form, so the page is stored once more with marks
    // of its own. The views made below point into this data and into the snapshot, without copying
    // either.
    CUndoSnapshot::Marks liveMarks;
    if (!StoreMarked(live, liveSize, liveMarks) || liveMarks.size() != Objects.size() + 1)
        return false;

    const size_t count = marks.size() - 1;
    auto entry = [](const char* data, const CUndoSnapshot::Marks& at, size_t index) {
        return std::string_view(data + at[index], at[index + 1] - at[index]);
    };
    // The snapshot's entry i against this page's entry j. The two lists may
    // differ in length (an object added or removed): an index past either
    // is reported and matches nothing, never read.
    auto same = [&](size_t i, size_t j) {
        wxCHECK_MSG(i < count && j < Objects.size(), false, "an object entry past the end of its record");
        return entry(reading->Data, marks, i) == entry(live, liveMarks, j);
    };
    // A slot that stays null tells SerializeObjects to read that entry anew.
    kept.Objects.assign(count, nullptr);
    std::vector<bool> used(Objects.size(), false);
    size_t found = 0;
    // Most objects stay where they were.
    for (size_t i = 0; i < count && i < Objects.size(); ++i)
    {
        if (same(i, i))
        {
            kept.Objects[i] = Objects[i];
            // Keeps the second pass from offering the same object for another entry.
            used[i] = true;
            ++found;
        }
    }
    // The others may have moved in the drawing order; equal records are
    // taken in order.
    if (found < count && found < Objects.size())
    {
        // Finds entries that changed places. With A, B, C in the snapshot and B, A, C on the page,
        // the first pass keeps only C; here A and B are found by content and put in the snapshot's
        // order. A multimap is needed because two objects may have equal records.
        std::unordered_multimap<std::string_view, size_t> byRecord;
        for (size_t j = Objects.size(); j-- > 0;)
        {
            if (!used[j])
                byRecord.emplace(entry(live, liveMarks, j), j);
        }
        for (size_t i = 0; i < count; ++i)
        {
            if (kept.Objects[i])
                continue;
            auto match = byRecord.find(entry(reading->Data, marks, i));
            if (match == byRecord.end())
                continue;
            kept.Objects[i] = Objects[match->second];
            // One object can fill only one slot; given out twice, it would be listed twice and
            // later deleted twice.
            byRecord.erase(match);
            ++found;
        }
    }
    if (found == 0)
        return false;
    // SerializeObjects needs the marks to know where an entry ends and the stream to jump there.
    kept.Marks = reading->Marks;
    kept.Stream = reading->Stream;
    return true;
}

// Empties the object, guide and event lists but leaves the properties as they are. Null entries do
// no harm, as deleting null does nothing.
void CZelvanPage::DeleteContents()
{
    for (CZelvanObject* object : Objects)
        delete object;
    Objects.clear();
    Guides.Empty();
    Events.Empty();
}

void CZelvanPage::SetTitle(wxString& title)
{
}

wxColour CZelvanPage::GetBackgroundColor() const
{
    return BackgroundColor;
}

// Finds objects on shown master pages too. This page is entered as visited from the start, so a
// master page that shows it in turn does not walk it again.
bool CZelvanPage::HasObject(const wxClassInfo* classInfo) const
{
    if (!classInfo)
        return false;
    CVisitedPages visited{this};
    return HasObjectAt(*this, classInfo, visited);
}

// Collects in one pass what the objects ask the published page to include. In askedActions, bit n
// stands for action n, and only bits asked for can come back in EventActions.
CZelvanPage::Needs CZelvanPage::GetNeeds(unsigned askedActions) const
{
    Needs needs;
    const bool pngFixAllowed = PngFixSettingEnabled();
    CVisitedPages visited{this};
    for (CZelvanObject* object : Objects)
    {
        if (!object)
            continue;
        // Once a need is established, the remaining objects are no longer asked about it.
        needs.PngFix = needs.PngFix || (pngFixAllowed && object->IncludePngFix());
        needs.PopupScript = needs.PopupScript || object->IncludePopupScript();
        needs.SwfObject = needs.SwfObject || object->IncludeSwfObject();
        // Holds the asked actions no object has confirmed yet; rest &= rest - 1 clears the lowest
        // set bit. From binary 1010 the loop tries action 1, goes on with 1000, tries action 3 and
        // ends at 0.
        for (unsigned rest = askedActions & ~needs.EventActions; rest != 0; rest &= rest - 1)
        {
            // The builtin is undefined for 0, which the loop condition excludes.
            const int action = __builtin_ctz(rest);
            if (object->IncludeEventAction(action))
                needs.EventActions |= 1u << action;
        }
        // Snippets for the same place are joined in list order, with the first placement at index
        // 0 of the array.
        for (int placement = PlacementStartOfPage; placement <= PlacementEndOfPage; ++placement)
            needs.Snippets[placement - PlacementStartOfPage] += object->GetPlacedHtml(placement);
        // The visited list is shared across the whole loop, so a master page shown by two objects
        // is looked into once.
        AddNeededKinds(*object, needs, visited);
    }
    // The page's own events count as well. An action outside 0 to 31 has no bit in the mask, and
    // shifting by such a number would be undefined.
    for (const CEventEx& event : Events)
        if (event.Action >= 0 && event.Action < 32)
            needs.EventActions |= askedActions & (1u << event.Action);
    return needs;
}

void CZelvanPage::SetHtmlModified(bool modified)
{
    // The flag is saved with the page.
    if (HtmlModified == modified)
        return;
    HtmlModified = modified;
    ReportChange();
}

void CZelvanPage::IncludeResource(wxArrayString& resources)
{
    for (CZelvanObject* object : Objects)
        object->IncludeResource(resources);
}

void CZelvanPage::GetStyles(wxArrayString& styles)
{
    for (CZelvanObject* object : Objects)
        object->GetStyles(styles);
}

void CZelvanPage::GetStyleClasses(wxArrayString& classes)
{
    // Unlike GetStyles, which asks only this page's objects, this also goes into the master pages
    // they show.
    CVisitedPages visited{this};
    GetStyleClassesAt(*this, classes, visited);
}

wxString CZelvanPage::GetTheme()
{
    // The first object in list order with a theme decides for the whole page; later ones are not
    // asked.
    for (CZelvanObject* object : Objects)
    {
        const wxString theme = object->GetTheme();
        if (!theme.empty())
            return theme;
    }
    return wxEmptyString;
}

void CZelvanPage::ResetUniqueNames()
{
    for (CZelvanObject* object : Objects)
        object->ResetUniqueName();
}

void CZelvanPage::FreeMemory()
{
    for (CZelvanObject* object : Objects)
        object->FreeMemory();
}

void CZelvanPage::UpdateEventRefferers(wxString& oldName, wxString& newName)
{
    for (CZelvanObject* object : Objects)
        object->UpdateEventRefferers(oldName, newName);
}

// Entries carry no reference to their owner here, so reading must follow the order of writing: the
// background image, then the objects as listed. The objects must therefore exist before their file
// contents are read. Without a document the background entry is neither written nor read.
void CZelvanPage::SerializeFileContents(wxSerialize& archive)
{
    // The background image's entry comes first, empty without one.
    if (ParentDocument)
    {
        if (archive.IsStoring())
            ParentDocument->StoreFile(archive, BackgroundImage);
        else
            BackgroundImage = ParentDocument->LoadFile(archive);
    }
    for (CZelvanObject* object : Objects)
        object->SerializeFileContents(archive);
}

// The same sequence of calls writes and reads, so the order and type of the fields are the format.
// Inserting, dropping or moving a field shifts everything after it and makes existing records
// unreadable.
bool CZelvanPage::SerializeRecord(wxSerialize& archive)
{
    const bool storing = archive.IsStoring();
    // Writes the value, or reads it back into the field.
    auto item = [&](auto& value) { archive.Transfer(value); };

    // When reading, the stored number lands in this local variable. It does not influence which
    // fields follow, and the page takes the current version at the end.
    int recordVersion = CurrentRecordVersion;
    item(recordVersion);                                // 1
    item(Title);                                        // 2
    SerializeColor(archive, BackgroundColor);           // 3
    SerializeColor(archive, DefaultTextColor);          // 4
    SerializeColor(archive, LinkColor);                 // 5
    SerializeColor(archive, LinkColorVisited);          // 6
    SerializeColor(archive, LinkColorActive);           // 7
    SerializeColor(archive, LinkColorHover);            // 8
    item(UnderlineMode);                                // 9
    SerializeFileName(archive, BackgroundImage);        // 10
    SerializeSize(archive, PageSize);                   // 11
    item(FontName);                                     // 12
    // The font size that objects put on the page take: held like theirs.
    TransferBounded(archive, FontSize, 0, MaxArchivedFontSize); // 13
    item(HtmlHead);                                     // 14
    item(HtmlInsideBody);                               // 15
    item(HtmlAfterBody);                                // 16
    item(Author);                                       // 17
    item(Categories);                                   // 18
    item(Description);                                  // 19
    item(Keywords);                                     // 20
    SerializeObjects(archive);                          // 21
    item(HtmlBeforeBodyEnd);                            // 22
    item(HtmlStartOfPage);                              // 23
    item(HtmlEndOfPage);                                // 24
    item(FileExtension);                                // 25
    item(BackgroundSound);                              // 26
    item(BackgroundSoundLoop);                          // 27
    item(CenterInBrowserWindow);                        // 28
    item(CharacterSet);                                 // 29
    // The record holds the opposite of the flag, 1 for a fixed size and 0 for an automatic one.
    // The value read is turned back after the last field, and anything but 0 counts as fixed.
    int fixedSize = AutomaticPageSize ? 0 : 1;
    item(fixedSize);                                    // 30
    item(Generator);                                    // 31
    item(DontPublish);                                  // 32
    // Written a second time as field 69, which overwrites this value on reading. The slot has to
    // stay so that the later fields keep their places.
    item(ExcludeFromSiteMap);                           // 33
    item(ReservedText);                                 // 34
    item(ReservedFlagA);                                // 35
    item(BackgroundMode);                               // 36
    item(Repeat);                                       // 37
    item(HorizontalAlignment);                          // 38
    item(VerticalAlignment);                            // 39
    item(BackgroundAttachment);                         // 40
    item(DisableImageToolbar);                          // 41
    SerializeObjectArray(archive, Guides);              // 42
    item(HtmlModified);                                 // 43
    item(ReservedFlagC);                                // 44
    item(PublishHtmlPending);                           // 45
    item(PublishSoundPending);                          // 46
    SerializeFileName(archive, FavoritesIcon);          // 47
    SerializeObjectArray(archive, Events);              // 48
    item(PageLanguage);                                 // 49
    item(SiteMapPriority);                              // 50
    item(SiteMapChangeFrequency);                       // 51
    item(LastChanged);                                  // 52
    item(CenterVertically);                             // 53
    item(IncludeByteOrderMark);                         // 54
    item(EnableRedirect);                               // 55
    item(URL);                                          // 56
    item(Delay);                                        // 57
    SerializeColor(archive, GradientColor);             // 58
    item(GradientStyle);                                // 59
    item(DocumentType);                                 // 60
    item(MasterFrame);                                  // 61
    item(EnableMasterFrame);                            // 62
    item(ReservedFlagB);                                // 63
    item(Robots);                                       // 64
    item(RevisitAfter);                                 // 65
    item(ExpiresAfter);                                 // 66
    item(UserDefined);                                  // 67
    item(PageContainer);                                // 68
    item(ExcludeFromSiteMap);                           // 69: this copy wins
    item(OverflowX);                                    // 70
    item(OverflowY);                                    // 71
    item(ReservedNumber);                               // 72

    if (!storing)
    {
        AutomaticPageSize = fixedSize == 0;
        RecordVersion = CurrentRecordVersion;
    }
    // One check after the last field covers the whole record. Fields may have been overwritten by
    // then, which is why Serialize reads into a temporary page.
    return archive.IsOk();
}

// Writing passes MarkPart along, so that the places of the entries can be noted for RecordWritten
// and for later snapshot reads. Reading adds objects to the list one by one, either kept ones or
// newly built ones.
bool CZelvanPage::SerializeObjects(wxSerialize& archive)
{
    if (archive.IsStoring())
        return WriteObjectList(archive, std::vector<CZelvanObject*>(Objects.begin(), Objects.end()),
                               [this] { MarkPart(); });

    int count = 0;
    if (!ReadArchivedCount(archive, count))
        return false;
    m_objectsReadAnew = 0;
    // Slots are matched to entries by index, so they are used only if their number equals the
    // count in the record. Otherwise each object is read.
    const bool keeping = m_keep && m_keep->Objects.size() == static_cast<size_t>(count);
    wxStreamBuffer* input = keeping ? m_keep->Stream->GetInputStreamBuffer() : nullptr;
    for (int i = 0; i < count; ++i)
    {
        const CUndoSnapshot::Marks* marks = keeping ? m_keep->Marks : nullptr;
        CZelvanObject* kept = keeping ? m_keep->Objects[i] : nullptr;
        // An entry is skipped only if the stream stands exactly at its mark; anywhere else the
        // object is read normally. With marks 40, 100 and 180, a kept first object moves the
        // position from 40 straight to 100.
        if (kept && static_cast<size_t>(input->GetIntPosition()) == (*marks)[i])
        {
            // Its entry is passed over; the object stays as it is, in the
            // place the record gives it.
            input->SetIntPosition((*marks)[i + 1]);
            // From here on the object is in two lists. This note is what lets Serialize remove it
            // from one of them, on success as well as on failure.
            m_keep->Taken.push_back(kept);
            kept->PageItem = PageItem;
            kept->Document = archive.Document ? archive.Document : ParentDocument;
            Objects.push_back(kept);
            // Runs for kept objects just as for new ones, and only after the object has its owner
            // and its place in the list.
            kept->InitializePageItem();
            continue;
        }
        std::unique_ptr<CZelvanObject> object = ReadListedObject(archive, PageItem, ParentDocument);
        // What was added before the failure stays in Objects and goes with the temporary page,
        // apart from the kept objects, which Serialize takes out.
        if (!object)
            return false;
        // The page becomes the owner here; until then the smart pointer holds the object.
        CZelvanObject* added = object.release();
        Objects.push_back(added);
        added->InitializePageItem();
        ++m_objectsReadAnew;
    }
    return archive.IsOk();
}

namespace
{
// Calls take with each stored property (not the objects, guides or events)
// of the two pages, field by field.
template <typename Page, typename Other, typename Take>
void ForEachPageProperty(Page& page, Other& other, Take take)
{
    // Copying, taking over a record and comparing pages all depend on this list. A stored property
    // added to SerializeRecord but not here would be read into the temporary page and then lost.
    take(page.UnderlineMode, other.UnderlineMode);
    take(page.LinkColorVisited, other.LinkColorVisited);
    take(page.LinkColor, other.LinkColor);
    take(page.LinkColorActive, other.LinkColorActive);
    take(page.LinkColorHover, other.LinkColorHover);
    take(page.DefaultTextColor, other.DefaultTextColor);
    take(page.BackgroundColor, other.BackgroundColor);
    take(page.Title, other.Title);
    take(page.ReservedText, other.ReservedText);
    take(page.BackgroundImage, other.BackgroundImage);
    take(page.BackgroundMode, other.BackgroundMode);
    take(page.Repeat, other.Repeat);
    take(page.HorizontalAlignment, other.HorizontalAlignment);
    take(page.VerticalAlignment, other.VerticalAlignment);
    take(page.BackgroundAttachment, other.BackgroundAttachment);
    take(page.DisableImageToolbar, other.DisableImageToolbar);
    take(page.FavoritesIcon, other.FavoritesIcon);
    take(page.GradientColor, other.GradientColor);
    take(page.GradientStyle, other.GradientStyle);
    take(page.PageSize, other.PageSize);
    take(page.AutomaticPageSize, other.AutomaticPageSize);
    take(page.FontName, other.FontName);
    take(page.FontSize, other.FontSize);
    take(page.HtmlHead, other.HtmlHead);
    take(page.HtmlInsideBody, other.HtmlInsideBody);
    take(page.HtmlAfterBody, other.HtmlAfterBody);
    take(page.HtmlBeforeBodyEnd, other.HtmlBeforeBodyEnd);
    take(page.HtmlStartOfPage, other.HtmlStartOfPage);
    take(page.HtmlEndOfPage, other.HtmlEndOfPage);
    take(page.BackgroundSound, other.BackgroundSound);
    take(page.BackgroundSoundLoop, other.BackgroundSoundLoop);
    take(page.FileExtension, other.FileExtension);
    take(page.DontPublish, other.DontPublish);
    take(page.ReservedFlagA, other.ReservedFlagA);
    take(page.ReservedFlagB, other.ReservedFlagB);
    take(page.ExcludeFromSiteMap, other.ExcludeFromSiteMap);
    take(page.Author, other.Author);
    take(page.Description, other.Description);
    take(page.Keywords, other.Keywords);
    take(page.Generator, other.Generator);
    take(page.Categories, other.Categories);
    take(page.UserDefined, other.UserDefined);
    take(page.Robots, other.Robots);
    take(page.RevisitAfter, other.RevisitAfter);
    take(page.ExpiresAfter, other.ExpiresAfter);
    take(page.OverflowX, other.OverflowX);
    take(page.OverflowY, other.OverflowY);
    take(page.RecordVersion, other.RecordVersion);
    take(page.CenterInBrowserWindow, other.CenterInBrowserWindow);
    take(page.CenterVertically, other.CenterVertically);
    take(page.PageContainer, other.PageContainer);
    take(page.CharacterSet, other.CharacterSet);
    take(page.PageLanguage, other.PageLanguage);
    take(page.SiteMapPriority, other.SiteMapPriority);
    take(page.SiteMapChangeFrequency, other.SiteMapChangeFrequency);
    take(page.LastChanged, other.LastChanged);
    take(page.HtmlModified, other.HtmlModified);
    take(page.ReservedFlagC, other.ReservedFlagC);
    take(page.PublishHtmlPending, other.PublishHtmlPending);
    take(page.PublishSoundPending, other.PublishSoundPending);
    take(page.IncludeByteOrderMark, other.IncludeByteOrderMark);
    take(page.EnableRedirect, other.EnableRedirect);
    take(page.URL, other.URL);
    take(page.Delay, other.Delay);
    take(page.DocumentType, other.DocumentType);
    take(page.MasterFrame, other.MasterFrame);
    take(page.EnableMasterFrame, other.EnableMasterFrame);
    take(page.ReservedNumber, other.ReservedNumber);
}

// Every stored property from another page: copied from a page that stays,
// swapped with one that is about to go (a text is then taken without a
// copy).
template <typename Page>
void AssignPageProperties(CZelvanPage& page, Page& other)
{
    // Whether the source is const decides the way: CopyProperties passes a const page and gets
    // copies, while TakeRecordFrom passes one it may empty. In the second case texts are
    // exchanged, so the source is left with this page's old strings.
    ForEachPageProperty(page, other, [](auto& to, auto& from) {
        using Field = std::decay_t<decltype(to)>;
        if constexpr (!std::is_const_v<Page> && std::is_same_v<Field, wxString>)
            to.swap(from);
        else
            to = from;
    });
}

// Whether two pages show the same: the same properties, guides and number of
// objects. When a page was changed and what publishing has still to do of it
// are not shown; neither are its events.
bool PagesLookAlike(const CZelvanPage& page, const CZelvanPage& other)
{
    // The counts are compared first, because the loop below uses one index for both guide lists.
    if (page.Objects.size() != other.Objects.size() || page.Guides.GetCount() != other.Guides.GetCount())
        return false;
    for (size_t i = 0; i < page.Guides.GetCount(); ++i)
        if (page.Guides[i] != other.Guides[i])
            return false;
    // The visitor is given fields without names, so the ones to skip are recognised by address.
    // The addresses are those of the first page, which must therefore also come first in the call
    // below.
    const void* const unseen[] = {&page.LastChanged, &page.HtmlModified, &page.PublishHtmlPending,
                                  &page.PublishSoundPending};
    bool alike = true;
    ForEachPageProperty(page, other, [&](const auto& field, const auto& otherField) {
        // The walk over the properties cannot be left early; once a difference is found, the
        // remaining fields are passed over without being compared.
        if (alike && std::find(std::begin(unseen), std::end(unseen), &field) == std::end(unseen))
            alike = field == otherField;
    });
    return alike;
}
} // namespace

void CZelvanPage::CopyProperties(const CZelvanPage& other)
{
    AssignPageProperties(*this, other);
}

// Leaves the source fit only to be destroyed. It must not share an object with this page when
// called, because this page's own objects are deleted first.
void CZelvanPage::TakeRecordFrom(CZelvanPage& source)
{
    DeleteContents();
    AssignPageProperties(*this, source);
    Guides = std::move(source.Guides);
    Events = std::move(source.Events);
    // This page's list is empty by now, so the source receives an empty list and its destructor
    // has no objects to delete.
    Objects.swap(source.Objects);
}
