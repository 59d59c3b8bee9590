#pragma once

#include "foundation/JavaScriptProperty.h"
#include "foundation/XmlDocument.h"

#include <wx/arrstr.h>
#include <wx/buffer.h>
#include <wx/string.h>

#include <functional>
#include <memory>

// The script library "js.dat": ready-made scripts (JAVASCRIPT elements) with
// their parameters (PARAM) and support files (RESOURCE). Read only; a file
// once read is kept for as long as it stays unchanged on disk.
class CScriptLibrary
{
public:
    // The stored value of a parameter by its name; empty for none.
    using ValueLookup = std::function<wxString(const wxString& name)>;

    // The library at the path, read or taken from the cache when the file's
    // time and size are those read before; null when it cannot be read.
    static std::shared_ptr<const CScriptLibrary> Load(const wxString& path);
    // The library of the resources folder.
    static std::shared_ptr<const CScriptLibrary> LoadDefault();
    // The path LoadDefault reads.
    static wxString GetDefaultPath();

    // The first entry of that name (ignoring case), or null.
    const CXmlElement* FindScript(const wxString& name) const;

    // The text of a "code" or "header" attribute: decoded from base64 when
    // that gives one byte or more (as UTF-8, else Latin-1), else the
    // attribute as it stands.
    static wxString DecodeText(const wxString& attribute);
    // Strict base64; empty for text that is not valid base64.
    static wxMemoryBuffer DecodeBase64(const wxString& text);
    // The choices of an "enum" text: separated by "|", "\|" a bar inside.
    static wxArrayString SplitEnum(const wxString& text);

    // The PARAM declarations of an entry, in file order.
    static void ReadParameters(const CXmlElement* entry, CArrayJavaScriptProperty& parameters);
    // The decoded head text of an entry; empty without one.
    static wxString GetHeader(const CXmlElement* entry);
    // The entry's code with every parameter substituted (stored value, else
    // the default, which also stands for a stored choice or colour that is
    // not one; an image by its file name alone; every value made safe for
    // an attribute in either quote and for element text), then $WIDTH$ and
    // $HEIGHT$. Empty without an entry.
    static wxString BuildCode(const CXmlElement* entry, const ValueLookup& stored, int width, int height);
    // Writes the entry's decodable resources, then the files its image
    // parameters name, into the folder. Names that are not one plain file
    // name are skipped. False when a file could not be written.
    static bool WriteSupportFiles(const CXmlElement* entry, const ValueLookup& stored, const wxString& folder);

    const CXmlDocument& GetDocument() const { return m_document; }

private:
    CXmlDocument m_document;
};
