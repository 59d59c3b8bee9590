#pragma once

#include <wx/bitmap.h>
#include <wx/gdicmn.h>
#include <wx/image.h>
#include <wx/string.h>

class wxDC;

// Drawing, copying and loading of bitmaps for design-view pictures, button
// images and tool pictures.

// Draws the image scaled to the rectangle's size at its top-left corner.
void DrawBitmapScaled(wxDC* dc, wxImage& image, const wxRect& rect);

// Draws the bitmap at the rectangle's top-left corner, stretched to the
// rectangle or at its own size. Transparency comes only from the alpha channel.
void DrawTransparentBitmap(wxDC* dc, wxBitmap& bitmap, wxRect& rect, bool stretch);

// Copies a block of 32-bit pixels (alpha included). Does nothing when either
// bitmap has no 32-bit pixel data or the block does not lie inside it.
void BlitPixels(wxBitmap& destination, wxBitmap& source, int sourceX, int sourceY,
                int destinationX, int destinationY, int width, int height);

// Makes destination a copy of a button image widened or narrowed to newWidth:
// both ends keep their shape, the middle is filled with 4-pixel slices of the
// source's centre. Does nothing when destination already has that width.
void RenderStretchedButton(wxBitmap& destination, wxBitmap& source, int newWidth);

// The same widening for a picture, pixels and alpha copied exactly; columns
// that fall outside the new width are clipped and columns no copy reaches
// stay transparent. An invalid image for an invalid source or a width below 1.
wxImage StretchButtonImage(const wxImage& source, int newWidth);

// Gives the bitmap a mask that makes light grey (192, 192, 192) transparent.
void InitToolBitmap(wxBitmap& bitmap);

// Loads a picture file through LoadBoundedPicture; a mask becomes an alpha
// channel. False, with the bitmap untouched, when the file is missing,
// unreadable or larger than the picture bound.
bool LoadImage(wxBitmap& bitmap, const wxString& path);

// Decodes PNG data held in memory; an invalid bitmap when it is not a readable PNG.
wxBitmap LoadFromResource(const void* data, unsigned long size);
