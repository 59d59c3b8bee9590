#pragma once

// Control events sent as the user's clicks would send them.

#include <gtest/gtest.h>
#include <wx/event.h>
#include <wx/window.h>

// Clicks the button with the id inside the window (a dialog's OK runs the
// toolkit's validation and transfer; a dialog not running modally is then
// hidden).
inline void ClickButton(wxWindow* parent, int id)
{
    wxWindow* button = parent->FindWindow(id);
    ASSERT_NE(button, nullptr) << "no button " << id;
    wxCommandEvent event(wxEVT_BUTTON, id);
    event.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(event);
}
