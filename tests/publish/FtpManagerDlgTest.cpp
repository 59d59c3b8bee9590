// The FTP file manager against the project's FTP server: listing and sort
// rules, moving between folders, deleting, new folders, Make Home,
// transfers in the background and permissions.

#include "publish/FtpManagerDlg.h"

#include "transfer/DownloadThread.h"
#include "transfer/FtpItemData.h"
#include "publish/FtpPermissionsDlg.h"
#include "publish/FtpTestServer.h"
#include "publish/PublishTestSupport.h"
#include "support/ControlEvents.h"
#include "support/LogCapture.h"
#include "support/ScratchEnvironment.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>
#include <wx/textdlg.h>
#include <wx/timer.h>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace
{
namespace fsm = std::filesystem;

// Must match the password in LiarServerScript. ThePasswordIsNeverLogged also searches the logs for
// this text.
const char ManagerPassword[] = "secret";

// Makes the missing parent folders and replaces an existing file. Binary mode keeps the bytes as
// given, since sizes and contents are compared exactly.
void PutManagerFile(const fsm::path& path, const std::string& bytes)
{
    fsm::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// An FTP server on pyftpdlib that lies and stalls on request:
//   --claim NAME=SIZE   the listing gives SIZE for the file NAME
//   --flood NAME=BYTES  NAME is sent as BYTES zero bytes, whatever it holds;
//                       how many were taken is written to WORK/served-NAME
//   --line TEXT         a listing line added to every listing
//   --many N, --pause S N more file lines ("many0000000.txt", ...), with a
//                       pause of S seconds half-way
//   --stall NAME        NAME is sent up to --stall-head bytes, then nothing
//                       until the --release file exists (20 s at most)
// Every connection is served on a thread of its own; user "publisher",
// password "secret".
const char LiarServerScript[] = R"PY(
import argparse
import os
import signal
import threading
import time

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.filesystems import AbstractedFS
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import ThreadedFTPServer

ARGS = None


class Flood:
    def __init__(self, name, total, report):
        self.name = name
        self.closed = False
        self._left = total
        self._served = 0
        self._report = report

    def read(self, size=65536):
        count = min(size, self._left)
        self._left -= count
        self._served += count
        return b"\0" * count

    def close(self):
        if self.closed:
            return
        self.closed = True
        with open(self._report + ".tmp", "w") as out:
            out.write(str(self._served))
        os.rename(self._report + ".tmp", self._report)


class Stall:
    def __init__(self, inner, head, release):
        self.name = inner.name
        self.closed = False
        self._inner = inner
        self._head = head
        self._release = release

    def read(self, size=65536):
        if self._head == 0:
            end = time.time() + 20
            while not os.path.exists(self._release) and time.time() < end:
                time.sleep(0.02)
            self._head = -1
        if self._head > 0:
            size = min(size, self._head)
            self._head -= size
        return self._inner.read(size)

    def close(self):
        self.closed = True
        self._inner.close()


class LiarFS(AbstractedFS):
    def _claimed(self, path, st):
        size = ARGS.claims.get(os.path.basename(path))
        if size is None:
            return st
        values = list(st)
        values[6] = size
        return os.stat_result(values)

    def stat(self, path):
        return self._claimed(path, super().stat(path))

    def lstat(self, path):
        return self._claimed(path, super().lstat(path))

    def format_list(self, basedir, listing, ignore_err=True):
        yield from super().format_list(basedir, listing, ignore_err)
        for line in ARGS.line:
            yield (line + "\r\n").encode("utf8")
        for i in range(ARGS.many):
            if i == ARGS.many // 2 and ARGS.pause:
                time.sleep(ARGS.pause)
            yield ("-rw-r--r--   1 owner    group    %8d Jan 01  2020 many%07d.txt\r\n" % (i, i)).encode()

    def open(self, filename, mode):
        name = os.path.basename(filename)
        if "r" in mode and name in ARGS.floods:
            return Flood(filename, ARGS.floods[name], os.path.join(ARGS.work, "served-" + name))
        handle = super().open(filename, mode)
        if "r" in mode and name in ARGS.stall:
            return Stall(handle, ARGS.stall_head, ARGS.release)
        return handle


def pairs(values):
    return {name: int(size) for name, size in (value.rsplit("=", 1) for value in values)}


def main():
    global ARGS
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--port-file", required=True)
    parser.add_argument("--work", default="")
    parser.add_argument("--claim", action="append", default=[])
    parser.add_argument("--flood", action="append", default=[])
    parser.add_argument("--line", action="append", default=[])
    parser.add_argument("--many", type=int, default=0)
    parser.add_argument("--pause", type=float, default=0.0)
    parser.add_argument("--stall", action="append", default=[])
    parser.add_argument("--stall-head", type=int, default=65536)
    parser.add_argument("--release", default="")
    ARGS = parser.parse_args()
    ARGS.claims = pairs(ARGS.claim)
    ARGS.floods = pairs(ARGS.flood)

    authorizer = DummyAuthorizer()
    authorizer.add_user("publisher", "secret", ARGS.root, perm="elradfmwMT")
    handler = FTPHandler
    handler.authorizer = authorizer
    handler.abstracted_fs = LiarFS
    handler.permit_foreign_addresses = False
    # Every byte sent goes through the file objects above.
    handler.use_sendfile = False

    server = ThreadedFTPServer(("127.0.0.1", 0), handler)
    port = server.socket.getsockname()[1]
    with open(ARGS.port_file + ".tmp", "w") as out:
        out.write(str(port))
    os.rename(ARGS.port_file + ".tmp", ARGS.port_file)

    parent = os.getppid()

    def watch_parent():
        while os.getppid() == parent:
            time.sleep(0.5)
        os._exit(0)

    threading.Thread(target=watch_parent, daemon=True).start()
    signal.signal(signal.SIGTERM, lambda signum, frame: os._exit(0))
    server.serve_forever(timeout=0.5)


main()
)PY";

// The names in a folder, sorted.
std::vector<std::string> NamesIn(const fsm::path& folder)
{
    std::vector<std::string> names;
    for (const fsm::directory_entry& entry : fsm::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // A directory iterator gives no fixed order. Listing everything in the folder also brings to
    // light any partial or temporary file a transfer left.
    std::sort(names.begin(), names.end());
    return names;
}

// Each test fills m_root, starts one server on it, and opens a manager that lists it. Files put
// there later are unknown to the manager until it lists again, which several tests use to make a
// listing out of date. The helpers handle events on the test's own thread, because listings and
// transfers report back through the event loop.
class FtpManagerTest : public ::testing::Test
{
protected:
    void StartServer(const std::vector<std::string>& options = {}, bool gated = false)
    {
        // The path is set whether or not the server is gated, but only a gated server is told of
        // it. The file itself is made by the test: while it exists, the server holds transfers
        // back.
        m_gate = m_work.Path() / "gate";
        m_server = std::make_unique<FtpTestServer>(m_root.Path(), m_work.Path(),
                                                   gated ? m_gate : fsm::path(), options);
        // Port 0 means the server did not come up. The ASSERT leaves just this helper, not the
        // calling test.
        ASSERT_NE(m_server->Port(), 0) << m_server->StartError();
    }

    // The lying server of LiarServerScript with its switches.
    void StartLiar(std::vector<std::string> options)
    {
        const fsm::path script = m_work.Path() / "liar_ftp_server.py";
        // The script goes to the work folder, outside the served one, so it does not turn up in a
        // listing.
        PutManagerFile(script, LiarServerScript);
        // Tells the script where to write its served-NAME reports.
        options.push_back("--work");
        options.push_back(m_work.Path().string());
        m_server = std::make_unique<FtpTestServer>(m_root.Path(), m_work.Path(), fsm::path(), options, script);
        ASSERT_NE(m_server->Port(), 0) << m_server->StartError();
    }

    // A manager set up as the openers do, connected as the user.
    std::unique_ptr<CFtpManagerDlg> Open(const wxString& user = "publisher", bool connect = true)
    {
        auto manager = std::make_unique<CFtpManagerDlg>(nullptr);
        manager->m_strHost = "127.0.0.1";
        manager->m_nPort = m_server->Port();
        manager->m_strUserName = user;
        manager->m_strPassword = ManagerPassword;
        manager->m_bPassive = true;
        if (connect)
        {
            manager->Connect();
            // Waits also after a refused login, where no listing may be left running. It is an
            // EXPECT because ASSERT cannot be used in a function that returns a value.
            EXPECT_TRUE(WaitForListing(*manager));
        }
        return manager;
    }

    // "name|size column" of every row, in the order shown.
    static std::vector<std::string> Rows(const CFtpManagerDlg& manager)
    {
        std::vector<std::string> rows;
        for (long row = 0; row < manager.m_pFileList->GetItemCount(); ++row)
            rows.push_back(
                (manager.m_pFileList->GetItemText(row, 0) + "|" + manager.m_pFileList->GetItemText(row, 1))
                    .utf8_string());
        return rows;
    }

    // The lines of the manager's log list from top to bottom; the tests take back() as the latest
    // message.
    static std::vector<std::string> Log(const CFtpManagerDlg& manager)
    {
        std::vector<std::string> lines;
        for (unsigned i = 0; i < manager.m_pLogList->GetCount(); ++i)
            lines.push_back(manager.m_pLogList->GetString(i).utf8_string());
        return lines;
    }

    // Compares whole lines. Messages that end in the server's own wording are checked by their
    // beginning instead, with rfind(prefix, 0).
    static bool Logged(const CFtpManagerDlg& manager, const std::string& line)
    {
        const std::vector<std::string> lines = Log(manager);
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    // Gives -1 for a name that is not listed, which the tests use to show that a row is gone.
    static long RowOf(const CFtpManagerDlg& manager, const wxString& name)
    {
        return manager.FindRow(name);
    }

    // Clears the selection of all rows first, so that the given row ends up as the one selected.
    static void Select(CFtpManagerDlg& manager, long row)
    {
        for (long other = 0; other < manager.m_pFileList->GetItemCount(); ++other)
            manager.m_pFileList->SetItemState(other, 0, wxLIST_STATE_SELECTED);
        manager.m_pFileList->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    }

    // Runs the toolkit's event loop (timers, queued events) until done
    // holds; false when the time ran out first.
    static bool PumpUntil(const std::function<bool()>& done, int seconds = 30)
    {
        // A steady clock, so a change of the system time cannot shorten or stretch the wait.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (!done() && std::chrono::steady_clock::now() < deadline)
        {
            // Yield handles window system events and timers; the call after it delivers events
            // queued by other threads. With true, a nested Yield returns quietly and raises no
            // complaint.
            wxTheApp->Yield(true);
            wxTheApp->ProcessPendingEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // Asked once more, so a condition that came true in the last round still counts after the
        // deadline.
        return done();
    }

    // Handles events until the folder's rows have come.
    static bool WaitForListing(CFtpManagerDlg& manager)
    {
        return PumpUntil([&manager] { return !manager.IsListing(); });
    }

    // Handles the workers' events until no transfer runs.
    static bool WaitForTransfers(CFtpManagerDlg& manager, int seconds = 30)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        // The count is read again after each round of queued events, since it is while those are
        // handled that finished transfers are taken off it. Unlike PumpUntil, this loop runs no
        // timers.
        while (manager.m_nRunningTransfers > 0 && std::chrono::steady_clock::now() < deadline)
        {
            wxTheApp->ProcessPendingEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // One more round delivers what was queued behind the last report, so the log is complete
        // when the caller reads it.
        wxTheApp->ProcessPendingEvents();
        return manager.m_nRunningTransfers == 0;
    }

    // The folder the server shows as "/". m_work holds the server's own files and m_local plays
    // the user's disk.
    ScratchFolder m_root{"orvelle-ftp-root"};
    ScratchFolder m_work{"orvelle-ftp-work"};
    ScratchFolder m_local{"orvelle-ftp-local"};
    fsm::path m_gate;
    // Declared after the folders and so destroyed before them: the server is gone by the time its
    // folders are removed.
    std::unique_ptr<FtpTestServer> m_server;
};

TEST_F(FtpManagerTest, ListsAndSortsAServedFolder)
{
    PutManagerFile(m_root.Path() / "b dir" / "x", "x");
    fsm::create_directories(m_root.Path() / "A");
    PutManagerFile(m_root.Path() / "z.txt", "12345");
    PutManagerFile(m_root.Path() / "two  blanks.txt", "123");
    PutManagerFile(m_root.Path() / "100%41.txt", "1234567");
    PutManagerFile(m_root.Path() / "\xC3\xA4pfel.txt", "1");
    // The targets are relative, so they resolve inside the served folder.
    fsm::create_symlink("z.txt", m_root.Path() / "link-file");
    fsm::create_symlink("A", m_root.Path() / "link-dir");
    StartServer({"--total-line"});

    std::unique_ptr<CFtpManagerDlg> manager = Open();
    ASSERT_TRUE(manager->m_ftp.IsConnected()) << ::testing::PrintToString(Log(*manager));
    EXPECT_EQ(manager->m_strCurrentFolder, "/");
    // The top folder gets no "..", the "total" line no row; links count as
    // folders; names keep their blanks, "%" and non-ASCII letters.
    EXPECT_EQ(Rows(*manager), (std::vector<std::string>{"A|[SUB-DIR]", "b dir|[SUB-DIR]", "link-dir|[SUB-DIR]",
                                                        "link-file|[SUB-DIR]", "100%41.txt|7", "two  blanks.txt|3",
                                                        "z.txt|5", "\xC3\xA4pfel.txt|1"}));
    // The first row is selected once a listing has come.
    EXPECT_EQ(manager->GetSelectedRow(), 0);

    // By size: folders stay first (links are as big as their target's
    // name, the two real folders alike); two clicks give the same order.
    std::vector<std::string> previous;
    for (int click = 0; click < 2; ++click)
    {
        // The event a click on the header of the size column would send, passed straight to the
        // list's handlers.
        wxListEvent event(wxEVT_LIST_COL_CLICK, CFtpManagerDlg::ID_FILES);
        event.m_col = 1;
        event.SetEventObject(manager->m_pFileList);
        manager->m_pFileList->GetEventHandler()->ProcessEvent(event);
        std::vector<std::string> rows = Rows(*manager);
        ASSERT_EQ(rows.size(), 8u);
        // A link's size is the length of its target's name: "A" gives 1 and "z.txt" gives 5, both
        // below the size of a real folder.
        EXPECT_EQ(std::vector<std::string>(rows.begin(), rows.begin() + 2),
                  (std::vector<std::string>{"link-dir|[SUB-DIR]", "link-file|[SUB-DIR]"}));
        // The two real folders compare as equal, so their order is not fixed; just these two rows
        // are sorted before the comparison.
        std::sort(rows.begin() + 2, rows.begin() + 4);
        EXPECT_EQ(rows, (std::vector<std::string>{"link-dir|[SUB-DIR]", "link-file|[SUB-DIR]", "A|[SUB-DIR]",
                                                  "b dir|[SUB-DIR]", "\xC3\xA4pfel.txt|1", "two  blanks.txt|3",
                                                  "z.txt|5", "100%41.txt|7"}));
        if (click == 1)
            EXPECT_EQ(Rows(*manager), previous);
        // Read afresh from the list, without the sorting done above, so the second click is
        // compared with the order really shown.
        previous = Rows(*manager);
    }
}

TEST_F(FtpManagerTest, CompareKeepsTheParentFirstAndFoldersBeforeFiles)
{
    // Builds one record; the date is that day of January 2020, which the cases with column 2
    // compare.
    auto record = [](const char* name, bool folder, long long size, int day) {
        CFtpItemData data;
        data.m_strName = name;
        data.m_bFolder = folder;
        data.m_nSize = size;
        data.m_date = wxDateTime(static_cast<wxDateTime::wxDateTime_t>(day), wxDateTime::Jan, 2020);
        return data;
    };
    const CFtpItemData up = record("..", true, 0, 1);
    const CFtpItemData folder = record("zeta", true, 0, 9);
    const CFtpItemData small = record("B.txt", false, 1, 5);
    const CFtpItemData big = record("a.txt", false, 9, 2);
    const CFtpItemData same = record("b.TXT", false, 1, 5);
    struct Case
    {
        const CFtpItemData* a;
        const CFtpItemData* b;
        long column;
        int sign;
    };
    // The parent comes first even against itself, and "zeta" comes before "B.txt" because it is a
    // folder. Names ignore case: "a.txt" sorts before "B.txt", although "B" has the lower code,
    // and "B.txt" equals "b.TXT". Column 1 compares sizes, 1 against 9, and column 2 days, 2
    // against 5. An unknown column such as 7 makes two files equal.
    const Case cases[] = {
        {&up, &up, 0, -1},         {&up, &folder, 2, -1},   {&folder, &up, 1, 1},
        {&folder, &small, 0, -1},  {&small, &folder, 1, 1}, {&big, &small, 0, -1},
        {&small, &same, 0, 0},     {&small, &big, 1, -1},   {&big, &small, 2, -1},
        {&small, &same, 2, 0},     {&small, &big, 7, 0},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.a->m_strName + " " + test.b->m_strName + " " + std::to_string(test.column));
        const int result = CompareFunctionHelper(test.a, test.b, test.column);
        // Reduces the result to -1, 0 or 1, because a comparison function promises just its sign.
        EXPECT_EQ((result > 0) - (result < 0), test.sign);
    }
}

TEST_F(FtpManagerTest, EntersFoldersAndGoesUpWithTheFolderLeftSelected)
{
    fsm::create_directories(m_root.Path() / "a" / "b");
    PutManagerFile(m_root.Path() / "a" / "file.txt", "1");
    fsm::create_directories(m_root.Path() / "c");
    StartServer();
    std::unique_ptr<CFtpManagerDlg> manager = Open();

    // Return in the list opens the selected row; other keys do not.
    Select(*manager, RowOf(*manager, "a"));
    // Space is tried first, while the top folder is still shown; after Return the list is that of
    // "/a".
    for (int key : {static_cast<int>(WXK_SPACE), static_cast<int>(WXK_RETURN)})
    {
        wxKeyEvent press(wxEVT_KEY_DOWN);
        press.m_keyCode = key;
        press.SetEventObject(manager->m_pFileList);
        manager->m_pFileList->GetEventHandler()->ProcessEvent(press);
        ASSERT_TRUE(WaitForListing(*manager));
        EXPECT_EQ(manager->m_strCurrentFolder, key == WXK_RETURN ? "/a" : "/");
    }
    // The server lists no "..": the manager adds it, first.
    EXPECT_EQ(Rows(*manager), (std::vector<std::string>{"..|[UP-DIR]", "b|[SUB-DIR]", "file.txt|1"}));
    manager->OpenRow(RowOf(*manager, "b"));
    ASSERT_TRUE(WaitForListing(*manager));
    EXPECT_EQ(manager->m_strCurrentFolder, "/a/b");
    // An empty folder still has its way up, so the list below the top is not left without rows.
    EXPECT_EQ(Rows(*manager), (std::vector<std::string>{"..|[UP-DIR]"}));

    // Row 0 is the added "..", so opening it goes to the parent.
    manager->OpenRow(0);
    ASSERT_TRUE(WaitForListing(*manager));
    EXPECT_EQ(manager->m_strCurrentFolder, "/a");
    // Going up selects the folder just left, first "b" in "/a" and then "a" in the top folder.
    EXPECT_EQ(manager->GetSelectedRow(), RowOf(*manager, "b"));
    manager->OpenRow(0);
    ASSERT_TRUE(WaitForListing(*manager));
    EXPECT_EQ(manager->m_strCurrentFolder, "/");
    EXPECT_EQ(manager->GetSelectedRow(), RowOf(*manager, "a"));

    // Paths the server takes are stored normalised; a refused one changes
    // nothing.
    EXPECT_TRUE(manager->ShowFolder("//a//b/"));
    ASSERT_TRUE(WaitForListing(*manager));
    EXPECT_EQ(manager->m_strCurrentFolder, "/a/b");
    // A refused change of folder returns false and starts no listing, so there is nothing to wait
    // for.
    EXPECT_FALSE(manager->ShowFolder("/missing"));
    EXPECT_EQ(manager->m_strCurrentFolder, "/a/b");
    // rfind with position 0 tests whether the line starts with the text; 550 is the FTP reply for
    // a request that was not carried out.
    EXPECT_EQ(Log(*manager).back().rfind("ERROR: 550", 0), 0u) << Log(*manager).back();

    manager->m_pFileList->SetItemState(0, 0, wxLIST_STATE_SELECTED);
    manager->ShowFolder("/a");
    ASSERT_TRUE(WaitForListing(*manager));
    manager->MakeHome();
    EXPECT_EQ(manager->m_strHomeFolder, "/a");
}

TEST_F(FtpManagerTest, DeletesFilesFoldersAndLinksThemselves)
{
    PutManagerFile(m_root.Path() / "target" / "keep.txt", "keep");
    fsm::create_directories(m_root.Path() / "empty");
    PutManagerFile(m_root.Path() / "gone.txt", "x");
    // A link to a folder is listed like a folder, yet it has to be deleted as a file. Removing it
    // as a folder would fail, and emptying it would destroy the target's contents.
    fsm::create_symlink("target", m_root.Path() / "link");
    StartServer();
    std::unique_ptr<CFtpManagerDlg> manager = Open();

    // Anything but Yes deletes nothing.
    Select(*manager, RowOf(*manager, "gone.txt"));
    // wxTEST_DIALOG runs the click and answers the dialog it opens; the test fails if the expected
    // dialog does not appear.
    wxTEST_DIALOG(ClickButton(manager.get(), CFtpManagerDlg::ID_DELETE), wxExpectModal<wxMessageDialog>(wxNO));
    EXPECT_TRUE(fsm::exists(m_root.Path() / "gone.txt"));
    wxTEST_DIALOG(ClickButton(manager.get(), CFtpManagerDlg::ID_DELETE), wxExpectModal<wxMessageDialog>(wxYES));
    EXPECT_FALSE(fsm::exists(m_root.Path() / "gone.txt"));
    EXPECT_TRUE(Logged(*manager, "Successfully removed: gone.txt"));
    // The row goes together with the file, without a new listing being waited for.
    EXPECT_EQ(RowOf(*manager, "gone.txt"), -1);

    // The link goes with DELE; the folder it points to stays whole.
    Select(*manager, RowOf(*manager, "link"));
    // Called directly and not through the button, so no question is expected and none is answered
    // here.
    manager->DeleteSelected();
    // is_symlink looks at the link itself, where exists would follow it to the folder that is
    // still there.
    EXPECT_FALSE(fsm::is_symlink(m_root.Path() / "link"));
    EXPECT_TRUE(fsm::exists(m_root.Path() / "target" / "keep.txt"));

    Select(*manager, RowOf(*manager, "empty"));
    manager->DeleteSelected();
    EXPECT_FALSE(fsm::exists(m_root.Path() / "empty"));
    EXPECT_TRUE(Logged(*manager, "Successfully removed directory: empty"));

    // A folder that is not empty is refused; its row stays.
    Select(*manager, RowOf(*manager, "target"));
    manager->DeleteSelected();
    EXPECT_TRUE(Logged(*manager, "Failed to remove: target"));
    EXPECT_NE(RowOf(*manager, "target"), -1);
    // Of the four entries just the refused folder is left, both on the server and in the list.
    EXPECT_EQ(Rows(*manager), (std::vector<std::string>{"target|[SUB-DIR]"}));
}

TEST_F(FtpManagerTest, NewFolderAppendsItsRowAndNoNameCarriesACommand)
{
    PutManagerFile(m_root.Path() / "z.txt", "z");
    StartServer();
    std::unique_ptr<CFtpManagerDlg> manager = Open();

    wxTEST_DIALOG(ClickButton(manager.get(), CFtpManagerDlg::ID_NEW_FOLDER),
                  ExpectDialog<wxTextEntryDialog>([](wxTextEntryDialog* prompt) {
                      // The two blanks must reach the server and the log unchanged.
                      prompt->SetValue("new  one");
                      return wxID_OK;
                  }));
    EXPECT_TRUE(fsm::is_directory(m_root.Path() / "new  one"));
    // The new row is put at the end and not sorted in: here the folder stands below a file.
    EXPECT_EQ(Rows(*manager), (std::vector<std::string>{"z.txt|1", "new  one|[SUB-DIR]"}));
    EXPECT_TRUE(Logged(*manager, "Successfully created directory: new  one"));

    manager->CreateFolder("new  one");
    // The folder exists by now, so the server refuses to make it again, and no second row is
    // added.
    EXPECT_TRUE(Logged(*manager, "Failed to create directory: new  one"));

    // A line break or NUL would end the command and start another one.
    const wxString crafted[] = {"x\r\nDELE z.txt", "x\nDELE z.txt", wxString("x\0DELE z.txt", 12)};
    // The last name is built with an explicit length of 12, one letter, the NUL and the ten
    // characters of the command, because without it the string would end at the NUL.
    for (const wxString& name : crafted)
    {
        manager->CreateFolder(name);
        EXPECT_EQ(Log(*manager).back().rfind("Failed to create directory: ", 0), 0u);
    }
    // The file named in the smuggled command is still there, so no DELE was carried out.
    EXPECT_TRUE(fsm::exists(m_root.Path() / "z.txt"));
    // The refusals must leave the control connection usable, not drop it.
    EXPECT_TRUE(manager->m_ftp.IsConnected());
    // Still "z.txt" and "new  one": a refused name adds no row.
    EXPECT_EQ(Rows(*manager).size(), 2u);
}

TEST_F(FtpManagerTest, TwoTransfersRunAtOnceAndOkWaitsForThem)
{
    StartServer({}, true);
    const std::string first(300000, 'a');
    PutManagerFile(m_local.Path() / "first.bin", first);
    PutManagerFile(m_local.Path() / "second.bin", "second");
    PutManagerFile(m_local.Path() / "empty.bin", "");
    std::unique_ptr<CFtpManagerDlg> manager = Open();
    ASSERT_TRUE(manager->m_ftp.IsConnected());

    // The gate is closed only after Open, since connecting and listing need a server that answers.
    PutManagerFile(m_gate, "");
    ASSERT_TRUE(manager->StartUpload(wxString::FromUTF8((m_local.Path() / "first.bin").string())));
    ASSERT_TRUE(manager->StartUpload(wxString::FromUTF8((m_local.Path() / "second.bin").string())));
    EXPECT_EQ(manager->m_nRunningTransfers, 2);

    // Gives both workers time to reach the held server. After their events are handled the count
    // must still be 2.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    wxTheApp->ProcessPendingEvents();
    // OK does nothing while they run.
    EXPECT_FALSE(manager->Validate());
    // Shown so that IsShown can tell whether OK closed the dialog.
    manager->Show();
    ClickButton(manager.get(), wxID_OK);
    EXPECT_TRUE(manager->IsShown());
    EXPECT_EQ(manager->m_nRunningTransfers, 2);

    // Removing the file opens the gate and lets both uploads finish.
    fsm::remove(m_gate);
    ASSERT_TRUE(WaitForTransfers(*manager));
    EXPECT_TRUE(manager->Validate());
    ClickButton(manager.get(), wxID_OK);
    EXPECT_FALSE(manager->IsShown());
    EXPECT_EQ(ReadFile(m_root.Path() / "first.bin"), first);
    EXPECT_EQ(ReadFile(m_root.Path() / "second.bin"), "second");
    EXPECT_TRUE(Logged(*manager, "Uploading 'first.bin' (100%)..."));
    EXPECT_TRUE(Logged(*manager, "Uploading 'second.bin' (100%)..."));
    EXPECT_TRUE(Logged(*manager, "Successfully uploaded: first.bin"));
    EXPECT_TRUE(Logged(*manager, "Successfully uploaded: second.bin"));
    EXPECT_NE(RowOf(*manager, "first.bin"), -1);
    // The row for an upload carries the size of the local file, 300000 bytes.
    EXPECT_EQ(manager->GetRowData(RowOf(*manager, "first.bin"))->m_nSize, 300000);

    // An empty file goes up at 100 percent; a name listed already (in any
    // case) adds no second row.
    ASSERT_TRUE(manager->StartUpload(wxString::FromUTF8((m_local.Path() / "empty.bin").string())));
    ASSERT_TRUE(WaitForTransfers(*manager));
    EXPECT_TRUE(Logged(*manager, "Uploading 'empty.bin' (100%)..."));
    EXPECT_TRUE(Logged(*manager, "Successfully uploaded: empty.bin"));
    EXPECT_TRUE(fsm::exists(m_root.Path() / "empty.bin"));
    // Differs from "first.bin" in case alone, so the manager must find the existing row for it.
    PutManagerFile(m_local.Path() / "FIRST.BIN", "x");
    ASSERT_TRUE(manager->StartUpload(wxString::FromUTF8((m_local.Path() / "FIRST.BIN").string())));
    ASSERT_TRUE(WaitForTransfers(*manager));
    // One row each for first.bin, second.bin and empty.bin.
    EXPECT_EQ(Rows(*manager).size(), 3u);
}

TEST_F(FtpManagerTest, DownloadsByteForByteAndChecksTheListedSize)
{
    // A fixed seed gives the same bytes in every run. Random data includes line breaks and NULs,
    // which a text transfer would alter.
    std::mt19937 random(7);
    std::string bytes(123457, '\0');
    for (char& byte : bytes)
        byte = static_cast<char>(random() & 0xff);
    // "%41" would reach the server as "A" if the name were un-escaped.
    PutManagerFile(m_root.Path() / "data%41.bin", bytes);
    // The file that would be fetched if "%41" were turned into "A"; its contents would give the
    // mistake away.
    PutManagerFile(m_root.Path() / "dataA.bin", "wrong file");
    PutManagerFile(m_root.Path() / "grows.bin", "1234");
    PutManagerFile(m_root.Path() / "shrinks.bin", "123456789");
    StartServer();
    std::unique_ptr<CFtpManagerDlg> manager = Open();

    const fsm::path local = m_local.Path() / "saved copy.bin";
    // Saved under another name than on the server. The messages in the log use the local name.
    ASSERT_TRUE(manager->StartDownload(RowOf(*manager, "data%41.bin"), wxString::FromUTF8(local.string())));
    ASSERT_TRUE(WaitForTransfers(*manager));
    EXPECT_EQ(ReadFile(local), bytes);
    EXPECT_TRUE(Logged(*manager, "Downloading 'saved copy.bin' (100%)..."));
    EXPECT_TRUE(Logged(*manager, "Successfully downloaded: saved copy.bin"));
    // A download never changes the list.
    EXPECT_EQ(Rows(*manager).size(), 4u);

    // A file that grew or shrank since it was listed is no success, and no
    // part of it is kept.
    PutManagerFile(m_root.Path() / "grows.bin", "123456789");
    // Changed after the listing, so the manager still expects 4 bytes for grows.bin and 9 for
    // shrinks.bin, while the server now sends 9 and 4.
    PutManagerFile(m_root.Path() / "shrinks.bin", "1234");
    for (const char* name : {"grows.bin", "shrinks.bin"})
    {
        SCOPED_TRACE(name);
        ASSERT_TRUE(manager->StartDownload(RowOf(*manager, name),
                                           wxString::FromUTF8((m_local.Path() / name).string())));
        ASSERT_TRUE(WaitForTransfers(*manager));
        EXPECT_TRUE(Logged(*manager, std::string("Failed to download: ") + name));
        EXPECT_FALSE(Logged(*manager, std::string("Successfully downloaded: ") + name));
    }
    // Comes from shrinks.bin, listed with 9 bytes and now holding 4.
    EXPECT_TRUE(Logged(*manager, "Received 4 of 9 bytes."));
    // Neither the target names nor any temporary name may remain from the two failed downloads.
    EXPECT_EQ(NamesIn(m_local.Path()), std::vector<std::string>{"saved copy.bin"});

    // A file gone meanwhile: the server's refusal is reported.
    fsm::remove(m_root.Path() / "dataA.bin");
    // The row is still there because the list was made before the file was removed; the refusal
    // comes when the transfer asks for it.
    ASSERT_TRUE(manager->StartDownload(RowOf(*manager, "dataA.bin"),
                                       wxString::FromUTF8((m_local.Path() / "a.bin").string())));
    ASSERT_TRUE(WaitForTransfers(*manager));
    EXPECT_TRUE(Logged(*manager, "Failed to download: a.bin"));
}

TEST_F(FtpManagerTest, ADownloadShorterThanItsListingFailsAndLeavesNoFile)
{
    // The listing says 9 bytes; the server sends the 4 the file holds.
    PutManagerFile(m_root.Path() / "short.bin", "1234");
    // A file of that name from before stays as it was.
    PutManagerFile(m_local.Path() / "kept.bin", "older");
    // The ASSERT inside StartLiar returns from that helper alone. This wrapper ends the test as
    // well, which would otherwise go on without a server.
    ASSERT_NO_FATAL_FAILURE(StartLiar({"--claim", "short.bin=9"}));
    std::unique_ptr<CFtpManagerDlg> manager = Open();
    EXPECT_EQ(Rows(*manager), std::vector<std::string>{"short.bin|9"});

    // The same short file is saved twice: once to a new name, once over a file that exists.
    for (const char* local : {"short.bin", "kept.bin"})
    {
        ASSERT_TRUE(manager->StartDownload(RowOf(*manager, "short.bin"),
                                           wxString::FromUTF8((m_local.Path() / local).string())));
        ASSERT_TRUE(WaitForTransfers(*manager));
        EXPECT_TRUE(Logged(*manager, std::string("Failed to download: ") + local));
    }
    EXPECT_TRUE(Logged(*manager, "Received 4 of 9 bytes."));
    EXPECT_FALSE(Logged(*manager, "Successfully downloaded: short.bin"));
    EXPECT_EQ(NamesIn(m_local.Path()), std::vector<std::string>{"kept.bin"});
    // The old contents survive, so an existing file may be replaced only once the download has
    // proved complete.
    EXPECT_EQ(ReadFile(m_local.Path() / "kept.bin"), "older");
}

TEST_F(FtpManagerTest, ADownloadStopsAtItsListedSizeWhateverTheServerSends)
{
    // Listed as 10 bytes, sent as 256 MiB.
    PutManagerFile(m_root.Path() / "flood.bin", "0123456789");
    // 268435456 is 256 times 1024 times 1024. The listing still shows the 10 bytes the file really
    // holds.
    ASSERT_NO_FATAL_FAILURE(StartLiar({"--flood", "flood.bin=268435456"}));
    std::unique_ptr<CFtpManagerDlg> manager = Open();
    ASSERT_TRUE(manager->StartDownload(RowOf(*manager, "flood.bin"),
                                       wxString::FromUTF8((m_local.Path() / "flood.bin").string())));
    ASSERT_TRUE(WaitForTransfers(*manager));
    EXPECT_TRUE(Logged(*manager, "Failed to download: flood.bin"));
    EXPECT_TRUE(Logged(*manager, "The server sent more than the listed 10 bytes."));
    // Not even the first 10 bytes are kept, although they match the listed size.
    EXPECT_TRUE(NamesIn(m_local.Path()).empty());
    // The progress never passes 100 percent.
    for (const std::string& line : Log(*manager))
    {
        int percent = 0;
        // sscanf returns 1 just for progress lines, so other messages are passed over.
        if (std::sscanf(line.c_str(), "Downloading 'flood.bin' (%d%%)", &percent) == 1)
            EXPECT_TRUE(percent >= 0 && percent <= 100) << line;
    }
    // The client hung up long before the end (what the sockets buffer is all
    // the server got rid of).
    const fsm::path served = m_work.Path() / "served-flood.bin";
    // The server writes this report when it closes the file, and gives it its name by a rename, so
    // once it exists it is complete.
    ASSERT_TRUE(PumpUntil([&served] { return fsm::exists(served); }, 10));
    // 64 MiB is a quarter of what was on offer. It leaves ample room for socket buffers and still
    // shows that the transfer was cut short.
    EXPECT_LT(std::stoll(ReadFile(served)), 64LL * 1024 * 1024);
}

TEST_F(FtpManagerTest, DownloadPercentagesAreExactAndCapped)
{
    const long long giB = 1024LL * 1024 * 1024;
    const struct
    {
        long long received;
        long long expected;
        int percent;
    } cases[] = {
        {0, 10, 0},
        {5, 10, 50},
        {10, 10, 100},
        {11, 10, 100},
        {giB, 10, 100},
        {9, 0, 100},
        {0, -1, 100},
        // 100 times these passes 32 bits.
        {3 * giB, 4 * giB, 75},
        {4 * giB - 1, 4 * giB, 99},
        {std::numeric_limits<long long>::max() - 1, std::numeric_limits<long long>::max(), 99},
        {std::numeric_limits<long long>::max() / 2, std::numeric_limits<long long>::max(), 49},
    };
    // Percentages are rounded down and held at 100: 5 of 10 gives 50, 11 of 10 gives 100, and one
    // byte short of 4 GiB gives 99. An expected size of 0 or below counts as done, which avoids a
    // division by zero. The last two cases would overflow even 64 bits if the count were simply
    // multiplied by 100.
    for (const auto& test : cases)
        EXPECT_EQ(wxDownloadThread::Percent(test.received, test.expected), test.percent)
            << test.received << " of " << test.expected;
}

TEST_F(FtpManagerTest, StopAndClosingEndADownloadAndRemoveItsPart)
{
    std::string bytes(1024 * 1024, 'b');
    PutManagerFile(m_root.Path() / "big.bin", bytes);
    const fsm::path release = m_work.Path() / "release";
    // By default the script sends the first 65536 bytes, then waits for the release file, for 20
    // seconds at most.
    ASSERT_NO_FATAL_FAILURE(StartLiar({"--stall", "big.bin", "--release", release.string()}));
    std::unique_ptr<CFtpManagerDlg> manager = Open();
    manager->Show();
    EXPECT_FALSE(manager->m_pStopButton->IsEnabled());

    // The server sends 64 KiB and then holds the rest back.
    const wxString local = wxString::FromUTF8((m_local.Path() / "big.bin").string());
    // Starts the download and returns when it is stuck at the held point. It is called inside
    // ASSERT_NO_FATAL_FAILURE, because its own ASSERTs leave just the lambda.
    auto startHeld = [&] {
        ASSERT_TRUE(manager->StartDownload(RowOf(*manager, "big.bin"), local));
        // 65536 of 1048576 bytes is 6.25 percent, shown as 6. Seeing this line means that data has
        // arrived and the worker is now waiting for more.
        ASSERT_TRUE(PumpUntil([&] { return Logged(*manager, "Downloading 'big.bin' (6%)..."); }, 20));
        // Emptied so that the later comparisons of the whole log see just what follows the stop.
        manager->m_pLogList->Clear();
        EXPECT_TRUE(manager->m_pStopButton->IsEnabled());
    };
    ASSERT_NO_FATAL_FAILURE(startHeld());
    ClickButton(manager.get(), CFtpManagerDlg::ID_STOP);
    // Five seconds is well under the server's 20, so a stop that waited for the server to send
    // again would fail here.
    ASSERT_TRUE(WaitForTransfers(*manager, 5));
    EXPECT_EQ(Log(*manager), std::vector<std::string>{"Download stopped: big.bin"});
    EXPECT_TRUE(NamesIn(m_local.Path()).empty());
    // With no transfer left there is nothing to stop.
    EXPECT_FALSE(manager->m_pStopButton->IsEnabled());

    // Closing stops it too, and the part is gone by the time the dialog is.
    ASSERT_NO_FATAL_FAILURE(startHeld());
    // True means that the close was not vetoed, although a download was running.
    EXPECT_TRUE(manager->Close());
    EXPECT_FALSE(manager->IsShown());
    // Checked before any more events are handled, so the part must be removed within Close itself
    // and not by a later report.
    EXPECT_TRUE(NamesIn(m_local.Path()).empty());
    // The worker's last report is still delivered afterwards, as the manager object lives on after
    // its window is closed.
    ASSERT_TRUE(WaitForTransfers(*manager, 5));
    EXPECT_EQ(Log(*manager), std::vector<std::string>{"Download stopped: big.bin"});

    // Unheld, the same download goes through.
    PutManagerFile(release, "");
    // The release file exists now, so the server does not wait. This also shows that two stopped
    // downloads leave the manager and the local name usable.
    ASSERT_TRUE(manager->StartDownload(RowOf(*manager, "big.bin"), local));
    ASSERT_TRUE(WaitForTransfers(*manager));
    EXPECT_TRUE(Logged(*manager, "Successfully downloaded: big.bin"));
    EXPECT_EQ(ReadFile(m_local.Path() / "big.bin"), bytes);
}

TEST_F(FtpManagerTest, ClosingEndsTheDialogWithoutOk)
{
    StartServer();
    std::unique_ptr<CFtpManagerDlg> manager = Open();
    manager->Show();
    // The opener takes the home folder back only after OK.
    bool okPressed = false;
    // Records whether closing passes through the OK button's event.
    manager->Bind(
        wxEVT_BUTTON,
        [&okPressed](wxCommandEvent& event) {
            okPressed = true;
            // Skip hands the event on to the dialog's own handler, so the extra binding does not
            // change what OK does.
            event.Skip();
        },
        wxID_OK);
    EXPECT_TRUE(manager->Close());
    EXPECT_FALSE(manager->IsShown());
    // Had closing counted as OK, the opener would take over a home folder the user did not
    // confirm.
    EXPECT_FALSE(okPressed);
}

TEST_F(FtpManagerTest, StopEndsAnUploadAndRemovesWhatReachedTheServer)
{
    StartServer({}, true);
    // 32 MiB is far more than the sockets buffer, so the upload cannot be finished when Stop is
    // pressed.
    PutManagerFile(m_local.Path() / "big.bin", std::string(32 * 1024 * 1024, 'u'));
    std::unique_ptr<CFtpManagerDlg> manager = Open();
    PutManagerFile(m_gate, "");
    ASSERT_TRUE(manager->StartUpload(wxString::FromUTF8((m_local.Path() / "big.bin").string())));
    // Waits until the server has created the file; an earlier stop would leave nothing to remove
    // and prove nothing.
    ASSERT_TRUE(PumpUntil([this] { return fsm::exists(m_root.Path() / "big.bin"); }, 10));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    ClickButton(manager.get(), CFtpManagerDlg::ID_STOP);
    // The held server takes the rest of what was sent, then hears of the
    // stop.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    // The server has to go on before it can notice the broken transfer and take the command that
    // deletes the part.
    fsm::remove(m_gate);
    ASSERT_TRUE(WaitForTransfers(*manager));
    EXPECT_TRUE(Logged(*manager, "Upload stopped: big.bin"));
    EXPECT_FALSE(Logged(*manager, "Successfully uploaded: big.bin"));
    // A stopped upload leaves neither a partial file on the server nor, as the next line checks, a
    // row in the list.
    EXPECT_FALSE(fsm::exists(m_root.Path() / "big.bin"));
    EXPECT_EQ(RowOf(*manager, "big.bin"), -1);
}

TEST_F(FtpManagerTest, ABigListingComesWhileTheWindowGoesOn)
{
    // The server pauses for a second half-way through the listing.
    const int count = 20000;
    ASSERT_NO_FATAL_FAILURE(StartLiar({"--many", std::to_string(count), "--pause", "1"}));
    // Opened without connecting, so that the timer is running before the listing starts.
    std::unique_ptr<CFtpManagerDlg> manager = Open("publisher", false);

    int ticksWhileListing = 0;
    wxTimer timer;
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        // Ticks outside the listing are not counted, so they cannot make up for a window that
        // stood still during it.
        if (manager->IsListing())
            ++ticksWhileListing;
    });
    timer.Start(50);
    manager->Connect();
    ASSERT_TRUE(WaitForListing(*manager));
    timer.Stop();

    // The pause of one second has room for about 20 ticks of 50 milliseconds. Asking for 5 leaves
    // slack for a slow machine, while a listing that blocked the event loop would give none.
    EXPECT_GE(ticksWhileListing, 5);
    // One row for each line sent, with no "..", as this is the top folder.
    ASSERT_EQ(manager->m_pFileList->GetItemCount(), count);
    EXPECT_EQ(manager->m_pFileList->GetItemText(0), "many0000000.txt");
    // The numbers are padded to seven digits, so sorting by name keeps them in numeric order. The
    // size of each file is its number, which ties the size column to the right row.
    EXPECT_EQ(manager->m_pFileList->GetItemText(count - 1), "many0019999.txt");
    EXPECT_EQ(manager->m_pFileList->GetItemText(count - 1, 1), "19999");
    EXPECT_EQ(manager->GetSelectedRow(), 0);
}

TEST_F(FtpManagerTest, TheSaveDialogIsOfferedOnlyAPlainListedName)
{
    PutManagerFile(m_root.Path() / "ok.txt", "ok");
    // The extra line names a file that does not exist; a server can put any text in a listing.
    ASSERT_NO_FATAL_FAILURE(
        StartLiar({"--line", "-rw-r--r--   1 owner    group           5 Jan 01  2020 ../../.profile"}));
    std::unique_ptr<CFtpManagerDlg> manager = Open();
    // The row keeps the name as it was listed; what matters is what the save dialog makes of it.
    ASSERT_NE(RowOf(*manager, "../../.profile"), -1) << ::testing::PrintToString(Rows(*manager));

    const struct
    {
        const char* listed;
        // The name the dialog should start with: empty when the listed name holds path parts,
        // otherwise the listed name itself.
        const char* offered;
    } cases[] = {{"../../.profile", ""}, {"ok.txt", "ok.txt"}};
    for (const auto& test : cases)
    {
        // This text stays if no dialog is opened, and the comparison below then fails with a
        // telling value.
        wxString offered = "(not asked)";
        wxTEST_DIALOG(manager->OpenRow(RowOf(*manager, test.listed)),
                      ExpectDialog<wxFileDialog>([&offered](wxFileDialog* dialog) {
                          offered = dialog->GetFilename();
                          // Cancelled after the name was read, so no transfer starts; the count at
                          // the end confirms it.
                          return wxID_CANCEL;
                      }));
        EXPECT_EQ(offered, test.offered) << test.listed;
    }
    EXPECT_EQ(manager->m_nRunningTransfers, 0);
}

TEST_F(FtpManagerTest, NoReportReachesADestroyedManager)
{
    StartServer({}, true);
    PutManagerFile(m_local.Path() / "held.bin", std::string(200000, 'h'));
    std::unique_ptr<CFtpManagerDlg> manager = Open();
    // Holds the upload, so the worker is still busy when the manager is destroyed.
    PutManagerFile(m_gate, "");
    ASSERT_TRUE(manager->StartUpload(wxString::FromUTF8((m_local.Path() / "held.bin").string())));
    // Lets the worker connect and begin before the manager goes.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    manager->m_nRunningTransfers = 0; // as a close that cannot be vetoed
    // Destroys the dialog while its worker still runs. The worker must not depend on anything the
    // manager owned.
    manager.reset();
    fsm::remove(m_gate);
    // The worker ends and posts into the cut link; nothing is delivered.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The file reaches its full size only after the worker, now on its own, has sent all 200000
    // bytes.
    while (fsm::file_size(m_root.Path() / "held.bin") < 200000 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // Time for the worker's closing report to be posted. Handling the queue afterwards would reach
    // freed memory if that report were still aimed at the dialog.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(fsm::file_size(m_root.Path() / "held.bin"), 200000u);
}

TEST_F(FtpManagerTest, ThePasswordIsNeverLogged)
{
    PutManagerFile(m_root.Path() / "f.txt", "f");
    StartServer();
    // Set up before the manager connects, so that messages from the login are captured too.
    LogCapture capture;
    std::unique_ptr<CFtpManagerDlg> manager = Open();
    ASSERT_TRUE(manager->m_ftp.IsConnected());
    manager->StartDownload(RowOf(*manager, "f.txt"), wxString::FromUTF8((m_local.Path() / "f.txt").string()));
    ASSERT_TRUE(WaitForTransfers(*manager));
    // A refused login is included because error messages are where login details most easily slip
    // out. 530 is the FTP reply for not being logged in.
    std::unique_ptr<CFtpManagerDlg> refused = Open("nobody");
    EXPECT_FALSE(refused->m_ftp.IsConnected());
    EXPECT_EQ(Log(*refused).back().rfind("FTP connection error: 530", 0), 0u) << Log(*refused).back();
    // A failed login leaves the buttons as they were.
    EXPECT_TRUE(refused->m_pButtons[0]->IsEnabled());
    // Button 0 is the one for connecting. It stays usable for another try, while a button that
    // needs a connection stays off.
    EXPECT_FALSE(refused->m_pButtons[1]->IsEnabled());

    // Both log lists are searched, the successful session's and the refused one's.
    for (const CFtpManagerDlg* dialog : {manager.get(), refused.get()})
        for (const std::string& line : Log(*dialog))
            EXPECT_EQ(line.find(ManagerPassword), std::string::npos) << line;
    // The toolkit's log is separate from the list in the dialog and has to be searched as well.
    for (const LogCapture::Entry& entry : capture.Entries())
        EXPECT_EQ(entry.text.utf8_string().find(ManagerPassword), std::string::npos) << entry.text;
}

// The mode of the file as it stands on disk, or 0 when it cannot be read, which matches none of
// the modes the tests expect.
mode_t ServedModeOf(const fsm::path& path)
{
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 ? (info.st_mode & 07777) : 0;
}

TEST_F(FtpManagerTest, ChangesPermissionsWithThreeDigits)
{
    PutManagerFile(m_root.Path() / "page.html", "p");
    ::chmod((m_root.Path() / "page.html").c_str(), 0644);
    StartServer();
    std::unique_ptr<CFtpManagerDlg> manager = Open();
    ASSERT_TRUE(manager->m_bPermissionsSupported);
    const long row = RowOf(*manager, "page.html");
    // Modes are kept with one hexadecimal digit for each octal one: 0x644 stands for octal 0644.
    // The digits look alike, but the values differ, 1604 against 420, so the two must not be
    // mixed.
    EXPECT_EQ(manager->GetRowData(row)->m_nPermissions, 0x644u);

    // Without owner bits the mode still goes as three digits.
    EXPECT_TRUE(manager->ChangePermissions(row, 0x055));
    // 0x055 was sent as the text "055", which the server reads as octal.
    EXPECT_EQ(ServedModeOf(m_root.Path() / "page.html"), 0055u);
    EXPECT_TRUE(Logged(*manager, "Sending SITE CHMOD 055 page.html..."));
    // The row takes the new bits once the server has accepted them, without listing the folder
    // again.
    EXPECT_EQ(manager->GetRowData(row)->m_nPermissions, 0x055u);

    // Through the dialog: boxes set from the row, OK sends them.
    Select(*manager, row);
    wxTEST_DIALOG(ClickButton(manager.get(), CFtpManagerDlg::ID_PERMISSIONS),
                  ExpectDialog<CFtpPermissionsDlg>([](CFtpPermissionsDlg* dialog) {
                      // The dialog shows the number without its leading zero, unlike the command,
                      // which is padded to three digits.
                      EXPECT_EQ(dialog->m_pPermissionsText->GetValue(), "55");
                      dialog->m_pPermissionsText->SetValue("751");
                      // The scripted answer ends the dialog without a click on OK, so the typed
                      // value has to be fetched from the controls here.
                      dialog->TransferDataFromWindow();
                      return wxID_OK;
                  }));
    EXPECT_EQ(ServedModeOf(m_root.Path() / "page.html"), 0751u);
    EXPECT_EQ(manager->GetRowData(row)->m_nPermissions, 0x751u);
    // The reply is logged as one line.
    EXPECT_EQ(Log(*manager).back().find('\n'), std::string::npos);

    // Cancel sends nothing.
    const size_t lines = Log(*manager).size();
    wxTEST_DIALOG(ClickButton(manager.get(), CFtpManagerDlg::ID_PERMISSIONS),
                  ExpectDialog<CFtpPermissionsDlg>([](CFtpPermissionsDlg*) { return wxID_CANCEL; }));
    EXPECT_EQ(Log(*manager).size(), lines);
    EXPECT_EQ(ServedModeOf(m_root.Path() / "page.html"), 0751u);
}

TEST_F(FtpManagerTest, ARefusedPermissionChangeKeepsTheRowsBits)
{
    PutManagerFile(m_root.Path() / "page.html", "p");
    ::chmod((m_root.Path() / "page.html").c_str(), 0644);
    StartServer();
    // This user can connect and list the folder, but the server refuses its change of mode.
    std::unique_ptr<CFtpManagerDlg> manager = Open("reader");
    const long row = RowOf(*manager, "page.html");
    EXPECT_FALSE(manager->ChangePermissions(row, 0x777));
    // The row must go on showing what the server really has, so a refused change may not be
    // entered in it.
    EXPECT_EQ(manager->GetRowData(row)->m_nPermissions, 0x644u);
    EXPECT_EQ(ServedModeOf(m_root.Path() / "page.html"), 0644u);
    // The server's reply follows the manager's own words in the message, so the user sees the
    // reason.
    EXPECT_EQ(Log(*manager).back().rfind("Failed to change permissions: 550", 0), 0u) << Log(*manager).back();
}

TEST_F(FtpManagerTest, AServerWithoutChmodGetsAMessageAndNoDialog)
{
    PutManagerFile(m_root.Path() / "page.html", "p");
    StartServer({"--no-chmod"});
    std::unique_ptr<CFtpManagerDlg> manager = Open();
    ASSERT_TRUE(manager->m_ftp.IsConnected());
    // Support is found out while connecting, before the user asks for the permissions dialog.
    EXPECT_FALSE(manager->m_bPermissionsSupported);
    Select(*manager, 0);
    // Just a message box is expected here; if the permissions dialog opened instead, the
    // expectation would fail.
    wxTEST_DIALOG(ClickButton(manager.get(), CFtpManagerDlg::ID_PERMISSIONS),
                  wxExpectModal<wxMessageDialog>(wxOK).Describe("no CHMOD"));
}

TEST_F(FtpManagerTest, DisconnectKeepsTheListAndTheButtonsFollow)
{
    PutManagerFile(m_root.Path() / "f.txt", "f");
    StartServer();
    std::unique_ptr<CFtpManagerDlg> manager = Open("publisher", false);
    EXPECT_TRUE(manager->m_pButtons[0]->IsEnabled());
    // Button 0 connects, and buttons 1 to 7 are off as long as there is no connection.
    for (int i = 1; i < 8; ++i)
        EXPECT_FALSE(manager->m_pButtons[i]->IsEnabled());
    ClickButton(manager.get(), CFtpManagerDlg::ID_CONNECT);
    ASSERT_TRUE(WaitForListing(*manager));
    // Connected, the states are reversed: connecting a second time is not offered, and the list
    // can be used.
    EXPECT_FALSE(manager->m_pButtons[0]->IsEnabled());
    EXPECT_TRUE(manager->m_pFileList->IsEnabled());
    ClickButton(manager.get(), CFtpManagerDlg::ID_DISCONNECT);
    EXPECT_FALSE(manager->m_ftp.IsConnected());
    EXPECT_TRUE(manager->m_pButtons[0]->IsEnabled());
    // The list is disabled but keeps its rows, so the user can still read them while nothing in it
    // can be opened.
    EXPECT_FALSE(manager->m_pFileList->IsEnabled());
    EXPECT_EQ(Rows(*manager), (std::vector<std::string>{"f.txt|1"}));
    EXPECT_TRUE(Logged(*manager, "Closing FTP connection..."));
}
} // namespace

