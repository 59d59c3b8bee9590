#include "document/PropertyRows.h"

#include <wx/intl.h>
#include <wx/propgrid/advprops.h>
#include <wx/propgrid/manager.h>
#include <wx/propgrid/propgrid.h>

#include "document/DocumentSettings.h"
#include "document/ColourPropertyZqe.h"
#include "document/FilePropertyEx.h"
#include "document/ZelvanObject.h"
#include "foundation/GradientColor.h"

wxPGProperty* AppendPropertyRow(wxPropertyGridPage* page, wxPGProperty* row, const char* help)
{
    page->Append(row);
    if (help)
        page->SetPropertyHelpString(row, wxGetTranslation(help));
    return row;
}

wxPGProperty* AppendCategoryRow(wxPropertyGridPage* page, const char* id, const char* help, bool blank)
{
    const wxString label = wxGetTranslation(id);
    return AppendPropertyRow(page, new wxPropertyCategory(label, blank ? label + " " : label), help);
}

wxPGProperty* AppendChoiceRow(wxPropertyGridPage* page, const char* id, wxPGChoices choices, int value,
                              const char* help)
{
    return AppendPropertyRow(page, new wxEnumProperty(wxGetTranslation(id), wxPG_LABEL, choices, value), help);
}

wxPGProperty* AppendTextRow(wxPropertyGridPage* page, const char* id, const wxString& value, const char* help)
{
    return AppendPropertyRow(page, new wxStringProperty(wxGetTranslation(id), wxPG_LABEL, value), help);
}

wxPGProperty* AppendSwitchRow(wxPropertyGridPage* page, const char* id, bool value, const char* help)
{
    return AppendPropertyRow(page, new wxBoolProperty(wxGetTranslation(id), wxPG_LABEL, value), help);
}

wxPGProperty* AppendSpinRow(wxPropertyGridPage* page, const char* id, int value, int minimum, int maximum,
                            const char* help)
{
    wxPGProperty* row = AppendPropertyRow(page, new wxIntProperty(wxGetTranslation(id), wxPG_LABEL, value), help);
    page->SetPropertyEditor(row, wxPGEditor_SpinCtrl);
    page->SetPropertyAttribute(row, wxPG_ATTR_MIN, minimum);
    page->SetPropertyAttribute(row, wxPG_ATTR_MAX, maximum);
    return row;
}

wxPGProperty* AppendColourRow(wxPropertyGridPage* page, const char* id, const wxColour& colour, const char* help)
{
    const wxString label = wxGetTranslation(id);
    return AppendPropertyRow(page, new wxColourPropertyZqe(label, label, colour), help);
}

bool IsPropertyRow(const wxString& name, const char* id)
{
    return name == wxGetTranslation(id);
}

wxPGChoices TranslatedChoices(std::initializer_list<const char*> labels)
{
    wxPGChoices choices;
    int value = 0;
    for (const char* label : labels)
        choices.Add(wxGetTranslation(label), value++);
    return choices;
}

wxPGChoices GradientPresetChoices(const wxString& name, int& selected)
{
    wxPGChoices choices;
    selected = 0;
    if (CDocumentSettings::GradientPresetNames)
    {
        const wxArrayString presets = CDocumentSettings::GradientPresetNames();
        for (size_t i = 0; i < presets.GetCount(); ++i)
        {
            const wxString& preset = presets[i];
            choices.Add(preset, static_cast<int>(i));
            if (preset.CmpNoCase(name) == 0)
                selected = static_cast<int>(i);
        }
    }
    return choices;
}

void AppendBackgroundRows(wxPropertyGridPage* page, const CZelvanObject& object)
{
    AppendCategoryRow(page, "Background", nullptr);
    AppendChoiceRow(page, "BackgroundMode",
                    TranslatedChoices({"Solid", "Image", "Transparent", "Gradient", "Multicolor Gradient"}),
                    object.BackgroundMode, "Specifies the fill effect.");
    AppendColourRow(page, "BackgroundColor", object.BackgroundColor, "Specifies the background color.");
    {
        const wxString label = wxGetTranslation("BackgroundImage");
        AppendPropertyRow(page, new wxFilePropertyEx(label, label, object.BackgroundImage),
                          "Specifies the background image.");
    }
    AppendColourRow(page, "GradientColor", object.GradientColor, "Specifies the gradient color.");
    int selected = 0;
    const wxPGChoices gradients = GradientPresetChoices(object.GradientName, selected);
    AppendChoiceRow(page, "GradientName", gradients, selected, nullptr);
    wxPGChoices styles;
    for (int style = 0; style < CGradientColor::StyleCount; ++style)
        styles.Add(wxGetTranslation(CGradientColor::GetStyleName(style)), style);
    AppendChoiceRow(page, "GradientStyle", styles, object.GradientStyle, nullptr);
    AppendChoiceRow(page, "HorizontalAlignment", TranslatedChoices({"Left", "Center", "Right"}),
                    object.HorizontalAlignment, nullptr);
    AppendChoiceRow(page, "Repeat",
                    TranslatedChoices({"Repeat in both directions", "Repeat horizontally", "Repeat vertically",
                                       "No repeat"}),
                    object.Repeat, nullptr);
    AppendChoiceRow(page, "VerticalAlignment", TranslatedChoices({"Top", "Middle", "Bottom"}),
                    object.VerticalAlignment, nullptr);
}

bool ApplyBackgroundRow(CZelvanObject& object, wxPGProperty* property, bool& modeChanged, bool& imageChanged)
{
    modeChanged = imageChanged = false;
    const wxVariant value = property->GetValue();
    const wxString name = property->GetName();
    auto colour = [&]() {
        wxColour c;
        c << value;
        return c;
    };
    if (IsPropertyRow(name, "BackgroundColor"))
        object.BackgroundColor = colour();
    else if (IsPropertyRow(name, "GradientColor"))
        object.GradientColor = colour();
    else if (IsPropertyRow(name, "BackgroundMode"))
    {
        object.BackgroundMode = value.GetLong();
        modeChanged = true;
    }
    else if (IsPropertyRow(name, "BackgroundImage"))
    {
        object.BackgroundImage = value.GetString();
        imageChanged = true;
    }
    else if (IsPropertyRow(name, "GradientName"))
        object.GradientName = property->GetValueAsString();
    else if (IsPropertyRow(name, "GradientStyle"))
        object.GradientStyle = value.GetLong();
    else if (IsPropertyRow(name, "HorizontalAlignment"))
        object.HorizontalAlignment = value.GetLong();
    else if (IsPropertyRow(name, "Repeat"))
        object.Repeat = value.GetLong();
    else if (IsPropertyRow(name, "VerticalAlignment"))
        object.VerticalAlignment = value.GetLong();
    else
        return false;
    return true;
}
