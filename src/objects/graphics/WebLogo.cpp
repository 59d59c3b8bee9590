/*
 * Keeps the data side of a text logo: its defaults, copying, archiving, and the files and link it
 * refers to. Both constructors go through one routine for the defaults, and a clone or a loaded
 * record then overwrites them field by field. Setters don't repaint; they mark the assets as
 * modified or drop cached pictures, and the next drawing or publishing picks that up. A new stored
 * field therefore needs a default, a line in the clone and a place in the record.
 */
#include "objects/graphics/WebLogo.h"
#include "objects/graphics/PublishedPicture.h"

#include <wx/intl.h>

#include "document/ObjectFileRecord.h"
#include "document/ObjectKindRegistry.h"
#include "document/ZelvanDoc.h"
#include "foundation/ColorFunctions.h"
#include "foundation/UrlFunctions.h"
#include "foundation/ArchivedBounds.h"
#include "foundation/wxSerialize.h"
#include "objects/graphics/WebShape.h"

wxIMPLEMENT_DYNAMIC_CLASS(CWebLogo, CZelvanObject);

REGISTER_OBJECT_KIND(CWebLogo, 16024, "Logo", 22, nullptr);

// Binds to the shape's own array without copying it. The reference type includes the length, so
// the build fails if the shape's list stops having PatternCount entries.
const wxString (&CWebLogo::g_szPatterns)[CWebLogo::PatternCount] = CWebShape::g_szPatterns;

CWebLogo::CWebLogo()
{
    CommonConstruct();
}

CWebLogo::CWebLogo(const wxRect& rect)
    : CZelvanObject(rect)
{
    CommonConstruct();
}

// Runs after the base constructor and overwrites some of the base's fields, such as the colours
// and Rotatable. The strings not set here (Link, ImageName, LogoBackgroundImage) start out empty.
void CWebLogo::CommonConstruct()
{
    LogoText = _("Welcome to my web site!");
    ReservedFlag = false;
    ReservedInteger = 0;
    FontName = "Arial";
    FontSize = 24;
    Bold = false;
    Italic = false;
    Underline = false;
    TextColor = wxColour(175, 184, 199);
    TextAlignH = AlignCenter;
    TextAlignV = AlignCenter;
    TextOffsetX = 0;
    TextOffsetY = 0;
    SizePreset = 0;
    FillKind = FillGradient;
    ImageStyle = 0;
    LogoPatternStyle = 0;
    LogoBorderColor = wxColour(175, 184, 199);
    BorderOffset = 0;
    LogoBorderWidth = 1;
    LogoBorderStyle = BorderSolid;
    ShadowEnabled = false;
    TextShadowOffsetX = 0;
    TextShadowOffsetY = 0;
    ShadowBlur = 4;
    ReflectionEnabled = false;
    ReflectionAmount = 50;
    ReflectionOffset = 0;
    BackgroundColor = wxColour(217, 222, 229);
    GradientColor = wxColour(243, 245, 248);
    GradientStyle = 9;
    ShadowColor = wxColour(0, 0, 0);
    ShadowOpacity = 100;
    HorizontalAlign = 0;
    VerticalAlign = 0;
    Rotatable = false;
    // Makes the first drawing render the shadow and the reflection.
    RefreshCache = true;
}

wxString CWebLogo::GetName()
{
    return "Logo";
}

int CWebLogo::GetImageIndex()
{
    return 22;
}

bool CWebLogo::UseDIV()
{
    return false;
}

void CWebLogo::OnEditProperties() {}

int CWebLogo::GetAssetCount()
{
    // Gives 0 to 2. The image and the linked file count separately, and the two methods below rely
    // on the same order.
    return (LogoBackgroundImage.empty() ? 0 : 1) + (Link.Contains("file://") ? 1 : 0);
}

wxString CWebLogo::GetAssetFileName(int index)
{
    // Index 0 means the image only while one is set. With an image and a linked file, 0 is the
    // image and 1 the link's file; with a linked file alone, 0 is already that file.
    if (index == 0 && !LogoBackgroundImage.empty())
        return LogoBackgroundImage;
    return GetLinkedFile(Link);
}

void CWebLogo::SetAssetFileName(int index, wxString& file)
{
    if (index == 0 && !LogoBackgroundImage.empty())
        LogoBackgroundImage = file;
    else
        UpdateLinkedFile(Link, file);
    AssetsModified = true;
    // Drops the decoded background, which would otherwise still show the old file.
    FreeMemory();
}

int CWebLogo::GetURLCount()
{
    return 1;
}

wxString CWebLogo::GetURL(int)
{
    return Link;
}

void CWebLogo::SetURL(int, wxString& url)
{
    Link = url;
}

void CWebLogo::MoveTo(const wxRect& asked, CZelvanView* view)
{
    wxRect rect = asked;
    // A preset outside the known ones, from a file, is free size.
    switch (SizePreset)
    {
    // With preset 1, a request for 500 x 80 becomes 468 x 60, while the asked position is kept.
    case 1: rect.SetSize(wxSize(468, 60)); break;
    case 2: rect.SetSize(wxSize(234, 60)); break;
    case 3: rect.SetSize(wxSize(392, 72)); break;
    default: break;
    }
    // Compared after the preset is applied and before the base call, while Rect still has the old
    // size. Moving a logo without resizing it thus leaves its published picture current.
    if (rect.width != Rect.width || rect.height != Rect.height)
        AssetsModified = true;
    CZelvanObject::MoveTo(rect, view);
}

void CWebLogo::FreeMemory()
{
    // The shadow and reflection stay, as they depend on the text and not on the background file.
    BackgroundPicture = wxImage();
    CZelvanObject::FreeMemory();
}

void CWebLogo::ResetUniqueName()
{
    ResetPictureName(*this, ImageName, true);
}

void CWebLogo::GetGeneratedImageNames(wxArrayString& names)
{
    AddPictureName(ImageName, names);
}

// ImageName is left out on purpose: two logos sharing a name would publish to the same file. The
// run-time pictures are left out too, and the constructor's RefreshCache makes the copy render its
// own.
CZelvanObject* CWebLogo::Clone(CZelvanDoc* document, CZelvanPageItem* item)
{
    auto* copy = new CWebLogo(Rect);
    CloneBaseMembers(copy);
    copy->LogoText = LogoText;
    copy->ReservedFlag = ReservedFlag;
    copy->ReservedInteger = ReservedInteger;
    copy->FontName = FontName;
    copy->FontSize = FontSize;
    copy->Bold = Bold;
    copy->Italic = Italic;
    copy->Underline = Underline;
    copy->TextColor = TextColor;
    copy->TextAlignH = TextAlignH;
    copy->TextAlignV = TextAlignV;
    copy->TextOffsetX = TextOffsetX;
    copy->TextOffsetY = TextOffsetY;
    copy->SizePreset = SizePreset;
    copy->LogoBackgroundImage = LogoBackgroundImage;
    copy->FillKind = FillKind;
    copy->ImageStyle = ImageStyle;
    copy->LogoPatternStyle = LogoPatternStyle;
    copy->LogoBorderColor = LogoBorderColor;
    copy->BorderOffset = BorderOffset;
    copy->LogoBorderWidth = LogoBorderWidth;
    copy->LogoBorderStyle = LogoBorderStyle;
    copy->ShadowEnabled = ShadowEnabled;
    copy->TextShadowOffsetX = TextShadowOffsetX;
    copy->TextShadowOffsetY = TextShadowOffsetY;
    copy->ShadowBlur = ShadowBlur;
    copy->ReflectionEnabled = ReflectionEnabled;
    copy->ReflectionAmount = ReflectionAmount;
    copy->ReflectionOffset = ReflectionOffset;
    copy->Link = Link;
    copy->LinkTarget = LinkTarget;
    copy->LinkTitle = LinkTitle;
    copy->GradientStyle = GradientStyle;
    copy->GradientColor = GradientColor;
    copy->GradientName = GradientName;
    copy->ShadowColor = ShadowColor;
    copy->ShadowOpacity = ShadowOpacity;
    return PlaceClone(copy, document, item);
}

// Reads or writes one record, depending on the archive's direction, with the same statements for
// both. The order and types of the transfers are the file format, so moving or removing a line
// makes existing files unreadable. If the base part fails, none of the logo's fields are
// transferred.
bool CWebLogo::Serialize(wxSerialize& archive)
{
    const bool baseOk = CZelvanObject::Serialize(archive);
    const bool storing = archive.IsStoring();
    auto item = [&](auto& value) { archive.Transfer(value); };
    if (baseOk)
    {
        item(LogoText);
        // The reserved values keep the record's layout only.
        bool reservedFlag = false;
        // Locals stand in for the members: storing writes false and 0, and loading discards what
        // it reads.
        int reservedInteger = 0;
        item(reservedFlag);
        item(reservedInteger);
        item(FontName);
        TransferBounded(archive, FontSize, 0, MaxArchivedFontSize);
        item(Bold);
        item(Italic);
        item(Underline);
        SerializeColor(archive, TextColor);
        item(TextAlignH);
        item(TextAlignV);
        // Offsets, widths, the blur and the amounts are held to ranges that
        // hold every value the inspector sets.
        TransferBounded(archive, TextOffsetX, -MaxArchivedSpacing, MaxArchivedSpacing);
        TransferBounded(archive, TextOffsetY, -MaxArchivedSpacing, MaxArchivedSpacing);
        // Choices such as SizePreset, FillKind and LogoBorderStyle are taken as read; the switches
        // that use them have a default branch for unknown values.
        item(SizePreset);
        SerializeObjectFileName(archive, Document, LogoBackgroundImage);
        item(ImageName);
        item(FillKind);
        item(ImageStyle);
        item(GradientStyle);
        SerializeColor(archive, GradientColor);
        SerializeColor(archive, LogoBorderColor);
        TransferBounded(archive, BorderOffset, -MaxArchivedSpacing, MaxArchivedSpacing);
        TransferBounded(archive, LogoBorderWidth, 0, MaxArchivedSpacing);
        item(LogoBorderStyle);
        item(ShadowEnabled);
        TransferBounded(archive, TextShadowOffsetX, -MaxArchivedSpacing, MaxArchivedSpacing);
        TransferBounded(archive, TextShadowOffsetY, -MaxArchivedSpacing, MaxArchivedSpacing);
        TransferBounded(archive, ShadowOpacity, 0, 255);
        SerializeColor(archive, ShadowColor);
        TransferBounded(archive, ShadowBlur, 0, MaxArchivedBlur);
        item(ReflectionEnabled);
        TransferBounded(archive, ReflectionAmount, 0, 255);
        TransferBounded(archive, ReflectionOffset, -MaxArchivedSpacing, MaxArchivedSpacing);
        item(GradientName);
        item(LogoPatternStyle);
        item(Link);
        item(LinkTarget);
        item(LinkTitle);
    }
    if (!storing)
    {
        // The pictures in memory belong to the values held before loading, so they must not
        // outlive them.
        RefreshCache = true;
        BackgroundPicture = wxImage();
    }
    return baseOk && archive.IsOk();
}

void CWebLogo::SerializeFileContents(wxSerialize& archive)
{
    SerializeObjectFileContents(archive, Document, LogoBackgroundImage);
}
