/*
 * Defines the dialog hooks as null; a caller must test its hook before calling.
 */
#include "document/DocumentDialogs.h"

void (*CDocumentDialogs::Publish)(CZelvanDoc&) = nullptr;
bool (*CDocumentDialogs::AskTemplateName)(wxString&, wxString&) = nullptr;
bool (*CDocumentDialogs::EditPageHtml)(PageHtml&) = nullptr;
void (*CDocumentDialogs::SiteFirstSaved)(const wxString&, const wxString&) = nullptr;
