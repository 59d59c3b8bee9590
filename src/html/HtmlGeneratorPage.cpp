// The page document writer: the object pass, then the page from its
// document type to its last line.
#include "html/HtmlGenerator.h"

#include <wx/datetime.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/intl.h>
#include <wx/log.h>

#include <cstdlib>
#include <memory>

#include "document/PublishProblemLog.h"
#include "document/ZelvanImage.h"
#include "document/ZelvanObject.h"
#include "document/ZelvanPage.h"
#include "document/ZelvanPageItem.h"
#include "foundation/ArchivedBounds.h"
#include "foundation/ColorFunctions.h"
#include "foundation/Geometry.h"
#include "foundation/HtmlFunctions.h"
#include "foundation/NetworkTextFunctions.h"
#include "foundation/PictureHeader.h"
#include "foundation/PictureWriter.h"
#include "foundation/StringFunctions.h"
#include "foundation/UrlFunctions.h"
#include "html/FormProcessorWriter.h"
#include "html/SharedPageFunctions.h"
#include "objects/containers/WebLayer.h"
#include "objects/forms/WebForm.h"
#include "platform/AtomicFileWriter.h"

namespace
{
// The scripts go into the page in this order when m_includeEffects is set: jQuery first, then the
// effects core, then the single effects, which need both loaded before them. AppendHead adds them
// through AddIfUnique, so a script already in m_resources keeps its earlier place.
const char* const PageEffectFiles[] = {
    "jquery-1.7.2.min.js",           "jquery.effects.core.min.js",    "jquery.effects.blind.min.js",
    "jquery.effects.bounce.min.js",  "jquery.effects.clip.min.js",    "jquery.effects.drop.min.js",
    "jquery.effects.explode.min.js", "jquery.effects.fold.min.js",    "jquery.effects.highlight.min.js",
    "jquery.effects.pulsate.min.js", "jquery.effects.scale.min.js",   "jquery.effects.shake.min.js",
    "jquery.effects.slide.min.js",
};

// Whether the object is of the class; the classes every object is asked
// about are looked up once, as they are registered before any page is
// written.
bool PageIsKindOf(CZelvanObject* object, const wxClassInfo* info)
{
    // A null info, from a class name that was not found, gives false and is never handed to
    // IsKindOf.
    return info && object->IsKindOf(info);
}

const wxClassInfo* PageMenuBarClass()
{
    // The lookup runs on the first call only, and its result is kept even when it is null. A call
    // made before the class is registered would therefore make every later menu bar test fail.
    static const wxClassInfo* const info = wxClassInfo::FindClass(wxS("CWebMenuBar"));
    return info;
}

wxString PageColour(const wxColour& colour)
{
    // An invalid colour becomes black here, so a style rule always gets a value.
    // AppendBackgroundImage relies on the same choice when it compares colours and when it
    // replaces invalid ones by wxBLACK.
    return colour.IsOk() ? RGB2String(colour) : wxString(wxS("#000000"));
}

// Gives "css/" for "css" and nothing for an empty folder, so that callers can write "./", the
// prefix and the file name one after the other without a doubled slash.
wxString PagePrefix(const wxString& subFolder)
{
    return subFolder.empty() ? wxString() : subFolder + wxS("/");
}

// Copies source to target through a temporary file, quietly: the caller
// reports a failure.
bool PageCopyFile(const wxString& source, const wxString& target)
{
    // Silences wxWidgets logging until the function returns. The caller's own message comes after
    // that and is shown, so a failed copy is reported once, with both paths.
    wxLogNull quiet;
    return CAtomicFileWriter::CopyFile(source, target);
}

// A gradient line from start to end over length pixels of a 4096-pixel
// strip filled with end, as a PNG picture.
bool PageWriteGradient(const wxString& path, const wxColour& start, const wxColour& end, bool vertical, int length)
{
    const int size = 4096;
    // The last argument leaves the pixels unset, as the loop below writes all 4096 of them. The
    // picture is one pixel wide or one pixel high, so pixel i starts at byte 3 * i in either
    // direction.
    wxImage image(vertical ? 1 : size, vertical ? size : 1, false);
    if (!image.IsOk())
        return false;
    unsigned char* data = image.GetData();
    if (length < 0)
        length = 0;
    // Each channel moves from start towards end in whole-number steps. From 0 to 255 over a length
    // of 4 the pixels are 0, 63, 127 and 191, and pixel 4 onwards is 255. A length of 0 fills the
    // strip with end and never reaches the division; a length above 4096 stops before the end
    // colour.
    for (int i = 0; i < size; ++i)
    {
        unsigned char* pixel = data + 3 * i;
        if (i < length)
        {
            pixel[0] = static_cast<unsigned char>(start.Red() + (end.Red() - start.Red()) * i / length);
            pixel[1] = static_cast<unsigned char>(start.Green() + (end.Green() - start.Green()) * i / length);
            pixel[2] = static_cast<unsigned char>(start.Blue() + (end.Blue() - start.Blue()) * i / length);
        }
        else
        {
            pixel[0] = end.Red();
            pixel[1] = end.Green();
            pixel[2] = end.Blue();
        }
    }
    return CPictureWriter::WriteFile(path, image, wxBITMAP_TYPE_PNG);
}
} // namespace

namespace
{
// Names the object's files that are not there; false when all of them are.
bool ReportMissingAssets(CZelvanObject& object)
{
    // Becomes true once a missing file has been logged. The caller then leaves out its general
    // message, as the user already has the exact names.
    bool named = false;
    const int count = object.GetAssetCount();
    for (int index = 0; index < count; ++index)
    {
        const wxString file = object.GetAssetFileName(index);
        // Web addresses and empty names have no local file to look for, so they never count as
        // missing.
        if (file.empty() || IsURL(file))
            continue;
        const wxString local = FileNameMakeLocal(file);
        if (!wxFileExists(local))
        {
            wxLogError(_("The file \"%s\" does not exist."), local);
            named = true;
        }
    }
    return named;
}
} // namespace

// Copies one file under its bare name into folder, or into subFolder below it. Any failure is
// logged and sets m_writeFailed, but the page goes on, so one run reports every bad file. Sources
// with the same file name in different folders share one target path. Callers check first that
// there is an output folder.
void CHtmlGenerator::CopyIntoFolder(const wxString& source, const wxString& folder, const wxString& subFolder)
{
    wxFileName target(folder, StripFileName(source));
    if (!subFolder.empty())
        target.AppendDir(subFolder);
    // The checks run from the most exact reason to the most general: a missing source, then a
    // damaged picture, then a failed copy. Only the first that applies is logged.
    if (!wxFileExists(source))
    {
        m_writeFailed = true;
        wxLogError(_("The file \"%s\" does not exist."), source);
    }
    else if (IsDamagedPicture(source))
    {
        m_writeFailed = true;
        wxLogError(DamagedPictureNotPublishedText(source));
    }
    else if (!PageCopyFile(source, target.GetFullPath()))
    {
        m_writeFailed = true;
        wxLogError(_("The file \"%s\" could not be copied to \"%s\"."), source, target.GetFullPath());
    }
}

// Makes the whole page in two steps. The object pass renders each object, gathers its texts in the
// m_collected members, queues its fragment through AddHTMLObject and copies its files; then
// AppendHead and AppendBody write the document from what was gathered. The pass must come first,
// since the head needs texts that objects supply. The members are added to and not emptied here,
// so they must be empty when a page starts. With an empty outputFolder the text is still made, but
// no file is copied or written.
wxString CHtmlGenerator::GetHTML(CZelvanPageItem* item, CZelvanObjectList& objects, wxString& outputFolder)
{
    // The names "x.css" and "x.js" only serve to ask for the subfolder of their kind of file. The
    // resulting prefixes are used in all the style sheet and script links of the head.
    m_cssPrefix = PagePrefix(CZelvanObject::GetSafePublishSubFolder(wxS("x.css")));
    m_scriptPrefix = PagePrefix(CZelvanObject::GetSafePublishSubFolder(wxS("x.js")));
    const bool writing = !outputFolder.empty();

    // Object pass: fragments, collected texts and the objects' files.
    bool styleImagesCopied = false;
    size_t fragmentLength = 0;
    for (CZelvanObject* object : objects)
    {
        if (!object)
            continue;
        wxRect rect = object->GetRealRect();
        NormalizeRect(rect);
        // Wide: a kind's border width may come from a text style.
        const long long border = object->GetBorderWidth();
        if (border != 0)
        {
            // The border is taken off both sides while the position stays: a width of 200 with a
            // border of 5 becomes 190. The sum is made in long long and then clamped, so a very
            // large border cannot overflow an int.
            rect.width = ClampToInt(rect.width - 2 * border);
            rect.height = ClampToInt(rect.height - 2 * border);
        }
        wxString html = RenderObjectHTML(*object, objects);
        // Counted now because AddHTMLObject swaps the fragment out of html and leaves it empty.
        // The form's field keys below are read before that for the same reason.
        fragmentLength += html.length();
        // Every form that posts to the processor names fields it stores.
        const CWebForm* form = wxDynamicCast(object, CWebForm);
        if (form && form->EnableFormProcessor)
            CFormProcessorWriter::AddFieldKeys(html, m_formFields);
        const wxString header = object->GetHeaderHTML();
        // A header text already contained in the collected ones is left out, so ten objects that
        // need the same script block bring it in once. The texts below are added for every object,
        // repeated or not.
        if (!header.empty() && m_collectedHeader.find(header) == wxString::npos)
            m_collectedHeader += header;
        m_collectedStartOfPage += object->GetStartofPageHTML();
        m_collectedBeforeStyles += object->GetBeforeStylesHTML();
        m_collectedReadyScript += object->GetDocumentReadyScript();
        m_collectedCSS += object->GetCSS();
        // AddHTMLObject copies this string where it swaps the others, so it still holds the
        // picture's name when the file is copied further down.
        wxString backgroundImage = object->GetBkImage();

        const CWebLayer* layer = wxDynamicCast(object, CWebLayer);
        // Such a layer bypasses LayOutEntries, so its position and size marks are filled in here.
        // Its $Z_INDEX$ marks stay until AppendBody passes the text to NumberPlaceholders. Only
        // layers outside any container qualify, and only on a centred page.
        if (layer && object->ContainerID == -1 && object->ReservedValue == -1
                 && (m_centerInBrowser || m_centerVertically) && layer->StaysOutsideCentredPage())
        {
            // Placed against the window, not the centred page.
            html.Replace(wxS("$WIDTH$"), wxString::Format("%d", rect.width));
            html.Replace(wxS("$HEIGHT$"), wxString::Format("%d", rect.height));
            html.Replace(wxS("$LEFT$"), wxString::Format("%d", rect.x));
            html.Replace(wxS("$TOP$"), wxString::Format("%d", rect.y));
            (layer->HeadsPage() ? m_beforeLayoutHtml : m_afterLayoutHtml) << html << wxS("\r\n");
        }
        else if (object->ContainerID == -1 && object->ReservedValue == -1)
        {
            // Objects with a container or a reserved value get no entry of their own in either
            // branch. Their header, style and script texts have been collected all the same, and
            // their files are still copied below.
            const bool useDiv = object->UseDIV();
            if (useDiv)
            {
                // These are local copies because AddHTMLObject takes the strings by reference and
                // swaps them away; the object keeps its own values.
                wxString backgroundColor = object->GetBkColor();
                wxString name = object->Name;
                wxString customStyle = object->GetCustomStyle();
                AddHTMLObject(html, rect, backgroundColor, backgroundImage, object->GetHorizontalAlign(),
                              object->GetVerticalAlign(), true, PageIsKindOf(object, PageMenuBarClass()), name,
                              object->GetOpacity(), object->IsVisible(), customStyle);
            }
            else
            {
                // Without a wrapper the fragment places itself: the entry
                // carries nothing else.
                wxString none;
                wxString noName;
                wxString noStyle;
                wxString noImage;
                AddHTMLObject(html, rect, none, noImage, -1, -1, false, false, noName, 100, true, noStyle);
            }
        }

        if (!writing)
            continue;
        // What goes wrong with the object's files is the object's.
        CPublishProblemLog::ObjectScope objectScope(object->Name);
        // An object marked NoEmbeddedFiles skips the copy altogether. A failed copy always sets
        // m_writeFailed, but the general message is logged only if nothing was reported within
        // objectScope and ReportMissingAssets found no missing file to name.
        if (!object->NoEmbeddedFiles && !object->CopyObjectSpecificFiles(outputFolder, m_filesMode == 2))
        {
            m_writeFailed = true;
            if (!objectScope.Reported() && !ReportMissingAssets(*object))
                wxLogError(_("The files of \"%s\" could not all be copied."), object->Name);
        }
        // In files mode 2 the background picture of an object with unchanged assets is not copied
        // again. Clearing the local name affects only the copy below, as the layout entry already
        // has its own.
        if (m_filesMode == 2 && !object->AssetsModified)
            backgroundImage.clear();
        if (!backgroundImage.empty() && !IsURL(backgroundImage))
            CopyIntoFolder(backgroundImage, outputFolder, PrepareImagesFolder(outputFolder, backgroundImage));
        // The text styles' pictures are the same after every object: once
        // is enough.
        if (!styleImagesCopied)
        {
            // Set before the loop, so a style picture that fails to copy is reported once and not
            // again for every later object.
            styleImagesCopied = true;
            for (const CStyle& style : m_styles)
                if (!style.BackgroundImage.empty())
                    CopyIntoFolder(style.BackgroundImage, outputFolder,
                                   PrepareImagesFolder(outputFolder, style.BackgroundImage));
        }
    }

    // Takes over the string held by PageTextRoom() by swapping, without copying its text. It is
    // emptied before use because it may still hold earlier text.
    wxString html;
    html.swap(PageTextRoom());
    html.clear();
    // Room for the fragments, their wrappers and the head at once.
    html.reserve(fragmentLength + 256 * m_objects.size() + 16384);
    // These texts and the form processor's PHP stand before the document type. The PHP is asked
    // for only now, after the object pass has gathered m_formFields.
    html << m_htmlStartOfPage << m_collectedStartOfPage;
    if (m_useFormProcessor)
        html << CFormProcessorWriter::GetPhp(*this);
    // Any value other than 1, 2 or 3 writes no document type, and browsers then show the page in
    // quirks mode.
    if (m_documentType == 3)
        html << wxS("<!doctype html>\r\n");
    else if (m_documentType == 2)
        html << wxS("<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" ")
                wxS("\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">\r\n");
    else if (m_documentType == 1)
        html << wxS("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" ")
                wxS("\"http://www.w3.org/TR/html4/loose.dtd\">\r\n");
    html << wxS("<html");
    // Only document type 3 names the language here; for the others AppendHead writes a
    // Content-Language tag, so the language appears once.
    if (m_documentType == 3 && !m_pageLanguage.empty())
        html << wxS(" lang=\"") << ToSafeAttribute(m_pageLanguage) << wxS("\"");
    html << wxS(">\r\n<head>\r\n");
    AppendHead(html, outputFolder);
    AppendBody(html, item, outputFolder);
    return html;
}

// Writes the head in an order that matters. Style sheets go from the general to the particular, so
// at equal weight the page's own sheet and the objects' collected styles override the shared ones.
// Script files come before the collected header and the ready script, which may call them. As a
// side effect m_resources grows by the jQuery files.
void CHtmlGenerator::AppendHead(wxString& html, const wxString& outputFolder)
{
    // Trailing white space is cut from the member itself, so the tags end with exactly one line
    // end and a text of blanks writes nothing.
    m_userDefinedMeta.Trim(true);
    if (!m_userDefinedMeta.empty())
        html << m_userDefinedMeta << wxS("\r\n");
    if (!m_pageLanguage.empty() && m_documentType != 3)
        html << wxS("<meta http-equiv=\"Content-Language\" content=\"") << ToSafeAttribute(m_pageLanguage) << wxS("\">\r\n");
    if (!m_characterSet.empty())
    {
        if (m_documentType == 3)
            html << wxS("<meta charset=\"") << ToSafeAttribute(m_characterSet) << wxS("\">\r\n");
        else
            html << wxS("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=")
                 << ToSafeAttribute(m_characterSet) << wxS("\">\r\n");
    }
    html << wxS("<title>") << EscapeText(m_title) << wxS("</title>\r\n");
    const std::pair<const wxChar*, const wxString*> metas[] = {
        {wxS("description"), &m_description}, {wxS("keywords"), &m_keywords}, {wxS("author"), &m_author},
        {wxS("categories"), &m_categories}};
    for (const auto& meta : metas)
        if (!meta.second->empty())
            html << wxS("<meta name=\"") << meta.first << wxS("\" content=\"") << ToSafeAttribute(*meta.second) << wxS("\">\r\n");
    // 0 writes no tag, and values other than 2, 3 and 4 fall to "INDEX, FOLLOW". The revisit tag
    // below works alike, with "365 Days" as its last choice.
    if (m_robots != 0)
        html << wxS("<meta name=\"robots\" content=\"")
             << (m_robots == 4   ? wxS("NOINDEX, NOFOLLOW")
                 : m_robots == 3 ? wxS("NOINDEX, FOLLOW")
                 : m_robots == 2 ? wxS("INDEX, NOFOLLOW")
                                 : wxS("INDEX, FOLLOW"))
             << wxS("\">\r\n");
    if (m_revisitAfter != 0)
        html << wxS("<meta name=\"revisit-after\" content=\"")
             << (m_revisitAfter == 1   ? wxS("1 Day")
                 : m_revisitAfter == 2 ? wxS("7 Days")
                 : m_revisitAfter == 3 ? wxS("31 Days")
                 : m_revisitAfter == 4 ? wxS("180 Days")
                                       : wxS("365 Days"))
             << wxS("\">\r\n");
    if (!m_expiresAfter.empty())
    {
        // The number is read from the start of the text: "5 years" gives 5, while text without a
        // leading number gives 0 and writes no tag. The range check also keeps the cast to int
        // exact.
        const long years = std::strtol(m_expiresAfter.ToStdString().c_str(), nullptr, 10);
        if (years >= 1 && years <= 2499)
        {
            wxString date;
            SystemTimeToHttpDate(wxDateTime::Now() + wxDateSpan(static_cast<int>(years)), date);
            html << wxS("<meta name=\"expires\" content=\"") << date << wxS("\">\r\n");
        }
    }
    if (m_noImageToolbar)
        html << wxS("<meta http-equiv=\"imagetoolbar\" content=\"no\">\r\n");
    if (!m_generator.empty())
        html << wxS("<meta name=\"generator\" content=\"") << ToSafeAttribute(m_generator) << wxS("\">\r\n");
    if (!m_redirectUrl.empty())
        html << wxS("<meta http-equiv=\"refresh\" content=\"") << m_redirectDelay << wxS("; URL=")
             << ToSafeAttribute(m_redirectUrl) << wxS("\">\r\n");
    if (!m_favoritesIcon.empty())
    {
        wxString reference = m_favoritesIcon;
        if (!IsURL(m_favoritesIcon))
        {
            // The icon goes into the output folder itself, without a subfolder, so the link needs
            // only the bare file name. An icon given by a web address is linked as it is and not
            // copied.
            if (!outputFolder.empty())
                CopyIntoFolder(m_favoritesIcon, outputFolder, wxString());
            reference = StripFileName(m_favoritesIcon);
        }
        html << wxS("<link rel=\"shortcut icon\" href=\"") << ToSafeAttribute(reference) << wxS("\">\r\n");
    }
    AppendContainerAndBodyStyle(html, outputFolder);
    if (m_includeMenuScript)
        html << wxS("<script type=\"text/javascript\" src=\"./") << m_scriptPrefix << wxS("jscookmenu.js\"></script>\r\n");
    html << m_collectedBeforeStyles;
    AppendGlobalStyleSheet(html, outputFolder);
    if (!m_jQueryTheme.empty())
        html << wxS("<link rel=\"stylesheet\" href=\"./") << m_cssPrefix << ToSafeAttribute(m_jQueryTheme)
             << wxS("/jquery.ui.all.css\" type=\"text/css\">\r\n");
    // Only the style sheets among the resources are written here. The scripts wait for the second
    // loop, after the jQuery files have been added to the same list.
    for (const wxString& resource : m_resources)
        if (resource.Contains(wxS(".css")))
            html << wxS("<link rel=\"stylesheet\" href=\"./") << m_cssPrefix << ToSafeAttribute(resource) << wxS("\" type=\"text/css\">\r\n");
    if (m_externalStyleSheet)
        html << wxS("<link rel=\"stylesheet\" href=\"./") << m_cssPrefix << ToSafeAttribute(m_pageName) << wxS(".css\" type=\"text/css\">\r\n");
    if (!m_collectedCSS.empty())
        html << wxS("<style type=\"text/css\">\r\n") << m_collectedCSS << wxS("</style>\r\n");
    if (m_includeSwfObject)
        html << wxS("<script type=\"text/javascript\" src=\"./") << m_scriptPrefix << wxS("swfobject.js\"></script>\r\n");
    // A resource that already names jQuery is not added twice; loading the library again would
    // replace the first copy and lose the plugins attached to it.
    if (m_includeJQuery)
        AddIfUnique(m_resources, wxS("jquery-1.7.2.min.js"));
    if (m_includeEffects)
        for (const char* file : PageEffectFiles)
            AddIfUnique(m_resources, file);
    for (const wxString& resource : m_resources)
        if (resource.Contains(wxS(".js")))
            html << wxS("<script type=\"text/javascript\" src=\"./") << m_scriptPrefix << ToSafeAttribute(resource) << wxS("\"></script>\r\n");
    html << m_collectedHeader;
    AppendSharedFunctions(html, outputFolder);
    if (!m_collectedReadyScript.empty())
        html << wxS("<script type=\"text/javascript\">\r\n$(document).ready(function()\r\n{\r\n")
             << m_collectedReadyScript << wxS("});\r\n</script>\r\n");
    // Only Internet Explorer before version 7 reads what is inside this conditional comment; other
    // browsers take it as a plain comment and never ask for pngfix.htc.
    if (m_includePngFix)
        html << wxS("<!--[if lt IE 7]>\r\n<style type=\"text/css\">\r\n   img { behavior: url(\"pngfix.htc\"); }\r\n")
                wxS("</style>\r\n<![endif]-->\r\n");
    if (!m_htmlHead.empty())
        html << m_htmlHead << wxS("\r\n");
    html << wxS("</head>\r\n");
}

// GetPageText returns what belongs in the page and fills fileText with what belongs in a separate
// file. The file is saved only if there is such text and an output folder, in the subfolder used
// for scripts.
void CHtmlGenerator::AppendSharedFunctions(wxString& html, const wxString& outputFolder)
{
    wxString fileText;
    html << CSharedPageFunctions::GetPageText(*this, CZelvanObject::GetSafePublishSubFolder(wxS("x.js")), fileText);
    if (fileText.empty() || outputFolder.empty())
        return;
    const wxString subFolder = PrepareImagesFolder(outputFolder, wxS("x.js"));
    wxFileName target(outputFolder, CSharedPageFunctions::FileName);
    if (!subFolder.empty())
        target.AppendDir(subFolder);
    if (!SaveFile(target.GetFullPath(), fileText, false))
    {
        m_writeFailed = true;
        wxLogError(_("The file \"%s\" could not be written."), target.GetFullPath());
    }
}

// Writes the rules for the container and the body. The three container flags are tested in the
// order vertical centring, centring, fixed, and the first one set decides. AppendBody writes the
// matching "space" and "container" elements from the same flags, so the two methods must change
// together.
void CHtmlGenerator::AppendContainerAndBodyStyle(wxString& html, const wxString& outputFolder)
{
    // The sizes only for a container.
    const bool sized = m_centerVertically || m_centerInBrowser || m_fixedContainer;
    // The unit and the semicolon are part of the text, which is why the rules below add only a
    // line end after it.
    const wxString width = sized ? wxString::Format("%dpx;", m_pageWidth) : wxString();
    const wxString height = sized ? wxString::Format("%dpx;", m_pageHeight) : wxString();
    html << wxS("<style type=\"text/css\">\r\n");
    // The spacer takes half the window height and its negative margin pulls the container up by
    // half the page height. In a window 1000 pixels high, a page of 600 starts at 500 - 300 = 200.
    // The 100% height on html and body gives the spacer's percentage something to refer to, and
    // "clear: left" puts the container below the float.
    if (m_centerVertically)
        html << wxS("html, body\r\n{\r\n   height: 100%;\r\n}\r\ndiv#space\r\n{\r\n   width: 1px;\r\n   height: 50%;\r\n")
             << "   margin-bottom: -" << wxString::Format("%d", m_pageHeight / 2) << "px;\r\n   float:left\r\n}\r\n"
             << wxS("div#container\r\n{\r\n   width: ") << width << wxS("\r\n   height: ") << height
             << wxS("\r\n   margin: 0 auto;\r\n   position: relative;\r\n   clear: left;\r\n}\r\n");
    else if (m_centerInBrowser)
        html << wxS("div#container\r\n{\r\n   width: ") << width << wxS("\r\n   position: relative;\r\n   margin-top: 0px;\r\n")
             << wxS("   margin-left: auto;\r\n   margin-right: auto;\r\n   text-align: left;\r\n}\r\n");
    else if (m_fixedContainer)
        html << wxS("div#container\r\n{\r\n   width: ") << width << wxS("\r\n   height: ") << height
             << wxS("\r\n   margin-top: 0px;\r\n   margin-left: 0px;\r\n   text-align: left;\r\n}\r\n");
    html << wxS("body\r\n{\r\n");
    if (m_documentType == 3)
        html << wxS("   font-size: 8px;\r\n   line-height: 1.1875;\r\n");
    if (m_centerVertically)
        html << wxS("   margin: 0;\r\n   padding: 0;\r\n");
    else if (m_centerInBrowser)
        html << wxS("   text-align: center;\r\n   margin: 0;\r\n");
    html << wxS("   background-color: ") << (m_backgroundMode == 3 ? wxString(wxS("transparent")) : PageColour(m_pageBackgroundColor))
         << wxS(";\r\n");
    AppendBackgroundImage(html, outputFolder);
    html << wxS("   color: ") << PageColour(m_textColor) << wxS(";\r\n");
    // The array is indexed by the setting itself. 0 means no rule, so its empty text is never
    // written, and the range checks keep other values from reading past the end.
    static const char* const overflows[] = {"", "visible", "hidden", "scroll", "auto"};
    if (m_overflowX > 0 && m_overflowX <= 4)
        html << wxS("   overflow-x: ") << overflows[m_overflowX] << wxS(";\r\n");
    if (m_overflowY > 0 && m_overflowY <= 4)
        html << wxS("   overflow-y: ") << overflows[m_overflowY] << wxS(";\r\n");
    html << wxS("}\r\n</style>\r\n");
}

// Writes the picture rules inside the body rule that the caller has open. Mode 2 makes a gradient
// picture and mode 1 uses the page's own; other modes write nothing.
void CHtmlGenerator::AppendBackgroundImage(wxString& html, const wxString& outputFolder)
{
    const wxString cssUp = m_externalStyleSheet && !m_cssPrefix.empty() ? wxS("../") : wxS("");
    wxString folder = outputFolder;
    if (m_backgroundMode == 2)
    {
        // Two equal colours need no picture, since the background-color rule already written looks
        // the same. They are compared as text, so an invalid colour equals black.
        if (PageColour(m_pageBackgroundColor) == PageColour(m_gradientColor))
            return;
        const wxString name = m_pageName + wxS("_bkgrnd.png");
        const wxString subFolder = CZelvanObject::GetSafePublishSubFolder(name);
        if (!outputFolder.empty())
        {
            PrepareImagesFolder(folder, name);
            wxFileName target(outputFolder, name);
            if (!subFolder.empty())
                target.AppendDir(subFolder);
            // Style 1 runs down the page over its height, any other style across over its width.
            // The picture starts with the gradient colour and ends in the page's background
            // colour. With no repeat rule written, browsers tile the thin strip over the other
            // direction.
            const bool vertical = m_gradientStyle == 1;
            if (!PageWriteGradient(target.GetFullPath(), m_gradientColor.IsOk() ? m_gradientColor : *wxBLACK,
                                   m_pageBackgroundColor.IsOk() ? m_pageBackgroundColor : *wxBLACK, vertical,
                                   vertical ? m_pageHeight : m_pageWidth))
            {
                m_writeFailed = true;
                wxLogError(_("The file \"%s\" could not be written."), target.GetFullPath());
            }
        }
        html << wxS("   background-image: url(") << cssUp << PagePrefix(subFolder) << URLEncode(name) << wxS(");\r\n");
        return;
    }
    if (m_backgroundMode != 1 || m_backgroundAttachment == 2)
        return;
    wxString reference;
    if (IsURL(m_pageBackgroundImage))
        reference = m_pageBackgroundImage;
    else
    {
        const wxString subFolder = CZelvanObject::GetSafePublishSubFolder(m_pageBackgroundImage);
        reference = cssUp + PagePrefix(subFolder) + URLEncode(StripFileName(m_pageBackgroundImage));
        // With m_copyBackgroundImage off the rule still names the picture, but no file is copied.
        if (!outputFolder.empty() && m_copyBackgroundImage && !m_pageBackgroundImage.empty())
            CopyIntoFolder(m_pageBackgroundImage, outputFolder, PrepareImagesFolder(folder, m_pageBackgroundImage));
    }
    html << wxS("   background-image: url(") << reference << wxS(");\r\n");
    // A vertical alignment also fixes the picture, so that "center" or "bottom" is measured
    // against the window and not against the length of the page.
    if (m_backgroundAttachment == 1 || m_backgroundVertAlign != 0)
        html << wxS("   background-attachment: fixed;\r\n");
    if (m_backgroundRepeat == 1)
        html << wxS("   background-repeat: repeat-x;\r\n");
    else if (m_backgroundRepeat == 2)
        html << wxS("   background-repeat: repeat-y;\r\n");
    else if (m_backgroundRepeat == 3)
        html << wxS("   background-repeat: no-repeat;\r\n");
    // If either alignment is set both words are written, with left and top standing for 0:
    // horizontal 2 and vertical 1 give "right center".
    if (m_backgroundHorzAlign != 0 || m_backgroundVertAlign != 0)
        html << wxS("   background-position: ")
             << (m_backgroundHorzAlign == 1 ? wxS("center ") : m_backgroundHorzAlign == 2 ? wxS("right ") : wxS("left "))
             << (m_backgroundVertAlign == 1 ? wxS("center") : m_backgroundVertAlign == 2 ? wxS("bottom") : wxS("top")) << wxS(";\r\n");
}

// Puts the hyperlink styles into the page, or into a style sheet file named after the document
// title and linked from the page. An empty sheet always takes the first way, so no empty file is
// linked.
void CHtmlGenerator::AppendGlobalStyleSheet(wxString& html, const wxString& outputFolder)
{
    wxString sheet = GetHyperLinkStyleSheet();
    if (!m_externalGlobalStyleSheet || sheet.empty())
    {
        html << sheet;
        return;
    }
    wxString name = m_documentTitle;
    name.Replace(wxS(" "), wxS("_"));
    name = ChangeFileExtension(name, wxString());
    // If removing the extension leaves the dot behind, it is dropped here; otherwise the file
    // would be named "My_Site..css".
    if (name.EndsWith(wxS(".")))
        name.RemoveLast();
    // The member keeps the cleaned name, with underscores for spaces and no extension. The link
    // below escapes it, while the file on disk gets it unescaped.
    m_documentTitle = name;
    // The site's file name may hold characters that mean something in an
    // address ("#", "?", "%"): the link names the file through its escapes.
    html << wxS("<link rel=\"stylesheet\" href=\"./") << m_cssPrefix << ToSafeAttribute(URLEncode(name)) << wxS(".css\" type=\"text/css\">\r\n");
    if (outputFolder.empty())
        return;
    // The sheet comes wrapped in style tags, which do not belong in a .css file. The forms with a
    // line end are removed first; the other way round, their line ends would stay behind as empty
    // lines.
    sheet.Replace(wxS("<style type=\"text/css\">\r\n"), wxS(""));
    sheet.Replace(wxS("<style type=\"text/css\">"), wxS(""));
    sheet.Replace(wxS("</style>\r\n"), wxS(""));
    sheet.Replace(wxS("</style>"), wxS(""));
    const wxString subFolder = PrepareImagesFolder(outputFolder, wxS("x.css"));
    wxFileName target(outputFolder, StripFileName(name) + wxS(".css"));
    if (!subFolder.empty())
        target.AppendDir(subFolder);
    if (!SaveFile(target.GetFullPath(), sheet, false))
    {
        m_writeFailed = true;
        wxLogError(_("The file \"%s\" could not be written."), target.GetFullPath());
    }
}

// Writes the body in stacking order. Fragments before the layout are numbered first, then the
// entries, then the fragments after it, all from the shared counter s_ZIndex. If the first
// fragments use 0 and 1, the first entry gets 2. Moving one of these steps would change what
// covers what.
void CHtmlGenerator::AppendBody(wxString& html, CZelvanPageItem* item, const wxString& outputFolder)
{
    html << wxS("<body");
    if (!m_pageEvents.IsEmpty())
    {
        // A temporary object carries the page's events, so the page gets its event attributes and
        // files through the same code as any object. Its page item and document are set before the
        // events are added and used; a null item gives a null document.
        CZelvanObject events;
        events.PageItem = item;
        events.Document = item ? item->Page.ParentDocument : nullptr;
        for (const CEventEx& event : m_pageEvents)
            events.Events.Add(event);
        wxString folder = outputFolder;
        if (!folder.empty() && !events.CopyObjectSpecificEventFiles(folder))
        {
            m_writeFailed = true;
            wxLogError(_("A file named by the page's events could not be copied."));
        }
        html << wxS(" ") << events.GetEventsHTML();
    }
    if (!m_htmlInsideBodyTag.empty())
        html << wxS(" ") << m_htmlInsideBodyTag;
    html << wxS(">\r\n");
    if (!m_backgroundSound.empty())
    {
        // The sound is copied into the output folder itself, which matches the bare file name in
        // the tag below.
        if (!outputFolder.empty())
            CopyIntoFolder(m_backgroundSound, outputFolder, wxString());
        html << wxS("<bgsound src=\"") << ToSafeAttribute(StripFileName(m_backgroundSound)) << wxS("\" loop=\"")
             << m_backgroundSoundLoop << wxS("\">\r\n");
    }
    if (!m_htmlAfterBodyTag.empty())
        html << m_htmlAfterBodyTag << wxS("\r\n");
    if (!m_beforeLayoutHtml.empty())
    {
        NumberPlaceholders(m_beforeLayoutHtml);
        html << m_beforeLayoutHtml;
    }
    if (m_centerVertically)
        html << wxS("<div id=\"space\"><br></div>\r\n");
    const bool container = m_centerInBrowser || m_centerVertically || m_fixedContainer;
    // The container encloses only the entries of LayOutEntries. Fragments before and after it stay
    // outside, as they are placed against the window.
    if (container)
        html << wxS("<div id=\"container\">\r\n");
    // The layout is made now, after the numbers of the fragments before it,
    // straight into the page.
    LayOutEntries(html);
    if (container)
        html << wxS("</div>\r\n");
    if (!m_afterLayoutHtml.empty())
    {
        NumberPlaceholders(m_afterLayoutHtml);
        html << m_afterLayoutHtml;
    }
    // m_htmlBeforeBodyEnd is the last text inside the body, and m_htmlEndOfPage follows the
    // closing html tag.
    html << m_htmlBeforeBodyEnd << wxS("</body>\r\n</html>") << m_htmlEndOfPage;
}
