#pragma once

#include <memory>

class wxRichTextBuffer;

// Lends the buffer a text's record is gone through in without building the
// text. Each thread keeps one: a new buffer makes its own undo command
// processor, which costs more than reading a short text. The buffer is lent
// as made and given back so (contents, attributes, properties, default
// style, sheet, undo commands and flags all as a buffer never used), so that
// nothing of one text reaches the next. A lend inside a lend gets a new
// buffer.
class CWebTextReadingBuffer
{
public:
    CWebTextReadingBuffer();
    ~CWebTextReadingBuffer();
    CWebTextReadingBuffer(const CWebTextReadingBuffer&) = delete;
    CWebTextReadingBuffer& operator=(const CWebTextReadingBuffer&) = delete;

    wxRichTextBuffer& Buffer() { return *m_buffer; }

private:
    struct Kept;
    static void MakeAsMade(wxRichTextBuffer& buffer, const wxRichTextBuffer& made);

    Kept* m_kept = nullptr;
    std::unique_ptr<wxRichTextBuffer> m_own;
    wxRichTextBuffer* m_buffer = nullptr;
};
