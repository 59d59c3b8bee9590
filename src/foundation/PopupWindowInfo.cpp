/*
 * Keeps a popup link's settings as plain values and moves them to and from an archive. Copying,
 * assigning and Serialize each spell out the full set of members, so a new member has to be added
 * in all of them.
 */
#include "foundation/PopupWindowInfo.h"

#include "foundation/wxSerialize.h"

wxIMPLEMENT_DYNAMIC_CLASS(CPopupWindowInfo, wxObject);

// The flags have no initialisers of their own and would be indeterminate if left out here; the
// strings start empty by themselves.
CPopupWindowInfo::CPopupWindowInfo()
    : Resizable(false)
    , LocationBar(false)
    , MenuBar(false)
    , ScrollBars(false)
    , StatusBar(false)
    , ToolBar(false)
{
}

// The base is built fresh instead of copied, so no wxObject reference data is shared with the
// other record.
CPopupWindowInfo::CPopupWindowInfo(const CPopupWindowInfo& other)
    : wxObject()
    , Left(other.Left)
    , Top(other.Top)
    , Width(other.Width)
    , Height(other.Height)
    , Resizable(other.Resizable)
    , LocationBar(other.LocationBar)
    , MenuBar(other.MenuBar)
    , ScrollBars(other.ScrollBars)
    , StatusBar(other.StatusBar)
    , ToolBar(other.ToolBar)
{
}

CPopupWindowInfo& CPopupWindowInfo::operator=(const CPopupWindowInfo& other)
{
    if (this != &other)
    {
        Left = other.Left;
        Top = other.Top;
        Width = other.Width;
        Height = other.Height;
        Resizable = other.Resizable;
        LocationBar = other.LocationBar;
        MenuBar = other.MenuBar;
        ScrollBars = other.ScrollBars;
        StatusBar = other.StatusBar;
        ToolBar = other.ToolBar;
    }
    return *this;
}

CPopupWindowInfo::~CPopupWindowInfo() = default;

bool CPopupWindowInfo::Serialize(wxSerialize& archive)
{
    // Both branches must go through the members in the same order, since values are read back by
    // position, not by name. IsOk() is asked once, after the last value.
    if (archive.IsStoring())
    {
        archive.WriteString(Left);
        archive.WriteString(Top);
        archive.WriteString(Width);
        archive.WriteString(Height);
        archive.WriteBool(Resizable);
        archive.WriteBool(LocationBar);
        archive.WriteBool(MenuBar);
        archive.WriteBool(ScrollBars);
        archive.WriteBool(StatusBar);
        archive.WriteBool(ToolBar);
    }
    else
    {
        archive.ReadString(Left);
        archive.ReadString(Top);
        archive.ReadString(Width);
        archive.ReadString(Height);
        archive.ReadBool(Resizable);
        archive.ReadBool(LocationBar);
        archive.ReadBool(MenuBar);
        archive.ReadBool(ScrollBars);
        archive.ReadBool(StatusBar);
        archive.ReadBool(ToolBar);
    }
    return archive.IsOk();
}
