#pragma once

#include <wx/colour.h>
#include <wx/image.h>
#include <wx/intl.h>
#include <wx/string.h>

#include "document/ZelvanImage.h"
#include "foundation/ZelvanDialog.h"

#include <memory>

class CEffect;
class wxPreviewBox;
class wxPropertyGrid;
class wxPropertyGridEvent;
class wxTimer;
class wxThreadEvent;
class wxTimerEvent;

// Sets the parameters of one image effect, with the effect applied to a copy
// of the picture in a preview box. The opener sets m_type (and, for a Slice
// the picture already has, m_existingEffect with P1 and P2; for the stencil
// command type 26 and m_text), copies the picture into m_sourceImage, calls
// OnInitDialog and shows the dialog modally; after OK, OnOK copies the values
// into its effect record. Every preview, the first one included, is computed
// on a worker thread from a copy of the picture scaled down to the box, with
// the effect's sizes in pixels scaled alike, so that the dialog answers the
// user at once whatever the picture; its result is shown when it comes. A
// burst of row changes costs one preview update, 75 ms after the first.
class CFilterDlg : public CZelvanDialog
{
public:
    enum
    {
        ID_FILTERDLG = 10042,
        ID_FILTER_PREVIEW = 11056,
        ID_FILTER_GRID = 11150
    };
    // Delay of a scheduled preview update, in milliseconds.
    static const int PreviewDelay = 75;

    CFilterDlg();
    CFilterDlg(wxWindow* parent, int id = ID_FILTERDLG, const wxString& caption = _("Filter"),
               const wxPoint& position = wxDefaultPosition, const wxSize& size = wxDefaultSize,
               long style = wxDEFAULT_DIALOG_STYLE | wxTAB_TRAVERSAL);
    ~CFilterDlg() override;

    void CreateControls() override;
    // Fills the grid with the rows of the type, titles the dialog with the
    // effect's name, gives a new effect its start values and starts the
    // first preview in the background.
    void OnInitDialog();
    // Copies P1 to P4, both colours and the text into the record; its type,
    // P5 and P6 stay as they are.
    void OnOK(CEffect& effect) const;

    // Takes a changed row into its field and schedules a preview update.
    void OnPropertyGridChange(wxPropertyGridEvent& event);
    // Starts the one-shot timer unless an update is pending already.
    void SchedulePreviewUpdate();
    // Runs the pending update in the background.
    void OnTimer(wxTimerEvent& event);
    // Applies the effect to a copy of the source picture and shows it,
    // scaled to fit the box, at once (on this thread).
    void UpdatePreview();
    // Starts computing the preview on a worker thread with the fields as
    // they are now; while one is being computed, marks it out of date, so
    // that it is computed again with the newest values when it ends.
    void StartPreviewWork();
    // A preview computed in the background: shown when it is the newest.
    void OnPreviewReady(wxThreadEvent& event);
    // Ends the modal loop; a pending update is dropped, so none runs once
    // the dialog is closed.
    void EndModal(int retCode) override;
    // Hiding the dialog (OK or Cancel outside a modal loop) drops a pending
    // update too.
    bool Show(bool show = true) override;

    // What the dialog shows for the picture: a picture larger than the box
    // scaled down to fit inside it first, then the effect applied in place
    // with its sizes in pixels scaled alike, the result scaled to fit inside
    // a box of the given size (small pictures are scaled up after the
    // effect). scale is how far the picture has been scaled down from the
    // one the effect is meant for already. The stencil type takes the
    // transparency of the mask at stencilPath (none when empty); types
    // without a pixel operation leave the picture as it is. Touches no
    // window, so a worker thread may run it.
    static wxImage ComputePreview(CImageEx& picture, const CEffect& effect, const wxString& stencilPath,
                                  const wxSize& box, double scale = 1.0);
    // Scales a picture larger than fits inside the box down to fit it
    // (averaging the pixels each new pixel covers); the factor applied, 1
    // when the picture stays as it is.
    static double ScaleDownForPreview(CImageEx& picture, const wxSize& box);
    // The effect with its values in pixels (radius, width, tile size...)
    // multiplied by scale and limited to the rows' ranges.
    static CEffect ScaledEffect(const CEffect& effect, double scale);

    bool m_updatePending = false;
    std::unique_ptr<wxTimer> m_previewTimer;     // only while an update is pending
    bool m_previewBusy = false;                  // a worker is computing a preview
    bool m_previewStale = false;                 // ...for values changed since
    wxPropertyGrid* m_propertyGrid = nullptr;
    wxPreviewBox* m_previewBox = nullptr;
    int m_type = 0;
    wxColour m_color1;
    wxColour m_color2;
    CZelvanImage m_sourceImage;                  // the opener's copy; unchanged once shown
    CZelvanImage m_previewImage;                 // the effect computed for the preview
    wxString m_text;                             // stencil name of type 26
    bool m_existingEffect = false;               // rows start from the fields, not the start values
    int m_param1 = 0;
    int m_param2 = 0;
    int m_param3 = 0;
    int m_param4 = 0;

private:
    struct PreviewChannel;

    // The fields as an effect record of the dialog's type.
    CEffect ToEffect() const;
    // The path of the mask the stencil type previews; empty for none.
    wxString StencilPath() const;
    void ShowPreview(const wxImage& shown);
    void AppendStencilRow();
    void DropPendingUpdate();

    // Serial number of the background preview that will be shown.
    int m_previewSerial = 0;
    // Shared with the workers, who post their result only while the dialog
    // lives.
    std::shared_ptr<PreviewChannel> m_previewChannel;

    wxDECLARE_DYNAMIC_CLASS(CFilterDlg);
    wxDECLARE_EVENT_TABLE();
};
