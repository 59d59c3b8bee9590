#pragma once

#include <wx/propgrid/property.h>

// The two integer child rows shared by the size and point rows: the first
// child edits x (or the width), the second y (or the height).

template <class Pair>
void RefreshPairChildren(wxPGProperty& property, const Pair& value)
{
    if (property.GetChildCount() < 2)
        return;
    property.Item(0)->SetValue(value.x);
    property.Item(1)->SetValue(value.y);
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
