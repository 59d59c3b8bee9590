// The photo album's picture site: its large images and thumbnails, its
// index pages and image pages, and the inline frame that shows it.

#include "objects/media/WebPhotoAlbum.h"

#include "document/ZelvanImage.h"
#include "foundation/Border.h"
#include "foundation/ColorFunctions.h"
#include "foundation/Geometry.h"
#include "foundation/HtmlFunctions.h"
#include "foundation/SafePath.h"
#include "foundation/UrlFunctions.h"
#include "objects/media/GalleryImageList.h"
#include "objects/media/GalleryPublishing.h"
#include "platform/AtomicFileWriter.h"

#include <wx/filename.h>

#include <algorithm>

namespace
{
// Most pages the album writes; a record's huge image list is refused above.
constexpr int AlbumMaxImages = 100000;

// The base name of an image: its file name (the part after the last "/" of
// a web address) without the part from its last ".".
wxString AlbumBaseName(const wxString& file)
{
    // For a web address the name is cut at "?" and "#" before the dot is looked for. With
    // "cat.png?v=1.2" this gives "cat.png" and then "cat"; searching for the dot first would stop
    // inside the query.
    wxString name = StripFileName(file);
    if (IsURL(file))
    {
        name = file.AfterLast('/');
        name = name.BeforeFirst('?').BeforeFirst('#');
    }
    // Searches from the right, so "photo.old.jpg" becomes "photo.old". A name without a dot is
    // kept whole. The caller adds the prefix and the extension of the album's output format.
    const int dot = name.Find('.', true);
    return dot == wxNOT_FOUND ? name : name.Left(dot);
}

wxString AlbumText(const wxString& text)
{
    return EscapeText(text);
}

// CSS of a text class: the face, the size and the colour, then the flags.
wxString AlbumFontCss(const wxString& face, int size, const wxColour& colour, bool bold, bool italic, bool underline)
{
    // Gives declarations without a selector or braces, so that GetPageHead can place them in
    // several rules. The three flags add a line when set and nothing when clear.
    wxString css;
    css << "   font-family: " << GetCssFontFamily(face, false) << ";\r\n"
        << "   font-size: " << PointToPixel(size) << "px;\r\n"
        << "   color: " << RGB2String(UsableColour(colour)) << ";\r\n";
    if (bold)
        css << "   font-weight: bold;\r\n";
    if (italic)
        css << "   font-style: italic;\r\n";
    if (underline)
        css << "   text-decoration: underline;\r\n";
    return css;
}
} // namespace

wxString CWebPhotoAlbum::IndexPageName(int number) const
{
    // The "_" keeps the page number apart from a name that ends in digits:
    // album "A1" page 11 and album "A11" page 1 never share a file.
    return Name + wxString::Format("_%d.html", number);
}

// The number counts from 1, so image index 0 has page 1. The word "large" keeps image pages apart
// from index pages: album "A" has "A_1.html" as its first index page and "A_large1.html" as its
// first image page.
wxString CWebPhotoAlbum::LargePageName(int number) const
{
    return Name + wxString::Format("_large%d.html", number);
}

// Leaves the body and center tags open: GetIndexText and GetLargeViewText append their content and
// then close them. Both kinds of page get the same style rules, so a change here shows on the
// whole site.
wxString CWebPhotoAlbum::GetPageHead(const wxString& title) const
{
    wxString html;
    html << "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\r\n"
         << "<html>\r\n"
         << "<head>\r\n"
         << "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">\r\n"
         << "<title>" << AlbumText(title) << "</title>\r\n"
         << "<style type=\"text/css\">\r\n"
         << "body\r\n"
         << "{\r\n"
         << "   background-color: "
         << (BackgroundMode == 2 ? wxString("transparent") : RGB2String(UsableColour(BackgroundColor))) << ";\r\n";
    // A web address is used as it is. A local picture is addressed relative to the page, in the
    // subfolder it is published to; CopyObjectSpecificFiles copies it, and both have to arrive at
    // the same folder and file name.
    if (!BackgroundImage.empty())
    {
        wxString address;
        if (IsURL(BackgroundImage))
            address = BackgroundImage;
        else
        {
            const wxString sub = GetSafePublishSubFolder(BackgroundImage);
            address = (sub.empty() ? wxString() : sub + "/") + URLEncode(StripFileName(BackgroundImage));
        }
        html << "   background-image: url(" << EscapeCssUrl(address) << ");\r\n";
    }
    html << "}\r\n"
         << "p.title\r\n"
         << "{\r\n"
         << AlbumFontCss(FontName, TitleFontSize, TitleTextColor, TitleBold, TitleItalic, TitleUnderline)
         << "}\r\n"
         << ".description\r\n"
         << "{\r\n"
         << AlbumFontCss(FontName, DescriptionFontSize, DescriptionTextColor, DescriptionBold, DescriptionItalic,
                         DescriptionUnderline)
         << "}\r\n"
         << "div.menu\r\n"
         << "{\r\n"
         << AlbumFontCss(FontName, DescriptionFontSize, DescriptionTextColor, DescriptionBold, DescriptionItalic,
                         DescriptionUnderline)
         << "   text-align: center;\r\n"
         << "}\r\n"
         << "table\r\n"
         << "{\r\n"
         << "   text-align: center;\r\n"
         << "   margin: 0 auto 0 auto;\r\n"
         << "}\r\n"
         << "td\r\n"
         << "{\r\n"
         << "   text-align: center;\r\n"
         << "}\r\n"
         << "td.thumbnail\r\n"
         << "{\r\n"
         << "   width: " << ThumbnailWidth << "px;\r\n"
         << "   border-style: solid;\r\n"
         << "   border-color: " << RGB2String(UsableColour(BorderColor)) << ";\r\n"
         << "   border-width: 1px;\r\n"
         << "   text-align: center;\r\n"
         << "   vertical-align: middle;\r\n"
         << "   padding: " << CellPadding << "px;\r\n"
         << "}\r\n"
         << "img\r\n"
         << "{\r\n"
         << "   border-style: none;\r\n"
         << "}\r\n"
         << "a:link, a:visited\r\n"
         << "{\r\n"
         << "   color: " << RGB2String(UsableColour(LinkColor)) << ";\r\n"
         << "}\r\n"
         << "a:hover\r\n"
         << "{\r\n"
         << "   color: " << RGB2String(UsableColour(LinkHoverColor)) << ";\r\n"
         << "}\r\n"
         << "</style>\r\n"
         << "</head>\r\n"
         << "<body>\r\n"
         << "<center>\r\n";
    return html;
}

// The entries in images and thumbnailPaths belong together by index, and both cover the whole
// album, not just this page. The product of rows and columns is formed in 64 bits so that large
// counts cannot overflow it.
wxString CWebPhotoAlbum::GetIndexText(const wxArrayString& images, int page, int pageCount,
                                      const wxArrayString& thumbnailPaths) const
{
    const int columns = GetColumns();
    const long long perPage = static_cast<long long>(GetRows()) * columns;
    const int count = static_cast<int>(images.GetCount());
    wxString html = GetPageHead(AlbumTitle);
    html << "<p class=\"title\">" << AlbumText(AlbumTitle) << "</p>\r\n"
         << "<p class=\"description\">" << AlbumText(AlbumDescription) << "</p>\r\n"
         << "<table cellspacing=\"" << CellSpacing << "\">\r\n";
    // The first image of this page: with 3 rows of 4 columns, page 1 starts at index 12. From here
    // k runs on through both loops, and either loop ends when the list does. Five images in 2 rows
    // of 3 thus give a second row of two cells, and an empty album gives no picture rows.
    long long k = page * perPage;
    for (int row = 0; row < GetRows() && k < count; ++row)
    {
        html << "   <tr>\r\n";
        for (int column = 0; column < columns && k < count; ++column, ++k)
        {
            const int index = static_cast<int>(k);
            const wxString title = ToSafeAttribute(CGalleryImageList::Field(images[index], 1));
            html << "      <td class=\"thumbnail\"><a href=\"./" << URLEncode(LargePageName(index + 1))
                 << "\"><img src=\"" << ToSafeAttribute(thumbnailPaths[index]) << "\" title=\"" << title
                 << "\" alt=\"" << title << "\"></a></td>\r\n";
        }
        html << "   </tr>\r\n";
    }
    html << "   <tr>\r\n"
         << "      <td colspan=\"" << columns << "\"><div class=\"menu\">" << AlbumText(LabelPage);
    // Page numbers shown to the reader count from 1 while page counts from 0. The current page is
    // written as plain text and the others as links.
    for (int q = 1; q <= pageCount; ++q)
    {
        if (q == page + 1)
            html << "[" << q << "]";
        else
            html << "<a href=\"" << URLEncode(IndexPageName(q)) << "\">[" << q << "]</a>";
    }
    html << "</div></td>\r\n"
         << "   </tr>\r\n"
         << "</table>\r\n"
         << "</center>\r\n"
         << "</body>\r\n"
         << "</html>\r\n";
    return html;
}

wxString CWebPhotoAlbum::StripCell(const wxArrayString& images, int index, const wxArrayString& thumbnailPaths) const
{
    // An index before the first or after the last image gives an empty cell, which keeps the strip
    // at five cells with the current image in the middle.
    if (index < 0 || index >= static_cast<int>(images.GetCount()))
        return "<td class=\"thumbnail\"></td>\r\n";
    const wxString title = ToSafeAttribute(CGalleryImageList::Field(images[index], 1));
    return "<td class=\"thumbnail\"><a href=\"" + URLEncode(LargePageName(index + 1)) + "\"><img src=\"" +
           ToSafeAttribute(thumbnailPaths[index]) + "\" title=\"" + title + "\" alt=\"" + title + "\"></a></td>\r\n";
}

wxString CWebPhotoAlbum::GetLargeViewText(const wxArrayString& images, const wxString& largePath, int index, int page,
                                          const wxArrayString& thumbnailPaths) const
{
    const int count = static_cast<int>(images.GetCount());
    if (index < 0 || index >= count)
        return wxString();
    const wxString title = CGalleryImageList::Field(images[index], 1);
    // The text is escaped before the line breaks become tags; the other way round the "<br>"
    // itself would be escaped. Removing "\r" first makes "\r\n" a single break.
    wxString description = AlbumText(CGalleryImageList::Field(images[index], 2));
    description.Replace("\r", "");
    description.Replace("\n", "<br>");
    // Two neighbours on each side of the current image. For index 0 the cells for -2 and -1 are
    // empty and those for 0, 1 and 2 follow, as far as the album has them.
    wxString strip;
    for (int j = index - 2; j <= index + 2; ++j)
        strip << StripCell(images, j, thumbnailPaths);

    wxString html = GetPageHead(title);
    html << "<table>\r\n"
         << "<tr>\r\n";
    // Page numbers are one above the index, so the previous image's page has the number index and
    // the next one's index + 2: index 4 is page 5 and links to pages 4 and 6. At either end of the
    // album the label stays as plain text, so the row keeps its cells.
    if (index >= 1)
        html << "   <td class=\"description\"><p class=\"description\"><a href=\"" << URLEncode(LargePageName(index))
             << "\" title=\"" << ToSafeAttribute(LabelPreviousImage) << "\">&lt;&lt; " << AlbumText(LabelPrevious)
             << "</a></p></td>\r\n";
    else
        html << "   <td><p class=\"description\">&lt;&lt; " << AlbumText(LabelPrevious) << "</p></td>\r\n";
    // Spanning three columns between the two side cells makes five, the width of the strip that
    // may follow in the same table.
    html << "   <td colspan=\"3\"><p class=\"description\"><a href=\"./" << URLEncode(IndexPageName(page + 1))
         << "\" title=\"" << ToSafeAttribute(LabelReturnToIndex) << "\">" << AlbumText(LabelReturnToIndex)
         << "</a></p></td>\r\n";
    if (index + 1 < count)
        html << "   <td><p class=\"description\"><a href=\"" << URLEncode(LargePageName(index + 2)) << "\" title=\""
             << ToSafeAttribute(LabelNextImage) << "\">" << AlbumText(LabelNext) << " &gt;&gt;</a></p></td>\r\n";
    else
        html << "   <td><p class=\"description\">" << AlbumText(LabelNext) << " &gt;&gt;</p></td>\r\n";
    html << "</tr>\r\n";
    if (Type == 1)
        html << "<tr>\r\n" << strip << "</tr>\r\n";
    html << "</table>\r\n"
         << "<p class=\"title\">" << AlbumText(title) << "</p>\r\n"
         << "<img src=\"" << ToSafeAttribute(largePath) << "\" title=\"" << ToSafeAttribute(title) << "\" alt=\""
         << ToSafeAttribute(title) << "\">\r\n"
         << "<p class=\"description\">" << description << "</p>\r\n";
    // The navigation table is already closed at this point, so a strip below the image gets a
    // table of its own.
    if (Type == 2)
        html << "<table>\r\n"
             << "<tr>\r\n"
             << strip << "</tr>\r\n"
             << "</table>\r\n";
    html << "</center>\r\n"
         << "</body>\r\n"
         << "</html>\r\n";
    return html;
}

// Runs a list of one job with one output through the same code that publishes the album, and reads
// the result from the output's written flag. The file type follows ImageFormat and not the
// extension of target, so the caller has to pass a name that fits.
bool CWebPhotoAlbum::CreateThumbnail(const wxString& source, const wxString& target, int width, int height)
{
    std::vector<CGalleryPublishing::Job> jobs(1);
    jobs[0].source = FileNameMakeLocal(source);
    CGalleryPublishing::Output output;
    output.target = target;
    output.width = std::max(1, width);
    output.height = std::max(1, height);
    output.fitInBox = true;
    output.quality = wxIMAGE_QUALITY_NORMAL;
    output.type = ImageFormat == 1 ? wxBITMAP_TYPE_JPEG : wxBITMAP_TYPE_PNG;
    jobs[0].outputs.push_back(output);
    CGalleryPublishing::Run(jobs);
    return jobs[0].outputs[0].written;
}

// Works in stages that depend on each other: choose the file names, make the pictures, write pages
// for those that succeeded, then copy the background. Past the limit check a failure is kept in ok
// while the rest goes on, so one bad picture does not hold back the others. The second parameter
// is not read, so each call goes through the whole list.
bool CWebPhotoAlbum::CopyObjectSpecificFiles(wxString& outputFolder, bool)
{
    const int count = static_cast<int>(Images.GetCount());
    // Checked before a folder or file is touched: an album of 100000 entries is published, one of
    // 100001 writes nothing.
    if (count > AlbumMaxImages)
        return false;
    const wxString extension = ImageFormat == 1 ? ".jpg" : ".png";
    wxString folder = outputFolder;
    // Works on a copy of the path, since outputFolder is still needed unchanged for the joins
    // below and for the pages. The folder is asked for once, with a name that has the album's
    // extension, and then serves all its pictures.
    const wxString sub = PrepareImagesFolder(folder, "x" + extension);
    const wxString imageFolder = sub.empty() ? outputFolder : SafeJoinPath(outputFolder, sub);
    // The same folder as the pages see it: a subfolder "images" gives "./images/", and without a
    // subfolder the pictures are addressed beside the pages as "./".
    const wxString webFolder = "./" + (sub.empty() ? wxString() : URLEncode(sub) + "/");
    bool ok = !imageFolder.empty();

    // The names first, for the whole list: equal base names of different
    // files and equal prefixes get numbered names instead of overwriting.
    CGalleryPublishing::NameTable names;
    wxArrayString thumbnailPaths;
    wxArrayString largePaths;
    std::vector<CGalleryPublishing::Job> jobs;
    std::vector<int> jobImage; // the entry of each job
    for (int k = 0; k < count; ++k)
    {
        const wxString file = CGalleryImageList::Field(Images[k], 0);
        const wxString base = AlbumBaseName(file);
        // The word in front of the file tells the two pictures of one source apart. When both
        // prefixes are equal they ask for the same name, and the differing keys let the table give
        // them separate ones.
        const wxString large = names.Take(sub, PrefixLargeImages + base + extension, "large\n" + file);
        const wxString small = names.Take(sub, PrefixThumbNails + base + extension, "small\n" + file);
        // Added before the checks below, so that both lists keep one entry for each k even when
        // the image is then skipped.
        largePaths.Add(webFolder + URLEncode(large));
        thumbnailPaths.Add(webFolder + URLEncode(small));
        const wxString largeTarget = imageFolder.empty() ? wxString() : SafeJoinPath(imageFolder, large);
        const wxString smallTarget = imageFolder.empty() ? wxString() : SafeJoinPath(imageFolder, small);
        if (largeTarget.empty() || smallTarget.empty() || file.empty())
        {
            ok = false;
            continue;
        }
        CGalleryPublishing::Job job;
        job.source = FileNameMakeLocal(file);
        // Both sizes are outputs of one job, so the source is named once. The width and height are
        // the box the picture is fitted into, raised to at least 1.
        for (const auto& box : {std::make_tuple(largeTarget, LargeImageWidth, LargeImageHeight),
                                std::make_tuple(smallTarget, ThumbnailWidth, ThumbnailHeight)})
        {
            CGalleryPublishing::Output output;
            output.target = std::get<0>(box);
            output.width = std::max(1, std::get<1>(box));
            output.height = std::max(1, std::get<2>(box));
            output.fitInBox = true;
            output.quality = wxIMAGE_QUALITY_NORMAL;
            output.type = ImageFormat == 1 ? wxBITMAP_TYPE_JPEG : wxBITMAP_TYPE_PNG;
            job.outputs.push_back(output);
        }
        // The two lists grow together. If entry 1 of three is skipped, jobs 0 and 1 stand for
        // entries 0 and 2, and jobImage holds that mapping.
        jobs.push_back(job);
        jobImage.push_back(k);
    }
    // Has to run before the pages are put together, because the written flags it leaves in the
    // jobs decide which images they list.
    CGalleryPublishing::Run(jobs);
    // The pages list the pictures whose files were all made; the others
    // were named (by the run, or above) and are left out of them.
    wxArrayString images;
    wxArrayString shownLarge;
    wxArrayString shownThumbnails;
    for (size_t j = 0; j < jobs.size(); ++j)
    {
        // An image counts when both its large picture and its thumbnail were written, since the
        // pages refer to both.
        bool written = true;
        for (const CGalleryPublishing::Output& output : jobs[j].outputs)
            written = output.written && written;
        ok = written && ok;
        if (!written)
            continue;
        // The three lists stay parallel and without gaps. If the second of three images failed,
        // the third becomes index 1 and gets the page "_large2.html", so the links from image to
        // image still join up.
        images.Add(Images[jobImage[j]]);
        shownLarge.Add(largePaths[jobImage[j]]);
        shownThumbnails.Add(thumbnailPaths[jobImage[j]]);
    }
    const int shown = static_cast<int>(images.GetCount());

    // Neither factor is below 1, so the division that follows cannot be by zero. It rounds up:
    // with 12 per page, 13 images give (13 + 11) / 12 = 2 pages and 12 give 1; no images give 0,
    // which is raised to 1.
    const long long perPage = static_cast<long long>(GetRows()) * GetColumns();
    // An album without images still has its first index page, which the
    // frame on the page shows.
    const int pageCount = std::max(1, static_cast<int>((shown + perPage - 1) / perPage));
    for (int page = 0; page < pageCount; ++page)
    {
        // The slice of images on this page: with 15 shown and 12 per page, page 1 runs from 12 up
        // to but not including 15.
        const long long first = page * perPage;
        const long long last = std::min<long long>(shown, first + perPage);
        for (long long k = first; k < last; ++k)
        {
            const int index = static_cast<int>(k);
            const wxString path = SafeJoinPath(outputFolder, LargePageName(index + 1));
            // Gets the whole list and not the page's slice, so that the previous and next links
            // lead across index pages. The page number is needed for the link back to the right
            // index page.
            const wxString text = GetLargeViewText(images, shownLarge[index], index, page, shownThumbnails);
            const wxScopedCharBuffer bytes = text.utf8_str();
            // The write stands before ok in the condition, so it still takes place after an
            // earlier failure, while an empty path skips it. The length is that of the UTF-8
            // bytes, the encoding the page head declares.
            ok = !path.empty() && CAtomicFileWriter::WriteFile(path, bytes.data(), bytes.length()) && ok;
        }
        const wxString path = SafeJoinPath(outputFolder, IndexPageName(page + 1));
        const wxString text = GetIndexText(images, page, pageCount, shownThumbnails);
        const wxScopedCharBuffer bytes = text.utf8_str();
        ok = !path.empty() && CAtomicFileWriter::WriteFile(path, bytes.data(), bytes.length()) && ok;
    }

    // A web address stays where it is and needs no copy. A local file is copied under its own
    // name, which is the name GetPageHead links to.
    if (!BackgroundImage.empty() && !IsURL(BackgroundImage))
    {
        wxString backgroundFolder = outputFolder;
        const wxString backgroundSub = PrepareImagesFolder(backgroundFolder, BackgroundImage);
        const wxString target = SafeJoinPath(backgroundSub.empty() ? outputFolder
                                                                   : SafeJoinPath(outputFolder, backgroundSub),
                                             StripFileName(BackgroundImage));
        ok = !target.empty() && CAtomicFileWriter::CopyFile(BackgroundImage, target) && ok;
    }
    return ok;
}

wxString CWebPhotoAlbum::GetHTMLCode(bool innerOnly)
{
    // Normalised on a copy, so the object's own rectangle is left alone.
    wxRect rect = Rect;
    NormalizeRect(rect);
    // The frame's border is inside the object's box: without it the frame
    // takes the whole box.
    const bool border = ShowFrameBorder && BorderWidth > 0;
    // Taken off on both sides: a box 400 wide with a border of 2 gives a frame 396 wide, and the
    // border brings it back to 400.
    const int w = border ? BorderWidth : 0;
    const wxString name = ToSafeAttribute(Name);
    wxString html;
    // With innerOnly set, the user's HTML before, inside and after the tag is left out and the
    // frame alone is returned.
    if (!innerOnly && !BeforeTagHTML.empty())
        html << BeforeTagHTML;
    // The position and z-index are written as $LEFT$, $TOP$ and $Z_INDEX$ and are not filled in
    // here, while the size is final.
    html << "<iframe name=\"" << name << "\" id=\"" << name << "\""
         << " style=\"position:absolute;left:$LEFT$px;top:$TOP$px;width:" << rect.width - 2 * w
         << "px;height:" << rect.height - 2 * w << "px;";
    if (!Visible)
        html << "visibility:hidden;";
    html << "z-index:$Z_INDEX$;";
    if (border)
    {
        // Black stands in for a colour that is not set, since its channels are read next. Red 255,
        // green 128, blue 0 comes out as #FF8000. BorderStyle 0 is looked up as 3; other styles
        // pass unchanged.
        const wxColour colour = BorderColor.IsOk() ? BorderColor : *wxBLACK;
        html << wxString::Format("border:%dpx #%02X%02X%02X %s;", w, colour.Red(), colour.Green(), colour.Blue(),
                                 CBorder::GetStyleName(BorderStyle == 0 ? 3 : BorderStyle));
    }
    // Points at index page 1, which CopyObjectSpecificFiles also writes for an album without
    // images. The frameborder of 0 turns off the browser's own border, leaving the one from the
    // style.
    html << "\"" << " src=\"./" << URLEncode(IndexPageName(1)) << "\"" << " frameborder=\"0\"";
    // Goes with the transparent body colour that GetPageHead writes for the same mode.
    if (BackgroundMode == 2)
        html << " allowtransparency";
    if (!innerOnly && !InsideTagHTML.empty())
        html << " " << InsideTagHTML;
    html << ">" << "</iframe>";
    if (!innerOnly && !AfterTagHTML.empty())
        html << AfterTagHTML;
    return html;
}
