#pragma once

#include <wx/arrstr.h>
#include <wx/colour.h>
#include <wx/dynarray.h>
#include <wx/string.h>

#include <atomic>
#include <string>
#include <unordered_map>
#include <vector>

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

    // Most declarations (name and value pairs) all sections hold together;
    // further new names are dropped, so that a selector list over many
    // declarations cannot make reading take quadratic time.
    static constexpr size_t MaxDeclarations = 100000;

    // Adds the rules of a style sheet. Always true.
    bool Parse(wxString& css);
    // Adds the declarations of one block (or a style attribute's value).
    void SplitAndAdd(const wxString& selector, const wxString& declarations);
    // False when a new name was refused because of MaxDeclarations.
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

    // While the flag is set, reading stops as if the text ended there (the
    // import's cancel). Null (the default): never stopped.
    void SetStopFlag(const std::atomic<bool>* stop) { m_stop = stop; }

    CArrayCCssSection m_sections;
    bool m_bKeepCase = false;

private:
    using CDeclaration = std::pair<wxString, wxString>;

    CCssSection* FindSection(const wxString& selector) const;
    // The position of the name in the section's names, or -1.
    int FindName(const CCssSection& section, const wxString& name) const;
    bool IsStopped() const { return m_stop && m_stop->load(std::memory_order_relaxed); }
    void AddBlock(const wxString& selector, const wxString& declarations);
    void AddDeclarations(const wxString& selector, const std::vector<CDeclaration>& declarations);
    static std::vector<CDeclaration> SplitDeclarations(const wxString& declarations);

    // Section index by lower-case selector, and per section the position
    // of each name, so that a large style sheet is read in linear time;
    // both are rebuilt when m_sections was changed directly.
    mutable std::unordered_map<std::wstring, size_t> m_index;
    mutable std::unordered_map<const CCssSection*, std::unordered_map<std::wstring, size_t>> m_names;
    size_t m_declarations = 0;
    const std::atomic<bool>* m_stop = nullptr;
};
