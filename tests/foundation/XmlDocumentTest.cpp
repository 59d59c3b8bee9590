// Reading, walking, editing and writing XML documents in memory.
#include "foundation/XmlDocument.h"
#include "foundation/XmlElement.h"
#include "support/GrowthCheck.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Compact picture of a tree: name (an empty name shows as "_"), attributes as
// [name=value,...], text as {text}, children as (child child ...).
wxString Dump(const CXmlElement* element)
{
    wxString out = element->m_name.empty() ? wxString("_") : element->m_name;
    const wxArrayString& names = element->GetAttributeNames();
    if (!names.empty())
    {
        out << '[';
        for (size_t i = 0; i < names.size(); ++i)
            out << (i ? "," : "") << names[i] << '=' << element->GetAttributeValues()[i];
        out << ']';
    }
    if (!element->m_text.empty())
        out << '{' << element->m_text << '}';
    if (element->GetChildCount())
    {
        out << '(';
        for (size_t i = 0; i < element->GetChildCount(); ++i)
            out << (i ? " " : "") << Dump(element->GetChild(i));
        out << ')';
    }
    return out;
}

wxString Utf8(const char* text)
{
    return wxString::FromUTF8(text);
}

wxString ParseDump(const wxString& text, bool keepWhitespace = false)
{
    CXmlDocument doc;
    doc.m_keepWhitespace = keepWhitespace;
    EXPECT_TRUE(doc.Parse(text));
    return Dump(&doc.m_root);
}
} // namespace

TEST(XmlDocumentParse, TreesBuiltFromText)
{
    struct Case
    {
        const char* text;
        bool keepWhitespace;
        const char* tree;
    };
    const std::vector<Case> cases = {
        {"", false, "_"},
        {"<a/>", false, "a"},
        {"<a />", false, "a"},
        {"<a></a>", false, "a"},
        {"<a><b><c/></b><d/></a>", false, "a(b(c) d)"},
        // Declarations and comments make no element; text after a comment is dropped.
        {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<!-- note -->\r\n<r>x<!-- c -->dropped<b/></r>",
         false, "r{x}(b)"},
        // A ">" inside a comment ends it; the rest reads as a tag with an empty name.
        {"<r><!-- a > b --></r>", false, "r(_)"},
        // Closing tags are not matched by name.
        {"<a><b></c>x</a>", false, "a{x}(b)"},
        // A second top-level element becomes a child of the root.
        {"<a></a><b/>", false, "a(b)"},
        // A ">" in text opens an element with an empty name; the text before it is lost.
        {"<a>lost>kept</a>", false, "a(_{kept})"},
        // A tab is no separator between the name and the attributes.
        {"<a\tx=\"1\"></a>", false, "a\tx=\"1\""},
        // Text after a child replaces the text before it.
        {"<a>one<b/>two</a>", false, "a{two}(b)"},
        // Text after the last tag is never stored; open elements stay as built.
        {"<a><b>text", false, "a(b)"},
        // References in text stay as written.
        {"<a>x &amp; y</a>", false, "a{x &amp; y}"},
        {"<a>\r\n  text  \r\n</a>", false, "a{text}"},
        {"<a>\r\n  text  \r\n</a>", true, "a{\r\n  text  \r\n}"},
        {"<a\r\n x=\"1\"\r\n>v</a>", true, "a[x=1]{v}"},
        // Attributes: names trimmed, single quotes not recognised.
        {"<r a=\"1\" B = \"two\" z='3' w=\"4\"><c/></r>", false, "r[a=1,B=two,z=4](c)"},
        // An attribute value holding ">" cuts the tag.
        {"<a x=\"1>2\">", false, "a[x=1](_)"},
        // Attribute values read from a text are decoded.
        {"<a v=\"x &amp; &quot;y&quot; &lt;z&gt; &#233;\"/>", false, "a[v=x & \"y\" <z> \xC3\xA9]"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseDump(Utf8(c.text), c.keepWhitespace), Utf8(c.tree));
    }
}

TEST(XmlDocumentParse, KeepsRawTextAndReplacesEarlierTree)
{
    CXmlDocument doc;
    EXPECT_EQ(doc.GetRawXML(), "");
    ASSERT_TRUE(doc.Parse("<a x=\"1\"><b/><c/></a>"));
    ASSERT_TRUE(doc.Parse("<z/>"));
    EXPECT_EQ(Dump(&doc.m_root), "z");
    EXPECT_EQ(doc.GetRawXML(), "<z/>");
    EXPECT_EQ(doc.m_root.GetParent(), nullptr);
}

TEST(XmlDocumentParse, ElementsKnowTheirParentAndAttributeText)
{
    CXmlDocument doc;
    ASSERT_TRUE(doc.Parse("<r><a  x=\"1\"  y=\"2\"  ><b/></a><!-- c > d --></r>"));
    CXmlElement* a = doc.FindElement(&doc.m_root, "A");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->GetParent(), &doc.m_root);
    EXPECT_EQ(a->GetChild(0)->GetParent(), a);
    EXPECT_EQ(a->GetAttributeText(), "x=\"1\"  y=\"2\"");
    // The comment's rest became an element with an empty name and attribute text "d --".
    CXmlElement* rest = doc.m_root.GetChild(1);
    ASSERT_NE(rest, nullptr);
    EXPECT_EQ(rest->m_name, "");
    EXPECT_EQ(rest->GetAttributeText(), "d --");
}

TEST(XmlDocumentParse, ValidateTagKinds)
{
    struct Case
    {
        const char* tag;
        int kind;
        const char* inner;
    };
    const std::vector<Case> cases = {
        {"", -1, ""},
        {"<a>", 0, "a"},
        {"</a>", 1, "a"},
        {"<a/>", 2, "a"},
        {"<a />", 2, "a "},
        {"<!-- x -->", -1, ""},
        {"<!DOCTYPE html>", -1, ""},
        {"<?xml version=\"1.0\"?>", -1, ""},
        {"<a href=\"x/y\">", 0, "a href=\"x/y\""},
        {">", 0, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.tag);
        wxString inner = "stale";
        EXPECT_EQ(CXmlDocument::ValidateTag(c.tag, inner), c.kind);
        if (c.kind >= 0)
            EXPECT_EQ(inner, c.inner);
    }
}

TEST(XmlElement, ParseAttributesTable)
{
    struct Case
    {
        const char* text;
        const char* pairs;
    };
    const std::vector<Case> cases = {
        {"a=\"1\" b=\"2\"", "_[a=1,b=2]"},
        {"  A  =  \"x y\"  ", "_[A=x y]"},
        {"a=\"1\" A=\"2\"", "_[a=2]"},
        {"z='3' w=\"4\"", "_[z=4]"},
        // The value starts at the first double quote after the "=".
        {"a=1 b=\"2\"", "_[a=2]"},
        {"a=1", "_[a=]"},
        {"a=\"unterminated", "_[a=unterminated]"},
        {"noequals", "_"},
        {"", "_"},
        {"a=\"&amp;\"", "_[a=&amp;]"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        CXmlElement element;
        EXPECT_TRUE(element.ParseAttributes(wxString(c.text)));
        EXPECT_EQ(Dump(&element), c.pairs);
    }

    // Attributes the text does not name stay; wide text works too.
    CXmlElement element;
    element.SetAttribute("x", "0");
    element.ParseAttributes(L"X=\"9\" y=\"1\"");
    EXPECT_EQ(Dump(&element), "_[x=9,y=1]");
}

TEST(XmlElement, AttributesByNameIgnoringCase)
{
    CXmlElement element;
    EXPECT_EQ(element.GetAttribute("missing"), "");
    element.SetAttribute("Name", "first");
    element.SetAttribute("other", "&amp;");
    element.SetAttribute("NAME", "second");
    EXPECT_EQ(element.GetAttribute("name"), "second");
    EXPECT_EQ(element.GetAttribute("OTHER"), "&amp;");
    EXPECT_EQ(element.GetAttributeNames()[0], "Name");
    EXPECT_EQ(element.GetAttributeNames().size(), 2u);
    // SetAttribute leaves the attribute text alone; rendering rebuilds it.
    EXPECT_EQ(element.GetAttributeText(), "");
    element.SetAttribute("q", "say \"a<b>&c\"");
    element.RenderAttributes();
    EXPECT_EQ(element.GetAttributeText(),
              "Name=\"second\" other=\"&amp;amp;\" q=\"say &quot;a&lt;b&gt;&amp;c&quot;\" ");
}

TEST(XmlElement, UnescapeXMLTable)
{
    struct Case
    {
        const char* text;
        const char* decoded;
    };
    const std::vector<Case> cases = {
        {"plain", "plain"},
        {"&amp;&lt;&gt;&quot;&apos;", "&<>\"'"},
        {"&#233;&#xE9;&#XE9;&#8364;", "\xC3\xA9\xC3\xA9\xC3\xA9\xE2\x82\xAC"},
        {"a&nbsp;b&copy;", "a\xC2\xA0" "b\xC2\xA9"},
        {"&amp b", "& b"},
        {"a & b", "a & b"},
        {"&unknown; &", "&unknown; &"},
        {"&amp;b&", "&b&"},
        {"&#0;&#xD800;&#1114112;&#12a;", "&#0;&#xD800;&#1114112;&#12a;"},
        {"&#x1F600;", "\xF0\x9F\x98\x80"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CXmlElement::UnescapeXML(Utf8(c.text)), Utf8(c.decoded));
    }
}

TEST(XmlDocument, EscapeXMLTable)
{
    struct Case
    {
        const char* text;
        bool quotes;
        const char* escaped;
    };
    const std::vector<Case> cases = {
        {"a&b<c>d", false, "a&amp;b&lt;c&gt;d"},
        {"\"q\" 'a'", false, "\"q\" 'a'"},
        {"\"q\" 'a'", true, "&quot;q&quot; &apos;a&apos;"},
        {"caf\xC3\xA9 \xE2\x82\xAC", false, "caf&#233; &#8364;"},
        {"\xF0\x9F\x98\x80", false, "&#128512;"},
        {"", true, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CXmlDocument::EscapeXML(Utf8(c.text), c.quotes), c.escaped);
    }

    // The text ends at its first zero character.
    const wchar_t withZero[] = L"a<\0b>";
    EXPECT_EQ(CXmlDocument::EscapeXML(wxString(withZero, 5), false), "a&lt;");
    EXPECT_EQ(CXmlDocument::EscapeXML(withZero, 1, true), "a&lt;");
    EXPECT_EQ(CXmlDocument::EscapeXML(nullptr, 0, true), "");
}

TEST(XmlDocumentWalk, CursorsFollowTheParent)
{
    CXmlDocument doc;
    ASSERT_TRUE(doc.Parse("<r><a/><b/><c/></r>"));
    CXmlElement* root = &doc.m_root;

    // A new document's cursors start at 0; after parsing the root's is -1.
    CXmlDocument fresh;
    EXPECT_EQ(fresh.m_root.GetChildIndex(), 0);
    EXPECT_EQ(root->GetChildIndex(), -1);
    EXPECT_EQ(doc.GetNextSibling(root), nullptr);

    std::vector<wxString> names;
    for (CXmlElement* e = doc.GetFirstChild(root); e; e = doc.GetNextSibling(root))
        names.push_back(e->m_name);
    EXPECT_EQ(names, (std::vector<wxString>{"a", "b", "c"}));
    // Past the end the cursor stays past the end.
    EXPECT_EQ(doc.GetNextSibling(root), nullptr);
    EXPECT_EQ(root->GetChildIndex(), 3);

    // FindElement leaves the cursor on the found child; the walk goes on from there.
    EXPECT_EQ(doc.FindElement(root, "B")->m_name, "b");
    EXPECT_EQ(root->GetChildIndex(), 1);
    EXPECT_EQ(doc.GetNextSibling(root)->m_name, "c");

    // Not found: cursor -1, and GetNextSibling gives nothing.
    EXPECT_EQ(doc.FindElement(root, "zz"), nullptr);
    EXPECT_EQ(root->GetChildIndex(), -1);
    EXPECT_EQ(doc.GetNextSibling(root), nullptr);

    // GetFirstChild on a childless element leaves its cursor as it was.
    CXmlElement* a = doc.FindElement(root, "a");
    EXPECT_EQ(doc.GetFirstChild(a), nullptr);
    EXPECT_EQ(a->GetChildIndex(), 0);
    EXPECT_EQ(doc.GetFirstChild(nullptr), nullptr);
}

TEST(XmlDocumentEdit, AddAndSetChildData)
{
    CXmlDocument doc;
    doc.m_root.m_name = "root";
    CXmlElement* item = doc.AddElement(&doc.m_root, "  item \t", Utf8("a < b & \"c\" caf\xC3\xA9"),
                                       "id=\"7\" kind=\"x\"");
    EXPECT_EQ(item->m_name, "item");
    EXPECT_EQ(item->m_text, "a &lt; b &amp; \"c\" caf&#233;");
    EXPECT_EQ(item->GetAttributeText(), "id=\"7\" kind=\"x\"");
    EXPECT_EQ(item->GetAttribute("ID"), "7");
    EXPECT_EQ(item->GetParent(), nullptr);

    const wxString text = Utf8("line\nsecond caf\xC3\xA9 <&>");
    doc.SetChildElementData(&doc.m_root, "title", text);
    EXPECT_EQ(doc.GetChildElementData(&doc.m_root, "TITLE"), text);
    EXPECT_EQ(doc.GetChildElementData(&doc.m_root, "missing"), "");

    // An existing child: text replaced, attributes merged.
    doc.SetChildElementData(&doc.m_root, "ITEM", "new", "kind=\"y\" extra=\"1\"");
    EXPECT_EQ(doc.m_root.GetChildCount(), 2u);
    EXPECT_EQ(item->m_text, "new");
    EXPECT_EQ(Dump(item), "item[id=7,kind=y,extra=1]{new}");
    doc.SetChildElementData(&doc.m_root, "item", "");
    EXPECT_EQ(item->m_text, "");
    EXPECT_EQ(item->GetAttribute("id"), "7");
}

TEST(XmlDocumentEdit, AddRemoveAndDeleteElements)
{
    CXmlDocument doc;
    ASSERT_TRUE(doc.Parse("<r><a><x/><y><deep/></y></a><b/><c/></r>"));
    CXmlElement* root = &doc.m_root;

    CXmlElement* loose = new CXmlElement;
    loose->m_name = "loose";
    doc.AddChild(root, loose);
    EXPECT_EQ(Dump(root), "r(a(x y(deep)) b c loose)");
    doc.RemoveChild(root, loose);
    doc.RemoveChild(root, loose); // not there any more: nothing happens
    EXPECT_EQ(Dump(root), "r(a(x y(deep)) b c)");

    CXmlElement* a = root->GetChild(0);
    CXmlElement* y = a->GetChild(1);
    CXmlElement* deep = y->GetChild(0);
    EXPECT_TRUE(doc.DeleteElement(deep));
    EXPECT_EQ(Dump(root), "r(a(x y) b c)");
    EXPECT_FALSE(doc.DeleteElement(loose));

    // Deleting b below the root: the root's cursor keeps b's index, which now names c.
    CXmlElement* b = root->GetChild(1);
    EXPECT_TRUE(doc.DeleteElement(b, root));
    EXPECT_EQ(Dump(root), "r(a(x y) c)");
    EXPECT_EQ(root->GetChildIndex(), 1);
    EXPECT_EQ(doc.GetNextSibling(root), nullptr);

    // The search stays below the given parent.
    EXPECT_FALSE(doc.DeleteElement(root->GetChild(1), a));
    EXPECT_TRUE(doc.DeleteElement(a));
    EXPECT_EQ(Dump(root), "r(c)");

    // A removed element is the caller's again.
    doc.AddChild(root, loose);
    EXPECT_TRUE(doc.DeleteElement(loose));
    EXPECT_EQ(Dump(root), "r(c)");
}

TEST(XmlDocumentWrite, FixedLayoutByteForByte)
{
    CXmlDocument doc;
    doc.m_root.m_name = "gradient_styles";
    CXmlElement* gradient = doc.AddElement(&doc.m_root, "gradient", "", "name=\"Sky\"");
    doc.AddElement(gradient, "color", "", "value=\"#FFFFFF\" position=\"0\"");
    doc.AddElement(gradient, "color", "", "value=\"#0000FF\" position=\"100\"");
    doc.AddElement(&doc.m_root, "loc", "http://example.com/a?b=1&c=2");
    CXmlElement* named = doc.AddElement(&doc.m_root, Utf8("caf\xC3\xA9"), Utf8("na\xC3\xAFve \"q\""));
    named->SetAttribute("title", Utf8("R\xC3\xA9sum\xC3\xA9"));

    const wxString expected = Utf8(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
        "<gradient_styles>\r\n"
        "\t<gradient name=\"Sky\" >\r\n"
        "\t\t<color value=\"#FFFFFF\" position=\"0\" >\r\n"
        "\t\t</color>\r\n"
        "\t\t<color value=\"#0000FF\" position=\"100\" >\r\n"
        "\t\t</color>\r\n"
        "\t</gradient>\r\n"
        "\t<loc>http://example.com/a?b=1&amp;c=2</loc>\r\n"
        "\t<caf\xC3\xA9 title=\"R\xC3\xA9sum\xC3\xA9\" >na&#239;ve \"q\"</caf\xC3\xA9>\r\n"
        "</gradient_styles>\r\n");
    EXPECT_EQ(doc.Generate(), expected);
    // Writing twice gives the same text.
    EXPECT_EQ(doc.Generate(), expected);

    wxString one;
    EXPECT_TRUE(doc.CreateTag(gradient, one));
    EXPECT_TRUE(one.StartsWith("<gradient name=\"Sky\" >\r\n\t<color"));
}

TEST(XmlDocumentWrite, EmptyDocumentAndEncodingName)
{
    CXmlDocument doc;
    EXPECT_EQ(doc.Generate(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<>\r\n</>\r\n");

    doc.SetEncoding("ISO-8859-1");
    doc.m_root.m_name = "rss";
    doc.m_root.SetAttribute("version", "2.0");
    doc.AddElement(&doc.m_root, "title", Utf8("caf\xC3\xA9"));
    EXPECT_EQ(doc.Generate(),
              "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n"
              "<rss version=\"2.0\" >\r\n"
              "\t<title>caf&#233;</title>\r\n"
              "</rss>\r\n");

    // An empty document reads back empty.
    CXmlDocument empty;
    CXmlDocument again;
    ASSERT_TRUE(again.Parse(empty.Generate()));
    EXPECT_EQ(Dump(&again.m_root), "_");
}

TEST(XmlDocumentWrite, ValuesReadBackTheSame)
{
    const std::vector<const char*> values = {
        "say \"hi\"", "a<b>c", "x & y", "&amp; stays literal", "'single'", "= \"=\" a=\"b\"",
        "caf\xC3\xA9 \xE2\x82\xAC", "", "&#233;", "1 < 2 > 0 && \"ok\"",
    };
    for (const char* raw : values)
    {
        SCOPED_TRACE(raw);
        const wxString value = Utf8(raw);
        CXmlDocument doc;
        doc.m_root.m_name = "r";
        CXmlElement* e = doc.AddElement(&doc.m_root, "e");
        e->SetAttribute("v", value);
        e->SetAttribute("after", "end");
        doc.SetChildElementData(&doc.m_root, "t", value);
        CXmlElement* direct = doc.AddElement(&doc.m_root, "d");
        direct->m_text = "1 < 2 > 0";

        CXmlDocument back;
        ASSERT_TRUE(back.Parse(doc.Generate()));
        CXmlElement* readE = back.FindElement(&back.m_root, "e");
        ASSERT_NE(readE, nullptr);
        EXPECT_EQ(readE->GetAttribute("v"), value);
        EXPECT_EQ(readE->GetAttribute("after"), "end");
        EXPECT_EQ(back.GetChildElementData(&back.m_root, "t"), value);
        EXPECT_EQ(back.GetChildElementData(&back.m_root, "d"), "1 < 2 > 0");
        EXPECT_EQ(back.m_root.GetChildCount(), 3u);
    }
}

TEST(XmlDocumentLimits, HostileNestingFailsCleanly)
{
    const auto nested = [](int levels) {
        std::wstring text = L"<r>";
        for (int i = 0; i < levels; ++i)
            text += L"<a>";
        return wxString(text);
    };

    CXmlDocument doc;
    EXPECT_TRUE(doc.Parse(nested(CXmlDocument::MaxDepth)));
    EXPECT_EQ(doc.m_root.m_name, "r");

    for (int levels : {CXmlDocument::MaxDepth + 1, 100000})
    {
        SCOPED_TRACE(levels);
        EXPECT_FALSE(doc.Parse(nested(levels)));
        EXPECT_EQ(Dump(&doc.m_root), "_");
    }

    // Stray ">" characters open elements too.
    EXPECT_FALSE(doc.Parse("<r>" + wxString(200000, '>')));
    EXPECT_EQ(doc.m_root.GetChildCount(), 0u);

    // Siblings do not count as depth.
    std::wstring flat = L"<r>";
    for (int i = 0; i < 5000; ++i)
        flat += L"<a><b/></a>";
    EXPECT_TRUE(doc.Parse(wxString(flat)));
    EXPECT_EQ(doc.m_root.GetChildCount(), 5000u);
}

TEST(XmlDocumentLimits, TooManyElementsOrAttributes)
{
    const auto many = [](size_t count) {
        std::wstring text = L"<r>";
        text.reserve(count * 4 + 3);
        for (size_t i = 0; i < count; ++i)
            text += L"<a/>";
        return wxString(text);
    };
    CXmlDocument doc;
    EXPECT_TRUE(doc.Parse(many(CXmlDocument::MaxElements)));
    EXPECT_EQ(doc.m_root.GetChildCount(), CXmlDocument::MaxElements);
    EXPECT_FALSE(doc.Parse(many(CXmlDocument::MaxElements + 1)));
    EXPECT_EQ(doc.m_root.GetChildCount(), 0u);

    const auto attributes = [](size_t count) {
        wxString text = "<r";
        for (size_t i = 0; i < count; ++i)
            text << " a" << i << "=\"" << i << "\"";
        return text + "/>";
    };
    EXPECT_TRUE(doc.Parse(attributes(CXmlElement::MaxAttributes)));
    EXPECT_EQ(doc.m_root.GetAttributeNames().size(), CXmlElement::MaxAttributes);
    EXPECT_FALSE(doc.Parse(attributes(CXmlElement::MaxAttributes + 1)));
    EXPECT_EQ(Dump(&doc.m_root), "_");
    // Repeating one name does not add attributes.
    wxString repeated = "<r";
    for (size_t i = 0; i < CXmlElement::MaxAttributes * 2; ++i)
        repeated << " a=\"" << i << "\"";
    EXPECT_TRUE(doc.Parse(repeated + "/>"));
}

TEST(XmlDocumentLimits, AttributesAreReadInLinearTime)
{
    // The same number of attributes, read as many small elements or as few
    // at the attribute limit, takes about the same time: each name is found
    // at once, not by a walk along the names the element holds. Names recur
    // in other cases; the first spelling stays and the last value wins.
    const size_t total = 1u << 17;
    const auto read = [&](size_t perElement, CXmlDocument& doc) {
        std::wstring text = L"<r>";
        for (size_t e = 0; e < total / perElement; ++e)
        {
            text += L"<a";
            for (size_t i = 0; i < perElement / 2; ++i)
                text += L" n" + std::to_wstring(i) + L"=\"1\"";
            for (size_t i = 0; i < perElement / 2; ++i)
                text += L" N" + std::to_wstring(i) + L"=\"" + std::to_wstring(e) + L"\"";
            text += L"/>";
        }
        text += L"</r>";
        const wxString whole(text);
        // Processor time of this thread: a busy machine does not count.
        return ThreadSecondsOf([&] { EXPECT_TRUE(doc.Parse(whole)); });
    };

    // The growth check's "once" is the small elements, its "twice" the few
    // large ones.
    CXmlDocument small;
    CXmlDocument large;
    const GrowthTimes times = MeasureGrowth(
        [&](bool few) { return few ? read(2 * CXmlElement::MaxAttributes, large) : read(16, small); }, 3, 4.0);
    EXPECT_GROWTH_WITHIN_BOUND(times) << " (small elements, then elements at the attribute limit)";

    ASSERT_EQ(large.m_root.GetChildCount(), total / (2 * CXmlElement::MaxAttributes));
    const CXmlElement* last = large.m_root.GetChild(large.m_root.GetChildCount() - 1);
    ASSERT_EQ(last->GetAttributeNames().size(), CXmlElement::MaxAttributes);
    EXPECT_EQ(last->GetAttributeNames()[1023], "n1023");
    EXPECT_EQ(last->GetAttribute("n1023"), std::to_string(large.m_root.GetChildCount() - 1));
}

TEST(XmlDocumentLimits, DeepTreesBuiltInCodeAreWrittenAndFreed)
{
    // Writing, searching and freeing need no recursion, whatever the depth.
    CXmlDocument doc;
    doc.m_root.m_name = "r";
    CXmlElement* parent = &doc.m_root;
    for (int i = 0; i < 200000; ++i)
        parent = doc.AddElement(parent, "a");
    EXPECT_TRUE(doc.DeleteElement(parent));

    CXmlDocument shallow;
    shallow.m_root.m_name = "r";
    parent = &shallow.m_root;
    for (int i = 0; i < 2000; ++i)
        parent = shallow.AddElement(parent, "a");
    const wxString text = shallow.Generate();
    EXPECT_TRUE(text.EndsWith("\t\t</a>\r\n\t</a>\r\n</r>\r\n"));
    // The innermost element: its tag and its closing tag, both indented by
    // the full depth. Found from the tag, whose "<" is rare, and the tabs
    // before it compared in place: a search for the leading tabs would
    // restart in every run of tabs of the text, a time that grows with the
    // cube of the depth.
    const wxString tabs(2000, '\t');
    const wxString inner = "<a>\r\n" + tabs + "</a>\r\n";
    bool found = false;
    for (size_t at = text.find(inner); !found && at != wxString::npos; at = text.find(inner, at + 1))
        found = at >= tabs.length() && text.compare(at - tabs.length(), tabs.length(), tabs) == 0;
    EXPECT_TRUE(found) << "no innermost element indented by the full depth";
}
