/*
 * Places a ready-made script from the script library on a page and keeps the option values chosen
 * for it. A new object gets its script name from the picker, and the inspector is then refilled
 * with one row per option of a type handled here. An edited row goes through ApplyValue into
 * Values, and GetParameterValue supplies those values again when the HTML is built and the support
 * files are written. Publishing looks the script up in the library by ScriptName, so the name is
 * the key on which the rest depends.
 */
#include "objects/text/WebJavaScript.h"

#include "document/ColourPropertyZqe.h"
#include "document/DocumentHost.h"
#include "document/FilePropertyEx.h"
#include "document/ObjectKindRegistry.h"
#include "document/ZelvanDoc.h"
#include "foundation/ColorFunctions.h"
#include "foundation/HtmlFunctions.h"
#include "foundation/StringFunctions.h"
#include "foundation/wxSerialize.h"
#include "objects/text/ScriptLibrary.h"
#include "objects/text/WebHtml.h"

#include <wx/intl.h>
#include <wx/propgrid/advprops.h>
#include <wx/propgrid/manager.h>
#include <wx/propgrid/propgrid.h>

wxIMPLEMENT_DYNAMIC_CLASS(CWebJavaScript, CZelvanObject);

namespace
{
// The script picker of a newly drawn object; false on Cancel, and the
// object is then taken back.
bool WebJavaScriptFirstUse(CZelvanObject* object, CZelvanView* view)
{
    // The cast gives null for an object of another class, and the picker is then not opened.
    CWebJavaScript* script = wxDynamicCast(object, CWebJavaScript);
    return script && script->PickScript(view);
}

// The kind is built in a function because ReleaseFirst has to be set after MakeObjectKind returns
// and before the constant registrar receives the finished kind.
CObjectKind WebJavaScriptKind()
{
    CObjectKind kind = MakeObjectKind<CWebJavaScript>(16029, "JavaScript", 33, WebJavaScriptFirstUse);
    kind.ReleaseFirst = true;
    return kind;
}

// As a namespace-scope static this is constructed at program start-up, in no fixed order relative
// to the statics of other source files.
const CObjectKindRegistrar s_webJavaScriptKind(WebJavaScriptKind());

// Prefix of the option rows' names; the position is appended, giving ScriptOption0, ScriptOption1
// and so on.
const char* const WebJavaScriptOptionRow = "ScriptOption";

// Climbs from the row's parent to the nearest category. The row itself is not tested, and null
// means that no category encloses it.
wxPGProperty* WebJavaScriptCategoryOf(wxPGProperty* property)
{
    for (wxPGProperty* parent = property->GetParent(); parent; parent = parent->GetParent())
        if (parent->IsCategory())
            return parent;
    return nullptr;
}

// Text that does not parse as a colour, the empty string included, gives a default-constructed,
// invalid wxColour.
wxColour WebJavaScriptColour(const wxString& text)
{
    wxColour colour;
    if (!colour.Set(text))
        return wxColour();
    return colour;
}
} // namespace

CWebJavaScript::CWebJavaScript()
{
    SetDefaults();
}

CWebJavaScript::CWebJavaScript(const wxRect& rect)
    : CZelvanObject(rect)
{
    SetDefaults();
}

CWebJavaScript::~CWebJavaScript() = default;

// Shared by both constructors. With the name empty, LoadProperties returns false before it touches
// the library.
void CWebJavaScript::SetDefaults()
{
    ScriptName.clear();
    Copyright = "Orvelle";
    Values.Clear();
    UseDiv = true;
    Properties.Empty();
    HorizontalAlign = 0;
    VerticalAlign = 0;
    HideOpacity = true;
    OuterHTMLOnly = true;
}

// The name has to be set before the inspector is refreshed, because filling it looks the script up
// by that name. AssetsModified makes the next publish of modified objects write the support files
// too.
bool CWebJavaScript::Initialize(wxString& name, bool useDiv)
{
    ScriptName = name;
    UseDiv = useDiv;
    AssetsModified = true;
    // The inspector is filled anew for the object, which reads its
    // declarations.
    GetDocumentHost().RefreshInspector(true);
    return true;
}

// Three bars separate name and value, so the value is field 3: "Size|||12" splits into "Size", "",
// "" and "12". An unknown name and a stored empty value both give the empty string, and callers
// cannot tell them apart.
wxString CWebJavaScript::GetParameterValue(const wxString& name) const
{
    for (const wxString& entry : Values)
        if (SplitText(entry, 0).IsSameAs(name, false))
            return SplitText(entry, 3);
    return wxString();
}

// Both parts are escaped so that a bar inside them is not taken for a separator. The first entry
// whose name matches, ignoring case, is overwritten in place and takes the new spelling; without a
// match the entry is appended.
void CWebJavaScript::SetParameterValue(const wxString& name, const wxString& value)
{
    const wxString entry = EscapeItemField(name) + "|||" + EscapeItemField(value);
    for (wxString& stored : Values)
    {
        if (SplitText(stored, 0).IsSameAs(name, false))
        {
            stored = entry;
            return;
        }
    }
    Values.Add(entry);
}

// Declarations already held are reused, so the library is read only while Properties is empty. The
// final true says that the script was found, whether or not it declares parameters.
bool CWebJavaScript::LoadProperties()
{
    if (ScriptName.empty())
        return false;
    if (!Properties.IsEmpty())
        return true;
    // The shared pointer stays in scope while entry, a plain pointer obtained from the library, is
    // in use.
    const std::shared_ptr<const CScriptLibrary> library = CScriptLibrary::LoadDefault();
    const CXmlElement* entry = library ? library->FindScript(ScriptName) : nullptr;
    if (!entry)
        return false;
    Copyright = entry->GetAttribute("copyright");
    CScriptLibrary::ReadParameters(entry, Properties);
    return true;
}

wxString CWebJavaScript::GetName()
{
    return "JavaScript";
}

int CWebJavaScript::GetImageIndex()
{
    return 33;
}

void CWebJavaScript::Draw(wxDC* dc)
{
    DrawCodeObjectPanel(dc, Rect, ScriptName, "JavaScript");
}

void CWebJavaScript::MoveTo(const wxRect& rect, CZelvanView* view)
{
    CZelvanObject::MoveTo(rect, view);
}

// Empty, as the options are edited in the inspector rows.
void CWebJavaScript::OnEditProperties() {}

// Properties is not copied: the clone starts with none and reads its own from the library when
// LoadProperties is first called on it.
CZelvanObject* CWebJavaScript::Clone(CZelvanDoc* document, CZelvanPageItem* item)
{
    CWebJavaScript* copy = new CWebJavaScript(Rect);
    CloneBaseMembers(copy);
    copy->ScriptName = ScriptName;
    copy->Copyright = Copyright;
    copy->UseDiv = UseDiv;
    copy->Values = Values;
    return PlaceClone(copy, document, item);
}

bool CWebJavaScript::UseDIV()
{
    return UseDiv;
}

// Both branches must keep the same field order, since the record carries no field names here. The
// archive is checked before the array so that a failed read does not go on into Values.
bool CWebJavaScript::Serialize(wxSerialize& archive)
{
    if (!CZelvanObject::Serialize(archive))
        return false;
    if (archive.IsStoring())
        archive << ScriptName << Copyright << UseDiv;
    else
        archive >> ScriptName >> Copyright >> UseDiv;
    if (!archive.IsOk())
        return false;
    SerializeStringArray(archive, Values);
    return archive.IsOk();
}

void CWebJavaScript::SerializeFileContents(wxSerialize&) {}

void CWebJavaScript::PopulatePropertyGrid(wxPropertyGridPage* page)
{
    CZelvanObject::PopulatePropertyGrid(page);
    LoadProperties();

    page->Append(new wxPropertyCategory(_("Information"), wxPG_LABEL));
    wxPGProperty* row = page->Append(new wxStringProperty(_("Copyright"), wxPG_LABEL, Copyright));
    page->SetPropertyHelpString(row, _("Copyrights of the script."));
    row->Enable(false);
    row = page->Append(new wxStringProperty(_("Name"), wxPG_LABEL, ScriptName));
    page->SetPropertyHelpString(row, _("Name of the script."));
    row->Enable(false);

    if (Properties.IsEmpty())
        return;
    page->Append(new wxPropertyCategory(_("Options"), wxPG_LABEL));
    // Rows are named by position: a parameter may be named like another row
    // ("Size", "Name"), and row names must differ. They are found by label.
    size_t index = 0;
    for (const CJavaScriptProperty& parameter : Properties)
    {
        // The index advances for every parameter, also for one whose type gets no row below, so
        // the numbers can have gaps.
        const wxString rowName = wxString::Format("%s%d", WebJavaScriptOptionRow, static_cast<int>(index++));
        // A stored empty value counts as unset and shows the library's default.
        wxString value = GetParameterValue(parameter.Name);
        if (value.empty())
            value = parameter.Value;
        const wxString& type = parameter.Type;
        if (type == "image")
            page->Append(wxFilePropertyEx::ForPictures(new wxFilePropertyEx(parameter.Name, rowName, value)));
        else if (type == "edit")
            page->Append(new wxStringProperty(parameter.Name, rowName, value));
        else if (type == "color" || type == "flashcolor")
        {
            // "0xFF8000" becomes "#FF8000", which wxColour can parse; ApplyValue turns it back.
            if (type == "flashcolor")
                value.Replace("0x", "#");
            page->Append(new wxColourPropertyZqe(parameter.Name, rowName, WebJavaScriptColour(value)));
        }
        else if (type == "font" || type == "enum")
        {
            const wxArrayString choices =
                type == "font" ? GetFontFaceChoices(wxArrayString(), true) : CScriptLibrary::SplitEnum(parameter.Enum);
            // Without a match the first choice is shown. For a font the first equal choice wins,
            // for an enum the last: with a, b, a and the value a, the font selects 0 and the enum
            // 2.
            int selected = 0;
            for (size_t i = 0; i < choices.GetCount(); ++i)
            {
                if (choices[i] == value)
                {
                    selected = static_cast<int>(i);
                    if (type == "font")
                        break;
                }
            }
            page->Append(new wxEnumProperty(parameter.Name, rowName, choices, wxArrayInt(), selected));
        }
    }
}

bool CWebJavaScript::ApplyValue(wxPGProperty* property)
{
    // Rows under "Options" are kept from the base class, so an option cannot be mistaken for one
    // of the base's own rows. The category's name is its translated label, hence the translated
    // comparison.
    wxPGProperty* category = WebJavaScriptCategoryOf(property);
    if (!category || category->GetName() != _("Options"))
    {
        if (CZelvanObject::ApplyValue(property))
            return true;
    }
    LoadProperties();
    const wxString name = property->GetLabel();
    const CJavaScriptProperty* parameter = nullptr;
    for (const CJavaScriptProperty& declared : Properties)
    {
        if (declared.Name.IsSameAs(name, false))
        {
            parameter = &declared;
            break;
        }
    }
    // A label that no parameter declares stores nothing.
    if (!parameter)
        return true;

    wxString text;
    const wxString& type = parameter->Type;
    // A picture row shows its file's name only: the value is the whole path.
    if (type == "image")
        text = property->GetValue().GetString();
    else if (type == "edit")
        text = property->GetValueAsString();
    else if (type == "color" || type == "flashcolor")
    {
        wxColour colour;
        colour << property->GetValue();
        text = RGB2String(colour);
        // Back to the library's notation: "#FF8000" is stored as "0xFF8000".
        if (type == "flashcolor")
            text.Replace("#", "0x");
    }
    else if (type == "font" || type == "enum")
        text = property->GetValueAsString();
    SetParameterValue(name, text);
    return true;
}

bool CWebJavaScript::CopyObjectSpecificFiles(wxString& outputFolder, bool onlyModified)
{
    // Objects with unchanged assets are skipped only when just the modified ones are wanted. A
    // library that cannot be loaded counts as success with nothing written.
    if (onlyModified && !AssetsModified)
        return true;
    const std::shared_ptr<const CScriptLibrary> library = CScriptLibrary::LoadDefault();
    if (!library)
        return true;
    return CScriptLibrary::WriteSupportFiles(
        library->FindScript(ScriptName), [this](const wxString& name) { return GetParameterValue(name); },
        outputFolder);
}

void CWebJavaScript::VisitLocalFiles(const LocalFileVisit& visit)
{
    CZelvanObject::VisitLocalFiles(visit);
    // Which parameters are pictures only the library says; a value that
    // names no declared parameter is never copied.
    CArrayJavaScriptProperty parameters;
    const std::shared_ptr<const CScriptLibrary> library = CScriptLibrary::LoadDefault();
    if (library)
        CScriptLibrary::ReadParameters(library->FindScript(ScriptName), parameters);
    for (wxString& entry : Values)
    {
        const wxString name = SplitText(entry, 0);
        bool picture = false;
        for (const CJavaScriptProperty& parameter : parameters)
            picture |= parameter.Type == "image" && parameter.Name.IsSameAs(name, false);
        if (!picture)
            continue;
        wxString value = SplitText(entry, 3);
        const wxString before = value;
        // A refused picture keeps its name but loses its value, so "Photo|||a.png" becomes
        // "Photo|||" and reads as unset. Otherwise the entry is rewritten only if the visitor
        // changed the path.
        if (!visit(value))
            entry = EscapeItemField(name) + "|||";
        else if (value != before)
            entry = EscapeItemField(name) + "|||" + EscapeItemField(value);
    }
}

wxString CWebJavaScript::GetHTMLCode(bool innerOnly)
{
    const std::shared_ptr<const CScriptLibrary> library = CScriptLibrary::LoadDefault();
    // The script gets the object's actual width and height, while the wrapper below carries
    // $WIDTH$ and $HEIGHT$ as placeholders.
    const wxString code = CScriptLibrary::BuildCode(
        library ? library->FindScript(ScriptName) : nullptr,
        [this](const wxString& name) { return GetParameterValue(name); }, Rect.width, Rect.height);
    if (UseDiv || innerOnly)
        return code;
    // Without the page's wrapper the script places itself, as it is drawn.
    return "<div id=\"" + ToSafeAttribute(Name) +
           "\" style=\"position:absolute;left:$LEFT$px;top:$TOP$px;width:$WIDTH$px;height:$HEIGHT$px;"
           "z-index:$Z_INDEX$\">\r\n" +
           code + "</div>\r\n";
}

wxString CWebJavaScript::GetHeaderHTML()
{
    const std::shared_ptr<const CScriptLibrary> library = CScriptLibrary::LoadDefault();
    return CScriptLibrary::GetHeader(library ? library->FindScript(ScriptName) : nullptr);
}
