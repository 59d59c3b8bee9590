// The form wizard, run on a form drawn with the wizard tool.

#include "objects/forms/WebForm.h"

#include "dialogs/FormWizard.h"
#include "document/DocumentHost.h"

bool CWebForm::RunWizard(CZelvanView* view)
{
    if (view)
        View = view;
    CFormWizard wizard(GetDocumentHost().GetDialogParent(), 10145, wxDefaultPosition);
    wizard.m_targetForm = this;
    // A new form already posts to "mailto:" and the placeholder address.
    if (!wizard.RunWizard(wizard.GetFirstPage()))
        return false;
    wizard.OnWizardFinish();
    GetDocumentHost().RefreshInspector(true);
    return true;
}
