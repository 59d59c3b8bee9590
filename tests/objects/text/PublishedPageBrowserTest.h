#pragma once

// Tests of a page published as the user publishes it and opened in headless
// Chromium: skipped without a display or without Chromium; the image
// handlers loaded and the program's publishing settings kept for the test
// and put back after it.

#include "objects/images/ImageTestSupport.h"
#include "support/HeadlessBrowser.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <optional>

class PublishedPageBrowserTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        REQUIRE_DISPLAY();
        if (HeadlessBrowser::FindProgram().empty())
            GTEST_SKIP() << "Chromium is not installed (Debian: chromium); scripts/setup installs it";
        EnsureImageHandlers();
        m_scope.emplace();
        ASSERT_TRUE(m_scope->HasApp());
    }

    std::optional<ImagePublishScope> m_scope;
};
