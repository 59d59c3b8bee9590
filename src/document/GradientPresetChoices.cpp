/*
 * Turns the application's gradient list into property choices; without an application the list is
 * empty and selected is 0.
 */
#include "document/GradientPresetChoices.h"

#include "app/ZelvanApp.h"

wxPGChoices GradientPresetChoices(const wxString& name, int& selected)
{
    wxPGChoices choices;
    selected = 0;
    if (const CZelvanApp* app = GetZelvanApp())
    {
        for (size_t i = 0; i < app->m_arrGradients.GetCount(); ++i)
        {
            const wxString& preset = app->m_arrGradients[i].m_name;
            // The value is an index into m_arrGradients, so it only fits while that array keeps
            // its order.
            choices.Add(preset, static_cast<int>(i));
            if (preset.CmpNoCase(name) == 0)
                selected = static_cast<int>(i);
        }
    }
    return choices;
}
