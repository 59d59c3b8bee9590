#pragma once

#include "foundation/ZelvanDialog.h"

class CXmlDocument;
class CXmlElement;
class CZelvanDoc;
class CZelvanPageItem;
class wxPropertyGrid;
class wxPropertyGridEvent;

// "Add Item": one row of a data set in a property grid, a grid row per
// column definition. Every change is written into m_item at once; a value
// missing from m_item is given its default when the dialog opens.
class CDataSetAddItemDlg : public CZelvanDialog
{
public:
    CDataSetAddItemDlg() = default;
    CDataSetAddItemDlg(wxWindow* parent, wxWindowID id = 10007, const wxString& caption = wxEmptyString,
                       const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                       long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);

    void CreateControls() override;
    void OnInitDialog();
    void OnPropertyGridChange(wxPropertyGridEvent& event);

    wxPropertyGrid* m_grid = nullptr;
    CZelvanDoc* m_doc = nullptr;             // not owned
    CZelvanPageItem* m_pageItem = nullptr;   // not owned
    CXmlDocument* m_dataSet = nullptr;       // not owned
    CXmlElement* m_definition = nullptr;     // not owned
    CXmlElement* m_item = nullptr;           // owned by m_dataSet

private:
    wxDECLARE_DYNAMIC_CLASS(CDataSetAddItemDlg);
};
