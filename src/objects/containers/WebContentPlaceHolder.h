#pragma once

#include <wx/image.h>

#include "document/ZelvanObject.h"

class wxPropertyGrid;

// The content placeholder of a master frame page: the place where a page
// that names the master frame puts its own objects. Its content alignment
// is the object's horizontal alignment.
class CWebContentPlaceHolder : public CZelvanObject
{
public:
    enum
    {
        OverflowExpand = 0,
        OverflowHidden = 1,
        OverflowScroll = 2
    };

    CWebContentPlaceHolder();
    explicit CWebContentPlaceHolder(const wxRect& rect);

    // Sets the defaults that differ from every object's.
    void CommonConstruct();

    wxString GetName() override;
    int GetImageIndex() override;
    int GetAssetCount() override;
    wxString GetAssetFileName(int index) override;
    void SetAssetFileName(int index, wxString& file) override;
    void Draw(wxDC* dc) override;
    void MoveTo(wxRect const& rect, CZelvanView* view) override;
    void OnEditProperties() override;
    CZelvanObject* Clone(CZelvanDoc* document, CZelvanPageItem* item) override;
    bool Serialize(wxSerialize& archive) override;
    void PopulatePropertyGrid(wxPropertyGridPage* page) override;
    bool ApplyValue(wxPGProperty* property) override;
    // The background picture reaches a page only through the master frame.
    bool CopyObjectSpecificFiles(wxString& outputFolder, bool onlyModified) override;
    void FreeMemory() override;
    // 0: the border is drawn by the content block of the pages composed in
    // the placeholder; on its own page the placeholder keeps its whole box.
    int GetBorderWidth() override;

    // Shows the background rows that the background mode uses.
    void PropertyGridCleanup(wxPropertyGrid* grid);

    int Overflow;           // 0 Expand, 1 Hidden, 2 Scroll
    wxImage ImageCache;     // the decoded background picture, not stored

private:
    wxDECLARE_DYNAMIC_CLASS(CWebContentPlaceHolder);
};
