/*
 * Lets a file row hold web addresses as well as paths by stepping in before wxFileProperty
 * wherever IsURL recognises the text. Typed text passes through StringToValue and TypedValue,
 * which combine it with the value shown. TakeStoredName is a separate step that replaces the row's
 * value with the form StoredName chooses for the site.
 */
#include "document/FilePropertyEx.h"

#include "document/ZelvanDoc.h"
#include "foundation/UrlFunctions.h"

#include <wx/filename.h>
#include <wx/intl.h>

wxPG_IMPLEMENT_PROPERTY_CLASS(wxFilePropertyEx, wxFileProperty, TextCtrlAndButton)

wxFilePropertyEx::wxFilePropertyEx(const wxString& label, const wxString& name, const wxString& value)
    : wxFileProperty(label, name, wxEmptyString)
{
    // Set here and not through the base constructor, where the virtual OnSetValue would still be
    // wxFileProperty's and would treat an address as a file.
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
    const wxString current = variant.GetString();
    // Only text typed into the cell is read against the file shown; a value
    // the program gives (whole, or pasted) is taken as it stands.
    const bool typed = (argFlags & (wxPG_FULL_VALUE | wxPG_PROGRAMMATIC_VALUE)) == 0;
    const wxString value = typed ? TypedValue(current, text) : text;
    // False here means nothing changed, not that the text was refused; variant is left alone.
    if (value == current)
        return false;
    variant = value;
    return true;
}

wxString wxFilePropertyEx::TypedValue(const wxString& current, const wxString& text)
{
    if (IsURL(text) || current.empty() || text.empty() ||
        text.find_first_of(wxFileName::GetPathSeparators()) != wxString::npos)
        return text;
    // A bare name names a file beside the one shown, an address's among it.
    if (IsURL(current))
    {
        wxString folder = current.BeforeFirst('?').BeforeFirst('#');
        const size_t host = folder.find("://");
        const size_t slash = folder.rfind('/');
        if (host == wxString::npos || slash == wxString::npos || slash < host + 3)
            folder << '/';
        else
            folder.Truncate(slash + 1);
        return folder + text;
    }
    wxFileName file(current);
    // Replaces name and extension together; the folder stays.
    file.SetFullName(text);
    return file.GetFullPath();
}

wxString wxFilePropertyEx::StoredName(const wxString& value, const CZelvanDoc* doc, bool shippedNames)
{
    // These values are returned as they came, so TakeStoredName sees no difference and leaves the
    // row alone.
    if (!doc || doc->ProjectPath.empty() || value.empty() || IsURL(value) || wxFileName(value).IsAbsolute())
        return value;
    if (shippedNames && value.find_first_of(wxFileName::GetPathSeparators()) == wxString::npos)
        return value;
    return doc->GetAbsolutePath(value);
}

bool wxFilePropertyEx::TakeStoredName(const CZelvanDoc* doc)
{
    const wxString value = GetValue().GetString();
    const wxString stored = StoredName(value, doc, m_shippedNames);
    if (stored == value)
        return false;
    SetValue(stored);
    return true;
}

wxValidator* wxFilePropertyEx::DoGetValidator() const
{
    return nullptr;
}

wxString wxFilePropertyEx::PictureWildcard()
{
    return _("Web Images (*.gif;*.jpg;*.jpeg;*.png)|*.gif;*.jpg;*.jpeg;*.png|GIF Images (*.gif)|*.gif|"
             "JPG/JPEG Images (*.jpg;*jpeg)|*.jpg;*jpeg|PNG Images (*.png)|*.png|All Files (*.*)|*.*");
}

wxFilePropertyEx* wxFilePropertyEx::ForPictures(wxFilePropertyEx* row)
{
    // A null row is handed back as null, so a call can wrap another expression.
    if (row)
        row->SetAttribute(wxPG_FILE_WILDCARD, PictureWildcard());
    return row;
}
