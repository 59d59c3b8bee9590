/*
 * Builds an object's property rows in a live wxPropertyGrid, lets a test edit one through the
 * object's own ApplyValue, and reports which rows exist, show or are enabled. A test adds its
 * object to the document, calls Populate, and then uses the lookups, which see only what the last
 * Populate left in the grid. The row lists at the end serve as expected values for those lookups.
 */
#pragma once

// An inspector page in a shown frame and a page of a document with one
// text style, for the form fields' inspector tests.

#include "document/ZelvanDoc.h"
#include "document/ZelvanObject.h"
#include "document/ZelvanPageItem.h"
#include "foundation/Style.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/propgrid/manager.h>

#include <string>
#include <vector>

using InspectorRows = std::vector<std::string>;

// Members are initialised in declaration order, so frame must stay declared before manager, which
// takes it as its parent.
struct FormInspectorFixture
{
    FormInspectorFixture()
        : frame(new wxFrame(nullptr, wxID_ANY, "inspector", wxDefaultPosition, wxSize(400, 700)))
        , manager(new wxPropertyGridManager(frame, wxID_ANY, wxDefaultPosition, wxSize(400, 700)))
    {
        // Populate works on page 0, so that page has to exist before the first call.
        manager->AddPage("Properties");
        frame->Show();
        wxString name = "index";
        item = doc.FindPageID(doc.AddPage(name, -1));
        CStyle style;
        style.Name = "Field";
        doc.Styles.Add(style);
    }
    // Destroy is wxWidgets' way to delete a top-level window, after pending events are handled;
    // the manager goes with it as its child.
    ~FormInspectorFixture() { frame->Destroy(); }

    // Returns the pointer with its own type, so a test can create, add and keep a field in one
    // statement.
    template <class Field> Field* Add(Field* field)
    {
        doc.Add(item, field);
        return field;
    }
    void Populate(CZelvanObject& object)
    {
        // Clearing deletes the old rows, so pointers from Row are no longer valid after another
        // Populate.
        manager->GetPage(0)->Clear();
        object.PopulatePropertyGrid(manager->GetPage(0));
    }
    wxPropertyGrid* Grid() { return manager->GetGrid(); }
    wxPGProperty* Row(const wxString& name) { return Grid()->GetPropertyByName(name); }
    // Sets the row's value and applies it; the result of ApplyValue.
    bool Change(CZelvanObject& object, const wxString& name, const wxVariant& value)
    {
        wxPGProperty* row = Row(name);
        EXPECT_NE(row, nullptr) << name;
        // EXPECT_NE records the failure but goes on, so this return keeps a missing row from being
        // dereferenced.
        if (!row)
            return false;
        // SetValue sends no change event, which is why ApplyValue is called by hand.
        row->SetValue(value);
        return object.ApplyValue(row);
    }
    InspectorRows Categories()
    {
        InspectorRows names;
        wxPGProperty* root = Grid()->GetRoot();
        for (unsigned i = 0; i < root->GetChildCount(); ++i)
            names.push_back(root->Item(i)->GetName().ToStdString());
        return names;
    }
    // An unknown category gives an empty list, not a failure. Hidden rows are included unless
    // shownOnly is set.
    InspectorRows RowsOf(const wxString& category, bool shownOnly = false)
    {
        InspectorRows rows;
        if (wxPGProperty* parent = Row(category))
            for (unsigned i = 0; i < parent->GetChildCount(); ++i)
                if (!shownOnly || !parent->Item(i)->HasFlag(wxPG_PROP_HIDDEN))
                    rows.push_back(parent->Item(i)->GetName().ToStdString());
        return rows;
    }
    // How many of the rows are in the grid, and how many of those enabled.
    std::pair<int, int> PresentAndEnabled(const InspectorRows& ids)
    {
        int present = 0;
        int enabled = 0;
        for (const std::string& id : ids)
            if (wxPGProperty* row = Row(id))
            {
                ++present;
                enabled += row->IsEnabled() ? 1 : 0;
            }
        return {present, enabled};
    }

    CZelvanDoc doc;
    CZelvanPageItem* item = nullptr;
    wxFrame* frame;
    wxPropertyGridManager* manager;
};

// The background rows in order, the rows each fill mode shows (by mode), and
// the rows a text style greys.
inline const InspectorRows& InspectorBackgroundRows()
{
    static const InspectorRows rows = {"BackgroundMode", "BackgroundColor", "BackgroundImage", "GradientColor",
                                       "GradientName", "GradientStyle", "HorizontalAlignment", "Repeat",
                                       "VerticalAlignment"};
    return rows;
}
// The mode is used directly as the index, so it must be 0 to 4. Mode 3, for example, shows the
// colour, the gradient colour and the gradient style beside the mode row.
inline const InspectorRows& InspectorShownBackgroundRows(int mode)
{
    static const InspectorRows shown[] = {
        {"BackgroundMode", "BackgroundColor"},
        {"BackgroundMode", "BackgroundImage", "HorizontalAlignment", "Repeat", "VerticalAlignment"},
        {"BackgroundMode"},
        {"BackgroundMode", "BackgroundColor", "GradientColor", "GradientStyle"},
        {"BackgroundMode", "GradientName", "GradientStyle"},
    };
    return shown[mode];
}
// Holds the nine background rows in a different order, then four border and six text rows. It
// suits counting with PresentAndEnabled, not comparing order.
inline const InspectorRows& InspectorLookRows()
{
    static const InspectorRows rows = {"BackgroundMode", "BackgroundColor", "BackgroundImage", "HorizontalAlignment",
                                       "Repeat", "VerticalAlignment", "GradientColor", "GradientStyle",
                                       "GradientName", "BorderStyle", "BorderColor", "BorderWidth", "BorderRadius",
                                       "Bold", "Italic", "FontName", "FontSize", "TextColor", "Underline"};
    return rows;
}
