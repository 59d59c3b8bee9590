/*
 * Drives a page's property rows through a real property grid and checks both directions: what the
 * rows show for a given page, and what the page holds after a row changes. PageInspector wires the
 * grid to the page, so a change made by row name arrives in ApplyValue, which stores it and
 * updates the dependent rows. Modal dialogs are answered by expectation classes that run in place
 * of the user. Pages come from a Site, which is declared before the inspector and so outlives it.
 * The last test adds a view and a canvas to see changes travel beyond the page.
 */
#include "support/GermanCatalogueScope.h"
#include "support/TestSupport.h"

#include "DocTestSupport.h"
#include "document/MasterFrameProperty.h"
#include "document/PropertyDialogs.h"
#include "document/ZelvanDoc.h"
#include "document/ZelvanPage.h"
#include "document/ZelvanPageItem.h"
#include "document/ZelvanTreeItemData.h"
#include "editor/ZelvanCanvas.h"
#include "editor/ZelvanView.h"
#include "site/SelectPageDlg.h"

#include <wx/bitmap.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/msgdlg.h>
#include <wx/propgrid/manager.h>
#include <wx/testing.h>
#include <wx/treectrl.h>

namespace
{
// The inspector as the main window builds it, showing one page's rows;
// every change goes to the page's ApplyValue.
class PageInspector
{
public:
    explicit PageInspector(CZelvanPage& page)
        : m_frame(new wxFrame(nullptr, wxID_ANY, "inspector", wxDefaultPosition, wxSize(400, 900)))
    {
        // The grid knows only its basic editors until this call; rows with spin or similar
        // additional editors need it made before they are created.
        wxPropertyGrid::RegisterAdditionalEditors();
        m_manager = new wxPropertyGridManager(m_frame, wxID_ANY, wxDefaultPosition, wxSize(400, 900),
                                              wxPG_SPLITTER_AUTO_CENTER | wxPG_DESCRIPTION);
        wxPropertyGridPage* grid = m_manager->AddPage("Properties", wxNullBitmap);
        m_manager->SelectPage(0);
        // The handler keeps a reference to the page, so the page must still exist whenever a
        // change event arrives.
        m_manager->Bind(wxEVT_PG_CHANGED, [&page](wxPropertyGridEvent& event) { page.ApplyValue(event.GetProperty()); });
        m_frame->Show();
        page.PopulatePropertyGrid(grid);
    }
    // Destroying the frame takes the manager with it as its child window, so the manager is not
    // deleted separately.
    ~PageInspector() { m_frame->Destroy(); }

    wxPropertyGrid* Grid() { return m_manager->GetGrid(); }
    wxPGProperty* Row(const wxString& name) { return Grid()->GetPropertyByName(name); }
    // A name with no row counts as not shown. A check that a row is hidden therefore says nothing
    // about whether the row exists; a later check that it is shown does.
    bool Shown(const wxString& name) { return Row(name) && !Row(name)->HasFlag(wxPG_PROP_HIDDEN); }
    // ChangePropertyValue acts like an edit by the user: the value is validated and the changed
    // event is sent, which is what brings it to ApplyValue. The result is false when the value is
    // refused.
    bool Change(const wxString& name, const wxVariant& value) { return Grid()->ChangePropertyValue(name, value); }

private:
    wxFrame* m_frame;
    wxPropertyGridManager* m_manager;
};

struct Site
{
    // Both pages go to the top level (parent -1). The names are variables because AddPage takes
    // the string by reference and can write a generated name into it.
    Site()
    {
        wxString name = "index";
        item = doc.FindPageID(doc.AddPage(name, -1));
        wxString second = "about";
        about = doc.FindPageID(doc.AddPage(second, -1));
    }
    CZelvanDoc doc;
    CZelvanPageItem* item = nullptr;
    CZelvanPageItem* about = nullptr;
};

// The rows whose visibility depends on BackgroundMode. Tests loop over the whole list so that rows
// which must be hidden are checked as well as those which must be shown.
const char* const BackgroundRows[] = {"BackgroundColor", "BackgroundImage", "BackgroundAttachment",
                                      "HorizontalAlignment", "GradientColor", "GradientStyle",
                                      "Repeat", "VerticalAlignment"};
}

TEST(PageInspector, NewPageShowsItsDefaults)
{
    REQUIRE_DISPLAY();
    Site site;
    PageInspector inspector(site.item->Page);

    EXPECT_FALSE(inspector.Row("CenterInBrowserWindow")->GetValue().GetBool());
    EXPECT_EQ(inspector.Row("CharacterSet")->GetValue().GetLong(), 26);
    EXPECT_EQ(inspector.Row("CharacterSet")->GetValueAsString(), "US/Western European (ISO-8859-1)");
    EXPECT_EQ(inspector.Row("DocumentType")->GetValueAsString(), "HTML 4.01 Transitional");
    EXPECT_EQ(inspector.Row("FileExtension")->GetValueAsString(), "html");
    EXPECT_EQ(inspector.Row("BackgroundMode")->GetValueAsString(), "Solid");
    EXPECT_TRUE(inspector.Shown("BackgroundColor"));
    for (const char* row : BackgroundRows)
        if (wxString(row) != "BackgroundColor")
            EXPECT_FALSE(inspector.Shown(row)) << row;
    // These rows belong to the redirect and master frame switches, which are off on a new page.
    for (const char* row : {"Delay", "URL", "MasterFrame"})
        EXPECT_FALSE(inspector.Shown(row)) << row;
    EXPECT_TRUE(inspector.Row("AutomaticPageSize")->GetValue().GetBool());
    EXPECT_EQ(inspector.Row("Height")->GetValue().GetLong(), 768);
    EXPECT_EQ(inspector.Row("Width")->GetValue().GetLong(), 994);
    // The size rows stay visible but disabled while the page size is automatic.
    EXPECT_FALSE(inspector.Row("Height")->IsEnabled());
    EXPECT_FALSE(inspector.Row("Width")->IsEnabled());
    EXPECT_EQ(inspector.Row("Events")->GetValueAsString(), "(Collection)");
    EXPECT_EQ(inspector.Row("Overflow-x")->GetHelpString(),
              wxString::FromUTF8("Overflow-x\xE2\x80\x99 determines clipping at the left and right edges of the page."));
}

TEST(PageInspector, BackgroundModeDecidesTheBackgroundRows)
{
    REQUIRE_DISPLAY();
    Site site;
    PageInspector inspector(site.item->Page);
    struct Case
    {
        int mode;
        std::vector<wxString> shown;
    };
    // Each case names the rows that must be visible; the others in BackgroundRows must be hidden.
    // Mode 0 comes last because a new page already shows BackgroundColor alone: only the way back
    // from mode 3, which hides everything, proves that the row returns.
    const std::vector<Case> cases = {
        {1, {"BackgroundImage", "BackgroundAttachment", "HorizontalAlignment", "Repeat", "VerticalAlignment"}},
        {2, {"BackgroundColor", "GradientColor", "GradientStyle"}},
        {3, {}},
        {0, {"BackgroundColor"}},
    };
    for (const Case& c : cases)
    {
        inspector.Change("BackgroundMode", c.mode);
        EXPECT_EQ(site.item->Page.BackgroundMode, c.mode);
        for (const char* row : BackgroundRows)
        {
            const bool expected = std::find(c.shown.begin(), c.shown.end(), wxString(row)) != c.shown.end();
            EXPECT_EQ(inspector.Shown(row), expected) << "mode " << c.mode << " " << row;
        }
    }
}

TEST(PageInspector, SwitchesShowTheirRowsAndSizeRowsFollowAutomaticSize)
{
    REQUIRE_DISPLAY();
    Site site;
    CZelvanPage& page = site.item->Page;
    PageInspector inspector(page);

    // The switch is thrown both ways, since rows that appear must also disappear again.
    inspector.Change("EnableRedirect", true);
    EXPECT_TRUE(page.EnableRedirect);
    EXPECT_TRUE(inspector.Shown("Delay"));
    EXPECT_TRUE(inspector.Shown("URL"));
    inspector.Change("EnableRedirect", false);
    EXPECT_FALSE(inspector.Shown("Delay"));
    EXPECT_FALSE(inspector.Shown("URL"));

    inspector.Change("EnableMasterFrame", true);
    EXPECT_TRUE(page.EnableMasterFrame);
    EXPECT_TRUE(inspector.Shown("MasterFrame"));

    inspector.Change("AutomaticPageSize", false);
    EXPECT_FALSE(page.AutomaticPageSize);
    EXPECT_TRUE(inspector.Row("Height")->IsEnabled());
    EXPECT_TRUE(inspector.Row("Width")->IsEnabled());
    // Width and height are set one after the other and read back together, so a change to one row
    // must keep the other half of PageSize. The height of 5 is stored as given, although
    // CalculatePageSize never returns less than 10.
    inspector.Change("Width", 1200);
    inspector.Change("Height", 5);
    EXPECT_EQ(page.PageSize, wxSize(1200, 5));

    // The spin rows' ranges bound what the grid accepts.
    EXPECT_TRUE(inspector.Change("Delay", 9999));
    // The redirect was switched off above, so this row is hidden now; a change by name still
    // reaches the page.
    EXPECT_EQ(page.Delay, 9999);
    EXPECT_TRUE(inspector.Change("Delay", 0));
    EXPECT_EQ(inspector.Row("Delay")->GetAttribute(wxPG_ATTR_MAX).GetLong(), 9999);
    EXPECT_EQ(inspector.Row("Width")->GetAttribute(wxPG_ATTR_MAX).GetLong(), 32767);
}

TEST(PageInspector, ListsStoreTheirValues)
{
    REQUIRE_DISPLAY();
    Site site;
    CZelvanPage& page = site.item->Page;
    // Set before the inspector is built, because the rows take their values from the page when
    // they are populated.
    page.CharacterSet = "utf-8";
    page.PageLanguage = "mk";
    PageInspector inspector(page);

    EXPECT_EQ(inspector.Row("CharacterSet")->GetValueAsString(), "Unicode (UTF-8)");
    EXPECT_EQ(inspector.Row("PageLanguage")->GetValueAsString(), "Macedonian (FYROM)");

    // Choosing the entry already shown writes the list's own spelling: the page held "utf-8",
    // which matched without regard to case, and now holds "UTF-8".
    inspector.Change("CharacterSet", inspector.Row("CharacterSet")->GetValue());
    EXPECT_EQ(page.CharacterSet, "UTF-8");
    // Entry 0 of both lists stands for no choice and is stored as an empty string.
    inspector.Change("CharacterSet", 0);
    EXPECT_EQ(page.CharacterSet, "");
    inspector.Change("PageLanguage", 0);
    EXPECT_EQ(page.PageLanguage, "");

    inspector.Change("FileExtension", "shtml");
    EXPECT_EQ(page.FileExtension, "shtml");
    inspector.Change("FileExtension", "");
    EXPECT_EQ(page.FileExtension, "");

    inspector.Change("Revisit after", 3);
    EXPECT_EQ(page.RevisitAfter, 3);
    inspector.Change("Title", "Welcome");
    EXPECT_EQ(page.Title, "Welcome");
    wxVariant red;
    // A colour is put into a variant with the streaming operator, since wxVariant has no
    // constructor taking one.
    red << *wxRED;
    inspector.Change("LinkColorHover", red);
    EXPECT_EQ(page.LinkColorHover, *wxRED);
}

namespace
{
// Answers the page picker: picks a page and confirms.
class PickPage : public wxExpectModalBase<CSelectPageDlg>
{
public:
    // The preset pointer may be null when the caller does not care which page the dialog opened
    // on. Results leave through pointers because OnInvoked is const.
    PickPage(CZelvanPageItem* item, wxString* preset, int answer = wxID_OK)
        : m_item(item), m_preset(preset), m_answer(answer)
    {
    }

protected:
    int OnInvoked(CSelectPageDlg* dialog) const override
    {
        // Read before anything is selected, so it holds the page the dialog was opened with.
        if (m_preset)
            *m_preset = dialog->m_PageName;
        // On any other answer the dialog's selection stays as it was, and the item passed in is
        // not used.
        if (m_answer == wxID_OK)
            dialog->m_SelectedItem = m_item;
        return m_answer;
    }

private:
    CZelvanPageItem* m_item;
    wxString* m_preset;
    int m_answer;
};

// Clicks the button of the selected row's editor, as the user does.
void ClickButton(wxPropertyGrid* grid, wxPGProperty* row)
{
    // Only the selected row has editor controls, so the button does not exist until the row is
    // selected.
    grid->SelectProperty(row, true);
    wxWindow* button = grid->GetEditorControlSecondary();
    ASSERT_NE(button, nullptr);
    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
    click.SetEventObject(button);
    // The event is handled before this call returns, including any modal dialog it opens; that
    // keeps the dialog inside the wxTEST_DIALOG around the click.
    button->GetEventHandler()->ProcessEvent(click);
}
}

TEST(PageInspector, MasterFrameRowChoosesAPageInThePicker)
{
    REQUIRE_DISPLAY();
    Site site;
    CZelvanPage& page = site.item->Page;
    page.EnableMasterFrame = true;
    PageInspector inspector(page);
    wxPGProperty* row = inspector.Row("MasterFrame");

    // A value the dialog would not supply, so the empty string below proves that the picker opened
    // and had no page preset.
    wxString preset = "unset";
    wxTEST_DIALOG(ClickButton(inspector.Grid(), row), PickPage(site.about, &preset));
    EXPECT_EQ(preset, "");
    // The page stores a link built from the id, while the row displays a path. A link by id does
    // not depend on the page's name or folder.
    EXPECT_EQ(page.MasterFrame, wxString::Format("smartlink://page%05d", site.about->PageID));
    EXPECT_EQ(row->GetValueAsString(), "./about.html");

    // The picker opens on the stored page.
    wxTEST_DIALOG(ClickButton(inspector.Grid(), row), PickPage(site.about, &preset));
    EXPECT_EQ(preset, "about");

    // Cancel keeps the value.
    wxTEST_DIALOG(ClickButton(inspector.Grid(), row), PickPage(site.item, nullptr, wxID_CANCEL));
    EXPECT_EQ(page.MasterFrame, wxString::Format("smartlink://page%05d", site.about->PageID));
}

// Below the windows layer the row knows the page picker only through its
// hook: while that is unset, the button opens nothing and the page keeps
// its master frame.
TEST(PageInspector, MasterFrameRowWithoutThePickerHookChangesNothing)
{
    REQUIRE_DISPLAY();
    Site site;
    CZelvanPage& page = site.item->Page;
    page.EnableMasterFrame = true;
    const wxString stored = wxString::Format("smartlink://page%05d", site.about->PageID);
    page.MasterFrame = stored;
    PageInspector inspector(page);
    // The concrete class is needed to call the row's OnEvent directly, next to the ordinary route
    // through the button's event handler.
    auto* row = wxDynamicCast(inspector.Row("MasterFrame"), wxMasterFrameProperty);
    ASSERT_NE(row, nullptr);
    inspector.Grid()->SelectProperty(row, true);
    wxWindow* button = inspector.Grid()->GetEditorControlSecondary();
    ASSERT_NE(button, nullptr);
    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
    click.SetEventObject(button);

    struct Unset
    {
        // The member initializer saves the hook before the constructor body clears it. The
        // destructor puts it back however the test ends, so later tests still find their picker.
        decltype(CPropertyDialogs::SelectPage) installed = CPropertyDialogs::SelectPage;
        Unset() { CPropertyDialogs::SelectPage = nullptr; }
        ~Unset() { CPropertyDialogs::SelectPage = installed; }
    } unset;
    // No window may open (one would fail the test), and nothing changes.
    EXPECT_FALSE(row->OnEvent(inspector.Grid(), button, click));
    button->GetEventHandler()->ProcessEvent(click);
    EXPECT_EQ(page.MasterFrame, stored);
    // The row is checked as well as the page, since the two hold the value separately.
    EXPECT_EQ(row->GetValue().GetString(), stored);
}

namespace
{
// Tries to confirm the page that owns the row, then gives up with Cancel.
class PickOwnPage : public wxExpectModalBase<CSelectPageDlg>
{
public:
    PickOwnPage(CZelvanPageItem* own, bool* refused) : m_own(own), m_refused(refused) {}

protected:
    int OnInvoked(CSelectPageDlg* dialog) const override
    {
        wxTreeCtrl* tree = dialog->m_SiteTree;
        wxTreeItemId target;
        wxTreeItemIdValue cookie;
        // Looking at the root's direct children is enough here, because Site puts both of its
        // pages at the top level.
        for (wxTreeItemId id = tree->GetFirstChild(tree->GetRootItem(), cookie); id.IsOk();
             id = tree->GetNextChild(tree->GetRootItem(), cookie))
        {
            auto* data = dynamic_cast<CZelvanTreeItemData*>(tree->GetItemData(id));
            if (data && data->PageItem == m_own)
                target = id;
        }
        // An ASSERT macro returns without a value and so cannot be used in a function that returns
        // int.
        EXPECT_TRUE(target.IsOk());
        tree->SelectItem(target);
        // Sent to the dialog as a click on OK would be. The refusal message opens during
        // ProcessEvent, so it is answered before the next line runs.
        wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
        ok.SetEventObject(dialog);
        dialog->GetEventHandler()->ProcessEvent(ok);
        // Still open, and the page is not taken.
        *m_refused = dialog->m_SelectedItem != m_own;
        return wxID_CANCEL;
    }

private:
    CZelvanPageItem* m_own;
    bool* m_refused;
};

// Answers a message box with OK and hands its text back to the test.
class ExpectMessage : public wxExpectModalBase<wxMessageDialog>
{
public:
    explicit ExpectMessage(wxString* message) : m_message(message) {}

protected:
    int OnInvoked(wxMessageDialog* dialog) const override
    {
        *m_message = dialog->GetMessage();
        return wxID_OK;
    }

private:
    wxString* m_message;
};
}

TEST(PageInspector, MasterFramePickerRefusesTheRowsOwnPage)
{
    REQUIRE_DISPLAY();
    Site site;
    CZelvanPage& page = site.item->Page;
    page.EnableMasterFrame = true;
    page.MasterFrame = wxString::Format("smartlink://page%05d", site.about->PageID);
    PageInspector inspector(page);

    bool refused = false;
    wxString message;
    // Dialogs are expected in the order listed. The message box appears while the picker is still
    // being answered, and the test fails if either one does not open.
    wxTEST_DIALOG(ClickButton(inspector.Grid(), inspector.Row("MasterFrame")),
                  PickOwnPage(site.item, &refused), ExpectMessage(&message));
    EXPECT_TRUE(refused);
    EXPECT_EQ(message, "This page can not be selected!");
    EXPECT_EQ(page.MasterFrame, wxString::Format("smartlink://page%05d", site.about->PageID));
}

TEST(PageInspector, RowsAreFoundByTheirTranslatedLabels)
{
    REQUIRE_DISPLAY();
    // The catalogue has to be loaded before the inspector is built, because the rows get their
    // labels when the page populates the grid. Declared first, it also outlasts the grid.
    GermanCatalogueScope german;
    ASSERT_TRUE(german.Loaded());
    Site site;
    CZelvanPage& page = site.item->Page;
    PageInspector inspector(page);

    ASSERT_NE(inspector.Row("Hintergrundmodus"), nullptr);
    // Row names are the translated labels, so the English name finds nothing while German is
    // active. Code that looks up a dependent row has to use the translated name too.
    EXPECT_EQ(inspector.Row("BackgroundMode"), nullptr);
    EXPECT_EQ(inspector.Row("Hintergrundmodus")->GetValueAsString(), "Einfarbig");
    EXPECT_TRUE(inspector.Shown("Hintergrundfarbe"));
    EXPECT_FALSE(inspector.Shown("Hintergrundbild"));

    // Dependent rows are found again by their translated names.
    inspector.Change("Hintergrundmodus", 1);
    EXPECT_EQ(page.BackgroundMode, 1);
    EXPECT_FALSE(inspector.Shown("Hintergrundfarbe"));
    EXPECT_TRUE(inspector.Shown("Hintergrundbild"));
    inspector.Change("Weiterleitung aktivieren", true);
    EXPECT_TRUE(page.EnableRedirect);
    // Names with umlauts are converted explicitly from UTF-8; a plain literal would be read in the
    // encoding of the current locale.
    EXPECT_TRUE(inspector.Shown(wxString::FromUTF8("Verzögerung")));
    inspector.Change("Masterrahmen verwenden", true);
    EXPECT_TRUE(inspector.Shown("Masterrahmen"));

    EXPECT_FALSE(inspector.Row("Breite")->IsEnabled());
    inspector.Change(wxString::FromUTF8("Automatische Seitengröße"), false);
    EXPECT_TRUE(inspector.Row("Breite")->IsEnabled());
    EXPECT_TRUE(inspector.Row(wxString::FromUTF8("Höhe"))->IsEnabled());
    inspector.Change("Breite", 1200);
    inspector.Change(wxString::FromUTF8("Höhe"), 900);
    EXPECT_EQ(page.PageSize, wxSize(1200, 900));
}

TEST(PageInspector, BackgroundAndSizeRowsReachTheDocumentsView)
{
    REQUIRE_DISPLAY();
    TempFolder folder;
    const wxString picture = folder / "back.bmp";
    ASSERT_TRUE(wxImage(30, 20).SaveFile(picture, wxBITMAP_TYPE_BMP));
    const wxString broken = folder / "broken.bmp";
    // The name promises a bitmap but the three bytes are none, so this file exists and still fails
    // to load, unlike the missing one.
    ASSERT_TRUE(WriteFileBytes(broken, Bytes{'n', 'o', 't'}));

    Site site;
    CZelvanPage& page = site.item->Page;
    page.AutomaticPageSize = false;
    // The document's view, showing the page on a canvas smaller than any
    // page, so that the canvas's scrollable size is the view's alone.
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "canvas");
    CZelvanView* view = new CZelvanView;
    auto* canvas = new CZelvanCanvas(view, frame, wxPoint(0, 0), wxSize(5, 5), 0);
    // The view is put together by hand: it needs its canvas and its page before changes can show,
    // and SetDocument adds it to the document's list of views.
    view->m_pCanvas = canvas;
    view->m_pPageItem = site.item;
    view->SetDocument(&site.doc);
    {
        // The inner block ends the inspector before the view and its canvas are taken apart.
        PageInspector inspector(page);

        inspector.Change("Width", 1200);
        // The canvas is 25 larger than the page each way: 1200 + 25 and the default 768 + 25. The
        // height of 5 below gives 35, which is 10 + 25, not 5 + 25.
        EXPECT_EQ(canvas->GetVirtualSize(), wxSize(1225, 793));
        inspector.Change("Height", 5);
        EXPECT_EQ(canvas->GetVirtualSize(), wxSize(1225, 35));

        struct Case
        {
            wxString name;
            bool loaded;
        };
        // The order matters: a failed load must drop the picture loaded before it, and a good file
        // must load again after failures. The empty name must clear the picture as well.
        const Case cases[] = {
            {picture, true},
            {folder / "missing.png", false},
            {broken, false},
            {picture, true},
            {"", false},
        };
        for (const Case& c : cases)
        {
            inspector.Change("BackgroundImage", c.name);
            // The page keeps the name it was given even when no picture could be loaded from it.
            EXPECT_EQ(page.BackgroundImage, c.name);
            // This must stop the test on a mismatch, as the next check dereferences the picture.
            ASSERT_EQ(view->m_pBackgroundImage != nullptr, c.loaded) << c.name;
            if (c.loaded)
                EXPECT_EQ(view->m_pBackgroundImage->GetSize(), wxSize(30, 20));
        }
    }
    // Taken out of the list directly: removing the last view through the
    // document would make the document delete itself.
    site.doc.GetViews().DeleteObject(view);
    // The view's destructor removes it from a document it still has, so the link is cut before the
    // view is deleted.
    view->SetDocument(nullptr);
    delete view;
    frame->Destroy();
}
