// The Flash movie's rows in the property inspector.

#include "objects/media/WebFlash.h"

#include <wx/intl.h>
#include <wx/propgrid/manager.h>
#include <wx/propgrid/propgrid.h>
#include <wx/propgrid/props.h>

#include "document/FilePropertyEx.h"
#include "document/PropertyRows.h"
#include "objects/media/FlashVariableProperty.h"

namespace
{
// An editable choice of the labels, showing the text.
void FlashAppendEditChoiceRow(wxPropertyGridPage* page, const char* id, std::initializer_list<const char*> labels,
                         bool translate, const wxString& value, const char* help)
{
    // The texts keep the order of the labels, translated only on request: keywords such as ShowAll
    // are shown just as they are stored.
    wxArrayString texts;
    for (const char* label : labels)
        texts.Add(translate ? wxGetTranslation(label) : wxString(label));
    const wxString name = wxGetTranslation(id);
    // An empty value is shown empty and is not looked up in the translations.
    const wxString shown = translate && !value.empty() ? wxGetTranslation(value) : value;
    // No numbers are given for the choices, and none are needed: ApplyValue reads the row's text
    // back, so a value typed by the user that is not in the list can be kept too.
    AppendPropertyRow(page, new wxEditEnumProperty(name, name, texts, wxArrayInt(), shown), help);
}

// The quality picked: a translated label is kept as its English text.
wxString FlashQualityOf(const wxString& text)
{
    // Undoes the translation done by FlashAppendEditChoiceRow, so the stored quality does not
    // depend on the language of the program. If "High" is shown as "Hoch", picking "Hoch" stores
    // "High". The labels must match those offered in PopulatePropertyGrid; one missing here would
    // be stored in its translated form.
    for (const char* label : {"AutoLow", "AutoHigh", "Low", "Medium", "High", "Best"})
        if (text == wxGetTranslation(label))
            return label;
    // Text that matches no label is the user's own and is kept unchanged.
    return text;
}
} // namespace

// Each row added here needs a branch in ApplyValue with the same untranslated id, or an edit to it
// would change no field. ScriptAccess has neither, so the inspector does not show or change it.
void CWebFlash::PopulatePropertyGrid(wxPropertyGridPage* page)
{
    CZelvanObject::PopulatePropertyGrid(page);
    AppendCategoryRow(page, "Misc", "Miscellanious Properties.");
    AppendSwitchRow(page, "AllowFullScreen", AllowFullScreen, "Indicates whether to allow full screen mode.");
    AppendSwitchRow(page, "AutoStart", AutoStart,
                    "Indicates whether the media file should start automatically when the site visitor opens the "
                    "page.");
    AppendSwitchRow(page, "DisplayMenu", DisplayMenu, "Indicates whether to display the full menu.");
    {
        const wxString name = wxGetTranslation("FlashVariables");
        AppendPropertyRow(page, new wxFlashVariableProperty(name, name, FlashVariables),
                          "Add or edit flash variables.");
    }
    {
        const wxString name = wxGetTranslation("Filename");
        AppendPropertyRow(page, new wxFilePropertyEx(name, name, Filename),
                          "Specifies the filename of the flash movie.");
    }
    AppendSwitchRow(page, "Loop", Loop, "Indicates whether to replay the media file when it ends.");
    // Quality is the one choice row here that is translated, which is why ApplyValue passes its
    // text through FlashQualityOf, while Scale and WindowMode are stored as picked.
    FlashAppendEditChoiceRow(page, "Quality", {"AutoLow", "AutoHigh", "Low", "Medium", "High", "Best"}, true, Quality,
                        "Specifies the display quality.");
    FlashAppendEditChoiceRow(page, "Scale", {"ShowAll", "NoBorder", "ExactFit"}, false, Scale,
                        "Specifies how the movie fits in the frame.");
    AppendSwitchRow(page, "UseSwfObject", UseSwfObject,
                    "Specifies whether to use the SWFObject script instead of the W3C incompliant <object> and "
                    "<embed> tags.");
    AppendTextRow(page, "Version", Version,
                  "Specifies the minimum Flash version number that the movie needs to play correctly.");
    FlashAppendEditChoiceRow(page, "WindowMode", {"Window", "Opaque", "Transparent"}, false, WindowMode,
                        "Specifies the window mode of the flash movie.");
}

// The base class is asked first and ends the matter if it takes the row. Otherwise the row's name
// is compared with the ids from PopulatePropertyGrid, and the first match sets its field.
bool CWebFlash::ApplyValue(wxPGProperty* property)
{
    if (CZelvanObject::ApplyValue(property))
        return true;
    const wxVariant value = property->GetValue();
    const wxString name = property->GetName();
    if (IsPropertyRow(name, "AllowFullScreen"))
        AllowFullScreen = value.GetBool();
    else if (IsPropertyRow(name, "AutoStart"))
        AutoStart = value.GetBool();
    else if (IsPropertyRow(name, "DisplayMenu"))
        DisplayMenu = value.GetBool();
    else if (IsPropertyRow(name, "Filename"))
    {
        Filename = value.GetString();
        // Without this, a publish of modified files only would leave CopyObjectSpecificFiles
        // early, and the page would point to a movie that was not copied.
        AssetsModified = true;
    }
    else if (IsPropertyRow(name, "Loop"))
        Loop = value.GetBool();
    else if (IsPropertyRow(name, "Quality"))
        Quality = FlashQualityOf(EditableChoiceText(property));
    else if (IsPropertyRow(name, "Scale"))
        Scale = EditableChoiceText(property);
    else if (IsPropertyRow(name, "UseSwfObject"))
        UseSwfObject = value.GetBool();
    else if (IsPropertyRow(name, "Version"))
        Version = property->GetValueAsString();
    else if (IsPropertyRow(name, "WindowMode"))
        WindowMode = EditableChoiceText(property);
    else if (IsPropertyRow(name, "FlashVariables"))
        FlashVariables = value.GetArrayString();
    // Also reached when no branch knew the name; no field has changed then.
    return true;
}
