#pragma once

// A private home with an "extensions" folder for the extension object's
// tests, and the pieces of the descriptors they build.

#include "mainframe/MainFrameFixture.h"
#include "support/FileTypesScope.h"
#include "support/ScratchEnvironment.h"
#include "support/TestSupport.h"

#include "app/ZelvanApp.h"
#include "objects/extensions/PackageBytes.h"
#include "objects/extensions/WebAddon.h"

#include <wx/base64.h>
#include <wx/filename.h>

#include <string>

namespace addon_fixture
{
inline std::string Base64(const std::string& bytes)
{
    return wxBase64Encode(bytes.data(), bytes.size()).ToStdString();
}

// An object descriptor: root attributes and children.
inline std::string Descriptor(const std::string& attributes, const std::string& children)
{
    return "<object " + attributes + ">" + children + "</object>";
}

// PROPERTIES with one CATEGORY holding the given PROPERTY elements.
inline std::string Properties(const std::string& rows)
{
    return "<PROPERTIES><CATEGORY name=\"General\">" + rows + "</CATEGORY></PROPERTIES>";
}

inline std::string AddonPackage(const std::string& descriptor)
{
    return ZipBytes().Add("info.xml", "<x title=\"T\"></x>").Add("object.xmx", descriptor).Package();
}

class AddonTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
            wxInitAllImageHandlers();
        m_extensions = CZelvanApp::GetExtensionsFolder();
        wxFileName::Mkdir(m_extensions, 0700, wxPATH_MKDIR_FULL);
    }
    // Installs the package and gives an object of it placed at (5, 6),
    // 120 by 80, named Extension1.
    void Install(CWebAddon& addon, const std::string& descriptor, const std::string& name = "test.xmz")
    {
        WriteBytes((m_extensions + "/" + name).ToStdString(), AddonPackage(descriptor));
        addon.Rect = wxRect(5, 6, 120, 80);
        addon.Name = "Extension1";
        ASSERT_TRUE(addon.Initialize(name, false));
    }

    TemporaryHome m_home;
    wxString m_extensions;
    FileTypesScope m_types{"png|images", "gif|images", "js|scripts"};
};
} // namespace addon_fixture
