#pragma once

// Helpers shared by the page and undo tests: archive bytes in and out of a
// page, an independent encoder of archive items, and test object kinds.

#include "document/ObjectKindRegistry.h"
#include "document/ZelvanObject.h"
#include "document/ZelvanPage.h"
#include "foundation/wxSerialize.h"

#include <wx/datetime.h>
#include <wx/mstream.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

using PageBytes = std::vector<std::uint8_t>;

// The bytes of a memory stream up to its write position.
inline PageBytes StreamBytes(const wxMemoryOutputStream& stream)
{
    const wxStreamBuffer* buffer = stream.GetOutputStreamBuffer();
    const auto* start = static_cast<const std::uint8_t*>(buffer->GetBufferStart());
    return PageBytes(start, start + buffer->GetIntPosition());
}

// A whole archive (preamble and page record) as the program writes it.
inline PageBytes WritePage(CZelvanPage& page, CZelvanDoc* document, bool* ok = nullptr)
{
    wxMemoryOutputStream stream;
    bool written = false;
    {
        wxSerialize archive(stream, 1, wxEmptyString);
        archive.Document = document;
        written = page.Serialize(archive) && archive.IsOk();
    }
    if (ok)
        *ok = written;
    return StreamBytes(stream);
}

// Reads a whole archive into the page; the page's result.
inline bool ReadPage(CZelvanPage& page, const PageBytes& bytes, CZelvanDoc* document)
{
    wxMemoryInputStream stream(bytes.data(), bytes.size());
    wxSerialize archive(stream, 0, wxEmptyString);
    archive.Document = document;
    return page.Serialize(archive);
}

// Builds archive bytes item by item, independently of the archive class.
class PageArchiveBytes
{
public:
    PageArchiveBytes& Preamble()
    {
        Raw32(0); // empty header
        Raw32(1); // version
        return *this;
    }
    PageArchiveBytes& Int(int value)
    {
        m_bytes.push_back('i');
        m_bytes.push_back(4);
        Raw32(static_cast<std::uint32_t>(value));
        return *this;
    }
    PageArchiveBytes& Bool(bool value)
    {
        m_bytes.push_back('b');
        m_bytes.push_back(value ? 1 : 0);
        return *this;
    }
    PageArchiveBytes& String(const std::u16string& text)
    {
        m_bytes.push_back('s');
        Raw32(static_cast<std::uint32_t>(text.size()));
        for (char16_t unit : text)
        {
            m_bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
            m_bytes.push_back(static_cast<std::uint8_t>(unit & 0xff));
        }
        return *this;
    }
    PageArchiveBytes& Colour(int red, int green, int blue)
    {
        Bool(true);
        for (int part : {red, green, blue})
        {
            m_bytes.push_back('c');
            m_bytes.push_back(static_cast<std::uint8_t>(part));
        }
        return *this;
    }
    PageArchiveBytes& IntPair(int first, int second)
    {
        m_bytes.push_back('I');
        m_bytes.push_back(4);
        Raw32(static_cast<std::uint32_t>(first));
        Raw32(static_cast<std::uint32_t>(second));
        return *this;
    }
    // Day, month from 0, year, hour, minute, second, millisecond.
    PageArchiveBytes& Time(int day, int month, int year, int hour, int minute, int second, int msec)
    {
        m_bytes.push_back('t');
        m_bytes.push_back(static_cast<std::uint8_t>(day));
        m_bytes.push_back(static_cast<std::uint8_t>(month));
        Raw16(static_cast<std::uint16_t>(year));
        m_bytes.push_back(static_cast<std::uint8_t>(hour));
        m_bytes.push_back(static_cast<std::uint8_t>(minute));
        m_bytes.push_back(static_cast<std::uint8_t>(second));
        Raw16(static_cast<std::uint16_t>(msec));
        return *this;
    }
    PageArchiveBytes& Bytes(const PageBytes& bytes)
    {
        m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
        return *this;
    }

    const PageBytes& Get() const { return m_bytes; }

private:
    void Raw16(std::uint16_t value)
    {
        m_bytes.push_back(static_cast<std::uint8_t>(value >> 8));
        m_bytes.push_back(static_cast<std::uint8_t>(value));
    }
    void Raw32(std::uint32_t value)
    {
        for (int shift = 24; shift >= 0; shift -= 8)
            m_bytes.push_back(static_cast<std::uint8_t>(value >> shift));
    }

    PageBytes m_bytes;
};

// Replaces the first occurrence of one byte sequence by another; false when
// it does not occur.
inline bool ReplaceBytes(PageBytes& bytes, const PageBytes& from, const PageBytes& to)
{
    auto it = std::search(bytes.begin(), bytes.end(), from.begin(), from.end());
    if (it == bytes.end())
        return false;
    it = bytes.erase(it, it + static_cast<std::ptrdiff_t>(from.size()));
    bytes.insert(it, to.begin(), to.end());
    return true;
}

// A page-object kind for tests: answers a theme and the PNG fix, and keeps a
// text of its own in its record.
class CPageTestObject : public CZelvanObject
{
public:
    CPageTestObject() = default;
    explicit CPageTestObject(const wxRect& rect) : CZelvanObject(rect) {}

    wxString GetTheme() override { return Theme; }
    bool IncludePngFix() override { return true; }
    bool Serialize(wxSerialize& archive) override
    {
        if (!CZelvanObject::Serialize(archive))
            return false;
        if (archive.IsStoring())
            archive.WriteString(Extra);
        else
            archive.ReadString(Extra);
        return archive.IsOk();
    }

    wxString Theme; // runtime
    wxString Extra; // stored after the base record

private:
    wxDECLARE_DYNAMIC_CLASS(CPageTestObject);
};

// Registers the base kind (when nobody has) and the test kind while it lives.
class PageTestKinds
{
public:
    PageTestKinds()
    {
        CObjectKindRegistry& registry = CObjectKindRegistry::Get();
        if (!registry.FindByClassName("CZelvanObject"))
            registry.Register(MakeObjectKind<CZelvanObject>(NoToolID, "Unknown", 0, nullptr));
        m_registered = registry.Register(MakeObjectKind<CPageTestObject>(NoToolID, "PageTest", 0, nullptr));
    }
    ~PageTestKinds()
    {
        if (m_registered)
            CObjectKindRegistry::Get().Unregister("CPageTestObject");
    }
    void Unregister()
    {
        if (m_registered)
            CObjectKindRegistry::Get().Unregister("CPageTestObject");
        m_registered = false;
    }

private:
    bool m_registered = false;
};

// A base object with a name and rectangle, as a page holds it.
inline CZelvanObject* MakeObject(const wxString& name, const wxRect& rect, int id)
{
    auto* object = new CZelvanObject(rect);
    object->Name = name;
    object->ObjectID = id;
    return object;
}
