#include "document/MasterFrameProperty.h"

#include "document/PageLinkFunctions.h"
#include "document/ZelvanDoc.h"
#include "document/ZelvanPageItem.h"

#include <wx/propgrid/propgrid.h>

wxPG_IMPLEMENT_PROPERTY_CLASS(wxMasterFrameProperty, wxPGProperty, TextCtrlAndButton)

wxMasterFrameProperty::wxMasterFrameProperty(const wxString& label, const wxString& name, const wxString& value)
    : wxPGProperty(label, name)
    , Document(nullptr)
    , PageItem(nullptr)
{
    SetFlag(wxPG_PROP_NOEDITOR);
    SetValue(value);
}

wxMasterFrameProperty::~wxMasterFrameProperty() = default;

wxString wxMasterFrameProperty::ValueToString(wxVariant& value, int /*argFlags*/) const
{
    const wxString text = value.GetString();
    if (text.Contains("smartlink://page"))
        return GetPageName(text, Document, PageItem);
    return text;
}
