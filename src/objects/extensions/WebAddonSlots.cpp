// The extension object's asset and link slots: the files and links held in
// its file and link rows, image lists and data sets, numbered in descriptor
// order; and the re-pointing of missing files when a site is opened.
#include "objects/extensions/WebAddon.h"

#include "document/ObjectFileRecord.h"
#include "document/ZelvanDoc.h"
#include "foundation/SafePath.h"
#include "foundation/StringFunctions.h"
#include "foundation/UrlFunctions.h"

#include <wx/filename.h>

// Visits the slots one after another, handing the text of each and a writer for it to visit, which
// returns true to end the walk. Counting, reading and writing all go through here, so an index
// names the same slot in each of them. With links false, a file row followed by an image list of
// two IMAGE rows gives index 0 for the file and 1 and 2 for the images.
void CWebAddon::WalkSlots(bool links, const std::function<bool(const wxString& text, const SlotWriter& write)>& visit)
{
    bool stop = false;
    ForEachProperty(m_descriptor, [&](CXmlElement* property) {
        // The callback returns nothing to ForEachProperty, so properties that still arrive after a
        // stop are passed over here.
        if (stop)
            return;
        const int type = LeadingInteger(property->GetAttribute("type"));
        const wxString token = property->GetAttribute("variable");
        if ((type == 3 && !links) || (type == 8 && links))
        {
            stop = visit(GetCurrentValue(property), [this, &token](const wxString& text) { m_variables[token] = text; });
            return;
        }
        const bool list = type == 6 && !links;
        if (!list && type != 9)
            return;
        wxArrayString columns;
        if (type == 9)
        {
            for (size_t i = 0; i < property->GetChildCount(); ++i)
            {
                const CXmlElement* column = property->GetChild(i);
                if (LeadingInteger(column->GetAttribute("type")) == (links ? 8 : 3))
                    columns.Add(column->GetAttribute("elementname"));
            }
            // A data set without a column of the wanted type has no slots, so its value need not
            // be parsed.
            if (columns.empty())
                return;
        }
        else
            columns.Add("FILENAME");
        CXmlDocument value;
        value.Parse(GetCurrentValue(property));
        const wxString rowName = list ? "IMAGE" : "ITEM";
        for (size_t r = 0; r < value.m_root.GetChildCount() && !stop; ++r)
        {
            CXmlElement* row = value.m_root.GetChild(r);
            // Children of another name take no index; case does not matter in the comparison.
            if (!row->m_name.IsSameAs(rowName, false))
                continue;
            for (size_t c = 0; c < columns.size() && !stop; ++c)
            {
                // A row lacking the cell still counts as a slot, with empty text, so each matching
                // row takes as many indexes as there are columns.
                const CXmlElement* cell = FindChild(row, columns[c]);
                const wxString column = columns[c];
                stop = visit(cell ? CXmlElement::UnescapeXML(cell->m_text) : wxString(),
                             [this, &value, row, &column, &token](const wxString& text) {
                                 // The writer changes the parsed tree and stores the whole value
                                 // again. It refers to locals of this walk, so it may only be
                                 // called during the visit.
                                 value.SetChildElementData(row, column, text);
                                 m_variables[token] = value.Generate();
                             });
            }
        }
    });
}

int CWebAddon::GetAssetCount()
{
    int count = 0;
    WalkSlots(false, [&count](const wxString&, const SlotWriter&) {
        ++count;
        return false;
    });
    return count;
}

wxString CWebAddon::GetAssetFileName(int index)
{
    wxString found;
    int at = 0;
    WalkSlots(false, [&](const wxString& text, const SlotWriter&) {
        // The counter moves on at each slot visited; an index that matches none leaves the result
        // empty.
        if (at++ != index)
            return false;
        found = text;
        return true;
    });
    return found;
}

void CWebAddon::SetAssetFileName(int index, wxString& file)
{
    int at = 0;
    WalkSlots(false, [&](const wxString&, const SlotWriter& write) {
        if (at++ != index)
            return false;
        write(file);
        return true;
    });
    AssetsModified = true;
}

int CWebAddon::GetURLCount()
{
    int count = 0;
    WalkSlots(true, [&count](const wxString&, const SlotWriter&) {
        ++count;
        return false;
    });
    return count;
}

wxString CWebAddon::GetURL(int index)
{
    wxString found;
    int at = 0;
    WalkSlots(true, [&](const wxString& text, const SlotWriter&) {
        if (at++ != index)
            return false;
        found = text;
        return true;
    });
    return found;
}

void CWebAddon::SetURL(int index, wxString& url)
{
    int at = 0;
    WalkSlots(true, [&](const wxString&, const SlotWriter& write) {
        if (at++ != index)
            return false;
        write(url);
        return true;
    });
}

void CWebAddon::RelocateMissingAssets(CZelvanDoc* document)
{
    if (!document)
        return;
    const wxString folder = GetSiteFileFolder(*document);
    if (folder.empty())
        return;
    // Writing a slot replaces its text but adds no row, so the count taken once holds for the
    // whole loop.
    const int count = GetAssetCount();
    for (int i = 0; i < count; ++i)
    {
        wxString file = GetAssetFileName(i);
        // With the slashes turned, AfterLast finds the name in either style: "C:\img\a.png" gives
        // "a.png". The slot keeps its old text unless a file is found below.
        file.Replace("\\", "/");
        // Only a local file that is gone, and only to a file of the same
        // name that the site's file folder holds.
        // A relative name is never looked for in the working folder.
        if (file.empty() || IsURL(file) || (wxFileName(file).IsAbsolute() && wxFileName::FileExists(file)))
            continue;
        wxString moved = SafeJoinPath(folder, file.AfterLast('/'));
        if (moved.empty() || !wxFileName::FileExists(moved))
            continue;
        SetAssetFileName(i, moved);
    }
}
