#include "mainframe/MainFrameFixture.h"
#include "support/TestSupport.h"

#include "document/ZelvanPage.h"
#include "dialogs/CommandIds.h"
#include "foundation/Geometry.h"
#include "objectdialogs/forms/HiddenFieldsDlg.h"
#include "objectdialogs/media/FlashVariablesDlg.h"
#include "objects/FormDialogTestSupport.h"
#include "objects/forms/WebForm.h"
#include "objects/graphics/DrawPolygon.h"
#include "objects/graphics/WebShape.h"
#include "objects/images/WebImage.h"
#include "objects/images/WebRollOver.h"
#include "objects/media/WebFlash.h"
#include "objects/menus/WebMenuBar.h"
#include "objects/menus/WebNavigationBar.h"
#include "objects/menus/WebTextMenu.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/odcombo.h>
#include <wx/propgrid/manager.h>
#include <wx/textctrl.h>

#include <functional>
#include <vector>

namespace
{
// The row of the inspector named name (translated rows are shown in
// English here); child rows as "Parent.Child".
wxPGProperty* Row(CMainFrame* frame, const wxString& name)
{
    return frame->m_pPropertyGrid->GetPage(0)->GetPropertyByName(name);
}

wxString RowText(CMainFrame* frame, const wxString& name)
{
    wxPGProperty* row = Row(frame, name);
    return row ? row->GetValueAsString() : wxString("(missing)");
}

// Changes a row as the user does: the grid sends its changed event, which
// reaches the frame's handler.
void Change(CMainFrame* frame, const wxString& name, const wxVariant& value)
{
    ASSERT_NE(Row(frame, name), nullptr) << name;
    frame->m_pPropertyGrid->GetGrid()->ChangePropertyValue(name, value);
}

// Text typed into a row's own editor (a text box, or the text of a combo
// box) and taken with Enter, as the user does.
void Type(CMainFrame* frame, const wxString& name, const wxString& text)
{
    wxPropertyGrid* grid = frame->m_pPropertyGrid->GetGrid();
    wxPGProperty* row = Row(frame, name);
    ASSERT_NE(row, nullptr) << name;
    ASSERT_TRUE(grid->SelectProperty(row, true));
    wxWindow* editor = grid->GetEditorControl();
    if (auto* combo = wxDynamicCast(editor, wxOwnerDrawnComboBox))
    {
        combo->SetValue(text);
        wxCommandEvent enter(wxEVT_TEXT_ENTER, combo->GetId());
        enter.SetEventObject(combo);
        combo->GetEventHandler()->ProcessEvent(enter);
        return;
    }
    auto* box = wxDynamicCast(editor, wxTextCtrl);
    ASSERT_NE(box, nullptr) << name;
    box->ChangeValue(text);
    grid->EditorsValueWasModified();
    grid->CommitChangesFromEditor();
}

// The choice at index picked from the row's drop-down list.
void Pick(CMainFrame* frame, const wxString& name, int index)
{
    wxPropertyGrid* grid = frame->m_pPropertyGrid->GetGrid();
    wxPGProperty* row = Row(frame, name);
    ASSERT_NE(row, nullptr) << name;
    ASSERT_TRUE(grid->SelectProperty(row, true));
    auto* combo = wxDynamicCast(grid->GetEditorControl(), wxOwnerDrawnComboBox);
    ASSERT_NE(combo, nullptr) << name;
    combo->SetSelection(index);
    wxCommandEvent picked(wxEVT_COMBOBOX, combo->GetId());
    picked.SetEventObject(combo);
    picked.SetInt(index);
    combo->GetEventHandler()->ProcessEvent(picked);
}

// A press of the row's button as the user clicks it: the grid hands the
// click on.
void PressRowButton(CMainFrame* frame, const wxString& name)
{
    wxPropertyGrid* grid = frame->m_pPropertyGrid->GetGrid();
    wxPGProperty* row = Row(frame, name);
    ASSERT_NE(row, nullptr) << name;
    ASSERT_TRUE(grid->SelectProperty(row, true));
    wxWindow* button = grid->GetEditorControlSecondary();
    ASSERT_NE(button, nullptr) << name;
    ASSERT_TRUE(button->IsEnabled()) << name;
    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
}

size_t UndoSteps(ShownSite& site)
{
    return site.item->Page.UndoList.size();
}

// An object at (10, 20), 100 by 30, added to the site under the name and
// selected alone.
CZelvanObject* AddSelectedObject(ShownSite& site, const wxString& name)
{
    CZelvanObject* object = site.Add(new CZelvanObject(wxRect(10, 20, 100, 30)), name);
    site.view->Select(object, false);
    return object;
}
} // namespace

TEST_F(MainFrameTest, InspectorShowsThePageOrTheFirstSelectedObject)
{
    REQUIRE_DISPLAY();
    CMainFrame* frame = OpenFrame();
    ShownSite site(frame);
    CZelvanObject* first = site.Add(new CZelvanObject(wxRect(10, 20, 100, 30)), "First");
    CZelvanObject* second = site.Add(new CZelvanObject(wxRect(10, 80, 50, 40)), "Second");

    // Nothing selected: the page's rows.
    site.view->Select(nullptr, false);
    EXPECT_EQ(frame->m_pPropertyObject, nullptr);
    EXPECT_NE(Row(frame, "Width"), nullptr);
    EXPECT_EQ(Row(frame, "(ID)"), nullptr);

    // Two selected: the first one's rows only.
    site.view->Select(first, false);
    site.view->Select(second, true);
    EXPECT_EQ(frame->m_pPropertyObject, first);
    EXPECT_EQ(RowText(frame, "(ID)"), "First");

    // Selecting the object shown keeps its rows (and an edit in them) as
    // they are; a rebuild asked for refills them.
    Row(frame, "(ID)")->SetValueFromString("typed");
    site.view->Select(first, false);
    EXPECT_EQ(RowText(frame, "(ID)"), "typed");
    GetDocumentHost().RefreshInspector(true);
    EXPECT_EQ(RowText(frame, "(ID)"), "First");

    // Back to no selection: the page's rows again, every time.
    site.view->Select(nullptr, false);
    EXPECT_EQ(frame->m_pPropertyObject, nullptr);
    EXPECT_EQ(Row(frame, "(ID)"), nullptr);
    EXPECT_NE(Row(frame, "Width"), nullptr);
}

TEST_F(MainFrameTest, EveryInspectorChangeIsOneUndoStepAndMarksTheSiteModified)
{
    REQUIRE_DISPLAY();
    CMainFrame* frame = OpenFrame();
    ShownSite site(frame);
    CZelvanObject* first = site.Add(new CZelvanObject(wxRect(10, 20, 100, 30)), "First");
    CZelvanObject* second = site.Add(new CZelvanObject(wxRect(10, 80, 50, 40)), "Second");
    site.item->Page.AutomaticPageSize = false;

    struct Case
    {
        const char* what;
        std::vector<CZelvanObject*> selection;
        const char* row;
        wxVariant value;
        std::function<bool()> applied;
    };
    const std::vector<Case> cases = {
        {"page row", {}, "Width", wxVariant(777L), [&] { return site.item->Page.PageSize.GetWidth() == 777; }},
        {"object row", {first}, "(ID)", wxVariant("Renamed"), [&] { return first->Name == "Renamed"; }},
        {"first of two", {second, first}, "(ID)", wxVariant("Other"),
         [&] { return second->Name == "Other" && first->Name == "Renamed"; }},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.what);
        site.view->Select(nullptr, false);
        for (CZelvanObject* object : test.selection)
            site.view->Select(object, true);
        site.doc.Modify(false);
        const size_t steps = UndoSteps(site);
        Change(frame, test.row, test.value);
        EXPECT_TRUE(test.applied());
        EXPECT_EQ(UndoSteps(site), steps + 1);
        EXPECT_TRUE(site.doc.IsModified());
    }

    // The recorded step undoes the change.
    ASSERT_TRUE(site.item->Page.Undo());
}

// A row that resizes an object without a move (a text menu the canvas has
// not painted since an undo refits itself to its text) grows the page
// before the undo step is taken: Redo gives the page as the change left it.
TEST_F(MainFrameTest, ARowThatResizesAnObjectGrowsThePageWithinTheUndoStep)
{
    REQUIRE_DISPLAY();
    CMainFrame* frame = OpenFrame();
    ShownSite site(frame);
    auto* menu = new CWebTextMenu(wxRect(CZelvanPage::DefaultPageWidth - 100, 20, 60, 20));
    site.Add(menu, "TextMenu1");
    site.view->Select(menu, false);
    menu->View = nullptr;
    CZelvanPage& page = site.item->Page;
    page.PageSize = wxSize(CZelvanPage::DefaultPageWidth, CZelvanPage::DefaultPageHeight);
    page.UndoList.clear();
    page.RedoList.clear();
    page.CheckPoint();
    Change(frame, "DelimiterStart", wxVariant(wxString("<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<")));
    ASSERT_GT(menu->Rect.GetRight(), CZelvanPage::DefaultPageWidth) << "the menu grew past the page";
    EXPECT_EQ(page.PageSize.x, menu->Rect.GetRight());
    const wxSize grown = page.PageSize;
    ASSERT_TRUE(Command(frame, ID_EDIT_UNDO));
    EXPECT_EQ(page.PageSize.x, CZelvanPage::DefaultPageWidth);
    ASSERT_TRUE(Command(frame, ID_EDIT_REDO));
    EXPECT_EQ(page.PageSize, grown);
}

TEST_F(MainFrameTest, InspectorCopyAndPasteOfARowValue)
{
    REQUIRE_DISPLAY();
    CMainFrame* frame = OpenFrame();
    ShownSite site(frame);
    CZelvanObject* object = AddSelectedObject(site, "Source");

    frame->PropertyRowCommand(Row(frame, "(ID)"), wxID_COPY);
    {
        wxClipboardLocker locker;
        ASSERT_TRUE(!!locker);
        wxTextDataObject text;
        ASSERT_TRUE(wxTheClipboard->GetData(text));
        EXPECT_EQ(text.GetText(), "Source");
        wxTheClipboard->SetData(new wxTextDataObject("Pasted"));
    }

    // A paste takes the path of a typed value.
    site.doc.Modify(false);
    const size_t steps = UndoSteps(site);
    frame->PropertyRowCommand(Row(frame, "(ID)"), wxID_PASTE);
    EXPECT_EQ(object->Name, "Pasted");
    EXPECT_EQ(UndoSteps(site), steps + 1);
    EXPECT_TRUE(site.doc.IsModified());

    // A dismissed menu or no row does nothing.
    frame->PropertyRowCommand(Row(frame, "(ID)"), wxID_NONE);
    frame->PropertyRowCommand(nullptr, wxID_PASTE);
    EXPECT_EQ(UndoSteps(site), steps + 1);
}

TEST_F(MainFrameTest, InspectorRowsFollowAMovedObjectAndThePageSize)
{
    REQUIRE_DISPLAY();
    CMainFrame* frame = OpenFrame();
    ShownSite site(frame);
    CZelvanObject* box = site.Add(new CZelvanObject(wxRect(10, 20, 100, 30)), "Box");
    CZelvanObject* line = site.Add(new CZelvanObject(wxRect(0, 0, 40, 1)), "Line");
    line->HideSize = true;

    for (CZelvanObject* object : {box, line})
    {
        SCOPED_TRACE(object->Name.ToStdString());
        site.view->Select(object, false);
        object->Rect = wxRect(33, 44, 55, 66);
        GetDocumentHost().SynchronizeObjectSize(object);
        EXPECT_EQ(RowText(frame, "Position"), "33; 44");
        if (!object->HideSize)
            EXPECT_EQ(RowText(frame, "Size"), "55; 66");
        EXPECT_EQ(Row(frame, "Size") != nullptr, !object->HideSize);
    }

    // Another selected object's rectangle stays out of the shown rows.
    site.view->Select(box, false);
    site.view->Select(line, true);
    line->Rect = wxRect(5, 6, 40, 1);
    GetDocumentHost().SynchronizeObjectSize(line);
    EXPECT_EQ(RowText(frame, "Position"), "33; 44");
    EXPECT_EQ(RowText(frame, "Size"), "55; 66");

    site.view->Select(nullptr, false);
    site.item->Page.PageSize = wxSize(640, 480);
    GetDocumentHost().SynchronizePageSize(site.item);
    EXPECT_EQ(RowText(frame, "Width"), "640");
    EXPECT_EQ(RowText(frame, "Height"), "480");
}

// The rows follow only what changed: a move leaves the Size row (and a
// width being typed into it) alone, a resize leaves the Position row alone.
TEST_F(MainFrameTest, TheRowsFollowOnlyWhatTheObjectChanged)
{
    REQUIRE_DISPLAY();
    CMainFrame* frame = OpenFrame();
    ShownSite site(frame);
    CZelvanObject* box = AddSelectedObject(site, "Box");
    wxPropertyGrid* grid = frame->m_pPropertyGrid->GetGrid();
    const struct
    {
        const char* change;
        const char* edited;  // the row whose editor holds typed text
        wxRect rect;
        const char* position;
        const char* size;
    } cases[] = {
        {"moved", "Size.Width", wxRect(11, 20, 100, 30), "11; 20", "100; 30"},
        {"resized", "Position.X", wxRect(11, 20, 120, 35), "11; 20", "120; 35"},
        {"unchanged", "Size.Height", wxRect(11, 20, 120, 35), "11; 20", "120; 35"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.change);
        ASSERT_NE(Row(frame, c.edited), nullptr);
        ASSERT_TRUE(grid->SelectProperty(Row(frame, c.edited), true));
        auto* editor = wxDynamicCast(grid->GetEditorControl(), wxTextCtrl);
        ASSERT_NE(editor, nullptr);
        editor->ChangeValue("77");
        box->Rect = c.rect;
        GetDocumentHost().SynchronizeObjectSize(box);
        EXPECT_EQ(RowText(frame, "Position"), c.position);
        EXPECT_EQ(RowText(frame, "Size"), c.size);
        EXPECT_EQ(editor->GetValue(), "77");
        grid->ClearSelection();
    }
}

// Each row the object changed is painted once: its two child rows are set
// with it, not painted each on their own. A child row being edited shows
// the new value.
TEST_F(MainFrameTest, AMovedObjectsRowIsPaintedOnce)
{
    REQUIRE_DISPLAY();
    CMainFrame* frame = OpenFrame();
    frame->Show();
    ShownSite site(frame);
    CZelvanObject* box = AddSelectedObject(site, "Box");
    wxPropertyGrid* grid = frame->m_pPropertyGrid->GetGrid();
    int paints = 0;
    grid->Bind(wxEVT_PAINT, [&](wxPaintEvent& event) {
        ++paints;
        event.Skip();
    });
    const struct
    {
        const char* change;
        const char* selected;  // the row selected, its editor shown; or none
        wxRect rect;
        int paints;  // -1: not counted (an editor's blinking caret paints too)
    } cases[] = {
        {"moved", nullptr, wxRect(11, 20, 100, 30), 1},
        {"resized", nullptr, wxRect(11, 20, 120, 30), 1},
        {"moved and resized", nullptr, wxRect(12, 21, 121, 31), 2},
        {"unchanged", nullptr, wxRect(12, 21, 121, 31), 0},
        {"moved, its X row edited", "Position.X", wxRect(13, 21, 121, 31), -1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.change);
        if (c.selected)
            ASSERT_TRUE(grid->SelectProperty(Row(frame, c.selected), true));
        wxTheApp->Yield(true);
        paints = 0;
        box->Rect = c.rect;
        GetDocumentHost().SynchronizeObjectSize(box);
        wxTheApp->Yield(true);
        if (c.paints >= 0)
            EXPECT_EQ(paints, c.paints);
        EXPECT_EQ(RowText(frame, "Position"), wxString::Format("%d; %d", c.rect.x, c.rect.y));
        EXPECT_EQ(RowText(frame, "Size"), wxString::Format("%d; %d", c.rect.width, c.rect.height));
        EXPECT_EQ(RowText(frame, "Position.X"), wxString::Format("%d", c.rect.x));
        EXPECT_EQ(RowText(frame, "Size.Height"), wxString::Format("%d", c.rect.height));
        if (c.selected)
        {
            auto* editor = wxDynamicCast(grid->GetEditorControl(), wxTextCtrl);
            ASSERT_NE(editor, nullptr);
            EXPECT_EQ(editor->GetValue(), wxString::Format("%d", c.rect.x));
            grid->ClearSelection();
        }
    }
}

TEST_F(MainFrameTest, DeletedObjectLeavesNothingInTheInspectorThatPointsAtIt)
{
    REQUIRE_DISPLAY();
    CMainFrame* frame = OpenFrame();
    ShownSite site(frame);
    CZelvanObject* gone = AddSelectedObject(site, "Gone");
    ASSERT_EQ(frame->m_pPropertyObject, gone);

    ASSERT_TRUE(site.doc.Remove(site.item, gone));
    delete gone;
    EXPECT_EQ(frame->m_pPropertyObject, nullptr);
    EXPECT_EQ(Row(frame, "(ID)"), nullptr);

    // An object made afterwards (perhaps at the same address) is shown as
    // new, and edits reach it.
    CZelvanObject* fresh = site.Add(new CZelvanObject(wxRect(0, 0, 10, 10)), "Fresh");
    site.view->Select(fresh, false);
    EXPECT_EQ(RowText(frame, "(ID)"), "Fresh");
    Change(frame, "(ID)", wxVariant("Edited"));
    EXPECT_EQ(fresh->Name, "Edited");
}

TEST_F(MainFrameTest, AQuarterSecondAfterAnEditTheRowsShowTheNewGeometry)
{
    REQUIRE_DISPLAY();
    CMainFrame* frame = OpenFrame();
    ShownSite site(frame);
    CZelvanObject* box = AddSelectedObject(site, "Box");
    box->Rect = wxRect(70, 80, 90, 40);
    frame->m_pCanvas->CheckObjectOverlaps();
    EXPECT_EQ(RowText(frame, "Position"), "10; 20"); // not at once
    const wxLongLong until = wxGetLocalTimeMillis() + 2000;
    while (RowText(frame, "Position") != "70; 80" && wxGetLocalTimeMillis() < until)
    {
        wxMilliSleep(20);
        wxTheApp->Yield(true);
    }
    EXPECT_EQ(RowText(frame, "Position"), "70; 80");
    EXPECT_EQ(RowText(frame, "Size"), "90; 40");

    // Nothing selected: the page's size rows.
    site.view->Select(nullptr, false);
    site.item->Page.AutomaticPageSize = false;
    site.item->Page.PageSize = wxSize(1500, 1600);
    frame->m_pCanvas->CheckObjectOverlaps();
    const wxLongLong later = wxGetLocalTimeMillis() + 2000;
    while (RowText(frame, "Height") != "1600" && wxGetLocalTimeMillis() < later)
    {
        wxMilliSleep(20);
        wxTheApp->Yield(true);
    }
    EXPECT_EQ(RowText(frame, "Height"), "1600");
}

TEST_F(MainFrameTest, TheInspectorsLabelColumnFitsItsLongestLabel)
{
    REQUIRE_DISPLAY();
    CMainFrame* frame = OpenFrame();
    frame->Show();
    ShownSite site(frame);
    wxPropertyGrid* grid = frame->m_pPropertyGrid->GetGrid();
    // The narrowest width leaves the rows room for the longest label beside
    // the scroll bar, which takes its own width.
    for (int width : {300, 240, 600})
    {
        SCOPED_TRACE(width);
        frame->m_pPropertyGrid->SetSize(width, 500);
        wxTheApp->Yield(true);
        wxTheApp->ProcessIdle();
        site.view->Select(nullptr, false);
        GetDocumentHost().RefreshInspector(true);
        wxPGProperty* row = Row(frame, "CenterInBrowserWindow");
        ASSERT_NE(row, nullptr);
        // The label and the space before it fit left of the splitter.
        const int label = grid->GetTextExtent(row->GetLabel()).x;
        EXPECT_GT(grid->GetSplitterPosition(), label + grid->GetMarginWidth());
        // With room to spare the column stays in the middle.
        if (width >= 600)
            EXPECT_NEAR(grid->GetSplitterPosition(), grid->GetClientSize().x / 2, 2);
    }
}

// The column is fitted again, not taken from an earlier fit, when other rows
// or another font are shown at the same width; rows fitted before in the
// same font go back to the middle.
TEST_F(MainFrameTest, TheLabelColumnIsFittedAgainForOtherRowsOrFont)
{
    REQUIRE_DISPLAY();
    CMainFrame* frame = OpenFrame();
    frame->Show();
    ShownSite site(frame);
    CZelvanObject* object = site.Add(new CZelvanObject(wxRect(10, 20, 100, 30)), "Object");
    wxPropertyGrid* grid = frame->m_pPropertyGrid->GetGrid();
    const wxFont normal = grid->GetFont();
    const auto show = [&](CZelvanObject* selected) {
        site.view->Select(selected, false);
        GetDocumentHost().RefreshInspector(true);
    };
    // The column fitted to the rows shown, as the grid itself fits it.
    const auto fit = [&](CZelvanObject* selected) {
        show(selected);
        grid->SetSplitterLeft(true);
        return grid->GetSplitterPosition();
    };
    const auto resize = [&](int width) {
        // Tall enough for every row: no scroll bar narrows the rows.
        frame->m_pPropertyGrid->SetSize(width, 1150);
        wxTheApp->Yield(true);
        wxTheApp->ProcessIdle();
    };
    resize(900);
    const int border = frame->m_pPropertyGrid->GetSize().x - grid->GetClientSize().x;
    const int pageFit = fit(nullptr);
    const int objectFit = fit(object);
    ASSERT_GT(std::abs(pageFit - objectFit), 8);
    CZelvanObject* shorter = pageFit < objectFit ? nullptr : object;
    CZelvanObject* longer = pageFit < objectFit ? object : nullptr;

    // The middle between the two: the shorter labels fit there, the longer
    // ones do not.
    resize(pageFit + objectFit + border);
    show(shorter);
    EXPECT_NEAR(grid->GetSplitterPosition(), grid->GetClientSize().x / 2, 2);
    show(longer);
    EXPECT_EQ(grid->GetSplitterPosition(), std::max(pageFit, objectFit));
    show(shorter);
    EXPECT_NEAR(grid->GetSplitterPosition(), grid->GetClientSize().x / 2, 2);
    show(longer);
    EXPECT_EQ(grid->GetSplitterPosition(), std::max(pageFit, objectFit));

    // A font twice as large, at a width where the labels fit in the
    // middle only in the small one.
    wxFont large = normal;
    large.SetPointSize(normal.GetPointSize() * 2);
    grid->SetFont(large);
    const int largeFit = fit(shorter);
    grid->SetFont(normal);
    resize(std::min(pageFit, objectFit) + largeFit + border);
    show(shorter);
    ASSERT_LT(grid->GetClientSize().x / 2, largeFit);
    EXPECT_NEAR(grid->GetSplitterPosition(), grid->GetClientSize().x / 2, 2);
    grid->SetFont(large);
    show(shorter);
    EXPECT_EQ(grid->GetSplitterPosition(), largeFit);
    grid->SetFont(normal);
}

// A path typed into a file row keeps its folders (the "..." button gives a
// full path too); a relative one is taken from the project's folder.
TEST_F(MainFrameTest, APathTypedIntoAFileRowIsKeptWhole)
{
    REQUIRE_DISPLAY();
    CMainFrame* frame = OpenFrame();
    frame->Show();
    ShownSite site(frame);
    auto* rollOver = static_cast<CWebRollOver*>(site.Add(new CWebRollOver(wxRect(10, 10, 80, 40)), "RollOver1"));
    site.view->Select(rollOver, false);
    const wxString project = wxFileName::GetTempDir() + "/orvelle-site/site.zvp";

    struct Case
    {
        const char* what;
        bool withProject;
        wxString typed;
        wxString kept;
    };
    const std::vector<Case> cases = {
        {"full path", false, "/srv/pictures/over.png", "/srv/pictures/over.png"},
        {"bare name keeps the folder", false, "other.png", "/srv/pictures/other.png"},
        {"relative path, no project", false, "pics/over.png", "pics/over.png"},
        {"relative path in a project", true, "art/over.png", wxFileName::GetTempDir() + "/orvelle-site/art/over.png"},
        {"full path in a project", true, "/srv/pictures/over.png", "/srv/pictures/over.png"},
        {"web address", true, "http://example.com/over.png", "http://example.com/over.png"},
        {"emptied", true, "", ""},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.what);
        site.doc.ProjectPath = test.withProject ? project : wxString();
        Type(frame, "MouseOverImage", test.typed);
        EXPECT_EQ(rollOver->MouseOverImage, test.kept);
    }
    // Saved, a path inside the project's folder is written relative to it.
    site.doc.ProjectPath = project;
    Type(frame, "MouseOverImage", "pics/over.png");
    EXPECT_EQ(site.doc.GetRelativePath(rollOver->MouseOverImage), "pics/over.png");

    // The row's Copy takes the whole path, not the name the row shows, and
    // a paste into another file row names the same file.
    site.doc.ProjectPath = wxString();
    Type(frame, "MouseOverImage", "/srv/pictures/over.png");
    Type(frame, "InitialImage", "/elsewhere/initial.png");
    frame->PropertyRowCommand(Row(frame, "MouseOverImage"), wxID_COPY);
    frame->PropertyRowCommand(Row(frame, "InitialImage"), wxID_PASTE);
    EXPECT_EQ(rollOver->InitialImage, "/srv/pictures/over.png");
}

// The page's FileExtension row stores the text picked or typed, never the
// choice's number; the page is then published under that extension.
TEST_F(MainFrameTest, FileExtensionRowStoresTheExtensionPickedOrTyped)
{
    REQUIRE_DISPLAY();
    CMainFrame* frame = OpenFrame();
    frame->Show();
    ShownSite site(frame);
    site.view->Select(nullptr, false);
    CZelvanPage& page = site.item->Page;

    struct Case
    {
        const char* what;
        int pick;           // -1: typed
        const char* typed;
        const char* stored;
    };
    const std::vector<Case> cases = {
        {"php picked", 2, "", "php"},
        {"htm picked", 0, "", "htm"},
        {"php typed", -1, "php", "php"},
        {"a choice typed in capitals", -1, "HTML", "html"},
        {"an extension of its own typed", -1, "shtml", "shtml"},
        {"php picked after typed text", 2, "", "php"},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.what);
        if (test.pick >= 0)
            Pick(frame, "FileExtension", test.pick);
        else
            Type(frame, "FileExtension", test.typed);
        EXPECT_EQ(page.FileExtension, test.stored);
        EXPECT_EQ(RowText(frame, "FileExtension"), test.stored);
        GetDocumentHost().RefreshInspector(true);
        EXPECT_EQ(RowText(frame, "FileExtension"), test.stored);
    }

    // Published, the page's file carries the extension.
    Pick(frame, "FileExtension", 2);
    ScratchFolder scratch("orvelle-extension");
    wxString folder = scratch.W();
    ASSERT_TRUE(site.doc.GeneratePage(nullptr, site.item, false, 0, folder, false, nullptr));
    EXPECT_TRUE(wxFileExists(folder + "/index.php"));
    EXPECT_FALSE(wxFileExists(folder + "/index.2"));
}

// A file row takes a typed name that the file chooser would give it: quotes
// and the other characters a Windows name may not hold are fine here. Each
// kind of file row: the program's own, and the toolkit's made to take any
// name.
TEST_F(MainFrameTest, FileRowsTakeEveryNameTheChooserTakes)
{
    REQUIRE_DISPLAY();
    CMainFrame* frame = OpenFrame();
    frame->Show();
    ShownSite site(frame);
    auto* bar = static_cast<CWebNavigationBar*>(site.Add(new CWebNavigationBar(wxRect(10, 10, 200, 30)), "Bar"));
    auto* image = static_cast<CWebImage*>(site.Add(new CWebImage(wxRect(10, 60, 80, 40)), "Picture"));

    struct Row
    {
        const char* what;
        CZelvanObject* object;   // null: the page
        const char* row;
        std::function<wxString()> stored;
        bool wholePath;   // else the toolkit's row: the typed name replaces the name only
    };
    const std::vector<Row> rows = {
        {"page icon", nullptr, "FavoritesIcon", [&] { return site.item->Page.FavoritesIcon; }, true},
        {"image file", image, "Filename", [&] { return image->FileName; }, true},
        {"toolkit's file row", bar, "ImageFileName", [&] { return bar->ImageName; }, false},
    };
    const std::vector<wxString> names = {"/srv/media/say \"hi\".swf", "/srv/media/what?.png", "/srv/a*b<c>d|e.png",
                                         "/srv/plain.png"};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        site.view->Select(row.object, false);
        for (const wxString& name : names)
        {
            SCOPED_TRACE(name.ToStdString());
            // An unexpected dialog (a refusal) fails the test program.
            Type(frame, row.row, name);
            if (row.wholePath)
                EXPECT_EQ(row.stored(), name);
            else
                EXPECT_EQ(wxFileName(row.stored()).GetFullName(), wxFileName(name).GetFullName());
        }
    }
}

// The Angle row shows the angle typed, after the rows are built again.
TEST_F(MainFrameTest, AngleRowShowsTheAngleTyped)
{
    REQUIRE_DISPLAY();
    CMainFrame* frame = OpenFrame();
    frame->Show();
    ShownSite site(frame);
    CZelvanObject* image = site.Add(new CWebImage(wxRect(10, 10, 80, 40)), "Picture");
    CZelvanObject* shape = site.Add(new CWebShape(wxRect(300, 10, 80, 40)), "Shape");

    for (CZelvanObject* object : {image, shape})
    {
        SCOPED_TRACE(object->Name.ToStdString());
        site.view->Select(object, false);
        for (const char* typed : {"15", "20", "0", "359"})
        {
            SCOPED_TRACE(typed);
            Type(frame, "Angle", typed);
            GetDocumentHost().RefreshInspector(true);
            EXPECT_EQ(RowText(frame, "Angle"), typed);
        }
    }
    EXPECT_EQ(image->Angle, 359);
    EXPECT_EQ(shape->Angle, 359);

}

// The polygon's turn is in its points: the row turns them by the difference
// between the angle typed and the angle shown, so that the row shows the
// angle typed.
TEST_F(MainFrameTest, PolygonAngleRowTurnsThePointsByTheDifference)
{
    REQUIRE_DISPLAY();
    CMainFrame* frame = OpenFrame();
    frame->Show();
    ShownSite site(frame);
    auto* polygon = new CDrawPolygon(wxRect(0, 0, 0, 0));
    polygon->Kind = CDrawPolygon::KindPolygon;
    site.doc.Add(site.item, polygon);
    wxMouseEvent motion(wxEVT_MOTION);
    for (const wxPoint& point : {wxPoint(100, 100), wxPoint(219, 140), wxPoint(130, 179), wxPoint(90, 150)})
        polygon->AddPoint(point, nullptr, motion);
    polygon->Name = "Polygon";
    site.view->Select(polygon, false);
    const auto points = [polygon]() {
        return std::vector<wxPoint>(polygon->Points.begin(), polygon->Points.begin() + polygon->PointCount);
    };
    // Each angle typed, with the turn it gives from the points before it.
    const std::pair<const char*, int> steps[] = {{"15", 15}, {"20", 5}, {"20", 0}, {"10", -10}, {"350", 340}};
    for (const auto& [typed, turn] : steps)
    {
        SCOPED_TRACE(typed);
        std::vector<wxPoint> expected = points();
        const wxRect rect = polygon->Rect;
        if (turn != 0)
            RotatePoints(expected.data(), static_cast<int>(expected.size()),
                         wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2), turn);
        Type(frame, "Angle", typed);
        EXPECT_EQ(points(), expected);
        GetDocumentHost().RefreshInspector(true);
        EXPECT_EQ(RowText(frame, "Angle"), typed);
    }
    // The stored angle stays 0: the turn is in the points.
    EXPECT_EQ(polygon->Angle, 0);
}

// The list rows' buttons open the kind's own dialog of names and values (not
// the toolkit's list editor); its list is stored on OK and kept on Cancel.
TEST_F(MainFrameTest, ListRowButtonsOpenTheKindsNameAndValueDialogs)
{
    REQUIRE_DISPLAY();
    CMainFrame* frame = OpenFrame();
    frame->Show();
    ShownSite site(frame);
    auto* form = static_cast<CWebForm*>(site.Add(new CWebForm(wxRect(10, 10, 300, 200)), "Form"));
    auto* flash = static_cast<CWebFlash*>(site.Add(new CWebFlash(wxRect(10, 250, 200, 100)), "Movie"));
    form->HiddenFields.Add("a|1");
    flash->FlashVariables.Add("a=1");

    // The second row's value becomes "2".
    const auto edit = [](CItemListDlg* dialog) {
        ASSERT_EQ(dialog->m_pList->GetItemCount(), 1);
        EXPECT_EQ(dialog->m_pList->GetItemText(0, 0), "a");
        dialog->m_pList->SetItem(0, 1, "2");
    };
    struct Case
    {
        const char* what;
        CZelvanObject* object;
        std::function<void()> press;
        std::function<wxArrayString()> stored;
        const char* expected;
    };
    const auto pressForm = [&](int answer) {
        wxTEST_DIALOG(PressRowButton(frame, "HiddenFields"), AnswerDialog<CHiddenFieldsDlg>(answer, edit));
    };
    const auto pressFlash = [&](int answer) {
        wxTEST_DIALOG(PressRowButton(frame, "FlashVariables"), AnswerDialog<CFlashVariablesDlg>(answer, edit));
    };
    const std::vector<Case> cases = {
        {"hidden fields, Cancel", form, [&] { pressForm(wxID_CANCEL); },
         [&] { return form->HiddenFields; }, "a|1"},
        {"hidden fields, OK", form, [&] { pressForm(wxID_OK); },
         [&] { return form->HiddenFields; }, "a|2"},
        {"Flash variables, Cancel", flash, [&] { pressFlash(wxID_CANCEL); },
         [&] { return flash->FlashVariables; }, "a=1"},
        {"Flash variables, OK", flash, [&] { pressFlash(wxID_OK); },
         [&] { return flash->FlashVariables; }, "a=2"},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.what);
        site.view->Select(test.object, false);
        test.press();
        const wxArrayString stored = test.stored();
        ASSERT_EQ(stored.size(), 1u);
        EXPECT_EQ(stored[0], test.expected);
    }
}

// With more rows than the inspector shows, its scroll bar stands beside the
// rows: the selected row's "..." button lies wholly inside the part of the
// grid that the scroll bar leaves free.
TEST_F(MainFrameTest, InspectorScrollBarLeavesTheRowButtonFree)
{
    REQUIRE_DISPLAY();
    CMainFrame* frame = OpenFrame();
    frame->SetSize(wxSize(1200, 700));
    frame->Show();
    ShownSite site(frame);
    CWebImage* image = static_cast<CWebImage*>(site.Add(new CWebImage(wxRect(10, 20, 100, 30)), "Picture"));
    site.view->Select(image, false);
    frame->PropertyGridUpdateSelection(site.view);
    wxPropertyGrid* grid = frame->m_pPropertyGrid->GetGrid();
    for (int i = 0; i < 20; ++i)
        wxTheApp->Yield(true);

    // A row with a button, selected.
    wxWindow* button = nullptr;
    for (wxPropertyGridIterator it = grid->GetIterator(wxPG_ITERATE_VISIBLE); !it.AtEnd() && !button; ++it)
    {
        if (it.GetProperty()->IsCategory())
            continue;
        grid->SelectProperty(it.GetProperty(), true);
        button = grid->GetEditorControlSecondary();
    }
    ASSERT_NE(button, nullptr) << "no row with a button";
    for (int i = 0; i < 20; ++i)
        wxTheApp->Yield(true);

    // The rows do not all fit, so the grid scrolls.
    ASSERT_GT(grid->GetVirtualSize().y, grid->GetClientSize().y);
    const int free = grid->GetClientSize().x;
    EXPECT_LT(free, grid->GetSize().x) << "the scroll bar lies over the rows";
    const wxRect at = button->GetRect();
    EXPECT_GE(at.x, 0);
    EXPECT_LE(at.GetRight(), free - 1);
}

// A number row edited in the inspector at its first width: the text box
// has room for "100" beside the arrows, inside the grid, and the arrows
// step the number, held or clicked; the value is the object's once taken.
TEST_F(MainFrameTest, ANumberRowShowsItsNumberBesideItsArrows)
{
    REQUIRE_DISPLAY();
    CMainFrame* frame = OpenFrame();
    frame->Show();
    wxTheApp->Yield(true);
    ShownSite site(frame);
    struct Case
    {
        const char* what;
        CZelvanObject* object;
        std::function<int()> value;
    };
    auto* textMenu = new CWebTextMenu(wxRect(10, 20, 100, 30));
    auto* menuBar = new CWebMenuBar(wxRect(10, 80, 300, 30));
    const Case cases[] = {
        {"the text menu's opacity", textMenu, [&] { return textMenu->Opacity; }},
        {"the menu bar's sub menu opacity", menuBar, [&] { return menuBar->SubMenuOpacity; }},
    };
    wxPropertyGrid* grid = frame->m_pPropertyGrid->GetGrid();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        site.Add(c.object, c.object == textMenu ? "TextMenu1" : "MenuBar1");
        site.view->Select(c.object, false);
        GetDocumentHost().RefreshInspector(true);
        Change(frame, "Opacity", wxVariant(50L));
        ASSERT_EQ(c.value(), 50);
        ASSERT_TRUE(grid->SelectProperty(Row(frame, "Opacity"), true));
        auto* text = wxDynamicCast(grid->GetEditorControl(), wxTextCtrl);
        wxWindow* arrows = grid->GetEditorControlSecondary();
        ASSERT_NE(text, nullptr);
        ASSERT_NE(arrows, nullptr);
        EXPECT_GE(text->GetSize().x, text->GetSizeFromTextSize(text->GetTextExtent("100")).x);
        EXPECT_LE(arrows->GetRect().GetRight(), grid->GetClientSize().x);
        EXPECT_GE(arrows->GetPosition().x, text->GetRect().GetRight());

        wxMouseEvent down(wxEVT_LEFT_DOWN);
        down.SetEventObject(arrows);
        down.m_y = 1;
        arrows->GetEventHandler()->ProcessEvent(down);
        wxMouseEvent up(wxEVT_LEFT_UP);
        up.SetEventObject(arrows);
        arrows->GetEventHandler()->ProcessEvent(up);
        EXPECT_EQ(text->GetValue(), "51");
        down.m_y = arrows->GetSize().y - 1;
        for (int i = 0; i < 3; ++i)
            arrows->GetEventHandler()->ProcessEvent(down);
        arrows->GetEventHandler()->ProcessEvent(up);
        EXPECT_EQ(text->GetValue(), "48");
        grid->CommitChangesFromEditor();
        EXPECT_EQ(c.value(), 48);
        grid->ClearSelection();
    }
}
