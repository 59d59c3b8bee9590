#pragma once

#include <utility>
#include <vector>

#include "foundation/ZelvanDialog.h"
#include "objects/forms/FieldValidation.h"

class CZelvanDoc;
class CZelvanPageItem;
class wxButton;
class wxSizer;
class wxTextCtrl;

// Base of the validation dialogs of form fields. Holds the settings every
// field has (CFieldValidation), the mode row with its "Settings..." button,
// the error row and the enabling that follows the mode: "Settings..." only in
// the real-time mode, the error text unless in HTML5 mode. The opener copies
// the field's settings in, calls OnInitDialog, shows the dialog and copies
// them back on OK.
class CValidateBaseDlg : public CZelvanDialog, public CFieldValidation
{
public:
    // A mode the list does not offer (a damaged record) opens as the default;
    // then the enabling follows the mode.
    virtual void OnInitDialog();
    // Stores the chosen mode and applies the enabling; the event goes on.
    virtual void OnValidationModeSelected(wxCommandEvent& event);
    // "Settings...": the bubble settings dialog on a copy of bubbleStyle,
    // copied back on OK.
    void OnSettingsClick(wxCommandEvent& event);

    CZelvanDoc* document;           // not owned
    CZelvanPageItem* pageItem;      // not owned

    wxButton* m_pSettings;
    wxTextCtrl* m_pErrorText;

protected:
    // modeCount: how many of "Default", "Info bubble (real-time)" and
    // "HTML5" the mode list offers.
    explicit CValidateBaseDlg(int modeCount = 3);

    // Adds to box the row of the "&Mode:" label (with labelId), the mode list
    // bound to validationMode, a stretching spacer and "Settings...".
    void AddModeRow(wxSizer* box, int labelId);
    // Adds to box the row of the error label (with labelId) and the error
    // text bound to errorText: textWidth dialog units wide, or stretching
    // over the row when -1.
    void AddErrorRow(wxSizer* box, int labelId, const wxString& label, int textWidth);
    // The whole layout of the check box and combo box dialogs: the "General"
    // group with the mode row, the error row (as AddErrorRow, static-text
    // labels) and one row per check box bound to its flag; then OK and Cancel.
    void CreateGeneralControls(const wxString& errorLabel, int errorWidth,
                               const std::vector<std::pair<wxString, bool*>>& checks);
    // The "Settings..." button and the error text follow validationMode.
    virtual void EnableControls();

    const int m_modeCount;

private:
    wxDECLARE_ABSTRACT_CLASS(CValidateBaseDlg);
    wxDECLARE_EVENT_TABLE();
};
