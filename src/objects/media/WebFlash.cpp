/*
 * Gives a Flash movie its life as a page object: its defaults, its mark on the canvas, its record
 * in the document and its copy. Both constructors go through CommonConstruct, and Serialize or
 * Clone then replaces those defaults field by field. Draw shows a fixed note in a dashed box and
 * reads none of the movie's settings. FlashVariables holds each variable as one text, which
 * SplitVariable and JoinVariable take apart and put together.
 */
#include "objects/media/WebFlash.h"
#include "objects/text/WebHtml.h"

#include <wx/dc.h>
#include <wx/intl.h>
#include <wx/settings.h>

#include "document/ObjectFileRecord.h"
#include "document/ObjectKindRegistry.h"
#include "foundation/Geometry.h"
#include "foundation/wxSerialize.h"
#include "objects/media/MediaPictures.h"

wxIMPLEMENT_DYNAMIC_CLASS(CWebFlash, CZelvanObject);

// The name and the 18 equal what GetName and GetImageIndex return; change them together.
REGISTER_OBJECT_KIND(CWebFlash, 16017, "Flash", 18, nullptr);

CWebFlash::CWebFlash()
{
    CommonConstruct();
}

CWebFlash::CWebFlash(const wxRect& rect)
    : CZelvanObject(rect)
{
    CommonConstruct();
}

CWebFlash::~CWebFlash() = default;

void CWebFlash::CommonConstruct()
{
    AutoStart = true;
    Loop = false;
    DisplayMenu = false;
    Filename.clear();
    Quality = "High";
    Scale = "ExactFit";
    // Kept with commas, as the object tag's codebase wants it; GetScriptMarkup turns them into
    // dots on a copy.
    Version = "8,0,0,0";
    WindowMode = "Transparent";
    AllowFullScreen = false;
    ScriptAccess = "sameDomain";
    UseSwfObject = false;
    FlashVariables.Clear();

    HorizontalAlign = 0;
    VerticalAlign = 0;
    HideOpacity = true;
    OuterHTMLOnly = true;
    LoadLogo(media_flash_xpm, wxColour(255, 255, 255));
}

// Characters go to the part that the pointer names, first the name, then the value. The entry
// a\=b=c=d gives the name a=b and the value c=d; the entry abc gives the name abc, an empty value
// and false.
bool CWebFlash::SplitVariable(const wxString& entry, wxString& name, wxString& value)
{
    name.clear();
    value.clear();
    wxString* part = &name;
    bool split = false;
    for (size_t i = 0; i < entry.length(); ++i)
    {
        const wxUniChar c = entry[i];
        if (c == '\\' && i + 1 < entry.length() && entry[i + 1] == '=')
        {
            *part += '=';
            // Steps over the "=" just taken, which would otherwise be read next as the separator.
            ++i;
        }
        else if (c == '=' && !split)
        {
            split = true;
            part = &value;
        }
        else
            *part += c;
    }
    return split;
}

wxString CWebFlash::JoinVariable(const wxString& name, const wxString& value)
{
    // The name a=b with the value c becomes a\=b=c.
    wxString escaped = name;
    escaped.Replace("=", "\\=");
    return escaped + "=" + value;
}

wxString CWebFlash::GetName() { return "Flash"; }
int CWebFlash::GetImageIndex() { return 18; }
int CWebFlash::GetAssetCount() { return 1; }
wxString CWebFlash::GetAssetFileName(int) { return Filename; }

void CWebFlash::SetAssetFileName(int, wxString& file)
{
    Filename = file;
    AssetsModified = true;
}

void CWebFlash::Draw(wxDC* dc)
{
    if (!dc)
        return;
    // A copy is normalised, so drawing leaves the stored Rect as it was.
    wxRect r = Rect;
    NormalizeRect(r);
    DrawPluginPlace(dc, r);
}

// Browsers no longer run the plug-in: the page shows the object's box
// empty, and the canvas marks its place only.
void CWebFlash::DrawPluginPlace(wxDC* dc, const wxRect& rect)
{
    dc->SetBrush(*wxTRANSPARENT_BRUSH);
    dc->SetPen(wxPen(wxColour(160, 160, 160), 1, wxPENSTYLE_SHORT_DASH));
    dc->DrawRectangle(rect);
    wxDCClipper clip(*dc, rect);
    // Set before the label below, because the wrapping is handed this dc to fit the text to the
    // box less 8 pixels.
    dc->SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
    dc->SetTextForeground(wxColour(160, 160, 160));
    dc->SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    // Broken into lines that fit the box, as far as its words allow.
    dc->DrawLabel(WrapPlaceholderText(*dc, _("Flash content: not shown by current browsers"), rect.width - 8), rect,
                  wxALIGN_CENTER);
}

void CWebFlash::MoveTo(wxRect const& rect, CZelvanView* view) { CZelvanObject::MoveTo(rect, view); }
void CWebFlash::OnEditProperties() {}
bool CWebFlash::IncludeSwfObject() { return UseSwfObject; }
void CWebFlash::FreeMemory() {}

// ---------------------------------------------------------------------------
// The record: the base record, then the movie's settings, ungated.

bool CWebFlash::Serialize(wxSerialize& archive)
{
    if (!CZelvanObject::Serialize(archive))
        return false;
    SerializeObjectFileName(archive, Document, Filename);
    // Both branches must name the fields in the same order, as the record carries no names to
    // match them by.
    if (archive.IsStoring())
        archive << Version << Quality << Scale << AutoStart << Loop << DisplayMenu << WindowMode << AllowFullScreen
                << UseSwfObject;
    else
        archive >> Version >> Quality >> Scale >> AutoStart >> Loop >> DisplayMenu >> WindowMode >>
            AllowFullScreen >> UseSwfObject;
    // The variables stand between UseSwfObject and ScriptAccess in the record; moving either would
    // misread records already saved.
    SerializeStringArray(archive, FlashVariables);
    if (archive.IsStoring())
        archive << ScriptAccess;
    else
        archive >> ScriptAccess;
    return archive.IsOk();
}

void CWebFlash::SerializeFileContents(wxSerialize& archive)
{
    SerializeObjectFileContents(archive, Document, Filename);
}

CZelvanObject* CWebFlash::Clone(CZelvanDoc* document, CZelvanPageItem* item)
{
    // The constructor fills in defaults, so a field left out of the list below would silently fall
    // back to its default in the copy. A new field belongs here as well as in CommonConstruct and
    // Serialize.
    CWebFlash* copy = new CWebFlash(Rect);
    CloneBaseMembers(copy);
    copy->Filename = Filename;
    copy->Version = Version;
    copy->Quality = Quality;
    copy->Scale = Scale;
    copy->AutoStart = AutoStart;
    copy->Loop = Loop;
    copy->DisplayMenu = DisplayMenu;
    copy->WindowMode = WindowMode;
    copy->AllowFullScreen = AllowFullScreen;
    copy->ScriptAccess = ScriptAccess;
    copy->UseSwfObject = UseSwfObject;
    copy->FlashVariables = FlashVariables;
    return PlaceClone(copy, document, item);
}
