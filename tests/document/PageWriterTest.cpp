// The document's page generation members hand their work to the installed
// page writer; without one nothing is written. A thumbnail is drawn by the
// installed drawer; without one none is made.

#include "document/PageWriter.h"
#include "document/ZelvanDoc.h"
#include "document/ZelvanPageItem.h"
#include "html/HtmlGenerator.h"
#include "support/TestSupport.h"
#include "DocTestSupport.h"

#include <gtest/gtest.h>

#include <wx/bitmap.h>
#include <wx/filename.h>

namespace
{
// Records what each member was asked.
class CRecordingWriter : public CPageWriter
{
public:
    // Returns null, the same answer the document gives with no writer installed, so only the
    // "create" entry in Calls shows that this was reached.
    CHtmlGenerator* CreateGenerator() override
    {
        Calls.push_back("create");
        return nullptr;
    }
    wxString GetPageHtmlWithoutOwnBlocks(CZelvanDoc& doc, CZelvanPage& page, CZelvanView*) override
    {
        Calls.push_back("html");
        Doc = &doc;
        Page = &page;
        return "<p>page</p>";
    }
    bool GeneratePage(CZelvanDoc& doc, CZelvanView*, CZelvanPageItem* item, bool recurse, int mode,
                      wxString& outputFolder, bool preview, CZelvanPageItem* masterFilter) override
    {
        // The flags are printed as numbers, so recurse true, mode 2, folder "out/" and preview
        // true give "generate 1 2 out/ 1". The pointers are kept in fields instead, where a test
        // can compare them by identity.
        Calls.push_back(wxString::Format("generate %d %d %s %d", recurse, mode, outputFolder, preview));
        Doc = &doc;
        Item = item;
        Filter = masterFilter;
        return true;
    }
    void FillPageGenerator(CZelvanDoc& doc, CZelvanPageItem* item, CHtmlGenerator&, bool ownBlocks) override
    {
        Calls.push_back(wxString::Format("fill %d", ownBlocks));
        Doc = &doc;
        Item = item;
    }
    bool UseFormProcessorCheck(CZelvanDoc& doc, CZelvanPage* page, CHtmlGenerator&) override
    {
        Calls.push_back("form");
        Doc = &doc;
        Page = page;
        return true;
    }
    bool ProcessMasterFrame(CZelvanDoc& doc, CZelvanPageItem* item, CHtmlGenerator&, const wxString& fileName,
                            int mode) override
    {
        Calls.push_back(wxString::Format("master %s %d", fileName, mode));
        Doc = &doc;
        Item = item;
        return true;
    }

    // Entries are in call order, so one comparison checks the arguments, the sequence and that no
    // call was made twice.
    std::vector<wxString> Calls;
    // This and the pointers below hold only the latest value; a later call overwrites them, so
    // check them before making the next call that sets them.
    CZelvanDoc* Doc = nullptr;
    CZelvanPage* Page = nullptr;
    CZelvanPageItem* Item = nullptr;
    CZelvanPageItem* Filter = nullptr;
};

// Installs a writer for the test and puts the program's back afterwards.
class WriterSwap
{
public:
    explicit WriterSwap(CPageWriter* writer)
        : m_saved(CPageWriter::Get())
    {
        // The member initializer has already read the previous writer by now; installing first
        // would lose it.
        CPageWriter::Install(writer);
    }
    // Runs also when a failed ASSERT leaves the test early, so later tests still find the
    // program's writer.
    ~WriterSwap() { CPageWriter::Install(m_saved); }

private:
    CPageWriter* m_saved;
};
} // namespace

TEST(PageWriter, TheProgramInstallsAWriterAndAThumbnailDrawer)
{
    EXPECT_NE(CPageWriter::Get(), nullptr);
    EXPECT_NE(CZelvanDoc::DrawPageThumbnail, nullptr);
}

TEST(PageWriter, TheDocumentsMembersHandTheirWorkToTheWriter)
{
    CZelvanDoc doc;
    wxString name = "index";
    CZelvanPageItem* item = doc.FindPageID(doc.AddPage(name, -1));
    ASSERT_NE(item, nullptr);
    CRecordingWriter writer;
    // Declared after the writer it installs, so it is destroyed first and the recording writer is
    // no longer installed when it goes away.
    WriterSwap swap(&writer);
    CHtmlGenerator generator;

    wxString folder = "out/";
    EXPECT_TRUE(doc.GeneratePage(nullptr, item, true, 2, folder, true, item));
    EXPECT_EQ(writer.Item, item);
    EXPECT_EQ(writer.Filter, item);
    EXPECT_EQ(doc.GetPageHtmlWithoutOwnBlocks(item->Page, nullptr), "<p>page</p>");
    // Comparing addresses shows that the item's own page reached the writer, not a copy.
    EXPECT_EQ(writer.Page, &item->Page);
    doc.FillPageGenerator(item, generator, false);
    EXPECT_TRUE(doc.UseFormProcessorCheck(&item->Page, generator));
    EXPECT_TRUE(doc.ProcessMasterFrame(item, generator, "a.html", 1));
    EXPECT_EQ(doc.CreateHtmlGenerator(), nullptr);
    // Last set by ProcessMasterFrame, since CreateGenerator is given no document.
    EXPECT_EQ(writer.Doc, &doc);
    const std::vector<wxString> expected = {"generate 1 2 out/ 1", "html",         "fill 0",
                                            "form",                "master a.html 1", "create"};
    EXPECT_EQ(writer.Calls, expected);
}

TEST(PageWriter, WithoutAWriterNothingIsWritten)
{
    CZelvanDoc doc;
    wxString name = "index";
    CZelvanPageItem* item = doc.FindPageID(doc.AddPage(name, -1));
    ASSERT_NE(item, nullptr);
    // The page already exists here, so the results below come from the missing writer and not from
    // a missing page.
    WriterSwap swap(nullptr);
    TempFolder out;
    wxString folder = out.Path();

    EXPECT_FALSE(doc.GeneratePage(nullptr, item, true, 0, folder, false, nullptr));
    EXPECT_FALSE(wxFileName::FileExists(out / "index.html"));
    EXPECT_EQ(doc.GetPageHtmlWithoutOwnBlocks(item->Page, nullptr), wxString());
    EXPECT_EQ(doc.CreateHtmlGenerator(), nullptr);
}

TEST(PageWriter, WithoutADrawerNoThumbnailIsMade)
{
    REQUIRE_DISPLAY();
    CZelvanDoc doc;
    wxString name = "index";
    ASSERT_NE(doc.FindPageID(doc.AddPage(name, -1)), nullptr);
    // Put back by hand, so no ASSERT may stand between here and the restore: it would return early
    // and leave later tests without a drawer. The result is kept in a variable and checked
    // afterwards.
    auto* const saved = CZelvanDoc::DrawPageThumbnail;
    CZelvanDoc::DrawPageThumbnail = nullptr;
    // A size unlike the 150 by 150 asked for, so a bitmap that was replaced or resized despite the
    // refusal would show.
    wxBitmap bitmap(7, 5, 24);
    const bool made = doc.GetDocumentThumbnail(bitmap, 150, 150);
    CZelvanDoc::DrawPageThumbnail = saved;
    EXPECT_FALSE(made);
    EXPECT_EQ(bitmap.GetWidth(), 7);
    EXPECT_EQ(bitmap.GetHeight(), 5);
    // With it, the page is drawn.
    EXPECT_TRUE(doc.GetDocumentThumbnail(bitmap, 150, 150));
}
