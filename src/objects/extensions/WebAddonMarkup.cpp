// The extension object's markup: descriptor sections with the property
// values substituted, and the template language that turns image lists and
// data sets into markup.
#include "objects/extensions/WebAddon.h"

#include "document/ZelvanImage.h"
#include "document/ZelvanPageItem.h"
#include "objects/extensions/WebAddonRows.h"
#include "foundation/ColorFunctions.h"
#include "foundation/HtmlFunctions.h"
#include "foundation/PictureHeader.h"
#include "foundation/SafePath.h"
#include "foundation/StringFunctions.h"
#include "foundation/UrlFunctions.h"

#include <wx/base64.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/wfstream.h>

#include <algorithm>

namespace
{
// Turns the descriptor's sections into a page's markup and scripts: a section is found by name,
// decoded, and its property tokens are replaced in a single walk. Image lists and data sets go a
// longer way: their stored rows are parsed, file and link fields rewritten for publishing, and a
// small XSLT-like template is run over the rows. The result keeps literal text and values apart
// until it is written. PropertyValues feeds both ways and comes back to itself through list
// properties, so member counters bound the recursion. A template run also keeps its depth, steps,
// flags and values in members, which RunTemplate sets before the walk starts.
const wxString AddonSubFolderMark = wxS("$SUB$");

// The number that decides how a value is treated, for a property and for a data set column alike:
// 1 is formed as a colour, 3 is a file, 5 a point size, 6 an image list, 7 an option, 8 a link and
// 9 a data set. PropertyValues leaves the value of other numbers as it stands.
int AddonType(const CXmlElement* element)
{
    return LeadingInteger(element->GetAttribute("type"));
}

// The published path of a file row's value; a web address stays as it is.
wxString AddonFileRule(const CXmlElement* property, const wxString& value)
{
    wxString path = value;
    // Turned first, so that AfterLast('/') below also finds the name at the end of a path written
    // with backslashes.
    path.Replace("\\", "/");
    if (IsURL(path))
        return path;
    const wxString name = path.AfterLast('/');
    if (property->GetAttribute("publishtoimages") != "1")
    {
        // CopyObjectSpecificFiles reads the same attribute to decide where the file is copied, so
        // the two must change together. With the folder "img", "C:\pics\a.png" becomes
        // "./img/a.png"; with no folder it becomes "a.png".
        const wxString folder = property->GetAttribute("publishtofolder");
        return folder.empty() ? name : "./" + folder + "/" + name;
    }
    const wxString sub = CZelvanObject::GetSafePublishSubFolder(name);
    return sub.empty() ? name : "./" + sub + "/" + name;
}

// The pixel size of a picture (a web address fetched first), read from its
// header without decoding it.
bool AddonPictureSize(const wxString& file, wxSize& size)
{
    // A relative name would be read against the working folder.
    if (file.empty() || (!IsURL(file) && !wxFileName(file).IsAbsolute()))
        return false;
    const wxString local = FileNameMakeLocal(file);
    if (!wxFileName::FileExists(local))
        return false;
    // Holds back log messages until the function returns. A picture that cannot be read only gives
    // false and leaves size untouched, and the caller then keeps the width and height stored in
    // the row.
    wxLogNull quiet;
    wxFFileInputStream stream(local);
    CPictureHeader header;
    if (!stream.IsOk() || !header.Read(stream))
        return false;
    size = header.Size;
    return true;
}

// The text of the first child element of that name (ignoring case),
// entities decoded; empty when there is none.
wxString AddonField(const CXmlElement* row, const wxString& name)
{
    const CXmlElement* child = CWebAddon::FindChild(row, name);
    return child ? CXmlElement::UnescapeXML(child->m_text) : wxString();
}

void AddonSetField(CXmlDocument& data, CXmlElement* row, const wxString& name, const wxString& text)
{
    data.SetChildElementData(row, name, text);
}

// The position placeholders of the template's own text.
void AddonFillPosition(wxString& text, const wxRect& rect)
{
    // Each placeholder is replaced wherever it occurs, by a whole number without a unit: with
    // rect.x at 40, "left:$LEFT$px" becomes "left:40px".
    text.Replace("$LEFT$", wxString::Format("%d", rect.x));
    text.Replace("$TOP$", wxString::Format("%d", rect.y));
    text.Replace("$WIDTH$", wxString::Format("%d", rect.width));
    text.Replace("$HEIGHT$", wxString::Format("%d", rect.height));
}

// Whether a run of text holds only white space.
bool AddonBlankRun(const wxString& text)
{
    // An empty run counts as blank. A no-break space does not, so a template can use one to keep a
    // visible gap.
    for (const wxUniChar c : text)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r')
            return false;
    return true;
}
} // namespace

// Looks at direct children only, and the first match wins. The parent must not be null; the result
// is null when nothing matches, and it can be changed even though the parent is const.
CXmlElement* CWebAddon::FindChild(const CXmlElement* parent, const wxString& name)
{
    for (size_t i = 0; i < parent->GetChildCount(); ++i)
    {
        CXmlElement* child = parent->GetChild(i);
        if (child->m_name.IsSameAs(name, false))
            return child;
    }
    return nullptr;
}

// --- Sections ------------------------------------------------------------------

wxString CWebAddon::TextFromBytes(const std::string& bytes, bool* utf8)
{
    wxString text = wxString::FromUTF8(bytes.data(), bytes.size());
    // FromUTF8 gives an empty string for bytes that are not valid UTF-8, so empty text from bytes
    // that are not empty means another encoding. Each byte then becomes the character of the same
    // number: a lone 0xE9 becomes U+00E9. No bytes at all count as UTF-8.
    const bool isUtf8 = !text.empty() || bytes.empty();
    if (!isUtf8)
    {
        text.clear();
        text.reserve(bytes.size());
        for (const char c : bytes)
            text += wxUniChar(static_cast<wxUint32>(static_cast<unsigned char>(c)));
    }
    // WriteAddonFile hands this answer back to BytesFromText, so that a processed file is written
    // in the encoding it was read in.
    if (utf8)
        *utf8 = isUtf8;
    return text;
}

std::string CWebAddon::BytesFromText(const wxString& text, bool utf8)
{
    if (utf8)
    {
        const wxScopedCharBuffer buffer = text.utf8_str();
        return std::string(buffer.data(), buffer.length());
    }
    std::string bytes;
    bytes.reserve(text.length());
    // A substituted value can bring in characters that one byte cannot hold: U+00E9 is written as
    // the byte 0xE9, but U+20AC becomes a question mark.
    for (const wxUniChar c : text)
        bytes += c.GetValue() <= 0xFF ? static_cast<char>(c.GetValue()) : '?';
    return bytes;
}

// False means that the text is not base64 or holds nothing, and bytes is then left as it was.
// DecodeSection takes that as the sign to read the text as plain.
bool CWebAddon::DecodeSectionBytes(const wxString& text, std::string& bytes)
{
    wxString trimmed = text;
    trimmed.Trim(true).Trim(false);
    const wxString cleaned = FixBase64Data(trimmed);
    if (cleaned.empty() || !cleaned.IsAscii())
        return false;
    const wxScopedCharBuffer ascii = cleaned.ToAscii();
    // Strict decoding gives an empty buffer as soon as a character does not belong to base64,
    // which is how plain text is told from an encoded section.
    const wxMemoryBuffer decoded = wxBase64Decode(ascii.data(), ascii.length(), wxBase64DecodeMode_Strict);
    if (decoded.GetDataLen() == 0)
        return false;
    bytes.assign(static_cast<const char*>(decoded.GetData()), decoded.GetDataLen());
    return true;
}

wxString CWebAddon::DecodeSection(const wxString& text, bool unescape)
{
    // Only the base64 attempt uses this unescaped copy. The plain path below starts again from the
    // raw text, because it has to look at the characters before any entity is decoded.
    const wxString decoded = unescape ? CXmlElement::UnescapeXML(text) : text;
    std::string bytes;
    if (DecodeSectionBytes(decoded, bytes))
        return TextFromBytes(bytes);
    // Plain text: the descriptor's characters are its bytes; a package
    // written in UTF-8 is read as such.
    wxString plain = text;
    // UTF-8 bytes that were read as one character each are put together again: U+00C3 followed by
    // U+00A9 becomes the single U+00E9. One character above 0xFF shows that the text was already
    // read properly, and it is then kept. This must come before the entities are decoded, since an
    // entity could bring in such a character and stop the repair.
    if (plain.IsAscii() == false)
    {
        std::string raw;
        bool bytesOnly = true;
        for (const wxUniChar c : plain)
        {
            if (c.GetValue() > 0xFF)
            {
                bytesOnly = false;
                break;
            }
            raw += static_cast<char>(c.GetValue());
        }
        if (bytesOnly)
            plain = TextFromBytes(raw);
    }
    if (unescape)
        plain = CXmlElement::UnescapeXML(plain);
    plain.Trim(true).Trim(false);
    return plain;
}

wxString CWebAddon::GetSection(const wxString& name)
{
    // A missing section and an empty one both give empty text; a caller that has to tell them
    // apart, as GetHTMLCode does, looks for the child itself.
    const CXmlElement* section = FindChild(&m_descriptor.m_root, name);
    return section ? DecodeSection(section->m_text, true) : wxString();
}

wxString CWebAddon::GetCurrentValue(const CXmlElement* property) const
{
    wxString value;
    // A true answer settles it, even when the value it gave is empty; the package's default is
    // worked out only when there is no answer.
    if (LookupVariable(property->GetAttribute("variable"), value))
        return value;
    return GetPackageDefault(property);
}

wxString CWebAddon::GetPackageFile(const wxString& name) const
{
    wxString path = name;
    path.Replace("\\", "/");
    if (path.empty() || IsURL(path))
        return path;
    // Only a relative name below the folder the package is installed in,
    // naming a file that is there; never a name read against the folder the
    // program happens to run in.
    const wxString folder = m_packagePath.empty() ? wxString() : wxFileName(m_packagePath).GetPath();
    if (folder.empty() || wxFileName(path).IsAbsolute())
        return wxString();
    // With the package in "C:/ext", the name "img/a.png" gives "C:/ext/img/a.png" if that file
    // exists. A name that would leave the folder, or a file that is not there, gives empty text.
    const wxString file = SafeJoinRelativePath(folder, path);
    if (file.empty() || !wxFileName::FileExists(file))
        return wxString();
    return file;
}

wxString CWebAddon::GetPackageDefault(const CXmlElement* property) const
{
    const wxString value = property->GetAttribute("value");
    const int type = AddonType(property);
    // A default names its file relative to the package, while copying and measuring need the full
    // path, so it is resolved here, before any caller sees it.
    if (type == 3)
        return GetPackageFile(value);
    if ((type != 6 && type != 9) || value.empty())
        return value;
    // The file cells of an image list or data set.
    wxArrayString columns;
    if (type == 6)
        columns.Add("FILENAME");
    else
    {
        for (size_t i = 0; i < property->GetChildCount(); ++i)
        {
            const CXmlElement* column = property->GetChild(i);
            if (AddonType(column) == 3)
                columns.Add(column->GetAttribute("elementname"));
        }
    }
    if (columns.empty())
        return value;
    CXmlDocument list;
    list.Parse(value);
    bool changed = false;
    for (size_t r = 0; r < list.m_root.GetChildCount(); ++r)
    {
        CXmlElement* row = list.m_root.GetChild(r);
        for (const wxString& column : columns)
        {
            const CXmlElement* cell = FindChild(row, column);
            // A column the row does not have stays missing; no empty cell is made for it.
            if (!cell)
                continue;
            const wxString file = CXmlElement::UnescapeXML(cell->m_text);
            const wxString carried = GetPackageFile(file);
            // The comparison is made on the unescaped name, so a cell is rewritten only when its
            // path really changes. A relative name whose file is not found turns into an empty
            // cell.
            if (carried == file)
                continue;
            list.SetChildElementData(row, column, carried);
            changed = true;
        }
    }
    // A list in which no cell changed is returned exactly as the package wrote it, without a round
    // through the XML writer.
    return changed ? list.Generate() : value;
}

// --- Substitution ------------------------------------------------------------------

bool CWebAddon::OnServerPage() const
{
    // An object without a page counts as standing on a plain page.
    return PageItem && IsServerScriptExtension(PageItem->Page.FileExtension);
}

// Works out values only for tokens that occur in the text, so a list's template is not run for a
// text that does not name it. The values are returned unescaped, because the place where each one
// lands decides how it is written. When broken comes back true, callers drop the whole text.
std::vector<CWebAddon::Replacement> CWebAddon::PropertyValues(const wxString& text, bool markupBuild, bool publish,
                                                             bool phpPage, bool& broken)
{
    broken = false;
    // The count starts again only at the outermost call, so it covers every list expanded beneath
    // that call. The depth limit alone would not be enough: if each list named two others, the
    // levels would hold 2, 4, 8 and so on.
    if (m_listNesting == 0)
        m_listExpansions = 0;
    std::vector<Replacement> replacements;
    ForEachProperty(m_descriptor, [&](CXmlElement* property) {
        const wxString token = property->GetAttribute("variable");
        if (token.empty() || !text.Contains(token))
            return;
        // A token named twice takes the first property's value.
        for (const Replacement& taken : replacements)
            if (taken.token == token)
                return;
        const int type = AddonType(property);
        wxString value = GetCurrentValue(property);
        std::shared_ptr<const MadeMarkup> made;
        switch (type)
        {
        case 1:
            value = AddonColourForm(property, value);
            break;
        case 3:
            // Only markup built without publishing keeps the stored path. Published markup, the
            // page head, scripts and processed files get the path relative to the page.
            if (!markupBuild || publish)
                value = AddonFileRule(property, value);
            break;
        case 5:
            // Only body markup gets pixels; a head section, a script or a processed file receives
            // the number as stored. Links in case 8 are resolved under the same condition.
            if (markupBuild)
                value = PointToPixel(LeadingInteger(value));
            break;
        case 6:
        case 9:
            // A list whose value names its own token (or one that leads back
            // to it) is expanded only a few levels deep.
            if (m_listNesting >= MaxListNesting || ++m_listExpansions > MaxListExpansions)
                value.clear();
            else
            {
                // Raised around both calls, since either can lead back here: the first through
                // SubstituteProperties, the second through RunTemplate. Nothing may return between
                // this line and the one that lowers it, or later lists would find the limit
                // already used up.
                ++m_listNesting;
                // Tokens inside the stored rows are filled before the rows are parsed. They are
                // filled raw because escaping comes later, when the template's output is written.
                ReplaceVariables(value, SubstitutionContext::Raw, phpPage);
                value = type == 6 ? GetGalleryCode(property, value, publish, &made)
                                  : GetDataSetCode(m_descriptor, property, value, publish, &made);
                --m_listNesting;
            }
            break;
        case 7:
            value = AddonOptionValue(property->GetAttribute("options"), value);
            break;
        case 8:
            if (markupBuild && !value.empty())
                value = GetURLFromSmartLink(value);
            break;
        default:
            break;
        }
        if (value.length() > MaxTextLength)
            broken = true;
        // Image lists and data sets are markup their templates made.
        replacements.push_back({token, value, type == 6 || type == 9, made});
    });
    return replacements;
}

bool CWebAddon::HoldsToken(const wxString& text)
{
    bool holds = false;
    ForEachProperty(m_descriptor, [&](CXmlElement* property) {
        const wxString token = property->GetAttribute("variable");
        // An empty token is passed over because every text contains the empty string. Only
        // property tokens count here, not "$ID$" or the position placeholders.
        holds = holds || (!token.empty() && text.Contains(token));
    });
    return holds;
}

// Fills all tokens in one walk, so that a value is not searched for further tokens: if the value
// of "$ONE$" is the text "$TWO$", that text stays. Replacing the tokens one after another would
// put the second value in its place.
bool CWebAddon::SubstituteProperties(wxString& text, bool markupBuild, bool publish, SubstitutionContext context,
                                     bool phpPage, const std::vector<Replacement>& placeholders)
{
    // Every value first, then one walk over the text with all of them.
    bool broken = false;
    std::vector<Replacement> replacements = PropertyValues(text, markupBuild, publish, phpPage, broken);
    // A property of the placeholder's name keeps its own value.
    for (const Replacement& placeholder : placeholders)
        if (std::none_of(replacements.begin(), replacements.end(),
                         [&](const Replacement& taken) { return taken.token == placeholder.token; }))
            replacements.push_back(placeholder);
    bool refused = false;
    // An overlong value stops the work before the walk begins. The walk itself can fail for length
    // or because a value stands where it cannot be written, and refused tells the two apart for
    // the message.
    if (!broken && !ReplaceAllInPlace(text, replacements, context, MaxTextLength, phpPage, &refused))
        broken = true;
    if (broken)
    {
        if (refused)
            wxLogWarning(_("The extension \"%s\" puts a value where it cannot be written safely; it is left out."),
                         m_text);
        else
            wxLogWarning(_("The extension \"%s\" makes a text that is too long; it is left out."), m_text);
        // Several callers ignore the result, so the text is emptied here; they then put nothing on
        // the page instead of a half-filled section.
        text.clear();
    }
    return !broken;
}

void CWebAddon::ReplaceVariables(wxString& text, SubstitutionContext context, bool phpPage)
{
    // The walk goes by index and changes nothing in the descriptor, so it
    // needs no private copy of it.
    SubstituteProperties(text, false, true, context, phpPage);
}

void CWebAddon::FillSection(wxString& text, bool markupBuild, bool position, SubstitutionContext context)
{
    // The position is the template's own text, filled in before any value
    // is in it; the object's name is a value of the one walk.
    if (position)
        AddonFillPosition(text, Rect);
    // The name goes in as a placeholder, not by a plain replace, so that it is escaped for the
    // context like any other value. File rows take their published paths here, since publish is
    // passed as true.
    SubstituteProperties(text, markupBuild, true, context, OnServerPage(), {Replacement("$ID$", Name)});
}

void CWebAddon::FillPlaceholders(wxString& text, bool position, SubstitutionContext context)
{
    // Twice the text's own length is allowed, so that a text already above the maximum is not
    // refused for its size alone: with a maximum of 1000 and a text of 1500, the limit is 3000.
    const size_t limit = std::max(MaxTextLength, text.length() * 2);
    if (position)
        AddonFillPosition(text, Rect);
    bool refused = false;
    if (!ReplaceInPlace(text, "$ID$", Name, context, false, limit, OnServerPage(), &refused))
    {
        if (refused)
            wxLogWarning(_("The extension \"%s\" puts a value where it cannot be written safely; it is left out."),
                         m_text);
        text.clear();
    }
}

void CWebAddon::UpdateHtml(bool publish)
{
    const CXmlElement* body = FindChild(&m_descriptor.m_root, "HTML_BODY");
    if (!body)
        return;
    const CXmlElement* section = body;
    if (!publish)
    {
        const CXmlElement* render = FindChild(&m_descriptor.m_root, "HTML_RENDER");
        // A render section made only of white space does not count, and the body is shown instead.
        // It is not looked at when publishing.
        if (render && !CXmlElement::UnescapeXML(render->m_text).Strip(wxString::both).empty())
            section = render;
    }
    m_html = DecodeSection(section->m_text, true);
    // With publish false the file rows keep their stored paths, so m_html then holds markup for
    // display and not for the published page.
    SubstituteProperties(m_html, true, publish, SubstitutionContext::Html, OnServerPage());
}

wxString CWebAddon::GetHTMLCode(bool)
{
    const CXmlElement* body = FindChild(&m_descriptor.m_root, "HTML_BODY");
    // The body is built afresh from the descriptor because m_html may come from a build that did
    // not publish. Only when there is no body section is m_html used; UpdateHtml has already put
    // the property values into it, so just the placeholders are filled.
    wxString html = body ? DecodeSection(body->m_text, true) : m_html;
    if (body)
        FillSection(html, true, UseDIV(), SubstitutionContext::Html);
    else
        FillPlaceholders(html, UseDIV(), SubstitutionContext::Html);
    return html;
}

wxString CWebAddon::GetHeaderHTML()
{
    wxString text = GetSection("HTML_HEAD");
    // Built as non-body text, so point sizes and links go in as they are stored.
    FillSection(text, false, true, SubstitutionContext::Html);
    return text;
}

wxString CWebAddon::GetDocumentReadyScript()
{
    wxString text = GetSection("SCRIPT_DOCREADY");
    // The script context makes values be escaped for script and not for markup.
    FillSection(text, false, true, SubstitutionContext::Script);
    return text;
}

wxString CWebAddon::GetStartofPageHTML()
{
    wxString text = GetSection("HTML_TAIL");
    // Only property tokens are filled here; "$ID$" and the position placeholders stay in the text
    // as they are.
    ReplaceVariables(text, SubstitutionContext::Html, OnServerPage());
    return text;
}

// --- Image lists and data sets ---------------------------------------------------------

wxString CWebAddon::RunTemplate(const wxString& templateText, CXmlDocument& data,
                                std::shared_ptr<const MadeMarkup>* made)
{
    // The template is read once, as it stands; the object's values, like
    // the rows' values, are kept apart in the markup it makes and escaped
    // where they land. No text a value made is read as template.
    bool tooLong = false;
    std::vector<Replacement> values = PropertyValues(templateText, false, true, OnServerPage(), tooLong);
    if (tooLong)
    {
        wxLogWarning(_("The extension \"%s\" makes a text that is too long; it is left out."), m_text);
        return wxString();
    }
    // The longer of two tokens that start at one place is read.
    std::stable_sort(values.begin(), values.end(), [](const Replacement& a, const Replacement& b) {
        // AddTemplateText takes the first token that fits, so for the text "$AB" the token "$AB"
        // has to be tried before "$A". Tokens of equal length keep the descriptor's order.
        return a.token.length() > b.token.length();
    });
    CXmlDocument templateDoc;
    if (!ReadTemplate(templateText, templateDoc))
        return wxString();
    MadeMarkup output;
    // Reset only now, because PropertyValues above may have run other templates from start to end
    // through these same members.
    m_templateDepth = 0;
    m_templateSteps = 0;
    m_templateBroken = false;
    m_templateRefused = false;
    const std::vector<Replacement>* outer = m_templateValues;
    m_templateValues = &values;
    // The template's root element is not written itself, only what is inside it. No row is current
    // until a loop starts one.
    ProcessTemplate(templateDoc, &templateDoc.m_root, output, data, nullptr);
    // values lives only as long as this call, so the member must stop pointing at it before any
    // return below.
    m_templateValues = outer;
    wxString written;
    if (!m_templateBroken && !WriteMadeMarkup(output, written, SubstitutionContext::Html, MaxTextLength,
                                              OnServerPage(), &m_templateRefused))
        m_templateBroken = true;
    if (m_templateRefused)
        wxLogWarning(_("The extension \"%s\" puts a value where it cannot be written safely; it is left out."),
                     m_text);
    else if (m_templateBroken)
        wxLogWarning(_("The template of the extension \"%s\" makes too much markup; it is left out."), m_text);
    const bool broken = m_templateBroken;
    m_templateBroken = false;
    m_templateRefused = false;
    if (broken)
        return wxString();
    // Set only on success, and after the text is written, because the move empties output.
    if (made)
        *made = std::make_shared<const MadeMarkup>(std::move(output));
    return written;
}

wxString CWebAddon::GetGalleryCode(CXmlElement* property, const wxString& value, bool,
                                   std::shared_ptr<const MadeMarkup>* made)
{
    const wxString templateText = DecodeSection(property->GetAttribute("gallerytemplate"), false);
    CXmlDocument data;
    data.Parse(value);
    data.m_root.m_name = "GALLERY";
    for (size_t i = 0; i < data.m_root.GetChildCount(); ++i)
    {
        CXmlElement* image = data.m_root.GetChild(i);
        if (!image->m_name.IsSameAs("IMAGE", false))
            continue;
        const wxString url = AddonField(image, "URL");
        if (!url.empty())
            AddonSetField(data, image, "URL", GetURLFromSmartLink(url));
        wxString file = AddonField(image, "FILENAME");
        file.Replace("\\", "/");
        wxSize size;
        // Measured while the field still holds the full path; further down it becomes a path
        // relative to the page, which could no longer be opened. A picture that cannot be measured
        // keeps the width and height stored in its row.
        if (AddonPictureSize(file, size))
        {
            AddonSetField(data, image, "WIDTH", wxString::Format("%d", size.x));
            AddonSetField(data, image, "HEIGHT", wxString::Format("%d", size.y));
        }
        // A picture on the web is shown from there.
        if (IsURL(file))
            continue;
        const wxString name = file.AfterLast('/');
        const wxString sub = GetSafePublishSubFolder(name);
        // A local "C:/pics/a.png" becomes "./images/a.png" when the subfolder is "images", and
        // "a.png" when there is none.
        AddonSetField(data, image, "FILENAME", (sub.empty() ? wxString() : "./" + sub + "/") + name);
    }
    return RunTemplate(templateText, data, made);
}

wxString CWebAddon::GetDataSetCode(CXmlDocument&, CXmlElement* property, const wxString& value, bool,
                                   std::shared_ptr<const MadeMarkup>* made)
{
    const wxString templateText = DecodeSection(property->GetAttribute("gallerytemplate"), false);
    wxArrayString linkColumns;
    wxArrayString fileColumns;
    wxArrayString fileFolders;
    for (size_t i = 0; i < property->GetChildCount(); ++i)
    {
        const CXmlElement* column = property->GetChild(i);
        const int type = AddonType(column);
        if (type == 8)
            linkColumns.Add(column->GetAttribute("elementname"));
        else if (type == 3)
        {
            fileColumns.Add(column->GetAttribute("elementname"));
            // fileFolders runs in step with fileColumns, so both get one entry per file column.
            // The mark stands for a folder that can be worked out only row by row, since it
            // depends on the file's name.
            fileFolders.Add(column->GetAttribute("publishtoimages") != "1" ? column->GetAttribute("publishtofolder")
                                                                           : AddonSubFolderMark);
        }
    }
    CXmlDocument data;
    data.Parse(value);
    data.m_root.m_name = "DATASET";
    for (size_t i = 0; i < data.m_root.GetChildCount(); ++i)
    {
        CXmlElement* row = data.m_root.GetChild(i);
        if (!row->m_name.IsSameAs("ITEM", false))
            continue;
        for (size_t c = 0; c < fileColumns.size(); ++c)
        {
            wxString file = AddonField(row, fileColumns[c]);
            file.Replace("\\", "/");
            if (!IsURL(file))
            {
                const wxString name = file.AfterLast('/');
                wxString folder = fileFolders[c];
                if (folder == AddonSubFolderMark)
                    folder = GetSafePublishSubFolder(name);
                // The folder "img" and the file "a.png" give "img/a.png", without the leading "./"
                // that a gallery's pictures get.
                file = folder.empty() ? name : folder + "/" + name;
            }
            AddonSetField(data, row, fileColumns[c], file);
        }
        for (const wxString& column : linkColumns)
            AddonSetField(data, row, column, GetURLFromSmartLink(AddonField(row, column)));
    }
    return RunTemplate(templateText, data, made);
}

// --- The template language ----------------------------------------------------------

bool CWebAddon::ReadTemplate(const wxString& text, CXmlDocument& templateDoc)
{
    // The walk of CXmlDocument::Parse, line breaks kept outside tags, each
    // run of text an element of its own; a CDATA section is a run of text
    // as it stands, which nothing inside it ends but its own end.
    templateDoc.DeleteContents();
    // The elements still open, innermost last. The root stays at the bottom throughout, and the
    // stack lives across the separate ReadTags calls below, so an element opened before a CDATA
    // section can be closed after it.
    std::vector<CXmlElement*> open{&templateDoc.m_root};
    const auto current = [&]() { return open.back(); };
    size_t elements = 0;
    const auto onText = [&](const wchar_t* run, size_t length) {
        // Text before the first element belongs to no element.
        if (length > 0 && !templateDoc.m_root.m_name.empty())
        {
            CXmlElement* added = new CXmlElement;
            added->m_text = wxString(run, length);
            templateDoc.AddChild(current(), added);
        }
    };
    // Kind 0 opens an element, 1 closes one, and 2 does both, for a tag that closes itself.
    // Returning false ends the reading and makes the template fail as a whole.
    const auto onTag = [&](int kind, const wxString& inner) {
        if (kind == 0 || kind == 2)
        {
            CXmlElement* element = &templateDoc.m_root;
            // The first tag fills the root itself, which is already on the stack; each later tag
            // becomes a new child of the innermost open element.
            if (!templateDoc.m_root.m_name.empty())
            {
                if (static_cast<int>(open.size()) > CXmlDocument::MaxDepth || elements >= CXmlDocument::MaxElements)
                {
                    // open may point to elements that are gone after this, so the reading has to
                    // stop at once.
                    templateDoc.DeleteContents();
                    return false;
                }
                element = new CXmlElement;
                templateDoc.AddChild(current(), element);
                open.push_back(element);
                ++elements;
            }
            const size_t space = inner.find(L' ');
            // For the tag img src="a.png" the name is "img" and the rest is read as attributes;
            // without a space the whole tag is the name.
            element->m_name = inner.substr(0, space);
            // An element's name is never empty: that marks a run of text.
            if (element->m_name.empty())
                element->m_name = "_";
            if (space != wxString::npos)
            {
                wxString attributes = inner.substr(space + 1);
                attributes.Trim(true).Trim(false);
                // The attributes are read into a scratch element first, so that they can be stored
                // with their entities decoded. AddTemplateText escapes them again when the tag is
                // written.
                CXmlElement read;
                if (!read.ParseAttributes(attributes))
                {
                    templateDoc.DeleteContents();
                    return false;
                }
                const wxArrayString& names = read.GetAttributeNames();
                const wxArrayString& values = read.GetAttributeValues();
                for (size_t a = 0; a < names.size() && a < values.size(); ++a)
                    element->SetAttribute(names[a], CXmlElement::UnescapeXML(values[a]));
            }
        }
        // A closing tag ends the innermost open element without comparing names. The root is not
        // taken off, so surplus closing tags have no effect.
        if ((kind == 1 || kind == 2) && open.size() > 1)
            open.pop_back();
        return true;
    };
    const wxString cdataOpen = "<![CDATA[";
    for (size_t from = 0;;)
    {
        const size_t cdata = text.find(cdataOpen, from);
        if (cdata == wxString::npos)
            return CXmlDocument::ReadTags(text.Mid(from), true, onText, onTag);
        // The reader starts a tag at the section's "<": the text before it
        // is read up to there.
        if (!CXmlDocument::ReadTags(text.Mid(from, cdata - from) + "<", true, onText, onTag))
            return false;
        const size_t end = text.find("]]>", cdata + cdataOpen.length());
        // A section that is not closed runs to the end of the text. The 3 steps over the "]]>", so
        // the section is kept with its own marks and is written out with them.
        const size_t after = end == wxString::npos ? text.length() : end + 3;
        const wxString section = text.Mid(cdata, after - cdata);
        onText(section.wc_str(), section.length());
        from = after;
    }
}

bool CWebAddon::HoldsTemplateToken(const wxString& text) const
{
    // The values are set only while RunTemplate walks a template.
    if (!m_templateValues)
        return false;
    for (const Replacement& value : *m_templateValues)
        if (!value.token.empty() && text.Contains(value.token))
            return true;
    return false;
}

// Splits a piece of template text into literal parts and values. Literal parts of an attribute are
// escaped here because ReadTemplate decoded them; values go in untouched and are escaped when the
// whole output is written.
void CWebAddon::AddTemplateText(MadeMarkup& output, const wxString& text, bool attribute)
{
    const auto literal = [&](const wxString& part) { output.AddText(attribute ? ToSafeAttribute(part) : part); };
    if (!HoldsTemplateToken(text))
    {
        literal(text);
        return;
    }
    size_t from = 0;
    for (size_t at = 0; at < text.length();)
    {
        const Replacement* found = nullptr;
        for (const Replacement& value : *m_templateValues)
            if (!value.token.empty() && text.compare(at, value.token.length(), value.token) == 0)
            {
                found = &value;
                break;
            }
        if (!found)
        {
            ++at;
            continue;
        }
        // In "w=$WD$;" with the token "$WD$", the literal "w=" goes out first, then the value. The
        // position jumps from 2 to 6, and the last line writes the ";".
        literal(text.Mid(from, at - from));
        output.AddValue(found->value, found->markup, found->made);
        at += found->token.length();
        from = at;
    }
    literal(text.Mid(from));
}

void CWebAddon::ProcessTemplate(CXmlDocument& templateDoc, CXmlElement* element, MadeMarkup& output, CXmlDocument& data,
                                CXmlElement* row)
{
    if (m_templateBroken)
        return;
    // This return and the one above come before the counter is raised, and later exits leave the
    // loop by break, so each increase is matched by the decrease at the end.
    if (m_templateDepth >= MaxTemplateDepth)
    {
        m_templateBroken = true;
        return;
    }
    ++m_templateDepth;
    // White space between elements is the template's layout, as in XSLT.
    bool hasElements = false;
    // Blank runs are dropped only beside child elements: the space in <b> </b> is kept, while the
    // line breaks between the items of a list are not.
    for (size_t i = 0; i < element->GetChildCount() && !hasElements; ++i)
        hasElements = !element->GetChild(i)->m_name.empty();
    for (size_t i = 0; i < element->GetChildCount() && !m_templateBroken; ++i)
    {
        CXmlElement* child = element->GetChild(i);
        // Steps add up over the whole run, not per element: a loop body of 10 children over 1000
        // rows takes 10000 of them.
        if (++m_templateSteps > MaxTemplateSteps || output.text.length() > MaxTextLength)
        {
            m_templateBroken = true;
            break;
        }
        if (child->m_name.empty())
        {
            // The template's own text is markup: written as it stands.
            if (!hasElements || !AddonBlankRun(child->m_text))
                AddTemplateText(output, child->m_text, false);
            continue;
        }
        // Changes the template tree itself, so instructions are recognised in any case and output
        // elements are written in lower case.
        child->m_name.MakeLower();
        const wxString& name = child->m_name;
        const wxArrayString& names = child->GetAttributeNames();
        const wxArrayString& values = child->GetAttributeValues();
        // A value of the object's stands only in text and in an output
        // element's attribute values.
        bool tokenPlace = HoldsTemplateToken(name);
        for (size_t a = 0; a < names.size() && !tokenPlace; ++a)
            tokenPlace = HoldsTemplateToken(names[a]) || (name.Contains("xsl:") && a < values.size() &&
                                                          HoldsTemplateToken(values[a]));
        if (tokenPlace)
        {
            // Both flags are needed: broken stops the walk at every level, and refused chooses the
            // message RunTemplate logs.
            m_templateRefused = true;
            m_templateBroken = true;
            break;
        }
        if (!name.Contains("xsl:"))
        {
            output.AddText("<" + name);
            bool first = true;
            for (size_t a = 0; a < names.size() && a < values.size(); ++a)
            {
                const wxString& attribute = values[a];
                const size_t open = attribute.find('{');
                const size_t close = attribute.find('}');
                // Only the first attribute brings its own leading space; the others use the one
                // written after the previous closing quote.
                output.AddText((first ? " " : "") + names[a] + "=\"");
                first = false;
                // Only the first pair of braces is read, and only inside a loop; elsewhere braces
                // are plain text. In "page-{ID}.html" they stand at 5 and 8, so the field is "ID",
                // and a row with 7 in it gives "page-7.html".
                if (row && open != wxString::npos && close != wxString::npos && open < close)
                {
                    // The field is a value, escaped where it lands (a
                    // script, an address, a style).
                    const wxString field = attribute.substr(open + 1, close - open - 1);
                    if (HoldsTemplateToken(field))
                    {
                        m_templateRefused = true;
                        m_templateBroken = true;
                        // Leaves only the attribute loop. The tag is still finished, but
                        // RunTemplate drops all output once the broken flag is set.
                        break;
                    }
                    AddTemplateText(output, attribute.substr(0, open), true);
                    output.AddValue(AddonField(row, field), false);
                    AddTemplateText(output, attribute.substr(close + 1), true);
                }
                else
                    AddTemplateText(output, attribute, true);
                output.AddText("\" ");
            }
            output.AddText(">");
            ProcessTemplate(templateDoc, child, output, data, row);
            output.AddText("</" + name + ">\r\n");
        }
        else if (name == "xsl:for-each")
        {
            ProcessDataSet(templateDoc, child, output, data, row);
        }
        else if (name == "xsl:value-of")
        {
            const wxString select = child->GetAttribute("select");
            // Only this exact spelling gives the counter, which is 0 for the first row. Any other
            // select is taken as a field name; a field the row lacks gives an empty value, and
            // outside a loop nothing is written.
            if (select == "position()-1")
                output.AddText(wxString::Format("%d", m_rowIndex));
            else if (row)
            {
                // The template says when a value is markup.
                output.AddValue(AddonField(row, select),
                                child->GetAttribute("disable-output-escaping").IsSameAs("yes", false));
            }
        }
        else if (name == "xsl:text")
        {
            // Text in here is written even when it is blank, which lets a template keep a space
            // between two elements. Elements inside are passed over.
            for (size_t t = 0; t < child->GetChildCount(); ++t)
                if (child->GetChild(t)->m_name.empty())
                    AddTemplateText(output, child->GetChild(t)->m_text, false);
        }
        else
        {
            // Other instructions leave no tag of their own, only what is inside them, in the same
            // row.
            ProcessTemplate(templateDoc, child, output, data, row);
        }
    }
    --m_templateDepth;
}

// Runs the loop's body once for each IMAGE or ITEM child of the current row, or of the data's root
// when no row is current.
void CWebAddon::ProcessDataSet(CXmlDocument& templateDoc, CXmlElement* forEach, MadeMarkup& output, CXmlDocument& data,
                               CXmlElement* row)
{
    // A loop inside another one runs over the outer row's rows and gives
    // the outer loop its counter back when it ends.
    const int outer = m_rowIndex;
    CXmlElement* parent = row ? row : &data.m_root;
    int index = 0;
    m_rowIndex = 0;
    // The index counts every child of the parent, including those that are not rows, so it is the
    // child's place among its siblings.
    for (size_t i = 0; i < parent->GetChildCount() && !m_templateBroken; ++i, ++index)
    {
        CXmlElement* child = parent->GetChild(i);
        m_rowIndex = index;
        if (child->m_name.IsSameAs("IMAGE", false) || child->m_name.IsSameAs("ITEM", false))
            ProcessTemplate(templateDoc, forEach, output, data, child);
        // Moved on after each child, so that once an outermost loop over 3 rows has ended, the
        // counter outside it reads 3.
        m_rowIndex = index + 1;
    }
    // Only a nested loop gives the counter back: if the outer loop is at index 2, text after the
    // inner loop reads 2 again.
    if (row)
        m_rowIndex = outer;
}
