#pragma once

#include "document/ZelvanObject.h"
#include "objects/forms/FieldValidation.h"
#include "objects/forms/FormFieldLook.h"
#include "objects/forms/TextValidation.h"

class wxPropertyGrid;

class CWebEditbox;

// Multi-line form input, published as a textarea element. Its look and
// validation settings are those of the edit box, and its checks are the
// edit box's for those settings.
class CWebTextArea : public CZelvanObject,
                     public CFormFieldLook,
                     public CFieldValidation,
                     public CTextValidation
{
public:
    CWebTextArea();
    explicit CWebTextArea(const wxRect& rect);
    ~CWebTextArea() override;

    // Sets every default of the fields below and the text area's own base
    // defaults.
    void CommonConstruct();

    // --- Page-object contract ---------------------------------------------

    wxString GetName() override;
    int GetImageIndex() override;
    int GetAssetCount() override;
    // The background image, whatever the index.
    wxString GetAssetFileName(int index) override;
    void SetAssetFileName(int index, wxString& file) override;
    void Draw(wxDC* dc) override;
    void OnEditProperties() override;
    CZelvanObject* Clone(CZelvanDoc* document, CZelvanPageItem* item) override;
    bool Serialize(wxSerialize& archive) override;
    // The inspector's rows; changing one writes it into the object.
    void PopulatePropertyGrid(wxPropertyGridPage* page) override;
    bool ApplyValue(wxPGProperty* property) override;
    void SerializeFileContents(wxSerialize& archive) override;
    bool CopyObjectSpecificFiles(wxString& outputFolder, bool onlyModified) override;
    void FreeMemory() override;
    // The element positions itself: no wrapping div.
    bool UseDIV() override;
    // The textarea element with the value as its text.
    wxString GetHTMLCode(bool innerOnly) override;
    // Empty while a named style gives the look.
    wxString GetCSS() override;

    // Validation, as an edit box with these settings checks.
    wxString GetValidateHTML() override;
    bool UseRealTimeValidation() override;
    wxString GetDocumentReadyScript() override;
    void IncludeResource(wxArrayString& resources) override;

    // Fields, in declared order (the look and validation settings are in the
    // bases).
    int rows;                       // the rows attribute
    int columns;                    // the cols attribute
    bool readOnly;

private:
    // Hides the background rows the fill does not use and greys the look
    // rows while a text style gives the look.
    void PropertyGridCleanup(wxPropertyGrid* grid);

    // An edit box named and placed as this text area, holding its
    // validation settings.
    void FillCheckingEditbox(CWebEditbox& editbox) const;

    wxDECLARE_DYNAMIC_CLASS(CWebTextArea);
};
