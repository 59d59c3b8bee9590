#pragma once

#include "objects/forms/TextValidation.h"
#include "objects/forms/WebFormField.h"

class CWebEditbox;

// Multi-line form input, published as a textarea element. Its look and
// validation settings are those of the edit box, and its checks are the
// edit box's for those settings.
class CWebTextArea : public CWebFormField, public CTextValidation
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
    void Draw(wxDC* dc) override;
    CZelvanObject* Clone(CZelvanDoc* document, CZelvanPageItem* item) override;
    bool Serialize(wxSerialize& archive) override;
    // The inspector's rows.
    void PopulatePropertyGrid(wxPropertyGridPage* page) override;
    // The textarea element with the value as its text.
    wxString GetHTMLCode(bool innerOnly) override;
    // Empty while a named style gives the look.
    wxString GetCSS() override;

    // Validation, as an edit box with these settings checks.
    wxString GetValidateHTML() override;
    wxString GetDocumentReadyScript() override;

    // Fields, in declared order (the look and validation settings are in the
    // bases).
    int rows;                       // the rows attribute
    int columns;                    // the cols attribute
    bool readOnly;

    // The width of the browser's scroll bar, beside text taller than the box.
    static constexpr int BrowserScrollBar = 15;

protected:
    void ApplyOwnRow(const wxString& name, const wxVariant& value) override;

private:
    // An edit box named and placed as this text area, holding its
    // validation settings.
    void FillCheckingEditbox(CWebEditbox& editbox) const;
    // The value in the rectangle, wrapped as the browser wraps it.
    void DrawWrappedText(wxDC& dc, const wxFont& font, const wxRect& r);

    wxDECLARE_DYNAMIC_CLASS(CWebTextArea);
};
