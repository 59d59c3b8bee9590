#pragma once

#include "foundation/ItemListDlg.h"
#include "foundation/XmlDocument.h"

#include <wx/dynarray.h>

class CZelvanDoc;
class CZelvanPageItem;

// "Dataset": the rows of an extension's data set in a report list, one
// column per ITEM child of the data-set PROPERTY, with buttons to add, edit,
// remove and reorder them. Works on its own document of the text: the
// opener sets the fields, calls OnInitDialog, shows the dialog and after OK
// calls OnOK and takes m_dataSetText back.
class CDataSetDlg : public CItemListDlg
{
public:
    CDataSetDlg() = default;
    CDataSetDlg(wxWindow* parent, wxWindowID id = 10508, const wxString& caption = wxEmptyString,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);

    void CreateControls() override;

    // The columns of m_definition and one row per ITEM of m_dataSetText.
    void OnInitDialog();
    // m_dataSetText becomes the rows in list order under "DATASET". Without
    // columns the text stays as it was.
    void OnOK();

    void OnRemoveAllClick(wxCommandEvent& event);

    CZelvanDoc* m_doc = nullptr;             // not owned
    CZelvanPageItem* m_pageItem = nullptr;   // not owned
    CXmlDocument* m_descriptor = nullptr;    // not owned
    CXmlElement* m_definition = nullptr;     // not owned
    wxString m_dataSetText;
    // Each row's item data points to its ITEM element here.
    CXmlDocument m_dataSet;
    wxArrayString m_elementNames;
    wxArrayInt m_columnTypes;

protected:
    // Add opens the item dialog on a new ITEM, which Cancel deletes again;
    // Edit opens it on a copy of the row's ITEM, taken over on OK.
    void AddItem() override;
    void EditItem(long row) override;
    // Removes every selected row with its ITEM.
    void RemoveItem(long row) override;

private:
    // The cells of a row: the ITEM's value per column, links as displayed.
    wxArrayString CellTexts(CXmlElement* item);
    // Runs the item dialog on item of document; true on OK.
    bool RunItemDialog(CXmlDocument& document, CXmlElement* item);

    wxDECLARE_DYNAMIC_CLASS(CDataSetDlg);
};
