#pragma once

#include <wx/image.h>

#include "document/ZelvanObject.h"
#include "objects/forms/FieldValidation.h"
#include "objects/forms/FormFieldLook.h"

class wxPropertyGrid;

// Check box, radio button or push button of a form, told apart by its kind.
// Holds the validation settings of check boxes and radio buttons; the look
// fields are those every form field has (the value is a push button's
// caption).
class CWebButton : public CZelvanObject, public CFieldValidation, public CFormFieldLook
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
    int GetAssetCount() override;
    // The background image, whatever the index.
    wxString GetAssetFileName(int index) override;
    void SetAssetFileName(int index, wxString& file) override;
    void Draw(wxDC* dc) override;
    // Check boxes and radio buttons are at least 20 by 20.
    void MoveTo(wxRect const& rect, CZelvanView* view) override;
    void OnEditProperties() override;
    CZelvanObject* Clone(CZelvanDoc* document, CZelvanPageItem* item) override;
    bool Serialize(wxSerialize& archive) override;
    // The inspector's rows for the kind; changing one writes it into the
    // object.
    void PopulatePropertyGrid(wxPropertyGridPage* page) override;
    bool ApplyValue(wxPGProperty* property) override;
    void SerializeFileContents(wxSerialize& archive) override;
    bool CopyObjectSpecificFiles(wxString& outputFolder, bool onlyModified) override;
    void FreeMemory() override;

    // The element positions itself: no wrapping div.
    bool UseDIV() override;
    // The input element, kind and state clamped into 0 to 2.
    wxString GetHTMLCode(bool innerOnly) override;
    wxString GetCSS() override;
    wxString GetValidateHTML() override;
    bool UseRealTimeValidation() override;
    wxString GetDocumentReadyScript() override;
    void IncludeResource(wxArrayString& resources) override;

    // Fields of its own (the validation settings and the look are in the
    // bases).
    wxString reservedText;  // stored and copied only
    int state;              // check box, radio button: 1 checked; push button: its type
    int kind;

private:
    // Hides the background rows the fill does not use and greys the look
    // rows while a text style gives the look.
    void PropertyGridCleanup(wxPropertyGrid* grid);

    void DrawChoice(wxDC* dc, const wxRect& rect);
    void DrawPushButton(wxDC* dc, wxRect rect);

    wxDECLARE_DYNAMIC_CLASS(CWebButton);
};
