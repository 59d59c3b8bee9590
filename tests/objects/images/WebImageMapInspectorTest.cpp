// The image map's rows in the property inspector, what applying each row
// changes, and the hotspot list dialog opened from the "HotSpots" row and
// from the object's properties command.

#include "objects/images/ImageTestSupport.h"

#include "dialogs/HotSpotDialogTestSupport.h"
#include "dialogs/HotSpotsDlg.h"
#include "document/ZelvanPageItem.h"
#include "editor/ZelvanView.h"
#include "objects/images/HotSpotsProperty.h"
#include "objects/images/WebImageMap.h"

#include <wx/frame.h>
#include <wx/propgrid/manager.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The number must agree with the id the list dialog gives its button for removing rows, because
// the scripted answer below presses by id and not by label.
enum
{
    MapInspectorRemove = 11152
};

// A real property grid in a shown frame, so that a map can fill the rows and a test can press a
// row's editor button. Destroying the frame takes the manager, the grid and the rows with it, so
// row pointers must not be kept beyond the fixture.
struct MapInspector
{
    MapInspector()
        : frame(new wxFrame(nullptr, wxID_ANY, "inspector", wxDefaultPosition, wxSize(400, 600)))
        , manager(new wxPropertyGridManager(frame, wxID_ANY, wxDefaultPosition, wxSize(400, 600)))
    {
        // Populate and the tests address page 0, so one page has to exist before the first map is
        // shown.
        manager->AddPage("Properties");
        frame->Show();
    }
    // A top-level window is destroyed through Destroy and not with delete: wxWidgets puts the
    // deletion off until pending events are handled, so the frame can outlive this struct for a
    // moment.
    ~MapInspector() { frame->Destroy(); }

    // Clearing first keeps a second call from adding rows under names already in use. It also
    // deletes the old rows, so pointers got from Row before this call are dead afterwards.
    void Populate(CWebImageMap& map)
    {
        manager->GetPage(0)->Clear();
        map.PopulatePropertyGrid(manager->GetPage(0));
    }
    wxPropertyGrid* Grid() { return manager->GetGrid(); }
    wxPGProperty* Row(const char* name) { return Grid()->GetPropertyByName(name); }
    // Gives the names, not the labels, in the order the grid holds them, so a test checks order as
    // well as presence. A category that does not exist gives an empty list, which shows as a plain
    // mismatch instead of a crash.
    std::vector<std::string> RowsOf(const char* category)
    {
        std::vector<std::string> rows;
        if (wxPGProperty* parent = Row(category))
            for (unsigned i = 0; i < parent->GetChildCount(); ++i)
                rows.push_back(parent->Item(i)->GetName().ToStdString());
        return rows;
    }
    // Presses the row's button as the user does; true when the grid
    // reported the row as changed.
    bool PressButton(wxPGProperty* row)
    {
        int changes = 0;
        // The event is skipped so that other handlers still see it; the lambda merely counts.
        const auto count = [&changes](wxPropertyGridEvent& event) {
            ++changes;
            event.Skip();
        };
        // Unbind must be given the same functor object as Bind, which is why the lambda has a
        // name. An equal lambda written out again would not match.
        manager->Bind(wxEVT_PG_CHANGED, count);
        // The grid creates the editor controls for the selected row, so the button does not exist
        // before this call.
        Grid()->SelectProperty(row, true);
        wxWindow* button = Grid()->GetEditorControlSecondary();
        EXPECT_NE(button, nullptr);
        if (!button)
            return false;
        // The click is sent straight to the button and processed before ProcessEvent returns. A
        // modal dialog has therefore opened and closed, and the change has been counted, by the
        // time the handler is unbound.
        wxCommandEvent click(wxEVT_BUTTON, button->GetId());
        click.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(click);
        manager->Unbind(wxEVT_PG_CHANGED, count);
        return changes > 0;
    }

    // Members are initialised in the order of declaration: the frame must stay above the manager,
    // which takes it as its parent.
    wxFrame* frame;
    wxPropertyGridManager* manager;
};

// One page with one image map of two rectangles, left unmodified and with the length of its undo
// list noted, so that a test can measure what a single edit adds.
struct MapInspectorSite
{
    MapInspectorSite()
    {
        wxString name = "index";
        page = doc.FindPageID(doc.AddPage(name, -1));
        map = new CWebImageMap(wxRect(10, 20, 200, 100));
        doc.Add(page, map);
        for (int i = 0; i < 2; ++i)
        {
            CHotSpot spot;
            spot.Shape = CHotSpot::ShapeRectangle;
            spot.Left = 10 + 50 * i;
            spot.Width = 20;
            spot.Height = 20;
            spot.Link = wxString::Format("http://%d.example/", i);
            map->AddHotSpot(spot);
        }
        // The checkpoint comes before the flag is cleared and the list counted, so the setup
        // itself shows up neither as a modification nor as an extra snapshot.
        page->Page.CheckPoint();
        doc.Modify(false);
        snapshots = page->Page.UndoList.size();
    }
    CZelvanDoc doc;
    CZelvanPageItem* page = nullptr;
    CWebImageMap* map = nullptr;
    size_t snapshots = 0;
};

// Removes the first row of the list dialog and confirms, or cancels.
HotSpotTestAnswer<CHotSpotsDlg> MapInspectorListAnswer(bool ok)
{
    // The flag is captured by value because the lambda runs after this function has returned.
    return HotSpotTestAnswer<CHotSpotsDlg>([ok](CHotSpotsDlg* d) {
        EXPECT_EQ(d->GetId(), 11191);
        EXPECT_EQ(d->GetTitle(), "Hot spots");
        EXPECT_TRUE(d->HasFlag(wxRESIZE_BORDER));
        EXPECT_EQ(d->m_listCtrl->GetItemCount(), 2);
        HotSpotTestSelectRows(d->m_listCtrl, {0});
        Press(d, MapInspectorRemove);
        // Cancel is answered after the removal, so there is an edited list in the dialog that the
        // caller has to drop.
        if (!ok)
            return wxID_CANCEL;
        Press(d, wxID_OK);
        return wxID_OK;
    });
}
} // namespace

TEST(WebImageMapInspector, RowsOfAnImageMap)
{
    REQUIRE_DISPLAY();
    MapInspectorSite site;
    // The values are set before Populate, since the rows are read from the map when the grid is
    // filled. Style 4 has to appear as "Double" below.
    site.map->BorderStyle = 4;
    site.map->BorderWidth = 2;
    site.map->AlternateText = "alt";
    site.map->Title = "tip";
    MapInspector inspector;
    inspector.Populate(*site.map);

    EXPECT_EQ(inspector.RowsOf("Border"), std::vector<std::string>({"BorderColor", "BorderStyle", "BorderWidth"}));
    EXPECT_EQ(inspector.RowsOf("Misc"),
              std::vector<std::string>({"AlternateText", "Filename", "HotSpots", "Title"}));
    for (const char* gone : {"Angle", "BorderRadius", "Reflection", "Shadow", "Events"})
        EXPECT_EQ(inspector.Row(gone), nullptr) << gone;
    EXPECT_NE(inspector.Row("Position"), nullptr);
    EXPECT_EQ(inspector.Row("Misc")->GetHelpString(), "Miscellanious Properties.");
    EXPECT_EQ(inspector.Row("BorderStyle")->GetValueAsString(), "Double");
    EXPECT_EQ(inspector.Row("BorderWidth")->GetValue().GetLong(), 2);
    EXPECT_EQ(inspector.Row("BorderWidth")->GetAttribute(wxPG_ATTR_MAX).GetLong(), 99);
    EXPECT_EQ(inspector.Row("AlternateText")->GetValueAsString(), "alt");
    EXPECT_EQ(inspector.Row("Title")->GetHelpString(), "ToolTip displayed when you move the mouse over the image.");

    auto* hotSpots = dynamic_cast<wxHotSpotsProperty*>(inspector.Row("HotSpots"));
    ASSERT_NE(hotSpots, nullptr);
    EXPECT_EQ(hotSpots->GetValueAsString(), "(Collection)");
    EXPECT_EQ(hotSpots->GetHelpString(), "The hot spots in the image map.");
    EXPECT_EQ(hotSpots->GetAttribute("Hint").GetString(), "Click the button to edit hot spots");
    EXPECT_EQ(hotSpots->m_doc, &site.doc);
    EXPECT_EQ(hotSpots->m_pageItem, site.page);
    ASSERT_EQ(hotSpots->m_hotSpots.GetCount(), 2u);
    // The row holds a copy of the list.
    hotSpots->m_hotSpots[0].Left = 99;
    EXPECT_EQ(site.map->m_hotSpots[0].Left, 10);
}

TEST(WebImageMapInspector, ApplyingRows)
{
    REQUIRE_DISPLAY();
    MapInspectorSite site;
    CZelvanView view;
    site.map->View = &view;
    MapInspector inspector;
    inspector.Populate(*site.map);
    // Sets the row and applies it directly, without a grid event. A missing row is reported with
    // EXPECT and an explicit return, because gtest's ASSERT macros cannot be used in a function
    // that returns a value.
    const auto change = [&](const char* name, const wxVariant& value) {
        wxPGProperty* row = inspector.Row(name);
        EXPECT_NE(row, nullptr) << name;
        if (!row)
            return false;
        row->SetValue(value);
        return site.map->ApplyValue(row);
    };

    EXPECT_TRUE(change("AlternateText", wxString("a picture")));
    EXPECT_EQ(site.map->AlternateText, "a picture");
    EXPECT_TRUE(change("Title", wxString("tip")));
    EXPECT_EQ(site.map->Title, "tip");
    EXPECT_TRUE(change("BorderStyle", 5L));
    EXPECT_EQ(site.map->BorderStyle, 5);

    // The border grows the object around the picture; the same width again
    // changes nothing.
    EXPECT_TRUE(change("BorderWidth", 3L));
    EXPECT_EQ(site.map->BorderWidth, 3);
    // A border of 3 adds 3 pixels on both sides: 200 + 6 = 206 and 100 + 6 = 106, while the
    // position stays.
    EXPECT_EQ(site.map->Rect, wxRect(10, 20, 206, 106));
    EXPECT_TRUE(change("BorderWidth", 3L));
    EXPECT_EQ(site.map->Rect, wxRect(10, 20, 206, 106));
    EXPECT_EQ(site.map->m_hotSpots[0].Left, 10);

    // A new picture file loads and sizes the object to it.
    ScratchFolder pictures{"orvelle-map-inspector"};
    const wxString file = pictures.W("p.png");
    ASSERT_TRUE(WriteTestPicture(file, 40, 30, *wxRED));
    // A value other than 0, so that the reset by the new picture can be seen.
    site.map->Angle = 5;
    EXPECT_TRUE(change("Filename", file));
    EXPECT_EQ(site.map->FileName, file);
    EXPECT_EQ(site.map->Angle, 0);
    EXPECT_TRUE(site.map->AssetsModified);
    // The border of 3 set earlier still counts: 40 + 6 = 46 and 30 + 6 = 36.
    EXPECT_EQ(site.map->Rect.GetSize(), wxSize(46, 36));
    // The view is declared after the site and so destroyed before it; the map must not keep a
    // pointer to it.
    site.map->View = nullptr;
}

TEST(WebImageMapInspector, HotSpotsRowOpensTheListDialog)
{
    REQUIRE_DISPLAY();
    for (const bool ok : {true, false})
    {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        MapInspectorSite site;
        MapInspector inspector;
        inspector.Populate(*site.map);
        auto* row = dynamic_cast<wxHotSpotsProperty*>(inspector.Row("HotSpots"));
        ASSERT_NE(row, nullptr);
        bool changed = false;
        // The macro takes a statement to run while the dialog is answered, so the result comes out
        // through a variable.
        wxTEST_DIALOG(changed = inspector.PressButton(row), MapInspectorListAnswer(ok));
        EXPECT_EQ(changed, ok);
        // With OK the row's own copy shrinks to one entry; with Cancel it keeps both.
        ASSERT_EQ(row->m_hotSpots.GetCount(), ok ? 1u : 2u);
        // The image map takes the list when the inspector applies the row.
        EXPECT_EQ(site.map->m_hotSpots.GetCount(), 2u);
        if (ok)
        {
            EXPECT_TRUE(site.map->ApplyValue(row));
            ASSERT_EQ(site.map->m_hotSpots.GetCount(), 1u);
            EXPECT_EQ(site.map->m_hotSpots[0].Link, "http://1.example/");
        }
    }
}

// Unlike the inspector row, this command changes the map itself: OK must mark the document and add
// exactly one undo snapshot, Cancel must do neither.
TEST(WebImageMapInspector, PropertiesCommandEditsTheList)
{
    REQUIRE_DISPLAY();
    for (const bool ok : {true, false})
    {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        MapInspectorSite site;
        site.map->m_selectedHotSpot = 1;
        wxTEST_DIALOG(site.map->OnOpen(nullptr), MapInspectorListAnswer(ok));
        EXPECT_EQ(site.map->m_hotSpots.GetCount(), ok ? 1u : 2u);
        // After OK the index 1 lies past the single remaining hotspot and is still left as it was.
        // The handle and move code has to cope with such an index.
        EXPECT_EQ(site.map->m_selectedHotSpot, 1);
        EXPECT_EQ(site.doc.IsModified(), ok);
        EXPECT_EQ(site.page->Page.UndoList.size(), site.snapshots + (ok ? 1u : 0u));
    }
}
