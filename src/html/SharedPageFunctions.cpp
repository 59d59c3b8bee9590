/*
 * Builds the JavaScript text of generated pages from flags on the page generator. GetPageText
 * decides between two forms: a script element with just the flagged functions, or an include of
 * the shared file, whose text then holds the full set. For the second form IsNeeded has to tell
 * whether the page uses any function, since GetFunctions then returns them all. The flags are read
 * as they stand, so they must be set for the page before.
 */
#include "html/SharedPageFunctions.h"

#include "html/HtmlGenerator.h"

#include <initializer_list>

namespace
{
// Appends the lines, each ending in CR LF, and the empty line that closes a
// function.
void AddSharedFunction(wxString& text, std::initializer_list<const char*> lines)
{
    for (const char* line : lines)
    {
        text += line;
        text += "\r\n";
    }
    // GetPageText relies on this double line end to find and drop the blank lines of the inline
    // form.
    text += "\r\n";
}
}

const wxString CSharedPageFunctions::FileName = "zlv1.js";

// Lists the same flags that GetFunctions tests. One added there but not here would leave a page
// that needs just that function without its script include and without the file's text.
bool CSharedPageFunctions::IsNeeded(const CHtmlGenerator& g)
{
    return g.m_includePlaySound || g.m_includeGoMenuScript || g.m_includePopupScript ||
           g.m_includeShowObject || g.m_includeMoveObject || g.m_includeSetImage ||
           g.m_includeSetStyle || g.m_includeJQuery || g.m_includeWebStorage ||
           g.m_includePlayAudio || g.m_includePauseAudio || g.m_includeStopAudio ||
           g.m_includeEffects;
}

// The order of the blocks is the order in the output, so the shared file's text is the same
// whichever page asks for it. Without external JavaScript an empty result means that no flag is
// set.
wxString CSharedPageFunctions::GetFunctions(const CHtmlGenerator& g)
{
    const bool all = g.m_externalJavaScript;
    wxString text;
    if (all || g.m_includePlaySound)
    {
        // The name is looked up as a member of the document; when its Play method fails, DoPlay is
        // tried instead.
        AddSharedFunction(text, {
            "function PlaySound(strFileName)",
            "{",
            "   var soundfile = eval(\"document.\" + strFileName);",
            "   try",
            "   {",
            "      soundfile.Play();",
            "   }",
            "   catch (e)",
            "   {",
            "      soundfile.DoPlay();",
            "   }",
            "}"});
    }
    if (all || g.m_includeGoMenuScript)
    {
        // An option carries the address in its value and the window target in its class name. Both
        // are read before the list goes back to entry 0, after which selectedIndex no longer tells
        // the choice. An entry with an empty value opens nothing.
        AddSharedFunction(text, {
            "function OnGoMenuFormLink(GoList)",
            "{",
            "   var url = GoList.options[GoList.selectedIndex].value;",
            "   var target = GoList.options[GoList.selectedIndex].className;",
            "   GoList.selectedIndex=0;",
            "   GoList.blur();",
            "   if (url)",
            "   {",
            "      NewWin=window.open(url,target);",
            "      window['NewWin'].focus()",
            "   }",
            "}"});
    }
    if (all || g.m_includePopupScript)
    {
        // A left or top of -1 asks for centring: on a screen 1920 wide a window of 400 gets left =
        // 960 - 200 = 760.
        AddSharedFunction(text, {
            "function popupwnd(url, toolbar, menubar, locationbar, resize, scrollbars, statusbar, left, top, width, height)",
            "{",
            "   if (left == -1)",
            "   {",
            "      left = (screen.width/2)-(width/2);",
            "   }",
            "   if (top == -1)",
            "   {",
            "      top = (screen.height/2)-(height/2);",
            "   }",
            "   var popupwindow = this.open(url, '', 'toolbar=' + toolbar + ',menubar=' + menubar + ',location=' + locationbar + ',scrollbars=' + scrollbars + ',resizable=' + resize + ',status=' + statusbar + ',left=' + left + ',top=' + top + ',width=' + width + ',height=' + height);",
            "}"});
    }
    if (all || g.m_includeShowObject)
    {
        // Changes visibility, not display, so a hidden element keeps its room in the page. An
        // unknown id is passed over, here and in the functions below that test elem.
        AddSharedFunction(text, {
            "function ShowObject(id, flag)",
            "{",
            "   var elem=document.getElementById(id);",
            "   if(elem)",
            "      elem.style.visibility=flag?'visible':'hidden';",
            "}"});
    }
    if (all || g.m_includeMoveObject)
    {
        AddSharedFunction(text, {
            "function MoveObject(id, left, top)",
            "{",
            "   var elem=document.getElementById(id);",
            "   if(elem)",
            "   {",
            "      elem.style.left=left+'px';",
            "      elem.style.top=top+'px';",
            "   }",
            "}"});
    }
    if (all || g.m_includeSetImage)
    {
        AddSharedFunction(text, {
            "function SetImage(id, filename)",
            "{",
            "   var elem=document.getElementById(id);",
            "   if(elem)",
            "   {",
            "      elem.src=filename;",
            "   }",
            "}"});
    }
    if (all || g.m_includeSetStyle)
    {
        // Replaces the element's whole class attribute, so classes it had before are gone.
        AddSharedFunction(text, {
            "function SetStyle(id, className)",
            "{",
            "   var elem=document.getElementById(id);",
            "   if(elem)",
            "   {",
            "      elem.className=className;",
            "   }",
            "}"});
    }
    if (all || g.m_includeJQuery)
    {
        // Needs jQuery in the page. Arguments equal to the empty string leave their property out
        // of the animation, and opacity comes as a percentage: 50 becomes 0.5. An id that begins
        // with zv_ moves two elements: for zv_Menu first Menu, found by cutting off three
        // characters, then zv_Menu itself. A running animation is stopped so that the new one does
        // not queue behind it.
        AddSharedFunction(text, {
            "function Animate(id, left, top, width, height, opacity, duration)",
            "{",
            "   var selector = '#' + id;",
            "   var attributes = new Object();",
            "   if (left != \"\")",
            "   {",
            "      attributes.left = left;",
            "   }",
            "   if (top != \"\")",
            "   {",
            "      attributes.top = top;",
            "   }",
            "   if (width != \"\")",
            "   {",
            "      attributes.width = width;",
            "   }",
            "   if (height != \"\")",
            "   {",
            "      attributes.height = height;",
            "   }",
            "   if (opacity != \"\")",
            "   {",
            "      attributes.opacity = opacity/100;",
            "   }",
            "   if (id.indexOf('zv_') == 0)",
            "   {",
            "      var sel = '#' + id.substring(3);",
            "      $(sel).stop().animate(attributes, duration);",
            "   }",
            "   $(selector).stop().animate(attributes, duration);",
            "}"});
    }
    if (all || g.m_includeWebStorage)
    {
        // The type, local or session, forms the name localStorage or sessionStorage. Web storage
        // keeps strings, hence the comparison with "true" for a check box. The number in prop
        // tells which member carries the state: 1 checked, 2 selectedIndex, otherwise value. With
        // nothing stored the element keeps its state.
        AddSharedFunction(text, {
            "function LoadValue(id, type, prop)",
            "{",
            "   var elem=document.getElementById(id);",
            "   if (elem)",
            "   {",
            "      var storage = window[type + 'Storage'];",
            "      if (!!storage)",
            "      {",
            "         if (storage.getItem(id) != null)",
            "         {",
            "            switch(prop)",
            "            {",
            "            case 1:",
            "               elem.checked = (storage.getItem(id) == \"true\");",
            "               break;",
            "            case 2:",
            "               elem.selectedIndex = storage.getItem(id);",
            "               break;",
            "            default:",
            "               elem.value = storage.getItem(id);",
            "               break;",
            "            }",
            "         }",
            "      }",
            "   }",
            "}"});
        // The counterpart of LoadValue: both must use the same key, the element's id, and the same
        // prop numbers, or a value would come back into the wrong member.
        AddSharedFunction(text, {
            "function StoreValue(id, type, prop)",
            "{",
            "   var elem=document.getElementById(id);",
            "   if (elem)",
            "   {",
            "      var storage = window[type + 'Storage'];",
            "      if (!!storage)",
            "      {",
            "         switch(prop)",
            "         {",
            "         case 1:",
            "            storage.setItem(id, elem.checked);",
            "            break;",
            "         case 2:",
            "            storage.setItem(id, elem.selectedIndex);",
            "            break;",
            "         default:",
            "            storage.setItem(id, elem.value);",
            "            break;",
            "         }",
            "      }",
            "   }",
            "}"});
    }
    if (all || g.m_includePlayAudio)
    {
        AddSharedFunction(text, {
            "function PlayAudio(id)",
            "{",
            "   var elem=document.getElementById(id);",
            "   if(elem)",
            "   {",
            "      elem.play();",
            "   }",
            "}"});
    }
    if (all || g.m_includePauseAudio)
    {
        AddSharedFunction(text, {
            "function PauseAudio(id)",
            "{",
            "   var elem=document.getElementById(id);",
            "   if(elem)",
            "   {",
            "      elem.pause();",
            "   }",
            "}"});
    }
    if (all || g.m_includeStopAudio)
    {
        // Media elements have no stop method, so the sound is paused and wound back to the start.
        AddSharedFunction(text, {
            "function StopAudio(id)",
            "{",
            "   var elem=document.getElementById(id);",
            "   if(elem)",
            "   {",
            "      elem.pause();",
            "      elem.currentTime = 0;",
            "   }",
            "}"});
    }
    if (all || g.m_includeEffects)
    {
        // The effect's name may end in a direction: slideleft is cut at index 5 into the effect
        // slide and the direction left. An element hidden through visibility, as ShowObject does
        // it, is first changed to display none, because jQuery's show works on display. Effects
        // other than fade are passed on by name, which needs jQuery UI.
        AddSharedFunction(text, {
            "function ShowObjectWithEffect(id, flag, effect, length)",
            "{",
            "   var selector = '#' + id;",
            "   var options = {};",
            "   var index;",
            "   var directions = new Array();",
            "   directions[0] = \"horizontal\";",
            "   directions[1] = \"vertical\";",
            "   directions[2] = \"left\";",
            "   directions[3] = \"right\";",
            "   directions[4] = \"up\";",
            "   directions[5] = \"down\";",
            "   for (i=0; i<6; i++)",
            "   {",
            "      index = effect.indexOf(directions[i]);",
            "      if (index != -1)",
            "      {",
            "         options = { direction : directions[i] };",
            "         effect = effect.substring(0, index);",
            "      }",
            "   }",
            "   if ($(selector).css('visibility') == 'hidden')",
            "   {",
            "      $(selector).css('display', 'none');",
            "      $(selector).css('visibility', '');",
            "   }",
            "   if (effect == 'fade')",
            "   {",
            "      if (flag == 1)",
            "         $(selector).fadeIn(length);",
            "      else",
            "         $(selector).fadeOut(length);",
            "   }",
            "   else",
            "   {",
            "      if (flag == 1)",
            "         $(selector).show(effect, options, length);",
            "      else",
            "         $(selector).hide(effect, options, length);",
            "   }",
            "}"});
    }
    return text;
}

wxString CSharedPageFunctions::GetPageText(const CHtmlGenerator& generator, const wxString& scriptFolder,
                                           wxString& fileText)
{
    // Cleared first, so that a caller finds text in it just when the shared file has to be saved.
    fileText.clear();
    if (generator.m_externalJavaScript)
    {
        if (!IsNeeded(generator))
            return wxString();
        fileText = GetFunctions(generator);
        // A folder js gives ./js/zlv1.js, no folder gives ./zlv1.js.
        wxString prefix = scriptFolder.empty() ? wxString() : scriptFolder + "/";
        return "<script type=\"text/javascript\" src=\"./" + prefix + FileName + "\"></script>\r\n";
    }
    wxString functions = GetFunctions(generator);
    if (functions.empty())
        return wxString();
    functions.Replace("\r\n\r\n", "\r\n");
    // The functions end in CR LF, so the closing comment mark stands on a line of its own, where
    // the two slashes hide it from JavaScript.
    return "<script type=\"text/javascript\">\r\n<!--\r\n" + functions + "//-->\r\n</script>\r\n";
}
