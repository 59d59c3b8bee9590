#pragma once

#include <wx/arrstr.h>
#include <wx/gdicmn.h>
#include <wx/image.h>
#include <wx/string.h>

#include <cstddef>
#include <functional>

class wxInputStream;

// The memory one decode may take, the pixels it makes included.
constexpr unsigned long long MaxDecodeBytes = 300ull << 20;

// What a picture file's header says, read without decoding the picture:
// PNG, JPEG, GIF, BMP and XPM. Pictures named by projects, templates and web
// addresses are decoded only when their header shows a size the drawing code
// can paint, so that a small file declaring a huge picture is never decoded.
class CPictureHeader
{
public:
    // Reads the header from the stream's current position (the position is
    // left anywhere). False when the bytes are not one of the formats above,
    // or the header is cut short, malformed or declares no pixels.
    bool Read(wxInputStream& stream);

    // True when Read succeeded and the pixels decoding makes stay within the
    // pixel bound of painted pictures (MaxPaintPixels).
    bool IsPaintable() const;

    wxBitmapType Type = wxBITMAP_TYPE_INVALID;
    // The size of the picture decoding makes (a GIF's first frame).
    wxSize Size;
    // Every pixel decoding makes: a GIF decodes all of its frames.
    long long Pixels = 0;
    // Set when Read failed because the picture data of a GIF's first frame
    // holds a code the decoder would follow into table entries it never
    // filled, or a pixel beyond the frame's colour table, or ends with the
    // file: the file is damaged, not merely of an unknown kind. So is a BMP
    // whose headers CBmpDecoder does not read.
    bool Damaged = false;
    // Set (Read succeeding) when a GIF's first frame ends before its last
    // pixel: the decoder leaves the rest unwritten, so the picture is not
    // decoded either.
    bool Incomplete = false;

private:
    bool ReadPng(wxInputStream& stream);
    bool ReadJpeg(wxInputStream& stream);
    bool ReadGif(wxInputStream& stream);
    bool ReadBmp(wxInputStream& stream);
    bool ReadXpm(wxInputStream& stream);
};

// Loads a picture file from a site when its header shows a paintable
// picture of the type (wxBITMAP_TYPE_ANY: PNG, JPEG, GIF or BMP). PNG, JPEG
// and BMP are decoded by CPngDecoder, CJpegDecoder and CBmpDecoder, a GIF
// by the toolkit after the check of its codes; XPM, which pages never show,
// is refused. A picture with a side over MaxPaintSide is over the bound. A
// missing or unreadable file gives false quietly; a picture over the bound,
// or one found damaged or incomplete, gives false and a warning, logged once
// per file name. The image is left empty on failure.
bool LoadBoundedPicture(wxImage& image, const wxString& path, wxBitmapType type = wxBITMAP_TYPE_ANY);
// The same for picture bytes in a seekable stream, read from its current
// position, logging nothing; a maxSide above 0 also bounds each side. refused
// tells a picture over the bounds from one that could not be read.
bool LoadBoundedPicture(wxImage& image, wxInputStream& stream, wxBitmapType type, int maxSide = 0,
                        bool* refused = nullptr);
// True when picture bytes inside rich text hold a picture of the type that
// LoadBoundedPicture decodes, and, for a GIF, no second frame (a text keeps
// still pictures only). Answered by the check IsDamagedPicture makes, which
// refuses what a load refuses without making a PNG's or BMP's pixels.
bool IsPaintablePicture(const void* data, size_t size, wxBitmapType type);
// True when the file is a picture LoadBoundedPicture refuses as damaged or
// incomplete (not when it is missing, over the bound or of another kind).
// Such a picture is never published. The check reads all of the picture's
// data as a full decode does, for less work: a PNG's pixels are not made, a
// JPEG is decoded at an eighth of its size, a BMP's rows are counted.
// Checks running at once share MaxDecodeBytes between them.
// The answer is kept for the file as it is (its size, modification time,
// status change time and number) for the session, and in the installed
// CPictureVerdictStore between sessions.
bool IsDamagedPicture(const wxString& path);
// The same for a picture of up to maxPixels pixels, for a publish that
// decodes pictures larger than the canvas shows (MaxPaintPixels); a picture
// over that bound is not damaged here.
bool IsDamagedPicture(const wxString& path, long long maxPixels);
// Asks IsDamagedPicture about each file, several at a time on the processors
// the process may use, so that the questions that follow are answered from
// what was found, and then saves the installed CPictureVerdictStore.
void FindDamagedPictures(const wxArrayString& paths);
// What the thread that installs it does while FindDamagedPictures, asked on
// that thread, waits for the checks, which then all run on other threads:
// it is called at the start, about once every 50 ms, and at the end, with
// the pictures checked so far and their number. A FindDamagedPictures asked
// while it runs waits without it. An empty function: none.
using DamagedPicturesWait = std::function<void(size_t checked, size_t total)>;
void SetDamagedPicturesWait(DamagedPicturesWait wait);
// How many pictures the damage checks have decoded in this process.
unsigned long long DamageChecksDecoded();
// Called with the picture on the thread that checks it, before it is
// decoded (an empty function: none).
using DamageCheckDecodeHook = std::function<void(const wxString& path)>;
void SetDamageCheckDecodeHook(DamageCheckDecodeHook hook);
// Forgets the answers kept for this session (as a new session starts);
// the installed store keeps its own.
void ForgetDamagedPictureAnswers();
// The warning for a damaged picture, naming it.
wxString DamagedPictureText(const wxString& path);

// Whether the loader has named the picture as refused (damaged, or over the
// pixel bound): a caller then adds no message of its own.
bool PictureRefusalReported(const wxString& path);
// The error publishing gives for a damaged picture it leaves out.
wxString DamagedPictureNotPublishedText(const wxString& path);
// "The picture ... is too large (W x H pixels; ...).", for a picture over
// the bounds of a decode of up to maxPixels pixels, naming the bound that
// refuses it: the pixels, a side (MaxPaintSide), or the memory its decode
// would take (MaxDecodeBytes).
wxString TooLargePictureText(const wxString& path, long long maxPixels);
// The same for the canvas's own bound (MaxPaintPixels).
wxString TooLargePictureText(const wxString& path);
// Names a picture file IsDamagedPicture finds damaged as LoadBoundedPicture
// does, once per picture while the program runs, for a caller that does not
// load it; true when it is damaged.
bool ReportDamagedPicture(const wxString& path);
// Why publishing leaves a picture file of a site out, as the error it gives;
// empty when the picture is published. A missing file is left out, and so
// is one IsDamagedPicture refuses. A picture over the pixel bound is
// published as it is, unless scaledMaxPixels is above 0: a publish that
// scales such a picture down decodes a PNG or JPEG of up to that many
// pixels, and leaves out a larger one, one of another kind, one whose
// pixels would pass MaxDecodeBytes, and one that decode finds damaged.
wxString PictureNotPublishedReason(const wxString& path, long long scaledMaxPixels = 0);
