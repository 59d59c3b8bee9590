#pragma once

#include <wx/dataobj.h>
#include <wx/list.h>

class CZelvanDoc;
class wxSerialize;

// Page objects on the clipboard, in the "zvbObjects" format: one archive
// (version 1, empty header) holding the object count, then per object its
// class name and its own record.
class CZelvanDataObjects : public wxDataObject
{
public:
    // The objects are written at once and not taken over, their file names
    // as full paths; an empty list leaves the payload empty. The payload is
    // remembered as this program's own.
    explicit CZelvanDataObjects(wxList& objects);
    ~CZelvanDataObjects() override;

    CZelvanDataObjects(const CZelvanDataObjects&) = delete;
    CZelvanDataObjects& operator=(const CZelvanDataObjects&) = delete;

    // Writes or reads the count and the objects. Reading creates only
    // registered page-object kinds and appends to objects only when the
    // whole list was read; on any failure nothing is appended and false
    // comes back.
    static bool SerializeObjects(wxSerialize& archive, wxList& objects);

    // Reads the payload's objects (the caller owns them) and empties the
    // payload, so the objects come out once. False, with nothing appended,
    // when the payload is empty or cannot be read whole. Unless the payload
    // is the one this program put on the clipboard last, every local file
    // the objects name must lie in doc's own folder of site files; any
    // other is cleared with a warning in the log.
    bool GetObjects(wxList& objects, CZelvanDoc* doc);

    // The payload as it stands.
    const unsigned char* GetPayload() const { return m_payload; }
    size_t GetPayloadSize() const { return m_size; }

    wxDataFormat GetPreferredFormat(Direction direction = Get) const override;
    size_t GetFormatCount(Direction direction = Get) const override;
    void GetAllFormats(wxDataFormat* formats, Direction direction = Get) const override;
    size_t GetDataSize(const wxDataFormat& format) const override;
    bool GetDataHere(const wxDataFormat& format, void* buffer) const override;
    bool SetData(const wxDataFormat& format, size_t length, const void* buffer) override;

    // The clipboard format's id.
    static const char* const FormatId;

private:
    void FreePayload();

    wxDataFormat m_format;
    unsigned char* m_payload;          // malloc'ed, or null
    size_t m_size;
};
