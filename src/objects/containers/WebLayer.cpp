// The layer: record, copy, markup, CSS and the sticky-layer script.

#include "objects/containers/WebLayer.h"

#include <algorithm>
#include <memory>

#include "document/ObjectKindRegistry.h"
#include "document/ZelvanDoc.h"
#include "document/ZelvanPageItem.h"
#include "foundation/ArchiveVersion.h"
#include "foundation/ArchivedBounds.h"
#include "foundation/Border.h"
#include "foundation/ColorFunctions.h"
#include "foundation/FileVersions.h"
#include "foundation/HtmlFunctions.h"
#include "foundation/StringFunctions.h"
#include "foundation/wxSerialize.h"
#include "html/HtmlGenerator.h"
#include "html/HtmlParser.h"

wxIMPLEMENT_DYNAMIC_CLASS(CWebLayer, CWebForm);

REGISTER_OBJECT_KIND(CWebLayer, 16043, "Layer", 28, nullptr);

namespace
{
// A master page's objects carry this much more on their ids while a page is
// written inside its master frame.
constexpr int LayerMasterIdOffset = 25000;

// value * 100 / whole in single precision, truncated; 0 for an empty whole.
int LayerPercent(int value, int whole)
{
    // Also keeps the division below from meeting a zero or negative page size.
    if (whole <= 0)
        return 0;
    // A value of 250 on a page 970 wide is 25.77 and comes out as 25, so a percentage never rounds
    // up past the size that was drawn.
    return static_cast<int>(static_cast<float>(value) * 100.0f / static_cast<float>(whole));
}
} // namespace

CWebLayer::CWebLayer()
{
    SetLayerDefaults();
}

CWebLayer::CWebLayer(const wxRect& rect)
    : CWebForm(rect)
{
    SetLayerDefaults();
}

CWebLayer::~CWebLayer() = default;

// Runs after the CWebForm constructor, so these values replace whatever the form set. The fields
// with initialisers in the class, such as Mode and StickyDelay, are not touched here.
void CWebLayer::SetLayerDefaults()
{
    Title.clear();
    RightPosition.clear();
    BottomPosition.clear();
    BackgroundMode = 0;
    BackgroundColor = wxColour(243, 245, 248);
    GradientColor = wxColour(243, 245, 248);
    BorderColor = wxColour(0, 0, 0);
    BorderWidth = 0;
    // Index into the inspector's list that starts Dotted, Dashed, Solid, hence solid; GetCSS
    // writes no border until BorderWidth is above 0.
    BorderStyle = 2;
    BorderRadius = 0;
    Opacity = 100;
}

wxString CWebLayer::GetName()
{
    return "Layer";
}

int CWebLayer::GetImageIndex()
{
    return 28;
}

int CWebLayer::GetOpacity()
{
    return 100;
}

int CWebLayer::GetAssetCount()
{
    // Counts the image whenever one is named, whatever BackgroundMode says; with a single asset at
    // most, the two methods below can ignore their index.
    return BackgroundImage.empty() ? 0 : 1;
}

wxString CWebLayer::GetAssetFileName(int)
{
    return BackgroundImage;
}

void CWebLayer::SetAssetFileName(int, wxString& file)
{
    BackgroundImage = file;
    AssetsModified = true;
    FreeMemory();
}

void CWebLayer::OnEditProperties() {}

bool CWebLayer::UseDIV()
{
    // GetHTMLCode writes the positioned div itself.
    return false;
}

wxString CWebLayer::GetBkColor()
{
    // Left empty because the background goes out through the rule that GetCSS writes; the same
    // holds for the image below.
    return wxString();
}

wxString CWebLayer::GetBkImage()
{
    return wxString();
}

bool CWebLayer::StaysOutsideCentredPage() const
{
    // Only emptiness is tested, so a right offset typed as 0 counts. Relative sizing counts too,
    // while relative position on its own does not.
    return !RightPosition.empty() || !BottomPosition.empty() || RelativeHorizontalSizing
           || RelativeVerticalSizing || Mode == ModeSticky || Mode == ModeHeaderFooter || Mode == ModeDocking;
}

CZelvanObject* CWebLayer::Clone(CZelvanDoc* document, CZelvanPageItem* item)
{
    CWebLayer* copy = new CWebLayer(Rect);
    // The layer's own fields follow one by one. A field added to the class needs a line here too,
    // or copies silently fall back to its default.
    CloneBaseMembers(copy);
    copy->Title = Title;
    copy->BottomPosition = BottomPosition;
    copy->RightPosition = RightPosition;
    copy->RelativeHorizontalPosition = RelativeHorizontalPosition;
    copy->RelativeHorizontalSizing = RelativeHorizontalSizing;
    copy->RelativeVerticalPosition = RelativeVerticalPosition;
    copy->RelativeVerticalSizing = RelativeVerticalSizing;
    copy->Alignment = Alignment;
    copy->Overflow = Overflow;
    copy->DockMode = DockMode;
    copy->Mode = Mode;
    copy->StickyDelay = StickyDelay;
    copy->StickyOffsetX = StickyOffsetX;
    copy->StickyOffsetY = StickyOffsetY;
    copy->StickyOrientation = StickyOrientation;
    // Only the ids are copied: the new layer lists the same members as its source, and no member
    // is cloned here.
    copy->MemberIds = MemberIds;
    // Has to come before the container id is cleared, so that -1 is what the copy ends up with.
    PlaceClone(copy, document, item);
    // A copied layer belongs to no container.
    copy->ContainerID = -1;
    return copy;
}

// One sequence serves both reading and writing, so the order of the calls is the file format:
// moving or inserting a field without a version test shifts everything after it in existing files.
bool CWebLayer::Serialize(wxSerialize& archive)
{
    if (!CWebForm::Serialize(archive))
        return false;
    const bool storing = archive.IsStoring();
    auto item = [&](auto& value) { archive.Transfer(value); };
    item(Repeat);
    item(HorizontalAlignment);
    item(VerticalAlignment);
    item(Opacity);
    item(Title);
    item(BottomPosition);
    item(RightPosition);
    item(RelativeHorizontalPosition);
    item(RelativeHorizontalSizing);
    item(RelativeVerticalPosition);
    item(RelativeVerticalSizing);
    item(Alignment);
    item(Mode);
    // Held to ranges that hold every value the inspector sets.
    TransferBounded(archive, StickyDelay, 0, MaxArchivedDelay);
    TransferBounded(archive, StickyOffsetX, -MaxArchivedSpacing, MaxArchivedSpacing);
    TransferBounded(archive, StickyOffsetY, -MaxArchivedSpacing, MaxArchivedSpacing);
    item(StickyOrientation);
    // Storing writes the field every time, while loading asks the body version first. For an older
    // body DockMode keeps the value it had, 0 in a new layer, and no bytes are taken from what
    // follows.
    if (storing || GetArchiveBodyVersion(archive) >= BodyVersionLayerDockMode)
        item(DockMode);
    return archive.IsOk();
}

// Resolves MemberIds to objects, lets the generator render them as one list, and for stretched
// content rewrites the result in percentages.
wxString CWebLayer::GetMembersHTML(int innerWidth, int innerHeight)
{
    CZelvanObjectList members;
    members.reserve(MemberIds.GetCount());
    // Drops nulls, the layer itself and repeats, so a member found in more than one way is still
    // written once.
    auto take = [&](CZelvanObject* object) {
        if (object && object != this && std::find(members.begin(), members.end(), object) == members.end())
            members.push_back(object);
    };
    for (int id : MemberIds)
    {
        // The document is asked first; the list being rendered is searched only when that finds
        // nothing or when there is no document or page item.
        if (CZelvanObject* found = Document && PageItem ? Document->GetObjectFromID(PageItem, id) : nullptr)
        {
            take(found);
            continue;
        }
        if (!RenderList)
            continue;
        // Member id 12 matches an object numbered 12 or 25012. The search does not stop at the
        // first hit, and the test against the bare offset keeps ids of 0 or less from matching a
        // shifted one.
        for (CZelvanObject* object : *RenderList)
            if (object
                && (object->ObjectID == id
                    || (object->ObjectID > LayerMasterIdOffset && object->ObjectID == id + LayerMasterIdOffset)))
                take(object);
    }
    if (members.empty())
        return wxString();

    CHtmlGenerator generator;
    // Absolute children are measured from inside the border. With the layer at x 100 and a border
    // of 2 the offset is -102, so a member at x 150 lands 48 pixels from the inner edge.
    wxPoint offset(-Rect.x - BorderWidth, -Rect.y - BorderWidth);
    wxString html = generator.GetHTML(PageItem, members, offset, true);
    if (Alignment != AlignStretch)
        return html;

    // The members' boxes in percent of the layer; a pass that fails leaves
    // the markup as rendered.
    try
    {
        CHtmlParser parser;
        // Owned here, so the parsed tree is released on the normal return and when a later step
        // throws.
        std::unique_ptr<CHtmlParser::CHtmlDocument> parsed(parser.Parse(html));
        if (!parsed)
            return html;
        parsed->GetNodes().MakeRelative(innerWidth, innerHeight);
        wxString written;
        parsed->GetNodes().WriteHTML(written);
        // Turns php elements in the written markup back into PHP's own delimiters, without which
        // the server would not run the code.
        written.Replace("<php>", "<?php");
        written.Replace("</php>", "?>");
        return written;
    }
    catch (...)
    {
        return html;
    }
}

// Builds the inline style first, then the members inside the div. The $LEFT$, $TOP$ and $Z_INDEX$
// marks stay in the returned text for the caller to fill. With innerOnly the custom HTML and style
// are left out, and outside docking so are position, size and z-index.
wxString CWebLayer::GetHTMLCode(bool innerOnly)
{
    // Held until the method returns, since rendering the members can lead back to this layer; a
    // refused visit yields no markup.
    CWebFormVisit visit(*this);
    if (!visit.Entered())
        return wxString();

    // A sticky layer is placed by its script, so it is written with plain pixel position and size.
    // The fields themselves are reset, not local copies, so the change outlasts this call.
    if (Mode == ModeSticky)
    {
        RightPosition.clear();
        BottomPosition.clear();
        RelativeHorizontalPosition = false;
        RelativeHorizontalSizing = false;
        RelativeVerticalPosition = false;
        RelativeVerticalSizing = false;
        if (Alignment == AlignStretch)
            Alignment = AlignLeft;
    }
    // A CSS width excludes the border by default: a layer 300 wide with a border of 5 is written
    // as 290 and still covers 300 on the page.
    const int width = Rect.width - 2 * BorderWidth;
    const int height = Rect.height - 2 * BorderWidth;
    // Without a page item the layer's inner size stands in for the page, which makes a relative
    // width or height 100 percent.
    const int pageWidth = PageItem ? PageItem->Page.PageSize.GetWidth() : width;
    const int pageHeight = PageItem ? PageItem->Page.PageSize.GetHeight() : height;

    wxString html;
    if (!innerOnly && !BeforeTagHTML.empty())
        html << BeforeTagHTML;
    html << "<div id=\"" << ToSafeAttribute(Name) << "\" style=\"position:";
    // Fill and the four docked sides, 3 to 7, hold to the window while the page scrolls; the
    // centring modes 0 to 2 scroll with the page.
    if (Mode == ModeDocking)
        html << (DockMode >= 3 ? "fixed" : "absolute") << ";";
    else
        html << "absolute;";
    if (Overflow == 1)
        html << "overflow:hidden;";
    else if (Overflow == 2)
        html << "overflow:scroll;";
    else if (Overflow == 3)
        html << "overflow:auto;";
    html << (Alignment == AlignCenter ? "text-align:center;"
             : Alignment == AlignRight ? "text-align:right;"
                                       : "text-align:left;");
    if (!Visible)
        html << "visibility:hidden;";
    if (Mode == ModeDocking)
    {
        switch (DockMode)
        {
        case 0:
            // Zero offsets on both sides, a set width and automatic margins together centre the
            // box; case 1 does the same vertically and case 2 both ways.
            html << "left:0px;top:$TOP$px;right:0px;width:" << width << "px;height:" << height
                 << "px;margin-left:auto;margin-right:auto;";
            break;
        case 1:
            html << "left:$LEFT$px;top:0px;bottom:0px;width:" << width << "px;height:" << height
                 << "px;margin-top:auto;margin-bottom:auto;";
            break;
        case 2:
            html << "left:0px;top:0px;right:0px;bottom:0px;width:" << width << "px;height:" << height
                 << "px;margin-left:auto;margin-top:auto;margin-right:auto;margin-bottom:auto;";
            break;
        case 3:
            // No size is given, so the four zero offsets stretch the layer over the window.
            html << "left:0px;top:0px;right:0px;bottom:0px;";
            break;
        case 4:
            // Only the width is fixed; top and bottom at zero supply the height. The other docked
            // sides leave out one dimension in the same way.
            html << "left:0px;top:0px;bottom:0px;width:" << width << "px;";
            break;
        case 5:
            html << "right:0px;top:0px;bottom:0px;width:" << width << "px;";
            break;
        case 6:
            html << "left:0px;top:0px;right:0px;height:" << height << "px;";
            break;
        case 7:
            html << "left:0px;right:0px;bottom:0px;height:" << height << "px;";
            break;
        default:
            break;
        }
        html << "z-index:$Z_INDEX$;";
        if (!innerOnly)
            html << CustomStyleHTML;
    }
    else if (!innerOnly)
    {
        // The percentage wins over a right offset, which wins over the drawn pixel position. At x
        // 97 on a page 970 wide the layer gets left 10%.
        if (RelativeHorizontalPosition)
            html << "left:" << LayerPercent(Rect.x, pageWidth) << "%;";
        else if (!RightPosition.empty())
            html << "right:" << ToSafeAttribute(RightPosition) << "px;";
        else
            html << "left:$LEFT$px;";
        if (RelativeVerticalPosition)
            html << "top:" << LayerPercent(Rect.y, pageHeight) << "%;";
        else if (!BottomPosition.empty())
            html << "bottom:" << ToSafeAttribute(BottomPosition) << "px;";
        else
            html << "top:$TOP$px;";
        // Uses the inner width, so the border comes on top of the percentage.
        if (RelativeHorizontalSizing)
            html << "width:" << LayerPercent(width, pageWidth) << "%;";
        else
            html << "width:" << width << "px;";
        if (RelativeVerticalSizing)
            html << "height:" << LayerPercent(height, pageHeight) << "%;";
        else
            html << "height:" << height << "px;";
        html << "z-index:$Z_INDEX$;" << CustomStyleHTML;
    }
    html << "\" title=\"" << ToSafeAttribute(Title) << "\"";
    if (!innerOnly && !InsideTagHTML.empty())
        html << " " << InsideTagHTML;
    html << ">\r\n";
    const bool centred = Alignment == AlignCenter || Alignment == AlignRight;
    // The inner box is centred for right alignment as well, and sets its text back to left. A
    // docked layer takes the page's width for it, so members laid out for the page stay centred in
    // a wider window.
    if (centred)
        html << "<div id=\"" << ToSafeAttribute(Name) << "_Container\" style=\"width:"
             << (Mode == ModeDocking && PageItem ? pageWidth : width)
             << "px;position:relative;margin-left:auto;margin-right:auto;text-align:left;\">\r\n";
    html << GetMembersHTML(width, height);
    if (centred)
        html << "</div>\r\n";
    html << "</div>";
    if (!innerOnly && !AfterTagHTML.empty())
        html << AfterTagHTML;
    return html;
}

wxString CWebLayer::GetCSS()
{
    wxString css;
    css << "#" << EscapeCssIdentifier(Name) << "\r\n{\r\n";
    css << GetBackgroundHTML();
    // The radius is written only along with a border.
    if (BorderWidth > 0)
    {
        const wxColour border = BorderColor.IsOk() ? BorderColor : wxColour(0, 0, 0);
        // The inspector's style number is converted first, as CBorder counts its styles
        // differently.
        css << wxString::Format("   border: %dpx #%02X%02X%02X %s;\r\n", BorderWidth, border.Red(), border.Green(),
                                border.Blue(), CBorder::GetStyleName(BorderIndexFromFormStyle(BorderStyle)));
        if (BorderRadius != 0)
            css << wxString::Format("   -moz-border-radius: %dpx;\r\n   -webkit-border-radius: %dpx;\r\n"
                                    "   border-radius: %dpx;\r\n",
                                    BorderRadius, BorderRadius, BorderRadius);
    }
    css << GetBoxShadowCSS(BoxShadowOffsetX, BoxShadowOffsetY, BoxShadowBlur, BoxShadowColor, 255);
    if (Opacity != 100)
    {
        // The standard property takes a fraction and the old filter a whole percentage: 50 gives
        // 0.50 and 50.
        const float fraction = static_cast<float>(Opacity) / 100.0f;
        css << wxString::Format("   opacity: %0.2f;\r\n   -moz-opacity: %0.2f;\r\n   -khtml-opacity: %0.2f;\r\n"
                                "   filter: alpha(opacity=%d);\r\n",
                                fraction, fraction, fraction, Opacity);
    }
    css << "}\r\n";
    return css;
}

wxString CWebLayer::GetDocumentReadyScript()
{
    if (Mode != ModeSticky)
        return wxString();
    wxString script;
    // The name is escaped as a CSS identifier first and the finished selector as a script string
    // second; the reverse would leave the selector's backslashes to be eaten by the script.
    // Orientation is stored from 0 but passed from 1, so top left goes out as 1 and centre left as
    // 8.
    script << "   $(\"" << EscapeJavaScriptString("#" + EscapeCssIdentifier(Name)) << "\").stickylayer({orientation: "
           << (StickyOrientation + 1) << ", position: [" << StickyOffsetX << ", " << StickyOffsetY
           << "], delay: " << StickyDelay << "});\r\n";
    return script;
}

void CWebLayer::IncludeResource(wxArrayString& resources)
{
    // Must stay the same test as in GetDocumentReadyScript, whose call fails unless these scripts
    // are loaded.
    if (Mode != ModeSticky)
        return;
    // jQuery goes first because the plugin builds on it; several sticky layers on a page share one
    // entry of each.
    AddIfUnique(resources, "jquery-1.7.2.min.js");
    AddIfUnique(resources, "zv.stickylayer.js");
}
