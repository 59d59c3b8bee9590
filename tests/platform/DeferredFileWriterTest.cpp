#include "platform/AtomicFileWriter.h"
#include "platform/DeferredFileWriter.h"

#include "support/LogCapture.h"
#include "support/ScratchEnvironment.h"

#include <gtest/gtest.h>
#include <wx/log.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace
{
// Bytes of every kind, of a size that varies with i (an empty file, small
// pages, one larger than the queue's bound of bytes).
std::string DeferredFileWriterBytes(int i)
{
    const size_t size = i == 0 ? 0 : i == 7 ? CDeferredFileWriter::MaxQueuedBytes + 12345 : 1000u * i + 17u;
    std::string bytes(size, '\0');
    for (size_t k = 0; k < size; ++k)
        bytes[k] = static_cast<char>((k * 31 + static_cast<size_t>(i)) & 0xFF);
    return bytes;
}

// The writer thread's files, written in a batch of the kind (-1: none).
std::unique_ptr<CAtomicFileWriter::SyncBatch> DeferredFileWriterBatch(int kind)
{
    if (kind < 0)
        return nullptr;
    return std::make_unique<CAtomicFileWriter::SyncBatch>(static_cast<CAtomicFileWriter::SyncBatch::Kind>(kind));
}
} // namespace

// Files given to the writer thread arrive whole, with the same bytes as
// those written at once, in every kind of batch and outside one; a file
// given twice ends with the last bytes, and a file written at once after
// one still waiting for the writer is not overtaken by it.
TEST(DeferredFileWriter, FilesArriveWholeAsWrittenAtOnceAndInOrder)
{
    const int kinds[] = {-1, CAtomicFileWriter::SyncBatch::Durable, CAtomicFileWriter::SyncBatch::WorkFiles};
    for (const int kind : kinds)
    {
        SCOPED_TRACE(kind);
        ScratchFolder root("orvelle-deferred");
        for (const char* name : {"later", "now", "later/sub", "now/sub"})
            fs::create_directory(root / name);
        const auto name = [](int i) { return std::string(i % 2 ? "sub/" : "") + "p" + std::to_string(i) + ".html"; };
        {
            std::unique_ptr<CAtomicFileWriter::SyncBatch> batch = DeferredFileWriterBatch(kind);
            for (int i = 0; i < 40; ++i)
            {
                const std::string bytes = DeferredFileWriterBytes(i);
                ASSERT_TRUE(CAtomicFileWriter::WriteFileLater(root.W("later/" + name(i)), bytes));
                ASSERT_TRUE(CAtomicFileWriter::WriteFile(root.W("now/" + name(i)), bytes.data(), bytes.size()));
            }
            // The same file twice: the last bytes stay.
            for (const char* text : {"first", "second", "last"})
                ASSERT_TRUE(CAtomicFileWriter::WriteFileLater(root.W("later/twice.html"), text));
            // Written at once after large files and one of its own name
            // that wait for the writer.
            for (int i = 0; i < 4; ++i)
                ASSERT_TRUE(CAtomicFileWriter::WriteFileLater(root.W("later/big" + std::to_string(i) + ".bin"),
                                                              std::string(2 * 1024 * 1024, 'b')));
            ASSERT_TRUE(CAtomicFileWriter::WriteFileLater(root.W("later/overtaken.html"), "waited"));
            ASSERT_TRUE(CAtomicFileWriter::WriteFile(root.W("later/overtaken.html"), "at once", 7));
            if (batch)
                EXPECT_TRUE(batch->Finish());
        }
        for (int i = 0; i < 40; ++i)
            EXPECT_EQ(ReadFile(root / "later" / name(i)), ReadFile(root / "now" / name(i)))
                << i;
        EXPECT_EQ(ReadFile(root / "later" / "sub" / "p3.html"), DeferredFileWriterBytes(3));
        EXPECT_EQ(ReadFile(root / "later" / "twice.html"), "last");
        EXPECT_EQ(ReadFile(root / "later" / "overtaken.html"), "at once");
        EXPECT_EQ(ReadFile(root / "later" / "big3.bin"), std::string(2 * 1024 * 1024, 'b'));
        // No temporary file is left.
        size_t count = 0;
        for (const auto& entry : fs::recursive_directory_iterator(root / "later"))
            count += entry.is_regular_file() ? 1 : 0;
        EXPECT_EQ(count, 40u + 1 + 4 + 1);
    }
}

// A file the writer thread cannot write (a folder stands in its place)
// fails the batch's Finish and is named in an error there; the others are
// written. Without Finish the batch's end still waits for the writer and
// names the file.
TEST(DeferredFileWriter, AFileTheWriterCannotWriteFailsTheBatchAndIsNamed)
{
    struct Case
    {
        const char* what;
        bool finish; // else the batch is only destroyed
        bool durable;
    };
    const Case cases[] = {
        {"a durable batch finished", true, true},
        {"a durable batch destroyed", false, true},
        {"a work batch finished", true, false},
        {"a work batch destroyed", false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ScratchFolder root("orvelle-deferred-fail");
        fs::create_directories(root / "site" / "page.html");
        LogCapture log;
        bool finished = true;
        {
            CAtomicFileWriter::SyncBatch batch(c.durable ? CAtomicFileWriter::SyncBatch::Durable
                                                         : CAtomicFileWriter::SyncBatch::WorkFiles);
            ASSERT_TRUE(CAtomicFileWriter::WriteFileLater(root.W("site/a.html"), "a"));
            EXPECT_TRUE(CAtomicFileWriter::WriteFileLater(root.W("site/page.html"), "page"));
            for (int i = 0; i < 100; ++i)
                ASSERT_TRUE(CAtomicFileWriter::WriteFileLater(root.W("site/b" + std::to_string(i) + ".html"), "b"));
            EXPECT_TRUE(log.Errors().empty());
            if (c.finish)
                finished = batch.Finish();
        }
        EXPECT_FALSE(c.finish && finished);
        EXPECT_EQ(log.Errors(), wxArrayString(1, wxString::Format("The file \"%s\" could not be written.",
                                                                  root.W("site/page.html"))));
        EXPECT_EQ(ReadFile(root / "site" / "a.html"), "a");
        for (int i = 0; i < 100; ++i)
            EXPECT_EQ(ReadFile(root / "site" / ("b" + std::to_string(i) + ".html")), "b") << i;
        EXPECT_TRUE(fs::is_directory(root / "site" / "page.html"));
    }
}

// A nested batch's files are written when it ends, its failures fail the
// outer batch, and each batch keeps its own kind's rule for a folder
// reached through a link: a batch that flushes refuses it, a batch of work
// files (and one inside it) writes there by the path.
TEST(DeferredFileWriter, NestedBatchesWaitForTheirFilesAndKeepTheirKind)
{
    for (const bool startedOutside : {true, false})
    {
        SCOPED_TRACE(startedOutside ? "writer started in the outer batch" : "writer started in the inner batch");
        ScratchFolder root("orvelle-deferred-nested");
        fs::create_directories(root / "site" / "taken.html");
        fs::create_directory(root / "real");
        fs::create_directory_symlink(root / "real", root / "linked");
        LogCapture log;
        CAtomicFileWriter::SyncBatch outer;
        if (startedOutside)
            ASSERT_TRUE(CAtomicFileWriter::WriteFileLater(root.W("site/outer.html"), "outer"));
        {
            CAtomicFileWriter::SyncBatch work(CAtomicFileWriter::SyncBatch::WorkFiles);
            ASSERT_TRUE(CAtomicFileWriter::WriteFileLater(root.W("linked/work.html"), "work"));
            {
                CAtomicFileWriter::SyncBatch inner;
                ASSERT_TRUE(CAtomicFileWriter::WriteFileLater(root.W("linked/inner.html"), "inner"));
                EXPECT_TRUE(CAtomicFileWriter::WriteFileLater(root.W("site/taken.html"), "taken"));
                EXPECT_TRUE(inner.Finish());
                EXPECT_EQ(ReadFile(root / "real" / "inner.html"), "inner");
            }
            for (int i = 0; i < 50; ++i)
                ASSERT_TRUE(
                    CAtomicFileWriter::WriteFileLater(root.W("site/w" + std::to_string(i) + ".html"), "w"));
            EXPECT_TRUE(work.Finish());
            for (int i = 0; i < 50; ++i)
                EXPECT_EQ(ReadFile(root / "site" / ("w" + std::to_string(i) + ".html")), "w");
        }
        EXPECT_EQ(ReadFile(root / "real" / "work.html"), "work");
        EXPECT_FALSE(CAtomicFileWriter::WriteFileLater(root.W("linked/outer.html"), "outer"));
        EXPECT_TRUE(log.Errors().empty());
        EXPECT_FALSE(outer.Finish());
        EXPECT_EQ(log.Errors(), wxArrayString(1, wxString::Format("The file \"%s\" could not be written.",
                                                                  root.W("site/taken.html"))));
        EXPECT_FALSE(fs::exists(root / "real" / "outer.html"));
        if (startedOutside)
            EXPECT_EQ(ReadFile(root / "site" / "outer.html"), "outer");
    }
}

// The queue never holds more files than its bound, nor more bytes (a file
// larger than that alone), and its files are written in the order given.
TEST(DeferredFileWriter, QueueStaysWithinItsBound)
{
    struct Case
    {
        const char* what;
        size_t maxFiles;
        size_t size;
        int files;
        size_t most;
    };
    const Case cases[] = {
        {"small files", 4, 10, 40, 4},
        {"files of three mebibytes", 32, 3 * 1024 * 1024, 8, 2},
        {"files larger than the bound of bytes", 32, CDeferredFileWriter::MaxQueuedBytes + 1, 4, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::vector<std::string> written;
        CDeferredFileWriter* self = nullptr;
        std::atomic<bool> started(false);
        CDeferredFileWriter writer(c.maxFiles, [&](const std::string& path, const std::string& bytes, int) {
            // The first file waits until the caller filled the queue.
            if (written.empty())
            {
                while (!started.load() || self->Queued() < c.most)
                    std::this_thread::yield();
            }
            written.push_back(path + ":" + std::to_string(bytes.size()));
            return true;
        });
        self = &writer;
        started = true;
        std::vector<std::string> expected;
        for (int i = 0; i < c.files; ++i)
        {
            const std::string path = "/f" + std::to_string(i);
            writer.Write(wxString(path), std::string(c.size, 'x'), 0644);
            expected.push_back(path + ":" + std::to_string(c.size));
        }
        EXPECT_TRUE(writer.Finish());
        EXPECT_EQ(writer.MostQueued(), c.most);
        EXPECT_EQ(written, expected);
    }
}
