// The roll-over in a published page: the positioned div with the link and
// its two stacked pictures, the head's style sheet, the document-ready
// script that swaps or moves the pictures, and the picture files.

#include "objects/images/WebRollOver.h"

#include "objects/images/WebImage.h"

#include <wx/filefn.h>
#include <wx/wfstream.h>

#include "foundation/ColorFunctions.h"
#include "foundation/HtmlFunctions.h"
#include "foundation/PictureHeader.h"
#include "foundation/SafePath.h"
#include "foundation/UrlFunctions.h"
#include "platform/AtomicFileWriter.h"

namespace
{
// The object's name as part of a script variable: letters, digits and "_"
// stay, every other character (also "$") becomes "$", its code in
// hexadecimal and "$", so that different names never give the same
// variable and no name can end the identifier.
wxString WebRollOverScriptName(const wxString& name)
{
    wxString out;
    for (const wxUniChar c : name)
    {
        const wxUint32 code = c.GetValue();
        if ((code >= 'a' && code <= 'z') || (code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9') ||
            code == '_')
            out << c;
        else
            out << wxString::Format("$%X$", code);
    }
    return out;
}

// The pixel size of a local picture file, read from its header; false when
// the file is no picture that can be read.
bool WebRollOverPictureSize(const wxString& file, wxSize& size)
{
    if (file.empty() || IsURL(file) || !wxFileExists(file))
        return false;
    wxFileInputStream stream(file);
    if (!stream.IsOk())
        return false;
    CPictureHeader header;
    if (!header.Read(stream))
        return false;
    size = header.Size;
    return size.x > 0 && size.y > 0;
}

// Copies a local picture into the publish folder of its type; true when
// there is nothing to copy or the copy was written.
bool WebRollOverCopyPicture(wxString& outputFolder, const wxString& picture)
{
    if (picture.empty() || IsURL(picture))
        return true;
    if (CWebImage::IsRefusedPicture(picture))
    {
        wxLogError(DamagedPictureNotPublishedText(picture));
        return false;
    }
    const wxString subFolder = CZelvanObject::PrepareImagesFolder(outputFolder, picture);
    const wxString folder = subFolder.empty() ? outputFolder : SafeJoinPath(outputFolder, subFolder);
    const wxString target = folder.empty() ? wxString() : SafeJoinPath(folder, StripFileName(picture));
    return !target.empty() && CAtomicFileWriter::CopyFile(picture, target);
}

// The picture the mouse brings in: the mouse-over one, or the initial one
// without it.
const wxString& WebRollOverLarge(const CWebRollOver& rollOver)
{
    return rollOver.MouseOverImage.empty() ? rollOver.InitialImage : rollOver.MouseOverImage;
}

wxString WebRollOverNumber(int value)
{
    return wxString::Format("%d", value);
}

// The side a slide moves the mouse-over picture along ("left" or "top"),
// and in offset the pixels that put it out of sight: the object's width or
// height, negative when it comes in from the left or from above.
const char* WebRollOverSlide(int animation, const wxRect& rect, wxString& offset)
{
    const bool across =
        animation == CWebRollOver::AnimationSlideLeft || animation == CWebRollOver::AnimationSlideRight;
    const bool before =
        animation == CWebRollOver::AnimationSlideRight || animation == CWebRollOver::AnimationSlideDown;
    offset = wxString(before ? "-" : "") + WebRollOverNumber(across ? rect.width : rect.height);
    return across ? "left" : "top";
}
} // namespace

wxString CWebRollOver::GetPictureAddress(const wxString& picture)
{
    if (IsURL(picture))
        return picture;
    wxString address;
    const wxString subFolder = GetSafePublishSubFolder(picture);
    if (!subFolder.empty())
        address << subFolder << "/";
    address << URLEncode(StripFileName(picture));
    return address;
}

bool CWebRollOver::CopyObjectSpecificFiles(wxString& outputFolder, bool onlyModified)
{
    if (onlyModified && !AssetsModified)
        return true;
    bool ok = CopyLinkedFile(outputFolder, Link);
    for (const wxString& picture : {InitialImage, MouseOverImage})
        ok = WebRollOverCopyPicture(outputFolder, picture) && ok;
    return ok;
}

wxString CWebRollOver::GetHTMLCode(bool innerOnly)
{
    const wxString W = WebRollOverNumber(Rect.width);
    const wxString H = WebRollOverNumber(Rect.height);
    // A folder-less, empty address without a picture.
    const wxString initial = InitialImage.empty() ? wxString() : GetPictureAddress(InitialImage);
    const wxString mouseOver = MouseOverImage.empty() ? initial : GetPictureAddress(MouseOverImage);
    const wxString href = Link.empty() ? wxString() : GetRealURL(Link);

    wxString html;
    if (!innerOnly)
    {
        html << BeforeTagHTML << "<div id=\"" << ToSafeAttribute(Name)
             << "\" style=\"position:absolute;overflow:hidden;";
        if (!Visible)
            html << "visibility:hidden;";
        if (Opacity != 100)
            html << GetOpacityCSS(Opacity, true);
        html << "left:$LEFT$px;top:$TOP$px;width:" << W << "px;height:" << H << "px;z-index:$Z_INDEX$\"";
        if (!InsideTagHTML.empty())
            html << " " << InsideTagHTML;
        html << ">\r\n";
    }
    // Without a link the anchor stays for the layout and the script, but
    // is no link: no address and no target.
    html << "<a";
    if (!href.empty())
        html << " href=\"" << ToSafeAttribute(href) << "\"";
    if (!href.empty() && !LinkTarget.empty())
        html << " target=\"" << ToSafeAttribute(LinkTarget) << "\"";
    if (!LinkTitle.empty())
        html << " title=\"" << ToSafeAttribute(LinkTitle) << "\"";
    html << ">\r\n";

    // A refused picture gets no tag: the box stays empty where the canvas
    // shows no picture.
    if (!CWebImage::IsRefusedPicture(Animation == AnimationZoom ? InitialImage : WebRollOverLarge(*this)))
    {
        html << "<img class=\"hover\" alt=\"" << ToSafeAttribute(AlternateText) << "\"";
        if (!Title.empty() && LinkTitle.empty())
            html << " title=\"" << ToSafeAttribute(Title) << "\"";
        html << " src=\"" << ToSafeAttribute(Animation == AnimationZoom ? initial : mouseOver) << "\" style=\""
             << "left:0px;top:0px;width:" << W << "px;height:" << H << "px;";
        if (!innerOnly)
            html << CustomStyleHTML;
        html << "\">\r\n";
    }

    if (Animation != AnimationZoom)
    {
        html << "<span>";
        if (!CWebImage::IsRefusedPicture(InitialImage))
        {
            html << "<img alt=\"" << ToSafeAttribute(AlternateText) << "\"";
            if (!Title.empty())
                html << " title=\"" << ToSafeAttribute(Title) << "\"";
            html << " src=\"" << ToSafeAttribute(initial) << "\" style=\"left:0px;top:0px;width:" << W
                 << "px;height:" << H << "px\">";
        }
        html << "</span>";
    }
    html << "\r\n</a>\r\n";
    if (!innerOnly)
        html << "</div>" << AfterTagHTML;
    return html;
}

wxString CWebRollOver::GetHeaderHTML()
{
    const wxString id = "#" + EscapeCssIdentifier(Name);
    wxString css;
    css << "<style type=\"text/css\">\r\n";
    css << id << " a\r\n{\r\n   display: block;\r\n   position: relative;\r\n}\r\n";
    css << id << " a img\r\n{\r\n   position: absolute;\r\n   z-index: 1;\r\n   border-width: 0px;\r\n}\r\n";
    css << id << " span\r\n{\r\n   display: block;\r\n   height: " << Rect.height << "px;\r\n   width: "
        << Rect.width << "px;\r\n   position: absolute;\r\n   z-index: 2;\r\n}\r\n";
    css << "</style>\r\n";
    return css;
}

wxString CWebRollOver::GetEnterScript(const wxString& selector, const wxString& variable)
{
    const wxString d = WebRollOverNumber(AnimationDuration);
    wxString js;
    switch (Animation)
    {
    case AnimationNone:
        js << "      $(\"" << selector << " .hover\").show();\r\n"
           << "      $(this).children(\"span\").hide();\r\n";
        break;
    case AnimationFade:
        js << "      $(this).children(\"span\").stop().fadeTo(" << d << ", 0);\r\n";
        break;
    case AnimationSlideLeft:
    case AnimationSlideRight:
    case AnimationSlideUp:
    case AnimationSlideDown:
    {
        wxString offset;
        const char* side = WebRollOverSlide(Animation, Rect, offset);
        js << "      $(\".hover\", this).css(\"" << side << "\",\"" << offset << "px\");\r\n"
           << "      $(\".hover\", this).css(\"zIndex\",\"3\");\r\n"
           << "      $(" << (Animation == AnimationSlideRight ? "\"img\"" : "\".hover\"")
           << ", this).stop().animate({" << side << ":\"0px\"},{queue:false,duration:" << d << "});\r\n";
        break;
    }
    case AnimationZoom:
    {
        const wxString large = WebRollOverLarge(*this);
        wxSize size(Rect.width, Rect.height);
        WebRollOverPictureSize(large, size);
        js << "      var cx = " << size.x << ";\r\n"
           << "      var cy = " << size.y << ";\r\n"
           << "      var x = $(this).offset().left + $(this).parent().width()/2 - cx/2;\r\n"
           << "      var y = $(this).offset().top + $(this).parent().height()/2 - cy/2;\r\n";
        if (!Link.empty())
            js << "      " << variable << ".closest('a').attr('href', $(this).attr('href'));\r\n"
               << "      " << variable << ".closest('a').attr('target', $(this).attr('target'));\r\n";
        js << "      " << variable << ".attr('title', $(this).find('img').attr('title'));\r\n"
           << "      " << variable << ".attr('src', '"
           << EscapeJavaScriptString(large.empty() ? wxString() : GetPictureAddress(large)) << "').css({\r\n"
           << "       'position' : 'absolute',\r\n"
           << "       'z-index' : 9000,\r\n"
           << "       'left': x,\r\n"
           << "       'top' : y,\r\n"
           << "       'width': cx,\r\n"
           << "       'height': cy,\r\n"
           << "      })\r\n";
        if (AnimationDuration != 0)
            js << "      .stop().show('scale', " << d << ")\r\n";
        else
            js << "      .show()";
        js << "      .one('click', function()\r\n"
           << "      {\r\n"
           << "        " << variable << ".stop().fadeOut();\r\n"
           << "      })\r\n"
           << "      .one('mouseout', function()\r\n"
           << "      {\r\n"
           << "        " << variable;
        if (AnimationDuration != 0)
            js << ".stop().hide('scale', " << d << ");\r\n";
        else
            js << ".hide();\r\n";
        js << "      });\r\n";
        break;
    }
    case AnimationSplit:
        js << "      var width = $(this).outerWidth() / 2;\r\n"
           << "      $(this).find('.left').animate({left: -width},{queue:false,duration:" << d << "});\r\n"
           << "      $(this).find('.right').animate({right: -width},{queue:false,duration:" << d << "});\r\n";
        break;
    default:
        break;
    }
    return js;
}

wxString CWebRollOver::GetLeaveScript(const wxString& selector)
{
    const wxString d = WebRollOverNumber(AnimationDuration);
    wxString js;
    switch (Animation)
    {
    case AnimationNone:
        js << "      $(this).children(\"span\").show();\r\n"
           << "      $(\"" << selector << " .hover\").hide();\r\n";
        break;
    case AnimationFade:
        js << "      $(this).children(\"span\").stop().fadeTo(" << d << ", 1);\r\n";
        break;
    case AnimationSlideLeft:
    case AnimationSlideRight:
    case AnimationSlideUp:
    case AnimationSlideDown:
    {
        wxString offset;
        const char* side = WebRollOverSlide(Animation, Rect, offset);
        js << "      $(\".hover\", this).stop().animate({" << side << ":\"" << offset
           << "px\"},{queue:false,duration:" << d << "});\r\n";
        break;
    }
    case AnimationSplit:
        js << "      $(this).find('.left').animate({left: 0},{queue:false,duration:" << d << "});\r\n"
           << "      $(this).find('.right').animate({right: 0},{queue:false,duration:" << d << "});\r\n";
        break;
    default:
        break;
    }
    return js;
}

wxString CWebRollOver::GetDocumentReadyScript()
{
    // Without the picture the mouse brings in there is nothing to show.
    if (CWebImage::IsRefusedPicture(WebRollOverLarge(*this)))
        return wxString();
    // The id as a selector inside a script string, and the variable of the
    // large picture: no name can end the string or the identifier.
    const wxString selector = EscapeJavaScriptString("#" + EscapeCssIdentifier(Name));
    const wxString variable = "$" + WebRollOverScriptName(Name) + "_Large";
    wxString js;
    if (Animation == AnimationZoom)
    {
        js << "   var " << variable << " = $('<img style=\"border-width:0\"/>').hide().appendTo('body');\r\n";
        if (!Link.empty())
            js << "   " << variable << ".wrap('<a/>');\r\n";
    }
    if (Animation == AnimationNone)
        js << "   $(\"" << selector << " .hover\").hide();\r\n";
    js << "   $(\"" << selector << " a\").hover(function()\r\n"
       << "   {\r\n"
       << GetEnterScript(selector, variable) << "   }, function()\r\n"
       << "   {\r\n"
       << GetLeaveScript(selector) << "   })\r\n";
    return js;
}
