#include "objects/text/WebTextReadingBuffer.h"

#include <wx/cmdproc.h>
#include <wx/richtext/richtextbuffer.h>

struct CWebTextReadingBuffer::Kept
{
    const wxRichTextBuffer Made;
    wxRichTextBuffer Reading;
    bool Lent = false;
    // Reading is as made: set once it was made so, and it stays so from one
    // lend to the next, as every lend gives it back as made.
    bool AsMade = false;
};

CWebTextReadingBuffer::CWebTextReadingBuffer()
{
    thread_local Kept kept;
    if (kept.Lent)
    {
        m_own = std::make_unique<wxRichTextBuffer>();
        m_buffer = m_own.get();
        return;
    }
    m_kept = &kept;
    kept.Lent = true;
    if (!kept.AsMade)
        MakeAsMade(kept.Reading, kept.Made);
    kept.AsMade = false;
    m_buffer = &kept.Reading;
}

CWebTextReadingBuffer::~CWebTextReadingBuffer()
{
    if (!m_kept)
        return;
    // The text's objects and its sheet are let go at once.
    MakeAsMade(m_kept->Reading, m_kept->Made);
    m_kept->AsMade = true;
    m_kept->Lent = false;
}

void CWebTextReadingBuffer::MakeAsMade(wxRichTextBuffer& buffer, const wxRichTextBuffer& made)
{
    // The copy takes the contents, attributes, properties, default style,
    // sheet, scales, whether shown or modified; the rest is set here. The
    // font cache stays: a font follows from the attributes alone.
    buffer = made;
    buffer.GetCommandProcessor()->ClearCommands();
    buffer.ClearStyleStack();
    buffer.ClearEventHandlers();
    buffer.SetHandlerFlags(made.GetHandlerFlags());
    buffer.SetScale(made.GetScale());
}
