#pragma once

#include "support/ChildProcess.h"
#include "support/JsonValue.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

// Headless Chromium driven through its DevTools protocol (a websocket on
// 127.0.0.1), for checking published pages in a real browser. Every host
// name resolves to 127.0.0.1, so no page can reach outside the machine.
// One page in the UTC time zone, with cookies, storage and cache of its own;
// it ends when the object goes. The objects of a program share one browser
// process (started by the first Start, ended when the program exits), each
// with a browser context and a connection of its own.
class HeadlessBrowser
{
public:
    struct Box
    {
        double left = 0, top = 0, width = 0, height = 0;
        bool found = false;
    };

    HeadlessBrowser();
    ~HeadlessBrowser();
    HeadlessBrowser(const HeadlessBrowser&) = delete;
    HeadlessBrowser& operator=(const HeadlessBrowser&) = delete;

    // The browser program, empty when none is installed.
    static std::string FindProgram();

    // Opens a page of the given size in a fresh browser context, starting
    // the shared browser when none runs (or the one that ran has died);
    // false with Error() set when that fails.
    bool Start(int width = 1024, int height = 768);
    const std::string& Error() const { return m_error; }

    // Opens the address (a file:// or http:// address) and waits for the
    // page's load event. The waits are generous: on a busy machine a large
    // page may take long to load, and only a page that never loads fails.
    bool Navigate(const std::string& url, int timeoutMilliseconds = 120000);

    // Runs the expression in the page (promises awaited) and returns its
    // value; a thrown error is added to ScriptErrors() and gives Null.
    JsonValue Evaluate(const std::string& expression);
    // Evaluates the expression until it is true or the time is over; while
    // it throws it counts as false.
    bool WaitFor(const std::string& expression, int timeoutMilliseconds = 5000);
    // Lets the page run for the time, collecting what it reports.
    void Wait(int milliseconds);
    // Lets the page run, collecting what it reports, until the condition
    // (read from the reports) holds or the time is over. The wait is
    // generous: a busy machine may deliver a report late.
    bool WaitUntil(const std::function<bool()>& reported, int timeoutMilliseconds = 30000);

    // The border box of the first element that matches the CSS selector, in
    // page coordinates (the scroll offset added).
    Box BoxOf(const std::string& selector);

    void MovePointer(double x, double y);
    void Click(double x, double y);
    // Clicks the middle of the element; false when there is none.
    bool ClickElement(const std::string& selector);
    // Types the text into the focused element, one key at a time.
    void Type(const std::string& text);
    // Presses a named key ("Tab", "Enter", "Escape", "ArrowUp", "ArrowDown").
    void PressKey(const std::string& key);
    // Scrolls the window to the position.
    void ScrollTo(double x, double y);
    // Saves a PNG picture of the visible page.
    bool Screenshot(const std::filesystem::path& file);

    // What the page reported so far.
    const std::vector<std::string>& ConsoleMessages() const { return m_console; }
    // Console messages of the error level.
    const std::vector<std::string>& ConsoleErrors() const { return m_consoleErrors; }
    const std::vector<std::string>& ScriptErrors() const { return m_scriptErrors; }
    // Requests that failed or were answered with a status of 400 or more
    // (the browser's own request for "/favicon.ico" is not counted).
    const std::vector<std::string>& FailedRequests() const { return m_failedRequests; }
    // All of the three above, one per line; empty when the page is clean.
    std::string Problems() const;

    // The id of the shared browser process, -1 when none was started (for
    // tests that end it to see the next Start recover).
    static int SharedProcessId();

private:
    struct SharedProcess;
    static std::unique_ptr<SharedProcess>& Shared();
    static std::unique_ptr<SharedProcess> Launch(std::string& error);
    bool OpenPage(int width, int height);
    void ClosePage();
    bool Connect(int port, const std::string& path);
    bool SendFrame(const std::string& text);
    bool ReadFrame(std::string& text, int timeoutMilliseconds);
    // Sends a command and waits for its answer, handling events meanwhile.
    JsonValue Command(const std::string& method, const JsonValue& params = JsonValue::MakeObject(),
                      bool toPage = true, int timeoutMilliseconds = 120000);
    void HandleEvent(const JsonValue& message);
    void PumpUntil(int timeoutMilliseconds, const std::string& event = std::string());
    void Mouse(const std::string& type, double x, double y, int clicks = 0);

    int m_socket = -1;
    int m_nextId = 1;
    bool m_connectionLost = false;   // a command had no answer
    std::string m_context;           // the browser context of the page
    std::string m_target;
    std::string m_session;
    std::string m_error;
    std::string m_pending;      // bytes read but not yet framed
    std::string m_seenEvent;    // the event PumpUntil waits for
    bool m_eventSeen = false;
    std::vector<std::string> m_console;
    std::vector<std::string> m_consoleErrors;
    std::vector<std::string> m_scriptErrors;
    std::vector<std::string> m_failedRequests;
    std::map<std::string, std::string> m_requestUrls;
};
