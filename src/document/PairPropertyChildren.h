#pragma once

#include <wx/propgrid/property.h>

// The two integer child rows shared by the size and point rows: the first
// child edits x (or the width), the second y (or the height).

// Sets the children from the row's value. They are set as parts of it: the
// grid repaints the row once with its children (and the editor of a child
// being edited) after the row's own value, rather than once for each child
// and again for the row, each paint at once.
template <class Pair>
void RefreshPairChildren(wxPGProperty& property, const Pair& value)
{
    if (property.GetChildCount() < 2)
        return;
    property.Item(0)->SetValue(value.x, nullptr, wxPG_SETVAL_FROM_PARENT);
    property.Item(1)->SetValue(value.y, nullptr, wxPG_SETVAL_FROM_PARENT);
}

template <class Pair>
wxVariant ChangePairChild(wxVariant& thisValue, int childIndex, wxVariant& childValue)
{
    Pair value;
    value << thisValue;
    const int number = static_cast<int>(childValue.GetLong());
    if (childIndex == 0)
        value.x = number;
    else if (childIndex == 1)
        value.y = number;
    wxVariant result;
    result << value;
    return result;
}
