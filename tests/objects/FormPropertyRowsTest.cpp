/*
 * Presses the buttons of property grid rows that open form dialogs and checks what comes back.
 * Each test puts a row into a shown grid and clicks it, mostly inside wxTEST_DIALOG, where an
 * AnswerDialog fills the controls, edits them and answers in the user's place. Cancel must leave
 * the object or the row's value as it was, while OK must carry the edits over. A validation row
 * finds its dialog through an object and a tool id that have to match, and both are set before the
 * click.
 */
#include "support/TestSupport.h"

#include "objects/FormDialogTestSupport.h"

#include "document/ComboboxItemsProperty.h"
#include "document/ValidateProperty.h"
#include "document/ZelvanDoc.h"
#include "document/ZelvanPageItem.h"
#include "objectdialogs/forms/ComboBoxItemsDlg.h"
#include "objectdialogs/forms/ValidateCheckboxDlg.h"
#include "objectdialogs/forms/ValidateComboboxDlg.h"
#include "objectdialogs/forms/ValidateDlg.h"
#include "objectdialogs/forms/ValidateFileUploadDlg.h"
#include "objects/forms/WebButton.h"
#include "objects/forms/WebCombobox.h"
#include "objects/forms/WebEditbox.h"
#include "objects/forms/WebFileUpload.h"
#include "objects/forms/WebTextArea.h"

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/listctrl.h>
#include <wx/propgrid/manager.h>
#include <wx/textctrl.h>

namespace
{
// A property inspector page in a shown frame, with a page of a document to
// hold the edited objects.
struct Inspector
{
    Inspector()
        : frame(new wxFrame(nullptr, wxID_ANY, "inspector", wxDefaultPosition, wxSize(400, 500)))
        , manager(new wxPropertyGridManager(frame, wxID_ANY, wxDefaultPosition, wxSize(400, 500)))
    {
        manager->AddPage("Properties");
        frame->Show();
        wxString name = "index";
        item = doc.FindPageID(doc.AddPage(name, -1));
    }
    // The manager is a child of the frame and goes with it, so it is not deleted separately.
    ~Inspector() { frame->Destroy(); }

    // The grid owns a row once it is appended; the tests keep the pointer only to click it and
    // read it.
    wxPGProperty* Append(wxPGProperty* row) { return manager->GetPage(0)->Append(row); }

    wxValidateProperty* AppendValidation(CZelvanObject* object, int objectType)
    {
        // Property names have to be unique within a page, so the counter gives Validation1,
        // Validation2 and so on under one label; the last test appends three rows to the same
        // grid.
        auto* row = new wxValidateProperty("Validation", wxString::Format("Validation%d", ++rows));
        row->Object = object;
        row->ObjectType = objectType;
        row->Document = &doc;
        row->PageItem = item;
        Append(row);
        return row;
    }

    // Presses the row's button as the user would; counts the grid's change
    // events.
    void Click(wxPGProperty* row)
    {
        wxPropertyGrid* grid = manager->GetGrid();
        // Selecting the row is what creates its editor controls, so the button can be looked up
        // only after this.
        grid->SelectProperty(row, true);
        wxWindow* button = grid->GetEditorControlSecondary();
        // A failed ASSERT leaves Click alone; the test that called it runs on.
        ASSERT_NE(button, nullptr);
        // The row's text only shows; its button works.
        EXPECT_TRUE(button->IsEnabled());
        auto* text = wxDynamicCast(grid->GetEditorControl(), wxTextCtrl);
        ASSERT_NE(text, nullptr);
        EXPECT_FALSE(text->IsEditable());
        wxCommandEvent press(wxEVT_BUTTON, button->GetId());
        press.SetEventObject(button);
        // The press is handled before this returns, so the dialog opens and is answered inside the
        // call. That is why the expected dialog has to be named around Click.
        button->GetEventHandler()->ProcessEvent(press);
    }

    // Counted only in tests that bind wxEVT_PG_CHANGED themselves; it stays 0 in the others.
    int changes = 0;
    int rows = 0;
    CZelvanDoc doc;
    CZelvanPageItem* item = nullptr;
    // Declared before the manager, because members are initialised in this order and the manager
    // needs the frame as its parent.
    wxFrame* frame;
    wxPropertyGridManager* manager;
};

// Null when no control has the id or when it is of another class; the callers use the result
// unchecked, so a wrong id crashes the test instead of failing it.
wxTextCtrl* Text(wxWindow* dialog, int id)
{
    return wxDynamicCast(dialog->FindWindow(id), wxTextCtrl);
}

wxComboBox* List(wxWindow* dialog, int id)
{
    return wxDynamicCast(dialog->FindWindow(id), wxComboBox);
}

// The check box with the label in the dialog.
wxCheckBox* Check(wxWindow* dialog, const wxString& label)
{
    // Looks at direct children only, and the label has to be given with its "&", which GetLabel
    // keeps.
    for (wxWindow* child : dialog->GetChildren())
        if (auto* box = wxDynamicCast(child, wxCheckBox))
            if (box->GetLabel() == label)
                return box;
    return nullptr;
}
}

TEST(FormPropertyRows, ItemsRowTakesTheEditedListOnlyOnOK)
{
    REQUIRE_DISPLAY();
    Inspector inspector;
    wxArrayString items;
    // Three fields parted by "|"; the first one fills column 0 of the dialog's list.
    items.Add("One|1|No");
    items.Add("Two|2|Yes");
    auto* row = new wxComboboxItemsProperty("Items", wxPG_LABEL, items);
    inspector.Append(row);
    inspector.manager->Bind(wxEVT_PG_CHANGED, [&](wxPropertyGridEvent&) { ++inspector.changes; });
    // The text is locked by the row's editor, as Click checks, and not by the read-only flag.
    EXPECT_FALSE(row->HasFlag(wxPG_PROP_READONLY));

    // The dialog opens with the row's items; Cancel keeps them whatever was done.
    wxTEST_DIALOG(inspector.Click(row), AnswerDialog<CComboBoxItemsDlg>(wxID_CANCEL, [](CComboBoxItemsDlg* dialog) {
        EXPECT_EQ(dialog->GetId(), 10126);
        EXPECT_EQ(dialog->GetTitle(), "ComboBox Items");
        ASSERT_EQ(dialog->m_pList->GetItemCount(), 2);
        EXPECT_EQ(dialog->m_pList->GetItemText(1, 0), "Two");
        // The list belongs to the dialog, so emptying it must not reach the row before OK.
        dialog->m_pList->DeleteAllItems();
    }));
    EXPECT_EQ(row->GetValue().GetArrayString(), items);
    EXPECT_EQ(inspector.changes, 0);

    // OK: the rows become the value, a field holding "|" escaped.
    wxTEST_DIALOG(inspector.Click(row), AnswerDialog<CComboBoxItemsDlg>(wxID_OK, [](CComboBoxItemsDlg* dialog) {
        // Once the first row is gone, "Two" moves up to index 0 and is the one renamed.
        dialog->m_pList->DeleteItem(0);
        dialog->m_pList->SetItem(0, 0, "A|B");
    }));
    wxArrayString expected;
    // Only the typed "|" gets a backslash; the ones between the fields stay bare, so the value can
    // be split again.
    expected.Add("A\\|B|2|Yes");
    EXPECT_EQ(row->GetValue().GetArrayString(), expected);
    // Two edits in the dialog make one change event, sent for the OK; the Cancel before added
    // none.
    EXPECT_EQ(inspector.changes, 1);
}

TEST(FormPropertyRows, EditBoxAndTextAreaSettingsGoThroughTheValidationDialog)
{
    REQUIRE_DISPLAY();
    for (const bool isEditbox : {true, false})
    {
        SCOPED_TRACE(isEditbox ? "edit box" : "text area");
        Inspector inspector;
        inspector.manager->Bind(wxEVT_PG_CHANGED, [&](wxPropertyGridEvent&) { ++inspector.changes; });
        // Both branches are cast to the base class because the conditional operator needs one
        // common type.
        CZelvanObject* object = isEditbox ? static_cast<CZelvanObject*>(new CWebEditbox)
                                          : static_cast<CZelvanObject*>(new CWebTextArea);
        inspector.doc.Add(inspector.item, object);
        // A second object on the page, for the edited field to be matched against.
        auto* other = new CWebTextArea;
        inspector.doc.Add(inspector.item, other);

        // Settings in the object, read through whichever kind it is.
        auto set = [&](auto* field) {
            field->validationMode = 1;
            field->dataType = 2;
            field->errorText = "Wrong";
            field->required = true;
            field->minimumLength = "2";
            field->maximumLength = "9";
            field->matchObjectId = other->ObjectID;
            field->matchErrorText = "Differs";
            field->allowOther = true;
            field->otherCharacters = "-_";
            field->numberCompare1 = 2;
            field->numberCompare2 = 1;
            field->numberValue1 = "0";
            field->numberValue2 = "100";
            field->customExpression = "/^x$/";
            field->ajaxUrl = "check.php";
            field->bubbleStyle.m_offsetX = 7;
        };
        // The generic lambda reads fields that belong to the concrete classes, so the object is
        // cast back to its own kind first.
        if (isEditbox)
            set(static_cast<CWebEditbox*>(object));
        else
            set(static_cast<CWebTextArea*>(object));
        // The tool id goes with the class: 16005 for the edit box, 16006 for the text area. The
        // last test shows that a mismatch opens nothing.
        wxValidateProperty* row = inspector.AppendValidation(object, isEditbox ? 16005 : 16006);
        EXPECT_EQ(row->GetValueAsString(), "(Collection)");

        auto seen = [&](CValidateDlg* dialog) {
            EXPECT_EQ(dialog->GetId(), 10598);
            EXPECT_EQ(dialog->GetTitle(), "Validation Properties");
            EXPECT_EQ(dialog->isEditbox, isEditbox);
            EXPECT_EQ(dialog->page, &inspector.item->Page);
            EXPECT_EQ(dialog->document, &inspector.doc);
            // The controls are found by id and compared with the values set above: list 10609
            // shows numberCompare1, which is 2, and text 10615 shows numberValue2, which is "100".
            EXPECT_EQ(List(dialog, 10609)->GetSelection(), 2);
            EXPECT_EQ(Text(dialog, 10615)->GetValue(), "100");
            EXPECT_EQ(Text(dialog, 10630)->GetValue(), "/^x$/");
            EXPECT_EQ(Text(dialog, 10627)->GetValue(), "check.php");
            EXPECT_EQ(dialog->bubbleStyle.m_offsetX, 7);
            // The other object stands at index 2. Index 0 means no match, which OK stores as -1
            // further down.
            EXPECT_EQ(dialog->m_pMatch->GetSelection(), 2);
        };
        wxTEST_DIALOG(inspector.Click(row), AnswerDialog<CValidateDlg>(wxID_CANCEL, [&](CValidateDlg* dialog) {
            seen(dialog);
            Text(dialog, 11179)->ChangeValue("Changed");
        }));
        // The three arguments are what the dialog edits below; everything else tested here has to
        // survive both Cancel and OK, so a field lost on the way through the dialog shows up.
        auto check = [&](auto* field, const wxString& error, int match, const wxString& url) {
            EXPECT_EQ(field->errorText, error);
            EXPECT_EQ(field->matchObjectId, match);
            EXPECT_EQ(field->ajaxUrl, url);
            EXPECT_EQ(field->validationMode, 1);
            EXPECT_EQ(field->minimumLength, "2");
            EXPECT_EQ(field->numberValue1, "0");
            EXPECT_EQ(field->numberCompare2, 1);
            EXPECT_EQ(field->matchErrorText, "Differs");
            EXPECT_TRUE(field->allowOther);
            EXPECT_EQ(field->otherCharacters, "-_");
            EXPECT_EQ(field->customExpression, "/^x$/");
            EXPECT_EQ(field->bubbleStyle.m_offsetX, 7);
        };
        if (isEditbox)
            check(static_cast<CWebEditbox*>(object), "Wrong", other->ObjectID, "check.php");
        else
            check(static_cast<CWebTextArea*>(object), "Wrong", other->ObjectID, "check.php");
        EXPECT_EQ(inspector.changes, 0);

        wxTEST_DIALOG(inspector.Click(row), AnswerDialog<CValidateDlg>(wxID_OK, [&](CValidateDlg* dialog) {
            // The same checks on the second opening show that the dialog is filled from the object
            // again and not from the cancelled edits.
            seen(dialog);
            Text(dialog, 11179)->ChangeValue("Changed");
            Text(dialog, 10627)->ChangeValue("other.php");
            // Goes through PickChoice so that the dialog also gets the selection event;
            // SetSelection alone sends none.
            PickChoice(dialog->m_pMatch, 0);
        }));
        if (isEditbox)
            check(static_cast<CWebEditbox*>(object), "Changed", -1, "other.php");
        else
            check(static_cast<CWebTextArea*>(object), "Changed", -1, "other.php");
        EXPECT_EQ(inspector.changes, 1);
    }
}

TEST(FormPropertyRows, CheckBoxesAndRadioButtonsShareTheCheckBoxDialog)
{
    REQUIRE_DISPLAY();
    // Both kinds use tool id 16007 and open the same dialog class.
    for (const int kind : {CWebButton::KindCheckbox, CWebButton::KindRadioButton})
    {
        SCOPED_TRACE(kind);
        Inspector inspector;
        auto* button = new CWebButton(wxRect(0, 0, 20, 20), kind);
        inspector.doc.Add(inspector.item, button);
        button->errorText = "Tick it";
        button->validationMode = 1;
        wxValidateProperty* row = inspector.AppendValidation(button, 16007);

        wxTEST_DIALOG(inspector.Click(row), AnswerDialog<CValidateCheckboxDlg>(wxID_CANCEL, [](CValidateCheckboxDlg* d) {
            EXPECT_EQ(d->GetId(), 10601);
            EXPECT_EQ(d->GetTitle(), "Validate");
            EXPECT_EQ(d->m_pErrorText->GetValue(), "Tick it");
            d->m_pErrorText->ChangeValue("Lost");
            Check(d, "&Selection required")->SetValue(true);
            d->bubbleStyle.m_position = 1;   // as the bubble settings would
        }));
        EXPECT_EQ(button->errorText, "Tick it");
        // The cancelled dialog had changed a text, a check box and the bubble style, and none of
        // the three may reach the button.
        EXPECT_FALSE(button->required);
        EXPECT_EQ(button->bubbleStyle.m_position, 0);

        wxTEST_DIALOG(inspector.Click(row), AnswerDialog<CValidateCheckboxDlg>(wxID_OK, [](CValidateCheckboxDlg* d) {
            d->m_pErrorText->ChangeValue("Kept");
            Check(d, "&Selection required")->SetValue(true);
            // The chosen index is stored as the validation mode, so the 1 set above becomes 2.
            PickChoice(List(d, 12293), 2);
            d->bubbleStyle.m_position = 2;
        }));
        EXPECT_EQ(button->errorText, "Kept");
        EXPECT_TRUE(button->required);
        EXPECT_EQ(button->validationMode, 2);
        EXPECT_EQ(button->bubbleStyle.m_position, 2);
    }
}

TEST(FormPropertyRows, ComboBoxValidationCopiesEveryFieldBackOnOK)
{
    REQUIRE_DISPLAY();
    Inspector inspector;
    auto* combobox = new CWebCombobox;
    inspector.doc.Add(inspector.item, combobox);
    // Starts as true so that OK is seen to clear one flag while it sets the other,
    // disallowFirstChoice.
    combobox->required = true;
    wxValidateProperty* row = inspector.AppendValidation(combobox, 16009);

    wxTEST_DIALOG(inspector.Click(row), AnswerDialog<CValidateComboboxDlg>(wxID_CANCEL, [](CValidateComboboxDlg* d) {
        EXPECT_EQ(d->GetId(), 10631);
        EXPECT_EQ(d->GetTitle(), "Validate");
        EXPECT_TRUE(Check(d, "&Selection required")->GetValue());
        Check(d, "&Disallow first choice")->SetValue(true);
    }));
    EXPECT_FALSE(combobox->disallowFirstChoice);

    wxTEST_DIALOG(inspector.Click(row), AnswerDialog<CValidateComboboxDlg>(wxID_OK, [](CValidateComboboxDlg* d) {
        Check(d, "&Selection required")->SetValue(false);
        Check(d, "&Disallow first choice")->SetValue(true);
        d->m_pErrorText->ChangeValue("Pick one");
        PickChoice(List(d, 12293), 1);
        d->bubbleStyle.m_fontFamily = "Verdana";
    }));
    EXPECT_FALSE(combobox->required);
    EXPECT_TRUE(combobox->disallowFirstChoice);
    EXPECT_EQ(combobox->errorText, "Pick one");
    EXPECT_EQ(combobox->validationMode, 1);
    EXPECT_EQ(combobox->bubbleStyle.m_fontFamily, "Verdana");
}

TEST(FormPropertyRows, FileUploadValidationCopiesEveryFieldBackOnOK)
{
    REQUIRE_DISPLAY();
    Inspector inspector;
    auto* upload = new CWebFileUpload;
    inspector.doc.Add(inspector.item, upload);
    upload->allowedExtensions.Add("png");
    upload->allowedExtensions.Add("GIF");
    wxValidateProperty* row = inspector.AppendValidation(upload, 16032);

    wxTEST_DIALOG(inspector.Click(row), AnswerDialog<CValidateFileUploadDlg>(wxID_CANCEL, [](CValidateFileUploadDlg* d) {
        EXPECT_EQ(d->GetId(), 10650);
        EXPECT_EQ(d->GetTitle(), "Validate");
        EXPECT_EQ(d->m_pExtensions->GetCount(), 2u);
        // Button 11152 removes the selected extension, so a selection has to come first.
        d->m_pExtensions->SetSelection(0);
        ClickButton(d, 11152);
    }));
    // Asserted before the indexing below, which needs the entry to exist. The object still has
    // both extensions in the order they were added.
    ASSERT_EQ(upload->allowedExtensions.GetCount(), 2u);
    EXPECT_EQ(upload->allowedExtensions[0], "png");

    wxTEST_DIALOG(inspector.Click(row), AnswerDialog<CValidateFileUploadDlg>(wxID_OK, [](CValidateFileUploadDlg* d) {
        d->m_pExtensions->SetSelection(0);
        ClickButton(d, 11152);
        Check(d, "Data required (the user must specify a filename)")->SetValue(true);
        d->m_pErrorText->ChangeValue("Pictures only");
        PickChoice(List(d, 12293), 1);
        d->bubbleStyle.m_effect = 2;
    }));
    // The dialog lists the extensions in another order than the object: "png" was added first, yet
    // removing entry 0 takes out "GIF" and leaves "png".
    wxArrayString left;
    left.Add("png");
    EXPECT_EQ(upload->allowedExtensions, left);
    EXPECT_TRUE(upload->required);
    EXPECT_EQ(upload->errorText, "Pictures only");
    EXPECT_EQ(upload->validationMode, 1);
    EXPECT_EQ(upload->bubbleStyle.m_effect, 2);
}

TEST(FormPropertyRows, ValidationRowIgnoresItsButtonWithoutAMatchingObject)
{
    REQUIRE_DISPLAY();
    Inspector inspector;
    inspector.manager->Bind(wxEVT_PG_CHANGED, [&](wxPropertyGridEvent&) { ++inspector.changes; });
    auto* editbox = new CWebEditbox;
    inspector.doc.Add(inspector.item, editbox);

    // No object, a tool id outside the table, and an id of another kind than
    // the object: no dialog opens (the test fails on any unexpected dialog).
    inspector.Click(inspector.AppendValidation(nullptr, 16005));
    inspector.Click(inspector.AppendValidation(editbox, 16003));
    inspector.Click(inspector.AppendValidation(editbox, 16032));
    // Click has also checked that the button was enabled each time, so these rows look like
    // working ones and simply do nothing when pressed.
    EXPECT_EQ(inspector.changes, 0);
}
