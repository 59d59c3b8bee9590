#include "objects/containers/WebEmbeddedPage.h"

#include <wx/dc.h>
#include <wx/filefn.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/propgrid/manager.h>
#include <wx/settings.h>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "document/DocumentSettings.h"
#include "document/ObjectKindRegistry.h"
#include "document/PageLinkFunctions.h"
#include "document/PageView.h"
#include "document/PropertyDialogs.h"
#include "document/PropertyRows.h"
#include "document/ZelvanDoc.h"
#include "document/ZelvanPage.h"
#include "document/ZelvanPageItem.h"
#include "foundation/EventEx.h"
#include "foundation/Geometry.h"
#include "foundation/SafePath.h"
#include "foundation/StringFunctions.h"
#include "foundation/UrlFunctions.h"
#include "foundation/wxSerialize.h"
#include "html/HtmlGenerator.h"
#include "objects/containers/EmbeddedPageProperty.h"
#include "objects/forms/FormMembership.h"
#include "objects/forms/WebForm.h"
#include "objects/forms/WebFormField.h"
#include "objects/graphics/DrawPolygon.h"
#include "platform/AtomicFileWriter.h"

wxIMPLEMENT_DYNAMIC_CLASS(CWebEmbeddedPage, CZelvanObject);

REGISTER_OBJECT_KIND(CWebEmbeddedPage, 16040, "MasterPage", 35, nullptr);

namespace
{
const char* const EmbeddedPagePrefix = "smartlink://page";

// Reads up to five characters as a decimal number: leading blanks, an
// optional sign, digits up to the first other character; no digits give 0.
int ReadPageNumber(const wxString& text)
{
    const wxString digits = text.Left(5);
    size_t i = 0;
    while (i < digits.length() && digits[i] == ' ')
        ++i;
    bool negative = false;
    if (i < digits.length() && (digits[i] == '-' || digits[i] == '+'))
    {
        negative = digits[i] == '-';
        ++i;
    }
    int value = 0;
    while (i < digits.length() && digits[i] >= '0' && digits[i] <= '9')
    {
        value = value * 10 + (digits[i] - '0');
        ++i;
    }
    return negative ? -value : value;
}

// Whether the item is a node of the document's site tree; the item itself
// is never read, so a pointer to a removed node is safe to ask about.
bool IsInSiteTree(CZelvanDoc& doc, const CZelvanPageItem* item)
{
    std::vector<const CArrayPageItem*> pending{&doc.PageItems};
    while (!pending.empty())
    {
        const CArrayPageItem* items = pending.back();
        pending.pop_back();
        for (const CZelvanPageItem* node : *items)
        {
            if (node == item)
                return true;
            if (node)
                pending.push_back(&node->Items);
        }
    }
    return false;
}

// The deepest nesting of master pages: a page shown through more master
// page objects than this, one inside the other, is left out.
constexpr size_t MaxMasterPageDepth = 8;
// The most master pages one walk from a page's master page object shows,
// nested ones included: pages that each show the next page twice would
// otherwise double the work with every level.
constexpr size_t MaxMasterPageExpansions = 64;

// The walk of master page objects going on at the moment. Master pages may
// show each other in a circle; a walk stops at a page that it is showing
// already, and refuses pages beyond the depth and the count above.
struct MasterPageWalk
{
    std::vector<const CZelvanPageItem*> Pages;   // the path shown, the host page first
    size_t Active = 0;                           // follows alive
    size_t Depth = 0;                            // master pages on the path
    size_t Expansions = 0;                       // master pages shown by this walk
    const CZelvanPageItem* TooDeep = nullptr;    // the first page left out for its depth
    bool TooMany = false;                        // pages were left out for their count
};

MasterPageWalk& CurrentWalk()
{
    static MasterPageWalk walk;
    return walk;
}

class CMasterPageFollow
{
public:
    explicit CMasterPageFollow(CWebEmbeddedPage& object)
    {
        CZelvanPageItem* master = object.VerifyEmbeddedPageItem();
        MasterPageWalk& walk = CurrentWalk();
        m_outermost = walk.Active == 0;
        ++walk.Active;
        if (m_outermost)
        {
            walk.Expansions = 0;
            walk.TooDeep = nullptr;
            walk.TooMany = false;
            if (object.PageItem)
            {
                walk.Pages.push_back(object.PageItem);
                ++m_pushed;
            }
        }
        if (!master || std::find(walk.Pages.begin(), walk.Pages.end(), master) != walk.Pages.end())
            return;
        if (walk.Depth >= MaxMasterPageDepth)
        {
            if (!walk.TooDeep)
                walk.TooDeep = master;
            return;
        }
        if (walk.Expansions >= MaxMasterPageExpansions)
        {
            walk.TooMany = true;
            return;
        }
        walk.Pages.push_back(master);
        ++m_pushed;
        ++walk.Depth;
        ++walk.Expansions;
        m_master = master;
    }
    ~CMasterPageFollow()
    {
        MasterPageWalk& walk = CurrentWalk();
        walk.Pages.resize(walk.Pages.size() - m_pushed);
        if (m_master)
            --walk.Depth;
        --walk.Active;
    }
    CMasterPageFollow(const CMasterPageFollow&) = delete;
    CMasterPageFollow& operator=(const CMasterPageFollow&) = delete;

    // The master page to walk; null when there is none, it is being shown
    // or it lies beyond the bounds.
    CZelvanPageItem* Master() const { return m_master; }
    // True for the walk's first follow when pages were left out so far.
    bool Refused() const
    {
        const MasterPageWalk& walk = CurrentWalk();
        return m_outermost && (walk.TooDeep || walk.TooMany);
    }
    // Logs why pages were left out, naming the page that shows them.
    void ReportRefusal(const CZelvanPageItem* host) const
    {
        if (!Refused())
            return;
        const MasterPageWalk& walk = CurrentWalk();
        const wxString page = host ? host->Name : wxString();
        if (walk.TooDeep)
            wxLogError(_("The master page \"%s\" is nested more than %d master pages deep on the page \"%s\"; "
                         "it was left out."),
                       walk.TooDeep->Name, static_cast<int>(MaxMasterPageDepth), page);
        if (walk.TooMany)
            wxLogError(_("The page \"%s\" shows more than %d master pages through one master page object; "
                         "the others were left out."),
                       page, static_cast<int>(MaxMasterPageExpansions));
    }

private:
    CZelvanPageItem* m_master = nullptr;
    size_t m_pushed = 0;
    bool m_outermost = false;
};

// Forms, layers and master page objects find their members and their own
// master page through the page they are on; every other object of a master
// page works out its links and files for the host page while it is shown.
bool StaysOnMasterPage(CZelvanObject* object)
{
    return object->IsKindOf(wxCLASSINFO(CWebForm)) || object->IsKindOf(wxCLASSINFO(CWebEmbeddedPage));
}

// While a master page's objects are written for a page that shows them they
// carry the names they have there: the master page object's own name, "_"
// and theirs. Two master page objects showing one page, and a master page
// object naming its object like one of the page's, then never give two
// elements one id; markup, style sheets and scripts all take the names from
// here. Events of the master page's objects that act on one of them follow
// the new name. A field goes on posting under the name it was given:
// whoever receives its form reads that name. Everything is put back when it
// ends.
class CMasterPageNames
{
public:
    CMasterPageNames(CZelvanPageItem* master, CZelvanPageItem* host, const wxString& prefix)
        : m_master(master)
    {
        const std::vector<wxString>& published = PublishedNames(master, host, prefix);
        std::map<wxString, wxString> renamed;
        size_t index = 0;
        for (CZelvanObject* object : master->Page.Objects)
        {
            if (!object)
                continue;
            renamed.emplace(object->Name, published[index]);
            m_names.push_back({object, object->Name});
            if (CWebForm::PostsUnderObjectName(*object))
            {
                auto* field = dynamic_cast<CWebFormField*>(object);
                m_posted.push_back({field, field->inputName});
                field->inputName = object->Name;
            }
            object->Name = published[index++];
        }
        for (CZelvanObject* object : master->Page.Objects)
        {
            if (!object)
                continue;
            for (size_t i = 0; i < object->Events.GetCount(); ++i)
            {
                CEventEx& event = object->Events[i];
                const auto found = renamed.find(event.Target);
                if (found == renamed.end())
                    continue;
                m_targets.push_back({&event, event.Target});
                event.Target = found->second;
            }
        }
        RenamedPages().push_back(master);
        HostPages().push_back(host);
    }
    ~CMasterPageNames()
    {
        HostPages().pop_back();
        std::vector<const CZelvanPageItem*>& renamed = RenamedPages();
        renamed.erase(std::find(renamed.begin(), renamed.end(), m_master));
        for (const Target& target : m_targets)
            target.Event->Target = target.Name;
        for (const Named& named : m_names)
            named.Object->Name = named.Name;
        for (const Posted& posted : m_posted)
            posted.Field->inputName = posted.InputName;
    }
    CMasterPageNames(const CMasterPageNames&) = delete;
    CMasterPageNames& operator=(const CMasterPageNames&) = delete;

    // Whether the page's objects carry the names of a page that shows them.
    static bool Renamed(const CZelvanPageItem* page)
    {
        const std::vector<const CZelvanPageItem*>& renamed = RenamedPages();
        return std::find(renamed.begin(), renamed.end(), page) != renamed.end();
    }

    // The names the master page's objects (in their order, none left out)
    // carry on the host page: the prefix and their own. A name taken there
    // already, by an object of the host page or of a master page shown
    // around this one, or by an earlier object of this one (names compare
    // without regard to case), gets the first free "_<n>" after it. Worked
    // out once for as long as the pages involved keep their objects' names:
    // a page write asks for every event that names an object.
    static const std::vector<wxString>& PublishedNames(CZelvanPageItem* master, CZelvanPageItem* host,
                                                       const wxString& prefix)
    {
        std::set<const CZelvanPageItem*> pages(RenamedPages().begin(), RenamedPages().end());
        pages.insert(HostPages().begin(), HostPages().end());
        pages.insert(host);
        pages.erase(master);
        pages.erase(nullptr);
        std::vector<const CZelvanPageItem*> others(pages.begin(), pages.end());

        std::vector<Known>& known = KnownNames();
        for (const Known& names : known)
            if (names.Master == master && names.Prefix == prefix && names.Others == others &&
                names.Taken.size() == others.size() && SameNames(names.Shown, master))
            {
                bool same = true;
                for (size_t i = 0; same && i < others.size(); ++i)
                    same = SameNames(names.Taken[i], others[i]);
                if (same)
                    return names.Published;
            }

        // Kept for a few page pairs at a time (a page may show several
        // master pages, nested); the oldest goes first.
        constexpr size_t MaxKnown = 16;
        if (known.size() >= MaxKnown)
            known.erase(known.begin());
        known.push_back(Known{master, prefix, others, NamesOf(master), {}, {}});
        Known& names = known.back();
        std::set<wxString> taken;
        for (const CZelvanPageItem* page : others)
        {
            names.Taken.push_back(NamesOf(page));
            for (const wxString& name : names.Taken.back())
                taken.insert(name.Lower());
        }
        // The next number to try for each name taken, so that like-named
        // objects do not try every number before theirs again. Names are
        // only ever added, so a number passed stays taken.
        std::map<wxString, size_t> next;
        for (const wxString& own : names.Shown)
        {
            const wxString base = prefix + own;
            wxString name = base;
            if (taken.count(name.Lower()) != 0)
            {
                size_t& number = next.emplace(base.Lower(), 2).first->second;
                // At most as many numbers are taken as there are names.
                for (; number <= taken.size() + 2; ++number)
                {
                    name = base + wxString::Format("_%zu", number);
                    if (taken.count(name.Lower()) == 0)
                        break;
                }
            }
            taken.insert(name.Lower());
            names.Published.push_back(name);
        }
        return names.Published;
    }

private:
    static std::vector<const CZelvanPageItem*>& RenamedPages()
    {
        static std::vector<const CZelvanPageItem*> pages;
        return pages;
    }
    // The pages that show them, outermost first.
    static std::vector<const CZelvanPageItem*>& HostPages()
    {
        static std::vector<const CZelvanPageItem*> pages;
        return pages;
    }

    struct Named
    {
        CZelvanObject* Object;
        wxString Name;
    };
    struct Target
    {
        CEventEx* Event;
        wxString Name;
    };
    struct Posted
    {
        CWebFormField* Field;
        wxString InputName;
    };
    // The published names worked out for a master page shown on a page,
    // with the names they were worked out from.
    struct Known
    {
        const CZelvanPageItem* Master;
        wxString Prefix;
        std::vector<const CZelvanPageItem*> Others; // the pages whose names are taken
        std::vector<wxString> Shown;                // the master page's names
        std::vector<std::vector<wxString>> Taken;   // each other page's names
        std::vector<wxString> Published;
    };
    static std::vector<Known>& KnownNames()
    {
        static std::vector<Known> known;
        return known;
    }
    static std::vector<wxString> NamesOf(const CZelvanPageItem* page)
    {
        std::vector<wxString> names;
        for (CZelvanObject* object : page->Page.Objects)
            if (object)
                names.push_back(object->Name);
        return names;
    }
    static bool SameNames(const std::vector<wxString>& names, const CZelvanPageItem* page)
    {
        size_t i = 0;
        for (CZelvanObject* object : page->Page.Objects)
        {
            if (!object)
                continue;
            if (i == names.size() || names[i] != object->Name)
                return false;
            ++i;
        }
        return i == names.size();
    }

    const CZelvanPageItem* m_master;
    std::vector<Named> m_names;
    std::vector<Target> m_targets;
    std::vector<Posted> m_posted;
};

// Binds a master page's objects to the host page and the document's current
// master page to the master page; both are put back when it ends.
class CMasterPageBinding
{
public:
    CMasterPageBinding(CZelvanDoc* doc, CZelvanPageItem* master, CZelvanPageItem* host)
        : m_doc(doc)
    {
        for (CZelvanObject* object : master->Page.Objects)
        {
            if (!object || StaysOnMasterPage(object))
                continue;
            m_bound.push_back({object, object->PageItem});
            object->PageItem = host;
        }
        if (m_doc)
            m_doc->EmbeddedPageItem = master;
    }
    ~CMasterPageBinding()
    {
        if (m_doc)
            m_doc->EmbeddedPageItem = nullptr;
        for (const Bound& bound : m_bound)
            bound.Object->PageItem = bound.PageItem;
    }
    CMasterPageBinding(const CMasterPageBinding&) = delete;
    CMasterPageBinding& operator=(const CMasterPageBinding&) = delete;

private:
    struct Bound
    {
        CZelvanObject* Object;
        CZelvanPageItem* PageItem;
    };
    CZelvanDoc* m_doc;
    std::vector<Bound> m_bound;
};

const wxClassInfo* EmbeddedMenuBarClass()
{
    static const wxClassInfo* const info = wxClassInfo::FindClass(wxS("CWebMenuBar"));
    return info;
}
} // namespace

CWebEmbeddedPage::CWebEmbeddedPage()
    : MasterPageIsLayer(true)
    , ResolvedPage(nullptr)
{
    SetDefaults();
}

CWebEmbeddedPage::CWebEmbeddedPage(const wxRect& rect)
    : CZelvanObject(rect)
    , MasterPageIsLayer(true)
    , ResolvedPage(nullptr)
{
    SetDefaults();
}

void CWebEmbeddedPage::SetDefaults()
{
    HideOpacity = true;
    OuterHTMLOnly = true;
    HorizontalAlign = 0;
    VerticalAlign = 0;
}

wxString CWebEmbeddedPage::GetName()
{
    return "MasterPage";
}

int CWebEmbeddedPage::GetImageIndex()
{
    return 35;
}

// ---------------------------------------------------------------------------
// The master page

CZelvanPageItem* CWebEmbeddedPage::VerifyEmbeddedPageItem()
{
    if (!Document)
        return nullptr;
    if (ResolvedPage)
    {
        // The page may have been removed, or another made in its place.
        if (IsInSiteTree(*Document, ResolvedPage) && ResolvedPage->PageID == m_resolvedPageID
            && ResolvedPage != PageItem)
            return ResolvedPage;
        ResolvedPage = nullptr;
        m_resolvedPageID = -1;
    }
    if (PageReference.empty())
        return nullptr;
    const int found = PageReference.Find(EmbeddedPagePrefix);
    CZelvanPageItem* item = nullptr;
    if (found != wxNOT_FOUND)
        item = Document->FindPageID(
            ReadPageNumber(PageReference.Mid(static_cast<size_t>(found) + wxStrlen(EmbeddedPagePrefix))));
    else
        item = Document->FindPageName(PageReference);
    if (!item || item == PageItem)
        return nullptr;
    ResolvedPage = item;
    m_resolvedPageID = item->PageID;
    if (View)
    {
        const wxRect rect = Rect;
        MoveTo(rect, View);
    }
    return ResolvedPage;
}

CZelvanPageItem* CWebEmbeddedPage::GetMasterPageItem()
{
    return VerifyEmbeddedPageItem();
}

int CWebEmbeddedPage::GetMasterPageID()
{
    int id = -1;
    if (!GetSmartLinkPageID(PageReference, id))
        return -1;
    return id;
}

bool CWebEmbeddedPage::MasterPageUsesDiv(wxString& name)
{
    return UseDivPrefix(name);
}

bool CWebEmbeddedPage::UseDivPrefix(wxString& name)
{
    CZelvanPageItem* master = VerifyEmbeddedPageItem();
    if (!master)
        return false;
    // The name is the one the object has on the master page; it becomes the
    // one it is published under on the page that shows it. While that name
    // is in use already, it stays.
    const std::vector<wxString>* published = nullptr;
    if (!CMasterPageNames::Renamed(master))
        published = &CMasterPageNames::PublishedNames(master, PageItem, PublishedPrefix());
    size_t index = 0;
    for (CZelvanObject* object : master->Page.Objects)
    {
        if (!object)
            continue;
        if (object->Name == name)
        {
            if (published)
                name = (*published)[index];
            return object->UseDIV();
        }
        ++index;
    }
    return false;
}

bool CWebEmbeddedPage::HasObject(const wxClassInfo* classInfo)
{
    CMasterPageFollow follow(*this);
    CZelvanPageItem* master = follow.Master();
    if (!master || !classInfo)
        return false;
    for (CZelvanObject* object : master->Page.Objects)
    {
        if (!object)
            continue;
        if (object->IsKindOf(classInfo))
            return true;
        if (object->IsKindOf(wxCLASSINFO(CWebEmbeddedPage))
            && static_cast<CWebEmbeddedPage*>(object)->HasObject(classInfo))
            return true;
    }
    return false;
}

bool CWebEmbeddedPage::HoldsServerObject()
{
    CMasterPageFollow follow(*this);
    CZelvanPageItem* master = follow.Master();
    if (!master)
        return false;
    for (CZelvanObject* object : master->Page.Objects)
    {
        if (!object)
            continue;
        if (object->NeedsPhpPage())
            return true;
        if (object->IsKindOf(wxCLASSINFO(CWebEmbeddedPage))
            && static_cast<CWebEmbeddedPage*>(object)->HoldsServerObject())
            return true;
    }
    return false;
}

bool CWebEmbeddedPage::FindPostedFieldClash(PostedFieldClash& clash)
{
    CMasterPageFollow follow(*this);
    CZelvanPageItem* master = follow.Master();
    if (!master)
        return false;
    for (CZelvanObject* object : master->Page.Objects)
    {
        auto* form = wxDynamicCast(object, CWebForm);
        if (form && !form->PostsToItsPage() && form->FindPostedFieldClash(clash.First, clash.Second, clash.Name))
        {
            clash.Master = master;
            clash.Form = form;
            return true;
        }
        auto* nested = wxDynamicCast(object, CWebEmbeddedPage);
        if (nested && nested->FindPostedFieldClash(clash))
            return true;
    }
    return false;
}

void CWebEmbeddedPage::GetStyleClasses(wxArrayString& classes)
{
    CMasterPageFollow follow(*this);
    if (CZelvanPageItem* master = follow.Master())
        master->Page.GetStyleClasses(classes);
}

wxString CWebEmbeddedPage::GetPageHtml(int placement)
{
    CMasterPageFollow follow(*this);
    CZelvanPageItem* master = follow.Master();
    return master ? master->Page.GetPageHtml(placement) : wxString();
}

wxString CWebEmbeddedPage::GetPlacedHtml(int placement)
{
    return GetPageHtml(placement);
}

// ---------------------------------------------------------------------------
// Record, copy and links

bool CWebEmbeddedPage::Serialize(wxSerialize& archive)
{
    if (!CZelvanObject::Serialize(archive))
        return false;
    if (archive.IsStoring())
    {
        archive << PageReference;
        archive << MasterPageIsLayer;
    }
    else
    {
        archive >> PageReference;
        archive >> MasterPageIsLayer;
        ResolvedPage = nullptr;
        m_resolvedPageID = -1;
    }
    return archive.IsOk();
}

void CWebEmbeddedPage::SerializeFileContents(wxSerialize&) {}

CZelvanObject* CWebEmbeddedPage::Clone(CZelvanDoc* document, CZelvanPageItem* item)
{
    CWebEmbeddedPage* copy = new CWebEmbeddedPage(Rect);
    CloneBaseMembers(copy);
    copy->PageReference = PageReference;
    copy->MasterPageIsLayer = MasterPageIsLayer;
    return PlaceClone(copy, document, item);
}

int CWebEmbeddedPage::GetURLCount()
{
    return 1;
}

wxString CWebEmbeddedPage::GetURL(int)
{
    if (PageReference.Contains(EmbeddedPagePrefix) || !Document)
        return PageReference;
    CZelvanPageItem* found = Document->FindPageName(PageReference);
    if (!found)
        return PageReference;
    const wxString folder = Document->GetPageItemFolder(found, PageItem);
    return (folder == "./" ? wxString("./") : "./" + folder) + found->Name + "." + found->Page.FileExtension;
}

void CWebEmbeddedPage::SetURL(int, wxString& url)
{
    PageReference = url;
    ResolvedPage = nullptr;
    m_resolvedPageID = -1;
}

// ---------------------------------------------------------------------------
// Canvas

wxRect CWebEmbeddedPage::FitToMasterPage(const wxRect& rect)
{
    wxRect fitted = rect;
    CZelvanPageItem* master = VerifyEmbeddedPageItem();
    if (!master || master->Page.Objects.empty())
        return fitted;
    // Far rectangles from a damaged file must not overflow.
    long long left = 32767, top = 32767, right = 0, bottom = 0;
    for (CZelvanObject* object : master->Page.Objects)
    {
        if (!object)
            continue;
        wxRect r = object->Rect;
        NormalizeRect(r);
        const long long x = static_cast<long long>(r.x) + rect.x;
        const long long y = static_cast<long long>(r.y) + rect.y;
        left = std::min(left, x);
        top = std::min(top, y);
        right = std::max(right, x + r.width - 1);
        bottom = std::max(bottom, y + r.height - 1);
    }
    long long x = rect.x;
    long long y = rect.y;
    if (left < x)
        x = left;
    if (top < y)
        y = top;
    const auto clamp = [](long long value) { return static_cast<int>(std::clamp<long long>(value, -32767, 32767)); };
    fitted.x = clamp(x);
    fitted.y = clamp(y);
    fitted.width = clamp(right - x + 1);
    fitted.height = clamp(bottom - y + 1);
    return fitted;
}

void CWebEmbeddedPage::MoveTo(wxRect const& rect, CZelvanView* view)
{
    CZelvanObject::MoveTo(FitToMasterPage(rect), view);
}

void CWebEmbeddedPage::Draw(wxDC* dc)
{
    if (!dc)
        return;
    wxRect rect = Rect;
    NormalizeRect(rect);
    if (!VerifyEmbeddedPageItem())
    {
        dc->SetBrush(*wxWHITE_BRUSH);
        dc->SetPen(wxPen(wxColour(201, 201, 201), 1, wxPENSTYLE_SOLID));
        dc->DrawRectangle(rect);
        dc->SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
        dc->SetTextForeground(*wxBLACK);
        dc->SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
        dc->SetClippingRegion(rect);
        dc->DrawLabel(_("Please select a page"), rect, wxALIGN_CENTER_HORIZONTAL | wxALIGN_CENTER_VERTICAL);
        dc->DestroyClippingRegion();
        return;
    }
    CMasterPageFollow follow(*this);
    CZelvanPageItem* master = follow.Master();
    if (!master)
        return;
    if (CPageView* shown = CPageView::Of(View))
        if (shown->GetPageItem() == master)
            return;
    const bool outlines = CDocumentSettings::ShowOutlines && CDocumentSettings::ShowOutlines();
    const wxPoint shift = rect.GetTopLeft();
    for (CZelvanObject* object : master->Page.Objects)
    {
        if (!object)
            continue;
        object->View = View;
        if (!object->IsVisible())
            continue;
        const wxRect saved = object->Rect;
        object->Rect.Offset(shift);
        CWebForm* form = wxDynamicCast(object, CWebForm);
        if (form)
            form->MemberDrawingOffset = shift;
        CDrawPolygon* polygon = wxDynamicCast(object, CDrawPolygon);
        if (polygon)
            for (wxPoint& point : polygon->Points)
                point += shift;
        if (object->ContainerID == -1)
            object->Draw(dc);
        if (outlines)
            object->DrawOutline(dc);
        object->Rect = saved;
        if (form)
            form->MemberDrawingOffset = wxPoint(0, 0);
        if (polygon)
            for (wxPoint& point : polygon->Points)
                point -= shift;
    }
}

// ---------------------------------------------------------------------------
// Property rows and the page picker

void CWebEmbeddedPage::PopulatePropertyGrid(wxPropertyGridPage* page)
{
    CZelvanObject::PopulatePropertyGrid(page);
    AppendCategoryRow(page, "Options", nullptr);
    AppendSwitchRow(page, "MasterPageIsLayer", MasterPageIsLayer,
                    "If this option is enabled, all of the elements that make up the master page are, in fact, on a "
                    "layer. This layer will block access to any page elements \"beneath\" it (in the z-order).");
    const wxString label = wxGetTranslation("Page");
    auto* row = new wxEmbeddedPageProperty(label, label);
    row->Document = Document;
    row->PageItem = PageItem;
    AppendPropertyRow(page, row, "Specifies the page to use as master page.");
    page->SetPropertyAttribute(row, wxPG_ATTR_HINT, wxGetTranslation("Click the button to select a page"));
    row->MasterPage = this;
    // The row names the page shown; the hint stays for none.
    const wxString shown = wxEmbeddedPageProperty::ShownPageName(this);
    if (!shown.empty())
        row->SetValue(shown);
}

bool CWebEmbeddedPage::ApplyValue(wxPGProperty* property)
{
    if (CZelvanObject::ApplyValue(property))
        return true;
    if (IsPropertyRow(property->GetName(), "MasterPageIsLayer"))
    {
        MasterPageIsLayer = property->GetValue().GetBool();
        return true;
    }
    return false;
}

bool CWebEmbeddedPage::ChooseMasterPage()
{
    if (!CPropertyDialogs::SelectPage)
        return false;
    CZelvanPageItem* selected = nullptr;
    const int found = PageReference.Find(EmbeddedPagePrefix);
    if (found != wxNOT_FOUND && Document)
        selected = Document->FindPageID(
            ReadPageNumber(PageReference.Mid(static_cast<size_t>(found) + wxStrlen(EmbeddedPagePrefix))));
    if (!CPropertyDialogs::SelectPage(Document, PageItem, selected))
        return false;
    // The picker refuses folders and the host page; a damaged hook must not
    // make a page show itself either.
    if (selected && selected != PageItem)
    {
        PageReference = wxString::Format("smartlink://page%05d", selected->PageID);
        ResolvedPage = nullptr;
        m_resolvedPageID = -1;
    }
    return true;
}

void CWebEmbeddedPage::OnEditProperties()
{
    if (!ChooseMasterPage())
        return;
    Invalidate();
    if (Document)
        Document->SetModified(PageItem);
    if (PageItem)
        PageItem->Page.CheckPoint();
}

// ---------------------------------------------------------------------------
// Publishing

wxString CWebEmbeddedPage::PublishedPrefix() const
{
    return Name + "_";
}

bool CWebEmbeddedPage::UseDIV()
{
    return MasterPageIsLayer;
}

wxString CWebEmbeddedPage::GetHTMLCode(bool innerOnly)
{
    wxString html;
    if (!innerOnly && !BeforeTagHTML.empty())
        html << BeforeTagHTML;
    CMasterPageFollow follow(*this);
    if (CZelvanPageItem* master = follow.Master())
    {
        CHtmlGenerator generator;
        // Written from the membership rule, as every page is.
        const CFormMembership::Scope placement(master->Page);
        CMasterPageNames names(master, PageItem, PublishedPrefix());
        CMasterPageBinding binding(Document, master, PageItem);
        wxRect rect = Rect;
        NormalizeRect(rect);
        wxPoint offset = MasterPageIsLayer ? wxPoint(0, 0) : rect.GetTopLeft();
        html << generator.GetHTML(PageItem, master->Page.Objects, offset, false);
    }
    follow.ReportRefusal(PageItem);
    if (!innerOnly && !AfterTagHTML.empty())
        html << AfterTagHTML;
    return html;
}

bool CWebEmbeddedPage::CopyObjectSpecificFiles(wxString& outputFolder, bool onlyModified)
{
    CMasterPageFollow follow(*this);
    CZelvanPageItem* master = follow.Master();
    if (!master)
        return true;
    CMasterPageNames names(master, PageItem, PublishedPrefix());
    CMasterPageBinding binding(Document, master, PageItem);
    bool copied = true;
    for (CZelvanObject* object : master->Page.Objects)
    {
        if (!object)
            continue;
        if (!object->NoEmbeddedFiles && !object->CopyObjectSpecificFiles(outputFolder, onlyModified))
            copied = false;
        // The page writer copies an object's background picture itself; for
        // the master page's objects it is done here.
        const wxString image = object->GetBkImage();
        if (!image.empty() && !IsURL(image) && (!onlyModified || object->AssetsModified))
        {
            const wxString subFolder = PrepareImagesFolder(outputFolder, image);
            const wxString folder = subFolder.empty() ? outputFolder : SafeJoinPath(outputFolder, subFolder);
            const wxString target = folder.empty() ? wxString() : SafeJoinPath(folder, StripFileName(image));
            if (target.empty() || !CAtomicFileWriter::CopyFile(image, target))
                copied = false;
        }
    }
    // Master pages left out make the page incomplete.
    if (follow.Refused())
        copied = false;
    return copied;
}

void CWebEmbeddedPage::SetModifiedAssets(bool modified)
{
    CMasterPageFollow follow(*this);
    if (CZelvanPageItem* master = follow.Master())
        for (CZelvanObject* object : master->Page.Objects)
            if (object)
                object->SetModifiedAssets(modified);
}

void CWebEmbeddedPage::GetStyles(wxArrayString& list)
{
    CMasterPageFollow follow(*this);
    if (CZelvanPageItem* master = follow.Master())
        for (CZelvanObject* object : master->Page.Objects)
            if (object)
                object->GetStyles(list);
}

void CWebEmbeddedPage::IncludeResource(wxArrayString& resources)
{
    CMasterPageFollow follow(*this);
    if (CZelvanPageItem* master = follow.Master())
        for (CZelvanObject* object : master->Page.Objects)
            if (object)
                object->IncludeResource(resources);
}

wxString CWebEmbeddedPage::GetTheme()
{
    CMasterPageFollow follow(*this);
    if (CZelvanPageItem* master = follow.Master())
        for (CZelvanObject* object : master->Page.Objects)
            if (object)
            {
                const wxString theme = object->GetTheme();
                if (!theme.empty())
                    return theme;
            }
    return wxString();
}

bool CWebEmbeddedPage::IncludeEventAction(int action)
{
    if (CZelvanObject::IncludeEventAction(action))
        return true;
    CMasterPageFollow follow(*this);
    if (CZelvanPageItem* master = follow.Master())
        for (CZelvanObject* object : master->Page.Objects)
            if (object && object->IncludeEventAction(action))
                return true;
    return false;
}

bool CWebEmbeddedPage::IncludePngFix()
{
    CMasterPageFollow follow(*this);
    if (CZelvanPageItem* master = follow.Master())
        for (CZelvanObject* object : master->Page.Objects)
            if (object && object->IncludePngFix())
                return true;
    return false;
}

bool CWebEmbeddedPage::IncludeSwfObject()
{
    CMasterPageFollow follow(*this);
    if (CZelvanPageItem* master = follow.Master())
        for (CZelvanObject* object : master->Page.Objects)
            if (object && object->IncludeSwfObject())
                return true;
    return false;
}

bool CWebEmbeddedPage::IncludePopupScript()
{
    CMasterPageFollow follow(*this);
    if (CZelvanPageItem* master = follow.Master())
        for (CZelvanObject* object : master->Page.Objects)
            if (object && object->IncludePopupScript())
                return true;
    return false;
}

wxString CWebEmbeddedPage::GetBeforeStylesHTML()
{
    wxString html;
    CMasterPageFollow follow(*this);
    if (CZelvanPageItem* master = follow.Master())
    {
        CMasterPageNames names(master, PageItem, PublishedPrefix());
        for (CZelvanObject* object : master->Page.Objects)
            if (object)
                html << object->GetBeforeStylesHTML();
    }
    return html;
}

wxString CWebEmbeddedPage::GetHeaderHTML()
{
    wxString html;
    CMasterPageFollow follow(*this);
    if (CZelvanPageItem* master = follow.Master())
    {
        CMasterPageNames names(master, PageItem, PublishedPrefix());
        for (CZelvanObject* object : master->Page.Objects)
        {
            if (!object)
                continue;
            const wxString header = object->GetHeaderHTML();
            const wxClassInfo* menuBar = EmbeddedMenuBarClass();
            if (menuBar && object->IsKindOf(menuBar) && html.Contains(header))
                continue;
            html << header;
        }
    }
    return html;
}

wxString CWebEmbeddedPage::GetCSS()
{
    wxString css;
    CMasterPageFollow follow(*this);
    if (CZelvanPageItem* master = follow.Master())
    {
        CMasterPageNames names(master, PageItem, PublishedPrefix());
        for (CZelvanObject* object : master->Page.Objects)
            if (object)
                css << object->GetCSS();
    }
    return css;
}

wxString CWebEmbeddedPage::GetDocumentReadyScript()
{
    wxString script;
    CMasterPageFollow follow(*this);
    if (CZelvanPageItem* master = follow.Master())
    {
        CMasterPageNames names(master, PageItem, PublishedPrefix());
        for (CZelvanObject* object : master->Page.Objects)
            if (object)
                script << object->GetDocumentReadyScript();
    }
    return script;
}
