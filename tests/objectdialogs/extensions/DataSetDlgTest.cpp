// The data-set dialogs: columns and rows from the definition and the text,
// the item dialog's rows and the forms it stores, and the text OK writes
// after adds, edits, moves and removals.
#include "objects/FormDialogTestSupport.h"
#include "support/TestSupport.h"

#include "objectdialogs/extensions/DataSetAddItemDlg.h"
#include "objectdialogs/extensions/DataSetDlg.h"
#include "document/ColourPropertyZqe.h"
#include "document/LinkProperty.h"

#include <wx/listctrl.h>
#include <wx/propgrid/propgrid.h>

#include <string>
#include <vector>

namespace data_set_dlg_test
{
// The tag ITEM appears in three spellings of upper and lower case, one colortype has spaces around
// its number, and one default is escaped markup. The six items, whatever their spelling, become
// columns. EXTRA gets no column, but the item dialog shows a row for it.
const char* const Definition =
    "<PROPERTY name=\"Slides\" variable=\"$SLIDES$\" type=\"9\">"
    "<ITEM propertyname=\"Title\" elementname=\"TITLE\" type=\"2\" value=\"Untitled\"></ITEM>"
    "<ITEM propertyname=\"Colour\" elementname=\"COLOUR\" type=\"1\" value=\"#000000\" colortype=\" 1 \"></ITEM>"
    "<Item propertyname=\"Size\" elementname=\"SIZE\" type=\"7\" options=\"Small~s|Large~l\" value=\"l\"></Item>"
    "<item propertyname=\"Link\" elementname=\"LINK\" type=\"8\"></item>"
    "<ITEM propertyname=\"Pictures\" elementname=\"PICTURES\" type=\"6\" value=\"&lt;GALLERY&gt;\"></ITEM>"
    "<ITEM propertyname=\"Count\" elementname=\"COUNT\" type=\"10\" value=\"3\"></ITEM>"
    "<EXTRA propertyname=\"Note\" elementname=\"NOTE\" type=\"2\" value=\"n\"></EXTRA>"
    "</PROPERTY>";

// OK puts this in front of the text it writes, even when the text it was given had no declaration.
const char* const Declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";

// A data-set dialog filled from a definition and a text, without a modal run; the tests press its
// buttons and read its list.
struct DataSetDialog
{
    // The dialog keeps pointers into the descriptor, and OnInitDialog builds the list from them
    // and the text, so it comes last.
    explicit DataSetDialog(const char* definition, const wxString& text)
    {
        descriptor.Parse(definition);
        dialog.m_descriptor = &descriptor;
        dialog.m_definition = &descriptor.m_root;
        dialog.m_dataSetText = text;
        dialog.OnInitDialog();
    }
    // The cells are converted to UTF-8 strings so that a whole row can be compared with literals
    // and printed when it differs.
    std::vector<std::string> Cells(long row)
    {
        std::vector<std::string> cells;
        for (int column = 0; column < dialog.m_pList->GetColumnCount(); ++column)
            cells.push_back(dialog.m_pList->GetItemText(row, column).utf8_string());
        return cells;
    }
    // Clears the selection of every row first, so that exactly the given rows are selected
    // afterwards; an empty list leaves none selected.
    void Select(std::initializer_list<long> rows)
    {
        for (long row = 0; row < dialog.m_pList->GetItemCount(); ++row)
            dialog.m_pList->SetItemState(row, 0, wxLIST_STATE_SELECTED);
        for (long row : rows)
            dialog.m_pList->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    }
    // Runs the OK handler directly and returns the text it leaves in the dialog. When there are no
    // columns that is the text given at the start.
    std::string Ok()
    {
        dialog.OnOK();
        return dialog.m_dataSetText.utf8_string();
    }

    // Declared before the dialog, and therefore destroyed after it, because the dialog points into
    // it.
    CXmlDocument descriptor;
    CDataSetDlg dialog{nullptr, 10508, "Dataset"};
};

using Strings = std::vector<std::string>;

// The ids of the dialog's buttons, as ClickButton takes them.
enum
{
    ID_ADD = 11151,
    ID_EDIT = 11000,
    ID_REMOVE = 11152,
    ID_REMOVE_ALL = 11053,
    ID_UP = 11054,
    ID_DOWN = 11055
};

// Sets a row's value as if the user had edited it. The assertion leaves only this helper, not the
// test, but it does so before a missing row could be used. For a row with choices a number picks
// the choice, not the stored text.
void Change(CDataSetAddItemDlg* d, const char* row, wxVariant value)
{
    ASSERT_NE(d->m_grid->GetPropertyByName(row), nullptr) << row;
    d->m_grid->ChangePropertyValue(row, value);
}

TEST(DataSetDlg, RowsThroughAddEditMovesAndCancel)
{
    REQUIRE_DISPLAY();
    // The first item's elements stand in another order than the definition's, the second has only
    // a title, and a NOTE lies outside the items.
    DataSetDialog run(Definition, "<DATASET><ITEM><TITLE>First</TITLE><LINK>smartlink://parent</LINK>"
                                  "<COLOUR>0x00FF00</COLOUR><SIZE>s</SIZE></ITEM>"
                                  "<ITEM><TITLE>Second &amp; more</TITLE></ITEM><NOTE>kept</NOTE></DATASET>");
    CDataSetDlg& dialog = run.dialog;
    EXPECT_EQ(dialog.GetTitle(), "Slides");
    ASSERT_EQ(dialog.m_pList->GetColumnCount(), 6);
    // The cells follow the definition's order and show the stored text, "s" and not "Small"; only
    // the link is shown by a readable name. An element the item lacks gives an empty cell, not its
    // default.
    EXPECT_EQ(run.Cells(0), Strings({"First", "0x00FF00", "s", "Parent Page", "", ""}));
    EXPECT_EQ(run.Cells(1), Strings({"Second & more", "", "", "", "", ""}));

    // Edit: the item dialog's rows show the row; changes reach the row on OK.
    run.Select({0});
    // The click opens a modal dialog and would wait for it; the lambda runs while that dialog is
    // open, and then it is closed with the given answer.
    wxTEST_DIALOG(ClickButton(&dialog, ID_EDIT), AnswerDialog<CDataSetAddItemDlg>(wxID_OK, [](CDataSetAddItemDlg* d) {
                      EXPECT_EQ(d->GetId(), 10007);
                      EXPECT_EQ(d->GetTitle(), "Add Item");
                      wxPropertyGrid* grid = d->m_grid;
                      Strings rows;
                      // The default iteration passes over categories, so "General" is missing from
                      // the names although it exists. Pictures has a column but no row here, while
                      // Note has a row but no column.
                      for (wxPropertyGridIterator it = grid->GetIterator(); !it.AtEnd(); ++it)
                          rows.push_back((*it)->GetName().utf8_string());
                      EXPECT_TRUE(grid->GetPropertyByName("General")->IsCategory());
                      EXPECT_EQ(rows, Strings({"Title", "Colour", "Size", "Link", "Count", "Note"}));
                      EXPECT_EQ(grid->GetPropertyByName("Title")->GetValueAsString(), "First");
                      auto* colour = dynamic_cast<wxColourPropertyZqe*>(grid->GetPropertyByName("Colour"));
                      ASSERT_NE(colour, nullptr);
                      // 0x00FF00 is read as red 0, green 255, blue 0.
                      EXPECT_EQ(colour->GetColour(), wxColour(0, 255, 0));
                      EXPECT_EQ(grid->GetPropertyByName("Size")->GetValueAsString(), "Small");
                      EXPECT_NE(dynamic_cast<wxLinkProperty*>(grid->GetPropertyByName("Link")), nullptr);
                      // The item has no COUNT, so the row starts from the definition's default.
                      EXPECT_EQ(grid->GetPropertyByName("Count")->GetValue().GetLong(), 3);
                      // No bounds unless the definition gives them.
                      EXPECT_TRUE(grid->GetPropertyByName("Count")->GetAttribute(wxPG_ATTR_MIN).IsNull());
                      EXPECT_TRUE(grid->GetPropertyByName("Count")->GetAttribute(wxPG_ATTR_MAX).IsNull());
                      wxVariant red;
                      red << wxColour(255, 0, 0);
                      Change(d, "Colour", red);
                      // Choice 1 is the second option, "Large", which is stored as "l".
                      Change(d, "Size", 1L);
                      Change(d, "Title", wxString("Uno <1>"));
                  }));
    // OK also stores defaults for elements the item lacked: Pictures and Count were empty before.
    // The changed colour keeps the 0x form.
    EXPECT_EQ(run.Cells(0), Strings({"Uno <1>", "0xFF0000", "l", "Parent Page", "<GALLERY>", "3"}));

    // Edit ended with Cancel leaves the row as it was, defaults included.
    run.Select({1});
    wxTEST_DIALOG(ClickButton(&dialog, ID_EDIT),
                  AnswerDialog<CDataSetAddItemDlg>(wxID_CANCEL,
                                                   [](CDataSetAddItemDlg* d) { Change(d, "Title", wxString("No")); }));
    EXPECT_EQ(run.Cells(1), Strings({"Second & more", "", "", "", "", ""}));

    // Add: Cancel adds nothing; OK appends the row with every default.
    wxTEST_DIALOG(ClickButton(&dialog, ID_ADD),
                  AnswerDialog<CDataSetAddItemDlg>(wxID_CANCEL,
                                                   [](CDataSetAddItemDlg* d) { Change(d, "Title", wxString("No")); }));
    EXPECT_EQ(dialog.m_pList->GetItemCount(), 2);
    wxTEST_DIALOG(ClickButton(&dialog, ID_ADD), AnswerDialog<CDataSetAddItemDlg>(wxID_OK, [](CDataSetAddItemDlg* d) {
                      // The default "l" is a stored value; the grid shows its label.
                      EXPECT_EQ(d->m_grid->GetPropertyByName("Size")->GetValueAsString(), "Large");
                      Change(d, "Count", 7L);
                  }));
    ASSERT_EQ(dialog.m_pList->GetItemCount(), 3);
    // An untouched colour default keeps its own spelling, "#000000", and is not rewritten in the
    // 0x form. The link has no default and stays empty.
    EXPECT_EQ(run.Cells(2), Strings({"Untitled", "#000000", "l", "", "<GALLERY>", "7"}));

    // Moves: the first row down; then moves that cannot be made.
    run.Select({0});
    ClickButton(&dialog, ID_DOWN);
    // The selection moves along with the row, so pressing Down again would move the same row.
    EXPECT_EQ(dialog.GetSelectedRow(), 1);
    // The last row cannot go down and the first cannot go up. With nothing selected, Up and Edit
    // do nothing; no answer is prepared here for a dialog that Edit might open.
    run.Select({2});
    ClickButton(&dialog, ID_DOWN);
    run.Select({0});
    ClickButton(&dialog, ID_UP);
    run.Select({});
    ClickButton(&dialog, ID_UP);
    ClickButton(&dialog, ID_EDIT);
    EXPECT_EQ(run.Cells(0)[0], "Second & more");
    EXPECT_EQ(run.Cells(1)[0], "Uno <1>");

    // The NOTE outside the items is kept and comes before them. The edited item keeps its elements
    // in their old order, TITLE, LINK, COLOUR, SIZE, with the added ones after them, while the new
    // item follows the definition. The item whose edit was cancelled still has only its title.
    // Markup characters are escaped again, and the empty LINK takes two lines.
    EXPECT_EQ(run.Ok(), std::string(Declaration) +
                            "<DATASET>\r\n"
                            "\t<NOTE>kept</NOTE>\r\n"
                            "\t<ITEM>\r\n"
                            "\t\t<TITLE>Second &amp; more</TITLE>\r\n"
                            "\t</ITEM>\r\n"
                            "\t<ITEM>\r\n"
                            "\t\t<TITLE>Uno &lt;1&gt;</TITLE>\r\n"
                            "\t\t<LINK>smartlink://parent</LINK>\r\n"
                            "\t\t<COLOUR>0xFF0000</COLOUR>\r\n"
                            "\t\t<SIZE>l</SIZE>\r\n"
                            "\t\t<PICTURES>&lt;GALLERY&gt;</PICTURES>\r\n"
                            "\t\t<COUNT>3</COUNT>\r\n"
                            "\t\t<NOTE>n</NOTE>\r\n"
                            "\t</ITEM>\r\n"
                            "\t<ITEM>\r\n"
                            "\t\t<TITLE>Untitled</TITLE>\r\n"
                            "\t\t<COLOUR>#000000</COLOUR>\r\n"
                            "\t\t<SIZE>l</SIZE>\r\n"
                            "\t\t<LINK>\r\n"
                            "\t\t</LINK>\r\n"
                            "\t\t<PICTURES>&lt;GALLERY&gt;</PICTURES>\r\n"
                            "\t\t<COUNT>7</COUNT>\r\n"
                            "\t\t<NOTE>n</NOTE>\r\n"
                            "\t</ITEM>\r\n"
                            "</DATASET>\r\n");
}

TEST(DataSetDlg, RemovalsAndTheStoredForms)
{
    REQUIRE_DISPLAY();
    // One column for each stored form: three colours that differ in colortype, a list that accepts
    // free text, a list with an option that has no separate value, and a number with bounds. The
    // last item's element name unescapes to text with angle brackets, which cannot be an element's
    // name.
    const char* const definition =
        "<PROPERTY name=\"Forms\">"
        "<ITEM propertyname=\"Hex\" elementname=\"HEX\" type=\"1\" colortype=\" 1 \"></ITEM>"
        "<ITEM propertyname=\"Bare\" elementname=\"BARE\" type=\"1\" colortype=\"2\"></ITEM>"
        "<ITEM propertyname=\"Hash\" elementname=\"HASH\" type=\"1\" value=\"FFFFFF\"></ITEM>"
        "<ITEM propertyname=\"Word\" elementname=\"WORD\" type=\"7\" options=\"A~a|B~b\" editable=\"1\"></ITEM>"
        "<ITEM propertyname=\"Pick\" elementname=\"PICK\" type=\"7\" options=\"Plain|Both~x\" value=\"Plain\"></ITEM>"
        "<ITEM propertyname=\"On\" elementname=\"ON\" type=\"0\" value=\"TRUE\"></ITEM>"
        "<ITEM propertyname=\"Face\" elementname=\"FACE\" type=\"4\" value=\"NoSuchFace\"></ITEM>"
        "<ITEM propertyname=\"Points\" elementname=\"POINTS\" type=\"5\" value=\"13\"></ITEM>"
        "<ITEM propertyname=\"Step\" elementname=\"STEP\" type=\"10\" min=\"2\" max=\"8\" value=\"4\"></ITEM>"
        "<ITEM propertyname=\"Bad\" elementname=\"B&gt;&lt;ITEM\" type=\"2\" value=\"forged\"></ITEM>"
        "</PROPERTY>";
    DataSetDialog run(definition, "<DATASET><ITEM><HEX>1</HEX></ITEM><ITEM><HEX>2</HEX></ITEM>"
                                  "<ITEM><HEX>3</HEX></ITEM></DATASET>");
    CDataSetDlg& dialog = run.dialog;
    EXPECT_EQ(dialog.GetTitle(), "Forms");

    // Several selected rows go together; Remove All takes the rest.
    run.Select({0, 2});
    // Row 2 becomes row 1 once row 0 is gone, so a removal that ignored the shift would miss it.
    // The survivor must be the middle row, "2".
    ClickButton(&dialog, ID_REMOVE);
    ASSERT_EQ(dialog.m_pList->GetItemCount(), 1);
    EXPECT_EQ(run.Cells(0)[0], "2");
    ClickButton(&dialog, ID_REMOVE_ALL);
    EXPECT_EQ(dialog.m_pList->GetItemCount(), 0);

    wxTEST_DIALOG(ClickButton(&dialog, ID_ADD), AnswerDialog<CDataSetAddItemDlg>(wxID_OK, [](CDataSetAddItemDlg* d) {
                      wxPropertyGrid* grid = d->m_grid;
                      EXPECT_EQ(grid->GetPropertyByName("Bad"), nullptr) << "no element under a forged name";
                      // An option without "~" is its own stored value, so the default "Plain"
                      // finds it.
                      EXPECT_EQ(grid->GetPropertyByName("Pick")->GetValueAsString(), "Plain");
                      // The default "TRUE" in capitals does not switch the row on; the stored form
                      // is lower-case "true".
                      EXPECT_FALSE(grid->GetPropertyByName("On")->GetValue().GetBool());
                      // A face that is not among the choices falls back to the first one.
                      EXPECT_EQ(grid->GetPropertyByName("Face")->GetValueAsString(),
                                grid->GetPropertyByName("Face")->GetChoices().GetLabel(0));
                      // The default 13 is not kept: the row shows 6.
                      EXPECT_EQ(grid->GetPropertyByName("Points")->GetValueAsString(), "6");
                      EXPECT_EQ(grid->GetPropertyByName("Step")->GetAttribute(wxPG_ATTR_MIN).GetLong(), 2);
                      EXPECT_EQ(grid->GetPropertyByName("Step")->GetAttribute(wxPG_ATTR_MAX).GetLong(), 8);
                      wxVariant red;
                      red << wxColour(255, 0, 0);
                      // The same red goes into all three colour rows, so the stored texts differ
                      // only by the column's form: 0xFF0000 for colortype 1, FF0000 for 2 and
                      // #FF0000 where none is given.
                      for (const char* row : {"Hex", "Bare", "Hash"})
                          Change(d, row, red);
                      // Not one of the options; the column is editable, so the text is stored as
                      // typed.
                      Change(d, "Word", wxString("free word"));
                      Change(d, "Pick", 1L);
                      Change(d, "On", true);
                      // The face is looked up by its label because its place depends on the fonts
                      // installed; the test needs Georgia to be among them.
                      Change(d, "Face", grid->GetPropertyByName("Face")->GetChoices().Index("Georgia"));
                      // The 17 picks a choice and is not a size in points: the stored text is 72.
                      Change(d, "Points", 17L);
                  }));
    // STEP was not touched and keeps its default 4, and the item with the impossible element name
    // leaves no trace.
    EXPECT_EQ(run.Ok(), std::string(Declaration) +
                            "<DATASET>\r\n"
                            "\t<ITEM>\r\n"
                            "\t\t<HEX>0xFF0000</HEX>\r\n"
                            "\t\t<BARE>FF0000</BARE>\r\n"
                            "\t\t<HASH>#FF0000</HASH>\r\n"
                            "\t\t<WORD>free word</WORD>\r\n"
                            "\t\t<PICK>x</PICK>\r\n"
                            "\t\t<ON>true</ON>\r\n"
                            "\t\t<FACE>Georgia</FACE>\r\n"
                            "\t\t<POINTS>72</POINTS>\r\n"
                            "\t\t<STEP>4</STEP>\r\n"
                            "\t</ITEM>\r\n"
                            "</DATASET>\r\n");

    // A definition without columns: no rows, and OK keeps the text.
    DataSetDialog empty("<PROPERTY><COLUMN elementname=\"A\"></COLUMN></PROPERTY>", "<DATASET><ITEM/></DATASET>");
    EXPECT_EQ(empty.dialog.GetTitle(), "");
    EXPECT_EQ(empty.dialog.m_pList->GetColumnCount(), 0);
    // No dialog is expected here: without columns Add has nothing to ask for and adds no row.
    ClickButton(&empty.dialog, ID_ADD);
    EXPECT_EQ(empty.dialog.m_pList->GetItemCount(), 0);
    // The text comes back exactly as given, with no declaration or indentation added.
    EXPECT_EQ(empty.Ok(), "<DATASET><ITEM/></DATASET>");
}
} // namespace data_set_dlg_test
