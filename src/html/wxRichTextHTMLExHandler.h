#pragma once

#include <wx/arrstr.h>
#include <wx/richtext/richtextbuffer.h>

#include <vector>

class CStyle;
class CZelvanDoc;

// Where the writer set down the words of a text run: the fragment's offset
// and length of what it wrote for them, and whether that is the run's own
// text as it stands (not escaped, not in capitals, not a part of it).
struct RichTextRunWords
{
    size_t At = 0;
    size_t Length = 0;
    bool AsHeld = false;
};

// Saves a rich-text buffer as the HTML fragment that a text object places in
// its positioned wrapper: fonts and colours as inline CSS, character styles
// as classes or heading tags, lists, indentation tables, links with target
// and class, and pictures written to image files. It cannot load.
class wxRichTextHTMLExHandler : public wxRichTextFileHandler
{
public:
    wxRichTextHTMLExHandler(const wxString& name = wxS("HTML"), const wxString& extension = wxS("html"),
                            int type = 3);

    bool CanHandle(const wxString& fileName) const override;
    bool CanSave() const override { return true; }
    bool CanLoad() const override { return false; }

    // Writes the fragment for the whole buffer in UTF-8; always true.
    bool DoSaveFile(wxRichTextBuffer* buffer, wxOutputStream& stream) override;
    // Writes into out (emptied first) the fragment for the whole buffer,
    // as DoSaveFile writes it.
    void WriteFragment(wxRichTextBuffer* buffer, wxString& out);
    // The fragment in paragraph layout written a paragraph at a time, as
    // WriteFragment writes it: BeginFragment, then for each paragraph
    // BeginParagraph with its ParagraphStyle, WriteRun for each of its runs
    // in order (true when it wrote something) and EndParagraph, then
    // EndFragment. A paragraph's runs may be given and dropped in turn;
    // with m_defragment its style is taken once its first text run is in it.
    void BeginFragment(wxRichTextBuffer* buffer, wxString& out, const wxRichTextAttr& base);
    wxRichTextAttr ParagraphStyle(wxRichTextParagraph* paragraph);
    // The same, into style (its strings' room kept).
    void ParagraphStyle(wxRichTextParagraph* paragraph, wxRichTextAttr& style);
    void BeginParagraph(wxRichTextParagraph* paragraph, const wxRichTextAttr& style);
    bool WriteRun(wxRichTextParagraph* paragraph, wxRichTextObject* run, const wxRichTextAttr& base);
    void EndParagraph(const wxRichTextAttr& style, bool written);
    void EndFragment();
    // Reads nothing; false.
    bool DoLoadFile(wxRichTextBuffer* buffer, wxInputStream& stream) override;

    // Applies the flags rule below to this handler's flags and image files.
    bool DeleteTemporaryImages();
    // Flag 0x10: removes each path from the memory file system; else flag
    // 0x20: deletes each file that exists; else nothing. Always true.
    static bool DeleteTemporaryImages(int flags, const wxArrayString& paths);

    CZelvanDoc* m_document;           // its style list serves FindStyle
    int m_layoutMode;                 // 1: every laid-out line a positioned block
    bool m_defragment;                // the first text run gives the base style
    wxRichTextBuffer* m_buffer;       // while DoSaveFile runs
    std::vector<int> m_listIndents;   // open lists, outermost first (tenths of a mm)
    std::vector<int> m_listKinds;     // 1 unordered, 0 ordered
    std::vector<int> m_listTops;      // pixels, relative to the enclosing open list
    bool m_spanOpen;                  // a span or heading tag waits for its end
    bool m_indentTableOpen;           // the current block opened an indentation table
    int m_openItems;                  // list items not yet closed
    wxArrayString m_imageFiles;       // image files written by the last save
    wxString m_tempFolder;            // folder for image files; empty: the work folder
    // When given, told of the words of every text run written, in order.
    std::vector<RichTextRunWords>* m_runWords = nullptr;

    static int sm_fileCounter;        // numbers image files for the whole process

    static wxString GetAlignment(const wxTextAttr& style);
    static wxString SymbolicIndent(int tenths);
    // How far a list (tenths of a mm) stands in from the content of the list
    // around it (the box's, enclosing 0): its items' sub-indent, or what
    // their indent goes past the enclosing list's where that is more (an
    // item indented further with no sub-indent of its own).
    static long ListMargin(const wxRichTextAttr& style, long enclosing);
    // Whether a paragraph of the style is written as a list's item.
    static bool IsListItem(const wxRichTextAttr& style);
    // The type of the ordered list that an item of the style opens ("1",
    // "A", "a", "I" or "i"); empty for an unordered list.
    static wxString ListType(const wxRichTextAttr& style);
    // The style the fragment's font block is written from: the buffer's
    // basic style, or with defragment its first text run's.
    static wxRichTextAttr BaseStyle(wxRichTextBuffer& buffer, bool defragment);
    const CStyle* FindStyle(const wxString& name) const;

protected:
    // Opens the div of the style's font; false when it has none to write.
    bool OutputFont(const wxTextAttr& style);
    void BeginParagraphFormatting(wxRichTextParagraph* paragraph, const wxRichTextAttr& style);
    void EndParagraphFormatting(const wxRichTextAttr& style);
    void BeginLineFormatting(wxRichTextParagraph* paragraph, wxRichTextLine* line,
                             const wxRichTextAttr& style);
    void EndLineFormatting(const wxRichTextAttr& style);
    void BeginCharacterFormatting(const wxRichTextAttr& base, const wxTextAttr& style,
                                  const wxRichTextObject& run);
    void EndCharacterFormatting(const wxRichTextAttr& base, const wxTextAttr& style);
    void WriteImage(wxRichTextImage* image);
    void CloseLists(int indent);
    int TypeOfList(wxRichTextParagraph* paragraph, const wxRichTextAttr& style, wxString& tag);

private:
    // Both block starts; line is null in paragraph layout.
    void BeginBlock(wxRichTextParagraph* paragraph, wxRichTextLine* line, const wxRichTextAttr& style);
    void EndBlock(const wxRichTextAttr& style);
    // Writes the block or line div.
    void WriteBlockDiv(wxRichTextParagraph* paragraph, wxRichTextLine* line, const wxRichTextAttr& style);
    // Writes a text run (or the part of it in range); false when nothing was written.
    bool WriteChild(wxRichTextParagraph* paragraph, wxRichTextObject* child, const wxRichTextAttr& base,
                    const wxRichTextRange* range);
    void WriteLineLayout(const wxRichTextAttr& base);
    int TenthsToPixels(int tenths) const;
    // A justified paragraph's line spread over the width: every line but its
    // last and those a line break ends.
    static bool SpreadLine(wxRichTextParagraph* paragraph, wxRichTextLine* line);
    // The top of the line (the paragraph's without one) in the buffer.
    static int LineTop(wxRichTextParagraph* paragraph, wxRichTextLine* line);

    // The paragraph's combined style, which each of its runs combines with
    // its own: kept from the paragraph's start (its style or first run) to
    // its end.
    const wxRichTextAttr& ParagraphRunStyle(wxRichTextParagraph* paragraph);

    wxString* m_out;                  // the fragment, while it is written
    bool m_fontDivOpen = false;       // the fragment's start opened the base's font div
    wxRichTextParagraph* m_keptParagraph = nullptr; // whose style m_keptParagraphStyle is
    wxRichTextAttr m_keptParagraphStyle;
    // The open run's combined character style: the toolkit combines a
    // run's box attributes apart, and no run's formatting reads them.
    wxTextAttr m_runStyle;
    const CStyle* m_runNamedStyle = nullptr; // the open run's character style, when the site has it

    wxDECLARE_DYNAMIC_CLASS(wxRichTextHTMLExHandler);
};
