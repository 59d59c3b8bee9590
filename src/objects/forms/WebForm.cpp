#include "objects/forms/WebForm.h"

#include "document/ZelvanDoc.h"
#include "foundation/Geometry.h"
#include "objects/forms/WebButton.h"
#include "objects/forms/WebCombobox.h"
#include "objects/forms/WebEditbox.h"
#include "objects/forms/WebFileUpload.h"
#include "objects/forms/WebTextArea.h"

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

bool CWebForm::AddObject(int id)
{
    if (id == ObjectID || MemberIds.Index(id) != wxNOT_FOUND)
        return false;
    MemberIds.Add(id);
    return true;
}

bool CWebForm::RemoveObject(int id)
{
    const int index = MemberIds.Index(id);
    if (index == wxNOT_FOUND)
        return false;
    MemberIds.RemoveAt(index);
    return true;
}

bool CWebForm::InDropArea(wxRect& rect)
{
    wxRect area = Rect;
    NormalizeRect(area);
    const int border = GetBorderWidth();
    if (border > 0)
        area.Deflate(border);
    wxRect r = rect;
    NormalizeRect(r);
    return r.x > area.x && r.y > area.y && r.x + r.width < area.x + area.width
           && r.y + r.height < area.y + area.height;
}

void CWebForm::NeedScrollBars()
{
    HorizontalScrollBar = false;
    VerticalScrollBar = false;
    if (!Document || !PageItem)
        return;
    for (int id : MemberIds)
    {
        CZelvanObject* member = Document->GetObjectFromID(PageItem, id);
        if (!member)
            continue;
        const wxRect r = member->GetRealRect();
        if (r.x + r.width > Rect.x + Rect.width)
            HorizontalScrollBar = true;
        if (r.y + r.height > Rect.y + Rect.height)
            VerticalScrollBar = true;
    }
}

bool HasTabIndex(CZelvanObject* object)
{
    return object
           && (object->IsKindOf(wxCLASSINFO(CWebButton)) || object->IsKindOf(wxCLASSINFO(CWebCombobox))
               || object->IsKindOf(wxCLASSINFO(CWebEditbox)) || object->IsKindOf(wxCLASSINFO(CWebFileUpload))
               || object->IsKindOf(wxCLASSINFO(CWebTextArea)));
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
