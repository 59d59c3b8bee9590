#include "support/TestSupport.h"

#include "foundation/DialogFunctions.h"
#include "foundation/ItemListDlg.h"

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/image.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>

#include <cstdlib>
#include <vector>

namespace
{
enum
{
    ID_LIST = 20000,
    ID_ADD,
    ID_EDIT,
    ID_REMOVE,
    ID_MOVE_UP,
    ID_MOVE_DOWN
};

// Rows of a name and a number, each row carrying its number as item data.
class NumbersDlg : public CItemListDlg
{
public:
    explicit NumbersDlg(bool withMoves)
        : m_withMoves(withMoves)
    {
        Create(nullptr, wxID_ANY, "Numbers", wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE);
    }

    void CreateControls() override
    {
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        const int none = wxID_NONE;
        const ListIds ids = {ID_LIST, ID_ADD, ID_EDIT, ID_REMOVE, m_withMoves ? int(ID_MOVE_UP) : none,
                             m_withMoves ? int(ID_MOVE_DOWN) : none};
        wxArrayString columns;
        columns.Add("Name");
        columns.Add("Number");
        AddItemList(sizer, ids, columns, wxALL);
        AddStandardButtons(this, sizer, 0);
        SetSizer(sizer);
    }

    void Click(int id)
    {
        wxCommandEvent event(wxEVT_BUTTON, id);
        event.SetEventObject(FindWindow(id));
        ProcessWindowEvent(event);
    }

    void Select(long row)
    {
        for (long i = 0; i < m_pList->GetItemCount(); ++i)
            m_pList->SetItemState(i, i == row ? wxLIST_STATE_SELECTED : 0, wxLIST_STATE_SELECTED);
    }

    // "name=number@data" per row.
    std::vector<wxString> Rows() const
    {
        std::vector<wxString> rows;
        for (long row = 0; row < m_pList->GetItemCount(); ++row)
            rows.push_back(m_pList->GetItemText(row, 0) + "=" + m_pList->GetItemText(row, 1) + "@" +
                           wxString::Format("%d", static_cast<int>(m_pList->GetItemData(row))));
        return rows;
    }

    void SetTexts(long row, const wxArrayString& texts) { SetRowTexts(row, texts); }

    std::vector<long> edited;
    std::vector<long> removedData;

protected:
    void AddItem() override
    {
        const int number = m_pList->GetItemCount() + 1;
        wxArrayString texts;
        texts.Add(wxString::Format("n%d", number));
        texts.Add(wxString::Format("%d", number));
        AppendRow(texts, static_cast<wxUIntPtr>(number));
    }
    void EditItem(long row) override { edited.push_back(row); }
    void RemoveItem(long row) override
    {
        removedData.push_back(static_cast<long>(m_pList->GetItemData(row)));
        CItemListDlg::RemoveItem(row);
    }

private:
    bool m_withMoves;
};
}

TEST(ItemListDlg, ButtonsActOnTheSelectedRowAndMovesCarryTheRowData)
{
    REQUIRE_DISPLAY();
    NumbersDlg dialog(true);
    ASSERT_EQ(dialog.m_pList->GetColumnCount(), 2);
    for (int i = 0; i < 3; ++i)
        dialog.Click(ID_ADD);
    ASSERT_EQ(dialog.Rows(), (std::vector<wxString>{"n1=1@1", "n2=2@2", "n3=3@3"}));

    // Nothing selected: Edit, Remove and the moves do nothing.
    dialog.Select(-1);
    for (int id : {ID_EDIT, ID_REMOVE, ID_MOVE_UP, ID_MOVE_DOWN})
        dialog.Click(id);
    EXPECT_TRUE(dialog.edited.empty());
    EXPECT_TRUE(dialog.removedData.empty());
    EXPECT_EQ(dialog.Rows().size(), 3u);

    // The last row goes up twice: texts and data travel, the selection follows.
    dialog.Select(2);
    dialog.Click(ID_MOVE_UP);
    dialog.Click(ID_MOVE_UP);
    dialog.Click(ID_MOVE_UP);   // already first: nothing
    EXPECT_EQ(dialog.Rows(), (std::vector<wxString>{"n3=3@3", "n1=1@1", "n2=2@2"}));
    EXPECT_EQ(dialog.GetSelectedRow(), 0);
    dialog.Select(2);
    dialog.Click(ID_MOVE_DOWN); // already last: nothing
    EXPECT_EQ(dialog.GetSelectedRow(), 2);

    // Edit gets the selected row; Remove hands the derived dialog the row
    // before it goes, so a record it owns can be deleted.
    dialog.Select(1);
    dialog.Click(ID_EDIT);
    EXPECT_EQ(dialog.edited, (std::vector<long>{1}));
    dialog.Click(ID_REMOVE);
    EXPECT_EQ(dialog.removedData, (std::vector<long>{1}));
    EXPECT_EQ(dialog.Rows(), (std::vector<wxString>{"n3=3@3", "n2=2@2"}));
}

// Rows that differ only at their end (pictures of one folder) stay told
// apart: a column widens to its longest text, as far as the list's width
// leaves the other columns their headers, shows it whole once the list is
// wide enough, and never shrinks.
TEST(ItemListDlg, ColumnsWidenToShowTheirTextsWhole)
{
    REQUIRE_DISPLAY();
    NumbersDlg dialog(true);
    dialog.Click(ID_ADD);
    wxListCtrl* list = dialog.m_pList;
    const int header = list->GetColumnWidth(0);
    const wxString path = "/home/user/Pictures/holidays/2026/summer/Subject with a long name 1.png";
    wxArrayString texts;
    texts.Add(path);
    texts.Add("2");
    dialog.SetTexts(0, texts);
    const int wide = list->GetColumnWidth(0);
    EXPECT_GT(wide, header);
    EXPECT_LE(wide + list->GetColumnWidth(1), list->GetClientSize().x);
    const wxSize border = list->GetSize() - list->GetClientSize();
    list->SetSize(list->GetTextExtent(path).x + 200 + border.x, list->GetSize().y);
    const int whole = list->GetColumnWidth(0);
    EXPECT_GE(whole, list->GetTextExtent(path).x);
    texts[0] = "short";
    dialog.SetTexts(0, texts);
    EXPECT_EQ(list->GetColumnWidth(0), whole);
}

namespace
{
// Lets the window system show what was asked of it.
void LetItPaint()
{
    for (int i = 0; i < 20; ++i)
    {
        wxTheApp->Yield(true);
        wxMilliSleep(10);
    }
}

// The x positions, in the window, of the lines drawn down (almost) the
// whole height of the window as the screen shows it: the header's column
// separators.
std::vector<int> VerticalLines(wxWindow* window)
{
    const wxRect rect = window->GetScreenRect();
    wxBitmap bitmap(rect.width, rect.height, 24);
    {
        wxScreenDC screen;
        wxMemoryDC memory(bitmap);
        memory.Blit(0, 0, rect.width, rect.height, &screen, rect.x, rect.y);
    }
    const wxImage image = bitmap.ConvertToImage();
    std::vector<int> lines;
    const int top = rect.height / 5;
    const int bottom = rect.height - rect.height / 5;
    for (int x = 1; x + 1 < rect.width; ++x)
    {
        int marked = 0;
        for (int y = top; y < bottom; ++y)
        {
            // Darker than the pixels either side: a line one pixel wide.
            const int here = image.GetRed(x, y) + image.GetGreen(x, y) + image.GetBlue(x, y);
            const int left = image.GetRed(x - 1, y) + image.GetGreen(x - 1, y) + image.GetBlue(x - 1, y);
            const int right = image.GetRed(x + 1, y) + image.GetGreen(x + 1, y) + image.GetBlue(x + 1, y);
            if (here + 24 < left || here + 24 < right)
                ++marked;
        }
        if (marked == bottom - top)
            lines.push_back(x);
    }
    return lines;
}
} // namespace

// Columns widened for a row's texts are shown so in the header too: the
// header's separators stand where the rows' columns end.
TEST(ItemListDlg, TheHeaderLinesUpWithTheColumnsItsRowsWidened)
{
    REQUIRE_DISPLAY();
    NumbersDlg dialog(true);
    dialog.SetSize(700, 400);
    dialog.Show();
    LetItPaint();
    wxListCtrl* list = dialog.m_pList;
    wxWindow* header = nullptr;
    for (wxWindow* part : list->GetChildren())
        if (!header || part->GetPosition().y < header->GetPosition().y)
            header = part;
    ASSERT_NE(header, nullptr);
    ASSERT_LT(header->GetSize().y, list->GetSize().y / 2) << "no header window found";

    dialog.Click(ID_ADD);
    wxArrayString texts;
    texts.Add("A name much longer than the header's own");
    texts.Add("2");
    dialog.SetTexts(0, texts);
    LetItPaint();
    const int boundary = list->GetColumnWidth(0);
    const std::vector<int> lines = VerticalLines(header);
    bool found = false;
    wxString seen;
    for (int x : lines)
    {
        seen << x << " ";
        found = found || std::abs(x - boundary) <= 3;
    }
    EXPECT_TRUE(found) << "the first column ends at " << boundary << "; the header's lines are at " << seen;
    dialog.Hide();
}

TEST(ItemListDlg, AListWithoutOrderHasNoMoveButtons)
{
    REQUIRE_DISPLAY();
    NumbersDlg dialog(false);
    for (int id : {ID_ADD, ID_EDIT, ID_REMOVE})
        EXPECT_NE(dialog.FindWindow(id), nullptr) << id;
    for (int id : {ID_MOVE_UP, ID_MOVE_DOWN})
        EXPECT_EQ(dialog.FindWindow(id), nullptr) << id;
}
