// The object's background as CSS declarations.
#include "document/ZelvanObject.h"

#include "document/DocumentSettings.h"
#include "document/ZelvanPageItem.h"
#include "foundation/ColorFunctions.h"
#include "foundation/GradientColor.h"
#include "foundation/UrlFunctions.h"

namespace
{
// Turns an object's background settings into CSS declaration lines. GetBackgroundHTML picks the
// branch from BackgroundMode: a plain colour, transparent, a CSS gradient, or a picture whose
// address GetPublishedPictureAddress builds. For generated fills the name comes from
// GetBackgroundFileName, which GenerateBackgroundImage also uses when writing the picture, so the
// link and the written file agree.
const char* const RepeatWords[] = {"repeat", "repeat-x", "repeat-y", "no-repeat"};
// The trailing space lets the horizontal and vertical words join as "left top" without a
// separator.
const char* const HorizontalWords[] = {"left ", "center ", "right "};
const char* const VerticalWords[] = {"top", "center", "bottom"};

template <size_t N>
const char* Word(const char* const (&words)[N], int index)
{
    // An index outside the table gives an empty word instead of reading past the array.
    return index >= 0 && static_cast<size_t>(index) < N ? words[index] : "";
}

// Gradient styles without a CSS form; they are always rendered as images.
bool IsImageOnlyStyle(int style)
{
    return style >= 14 && style <= 19;
}

} // namespace

// A web address made safe for an unquoted url(): the characters that would
// end or break it are percent-encoded, everything else stays.
wxString EscapeCssUrl(const wxString& url)
{
    wxString result;
    for (wxUniChar c : url)
    {
        // A space becomes %20 and '(' becomes %28; a percent sign is left alone, so escapes
        // already in the address stay intact.
        const unsigned value = static_cast<unsigned>(c.GetValue());
        // '<' and '>' too: the address must not end the style element it
        // stands in.
        if (value <= 0x20 || value == 0x7f || c == '"' || c == '\'' || c == '(' || c == ')' || c == '\\' ||
            c == '<' || c == '>')
            result << wxString::Format("%%%02X", value & 0xff);
        else
            result << c;
    }
    return result;
}

namespace
{
wxString ColourLine(const wxColour& colour)
{
    return "   background-color: " + RGB2String(colour) + ";\r\n";
}
} // namespace

wxString GetPublishedPictureAddress(const wxString& file, bool inStyleSheet)
{
    if (IsURL(file))
        return EscapeCssUrl(file);
    wxString address;
    const bool externalStyleSheet = CDocumentSettings::ExternalStyleSheet && CDocumentSettings::ExternalStyleSheet();
    // From a style sheet that sits in a subfolder, the address must first climb back out of it.
    if (inStyleSheet && externalStyleSheet && !CZelvanObject::GetSafePublishSubFolder("x.css").empty())
        address << "../";
    const wxString subFolder = CZelvanObject::GetSafePublishSubFolder(file);
    if (!subFolder.empty())
        address << subFolder << "/";
    wxString name = URLEncode(StripFileName(file));
    // An apostrophe would break the unquoted url() this address is put in.
    name.Replace("'", "%27");
    address << name;
    return address;
}

wxString CZelvanObject::GetBackgroundHTML() const
{
    const bool css3Gradients = CDocumentSettings::UseCSS3Gradients && CDocumentSettings::UseCSS3Gradients();

    wxString result;
    // GenerateBackgroundImage skips the picture on the same test; if the two drift apart, the CSS
    // can link to a picture that was not written.
    if (css3Gradients && (BackgroundMode == 3 || BackgroundMode == 4) && !IsImageOnlyStyle(GradientStyle))
    {
        result << ColourLine(BackgroundColor);
        if (BackgroundMode == 4)
        {
            const CGradientColor* preset =
                CDocumentSettings::GetGradientColor ? CDocumentSettings::GetGradientColor(GradientName) : nullptr;
            // An unknown preset leaves just the background colour.
            if (preset)
                result << preset->GetCSS(GradientStyle);
        }
        else
        {
            CGradientColor gradient;
            gradient.AddColor(BackgroundColor, 0.0);
            gradient.AddColor(GradientColor, 1.0);
            result << gradient.GetCSS(GradientStyle);
        }
        return result;
    }

    if (BackgroundMode == 0)
        return ColourLine(BackgroundColor);
    if (BackgroundMode == 2)
        return wxS("   background-color: transparent;\r\n");
    if (ImageWithColor)
        result << ColourLine(BackgroundColor);

    // A generated fill image has its own repeat and position; the object's
    // image settings stay as they are, so that looking at the HTML changes
    // nothing.
    wxString file;
    int repeat = Repeat;
    int horizontal = HorizontalAlignment;
    int vertical = VerticalAlignment;
    if (BackgroundMode == 1)
        file = BackgroundImage;
    else if (BackgroundMode >= 3 && BackgroundMode <= 6)
    {
        file = GetBackgroundFileName();
        repeat = 0;
        horizontal = 0;
        vertical = 0;
        // The directions match the sizes chosen in GenerateBackgroundImage: style 0 is written 1
        // pixel wide and repeated sideways (1), style 2 is 1 pixel high and repeated downwards
        // (2), style 1 has the full size and is not repeated (3).
        if (BackgroundMode == 3 || BackgroundMode == 4)
        {
            switch (GradientStyle)
            {
            case 1: case 3: case 5: case 7:
            case 12: case 13: case 14: case 15: case 16: case 17: case 18: case 19:
                repeat = 3;
                break;
            case 0: case 4: case 8: case 9:
            case 20: case 21: case 22: case 23:
                repeat = 1;
                break;
            case 2: case 6: case 10: case 11:
                repeat = 2;
                break;
            default:
                break;
            }
        }
    }
    // Modes outside 0 to 6, and mode 1 without a picture, end here with at most the colour line
    // from ImageWithColor.
    if (file.empty())
        return result;

    result << "   background-image: url(" << GetPublishedPictureAddress(file, true) << ");\r\n";
    result << "   background-repeat: " << Word(RepeatWords, repeat) << ";\r\n";
    result << "   background-position: " << Word(HorizontalWords, horizontal)
           << Word(VerticalWords, vertical) << ";\r\n";
    return result;
}

wxString CZelvanObject::GetBackgroundFileName() const
{
    // Page "index" and object "Layer1" give "index_Layer1_bkgrnd.png"; without a page the name is
    // "_Layer1_bkgrnd.png".
    wxString name;
    if (PageItem)
        name << PageItem->Name;
    name << "_" << Name << "_bkgrnd.png";
    return name;
}
