#pragma once

#include <wx/string.h>

class CZelvanDoc;
class CZelvanPageItem;

// The display path of a smart page link as seen from the page of item:
// "./" and the target's folder relative to item's, its name, "." and its
// file extension ("./about.html", "./info/about.html", "./../about.html").
// Any other text, or a link to a page the site does not hold, comes back
// unchanged.
// The page id a "smartlink://page" link names: the number at the start of
// the five characters after it. False when the text holds no such link or
// no digit follows.
bool GetSmartLinkPageID(const wxString& link, int& id);

wxString GetPageName(const wxString& link, CZelvanDoc* doc, CZelvanPageItem* item);
