#pragma once

#include <wx/colour.h>

#include <initializer_list>

#include "document/ZelvanObject.h"
#include "objects/forms/FieldValidation.h"
#include "objects/forms/FormFieldLook.h"

class wxPropertyGrid;
class wxVariant;

// What the edit box, text area, file upload, combo box and button have in
// common: the look and validation fields, the background image as the one
// asset, the inspector rows every field has and the pieces of their
// elements that are written alike.
class CWebFormField : public CZelvanObject, public CFormFieldLook, public CFieldValidation
{
public:
    CWebFormField() = default;
    explicit CWebFormField(const wxRect& rect);
    ~CWebFormField() override;

    int GetAssetCount() override;
    // The background image, whatever the index.
    wxString GetAssetFileName(int index) override;
    void SetAssetFileName(int index, wxString& file) override;
    // Drops the loaded background image as well.
    void FreeMemory() override;
    void OnEditProperties() override;
    // Templates carry the background image.
    void SerializeFileContents(wxSerialize& archive) override;
    // The event files and the background image.
    bool CopyObjectSpecificFiles(wxString& outputFolder, bool onlyModified) override;
    // The rows every field has, then the kind's own (ApplyOwnRow).
    bool ApplyValue(wxPGProperty* property) override;

    // The element positions itself: no wrapping div.
    bool UseDIV() override;
    bool UseRealTimeValidation() override;
    // The real-time plug-in's files, in that mode.
    void IncludeResource(wxArrayString& resources) override;

protected:
    // A changed inspector row that is the kind's own.
    virtual void ApplyOwnRow(const wxString& name, const wxVariant& value);
    // What ApplyValue gives back for a row the object did not take itself.
    virtual bool ApplyShadowRow(wxPGProperty* property);
    // Hides the background rows the fill does not use and greys the look
    // rows while a text style gives the look.
    virtual void PropertyGridCleanup(wxPropertyGrid* grid);

    // The shared rows of the "Misc" category, by name, in the order given:
    // "AccessKey", "Disabled", "Name", "TabIndex", "Title" and "Value".
    void AppendFieldRows(wxPropertyGridPage* page, std::initializer_list<const char*> names);

    // The font, the text and background colours and the background image,
    // as the fields' records keep them.
    void SerializeFontAndColors(wxSerialize& archive);
    // The border width and colour, as the fields' records keep them.
    void SerializeBorder(wxSerialize& archive);

    // Copies the look (without the loaded image), the validation settings
    // and the tab index into a clone.
    void CopyFieldTo(CWebFormField& copy) const;

    // The id attribute, then the events when asked.
    void WriteIdAttribute(wxString& html, bool events);
    // The class attribute while a named style gives the look.
    void WriteClassAttribute(wxString& html) const;
    // tabindex, readonly (when readOnly), disabled, and required when asked
    // for in HTML5 validation mode.
    void WriteStateAttributes(wxString& html, bool readOnly, bool html5Required) const;
    // accesskey and title.
    void WriteHintAttributes(wxString& html) const;
    // The HTML put inside the tag, then the tag's end.
    void CloseOpeningTag(wxString& html, bool innerOnly) const;

    // The CSS border line, black when no colour is set.
    wxString GetBorderCSS() const;
    // The rounded corners' lines; empty without a radius.
    wxString GetBorderRadiusCSS() const;
    // The text colour (fallback when none is set) and the font lines.
    wxString GetFontCSS(const wxColour& fallback, const char* familyLabel) const;

    // The real-time plug-in call: the selector, the required switch, the
    // kind's options, the bubble look and the error text.
    wxString GetValidateScript(const wxString& options) const;
};
