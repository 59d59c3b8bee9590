/*
 * Holds one page event and turns its numeric codes into names. Action, Effect and Easing are
 * indices into the three tables below, and the getters go through Lookup, which turns an unknown
 * index into an empty text. Serialize stores the numbers, not the names, so the order of each
 * table is part of the file format. New entries can only go at the end.
 */
#include "foundation/EventEx.h"

#include "foundation/ArchiveVersion.h"
#include "foundation/FileVersions.h"
#include "foundation/wxSerialize.h"

#include <wx/intl.h>

// Run-time creation by class name uses the default constructor, so that has to stay.
wxIMPLEMENT_DYNAMIC_CLASS(CEventEx, wxObject);

namespace
{
// The position is the action code and must match the enum in the header. wxTRANSLATE only marks
// the texts for the catalogue; GetActionName translates them when asked, so the current language
// applies.
const char* const ActionNames[] = {
    wxTRANSLATE("Show"),
    wxTRANSLATE("Hide"),
    wxTRANSLATE("Move"),
    wxTRANSLATE("SetImage"),
    wxTRANSLATE("Javascript"),
    wxTRANSLATE("Media Play"),
    wxTRANSLATE("Media Pause"),
    wxTRANSLATE("Media Stop"),
    wxTRANSLATE("SlideShow Next"),
    wxTRANSLATE("SlideShow Previous"),
    wxTRANSLATE("Set Style"),
    wxTRANSLATE("Show with Effect"),
    wxTRANSLATE("Hide with Effect"),
    wxTRANSLATE("Animate"),
};

// Keys the effect script understands.
const char* const EffectKeys[] = {
    "blindhorizontal", "blindvertical", "bounce", "cliphorizontal", "clipvertical",
    "dropleft", "dropright", "dropup", "dropdown", "explode",
    "fade", "fold", "highlight", "puff", "pulsate",
    "scale", "shake", "slideleft", "slideright", "slideup",
    "slidedown",
};

// Names of the jQuery easing functions.
const char* const EasingKeys[] = {
    "linear", "swing", "jswing",
    "easeInQuad", "easeOutQuad", "easeInOutQuad",
    "easeInCubic", "easeOutCubic", "easeInOutCubic",
    "easeInQuart", "easeOutQuart", "easeInOutQuart",
    "easeInQuint", "easeOutQuint", "easeInOutQuint",
    "easeInSine", "easeOutSine", "easeInOutSine",
    "easeInExpo", "easeOutExpo", "easeInOutExpo",
    "easeInCirc", "easeOutCirc", "easeInOutCirc",
    "easeInElastic", "easeOutElastic", "easeInOutElastic",
    "easeInBack", "easeOutBack", "easeInOutBack",
    "easeInBounce", "easeOutBounce", "easeInOutBounce",
};

// The table entry at the index, or null outside the table (negative indices
// included).
template <size_t N>
const char* Lookup(const char* const (&table)[N], int index)
{
    // The cast turns a negative index into a huge number, so one comparison covers both ends: -1
    // becomes 4294967295 with 32-bit integers.
    if (static_cast<unsigned int>(index) >= N)
        return nullptr;
    return table[index];
}
} // namespace

// The zeros are valid codes too: a new event means "Show" with the "linear" easing, and both
// durations start at half a second.
CEventEx::CEventEx()
    : Action(0)
    , MoveLeft(0)
    , MoveTop(0)
    , Easing(0)
    , Effect(0)
    , EffectDuration(500)
    , AnimateDuration(500)
    , Reserved(0)
{
}

// Fields are copied by hand here and in the assignment, so a new field has to be added to both,
// and to Serialize if it is to be stored.
CEventEx::CEventEx(const CEventEx& other)
    : wxObject()
    , Event(other.Event)
    , Action(other.Action)
    , MoveLeft(other.MoveLeft)
    , MoveTop(other.MoveTop)
    , Target(other.Target)
    , Value(other.Value)
    , Script(other.Script)
    , Easing(other.Easing)
    , Effect(other.Effect)
    , EffectDuration(other.EffectDuration)
    , AnimateLeft(other.AnimateLeft)
    , AnimateTop(other.AnimateTop)
    , AnimateWidth(other.AnimateWidth)
    , AnimateHeight(other.AnimateHeight)
    , AnimateOpacity(other.AnimateOpacity)
    , AnimateDuration(other.AnimateDuration)
    , Reserved(other.Reserved)
{
}

CEventEx& CEventEx::operator=(const CEventEx& other)
{
    if (this == &other)
        return *this;
    Event = other.Event;
    Action = other.Action;
    MoveLeft = other.MoveLeft;
    MoveTop = other.MoveTop;
    Target = other.Target;
    Value = other.Value;
    Script = other.Script;
    Easing = other.Easing;
    Effect = other.Effect;
    EffectDuration = other.EffectDuration;
    AnimateLeft = other.AnimateLeft;
    AnimateTop = other.AnimateTop;
    AnimateWidth = other.AnimateWidth;
    AnimateHeight = other.AnimateHeight;
    AnimateOpacity = other.AnimateOpacity;
    AnimateDuration = other.AnimateDuration;
    Reserved = other.Reserved;
    return *this;
}

CEventEx::~CEventEx()
{
}

void CEventEx::Serialize(wxSerialize& archive)
{
    if (archive.IsStoring())
    {
        // This order is the stored layout and differs from the declaration order: the effect
        // fields follow Reserved and the easing comes last. The reading branch must follow it
        // exactly.
        archive << Event << Action << MoveLeft << MoveTop << Target << Value << Script
                << AnimateLeft << AnimateTop << AnimateWidth << AnimateHeight << AnimateOpacity
                << AnimateDuration << Reserved << Effect << EffectDuration << Easing;
    }
    else
    {
        archive >> Event >> Action >> MoveLeft >> MoveTop >> Target >> Value >> Script
                >> AnimateLeft >> AnimateTop >> AnimateWidth >> AnimateHeight >> AnimateOpacity
                >> AnimateDuration >> Reserved >> Effect >> EffectDuration;
        // Older bodies end at EffectDuration, and reading on would consume the data that follows.
        // Easing then keeps its present value, which is 0 in a new object.
        if (GetArchiveBodyVersion(archive) >= BodyVersionEventEasing)
            archive >> Easing;
    }
}

wxString CEventEx::GetActionName() const
{
    // Code 4 gives the translation of "Javascript"; 14 is past the last entry and gives an empty
    // text.
    const char* name = Lookup(ActionNames, Action);
    return name ? wxGetTranslation(name) : wxString();
}

wxString CEventEx::GetEffectName() const
{
    // Index 10 gives "fade". The script matches these keys, so translating one would break it.
    const char* key = Lookup(EffectKeys, Effect);
    return key ? wxString(key) : wxString();
}

wxString CEventEx::GetEasing() const
{
    // Index 3 gives "easeInQuad".
    const char* key = Lookup(EasingKeys, Easing);
    return key ? wxString(key) : wxString();
}

