#pragma once

#include "app/ZelvanApp.h"

#include <wx/arrstr.h>

#include <initializer_list>

// Sets the application's publish folders per file type ("ext|folder"
// entries) while it lives, and puts the old list back afterwards. Without an
// application object it does nothing and Active() is false.
class FileTypesScope
{
public:
    explicit FileTypesScope(std::initializer_list<const char*> entries)
    {
        wxArrayString types;
        for (const char* entry : entries)
            types.Add(entry);
        Set(types);
    }
    explicit FileTypesScope(const wxArrayString& types) { Set(types); }
    ~FileTypesScope()
    {
        if (m_app)
            m_app->m_arrFileTypes = m_old;
    }
    FileTypesScope(const FileTypesScope&) = delete;
    FileTypesScope& operator=(const FileTypesScope&) = delete;

    bool Active() const { return m_app != nullptr; }

private:
    void Set(const wxArrayString& types)
    {
        m_app = GetZelvanApp();
        if (!m_app)
            return;
        m_old = m_app->m_arrFileTypes;
        m_app->m_arrFileTypes = types;
    }

    CZelvanApp* m_app = nullptr;
    wxArrayString m_old;
};
