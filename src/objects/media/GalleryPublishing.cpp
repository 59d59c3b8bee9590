/*
 * Makes the scaled pictures of a gallery, as files or in memory, and hands out file names that do
 * not clash. Run spreads the jobs over threads with a shared counter, and RunJob decodes one
 * source and scales it once for each output. A thread writes only into the job it has claimed, so
 * the jobs need no lock; failures are kept as text and logged by ReportFailures on the calling
 * thread. NameTable stands apart from this path and has no lock, so calls to one table must not
 * overlap.
 */
#include "objects/media/GalleryPublishing.h"

#include "foundation/PictureHeader.h"
#include "foundation/PictureWriter.h"
#include "foundation/SafePath.h"
#include "foundation/ShadowBlur.h"
#include "imaging/JpegScaledDecoder.h"
#include "platform/AtomicFileWriter.h"
#include "platform/ProcessorCount.h"

#include <wx/filefn.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/wfstream.h>

#include <algorithm>
#include <atomic>
#include <thread>

// Tries the plain name, then numbered ones, until one is free or already belongs to this source.
// Entries are not removed, so asking again for the same source walks the same way and ends at the
// same name. If source A has "photo.jpg", source B asking for "Photo.JPG" meets the same
// lower-case key and goes on to number 1.
wxString CGalleryPublishing::NameTable::Take(const wxString& folder, const wxString& name, const wxString& source)
{
    wxString candidate = name;
    for (int number = 1;; ++number)
    {
        const wxString key = (folder + "/" + candidate).Lower();
        const auto found = m_owners.find(key);
        if (found == m_owners.end())
        {
            m_owners[key] = source;
            return candidate;
        }
        if (found->second == source)
            return candidate;
        // Built from the name asked for, not from the last candidate, so numbers do not pile up.
        candidate = NumberedFileName(name, number);
    }
}

wxSize CGalleryPublishing::FitInBox(const wxSize& picture, int boxWidth, int boxHeight)
{
    // Without a usable size there is no proportion to keep, and a zero height would be a division
    // by zero; the whole box is taken.
    if (picture.x <= 0 || picture.y <= 0)
        return wxSize(std::max(1, boxWidth), std::max(1, boxHeight));
    const float aspect = static_cast<float>(picture.x) / static_cast<float>(picture.y);
    int width = boxWidth;
    int height = boxHeight;
    // A 400 x 200 picture in a 100 x 100 box has aspect 2 and becomes 100 x 50; a 200 x 400 one
    // has aspect 0.5 and becomes 50 x 100.
    if (aspect > 1.0f)
        height = static_cast<int>(static_cast<float>(boxWidth) / aspect);
    else
        width = static_cast<int>(static_cast<float>(boxHeight) * aspect);
    // The box may be narrower than the rule's side: the picture stays inside.
    if (width > boxWidth)
    {
        // A square picture in a 50 x 80 box first gets 80 x 80, then 50 x 50 here.
        width = boxWidth;
        height = static_cast<int>(static_cast<float>(boxWidth) / aspect);
    }
    // A 200 x 100 picture in a 100 x 30 box first gets 100 x 50, then 60 x 30 here.
    if (height > boxHeight)
    {
        height = boxHeight;
        width = static_cast<int>(static_cast<float>(boxHeight) * aspect);
    }
    return wxSize(std::max(1, width), std::max(1, height));
}

wxSize CGalleryPublishing::OutputSize(const Output& output, const wxSize& picture)
{
    return output.fitInBox ? FitInBox(picture, output.width, output.height) : wxSize(output.width, output.height);
}

void CGalleryPublishing::RunJob(Job& job)
{
    wxImage picture;
    wxSize original;
    {
        // Covers reading and decoding only; the job's own failure text takes the place of the
        // library's messages.
        wxLogNull quiet;
        if (!wxFileExists(job.source))
        {
            job.failure = wxString::Format(_("The picture \"%s\" does not exist."), job.source);
            return;
        }
        // A photograph wanted only much smaller is decoded already reduced.
        const auto largest = [&job](const wxSize& size) {
            // Width and height are raised separately: outputs of 100 x 50 and 40 x 80 need 100 x
            // 80, so neither has to be enlarged from a smaller decode.
            wxSize needed(1, 1);
            for (const Output& output : job.outputs)
            {
                const wxSize made = OutputSize(output, size);
                needed.x = std::max(needed.x, made.x);
                needed.y = std::max(needed.y, made.y);
            }
            return needed;
        };
        const CJpegScaledDecoder::Result reduced = CJpegScaledDecoder::Decode(job.source, largest, picture, original);
        if (reduced == CJpegScaledDecoder::Result::TooLarge)
        {
            job.failure = TooLargePictureText(job.source);
            return;
        }
        // Any result but Decoded and TooLarge falls back to the general loader, which also takes
        // other formats.
        if (reduced != CJpegScaledDecoder::Result::Decoded)
        {
            wxFFileInputStream stream(job.source);
            bool refused = false;
            if (!stream.IsOk() || !LoadBoundedPicture(picture, stream, wxBITMAP_TYPE_ANY, 0, &refused))
            {
                job.failure = refused                       ? TooLargePictureText(job.source)
                              : IsDamagedPicture(job.source) ? DamagedPictureNotPublishedText(job.source)
                                                             : wxString::Format(_("The picture \"%s\" could not be read."),
                                                                                job.source);
                return;
            }
            original = picture.GetSize();
        }
    }
    for (Output& output : job.outputs)
    {
        // Fitted from the original size, not from the perhaps reduced picture, so the decoder's
        // reduction does not affect the proportions.
        const wxSize size = OutputSize(output, original);
        if (!IsPaintableSize(size.x, size.y))
            continue;
        // At equal size the pixels are copied without resampling, and a kept output does not share
        // its data with the source picture.
        wxImage scaled = size == picture.GetSize() ? picture.Copy() : picture.Scale(size.x, size.y, output.quality);
        if (!scaled.IsOk())
            continue;
        if (output.type == wxBITMAP_TYPE_INVALID)
        {
            output.scaled = scaled;
            output.written = true;
        }
        else
            output.written = CPictureWriter::WriteFile(output.target, scaled, output.type);
        // The first failure stays; later outputs are still tried.
        if (!output.written && job.failure.empty())
            job.failure = wxString::Format(_("The file \"%s\" could not be written."), output.target);
    }
}

void CGalleryPublishing::ReportFailures(const std::vector<Job>& jobs)
{
    for (const Job& job : jobs)
        if (!job.failure.empty())
            wxLogError("%s", job.failure);
}

void CGalleryPublishing::Run(std::vector<Job>& jobs)
{
    // Never more threads than jobs: 8 processors and 3 jobs give 3. An empty list gives 0 and ends
    // in the plain loop below, which then does nothing.
    const size_t threads = std::min<size_t>(static_cast<size_t>(std::max(1, CProcessorCount::Usable())), jobs.size());
    if (threads <= 1)
    {
        for (Job& job : jobs)
            RunJob(job);
        ReportFailures(jobs);
        return;
    }
    std::atomic<size_t> next(0);
    std::atomic<bool> flushed(true);
    auto work = [&jobs, &next, &flushed]() {
        // Each file is still replaced only when whole; the flush to disk
        // waits for the thread's last file.
        CAtomicFileWriter::SyncBatch batch;
        // The atomic increment gives each index to one thread. With 3 jobs and 2 threads, 0, 1 and
        // 2 are run, and 3 and 4 end the two loops.
        for (size_t i = next++; i < jobs.size(); i = next++)
            RunJob(jobs[i]);
        // The flag only ever goes from true to false, so the order in which threads finish does
        // not matter.
        if (!batch.Finish())
            flushed = false;
    };
    std::vector<std::thread> pool;
    for (size_t i = 0; i < threads; ++i)
        pool.emplace_back(work);
    // The threads use the local counter, the flag and the jobs by reference, so all must have
    // ended before the results are read or this method returns.
    for (std::thread& thread : pool)
        thread.join();
    ReportFailures(jobs);
    if (!flushed)
        wxLogError(_("The generated files could not all be written to disk."));
}
