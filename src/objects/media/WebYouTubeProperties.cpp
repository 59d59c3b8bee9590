// The video-site player's rows in the property inspector: the general rows
// and its own, none of the Flash movie's.

#include "objects/media/WebYouTube.h"

#include <wx/intl.h>
#include <wx/propgrid/manager.h>
#include <wx/propgrid/propgrid.h>
#include <wx/propgrid/props.h>

#include "document/PropertyRows.h"

namespace
{
// Numbers the labels from 0 in the order given, and that number is what ApplyValue stores. The
// order is therefore part of the meaning: for the theme, 0, 1 and 2 have to stay light, dark and
// custom, as GetHTMLCode tests for them.
wxPGChoices VideoSiteChoices(std::initializer_list<const char*> labels)
{
    wxPGChoices choices;
    int position = 0;
    for (const char* label : labels)
        choices.Add(label, position++);
    return choices;
}
} // namespace

void CWebYouTube::PopulatePropertyGrid(wxPropertyGridPage* page)
{
    // Calls the general object rather than the Flash class, which is what keeps the movie's rows
    // out. ApplyValue skips the same class, so the two stay matched.
    CZelvanObject::PopulatePropertyGrid(page);

    AppendCategoryRow(page, "Misc", "Miscellanious Properties.");
    // Each row added here needs a branch with the same name in ApplyValue, or an edit in the
    // inspector would not reach the field.
    AppendSwitchRow(page, "AllowFullScreen", CWebFlash::AllowFullScreen,
                    "Indicates whether to allow full screen mode.");
    AppendSwitchRow(page, "AutoHideControls", AutoHideControls,
                    "The video progress bar and the player controls will slide out of view a couple of seconds "
                    "after the video starts playing.");
    AppendSwitchRow(page, "AutoStart", AutoStart,
                    "Indicates whether the media file should start automatically when the site visitor opens the "
                    "page.");
    AppendSwitchRow(page, "HighQuality", HighQuality, "Play in high quality mode.");
    AppendSwitchRow(page, "Loop", Loop, "Indicates whether to replay the media file when it ends.");
    AppendSwitchRow(page, "ShowRelatedVideos", ShowRelatedVideos, "Show Related Videos.");
    AppendSwitchRow(page, "SupportHTML5", SupportHTML5,
                    "Enable this option to support playing videos on mobile devices.");
    AppendTextRow(page, "URL", URL, "Specifies the URL.");
    AppendSwitchRow(page, "UseModestBranding", UseModestBranding,
                    "This option lets you use a YouTube player that does not show a YouTube logo.");
    AppendTextRow(page, "Version", Version, "Specifies the version of the YouTube player. Default: 3");
    {
        wxArrayString modes;
        // The empty entry stands for no window mode, in which case GetHTMLCode leaves the
        // parameter out. The property is an editable list, so a text outside these four can be
        // entered too.
        for (const char* mode : {"", "Window", "Opaque", "Transparent"})
            modes.Add(mode);
        // The translated word serves as both the label and the name of the row.
        const wxString name = wxGetTranslation("WindowMode");
        AppendPropertyRow(page, new wxEditEnumProperty(name, name, modes, wxArrayInt(), WindowMode),
                          "Specifies the window mode of the flash movie.");
    }

    AppendCategoryRow(page, "Style", "Style Properties.");
    AppendColourRow(page, "BorderColor", BorderColor, "Specifies the border color.");
    AppendColourRow(page, "ControlBarColor", ControlBarColor, "Specifies the color of the controlbar.");
    // "Red" is 0 and adds nothing to the player address; "White" is 1 and adds the colour
    // parameter.
    AppendChoiceRow(page, "ProgressBar", VideoSiteChoices({"Red", "White"}), ProgressBar,
                    "Specifies the color of the progress bar.");
    AppendSwitchRow(page, "ShowBorder", ShowBorder, "Specifies whether to display a border around the object.");
    AppendChoiceRow(page, "Theme", VideoSiteChoices({"Light", "Dark", "Custom"}), Theme,
                    "Specifies the YouTube theme.");
}

bool CWebYouTube::ApplyValue(wxPGProperty* property)
{
    // The general rows are offered first, and true comes back only when one of them took the
    // change. Below this point the property can only be one of this kind's own rows.
    if (CZelvanObject::ApplyValue(property))
        return true;
    const wxVariant value = property->GetValue();
    const wxString name = property->GetName();
    // The branches follow the type of the row. Switches are read as booleans, and the two choices
    // as the number given by VideoSiteChoices. For the colours, "<<" is the wxWidgets operator
    // that takes the colour out of the variant into the field on its left.
    if (IsPropertyRow(name, "AllowFullScreen"))
        CWebFlash::AllowFullScreen = value.GetBool();
    else if (IsPropertyRow(name, "AutoHideControls"))
        AutoHideControls = value.GetBool();
    else if (IsPropertyRow(name, "AutoStart"))
        AutoStart = value.GetBool();
    else if (IsPropertyRow(name, "Loop"))
        Loop = value.GetBool();
    else if (IsPropertyRow(name, "SupportHTML5"))
        SupportHTML5 = value.GetBool();
    else if (IsPropertyRow(name, "HighQuality"))
        HighQuality = value.GetBool();
    else if (IsPropertyRow(name, "URL"))
        URL = property->GetValueAsString();
    else if (IsPropertyRow(name, "ShowRelatedVideos"))
        ShowRelatedVideos = value.GetBool();
    else if (IsPropertyRow(name, "UseModestBranding"))
        UseModestBranding = value.GetBool();
    else if (IsPropertyRow(name, "BorderColor"))
        BorderColor << value;
    else if (IsPropertyRow(name, "ControlBarColor"))
        ControlBarColor << value;
    else if (IsPropertyRow(name, "ShowBorder"))
        ShowBorder = value.GetBool();
    else if (IsPropertyRow(name, "Theme"))
        Theme = value.GetLong();
    else if (IsPropertyRow(name, "ProgressBar"))
        ProgressBar = value.GetLong();
    else if (IsPropertyRow(name, "Version"))
        Version = property->GetValueAsString();
    else if (IsPropertyRow(name, "WindowMode"))
        WindowMode = EditableChoiceText(property);
    // Reached for the rows stored above as well as for a name that none of the branches knows.
    return false;
}
