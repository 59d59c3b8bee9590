#pragma once

// Shared by the text object tests: a document with one page holding a text
// object, and rich text built run by run.

#include "support/BrowserPageShot.h"
#include "support/HeadlessBrowser.h"
#include "support/PixelProbe.h"
#include "support/TestSupport.h"

#include "document/ZelvanDoc.h"
#include "document/ZelvanPageItem.h"
#include "html/RichTextLinkProperties.h"
#include "objects/text/PageTextLines.h"
#include "objects/text/WebText.h"
#include "platform/PageFonts.h"
#include "platform/PageTextDC.h"
#include "platform/TextMeasurer.h"

#include <wx/richtext/richtextbuffer.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

// A comparison of texts with the browser needs a display, Chromium and the
// fonts the cases name: skipped without the first two, failed without the
// fonts.
#define REQUIRE_TEXT_BROWSER()                                                                              \
    do                                                                                                      \
    {                                                                                                       \
        REQUIRE_DISPLAY();                                                                                  \
        if (HeadlessBrowser::FindProgram().empty())                                                         \
            GTEST_SKIP() << "Chromium is not installed (Debian: chromium); scripts/setup installs it";      \
        ASSERT_TRUE(CPageFonts::IsInstalled("Liberation Sans") && CPageFonts::IsInstalled("DejaVu Sans"))   \
            << "the Liberation and DejaVu fonts are needed (scripts/setup installs them)";                   \
    } while (0)

namespace text_test
{
struct Run
{
    Run(const wxString& text_, const wxRichTextAttr& attributes_, const wxString& target_ = wxString(),
        const wxString& title_ = wxString(), const wxString& linkClass_ = wxString())
        : text(text_), attributes(attributes_), target(target_), title(title_), linkClass(linkClass_)
    {
    }
    wxString text;
    wxRichTextAttr attributes;
    wxString target;
    wxString title;
    wxString linkClass;
};

inline wxRichTextAttr Plain()
{
    wxRichTextAttr a;
    a.SetFontFaceName("Arial");
    a.SetFontSize(12);
    a.SetTextColour(*wxBLACK);
    return a;
}

inline wxRichTextAttr Bold()
{
    wxRichTextAttr a = Plain();
    a.SetFontWeight(wxFONTWEIGHT_BOLD);
    return a;
}

// A paragraph style with the alignment.
inline wxRichTextAttr AlignedParagraph(wxTextAttrAlignment alignment)
{
    wxRichTextAttr style;
    style.SetAlignment(alignment);
    return style;
}

inline wxRichTextAttr LinkTo(const wxString& url)
{
    wxRichTextAttr a = Plain();
    a.SetURL(url);
    a.SetTextColour(*wxBLUE);
    a.SetFontUnderlined(true);
    return a;
}

// Appends one paragraph of the runs with the paragraph's own attributes.
inline wxRichTextParagraph* AddParagraph(wxRichTextBuffer& buffer, const std::vector<Run>& runs,
                                         const wxRichTextAttr& paragraphStyle = wxRichTextAttr())
{
    wxRichTextAttr style = paragraphStyle;
    auto* paragraph = new wxRichTextParagraph(&buffer, &style);
    for (const Run& run : runs)
    {
        wxRichTextAttr attributes = run.attributes;
        auto* text = new wxRichTextPlainText(run.text, paragraph, &attributes);
        CRichTextLinkProperties::Set(*text, CRichTextLinkProperties::TargetName, run.target);
        CRichTextLinkProperties::Set(*text, CRichTextLinkProperties::TitleName, run.title);
        CRichTextLinkProperties::Set(*text, CRichTextLinkProperties::ClassName, run.linkClass);
        paragraph->AppendChild(text);
    }
    buffer.AppendChild(paragraph);
    buffer.UpdateRanges();
    buffer.Invalidate(wxRICHTEXT_ALL);
    return paragraph;
}

// The run'th child of the paragraph'th paragraph.
inline wxRichTextObject* RunAt(wxRichTextBuffer& buffer, size_t paragraph, size_t run)
{
    auto* para = wxDynamicCast(buffer.GetChildren().Item(paragraph)->GetData(), wxRichTextParagraph);
    if (!para || run >= para->GetChildren().GetCount())
        return nullptr;
    return para->GetChildren().Item(run)->GetData();
}

// The buffer laid out by the toolkit for the width as the text object does,
// then broken again as the page breaks it.
inline void LayOutForWidth(wxRichTextBuffer& buffer, double width, CPageTextLines& lines)
{
    CTextMeasurer measurer;
    ASSERT_TRUE(measurer.IsOk());
    const int room = CPageTextDC::LineRoom(buffer.GetBasicStyle().GetFont());
    ASSERT_TRUE(measurer.LayoutBuffer(buffer, wxRect(0, 0, static_cast<int>(width) + room, 9999),
                                      wxRICHTEXT_FIXED_WIDTH));
    lines.Apply(buffer, width);
}

// A document with one page "index" and one text object on it.
struct TextOnPage
{
    explicit TextOnPage(const wxRect& rect = wxRect(10, 20, 200, 100))
    {
        wxString name = "index";
        page = doc.FindPageID(doc.AddPage(name, -1));
        text = Add(rect);
    }
    // Another empty text object on the page, in the plain style.
    CWebText* Add(const wxRect& rect)
    {
        auto* added = new CWebText(rect);
        doc.Add(page, added);
        added->Buffer().Clear();
        added->Buffer().SetBasicStyle(Plain());
        return added;
    }
    // The text of the i-th case of a table: the first object, then new ones.
    CWebText* ForCase(size_t i) { return i == 0 ? text : Add(wxRect(0, 0, 10, 10)); }
    CZelvanDoc doc;
    CZelvanPageItem* page = nullptr;
    CWebText* text = nullptr; // owned by the page
};

// Texts of one width set in columns from (10, 10), gap apart: each below the
// shortest column, at the height it needs at that width.
class TextColumns
{
public:
    TextColumns(int width, int columns, int gap)
        : m_width(width)
        , m_gap(gap)
        , m_bottoms(columns, 10)
    {
    }
    // Places the text, measured on dc, and lays it out there.
    void Place(CWebText* text, wxDC* dc)
    {
        const int height = text->CalculateMinSize(dc, m_width).y;
        const size_t column = std::min_element(m_bottoms.begin(), m_bottoms.end()) - m_bottoms.begin();
        text->Rect = wxRect(10 + static_cast<int>(column) * (m_width + m_gap), m_bottoms[column], m_width, height);
        m_bottoms[column] += height + m_gap;
        text->Buffer().Invalidate(wxRICHTEXT_ALL);
        text->Layout();
    }
    // The page that holds every column.
    wxSize PageSize() const
    {
        return wxSize(10 + static_cast<int>(m_bottoms.size()) * (m_width + m_gap),
                      *std::max_element(m_bottoms.begin(), m_bottoms.end()));
    }

private:
    int m_width;
    int m_gap;
    std::vector<int> m_bottoms;
};

// The texts drawn on a white canvas of the page's size, and the site's page
// published into out and shown in the browser at that size. Reports failures
// with gtest assertions: call it within ASSERT_NO_FATAL_FAILURE.
inline void DrawAndShowTexts(TextOnPage& site, const std::vector<CWebText*>& texts, const ScratchFolder& out,
                             const wxSize& pageSize, HeadlessBrowser& browser, wxImage& canvas, wxImage& shown)
{
    canvas = PaintOnWhite(pageSize.x, pageSize.y, [&](wxDC& dc) {
        for (CWebText* text : texts)
            text->Draw(&dc);
    });
    ASSERT_NO_FATAL_FAILURE(PublishAndShowInBrowser(site.doc, site.page, out, pageSize, browser, shown));
}

// The share of the area's pixels that differ from the browser's picture
// (DifferingShare), printed under the name when the pictures are kept to
// look at.
inline double SharedWithBrowser(const wxImage& canvas, const wxImage& shown, const wxRect& area, bool kept,
                                const std::string& name)
{
    const double share = DifferingShare(canvas, shown, area);
    if (kept)
        std::cout << "[ share ] " << name << ": " << share * 100 << " %\n";
    return share;
}

// The text as a JavaScript string literal, every character past ASCII
// escaped.
inline std::string ScriptString(const wxString& text)
{
    std::string literal = "'";
    for (const wxUniChar c : text)
    {
        const auto v = c.GetValue();
        if (v >= 0x20 && v < 0x7F && v != '\'' && v != '\\')
            literal += static_cast<char>(v);
        else if (v < 0x10000)
            literal += wxString::Format("\\u%04X", static_cast<unsigned>(v)).ToStdString();
        else
            literal += wxString::Format("\\u{%X}", static_cast<unsigned>(v)).ToStdString();
    }
    return literal + "'";
}
} // namespace text_test
