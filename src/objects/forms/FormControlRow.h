#pragma once

#include <wx/string.h>

class CZelvanObject;
class CWebForm;

// One row of the form wizard's control list: the type name shown in its
// "Control" column, the label put in front of the control, and the object
// the row stands for. Whoever holds the row owns the object until the
// finish step places it (or deletes a placeholder).
class CFormControlRow
{
public:
    // The ids of the kinds a row can hold (the add menu's ids).
    enum
    {
        CheckboxId = 16007,
        RadioButtonId = 16008,
        ComboboxId = 16009,
        EditboxId = 16005,
        TextAreaId = 16006,
        FileUploadId = 16032,
        SubmitButtonId = 12122,
        ResetButtonId = 12123,
        HiddenFieldId = 12124,
        LabelId = 11039
    };

    CFormControlRow() = default;
    // A row for a new object of the kind, made as the kind's id makes it;
    // no object for an id that is no row kind.
    explicit CFormControlRow(int id, const wxString& label = wxString());

    // The kind id of a template's control keyword (any case); 0 for a word
    // that names no kind.
    static int IdOfKeyword(const wxString& keyword);
    // A new object of the kind at its fixed size (check box, radio button
    // and the push buttons with their type), or null for an unknown id.
    static CZelvanObject* CreateObject(int id);

    // The kind id of the row's object, 0 without one.
    int GetId() const { return m_id; }
    // The object takes the form's document, view and page item, so that it
    // can be measured and drawn.
    void AttachTo(const CWebForm& form);
    // Deletes the object the row holds.
    void DeleteObject();

    wxString TypeName;
    wxString Label;
    CZelvanObject* Object = nullptr;

private:
    int m_id = 0;
};
