#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include "document/ZelvanObject.h"

// A Flash movie on a page: a placeholder on the canvas, and in the published
// page either the object and embed tags or a script that hands the movie to
// SWFObject. The video-site player derives from it, and the media player
// fills one to write its built-in player.
class CWebFlash : public CZelvanObject
{
public:
    CWebFlash();
    explicit CWebFlash(const wxRect& rect);
    ~CWebFlash() override;

    // Sets every field to its default.
    void CommonConstruct();

    // A variable's entry split at its first "=" that has no backslash before
    // it; a backslash before "=" in the name or the value keeps the "=" and
    // is dropped. False, with the whole entry as the name, when the entry
    // holds no such "=".
    static bool SplitVariable(const wxString& entry, wxString& name, wxString& value);
    // The entry of a name and a value: an "=" in the name gets a backslash,
    // so the entry splits back into the same name.
    static wxString JoinVariable(const wxString& name, const wxString& value);

    // --- Page-object contract ---------------------------------------------

    wxString GetName() override;
    int GetImageIndex() override;
    int GetAssetCount() override;
    wxString GetAssetFileName(int index) override;
    void SetAssetFileName(int index, wxString& file) override;
    void Draw(wxDC* dc) override;
    // The place of plug-in content on the canvas: a dashed outline and a
    // note, as browsers now show such content as an empty box.
    static void DrawPluginPlace(wxDC* dc, const wxRect& rect);
    void MoveTo(wxRect const& rect, CZelvanView* view) override;
    void OnEditProperties() override;
    CZelvanObject* Clone(CZelvanDoc* document, CZelvanPageItem* item) override;
    bool IncludeSwfObject() override;
    bool Serialize(wxSerialize& archive) override;
    void SerializeFileContents(wxSerialize& archive) override;
    void PopulatePropertyGrid(wxPropertyGridPage* page) override;
    bool ApplyValue(wxPGProperty* property) override;
    // Copies a local movie into the site; false when it cannot be copied.
    bool CopyObjectSpecificFiles(wxString& outputFolder, bool onlyModified) override;
    wxString GetHTMLCode(bool innerOnly) override;
    void FreeMemory() override;

    // Fields, in declared order.
    bool AutoStart;                 // "play"
    bool Loop;                      // "loop"
    bool DisplayMenu;               // "menu"
    wxString Filename;              // local path or web address
    wxString Quality;
    wxString Scale;
    wxString Version;               // "8,0,0,0"
    wxString WindowMode;
    bool AllowFullScreen;
    wxString ScriptAccess;
    bool UseSwfObject;
    wxArrayString FlashVariables;   // name "=" value

protected:
    // The movie's path in the published site: a web address as it is, else
    // the publish subfolder of its extension and the encoded file name.
    wxString GetMoviePath() const;
    // The script form of the movie, playing the movie at the path given.
    wxString GetScriptMarkup(const wxString& moviePath) const;

private:
    wxString GetTagMarkup(bool innerOnly) const;

    wxDECLARE_DYNAMIC_CLASS(CWebFlash);
};
