#pragma once

#include <wx/richtext/richtextbuffer.h>

#include "objects/text/RichTextXmlReader.h"

class wxRichTextHTMLExHandler;

// Writes the fragment of a record as it is read: begun once the text's own
// attributes are in (with defragment, base is given), a paragraph begun
// once its first text run is in (its style may be that run's), each run
// dropped once written, or, with a visitor to hand runs on to, handed to it
// once written: the one reading of the record then serves both.
class CWebTextRecordWriter : public RichTextXmlVisitor
{
public:
    // A base given stays while the writer is used.
    CWebTextRecordWriter(wxRichTextHTMLExHandler& handler, wxString& out, const wxRichTextAttr* base);

    // The visitor told of the text after the writer: of its layout, of the
    // runs the writer wrote (as runs just read; what it leaves of them is
    // dropped) and of each paragraph's end. Null for none.
    void HandRunsOn(RichTextXmlVisitor* next) { m_next = next; }

    bool OnLayout(wxRichTextBuffer& buffer) override;
    bool OnRun(wxRichTextParagraph& paragraph) override;
    bool OnParagraphEnd(wxRichTextParagraph& paragraph) override;
    // Ends the fragment; false when it was never begun.
    bool End();

private:
    void Begin(wxRichTextParagraph& paragraph);
    // Writes the paragraph's runs and hands them on; false when the visitor
    // they were handed to stopped the reading.
    bool WriteRuns(wxRichTextParagraph& paragraph);

    wxRichTextHTMLExHandler& m_handler;
    wxString& m_out;
    RichTextXmlVisitor* m_next = nullptr;
    const wxRichTextAttr* m_givenBase;
    // While the record is read: the base given, or the text's basic style
    // as read (the buffer's, which the reading leaves as it is from then).
    const wxRichTextAttr* m_base = nullptr;
    bool m_begunFragment = false;
    wxRichTextAttr m_style;
    bool m_begun = false;
    bool m_written = false;
};
