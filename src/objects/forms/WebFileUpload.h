#pragma once

#include <wx/arrstr.h>

#include "document/ZelvanObject.h"
#include "objects/forms/FieldValidation.h"
#include "objects/forms/FormFieldLook.h"

class wxPropertyGrid;

// File-selection field of a form: a text box with a browse button on the
// canvas, a file input in the published page, checked by the required flag
// and a list of allowed extensions.
class CWebFileUpload : public CZelvanObject, public CFormFieldLook, public CFieldValidation
{
public:
    CWebFileUpload();
    explicit CWebFileUpload(const wxRect& rect);
    ~CWebFileUpload() override;

    // Sets every default of the fields below and the field's own base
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
    // Never smaller than the browse button.
    void MoveTo(wxRect const& rect, CZelvanView* view) override;
    void OnEditProperties() override;
    CZelvanObject* Clone(CZelvanDoc* document, CZelvanPageItem* item) override;
    bool Serialize(wxSerialize& archive) override;
    // The inspector's rows; changing one writes it into the object.
    void PopulatePropertyGrid(wxPropertyGridPage* page) override;
    bool ApplyValue(wxPGProperty* property) override;
    void SerializeFileContents(wxSerialize& archive) override;
    bool CopyObjectSpecificFiles(wxString& outputFolder, bool onlyModified) override;
    void FreeMemory() override;
    // No border while the border style is "Default": the CSS writes none.
    int GetBorderWidth() override;
    // The element positions itself: no wrapping div.
    bool UseDIV() override;
    // The file input element.
    wxString GetHTMLCode(bool innerOnly) override;
    // Empty while a named style gives the look.
    wxString GetCSS() override;

    // Validation: the classic lines of the form's check function (mode 0),
    // the real-time plug-in call (mode 1) and its files.
    wxString GetValidateHTML() override;
    bool UseRealTimeValidation() override;
    wxString GetDocumentReadyScript() override;
    void IncludeResource(wxArrayString& resources) override;

    // The browse button's size in the field's font on the device context;
    // 0 x 0 without one.
    wxSize GetButtonSize(wxDC* dc);

    // The allowed extensions as the checks use them: lower case, without a
    // leading dot, empty entries left out.
    wxArrayString GetCheckedExtensions() const;

    // Fields, in declared order (the look and validation settings are in the
    // bases).
    int reserved2;                      // stored and copied only
    int reserved1;                      // stored and copied only
    wxArrayString allowedExtensions;    // as typed, normally without the dot

private:
    // Hides the background rows the fill does not use and greys the look
    // rows while a text style gives the look.
    void PropertyGridCleanup(wxPropertyGrid* grid);

    wxDECLARE_DYNAMIC_CLASS(CWebFileUpload);
};
