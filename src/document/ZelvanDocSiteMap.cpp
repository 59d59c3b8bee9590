// The site map "sitemap.xml" of the published site (Sitemaps protocol 0.9).
#include "document/ZelvanDoc.h"

#include <wx/datetime.h>
#include <wx/filename.h>
#include <wx/intl.h>

#include "foundation/XmlDocument.h"

namespace
{
const char* const SiteMapNamespace = "http://www.sitemaps.org/schemas/sitemap/0.9";

// Written as they stand; the site map settings show them translated.
const char* const ChangeFrequencies[] = {wxTRANSLATE("always"), wxTRANSLATE("hourly"), wxTRANSLATE("daily"),
                                         wxTRANSLATE("weekly"), wxTRANSLATE("monthly"), wxTRANSLATE("yearly"),
                                         wxTRANSLATE("never")};
const char* const Priorities[] = {"1.0", "0.9", "0.8", "0.7", "0.6", "0.5", "0.4", "0.3", "0.2", "0.1", "0"};

// Puts stored values outside the lists back to their defaults, in the page.
void ValidateSiteMapValues(CZelvanPage& page)
{
    // The cast turns a negative value into a huge one, so one comparison catches both ends: -1
    // becomes 4294967295 and is reset to 0, "always".
    if (static_cast<unsigned>(page.SiteMapChangeFrequency) >= WXSIZEOF(ChangeFrequencies))
        page.SiteMapChangeFrequency = 0;
    // The list runs downwards, so a position is not its value: 0 is "1.0", and the default 5 is
    // "0.5".
    if (static_cast<unsigned>(page.SiteMapPriority) >= WXSIZEOF(Priorities))
        page.SiteMapPriority = 5;
}

void AddUrl(CXmlDocument& document, CXmlElement* parent, const wxString& location,
            const wxString& lastModified, CZelvanPage& page)
{
    // Must run before the two array lookups below, which index unchecked. A correction stays in
    // the page, so writing the site map can change the document.
    ValidateSiteMapValues(page);
    CXmlElement* url = document.AddElement(parent, "url");
    document.AddElement(url, "loc", location);
    document.AddElement(url, "lastmod", lastModified);
    document.AddElement(url, "changefreq", ChangeFrequencies[page.SiteMapChangeFrequency]);
    document.AddElement(url, "priority", Priorities[page.SiteMapPriority]);
}
} // namespace

// Unlike the writing path, an index out of range is answered with null and nothing is corrected.
const char* CZelvanDoc::SiteMapFrequencyText(int index)
{
    static_assert(WXSIZEOF(ChangeFrequencies) == SiteMapFrequencyCount, "one word per position");
    return index >= 0 && index < SiteMapFrequencyCount ? ChangeFrequencies[index] : nullptr;
}

const char* CZelvanDoc::SiteMapPriorityText(int index)
{
    static_assert(WXSIZEOF(Priorities) == SiteMapPriorityCount, "one word per position");
    return index >= 0 && index < SiteMapPriorityCount ? Priorities[index] : nullptr;
}

// A disabled site map counts as success and writes nothing; false comes only from a failed store.
bool CZelvanDoc::GenerateSiteMap(wxString& folder)
{
    if (!SiteMapEnabled)
        return true;
    CXmlDocument document;
    CXmlElement* root = &document.m_root;
    root->m_name = "urlset";
    root->SetAttribute("xmlns", SiteMapNamespace);
    // The null item asks for the home page's entry, which comes first.
    AddSiteMapEntry(document, root, nullptr);
    for (CZelvanPageItem* item : PageItems)
        AddSiteMapEntry(document, root, item);
    wxFileName file(folder, "sitemap.xml");
    return document.Store(file.GetFullPath());
}

void CZelvanDoc::AddSiteMapEntry(CXmlDocument& document, CXmlElement* parent, CZelvanPageItem* item)
{
    wxString base = SiteURL;
    // The empty test comes first because Last() needs a character to look at.
    if (base.empty() || base.Last() != '/')
        base += "/";

    if (!item)
    {
        CZelvanPageItem* home = FindPageName("index");
        // The home page is listed under the bare base address with today's date, not its own
        // change date.
        if (home)
            AddUrl(document, parent, base, wxDateTime::Today().Format("%Y-%m-%d"), home->Page);
        return;
    }

    if (!item->IsFolder && !item->Page.ExcludeFromSiteMap)
    {
        wxString folder = GetPageItemFolder(item, nullptr);
        folder.Replace("\\", "/");
        // No separator is added here, so the folder must bring its own: "docs/" and "intro" with
        // extension "html" end in "docs/intro.html".
        wxString location = base + folder + item->Name;
        if (!item->IsFile)
            location += "." + item->Page.FileExtension;
        const wxDateTime& changed = item->Page.LastChanged;
        AddUrl(document, parent, location,
               changed.IsValid() ? changed.Format("%Y-%m-%d") : wxString(), item->Page);
    }
    // Runs for folders and excluded pages too, so leaving out a page does not leave out those
    // below it.
    for (CZelvanPageItem* child : item->Items)
        AddSiteMapEntry(document, parent, child);
}
