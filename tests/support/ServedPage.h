#pragma once

// One page served from a LocalHttpServer and opened in headless Chromium.

#include "support/HeadlessBrowser.h"
#include "support/LocalHttpServer.h"

#include <gtest/gtest.h>

#include <string>

// Serves body at target, starts the server and the browser (800 by 600) and
// opens the page; a failure names the step that failed.
inline ::testing::AssertionResult OpenServedPage(LocalHttpServer& server, HeadlessBrowser& browser,
                                                 const std::string& target, std::string body)
{
    LocalHttpServer::Route route;
    route.body = std::move(body);
    server.SetRoute(target, std::move(route));
    if (!server.Start())
        return ::testing::AssertionFailure() << "the page's server did not start";
    if (!browser.Start(800, 600))
        return ::testing::AssertionFailure() << "the browser did not start: " << browser.Error();
    if (!browser.Navigate(server.Url(target)))
        return ::testing::AssertionFailure() << "the browser did not open " << target << ": " << browser.Error();
    return ::testing::AssertionSuccess();
}
