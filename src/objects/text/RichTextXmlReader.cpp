#include "objects/text/RichTextXmlReader.h"

#include "foundation/ArchivedBounds.h"

#include <wx/intl.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/richtext/richtextbuffer.h>
#include <wx/richtext/richtextxml.h>
#include <wx/arrstr.h>
#include <wx/strconv.h>
#include <wx/xml/xml.h>

#include <expat.h>

#include <algorithm>
#include <climits>
#include <iterator>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace
{
// The toolkit's loader reads in pieces of this size; the same pieces give
// the parser's text in the same runs, so that white-only runs are dropped
// exactly as there.
constexpr size_t RichTextXmlPieceSize = 1024;

// The deepest nesting of elements read. The program's texts go seven deep
// (a property of a run of a paragraph); boxes and tables add two or three
// levels each.
constexpr int RichTextXmlMaxDepth = 40;
// Boxes inside one another: text boxes, fields, tables and their cells
// each count. The editor makes none; the toolkit lays each level out again
// several times for the one around it, so that two tables in one another
// are the most read.
constexpr int RichTextXmlMaxBoxes = 4;
// Attributes of one element: the toolkit's writer gives a box about a
// hundred at most.
constexpr int RichTextXmlMaxAttributes = 256;
// Properties of one object (the program sets five at most).
constexpr size_t RichTextXmlMaxProperties = 64;
// Cells laid out, each counted once for every table around its own (the
// toolkit lays a table's cells out again for each layout of the cell
// around it): a table of 40 by 999 cells, or fewer in tables in tables.
constexpr long RichTextXmlMaxCellLayouts = 40000;
constexpr long RichTextXmlNestedCellWeight = 5;
// Bytes that cutting runs with properties into pieces may make: each piece
// is a run of its own with a copy of every property.
constexpr size_t RichTextXmlMaxPieceBytes = 64 * 1024 * 1024;

struct RichTextXmlContext
{
    XML_Parser parser = nullptr;
    wxXmlNode* node = nullptr;       // the element being read
    wxXmlNode* lastChild = nullptr;  // its last child
    wxXmlNode* lastAsText = nullptr; // its last text child, while text may follow
    std::string pending;             // text for lastAsText not added yet
    int depth = 0;                   // elements open
    size_t events = 0;               // calls from the parser so far
    enum Stop
    {
        NotStopped,
        TooDeep,
        TooManyAttributes
    } stopped = NotStopped;          // why reading stopped at a bound
};

int RichTextXmlLine(const RichTextXmlContext& context)
{
    return static_cast<int>(XML_GetCurrentLineNumber(context.parser));
}

// Adds the text gathered for the last text node in one go.
void RichTextXmlFlush(RichTextXmlContext& context)
{
    if (context.pending.empty())
        return;
    if (context.lastAsText)
        context.lastAsText->SetContent(context.lastAsText->GetContent() +
                                       wxString::FromUTF8Unchecked(context.pending.data(), context.pending.size()));
    context.pending.clear();
}

void RichTextXmlAppend(RichTextXmlContext& context, wxXmlNode* child)
{
    context.node->InsertChildAfter(child, context.lastChild);
    context.lastChild = child;
}

bool RichTextXmlWhiteOnly(const char* text, int length)
{
    return std::all_of(text, text + length, [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; });
}

extern "C" {
static void RichTextXmlStartElement(void* data, const char* name, const char** attributes)
{
    auto& context = *static_cast<RichTextXmlContext*>(data);
    ++context.events;
    if (context.stopped)
        return;
    int attributeCount = 0;
    for (const char** a = attributes; *a; a += 2)
        ++attributeCount;
    if (context.depth >= RichTextXmlMaxDepth || attributeCount > RichTextXmlMaxAttributes)
    {
        // Stopped before the tree gets deeper than its recursive readers
        // and destructor can go.
        context.stopped = context.depth >= RichTextXmlMaxDepth ? RichTextXmlContext::TooDeep
                                                               : RichTextXmlContext::TooManyAttributes;
        XML_StopParser(context.parser, XML_FALSE);
        return;
    }
    ++context.depth;
    RichTextXmlFlush(context);
    auto* element = new wxXmlNode(wxXML_ELEMENT_NODE, wxString::FromUTF8Unchecked(name), wxEmptyString,
                                  RichTextXmlLine(context));
    // Linked in order at the end of the list (adding each walks the list).
    wxXmlAttribute* last = nullptr;
    for (const char** a = attributes; *a; a += 2)
    {
        auto* attribute = new wxXmlAttribute(wxString::FromUTF8Unchecked(a[0]), wxString::FromUTF8Unchecked(a[1]));
        if (last)
            last->SetNext(attribute);
        else
            element->SetAttributes(attribute);
        last = attribute;
    }
    context.node->InsertChildAfter(element, context.lastChild);
    context.lastAsText = nullptr;
    context.lastChild = nullptr;
    context.node = element;
}

static void RichTextXmlEndElement(void* data, const char*)
{
    auto& context = *static_cast<RichTextXmlContext*>(data);
    ++context.events;
    if (context.stopped)
        return;
    --context.depth;
    RichTextXmlFlush(context);
    context.lastChild = context.node;
    context.node = context.node->GetParent();
    context.lastAsText = nullptr;
}

static void RichTextXmlText(void* data, const char* text, int length)
{
    auto& context = *static_cast<RichTextXmlContext*>(data);
    ++context.events;
    if (context.stopped)
        return;
    if (context.lastAsText)
    {
        context.pending.append(text, static_cast<size_t>(length));
        return;
    }
    // A run that starts white only is dropped until text comes.
    if (RichTextXmlWhiteOnly(text, length))
        return;
    auto* node = new wxXmlNode(wxXML_TEXT_NODE, wxS("text"), wxString::FromUTF8Unchecked(text, length),
                               RichTextXmlLine(context));
    RichTextXmlAppend(context, node);
    context.lastAsText = node;
}

static void RichTextXmlStartCdata(void* data)
{
    auto& context = *static_cast<RichTextXmlContext*>(data);
    ++context.events;
    if (context.stopped)
        return;
    RichTextXmlFlush(context);
    auto* node = new wxXmlNode(wxXML_CDATA_SECTION_NODE, wxS("cdata"), wxS(""), RichTextXmlLine(context));
    RichTextXmlAppend(context, node);
    context.lastAsText = node;
}

static void RichTextXmlEndCdata(void* data)
{
    auto& context = *static_cast<RichTextXmlContext*>(data);
    ++context.events;
    if (context.stopped)
        return;
    RichTextXmlFlush(context);
    context.lastAsText = nullptr;
}

static void RichTextXmlComment(void* data, const char* text)
{
    auto& context = *static_cast<RichTextXmlContext*>(data);
    ++context.events;
    if (context.stopped)
        return;
    RichTextXmlFlush(context);
    RichTextXmlAppend(context, new wxXmlNode(wxXML_COMMENT_NODE, wxS("comment"), wxString::FromUTF8Unchecked(text),
                                             RichTextXmlLine(context)));
    context.lastAsText = nullptr;
}

static void RichTextXmlInstruction(void* data, const char* target, const char* text)
{
    auto& context = *static_cast<RichTextXmlContext*>(data);
    ++context.events;
    if (context.stopped)
        return;
    RichTextXmlFlush(context);
    RichTextXmlAppend(context, new wxXmlNode(wxXML_PI_NODE, wxString::FromUTF8Unchecked(target),
                                             wxString::FromUTF8Unchecked(text), RichTextXmlLine(context)));
    context.lastAsText = nullptr;
}

// Having a default handler keeps references to entities declared inside the
// document unexpanded, as the toolkit's loader has them.
static void RichTextXmlDefault(void* data, const char*, int)
{
    ++static_cast<RichTextXmlContext*>(data)->events;
}

// Single-byte encodings the parser does not know, mapped through the
// toolkit's converters.
static int RichTextXmlUnknownEncoding(void*, const XML_Char* name, XML_Encoding* info)
{
    wxCSConv conv(name);
    char single[2] = {0, 0};
    wchar_t wide[10];
    info->map[0] = 0;
    for (int i = 0; i < 255; ++i)
    {
        single[0] = static_cast<char>(i + 1);
        info->map[i + 1] = conv.MB2WC(wide, single, 2) == wxCONV_FAILED ? -1 : static_cast<int>(wide[0]);
    }
    info->data = nullptr;
    info->convert = nullptr;
    info->release = nullptr;
    return 1;
}
} // extern "C"

// Parses the bytes into a tree under a document node; null (the parser's
// message logged) when they are not XML or nest deeper than the bound.
std::unique_ptr<wxXmlNode> RichTextXmlParse(const char* bytes, size_t size)
{
    auto root = std::make_unique<wxXmlNode>(wxXML_DOCUMENT_NODE, wxEmptyString);
    RichTextXmlContext context;
    XML_Parser parser = XML_ParserCreate(nullptr);
    if (!parser)
        return nullptr;
    context.parser = parser;
    context.node = root.get();
    XML_SetUserData(parser, &context);
    XML_SetElementHandler(parser, RichTextXmlStartElement, RichTextXmlEndElement);
    XML_SetCharacterDataHandler(parser, RichTextXmlText);
    XML_SetCdataSectionHandler(parser, RichTextXmlStartCdata, RichTextXmlEndCdata);
    XML_SetCommentHandler(parser, RichTextXmlComment);
    XML_SetProcessingInstructionHandler(parser, RichTextXmlInstruction);
    XML_SetDefaultHandler(parser, RichTextXmlDefault);
    XML_SetUnknownEncodingHandler(parser, RichTextXmlUnknownEncoding, nullptr);

    bool ok = true;
    size_t offset = 0;
    bool done = false;
    int stalls = 0;
    while (!done)
    {
        size_t end = std::min(size, (offset / RichTextXmlPieceSize + 1) * RichTextXmlPieceSize);
        if (stalls > 0)
        {
            // The last piece ended inside one long piece of markup (a start
            // tag, a comment), which the parser reads again from its start
            // with each piece it is given: it gets the bytes up to the next
            // ">" at once, and at least twice as many as before when that
            // was not the end, so that it reads the markup a few times at
            // most. The pieces after it end where the 1 KB pieces do.
            const size_t least =
                stalls == 1 ? offset : std::min(size, offset + (RichTextXmlPieceSize << std::min(stalls, 30)));
            const void* close = least < size ? std::memchr(bytes + least, '>', size - least) : nullptr;
            end = close ? static_cast<size_t>(static_cast<const char*>(close) - bytes) + 1 : size;
            end = std::min(end, offset + size_t(INT_MAX));
        }
        const size_t length = end - offset;
        done = end == size && length < RichTextXmlPieceSize;
        const size_t eventsBefore = context.events;
        if (!XML_Parse(parser, bytes + offset, static_cast<int>(length), done))
        {
            if (context.stopped == RichTextXmlContext::TooDeep)
            {
                wxLogError(_("The text could not be read: its parts are nested more than %d deep."),
                           RichTextXmlMaxDepth);
                ok = false;
                break;
            }
            if (context.stopped == RichTextXmlContext::TooManyAttributes)
            {
                wxLogError(_("The text could not be read: a part of it has more than %d attributes."),
                           RichTextXmlMaxAttributes);
                ok = false;
                break;
            }
            const wxString error(XML_ErrorString(XML_GetErrorCode(parser)), *wxConvCurrent);
            wxLogError(_("XML parsing error: '%s' at line %d"), error, static_cast<int>(XML_GetCurrentLineNumber(parser)));
            ok = false;
            break;
        }
        offset += length;
        stalls = context.events == eventsBefore && length > 0 ? stalls + 1 : 0;
    }
    RichTextXmlFlush(context);
    XML_ParserFree(parser);
    if (!ok)
        return nullptr;
    return root;
}

// A whole number written plainly: an optional minus and digits. One beyond
// ten thousand million is taken as that, which every bound holds.
bool RichTextXmlWholeNumber(const wxString& text, long& value)
{
    constexpr long farthest = 10000000000L;
    size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative)
        ++i;
    if (i == text.length())
        return false;
    value = 0;
    for (; i < text.length(); ++i)
    {
        const wxUniChar c = text[i];
        if (c < '0' || c > '9')
            return false;
        value = std::min(farthest, value * 10 + static_cast<long>(c.GetValue() - '0'));
    }
    if (negative)
        value = -value;
    return true;
}

// "#RRGGBB" in the upper-case digits the toolkit's loader decodes; lower-case
// digits are raised. False for anything else.
bool RichTextXmlColour(wxString& value)
{
    if (value.length() != 7 || value[0] != '#')
        return false;
    wxString upper = value.Upper();
    for (size_t i = 1; i < 7; ++i)
    {
        const wxUniChar c = upper[i];
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F')))
            return false;
    }
    value = upper;
    return true;
}

// The range a numbered attribute of the toolkit's format is held to, and
// whether a value beyond it is taken out (a kind the toolkit enumerates)
// rather than held to the nearer end.
struct RichTextXmlRange
{
    const char* name;
    long low;
    long high;
    bool dropOutside;
};

// Indents and spacings are in tenths of a millimetre; a line spacing in
// tenths of a line.
constexpr RichTextXmlRange RichTextXmlRanges[] = {
    {"fontpointsize", 1, MaxArchivedFontSize, false},
    {"fontsize", 1, MaxArchivedFontSize, false},
    {"fontpixelsize", 1, MaxArchivedFontSize, false},
    {"fontfamily", wxFONTFAMILY_DEFAULT, wxFONTFAMILY_TELETYPE, true},
    {"fontunderlined", 0, 1, false},
    {"texteffects", 0, 0xFFFF, true},
    {"texteffectflags", 0, 0xFFFF, true},
    {"alignment", wxTEXT_ALIGNMENT_DEFAULT, wxTEXT_ALIGNMENT_JUSTIFIED, true},
    {"leftindent", -9999, 9999, false},
    {"leftsubindent", -9999, 9999, false},
    {"rightindent", -9999, 9999, false},
    {"parspacingbefore", 0, 9999, false},
    {"parspacingafter", 0, 9999, false},
    {"linespacing", 0, 100, false},
    {"bulletstyle", 0, 0xFFFF, true},
    {"bulletnumber", 0, 9999, false},
    {"bulletsymbol", 1, 0x10FFFF, true},
    {"pagebreak", 0, 1, false},
    {"outlinelevel", 0, 9, false},
    {"collapse-borders", 0, 1, true},
    {"whitespace-mode", 0, 4, true},
};

// A font weight the toolkit takes: a whole hundred up to its greatest, or
// one of the three older values it still turns into light, normal and bold.
bool RichTextXmlFontWeight(long weight)
{
    return (weight >= 100 && weight <= wxFONTWEIGHT_MAX && weight % 100 == 0) || (weight >= 90 && weight <= 92);
}

bool RichTextXmlIsDimension(const wxString& name)
{
    static const char* const sizes[] = {"width", "height", "minwidth", "minheight", "maxwidth", "maxheight",
                                        "corner-radius"};
    for (const char* size : sizes)
    {
        if (name == size)
            return true;
    }
    return name.StartsWith("margin-") || name.StartsWith("padding-") || name.StartsWith("position-") ||
           ((name.StartsWith("border-") || name.StartsWith("outline-")) && name.EndsWith("-width"));
}

// A dimension's flags: whether it is set, one way of placing and one of the
// toolkit's units (none only while it is not set), nothing else.
bool RichTextXmlDimensionFlags(long flags)
{
    if (flags < 0 || (flags & ~long(wxTEXT_ATTR_UNITS_MASK | wxTEXT_BOX_ATTR_POSITION_MASK |
                                    wxTEXT_ATTR_VALUE_VALID_MASK)) != 0)
        return false;
    const long unit = flags & wxTEXT_ATTR_UNITS_MASK;
    const long position = flags & wxTEXT_BOX_ATTR_POSITION_MASK;
    return ((unit == 0 && (flags & wxTEXT_ATTR_VALUE_VALID) == 0) || unit == wxTEXT_ATTR_UNITS_TENTHS_MM ||
            unit == wxTEXT_ATTR_UNITS_PIXELS || unit == wxTEXT_ATTR_UNITS_PERCENTAGE ||
            unit == wxTEXT_ATTR_UNITS_POINTS || unit == wxTEXT_ATTR_UNITS_HUNDREDTHS_POINT) &&
           (position == wxTEXT_BOX_ATTR_POSITION_STATIC || position == wxTEXT_BOX_ATTR_POSITION_RELATIVE ||
            position == wxTEXT_BOX_ATTR_POSITION_ABSOLUTE || position == wxTEXT_BOX_ATTR_POSITION_FIXED);
}

// One attribute held to what the toolkit takes without complaint; false
// when it is to be taken out.
bool RichTextXmlCheckAttribute(const wxString& name, wxString& value)
{
    if (value.empty())
        return true;
    long number = 0;
    if (name == "textcolor" || name == "bgcolor")
        return RichTextXmlColour(value);
    if ((name.StartsWith("border-") || name.StartsWith("outline-")) && name.EndsWith("-color"))
        return RichTextXmlColour(value);
    if ((name.StartsWith("border-") || name.StartsWith("outline-")) && name.EndsWith("-style"))
        return RichTextXmlWholeNumber(value, number) && number >= 0 && number <= 0xFFFF;
    if (RichTextXmlIsDimension(name))
    {
        // "value,flags"; a value beyond a page's side is held to it.
        const wxString given = value.BeforeFirst(',');
        const wxString flags = value.Contains(",") ? value.AfterFirst(',') : wxString("0");
        long flagBits = 0;
        if (!RichTextXmlWholeNumber(given, number) || !RichTextXmlWholeNumber(flags, flagBits) ||
            !RichTextXmlDimensionFlags(flagBits))
            return false;
        number = std::clamp<long>(number, -MaxArchivedCoordinate, MaxArchivedCoordinate);
        value = wxString::Format("%ld,%ld", number, flagBits);
        return true;
    }
    if (name == "tabs")
    {
        wxString held;
        size_t count = 0;
        for (const wxString& tab : wxSplit(value, ',', '\0'))
        {
            if (!RichTextXmlWholeNumber(tab, number) || ++count > 64)
                return false;
            if (!held.empty())
                held += ',';
            held << std::clamp<long>(number, 0, MaxArchivedCoordinate);
        }
        value = held;
        return true;
    }
    if (name == "fontweight")
        return RichTextXmlWholeNumber(value, number) && RichTextXmlFontWeight(number);
    if (name == "fontstyle")
        return RichTextXmlWholeNumber(value, number) &&
               (number == wxFONTSTYLE_NORMAL || number == wxFONTSTYLE_ITALIC || number == wxFONTSTYLE_SLANT);
    for (const RichTextXmlRange& range : RichTextXmlRanges)
    {
        if (name != range.name)
            continue;
        if (!RichTextXmlWholeNumber(value, number))
            return false;
        if (name == "bulletsymbol" && number >= 0xD800 && number <= 0xDFFF)
            return false;
        if (number < range.low || number > range.high)
        {
            if (range.dropOutside)
                return false;
            value = wxString::Format("%ld", std::clamp(number, range.low, range.high));
        }
        return true;
    }
    return true;
}

// A character the text cannot hold as it stands: NUL, a half of a pair of
// UTF-16 surrogates, or nothing Unicode has.
bool RichTextXmlUnfitCharacter(wxUint32 c)
{
    return c == 0 || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF;
}

// Where an element that becomes part of the text may stand: the element
// around it. Runs and pictures stand in paragraphs, paragraphs in boxes,
// boxes in paragraphs or among them, cells in tables. Other elements the
// toolkit passes over, wherever they stand.
bool RichTextXmlInPlace(const wxString& name, const wxString& parent)
{
    if (name == "paragraphlayout")
        return parent == "richtext";
    if (name == "paragraph")
        return parent == "paragraphlayout" || parent == "textbox" || parent == "cell" || parent == "field";
    if (name == "text" || name == "symbol" || name == "image")
        return parent == "paragraph";
    if (name == "textbox" || name == "table" || name == "field")
        return parent == "paragraph" || parent == "paragraphlayout" || parent == "textbox" || parent == "cell" ||
               parent == "field";
    if (name == "cell")
        return parent == "table";
    return true;
}

bool RichTextXmlIsBox(const wxString& name)
{
    return name == "textbox" || name == "table" || name == "cell" || name == "field";
}

class RichTextXmlChecker
{
public:
    // Checks the tree before the toolkit sees it: the attributes the toolkit
    // turns into numbers, colours and kinds are held to what it takes (a
    // value it would complain about is taken out), a symbol that is no
    // character becomes the replacement character, a picture whose data is
    // not hexadecimal loses its data, and a property without a name is
    // taken out. False, with a message logged, for an element where the
    // format has none, a table whose counts do not match its cells, boxes
    // nested too deeply, too many properties on one object or more cells
    // than the bound of their layout: the toolkit would read past its
    // tables or take long to lay them out.
    bool Check(wxXmlNode* root)
    {
        struct Pending
        {
            wxXmlNode* node;
            int boxes;  // boxes around the node
            int tables; // tables around the node
        };
        std::vector<Pending> pending{{root, 0, 0}};
        long cellLayouts = 0;
        while (!pending.empty())
        {
            const Pending at = pending.back();
            pending.pop_back();
            wxXmlNode* node = at.node;
            int boxes = at.boxes;
            int tables = at.tables;
            if (node->GetType() != wxXML_ELEMENT_NODE)
                continue;
            const wxString& name = node->GetName();
            if (node != root && !RichTextXmlInPlace(name, node->GetParent()->GetName()))
            {
                wxLogError(_("The text could not be read: it holds a \"%s\" element inside a \"%s\" element."),
                           name, node->GetParent()->GetName());
                return false;
            }
            CheckAttributes(node);
            if (RichTextXmlIsBox(name) && ++boxes > RichTextXmlMaxBoxes)
            {
                wxLogError(_("The text could not be read: it holds boxes or tables nested more than %d deep."),
                           RichTextXmlMaxBoxes);
                return false;
            }
            if (name == "table" && !CheckTable(node))
            {
                wxLogError(_("The text could not be read: a table's rows and columns do not match its cells."));
                return false;
            }
            if (name == "cell")
            {
                // Each layout of the box around a table lays its cells out
                // again.
                long weight = 1;
                for (int level = 1; level < tables; ++level)
                    weight *= RichTextXmlNestedCellWeight;
                cellLayouts += weight;
                if (cellLayouts > RichTextXmlMaxCellLayouts)
                {
                    wxLogError(_("The text could not be read: its tables hold too many cells to lay out."));
                    return false;
                }
            }
            if (name == "table")
                ++tables;
            if (name == "symbol")
                CheckSymbol(node);
            if (name == "image" && !CheckPicture(node))
            {
                // No picture to draw (the toolkit would draw an empty one):
                // a name the toolkit passes over takes it out.
                node->SetName(wxString());
                continue;
            }
            if (name == "properties" && !CheckProperties(node))
            {
                wxLogError(_("The text could not be read: a part of it has more than %d properties."),
                           static_cast<int>(RichTextXmlMaxProperties));
                return false;
            }
            for (wxXmlNode* child = node->GetChildren(); child; child = child->GetNext())
                pending.push_back({child, boxes, tables});
        }
        return true;
    }

private:
    static void CheckAttributes(wxXmlNode* node)
    {
        wxXmlAttribute* previous = nullptr;
        wxXmlAttribute* attribute = node->GetAttributes();
        while (attribute)
        {
            wxXmlAttribute* next = attribute->GetNext();
            wxString value = attribute->GetValue();
            if (RichTextXmlCheckAttribute(attribute->GetName(), value))
            {
                if (value != attribute->GetValue())
                    attribute->SetValue(value);
                previous = attribute;
            }
            else
            {
                if (previous)
                    previous->SetNext(next);
                else
                    node->SetAttributes(next);
                delete attribute;
            }
            attribute = next;
        }
    }

    // Counts of 1 to the grid bound whose product is the number of cells,
    // every child a cell (or the table's properties, or a comment), and
    // every span within the table from its cell.
    static bool CheckTable(wxXmlNode* table)
    {
        long rows = 0, columns = 0;
        if (!RichTextXmlWholeNumber(table->GetAttribute("rows", wxString()), rows) ||
            !RichTextXmlWholeNumber(table->GetAttribute("cols", wxString()), columns) || rows < 1 ||
            columns < 1 || rows > MaxArchivedGridCount || columns > MaxArchivedGridCount)
            return false;
        long cells = 0;
        for (wxXmlNode* child = table->GetChildren(); child; child = child->GetNext())
        {
            if (child->GetType() == wxXML_COMMENT_NODE)
                continue;
            if (child->GetType() != wxXML_ELEMENT_NODE)
                return false;
            if (child->GetName() == "properties")
                continue;
            if (child->GetName() != "cell")
                return false;
            const long row = cells / columns, column = cells % columns;
            if (!CheckSpan(child, "colspan", columns - column) || !CheckSpan(child, "rowspan", rows - row))
                return false;
            ++cells;
        }
        return cells == rows * columns;
    }

    static bool CheckSpan(wxXmlNode* cell, const char* which, long room)
    {
        for (wxXmlNode* child = cell->GetChildren(); child; child = child->GetNext())
        {
            if (child->GetName() != "properties")
                continue;
            for (wxXmlNode* property = child->GetChildren(); property; property = property->GetNext())
            {
                if (property->GetAttribute("name", wxString()) != which)
                    continue;
                long span = 0;
                if (!RichTextXmlWholeNumber(property->GetAttribute("value", wxString()), span) || span < 1 ||
                    span > room)
                    return false;
            }
        }
        return true;
    }

    static void CheckSymbol(wxXmlNode* symbol)
    {
        wxString text;
        for (wxXmlNode* child = symbol->GetChildren(); child; child = child->GetNext())
        {
            if (child->GetType() == wxXML_TEXT_NODE || child->GetType() == wxXML_CDATA_SECTION_NODE)
                text += child->GetContent();
        }
        const long code = wxAtol(text);
        if (code >= 0 && !RichTextXmlUnfitCharacter(static_cast<wxUint32>(code)))
            return;
        for (wxXmlNode* child = symbol->GetChildren(); child; child = child->GetNext())
        {
            if (child->GetType() == wxXML_TEXT_NODE || child->GetType() == wxXML_CDATA_SECTION_NODE)
                child->SetContent(wxString());
        }
        wxXmlNode* replacement = new wxXmlNode(wxXML_TEXT_NODE, wxS("text"), wxS("65533"));
        symbol->AddChild(replacement);
    }

    // Properties the toolkit reads by the name "property": each must be an
    // element with a name. False when there are more than the bound (the
    // toolkit looks each one up among those before it).
    static bool CheckProperties(wxXmlNode* properties)
    {
        size_t count = 0;
        wxXmlNode* child = properties->GetChildren();
        while (child)
        {
            wxXmlNode* next = child->GetNext();
            if (child->GetName() == "property")
            {
                if (++count > RichTextXmlMaxProperties)
                    return false;
                if (child->GetType() != wxXML_ELEMENT_NODE || child->GetAttribute("name", wxString()).empty())
                {
                    properties->RemoveChild(child);
                    delete child;
                }
            }
            child = next;
        }
        return true;
    }

    // A picture's data as the toolkit decodes it: pairs of upper-case
    // hexadecimal digits (lower-case ones are raised). The toolkit takes the
    // last piece inside the data element, whatever its kind. False when
    // there is none or it is anything else.
    static bool CheckPicture(wxXmlNode* image)
    {
        wxXmlNode* last = nullptr;
        for (wxXmlNode* data = image->GetChildren(); data; data = data->GetNext())
        {
            if (data->GetName() != "data")
                continue;
            for (wxXmlNode* child = data->GetChildren(); child; child = child->GetNext())
                last = child;
        }
        if (!last || last->GetContent().empty())
            return false;
        const wxString& text = last->GetContent();
        bool lower = false;
        for (const wxUniChar c : text)
        {
            lower = lower || (c >= 'a' && c <= 'f');
            if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f')))
                return false;
        }
        if (lower)
            last->SetContent(text.Upper());
        return true;
    }
};

// The toolkit's loader reads the text of a run from the node after the
// run's properties, so that a run written with its text before them (the
// toolkit writes so each piece of a run that a symbol cuts, when the run has
// properties, such as a link with a target) would come back empty. The
// properties go first, where the loader looks for them: the text after them
// is trimmed, which the quotes around a text with blanks at its ends keep
// from changing it.
void RichTextXmlPropertiesFirst(wxXmlNode* root)
{
    std::vector<wxXmlNode*> pending{root};
    while (!pending.empty())
    {
        wxXmlNode* node = pending.back();
        pending.pop_back();
        if (node->GetType() == wxXML_ELEMENT_NODE && node->GetName() == wxS("text"))
        {
            wxXmlNode* properties = nullptr;
            bool textBefore = false;
            for (wxXmlNode* child = node->GetChildren(); child && !properties; child = child->GetNext())
            {
                if (child->GetType() == wxXML_ELEMENT_NODE && child->GetName() == wxS("properties"))
                    properties = child;
                else if (child->GetType() == wxXML_TEXT_NODE || child->GetType() == wxXML_CDATA_SECTION_NODE)
                    textBefore = true;
            }
            if (properties && textBefore)
            {
                node->RemoveChild(properties);
                properties->SetNext(nullptr);
                node->InsertChild(properties, node->GetChildren());
            }
            continue;
        }
        for (wxXmlNode* child = node->GetChildren(); child; child = child->GetNext())
            pending.push_back(child);
    }
}

// The attributes the quick reader takes, each a bit of the set an element
// has given.
enum QuickKey
{
    QuickTextColour, QuickBackgroundColour,
    QuickMarginLeft, QuickMarginRight, QuickMarginTop, QuickMarginBottom,
    QuickPaddingLeft, QuickPaddingRight, QuickPaddingTop, QuickPaddingBottom,
    QuickFontFace, QuickCharacterStyle, QuickUrl, QuickShow,
    QuickBulletText, QuickBulletFont, QuickBulletName, QuickParagraphStyle, QuickListStyle, QuickTabStops,
    QuickPartialParagraph,
    QuickFontPointSize, QuickFontSize, QuickFontPixelSize, QuickFontFamily, QuickFontStyle, QuickFontWeight,
    QuickFontUnderlined, QuickTextEffects, QuickTextEffectFlags,
    QuickAlignment, QuickLeftIndent, QuickLeftSubIndent, QuickRightIndent, QuickParSpacingBefore,
    QuickParSpacingAfter, QuickLineSpacing, QuickBulletStyle, QuickBulletNumber, QuickBulletSymbol,
    QuickPageBreak, QuickOutlineLevel,
    QuickKeyCount
};
static_assert(QuickKeyCount <= 64, "a bit for every attribute");

// What the quick reader knows of an attribute: its name, whether an empty
// value is taken as no value (as the toolkit takes it), and the range its
// number is held to (none: any).
struct QuickKeyInfo
{
    std::string_view Name;
    QuickKey Key;
    bool SkippedWhenEmpty;
    const RichTextXmlRange* Range;
};

// A slot of the attribute table for a name: from its length and three of
// its letters.
size_t QuickKeySlot(std::string_view name, size_t slots)
{
    if (name.empty())
        return 0;
    const auto at = [&name](size_t i) { return static_cast<size_t>(static_cast<unsigned char>(name[i])); };
    return (name.size() * 131 + at(0) * 31 + at(name.size() / 2) * 7 + at(name.size() - 1)) % slots;
}

// The attributes by name, each in the first free slot from its own.
struct QuickKeyTable
{
    static constexpr size_t Slots = 256;
    std::vector<QuickKeyInfo> Keys;
    signed char Slot[Slots];
};

const QuickKeyTable& QuickKeys()
{
    static const QuickKeyTable table = [] {
        const struct
        {
            const char* name;
            QuickKey key;
            bool skippedWhenEmpty;
        } named[] = {
            {"textcolor", QuickTextColour, true}, {"bgcolor", QuickBackgroundColour, true},
            {"margin-left", QuickMarginLeft, false}, {"margin-right", QuickMarginRight, false},
            {"margin-top", QuickMarginTop, false}, {"margin-bottom", QuickMarginBottom, false},
            {"padding-left", QuickPaddingLeft, false}, {"padding-right", QuickPaddingRight, false},
            {"padding-top", QuickPaddingTop, false}, {"padding-bottom", QuickPaddingBottom, false},
            {"fontface", QuickFontFace, true}, {"characterstyle", QuickCharacterStyle, true},
            {"url", QuickUrl, true}, {"show", QuickShow, true},
            {"bullettext", QuickBulletText, false}, {"bulletfont", QuickBulletFont, false},
            {"bulletname", QuickBulletName, false}, {"parstyle", QuickParagraphStyle, false},
            {"liststyle", QuickListStyle, false}, {"tabs", QuickTabStops, false},
            {"partialparagraph", QuickPartialParagraph, false},
            {"fontpointsize", QuickFontPointSize, true}, {"fontsize", QuickFontSize, true},
            {"fontpixelsize", QuickFontPixelSize, true}, {"fontfamily", QuickFontFamily, true},
            {"fontstyle", QuickFontStyle, true}, {"fontweight", QuickFontWeight, true},
            {"fontunderlined", QuickFontUnderlined, true}, {"texteffects", QuickTextEffects, true},
            {"texteffectflags", QuickTextEffectFlags, true},
            {"alignment", QuickAlignment, false}, {"leftindent", QuickLeftIndent, false},
            {"leftsubindent", QuickLeftSubIndent, false}, {"rightindent", QuickRightIndent, false},
            {"parspacingbefore", QuickParSpacingBefore, false}, {"parspacingafter", QuickParSpacingAfter, false},
            {"linespacing", QuickLineSpacing, false}, {"bulletstyle", QuickBulletStyle, false},
            {"bulletnumber", QuickBulletNumber, false}, {"bulletsymbol", QuickBulletSymbol, false},
            {"pagebreak", QuickPageBreak, false}, {"outlinelevel", QuickOutlineLevel, false}};
        static_assert(std::size(named) == QuickKeyCount, "every attribute named");
        QuickKeyTable made;
        std::fill(std::begin(made.Slot), std::end(made.Slot), static_cast<signed char>(-1));
        for (const auto& n : named)
        {
            const RichTextXmlRange* range = nullptr;
            for (const RichTextXmlRange& r : RichTextXmlRanges)
                if (std::string_view(r.name) == n.name)
                    range = &r;
            size_t slot = QuickKeySlot(n.name, QuickKeyTable::Slots);
            while (made.Slot[slot] >= 0)
                slot = (slot + 1) % QuickKeyTable::Slots;
            made.Slot[slot] = static_cast<signed char>(made.Keys.size());
            made.Keys.push_back({n.name, n.key, n.skippedWhenEmpty, range});
        }
        return made;
    }();
    return table;
}

// The attribute of the name; null for one the quick reader does not take.
const QuickKeyInfo* QuickFindKey(std::string_view name)
{
    const QuickKeyTable& table = QuickKeys();
    for (size_t slot = QuickKeySlot(name, QuickKeyTable::Slots); table.Slot[slot] >= 0;
         slot = (slot + 1) % QuickKeyTable::Slots)
    {
        const QuickKeyInfo& key = table.Keys[static_cast<size_t>(table.Slot[slot])];
        // Compared in place: the names are short, and a call to compare
        // them costs more than the comparing.
        if (key.Name.size() != name.size())
            continue;
        size_t same = 0;
        while (same < name.size() && key.Name[same] == name[same])
            ++same;
        if (same == name.size())
            return &key;
    }
    return nullptr;
}

// Printable ASCII that stands for itself in text and values: neither an
// entity's start nor markup. Looked up, as every byte of a text is.
struct QuickPlainBytes
{
    bool plain[256];
    constexpr QuickPlainBytes() : plain()
    {
        for (int c = 32; c <= 126; ++c)
            plain[c] = c != '&' && c != '<' && c != '>';
    }
};
constexpr QuickPlainBytes QuickPlain;

bool QuickIsPlain(char c)
{
    return QuickPlain.plain[static_cast<unsigned char>(c)];
}

// A quick reader for the common form of the XML, the form the toolkit
// writes for paragraphs of text runs: the header and root exactly as
// written, one paragraph layout, paragraphs, text and symbol runs, the
// attributes the writer lists and properties. It builds what the toolkit's
// loader builds from the same bytes; anything else (another element, a
// comment, CDATA, an attribute it does not know, a value not in the form the
// writer gives, a character outside plain ASCII) makes it decline, and the
// full parser reads the bytes. It builds as it reads; a text declined part
// way is taken out again by the caller (see LoadRichTextXml), so that the
// parser starts from the emptied buffer.
class QuickRichTextXml
{
public:
    QuickRichTextXml(const char* bytes, size_t size)
        : m_start(bytes), m_end(bytes + size), m_buffers(t_buffers), m_value(m_buffers.value),
          m_text(m_buffers.text), m_wxText(m_buffers.wxText)
    {
        // The room of the runs lent and the paragraph kept are this
        // reader's while it reads (a reader inside a callback of this one
        // finds none and makes its own).
        m_lent.swap(m_buffers.lent);
        std::swap(m_paragraph, m_buffers.paragraph);
    }
    ~QuickRichTextXml()
    {
        m_lent.clear();
        if (m_buffers.lent.capacity() < m_lent.capacity())
            m_lent.swap(m_buffers.lent);
        if (!m_buffers.paragraph)
            std::swap(m_paragraph, m_buffers.paragraph);
        delete m_paragraph;
        // Buffers grown for a large text (a picture's data) are not kept.
        if (m_text.capacity() > KeptUnits || m_value.capacity() > KeptUnits || m_wxText.length() > KeptUnits)
        {
            std::wstring().swap(m_text);
            std::wstring().swap(m_value);
            wxString().swap(m_wxText);
        }
    }

    // Checks the bytes (buffer null) or builds them into the buffer; with a
    // visitor, a paragraph at a time.
    bool Read(wxRichTextBuffer* buffer, RichTextXmlVisitor* visitor = nullptr);

private:
    enum Element
    {
        LayoutElement,
        ParagraphElement,
        TextElement
    };

    bool Literal(const char* text)
    {
        const size_t length = std::strlen(text);
        if (size_t(m_end - m_at) < length || std::memcmp(m_at, text, length) != 0)
            return false;
        m_at += length;
        return true;
    }

    // White space between elements: the parser drops it.
    void SkipBlanks()
    {
        while (m_at < m_end && (*m_at == ' ' || *m_at == '\n' || *m_at == '\r' || *m_at == '\t'))
            ++m_at;
    }

    // The line and indentation the writer puts before a run's properties,
    // passed when properties follow them (the parser drops white space
    // before an element when no text came before it).
    void SkipBlanksBeforeProperties()
    {
        const char* at = m_at;
        SkipBlanks();
        if (size_t(m_end - m_at) < 11 || std::memcmp(m_at, "<properties", 11) != 0)
            m_at = at;
    }

    bool Decode(char stop, std::wstring& out);
    bool ReadAttributes(Element element, wxRichTextObject* object, bool reused = false);
    template <class Char>
    bool ApplyAttribute(Element element, const QuickKeyInfo& key, std::basic_string_view<Char> value,
                        wxRichTextObject* object);
    // The value as the toolkit's text, in m_wxText.
    wxString& ValueText(std::wstring_view value)
    {
        m_wxText.assign(value.data(), value.size());
        return m_wxText;
    }
    wxString& ValueText(std::string_view value)
    {
        // Widened in place: assigning from narrow iterators would build a
        // string of its own first.
        m_value.resize(value.size());
        std::copy(value.begin(), value.end(), m_value.begin());
        return ValueText(std::wstring_view(m_value));
    }
    bool ReadProperties(wxRichTextObject* object);
    bool ReadParagraph(wxRichTextParagraph* paragraph, bool reused);
    bool ReadRun(wxRichTextParagraph* paragraph);
    bool ReadText(wxRichTextBuffer* buffer);
    wxRichTextPlainText* LendRun(bool& reused);
    void TakeBackRuns();
    void KeepParagraph(wxRichTextParagraph* paragraph);

    const char* m_start;
    const char* m_end;
    const char* m_at = nullptr;
    bool m_build = false;
    RichTextXmlVisitor* m_visitor = nullptr;
    // This thread's buffers, kept from one text to the next: a decoded
    // value, a run's decoded text and a text on its way into the buffer.
    // The attributes a start tag of a new run or paragraph gave, by its
    // bytes up to its ">": the same bytes give a new object of the element
    // the same attributes (the quick reader sets them from the bytes alone),
    // which are then copied, not read again.
    struct ReadTag
    {
        Element element = TextElement;
        size_t hash = 0; // of bytes (QuickTagHash): tags are told apart by it first
        std::string bytes;
        wxRichTextAttr attributes;
        bool shown = true;
        bool usedAgain = false; // since the hand last passed it
    };
    static constexpr size_t ReadTagsKept = 32;
    static constexpr size_t ReadTagBytes = 1024;
    static constexpr size_t RunsKept = 256;
    struct Buffers
    {
        std::wstring value;
        std::wstring text;
        wxString wxText;
        ReadTag tags[ReadTagsKept];
        size_t tagsHeld = 0;
        // The hand that finds a tag's place once all are held: past the
        // tags used again since it last passed them (each once), to the
        // first that was not, so that the tags of most runs stay while the
        // tags of one text come and go.
        size_t nextTag = 0;
        // Runs a visit's callbacks let go of, each as a new run is but for
        // its attributes, held by the reader's reference alone.
        std::vector<wxRichTextPlainText*> freeRuns;
        std::vector<wxRichTextPlainText*> lent; // room only
        // A paragraph a visit took out, as a new one is but for its
        // attributes.
        wxRichTextParagraph* paragraph = nullptr;
        Buffers() = default;
        Buffers(const Buffers&) = delete;
        Buffers& operator=(const Buffers&) = delete;
        ~Buffers()
        {
            for (wxRichTextPlainText* run : freeRuns)
                run->Dereference();
            delete paragraph;
        }
    };
    static constexpr size_t KeptUnits = 64 * 1024;
    static thread_local Buffers t_buffers;
    Buffers& m_buffers;
    std::wstring& m_value;
    std::wstring& m_text;
    wxString& m_wxText;
    // The runs of this visit, each with a reference of the reader's: the
    // callbacks let go of a run as the toolkit lets go of a child
    // (Dereference), which leaves it to the reader for the next run.
    std::vector<wxRichTextPlainText*> m_lent;
    wxRichTextParagraph* m_paragraph = nullptr; // for the visit's next paragraph
};

// The references an object holds: the toolkit keeps the count to itself.
struct QuickReferences : wxRichTextObject
{
    static int Of(const wxRichTextObject& object) { return object.*(&QuickReferences::m_refCount); }
};

thread_local QuickRichTextXml::Buffers QuickRichTextXml::t_buffers;

// Text up to stop (not taken), with the parser's entities decoded. Only
// printable ASCII is taken as it stands; a character reference must name a
// character above 127 (the writer's form).
bool QuickRichTextXml::Decode(char stop, std::wstring& out)
{
    out.clear();
    while (m_at < m_end && *m_at != stop)
    {
        // Printable ASCII up to the stop or an entity, taken at once.
        const char* plain = m_at;
        while (m_at < m_end && *m_at != stop && QuickIsPlain(*m_at))
            ++m_at;
        if (m_at != plain)
        {
            const size_t had = out.size();
            out.resize(had + size_t(m_at - plain));
            std::copy(plain, m_at, out.begin() + std::ptrdiff_t(had));
            continue;
        }
        const char c = *m_at;
        if (c == '&')
        {
            ++m_at;
            if (Literal("lt;"))
                out += L'<';
            else if (Literal("gt;"))
                out += L'>';
            else if (Literal("amp;"))
                out += L'&';
            else if (Literal("quot;"))
                out += L'"';
            else if (Literal("apos;"))
                out += L'\'';
            else if (Literal("#"))
            {
                unsigned long value = 0;
                int digits = 0;
                while (m_at < m_end && *m_at >= '0' && *m_at <= '9' && digits < 8)
                {
                    value = value * 10 + unsigned(*m_at - '0');
                    ++m_at;
                    ++digits;
                }
                if (digits == 0 || !Literal(";"))
                    return false;
                if (value < 128 || (value > 0xD7FF && value < 0xE000) || value == 0xFFFE || value == 0xFFFF ||
                    value > 0x10FFFF)
                    return false;
                out += wchar_t(value);
            }
            else
                return false;
            continue;
        }
        // Not printable ASCII, or markup.
        return false;
    }
    return m_at < m_end;
}

// A whole number as the writer gives it. The helpers below take a value
// as the record holds it (plain ASCII) or decoded.
template <class Char>
bool QuickNumber(std::basic_string_view<Char> text, long& value)
{
    size_t i = 0;
    const bool negative = !text.empty() && text[0] == Char('-');
    if (negative)
        ++i;
    if (i == text.size() || text.size() - i > 9)
        return false;
    value = 0;
    for (; i < text.size(); ++i)
    {
        if (text[i] < Char('0') || text[i] > Char('9'))
            return false;
        value = value * 10 + (text[i] - Char('0'));
    }
    if (negative)
        value = -value;
    return true;
}

bool QuickHexDigit(wchar_t c, int& value)
{
    if (c >= L'0' && c <= L'9')
        value = c - L'0';
    else if (c >= L'A' && c <= L'F')
        value = c - L'A' + 10;
    else
        return false;
    return true;
}

template <class Char>
bool QuickColour(std::basic_string_view<Char> text, wxColour& colour)
{
    if (text.size() != 7 || text[0] != Char('#'))
        return false;
    int parts[6];
    for (int i = 0; i < 6; ++i)
    {
        if (!QuickHexDigit(static_cast<wchar_t>(text[size_t(i) + 1]), parts[i]))
            return false;
    }
    colour = wxColour(static_cast<unsigned char>(parts[0] * 16 + parts[1]),
                      static_cast<unsigned char>(parts[2] * 16 + parts[3]),
                      static_cast<unsigned char>(parts[4] * 16 + parts[5]));
    return true;
}

// "value,flags", as the toolkit parses a dimension.
template <class Char>
bool QuickDimension(std::basic_string_view<Char> text, wxTextAttrDimension& dimension)
{
    const size_t comma = text.find(Char(','));
    long value = 0, flags = 0;
    if (comma == text.npos || !QuickNumber(text.substr(0, comma), value) || !QuickNumber(text.substr(comma + 1), flags))
        return false;
    if (value < -MaxArchivedCoordinate || value > MaxArchivedCoordinate || !RichTextXmlDimensionFlags(flags))
        return false;
    dimension.SetValue(static_cast<int>(value));
    dimension.SetFlags(static_cast<wxTextAttrDimensionFlags>(flags));
    return true;
}

template <class Char>
bool QuickTabs(std::basic_string_view<Char> text, wxArrayInt& tabs)
{
    size_t start = 0;
    while (true)
    {
        const size_t comma = text.find(Char(','), start);
        long value = 0;
        if (!QuickNumber(text.substr(start, comma == text.npos ? text.npos : comma - start), value) || value < 0 ||
            value > MaxArchivedCoordinate || tabs.GetCount() >= 64)
            return false;
        tabs.Add(static_cast<int>(value));
        if (comma == text.npos)
            return true;
        start = comma + 1;
    }
}

// Whether the value is the ASCII word.
template <class Char>
bool QuickIs(std::basic_string_view<Char> value, std::string_view word)
{
    return value.size() == word.size() && std::equal(word.begin(), word.end(), value.begin(),
                                                     [](char w, Char c) { return Char(w) == c; });
}

// A number within what the full reader keeps as it stands; anything else
// is left to it.
bool QuickInRange(const QuickKeyInfo& key, long number)
{
    if (key.Key == QuickFontStyle)
        return number == wxFONTSTYLE_NORMAL || number == wxFONTSTYLE_ITALIC || number == wxFONTSTYLE_SLANT;
    if (key.Key == QuickFontWeight)
        return RichTextXmlFontWeight(number);
    if (key.Key == QuickBulletSymbol && number >= 0xD800 && number <= 0xDFFF)
        return false;
    return !key.Range || (number >= key.Range->low && number <= key.Range->high);
}

template <class Char>
bool QuickRichTextXml::ApplyAttribute(Element element, const QuickKeyInfo& key, std::basic_string_view<Char> value,
                                      wxRichTextObject* object)
{
    wxRichTextAttr* attr = object ? &object->GetAttributes() : nullptr;
    const bool isPara = element != TextElement;

    // The toolkit takes an empty value of these as no value.
    if (value.empty())
        return key.SkippedWhenEmpty;

    switch (key.Key)
    {
    case QuickTextColour:
    case QuickBackgroundColour:
    {
        wxColour colour;
        if (!QuickColour(value, colour))
            return false;
        if (attr && key.Key == QuickTextColour)
            attr->SetTextColour(colour);
        else if (attr)
            attr->SetBackgroundColour(colour);
        return true;
    }
    case QuickMarginLeft:
    case QuickMarginRight:
    case QuickMarginTop:
    case QuickMarginBottom:
    case QuickPaddingLeft:
    case QuickPaddingRight:
    case QuickPaddingTop:
    case QuickPaddingBottom:
    {
        wxTextAttrDimension dimension;
        if (!QuickDimension(value, dimension))
            return false;
        if (!attr)
            return true;
        const bool margin = key.Key <= QuickMarginBottom;
        wxTextAttrDimensions& sides = margin ? attr->GetTextBoxAttr().GetMargins() : attr->GetTextBoxAttr().GetPadding();
        switch ((key.Key - QuickMarginLeft) % 4)
        {
        case 0: sides.GetLeft().SetValue(dimension); break;
        case 1: sides.GetRight().SetValue(dimension); break;
        case 2: sides.GetTop().SetValue(dimension); break;
        default: sides.GetBottom().SetValue(dimension); break;
        }
        return true;
    }
    case QuickFontFace:
    case QuickCharacterStyle:
    case QuickUrl:
        if (attr)
        {
            const wxString& text = ValueText(value);
            if (key.Key == QuickFontFace)
                attr->SetFontFaceName(text);
            else if (key.Key == QuickCharacterStyle)
                attr->SetCharacterStyleName(text);
            else
                attr->SetURL(text);
        }
        return true;
    case QuickShow:
        if (object)
            object->Show(QuickIs(value, "1"));
        return true;
    case QuickBulletText:
    case QuickBulletFont:
    case QuickBulletName:
    case QuickParagraphStyle:
    case QuickListStyle:
        if (!isPara)
            return false;
        if (attr)
        {
            const wxString& text = ValueText(value);
            if (key.Key == QuickBulletText)
                attr->SetBulletText(text);
            else if (key.Key == QuickBulletFont)
                attr->SetBulletFont(text);
            else if (key.Key == QuickBulletName)
                attr->SetBulletName(text);
            else if (key.Key == QuickParagraphStyle)
                attr->SetParagraphStyleName(text);
            else
                attr->SetListStyleName(text);
        }
        return true;
    case QuickTabStops:
    {
        if (!isPara)
            return false;
        wxArrayInt tabs;
        if (!QuickTabs(value, tabs))
            return false;
        if (attr)
            attr->SetTabs(tabs);
        return true;
    }
    case QuickPartialParagraph:
        if (element != LayoutElement)
            return false;
        if (object && QuickIs(value, "true"))
            static_cast<wxRichTextParagraphLayoutBox*>(object)->SetPartialParagraph(true);
        return true;
    default:
        break;
    }

    long number = 0;
    if (!QuickNumber(value, number) || !QuickInRange(key, number))
        return false;
    const int n = static_cast<int>(number);
    switch (key.Key)
    {
    case QuickFontPointSize:
    case QuickFontSize:
        if (attr)
            attr->SetFontPointSize(n);
        return true;
    case QuickFontPixelSize:
        if (attr)
            attr->SetFontPixelSize(n);
        return true;
    case QuickFontFamily:
        if (attr)
            attr->SetFontFamily(static_cast<wxFontFamily>(n));
        return true;
    case QuickFontStyle:
        if (attr)
            attr->SetFontStyle(static_cast<wxFontStyle>(n));
        return true;
    case QuickFontWeight:
        if (attr)
            attr->SetFontWeight(static_cast<wxFontWeight>(n));
        return true;
    case QuickFontUnderlined:
        if (attr)
            attr->SetFontUnderlined(n != 0);
        return true;
    case QuickTextEffects:
        if (attr)
            attr->SetTextEffects(n);
        return true;
    case QuickTextEffectFlags:
        if (attr)
            attr->SetTextEffectFlags(n);
        return true;
    default:
        break;
    }
    if (!isPara)
        return false;
    switch (key.Key)
    {
    case QuickAlignment:
        if (attr)
            attr->SetAlignment(static_cast<wxTextAttrAlignment>(n));
        return true;
    case QuickLeftIndent:
        if (attr)
            attr->SetLeftIndent(n, attr->GetLeftSubIndent());
        return true;
    case QuickLeftSubIndent:
        if (attr)
            attr->SetLeftIndent(attr->GetLeftIndent(), n);
        return true;
    case QuickRightIndent:
        if (attr)
            attr->SetRightIndent(n);
        return true;
    case QuickParSpacingBefore:
        if (attr)
            attr->SetParagraphSpacingBefore(n);
        return true;
    case QuickParSpacingAfter:
        if (attr)
            attr->SetParagraphSpacingAfter(n);
        return true;
    case QuickLineSpacing:
        if (attr)
            attr->SetLineSpacing(n);
        return true;
    case QuickBulletStyle:
        if (attr)
            attr->SetBulletStyle(n);
        return true;
    case QuickBulletNumber:
        if (attr)
            attr->SetBulletNumber(n);
        return true;
    case QuickBulletSymbol:
        if (n <= 0 || n > 0x10FFFF)
            return false;
        if (attr)
            attr->SetBulletText(wxString(1, static_cast<wchar_t>(n)));
        return true;
    case QuickPageBreak:
        if (attr)
            attr->SetPageBreak(n != 0);
        return true;
    case QuickOutlineLevel:
        if (attr)
            attr->SetOutlineLevel(n);
        return true;
    default:
        return false;
    }
}

// A tag's bytes told apart from others at a glance: by its length and
// five words spread over it (the bytes are compared whole when these
// agree). Tags of one form differ in a value or two, wherever they stand,
// and hashing every byte of each run's tag cost more than the rest of
// finding it.
size_t QuickTagHash(const char* bytes, size_t length)
{
    size_t hash = length * 0x9E3779B97F4A7C15ULL;
    if (length < 8)
    {
        for (size_t i = 0; i < length; ++i)
            hash = (hash ^ static_cast<unsigned char>(bytes[i])) * 0x100000001B3ULL;
        return hash;
    }
    for (size_t i = 0; i < 5; ++i)
    {
        // 0, 1/4, 1/2, 3/4 of the way and the last eight bytes.
        std::uint64_t word = 0;
        std::memcpy(&word, bytes + (length - 8) * i / 4, 8);
        hash = (hash ^ word) * 0x100000001B3ULL;
        hash ^= hash >> 29;
    }
    return hash;
}

// The attributes of a start tag up to its ">" (taken). A name given twice
// is a parser error: declined, as is a name the quick reader does not take.
bool QuickRichTextXml::ReadAttributes(Element element, wxRichTextObject* object, bool reused)
{
    // A run or paragraph is new here (the layout is the buffer, which has
    // attributes of its own): what its tag gives is kept by the tag's
    // bytes. A tag read whole ends at its first ">", which no value it
    // takes holds.
    const bool kept = m_build && object && element != LayoutElement;
    const char* const start = m_at;
    if (kept)
    {
        const char* const close = static_cast<const char*>(std::memchr(m_at, '>', size_t(m_end - m_at)));
        const size_t length = close ? size_t(close + 1 - m_at) : 0;
        const size_t hash = close ? QuickTagHash(m_at, length) : 0;
        for (size_t i = 0; close && i < m_buffers.tagsHeld; ++i)
        {
            const ReadTag& tag = m_buffers.tags[i];
            if (tag.element != element || tag.hash != hash || tag.bytes.size() != length ||
                std::memcmp(tag.bytes.data(), m_at, length) != 0)
                continue;
            object->GetAttributes() = tag.attributes;
            object->Show(tag.shown);
            m_buffers.tags[i].usedAgain = true;
            m_at = close + 1;
            return true;
        }
    }
    if (reused && object)
    {
        // Read onto the attributes of a new object.
        static const wxRichTextAttr none;
        object->GetAttributes() = none;
    }
    unsigned long long seen = 0;
    while (true)
    {
        if (Literal(">"))
        {
            if (kept && size_t(m_at - start) <= ReadTagBytes)
            {
                while (m_buffers.tagsHeld == ReadTagsKept && m_buffers.tags[m_buffers.nextTag].usedAgain)
                {
                    m_buffers.tags[m_buffers.nextTag].usedAgain = false;
                    m_buffers.nextTag = (m_buffers.nextTag + 1) % ReadTagsKept;
                }
                ReadTag& tag = m_buffers.tags[m_buffers.nextTag];
                tag.usedAgain = false;
                m_buffers.nextTag = (m_buffers.nextTag + 1) % ReadTagsKept;
                m_buffers.tagsHeld = std::min(m_buffers.tagsHeld + 1, ReadTagsKept);
                tag.element = element;
                tag.bytes.assign(start, m_at);
                tag.hash = QuickTagHash(tag.bytes.data(), tag.bytes.size());
                tag.attributes = object->GetAttributes();
                tag.shown = object->IsShown();
            }
            return true;
        }
        if (!Literal(" "))
            return false;
        const char* name = m_at;
        while (m_at < m_end && ((*m_at >= 'a' && *m_at <= 'z') || *m_at == '-'))
            ++m_at;
        const size_t nameLength = size_t(m_at - name);
        if (nameLength == 0 || !Literal("=\""))
            return false;
        // A value of plain ASCII is taken as the record holds it; one with
        // an entity is decoded.
        const char* const valueStart = m_at;
        while (m_at < m_end && *m_at != '"' && QuickIsPlain(*m_at))
            ++m_at;
        const bool plain = m_at < m_end && *m_at == '"';
        if (!plain)
        {
            m_at = valueStart;
            if (!Decode('"', m_value))
                return false;
        }
        const std::string_view raw(valueStart, size_t(m_at - valueStart));
        if (!Literal("\""))
            return false;
        const QuickKeyInfo* key = QuickFindKey(std::string_view(name, nameLength));
        if (!key)
            return false;
        const unsigned long long bit = 1ULL << key->Key;
        if (seen & bit)
            return false;
        seen |= bit;
        wxRichTextObject* const target = m_build ? object : nullptr;
        if (!(plain ? ApplyAttribute(element, *key, raw, target)
                    : ApplyAttribute(element, *key, std::wstring_view(m_value), target)))
            return false;
    }
}

// A properties element at the reading position, set on the object as the
// toolkit sets them: every value as text.
bool QuickRichTextXml::ReadProperties(wxRichTextObject* object)
{
    if (!Literal("<properties>"))
        return false;
    size_t count = 0;
    while (true)
    {
        SkipBlanks();
        if (Literal("</properties>"))
            return true;
        // More than the bound are refused by the full reader.
        if (!Literal("<property") || ++count > RichTextXmlMaxProperties)
            return false;
        std::wstring values[3];
        bool seen[3] = {false, false, false};
        while (!Literal("/>"))
        {
            if (!Literal(" "))
                return false;
            int which = -1;
            if (Literal("name=\""))
                which = 0;
            else if (Literal("type=\""))
                which = 1;
            else if (Literal("value=\""))
                which = 2;
            if (which < 0 || seen[which] || !Decode('"', values[which]) || !Literal("\""))
                return false;
            seen[which] = true;
        }
        if (values[0].empty())
            return false;
        if (m_build && object)
            object->GetProperties().SetProperty(
                wxVariant(wxString(values[2].data(), values[2].size()), wxString(values[0].data(), values[0].size())));
    }
}

bool QuickRichTextXml::ReadRun(wxRichTextParagraph* paragraph)
{
    const bool symbol = Literal("<symbol");
    if (!symbol && !Literal("<text"))
        return false;
    wxRichTextPlainText* run = nullptr;
    bool reused = false;
    if (m_build)
    {
        run = m_visitor ? LendRun(reused) : new wxRichTextPlainText;
        paragraph->AppendChild(run);
    }
    if (!ReadAttributes(TextElement, run, reused))
        return false;

    if (symbol)
    {
        // The number, then the properties, if any, as the writer puts them.
        const char* digits = m_at;
        while (m_at < m_end && *m_at >= '0' && *m_at <= '9')
            ++m_at;
        m_text.assign(digits, m_at);
        SkipBlanksBeforeProperties();
        long code = 0;
        // A line feed or carriage return, and what is no character, are
        // mended by the full reader.
        if (!QuickNumber(std::wstring_view(m_text), code) || code <= 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF) ||
            code == 10 || code == 13)
            return false;
        if (m_at + 1 < m_end && m_at[1] == 'p')
        {
            if (!ReadProperties(run))
                return false;
            SkipBlanks();
        }
        if (!Literal("</symbol>"))
            return false;
        if (run)
            run->SetText(wxString(1, static_cast<wchar_t>(code)));
        return true;
    }

    if (Literal("</text>"))
    {
        if (run)
            run->SetText(wxString());
        return true;
    }
    bool trim = false;
    SkipBlanksBeforeProperties();
    if (m_at < m_end && *m_at == '<')
    {
        // Properties first: the text after them is trimmed. Text before
        // them is left to the parser.
        if (!ReadProperties(run))
            return false;
        SkipBlanks();
        trim = true;
    }
    else if (m_at < m_end && *m_at == ' ')
    {
        // Text that starts with a blank, which the parser may drop in
        // pieces.
        return false;
    }
    m_text.clear();
    if (m_at < m_end && *m_at != '<' && !Decode('<', m_text))
        return false;
    if (!trim && m_at + 11 <= m_end && std::memcmp(m_at, "<properties", 11) == 0)
    {
        // Text before the properties: read as the full reader reads it.
        if (!ReadProperties(run))
            return false;
        SkipBlanks();
        trim = true;
    }
    if (!Literal("</text>"))
        return false;
    if (trim)
    {
        const size_t first = m_text.find_first_not_of(L' ');
        m_text.erase(0, first == std::wstring::npos ? m_text.size() : first);
        const size_t last = m_text.find_last_not_of(L' ');
        m_text.erase(last == std::wstring::npos ? 0 : last + 1);
    }
    size_t begin = 0, end = m_text.size();
    if (end > begin && m_text[begin] == L'"')
        ++begin;
    if (end > begin && m_text[end - 1] == L'"')
        --end;
    // Into the run's own text, which keeps the room a run before it had:
    // the run is not const, only its getter.
    if (run)
        const_cast<wxString&>(run->GetText()).assign(m_text.data() + begin, end - begin);
    return true;
}

// A run for the visit: one let go of before, else a new one; either holds
// a reference of the reader's.
wxRichTextPlainText* QuickRichTextXml::LendRun(bool& reused)
{
    std::vector<wxRichTextPlainText*>& free = m_buffers.freeRuns;
    wxRichTextPlainText* run = nullptr;
    reused = !free.empty();
    if (reused)
    {
        run = free.back();
        free.pop_back();
    }
    else
        run = new wxRichTextPlainText;
    run->Reference();
    m_lent.push_back(run);
    return run;
}

// What every object holds besides its attributes (and a run's text or a
// paragraph's lines), set as a new object has it.
void QuickMadeAnew(wxRichTextObject& object)
{
    object.GetProperties().Clear();
    object.Show(true);
    object.SetParent(nullptr);
    object.SetCachedSize(wxSize());
    object.SetMaxSize(wxSize());
    object.SetMinSize(wxSize());
    object.SetPosition(wxPoint());
    object.SetDescent(0);
    object.SetRange(wxRichTextRange());
    object.SetOwnRange(wxRichTextRange());
}

// The runs lent that nothing holds but the reader are made as new runs are
// (their attributes are set when one is lent again) and kept for the next;
// one held elsewhere (a paragraph left in the buffer, a callback that took
// it) is its holder's alone from now.
void QuickRichTextXml::TakeBackRuns()
{
    std::vector<wxRichTextPlainText*>& free = m_buffers.freeRuns;
    for (wxRichTextPlainText* run : m_lent)
    {
        if (QuickReferences::Of(*run) > 1 || free.size() >= RunsKept || run->GetText().capacity() > KeptUnits)
        {
            run->Dereference();
            continue;
        }
        static const wxString empty;
        run->SetText(empty);
        QuickMadeAnew(*run);
        free.push_back(run);
    }
    m_lent.clear();
}

// A paragraph taken out of the buffer, emptied, made as a new one is but
// for its attributes (set when it is read into again).
void QuickRichTextXml::KeepParagraph(wxRichTextParagraph* paragraph)
{
    static const wxRichTextParagraph made;
    paragraph->ClearLines();
    paragraph->SetImpactedByFloatingObjects(made.GetImpactedByFloatingObjects());
    QuickMadeAnew(*paragraph);
    delete m_paragraph;
    m_paragraph = paragraph;
}

bool QuickRichTextXml::ReadParagraph(wxRichTextParagraph* paragraph, bool reused)
{
    if (!ReadAttributes(ParagraphElement, paragraph, reused))
        return false;
    SkipBlanks();
    if (m_at + 1 < m_end && m_at[0] == '<' && m_at[1] == 'p')
    {
        if (!ReadProperties(paragraph))
            return false;
    }
    while (true)
    {
        SkipBlanks();
        if (Literal("</paragraph>"))
            return !m_visitor || m_visitor->OnParagraphEnd(*paragraph);
        if (!ReadRun(paragraph))
            return false;
        if (m_visitor && !m_visitor->OnRun(*paragraph))
            return false;
    }
}

bool QuickRichTextXml::Read(wxRichTextBuffer* buffer, RichTextXmlVisitor* visitor)
{
    m_at = m_start;
    m_build = buffer != nullptr;
    m_visitor = m_build ? visitor : nullptr;
    const bool read = ReadText(buffer);
    TakeBackRuns();
    return read;
}

bool QuickRichTextXml::ReadText(wxRichTextBuffer* buffer)
{
    if (!Literal("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                 "<richtext version=\"1.0.0.0\" xmlns=\"http://www.wxwidgets.org\">"))
        return false;
    SkipBlanks();
    if (!Literal("<paragraphlayout") || !ReadAttributes(LayoutElement, buffer))
        return false;
    SkipBlanks();
    if (m_at + 1 < m_end && m_at[0] == '<' && m_at[1] == 'p' && m_at + 11 <= m_end &&
        std::memcmp(m_at, "<properties", 11) == 0)
    {
        if (!ReadProperties(buffer))
            return false;
    }
    if (m_visitor && !m_visitor->OnLayout(*buffer))
        return false;
    while (true)
    {
        SkipBlanks();
        if (Literal("</paragraphlayout>"))
            break;
        if (!Literal("<paragraph"))
            return false;
        wxRichTextParagraph* paragraph = nullptr;
        bool reused = false;
        if (m_build)
        {
            // A visit's paragraphs are one after another: each is taken
            // out after its end, and the next is made in its place.
            reused = m_visitor && m_paragraph;
            paragraph = reused ? std::exchange(m_paragraph, nullptr) : new wxRichTextParagraph;
            buffer->AppendChild(paragraph);
        }
        if (!ReadParagraph(paragraph, reused))
            return false;
        if (m_visitor)
        {
            buffer->RemoveChild(paragraph);
            paragraph->DeleteChildren();
            TakeBackRuns();
            KeepParagraph(paragraph);
        }
    }
    SkipBlanks();
    if (!Literal("</richtext>"))
        return false;
    SkipBlanks();
    return m_at == m_end;
}
} // namespace

namespace
{
// Empties the buffer as the toolkit's loader does before it reads: a reset
// (which tells a control showing the buffer), its commands cleared, then
// emptied. The reset's empty paragraph, which the emptying takes out again,
// is not made for a buffer that no control shows.
void RichTextXmlEmpty(wxRichTextBuffer& buffer)
{
    if (buffer.GetRichTextCtrl())
    {
        buffer.ResetAndClearCommands();
        buffer.Clear();
        return;
    }
    buffer.Clear();
    buffer.GetCommandProcessor()->ClearCommands();
    buffer.Modify(false);
    buffer.Invalidate(wxRICHTEXT_ALL);
}
} // namespace

namespace
{
// A character the toolkit's writer writes as a symbol element of its own.
bool RichTextXmlWrittenAsSymbol(wxUint32 c)
{
    return ((c < 32 || c == 34) && c != 10 && c != 13) || !((c >= 32 && c <= 55295) || (c >= 57344 && c <= 65533));
}

// Every character of the text that the text cannot hold as it stands (see
// RichTextXmlUnfitCharacter) becomes the replacement character (drawing
// measures such characters one by one, with a warning each), and a line
// feed or carriage return inside a run becomes a line break (the format
// drops one at either end of a piece). A run with properties is cut where
// the toolkit's writer cuts it, into the runs that reading its writing
// gives: the writer puts the text of such a piece before the properties,
// and the next reading would cut it, so that the text would not save the
// same bytes twice. The pieces share the values of the run's properties
// (each piece holds its own names); false, before a piece is made past it,
// when the pieces would take more than their bound of memory.
bool RichTextXmlMendCharacters(wxRichTextObject& root)
{
    size_t pieceBytes = 0;
    std::vector<wxRichTextObject*> pending{&root};
    while (!pending.empty())
    {
        wxRichTextObject* object = pending.back();
        pending.pop_back();
        if (auto* plain = wxDynamicCast(object, wxRichTextPlainText))
        {
            const wxString& text = plain->GetText();
            const bool hasProperties = plain->GetProperties().GetCount() > 0;
            bool mend = false, cut = false;
            for (wxUniChar c : text)
            {
                const auto code = static_cast<wxUint32>(c.GetValue());
                mend = mend || RichTextXmlUnfitCharacter(code) || code == '\n' || code == '\r';
                cut = cut || (hasProperties && text.length() > 1 && RichTextXmlWrittenAsSymbol(code));
            }
            if (!mend && !cut)
                continue;
            wxString mended;
            mended.reserve(text.length());
            for (wxUniChar c : text)
            {
                const auto code = static_cast<wxUint32>(c.GetValue());
                if (RichTextXmlUnfitCharacter(code))
                    mended += wxUniChar(0xFFFD);
                else if (code == '\n' || code == '\r')
                    mended += wxUniChar(wxRichTextLineBreakChar);
                else
                    mended += c;
            }
            auto* parent = wxDynamicCast(plain->GetParent(), wxRichTextCompositeObject);
            if (!hasProperties || !parent || mended.length() < 2)
            {
                plain->SetText(mended);
                continue;
            }
            // The pieces between symbols and each symbol, in order, as runs
            // of their own before this one, which keeps the last.
            std::vector<wxString> pieces;
            wxString piece;
            for (wxUniChar c : mended)
            {
                if (!RichTextXmlWrittenAsSymbol(static_cast<wxUint32>(c.GetValue())))
                {
                    piece += c;
                    continue;
                }
                if (!piece.empty())
                    pieces.push_back(piece);
                piece.clear();
                pieces.emplace_back(1, c);
            }
            if (!piece.empty())
                pieces.push_back(piece);
            // A piece: the run itself, its text, and per property a copy of
            // the name and a reference to the value.
            const wxRichTextProperties& properties = plain->GetProperties();
            size_t bytesEach = sizeof(wxRichTextPlainText) + 64;
            for (size_t i = 0; i < properties.GetCount(); ++i)
                bytesEach += sizeof(wxVariant) + 64 + properties[i].GetName().length() * sizeof(wxChar);
            for (size_t i = 0; i + 1 < pieces.size(); ++i)
            {
                pieceBytes += bytesEach + pieces[i].length() * sizeof(wxChar);
                if (pieceBytes > RichTextXmlMaxPieceBytes)
                    return false;
            }
            // Inserted before the run, found once (inserting by the run
            // looks it up among the paragraph's runs each time).
            wxRichTextObjectList& siblings = parent->GetChildren();
            const wxRichTextObjectList::compatibility_iterator at = siblings.Find(plain);
            for (size_t i = 0; i + 1 < pieces.size(); ++i)
            {
                auto* run = new wxRichTextPlainText(pieces[i], parent, &plain->GetAttributes());
                run->GetProperties() = properties;
                run->Show(plain->IsShown());
                siblings.Insert(at, run);
            }
            plain->SetText(pieces.back());
        }
        else if (auto* composite = wxDynamicCast(object, wxRichTextCompositeObject))
        {
            for (wxRichTextObject* child : composite->GetChildren())
                pending.push_back(child);
        }
    }
    return true;
}
} // namespace

namespace
{
// The toolkit's recursive import of an element into its object, except
// that a table's cells are put in its grid in one pass (the toolkit looks
// each one up from the table's first child, which is quadratic in the
// cells). The checker has held every child of a table to a cell (or its
// properties) and the counts to the cells.
void RichTextXmlImport(wxRichTextXMLHandler& handler, wxRichTextBuffer& buffer, wxRichTextObject* object,
                       wxXmlNode* node)
{
    bool recurse = false;
    auto* table = wxDynamicCast(object, wxRichTextTable);
    if (table)
    {
        // What the toolkit's table import does before its cells.
        table->wxRichTextBox::ImportFromXML(&buffer, node, &handler, &recurse);
        recurse = true;
        table->SetRowCount(wxAtoi(node->GetAttribute(wxS("rows"), wxEmptyString)));
        table->SetColumnCount(wxAtoi(node->GetAttribute(wxS("cols"), wxEmptyString)));
    }
    else
        object->ImportFromXML(&buffer, node, &handler, &recurse);
    auto* composite = wxDynamicCast(object, wxRichTextCompositeObject);
    if (!recurse || !composite)
        return;
    for (wxXmlNode* child = node->GetChildren(); child; child = child->GetNext())
    {
        if (!table && child->GetName() == wxS("stylesheet"))
            continue;
        wxRichTextObject* childObject = handler.CreateObjectForXMLName(object, child->GetName());
        if (!childObject)
            continue;
        composite->AppendChild(childObject);
        RichTextXmlImport(handler, buffer, childObject, child);
    }
    if (!table)
        return;
    const int rows = std::max(0, table->GetRowCount());
    const int columns = std::max(0, table->GetColumnCount());
    wxRichTextObjectPtrArrayArray& grid = table->GetCells();
    grid.Add(wxRichTextObjectPtrArray(), rows);
    long index = 0;
    for (wxRichTextObject* child : table->GetChildren())
    {
        if (columns == 0 || index >= static_cast<long>(rows) * columns)
            break;
        if (auto* cell = wxDynamicCast(child, wxRichTextCell))
            grid[index / columns].Add(cell);
        ++index;
    }
}
} // namespace

namespace
{
// The common form is read without the parser when the toolkit's handler
// would not change the face names it reads.
bool RichTextXmlConvertsFaceNames()
{
    static const bool converts = (wxRichTextXMLHandler().GetFlags() & wxRICHTEXT_HANDLER_CONVERT_FACENAMES) != 0;
    return converts;
}
} // namespace

bool CheckRichTextXml(const void* data, size_t size)
{
    if (size > 0 && !RichTextXmlConvertsFaceNames() && QuickRichTextXml(static_cast<const char*>(data), size).Read(nullptr))
        return true;
    wxRichTextBuffer scratch;
    return LoadRichTextXml(scratch, data, size);
}

bool LoadRichTextXml(wxRichTextBuffer& buffer, const void* data, size_t size)
{
    if (size == 0)
    {
        // Nothing to parse: the toolkit's answer, whatever it is.
        wxRichTextXMLHandler handler;
        wxMemoryInputStream stream(data, size);
        return handler.LoadFile(&buffer, stream);
    }
    RichTextXmlEmpty(buffer);

    if (!RichTextXmlConvertsFaceNames())
    {
        // What the reader may set on the buffer itself, kept so that a
        // declined text leaves it as it was emptied.
        const wxRichTextAttr attributes = buffer.GetAttributes();
        const wxRichTextProperties properties = buffer.GetProperties();
        const bool shown = buffer.IsShown();
        const bool partial = buffer.GetPartialParagraph();
        QuickRichTextXml quick(static_cast<const char*>(data), size);
        if (quick.Read(&buffer))
        {
            buffer.UpdateRanges();
            return true;
        }
        buffer.Clear();
        buffer.GetAttributes() = attributes;
        buffer.GetProperties() = properties;
        buffer.Show(shown);
        buffer.SetPartialParagraph(partial);
    }

    wxRichTextXMLHandler handler;
    handler.GetHelper().SetFlags(handler.GetFlags());
    const std::unique_ptr<wxXmlNode> document = RichTextXmlParse(static_cast<const char*>(data), size);
    bool success = false;
    if (!document)
        buffer.ResetAndClearCommands();
    else
    {
        wxXmlNode* root = document->GetChildren();
        while (root && root->GetType() != wxXML_ELEMENT_NODE)
            root = root->GetNext();
        if (root && root->GetName() == wxS("richtext"))
        {
            success = RichTextXmlChecker().Check(root);
            if (success)
                RichTextXmlPropertiesFirst(root);
            for (wxXmlNode* child = success ? root->GetChildren() : nullptr; child; child = child->GetNext())
            {
                if (child->GetType() == wxXML_ELEMENT_NODE && child->GetName() != wxS("richtext-version"))
                    RichTextXmlImport(handler, buffer, &buffer, child);
            }
            if (!RichTextXmlMendCharacters(buffer))
            {
                wxLogError(_("The text could not be read: its runs with properties hold too many quotes and "
                             "characters written apart."));
                buffer.Clear();
                success = false;
            }
        }
    }
    buffer.UpdateRanges();
    return success;
}

bool VisitRichTextXml(wxRichTextBuffer& buffer, const void* data, size_t size, RichTextXmlVisitor& visitor)
{
    RichTextXmlEmpty(buffer);
    if (size == 0 || RichTextXmlConvertsFaceNames())
        return false;
    return QuickRichTextXml(static_cast<const char*>(data), size).Read(&buffer, &visitor);
}
