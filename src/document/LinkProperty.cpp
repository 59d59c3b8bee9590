/*
 * Keeps the raw link as the row's value and translates it only for display. ValueToString needs
 * Document and PageItem to name a page, while GetEditorDialog hands the untranslated link to the
 * dialog adapter.
 */
#include "document/LinkProperty.h"

#include "document/LinkDialogAdapter.h"
#include "document/PageLinkFunctions.h"

#include <wx/propgrid/editors.h>

wxLinkProperty::wxLinkProperty(const wxString& label, const wxString& name, const wxString& value)
    : wxStringProperty(label, name, value)
    , Document(nullptr)
    , PageItem(nullptr)
    , UrlOnly(false)
{
}

const wxPGEditor* wxLinkProperty::DoGetEditorClass() const
{
    return wxPGEditor_TextCtrlAndButton;
}

wxString wxLinkProperty::ValueToString(wxVariant& value, int argFlags) const
{
    const wxString text = value.GetString();
    if (!text.Contains("smartlink://page"))
        return wxStringProperty::ValueToString(value, argFlags);
    wxString shown = GetPageName(text, Document, PageItem);
    const int anchor = text.Find('#');
    // When GetPageName gives the text back unchanged, it still has its anchor, and adding it again
    // would double it.
    if (shown != text && anchor != wxNOT_FOUND)
        shown += text.Mid(static_cast<size_t>(anchor));
    return shown;
}

wxPGEditorDialogAdapter* wxLinkProperty::GetEditorDialog() const
{
    // The property grid deletes the adapter after use.
    auto* adapter = new wxLinkDialogAdapter();
    adapter->Link = GetValue().GetString();
    adapter->UrlOnly = UrlOnly;
    return adapter;
}
