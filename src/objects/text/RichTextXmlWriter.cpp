#include "objects/text/RichTextXmlWriter.h"

#include <wx/mstream.h>
#include <wx/richtext/richtextbuffer.h>
#include <wx/richtext/richtextxml.h>
#include <wx/variant.h>

#include <string>

namespace
{
const char HexDigits[] = "0123456789ABCDEF";

void AppendNumber(std::string& out, long value)
{
    char digits[24];
    char* end = digits + sizeof digits;
    char* at = end;
    unsigned long magnitude = value < 0 ? 0UL - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
    do
    {
        *--at = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude);
    if (value < 0)
        *--at = '-';
    out.append(at, static_cast<size_t>(end - at));
}

void AppendIndentation(std::string& out, int indent)
{
    out += '\n';
    out.append(static_cast<size_t>(2 * indent), ' ');
}

// " name=\"value\"" for a number.
void AppendNumberAttribute(std::string& out, const char* name, long value)
{
    out += ' ';
    out += name;
    out += "=\"";
    AppendNumber(out, value);
    out += '"';
}

void AppendColourAttribute(std::string& out, const char* name, const wxColour& colour)
{
    out += ' ';
    out += name;
    out += "=\"#";
    for (unsigned char part : {colour.Red(), colour.Green(), colour.Blue()})
    {
        out += HexDigits[part >> 4];
        out += HexDigits[part & 15];
    }
    out += '"';
}

// Text the handler writes as it stands: only plain ASCII is taken, so that
// its conversion to UTF-8 is the text itself.
bool AppendPlain(std::string& out, const wxString& text)
{
    for (wxString::const_iterator i = text.begin(); i != text.end(); ++i)
    {
        const wxUint32 c = static_cast<wxUint32>((*i).GetValue());
        if (c < 32 || c > 127)
            return false;
        out += static_cast<char>(c);
    }
    return true;
}

// The handler's entities: the four markup characters by name, every
// character above 127 by number. A control character (which the handler
// would pass as it is, or cut the output at) is left to the handler.
bool AppendEscaped(std::string& out, const wchar_t* text, size_t length)
{
    for (size_t i = 0; i < length; ++i)
    {
        const wxUint32 c = static_cast<wxUint32>(text[i]);
        switch (c)
        {
        case '<': out += "&lt;"; continue;
        case '>': out += "&gt;"; continue;
        case '&': out += "&amp;"; continue;
        case '"': out += "&quot;"; continue;
        default: break;
        }
        if (c < 32)
            return false;
        if (c > 127)
        {
            out += "&#";
            AppendNumber(out, static_cast<long>(c));
            out += ';';
        }
        else
            out += static_cast<char>(c);
    }
    return true;
}

bool AppendEscapedAttribute(std::string& out, const char* name, const wxString& value)
{
    out += ' ';
    out += name;
    out += "=\"";
    if (!AppendEscaped(out, value.wx_str(), value.length()))
        return false;
    out += '"';
    return true;
}

void AppendDimension(std::string& out, const char* root, const char* side, const wxTextAttrDimension& dimension)
{
    if (!dimension.IsValid())
        return;
    out += ' ';
    out += root;
    out += side;
    out += "=\"";
    AppendNumber(out, dimension.GetValue());
    out += ',';
    AppendNumber(out, static_cast<int>(dimension.GetFlags()));
    out += '"';
}

void AppendDimensions(std::string& out, const char* root, const wxTextAttrDimensions& dimensions)
{
    AppendDimension(out, root, "-left", dimensions.GetLeft());
    AppendDimension(out, root, "-right", dimensions.GetRight());
    AppendDimension(out, root, "-top", dimensions.GetTop());
    AppendDimension(out, root, "-bottom", dimensions.GetBottom());
}

bool AnyDimension(const wxTextAttrDimensions& dimensions)
{
    return dimensions.GetLeft().IsValid() || dimensions.GetRight().IsValid() || dimensions.GetTop().IsValid() ||
           dimensions.GetBottom().IsValid();
}

bool AnyBorder(const wxTextAttrBorders& borders)
{
    for (const wxTextAttrBorder* side : {&borders.GetLeft(), &borders.GetRight(), &borders.GetTop(), &borders.GetBottom()})
    {
        if (side->HasStyle() || side->HasColour() || side->HasWidth())
            return true;
    }
    return false;
}

// The attributes of an object as the handler lists them.
bool AppendStyle(std::string& out, const wxRichTextAttr& attr, bool isPara)
{
    const wxTextBoxAttr& box = attr.GetTextBoxAttr();
    // Boxes, borders and positions are left to the handler.
    if (box.GetFlags() != 0 || AnyDimension(box.GetPosition()) || AnyBorder(box.GetBorder()) ||
        AnyBorder(box.GetOutline()) || box.GetWidth().IsValid() || box.GetHeight().IsValid() ||
        box.GetMinSize().GetWidth().IsValid() || box.GetMinSize().GetHeight().IsValid() ||
        box.GetMaxSize().GetWidth().IsValid() || box.GetMaxSize().GetHeight().IsValid() ||
        box.GetCornerRadius().IsValid() || !box.GetBoxStyleName().empty())
        return false;

    if (attr.HasTextColour() && attr.GetTextColour().IsOk())
        AppendColourAttribute(out, "textcolor", attr.GetTextColour());
    if (attr.HasBackgroundColour() && attr.GetBackgroundColour().IsOk())
        AppendColourAttribute(out, "bgcolor", attr.GetBackgroundColour());
    if (attr.HasFontPointSize())
        AppendNumberAttribute(out, "fontpointsize", attr.GetFontSize());
    else if (attr.HasFontPixelSize())
        AppendNumberAttribute(out, "fontpixelsize", attr.GetFontSize());
    if (attr.HasFontFamily())
        AppendNumberAttribute(out, "fontfamily", attr.GetFontFamily());
    if (attr.HasFontItalic())
        AppendNumberAttribute(out, "fontstyle", attr.GetFontStyle());
    if (attr.HasFontWeight())
        AppendNumberAttribute(out, "fontweight", attr.GetFontWeight());
    if (attr.HasFontUnderlined())
        AppendNumberAttribute(out, "fontunderlined", attr.GetFontUnderlined() ? 1 : 0);
    if (attr.HasFontFaceName() && !AppendEscapedAttribute(out, "fontface", attr.GetFontFaceName()))
        return false;
    if (attr.HasTextEffects())
    {
        AppendNumberAttribute(out, "texteffects", attr.GetTextEffects());
        AppendNumberAttribute(out, "texteffectflags", attr.GetTextEffectFlags());
    }
    if (!attr.GetCharacterStyleName().empty() &&
        !AppendEscapedAttribute(out, "characterstyle", attr.GetCharacterStyleName()))
        return false;
    if (attr.HasURL() && !AppendEscapedAttribute(out, "url", attr.GetURL()))
        return false;

    if (isPara)
    {
        if (attr.HasAlignment())
            AppendNumberAttribute(out, "alignment", attr.GetAlignment());
        if (attr.HasLeftIndent())
        {
            AppendNumberAttribute(out, "leftindent", attr.GetLeftIndent());
            AppendNumberAttribute(out, "leftsubindent", attr.GetLeftSubIndent());
        }
        if (attr.HasRightIndent())
            AppendNumberAttribute(out, "rightindent", attr.GetRightIndent());
        if (attr.HasParagraphSpacingAfter())
            AppendNumberAttribute(out, "parspacingafter", attr.GetParagraphSpacingAfter());
        if (attr.HasParagraphSpacingBefore())
            AppendNumberAttribute(out, "parspacingbefore", attr.GetParagraphSpacingBefore());
        if (attr.HasLineSpacing())
            AppendNumberAttribute(out, "linespacing", attr.GetLineSpacing());
        if (attr.HasBulletStyle())
            AppendNumberAttribute(out, "bulletstyle", attr.GetBulletStyle());
        if (attr.HasBulletNumber())
            AppendNumberAttribute(out, "bulletnumber", attr.GetBulletNumber());
        if (attr.HasBulletText())
        {
            if (!attr.GetBulletText().empty() && (attr.GetBulletStyle() & wxTEXT_ATTR_BULLET_STYLE_SYMBOL))
                AppendNumberAttribute(out, "bulletsymbol", static_cast<long>(attr.GetBulletText()[0].GetValue()));
            else if (!AppendEscapedAttribute(out, "bullettext", attr.GetBulletText()))
                return false;
            out += " bulletfont=\"";
            if (!AppendPlain(out, attr.GetBulletFont()))
                return false;
            out += '"';
        }
        if (attr.HasBulletName() && !AppendEscapedAttribute(out, "bulletname", attr.GetBulletName()))
            return false;
        if (!attr.GetParagraphStyleName().empty() &&
            !AppendEscapedAttribute(out, "parstyle", attr.GetParagraphStyleName()))
            return false;
        if (!attr.GetListStyleName().empty() && !AppendEscapedAttribute(out, "liststyle", attr.GetListStyleName()))
            return false;
        if (attr.HasTabs())
        {
            out += " tabs=\"";
            const wxArrayInt& tabs = attr.GetTabs();
            for (size_t i = 0; i < tabs.GetCount(); ++i)
            {
                if (i > 0)
                    out += ',';
                AppendNumber(out, tabs[i]);
            }
            out += '"';
        }
        if (attr.HasPageBreak())
            AppendNumberAttribute(out, "pagebreak", 1);
        if (attr.HasOutlineLevel())
            AppendNumberAttribute(out, "outlinelevel", attr.GetOutlineLevel());
    }

    AppendDimensions(out, "margin", box.GetMargins());
    AppendDimensions(out, "padding", box.GetPadding());
    return true;
}

bool AppendObjectStyle(std::string& out, const wxRichTextObject& object, bool isPara)
{
    if (!AppendStyle(out, object.GetAttributes(), isPara))
        return false;
    if (!object.IsShown())
        out += " show=\"0\"";
    return true;
}

// Properties of text or numbers; any other kind is left to the handler.
bool AppendProperties(std::string& out, const wxRichTextProperties& properties, int indent)
{
    if (properties.GetCount() == 0)
        return true;
    AppendIndentation(out, indent + 1);
    out += "<properties>";
    for (size_t i = 0; i < properties.GetCount(); ++i)
    {
        const wxVariant& property = properties[i];
        if (property.IsNull())
            continue;
        const wxString type = property.GetType();
        wxString value;
        if (type == wxS("string"))
            value = property.GetString();
        else if (type == wxS("long"))
            value = wxString::Format(wxS("%ld"), property.GetLong());
        else
            return false;
        AppendIndentation(out, indent + 2);
        out += "<property name=\"";
        if (!AppendPlain(out, property.GetName()))
            return false;
        out += "\" type=\"";
        if (!AppendPlain(out, type))
            return false;
        out += "\" value=\"";
        if (!AppendEscaped(out, value.wx_str(), value.length()))
            return false;
        out += "\"/>";
    }
    AppendIndentation(out, indent + 1);
    out += "</properties>";
    return true;
}

// A character the handler writes as a number in an element of its own.
bool IsSymbol(wxUint32 c)
{
    return c < 32 || c == 34 || !((c <= 55295) || (c >= 57344 && c <= 65533));
}

// One piece of text between symbols, in quotes when it starts or ends with
// a space.
bool AppendTextContent(std::string& out, const wchar_t* text, size_t length)
{
    const bool quoted = length > 0 && (text[0] == L' ' || text[length - 1] == L' ');
    if (quoted)
        out += '"';
    if (!AppendEscaped(out, text, length))
        return false;
    if (quoted)
        out += '"';
    return true;
}

bool AppendRun(std::string& out, const wxRichTextPlainText& run, int indent)
{
    std::string style;
    if (!AppendObjectStyle(style, run, false))
        return false;
    const wxRichTextProperties& properties = run.GetProperties();
    const bool hasProperties = properties.GetCount() > 0;
    const wxString& text = run.GetText();
    const wchar_t* chars = text.wx_str();
    const size_t length = text.length();

    if (length == 0)
    {
        AppendIndentation(out, indent);
        out += "<text";
        out += style;
        out += '>';
        if (hasProperties)
        {
            if (!AppendProperties(out, properties, indent))
                return false;
            AppendIndentation(out, indent);
        }
        out += "</text>";
        return true;
    }

    size_t last = 0;
    for (size_t i = 0; i < length; ++i)
    {
        const wxUint32 c = static_cast<wxUint32>(chars[i]);
        if (!IsSymbol(c))
            continue;
        if (i > last)
        {
            // The properties go before the text, as for the run's last
            // piece: a loader takes a run's text from after its properties
            // (the toolkit's handler writes this piece the other way round,
            // and its loader then reads it back empty).
            AppendIndentation(out, indent);
            out += "<text";
            out += style;
            out += '>';
            if (hasProperties)
            {
                if (!AppendProperties(out, properties, indent))
                    return false;
                AppendIndentation(out, indent);
            }
            if (!AppendTextContent(out, chars + last, i - last))
                return false;
            out += "</text>";
        }
        last = i + 1;
        AppendIndentation(out, indent);
        out += "<symbol";
        out += style;
        out += '>';
        AppendNumber(out, static_cast<long>(c));
        if (hasProperties)
        {
            if (!AppendProperties(out, properties, indent))
                return false;
            AppendIndentation(out, indent);
        }
        out += "</symbol>";
    }
    if (last < length)
    {
        AppendIndentation(out, indent);
        out += "<text";
        out += style;
        out += '>';
        if (hasProperties)
        {
            if (!AppendProperties(out, properties, indent))
                return false;
            AppendIndentation(out, indent);
        }
        if (!AppendTextContent(out, chars + last, length - last))
            return false;
        out += "</text>";
    }
    return true;
}

bool AppendParagraph(std::string& out, const wxRichTextParagraph& paragraph, int indent)
{
    AppendIndentation(out, indent);
    out += "<paragraph";
    if (!AppendObjectStyle(out, paragraph, true))
        return false;
    out += '>';
    if (!AppendProperties(out, paragraph.GetProperties(), indent))
        return false;
    for (const wxRichTextObject* child : paragraph.GetChildren())
    {
        if (child->GetClassInfo() != wxCLASSINFO(wxRichTextPlainText) ||
            !AppendRun(out, *static_cast<const wxRichTextPlainText*>(child), indent + 1))
            return false;
    }
    AppendIndentation(out, indent);
    out += "</paragraph>";
    return true;
}
} // namespace

bool WriteRichTextXml(const wxRichTextBuffer& buffer, std::string& out)
{
    // Built aside, so that a text left to the handler leaves out unchanged;
    // the room is kept for the next text.
    thread_local std::string xml;
    xml.clear();
    xml += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<richtext version=\"1.0.0.0\" xmlns=\"http://www.wxwidgets.org\">";
    AppendIndentation(xml, 1);
    xml += "<paragraphlayout";
    if (!AppendObjectStyle(xml, buffer, true))
        return false;
    if (buffer.GetPartialParagraph())
        xml += " partialparagraph=\"true\"";
    xml += '>';
    if (!AppendProperties(xml, buffer.GetProperties(), 1))
        return false;
    for (const wxRichTextObject* child : buffer.GetChildren())
    {
        if (child->GetClassInfo() != wxCLASSINFO(wxRichTextParagraph) ||
            !AppendParagraph(xml, *static_cast<const wxRichTextParagraph*>(child), 2))
            return false;
    }
    AppendIndentation(xml, 1);
    xml += "</paragraphlayout>\n</richtext>\n";
    out.assign(xml);
    return true;
}

void SaveRichTextXml(wxRichTextBuffer& buffer, std::string& xml)
{
    if (WriteRichTextXml(buffer, xml))
        return;
    wxMemoryOutputStream stream;
    wxRichTextXMLHandler handler;
    handler.SaveFile(&buffer, stream);
    xml.assign(static_cast<size_t>(stream.GetLength()), '\0');
    if (!xml.empty())
        stream.CopyTo(&xml[0], xml.size());
}
