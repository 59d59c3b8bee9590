// The object's events as event attributes of its element.
#include "document/ZelvanObject.h"

#include "foundation/HtmlFunctions.h"
#include "foundation/StringFunctions.h"
#include "foundation/UrlFunctions.h"

namespace
{
// The attribute names, in the order they are written.
const char* const EventNames[] = {
    "onclick", "ondblclick", "onload", "onmousemove", "onmouseover", "onmouseout", "onmousedown",
    "onmouseup", "onsubmit", "onreset", "onselect", "onfocus", "onblur", "onchange", "onhelp",
    "onkeydown", "onkeypress", "onkeyup", "onscroll", "onabort", "onunload", "oncanplay",
    "oncanplaythrough", "ondurationchange", "onemptied", "onended", "onerror", "onloadeddata",
    "onloadedmetadata", "onloadstart", "onpause", "onplay", "onplaying", "onprogress",
    "onratechange", "onreadystatechange", "onseeked", "onseeking", "onstalled", "onsuspend",
    "ontimeupdate", "onvolumechange", "onwaiting", "oncontextmenu", "onformchange", "onforminput",
    "oninput", "oninvalid", "onafterprint", "onbeforeprint", "onbeforeonload", "onhaschange",
    "onmessage", "onoffline", "ononline", "onpagehide", "onpageshow", "onpopstate", "onredo",
    "onresize", "onstorage", "onundo", "ondrag", "ondragend", "ondragenter", "ondragleave",
    "ondragover", "ondragstart", "ondrop", "onmousewheel"};
// GetEventsHTML walks this table and not the object's own list, so an event whose name is absent
// here gets no attribute. The count guards the table's upkeep: a forgotten comma would join two
// neighbouring names into one string, leave 69 entries and stop the build.
static_assert(sizeof(EventNames) / sizeof(EventNames[0]) == 70, "seventy event names");

// A JavaScript string literal's body.
wxString Js(const wxString& text)
{
    return EscapeJavaScriptString(text);
}

// The address SetImage swaps in: a web address as it is, else the page-
// relative address of the copy the object makes when it is published.
wxString SetImageAddress(const wxString& value)
{
    if (IsURL(value))
        return value;
    return GetPublishedPictureAddress(value, false);
}
} // namespace

// Goes through the names in table order and joins the calls of every entry with that name into one
// attribute, since an HTML element can carry an attribute only once. A show of "a" and a hide of
// "b", both on click, give, before the attribute escaping, onclick="ShowObject('a',
// 1);ShowObject('b', 0);return false;" in the order the entries stand in Events.
wxString CZelvanObject::GetEventsHTML()
{
    wxString result;
    for (const char* name : EventNames)
    {
        wxString script;
        for (const CEventEx& event : Events)
        {
            // Compared without regard to case, so an entry named "OnClick" is found too; the
            // attribute is still written in the table's lower-case spelling.
            if (!event.Event.IsSameAs(name, false))
                continue;
            wxString target = event.Target;
            // An object can be addressed in two ways: a target "Image1" that uses a div becomes
            // "zv_Image1" here, while the unprefixed form below keeps the bare name. Show, hide,
            // move, style, effect and animation calls take the first; the image, media and slide
            // show calls take the second.
            const wxString element = Js(UseDivPrefix(target) ? "zv_" + target : target);
            const wxString plain = Js(target);
            switch (event.Action)
            {
            case CEventEx::ActionShow:
                script << "ShowObject('" << element << "', 1)";
                break;
            case CEventEx::ActionHide:
                script << "ShowObject('" << element << "', 0)";
                break;
            case CEventEx::ActionMove:
                script << "MoveObject('" << element << "'," << ToString(event.MoveLeft) << ","
                       << ToString(event.MoveTop) << ")";
                break;
            case CEventEx::ActionSetImage:
                // The value is turned into an address first and escaped for the string literal
                // afterwards, so the escaping covers whatever the address step returned.
                script << "SetImage('" << plain << "','" << Js(SetImageAddress(event.Value)) << "')";
                break;
            case CEventEx::ActionJavascript:
                // Code and not the content of a string literal, so Js is not applied; only the
                // attribute escaping at the end touches it.
                script << event.Script;
                break;
            case CEventEx::ActionMediaPlay:
                script << "PlayAudio('" << plain << "')";
                break;
            case CEventEx::ActionMediaPause:
                script << "PauseAudio('" << plain << "')";
                break;
            case CEventEx::ActionMediaStop:
                script << "StopAudio('" << plain << "')";
                break;
            case CEventEx::ActionSlideShowNext:
                script << "$('#" << plain << "').slideshow('nextimage')";
                break;
            case CEventEx::ActionSlideShowPrevious:
                script << "$('#" << plain << "').slideshow('previmage')";
                break;
            case CEventEx::ActionSetStyle:
                script << "SetStyle('" << element << "', '" << Js(event.Value) << "')";
                break;
            case CEventEx::ActionShowWithEffect:
            case CEventEx::ActionHideWithEffect:
                script << "ShowObjectWithEffect('" << element << "', "
                       << (event.Action == CEventEx::ActionShowWithEffect ? "1" : "0") << ", '"
                       << Js(event.GetEffectName()) << "', " << ToString(event.EffectDuration) << ")";
                break;
            case CEventEx::ActionAnimate:
                script << "Animate('" << element << "', '" << Js(event.AnimateLeft) << "', '"
                       << Js(event.AnimateTop) << "', '" << Js(event.AnimateWidth) << "', '"
                       << Js(event.AnimateHeight) << "', '" << Js(event.AnimateOpacity) << "', "
                       << ToString(event.AnimateDuration) << ")";
                break;
            default:
                break;
            }
            // Keeps consecutive calls apart without doubling a semicolon that an entered script
            // already ends with. An action that added no call gets one as well, so its event still
            // has an attribute, holding just ";return false;".
            if (!script.EndsWith(";"))
                script << ";";
        }
        if (script.empty())
            continue;
        // The space goes between attributes only, so a caller that places the result in a tag
        // supplies the space before it. The "return false;" put after the calls cancels the
        // browser's default action, such as following a link on a click.
        if (!result.empty())
            result << " ";
        // The value is HTML: the browser decodes the references before it
        // runs the script, so the script runs as entered.
        result << name << "=\"" << ToSafeAttribute(script + "return false;") << "\"";
    }
    return result;
}
