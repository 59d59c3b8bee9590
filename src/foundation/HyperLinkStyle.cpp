/*
 * Holds the values of one link style and moves them between objects and archives. A new style
 * starts from the defaults in the constructor; copying and assignment then duplicate it field by
 * field, and Serialize writes it to an archive or fills it from one, depending on the archive's
 * direction. The field lists are spelled out separately in the copy constructor, the assignment
 * and Serialize, so a new field has to be added to each of them or it is silently lost on that
 * path.
 */
#include "foundation/HyperLinkStyle.h"

#include "foundation/wxSerialize.h"

wxIMPLEMENT_DYNAMIC_CLASS(CHyperLinkStyle, wxObject);

// Name, ReservedList and the four backgrounds are left to their own default constructors. A
// default wxColour is invalid, which is how a state without background is expressed, so a new
// style has text colours and underlines but no background.
CHyperLinkStyle::CHyperLinkStyle()
    : LinkColor(0, 0, 255)
    , VisitedColor(128, 0, 128)
    , ActiveColor(255, 0, 0)
    , HoverColor(0, 0, 255)
    , LinkBold(false)
    , VisitedBold(false)
    , ActiveBold(false)
    , HoverBold(false)
    , LinkItalic(false)
    , VisitedItalic(false)
    , ActiveItalic(false)
    , HoverItalic(false)
    , LinkUnderline(true)
    , VisitedUnderline(true)
    , ActiveUnderline(true)
    , HoverUnderline(true)
{
}

// The base is default-constructed rather than copied, as the style keeps its data in its own
// members.
CHyperLinkStyle::CHyperLinkStyle(const CHyperLinkStyle& other)
    : wxObject()
    , Name(other.Name)
    , LinkColor(other.LinkColor)
    , VisitedColor(other.VisitedColor)
    , ActiveColor(other.ActiveColor)
    , HoverColor(other.HoverColor)
    , LinkBackground(other.LinkBackground)
    , VisitedBackground(other.VisitedBackground)
    , ActiveBackground(other.ActiveBackground)
    , HoverBackground(other.HoverBackground)
    , LinkBold(other.LinkBold)
    , VisitedBold(other.VisitedBold)
    , ActiveBold(other.ActiveBold)
    , HoverBold(other.HoverBold)
    , LinkItalic(other.LinkItalic)
    , VisitedItalic(other.VisitedItalic)
    , ActiveItalic(other.ActiveItalic)
    , HoverItalic(other.HoverItalic)
    , LinkUnderline(other.LinkUnderline)
    , VisitedUnderline(other.VisitedUnderline)
    , ActiveUnderline(other.ActiveUnderline)
    , HoverUnderline(other.HoverUnderline)
    , ReservedList(other.ReservedList)
{
}

CHyperLinkStyle& CHyperLinkStyle::operator=(const CHyperLinkStyle& other)
{
    if (this != &other)
    {
        Name = other.Name;
        LinkColor = other.LinkColor;
        VisitedColor = other.VisitedColor;
        ActiveColor = other.ActiveColor;
        HoverColor = other.HoverColor;
        LinkBackground = other.LinkBackground;
        VisitedBackground = other.VisitedBackground;
        ActiveBackground = other.ActiveBackground;
        HoverBackground = other.HoverBackground;
        LinkBold = other.LinkBold;
        VisitedBold = other.VisitedBold;
        ActiveBold = other.ActiveBold;
        HoverBold = other.HoverBold;
        LinkItalic = other.LinkItalic;
        VisitedItalic = other.VisitedItalic;
        ActiveItalic = other.ActiveItalic;
        HoverItalic = other.HoverItalic;
        LinkUnderline = other.LinkUnderline;
        VisitedUnderline = other.VisitedUnderline;
        ActiveUnderline = other.ActiveUnderline;
        HoverUnderline = other.HoverUnderline;
        ReservedList = other.ReservedList;
    }
    return *this;
}

CHyperLinkStyle::~CHyperLinkStyle() = default;

// The order of the two pointer lists is the stored layout: reordering, inserting or dropping an
// entry makes existing data read into the wrong fields. Failures are not checked between items but
// only once at the end, and nothing is rolled back, so after a false result from loading the style
// may be partly overwritten.
bool CHyperLinkStyle::Serialize(wxSerialize& archive)
{
    // The same items in the same order in both directions.
    if (archive.IsStoring())
        archive.WriteString(Name);
    else
        archive.ReadString(Name);

    for (wxColour* colour : {&LinkColor, &VisitedColor, &ActiveColor, &HoverColor,
                             &LinkBackground, &VisitedBackground, &ActiveBackground,
                             &HoverBackground})
        SerializeColor(archive, *colour);

    for (bool* flag : {&LinkBold, &VisitedBold, &ActiveBold, &HoverBold,
                       &LinkItalic, &VisitedItalic, &ActiveItalic, &HoverItalic,
                       &LinkUnderline, &VisitedUnderline, &ActiveUnderline, &HoverUnderline})
    {
        if (archive.IsStoring())
            archive.WriteBool(*flag);
        else
            archive.ReadBool(*flag);
    }

    if (archive.IsStoring())
        archive.WriteArrayString(ReservedList);
    else
        archive.ReadArrayString(ReservedList);
    return archive.IsOk();
}
