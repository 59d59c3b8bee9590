#pragma once

#include <string>

class wxRichTextBuffer;

// Writes rich text in the toolkit's XML format: exactly the bytes the
// toolkit's XML handler writes for the same buffer, built in one string
// without the handler's many small conversions and writes, but for one
// thing: a piece of a run with properties that a symbol ends has its
// properties before its text, as every other piece has (written the
// handler's way, loaders read its text back empty). It takes the
// common buffer, paragraphs of text runs with their character and paragraph
// attributes, margins, padding and string or number properties; for
// anything else (pictures, boxes, tables, fields, borders, other properties)
// it returns false with out unchanged, and the caller uses the toolkit's
// handler.
bool WriteRichTextXml(const wxRichTextBuffer& buffer, std::string& out);

// The buffer in the rich-text XML format, as a record stores it: the quick
// writer's bytes, else the toolkit's handler's.
void SaveRichTextXml(wxRichTextBuffer& buffer, std::string& xml);
