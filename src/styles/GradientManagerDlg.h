#pragma once

#include "foundation/GradientColor.h"
#include "styles/StyleListPage.h"

class wxPreviewGradientBox;

// "Gradient Styles" of the "Style Manager": the program's gradient presets,
// one row per gradient of m_arrGradients, in the same order. OnOK stores
// them as "gradients.dat" in the user data folder.
class CGradientManagerDlg : public CStyleListPage
{
public:
    CGradientManagerDlg() : CGradientManagerDlg(nullptr) {}
    explicit CGradientManagerDlg(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                                 const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

    // One row per gradient; the first is selected and previewed.
    void OnInitDialog();
    // Writes the gradients into "gradients.dat" of the user data folder.
    void OnOK();

    void AddItem(bool copy) override;
    void EditItem() override;
    void RemoveItem() override;
    void UpdatePreview(int row) override;

    // The file text: root "gradient_styles", a "gradient" per preset with
    // its name, a "color" per stop with "#RRGGBB" and the position with two
    // decimals and a point. False when the file could not be written.
    static bool StoreGradients(const CArrayGradientColor& gradients, const wxString& path);

    CArrayGradientColor m_arrGradients;  // the page's own copies
    wxPreviewGradientBox* m_pGradientPreview = nullptr;

private:
    wxDECLARE_DYNAMIC_CLASS_NO_COPY(CGradientManagerDlg);
};
