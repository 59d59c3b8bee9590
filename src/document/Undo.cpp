#include "document/Undo.h"

#include "foundation/wxSerialize.h"

#include <wx/mstream.h>

#include <cstring>
#include <unordered_set>

CUndo::CUndo()
    : ChunkSize(0x8000)
    , MaxCount(255)
    , SuspendCount(0)
    , SnapshotDocument(nullptr)
    , m_scratchSize(0)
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

bool CUndo::StoreInScratch(size_t& size)
{
    if (!m_scratch)
    {
        m_scratchSize = ChunkSize > 0 ? ChunkSize : 1;
        m_scratch.reset(new char[m_scratchSize]);
    }
    wxMemoryOutputStream stream(m_scratch.get(), m_scratchSize);
    if (!Store(&stream))
        return false;
    const wxStreamBuffer* buffer = stream.GetOutputStreamBuffer();
    size = buffer->GetIntPosition();
    if (buffer->GetBufferStart() != m_scratch.get())
    {
        // The record outgrew the scratch buffer (the archive moved it to a
        // block of its own, freed with the stream): the next one has room.
        const size_t room = size + size / 4 + 1;
        std::unique_ptr<char[]> bigger(new char[room]);
        if (size)
            std::memcpy(bigger.get(), buffer->GetBufferStart(), size);
        m_scratch = std::move(bigger);
        m_scratchSize = room;
    }
    return true;
}

std::unique_ptr<CUndoSnapshot> CUndo::TakeSnapshot()
{
    size_t size = 0;
    if (!StoreInScratch(size))
        return nullptr;
    return std::make_unique<CUndoSnapshot>(m_scratch.get(), size, UndoList.empty() ? nullptr : UndoList.front().get());
}

bool CUndo::IsAtNewestSnapshot()
{
    if (UndoList.empty())
        return false;
    size_t size = 0;
    if (!StoreInScratch(size))
        return false;
    return UndoList.front()->Equals(m_scratch.get(), size);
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
