#pragma once

#include <wx/object.h>
#include <wx/string.h>
#include <wx/arrstr.h>

#include <cstdint>
#include <vector>

class CXmlDocument;

// One element of a CXmlDocument: a name, attributes (name and value lists in
// order of first setting), text and owned child elements.
//
// Attribute values are held as plain text: the writer escapes them and the
// reader decodes them, so any value reads back as it was set. Element text is
// held in its escaped form (see CXmlDocument::AddElement) and read through
// UnescapeXML.
class CXmlElement : public wxObject
{
    friend class CXmlDocument;

public:
    // More attributes than this on one element are not read.
    static constexpr size_t MaxAttributes = 1024;

    CXmlElement();
    ~CXmlElement() override;

    // Value of the first attribute whose name matches ignoring case, or "".
    wxString GetAttribute(const wxString& name) const;
    // Replaces the value of the attribute of that name (ignoring case; the
    // stored name is kept) or appends the pair.
    void SetAttribute(const wxString& name, const wxString& value);
    // Adds the name="value" pairs found in the text; attributes the text does
    // not name stay. False when it stopped because the element already held
    // MaxAttributes attributes.
    bool ParseAttributes(const wchar_t* text);
    bool ParseAttributes(const wxString& text) { return ParseAttributes(text.wc_str()); }
    // Rebuilds the attribute text from the lists, each pair as name="value"
    // followed by one space, with the value escaped for a quoted attribute.
    void RenderAttributes();

    // Decodes the named references of HTML and numeric references.
    static wxString UnescapeXML(const wxString& text);

    // Read-only views for callers that inspect a tree.
    const wxString& GetAttributeText() const { return m_attributes; }
    const wxArrayString& GetAttributeNames() const { return m_attributeNames; }
    const wxArrayString& GetAttributeValues() const { return m_attributeValues; }
    size_t GetChildCount() const { return m_children.size(); }
    CXmlElement* GetChild(size_t index) const { return index < m_children.size() ? m_children[index] : nullptr; }
    CXmlElement* GetParent() const { return m_parent; }
    std::int32_t GetChildIndex() const { return m_childIndex; }

    wxString m_name;

private:
    // Shared by ParseAttributes and the document reader, which decodes the
    // values it reads from a file.
    bool ParseAttributeText(const wchar_t* text, bool decodeValues);
    // Deletes every element below this one without recursion.
    void DeleteChildren();

    wxString m_attributes;
    std::vector<CXmlElement*> m_children;
    wxArrayString m_attributeNames;
    wxArrayString m_attributeValues;
    CXmlElement* m_parent;
    std::int32_t m_childIndex;

public:
    wxString m_text;

private:
    wxDECLARE_DYNAMIC_CLASS_NO_COPY(CXmlElement);
};
