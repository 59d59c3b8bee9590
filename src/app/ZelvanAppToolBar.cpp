// The texts of the main toolbar's buttons.
#include "app/ZelvanApp.h"

#include <wx/defs.h>
#include <wx/intl.h>

#include "dialogs/CommandIds.h"

// The position in this table is the key to both text tables below: ID_EDIT_UNDO stands at index 6,
// and so do "Undo" and "Undo the last action". A button added, removed or moved here needs the
// same change in both of them.
const int gs_toolbar_toolid[15] = {wxID_NEW,         wxID_OPEN,
                                   wxID_SAVE,        wxID_CUT,
                                   wxID_COPY,        wxID_PASTE,
                                   ID_EDIT_UNDO,     ID_EDIT_REDO,
                                   ID_PREVIEW_DEFAULT_BROWSER, ID_FILE_PUBLISH,
                                   ID_VIEW_FORMAT_TOOLS, ID_VIEW_RULERS,
                                   ID_VIEW_TOOLBOX,  ID_VIEW_SITE_MANAGER,
                                   ID_VIEW_PROPERTY_MANAGER};

namespace
{
// wxTRANSLATE only marks a text for the message catalogue and leaves it in English. The
// translation happens at each lookup, so a text fetched after a language change comes out in the
// new language.
const char* const ToolBarLabelTexts[15] = {
    wxTRANSLATE("New"),     wxTRANSLATE("Open"),    wxTRANSLATE("Save"),   wxTRANSLATE("Cut"),
    wxTRANSLATE("Copy"),    wxTRANSLATE("Paste"),   wxTRANSLATE("Undo"),   wxTRANSLATE("Redo"),
    wxTRANSLATE("Preview"), wxTRANSLATE("Publish"), wxTRANSLATE("Fonts"),  wxTRANSLATE("Rulers"),
    wxTRANSLATE("Toolbox"), wxTRANSLATE("Site"),    wxTRANSLATE("Inspector")};

const char* const ToolBarHintTexts[15] = {
    wxTRANSLATE("Create a new web site project"),
    wxTRANSLATE("Open an existing web site project"),
    wxTRANSLATE("Save the active web site project"),
    wxTRANSLATE("Cut the selection and put it on the Clipboard"),
    wxTRANSLATE("Copy the selection and put it on the Clipboard"),
    wxTRANSLATE("Insert Clipboard contents"),
    wxTRANSLATE("Undo the last action"),
    wxTRANSLATE("Redo the previously undone action"),
    wxTRANSLATE("Preview in browser"),
    wxTRANSLATE("Publish the web site"),
    wxTRANSLATE("Show or hide formatting tools"),
    wxTRANSLATE("Show or hide rulers"),
    wxTRANSLATE("Show or hide the toolbox"),
    wxTRANSLATE("Show or hide the site manager"),
    wxTRANSLATE("Show or hide the property inspector")};

// Finds the id's index in gs_toolbar_toolid and translates the text at that index. Taking the
// table as a reference to an array of 15 makes the compiler refuse one declared with another
// length.
wxString ToolBarText(const char* const (&texts)[15], int id)
{
    for (int i = 0; i < 15; ++i)
    {
        if (gs_toolbar_toolid[i] == id)
            return wxGetTranslation(texts[i]);
    }
    // An id outside the table gives an empty string, which ReloadLanguage takes as a sign to leave
    // the tool's label alone.
    return wxString();
}
} // namespace

wxString CZelvanApp::GetToolBarLabel(int id)
{
    return ToolBarText(ToolBarLabelTexts, id);
}

wxString CZelvanApp::GetToolBarHint(int id)
{
    return ToolBarText(ToolBarHintTexts, id);
}
