/*
 * Opens the main frame and compares its menu bar with expected text: titles, items, shortcuts,
 * help texts, the browser and style submenus, translations and the size of the window. Dump turns
 * a menu into lines of text, CollectShortcuts maps shortcuts to the items that own them, and
 * CompiledCatalogue with GermanTexts feeds German texts to wxWidgets from memory. OpenFrame has to
 * come before the fixture's Menu and BrowserLabels, which read the open frame. Settings and
 * translations have to be in place before the bar or submenu that uses them is built, because
 * labels are fixed at that moment.
 */
#include "mainframe/MainFrameFixture.h"
#include "support/TestSupport.h"

#include "document/ZelvanDoc.h"
#include "dialogs/CommandIds.h"
#include "mainframe/wxToolBox.h"

#include <wx/display.h>
#include <wx/menu.h>
#include <wx/stockitem.h>
#include <wx/translation.h>

#include <dlfcn.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace
{
// One line per item: id, kind (C check, N normal, S submenu, - separator),
// label and, after a "|", the help text; submenus follow indented.
void DumpMenu(const wxMenu* menu, const wxString& indent, wxString& out)
{
    for (const wxMenuItem* item : menu->GetMenuItems())
    {
        // Separators are handled first because they have no label, help or id worth comparing; the
        // continue keeps them out of the item format below.
        if (item->IsSeparator())
        {
            out << indent << "-\n";
            continue;
        }
        // The submenu test comes first, so an item that opens a submenu is S whatever else it is.
        // wxWidgets counts radio items as checkable too, so one of those would also read C.
        const char kind = item->IsSubMenu() ? 'S' : item->IsCheckable() ? 'C' : 'N';
        // A submenu's own id can be generated by the toolkit and differ between runs, so -1 stands
        // in its place. GetItemLabel keeps the "&" and the tab with the shortcut, which makes both
        // part of the comparison.
        out << indent << (item->IsSubMenu() ? -1 : item->GetId()) << " " << kind << " " << item->GetItemLabel();
        if (!item->GetHelp().empty())
            out << " | " << item->GetHelp();
        out << "\n";
        // The parent's line is finished before the recursion, so the children come out below it,
        // two spaces deeper per level.
        if (item->IsSubMenu())
            DumpMenu(item->GetSubMenu(), indent + "  ", out);
    }
}

std::string Dump(const wxMenu* menu)
{
    wxString out;
    DumpMenu(menu, "", out);
    return out.utf8_string();
}

// The toolkit's standard help text of a stock command, as the dump shows it.
std::string HelpOf(int id)
{
    // The " | " goes away together with an empty help text, just as in DumpMenu. Expected texts
    // built with this therefore hold whether or not the toolkit has a help text for the id.
    const wxString help = wxGetStockHelpString(id);
    return help.empty() ? std::string() : " | " + help.utf8_string();
}

// The shortcuts the toolkit really installed for a menu item, as "key
// modifiers" texts: read from GTK's accelerator closures of the item's
// widget, which also hold the standard shortcut that GTK gives a stock
// command without one of its own. Null when GTK cannot be asked.
struct MenuAcceleratorKey
{
    // The fields mirror GTK's GtkAccelKey in memory. GTK returns a pointer that is read through
    // this type, so their order and sizes must not change.
    unsigned key;
    unsigned modifiers;
    unsigned flags;
};
// Mirrors GLib's GList node: data, next, prev in this order. The list is walked and freed through
// this type, so the layout has to match.
struct MenuGList
{
    void* data;
    MenuGList* next;
    MenuGList* prev;
};
using MenuFindFunction = int (*)(MenuAcceleratorKey*, void*, void*);

// Called by gtk_accel_group_find for the entries of a group until it returns non-zero. Comparing
// the closure's address picks the entry that belongs to exactly this closure, even if another one
// has the same key.
int MenuFindClosure(MenuAcceleratorKey*, void* closure, void* wanted)
{
    return closure == wanted;
}

// The result tells "could not ask" from "has none": false leaves the list as it was, while true
// with nothing added means that GTK knows no shortcut for the item. CollectShortcuts uses its
// fallbacks only on false.
bool InstalledShortcuts(const wxMenuItem* item, std::vector<std::string>& shortcuts)
{
    using ListClosures = MenuGList* (*)(void*);
    using GroupOf = void* (*)(void*);
    using Find = MenuAcceleratorKey* (*)(void*, MenuFindFunction, void*);
    using FreeList = void (*)(MenuGList*);
    // The functions are looked up by name among the libraries already loaded, so the test needs no
    // GTK headers. Being static, the four pointers are fetched once, and a name that is not found
    // stays null.
    static const auto listClosures = reinterpret_cast<ListClosures>(dlsym(RTLD_DEFAULT, "gtk_widget_list_accel_closures"));
    static const auto groupOf = reinterpret_cast<GroupOf>(dlsym(RTLD_DEFAULT, "gtk_accel_group_from_accel_closure"));
    static const auto find = reinterpret_cast<Find>(dlsym(RTLD_DEFAULT, "gtk_accel_group_find"));
    static const auto freeList = reinterpret_cast<FreeList>(dlsym(RTLD_DEFAULT, "g_list_free"));
    void* widget = item->GetMenuItem();
    // All four functions and the item's widget are needed; checking them together before the first
    // call avoids a half-done walk with a list that could not be freed.
    if (!listClosures || !groupOf || !find || !freeList || !widget)
        return false;
    MenuGList* closures = listClosures(widget);
    for (MenuGList* node = closures; node; node = node->next)
    {
        // A closure that belongs to no accelerator group gives null here and is skipped. The key
        // found belongs to GTK and must not be freed.
        void* group = groupOf(node->data);
        MenuAcceleratorKey* key = group ? find(group, &MenuFindClosure, node->data) : nullptr;
        // A key of 0 means that no shortcut is set. Otherwise the text is the key value and the
        // modifier mask, so Ctrl+T becomes "116 4".
        if (key && key->key)
            shortcuts.push_back(std::to_string(key->key) + " " + std::to_string(key->modifiers));
    }
    // GTK allocates the list for the caller, but the closures in it stay its own, so only the list
    // nodes are freed.
    freeList(closures);
    return true;
}

// Adds the shortcuts of a menu and its submenus to owners, keyed by the shortcut's text. asked is
// only ever set to true, so the caller must start it as false; it ends true if GTK answered for at
// least one item.
void CollectShortcuts(const wxMenu* menu, std::map<std::string, std::vector<wxString>>& owners, bool& asked)
{
    for (const wxMenuItem* item : menu->GetMenuItems())
    {
        if (item->IsSeparator())
            continue;
        if (item->IsSubMenu())
        {
            CollectShortcuts(item->GetSubMenu(), owners, asked);
            continue;
        }
        std::vector<std::string> shortcuts;
        // GTK's answer counts even when it is empty. Only if GTK cannot be asked is the shortcut
        // taken from the label, and failing that from the toolkit's stock table. GetAccel returns
        // an object the caller owns, hence the unique_ptr.
        if (InstalledShortcuts(item, shortcuts))
            asked = true;
        else if (const std::unique_ptr<wxAcceleratorEntry> accel{item->GetAccel()})
            shortcuts.push_back(accel->ToString().utf8_string());
        else if (wxIsStockID(item->GetId()) && wxGetStockAccelerator(item->GetId()).IsOk())
            shortcuts.push_back(wxGetStockAccelerator(item->GetId()).ToString().utf8_string());
        // GTK may list one item's shortcut more than once.
        const std::set<std::string> distinct(shortcuts.begin(), shortcuts.end());
        // Going through the set gives an item one entry per shortcut. A repeated closure would
        // otherwise make the item look like two owners of the same key.
        for (const std::string& shortcut : distinct)
            owners[shortcut].push_back(wxString::Format("%d %s", item->GetId(), item->GetItemLabel()));
    }
}

class MainFrameMenuBarTest : public MainFrameTest
{
protected:
    // Asks the frame for its current bar on each call, so after CreateMenuBar it returns the new
    // bar's menu, while a pointer kept from before is stale.
    wxMenu* Menu(size_t index) const { return m_frame->GetMenuBar()->GetMenu(index); }
    std::vector<wxString> BrowserLabels() const
    {
        std::vector<wxString> labels;
        // Gives "id label" for items and "-" for separators, without help texts, so the lists in
        // the browser test stay short.
        for (const wxMenuItem* item : m_frame->m_pBrowserMenu->GetMenuItems())
            labels.push_back(item->IsSeparator() ? wxString("-")
                                                 : wxString::Format("%d %s", item->GetId(), item->GetItemLabel()));
        return labels;
    }
};

TEST_F(MainFrameMenuBarTest, BarHoldsTheTenMenus)
{
    REQUIRE_DISPLAY();
    CMainFrame* frame = OpenFrame();
    wxMenuBar* bar = frame->GetMenuBar();
    const std::vector<wxString> titles = {"&File",   "&Edit",  "&View",    "&Page",  "&Insert",
                                          "F&ormat", "Ta&ble", "&Arrange", "&Tools", "&Help"};
    // An assertion rather than an expectation: the loop and the later Menu calls index the bar by
    // position and need all ten menus to be there.
    ASSERT_EQ(bar->GetMenuCount(), titles.size());
    for (size_t i = 0; i < titles.size(); ++i)
        EXPECT_EQ(bar->GetMenuLabel(i), titles[i]);

    // The ids are written as plain numbers, so a changed id constant fails here even if the menu
    // looks the same. Position counts too: an item moved across a separator is a difference.
    EXPECT_EQ(Dump(Menu(0)), "5002 N &New Web Site\tCtrl+N | Create a new web site\n"
                             "12192 N New Web Site &from Template...\tCtrl+T | Create a new web site based on a template\n"
                             "-\n"
                             "5000 N &Open Web Site...\tCtrl+O | Open an existing web site\n"
                             "11990 N Close Web Site | Close the active web site\n"
                             "-\n"
                             "5003 N &Save Web Site\tCtrl+S | Save the active web site\n"
                             "5004 N Save Web Site &As...\tCtrl+Shift+S | Save the active web site with a new name\n"
                             "12193 N Save As &Template... | Save the active web site as a template\n"
                             "-\n"
                             "-1 S Preview in &Browser...\n"
                             "  12155 N Default &Browser\tF5 | Preview in browser\n"
                             "  -\n"
                             "  12110 C Preview Entire Web Site\n"
                             "  -\n"
                             "  12021 N &Edit Browser List...\n"
                             "12177 N P&ublish...\tF8 | Publish the web site\n"
                             "-\n"
                             "5006 N E&xit" + HelpOf(wxID_EXIT) + "\n");
    // Refresh is the only plain command in this menu; the other items switch something on and off
    // and have to be check items.
    EXPECT_EQ(Dump(Menu(2)), "12221 C &Main toolbar | Show or hide the main toolbar\n"
                             "12174 C &Format toolbar | Show or hide format toolbar\n"
                             "12220 C &Toolbox | Show or hide the Toolbox\n"
                             "-\n"
                             "12217 C Site M&anager\tAlt+Ctrl+S | Show or hide the Site Manager\n"
                             "12112 C Obje&ct Manager\tAlt+Ctrl+O | Show or hide the Object Manager\n"
                             "12120 C &Property Inspector\tAlt+Ctrl+I | Show or hide the Property Inspector\n"
                             "-\n"
                             "12127 N Re&fresh\tF6 | Refreshes the content of the current page\n"
                             "-\n"
                             "12152 C Show &Grid | Show or hide gridlines\n"
                             "12222 C S&nap to Grid | Snap to Grid\n"
                             "12209 C Show &Rulers | Show or hide rulers\n"
                             "12126 C Show Ruler G&uides | Show or hide ruler guides\n"
                             "-\n"
                             "12176 C Show &Object Outlines | Show or hide object borders\n");
    EXPECT_EQ(Dump(Menu(3)), "12015 N &New Page | Insert a new empty page\n"
                             "12128 N New Page from &Template... | Insert a new page based on a template\n"
                             "12020 N &Clone Page | Clone the selected page\n"
                             "12017 N &Delete Page | Delete the selected page\n"
                             "-\n"
                             "12018 N Re&name Page\tF2 | Rename the selected page\n"
                             "-\n"
                             "-1 S Import HTML\n"
                             "  12191 N Import HTML from Computer...\n"
                             "  12125 N Import HTML from the Internet...\n"
                             "-\n"
                             "12175 N Page &HTML...\tShift+Ctrl+P | View HTML of the page\n");
    // The toolkit gives stock commands without a help text its own.
    EXPECT_EQ(Dump(Menu(9)), "5009 N &Orvelle Help\tF1" + HelpOf(wxID_HELP) + "\n"
                             "-\n"
                             "12196 N Online support forum... | Online support forum...\n"
                             "12154 N Visit the web site... | Visit the web site...\n"
                             "5014 N &About" + HelpOf(wxID_ABOUT) + "\n");
    // Some help texts are the label without its "&" and dots: "&Extensions Manager..." gives
    // "Extensions Manager". The part after the tab stays, so Preferences carries "Ctrl+," in its
    // help as well.
    EXPECT_EQ(Dump(Menu(8)), "12279 N &Extensions Manager... | Extensions Manager\n"
                             "-\n"
                             "12280 N Error &Reports...\n"
                             "12121 N &Page Weight...\n"
                             "12119 N Site&map... | Sitemap\n"
                             "-\n"
                             "5022 N &Preferences...\tCtrl+, | Preferences\tCtrl+,\n");

    // Help texts of items taken from their labels, and none for plain ones.
    struct HelpCase
    {
        int id;
        const char* help;
    };
    // An empty string means that the item must have no help text. The ids have to exist in the
    // bar, because the result of FindItem is used without a check.
    const HelpCase helps[] = {{12215, ""},       {12191, ""},         {12208, "Styles"},
                              {16000, "Select"}, {16074, "Content Placer Holder"}, {12068, ""},
                              {12055, "Crop"},   {12198, "Move To Front\tCtrl+Num +"}};
    for (const HelpCase& c : helps)
        EXPECT_EQ(bar->FindItem(c.id)->GetHelp(), c.help) << c.id;

    // The Style submenu starts with "None" and is the frame's member.
    ASSERT_NE(frame->m_pStyleMenu, nullptr);
    // Only the placeholder is there because no document has been created in this test; the rebuild
    // test below creates one and then finds seven entries.
    EXPECT_EQ(Dump(frame->m_pStyleMenu), "12130 N None\n");
    // FindItem also reports the menu that holds the item. Comparing it with the member shows that
    // the frame fills the submenu the user sees and not a detached one.
    wxMenu* owner = nullptr;
    bar->FindItem(12130, &owner);
    EXPECT_EQ(owner, frame->m_pStyleMenu);

    // The Insert menu offers each Toolbox object tool as a check item.
    std::set<int> insertTools;
    std::vector<const wxMenuItem*> items;
    CollectItems(Menu(4), items);
    for (const wxMenuItem* item : items)
    {
        // The Insert menu also holds items that are not object tools; this range of ids picks out
        // the tools.
        if (item->GetId() >= 16000 && item->GetId() <= 16075)
        {
            EXPECT_TRUE(item->IsCheckable()) << item->GetItemLabel();
            insertTools.insert(item->GetId());
        }
    }
    // Tool 16000 is put in by hand, the rest comes from groups 0 to 6. Group 7, the extensions, is
    // left out.
    std::set<int> toolboxTools = {16000};
    for (size_t g = 0; g < 7; ++g)
        for (const auto& item : frame->m_pToolBox->GetGroupAt(g)->m_arrItems)
            toolboxTools.insert(item->m_nToolId);
    EXPECT_EQ(insertTools, toolboxTools);
    // The fixed count catches a tool that is lost from the menu and the Toolbox at once, which the
    // comparison of the two sets would let pass.
    EXPECT_EQ(insertTools.size(), 49u);
}

TEST_F(MainFrameMenuBarTest, BrowserSubmenuFollowsTheConfiguredList)
{
    REQUIRE_DISPLAY();
    CMainFrame* frame = OpenFrame();
    // The fixed items of the submenu. The configured browsers belong between the first entry and
    // the first separator.
    const std::vector<wxString> none = {"12155 Default &Browser\tF5", "-", "12110 Preview Entire Web Site", "-",
                                        "12021 &Edit Browser List..."};
    EXPECT_EQ(BrowserLabels(), none);

    struct Case
    {
        const char* what;
        int count;
        std::vector<const char*> names;
        std::vector<wxString> listed;
    };
    // The browser at index n gets id 12156 + n, so the ninth, at index 8, has 12164. In the first
    // case the count says 3, but the empty name at index 1 stops the list and "C" is not shown.
    const Case cases[] = {
        {"an empty name ends the list", 3, {"A", "", "C"}, {"12156 A"}},
        {"count below the entries", 1, {"A", "B"}, {"12156 A"}},
        {"at most nine", 12, {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"},
         {"12156 1", "12157 2", "12158 3", "12159 4", "12160 5", "12161 6", "12162 7", "12163 8", "12164 9"}},
        {"none again", 0, {}, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        {
            // The inner block ends the life of the configuration object before RefreshBrowserMenu
            // reads the settings.
            auto config = OpenConfiguration();
            // Clears what the case before has written; otherwise "C" from the first case would
            // still be stored as Browser2 in the second.
            config->DeleteGroup("/Preview");
            config->Write("/Preview/Count", c.count);
            for (size_t n = 0; n < c.names.size(); ++n)
            {
                config->Write(wxString::Format("/Preview/Browser%d/Name", int(n)), c.names[n]);
                config->Write(wxString::Format("/Preview/Browser%d/Command", int(n)), "browser");
            }
        }
        // Refreshing twice with the same settings shows that the entries are replaced. If they
        // were appended, the first case would list "12156 A" twice on the second pass.
        for (int twice = 0; twice < 2; ++twice)
        {
            frame->RefreshBrowserMenu();
            std::vector<wxString> expected = none;
            // Position 1 is just after "Default Browser", so the first case expects 12155, "12156
            // A", separator and so on.
            expected.insert(expected.begin() + 1, c.listed.begin(), c.listed.end());
            EXPECT_EQ(BrowserLabels(), expected);
        }
    }
}

TEST_F(MainFrameMenuBarTest, RebuiltBarKeepsTheRecentFilesAndTheStyleSubmenu)
{
    REQUIRE_DISPLAY();
    CMainFrame* frame = OpenFrame();
    wxFileHistory* history = m_manager.GetFileHistory();
    ASSERT_NE(history, nullptr);
    m_manager.AddFileToHistory("/sites/first.zlv");
    // Kept for the comparison of addresses. After CreateMenuBar the old menu is gone, so this
    // pointer must not be followed any more.
    wxMenu* oldFile = Menu(0);
    EXPECT_NE(oldFile->FindItem(wxID_FILE1), nullptr);

    frame->CreateMenuBar();
    wxMenu* newFile = Menu(0);
    ASSERT_NE(newFile, oldFile);
    // The history writes its entries into each menu registered with it. A deleted menu left in
    // this list would be written to by the next AddFileToHistory, so exactly the new one may
    // remain.
    EXPECT_EQ(history->GetMenus().GetCount(), 1u);
    EXPECT_EQ(history->GetMenus().GetFirst()->GetData(), newFile);
    ASSERT_NE(newFile->FindItem(wxID_FILE1), nullptr);
    // Contains is used because the history puts a numbered prefix in front of the file name.
    EXPECT_TRUE(newFile->FindItem(wxID_FILE1)->GetItemLabel().Contains("first.zlv"));

    // Files added afterwards go to the new menu (the old one is gone).
    m_manager.AddFileToHistory("/sites/second.zlv");
    // The newest file takes the first place, so "first.zlv" has moved on to the second id.
    ASSERT_NE(newFile->FindItem(wxID_FILE2), nullptr);
    EXPECT_TRUE(newFile->FindItem(wxID_FILE1)->GetItemLabel().Contains("second.zlv"));

    // The members point into the new bar, and the document fills its submenu.
    wxMenu* owner = nullptr;
    frame->GetMenuBar()->FindItem(12130, &owner);
    EXPECT_EQ(owner, frame->m_pStyleMenu);
    frame->GetMenuBar()->FindItem(12155, &owner);
    EXPECT_EQ(owner, frame->m_pBrowserMenu);
    // The choice is a child of the frame, which deletes it. It is set before the document is
    // constructed, and that construction is what fills the style submenu checked below.
    frame->m_pStyleChoice = new wxChoice(frame, 12147);
    CZelvanDoc doc;
    EXPECT_EQ(frame->m_pStyleMenu->GetMenuItemCount(), 7u);
    EXPECT_EQ(frame->m_pStyleMenu->FindItemByPosition(0)->GetItemLabelText(), "Heading 1 <h1>");
}

// A catalogue held in memory, in the binary form of compiled catalogues.
std::string CompiledCatalogue(const std::map<std::string, std::string>& texts)
{
    std::map<std::string, std::string> all = texts;
    // The empty key carries the header from which the reader learns the character set. std::map
    // sorts by bytes, which is the order the format asks of the original texts, and puts this
    // entry first.
    all[""] = "Content-Type: text/plain; charset=UTF-8\n";
    const std::uint32_t count = static_cast<std::uint32_t>(all.size());
    std::string out;
    // Writes the number low byte first, whatever the byte order of the machine: 28 becomes 1C 00
    // 00 00.
    auto put = [&out](std::uint32_t value) {
        for (int i = 0; i < 4; ++i)
            out += static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    // The fixed head is seven numbers of four bytes, 28 in all, followed by two tables with eight
    // bytes per text. For the nine German texts plus the header, count is 10: originals start at
    // 28, translations at 108 and the strings at 188.
    const std::uint32_t originals = 28;
    const std::uint32_t translations = originals + 8 * count;
    std::uint32_t strings = translations + 8 * count;
    // The magic number of GNU message catalogues, followed by revision, count, both table offsets
    // and the hash table's size and place. The size of 0 says that there is no hash table.
    put(0x950412DE);
    put(0);
    put(count);
    put(originals);
    put(translations);
    put(0);
    put(strings);
    std::string pool;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> keys, values;
    for (const auto& [key, value] : all)
    {
        // The length leaves out the closing zero byte, but the offset of the next text counts it.
        // With strings at 188 the empty key is at 188 with length 0 and the next key starts at
        // 189.
        keys.emplace_back(key.size(), strings + pool.size());
        pool += key + '\0';
    }
    // Both loops walk the same map, so the value at a position in the second table belongs to the
    // key at that position in the first.
    for (const auto& [key, value] : all)
    {
        values.emplace_back(value.size(), strings + pool.size());
        pool += value + '\0';
    }
    for (const auto& [length, offset] : keys)
    {
        put(length);
        put(offset);
    }
    for (const auto& [length, offset] : values)
    {
        put(length);
        put(offset);
    }
    // The offsets were computed for this order: head, table of keys, table of values, then the
    // pool. Anything written in between would shift the strings away from them.
    return out + pool;
}

class MemoryCatalogueLoader : public wxTranslationsLoader
{
public:
    explicit MemoryCatalogueLoader(std::string data) : m_data(std::move(data)) {}
    wxMsgCatalog* LoadCatalog(const wxString& domain, const wxString& lang) override
    {
        // Null tells wxTranslations that there is no catalogue for the language. The domain is not
        // checked, so the same texts would be given for any domain asked for.
        if (lang != "de")
            return nullptr;
        // The buffer only borrows m_data, which therefore has to stay unchanged while it is read.
        // The size is passed along because the data is full of zero bytes.
        return wxMsgCatalog::CreateFromData(wxScopedCharBuffer::CreateNonOwned(m_data.data(), m_data.size()), domain);
    }
    wxArrayString GetAvailableTranslations(const wxString&) const override
    {
        // wxTranslations matches the wanted language with this list when a catalogue is added, so
        // "de" has to be in it.
        wxArrayString languages;
        languages.Add("de");
        return languages;
    }

private:
    std::string m_data;
};

// Installs a German catalogue for the program's texts while it lives.
class GermanTexts
{
public:
    GermanTexts()
    {
        // Ownership passes on step by step: SetLoader takes the loader, Set takes the translations
        // object, so nothing is deleted here. Loader and language have to be set before
        // AddCatalog, which loads the catalogue at once.
        auto* translations = new wxTranslations;
        translations->SetLoader(new MemoryCatalogueLoader(CompiledCatalogue({
            {"&File", "&Datei"},
            {"&Help", "&Hilfe"},
            {"Create a new web site", "Neue Website anlegen"},
            {"&Styles...", "Form&ate..."},
            {"&%s Help\tF1", "&%s-Hilfe\tF1"},
            {"Standard", "Grundelemente"},
            {"Anchor", "Anker"},
            {"Extensions", "Erweiterungen"},
            {"None", "Keiner"},
        })));
        translations->SetLanguage("de");
        translations->AddCatalog("orvelle");
        wxTranslations::Set(translations);
    }
    // Set deletes the object installed before it. With null in its place, lookups return the
    // source text, which is English.
    ~GermanTexts() { wxTranslations::Set(nullptr); }
};

TEST_F(MainFrameMenuBarTest, LabelsAreTranslatedWhenTheBarIsBuilt)
{
    REQUIRE_DISPLAY();
    // The catalogue has to be installed before the frame is opened, since the texts are looked up
    // while the bar is built. The pointer allows it to be removed in the middle of the test.
    std::unique_ptr<GermanTexts> german(new GermanTexts);
    CMainFrame* frame = OpenFrame();
    wxMenuBar* bar = frame->GetMenuBar();
    EXPECT_EQ(bar->GetMenuLabel(0), "&Datei");
    EXPECT_EQ(bar->GetMenuLabel(9), "&Hilfe");
    EXPECT_EQ(bar->FindItem(wxID_NEW)->GetHelp(), "Neue Website anlegen");
    EXPECT_EQ(bar->FindItem(ID_FORMAT_STYLES)->GetItemLabel(), "Form&ate...");
    // The help text is made from the translated label, "Form&ate..." without "&" and dots, and not
    // from the English one.
    EXPECT_EQ(bar->FindItem(ID_FORMAT_STYLES)->GetHelp(), "Formate");
    // The catalogue holds the label with a "%s", so the name is put in after the translation; the
    // tab and the shortcut come from the translated text.
    EXPECT_EQ(bar->FindItem(wxID_HELP)->GetItemLabel(), "&Orvelle-Hilfe\tF1");
    EXPECT_EQ(frame->m_pStyleMenu->FindItemByPosition(0)->GetItemLabel(), "Keiner");
    // Group names are put in capitals after they are translated: "Standard" becomes
    // "Grundelemente" and then this.
    EXPECT_EQ(frame->m_pToolBox->GetGroupAt(0)->m_strName, "GRUNDELEMENTE");
    EXPECT_EQ(frame->m_pToolBox->GetGroupAt(0)->m_arrItems[0]->m_strText, "Anker");
    EXPECT_EQ(frame->m_pToolBox->GetGroupAt(7)->m_strName, "ERWEITERUNGEN");

    // Back in English, a rebuilt bar reads English again.
    german.reset();
    // Removing the catalogue does not touch labels that already exist, so the bar has to be built
    // anew.
    frame->CreateMenuBar();
    EXPECT_EQ(frame->GetMenuBar()->GetMenuLabel(0), "&File");
    EXPECT_EQ(frame->GetMenuBar()->FindItem(wxID_NEW)->GetHelp(), "Create a new web site");
}

TEST_F(MainFrameMenuBarTest, FirstStartOpensAWindowAUserCanWorkIn)
{
    REQUIRE_DISPLAY();
    const wxRect area = wxDisplay(0u).GetClientArea();
    CMainFrame* frame = OpenFrame();
    frame->Show();
    // Lets the pending window events run, so that the size and position read below are those of
    // the shown window.
    wxTheApp->Yield(true);
    EXPECT_GE(frame->GetSize().x, area.width * 8 / 10);
    EXPECT_GE(frame->GetSize().y, area.height * 8 / 10);
    EXPECT_LE(frame->GetSize().x, area.width);
    // ... in the middle of the screen.
    const wxRect shown = frame->GetScreenRect();
    // The space left of the window must equal the space on its right, give or take two pixels for
    // rounding; the next line does the same for top and bottom.
    EXPECT_NEAR(shown.x - area.x, area.GetRight() - shown.GetRight(), 2);
    EXPECT_NEAR(shown.y - area.y, area.GetBottom() - shown.GetBottom(), 2);
    // Closing stores the window's size, so it has to happen before the cases below write their own
    // values.
    CloseFrame();

    // The size kept at the last close is used again, if it is usable.
    struct Case
    {
        // The sizes are texts so that a case can also store something that is not a number.
        const char* width;
        const char* height;
        wxSize expected;
    };
    // Sizes that are too small give nine tenths of the area, and one that is too large is cut to
    // it. In the last case the unreadable width discards the height as well, although 800 alone
    // would be usable.
    const Case cases[] = {
        {"1000", "700", wxSize(1000, 700)},
        {"20", "10", wxSize(area.width * 9 / 10, area.height * 9 / 10)},
        {"99999", "800", wxSize(area.width, 800)},
        {"wide", "800", wxSize(area.width * 9 / 10, area.height * 9 / 10)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.width);
        WriteSetting("/State/FrameWidth", c.width);
        WriteSetting("/State/FrameHeight", c.height);
        frame = OpenFrame();
        EXPECT_EQ(frame->GetSize(), c.expected);
        // A size that occurs in no case, so reading back 900 and 650 proves that closing stores
        // the current size and not the one loaded.
        frame->SetSize(900, 650);
        CloseFrame();
        EXPECT_EQ(ReadSetting("/State/FrameWidth"), "900");
        EXPECT_EQ(ReadSetting("/State/FrameHeight"), "650");
    }
}
TEST_F(MainFrameMenuBarTest, EveryShortcutIsBoundOnce)
{
    REQUIRE_DISPLAY();
    CMainFrame* frame = OpenFrame();
    wxMenuBar* bar = frame->GetMenuBar();
    std::map<std::string, std::vector<wxString>> owners;
    bool asked = false;
    for (size_t i = 0; i < bar->GetMenuCount(); ++i)
        CollectShortcuts(bar->GetMenu(i), owners, asked);
    // Fails if GTK answered for no item at all, since the fallbacks do not see the shortcuts that
    // GTK adds by itself.
    EXPECT_TRUE(asked) << "the toolkit's own shortcuts could not be read";
    // Keeps the test from passing on an empty or nearly empty map, for which the loop below would
    // find nothing wrong.
    EXPECT_GE(owners.size(), 25u);
    for (const auto& [shortcut, items] : owners)
    {
        wxString list;
        for (const wxString& item : items)
            list << "\n  " << item;
        EXPECT_EQ(items.size(), 1u) << "shortcut " << shortcut << " is bound to" << list;
    }
}

TEST_F(MainFrameMenuBarTest, CloseWebSiteRunsTheNewSiteCommandWithoutItsShortcut)
{
    REQUIRE_DISPLAY();
    CMainFrame* frame = OpenFrame();
    int newSites = 0;
    // Counts the New commands that reach the document manager. The handler does not call Skip, so
    // the event ends here and no new site is really made.
    m_manager.Bind(wxEVT_MENU, [&newSites](wxCommandEvent&) { ++newSites; }, wxID_NEW);
    wxMenuItem* close = frame->GetMenuBar()->FindItem(ID_FILE_CLOSE_SITE);
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->GetItemLabel(), "Close Web Site");
    std::vector<std::string> shortcuts;
    // If GTK cannot be asked, only the label above is checked for a shortcut.
    if (InstalledShortcuts(close, shortcuts))
        EXPECT_TRUE(shortcuts.empty());
    // Enabled when New is.
    wxUpdateUIEvent newSite(wxID_NEW);
    frame->ProcessWindowEvent(newSite);
    wxUpdateUIEvent update(ID_FILE_CLOSE_SITE);
    frame->ProcessWindowEvent(update);
    EXPECT_TRUE(update.GetSetEnabled());
    // An update event that no handler has answered leaves the item enabled, so New counts as
    // disabled only if a handler has set that.
    EXPECT_EQ(update.GetEnabled(), !newSite.GetSetEnabled() || newSite.GetEnabled());
    wxCommandEvent choose(wxEVT_MENU, ID_FILE_CLOSE_SITE);
    EXPECT_TRUE(frame->ProcessWindowEvent(choose));
    EXPECT_EQ(newSites, 1);
}
} // namespace
