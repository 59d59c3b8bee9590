/*
 * Carries what happened in a thumbnail grid to its handlers: the sender picks an event type
 * declared below and sets the index and flags, which handlers read back.
 */
#pragma once

#include <wx/event.h>

// A notification of a thumbnail grid: the item concerned (-1 for none) and
// the modifier keys (1 Shift, 2 the command key, 4 Alt).
class wxThumbnailEvent : public wxNotifyEvent
{
public:
    // Both arguments have defaults because the dynamic class macro needs a constructor callable
    // without any.
    explicit wxThumbnailEvent(wxEventType type = wxEVT_NULL, int id = 0)
        : wxNotifyEvent(type, id)
    {
    }

    // Queued events are delivered as clones, so the copy must carry the index and flags too.
    wxEvent* Clone() const override { return new wxThumbnailEvent(*this); }

    int GetIndex() const { return m_index; }
    void SetIndex(int index) { m_index = index; }
    int GetFlags() const { return m_flags; }
    void SetFlags(int flags) { m_flags = flags; }

    int m_index = -1;
    // Bits add up: Shift with Alt is 1 | 4 = 5.
    int m_flags = 0;

    wxDECLARE_DYNAMIC_CLASS(wxThumbnailEvent);
};

wxDECLARE_EVENT(wxEVT_COMMAND_THUMBNAIL_ITEM_SELECTED, wxThumbnailEvent);
wxDECLARE_EVENT(wxEVT_COMMAND_THUMBNAIL_ITEM_DESELECTED, wxThumbnailEvent);
wxDECLARE_EVENT(wxEVT_COMMAND_THUMBNAIL_LEFT_CLICK, wxThumbnailEvent);
wxDECLARE_EVENT(wxEVT_COMMAND_THUMBNAIL_MIDDLE_CLICK, wxThumbnailEvent);
wxDECLARE_EVENT(wxEVT_COMMAND_THUMBNAIL_RIGHT_CLICK, wxThumbnailEvent);
wxDECLARE_EVENT(wxEVT_COMMAND_THUMBNAIL_LEFT_DCLICK, wxThumbnailEvent);
wxDECLARE_EVENT(wxEVT_COMMAND_THUMBNAIL_RETURN, wxThumbnailEvent);
