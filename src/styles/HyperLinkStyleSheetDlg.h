#pragma once

#include "styles/StyleListPage.h"

class CHyperLinkStyle;
class CZelvanDoc;
class wxGenericHyperlinkCtrl;

// "Link Styles" of the "Style Manager", also the only page of the sheet the
// link editor opens: the document's link styles. Each row owns a copy of
// its style as item data; nothing reaches the document before OnOK.
class CHyperLinkStyleSheetDlg : public CStyleListPage
{
public:
    CHyperLinkStyleSheetDlg() : CHyperLinkStyleSheetDlg(nullptr) {}
    explicit CHyperLinkStyleSheetDlg(wxWindow* parent, wxWindowID id = wxID_ANY,
                                     const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                                     long style = wxTAB_TRAVERSAL);
    ~CHyperLinkStyleSheetDlg() override;

    // One row per link style of the document; the first is selected.
    void OnInitDialog();
    // The document's link styles become the rows' styles, in row order.
    void OnOK();

    void AddItem(bool copy) override;
    void EditItem() override;
    void RemoveItem() override;
    void UpdatePreview(int row) override;

    // The row's style copy, or null.
    CHyperLinkStyle* GetRowStyle(int row) const;

    CZelvanDoc* m_pDoc = nullptr;
    wxGenericHyperlinkCtrl* m_pSample = nullptr;

private:
    int AppendRow(const CHyperLinkStyle& style, const wxString& name);

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(CHyperLinkStyleSheetDlg);
};
