#pragma once

// Shared by the feed tests: a site with a feed on a page, headlines made to
// order, the files a publish wrote, and the XML checker (xmllint --noout).

#include "objects/images/ImageTestSupport.h"

#include "document/ZelvanDoc.h"
#include "document/ZelvanPageItem.h"
#include "foundation/HeadLine.h"
#include "objects/feeds/WebRssFeed.h"

#include <wx/datetime.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>

namespace feed_test
{
// A site with the page "index" and a feed on it.
struct FeedOnPage
{
    explicit FeedOnPage(const wxRect& rect = wxRect(40, 30, 10, 10))
    {
        wxString name = "index";
        page = doc.FindPageID(doc.AddPage(name, -1));
        feed = new CWebRssFeed(rect);
        doc.Add(page, feed);
    }
    // Another page; in the folder when it is given.
    CZelvanPageItem* AddPage(const wxString& pageName, int folder = -1)
    {
        wxString name = pageName;
        return doc.FindPageID(doc.AddPage(name, folder));
    }
    CZelvanDoc doc;
    CZelvanPageItem* page = nullptr;
    CWebRssFeed* feed = nullptr; // owned by the page
};

inline CHeadLine Headline(const wxString& title, const wxString& link, const wxDateTime& date,
                          const wxString& description = wxString(), const wxString& enclosure = wxString())
{
    CHeadLine headline;
    headline.Title = title;
    headline.Link = link;
    headline.Date = date;
    headline.Description = description;
    headline.Enclosure = enclosure;
    return headline;
}

// A moment in UTC.
inline wxDateTime Utc(int day, wxDateTime::Month month, int year, int hour = 12, int minute = 0, int second = 0)
{
    wxDateTime date(day, month, year, hour, minute, second);
    return date.MakeFromTimezone(wxDateTime::UTC);
}

inline std::string ReadBytes(const wxString& path)
{
    std::ifstream in(path.ToStdString(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// A path as one single-quoted shell word.
inline std::string ShellWord(const wxString& path)
{
    std::string word = "'";
    for (const char c : std::string(path.utf8_str().data()))
        word += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return word + "'";
}

inline bool XmlLintAvailable()
{
    return std::system("command -v xmllint >/dev/null 2>&1") == 0;
}

// Empty when xmllint reads the file as well-formed XML, else what it said.
inline std::string XmlLintErrors(const wxString& path)
{
    const std::string command = "xmllint --noout " + ShellWord(path) + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return "xmllint could not be started";
    std::string output;
    char buffer[4096];
    size_t read;
    while ((read = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        output.append(buffer, read);
    const int status = pclose(pipe);
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 99;
    return code == 0 ? std::string() : "exit " + std::to_string(code) + ":\n" + output;
}

// An XPath value of the file as xmllint gives it.
inline std::string XmlLintXPath(const wxString& path, const std::string& xpath)
{
    const std::string command = "xmllint --xpath " + ShellWord(xpath) + " " + ShellWord(path) + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return std::string();
    std::string output;
    char buffer[4096];
    size_t read;
    while ((read = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        output.append(buffer, read);
    pclose(pipe);
    while (!output.empty() && output.back() == '\n')
        output.pop_back();
    return output;
}
} // namespace feed_test
