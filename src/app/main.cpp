// Entry point of the orvelle executable: hands control to the toolkit.
#include "app/ZelvanApp.h"

wxIMPLEMENT_APP_NO_MAIN(CZelvanApp);

int main(int argc, char** argv)
{
    return wxEntry(argc, argv);
}
