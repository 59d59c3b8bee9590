#include "document/Undo.h"

#include "foundation/wxSerialize.h"

#include <wx/mstream.h>

#include <cstring>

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

    auto snapshot = std::make_unique<wxMemoryOutputStream>();
    // The buffer grows beyond the first chunk as needed; the snapshot's size
    // is its write position (TellO), not the buffer's length.
    if (ChunkSize > 0)
        snapshot->GetOutputStreamBuffer()->SetBufferIO(ChunkSize);
    // A snapshot that could not be written whole would fail when reloaded;
    // the history keeps only readable states.
    const bool stored = Store(snapshot.get());
    if (stored)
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
    auto snapshot = std::make_unique<wxMemoryOutputStream>();
    if (!Store(snapshot.get()))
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

bool CUndo::IsAtNewestSnapshot()
{
    if (UndoList.empty())
        return false;
    wxMemoryOutputStream now;
    if (!Store(&now))
        return false;
    const wxStreamBuffer* newest = UndoList.front()->GetOutputStreamBuffer();
    const size_t size = newest->GetIntPosition();
    const size_t nowSize = static_cast<size_t>(now.TellO());
    if (size != nowSize)
        return false;
    if (size == 0)
        return true;
    const wxStreamBuffer* current = now.GetOutputStreamBuffer();
    return std::memcmp(newest->GetBufferStart(), current->GetBufferStart(), size) == 0;
}

bool CUndo::Load(wxMemoryOutputStream* snapshot)
{
    if (!SnapshotDocument || !snapshot)
        return false;
    const wxStreamBuffer* buffer = snapshot->GetOutputStreamBuffer();
    const size_t size = buffer->GetIntPosition();
    wxMemoryInputStream input(size ? buffer->GetBufferStart() : nullptr, size);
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
    std::unique_ptr<wxMemoryOutputStream> snapshot = std::move(RedoList.front());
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

void CUndo::TrimUndoList()
{
    if (MaxCount < 0)
        return;
    while (UndoList.size() > static_cast<size_t>(MaxCount))
        UndoList.pop_back();
}
