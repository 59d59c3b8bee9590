/*
 * Stores and reads link values as encoded string properties of single runs. Set encodes a value
 * and Get decodes it, so callers deal with plain text at both ends; the four named getters are Get
 * with a fixed key. SetOnRange first splits runs at the ends of a range and then calls Set on the
 * text runs inside.
 */
#include "html/RichTextLinkProperties.h"

#include <wx/richtext/richtextbuffer.h>

namespace
{
// The toolkit's XML writer puts property values into attributes as they are:
// a control character makes the file unreadable and line feeds and tabs come
// back as blanks. Such characters, and the percent sign itself, are kept as
// "%XX" so that every value reads back as it was written.
wxString RichLinkEncode(const wxString& value)
{
    wxString result;
    for (wxUniChar c : value)
    {
        // A tab becomes "%09" and the percent sign "%25": two digits each time, which
        // RichLinkDecode counts on.
        if (c == '%' || c.GetValue() < 0x20)
            result += wxString::Format("%%%02X", static_cast<unsigned>(c.GetValue()));
        else
            result += c;
    }
    return result;
}

// Accepts upper-case digits only, as RichLinkEncode writes them; -1 marks anything else.
int RichLinkHexDigit(wxUniChar c)
{
    const auto v = c.GetValue();
    if (v >= '0' && v <= '9')
        return static_cast<int>(v - '0');
    if (v >= 'A' && v <= 'F')
        return static_cast<int>(v - 'A' + 10);
    return -1;
}

wxString RichLinkDecode(const wxString& stored)
{
    wxString result;
    const size_t length = stored.length();
    for (size_t i = 0; i < length; ++i)
    {
        // A percent sign without two such digits behind it stays as it is. The text is read once,
        // so "%2541" gives "%41" and is not decoded again.
        if (stored[i] == '%' && i + 2 < length)
        {
            const int high = RichLinkHexDigit(stored[i + 1]);
            const int low = RichLinkHexDigit(stored[i + 2]);
            if (high >= 0 && low >= 0)
            {
                result += wxUniChar(static_cast<unsigned>(high * 16 + low));
                i += 2;
                continue;
            }
        }
        result += stored[i];
    }
    return result;
}
}  // namespace

const char* const CRichTextLinkProperties::TargetName = "target";
const char* const CRichTextLinkProperties::TitleName = "title";
const char* const CRichTextLinkProperties::ClassName = "class";
const char* const CRichTextLinkProperties::HtmlName = "html";

wxString CRichTextLinkProperties::Get(const wxRichTextObject& run, const wxString& name)
{
    const wxRichTextProperties& properties = run.GetProperties();
    // A missing property and an empty value look the same to callers.
    if (!properties.HasProperty(name))
        return wxString();
    return RichLinkDecode(properties.GetPropertyString(name));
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
        properties.SetProperty(name, RichLinkEncode(value));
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
        // For a range 5 to 9 the cuts lie before 5 and before 10. The list of children is read
        // afterwards, since a split puts a new run into it.
        if (paragraph->GetRange().Contains(range.GetStart()))
            paragraph->SplitAt(range.GetStart(), &previous);
        if (paragraph->GetRange().Contains(range.GetEnd() + 1))
            paragraph->SplitAt(range.GetEnd() + 1, &previous);
        for (wxRichTextObject* run : paragraph->GetChildren())
        {
            const wxRichTextRange& runRange = run->GetRange();
            // Pictures and empty runs are left as they are. Thanks to the cuts a text run lies
            // either wholly inside the range or wholly outside.
            if (run->IsKindOf(wxCLASSINFO(wxRichTextPlainText)) && runRange.GetStart() >= range.GetStart() &&
                runRange.GetEnd() <= range.GetEnd() && runRange.GetLength() > 0)
                Set(*run, name, value);
        }
    }
}
