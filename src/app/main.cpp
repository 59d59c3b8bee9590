// Entry point of the orvelle executable: hands control to the toolkit.
#include "app/ZelvanApp.h"

wxIMPLEMENT_APP(CZelvanApp);
