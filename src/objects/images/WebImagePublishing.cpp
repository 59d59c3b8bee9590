// The image in a published page: its fragment, and its picture copied or
// rendered (with rotation, border, shadow and reflection) into the site,
// whole or cut into tiles.

#include "objects/images/WebImage.h"

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include "document/ZelvanDoc.h"
#include "foundation/Border.h"
#include "foundation/Geometry.h"
#include "foundation/HtmlFunctions.h"
#include "foundation/PictureHeader.h"
#include "foundation/PictureWriter.h"
#include "foundation/SafePath.h"
#include "foundation/ShadowBlur.h"
#include "foundation/UrlFunctions.h"
#include "foundation/wxSerialize.h"
#include "platform/AtomicFileWriter.h"

#include <algorithm>

namespace
{
// Largest source picture copied into a site as it is.
constexpr size_t WebImageMaxCopyBytes = 1u << 30;

// Writes the picture in the format through a temporary file.
bool WebImageSave(wxImage& image, const wxString& path, wxBitmapType type)
{
    // The format follows the type argument and not the path's extension, so callers must pass a
    // path whose extension fits.
    return CPictureWriter::WriteFile(path, image, type);
}

// The folder inside the output folder where a published file of that name
// goes, created when missing; empty when it cannot be made safely.
wxString WebImageTargetFolder(wxString& outputFolder, const wxString& fileName)
{
    // Both this step and WebImageSitePath derive the subfolder from the file name alone, which is
    // what makes the address in the page lead to the written file.
    const wxString subFolder = CZelvanObject::PrepareImagesFolder(outputFolder, fileName);
    if (subFolder.empty())
        return outputFolder;
    // An empty result means that no usable path could be formed; callers test for it and report
    // failure without writing.
    return SafeJoinPath(outputFolder, subFolder);
}

// "folder/name" of a published file inside the site, or the name alone.
wxString WebImageSitePath(const wxString& fileName)
{
    // Only the file name is URL-encoded; the subfolder goes in as it was returned.
    const wxString subFolder = CZelvanObject::GetSafePublishSubFolder(fileName);
    const wxString name = URLEncode(StripFileName(fileName));
    return subFolder.empty() ? name : subFolder + "/" + name;
}
} // namespace

// ---------------------------------------------------------------------------
// The two tests and the file type

bool CWebImage::IsRefusedPicture(const wxString& file)
{
    // An empty name and a URL are never refused, as there is no local file whose content could be
    // examined.
    return !file.empty() && !IsURL(file) && IsDamagedPicture(file);
}

// Decides between copying the source file and rendering a new one. GetImageSource and
// CopyObjectSpecificFiles both ask it, so the address in the page and the file in the site stay in
// step. A plain border is not a reason to render, as CSS can draw it.
bool CWebImage::NeedsRendering()
{
    return Angle != 0 || !Effects.IsEmpty() || ReflectionEnabled || TransparentColor.IsOk() || ShadowEnabled
           || !StencilName.empty() || !ReservedText.empty() || WaterMarkType != 0 || ReservedSwitch != 0;
}

// Tells whether the border is left to the browser. Picture effects, a transparent colour and a
// watermark call for rendering but are not listed here: with them alone the picture is rendered
// without its frame and CSS adds the border.
bool CWebImage::UseCssBorder()
{
    return Angle == 0 && !ReflectionEnabled && !ShadowEnabled && StencilName.empty() && ReservedText.empty()
           && ReservedSwitch == 0;
}

int CWebImage::GetBorderWidth()
{
    // Gives 0 when CSS does not draw the border, so that callers do not add a width the page does
    // not have.
    return UseCssBorder() ? CZelvanObject::GetBorderWidth() : 0;
}

bool CWebImage::CanSaveAsJPG()
{
    // JPEG has no alpha channel, so whatever can leave transparent pixels, such as the corners
    // around a rotated picture or a soft shadow, rules it out.
    if (Angle != 0 || ReflectionEnabled || ShadowEnabled || !StencilName.empty() || !ReservedText.empty()
        || TransparentColor.IsOk() || ReservedSwitch != 0)
        return false;
    const wxString lower = FileName.Lower();
    // The text may stand anywhere in the path, so "photo.png.bmp" counts as PNG too and keeps the
    // lossless format.
    if (lower.Contains(".png") || lower.Contains(".gif"))
        return false;
    for (const CEffect& effect : Effects)
    {
        if (effect.Type == CEffect::TypeSoftEdges || effect.Type == CEffect::TypeWaterReflection
            || effect.Type == CEffect::TypeSplit || effect.Type == CEffect::TypeReflection)
            return false;
    }
    return true;
}

bool CWebImage::IncludePngFix()
{
    return !CanSaveAsJPG();
}

// Returns the first slice effect, or null when there is none or when that first one lacks a column
// (P1) or a row (P2); later ones are not tried. The pointer leads into Effects and is good only
// while that list is unchanged.
const CEffect* CWebImage::GetSliceEffect()
{
    for (const CEffect& effect : Effects)
    {
        if (effect.Type != CEffect::TypeSlice)
            continue;
        // Slicing needs at least one column and one row.
        if (effect.P1 < 1 || effect.P2 < 1)
            return nullptr;
        return &effect;
    }
    return nullptr;
}

// ---------------------------------------------------------------------------
// Names

wxString CWebImage::GetPublishedImageName()
{
    // The name is made once and kept in ImageName, so later calls start from the same one. Without
    // a document a fixed name serves.
    if (ImageName.empty())
        ImageName = Document ? Document->GetImageName(PageItem, L"png") : wxString("img0001.png");
    wxString name = ImageName;
    if (Document)
        name = Document->GetPreferredImageName(PageItem, name);
    name = StripFileName(name);
    // "banner.png" becomes "banner.jpg" when JPEG will do. RenderPublishedImage picks its format
    // with the same test, so extension and content agree.
    if (CanSaveAsJPG() && wxFileName(name).GetExt().Lower() == "png")
        name = ChangeFileExtension(name, "jpg");
    return name;
}

// Serves both GetHTMLCode, with a site address, and WriteSlices, with a disk path; both must pass
// the same index and count or the page would ask for files that were not written.
wxString CWebImage::GetSliceFileName(const wxString& path, int index, int count)
{
    wxString name = ChangeFileExtension(path, "png");
    if (name.Lower().EndsWith(".png"))
        name.Truncate(name.length() - 4);
    // For a count of 9 and index 3, "pic.jpg" gives "pic_slice03.png". From 100 tiles on the
    // number takes at least three digits.
    return name + wxString::Format(count < 100 ? "_slice%02d.png" : "_slice%03d.png", index);
}

wxString CWebImage::GetImageSource()
{
    if (NeedsRendering())
        return WebImageSitePath(GetPublishedImageName());
    // A remote picture that needs no rendering stays where it is, and the page uses its own
    // address.
    if (IsURL(FileName))
        return ToSafeAttribute(FileName);
    return WebImageSitePath(FileName);
}

// ---------------------------------------------------------------------------
// The fragment

wxString CWebImage::GetImageTag(bool innerOnly, const wxString& border)
{
    const wxString events = GetEventsHTML();
    wxString tag;
    if (!Link.empty())
    {
        tag << "<a href=\"" << ToSafeAttribute(GetRealURL(Link)) << "\"";
        if (!LinkTarget.empty())
            tag << " target=\"" << ToSafeAttribute(LinkTarget) << "\"";
        if (!LinkTitle.empty())
            tag << " title=\"" << ToSafeAttribute(LinkTitle) << "\"";
        if (!events.empty())
            tag << " " << events;
        if (!InsideAnchorHTML.empty() && !innerOnly)
            tag << " " << InsideAnchorHTML;
        tag << ">";
    }
    else if (!events.empty())
    {
        // Events without a link still need an element to carry them, so an anchor to "#" is put
        // around the picture.
        tag << "<a href=\"#\" " << events << ">";
    }
    tag << "<img src=\"$IMAGE$\" id=\"$ID$\" alt=\"" << ToSafeAttribute(AlternateText) << "\"";
    // The link's title wins: with one set, the picture gets no tooltip of its own.
    if (!Title.empty() && LinkTitle.empty())
        tag << " title=\"" << ToSafeAttribute(Title) << "\"";
    tag << " style=\"width:$IMAGE_WIDTH$px;height:$IMAGE_HEIGHT$px;";
    if (!innerOnly)
        tag << CustomStyleHTML;
    if (UseCssBorder())
    {
        // A sliced picture has its border on the table; repeated here it would frame every tile.
        if (!GetSliceEffect())
            tag << border;
    }
    else
        tag << "border-width:0;";
    tag << "\"";
    if (!InsideTagHTML.empty() && !innerOnly)
        tag << " " << InsideTagHTML;
    tag << ">";
    // This is the same condition under which one of the two anchors was opened above.
    if (!Link.empty() || !events.empty())
        tag << "</a>";
    return tag;
}

// Works out size and border, then puts the tag from GetImageTag into the page, either once or in a
// table with a cell per slice. The Before and After texts are left out with innerOnly.
wxString CWebImage::GetHTMLCode(bool innerOnly)
{
    const wxRect real = GetRealRect();
    int W = real.width;
    int H = real.height;
    const bool cssBorder = UseCssBorder();
    if (cssBorder)
    {
        // CSS adds the border outside the width, so a box of 210 with a frame of 5 is written as
        // 200px.
        W -= 2 * GetFrameWidth();
        H -= 2 * GetFrameWidth();
    }
    wxString border;
    if (cssBorder)
    {
        const wxColour colour = BorderColor.IsOk() ? BorderColor : *wxBLACK;
        border = wxString::Format("border:%dpx #%02X%02X%02X %s;", BorderWidth, colour.Red(), colour.Green(),
                                  colour.Blue(), CBorder::GetStyleName(BorderStyle == 0 ? CBorder::StyleSolid : BorderStyle));
        if (BorderRadius != 0)
            border << wxString::Format("-moz-border-radius:%dpx;-webkit-border-radius:%dpx;border-radius:%dpx;",
                                       BorderRadius, BorderRadius, BorderRadius);
    }
    wxString html;
    if (!innerOnly)
        html << BeforeTagHTML;
    // A refused picture leaves its box empty, as the canvas does.
    if (IsRefusedPicture(FileName))
    {
        if (!innerOnly)
            html << AfterTagHTML;
        return html;
    }
    const wxString source = GetImageSource();
    const wxString tag = GetImageTag(innerOnly, border);
    if (const CEffect* slice = GetSliceEffect())
    {
        // WriteSlices applies the same limit of 99 to columns and rows; the two must match, as the
        // count decides how the file names are padded.
        const int columns = std::min(slice->P1, 99);
        const int rows = std::min(slice->P2, 99);
        const int count = columns * rows;
        const float cellWidth = static_cast<float>(W) / columns;
        const float cellHeight = static_cast<float>(H) / rows;
        html << "<table cellspacing=\"0\" cellpadding=\"0\"";
        if (!border.empty())
            html << " style=\"" << border << "\"";
        html << ">\r\n";
        int index = 0;
        for (int i = 1; i <= rows; ++i)
        {
            const int rowHeight = std::min(H, static_cast<int>(i * cellHeight))
                                  - static_cast<int>((i - 1) * cellHeight);
            html << "<tr>\r\n";
            for (int j = 0; j < columns; ++j, ++index)
            {
                // Each width is the difference of two truncated edges, so rounding does not add
                // up: W 10 in 4 columns has edges 0, 2, 5, 7 and 10, giving widths 2, 3, 2 and 3,
                // which sum to 10.
                const int cell = std::min(W, static_cast<int>((j + 1) * cellWidth))
                                 - static_cast<int>(j * cellWidth);
                // Replace changes the string in place, so each cell starts from a fresh copy with
                // its marks intact.
                wxString piece = tag;
                piece.Replace("$IMAGE$", GetSliceFileName(source, index, count));
                // An id must be unique within a page, so each tile adds its index, here without
                // leading zeros.
                piece.Replace("$ID$", Name + wxString::Format("_slice%d", index));
                piece.Replace("$IMAGE_WIDTH$", wxString::Format("%d", cell));
                piece.Replace("$IMAGE_HEIGHT$", wxString::Format("%d", rowHeight));
                html << "<td>" << piece << "</td>\r\n";
            }
            html << "</tr>\r\n";
        }
        html << "</table>\r\n";
    }
    else
    {
        wxString piece = tag;
        piece.Replace("$IMAGE$", source);
        piece.Replace("$ID$", Name);
        piece.Replace("$IMAGE_WIDTH$", wxString::Format("%d", W));
        piece.Replace("$IMAGE_HEIGHT$", wxString::Format("%d", H));
        html << piece;
    }
    if (!innerOnly)
        html << AfterTagHTML;
    return html;
}

// ---------------------------------------------------------------------------
// The files

bool CWebImage::CopyObjectSpecificFiles(wxString& outputFolder, bool onlyModified)
{
    bool ok = true;
    if (!onlyModified || FilesModified)
        ok = CopyObjectSpecificEventFiles(outputFolder) && ok;
    if (onlyModified && !AssetsModified)
        return ok;
    // The linked file goes out before the picture is examined, so a refused picture does not hold
    // it back.
    ok = CopyLinkedFile(outputFolder, Link) && ok;

    // A picture the canvas refuses as damaged is neither copied nor drawn
    // into the site.
    if (IsRefusedPicture(FileName))
    {
        wxLogError(DamagedPictureNotPublishedText(FileName));
        return false;
    }
    if (!NeedsRendering())
    {
        // A remote picture is used from its own address and an empty name has no file, so neither
        // leaves anything to copy.
        if (IsURL(FileName) || FileName.empty())
            return ok;
        const wxString folder = WebImageTargetFolder(outputFolder, FileName);
        const wxString target = folder.empty() ? wxString() : SafeJoinPath(folder, StripFileName(FileName));
        wxMemoryBuffer bytes;
        // The tests run from left to right: without a target nothing is read, and after a failed
        // read, including one over the size limit, nothing is written.
        if (target.empty() || !ReadWholeFile(FileName, bytes, WebImageMaxCopyBytes)
            || !CAtomicFileWriter::WriteFile(target, bytes.GetData(), bytes.GetDataLen()))
            return false;
        return ok;
    }

    const wxString name = GetPublishedImageName();
    const wxString folder = WebImageTargetFolder(outputFolder, name);
    const wxString target = folder.empty() ? wxString() : SafeJoinPath(folder, name);
    if (target.empty() || !RenderPublishedImage(target))
        return false;
    // Slicing must follow the rendering, as WriteSlices reads the finished file back from the
    // target and then deletes it.
    if (const CEffect* slice = GetSliceEffect())
        ok = WriteSlices(target, *slice) && ok;
    return ok;
}

// Draws the picture into one file. A rotated picture is framed and turned first; if no shadow,
// reflection or reserved text is set, the result is saved directly. Otherwise shadow, picture and
// reflection are laid on a transparent canvas, which is saved instead.
bool CWebImage::RenderPublishedImage(const wxString& path)
{
    if (!WorkingImage.IsLoaded())
        LoadWorkingImage();

    CImageEx picture;
    picture.Copy(WorkingImage.Image);
    picture.AlphaInit();
    const int w = Rect.width;
    const int h = Rect.height;
    const int b = GetFrameWidth();
    // Sizes come from the project: only paintable ones are made.
    auto frame = [&]() {
        if (!picture.IsValid())
            return;
        if (b < 1)
        {
            if (IsPaintableSize(w, h))
                picture.Resample(w, h, 0);
        }
        else if (IsPaintableSize(w - 2 * b, h - 2 * b) && IsPaintableSize(w, h))
        {
            // The picture shrinks to make room for the border: with w 200 and b 5 it is scaled to
            // 190, and Expand adds 5 on each side to reach 200 again.
            picture.Resample(w - 2 * b, h - 2 * b, 0);
            picture.Expand(b, b, b, b, BorderColor.IsOk() ? BorderColor : *wxBLACK);
        }
    };
    if (Angle != 0)
    {
        // The frame must be on before the rotation so that the border turns with the picture. An
        // unrotated one gets its frame further down, just before it is laid on the canvas.
        frame();
        // The picture takes the size of the box the page gives it.
        wxRect box;
        GetRectFromAngle(box);
        // Moves the box from page coordinates to ones relative to the object: with Rect.x 100 and
        // a box at 80 it starts at -20.
        box.Offset(-Rect.x, -Rect.y);
        if (picture.IsValid())
            picture.RotateOnto(static_cast<float>(Angle), box);
    }

    // An unrotated picture leaves here without frame() having run, so it keeps its own pixel size
    // and the page scales it.
    if (!ShadowEnabled && !ReflectionEnabled && ReservedText.empty())
        return WebImageSave(picture.Image, path, CanSaveAsJPG() ? wxBITMAP_TYPE_JPEG : wxBITMAP_TYPE_PNG);

    CZelvanImage shadow;
    if (ShadowEnabled)
        RenderShadow(shadow, w, h, Angle);
    wxRect parts[3];
    // Item 0 is the picture, 1 the shadow and 2 the reflection. The later two count towards the
    // canvas only if GetItemRect reports them.
    const bool shown[3] = {GetItemRect(0, parts[0]), GetItemRect(1, parts[1]), GetItemRect(2, parts[2])};
    wxRect all = parts[0];
    if (shown[1])
        all.Union(parts[1]);
    if (shown[2])
        all.Union(parts[2]);
    // Makes the union's corner the canvas origin. A picture at (50, 50) and a shadow at (40, 60),
    // both 100 by 100, give a canvas of 110 by 110 with the picture at (10, 0) and the shadow at
    // (0, 10).
    for (wxRect& part : parts)
        part.Offset(-all.x, -all.y);

    CImageEx canvas;
    if (!IsPaintableSize(all.width, all.height) || !canvas.Create(all.width, all.height))
        return false;
    canvas.AlphaInit();
    // The canvas starts fully transparent, so the page shows through wherever no part is drawn.
    canvas.Clear(wxColour(255, 255, 255, 0));
    // The shadow goes on first, because what is mixed in later lies on top of it.
    if (ShadowEnabled && shadow.IsLoaded())
        canvas.Mix(shadow.Image, CImageEx::OpCopy, parts[1].x, parts[1].y, true);
    if (Angle == 0)
        frame();
    if (picture.IsValid())
        canvas.Mix(picture, CImageEx::OpAlphaBlend, parts[0].x, parts[0].y, true);
    if (ReflectionEnabled && picture.IsValid())
    {
        CImageEx reflection;
        reflection.Image = picture.Image;
        // Only the lower third is mirrored: a height of 300 gives top 200 and leaves 100 rows. If
        // rounding reaches the full height no rows remain, and the test below skips the
        // reflection, which also keeps the division by its height away from zero.
        const int top = Round(picture.GetHeight() * 2 / 3.0);
        if (top < picture.GetHeight() && reflection.Crop(0, top, picture.GetWidth(), picture.GetHeight()))
        {
            reflection.AlphaInit();
            // The doubled amount is spread over the rows: 50 over 100 rows gives a step of 1.
            const double step = static_cast<float>(2 * std::clamp(ReflectionAmount, 0, 100))
                                / static_cast<double>(reflection.GetHeight());
            // The fade is applied before the flip, so it is turned over together with the rows.
            FadeRows(reflection, step);
            reflection.Flip();
            canvas.Mix(reflection, CImageEx::OpAlphaBlend, parts[2].x, parts[2].y, true);
        }
    }
    // PNG keeps the canvas's transparency. The settings that lead here also make CanSaveAsJPG
    // false, so GetPublishedImageName has not changed the extension to jpg.
    return WebImageSave(canvas.Image, path, wxBITMAP_TYPE_PNG);
}

// Cuts the rendered file at path into numbered tiles beside it and removes the whole. A tile that
// fails makes the result false, but the others are still written.
bool CWebImage::WriteSlices(const wxString& path, const CEffect& slice)
{
    CZelvanImage whole;
    wxString file = path;
    if (!whole.LoadImage(file))
        return false;
    bool ok = true;
    const int W = whole.Image.GetWidth();
    const int H = whole.Image.GetHeight();
    const int columns = std::min(slice.P1, 99);
    const int rows = std::min(slice.P2, 99);
    const int count = columns * rows;
    const float cellWidth = static_cast<float>(W) / columns;
    const float cellHeight = static_cast<float>(H) / rows;
    int index = 0;
    for (int i = 1; i <= rows; ++i)
    {
        // Every tile keeps at least one pixel, also when there are more
        // tiles than pixels.
        const int top = std::clamp(static_cast<int>((i - 1) * cellHeight), 0, H - 1);
        const int bottom = std::clamp(std::min(H, static_cast<int>(i * cellHeight)), top + 1, H);
        for (int j = 0; j < columns; ++j, ++index)
        {
            // Crop takes edges and not a size, with right and bottom just past the last pixel.
            const int left = std::clamp(static_cast<int>(j * cellWidth), 0, W - 1);
            const int right = std::clamp(std::min(W, static_cast<int>((j + 1) * cellWidth)), left + 1, W);
            // Crop makes a new picture and leaves the shared one untouched.
            CImageEx tile;
            tile.Image = whole.Image.Image;
            if (!tile.Crop(left, top, right, bottom)
                || !WebImageSave(tile.Image, GetSliceFileName(path, index, count), wxBITMAP_TYPE_PNG))
                ok = false;
        }
    }
    whole.UnloadImage();
    // The page of a sliced picture names only the tiles, so the whole file has no further use and
    // goes even when a tile failed.
    wxRemoveFile(path);
    return ok;
}
