#include "platform/PageFonts.h"

#include <fontconfig/fontconfig.h>
#include <pango/pango.h>
#include <wx/fontutil.h>

#include "foundation/ColorFunctions.h"
#include "foundation/KeptList.h"

#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace
{
// The web-safe families (GetWebSafeFontNames), by kind.
struct KnownFamily
{
    const char* name;
    const char* generic;
};
const KnownFamily PageFontsKnownFamilies[] = {
    {"Arial", "sans-serif"},
    {"Arial Black", "sans-serif"},
    {"Bookman Old Style", "serif"},
    {"Comic Sans MS", "cursive"},
    {"Courier New", "monospace"},
    {"Georgia", "serif"},
    {"Impact", "sans-serif"},
    {"Lucida Console", "monospace"},
    {"Lucida Sans Unicode", "sans-serif"},
    {"MS Sans Serif", "sans-serif"},
    {"MS Serif", "serif"},
    {"Palatino Linotype", "serif"},
    {"Symbol", "serif"},
    {"Tahoma", "sans-serif"},
    {"Times New Roman", "serif"},
    {"Trebuchet MS", "sans-serif"},
    {"Verdana", "sans-serif"},
    {"Webdings", "sans-serif"},
    {"Wingdings", "sans-serif"},
};

const char* const PageFontsGenerics[] = {"serif", "sans-serif", "monospace", "cursive"};

struct PatternDeleter
{
    void operator()(FcPattern* pattern) const
    {
        if (pattern)
            FcPatternDestroy(pattern);
    }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

// The family's pattern as the font system completes it for a match.
Pattern PageFontsSubstituted(const wxString& family)
{
    Pattern pattern(FcPatternCreate());
    if (!pattern)
        return nullptr;
    const wxScopedCharBuffer name = family.utf8_str();
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(name.data()));
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    return pattern;
}

wxString PageFontsString(FcValue value)
{
    if (value.type != FcTypeString || !value.u.s)
        return wxString();
    return wxString::FromUTF8(reinterpret_cast<const char*>(value.u.s));
}

wxString PageFontsMatchedFamily(FcPattern* pattern)
{
    FcResult result = FcResultNoMatch;
    Pattern matched(FcFontMatch(nullptr, pattern, &result));
    FcChar8* family = nullptr;
    if (!matched || FcPatternGetString(matched.get(), FC_FAMILY, 0, &family) != FcResultMatch || !family)
        return wxString();
    return wxString::FromUTF8(reinterpret_cast<const char*>(family));
}

bool PageFontsIsMonospace(FcPattern* pattern)
{
    FcResult result = FcResultNoMatch;
    Pattern matched(FcFontMatch(nullptr, pattern, &result));
    int spacing = FC_PROPORTIONAL;
    return matched && FcPatternGetInteger(matched.get(), FC_SPACING, 0, &spacing) == FcResultMatch &&
           spacing >= FC_MONO;
}
} // namespace

bool CPageFonts::IsGenericFamily(const wxString& family)
{
    for (const char* generic : PageFontsGenerics)
        if (family.IsSameAs(generic, false))
            return true;
    return family.IsSameAs("fantasy", false);
}

namespace
{
// The answers kept below are shared; GenericFamily asks IsInstalled.
std::recursive_mutex PageFontsMutex;
} // namespace

wxString CPageFonts::GenericFamily(const wxString& family)
{
    for (const KnownFamily& known : PageFontsKnownFamilies)
        if (family.IsSameAs(known.name, false))
            return known.generic;
    if (family.empty() || !FcInit())
        return "sans-serif";
    // Pages and pictures are written on several threads.
    std::lock_guard<std::recursive_mutex> lock(PageFontsMutex);
    static std::map<wxString, wxString> found;
    const auto kept = found.find(family);
    if (kept != found.end())
        return kept->second;
    wxString generic = "sans-serif";
    if (Pattern pattern = PageFontsSubstituted(family))
    {
        // A face without a spacing of its own is monospace when it is the
        // font system's face for monospace.
        Pattern mono = PageFontsSubstituted("monospace");
        if (IsInstalled(family) &&
            (PageFontsIsMonospace(pattern.get()) ||
             (mono && PageFontsMatchedFamily(mono.get()).IsSameAs(PageFontsMatchedFamily(pattern.get()), false))))
            generic = "monospace";
        else
        {
            // The font system's configuration adds the family's kind after
            // it; the first generic name in the list is the one.
            FcValue value;
            bool named = false;
            for (int i = 0; !named && FcPatternGet(pattern.get(), FC_FAMILY, i, &value) == FcResultMatch; ++i)
            {
                const wxString name = PageFontsString(value);
                for (const char* kind : PageFontsGenerics)
                    if (name.IsSameAs(kind, false))
                    {
                        generic = kind;
                        named = true;
                        break;
                    }
            }
        }
    }
    if (found.size() > 256)
        found.clear();
    return found[family] = generic;
}

bool CPageFonts::IsInstalled(const wxString& family)
{
    if (family.empty() || !FcInit())
        return false;
    std::lock_guard<std::recursive_mutex> lock(PageFontsMutex);
    static std::map<wxString, bool> found;
    const auto kept = found.find(family);
    if (kept != found.end())
        return kept->second;
    bool installed = false;
    if (Pattern pattern = PageFontsSubstituted(family))
    {
        // As a browser takes it: the face matched must be the family or one
        // the configuration binds to it strongly, never a loose fallback.
        const wxString matched = PageFontsMatchedFamily(pattern.get());
        FcValue value;
        FcValueBinding binding = FcValueBindingWeak;
        for (int i = 0; !installed && !matched.empty() &&
                        FcPatternGetWithBinding(pattern.get(), FC_FAMILY, i, &value, &binding) == FcResultMatch;
             ++i)
        {
            if (binding != FcValueBindingWeak && PageFontsString(value).IsSameAs(matched, false))
                installed = true;
        }
    }
    if (found.size() > 256)
        found.clear();
    return found[family] = installed;
}

double CPageFonts::PixelSize(int points)
{
    if (points <= 0)
        return 0;
    if (points > 96)
        return static_cast<double>((static_cast<long long>(points) * 4 + 1) / 3);
    // The size table's steps read once: fonts are mapped for every run drawn.
    static const std::vector<double> steps = [] {
        std::vector<double> table(97, 0.0);
        for (int p = 1; p <= 96; ++p)
        {
            double pixels = 0;
            table[p] = PointToPixel(p).ToCDouble(&pixels) ? pixels : p * 96.0 / 72.0;
        }
        return table;
    }();
    return steps[static_cast<size_t>(points)];
}

namespace
{
// CPageFonts::PageFont worked out afresh.
wxFont PageFontsMapped(const wxFont& font);

// The face a browser draws a generic family in. Chromium names a family of
// its own for each kind (sans-serif Arial, serif Times New Roman, cursive
// Comic Sans MS, fantasy Impact) and takes it where the machine has it or a
// metric twin of it; where not, its standard family, Times New Roman. Only
// monospace goes to the font system's own choice. The answer is the face
// the font system gives for the family taken; the font system's face of the
// kind where none of them is there.
wxString PageFontsBrowserFace(const wxString& generic)
{
    static const struct
    {
        const char* generic;
        const char* family;
    } defaults[] = {{"sans-serif", "Arial"},
                    {"serif", "Times New Roman"},
                    {"cursive", "Comic Sans MS"},
                    {"fantasy", "Impact"}};
    std::vector<wxString> candidates;
    if (!generic.IsSameAs("monospace", false))
    {
        for (const auto& d : defaults)
            if (generic.IsSameAs(d.generic, false))
                candidates.push_back(d.family);
        candidates.push_back("Times New Roman");
    }
    for (const wxString& family : candidates)
        if (CPageFonts::IsInstalled(family))
            if (Pattern pattern = PageFontsSubstituted(family))
            {
                const wxString matched = PageFontsMatchedFamily(pattern.get());
                if (!matched.empty())
                    return matched;
            }
    Pattern pattern = PageFontsSubstituted(generic);
    return pattern ? PageFontsMatchedFamily(pattern.get()) : wxString();
}
} // namespace

wxString CPageFonts::GenericFace(const wxString& family)
{
    const wxString generic = IsGenericFamily(family) ? family.Lower() : GenericFamily(family);
    std::lock_guard<std::recursive_mutex> lock(PageFontsMutex);
    static std::map<wxString, wxString> found;
    const auto kept = found.find(generic);
    if (kept != found.end())
        return kept->second;
    return found[generic] = PageFontsBrowserFace(generic);
}

wxFont CPageFonts::PageFont(const wxFont& font)
{
    if (!font.IsOk())
        return font;
    // Every run measured or drawn asks for its font: the answers are kept
    // per font (told apart as SameFont tells them), per thread as fonts are
    // not shared between threads.
    struct Seen
    {
        wxFont Font;
        wxFont Page;
    };
    thread_local CKeptList<Seen> seen(64);
    if (Seen* s = seen.Find([&](const Seen& s) { return SameFont(s.Font, font); }))
    {
        // Held from now on by the data asked with, most likely asked with
        // again.
        s->Font = font;
        return s->Page;
    }
    wxFont page = PageFontsMapped(font);
    // Fonts told apart only by what the page does not draw map to one page
    // font: the same one is answered, shared.
    if (const Seen* s = seen.Find([&](const Seen& s) { return SameFont(s.Page, page); }))
        page = s->Page;
    seen.Add(Seen{font, page});
    return page;
}

namespace
{
wxFont PageFontsMapped(const wxFont& font)
{
    wxFont page(font);
    const double pixels = CPageFonts::PixelSize(font.GetPointSize());
    if (pixels > 0)
        page.SetFractionalPointSize(pixels * 72.0 / 96.0);
    const wxString face = font.GetFaceName();
    if (!face.empty() && !CPageFonts::IsGenericFamily(face) && !CPageFonts::IsInstalled(face))
    {
        // The face a browser shows for the family's kind.
        const wxString substitute = PageFontsBrowserFace(CPageFonts::GenericFamily(face));
        if (!substitute.empty())
        {
            wxFont replaced(page);
            if (replaced.SetFaceName(substitute) && replaced.IsOk())
                page = replaced;
        }
    }
    return page;
}
} // namespace

bool CPageFonts::SameFont(const wxFont& a, const wxFont& b)
{
    if (a.GetRefData() == b.GetRefData())
        return true;
    if (!a.IsOk() || !b.IsOk())
        return false;
    const wxNativeFontInfo* infoA = a.GetNativeFontInfo();
    const wxNativeFontInfo* infoB = b.GetNativeFontInfo();
    return infoA && infoB && infoA->description && infoB->description &&
           pango_font_description_equal(infoA->description, infoB->description) &&
           a.GetUnderlined() == b.GetUnderlined() && a.GetStrikethrough() == b.GetStrikethrough();
}

unsigned long long CPageFonts::FontDigest(const wxFont& font)
{
    if (!font.IsOk())
        return 0;
    const wxNativeFontInfo* info = font.GetNativeFontInfo();
    if (!info || !info->description)
        return 1;
    return (static_cast<unsigned long long>(pango_font_description_hash(info->description)) << 2) |
           (font.GetUnderlined() ? 2u : 0u) | (font.GetStrikethrough() ? 1u : 0u);
}
