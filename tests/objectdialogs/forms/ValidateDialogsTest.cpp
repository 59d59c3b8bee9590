/*
 * Checks the validation dialogs of text fields, check boxes, combo boxes and file uploads, and the
 * defaults of the form objects and property rows behind them. A test sets the dialog's public
 * members, calls OnInitDialog and, where the boxes matter, TransferDataToWindow, then picks list
 * entries or clicks buttons and reads the members and control states back. Picks take effect on
 * the members at once, while text typed into boxes comes back through TransferDataFromWindow. The
 * mode list has id 12293 in each of these dialogs, and its index is the stored mode.
 */
#include "support/TestSupport.h"

#include "objects/FormDialogTestSupport.h"

#include "document/ComboboxItemsProperty.h"
#include "document/ValidateProperty.h"
#include "document/ZelvanPage.h"
#include "objectdialogs/forms/ValidateCheckboxDlg.h"
#include "objectdialogs/forms/ValidateComboboxDlg.h"
#include "objectdialogs/forms/ValidateDlg.h"
#include "objectdialogs/forms/ValidateFileUploadDlg.h"
#include "objects/forms/WebButton.h"
#include "objects/forms/WebEditbox.h"
#include "objects/forms/WebFileUpload.h"
#include "objects/forms/WebTextArea.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// Null when no child has the id or when the child is not a text box.
wxTextCtrl* FindText(wxWindow* dialog, int id)
{
    return wxDynamicCast(dialog->FindWindow(id), wxTextCtrl);
}

// Same rule for combo boxes; mostly used with 12293, the mode list, which is looked up by id.
wxComboBox* FindList(wxWindow* dialog, int id)
{
    return wxDynamicCast(dialog->FindWindow(id), wxComboBox);
}

// The visibility of the static box stands for that of the whole group. The cast is unchecked, so
// the argument must be a wxStaticBoxSizer.
bool GroupShown(wxSizer* group)
{
    return static_cast<wxStaticBoxSizer*>(group)->GetStaticBox()->IsShown();
}

// A validation dialog opened as the validation row opens it.
struct TextFieldDialog
{
    // The members are set first because OnInitDialog fills the lists and sets the control states
    // from them. TransferDataToWindow then brings the values into the boxes, as showing the dialog
    // would. The page may be null when a test does not look at the match list.
    TextFieldDialog(bool isEditbox, int mode, int type, CZelvanPage* page = nullptr)
        : dialog(nullptr, 10598, "Validation Properties")
    {
        dialog.isEditbox = isEditbox;
        dialog.validationMode = mode;
        dialog.dataType = type;
        dialog.page = page;
        dialog.OnInitDialog();
        dialog.TransferDataToWindow();
    }
    // What OK hands back.
    void Confirm() { EXPECT_TRUE(dialog.TransferDataFromWindow()); }

    CValidateDlg dialog;
};

// Answers the text-entry prompt with the text (OK) or cancels it.
class AnswerPrompt : public wxExpectModalBase<wxTextEntryDialog, AnswerPrompt>
{
public:
    // The expected default is what the prompt should hold on opening: empty when adding, the old
    // entry when editing.
    AnswerPrompt(int answer, const wxString& text, const wxString& expectedDefault = wxString())
        : m_answer(answer), m_text(text), m_default(expectedDefault)
    {
    }

protected:
    // The text is put in even when the answer is Cancel, so a cancelled prompt proves that the
    // answer decides and not the content.
    int OnInvoked(wxTextEntryDialog* dialog) const override
    {
        EXPECT_EQ(dialog->GetValue(), m_default);
        dialog->SetValue(m_text);
        return m_answer;
    }

private:
    int m_answer;
    wxString m_text;
    wxString m_default;
};
}

TEST(ValidateDlg, ModeEnablesTheControlsItUses)
{
    REQUIRE_DISPLAY();
    // Modes 0, 1 and 2 differ in two rules: the settings button needs mode 1, and the length,
    // match and error controls are off in mode 2. The data type list of an edit box stays on in
    // all three.
    for (int mode = 0; mode < 3; ++mode)
    {
        SCOPED_TRACE(mode);
        TextFieldDialog d(true, mode, 0);
        const bool notHtml5 = mode != 2;
        EXPECT_EQ(d.dialog.m_pSettings->IsEnabled(), mode == 1);
        EXPECT_EQ(d.dialog.m_pMinimum->IsEnabled(), notHtml5);
        EXPECT_EQ(d.dialog.m_pMaximum->IsEnabled(), notHtml5);
        EXPECT_EQ(d.dialog.m_pMatch->IsEnabled(), notHtml5);
        EXPECT_EQ(d.dialog.m_pMatchError->IsEnabled(), notHtml5);
        EXPECT_EQ(d.dialog.m_pErrorText->IsEnabled(), notHtml5);
        EXPECT_TRUE(d.dialog.m_pDataType->IsEnabled());
        EXPECT_EQ(FindList(&d.dialog, 12293)->GetSelection(), mode);
    }
    // Choosing a mode in the list applies the same rules at once.
    TextFieldDialog d(true, 0, 0);
    // PickChoice goes through the list's handler, whereas the loop above covered the state set on
    // opening.
    PickChoice(FindList(&d.dialog, 12293), 1);
    EXPECT_TRUE(d.dialog.m_pSettings->IsEnabled());
    PickChoice(FindList(&d.dialog, 12293), 2);
    EXPECT_FALSE(d.dialog.m_pSettings->IsEnabled());
    EXPECT_FALSE(d.dialog.m_pErrorText->IsEnabled());
    EXPECT_TRUE(d.dialog.m_pDataType->IsEnabled()); // an edit box keeps its types
    // The member already holds the new mode although nothing was transferred, so the handler
    // itself stores it.
    EXPECT_EQ(d.dialog.validationMode, 2);
}

TEST(ValidateDlg, DataTypeShowsItsOwnGroup)
{
    REQUIRE_DISPLAY();
    // Types 1, 2, 15 and 16 each bring one group of extra controls; 0 and 3 stand for the types
    // without one.
    const struct
    {
        int type;
        bool text, number, ajax, expression;
    } cases[] = {
        {0, false, false, false, false}, {1, true, false, false, false},  {2, false, true, false, false},
        {3, false, false, false, false}, {15, false, false, true, false}, {16, false, false, false, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.type);
        TextFieldDialog d(true, 0, c.type);
        EXPECT_EQ(GroupShown(d.dialog.m_pTextGroup), c.text);
        EXPECT_EQ(GroupShown(d.dialog.m_pNumberGroup), c.number);
        EXPECT_EQ(GroupShown(d.dialog.m_pAjaxGroup), c.ajax);
        EXPECT_EQ(GroupShown(d.dialog.m_pExpressionGroup), c.expression);
        // The controls inside the text group are disabled as well as hidden for the other types.
        EXPECT_EQ(d.dialog.m_pLetters->IsEnabled(), c.type == 1);
        EXPECT_EQ(d.dialog.m_pOtherCharacters->IsEnabled(), c.type == 1);
    }

    // Picking a type shows its group at once and the dialog grows to fit it.
    TextFieldDialog d(true, 0, 0);
    // Height with no group visible, taken as the base for the two comparisons below.
    const int before = d.dialog.GetSize().y;
    PickChoice(d.dialog.m_pDataType, 2);
    EXPECT_EQ(d.dialog.dataType, 2);
    EXPECT_TRUE(GroupShown(d.dialog.m_pNumberGroup));
    EXPECT_GT(d.dialog.GetSize().y, before);
    PickChoice(d.dialog.m_pDataType, 3);
    EXPECT_FALSE(GroupShown(d.dialog.m_pNumberGroup));
    // Type 3 has no group, so the dialog must shrink back to exactly the first height and not
    // merely stop growing.
    EXPECT_EQ(d.dialog.GetSize().y, before);
}

TEST(ValidateDlg, Html5NumberFixesTheComparisons)
{
    REQUIRE_DISPLAY();
    TextFieldDialog d(true, 0, 2);
    // Picks 1 and 2 first, so that the change to 4 and 3 below can come only from the switch to
    // mode 2.
    PickChoice(d.dialog.m_pCompare1, 1);
    PickChoice(d.dialog.m_pCompare2, 2);
    PickChoice(FindList(&d.dialog, 12293), 2);
    EXPECT_EQ(d.dialog.m_pCompare1->GetSelection(), 4);
    EXPECT_EQ(d.dialog.m_pCompare2->GetSelection(), 3);
    EXPECT_FALSE(d.dialog.m_pCompare1->IsEnabled());
    EXPECT_FALSE(d.dialog.m_pCompare2->IsEnabled());
    // Only the comparison lists are locked; the two number boxes beside them can still be typed
    // into.
    EXPECT_TRUE(FindText(&d.dialog, 10611)->IsEnabled());
    EXPECT_TRUE(FindText(&d.dialog, 10615)->IsEnabled());

    // Back to the default mode: the lists are free again and keep 4 and 3.
    PickChoice(FindList(&d.dialog, 12293), 0);
    EXPECT_TRUE(d.dialog.m_pCompare1->IsEnabled());
    EXPECT_EQ(d.dialog.m_pCompare1->GetSelection(), 4);
    d.Confirm();
    EXPECT_EQ(d.dialog.numberCompare1, 4);
    EXPECT_EQ(d.dialog.numberCompare2, 3);

    // Opened already in that state, the dialog shows what OK returns.
    TextFieldDialog opened(true, 2, 2);
    // The comparisons were not set before opening, so 4 here shows that the rule also applies on
    // opening and not only after a pick in the mode list.
    EXPECT_EQ(opened.dialog.m_pCompare1->GetSelection(), 4);
    opened.Confirm();
    EXPECT_EQ(opened.dialog.numberCompare1, 4);
    EXPECT_EQ(opened.dialog.numberCompare2, 3);
}

TEST(ValidateDlg, TextAreaInHtml5ModeHasNoDataType)
{
    REQUIRE_DISPLAY();
    // The first argument makes this a text area. Type 3 is a real choice, so the reset to 0 below
    // is visible.
    TextFieldDialog d(false, 0, 3);
    PickChoice(FindList(&d.dialog, 12293), 2);
    EXPECT_EQ(d.dialog.dataType, 0);
    EXPECT_EQ(d.dialog.m_pDataType->GetSelection(), 0);
    EXPECT_FALSE(d.dialog.m_pDataType->IsEnabled());
    // Leaving mode 2 unlocks the list but does not bring type 3 back; the earlier choice is gone.
    PickChoice(FindList(&d.dialog, 12293), 1);
    EXPECT_TRUE(d.dialog.m_pDataType->IsEnabled());
    EXPECT_EQ(d.dialog.dataType, 0);

    // Opening a text area already in that mode leaves the list usable.
    TextFieldDialog opened(false, 2, 14);
    EXPECT_TRUE(opened.dialog.m_pDataType->IsEnabled());
    // The stored type 14 survives too, so the reset belongs to picking the mode and not to opening
    // the dialog.
    EXPECT_EQ(opened.dialog.m_pDataType->GetSelection(), 14);
}

TEST(ValidateDlg, MatchListNamesTheTextFieldsOfThePage)
{
    REQUIRE_DISPLAY();
    CZelvanPage page;
    // Gives each object an id that differs from its place on the page, so a mix-up of list index
    // and object id would show.
    auto add = [&](CZelvanObject* object, int id, const char* name) {
        object->ObjectID = id;
        object->Name = name;
        page.Objects.push_back(object);
    };
    add(new CWebEditbox, 4, "Editbox1");
    add(new CWebButton, 5, "Button1");
    add(new CWebTextArea, 6, "TextArea1");
    add(new CWebFileUpload, 7, "FileUpload1");
    add(new CWebEditbox, 8, "Editbox2");

    TextFieldDialog d(true, 0, 0, &page);
    d.dialog.matchObjectId = 6;
    // The constructor has already run OnInitDialog once with no match set. Running it again must
    // rebuild the list and not append to it, or the four entries expected below would be doubled.
    d.dialog.OnInitDialog();
    std::vector<wxString> entries;
    for (unsigned int i = 0; i < d.dialog.m_pMatch->GetCount(); ++i)
        entries.push_back(d.dialog.m_pMatch->GetString(i));
    // Edit boxes and text areas are listed in page order after "(None)"; the button and the file
    // upload are left out.
    EXPECT_EQ(entries, (std::vector<wxString>{"(None)", "Editbox1", "TextArea1", "Editbox2"}));
    // Object 6 is TextArea1, the second text field, and "(None)" takes index 0, so its index is 2.
    EXPECT_EQ(d.dialog.m_pMatch->GetSelection(), 2);

    PickChoice(d.dialog.m_pMatch, 3);
    // Index 3 is Editbox2, whose object id is 8; the id is what gets stored.
    EXPECT_EQ(d.dialog.matchObjectId, 8);
    PickChoice(d.dialog.m_pMatch, 0);
    EXPECT_EQ(d.dialog.matchObjectId, -1);

    // An id that names no text field shows "(None)" and comes back unchanged.
    d.dialog.matchObjectId = 5;
    d.dialog.OnInitDialog();
    EXPECT_EQ(d.dialog.m_pMatch->GetSelection(), 0);
    // Object 5 is the button. Since nothing was picked, OK must not turn the shown "(None)" into
    // -1, which would lose the stored id.
    d.Confirm();
    EXPECT_EQ(d.dialog.matchObjectId, 5);
}

TEST(ValidateDlg, HiddenAndDisabledFieldsKeepTheirValues)
{
    REQUIRE_DISPLAY();
    CValidateDlg dialog(nullptr, 10598, "Validation Properties");
    dialog.isEditbox = true;
    // Starts with type 1, whose group is showing, so that the values below are in use before they
    // are hidden.
    dialog.dataType = 1;
    dialog.allowLetters = true;
    dialog.otherCharacters = "#";
    dialog.minimumLength = "3";
    dialog.maximumLength = "x";   // kept as typed
    dialog.ajaxUrl = "a.php";
    dialog.OnInitDialog();
    dialog.TransferDataToWindow();
    // Type 3 hides the text group and mode 2 then disables the length boxes, so the transfer that
    // follows reads controls the user can no longer reach.
    PickChoice(dialog.m_pDataType, 3);
    PickChoice(FindList(&dialog, 12293), 2);
    EXPECT_TRUE(dialog.TransferDataFromWindow());
    EXPECT_EQ(dialog.dataType, 3);
    EXPECT_EQ(dialog.validationMode, 2);
    EXPECT_TRUE(dialog.allowLetters);
    EXPECT_EQ(dialog.otherCharacters, "#");
    EXPECT_EQ(dialog.minimumLength, "3");
    EXPECT_EQ(dialog.maximumLength, "x");
    EXPECT_EQ(dialog.ajaxUrl, "a.php");
}

TEST(ValidateDlg, ValuesOutsideTheListsOpenAsTheFirstChoice)
{
    REQUIRE_DISPLAY();
    CValidateDlg dialog(nullptr, 10598, "Validation Properties");
    // None of these four values has an entry in its list. Unlike an unknown match id, which is
    // handed back as it was, they are replaced by 0 when OK transfers the data.
    dialog.validationMode = 9;
    dialog.dataType = -1;
    dialog.numberCompare1 = 7;
    dialog.numberCompare2 = 100;
    dialog.OnInitDialog();
    dialog.TransferDataToWindow();
    EXPECT_TRUE(dialog.TransferDataFromWindow());
    EXPECT_EQ(dialog.validationMode, 0);
    EXPECT_EQ(dialog.dataType, 0);
    EXPECT_EQ(dialog.numberCompare1, 0);
    EXPECT_EQ(dialog.numberCompare2, 0);
}

TEST(ValidateChoiceDialogs, ModeEnablesSettingsAndErrorText)
{
    REQUIRE_DISPLAY();
    CValidateCheckboxDlg checkbox(nullptr, 10601, "Validate");
    // OnInitDialog alone sets the enabled states; no transfer to the boxes is needed for that.
    checkbox.validationMode = 1;
    checkbox.OnInitDialog();
    EXPECT_TRUE(checkbox.m_pSettings->IsEnabled());
    EXPECT_TRUE(checkbox.m_pErrorText->IsEnabled());
    EXPECT_EQ(FindList(&checkbox, 12293)->GetCount(), 3u);
    PickChoice(FindList(&checkbox, 12293), 2);
    EXPECT_EQ(checkbox.validationMode, 2);
    EXPECT_FALSE(checkbox.m_pSettings->IsEnabled());
    EXPECT_FALSE(checkbox.m_pErrorText->IsEnabled());
    // Mode 0 brings the error text back but not the settings button, which belongs to mode 1.
    PickChoice(FindList(&checkbox, 12293), 0);
    EXPECT_FALSE(checkbox.m_pSettings->IsEnabled());
    EXPECT_TRUE(checkbox.m_pErrorText->IsEnabled());

    // The combo box offers no HTML5 mode; a stored one opens as the default.
    CValidateComboboxDlg combobox(nullptr, 10631, "Validate");
    // With two entries the valid indexes are 0 and 1, so a stored 2 falls outside and OK returns 0
    // in its place.
    EXPECT_EQ(FindList(&combobox, 12293)->GetCount(), 2u);
    combobox.validationMode = 2;
    combobox.OnInitDialog();
    combobox.TransferDataToWindow();
    EXPECT_EQ(FindList(&combobox, 12293)->GetSelection(), 0);
    EXPECT_TRUE(combobox.TransferDataFromWindow());
    EXPECT_EQ(combobox.validationMode, 0);
}

TEST(ValidateFileUploadDlg, ModeEnablesSettingsAndErrorText)
{
    REQUIRE_DISPLAY();
    // The error text goes with modes 0 and 1, the settings button with mode 1 alone.
    const struct
    {
        int mode;
        bool settings, error;
    } cases[] = {{0, false, true}, {1, true, true}, {2, false, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mode);
        CValidateFileUploadDlg dialog(nullptr, 10650, "Validate");
        dialog.validationMode = c.mode;
        dialog.OnInitDialog();
        EXPECT_EQ(dialog.m_pSettings->IsEnabled(), c.settings);
        EXPECT_EQ(dialog.m_pErrorText->IsEnabled(), c.error);
        // The same rules when the mode is picked in the list.
        CValidateFileUploadDlg picked(nullptr, 10650, "Validate");
        // A second dialog opened in its default mode, so the states checked after the pick come
        // from the handler and not from opening.
        picked.OnInitDialog();
        PickChoice(FindList(&picked, 12293), c.mode);
        EXPECT_EQ(picked.validationMode, c.mode);
        EXPECT_EQ(picked.m_pSettings->IsEnabled(), c.settings);
        EXPECT_EQ(picked.m_pErrorText->IsEnabled(), c.error);
    }
}

TEST(ValidateFileUploadDlg, ExtensionListStaysSortedByCharacterCode)
{
    REQUIRE_DISPLAY();
    CValidateFileUploadDlg dialog(nullptr, 10650, "Validate");
    // Added out of order on purpose, to tell the sorted display from the stored order.
    dialog.allowedExtensions.Add("png");
    dialog.allowedExtensions.Add("doc");
    dialog.OnInitDialog();
    // Shown sorted, handed back untouched when the list is not edited.
    EXPECT_EQ(dialog.m_pExtensions->GetString(0), "doc");
    EXPECT_EQ(dialog.allowedExtensions[0], "png");

    // Builds a new vector at each call, so the later checks see the array as it is at that moment.
    auto stored = [&] { return std::vector<wxString>(dialog.allowedExtensions.begin(), dialog.allowedExtensions.end()); };

    // Added as typed: capitals sort first, a dot stays, a duplicate is added.
    wxTEST_DIALOG(ClickButton(&dialog, 11151), AnswerPrompt(wxID_OK, "PDF"));
    // The first edit writes the whole list back in sorted order without waiting for OK: png, doc
    // becomes PDF, doc, png. "P" has code 80 and "d" has 100, so capitals come first.
    EXPECT_EQ(stored(), (std::vector<wxString>{"PDF", "doc", "png"}));
    wxTEST_DIALOG(ClickButton(&dialog, 11151), AnswerPrompt(wxID_OK, ".txt"));
    wxTEST_DIALOG(ClickButton(&dialog, 11151), AnswerPrompt(wxID_OK, "doc"));
    // The dot has code 46 and sorts before the letters. The second "doc" lands next to the first.
    EXPECT_EQ(stored(), (std::vector<wxString>{".txt", "PDF", "doc", "doc", "png"}));

    // A cancelled or empty prompt changes nothing.
    wxTEST_DIALOG(ClickButton(&dialog, 11151), AnswerPrompt(wxID_CANCEL, "zip"));
    // OK with an empty text counts as no entry, so the number stays at five.
    wxTEST_DIALOG(ClickButton(&dialog, 11151), AnswerPrompt(wxID_OK, ""));
    EXPECT_EQ(dialog.m_pExtensions->GetCount(), 5u);

    // Edit and Remove need a selection.
    dialog.m_pExtensions->SetSelection(wxNOT_FOUND);
    // No prompt is expected here, and both buttons must return without touching the list.
    ClickButton(&dialog, 11000);
    ClickButton(&dialog, 11152);
    EXPECT_EQ(dialog.m_pExtensions->GetCount(), 5u);

    // Edit replaces the entry, which then moves to its sorted place; an empty
    // answer cannot blank it.
    dialog.m_pExtensions->SetSelection(1);
    // Index 1 is PDF in the sorted list. The empty answer leaves both entry and selection in
    // place, which is why the next prompt opens with "PDF" again.
    wxTEST_DIALOG(ClickButton(&dialog, 11000), AnswerPrompt(wxID_OK, "", "PDF"));
    wxTEST_DIALOG(ClickButton(&dialog, 11000), AnswerPrompt(wxID_OK, "zip", "PDF"));
    // PDF became zip and moved from index 1 to the end, since "z" sorts after the rest.
    EXPECT_EQ(stored(), (std::vector<wxString>{".txt", "doc", "doc", "png", "zip"}));

    // Selects ".txt", the first entry after the edit; removing it keeps the order of the others.
    dialog.m_pExtensions->SetSelection(0);
    ClickButton(&dialog, 11152);
    EXPECT_EQ(stored(), (std::vector<wxString>{"doc", "doc", "png", "zip"}));
}

TEST(FormObjects, NewObjectsHoldTheValidationDefaults)
{
    CWebEditbox editbox;
    CWebTextArea textArea;
    // Both are cast to the common base, because a braced list in a loop needs elements of one
    // type.
    for (auto* field : {static_cast<CZelvanObject*>(&editbox), static_cast<CZelvanObject*>(&textArea)})
        EXPECT_TRUE(field->IsKindOf(wxCLASSINFO(CZelvanObject)));
    // The same -1 that picking "(None)" stores in the validation dialog, so a new field starts
    // with no match.
    EXPECT_EQ(editbox.matchObjectId, -1);
    EXPECT_EQ(editbox.matchErrorText, "Values must be identical");
    EXPECT_EQ(textArea.matchErrorText, "Values must be identical");
    EXPECT_EQ(editbox.validationMode, 0);
    EXPECT_EQ(editbox.bubbleStyle.m_fontFamily, "Arial");

    CWebButton pushButton;
    // The same class serves both kinds; the kind given to the constructor changes the name the
    // object reports.
    CWebButton radio(wxRect(0, 0, 20, 20), CWebButton::KindRadioButton);
    EXPECT_EQ(pushButton.GetName(), "Button");
    EXPECT_EQ(radio.GetName(), "RadioButton");
    EXPECT_FALSE(radio.required);

    // FindClass searches the toolkit's run-time class table by name, so a null result would mean
    // the class is not registered there.
    EXPECT_NE(wxClassInfo::FindClass("CWebFileUpload"), nullptr);
    EXPECT_NE(wxClassInfo::FindClass("CWebCombobox"), nullptr);
}

TEST(FormObjects, RowClassesAreCreatedByName)
{
    // Creation by name returns a plain wxObject that the caller owns, hence the unique_ptr; the
    // cast below only borrows it.
    std::unique_ptr<wxObject> validation(wxCreateDynamicObject("wxValidateProperty"));
    auto* row = wxDynamicCast(validation.get(), wxValidateProperty);
    // Stops the test here, since the checks that follow use the pointer.
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->ObjectType, 16003);
    // A row created by name has no form object attached until someone sets one.
    EXPECT_EQ(row->Object, nullptr);
    EXPECT_TRUE(row->IsKindOf(wxCLASSINFO(wxPGProperty)));

    std::unique_ptr<wxObject> items(wxCreateDynamicObject("wxComboboxItemsProperty"));
    auto* list = wxDynamicCast(items.get(), wxComboboxItemsProperty);
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->IsKindOf(wxCLASSINFO(wxArrayStringProperty)));
    // A new row must carry an empty string array as its value, not a missing one.
    EXPECT_TRUE(list->GetValue().GetArrayString().IsEmpty());
}
