#pragma once

#include "document/ZelvanObject.h"
#include "foundation/XmlDocument.h"

#include <wx/bitmap.h>

#include <map>

// The page object of an installed extension package. One class serves every
// package: the object remembers its package file, holds the package's
// object descriptor and keeps the values the user gave the descriptor's
// rows, keyed by variable token. The package is read again whenever an
// object is created, loaded or copied; nothing is shared between objects.
class CWebAddon : public CZelvanObject
{
public:
    CWebAddon();
    explicit CWebAddon(const wxRect& rect);
    ~CWebAddon() override;

    wxString GetName() override;
    int GetImageIndex() override;
    void Draw(wxDC* dc) override;
    void MoveTo(const wxRect& rect, CZelvanView* view) override;
    void OnEditProperties() override;
    CZelvanObject* Clone(CZelvanDoc* document, CZelvanPageItem* item) override;
    bool IncludePngFix() override;
    bool UseDIV() override;
    bool Serialize(wxSerialize& archive) override;
    void ResetUniqueName() override;
    wxString GetBkColor() override;
    wxString GetBkImage() override;
    // The markup is not generated yet: the object publishes nothing.
    wxString GetHTMLCode(bool innerOnly) override;

    // Reads the package of that file name from the "extensions" folder
    // (whatever folder the path names) and its object descriptor. False only
    // when there is no such package file (or its name is not a plain file
    // name). With interactive, the inspector shows the new rows at once.
    bool Initialize(const wxString& packagePath, bool interactive);

    // The stored value of the variable (token compared without regard to
    // case; the first match in the map's order); false, value untouched,
    // when none is stored.
    bool LookupVariable(const wxString& token, wxString& value) const;

    bool m_initialized;
    int m_minWidth;
    int m_minHeight;
    CXmlDocument m_descriptor;
    bool m_useDiv;
    int m_renderMethod;
    wxString m_html;
    wxString m_text;
    std::map<wxString, wxString> m_variables;
    int m_rowIndex;
    wxString m_packagePath;
    wxBitmap m_icon;

private:
    void SetDefaults();
    // Takes over the root attributes and design picture of a parsed
    // descriptor.
    void ReadDescriptorRoot();

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(CWebAddon);
};
