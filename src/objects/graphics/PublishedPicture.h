#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include <functional>

class CZelvanObject;

// The files of an object published as one generated picture (a shape, a
// polygon, a logo, a line): its event files (with eventFiles), the local
// file of a "file://" link, and the picture itself, written by save at the
// path of imageName inside the output folder's publish subfolder for that
// name. With onlyModified the event files are copied only while marked
// modified and nothing else is written unless the object's assets are. An
// empty imageName fails. False when any file could not be copied or written.
bool PublishObjectPicture(CZelvanObject& object, wxString& outputFolder, bool onlyModified, bool eventFiles,
                          const wxString& link, const wxString& imageName,
                          const std::function<bool(const wxString&)>& save);

// The opening anchor around a published picture: with a link, its address
// (resolved by the object), the target and the title when set, the events
// and, unless innerOnly, the anchor's own HTML; with events only an anchor
// to "#" that carries them; empty with neither.
wxString PictureAnchorStart(CZelvanObject& object, const wxString& link, const wxString& target,
                            const wxString& title, const wxString& events, const wxString& anchorHtml,
                            bool innerOnly);
// The src of a published picture: the publish subfolder of its name, "/"
// and the preferred file name, percent-encoded.
wxString PictureSource(CZelvanObject& object, const wxString& imageName);

// The site-wide name of a published picture: kept while it ends as the
// format does (PNG or GIF), else a new name of the site for that format.
void VerifyPictureName(CZelvanObject& object, wxString& imageName, bool png);
// A copy placed in a site takes a name of its own at once, so that
// generating a page (a preview, the page weight) never changes the site.
void ResetPictureName(CZelvanObject& object, wxString& imageName, bool png);
// The picture's name among the names the object generates, once it has one.
void AddPictureName(const wxString& imageName, wxArrayString& names);
