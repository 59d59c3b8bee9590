#pragma once

#include "app/ZelvanApp.h"

#include <gtest/gtest.h>

#include <wx/string.h>

// Runs a test of the application object's start-up steps in a fresh
// temporary HOME, with the resources folder a temporary folder of its own.
// Afterwards HOME, the language and the folders of the running application
// object are put back.
class AppTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes text to the file at path, making its folder.
    static void WriteFile(const wxString& path, const wxString& text);
    static wxString ReadFile(const wxString& path);
    // The program's source folder of shipped data.
    static wxString SourceResources();

    CZelvanApp& App() { return wxGetApp(); }

    wxString m_root;       // temporary folder holding both
    wxString m_home;       // HOME during the test
    wxString m_resources;  // the application's resources folder during the test

private:
    bool m_hadHome = false;
    wxString m_oldHome;
    wxString m_oldResources;
    wxString m_oldUserData;
};
