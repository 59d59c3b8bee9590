// Small services the whole program reaches through the application object.
#include "app/ZelvanApp.h"

#include "document/ZelvanDoc.h"
#include "document/ZelvanPageItem.h"
#include "foundation/ColorFunctions.h"

#include <wx/intl.h>

#include <cmath>
#include <cstdlib>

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

wxString GetSmartLinkDescription(const wxString& link, CZelvanDoc* doc)
{
    wxString result = link;

    static const char* const relative[][2] = {
        {"smartlink://parent", wxTRANSLATE("Parent Page")},
        {"smartlink://child", wxTRANSLATE("Child Page")},
        {"smartlink://next", wxTRANSLATE("Next Page")},
        {"smartlink://previous", wxTRANSLATE("Previous Page")},
        {"smartlink://back", wxTRANSLATE("History.Back")},
    };
    for (const auto& form : relative)
    {
        if (link.Contains(form[0]))
        {
            result = wxGetTranslation(form[1]);
            break;
        }
    }

    // Tested whatever the first forms gave.
    if (link.Contains("smartlink://close"))
        result = _("Close the current browser window");
    else if (link.Contains("smartlink://print"))
        result = _("Print the current Page");
    else if (link.Contains("smartlink://reload"))
        result = _("Reload Page");
    else if (link.Contains("smartlink://page"))
    {
        result = _("Page in this web site");
        if (doc)
        {
            // The five-digit page id follows the 16 characters of the form.
            const int id = std::atoi(link.Mid(16, 5).utf8_str());
            if (CZelvanPageItem* item = doc->FindPageID(id))
                result = item->Name;
        }
    }
    return result;
}
