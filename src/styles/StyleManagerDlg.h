#pragma once

#include "styles/StyleListPage.h"

class CStyle;
class CZelvanDoc;
class wxStaticText;

// "General Styles" of the "Style Manager": the document's text styles. Each
// row owns a copy of its style as item data; nothing reaches the document
// before OnOK.
class CStyleManagerDlg : public CStyleListPage
{
public:
    CStyleManagerDlg() : CStyleManagerDlg(nullptr) {}
    explicit CStyleManagerDlg(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                              const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
    ~CStyleManagerDlg() override;

    // One row per style of the document; the first is selected.
    void OnInitDialog();
    // The document's text styles become the rows' styles, in row order.
    void OnOK();

    void AddItem(bool copy) override;
    void EditItem() override;
    void RemoveItem() override;
    void UpdatePreview(int row) override;

    // The row's style copy, or null.
    CStyle* GetRowStyle(int row) const;

    CZelvanDoc* m_pDoc = nullptr;
    wxStaticText* m_pExample = nullptr;

private:
    // Appends a row holding a copy of style.
    int AppendRow(const CStyle& style);

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(CStyleManagerDlg);
};
