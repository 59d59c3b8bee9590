#pragma once

#include "document/ZelvanObject.h"

// The horizontal line: a bar of one colour, published as a positioned hr
// element. At most 100 pixels high.
class CWebLine : public CZelvanObject
{
public:
    static constexpr int MaxHeight = 100;

    CWebLine();
    explicit CWebLine(const wxRect& rect);
    ~CWebLine() override;

    wxString GetName() override;
    int GetImageIndex() override;
    void Draw(wxDC* dc) override;
    void MoveTo(const wxRect& rect, CZelvanView* view) override;
    void OnEditProperties() override;
    CZelvanObject* Clone(CZelvanDoc* document, CZelvanPageItem* item) override;
    bool UseDIV() override;
    bool Serialize(wxSerialize& archive) override;
    void PopulatePropertyGrid(wxPropertyGridPage* page) override;
    bool ApplyValue(wxPGProperty* property) override;
    wxString GetHTMLCode(bool innerOnly) override;
    wxString GetCSS() override;

    int LineValue;   // kept in the record, read by nothing else

private:
    void SetDefaults();

    wxDECLARE_DYNAMIC_CLASS(CWebLine);
};
