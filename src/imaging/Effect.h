#pragma once

#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/object.h>
#include <wx/string.h>

#include "foundation/ObjectArray.h"
#include "foundation/ShadowBlur.h"

class CImageEx;
class wxSerialize;

// One image effect as an image object keeps it: a type id from the
// catalogue (0 to 79, -1 for none) and the parameters the type reads. The
// same table of types serves the effect dialog (its rows and start values)
// and the image objects (which operation a type stands for).
class CEffect : public wxObject
{
public:
    // Type ids the program names in code.
    enum
    {
        TypeNone = -1,
        TypeRotateLeft = 4,
        TypeRotateRight = 5,
        TypeResample = 24,
        TypeStencil = 26,
        TypeColorize = 27,
        TypeCrop = 28,
        TypeSoftEdges = 31,
        TypeWaterReflection = 57,
        TypeTexture = 64,
        TypeFrame = 65,
        TypeSlice = 76,
        TypeShape = 77,
        TypeSplit = 78,
        TypeReflection = 79,
        TypeCount = 80
    };

    // Record fields a dialog row edits.
    enum Field
    {
        FieldP1,
        FieldP2,
        FieldP3,
        FieldP4,
        FieldColor1,
        FieldColor2,
        FieldText
    };

    // One row of the effect dialog: its label (also its name), the field it
    // edits, the range of an integer row and the value a new record starts
    // with (an integer, or the colour of a colour row).
    struct Parameter
    {
        const char* Label;
        Field Target;
        int Minimum;
        int Maximum;
        int Start;
        unsigned long StartColour; // 0xRRGGBB for colour rows
    };

    CEffect();
    CEffect(const CEffect& other);
    CEffect& operator=(const CEffect& other);
    ~CEffect() override;

    // Writes the type and the fields its range of ids keeps, or reads them
    // back; fields a type does not keep are left as they were. The
    // archive's state afterwards.
    bool Serialize(wxSerialize& archive);

    // The display name of the record's type; empty outside 0 to 79.
    wxString GetName() const;
    static wxString GetName(int type);

    // True for the types whose parameters the effect dialog asks for before
    // the effect is applied. Stencil has a row too, which the stencil
    // command's dialog shows; it is not applied through the effect dialog.
    static bool HasDialog(int type);
    // The dialog rows of a type, in order; count is set to their number
    // (0 for types without rows).
    static const Parameter* GetParameters(int type, int& count);
    // Gives every field a dialog row edits its start value, and the stored
    // fields without a row (Water Reflection's P4, Texture's P1) theirs.
    void SetStartValues();
    // Limits every integer a dialog row edits to that row's range, so that a
    // record read from a file never hands an operation a value the dialog
    // could not have produced.
    void ClampToRanges();
    // The folder of the stencil masks among the shipped data, which the
    // names of the Stencil type refer to; empty when there is no such data.
    static wxString GetStencilFolder();
    // Runs the operation the type stands for on the picture, with the
    // record's values limited to their ranges; objectSize is the size the
    // picture takes on the page (Resample scales to it). Types without a
    // pixel operation leave the picture as it is.
    void ApplyTo(CImageEx& image, const wxSize& objectSize) const;
    // The work the type's operation takes for each pixel of the picture, at
    // the type's most costly values, in units of about the simplest point
    // filter's; 0 for types that change no pixel and for unknown types.
    static int GetWorkPerPixel(int type);
    // The work of running this record on a picture of the size: its pixels
    // times the type's work per pixel, scaled down for the types whose work
    // grows with a radius or size by what the record's values (limited to
    // their ranges) ask compared with the costliest.
    long long GetWork(const wxSize& picture) const;

    int Type;
    int P1;
    int P2;
    wxColour Color1;
    wxColour Color2;
    int P3;
    int P4;
    int P5;
    int P6;
    wxString Text;

private:
    wxDECLARE_DYNAMIC_CLASS(CEffect);
};

// Effects owned by value, in the order applied.
DECLARE_OBJECT_ARRAY(CEffect, CArrayEffect);

// The work of running the list on the largest picture the canvas paints:
// each effect's work per pixel times MaxPaintPixels, summed. The picture a
// list runs on may be replaced at any time, so the bound never depends on it.
long long GetEffectListWork(const CArrayEffect& effects);

// The most work an effect list may ask for. A list over it is refused when
// a file is read, and an effect that would take a list over it is not
// added. A handful of the costliest effects at their costliest values, one
// of them an Oil Painting, takes less than half of it.
constexpr long long MaxEffectListWork = 3000 * MaxPaintPixels;

// The most work drawing a picture's effects may take, counted with
// CEffect::GetWork on the picture each effect runs on: about four seconds
// on a busy machine. Effects past it are skipped with a message (when the
// picture is drawn) or not added, so that no picture holds the window for
// longer. One Oil Painting at its costliest fits on a picture of about two
// million pixels.
constexpr long long MaxEffectDrawingWork = 48 * MaxPaintPixels;
