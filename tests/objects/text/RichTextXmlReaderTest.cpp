// The rich-text reader: the buffer it loads is the one the toolkit's loader
// gives, for texts as the program writes them and for crafted ones, its
// check answers as reading does, and a text record with a large picture
// opens in time linear in its bytes.

#include "support/GrowthCheck.h"
#include "support/LogCapture.h"
#include "support/RecordArchive.h"
#include "support/TestSupport.h"

#include "foundation/FileVersions.h"
#include "objects/text/RichTextXmlReader.h"
#include "objects/text/WebText.h"

#include <wx/image.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/richtext/richtextbuffer.h>
#include <wx/richtext/richtextxml.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <string>

namespace
{
std::string RichTextXmlSaved(wxRichTextBuffer& buffer)
{
    wxMemoryOutputStream stream;
    wxRichTextXMLHandler handler;
    handler.SaveFile(&buffer, stream);
    std::string bytes(stream.GetLength(), '\0');
    stream.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

// Loads the text with the toolkit's loader and with the reader into
// buffers that held text typed before; both answers and both buffers,
// written out again, must be the same, and neither keeps the typing's
// command or shows a change.
void ExpectSameAsTheToolkit(const std::string& xml)
{
    wxLogNull quiet;
    auto typedBefore = [](wxRichTextBuffer& buffer) {
        buffer.AddParagraph("left over from before");
        buffer.InsertTextWithUndo(0, "typed ", nullptr);
        buffer.Modify(true);
    };
    wxRichTextBuffer toolkit;
    typedBefore(toolkit);
    wxMemoryInputStream stream(xml.data(), xml.size());
    wxRichTextXMLHandler handler;
    const bool toolkitLoaded = handler.LoadFile(&toolkit, stream);
    wxRichTextBuffer ours;
    typedBefore(ours);
    ASSERT_EQ(ours.GetCommandProcessor()->GetCommands().GetCount(), 1u);
    const bool oursLoaded = LoadRichTextXml(ours, xml.data(), xml.size());
    EXPECT_EQ(oursLoaded, toolkitLoaded);
    EXPECT_EQ(ours.GetText(), toolkit.GetText());
    EXPECT_EQ(RichTextXmlSaved(ours), RichTextXmlSaved(toolkit));
    EXPECT_EQ(ours.GetCommandProcessor()->GetCommands().GetCount(),
              toolkit.GetCommandProcessor()->GetCommands().GetCount());
    EXPECT_EQ(ours.IsModified(), toolkit.IsModified());
    EXPECT_EQ(ours.GetChildCount(), toolkit.GetChildCount());
    EXPECT_EQ(ours.GetPartialParagraph(), toolkit.GetPartialParagraph());
    EXPECT_EQ(ours.GetProperties().GetCount(), toolkit.GetProperties().GetCount());
}

wxImage RichTextXmlNoise(int width, int height)
{
    std::mt19937 random(7);
    wxImage image(width, height);
    unsigned char* data = image.GetData();
    for (int i = 0; i < width * height * 3; ++i)
        data[i] = static_cast<unsigned char>(random());
    return image;
}
} // namespace

TEST(RichTextXmlReader, LoadsWhatTheToolkitLoads)
{
    REQUIRE_DISPLAY();
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxInitAllImageHandlers();
    // As the program writes it: styled runs, blanks at the ends, a line
    // break, entities and a picture whose data spans many pieces.
    wxRichTextBuffer written;
    written.AddParagraph("  two blanks first & <markup> last  ");
    wxRichTextAttr bold;
    bold.SetFontWeight(wxFONTWEIGHT_BOLD);
    written.BeginStyle(bold);
    written.AddParagraph(wxString::FromUTF8("bold \xE2\x82\xAC and \xF0\x9F\x98\x80"));
    written.EndStyle();
    written.AddImage(RichTextXmlNoise(40, 30));
    written.AddParagraph("after\tthe picture");
    ExpectSameAsTheToolkit(RichTextXmlSaved(written));

    const std::string head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<richtext version=\"1.0.0.0\" "
                             "xmlns=\"http://www.wxwidgets.org\">\n<paragraphlayout>\n<paragraph>\n";
    const std::string tail = "\n</paragraph>\n</paragraphlayout>\n</richtext>\n";
    // Crafted: text that starts with blanks and line breaks, blanks across
    // the 1 KB pieces, character data sections, comments, instructions,
    // references and entities declared inside the text.
    const std::string pad(1020, ' ');
    const std::string cases[] = {
        head + "<text>\n   \n  first</text>" + tail,
        head + "<text>" + pad + "\n\n  after the blanks of a whole piece</text>" + tail,
        head + "<text>a" + pad + "b" + pad + pad + "c</text>" + tail,
        head + "<text><![CDATA[raw <text> & more]]> and then</text>" + tail,
        head + "<text>one<!-- a comment -->two<?pi data?>three &amp;&#65;&#x42;&lt;</text>" + tail,
        "<?xml version=\"1.0\"?>\n<!DOCTYPE richtext [<!ENTITY e \"expanded\">]>\n"
        "<richtext><paragraphlayout><paragraph><text>x&e;y</text></paragraph></paragraphlayout></richtext>",
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<richtext><paragraphlayout><paragraph><text>caf\xE9</text>"
        "</paragraph></paragraphlayout></richtext>",
        head + "<text>cut short",
        "<notrichtext><paragraph><text>x</text></paragraph></notrichtext>",
        "not xml at all",
        head + "<text>" + std::string(5000, 'x') + "</text>" + tail,
        // The common form up to a point, then something only the parser
        // reads: what was read of it so far, paragraphs and the layout's
        // own attributes and properties, does not stay.
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<richtext version=\"1.0.0.0\" "
        "xmlns=\"http://www.wxwidgets.org\">\n<paragraphlayout textcolor=\"#FF0000\" margin-left=\"5,4129\" "
        "partialparagraph=\"true\">\n<properties>\n<property name=\"n\" type=\"string\" value=\"v\"/>\n"
        "</properties>\n<paragraph>\n<text>first</text>\n</paragraph>\n<paragraph>\n<text>second</text>\n"
        "</paragraph>\n<paragraph>\n<text>third<!-- a comment --></text>\n</paragraph>\n</paragraphlayout>\n"
        "</richtext>\n",
        head + "<text>fine</text>\n</paragraph>\n<paragraph>\n<text>caf\xC3\xA9</text>" + tail,
    };
    for (const std::string& xml : cases)
    {
        SCOPED_TRACE(xml.substr(0, 200));
        ExpectSameAsTheToolkit(xml);
    }
}

// The check of a text at open answers what reading it answers, with the
// same messages: for texts in the writer's form, texts only the parser
// reads, and texts damaged at the places the quick form is held to.
TEST(RichTextXmlReader, CheckAgreesWithReading)
{
    REQUIRE_DISPLAY();
    const std::string head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<richtext version=\"1.0.0.0\" "
                             "xmlns=\"http://www.wxwidgets.org\">\n<paragraphlayout>\n<paragraph>\n";
    const std::string tail = "\n</paragraph>\n</paragraphlayout>\n</richtext>\n";
    std::string manyProperties = "<properties>";
    for (int i = 0; i < 65; ++i)
        manyProperties += "<property name=\"p" + std::to_string(i) + "\" type=\"string\" value=\"v\"/>";
    manyProperties += "</properties>";
    struct Case
    {
        std::string xml;
        bool read;
    };
    const Case cases[] = {
        {head + "<text fontweight=\"700\">fine</text>" + tail, true},
        {head + "<text>caf\xC3\xA9<!-- parsed --></text>" + tail, true},
        {head + "<text>" + manyProperties + "x</text>" + tail, false},
        {head + "<text>" + std::string(2000, '<') + "</text>" + tail, false},
        {head + "<text>cut short", false},
        {head + "<text>fine</text>" + tail + "<richtext/>", false},
        {head + "<text fontweight=\"700\" fontweight=\"400\">twice</text>" + tail, false},
        {head + "<text>fine</text>\n</paragraph>\n</paragraphlayout>\n</notrichtext>\n", false},
        {"<notrichtext><paragraph><text>x</text></paragraph></notrichtext>", false},
        {"not xml at all", false},
        {std::string(), false},
    };
    size_t messages = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.xml.substr(0, 200));
        LogCapture log;
        wxRichTextBuffer buffer;
        EXPECT_EQ(LoadRichTextXml(buffer, c.xml.data(), c.xml.size()), c.read);
        const std::vector<LogCapture::Entry> reading = log.Entries();
        EXPECT_TRUE(reading.empty() || !c.read);
        messages += reading.size();
        log.Clear();
        EXPECT_EQ(CheckRichTextXml(c.xml.data(), c.xml.size()), c.read);
        ASSERT_EQ(log.Entries().size(), reading.size());
        for (size_t i = 0; i < reading.size(); ++i)
        {
            EXPECT_EQ(log.Entries()[i].level, reading[i].level);
            EXPECT_EQ(log.Entries()[i].text, reading[i].text);
        }
    }
    EXPECT_GE(messages, 6u);
}

// Opening a text whose picture has twice the bytes takes at most about
// twice the time (the toolkit's loader took four times).
TEST(RichTextXmlReader, LargePicturesOpenInLinearTime)
{
    REQUIRE_DISPLAY();
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxInitAllImageHandlers();
    auto record = [](int height) {
        CWebText text;
        text.Buffer().AddImage(RichTextXmlNoise(256, height));
        return StoreRecord(text, BodyVersionCurrent);
    };
    // The large picture is four times the small one: the bound is twice the
    // linear ratio, half the quadratic one.
    const ArchiveBytes::Bytes small = record(128);
    const ArchiveBytes::Bytes large = record(512);
    ASSERT_GT(small.size(), 175000u);
    ASSERT_GT(large.size(), small.size() * 38 / 10);
    // Processor time of this thread, each size read once untimed before and
    // the heap kept between the turns: neither a busy machine nor the pages
    // memory takes again count, while a read that copies the text so far
    // for each piece still takes sixteen times as long.
    const KeptHeapScope kept;
    const GrowthTimes times = MeasureGrowth(
        [&](bool larger) {
            const ArchiveBytes::Bytes& record = larger ? large : small;
            {
                CWebText first;
                EXPECT_TRUE(LoadRecord(record, first, BodyVersionCurrent));
            }
            CWebText read;
            return ThreadSecondsOf([&] { EXPECT_TRUE(LoadRecord(record, read, BodyVersionCurrent)); });
        },
        7, 8.0);
    EXPECT_GROWTH_WITHIN_BOUND(times);
}

namespace
{
// All of a run a callback may read, whatever its attributes' flags say.
std::string RichTextXmlRunState(const wxRichTextObject& run)
{
    const wxRichTextAttr& a = run.GetAttributes();
    auto colour = [](const wxColour& c) { return c.IsOk() ? wxString::Format("%08x", c.GetRGBA()) : wxString("-"); };
    wxString state = wxString::Format("[%s] flags=%ld text=%s back=%s face=%s style=%s url=%s size=%d weight=%d "
                                      "italic=%d under=%d effects=%d shown=%d at=%d,%d size=%d,%d max=%d,%d min=%d,%d "
                                      "descent=%d range=%ld-%ld own=%ld-%ld",
                                      wxDynamicCast(&run, wxRichTextPlainText)
                                          ? static_cast<const wxRichTextPlainText&>(run).GetText()
                                          : wxString("not text"),
                                      a.GetFlags(), colour(a.GetTextColour()), colour(a.GetBackgroundColour()),
                                      a.GetFontFaceName(), a.GetCharacterStyleName(), a.GetURL(), a.GetFontSize(),
                                      static_cast<int>(a.GetFontWeight()), static_cast<int>(a.GetFontStyle()),
                                      a.GetFontUnderlined() ? 1 : 0, a.GetTextEffects(), run.IsShown() ? 1 : 0,
                                      run.GetPosition().x, run.GetPosition().y, run.GetCachedSize().x,
                                      run.GetCachedSize().y, run.GetMaxSize().x, run.GetMaxSize().y, run.GetMinSize().x,
                                      run.GetMinSize().y, run.GetDescent(), run.GetRange().GetStart(),
                                      run.GetRange().GetEnd(), run.GetOwnRange().GetStart(),
                                      run.GetOwnRange().GetEnd());
    const wxRichTextProperties& properties = run.GetProperties();
    for (size_t i = 0; i < properties.GetCount(); ++i)
        state += " " + properties[i].GetName() + "=" + properties[i].GetString();
    return state.ToStdString();
}

// The same of a paragraph, with its lines and what floats about it.
std::string RichTextXmlParagraphState(const wxRichTextParagraph& paragraph)
{
    return RichTextXmlRunState(paragraph) + " lines=" + std::to_string(paragraph.GetLines().size()) +
           " floats=" + std::to_string(paragraph.GetImpactedByFloatingObjects());
}

// Changes everything of an object a callback may change.
void RichTextXmlScribble(wxRichTextObject& object)
{
    if (auto* text = wxDynamicCast(&object, wxRichTextPlainText))
        text->SetText("scribbled");
    wxRichTextAttr& a = object.GetAttributes();
    a.SetTextColour(*wxGREEN);
    a.SetBackgroundColour(*wxRED);
    a.SetFontFaceName("Scribble");
    a.SetCharacterStyleName("scribble");
    a.SetURL("https://scribble.example/");
    a.SetFontPointSize(31);
    a.SetTextEffects(wxTEXT_ATTR_EFFECT_STRIKETHROUGH);
    object.Show(false);
    object.SetPosition(wxPoint(3, 4));
    object.SetCachedSize(wxSize(5, 6));
    object.SetMaxSize(wxSize(7, 8));
    object.SetMinSize(wxSize(1, 2));
    object.SetDescent(9);
    object.SetRange(wxRichTextRange(10, 20));
    object.SetOwnRange(wxRichTextRange(30, 40));
    object.GetProperties().SetProperty("scribble", "yes");
    if (auto* paragraph = wxDynamicCast(&object, wxRichTextParagraph))
    {
        paragraph->AllocateLine(0);
        paragraph->SetImpactedByFloatingObjects(3);
    }
}

// A visitor that notes each run as it is told of it (the run's parent
// must be the paragraph) and each paragraph at its end, and then does what
// its kind says.
class RichTextXmlRunVisitor : public RichTextXmlVisitor
{
public:
    enum Kind
    {
        Notes,     // leaves the runs in the paragraph
        Scribbles, // changes everything of each run, then drops them
        Keeps,     // takes each paragraph's first run out and keeps it
        Stops      // stops at the second run
    };
    explicit RichTextXmlRunVisitor(Kind kind) : m_kind(kind) {}
    ~RichTextXmlRunVisitor() override
    {
        for (wxRichTextObject* run : Kept)
            run->Dereference();
    }
    bool OnRun(wxRichTextParagraph& paragraph) override
    {
        wxRichTextObject* run = paragraph.GetChildren().GetLast()->GetData();
        EXPECT_EQ(run->GetParent(), &paragraph);
        Seen.push_back(RichTextXmlRunState(*run));
        if (m_kind == Stops && Seen.size() == 2)
            return false;
        if (m_kind == Keeps && !m_keptOfParagraph)
        {
            paragraph.RemoveChild(run);
            Kept.push_back(run);
            m_keptOfParagraph = true;
        }
        if (m_kind != Scribbles)
            return true;
        for (wxRichTextObject* each : paragraph.GetChildren())
            RichTextXmlScribble(*each);
        paragraph.DeleteChildren();
        return true;
    }
    bool OnParagraphEnd(wxRichTextParagraph& paragraph) override
    {
        m_keptOfParagraph = false;
        Paragraphs.push_back(RichTextXmlParagraphState(paragraph));
        if (m_kind == Scribbles)
            RichTextXmlScribble(paragraph);
        return true;
    }

    std::vector<std::string> Seen;
    std::vector<std::string> Paragraphs;
    std::vector<wxRichTextObject*> Kept;

private:
    Kind m_kind;
    bool m_keptOfParagraph = false;
};
} // namespace

// A visit tells of each run and paragraph as reading the text builds it,
// whatever the visits before did to those they were told of; a run a
// callback keeps and runs left in a buffer stay as they are.
TEST(RichTextXmlReader, VisitTellsOfRunsAsBuilt)
{
    REQUIRE_DISPLAY();
    // Runs of styles no text before had, plain runs, a link and a run with
    // properties, over three paragraphs.
    auto text = [](const wxString& face) {
        wxRichTextBuffer buffer;
        buffer.AddParagraph("plain first");
        wxRichTextAttr styled;
        styled.SetFontFaceName(face);
        styled.SetTextColour(wxColour(1, 2, 3));
        buffer.BeginStyle(styled);
        buffer.AddParagraph("styled " + face);
        buffer.EndStyle();
        wxRichTextAttr link;
        link.SetURL("https://example.org/" + face);
        link.SetFontWeight(wxFONTWEIGHT_BOLD);
        buffer.GetChildren().GetLast()->GetData()->GetAttributes().SetBackgroundColour(wxColour(9, 8, 7));
        auto* paragraph = wxDynamicCast(buffer.GetChildren().GetLast()->GetData(), wxRichTextParagraph);
        paragraph->AppendChild(new wxRichTextPlainText(" linked", paragraph, &link));
        auto* marked = new wxRichTextPlainText(" marked", paragraph);
        marked->GetProperties().SetProperty("mark", face);
        paragraph->AppendChild(marked);
        buffer.AddParagraph("plain last");
        return RichTextXmlSaved(buffer);
    };
    const std::string first = text("VisitFaceOne");
    const std::string second = text("VisitFaceTwo");
    // Each run as a visit should tell of it: as the toolkit's loader
    // builds it (the reader has not read the text before), before its
    // place in the text is counted.
    auto built = [](const std::string& xml) {
        wxRichTextBuffer buffer;
        wxMemoryInputStream stream(xml.data(), xml.size());
        wxRichTextXMLHandler handler;
        EXPECT_TRUE(handler.LoadFile(&buffer, stream));
        std::vector<std::string> runs;
        std::vector<std::string> paragraphs;
        for (wxRichTextObject* child : buffer.GetChildren())
        {
            auto* paragraph = wxDynamicCast(child, wxRichTextParagraph);
            for (wxRichTextObject* run : paragraph->GetChildren())
            {
                run->SetRange(wxRichTextRange());
                run->SetOwnRange(wxRichTextRange());
                runs.push_back(RichTextXmlRunState(*run));
            }
            paragraph->SetRange(wxRichTextRange());
            paragraph->SetOwnRange(wxRichTextRange());
            paragraphs.push_back(RichTextXmlParagraphState(*paragraph));
        }
        return std::make_pair(runs, paragraphs);
    };
    const auto [firstRuns, firstParagraphs] = built(first);
    const auto [secondRuns, secondParagraphs] = built(second);
    ASSERT_EQ(firstRuns.size(), 5u);
    ASSERT_NE(firstRuns, secondRuns);
    auto visit = [](const std::string& xml, RichTextXmlRunVisitor& visitor) {
        wxRichTextBuffer buffer;
        return VisitRichTextXml(buffer, xml.data(), xml.size(), visitor);
    };

    RichTextXmlRunVisitor scribbles(RichTextXmlRunVisitor::Scribbles);
    EXPECT_TRUE(visit(first, scribbles));
    EXPECT_EQ(scribbles.Seen, firstRuns);
    EXPECT_EQ(scribbles.Paragraphs, firstParagraphs);
    for (const std::string* xml : {&second, &first, &second})
    {
        RichTextXmlRunVisitor notes(RichTextXmlRunVisitor::Notes);
        EXPECT_TRUE(visit(*xml, notes));
        EXPECT_EQ(notes.Seen, xml == &first ? firstRuns : secondRuns);
        EXPECT_EQ(notes.Paragraphs, xml == &first ? firstParagraphs : secondParagraphs);
        RichTextXmlRunVisitor again(RichTextXmlRunVisitor::Scribbles);
        EXPECT_TRUE(visit(*xml, again));
    }

    // Runs kept by a callback, and runs left in the buffer of a visit
    // stopped, are not touched by the visits after.
    RichTextXmlRunVisitor keeps(RichTextXmlRunVisitor::Keeps);
    EXPECT_TRUE(visit(first, keeps));
    ASSERT_EQ(keeps.Kept.size(), 3u);
    wxRichTextBuffer stoppedIn;
    RichTextXmlRunVisitor stops(RichTextXmlRunVisitor::Stops);
    EXPECT_FALSE(VisitRichTextXml(stoppedIn, second.data(), second.size(), stops));
    for (int i = 0; i < 3; ++i)
    {
        RichTextXmlRunVisitor scribblesAfter(RichTextXmlRunVisitor::Scribbles);
        EXPECT_TRUE(visit(i % 2 ? second : first, scribblesAfter));
    }
    EXPECT_EQ(RichTextXmlRunState(*keeps.Kept[0]), firstRuns[0]);
    EXPECT_EQ(RichTextXmlRunState(*keeps.Kept[1]), firstRuns[1]);
    EXPECT_EQ(RichTextXmlRunState(*keeps.Kept[2]), firstRuns[4]);
    // The paragraph read last, with the run it was stopped at.
    ASSERT_EQ(stoppedIn.GetChildCount(), 1u);
    auto* left = wxDynamicCast(stoppedIn.GetChildren().GetFirst()->GetData(), wxRichTextParagraph);
    ASSERT_EQ(left->GetChildCount(), 1u);
    EXPECT_EQ(RichTextXmlRunState(*left->GetChildren().GetFirst()->GetData()), secondRuns[1]);
}
