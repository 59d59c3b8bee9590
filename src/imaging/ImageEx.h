#pragma once

#include <cstdint>

#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/image.h>
#include <wx/string.h>

// The image-processing class: holds one toolkit image and works on it in
// place. An empty one (just made, or after Destroy) holds no valid image.
// Every operation that builds a new image replaces the held one only when it
// reports success.
class CImageEx
{
public:
    // Compositing modes of Mix.
    enum ImageOpType
    {
        OpCopy = 6,
        OpAlphaBlend = 8
    };

    // The filter framework and its filters (one file pair each).
    class CImageFilter;
    class CImageLight;
    class CImageHueSaturation;
    class CImageGrayScale;
    class CImageNegative;
    class CImageInvertLuminance;
    class CImagePsychedelic;
    class CImageSolarize;
    class CImageSepia;
    class CImageOldPhoto;
    class CImageNoise;
    class CImageColorize;
    class CImageThreshold;
    class CImageReplaceColor;
    class CImageRotateChannels;
    class CImageThermique;
    class CImageBlack;
    class CImageAquarelle;
    class CImageComic;
    class CImageFlame;
    class CImageMetallicStep1;
    class CImageMetallicStep2;
    class CImageMetallicStep3;
    class CImageKernel;
    class CImageCorrelation;
    class CImageSobel;
    class CImageEdge;
    class CImageErode;
    class CImageMedian;
    class CImageOilPainting;
    class CImageMotionBlur;
    class CImagePixelate;
    class CImageCorrelationXY;
    class CImageGaussianBlur;
    class CImageGlow;
    class CImageNeonGlow;
    class CImageEmboss;
    class CImageEmbossMore;
    class CImageTexture;
    class CImageJitter;
    class CImageSplash;
    class CImageDiffuse;
    class CImageRipple;
    class CImageCircleTransform;
    class CImageSoftEdges;
    class CImageInnerBevelFrame;

    CImageEx();
    virtual ~CImageEx();

    // Becomes a deep copy of the other's image when that one is valid.
    void Copy(CImageEx& other);
    // A black width x height image without alpha; true when it is valid.
    // Sizes that are not positive or beyond MaxPaintPixels give false.
    bool Create(int width, int height);
    // Drops the image; always true.
    bool Destroy();
    // Loads the file through LoadBoundedPicture (wxBITMAP_TYPE_ANY: the format
    // its header shows); true when a valid image is held afterwards.
    bool Load(const wxString& fileName, wxBitmapType type);
    // Writes the image in the format, whole (CPictureWriter); false when it
    // cannot be encoded or written.
    bool Save(const wxString& fileName, wxBitmapType type);
    int GetWidth() const;
    int GetHeight() const;
    bool IsValid() const;

    // Colour model: hue, saturation and lightness on 0..255 in red, green and
    // blue of the colour (hue 0 red, 85 green, 170 blue).
    static wxColour RGBtoHSL(const wxColour& colour);
    static wxColour HSLtoRGB(const wxColour& hsl);
    static float HueToRGB(float m1, float m2, float hue);
    // Sort order of colours by luminance, for qsort.
    static int CompareColors(const void* a, const void* b);

    // Geometry.
    // Scales to width x height with the toolkit's normal quality; the quality
    // argument is not used. True without change when the size is the same.
    bool Resample(int width, int height, int quality = 0);
    // Turns about the centre by whole degrees (positive: clockwise on screen);
    // the canvas grows to hold the turned picture.
    bool Rotate(float angle);
    // Turns as Rotate does, onto a canvas the size of box, which is given in
    // the coordinates of the unturned picture; what the box leaves out is
    // cut off, what the turned picture leaves of the box is transparent.
    bool RotateOnto(float angle, const wxRect& box);
    // Adds margins filled with the colour (alpha included).
    bool Expand(int left, int top, int right, int bottom, wxColour colour);
    // Keeps (left, top) to (right, bottom), right and bottom exclusive.
    bool Crop(int left, int top, int right, int bottom);
    // Cuts into columns x rows tiles spread apart by transparent gaps.
    bool Split(int columns, int rows, int gap);
    bool Flip();
    bool FlipHorizontal();

    // Alpha channel and compositing.
    bool AlphaInit();
    bool AlphaIsValid() const;
    bool AlphaCopy(CImageEx& other);
    void AlphaSet(int x, int y, unsigned char alpha);
    unsigned char AlphaGet(int x, int y) const;
    bool Clear(wxColour colour);
    // Alpha in 8.8 fixed point times factor into buffer (width x height).
    void AlphaShr16Intensity(std::uint32_t* buffer, double factor);
    // Colour everywhere, alpha from the 8.8 buffer.
    void AlphaShl16Color(std::uint32_t* buffer, wxColour colour);
    // Draws the source with its top-left corner at (x, y), clipped to this
    // image; a missing alpha plane counts as opaque.
    void Mix(CImageEx& source, ImageOpType mode, int x, int y, bool alpha);

    // Compositing effects; each returns false for an empty image.
    bool WaterReflection(int distance, int distortion, int fade, int frequency);
    bool Reflection(int amount);
    bool WaterMark(const wxString& text, int type, int hAlign, int hOffset, int vAlign, int vOffset,
                   const wxString& faceName, bool bold, bool italic, bool underline, bool repeat, int size,
                   int opacity, wxColour colour);
    bool FishEye(double strength);
    bool MosaicTiles(int tileSize, int jitter, int groutWidth, wxColour groutColour);
    bool Buttonize(int height, int elevation, int angle);

    // Point filters.
    bool Light(long brightness, long contrast);
    bool HueSaturation(int hue, int saturation);
    bool GrayScale();
    bool Negative();
    bool InvertLuminance();
    bool Psychedelic(int amount, int frequency);
    bool Solarize(int band);
    bool Sepia();
    bool OldPhoto(int strength);
    bool Noise(long amount);
    bool Colorize(unsigned char hue, unsigned char saturation, float amount);
    bool Threshold(bool levels, int low, int high, int channel, wxColour outside, wxColour inside);
    bool ReplaceColor(wxColour oldColour, wxColour newColour, int tolerance);
    bool RotateChannels(int kind);
    bool Thermique();
    bool Black();
    bool Aquarelle(int amount);
    bool Comic(int amount, int passes);
    bool Flame();
    bool Metallic(int style, int levels, int offset);

    // Neighbourhood and composite filters.
    bool Filter(long* kernel, long size, long divisor, long offset);
    bool Edge(long size);
    bool Erode(long size);
    bool Median(long size);
    bool Sobel(bool invert);
    bool Laplace();
    bool OilPainting(int radius, int levels);
    bool MotionBlur(int angle, int distance);
    bool Pixelate(int size);
    bool GaussianBlur(int size);
    bool Glow(int size, int strength);
    bool NeonGlow(wxColour colour, int size, int strength);
    bool Emboss(wxColour base, bool reverse);
    bool EmbossMore(wxColour base, bool reverse);
    bool Sketch(int level);
    bool BlackPencil();
    bool Impressionism(int hue);

    // Displacement, soft-edge and bevel-frame filters.
    bool Jitter(long amount);
    bool Splash(int size);
    bool Diffuse(int amount);
    bool Ripple(int wavelength);
    bool CircleTransform(int type, long radius, float factor);
    bool SoftEdges(int width);
    bool InnerBevelFrame(int width, int smoothing);

    // The image held.
    wxImage Image;

private:
    // Runs the filter over the held image and keeps the result.
    bool RunFilter(CImageFilter& filter, bool copy);
};

// Cubic B-spline weight.
float BiCubicKernel(float x);
// The bicubic sample of source (rows of stride bytes) at (x, y) into out[0..2];
// nothing is written for a position outside width x height.
void ClampBicubic(int width, int height, double x, double y, unsigned char* out, unsigned char* source,
                  int stride);
// The intersection of a and b in out; false when they do not meet.
bool ClipArea(const wxRect& a, const wxRect& b, wxRect& out);
// Opaque one-pixel line; dropped whole unless both ends lie inside the image.
void DrawLine(wxImage& image, wxPoint from, wxPoint to, wxColour colour);
void DrawLine(wxImage& image, int x1, int y1, int x2, int y2, wxColour colour);
// Opaque filled (clipped) or outlined rectangle; alpha is not touched.
void DrawRect(wxImage& image, const wxRect& rect, bool fill, wxColour colour);
// In-place 3 x 3 weighted blur of a byte map kept as width columns of height bytes.
int BlurArray(unsigned char** columns, int width, int height);
// Linear ramp over entries start..end of the three tables.
int MakeGradient(int start, int end, int r1, int g1, int b1, int r2, int g2, int b2, unsigned char* red,
                 unsigned char* green, unsigned char* blue);
// The soft-edge mask of the image's size: white inside, fading to black over
// width pixels at the border. The flag has no effect.
void CreateMask(wxImage& image, wxImage& mask, int width, bool flag);
