/*
 * Tests the bubble settings dialog both on its own and as the settings button of a validation
 * dialog opens it. Open() passes a record in with SetStyle() before OnInitDialog() fills the
 * controls, and Confirm() goes through the steps of OK and reads the record back with GetStyle().
 * The tests compare what went in, what the controls show and what comes out, including for values
 * the lists do not offer. WebSafeFonts decides which fonts are listed, so tests that depend on the
 * list set it before opening the dialog.
 */
#include "support/TestSupport.h"

#include "objects/FormDialogTestSupport.h"

#include "app/ZelvanApp.h"
#include "foundation/BubbleStyle.h"
#include "foundation/ColorFunctions.h"
#include "imagingdialogs/wxColourPicker.h"
#include "objectdialogs/forms/ValidateCheckboxDlg.h"
#include "styles/BubbleSettingsDlg.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/spinctrl.h>

#include <memory>

namespace
{
// Gives null when the id is missing or belongs to another kind of control. The loop over the lists
// asserts on that before using the pointer.
wxComboBox* BubbleList(wxWindow* dialog, int id)
{
    return wxDynamicCast(dialog->FindWindow(id), wxComboBox);
}

wxSpinCtrl* BubbleSpin(wxWindow* dialog, int id)
{
    return wxDynamicCast(dialog->FindWindow(id), wxSpinCtrl);
}

// Compares field by field, so that a failure names the field that differs. A field added to the
// record goes unnoticed here until it gets its own line.
void ExpectSameStyle(const CBubbleStyle& a, const CBubbleStyle& b)
{
    EXPECT_EQ(a.m_effect, b.m_effect);
    EXPECT_EQ(a.m_bubbleClass, b.m_bubbleClass);
    EXPECT_EQ(a.m_noHint, b.m_noHint);
    EXPECT_EQ(a.m_offsetX, b.m_offsetX);
    EXPECT_EQ(a.m_offsetY, b.m_offsetY);
    EXPECT_EQ(a.m_position, b.m_position);
    EXPECT_EQ(a.m_fontSize, b.m_fontSize);
    EXPECT_EQ(a.m_fontStyle, b.m_fontStyle);
    EXPECT_EQ(a.m_fontFamily, b.m_fontFamily);
    EXPECT_EQ(a.m_colorText, b.m_colorText);
    EXPECT_EQ(a.m_colorHint, b.m_colorHint);
    EXPECT_EQ(a.m_colorError, b.m_colorError);
    EXPECT_EQ(a.m_colorBorder, b.m_colorBorder);
}

// The dialog opened on a record as the validation dialogs open it; the
// "WebSafeFonts" setting is put back afterwards.
class BubbleSettingsDlgTest : public ::testing::Test
{
protected:
    // Only the setting is saved here. No window is created before a test calls Open(), so no check
    // for a display is needed.
    void SetUp() override { m_webSafe = GetZelvanApp()->WebSafeFonts; }
    void TearDown() override
    {
        m_dialog.reset();
        GetZelvanApp()->WebSafeFonts = m_webSafe;
    }

    CBubbleSettingsDlg& Open(const CBubbleStyle& style)
    {
        // The old dialog is destroyed before the next is built, which ends the life of any
        // reference from an earlier Open(). The loops below fetch a new one on each pass.
        m_dialog.reset();
        m_dialog = std::make_unique<CBubbleSettingsDlg>(nullptr, 10599, "Bubble Settings");
        m_dialog->SetStyle(style);
        m_dialog->OnInitDialog();
        return *m_dialog;
    }

    // What OK hands back to the record.
    CBubbleStyle Confirm(CBubbleStyle style = CBubbleStyle())
    {
        // These are the steps a wxWidgets dialog takes for OK: validate, transfer the data, then
        // close. GetStyle() writes over the record passed in, so a caller can start from odd
        // values and see whether OK replaced them.
        EXPECT_TRUE(m_dialog->Validate());
        EXPECT_TRUE(m_dialog->TransferDataFromWindow());
        m_dialog->OnOK();
        m_dialog->GetStyle(style);
        return style;
    }

    std::unique_ptr<CBubbleSettingsDlg> m_dialog;
    bool m_webSafe = false;
};
}

TEST_F(BubbleSettingsDlgTest, NewRecordShowsItsDefaultsAndOKKeepsThem)
{
    REQUIRE_DISPLAY();
    GetZelvanApp()->WebSafeFonts = true;
    const CBubbleStyle fresh;
    CBubbleSettingsDlg& dialog = Open(fresh);

    EXPECT_EQ(dialog.m_pFontName->GetStringSelection(), "Arial");
    EXPECT_EQ(dialog.m_pFontSize->GetStringSelection(), "10");
    EXPECT_EQ(dialog.m_pTextColor->GetCurColor(), wxColour(0, 0, 0));
    EXPECT_EQ(dialog.m_pHintColor->GetCurColor(), wxColour(0, 255, 0));
    EXPECT_EQ(dialog.m_pErrorColor->GetCurColor(), wxColour(255, 0, 0));
    EXPECT_EQ(dialog.m_pBorderColor->GetCurColor(), wxColour(128, 128, 128));
    // Each entry gives a list's id, its number of entries and the text shown for a new record.
    const struct
    {
        int id;
        unsigned count;
        const char* shown;
    } lists[] = {
        {CBubbleSettingsDlg::ID_BUBBLE_STYLE, 4, "Default"},
        {CBubbleSettingsDlg::ID_BUBBLE_TYPE, 3, "Arrow at the bottom"},
        {CBubbleSettingsDlg::ID_BUBBLE_POSITION, 3, "top-left"},
        {CBubbleSettingsDlg::ID_BUBBLE_EFFECT, 3, "None"},
        {CBubbleSettingsDlg::ID_BUBBLE_SIZE, 26, "10"},
    };
    for (const auto& list : lists)
    {
        SCOPED_TRACE(list.id);
        wxComboBox* combo = BubbleList(&dialog, list.id);
        ASSERT_NE(combo, nullptr);
        EXPECT_EQ(combo->GetCount(), list.count);
        EXPECT_EQ(combo->GetStringSelection(), list.shown);
    }
    EXPECT_EQ(BubbleList(&dialog, CBubbleSettingsDlg::ID_BUBBLE_SIZE)->GetString(0), "6");
    // Index 25 is the last of the 26 sizes.
    EXPECT_EQ(BubbleList(&dialog, CBubbleSettingsDlg::ID_BUBBLE_SIZE)->GetString(25), "96");
    EXPECT_EQ(BubbleSpin(&dialog, CBubbleSettingsDlg::ID_BUBBLE_OFFSET_X)->GetValue(), 0);
    EXPECT_EQ(BubbleSpin(&dialog, CBubbleSettingsDlg::ID_BUBBLE_OFFSET_Y)->GetValue(), 0);
    EXPECT_FALSE(wxDynamicCast(dialog.FindWindow(CBubbleSettingsDlg::ID_BUBBLE_ERRORS_ONLY), wxCheckBox)->GetValue());

    // The target starts with a family and a size that differ from the defaults. Both must be
    // overwritten, so this would fail if GetStyle() left either field alone.
    CBubbleStyle changed;
    changed.m_fontFamily = "Verdana";
    changed.m_fontSize = 77;
    ExpectSameStyle(Confirm(changed), fresh);
}

TEST_F(BubbleSettingsDlgTest, FontListOffersTheWebSafeFamiliesByNameInstalledOrNot)
{
    REQUIRE_DISPLAY();
    // Both settings are tried because the web-safe names must be listed in each. With the setting
    // on they are the whole list; with it off, installed fonts may add to them. The comparison of
    // neighbours at the end is strict, so it rules out duplicates as well as a wrong order.
    for (bool webSafeOnly : {true, false})
    {
        SCOPED_TRACE(webSafeOnly);
        GetZelvanApp()->WebSafeFonts = webSafeOnly;
        CBubbleSettingsDlg& dialog = Open(CBubbleStyle());
        for (const wxString& name : GetWebSafeFontNames())
            EXPECT_NE(dialog.m_pFontName->FindString(name, true), wxNOT_FOUND) << name;
        if (webSafeOnly)
            EXPECT_EQ(dialog.m_pFontName->GetCount(), GetWebSafeFontNames().size());
        else
            EXPECT_GE(dialog.m_pFontName->GetCount(), GetWebSafeFontNames().size());
        // Sorted.
        for (unsigned i = 1; i < dialog.m_pFontName->GetCount(); ++i)
            EXPECT_LT(dialog.m_pFontName->GetString(i - 1), dialog.m_pFontName->GetString(i));
    }
}

TEST_F(BubbleSettingsDlgTest, UnlistedFontAndSize)
{
    REQUIRE_DISPLAY();
    GetZelvanApp()->WebSafeFonts = true;
    // A stored name is matched without regard to case and comes back in the list's spelling, so
    // "times new ROMAN" becomes "Times New Roman". A name that is not listed, whatever characters
    // it holds, is replaced by the first entry.
    const struct
    {
        const char* stored;
        const char* shownAndStored;   // empty: the first entry
    } fonts[] = {
        {"Arial", "Arial"},
        {"times new ROMAN", "Times New Roman"},
        {"DejaVu Sans", ""},           // installed, but not web-safe
        {"No Such Family 42", ""},
        {"", ""},
        {"Verdana\"); alert(1); //", ""},
    };
    for (const auto& font : fonts)
    {
        SCOPED_TRACE(font.stored);
        CBubbleStyle style;
        style.m_fontFamily = font.stored;
        style.m_fontSize = 17;
        CBubbleSettingsDlg& dialog = Open(style);
        // The test looks at the first character: an empty string starts with its terminator, which
        // selects the list's first entry instead.
        const wxString expected = *font.shownAndStored ? wxString(font.shownAndStored) : dialog.m_pFontName->GetString(0);
        EXPECT_EQ(dialog.m_pFontName->GetStringSelection(), expected);
        // 17 is not a listed size: no size shown, and OK keeps it.
        EXPECT_EQ(dialog.m_pFontSize->GetSelection(), wxNOT_FOUND);
        // Confirm() starts from a new record, whose size is 10. Getting 17 back shows that the
        // dialog itself kept the size it could not display.
        const CBubbleStyle back = Confirm();
        EXPECT_EQ(back.m_fontFamily, expected);
        EXPECT_FALSE(back.m_fontFamily.empty());
        EXPECT_EQ(back.m_fontSize, 17);
    }

    // Picking a size stores it.
    CBubbleStyle style;
    style.m_fontSize = 17;
    CBubbleSettingsDlg& dialog = Open(style);
    PickChoice(dialog.m_pFontSize, dialog.m_pFontSize->FindString("24"));
    EXPECT_EQ(Confirm().m_fontSize, 24);
}

TEST_F(BubbleSettingsDlgTest, OKNeverStoresAnEmptyFamily)
{
    REQUIRE_DISPLAY();
    GetZelvanApp()->WebSafeFonts = true;
    CBubbleStyle style;
    style.m_fontFamily = "Georgia";
    CBubbleSettingsDlg& dialog = Open(style);
    // A font list that lost its selection would hand back an empty name.
    dialog.m_pFontName->SetSelection(wxNOT_FOUND);
    // The answer is the first entry, not the "Georgia" the dialog was opened with.
    EXPECT_EQ(Confirm().m_fontFamily, dialog.m_pFontName->GetString(0));
}

TEST_F(BubbleSettingsDlgTest, DamagedRecordOpensOnListedValuesAndOffsetsStopAt99)
{
    REQUIRE_DISPLAY();
    // Each list index lies outside its list: 3 is just past the three positions, -1 lies below the
    // first entry, and 9 and 1000000 lie far above the last. All four have to fall back to entry
    // 0, while the offsets are cut to 99 and -99.
    CBubbleStyle style;
    style.m_fontStyle = 9;
    style.m_bubbleClass = -1;
    style.m_position = 3;
    style.m_effect = 1000000;
    style.m_offsetX = 500;
    style.m_offsetY = -500;
    // The smallest int is written as a subtraction because 2147483648 does not fit in an int
    // before the minus sign is applied.
    style.m_fontSize = -2147483647 - 1;
    CBubbleSettingsDlg& dialog = Open(style);
    for (int id : {CBubbleSettingsDlg::ID_BUBBLE_STYLE, CBubbleSettingsDlg::ID_BUBBLE_TYPE,
                   CBubbleSettingsDlg::ID_BUBBLE_POSITION, CBubbleSettingsDlg::ID_BUBBLE_EFFECT})
        EXPECT_EQ(BubbleList(&dialog, id)->GetSelection(), 0) << id;
    EXPECT_EQ(BubbleSpin(&dialog, CBubbleSettingsDlg::ID_BUBBLE_OFFSET_X)->GetValue(), 99);
    EXPECT_EQ(BubbleSpin(&dialog, CBubbleSettingsDlg::ID_BUBBLE_OFFSET_Y)->GetValue(), -99);

    // The spin controls stop at the ends of their range.
    BubbleSpin(&dialog, CBubbleSettingsDlg::ID_BUBBLE_OFFSET_X)->SetValue(-150);
    // Each control is sent to the opposite end from where it opened, X from 99 to -99 and Y from
    // -99 to 99, so the results cannot be left over from opening.
    BubbleSpin(&dialog, CBubbleSettingsDlg::ID_BUBBLE_OFFSET_Y)->SetValue(150);
    const CBubbleStyle back = Confirm();
    EXPECT_EQ(back.m_offsetX, -99);
    EXPECT_EQ(back.m_offsetY, 99);
    EXPECT_EQ(back.m_fontStyle, 0);
    EXPECT_EQ(back.m_bubbleClass, 0);
    EXPECT_EQ(back.m_position, 0);
    EXPECT_EQ(back.m_effect, 0);
}

TEST_F(BubbleSettingsDlgTest, SettingsButtonEditsTheFieldsRecordOnOKOnly)
{
    REQUIRE_DISPLAY();
    GetZelvanApp()->WebSafeFonts = true;
    CValidateCheckboxDlg validate(nullptr, 10601, "Validate");
    validate.validationMode = 1;
    // A family other than the default, so that seeing it in the opened dialog proves that the
    // field's own record was passed on.
    validate.bubbleStyle.m_fontFamily = "Tahoma";
    validate.OnInitDialog();
    // A copy, taken before the button is pressed, to compare with after Cancel.
    const CBubbleStyle before = validate.bubbleStyle;

    // The same edits run twice, first ended by Cancel and then by OK. On the second run the font
    // must be "Tahoma" again, which shows that the cancelled changes did not reach the record.
    auto edit = [](CBubbleSettingsDlg* dialog) {
        EXPECT_EQ(dialog->GetId(), 10599);
        EXPECT_EQ(dialog->GetTitle(), "Bubble Settings");
        EXPECT_EQ(dialog->m_pFontName->GetStringSelection(), "Tahoma");
        dialog->m_pFontName->SetStringSelection("Courier New");
        // The list positions match the constants expected below: 3 is FontBoldItalic, 2 is
        // BubbleToolTip and PositionCenterRight, and 1 is EffectFade.
        PickChoice(BubbleList(dialog, CBubbleSettingsDlg::ID_BUBBLE_STYLE), 3);
        PickChoice(BubbleList(dialog, CBubbleSettingsDlg::ID_BUBBLE_TYPE), 2);
        PickChoice(BubbleList(dialog, CBubbleSettingsDlg::ID_BUBBLE_POSITION), 2);
        PickChoice(BubbleList(dialog, CBubbleSettingsDlg::ID_BUBBLE_EFFECT), 1);
        PickChoice(dialog->m_pFontSize, dialog->m_pFontSize->FindString("36"));
        BubbleSpin(dialog, CBubbleSettingsDlg::ID_BUBBLE_OFFSET_X)->SetValue(-5);
        BubbleSpin(dialog, CBubbleSettingsDlg::ID_BUBBLE_OFFSET_Y)->SetValue(7);
        wxDynamicCast(dialog->FindWindow(CBubbleSettingsDlg::ID_BUBBLE_ERRORS_ONLY), wxCheckBox)->SetValue(true);
        // A picker reports its new colour to the dialog.
        dialog->m_pTextColor->SetCurColor(wxColour(1, 2, 3));
        dialog->m_pHintColor->SetCurColor(wxColour(4, 5, 6));
        dialog->m_pErrorColor->SetCurColor(wxColour(7, 8, 9));
        dialog->m_pBorderColor->SetCurColor(wxColour(10, 11, 12));
    };

    {
        // The button opens the settings dialog modally and returns only once that is closed, so
        // the answer has to be set up around the click.
        wxTEST_DIALOG(ClickButton(&validate, 12294), AnswerDialog<CBubbleSettingsDlg>(wxID_CANCEL, edit));
    }
    ExpectSameStyle(validate.bubbleStyle, before);

    {
        wxTEST_DIALOG(ClickButton(&validate, 12294), AnswerDialog<CBubbleSettingsDlg>(wxID_OK, edit));
    }
    // All the fields that ExpectSameStyle() compares are set here, so no default can hide an edit
    // that was lost. The "errors only" box is stored in m_noHint.
    CBubbleStyle expected;
    expected.m_fontFamily = "Courier New";
    expected.m_fontStyle = CBubbleStyle::FontBoldItalic;
    expected.m_bubbleClass = CBubbleStyle::BubbleToolTip;
    expected.m_position = CBubbleStyle::PositionCenterRight;
    expected.m_effect = CBubbleStyle::EffectFade;
    expected.m_fontSize = 36;
    expected.m_offsetX = -5;
    expected.m_offsetY = 7;
    expected.m_noHint = true;
    expected.m_colorText = wxColour(1, 2, 3);
    expected.m_colorHint = wxColour(4, 5, 6);
    expected.m_colorError = wxColour(7, 8, 9);
    expected.m_colorBorder = wxColour(10, 11, 12);
    ExpectSameStyle(validate.bubbleStyle, expected);
}
