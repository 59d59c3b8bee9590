#pragma once

#include "document/ZelvanObject.h"

// An iframe showing a web address or a page of the site.
class CWebInlineFrame : public CZelvanObject
{
public:
    CWebInlineFrame();
    explicit CWebInlineFrame(const wxRect& rect);
    ~CWebInlineFrame() override;

    wxString GetName() override;
    int GetImageIndex() override;
    // The address is the object's one link.
    int GetURLCount() override;
    wxString GetURL(int index) override;
    void SetURL(int index, wxString& url) override;
    void Draw(wxDC* dc) override;
    void MoveTo(wxRect const& rect, CZelvanView* view) override;
    void OnEditProperties() override;
    CZelvanObject* Clone(CZelvanDoc* document, CZelvanPageItem* item) override;
    // The iframe positions itself.
    bool UseDIV() override;
    bool Serialize(wxSerialize& archive) override;
    void PopulatePropertyGrid(wxPropertyGridPage* page) override;
    bool ApplyValue(wxPGProperty* property) override;
    // The frame is named after the object while its frame name is empty.
    wxString GetHTMLCode(bool innerOnly) override;
    wxString GetCSS() override;

    wxString AlternateText;   // text between the tags, escaped
    wxString FrameName;       // the element's name; the object's name while empty
    int Scrollbars;           // 0 if needed, 1 never, 2 always
    wxString URL;             // a web address or a page link

private:
    void SetDefaults();
    // The CBorder style: the own style, "Default" being solid.
    int GetFrameBorderStyle() const;

    wxDECLARE_DYNAMIC_CLASS(CWebInlineFrame);
};
