#pragma once

#include "objects/forms/TextValidation.h"
#include "objects/forms/WebFormField.h"

// Single-line form input: a text or password field or one of the HTML5
// input types, with the validation settings that the validation dialog
// edits.
class CWebEditbox : public CWebFormField, public CTextValidation
{
public:
    CWebEditbox();
    explicit CWebEditbox(const wxRect& rect);
    ~CWebEditbox() override;

    // Sets every default of the fields below and the edit box's own base
    // defaults.
    void CommonConstruct();

    // --- Page-object contract ---------------------------------------------

    wxString GetName() override;
    int GetImageIndex() override;
    void Draw(wxDC* dc) override;
    CZelvanObject* Clone(CZelvanDoc* document, CZelvanPageItem* item) override;
    bool Serialize(wxSerialize& archive) override;
    // The inspector's rows.
    void PopulatePropertyGrid(wxPropertyGridPage* page) override;
    // The input element.
    wxString GetHTMLCode(bool innerOnly) override;
    // Empty while a named style gives the look.
    wxString GetCSS() override;

    // Validation: the classic lines of the form's check function (mode 0)
    // and the real-time plug-in call (mode 1).
    wxString GetValidateHTML() override;
    wxString GetDocumentReadyScript() override;

    // The HTML5 validation attributes of the element (validation mode 2;
    // empty in the other modes), each with a leading blank.
    wxString GetHtml5Attributes() const;
    // The characters the Text data type admits, as the body of a regular
    // expression's character class; letters when no class is chosen.
    wxString GetCharacterClasses() const;
    // The name attribute: inputName, or the object's name while it is empty.
    wxString GetInputName() const;

    // The text the canvas shows: the value, one "*" per character for a
    // password field.
    wxString GetShownText() const;
    // The colour browsers draw an empty field's placeholder in.
    static wxColour PlaceholderColour();

    // Fields, in declared order (the look and validation settings are in the
    // bases).
    wxString placeHolder;
    bool autoComplete;              // false writes autocomplete="off"
    int reserved2;                  // stored and copied only
    wxUint8 inputType;              // 0 text, 1 password, 2 to 14 the HTML5 types
    int reserved1;                  // stored and copied only
    int maxLength;                  // 0 none
    bool readOnly;

protected:
    void ApplyOwnRow(const wxString& name, const wxVariant& value) override;

private:
    wxDECLARE_DYNAMIC_CLASS(CWebEditbox);
};
