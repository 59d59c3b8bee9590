// The "Style Manager" sheet and its opener, the canvas's Styles command.
#include "support/TestSupport.h"

#include "app/ZelvanApp.h"
#include "document/DocumentHost.h"
#include "editor/EditorTestSite.h"
#include "styles/GradientManagerDlg.h"
#include "styles/HyperLinkStyleSheetDlg.h"
#include "styles/StyleManagerDlg.h"
#include "styles/StyleManagerSheet.h"

#include <wx/bookctrl.h>
#include <wx/dcmemory.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/listctrl.h>
#include <wx/testing.h>

#include <functional>
#include <memory>

namespace
{
// Answers the sheet: runs the user's steps on it, then OK or Cancel.
class SheetAnswer : public wxExpectModalBase<CStyleManagerSheet>
{
public:
    SheetAnswer(std::function<void(CStyleManagerSheet*)> steps, int answer)
        : m_steps(std::move(steps)), m_answer(answer)
    {
    }

protected:
    // Stands in for ShowModal: the steps work on the filled pages, and the returned answer then
    // decides whether the command applies them.
    int OnInvoked(CStyleManagerSheet* sheet) const override
    {
        m_steps(sheet);
        return m_answer;
    }

private:
    std::function<void(CStyleManagerSheet*)> m_steps;
    int m_answer;
};

// Takes the base class of the three pages, so one helper reads them all; rows are joined by
// commas, as in "Heading,Body".
wxString SheetRows(CStyleListPage* page)
{
    wxString rows;
    for (long i = 0; i < page->m_pList->GetItemCount(); ++i)
        rows << (i ? "," : "") << page->m_pList->GetItemText(i);
    return rows;
}

// Serves both style lists of the document, whose entries have a Name; gradient presets keep theirs
// in m_name and need SheetPresetNames.
template <typename List>
wxString SheetNames(const List& list)
{
    wxString names;
    for (const auto& entry : list)
        names << (names.empty() ? "" : ",") << entry.Name;
    return names;
}

wxString SheetPresetNames(const CArrayGradientColor& presets)
{
    wxString names;
    for (const CGradientColor& preset : presets)
        names << (names.empty() ? "" : ",") << preset.m_name;
    return names;
}

// Gives an empty text when the file can't be opened, so a check that some text is absent also
// holds for a missing file; look for a text that must be there as well. Binary mode keeps the line
// ends as stored.
wxString SheetFileText(const wxString& path)
{
    wxFFile file(path, "rb");
    wxString text;
    if (file.IsOpened())
        file.ReadAll(&text);
    return text;
}

CStyle SheetTextStyle(const wxString& name, const wxColour& colour)
{
    CStyle style;
    style.Name = name;
    style.TextColor = colour;
    return style;
}

CHyperLinkStyle SheetLinkStyle(const wxString& name)
{
    CHyperLinkStyle style;
    style.Name = name;
    return style;
}

CGradientColor SheetPreset(const wxString& name)
{
    CGradientColor preset;
    preset.m_name = name;
    preset.AddColor(*wxRED, 0.0);
    preset.AddColor(*wxBLUE, 1.0);
    return preset;
}

// Counts the rebuilds of the style list the site asks of its windows.
class SheetCountingHost : public CDocumentHost
{
public:
    // Constructing it makes it the current document host, and its destructor leaves no host set
    // instead of bringing back an earlier one.
    SheetCountingHost() { SetDocumentHost(this); }
    ~SheetCountingHost() override { SetDocumentHost(nullptr); }
    void RebuildStyleList(CZelvanDoc&) override { ++Rebuilds; }
    int Rebuilds = 0;
};

// A shown page of a document with two text styles and one link style, the
// presets Sunset and Sea, and a user data folder of the test's own; the
// application's folder and presets are put back afterwards.
class StyleSheetTest : public ::testing::Test
{
protected:
    // The application's folder and presets are saved before they are replaced. When there is no
    // display or no application, m_app stays null, which tells TearDown that there is nothing to
    // put back.
    void SetUp() override
    {
        REQUIRE_DISPLAY();
        m_app = GetZelvanApp();
        ASSERT_NE(m_app, nullptr);
        m_oldFolder = m_app->m_strUserDataDir;
        m_oldPresets = m_app->m_arrGradients;
        m_folder = wxFileName::CreateTempFileName("sheet");
        // CreateTempFileName reserves the name by creating a file, which has to go before a folder
        // can take that name.
        wxRemoveFile(m_folder);
        ASSERT_TRUE(wxFileName::Mkdir(m_folder));
        m_app->m_strUserDataDir = m_folder;
        m_app->m_arrGradients.Empty();
        m_app->m_arrGradients.Add(SheetPreset("Sunset"));
        m_app->m_arrGradients.Add(SheetPreset("Sea"));

        // Created only now, so that the test's folder and presets are already in place for the
        // site.
        site.reset(new EditorTestSite(true));
        CZelvanDoc& doc = site->doc;
        doc.Styles.Empty();
        doc.Styles.Add(SheetTextStyle("Heading", *wxRED));
        doc.Styles.Add(SheetTextStyle("Body", wxNullColour));
        doc.HyperLinkStyles.Empty();
        doc.HyperLinkStyles.Add(SheetLinkStyle("Nav"));
        // Clears the flag at the end of the setup, so that a flag found later comes from what the
        // test did.
        doc.Modify(false);
    }
    void TearDown() override
    {
        // The site goes first, and idle processing deletes windows queued for destruction, before
        // the folder is removed and the presets are changed back.
        site.reset();
        wxTheApp->ProcessIdle();
        if (!m_app)
            return;
        wxFileName::Rmdir(m_folder, wxPATH_RMDIR_RECURSIVE);
        m_app->m_strUserDataDir = m_oldFolder;
        m_app->m_arrGradients = m_oldPresets;
    }

    // Where the application stores the presets, inside the test's folder.
    wxString File() const { return wxFileName(m_folder, "gradients.dat").GetFullPath(); }

    // Sends the menu command to the canvas and returns whether a handler took it. The call comes
    // back only when the sheet has been answered, so make it within wxTEST_DIALOG.
    bool StylesCommand()
    {
        wxCommandEvent event(wxEVT_MENU, 12208);
        event.SetEventObject(site->canvas);
        return site->canvas->GetEventHandler()->ProcessEvent(event);
    }

    CZelvanApp* m_app = nullptr;
    wxString m_oldFolder;
    CArrayGradientColor m_oldPresets;
    wxString m_folder;
    std::unique_ptr<EditorTestSite> site;
    SheetCountingHost host;
};

// The user's edits in all three pages: the first text style removed, the
// link style's colour changed, the second preset removed.
void SheetEditAllPages(CStyleManagerSheet* sheet)
{
    sheet->m_pTextStyles->SelectOnly(0);
    sheet->m_pTextStyles->RemoveItem();
    // GetRowStyle points to the page's own copy, so assigning through it changes the page's entry
    // without opening an editor.
    sheet->m_pLinkStyles->GetRowStyle(0)->LinkColor = wxColour(0x12, 0x34, 0x56);
    sheet->m_pGradients->SelectOnly(1);
    sheet->m_pGradients->RemoveItem();
}
} // namespace

// The sheet is never shown here, so its pages must be filled by construction alone.
TEST_F(StyleSheetTest, AllPagesAreFilledWithCopiesOfTheStylesAndPresets)
{
    CStyleManagerSheet sheet(site->frame, &site->doc, CStyleManagerSheet::AllPages);
    EXPECT_EQ(sheet.GetTitle(), "Style Manager");
    EXPECT_TRUE(sheet.HasFlag(wxRESIZE_BORDER));
    EXPECT_NE(sheet.FindWindow(wxID_OK), nullptr);
    EXPECT_NE(sheet.FindWindow(wxID_CANCEL), nullptr);

    wxBookCtrlBase* book = sheet.GetBookCtrl();
    ASSERT_EQ(book->GetPageCount(), 3u);
    EXPECT_EQ(book->GetPage(0), sheet.m_pTextStyles);
    EXPECT_EQ(book->GetPage(1), sheet.m_pLinkStyles);
    EXPECT_EQ(book->GetPage(2), sheet.m_pGradients);
    EXPECT_EQ(book->GetPageText(0), "General Styles");
    EXPECT_EQ(book->GetPageText(1), "Link Styles");
    EXPECT_EQ(book->GetPageText(2), "Gradient Styles");
    EXPECT_EQ(book->GetSelection(), 0);

    EXPECT_EQ(SheetRows(sheet.m_pTextStyles), "Heading,Body");
    EXPECT_EQ(SheetRows(sheet.m_pLinkStyles), "Nav");
    EXPECT_EQ(SheetRows(sheet.m_pGradients), "Sunset,Sea");
    for (CStyleListPage* page : {static_cast<CStyleListPage*>(sheet.m_pTextStyles),
                                 static_cast<CStyleListPage*>(sheet.m_pLinkStyles),
                                 static_cast<CStyleListPage*>(sheet.m_pGradients)})
        EXPECT_EQ(page->GetSelectedRow(), 0);

    // Copies: edits in the pages reach neither the document nor the
    // application before the pages are applied.
    SheetEditAllPages(&sheet);
    EXPECT_EQ(SheetNames(site->doc.Styles), "Heading,Body");
    EXPECT_EQ(site->doc.HyperLinkStyles[0].LinkColor, CHyperLinkStyle().LinkColor);
    EXPECT_EQ(SheetPresetNames(m_app->m_arrGradients), "Sunset,Sea");
}

// In this mode the text style and gradient pages are not made and their pointers are null, so code
// that takes a sheet has to know its mode before using them; applying then covers the link styles
// alone.
TEST_F(StyleSheetTest, LinkStylesAloneMakeAFixedSheetOfOnePage)
{
    CStyleManagerSheet sheet(site->frame, &site->doc, CStyleManagerSheet::LinkStylesOnly);
    EXPECT_EQ(sheet.GetTitle(), "Style Manager");
    EXPECT_FALSE(sheet.HasFlag(wxRESIZE_BORDER));
    ASSERT_EQ(sheet.GetBookCtrl()->GetPageCount(), 1u);
    EXPECT_EQ(sheet.GetBookCtrl()->GetPageText(0), "Link Styles");
    EXPECT_EQ(sheet.m_pTextStyles, nullptr);
    EXPECT_EQ(sheet.m_pGradients, nullptr);
    EXPECT_EQ(SheetRows(sheet.m_pLinkStyles), "Nav");

    // Applying touches neither the presets nor their file.
    sheet.m_pLinkStyles->GetRowStyle(0)->HoverBold = !sheet.m_pLinkStyles->GetRowStyle(0)->HoverBold;
    // True because the flipped HoverBold differs from the document's value.
    EXPECT_TRUE(sheet.ApplyPages());
    EXPECT_TRUE(site->doc.IsModified());
    EXPECT_EQ(SheetPresetNames(m_app->m_arrGradients), "Sunset,Sea");
    EXPECT_FALSE(wxFileExists(File()));
}

// Each case edits a fresh sheet and applies it. ApplyPages returns whether the site's own styles
// differ from before, and the modified flag has to agree; a removed preset counts for neither.
TEST_F(StyleSheetTest, ApplyingMarksTheSiteModifiedOnlyWhenItsStylesChanged)
{
    struct Case
    {
        const char* what;
        std::function<void(CStyleManagerSheet*)> edit;
        bool changed;
    };
    const Case cases[] = {
        {"nothing", [](CStyleManagerSheet*) {}, false},
        {"text style removed",
         [](CStyleManagerSheet* s) {
             s->m_pTextStyles->SelectOnly(1);
             s->m_pTextStyles->RemoveItem();
         },
         true},
        {"text colour unset", [](CStyleManagerSheet* s) { s->m_pTextStyles->GetRowStyle(0)->TextColor = wxNullColour; },
         true},
        {"padding", [](CStyleManagerSheet* s) { s->m_pTextStyles->GetRowStyle(1)->PaddingLeft = "4"; }, true},
        {"link hover colour", [](CStyleManagerSheet* s) { s->m_pLinkStyles->GetRowStyle(0)->HoverColor = *wxGREEN; },
         true},
        {"link style removed",
         [](CStyleManagerSheet* s) {
             s->m_pLinkStyles->SelectOnly(0);
             s->m_pLinkStyles->RemoveItem();
         },
         true},
        {"changed and changed back",
         [](CStyleManagerSheet* s) {
             CStyle* style = s->m_pTextStyles->GetRowStyle(0);
             style->Bold = "true";
             // An empty Bold is what SheetTextStyle left, so the style equals the document's
             // again: contents are compared, not whether an edit took place.
             style->Bold = "";
         },
         false},
        // The presets belong to the program, not to the site.
        {"preset removed",
         [](CStyleManagerSheet* s) {
             s->m_pGradients->SelectOnly(0);
             s->m_pGradients->RemoveItem();
         },
         false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // An earlier case may have set the flag, so it is cleared before each sheet.
        site->doc.Modify(false);
        CStyleManagerSheet sheet(site->frame, &site->doc, CStyleManagerSheet::AllPages);
        c.edit(&sheet);
        EXPECT_EQ(sheet.ApplyPages(), c.changed);
        EXPECT_EQ(site->doc.IsModified(), c.changed);
        // Put the document's styles back for the next case.
        site->doc.Styles.Empty();
        // These must match SetUp, since the edits rely on the row order: row 0 is Heading and row
        // 1 is Body.
        site->doc.Styles.Add(SheetTextStyle("Heading", *wxRED));
        site->doc.Styles.Add(SheetTextStyle("Body", wxNullColour));
        site->doc.HyperLinkStyles.Empty();
        site->doc.HyperLinkStyles.Add(SheetLinkStyle("Nav"));
        m_app->m_arrGradients.Empty();
        m_app->m_arrGradients.Add(SheetPreset("Sunset"));
        m_app->m_arrGradients.Add(SheetPreset("Sea"));
    }
}

TEST_F(StyleSheetTest, StylesCommandOkWritesEveryPageBack)
{
    // Counted from here, so that rebuilds during the setup do not matter.
    const int rebuilds = host.Rebuilds;
    wxTEST_DIALOG(EXPECT_TRUE(StylesCommand()), SheetAnswer(SheetEditAllPages, wxID_OK));
    EXPECT_EQ(SheetNames(site->doc.Styles), "Body");
    EXPECT_EQ(host.Rebuilds, rebuilds + 1);
    ASSERT_EQ(site->doc.HyperLinkStyles.GetCount(), 1u);
    EXPECT_EQ(site->doc.HyperLinkStyles[0].LinkColor, wxColour(0x12, 0x34, 0x56));
    EXPECT_TRUE(site->doc.IsModified());
    EXPECT_EQ(SheetPresetNames(m_app->m_arrGradients), "Sunset");
    const wxString file = SheetFileText(File());
    // Finding Sunset shows that the file was read, which gives the absence of Sea its meaning.
    EXPECT_NE(file.Find("name=\"Sunset\""), wxNOT_FOUND);
    EXPECT_EQ(file.Find("Sea"), wxNOT_FOUND);
}

// The edits are the same as in the OK test, so a difference found in the document, the presets or
// the folder would have got past Cancel.
TEST_F(StyleSheetTest, StylesCommandCancelLeavesEverythingAsItWas)
{
    const int rebuilds = host.Rebuilds;
    wxTEST_DIALOG(EXPECT_TRUE(StylesCommand()), SheetAnswer(SheetEditAllPages, wxID_CANCEL));
    EXPECT_EQ(SheetNames(site->doc.Styles), "Heading,Body");
    EXPECT_EQ(site->doc.Styles[0].TextColor, *wxRED);
    EXPECT_EQ(host.Rebuilds, rebuilds);
    EXPECT_EQ(site->doc.HyperLinkStyles[0].LinkColor, CHyperLinkStyle().LinkColor);
    EXPECT_FALSE(site->doc.IsModified());
    EXPECT_EQ(SheetPresetNames(m_app->m_arrGradients), "Sunset,Sea");
    EXPECT_FALSE(wxFileExists(File()));
}

// The two stores are independent: OK writes the presets file even when no page was edited, while
// the site stays unmodified.
TEST_F(StyleSheetTest, StylesCommandOkWithoutChangesStillStoresThePresets)
{
    wxTEST_DIALOG(EXPECT_TRUE(StylesCommand()), SheetAnswer([](CStyleManagerSheet*) {}, wxID_OK));
    EXPECT_FALSE(site->doc.IsModified());
    EXPECT_EQ(SheetNames(site->doc.Styles), "Heading,Body");
    const wxString file = SheetFileText(File());
    EXPECT_NE(file.Find("name=\"Sunset\""), wxNOT_FOUND);
    EXPECT_NE(file.Find("name=\"Sea\""), wxNOT_FOUND);
}

TEST_F(StyleSheetTest, EveryPresetRemovedLeavesTheProgramWithoutPresets)
{
    wxTEST_DIALOG(EXPECT_TRUE(StylesCommand()), SheetAnswer(
                                                    [](CStyleManagerSheet* s) {
                                                        // Each removal shortens the list, so the loop takes
                                                        // row 0 until the count is zero and selects it
                                                        // afresh each time.
                                                        while (s->m_pGradients->m_pList->GetItemCount() > 0)
                                                        {
                                                            s->m_pGradients->SelectOnly(0);
                                                            s->m_pGradients->RemoveItem();
                                                        }
                                                    },
                                                    wxID_OK));
    EXPECT_TRUE(m_app->m_arrGradients.IsEmpty());
    EXPECT_EQ(m_app->GetGradientColor("Sunset"), nullptr);
    // No presets still give a well-formed file with an empty root element; the comparison is
    // exact, down to the CRLF line ends.
    EXPECT_EQ(SheetFileText(File()), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<gradient_styles>\r\n"
                                     "</gradient_styles>\r\n");
    // Objects filled with a preset are still drawn and written.
    auto* filled = site->Add(new CZelvanObject(wxRect(10, 10, 80, 40)));
    filled->BackgroundMode = 4;
    // The object names a preset that no longer exists, the one GetGradientColor just returned null
    // for, so it has to get by without a gradient.
    filled->GradientName = "Sunset";
    wxBitmap bitmap(120, 80);
    {
        // The block ends the memory DC's hold on the bitmap. No check follows: it is enough that
        // Draw returns.
        wxMemoryDC dc(bitmap);
        filled->Draw(&dc);
    }
    // UseCSS3Gradients belongs to the application and TearDown does not restore it, so the test
    // saves it and sets it back.
    const bool css3 = m_app->UseCSS3Gradients;
    for (bool useCss3 : {true, false})
    {
        m_app->UseCSS3Gradients = useCss3;
        EXPECT_EQ(filled->GetBackgroundHTML().Find("gradient"), wxNOT_FOUND) << useCss3;
    }
    m_app->UseCSS3Gradients = css3;

    // The next start finds no preset in the file and takes the built-in one.
    m_app->LoadGradients();
    EXPECT_EQ(SheetPresetNames(m_app->m_arrGradients), "BlackWhite");
}
