#include "objects/forms/WebForm.h"

wxIMPLEMENT_DYNAMIC_CLASS(CWebForm, CZelvanObject);

CWebForm::CWebForm() = default;

CWebForm::CWebForm(const wxRect& rect)
    : CZelvanObject(rect)
{
}

wxString CWebForm::GetName()
{
    return "Form";
}

int CWebForm::GetImageIndex()
{
    return 7;
}

void CWebForm::AddObject(int id)
{
    if (id == ObjectID || MemberIds.Index(id) != wxNOT_FOUND)
        return;
    MemberIds.Add(id);
}

void CWebForm::RemoveObject(int id)
{
    const int index = MemberIds.Index(id);
    if (index != wxNOT_FOUND)
        MemberIds.RemoveAt(index);
}

wxArrayString CWebForm::TakeTemplateSecrets()
{
    wxArrayString secrets;
    secrets.Add(MySQLPassword);
    MySQLPassword.clear();
    return secrets;
}

void CWebForm::RestoreTemplateSecrets(const wxArrayString& secrets)
{
    if (!secrets.empty())
        MySQLPassword = secrets[0];
}
