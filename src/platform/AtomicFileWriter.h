#pragma once

#include <wx/mstream.h>
#include <wx/stream.h>
#include <wx/string.h>

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

class CDeferredFileWriter;

// Writes a file through a temporary file in the same folder that replaces
// the target only when the whole write succeeded, so a failed or
// interrupted write never leaves a half-written file under the target name.
// Every file the program saves goes through it.
class CAtomicFileWriter
{
public:
    // Opens a new temporary file beside path; mode is the permission a new
    // file is created with, before the process mask. A replaced file keeps
    // its permissions, narrowed to mode.
    explicit CAtomicFileWriter(const wxString& path, int mode = 0666);
    // Discards the temporary file unless Commit succeeded.
    ~CAtomicFileWriter();

    CAtomicFileWriter(const CAtomicFileWriter&) = delete;
    CAtomicFileWriter& operator=(const CAtomicFileWriter&) = delete;

    bool IsOpen() const { return m_fd >= 0; }

    // Appends bytes; false (and the writer is discarded) on a write error.
    bool Write(const void* data, size_t size);

    // A stream over the temporary file, for writers that take a stream.
    wxOutputStream& GetStream();

    // Flushes the data to disk and renames the temporary file over the
    // target. False when anything failed; the target is then untouched and
    // the temporary file gone.
    bool Commit();

    // Removes the temporary file; the target is untouched.
    void Discard();

    // The file a write through path should replace so that a symbolic link
    // there stays a link: the end of the chain of links starting at path
    // (it may not exist yet), or path itself when it is no link. Empty for a
    // chain that loops or is too long, or a link that cannot be read.
    static wxString LinkTarget(const wxString& path);

    // Many files written in one go (a generated site): while a batch lives
    // on a thread, that thread's commits still replace their targets only
    // after a complete write, but leave the flush to disk to the batch;
    // Finish flushes the files written and the folders they were renamed
    // in, nothing else. Batches nest; the outer one flushes. A batch of work
    // files (a folder generated to be copied or uploaded and then removed)
    // flushes nothing: its files still replace their targets only whole,
    // and so do those of batches inside it.
    // A batch reaches the folder of an absolute path one name at a time
    // from the root, or from a folder it holds above it, and never through
    // a symbolic link: in a batch that flushes a link standing in a folder's
    // place fails the write; a batch of work files writes into such a
    // folder by its path, as outside a batch. Once it holds a folder, the
    // files written there go into it. It keeps a bounded number of folders
    // open; when it needs another, it flushes the files written so far and
    // the folders used least recently, and lets them go.
    // Files given to WriteFileLater are written by a writer thread of the
    // outermost batch, in the order given, into the folder the batch holds
    // for them; its Finish waits for them, names each that failed in an
    // error and then answers false. A nested batch's Finish waits for them
    // too. A file written on the batch's thread to a path still waiting
    // there waits for it first.
    class SyncBatch
    {
    public:
        enum Kind
        {
            Durable,
            WorkFiles
        };
        explicit SyncBatch(Kind kind = Durable);
        // Finishes the batch when Finish was not called.
        ~SyncBatch();
        SyncBatch(const SyncBatch&) = delete;
        SyncBatch& operator=(const SyncBatch&) = delete;
        // True when every file written in the batch and its rename are on
        // disk (a nested batch answers true and leaves the flush and the
        // report of the files written later to the outer one).
        bool Finish();
        // True when the batch open on this thread holds the folder: the
        // files written there in the batch go into the folder it opened,
        // whatever stands at that path now.
        static bool HoldsFolder(const wxString& folder);

    private:
        friend class CAtomicFileWriter;
        // A folder's descriptor, shared by the batch and the writers in it;
        // closed when the last of them lets it go.
        using SharedFd = std::shared_ptr<const int>;
        struct File
        {
            int Fd;
            bool Journalled; // on disk with its folder's flush
        };
        struct Folder
        {
            std::string Path;
            SharedFd Fd;
            bool Ext4; // its journal commits in order
            bool RenamedIn; // a file was renamed in it: flushed at the end
            unsigned long Used; // when the batch last used it
        };
        // Takes over the descriptor of a file written and remembers the
        // folder it was renamed in (folderFd: the writer's descriptor of it,
        // or none); started tells whether its data is already on the way to
        // disk.
        void Note(int fd, const std::string& folder, const SharedFd& folderFd, bool started);
        void NoteFile(const File& file);
        Folder* FindFolder(const std::string& path);
        // The folder, opened when it is new to the batch (from the writer's
        // descriptor when one is given, else by the walk described above);
        // null when it cannot be opened.
        Folder* OpenFolder(const std::string& path, const SharedFd& folderFd = SharedFd());
        // The same for a folder a file was renamed in; one that cannot be
        // opened fails the batch.
        const Folder* NoteFolder(const std::string& path, const SharedFd& folderFd);
        void TakeFolder(const Folder& folder);
        // Keeps a new folder within the bound of open folders.
        void AddFolder(const Folder& folder);
        // Flushes the files written so far, then flushes the folders used
        // least recently and closes them.
        void ReleaseFolders();
        // Waits for the kept files' data and closes them.
        void FlushFiles();
        // The batch this one is nested in at last.
        SyncBatch* Outermost();
        // Waits for the files of the outermost batch's writer thread.
        void DrainWriter();
        SyncBatch* m_outer;
        bool m_workKind; // made as a batch of work files
        bool m_work; // nothing to flush: a work batch or one inside it
        bool m_mirrored; // the writer thread has a batch standing for this one
        // The outermost batch's writer thread, once a file was given to it,
        // and the paths given to it since it last caught up.
        std::unique_ptr<CDeferredFileWriter> m_writer;
        std::unordered_set<std::string> m_deferred;
        bool m_finished;
        bool m_failed; // a flush failed
        unsigned long m_uses; // counts the uses of folders
        std::vector<File> m_fds; // files written and not yet flushed
        std::vector<Folder> m_folders; // folders in use, each once, kept open
        std::vector<std::string> m_unreached; // folders a work batch writes into by path
    };

    // The whole job for bytes in memory.
    static bool WriteFile(const wxString& path, const void* data, size_t size, int mode = 0666);
    // The same for everything written so far into a memory stream.
    static bool WriteFile(const wxString& path, const wxMemoryOutputStream& bytes, int mode = 0666);
    // The same for a copy of the file at source, as large as it was when
    // opened; false when it cannot be read whole (also when it was cut short
    // while copied). size, when given, gets that size once source is open.
    static bool CopyFile(const wxString& source, const wxString& path, int mode = 0666,
                         unsigned long long* size = nullptr);
    // A symbolic link at path to the file at source (made absolute), put in
    // place of whatever stands at path; false when no link can be made there.
    static bool LinkFile(const wxString& source, const wxString& path);
    // The same for bytes taken over; inside a batch they are written by the
    // batch's writer thread while the caller goes on, and a failure is told
    // by the batch's Finish (here false only when the batch cannot reach
    // the folder). Outside a batch the same as WriteFile.
    static bool WriteFileLater(const wxString& path, std::string bytes, int mode = 0666);

private:
    class Stream;
    friend class CDeferredFileWriter;

    // A writer into folder, a folder of the path the batch of the calling
    // thread holds (none: found as by the constructor above).
    CAtomicFileWriter(const wxString& path, int mode, const std::shared_ptr<const int>& folder);
    // The folder of the absolute path the batch open on this thread holds
    // (null: written by the path); false when the batch cannot reach it.
    static bool BatchFolder(const std::string& path, size_t nameAt, std::shared_ptr<const int>& folder);

    std::string m_path; // as the system spells it
    std::string m_tempPath;
    size_t m_nameAt; // where the name starts in both paths
    // Inside a batch the temporary file is made, looked at and renamed
    // relative to the folder the batch opened (where it could open one):
    // once the batch has a folder open, its files go there, also when a
    // link takes the folder's place.
    // The writer shares the batch's descriptor, so that it commits into that
    // folder also after the batch let the folder go or ended.
    SyncBatch::SharedFd m_folder;
    int m_fd;
    int m_mode;
    std::unique_ptr<Stream> m_stream;
};
