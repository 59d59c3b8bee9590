// The site map settings: lists follow the chosen entry, values reach the
// pages only on OK, and the site map written from them is valid XML also
// when names and the address hold "&" and quotes.

#include "site/SiteMapDlg.h"

#include "document/ZelvanDoc.h"
#include "document/ZelvanPageItem.h"
#include "site/SiteMapItemData.h"
#include "support/ScratchEnvironment.h"
#include "support/TestSupport.h"

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/ffile.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>
#include <wx/utils.h>

#include <memory>

namespace
{
// index, "Q&A" (a page named with "&" and quotes below it), docs/, a file.
class SiteMapDlgTest : public ::testing::Test
{
protected:
    // Builds one small site for the tests: index and Q&A at the top, the quoted page below Q&A,
    // and a folder holding a file. A parent goes in before its children, because they are added
    // under its PageID.
    void SetUp() override
    {
        REQUIRE_DISPLAY();
        index = Add("index", -1);
        // A fixed day and time; the dialog is expected to show this as "2024-03-05", without the
        // time.
        index->Page.LastChanged = wxDateTime(5, wxDateTime::Mar, 2024, 10, 30);
        qa = Add("Q&A", -1);
        quoted = Add("say \"hi\" & 'bye'", qa->PageID);
        docs = Add("docs", -1, true);
        file = doc.FindPageID(doc.AddFile("/tmp/manual.pdf", docs->PageID));
        doc.SiteMapEnabled = false;
        doc.SiteURL = "http://example.com/?a=1&b='2'";
    }
    // The dialog holds a plain pointer to doc, so it goes while doc still exists. It was shown
    // modeless and is hidden before it is destroyed.
    void TearDown() override
    {
        if (dialog)
        {
            dialog->Hide();
            dialog.reset();
        }
    }
    CZelvanPageItem* Add(const char* name, int parent, bool folder = false)
    {
        wxString text = name;
        return doc.FindPageID(folder ? doc.AddFolder(text, parent) : doc.AddPage(text, parent));
    }
    // Opens the dialog as its opener does, modeless so that it can be used.
    void Open()
    {
        dialog = std::make_unique<CSiteMapDlg>(nullptr, 10037, "Sitemap Configuration");
        dialog->m_Document = &doc;
        // These values must be in place before OnInitDialog, which is called by hand here:
        // straight after Open the address field is expected to show doc.SiteURL.
        dialog->m_GenerateSitemap = doc.SiteMapEnabled;
        dialog->m_URL = doc.SiteURL;
        dialog->OnInitDialog();
        dialog->Show();
    }
    // The opener's part after OK.
    void Confirm()
    {
        wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
        ok.SetEventObject(dialog->FindWindow(wxID_OK));
        // The click goes straight to the button's handler, so no event loop has to run. A failing
        // ASSERT below leaves Confirm alone, and the calling test goes on.
        dialog->FindWindow(wxID_OK)->GetEventHandler()->ProcessEvent(ok);
        ASSERT_FALSE(dialog->IsShown());
        dialog->OnOK();
        // The two values for the whole site travel through the dialog's members: Open copies them
        // in, and these lines copy them back to the document.
        doc.SiteMapEnabled = dialog->m_GenerateSitemap;
        doc.SiteURL = dialog->m_URL;
    }
    // Selects the tree item whose data points at the node. Null skips the search and selects the
    // root, which is how the tests get back to "Web Site".
    void Choose(CZelvanPageItem* node)
    {
        wxTreeCtrl* tree = dialog->m_SiteTree;
        wxTreeItemId target = tree->GetRootItem();
        for (wxTreeItemId item = tree->GetRootItem(); node && item.IsOk();)
        {
            auto* data = dynamic_cast<CSiteMapItemData*>(tree->GetItemData(item));
            if (data && data->m_PageItem == node)
            {
                target = item;
                break;
            }
            wxTreeItemIdValue cookie;
            wxTreeItemId next = tree->GetFirstChild(item, cookie);
            // Steps to the next item in depth-first order. With no child left, the sibling is read
            // before item moves up to its parent. From the quoted page, for example, the first
            // pass finds no sibling and climbs to Q&A, and the second finds the entry after Q&A.
            // Past the last entry both ids become invalid and the search ends.
            while (!next.IsOk() && item.IsOk())
            {
                next = tree->GetNextSibling(item);
                item = tree->GetItemParent(item);
            }
            item = next;
        }
        tree->SelectItem(target);
        EXPECT_EQ(tree->GetSelection(), target);
    }
    // SetSelection sends no event on a wxComboBox, so the event a user's choice would cause is
    // built here, with the position as its integer.
    void Pick(wxComboBox* list, int position)
    {
        list->SetSelection(position);
        wxCommandEvent event(wxEVT_COMBOBOX, list->GetId());
        event.SetEventObject(list);
        event.SetInt(position);
        list->GetEventHandler()->ProcessEvent(event);
    }
    wxTextCtrl* Address() { return wxDynamicCast(dialog->FindWindow(CSiteMapDlg::URLId), wxTextCtrl); }
    wxCheckBox* Switch() { return wxDynamicCast(dialog->FindWindow(CSiteMapDlg::EnableId), wxCheckBox); }

    // Declared before the dialog, since members are destroyed in reverse order and the dialog
    // points here.
    CZelvanDoc doc;
    CZelvanPageItem* index = nullptr;
    CZelvanPageItem* qa = nullptr;
    CZelvanPageItem* quoted = nullptr;
    CZelvanPageItem* docs = nullptr;
    CZelvanPageItem* file = nullptr;
    std::unique_ptr<CSiteMapDlg> dialog;
};
} // namespace

TEST_F(SiteMapDlgTest, ListsFollowTheChosenEntry)
{
    Open();
    EXPECT_EQ(dialog->GetTitle(), "Sitemap Configuration");
    wxTreeCtrl* tree = dialog->m_SiteTree;
    EXPECT_EQ(tree->GetItemText(tree->GetRootItem()), "Web Site");
    // The root, index, Q&A, the quoted page, docs and the file make six.
    EXPECT_EQ(tree->GetCount(), 6u);  // every entry, the file too
    EXPECT_EQ(tree->GetSelection(), tree->GetRootItem());
    EXPECT_FALSE(dialog->m_FrequencyList->IsEnabled());
    EXPECT_FALSE(dialog->m_PriorityList->IsEnabled());
    EXPECT_EQ(dialog->m_DateLabel->GetLabel(), "");
    EXPECT_EQ(Address()->GetValue(), doc.SiteURL);

    // A null node stands for the root. A null frequency skips the comparison of the list values,
    // for rows where both lists are disabled.
    struct Case
    {
        CZelvanPageItem* node;
        bool enabled;
        const char* frequency;
        const char* priority;
        const char* date;
    };
    // Position 6 reads "never" and priority position 0 reads "1.0". The values are set on the page
    // first and a new dialog is opened afterwards, so that it starts from them.
    file->Page.SiteMapChangeFrequency = 6;
    file->Page.SiteMapPriority = 0;
    file->Page.LastChanged = wxDateTime(1, wxDateTime::Jan, 2025);
    dialog.reset();
    Open();
    for (const Case& c : {Case{index, true, "monthly", "0.5", "2024-03-05"}, Case{docs, false, nullptr, nullptr, ""},
                          Case{file, true, "never", "1.0", "2025-01-01"}, Case{nullptr, false, nullptr, nullptr, ""}})
    {
        SCOPED_TRACE(c.node ? c.node->Name : wxString("root"));
        Choose(c.node);
        EXPECT_EQ(dialog->m_FrequencyList->IsEnabled(), c.enabled);
        EXPECT_EQ(dialog->m_PriorityList->IsEnabled(), c.enabled);
        EXPECT_EQ(dialog->m_DateLabel->GetLabel(), c.date);
        if (c.frequency)
        {
            EXPECT_EQ(dialog->m_FrequencyList->GetValue(), c.frequency);
            EXPECT_EQ(dialog->m_PriorityList->GetValue(), c.priority);
        }
    }
}

TEST_F(SiteMapDlgTest, ValuesReachThePagesOnOkOnly)
{
    Open();
    Choose(quoted);
    // Priority positions run downwards: 0 is "1.0", 5 is "0.5" and 10 is "0".
    Pick(dialog->m_FrequencyList, 1);
    Pick(dialog->m_PriorityList, 10);
    // ChangeValue sends no text event, unlike SetValue, so the address has to survive the page
    // change without the dialog having been told of it.
    Address()->ChangeValue("https://example.org/a&b");
    Switch()->SetValue(true);
    // Text typed survives choosing another page.
    Choose(index);
    EXPECT_EQ(Address()->GetValue(), "https://example.org/a&b");
    EXPECT_TRUE(Switch()->GetValue());
    Pick(dialog->m_PriorityList, 0);
    Choose(quoted);
    EXPECT_EQ(dialog->m_FrequencyList->GetValue(), "hourly");
    EXPECT_EQ(dialog->m_PriorityList->GetValue(), "0");

    // Cancel: nothing written.
    dialog->Hide();
    dialog.reset();
    // 4 and 5 are the positions a new page starts with, shown as "monthly" and "0.5" in the test
    // above.
    EXPECT_EQ(quoted->Page.SiteMapChangeFrequency, 4);
    EXPECT_EQ(quoted->Page.SiteMapPriority, 5);
    EXPECT_EQ(index->Page.SiteMapPriority, 5);
    EXPECT_FALSE(doc.SiteMapEnabled);

    Open();
    Choose(quoted);
    Pick(dialog->m_FrequencyList, 1);
    Pick(dialog->m_PriorityList, 10);
    Choose(index);
    Pick(dialog->m_PriorityList, 0);
    Address()->ChangeValue("https://example.org/a&b?q=\"x\"");
    Switch()->SetValue(true);
    Confirm();
    EXPECT_EQ(quoted->Page.SiteMapChangeFrequency, 1);
    EXPECT_EQ(quoted->Page.SiteMapPriority, 10);
    EXPECT_EQ(index->Page.SiteMapPriority, 0);
    EXPECT_EQ(index->Page.SiteMapChangeFrequency, 4);
    // Untouched entries write back what they were read with.
    EXPECT_EQ(qa->Page.SiteMapPriority, 5);
    EXPECT_TRUE(doc.SiteMapEnabled);
    EXPECT_EQ(doc.SiteURL, "https://example.org/a&b?q=\"x\"");

    // The published site map is valid XML and names the pages as written.
    ScratchFolder out;
    wxString folder = out.W() + "/";
    ASSERT_TRUE(doc.GenerateSiteMap(folder));
    const wxString path = out.W("sitemap.xml");
    // The argument list borrows its pointer from this buffer, which therefore has to live until
    // wxExecute has returned.
    const wxScopedCharBuffer name = path.utf8_str();
    const char* lint[] = {"xmllint", "--noout", name.data(), nullptr};
    // A synchronous wxExecute returns the program's exit code, or -1 if it could not be started,
    // so 0 means that xmllint ran and accepted the file.
    EXPECT_EQ(wxExecute(const_cast<char**>(lint), wxEXEC_SYNC | wxEXEC_NODISABLE), 0);
    wxFFile file(path, "rb");
    wxString text;
    ASSERT_TRUE(file.ReadAll(&text, wxConvUTF8));
    // The "&" is escaped in the address and in the page name alike. The quotes stay as they are,
    // which XML allows in element text.
    EXPECT_NE(text.Find("<loc>https://example.org/a&amp;b?q=\"x\"/Q&amp;A.html</loc>"), wxNOT_FOUND) << text;
    EXPECT_NE(text.Find("say \"hi\" &amp; 'bye'.html</loc>\r\n\t\t<lastmod>"), wxNOT_FOUND) << text;
    EXPECT_NE(text.Find("<changefreq>hourly</changefreq>\r\n\t\t<priority>0</priority>"), wxNOT_FOUND) << text;
}
