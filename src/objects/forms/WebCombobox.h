#pragma once

#include <wx/arrstr.h>
#include <wx/image.h>

#include "objects/forms/WebFormField.h"

// Drop-down combo box or list box of a form. Holds its item records and the
// validation settings that its validation dialog edits; the look fields are
// those every form field has (a select element has no value or access key
// of its own).
class CWebCombobox : public CWebFormField
{
public:
    enum
    {
        TypeCombobox = 0,
        TypeListbox = 1
    };

    // Width of the drop button strip at the right of the box.
    static constexpr int ButtonStripWidth = 22;
    // The room the browser keeps at the right of a drop-down list's shown
    // choice for its arrow: the choice runs up to it.
    static constexpr int ArrowRoom = 12;

    CWebCombobox();
    explicit CWebCombobox(const wxRect& rect);
    ~CWebCombobox() override;

    void CommonConstruct();

    // One item record's parts. A record that is not three fields shows its
    // first field as text, has no value and is not selected.
    struct Item
    {
        wxString text;
        wxString value;
        bool selected = false;
    };
    static Item ReadItem(const wxString& record);

    // --- Page-object contract ---------------------------------------------

    wxString GetName() override;
    int GetImageIndex() override;
    void Draw(wxDC* dc) override;
    // Keeps the height of one row of text (two for a list box).
    void MoveTo(wxRect const& rect, CZelvanView* view) override;
    // Edits the items in the items dialog: one undo step on OK.
    void OnEditProperties() override;
    void OnEditHTML() override;
    CZelvanObject* Clone(CZelvanDoc* document, CZelvanPageItem* item) override;
    bool Serialize(wxSerialize& archive) override;
    // The inspector's rows.
    void PopulatePropertyGrid(wxPropertyGridPage* page) override;

    // The select element with its options; an empty field name takes the
    // object's name.
    wxString GetHTMLCode(bool innerOnly) override;
    // Empty while a named style gives the look.
    wxString GetCSS() override;
    wxString GetValidateHTML() override;
    wxString GetDocumentReadyScript() override;

    // The smallest height the box may have.
    int GetMinimumHeight();
    // The rows of text the box's height holds, into visibleRows.
    void UpdateVisibleRows();

    // Fields, in record order (the validation settings are in the base).
    // One record per item: text, value and "Yes" or "No" joined by "|"; a "|"
    // inside a field is written "\|".
    wxArrayString items;
    int visibleRows;                // rows a list box shows; follows the height when sized
    int type;                       // 0 combo box, 1 list box
    bool multiSelect;
    bool disallowFirstChoice;       // the first item is no valid selection

protected:
    void ApplyOwnRow(const wxString& name, const wxVariant& value) override;

private:
    // The character height of the box's font.
    int GetCharHeight();
    // The items of a list box, a row each, in the rectangle inside its
    // border, and its scroll bar; visible: the list's height in the browser.
    void DrawListRows(wxDC& dc, const wxFont& font, const wxRect& r, int visible);
    // The width of the border the browser gives the box.
    int BrowserBorderWidth();

    wxDECLARE_DYNAMIC_CLASS(CWebCombobox);
};
