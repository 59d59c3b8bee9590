#pragma once

#include <wx/colour.h>
#include <wx/imaglist.h>
#include <wx/string.h>

#include "document/ZelvanObject.h"

class wxPropertyGrid;

// An audio or video player on a page, of one of six types: the built-in
// Flash video player, the QuickTime and RealPlayer plug-ins, a plain embed
// element, and the HTML5 audio and video elements.
class CWebAudioVideo : public CZelvanObject
{
public:
    enum PlayerType
    {
        TypeFlashPlayer = 0,
        TypeQuickTime = 1,
        TypeRealPlayer = 2,
        TypeDefaultMediaPlayer = 3,
        TypeHtml5Audio = 4,
        TypeHtml5Video = 5
    };

    CWebAudioVideo();
    explicit CWebAudioVideo(const wxRect& rect);
    ~CWebAudioVideo() override;

    // Sets every field to its default.
    void CommonConstruct();
    // The media type of a file name by its extension; empty for others.
    wxString GetType(const wxString& fileName) const;
    // Shows the rows the current type uses and hides the others.
    void PropertyGridCleanup(wxPropertyGrid* grid);
    // The design picture of the current type.
    void LoadTypePicture();

    // The built-in player's variables, in order, each name "=" value.
    wxArrayString GetPlayerVariables() const;

    // --- Page-object contract ---------------------------------------------

    wxString GetName() override;
    int GetImageIndex() override;
    int GetAssetCount() override;
    wxString GetAssetFileName(int index) override;
    void SetAssetFileName(int index, wxString& file) override;
    void Draw(wxDC* dc) override;
    void MoveTo(wxRect const& rect, CZelvanView* view) override;
    void OnEditProperties() override;
    CZelvanObject* Clone(CZelvanDoc* document, CZelvanPageItem* item) override;
    bool IncludeSwfObject() override;
    bool Serialize(wxSerialize& archive) override;
    void SerializeFileContents(wxSerialize& archive) override;
    // The media file, the picture, the poster and the alternative formats.
    void VisitLocalFiles(const LocalFileVisit& visit) override;
    void PopulatePropertyGrid(wxPropertyGridPage* page) override;
    bool ApplyValue(wxPGProperty* property) override;
    // Writes the player movie for the built-in player and copies the local
    // files; false when any of them cannot be written.
    bool CopyObjectSpecificFiles(wxString& outputFolder, bool onlyModified) override;
    wxString GetHTMLCode(bool innerOnly) override;
    void FreeMemory() override;

    // Fields, in declared order.
    wxImageList ControlIcons;       // not stored
    wxString Filename;
    bool AutoStart;
    bool Hide;
    bool Loop;
    int Type;
    bool Cache;
    bool Controller;
    wxString Controls;
    wxString Console;
    wxString Image;
    wxColour ReservedColor1;
    wxColour ReservedColor2;
    wxString Title;
    wxString Description;
    bool ShowInfoButton;
    bool ShowFullscreenButton;
    bool ShowScaleButton;
    bool ShowVolumeControls;
    bool ShowTime;
    bool ShowLargePlayButton;
    int ReservedInt1;
    int ReservedInt2;
    bool ReservedFlag1;
    bool ReservedFlag2;
    bool ReservedFlag3;
    int VideoBufferTime;
    int TlInterval;
    int ReservedInt3;
    int Volume;                     // tenths, 0 to 10
    int ControlSpacing;
    int ControlBarHeight;
    int VolumeLength;
    bool ShowControls;
    bool Preload;
    bool MuteAudio;
    wxString Poster;
    wxString AlternativeFormat1;
    wxString AlternativeFormat2;
    wxColour ButtonColor;
    wxColour ControlBarColor;
    int ReservedInt4;
    wxColour GradientColor;         // the control bar's, not the base's
    int ReservedInt5;
    wxColour ReservedColor3;
    int ReservedInt6;
    wxColour TimeColor;
    int ReservedInt7;
    wxColour TotalTimeColor;
    int ReservedInt8;
    wxColour ReservedColor4;
    wxColour ReservedColor5;
    int SliderHeight;
    wxColour SliderColor;
    int ReservedInt9;
    wxColour SliderTrackerColor;
    int ReservedInt10;
    wxColour ReservedColor6;
    int ReservedInt11;
    wxColour TitleColor;
    wxColour DescriptionColor;
    wxColour ReservedColor7;
    int InfoBackgroundAlpha;

private:
    wxString GetPlayerMarkup(bool innerOnly);

    wxDECLARE_DYNAMIC_CLASS(CWebAudioVideo);
};
