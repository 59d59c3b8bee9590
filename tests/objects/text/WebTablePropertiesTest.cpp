// The table's rows in the property inspector: the rows of the table and of
// its cells, which of them are shown, hidden or disabled, and where an
// edited row goes.

#include "objects/text/WebTablePageSupport.h"

#include "app/ZelvanApp.h"
#include "editor/EditorTestSite.h"
#include "foundation/GradientColor.h"

#include <wx/frame.h>
#include <wx/propgrid/advprops.h>
#include <wx/propgrid/manager.h>

#include <set>
#include <string>
#include <vector>

namespace
{
using InspectorLabels = std::vector<std::string>;

// A table of 3 columns and 2 rows on a shown page, and an inspector page.
struct TableInspector
{
    // Builds the inspector and the table side by side, but fills no rows. A test can therefore
    // still change the table or its cells first and then call Populate to see those values in the
    // rows.
    TableInspector()
        : frame(new wxFrame(nullptr, wxID_ANY, "inspector", wxDefaultPosition, wxSize(400, 800)))
        , manager(new wxPropertyGridManager(frame, wxID_ANY, wxDefaultPosition, wxSize(400, 800)))
    {
        manager->AddPage("Properties");
        frame->Show();
        table = site.Add(new CWebTable(wxRect(20, 30, 300, 100)));
        table->m_columns = 3;
        table->m_rows = 2;
        // The column and row counts are set before this call because the grid of cells is made to
        // their size. Cell() may only be used once it has run.
        table->AllocateTable();
        table->ResizeTable();
        table->InitializePageItem();
        table->View = site.view;
    }
    // The manager is a child window of the frame and goes with it, so it is not deleted on its
    // own.
    ~TableInspector() { frame->Destroy(); }

    // Clears the page and lets the table add its rows anew from its present values. Row pointers
    // taken before the call are dead afterwards, so look them up again with Row(). A test that
    // needs cell rows calls Click after this.
    void Populate()
    {
        manager->GetPage(0)->Clear();
        table->PopulatePropertyGrid(manager->GetPage(0));
    }
    wxPropertyGrid* Grid() { return manager->GetGrid(); }
    // Finds a category by its property name, hidden or not. The result is null when the page has
    // no such category.
    wxPGProperty* Category(const char* id) { return Grid()->GetPropertyByName(id); }
    // Looks a row up by its label among the direct children of one category. The label alone would
    // not do: HorizontalAlignment, for one, stands under Table Background, Cell Alignment and Cell
    // Background. Returns null when the category or the row is absent.
    wxPGProperty* Row(const char* category, const char* label)
    {
        wxPGProperty* parent = Category(category);
        if (!parent)
            return nullptr;
        for (unsigned i = 0; i < parent->GetChildCount(); ++i)
            if (parent->Item(i)->GetLabel() == label)
                return parent->Item(i);
        return nullptr;
    }
    // Sets the row as the user would and hands it to the table.
    bool Change(const char* category, const char* label, const wxVariant& value)
    {
        // A missing row is recorded as a failure here and ends the call with false, so the test
        // goes on to its next check without using a null pointer.
        wxPGProperty* row = Row(category, label);
        EXPECT_NE(row, nullptr) << category << " / " << label;
        if (!row)
            return false;
        // Setting a value from code sends no change event in wxPropertyGrid, so the row is handed
        // to ApplyValue by hand. The result is the table's own answer.
        row->SetValue(value);
        return table->ApplyValue(row);
    }
    // Lists the labels in the order of the page. With shownOnly, rows carrying the hidden flag
    // themselves are left out; whether the category is hidden is not looked at, so ask Shown() for
    // that. An absent category gives an empty list.
    InspectorLabels Labels(const char* category, bool shownOnly)
    {
        InspectorLabels labels;
        wxPGProperty* parent = Category(category);
        if (!parent)
            return labels;
        for (unsigned i = 0; i < parent->GetChildCount(); ++i)
            if (!shownOnly || !parent->Item(i)->HasFlag(wxPG_PROP_HIDDEN))
                labels.push_back(parent->Item(i)->GetLabel().ToStdString());
        return labels;
    }
    // An absent category counts as not shown, so a false answer alone does not prove that the
    // category exists.
    bool Shown(const char* category) { return Category(category) && !Category(category)->HasFlag(wxPG_PROP_HIDDEN); }
    // A click on the cell as the table's mouse-up handling leaves it.
    void Click(int column, int row)
    {
        // The selection is made first, since the update then reads the current cell from the
        // table. The rows must already be there, so Populate comes before the first click.
        table->SelectCell(column, row, false);
        table->PropertyGridUpdateCellProperties(Grid());
    }
    // Cells are stored by column and then by row, so Cell(2, 1) is the third column of the second
    // row.
    CWebTableCell* Cell(int column, int row) { return table->m_cells[column][row].cell; }

    EditorTestSite site;
    CWebTable* table = nullptr;
    // The frame is declared before the manager on purpose: members are initialized in this order,
    // and the manager takes the frame as its parent.
    wxFrame* frame;
    wxPropertyGridManager* manager;
};

// The application's gradient library for one test.
class InspectorGradients
{
public:
    // Swaps the application's gradients for ones with the given names, in the given order, each
    // running from red to blue. The order matters, as the tests expect a GradientName row to hold
    // the position in this list. Make it before Populate, so that the rows are built from these
    // names.
    explicit InspectorGradients(std::initializer_list<const char*> names)
    {
        CZelvanApp* app = GetZelvanApp();
        if (!app)
            return;
        // Set only when there is an application. Otherwise it stays null and the destructor leaves
        // the library alone.
        m_app = app;
        m_saved = app->m_arrGradients;
        app->m_arrGradients.Clear();
        for (const char* name : names)
        {
            CGradientColor gradient;
            gradient.m_name = name;
            gradient.AddColor(*wxRED, 0.0);
            gradient.AddColor(*wxBLUE, 1.0);
            app->m_arrGradients.Add(gradient);
        }
    }
    // Puts the saved library back, also when a failed assertion ends the test early, so the next
    // test does not see these gradients.
    ~InspectorGradients()
    {
        if (m_app)
            m_app->m_arrGradients = m_saved;
    }

private:
    CZelvanApp* m_app = nullptr;
    CArrayGradientColor m_saved;
};
} // namespace

// Checks the freshly filled page before any click: the order of categories, the rows of each, what
// is hidden, and the starting values and limits.
TEST(WebTableProperties, RowsOfATableWithoutACurrentCell)
{
    REQUIRE_DISPLAY();
    TableInspector inspector;
    inspector.table->m_cellPadding = 3;
    inspector.table->m_cellSpacing = 2;
    inspector.Populate();

    // The categories after the base's, in order.
    std::vector<std::string> categories;
    // Hidden categories are asked for too. Without that flag the three cell categories would be
    // missing from the list, since no cell is current.
    wxPropertyGridIterator it = inspector.Grid()->GetIterator(wxPG_ITERATE_CATEGORIES | wxPG_ITERATE_HIDDEN);
    for (; !it.AtEnd(); ++it)
        categories.push_back((*it)->GetLabel().ToStdString());
    const std::vector<std::string> expectedCategories
        = {"Table", "Table Background", "Table Border", "Cell Alignment", "Cell Background", "Cell Border", "Style"};
    // This has to stop the test when there are too few categories: the next check steps back seven
    // places from the end, which would leave the vector if it were shorter.
    ASSERT_GE(categories.size(), expectedCategories.size());
    EXPECT_EQ(std::vector<std::string>(categories.end() - expectedCategories.size(), categories.end()),
              expectedCategories);

    // The expected labels include the hidden rows, as Labels is called with false below. Both the
    // set of rows and their order are compared.
    const struct
    {
        const char* category;
        InspectorLabels all;
    } rows[] = {
        {"Table", {"CellPadding", "CellSpacing"}},
        {"Table Background",
         {"BackgroundMode", "BackgroundColor", "BackgroundImage", "GradientColor", "GradientName", "GradientStyle",
          "HorizontalAlignment", "Repeat", "VerticalAlignment"}},
        {"Table Border", {"BorderColor", "BorderStyle", "BorderWidth"}},
        {"Cell Alignment", {"HorizontalAlignment", "VerticalAlignment"}},
        {"Cell Background",
         {"BackgroundMode", "BackgroundColor", "BackgroundImage", "GradientColor", "GradientName", "GradientStyle",
          "HorizontalAlignment", "Repeat", "VerticalAlignment"}},
        {"Cell Border", {"BorderColor", "BorderStyle"}},
        {"Style", {"Style"}},
    };
    for (const auto& r : rows)
        EXPECT_EQ(inspector.Labels(r.category, false), r.all) << r.category;

    // No current cell: the cell categories are hidden, the others shown; a
    // new table is transparent, so its background shows the mode alone.
    for (const char* category : {"Cell Alignment", "Cell Background", "Cell Border"})
        EXPECT_FALSE(inspector.Shown(category)) << category;
    for (const char* category : {"Table", "Table Background", "Table Border", "Style"})
        EXPECT_TRUE(inspector.Shown(category)) << category;
    EXPECT_EQ(inspector.Labels("Table Background", true), InspectorLabels{"BackgroundMode"});

    // Values, limits and help.
    wxPGProperty* padding = inspector.Row("Table", "CellPadding");
    ASSERT_NE(padding, nullptr);
    EXPECT_EQ(padding->GetValue().GetLong(), 3);
    EXPECT_EQ(inspector.Row("Table", "CellSpacing")->GetValue().GetLong(), 2);
    EXPECT_EQ(padding->GetAttribute(wxPG_ATTR_MIN).GetLong(), 0);
    EXPECT_EQ(padding->GetAttribute(wxPG_ATTR_MAX).GetLong(), 99);
    EXPECT_EQ(padding->GetHelpString(), "Specifies the cell padding.");
    // The fixture never sets a border width, so 2 is what a new table starts with. The resize test
    // below counts on the same start.
    EXPECT_EQ(inspector.Row("Table Border", "BorderWidth")->GetValue().GetLong(), 2);
    EXPECT_EQ(inspector.Row("Table Border", "BorderWidth")->GetAttribute(wxPG_ATTR_MAX).GetLong(), 99);
    EXPECT_EQ(inspector.Row("Style", "Style")->GetValueAsString(), "(None)");
    EXPECT_EQ(inspector.Category("Style")->GetHelpString(), "Style properties");
    EXPECT_EQ(inspector.Row("Table Background", "GradientStyle")->GetChoices().GetCount(), 17u);
    // Every row is enabled while the table has no style.
    for (const char* category : {"Table Background", "Table Border"})
        for (const std::string& label : inspector.Labels(category, false))
            EXPECT_TRUE(inspector.Row(category, label.c_str())->IsEnabled()) << label;
}

// The rows are filled once and the modes then follow each other on the same page, so every step
// must hide rows as well as show them. Going from 1 to 2 takes four rows away; going from 3 to 4
// removes BackgroundColor and GradientColor, brings in GradientName and keeps GradientStyle.
TEST(WebTableProperties, BackgroundRowsFollowTheFillMode)
{
    REQUIRE_DISPLAY();
    TableInspector inspector;
    const struct
    {
        int mode;
        InspectorLabels shown;
    } cases[] = {
        {0, {"BackgroundMode", "BackgroundColor"}},
        {1, {"BackgroundMode", "BackgroundImage", "HorizontalAlignment", "Repeat", "VerticalAlignment"}},
        {2, {"BackgroundMode"}},
        {3, {"BackgroundMode", "BackgroundColor", "GradientColor", "GradientStyle"}},
        {4, {"BackgroundMode", "GradientName", "GradientStyle"}},
    };
    inspector.Populate();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mode);
        // Through the row itself: the table's mode changes and the rows
        // follow at once.
        EXPECT_TRUE(inspector.Change("Table Background", "BackgroundMode", wxVariant(static_cast<long>(c.mode))));
        EXPECT_EQ(inspector.table->BackgroundMode, c.mode);
        EXPECT_EQ(inspector.Labels("Table Background", true), c.shown);
    }
}

TEST(WebTableProperties, ClickedCellFillsTheCellRowsFromItsOwnValues)
{
    REQUIRE_DISPLAY();
    InspectorGradients gradients({"Sunset", "Ocean"});
    TableInspector inspector;
    CWebTableCell* cell = inspector.Cell(1, 0);
    // The cell gets values that differ from the table's, and its two horizontal alignments differ
    // from each other (2 for the background, 1 for the text), so a row filled from the wrong field
    // shows up.
    cell->BackgroundMode = 1;
    cell->BackgroundImage = "/pictures/cell.png";
    cell->Repeat = 3;
    cell->HorizontalAlignment = 2;
    cell->HorizontalAlign = 1;
    cell->VerticalAlign = 2;
    cell->m_borderColor = wxColour(1, 2, 3);
    cell->BorderStyle = 4;
    cell->GradientName = "ocean";
    inspector.Populate();
    inspector.Click(1, 0);

    for (const char* category : {"Cell Alignment", "Cell Background", "Cell Border"})
        EXPECT_TRUE(inspector.Shown(category)) << category;
    // The cell's fill mode decides its rows, not the table's (transparent).
    EXPECT_EQ(inspector.Labels("Cell Background", true),
              (InspectorLabels{"BackgroundMode", "BackgroundImage", "HorizontalAlignment", "Repeat", "VerticalAlignment"}));
    EXPECT_EQ(inspector.Labels("Table Background", true), InspectorLabels{"BackgroundMode"});
    EXPECT_EQ(inspector.Row("Cell Background", "BackgroundMode")->GetValue().GetLong(), 1);
    EXPECT_EQ(inspector.Row("Cell Background", "BackgroundImage")->GetValue().GetString(), "/pictures/cell.png");
    EXPECT_EQ(inspector.Row("Cell Background", "Repeat")->GetValue().GetLong(), 3);
    EXPECT_EQ(inspector.Row("Cell Background", "HorizontalAlignment")->GetValue().GetLong(), 2);
    // The library holds Sunset at 0 and Ocean at 1, and the cell's "ocean" finds the second
    // despite its small letter.
    EXPECT_EQ(inspector.Row("Cell Background", "GradientName")->GetValue().GetLong(), 1);
    EXPECT_EQ(inspector.Row("Cell Alignment", "HorizontalAlignment")->GetValue().GetLong(), 1);
    EXPECT_EQ(inspector.Row("Cell Alignment", "VerticalAlignment")->GetValue().GetLong(), 2);
    wxColour colour;
    // The shift operator takes the colour out of the variant, which has no getter of its own for
    // colours.
    colour << inspector.Row("Cell Border", "BorderColor")->GetValue();
    EXPECT_EQ(colour, wxColour(1, 2, 3));
    EXPECT_EQ(inspector.Row("Cell Border", "BorderStyle")->GetValue().GetLong(), 4);

    // Without a current cell again the cell categories go.
    inspector.table->SelectCell(-1, -1, false);
    // Selecting -1, -1 leaves no current cell, but the rows change only with this update.
    inspector.table->PropertyGridUpdateCellProperties(inspector.Grid());
    EXPECT_FALSE(inspector.Shown("Cell Background"));
}

TEST(WebTableProperties, CellRowsReachOnlySelectedVisibleCells)
{
    REQUIRE_DISPLAY();
    TableInspector inspector;
    // Cell (0,0) spans two columns and covers (1,0).
    inspector.Cell(0, 0)->m_colSpan = 2;
    // Works out anew which cells are visible after the span was set. Cell (1,0) counts as covered
    // only from here on.
    inspector.table->MarkVisible();
    inspector.Populate();
    inspector.Click(2, 1);
    // The flags are set straight on the entries so that the covered cell is selected too. Only its
    // being invisible can then keep the edits away from it.
    for (auto at : {std::make_pair(0, 0), std::make_pair(1, 0), std::make_pair(2, 1)})
        inspector.table->m_cells[at.first][at.second].selected = true;

    // Kept for comparison, because the covered cell must hold exactly its earlier colour and not
    // merely something other than the new one.
    const wxColour before = inspector.Cell(1, 0)->BackgroundColor;
    EXPECT_TRUE(inspector.Change("Cell Background", "BackgroundColor", WXVARIANT(wxColour(10, 20, 30))));
    EXPECT_EQ(inspector.Cell(0, 0)->BackgroundColor, wxColour(10, 20, 30));
    EXPECT_EQ(inspector.Cell(2, 1)->BackgroundColor, wxColour(10, 20, 30));
    EXPECT_EQ(inspector.Cell(1, 0)->BackgroundColor, before) << "covered cell";
    EXPECT_NE(inspector.Cell(0, 1)->BackgroundColor, wxColour(10, 20, 30)) << "unselected cell";
    EXPECT_NE(inspector.table->BackgroundColor, wxColour(10, 20, 30)) << "the table";

    EXPECT_TRUE(inspector.Change("Cell Border", "BorderColor", WXVARIANT(wxColour(1, 1, 1))));
    EXPECT_EQ(inspector.Cell(2, 1)->m_borderColor, wxColour(1, 1, 1));
    EXPECT_NE(inspector.table->BorderColor, wxColour(1, 1, 1));
    EXPECT_TRUE(inspector.Change("Cell Border", "BorderStyle", wxVariant(5L)));
    EXPECT_EQ(inspector.Cell(0, 0)->BorderStyle, 5);
    EXPECT_EQ(inspector.table->BorderStyle, 0);

    // The mode of the cells shows the image rows of the cell category at
    // once and leaves the table's as they were.
    EXPECT_TRUE(inspector.Change("Cell Background", "BackgroundMode", wxVariant(1L)));
    EXPECT_EQ(inspector.Cell(2, 1)->BackgroundMode, 1);
    EXPECT_EQ(inspector.Labels("Cell Background", true),
              (InspectorLabels{"BackgroundMode", "BackgroundImage", "HorizontalAlignment", "Repeat", "VerticalAlignment"}));
    EXPECT_EQ(inspector.Labels("Table Background", true), InspectorLabels{"BackgroundMode"});

    // A cell file name differing only in letter case is no change.
    wxString file = "/pics/A.png";
    inspector.Cell(0, 0)->SetBackgroundImage(file);
    // Cleared after the picture was set, so that a true flag later could only come from the edit.
    // The one edit then has two outcomes: cell (0,0) keeps its spelling and its flag, while (2,1),
    // which had no such picture, takes the new name and is marked.
    inspector.Cell(0, 0)->AssetsModified = false;
    EXPECT_TRUE(inspector.Change("Cell Background", "BackgroundImage", wxVariant("/PICS/a.PNG")));
    EXPECT_EQ(inspector.Cell(0, 0)->BackgroundImage, "/pics/A.png");
    EXPECT_FALSE(inspector.Cell(0, 0)->AssetsModified);
    EXPECT_EQ(inspector.Cell(2, 1)->BackgroundImage, "/PICS/a.PNG");
    EXPECT_TRUE(inspector.Cell(2, 1)->AssetsModified);

    // Nothing selected: nothing changes, and the answer is still true.
    inspector.table->DeselectAll();
    // The true answer means that the table took the row as its own, not that some cell changed.
    EXPECT_TRUE(inspector.Change("Cell Background", "BackgroundColor", WXVARIANT(wxColour(99, 99, 99))));
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 2; ++r)
            EXPECT_NE(inspector.Cell(c, r)->BackgroundColor, wxColour(99, 99, 99));
}

TEST(WebTableProperties, TheTwoHorizontalAlignmentsAreToldApartByTheirCategory)
{
    REQUIRE_DISPLAY();
    TableInspector inspector;
    CWebTableCell* cell = inspector.Cell(0, 0);
    cell->Buffer().Clear();
    text_test::AddParagraph(cell->Buffer(), {{"one", text_test::Plain()}});
    // A second paragraph is there so that the loop below shows the alignment reaching each
    // paragraph and not just the first.
    text_test::AddParagraph(cell->Buffer(), {{"two", text_test::Plain()}});
    inspector.Populate();
    inspector.Click(0, 0);

    EXPECT_TRUE(inspector.Change("Cell Alignment", "HorizontalAlignment", wxVariant(1L)));
    EXPECT_EQ(cell->HorizontalAlign, 1);
    EXPECT_EQ(cell->HorizontalAlignment, 0);
    for (wxRichTextObject* child : cell->Buffer().GetChildren())
    {
        auto* paragraph = wxDynamicCast(child, wxRichTextParagraph);
        ASSERT_NE(paragraph, nullptr);
        EXPECT_EQ(paragraph->GetAttributes().GetAlignment(), wxTEXT_ALIGNMENT_CENTRE);
    }

    EXPECT_TRUE(inspector.Change("Cell Background", "HorizontalAlignment", wxVariant(2L)));
    EXPECT_EQ(cell->HorizontalAlignment, 2);
    EXPECT_EQ(cell->HorizontalAlign, 1);
    EXPECT_TRUE(inspector.Change("Cell Alignment", "VerticalAlignment", wxVariant(2L)));
    EXPECT_EQ(cell->VerticalAlign, 2);
    EXPECT_EQ(cell->VerticalAlignment, 0);

    // Cell (0,0) is still selected here, so its background alignment staying at 2 shows that the
    // table's row does not spill over into the cells.
    EXPECT_TRUE(inspector.Change("Table Background", "HorizontalAlignment", wxVariant(1L)));
    EXPECT_EQ(inspector.table->HorizontalAlignment, 1);
    EXPECT_EQ(inspector.table->HorizontalAlign, 0);
    EXPECT_EQ(cell->HorizontalAlignment, 2);
}

TEST(WebTableProperties, AStyleDisablesTheTablesBackgroundAndBorderRows)
{
    REQUIRE_DISPLAY();
    TableInspector inspector;
    CArrayStyle& styles = inspector.site.doc.Styles;
    CStyle grid;
    grid.Name = "Grid";
    styles.Add(grid);
    // Entry 0 is "(None)" and the styles follow from 1, so the style just added has the number of
    // styles as its entry. With no styles beforehand, Grid is entry 1 and Other entry 2.
    const long gridEntry = static_cast<long>(styles.GetCount());
    CStyle other;
    other.Name = "Other";
    styles.Add(other);
    const long otherEntry = gridEntry + 1;
    // A name matching only in letter case starts on "(None)" and stays.
    inspector.table->Style = "grid";
    // Filling the page only reads the table: the unmatched name is shown as "(None)" but not
    // overwritten.
    inspector.Populate();
    EXPECT_EQ(inspector.Row("Style", "Style")->GetValueAsString(), "(None)");
    EXPECT_EQ(inspector.table->Style, "grid");
    inspector.Click(0, 0);

    EXPECT_TRUE(inspector.Change("Style", "Style", wxVariant(otherEntry)));
    EXPECT_EQ(inspector.table->Style, "Other");
    int disabled = 0;
    for (const char* category : {"Table Background", "Table Border"})
        for (const std::string& label : inspector.Labels(category, false))
            disabled += inspector.Row(category, label.c_str())->IsEnabled() ? 0 : 1;
    // Nine background rows and three border rows make 12. Hidden rows are counted as well, so they
    // must be disabled along with the shown ones.
    EXPECT_EQ(disabled, 12);
    for (const char* category : {"Table", "Cell Alignment", "Cell Background", "Cell Border"})
        for (const std::string& label : inspector.Labels(category, false))
            EXPECT_TRUE(inspector.Row(category, label.c_str())->IsEnabled()) << category << " / " << label;

    // Entry 0 is stored as an empty style name, not as the text "(None)", and the rows are enabled
    // again at once.
    EXPECT_TRUE(inspector.Change("Style", "Style", wxVariant(0L)));
    EXPECT_EQ(inspector.table->Style, "");
    for (const char* category : {"Table Background", "Table Border"})
        for (const std::string& label : inspector.Labels(category, false))
            EXPECT_TRUE(inspector.Row(category, label.c_str())->IsEnabled()) << label;

    // A matching style starts its own entry.
    inspector.table->Style = "Grid";
    // The style was set on the table directly, without ApplyValue, so here it is the filling of
    // the page that must disable the rows.
    inspector.Populate();
    EXPECT_EQ(inspector.Row("Style", "Style")->GetValue().GetLong(), gridEntry);
    EXPECT_FALSE(inspector.Row("Table Border", "BorderWidth")->IsEnabled());
}

TEST(WebTableProperties, GradientNamesMatchIgnoringCaseAndAreStoredAsTheLibrarySpellsThem)
{
    REQUIRE_DISPLAY();
    InspectorGradients gradients({"Sunset", "Ocean", "OCEAN"});
    TableInspector inspector;
    inspector.table->GradientName = "ocean";
    inspector.Populate();
    // Several matches: the last.
    EXPECT_EQ(inspector.Row("Table Background", "GradientName")->GetValue().GetLong(), 2);
    // The row hands over a position, and the table stores the name found there: 1 gives "Ocean",
    // in place of the "ocean" it had.
    EXPECT_TRUE(inspector.Change("Table Background", "GradientName", wxVariant(1L)));
    EXPECT_EQ(inspector.table->GradientName, "Ocean");
}

TEST(WebTableProperties, PaddingSpacingAndBorderWidthResizeTheTable)
{
    REQUIRE_DISPLAY();
    TableInspector inspector;
    inspector.Populate();
    const wxRect start = inspector.table->Rect;
    const double width = inspector.Cell(0, 0)->m_width;

    EXPECT_TRUE(inspector.Change("Table", "CellSpacing", wxVariant(6L)));
    EXPECT_EQ(inspector.table->m_cellSpacing, 6);
    EXPECT_GT(inspector.table->Rect.width, start.width);
    const wxRect spaced = inspector.table->Rect;

    EXPECT_TRUE(inspector.Change("Table Border", "BorderWidth", wxVariant(10L)));
    EXPECT_EQ(inspector.table->BorderWidth, 10);
    // The width goes from 2 to 10, which is 8 more on the left and 8 more on the right, hence 16.
    EXPECT_EQ(inspector.table->Rect.width, spaced.width + 16);

    EXPECT_TRUE(inspector.Change("Table", "CellPadding", wxVariant(5L)));
    EXPECT_EQ(inspector.table->m_cellPadding, 5);
    // A padding of 5 adds 5 to the width once, not once for each side. The width was read before
    // the spacing and border edits, so this also shows that neither of them changed it.
    EXPECT_DOUBLE_EQ(inspector.Cell(0, 0)->m_width, width + 5);
    EXPECT_EQ(inspector.Cell(2, 1)->m_padding, 5);

    // The same padding again resizes no cell.
    EXPECT_TRUE(inspector.Change("Table", "CellPadding", wxVariant(5L)));
    // Cells grow by the change in padding, and from 5 to 5 that is nothing. Adding the full value
    // each time would give 10 here.
    EXPECT_DOUBLE_EQ(inspector.Cell(0, 0)->m_width, width + 5);

    // A new background picture drops the cached one.
    inspector.table->m_backgroundImage = wxImage(2, 2);
    // A valid 2 by 2 image was put in the cache just before; with an empty cache the last check
    // would hold without the edit doing anything.
    EXPECT_TRUE(inspector.Change("Table Background", "BackgroundImage", wxVariant("/pics/table.png")));
    EXPECT_EQ(inspector.table->BackgroundImage, "/pics/table.png");
    EXPECT_FALSE(inspector.table->m_backgroundImage.IsOk());
}

// Labels repeat between categories, but lookups by name need each name to be there once, so the
// table has to give rows with the same label different names.
TEST(WebTableProperties, EveryRowNameIsUniqueOnThePage)
{
    REQUIRE_DISPLAY();
    TableInspector inspector;
    inspector.Populate();
    std::set<std::string> names;
    // Goes through categories and hidden rows too. The insertion reports false for a name already
    // in the set, and the message then gives that name.
    for (wxPropertyGridIterator it = inspector.Grid()->GetIterator(wxPG_ITERATE_ALL); !it.AtEnd(); ++it)
        EXPECT_TRUE(names.insert((*it)->GetName().ToStdString()).second) << (*it)->GetName();
}
