/*
 * Turns pairs of original and translated text into one byte string on construction, and later
 * hands it to the toolkit when the same domain is asked for in German. The bytes run header,
 * originals table, translations table, strings. Offsets are worked out before anything is written,
 * so the parts must be appended in that order.
 */
#pragma once

// Translation catalogues built in memory for tests that switch the
// program's texts to another language.

#include <wx/buffer.h>
#include <wx/translation.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// A catalogue built in memory in the MO format, for German ("de") only.
class MemoryCatalogLoader : public wxTranslationsLoader
{
public:
    MemoryCatalogLoader(const wxString& domain, std::vector<std::pair<std::string, std::string>> entries)
        : m_domain(domain)
    {
        // The entry with the empty original holds the catalogue's own header, which names the
        // charset of the texts.
        entries.insert(entries.begin(), {"", "Content-Type: text/plain; charset=UTF-8\n"});
        const std::uint32_t count = static_cast<std::uint32_t>(entries.size());
        // Seven header fields of 4 bytes make 28, and each table entry takes 8: with count 2,
        // translations start at 44 and strings at 60.
        const std::uint32_t originals = 28;
        const std::uint32_t translations = originals + 8 * count;
        std::uint32_t offset = translations + 8 * count;

        Put(0x950412de);
        Put(0);
        Put(count);
        Put(originals);
        Put(translations);
        Put(0);
        Put(offset);
        std::string strings;
        std::vector<std::uint32_t> table;
        for (int side = 0; side < 2; ++side)
            for (const auto& entry : entries)
            {
                const std::string& text = side == 0 ? entry.first : entry.second;
                // The length leaves out the zero byte that ends each string.
                table.push_back(static_cast<std::uint32_t>(text.size()));
                table.push_back(offset + static_cast<std::uint32_t>(strings.size()));
                strings += text;
                strings += '\0';
            }
        for (std::uint32_t value : table)
            Put(value);
        m_data += strings;
    }

    wxMsgCatalog* LoadCatalog(const wxString& domain, const wxString& lang) override
    {
        // A prefix test, so "de_AT" is served too.
        if (domain != m_domain || !lang.StartsWith("de"))
            return nullptr;
        return wxMsgCatalog::CreateFromData(
            wxScopedCharBuffer::CreateNonOwned(m_data.data(), m_data.size()), domain);
    }

    wxArrayString GetAvailableTranslations(const wxString& domain) const override
    {
        wxArrayString languages;
        if (domain == m_domain)
            languages.Add("de");
        return languages;
    }

private:
    void Put(std::uint32_t value)
    {
        // Lowest byte first whatever the host's own order.
        for (int shift = 0; shift < 32; shift += 8)
            m_data += static_cast<char>(value >> shift);
    }

    wxString m_domain;
    std::string m_data;
};
