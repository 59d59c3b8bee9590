#include "objects/text/RichTextXmlReader.h"

#include <wx/intl.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/richtext/richtextbuffer.h>
#include <wx/richtext/richtextxml.h>
#include <wx/strconv.h>
#include <wx/xml/xml.h>

#include <expat.h>

#include <algorithm>
#include <memory>
#include <string>

namespace
{
// The toolkit's loader reads in pieces of this size; the same pieces give
// the parser's text in the same runs, so that white-only runs are dropped
// exactly as there.
constexpr size_t RichTextXmlPieceSize = 1024;

struct RichTextXmlContext
{
    XML_Parser parser = nullptr;
    wxXmlNode* node = nullptr;       // the element being read
    wxXmlNode* lastChild = nullptr;  // its last child
    wxXmlNode* lastAsText = nullptr; // its last text child, while text may follow
    std::string pending;             // text for lastAsText not added yet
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
    RichTextXmlFlush(context);
    auto* element = new wxXmlNode(wxXML_ELEMENT_NODE, wxString::FromUTF8Unchecked(name), wxEmptyString,
                                  RichTextXmlLine(context));
    for (const char** a = attributes; *a; a += 2)
        element->AddAttribute(wxString::FromUTF8Unchecked(a[0]), wxString::FromUTF8Unchecked(a[1]));
    context.node->InsertChildAfter(element, context.lastChild);
    context.lastAsText = nullptr;
    context.lastChild = nullptr;
    context.node = element;
}

static void RichTextXmlEndElement(void* data, const char*)
{
    auto& context = *static_cast<RichTextXmlContext*>(data);
    RichTextXmlFlush(context);
    context.lastChild = context.node;
    context.node = context.node->GetParent();
    context.lastAsText = nullptr;
}

static void RichTextXmlText(void* data, const char* text, int length)
{
    auto& context = *static_cast<RichTextXmlContext*>(data);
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
    RichTextXmlFlush(context);
    auto* node = new wxXmlNode(wxXML_CDATA_SECTION_NODE, wxS("cdata"), wxS(""), RichTextXmlLine(context));
    RichTextXmlAppend(context, node);
    context.lastAsText = node;
}

static void RichTextXmlEndCdata(void* data)
{
    auto& context = *static_cast<RichTextXmlContext*>(data);
    RichTextXmlFlush(context);
    context.lastAsText = nullptr;
}

static void RichTextXmlComment(void* data, const char* text)
{
    auto& context = *static_cast<RichTextXmlContext*>(data);
    RichTextXmlFlush(context);
    RichTextXmlAppend(context, new wxXmlNode(wxXML_COMMENT_NODE, wxS("comment"), wxString::FromUTF8Unchecked(text),
                                             RichTextXmlLine(context)));
    context.lastAsText = nullptr;
}

static void RichTextXmlInstruction(void* data, const char* target, const char* text)
{
    auto& context = *static_cast<RichTextXmlContext*>(data);
    RichTextXmlFlush(context);
    RichTextXmlAppend(context, new wxXmlNode(wxXML_PI_NODE, wxString::FromUTF8Unchecked(target),
                                             wxString::FromUTF8Unchecked(text), RichTextXmlLine(context)));
    context.lastAsText = nullptr;
}

// Having a default handler keeps references to entities declared inside the
// document unexpanded, as the toolkit's loader has them.
static void RichTextXmlDefault(void*, const char*, int) {}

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
// message logged) when they are not XML.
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
    while (!done)
    {
        const size_t length = std::min(RichTextXmlPieceSize, size - offset);
        done = length < RichTextXmlPieceSize;
        if (!XML_Parse(parser, bytes + offset, static_cast<int>(length), done))
        {
            const wxString error(XML_ErrorString(XML_GetErrorCode(parser)), *wxConvCurrent);
            wxLogError(_("XML parsing error: '%s' at line %d"), error, static_cast<int>(XML_GetCurrentLineNumber(parser)));
            ok = false;
            break;
        }
        offset += length;
    }
    RichTextXmlFlush(context);
    XML_ParserFree(parser);
    if (!ok)
        return nullptr;
    return root;
}
} // namespace

bool LoadRichTextXml(wxRichTextBuffer& buffer, const void* data, size_t size)
{
    wxRichTextXMLHandler handler;
    if (size == 0)
    {
        // Nothing to parse: the toolkit's answer, whatever it is.
        wxMemoryInputStream stream(data, size);
        return handler.LoadFile(&buffer, stream);
    }
    handler.GetHelper().SetFlags(handler.GetFlags());
    buffer.ResetAndClearCommands();
    buffer.Clear();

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
            success = true;
            for (wxXmlNode* child = root->GetChildren(); child; child = child->GetNext())
            {
                if (child->GetType() == wxXML_ELEMENT_NODE && child->GetName() != wxS("richtext-version"))
                    handler.ImportXML(&buffer, &buffer, child);
            }
        }
    }
    buffer.UpdateRanges();
    return success;
}
