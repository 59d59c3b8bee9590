#pragma once

#include <wx/object.h>
#include <wx/string.h>

#include <vector>

class wxDC;
class wxRect;
class wxThumbnailCtrl;

// One cell of a thumbnail grid. The grid lays the cells out and draws the
// label; the item draws its own picture.
class wxThumbnailItem : public wxObject
{
public:
    explicit wxThumbnailItem(const wxString& path = wxEmptyString) : m_path(path) {}

    // Draws the picture into imageRect; nothing here.
    virtual bool Draw(wxDC& dc, wxThumbnailCtrl* ctrl, const wxRect& imageRect, int state);
    // Draws the labels around the picture.
    virtual bool DrawBackground(wxDC& dc, wxThumbnailCtrl* ctrl, const wxRect& rect, const wxRect& imageRect,
                                int state, int index);
    // Prepares the item as it is added to a control; nothing here.
    virtual bool Load(wxThumbnailCtrl* ctrl, bool force);

    const wxString& GetFilename() const { return m_path; }
    void SetFilename(const wxString& path) { m_path = path; }

    wxString m_path; // the file the thumbnail stands for

    wxDECLARE_CLASS(wxThumbnailItem);
};

// Items of a control, owned: removing entries deletes them.
class wxThumbnailItemArray
{
public:
    wxThumbnailItemArray() = default;
    ~wxThumbnailItemArray() { Clear(); }
    wxThumbnailItemArray(const wxThumbnailItemArray&) = delete;
    wxThumbnailItemArray& operator=(const wxThumbnailItemArray&) = delete;

    size_t GetCount() const { return m_items.size(); }
    wxThumbnailItem* Item(size_t index) const { return m_items[index]; }
    void Add(wxThumbnailItem* item) { m_items.push_back(item); }
    void Insert(wxThumbnailItem* item, size_t index) { m_items.insert(m_items.begin() + index, item); }
    void RemoveAt(size_t index, size_t count = 1);
    void Clear();

private:
    std::vector<wxThumbnailItem*> m_items;
};
