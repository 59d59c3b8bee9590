#pragma once

// Fills in the dialogs the inspector's rows open (CPropertyDialogs); the
// application calls it when it starts.
void InstallPropertyDialogs();
