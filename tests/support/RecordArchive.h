#pragma once

// A record written to and read from an archive in memory, for tests that
// check a record's bytes without the archive's preamble.

#include "document/ZelvanDoc.h"
#include "foundation/wxSerialize.h"
#include "support/ArchiveBytes.h"

#include <gtest/gtest.h>
#include <wx/mstream.h>

#include <algorithm>

// The body (without the preamble) that record.Serialize writes; with a body
// version the archive carries a document of that version.
template <class Record>
ArchiveBytes::Bytes StoreRecord(Record& record, int bodyVersion = 0)
{
    wxMemoryOutputStream out;
    wxSerialize archive(out, 1);
    CZelvanDoc doc;
    if (bodyVersion)
    {
        doc.BodyVersion = bodyVersion;
        archive.Document = &doc;
    }
    EXPECT_TRUE(record.Serialize(archive));
    EXPECT_TRUE(archive.IsOk());
    ArchiveBytes::Bytes all(out.GetLength());
    out.CopyTo(all.data(), all.size());
    const ArchiveBytes::Bytes preamble = ArchiveBytes::Preamble();
    EXPECT_GE(all.size(), preamble.size());
    EXPECT_TRUE(std::equal(preamble.begin(), preamble.end(), all.begin()));
    return ArchiveBytes::Bytes(all.begin() + preamble.size(), all.end());
}

// Reads the record from the preamble and body, with a document of the body
// version when one is given; returns what Serialize returned. A read that
// succeeded must have taken the whole body.
template <class Record>
bool LoadRecord(const ArchiveBytes::Bytes& body, Record& record, int bodyVersion = 0)
{
    ArchiveBytes::Bytes all = ArchiveBytes::Preamble();
    ArchiveBytes::Append(all, body);
    wxMemoryInputStream in(all.data(), all.size());
    wxSerialize archive(in, 0);
    CZelvanDoc doc;
    if (bodyVersion)
    {
        doc.BodyVersion = bodyVersion;
        archive.Document = &doc;
    }
    const bool ok = record.Serialize(archive);
    if (ok)
    {
        EXPECT_EQ(in.TellI(), wxFileOffset(all.size()));
    }
    return ok;
}
