/*
 * Opens the text style editor on a style and checks that its property grid rows write to the right
 * fields, that values the rows cannot show survive OK, and that copying, pasting, cancelling and
 * translated row names work. Open() assigns the style, initialises the dialog and shows it;
 * Change() then edits through the grid, and the tests read the result from the dialog's m_Style.
 * The font choices depend on WebSafeFonts and the row names on the loaded catalogue, so both have
 * to be settled before Open().
 */
#include "support/GermanCatalogueScope.h"
#include "support/TestSupport.h"

#include "app/ZelvanApp.h"
#include "styles/AddStyleDlg.h"
#include "support/ControlEvents.h"

#include <wx/app.h>
#include <wx/clipbrd.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/fontenum.h>
#include <wx/utils.h>
#include <wx/msgdlg.h>
#include <wx/propgrid/propgrid.h>
#include <wx/testing.h>

#include <functional>
#include <memory>

namespace
{
// A shown text style editor on a style; the "WebSafeFonts" setting is put
// back afterwards.
class AddStyleDlgTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Saved even when there is no display, because TearDown() writes the value back in either
        // case.
        m_webSafe = GetZelvanApp()->WebSafeFonts;
        if (!HasDisplay())
            return;
    }
    void TearDown() override
    {
        m_dialog.reset();
        GetZelvanApp()->WebSafeFonts = m_webSafe;
        wxTheApp->ProcessIdle();
    }
    CAddStyleDlg& Open(const CStyle& style)
    {
        // On a second call the new dialog is built first and the old one is destroyed by the
        // assignment. A reference returned by an earlier call is dead from then on.
        m_dialog = std::make_unique<CAddStyleDlg>(nullptr, 10000, "General");
        // The style has to be in place before OnInitDialog(), since the rows are expected to show
        // its values once the dialog is open.
        m_dialog->m_Style = style;
        m_dialog->OnInitDialog();
        m_dialog->Show();
        return *m_dialog;
    }
    wxPGProperty* Row(const wxString& name) { return m_dialog->m_pPropertyGrid->GetPropertyByName(name); }
    // Changes a row as the user does; false when the grid refused it.
    bool Change(const wxString& name, const wxVariant& value)
    {
        // ChangePropertyValue() validates the value and sends the grid's change event, which
        // SetPropertyValue() does not. That event is what lets the dialog store the value in
        // m_Style.
        return m_dialog->m_pPropertyGrid->ChangePropertyValue(name, value);
    }
    // Gives the position of an exactly matching label, or -1 when the row does not offer it. The
    // cases below use the position as the value to choose.
    static int IndexOf(wxPGProperty* row, const wxString& label)
    {
        const wxPGChoices& choices = row->GetChoices();
        for (unsigned i = 0; i < choices.GetCount(); ++i)
            if (choices.GetLabel(i) == label)
                return static_cast<int>(i);
        return -1;
    }

    std::unique_ptr<CAddStyleDlg> m_dialog;
    // Only a placeholder; SetUp() replaces it with the real setting.
    bool m_webSafe = true;
};

// wxVariant has no constructor for a colour, so the colour goes in through the stream operator
// that wxWidgets provides for it.
wxVariant ColourValue(const wxColour& colour)
{
    wxVariant value;
    value << colour;
    return value;
}
} // namespace

TEST_F(AddStyleDlgTest, RowsAndTheFieldsTheyStore)
{
    REQUIRE_DISPLAY();
    GetZelvanApp()->WebSafeFonts = true;
    CAddStyleDlg& dialog = Open(CStyle());
    EXPECT_EQ(dialog.m_pPropertyGrid->GetId(), 11150);
    EXPECT_TRUE(dialog.m_pPropertyGrid->HasFlag(wxPG_SPLITTER_AUTO_CENTER));
    // Creating the dialog by its class name works only while the class is registered with the
    // wxWidgets run-time type system and can be built without arguments.
    std::unique_ptr<wxObject> byName(wxCreateDynamicObject("CAddStyleDlg"));
    EXPECT_NE(dynamic_cast<CAddStyleDlg*>(byName.get()), nullptr);

    // The rows in order under their captions.
    wxString names;
    // This walk takes in captions and the children of collapsed rows, so the list holds "Font" as
    // well as "Margin.top". A child's name is its parent's name, a dot and its own label.
    for (wxPropertyGridIterator it = dialog.m_pPropertyGrid->GetIterator(wxPG_ITERATE_ALL); !it.AtEnd(); ++it)
        names << (names.empty() ? "" : ",") << (*it)->GetName();
    EXPECT_EQ(names, "General,Name,CustomStyles,Background,BackgroundColor,BackgroundImage,HorizontalAlignment,"
                     "Repeat,VerticalAlignment,Border,BorderColor,BorderRadius,BorderStyle,BorderWidth,Font,Bold,"
                     "Italic,FontName,FontSize,StrikeOut,TextColor,Underline,Margin,Margin.top,Margin.right,"
                     "Margin.bottom,Margin.left,Padding,Padding.top,Padding.right,Padding.bottom,Padding.left,"
                     "Shadow,ShadowColor,ShadowBlur,Offset X,Offset Y");
    EXPECT_FALSE(Row("Margin")->IsExpanded());
    // The composite row cannot be typed into; its four sides are edited one by one.
    EXPECT_TRUE(Row("Margin")->HasFlag(wxPG_PROP_READONLY));
    EXPECT_FALSE(Row("Margin.left")->HasFlag(wxPG_PROP_READONLY));
    EXPECT_EQ(Row("BorderRadius")->GetHelpString(), "Specifies the radius of the border.");
    // With 27 entries the last index is 26, so the next check also pins the end of the list.
    EXPECT_EQ(Row("FontSize")->GetChoices().GetCount(), 27u);
    EXPECT_EQ(Row("FontSize")->GetChoices().GetLabel(26), "96");
    // The web-safe families are offered by name, installed or not.
    EXPECT_GE(IndexOf(Row("FontName"), "Arial"), 1);
    EXPECT_GE(IndexOf(Row("FontName"), "Comic Sans MS"), 1);
    EXPECT_EQ(IndexOf(Row("FontName"), "DejaVu Sans"), -1);

    // A reference, not a copy, so the lambdas below see m_Style as it stands after each change.
    const CStyle& s = dialog.m_Style;
    struct Case
    {
        const char* row;
        wxVariant value;
        std::function<bool()> stored;
    };
    // The cases run in order on one dialog and build on each other. "Margin.top" expects the "5px"
    // left by the case before it, and the zero for "Repeat" undoes the 4 just stored. Rows with
    // choices take an index: for "Bold", 1 stores "true" and 0 stores an empty string, while 2
    // stores "false" for "Italic". The font entries look up their index while the table is being
    // built, so the dialog must already be open.
    const Case cases[] = {
        {"Name", wxVariant("Heading"), [&] { return s.Name == "Heading"; }},
        {"CustomStyles", wxVariant("letter-spacing: 2px;"), [&] { return s.CustomStyles == "letter-spacing: 2px;"; }},
        {"BackgroundColor", ColourValue(wxColour(1, 2, 3)), [&] { return s.BackgroundColor == wxColour(1, 2, 3); }},
        {"BackgroundImage", wxVariant("/tmp/back.png"), [&] { return s.BackgroundImage == "/tmp/back.png"; }},
        {"HorizontalAlignment", wxVariant(2L), [&] { return s.HorizontalAlignment == 2; }},
        {"Repeat", wxVariant(4L), [&] { return s.Repeat == 4; }},
        {"Repeat", wxVariant(0L), [&] { return s.Repeat == 0; }},
        {"VerticalAlignment", wxVariant(3L), [&] { return s.VerticalAlignment == 3; }},
        {"BorderColor", ColourValue(*wxRED), [&] { return s.BorderColor == *wxRED; }},
        {"BorderRadius", wxVariant(12L), [&] { return s.BorderRadius == 12; }},
        {"BorderStyle", wxVariant(9L), [&] { return s.BorderStyle == 9; }},
        {"BorderWidth", wxVariant("2"), [&] { return s.BorderWidth == "2"; }},
        {"Bold", wxVariant(1L), [&] { return s.Bold == "true"; }},
        {"Italic", wxVariant(2L), [&] { return s.Italic == "false"; }},
        {"Bold", wxVariant(0L), [&] { return s.Bold.empty(); }},
        {"FontName", wxVariant(long(IndexOf(Row("FontName"), "Arial"))), [&] { return s.FontName == "Arial"; }},
        {"FontSize", wxVariant(long(IndexOf(Row("FontSize"), "24"))), [&] { return s.FontSize == "24"; }},
        {"StrikeOut", wxVariant(1L), [&] { return s.StrikeOut == "true"; }},
        {"TextColor", ColourValue(*wxBLUE), [&] { return s.TextColor == *wxBLUE; }},
        {"Underline", wxVariant(2L), [&] { return s.Underline == "false"; }},
        {"Margin.left", wxVariant("5px"), [&] { return s.MarginLeft == "5px" && s.MarginTop.empty(); }},
        {"Margin.top", wxVariant("1em"), [&] { return s.MarginTop == "1em" && s.MarginLeft == "5px"; }},
        {"Padding.bottom", wxVariant("3"), [&] { return s.PaddingBottom == "3" && s.MarginBottom.empty(); }},
        {"Padding.right", wxVariant("4"), [&] { return s.PaddingRight == "4"; }},
        {"ShadowColor", ColourValue(wxColour(9, 9, 9)), [&] { return s.ShadowColor == wxColour(9, 9, 9); }},
        {"ShadowBlur", wxVariant(99L), [&] { return s.ShadowBlur == 99; }},
        {"Offset X", wxVariant(-99L), [&] { return s.ShadowOffsetX == -99; }},
        {"Offset Y", wxVariant(99L), [&] { return s.ShadowOffsetY == 99; }},
    };
    for (const Case& c : cases)
    {
        // Names the row in a failure message, since all cases share the same three checks.
        SCOPED_TRACE(c.row);
        ASSERT_NE(Row(c.row), nullptr);
        EXPECT_TRUE(Change(c.row, c.value));
        EXPECT_TRUE(c.stored());
    }
    // Out of range: refused, the style keeps its number.
    bool changed = true;
    // The refusal brings up a modal message box, which would hold up the test if nothing answered
    // it. The limit is 99: that value was accepted in the table, 120 is not. The flag starts as
    // true, so the check after it passes only if Change() really returned false.
    wxTEST_DIALOG(changed = Change("ShadowBlur", wxVariant(120L)),
                  wxExpectModal<wxMessageDialog>(wxID_OK).Describe("range message"));
    EXPECT_FALSE(changed);
    EXPECT_EQ(s.ShadowBlur, 99);
    // The lower end works the same way: -99 was stored above, and -100 is one step too far.
    wxTEST_DIALOG(changed = Change("Offset X", wxVariant(-100L)),
                  wxExpectModal<wxMessageDialog>(wxID_OK).Describe("range message"));
    EXPECT_FALSE(changed);
    EXPECT_EQ(s.ShadowOffsetX, -99);
    // Captions and the composite rows have no field.
    EXPECT_FALSE(dialog.ApplyValue(Row("Margin")));
    EXPECT_FALSE(dialog.ApplyValue(Row("Font")));
    // The side stored earlier is untouched by the attempt to apply its parent row.
    EXPECT_EQ(s.MarginLeft, "5px");
}

TEST_F(AddStyleDlgTest, UnsetAndUnofferedValuesAreKept)
{
    REQUIRE_DISPLAY();
    GetZelvanApp()->WebSafeFonts = true;
    // These values are picked to disagree with the rows: "True" differs in case from the offered
    // "true", 17 is not a listed size, the font is not among the web-safe families, and Selector
    // has no row at all.
    CStyle style;
    style.Name = "Body";
    style.Selector = "p";
    style.Bold = "True";
    style.FontSize = "17";
    style.FontName = "DejaVu Sans";
    CAddStyleDlg& dialog = Open(style);
    // Unset colours show empty; the shadow's colour always shows.
    for (const char* row : {"TextColor", "BackgroundColor", "BorderColor"})
        EXPECT_TRUE(Row(row)->IsValueUnspecified()) << row;
    EXPECT_FALSE(Row("ShadowColor")->IsValueUnspecified());
    EXPECT_EQ(Row("Bold")->GetValueAsString(), "true");
    // The row shows nothing although the field still holds "17", so an empty row does not mean an
    // empty field.
    EXPECT_EQ(Row("FontSize")->GetValueAsString(), "");
    EXPECT_EQ(Row("FontName")->GetValueAsString(), "");
    // OK without touching anything returns the style as it came.
    ClickButton(&dialog, wxID_OK);
    EXPECT_FALSE(dialog.m_Style.TextColor.IsOk());
    EXPECT_FALSE(dialog.m_Style.BackgroundColor.IsOk());
    EXPECT_FALSE(dialog.m_Style.BorderColor.IsOk());
    // Had OK written the rows back, this would now read "true", and the size and font would be
    // empty.
    EXPECT_EQ(dialog.m_Style.Bold, "True");
    EXPECT_EQ(dialog.m_Style.FontSize, "17");
    EXPECT_EQ(dialog.m_Style.FontName, "DejaVu Sans");
    EXPECT_EQ(dialog.m_Style.Selector, "p");
    // Choosing "true" stores it in lower case.
    EXPECT_TRUE(Change("Bold", wxVariant(1L)));
    EXPECT_EQ(dialog.m_Style.Bold, "true");

    // With every installed face offered, an installed face is selected.
    if (wxFontEnumerator::IsValidFacename("DejaVu Sans"))
    {
        // The setting is switched before the dialog is built again, because the font choices are
        // made for the new dialog. The check is limited to machines that have this font installed.
        GetZelvanApp()->WebSafeFonts = false;
        style.FontSize = "24";
        Open(style);
        EXPECT_EQ(Row("FontName")->GetValueAsString(), "DejaVu Sans");
        EXPECT_EQ(Row("FontSize")->GetValueAsString(), "24");
    }
}

TEST_F(AddStyleDlgTest, CopyAndPasteGoThroughTheClipboard)
{
    REQUIRE_DISPLAY();
    CStyle style;
    style.TextColor = wxColour(200, 10, 20);
    CAddStyleDlg& dialog = Open(style);

    dialog.CopyValue(Row("TextColor"));
    // Pasting must reach the field behind the row, not just the text shown in the grid, so the
    // test looks at m_Style.
    dialog.PasteValue(Row("BorderColor"));
    EXPECT_EQ(dialog.m_Style.BorderColor, wxColour(200, 10, 20));

    // Text put there by another program lands in a text row.
    ASSERT_TRUE(wxTheClipboard->Open());
    // The clipboard takes ownership of the data object, so it is not deleted here. It is closed
    // again before the paste so that the dialog finds it free.
    wxTheClipboard->SetData(new wxTextDataObject("From elsewhere"));
    wxTheClipboard->Close();
    dialog.PasteValue(Row("Name"));
    EXPECT_EQ(dialog.m_Style.Name, "From elsewhere");

    // No text on the clipboard: nothing changes, and both keep working.
    ASSERT_TRUE(wxTheClipboard->Open());
    wxTheClipboard->Clear();
    wxTheClipboard->Close();
    dialog.PasteValue(Row("Name"));
    EXPECT_EQ(dialog.m_Style.Name, "From elsewhere");
    // This round trip would fail if the empty paste had left the clipboard open. "BorderWidth"
    // accepts the name as it is, so the row takes free text.
    dialog.CopyValue(Row("Name"));
    dialog.PasteValue(Row("BorderWidth"));
    EXPECT_EQ(dialog.m_Style.BorderWidth, "From elsewhere");

    // A right click on no row shows no menu.
    wxPropertyGridEvent none(wxEVT_PG_RIGHT_CLICK, 11150);
    // The event carries no property, as when the click lands beside the rows. The handler is
    // called directly and has to return by itself, because an open popup menu would keep the test
    // waiting.
    none.SetPropertyGrid(dialog.m_pPropertyGrid);
    dialog.OnPropertyGridRightClick(none);
}

TEST_F(AddStyleDlgTest, CancelLeavesTheOpenersStyle)
{
    REQUIRE_DISPLAY();
    CStyle style;
    style.Name = "Keep";
    CAddStyleDlg& dialog = Open(style);
    // The edit lands in the dialog's m_Style, while the local style stands for the one its opener
    // keeps.
    Change("Name", wxVariant("Changed"));
    ClickButton(&dialog, wxID_CANCEL);
    EXPECT_EQ(style.Name, "Keep");
    EXPECT_EQ(dialog.FindWindow(wxID_CANCEL), dialog.GetDefaultItem());
}

TEST_F(AddStyleDlgTest, SidesAreFoundUnderAnyCatalogue)
{
    REQUIRE_DISPLAY();
    // A catalogue that translates the labels but not the dotted names.
    wxString folder = wxFileName::CreateTempFileName("catalogue");
    // CreateTempFileName() creates a file to reserve the name. The file is removed so that the
    // same unique path can become a directory.
    wxRemoveFile(folder);
    ASSERT_TRUE(wxFileName::Mkdir(folder + "/de", 0700, wxPATH_MKDIR_FULL));
    {
        // The inner block closes the file at its end, so the whole text is on disk before msgfmt
        // reads it.
        wxFFile po(folder + "/de/orvelle.po", "w");
        ASSERT_TRUE(po.IsOpened());
        // Only the single words are translated and there is no entry for "Margin.left", so the
        // dialog has to find the side by its composed name. The empty msgid is the catalogue
        // header; its charset line is needed to decode the non-ASCII letter.
        po.Write(wxString::FromUTF8("msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n"
                                    "msgid \"Margin\"\nmsgstr \"Au\xC3\x9F" "enabstand\"\n\n"
                                    "msgid \"Padding\"\nmsgstr \"Innenabstand\"\n\n"
                                    "msgid \"left\"\nmsgstr \"links\"\n\n"
                                    "msgid \"top\"\nmsgstr \"oben\"\n\n"
                                    "msgid \"Name\"\nmsgstr \"Bezeichnung\"\n"),
                 wxConvUTF8);
    }
    const wxString moPath = folder + "/de/orvelle.mo";
    const wxString poPath = folder + "/de/orvelle.po";
    // The two buffers are named variables because argv only points into them; temporaries would be
    // gone before wxExecute() runs.
    const wxScopedCharBuffer mo = moPath.fn_str();
    const wxScopedCharBuffer po = poPath.fn_str();
    const char* argv[] = {"msgfmt", "-o", mo.data(), po.data(), nullptr};
    // The call waits for msgfmt and returns its exit code, so 0 means that the .mo file was
    // written. Passing an argument array spares the paths any quoting.
    ASSERT_EQ(wxExecute(const_cast<char**>(argv), wxEXEC_SYNC), 0);

    CZelvanApp& app = wxGetApp();
    // The old values are kept because the application object outlives this test.
    const wxString oldResources = app.m_strResourcesDir;
    const wxString oldLanguage = app.Language;
    const wxString oldName = app.GetAppName();
    // Application name, resource folder and language together lead to de/orvelle.mo in the
    // temporary folder, so all three are set before LoadLanguage().
    app.SetAppName("orvelle");
    app.m_strResourcesDir = folder;
    app.Language = "German";
    app.LoadLanguage();
    {
        CAddStyleDlg& dialog = Open(CStyle());
        // The literal is split after \x9F because the "e" that follows is a hex digit and would be
        // read as part of the escape.
        const wxString margin = wxString::FromUTF8("Au\xC3\x9F" "enabstand");
        ASSERT_NE(Row(margin + ".links"), nullptr);
        EXPECT_TRUE(Change(margin + ".links", wxVariant("7px")));
        EXPECT_TRUE(Change("Innenabstand.oben", wxVariant("2em")));
        EXPECT_TRUE(Change("Bezeichnung", wxVariant("Titel")));
        EXPECT_EQ(dialog.m_Style.MarginLeft, "7px");
        EXPECT_EQ(dialog.m_Style.PaddingTop, "2em");
        EXPECT_EQ(dialog.m_Style.Name, "Titel");
        EXPECT_TRUE(dialog.m_Style.PaddingLeft.empty());
        // The dialog with German row names is closed before the language changes again.
        m_dialog.reset();
    }
    // English is loaded first to drop the test catalogue; the saved settings are then put back as
    // plain values.
    app.Language = "English";
    app.LoadLanguage();
    app.Language = oldLanguage;
    app.m_strResourcesDir = oldResources;
    app.SetAppName(oldName);
    wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
}

TEST_F(AddStyleDlgTest, ShippedGermanCatalogueNamesEveryRowAndEveryRowStillStores)
{
    REQUIRE_DISPLAY();
    // Declared outside the block below, so the German catalogue stays in force until the dialog
    // has been closed.
    GermanCatalogueScope german;
    ASSERT_TRUE(german.Compiled());
    {
        CAddStyleDlg& dialog = Open(CStyle());
        wxString names;
        for (wxPropertyGridIterator it = dialog.m_pPropertyGrid->GetIterator(wxPG_ITERATE_ALL); !it.AtEnd(); ++it)
            names << (names.empty() ? "" : ",") << (*it)->GetName();
        // The same rows in the same order as in the English list, so a missing translation or a
        // moved row shows up as a difference here.
        EXPECT_EQ(names, wxString::FromUTF8(
                             "Allgemein,Name,Eigene Stilangaben,Hintergrund,Hintergrundfarbe,Hintergrundbild,"
                             "Horizontale Ausrichtung,Wiederholung,Vertikale Ausrichtung,Rahmen,Rahmenfarbe,"
                             "Eckenradius,Rahmenstil,Rahmenbreite,Schrift,Fett,Kursiv,Schriftart,Schriftgröße,"
                             "Durchgestrichen,Textfarbe,Unterstrichen,Außenabstand,Außenabstand.oben,"
                             "Außenabstand.rechts,Außenabstand.unten,Außenabstand.links,Innenabstand,"
                             "Innenabstand.oben,Innenabstand.rechts,Innenabstand.unten,Innenabstand.links,"
                             "Schatten,Schattenfarbe,Schattenweichzeichnung,Versatz X,Versatz Y"));
        // Translation changes the labels but not their positions. Index 2 is still the value
        // stored for the horizontal alignment in the cases below.
        EXPECT_EQ(IndexOf(Row("Horizontale Ausrichtung"), "Zentriert"), 2);
        EXPECT_EQ(IndexOf(Row("Vertikale Ausrichtung"), "Unten"), 3);

        const CStyle& s = dialog.m_Style;
        struct Case
        {
            const char* row;
            wxVariant value;
            std::function<bool()> stored;
        };
        // Like the English table, these cases share one dialog. They take in two margin and two
        // padding sides, so a side matched to the wrong field shows up either in its own check or
        // in the empty ones after the loop.
        const Case cases[] = {
            {"Au\xC3\x9F" "enabstand.links", wxVariant("7px"), [&] { return s.MarginLeft == "7px"; }},
            {"Au\xC3\x9F" "enabstand.oben", wxVariant("1px"), [&] { return s.MarginTop == "1px"; }},
            {"Innenabstand.unten", wxVariant("2em"), [&] { return s.PaddingBottom == "2em"; }},
            {"Innenabstand.rechts", wxVariant("3%"), [&] { return s.PaddingRight == "3%"; }},
            {"Rahmenbreite", wxVariant("2"), [&] { return s.BorderWidth == "2"; }},
            {"Horizontale Ausrichtung", wxVariant(2L), [&] { return s.HorizontalAlignment == 2; }},
            {"Fett", wxVariant(1L), [&] { return s.Bold == "true"; }},
            {"Textfarbe", ColourValue(*wxBLUE), [&] { return s.TextColor == *wxBLUE; }},
            {"Name", wxVariant("Titel"), [&] { return s.Name == "Titel"; }},
        };
        for (const Case& c : cases)
        {
            // The table holds UTF-8 bytes, so the name is decoded explicitly; the default
            // conversion would depend on the locale.
            const wxString row = wxString::FromUTF8(c.row);
            SCOPED_TRACE(row.utf8_str().data());
            ASSERT_NE(Row(row), nullptr);
            EXPECT_TRUE(Change(row, c.value));
            EXPECT_TRUE(c.stored());
        }
        // "Innenabstand.rechts" filled PaddingRight and "Außenabstand.links" filled MarginLeft;
        // the opposite sides must still be empty.
        EXPECT_TRUE(s.MarginRight.empty());
        EXPECT_TRUE(s.PaddingLeft.empty());
        m_dialog.reset();
    }
}
