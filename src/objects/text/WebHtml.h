#pragma once

#include <wx/font.h>

#include "document/ZelvanObject.h"

// The HTML snippet object: code written as entered, at its own position
// (bare or in a positioned box of its own) or in one of the page's six
// custom-code places.
class CWebHtml : public CZelvanObject
{
public:
    CWebHtml();
    explicit CWebHtml(const wxRect& rect);
    ~CWebHtml() override;

    wxString GetName() override;
    int GetImageIndex() override;
    void Draw(wxDC* dc) override;
    void MoveTo(const wxRect& rect, CZelvanView* view) override;
    // Both open the snippet editor on the code.
    void OnEditProperties() override;
    void OnEditHTML() override;
    // The snippet editor over the program's window, installed by the window
    // layer: true on OK with the edited code. While unset, editing changes
    // nothing.
    static bool (*EditHtmlText)(wxString& code);
    CZelvanObject* Clone(CZelvanDoc* document, CZelvanPageItem* item) override;
    // The snippet writes its own box where its placement asks for one.
    bool UseDIV() override;
    bool Serialize(wxSerialize& archive) override;
    void PopulatePropertyGrid(wxPropertyGridPage* page) override;
    bool ApplyValue(wxPGProperty* property) override;
    // The fragment of placements 0 and 1; empty for the page places.
    wxString GetHTMLCode(bool innerOnly) override;
    // HTML when Type is that placement.
    wxString GetPlacedHtml(int placement) override { return Type == placement ? HTML : wxString(); }

    wxString HTML;
    wxString Description;
    int Overflow;   // 0 default, 1 hidden, 2 scroll, 3 auto
    int Type;       // placement 0 to 7 (see CZelvanPage's placements)

private:
    void SetDefaults();

    wxDECLARE_DYNAMIC_CLASS(CWebHtml);
};

// The design picture shared by the code objects: a grey-blue panel with a
// big word in the middle and, when the panel is at least 50 pixels high, a
// label below the middle. The word's font shrinks (and a word of two breaks
// into two lines) to fit a small panel.
void DrawCodeObjectPanel(wxDC* dc, const wxRect& rect, const wxString& label, const wxString& word);

// The font, at its own size or smaller (never below 6 points), in which
// text (of one line or more) fits box on dc; the 6-point font when none
// does.
wxFont FitPlaceholderFont(wxDC& dc, const wxFont& font, const wxString& text, const wxSize& box);

// text broken at blanks into lines (joined by "\n") of at most width
// pixels in the dc's font; a word longer than that keeps a line of its own.
wxString WrapPlaceholderText(wxDC& dc, const wxString& text, int width);

// Text made safe inside an HTML comment: no "--" anywhere and no "-" at the
// end, so the comment cannot close early or run on.
wxString ToSafeHtmlComment(const wxString& text);
