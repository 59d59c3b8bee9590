#pragma once

class wxDC;
class wxWindow;

// The window the desktop's renderer takes its look from when a form field
// is drawn into the context: the context's own window, else the main
// window; null when there is neither (the field then draws its own picture).
wxWindow* NativeRendererWindow(wxDC* dc);
