#pragma once

#include "document/ZelvanObject.h"

// A named anchor: a link target on its page, published as an invisible
// anchor and offered by the link editors. Never smaller than its icon.
class CWebBookmark : public CZelvanObject
{
public:
    CWebBookmark();
    explicit CWebBookmark(const wxRect& rect);
    ~CWebBookmark() override;

    wxString GetName() override;
    int GetImageIndex() override;
    void Draw(wxDC* dc) override;
    void MoveTo(const wxRect& rect, CZelvanView* view) override;
    void OnEditProperties() override;
    CZelvanObject* Clone(CZelvanDoc* document, CZelvanPageItem* item) override;
    // An anchor whose anchor name an earlier anchor of the page already has,
    // in any letter case (a pasted or duplicated copy), takes a new one
    // (GetBookmarkName).
    void ResetUniqueName() override;
    bool Serialize(wxSerialize& archive) override;
    void PopulatePropertyGrid(wxPropertyGridPage* page) override;
    bool ApplyValue(wxPGProperty* property) override;
    wxString GetHTMLCode(bool innerOnly) override;
    // Keeps the icon: it is all the bookmark draws.
    void FreeMemory() override;
    // AnchorName, or the object name while it has none.
    wxString GetLinkAnchor() const override;

    wxString AnchorName;

private:
    void SetDefaults();

    wxDECLARE_DYNAMIC_CLASS(CWebBookmark);
};

// The anchor a bookmark object offers to links: its anchor name, or its
// object name while it has none; the object name for any other object.
wxString GetBookmarkAnchor(const CZelvanObject* object);
