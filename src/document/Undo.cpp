#include "document/Undo.h"

#include "foundation/wxSerialize.h"

#include <wx/mstream.h>

#include <atomic>
#include <cstdint>
#include <limits>
#include <unordered_set>

namespace
{
// A state number never handed out before; 0 is never one.
std::uint64_t UndoNewState()
{
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}
} // namespace

CUndo::CUndo()
    : ChunkSize(0x8000)
    , MaxCount(255)
    , SuspendCount(0)
    , SnapshotDocument(nullptr)
    , m_state(UndoNewState())
    , m_savedState(m_state)
{
}

CUndo::~CUndo()
{
    UndoList.clear();
    RedoList.clear();
}

void CUndo::CheckPoint()
{
    if (SuspendCount > 0)
        return;

    m_restoreUnreported = false;
    // A snapshot that could not be written whole would fail when reloaded;
    // the history keeps only readable states.
    std::unique_ptr<CUndoSnapshot> snapshot = TakeSnapshot();
    if (snapshot)
    {
        snapshot->State = UndoList.empty() ? m_state : UndoNewState();
        m_state = snapshot->State;
        TrimUndoList();
        UndoList.insert(UndoList.begin(), std::move(snapshot));
    }
    else
        m_state = UndoNewState();
    StateMoved();
    // The state has moved on either way: what was undone cannot be redone.
    RedoList.clear();
}

bool CUndo::StartHistory()
{
    if (!UndoList.empty() || SuspendCount > 0)
        return false;
    std::unique_ptr<CUndoSnapshot> snapshot = TakeSnapshot();
    if (!snapshot)
        return false;
    // The owner is where it was: the first snapshot holds its state.
    m_restoreUnreported = false;
    snapshot->State = m_state;
    UndoList.push_back(std::move(snapshot));
    return true;
}

bool CUndo::Store(wxMemoryOutputStream* stream)
{
    if (!SnapshotDocument || !stream)
        return false;
    wxSerialize archive(*stream, 1, wxEmptyString);
    archive.Document = SnapshotDocument;
    const bool written = Serialize(archive);
    return written && archive.IsOk();
}

bool CUndo::StoreInScratch(const char*& data, size_t& size, CUndoSnapshot::Marks* marks)
{
    if (!m_scratch)
    {
        // The stream owns its block and grows it in place when a record
        // outgrows it, so a record is written straight into the block kept
        // for the next one and never copied out of a block of its own.
        m_scratch = std::make_unique<wxMemoryOutputStream>();
        m_scratch->GetOutputStreamBuffer()->SetBufferIO(ChunkSize > 0 ? ChunkSize : 1);
    }
    wxStreamBuffer* buffer = m_scratch->GetOutputStreamBuffer();
    buffer->SetIntPosition(0);
    m_scratch->Reset();
    if (marks)
        marks->clear();
    m_marks = marks;
    const bool stored = Store(m_scratch.get());
    m_marks = nullptr;
    if (!stored)
        return false;
    data = static_cast<const char*>(buffer->GetBufferStart());
    size = buffer->GetIntPosition();
    if (marks)
        RecordWritten(data, size, *marks);
    return true;
}

void CUndo::RecordWritten(const char*, size_t, const CUndoSnapshot::Marks&)
{
}

bool CUndo::StoreMarked(const char*& data, size_t& size, CUndoSnapshot::Marks& marks)
{
    return StoreInScratch(data, size, &marks);
}

void CUndo::MarkPart()
{
    if (!m_marks || !m_scratch)
        return;
    const size_t at = m_scratch->GetOutputStreamBuffer()->GetIntPosition();
    if (at > std::numeric_limits<std::uint32_t>::max())
    {
        // A record this large keeps no marks.
        m_marks->clear();
        m_marks = nullptr;
        return;
    }
    m_marks->push_back(static_cast<std::uint32_t>(at));
}

std::unique_ptr<CUndoSnapshot> CUndo::TakeSnapshot()
{
    const char* data = nullptr;
    size_t size = 0;
    CUndoSnapshot::Marks marks;
    if (!StoreInScratch(data, size, &marks))
        return nullptr;
    const CUndoSnapshot* previous = UndoList.empty() ? nullptr : UndoList.front().get();
    auto snapshot = std::make_unique<CUndoSnapshot>(data, size, previous);
    snapshot->SetMarks(std::move(marks), previous);
    return snapshot;
}

bool CUndo::HoldsNewestSnapshot()
{
    if (UndoList.empty())
        return false;
    const char* data = nullptr;
    size_t size = 0;
    if (!StoreInScratch(data, size, nullptr))
        return false;
    return UndoList.front()->Equals(data, size);
}

bool CUndo::IsAtNewestSnapshot()
{
    if (!HoldsNewestSnapshot())
        return false;
    if (m_state != UndoList.front()->State)
    {
        m_state = UndoList.front()->State;
        StateMoved();
    }
    return true;
}

bool CUndo::Load(const CUndoSnapshot* snapshot)
{
    if (!SnapshotDocument || !snapshot)
        return false;
    // The archive reads the segments joined into one record, copied into a
    // block left unset before.
    const size_t size = snapshot->Size();
    const std::unique_ptr<char[]> block(size > 0 ? new char[size] : nullptr);
    snapshot->CopyTo(block.get());
    wxMemoryInputStream input(block.get(), size);
    wxSerialize archive(input, 0, wxEmptyString);
    archive.Document = SnapshotDocument;
    // The owner's reading replaces its whole state or keeps it unchanged, so
    // it is not emptied beforehand. It may keep the parts of its state whose
    // bytes the snapshot holds unchanged.
    const CSnapshotRead reading{block.get(), size, &snapshot->GetMarks(), &input};
    m_reading = &reading;
    const bool read = Serialize(archive) && archive.IsOk();
    m_reading = nullptr;
    return read;
}

bool CUndo::Undo()
{
    if (UndoList.size() <= 1)
        return false;
    RedoList.insert(RedoList.begin(), std::move(UndoList.front()));
    UndoList.erase(UndoList.begin());
    if (Load(UndoList.front().get()))
    {
        Restored(UndoList.front()->State);
        return true;
    }
    // The earlier state cannot be restored: the owner is still in the state
    // just moved away, so it goes back to the head of the history.
    UndoList.insert(UndoList.begin(), std::move(RedoList.front()));
    RedoList.erase(RedoList.begin());
    return false;
}

bool CUndo::Redo()
{
    if (RedoList.empty())
        return false;
    std::unique_ptr<CUndoSnapshot> snapshot = std::move(RedoList.front());
    RedoList.erase(RedoList.begin());
    if (!Load(snapshot.get()))
    {
        RedoList.insert(RedoList.begin(), std::move(snapshot));
        return false;
    }
    const std::uint64_t state = snapshot->State;
    TrimUndoList();
    UndoList.insert(UndoList.begin(), std::move(snapshot));
    Restored(state);
    return true;
}

void CUndo::Restored(std::uint64_t state)
{
    m_state = state;
    m_restoreUnreported = true;
    StateMoved();
}

void CUndo::ReportChange()
{
    if (m_restoreUnreported)
    {
        m_restoreUnreported = false;
        return;
    }
    ChangedOutsideHistory();
}

void CUndo::ChangedOutsideHistory()
{
    m_restoreUnreported = false;
    m_state = UndoNewState();
    StateMoved();
}

void CUndo::MarkSaved()
{
    m_restoreUnreported = false;
    // A change reported after the newest step may have been taken into it
    // (a step taken before the report); the bytes tell.
    if (!UndoList.empty() && m_state != UndoList.front()->State && HoldsNewestSnapshot())
        m_state = UndoList.front()->State;
    m_savedState = m_state;
}

void CUndo::StateMoved()
{
}

size_t CUndo::HistoryBytes() const
{
    std::unordered_set<const CUndoSnapshot::Segment*> counted;
    std::unordered_set<const CUndoSnapshot::Marks*> countedMarks;
    size_t bytes = 0;
    for (const CSnapshotList* list : {&UndoList, &RedoList})
    {
        for (const std::unique_ptr<CUndoSnapshot>& snapshot : *list)
        {
            bytes += sizeof(CUndoSnapshot) + snapshot->Segments().size() * sizeof(CUndoSnapshot::SegmentPtr);
            const CUndoSnapshot::Marks* marks = snapshot->MarksHeld();
            if (marks && countedMarks.insert(marks).second)
                bytes += sizeof(*marks) + marks->size() * sizeof(std::uint32_t);
            for (const CUndoSnapshot::SegmentPtr& segment : snapshot->Segments())
            {
                if (counted.insert(segment.get()).second)
                    bytes += sizeof(CUndoSnapshot::Segment) + segment->Bytes.size();
            }
        }
    }
    return bytes;
}

void CUndo::TrimUndoList()
{
    if (MaxCount < 0)
        return;
    while (UndoList.size() > static_cast<size_t>(MaxCount))
        UndoList.pop_back();
}
