#include "platform/TextCase.h"

#include <glib.h>

wxString CTextCase::Upper(const wxString& text, std::vector<size_t>* starts)
{
    wxString upper;
    upper.reserve(text.length());
    if (starts)
    {
        starts->clear();
        starts->reserve(text.length() + 1);
    }
    for (const wxUniChar c : text)
    {
        if (starts)
            starts->push_back(upper.length());
        const wxUniChar::value_type v = c.GetValue();
        // ASCII by hand: the library's rules for a Turkish or Lithuanian
        // locale change the i, which a page without a language keeps.
        if (v < 0x80)
        {
            upper << (v >= 'a' && v <= 'z' ? wxUniChar(v - 'a' + 'A') : c);
            continue;
        }
        // One character at a time, so that each maps on its own as in the
        // browser (the library would move a Greek iota subscript past the
        // marks after it).
        if (!g_unichar_validate(v))
        {
            upper << c;
            continue;
        }
        gchar bytes[8];
        const gint length = g_unichar_to_utf8(v, bytes);
        gchar* mapped = g_utf8_strup(bytes, length);
        if (!mapped)
        {
            upper << c;
            continue;
        }
        upper << wxString::FromUTF8(mapped);
        g_free(mapped);
    }
    if (starts)
        starts->push_back(upper.length());
    return upper;
}
