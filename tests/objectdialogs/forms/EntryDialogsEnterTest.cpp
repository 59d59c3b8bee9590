#include "support/TestSupport.h"

#include "objectdialogs/forms/AddFieldDlg.h"
#include "objectdialogs/forms/ComboBoxAddItemDlg.h"

#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <functional>
#include <memory>

namespace
{
// Shows the dialog, types into the box of the id and presses Enter as a
// user does. Tells whether OK closed it and whether the typing arrived.
struct EnterRun
{
    bool accepted = false;  // closed through OK
    bool typed = false;
};

void RunEventsFor(int milliseconds, const std::function<bool()>& done)
{
    const wxLongLong end = wxGetLocalTimeMillis() + milliseconds;
    while (!done() && wxGetLocalTimeMillis() < end)
    {
        wxTheApp->Yield(true);
        wxMilliSleep(5);
    }
}

EnterRun TypeAndPressEnter(wxDialog& dialog, int boxId)
{
    EnterRun run;
    auto* box = wxDynamicCast(dialog.FindWindow(boxId), wxTextCtrl);
    if (!box)
        return run;
    // Shown without a modal loop, which OK ends by hiding the dialog.
    dialog.Show();
    dialog.Raise();
    box->SetFocus();
    RunEventsFor(2000, [box] { return box->HasFocus(); });
    wxUIActionSimulator keys;
    keys.Text("ab");
    RunEventsFor(2000, [box] { return box->GetValue().EndsWith("ab"); });
    run.typed = box->GetValue().EndsWith("ab");
    if (!run.typed)
        return run;
    keys.Char(WXK_RETURN);
    RunEventsFor(3000, [&dialog] { return !dialog.IsShown(); });
    // OK hides a dialog shown without a modal loop; Cancel would too, but
    // leaves the fields as they were.
    run.accepted = !dialog.IsShown();
    return run;
}
} // namespace

// The one-line entry dialogs take Enter in a box as OK, with what was typed.
TEST(EntryDialogs, EnterInABoxPressesOK)
{
    REQUIRE_DISPLAY();
    const struct
    {
        const char* name;
        std::function<std::unique_ptr<wxDialog>()> make;
        int boxId;
        std::function<wxString(wxDialog&)> value;
    } cases[] = {
        {"Add Hidden Field, name",
         [] { return std::make_unique<CAddFieldDlg>(nullptr, 10041, "Add Hidden Field"); }, 11004,
         [](wxDialog& d) { return static_cast<CAddFieldDlg&>(d).fieldName; }},
        {"Add Hidden Field, value",
         [] { return std::make_unique<CAddFieldDlg>(nullptr, 10041, "Add Hidden Field"); }, 11149,
         [](wxDialog& d) { return static_cast<CAddFieldDlg&>(d).fieldValue; }},
        {"Add Item, text", [] { return std::make_unique<CComboBoxAddItemDlg>(nullptr, 10007, "Add Item"); }, 11179,
         [](wxDialog& d) { return static_cast<CComboBoxAddItemDlg&>(d).m_strText; }},
        {"Add Item, value", [] { return std::make_unique<CComboBoxAddItemDlg>(nullptr, 10007, "Add Item"); },
         11149, [](wxDialog& d) { return static_cast<CComboBoxAddItemDlg&>(d).m_strValue; }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::unique_ptr<wxDialog> dialog = c.make();
        const EnterRun run = TypeAndPressEnter(*dialog, c.boxId);
        if (!run.typed)
            GTEST_SKIP() << "keys typed here do not reach the dialog";
        EXPECT_TRUE(run.accepted);
        EXPECT_EQ(c.value(*dialog), "ab");
    }
}
