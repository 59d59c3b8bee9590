// The rows that name a file, over every kind that has one: a full path typed
// into the row and taken with Enter, as the grid's own editor hands it over,
// is what the object keeps; saving copies the file into the project's files
// folder, and the published page shows that picture.

#include "objects/extensions/AddonFixture.h"
#include "objects/images/ImageTestSupport.h"
#include "support/LogCapture.h"

#include "document/FilePropertyEx.h"
#include "document/ObjectKindRegistry.h"
#include "document/ZelvanPageItem.h"
#include "objects/graphics/WebShape.h"
#include "objects/menus/WebMenuBar.h"
#include "objects/menus/WebNavigationBar.h"
#include "objects/text/WebJavaScript.h"

#include <wx/frame.h>
#include <wx/propgrid/manager.h>
#include <wx/textctrl.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>

namespace file_rows_test
{
namespace fs = std::filesystem;
using namespace addon_fixture;

const wxColour Typed(20, 160, 60);    // the picture typed
const wxColour Elsewhere(200, 30, 30); // a picture of the same name in another folder

std::string FileText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// An inspector page in a frame of its own; each change the grid reports
// goes to the object shown, as the inspector hands it on.
struct Inspector
{
    Inspector()
        : frame(new wxFrame(nullptr, wxID_ANY, "rows", wxDefaultPosition, wxSize(500, 900)))
        , manager(new wxPropertyGridManager(frame, wxID_ANY, wxDefaultPosition, wxSize(500, 900)))
    {
        manager->AddPage("Properties");
        frame->Show();
        manager->Bind(wxEVT_PG_CHANGED, [this](wxPropertyGridEvent& event) {
            if (object && event.GetProperty())
                object->ApplyValue(event.GetProperty());
        });
    }
    ~Inspector() { frame->Destroy(); }

    void Show(CZelvanObject* shown)
    {
        object = nullptr;
        manager->GetPage(0)->Clear();
        shown->PopulatePropertyGrid(manager->GetPage(0));
        object = shown;
    }
    // The first row labelled so, depth first.
    wxPGProperty* Row(const wxString& label)
    {
        for (wxPropertyGridIterator it = manager->GetPage(0)->GetIterator(wxPG_ITERATE_ALL); !it.AtEnd(); ++it)
            if ((*it)->GetLabel() == label)
                return *it;
        return nullptr;
    }
    // The text typed into the row's editor, then Enter.
    bool Type(wxPGProperty* row, const wxString& text)
    {
        wxPropertyGrid* grid = manager->GetGrid();
        if (!grid->SelectProperty(row, true))
            return false;
        auto* editor = wxDynamicCast(grid->GetEditorControl(), wxTextCtrl);
        if (!editor)
            return false;
        editor->SetValue(text);
        grid->EditorsValueWasModified();
        return grid->CommitChangesFromEditor();
    }

    wxFrame* frame;
    wxPropertyGridManager* manager;
    CZelvanObject* object = nullptr;
};

// One kind with a file row: how it is made ready to show its picture, the
// row's label, the name the object keeps, and how its published page shows
// the picture (a page that names the file, or a picture drawn from it).
struct FileRowKind
{
    const char* kind;
    std::function<CZelvanObject*()> make;
    const char* row;
    std::function<wxString(CZelvanObject*)> stored;
    bool drawn; // the page shows a picture the program draws from the file
};

class FileRowsTest : public AddonTest
{
protected:
    void SetUp() override
    {
        AddonTest::SetUp();
        ASSERT_TRUE(scope.HasApp());
        // A library script with a picture parameter.
        const std::string code = "<img id=\"scripted\" src=\"$PIC$\">";
        std::ofstream(scope.Resources() / "js.dat", std::ios::binary)
            << "<?xml version=\"1.0\"?>\r\n<SCRIPTS>\r\n<JAVASCRIPT name=\"Pictured\" usediv=\"1\" code=\"" +
                   Base64(code) + "\"><PARAM name=\"Picture\" type=\"image\" var=\"$PIC$\" value=\"\"></PARAM>"
                                  "</JAVASCRIPT>\r\n</SCRIPTS>\r\n";
        WriteBytes((m_extensions + "/pictured.xmz").ToStdString(),
                   AddonPackage(Descriptor("usediv=\"1\"", "<HTML_BODY>" + Base64("<img id=\"extended\" src=\"$PIC$\">") +
                                                               "</HTML_BODY>" +
                                                               Properties("<PROPERTY name=\"Picture\" variable=\"$PIC$\" "
                                                                          "type=\"3\" publishtoimages=\"1\"/>"))));
        ASSERT_TRUE(WriteTestPicture(pictures.W("logo64.png"), 64, 64, Typed));
        ASSERT_TRUE(WriteTestPicture(elsewhere.W("logo64.png"), 64, 64, Elsewhere));
        ASSERT_TRUE(WriteTestPicture(elsewhere.W("old.png"), 64, 64, Elsewhere));
    }

    void CheckTypedPath(const FileRowKind& k, bool named);

    ImagePublishScope scope;
    ScratchFolder pictures{"orvelle-pics"};
    ScratchFolder elsewhere{"orvelle-elsewhere"};
};

std::vector<FileRowKind> Kinds()
{
    return {
        {"JavaScript",
         [] {
             auto* script = new CWebJavaScript(wxRect(10, 10, 64, 64));
             wxString name = "Pictured";
             script->Initialize(name, true);
             return script;
         },
         "Picture", [](CZelvanObject* o) { return static_cast<CWebJavaScript*>(o)->GetParameterValue("Picture"); },
         false},
        {"Extension",
         [] {
             auto* addon = new CWebAddon(wxRect(10, 10, 64, 64));
             addon->Name = "Extension1";
             EXPECT_TRUE(addon->Initialize("pictured.xmz", false));
             return addon;
         },
         "Picture", [](CZelvanObject* o) { return static_cast<CWebAddon*>(o)->m_variables["$PIC$"]; }, false},
        {"Shape",
         [] {
             auto* shape = new CWebShape(wxRect(10, 10, 64, 64));
             shape->Name = "Shape1";
             shape->FillKind = CWebShape::FillImage;
             shape->ShapeBorderWidth = 0;
             return shape;
         },
         "BackgroundImage", [](CZelvanObject* o) { return static_cast<CWebShape*>(o)->ShapeBackgroundImage; }, true},
        {"MenuBar",
         [] {
             auto* menu = new CWebMenuBar(wxRect(10, 10, 300, 30));
             menu->Styles[CWebMenuBar::GroupItem].BackgroundMode = 1;
             return menu;
         },
         "BackgroundImage",
         [](CZelvanObject* o) { return static_cast<CWebMenuBar*>(o)->Styles[CWebMenuBar::GroupItem].BackgroundImage; },
         false},
        {"NavigationBar",
         [] {
             auto* bar = new CWebNavigationBar(wxRect(10, 10, 300, 64));
             bar->Name = "NavigationBar1";
             return bar;
         },
         "ImageFileName", [](CZelvanObject* o) { return static_cast<CWebNavigationBar*>(o)->ImageName; }, true},
    };
}

// The local files the page and its style sheets name, relative to the
// publish folder.
std::vector<std::string> NamedFiles(const fs::path& out)
{
    std::vector<std::string> names;
    const std::regex named("(?:src=\"|url\\(['\"]?)([^\"')]+)");
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(out))
    {
        const std::string extension = entry.path().extension().string();
        if (extension != ".html" && extension != ".css")
            continue;
        const std::string text = FileText(entry.path());
        for (std::sregex_iterator it(text.begin(), text.end(), named), end; it != end; ++it)
            if ((*it)[1].str().find(':') == std::string::npos)
                names.push_back((*it)[1].str());
    }
    return names;
}

// The colour in the middle of a published picture that the page names.
bool ShowsColour(const fs::path& out, const std::vector<std::string>& named, const wxColour& colour)
{
    for (const std::string& name : named)
    {
        wxImage image;
        {
            wxLogNull quiet;
            if (!fs::exists(out / name) || !image.LoadFile(wxString((out / name).string())))
                continue;
        }
        const int x = image.GetWidth() / 2, y = image.GetHeight() / 2;
        if (x < 1 || y < 1)
            continue;
        // Off the caption of a button, at its left.
        const int left = std::min(4, image.GetWidth() - 1);
        for (const wxPoint& at : {wxPoint(x, y), wxPoint(left, y)})
            if (wxColour(image.GetRed(at.x, at.y), image.GetGreen(at.x, at.y), image.GetBlue(at.x, at.y)) == colour)
                return true;
    }
    return false;
}

// The row of one kind typed into (after a path naming another file, when
// named), the site saved and its page published.
void FileRowsTest::CheckTypedPath(const FileRowKind& k, bool named)
{
    const wxString typed = pictures.W("logo64.png");
    ScratchFolder site{"orvelle-site"};
    CZelvanDoc doc;
    doc.ProjectPath = site.W("shop.zlv");
    wxString pageName = "index";
    CZelvanPageItem* page = doc.FindPageID(doc.AddPage(pageName, -1));
    CZelvanObject* object = k.make();
    doc.Add(page, object);

    Inspector inspector;
    inspector.Show(object);
    wxPGProperty* row = inspector.Row(k.row);
    ASSERT_NE(row, nullptr);
    EXPECT_NE(wxDynamicCast(row, wxFilePropertyEx), nullptr) << "the program's file row";
    if (named)
    {
        ASSERT_TRUE(inspector.Type(row, elsewhere.W("old.png")));
        ASSERT_EQ(k.stored(object), elsewhere.W("old.png"));
        inspector.Show(object);
        row = inspector.Row(k.row);
        ASSERT_NE(row, nullptr);
    }
    ASSERT_TRUE(inspector.Type(row, typed));
    EXPECT_EQ(k.stored(object), typed);

    // Saving copies the picture into the project's files folder.
    ASSERT_TRUE(doc.OnSaveDocument(site.W("shop.zlv")));
    EXPECT_EQ(k.stored(object), site.W("shop/logo64.png"));
    EXPECT_EQ(FileText(site / "shop/logo64.png"), FileText(pictures / "logo64.png"));

    // The published page shows it, and the publish has nothing to say.
    ScratchFolder out{"orvelle-out"};
    wxString folder = out.W() + "/";
    LogCapture log;
    ASSERT_TRUE(doc.GeneratePage(nullptr, page, false, 0, folder, false, nullptr));
    EXPECT_EQ(wxJoin(log.Errors(), '\n'), "");
    EXPECT_EQ(wxJoin(log.Warnings(), '\n'), "");
    const std::vector<std::string> files = NamedFiles(out.Path());
    if (k.drawn)
        EXPECT_TRUE(ShowsColour(out.Path(), files, Typed));
    else
    {
        bool shown = false;
        for (const std::string& name : files)
            shown |= fs::exists(out / name) && FileText(out / name) == FileText(pictures / "logo64.png");
        EXPECT_TRUE(shown) << testing::PrintToString(files);
    }
}

TEST_F(FileRowsTest, AFullPathTypedIntoAFileRowIsKeptSavedAndPublished)
{
    REQUIRE_DISPLAY();
    for (const FileRowKind& k : Kinds())
    {
        // An empty row, and one that names a file in another folder.
        for (const bool named : {false, true})
        {
            SCOPED_TRACE(testing::Message() << k.kind << (named ? " naming a file" : " empty"));
            CheckTypedPath(k, named);
        }
    }
}

// Every row of every kind that names a file is the program's file row.
TEST_F(FileRowsTest, EveryKindsFileRowsAreTheProgramsFileRow)
{
    REQUIRE_DISPLAY();
    CZelvanDoc doc;
    wxString pageName = "index";
    CZelvanPageItem* page = doc.FindPageID(doc.AddPage(pageName, -1));
    Inspector inspector;
    size_t fileRows = 0;
    for (const CObjectKind* kind : CObjectKindRegistry::Get().GetKinds())
    {
        CZelvanObject* object = CObjectKindRegistry::Get().CreateObject(kind->ClassName);
        if (!object)
            continue;
        doc.Add(page, object);
        inspector.Show(object);
        for (wxPropertyGridIterator it = inspector.manager->GetPage(0)->GetIterator(wxPG_ITERATE_ALL); !it.AtEnd();
             ++it)
        {
            if (!wxDynamicCast(*it, wxFileProperty))
                continue;
            ++fileRows;
            EXPECT_NE(wxDynamicCast(*it, wxFilePropertyEx), nullptr) << kind->ClassName << ": " << (*it)->GetLabel();
        }
        inspector.object = nullptr;
        inspector.manager->GetPage(0)->Clear();
    }
    EXPECT_GT(fileRows, 10u);
}
} // namespace file_rows_test
