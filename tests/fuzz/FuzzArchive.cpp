// Fuzz target: the typed archive and the records read through it. The first
// byte of the input picks the sequence of reads; the rest is the stream.
#include "foundation/EventEx.h"
#include "foundation/FileItem.h"
#include "foundation/HeadLine.h"
#include "foundation/HotSpot.h"
#include "foundation/MenuBarItem.h"
#include "foundation/wxSerialize.h"

#include <wx/colour.h>
#include <wx/mstream.h>

#include <cstdint>
#include <vector>

namespace
{
// One typed read, or one record, chosen by a number from 0 to 15.
void ReadOne(wxSerialize& ar, int op)
{
    // Each case keeps its variable in braces of its own, since a jump to a later label may not
    // cross the initialisation of an object such as wxString.
    switch (op)
    {
    case 0: { bool v; ar >> v; break; }
    case 1: { unsigned char v; ar >> v; break; }
    case 2: { unsigned short v; ar >> v; break; }
    case 3: { unsigned int v; ar >> v; break; }
    case 4: { unsigned long long v; ar >> v; break; }
    case 5: { int v; ar >> v; break; }
    case 6: { wxString v; ar >> v; break; }
    case 7: { wxArrayString v; ar >> v; break; }
    case 8: { double v; ar >> v; break; }
    case 9: { wxDateTime v; ar >> v; break; }
    case 10: { wxSize v; ar >> v; break; }
    case 11: { wxMemoryBuffer v; ar.Read(v); break; }
    case 12: { CHotSpot v; v.Serialize(ar); break; }
    case 13: { CMenuBarItem v; v.Serialize(ar); break; }
    case 14: { CEventEx v; v.Serialize(ar); break; }
    // Reached for 15 alone, as the caller keeps op within 0 to 15. The colour is read after the
    // file item, the order in which the seed for script 15 writes them.
    default: { CFileItem v; v.Serialize(ar); wxColour c; SerializeColor(ar, c); break; }
    }
}

// Builds an input in the layout LLVMFuzzerTestOneInput takes apart: the script byte, then whatever
// write sent through an archive.
std::vector<uint8_t> Written(uint8_t script, void (*write)(wxSerialize&))
{
    wxMemoryOutputStream out;
    {
        // The archive ends with this block, before the size is taken, so anything its destructor
        // still does to the stream is included.
        wxSerialize ar(out);
        write(ar);
    }
    std::vector<uint8_t> bytes(1, script);
    const size_t size = out.GetSize();
    bytes.resize(1 + size);
    out.CopyTo(bytes.data() + 1, size);
    return bytes;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // An empty input has no script byte, and size - 1 below would wrap round to a huge length.
    if (size < 1)
        return 0;
    const uint8_t script = data[0];
    wxMemoryInputStream in(data + 1, size - 1);
    wxSerialize ar(in);
    // The first failed read ends the run; 64 reads bound it otherwise.
    for (int i = 0; i < 64 && ar.IsOk(); ++i)
    {
        // Scripts cycle through reads; a script above 15 mixes them.
        const int op = script < 16 ? script : (script + i * 7) % 16;
        // Script 6 gives op 6 every time. Script 200 gives 8, 15, 6, 13 and so on; as 7 and 16
        // share no factor, sixteen steps meet each op once.
        ReadOne(ar, op);
    }
    return 0;
}

// The list must not be empty: the driver divides by its size and takes its front().
std::vector<std::vector<uint8_t>> FuzzSeeds()
{
    std::vector<std::vector<uint8_t>> seeds;
    seeds.push_back(Written(6, [](wxSerialize& ar) { ar << wxString("abc") << wxString(L"\U0001F600"); }));
    seeds.push_back(Written(7, [](wxSerialize& ar) {
        wxArrayString list;
        list.Add("one");
        list.Add("two");
        ar << list;
    }));
    seeds.push_back(Written(200, [](wxSerialize& ar) {
        // The casts and suffixes choose the overload of <<; a bare 7 or 300 would go out as an
        // int, as -1 does.
        ar << true << static_cast<unsigned char>(7) << static_cast<unsigned short>(300) << 5u
           << 9ull << -1 << wxString("x") << 1.5 << wxDateTime(12, wxDateTime::Dec, 2026)
           << wxSize(3, 4);
    }));
    seeds.push_back(Written(12, [](wxSerialize& ar) {
        CHotSpot spot;
        spot.Points.Add(wxPoint(1, 2), 3);
        spot.Serialize(ar);
    }));
    seeds.push_back(Written(13, [](wxSerialize& ar) {
        CMenuBarItem item;
        item.Serialize(ar);
    }));
    seeds.push_back(Written(14, [](wxSerialize& ar) {
        CEventEx event;
        event.Serialize(ar);
    }));
    seeds.push_back(Written(15, [](wxSerialize& ar) {
        CFileItem item;
        item.Serialize(ar);
        wxColour colour(1, 2, 3);
        SerializeColor(ar, colour);
    }));
    return seeds;
}
