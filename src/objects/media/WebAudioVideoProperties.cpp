// The media player's rows in the property inspector; the rows shown follow
// the player type.

#include "objects/media/WebAudioVideo.h"

#include <wx/intl.h>
#include <wx/propgrid/manager.h>
#include <wx/propgrid/propgrid.h>
#include <wx/propgrid/props.h>

#include "document/EventsProperty.h"
#include "document/FilePropertyEx.h"
#include "document/PropertyRows.h"
#include "foundation/DialogFunctions.h"

namespace
{
// Builds the player's rows in the property inspector, writes edits back to the object's fields and
// hides the rows that the current type has no use for. PopulatePropertyGrid appends every row
// whatever the type, then calls PropertyGridCleanup, which hides rows by the bit masks declared
// here. ApplyValue takes one edited row, finds its field through small tables and stores the
// value; a new type runs the cleanup again. Row names are translated texts, so building, hiding
// and applying must start from the same English ids. AssetsModified ties this to publishing: edits
// to files or to the type set it.
enum MediaTypeMask
{
    FlashPlayerOnly = 1 << CWebAudioVideo::TypeFlashPlayer,
    QuickTimeOnly = 1 << CWebAudioVideo::TypeQuickTime,
    RealPlayerOnly = 1 << CWebAudioVideo::TypeRealPlayer,
    DefaultPlayerOnly = 1 << CWebAudioVideo::TypeDefaultMediaPlayer,
    AudioOnly = 1 << CWebAudioVideo::TypeHtml5Audio,
    VideoOnly = 1 << CWebAudioVideo::TypeHtml5Video
};

// The rows that follow the type, in the order they are set, with the types
// that show them.
const struct
{
    // The untranslated English id; PropertyGridCleanup translates it before the lookup, so it must
    // match the id used when the row was appended.
    const char* id;
    // A set of MediaTypeMask bits. "Hide" has 2 | 8 = 10, so it shows for types 1 and 3 and for no
    // other.
    int types;
} MediaTypeRows[] = {
    {"Hide", QuickTimeOnly | DefaultPlayerOnly},
    {"Volume", FlashPlayerOnly},
    {"Image", FlashPlayerOnly},
    {"Controller", QuickTimeOnly},
    {"Console", RealPlayerOnly},
    {"Controls", RealPlayerOnly},
    {"Style", FlashPlayerOnly},
    {"Title", FlashPlayerOnly},
    {"Description", FlashPlayerOnly},
    {"ShowInfoButton", FlashPlayerOnly},
    {"ShowFullscreenButton", FlashPlayerOnly},
    {"ShowScaleButton", FlashPlayerOnly},
    {"ShowVolumeControls", FlashPlayerOnly},
    {"ShowTime", FlashPlayerOnly},
    {"ShowLargePlayButton", FlashPlayerOnly},
    {"Preload", AudioOnly | VideoOnly},
    {"MuteAudio", VideoOnly},
    {"ShowControls", AudioOnly | VideoOnly},
    {"Poster", VideoOnly},
    {"AlternativeFormat1", AudioOnly | VideoOnly},
    {"AlternativeFormat2", AudioOnly | VideoOnly},
    {"Events ", AudioOnly | VideoOnly},
};

// A picture row's chooser offers the picture types; a media row's every file.
void MediaAppendFileRow(wxPropertyGridPage* page, const char* id, const wxString& file, const char* help,
                        bool picture = false)
{
    // The translated id serves as both label and name. PropertyGridCleanup looks rows up by that
    // same translation, so a row named by its bare id would not be found in a translated
    // interface.
    const wxString name = wxGetTranslation(id);
    auto* row = new wxFilePropertyEx(name, name, file);
    AppendPropertyRow(page, picture ? wxFilePropertyEx::ForPictures(row) : row, help);
}

// Offered untranslated, because the chosen text goes into the RealPlayer markup as it stands. The
// list only suggests; other text can be typed in.
const char* const MediaControlsSuggestions[] = {
    "ImageWindow", "All", "ControlPanel", "PlayButton", "PlayOnlyButton", "PauseButton", "StopButton",
    "FFCtrl", "RWCtrl", "MuteCtrl", "MuteVolume", "VolumeSlider", "PositionSlider", "TACCtrl",
    "HomeCtrl", "InfoVolumePanel", "InfoPanel", "StatusBar", "StatusField", "PositionField"};
} // namespace

// Appends the base object's rows first, then the player's own for all six types. Since no row is
// left out here, a change of type only has to hide or show rows and never rebuilds the page.
void CWebAudioVideo::PopulatePropertyGrid(wxPropertyGridPage* page)
{
    CZelvanObject::PopulatePropertyGrid(page);

    AppendCategoryRow(page, "Misc", "Miscellanious Properties.");
    // The labels stand in the order of PlayerType, because the chosen number is stored straight
    // into Type. A label inserted in the middle would shift the meaning of the ones after it.
    AppendChoiceRow(page, "Type",
                    TranslatedChoices({"FlashPlayer", "QuickTime", "RealPlayer", "DefaultMediaPlayer", "HTML5 Audio",
                                       "HTML5 Video"}),
                    Type, "Specifies the type of the media plugin.");
    AppendSwitchRow(page, "AutoStart", AutoStart,
                    "Indicates whether the media file should start automatically when the site visitor opens the "
                    "page.");
    AppendTextRow(page, "Console", Console,
                  "Specifies a console name used to link multiple RealPlayer Plug-in instances.");
    AppendSwitchRow(page, "Controller", Controller, "Indicates whether to display the control bar.");
    {
        // An editable choice row takes its starting value as text, so a Controls value outside the
        // suggestions is still shown. The empty wxArrayInt leaves the choices numbered by
        // position.
        wxArrayString suggestions;
        for (const char* text : MediaControlsSuggestions)
            suggestions.Add(text);
        const wxString name = wxGetTranslation("Controls");
        AppendPropertyRow(page, new wxEditEnumProperty(name, name, suggestions, wxArrayInt(), Controls),
                          "Specifies the visible components of the RealPlayer Plug-in.");
    }
    MediaAppendFileRow(page, "Filename", Filename, "Specifies the filename of the media file.");
    AppendSwitchRow(page, "Hide", Hide, "Indicates whether to hide the object.");
    AppendSwitchRow(page, "Loop", Loop, "Indicates whether to replay the media file when it ends.");
    AppendSwitchRow(page, "Preload", Preload,
                    "The video will be loaded at page load, and ready to run. Ignored if \"autostart\" is present.");
    AppendSwitchRow(page, "MuteAudio", MuteAudio, "Specifies whether the audio should be muted.");
    AppendSwitchRow(page, "ShowControls", ShowControls,
                    "Specifies whether controls will be displayed, such as a play button.");
    MediaAppendFileRow(page, "Poster", Poster, "Specifies the filename or URL of an image representing the video.",
                       true);
    MediaAppendFileRow(page, "AlternativeFormat1", AlternativeFormat1, "Specifies the filename of an alternative format.");
    MediaAppendFileRow(page, "AlternativeFormat2", AlternativeFormat2, "Specifies the filename of an alternative format.");
    // Both this row and Poster pass true for the picture chooser, while the media and alternative
    // format rows accept every kind of file.
    MediaAppendFileRow(page, "Image", Image, "Specifies the filename of the media file.", true);
    AppendTextRow(page, "Title", Title,
                  "Specifies the title of the video. This will be displayed in the player if the user click the "
                  "'Info' button.");
    AppendTextRow(page, "Description", Description,
                  "Specifies the description of the video. This will be displayed in the player if the user click "
                  "the 'Info' button.");
    AppendSwitchRow(page, "ShowInfoButton", ShowInfoButton,
                    "Specifies whether the 'Info' button should be displayed in the control bar.");
    AppendSwitchRow(page, "ShowFullscreenButton", ShowFullscreenButton,
                    "Specifies whether the 'Fullscreen' button should be displayed in the control bar.");
    AppendSwitchRow(page, "ShowScaleButton", ShowScaleButton,
                    "Specifies whether the 'Scale' button should be displayed in the control bar.");
    AppendSwitchRow(page, "ShowVolumeControls", ShowVolumeControls,
                    "Specifies whether the volume controls should be displayed in the control bar.");
    AppendSwitchRow(page, "ShowTime", ShowTime,
                    "Specifies whether the time should be displayed in the control bar.");
    AppendSwitchRow(page, "ShowLargePlayButton", ShowLargePlayButton,
                    "Specifies whether the large play button should be displayed in the center of the player.");
    // Counted in tenths: GetPlayerVariables divides by 10, so 7 here is published as 0.70 and the
    // upper limit 10 as 1.00.
    AppendSpinRow(page, "Volume", Volume, 0, 10, "Specifies the audio volume.");

    // The rows that follow belong to this category and are hidden together with it. That is why
    // MediaTypeRows lists "Style" but none of the colour and size rows below, and why a new row
    // for the built-in player's look belongs here.
    AppendCategoryRow(page, "Style", "Style Properties.");
    AppendColourRow(page, "BackgroundColor", BackgroundColor, "Specifies the background color.");
    AppendColourRow(page, "ButtonColor", ButtonColor, "Specifies the color of buttons.");
    AppendSpinRow(page, "ControlSpacing", ControlSpacing, 0, 999, "Specifies the spacing between controls.");
    AppendColourRow(page, "ControlBarColor", ControlBarColor, "Specifies the color of the controlbar.");
    AppendSpinRow(page, "ControlBarHeight", ControlBarHeight, 16, 999, "Specifies the height of the control bar.");
    AppendColourRow(page, "DescriptionColor", DescriptionColor, "Specifies the color of the description.");
    AppendColourRow(page, "GradientColor", GradientColor, "Specifies the gradient color.");
    AppendColourRow(page, "SliderColor", SliderColor, "Specifies the color of the slider.");
    AppendSpinRow(page, "SliderHeight", SliderHeight, 1, 99, "Specifies the height of the sliders.");
    AppendColourRow(page, "SliderTrackerColor", SliderTrackerColor, "Specifies the color of the slider tracker.");
    AppendColourRow(page, "TimeColor", TimeColor, "Specifies the color of the time.");
    AppendColourRow(page, "TitleColor", TitleColor, "Specifies the color of the title.");
    AppendColourRow(page, "TotalTimeColor", TotalTimeColor, "Specifies the color of the total time.");
    AppendSpinRow(page, "VolumeLength", VolumeLength, 10, 999, "Specifies the width of the volume bar.");

    AppendCategoryRow(page, "Events", "Events properties", true);
    // With wxPG_LABEL the property takes its label as its name. Its object, document and page item
    // are filled in before the row joins the page.
    auto* events = new wxEventsProperty(wxGetTranslation("Events"), wxPG_LABEL);
    events->ObjectType = 16019;
    events->Object = this;
    events->Document = Document;
    events->PageItem = PageItem;
    AppendPropertyRow(page, events, "Trigger actions based on object events.");
    // The hint is the text the grid shows in the cell while the row has no value of its own.
    page->SetPropertyAttribute(events, wxPG_ATTR_HINT, _("(Collection)"));

    // Must come last, since rows are looked up by name and one appended later would stay visible
    // for every type.
    PropertyGridCleanup(page->GetGrid());
}

// Sets both states, hidden and shown, for each listed row, so it can run again after any change of
// type. Rows missing from the table, such as Filename, Loop and AutoStart, are left as they are.
void CWebAudioVideo::PropertyGridCleanup(wxPropertyGrid* grid)
{
    if (!grid)
        return;
    for (const auto& row : MediaTypeRows)
    {
        // An id may end in a space, as "Events " does. The translation is looked up without the
        // space, which is then put back, so the name stays distinct from plain "Events".
        wxString id = wxGetTranslation(wxString(row.id).Trim());
        if (wxString(row.id).EndsWith(" "))
            id += " ";
        // The range test comes before the shift, which is undefined for a negative count; a type
        // outside 0 to 5 hides every listed row. For type 5 the bit is 32: "Poster" has it and
        // shows, "Volume" has only 1 and is hidden.
        if (wxPGProperty* property = grid->GetPropertyByName(id))
            property->Hide(Type < 0 || Type > 5 || !(row.types & (1 << Type)));
    }
}

// Tries the base class, then the switch, number, colour and text tables, and last the type row.
// The first match stores the value and ends the search.
bool CWebAudioVideo::ApplyValue(wxPGProperty* property)
{
    // True from the base class ends the work here. The player's own rows return false even when
    // they were stored, so the result does not tell a caller whether a row was known.
    if (CZelvanObject::ApplyValue(property))
        return true;
    const wxVariant value = property->GetValue();
    const wxString name = property->GetName();
    // A wxVariant has no getter for colours; wxWidgets unpacks them with this operator instead.
    const auto colour = [&value]() {
        wxColour c;
        c << value;
        return c;
    };

    // The tables hold addresses of this object's fields, so they are built anew on each call and
    // cannot be static. A new switch needs a line here as well as its row in PopulatePropertyGrid.
    const struct
    {
        const char* id;
        bool* field;
    } switches[] = {{"AutoStart", &AutoStart},
                    {"Controller", &Controller},
                    {"Hide", &Hide},
                    {"Loop", &Loop},
                    {"Preload", &Preload},
                    {"MuteAudio", &MuteAudio},
                    {"ShowControls", &ShowControls},
                    {"ShowInfoButton", &ShowInfoButton},
                    {"ShowFullscreenButton", &ShowFullscreenButton},
                    {"ShowScaleButton", &ShowScaleButton},
                    {"ShowVolumeControls", &ShowVolumeControls},
                    {"ShowTime", &ShowTime},
                    {"ShowLargePlayButton", &ShowLargePlayButton}};
    for (const auto& row : switches)
        if (IsPropertyRow(name, row.id))
        {
            *row.field = value.GetBool();
            return false;
        }

    const struct
    {
        const char* id;
        int* field;
    } numbers[] = {{"Volume", &Volume},
                   {"ControlSpacing", &ControlSpacing},
                   {"ControlBarHeight", &ControlBarHeight},
                   {"SliderHeight", &SliderHeight},
                   {"VolumeLength", &VolumeLength}};
    for (const auto& row : numbers)
        if (IsPropertyRow(name, row.id))
        {
            *row.field = value.GetLong();
            return false;
        }

    // BackgroundColor is the base class's field; the others are the player's own.
    const struct
    {
        const char* id;
        wxColour* field;
    } colours[] = {{"BackgroundColor", &BackgroundColor},   {"ButtonColor", &ButtonColor},
                   {"ControlBarColor", &ControlBarColor},   {"DescriptionColor", &DescriptionColor},
                   {"GradientColor", &GradientColor},       {"SliderColor", &SliderColor},
                   {"SliderTrackerColor", &SliderTrackerColor}, {"TimeColor", &TimeColor},
                   {"TitleColor", &TitleColor},             {"TotalTimeColor", &TotalTimeColor}};
    for (const auto& row : colours)
        if (IsPropertyRow(name, row.id))
        {
            *row.field = colour();
            return false;
        }

    const struct
    {
        const char* id;
        wxString* field;
        // Marks fields that name a file. Changing one sets AssetsModified, without which a publish
        // of modified objects only would skip the copy.
        bool file;
    } texts[] = {{"Console", &Console, false},
                 {"Controls", &Controls, false},
                 {"Title", &Title, false},
                 {"Description", &Description, false},
                 {"Filename", &Filename, true},
                 {"Image", &Image, true},
                 {"Poster", &Poster, true},
                 {"AlternativeFormat1", &AlternativeFormat1, true},
                 {"AlternativeFormat2", &AlternativeFormat2, true}};
    // File rows give their text straight from the variant, while the plain text rows, among them
    // the editable Controls choice, go through EditableChoiceText.
    for (const auto& row : texts)
        if (IsPropertyRow(name, row.id))
        {
            *row.field = row.file ? value.GetString() : EditableChoiceText(property);
            if (row.file)
                AssetsModified = true;
            return false;
        }

    // Type has to be stored before the calls below, because the row masks and the design picture
    // both depend on the new value.
    if (IsPropertyRow(name, "Type"))
    {
        Type = value.GetLong();
        // The player movie is written only while the files count as changed.
        AssetsModified = true;
        PropertyGridCleanup(property->GetGrid());
        wxPGPropertyFixFocus(property);
        LoadTypePicture();
    }
    return false;
}
