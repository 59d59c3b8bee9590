/*
 * Registers the class with wxWidgets' run-time type information and starts objects empty, visible,
 * opaque and div-wrapped.
 */
#include "html/HtmlObject.h"

wxIMPLEMENT_DYNAMIC_CLASS(CHtmlObject, wxObject);

CHtmlObject::CHtmlObject()
    : m_rect(0, 0, 0, 0)
    , m_horizontalAlign(-1)
    , m_verticalAlign(-1)
    , m_useDiv(true)
    , m_isMenuBar(false)
    , m_opacity(100)
    , m_visible(true)
    , m_name(wxS("zv_"))
{
}

CHtmlObject::~CHtmlObject() = default;
