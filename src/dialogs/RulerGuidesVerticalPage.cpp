/*
 * Registers the tab for creation by class name, with wxPanel as its base.
 */
#include "dialogs/RulerGuidesVerticalPage.h"

wxIMPLEMENT_DYNAMIC_CLASS(CRulerGuidesVerticalPage, wxPanel);
