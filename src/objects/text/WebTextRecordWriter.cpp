/*
 * Feeds a rich text record to the HTML handler paragraph by paragraph while it is read. OnLayout
 * must come first, as it sets the base that WriteRuns dereferences; OnRun and OnParagraphEnd then
 * share the state of one open paragraph until End closes the fragment.
 */
#include "objects/text/WebTextRecordWriter.h"

#include "html/wxRichTextHTMLExHandler.h"

CWebTextRecordWriter::CWebTextRecordWriter(wxRichTextHTMLExHandler& handler, wxString& out, const wxRichTextAttr* base)
    : m_handler(handler), m_out(out), m_givenBase(base)
{
}

bool CWebTextRecordWriter::OnLayout(wxRichTextBuffer& buffer)
{
    m_base = m_givenBase ? m_givenBase : &buffer.GetBasicStyle();
    m_handler.BeginFragment(&buffer, m_out, *m_base);
    m_begunFragment = true;
    return !m_next || m_next->OnLayout(buffer);
}

bool CWebTextRecordWriter::OnRun(wxRichTextParagraph& paragraph)
{
    if (!m_begun)
    {
        // The newest run decides: an image followed by "abc" waits in the paragraph, then both are
        // written in order.
        auto* text = wxDynamicCast(paragraph.GetChildren().GetLast()->GetData(), wxRichTextPlainText);
        if (!text || text->GetText().empty())
            return true;
        Begin(paragraph);
    }
    return WriteRuns(paragraph);
}

bool CWebTextRecordWriter::OnParagraphEnd(wxRichTextParagraph& paragraph)
{
    // A paragraph that got no non-empty text is begun here, so that EndParagraph has its
    // counterpart.
    if (!m_begun)
        Begin(paragraph);
    const bool go = WriteRuns(paragraph);
    m_handler.EndParagraph(m_style, m_written);
    m_begun = false;
    m_written = false;
    return go && (!m_next || m_next->OnParagraphEnd(paragraph));
}

bool CWebTextRecordWriter::End()
{
    if (!m_begunFragment)
        return false;
    m_handler.EndFragment();
    return true;
}

void CWebTextRecordWriter::Begin(wxRichTextParagraph& paragraph)
{
    m_handler.ParagraphStyle(&paragraph, m_style);
    m_handler.BeginParagraph(&paragraph, m_style);
    m_begun = true;
}

bool CWebTextRecordWriter::WriteRuns(wxRichTextParagraph& paragraph)
{
    // WriteRun stands before m_written, or the short circuit would skip every run after the first
    // one written.
    for (wxRichTextObject* run : paragraph.GetChildren())
        m_written = m_handler.WriteRun(&paragraph, run, *m_base) || m_written;
    // The visitor needs the runs still in place, so they are deleted only afterwards.
    const bool go = !m_next || paragraph.GetChildren().empty() || m_next->OnRun(paragraph);
    paragraph.DeleteChildren();
    return go;
}
