#pragma once

#include <wx/arrstr.h>

#include "foundation/ItemListDlg.h"

#include <memory>
#include <vector>

class CZelvanDoc;
class CZelvanPageItem;

// "Images": the images of a slide show as rows of file and link, each row
// carrying its link, target and title in a record of its own, with buttons
// to add (one image, or with Shift held several files at once), edit, remove
// and reorder them. Works on copies: the opener sets the three arrays,
// m_pDoc and m_pPageItem, calls OnInitDialog, shows the dialog and after OK
// calls OnOK and takes the arrays back.
class CSlideShowImagesDlg : public CItemListDlg
{
public:
    // What a row carries besides its texts.
    class CItemData
    {
    public:
        wxString m_Link;     // as stored, not resolved
        wxString m_Target;
        wxString m_Title;
    };

    CSlideShowImagesDlg();
    CSlideShowImagesDlg(wxWindow* parent, wxWindowID id = 10126, const wxString& caption = wxEmptyString,
                        const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                        long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    ~CSlideShowImagesDlg() override;

    void CreateControls() override;
    // One row per file. Missing links read as "|", missing titles as empty.
    void OnInitDialog();
    // Rebuilds the three arrays from the rows, top to bottom; a "|" inside
    // the address or the target is written "\|".
    void OnOK();

    // Asks for several files and appends them.
    void AddSeveralFiles();
    // A row per file, without link or title.
    void AppendFiles(const wxArrayString& paths);
    // Asks for one image in the image dialog and appends it.
    void AddOneImage();

    // What the URL column shows for a link address.
    wxString DisplayLink(const wxString& link) const;
    // The record of a row.
    CItemData* RowData(long row) const;

    wxArrayString m_Files;    // image files, in slide order
    wxArrayString m_Links;    // address "|" target per image
    wxArrayString m_Titles;   // title per image
    CZelvanDoc* m_pDoc;             // not owned
    CZelvanPageItem* m_pPageItem;   // the slide show's page; not owned

protected:
    // With Shift held several files, else one image.
    void AddItem() override;
    void EditItem(long row) override;
    void RemoveItem(long row) override;

private:
    long AppendImage(const wxString& file, std::unique_ptr<CItemData> data);
    // Runs the image dialog over file and data; true after OK.
    bool RunImageDialog(wxString& file, CItemData& data, bool adding);

    std::vector<std::unique_ptr<CItemData>> m_rows;

    wxDECLARE_DYNAMIC_CLASS(CSlideShowImagesDlg);
};
