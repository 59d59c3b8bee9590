/*
 * Drives a combo box of named colours: the colours its entries hold, the dialog it opens for an
 * entry called custom, and the way it draws an entry. The fixture fills the box with four entries
 * and binds the frame to the selection event, so m_seen records in order what reaches the owner.
 * Select plays the user's part by setting the selection and sending the event, which the control
 * handles before the frame does. When that opens a colour dialog, ComboColourAnswer stands in for
 * the user and sets the answer on the GTK widget itself.
 */
#include "imagingdialogs/ColorComboBox.h"

#include "support/PixelProbe.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <wx/colordlg.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/testing.h>

#include <dlfcn.h>
#include <memory>
#include <string>
#include <vector>

namespace
{
// The native colour dialog reports the colour its widget shows, so the
// answer is set there as the user's pick would set it.
void ComboPickNativeColour(wxColourDialog* dialog, const wxColour& colour)
{
    // GTK reads this through a plain pointer, so the four doubles must keep this order and type.
    struct ComboRgba
    {
        double red, green, blue, alpha;
    };
    using GetSelection = void* (*)(void*);
    using SetRgba = void (*)(void*, const ComboRgba*);
    // The functions are looked up by name among the libraries already loaded, so the test needs no
    // GTK headers. A missing one gives null, which the assertions catch before the call.
    auto* getSelection =
        reinterpret_cast<GetSelection>(dlsym(RTLD_DEFAULT, "gtk_color_selection_dialog_get_color_selection"));
    auto* setRgba = reinterpret_cast<SetRgba>(dlsym(RTLD_DEFAULT, "gtk_color_selection_set_current_rgba"));
    ASSERT_NE(getSelection, nullptr);
    ASSERT_NE(setRgba, nullptr);
    // GTK takes channels from 0 to 1, so 255 becomes 1.0 and 128 about 0.502. The alpha is fixed
    // at opaque.
    const ComboRgba rgba{colour.Red() / 255.0, colour.Green() / 255.0, colour.Blue() / 255.0, 1.0};
    setRgba(getSelection(dialog->GetHandle()), &rgba);
}

// Answers the colour dialog: records what it was offered, then picks the
// colour (OK) or, with an unset colour, cancels.
class ComboColourAnswer : public wxExpectModalBase<wxColourDialog>
{
public:
    // OnInvoked is const, so what it learns goes out through these pointers. They must point to
    // variables that outlive the dialog.
    ComboColourAnswer(const wxColour& answer, wxColour* offered, bool* full)
        : m_answer(answer), m_offered(offered), m_full(full)
    {
    }

protected:
    int OnInvoked(wxColourDialog* dialog) const override
    {
        *m_offered = dialog->GetColourData().GetColour();
        *m_full = dialog->GetColourData().GetChooseFull();
        // The offered colour has been recorded by now, before the answer overwrites it, so a
        // cancelled dialog reports it too.
        if (!m_answer.IsOk())
            return wxID_CANCEL;
        dialog->GetColourData().SetColour(m_answer);
        ComboPickNativeColour(dialog, m_answer);
        return wxID_OK;
    }

private:
    wxColour m_answer;
    wxColour* m_offered;
    bool* m_full;
};

// Colours compared as text, readable when they differ.
std::string ComboColourText(const wxColour& colour)
{
    // An unset colour has no channels to print, so it gets a word of its own and can still be
    // compared.
    return colour.IsOk() ? colour.GetAsString(wxC2S_CSS_SYNTAX).ToStdString() : std::string("unset");
}

class ColorComboBoxTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The skip leaves SetUp before the frame exists. TearDown still runs after it, which is
        // why it tests the pointer.
        if (!HasDisplay())
            GTEST_SKIP() << "needs a display";
        m_frame = new wxFrame(nullptr, wxID_ANY, "combo");
        m_combo = new CColorComboBox(m_frame, 4711);
        m_combo->AppendColour("Red", wxColour(255, 0, 0));
        m_combo->AppendColour("Navy", wxColour(0, 0, 128));
        m_combo->AppendColour("custom", wxColour(10, 20, 30));
        // This entry is added without a colour, unlike the three before it, and so covers the case
        // of a custom entry with none to offer.
        m_combo->Append("Custom");
        // The owner sees every selection after the control.
        m_frame->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent& event) { m_seen.push_back(event.GetInt()); });
    }
    void TearDown() override
    {
        if (m_frame)
            m_frame->Destroy();
    }
    // Selects the entry as the user's choice in the list does.
    void Select(int item)
    {
        // SetSelection changes the entry without sending an event, so the event a user's choice
        // would cause is built and sent by hand. Its int carries the index that m_seen records.
        m_combo->SetSelection(item);
        wxCommandEvent event(wxEVT_COMBOBOX, m_combo->GetId());
        event.SetInt(item);
        event.SetString(m_combo->GetString(static_cast<unsigned int>(item)));
        event.SetEventObject(m_combo);
        m_combo->GetEventHandler()->ProcessEvent(event);
    }

    wxFrame* m_frame = nullptr;
    CColorComboBox* m_combo = nullptr;
    std::vector<int> m_seen;
};
} // namespace

TEST_F(ColorComboBoxTest, EntriesHoldTheirColoursAndPlainSelectionsReachTheOwner)
{
    ASSERT_EQ(m_combo->GetCount(), 4u);
    EXPECT_EQ(m_combo->GetString(1), "Navy");
    EXPECT_EQ(m_combo->GetItemColour(0), wxColour(255, 0, 0));
    EXPECT_EQ(m_combo->GetItemColour(1), wxColour(0, 0, 128));
    // Entry 3 has no colour and 99 is past the end; both give an unset colour.
    EXPECT_FALSE(m_combo->GetItemColour(3).IsOk());
    EXPECT_FALSE(m_combo->GetItemColour(99).IsOk());

    // No dialog for ordinary entries (an unexpected one fails the test).
    Select(1);
    Select(0);
    EXPECT_EQ(m_combo->GetSelection(), 0);
    EXPECT_EQ(m_combo->GetValue(), "Red");
    EXPECT_EQ(m_seen, (std::vector<int>{1, 0}));
    EXPECT_EQ(m_combo->GetItemColour(1), wxColour(0, 0, 128));
}

TEST_F(ColorComboBoxTest, CustomInAnyCaseAsksForAColour)
{
    // The rows run in order on the same box and build on each other. The second is cancelled and
    // must be offered the (1, 2, 3) the first one stored. The third starts from the dialog's
    // default colour, and its entry still holds none after OK.
    struct
    {
        int item;
        wxColour answer;      // unset: Cancel
        wxColour offered;     // what the dialog starts with
        wxColour stored;      // the entry's colour afterwards
    } rows[] = {
        {2, wxColour(1, 2, 3), wxColour(10, 20, 30), wxColour(1, 2, 3)},
        {2, wxColour(), wxColour(1, 2, 3), wxColour(1, 2, 3)},
        {3, wxColour(9, 9, 9), wxColourData().GetColour(), wxColour()},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.item);
        wxColour offered;
        bool full = false;
        // The macro fails the test if no dialog appears, so it also proves that both spellings of
        // the entry open one.
        wxTEST_DIALOG(Select(row.item), ComboColourAnswer(row.answer, &offered, &full));
        EXPECT_EQ(ComboColourText(offered), ComboColourText(row.offered));
        EXPECT_TRUE(full);
        EXPECT_EQ(ComboColourText(m_combo->GetItemColour(static_cast<unsigned int>(row.item))), ComboColourText(row.stored));
        // The owner hears of the selection after Cancel as well as after OK, once for each row.
        EXPECT_EQ(m_seen.back(), row.item);
    }
    EXPECT_EQ(m_seen.size(), 3u);
}

TEST_F(ColorComboBoxTest, EntriesAreDrawnAsASwatchAndText)
{
    // The measured height is also the height of the picture, so the entry is drawn in the space it
    // asked for.
    const int height = m_combo->OnMeasureItem(0);
    EXPECT_GT(height, 10);
    const wxImage image = PaintOnWhite(120, height, [&](wxDC& dc) {
        m_combo->OnDrawItem(dc, wxRect(0, 0, 120, height), 1, 0);
    });
    // Inside the outlined swatch, the entry's colour; beyond the text, nothing.
    EXPECT_EQ(ComboColourText(PixelAt(image, 5, height / 2)), "rgb(0, 0, 128)");
    // Column 2 lies on the outline, which only has to be near black, while column 5 is inside it
    // and must match exactly.
    EXPECT_TRUE(ColourNear(PixelAt(image, 2, height / 2), *wxBLACK, 16));
    EXPECT_EQ(ComboColourText(PixelAt(image, 118, 1)), "rgb(255, 255, 255)");
    bool textDrawn = false;
    // The search starts at x = height to pass the swatch, whose navy has a red of 0 and would be
    // taken for text.
    for (int x = height; x < 100 && !textDrawn; ++x)
        for (int y = 0; y < height && !textDrawn; ++y)
            textDrawn = image.GetRed(x, y) < 128;
    EXPECT_TRUE(textDrawn);
}
