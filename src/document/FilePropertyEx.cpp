#include "document/FilePropertyEx.h"

#include "foundation/UrlFunctions.h"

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
    // Typed text after an address replaces it whole.
    if (IsURL(variant.GetString()))
    {
        variant = text;
        return true;
    }
    return wxFileProperty::StringToValue(variant, text, argFlags);
}
