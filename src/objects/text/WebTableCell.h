#pragma once

#include <wx/colour.h>

#include "objects/text/WebText.h"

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

    // Fields, in declared order.
    CWebTable* m_table;                // not owned, not stored
    double m_width;                    // width of the cell's column
    double m_height;                   // height of the cell's row
    int m_colSpan;
    int m_rowSpan;
    wxColour m_borderColor;
    wxString m_insideCellHtml;         // custom HTML at the start of the content

private:
    wxDECLARE_DYNAMIC_CLASS(CWebTableCell);
};
