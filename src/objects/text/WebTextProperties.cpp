// The text object's rows in the property inspector.

#include "objects/text/WebText.h"

#include <wx/intl.h>
#include <wx/propgrid/advprops.h>
#include <wx/propgrid/manager.h>
#include <wx/propgrid/propgrid.h>

#include "document/SpinRowEditor.h"
#include "document/ColourPropertyZqe.h"
#include "document/PropertyRows.h"
#include "foundation/DialogFunctions.h"

namespace
{
// Numbers the labels from 0 in the order given, and that number is what the object stores. For
// Overflow, "Hidden" is 1 and "Auto" is 3, the values GetCustomStyle switches on, so reordering a
// list changes the meaning of stored values.
wxPGChoices WebTextChoices(std::initializer_list<const char*> labels)
{
    wxPGChoices choices;
    int value = 0;
    for (const char* label : labels)
        choices.Add(wxGetTranslation(label), value++);
    return choices;
}

// Takes a newly made row, which the page owns once it is appended. The help text is set afterwards
// because it is looked up by the row's name on the page; a null help sets none.
wxPGProperty* WebTextAppend(wxPropertyGridPage* page, wxPGProperty* row, const char* help)
{
    page->Append(row);
    if (help)
        page->SetPropertyHelpString(row->GetName(), wxGetTranslation(help));
    return row;
}

wxPGProperty* WebTextCategory(wxPropertyGridPage* page, const char* id, const char* help)
{
    // wxPG_LABEL makes the translated label the row's name too, which is why rows are later found
    // by translation and not by the plain id.
    return WebTextAppend(page, new wxPropertyCategory(wxGetTranslation(id), wxPG_LABEL), help);
}

wxPGProperty* WebTextChoice(wxPropertyGridPage* page, const char* id, wxPGChoices choices, int value,
                            const char* help)
{
    return WebTextAppend(page, new wxEnumProperty(wxGetTranslation(id), wxPG_LABEL, choices, value), help);
}

wxPGProperty* WebTextSpin(wxPropertyGridPage* page, const char* id, int value, const char* help)
{
    wxPGProperty* row = WebTextAppend(page, new wxIntProperty(wxGetTranslation(id), wxPG_LABEL, value), help);
    page->SetPropertyEditor(row, wxPGSpinRowEditor::Get());
    // Bounds the value to 0 through 99 for the rows made here, the border's radius and width.
    page->SetPropertyAttribute(row, wxPG_ATTR_MIN, 0);
    page->SetPropertyAttribute(row, wxPG_ATTR_MAX, 99);
    return row;
}

wxPGProperty* WebTextColour(wxPropertyGridPage* page, const char* id, const wxColour& colour, const char* help)
{
    const wxString label = wxGetTranslation(id);
    return WebTextAppend(page, new wxColourPropertyZqe(label, label, colour), help);
}

// Holds only while the id translates as it did when the row was made, since the name is that
// translated label.
bool WebTextIs(const wxString& name, const char* id)
{
    return name == wxGetTranslation(id);
}
} // namespace

// An id used here must be spelled the same in ApplyValue and in the table of PropertyGridCleanup;
// a mismatch gives no error, the row is just not matched.
void CWebText::PopulatePropertyGrid(wxPropertyGridPage* page)
{
    CZelvanObject::PopulatePropertyGrid(page);

    AppendBackgroundRows(page, *this);

    WebTextCategory(page, "Border", nullptr);
    WebTextColour(page, "BorderColor", BorderColor, "Specifies the color of the border.");
    WebTextSpin(page, "BorderRadius", BorderRadius, "Specifies the radius of the border.");
    // The order follows the CBorder style numbers, from 0 for StyleNone, shown as "Default", to 8
    // for StyleOutset. With 0, GetCustomStyle writes no border.
    WebTextChoice(page, "BorderStyle",
                  WebTextChoices({"Default", "Dotted", "Dashed", "Solid", "Double", "Groove", "Ridge", "Inset",
                                  "Outset"}),
                  BorderStyle, "Specifies the style of the border.");
    WebTextSpin(page, "BorderWidth", BorderWidth, "Specifies the width of the border.");

    WebTextCategory(page, "Misc", "Miscellanious Properties.");
    // Choice 1 makes PageLayoutMode ask for lines placed one by one; with 0 that still happens for
    // a text that has line spacing.
    WebTextChoice(page, "Compatibility", WebTextChoices({"Default", "Optimize text positioning"}), m_compatibility,
                  "Specifies whether to optimize text for different browsers.");
    WebTextAppend(page, new wxBoolProperty(wxGetTranslation("Defragment"), wxPG_LABEL, m_defragment),
                  "Enable this option to defragment character formatting and optimize the generated HTML.");
    WebTextChoice(page, "Overflow", WebTextChoices({"None", "Hidden", "Scroll", "Auto"}), m_overflow,
                  "Specifies the overflow behavior of the text.");

    WebTextCategory(page, "Image", "Publish this text as an image.");
    WebTextAppend(page, new wxBoolProperty(wxGetTranslation("PublishAsImage"), wxPG_LABEL, m_publishAsImage),
                  "Publish this text as an image.");
    WebTextChoice(page, "ImageType", WebTextChoices({"PNG", "JPG"}), m_imageType,
                  "Specifies the image type (PNG or JPG).");
    WebTextAppend(page, new wxBoolProperty(wxGetTranslation("IncludeTextInAlt"), wxPG_LABEL, m_includeTextInAlt),
                  "Specifies whether to include the text in the ALT attribute (for SEO).");

    // Comes last, as it can only hide rows that are already in the grid.
    PropertyGridCleanup(page->GetGrid());
}

// Returns true only when the base class took the row. A row handled here changes its field and
// still gives false, as does an unknown one.
bool CWebText::ApplyValue(wxPGProperty* property)
{
    if (CZelvanObject::ApplyValue(property))
        return true;
    const wxVariant value = property->GetValue();
    const wxString name = property->GetName();
    // A lambda, so that the variant is read as a colour only in the branches of colour rows.
    auto colour = [&]() {
        wxColour c;
        c << value;
        return c;
    };
    auto cleanup = [&]() {
        if (wxPropertyGrid* grid = property->GetGrid())
            PropertyGridCleanup(grid);
        wxPGPropertyFixFocus(property);
    };

    bool modeChanged = false, imageChanged = false;
    if (ApplyBackgroundRow(*this, property, modeChanged, imageChanged))
    {
        if (modeChanged)
            cleanup();
        // An empty image replaces the loaded picture, so the one from before the change is not
        // kept.
        if (imageChanged)
            m_backgroundImage = wxImage();
    }
    else if (WebTextIs(name, "Overflow"))
        m_overflow = value.GetLong();
    else if (WebTextIs(name, "BorderColor"))
        BorderColor = colour();
    else if (WebTextIs(name, "BorderStyle"))
        BorderStyle = value.GetLong();
    else if (WebTextIs(name, "BorderWidth"))
        BorderWidth = value.GetLong();
    else if (WebTextIs(name, "BorderRadius"))
    {
        BorderRadius = value.GetLong();
        DestroyBoxShadow();
    }
    else if (WebTextIs(name, "PublishAsImage"))
    {
        // Set before the cleanup, which reads this field to show or hide ImageType and
        // IncludeTextInAlt.
        m_publishAsImage = value.GetBool();
        cleanup();
    }
    else if (WebTextIs(name, "ImageType"))
        m_imageType = value.GetLong();
    else if (WebTextIs(name, "IncludeTextInAlt"))
        m_includeTextInAlt = value.GetBool();
    else if (WebTextIs(name, "Compatibility"))
        m_compatibility = value.GetLong();
    else if (WebTextIs(name, "Defragment"))
        m_defragment = value.GetBool();
    return false;
}

// Shows the rows that fit the current background mode and image publishing, and hides the others
// without removing them, so they can return. Mode 3 shows BackgroundColor, GradientColor and
// GradientStyle; mode 2 shows none of the background rows listed.
void CWebText::PropertyGridCleanup(wxPropertyGrid* grid)
{
    if (!grid)
        return;
    const int mode = BackgroundMode;
    const struct
    {
        const char* id;
        bool shown;
    } rows[] = {
        {"BackgroundColor", mode == 0 || mode == 3},
        {"BackgroundImage", mode == 1},
        {"HorizontalAlignment", mode == 1},
        {"Repeat", mode == 1},
        {"GradientColor", mode == 3},
        {"GradientStyle", mode == 3 || mode == 4},
        {"GradientName", mode == 4},
        {"VerticalAlignment", mode == 1},
        {"ImageType", m_publishAsImage},
        {"IncludeTextInAlt", m_publishAsImage},
    };
    for (const auto& row : rows)
    {
        // A row the grid does not hold gives null and is passed over.
        if (wxPGProperty* property = grid->GetPropertyByName(wxGetTranslation(row.id)))
            grid->HideProperty(property, !row.shown);
    }
}
