#include "document/FilePropertyEx.h"

#include "foundation/UrlFunctions.h"

#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/valtext.h>

wxPG_IMPLEMENT_PROPERTY_CLASS(wxFilePropertyEx, wxFileProperty, TextCtrlAndButton)

wxFilePropertyEx::wxFilePropertyEx(const wxString& label, const wxString& name, const wxString& value)
    : wxFileProperty(label, name, wxEmptyString)
{
    SetValue(value);
}

void wxFilePropertyEx::OnSetValue()
{
    // The file row would drop an address that ends in a folder.
    if (!IsURL(m_value.GetString()))
        wxFileProperty::OnSetValue();
}

wxString wxFilePropertyEx::ValueToString(wxVariant& value, int argFlags) const
{
    const wxString text = value.GetString();
    if (IsURL(text))
        return text;
    return wxFileProperty::ValueToString(value, argFlags);
}

bool wxFilePropertyEx::StringToValue(wxVariant& variant, const wxString& text, int argFlags) const
{
    if (IsURL(text))
    {
        if (variant.GetString() == text)
            return false;
        variant = text;
        return true;
    }
    // Typed text after an address, a typed path (a name with folders) and
    // an emptied row replace the value whole; a bare name replaces the file
    // name only, keeping the folder, as the toolkit's row does.
    if (IsURL(variant.GetString()) || text.empty() || text.find_first_of(wxFileName::GetPathSeparators()) != wxString::npos)
    {
        if (variant.GetString() == text)
            return false;
        variant = text;
        return true;
    }
    return wxFileProperty::StringToValue(variant, text, argFlags);
}

wxValidator* wxFilePropertyEx::DoGetValidator() const
{
    return nullptr;
}

wxPGProperty* wxFilePropertyEx::TakingAnyName(wxPGProperty* row)
{
    // The toolkit's file row refuses the characters that a Windows file
    // name may not hold.
    if (row && !wxDynamicCast(row, wxFilePropertyEx))
        row->SetValidator(wxTextValidator(wxFILTER_NONE));
    return row;
}

wxString wxFilePropertyEx::PictureWildcard()
{
    return _("Web Images (*.gif;*.jpg;*.jpeg;*.png)|*.gif;*.jpg;*.jpeg;*.png|GIF Images (*.gif)|*.gif|"
             "JPG/JPEG Images (*.jpg;*jpeg)|*.jpg;*jpeg|PNG Images (*.png)|*.png|All Files (*.*)|*.*");
}

wxPGProperty* wxFilePropertyEx::ForPictures(wxPGProperty* row)
{
    if (row)
        row->SetAttribute(wxPG_FILE_WILDCARD, PictureWildcard());
    return TakingAnyName(row);
}
