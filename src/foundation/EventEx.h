#pragma once

#include <wx/dynarray.h>
#include <wx/object.h>
#include <wx/string.h>

#include "foundation/ObjectArray.h"

class wxSerialize;

// One entry of the "Events" list of a page object or a page: when the browser
// event fires on the element, the page performs the action on the target.
class CEventEx : public wxObject
{
public:
    // Action codes.
    enum
    {
        ActionShow = 0,
        ActionHide = 1,
        ActionMove = 2,
        ActionSetImage = 3,
        ActionJavascript = 4,
        ActionMediaPlay = 5,
        ActionMediaPause = 6,
        ActionMediaStop = 7,
        ActionSlideShowNext = 8,
        ActionSlideShowPrevious = 9,
        ActionSetStyle = 10,
        ActionShowWithEffect = 11,
        ActionHideWithEffect = 12,
        ActionAnimate = 13
    };

    CEventEx();
    CEventEx(const CEventEx& other);
    CEventEx& operator=(const CEventEx& other);
    ~CEventEx() override;

    // Writes all seventeen items, or reads them back; the easing only from
    // bodies that have it.
    virtual void Serialize(wxSerialize& archive);

    // The action's name, translated; empty for an unknown code.
    wxString GetActionName() const;
    // The effect script's key, never translated; empty for an unknown index.
    wxString GetEffectName() const;
    // The easing function's name, never translated; empty for an unknown index.
    wxString GetEasing() const;

    wxString Event;          // browser event name, "onclick" and the like
    int Action;              // action code
    int MoveLeft;            // Move: new left, in pixels
    int MoveTop;             // Move: new top, in pixels
    wxString Target;         // name of the page object acted on
    wxString Value;          // SetImage: image file; Set Style: style name
    wxString Script;         // Javascript: the script text
    int Easing;              // easing index
    int Effect;              // effect index
    int EffectDuration;      // Show/Hide with Effect: milliseconds
    wxString AnimateLeft;    // Animate: target values, as typed
    wxString AnimateTop;
    wxString AnimateWidth;
    wxString AnimateHeight;
    wxString AnimateOpacity;
    int AnimateDuration;     // Animate: milliseconds
    int Reserved;

private:
    wxDECLARE_DYNAMIC_CLASS(CEventEx);
};

// Events owned by value.
DECLARE_OBJECT_ARRAY(CEventEx, CArrayOfEvents);
