// The edit box in a published page: the input element that positions
// itself, its CSS block and its HTML5 validation attributes.

#include "objects/forms/WebEditbox.h"

#include "foundation/ColorFunctions.h"
#include "foundation/HtmlFunctions.h"
#include "foundation/ValidationExpressions.h"

#include <iterator>

namespace
{
// inputType indexes this table, so moving an entry changes the type of each box that uses it;
// index 8, for instance, gives "number".
const char* const WebEditboxInputTypes[] = {"text",  "password", "color",  "date",   "datetime",
                                            "datetime-local", "email", "month", "number", "range",
                                            "search", "tel",     "time",   "url",    "week"};

// Written without the enclosing brackets, so that it can stand beside other members of one
// character class. FromUTF8 decodes the bytes the same way whatever the current locale is.
const wxString WebEditboxLetters = wxString::FromUTF8(
    "A-Za-z\xC3\x80\xC3\x81\xC3\x82\xC3\x83\xC3\x84\xC3\x85\xC3\x86\xC3\x87\xC3\x88\xC3\x89\xC3\x8A\xC3\x8B"
    "\xC3\x8C\xC3\x8D\xC3\x8E\xC3\x8F\xC3\x90\xC3\x91\xC3\x92\xC3\x93\xC3\x94\xC3\x95\xC3\x96\xC3\x98\xC3\x99"
    "\xC3\x9A\xC3\x9B\xC3\x9C\xC3\x9D\xC3\x9E\xC3\x9F\xC3\xA0\xC3\xA1\xC3\xA2\xC3\xA3\xC3\xA4\xC3\xA5\xC3\xA6"
    "\xC3\xA7\xC3\xA8\xC3\xA9\xC3\xAA\xC3\xAB\xC3\xAC\xC3\xAD\xC3\xAE\xC3\xAF\xC3\xB0\xC3\xB1\xC3\xB2\xC3\xB3"
    "\xC3\xB4\xC3\xB5\xC3\xB6\xC3\xB8\xC3\xB9\xC3\xBA\xC3\xBB\xC3\xBC\xC3\xBD\xC3\xBE\xC3\xBF");

// A regular-expression literal as the body of an HTML5 pattern: the
// delimiting slashes and the flags after the last one go, and a "^" right
// after the first.
wxString WebEditboxPatternOf(const wxString& literal)
{
    // "/^\d+$/i" comes out as "\d+$": the first slash and the caret go, then the rest is cut at
    // its last slash. That slash is searched from the end because the body may hold slashes of its
    // own. Text that does not start with a slash comes back unchanged.
    wxString body = literal;
    if (body.StartsWith("/"))
    {
        body.Remove(0, 1);
        if (body.StartsWith("^"))
            body.Remove(0, 1);
        const int last = body.Find('/', true);
        if (last != wxNOT_FOUND)
            body.Truncate(size_t(last));
    }
    return body;
}

// The callers pass fixed words, a formatted number or text already run through ToSafeAttribute; a
// new caller with typed text has to do the same.
void WebEditboxAttribute(wxString& html, const char* name, const wxString& value)
{
    CFormFieldLook::WriteAttribute(html, name, value);
}
} // namespace

// Joins the members of a character class and leaves the brackets to the callers: the pattern
// attribute here, the classic check and the plug-in's param. With digits and whitespace allowed
// the result is " \t\r\n\f0-9\-", so allowing digits lets a hyphen through too.
wxString CWebEditbox::GetCharacterClasses() const
{
    // With no class chosen, letters; the object stays as it is, so that
    // publishing never changes the site.
    const bool letters = allowLetters || (!allowDigits && !allowWhitespace && !allowOther);
    wxString classes;
    if (letters)
        classes << WebEditboxLetters;
    if (allowWhitespace)
        classes << " \\t\\r\\n\\f";
    if (allowDigits)
        classes << "0-9\\-";
    if (allowOther)
        classes << EscapeForExpressionClass(otherCharacters);
    return classes;
}

wxString CWebEditbox::GetInputName() const
{
    return CFormFieldLook::GetInputName(*this);
}

// Gives an empty string in modes other than 2, so GetHTMLCode can append the result without
// testing the mode.
wxString CWebEditbox::GetHtml5Attributes() const
{
    wxString html;
    if (validationMode != 2)
        return html;
    if (required)
        WebEditboxAttribute(html, "required", "required");
    switch (dataType)
    {
    case 1:
        // Browsers match a pattern against the whole value, so it needs no leading caret. The star
        // lets an empty value through; refusing that is left to "required".
        WebEditboxAttribute(html, "pattern", ToSafeAttribute("[" + GetCharacterClasses() + "]*$"));
        break;
    case 2:
        if (!numberValue1.empty())
            WebEditboxAttribute(html, "min", ToSafeAttribute(numberValue1));
        if (!numberValue2.empty())
            WebEditboxAttribute(html, "max", ToSafeAttribute(numberValue2));
        break;
    case 10:
    case 11:
    case 12:
    {
        // The separator class written so that the unicode-sets mode, in
        // which browsers read a pattern, takes it.
        wxString pattern = WebEditboxPatternOf(GetRegularExpression(dataType));
        pattern.Replace("[- \\/.]", "[\\- \\/.]");
        WebEditboxAttribute(html, "pattern", ToSafeAttribute(pattern));
        break;
    }
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
    case 9:
    case 13:
        WebEditboxAttribute(html, "pattern", ToSafeAttribute(WebEditboxPatternOf(GetRegularExpression(dataType))));
        break;
    case 16:
        WebEditboxAttribute(html, "pattern", ToSafeAttribute(WebEditboxPatternOf(customExpression)));
        break;
    default:
        break;
    }
    return html;
}

wxString CWebEditbox::GetHTMLCode(bool innerOnly)
{
    wxString html;
    if (!innerOnly)
        html << BeforeTagHTML;
    // An index outside the table falls back to "text"; a negative int would count as outside too,
    // because the comparison with std::size is unsigned.
    const wxString type = inputType < std::size(WebEditboxInputTypes) ? WebEditboxInputTypes[inputType] : "text";
    html << "<input type=\"" << type << "\"";
    WriteIdAttribute(html, true);
    WriteClassAttribute(html);
    html << " style=\"" << GetPositionStyle(*this, true, innerOnly) << "\"";
    WebEditboxAttribute(html, "name", ToSafeAttribute(GetInputName()));
    WebEditboxAttribute(html, "value", ToSafeAttribute(value));
    // A maxLength of 0 stands for no limit, so the attribute is left out; written as 0 it would
    // keep the visitor from typing anything.
    if (maxLength != 0)
        WebEditboxAttribute(html, "maxlength", wxString::Format("%d", maxLength));
    WriteStateAttributes(html, readOnly, false);
    if (!autoComplete)
        WebEditboxAttribute(html, "autocomplete", "off");
    html << GetHtml5Attributes();
    WriteHintAttributes(html);
    if (!placeHolder.empty())
        WebEditboxAttribute(html, "placeholder", ToSafeAttribute(placeHolder));
    CloseOpeningTag(html, innerOnly);
    if (!innerOnly)
        html << AfterTagHTML;
    return html;
}

wxString CWebEditbox::GetCSS()
{
    return GetTextFieldCSS(*this, true);
}
