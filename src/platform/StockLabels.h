#pragma once

// The native toolkit's stock items (the standard buttons' "OK", "Cancel",
// "Apply", "Help", "Yes", "No", "Close" and the rest) worded by the
// program's own translation lookup. The toolkit words them by the system's
// locale, which may lack the language the program shows; with this they read
// in the program's language whether or not the system has it.
class CStockLabels
{
public:
    // Installs the wording once; later calls do nothing. False where the
    // toolkit has no stock items or no display is open.
    static bool Install();
};
