/*
 * Copies, stores and reads back a named style, and derives a font and a display label from it. The
 * fields are listed by hand in the copy constructor, in the assignment and in both halves of
 * Serialize, so a new field has to be added in each place. Default values come from the
 * constructor, which Serialize also uses for bodies that lack the later fields. Sizes and flags
 * stay as text until GetFont turns them into numbers and font attributes.
 */
#include "foundation/Style.h"

#include "foundation/ArchiveVersion.h"
#include "foundation/ArchivedBounds.h"
#include "foundation/FileVersions.h"
#include "foundation/StringFunctions.h"
#include "foundation/wxSerialize.h"

#include <wx/font.h>

namespace
{

// Font size used when the style sets none, in points.
constexpr int DefaultFontSize = 12;

// Largest point size taken from a size text; longer digit runs stop there.
constexpr int MaxFontSize = 10000;

// The whole number made of the digits at the start of the text; 0 when the
// text does not start with a digit.
int StyleLeadingNumber(const wxString& text)
{
    // Only an unbroken run of digits at the very start counts: "12pt" gives 12 and "1.5" gives 1,
    // while " 12" and "-5" give 0.
    int value = 0;
    for (wxUniChar c : text)
    {
        if (c < '0' || c > '9')
            break;
        value = value * 10 + static_cast<int>(c.GetValue() - '0');
        // Tested after each digit, so value is at most 9999 before the next multiplication and
        // cannot exceed 99999; int never overflows, however long the text.
        if (value >= MaxFontSize)
            return MaxFontSize;
    }
    return value;
}

} // namespace

// Registers the class with the toolkit's run-time type information, which can create a style by
// class name and needs the default constructor for that.
wxIMPLEMENT_DYNAMIC_CLASS(CStyle, wxObject);

// The texts start empty and the other colours invalid, meaning not set; the shadow colour alone
// starts as a real colour, black.
CStyle::CStyle()
    : Reserved(-1)
    , BorderStyle(0)
    , BorderRadius(0)
    , Repeat(0)
    , HorizontalAlignment(0)
    , VerticalAlignment(0)
    , ShadowBlur(0)
    , ShadowOffsetX(0)
    , ShadowOffsetY(0)
    , ShadowColor(0, 0, 0)
{
}

// The wxObject part starts fresh instead of being copied from the other style. A field missing
// from this list would silently get its own default, and numbers would be left uninitialised.
CStyle::CStyle(const CStyle& other)
    : wxObject()
    , Reserved(other.Reserved)
    , Name(other.Name)
    , Selector(other.Selector)
    , TextColor(other.TextColor)
    , BackgroundColor(other.BackgroundColor)
    , BorderColor(other.BorderColor)
    , BorderWidth(other.BorderWidth)
    , BorderStyle(other.BorderStyle)
    , BorderRadius(other.BorderRadius)
    , BackgroundImage(other.BackgroundImage)
    , Repeat(other.Repeat)
    , HorizontalAlignment(other.HorizontalAlignment)
    , VerticalAlignment(other.VerticalAlignment)
    , Bold(other.Bold)
    , Italic(other.Italic)
    , StrikeOut(other.StrikeOut)
    , Underline(other.Underline)
    , FontName(other.FontName)
    , FontSize(other.FontSize)
    , CustomStyles(other.CustomStyles)
    , MarginLeft(other.MarginLeft)
    , MarginTop(other.MarginTop)
    , MarginBottom(other.MarginBottom)
    , MarginRight(other.MarginRight)
    , PaddingLeft(other.PaddingLeft)
    , PaddingTop(other.PaddingTop)
    , PaddingBottom(other.PaddingBottom)
    , PaddingRight(other.PaddingRight)
    , ShadowBlur(other.ShadowBlur)
    , ShadowOffsetX(other.ShadowOffsetX)
    , ShadowOffsetY(other.ShadowOffsetY)
    , ShadowColor(other.ShadowColor)
{
}

// Assigns the same fields as the copy constructor and leaves the wxObject part alone. A field
// missing here would keep the target's old value.
CStyle& CStyle::operator=(const CStyle& other)
{
    if (this != &other)
    {
        Reserved = other.Reserved;
        Name = other.Name;
        Selector = other.Selector;
        TextColor = other.TextColor;
        BackgroundColor = other.BackgroundColor;
        BorderColor = other.BorderColor;
        BorderWidth = other.BorderWidth;
        BorderStyle = other.BorderStyle;
        BorderRadius = other.BorderRadius;
        BackgroundImage = other.BackgroundImage;
        Repeat = other.Repeat;
        HorizontalAlignment = other.HorizontalAlignment;
        VerticalAlignment = other.VerticalAlignment;
        Bold = other.Bold;
        Italic = other.Italic;
        StrikeOut = other.StrikeOut;
        Underline = other.Underline;
        FontName = other.FontName;
        FontSize = other.FontSize;
        CustomStyles = other.CustomStyles;
        MarginLeft = other.MarginLeft;
        MarginTop = other.MarginTop;
        MarginBottom = other.MarginBottom;
        MarginRight = other.MarginRight;
        PaddingLeft = other.PaddingLeft;
        PaddingTop = other.PaddingTop;
        PaddingBottom = other.PaddingBottom;
        PaddingRight = other.PaddingRight;
        ShadowBlur = other.ShadowBlur;
        ShadowOffsetX = other.ShadowOffsetX;
        ShadowOffsetY = other.ShadowOffsetY;
        ShadowColor = other.ShadowColor;
    }
    return *this;
}

CStyle::~CStyle() = default;

// One function serves both directions, and the two branches have to name the items in the same
// order. SerializeColor stands in both, since it takes its direction from the archive.
bool CStyle::Serialize(wxSerialize& archive)
{
    // Margins and paddings go left, top, right, bottom.
    if (archive.IsStoring())
    {
        archive.WriteString(Name);
        archive.WriteInt(Reserved);
        archive.WriteString(Selector);
        SerializeColor(archive, TextColor);
        SerializeColor(archive, BackgroundColor);
        SerializeColor(archive, BorderColor);
        archive.WriteString(BorderWidth);
        archive.WriteInt(BorderStyle);
        archive.WriteString(BackgroundImage);
        archive.WriteInt(Repeat);
        archive.WriteInt(HorizontalAlignment);
        archive.WriteInt(VerticalAlignment);
        archive.WriteString(Bold);
        archive.WriteString(Italic);
        archive.WriteString(StrikeOut);
        archive.WriteString(Underline);
        archive.WriteString(FontName);
        archive.WriteString(FontSize);
        // The class declares the bottom sides before the right ones, so this order must not be
        // taken from the declarations.
        archive.WriteString(MarginLeft);
        archive.WriteString(MarginTop);
        archive.WriteString(MarginRight);
        archive.WriteString(MarginBottom);
        archive.WriteString(PaddingLeft);
        archive.WriteString(PaddingTop);
        archive.WriteString(PaddingRight);
        archive.WriteString(PaddingBottom);
        archive.WriteString(CustomStyles);
        // These five are written without a version check, whereas reading takes them only from
        // bodies of version BodyVersionStyleRadiusShadow or later.
        archive.WriteInt(BorderRadius);
        archive.WriteInt(ShadowBlur);
        archive.WriteInt(ShadowOffsetX);
        archive.WriteInt(ShadowOffsetY);
        SerializeColor(archive, ShadowColor);
        return archive.IsOk();
    }

    // The order repeats the storing branch item by item; swapping two texts here would exchange
    // their fields without any error.
    archive.ReadString(Name);
    archive.ReadInt(Reserved);
    archive.ReadString(Selector);
    SerializeColor(archive, TextColor);
    SerializeColor(archive, BackgroundColor);
    SerializeColor(archive, BorderColor);
    archive.ReadString(BorderWidth);
    archive.ReadInt(BorderStyle);
    archive.ReadString(BackgroundImage);
    archive.ReadInt(Repeat);
    archive.ReadInt(HorizontalAlignment);
    archive.ReadInt(VerticalAlignment);
    archive.ReadString(Bold);
    archive.ReadString(Italic);
    archive.ReadString(StrikeOut);
    archive.ReadString(Underline);
    archive.ReadString(FontName);
    archive.ReadString(FontSize);
    archive.ReadString(MarginLeft);
    archive.ReadString(MarginTop);
    archive.ReadString(MarginRight);
    archive.ReadString(MarginBottom);
    archive.ReadString(PaddingLeft);
    archive.ReadString(PaddingTop);
    archive.ReadString(PaddingRight);
    archive.ReadString(PaddingBottom);
    archive.ReadString(CustomStyles);

    // In an older body the style ends after CustomStyles, so reading five more items would consume
    // data that belongs to whatever follows.
    if (GetArchiveBodyVersion(archive) >= BodyVersionStyleRadiusShadow)
    {
        // Radius and blur have 0 as their lower bound; the offsets may be negative, because a
        // shadow can fall to the left or above.
        TransferBounded(archive, BorderRadius, 0, MaxArchivedSpacing);
        TransferBounded(archive, ShadowBlur, 0, MaxArchivedBlur);
        TransferBounded(archive, ShadowOffsetX, -MaxArchivedSpacing, MaxArchivedSpacing);
        TransferBounded(archive, ShadowOffsetY, -MaxArchivedSpacing, MaxArchivedSpacing);
        SerializeColor(archive, ShadowColor);
    }
    else
    {
        // The object may hold values from earlier use, so the fields are reset, not merely
        // skipped. A fresh style supplies them, which keeps the constructor the one place that
        // defines the defaults.
        const CStyle defaults;
        BorderRadius = defaults.BorderRadius;
        ShadowBlur = defaults.ShadowBlur;
        ShadowOffsetX = defaults.ShadowOffsetX;
        ShadowOffsetY = defaults.ShadowOffsetY;
        ShadowColor = defaults.ShadowColor;
    }
    // Asked once after the last item, so a false result can leave the style partly overwritten.
    return archive.IsOk();
}

std::unique_ptr<wxFont> CStyle::GetFont(const std::function<int(int)>& scaleFont) const
{
    const wxString face = FontName.empty() ? wxString("Arial") : FontName;
    // The default of 12 applies only to an empty text; a size such as "large" gives 0 points.
    const int points = FontSize.empty() ? DefaultFontSize : StyleLeadingNumber(FontSize);
    // Calling an empty std::function would throw, hence the test. The default size is scaled like
    // any other.
    const int size = scaleFont ? scaleFont(points) : points;

    // IsTrue accepts "true" in any letter case, so an empty flag and "false" both give the plain
    // form.
    return std::make_unique<wxFont>(size, wxFONTFAMILY_DEFAULT,
                                    IsTrue(Italic) ? wxFONTSTYLE_ITALIC : wxFONTSTYLE_NORMAL,
                                    IsTrue(Bold) ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL,
                                    IsTrue(Underline), face, wxFONTENCODING_DEFAULT);
}

// Name "Title" with selector "h1" gives "Title <h1>", from which ExtractStyleName gets "h1" back
// as long as the name itself contains no "<".
wxString CStyle::GetLabel() const
{
    if (Selector.empty())
        return Name;
    return Name + " <" + Selector + ">";
}
