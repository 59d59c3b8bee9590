/*
 * Checks the page that lists the gradient presets and the gradients.dat file behind it. The
 * fixture points the application at a temporary folder, so StoreGradients and LoadGradients work
 * on a file of the test's own. The page tests put presets into the page's own array, call
 * OnInitDialog to turn them into rows, and then press buttons by id. An editor that a button opens
 * is answered by DriveGradientEditor inside wxTEST_DIALOG. OnOK writes the page's array to the
 * file, and LoadGradients reads it back into the application's array.
 */
#include "support/TestSupport.h"

#include "app/ZelvanApp.h"
#include "imagingdialogs/wxPreviewGradientBox.h"
#include "styles/AddGradientDlg.h"
#include "styles/GradientCtrl.h"
#include "styles/GradientManagerDlg.h"
#include "support/ControlEvents.h"

#include <wx/app.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/listctrl.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

#include <functional>
#include <string>

namespace
{
// Binary mode keeps the "\r\n" line ends as they are on disk, which the byte comparisons need. A
// file that cannot be opened gives an empty string, so it shows up as a mismatch in the caller.
std::string GradientFileBytes(const wxString& path)
{
    wxFFile file(path, "rb");
    std::string bytes;
    if (!file.IsOpened())
        return bytes;
    char buffer[4096];
    size_t read;
    // A short block is normal at the end of the file: 5000 bytes arrive as 4096 and then 904, and
    // the next read of 0 ends the loop.
    while ((read = file.Read(buffer, sizeof buffer)) > 0)
        bytes.append(buffer, read);
    return bytes;
}

// Adds the stops through AddColor in the order given, as the callers list them from position 0 to
// 1.
CGradientColor GradientPreset(const wxString& name, std::initializer_list<std::pair<wxColour, double>> stops)
{
    CGradientColor gradient;
    gradient.m_name = name;
    for (const auto& stop : stops)
        gradient.AddColor(stop.first, stop.second);
    return gradient;
}

// Answers the gradient editor: checks what it was given, then edits it.
class DriveGradientEditor : public wxExpectModalBase<CAddGradientDlg>
{
public:
    DriveGradientEditor(std::function<void(CAddGradientDlg*)> steps, int answer)
        : m_steps(std::move(steps)), m_answer(answer)
    {
    }

protected:
    // The hook's answer makes ShowModal return without showing the dialog, so the usual transfers
    // on opening and on OK do not happen by themselves. They are called here instead: the first
    // fills the controls before the steps look at them, the second takes up what the steps
    // changed. With wxID_CANCEL the second is left out, so edits stay in the controls.
    int OnInvoked(CAddGradientDlg* dialog) const override
    {
        dialog->TransferDataToWindow();
        m_steps(dialog);
        if (m_answer == wxID_OK)
            dialog->TransferDataFromWindow();
        return m_answer;
    }

private:
    std::function<void(CAddGradientDlg*)> m_steps;
    int m_answer;
};

// The application's user data folder and presets, put back afterwards.
class GradientManagerTest : public ::testing::Test
{
protected:
    // Saves the application's folder and presets before changing anything, because the application
    // object is shared with other tests. The new folder is set before the page is built.
    void SetUp() override
    {
        m_app = GetZelvanApp();
        ASSERT_NE(m_app, nullptr);
        m_oldFolder = m_app->m_strUserDataDir;
        m_oldPresets = m_app->m_arrGradients;
        // CreateTempFileName creates a real file to claim a unique name. That file has to go
        // before Mkdir can make a folder of the same name.
        m_folder = wxFileName::CreateTempFileName("gradients");
        wxRemoveFile(m_folder);
        ASSERT_TRUE(wxFileName::Mkdir(m_folder));
        m_app->m_strUserDataDir = m_folder;
        // Without a display m_page stays null. The two file tests need just m_app and still run;
        // the page tests start with REQUIRE_DISPLAY.
        if (HasDisplay())
        {
            m_frame = new wxFrame(nullptr, wxID_ANY, "styles", wxPoint(20, 20), wxSize(700, 600));
            m_page = new CGradientManagerDlg(m_frame, wxID_ANY);
            m_frame->Show();
        }
    }
    void TearDown() override
    {
        // Destroy only schedules the frame for deletion; the idle pass below deletes it together
        // with its page. This happens while the temporary folder and the test's presets are still
        // in place.
        if (m_frame)
            m_frame->Destroy();
        wxTheApp->ProcessIdle();
        wxFileName::Rmdir(m_folder, wxPATH_RMDIR_RECURSIVE);
        m_app->m_strUserDataDir = m_oldFolder;
        m_app->m_arrGradients = m_oldPresets;
    }
    // The path under the user data folder that LoadGradients reads, so a file stored here is what
    // the application finds.
    wxString File() const { return wxFileName(m_folder, "gradients.dat").GetFullPath(); }
    // Joins the row texts with commas in list order, so one comparison such as "Sunset,Sea" checks
    // the names, their order and their number.
    wxString Rows() const
    {
        wxString rows;
        for (long i = 0; i < m_page->m_pList->GetItemCount(); ++i)
            rows << (i ? "," : "") << m_page->m_pList->GetItemText(i);
        return rows;
    }
    void Click(int id) { ClickButton(m_page, id); }
    void Select(int row) { m_page->SelectOnly(row); }

    CZelvanApp* m_app = nullptr;
    wxString m_oldFolder;
    CArrayGradientColor m_oldPresets;
    wxString m_folder;
    wxFrame* m_frame = nullptr;
    CGradientManagerDlg* m_page = nullptr;
};

// The whole file as it must appear on disk, with its tabs, "\r\n" line ends and the space before
// each closing bracket of an opening tag. Positions carry two decimals, so 1.0 is written as 1.00.
const char* const BlackWhiteFile = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                                   "<gradient_styles>\r\n"
                                   "\t<gradient name=\"BlackWhite\" >\r\n"
                                   "\t\t<color value=\"#000000\" position=\"0.00\" >\r\n"
                                   "\t\t</color>\r\n"
                                   "\t\t<color value=\"#FFFFFF\" position=\"1.00\" >\r\n"
                                   "\t\t</color>\r\n"
                                   "\t</gradient>\r\n"
                                   "</gradient_styles>\r\n";
} // namespace

TEST_F(GradientManagerTest, FileIsWrittenByteForByteAndReadBack)
{
    CArrayGradientColor presets;
    presets.Add(GradientPreset("BlackWhite", {{*wxBLACK, 0.0}, {*wxWHITE, 1.0}}));
    ASSERT_TRUE(CGradientManagerDlg::StoreGradients(presets, File()));
    EXPECT_EQ(GradientFileBytes(File()), BlackWhiteFile);

    m_app->LoadGradients();
    ASSERT_EQ(m_app->m_arrGradients.GetCount(), 1u);
    EXPECT_EQ(m_app->m_arrGradients[0].m_name, "BlackWhite");
    ASSERT_EQ(m_app->m_arrGradients[0].m_count, 2);
    EXPECT_EQ(m_app->m_arrGradients[0].m_colors[1], *wxWHITE);
    EXPECT_EQ(m_app->m_arrGradients[0].m_positions[1], 1.0);

    // No presets: the root alone, and the reader falls back on BlackWhite.
    ASSERT_TRUE(CGradientManagerDlg::StoreGradients(CArrayGradientColor(), File()));
    EXPECT_EQ(GradientFileBytes(File()), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                                         "<gradient_styles>\r\n</gradient_styles>\r\n");
    m_app->LoadGradients();
    // One preset after a second load also shows that LoadGradients replaces the array; appending
    // would have left two.
    ASSERT_EQ(m_app->m_arrGradients.GetCount(), 1u);
    EXPECT_EQ(m_app->m_arrGradients[0].m_name, "BlackWhite");
}

TEST_F(GradientManagerTest, NamesAndPositionsComeBackAsWritten)
{
    struct Case
    {
        wxString name;
        double position;
        double readBack;
    };
    // Positions are stored with two decimals, so 0.333 comes back as 0.33, 0.999 as 1.0, and
    // 0.005, whose double lies slightly above that value, as 0.01. The names hold characters that
    // XML reserves, and one already contains "&amp;", which must come back as those five
    // characters and not as a bare ampersand.
    const Case cases[] = {
        {"Say \"hi\"", 0.333, 0.33},
        {"a < b & c > d", 0.5, 0.5},
        {"'single' &amp; raw", 0.005, 0.01},
        {wxString::FromUTF8("S\xC3\xBC\xC3\x9F \xE2\x82\xAC"), 0.999, 1.0},
        {"", 0.25, 0.25},
    };
    CArrayGradientColor presets;
    for (const Case& c : cases)
        presets.Add(GradientPreset(c.name, {{wxColour(1, 2, 3, 40), 0.0}, {*wxRED, c.position}, {*wxWHITE, 1.0}}));
    ASSERT_TRUE(CGradientManagerDlg::StoreGradients(presets, File()));
    const std::string bytes = GradientFileBytes(File());
    // The decimal mark in the file has to be a point, even where the locale would format the
    // number as 0,33.
    EXPECT_NE(bytes.find("position=\"0.33\""), std::string::npos);
    EXPECT_EQ(bytes.find("0,33"), std::string::npos);

    m_app->LoadGradients();
    ASSERT_EQ(m_app->m_arrGradients.GetCount(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        SCOPED_TRACE(i);
        const CGradientColor& read = m_app->m_arrGradients[i];
        EXPECT_EQ(read.m_name, cases[i].name);
        ASSERT_EQ(read.m_count, 3);
        EXPECT_DOUBLE_EQ(read.m_positions[1], cases[i].readBack);
        // Alpha is not stored: every colour comes back opaque.
        EXPECT_EQ(read.m_colors[0], wxColour(1, 2, 3));
        EXPECT_EQ(read.m_colors[0].Alpha(), 255);
    }

    // A gradient never holds more than 16 stops, so none are written.
    CGradientColor many = GradientPreset("Many", {});
    // Two ways past the limit are tried: 20 calls of AddColor, then a count of 99 set by hand. The
    // file must still hold 16 stops, so the writer cannot take m_count at its word.
    for (int k = 0; k < 20; ++k)
        many.AddColor(*wxBLUE, k / 19.0);
    many.m_count = 99;  // crafted
    CArrayGradientColor one;
    one.Add(many);
    ASSERT_TRUE(CGradientManagerDlg::StoreGradients(one, File()));
    size_t stops = 0;
    const std::string text = GradientFileBytes(File());
    // Starting one character further on keeps find from returning the same tag again. Closing tags
    // begin with "</" and are not counted.
    for (size_t at = text.find("<color "); at != std::string::npos; at = text.find("<color ", at + 1))
        ++stops;
    EXPECT_EQ(stops, 16u);
}

TEST_F(GradientManagerTest, PageListsThePresetsAndPreviewsTheFirst)
{
    REQUIRE_DISPLAY();
    EXPECT_EQ(m_page->m_pList->GetId(), 11072);
    EXPECT_EQ(m_page->m_pGradientPreview->GetId(), 11056);
    EXPECT_EQ(m_page->m_pGradientPreview->GetMinSize(), wxSize(250, 50));
    EXPECT_EQ(m_page->m_pGradientPreview->m_gradient.m_count, 0);
    wxListItem column;
    column.SetMask(wxLIST_MASK_TEXT);
    m_page->m_pList->GetColumn(0, column);
    EXPECT_EQ(column.GetText(), "Name");
    // Add, Edit, Copy and Remove, in this order; the tests below press them by these ids.
    for (int id : {11151, 11000, 11107, 11152})
        EXPECT_NE(m_page->FindWindow(id), nullptr) << id;

    m_page->m_arrGradients.Add(GradientPreset("Sunset", {{*wxRED, 0.0}, {*wxBLUE, 1.0}}));
    m_page->m_arrGradients.Add(GradientPreset("Sea", {{*wxBLUE, 0.0}, {*wxWHITE, 1.0}}));
    // OnInitDialog builds the rows from the page's array, so the presets have to be added before
    // it. It also selects the first row, which fills the preview that was empty until now.
    m_page->OnInitDialog();
    EXPECT_EQ(Rows(), "Sunset,Sea");
    EXPECT_EQ(m_page->GetSelectedRow(), 0);
    EXPECT_EQ(m_page->m_pGradientPreview->m_gradient.m_name, "Sunset");
    Select(1);
    EXPECT_EQ(m_page->m_pGradientPreview->m_gradient.m_name, "Sea");
}

TEST_F(GradientManagerTest, AddCopyEditAndRemoveKeepRowsAndPresetsInStep)
{
    REQUIRE_DISPLAY();
    m_page->m_arrGradients.Add(GradientPreset("Sunset", {{*wxRED, 0.0}, {*wxBLUE, 1.0}}));
    m_page->m_arrGradients.Add(GradientPreset("Sea", {{*wxBLUE, 0.0}, {*wxWHITE, 1.0}}));
    m_page->m_arrGradients.Add(GradientPreset("Grass", {{*wxGREEN, 0.0}, {*wxBLACK, 1.0}}));
    m_page->OnInitDialog();

    // Add: "New Style", black at 0 and white at 1; the name typed is kept.
    wxTEST_DIALOG(Click(11151), DriveGradientEditor(
                                    [](CAddGradientDlg* editor) {
                                        EXPECT_EQ(editor->GetTitle(), "Add Gradient");
                                        EXPECT_EQ(editor->GetId(), 10586);
                                        EXPECT_EQ(editor->m_pName->GetValue(), "New Style");
                                        const CGradientColor& g = editor->m_pGradientCtrl->m_gradient;
                                        // A failed ASSERT returns from this lambda alone. It keeps
                                        // the checks below from reading stops that do not exist.
                                        ASSERT_EQ(g.m_count, 2);
                                        EXPECT_EQ(g.m_colors[0], *wxBLACK);
                                        EXPECT_EQ(g.m_positions[0], 0.0);
                                        EXPECT_EQ(g.m_colors[1], *wxWHITE);
                                        EXPECT_EQ(g.m_positions[1], 1.0);
                                        editor->m_pName->SetValue("Dawn");
                                    },
                                    wxID_OK));
    // The new preset goes to the end, and its row becomes the selected one, so the preview changes
    // with it.
    EXPECT_EQ(Rows(), "Sunset,Sea,Grass,Dawn");
    EXPECT_EQ(m_page->GetSelectedRow(), 3);
    EXPECT_EQ(m_page->m_pGradientPreview->m_gradient.m_name, "Dawn");
    ASSERT_EQ(m_page->m_arrGradients.GetCount(), 4u);

    // Copy of the first: "Copy of Sunset" with its stops; Cancel adds nothing.
    Select(0);
    wxTEST_DIALOG(Click(11107), DriveGradientEditor(
                                    [](CAddGradientDlg* editor) {
                                        EXPECT_EQ(editor->m_pName->GetValue(), "Copy of Sunset");
                                        EXPECT_EQ(editor->m_pGradientCtrl->m_gradient.m_colors[0], *wxRED);
                                    },
                                    wxID_CANCEL));
    EXPECT_EQ(Rows(), "Sunset,Sea,Grass,Dawn");
    // Row 0 is still selected after the Cancel, so the same button copies Sunset again. The copy
    // lands at the end as row 4, not beside its source.
    wxTEST_DIALOG(Click(11107), DriveGradientEditor([](CAddGradientDlg*) {}, wxID_OK));
    EXPECT_EQ(Rows(), "Sunset,Sea,Grass,Dawn,Copy of Sunset");
    EXPECT_EQ(m_page->m_arrGradients[4].m_colors[1], *wxBLUE);

    // Remove "Sea", then Edit the row now second: the editor gets Grass.
    Select(1);
    // Removing index 1 moves Grass from 2 to 1, Dawn from 3 to 2 and the copy from 4 to 3. The
    // array must lose the same index as the list, or the Edit below would open the wrong preset.
    Click(11152);
    EXPECT_EQ(Rows(), "Sunset,Grass,Dawn,Copy of Sunset");
    ASSERT_EQ(m_page->m_arrGradients.GetCount(), 4u);
    Select(1);
    wxTEST_DIALOG(Click(11000), DriveGradientEditor(
                                    [](CAddGradientDlg* editor) {
                                        EXPECT_EQ(editor->GetTitle(), "Edit Gradient Style");
                                        EXPECT_EQ(editor->m_pName->GetValue(), "Grass");
                                        // A reference to the control's own gradient, so the colour
                                        // is changed without going through the mouse. The transfer
                                        // after the steps carries it to the page.
                                        CGradientColor& g = editor->m_pGradientCtrl->m_gradient;
                                        g.m_colors[1] = *wxWHITE;
                                        editor->m_pName->SetValue("Meadow");
                                    },
                                    wxID_OK));
    // Edit replaces the preset in place and keeps its row. The preview has to be refreshed as
    // well, although the selection has not moved.
    EXPECT_EQ(Rows(), "Sunset,Meadow,Dawn,Copy of Sunset");
    EXPECT_EQ(m_page->m_arrGradients[1].m_name, "Meadow");
    EXPECT_EQ(m_page->m_arrGradients[1].m_colors[1], *wxWHITE);
    EXPECT_EQ(m_page->m_pGradientPreview->m_gradient.m_name, "Meadow");

    // OK writes the page's presets, in row order.
    m_page->OnOK();
    // Reading the file into the application's array shows what OnOK wrote, not just what the page
    // holds.
    m_app->LoadGradients();
    wxString names;
    for (const CGradientColor& g : m_app->m_arrGradients)
        names << g.m_name << ";";
    EXPECT_EQ(names, "Sunset;Meadow;Dawn;Copy of Sunset;");
}

TEST_F(GradientManagerTest, ButtonsWithoutASelectionDoNothing)
{
    REQUIRE_DISPLAY();
    m_page->OnInitDialog();
    // With no presets there is no row to select, which is the state the three buttons have to cope
    // with.
    EXPECT_EQ(m_page->GetSelectedRow(), -1);
    {
        // No editor may open: the hook fails the test on any modal dialog.
        wxTestingModalHook hook(__FILE__, __LINE__, "ButtonsWithoutASelection");
        Click(11107);
        Click(11000);
        Click(11152);
    }
    EXPECT_EQ(Rows(), "");

    // Removing every preset and OK leaves a file with the root alone.
    m_page->OnOK();
    EXPECT_EQ(GradientFileBytes(File()), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                                         "<gradient_styles>\r\n</gradient_styles>\r\n");
}
