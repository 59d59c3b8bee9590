// One page holding an object of every registered kind, drawn on the canvas
// and published once, then opened in headless Chromium: every object's
// element has the object's rectangle, and every kind looks on the canvas as
// the browser shows it, but for the few kinds whose design-time drawing
// differs on purpose (listed below with the reason). Some kinds are also
// checked in further set-ups (listed below).

#include "editor/EditorTestSite.h"
#include "objects/images/ImageTestSupport.h"
#include "support/BrowserPageShot.h"
#include "support/ChildProcess.h"
#include "support/FileDialogChoice.h"
#include "support/HeadlessBrowser.h"
#include "support/PixelProbe.h"

#include "document/ObjectKindRegistry.h"
#include "objects/forms/WebCombobox.h"
#include "objects/feeds/WebNewsViewer.h"
#include "objects/forms/WebEditbox.h"
#include "objects/images/WebImage.h"
#include "objects/media/WebPhotoAlbum.h"
#include "foundation/Border.h"
#include "objects/containers/WebContentPlaceHolder.h"
#include "objects/containers/WebInlineFrame.h"
#include "objects/menus/WebCssMenu.h"
#include "objects/text/WebText.h"
#include "objects/text/WebTable.h"
#include "objects/text/WebTableCell.h"

#include <wx/dcmemory.h>
#include <wx/ffile.h>
#include <wx/filedlg.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace
{
// Kinds whose canvas picture differs from the browser's on purpose. The
// element's box is still checked unless box is false.
struct DesignOnly
{
    const char* className;
    int toolId;  // 0: every tool of the class
    bool box;    // whether the published element still has the rectangle
    const char* reason;
};

const DesignOnly g_designOnly[] = {
    {"CWebJavaScript", 0, false, "a script has no element: the canvas marks its place"},
    {"CWebBookmark", 0, true, "an anchor shows nothing: the canvas marks its place"},
    {"CWebFilePublisher", 0, false, "a file publisher copies files into the site and writes no element"},
    {"CWebHtml", 0, true, "a snippet with no markup yet shows nothing: the canvas marks its place"},
    {"CWebContentPlaceHolder", 0, true, "the content comes from the pages that use the master: marked on the canvas"},
    {"CWebEmbeddedPage", 0, true, "no master page picked yet: the canvas marks its place"},
    {"CWebLayer", 0, true, "an empty layer shows nothing: the canvas outlines it"},
    {"CWebForm", 0, true, "a form shows nothing of its own: the canvas outlines it"},
    {"CWebInlineFrame", 0, true, "the frame's page is not loaded at design time"},
    {"CWebYouTube", 0, true, "the video comes from the provider, which the test never reaches"},
    {"CWebFlash", 0, true, "no current browser runs the plug-in: the page shows an empty box, the canvas marks it"},
    {"CWebAudioVideo", 0, true, "the Flash player: no current browser runs the plug-in, the canvas marks its place"},
    {"CWebMarquee", 0, true, "the browser moves the text through the box"},
    {"CWebSlideShow", 0, true, "the browser moves on through the pictures while the page runs"},
    {"CWebRecaptcha", 0, true, "the widget comes from the provider, which the test never reaches"},
    {"CWebNewsViewer", 0, true, "the feed is fetched by the page's script, which a file page may not do"},
};

// Kinds whose canvas picture is let differ more than the others, with the
// reason. A fault still to be mended says "fault:".
struct Tolerated
{
    const char* className;
    double share;
    const char* reason;
};

const Tolerated g_tolerated[] = {
    {"CWebPhotoAlbum", 0.04, "the frame's scroll bars: the browser's arrows and round thumb ends are its own"},
};

// Further objects of some kinds, each set up to show what the kind's first
// object does not; each is held to the usual limit.
struct KindVariant
{
    const char* className;
    const char* what;
    wxSize size;  // 0 by 0: the cell's size
    void (*setUp)(CZelvanObject& object);
};

const KindVariant g_kindVariants[] = {
    {"CWebCombobox", "a drop-down list showing its first choice", wxSize(160, 22),
     [](CZelvanObject& object) {
         auto& list = static_cast<CWebCombobox&>(object);
         list.items.Add("First choice");
         list.items.Add("Second choice");
     }},
    {"CWebCombobox", "a tall drop-down list showing its first choice", wxSize(0, 0),
     [](CZelvanObject& object) { static_cast<CWebCombobox&>(object).items.Add("Apples and pears"); }},
    {"CWebCombobox", "a list box whose items overflow it", wxSize(160, 90),
     [](CZelvanObject& object) {
         auto& list = static_cast<CWebCombobox&>(object);
         list.type = CWebCombobox::TypeListbox;
         for (const char* item : {"Apples", "Pears", "Plums", "Cherries", "Peaches", "Quinces", "Figs", "Dates"})
             list.items.Add(item);
     }},
    {"CWebCombobox", "a list box whose items fit it", wxSize(160, 90),
     [](CZelvanObject& object) {
         auto& list = static_cast<CWebCombobox&>(object);
         list.type = CWebCombobox::TypeListbox;
         for (const char* item : {"Apples", "Pears", "Plums"})
             list.items.Add(item);
     }},
    {"CWebEditbox", "a value longer than the box", wxSize(150, 22),
     [](CZelvanObject& object) {
         static_cast<CWebEditbox&>(object).value = "A value that runs far past the edge of its box";
     }},
    {"CWebPhotoAlbum", "no pictures", wxSize(0, 0),
     [](CZelvanObject& object) { static_cast<CWebPhotoAlbum&>(object).Images.Clear(); }},
};

double AllowedShareOf(const wxString& className, double usual)
{
    for (const Tolerated& entry : g_tolerated)
        if (className == entry.className)
            return entry.share;
    return usual;
}

const DesignOnly* FindDesignOnly(const wxString& className, int toolId)
{
    for (const DesignOnly& entry : g_designOnly)
        if (className == entry.className && (entry.toolId == 0 || entry.toolId == toolId))
            return &entry;
    return nullptr;
}

// Accepts every dialog a kind's first use opens; a picture chooser gets the
// picture.
class AcceptingDialogHook : public wxModalDialogHook
{
public:
    explicit AcceptingDialogHook(const wxString& picture)
        : m_picture(picture)
    {
        Register();
    }
    ~AcceptingDialogHook() override { Unregister(); }

protected:
    int Enter(wxDialog* dialog) override
    {
        if (auto* message = dynamic_cast<wxMessageDialogBase*>(dialog))
            return message->GetMessageDialogStyle() & wxYES_NO ? wxID_YES : wxID_OK;
        if (auto* file = dynamic_cast<wxFileDialog*>(dialog))
        {
            ChooseInFileDialog(*file, m_picture);
            return wxID_OK;
        }
        dialog->InitDialog();
        if (!dialog->Validate() || !dialog->TransferDataFromWindow())
            return wxID_CANCEL;
        return wxID_OK;
    }
    void Exit(wxDialog*) override {}

private:
    wxString m_picture;
};

// A picture of stripes and a gradient, so that a thumbnail of it is told
// from a grey box.
wxString WriteStripes(const wxString& folder)
{
    EnsureImageHandlers();
    wxImage image(96, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 96; ++x)
            image.SetRGB(x, y, static_cast<unsigned char>((x / 8) % 2 ? 220 : 30), static_cast<unsigned char>(y * 4),
                         120);
    const wxString path = folder + "/stripes.png";
    image.SaveFile(path, wxBITMAP_TYPE_PNG);
    return path;
}

struct Subject
{
    wxString className;
    int toolId = 0;
    CZelvanObject* object = nullptr;
    const KindVariant* variant = nullptr;
    wxString Label() const
    {
        return wxString::Format("%s (tool %d, %s%s%s)", className, toolId, object ? object->Name : wxString(),
                                variant ? ", " : "", variant ? variant->what : "");
    }
};

template <class Kind> Kind* FindKind(const std::vector<Subject>& subjects)
{
    for (const Subject& subject : subjects)
        if (auto* found = wxDynamicCast(subject.object, Kind))
            return found;
    return nullptr;
}

// The CAPTCHA makes the page a PHP page: it is run once, its widget's
// script left out, and its output is the page the browser opens.
bool RenderPhpPage(const ScratchFolder& folder)
{
    const std::string program = ChildProcess::Find("php");
    if (program.empty())
        return false;
    const std::filesystem::path prepend = folder / "prepend.php";
    {
        wxFFile file(wxString(prepend.string()), "w");
        file.Write("<?php define('RECAPTCHA_API_SERVER', 'data:text/javascript,'); ?>");
    }
    std::string output;
    if (ChildProcess::Run({program, "-d", "display_errors=0", "-d", "log_errors=0", "-d",
                           "auto_prepend_file=" + prepend.string(), (folder / "index.php").string()},
                          output) != 0)
        return false;
    wxFFile page(folder.W("index.html"), "wb");
    return page.IsOpened() && page.Write(output.data(), output.size()) == output.size();
}

constexpr int Columns = 4;
constexpr int CellWidth = 240;
constexpr int CellHeight = 160;
constexpr int Gap = 40;
// The share of differing drawn pixels a kind's picture may have.
constexpr double AllowedShare = BrowserAllowedShare;
} // namespace

TEST(KindsInBrowser, EveryKindHasItsBoxAndLooksAsTheBrowserShowsIt)
{
    REQUIRE_DISPLAY();
    if (HeadlessBrowser::FindProgram().empty())
        GTEST_SKIP() << "Chromium is not installed (Debian: chromium); scripts/setup installs it";
    if (ChildProcess::Find("php").empty())
        GTEST_SKIP() << "php is not installed (Debian: php-cli): the CAPTCHA's page is a PHP page";
    EnsureImageHandlers();
    ImagePublishScope scope;
    ASSERT_TRUE(scope.HasApp());
    // The shipped button pictures and scripts.
    const std::filesystem::path shipped = std::filesystem::path(ORVELLE_TEST_DATA_DIR) / ".." / ".." / "resources";
    for (const char* folder : {"navbar", "tabmenu", "menubar", "paypal"})
        std::filesystem::copy(shipped / folder, scope.Resources().Path() / folder,
                              std::filesystem::copy_options::recursive);
    std::filesystem::copy(shipped / "js.dat", scope.Resources().Path() / "js.dat");
    EditorAidsGuard aids;
    aids->ShowGrid = false;
    aids->ShowRulerGuides = false;
    aids->ShowOutlines = false;
    ScratchFolder out{"orvelle-kinds-page"};
    const wxString picture = WriteStripes(out.W());

    EditorTestSite site;
    site.Page().BackgroundColor = *wxWHITE;
    std::vector<Subject> subjects;
    {
        AcceptingDialogHook hook(picture);
        for (const CObjectKind* kind : CObjectKindRegistry::Get().GetKinds())
            for (const CObjectKind::Tool& tool : kind->Tools)
            {
                if (tool.ToolID >= FirstExtensionToolID)
                    continue;  // an extension's tool makes nothing until one is installed
                const int index = static_cast<int>(subjects.size());
                const wxRect rect(Gap / 2 + (index % Columns) * (CellWidth + Gap),
                                  Gap / 2 + (index / Columns) * (CellHeight + Gap), CellWidth, CellHeight);
                CZelvanObject* object = CObjectKindRegistry::Get().CreateObjectForTool(tool.ToolID, rect, site.view);
                ASSERT_NE(object, nullptr) << kind->ClassName << " tool " << tool.ToolID;
                site.doc.Add(site.item, object);
                site.view->Select(object, false);
                if (tool.FirstUse)
                    ASSERT_TRUE(tool.FirstUse(object, site.view)) << kind->ClassName << " tool " << tool.ToolID;
                site.view->m_selection.Clear();
                subjects.push_back({kind->ClassName, tool.ToolID, object});
            }
    }
    ASSERT_GT(subjects.size(), 40u);
    // The variants after every kind's first object, made by the kind's
    // first tool.
    for (const KindVariant& variant : g_kindVariants)
    {
        const CObjectKind* kind = CObjectKindRegistry::Get().FindByClassName(variant.className);
        ASSERT_TRUE(kind && !kind->Tools.empty()) << variant.className;
        const int index = static_cast<int>(subjects.size());
        const wxSize size = variant.size.x > 0 ? variant.size : wxSize(CellWidth, CellHeight);
        const wxRect rect(wxPoint(Gap / 2 + (index % Columns) * (CellWidth + Gap),
                                  Gap / 2 + (index / Columns) * (CellHeight + Gap)),
                          size);
        const int toolId = kind->Tools.front().ToolID;
        CZelvanObject* object = CObjectKindRegistry::Get().CreateObjectForTool(toolId, rect, site.view);
        ASSERT_NE(object, nullptr) << variant.className;
        site.doc.Add(site.item, object);
        variant.setUp(*object);
        object->MoveTo(object->Rect, site.view);
        subjects.push_back({kind->ClassName, toolId, object, &variant});
    }
    if (auto* edit = FindKind<CWebEditbox>(subjects))
        edit->placeHolder = "Your name";
    // A table with words in its first cell, which stand in the cell as the
    // page's cell padding puts them.
    if (auto* table = FindKind<CWebTable>(subjects))
        if (!table->m_cells.empty() && !table->m_cells[0].empty())
            table->m_cells[0][0].cell->SetInitialText("Cell words", &site.doc, site.item);
    // A CSS menu's caption too long for its button wraps below it.
    if (auto* menu = FindKind<CWebCssMenu>(subjects))
        if (!menu->Items.IsEmpty())
            menu->Items[0] = "Words that run far past the button||";
    if (auto* album = FindKind<CWebPhotoAlbum>(subjects))
        for (int i = 0; i < 3; ++i)
            album->Images.Add(picture + "|Title|Words");
    const int rows = (static_cast<int>(subjects.size()) + Columns - 1) / Columns;
    const wxSize pageSize(Columns * (CellWidth + Gap), rows * (CellHeight + Gap));

    // The canvas at 100 %.
    const wxImage canvas = PaintOnWhite(pageSize.x, pageSize.y, [&](wxDC& dc) {
        dc.SetClippingRegion(wxRect(pageSize));
        site.view->OnDraw(&dc);
    });

    wxString folder = out.W() + "/";
    ASSERT_TRUE(site.doc.GeneratePage(nullptr, site.item, false, 0, folder, false, nullptr));
    if (site.Page().FileExtension == "php")
        ASSERT_TRUE(RenderPhpPage(out)) << "the page's PHP did not run";
    HeadlessBrowser browser;
    ASSERT_TRUE(browser.Start(pageSize.x, pageSize.y)) << browser.Error();
    // Scripts that start on the load event run first; the page's problems
    // are asked below, less the video site's refused player.
    wxImage shown;
    ASSERT_NO_FATAL_FAILURE(ShowInBrowser(browser, out.Path() / "index.html", pageSize, shown, {false, 300}));
    // A folder named by ORVELLE_KEEP_KINDS_PICTURES gets both pictures and
    // each kind's pair side by side, to look at a failure.
    const char* const keep = std::getenv("ORVELLE_KEEP_KINDS_PICTURES");
    if (keep && *keep)
    {
        canvas.SaveFile(wxString(keep) + "/canvas.png", wxBITMAP_TYPE_PNG);
        shown.SaveFile(wxString(keep) + "/browser.png", wxBITMAP_TYPE_PNG);
        std::error_code ignored;
        std::filesystem::copy_file(out.Path() / "index.html", std::filesystem::path(keep) / "index.html",
                                   std::filesystem::copy_options::overwrite_existing, ignored);
    }

    for (const Subject& subject : subjects)
    {
        SCOPED_TRACE(subject.Label().ToStdString());
        const DesignOnly* designOnly = FindDesignOnly(subject.className, subject.toolId);
        wxRect rect = subject.object->GetPosition();
        if (!designOnly || designOnly->box)
        {
            // The positioned block the page wraps the object in, where it
            // has one; otherwise the element with the object's id.
            const std::string id = subject.object->Name.ToStdString();
            HeadlessBrowser::Box box = browser.BoxOf("[id=\"zv_" + id + "\"]");
            if (!box.found)
                box = browser.BoxOf("[id=\"" + id + "\"]");
            EXPECT_TRUE(box.found) << subject.Label() << ": no element has the object's id";
            if (box.found)
            {
                const double edges[][2] = {{box.left, static_cast<double>(rect.x)},
                                           {box.top, static_cast<double>(rect.y)},
                                           {box.width, static_cast<double>(rect.width)},
                                           {box.height, static_cast<double>(rect.height)}};
                bool equal = true;
                for (const auto& edge : edges)
                    equal = equal && std::fabs(edge[0] - edge[1]) <= 1.0;
                EXPECT_TRUE(equal) << subject.Label() << ": published at " << box.left << "," << box.top << " "
                                   << box.width << "x" << box.height << ", drawn at " << rect.x << "," << rect.y
                                   << " " << rect.width << "x" << rect.height;
            }
        }
        if (designOnly)
            continue;
        const double share = DifferingShare(canvas, shown, rect.Intersect(wxRect(pageSize)));
        if (keep && *keep)
        {
            const wxRect area = rect.Intersect(wxRect(pageSize));
            wxImage pair(area.width * 2 + 4, area.height);
            pair.SetRGB(wxRect(pair.GetSize()), 255, 0, 0);
            pair.Paste(canvas.GetSubImage(area), 0, 0);
            pair.Paste(shown.GetSubImage(area), area.width + 4, 0);
            pair.SaveFile(wxString(keep) + "/" + subject.object->Name + ".png", wxBITMAP_TYPE_PNG);
            wxFFile shares(wxString(keep) + "/shares.txt", "a");
            shares.Write(wxString::Format("%s %.4f\n", subject.Label(), share));
        }
        const double allowed = subject.variant ? AllowedShare : AllowedShareOf(subject.className, AllowedShare);
        EXPECT_LE(share, allowed) << subject.Label() << ": " << std::lround(share * 1000) / 10.0
                                  << " % of its pixels differ from the browser's";
    }
    // The video site's player is refused: every host is 127.0.0.1 here.
    std::string problems;
    for (const std::string& request : browser.FailedRequests())
        if (request.rfind("https://www.youtube.com/", 0) != 0)
            problems += request + "\n";
    for (const std::string& error : browser.ScriptErrors())
        problems += error + "\n";
    for (const std::string& error : browser.ConsoleErrors())
        if (error.find("youtube.com") == std::string::npos)
            problems += error + "\n";
    EXPECT_EQ(problems, "");
}

// Bordered kinds whose borders the canvas paints through the shared border
// painter, each with a thin and a thick border in a colour nothing else on
// the page has: across the middle of each box and down it, the border's
// pixels stand in the same columns and rows on the canvas as in the browser
// (the right and bottom borders on the box's last column and row).
TEST(KindsInBrowser, BordersStandWhereTheBrowserDrawsThem)
{
    REQUIRE_DISPLAY();
    if (HeadlessBrowser::FindProgram().empty())
        GTEST_SKIP() << "Chromium is not installed (Debian: chromium); scripts/setup installs it";
    EnsureImageHandlers();
    ImagePublishScope scope;
    ASSERT_TRUE(scope.HasApp());
    EditorAidsGuard aids;
    aids->ShowGrid = false;
    aids->ShowRulerGuides = false;
    aids->ShowOutlines = false;
    ScratchFolder out{"orvelle-kinds-borders"};

    const wxSize page(960, 280);
    EditorTestSite site(false, page);
    const wxString picture = WriteStripes(out.W());
    site.Page().BackgroundColor = *wxWHITE;
    const wxColour red(255, 0, 0);
    std::vector<std::pair<std::string, CZelvanObject*>> boxes, held;
    std::vector<CZelvanPageItem*> pages = {site.item};
    for (int width : {1, 3})
    {
        const int y = width == 1 ? 20 : 150;
        auto* text = site.Add(new CWebText(wxRect(20, y, 161, 91)));
        text->BorderWidth = width;
        text->BorderStyle = CBorder::StyleSolid;
        text->BorderColor = red;
        boxes.emplace_back("bordered text", text);
        auto* inlineFrame = site.Add(new CWebInlineFrame(wxRect(230, y, 160, 90)));
        inlineFrame->BorderWidth = width;
        inlineFrame->BorderStyle = 0;
        inlineFrame->BorderColor = red;
        boxes.emplace_back("inline frame", inlineFrame);
        auto* image = site.Add(new CWebImage(wxRect(640, y, 96 + 2 * width, 64 + 2 * width)));
        image->View = site.view;
        image->FileName = picture;
        image->BorderWidth = width;
        image->BorderColor = red;
        boxes.emplace_back("picture", image);
        auto* news = site.Add(new CWebNewsViewer(wxRect(780, y, 150, 100)));
        news->BorderWidth = width;
        news->BorderStyle = CBorder::StyleSolid;
        news->BorderColor = red;
        boxes.emplace_back("news viewer", news);
        // A placeholder on a master frame of its own, shown by a page
        // composed in it.
        wxString frameName = wxString::Format("frame%d", width), contentName = wxString::Format("content%d", width);
        CZelvanPageItem* frame = site.doc.FindPageID(site.doc.AddPage(frameName, -1));
        CZelvanPageItem* content = site.doc.FindPageID(site.doc.AddPage(contentName, -1));
        content->Page.EnableMasterFrame = true;
        content->Page.MasterFrame = wxString::Format("smartlink://page%05d", frame->PageID);
        pages.push_back(frame);
        pages.push_back(content);
        auto* holder = new CWebContentPlaceHolder(wxRect(440, y, 170, 95));
        site.doc.Add(frame, holder);
        holder->Name = "Content1";
        holder->BorderWidth = width;
        holder->BorderStyle = CBorder::StyleSolid - 1;
        holder->BorderColor = red;
        held.emplace_back("content placeholder", holder);
    }
    const wxImage canvas = PaintOnWhite(page.x, page.y, [&](wxDC& dc) {
        site.view->OnDraw(&dc);
        for (const auto& entry : held)
            entry.second->Draw(&dc);
    });

    wxString folder = out.W() + "/";
    for (CZelvanPageItem* item : pages)
        ASSERT_TRUE(site.doc.GeneratePage(nullptr, item, false, 0, folder, false, nullptr));
    HeadlessBrowser browser;
    ASSERT_TRUE(browser.Start(page.x, page.y)) << browser.Error();
    wxImage shown, composed[2];
    ASSERT_NO_FATAL_FAILURE(ShowInBrowser(browser, out.Path() / "index.html", page, shown));
    ASSERT_NO_FATAL_FAILURE(ShowInBrowser(browser, out.Path() / "content1.html", page, composed[0]));
    ASSERT_NO_FATAL_FAILURE(ShowInBrowser(browser, out.Path() / "content3.html", page, composed[1]));

    boxes.insert(boxes.end(), held.begin(), held.end());
    const auto bordered = [](const wxImage& image, int x, int y) {
        return image.GetRed(x, y) > 160 && image.GetGreen(x, y) < 100 && image.GetBlue(x, y) < 100;
    };
    // The border's pixels along a line through the box, a few pixels round it.
    const auto along = [&](const wxImage& image, const wxRect& r, bool across) {
        std::string found;
        const int from = (across ? r.x : r.y) - 3, to = (across ? r.GetRight() : r.GetBottom()) + 3;
        for (int at = from; at <= to; ++at)
            if (across ? bordered(image, at, r.y + r.height / 2) : bordered(image, r.x + r.width / 2, at))
                found += std::to_string(at) + " ";
        return found;
    };
    for (const auto& [what, object] : boxes)
    {
        SCOPED_TRACE(what + " of border " + std::to_string(object->BorderWidth));
        const wxImage& browserPicture =
            what == "content placeholder" ? composed[object->BorderWidth == 1 ? 0 : 1] : shown;
        const std::string across = along(browserPicture, object->Rect, true),
                          down = along(browserPicture, object->Rect, false);
        EXPECT_FALSE(across.empty()) << "the browser shows no border";
        EXPECT_EQ(along(canvas, object->Rect, true), across) << "border columns";
        EXPECT_EQ(along(canvas, object->Rect, false), down) << "border rows";
    }
}
