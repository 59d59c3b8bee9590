// The page generation driver: support files, the page-level passes and
// the page file.
#include "html/HtmlGenerator.h"

#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>

#include <memory>
#include <set>
#include <string>

#include "document/ZelvanObject.h"
#include "foundation/HtmlFunctions.h"
#include "foundation/StringFunctions.h"
#include "foundation/UrlFunctions.h"
#include "html/HtmlObject.h"
#include "html/HtmlParser.h"
#include "html/SupportFileStore.h"
#include "objects/containers/WebEmbeddedPage.h"
#include "objects/forms/WebForm.h"
#include "objects/forms/WebRecaptcha.h"
#include "platform/AtomicFileWriter.h"

wxIMPLEMENT_DYNAMIC_CLASS(CHtmlGenerator, wxObject);

namespace
{
// The most characters a page's room keeps between pages.
constexpr size_t PageTextRoomLimit = 1 << 19;

const char* const DriverEffectFiles[] = {
    "jquery-1.7.2.min.js",           "jquery.effects.core.min.js",    "jquery.effects.blind.min.js",
    "jquery.effects.bounce.min.js",  "jquery.effects.clip.min.js",    "jquery.effects.drop.min.js",
    "jquery.effects.explode.min.js", "jquery.effects.fold.min.js",    "jquery.effects.highlight.min.js",
    "jquery.effects.pulsate.min.js", "jquery.effects.scale.min.js",   "jquery.effects.shake.min.js",
    "jquery.effects.slide.min.js",
};

const wxString DriverPngFixBlock = "<!--[if lt IE 7]>\r\n<style type=\"text/css\">\r\n"
                                   "   img { behavior: url(\"pngfix.htc\"); }\r\n</style>\r\n<![endif]-->\r\n";

// Finds where the block that opened at from ends: the index just past it
// in the text, or npos when it is not closed.
class CDriverBlockEnd
{
public:
    virtual ~CDriverBlockEnd() = default;
    virtual size_t Find(const std::wstring& text, size_t from) = 0;
};

// Removes every block that starts with opener, as repeated searches from
// the start of the text would, in one pass: after a removal the text kept
// so far and the rest may join into a new opener, so the kept tail is
// looked at again. An unterminated block stays, with all that follows.
std::wstring DriverRemoveBlocks(const std::wstring& in, const std::wstring& opener, CDriverBlockEnd& end,
                                std::wstring* removed)
{
    std::wstring out;
    out.reserve(in.size());
    const size_t k = opener.size();
    size_t i = 0;
    for (;;)
    {
        size_t start = std::wstring::npos;
        for (size_t t = out.size() >= k - 1 ? out.size() - (k - 1) : 0; t < out.size(); ++t)
        {
            bool match = true;
            for (size_t j = 0; j < k && match; ++j)
            {
                const size_t pos = t + j;
                if (pos < out.size())
                    match = out[pos] == opener[j];
                else
                {
                    const size_t at = i + (pos - out.size());
                    match = at < in.size() && in[at] == opener[j];
                }
            }
            if (match)
            {
                start = t;
                break;
            }
        }
        if (start == std::wstring::npos)
        {
            const size_t found = in.find(opener, i);
            if (found == std::wstring::npos)
            {
                out.append(in, i, std::wstring::npos);
                break;
            }
            out.append(in, i, found - i);
            start = out.size();
            i = found;
        }
        // The opener runs from out[start] on into the rest of the input.
        const size_t openerEnd = i + (k - (out.size() - start));
        const size_t blockEnd = end.Find(in, openerEnd);
        if (blockEnd == std::wstring::npos)
        {
            out.append(in, i, std::wstring::npos);
            break;
        }
        if (removed)
        {
            removed->append(out, start, std::wstring::npos);
            removed->append(in, i, blockEnd - i);
        }
        out.resize(start);
        i = blockEnd;
    }
    return out;
}

// A PHP block ends with the first "?>".
class CDriverPhpEnd : public CDriverBlockEnd
{
public:
    size_t Find(const std::wstring& text, size_t from) override
    {
        const size_t found = text.find(L"?>", from);
        return found == std::wstring::npos ? found : found + 2;
    }
};

// A style element ends with the first "</style>" and line end after it, or
// else with the first "</style>". Where the last search found its end (or
// none) is remembered, so that the searches together read the text once.
class CDriverStyleEnd : public CDriverBlockEnd
{
public:
    size_t Find(const std::wstring& text, size_t from) override
    {
        const size_t withLine = Next(text, from, L"</style>\r\n", m_lineFrom, m_line);
        if (withLine != std::wstring::npos)
            return withLine + 10;
        const size_t bare = Next(text, from, L"</style>", m_bareFrom, m_bare);
        return bare == std::wstring::npos ? bare : bare + 8;
    }

private:
    static size_t Next(const std::wstring& text, size_t from, const wchar_t* what, size_t& searchedFrom,
                       size_t& found)
    {
        if (searchedFrom != std::wstring::npos && from >= searchedFrom
            && (found == std::wstring::npos || found >= from))
            return found;
        searchedFrom = from;
        found = text.find(what, from);
        return found;
    }

    size_t m_lineFrom = std::wstring::npos;
    size_t m_line = std::wstring::npos;
    size_t m_bareFrom = std::wstring::npos;
    size_t m_bare = std::wstring::npos;
};

// The text as UTF-8 with every line end (CR LF, LF or a lone CR) as CR LF,
// in one pass into bytes that are reused from page to page; the count of
// bytes written. The buffer only grows, so that no page clears it again.
size_t DriverPageBytes(const wxString& text, std::string& bytes)
{
    const size_t length = text.length();
    // At most four bytes a character, a line end two for one.
    if (bytes.size() < length * 4 + 16)
        bytes.resize(length * 4 + 16);
    char* out = &bytes[0];
    const wxStringCharType* in = text.wx_str();
    for (size_t i = 0; i < length; ++i)
    {
        // Eight characters of plain ASCII, no line end among them, are
        // copied as a block; anything else goes one character at a time.
        while (length - i >= 8)
        {
            bool plain = true;
            for (size_t k = 0; k < 8; ++k)
            {
                const wxUint32 d = static_cast<wxUint32>(in[i + k]);
                plain &= d < 0x80 && d != '\r' && d != '\n';
            }
            if (!plain)
                break;
            for (size_t k = 0; k < 8; ++k)
                out[k] = static_cast<char>(in[i + k]);
            out += 8;
            i += 8;
        }
        if (i == length)
            break;
        wxUint32 c = static_cast<wxUint32>(in[i]);
        if (c < 0x80)
        {
            if (c == '\r' || c == '\n')
            {
                *out++ = '\r';
                *out++ = '\n';
                if (c == '\r' && i + 1 < length && in[i + 1] == '\n')
                    ++i;
                continue;
            }
            *out++ = static_cast<char>(c);
        }
        else if (c < 0x800)
        {
            *out++ = static_cast<char>(0xC0 | (c >> 6));
            *out++ = static_cast<char>(0x80 | (c & 0x3F));
        }
        else
        {
            if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
                c = 0xFFFD;
            if (c < 0x10000)
                *out++ = static_cast<char>(0xE0 | (c >> 12));
            else
            {
                *out++ = static_cast<char>(0xF0 | (c >> 18));
                *out++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            }
            *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            *out++ = static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return static_cast<size_t>(out - bytes.data());
}
} // namespace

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

CHtmlGenerator::~CHtmlGenerator()
{
    for (CHtmlObject* entry : m_objects)
        delete entry;
    m_objects.clear();
}

bool CHtmlGenerator::SavePageText(const wxString& fileName, const wxString& text, bool bom)
{
    // Inside a batch the page is written while the next one is made; its
    // batch reports it when it cannot be written.
    thread_local std::string bytes;
    const size_t size = DriverPageBytes(text, bytes);
    std::string page;
    page.reserve(size + 3);
    if (bom)
        page.assign("\xEF\xBB\xBF", 3);
    page.append(bytes.data(), size);
    return CAtomicFileWriter::WriteFileLater(fileName, std::move(page));
}

bool CHtmlGenerator::SaveFile(const wxString& fileName, const wxString& text, bool bom)
{
    const wxScopedCharBuffer bytes = text.utf8_str();
    CAtomicFileWriter writer(fileName);
    if (!writer.IsOpen())
        return false;
    if (bom && !writer.Write("\xEF\xBB\xBF", 3))
        return false;
    if (!writer.Write(bytes.data(), bytes.length()))
        return false;
    return writer.Commit();
}

wxString CHtmlGenerator::PrepareImagesFolder(const wxString& folder, const wxString& fileName)
{
    wxString path = folder;
    return CZelvanObject::PrepareImagesFolder(path, fileName);
}

bool CHtmlGenerator::WriteSupportFile(const wxString& name, const wxString& folder, bool asText)
{
    const std::vector<unsigned char>* stored = CSupportFileStore::Get().Find(name);
    const wxString path = wxFileName(folder, name).GetFullPath();
    if (!stored)
    {
        wxLogError(_("The support file \"%s\" is not part of this program; the page refers to it."), name);
        return false;
    }
    bool written;
    if (!asText)
        written = CAtomicFileWriter::WriteFile(path, stored->data(), stored->size());
    else
    {
        // The stored bytes are Latin-1 text; the file is written as UTF-8.
        std::string text;
        text.reserve(stored->size() + 16);
        for (const unsigned char byte : *stored)
        {
            if (byte < 0x80)
                text += static_cast<char>(byte);
            else
            {
                text += static_cast<char>(0xC0 | (byte >> 6));
                text += static_cast<char>(0x80 | (byte & 0x3F));
            }
        }
        written = CAtomicFileWriter::WriteFile(path, text.data(), text.size());
    }
    if (!written)
        wxLogError(_("The file \"%s\" could not be written."), path);
    return written;
}

void CHtmlGenerator::SaveHTML(CZelvanPageItem* item, CZelvanObjectList& objects, const wxString& fileName,
                              int mode)
{
    m_filesMode = mode;
    const wxFileName file(fileName);
    const wxString folder = file.GetPath(wxPATH_GET_VOLUME);
    m_pageName = file.GetName();
    // The processor carries the mail and database settings: in a page that
    // the server does not run as PHP every visitor could read them, and a
    // form posting to it would send its data nowhere. Such a form is left
    // out with its members, as the problem logged for it says.
    CZelvanObjectList kept;
    bool formsLeftOut = false;
    if (!m_removePHP && file.GetExt().Lower() != "php")
    {
        std::set<int> leftOut;
        for (CZelvanObject* object : objects)
        {
            CWebForm* form = wxDynamicCast(object, CWebForm);
            if (!form || !form->EnableFormProcessor)
                continue;
            wxLogError(_("The form \"%s\" on the page \"%s\" uses the form processor, which runs only in a PHP "
                         "page; the form is left out."),
                       form->Name, file.GetFullName());
            leftOut.insert(form->ObjectID);
            leftOut.insert(form->MemberIds.begin(), form->MemberIds.end());
        }
        for (CZelvanObject* object : objects)
            if (!object
                || (!leftOut.count(object->ObjectID)
                    && (object->ContainerID == -1 || !leftOut.count(object->ContainerID))))
                kept.push_back(object);
        formsLeftOut = !leftOut.empty();
        m_writeFailed = m_writeFailed || formsLeftOut;
        m_useFormProcessor = false;
    }
    // A master page's processor forms and CAPTCHA are checked and mailed by
    // their own page only: shown on another page they would send their data
    // nowhere. Such a master page object is left out, as its problem says.
    CZelvanObjectList withoutMasters;
    bool mastersLeftOut = false;
    if (!m_removePHP)
    {
        for (CZelvanObject* object : formsLeftOut ? kept : objects)
        {
            CWebEmbeddedPage* embedded = wxDynamicCast(object, CWebEmbeddedPage);
            if (embedded && embedded->HoldsServerObject())
            {
                wxLogError(_("The master page \"%s\" on the page \"%s\" shows a form that uses the form processor "
                             "or a CAPTCHA, which work only on their own page; the master page is left out."),
                           embedded->Name, file.GetFullName());
                mastersLeftOut = true;
                continue;
            }
            withoutMasters.push_back(object);
        }
        m_writeFailed = m_writeFailed || mastersLeftOut;
    }
    CZelvanObjectList& written = mastersLeftOut ? withoutMasters : formsLeftOut ? kept : objects;
    // A CAPTCHA's check holds its private key: only a page the server runs
    // as PHP keeps it there. Such a page is not written at all.
    if (!m_removePHP && file.GetExt().Lower() != "php")
    {
        for (CZelvanObject* object : objects)
        {
            if (object && object->IsKindOf(wxCLASSINFO(CWebRecaptcha)))
            {
                wxLogError(_("The page \"%s\" has a CAPTCHA; it must be a PHP page."), file.GetFullName());
                m_writeFailed = true;
                return;
            }
        }
    }

    // The check runs where the data arrives: a CAPTCHA whose form sends its
    // data elsewhere (or that sits in no form) protects nothing.
    for (CZelvanObject* object : objects)
    {
        const CWebRecaptcha* captcha = wxDynamicCast(object, CWebRecaptcha);
        if (captcha && !captcha->GuardsItsForm())
            wxLogWarning(_("The CAPTCHA \"%s\" on the page \"%s\" is not in a form whose data is sent to the page; "
                           "it protects nothing."),
                         captcha->Name, file.GetFullName());
    }

    wxString pageFolder;
    if (mode != 1)
    {
        // A support file that cannot be written stops the page: it would
        // not work without it.
        if (m_includePngFix
            && (!WriteSupportFile("trans.gif", folder, false) || !WriteSupportFile("pngfix.htc", folder, false)))
        {
            m_writeFailed = true;
            return;
        }
        if (m_includeSwfObject)
        {
            const wxString subFolder = PrepareImagesFolder(folder, "x.js");
            wxFileName target(folder, wxEmptyString);
            if (!subFolder.empty())
                target.AppendDir(subFolder);
            if (!WriteSupportFile("swfobject.js", target.GetPath(), false))
            {
                m_writeFailed = true;
                return;
            }
        }
        if (m_includeJQuery)
            AddIfUnique(m_resources, "jquery-1.7.2.min.js");
        if (m_includeEffects)
            for (const char* name : DriverEffectFiles)
                AddIfUnique(m_resources, name);
        for (const wxString& name : m_resources)
        {
            const wxString subFolder = PrepareImagesFolder(folder, name);
            wxFileName target(folder, wxEmptyString);
            if (!subFolder.empty())
                target.AppendDir(subFolder);
            if (!CSupportFileStore::Get().Find(name))
            {
                // Named by an object but not carried: the page still links
                // it, and the run says that it is missing.
                wxLogError(_("The support file \"%s\" is not part of this program; the page refers to it."),
                           name);
                m_writeFailed = true;
                continue;
            }
            if (!WriteSupportFile(name, target.GetPath(), true))
            {
                m_writeFailed = true;
                return;
            }
        }
        pageFolder = folder;
    }

    wxString text = GetHTML(item, written, pageFolder);
    if (m_documentType == 2)
        text = ConvertToXML(text);
    if (m_removePHP)
        text = RemovePHP(text);
    if (m_externalStyleSheet)
    {
        text.Replace(DriverPngFixBlock, "PNGFIX_HTML");
        wxString styles;
        text = RemoveStyle(text, styles);
        text.Replace("PNGFIX_HTML", DriverPngFixBlock);
        styles.Replace("<style type=\"text/css\">\r\n", "");
        styles.Replace("<style type=\"text/css\">", "");
        styles.Replace("</style>\r\n", "");
        styles.Replace("</style>", "");
        // Named after the page, also when the page file has no extension
        // (the sheet must not take the page's own name).
        const wxString subFolder = PrepareImagesFolder(folder, "x.css");
        wxFileName sheet(folder, m_pageName + ".css");
        if (!subFolder.empty())
            sheet.AppendDir(subFolder);
        if (!SaveFile(sheet.GetFullPath(), styles, false))
        {
            m_writeFailed = true;
            wxLogError(_("The file \"%s\" could not be written."), sheet.GetFullPath());
        }
    }

    // The old file stays whole unless the new one was written completely.
    // Nothing may come before the processor's PHP: a byte-order mark would
    // be sent ahead of its redirect header.
    if (!SavePageText(fileName, text, m_includeBOM && (!m_useFormProcessor || m_removePHP)))
    {
        m_writeFailed = true;
        wxLogError(_("The page \"%s\" could not be written."), fileName);
    }
    // The room goes back for the next page, unless a page of a rare size
    // made it large.
    if (text.capacity() <= PageTextRoomLimit)
    {
        text.clear();
        PageTextRoom().swap(text);
    }
}

wxString& CHtmlGenerator::PageTextRoom()
{
    thread_local wxString room;
    return room;
}

wxString CHtmlGenerator::RemovePHP(wxString& html)
{
    CDriverPhpEnd end;
    return wxString(DriverRemoveBlocks(html.ToStdWstring(), L"<?php", end, nullptr));
}

wxString CHtmlGenerator::RemoveStyle(wxString& html, wxString& styles)
{
    CDriverStyleEnd end;
    std::wstring removed;
    const std::wstring kept = DriverRemoveBlocks(html.ToStdWstring(), L"<style", end, &removed);
    styles += wxString(removed);
    return wxString(kept);
}

wxString CHtmlGenerator::ConvertToXML(wxString& html)
{
    // The parser takes every "<?" for PHP; a leading XML declaration is
    // kept as it stands and only what follows it is rewritten.
    wxString declaration;
    wxString rest;
    if (html.StartsWith("<?xml") && html.length() > 5 && wxIsspace(html[5]))
    {
        const size_t end = html.find("?>");
        if (end != wxString::npos)
        {
            declaration = html.substr(0, end + 2);
            rest = html.substr(end + 2);
        }
    }
    const wxString& text = declaration.empty() ? html : rest;
    CHtmlParser parser;
    std::unique_ptr<CHtmlParser::CHtmlDocument> document(parser.Parse(text));
    wxString xml = declaration;
    xml.reserve(declaration.length() + text.length() + text.length() / 8);
    document->GetNodes().WriteXML(xml);
    xml.Replace("<php>", "<?php");
    xml.Replace("</php>", "?>");
    return xml;
}
