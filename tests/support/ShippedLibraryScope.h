#pragma once

// Test fixtures for pages whose objects name files: the shipped script
// library in a resources folder of the test's own, and a text whose words
// are one link.
#include "app/ZelvanApp.h"
#include "objects/text/WebText.h"
#include "support/ScratchEnvironment.h"

#include <wx/filefn.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

class ShippedLibraryScope
{
public:
    explicit ShippedLibraryScope(const char* folderName = "orvelle-resources") : m_folder(folderName)
    {
        m_app = GetZelvanApp();
        if (!m_app)
            return;
        m_saved = m_app->m_strResourcesDir;
        m_copied = wxCopyFile(ORVELLE_TEST_DATA_DIR "/../../resources/js.dat", m_folder.W("js.dat"));
        m_app->m_strResourcesDir = m_folder.W();
    }
    ~ShippedLibraryScope()
    {
        if (m_app)
            m_app->m_strResourcesDir = m_saved;
    }
    ShippedLibraryScope(const ShippedLibraryScope&) = delete;
    ShippedLibraryScope& operator=(const ShippedLibraryScope&) = delete;
    bool Ready() const { return m_app && m_copied; }

private:
    CZelvanApp* m_app = nullptr;
    ScratchFolder m_folder;
    wxString m_saved;
    bool m_copied = false;
};

// The text's only paragraph, its words linked to the address.
inline void SetLinkedText(CWebText& text, const wxString& words, const wxString& url)
{
    text.Buffer().Clear();
    text.Buffer().AddParagraph(words);
    wxRichTextAttr link;
    link.SetURL(url);
    text.Buffer().SetStyle(wxRichTextRange(0, static_cast<long>(words.length())), link,
                           wxRICHTEXT_SETSTYLE_CHARACTERS_ONLY);
}

// Makes path's parent folders and writes the text into it.
inline void WriteTextFile(const std::filesystem::path& path, const std::string& text)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// The files below folder, at any depth, whose bytes contain text.
inline std::vector<std::string> FilesHolding(const std::filesystem::path& folder, const std::string& text)
{
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file() && ReadFile(entry.path()).find(text) != std::string::npos)
            found.push_back(entry.path().string());
    return found;
}
