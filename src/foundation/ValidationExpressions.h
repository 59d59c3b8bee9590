#pragma once

#include <wx/string.h>

// The JavaScript regular-expression literal ("/.../" with its flags) that the
// generated form-validation script uses for a built-in data type of an input
// field: 3 e-mail address, 4 any major credit card, 5 American Express,
// 6 Diners Club, 7 Discover, 8 MasterCard, 9 Visa, 10 date day-month-year,
// 11 date month-day-year, 12 date year-month-day, 13 IP address, 14 URL.
// Every other type has no expression and gives an empty string.
wxString GetRegularExpression(int dataType);

// Typed text as characters of a character class (or literal text) in a
// regular-expression literal: the characters that the unicode-sets mode
// reserves in a class, and those that end or disturb a literal, get a
// backslash; control characters become escapes.
wxString EscapeForExpressionClass(const wxString& text);
