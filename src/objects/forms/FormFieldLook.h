#pragma once

#include <wx/font.h>
#include <wx/image.h>
#include <wx/string.h>

#include <memory>

class CZelvanObject;
class wxDC;
class wxPGProperty;

// The look fields the edit box, the text area and the file upload share,
// under the same names, and the drawing and page writing that is alike for
// them. The owner is the field object that holds them.
struct CFormFieldLook
{
    wxString fontName = "Arial";
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int fontSize = 10;              // points
    wxImage backgroundImageCache;   // the loaded background image; never stored
    wxString inputName;             // the name attribute; empty: the object's name
    wxString value;
    bool disabled = false;
    wxString accessKey;
    wxString title;

    // Gives the owner's base fields the field's own defaults: fixed colours
    // rather than the desktop's, so that a field looks and publishes alike
    // everywhere, a grey border of 1 pixel and no background image.
    static void SetBaseDefaults(CZelvanObject& owner);

    // inputName, or the owner's name while it is empty.
    wxString GetInputName(const CZelvanObject& owner) const;

    // The owner's text style font when it has one, else the field's own font
    // scaled for the canvas.
    std::unique_ptr<wxFont> MakeFont(CZelvanObject& owner) const;

    // Draws the border of an edit box or text area into r and moves r inside
    // it; a rounded box gets the fill effect for border and background and r
    // stays. taller: the box is drawn two rows taller. False when no room is
    // left for the text.
    bool DrawBox(CZelvanObject& owner, wxDC* dc, wxRect& r, bool taller);
    // Paints the background into r: the text style's, else by the fill mode.
    void DrawBackground(CZelvanObject& owner, wxDC* dc, wxRect& r);

    // The style attribute's value of an element that positions itself.
    // Browsers without a document type size a field by its border box; the
    // generator's sizes are those of its content. A text style without a
    // border takes away the browser's own border of a field.
    static wxString GetPositionStyle(CZelvanObject& owner, bool lineHeight, bool innerOnly);

    // The CSS block of an edit box or text area; empty while a named style
    // gives the look.
    wxString GetTextFieldCSS(const CZelvanObject& owner, bool verticalAlign) const;

    // Publishing's copy of the background image: a generated fill, then the
    // local image file into the images folder. A missing or web-address image
    // is no failure.
    static bool CopyBackgroundImage(CZelvanObject& owner, wxString& outputFolder);
    // A field's files for publishing: its event files, then its background
    // image; with onlyModified, only what changed since the last publishing.
    static bool CopyFieldFiles(CZelvanObject& owner, wxString& outputFolder, bool onlyModified);

    // Applies a changed inspector row that every form field has: border,
    // background (a new picture drops the cached one), access key,
    // disabled, name, tab index, title, font and text style. False for any
    // other row. cleanup is set when the rows shown depend on the change,
    // modeChanged when the fill mode changed.
    bool ApplyLookRow(CZelvanObject& owner, wxPGProperty* property, bool& modeChanged, bool& cleanup);

    // One attribute, with its leading blank; the value is written as given.
    static void WriteAttribute(wxString& html, const char* name, const wxString& value);
};
