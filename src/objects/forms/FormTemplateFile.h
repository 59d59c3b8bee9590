#pragma once

#include <wx/arrstr.h>
#include <wx/buffer.h>
#include <wx/string.h>

#include <vector>

#include "foundation/XmlDocument.h"
#include "objects/forms/FormControlRow.h"

class CWebForm;
class wxImage;

// The form wizard's templates ("forms.dat"): FORM_TEMPLATE elements below
// the root, each with its form's attributes, a Base64 preview picture, Base64
// processing code and its FORM_CONTROL rows. Element and attribute names are
// compared ignoring case; titles are matched exactly, the first one wins.
class CFormTemplateFile
{
public:
    // Bounds on what a template makes, so that a hostile file fails cleanly.
    static constexpr size_t MaxTemplates = 1000;
    static constexpr size_t MaxRows = 500;
    static constexpr size_t MaxComboItems = 2000;
    static constexpr size_t MaxLabelLength = 1000;
    static constexpr int MaxPreviewSide = 4096;

    // The shipped file in the resources folder.
    static wxString GetDefaultPath();

    // Reads the file as UTF-8 (Latin-1 when it is not), drops every CR, LF
    // and tab and parses the rest. False when there is no file; a file too
    // large or nested too deeply gives an empty list.
    bool Load(const wxString& path);
    // The same on text already read.
    void Parse(const wxString& text);

    // The titles of the templates, in file order (an untitled one as "").
    wxArrayString GetTitles() const;
    // The first template with exactly that title, or null.
    const CXmlElement* Find(const wxString& title) const;

    // The first preview of the template that decodes to a loadable picture.
    bool GetPreview(const wxString& title, wxImage& picture) const;

    // Writes the template's name, action, encoding type and method into the
    // form and appends a row for each control (objects attached to the form);
    // the processing code becomes that of the last one that decodes. False,
    // with nothing changed, when no template has the title.
    bool Apply(const wxString& title, CWebForm& form, std::vector<CFormControlRow>& rows,
               wxString& processingCode) const;

    // An element's Base64 text: entities decoded, then decoded strictly (a
    // character outside the alphabet, a blank included, gives nothing).
    static wxMemoryBuffer DecodeBase64(const wxString& text);
    // Bytes as UTF-8, or Latin-1 when they are not; a UTF-8 mark is dropped.
    static wxString DecodeText(const void* data, size_t size);
    // The country names a SELECT_COUNTRY stands for, in their order.
    static const wxArrayString& Countries();

private:
    // The template elements below the root.
    std::vector<const CXmlElement*> Templates() const;

    CXmlDocument m_document;
};
