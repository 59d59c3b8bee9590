#pragma once

// Shared by the payment button's tests: a stock picture folder of test
// pictures in a scratch resources folder (with the publish folders of the
// picture types), and the shipped folder of the source tree.

#include "objects/images/ImageTestSupport.h"

#include "objects/forms/WebPayPal.h"

#include <filesystem>

// The resources folder of the scope holds "paypal" with "big.png"
// (120 x 40, blue), "buynow10.gif" (100 x 30) and "small.png" (80 x 20, red).
class PayPalPictures
{
public:
    PayPalPictures()
    {
        const std::filesystem::path folder = Folder();
        std::filesystem::create_directories(folder);
        WriteTestPicture(wxString((folder / "big.png").string()), 120, 40, *wxBLUE);
        WriteTestPicture(wxString((folder / "small.png").string()), 80, 20, *wxRED);
        WriteTestPicture(wxString((folder / "buynow10.gif").string()), 100, 30, *wxGREEN, wxBITMAP_TYPE_PNG);
    }
    bool HasApp() const { return m_scope.HasApp(); }
    std::filesystem::path Resources() const { return m_scope.Resources().Path(); }
    std::filesystem::path Folder() const { return Resources() / "paypal"; }

private:
    ImagePublishScope m_scope;
};

// The stock pictures shipped with the program (resources/paypal of the
// source tree).
inline std::filesystem::path ShippedPayPalFolder()
{
    return std::filesystem::path(ORVELLE_TEST_DATA_DIR) / ".." / ".." / "resources" / "paypal";
}
