#include "document/Undo.h"

#include "foundation/wxSerialize.h"

#include <wx/mstream.h>

#include <unordered_set>

CUndo::CUndo()
    : ChunkSize(0x8000)
    , MaxCount(255)
    , SuspendCount(0)
    , SnapshotDocument(nullptr)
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

    // A snapshot that could not be written whole would fail when reloaded;
    // the history keeps only readable states.
    std::unique_ptr<CUndoSnapshot> snapshot = TakeSnapshot();
    if (snapshot)
    {
        TrimUndoList();
        UndoList.insert(UndoList.begin(), std::move(snapshot));
    }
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

bool CUndo::StoreInScratch(const char*& data, size_t& size)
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
    if (!Store(m_scratch.get()))
        return false;
    data = static_cast<const char*>(buffer->GetBufferStart());
    size = buffer->GetIntPosition();
    return true;
}

std::unique_ptr<CUndoSnapshot> CUndo::TakeSnapshot()
{
    const char* data = nullptr;
    size_t size = 0;
    if (!StoreInScratch(data, size))
        return nullptr;
    return std::make_unique<CUndoSnapshot>(data, size, UndoList.empty() ? nullptr : UndoList.front().get());
}

bool CUndo::IsAtNewestSnapshot()
{
    if (UndoList.empty())
        return false;
    const char* data = nullptr;
    size_t size = 0;
    if (!StoreInScratch(data, size))
        return false;
    return UndoList.front()->Equals(data, size);
}

bool CUndo::Load(const CUndoSnapshot* snapshot)
{
    if (!SnapshotDocument || !snapshot)
        return false;
    // The archive reads the segments joined into one record.
    std::vector<char> record(snapshot->Size());
    snapshot->CopyTo(record.data());
    wxMemoryInputStream input(record.empty() ? nullptr : record.data(), record.size());
    wxSerialize archive(input, 0, wxEmptyString);
    archive.Document = SnapshotDocument;
    // The owner's reading replaces its whole state or keeps it unchanged, so
    // it is not emptied beforehand.
    return Serialize(archive) && archive.IsOk();
}

bool CUndo::Undo()
{
    if (UndoList.size() <= 1)
        return false;
    RedoList.insert(RedoList.begin(), std::move(UndoList.front()));
    UndoList.erase(UndoList.begin());
    if (Load(UndoList.front().get()))
        return true;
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
    TrimUndoList();
    UndoList.insert(UndoList.begin(), std::move(snapshot));
    return true;
}

size_t CUndo::HistoryBytes() const
{
    std::unordered_set<const CUndoSnapshot::Segment*> counted;
    size_t bytes = 0;
    for (const CSnapshotList* list : {&UndoList, &RedoList})
    {
        for (const std::unique_ptr<CUndoSnapshot>& snapshot : *list)
        {
            bytes += sizeof(CUndoSnapshot) + snapshot->Segments().size() * sizeof(CUndoSnapshot::SegmentPtr);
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
