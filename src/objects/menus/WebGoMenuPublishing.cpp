// The jump menu in a published page: a form of its own whose list holds one
// entry per item (value the address, class the target) and, with the
// button on, a Go button. The page's OnGoMenuFormLink opens the entry.

#include "objects/menus/WebGoMenu.h"

#include "document/ZelvanObject.h"
#include "document/ZelvanPageItem.h"
#include "foundation/Border.h"
#include "foundation/ColorFunctions.h"
#include "foundation/HtmlFunctions.h"
#include "objects/forms/FormFieldLook.h"

namespace
{
// An unset colour becomes black; (192, 192, 192) becomes "#C0C0C0".
wxString HexColour(const wxColour& colour)
{
    const wxColour c = colour.IsOk() ? colour : wxColour(0, 0, 0);
    return wxString::Format("#%02X%02X%02X", c.Red(), c.Green(), c.Blue());
}

// The semicolons and the blanks after the horizontal words belong to the entries: GetStyleText
// joins them without adding its own, as in "center " + "top". The entries' positions are the
// stored property values, so their order is fixed.
const char* const RepeatWords[] = {"repeat;", "repeat-x;", "repeat-y;", "no-repeat;"};
const char* const HorizontalWords[] = {"left ", "center ", "right "};
const char* const VerticalWords[] = {"top", "center", "bottom"};

// N comes from the table itself, so a longer table needs no change here. An index outside it,
// negative ones included, gives an empty string.
template <size_t N>
const char* Word(const char* const (&words)[N], int index)
{
    return index >= 0 && static_cast<size_t>(index) < N ? words[index] : "";
}
} // namespace

// The result is raw CSS; GetHTMLCode makes it fit for an attribute and puts it on both the list
// and the button. Properties still at their default are left to the browser, apart from border,
// font family and size, which are written each time.
wxString CWebGoMenu::GetStyleText() const
{
    if (!Style.empty())
        return wxString();
    wxString style;
    style << wxString::Format("border:%dpx %s %s;", BorderWidth, HexColour(BorderColor),
                              CBorder::GetStyleName(BorderStyle));
    // The first match wins: transparent mode hides a picture, and a picture keeps the background
    // colour from being written.
    if (BackgroundMode == 2)
        style << "background-color:transparent;";
    else if (!BackgroundImage.empty())
    {
        style << "background-image:url(" << GetPublishedPictureAddress(BackgroundImage, false) << ")";
        style << ";background-repeat:" << Word(RepeatWords, Repeat);
        style << "background-position:" << Word(HorizontalWords, HorizontalAlignment)
              << Word(VerticalWords, VerticalAlignment) << ";";
    }
    else if (BackgroundColor != DefaultBackgroundColour())
        style << "background-color:" << HexColour(BackgroundColor) << ";";
    if (TextColor != DefaultTextColour())
        style << "color:" << HexColour(TextColor) << ";";
    style << "font-family:" << GetCssFontFamily(fontName, true) << ";";
    if (bold)
        style << "font-weight:bold;";
    if (italic)
        style << "font-style:italic;";
    if (underline)
        style << "text-decoration:underline;";
    style << "font-size:" << PointToPixel(fontSize) << "px;";
    return style;
}

wxString CWebGoMenu::GetHTMLCode(bool innerOnly)
{
    // Labels are text; on a PHP page their server blocks run.
    const bool serverScript = PageItem && IsServerScriptExtension(PageItem->Page.FileExtension);
    // The width is measured with the editor's font and published in pixels, so list and button
    // divide the space as they do in Draw.
    const int buttonWidth = GetButtonWidth();
    const int border = GetBorderWidth();
    // Made fit for an attribute once, because the same text goes into the list and the button.
    const wxString style = ToSafeAttribute(GetStyleText());
    const wxString styleClass = ToSafeAttribute(Style);
    const wxString height = wxString::Format("%d", Rect.height - 2 * border);

    wxString html;
    if (!innerOnly)
        html << BeforeTagHTML;
    html << "<div id=\"" << ToSafeAttribute(Name) << "\" style=\"position:absolute;left:" << Rect.x << "px;top:"
         << Rect.y << "px;width:" << Rect.width << "px;height:" << Rect.height << "px;";
    if (!Visible)
        html << "visibility:hidden;";
    html << "z-index:$Z_INDEX$;";
    if (!innerOnly)
        html << CustomStyleHTML;
    html << "\">\r\n";
    // ObjectID keeps the form names of several menus on a page apart. The list is called "GoMenu"
    // in each of them, which is why the button reaches it through this.form.
    html << "   <form name=\"GoMenuForm" << ObjectID << "\" action=\"\">\r\n";
    html << "      <select name=\"GoMenu\"";
    if (!Style.empty())
        html << " class=\"" << styleClass << "\"";
    // Without a button, choosing an entry has to open it, so the list calls the script itself.
    if (!showButton)
        html << " onchange=\"OnGoMenuFormLink(this)\"";
    // Width 200, a button of 51 and a border of 1 give a list of 145 pixels; the button below
    // starts at 147.
    html << " style=\"position:absolute;left:0px;top:0px;width:" << Rect.width - buttonWidth - 2 * border - 2
         << "px;height:" << height << "px;" << style << "\">\r\n";
    // Without a button this entry is needed even when its text is empty: otherwise the first link
    // would be selected from the start, and choosing it would raise no change event.
    if (!initialText.empty() || !showButton)
        html << "         <option selected>" << HtmlEncodeTextEx(initialText, false, serverScript) << "</option>\r\n";
    for (const wxString& record : items)
    {
        // The target travels in the option's class, so an empty one is replaced by "_self", the
        // browser's own default.
        wxString target = ItemField(record, 2);
        if (target.empty())
            target = "_self";
        // A link to a local file that is not there is left out: an empty
        // value opens nothing (without one the label would be the address).
        const wxString link = ItemField(record, 1);
        const wxString address = LinkedFileMissing(link) ? wxString() : GetRealURL(link);
        html << "         <option class=\"" << ToSafeAttribute(target) << "\" value=\"" << ToSafeAttribute(address)
             << "\">"
             << HtmlEncodeTextEx(ItemField(record, 0), false, serverScript) << "</option>\r\n";
    }
    html << "      </select>\r\n";
    // The button passes the list, not itself, to the script, so the script gets the same argument
    // as from the list's onchange.
    if (showButton)
    {
        html << "      <input type=\"button\" value=\"" << ToSafeAttribute(buttonText)
             << "\" style=\"position:absolute;left:" << Rect.width - buttonWidth - 2 * border
             << "px;top:0px;width:" << buttonWidth << "px;height:" << height << "px;";
        if (Style.empty() && GetBorderStyle() != 0)
            html << wxString::Format("border:%dpx %s %s;", border, HexColour(BorderColor),
                                     CBorder::GetStyleName(GetBorderStyle()));
        html << style << "\"";
        if (!Style.empty())
            html << " class=\"" << styleClass << "\"";
        html << " onclick=\"OnGoMenuFormLink(this.form.GoMenu)\">\r\n";
    }
    html << "   </form>\r\n";
    html << "</div>";
    if (!innerOnly)
        html << AfterTagHTML;
    return html;
}

bool CWebGoMenu::CopyObjectSpecificFiles(wxString& outputFolder, bool)
{
    // Every file is tried; one that fails fails the object.
    bool ok = true;
    // The copy stands left of &&. With ok first, a single failure would skip the files after it;
    // the background picture below follows the same rule.
    for (const wxString& record : items)
        ok = CopyLinkedFile(outputFolder, ItemField(record, 1)) && ok;
    return CFormFieldLook::CopyBackgroundImage(*this, outputFolder) && ok;
}
