// The canvas's right-click menu: its items per kind of the object under the
// pointer, the selection and the modes before it shows (from the mouse and
// from the keyboard), and the items' states as the main window's update
// handlers set them.

#include "editor/EditorTestSite.h"
#include "mainframe/MainFrameFixture.h"
#include "support/TestSupport.h"

#include "dialogs/HotSpotAddCircleDlg.h"
#include "dialogs/HotSpotAddPolygonDlg.h"
#include "dialogs/HotSpotAddRectangleDlg.h"
#include "dialogs/HotSpotDialogTestSupport.h"
#include "editor/BaseTool.h"
#include "objects/forms/WebEditbox.h"
#include "objects/forms/WebForm.h"
#include "objects/graphics/DrawLine.h"
#include "objects/graphics/DrawPolygon.h"
#include "objects/graphics/WebShape.h"
#include "objects/images/ImageTestSupport.h"
#include "objects/images/WebImage.h"
#include "objects/images/WebImageMap.h"
#include "objects/images/WebRollOver.h"
#include "objects/text/WebMarquee.h"
#include "objects/text/WebTable.h"
#include "objects/text/WebTableTestSupport.h"
#include "objects/text/WebText.h"
#include "html/HtmlRichTextCtrl.h"
#include "support/ScratchEnvironment.h"

#include <wx/dcmemory.h>
#include <wx/menu.h>
#include <wx/modalhook.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <vector>

namespace
{
constexpr int ContextSeparator = 0;
constexpr int ContextSubMenu = -1;

// The top-level entries of a menu: ids, 0 for a separator, -1 for a
// submenu.
std::vector<int> ContextEntries(const wxMenu& menu)
{
    std::vector<int> ids;
    for (const wxMenuItem* item : menu.GetMenuItems())
        ids.push_back(item->IsSeparator() ? ContextSeparator : item->IsSubMenu() ? ContextSubMenu : item->GetId());
    return ids;
}

std::vector<int> Join(std::initializer_list<std::vector<int>> parts)
{
    std::vector<int> all;
    for (const std::vector<int>& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

const std::vector<int> ObjectHead = {5031,  5032,  5033, 0,     5038,  5037, 0,     12205,
                                     0,     12198, 12199, 12200, 12201, 0,    12238, 12239};
const std::vector<int> ObjectTail = {0, 12166};

// Counts modal dialogs and closes each at once.
class ContextDialogCounter : public wxModalDialogHook
{
public:
    ContextDialogCounter() { Register(); }
    ~ContextDialogCounter() override { Unregister(); }
    int Enter(wxDialog*) override
    {
        ++Count;
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
    int Count = 0;
};

// A plain object that records the clicks it is given.
class ClickRecorder : public CZelvanObject
{
public:
    explicit ClickRecorder(const wxRect& rect)
        : CZelvanObject(rect)
    {
    }
    void OnLButtonDown(CZelvanView*, wxMouseEvent& event, const wxPoint& point) override
    {
        Calls.push_back("down");
        Points.push_back(point);
        Plain = Plain && event.GetEventType() == wxEVT_NULL && !event.ButtonIsDown(wxMOUSE_BTN_ANY) &&
                event.GetModifiers() == wxMOD_NONE;
    }
    void OnLButtonUp(CZelvanView*, wxMouseEvent&, const wxPoint& point) override
    {
        Calls.push_back("up");
        Points.push_back(point);
    }
    std::vector<std::string> Calls;
    std::vector<wxPoint> Points;
    bool Plain = true;
};
} // namespace

// The entries of the page menu and of the object menu for every kind that
// exists, in order.
TEST(ZelvanCanvasContextMenu, ItemsPerKind)
{
    REQUIRE_DISPLAY();
    EditorTestSite site;
    const wxRect r(10, 10, 50, 40);
    const struct
    {
        const char* kind;
        std::function<CZelvanObject*()> make;
        std::vector<int> entries;
    } cases[] = {
        {"page", [] { return nullptr; }, {5031, 5032, 12113, 0, 5038, 5037, 0, 12175}},
        {"plain", [&] { return new CZelvanObject(r); }, Join({ObjectHead, ObjectTail})},
        {"text", [&] { return new CWebText(r); }, Join({ObjectHead, ObjectTail})},
        {"marquee", [&] { return new CWebMarquee(r); }, Join({ObjectHead, ObjectTail})},
        {"editbox", [&] { return new CWebEditbox(r); }, Join({ObjectHead, ObjectTail})},
        {"image", [&] { return new CWebImage(r); },
         Join({ObjectHead, {0, 18100, 0, ContextSubMenu, ContextSubMenu, 0, 12215}, ObjectTail})},
        {"roll-over", [&] { return new CWebRollOver(r); },
         Join({ObjectHead, {0, 18100, 0, 12215}, ObjectTail})},
        {"image map", [&] { return new CWebImageMap(r); },
         Join({ObjectHead, {0, 12224, 12225, 11106, 12228, 12227, 0, 12215}, ObjectTail})},
        {"form", [&] { return new CWebForm(r); }, Join({ObjectHead, {0, 12264, 12244}, ObjectTail})},
        {"polygon", [&] { return new CDrawPolygon(r); }, Join({ObjectHead, {0, 18100, 0, 12263}, ObjectTail})},
        {"line", [&] { return new CDrawLine(r); }, Join({ObjectHead, {0, 18100}, ObjectTail})},
        {"shape", [&] { return new CWebShape(r); }, Join({ObjectHead, {0, 18100}, ObjectTail})},
        {"table", [&] { return new CWebTable(r); },
         Join({ObjectHead, {0, 12183, 0, 12236, 12237, 0, 12185, 12184, 0, 12178, 12179, 0, 12166, 12189},
               ObjectTail})},
    };
    ContextDialogCounter dialogs;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.kind);
        std::unique_ptr<CZelvanObject> object(c.make());
        wxMenu menu;
        site.canvas->FillContextMenu(menu, object.get());
        EXPECT_EQ(ContextEntries(menu), c.entries);
    }
    EXPECT_EQ(dialogs.Count, 0) << "building the menu opens nothing";
}

// While text is edited in place a table shows no section of its own.
TEST(ZelvanCanvasContextMenu, TableBeingEditedHasNoSection)
{
    REQUIRE_DISPLAY();
    EditorTestSite site(true);
    CWebTable table(wxRect(10, 10, 80, 40));
    auto* editor = new CHtmlRichTextCtrl(site.canvas);
    site.canvas->m_pEditor = editor;
    editor->Show();
    wxMenu menu;
    site.canvas->FillContextMenu(menu, &table);
    EXPECT_EQ(ContextEntries(menu), Join({ObjectHead, ObjectTail}));
    editor->Hide();
    wxMenu hidden;
    site.canvas->FillContextMenu(hidden, &table);
    EXPECT_NE(hidden.FindItem(12183), nullptr) << "an editor that is not shown does not count";
    site.canvas->m_pEditor = nullptr;
    editor->Destroy();
}

// Labels, help texts and kinds: the shared routine's items carry their label
// less "&" and "..." as help, the others none; Edit Points is a check item.
TEST(ZelvanCanvasContextMenu, LabelsHelpAndSubmenus)
{
    REQUIRE_DISPLAY();
    EditorTestSite site;
    CDrawPolygon polygon(wxRect(0, 0, 20, 20));
    wxMenu menu;
    site.canvas->FillContextMenu(menu, &polygon);
    const struct
    {
        int id;
        const char* label;
        const char* help;
    } items[] = {
        {5031, "Cu&t", "Cut"},     {5037, "Select &All", ""},        {12205, "&Lock", ""},
        {12198, "Move To Front", "Move To Front"}, {12239, "&Ungroup", "Ungroup"},
        {18100, "Link...", "Link"}, {12263, "Edit Points", ""}, {12166, "Object &HTML...", "Object HTML"},
    };
    for (const auto& item : items)
    {
        SCOPED_TRACE(item.id);
        const wxMenuItem* found = menu.FindItem(item.id);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->GetItemLabel(), item.label);
        EXPECT_EQ(found->GetHelp(), item.help);
    }
    EXPECT_TRUE(menu.FindItem(12263)->IsCheckable());
    EXPECT_FALSE(menu.FindItem(18100)->IsCheckable());

    // The image's two submenus: every tool and effect id once, all inside
    // the range one handler takes.
    CWebImage image(wxRect(0, 0, 20, 20));
    wxMenu imageMenu;
    site.canvas->FillContextMenu(imageMenu, &image);
    std::vector<wxString> subLabels;
    std::vector<const wxMenuItem*> inside;
    for (const wxMenuItem* item : imageMenu.GetMenuItems())
        if (item->IsSubMenu())
        {
            subLabels.push_back(item->GetItemLabel());
            CollectItems(item->GetSubMenu(), inside);
        }
    EXPECT_EQ(subLabels, (std::vector<wxString>{"Image Tools", "Image Effects"}));
    std::set<int> ids;
    for (const wxMenuItem* item : inside)
    {
        EXPECT_GE(item->GetId(), 12022);
        EXPECT_LE(item->GetId(), 12108);
        EXPECT_TRUE(ids.insert(item->GetId()).second) << item->GetId();
    }
    EXPECT_EQ(ids.size(), 14u + 61u);
    const wxMenu* effects = imageMenu.FindItemByPosition(imageMenu.GetMenuItemCount() - 5)->GetSubMenu();
    ASSERT_NE(effects, nullptr);
    std::vector<wxString> groups;
    for (const wxMenuItem* item : effects->GetMenuItems())
        groups.push_back(item->GetItemLabel());
    EXPECT_EQ(groups, (std::vector<wxString>{"Artistic", "Colors", "Convolve", "Distort", "Edge", "Noise", "Other"}));
    EXPECT_EQ(imageMenu.FindItem(12068)->GetItemLabel(), "Split..");
    EXPECT_EQ(imageMenu.FindItem(12076)->GetItemLabel(), "RGB -> RBG");
}

// Before the menu: the modes and the tool's pending action end; the object
// under the pointer (scroll offset added) becomes the only selection and is
// given a plain click at the client point; over empty page area the
// selection stays; over a selected object of several the selection stays.
TEST(ZelvanCanvasContextMenu, PointerSelectsAndClicks)
{
    REQUIRE_DISPLAY();
    EditorTestSite site(true);
    site.canvas->Scroll(0, 5); // 100 pixels down
    auto* first = site.Add(new ClickRecorder(wxRect(40, 140, 60, 60)));
    auto* second = site.Add(new ClickRecorder(wxRect(200, 140, 60, 60)));
    site.view->Select(second, false);
    site.canvas->m_bTabOrderMode = true;
    site.canvas->m_bEditPointsMode = true;
    CBaseTool::g_toolType = 16022;

    ContextDialogCounter dialogs;
    wxPoint client;
    const wxPoint at(50, 60); // page (50, 160)
    CZelvanObject* hit = site.canvas->PrepareContextMenu(site.canvas->ClientToScreen(at), client);
    EXPECT_EQ(hit, first);
    EXPECT_EQ(client, at);
    EXPECT_EQ(site.view->GetSelectedObjects(), (std::vector<CZelvanObject*>{first}));
    EXPECT_EQ(first->Calls, (std::vector<std::string>{"down", "up"}));
    EXPECT_EQ(first->Points, (std::vector<wxPoint>{at, at}));
    EXPECT_TRUE(first->Plain);
    EXPECT_TRUE(second->Calls.empty());
    EXPECT_FALSE(site.canvas->m_bTabOrderMode);
    EXPECT_FALSE(site.canvas->m_bEditPointsMode);
    EXPECT_EQ(CBaseTool::g_toolType, 16000);

    // Part of a selection of two: the selection stays.
    site.view->Select(second, true);
    hit = site.canvas->PrepareContextMenu(site.canvas->ClientToScreen(wxPoint(210, 50)), client);
    EXPECT_EQ(hit, second);
    EXPECT_EQ(site.view->GetSelectedObjects().size(), 2u);

    // Empty page area: no object, the selection unchanged.
    hit = site.canvas->PrepareContextMenu(site.canvas->ClientToScreen(wxPoint(150, 10)), client);
    EXPECT_EQ(hit, nullptr);
    EXPECT_EQ(site.view->GetSelectedObjects().size(), 2u);
    EXPECT_EQ(dialogs.Count, 0);
}

// From the keyboard the position is (-1, -1): the menu opens at the centre
// of the canvas window and the object there is chosen.
TEST(ZelvanCanvasContextMenu, KeyboardUsesTheWindowCentre)
{
    REQUIRE_DISPLAY();
    EditorTestSite site(true, wxSize(600, 400));
    const wxSize size = site.canvas->GetSize();
    const wxPoint centre(size.x / 2, size.y / 2);
    auto* away = site.Add(new ClickRecorder(wxRect(0, 0, 20, 20)));
    auto* middle = site.Add(new ClickRecorder(wxRect(centre.x - 5, centre.y - 5, 10, 10)));
    site.view->Select(away, false);
    wxPoint client;
    EXPECT_EQ(site.canvas->PrepareContextMenu(wxPoint(-1, -1), client), middle);
    EXPECT_EQ(client, centre);
    EXPECT_EQ(site.view->GetSelectedObjects(), (std::vector<CZelvanObject*>{middle}));
}

// The states the update handlers give the items, with the right-clicked
// object alone selected, as the popup sends them (to the canvas, then up
// to the main window).
class ZelvanCanvasContextMenuStates : public MainFrameTest
{
};

TEST_F(ZelvanCanvasContextMenuStates, EnabledPerKind)
{
    REQUIRE_DISPLAY();
    CMainFrame* frame = OpenFrame();
    ShownSite site(frame);
    CZelvanCanvas* canvas = frame->m_pCanvas;
    const wxRect r(10, 10, 40, 40);
    const struct
    {
        const char* kind;
        std::function<CZelvanObject*()> make;
        int link; // 1 on, 0 off, -1 the kind keeps no link yet
        bool restore, formItems, points;
    } cases[] = {
        {"image", [&] { return new CWebImage(r); }, 1, true, false, false},
        {"roll-over", [&] { return new CWebRollOver(r); }, 1, true, false, false},
        {"polygon", [&] { return new CDrawPolygon(r); }, -1, false, false, true},
        {"shape", [&] { return new CWebShape(r); }, 1, false, false, false},
        {"line", [&] { return new CDrawLine(r); }, -1, false, false, false},
        {"form", [&] { return new CWebForm(r); }, 0, false, true, false},
        {"text", [&] { return new CWebText(r); }, 0, false, false, false},
        {"table", [&] { return table_test::NewTable(3, 2, r); }, -1, false, false, false},
        {"image map", [&] { return new CWebImageMap(r); }, -1, true, false, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.kind);
        CZelvanObject* object = site.Add(c.make(), "Obj");
        site.view->Select(nullptr, false);
        wxPoint client;
        ASSERT_EQ(canvas->PrepareContextMenu(canvas->ClientToScreen(wxPoint(20, 20)), client), object);
        wxMenu menu;
        canvas->FillContextMenu(menu, object);
        menu.UpdateUI(canvas);
        for (int id : {5031, 5032, 5038, 12198, 12199, 12200, 12201, 12238, 12166})
            EXPECT_TRUE(menu.IsEnabled(id)) << id;
        EXPECT_FALSE(menu.IsEnabled(12239)) << "not in a group";
        EXPECT_EQ(menu.GetLabel(12205).BeforeFirst('\t'), "&Lock");
        if (menu.FindItem(18100) && c.link >= 0)
            EXPECT_EQ(menu.IsEnabled(18100), c.link == 1);
        if (menu.FindItem(12215))
            EXPECT_EQ(menu.IsEnabled(12215), c.restore);
        if (c.formItems)
        {
            EXPECT_TRUE(menu.IsEnabled(12264));
            EXPECT_TRUE(menu.IsEnabled(12244));
        }
        if (c.points)
        {
            EXPECT_TRUE(menu.IsEnabled(12263));
            EXPECT_FALSE(menu.IsChecked(12263));
        }

        // Locked and grouped: the same items, "Un&lock" and Ungroup on.
        object->Locked = true;
        object->GroupID = 2;
        wxMenu again;
        canvas->FillContextMenu(again, object);
        again.UpdateUI(canvas);
        EXPECT_EQ(ContextEntries(again), ContextEntries(menu));
        EXPECT_EQ(again.GetLabel(12205).BeforeFirst('\t'), "Un&lock");
        EXPECT_TRUE(again.IsEnabled(12239));

        site.view->Select(nullptr, false);
        site.item->Page.Objects.erase(
            std::find(site.item->Page.Objects.begin(), site.item->Page.Objects.end(), object));
        delete object;
    }
}

// Over an object of a selection of two, the single-selection items of its
// section are off; over empty page area the page menu acts on the
// selection.
TEST_F(ZelvanCanvasContextMenuStates, MultipleSelectionAndPageMenu)
{
    REQUIRE_DISPLAY();
    CMainFrame* frame = OpenFrame();
    ShownSite site(frame);
    CZelvanCanvas* canvas = frame->m_pCanvas;
    CZelvanObject* rollOver = site.Add(new CWebRollOver(wxRect(10, 10, 40, 40)), "RollOver1");
    CZelvanObject* image = site.Add(new CWebImage(wxRect(100, 10, 40, 40)), "Image1");
    site.view->Select(rollOver, false);
    site.view->Select(image, true);

    wxPoint client;
    ASSERT_EQ(canvas->PrepareContextMenu(canvas->ClientToScreen(wxPoint(20, 20)), client), rollOver);
    wxMenu menu;
    canvas->FillContextMenu(menu, rollOver);
    menu.UpdateUI(canvas);
    EXPECT_FALSE(menu.IsEnabled(18100));
    EXPECT_FALSE(menu.IsEnabled(12215));
    EXPECT_TRUE(menu.IsEnabled(5031));

    ASSERT_EQ(canvas->PrepareContextMenu(canvas->ClientToScreen(wxPoint(300, 300)), client), nullptr);
    wxMenu page;
    canvas->FillContextMenu(page, nullptr);
    page.UpdateUI(canvas);
    EXPECT_TRUE(page.IsEnabled(5031));
    EXPECT_TRUE(page.IsEnabled(5038));
    EXPECT_TRUE(page.IsEnabled(5037));
    EXPECT_TRUE(page.IsEnabled(12175));
    EXPECT_EQ(site.view->GetSelectedObjects().size(), 2u);
}

namespace
{
// A shown main window whose canvas shows a page with a 3 by 2 table and an
// image map with a circle, a rectangle and a polygon hotspot, scrolled by
// the given whole units of 20 pixels.
class ContextPartsSite
{
public:
    ContextPartsSite(CMainFrame* frame, wxPoint scrollUnits)
        : canvas(frame->m_pCanvas)
        , site(frame)
    {
        frame->Show();
        wxTheApp->Yield(true);
        site.view->SetPageSize(site.item->Page.PageSize, false);
        canvas->SetScrollbars(20, 20, 150, 150);
        canvas->Scroll(scrollUnits.x, scrollUnits.y);
        offset = wxPoint(scrollUnits.x * 20, scrollUnits.y * 20);
        CBaseTool::g_toolType = 16000;
    }
    ~ContextPartsSite() { CBaseTool::g_toolType = 16000; }

    // A table of named cells at the page rectangle, laid out as drawn.
    CWebTable* AddTable(const wxRect& rect)
    {
        table = table_test::NewTable(3, 2, rect);
        table_test::NameCells(*table);
        site.Add(table, "Table1");
        table->InitializePageItem();
        table->View = site.view;
        wxBitmap bitmap(1200, 900);
        wxMemoryDC dc(bitmap);
        table->Draw(&dc);
        return table;
    }
    // An image map at the page rectangle; its hotspots in map coordinates.
    CWebImageMap* AddMap(const wxRect& rect)
    {
        map = new CWebImageMap(rect);
        CHotSpot circle;
        circle.Shape = CHotSpot::ShapeCircle;
        circle.Left = 40;
        circle.Top = 40;
        circle.Radius = 20;
        circle.Link = "http://circle.example/";
        CHotSpot box;
        box.Shape = CHotSpot::ShapeRectangle;
        box.Left = 100;
        box.Top = 20;
        box.Width = 60;
        box.Height = 40;
        box.Link = "http://box.example/";
        CHotSpot triangle;
        triangle.Shape = CHotSpot::ShapePolygon;
        triangle.Points.Add(wxPoint(20, 90));
        triangle.Points.Add(wxPoint(120, 90));
        triangle.Points.Add(wxPoint(70, 140));
        triangle.Link = "http://triangle.example/";
        for (const CHotSpot& spot : {circle, box, triangle})
            map->AddHotSpot(spot);
        site.Add(map, "ImageMap1");
        return map;
    }
    void Baseline()
    {
        site.item->Page.CheckPoint();
        site.doc.Modify(false);
        site.doc.ObjectsMoved = false;
    }

    // The right-click at a page point, as the toolkit reports it in screen
    // coordinates; the menu built for it, its items updated as before a
    // popup.
    CZelvanObject* RightClick(const wxPoint& pagePoint)
    {
        wxPoint client;
        return canvas->PrepareContextMenu(canvas->ClientToScreen(pagePoint - offset), client);
    }
    std::unique_ptr<wxMenu> Menu(CZelvanObject* object)
    {
        auto menu = std::make_unique<wxMenu>();
        canvas->FillContextMenu(*menu, object);
        menu->UpdateUI(canvas);
        return menu;
    }
    // The command a chosen item sends to the window the menu popped up on.
    bool Choose(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(canvas);
        return canvas->ProcessWindowEvent(event);
    }
    wxPoint CellMiddle(int column, int row) const
    {
        const wxRect rect = table->GetCell(column, row)->Rect;
        return wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2);
    }
    size_t Steps() { return site.item->Page.UndoList.size(); }

    CZelvanCanvas* canvas;
    ShownSite site;
    wxPoint offset;
    CWebTable* table = nullptr;
    CWebImageMap* map = nullptr;
};

// Answers the hotspot dialogs with Cancel, noting which one opened.
class ContextHotSpotDialogs : public wxModalDialogHook
{
public:
    ContextHotSpotDialogs() { Register(); }
    ~ContextHotSpotDialogs() override { Unregister(); }
    int Enter(wxDialog* dialog) override
    {
        if (dynamic_cast<CHotSpotAddCircleDlg*>(dialog))
            Opened.push_back("circle");
        else if (dynamic_cast<CHotSpotAddRectangleDlg*>(dialog))
            Opened.push_back("rectangle");
        else if (dynamic_cast<CHotSpotAddPolygonDlg*>(dialog))
            Opened.push_back("polygon");
        else
            Opened.push_back("other");
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
    std::vector<std::string> Opened;
};

const wxPoint ContextScrolls[] = {{0, 0}, {2, 5}};
} // namespace

class ZelvanCanvasContextMenuParts : public MainFrameTest
{
};

// A right-click on a cell makes it the table's only selected, current cell,
// unscrolled and scrolled; the table items are on, Split on and Merge off
// for one cell; a right-click on the row strip picks the whole row, Merge
// on and Split off.
TEST_F(ZelvanCanvasContextMenuParts, RightClickPicksTheCell)
{
    REQUIRE_DISPLAY();
    CMainFrame* frame = OpenFrame();
    for (const wxPoint& scroll : ContextScrolls)
    {
        SCOPED_TRACE(testing::Message() << "scrolled " << scroll.x << "," << scroll.y);
        ContextPartsSite s(frame, scroll);
        CWebTable* table = s.AddTable(wxRect(60, 140, 360, 120));
        s.AddMap(wxRect(480, 140, 200, 150));
        for (int column = 0; column < 3; ++column)
            for (int row = 0; row < 2; ++row)
            {
                SCOPED_TRACE(testing::Message() << "cell " << column << "," << row);
                s.site.view->Select(nullptr, false);
                ASSERT_EQ(s.RightClick(s.CellMiddle(column, row)), table);
                EXPECT_EQ(s.site.view->GetSelectedObjects(), (std::vector<CZelvanObject*>{table}));
                EXPECT_EQ(table->m_currentColumn, column);
                EXPECT_EQ(table->m_currentRow, row);
                wxString expected = "---|---";
                expected[static_cast<size_t>(row * 4 + column)] = 'x';
                EXPECT_EQ(table_test::Selection(*table), expected);
                std::unique_ptr<wxMenu> menu = s.Menu(table);
                for (int id : {12183, 12185, 12184, 12178, 12179, 12189, 12166})
                    EXPECT_TRUE(menu->IsEnabled(id)) << id;
                EXPECT_FALSE(menu->IsEnabled(12236)) << "one cell does not merge";
                EXPECT_TRUE(menu->IsEnabled(12237)) << "one cell splits";
            }

        // The row strip at the table's left edge: the whole row.
        ASSERT_EQ(s.RightClick(wxPoint(table->Rect.x + 1, s.CellMiddle(0, 1).y)), table);
        EXPECT_EQ(table_test::Selection(*table), "---|xxx");
        std::unique_ptr<wxMenu> row = s.Menu(table);
        EXPECT_TRUE(row->IsEnabled(12236));
        EXPECT_FALSE(row->IsEnabled(12237));

        // With the image map also selected the table items are off.
        s.site.view->Select(s.map, true);
        ASSERT_EQ(s.RightClick(s.CellMiddle(2, 1)), table);
        std::unique_ptr<wxMenu> both = s.Menu(table);
        for (int id : {12183, 12236, 12237, 12185, 12184, 12178, 12179, 12189})
            EXPECT_FALSE(both->IsEnabled(id)) << id;
        s.site.view->Select(nullptr, false);
    }
}

// A right-click on a hotspot selects it, outside every hotspot none; Edit
// and Delete Hotspot follow; the map's menu has the hotspot items and
// Restore Original Size, no link or image items.
TEST_F(ZelvanCanvasContextMenuParts, RightClickPicksTheHotSpot)
{
    REQUIRE_DISPLAY();
    CMainFrame* frame = OpenFrame();
    for (const wxPoint& scroll : ContextScrolls)
    {
        SCOPED_TRACE(testing::Message() << "scrolled " << scroll.x << "," << scroll.y);
        ContextPartsSite s(frame, scroll);
        s.AddTable(wxRect(60, 140, 360, 120));
        CWebImageMap* map = s.AddMap(wxRect(480, 140, 200, 150));
        const struct
        {
            wxPoint at; // in the map
            int spot;
        } cases[] = {
            {{40, 40}, 0}, {{55, 30}, 0}, {{130, 40}, 1}, {{101, 21}, 1}, {{70, 110}, 2},
            {{180, 120}, -1}, {{5, 145}, -1}, {{0, 0}, -1},
        };
        for (const auto& c : cases)
        {
            SCOPED_TRACE(testing::Message() << "at " << c.at.x << "," << c.at.y);
            map->m_selectedHotSpot = 1 - c.spot; // a different one before
            ASSERT_EQ(s.RightClick(map->Rect.GetTopLeft() + c.at), map);
            EXPECT_EQ(s.site.view->GetSelectedObjects(), (std::vector<CZelvanObject*>{map}));
            EXPECT_EQ(map->m_selectedHotSpot, c.spot);
            std::unique_ptr<wxMenu> menu = s.Menu(map);
            EXPECT_EQ(ContextEntries(*menu),
                      Join({ObjectHead, {0, 12224, 12225, 11106, 12228, 12227, 0, 12215}, ObjectTail}));
            for (int id : {12224, 12225, 11106, 12215, 12166})
                EXPECT_TRUE(menu->IsEnabled(id)) << id;
            EXPECT_EQ(menu->IsEnabled(12228), c.spot != -1);
            EXPECT_EQ(menu->IsEnabled(12227), c.spot != -1);
            EXPECT_EQ(menu->FindItem(18100), nullptr);
        }
    }
}

// From the keyboard the point at the window's centre (scroll added) picks
// the cell there, and with an image map on top the hotspot there.
TEST_F(ZelvanCanvasContextMenuParts, KeyboardPicksThePartAtTheCentre)
{
    REQUIRE_DISPLAY();
    CMainFrame* frame = OpenFrame();
    ContextPartsSite s(frame, wxPoint(2, 5));
    const wxSize size = s.canvas->GetSize();
    const wxPoint centre = wxPoint(size.x / 2, size.y / 2) + s.offset;
    // Cell (2, 1)'s middle at the centre.
    CWebTable* table = s.AddTable(wxRect(centre.x - 300, centre.y - 90, 360, 120));
    ASSERT_EQ(s.RightClick(s.CellMiddle(2, 1)), table) << "the cell lies where it is meant to";
    table->SelectCell(0, 0, false);
    wxPoint client;
    ASSERT_EQ(s.canvas->PrepareContextMenu(wxPoint(-1, -1), client), table);
    EXPECT_EQ(client, centre - s.offset);
    EXPECT_EQ(table->m_currentColumn, 2);
    EXPECT_EQ(table->m_currentRow, 1);
    EXPECT_EQ(table_test::Selection(*table), "---|--x");

    // The rectangle hotspot's middle (130, 40) at the centre, on top.
    CWebImageMap* map = s.AddMap(wxRect(centre.x - 130, centre.y - 40, 200, 150));
    ASSERT_EQ(s.canvas->PrepareContextMenu(wxPoint(-1, -1), client), map);
    EXPECT_EQ(map->m_selectedHotSpot, 1);
    EXPECT_EQ(s.site.view->GetSelectedObjects(), (std::vector<CZelvanObject*>{map}));
    EXPECT_TRUE(s.Menu(map)->IsEnabled(12227));
}

// The chosen items act on what the right-click picked: Delete Column on the
// strip's column, Delete Row on the cell's row, Merge Cells on the strip's
// row, Delete and Edit Hotspot on
// the hotspot; each change one undo step, a cancelled edit none.
TEST_F(ZelvanCanvasContextMenuParts, ChosenItemsActOnThePickedPart)
{
    REQUIRE_DISPLAY();
    CMainFrame* frame = OpenFrame();
    ContextPartsSite s(frame, wxPoint(2, 5));
    CWebTable* table = s.AddTable(wxRect(60, 140, 360, 120));
    CWebImageMap* map = s.AddMap(wxRect(480, 140, 200, 150));
    s.Baseline();
    table->SelectCell(0, 1, false);
    wxBitmap bitmap(1200, 900);
    const auto redraw = [&] {
        wxMemoryDC dc(bitmap);
        table->Draw(&dc);
    };

    // The column strip at the table's top edge: that column.
    ASSERT_EQ(s.RightClick(wxPoint(s.CellMiddle(2, 0).x, table->Rect.y + 1)), table);
    EXPECT_EQ(table_test::Selection(*table), "--x|--x");
    ASSERT_TRUE(s.Choose(12185));
    EXPECT_EQ(table_test::Names(*table), "0,0 1,0|0,1 1,1");
    EXPECT_EQ(s.Steps(), 2u);
    EXPECT_TRUE(s.site.doc.IsModified());
    redraw();

    table->SelectCell(0, 1, false);
    ASSERT_EQ(s.RightClick(s.CellMiddle(1, 0)), table);
    ASSERT_TRUE(s.Choose(12184));
    EXPECT_EQ(table_test::Names(*table), "0,1 1,1");
    EXPECT_EQ(s.Steps(), 3u);

    table->InsertRows(1, true);
    table_test::NameCells(*table);
    s.Baseline();
    redraw();
    const size_t before = s.Steps();
    ASSERT_EQ(s.RightClick(wxPoint(table->Rect.x + 1, s.CellMiddle(0, 1).y)), table);
    ASSERT_TRUE(s.Menu(table)->IsEnabled(12236));
    ASSERT_TRUE(s.Choose(12236));
    EXPECT_EQ(table_test::Grid(*table), "11|2.");
    EXPECT_EQ(s.Steps(), before + 1);

    // The hotspots: Edit opens the picked one's dialog, Delete removes it.
    {
        ContextHotSpotDialogs dialogs;
        const struct
        {
            wxPoint at;
            const char* dialog;
        } spots[] = {{{130, 40}, "rectangle"}, {{40, 40}, "circle"}, {{70, 110}, "polygon"}};
        for (const auto& spot : spots)
        {
            SCOPED_TRACE(spot.dialog);
            dialogs.Opened.clear();
            s.Baseline();
            const size_t steps = s.Steps();
            ASSERT_EQ(s.RightClick(map->Rect.GetTopLeft() + spot.at), map);
            ASSERT_TRUE(s.Choose(12228));
            EXPECT_EQ(dialogs.Opened, (std::vector<std::string>{spot.dialog}));
            EXPECT_EQ(s.Steps(), steps) << "a cancelled edit takes no step";
            EXPECT_FALSE(s.site.doc.IsModified());
        }
    }

    // An accepted edit shows the picked rectangle and changes it alone.
    ASSERT_EQ(s.RightClick(map->Rect.GetTopLeft() + wxPoint(130, 40)), map);
    size_t steps = s.Steps();
    wxTEST_DIALOG(ASSERT_TRUE(s.Choose(12228)),
                  HotSpotTestAnswer<CHotSpotAddRectangleDlg>([](CHotSpotAddRectangleDlg* d) {
                      EXPECT_EQ(d->m_left, 100);
                      EXPECT_EQ(d->m_top, 20);
                      EXPECT_EQ(d->m_width, 60);
                      EXPECT_EQ(d->m_height, 40);
                      ShowValues(d);
                      Press(d, wxID_OK);
                      return wxID_OK;
                  }));
    EXPECT_EQ(s.Steps(), steps + 1);
    EXPECT_EQ(map->m_hotSpots[1].Link, "http://box.example/");
    EXPECT_EQ(map->m_hotSpots[0].Radius, 20);

    ASSERT_EQ(s.RightClick(map->Rect.GetTopLeft() + wxPoint(130, 40)), map);
    steps = s.Steps();
    ASSERT_TRUE(s.Choose(12227));
    ASSERT_EQ(map->m_hotSpots.GetCount(), 2u);
    EXPECT_EQ(map->m_hotSpots[0].Link, "http://circle.example/");
    EXPECT_EQ(map->m_hotSpots[1].Link, "http://triangle.example/");
    EXPECT_EQ(map->m_selectedHotSpot, -1);
    EXPECT_EQ(s.Steps(), steps + 1);
    EXPECT_TRUE(s.site.doc.IsModified());
    EXPECT_FALSE(s.Menu(map)->IsEnabled(12227));
}

// On an image the tool and effect items are on, reached through the main
// window; an effect chosen from "Image Effects" reaches the image as one
// undo step; crop mode ends at the next right-click. On an image map Crop
// is off.
TEST_F(ZelvanCanvasContextMenuParts, ImageEffectFromTheSubmenu)
{
    REQUIRE_DISPLAY();
    CMainFrame* frame = OpenFrame();
    ContextPartsSite s(frame, wxPoint(0, 0));
    ScratchFolder folder;
    const wxString file = folder.W("photo.png");
    ASSERT_TRUE(WriteTestPicture(file, 40, 20, wxColour(200, 100, 50)));
    auto* image = new CWebImage(wxRect(100, 100, 40, 20));
    s.site.Add(image, "Image1");
    image->FileName = file;
    image->View = s.site.view;
    image->WorkingImage.LoadImage(image->FileName);
    s.Baseline();

    ASSERT_EQ(s.RightClick(wxPoint(110, 110)), image);
    std::unique_ptr<wxMenu> menu = s.Menu(image);
    const wxMenuItem* effects = menu->FindItemByPosition(menu->GetMenuItemCount() - 5);
    ASSERT_TRUE(effects->IsSubMenu());
    ASSERT_EQ(effects->GetItemLabel(), "Image Effects");
    std::vector<const wxMenuItem*> items;
    CollectItems(effects->GetSubMenu(), items);
    CollectItems(menu->FindItemByPosition(menu->GetMenuItemCount() - 6)->GetSubMenu(), items);
    EXPECT_EQ(items.size(), 75u);
    for (const wxMenuItem* item : items)
        EXPECT_TRUE(item->IsEnabled()) << item->GetId();
    const wxMenuItem* sepia = effects->GetSubMenu()->FindItem(12051);
    ASSERT_NE(sepia, nullptr);
    ASSERT_TRUE(s.Choose(sepia->GetId()));
    ASSERT_EQ(image->Effects.size(), 1u);
    EXPECT_EQ(image->Effects[0].Type, 10);
    EXPECT_EQ(s.Steps(), 2u);
    EXPECT_TRUE(s.site.doc.IsModified());

    // Crop from "Image Tools" starts crop mode; the next right-click ends it
    // without cropping.
    ASSERT_TRUE(s.Choose(12055));
    EXPECT_TRUE(s.canvas->m_bCropMode);
    EXPECT_TRUE(image->CropMode);
    const wxRect cropFrom = image->Rect;
    ASSERT_EQ(s.RightClick(wxPoint(110, 110)), image);
    EXPECT_FALSE(s.canvas->m_bCropMode);
    EXPECT_FALSE(image->CropMode);
    EXPECT_EQ(image->Rect, cropFrom);
    EXPECT_EQ(image->Effects.size(), 1u);
    EXPECT_EQ(s.Steps(), 2u);

    CWebImageMap* map = s.AddMap(wxRect(300, 100, 200, 150));
    ASSERT_EQ(s.RightClick(wxPoint(310, 240)), map);
    wxMenu tools;
    s.canvas->FillContextMenu(tools, image);
    tools.UpdateUI(s.canvas);
    EXPECT_FALSE(tools.IsEnabled(12055));
    EXPECT_TRUE(tools.IsEnabled(12051));
}

// While a cell is edited in place a right-click on another cell shows no
// table section; Cut and Copy follow the editor's selection, Delete is on;
// the typed text still goes to the edited cell.
TEST_F(ZelvanCanvasContextMenuParts, CellBeingEditedKeepsItsText)
{
    REQUIRE_DISPLAY();
    CMainFrame* frame = OpenFrame();
    ContextPartsSite s(frame, wxPoint(0, 0));
    CWebTable* table = s.AddTable(wxRect(60, 140, 360, 120));
    s.Baseline();
    ASSERT_EQ(s.RightClick(s.CellMiddle(1, 1)), table);
    table->OnOpen(s.site.view);
    wxTheApp->Yield(true);
    CHtmlRichTextCtrl* editor = s.canvas->m_pEditor;
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(editor->m_pObject, table->GetCell(1, 1));
    editor->SetValue("typed");
    editor->SetSelection(0, 0);

    ASSERT_EQ(s.RightClick(s.CellMiddle(2, 1)), table);
    ASSERT_EQ(s.canvas->m_pEditor, editor);
    std::unique_ptr<wxMenu> menu = s.Menu(table);
    EXPECT_EQ(ContextEntries(*menu), Join({ObjectHead, ObjectTail}));
    EXPECT_FALSE(menu->IsEnabled(5031));
    EXPECT_FALSE(menu->IsEnabled(5032));
    EXPECT_TRUE(menu->IsEnabled(5038));
    editor->SelectAll();
    std::unique_ptr<wxMenu> selected = s.Menu(table);
    EXPECT_TRUE(selected->IsEnabled(5031));
    EXPECT_TRUE(selected->IsEnabled(5032));

    s.canvas->KillEditFocus();
    wxTheApp->Yield(true);
    EXPECT_EQ(table->GetCell(1, 1)->Buffer().GetText(), "typed");
    EXPECT_EQ(table->GetCell(2, 1)->m_html, "2,1");
}
