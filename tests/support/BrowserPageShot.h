#pragma once

// A page published as publishing writes it, opened in headless Chromium and
// its picture taken, for tests that set it beside the canvas. Each function
// reports failures with gtest assertions: call it within
// ASSERT_NO_FATAL_FAILURE.

#include "support/HeadlessBrowser.h"
#include "support/ScratchEnvironment.h"

#include <wx/gdicmn.h>
#include <wx/image.h>

#include <filesystem>

class CZelvanDoc;
class CZelvanPageItem;

// What the page is asked before its picture is taken.
struct BrowserShotSteps
{
    // The page must report no problem (HeadlessBrowser::Problems).
    bool noProblems = true;
    // How long the page runs after its load event (scripts that start on
    // it run first).
    int settleMilliseconds = 0;
};

// Opens the file in the browser (started at size) and takes its picture,
// kept beside the file under its name with ".png". The page must load and
// the picture must cover size.
void ShowInBrowser(HeadlessBrowser& browser, const std::filesystem::path& file, const wxSize& size, wxImage& shown,
                   const BrowserShotSteps& steps = {});

// Publishes the page into out, starts the browser at size and shows
// out/index.html in it (ShowInBrowser).
void PublishAndShowInBrowser(CZelvanDoc& doc, CZelvanPageItem* page, const ScratchFolder& out, const wxSize& size,
                             HeadlessBrowser& browser, wxImage& shown, const BrowserShotSteps& steps = {});
