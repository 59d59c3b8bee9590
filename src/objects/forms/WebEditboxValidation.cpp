// The edit box's checks of the visitor's entry: the classic lines of its
// form's check function, the real-time plug-in call and its files. Texts
// the user typed go into script strings escaped; the field is reached by
// its quoted name or an escaped selector, so that any name works.

#include "objects/forms/WebEditbox.h"

#include <wx/arrstr.h>

#include <cmath>

#include "document/ZelvanDoc.h"
#include "foundation/HtmlFunctions.h"
#include "foundation/StringFunctions.h"
#include "foundation/ValidationExpressions.h"

namespace
{
// Comparison codes 1 to 6 index both tables, so the two must keep the same order or the message
// would contradict the test. Code 3, for instance, gives "<=" and "less than or equal to". Entry 0
// is a filler for "no comparison".
const char* const WebEditboxOperators[] = {"", "<", ">", "<=", ">=", "==", "!="};
const char* const WebEditboxCompareWords[] = {"", "less than", "greater than", "less than or equal to",
                                              "greater than or equal to", "equal to", "not equal to"};

wxString WebEditboxJs(const wxString& text)
{
    return EscapeJavaScriptString(text);
}

// A length limit as typed: only a whole number makes a test.
bool WebEditboxIsLength(const wxString& text)
{
    // The text is later written into the script as it was typed, without quotes in the classic
    // check, so anything but digits has to be refused here. Nine digits at most also keep the
    // number within a 32-bit int.
    if (text.empty() || text.length() > 9)
        return false;
    for (wxUniChar c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// An operand as typed: only a number makes a comparison.
bool WebEditboxIsNumber(const wxString& text)
{
    double value = 0;
    const wxString trimmed = wxString(text).Trim(true).Trim(false);
    // Blanks around the number are refused, not trimmed away, because the operand is written out
    // as typed. ToCDouble reads the C locale's format, so "1.5" passes and "1,5" does not, and
    // isfinite turns down infinities and NaN.
    return !trimmed.empty() && trimmed == text && text.ToCDouble(&value) && std::isfinite(value);
}

bool WebEditboxCompares(int code, const wxString& operand)
{
    // The range test also guards the table lookups: callers use the code as an index after this
    // has returned true.
    return code >= 1 && code <= 6 && WebEditboxIsNumber(operand);
}

// The data types that test an expression, which an empty optional field
// passes.
bool WebEditboxTestsExpression(int dataType)
{
    return dataType >= 3 && dataType <= 14;
}
} // namespace

// Writes one block of script per check, in the order data type, required, lengths, comparisons,
// match. Each block shows its alert, focuses the field and returns false, so the visitor sees the
// first failure in that order. The lines expect the surrounding function to provide theForm.
wxString CWebEditbox::GetValidateHTML()
{
    if (validationMode != 0)
        return wxString();
    // The field is looked up by the object's Name, while the messages show the input name.
    const wxString field = "theForm[\"" + WebEditboxJs(Name) + "\"]";
    const wxString name = WebEditboxJs(GetInputName());
    // Closes the block that each check opens with a brace and its alert; a new check has to follow
    // the same shape to keep the script balanced.
    const wxString tail = "      " + field + ".focus();\r\n      return false;\r\n   }\r\n";
    // errorText, when set, replaces the built-in message. The built-in text arrives with its
    // quotes and inserted names already escaped, so escaping it here again would double the
    // backslashes. The match check does not use this, as it has its own text.
    auto alert = [&](const wxString& builtIn) {
        return "      alert(\"" + (errorText.empty() ? builtIn : WebEditboxJs(errorText)) + "\");\r\n";
    };
    wxString lines;

    // The data type.
    wxString expression;
    wxString message;
    if (dataType == 1)
    {
        expression = "/^[" + GetCharacterClasses() + "]*$/";
        // The same fallback to letters as in GetCharacterClasses, so that the message names what
        // the expression accepts.
        const bool letters = allowLetters || (!allowDigits && !allowWhitespace && !allowOther);
        // Lists the allowed kinds with commas and a final "and". Letters and digits give "letter
        // and digit"; with whitespace added it is "letter, digit and whitespace". Each separator
        // therefore depends on whether a later kind follows.
        wxString kinds;
        if (letters)
            kinds << "letter";
        if (allowDigits)
        {
            if (!kinds.empty())
                kinds << (allowOther || allowWhitespace ? ", " : " and ");
            kinds << "digit";
        }
        if (allowWhitespace)
        {
            if (!kinds.empty())
                kinds << (allowOther ? ", " : " and ");
            kinds << "whitespace";
        }
        if (allowOther)
        {
            if (!kinds.empty())
                kinds << " and ";
            kinds << "\\\"" << WebEditboxJs(otherCharacters) << "\\\"";
        }
        message = "Please enter only " + kinds + " characters in the \\\"" + name + "\\\" field.";
    }
    else if (dataType == 2)
    {
        // An optional sign, digits and at most one decimal point. Every part may be missing, so an
        // empty value passes and is left to the required check.
        expression = "/^[-+]?\\d*\\.?\\d*$/";
        message = "Please enter only digit characters in the \\\"" + name + "\\\" field.";
    }
    else if (dataType == 3)
    {
        expression = GetRegularExpression(3);
        message = "Please enter a valid email address.";
    }
    else if (WebEditboxTestsExpression(dataType) || (dataType == 16 && !customExpression.empty()))
    {
        expression = dataType == 16 ? customExpression : GetRegularExpression(dataType);
        message = "The specified value is invalid.";
    }
    // Stays empty for type 16 without a customExpression, and then no test is written; an
    // assignment with nothing on its right side would break the whole script.
    if (!expression.empty())
    {
        lines << "   regexp = " << expression << ";\r\n";
        // An optional field of these types may stay empty, though its expression might refuse an
        // empty value. Types 1 and 2 need no such exception, since their own expressions accept
        // one.
        if (dataType >= 3 && !required)
            lines << "   if (" << field << ".value.length != 0 && !regexp.test(" << field << ".value))\r\n";
        else
            lines << "   if (!regexp.test(" << field << ".value))\r\n";
        lines << "   {\r\n" << alert(message) << tail;
    }

    if (required)
        lines << "   if (" << field << ".value == \"\")\r\n   {\r\n"
              << alert("Please enter a value for the \\\"" + name + "\\\" field.") << tail;
    if (WebEditboxIsLength(minimumLength))
        lines << "   if (" << field << ".value.length < " << minimumLength << ")\r\n   {\r\n"
              << alert("Please enter at least " + minimumLength + " characters in the \\\"" + name + "\\\" field.")
              << tail;
    if (WebEditboxIsLength(maximumLength))
        lines << "   if (" << field << ".value.length > " << maximumLength << ")\r\n   {\r\n"
              << alert("Please enter at most " + maximumLength + " characters in the \\\"" + name + "\\\" field.")
              << tail;

    if (dataType == 1 || dataType == 2)
    {
        const bool first = WebEditboxCompares(numberCompare1, numberValue1);
        const bool second = WebEditboxCompares(numberCompare2, numberValue2);
        // One usable comparison is enough; a half-filled one is dropped. Code 4 with "1" and code
        // 3 with "10" give "value >= 1 && value <= 10", negated below. The operands are written
        // without quotes so that the script compares numbers, not strings.
        if (first || second)
        {
            wxString condition;
            wxString words;
            if (first)
            {
                condition << field << ".value " << WebEditboxOperators[numberCompare1] << " " << numberValue1;
                words << WebEditboxCompareWords[numberCompare1] << " \\\"" << numberValue1 << "\\\"";
            }
            if (first && second)
            {
                condition << " && ";
                words << " and ";
            }
            if (second)
            {
                condition << field << ".value " << WebEditboxOperators[numberCompare2] << " " << numberValue2;
                words << WebEditboxCompareWords[numberCompare2] << " \\\"" << numberValue2 << "\\\"";
            }
            lines << "   if (" << field << ".value != \"\" && !(" << condition << "))\r\n   {\r\n"
                  << alert("Please enter a value " + words + " in the \\\"" + name + "\\\" field.") << tail;
        }
    }

    // A matchObjectId of -1 means no match is wanted, and an object no longer on the page yields
    // no lines. When two boxes name each other, the ID comparison leaves the test to the one with
    // the higher ID.
    if (matchObjectId != -1 && matchObjectId < ObjectID && Document && PageItem)
        if (CZelvanObject* other = Document->GetObjectFromID(PageItem, matchObjectId))
            lines << "   if (" << field << ".value != theForm[\"" << WebEditboxJs(other->Name) << "\"].value)\r\n"
                  << "   {\r\n      alert(\"" << WebEditboxJs(matchErrorText) << "\");\r\n" << tail;
    return lines;
}

// Gathers the plug-in's options as lines that each end in a comma and hands them to
// GetValidateScript. Modes other than 1 give an empty string.
wxString CWebEditbox::GetDocumentReadyScript()
{
    if (validationMode != 1)
        return wxString();
    wxString type;
    if (dataType == 0)
        type = "text";
    else if (dataType == 2)
        type = "number";
    else if (dataType == 3)
        type = "email";
    else if (dataType == 15)
        type = "ajax";
    else if (dataType == 1 || (dataType >= 4 && dataType <= 14) || dataType == 16)
        type = "custom";

    wxString script;
    script << "      type: '" << type << "',\r\n";
    if (dataType == 1)
        script << "      param: /^[" << GetCharacterClasses() << "]*$/,\r\n";
    else if (dataType == 2)
    {
        // For this type the four options are written even when unused. An operator and its operand
        // are blanked together, so a comparison without a valid number does not reach the plug-in
        // half filled.
        const bool first = WebEditboxCompares(numberCompare1, numberValue1);
        const bool second = WebEditboxCompares(numberCompare2, numberValue2);
        script << "      expr_min: '" << (first ? WebEditboxOperators[numberCompare1] : "") << "',\r\n";
        script << "      expr_max: '" << (second ? WebEditboxOperators[numberCompare2] : "") << "',\r\n";
        script << "      value_min: '" << (first ? numberValue1 : wxString()) << "',\r\n";
        script << "      value_max: '" << (second ? numberValue2 : wxString()) << "',\r\n";
    }
    else if (dataType >= 4 && dataType <= 14)
        script << "      param: " << GetRegularExpression(dataType) << ",\r\n";
    else if (dataType == 15)
    {
        // The address as a string, whether typed with quotes or without.
        wxString url = ajaxUrl;
        // 'a.php' typed with its quotes has seven characters, and Mid(1, 5) leaves a.php. The
        // length test keeps a lone quote from counting as both its own start and end.
        if (url.length() >= 2 && (url[0] == '\'' || url[0] == '"') && url.Last() == url[0])
            url = url.Mid(1, url.length() - 2);
        script << "      param: '" << WebEditboxJs(url) << "',\r\n";
    }
    else if (dataType == 16 && !customExpression.empty())
        script << "      param: " << customExpression << ",\r\n";
    if (WebEditboxIsLength(minimumLength))
        script << "      length_min: '" << minimumLength << "',\r\n";
    if (WebEditboxIsLength(maximumLength))
        script << "      length_max: '" << maximumLength << "',\r\n";
    if (matchObjectId != -1 && Document && PageItem)
        if (CZelvanObject* other = Document->GetObjectFromID(PageItem, matchObjectId))
        {
            // match_id carries the other object's Name, not its number.
            script << "      match_id: '" << WebEditboxJs(other->Name) << "',\r\n";
            script << "      match_text: '" << WebEditboxJs(matchErrorText) << "',\r\n";
        }
    return GetValidateScript(script);
}
