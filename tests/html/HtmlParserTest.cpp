/*
 * Checks an HTML parser by feeding it short texts and comparing what comes out with literal
 * expected strings. Text goes through ParseText into an owned document, which Describe turns into
 * a one-line picture of the tree or the writers turn back into HTML or XHTML; U8 converts results
 * for comparison. The writers and MakeRelative change the tree they work on, so the helpers parse
 * anew on each call and tests that share one tree depend on their call order: parse, make
 * relative, write, then RestorePHP on the written text. Later tests use very deep, very wide and
 * unterminated inputs, where the concern is stack depth and running time as well as the result.
 */
#include "html/HtmlParser.h"

#include "support/GrowthCheck.h"
#include "support/LogCapture.h"
#include "support/TestSupport.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace html_parser_tests
{
using Parser = CHtmlParser;
using Node = CHtmlParser::CHtmlNode;
using Element = CHtmlParser::CHtmlElement;
using Nodes = CHtmlParser::CHtmlNodeCollection;
using Document = std::unique_ptr<CHtmlParser::CHtmlDocument>;

// Takes ownership of the raw pointer that Parse returns. The parser is destroyed on return while
// the document lives on, so a tree that still relied on its parser would break every test that
// goes through here.
Document ParseText(const wxString& text)
{
    Parser parser;
    return Document(parser.Parse(text));
}

// A tree in one line: E:name[attr=value,...] with "/" when self-closed, "!"
// when closed and {children}; T'text', C'comment', D'declaration',
// S'script', Y'style', P'php'. Checks every node's parent on the way.
void Describe(const Nodes& nodes, wxString& out, int depth = 0)
{
    // Each tree level costs one call here, so this suits shallow trees only. The test with 100000
    // levels walks down with a loop instead.
    for (size_t i = 0; i < nodes.GetCount(); ++i)
    {
        const Node* node = nodes.Item(i);
        // Nodes in one collection share that collection's parent, which is null at the top level.
        // A mismatch is reported without ending the walk, so the tree text is still produced.
        EXPECT_EQ(node->GetParent(), nodes.GetParent());
        if (i > 0)
            out << ' ';
        switch (node->GetType())
        {
        case Node::Element:
        {
            const auto* element = static_cast<const Element*>(node);
            out << "E:" << element->GetElementName();
            const auto& attributes = element->GetAttributes();
            if (attributes.GetCount() > 0)
            {
                out << '[';
                for (size_t a = 0; a < attributes.GetCount(); ++a)
                    out << (a ? "," : "") << attributes.Item(a).GetName() << '=' << attributes.Item(a).GetValue();
                out << ']';
            }
            // The two marks are independent, and an element that was opened but never closed gets
            // neither: "<p>a<p>b</p>" reads "E:p T'a' E:p!{T'b'}", where only the second p found
            // its closing tag.
            if (element->selfClosed)
                out << '/';
            if (element->closed)
                out << '!';
            // Braces appear only around actual children, so "<a></a>" reads "E:a!" and not
            // "E:a!{}".
            if (!element->GetChildren().IsEmpty())
            {
                out << '{';
                Describe(element->GetChildren(), out, depth + 1);
                out << '}';
            }
            break;
        }
        case Node::Text:
            out << "T'" << static_cast<const Parser::CHtmlText*>(node)->GetText() << "'";
            break;
        case Node::Comment:
            out << "C'" << static_cast<const Parser::CHtmlComment*>(node)->GetText() << "'";
            break;
        case Node::SgmlComment:
            out << "D'" << static_cast<const Parser::CSgmlComment*>(node)->GetText() << "'";
            break;
        case Node::Script:
            out << "S'" << static_cast<const Parser::CHtmlScript*>(node)->GetText() << "'";
            break;
        case Node::StyleSheet:
            out << "Y'" << static_cast<const Parser::CHtmlStyleSheet*>(node)->GetText() << "'";
            break;
        case Node::PHP:
            out << "P'" << static_cast<const Parser::CHtmlPHP*>(node)->GetText() << "'";
            break;
        default:
            // An unexpected node kind prints its type value, so it makes the comparison fail
            // instead of going unnoticed.
            out << "?" << node->GetType();
        }
    }
}

// Texts are compared as UTF-8, so that a failure shows them readably.
std::string U8(const wxString& text)
{
    return std::string(text.utf8_str());
}

std::string Tree(const wxString& text)
{
    Document document = ParseText(text);
    wxString out;
    Describe(document->GetNodes(), out);
    return U8(out);
}

// Parses its own tree instead of sharing one with WrittenXML, because a writer leaves its
// conversions behind in the tree. On a shared tree the result would depend on which writer ran
// first.
std::string WrittenHTML(const wxString& text)
{
    Document document = ParseText(text);
    wxString out;
    document->GetNodes().WriteHTML(out);
    return U8(out);
}

std::string WrittenXML(const wxString& text)
{
    Document document = ParseText(text);
    wxString out;
    document->GetNodes().WriteXML(out);
    return U8(out);
}

// The PHP delimiters back in place of the element "php", as the callers of
// the writers restore them.
std::string RestorePHP(const std::string& written)
{
    // Only the bare tags are matched, and every occurrence is replaced: "<php> echo 1; </php>"
    // becomes "<?php echo 1; ?>". This has to run on written text, since the tree itself holds the
    // PHP body without delimiters.
    wxString text = wxString::FromUTF8(written);
    text.Replace("<php>", "<?php");
    text.Replace("</php>", "?>");
    return U8(text);
}

// The processor time of the calling thread: waiting for a processor on a
// busy machine does not count.
double SecondsFor(const std::function<void()>& work)
{
    return ThreadSecondsOf(work);
}

wxString Repeat(const wxString& part, size_t count)
{
    // A count of 0 gives an empty string. Reserving the full length first avoids repeated regrowth
    // for inputs of millions of characters.
    wxString out;
    out.reserve(part.length() * count);
    for (size_t i = 0; i < count; ++i)
        out += part;
    return out;
}

struct TreeCase
{
    // UTF-8 source text, paired with the line Describe must produce for it.
    const char* input;
    const char* tree;
};

// ---------------------------------------------------------------------------

TEST(HtmlParser, ReadsTextIntoTheseTrees)
{
    // An opening tag alone does not nest what follows; a closing tag moves the nodes after the
    // latest open element of that name into it, ignoring case. For "<b><i>x</b></i>" the nodes b,
    // i and x are siblings until "</b>" puts i and x into b; "</i>" then finds no open i at the
    // top level and is dropped, giving "E:b!{E:i T'x'}". Script bodies end at the first
    // "</script>" even inside quotes, while style bodies pass over a quoted "</style>".
    const TreeCase cases[] = {
        // Nesting only where a closing tag is found.
        {"<p>a<p>b</p>", "E:p T'a' E:p!{T'b'}"},
        {"<b><i>x</b></i>", "E:b!{E:i T'x'}"},
        {"<DIV>x</div>", "E:DIV!{T'x'}"},
        {"<a><a></a></a>", "E:a!{E:a!}"},
        {"<verylongname>x</VERYLONGNAME>", "E:verylongname!{T'x'}"},
        {"<br/>x</br>", "E:br/ T'x'"},
        {"<>x</>", "E:!{T'x'}"},
        // Stray and broken tags.
        {"a</p>b", "T'a' T'b'"},
        {"a<", "T'a'"},
        {"<b>x</", "E:b T'x'"},
        {"</p junk>", "T'junk>'"},
        {"< /p>x", "T'x'"},
        {"<//>", "T'/>'"},
        // Names and attributes.
        {"<div\nclass=x>", "E:div\nclass[=x]"},
        {"<a\tb=c>", "E:a\tb[=c]"},
        {"<img src=a.gif/>", "E:img[src=a.gif]/"},
        {"<input disabled/>", "E:input/"},
        {"<input disabled>", "E:input[disabled=]"},
        {"<a b c='x\"y' d=\"p'q\" e=f g = h>", "E:a[b=,c=x\"y,d=p'q,e=f,g=h]"},
        {"<a href=/x/ >", "E:a[href=/x/]"},
        {"<a b=c/>", "E:a[b=c]/"},
        {"<a b=\"c\"/>", "E:a[b=c]/"},
        {"<a b=/>", "E:a[b=]/"},
        {"<a / >", "E:a[=]"},
        {"<a b/c>", "E:a[c=]"},
        {"<A HREF=\"X.html\">", "E:A[HREF=X.html]"},
        {"<a title=\"x>y\">", "E:a[title=x>y]"},
        {"<a title=\"open", "E:a[title=open]"},
        // Comments and declarations.
        {"<!DOCTYPE html>", "D'DOCTYPE html'"},
        {"<!---->", "C''"},
        {"<!-- a -- > b -->", "C' a -- > b '"},
        {"<!--a--->", "C'a-'"},
        {"<!--abc", "C'a'"},
        {"<!-x>", "D'x'"},
        {"<!x \"a>b\">c", "D'x \"a>b\"' T'c'"},
        {"< !x>", "E:!x"},
        {"< ?x>y</?X>", "E:?x!{T'y'}"},
        // Raw bodies.
        {"<script type=\"text/javascript\">if (a<b) x();</script>",
         "E:script[type=text/javascript]!{S'if (a<b) x();'}"},
        {"<script>var s = \"</div>\"; var t = '\"';</ScRiPt>b", "E:script!{S'var s = \"</div>\"; var t = '\"';'} T'b'"},
        {"<script>var s = \"</script>\";</script>", "E:script!{S'var s = \"'} T'\";'"},
        {"<script src=x.js></script>", "E:script[src=x.js]!{S''}"},
        {"<script/>x", "E:script/ T'x'"},
        {"<style>p:after{content:\"</style>\"}</style>x", "E:style!{Y'p:after{content:\"</style>\"}'} T'x'"},
        {"<style>a{b:'\\''}</STYLE>", "E:style!{Y'a{b:'\\''}'}"},
        // A quote right after the terminator is text after the element.
        {"<style>a{}</style>\"Quoted\" text", "E:style!{Y'a{}'} T'\"Quoted\" text'"},
        {"<?php echo 1; ?>", "E:php!{P' echo 1; '}"},
        {"<?PHP x?>", "E:php!{P' x'}"},
        {"<?xml version=\"1.0\"?>", "E:php!{P'xml version=\"1.0\"'}"},
        {"<?ph?>", "E:php!{P''}"},
        {"<?pp?>", "E:php!{P'p'}"},
        {"<?php a ?><p>", "E:php!{P' a '} E:p"},
        // NUL ends the text; characters beyond the basic plane pass whole.
        {"a<b>c", "T'a' E:b T'c'"},
        {"x<p title='\xF0\x9F\x98\x80'>\xF0\x9F\x98\x80</p>", "T'x' E:p[title=\xF0\x9F\x98\x80]!{T'\xF0\x9F\x98\x80'}"},
    };
    for (const TreeCase& c : cases)
    {
        LogCapture quiet;
        // FromUTF8 is needed because one input holds multi-byte characters. The input is added to
        // the failure message, as all cases share this line, and a failed case does not stop the
        // loop.
        EXPECT_EQ(Tree(wxString::FromUTF8(c.input)), c.tree) << c.input;
    }
}

TEST(HtmlParser, NulCharacterEndsTheText)
{
    wxString text("a<b>c");
    // The NUL is appended as a character of its own, because a C string literal would already end
    // there. Everything behind it, here "<i>d</i>", must leave no trace in the tree.
    text += wxUniChar(0);
    text += "<i>d</i>";
    EXPECT_EQ(Tree(text), "T'a' E:b T'c'");
    // Here the NUL falls inside a quoted value. The element is still kept, with the value read so
    // far, although neither the closing quote nor the bracket was reached.
    wxString inTag("<a b=\"x");
    inTag += wxUniChar(0);
    inTag += "y\">z";
    EXPECT_EQ(Tree(inTag), "E:a[b=x]");
}

TEST(HtmlParser, AnUnendedRawBodyTakesTheRestOfTheTextAndIsReportedOnce)
{
    struct Case
    {
        const char* input;
        const char* tree;
        const char* message; // empty when nothing is reported
    };
    // A body ends only at a complete terminator, so "</script" without its bracket stays part of
    // the script. In the "don't" case the apostrophe opens a quote that hides "</style>"; the
    // apostrophe in "it's" closes it, but no terminator follows, so the whole rest becomes the
    // style body. The elements still count as closed, as the "!" shows.
    const Case cases[] = {
        {"<script>a<b>c</div>", "E:script!{S'a<b>c</div>'}", "Parser error: Script not closed."},
        {"<script>a</script", "E:script!{S'a</script'}", "Parser error: Script not closed."},
        {"<script", "E:script!{S''}", "Parser error: Script not closed."},
        {"<?php echo 1;", "E:php!{P' echo 1;'}", "Parser error: PHP script not closed."},
        {"<?", "E:php!{P''}", "Parser error: PHP script not closed."},
        {"<style>/* don't */</style><b>it's</b>", "E:style!{Y'/* don't */</style><b>it's</b>'}",
         "Parser error: Style not closed."},
        // A terminator that ends the text inside quotes still ends the body.
        {"<style>\"</style>", "E:style!{Y'\"'}", ""},
        {"<style>p{}</style>", "E:style!{Y'p{}'}", ""},
    };
    for (const Case& c : cases)
    {
        // A new capture for each case, so that the warning count below belongs to this input
        // alone.
        LogCapture log;
        EXPECT_EQ(Tree(c.input), c.tree) << c.input;
        const wxArrayString warnings = log.Warnings();
        if (*c.message)
        {
            // Must be an ASSERT, because the next check reads element 0. A failure here ends the
            // whole test, so later cases do not run.
            ASSERT_EQ(warnings.GetCount(), 1u) << c.input;
            EXPECT_EQ(warnings[0], wxString(c.message) +
                                       "\n\nPlease check all manually inserted HTML code for errors.")
                << c.input;
        }
        else
            EXPECT_TRUE(warnings.IsEmpty()) << c.input;
        // An unended body is reported as a warning, not as an error.
        EXPECT_TRUE(log.Errors().IsEmpty());
    }
}

TEST(HtmlParser, OneParserReadsSeveralTexts)
{
    // State from one text must not leak into the next: the first leaves a p open, and the "</p>"
    // of the second must not close it. Both documents stay alive together, and the first is
    // described last to show that the second run left it alone.
    Parser parser;
    Document first(parser.Parse("<p>a"));
    Document second(parser.Parse("b</p>"));
    wxString out;
    Describe(second->GetNodes(), out);
    EXPECT_EQ(out, "T'b'");
    out.clear();
    Describe(first->GetNodes(), out);
    EXPECT_EQ(out, "E:p T'a'");
}

// A parser that leaves comments out of its documents.
class CommentlessParser : public CHtmlParser
{
protected:
    // The handler receives the finished node and decides its fate. Since it does not put the node
    // into the document, it has to delete it, or the node would leak.
    void OnComment(CHtmlDocument*, CHtmlComment* node) override { delete node; }
};

TEST(HtmlParser, HandlersDecideWhatTheDocumentKeeps)
{
    CommentlessParser parser;
    // The declaration is missing from the expected tree as well as the two comments, so
    // declarations reach the document through the same handler. Dropping nodes inside the p does
    // not disturb its closing: it still adopts the text "b".
    Document document(parser.Parse("<p><!-- a -->b<!DOCTYPE x></p><!-- c -->"));
    wxString out;
    Describe(document->GetNodes(), out);
    EXPECT_EQ(U8(out), "E:p!{T'b'}");
}

TEST(HtmlParser, FindElementSearchesTheNodesAndTheirDirectChildren)
{
    Document document =
        ParseText("<!DOCTYPE html>text<HTML><head><title>t</title></head><Body>b</Body></HTML><p>after</p>");
    // FindElement returns a node of this collection, even when the match is one of that node's
    // children. To get the child itself, search the collection of its parent, as is done for head
    // below.
    Nodes& top = document->GetNodes();
    Element* html = top.FindElement("html");
    ASSERT_NE(html, nullptr);
    // Lookup ignores case, but the element keeps its name as it was written.
    EXPECT_EQ(html->GetElementName(), "HTML");
    // A direct child's name finds the element that holds it.
    EXPECT_EQ(top.FindElement("HEAD"), html);
    EXPECT_EQ(top.FindElement("body"), html);
    // Grandchildren are not searched.
    EXPECT_EQ(top.FindElement("title"), nullptr);
    EXPECT_EQ(top.FindElement("table"), nullptr);
    Element* head = html->GetChildren().FindElement("head");
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->GetElementName(), "head");
    EXPECT_EQ(head->GetParent(), html);
    Element* p = top.FindElement("P");
    ASSERT_NE(p, nullptr);
    // Top-level nodes have no parent node; their parent is null and not the document.
    EXPECT_EQ(p->GetParent(), nullptr);
}

TEST(HtmlParser, AttributesAreFoundByNameIgnoringCase)
{
    Document document = ParseText("<img SRC=\"a.gif\" alt='x' src=\"b.gif\" border>");
    auto* img = static_cast<Element*>(document->GetNodes().Item(0));
    // Two attributes differ only in case here, and the first one in the text wins.
    EXPECT_EQ(img->GetAttribute("src"), "a.gif");
    EXPECT_EQ(img->GetAttribute("ALT"), "x");
    // An attribute without a value and a missing attribute both give an empty string. To tell them
    // apart, ask the attribute collection, which returns null only for the missing one.
    EXPECT_EQ(img->GetAttribute("border"), "");
    EXPECT_EQ(img->GetAttribute("width"), "");
    ASSERT_NE(img->GetAttributes().GetAttribute("Border"), nullptr);
    EXPECT_EQ(img->GetAttributes().GetAttribute("width"), nullptr);
    // ToString writes double quotes around this value although the source used single ones.
    EXPECT_EQ(img->GetAttributes().GetAttribute("alt")->ToString(), "alt=\"x\"");
}

TEST(HtmlParser, ExtractTextGivesOnlyTheTextNodes)
{
    Document document =
        ParseText("<div>Hello <b>big</b> world<!-- not --><script>no()</script><style>x{}</style>&amp;</div>tail");
    wxString text;
    document->GetNodes().Item(0)->ExtractText(text);
    // Text of nested elements is joined in document order, with its blanks kept and entities left
    // as written. Comment, script and style contents add nothing.
    EXPECT_EQ(text, "Hello big world&amp;");
    auto* tail = static_cast<Parser::CHtmlText*>(document->GetNodes().Item(1));
    wxString more;
    tail->ExtractText(more);
    EXPECT_EQ(more, "tail");
    wxString none;
    // The temporary document lives until the end of this statement, so the node is still there
    // while ExtractText runs.
    ParseText("<!-- c -->")->GetNodes().Item(0)->ExtractText(none);
    EXPECT_EQ(none, "");
}

// ---------------------------------------------------------------------------
// Writers

struct WriteCase
{
    // One input with its two expected outputs, each written from a tree of its own.
    const char* input;
    const char* html;
    const char* xml;
};

TEST(HtmlParser, WritesTheTreeBackAsHtmlAndXhtml)
{
    // Elements without a closing tag do not contain the text after them, so "<li>a" comes back as
    // "<li></li>a". Which of them get an end tag depends on the name: an open div or li is written
    // with one, an open p is not in HTML and becomes "<p/>" in XHTML.
    const WriteCase cases[] = {
        // Style values go to lower case and lose the blank after a colon;
        // attribute names keep their case; addresses in url() keep theirs.
        {"<DIV Style=\"COLOR: Red\">", "<div Style=\"color:red\"></div>", "<div Style=\"COLOR: Red\"></div>"},
        {"<div style=\"Background: URL(Images/Pic.PNG) No-Repeat\">x</div>",
         "<div style=\"background:url(Images/Pic.PNG) no-repeat\">x</div>",
         "<div style=\"Background: URL(Images/Pic.PNG) No-Repeat\">x</div>"},
        {"<p style=\"background:url('A (1).GIF');COLOR:Blue\">",
         "<p style=\"background:url('A (1).GIF');color:blue\">", "<p style=\"background:url('A (1).GIF');COLOR:Blue\"/>"},
        // Empty elements.
        {"<br/>", "<br/>", "<br/>"},
        {"<br>", "<br>", "<br/>"},
        {"<span></span>", "<span></span>", "<span></span>"},
        {"<div>", "<div></div>", "<div></div>"},
        {"<p>x", "<p>x", "<p/>x"},
        {"<p></p>", "<p></p>", "<p></p>"},
        {"<title></title><b></b>", "<title></title><b></b>", "<title></title><strong></strong>"},
        {"<a><a></a></a>", "<a><a></a></a>", "<a><a></a></a>"},
        {"<div/>", "<div/>", "<div></div>"},
        {"<ul><li>a<li>b</ul>", "<ul><li></li>a<li></li>b</ul>", "<ul><li></li>a<li></li>b</ul>"},
        {"<b><i>x</b></i>", "<b><i>x</b>", "<strong><em/>x</strong>"},
        // Attributes.
        {"<input disabled>", "<input disabled=\"\">", "<input disabled=\"\"/>"},
        {"<a title='say \"hi\"'>x</a>", "<a title='say \"hi\"'>x</a>", "<a title='say \"hi\"'>x</a>"},
        {"<a title=x\"y'z>", "<a title=\"x&quot;y'z\">", "<a title=\"x&quot;y'z\"/>"},
        {"<a title=\"it's\">", "<a title=\"it's\">", "<a title=\"it's\"/>"},
        {"<IMG SRC=A.GIF>", "<img SRC=\"A.GIF\">", "<img SRC=\"A.GIF\"/>"},
        // Conversions of the XHTML writer.
        {"<font color=\"red\" size=\"2\">x</font>", "<font color=\"red\" size=\"2\">x</font>",
         "<span size=\"2\" style=\"color:red;\">x</span>"},
        {"<font color=\"red\" size=\"2\" style=\"font-weight:bold\">x</font>",
         "<font color=\"red\" size=\"2\" style=\"font-weight:bold\">x</font>",
         "<span size=\"2\" style=\"color:red;font-weight:bold;\">x</span>"},
        {"<FONT FACE=\"Times New Roman\" Color=#FF0000>x</FONT>",
         "<font FACE=\"Times New Roman\" Color=\"#FF0000\">x</font>",
         "<span style=\"font-family:'Times New Roman', serif;color:#FF0000;\">x</span>"},
        {"<font face=Arial style=\"a:b;\" style=\"c:d\">x</font>",
         "<font face=\"Arial\" style=\"a:b;\" style=\"c:d\">x</font>",
         "<span style=\"font-family:Arial, sans-serif;a:b;\" style=\"c:d\">x</span>"},
        {"<font size=1>", "<font size=\"1\">", "<span size=\"1\"></span>"},
        {"<B>x</B><I>y</I>", "<b>x</b><i>y</i>", "<strong>x</strong><em>y</em>"},
        {"<script language=\"javascript\" type=\"text/javascript\">a()</script>",
         "<script language=\"javascript\" type=\"text/javascript\">a()</script>",
         "<script type=\"text/javascript\">a()</script>"},
        {"<html><body></body></html>", "<html><body></body></html>",
         "<html xmlns=\"http://www.w3.org/1999/xhtml\"><body></body></html>"},
        {"<html xmlns=\"http://www.w3.org/1999/xhtml\" lang=\"en\">",
         "<html xmlns=\"http://www.w3.org/1999/xhtml\" lang=\"en\">",
         "<html xmlns=\"http://www.w3.org/1999/xhtml\" lang=\"en\"/>"},
        // Other nodes as they were read.
        {"<!DOCTYPE html><!-- c --><!---->", "<!DOCTYPE html><!-- c --><!---->", "<!DOCTYPE html><!-- c --><!---->"},
        {"<!x \"open>", "<!x \"open>\">", "<!x \"open>\">"},
        {"< !x a>y</!x>", "< !x a=\"\">y</!x>", "< !x a=\"\">y</!x>"},
        {"<?php echo \"<b>\"; ?>", "<php> echo \"<b>\"; </php>", "<php> echo \"<b>\"; </php>"},
        {"<style type=\"text/css\">P { Color: Red }</style>", "<style type=\"text/css\">P { Color: Red }</style>",
         "<style type=\"text/css\">P { Color: Red }</style>"},
        {"<script>if (a<b && c>d) x('</p>');</script>", "<script>if (a<b && c>d) x('</p>');</script>",
         "<script>if (a<b && c>d) x('</p>');</script>"},
        {"a &amp; b</p>c", "a &amp; bc", "a &amp; bc"},
    };
    for (const WriteCase& c : cases)
    {
        LogCapture quiet;
        // Attribute values are expected in double quotes, unless they contain one: then single
        // quotes are used. With both kinds in the value, as in x"y'z, it is written as
        // "x&quot;y'z".
        EXPECT_EQ(WrittenHTML(c.input), c.html) << c.input;
        // The XHTML writer turns font into span and moves color and face, in attribute order, to
        // the front of the first style value. With color="red" and style="font-weight:bold" the
        // result is style="color:red;font-weight:bold;", while size stays an attribute. A face
        // with blanks is quoted, and a generic family is added. It also drops the language
        // attribute of script and adds xmlns to html only where it is absent.
        EXPECT_EQ(WrittenXML(c.input), c.xml) << c.input;
    }
}

TEST(HtmlParser, WritingTheSameTreeTwiceGivesTheSameText)
{
    // The writers store what they convert in the tree; a second pass finds
    // nothing more to change.
    Document document = ParseText("<FONT color=red face=\"A B\"><b>x</b></FONT><div style=\"A: B\"></div>");
    wxString first;
    wxString second;
    // The first call moves color and face into a style attribute in the tree. The second call
    // meets that attribute already there and must not add the same declarations again.
    document->GetNodes().WriteXML(first);
    document->GetNodes().WriteXML(second);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first, "<span style=\"color:red;font-family:'A B', sans-serif;\"><strong>x</strong></span><div style=\"A: B\"></div>");
    wxString html;
    document->GetNodes().WriteHTML(html);
    // Shows what the XHTML pass left behind. The elements are font and b again, so those names
    // were changed only in the output, but the new style attribute stayed. The HTML writer then
    // puts style values in lower case, hence 'a b' and "a:b".
    EXPECT_EQ(html, "<font style=\"color:red;font-family:'a b', sans-serif;\"><b>x</b></font><div style=\"a:b\"></div>");
}

TEST(HtmlParser, GeneratedMarkupComesBackUnchanged)
{
    // These pages must survive character for character, line breaks included. They are therefore
    // written the way the HTML writer writes: lower-case style values without blanks after colons,
    // and double-quoted attributes. Changing that here would make the test fail without any fault
    // in the parser.
    const char* const pages[] = {
        "<!doctype html>\r\n<html>\r\n<head>\r\n<meta charset=\"utf-8\">\r\n<title>Page &amp; more</title>\r\n"
        "<style type=\"text/css\">\r\nbody\r\n{\r\n   margin:0;\r\n}\r\n</style>\r\n"
        "<script type=\"text/javascript\">\r\nfunction f(a, b) { return a < b; }\r\n</script>\r\n</head>\r\n"
        "<body>\r\n<div id=\"zv_Text1\" style=\"position:absolute;left:10px;top:20px;width:100px;height:50px;z-index:0\">"
        "<span style=\"color:#000000;font-family:arial;font-size:13px;\">Hello<br>world</span></div>\r\n"
        "<img src=\"images/a.png\" id=\"Image1\" alt=\"\" style=\"position:absolute;left:0px;top:0px;\">\r\n"
        "<?php if ($a > 1) { echo \"x\"; } ?>\r\n"
        "</body>\r\n</html>\r\n",
        "<form name=\"f\" method=\"post\" action=\"mail.php\"><input type=\"text\" name=\"n\" value=\"\">"
        "<textarea name=\"t\"></textarea><select name=\"s\"><option value=\"1\" selected=\"selected\">One</option></select>"
        "</form>",
    };
    for (const char* page : pages)
    {
        LogCapture quiet;
        EXPECT_EQ(RestorePHP(WrittenHTML(page)), page);
        EXPECT_TRUE(quiet.Warnings().IsEmpty());
    }
}

// ---------------------------------------------------------------------------
// Relative sizes

TEST(HtmlParser, MakeRelativeTurnsPixelsIntoPercentagesOfTheContainer)
{
    struct Case
    {
        const char* input;
        // Size in pixels of the container that holds the top-level nodes; nested elements do not
        // use it. A size of 0 gives 100% for any position or size, as one of the cases shows.
        int width;
        int height;
        const char* html;
    };
    // The percentage is value * 100 / container, without its fraction: 333px in a width of 200 is
    // 166.5 and gives 166%, and -50px gives -25%. Units are not looked at, so "left:10%" counts as
    // 10 and becomes 5%, and "auto" counts as 0. Huge results stop at 2147483647. Below the top
    // level each such value becomes 100%, whatever it was. Width and height attributes are
    // converted like the style entries.
    const Case cases[] = {
        {"<div style=\"position:absolute;left:50px;top:25px;width:100px;height:50px;text-align:left\">", 200, 100,
         "<div style=\"position:absolute;left:25%;top:25%;width:50%;height:50%;text-align:left;\"></div>"},
        // Nested elements fill their container.
        {"<div style=\"left:10px\" width=\"20\"><img style=\"left:5px;top:6px;width:7px;height:8px\" width=\"9\" "
         "height=\"10px\"><p><span style=\"width: 3px\"></span></p></div>",
         200, 100,
         "<div style=\"left:5%;\" width=\"10%\"><img style=\"left:100%;top:100%;width:100%;height:100%;\" "
         "width=\"100%\" height=\"100%\"><p><span style=\"width:100%;\"></span></p></div>"},
        {"<div style=\"left:auto;top:10%\">", 200, 100, "<div style=\"left:0%;top:10%;\"></div>"},
        {"<div style=\"left:10%\">", 200, 100, "<div style=\"left:5%;\"></div>"},
        {"<div style=\"left:-50px;width:333px\">", 200, 100, "<div style=\"left:-25%;width:166%;\"></div>"},
        {"<div style=\"left:10px\" height=\"5\">", 0, 0, "<div style=\"left:100%;\" height=\"100%\"></div>"},
        {"<div style=\"width:99999999999999px\">", 1, 1, "<div style=\"width:2147483647%;\"></div>"},
        {"<div style=\" Left : 10px ;COLOR:Red; 'x' \" WIDTH=\"4px\" HeIgHt=8>", 8, 16,
         "<div style=\"left :10px;color:red;x;\" WIDTH=\"50%\" HeIgHt=\"50%\"></div>"},
        {"<p style=\"\">", 8, 16, "<p style=\"\">"},
    };
    for (const Case& c : cases)
    {
        Document document = ParseText(c.input);
        // Changes the tree in place, so it has to come before writing. Running it twice on one
        // tree would scale the percentages again.
        document->GetNodes().MakeRelative(c.width, c.height);
        wxString out;
        document->GetNodes().WriteHTML(out);
        EXPECT_EQ(U8(out), c.html) << c.input;
    }
}

TEST(HtmlParser, StretchedLayerMarkupKeepsItsPhp)
{
    // The layer's pass: parse, make relative, write, restore PHP.
    Document document = ParseText("<div style=\"left:20px;top:10px;width:40px;height:30px\"><?php echo 1; ?></div>\r\n");
    // With 80 by 60 the values become 20/80 = 25%, 10/60 = 16% with the fraction cut off, 40/80 =
    // 50% and 30/60 = 50%.
    document->GetNodes().MakeRelative(80, 60);
    wxString out;
    document->GetNodes().WriteHTML(out);
    EXPECT_EQ(RestorePHP(U8(out)), "<div style=\"left:25%;top:16%;width:50%;height:50%;\"><?php echo 1; ?></div>\r\n");
}

// ---------------------------------------------------------------------------
// Crafted inputs

TEST(HtmlParser, DeepNestingIsReadWrittenAndDeletedWithoutRecursion)
{
    // Deep enough that one call per level in reading, writing or deleting could exhaust the stack,
    // which would crash the test instead of failing a check.
    const size_t depth = 100000;
    const wxString text = Repeat("<div>", depth) + "x" + Repeat("</div>", depth);
    Document document = ParseText(text);
    ASSERT_EQ(document->GetNodes().GetCount(), 1u);

    // Walk down: one element per level, the text at the bottom.
    size_t levels = 0;
    const Node* node = document->GetNodes().Item(0);
    while (node->GetType() == Node::Element)
    {
        const auto* element = static_cast<const Element*>(node);
        // Has to stop the test on failure, because Item(0) below needs a child to exist.
        ASSERT_EQ(element->GetChildren().GetCount(), 1u);
        ++levels;
        node = element->GetChildren().Item(0);
        ASSERT_EQ(node->GetParent(), element);
    }
    EXPECT_EQ(levels, depth);

    wxString html;
    document->GetNodes().WriteHTML(html);
    EXPECT_EQ(html, text);
    wxString single;
    // The document has a single top-level node, so writing that node alone must give the same text
    // as writing the collection. Node and collection are separate entry points, and both have to
    // cope with the depth.
    document->GetNodes().Item(0)->WriteHTML(single);
    EXPECT_EQ(single, text);
    wxString xml;
    document->GetNodes().Item(0)->WriteXML(xml);
    EXPECT_EQ(xml, text);
    wxString plain;
    document->GetNodes().Item(0)->ExtractText(plain);
    EXPECT_EQ(plain, "x");
    // No element has a style or size, so nothing changes; what counts is that the pass gets
    // through all levels.
    document->GetNodes().MakeRelative(10, 10);
    EXPECT_EQ(document->GetNodes().FindElement("div"), document->GetNodes().Item(0));
    // Deletes the whole tree at this point, before the second one is built. The pointer used for
    // the walk above is dangling from here on.
    document.reset();

    // Closing tags in the other order nest as deep.
    Document reversed = ParseText(Repeat("<b>", depth) + Repeat("</b>", depth));
    wxString again;
    reversed->GetNodes().WriteHTML(again);
    EXPECT_EQ(again, Repeat("<b>", depth) + Repeat("</b>", depth));
}

TEST(HtmlParser, HugeAttributeCountsAreKept)
{
    // The attributes all share one name, and none may be merged: 200000 times "b" plus one "c"
    // gives count + 1. Looking up "c" has to get past all of them.
    const size_t count = 200000;
    Document document = ParseText("<a" + Repeat(" b", count) + " c=\"d\">x</a>");
    const auto* element = static_cast<const Element*>(document->GetNodes().Item(0));
    ASSERT_EQ(element->GetAttributes().GetCount(), count + 1);
    EXPECT_EQ(element->GetAttribute("c"), "d");
    wxString out;
    document->GetNodes().WriteHTML(out);
    EXPECT_EQ(out, "<a" + Repeat(" b=\"\"", count) + " c=\"d\">x</a>");
}

TEST(HtmlParser, UnmatchedTagsAndLargeInputsAreReadInLinearTime)
{
    // Each of these would take minutes if a closing tag searched the whole
    // top level or a pass started over after each change.
    const size_t n = 100000;
    struct Case
    {
        const char* name;
        wxString text;
    };
    std::vector<Case> cases;
    cases.push_back({"open elements, then unmatched closing tags", Repeat("<a>x", n) + Repeat("</b>", n)});
    cases.push_back({"alternating open and unmatched", Repeat("<p>y</q>", n)});
    cases.push_back({"closing tags that each adopt one node", Repeat("<i>z", n) + Repeat("</i>", n)});
    cases.push_back({"many distinct names", [n] {
                         wxString text;
                         for (size_t i = 0; i < n; ++i)
                             text << "<e" << i << ">";
                         // Closes in reverse order of opening, so every tag finds its element.
                         // With n = 3 the text is "<e0><e1><e2></e2></e1></e0>".
                         for (size_t i = 0; i < n; ++i)
                             text << "</e" << (n - 1 - i) << ">";
                         return text;
                     }()});
    // Each repeated line holds a closing tag of another name, which must not end the script.
    cases.push_back({"a long script", "<script>" + Repeat("if (a<b) { s = '</div>'; }\n", n) + "</script>"});
    // Each line holds a quoted "</style>" that has to be passed over, so a search that restarted
    // from the beginning of the body each time would show up here.
    cases.push_back({"a long style", "<style>" + Repeat("p { content: \"</style>\"; }\n", n) + "</style>"});
    // The repeats are full of dashes and "->" but never form "-->" before the real end.
    cases.push_back({"a long comment", "<!--" + Repeat("- -> --", n) + "-->"});
    cases.push_back({"a page", Repeat("<div id=\"a\" style=\"left:1px;top:2px\"><span>text &amp; more</span><br>"
                                      "<img src=\"x.png\" alt=''/></div>\r\n",
                                      n / 4)});
    cases.push_back({"an unended script", "<script>" + Repeat("x", 20 * n)});
    // The quote is never closed, so none of the 2000000 brackets ends the declaration.
    cases.push_back({"an unended declaration", "<!\"" + Repeat(">", 20 * n)});
    for (const Case& c : cases)
    {
        LogCapture quiet;
        wxString out;
        // The document is created and destroyed inside the timed work, so deleting the tree counts
        // too. The HTML output is kept outside so that it can be checked afterwards.
        const double seconds = SecondsFor([&] {
            Document document = ParseText(c.text);
            document->GetNodes().WriteHTML(out);
            wxString xml;
            document->GetNodes().WriteXML(xml);
            document->GetNodes().MakeRelative(100, 100);
        });
        // Far above a linear run even on a loaded machine, far below minutes.
        EXPECT_LT(seconds, 30.0) << c.name << " (" << c.text.length() << " characters)";
        EXPECT_FALSE(out.empty()) << c.name;
    }
}

TEST(HtmlParser, WrittenTextReadsBackToTheSameText)
{
    // Writing, reading the result and writing again gives the same text,
    // also for inputs whose first reading changes them.
    const char* const inputs[] = {
        "<a><a></a></a>", "<a title='x\"y'>", "<a title=x\"y'z>", "<!a\"b", "<!--abc", "<?", "<?php x", "<?>",
        "<script>a</script", "<style>\"</style>x", "<b><i>x</b></i>", "<ul><li>a<li>b</ul>", "<a / >",
        "<p><div>x</p></div>", "<div style=\"A: URL(B C.png)\">", "< p>", "<a b=c/>", "<>x</>", "</>", "<//>",
        "<x\ny=\"1\">", "<!-x>", "<?pp a?>", "<font color=red><font face=x>y</font></font>",
        "< !x>y</!x>", "< ?php a>b</?php>", "<style>a</style>\"b\"</style>",
    };
    for (const char* input : inputs)
    {
        LogCapture quiet;
        // The PHP delimiters must be restored before the second reading, since "<php>" would
        // otherwise be read as an ordinary element and its body as markup. The first pass may
        // change the text, the second may not: "<!--abc" is read as the comment "a" and written as
        // "<!--a-->", which then stays the same.
        const std::string once = RestorePHP(WrittenHTML(input));
        const std::string twice = RestorePHP(WrittenHTML(wxString::FromUTF8(once)));
        EXPECT_EQ(twice, once) << input;
    }
}

TEST(HtmlParser, CommentEndsOnlyAtTwoDashesAndTheBracket)
{
    // A single dash before the bracket, as in "->", belongs to the comment text.
    EXPECT_EQ(Tree("<!-- a->b --><p>x</p>"), "C' a->b ' E:p!{T'x'}");
}

TEST(HtmlParser, StopFlagEndsReadingQuietly)
{
    // The parser is given the address of this flag, and the change further down must reach it
    // without a second SetStopFlag. The flag therefore has to outlive the parser, which declaring
    // it first ensures.
    std::atomic<bool> stop{true};
    Parser parser;
    parser.SetStopFlag(&stop);
    LogCapture log;
    Document stopped(parser.Parse("<p>x</p><script>never ended"));
    // A stopped parse still returns a document, only an empty one, so the caller has no null to
    // handle.
    EXPECT_TRUE(stopped->GetNodes().IsEmpty());
    // The input ends in an unclosed script, which would normally be reported. Stopping must not
    // produce that warning.
    EXPECT_TRUE(log.Warnings().empty());
    // The same parser reads the next text whole once the flag is down.
    stop = false;
    Document read(parser.Parse("<p>x</p>"));
    wxString out;
    Describe(read->GetNodes(), out);
    EXPECT_EQ(U8(out), "E:p!{T'x'}");
}
} // namespace html_parser_tests
