#pragma once

#include <wx/object.h>
#include <wx/string.h>

#include "foundation/ObjectArray.h"

class wxSerialize;
class CMenuBarItem;

DECLARE_OBJECT_ARRAY(CMenuBarItem, CArrayMenuBarItem);

// A node of a menu's item tree. Copying copies the whole subtree.
class CMenuBarItem : public wxObject
{
public:
    CMenuBarItem();
    CMenuBarItem(const CMenuBarItem& other);
    CMenuBarItem& operator=(const CMenuBarItem& other);
    ~CMenuBarItem() override;

    // Label, URL, target, extra and text, the number of children and each
    // child's record. True when the whole subtree was written or read.
    virtual bool Serialize(wxSerialize& archive);

    wxString Label;  // the item's text; ten hyphens make a separator
    wxString URL;    // link string; "PARENT" marks a slide-menu header
    wxString Target; // link target; a slide-menu header's initial state
    wxString Extra;  // a slide-menu header's collapse option
    wxString Text;   // a second copy of the item's text
    CArrayMenuBarItem Items; // children, in order

private:
    bool SerializeTree(wxSerialize& archive, int depth);

    wxDECLARE_DYNAMIC_CLASS(CMenuBarItem);
};
