// Publishing a site to a folder through the windows, as a user does: the
// Publish dialog opened by the document's publish command, its Publish
// button clicked once the dialog is shown, the pages generated under the
// busy note, the run's window copying them to the folder, until that window
// says "Done" (its first idle pass after the run ended). The peer is `cp -r`
// of what the publish wrote into the folder, with the same flush, into a
// fresh folder; the two alternate, each from a synced disk. Two sites: 200
// pages of 50 texts of their own words (arg 0), and 60 pages of 10 texts
// and 10 shapes (arg 1). Every publish is checked to write the files of the
// first, and the copy to hold them. Run under a display (xvfb-run).

#include "dialogs/Configuration.h"
#include "document/DocumentDialogs.h"
#include "document/ZelvanDoc.h"
#include "document/ZelvanPage.h"
#include "document/ZelvanPageItem.h"
#include "editor/ZelvanView.h"
#include "foundation/PublishLocation.h"
#include "objects/text/WebText.h"
#include "platform/SecretStore.h"
#include "publish/PublishDlg.h"
#include "publish/PublishWebsiteDlg.h"

#include <benchmark/benchmark.h>

#include "BenchmarkFigures.h"
#include "BenchmarkPublishedSite.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/modalhook.h>
#include <wx/utils.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
// A paragraph of about 150 characters of its own for each text.
wxString PublishWindowParagraph(int page, int index)
{
    static const char* const words[] = {
        "visitor", "garden", "morning", "reads", "quiet", "harbour", "letters", "window",
        "bright", "river", "stone", "orders", "shop", "travel", "summer", "kitchen",
        "market", "paper", "yellow", "bridge", "school", "music", "winter", "carries"};
    constexpr unsigned count = sizeof(words) / sizeof(words[0]);
    unsigned seed = static_cast<unsigned>(page) * 7919u + static_cast<unsigned>(index) * 104729u + 1u;
    wxString text;
    while (text.length() < 150)
    {
        seed = seed * 1103515245u + 12345u;
        if (!text.empty())
            text += ' ';
        text += words[(seed >> 16) % count];
    }
    return text + ".";
}

// The site of the argument, made as the program makes its objects.
void PublishWindowSite(CZelvanDoc& doc, bool small)
{
    const int pages = small ? 60 : 200;
    const int texts = small ? 10 : 50;
    const int shapes = small ? 10 : 0;
    for (int p = 0; p < pages; ++p)
    {
        wxString name = wxString::Format("page%d", p + 1);
        CZelvanPageItem* item = doc.FindPageID(doc.AddPage(name, -1));
        for (int i = 0; i < texts; ++i)
        {
            auto* text = new CWebText(wxRect(10, 10 + i * 30, 500, 28));
            doc.Add(item, text);
            text->SetInitialText(PublishWindowParagraph(p, i), &doc, item);
        }
        for (int i = 0; i < shapes; ++i)
            doc.Add(item, new CZelvanObject(wxRect(600, 10 + i * 40, 120, 30)));
    }
    doc.Modify(false);
}

// The files below folder with their bytes, by relative path.
std::map<std::string, std::string> PublishWindowFiles(const std::string& folder)
{
    std::vector<std::string> files;
    BenchmarkFilesBelow(folder, files);
    std::map<std::string, std::string> contents;
    for (const std::string& file : files)
    {
        std::ifstream in(file, std::ios::binary);
        contents[file.substr(folder.size())] =
            std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return contents;
}

// Plays the user: clicks Publish once the Publish dialog is shown (its
// first idle pass), and closes the run's window at its first idle pass
// after it says "Done". The click and the end are timed.
class PublishWindowUser : public wxModalDialogHook
{
public:
    std::chrono::steady_clock::time_point clicked, done;
    double clickedCpu = 0, doneCpu = 0;
    bool succeeded = false;
    int dialogs = 0;

protected:
    int Enter(wxDialog* dialog) override
    {
        ++dialogs;
        if (auto* publish = wxDynamicCast(dialog, CPublishDlg))
        {
            auto clickOnce = std::make_shared<bool>(false);
            publish->Bind(wxEVT_IDLE, [this, publish, clickOnce](wxIdleEvent& event) {
                event.Skip();
                if (*clickOnce || !publish->IsShown())
                    return;
                *clickOnce = true;
                publish->CallAfter([this, publish] {
                    wxWindow* button = publish->FindWindow(wxID_OK);
                    clickedCpu = BenchmarkProcessMs();
                    clicked = std::chrono::steady_clock::now();
                    wxCommandEvent click(wxEVT_BUTTON, wxID_OK);
                    click.SetEventObject(button);
                    button->GetEventHandler()->ProcessEvent(click);
                });
            });
        }
        else if (auto* run = wxDynamicCast(dialog, CPublishWebsiteDlg))
        {
            run->Bind(wxEVT_IDLE, [this, run](wxIdleEvent& event) {
                event.Skip();
                if (!run->IsFinished() || !run->IsModal())
                    return;
                done = std::chrono::steady_clock::now();
                doneCpu = BenchmarkProcessMs();
                succeeded = run->HasSucceeded();
                run->EndModal(wxID_OK);
            });
        }
        else
            // Anything else (a list of problems) ends the publish.
            return wxID_CANCEL;
        return wxID_NONE;
    }
    void Exit(wxDialog*) override {}
};

void BM_PublishThroughTheWindowsBesideCp(benchmark::State& state)
{
    if (!BenchmarkHasDisplay(state) || !BenchmarkHasPeer(state, "cp", "coreutils"))
        return;
    // A home of its own for the settings and the stored location, with the
    // passwords kept in memory.
    std::string pattern = (wxFileName::GetTempDir() + "/orvelle-publish-window-XXXXXX").ToStdString();
    const std::string root = mkdtemp(pattern.data());
    wxString oldHome, oldBus;
    const bool hadHome = wxGetEnv("HOME", &oldHome), hadBus = wxGetEnv("DBUS_SESSION_BUS_ADDRESS", &oldBus);
    wxSetEnv("HOME", root + "/home");
    wxUnsetEnv("DBUS_SESSION_BUS_ADDRESS");
    {
        CSecretStore passwords(CPublishLocation::PasswordSchemaName);
        CPublishDlg::SetPasswordStoreForTesting(&passwords);
        const std::string target = root + "/www";
        CPublishLocation location;
        location.Type = 0;
        location.Name = "Bench";
        location.Folder = target;
        location.Port = 21;
        location.URL = "http://";
        CArrayPublishLocation locations;
        locations.Add(location);
        std::unique_ptr<wxFileConfig> config = OpenConfiguration();
        CPublishLocation::WriteList(*config, locations, passwords);
        config.reset();

        // The main window the note shows over, and the site with its view.
        wxWindow* const formerTop = wxTheApp->GetTopWindow();
        auto* top = new wxFrame(nullptr, wxID_ANY, "Site", wxPoint(0, 0), wxSize(1200, 900));
        wxTheApp->SetTopWindow(top);
        top->Show();
        CZelvanDoc doc;
        PublishWindowSite(doc, state.range(0) != 0);
        auto* view = new CZelvanView;
        view->SetDocument(&doc);
        view->m_pPageItem = doc.PageItems.front();
        doc.PublishLocation = "Bench";
        doc.PublishScope = 0;

        PublishWindowUser user;
        user.Register();
        const std::string published = root + "/published";
        std::map<std::string, std::string> files;
        int turn = 0;
        std::string copyTarget;
        auto prepare = [&](bool isOurs) {
            std::system(("rm -rf '" + target + "'").c_str());
            copyTarget = root + "/copy" + std::to_string(turn++);
            if (!isOurs)
                mkdir(copyTarget.c_str(), 0777);
            user.succeeded = false;
            BenchmarkSyncedDisk();
        };
        auto ours = [&]() -> std::string {
            CDocumentDialogs::Publish(doc);
            return user.succeeded ? std::string() : "the run did not succeed";
        };
        auto peer = [&]() -> std::string {
            if (files.empty())
                return "nothing published to copy";
            return BenchmarkCopyPublished(published, copyTarget);
        };
        std::vector<double> oursMs, oursCpu;
        auto check = [&](bool isOurs) -> std::string {
            if (isOurs)
            {
                // The time from the click to "Done", in place of the whole
                // command's (the dialog's opening is not the wait).
                oursMs.push_back(std::chrono::duration<double, std::milli>(user.done - user.clicked).count());
                oursCpu.push_back(user.doneCpu - user.clickedCpu);
            }
            const std::string folder = isOurs ? target : copyTarget;
            const std::map<std::string, std::string> written = PublishWindowFiles(folder);
            if (written.empty())
                return "nothing written";
            if (isOurs && files.empty())
            {
                files = written;
                if (std::system(("mv '" + target + "' '" + published + "'").c_str()) != 0)
                    return "the first publish could not be kept";
                return std::string();
            }
            std::system(("rm -rf '" + folder + "'").c_str());
            return written == files ? std::string() : "other files than the first publish's";
        };
        BenchmarkAlternate(state, prepare, ours, peer, check);
        user.Unregister();
        // Ours from the click to "Done", beside the peer's figures.
        const double mine = BenchmarkMedian(oursMs), theirs = state.counters["peer_ms"];
        state.counters["ours_ms"] = mine;
        state.counters["ratio"] = theirs > 0 ? mine / theirs : 0;
        state.counters["ours_first_ms"] = oursMs.empty() ? 0 : oursMs.front();
        state.counters["ours_cpu_ms"] = BenchmarkMedian(oursCpu);
        const double theirsCpu = state.counters["peer_cpu_ms"];
        state.counters["cpu_ratio"] = theirsCpu > 0 ? BenchmarkMedian(oursCpu) / theirsCpu : 0;
        state.counters["files"] = static_cast<double>(files.size());

        doc.GetViews().DeleteObject(view);
        view->SetDocument(nullptr);
        delete view;
        wxTheApp->SetTopWindow(formerTop);
        top->Destroy();
        for (int i = 0; i < 5; ++i)
            wxTheApp->ProcessIdle();
        CPublishDlg::SetPasswordStoreForTesting(nullptr);
    }
    if (hadHome)
        wxSetEnv("HOME", oldHome);
    if (hadBus)
        wxSetEnv("DBUS_SESSION_BUS_ADDRESS", oldBus);
    std::system(("rm -rf '" + root + "'").c_str());
}
BENCHMARK(BM_PublishThroughTheWindowsBesideCp)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->ArgName("sixty_pages")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(7);
} // namespace
