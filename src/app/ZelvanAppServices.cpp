// Small services the whole program reaches through the application object.
#include "app/ZelvanApp.h"

#include "foundation/ColorFunctions.h"

#include <cmath>

int CZelvanApp::ScaleFont(int size) const
{
    // An unmeasured or nonsensical resolution leaves the size alone.
    if (m_nScreenPPI == 96 || m_nScreenPPI <= 0)
        return size;
    const double factor = 96.0 / m_nScreenPPI;
    return static_cast<int>(std::round(static_cast<double>(size) * factor));
}

bool CZelvanApp::IsWebSafeFont(const wxString& face) const
{
    if (!WebSafeFonts)
        return true;
    return IsWebSafeFontName(face);
}
