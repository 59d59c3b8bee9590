#pragma once

#include <wx/image.h>

#include "objects/forms/WebFormField.h"

// Check box, radio button or push button of a form, told apart by its kind.
// Holds the validation settings of check boxes and radio buttons; the look
// fields are those every form field has (the value is a push button's
// caption).
class CWebButton : public CWebFormField
{
public:
    enum
    {
        KindCheckbox = 0,
        KindRadioButton = 1,
        KindPushButton = 2
    };

    // Push-button types (the state field of a push button).
    enum
    {
        TypeNormal = 0,
        TypeSubmit = 1,
        TypeReset = 2
    };

    // The box of a check box or radio button: the size browsers give them,
    // as no size is published for them.
    static constexpr int ChoiceSize = 13;

    // A push button; every field comes from a record read afterwards.
    CWebButton();
    // A check box or radio button ("on", unchecked) or a submit button.
    CWebButton(const wxRect& rect, int kind);
    ~CWebButton() override;

    void Initialize();

    // The fixed colours a new push button starts with; a button whose
    // background is the face colour is drawn as the desktop draws a button.
    static wxColour ButtonFaceColour();
    static wxColour ButtonTextColour();

    // --- Page-object contract ---------------------------------------------

    wxString GetName() override;
    int GetImageIndex() override;
    void Draw(wxDC* dc) override;
    // Check boxes and radio buttons are at least 20 by 20.
    void MoveTo(wxRect const& rect, CZelvanView* view) override;
    CZelvanObject* Clone(CZelvanDoc* document, CZelvanPageItem* item) override;
    bool Serialize(wxSerialize& archive) override;
    // The inspector's rows for the kind.
    void PopulatePropertyGrid(wxPropertyGridPage* page) override;

    // The input element, kind and state clamped into 0 to 2.
    wxString GetHTMLCode(bool innerOnly) override;
    wxString GetCSS() override;
    wxString GetValidateHTML() override;
    wxString GetDocumentReadyScript() override;

    // Fields of its own (the validation settings and the look are in the
    // bases).
    wxString reservedText;  // stored and copied only
    int state;              // check box, radio button: 1 checked; push button: its type
    int kind;

protected:
    void ApplyOwnRow(const wxString& name, const wxVariant& value) override;
    // A check box or radio button has none of the look rows.
    void PropertyGridCleanup(wxPropertyGrid* grid) override;

private:
    void DrawChoice(wxDC* dc, const wxRect& rect);
    void DrawPushButton(wxDC* dc, wxRect rect);

    wxDECLARE_DYNAMIC_CLASS(CWebButton);
};
