#pragma once

#include "document/GuideLine.h"

#include <wx/dynarray.h>
#include <wx/string.h>

class CEffect;
class CHotSpot;
class CWebImage;
class CZelvanDoc;
class CZelvanPageItem;
class wxWindow;

// The dialogs the canvas runs from its commands, each over parent. The
// window layer fills these in when the program starts; while one is unset
// its command does nothing (or answers false). Each returns true when the
// user pressed OK, and only then changes what it was given.
struct CCanvasDialogs
{
    // The page's ruler guides, horizontal and vertical ones in one list.
    static bool (*EditRulerGuides)(wxWindow* parent, CArrayGuideLine& guides);
    // The stacking order of a form's members, by object id.
    static bool (*ArrangeObjects)(wxWindow* parent, CZelvanDoc* document, CZelvanPageItem* pageItem,
                                  wxArrayInt& objectIds);
    // The values of an effect about to be applied to the image.
    static bool (*AskImageEffectValues)(wxWindow* parent, CEffect& effect, CWebImage& image);
    // The image's stencil: the name of a mask, or empty for none.
    static bool (*AskImageStencil)(wxWindow* parent, CWebImage& image, wxString& name);
    // The image's watermark settings, written into the image.
    static bool (*EditImageWatermark)(wxWindow* parent, CWebImage& image);
    // How many rows or columns to insert, and on which side of the
    // selection.
    static bool (*AskRowsOrColumns)(wxWindow* parent, bool& columns, int& count, bool& before);
    // A link (text: on selected text) with its target and style.
    static bool (*AskLink)(wxWindow* parent, bool text, CZelvanDoc* document, CZelvanPageItem* pageItem,
                           wxString& link, wxString& target, wxString& styleName);
    // A hotspot of an image map.
    static bool (*AskHotSpot)(wxWindow* parent, CHotSpot& spot, bool adding, bool preset, CZelvanDoc* document,
                              CZelvanPageItem* pageItem);
    // The site's styles, edited in place in the document.
    static bool (*ManageStyles)(wxWindow* parent, CZelvanDoc* document);
};
