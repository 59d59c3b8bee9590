// Local file names that come with a template or pasted objects: which stay,
// and every place of an object they are cleared from.

#include "DocTestSupport.h"
#include "document/ObjectFileRecord.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Accepts one full path only.
const LocalFileCheck FilterAcceptsOwn = [](const wxString& path) { return path == "/site/files/own.png"; };

// An object with one asset file and links of its own.
class CFilterTestObject : public CDocTestObject
{
public:
    // Links holds the object's addresses, and the filter reads and clears them through these three
    // calls. The index is cast without a check, so callers must keep it below GetURLCount().
    int GetURLCount() override { return static_cast<int>(Links.size()); }
    wxString GetURL(int index) override { return Links[static_cast<size_t>(index)]; }
    void SetURL(int index, wxString& url) override { Links[static_cast<size_t>(index)] = url; }

    std::vector<wxString> Links;
};

CEventEx FilterEvent(int action, const wxString& value)
{
    CEventEx event;
    event.Event = "onclick";
    event.Action = action;
    event.Value = value;
    return event;
}
} // namespace

TEST(LocalFileFilter, OnlyWebAddressesAndFullPathsTheCheckAcceptsStay)
{
    struct Case
    {
        const char* name;
        bool stays;
    };
    // The check compares the whole string, so a path that begins in the accepted folder and climbs
    // out with .. is refused like a foreign one. HTTPS in capitals shows that the scheme is
    // matched without regard to case.
    const Case cases[] = {
        {"", true},
        {"http://example.com/a.png", true},
        {"HTTPS://example.com/a.png", true},
        {"/site/files/own.png", true},
        {"/home/victim/.ssh/id_rsa", false},
        {"/home/victim/http://a.png", false},   // a local name holding an address
        {"own.png", false},                      // relative: the working folder decides
        {".ssh/id_rsa", false},
        {"../files/own.png", false},
        {"file:///site/files/own.png", false},  // a link is no plain name
        {"/site/files/../../home/victim/secret", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A fresh copy for each row, since a refused name is emptied in place.
        wxString name = c.name;
        // Made anew for each row, so the count below belongs to this name alone.
        LogCapture log;
        EXPECT_EQ(KeepOwnLocalFile(name, FilterAcceptsOwn), c.stays);
        EXPECT_EQ(name, c.stays ? wxString(c.name) : wxString());
        const wxArrayString warnings = log.Warnings();
        // A fatal assertion, because warnings[0] would be out of range after a refusal that logged
        // nothing.
        ASSERT_EQ(warnings.size(), c.stays ? 0u : 1u);
        if (!c.stays)
            EXPECT_TRUE(warnings[0].Contains(c.name));
    }
    // Without a check no local name stays.
    wxString own = "/site/files/own.png";
    wxLogNull quiet;
    EXPECT_FALSE(KeepOwnLocalFile(own, LocalFileCheck()));
}

TEST(LocalFileFilter, ObjectsLoseRefusedLinksAssetsBackgroundsAndEventPictures)
{
    CFilterTestObject object;
    object.Picture = "/home/victim/secret.png";
    object.BackgroundImage = "/site/files/own.png";
    object.Links = {"file:///home/victim/notes.txt", "file:///site/files/own.png", "http://example.com/",
                    "javascript:popupwnd('file://.ssh/id_rsa','x',1,1,1,1,1,1,1,1,1)", "smartlink://page00001"};
    object.Events.Add(FilterEvent(CEventEx::ActionSetImage, "/home/victim/face.png"));
    object.Events.Add(FilterEvent(CEventEx::ActionSetImage, "/site/files/own.png"));
    // The value of a style action names no file, so it has to survive although it looks like a
    // refused path.
    object.Events.Add(FilterEvent(CEventEx::ActionSetStyle, "/not/a/file"));

    LogCapture log;
    DropForeignLocalFiles(object, FilterAcceptsOwn);

    EXPECT_EQ(object.Picture, "");
    EXPECT_EQ(object.BackgroundImage, "/site/files/own.png");
    // Refused links become empty strings in their slots, so the list keeps its five entries and
    // the others their index.
    EXPECT_EQ(object.Links, (std::vector<wxString>{"", "file:///site/files/own.png", "http://example.com/", "",
                                                   "smartlink://page00001"}));
    EXPECT_EQ(object.Events[0].Value, "");
    EXPECT_EQ(object.Events[1].Value, "/site/files/own.png");
    EXPECT_EQ(object.Events[2].Value, "/not/a/file");
    // Picture, links 0 and 3 and the first event give one warning each: 1 + 2 + 1 = 4.
    EXPECT_EQ(log.Warnings().size(), 4u);
}
