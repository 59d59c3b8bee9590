#pragma once

#include <wx/propgrid/props.h>

// File row that also takes a web address: an address is shown and stored
// as it is, and so is a typed path with folders; a bare name follows the
// toolkit's file row.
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

    // The filter of the program's picture choosers, translated: the web
    // picture types first, "All Files" last.
    static wxString PictureWildcard();
    // Makes the chooser of a file row (this class's or the toolkit's) offer
    // the picture types, and the row take any typed name; returns the row.
    static wxPGProperty* ForPictures(wxPGProperty* row);
    // Makes a toolkit's file row take any typed name, as this class's rows
    // do; returns the row.
    static wxPGProperty* TakingAnyName(wxPGProperty* row);
};
