#pragma once

#include <wx/font.h>
#include <wx/string.h>

// Fonts as a published page gets them: the generic family written after a
// family, the face a browser draws a family the machine lacks in, and the
// pixel size a point size is published at.
class CPageFonts
{
public:
    // "serif", "sans-serif", "monospace" or "cursive": the kind of face the
    // family is, from a fixed table for the families every browser knows,
    // else from the font system's description of it; "sans-serif" when
    // nothing tells.
    static wxString GenericFamily(const wxString& family);

    // The face a browser draws the family's generic family in (the family
    // the page writes after it): where a letter is missing from the family,
    // the browser looks there before its own fallback.
    static wxString GenericFace(const wxString& family);

    // Whether the family is a generic name itself.
    static bool IsGenericFamily(const wxString& family);

    // Whether the machine has the family, or a face the font system puts in
    // its place for certain (a metric twin such as Liberation Sans for
    // Arial); a browser would otherwise take the generic family.
    static bool IsInstalled(const wxString& family);

    // The pixel size a point size is published at: the size table's step,
    // beyond its last step 96 pixels per inch (rounded as the page does).
    static double PixelSize(int points);

    // The font as the page draws it: at the pixel size the page publishes
    // (96 pixels per inch), a missing family replaced by the machine's face
    // of its generic family.
    static wxFont PageFont(const wxFont& font);

    // Whether two fonts are the same font: the same data, or equal font
    // descriptions, underline and strikethrough. Lists kept per font tell
    // fonts apart by this, so that a font made anew for every drawing finds
    // the entry of its equal instead of adding one.
    static bool SameFont(const wxFont& a, const wxFont& b);
    // A number that fonts SameFont tells alike share: their description's
    // hash with underline and strikethrough, without writing the
    // description out. 0 for no font.
    static unsigned long long FontDigest(const wxFont& font);
};
