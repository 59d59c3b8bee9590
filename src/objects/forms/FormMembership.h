#pragma once

#include <vector>

class CWebForm;
class CZelvanObject;
class CZelvanPage;

// Which form (or layer) holds an object of a page. Every path that draws,
// moves, resizes, pastes, restores or reads objects places them here, and
// the page is written from what is placed:
// - an object whose box lies inside a form's inner area (its rectangle less
//   the border, the inner edges included) is that form's member, an object
//   outside every form is no member;
// - of several forms that hold it, the innermost takes it; of equals an
//   object being moved goes to the upper one, an object that stays keeps
//   the one it has;
// - form elements do not nest (layers hold forms and layers), and two forms
//   of the same rectangle hold neither;
// - a scrolling form keeps a member whose top-left corner is still on it;
// - a hidden form takes nothing and keeps what it holds until it is shown.
class CFormMembership
{
public:
    // The form that takes the object being moved where it stands now; null
    // for none.
    static CWebForm* HolderOf(CZelvanPage& page, CZelvanObject& object);
    // Makes the object being moved the member of HolderOf and of no other
    // form; true when anything changed.
    static bool Place(CZelvanPage& page, CZelvanObject& object);
    // Places every object of the page, each decided from the page as it
    // stands; true when anything changed.
    static bool PlaceAll(CZelvanPage& page);

    // The objects of a selection that a move moves: an object whose form
    // (at any depth) is selected too is left out, as the form carries it.
    static std::vector<CZelvanObject*> MovedAlone(CZelvanPage& page, const std::vector<CZelvanObject*>& selection);

    // The form (no layer) whose rectangle the object's box covers most, of
    // equals the later in page order; touched: how many forms it overlaps.
    // Where a CAPTCHA that is no member is written.
    static CWebForm* CoveredMost(const CZelvanPage& page, const CZelvanObject& object, int* touched);
};
