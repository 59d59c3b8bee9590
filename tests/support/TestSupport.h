#pragma once

#include <gtest/gtest.h>

// True when the toolkit's GUI part was started (a display was available).
bool HasDisplay();

// Skips the current test when no display is available.
#define REQUIRE_DISPLAY()                                       \
    do {                                                        \
        if (!HasDisplay())                                      \
            GTEST_SKIP() << "needs a display (run under xvfb-run)"; \
    } while (0)
