// Colours read through one archive share the data of an equal colour read
// before: only an equal one, never one that differs in a single channel.

#include "foundation/wxSerialize.h"

#include <wx/colour.h>
#include <wx/mstream.h>

#include <gtest/gtest.h>

#include <vector>

namespace
{
struct ColourRow
{
    const char* what;
    wxColour before;   // the colour read into
    wxColour written;
    int sharesWith;    // the row whose colour it shares; -1 none
};

// Writes the rows' colours into one archive and reads them back through
// another, each into its row's colour as it was before.
std::vector<wxColour> ReadThroughOneArchive(const std::vector<ColourRow>& rows)
{
    wxMemoryOutputStream out;
    {
        wxSerialize archive(out);
        for (const ColourRow& row : rows)
        {
            wxColour colour = row.written;
            SerializeColor(archive, colour);
        }
        EXPECT_TRUE(archive.IsOk());
    }
    std::vector<char> bytes(out.GetLength());
    out.CopyTo(bytes.data(), bytes.size());
    wxMemoryInputStream in(bytes.data(), bytes.size());
    wxSerialize archive(in);
    std::vector<wxColour> read;
    read.reserve(rows.size());
    for (const ColourRow& row : rows)
    {
        read.push_back(row.before);
        SerializeColor(archive, read.back());
    }
    EXPECT_TRUE(archive.IsOk());
    return read;
}
} // namespace

// Each colour differs from the first in one channel alone (or, for the
// colour read into, in its alpha alone): each reads as written, opaque, and
// shares only with an equal colour read before it.
TEST(wxSerializeColours, ColoursDifferingInOneChannelAreNotShared)
{
    const wxColour first(10, 20, 30);
    const std::vector<ColourRow> rows = {
        {"the first", wxColour(), first, -1},
        {"blue alone differs", wxColour(), wxColour(10, 20, 31), -1},
        {"green alone differs", wxColour(), wxColour(10, 21, 30), -1},
        {"red alone differs", wxColour(), wxColour(11, 20, 30), -1},
        {"the first again", wxColour(), first, 0},
        {"blue alone again", wxColour(), wxColour(10, 20, 31), 1},
        {"green alone again", wxColour(), wxColour(10, 21, 30), 2},
        {"red alone again", wxColour(), wxColour(11, 20, 30), 3},
        // A colour read into one of its own channels but another alpha: the
        // record holds no alpha, so it reads opaque and equal to the first.
        {"read into the first half see-through", wxColour(10, 20, 30, 128), first, 0},
        {"a new colour read into itself half see-through", wxColour(50, 60, 70, 128), wxColour(50, 60, 70), -1},
        {"that colour again", wxColour(), wxColour(50, 60, 70), 9},
        // The first three channels of one colour in another order.
        {"the channels turned", wxColour(), wxColour(30, 10, 20), -1},
    };
    const std::vector<wxColour> read = ReadThroughOneArchive(rows);
    ASSERT_EQ(read.size(), rows.size());
    for (size_t i = 0; i < rows.size(); ++i)
    {
        const ColourRow& row = rows[i];
        SCOPED_TRACE(row.what);
        ASSERT_TRUE(read[i].IsOk());
        EXPECT_EQ(read[i].Red(), row.written.Red());
        EXPECT_EQ(read[i].Green(), row.written.Green());
        EXPECT_EQ(read[i].Blue(), row.written.Blue());
        EXPECT_EQ(read[i].Alpha(), wxALPHA_OPAQUE);
        if (row.sharesWith >= 0)
            EXPECT_EQ(read[i].GetRefData(), read[size_t(row.sharesWith)].GetRefData());
        for (size_t j = 0; j < i; ++j)
        {
            if (int(j) != row.sharesWith && rows[j].sharesWith < 0)
                EXPECT_NE(read[i].GetRefData(), read[j].GetRefData()) << "shares with " << rows[j].what;
        }
    }
}
