#pragma once

#include <wx/bitmap.h>
#include <wx/string.h>

#include <memory>

// One tool of the Toolbox: label, icon and the tool id it reports.
class wxToolBoxItem
{
public:
    wxToolBoxItem(const wxString& text, const wxBitmap& bitmap, int toolId)
        : m_strText(text)
        , m_pBitmap(std::make_unique<wxBitmap>(bitmap))
        , m_nToolId(toolId)
    {
    }

    wxString m_strText;
    std::unique_ptr<wxBitmap> m_pBitmap;
    int m_nToolId;
    // A disabled tool is drawn greyed and can be neither chosen nor dragged.
    bool m_bEnabled = true;
};
