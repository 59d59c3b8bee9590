// Publishing a site to a folder through the windows, as a user does: the
// Publish dialog opened by the document's publish command, its Publish
// button clicked once the dialog is shown, the pages generated under the
// busy note, the run's window copying them to the folder, until that window
// says "Done" (its first idle pass after the run ended). The peer is `cp -r`
// of what the publish wrote into the folder, with the same flush, into a
// fresh folder; the two alternate, each from a synced disk. Three sites:
// 200 pages of 50 texts of their own words (arg 0), 60 pages of 10 texts
// and 10 shapes (arg 1), and a page with a slide show of 500 photographs
// (arg 2) published as a new session does: the session's damage answers
// forgotten before each publish and the verdicts read from the store's
// file, which an earlier process filled (kept in the temp folder between
// runs; without it, a publish before the timed ones fills it). Every
// publish is checked to write the files of the first (their sizes and
// hashes), plain files only, and the copy to hold them. Run under a
// display (xvfb-run).

#include "dialogs/Configuration.h"
#include "document/DocumentDialogs.h"
#include "document/ZelvanDoc.h"
#include "document/ZelvanPage.h"
#include "document/ZelvanPageItem.h"
#include "editor/ZelvanView.h"
#include "foundation/ContentHash.h"
#include "foundation/PictureHandler.h"
#include "foundation/PictureHeader.h"
#include "foundation/PublishLocation.h"
#include "objects/media/WebSlideShow.h"
#include "objects/text/WebText.h"
#include "platform/SecretStore.h"
#include "publish/PublishDlg.h"
#include "publish/PublishWebsiteDlg.h"

#include <benchmark/benchmark.h>

#include "BenchmarkFigures.h"
#include "BenchmarkPublishedSite.h"
#include "PhotoBenchSources.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/filefn.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/modalhook.h>
#include <wx/utils.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <utility>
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

constexpr int PublishWindowPhotos = 500;

// The site of the argument, made as the program makes its objects.
void PublishWindowSite(CZelvanDoc& doc, int kind)
{
    if (kind == 2)
    {
        CPictureHandler::Install();
        const wxString sources = PhotoBenchSources(PublishWindowPhotos);
        wxString name = "index";
        CZelvanPageItem* item = doc.FindPageID(doc.AddPage(name, -1));
        auto* show = new CWebSlideShow(wxRect(0, 0, 800, 600));
        doc.Add(item, show);
        show->Effect = 1;
        for (int i = 0; i < PublishWindowPhotos; ++i)
        {
            show->Images.Add(sources + wxString::Format("/photo%04d.jpg", i));
            show->Links.Add("|");
            show->Titles.Add(wxString::Format("Photo %d", i));
        }
        doc.Modify(false);
        return;
    }
    const bool small = kind == 1;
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

// The files below folder with their sizes and the hashes of their bytes,
// by relative path; a file that is no plain file (a link) is marked so.
using PublishWindowContents = std::map<std::string, std::pair<unsigned long long, std::uint64_t>>;
PublishWindowContents PublishWindowFiles(const std::string& folder)
{
    std::vector<std::string> files;
    BenchmarkFilesBelow(folder, files);
    PublishWindowContents contents;
    for (const std::string& file : files)
    {
        struct stat st;
        std::uint64_t hash = 0;
        unsigned long long size = 0;
        if (lstat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || !CContentHash::OfFile(file, 0, hash, size))
            size = ~0ull;
        contents[file.substr(folder.size())] = {size, hash};
    }
    return contents;
}

// Where the slide show's verdicts are kept between runs.
std::string PublishWindowKeptVerdicts()
{
    return (wxFileName::GetTempDir() + "/orvelle-publish-window-verdicts").ToStdString();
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
        const int kind = static_cast<int>(state.range(0));
        PublishWindowSite(doc, kind);
        auto* view = new CZelvanView;
        view->SetDocument(&doc);
        view->m_pPageItem = doc.PageItems.front();
        doc.PublishLocation = "Bench";
        doc.PublishScope = 0;

        PublishWindowUser user;
        user.Register();
        const std::string published = root + "/published";
        PublishWindowContents files;
        int turn = 0;
        std::string copyTarget;
        // The slide show's verdicts, kept by an earlier process; else found
        // by a publish before the timed ones.
        const std::string verdicts = (wxFileName(GetConfigurationFolder(), "picture-checks").GetFullPath()).ToStdString();
        bool keptVerdicts = false;
        if (kind == 2)
        {
            wxFileName::Mkdir(GetConfigurationFolder(), 0700, wxPATH_MKDIR_FULL);
            keptVerdicts = wxFileExists(PublishWindowKeptVerdicts()) &&
                           wxCopyFile(PublishWindowKeptVerdicts(), verdicts);
            if (!keptVerdicts)
            {
                CDocumentDialogs::Publish(doc);
                std::system(("rm -rf '" + target + "'").c_str());
            }
        }
        const unsigned long long decodesBefore = DamageChecksDecoded();
        auto prepare = [&](bool isOurs) {
            if (kind == 2 && isOurs)
                ForgetDamagedPictureAnswers();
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
            const PublishWindowContents written = PublishWindowFiles(folder);
            if (written.empty())
                return "nothing written";
            for (const auto& file : written)
                if (file.second.first == ~0ull)
                    return "not a plain file: " + file.first;
            if (isOurs && files.empty())
            {
                files = written;
                // The first publish's files, for comparing builds.
                if (const char* list = std::getenv("ORVELLE_BENCH_PUBLISHED_LIST"))
                    if (FILE* out = std::fopen(list, "w"))
                    {
                        for (const auto& file : files)
                            std::fprintf(out, "%s %llu %016llx\n", file.first.c_str(), file.second.first,
                                         static_cast<unsigned long long>(file.second.second));
                        std::fclose(out);
                    }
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
        if (kind == 2)
        {
            state.counters["decodes"] = static_cast<double>(DamageChecksDecoded() - decodesBefore);
            state.counters["verdicts_kept"] = keptVerdicts ? 1 : 0;
            if (wxFileExists(verdicts))
                wxCopyFile(verdicts, PublishWindowKeptVerdicts());
        }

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
    ->ArgName("site")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Iterations(7);
} // namespace
