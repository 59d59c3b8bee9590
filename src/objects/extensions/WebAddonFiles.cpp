// The extension object's published files: the descriptor's FILES tree, the
// files chosen in its rows, and the script modules the page loads. Every
// name from the package or its rows stays inside the output folder.
#include "objects/extensions/WebAddon.h"

#include "foundation/HtmlFunctions.h"
#include "foundation/SafePath.h"
#include "foundation/StringFunctions.h"
#include "foundation/UrlFunctions.h"
#include "html/SupportFileStore.h"
#include "platform/AtomicFileWriter.h"

#include <wx/filename.h>
#include <wx/log.h>

namespace
{
// The subfolder of the output folder that a name from the package or a row
// names (several levels allowed), made when missing; empty, and logged,
// when it would leave the output folder.
wxString AddonTargetFolder(const wxString& outputFolder, const wxString& subFolder)
{
    if (subFolder.empty())
        return outputFolder;
    const wxString folder = SafeJoinRelativePath(outputFolder, subFolder);
    if (folder.empty())
    {
        wxLogWarning(_("The folder \"%s\" lies outside the published site; its files are not written."), subFolder);
        return wxString();
    }
    if (!MakeSureDirectoryPathExists(folder))
    {
        wxLogError(_("The folder \"%s\" could not be created."), folder);
        return wxString();
    }
    return folder;
}

// How a processed file is read where it is published, by its name: false
// for a name this program cannot tell, which takes no value. A file is a
// page PHP runs when any of its extensions is one a web server hands to
// PHP (Debian's Apache matches the last one, a handler added by extension
// any of them); else its last extension says what the browser takes it
// for. A file without one, or of plain text or JSON, may be loaded by a
// page as script, and is read as script. A trailing dot or blank, which
// some servers drop, is not part of the name.
bool AddonFileKind(const wxString& name, CWebAddon::SubstitutionContext& context, bool& php)
{
    wxString bare = name;
    while (!bare.empty() && (bare.Last() == '.' || bare.Last() == ' '))
        bare.RemoveLast();
    const wxArrayString parts = wxSplit(bare.Lower(), '.', 0);
    php = false;
    for (size_t i = 1; i < parts.size(); ++i)
    {
        const wxString& part = parts[i];
        const bool numbered = part.length() == 4 && part.StartsWith("php") && part[3] >= '2' && part[3] <= '9';
        if (part == "php" || numbered || part == "phtml" || part == "pht" || part == "phar" || part == "phps")
            php = true;
    }
    if (php)
    {
        context = CWebAddon::SubstitutionContext::Html;
        return true;
    }
    const wxString extension = parts.size() > 1 ? parts.back() : wxString();
    if (extension.empty() || extension == "js" || extension == "mjs" || extension == "cjs" ||
        extension == "json" || extension == "txt")
        context = CWebAddon::SubstitutionContext::Script;
    else if (extension == "css")
        context = CWebAddon::SubstitutionContext::Style;
    else if (extension == "htm" || extension == "html" || extension == "shtml")
        context = CWebAddon::SubstitutionContext::Html;
    else if (extension == "svg" || extension == "xhtml" || extension == "xht" || extension == "xml")
        context = CWebAddon::SubstitutionContext::Xml;
    else
        return false;
    return true;
}

int AddonFileNameDollars(const wxString& name)
{
    return static_cast<int>(name.Freq('$'));
}
} // namespace

bool CWebAddon::CopyChosenFile(const wxString& source, const wxString& folder)
{
    wxString path = source;
    path.Replace("\\", "/");
    // Nothing chosen, or a file on the web that the page shows from there.
    if (path.empty() || IsURL(path))
        return true;
    const wxString target = SafeJoinPath(folder, path.AfterLast('/'));
    if (target.empty())
    {
        wxLogWarning(_("The file \"%s\" cannot be published under its name."), path);
        return false;
    }
    // A relative name would be read against the working folder.
    if (!wxFileName(path).IsAbsolute())
    {
        wxLogError(_("The file \"%s\" is not named by its full path; it is not published."), path);
        return false;
    }
    if (!wxFileName::FileExists(path))
    {
        wxLogError(_("The file \"%s\" is missing."), path);
        return false;
    }
    wxLogNull quiet;
    return CAtomicFileWriter::CopyFile(path, target);
}

bool CWebAddon::WriteAddonFile(const CXmlElement* file, bool named, const wxString& name, std::string& bytes,
                               const wxString& folder)
{
    // A name that starts with a dot is a server's settings file
    // (".htaccess", ".user.ini") or one it hides.
    const wxString target = name.StartsWith(".") ? wxString() : SafeJoinPath(folder, name);
    if (target.empty())
    {
        wxLogWarning(_("The file \"%s\" of the extension \"%s\" is not a plain name; it is left out."), name, m_text);
        return false;
    }
    if (file->GetAttribute("process_file") == "1")
    {
        // Read as the kind the package's own name makes it. A name that a
        // value made, or a kind this program cannot tell, takes no value:
        // such a file that holds one is left out, so that no page loads it.
        bool utf8 = true;
        wxString text = TextFromBytes(bytes, &utf8);
        SubstitutionContext context = SubstitutionContext::None;
        bool php = false;
        if (named || !AddonFileKind(name, context, php))
            context = SubstitutionContext::None;
        if (context == SubstitutionContext::None && HoldsToken(text))
        {
            wxLogWarning(_("The file \"%s\" of the extension \"%s\" is of a kind whose values cannot be written "
                           "safely; it is left out."),
                         name, m_text);
            return false;
        }
        if (!SubstituteProperties(text, false, true, context, php))
            return false;
        bytes = BytesFromText(text, utf8);
    }
    if (!CAtomicFileWriter::WriteFile(target, bytes.data(), bytes.size()))
    {
        wxLogError(_("The file \"%s\" could not be written."), target);
        return false;
    }
    return true;
}

bool CWebAddon::ProcessFiles(CXmlElement* element, const wxString& folder)
{
    return ProcessFilesAt(element, folder, 0);
}

bool CWebAddon::ProcessFilesAt(CXmlElement* element, const wxString& folder, int depth)
{
    if (depth > MaxFolderDepth)
    {
        wxLogWarning(_("The files of the extension \"%s\" are nested too deeply; the deeper ones are left out."),
                     m_text);
        return false;
    }
    bool ok = true;
    for (size_t i = 0; i < element->GetChildCount(); ++i)
    {
        CXmlElement* child = element->GetChild(i);
        if (child->m_name.IsSameAs("FOLDER", false))
        {
            const wxString name = child->GetAttribute("name");
            const wxString sub = SafeJoinPath(folder, name);
            if (sub.empty())
            {
                wxLogWarning(_("The folder \"%s\" of the extension \"%s\" is not a plain name; it is left out."),
                             name, m_text);
                ok = false;
                continue;
            }
            if (!MakeSureDirectoryPathExists(sub))
            {
                wxLogError(_("The folder \"%s\" could not be created."), sub);
                ok = false;
                continue;
            }
            ok = ProcessFilesAt(child, sub, depth + 1) && ok;
        }
        else if (child->m_name.IsSameAs("FILE", false))
        {
            const wxString packageName = child->GetAttribute("filename");
            wxString name = packageName;
            const int dollars = AddonFileNameDollars(name);
            const bool named = ((name.StartsWith("$") && name.EndsWith("$") && name.length() > 1) || dollars == 2) &&
                               HoldsToken(name);
            if (named)
                ReplaceVariables(name);
            std::string bytes;
            if (DecodeSectionBytes(CXmlElement::UnescapeXML(child->m_text), bytes))
                ok = WriteAddonFile(child, named, name, bytes, folder) && ok;
            ok = ProcessFilesAt(child, folder, depth + 1) && ok;
        }
        else
        {
            ok = ProcessFilesAt(child, folder, depth + 1) && ok;
        }
    }
    return ok;
}

bool CWebAddon::CopyObjectSpecificFiles(wxString& outputFolder, bool onlyModified)
{
    if ((onlyModified && !AssetsModified) || outputFolder.empty())
        return true;
    bool ok = true;
    if (CXmlElement* files = FindChild(&m_descriptor.m_root, "FILES"))
        ok = ProcessFiles(files, outputFolder) && ok;

    ForEachProperty(m_descriptor, [&](CXmlElement* property) {
        const int type = LeadingInteger(property->GetAttribute("type"));
        const wxString value = GetCurrentValue(property);
        if (type == 3)
        {
            wxString stored;
            const wxString fallback = property->GetAttribute("value");
            if (!LookupVariable(property->GetAttribute("variable"), stored) && value.empty() && !fallback.empty())
                wxLogWarning(_("The extension \"%s\" names the file \"%s\" by default, which it does not carry; "
                               "the file is not published."),
                             m_text, fallback);
            wxString file = value;
            file.Replace("\\", "/");
            if (file.empty() || IsURL(file))
                return;
            wxString folder;
            if (property->GetAttribute("publishtoimages") != "1")
                folder = AddonTargetFolder(outputFolder, property->GetAttribute("publishtofolder"));
            else
                folder = AddonTargetFolder(outputFolder, PrepareImagesFolder(outputFolder, file));
            ok = !folder.empty() && CopyChosenFile(file, folder) && ok;
        }
        else if (type == 6)
        {
            CXmlDocument list;
            list.Parse(value);
            for (size_t i = 0; i < list.m_root.GetChildCount(); ++i)
            {
                CXmlElement* image = list.m_root.GetChild(i);
                if (!image->m_name.IsSameAs("IMAGE", false))
                    continue;
                const CXmlElement* name = FindChild(image, "FILENAME");
                wxString file = name ? CXmlElement::UnescapeXML(name->m_text) : wxString();
                file.Replace("\\", "/");
                if (file.empty() || IsURL(file))
                    continue;
                const wxString folder = AddonTargetFolder(outputFolder, PrepareImagesFolder(outputFolder, file));
                ok = !folder.empty() && CopyChosenFile(file, folder) && ok;
            }
        }
        else if (type == 9)
        {
            wxArrayString columns;
            wxArrayString folders;
            for (size_t i = 0; i < property->GetChildCount(); ++i)
            {
                const CXmlElement* column = property->GetChild(i);
                if (LeadingInteger(column->GetAttribute("type")) != 3)
                    continue;
                columns.Add(column->GetAttribute("elementname"));
                folders.Add(column->GetAttribute("publishtoimages") != "1" ? column->GetAttribute("publishtofolder")
                                                                           : wxString("$SUB$"));
            }
            if (columns.empty())
                return;
            CXmlDocument set;
            set.Parse(value);
            for (size_t r = 0; r < set.m_root.GetChildCount(); ++r)
            {
                CXmlElement* row = set.m_root.GetChild(r);
                if (!row->m_name.IsSameAs("ITEM", false))
                    continue;
                for (size_t c = 0; c < columns.size(); ++c)
                {
                    const CXmlElement* cell = FindChild(row, columns[c]);
                    wxString file = cell ? CXmlElement::UnescapeXML(cell->m_text) : wxString();
                    file.Replace("\\", "/");
                    if (file.empty() || IsURL(file))
                        continue;
                    const wxString sub = folders[c] == "$SUB$" ? GetSafePublishSubFolder(file) : folders[c];
                    const wxString folder = AddonTargetFolder(outputFolder, sub);
                    ok = !folder.empty() && CopyChosenFile(file, folder) && ok;
                }
            }
        }
    });
    return ok;
}

void CWebAddon::IncludeResource(wxArrayString& resources)
{
    const CXmlElement* modules = FindChild(&m_descriptor.m_root, "JQUERY");
    if (!modules)
        return;
    for (size_t i = 0; i < modules->GetChildCount(); ++i)
    {
        const CXmlElement* module = modules->GetChild(i);
        if (!module->m_name.IsSameAs("MODULE", false))
            continue;
        wxString name = CXmlElement::UnescapeXML(module->m_text);
        name.Trim(true).Trim(false);
        if (name == "jquery-1.4.2.min.js")
            name = "jquery-1.7.2.min.js";
        // Only a script the program carries: the page would load nothing.
        if (!CSupportFileStore::Get().Find(name))
        {
            wxLogWarning(_("The extension \"%s\" asks for the script \"%s\", which this program does not carry."),
                         m_text, name);
            continue;
        }
        AddIfUnique(resources, name);
    }
}
