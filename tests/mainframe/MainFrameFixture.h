#pragma once

// The fixture of the main frame's tests: a private home folder (and so a
// private configuration file), a document manager, and a frame opened and
// closed as the user does.

#include "support/GermanCatalogueScope.h"
#include "support/ScratchEnvironment.h"
#include "support/TestSupport.h"

#include "app/ZelvanApp.h"
#include "dialogs/Configuration.h"
#include "document/ZelvanDoc.h"
#include "document/ZelvanObject.h"
#include "document/ZelvanPageItem.h"
#include "editor/ZelvanCanvas.h"
#include "editor/ZelvanView.h"
#include "mainframe/MainFrame.h"

#include <optional>
#include <wx/app.h>
#include <wx/filename.h>
#include <wx/utils.h>
#include <wx/docview.h>
#include <wx/fileconf.h>
#include <wx/menu.h>
#include <wx/mstream.h>
#include <wx/treectrl.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

// A fresh home folder for the test, so that the configuration file is
// private to it; the previous HOME comes back afterwards.
class TemporaryHome
{
public:
    TemporaryHome()
    {
        std::string pattern = (wxFileName::GetTempDir() + "/orvelle-mainframe-XXXXXX").ToStdString();
        m_path = mkdtemp(pattern.data());
        m_hadHome = wxGetEnv("HOME", &m_oldHome);
        wxSetEnv("HOME", m_path);
    }
    ~TemporaryHome()
    {
        if (m_hadHome)
            wxSetEnv("HOME", m_oldHome);
        else
            wxUnsetEnv("HOME");
        wxFileName::Rmdir(m_path, wxPATH_RMDIR_RECURSIVE);
    }

private:
    wxString m_path;
    wxString m_oldHome;
    bool m_hadHome = false;
};

class MainFrameTest : public ::testing::Test
{
protected:
    void TearDown() override { CloseFrame(); }

    CMainFrame* OpenFrame()
    {
        m_frame = new CMainFrame(&m_manager, nullptr, wxID_ANY, "Orvelle", wxPoint(0, 0), wxDefaultSize,
                                 wxDEFAULT_FRAME_STYLE);
        return m_frame;
    }
    // Closes the frame the way the user does and lets the toolkit destroy it.
    void CloseFrame()
    {
        if (!m_frame)
            return;
        m_frame->Close(true);
        for (int i = 0; i < 10 && GetMainFrame(); ++i)
            wxTheApp->ProcessIdle();
        EXPECT_EQ(GetMainFrame(), nullptr);
        m_frame = nullptr;
    }
    static void WriteSetting(const wxString& key, const wxString& value)
    {
        auto config = OpenConfiguration();
        config->Write(key, value);
    }
    static wxString ReadSetting(const wxString& key)
    {
        auto config = OpenConfiguration();
        return config->Read(key, wxString());
    }

    TemporaryHome m_home;
    wxDocManager m_manager;
    CMainFrame* m_frame = nullptr;
};

// The items of a menu and of its submenus, without separators and submenu
// entries.
inline void CollectItems(const wxMenu* menu, std::vector<const wxMenuItem*>& items)
{
    for (const wxMenuItem* item : menu->GetMenuItems())
    {
        if (item->IsSubMenu())
            CollectItems(item->GetSubMenu(), items);
        else if (!item->IsSeparator())
            items.push_back(item);
    }
}

// A document whose view shows its page "index" on the main frame's canvas.
class ShownSite
{
public:
    explicit ShownSite(CMainFrame* frame)
        : view(new CZelvanView)
        , m_canvas(frame->m_pCanvas)
    {
        wxString name = "index";
        item = doc.FindPageID(doc.AddPage(name, -1));
        view->SetDocument(&doc);
        view->m_pFrame = frame;
        view->m_pCanvas = m_canvas;
        view->m_pPageItem = item;
        m_canvas->m_pView = view;
    }
    ~ShownSite()
    {
        m_canvas->m_pView = nullptr;
        // Taken out of the list directly: removing the last view through the
        // document would make the document delete itself.
        doc.Modify(false);
        doc.GetViews().DeleteObject(view);
        view->SetDocument(nullptr);
        delete view;
    }
    CZelvanObject* Add(CZelvanObject* object, const wxString& name)
    {
        doc.Add(item, object);
        object->Name = name;
        return object;
    }

    CZelvanDoc doc;
    CZelvanPageItem* item = nullptr;
    CZelvanView* view;

private:
    CZelvanCanvas* m_canvas;
};

// The entries below parent as "A,B[C,D]": children in brackets.
inline wxString TreeText(wxTreeCtrl* tree, const wxTreeItemId& parent)
{
    wxString text;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = tree->GetFirstChild(parent, cookie); child.IsOk();
         child = tree->GetNextChild(parent, cookie))
    {
        if (!text.empty())
            text << ",";
        text << tree->GetItemText(child);
        if (tree->ItemHasChildren(child))
            text << "[" << TreeText(tree, child) << "]";
    }
    return text;
}

struct UiState
{
    bool enabled;
    bool checkSet;
    bool checked;
};

// The state the frame's update handlers give the command, as a menu or
// toolbar would ask for it.
// The project record a save would write now.
inline std::string SiteRecord(CZelvanDoc& doc)
{
    wxMemoryOutputStream stream;
    doc.SaveObject(stream);
    std::string bytes(static_cast<size_t>(stream.GetLength()), '\0');
    stream.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

inline UiState UpdateUi(CMainFrame* frame, int id)
{
    wxUpdateUIEvent event(id);
    event.SetEventObject(frame);
    frame->ProcessWindowEvent(event);
    return {!event.GetSetEnabled() || event.GetEnabled(), event.GetSetChecked(), event.GetChecked()};
}

inline bool Command(CMainFrame* frame, int id)
{
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(frame);
    return frame->ProcessWindowEvent(event);
}

// The resources folder holds the shipped German catalogue; the program is
// named as its catalogue is, and starts in English. Everything goes back
// afterwards.
class GermanCatalogueTest : public MainFrameTest
{
protected:
    void SetUp() override
    {
        REQUIRE_DISPLAY();
        m_german.emplace("English");
        ASSERT_TRUE(m_german->Compiled()) << "msgfmt";
    }
    void TearDown() override
    {
        MainFrameTest::TearDown();
        m_german.reset();
    }

    std::optional<GermanCatalogueScope> m_german;
};
