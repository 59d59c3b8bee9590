#pragma once

// What the hotspot dialog tests share: a two-page site with bookmarks, a
// stand-in user for nested modal dialogs, and control lookups by id.

#include "dialogs/DialogTestSupport.h"
#include "document/ZelvanDoc.h"
#include "document/ZelvanPageItem.h"
#include "dialogs/PopupWindowDlg.h"

#include <wx/checkbox.h>

#include <wx/listctrl.h>
#include <wx/spinctrl.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

#include <functional>

// Two pages: "index" with the bookmark "intro", "about" with "top".
struct HotSpotTestSite
{
    HotSpotTestSite()
    {
        wxString name = "index";
        index = doc.FindPageID(doc.AddPage(name, -1));
        name = "about";
        about = doc.FindPageID(doc.AddPage(name, -1));
        doc.Add(index, NewBookmark());
        index->Page.Objects.back()->Name = "intro";
        doc.Add(about, NewBookmark());
        about->Page.Objects.back()->Name = "top";
    }
    wxString AboutLink() const { return wxString::Format("smartlink://page%05d", about->PageID); }

    CZelvanDoc doc;
    CZelvanPageItem* index = nullptr;
    CZelvanPageItem* about = nullptr;
};

// Answers a nested modal dialog of type T as the function does.
template <typename T>
class HotSpotTestAnswer : public wxExpectModalBase<T>
{
public:
    explicit HotSpotTestAnswer(std::function<int(T*)> answer) : m_answer(std::move(answer)) {}

protected:
    int OnInvoked(T* dialog) const override { return m_answer(dialog); }

private:
    std::function<int(T*)> m_answer;
};

template <typename T>
T* HotSpotTestControl(wxWindow* dialog, int id)
{
    T* control = wxDynamicCast(dialog->FindWindow(id), T);
    EXPECT_NE(control, nullptr) << "no control " << id;
    return control;
}

inline void HotSpotTestSetSpin(wxWindow* dialog, int id, int value)
{
    if (auto* spin = HotSpotTestControl<wxSpinCtrl>(dialog, id))
        spin->SetValue(value);
}

inline int HotSpotTestSpin(wxWindow* dialog, int id)
{
    auto* spin = HotSpotTestControl<wxSpinCtrl>(dialog, id);
    return spin ? spin->GetValue() : -1;
}

// Selects exactly the rows given.
inline void HotSpotTestSelectRows(wxListCtrl* list, std::initializer_list<long> rows)
{
    for (long row = 0; row < list->GetItemCount(); ++row)
        list->SetItemState(row, 0, wxLIST_STATE_SELECTED);
    for (long row : rows)
        list->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
}

// Each row's texts, columns joined by "/".
inline wxArrayString HotSpotTestRows(wxListCtrl* list)
{
    wxArrayString rows;
    for (long row = 0; row < list->GetItemCount(); ++row)
    {
        wxString text;
        for (int column = 0; column < list->GetColumnCount(); ++column)
            text << (column ? "/" : "") << list->GetItemText(row, column);
        rows.Add(text);
    }
    return rows;
}

// The popup settings answered: only the tool bar and scroll bars boxes
// ticked; left 10, top 20, width 400, height 300.
inline int LinkSectionPopupAnswer(CPopupWindowDlg* dialog)
{
    EXPECT_EQ(dialog->GetId(), 10033);
    ShowValues(dialog);
    const char* const texts[] = {"10", "400", "20", "300"}; // left, width, top, height
    int n = 0;
    for (wxWindow* box : dialog->GetChildren())
    {
        for (wxWindow* child : box->GetChildren())
        {
            if (auto* check = wxDynamicCast(child, wxCheckBox))
                check->SetValue(check->GetLabel() == "T&ool Bar" || check->GetLabel() == "Scroll&bars");
            if (auto* text = wxDynamicCast(child, wxTextCtrl))
                text->SetValue(texts[n++]);
        }
    }
    Press(dialog, wxID_OK);
    return wxID_OK;
}
