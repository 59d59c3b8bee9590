#pragma once

#include <wx/dynarray.h>

#include "document/ZelvanObject.h"

// The form container: groups input fields, which it names by object id.
class CWebForm : public CZelvanObject
{
public:
    CWebForm();
    explicit CWebForm(const wxRect& rect);

    wxString GetName() override;
    int GetImageIndex() override;

    // Adds the object id to the members (once; never the form's own id).
    virtual void AddObject(int id);
    // Drops the object id from the members.
    virtual void RemoveObject(int id);

    // Member object ids in stacking order, bottom first.
    wxArrayInt MemberIds;

private:
    wxDECLARE_DYNAMIC_CLASS(CWebForm);
};
