#pragma once

#include <wx/font.h>
#include <wx/vlbox.h>

class wxBitmap;

// The drawing, mouse handling, fonts and colours of the Toolbox. The rows
// themselves (groups and items) belong to wxToolBox.
class wxToolBoxBase : public wxVListBox
{
public:
    wxToolBoxBase();

    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                const wxString& name);

    // Opens or closes the named group; false when there is no such group.
    virtual bool Expand(const wxString& group, bool expand);
    // The row's text.
    virtual wxString OnGetItem(size_t row) const = 0;

    // The tool id the control regards as current; 0 until first set.
    int GetCurrentTool() const { return m_nSelectedTool; }

protected:
    // Row kinds, as the derived control classifies its rows.
    enum RowKind
    {
        RowNone,
        RowHeader,
        RowItem
    };
    virtual RowKind GetRowKind(size_t row) const = 0;
    // The tool id of an item row.
    virtual int GetRowToolId(size_t row) const = 0;
    // Whether an item row's tool can be chosen.
    virtual bool IsRowEnabled(size_t row) const = 0;
    // Opens a closed header row's group or closes an open one.
    virtual void ToggleRowGroup(size_t row) = 0;

    void OnDrawItem(wxDC& dc, const wxRect& rect, size_t row) const override;
    wxCoord OnMeasureItem(size_t row) const override;

    void DrawGroup(wxDC& dc, const wxRect& rect, const wxString& text, bool expanded) const;
    void DrawItem(wxDC& dc, const wxRect& rect, const wxString& text, const wxBitmap* bitmap,
                  bool selected, bool enabled = true) const;
    // Draws a header or item row from the derived control's records.
    virtual void DrawRow(wxDC& dc, const wxRect& rect, size_t row) const = 0;

    // Runs the drag of a tool: copy only, the text being its id in decimal.
    // Returns when the drop has ended.
    virtual void DoDragTool(const wxString& text);

    void OnSize(wxSizeEvent& event);
    void OnMouseMove(wxMouseEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnKeyDown(wxKeyEvent& event);

    wxFont m_fontGroup;
    wxFont m_fontItem;
    wxColour m_clrBackground;
    int m_nPressedRow;   // row under the last left press, -1 for none
    int m_nSelectedTool; // 16000 is the select tool

private:
    wxDECLARE_ABSTRACT_CLASS(wxToolBoxBase);
    wxDECLARE_EVENT_TABLE();
};
