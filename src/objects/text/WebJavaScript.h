#pragma once

#include "document/ZelvanObject.h"
#include "foundation/JavaScriptProperty.h"

#include <wx/arrstr.h>

class CXmlElement;

// A ready-made script of the script library "js.dat", published with the
// parameter values the user set in the inspector. Only the script's name,
// copyright, use-div flag and the values are stored; everything else is
// read from the library when needed.
class CWebJavaScript : public CZelvanObject
{
public:
    CWebJavaScript();
    explicit CWebJavaScript(const wxRect& rect);
    ~CWebJavaScript() override;

    // Called once after the script was picked for a new object.
    bool Initialize(wxString& name, bool useDiv);
    // The script picker of a newly drawn object: on OK initializes it with
    // the script picked (in view when given); false on Cancel.
    bool PickScript(CZelvanView* view);
    // The script library's picker, installed by the window layer: true on
    // OK with the script's name and use-div setting. While unset, picking
    // fails.
    static bool (*PickLibraryScript)(wxString& name, bool& useDiv);
    // The stored value of a parameter (name ignoring case), or empty.
    wxString GetParameterValue(const wxString& name) const;
    // Reads the declarations of the script's parameters unless held; true
    // when there are some.
    bool LoadProperties();

    wxString GetName() override;
    int GetImageIndex() override;
    void Draw(wxDC* dc) override;
    void MoveTo(const wxRect& rect, CZelvanView* view) override;
    void OnEditProperties() override;
    CZelvanObject* Clone(CZelvanDoc* document, CZelvanPageItem* item) override;
    bool UseDIV() override;
    bool Serialize(wxSerialize& archive) override;
    void SerializeFileContents(wxSerialize& archive) override;
    void PopulatePropertyGrid(wxPropertyGridPage* page) override;
    bool ApplyValue(wxPGProperty* property) override;
    bool CopyObjectSpecificFiles(wxString& outputFolder, bool onlyModified) override;
    // Adds the values of the script's picture parameters, which publishing
    // copies; a dropped value falls back to the library's.
    void VisitLocalFiles(const LocalFileVisit& visit) override;
    wxString GetHTMLCode(bool innerOnly) override;
    wxString GetHeaderHTML() override;

    wxString ScriptName;
    wxString Copyright;
    wxArrayString Values;     // "name|||value", bars inside escaped
    bool UseDiv;
    CArrayJavaScriptProperty Properties; // declarations, not stored

private:
    void SetDefaults();
    // Stores the value of a parameter, replacing an entry of that name.
    void SetParameterValue(const wxString& name, const wxString& value);

    wxDECLARE_DYNAMIC_CLASS(CWebJavaScript);
};
