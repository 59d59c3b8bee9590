// The photo gallery in the published page: its table, the lightbox style's
// head lines and start script, and its files: the pictures, their
// thumbnails and the lightbox style's files.

#include "objects/media/WebPhotoGallery.h"

#include "foundation/Border.h"
#include "foundation/ColorFunctions.h"
#include "foundation/Geometry.h"
#include "foundation/HtmlFunctions.h"
#include "foundation/PictureHeader.h"
#include "foundation/PictureWriter.h"
#include "foundation/SafePath.h"
#include "foundation/ShadowBlur.h"
#include "foundation/StringFunctions.h"
#include "foundation/UrlFunctions.h"
#include "objects/media/GalleryImageList.h"
#include "objects/media/GalleryPublishing.h"
#include "objects/media/LightboxStyle.h"
#include "platform/AtomicFileWriter.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/wfstream.h>

#include <algorithm>
#include <set>

namespace
{
wxString GalleryHorizontalWord(int alignment)
{
    // Any value other than 1 or 2 falls back to left, so an odd number still gives valid HTML.
    return alignment == 1 ? "center" : alignment == 2 ? "right" : "left";
}

wxString GalleryVerticalWord(int alignment)
{
    return alignment == 1 ? "center" : alignment == 2 ? "bottom" : "top";
}

wxString GalleryColour(const wxColour& colour)
{
    // A colour that was never set has no components to read, so black stands in for it. A valid
    // one is written as two hex digits for each component: 255, 128, 0 becomes #FF8000.
    const wxColour c = colour.IsOk() ? colour : *wxBLACK;
    return wxString::Format("#%02X%02X%02X", c.Red(), c.Green(), c.Blue());
}
} // namespace

// ---------------------------------------------------------------------------
// Names

namespace
{
// The names the gallery's pictures and thumbnails are published under,
// decided once for the whole list: two different files never share a name,
// and no thumbnail takes the name of a picture. A picture without a folder
// or given by its web address is not published (empty name).
struct GalleryPublishedNames
{
    // The three lists run parallel, with one entry for each of the gallery's assets, so one index
    // serves for all of them and for Images.
    std::vector<wxString> pictures;
    std::vector<wxString> thumbnails;
    std::vector<wxString> subFolders;
};

// GetHTMLCode and CopyPublishedFiles both call this on the list reduced by GalleryPublishedList.
// Names depend on the pictures and their order, so working from the same list is what makes the
// links in the page match the files written. All pictures claim their names in a first pass and
// thumbnails follow in a second. With a single pass, a thumbnail "tn_a.png" could take the name of
// a later picture that is really called "tn_a.png".
GalleryPublishedNames GalleryNames(CWebPhotoGallery& gallery, const wxString& prefix)
{
    GalleryPublishedNames names;
    CGalleryPublishing::NameTable taken;
    const int count = gallery.GetAssetCount();
    for (int i = 0; i < count; ++i)
    {
        const wxString file = gallery.GetAssetFileName(i);
        const bool local = !IsURL(file) && !StripFileName(file).empty() && (file.Contains("/") || file.Contains("\\"));
        const wxString sub = local ? CZelvanObject::GetSafePublishSubFolder(file) : wxString();
        names.subFolders.push_back(sub);
        names.pictures.push_back(local ? taken.Take(sub, StripFileName(file), file) : wxString());
    }
    for (int i = 0; i < count; ++i)
    {
        if (names.pictures[i].empty())
        {
            // The empty entry keeps the thumbnails in step with the pictures.
            names.thumbnails.push_back(wxString());
            continue;
        }
        const wxString file = gallery.GetAssetFileName(i);
        // The stem comes from the published name, so a picture that was renamed to avoid a clash
        // passes its new name on to its thumbnail. The extension is chosen from the source file,
        // as the thumbnail's format is.
        const wxString stem = wxFileName(names.pictures[i]).GetName();
        const wxString extension = gallery.GetFileExtension(file) == 2 ? ".jpg" : ".png";
        // The line break in front of the path gives the thumbnail a different key from the picture
        // made from the same file, so the table treats them as two files. A picture listed twice
        // uses the same key both times.
        names.thumbnails.push_back(taken.Take(names.subFolders[i], prefix + stem + extension, "\n" + file));
    }
    return names;
}

wxString GallerySitePath(const wxString& sub, const wxString& name)
{
    // Without a subfolder the slash is left out too, as a leading one would make the link start at
    // the root of the site.
    return (sub.empty() ? wxString() : sub + "/") + URLEncode(name);
}


// While one lives, the gallery lists only the pictures it can publish, so
// that a missing or damaged one is left out of the table and its files
// alike; the whole list comes back when it ends.
class GalleryPublishedList
{
public:
    // The full list is copied before anything is changed, and Images is replaced only at the end,
    // once each entry has been sorted into kept or missing. Order and titles of the kept entries
    // are unchanged.
    explicit GalleryPublishedList(CWebPhotoGallery& gallery) : m_gallery(gallery), m_all(gallery.Images)
    {
        // The damage checks, several at a time, before each picture is asked
        // about.
        wxArrayString local;
        for (const wxString& entry : m_all)
        {
            const wxString file = CGalleryImageList::Field(entry, 0);
            if (CWebPhotoGallery::IsOwnPicture(file))
                local.Add(file);
        }
        // Pictures given by a web address aren't in this list, as there is no local file to check.
        FindDamagedPictures(local);
        wxArrayString kept;
        for (const wxString& entry : m_all)
        {
            const wxString file = CGalleryImageList::Field(entry, 0);
            if (CWebPhotoGallery::IsLeftOut(file))
                m_missing.Add(file);
            else
                kept.Add(entry);
        }
        m_gallery.Images = kept;
    }
    // The list comes back on every way out of the scope, including an early return. Until then,
    // anything that reads Images sees the reduced list, so indexes must not be carried across the
    // end of this object's life.
    ~GalleryPublishedList() { m_gallery.Images = m_all; }
    // A copy would have a destructor of its own and could put an old list back at the wrong time.
    GalleryPublishedList(const GalleryPublishedList&) = delete;
    GalleryPublishedList& operator=(const GalleryPublishedList&) = delete;

    // The pictures left out.
    const wxArrayString& Missing() const { return m_missing; }

private:
    CWebPhotoGallery& m_gallery;
    wxArrayString m_all;
    wxArrayString m_missing;
};
} // namespace

// Every framed thumbnail is a PNG, because the frame may have transparent parts, which JPEG can't
// hold. Without a frame, PNG and GIF sources give PNG and everything else gives JPEG.
int CWebPhotoGallery::GetFileExtension(const wxString& file) const
{
    if (!IsDefaultStyle())
        return 0;
    const wxString lower = file.Lower();
    return lower.Contains(".png") || lower.Contains(".gif") ? 0 : 2;
}

// Only the last extension is cut off: "beach.day.jpg" without a frame style becomes
// "tn_beach.day.jpg" when no prefix is set. The name depends on this one file alone, whereas
// GalleryNames also settles clashes within the list.
wxString CWebPhotoGallery::GetThumbnailName(const wxString& file) const
{
    const wxString prefix = ThumbnailPrefix.empty() ? wxString("tn_") : ThumbnailPrefix;
    const wxString name = StripFileName(file);
    const int dot = name.Find('.', true);
    return prefix + (dot == wxNOT_FOUND ? name : name.Left(dot)) + (GetFileExtension(file) == 2 ? ".jpg" : ".png");
}

// ---------------------------------------------------------------------------
// The page

void CWebPhotoGallery::IncludeResource(wxArrayString& resources)
{
    // Several galleries on a page share the script, so it is added only once.
    if (Target == PhotoGalleryLightbox)
        AddIfUnique(resources, "jquery-1.7.2.min.js");
}

bool CWebPhotoGallery::IncludePngFix()
{
    // Framed thumbnails are written as PNG files with an alpha channel.
    return !IsDefaultStyle();
}

wxString CWebPhotoGallery::GetHeaderHTML()
{
    return UsesLightbox() ? CLightboxStyle::GetLightboxHeaderHTML(LightboxStyle) : wxString();
}

wxString CWebPhotoGallery::GetDocumentReadyScript()
{
    return UsesLightbox() ? CLightboxStyle::GetInitScript(LightboxStyle, Name) : wxString();
}

// The markup is an outer table with one cell for each picture, and in each cell an inner table
// with a row for the linked thumbnail and, if wanted, one for the title. Missing pictures are
// taken out of the list first, so the grid closes up without gaps. Without columns or pictures,
// only the empty outer table is written.
wxString CWebPhotoGallery::GetHTMLCode(bool innerOnly)
{
    const GalleryPublishedList published(*this);
    // The page is written from the gallery as it is: an empty prefix and a
    // frame style's thumbnails are taken into account without changing it.
    const wxString prefix = ThumbnailPrefix.empty() ? wxString("tn_") : ThumbnailPrefix;
    // A frame exists only inside a generated thumbnail file, so a frame style forces generation.
    // CopyPublishedFiles uses the same condition, which keeps the page from naming files that
    // aren't written.
    const bool generate = GenerateThumbnailImages || !IsDefaultStyle();

    wxString html;
    html << "<table style=\"width:100%\" border=\"0\" cellpadding=\"" << CellPadding << "\" cellspacing=\""
         << CellSpacing << "\" id=\"" << ToSafeAttribute(Name) << "\">\r\n";
    const int textH = GetTitleHeight();
    const wxString rel = UsesLightbox() ? CLightboxStyle::GetRelText(LightboxStyle, Name) : wxString();
    const int count = GetAssetCount();
    // Fewer pictures than columns narrow the table to the pictures. The check for zero below
    // protects the divisions that follow.
    const int cols = std::min(Columns, count);
    if (cols > 0)
    {
        wxRect rect = Rect;
        NormalizeRect(rect);
        // A last row that is only partly filled counts as a full one: 7 pictures in 3 columns give
        // 7 / 3 = 2, plus 1 for the remainder, so 3 rows.
        const int rows = count / cols + (count % cols ? 1 : 0);
        // Padding counts twice for each row, and spacing once more than there are rows. With a
        // height of 400, 3 rows, padding 2, titles of 16 and spacing 4, this gives (400 - 12 - 48
        // - 16) / 3 = 108. A box that is too low gives 0 instead of a negative height.
        const int cellH = std::max(0, (rect.height - rows * 2 * CellPadding - rows * textH -
                                       (rows + 1) * CellSpacing) / rows);
        const int cellW = (rect.width - (cols + 1) * CellSpacing - cols * 2 * CellPadding) / cols;
        const int rowHeight = textH + cellH;
        const Layout layout = GetLayout(count, textH);
        const GalleryPublishedNames names = GalleryNames(*this, prefix);
        // A framed thumbnail already contains its frame, so the image gets no CSS border on top of
        // it.
        const wxString border =
            !IsDefaultStyle()
                ? wxString(" style=\"border:0px #000000 none;\"")
                : wxString::Format(" style=\"border:%dpx %s %s\"", FrameBorderWidth, GalleryColour(FrameBorderColor),
                                   CBorder::GetStyleName(BorderStyle));
        for (int i = 0; i < count; ++i)
        {
            if (i % cols == 0)
                html << "   <tr>\r\n";
            const wxString file = GetAssetFileName(i);
            const wxString title = CGalleryImageList::Field(Images[i], 1);
            const wxString safeTitle = ToSafeAttribute(title);
            const wxSize space = ImageSpace(layout, i);
            // A picture with no published name, such as one on the web, is linked and shown by its
            // own address. Otherwise the link goes to the copied picture and the image shows its
            // thumbnail, or the picture itself when no thumbnails are generated.
            wxString path = file;
            wxString source = file;
            if (!names.pictures[i].empty())
            {
                path = GallerySitePath(names.subFolders[i], names.pictures[i]);
                source = generate ? GallerySitePath(names.subFolders[i], names.thumbnails[i]) : path;
            }
            html << "      <td align=\"left\" valign=\"top\" style=\"width:" << cellW << "px;height:" << cellH
                 << "px\">\r\n";
            html << "         <table border=\"0\" cellpadding=\"0\" cellspacing=\"0\">\r\n";
            html << "            <tr>\r\n";
            html << "               <td align=\"" << GalleryHorizontalWord(ThumbnailAlignment) << "\" valign=\""
                 << GalleryVerticalWord(VerticalAlign) << "\" style=\"width:" << cellW;
            if (TitleAtBottom)
                html << "px;height:" << cellH;
            html << "px\">\r\n";
            html << "                  <a href=\"" << (Target == PhotoGalleryPopup ? wxString("#") : ToSafeAttribute(path))
                 << "\"";
            switch (Target)
            {
            case PhotoGalleryNewWindow:
                html << " target=\"_blank\"";
                break;
            case PhotoGalleryPopup:
            {
                // The window gets 20 pixels more than the picture each way, so 640 by 480 opens at
                // 660 by 500. The size comes from the source file on disk, not from the published
                // copy.
                const wxSize picture = PictureSize(file);
                wxString call = "window.open('" + EscapeJavaScriptString(path) + "', '','width=" +
                                ToString(picture.x + 20) + ",height=" + ToString(picture.y + 20);
                // For this target, InsideTagHTML is added to the list of window features instead
                // of to a tag, hence the comma.
                if (!InsideTagHTML.empty())
                    call << "," << InsideTagHTML;
                // Returning false stops the browser from following the "#" link, which would
                // scroll the page to its top.
                call << "'); return false;";
                // The path is escaped twice, for two readers: first for the script string it
                // stands in, then with the whole call for the HTML attribute. The browser undoes
                // them in the opposite order.
                html << " onclick=\"" << ToSafeAttribute(call) << "\"";
                break;
            }
            case PhotoGalleryNamedWindow:
                html << " target=\"" << ToSafeAttribute(TargetName) << "\"";
                break;
            case PhotoGalleryLightbox:
                // The rel text is built from the gallery's name, as is the start script.
                html << " rel=\"" << ToSafeAttribute(rel) << "\" title=\"" << safeTitle << "\"";
                break;
            default:
                break;
            }
            html << "><img alt=\"" << safeTitle << "\" title=\"" << safeTitle << "\" src=\"" << ToSafeAttribute(source)
                 << "\" width=\"" << space.x << "\" height=\"" << space.y << "\"" << border << "></a>\r\n";
            html << "               </td>\r\n";
            html << "            </tr>\r\n";
            if (IncludeTitle)
            {
                html << "            <tr>\r\n";
                html << "               <td align=\"" << GalleryHorizontalWord(TextAlignment);
                // At the top, the title cell takes whatever height the thumbnail leaves: a row of
                // 16 + 108 = 124 with a thumbnail 90 high leaves 34. At the bottom, the picture
                // cell has already been given the full cell height, which pushes the title down.
                if (TitleAtBottom)
                    html << "\" valign=\"bottom\">";
                else
                    html << "\" height=\"" << rowHeight - space.y << "\" valign=\"top\">";
                html << "\r\n                  <span style=\"font-size:" << PointToPixel(FontSize) << "px;font-family:"
                     << ToSafeAttribute(GetCssFontFamily(FontName, true)) << ";color:" << GalleryColour(TitleColor)
                     << "\">";
                // The tags close in the reverse of the order they open in, so that they nest
                // properly.
                html << (Bold ? "<b>" : "") << (Italic ? "<i>" : "") << (Underline ? "<u>" : "") << EscapeText(title)
                     << (Underline ? "</u>" : "") << (Italic ? "</i>" : "") << (Bold ? "</b>" : "") << "</span>\r\n";
                html << "               </td>\r\n";
                html << "            </tr>\r\n";
            }
            html << "         </table>\r\n";
            html << "      </td>\r\n";
            // The last picture closes its row even when the row isn't full.
            if (i % cols == cols - 1 || i == count - 1)
                html << "   </tr>\r\n";
        }
    }
    html << "</table>\r\n";
    if (innerOnly)
        return html;
    return BeforeTagHTML + html + AfterTagHTML;
}

// ---------------------------------------------------------------------------
// The files

bool CWebPhotoGallery::CreateThemedThumbnail(const wxString& source, const wxString& target, int width, int height)
{
    CFrameStyle frame;
    if (!IsDefaultStyle())
    {
        wxString name = FrameStyleName;
        frame.LoadStyle(name);
    }
    std::vector<CGalleryPublishing::Job> jobs(1);
    jobs[0].source = source;
    jobs[0].outputs.push_back(ThumbnailOutput(target, width, height, frame));
    CGalleryPublishing::Run(jobs);
    return FinishThumbnail(jobs[0].outputs[0], width, height, frame);
}

// Width and height are the outer size, frame included. With a loaded frame of 10 pixels on each
// side, 120 by 120 leaves 100 by 100 for the scaled picture.
CGalleryPublishing::Output CWebPhotoGallery::ThumbnailOutput(const wxString& target, int width, int height,
                                                             const CFrameStyle& frame) const
{
    CGalleryPublishing::Output output;
    output.target = target;
    output.width = width;
    output.height = height;
    if (frame.m_loaded)
    {
        output.width -= frame.m_leftWidth + frame.m_rightWidth;
        output.height -= frame.m_topHeight + frame.m_bottomHeight;
    }
    // A cell squeezed to nothing still gets a picture of a pixel.
    output.width = std::max(1, output.width);
    output.height = std::max(1, output.height);
    // A framed thumbnail is put together after scaling, where the frame's
    // pieces live.
    output.type = IsDefaultStyle() ? (GetFileExtension(target) == 2 ? wxBITMAP_TYPE_JPEG : wxBITMAP_TYPE_PNG)
                                   : wxBITMAP_TYPE_INVALID;
    return output;
}

// Without a frame style, Run has already written the file and its result is passed on. Otherwise
// the scaled picture is placed inside the frame here and the finished image is written.
bool CWebPhotoGallery::FinishThumbnail(CGalleryPublishing::Output& output, int width, int height, CFrameStyle& frame)
{
    if (IsDefaultStyle() || !output.written)
        return output.written;
    if (!IsPaintableSize(width, height))
        return false;
    wxImage framed(width, height, true);
    framed.InitAlpha();
    // InitAlpha makes the image opaque, so alpha is cleared to zero and parts that neither the
    // frame nor the picture covers stay transparent.
    memset(framed.GetAlpha(), 0, static_cast<size_t>(width) * height);
    frame.Blend(framed, width, height);
    wxImage& scaled = output.scaled;
    // Paste copies alpha only from an image that has it. Without this, an opaque picture would
    // bring its colours but leave the cleared alpha beneath it, and would be invisible where the
    // frame paints nothing.
    if (!scaled.HasAlpha())
        scaled.InitAlpha();
    framed.Paste(scaled, frame.m_loaded ? frame.m_leftWidth : 0, frame.m_loaded ? frame.m_topHeight : 0);
    // The scaled pixels are released before the file is written, as Run may have left many such
    // images waiting in memory.
    output.scaled.Destroy();
    return CPictureWriter::WriteFile(output.target, framed, wxBITMAP_TYPE_PNG);
}

bool CWebPhotoGallery::CopyObjectSpecificFiles(wxString& outputFolder, bool onlyModified)
{
    // A gallery without room for its cells publishes no files.
    if (!HasRoomForCells())
        return true;
    // The reduced list has to outlive the call below, which reads Images and holds a reference to
    // the missing names.
    const GalleryPublishedList published(*this);
    return CopyPublishedFiles(outputFolder, onlyModified, published.Missing());
}

// Rows are counted as in GetHTMLCode, but only spacing is taken off. With 5 pictures in 3 columns,
// spacing 10 and height 100, this is (100 - 30) / 2 = 35, so there is room. At a height of 31 the
// division gives 0 and there is none.
bool CWebPhotoGallery::HasRoomForCells()
{
    const int count = GetAssetCount();
    const int cols = std::min(Columns, count);
    if (cols <= 0)
        return false;
    const int rows = count / cols + (count % cols ? 1 : 0);
    wxRect rect = Rect;
    NormalizeRect(rect);
    return (rect.height - (rows + 1) * CellSpacing) / rows > 0;
}

bool CWebPhotoGallery::CopyPublishedFiles(wxString& outputFolder, bool onlyModified, const wxArrayString& missing)
{
    // A missing or damaged picture is named; the others are published all
    // the same.
    for (const wxString& file : missing)
        wxLogError("%s", PictureNotPublishedReason(file));
    // The question is asked again because the list is now shorter and may even be empty. Missing
    // pictures still make the publish fail.
    if (!HasRoomForCells())
        return missing.empty();
    // Thumbnails are skipped only if nothing that shapes them has changed. With AssetsModified
    // set, they are all written again, even where the picture itself isn't copied.
    const bool skipUnchanged = onlyModified && !AssetsModified;
    const int count = GetAssetCount();
    const wxString prefix = ThumbnailPrefix.empty() ? wxString("tn_") : ThumbnailPrefix;
    const bool generate = GenerateThumbnailImages || !IsDefaultStyle();
    const GalleryPublishedNames names = GalleryNames(*this, prefix);
    const Layout layout = GetLayout(count, GetTitleHeight());
    CFrameStyle frame;
    if (!IsDefaultStyle())
    {
        wxString name = FrameStyleName;
        frame.LoadStyle(name);
    }

    bool ok = missing.empty();
    std::vector<CGalleryPublishing::Job> jobs;
    std::vector<wxSize> sizes;
    for (int i = 0; i < count; ++i)
    {
        if (names.pictures[i].empty())
            continue;
        const wxString file = GetAssetFileName(i);
        // PrepareImagesFolder is handed a copy, so outputFolder still names the root of the output
        // for the next picture.
        wxString folder = outputFolder;
        const wxString sub = PrepareImagesFolder(folder, file);
        const wxString targetFolder = sub.empty() ? outputFolder : SafeJoinPath(outputFolder, sub);
        const wxString picture = targetFolder.empty() ? wxString() : SafeJoinPath(targetFolder, names.pictures[i]);
        bool copied = false;
        if (!onlyModified || ModifiedImages.Index(Images[i]) != wxNOT_FOUND)
        {
            // One picture that cannot be copied keeps none of the others out.
            if (picture.empty() || !CAtomicFileWriter::CopyFile(file, picture))
            {
                wxLogError(_("The picture \"%s\" could not be copied to \"%s\"."), file, picture);
                ok = false;
                continue;
            }
            copied = true;
        }
        if (!generate || (skipUnchanged && !copied))
            continue;
        const wxString thumbnail = SafeJoinPath(targetFolder, names.thumbnails[i]);
        if (thumbnail.empty())
        {
            ok = false;
            continue;
        }
        wxSize space = ImageSpace(layout, i);
        // The size is raised to leave at least one pixel for the picture inside the frame: margins
        // of 10 and 10 make the smallest width 21. The same size is kept for FinishThumbnail, so
        // the pasted picture fits the frame built around it.
        space.x = std::max(space.x, 1 + (frame.m_loaded ? frame.m_leftWidth + frame.m_rightWidth : 0));
        space.y = std::max(space.y, 1 + (frame.m_loaded ? frame.m_topHeight + frame.m_bottomHeight : 0));
        CGalleryPublishing::Job job;
        job.source = file;
        job.outputs.push_back(ThumbnailOutput(thumbnail, space.x, space.y, frame));
        // The format follows the source, not the numbered name.
        if (IsDefaultStyle())
            job.outputs.back().type = GetFileExtension(file) == 2 ? wxBITMAP_TYPE_JPEG : wxBITMAP_TYPE_PNG;
        jobs.push_back(job);
        // This list grows together with jobs, and only with it, so the same index finds a
        // thumbnail's job and its outer size. Skipped pictures are in neither.
        sizes.push_back(space);
    }
    CGalleryPublishing::Run(jobs);
    // FinishThumbnail stands before ok in the condition, so it still runs for the remaining
    // thumbnails after one has failed.
    for (size_t i = 0; i < jobs.size(); ++i)
        ok = FinishThumbnail(jobs[i].outputs[0], sizes[i].x, sizes[i].y, frame) && ok;

    if (UsesLightbox() && !CLightboxStyle::CopyLightboxFiles(LightboxStyle, outputFolder))
        ok = false;
    return ok;
}
