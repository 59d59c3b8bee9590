#include "objects/text/WebText.h"

#include <wx/richtext/richtextstyles.h>

wxIMPLEMENT_DYNAMIC_CLASS(CWebText, CZelvanObject);

CWebText::CWebText()
{
    m_buffer.SetMargins(0);
}

CWebText::CWebText(const wxRect& rect)
    : CZelvanObject(rect)
{
    m_buffer.SetMargins(0);
}

void CWebText::UpdateStyleSheet(wxRichTextStyleSheet* sheet)
{
    m_buffer.SetStyleSheet(sheet);
    if (!sheet)
        return;

    for (wxRichTextObject* child : m_buffer.GetChildren())
    {
        auto* paragraph = wxDynamicCast(child, wxRichTextParagraph);
        if (!paragraph)
            continue;
        for (wxRichTextObject* run : paragraph->GetChildren())
        {
            wxRichTextAttr& attributes = run->GetAttributes();
            const wxString styleName = attributes.GetCharacterStyleName();
            if (styleName.empty())
                continue;
            wxRichTextCharacterStyleDefinition* style = sheet->FindCharacterStyle(styleName, true);
            if (!style)
                continue;

            // The run keeps the style's name, so that the next rebuild of
            // the sheet reaches it again.
            wxRichTextAttr styled = style->GetStyleMergedWithBase(sheet);
            styled.SetCharacterStyleName(styleName);
            if (!attributes.HasURL())
            {
                attributes = styled;
                continue;
            }
            // A link keeps its address whatever the style says.
            const wxString url = attributes.GetURL();
            attributes = styled;
            attributes.SetURL(url);
            attributes.SetTextColour(*wxBLUE);
            attributes.SetFontUnderlined(true);
        }
    }
}
