/*
 * Turns XML form templates into filled form objects. Load reads the bytes and passes the decoded
 * text to Parse, which fills m_document; the titles, Find, GetPreview and Apply then search that
 * tree through Templates, so they have nothing to find before a file is loaded. Apply looks a
 * template up by title, copies its attributes into the form and makes a row for each control of a
 * known type, whose object FormTemplateFillRow fills. The element pointers handed out point into
 * m_document and must not be kept across another Load or Parse.
 */
#include "objects/forms/FormTemplateFile.h"

#include <wx/base64.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include "foundation/PictureHeader.h"
#include "foundation/StringFunctions.h"
#include "foundation/UrlFunctions.h"
#include "foundation/XmlFile.h"
#include "imaging/ImagingSettings.h"
#include "objects/forms/WebButton.h"
#include "objects/forms/WebCombobox.h"
#include "objects/forms/WebEditbox.h"
#include "objects/forms/WebFileUpload.h"
#include "objects/forms/WebForm.h"
#include "objects/forms/WebHiddenField.h"
#include "objects/forms/WebTextArea.h"

namespace
{
// Countries copies this table in this order, and a name becomes both the text and the value of its
// combo box item, so a changed spelling also changes the value that newly made forms send.
const char* const FormTemplateCountryNames[] = {
    "Afghanistan", "Aland Islands", "Albania", "Algeria", "American Samoa", "Andorra", "Angola", "Anguilla",
    "Antarctica", "Antigua and Barbuda", "Argentina", "Armenia", "Aruba", "Australia", "Austria", "Azerbaijan",
    "Bahamas", "Bahrain", "Bangladesh", "Barbados", "Belarus", "Belgium", "Belize", "Benin", "Bermuda", "Bhutan",
    "Bolivia", "Bosnia and Herzegovina", "Botswana", "Bouvet Island", "Brazil", "British Indian Ocean Territory",
    "Brunei Darussalam", "Bulgaria", "Burkina Faso", "Burundi", "Cambodia", "Cameroon", "Canada", "Cape Verde",
    "Cayman Islands", "Central African Republic", "Chad", "Chile", "China", "Christmas Island",
    "Cocos (Keeling) Islands", "Colombia", "Comoros", "Congo", "Cook Islands", "Costa Rica", "Cote D'Ivoire",
    "Croatia", "Cuba", "Cyprus", "Czech Republic", "Denmark", "Djibouti", "Dominica", "Dominican Republic",
    "Ecuador", "Egypt", "El Salvador", "Equatorial Guinea", "Eritrea", "Estonia", "Ethiopia", "Falkland Islands",
    "Faroe Islands", "Fiji", "Finland", "France", "French Guiana", "French Polynesia",
    "French Southern Territories", "Gabon", "Gambia", "Georgia", "Germany", "Ghana", "Gibraltar", "Greece",
    "Greenland", "Grenada", "Guadeloupe", "Guam", "Guatemala", "Guinea", "Guinea-Bissau", "Guyana", "Haiti",
    "Heard Island and Mcdonald Islands", "Vatican City", "Honduras", "Hong Kong", "Hungary", "Iceland", "India",
    "Indonesia", "Iran", "Iraq", "Ireland", "Israel", "Italy", "Jamaica", "Japan", "Jordan", "Kazakhstan", "Kenya",
    "Kiribati", "South Korea", "North Korea", "Kuwait", "Kyrgyzstan", "Laos", "Latvia", "Lebanon", "Lesotho",
    "Liberia", "Libya", "Liechtenstein", "Lithuania", "Luxembourg", "Macao", "Macedonia", "Madagascar", "Malawi",
    "Malaysia", "Maldives", "Mali", "Malta", "Marshall Islands", "Martinique", "Mauritania", "Mauritius", "Mayotte",
    "Mexico", "Micronesia", "Moldova", "Monaco", "Mongolia", "Montserrat", "Morocco", "Mozambique", "Myanmar",
    "Namibia", "Nauru", "Nepal", "Netherlands", "Netherlands Antilles", "New Caledonia", "New Zealand", "Nicaragua",
    "Niger", "Nigeria", "Niue", "Norfolk Island", "Northern Mariana Islands", "Norway", "Oman", "Pakistan", "Palau",
    "Palestinian Territory", "Panama", "Papua New Guinea", "Paraguay", "Peru", "Philippines", "Pitcairn", "Poland",
    "Portugal", "Puerto Rico", "Qatar", "Reunion", "Romania", "Russian Federation", "Rwanda", "Saint Helena",
    "Saint Kitts And Nevis", "Saint Lucia", "Saint Pierre and Miquelon", "Saint Vincent and The Grenadines",
    "Samoa", "San Marino", "Sao Tome and Principe", "Saudi Arabia", "Senegal", "Serbia and Montenegro",
    "Seychelles", "Sierra Leone", "Singapore", "Slovakia", "Slovenia", "Solomon Islands", "Somalia", "South Africa",
    "Spain", "Sri Lanka", "Sudan", "Suriname", "Svalbard and Jan Mayen", "Swaziland", "Sweden", "Switzerland",
    "Syrian Arab Republic", "Taiwan", "Tajikistan", "Tanzania", "Thailand", "Timor-Leste", "Togo", "Tokelau",
    "Tonga", "Trinidad and Tobago", "Tunisia", "Turkey", "Turkmenistan", "Turks and Caicos Islands", "Tuvalu",
    "Uganda", "Ukraine", "United Arab Emirates", "United Kingdom", "United States", "Uruguay", "Uzbekistan",
    "Vanuatu", "Venezuela", "Vietnam", "Virgin Islands", "Wallis and Futuna", "Western Sahara", "Yemen", "Zambia",
    "Zimbabwe",
};

// A null element matches nothing, so callers pass the result of GetChild unchecked. The false
// turns off case sensitivity.
bool FormTemplateIs(const CXmlElement* element, const char* name)
{
    return element && element->m_name.IsSameAs(name, false);
}

// One combo box item record, its fields escaped so that it reads back whole.
wxString FormTemplateComboItem(const wxString& text, const wxString& value, bool selected)
{
    // The bars are added after the escaping, so that only they separate fields: the text "Red"
    // with the value "r", selected, gives "Red|r|Yes".
    return EscapeItemField(text) + "|" + EscapeItemField(value) + "|" + (selected ? "Yes" : "No");
}

// Fills the row's object from the control's attributes and children.
void FormTemplateFillRow(CFormControlRow& row, const CXmlElement& control)
{
    const wxString name = control.GetAttribute("name");
    const wxString value = control.GetAttribute("value");
    // The value is compared exactly, so "True", "1" or a missing attribute means not selected.
    const bool selected = control.GetAttribute("selected") == "true";
    // Each cast gives null for an object of another class, so the first matching branch fills it.
    // An object of none of these classes keeps what it was made with, and Apply still adds its
    // row.
    if (auto* button = wxDynamicCast(row.Object, CWebButton))
    {
        button->inputName = name;
        button->value = value;
        // A push button's state is left alone, so a "selected" attribute on one has no effect.
        if (button->kind != CWebButton::KindPushButton)
            button->state = selected ? 1 : 0;
    }
    else if (auto* combo = wxDynamicCast(row.Object, CWebCombobox))
    {
        combo->inputName = name;
        for (size_t i = 0; i < control.GetChildCount(); ++i)
        {
            const CXmlElement* child = control.GetChild(i);
            if (FormTemplateIs(child, "SELECT_OPTION"))
            {
                if (combo->items.GetCount() < CFormTemplateFile::MaxComboItems)
                    combo->items.Add(FormTemplateComboItem(child->GetAttribute("name"), child->GetAttribute("value"),
                                                           child->GetAttribute("selected") == "true"));
            }
            else if (FormTemplateIs(child, "SELECT_COUNTRY"))
            {
                // The limit counts what the box already holds, so options and countries share it:
                // with 1990 items present, this adds the first 10 countries and skips the rest.
                for (const wxString& country : CFormTemplateFile::Countries())
                    if (combo->items.GetCount() < CFormTemplateFile::MaxComboItems)
                        combo->items.Add(FormTemplateComboItem(country, country, false));
            }
        }
    }
    else if (auto* edit = wxDynamicCast(row.Object, CWebEditbox))
    {
        edit->inputName = name;
        edit->value = value;
    }
    else if (auto* area = wxDynamicCast(row.Object, CWebTextArea))
    {
        area->inputName = name;
        area->value = value;
    }
    else if (auto* upload = wxDynamicCast(row.Object, CWebFileUpload))
        upload->inputName = name;
    else if (auto* hidden = wxDynamicCast(row.Object, CWebHiddenField))
    {
        hidden->FieldName = name;
        hidden->FieldValue = value;
    }
}
} // namespace

wxString CFormTemplateFile::GetDefaultPath()
{
    // ResourcesFolder is a hook that may be unset; the path is then the bare file name, relative
    // to the current directory.
    const wxString resources = CImagingSettings::ResourcesFolder ? CImagingSettings::ResourcesFolder() : wxString();
    return wxFileName(resources, "forms.dat").GetFullPath();
}

bool CFormTemplateFile::Load(const wxString& path)
{
    // Emptied before the file is looked for, so that a failed load leaves no templates of an
    // earlier file behind.
    m_document.DeleteContents();
    if (!wxFileName::FileExists(path))
        return false;
    wxMemoryBuffer bytes;
    // An unreadable file still returns true, because false is kept for a file that does not exist.
    // The caller sees an empty list and the user gets the warning.
    if (!ReadWholeFile(path, bytes, static_cast<size_t>(wxXmlFile::MaxFileSize)))
    {
        wxLogWarning(_("The form templates \"%s\" cannot be read."), path);
        return true;
    }
    Parse(DecodeText(bytes.GetData(), bytes.GetDataLen()));
    return true;
}

void CFormTemplateFile::Parse(const wxString& text)
{
    wxString cleaned;
    cleaned.reserve(text.length());
    // This also joins Base64 text that was wrapped over several lines, which the strict decoding
    // would otherwise refuse. Spaces are kept.
    for (const wxUniChar c : text)
        if (c != '\r' && c != '\n' && c != '\t')
            cleaned += c;
    if (!m_document.Parse(cleaned))
        wxLogWarning(_("The form templates are nested too deeply or are too many to be read."));
}

std::vector<const CXmlElement*> CFormTemplateFile::Templates() const
{
    std::vector<const CXmlElement*> found;
    // The limit counts matching elements, not all children. GetTitles and Find both go through
    // here, so every listed title can also be found.
    for (size_t i = 0; i < m_document.m_root.GetChildCount() && found.size() < MaxTemplates; ++i)
    {
        const CXmlElement* child = m_document.m_root.GetChild(i);
        if (FormTemplateIs(child, "FORM_TEMPLATE"))
            found.push_back(child);
    }
    return found;
}

wxArrayString CFormTemplateFile::GetTitles() const
{
    wxArrayString titles;
    for (const CXmlElement* element : Templates())
        titles.Add(element->GetAttribute("title"));
    return titles;
}

const CXmlElement* CFormTemplateFile::Find(const wxString& title) const
{
    for (const CXmlElement* element : Templates())
        if (element->GetAttribute("title") == title)
            return element;
    return nullptr;
}

bool CFormTemplateFile::GetPreview(const wxString& title, wxImage& picture) const
{
    const CXmlElement* found = Find(title);
    // An unknown title gives a null element, which skips the loop and ends in false.
    for (size_t i = 0; found && i < found->GetChildCount(); ++i)
    {
        const CXmlElement* child = found->GetChild(i);
        if (!FormTemplateIs(child, "FORM_PREVIEW"))
            continue;
        const wxMemoryBuffer bytes = DecodeBase64(child->m_text);
        if (bytes.GetDataLen() == 0)
            continue;
        wxMemoryInputStream stream(bytes.GetData(), bytes.GetDataLen());
        // Loaded into a local image, so the caller's picture is untouched unless a preview loads;
        // a preview that fails just passes the turn to the next one.
        wxImage loaded;
        if (LoadBoundedPicture(loaded, stream, wxBITMAP_TYPE_ANY, MaxPreviewSide) && loaded.IsOk())
        {
            picture = loaded;
            return true;
        }
    }
    return false;
}

bool CFormTemplateFile::Apply(const wxString& title, CWebForm& form, std::vector<CFormControlRow>& rows,
                              wxString& processingCode) const
{
    const CXmlElement* found = Find(title);
    if (!found)
        return false;
    // The reader has decoded the attributes' entities already.
    form.FormName = found->GetAttribute("name");
    form.Action = found->GetAttribute("action");
    form.EncodingType = found->GetAttribute("encodingtype");
    // Exactly "POST" gives 0; any other value, or no attribute, gives 1.
    form.Method = found->GetAttribute("method") == "POST" ? 0 : 1;
    // Counts the rows added by this call. Rows the caller already had, and controls of an unknown
    // type, do not use up MaxRows.
    size_t added = 0;
    for (size_t i = 0; i < found->GetChildCount(); ++i)
    {
        const CXmlElement* child = found->GetChild(i);
        if (FormTemplateIs(child, "FORM_PROCESSING_CODE"))
        {
            const wxMemoryBuffer bytes = DecodeBase64(child->m_text);
            // When no code decodes, the caller's string stays as it was passed in.
            if (bytes.GetDataLen() > 0)
                processingCode = DecodeText(bytes.GetData(), bytes.GetDataLen());
        }
        else if (FormTemplateIs(child, "FORM_CONTROL") && added < MaxRows)
        {
            // A type keyword without a control gives a row with no object, which is skipped below.
            CFormControlRow row(CFormControlRow::IdOfKeyword(child->GetAttribute("type")),
                                child->GetAttribute("label").Left(MaxLabelLength));
            if (!row.Object)
                continue;
            FormTemplateFillRow(row, *child);
            row.AttachTo(form);
            // Appended only once filled and attached, so the caller's list never receives a
            // half-made row.
            rows.push_back(row);
            ++added;
        }
    }
    return true;
}

wxMemoryBuffer CFormTemplateFile::DecodeBase64(const wxString& text)
{
    const wxString plain = CXmlElement::UnescapeXML(text);
    // An empty buffer is the one sign of failure, for empty, non-ASCII and malformed text alike,
    // so callers test the length. "QUJD" gives the three bytes "ABC", while "QU JD" gives nothing.
    if (plain.empty() || !plain.IsAscii())
        return wxMemoryBuffer();
    const wxScopedCharBuffer ascii = plain.ToAscii();
    return wxBase64Decode(ascii.data(), ascii.length(), wxBase64DecodeMode_Strict);
}

wxString CFormTemplateFile::DecodeText(const void* data, size_t size)
{
    const char* bytes = static_cast<const char*>(data);
    // The size is tested first, so that a buffer shorter than the mark is not read past its end.
    if (size >= 3 && static_cast<unsigned char>(bytes[0]) == 0xEF && static_cast<unsigned char>(bytes[1]) == 0xBB
        && static_cast<unsigned char>(bytes[2]) == 0xBF)
    {
        bytes += 3;
        size -= 3;
    }
    if (size == 0)
        return wxString();
    // FromUTF8 gives an empty string for invalid bytes. As size is not zero here, empty can only
    // mean invalid, and Latin-1, which has a character for every byte, takes over: a lone E9 byte
    // becomes an e with an acute accent.
    const wxString text = wxString::FromUTF8(bytes, size);
    if (!text.empty())
        return text;
    return wxString(bytes, wxConvISO8859_1, size);
}

const wxArrayString& CFormTemplateFile::Countries()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const wxArrayString names = [] {
        wxArrayString list;
        for (const char* name : FormTemplateCountryNames)
            list.Add(name);
        return list;
    }();
    return names;
}
