// The model reads the program's settings only through CDocumentSettings:
// what is filled in there counts, and unset it keeps its own defaults.

#include "document/DocumentSettings.h"
#include "document/ZelvanDoc.h"
#include "document/ZelvanObject.h"
#include "document/ZelvanPageItem.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace
{
// Every setting the model reads, saved, cleared and put back.
class DocumentSettingsScope
{
public:
    // The initialiser takes the snapshot before the body clears the hooks. The other way round,
    // the destructor would put back empty hooks and the program's own would be lost for later
    // tests.
    DocumentSettingsScope() : m_saved(Snapshot()) { Clear(); }
    ~DocumentSettingsScope() { Restore(m_saved); }

private:
    struct Hooks
    {
        decltype(CDocumentSettings::UsePageName) usePageName;
        decltype(CDocumentSettings::ImagesPrefix) imagesPrefix;
        decltype(CDocumentSettings::PublishSubFolder) publishSubFolder;
    };
    static Hooks Snapshot()
    {
        // The values fill Hooks by position, so their order has to match its member declarations.
        return {CDocumentSettings::UsePageName, CDocumentSettings::ImagesPrefix, CDocumentSettings::PublishSubFolder};
    }
    static void Restore(const Hooks& hooks)
    {
        CDocumentSettings::UsePageName = hooks.usePageName;
        CDocumentSettings::ImagesPrefix = hooks.imagesPrefix;
        CDocumentSettings::PublishSubFolder = hooks.publishSubFolder;
    }
    // Hooks{} value-initialises the three members, which leaves the settings unset and the model
    // on its own defaults.
    static void Clear() { Restore(Hooks{}); }

    Hooks m_saved;
};

CZelvanPageItem* SettingsTestPage(CZelvanDoc& doc, const wxString& name)
{
    wxString pageName = name;
    return doc.FindPageID(doc.AddPage(pageName, -1));
}

// The hooks below capture nothing and read these globals when called, so a test can change a value
// without installing the hook again.
wxString g_settingsTestPrefix;
wxString g_settingsTestSubFolder;

TEST(DocumentSettingsTest, ImageNamesFollowTheFilledInSettingsElseTheDefault)
{
    REQUIRE_DISPLAY();
    DocumentSettingsScope scope;
    CZelvanDoc doc;
    CZelvanPageItem* about = SettingsTestPage(doc, "about");

    wxString name = "img0007.png";
    EXPECT_EQ(doc.GetPreferredImageName(about, name), "img0007.png");

    CDocumentSettings::ImagesPrefix = [] { return g_settingsTestPrefix; };
    g_settingsTestPrefix = "pic";
    // The name is set afresh before each call, so nothing a call does to its argument can carry
    // into the next check.
    name = "img0007.png";
    EXPECT_EQ(doc.GetPreferredImageName(about, name), "pic0007.png");

    CDocumentSettings::UsePageName = [] { return true; };
    name = "img0007.png";
    // The prefix hook still answers "pic" here, so this also shows that the page name wins over
    // the prefix: "img" gives way to "about_" and 0007.png stays.
    EXPECT_EQ(doc.GetPreferredImageName(about, name), "about_0007.png");
}

// The folder comes from the program's settings, which the user edits: only
// one plain folder name is taken.
TEST(DocumentSettingsTest, PublishSubFolderIsOnePlainNameElseNone)
{
    DocumentSettingsScope scope;
    EXPECT_EQ(CZelvanObject::GetSafePublishSubFolder("a.pdf"), "");

    CDocumentSettings::PublishSubFolder = [](const wxString&) { return g_settingsTestSubFolder; };
    const struct
    {
        const char* folder;
        const char* expected;
    } cases[] = {
        {"docs", "docs"}, {"", ""}, {"..", ""}, {"../up", ""}, {"a/b", ""}, {"/etc", ""},
    };
    // One installed hook serves the whole table, as it reads the global that each turn sets.
    for (const auto& c : cases)
    {
        g_settingsTestSubFolder = c.folder;
        EXPECT_EQ(CZelvanObject::GetSafePublishSubFolder("a.pdf"), c.expected) << c.folder;
    }
}
} // namespace
