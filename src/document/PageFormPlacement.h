#pragma once

class CZelvanPage;

// How the site model has the objects of a page placed in the forms that
// hold them where they stand: every step of the editor (CZelvanPage's
// CheckPoint) and the opening of a site run it. The form kinds fill in the
// rule (objects/forms/FormMembership.cpp).
class CPageFormPlacement
{
public:
    // Places every object of the page; true when anything changed. Nothing
    // changes while no rule is filled in.
    static bool PlaceAll(CZelvanPage& page);

    static bool (*Rule)(CZelvanPage& page);
};
