/*
 * Checks how a page object lays itself out as property grid rows and how a changed row gets back
 * into the object's fields. A test builds a real grid in a frame, lets the object add its rows and
 * hangs the object's apply methods on the grid's change event. Changing a row by name then runs
 * that path before the call returns, and the test compares the fields with what the row shows. Row
 * names follow the active translation. The colour row is also driven through its popup panel and
 * the modal colour dialog.
 */
#include "support/GermanCatalogueScope.h"
#include "support/TestSupport.h"

#include "DocTestSupport.h"
#include "document/ColourPropertyZqe.h"
#include "document/ZelvanDoc.h"
#include "document/ZelvanObject.h"
#include "document/ZelvanPage.h"
#include "document/ZelvanPageItem.h"
#include "editor/ZelvanView.h"
#include "imagingdialogs/wxColourPanel.h"

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/colordlg.h>
#include <wx/frame.h>
#include <wx/propgrid/manager.h>
#include <wx/testing.h>

#include <glib-object.h>

#include <functional>
#include <memory>

namespace
{
// A frame holding the inspector as the main window builds it; every change
// of a row goes to the handler, as the main window's wiring does.
class Inspector
{
public:
    Inspector()
        : m_frame(new wxFrame(nullptr, wxID_ANY, "inspector", wxDefaultPosition, wxSize(400, 900)))
    {
        // Done before rows are made, because a row that asks for one of the additional editors,
        // such as a spin control, needs it registered first.
        wxPropertyGrid::RegisterAdditionalEditors();
        m_manager = new wxPropertyGridManager(m_frame, wxID_ANY, wxDefaultPosition, wxSize(400, 900),
                                              wxPG_SPLITTER_AUTO_CENTER | wxPG_DESCRIPTION);
        m_page = m_manager->AddPage("Properties", wxNullBitmap);
        m_manager->SelectPage(0);
        // The lambda holds this, so an Inspector must stay at its address while the frame lives.
        // Without a handler Result keeps the false that Change gave it.
        m_manager->Bind(wxEVT_PG_CHANGED, [this](wxPropertyGridEvent& event) {
            if (OnChange)
                Result = OnChange(event.GetProperty());
        });
        m_frame->Show();
    }
    // The manager is a child of the frame and goes with it, so pointers from Page(), Grid() and
    // Row() must not be used afterwards. Destroy, unlike delete, lets wx put off the deletion of a
    // top-level window until its pending events are done.
    ~Inspector() { m_frame->Destroy(); }

    wxPropertyGridPage* Page() { return m_page; }
    wxPropertyGrid* Grid() { return m_manager->GetGrid(); }
    // Gives null for a name the grid does not have. A child row is addressed through its parent,
    // as in "Position.X".
    wxPGProperty* Row(const wxString& name) { return Grid()->GetPropertyByName(name); }

    // Changes the row as the user does; false when the grid refused it.
    bool Change(const wxString& name, const wxVariant& value)
    {
        // Cleared first, since no change event comes when the grid refuses the value, and the
        // answer of an earlier change would otherwise pass for this one.
        Result = false;
        return Grid()->ChangePropertyValue(name, value);
    }

    // Answers whether the row was one it handles; the answer lands in Result.
    std::function<bool(wxPGProperty*)> OnChange;
    bool Result = false;

private:
    wxFrame* m_frame;
    wxPropertyGridManager* m_manager;
    wxPropertyGridPage* m_page;
};

// A page with objects placed through the document.
struct ObjectSite
{
    // AddPage answers with an id, which FindPageID turns into the item that objects are added
    // under.
    ObjectSite()
    {
        wxString name = "index";
        item = doc.FindPageID(doc.AddPage(name, -1));
    }
    // The name is written after Add, straight into the field, so the object carries exactly this
    // name and the checks of the "(ID)" row play no part. The object is handed to the document and
    // not deleted here.
    CZelvanObject* AddObject(const wxRect& rect, const wxString& name)
    {
        auto* object = new CZelvanObject(rect);
        doc.Add(item, object);
        object->Name = name;
        return object;
    }

    CZelvanDoc doc;
    CZelvanPageItem* item = nullptr;
};

// Lists categories and main rows in grid order. The iterator flags leave out the children of
// composite rows, so "Position" appears but "Position.X" does not.
wxArrayString TopRowNames(wxPropertyGridPage* page)
{
    wxArrayString names;
    for (wxPropertyGridIterator it = page->GetIterator(wxPG_ITERATE_PROPERTIES | wxPG_ITERATE_CATEGORIES); !it.AtEnd(); ++it)
        names.Add((*it)->GetName());
    return names;
}
}

TEST(ObjectInspector, GeneralRowsFollowTheKindsFlags)
{
    REQUIRE_DISPLAY();
    struct Case
    {
        bool hideSize;
        bool hideOpacity;
        wxString names;
    };
    const Case cases[] = {
        {false, false, "General,(ID),Position,Size,Opacity"},
        {true, false, "General,(ID),Position,Opacity"},
        {false, true, "General,(ID),Position,Size"},
    };
    for (const Case& c : cases)
    {
        // A new grid for each case, so rows of the case before cannot mix into the list of names.
        Inspector inspector;
        CZelvanObject object(wxRect(10, 20, 300, 40));
        object.Name = "Text1";
        object.Opacity = 75;
        object.HideSize = c.hideSize;
        object.HideOpacity = c.hideOpacity;
        object.PopulatePropertyGrid(inspector.Page());
        // Comparing the joined text checks the order of the rows as well as their presence.
        EXPECT_EQ(wxJoin(TopRowNames(inspector.Page()), ','), c.names);
        EXPECT_EQ(inspector.Row("(ID)")->GetValueAsString(), "Text1");
        EXPECT_EQ(inspector.Row("Position.X")->GetValue().GetLong(), 10);
        EXPECT_EQ(inspector.Row("Position.Y")->GetValue().GetLong(), 20);
        EXPECT_EQ(inspector.Row("General")->GetHelpString(), "General Properties.");
        // A hidden row does not exist in the grid, and Row would give null for it, so its values
        // are read only when it is shown.
        if (!c.hideSize)
        {
            EXPECT_EQ(inspector.Row("Size.Width")->GetValue().GetLong(), 300);
            EXPECT_EQ(inspector.Row("Size.Height")->GetValue().GetLong(), 40);
        }
        if (!c.hideOpacity)
        {
            wxPGProperty* opacity = inspector.Row("Opacity");
            EXPECT_EQ(opacity->GetValue().GetLong(), 75);
            EXPECT_EQ(opacity->GetAttribute(wxPG_ATTR_MAX).GetLong(), 100);
            EXPECT_EQ(opacity->GetHelpString(), "Sets the transparency of the object.");
        }
    }
}

TEST(ObjectInspector, IdRowRenamesAndKeepsEventTargets)
{
    REQUIRE_DISPLAY();
    ObjectSite site;
    CZelvanObject* button = site.AddObject(wxRect(0, 0, 100, 30), "Button1");
    CZelvanObject* other = site.AddObject(wxRect(0, 50, 100, 30), "Text1");
    // The event refers to its target by name, not by pointer, so a rename has to rewrite it in the
    // other objects of the page as well.
    CEventEx event;
    event.Event = "onclick";
    event.Target = "Button1";
    other->Events.Add(event);

    // Declared after the site, so the grid and its handler go before the object they point to.
    Inspector inspector;
    button->PopulatePropertyGrid(inspector.Page());
    inspector.OnChange = [button](wxPGProperty* row) { return button->ApplyValue(row); };

    // The space and the colon each turn into an underscore. The cleaned name must reach the
    // object, the event's target and the row itself, which would otherwise go on showing the typed
    // text.
    ASSERT_TRUE(inspector.Change("(ID)", "my button:1"));
    EXPECT_TRUE(inspector.Result);
    EXPECT_EQ(button->Name, "my_button_1");
    EXPECT_EQ(other->Events[0].Target, "my_button_1");
    EXPECT_EQ(inspector.Row("(ID)")->GetValueAsString(), "my_button_1");

    // Eight characters are replaced one for one, the doubled backslash being a single one in the
    // text; the letters between them stay.
    ASSERT_TRUE(inspector.Change("(ID)", "a'b/c<d>e?f\\g|h*i"));
    EXPECT_EQ(button->Name, "a_b_c_d_e_f_g_h_i");
}

TEST(ObjectInspector, IdRowRefusesEmptyAndDuplicateNames)
{
    REQUIRE_DISPLAY();
    ObjectSite site;
    CZelvanObject* button = site.AddObject(wxRect(0, 0, 100, 30), "Button1");
    site.AddObject(wxRect(0, 50, 100, 30), "Text1");

    Inspector inspector;
    button->PopulatePropertyGrid(inspector.Page());
    inspector.OnChange = [button](wxPGProperty* row) { return button->ApplyValue(row); };

    // No name, a name already in use, and the same name in other case: the comparison between
    // objects ignores case.
    for (const wxString& refused : {wxString(), wxString("Text1"), wxString("TEXT1")})
    {
        // What Change returns is not looked at, because the refusal comes from the object through
        // Result. The object must also put its old name back into the row.
        inspector.Change("(ID)", refused);
        EXPECT_FALSE(inspector.Result) << refused;
        EXPECT_EQ(button->Name, "Button1") << refused;
        EXPECT_EQ(inspector.Row("(ID)")->GetValueAsString(), "Button1") << refused;
    }
    // Its own name in another case is no clash.
    inspector.Change("(ID)", "BUTTON1");
    EXPECT_TRUE(inspector.Result);
    EXPECT_EQ(button->Name, "BUTTON1");
}

TEST(ObjectInspector, PositionAndSizeChildrenMoveTheObject)
{
    REQUIRE_DISPLAY();
    CZelvanView view;
    // The view is declared before the object and so outlives the object's pointer to it.
    CZelvanObject object(wxRect(10, 20, 300, 40));
    object.View = &view;
    Inspector inspector;
    object.PopulatePropertyGrid(inspector.Page());
    inspector.OnChange = [&object](wxPGProperty* row) { return object.ApplyValue(row); };

    inspector.Change("Position.X", 55);
    EXPECT_TRUE(inspector.Result);
    // Only the left edge moves, from 10 to 55; the other three values must survive a change of one
    // child row.
    EXPECT_EQ(object.Rect, wxRect(55, 20, 300, 40));

    inspector.Change("Size.Height", 90);
    EXPECT_TRUE(inspector.Result);
    EXPECT_EQ(object.Rect, wxRect(55, 20, 300, 90));

    // Too narrow: refused by the move, still reported as handled.
    inspector.Change("Size.Width", 1);
    EXPECT_TRUE(inspector.Result);
    EXPECT_EQ(object.Rect, wxRect(55, 20, 300, 90));
    // The refused 1 does not stay in the grid: the row returns to the object's real width.
    EXPECT_EQ(inspector.Row("Size.Width")->GetValue().GetLong(), 300);

    inspector.Change("Opacity", 40);
    EXPECT_TRUE(inspector.Result);
    EXPECT_EQ(object.Opacity, 40);
}

TEST(ObjectInspector, RowsOfTheKindsOwnCategoriesAreLeftToTheKind)
{
    REQUIRE_DISPLAY();
    CZelvanView view;
    CZelvanObject object(wxRect(10, 20, 300, 40));
    object.View = &view;
    // Hiding the general rows keeps the names "Size" and "Opacity" free, so the rows appended
    // below can take them within the same page.
    object.HideSize = true;
    object.HideOpacity = true;
    object.Opacity = 100;
    Inspector inspector;
    object.PopulatePropertyGrid(inspector.Page());
    inspector.Page()->Append(new wxPropertyCategory("Extension", wxPG_LABEL));
    wxPGProperty* size = inspector.Page()->Append(new wxIntProperty("Size", "Size", 5));
    wxPGProperty* opacity = inspector.Page()->Append(new wxIntProperty("Opacity", wxPG_LABEL, 50));
    wxPGProperty* colour = inspector.Page()->Append(new wxColourPropertyZqe("Color", wxPG_LABEL, *wxRED));

    // The rows carry the names of general and shadow rows but stand under "Extension". Going by
    // the name alone would set the opacity to 50 and take the red for the shadow, so the category
    // has to count too. The methods are called directly, without a change event.
    EXPECT_FALSE(object.ApplyValue(size));
    EXPECT_FALSE(object.ApplyValue(opacity));
    EXPECT_FALSE(object.PropertyApplyShadow(colour));
    EXPECT_EQ(object.Rect, wxRect(10, 20, 300, 40));
    EXPECT_EQ(object.Opacity, 100);
}

TEST(ObjectInspector, ShadowRowsAndTheCachedShadowPicture)
{
    REQUIRE_DISPLAY();
    CZelvanObject object(wxRect(10, 20, 300, 40));
    Inspector inspector;
    object.PopulatePropertyGrid(inspector.Page());
    object.ProperyInsertShadow(inspector.Page());
    EXPECT_EQ(wxJoin(TopRowNames(inspector.Page()), ','),
              "General,(ID),Position,Size,Opacity,Shadow,Color,Blur,Offset X,Offset Y");
    EXPECT_EQ(inspector.Row("Blur")->GetAttribute(wxPG_ATTR_MAX).GetLong(), 99);
    EXPECT_EQ(inspector.Row("Offset X")->GetAttribute(wxPG_ATTR_MIN).GetLong(), -99);
    // ApplyValue answers false for a row that is not its own, and only then is the shadow method
    // asked.
    inspector.OnChange = [&object](wxPGProperty* row) {
        return object.ApplyValue(row) || object.PropertyApplyShadow(row);
    };

    struct Case
    {
        const char* row;
        wxVariant value;
        // An offset only shifts the finished picture, while blur and colour alter the picture
        // itself, so those two must drop it.
        bool keepsPicture;
    };
    // A wxColour has no direct conversion to wxVariant and goes in through the stream operator.
    wxVariant blue;
    blue << wxColour(0, 0, 255);
    const Case cases[] = {
        {"Offset X", 7, true},
        {"Offset Y", -3, true},
        {"Blur", 12, false},
        {"Color", blue, false},
    };
    for (const Case& c : cases)
    {
        // Set again for each case, because an earlier one may have dropped it. Its content does
        // not matter, only whether the pointer is still set.
        object.BoxShadowBitmap = std::make_unique<wxBitmap>(4, 4);
        inspector.Change(c.row, c.value);
        EXPECT_TRUE(inspector.Result) << c.row;
        EXPECT_EQ(object.BoxShadowBitmap != nullptr, c.keepsPicture) << c.row;
    }
    // Read after all changes, which also shows that no later change disturbed an earlier field.
    EXPECT_EQ(object.BoxShadowOffsetX, 7);
    EXPECT_EQ(object.BoxShadowOffsetY, -3);
    EXPECT_EQ(object.BoxShadowBlur, 12);
    EXPECT_EQ(object.BoxShadowColor, wxColour(0, 0, 255));
}

TEST(ObjectInspector, RowsAreFoundByTheirTranslatedLabels)
{
    REQUIRE_DISPLAY();
    // Must come before the rows are made, since they take their translated names while the grid is
    // filled.
    GermanCatalogueScope german;
    ASSERT_TRUE(german.Loaded());
    ObjectSite site;
    CZelvanObject* object = site.AddObject(wxRect(10, 20, 300, 40), "Box1");
    CZelvanView view;
    object->View = &view;

    Inspector inspector;
    object->PopulatePropertyGrid(inspector.Page());
    object->ProperyInsertShadow(inspector.Page());
    // FromUTF8 reads the umlauts independently of the current locale's encoding. "Position" is
    // spelled alike in both languages.
    EXPECT_EQ(wxJoin(TopRowNames(inspector.Page()), ','),
              wxString::FromUTF8("Allgemein,(ID),Position,Größe,Deckkraft,"
                                 "Schatten,Farbe,Weichzeichnung,Versatz X,Versatz Y"));
    EXPECT_EQ(inspector.Row("Allgemein")->GetHelpString(), "Allgemeine Eigenschaften.");
    inspector.OnChange = [object](wxPGProperty* row) {
        return object->ApplyValue(row) || object->PropertyApplyShadow(row);
    };

    // Every row reaches its field under its German name; "(ID)" is never
    // translated.
    inspector.Change(wxString::FromUTF8("Größe.Höhe"), 90);
    EXPECT_TRUE(inspector.Result);
    // The child's name is translated along with its parent's: "Größe.Höhe" takes the height from
    // 40 to 90.
    EXPECT_EQ(object->Rect, wxRect(10, 20, 300, 90));
    inspector.Change("Position.X", 55);
    EXPECT_EQ(object->Rect, wxRect(55, 20, 300, 90));
    inspector.Change("Deckkraft", 30);
    EXPECT_TRUE(inspector.Result);
    EXPECT_EQ(object->Opacity, 30);
    inspector.Change("Weichzeichnung", 8);
    EXPECT_TRUE(inspector.Result);
    EXPECT_EQ(object->BoxShadowBlur, 8);
    inspector.Change("Versatz Y", -4);
    EXPECT_EQ(object->BoxShadowOffsetY, -4);
    inspector.Change("(ID)", "neu 1");
    EXPECT_TRUE(inspector.Result);
    EXPECT_EQ(object->Name, "neu_1");
}

namespace
{
// Answers the colour dialog: notes the colour it was opened with, picks
// another and closes it with the answer.
class AnswerColour : public wxExpectModalBase<wxColourDialog>
{
public:
    // OnInvoked is const, so the colour seen goes out through the pointer, whose target must live
    // until the dialog has been answered.
    AnswerColour(const wxColour& pick, int answer, wxColour* shown)
        : m_pick(pick), m_answer(answer), m_shown(shown)
    {
    }

protected:
    int OnInvoked(wxColourDialog* dialog) const override
    {
        *m_shown = dialog->GetColourData().GetColour();
        EXPECT_TRUE(dialog->GetColourData().GetChooseFull());
        // The colour is chosen in the dialog's own colour selection, which the dialog
        // reads back when it closes with OK.
        struct
        {
            // Laid out like GdkRGBA, four doubles from 0 to 1 in this order, which is what the
            // property set below reads. A red of 255 becomes 1.0, and the alpha of 1.0 means
            // opaque.
            double red, green, blue, alpha;
        } rgba = {m_pick.Red() / 255.0, m_pick.Green() / 255.0, m_pick.Blue() / 255.0, 1.0};
        GObject* selection = nullptr;
        g_object_get(G_OBJECT(dialog->GetHandle()), "color-selection", &selection, nullptr);
        EXPECT_NE(selection, nullptr);
        // An ASSERT cannot be used in a function that returns a value, so the null case is
        // reported above and stepped over here.
        if (selection)
        {
            g_object_set(selection, "current-rgba", &rgba, nullptr);
            // g_object_get hands out a reference of its own for an object property, which has to
            // be given back.
            g_object_unref(selection);
        }
        return m_answer;
    }

private:
    wxColour m_pick;
    int m_answer;
    wxColour* m_shown;
};
}

TEST(ObjectInspector, ColourRowPicksThroughItsPanel)
{
    REQUIRE_DISPLAY();
    CZelvanObject object(wxRect(10, 20, 300, 40));
    object.BoxShadowColor = wxColour(1, 2, 3);
    Inspector inspector;
    object.PopulatePropertyGrid(inspector.Page());
    object.ProperyInsertShadow(inspector.Page());
    inspector.OnChange = [&object](wxPGProperty* row) { return object.PropertyApplyShadow(row); };

    // Clicks the button of the shadow's colour row, as the user does; the
    // row's colour panel pops up.
    wxPropertyGrid* grid = inspector.Grid();
    auto* row = dynamic_cast<wxColourPropertyZqe*>(inspector.Row("Color"));
    ASSERT_NE(row, nullptr);
    // Selecting the row creates its editor controls, the second of which is the button. The click
    // is processed at once, so the panel exists when the lambda returns; null means there was no
    // button or no panel.
    auto clickColour = [grid, row]() -> wxColourPanel* {
        grid->SelectProperty(row, true);
        wxWindow* button = grid->GetEditorControlSecondary();
        if (!button)
            return nullptr;
        wxCommandEvent click(wxEVT_BUTTON, button->GetId());
        click.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(click);
        return row->m_panel;
    };
    // The press is handled inside this call. When it opens a modal dialog, the call returns only
    // after the answer, which is why wxTEST_DIALOG wraps it.
    auto pressIn = [](wxColourPanel* panel, const wxPoint& point) {
        wxMouseEvent press(wxEVT_LEFT_DOWN);
        press.SetPosition(point);
        press.SetEventObject(panel);
        panel->ProcessWindowEvent(press);
    };
    const wxPoint moreColors(100, 200);

    // "More Colors" opens the full dialog on the row's colour; Cancel keeps it.
    wxColour shown;
    wxColourPanel* panel = clickColour();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetColour(), wxColour(1, 2, 3));
    wxTEST_DIALOG(pressIn(panel, moreColors), AnswerColour(wxColour(255, 0, 255), wxID_CANCEL, &shown));
    EXPECT_EQ(shown, wxColour(1, 2, 3));
    EXPECT_EQ(object.BoxShadowColor, wxColour(1, 2, 3));
    // The row lets go of its panel once a choice is over, whether confirmed or cancelled.
    EXPECT_EQ(row->m_panel, nullptr);
    // Idle processing deletes windows whose destruction was put off, before the panel is opened
    // again.
    wxTheApp->ProcessIdle();

    // Put in place so that the confirmed colour can be seen to drop it.
    object.BoxShadowBitmap = std::make_unique<wxBitmap>(4, 4);
    panel = clickColour();
    ASSERT_NE(panel, nullptr);
    wxTEST_DIALOG(pressIn(panel, moreColors), AnswerColour(wxColour(255, 0, 255), wxID_OK, &shown));
    EXPECT_TRUE(inspector.Result);
    EXPECT_EQ(object.BoxShadowColor, wxColour(255, 0, 255));
    EXPECT_EQ(object.BoxShadowBitmap, nullptr);
    wxColour held;
    held << row->GetValue();
    EXPECT_EQ(held, wxColour(255, 0, 255));
    wxTheApp->ProcessIdle();

    // A cell of the panel: "Navy", the 16th colour.
    panel = clickColour();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetColour(), wxColour(255, 0, 255));
    // Both sums come to 30. The press alone applies the colour, with no dialog in between, so no
    // expected answer wraps it.
    pressIn(panel, wxPoint(3 + 18 + 9, 3 + 18 + 9));
    EXPECT_EQ(object.BoxShadowColor, wxColour(0, 0, 128));
    wxTheApp->ProcessIdle();
}
