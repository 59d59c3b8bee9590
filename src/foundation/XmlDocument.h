#pragma once

#include "foundation/XmlElement.h"

#include <wx/string.h>

#include <cstdint>

// The program's own small XML reader and writer. The reader is forgiving: it
// builds a tree of named elements with attributes and text, skips comments,
// declarations and processing instructions and never checks that closing
// tags match. The writer produces a fixed layout: the XML declaration, one
// element per line, tab indentation, CR LF line ends, nothing self-closed,
// encoded as UTF-8.
//
// Every tree operation takes the parent element explicitly; for the top
// level pass &m_root. Each element keeps one child cursor, moved by
// GetFirstChild, GetNextSibling, FindElement, SetChildElementData and
// DeleteElement, so two walks over the children of one element must not
// interleave.
class CXmlDocument
{
public:
    // Limits on what the reader accepts, so that a hostile text fails
    // cleanly: levels of nesting below the root, and elements in all.
    static constexpr int MaxDepth = 256;
    static constexpr size_t MaxElements = 200000;

    CXmlDocument();
    virtual ~CXmlDocument();

    CXmlDocument(const CXmlDocument&) = delete;
    CXmlDocument& operator=(const CXmlDocument&) = delete;

    // Replaces the tree by the parsed text. False only when the text goes
    // beyond the reader's limits; the document is then left empty.
    bool Parse(const wxString& text);
    // Reads the file (character set detected), removes every CR, LF and tab
    // and parses the rest. False when no file exists at the path, or when the
    // file goes beyond the reader's limits (logged). An unreadable file
    // parses as empty text.
    bool Load(const wxString& path);
    // The whole document as text.
    wxString Generate();
    // Writes Generate() as UTF-8 to a temporary file beside the target and
    // renames it over the target only when every byte was written. False
    // when anything failed; the old file is then left as it was.
    bool Store(const wxString& path);

    const wxString& GetRawXML() const { return m_rawXML; }
    // Changes only the encoding name written into the declaration.
    void SetEncoding(const wxString& encoding) { m_encoding = encoding; }
    const wxString& GetEncoding() const { return m_encoding; }

    CXmlElement* GetFirstChild(CXmlElement* parent);
    // Takes the PARENT and advances its cursor.
    CXmlElement* GetNextSibling(CXmlElement* parent);
    // First child named so (ignoring case); leaves the parent's cursor on it,
    // or at -1 when there is none.
    CXmlElement* FindElement(CXmlElement* parent, const wxString& name);

    // Appends a new element: name trimmed, text stored escaped (quotes
    // left), attribute text parsed into the attribute lists.
    CXmlElement* AddElement(CXmlElement* parent, const wxString& name,
                            const wxString& text = wxString(),
                            const wxString& attributes = wxString());
    // Decoded text of the child named so, or "".
    wxString GetChildElementData(CXmlElement* parent, const wxString& name);
    // Sets the text (and merges the attributes) of the child named so, or
    // adds it.
    void SetChildElementData(CXmlElement* parent, const wxString& name, const wxString& text,
                             const wxString& attributes = wxString());
    // Appends an existing element; the parent owns it from then on.
    void AddChild(CXmlElement* parent, CXmlElement* element);
    // Unlinks the element from the parent without deleting it.
    void RemoveChild(CXmlElement* parent, CXmlElement* element);
    // Finds the element below the parent (null: the root), unlinks and
    // deletes it with its subtree.
    bool DeleteElement(CXmlElement* element, CXmlElement* parent = nullptr);

    // "&", "<", ">" as entities, quotes too when asked, every character from
    // 128 up as a decimal reference. Stops at the first zero character.
    static wxString EscapeXML(const wxString& text, bool quotes);
    // The same on a zero-terminated text; the length only sizes the result.
    static wxString EscapeXML(const wchar_t* text, size_t length, bool quotes);

    void DeleteContents();
    // Classifies one tag: -1 skip, 0 opening, 1 closing, 2 empty.
    static int ValidateTag(const wxString& tag, wxString& inner);
    // The reader's walk through the text, for Parse and for readers that
    // build their own trees: CR and LF dropped inside tags, and outside them
    // too unless keepLineBreaks; at every "<" onText(run, length) with the
    // text since the last tag read (length 0 when there is none); at every
    // tag that ValidateTag does not skip onTag(kind, inner), which may stop
    // the walk by returning false. False when it was stopped.
    template <typename OnText, typename OnTag>
    static bool ReadTags(const wxString& text, bool keepLineBreaks, OnText onText, OnTag onTag);
    // Writes one element with its subtree into output.
    bool CreateTag(CXmlElement* element, wxString& output);

    // When on, parsed text keeps its line breaks and surrounding white space.
    bool m_keepWhitespace;

private:
    void AppendTag(CXmlElement* element, wxString& output);

    std::int32_t m_depth;
    wxString m_rawXML;
    wxString m_encoding;

public:
    CXmlElement m_root;

private:
    CXmlElement* m_current;
};

template <typename OnText, typename OnTag>
bool CXmlDocument::ReadTags(const wxString& text, bool keepLineBreaks, OnText onText, OnTag onTag)
{
    wxString tag;
    tag.reserve(65536);
    bool inTag = false;
    size_t textStart = 0;
    size_t textEnd = 0;

    const wchar_t* chars = text.wc_str();
    const size_t length = text.length();
    for (size_t i = 0; i < length; ++i)
    {
        const wchar_t ch = chars[i];
        if ((!keepLineBreaks || inTag) && (ch == L'\n' || ch == L'\r'))
            continue;

        if (ch == L'<')
        {
            tag.assign(1, L'<');
            onText(chars + textStart, textEnd > textStart ? textEnd - textStart : 0);
            textStart = i;
            inTag = true;
        }
        else if (ch == L'>')
        {
            tag += ch;
            wxString inner;
            const int kind = ValidateTag(tag, inner);
            tag.clear();
            if (kind < 0)
                continue;
            if (!onTag(kind, inner))
                return false;
            textStart = textEnd = i + 1;
            inTag = false;
        }
        else if (inTag)
        {
            tag += ch;
        }
        else
        {
            textEnd = i + 1;
        }
    }
    return true;
}
