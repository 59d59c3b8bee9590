#pragma once

#include <wx/arrstr.h>
#include <wx/colour.h>
#include <wx/dynarray.h>
#include <wx/string.h>

#include <string>
#include <unordered_map>

// One selector of a style sheet with the properties declared for it, in the
// order they were first declared.
class CCssSection
{
public:
    CCssSection() = default;
    CCssSection(const CCssSection& other);
    CCssSection& operator=(const CCssSection& other) = default;

    wxString selector;
    wxArrayString names;
    wxArrayString values;
};

WX_DEFINE_ARRAY_PTR(CCssSection*, CArrayCCssSectionBase);

// Owns its sections: Add stores heap copies, DoEmpty deletes them.
class CArrayCCssSection : public CArrayCCssSectionBase
{
public:
    CArrayCCssSection() = default;
    CArrayCCssSection(const CArrayCCssSection&) = delete;
    CArrayCCssSection& operator=(const CArrayCCssSection&) = delete;
    ~CArrayCCssSection();

    void Add(const CCssSection& section, size_t count = 1);
    void DoEmpty();
};

// A small style sheet reader: collects, per selector, the declared property
// names and values, and reads the page background out of them. Selectors
// are keys only (no cascade, no specificity); they are compared ignoring
// case, property names exactly.
class CCssParser
{
public:
    CCssParser() = default;
    CCssParser(const CCssParser&) = delete;
    CCssParser& operator=(const CCssParser&) = delete;
    virtual ~CCssParser();

    // Adds the rules of a style sheet. Always true.
    bool Parse(wxString& css);
    // Adds the declarations of one block (or a style attribute's value).
    void SplitAndAdd(const wxString& selector, const wxString& declarations);
    bool SetValue(const wxString& selector, const wxString& name, const wxString& value);
    wxString GetValue(const wxString& selector, const wxString& name) const;
    bool HasSection(const wxString& selector) const;

    wxColour GetBackgroundColor(const wxString& selector) const;
    wxString GetBackgroundImage(const wxString& selector) const;
    wxString GetBackgroundPosition(const wxString& selector, bool horizontal) const;
    // 0 both directions, 1 horizontally, 2 vertically, 3 no repeat.
    int GetBackgroundRepeat(const wxString& selector) const;
    // 0 left, 1 center, 2 right.
    int GetBackgroundHorizontalAlignment(const wxString& selector) const;
    // 0 top, 1 middle, 2 bottom.
    int GetBackgroundVerticalAlignment(const wxString& selector) const;

    CArrayCCssSection m_sections;
    bool m_bKeepCase = false;

private:
    CCssSection* FindSection(const wxString& selector) const;

    // Section index by lower-case selector, so that a large style sheet is
    // read in linear time; rebuilt when m_sections was changed directly.
    mutable std::unordered_map<std::wstring, size_t> m_index;
    void AddBlock(const wxString& selector, const wxString& declarations);
};
