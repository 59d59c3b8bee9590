#pragma once

#include <wx/richtext/richtextbuffer.h>

#include "document/ZelvanObject.h"

class wxRichTextStyleSheet;

// The rich-text page object.
class CWebText : public CZelvanObject
{
public:
    CWebText();
    explicit CWebText(const wxRect& rect);

    // Attaches the sheet to the text and gives every run that names one of
    // the sheet's character styles that style's attributes again; linked
    // runs keep their link and stay blue and underlined.
    void UpdateStyleSheet(wxRichTextStyleSheet* sheet);

    // Takes the text edited in place.
    void OnEditClose(wxRichTextBuffer& buffer) override;
    void OnOpen(CZelvanView* view) override;

    wxRichTextBuffer m_buffer;         // the text

private:
    wxDECLARE_DYNAMIC_CLASS(CWebText);
};
