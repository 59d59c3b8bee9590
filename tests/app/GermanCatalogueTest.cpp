// The shipped German catalogue: every message that the sources mark for
// translation has a German text, and every text keeps the shape of its
// message (placeholders, accelerators, blanks and line breaks).
#include "support/ScratchEnvironment.h"

#include <gtest/gtest.h>

#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/regex.h>
#include <wx/utils.h>

#include <map>
#include <string>
#include <vector>

namespace
{
// One entry of a .po or .pot file, its texts as they are written there
// (escapes not undone).
struct CatalogueEntry
{
    std::string id;
    std::string plural;
    std::vector<std::string> texts; // msgstr, or msgstr[0], msgstr[1] ...
    bool fuzzy = false;
    bool obsolete = false;
};

// Reads the entries of a catalogue; false when the file cannot be read or
// holds a line this reader does not know.
bool ReadCatalogue(const wxString& path, std::vector<CatalogueEntry>& entries)
{
    wxFFile file(path, "rb");
    std::string bytes;
    if (!file.IsOpened())
        return false;
    char buffer[65536];
    for (size_t got; (got = file.Read(buffer, sizeof(buffer))) > 0;)
        bytes.append(buffer, got);

    CatalogueEntry entry;
    std::string* last = nullptr;
    bool started = false;
    const auto flush = [&] {
        if (started)
            entries.push_back(entry);
        entry = CatalogueEntry();
        last = nullptr;
        started = false;
    };
    const auto quoted = [](const std::string& text, std::string& out) {
        const size_t first = text.find('"');
        const size_t end = text.rfind('"');
        if (first == std::string::npos || end == first)
            return false;
        out = text.substr(first + 1, end - first - 1);
        return true;
    };
    size_t start = 0;
    while (start <= bytes.size())
    {
        size_t end = bytes.find('\n', start);
        if (end == std::string::npos)
            end = bytes.size();
        std::string line = bytes.substr(start, end - start);
        start = end + 1;
        if (line.rfind("#~", 0) == 0)
        {
            entry.obsolete = true;
            line = line.substr(2);
            while (!line.empty() && line[0] == ' ')
                line.erase(0, 1);
        }
        if (line.empty())
        {
            flush();
            continue;
        }
        if (line.rfind("#,", 0) == 0)
        {
            if (started)
                flush();
            entry.fuzzy = entry.fuzzy || line.find("fuzzy") != std::string::npos;
            continue;
        }
        if (line[0] == '#')
            continue;
        std::string text;
        if (line[0] == '"')
        {
            if (!last || !quoted(line, text))
                return false;
            *last += text;
            continue;
        }
        if (!quoted(line, text))
            return false;
        if (line.rfind("msgctxt ", 0) == 0)
            return false; // no context is used
        if (line.rfind("msgid_plural ", 0) == 0)
        {
            entry.plural = text;
            last = &entry.plural;
        }
        else if (line.rfind("msgid ", 0) == 0)
        {
            if (started)
                flush();
            started = true;
            entry.id = text;
            last = &entry.id;
        }
        else if (line.rfind("msgstr", 0) == 0)
        {
            entry.texts.push_back(text);
            last = &entry.texts.back();
        }
        else
            return false;
    }
    flush();
    return true;
}

wxString SourceRoot()
{
    wxFileName root = wxFileName::DirName(ORVELLE_TEST_DATA_DIR);
    root.RemoveLastDir();
    root.RemoveLastDir();
    return root.GetPath();
}

wxString GermanCatalogueFile()
{
    return SourceRoot() + "/resources/de/orvelle.po";
}

// Every message the sources mark: the catalogue template that xgettext
// makes from them, with the keywords the program translates through.
bool ExtractSourceMessages(const wxString& folder, std::vector<CatalogueEntry>& messages)
{
    wxArrayString files;
    wxDir::GetAllFiles(SourceRoot() + "/src", &files, wxEmptyString, wxDIR_FILES | wxDIR_DIRS);
    files.Sort();
    const wxString list = folder + "/sources.txt";
    {
        wxFFile out(list, "w");
        for (const wxString& file : files)
            if (file.EndsWith(".cpp") || file.EndsWith(".h"))
                out.Write(file + "\n");
    }
    const wxString pot = folder + "/sources.pot";
    const wxScopedCharBuffer listPath = list.fn_str();
    const wxScopedCharBuffer potPath = pot.fn_str();
    const char* argv[] = {"xgettext",      "--language=C++",          "--from-code=UTF-8", "--no-wrap",
                          "--no-location", "--keyword=_",             "--keyword=wxTRANSLATE",
                          "--keyword=wxGetTranslation",               "--keyword=wxPLURAL:1,2",
                          "-f",            listPath.data(),           "-o",
                          potPath.data(),  nullptr};
    if (wxExecute(const_cast<char**>(argv), wxEXEC_SYNC) != 0)
        return false;
    return ReadCatalogue(pot, messages);
}

// The printf conversions of a text, in order ("%%" left out).
std::vector<std::string> Conversions(const std::string& text)
{
    static wxRegEx conversion("%([-+ #0]*[0-9]*(\\.[0-9]+)?(hh|h|ll|l|z|j|t|L)?[diouxXeEfgGcspn%])");
    std::vector<std::string> found;
    wxString rest = wxString::FromUTF8(text);
    while (conversion.Matches(rest))
    {
        size_t start = 0, length = 0;
        conversion.GetMatch(&start, &length);
        const wxString match = rest.Mid(start, length);
        if (match != "%%")
            found.push_back(std::string(match.utf8_str()));
        rest = rest.Mid(start + length);
    }
    return found;
}

// The blanks (and escaped line breaks or tabs) a text starts and ends with.
std::string Leading(const std::string& text)
{
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == 'n' || text[i + 1] == 't'))))
        i += text[i] == ' ' ? 1 : 2;
    return text.substr(0, i);
}

std::string Trailing(const std::string& text)
{
    size_t i = text.size();
    while (i > 0 && (text[i - 1] == ' ' || (i >= 2 && text[i - 2] == '\\' && (text[i - 1] == 'n' || text[i - 1] == 't') &&
                                            (i < 3 || text[i - 3] != '\\'))))
        i -= text[i - 1] == ' ' ? 1 : 2;
    return text.substr(i);
}

size_t Count(const std::string& text, const std::string& what)
{
    size_t count = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size()))
        ++count;
    return count;
}

// The menu accelerator after the tab ("\tCtrl+S"), empty when there is none.
std::string Accelerator(const std::string& text)
{
    const size_t tab = text.find("\\t");
    return tab == std::string::npos ? std::string() : text.substr(tab);
}

// How many mnemonics a text has: an "&" before a letter or digit ("&&" and
// a lone "&" between words are none).
size_t Mnemonics(const std::string& text)
{
    size_t count = 0;
    for (size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] != '&')
            continue;
        if (i + 1 < text.size() && text[i + 1] == '&')
        {
            ++i;
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] != ' ')
            ++count;
    }
    return count;
}
} // namespace

TEST(GermanCatalogue, TranslatesEveryMessageOfTheSources)
{
    ScratchFolder folder{"orvelle-catalogue"};
    std::vector<CatalogueEntry> messages;
    ASSERT_TRUE(ExtractSourceMessages(folder.W(), messages)) << "xgettext";
    std::vector<CatalogueEntry> catalogue;
    ASSERT_TRUE(ReadCatalogue(GermanCatalogueFile(), catalogue)) << GermanCatalogueFile();

    std::map<std::string, const CatalogueEntry*> byId;
    for (const CatalogueEntry& entry : catalogue)
        if (!entry.obsolete)
            byId[entry.id] = &entry;
    // The sources hold well over a thousand messages: a reader that finds
    // few has read nothing.
    ASSERT_GT(messages.size(), 1000u);
    for (const CatalogueEntry& message : messages)
    {
        if (message.id.empty())
            continue; // the header
        SCOPED_TRACE(message.id);
        const auto found = byId.find(message.id);
        ASSERT_NE(found, byId.end()) << "no German text for \"" << message.id << "\"";
        const CatalogueEntry& entry = *found->second;
        EXPECT_FALSE(entry.fuzzy);
        EXPECT_EQ(entry.plural, message.plural);
        ASSERT_FALSE(entry.texts.empty());
        for (const std::string& text : entry.texts)
            EXPECT_FALSE(text.empty()) << "untranslated";
    }
}

TEST(GermanCatalogue, TextsKeepTheShapeOfTheirMessages)
{
    ScratchFolder folder{"orvelle-catalogue"};
    // The build compiles the catalogue with --check: the header and the
    // formats of the marked messages are as msgfmt wants them.
    const wxString po = GermanCatalogueFile();
    const wxString mo = folder.W("de.mo");
    const wxScopedCharBuffer moPath = mo.fn_str();
    const wxScopedCharBuffer poPath = po.fn_str();
    const char* argv[] = {"msgfmt", "--check", "-o", moPath.data(), poPath.data(), nullptr};
    ASSERT_EQ(wxExecute(const_cast<char**>(argv), wxEXEC_SYNC), 0) << "msgfmt --check " << po;

    std::vector<CatalogueEntry> catalogue;
    ASSERT_TRUE(ReadCatalogue(po, catalogue)) << po;
    ASSERT_GT(catalogue.size(), 1000u);
    std::map<std::string, int> seen;
    for (const CatalogueEntry& entry : catalogue)
    {
        if (entry.id.empty())
            continue;
        SCOPED_TRACE(entry.id);
        EXPECT_FALSE(entry.obsolete);
        EXPECT_FALSE(entry.fuzzy);
        EXPECT_EQ(++seen[entry.id], 1) << "twice in the catalogue";
        ASSERT_FALSE(entry.texts.empty());
        for (size_t i = 0; i < entry.texts.size(); ++i)
        {
            const std::string& text = entry.texts[i];
            // The plural form's message is the one to compare the plural with.
            const std::string& id = i > 0 && !entry.plural.empty() ? entry.plural : entry.id;
            ASSERT_FALSE(text.empty()) << "untranslated";
            // Every message's placeholders, also those of messages the
            // program formats without marking them as formats.
            EXPECT_EQ(Conversions(text), Conversions(id)) << text;
            EXPECT_EQ(Leading(text), Leading(id)) << text;
            EXPECT_EQ(Trailing(text), Trailing(id)) << text;
            EXPECT_EQ(Count(text, "\\n"), Count(id, "\\n")) << text;
            EXPECT_EQ(Accelerator(text), Accelerator(id)) << text;
            EXPECT_EQ(Mnemonics(text), Mnemonics(id)) << text;
            // A file chooser's filter keeps its pairs of description and pattern.
            EXPECT_EQ(Count(text, "|"), Count(id, "|")) << text;
        }
    }
}
