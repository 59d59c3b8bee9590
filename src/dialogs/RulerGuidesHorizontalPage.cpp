/*
 * Gives the horizontal page its wxWidgets class information, based on wxPanel.
 */
#include "dialogs/RulerGuidesHorizontalPage.h"

wxIMPLEMENT_DYNAMIC_CLASS(CRulerGuidesHorizontalPage, wxPanel);
