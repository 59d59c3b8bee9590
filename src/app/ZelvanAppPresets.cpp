// Gradient presets and the publish folders per file type.
#include "app/ZelvanApp.h"

#include "dialogs/Configuration.h"
#include "foundation/StringFunctions.h"
#include "foundation/XmlDocument.h"

#include <wx/fileconf.h>
#include <wx/filename.h>

#include <locale>
#include <sstream>

namespace
{
// Used whenever "/FileTypes" holds no positive count.
const char* const DefaultFileTypes[] = {"bmp|images", "jpg|images", "gif|images", "png|images", "js|js"};

// Fields of an "extension|folder" entry; a backslash keeps a bar in a field.
wxArrayString SplitEntry(const wxString& entry)
{
    wxArrayString fields;
    wxString field;
    for (size_t i = 0; i < entry.length(); ++i)
    {
        const wxUniChar c = entry[i];
        if (c == '\\' && i + 1 < entry.length() && entry[i + 1] == '|')
        {
            field += '|';
            ++i;
        }
        else if (c == '|')
        {
            fields.Add(field);
            field.clear();
        }
        else
            field += c;
    }
    fields.Add(field);
    return fields;
}
// The leading decimal number of a stop position, with a point whatever the
// interface language; 0 when there is none.
double GradientPresetPosition(const wxString& text)
{
    std::istringstream in(text.ToStdString());
    in.imbue(std::locale::classic());
    double position = 0.0;
    if (!(in >> position))
        return 0.0;
    return position;
}
} // namespace

void CZelvanApp::LoadGradients()
{
    m_arrGradients.Empty();

    // The user's own presets hide the shipped ones completely.
    wxString path = wxFileName(m_strUserDataDir, "gradients.dat").GetFullPath();
    if (m_strUserDataDir.empty() || !wxFileName::FileExists(path))
        path = wxFileName(m_strResourcesDir, "gradients.dat").GetFullPath();

    CXmlDocument document;
    if (document.Load(path))
    {
        // The document root is the file's root element.
        CXmlElement* root = &document.m_root;
        for (size_t i = 0; i < root->GetChildCount(); ++i)
        {
            CXmlElement* gradient = root->GetChild(i);
            if (!gradient->m_name.IsSameAs("gradient", false))
                continue;
            auto preset = std::make_unique<CGradientColor>();
            preset->m_name = gradient->GetAttribute("name");
            for (size_t j = 0; j < gradient->GetChildCount(); ++j)
            {
                CXmlElement* stop = gradient->GetChild(j);
                if (!stop->m_name.IsSameAs("color", false))
                    continue;
                wxColour colour;
                colour.Set(stop->GetAttribute("value"));
                const double position = GradientPresetPosition(stop->GetAttribute("position"));
                // Stops past the sixteenth are dropped by AddColor.
                preset->AddColor(colour, position);
            }
            m_arrGradients.Add(std::move(preset));
        }
    }

    if (m_arrGradients.IsEmpty())
    {
        auto preset = std::make_unique<CGradientColor>();
        preset->m_name = "BlackWhite";
        preset->AddColor(wxColour(0, 0, 0), 0.0);
        preset->AddColor(wxColour(255, 255, 255), 1.0);
        m_arrGradients.Add(std::move(preset));
    }
}

CGradientColor* CZelvanApp::GetGradientColor(const wxString& name)
{
    if (m_arrGradients.IsEmpty())
        return nullptr;
    for (CGradientColor& preset : m_arrGradients)
    {
        if (preset.m_name.IsSameAs(name, false))
            return &preset;
    }
    return &m_arrGradients[0];
}

void CZelvanApp::LoadFileTypes()
{
    std::unique_ptr<wxFileConfig> config = OpenConfiguration();
    config->SetPath("/FileTypes");
    const long count = config->ReadLong("Count", 0);

    m_arrFileTypes.Clear();
    if (count <= 0)
    {
        for (const char* entry : DefaultFileTypes)
            m_arrFileTypes.Add(entry);
        return;
    }
    // Entries past the last key that exists would all be empty: they are
    // not made, so a damaged count costs nothing.
    long last = -1;
    wxString name;
    long cookie = 0;
    for (bool more = config->GetFirstEntry(name, cookie); more; more = config->GetNextEntry(name, cookie))
    {
        long index = 0;
        if (name.StartsWith("Type") && name.Mid(4).ToLong(&index) && index >= 0 && index < count
            && index > last && wxString::Format("Type%ld", index) == name)
            last = index;
    }
    for (long i = 0; i <= last; ++i)
        m_arrFileTypes.Add(config->Read(wxString::Format("Type%ld", i), wxString()));
}

void CZelvanApp::StoreFileTypes()
{
    std::unique_ptr<wxFileConfig> config = OpenConfiguration();
    config->SetPath("/FileTypes");
    config->Write("Count", static_cast<long>(m_arrFileTypes.GetCount()));
    for (size_t i = 0; i < m_arrFileTypes.GetCount(); ++i)
        config->Write(wxString::Format("Type%zu", i), m_arrFileTypes[i]);
}

wxString CZelvanApp::GetPublishSubFolder(const wxString& fileName) const
{
    wxString extension = wxFileName(fileName).GetExt();
    if (extension.empty())
        return wxString();
    extension.MakeLower();
    extension.Replace(".", wxEmptyString);

    for (const wxString& entry : m_arrFileTypes)
    {
        const wxArrayString fields = SplitEntry(entry.Lower());
        if (fields.GetCount() == 2 && fields[0] == extension)
            return fields[1];
    }
    return wxString();
}
