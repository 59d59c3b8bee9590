#pragma once

class wxWindow;

// Scroll bars beside a window's content instead of over it.
class CClassicScrollBars
{
public:
    // GTK draws its scroll bars over the edge of the content by default
    // (overlay scrolling), covering whatever the window shows there; this
    // gives the window's own scroll bars a place of their own. False where
    // the window has no scrolled frame of the toolkit's, or the toolkit
    // offers no such choice.
    static bool Apply(wxWindow* window);
};
