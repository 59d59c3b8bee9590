#pragma once

#include "foundation/HeadLine.h"
#include "foundation/ItemListDlg.h"

#include <memory>
#include <vector>

class CZelvanDoc;
class CZelvanPageItem;

// "RSS Feed Headlines": the headlines of a feed or news list as rows of
// subject, description and address, with buttons to add, edit, remove and
// reorder them. Works on copies: the opener sets doc, pageItem and
// headlines, calls OnInitDialog, shows the dialog and after OK calls OnOK
// and takes headlines back.
class CRssFeedItemsDlg : public CItemListDlg
{
public:
    CRssFeedItemsDlg();
    CRssFeedItemsDlg(wxWindow* parent, wxWindowID id = 10126, const wxString& caption = wxEmptyString,
                     const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                     long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER);
    ~CRssFeedItemsDlg() override;

    void CreateControls() override;
    // One row per headline, each with its own copy.
    void OnInitDialog();
    // Rebuilds headlines from the rows, top to bottom.
    void OnOK();

    // The three texts a row shows for a headline.
    static wxArrayString RowTexts(const CHeadLine& headline, CZelvanDoc* doc, CZelvanPageItem* item);

    CZelvanDoc* doc;                 // not owned
    CZelvanPageItem* pageItem;       // not owned
    CArrayHeadLine headlines;

protected:
    // Both open the headline dialog; Add appends its headline, Edit
    // rewrites the row's. Either dates the headline now.
    void AddItem() override;
    void EditItem(long row) override;
    void RemoveItem(long row) override;

private:
    CHeadLine* RowHeadline(long row) const;
    // Runs the headline dialog over the headline; true after OK.
    bool RunHeadlineDialog(CHeadLine& headline, bool adding);

    // The rows' copies; a row's item data points at its copy.
    std::vector<std::unique_ptr<CHeadLine>> m_rows;

    wxDECLARE_DYNAMIC_CLASS(CRssFeedItemsDlg);
};
