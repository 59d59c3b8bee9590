#pragma once

class CZelvanDoc;
class wxSerialize;
class wxString;

// What a record asks of the document an archive carries (wxSerialize::Document).
// The document fills these in when the program starts; an archive whose
// document is unknown here is read and written as one without a document.
class CArchiveDocumentHooks
{
public:
    // The body version the document is read at.
    static int (*BodyVersion)(const CZelvanDoc& document);
    // Writes or reads a file name relative to the document's project folder.
    static bool (*SerializeFileName)(CZelvanDoc& document, wxSerialize& archive, wxString& path);
};
