#include "html/HtmlGenerator.h"

#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>

#include "document/ZelvanObject.h"
#include "foundation/HtmlFunctions.h"
#include "platform/AtomicFileWriter.h"

wxIMPLEMENT_DYNAMIC_CLASS(CHtmlGenerator, wxObject);

int CHtmlGenerator::s_ZIndex = 1;

CHtmlGenerator::CHtmlGenerator()
    : m_filesMode(0)
    , m_backgroundMode(0)
    , m_copyBackgroundImage(true)
    , m_backgroundRepeat(0)
    , m_backgroundHorzAlign(0)
    , m_backgroundVertAlign(0)
    , m_backgroundAttachment(0)
    , m_noImageToolbar(false)
    , m_includeSwfObject(false)
    , m_includeBOM(false)
    , m_removePHP(false)
    , m_externalStyleSheet(false)
    , m_externalGlobalStyleSheet(false)
    , m_externalJavaScript(false)
    , m_documentType(1)
    , m_underlineMode(1)
    , m_gradientStyle(0)
    , m_centerInBrowser(false)
    , m_centerVertically(false)
    , m_fixedContainer(false)
    , m_pageWidth(0)
    , m_pageHeight(0)
    , m_backgroundSoundLoop(0)
    , m_robots(0)
    , m_revisitAfter(0)
    , m_overflowX(0)
    , m_overflowY(0)
    , m_includeMenuScript(false)
    , m_includePlaySound(false)
    , m_includeGoMenuScript(false)
    , m_includePngFix(false)
    , m_includePopupScript(false)
    , m_includeShowObject(false)
    , m_includeMoveObject(false)
    , m_includeSetImage(false)
    , m_includePlayAudio(false)
    , m_includePauseAudio(false)
    , m_includeStopAudio(false)
    , m_includeSetStyle(false)
    , m_includeEffects(false)
    , m_includeJQuery(false)
    , m_includeWebStorage(false)
    , m_useFormProcessor(false)
    , m_uploadFiles(false)
    , m_writeCsv(false)
    , m_useMySql(false)
    , m_csvSeparator(0)
    , m_autoResponder(false)
    , m_keepUploadNames(false)
    , m_redirectDelay(0)
    , m_pView(nullptr)
    , m_writeFailed(false)
{
}

CHtmlGenerator::~CHtmlGenerator() = default;

void CHtmlGenerator::ResetZIndex()
{
    s_ZIndex = 0;
}

int CHtmlGenerator::NextZIndex()
{
    return s_ZIndex++;
}

void CHtmlGenerator::SaveHTML(CZelvanPageItem* item, CZelvanObjectList& objects,
                              const wxString& fileName, int mode)
{
    m_filesMode = mode;
    wxFileName file(fileName);
    m_pageName = file.GetName();

    wxString folder = mode == 1 ? wxString() : file.GetPath();
    wxString text = GetHTML(item, objects, folder);
    if (m_documentType == 2)
        text = ConvertToXML(text);

    // Every line end becomes CR LF.
    wxString output;
    output.reserve(text.length() + text.length() / 16);
    for (size_t i = 0; i < text.length(); ++i)
    {
        const wxUniChar c = text[i];
        if (c == '\r')
        {
            output += "\r\n";
            if (i + 1 < text.length() && text[i + 1] == '\n')
                ++i;
        }
        else if (c == '\n')
            output += "\r\n";
        else
            output += c;
    }

    // The old file stays whole unless the new one was written completely.
    const wxScopedCharBuffer bytes = output.utf8_str();
    if (!CAtomicFileWriter::WriteFile(fileName, bytes.data(), bytes.length()))
    {
        m_writeFailed = true;
        wxLogError(_("The page \"%s\" could not be written."), fileName);
    }
}

wxString CHtmlGenerator::GetHTML(CZelvanPageItem*, CZelvanObjectList& objects, wxString&)
{
    // The page skeleton: custom code in its places, the title, the refresh
    // target and every object's fragment in drawing order; lines end in
    // CR LF.
    wxString html = m_htmlStartOfPage;
    html += "<html>\r\n<head>\r\n";
    html += "<title>" + EscapeText(m_title) + "</title>\r\n";
    if (!m_redirectUrl.empty())
        html += wxString::Format("<meta http-equiv=\"refresh\" content=\"%d;URL='%s'\">\r\n",
                                 m_redirectDelay, ToSafeAttribute(m_redirectUrl));
    if (!m_htmlHead.empty())
        html += m_htmlHead + "\r\n";
    html += "</head>\r\n<body";
    if (!m_htmlInsideBodyTag.empty())
        html += " " + m_htmlInsideBodyTag;
    html += ">\r\n";
    if (!m_htmlAfterBodyTag.empty())
        html += m_htmlAfterBodyTag + "\r\n";
    for (CZelvanObject* object : objects)
    {
        if (!object)
            continue;
        wxString fragment = object->GetHTMLCode(false);
        const wxRect rect = object->Rect;
        fragment.Replace("$LEFT$", wxString::Format("%d", rect.x));
        fragment.Replace("$TOP$", wxString::Format("%d", rect.y));
        fragment.Replace("$WIDTH$", wxString::Format("%d", rect.width));
        fragment.Replace("$HEIGHT$", wxString::Format("%d", rect.height));
        fragment.Replace("$Z_INDEX$", wxString::Format("%d", NextZIndex()));
        html += fragment + "\r\n";
    }
    html += m_htmlBeforeBodyEnd;
    html += "</body>\r\n</html>";
    html += m_htmlEndOfPage;
    return html;
}

wxString CHtmlGenerator::ConvertToXML(wxString& html)
{
    // The XHTML rewrite comes with the HTML parser; until then the text is
    // handed back as it is.
    return html;
}
