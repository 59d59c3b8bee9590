// The marquee's rows in the property inspector: the text's background and
// border rows, and the scrolling settings in "Misc".

#include "objects/text/WebMarquee.h"
#include "document/SpinRowEditor.h"

#include <wx/intl.h>
#include <wx/propgrid/advprops.h>
#include <wx/propgrid/manager.h>
#include <wx/propgrid/propgrid.h>

namespace
{
// The row is added before its help text is set, because the help is attached by looking the row up
// by name on the page.
wxPGProperty* WebMarqueeAppend(wxPropertyGridPage* page, wxPGProperty* parent, wxPGProperty* row, const char* help)
{
    page->AppendIn(parent, row);
    page->SetPropertyHelpString(row->GetName(), wxGetTranslation(help));
    return row;
}

// Each label's position is the value stored: with "Scroll", "Slide", "Alternate", choosing "Slide"
// stores 1. Reordering the labels would therefore change the meaning of saved documents. The row's
// name is its translated label, since wxPG_LABEL is passed for it.
wxPGProperty* WebMarqueeChoice(wxPropertyGridPage* page, wxPGProperty* parent, const char* id,
                               std::initializer_list<const char*> labels, int value, const char* help)
{
    wxPGChoices choices;
    int position = 0;
    for (const char* label : labels)
        choices.Add(wxGetTranslation(label), position++);
    return WebMarqueeAppend(page, parent, new wxEnumProperty(wxGetTranslation(id), wxPG_LABEL, choices, value), help);
}

// A whole-number row with spin buttons, limited to 0 through 999. The attributes are set after the
// row is on the page, as they are applied through the page.
wxPGProperty* WebMarqueeSpin(wxPropertyGridPage* page, wxPGProperty* parent, const char* id, int value,
                             const char* help)
{
    wxPGProperty* row =
        WebMarqueeAppend(page, parent, new wxIntProperty(wxGetTranslation(id), wxPG_LABEL, value), help);
    page->SetPropertyEditor(row, wxPGSpinRowEditor::Get());
    page->SetPropertyAttribute(row, wxPG_ATTR_MIN, 0);
    page->SetPropertyAttribute(row, wxPG_ATTR_MAX, 999);
    return row;
}

// Row names are translated labels, so the identifier has to be translated the same way before
// comparing. An untranslated comparison would fail in any language that renames the row.
bool WebMarqueeIs(const wxString& name, const char* id)
{
    return name == wxGetTranslation(id);
}
} // namespace

void CWebMarquee::PopulatePropertyGrid(wxPropertyGridPage* page)
{
    // The text's rows, less those a marquee does not have.
    CWebText::PopulatePropertyGrid(page);
    for (const char* id : {"Compatibility", "Defragment", "Overflow", "PublishAsImage", "ImageType",
                           "IncludeTextInAlt", "Image"})
    {
        // Each row is looked up first, so one that the text class did not add is passed over.
        if (wxPGProperty* row = page->GetPropertyByName(wxGetTranslation(id)))
            page->DeleteProperty(row);
    }

    // "Misc" is made by the text's rows, so it can be found only after the base call above. The
    // marquee's settings join that category and do not open a second one of the same name.
    wxPGProperty* misc = page->GetPropertyByName(wxGetTranslation("Misc"));
    WebMarqueeChoice(page, misc, "Behaviour", {"Scroll", "Slide", "Alternate"}, m_behaviour,
                     "Specifies the behaviour of the text.");
    WebMarqueeChoice(page, misc, "Direction", {"Left", "Right", "Up", "Down"}, m_direction,
                     "Specifies the direction of scrolling.");
    WebMarqueeSpin(page, misc, "Loop", m_loop, "Number of times to repeat scrolling (0=Continuously).");
    WebMarqueeAppend(page, misc,
                     new wxBoolProperty(wxGetTranslation("PauseOnMouseOver"), wxPG_LABEL, m_pauseOnMouseOver),
                     "Specifies whether to pause scrolling on mouseover.");
    WebMarqueeSpin(page, misc, "ScrollAmount", m_scrollAmount,
                   "Specifies the amount of movement (in pixels) between the successive displays.");
    WebMarqueeSpin(page, misc, "ScrollDelay", m_scrollDelay,
                   "Specifies the delay (in milliseconds) between the successive displays that give the "
                   "impression of animation.");

    // Comes last, when the rows it adjusts are in place.
    PropertyGridCleanup(page->GetGrid());
}

// The text class sees each change first, and a row it accepts never reaches the marquee's
// comparisons.
bool CWebMarquee::ApplyValue(wxPGProperty* property)
{
    // The base's rows (true) and the shared background and border rows.
    if (CWebText::ApplyValue(property))
        return true;
    const wxVariant value = property->GetValue();
    const wxString name = property->GetName();
    // An enum row's value is the position of its label, so it can be stored directly: "Up" in the
    // direction row gives 2, one of the two directions for which TextLayoutWidth wraps the text in
    // the box.
    if (WebMarqueeIs(name, "Behaviour"))
        m_behaviour = value.GetLong();
    else if (WebMarqueeIs(name, "Direction"))
        m_direction = value.GetLong();
    else if (WebMarqueeIs(name, "Loop"))
        m_loop = value.GetLong();
    else if (WebMarqueeIs(name, "PauseOnMouseOver"))
        m_pauseOnMouseOver = value.GetBool();
    else if (WebMarqueeIs(name, "ScrollAmount"))
        m_scrollAmount = value.GetLong();
    else if (WebMarqueeIs(name, "ScrollDelay"))
        m_scrollDelay = value.GetLong();
    return false;
}

void CWebMarquee::PropertyGridCleanup(wxPropertyGrid* grid)
{
    // The background rows follow the fill mode as the text's do; the text's
    // publish-as-image rows are not on a marquee's page.
    CWebText::PropertyGridCleanup(grid);
}
