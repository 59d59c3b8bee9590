#pragma once

#include <wx/colour.h>

#include "objects/text/WebText.h"

#include <vector>

class CWebTable;

// The cell HTML a table gives every cell it makes.
extern const wxString WebTableDefaultCellHtml;

// One rich-text cell of a table; owned by its table, never on a page's
// object list.
class CWebTableCell : public CWebText
{
public:
    CWebTableCell();
    explicit CWebTableCell(const wxRect& rect);

    // Sets the cell's own defaults over the rich-text ones.
    void CommonConstruct();

    // --- Page-object contract ---------------------------------------------

    ~CWebTableCell() override;
    // While edited in place the cell moves and tells its table; otherwise it
    // only keeps its box large enough for its text.
    void MoveTo(wxRect const& rect, CZelvanView* view) override;
    // Opens the in-place editor; an empty cell gets one space first.
    void OnOpen(CZelvanView* view) override;
    void OnEditProperties() override;
    void OnEditHTML() override;
    // The cell's settings without its text, table or fill mode.
    CZelvanObject* Clone(CZelvanDoc* document, CZelvanPageItem* item) override;
    bool Serialize(wxSerialize& archive) override;
    // false: the content the table publishes; true: the whole cell element.
    wxString GetHTMLCode(bool wholeCell) override;
    // The table's fill colour.
    wxColour GetDocumentBackgroundColor() override;
    // Hands the key to the table; false without one.
    virtual bool OnKeyDown(unsigned int keyCode, unsigned int repeat, unsigned int flags);

    // --- Cell -------------------------------------------------------------

    // The custom-HTML dialog; true when it ended with OK and the cell took
    // its texts.
    bool EditHTML();
    // Position of the cell in its table's grid; -1 without a table or when
    // the grid does not hold it.
    int GetColumn();
    int GetRow();
    // The width the content has on the canvas: the rectangle's width plus
    // the widths of the further columns it spans.
    int GetWidth();
    // Sets the background image file unless it is the same ignoring case.
    void SetBackgroundImage(wxString& name);
    // CalculateMinSize at the width on the device context. A text of plain
    // runs found to lay out without a wrapped line at some width lays out
    // the same at every width up to the widest one measured: there it is
    // not measured again (a drag of the table changes every width at every
    // frame).
    wxSize MeasureAt(wxDC* dc, int width);
    // The same from what is known alone, without a device context: false,
    // and nothing done, when it would have to be measured on the text
    // measurer's kind of surface.
    bool MeasureKnown(int width, wxSize& size);
    // MeasureAt within the table's resize: a width this cell was measured
    // at earlier in the same resize gives that size again, and a width the
    // text keeps a measure for on the measuring kind of surface gives that
    // one (CalculateKeptMinSize) without weighing or laying out the text.
    wxSize MeasureInResize(wxDC* dc, int width);

    // Fields, in declared order.
    CWebTable* m_table;                // not owned, not stored
    double m_width;                    // width of the cell's column
    double m_height;                   // height of the cell's row
    int m_colSpan;
    int m_rowSpan;
    wxColour m_borderColor;
    wxString m_insideCellHtml;         // custom HTML at the start of the content

private:
    // What the text's layout was learnt from, and what was learnt: its size
    // at the widest width, and the least width measured to give the same.
    struct UnwrappedText
    {
        bool Known = false;
        CRecordedTextDrawing::Surface Surface;
        std::vector<wxRichTextAttr> Attributes;  // the buffer's, then each paragraph's and its runs'
        std::vector<wxString> Texts;             // the runs' texts
        std::vector<size_t> Runs;                // runs per paragraph
        double Scales[3] = {1, 1, 1};
        int Margins[4] = {0, 0, 0, 0};
        int Padding = 0;
        wxSize Widest;                           // the size at WidestWidth
        int Least = 0;                           // 0: no width gave Widest yet
    };
    // Whether the text is plain runs only and still what unwrapped was
    // learnt from (surface aside).
    bool SameText() const;
    // Takes the text's description into unwrapped; false when the text
    // holds anything but paragraphs of plain runs.
    bool TakeText();
    // Sets what CalculateMinSize sets for the size and returns it.
    wxSize UseKnownSize(const wxSize& size);
    UnwrappedText m_unwrapped;
    // The size measured in the table's resize of that number, and its width.
    unsigned long long m_resizeMeasured = 0;
    int m_resizeWidth = 0;
    wxSize m_resizeSize;

    wxDECLARE_DYNAMIC_CLASS(CWebTableCell);
};
