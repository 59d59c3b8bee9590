#pragma once

#include <wx/image.h>
#include <wx/string.h>

#include <map>
#include <vector>

// What the photo gallery and the photo album share when they publish: the
// names their files take, and the decoding and scaling of their pictures,
// each source decoded once and the pictures spread over the processors.
class CGalleryPublishing
{
public:
    // The file names given out inside a site: a name stays with the first
    // source that took it, another source gets a numbered name, so that no
    // file is written over another source's. Names are compared ignoring
    // case, as a server may.
    class NameTable
    {
    public:
        // The name source publishes under in folder (a site subfolder, or
        // empty), name itself unless another source has it.
        wxString Take(const wxString& folder, const wxString& name, const wxString& source);

    private:
        std::map<wxString, wxString> m_owners;
    };

    // One picture made from a source.
    struct Output
    {
        wxString target;         // the file written
        int width = 0;           // the size, or the box the picture is fitted in
        int height = 0;
        bool fitInBox = false;   // fit with the album's rule instead of taking the size
        wxImageResizeQuality quality = wxIMAGE_QUALITY_HIGH;
        // The format written; wxBITMAP_TYPE_INVALID keeps the scaled picture
        // in `scaled` for the caller instead.
        wxBitmapType type = wxBITMAP_TYPE_PNG;
        wxImage scaled;
        bool written = false;    // written, or kept
    };
    struct Job
    {
        wxString source;         // a local file
        std::vector<Output> outputs;
        wxString failure;        // why an output was not made, empty when all were
    };

    // Decodes each job's source once (only when its header shows a
    // paintable picture; a JPEG wanted much smaller already reduced, never
    // below its largest output) and makes its outputs, on up to one thread per
    // usable processor. A source that cannot be read makes no output. Each
    // job's failure is logged as an error at the end, naming the file and
    // the reason.
    static void Run(std::vector<Job>& jobs);

    // The size a picture takes fitted in a box with the album's rule: the
    // longer side (the height for a square) fills the box, the other is cut
    // to whole pixels and never falls below 1.
    static wxSize FitInBox(const wxSize& picture, int boxWidth, int boxHeight);

private:
    // The size output takes from a picture of the size given.
    static wxSize OutputSize(const Output& output, const wxSize& picture);
    static void RunJob(Job& job);
    static void ReportFailures(const std::vector<Job>& jobs);
};
