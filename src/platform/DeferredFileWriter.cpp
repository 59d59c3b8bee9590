/*
 * Moves whole-file writes onto one background thread through a bounded queue. Push adds each
 * request, batch openings and closings included, under m_mutex; Run takes them out in order and
 * does the work with the mutex free. One condition variable carries both directions, work for the
 * writer and room or progress for callers, so it is signalled with notify_all. m_posted and m_done
 * count jobs, which is what Drain compares. After Finish nothing more may be queued, as no thread
 * is left to take it.
 */
#include "platform/DeferredFileWriter.h"

#include "platform/AtomicFileWriter.h"

#include <algorithm>
#include <memory>
#include <utility>

CDeferredFileWriter::CDeferredFileWriter(size_t maxFiles, Runner runner)
    : m_maxFiles(std::max<size_t>(1, maxFiles)), m_runner(std::move(runner))
{
    m_thread = std::thread([this] { Run(); });
}

CDeferredFileWriter::~CDeferredFileWriter()
{
    Finish();
}

void CDeferredFileWriter::OpenBatch(bool work)
{
    Push(Job{work ? Step::OpenWork : Step::Open, wxString(), std::string(), 0, nullptr});
}

void CDeferredFileWriter::CloseBatch()
{
    Push(Job{Step::Close, wxString(), std::string(), 0, nullptr});
}

void CDeferredFileWriter::Write(const wxString& path, std::string bytes, int mode,
                                const std::shared_ptr<const int>& folder)
{
    Push(Job{Step::Write, path, std::move(bytes), mode, folder});
}

void CDeferredFileWriter::Push(Job job)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    const size_t size = job.Bytes.size();
    // An empty queue takes a job of any size, or one above the limit would wait forever. With 6
    // MiB queued, a 3 MiB file waits: 9 is more than 8.
    const auto room = [&] {
        return m_queue.empty() || (m_queue.size() < m_maxFiles && m_queuedBytes + size <= MaxQueuedBytes);
    };
    if (!room())
    {
        // The writer may still sleep on jobs too few to wake it, say one 3 MiB file before one of
        // 6 MiB; without this both sides would wait.
        m_changed.notify_all();
        m_changed.wait(lock, room);
    }
    m_queuedBytes += size;
    m_queue.push_back(std::move(job));
    m_mostQueued = std::max(m_mostQueued, m_queue.size());
    ++m_posted;
    // The writer is woken for a few files at a time: each wake costs the
    // caller a system call. Whoever waits for the writer wakes it first.
    const bool wake = m_queue.size() >= WakeFiles || m_queue.size() >= m_maxFiles
        || m_queuedBytes >= MaxQueuedBytes / 2;
    lock.unlock();
    if (wake)
        m_changed.notify_all();
}

void CDeferredFileWriter::Drain()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // Fixed now, so jobs queued later do not lengthen the wait.
    const unsigned long long posted = m_posted;
    if (m_done >= posted)
        return;
    m_changed.notify_all();
    m_changed.wait(lock, [&] { return m_done >= posted; });
}

bool CDeferredFileWriter::Finish(std::vector<wxString>* failed)
{
    if (!m_finished)
    {
        m_finished = true;
        {
            // Set under the mutex, or the writer could test it, miss the notification and then
            // sleep for good.
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stopping = true;
        }
        m_changed.notify_all();
        m_thread.join();
    }
    if (failed)
        *failed = m_failed;
    return m_failed.empty() && !m_flushFailed;
}

size_t CDeferredFileWriter::MostQueued() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_mostQueued;
}

// The job in the writer's hands is already out of the queue, so 0 does not mean all is done; Drain
// tells that.
size_t CDeferredFileWriter::Queued() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_queue.size();
}

void CDeferredFileWriter::Run()
{
    // The batches mirroring the caller's, innermost last; each is made,
    // used and finished on this thread.
    std::vector<std::unique_ptr<CAtomicFileWriter::SyncBatch>> batches;
    auto close = [&] {
        if (!batches.back()->Finish())
            m_flushFailed = true;
        batches.pop_back();
    };
    for (;;)
    {
        Job job;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_changed.wait(lock, [&] { return !m_queue.empty() || m_stopping; });
            // Stopping counts only once the queue is empty, so jobs already queued are still done.
            if (m_queue.empty())
                break;
            job = std::move(m_queue.front());
            m_queue.pop_front();
            m_queuedBytes -= job.Bytes.size();
        }
        // Room in the queue for the caller.
        m_changed.notify_all();
        switch (job.What)
        {
        case Step::Open:
        case Step::OpenWork:
            batches.push_back(std::make_unique<CAtomicFileWriter::SyncBatch>(
                job.What == Step::OpenWork ? CAtomicFileWriter::SyncBatch::WorkFiles
                                           : CAtomicFileWriter::SyncBatch::Durable));
            break;
        case Step::Close:
            if (!batches.empty())
                close();
            break;
        case Step::Write:
        {
            bool written;
            if (m_runner)
                written = m_runner(std::string(job.Path.fn_str()), job.Bytes, job.Mode);
            else
            {
                CAtomicFileWriter writer(job.Path, job.Mode, job.Folder);
                written = writer.Write(job.Bytes.data(), job.Bytes.size()) && writer.Commit();
            }
            if (!written)
                m_failed.push_back(job.Path);
            break;
        }
        }
        // The bytes are let go before the caller learns they are done.
        job.Bytes = std::string();
        job.Folder.reset();
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // Counts failed writes and batch steps too, to match m_posted; one job left out would
            // keep Drain waiting forever.
            ++m_done;
        }
        m_changed.notify_all();
    }
    // Batches the caller left open are finished here, innermost first.
    while (!batches.empty())
        close();
}
