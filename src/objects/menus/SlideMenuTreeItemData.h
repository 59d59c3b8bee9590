#pragma once

#include "objects/menus/MenuBarTreeItemData.h"

// The texts of one header or item of the slide menu's item dialog: those of
// a menu bar entry and the extra text (a header's collapse option).
class CSlideMenuTreeItemData : public CMenuBarTreeItemData
{
public:
    CSlideMenuTreeItemData(const wxString& label, const wxString& text, const wxString& url, const wxString& target,
                           const wxString& extra);
    explicit CSlideMenuTreeItemData(const CMenuBarItem& item);

    CMenuBarTreeItemData* Copy() const override;
    // All five texts into the record.
    void ToRecord(CMenuBarItem& item) const override;

    // True for a header.
    bool IsHeader() const;

    wxString Extra;
};
