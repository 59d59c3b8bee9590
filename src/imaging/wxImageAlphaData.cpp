/*
 * Gives new data its default pen and font, and frees the pixel array it owns.
 */
#include "imaging/wxImageAlphaData.h"

#include <wx/settings.h>

wxImageAlphaData::wxImageAlphaData()
    : m_pen(255, 255, 255, 255), m_font(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT))
{
}

wxImageAlphaData::~wxImageAlphaData()
{
    delete[] m_data;
}
