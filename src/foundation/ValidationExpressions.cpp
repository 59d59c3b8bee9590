/*
 * Supplies pieces of JavaScript patterns: ready-made literals with their slashes, and typed text
 * turned into bare characters that the caller places in a class or literal of its own. The two
 * public functions are independent and keep no state.
 */
#include "foundation/ValidationExpressions.h"

wxString GetRegularExpression(int dataType)
{
    switch (dataType)
    {
    case 3:
        return R"(/^([0-9a-z]([-.\w]*[0-9a-z])*@(([0-9a-z])+([-\w]*[0-9a-z])*\.)+[a-z]{2,6})$/i)";
    case 4:
        // Joins the patterns of cases 5 to 9 as alternatives, so a change to one card has to be
        // made here too.
        return R"(/^(?:4[0-9]{12}(?:[0-9]{3})?|5[1-5][0-9]{14}|6011[0-9]{12}|3(?:0[0-5]|[68][0-9])[0-9]{11}|3[47][0-9]{13})$/)";
    case 5:
        return R"(/^3[47][0-9]{13}$/)";
    case 6:
        return R"(/^3(?:0[0-5]|[68][0-9])[0-9]{11}$/)";
    case 7:
        return R"(/^6011[0-9]{12}$/)";
    case 8:
        return R"(/^5[1-5][0-9]{14}$/)";
    case 9:
        return R"(/^4[0-9]{12}(?:[0-9]{3})?$/)";
    case 10:
        // Cases 10 to 14 have no ^ and $ and so match inside a longer text too; 3 to 9 must cover
        // it whole.
        return R"(/(0[1-9]|[12][0-9]|3[01])[- \/.](0[1-9]|1[012])[- \/.](19|20)[0-9]{2}/)";
    case 11:
        return R"(/(0[1-9]|1[012])[- \/.](0[1-9]|[12][0-9]|3[01])[- \/.](19|20)[0-9]{2}/)";
    case 12:
        return R"(/(19|20)[0-9]{2}[- \/.](0[1-9]|1[012])[- \/.](0[1-9]|[12][0-9]|3[01])/)";
    case 13:
        return R"(/\b(?:(?:25[0-5]|2[0-4][0-9]|[01]?[0-9][0-9]?)\.){3}(?:25[0-5]|2[0-4][0-9]|[01]?[0-9][0-9]?)\b/)";
    case 14:
        return R"(/(http|https):\/\/(\w+:{0,1}\w*@)?(\S+)(:[0-9]+)?(\/|\/([\w#!:.?+=&%@!\-\/]))?/)";
    default:
        return wxString();
    }
}

namespace
{
// Each of these may be escaped in every mode; the unicode-sets mode reserves
// them, or their doubles, inside a class.
bool ExpressionClassEscaped(wxUniChar c)
{
    // The range test comes first because the cast to char keeps only ASCII characters intact.
    return c < 128 && wxString("^$\\.*+?()[]{}|/&-!#%,:;<=>@`~").Find(char(c)) != wxNOT_FOUND;
}
} // namespace

wxString EscapeForExpressionClass(const wxString& text)
{
    wxString result;
    for (wxUniChar c : text)
    {
        // Control characters are dealt with before the class test: a-b and a line feed give
        // a\-b\n, and character 1 gives \x01.
        if (c == '\n')
            result << "\\n";
        else if (c == '\r')
            result << "\\r";
        else if (c == '\t')
            result << "\\t";
        else if (c < 32 || c == 127)
            result << wxString::Format("\\x%02X", int(c.GetValue()));
        else
        {
            if (ExpressionClassEscaped(c))
                result << '\\';
            result << c;
        }
    }
    return result;
}
