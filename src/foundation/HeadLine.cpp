/*
 * Holds one feed or news entry as plain values and moves it to and from an archive, in one fixed
 * field order that writing and reading must share.
 */
#include "foundation/HeadLine.h"

#include "foundation/wxSerialize.h"

wxIMPLEMENT_DYNAMIC_CLASS(CHeadLine, wxObject);

// A new entry starts with a bare scheme as its link and the present time as its date.
CHeadLine::CHeadLine()
    : Link("http://")
    , Date(wxDateTime::Now())
{
}

CHeadLine::CHeadLine(const CHeadLine& other)
    : wxObject()
    , Title(other.Title)
    , Description(other.Description)
    , Link(other.Link)
    , Enclosure(other.Enclosure)
    , Date(other.Date)
{
}

CHeadLine& CHeadLine::operator=(const CHeadLine& other)
{
    if (this != &other)
    {
        Title = other.Title;
        Description = other.Description;
        Link = other.Link;
        Enclosure = other.Enclosure;
        Date = other.Date;
    }
    return *this;
}

CHeadLine::~CHeadLine() = default;

bool CHeadLine::Serialize(wxSerialize& archive)
{
    if (archive.IsStoring())
    {
        archive.WriteInt(RecordVersion);
        archive.WriteString(Title);
        archive.WriteString(Description);
        archive.WriteString(Link);
        archive.WriteString(Enclosure);
        return archive.WriteDateTime(Date);
    }

    int version = 0;
    // The chain stops at the first failed read, so the fields before it already hold new values.
    return archive.ReadInt(version) && archive.ReadString(Title)
           && archive.ReadString(Description) && archive.ReadString(Link)
           && archive.ReadString(Enclosure) && archive.ReadDateTime(Date);
}
