#pragma once

#include <wx/colour.h>
#include <wx/font.h>
#include <wx/object.h>

#include <cstdint>

// The shared data of a drawing surface: the size, the pixels (4 bytes each,
// red, green, blue, alpha, rows from the top), the pen and the font.
class wxImageAlphaData : public wxRefCounter
{
public:
    wxImageAlphaData();
    ~wxImageAlphaData() override;

    int m_width = 0;
    int m_height = 0;
    std::uint32_t* m_data = nullptr;
    wxColour m_pen;
    wxFont m_font;
};
