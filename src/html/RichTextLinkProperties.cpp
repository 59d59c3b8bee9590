#include "html/RichTextLinkProperties.h"

#include <wx/richtext/richtextbuffer.h>

const char* const CRichTextLinkProperties::TargetName = "target";
const char* const CRichTextLinkProperties::TitleName = "title";
const char* const CRichTextLinkProperties::ClassName = "class";
const char* const CRichTextLinkProperties::HtmlName = "html";

wxString CRichTextLinkProperties::Get(const wxRichTextObject& run, const wxString& name)
{
    const wxRichTextProperties& properties = run.GetProperties();
    if (!properties.HasProperty(name))
        return wxString();
    return properties.GetPropertyString(name);
}

wxString CRichTextLinkProperties::GetTarget(const wxRichTextObject& run)
{
    return Get(run, TargetName);
}

wxString CRichTextLinkProperties::GetTitle(const wxRichTextObject& run)
{
    return Get(run, TitleName);
}

wxString CRichTextLinkProperties::GetClass(const wxRichTextObject& run)
{
    return Get(run, ClassName);
}

wxString CRichTextLinkProperties::GetHtml(const wxRichTextObject& run)
{
    return Get(run, HtmlName);
}

void CRichTextLinkProperties::Set(wxRichTextObject& run, const wxString& name, const wxString& value)
{
    wxRichTextProperties& properties = run.GetProperties();
    if (value.empty())
        properties.Remove(name);
    else
        properties.SetProperty(name, value);
}

void CRichTextLinkProperties::SetOnRange(wxRichTextParagraphLayoutBox& box, const wxRichTextRange& range,
                                         const wxString& name, const wxString& value)
{
    for (wxRichTextObject* child : box.GetChildren())
    {
        auto* paragraph = wxDynamicCast(child, wxRichTextParagraph);
        if (!paragraph || paragraph->GetRange().GetEnd() < range.GetStart() ||
            paragraph->GetRange().GetStart() > range.GetEnd())
            continue;
        // Cut the runs at both ends of the range, then mark what lies inside.
        wxRichTextObject* previous = nullptr;
        if (paragraph->GetRange().Contains(range.GetStart()))
            paragraph->SplitAt(range.GetStart(), &previous);
        if (paragraph->GetRange().Contains(range.GetEnd() + 1))
            paragraph->SplitAt(range.GetEnd() + 1, &previous);
        for (wxRichTextObject* run : paragraph->GetChildren())
        {
            const wxRichTextRange& runRange = run->GetRange();
            if (run->IsKindOf(wxCLASSINFO(wxRichTextPlainText)) && runRange.GetStart() >= range.GetStart() &&
                runRange.GetEnd() <= range.GetEnd() && runRange.GetLength() > 0)
                Set(*run, name, value);
        }
    }
}
