/*
 * Tests services the rest of the program calls on: font scaling, the web font filter, texts for
 * internal links, toolbar art and the assertion handler. They work on the running application
 * object or on process-wide toolkit state instead of a fixture, so a test that changes a member or
 * the handler saves the old value and puts it back. Those that need a screen begin with
 * REQUIRE_DISPLAY.
 */
#include "AppTestSupport.h"

#include "app/wxZelvanArtProvider.h"
#include "dialogs/wxZelvanArtProviderIcons.h"
#include "document/ZelvanDoc.h"
#include "document/ZelvanObject.h"
#include "document/ZelvanPageItem.h"
#include "foundation/BitmapFunctions.h"
#include "support/TestSupport.h"

#include <wx/artprov.h>
#include <wx/image.h>

namespace
{
// Opens CreateBitmap to the test, so the provider is asked directly, past the toolkit's stack of
// providers and its bitmap cache.
class ArtProviderProbe : public wxZelvanArtProvider
{
public:
    wxBitmap Get(const wxString& id) { return CreateBitmap(id, wxART_OTHER, wxSize(16, 16)); }
};

// An invalid bitmap equals nothing, not even another invalid one, so a false result proves a
// difference only where both are known to be valid.
bool SamePixels(const wxBitmap& a, const wxBitmap& b)
{
    if (!a.IsOk() || !b.IsOk())
        return false;
    const wxImage x = a.ConvertToImage();
    const wxImage y = b.ConvertToImage();
    // Sizes are compared first, since memcmp takes its length from x alone: 768 colour bytes and
    // 256 alpha bytes for a 16 by 16 picture. Alpha is touched only when both images have it,
    // because GetAlpha returns null otherwise.
    return x.GetSize() == y.GetSize()
        && memcmp(x.GetData(), y.GetData(), static_cast<size_t>(x.GetWidth()) * x.GetHeight() * 3) == 0
        && x.HasAlpha() == y.HasAlpha()
        && (!x.HasAlpha() || memcmp(x.GetAlpha(), y.GetAlpha(), static_cast<size_t>(x.GetWidth()) * x.GetHeight()) == 0);
}
} // namespace

TEST(ZelvanAppServices, ScaleFontForTheScreenResolution)
{
    REQUIRE_DISPLAY();
    CZelvanApp& app = wxGetApp();
    const int saved = app.m_nScreenPPI;
    // The result is size * 96 / ppi, rounded: 10 at 72 gives 13.3, so 13, and 15 at 192 gives 7.5,
    // so 8. The sign is kept, and a resolution of zero or less leaves the size unchanged.
    const struct
    {
        int ppi;
        int size;
        int scaled;
    } cases[] = {{96, 10, 10}, {72, 10, 13}, {72, 12, 16}, {120, 10, 8}, {144, 9, 6},
                 {72, -12, -16}, {192, 15, 8}, {0, 10, 10}, {-96, 10, 10}};
    for (const auto& c : cases)
    {
        app.m_nScreenPPI = c.ppi;
        EXPECT_EQ(app.ScaleFont(c.size), c.scaled) << c.ppi << " dpi, size " << c.size;
    }
    app.m_nScreenPPI = saved;
}

TEST(ZelvanAppServices, WebSafeFonts)
{
    REQUIRE_DISPLAY();
    CZelvanApp& app = wxGetApp();
    const bool saved = app.WebSafeFonts;
    // With the filter on, the whole name has to match, in any case: "Arial " and "Arial Narrow"
    // both fail. With it off, Helvetica passes too.
    const struct
    {
        const char* face;
        bool safeOnly;
        bool offered;
    } cases[] = {{"Verdana", true, true},    {"verdana", true, true},     {"Helvetica", true, false},
                 {"Helvetica", false, true}, {"Arial ", true, false},     {"Wingdings", true, true},
                 {"Arial Narrow", true, false}, {"", true, false}};
    for (const auto& c : cases)
    {
        app.WebSafeFonts = c.safeOnly;
        EXPECT_EQ(app.IsWebSafeFont(c.face), c.offered) << '"' << c.face << "\" " << c.safeOnly;
    }
    app.WebSafeFonts = saved;
}

TEST(ZelvanAppServices, SmartLinkDescriptions)
{
    CZelvanDoc doc;
    ASSERT_TRUE(doc.OnNewDocument()); // page 0 "index"
    // The page sits below the index page and not beside it, so finding ID 3 requires a descent
    // into Items.
    auto* contact = new CZelvanPageItem;
    contact->Name = "contact";
    contact->PageID = 3;
    doc.PageItems.front()->Items.push_back(contact);

    // A page link needs both a document and a page with that number; otherwise the general text is
    // given. The anchor after "#" is ignored, a keyword is found anywhere in the text, and
    // "reload" wins over an earlier "parent". Other links come back unchanged.
    const struct
    {
        const char* link;
        bool withDoc;
        const char* text;
    } cases[] = {
        {"smartlink://page00003#form", true, "contact"},
        {"smartlink://page00003", false, "Page in this web site"},
        {"smartlink://page00099", true, "Page in this web site"},
        {"smartlink://pageabcde", true, "index"}, // read as page 0
        {"smartlink://parent", true, "Parent Page"},
        {"smartlink://child", true, "Child Page"},
        {"smartlink://next", true, "Next Page"},
        {"smartlink://previous", true, "Previous Page"},
        {"smartlink://back", true, "History.Back"},
        {"smartlink://close", true, "Close the current browser window"},
        {"go smartlink://print", true, "Print the current Page"},
        {"smartlink://parent smartlink://reload", true, "Reload Page"},
        {"http://example.com/a.html", true, "http://example.com/a.html"},
        {"mailto:me@example.com", true, "mailto:me@example.com"},
        {"javascript:popupwnd('a.html','no','no','no','yes','yes','no','0','0','300','200')", true,
         "javascript:popupwnd('a.html','no','no','no','yes','yes','no','0','0','300','200')"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetSmartLinkDescription(c.link, c.withDoc ? &doc : nullptr), c.text) << c.link;
}

TEST(ZelvanAppServices, ArtProviderIcons)
{
    REQUIRE_DISPLAY();
    ArtProviderProbe provider;
    // The sizes are taken here, where the arrays' full types are known; sizeof on the png member
    // would give the size of a pointer.
    const struct
    {
        const char* id;
        const unsigned char* png;
        unsigned long size;
    } cases[] = {
        {"wxART_FOLDER", folder_png, sizeof(folder_png)},
        {"wxART_NORMAL_FILE", item_png, sizeof(item_png)},
        {"wxART_EXECUTABLE_FILE", item_link_png, sizeof(item_link_png)},
        {"wxART_HELP_FOLDER", nopublish_png, sizeof(nopublish_png)},
        {"wxART_HELP_PAGE", nopublish_folder_png, sizeof(nopublish_folder_png)},
    };
    for (const auto& c : cases)
    {
        const wxBitmap bitmap = provider.Get(c.id);
        ASSERT_TRUE(bitmap.IsOk()) << c.id;
        EXPECT_EQ(bitmap.GetSize(), wxSize(16, 16)) << c.id;
        EXPECT_TRUE(SamePixels(bitmap, LoadFromResource(c.png, c.size))) << c.id;
    }
    // The two help icons have to differ, or the comparisons above could not tell if they were
    // swapped.
    EXPECT_FALSE(SamePixels(provider.Get("wxART_HELP_FOLDER"), provider.Get("wxART_HELP_PAGE")));
    // An invalid bitmap is how a provider declines an id, which lets the toolkit ask the next one.
    EXPECT_FALSE(provider.Get("wxART_QUESTION").IsOk());
    EXPECT_FALSE(provider.Get("wxART_FILE_OPEN").IsOk());

    // Once pushed, the toolkit hands out the program's icons.
    wxGetApp().InitToolkitServices();
    EXPECT_TRUE(SamePixels(wxArtProvider::GetBitmap("wxART_FOLDER", wxART_OTHER, wxSize(16, 16)),
                           LoadFromResource(folder_png, sizeof(folder_png))));
}

// The program's assertion handler writes a failed toolkit assertion to
// standard error and returns, so that the program carries on; a second
// assertion raised meanwhile does not loop. The test main's own handler
// (which fails the test) is put back afterwards.
TEST(ZelvanAppServices, AssertionsAreWrittenToStandardErrorAndTheProgramCarriesOn)
{
    // The current handler can only be learnt by setting another one, so it is swapped out and put
    // straight back.
    wxAssertHandler_t previous = wxSetAssertHandler(nullptr);
    wxSetAssertHandler(previous);
    CZelvanApp::InstallAssertHandler();
    testing::internal::CaptureStderr();
    // wxCHECK_RET returns from the function around it. Inside the lambda it leaves just the
    // lambda, and the test goes on.
    [] { wxCHECK_RET(1 + 1 == 3, "stored value out of range"); }();
    const int after = 7;
    wxFAIL_MSG(wxString::Format("second probe %d", after));
    const std::string written = testing::internal::GetCapturedStderr();
    // The capture has ended and the old handler is back before the checks, so a failure among them
    // is reported as usual.
    wxSetAssertHandler(previous);
    EXPECT_NE(written.find("1 + 1 == 3"), std::string::npos) << written;
    EXPECT_NE(written.find("stored value out of range"), std::string::npos) << written;
    EXPECT_NE(written.find("second probe 7"), std::string::npos) << written;
}
