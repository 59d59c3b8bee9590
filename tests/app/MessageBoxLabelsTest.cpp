#include "app/MessageBoxLabels.h"
#include "support/GermanCatalogueScope.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <wx/msgdlg.h>

#include <vector>

namespace
{
// The words a message box will put on its buttons, as the toolkit gets them
// ("gtk-..." names the toolkit's own wording), and cancels it.
class BoxWords : public wxModalDialogHook
{
public:
    std::vector<wxString> words;

protected:
    int Enter(wxDialog* dialog) override
    {
        if (auto* box = dynamic_cast<wxMessageDialog*>(dialog))
            words = {box->GetYesLabel(), box->GetNoLabel(), box->GetOKLabel(), box->GetCancelLabel(),
                     box->GetHelpLabel()};
        return wxID_CANCEL;
    }
};
} // namespace

// A message box's buttons read in the program's language; words the box
// brings itself stay.
TEST(MessageBoxLabels, BoxesWithoutWordsOfTheirOwnGetTheLanguagesWords)
{
    REQUIRE_DISPLAY();
    const struct
    {
        const char* language;
        std::vector<wxString> words; // yes, no, OK, cancel, help
    } cases[] = {
        {"English", {"_Yes", "_No", "_OK", "_Cancel", "_Help"}},
        {"German", {"_Ja", "_Nein", "_OK", "_Abbrechen", "_Hilfe"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.language);
        GermanCatalogueScope scope(c.language);
        ASSERT_TRUE(scope.Compiled());
        for (long style : {wxYES_NO, wxYES_NO | wxCANCEL, wxOK, wxOK | wxCANCEL | wxHELP})
        {
            // Checked after the program's words are given and before the box
            // would show.
            BoxWords seen;
            seen.Register();
            CMessageBoxLabels labels;
            labels.Register();
            wxMessageDialog box(nullptr, "Message", "Caption", style);
            EXPECT_EQ(box.ShowModal(), wxID_CANCEL);
            EXPECT_EQ(seen.words, c.words) << style;
        }
        wxMessageDialog own(nullptr, "Message", "Caption", wxOK | wxCANCEL);
        own.SetOKCancelLabels("Publish", "Stop");
        CMessageBoxLabels::Give(own);
        EXPECT_EQ(own.GetOKLabel(), "Publish");
        EXPECT_EQ(own.GetCancelLabel(), "Stop");
        EXPECT_EQ(own.GetYesLabel(), "gtk-yes");
    }
}
