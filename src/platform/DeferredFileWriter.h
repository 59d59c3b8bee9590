#pragma once

#include <wx/string.h>

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// The writer thread of a batch of CAtomicFileWriter: files handed to it are
// written one after another, in the order given, by the same whole-file path
// as on the calling thread, inside batches of its own that mirror the
// calling thread's (each nested batch opened and finished in the same order
// and of the same kind), so that every folder, link and flush rule holds as
// there. The queue is bounded: a caller that fills it waits for the writer.
class CDeferredFileWriter
{
public:
    // Writes one file; true when it was written.
    using Runner = std::function<bool(const std::string& path, const std::string& bytes, int mode)>;

    // Files and bytes the queue holds at most; a single larger file is let
    // in when the queue is empty.
    static constexpr size_t MaxQueuedFiles = 32;
    static constexpr size_t MaxQueuedBytes = 8 * 1024 * 1024;
    // Files queued before the writer is woken for them.
    static constexpr size_t WakeFiles = 4;

    // Starts the thread. runner replaces the whole-file write (for tests).
    explicit CDeferredFileWriter(size_t maxFiles = MaxQueuedFiles, Runner runner = Runner());
    // Finishes when Finish was not called.
    ~CDeferredFileWriter();
    CDeferredFileWriter(const CDeferredFileWriter&) = delete;
    CDeferredFileWriter& operator=(const CDeferredFileWriter&) = delete;

    // Opens a batch of the kind (true: work files) inside those open on the
    // writer thread; CloseBatch finishes the innermost.
    void OpenBatch(bool work);
    void CloseBatch();
    // Queues the file's bytes (taken over), waiting while the queue is full;
    // folder: the folder the caller's batch holds for it, if any.
    void Write(const wxString& path, std::string bytes, int mode,
               const std::shared_ptr<const int>& folder = std::shared_ptr<const int>());
    // Waits until everything queued so far is done.
    void Drain();
    // Drains, finishes the writer's batches and ends the thread. False when
    // a file could not be written or a batch's flush failed; failed lists
    // the files that could not be written, in the order given.
    bool Finish(std::vector<wxString>* failed = nullptr);

    // The most files the queue held at once (for tests).
    size_t MostQueued() const;
    // The files queued now.
    size_t Queued() const;

private:
    enum class Step
    {
        Open,
        OpenWork,
        Close,
        Write
    };
    struct Job
    {
        Step What;
        wxString Path;
        std::string Bytes;
        int Mode;
        std::shared_ptr<const int> Folder;
    };

    void Push(Job job);
    void Run();

    const size_t m_maxFiles;
    Runner m_runner;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Job> m_queue;
    size_t m_queuedBytes = 0;
    size_t m_mostQueued = 0;
    unsigned long long m_posted = 0; // jobs queued so far
    unsigned long long m_done = 0; // jobs the writer completed
    bool m_stopping = false;
    bool m_finished = false;
    // Written by the writer thread only, read after it ended.
    std::vector<wxString> m_failed;
    bool m_flushFailed = false;
    std::thread m_thread;
};
