/*
 * Holds the three values of a guide, compares them and moves them through an archive. Copying,
 * comparison and Serialize each name the members one by one, so a new member has to be added to
 * all of them.
 */
#include "document/GuideLine.h"

#include "foundation/wxSerialize.h"

wxIMPLEMENT_DYNAMIC_CLASS(CGuideLine, wxObject);

CGuideLine::CGuideLine()
    : Horizontal(true)
    , Position(-1)
    , Locked(false)
{
}

CGuideLine::CGuideLine(bool horizontal, int position, bool locked)
    : Horizontal(horizontal)
    , Position(position)
    , Locked(locked)
{
}

CGuideLine::CGuideLine(const CGuideLine& other)
    : wxObject()
    , Horizontal(other.Horizontal)
    , Position(other.Position)
    , Locked(other.Locked)
{
}

CGuideLine& CGuideLine::operator=(const CGuideLine& other)
{
    Horizontal = other.Horizontal;
    Position = other.Position;
    Locked = other.Locked;
    return *this;
}

CGuideLine::~CGuideLine() = default;

bool CGuideLine::Serialize(wxSerialize& archive)
{
    // Both branches must keep the same order and types, since the reading side takes the items
    // exactly as they were written.
    if (archive.IsStoring())
    {
        archive.WriteBool(Horizontal);
        archive.WriteInt(Position);
        archive.WriteBool(Locked);
    }
    else
    {
        archive.ReadBool(Horizontal);
        archive.ReadInt(Position);
        archive.ReadBool(Locked);
    }
    // The single calls are not tested; a failure among them is reported through the archive's
    // state.
    return archive.IsOk();
}

bool CGuideLine::operator==(const CGuideLine& other) const
{
    return Horizontal == other.Horizontal && Position == other.Position && Locked == other.Locked;
}
