#pragma once

#include "document/UndoSnapshot.h"

#include <wx/defs.h>

#include <cstdint>
#include <memory>
#include <vector>

class CZelvanDoc;
class wxMemoryInputStream;
class wxMemoryOutputStream;
class wxSerialize;

// Snapshot undo: after every completed edit the owner writes its whole record
// through the archive into memory; undo and redo reload an earlier or later
// snapshot in place. The owner supplies Serialize and DeleteContents.
//
// The record is written into a scratch buffer kept between checkpoints; a
// snapshot keeps only the segments of it that differ from the newest one and
// shares the rest with it, and the places the owner marked in it (MarkPart).
//
// Serialize, when reading, must replace the owner's whole state or, when the
// record cannot be read whole, leave it exactly as it was and return false.
// While it reads a snapshot (SnapshotBeingRead), it may keep the parts of its
// state whose marked bytes the snapshot holds unchanged.
class CUndo
{
public:
    using CSnapshotList = std::vector<std::unique_ptr<CUndoSnapshot>>;

    CUndo();
    CUndo(const CUndo&) = delete;
    CUndo& operator=(const CUndo&) = delete;

    virtual bool Serialize(wxSerialize& archive) = 0;
    virtual void DeleteContents() = 0;
    // Takes a snapshot of the current state unless suspended; a new snapshot
    // clears the redo list.
    virtual void CheckPoint();
    // Takes the first snapshot when the history is empty (a page shown for
    // the first time), so that the first edit can be undone; false when a
    // history exists already or the snapshot could not be written.
    bool StartHistory();

    // Writes the owner's record into the stream (archive version 1, empty
    // header); false, leaving nothing usable, without a document or when the
    // record could not be written.
    bool Store(wxMemoryOutputStream* stream);
    // Whether the owner is exactly in the state of the newest snapshot (a
    // checkpoint now would add a step that undoes nothing); when it is, the
    // owner's state is that snapshot's.
    bool IsAtNewestSnapshot();
    // Reads the owner back from a snapshot; false, with the owner unchanged,
    // without a document or when the snapshot cannot be read whole.
    bool Load(const CUndoSnapshot* snapshot);

    // The editor's undo: moves the current snapshot to the redo list and
    // reloads the one before it. False (nothing moved) at the first state or
    // when that snapshot cannot be read.
    bool Undo();
    // The editor's redo: moves the most recently undone snapshot back and
    // reloads it. False when there is nothing to redo or it cannot be read.
    bool Redo();

    // --- Saved state ---------------------------------------------------------
    // The owner's states are numbered, each number never used for another
    // state: a checkpoint moves to the number of its snapshot (the first
    // snapshot of a history keeps the number the owner had), an undo or redo
    // to the number of the snapshot it reloads, and a change no snapshot
    // holds to a new number.

    // The owner reports that it changed, as the editor does after each edit
    // and after each undo and redo. The report right after an undo or redo is
    // that restore's own; any other moves to a state no snapshot holds.
    void ReportChange();
    // The owner changed in a way no snapshot holds.
    void ChangedOutsideHistory();
    // The state the owner is in now is the one saved. A state no snapshot is
    // known to hold is first compared with the newest snapshot.
    void MarkSaved();
    // Whether the owner is in the state it was in when MarkSaved was last
    // called (or when it was made).
    bool IsAtSavedState() const { return m_state == m_savedState; }
    // The number of the state the owner is in now.
    std::uint64_t StateNumber() const { return m_state; }

    bool CanUndo() const { return UndoList.size() > 1; }
    bool CanRedo() const { return !RedoList.empty(); }

    // The bytes both lists hold: each segment once, however many snapshots
    // share it, and each snapshot's row of segment references.
    size_t HistoryBytes() const;

    // Snapshots, newest first; element 0 holds the state the owner is in now.
    CSnapshotList UndoList;
    // Undone snapshots, the most recently undone first.
    CSnapshotList RedoList;
    // Initial size of the scratch buffer records are written into.
    wxUint32 ChunkSize;
    // History limit: a checkpoint drops the oldest snapshot when the list
    // already holds more than this many, so at most MaxCount + 1 are kept.
    int MaxCount;
    // While above 0, CheckPoint takes no snapshot.
    int SuspendCount;
    // Handed to the archive so that records can test the body version; not
    // owned.
    CZelvanDoc* SnapshotDocument;

protected:
    // Snapshots are deleted with their owner; never deleted through CUndo.
    ~CUndo();

    // While the owner writes its record for a snapshot, marks the place the
    // record has reached; the snapshot keeps the marks. Does nothing when
    // the record is written for anything else.
    void MarkPart();

    // The snapshot being read, while Load has the owner read it: its record
    // as the archive reads it, its marks and the stream the archive reads.
    struct CSnapshotRead
    {
        const char* Data;
        size_t Size;
        const CUndoSnapshot::Marks* Marks;
        wxMemoryInputStream* Stream;
    };
    // Null outside Load.
    const CSnapshotRead* SnapshotBeingRead() const { return m_reading; }

    // Told whenever the owner's state number moved.
    virtual void StateMoved();

    // Told of every record written whole with its marks (for a snapshot or
    // to compare with one), while its bytes are valid.
    virtual void RecordWritten(const char* data, size_t size, const CUndoSnapshot::Marks& marks);

    // Writes the owner's record as it is now, with the marks it makes; the
    // bytes are valid until the next write. False when it cannot be written.
    bool StoreMarked(const char*& data, size_t& size, CUndoSnapshot::Marks& marks);

private:
    // Whether the owner's record now is the newest snapshot's.
    bool HoldsNewestSnapshot();
    // Drops the oldest snapshot when the undo list is at its limit.
    void TrimUndoList();
    // An undo or redo has reloaded the snapshot of that state.
    void Restored(std::uint64_t state);
    // Writes the owner's record into the scratch stream; its bytes are then
    // the size bytes at data, valid until the next write. With marks, they
    // take the owner's marks. False when it cannot be written.
    bool StoreInScratch(const char*& data, size_t& size, CUndoSnapshot::Marks* marks);
    // A snapshot of the owner shared with the newest one; null when the
    // record cannot be written.
    std::unique_ptr<CUndoSnapshot> TakeSnapshot();

    // Kept between writes and rewound for each, so that a record is written
    // into memory touched before rather than into fresh memory every time.
    std::unique_ptr<wxMemoryOutputStream> m_scratch;
    // The marks of the record being written into the scratch stream; null
    // while none is.
    CUndoSnapshot::Marks* m_marks = nullptr;
    const CSnapshotRead* m_reading = nullptr;
    // The number of the owner's state now, and of the state saved.
    std::uint64_t m_state;
    std::uint64_t m_savedState;
    // An undo or redo has reloaded a snapshot and its own report of the
    // change has not come yet.
    bool m_restoreUnreported = false;
};
