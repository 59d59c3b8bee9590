/*
 * Checks the watermark dialog by writing its public fields, letting it load its controls, acting
 * on those as a user would, and reading the fields back. Most tests go through the fixture's Show,
 * which replaces the dialog, runs Fill and OnInitDialog, and hands ShowModal to a WaterMarkUser
 * carrying the test's lambda. That lambda works on the live controls and its answer decides
 * whether OK is pressed. The dialog stays alive after Show returns, so Read can turn its fields
 * into one WaterMarkFields value to compare with the expected one.
 */
#include "imagingdialogs/WaterMarkDlg.h"

#include "dialogs/DialogTestSupport.h"
#include "imagingdialogs/wxColourPicker.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <wx/combobox.h>
#include <wx/spinctrl.h>
#include <wx/testing.h>

#include <functional>
#include <string>
#include <tuple>

namespace
{
// Every public field of the dialog, comparable and printable as one value.
struct WaterMarkFields
{
    // The order of the members matters: the test rows and Read initialise this aggregate by
    // position, and neighbouring ints would swap silently.
    int type;
    std::string text;
    std::string fontName;
    int fontStyle;
    int fontSize;
    std::string colour;
    int opacity;
    int horizontalAlign;
    int horizontalOffset;
    int verticalAlign;
    int verticalOffset;
    bool repeat;

    auto Tie() const
    {
        // Equality sees only what is tied here, so a member left out would never make a comparison
        // fail. The tuple holds references and must not outlive the object.
        return std::tie(type, text, fontName, fontStyle, fontSize, colour, opacity, horizontalAlign, horizontalOffset,
                        verticalAlign, verticalOffset, repeat);
    }
    bool operator==(const WaterMarkFields& other) const { return Tie() == other.Tie(); }
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// WaterMarkFields. Without it a failed comparison could not show the fields by name.
void PrintTo(const WaterMarkFields& f, std::ostream* os)
{
    *os << "{type " << f.type << ", text \"" << f.text << "\", face \"" << f.fontName << "\", style " << f.fontStyle
        << ", size " << f.fontSize << ", colour " << f.colour << ", opacity " << f.opacity << ", h " << f.horizontalAlign
        << "+" << f.horizontalOffset << ", v " << f.verticalAlign << "+" << f.verticalOffset << ", repeat "
        << f.repeat << "}";
}

std::string WaterMarkColourText(const wxColour& colour)
{
    // Gives upper-case hex, so wxColour(200, 100, 0) becomes "#C86400". Expected colours in the
    // tests must be spelled the same way, as they are compared as text.
    return colour.IsOk() ? colour.GetAsString(wxC2S_HTML_SYNTAX).ToStdString() : std::string("unset");
}

// Writes the fields only and touches no control, which is why Show calls it before OnInitDialog.
void Fill(CWaterMarkDlg& dialog, const WaterMarkFields& f)
{
    dialog.m_type = f.type;
    dialog.m_text = wxString::FromUTF8(f.text);
    dialog.m_fontName = wxString::FromUTF8(f.fontName);
    dialog.m_fontStyle = f.fontStyle;
    dialog.m_fontSize = f.fontSize;
    dialog.m_colour = wxColour(f.colour);
    dialog.m_opacity = f.opacity;
    dialog.m_horizontalAlign = f.horizontalAlign;
    dialog.m_horizontalOffset = f.horizontalOffset;
    dialog.m_verticalAlign = f.verticalAlign;
    dialog.m_verticalOffset = f.verticalOffset;
    dialog.m_repeat = f.repeat;
}

WaterMarkFields Read(const CWaterMarkDlg& dialog)
{
    return {dialog.m_type,
            dialog.m_text.utf8_string(),
            dialog.m_fontName.utf8_string(),
            dialog.m_fontStyle,
            dialog.m_fontSize,
            WaterMarkColourText(dialog.m_colour),
            dialog.m_opacity,
            dialog.m_horizontalAlign,
            dialog.m_horizontalOffset,
            dialog.m_verticalAlign,
            dialog.m_verticalOffset,
            dialog.m_repeat};
}

// Runs the opener's steps: fill, OnInitDialog, show modally; the user's part
// is the action, whose answer ends the dialog. OK presses the button, so
// that the validators carry the controls back into the fields.
class WaterMarkUser : public wxExpectModalBase<CWaterMarkDlg>
{
public:
    explicit WaterMarkUser(std::function<int(CWaterMarkDlg*)> action) : m_action(std::move(action)) {}

protected:
    int OnInvoked(CWaterMarkDlg* dialog) const override
    {
        // The action runs first, so its edits are already in the controls when OK is pressed. Any
        // other answer skips the press, and the controls are not carried back into the fields.
        const int answer = m_action(dialog);
        if (answer == wxID_OK)
            Press(dialog, wxID_OK);
        return answer;
    }

private:
    std::function<int(CWaterMarkDlg*)> m_action;
};

// Picks the list entry as the user does: the selection, then the event.
void PickEntry(wxComboBox* list, int entry)
{
    // SetSelection sends no event in wxWidgets, so a handler that reacts to a choice would not run
    // without the event built below.
    list->SetSelection(entry);
    wxCommandEvent event(wxEVT_COMBOBOX, list->GetId());
    event.SetInt(entry);
    event.SetString(list->GetString(static_cast<unsigned int>(entry)));
    event.SetEventObject(list);
    // A command event travels up the parent chain, so a handler bound on the dialog for this
    // control's id is reached too.
    list->GetEventHandler()->ProcessEvent(event);
}

template <typename T> T* Control(wxWindow* dialog, int id)
{
    // The cast gives null both for an unknown id and for a control of another type. EXPECT is used
    // because ASSERT cannot return from a non-void function, so the caller still receives the
    // null.
    T* control = dynamic_cast<T*>(dialog->FindWindow(id));
    EXPECT_NE(control, nullptr) << "no control " << id;
    return control;
}

class WaterMarkDlgTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Skipping here keeps the test body from running, but TearDown still runs, so it has to
        // cope with a null m_dialog.
        if (!HasDisplay())
            GTEST_SKIP() << "needs a display";
        m_dialog = new CWaterMarkDlg(nullptr);
        // At least two entries are needed for the first and the last face to be different list
        // entries.
        ASSERT_GT(m_dialog->m_fontNameCombo->GetCount(), 1u) << "no fonts installed";
        m_faces[0] = m_dialog->m_fontNameCombo->GetString(0).utf8_string();
        m_faces[1] = m_dialog->m_fontNameCombo->GetString(m_dialog->m_fontNameCombo->GetCount() - 1).utf8_string();
    }
    void TearDown() override
    {
        if (m_dialog)
            m_dialog->Destroy();
    }
    // Each opening gets a new dialog, as the opener makes one each time.
    int Show(const WaterMarkFields& fields, std::function<int(CWaterMarkDlg*)> action)
    {
        // The dialog made by SetUp, or by an earlier Show, is dropped here, so pointers to its
        // controls must not be kept from one call to the next.
        m_dialog->Destroy();
        m_dialog = new CWaterMarkDlg(nullptr);
        Fill(*m_dialog, fields);
        // Called by hand after Fill, since the controls take their starting values from the fields
        // at this point.
        m_dialog->OnInitDialog();
        int result = 0;
        // ShowModal runs inside the macro, so its result goes into a local declared outside. The
        // action has finished when this returns, so lambdas may capture the test's locals by
        // reference.
        wxTEST_DIALOG(result = m_dialog->ShowModal(), WaterMarkUser(std::move(action)));
        return result;
    }

    CWaterMarkDlg* m_dialog = nullptr;
    std::string m_faces[2];
};
} // namespace

TEST_F(WaterMarkDlgTest, LayoutAndLists)
{
    EXPECT_EQ(m_dialog->GetTitle(), "Watermark");
    EXPECT_EQ(m_dialog->GetId(), 10315);
    EXPECT_EQ(m_dialog->GetName(), "dialog");
    struct
    {
        int id;
        std::vector<std::string> entries;
    } lists[] = {
        {CWaterMarkDlg::ID_WATERMARK_TYPE, {"None", "Standard", "Inverted", "Embossed"}},
        {CWaterMarkDlg::ID_WATERMARK_FONTSTYLE, {"Regular", "Italic", "Bold", "Bold Italic"}},
        {CWaterMarkDlg::ID_WATERMARK_FONTSIZE,
         {"6", "7", "8", "9", "10", "11", "12", "14", "16", "18", "20", "22", "24", "26", "28", "36", "48", "72"}},
        {CWaterMarkDlg::ID_WATERMARK_HALIGN, {"Left", "Center", "Right"}},
        {CWaterMarkDlg::ID_WATERMARK_VALIGN, {"Top", "Middle", "Bottom"}},
    };
    for (const auto& list : lists)
    {
        SCOPED_TRACE(list.id);
        wxComboBox* combo = Control<wxComboBox>(m_dialog, list.id);
        // Stops the test before the null pointer is used; Control itself only records the failure.
        ASSERT_NE(combo, nullptr);
        std::vector<std::string> entries;
        for (const wxString& entry : combo->GetStrings())
            entries.push_back(entry.utf8_string());
        EXPECT_EQ(entries, list.entries);
    }
    // The faces are sorted.
    const wxArrayString faces = m_dialog->m_fontNameCombo->GetStrings();
    // Compares neighbours without regard to case; equal names pass. Starting at 1 keeps i - 1 in
    // range.
    for (size_t i = 1; i < faces.size(); ++i)
        EXPECT_LE(faces[i - 1].CmpNoCase(faces[i]), 0) << faces[i - 1] << " before " << faces[i];
    struct
    {
        int id;
        int low, high;
    } spins[] = {
        {CWaterMarkDlg::ID_WATERMARK_OPACITY, 0, 255},
        {CWaterMarkDlg::ID_WATERMARK_HOFFSET, 0, 100},
        {CWaterMarkDlg::ID_WATERMARK_VOFFSET, 0, 100},
    };
    for (const auto& spin : spins)
    {
        wxSpinCtrl* control = Control<wxSpinCtrl>(m_dialog, spin.id);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->GetMin(), spin.low);
        EXPECT_EQ(control->GetMax(), spin.high);
    }
    EXPECT_EQ(m_dialog->m_colourPicker->GetId(), CWaterMarkDlg::ID_WATERMARK_COLOUR);
    EXPECT_NE(Control<wxTextCtrl>(m_dialog, CWaterMarkDlg::ID_WATERMARK_TEXT), nullptr);
    EXPECT_NE(Control<wxCheckBox>(m_dialog, CWaterMarkDlg::ID_WATERMARK_REPEAT), nullptr);
}

TEST_F(WaterMarkDlgTest, ConfirmingWithoutChangesReturnsEveryFieldAsItCameIn)
{
    // The rows take opacity and offsets to both ends of their ranges, 0 and 255, 0 and 100. The
    // first text mixes a two-byte UTF-8 character with markup, which must come back unchanged.
    const WaterMarkFields rows[] = {
        {2, "\xC2\xA9 Orvelle <b>&amp;", m_faces[1], 3, 72, "#0C2238", 128, 1, 100, 2, 0, true},
        {0, "", m_faces[0], 0, 6, "#FFFFFF", 0, 0, 0, 0, 100, false},
        {3, "x", m_faces[1], 2, 14, "#000000", 255, 2, 37, 1, 99, true},
        {1, "y", m_faces[0], 1, 13, "#808080", 1, 2, 1, 1, 1, false},   // a size not in the list
    };
    for (const WaterMarkFields& row : rows)
    {
        // The font size differs in every row, so it identifies the failing one.
        SCOPED_TRACE(row.fontSize);
        const int answer = Show(row, [&](CWaterMarkDlg* dialog) {
            // The controls show the fields.
            wxComboBox* type = Control<wxComboBox>(dialog, CWaterMarkDlg::ID_WATERMARK_TYPE);
            EXPECT_EQ(type->GetSelection(), row.type);
            EXPECT_EQ(Control<wxComboBox>(dialog, CWaterMarkDlg::ID_WATERMARK_FONTSTYLE)->GetSelection(),
                      row.fontStyle);
            EXPECT_EQ(dialog->m_fontNameCombo->GetValue().utf8_string(), row.fontName);
            // Size 13 has no list entry, so the box shows nothing, yet the comparison after Show
            // still expects 13: confirming an empty box must not overwrite the field.
            EXPECT_EQ(dialog->m_fontSizeCombo->GetValue(), row.fontSize == 13 ? wxString() : wxString() << row.fontSize);
            EXPECT_EQ(WaterMarkColourText(dialog->m_colourPicker->GetCurColor()), row.colour);
            EXPECT_EQ(Control<wxSpinCtrl>(dialog, CWaterMarkDlg::ID_WATERMARK_HOFFSET)->GetValue(),
                      row.horizontalOffset);
            return wxID_OK;
        });
        EXPECT_EQ(answer, wxID_OK);
        EXPECT_EQ(Read(*m_dialog), row);
    }
    // Type 2 shows "Inverted".
    Show(rows[0], [](CWaterMarkDlg* dialog) {
        EXPECT_EQ(Control<wxComboBox>(dialog, CWaterMarkDlg::ID_WATERMARK_TYPE)->GetValue(), "Inverted");
        return wxID_CANCEL;
    });
}

TEST_F(WaterMarkDlgTest, EditedControlsComeBackOnOk)
{
    const WaterMarkFields start{1, "old", m_faces[0], 0, 10, "#102030", 50, 0, 0, 0, 0, false};
    Show(start, [&](CWaterMarkDlg* dialog) {
        PickEntry(Control<wxComboBox>(dialog, CWaterMarkDlg::ID_WATERMARK_TYPE), 3);
        Control<wxTextCtrl>(dialog, CWaterMarkDlg::ID_WATERMARK_TEXT)->SetValue("new");
        PickEntry(dialog->m_fontNameCombo, static_cast<int>(dialog->m_fontNameCombo->GetCount()) - 1);
        PickEntry(Control<wxComboBox>(dialog, CWaterMarkDlg::ID_WATERMARK_FONTSTYLE), 3);
        // Entry 17 is the last of the eighteen sizes, "72".
        PickEntry(dialog->m_fontSizeCombo, 17);
        dialog->m_colourPicker->SetCurColor(wxColour(1, 2, 3));
        Control<wxSpinCtrl>(dialog, CWaterMarkDlg::ID_WATERMARK_OPACITY)->SetValue(200);
        PickEntry(Control<wxComboBox>(dialog, CWaterMarkDlg::ID_WATERMARK_HALIGN), 2);
        Control<wxSpinCtrl>(dialog, CWaterMarkDlg::ID_WATERMARK_HOFFSET)->SetValue(7);
        PickEntry(Control<wxComboBox>(dialog, CWaterMarkDlg::ID_WATERMARK_VALIGN), 1);
        Control<wxSpinCtrl>(dialog, CWaterMarkDlg::ID_WATERMARK_VOFFSET)->SetValue(9);
        Control<wxCheckBox>(dialog, CWaterMarkDlg::ID_WATERMARK_REPEAT)->SetValue(true);
        // The type changes no other control.
        EXPECT_TRUE(Control<wxSpinCtrl>(dialog, CWaterMarkDlg::ID_WATERMARK_HOFFSET)->IsEnabled());
        return wxID_OK;
    });
    // The extra parentheses keep the commas of the braced value from being read as macro
    // arguments.
    EXPECT_EQ(Read(*m_dialog),
              (WaterMarkFields{3, "new", m_faces[1], 3, 72, "#010203", 200, 2, 7, 1, 9, true}));
}

// Two routes lead back to the fields. Size and colour are written as soon as the control changes,
// while text and style wait for OK, so after Cancel only the first two differ.
TEST_F(WaterMarkDlgTest, SizeAndColourChangeAtOnceButCancelLeavesTheBoundFields)
{
    const WaterMarkFields start{2, "keep", m_faces[0], 2, 12, "#102030", 50, 1, 5, 2, 6, true};
    const int answer = Show(start, [&](CWaterMarkDlg* dialog) {
        PickEntry(dialog->m_fontSizeCombo, 17);
        // Checked while the dialog is still open, before any button could have copied the value.
        EXPECT_EQ(dialog->m_fontSize, 72);
        dialog->m_colourPicker->SetCurColor(wxColour(200, 100, 0));
        EXPECT_EQ(WaterMarkColourText(dialog->m_colour), "#C86400");
        Control<wxTextCtrl>(dialog, CWaterMarkDlg::ID_WATERMARK_TEXT)->SetValue("lost");
        PickEntry(Control<wxComboBox>(dialog, CWaterMarkDlg::ID_WATERMARK_FONTSTYLE), 0);
        return wxID_CANCEL;
    });
    EXPECT_EQ(answer, wxID_CANCEL);
    // Starts from the input, so the text "keep" and style 2 must survive the edits to "lost" and
    // 0.
    WaterMarkFields expected = start;
    expected.fontSize = 72;
    expected.colour = "#C86400";
    EXPECT_EQ(Read(*m_dialog), expected);
}

TEST_F(WaterMarkDlgTest, AFaceNotInstalledSelectsTheFirstFace)
{
    const WaterMarkFields start{1, "t", "No Such Face \xE2\x80\xAE/../x", 0, 12, "#102030", 50, 0, 0, 0, 0, false};
    Show(start, [&](CWaterMarkDlg* dialog) {
        EXPECT_EQ(dialog->m_fontNameCombo->GetSelection(), 0);
        return wxID_OK;
    });
    // OK stores the face that was selected instead, so the name passed in is replaced by the first
    // in the list.
    EXPECT_EQ(m_dialog->m_fontName.utf8_string(), m_faces[0]);
}

TEST(WaterMarkDlgClassTest, DynamicCreationGivesEmptyFields)
{
    // Looks the class up by its name at run time and gives null if it is not registered. The cast
    // passes null on, so one assertion covers an unknown class and a wrong type.
    wxObject* object = wxCreateDynamicObject("CWaterMarkDlg");
    auto* dialog = dynamic_cast<CWaterMarkDlg*>(object);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->m_text.empty());
    EXPECT_TRUE(dialog->m_fontName.empty());
    EXPECT_FALSE(dialog->m_colour.IsOk());
    delete object;
}
