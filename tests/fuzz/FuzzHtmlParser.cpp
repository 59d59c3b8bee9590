// Fuzz target: the HTML parser and its node writers. Each input is read as
// UTF-8 text (Latin-1 when it is not valid UTF-8); control bytes that are
// not line ends stand for pieces of markup, so that one changed byte adds a
// tag, a comment or a raw body. The tree must hang together, and the HTML
// written from it, with its PHP delimiters restored as the callers restore
// them, must read back to a tree that writes the same text.
#include "FuzzSupport.h"

#include "html/HtmlParser.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace
{
using fuzz::Require;
using HtmlFuzzNode = CHtmlParser::CHtmlNode;
using HtmlFuzzElement = CHtmlParser::CHtmlElement;
using HtmlFuzzNodes = CHtmlParser::CHtmlNodeCollection;

const char* HtmlFuzzPiece(uint8_t byte)
{
    switch (byte)
    {
    case 0x01: return "<";
    case 0x02: return ">";
    case 0x03: return "</";
    case 0x04: return "/>";
    case 0x05: return "<!--";
    case 0x06: return "-->";
    case 0x07: return "<!";
    case 0x08: return "<?php ";
    case 0x0B: return "?>";
    case 0x0C: return "<script>";
    case 0x0E: return "</script>";
    case 0x0F: return "<style>";
    case 0x10: return "</style>";
    case 0x11: return "<div style=\"left:10px;Top: 5PX;width:50%\" width=20>";
    case 0x12: return "</div>";
    case 0x13: return "<font color=red face='A B' style=\"x:y\">";
    case 0x14: return "</font>";
    case 0x15: return " a=\"";
    case 0x16: return " b='";
    case 0x17: return "<p>";
    case 0x18: return "<b>";
    case 0x19: return "</b>";
    case 0x1A: return "<html>";
    case 0x1B: return "url(";
    case 0x1C: return "<br>";
    case 0x1D: return "<li>";
    case 0x1E: return "\\";
    case 0x1F: return "\xF0\x9F\x98\x80";
    default: return nullptr;
    }
}


// Every node below the collection names its collection's element as its
// parent; closing tags never stay in a tree; an element with children was
// closed and was not self-closed. Walked with a stack of its own.
void HtmlFuzzCheckTree(const HtmlFuzzNodes& top)
{
    std::vector<const HtmlFuzzNodes*> pending{&top};
    while (!pending.empty())
    {
        const HtmlFuzzNodes* nodes = pending.back();
        pending.pop_back();
        for (size_t i = 0; i < nodes->GetCount(); ++i)
        {
            const HtmlFuzzNode* node = nodes->Item(i);
            Require(node->GetParent() == nodes->GetParent(), "a node names another parent");
            Require(node->GetType() != HtmlFuzzNode::ElementClose, "a closing tag stayed in the tree");
            if (node->GetType() != HtmlFuzzNode::Element)
                continue;
            const auto* element = dynamic_cast<const HtmlFuzzElement*>(node);
            Require(element != nullptr, "an element node is no element");
            if (!element->GetChildren().IsEmpty())
            {
                Require(element->closed && !element->selfClosed, "an element holds children it was not closed over");
                pending.push_back(&element->GetChildren());
            }
        }
    }
}

// The PHP blocks of the tree: elements that hold a PHP body. Answers false
// when one of them has attributes (its tags are not exactly "<php>" and
// "</php>").
bool HtmlFuzzCountPHP(const HtmlFuzzNodes& top, size_t& count)
{
    count = 0;
    std::vector<const HtmlFuzzNodes*> pending{&top};
    while (!pending.empty())
    {
        const HtmlFuzzNodes* nodes = pending.back();
        pending.pop_back();
        for (size_t i = 0; i < nodes->GetCount(); ++i)
        {
            const auto* element = dynamic_cast<const HtmlFuzzElement*>(nodes->Item(i));
            if (!element)
                continue;
            const HtmlFuzzNodes& children = element->GetChildren();
            if (children.GetCount() == 1 && children.Item(0)->GetType() == HtmlFuzzNode::PHP)
            {
                if (element->GetAttributes().GetCount() > 0)
                    return false;
                ++count;
            }
            pending.push_back(&children);
        }
    }
    return true;
}

size_t HtmlFuzzOccurrences(const wxString& text, const wxString& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != wxString::npos; at = text.find(part, at + part.length()))
        ++count;
    return count;
}

// The HTML written from the text's tree with the PHP delimiters restored as
// the callers restore them: every "<php>" and "</php>" replaced. Answers
// false when such a tag stands anywhere else than around a PHP block (an
// element name or an attribute value): the callers' replacing changes the
// markup there, which is not the writer's doing.
bool HtmlFuzzWrite(const wxString& text, wxString& written)
{
    CHtmlParser parser;
    std::unique_ptr<CHtmlParser::CHtmlDocument> document(parser.Parse(text));
    HtmlFuzzCheckTree(document->GetNodes());
    size_t blocks = 0;
    const bool plainBlocks = HtmlFuzzCountPHP(document->GetNodes(), blocks);
    written.clear();
    document->GetNodes().WriteHTML(written);
    if (!plainBlocks || HtmlFuzzOccurrences(written, "<php>") != blocks ||
        HtmlFuzzOccurrences(written, "</php>") != blocks)
        return false;
    written.Replace("<php>", "<?php");
    written.Replace("</php>", "?>");
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::StartToolkit();
    const wxString text = fuzz::PieceText(data, size, HtmlFuzzPiece);

    // Every operation on one tree.
    {
        CHtmlParser parser;
        std::unique_ptr<CHtmlParser::CHtmlDocument> document(parser.Parse(text));
        HtmlFuzzNodes& nodes = document->GetNodes();
        HtmlFuzzCheckTree(nodes);
        wxString plain;
        for (size_t i = 0; i < nodes.GetCount(); ++i)
            nodes.Item(i)->ExtractText(plain);
        Require(plain.length() <= text.length(), "the text under the tree is longer than the input");
        nodes.FindElement("html");
        wxString xml;
        nodes.WriteXML(xml);
        nodes.MakeRelative(static_cast<int>(size % 7) * 100, static_cast<int>(size % 3) * 50);
        wxString html;
        nodes.WriteHTML(html);
        HtmlFuzzCheckTree(nodes);
    }

    // The written text reads back to the same text.
    wxString once;
    wxString twice;
    if (!HtmlFuzzWrite(text, once))
        return 0;
    HtmlFuzzWrite(once, twice);
    if (once != twice)
    {
        std::fprintf(stderr, "fuzz: written once:\n%s\nfuzz: written again:\n%s\n",
                     static_cast<const char*>(once.Left(4000).utf8_str()),
                     static_cast<const char*>(twice.Left(4000).utf8_str()));
        Require(false, "the written HTML does not read back to the same text");
    }
    return 0;
}

std::vector<std::vector<uint8_t>> FuzzSeeds()
{
    return fuzz::PieceSeeds({
        "<!DOCTYPE html>\r\n<html>\r\n<head>\r\n<meta charset=\"utf-8\">\r\n<title>T &amp; t</title>\r\n"
        "<style type=\"text/css\">\r\nbody { background: URL('Img/A.PNG'); }\r\n</style>\r\n"
        "<script type=\"text/javascript\" language=\"javascript\">\r\nif (a<b) x('</div>');\r\n</script>\r\n"
        "</head>\r\n<body>\r\n<div id=\"zv_Text1\" style=\"position:absolute;left:10px;top:20px;width:100px;"
        "height:50px;z-index:0\"><font color=\"#FF0000\" face=\"Times New Roman\"><b>Hello</b><br>world</font>"
        "</div>\r\n<img src=\"a.png\" alt='say \"hi\"' width=\"20\" height=\"30px\"/>\r\n"
        "<?php if ($a > 1) { echo \"x\"; } ?>\r\n<!-- note -->\r\n</body>\r\n</html>\r\n",
        "<p>a<p>b</p>",
        "<b><i>x</b></i>",
        "<div\nclass=x>",
        "<img src=a.gif/><input disabled/>",
        "<style>p:after{content:\"</style>\"} /* don't */</style><b>it's</b>",
        "<?php echo 1; ?><?xml version=\"1.0\"?><?",
        "<!----><!-x><!a \"b>c\"><!--abc",
        "<ul><li>a<li>b</ul><a / ><a b=c/><>x</></p junk>",
        "<div><div><div><span>x</span></div></div></div>",
        "<a title=x\"y'z b=\"\xF0\x9F\x98\x80\">\xC3\xA9</a>",
        "<script>unended <b>",
        },
        HtmlFuzzPiece);
}
