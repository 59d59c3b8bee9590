#pragma once

#include <wx/propgrid/props.h>

class CZelvanDoc;

// The program's one file row: every row that names a file is one of these.
// It also takes a web address: an address is shown and stored as it is,
// and so is a typed path with folders and a value the program sets; a bare
// name typed replaces the file name of the row's path or address. What a
// row's value becomes as a stored name is decided here, for typed text and
// the chooser's answer alike.
class wxFilePropertyEx : public wxFileProperty
{
    WX_PG_DECLARE_PROPERTY_CLASS(wxFilePropertyEx)
public:
    wxFilePropertyEx(const wxString& label = wxPG_LABEL, const wxString& name = wxPG_LABEL,
                     const wxString& value = wxEmptyString);

    void OnSetValue() override;
    wxString ValueToString(wxVariant& value, int argFlags = 0) const override;
    bool StringToValue(wxVariant& variant, const wxString& text, int argFlags = 0) const override;
    // A typed name is taken as the file chooser takes it: quotes, "?", "*",
    // "<", ">" and "|" may stand in a file name here, and in an address.
    wxValidator* DoGetValidator() const override;

    // The value text typed into a row holding current becomes: an address,
    // a path with folders and an emptied row replace the value whole; a
    // bare name replaces the file name only, keeping the folder of the file
    // or address shown.
    static wxString TypedValue(const wxString& current, const wxString& text);
    // The name a row's value is stored as in the site: a web address and a
    // full path as they stand; a relative path is taken from the project's
    // folder, where the project file keeps its names relative to (without
    // a project file it stays as typed). With shippedNames a name without
    // folders names one of the program's own pictures and stays too.
    static wxString StoredName(const wxString& value, const CZelvanDoc* doc, bool shippedNames = false);
    // Gives the row's value its stored name; true when it changed.
    bool TakeStoredName(const CZelvanDoc* doc);
    // The row's bare names name the program's own pictures.
    wxFilePropertyEx* TakingShippedNames()
    {
        m_shippedNames = true;
        return this;
    }

    // The filter of the program's picture choosers, translated: the web
    // picture types first, "All Files" last.
    static wxString PictureWildcard();
    // Makes the row's chooser offer the picture types; returns the row.
    static wxFilePropertyEx* ForPictures(wxFilePropertyEx* row);

private:
    bool m_shippedNames = false;
};
