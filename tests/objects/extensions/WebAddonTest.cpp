// The extension object: reading its package and descriptor, its record and
// copies, its size limit and design picture, its tool, and the manual that
// Help opens for it.
#include "mainframe/MainFrameFixture.h"
#include "support/RecordArchive.h"
#include "support/TestSupport.h"

#include "app/ZelvanApp.h"
#include "document/DocumentHost.h"
#include "document/ObjectKindRegistry.h"
#include "objects/extensions/PackageBytes.h"
#include "editor/ZelvanView.h"
#include "objects/extensions/WebAddon.h"
#include "support/LogCapture.h"
#include "support/ScratchEnvironment.h"

#include <wx/base64.h>
#include <wx/dcmemory.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace web_addon_test
{
using ArchiveBytes::ItemBytes;

// The qualified call skips virtual dispatch, so storing this wrapper yields just the base class's
// part of the record. The record test uses those bytes as a prefix and appends the add-on's own
// items by hand. It holds a reference, so the object must outlive it.
struct AddonBaseRecord
{
    CZelvanObject& object;
    bool Serialize(wxSerialize& archive) { return object.CZelvanObject::Serialize(archive); }
};

// A 16 x 16 red picture as the descriptor's IMAGE holds it: base64 broken
// over lines, with characters outside the alphabet in between.
std::string ImageText()
{
    const std::string png = IconPng(255, 0, 0);
    std::string text = wxBase64Encode(png.data(), png.size()).ToStdString();
    // The later offset goes in first. The "*" at 8 then pushes the line break on to 21, and
    // neither insertion falls inside the other.
    text.insert(20, "\r\n");
    text.insert(8, "*");
    return text;
}

// Both arguments are pasted in as they stand, so callers supply the quotes and any escaping. Empty
// attributes give "<object ></object>", a descriptor that sets nothing.
std::string Descriptor(const std::string& attributes, const std::string& children = "")
{
    return "<object " + attributes + ">" + children + "</object>";
}

// Packs the descriptor as "object.xmx" beside a small "info.xml". Tests that need a package
// without a descriptor, or with a bad entry name, build the zip themselves.
std::string AddonPackage(const std::string& descriptor)
{
    return ZipBytes().Add("info.xml", "<x title=\"T\"></x>").Add("object.xmx", descriptor).Package();
}

// A host that names the package of each extension tool.
class ExtensionToolHost : public CDocumentHost
{
public:
    wxString GetExtensionPackage(int toolId) override
    {
        // Any other tool id gets an empty string, which the tool test uses as the case of a tool
        // that names no package.
        return toolId == FirstExtensionToolID ? m_package : wxString();
    }
    // Counts just the calls that ask for a rebuild; a plain refresh leaves the counter alone.
    void RefreshInspector(bool rebuild) override { m_refreshed += rebuild ? 1 : 0; }
    wxString m_package;
    int m_refreshed = 0;
};

// Gives each test its own extensions folder. The home member is constructed with the fixture, so
// it exists before SetUp asks where that folder is.
class WebAddonTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Image handlers belong to the whole process, not to one test. The PNG handler stands for
        // the full set, so a later test does not register them again.
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
            wxInitAllImageHandlers();
        m_extensions = CZelvanApp::GetExtensionsFolder();
        // With the full flag, missing parent folders are made too, and a folder that already
        // exists is no error.
        wxFileName::Mkdir(m_extensions, 0700, wxPATH_MKDIR_FULL);
    }
    // Returns the full path of the written file. Putting the same name again replaces the package,
    // which the clone test relies on.
    wxString Put(const wxString& name, const std::string& bytes)
    {
        const wxString path = m_extensions + "/" + name;
        WriteBytes(path.ToStdString(), bytes);
        return path;
    }

    TemporaryHome m_home;
    wxString m_extensions;
};

TEST_F(WebAddonTest, NewObjectAndItsKind)
{
    CWebAddon addon(wxRect(1, 2, 3, 4));
    EXPECT_FALSE(addon.m_initialized);
    EXPECT_EQ(addon.m_minWidth, 10);
    EXPECT_EQ(addon.m_minHeight, 10);
    EXPECT_TRUE(addon.m_useDiv);
    EXPECT_TRUE(addon.UseDIV());
    EXPECT_EQ(addon.m_renderMethod, 0);
    EXPECT_EQ(addon.m_rowIndex, -1);
    EXPECT_EQ(addon.HorizontalAlign, 0);
    EXPECT_EQ(addon.VerticalAlign, 0);
    EXPECT_TRUE(addon.HideOpacity);
    EXPECT_EQ(addon.GetName(), "Extension");
    EXPECT_EQ(addon.GetImageIndex(), 36);
    EXPECT_FALSE(addon.IncludePngFix());
    EXPECT_EQ(addon.GetBkColor(), "");
    EXPECT_EQ(addon.GetBkImage(), "");
    EXPECT_EQ(addon.GetHTMLCode(false), "");
    const CObjectKind* kind = CObjectKindRegistry::Get().FindByClassName("CWebAddon");
    ASSERT_NE(kind, nullptr);
    EXPECT_EQ(kind->TypeName, "Extension");
    // Both ends of the id range and one id inside it must lead to the very same kind object, since
    // the comparison is of pointers.
    for (int toolId : {FirstExtensionToolID, FirstExtensionToolID + 1, LastExtensionToolID})
        EXPECT_EQ(CObjectKindRegistry::Get().FindByToolID(toolId), kind) << toolId;
}

TEST_F(WebAddonTest, InitializeReadsTheDescriptorFromTheExtensionsFolder)
{
    Put("slider.xmz",
        AddonPackage(Descriptor("minwidth=\"120px\" minheight=\"80\" usediv=\"1\" rendermethod=\"1\" "
                                "text=\"Slide show\"",
                                "<IMAGE>" + ImageText() + "</IMAGE><HTML_BODY>x</HTML_BODY>")));
    CZelvanView view;
    CWebAddon addon(wxRect(5, 6, 20, 20));
    addon.View = &view;
    // Saved on another machine: only the file name counts.
    ASSERT_TRUE(addon.Initialize("C:\\Users\\someone\\extensions\\slider.xmz", false));
    EXPECT_TRUE(addon.m_initialized);
    // The stored path is rebuilt from the extensions folder and the part after the last separator,
    // and a backslash counts as a separator here on any platform.
    EXPECT_EQ(addon.m_packagePath, m_extensions + "/slider.xmz");
    // The descriptor says "120px": the number is read and the unit after it is ignored.
    EXPECT_EQ(addon.m_minWidth, 120);
    EXPECT_EQ(addon.m_minHeight, 80);
    EXPECT_TRUE(addon.m_useDiv);
    EXPECT_EQ(addon.m_renderMethod, 1);
    EXPECT_EQ(addon.m_text, "Slide show");
    ASSERT_TRUE(addon.m_icon.IsOk());
    EXPECT_EQ(addon.m_icon.GetWidth(), 16);
    // The package spells the tag HTML_BODY, so finding it in lower case shows that case does not
    // matter on this path.
    EXPECT_NE(addon.m_descriptor.FindElement(&addon.m_descriptor.m_root, "html_body"), nullptr);
    // The minimum size applies at once, and publishing copies again.
    EXPECT_EQ(addon.Rect, wxRect(5, 6, 120, 80));
    EXPECT_TRUE(addon.AssetsModified);

    // "usediv" is on only for "1"; absent sizes mean no minimum.
    Put("plain.xmz", AddonPackage(Descriptor("usediv=\"yes\" rendermethod=\"x\"")));
    // This object has no view, and Initialize must work all the same.
    CWebAddon plain(wxRect(0, 0, 3, 4));
    ASSERT_TRUE(plain.Initialize(m_extensions + "/plain.xmz", false));
    EXPECT_FALSE(plain.m_useDiv);
    // A descriptor that is present replaces the constructor's defaults even where it says nothing:
    // the width goes from 10 to 0, and the text becomes empty rather than the file name. A render
    // method that is no number reads as 0.
    EXPECT_EQ(plain.m_minWidth, 0);
    EXPECT_EQ(plain.m_renderMethod, 0);
    EXPECT_EQ(plain.m_text, "");

    // Without a descriptor the object keeps its defaults but is ready.
    Put("none.xmz", ZipBytes().Add("info.xml", "<x></x>").Package());
    CWebAddon none;
    // The package itself could be read, so the result is true. The label falls back to the file
    // name, unlike the empty text of a descriptor that lacks one.
    EXPECT_TRUE(none.Initialize("none.xmz", false));
    EXPECT_EQ(none.m_text, "none.xmz");
    EXPECT_EQ(none.m_minWidth, 10);
    EXPECT_TRUE(none.m_useDiv);
}

TEST_F(WebAddonTest, MissingOrUnsafePackagesAreNotRead)
{
    ScratchFolder outside;
    WriteBytes((outside / "evil.xmz").string(), AddonPackage(Descriptor("minwidth=\"500\"")));
    const struct
    {
        const char* path;
        const char* text;
        // True where the path yields no usable file name ("..", or nothing after the last
        // separator). The old path then stays; otherwise it becomes that name in the extensions
        // folder, even if no such file exists.
        bool keepsStoredPath;
    } cases[] = {
        {"/elsewhere/missing.xmz", "missing.xmz", false},
        {"..", "..", true},
        {"folder/", "", true},
        {"C:\\..", "..", true},
    };
    for (const auto& c : cases)
    {
        CWebAddon addon;
        addon.m_packagePath = "stored";
        EXPECT_FALSE(addon.Initialize(c.path, false)) << c.path;
        // The flag says that reading was tried, not that it succeeded: it is set although
        // Initialize returned false.
        EXPECT_TRUE(addon.m_initialized) << c.path;
        EXPECT_EQ(addon.m_text, c.text) << c.path;
        EXPECT_EQ(addon.m_packagePath, c.keepsStoredPath ? wxString("stored") : m_extensions + "/missing.xmz")
            << c.path;
        EXPECT_EQ(addon.m_minWidth, 10) << c.path;
    }
    // A package whose entries climb out of the folder is refused whole.
    Put("climb.xmz", ZipBytes().Add("../object.xmx", Descriptor("minwidth=\"500\"")).Package());
    CWebAddon climbing;
    // The result is true, as for a package without a descriptor. The width of 10 instead of 500 is
    // what shows that nothing was taken from the entry.
    EXPECT_TRUE(climbing.Initialize("climb.xmz", false));
    EXPECT_EQ(climbing.m_minWidth, 10);
}

TEST_F(WebAddonTest, LookupIgnoresCaseAndTakesTheFirstInMapOrder)
{
    CWebAddon addon;
    wxString value = "untouched";
    // A failed lookup must leave the caller's string as it was, so a default can be put there
    // beforehand.
    EXPECT_FALSE(addon.LookupVariable("$COLOR$", value));
    EXPECT_EQ(value, "untouched");
    addon.m_variables["$color$"] = "lower";
    addon.m_variables["$COLOR$"] = "upper";
    addon.m_variables["$Other$"] = "o";
    ASSERT_TRUE(addon.LookupVariable("$Color$", value));
    // Two keys differ only in case and both match. Comparing with the map's first entry, not with
    // a fixed word, keeps the check true to whatever order the map uses.
    EXPECT_EQ(value, addon.m_variables.begin()->second);
    ASSERT_TRUE(addon.LookupVariable("$OTHER$", value));
    EXPECT_EQ(value, "o");
}

TEST_F(WebAddonTest, RecordHoldsThePackageAndTheValues)
{
    Put("slider.xmz", AddonPackage(Descriptor("minwidth=\"50\" minheight=\"40\"")));
    CWebAddon addon(wxRect(1, 2, 60, 50));
    addon.Name = "Extension1";
    addon.m_packagePath = m_extensions + "/slider.xmz";
    addon.m_variables["$A$"] = "one";
    // The "|" inside the value must survive: keys and values are stored as separate strings, not
    // joined by a separator.
    addon.m_variables["$B$"] = "two|three";
    AddonBaseRecord base{addon};
    const ArchiveBytes::Bytes head = StoreRecord(base);
    // The layout is the base part, the package path, the number of values, then each key followed
    // by its value in map order. Changing this order would break the reading of saved records.
    ArchiveBytes::Bytes expected = head;
    ArchiveBytes::Append(expected,
                         ItemBytes().Str(m_extensions + "/slider.xmz").Int(2).Str("$A$").Str("one").Str("$B$").Str(
                             "two|three").Get());
    EXPECT_EQ(StoreRecord(addon), expected);

    CWebAddon back;
    ASSERT_TRUE(LoadRecord(expected, back));
    EXPECT_EQ(back.m_variables, addon.m_variables);
    EXPECT_EQ(back.m_packagePath, m_extensions + "/slider.xmz");
    // Reading read the package.
    EXPECT_TRUE(back.m_initialized);
    // The add-on's part of the record holds no sizes, so 50 can only have come from the descriptor
    // on disk.
    EXPECT_EQ(back.m_minWidth, 50);

    // A record of another user's folder finds the package here; a missing
    // package keeps the values and the path as placed in this folder.
    ArchiveBytes::Bytes moved = head;
    ArchiveBytes::Append(moved, ItemBytes().Str("/home/other/.Orvelle/extensions/gone.xmz").Int(1).Str("$A$").Str(
                                    "kept").Get());
    CWebAddon gone;
    ASSERT_TRUE(LoadRecord(moved, gone));
    EXPECT_EQ(gone.m_packagePath, m_extensions + "/gone.xmz");
    EXPECT_EQ(gone.m_text, "gone.xmz");
    EXPECT_EQ(gone.m_variables.at("$A$"), "kept");
    EXPECT_EQ(gone.m_minWidth, 10);

    // Crafted tails: cut short, a count beyond what follows, a negative
    // count, a count of the wrong item kind.
    LogCapture quiet;
    for (const ArchiveBytes::Bytes& tail :
         {ItemBytes().Str("p").Get(), ItemBytes().Str("p").Int(0x7FFFFFFF).Get(), ItemBytes().Str("p").Int(-1).Get(),
          ItemBytes().Str("p").Int(2).Str("$A$").Str("1").Get(), ItemBytes().Str("p").Str("1").Get()})
    {
        // Append changes its first argument, so each tail starts from a fresh copy of the valid
        // head. A failed load is then due to the tail alone. In the fourth tail, for example, a
        // count of 2 needs four strings and two follow.
        ArchiveBytes::Bytes bytes = head;
        ArchiveBytes::Append(bytes, tail);
        CWebAddon crafted;
        EXPECT_FALSE(LoadRecord(bytes, crafted)) << tail.size();
    }
}

TEST_F(WebAddonTest, CloneReadsThePackageAgainAndKeepsTheValues)
{
    Put("slider.xmz", AddonPackage(Descriptor("minwidth=\"50\" text=\"Slider\"")));
    CWebAddon addon(wxRect(3, 4, 60, 70));
    // Reading before the file is replaced fixes "Slider" and 50 in the source. A clone that merely
    // copied fields would show those instead of "Slider 2" and 90.
    ASSERT_TRUE(addon.Initialize("slider.xmz", false));
    addon.m_variables["$A$"] = "one";
    addon.ObjectID = 42;
    addon.Name = "Extension7";
    addon.Locked = true;
    // The package changes on disk: the copy reads the new one.
    Put("slider.xmz", AddonPackage(Descriptor("minwidth=\"90\" text=\"Slider 2\"")));
    std::unique_ptr<CZelvanObject> copy(addon.Clone(nullptr, nullptr));
    CWebAddon* clone = wxDynamicCast(copy.get(), CWebAddon);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->m_variables, addon.m_variables);
    EXPECT_EQ(clone->m_packagePath, addon.m_packagePath);
    EXPECT_EQ(clone->m_text, "Slider 2");
    EXPECT_EQ(clone->m_minWidth, 90);
    EXPECT_EQ(clone->ObjectID, 42);
    EXPECT_EQ(clone->Name, "Extension7");
    EXPECT_TRUE(clone->Locked);
    EXPECT_TRUE(clone->m_html.empty());
    // Cloning must not read the package again into the source object.
    EXPECT_EQ(addon.m_text, "Slider");
}

TEST_F(WebAddonTest, DesignPictureIsALabelledBoxOrThePackagePicture)
{
    REQUIRE_DISPLAY();
    Put("boxed.xmz", AddonPackage(Descriptor("text=\"Box\"")));
    Put("pictured.xmz", AddonPackage(Descriptor("rendermethod=\"1\"", "<IMAGE>" + ImageText() + "</IMAGE>")));
    Put("empty.xmz", AddonPackage(Descriptor("rendermethod=\"1\"")));
    // Blue appears in neither the box nor the picture, so a pixel that is still blue was not
    // painted.
    const wxColour Page(0, 0, 255);
    const struct
    {
        // The three packages cover the ways to draw: render method 0 gives the labelled box, 1
        // with an IMAGE gives the picture, and 1 without one leaves the page as it was.
        const char* package;
        wxColour border;   // at the box's corner
        wxColour inside;   // inside the box, away from the label and picture
        wxColour picture;  // at (3, 3) inside the box
    } cases[] = {
        {"boxed.xmz", wxColour(128, 128, 128), wxColour(255, 255, 255), wxColour(255, 255, 255)},
        {"pictured.xmz", wxColour(255, 0, 0), Page, wxColour(255, 0, 0)},
        {"empty.xmz", Page, Page, Page},
    };
    for (const auto& c : cases)
    {
        // Covers x 10 to 69 and y 10 to 49. The descriptors name no minimum size, so Initialize
        // leaves this rectangle as it is.
        CWebAddon addon(wxRect(10, 10, 60, 40));
        ASSERT_TRUE(addon.Initialize(c.package, false)) << c.package;
        wxBitmap bitmap(100, 80, 24);
        wxMemoryDC dc(bitmap);
        dc.SetBackground(wxBrush(Page));
        dc.Clear();
        addon.Draw(&dc);
        // The bitmap has to be released from the device context before its pixels are read.
        dc.SelectObject(wxNullBitmap);
        const wxImage image = bitmap.ConvertToImage();
        // Within a little of the colour: the grey line may be smoothed.
        const auto near = [&image](int x, int y, const wxColour& colour) {
            // Allows 12 steps in each channel, so a grey of 128 passes from 116 to 140. The
            // subtraction is done in int, so a darker pixel gives a negative difference rather
            // than wrapping round.
            return std::abs(image.GetRed(x, y) - colour.Red()) <= 12 &&
                   std::abs(image.GetGreen(x, y) - colour.Green()) <= 12 &&
                   std::abs(image.GetBlue(x, y) - colour.Blue()) <= 12;
        };
        EXPECT_TRUE(near(10, 10, c.border)) << c.package;
        // Three pixels in from the far corner at (69, 49), and well beyond the 16 x 16 picture,
        // which ends at (25, 25).
        EXPECT_TRUE(near(66, 46, c.inside)) << c.package;
        EXPECT_TRUE(near(13, 13, c.picture)) << c.package;
        // Nothing is drawn outside the object.
        EXPECT_TRUE(near(75, 30, Page)) << c.package;
        EXPECT_TRUE(near(5, 5, Page)) << c.package;
    }
}

TEST_F(WebAddonTest, ToolPlacesAnObjectThatReadsItsPackageOnFirstUse)
{
    Put("slider.xmz", AddonPackage(Descriptor("minwidth=\"70\" minheight=\"30\"")));
    ExtensionToolHost host;
    // The host is a local object behind a global pointer, so the pointer is reset at the end of
    // the test, before the host goes.
    SetDocumentHost(&host);
    host.m_package = m_extensions + "/slider.xmz";
    const CObjectKindRegistry& registry = CObjectKindRegistry::Get();
    const CObjectKind::Tool* tool = registry.FindTool(FirstExtensionToolID);
    ASSERT_NE(tool, nullptr);
    ASSERT_NE(tool->FirstUse, nullptr);

    std::unique_ptr<CZelvanObject> placed(registry.CreateObjectForTool(FirstExtensionToolID, wxRect(1, 1, 5, 5)));
    ASSERT_NE(wxDynamicCast(placed.get(), CWebAddon), nullptr);
    CZelvanView view;
    placed->View = &view;
    // Creating the object does not size it by its package. FirstUse asks the host for the tool's
    // package and reads it; a false result tells the caller not to keep the object.
    EXPECT_TRUE(tool->FirstUse(placed.get(), nullptr));
    EXPECT_EQ(placed->Rect, wxRect(1, 1, 70, 30));
    // One successful first use asks for one rebuild of the inspector.
    EXPECT_EQ(host.m_refreshed, 1);

    // A tool whose package is gone, or that names none, takes the object back.
    host.m_package = m_extensions + "/gone.xmz";
    std::unique_ptr<CZelvanObject> missing(registry.CreateObjectForTool(FirstExtensionToolID, wxRect(1, 1, 5, 5)));
    EXPECT_FALSE(tool->FirstUse(missing.get(), nullptr));
    std::unique_ptr<CZelvanObject> unnamed(
        registry.CreateObjectForTool(FirstExtensionToolID + 1, wxRect(1, 1, 5, 5)));
    // The host answers this id with an empty name, so there is no package to read.
    EXPECT_FALSE(registry.FindTool(FirstExtensionToolID + 1)->FirstUse(unnamed.get(), nullptr));
    SetDocumentHost(nullptr);
}

TEST_F(WebAddonTest, APlacedObjectPublishesItsValues)
{
    REQUIRE_DISPLAY();
    Put("slider.xmz", AddonPackage(Descriptor("usediv=\"1\"", "<HTML_BODY>$MARKUP$</HTML_BODY><PROPERTIES><CATEGORY>"
                                                              "<PROPERTY variable=\"$MARKUP$\" type=\"2\"/>"
                                                              "</CATEGORY></PROPERTIES>")));
    CZelvanDoc doc;
    wxString name = "index";
    CZelvanPageItem* item = doc.FindPageID(doc.AddPage(name, -1));
    CWebAddon* addon = new CWebAddon(wxRect(10, 10, 100, 50));
    doc.Add(item, addon);
    ASSERT_TRUE(addon->Initialize("slider.xmz", false));
    // The key carries both dollar signs, just as the template and the PROPERTY's variable
    // attribute spell it.
    addon->m_variables["$MARKUP$"] = "<b>value</b>";
    ScratchFolder out;
    wxString folder = out.W();
    EXPECT_TRUE(doc.GeneratePage(nullptr, item, false, 0, folder, false, nullptr));
    const std::string page = ReadFile(out / "index.html");
    EXPECT_NE(page.find("</html>"), std::string::npos);
    // Searching without the dollar signs also catches a token that was only partly replaced.
    EXPECT_EQ(page.find("MARKUP"), std::string::npos);
    // A text row's value is text, not markup.
    EXPECT_NE(page.find("&lt;b&gt;value&lt;/b&gt;"), std::string::npos);
    EXPECT_EQ(page.find("<b>value</b>"), std::string::npos);
    doc.Modify(false);
}

// Gives the help test a suite of its own: it needs a real main frame, and googletest does not
// allow two fixture classes under one suite name.
class WebAddonHelpTest : public MainFrameTest
{
};

TEST_F(WebAddonHelpTest, HelpOpensTheManualOfASelectedExtensionObject)
{
    REQUIRE_DISPLAY();
    CMainFrame* frame = OpenFrame();
    const wxString extensions = CZelvanApp::GetExtensionsFolder();
    wxFileName::Mkdir(extensions, 0700, wxPATH_MKDIR_FULL);
    WriteBytes((extensions + "/slider.xmz").ToStdString(), AddonPackage(Descriptor("")));
    // The manual is found by its name: the package's own, with "pdf" as the extension, in the same
    // folder. The plain package gets none, so it shows the fallback.
    WriteBytes((extensions + "/slider.pdf").ToStdString(), "%PDF");
    WriteBytes((extensions + "/plain.xmz").ToStdString(), AddonPackage(Descriptor("")));
    // Taken before anything is selected, this is the path that the fallback cases must return.
    const wxString programManual = frame->GetManualPath();
    // The frame names the package of each extension tool for the object.
    frame->InstallExtension(extensions + "/slider.xmz");
    EXPECT_EQ(frame->GetExtensionPackage(FirstExtensionToolID), extensions + "/slider.xmz");
    EXPECT_EQ(frame->GetExtensionPackage(FirstExtensionToolID + 1), "");

    ShownSite site(frame);
    CWebAddon* withManual = new CWebAddon(wxRect(0, 0, 50, 50));
    site.Add(withManual, "Extension1");
    ASSERT_TRUE(withManual->Initialize("slider.xmz", false));
    CWebAddon* without = new CWebAddon(wxRect(60, 0, 50, 50));
    site.Add(without, "Extension2");
    ASSERT_TRUE(without->Initialize("plain.xmz", false));
    CWebAddon* unsafe = new CWebAddon(wxRect(120, 0, 50, 50));
    site.Add(unsafe, "Extension3");
    // Set directly, without Initialize, because Initialize would not store such a path. Its last
    // part is "..", so no manual may be looked up from it, although "slider" appears in the
    // middle.
    unsafe->m_packagePath = "../../slider.xmz/..";

    const struct
    {
        // Null stands for an empty selection.
        CZelvanObject* selected;
        wxString manual;
    } cases[] = {
        {withManual, extensions + "/slider.pdf"},
        {without, programManual},
        {unsafe, programManual},
        {nullptr, programManual},
    };
    for (const auto& c : cases)
    {
        // Starting from an empty selection keeps a case from seeing the object that the case
        // before it selected.
        site.view->m_selection.Clear();
        if (c.selected)
            site.view->m_selection.Append(c.selected);
        EXPECT_EQ(frame->GetManualPath(), c.manual);
    }
    site.view->m_selection.Clear();
}
} // namespace web_addon_test
