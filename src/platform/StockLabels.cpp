#include "platform/StockLabels.h"

#include <wx/intl.h>
#include <wx/string.h>

#include <dlfcn.h>

#include <set>
#include <string>

namespace
{
// "_Cancel" as the toolkit writes a mnemonic ("__" an underscore) to
// "&Cancel" as the program writes it ("&&" an ampersand), and back.
wxString FromToolkit(const wxString& text)
{
    wxString out;
    for (size_t i = 0; i < text.length(); ++i)
    {
        const wxUniChar c = text[i];
        if (c == '_' && i + 1 < text.length() && text[i + 1] == '_')
        {
            out << '_';
            ++i;
        }
        else if (c == '_')
            out << '&';
        else if (c == '&')
            out << "&&";
        else
            out << c;
    }
    return out;
}

wxString ToToolkit(const wxString& text)
{
    wxString out;
    for (size_t i = 0; i < text.length(); ++i)
    {
        const wxUniChar c = text[i];
        if (c == '&' && i + 1 < text.length() && text[i + 1] == '&')
        {
            out << '&';
            ++i;
        }
        else if (c == '&')
            out << '_';
        else if (c == '_')
            out << "__";
        else
            out << c;
    }
    return out;
}

// Answers the toolkit when it words a stock item.
const char* Word(const char* text, void* /*context*/)
{
    if (!text)
        return text;
    // The toolkit reads the text after the call returns; every wording given
    // stays (a few dozen items a language).
    static std::set<std::string> given;
    const wxString wording = ToToolkit(wxGetTranslation(FromToolkit(wxString::FromUTF8(text))));
    return given.insert(std::string(wording.utf8_str())).first->c_str();
}
} // namespace

bool CStockLabels::Install()
{
#ifdef __WXGTK3__
    static bool installed = false;
    if (installed)
        return true;
    // Looked up in the toolkit the program already runs on, whose headers
    // the build does not use.
    using Display = void* (*)();
    struct StockItem
    {
        const char* id;
        const char* label;
        unsigned modifier;
        unsigned keyval;
        const char* domain;
    };
    using Lookup = int (*)(const char*, StockItem*);
    using Translate = const char* (*)(const char*, void*);
    using SetTranslate = void (*)(const char*, Translate, void*, void (*)(void*));
    const auto display = reinterpret_cast<Display>(dlsym(RTLD_DEFAULT, "gdk_display_get_default"));
    const auto lookup = reinterpret_cast<Lookup>(dlsym(RTLD_DEFAULT, "gtk_stock_lookup"));
    const auto setTranslate = reinterpret_cast<SetTranslate>(dlsym(RTLD_DEFAULT, "gtk_stock_set_translate_func"));
    if (!display || !lookup || !setTranslate || !display())
        return false;
    // The first lookup sets up the toolkit's items and its own wording, which
    // ours then replaces for the items' domain.
    StockItem item{};
    if (!lookup("gtk-cancel", &item) || !item.domain)
        return false;
    const std::string domain = item.domain;
    setTranslate(domain.c_str(), &Word, nullptr, nullptr);
    installed = true;
    return true;
#else
    return false;
#endif
}
