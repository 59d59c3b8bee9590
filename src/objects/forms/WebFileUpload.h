#pragma once

#include <wx/arrstr.h>

#include "objects/forms/WebFormField.h"

// File-selection field of a form: a text box with a browse button on the
// canvas, a file input in the published page, checked by the required flag
// and a list of allowed extensions.
class CWebFileUpload : public CWebFormField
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
    void Draw(wxDC* dc) override;
    // Never smaller than the browse button.
    void MoveTo(wxRect const& rect, CZelvanView* view) override;
    CZelvanObject* Clone(CZelvanDoc* document, CZelvanPageItem* item) override;
    bool Serialize(wxSerialize& archive) override;
    // The inspector's rows.
    void PopulatePropertyGrid(wxPropertyGridPage* page) override;
    // The background image only: the field has no events.
    bool CopyObjectSpecificFiles(wxString& outputFolder, bool onlyModified) override;
    // No border while the border style is "Default": the CSS writes none.
    int GetBorderWidth() override;
    // The file input element.
    wxString GetHTMLCode(bool innerOnly) override;
    // Empty while a named style gives the look.
    wxString GetCSS() override;

    // Validation: the classic lines of the form's check function (mode 0)
    // and the real-time plug-in call (mode 1).
    wxString GetValidateHTML() override;
    wxString GetDocumentReadyScript() override;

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

protected:
    void ApplyOwnRow(const wxString& name, const wxVariant& value) override;
    // The field has no shadow rows: a row it did not take is not applied.
    bool ApplyShadowRow(wxPGProperty* property) override;

private:
    wxDECLARE_DYNAMIC_CLASS(CWebFileUpload);
};
