/*
 * Drives the frame's tool box through the ways tools get into it and are chosen from it: the
 * built-in groups, mouse presses and menu commands, and extension packages found at start or
 * installed later. Packages are written to the extensions folder first, and the frame learns of
 * them when it opens or through InstallExtension. Tests then compare two views of the result, the
 * frame's add-on records and the items of the last tool box group, which must agree in ids, titles
 * and order. The chosen tool is a static value shared by the whole process, so TearDown resets it.
 */
#include "mainframe/MainFrameFixture.h"
#include "support/TestSupport.h"

#include "document/ObjectKindRegistry.h"
#include "editor/BaseTool.h"
#include "objects/extensions/PackageBytes.h"
#include "mainframe/wxToolBox.h"
#include "support/LogCapture.h"

#include <wx/image.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>

#include <vector>

namespace
{
class MainFrameToolBoxTest : public MainFrameTest
{
protected:
    void SetUp() override
    {
        // A present PNG handler is taken as the sign that the image handlers were added already,
        // so they are registered once per process and not once per test.
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
            wxInitAllImageHandlers();
        m_extensions = CMainFrame::GetExtensionsFolder();
        // The folder has to exist before Install writes into it, and the full flag creates missing
        // parents too.
        wxFileName::Mkdir(m_extensions, 0700, wxPATH_MKDIR_FULL);
    }
    void TearDown() override
    {
        // The tool type is static and outlives the frame, so a tool chosen in one test would still
        // be current in the next. 16000 is the value that leaves no tool box item selected.
        CBaseTool::g_toolType = 16000;
        MainFrameTest::TearDown();
    }

    // Only writes the file, replacing one of the same name. The frame is not told, so a test must
    // open the frame afterwards or pass the returned path to InstallExtension.
    wxString Install(const wxString& name, const std::string& bytes)
    {
        const wxString path = m_extensions + "/" + name;
        WriteBytes(path.ToStdString(), bytes);
        return path;
    }
    // Pairs an id with its text so that tool box items and add-on records can be compared as whole
    // vectors, where a wrong order fails as well as a wrong value.
    struct Tool
    {
        int id;
        wxString text;
        bool operator==(const Tool& other) const { return id == other.id && text == other.text; }
    };
    static std::vector<Tool> Items(const wxToolBoxGroup* group)
    {
        std::vector<Tool> tools;
        for (const auto& item : group->m_arrItems)
            tools.push_back({item->m_nToolId, item->m_strText});
        return tools;
    }
    // Reads the frame's own list, in list order, to be held against Items(Extensions()). It needs
    // an open frame in m_frame.
    std::vector<Tool> Records() const
    {
        std::vector<Tool> tools;
        for (const CZelvanAddOn& addOn : m_frame->m_arrAddOns)
            tools.push_back({addOn.m_nToolId, addOn.m_strTitle});
        return tools;
    }
    // Index 7 is the last of the eight groups. The group is looked up afresh on each call, so the
    // result follows the frame that is open now.
    const wxToolBoxGroup* Extensions() const { return m_frame->m_pToolBox->GetGroupAt(7); }

    wxString m_extensions;
};

TEST_F(MainFrameToolBoxTest, OffersTheObjectToolsInTheirGroups)
{
    REQUIRE_DISPLAY();
    CMainFrame* frame = OpenFrame();
    wxToolBox* box = frame->m_pToolBox;
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetName(), "toolBox");
    EXPECT_EQ(frame->m_auiManager.GetPane("ToolBox").window, box);

    // The first and last tools are meant by position in the group, not by size: STANDARD starts
    // with 16023 and ends with 16002. An empty group has zeros there, which are not compared.
    struct GroupCase
    {
        const char* name;
        size_t items;
        int firstTool;
        int lastTool;
    };
    const GroupCase groups[] = {
        {"STANDARD", 9, 16023, 16002},   {"FORM", 10, 16059, 16006},    {"MEDIA", 3, 16017, 16072},
        {"NAVIGATION", 7, 16075, 16044}, {"DRAWING TOOLS", 7, 16050, 16036}, {"ADVANCED", 4, 16074, 16040},
        {"EXTRA", 8, 16051, 16031},      {"EXTENSIONS", 0, 0, 0},
    };
    // Has to stop the test on failure, because the loop below indexes eight groups.
    ASSERT_EQ(box->GetGroupCount(), 8u);
    // Counts the rows above the current group, a header plus its items for each. STANDARD is at
    // row 0, FORM at 0 + 1 + 9 = 10 and MEDIA at 10 + 1 + 10 = 21.
    size_t rows = 0;
    for (size_t i = 0; i < 8; ++i)
    {
        const wxToolBoxGroup* group = box->GetGroupAt(i);
        SCOPED_TRACE(groups[i].name);
        EXPECT_EQ(group->m_strName, groups[i].name);
        EXPECT_TRUE(group->m_bExpanded);
        EXPECT_EQ(group->m_nRow, static_cast<int>(rows));
        ASSERT_EQ(group->m_arrItems.size(), groups[i].items);
        rows += 1 + groups[i].items;
        // The group without items must be left here, since front() and back() of an empty vector
        // are undefined.
        if (groups[i].items == 0)
            continue;
        EXPECT_EQ(group->m_arrItems.front()->m_nToolId, groups[i].firstTool);
        EXPECT_EQ(group->m_arrItems.back()->m_nToolId, groups[i].lastTool);
        for (const auto& item : group->m_arrItems)
        {
            EXPECT_TRUE(item->m_pBitmap->IsOk()) << item->m_strText;
            EXPECT_EQ(item->m_pBitmap->GetSize(), wxSize(16, 16)) << item->m_strText;
        }
    }
    // With every group expanded this comes to 8 headers and 48 items, so 56 rows.
    EXPECT_EQ(box->GetCount(), rows);
    EXPECT_EQ(Items(box->GetGroupAt(2)),
              (std::vector<Tool>{{16017, "Flash"}, {16019, "Media Player"}, {16072, "YouTube"}}));
    EXPECT_TRUE(frame->m_arrAddOns.IsEmpty());
}

TEST_F(MainFrameToolBoxTest, ChoosingAToolboxItemMakesItTheCurrentTool)
{
    REQUIRE_DISPLAY();
    CMainFrame* frame = OpenFrame();
    // The frame and the box are made tall and laid out at once, so that the rows pressed below
    // have a rectangle on screen.
    frame->SetSize(1200, 1100);
    frame->Show();
    frame->m_auiManager.Update();
    wxToolBox* box = frame->m_pToolBox;
    box->SetSize(250, 1000);
    box->Update();

    // Sends a press and a release straight to the box's handler, so the real pointer is not
    // involved and the effect is there when the call returns. A failed ASSERT leaves only the
    // lambda, not the test.
    auto press = [box](int row) {
        const wxRect rect = box->GetItemRect(row);
        ASSERT_FALSE(rect.IsEmpty()) << row;
        for (wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP})
        {
            wxMouseEvent event(type);
            // Aims 40 pixels into the row at half its height, clear of the borders with the
            // neighbouring rows.
            event.SetPosition(wxPoint(rect.x + 40, rect.y + rect.height / 2));
            // The button counts as held during the press and as up again during the release.
            event.m_leftDown = type == wxEVT_LEFT_DOWN;
            event.SetEventObject(box);
            box->GetEventHandler()->ProcessEvent(event);
        }
    };
    press(4); // Standard: Anchor, Horizontal line, HTML, Image
    EXPECT_EQ(CBaseTool::g_toolType, 16003);
    // A group header leaves the tool as it is (and closes the group).
    press(10);
    // Row 10 is the FORM header: row 0 is the STANDARD header and its nine items take rows 1 to 9.
    EXPECT_EQ(CBaseTool::g_toolType, 16003);
    EXPECT_FALSE(box->GetGroupAt(1)->m_bExpanded);

    // The Insert menu's choice is highlighted in the Toolbox.
    wxCommandEvent insert(wxEVT_MENU, 16002);
    EXPECT_TRUE(frame->ProcessWindowEvent(insert));
    EXPECT_EQ(CBaseTool::g_toolType, 16002);
    EXPECT_EQ(box->GetSelectedTool(), 16002);
    // No tool box item has the id 16000, so choosing it must clear the highlight: -1 as the tool
    // and wxNOT_FOUND as the row.
    wxCommandEvent select(wxEVT_MENU, 16000);
    frame->ProcessWindowEvent(select);
    EXPECT_EQ(box->GetSelectedTool(), -1);
    EXPECT_EQ(box->GetSelection(), wxNOT_FOUND);
}

TEST_F(MainFrameToolBoxTest, InstalledPackagesBecomeExtensionTools)
{
    REQUIRE_DISPLAY();
    // Carries its own title and icon, whereas b.xmz below has neither and falls back to its file
    // name and the default icon.
    const std::string clock = ZipBytes()
                                  .Add("descriptor.xmx", "<object/>")
                                  .Add("clock.xml", "<extension title=\"Clock\"/>")
                                  .Add("icon.bmp", IconPng(250, 0, 0))
                                  .Package();
    const wxString a = Install("a.xmz", clock);
    const wxString b = Install("b.xmz", ZipBytes().Add("object.xmx", "<object/>").Package());
    Install("c.xmz", "K");                                                             // too short
    Install("d.xmz", std::string(500, '\x33'));                                        // no archive
    Install("e.xmz", ZipBytes().Add("../../escape.xml", "<e title=\"x\"/>").Package()); // outside names
    Install("f.zip", clock);                                                           // not a package
    wxFileName::Mkdir(m_extensions + "/g.xmz", 0700);                                  // a folder

    // Must exist before the frame opens, because the packages are read, and the bad ones warned
    // about, during that call.
    LogCapture log;
    CMainFrame* frame = OpenFrame();
    EXPECT_EQ(Records(), (std::vector<Tool>{{18000, "Clock"}, {18001, "b.xmz"}}));
    EXPECT_EQ(Items(Extensions()), Records());
    EXPECT_TRUE(Extensions()->m_bExpanded);
    EXPECT_EQ(frame->GetAddOnPath(18000), a);
    EXPECT_EQ(frame->GetAddOnPath(18001), b);
    // Two packages were accepted, so 18002 belongs to none, and an unknown id gives an empty path.
    EXPECT_EQ(frame->GetAddOnPath(18002), "");

    // The package's own icon, else the default one.
    const wxImage own = Extensions()->m_arrItems[0]->m_pBitmap->ConvertToImage();
    // Samples a pixel near the middle of the 16 by 16 bitmap, where the red of 250 given to the
    // package's icon must show.
    EXPECT_EQ(own.GetRed(8, 8), 250);
    const wxImage standard = Extensions()->m_arrItems[1]->m_pBitmap->ConvertToImage();
    EXPECT_NE(standard.GetRed(8, 8), 250);

    wxString warnings;
    for (const LogCapture::Entry& entry : log.Entries())
        if (entry.level == wxLOG_Warning)
            warnings << entry.text << "\n";
    // The slash in front and the quote behind make the whole file name match, not just the end of
    // a longer one.
    for (const char* name : {"c.xmz", "d.xmz", "e.xmz"})
        EXPECT_TRUE(warnings.Contains(wxString("/") + name + "\" is not shown")) << name << "\n" << warnings;
    EXPECT_FALSE(warnings.Contains("f.zip"));

    // The Toolbox reports an extension tool like any other.
    frame->m_pToolBox->SelectTool(18001);
    // The event carries no tool id, so the handler has to take the tool from the box's selection,
    // which is why SelectTool comes first.
    wxCommandEvent chosen(wxEVT_LISTBOX, frame->m_pToolBox->GetId());
    chosen.SetEventObject(frame->m_pToolBox);
    frame->m_pToolBox->GetEventHandler()->ProcessEvent(chosen);
    EXPECT_EQ(CBaseTool::g_toolType, 18001);
}

TEST_F(MainFrameToolBoxTest, ExtensionsComeAndGoWhileTheProgramRuns)
{
    REQUIRE_DISPLAY();
    CMainFrame* frame = OpenFrame();
    EXPECT_TRUE(Extensions()->m_arrItems.empty());
    // Has no title entry, so each tool made from it is named after its file.
    const std::string plain = ZipBytes().Add("x.xmx", "").Package();
    const wxString one = Install("one.xmz", plain);
    const wxString two = Install("two.xmz", plain);
    const wxString three = Install("three.xmz", plain);

    frame->InstallExtension(one);
    frame->InstallExtension(two);
    frame->InstallExtension(three);
    EXPECT_EQ(Records(), (std::vector<Tool>{{18000, "one.xmz"}, {18001, "two.xmz"}, {18002, "three.xmz"}}));

    // Removal matches the path in any case; the others keep their ids and
    // the next id follows the largest one in use.
    wxString upper = two;
    upper.Replace("two.xmz", "TWO.XMZ");
    frame->RemoveExtension(upper);
    EXPECT_EQ(Records(), (std::vector<Tool>{{18000, "one.xmz"}, {18002, "three.xmz"}}));
    EXPECT_EQ(Items(Extensions()), Records());
    // The file is not written again, so it must have outlived the removal. The largest id in use
    // is 18002, so the tool gets 18003 and goes last, and the gap at 18001 stays.
    frame->InstallExtension(two);
    EXPECT_EQ(Records(), (std::vector<Tool>{{18000, "one.xmz"}, {18002, "three.xmz"}, {18003, "two.xmz"}}));

    // A path that no tool has must leave the list as it is.
    frame->RemoveExtension(m_extensions + "/nothing.xmz");
    EXPECT_EQ(Records().size(), 3u);
    for (const wxString& path : {one, two, three})
        frame->RemoveExtension(path);
    EXPECT_TRUE(Records().empty());
    EXPECT_TRUE(Items(Extensions()).empty());
    // With no id in use, numbering starts again at 18000.
    frame->InstallExtension(three);
    EXPECT_EQ(Records(), (std::vector<Tool>{{18000, "three.xmz"}}));

    // A package that turns out to be broken is not added.
    LogCapture log;
    frame->InstallExtension(Install("broken.xmz", "x"));
    EXPECT_EQ(Records().size(), 1u);
    EXPECT_EQ(Items(Extensions()), Records());
}

// Notes every message box as "caption: message" and answers OK.
class NoteMessage : public wxExpectModalBase<wxMessageDialog>
{
public:
    // The vector stays the caller's and must outlive this object, which keeps only the pointer.
    explicit NoteMessage(std::vector<wxString>* seen) : m_seen(seen) {}

protected:
    // The method is const, so what it sees is stored through the pointer. The returned id becomes
    // the result of ShowModal, and no dialog waits for the user.
    int OnInvoked(wxMessageDialog* dialog) const override
    {
        m_seen->push_back(dialog->GetCaption() + ": " + dialog->GetMessage());
        return wxID_OK;
    }

private:
    std::vector<wxString>* m_seen;
};

// Every extension tool places its package's object: its id is one that
// the object kinds know, and the tool is enabled.
void ExpectWorkingTools(CMainFrame* frame, const wxToolBoxGroup* group)
{
    for (const auto& item : group->m_arrItems)
    {
        const int id = item->m_nToolId;
        SCOPED_TRACE(id);
        EXPECT_GE(id, FirstExtensionToolID);
        EXPECT_LE(id, LastExtensionToolID);
        EXPECT_NE(CObjectKindRegistry::Get().FindTool(id), nullptr);
        EXPECT_TRUE(item->m_bEnabled);
        EXPECT_FALSE(frame->GetAddOnPath(id).empty());
    }
}

// The title goes into the XML as it is, so it must not contain quotes, ampersands or angle
// brackets.
std::string TitledPackage(const std::string& title, bool icon = false)
{
    ZipBytes package = ZipBytes().Add("info.xml", "<extension title=\"" + title + "\"/>").Add("o.xmx", "<object/>");
    if (icon)
        package.Add("icon.bmp", IconPng(250, 0, 0));
    return package.Package();
}

TEST_F(MainFrameToolBoxTest, InstallingAgainKeepsOneToolUnderItsId)
{
    REQUIRE_DISPLAY();
    CMainFrame* frame = OpenFrame();
    const wxString one = Install("one.xmz", TitledPackage("One"));
    const wxString two = Install("two.xmz", TitledPackage("Two"));
    EXPECT_TRUE(frame->InstallExtension(one));
    EXPECT_TRUE(frame->InstallExtension(two));
    // Installed again, under another spelling of its path, and updated with
    // a new title and icon: one tool, made afresh, under the first id.
    EXPECT_TRUE(frame->InstallExtension(one));
    EXPECT_TRUE(frame->InstallExtension(m_extensions + "/./one.xmz"));
    // Overwrites the file on disk only; the tool keeps its old title until the next
    // InstallExtension.
    Install("one.xmz", TitledPackage("One 2", true));
    EXPECT_TRUE(frame->InstallExtension(one));
    // Installing again moves the tool to the end of the list but keeps its id, so 18000 now stands
    // after 18001.
    EXPECT_EQ(Records(), (std::vector<Tool>{{18001, "Two"}, {18000, "One 2"}}));
    EXPECT_EQ(Items(Extensions()), Records());
    EXPECT_EQ(Extensions()->m_arrItems[1]->m_pBitmap->ConvertToImage().GetRed(8, 8), 250);
    EXPECT_EQ(frame->GetAddOnPath(18000), one);
    ExpectWorkingTools(frame, Extensions());

    // Removal still finds the right tool, and the next id follows.
    frame->RemoveExtension(two);
    EXPECT_EQ(Items(Extensions()), (std::vector<Tool>{{18000, "One 2"}}));
    // Only 18000 is in use at this point, so the next id is 18001 again.
    EXPECT_TRUE(frame->InstallExtension(two));
    EXPECT_EQ(Records(), (std::vector<Tool>{{18000, "One 2"}, {18001, "Two"}}));

    // A package that can no longer be read loses its tool rather than keep
    // one that places nothing.
    Install("one.xmz", "x");
    LogCapture log;
    EXPECT_FALSE(frame->InstallExtension(one));
    EXPECT_EQ(Records(), (std::vector<Tool>{{18001, "Two"}}));
    EXPECT_EQ(Items(Extensions()), Records());
    EXPECT_EQ(frame->GetAddOnPath(18000), "");
}

TEST_F(MainFrameToolBoxTest, WhenEveryExtensionIdIsTakenThePackageGetsNoTool)
{
    REQUIRE_DISPLAY();
    const std::string plain = ZipBytes().Add("x.xmx", "").Package();
    const int count = LastExtensionToolID - FirstExtensionToolID + 1;
    // The messages expected below spell out the number 100, so another range would make them
    // wrong.
    ASSERT_EQ(count, 100);
    std::vector<wxString> paths;
    // Runs up to and including count, which gives 101 packages, one more than there are ids. The
    // zero padding makes name order equal number order; without it p10 would sort before p2.
    for (int i = 0; i <= count; ++i)
        paths.push_back(Install(wxString::Format("p%03d.xmz", i), plain));

    // At start the first hundred by name get tools, the rest a warning.
    LogCapture log;
    CMainFrame* frame = OpenFrame();
    ASSERT_EQ(Records().size(), 100u);
    EXPECT_EQ(Records().front(), (Tool{18000, "p000.xmz"}));
    EXPECT_EQ(Records().back(), (Tool{18099, "p099.xmz"}));
    EXPECT_EQ(Items(Extensions()), Records());
    ExpectWorkingTools(frame, Extensions());
    EXPECT_EQ(log.Warnings(),
              wxArrayString(1, wxString("The Toolbox holds at most 100 extensions; these have no tool: p100.xmz.")));

    // Installing one more while the program runs tells the user and adds
    // nothing.
    std::vector<wxString> seen;
    // Starts as true so that the check for false also proves that the call inside the macro ran
    // and returned.
    bool added = true;
    wxTEST_DIALOG(added = frame->InstallExtension(paths[100]), NoteMessage(&seen));
    EXPECT_FALSE(added);
    EXPECT_EQ(seen, (std::vector<wxString>{
                        "Install Extension: The Toolbox holds at most 100 extensions, so \"p100.xmz\" has no tool. "
                        "Uninstall an extension to make room, then install this one again."}));
    EXPECT_EQ(Records().size(), 100u);
    EXPECT_EQ(Items(Extensions()), Records());

    // One installed again needs no new id.
    EXPECT_TRUE(frame->InstallExtension(paths[5]));
    // The list is full, yet this succeeds because the package keeps 18005; it only moves to the
    // end.
    EXPECT_EQ(Records().back(), (Tool{18005, "p005.xmz"}));
    // A removed one frees its id for the next.
    frame->RemoveExtension(paths[7]);
    EXPECT_TRUE(frame->InstallExtension(paths[100]));
    // The largest id in use is still 18099, so counting on from it would leave the range. The gap
    // left by p007.xmz is taken instead.
    EXPECT_EQ(Records().back(), (Tool{18007, "p100.xmz"}));
    EXPECT_EQ(frame->GetAddOnPath(18007), paths[100]);
    EXPECT_EQ(Items(Extensions()), Records());
    ExpectWorkingTools(frame, Extensions());
}
} // namespace

TEST_F(MainFrameToolBoxTest, ToolsWithoutAKindAreDisabledInTheToolboxAndTheInsertMenu)
{
    REQUIRE_DISPLAY();
    CMainFrame* frame = OpenFrame();
    wxToolBox* box = frame->m_pToolBox;
    CObjectKindRegistry& registry = CObjectKindRegistry::Get();
    // 16014 is an object tool that no kind has; the polygon tools draw
    // without one.
    ASSERT_EQ(registry.FindTool(16014), nullptr);
    int without = 0;
    int with = 0;
    // Leaves out the last group, which holds the extensions and is empty here.
    for (size_t i = 0; i + 1 < box->GetGroupCount(); ++i)
        for (const auto& item : box->GetGroupAt(i)->m_arrItems)
        {
            const int id = item->m_nToolId;
            SCOPED_TRACE(id);
            // The ids 16046 to 16049 are the polygon tools, which count as available although the
            // registry is not asked about them.
            const bool placed = id >= 16046 && id <= 16049 ? true : registry.FindTool(id) != nullptr;
            EXPECT_EQ(item->m_bEnabled, placed);
            EXPECT_EQ(CMainFrame::IsToolAvailable(id), placed);
            ++(placed ? with : without);

            // Not every tool box tool needs a menu item; those without one are checked in the box
            // alone.
            wxMenuItem* menuItem = frame->GetMenuBar()->FindItem(id);
            if (!menuItem)
                continue;
            wxUpdateUIEvent update(id);
            update.SetEventObject(frame);
            frame->ProcessWindowEvent(update);
            // Shows that a handler really set the state. Without this, an event nobody handled
            // could pass for an answer.
            EXPECT_TRUE(update.GetSetEnabled());
            EXPECT_EQ(update.GetEnabled(), placed);
        }
    EXPECT_GT(with, 0);
    EXPECT_TRUE(CMainFrame::IsToolAvailable(16000));
    EXPECT_TRUE(CMainFrame::IsToolAvailable(16045));
    EXPECT_FALSE(CMainFrame::IsToolAvailable(16014));
    EXPECT_FALSE(CMainFrame::IsToolAvailable(16012));
}
