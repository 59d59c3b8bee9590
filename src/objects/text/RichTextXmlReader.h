#pragma once

#include <cstddef>

class wxRichTextBuffer;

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
