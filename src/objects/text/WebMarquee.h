#pragma once

#include <wx/colour.h>

#include "objects/text/WebText.h"

class wxPropertyGrid;

// The scrolling-text page object: a rich text published inside a marquee
// element that places itself on the page.
class CWebMarquee : public CWebText
{
public:
    CWebMarquee();
    explicit CWebMarquee(const wxRect& rect);

    // Sets the marquee's defaults over the rich-text ones.
    void CommonConstruct();
    // Nothing: a new marquee is filled by the rich-text Initialize.
    void Initialize(wxString& text, int unused);
    using CWebText::Initialize;

    // --- Page-object contract ---------------------------------------------

    ~CWebMarquee() override;
    wxString GetName() override;
    int GetImageIndex() override;
    int GetURLCount() override;
    wxString GetURL(int index) override;
    void SetURL(int index, wxString& url) override;
    void VisitLocalFiles(const LocalFileVisit& visit) override;
    wxString GetCustomStyle() override;
    void Draw(wxDC* dc) override;
    // A marquee running left or right keeps each paragraph on one line, as
    // the page does: the text is laid out as wide as its longest line.
    int TextLayoutWidth(int width) override;
    // Marks the text for a new layout on every move.
    void MoveTo(wxRect const& rect, CZelvanView* view) override;
    void OnEditProperties() override;
    CZelvanObject* Clone(CZelvanDoc* document, CZelvanPageItem* item) override;
    bool IncludeEventAction(int action) override;
    bool IncludePopupScript() override;
    // The element positions itself: no wrapping div.
    bool UseDIV() override;
    bool Serialize(wxSerialize& archive) override;
    void PopulatePropertyGrid(wxPropertyGridPage* page) override;
    bool ApplyValue(wxPGProperty* property) override;
    // The fill colour as "#RRGGBB" unless the fill is transparent.
    wxString GetBkColor() override;
    bool CopyObjectSpecificFiles(wxString& outputFolder, bool onlyModified) override;
    // Clamps the direction and behaviour into their ranges first.
    wxString GetHTMLCode(bool innerOnly) override;
    wxString GetCSS() override;

    // Shows the background rows that matter for the fill mode.
    void PropertyGridCleanup(wxPropertyGrid* grid);

    // Fields, in declared order.
    wxString m_marqueeText;            // stored and copied only
    wxColour m_marqueeColor;           // stored and copied only
    int m_direction;                   // 0 left, 1 right, 2 up, 3 down
    int m_scrollDelay;                 // milliseconds between steps
    int m_scrollAmount;                // pixels per step
    int m_loop;                        // runs; 0 continuously
    int m_behaviour;                   // 0 scroll, 1 slide, 2 alternate
    bool m_pauseOnMouseOver;

private:
    wxDECLARE_DYNAMIC_CLASS(CWebMarquee);
};
