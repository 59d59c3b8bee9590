#pragma once

// Shared by the text object tests: a document with one page holding a text
// object, and rich text built run by run.

#include "support/HeadlessBrowser.h"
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
} // namespace text_test
