#pragma once

#include <wx/string.h>

class wxRichTextObject;
class wxRichTextParagraphLayoutBox;
class wxRichTextRange;

// The link target, link title, link CSS class and HTML text of a rich-text
// run. The toolkit's text attributes have no room for them, so they are kept
// in the run's own properties: the toolkit copies those when it splits a run,
// merges two runs only when their properties are equal, and writes and reads
// them with the run in its XML format. An empty value is never stored; the
// percent sign and control characters are stored as "%XX", so that the XML
// format keeps every value as it was.
class CRichTextLinkProperties
{
public:
    static const char* const TargetName;  // "target"
    static const char* const TitleName;   // "title"
    static const char* const ClassName;   // "class"
    static const char* const HtmlName;    // "html"

    static wxString GetTarget(const wxRichTextObject& run);
    static wxString GetTitle(const wxRichTextObject& run);
    static wxString GetClass(const wxRichTextObject& run);
    static wxString GetHtml(const wxRichTextObject& run);

    // Sets one value on the run; an empty value removes it.
    static void Set(wxRichTextObject& run, const wxString& name, const wxString& value);
    static wxString Get(const wxRichTextObject& run, const wxString& name);

    // Sets one value on the characters of range (inclusive, buffer
    // positions) in every paragraph of the box: text runs that reach over
    // the range's ends are split first, so characters outside keep theirs.
    static void SetOnRange(wxRichTextParagraphLayoutBox& box, const wxRichTextRange& range,
                           const wxString& name, const wxString& value);
};
