#pragma once

#include <utility>
#include <vector>

#include <wx/dynarray.h>

class CWebForm;
class CZelvanObject;
class CZelvanPage;

// Which form (or layer) holds an object of a page. Every path that draws,
// moves, resizes, pastes, restores or reads objects places them here, and
// the page is written from what is placed:
// - a form object (a field, a button or a CAPTCHA) belongs to the form it
//   stands over most: the shown form whose box shares the largest area with
//   the object's box, of equal shares the upper one (later in page order);
// - any other object, and a form object over no form, is held by a form or
//   layer whose inner area (its rectangle less the border, the inner edges
//   included) holds its whole box; of several the innermost, of equals an
//   object being moved goes to the upper one, one that stays keeps the one
//   it has;
// - forms never nest: a form is a member of no form, nor of a layer that a
//   form holds; two containers of the same rectangle hold neither;
// - a scrolling container keeps a member whose top-left corner is still on
//   it;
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

    // Whether the object goes with the form it stands over: a field, a
    // button or a CAPTCHA.
    static bool IsFormObject(const CZelvanObject& object);
    // Whether a visitor enters something into the object that only a form
    // sends: an edit box, text area, combo box, file upload, check box or
    // radio button. (A CAPTCHA on no form is reported as guarding nothing.)
    static bool VisitorFills(const CZelvanObject& object);

    // While one lives, the page's objects are placed by the rule, whatever
    // the page held before; the page holds what it held again afterwards.
    // Pages are written inside one.
    class Scope
    {
    public:
        explicit Scope(CZelvanPage& page);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        std::vector<std::pair<CZelvanObject*, int>> m_containers;
        std::vector<std::pair<CWebForm*, wxArrayInt>> m_members;
    };
};
