/*
 * Presses the button of a link row in a property grid, answers the modal link dialog that opens,
 * and checks the value the row is left with. The fixture builds a real main window whose canvas
 * gets a view on the index page, and a second frame that holds the grid; without that view the
 * button opens nothing. A test adds its row, then sends the button event inside wxTEST_DIALOG,
 * where an expectation object plays the user. The page picker opens from within the link dialog,
 * so its expectation is nested in the edit of the outer one.
 */
#include "support/ScratchEnvironment.h"
#include "support/TestSupport.h"

#include "dialogs/LinkDlg.h"
#include "document/LinkProperty.h"
#include "document/ZelvanDoc.h"
#include "document/ZelvanPageItem.h"
#include "editor/ZelvanCanvas.h"
#include "editor/ZelvanView.h"
#include "mainframe/MainFrame.h"
#include "site/SelectPageDlg.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/docview.h>
#include <wx/propgrid/propgrid.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

#include <functional>

namespace
{
// A view on the document without a frame of its own.
class DocumentView : public CZelvanView
{
public:
    // Sets the field directly, so the view does not enter the document's list of views.
    explicit DocumentView(wxDocument* document) { m_viewDocument = document; }
    // Must be cleared before the base destructor runs: wxView takes itself off its document there,
    // and a wxDocument left without views deletes itself by default. The document here is a member
    // of the fixture.
    ~DocumentView() override { m_viewDocument = nullptr; }
};

// The main window showing the index page of a two-page site, with a
// property grid holding one link row.
class LinkRow : public ::testing::Test
{
protected:
    // Without a display nothing is built and m_frame stays null, which TearDown checks; the tests
    // themselves skip through REQUIRE_DISPLAY.
    void SetUp() override
    {
        if (!HasDisplay())
            return;
        wxString name = "index";
        m_index = m_doc.FindPageID(m_doc.AddPage(name, -1));
        name = "about";
        m_about = m_doc.FindPageID(m_doc.AddPage(name, -1));
        // Set before the main window is created, so that anything it looks up under HOME lands in
        // the scratch folder.
        m_home = std::make_unique<EnvOverride>("HOME", m_scratch.Path().c_str());
        m_frame = new CMainFrame(&m_manager, nullptr, wxID_ANY, "Orvelle", wxPoint(0, 0), wxDefaultSize,
                                 wxDEFAULT_FRAME_STYLE);
        m_view = std::make_unique<DocumentView>(&m_doc);
        m_view->m_pPageItem = m_index;
        m_frame->m_pCanvas->m_pView = m_view.get();
        m_gridFrame = new wxFrame(nullptr, wxID_ANY, "grid", wxDefaultPosition, wxSize(400, 300));
        m_grid = new wxPropertyGrid(m_gridFrame, wxID_ANY, wxDefaultPosition, wxSize(400, 300));
        m_gridFrame->Show();
    }
    void TearDown() override
    {
        if (!m_frame)
            return;
        m_gridFrame->Destroy();
        // The view belongs to the fixture, so the canvas lets go of it before the window closes
        // and idle events run.
        m_frame->m_pCanvas->m_pView = nullptr;
        m_frame->Close(true);
        // A closed frame is deleted later, in idle time. It has to go while m_manager, which it
        // was given, still exists. The limit of ten rounds keeps a frame that stays open from
        // hanging the test run.
        for (int i = 0; i < 10 && GetMainFrame(); ++i)
            wxTheApp->ProcessIdle();
    }

    // The grid owns the row once it is appended, so tests do not delete it.
    wxLinkProperty* AddRow(const wxString& link, bool urlOnly)
    {
        auto* row = new wxLinkProperty("Link", wxPG_LABEL, link);
        row->Document = &m_doc;
        row->PageItem = m_index;
        row->UrlOnly = urlOnly;
        m_grid->Append(row);
        return row;
    }
    void ClickButton(wxPGProperty* row)
    {
        // Selecting the row makes the grid create its editor controls; the secondary one is the
        // button.
        m_grid->SelectProperty(row, true);
        wxWindow* button = m_grid->GetEditorControlSecondary();
        ASSERT_NE(button, nullptr);
        wxCommandEvent press(wxEVT_BUTTON, button->GetId());
        press.SetEventObject(button);
        // Handled synchronously: when this returns, the dialog has been answered and the row's
        // value can be checked.
        button->GetEventHandler()->ProcessEvent(press);
    }

    ScratchFolder m_scratch;
    std::unique_ptr<EnvOverride> m_home;
    wxDocManager m_manager;
    // Declared before m_view, so the view is destroyed first.
    CZelvanDoc m_doc;
    CZelvanPageItem* m_index = nullptr;
    CZelvanPageItem* m_about = nullptr;
    CMainFrame* m_frame = nullptr;
    std::unique_ptr<DocumentView> m_view;
    wxFrame* m_gridFrame = nullptr;
    wxPropertyGrid* m_grid = nullptr;
};

// Runs the edit on the link dialog as the user would and answers it.
class EditLink : public wxExpectModalBase<CLinkDlg>
{
public:
    EditLink(std::function<void(CLinkDlg&)> edit, int answer = wxID_OK) : m_edit(std::move(edit)), m_answer(answer) {}

protected:
    int OnInvoked(CLinkDlg* dialog) const override
    {
        // The expectation stands in for ShowModal, so the usual initialisation does not happen and
        // the controls must be filled by hand before the edit reads or changes them.
        dialog->TransferDataToWindow();
        m_edit(*dialog);
        // Presses the dialog's own button after the edit, so that its handler can take over what
        // the controls hold. Returning the code alone would skip that.
        wxCommandEvent press(wxEVT_BUTTON, m_answer);
        press.SetEventObject(dialog->FindWindow(m_answer));
        dialog->FindWindow(m_answer)->GetEventHandler()->ProcessEvent(press);
        return m_answer;
    }

private:
    std::function<void(CLinkDlg&)> m_edit;
    int m_answer;
};

class PickLinkPage : public wxExpectModalBase<CSelectPageDlg>
{
public:
    explicit PickLinkPage(CZelvanPageItem* item) : m_item(item) {}

protected:
    int OnInvoked(CSelectPageDlg* dialog) const override
    {
        // Sets the picker's result directly and reports OK; no button is pressed here, and the
        // item stays with the document.
        dialog->m_SelectedItem = m_item;
        return wxID_OK;
    }

private:
    CZelvanPageItem* m_item;
};

void Choose(wxChoice* choice, int entry)
{
    // SetSelection sends no event, so the dialog would not notice the change without the one sent
    // below.
    choice->SetSelection(entry);
    wxCommandEvent event(wxEVT_CHOICE, choice->GetId());
    event.SetInt(entry);
    event.SetEventObject(choice);
    choice->GetEventHandler()->ProcessEvent(event);
}
}

// The steps build on each other: each dialog opens on the value the one before left in the row.
TEST_F(LinkRow, TheDialogsLinkBecomesTheRowsValueOnlyOnOK)
{
    REQUIRE_DISPLAY();
    wxLinkProperty* row = AddRow("http://old.example.com/", false);

    // Cancel keeps the value.
    wxTEST_DIALOG(ClickButton(row), EditLink([](CLinkDlg& d) { d.m_pUrl->SetValue("http://new.example.com/"); },
                                             wxID_CANCEL));
    EXPECT_EQ(row->GetValue().GetString(), "http://old.example.com/");

    // The dialog opens on the row's link, in the full mode, with the site.
    wxTEST_DIALOG(ClickButton(row), EditLink([](CLinkDlg& d) {
                      EXPECT_EQ(d.GetId(), 10002);
                      EXPECT_EQ(d.GetTitle(), "Link");
                      EXPECT_EQ(d.m_pType->GetCount(), 5u);
                      EXPECT_EQ(d.m_pUrl->GetValue(), "http://old.example.com/");
                      // The comma and the query must reach the row unchanged.
                      d.m_pUrl->SetValue("https://new.example.com/?a=1,2");
                  }));
    EXPECT_EQ(row->GetValue().GetString(), "https://new.example.com/?a=1,2");

    // A page chosen in the picker is stored as a smart link and shown as a path.
    auto pickAbout = [this](CLinkDlg& d) {
        // The kind comes first, then the select button opens the page picker, which is answered
        // while the link dialog is still being edited.
        Choose(d.m_pType, CLinkDlg::KindPage);
        wxCommandEvent press(wxEVT_BUTTON, d.m_pSelect->GetId());
        press.SetEventObject(d.m_pSelect);
        wxTEST_DIALOG(d.m_pSelect->GetEventHandler()->ProcessEvent(press), PickLinkPage(m_about));
    };
    wxTEST_DIALOG(ClickButton(row), EditLink(pickAbout));
    EXPECT_EQ(row->GetValue().GetString(), wxString::Format("smartlink://page%05d", m_about->PageID));
    // The stored value keeps the page's id, while the text shown is its path as seen from index.
    EXPECT_EQ(row->GetValueAsString(), "./about.html");

    // Made a popup: the row gets the whole call.
    wxTEST_DIALOG(ClickButton(row),
                  EditLink([](CLinkDlg& d) { Choose(d.m_pTargetType, CLinkDlg::TargetPopup); }));
    // The call wraps the smart link left by the step before; a new popup starts with six options
    // at "no" and four empty values.
    EXPECT_EQ(row->GetValue().GetString(),
              wxString::Format("javascript:popupwnd('smartlink://page%05d','no','no','no','no','no','no','','','','')",
                               m_about->PageID));
}

TEST_F(LinkRow, UrlOnlyRowsOpenTheReducedDialog)
{
    REQUIRE_DISPLAY();
    wxLinkProperty* row = AddRow("mailto:me@example.com", true);
    wxTEST_DIALOG(ClickButton(row), EditLink([](CLinkDlg& d) {
                      // Two kinds of link instead of the five in the full dialog, and no choice of
                      // target.
                      EXPECT_EQ(d.m_pType->GetCount(), 2u);
                      EXPECT_FALSE(d.m_pTargetType->IsShown());
                      EXPECT_EQ(d.m_pUrl->GetValue(), "mailto:me@example.com");
                  }));
    // OK without an edit gives back the same link, "mailto:" included.
    EXPECT_EQ(row->GetValue().GetString(), "mailto:me@example.com");
}

TEST_F(LinkRow, WithoutAPageViewTheButtonOpensNothing)
{
    REQUIRE_DISPLAY();
    m_frame->m_pCanvas->m_pView = nullptr;
    wxLinkProperty* row = AddRow("http://example.com/", false);
    // Not wrapped in wxTEST_DIALOG, as no dialog is expected; one that did open would be truly
    // modal and wait for a user.
    ClickButton(row);
    EXPECT_EQ(row->GetValue().GetString(), "http://example.com/");
}
