/*
 * Stores one image map area as plain values, copies it member by member and moves it to and from
 * an archive. The same ten fields are archived for each shape, used or not, so reading needs no
 * test of the shape.
 */
#include "foundation/HotSpot.h"

#include "foundation/wxSerialize.h"

wxIMPLEMENT_DYNAMIC_CLASS(CHotSpot, wxObject);

CHotSpot::CHotSpot()
    : Shape(ShapeCircle)
    , Left(0)
    , Top(0)
    , Width(0)
    , Height(0)
    , Radius(0)
{
}

CHotSpot::CHotSpot(const CHotSpot& other)
    : wxObject()
    , Shape(other.Shape)
    , Left(other.Left)
    , Top(other.Top)
    , Width(other.Width)
    , Height(other.Height)
    , Radius(other.Radius)
    , Title(other.Title)
    , Link(other.Link)
    , Target(other.Target)
    , Points(other.Points)
{
}

CHotSpot& CHotSpot::operator=(const CHotSpot& other)
{
    if (this != &other)
    {
        Shape = other.Shape;
        Left = other.Left;
        Top = other.Top;
        Width = other.Width;
        Height = other.Height;
        Radius = other.Radius;
        Title = other.Title;
        Link = other.Link;
        Target = other.Target;
        Points = other.Points;
    }
    return *this;
}

CHotSpot::~CHotSpot() = default;

bool CHotSpot::Serialize(wxSerialize& archive)
{
    // The link comes before the title in the archive.
    if (archive.IsStoring())
    {
        archive.WriteInt(Shape);
        archive.WriteInt(Left);
        archive.WriteInt(Top);
        archive.WriteInt(Width);
        archive.WriteInt(Height);
        archive.WriteInt(Radius);
        archive.WriteString(Link);
        archive.WriteString(Title);
        archive.WriteString(Target);
        // The lambda handles one corner as an x and y pair; SerializeObjectArray takes care of the
        // array around it.
        return SerializeObjectArray(archive, Points, [](wxPoint& point, wxSerialize& ar) {
            return ar.WriteIntInt(point.x, point.y);
        });
    }

    // Emptied first, so that a read that fails before the corners does not leave the old polygon
    // behind.
    Points.Empty();
    bool ok = archive.ReadInt(Shape) && archive.ReadInt(Left) && archive.ReadInt(Top)
              && archive.ReadInt(Width) && archive.ReadInt(Height) && archive.ReadInt(Radius)
              && archive.ReadString(Link) && archive.ReadString(Title)
              && archive.ReadString(Target);
    // Reading corners after a failed field would start at the wrong place in the archive.
    if (!ok)
        return false;
    return SerializeObjectArray(archive, Points, [](wxPoint& point, wxSerialize& ar) {
        return ar.ReadIntInt(point.x, point.y);
    });
}
