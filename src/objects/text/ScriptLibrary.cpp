#include "objects/text/ScriptLibrary.h"

#include "foundation/ColorFunctions.h"
#include "foundation/HtmlFunctions.h"
#include "imaging/ImagingSettings.h"
#include "foundation/SafePath.h"
#include "platform/AtomicFileWriter.h"

#include <wx/base64.h>
#include <wx/filefn.h>
#include <wx/filename.h>

#include <map>
#include <mutex>

namespace
{
struct ScriptLibraryCacheEntry
{
    std::shared_ptr<const CScriptLibrary> Library;
    wxDateTime Modified;
    wxULongLong Size;
};

std::mutex& ScriptLibraryCacheLock()
{
    static std::mutex lock;
    return lock;
}

std::map<wxString, ScriptLibraryCacheEntry>& ScriptLibraryCache()
{
    static std::map<wxString, ScriptLibraryCacheEntry> cache;
    return cache;
}

bool IsScriptLibraryElement(const CXmlElement* element, const char* name)
{
    return element && element->m_name.IsSameAs(name, false);
}

// Whether the text is a colour as the colour rows store it: "#" and three or
// six hexadecimal digits, or "0x" and six.
bool IsScriptColour(const wxString& text)
{
    wxString digits;
    if (text.StartsWith("#", &digits))
    {
        if (digits.length() != 3 && digits.length() != 6)
            return false;
    }
    else if (!text.StartsWith("0x", &digits) || digits.length() != 6)
        return false;
    for (const wxUniChar c : digits)
        if (!wxIsxdigit(c))
            return false;
    return true;
}

// The value a parameter puts into the code and the files. A stored choice
// that is not one of the parameter's, or a stored colour that is none,
// gives the parameter's default.
wxString ScriptParameterValue(const CJavaScriptProperty& parameter, const CScriptLibrary::ValueLookup& stored)
{
    wxString value = stored ? stored(parameter.Name) : wxString();
    if (parameter.Type == "enum" && CScriptLibrary::SplitEnum(parameter.Enum).Index(value, true) == wxNOT_FOUND)
        value.clear();
    if ((parameter.Type == "color" || parameter.Type == "flashcolor") && !IsScriptColour(value))
        value.clear();
    if (value.empty())
        value = parameter.Value;
    return value;
}
} // namespace

std::shared_ptr<const CScriptLibrary> CScriptLibrary::Load(const wxString& path)
{
    const wxFileName file(path);
    if (!file.FileExists())
        return nullptr;
    const wxDateTime modified = file.GetModificationTime();
    const wxULongLong size = file.GetSize();

    std::lock_guard<std::mutex> guard(ScriptLibraryCacheLock());
    auto& cache = ScriptLibraryCache();
    auto found = cache.find(path);
    if (found != cache.end() && found->second.Modified.IsValid() && modified.IsValid()
        && found->second.Modified == modified && found->second.Size == size)
        return found->second.Library;

    auto library = std::make_shared<CScriptLibrary>();
    if (!library->m_document.Load(path))
    {
        cache.erase(path);
        return nullptr;
    }
    cache[path] = ScriptLibraryCacheEntry{library, modified, size};
    return library;
}

wxString CScriptLibrary::GetDefaultPath()
{
    // The shipped data, as the picture engine finds its own.
    const wxString resources = CImagingSettings::ResourcesFolder ? CImagingSettings::ResourcesFolder() : wxString();
    return wxFileName(resources, "js.dat").GetFullPath();
}

std::shared_ptr<const CScriptLibrary> CScriptLibrary::LoadDefault()
{
    return Load(GetDefaultPath());
}

const CXmlElement* CScriptLibrary::FindScript(const wxString& name) const
{
    const CXmlElement& root = m_document.m_root;
    for (size_t i = 0; i < root.GetChildCount(); ++i)
    {
        const CXmlElement* script = root.GetChild(i);
        if (IsScriptLibraryElement(script, "JAVASCRIPT") && script->GetAttribute("name").IsSameAs(name, false))
            return script;
    }
    return nullptr;
}

wxMemoryBuffer CScriptLibrary::DecodeBase64(const wxString& text)
{
    if (text.empty())
        return wxMemoryBuffer();
    for (const wxUniChar c : text)
        if (!c.IsAscii())
            return wxMemoryBuffer();
    const wxScopedCharBuffer ascii = text.ToAscii();
    size_t errorAt = 0;
    wxMemoryBuffer bytes = wxBase64Decode(ascii.data(), ascii.length(), wxBase64DecodeMode_Strict, &errorAt);
    return bytes;
}

wxString CScriptLibrary::DecodeText(const wxString& attribute)
{
    const wxMemoryBuffer bytes = DecodeBase64(attribute);
    if (bytes.GetDataLen() == 0)
        return attribute;
    const char* data = static_cast<const char*>(bytes.GetData());
    const wxString utf8 = wxString::FromUTF8(data, bytes.GetDataLen());
    if (!utf8.empty())
        return utf8;
    return wxString(data, wxConvISO8859_1, bytes.GetDataLen());
}

wxArrayString CScriptLibrary::SplitEnum(const wxString& text)
{
    wxArrayString choices;
    wxString current;
    for (auto it = text.begin(); it != text.end(); ++it)
    {
        if (*it == '\\' && it + 1 != text.end() && *(it + 1) == '|')
        {
            current << '|';
            ++it;
        }
        else if (*it == '|')
        {
            choices.Add(current);
            current.clear();
        }
        else
            current << *it;
    }
    choices.Add(current);
    return choices;
}

void CScriptLibrary::ReadParameters(const CXmlElement* entry, CArrayJavaScriptProperty& parameters)
{
    if (!entry)
        return;
    for (size_t i = 0; i < entry->GetChildCount(); ++i)
    {
        const CXmlElement* child = entry->GetChild(i);
        if (!IsScriptLibraryElement(child, "PARAM"))
            continue;
        CJavaScriptProperty parameter;
        parameter.Name = child->GetAttribute("name");
        parameter.Type = child->GetAttribute("type");
        parameter.Var = child->GetAttribute("var");
        parameter.Value = child->GetAttribute("value");
        parameter.Enum = child->GetAttribute("enum");
        parameters.Add(parameter);
    }
}

wxString CScriptLibrary::GetHeader(const CXmlElement* entry)
{
    return entry ? DecodeText(entry->GetAttribute("header")) : wxString();
}

namespace
{
// The quote that opens the attribute value around the position, if any.
wxUniChar EnclosingAttributeQuote(const wxString& code, size_t position)
{
    wxUniChar open = 0;
    for (size_t i = 0; i < position; ++i)
    {
        const wxUniChar c = code[i];
        if (open)
        {
            if (c == open)
                open = 0;
        }
        else if ((c == '"' || c == '\'') && i > 0 && code[i - 1] == '=')
            open = c;
    }
    return open;
}

// The text escaped for an attribute value in either quote and for element
// text: both quotes are references too, so that the place's quote need not
// be known for the value to stay in it.
wxString EscapeScriptValue(const wxString& text)
{
    wxString escaped = ToSafeAttribute(text);
    escaped.Replace("'", "&#39;");
    return escaped;
}

// Puts the value in place of the variable, escaped. A font where it is a
// font-family value is followed by its generic family, quoted with the
// quote the attribute does not use (which the escape writes as a
// reference all the same).
void ReplaceScriptVariable(wxString& code, const wxString& variable, const wxString& value, bool font)
{
    const wxString declaration = "font-family:";
    wxString result;
    size_t from = 0;
    for (size_t at = code.find(variable); at != wxString::npos; at = code.find(variable, from))
    {
        result << code.substr(from, at - from);
        const wxUniChar quote = font ? EnclosingAttributeQuote(code, at) : wxUniChar(0);
        size_t before = at;
        while (before > 0 && code[before - 1] == ' ')
            --before;
        const bool family = font && before >= declaration.length() &&
                            code.substr(before - declaration.length(), declaration.length()).IsSameAs(declaration, false);
        result << EscapeScriptValue(family ? GetCssFontFamily(value, quote != '\'') : value);
        from = at + variable.length();
    }
    result << code.substr(from);
    code = result;
}
} // namespace

wxString CScriptLibrary::BuildCode(const CXmlElement* entry, const ValueLookup& stored, int width, int height)
{
    if (!entry)
        return wxString();
    wxString code = DecodeText(entry->GetAttribute("code"));
    CArrayJavaScriptProperty parameters;
    ReadParameters(entry, parameters);
    for (const CJavaScriptProperty& parameter : parameters)
    {
        if (parameter.Var.empty())
            continue;
        wxString value = ScriptParameterValue(parameter, stored);
        if (parameter.Type == "image")
            value = wxFileName(value).GetFullName();
        // Every value lands in attribute values and element text, escaped
        // for its place, whatever list it should have come from.
        ReplaceScriptVariable(code, parameter.Var, value, parameter.Type == "font");
    }
    code.Replace("$WIDTH$", wxString::Format("%d", width));
    code.Replace("$HEIGHT$", wxString::Format("%d", height));
    return code;
}

bool CScriptLibrary::WriteSupportFiles(const CXmlElement* entry, const ValueLookup& stored, const wxString& folder)
{
    if (!entry)
        return true;
    bool ok = true;
    for (size_t i = 0; i < entry->GetChildCount(); ++i)
    {
        const CXmlElement* child = entry->GetChild(i);
        if (!IsScriptLibraryElement(child, "RESOURCE"))
            continue;
        const wxMemoryBuffer bytes = DecodeBase64(CXmlElement::UnescapeXML(child->m_text));
        if (bytes.GetDataLen() == 0)
            continue;
        const wxString target = SafeJoinPath(folder, child->GetAttribute("name"));
        if (target.empty())
            continue;
        if (!CAtomicFileWriter::WriteFile(target, bytes.GetData(), bytes.GetDataLen()))
            ok = false;
    }

    CArrayJavaScriptProperty parameters;
    ReadParameters(entry, parameters);
    for (const CJavaScriptProperty& parameter : parameters)
    {
        if (parameter.Type != "image")
            continue;
        const wxString source = ScriptParameterValue(parameter, stored);
        if (source.empty() || !wxFileName::FileExists(source))
            continue;
        const wxString target = SafeJoinPath(folder, wxFileName(source).GetFullName());
        if (target.empty())
            continue;
        if (!wxCopyFile(source, target, true))
            ok = false;
    }
    return ok;
}
