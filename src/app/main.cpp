// Entry point of the orvelle executable: hands control to the toolkit.
#include "app/ZelvanApp.h"

wxIMPLEMENT_APP_NO_MAIN(CZelvanApp);

int main(int argc, char** argv)
{
    // The toolkit drops an argument it cannot read as text; the program
    // says why it did not open it.
    if (argc > 1 && argv[1])
        CZelvanApp::StartArgumentBytes() = argv[1];
    return wxEntry(argc, argv);
}
