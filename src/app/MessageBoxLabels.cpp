/*
 * Puts the toolkit's translated stock words on message boxes as they open. Boxes with labels of
 * their own, and dialogs of other kinds, go on unchanged.
 */
#include "app/MessageBoxLabels.h"

#include <wx/msgdlg.h>
#include <wx/stockitem.h>

void CMessageBoxLabels::Give(wxMessageDialog& box)
{
    if (box.HasCustomLabels())
        return;
    const auto word = [](int id) { return wxGetStockLabel(id, wxSTOCK_FOR_BUTTON); };
    box.SetYesNoCancelLabels(word(wxID_YES), word(wxID_NO), word(wxID_CANCEL));
    box.SetOKLabel(word(wxID_OK));
    box.SetHelpLabel(word(wxID_HELP));
}

int CMessageBoxLabels::Enter(wxDialog* dialog)
{
    if (auto* box = dynamic_cast<wxMessageDialog*>(dialog))
        Give(*box);
    return wxID_NONE;
}
