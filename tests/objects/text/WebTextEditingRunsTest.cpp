// Every kind of run the editor makes comes back from an edit byte for byte:
// opening the editor and closing it again copies the text through the
// rich-text XML both ways.
#include "editor/InPlaceEditingSite.h"
#include "html/RichTextLinkProperties.h"
#include "objects/text/RichTextXmlWriter.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <wx/mstream.h>
#include <wx/richtext/richtextxml.h>

#include <functional>
#include <string>

namespace
{
// The text's bytes as a record stores them.
std::string SavedXml(wxRichTextBuffer& buffer)
{
    std::string xml;
    SaveRichTextXml(buffer, xml);
    return xml;
}

wxRichTextAttr LinkAttributes(const wxString& url, const wxString& style)
{
    wxRichTextAttr link;
    link.SetURL(url);
    if (!style.empty())
        link.SetCharacterStyleName(style);
    link.SetTextColour(*wxBLUE);
    link.SetFontUnderlined(true);
    return link;
}
} // namespace

// A link with a style (a run with properties) on text that holds double
// quotes: the pieces between the quotes kept their text only as far as the
// editor; closing it read them back empty. Each kind of run, alone and with
// quotes, symbols and blanks at its ends, comes back as it went in.
TEST(WebTextEditingRuns, EveryKindOfRunComesBackFromAnEditByteForByte)
{
    REQUIRE_DISPLAY();
    using Shape = std::function<void(wxRichTextCtrl& editor, long length)>;
    const wxString quoted = "say \"hi\" now";
    const wxString heading = wxString::FromUTF8("Welcome to <Orvelle> & \"friends\" \xE2\x80\xA6");
    const wxString symbols = wxString::FromUTF8("\xC2\xA9 2026 \xE2\x82\xAC 5 \xC2\xAE \xE2\x84\xA2 \xC2\xA5 \xC2\xA3 \xE2\x80\xA2 ") +
                             wxString(wxUniChar(0x1F600)) + " \"q\" " + wxString(wxUniChar(29));
    const auto styledLink = [](wxRichTextCtrl& editor, long length) {
        editor.SetStyleEx(wxRichTextRange(0, length), LinkAttributes("page2.html", "Heading"));
        CRichTextLinkProperties::SetOnRange(editor.GetBuffer(), wxRichTextRange(0, length - 1),
                                            CRichTextLinkProperties::ClassName, "Heading");
    };
    const auto targetLink = [](wxRichTextCtrl& editor, long length) {
        editor.SetStyleEx(wxRichTextRange(0, length), LinkAttributes("http://x.example/\"a\"", wxString()));
        CRichTextLinkProperties::SetOnRange(editor.GetBuffer(), wxRichTextRange(0, length - 1),
                                            CRichTextLinkProperties::TargetName, "_blank");
        CRichTextLinkProperties::SetOnRange(editor.GetBuffer(), wxRichTextRange(0, length - 1),
                                            CRichTextLinkProperties::TitleName, "a \"title\"");
    };
    const auto styleOnly = [](wxRichTextCtrl& editor, long length) {
        wxRichTextAttr style;
        style.SetCharacterStyleName("Heading");
        style.SetFontWeight(wxFONTWEIGHT_BOLD);
        editor.SetStyleEx(wxRichTextRange(0, length), style);
    };
    const auto partLinked = [](wxRichTextCtrl& editor, long length) {
        editor.SetStyleEx(wxRichTextRange(2, length - 2), LinkAttributes("a.html", "Heading"));
        CRichTextLinkProperties::SetOnRange(editor.GetBuffer(), wxRichTextRange(2, length - 3),
                                            CRichTextLinkProperties::ClassName, "menu");
    };
    const auto list = [](wxRichTextCtrl& editor, long length) {
        wxRichTextAttr bullet;
        bullet.SetBulletStyle(wxTEXT_ATTR_BULLET_STYLE_STANDARD);
        bullet.SetBulletName("standard/circle");
        bullet.SetLeftIndent(60, 60);
        editor.SetStyleEx(wxRichTextRange(0, length), bullet, wxRICHTEXT_SETSTYLE_PARAGRAPHS_ONLY);
    };
    const struct
    {
        const char* what;
        wxString text;
        Shape shape;
    } cases[] = {
        {"a link with a style on quoted text", quoted, styledLink},
        {"a link with a style on the site's heading", heading, styledLink},
        {"a link with a style on symbols", symbols, styledLink},
        {"a link with a target and a title", quoted, targetLink},
        {"a style without a link", quoted, styleOnly},
        {"a link inside plain text", symbols, partLinked},
        {"a list of symbols", symbols + "\n" + quoted, list},
        {"plain text with blanks at its ends", " \"a\"  b ", nullptr},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        InPlaceEditingSite editing(c.text);
        CWebText* text = editing.object;
        const std::string before = SavedXml(text->Buffer());
        CHtmlRichTextCtrl* editor = editing.Open();
        ASSERT_NE(editor, nullptr);
        const long length = editor->GetLastPosition();
        if (c.shape)
            c.shape(*editor, length);
        const wxString shown = editor->GetBuffer().GetText();
        const std::string edited = SavedXml(editor->GetBuffer());
        editing.site.canvas->KillEditFocus();
        EXPECT_EQ(text->Buffer().GetText(), shown);
        const std::string closed = SavedXml(text->Buffer());
        // A session that changed nothing leaves the text as it was.
        EXPECT_EQ(closed, c.shape ? edited : before);

        // A second edit, the way a user comes back to the text, changes
        // nothing either.
        editor = editing.Open();
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->GetBuffer().GetText(), shown);
        editing.site.canvas->KillEditFocus();
        EXPECT_EQ(SavedXml(text->Buffer()), closed);
    }
}
