#pragma once

#include <cstddef>

class wxRichTextBuffer;
class wxRichTextParagraph;

// Loads rich text in the toolkit's XML format into the buffer, in time
// linear in the bytes. The toolkit's own loader appends a text node piece
// by piece (every 1 KB read copies the whole text so far), which makes a
// large picture inside the text quadratic to open. This one builds the same
// tree from the same parser, fed the same pieces, and joins each text node
// once; the buffer then holds exactly what the toolkit's loader gives. The
// buffer's former content and commands are cleared first. False, with the
// parser's message logged, when the bytes are not XML or the root is not
// rich text, and with a message of its own when the text goes past one of
// the bounds its structure is held to (nesting, places, counts).
bool LoadRichTextXml(wxRichTextBuffer& buffer, const void* data, size_t size);

// Whether LoadRichTextXml takes the bytes whole, with the messages it gives
// when it does not. Text in the form the toolkit's writer gives is checked
// without building anything; other text is read into a buffer of its own,
// which is gone when this returns.
bool CheckRichTextXml(const void* data, size_t size);

// Told of a text read a paragraph at a time by VisitRichTextXml.
class RichTextXmlVisitor
{
public:
    virtual ~RichTextXmlVisitor() = default;
    // The text's own attributes (its basic style) and properties were read,
    // before its paragraphs. False stops the reading.
    virtual bool OnLayout(wxRichTextBuffer&) { return true; }
    // A run was read: it is the paragraph's last child. The visitor may take
    // any of the paragraph's runs out as the toolkit takes children out
    // (DeleteChildren, or RemoveChild without deleting and Dereference when
    // done); a run is never deleted outright, since the reader keeps the
    // runs let go of for the runs after. False stops the reading.
    virtual bool OnRun(wxRichTextParagraph& paragraph) = 0;
    // The paragraph's end; it is taken out of the buffer after this. False
    // stops the reading.
    virtual bool OnParagraphEnd(wxRichTextParagraph& paragraph) = 0;
};

// Reads text in the form the toolkit's writer gives for paragraphs of text
// runs (the form CheckRichTextXml checks without building) into the
// buffer, emptied first, as LoadRichTextXml reads it, but one paragraph at
// a time: the buffer holds the paragraph being read, with the runs read so
// far that the visitor left in it. Each run and paragraph is as a new one
// is when the visitor is told of it, though the objects are used again for
// the ones after. False when the text is in another form (the visitor may
// have been told of its first paragraphs) or the visitor stopped the
// reading.
bool VisitRichTextXml(wxRichTextBuffer& buffer, const void* data, size_t size, RichTextXmlVisitor& visitor);
