// The flat item list dialog and the menu item link editor it opens: the
// rows, the commands, the records after OK, the bar's edit command around
// them, and the link editor over one table of links.

#include "objects/menus/NavigationBarTestSupport.h"

#include "objects/FormDialogTestSupport.h"
#include "dialogs/HotSpotDialogTestSupport.h"

#include "dialogs/LinkSection.h"
#include "objectdialogs/menus/MenuBarAddItemDlg.h"
#include "objectdialogs/menus/NavigationBarItemsDlg.h"
#include "objects/menus/WebCssMenu.h"
#include "objects/menus/WebGoMenu.h"
#include "objects/menus/WebTabMenu.h"
#include "objects/menus/WebTextMenu.h"

#include <gtest/gtest.h>

#include <wx/choice.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>

namespace
{
// These ids go to ClickButton as plain numbers, so a button renumbered in the dialog has to be
// renumbered here too.
enum
{
    NavItemsAdd = 11151,
    NavItemsEdit = 11000,
    NavItemsRemove = 11152,
    NavItemsUp = 11153,
    NavItemsDown = 11154
};

// The rows as "name=url;" text.
std::string NavItemsRows(CNavigationBarItemsDlg& dialog)
{
    // Column 0 holds the name and column 1 the link as displayed, not as stored. A row without a
    // link ends in a bare equals sign, as in "Button 1=;", and an empty list gives an empty
    // string.
    std::string text;
    for (long row = 0; row < dialog.m_pList->GetItemCount(); ++row)
        text += (dialog.m_pList->GetItemText(row, 0) + "=" + dialog.m_pList->GetItemText(row, 1) + ";").ToStdString();
    return text;
}

void NavItemsSelect(CNavigationBarItemsDlg& dialog, long row)
{
    // The second flag is the mask: it limits the change to the selected bit and leaves the row's
    // other states, such as focus, alone.
    dialog.m_pList->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
}

wxTextCtrl* NavItemsText(CMenuBarAddItemDlg* dialog)
{
    // The cast gives null when the window is absent or is no text control. Callers use the result
    // at once, so this id must stay that of the item's text field.
    return wxDynamicCast(dialog->FindWindow(11004), wxTextCtrl);
}
} // namespace

// Each case loads records, compares the rows and confirms without touching anything, so a
// difference between records and after comes from reading and writing alone. "Item 1||" has three
// fields and returns with four separators. The record with seven fields loses x and y. An escaped
// bar shows as a plain one, "a|b", and is escaped again on writing.
TEST(NavigationBarItemsDlg, RowsShowTheLinksAndOKWritesFiveFields)
{
    REQUIRE_DISPLAY();
    HotSpotTestSite site;
    const struct
    {
        const char* what;
        std::vector<wxString> records;
        std::string rows;
        std::vector<wxString> after;
    } cases[] = {
        {"no items", {}, "", {}},
        {"the default items", {"Button 1||||", "Button 2||||"}, "Button 1=;Button 2=;", {"Button 1||||", "Button 2||||"}},
        {"three and seven fields", {"Item 1||", "A|http://a/|_top|img0001.png|T|x|y"}, "Item 1=;A=http://a/;",
         {"Item 1||||", "A|http://a/|_top|img0001.png|T"}},
        {"links shown as the visitor gets them",
         {"P|javascript:popupwnd('http://p/','no','no','no','no','no','no','','','','')||",
          "S|" + site.AboutLink() + "||", "B|smartlink://back||", "E|a\\|b||"},
         "P=http://p/;S=./about.html;B=History.Back;E=a|b;",
         {"P|javascript:popupwnd('http://p/','no','no','no','no','no','no','','','','')|||",
          "S|" + site.AboutLink() + "|||", "B|smartlink://back|||", "E|a\\|b|||"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        CNavigationBarItemsDlg dialog(nullptr, 10126, "Navigation Bar Items");
        // The document and page are set before the dialog is initialised, because a page link is
        // displayed relative to them: the stored link to the about page appears as "./about.html".
        dialog.m_doc = &site.doc;
        dialog.m_pageItem = site.index;
        // The records go in before OnInitDialog, which builds the rows from them. After OnOK the
        // same array holds the result.
        for (const wxString& record : c.records)
            dialog.m_items.Add(record);
        dialog.OnInitDialog();
        EXPECT_EQ(NavItemsRows(dialog), c.rows);
        dialog.OnOK();
        // This check is fatal because the loop below indexes m_items by the expected count and
        // would run past the end of a shorter array.
        ASSERT_EQ(dialog.m_items.GetCount(), c.after.size());
        for (size_t i = 0; i < c.after.size(); ++i)
            EXPECT_EQ(dialog.m_items[i], c.after[i]);
    }
}

TEST(NavigationBarItemsDlg, AddEditRemoveAndMovesActOnTheSelectedRow)
{
    REQUIRE_DISPLAY();
    HotSpotTestSite site;
    CNavigationBarItemsDlg dialog(nullptr, 10126, "Navigation Bar Items");
    dialog.m_doc = &site.doc;
    dialog.m_pageItem = site.index;
    dialog.m_items.Add("Button 1||||");
    dialog.m_items.Add("Button 3|http://example.com/|_blank|img0007.png|Other title");
    dialog.m_items.Add("button 2||||");
    dialog.OnInitDialog();
    // The lowest free number is proposed and case counts: "Button 1" is taken, while "button 2"
    // does not block "Button 2", although "Button 3" exists as well.
    EXPECT_EQ(dialog.GetUniqueMenuName(), "Button 2");

    // Add: the proposed name, confirmed unchanged; the title follows the text.
    wxTEST_DIALOG(ClickButton(&dialog, NavItemsAdd), AnswerDialog<CMenuBarAddItemDlg>(wxID_OK, [](CMenuBarAddItemDlg* d) {
                      EXPECT_EQ(d->GetTitle(), "Add Menu Item");
                      EXPECT_EQ(d->GetId(), 10022);
                      EXPECT_EQ(NavItemsText(d)->GetValue(), "Button 2");
                  }));
    // The new row goes to the end, after rows 0 to 2, and becomes the selected one.
    EXPECT_EQ(dialog.GetSelectedRow(), 3);
    // Cancel adds nothing.
    wxTEST_DIALOG(ClickButton(&dialog, NavItemsAdd), AnswerDialog<CMenuBarAddItemDlg>(wxID_CANCEL));
    EXPECT_EQ(dialog.m_pList->GetItemCount(), 4);

    // Edit changes only the text: link, target and image stay.
    NavItemsSelect(dialog, 1);
    wxTEST_DIALOG(ClickButton(&dialog, NavItemsEdit), AnswerDialog<CMenuBarAddItemDlg>(wxID_OK, [](CMenuBarAddItemDlg* d) {
                      EXPECT_EQ(d->GetTitle(), "Edit Menu Item");
                      EXPECT_EQ(NavItemsText(d)->GetValue(), "Button 3");
                      // The typed text contains the field separator on purpose, so that the checks
                      // at the end can see it escaped in the record and plain in the row.
                      NavItemsText(d)->ChangeValue("Three | more");
                  }));
    EXPECT_EQ(dialog.GetSelectedRow(), 1);

    // Moves carry the selection; the ends do nothing.
    ClickButton(&dialog, NavItemsUp);
    EXPECT_EQ(dialog.GetSelectedRow(), 0);
    // Row 0 is already at the top, so this second click has to leave both the order and the
    // selection as they are.
    ClickButton(&dialog, NavItemsUp);
    EXPECT_EQ(dialog.GetSelectedRow(), 0);
    NavItemsSelect(dialog, 3);
    ClickButton(&dialog, NavItemsDown);
    EXPECT_EQ(dialog.GetSelectedRow(), 3);
    // Remove frees the row and leaves none selected; then Edit does nothing.
    NavItemsSelect(dialog, 2);
    // By now the rows are "Three | more", "Button 1", "button 2" and "Button 2". Row 2 is
    // therefore the lower-case one loaded at the start, and the added item survives.
    ClickButton(&dialog, NavItemsRemove);
    EXPECT_EQ(dialog.GetSelectedRow(), -1);
    // This click runs outside wxTEST_DIALOG on purpose: with no row selected no editor may open,
    // and there is no prepared answer for one.
    ClickButton(&dialog, NavItemsEdit);

    EXPECT_EQ(NavItemsRows(dialog), "Three | more=http://example.com/;Button 1=;Button 2=;");
    dialog.OnOK();
    ASSERT_EQ(dialog.m_items.GetCount(), 3u);
    // The fifth field was "Other title" and now repeats the new text, so an edit replaces the
    // title as well. Both copies carry the escaped bar, while link, target and image are
    // unchanged.
    EXPECT_EQ(dialog.m_items[0], "Three \\| more|http://example.com/|_blank|img0007.png|Three \\| more");
    // The added item has its title filled in, unlike a record loaded with an empty title and never
    // edited.
    EXPECT_EQ(dialog.m_items[2], "Button 2||||Button 2");
    // Reading the record removes the escape again, which closes the round trip.
    EXPECT_EQ(CWebNavigationBar::Item::Read(dialog.m_items[0]).Title, "Three | more");
}

TEST(NavigationBarItemsDlg, TheEditCommandTakesTheItemsOnlyOnOK)
{
    REQUIRE_DISPLAY();
    MenuBarResourcesScope scope(MenuBarShippedResources());
    ASSERT_TRUE(scope.Ready());
    NavigationBarOnPage site;
    CWebNavigationBar& bar = *site.bar;
    // Cleared after the fixture has set up the bar, so that a true value later can only come from
    // the edit command.
    bar.AssetsModified = false;
    wxTEST_DIALOG(bar.OnEditProperties(), AnswerDialog<CNavigationBarItemsDlg>(wxID_CANCEL, [](CNavigationBarItemsDlg* d) {
                      EXPECT_EQ(d->GetTitle(), "Navigation Bar Items");
                      EXPECT_EQ(d->GetId(), 10126);
                      d->m_pList->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
                      // The row is really removed inside the dialog before Cancel. The four items
                      // found afterwards show that the dialog works on its own list and not on the
                      // bar's.
                      ClickButton(d, NavItemsRemove);
                  }));
    EXPECT_EQ(bar.Items.GetCount(), 4u);
    EXPECT_FALSE(bar.AssetsModified);

    // The modified flag is reset between the two runs, so the check at the end speaks for the
    // confirmed edit only.
    site.doc.Modify(false);
    wxTEST_DIALOG(bar.OnEditProperties(), AnswerDialog<CNavigationBarItemsDlg>(wxID_OK, [](CNavigationBarItemsDlg* d) {
                      // Row 3 is the last of the bar's four items, which also shows that the
                      // cancelled removal did not carry over into this second dialog.
                      d->m_pList->SetItemState(3, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
                      ClickButton(d, NavItemsRemove);
                  }));
    EXPECT_EQ(bar.Items.GetCount(), 3u);
    EXPECT_TRUE(bar.AssetsModified);
    EXPECT_TRUE(site.doc.IsModified());
}

// Each flat menu's edit command opens the item list under its own kind's
// title.
TEST(NavigationBarItemsDlg, EachMenuKindOpensTheListUnderItsOwnTitle)
{
    REQUIRE_DISPLAY();
    MenuBarResourcesScope scope(MenuBarShippedResources());
    ASSERT_TRUE(scope.Ready());
    NavigationBarOnPage site;
    const struct
    {
        CZelvanObject* menu;
        const char* title;
    } kinds[] = {
        {site.bar, "Navigation Bar Items"},
        {new CWebTextMenu(wxRect(10, 60, 200, 20)), "Text Menu Items"},
        {new CWebTabMenu(wxRect(10, 100, 300, 30)), "Tab Menu Items"},
        {new CWebCssMenu(wxRect(10, 150, 300, 30)), "CSS Menu Items"},
        {new CWebGoMenu(wxRect(10, 200, 200, 25)), "Quick Menu Items"},
    };
    for (const auto& kind : kinds)
    {
        // The fixture has already put the bar on the page. The other four menus are created loose
        // and must be added before their edit command runs.
        if (kind.menu != site.bar)
            site.doc.Add(site.page, kind.menu);
        SCOPED_TRACE(kind.title);
        // Starts empty and is compared after the command returns, so a menu that opens no dialog
        // fails here instead of passing unnoticed.
        wxString seen;
        wxTEST_DIALOG(kind.menu->OnEditProperties(),
                      AnswerDialog<CNavigationBarItemsDlg>(wxID_CANCEL, [&seen](CNavigationBarItemsDlg* d) {
                          seen = d->GetTitle();
                          EXPECT_EQ(d->GetId(), 10126);
                      }));
        EXPECT_EQ(seen, kind.title);
    }
}

// The link editor decodes a link into its kind and, confirmed unchanged,
// gives the same link back.
TEST(MenuBarAddItemDlg, EveryKindOfLinkOpensAsItsKindAndComesBackWhole)
{
    REQUIRE_DISPLAY();
    HotSpotTestSite site;
    // The settings for the two popup cases. MakePopupLink encodes them into the link text, so they
    // have to survive decoding and encoding for the link to come back equal.
    CPopupWindowInfo popup;
    popup.ToolBar = true;
    popup.ScrollBars = true;
    popup.Left = "10";
    popup.Width = "400";
    const struct
    {
        wxString link;
        wxString target;
        int kind;
        // The expected position in the target list: 0 for an empty target or "_self", 1 for
        // "_blank" in any case, 2 for a popup link, and 3 for other names such as "_parent" or
        // "frame".
        int targetKind;
        wxString linkAfter;     // empty: the link itself
        // Unlike linkAfter, an empty value here is meant literally. The target keeps its spelling,
        // so "_BLANK" stays in capitals, while a popup link that came with no target returns with
        // "_self".
        wxString targetAfter;
    } cases[] = {
        {"http://example.com/a?b", "", CLinkSection::KindWebSite, 0, "", ""},
        {"HTTPS://example.com/", "_BLANK", CLinkSection::KindWebSite, 1, "", "_BLANK"},
        {"mailto:me@example.com", "", CLinkSection::KindEmail, 0, "", ""},
        {"file:///tmp/guide.pdf", "_parent", CLinkSection::KindFile, 3, "", "_parent"},
        {"smartlink://parent", "", CLinkSection::KindSmartLink, 0, "", ""},
        {"smartlink://child", "", CLinkSection::KindSmartLink, 0, "", ""},
        {"smartlink://next", "", CLinkSection::KindSmartLink, 0, "", ""},
        {"smartlink://previous", "", CLinkSection::KindSmartLink, 0, "", ""},
        {"smartlink://back", "", CLinkSection::KindSmartLink, 0, "", ""},
        {"smartlink://close", "", CLinkSection::KindSmartLink, 0, "", ""},
        {"smartlink://print", "", CLinkSection::KindSmartLink, 0, "", ""},
        {"smartlink://reload", "_self", CLinkSection::KindSmartLink, 0, "", "_self"},
        {site.AboutLink() + "#top", "", CLinkSection::KindPage, 0, "", ""},
        {site.AboutLink(), "frame", CLinkSection::KindPage, 3, "", "frame"},
        // An anchor the page does not have (the look-up heeds case), a page
        // that is gone: shown as addresses and kept whole.
        {site.AboutLink() + "#Top", "", CLinkSection::KindWebSite, 0, "", ""},
        {"smartlink://page09999", "", CLinkSection::KindWebSite, 0, "", ""},
        {"#intro", "", CLinkSection::KindPage, 0, "", ""},
        {CLinkSection::MakePopupLink("http://example.com/", popup), "", CLinkSection::KindWebSite, 2, "", "_self"},
        {CLinkSection::MakePopupLink("smartlink://next", popup), "", CLinkSection::KindSmartLink, 2, "", "_self"},
        {"", "", CLinkSection::KindPage, 0, "", ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.link.ToStdString());
        CMenuBarAddItemDlg dialog(nullptr);
        dialog.m_doc = &site.doc;
        dialog.m_pageItem = site.index;
        dialog.m_text = "Item";
        dialog.m_url = c.link;
        dialog.m_target = c.target;
        dialog.OnInitDialog();
        // The dialog is never run modally here, so the test moves the data into the controls
        // itself, after initialisation.
        dialog.TransferDataToWindow();
        CLinkSection& section = dialog.LinkSection();
        EXPECT_EQ(section.m_linkType, c.kind);
        // The stored kind and the position in the list are compared with the same number, so the
        // order of the kinds in the combo box must match the CLinkSection constants.
        EXPECT_EQ(section.m_linkTypeCombo->GetSelection(), c.kind) << "the kind shown";
        EXPECT_EQ(section.m_targetTypeCombo->GetSelection(), c.targetKind);
        // Validation comes first and the transfer fills the dialog's data from its controls. Both
        // must succeed before OnOK, or the comparisons below would look at values that were never
        // taken over.
        ASSERT_TRUE(dialog.Validate() && dialog.TransferDataFromWindow());
        dialog.OnOK();
        EXPECT_EQ(dialog.m_url, c.linkAfter.empty() ? c.link : c.linkAfter);
        EXPECT_EQ(dialog.m_target, c.targetAfter);
        EXPECT_EQ(dialog.m_text, "Item");
    }
}
