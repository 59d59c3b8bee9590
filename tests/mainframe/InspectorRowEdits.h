#pragma once

// The inspector's rows as the user edits them: which rows can be changed, a
// value other than a row's own, and the change made through the grid.

#include "mainframe/MainFrame.h"

#include <wx/colour.h>
#include <wx/propgrid/advprops.h>
#include <wx/propgrid/manager.h>
#include <wx/propgrid/props.h>

#include <vector>

namespace inspector_rows
{
// The rows the user can change, by name: every editable row below the
// categories; a row made of child rows is changed through its children.
inline void CollectRows(wxPGProperty* parent, std::vector<wxString>& names)
{
    for (unsigned int i = 0; i < parent->GetChildCount(); ++i)
    {
        wxPGProperty* row = parent->Item(i);
        if (row->IsCategory() || row->GetChildCount() > 0)
        {
            CollectRows(row, names);
            continue;
        }
        if (row->HasFlag(wxPG_PROP_READONLY) || !row->IsEnabled() || row->HasFlag(wxPG_PROP_HIDDEN))
            continue;
        names.push_back(row->GetName());
    }
}

inline std::vector<wxString> InspectorRows(CMainFrame* frame)
{
    std::vector<wxString> names;
    if (wxPropertyGridPage* page = frame->GetPropertyPage())
        CollectRows(page->GetRoot(), names);
    return names;
}

inline wxPGProperty* FindRow(CMainFrame* frame, const wxString& name)
{
    wxPropertyGridPage* page = frame->GetPropertyPage();
    return page ? page->GetPropertyByName(name) : nullptr;
}

// A value other than the row's own that the row accepts; false, with the
// reason, when there is none.
inline bool ChangedValue(wxPGProperty* row, const wxString& picture, wxVariant& out, wxString& why)
{
    const wxVariant value = row->GetValue();
    const wxString type = value.IsNull() ? wxString("null") : value.GetType();
    if (type == "wxColour" || type == "wxColourPropertyValue")
    {
        wxColour colour;
        if (type == "wxColour")
            colour << value;
        else
        {
            wxColourPropertyValue held;
            held << value;
            colour = held.m_colour;
        }
        const wxColour other(255 - colour.Red(), 255 - colour.Green(), 128);
        wxVariant changed;
        if (type == "wxColour")
            changed << other;
        else
            changed << wxColourPropertyValue(other);
        out = changed;
        return true;
    }
    const wxPGChoices& choices = row->GetChoices();
    if (choices.IsOk() && choices.GetCount() > 0)
    {
        if (choices.GetCount() < 2)
        {
            why = "a row with one choice";
            return false;
        }
        const int index = row->GetChoiceSelection();
        const unsigned int next = index < 0 ? 0 : (static_cast<unsigned int>(index) + 1) % choices.GetCount();
        if (type == "long")
            out = wxVariant(static_cast<long>(choices.GetValue(next)));
        else
            out = wxVariant(choices.GetLabel(next));
        return true;
    }
    if (type == "bool")
    {
        out = wxVariant(!value.GetBool());
        return true;
    }
    if (type == "long")
    {
        const long current = value.GetLong();
        const wxVariant max = row->GetAttribute(wxPG_ATTR_MAX);
        out = wxVariant(!max.IsNull() && current >= max.GetLong() ? current - 1 : current + 1);
        return true;
    }
    if (type == "double")
    {
        out = wxVariant(value.GetDouble() + 1.5);
        return true;
    }
    if (type == "string")
    {
        const wxString text = value.GetString();
        if (row->IsKindOf(wxCLASSINFO(wxFileProperty)))
        {
            out = wxVariant(picture);
            return true;
        }
        long number = 0;
        if (!text.empty() && text.ToLong(&number))
            out = wxVariant(wxString::Format("%ld", number + 1));
        else
            out = wxVariant(text + "x");
        return true;
    }
    if (type == "arrstring")
    {
        // One more entry, in the form the list rows hold (text, value and
        // selection for items).
        wxArrayString list = value.GetArrayString();
        list.Add("x|x|No");
        out = wxVariant(list);
        return true;
    }
    why = "no changed value for a row of type " + type + " (" + row->GetClassInfo()->GetClassName() + ")";
    return false;
}

// Sets a row through the grid as the user does; false when the row is gone
// or no changed value can be had.
inline bool ChangeRow(CMainFrame* frame, const wxString& name, const wxString& picture, wxString& why)
{
    wxPGProperty* row = FindRow(frame, name);
    if (!row)
    {
        why = "the row is gone";
        return false;
    }
    wxVariant value;
    if (!ChangedValue(row, picture, value, why))
        return false;
    frame->m_pPropertyGrid->GetGrid()->ChangePropertyValue(row, value);
    return true;
}
} // namespace inspector_rows
