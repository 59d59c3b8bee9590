#pragma once

#include <wx/object.h>
#include <wx/string.h>

class wxSerialize;

// Window settings of a popup link. Position and size are kept as the user
// typed them.
class CPopupWindowInfo : public wxObject
{
public:
    CPopupWindowInfo();
    CPopupWindowInfo(const CPopupWindowInfo& other);
    CPopupWindowInfo& operator=(const CPopupWindowInfo& other);
    ~CPopupWindowInfo() override;

    // Left, top, width and height, then the six flags in declared order.
    // Returns the archive's IsOk().
    virtual bool Serialize(wxSerialize& archive);

    wxString Left;
    wxString Top;
    wxString Width;
    wxString Height;
    bool Resizable;
    bool LocationBar;
    bool MenuBar;
    bool ScrollBars;
    bool StatusBar;
    bool ToolBar;

private:
    wxDECLARE_DYNAMIC_CLASS(CPopupWindowInfo);
};
