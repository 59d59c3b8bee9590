#pragma once

// Shared by the news viewer tests: a site with a viewer on a page, hostile
// texts, and small runners of node and php over generated text.

#include "objects/feeds/RssFeedTestSupport.h"
#include "support/ChildProcess.h"

#include "objects/feeds/WebNewsViewer.h"

#include <wx/ffile.h>

#include <string>
#include <vector>

namespace news_test
{
// A site with the page "index" and a news viewer on it.
struct ViewerOnPage
{
    explicit ViewerOnPage(const wxRect& rect = wxRect(40, 30, 300, 200))
    {
        wxString name = "index";
        page = doc.FindPageID(doc.AddPage(name, -1));
        viewer = new CWebNewsViewer(rect);
        doc.Add(page, viewer);
    }
    CZelvanDoc doc;
    CZelvanPageItem* page = nullptr;
    CWebNewsViewer* viewer = nullptr; // owned by the page
};

// Texts that end strings, scripts and PHP blocks when written unescaped.
inline const std::vector<wxString>& HostileTexts()
{
    static const std::vector<wxString> texts = {
        "it's", "say \"hi\"", "back\\slash\\", "{$_SERVER['x']}${x}", "line\r\nbreak", "</script><b>x</b>",
        "?><?php echo 1; ?>", wxString::FromUTF8("caf\xC3\xA9 \xF0\x9F\x98\x80")};
    return texts;
}

inline bool WriteText(const wxString& path, const std::string& text)
{
    wxFFile file(path, "wb");
    return file.IsOpened() && file.Write(text.data(), text.size()) == text.size() && file.Close();
}

inline std::string Utf8(const wxString& text)
{
    return std::string(text.utf8_str().data());
}

// The loopback address that the tests' own feed servers listen on.
inline const char* TrustedFeedHost()
{
    return "127.0.0.2";
}

// The feed proxy refuses every loopback address, the tests' feed servers'
// too: the written proxy is told to take the one of TrustedFeedHost() as
// public, and judges every other address as it stands. False when the proxy
// has no such check.
inline bool TrustFeedServer(const wxString& proxyPath)
{
    wxFFile in(proxyPath, "rb");
    wxString text;
    if (!in.IsOpened() || !in.ReadAll(&text, wxConvUTF8))
        return false;
    in.Close();
    const wxString check = "   function feed_public_address($ip)\r\n   {\r\n";
    if (text.Find(check) == wxNOT_FOUND)
        return false;
    text.Replace(check, check + "      if ($ip === '" + TrustedFeedHost() + "')\r\n         return true;\r\n", false);
    return WriteText(proxyPath, Utf8(text));
}
} // namespace news_test
