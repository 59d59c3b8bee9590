#pragma once

#include <wx/string.h>

// Making user text safe for the place it goes in generated pages: attribute
// values, element text, item labels, and JavaScript and PHP string literals.
// What the user enters as code (snippets, event scripts, custom HTML) does not
// come through here; it is written as entered.

// An attribute value: the double quote, "&", "<" and ">" become "&quot;",
// "&amp;", "&lt;" and "&gt;", characters above 127 "&#<decimal>;". Apostrophes,
// control characters and line breaks pass unchanged, so the value belongs
// between double quotes.
wxString ToSafeAttribute(const wxString& text);
// Appends text to out as ToSafeAttribute gives it.
void AppendSafeAttribute(wxString& out, const wxString& text);
// Decodes the named and numeric character references of a text; references
// that are not known stay as written.
wxString FromSafeAttribute(const wxString& text);

// "&name;" when the character has a named HTML entity (HTML 4.01 plus "apos").
// The entity is left alone when there is none.
bool GetHtmlEntity(wchar_t character, wxString& entity);

// Element text: LF becomes "<br>", CR goes, quotes, "&", "<" and ">" become
// entities, characters from 128 on their named entity or "&#<decimal>;", and
// runs of blanks become "&nbsp;" with blanks so the browser keeps them.
wxString EscapeText(const wxString& text);

// An item label escaped as XML text (quotes too when escapeQuotes). Only on a
// page that the server runs as script (serverScript), each complete block
// "<?php ...?>" or "<?= ...?>" of the label is written as it stands, for the
// server to run (the block ending where PHP ends it, never at a "?>" inside
// a string, heredoc or comment); everything else, any "<?" included, is
// escaped.
wxString HtmlEncodeTextEx(const wxString& text, bool escapeQuotes, bool serverScript = false);
// Whether pages of that file extension (without the dot) are run by the
// server as script: "php".
bool IsServerScriptExtension(const wxString& extension);

// Base64 text ready for decoding: line breaks removed, "=" padding added up to
// a multiple of four characters.
wxString FixBase64Data(const wxString& text);

// The body of a JavaScript string literal, valid between single or double
// quotes and inside a script element: backslash, both quotes, line breaks and
// other control characters are escaped, "</" becomes "<\/" and "<!"
// "<\!" so the text cannot end or disturb the script element, and
// characters beyond ASCII become \u escapes, so the result is plain ASCII
// whatever the page's character set. Inside an event attribute the result is
// further passed through ToSafeAttribute.
wxString EscapeJavaScriptString(const wxString& text);

// The text as a CSS identifier, so that "#" and the result select the
// element whose id is the text: letters, digits, "-", "_" and characters
// beyond ASCII stay; any other character, and a digit that would start the
// identifier, becomes a hexadecimal escape. No escape holds "<" or a quote,
// so the result is also safe inside a style element and a script string.
wxString EscapeCssIdentifier(const wxString& text);

// Which PHP string literal the text goes into. Generated PHP uses single
// quotes for most settings ($mailto = '...') and double quotes for a few
// ($upload_folder = "...", the CAPTCHA keys).
enum class PhpQuote
{
    Single,  // only backslash and apostrophe are escaped; line breaks stay as they are
    Double   // backslash, '"' and '$' (so "{$" and "${" cannot interpolate),
             // line breaks and other control characters are escaped
};

// The body of a PHP string literal of the given kind. Characters beyond ASCII
// pass unchanged in both kinds.
wxString EscapePhpString(const wxString& text, PhpQuote quote);
